// Where F9 saves: the data folder's tavlo/recordings, made on demand.
#include "recordings_folder.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <string>

namespace {

// An empty folder is the expected answer when neither variable gives a place to save.
struct where_case {
    const char *what;
    const char *data_home; // nullptr: unset
    const char *home;      // nullptr: unset
    const char *folder;
};

class recordings_where : public testing::TestWithParam<where_case> {};

TEST_P(recordings_where, follows_the_data_home_then_the_home)
{
    const where_case &c = GetParam();
    const char *was_data = getenv("XDG_DATA_HOME"), *was_home = getenv("HOME");
    // The values are copied before the first setenv, which may make getenv's pointers stale. After
    // that the pointers are only compared with null, to tell a variable that was unset from one
    // that was empty.
    const std::string kept_data = was_data ? was_data : "", kept_home = was_home ? was_home : "";
    c.data_home ? setenv("XDG_DATA_HOME", c.data_home, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    // EXPECT and not ASSERT: a failed ASSERT would return at once and leave the changed
    // environment to the tests that run after this one.
    EXPECT_EQ(recordings_folder::path(), c.folder);
    was_data ? setenv("XDG_DATA_HOME", kept_data.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    was_home ? setenv("HOME", kept_home.c_str(), 1) : unsetenv("HOME");
}

// The case names become part of the test names, where GoogleTest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(cases, recordings_where, testing::Values(
    where_case{"data_home", "/d", "/h", "/d/tavlo/recordings"},
    where_case{"home", nullptr, "/h", "/h/.local/share/tavlo/recordings"},
    // A relative data home is as if unset.
    where_case{"relative_data_home", "rel", "/h", "/h/.local/share/tavlo/recordings"},
    where_case{"neither", nullptr, nullptr, ""}),
    [](const testing::TestParamInfo<where_case> &i) { return std::string(i.param.what); });

TEST(recordings_folder, is_made_with_the_folders_above_it_and_a_file_in_the_way_is_said)
{
    char name[] = "/tmp/tavlo-recordings-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    // Only base exists so far, so make has four levels to create: a, b, tavlo and recordings.
    const std::string base = name, folder = base + "/a/b/tavlo/recordings";
    std::string problem;
    ASSERT_TRUE(recordings_folder::make(folder, problem)) << problem;
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_TRUE(recordings_folder::make(folder, problem)) << "made already: " << problem;

    const std::string file = base + "/file";
    FILE *f = fopen(file.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_FALSE(recordings_folder::make(file + "/tavlo/recordings", problem));
    // The message names the file that blocks the way, not the deeper folder that was asked for.
    EXPECT_EQ(problem, file + ": not a folder");
    remove(file.c_str());
    // Deepest first, because rmdir removes only empty folders. The empty string at the end is base
    // itself.
    for (const char *up : {"/a/b/tavlo/recordings", "/a/b/tavlo", "/a/b", "/a", ""})
        rmdir((base + up).c_str());
}

} // namespace
