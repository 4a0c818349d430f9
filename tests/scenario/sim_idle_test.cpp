// tavlo-sim given nothing to do: it runs the attract mode to its time limit,
// then says what it ran and which options give it something to do; given
// input or an output, it says only how the run ended.
#include <gtest/gtest.h>

#include "case_name.h"

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace {

struct run_result {
    int status;
    std::string err;
};

// Standard error of tavlo-sim with the arguments (no spaces in them), its
// standard output dropped.
run_result run_sim_quietly(const std::string &args)
{
    const std::string command = std::string(TAVLO_SIM) + " " + args + " 2>&1 >/dev/null";
    FILE *p = popen(command.c_str(), "r");
    run_result r{-1, ""};
    if (!p)
        return r;
    char chunk[4096];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, p)) > 0;)
        r.err.append(chunk, n);
    const int status = pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(sim_idle, with_no_options_it_says_what_it_ran_and_how_to_give_it_something_to_do)
{
    const run_result r = run_sim_quietly("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err.find("tavlo-sim: stopped at 600000000 us\n"), 0u) << r.err;
    EXPECT_NE(r.err.find("600 s of console time in the attract mode"), std::string::npos) << r.err;
    for (const char *option : {"--autoplay win", "--script FILE", "--timeline game.svg", "--trace FILE", "--audio FILE.wav"})
        EXPECT_NE(r.err.find(option), std::string::npos) << option << " in " << r.err;
    EXPECT_NE(r.err.find("tavlo-sim --autoplay win --timeline game.svg"), std::string::npos) << r.err;

    // A shorter limit is the time it says.
    EXPECT_NE(run_sim_quietly("--until 5s").err.find("that was 5 s of console time"), std::string::npos);
}

struct busy_case {
    const char *what;
    std::string args;
};

class sim_busy : public testing::TestWithParam<busy_case> {};

TEST_P(sim_busy, says_only_how_the_run_ended)
{
    const run_result r = run_sim_quietly(GetParam().args);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "tavlo-sim: stopped at 2000000 us\n");
}

INSTANTIATE_TEST_SUITE_P(given, sim_busy,
                         testing::Values(busy_case{"a trace", "--until 2s --trace /dev/null"},
                                         busy_case{"a sound file", "--until 2s --audio /dev/null"},
                                         busy_case{"a player", "--until 2s --autoplay win"}),
                         named_by_what());

} // namespace
