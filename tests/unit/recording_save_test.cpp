// Saving the recording (F9) takes a name no file has: a name that is taken,
// even by a link to nowhere or by a file made meanwhile, is left alone and
// the next name is used.
#include "recording.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <string>

namespace {

std::string stamp_at(time_t t)
{
    struct tm local;
    char text[32];
    localtime_r(&t, &local);
    strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

TEST(recording_save, never_through_a_name_that_is_taken)
{
    char name[] = "/tmp/tavlo-save-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    const std::string dir = name;
    // Links to nowhere at the first name of every second the save may see.
    // The host's clock: the game's time() is the console's.
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    const time_t now = ts.tv_sec;
    for (time_t t = now; t < now + 30; t++) {
        const std::string link = dir + "/tavlo-" + stamp_at(t) + ".script";
        ASSERT_EQ(symlink(("nowhere-" + stamp_at(t)).c_str(), link.c_str()), 0);
    }
    std::string path, error;
    ASSERT_TRUE(recording::save(dir, path, error)) << error;
    EXPECT_EQ(path.substr(path.size() - 9), "-2.script") << path;
    for (time_t t = now; t < now + 30; t++) {
        EXPECT_NE(access((dir + "/nowhere-" + stamp_at(t)).c_str(), F_OK), 0) << "written through a link";
        unlink((dir + "/tavlo-" + stamp_at(t) + ".script").c_str());
    }
    std::string second;
    ASSERT_TRUE(recording::save(dir, second, error)) << error;
    EXPECT_NE(second, path) << "a second save in the same second takes the next name";
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    unlink(path.c_str());
    unlink(second.c_str());
    rmdir(name);
}

} // namespace
