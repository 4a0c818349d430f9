// A run recorded on the simulated console (the player at the controller,
// scripted Resets and plugs) replays alone to the same trace, in NTSC and
// PAL; the recording says which game and round its lines belong to.
#include "sim_run.h"

#include <gtest/gtest.h>

#include "case_name.h"

namespace {

// The trace without its last line, which says how the run ended: the
// replay ends at the recording's end, the recorded run by its own means.
std::vector<trace_line> before_the_end(std::vector<trace_line> t)
{
    if (!t.empty() && t.back().event == "end")
        t.pop_back();
    return t;
}

struct recorded_run {
    std::string what;
    std::string script; // input given ahead, beside the player
    std::vector<std::string> args;
    std::vector<std::string> comments; // lines the recording must hold
};

class recording : public testing::TestWithParam<recorded_run> {};

TEST_P(recording, replays_to_the_same_trace_with_no_other_option)
{
    const recorded_run k = GetParam();
    std::vector<std::string> args = k.args;
    const std::string rec = fresh_dir() + "/it.script";
    args.insert(args.end(), {"--record", rec});
    const sim_result made = run_sim(k.script, args);
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string text = read_file(rec);
    for (const std::string &line : k.comments)
        EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << " in\n" << text;
    // It ends where the run did; when the game left, a microsecond later.
    const std::string end = made.last().event == "exit"
                                ? std::to_string(made.last().at + 1) + " end   # the game left for the loader at " +
                                      std::to_string(made.last().at) + "\n"
                                : std::to_string(made.last().at) + " end\n";
    EXPECT_EQ(text.substr(text.size() - std::min(text.size(), end.size())), end) << text;

    const sim_result replay = run_sim("", {"--script", rec});
    ASSERT_EQ(replay.status, 0) << replay.err;
    EXPECT_EQ(before_the_end(replay.trace), before_the_end(made.trace));
    EXPECT_EQ(replay.out, made.out);
    EXPECT_TRUE(replay.err.find("line end") == std::string::npos) << replay.err;
}

INSTANTIATE_TEST_SUITE_P(
    runs, recording,
    testing::Values(
        recorded_run{"a won game", "", {"--autoplay", "win"}, {"tv ntsc", "clock 1767225600", "# game 1, round 15", "# game 1 won"}},
        recorded_run{"a won game in PAL at another time",
                     "",
                     {"--autoplay", "win", "--tv", "pal", "--clock", "1800000000"},
                     {"tv pal", "clock 1800000000", "# game 1 won"}},
        recorded_run{"three games lost, the stick moved, the controller pulled out and back",
                     "200ms stick main 127\n700ms stick main 0\n2s unplug\n2100ms plug\n",
                     {"--autoplay", "lose:2:2", "--games", "3", "--tv", "pal"},
                     {"# game 1 lost in round 2", "# game 3, round 2", "# game 3 lost in round 2"}},
        recorded_run{"Reset in the third round", "16s reset\n", {"--autoplay", "win", "--tv", "mpal"}, {"tv mpal", "# game 1, round 3"}},
        recorded_run{"Start held in the attract mode", "3s press Start\n", {}, {}}),
    [](const testing::TestParamInfo<recorded_run> &p) { return case_name(p.param.what); });

TEST(recording, of_a_replay_is_the_recording_again_but_its_first_line)
{
    const std::string dir = fresh_dir();
    ASSERT_EQ(run_sim("", {"--autoplay", "lose:3:1", "--record", dir + "/first.script"}).status, 0);
    ASSERT_EQ(run_sim("", {"--script", dir + "/first.script", "--record", dir + "/second.script"}).status, 0);
    auto body = [](const std::string &text) { return text.substr(text.find('\n')); };
    const std::string first = read_file(dir + "/first.script"), second = read_file(dir + "/second.script");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(body(first), body(second));
}

TEST(recording, to_a_file_that_cannot_be_made_is_refused_before_the_run)
{
    const sim_result r = run_sim("", {"--record", "/nonexistent-dir/it.script", "--until", "1s"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the recording /nonexistent-dir/it.script: No such file or directory"), std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST(recording, that_cannot_be_written_is_refused_before_the_run)
{
    // /dev/full opens, and refuses the first line.
    const sim_result r = run_sim("", {"--record", "/dev/full", "--until", "2s"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("cannot write the recording /dev/full: No space left on device"), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
}

} // namespace
