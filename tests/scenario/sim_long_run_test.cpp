// Long runs: a script that runs past 24 h of console time needs --until, and
// on a terminal a run shows its console time and games as it goes, while
// without one nothing extra is said.
#include "sim_run.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Checks the limit on a run's length and the progress line, which depends on whether standard
// error is a terminal. For the terminal case on_a_terminal starts the program on a pseudo-terminal
// and collects what it writes; the last test goes through run_sim instead. Both set
// TAVLO_SIM_PROGRESS_MS to the same value, so the terminal is what makes the difference.
TEST(sim_long_run, past_24_hours_needs_until)
{
    // One microsecond past 24 h, which the message shows in whole seconds as 86400 s.
    const sim_result far = run_sim("1s tap A\n86400000001us end\n");
    EXPECT_EQ(far.status, 2);
    EXPECT_NE(far.err.find("script.txt: it runs to 86400 s, more than 24 h of console time; --until gives a run "
                           "that long"),
              std::string::npos)
        << far.err;
    EXPECT_TRUE(far.trace.empty());

    const sim_result month = run_sim("8999999999s end\n", {"--autoplay", "win"});
    EXPECT_EQ(month.status, 2) << "the player's default length does not name it";

    const sim_result named = run_sim("8999999999s end\n", {"--until", "2s"});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.last().args, "until");
}

// tavlo-sim with its standard error on a terminal: all it wrote there.
std::string on_a_terminal(const std::vector<std::string> &args)
{
    int master = -1;
    const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
    if (pid == 0) {
        const std::string dir = fresh_dir();
        // forkpty puts all three standard streams on the terminal; dropping stdout leaves only
        // standard error to be read.
        if (chdir(dir.c_str()) != 0 || !freopen("/dev/null", "w", stdout))
            _exit(127);
        setenv("TAVLO_SIM_PROGRESS_MS", "0", 1);
        std::vector<std::string> copy = args;
        std::vector<char *> argv = {const_cast<char *>(TAVLO_SIM)};
        // By reference, because argv must point into copy, which lives until execv.
        for (std::string &a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit keeps the child from running on into the remaining
        // tests.
        _exit(127);
    }
    std::string seen;
    char buffer[4096];
    // On Linux the read fails once the child has closed its side, which ends the loop; an
    // interrupted read is tried again. Draining before waitpid matters, since a full terminal
    // buffer would block the child.
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0)
            seen.append(buffer, static_cast<size_t>(n));
    close(master);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
    return seen;
}

TEST(sim_long_run, shows_console_time_and_games_on_a_terminal)
{
    const std::string seen = on_a_terminal({"--autoplay", "win", "--games", "2"});
    EXPECT_NE(seen.find("\r\033[Ktavlo-sim: 0:00:00 of console time, 0 games"), std::string::npos) << seen;
    EXPECT_NE(seen.find("of console time, 1 game\r"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\033[Ktavlo-sim: 0:05:00 of console time, 2 games"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\033[Ktavlo-sim: stopped at"), std::string::npos) << "the line is cleared at the end";
}

TEST(sim_long_run, says_nothing_more_without_a_terminal)
{
    setenv("TAVLO_SIM_PROGRESS_MS", "0", 1);
    const sim_result r = run_sim("", {"--autoplay", "win", "--games", "2"});
    // Later tests in this process would inherit the setting.
    unsetenv("TAVLO_SIM_PROGRESS_MS");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("console time"), std::string::npos) << r.err;
}

} // namespace
