// A script that names its TV format and calendar time replays with no other
// option; the command line still wins; a script cut short replays up to its
// last whole line.
#include "sim_run.h"

#include <gtest/gtest.h>

#include <fstream>

#include "case_name.h"

namespace {

// A game started, a few colours pressed and the stick moved: enough for the
// trace to show the fields' times, the sequence the clock seeds, and scans.
const std::string play = "1s tap A\n"
                         "4s tap Y 150ms\n"
                         "4500ms tap X\n"
                         "5s stick main 127\n"
                         "5200ms stick main 0\n"
                         "9s end\n";

struct same_run {
    std::string what;
    std::string script;             // with directives
    std::vector<std::string> args;  // given with it
    std::vector<std::string> plain; // options that give the same run to `play` alone
};

class directives : public testing::TestWithParam<same_run> {};

TEST_P(directives, give_the_run_the_options_give)
{
    const same_run k = GetParam();
    const sim_result with = run_sim(k.script, k.args);
    const sim_result plain = run_sim(play, k.plain);
    ASSERT_EQ(with.status, 0) << with.err;
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(with.trace, plain.trace);
    EXPECT_EQ(with.out, plain.out);
    EXPECT_EQ(with.last(), (trace_line{9000000, "end", "script"}));
    // The directives made a difference: the default run is another run.
    if (!k.plain.empty()) {
        EXPECT_NE(with.trace, run_sim(play).trace);
    }
}

INSTANTIATE_TEST_SUITE_P(
    scripts, directives,
    testing::Values(same_run{"pal", "tv pal\n" + play, {}, {"--tv", "pal"}},
                    same_run{"pal as a number, at the end", play + "tv 1\n", {}, {"--tv", "pal"}},
                    same_run{"clock", "clock 1767229200   # an hour later\n" + play, {}, {"--clock", "1767229200"}},
                    same_run{"clock to the microsecond", "clock 1767225600.99\n" + play, {}, {"--clock", "1767225600.990000"}},
                    same_run{"both, among comments",
                             "# a recording\ntv pal\n\nclock 86400\n" + play,
                             {},
                             {"--tv", "pal", "--clock", "86400"}},
                    same_run{"the command line wins", "tv pal\nclock 86400\n" + play, {"--tv", "ntsc", "--clock", "1767225600"}, {}},
                    same_run{"the command line wins, given first", "tv ntsc\n" + play, {"--tv", "pal"}, {"--tv", "pal"}}),
    [](const testing::TestParamInfo<same_run> &p) { return case_name(p.param.what); });

TEST(directives, of_two_scripts_that_differ_are_refused_unless_the_command_line_settles_them)
{
    const std::string other = fresh_dir() + "/other.script";
    std::ofstream(other) << "# second\ntv pal\nclock 5\n";

    const sim_result refused = run_sim("tv ntsc\nclock 5\n" + play, {"--script", other});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find(other + ":2: tv differs from the one at "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("script.txt:1 (--tv settles it)"), std::string::npos) << refused.err;
    EXPECT_TRUE(refused.trace.empty());

    const sim_result settled = run_sim("tv ntsc\nclock 5\n" + play, {"--script", other, "--tv", "pal"});
    ASSERT_EQ(settled.status, 0) << settled.err;
    EXPECT_EQ(settled.trace, run_sim(play, {"--tv", "pal", "--clock", "5"}).trace);

    // The same value twice is no conflict.
    const sim_result agreeing = run_sim("tv pal\n" + play, {"--script", other});
    ASSERT_EQ(agreeing.status, 0) << agreeing.err;
    EXPECT_EQ(agreeing.trace, settled.trace);
}

TEST(a_script_cut_short, replays_up_to_its_last_whole_line_with_a_warning)
{
    // The stick sets the attract mode's pace. Every prefix of the last line
    // reads as a line of its own: "3000000 s" is a bad line, "3000000 stick
    // main -1" a good one with the wrong value.
    const std::string whole = "tv pal\n500ms stick main 127\n";
    const std::string last = "3000000 stick main -127\n";
    const sim_result expected = run_sim(whole, {"--until", "8s"});
    ASSERT_EQ(expected.status, 0) << expected.err;
    EXPECT_EQ(expected.err.find("line end"), std::string::npos) << expected.err;
    for (size_t cut = 1; cut < last.size(); cut++) {
        const sim_result r = run_sim(whole + last.substr(0, cut), {"--until", "8s"});
        ASSERT_EQ(r.status, 0) << "cut at " << cut << ": " << r.err;
        EXPECT_EQ(r.trace, expected.trace) << "cut at " << cut;
        EXPECT_NE(r.err.find("script.txt:3: the last line has no line end (cut short?) and is left out"), std::string::npos)
            << r.err;
    }
    // Whole, the line counts.
    const sim_result full = run_sim(whole + last, {"--until", "8s"});
    EXPECT_NE(full.trace, expected.trace);
    // A comment cut short is no loss, and no warning.
    const sim_result comment = run_sim(whole + "# round 2, pre", {"--until", "8s"});
    EXPECT_EQ(comment.trace, expected.trace);
    EXPECT_EQ(comment.err.find("line end"), std::string::npos) << comment.err;
}

TEST(a_long_recording, runs_to_its_end_without_until)
{
    const sim_result r = run_sim("1s tap A\n700s end\n", {});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.last(), (trace_line{700000000, "end", "script"}));
    // Cut short before its end, it runs to its last line.
    const sim_result cut = run_sim("1s tap A\n650s stick main 1\n700s e", {});
    ASSERT_EQ(cut.status, 0) << cut.err;
    EXPECT_EQ(cut.last(), (trace_line{650000000, "end", "until"}));
    // An --until given still stops it.
    EXPECT_EQ(run_sim("1s tap A\n700s end\n", {"--until", "2s"}).last(), (trace_line{2000000, "end", "until"}));
}

} // namespace
