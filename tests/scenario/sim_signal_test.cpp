// A run ended by SIGTERM, SIGINT or SIGHUP leaves no temporary file, its old
// outputs whole, and dies of the signal as usual.
#include "sim_run.h"

#include "folder_names.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Starts a long run in a child process, waits until its folder holds two .tmp files, then sends
// the signal and checks that just the old outputs remain, unchanged. The wait through
// has_temporaries gives the test its meaning: a signal sent before those files exist would not
// show that they get removed.
bool has_temporaries(const std::string &dir, size_t count)
{
    size_t n = 0;
    for (const std::string &name : folder_names(dir))
        n += name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
    return n == count;
}

class sim_signal : public testing::TestWithParam<int> {};

TEST_P(sim_signal, removes_the_temporary_files_and_keeps_the_old_outputs)
{
    const int sig = GetParam();
    const std::string dir = fresh_dir();
    std::ofstream(dir + "/a.wav") << "old sound";
    std::ofstream(dir + "/t.trace") << "old trace";
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0 || !freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr))
            _exit(127);
        // A signal that is ignored stays ignored across exec, as SIGHUP is under nohup, so the
        // child starts from the defaults.
        for (const int s : {SIGTERM, SIGINT, SIGHUP})
            signal(s, SIG_DFL);
        execl(TAVLO_SIM, TAVLO_SIM, "--autoplay", "win", "--games", "1000", "--audio", "a.wav", "--trace", "t.trace",
              static_cast<char *>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // Both temporary files are there once the run is going.
    for (int k = 0; k < 60000 && !has_temporaries(dir, 2); k++) {
        // At 1 ms a try, 60000 tries give the run at least a minute to create both files.
        const timespec ms = {0, 1000000};
        nanosleep(&ms, nullptr);
    }
    ASSERT_TRUE(has_temporaries(dir, 2));
    kill(pid, sig);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Exiting with a status after catching the signal is not enough; the process must be seen to
    // die of that same signal.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
    EXPECT_EQ(folder_names(dir), (std::vector<std::string>{"a.wav", "t.trace"}));
    EXPECT_EQ(read_file(dir + "/a.wav"), "old sound");
    EXPECT_EQ(read_file(dir + "/t.trace"), "old trace");
}

INSTANTIATE_TEST_SUITE_P(signals, sim_signal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const testing::TestParamInfo<int> &p) { return std::string(sigabbrev_np(p.param)); });

} // namespace
