// A run recorded on the simulated console (the player at the controller,
// scripted Resets and plugs) replays alone to the same trace, in NTSC and
// PAL; the recording says which game and round its lines belong to.
#include "sim_run.h"
#include "small_disk.h"

#include <ctype.h>
#include <gtest/gtest.h>

#include <sstream>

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

TEST(recording, on_a_disk_that_fills_up_stops_with_one_line_and_status_2_and_its_whole_lines_replay)
{
    small_disk disk(8 << 20);
    // Room for the recording's first lines only: three games need more.
    disk.fill(4096);
    const std::string rec = disk.path("it.script");
    const sim_result r = run_sim("", {"--autoplay", "lose:9:1", "--games", "3", "--record", rec});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("tavlo-sim: cannot write the recording " + rec + ": No space left on device; it stops here\n"),
              std::string::npos)
        << r.err;
    const std::string kept = read_file(rec);
    ASSERT_GT(kept.size(), 1000u);
    // What fitted is the run's beginning: replayed, it is the run up to its
    // last whole line's moment.
    int64_t last = 0;
    std::stringstream lines(kept.substr(0, kept.rfind('\n')));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && isdigit(static_cast<unsigned char>(line[0])))
            last = std::stoll(line);
    ASSERT_GT(last, 10000000);
    const sim_result replay = run_sim("", {"--script", rec});
    ASSERT_EQ(replay.status, 0) << replay.err;
    auto before = [last](const std::vector<trace_line> &t) {
        std::vector<trace_line> v;
        for (const trace_line &l : t)
            if (l.at < last)
                v.push_back(l);
        return v;
    };
    EXPECT_EQ(before(replay.trace), before(r.trace));
}

TEST(recording, through_a_pipe_is_the_file_it_would_write)
{
    const std::string dir = fresh_dir();
    ASSERT_EQ(run_sim("", {"--autoplay", "lose:2:2", "--record", dir + "/it.script"}).status, 0);
    small_disk disk;
    sim_result r;
    const std::string received = disk.read_pipe("it", [&] { r = run_sim("", {"--autoplay", "lose:2:2", "--record", disk.path("it")}); });
    EXPECT_EQ(r.status, 0) << r.err;
    auto body = [](const std::string &text) { return text.substr(std::min(text.size(), text.find('\n'))); };
    EXPECT_EQ(body(received), body(read_file(dir + "/it.script")));
}

// Played by hand in the window (the keyboard through XTest): a game won,
// then a second one left with Start.
TEST(recording, of_a_game_won_in_the_window_replays_to_the_win_and_the_way_out)
{
    const sim_result r = run_sim("", {"--script", TAVLO_RECORDINGS "/won-in-the-window.script"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.only("show", "message youwin").size(), 1u);
    EXPECT_TRUE(r.only("show", "message youlost").empty());
    EXPECT_EQ(r.only("print", "\"Sequence is").size(), 2u) << r.out;
    EXPECT_EQ(r.last().event, "exit");
    EXPECT_TRUE(r.err.find("line end") == std::string::npos) << r.err;
}

} // namespace
