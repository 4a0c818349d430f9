// The window's kept settings: read, refused with a message when bad, and
// written whole.
#include "settings_file.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <sstream>
#include <string>

namespace {

// mkdtemp writes the chosen name over the X's, so name must be a writable array. The returned
// string is a copy and outlives it.
std::string fresh_folder()
{
    char name[] = "/tmp/tavlo-settings-XXXXXX";
    return mkdtemp(name) ? name : "";
}

// Binary mode and rdbuf() keep each byte as it is, line ends too. A file that cannot be opened
// reads as "", the same as an empty one.
std::string contents(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// problem also decides what load should return: true where it is null, false otherwise.
struct file_case {
    const char *what;
    std::string text;
    int volume;          // after reading; 77 is what it was before
    const char *problem; // nullptr: none; else part of the message
};

class settings_read : public testing::TestWithParam<file_case> {};

TEST_P(settings_read, takes_a_good_file_and_refuses_a_bad_one_with_its_line)
{
    const file_case &c = GetParam();
    const std::string path = fresh_folder() + "/settings";
    std::ofstream(path, std::ios::binary) << c.text;
    settings_file::kept k;
    // 77 is neither the default of 100 nor a volume in any of the files, so finding it afterwards
    // proves that load left the setting alone.
    k.volume = 77;
    std::string problem;
    EXPECT_EQ(settings_file::load(path, k, problem), c.problem == nullptr) << problem;
    EXPECT_EQ(k.volume, c.volume);
    if (c.problem) {
        EXPECT_NE(problem.find(path), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// A bad line refuses the whole file: "volume=20" followed by a bad console_text leaves 77, not 20.
// An empty file is good and changes nothing. The binary case gives its length, 10, because the
// text would otherwise end at its first zero byte, and its literal is split so that the E is not
// read as one more hex digit of \x7f. The 10000 # signs would pass as one comment, so only the
// size can refuse them.
INSTANTIATE_TEST_SUITE_P(
    files, settings_read,
    testing::Values(file_case{"volume", "volume=40\n", 40, nullptr},
                    file_case{"comments and blank lines", "# kept\n\nvolume=0   # silent\r\n", 0, nullptr},
                    file_case{"the loudest", "volume=100", 100, nullptr},
                    file_case{"with the console's text", "volume=20\nconsole_text=1\n", 20, nullptr},
                    file_case{"a bad console's text", "volume=20\nconsole_text=yes\n", 77,
                              ":2: console_text is 0 or 1, not 'yes'"},
                    file_case{"empty", "", 77, nullptr},
                    file_case{"too loud", "volume=101\n", 77, ":1: the volume is 0 to 100, not '101'"},
                    file_case{"not a number", "\nvolume=loud\n", 77, ":2: the volume is 0 to 100"},
                    file_case{"negative", "volume=-5\n", 77, "not '-5'"},
                    file_case{"no value", "volume=\n", 77, "the volume is 0 to 100"},
                    file_case{"an unknown name", "volume=30\nbrightness=3\n", 77, ":2: not a setting: 'brightness=3'"},
                    file_case{"no equals sign", "volume\n", 77, "not a setting: 'volume'"},
                    file_case{"binary", std::string("\x7f" "ELF\x02\x01\x01\0\0\0", 10), 77, "not a setting"},
                    file_case{"larger than a settings file", std::string(10000, '#'), 77, "more than"}),
    [](const testing::TestParamInfo<file_case> &i) {
        // GoogleTest takes only letters, digits and underscores in a name, so "no value" becomes
        // no_value. Two cases must not turn into the same name, as names within a suite have to
        // differ.
        std::string n = i.param.what;
        for (char &ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(settings_read, a_missing_file_is_no_problem_and_a_folder_is_one)
{
    const std::string folder = fresh_folder();
    settings_file::kept k;
    std::string problem;
    EXPECT_TRUE(settings_file::load(folder + "/none", k, problem));
    // With no file the settings keep their defaults, and the default volume is 100.
    EXPECT_EQ(k.volume, 100);
    EXPECT_FALSE(settings_file::load(folder, k, problem));
    EXPECT_NE(problem.find(folder), std::string::npos) << problem;
}

// A pipe at the path is refused at once: its open never waits for a writer,
// and nothing is written into it.
TEST(settings_read, a_pipe_or_a_device_is_refused_without_waiting)
{
    const std::string folder = fresh_folder(), pipe = folder + "/settings";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string &path : {pipe, std::string("/dev/zero")}) {
        // The read runs in its own thread so that this one can notice if it blocks. launch::async
        // is needed: a deferred call would not start before get(), and wait_for would never report
        // it ready. The captured path stays valid, since get() below waits for the thread within
        // the same turn of the loop.
        auto reading = std::async(std::launch::async, [&] {
            settings_file::kept k;
            std::string problem;
            const bool read = settings_file::load(path, k, problem);
            return std::make_pair(read, problem);
        });
        if (reading.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << path << ": the read waits";
            // A reader blocked in opening the pipe goes on once a writer opens it, and closing
            // that end gives it the end of the file. Without this, get() would wait for good and
            // the failure would never be reported.
            close(open(pipe.c_str(), O_WRONLY)); // lets it go
        }
        const auto [read, problem] = reading.get();
        EXPECT_FALSE(read);
        EXPECT_EQ(problem, path + ": not a regular file");
    }
    settings_file::kept k;
    std::string problem;
    // Saving refuses the pipe as well, and its message puts "cannot write" before the same reason.
    EXPECT_FALSE(settings_file::save(pipe, k, problem));
    EXPECT_EQ(problem, "cannot write " + pipe + ": not a regular file");
    unlink(pipe.c_str());
}

TEST(settings_write, makes_the_folders_writes_whole_and_reads_back)
{
    // Neither config nor tavlo exists yet, so save has to make both before it can write the file.
    const std::string path = fresh_folder() + "/config/tavlo/settings";
    settings_file::kept k;
    k.volume = 35;
    std::string problem;
    ASSERT_TRUE(settings_file::save(path, k, problem)) << problem;
    // The whole text is compared, so a new setting or another order in the file has to be changed
    // here too. console_text was not set above: its default is written out as 0.
    EXPECT_EQ(contents(path), "# tavlo's settings, kept by the window\nvolume=35\nconsole_text=0\n");
    settings_file::kept back;
    EXPECT_TRUE(settings_file::load(path, back, problem)) << problem;
    EXPECT_EQ(back.volume, 35);
    EXPECT_FALSE(back.console_text);
}

TEST(settings_write, a_change_keeps_the_other_settings_and_leaves_a_refused_file)
{
    const std::string path = fresh_folder() + "/settings";
    std::string problem;
    // The file does not exist yet, so this first update starts from the defaults. The second one
    // changes only the volume, and console_text=1 can be in the result only if update read the
    // file before writing it.
    ASSERT_TRUE(settings_file::update(path, [](settings_file::kept &k, int on) { k.console_text = on; }, 1, problem));
    ASSERT_TRUE(settings_file::update(path, [](settings_file::kept &k, int v) { k.volume = v; }, 45, problem));
    EXPECT_EQ(contents(path), "# tavlo's settings, kept by the window\nvolume=45\nconsole_text=1\n");
    // Opening the stream empties the file first, so the unknown setting is all it holds.
    std::ofstream(path, std::ios::binary) << "brightness=3\n";
    EXPECT_FALSE(settings_file::update(path, [](settings_file::kept &k, int v) { k.volume = v; }, 10, problem));
    EXPECT_NE(problem.find("not a setting: 'brightness=3'"), std::string::npos) << problem;
    // An update that went on from defaults after the failed read would have replaced this line
    // with its own text.
    EXPECT_EQ(contents(path), "brightness=3\n");
}

TEST(settings_write, where_it_cannot_says_why_and_leaves_what_is_there)
{
    const std::string folder = fresh_folder();
    // A file where the folder should be.
    std::ofstream(folder + "/config") << "x";
    settings_file::kept k;
    std::string problem;
    // config is a plain file, so no folder can be made below it. The message has to name it, and
    // its one byte must still be there afterwards.
    EXPECT_FALSE(settings_file::save(folder + "/config/tavlo/settings", k, problem));
    EXPECT_NE(problem.find(folder + "/config"), std::string::npos) << problem;
    EXPECT_EQ(contents(folder + "/config"), "x");
}

struct path_case {
    const char *what;
    const char *config_home, *home;
    std::string path;
};

TEST(settings_path, follows_the_config_home_then_home_and_ignores_relative_ones)
{
    // A relative XDG_CONFIG_HOME counts as unset, so "rel" gives the same path as no value at all.
    // With neither variable the path is empty.
    const path_case cases[] = {
        {"config home", "/c", "/h", "/c/tavlo/settings"},
        {"home alone", nullptr, "/h", "/h/.config/tavlo/settings"},
        {"relative config home", "rel", "/h", "/h/.config/tavlo/settings"},
        {"neither", nullptr, nullptr, ""},
    };
    const char *saved_config = getenv("XDG_CONFIG_HOME"), *saved_home = getenv("HOME");
    // Copied before the loop changes the environment, as setenv may make the pointers from getenv
    // stale.
    const std::string keep_config = saved_config ? saved_config : "", keep_home = saved_home ? saved_home : "";
    for (const path_case &c : cases) {
        c.config_home ? setenv("XDG_CONFIG_HOME", c.config_home, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        // A failed EXPECT lets the loop go on, so the variables are still put back below.
        EXPECT_EQ(settings_file::path(), c.path) << c.what;
    }
    saved_config ? setenv("XDG_CONFIG_HOME", keep_config.c_str(), 1) : unsetenv("XDG_CONFIG_HOME");
    saved_home ? setenv("HOME", keep_home.c_str(), 1) : unsetenv("HOME");
}

} // namespace
