// tavlo-sim's command line: bad input is refused before anything runs, and
// a short run's trace is exactly what the clock rules give.
#include "sim_run.h"
#include "timing.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include <unistd.h>

namespace {

// Runs tables of bad scripts and bad options through one parameterized test, which hands each row
// to run_sim and then checks the exit status, the message and the absence of any output. Two
// tables feed that test, one mainly of script text and one mainly of arguments, and a row's index
// is added to its test name because several messages shorten to similar names. The tests after the
// tables give the program good input instead and compare its output with times worked out by hand
// or from timing::first_frame().
struct refusal {
    std::string script; // empty: none
    std::vector<std::string> args;
    // Looked for as a substring, so a row may stop early: "--clock: '+5' is not" leaves the rest
    // of the sentence unchecked.
    std::string message; // must appear on stderr
};

class refused : public testing::TestWithParam<refusal> {};

TEST_P(refused, with_the_place_and_the_problem_and_status_2)
{
    const refusal k = GetParam();
    const sim_result r = run_sim(k.script, k.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    // Newline is not in this set, since a message ends with one. Every other byte listed must
    // reach stderr spelled out, as the rows that expect \x1b and \x9b as text show.
    EXPECT_EQ(r.err.find_first_of(std::string("\x01\x02\x07\x08\x09\x0b\x0c\x0d\x1b\x7f\x9b")), std::string::npos)
        << "a control byte went raw to the terminal: " << r.err;
    // Catches input that is echoed whole: the row with 100000 x's must come back as 80 of them and
    // "...".
    EXPECT_LT(r.err.size(), 400u) << r.err;
    // The refusal has to come before the game starts, so standard output, the trace and the files
    // are each checked for signs of a run.
    EXPECT_TRUE(r.out.empty()) << "the game ran: " << r.out;
    EXPECT_TRUE(r.trace.empty());
    // An empty r.trace alone would not tell a trace file with nothing in it from one that was
    // never made, so the file itself is looked for.
    EXPECT_NE(access((r.dir + "/trace.txt").c_str(), F_OK), 0) << "a trace was written";
    // x.png is the name the --snapshot rows ask for, relative to the run's directory; in rows
    // without a snapshot this check holds trivially.
    EXPECT_NE(access((r.dir + "/x.png").c_str(), F_OK), 0) << "a snapshot was written";
}

INSTANTIATE_TEST_SUITE_P(
    scripts, refused,
    testing::Values(refusal{"1s tap A\nsoon press A\n", {}, "script.txt:2: bad time 'soon'"},
                    refusal{"# fine\n1s press Q\n", {}, "script.txt:2: unknown buttons 'Q'"},
                    refusal{"1s press A+\n", {}, "script.txt:1: unknown buttons 'A+'"},
                    refusal{"1s jump\n", {}, "script.txt:1: unknown action 'jump'"},
                    refusal{"1s stick main 128\n", {}, "script.txt:1: stick position '128' is not in -128..127"},
                    refusal{"1s stick left 3\n", {}, "script.txt:1: stick takes main|sub"},
                    refusal{"1s\n", {}, "script.txt:1: an action must follow the time"},
                    refusal{"1s reset now\n", {}, "script.txt:1: reset takes no arguments"},
                    refusal{"2s tap A 0ms\n", {}, "script.txt:1: bad hold time '0ms'"},
                    refusal{"-1s reset\n", {}, "script.txt:1: bad time '-1s'"},
                    refusal{"0x10s reset\n", {}, "script.txt:1: bad time '0x10s'"},
                    refusal{"1e3ms reset\n", {}, "script.txt:1: bad time '1e3ms'"},
                    refusal{"9000000000s reset\n+1us reset\n", {}, "script.txt:2: time '+1us' goes beyond 9000000000s"},
                    refusal{"9000000000s tap A\n", {}, "script.txt:1: the release goes beyond 9000000000s"},
                    refusal{"1s tap A\n2s pres A\n3s end\n", {}, "script.txt:2: unknown action 'pres'"},
                    refusal{"tv secam\n", {}, "script.txt:1: tv: 'secam' is not ntsc, pal, mpal or a number"},
                    refusal{"tv\n", {}, "script.txt:1: tv takes one format: ntsc, pal, mpal or a number"},
                    refusal{"clock 5 6\n", {}, "script.txt:1: clock takes one number of seconds"},
                    refusal{"clock -5\n", {}, "script.txt:1: clock: '-5' is not a number of seconds from 0 to 9000000000000000000"},
                    refusal{"clock 9000000000000000001\n", {}, "script.txt:1: clock: '9000000000000000001' is not"},
                    refusal{"tv pal\n1s tap A\n# again\ntv pal\n", {}, "script.txt:4: tv is given twice (first on line 1)"},
                    refusal{"clock 5\nclock 6\n", {"--clock", "7"}, "script.txt:2: clock is given twice (first on line 1)"},
                    refusal{"1s tv pal\n", {}, "script.txt:1: unknown action 'tv'"},
                    refusal{"clock 5.\n", {}, "script.txt:1: clock: '5.' is not a number of seconds"},
                    refusal{"clock 5.1234567\n", {}, "script.txt:1: clock: '5.1234567' is not a number of seconds"},
                    refusal{"clock .5\n", {}, "script.txt:1: clock: '.5' is not a number of seconds"},
                    refusal{"1s tap A\x1b]0;owned\x07\n", {}, "script.txt:1: unknown buttons 'A\\x1b]0;owned\\x07' (A,"},
                    refusal{"1s \x1b[2J\x9b\n", {}, "script.txt:1: unknown action '\\x1b[2J\\x9b'"},
                    refusal{"tv \rpal\n", {}, "script.txt:1: tv takes one format"},
                    refusal{"1s " + std::string(100000, 'x') + "\n", {}, "script.txt:1: unknown action '" + std::string(80, 'x') + "...'"},
                    refusal{"1s tap A\r2s pres A\r3s end\r", {}, "script.txt:2: unknown action 'pres'"},
                    refusal{std::string(9 << 20, '#') + "\n", {"--script", "script.txt"}, "script.txt: the scripts are larger than 16 MiB together"}),
    [](const testing::TestParamInfo<refusal> &p) { return case_name(p.param.message) + "_" + std::to_string(p.index); });

INSTANTIATE_TEST_SUITE_P(
    arguments, refused,
    testing::Values(refusal{"", {"--tv", "secam"}, "--tv: 'secam' is not ntsc, pal, mpal or a number"},
                    refusal{"", {"--until", "soon"}, "--until: bad time 'soon'"},
                    refusal{"", {"--clock", "x"}, "--clock: 'x' is not a number of seconds"},
                    refusal{"", {"--clock", "99999999999999999999"}, "--clock: '99999999999999999999' is not a number of seconds from 0 to 9000000000000000000"},
                    refusal{"", {"--clock", "9000000000000000001"}, "--clock: '9000000000000000001' is not"},
                    refusal{"", {"--clock", "+5"}, "--clock: '+5' is not"},
                    refusal{"", {"--clock", "5.x"}, "--clock: '5.x' is not"},
                    refusal{"", {"--snapshot", "5s=x.png", "--until", "2s"}, "--snapshot: 5000000 us (x.png) is after the run's end at 2000000 us (--until)"},
                    refusal{"", {"--until", "2s", "--snapshot", "2000001us=x.png"}, "--snapshot: 2000001 us (x.png) is after"},
                    refusal{"", {"--autoplay", "win", "--snapshot", "601s=x.png"}, "is after the run's end at 600000000 us"},
                    refusal{"", {"--script", "/"}, "/: cannot read the script"},
                    refusal{"", {"--script", "/dev/zero"}, "/dev/zero: the script is larger than 16 MiB"},
                    refusal{"", {"--snapshot", "1s"}, "--snapshot: '1s' is not TIME=FILE.png"},
                    refusal{"", {"--script", "/nonexistent/s.txt"}, "/nonexistent/s.txt: cannot read the script"},
                    refusal{"", {"--frobnicate", "1"}, "unknown option '--frobnicate'"},
                    refusal{"", {"--frob"}, "unknown option '--frob'"},
                    refusal{"", {"--until", "2s", "-x"}, "unknown option '-x'"},
                    refusal{"", {"stray"}, "unknown argument 'stray'"},
                    refusal{"", {"--until"}, "--until needs a value"},
                    refusal{"", {"--record", "trace.txt"}, "--trace and --record name the same file trace.txt"},
                    refusal{"", {"--audio", "./trace.txt"}, "--trace and --audio name the same file ./trace.txt"},
                    refusal{"", {"--timeline", "t.svg", "--audio", "t.svg"}, "--timeline and --audio name the same file"},
                    refusal{"1s tap A\n", {"--record", "script.txt"}, "--script and --record name the same file script.txt"},
                    refusal{"", {"--snapshot", "1s=x.png", "--snapshot", "2s=x.png"}, "--snapshot and --snapshot name the same file x.png"}),
    [](const testing::TestParamInfo<refusal> &p) { return case_name(p.param.message) + "_" + std::to_string(p.index); });

// A script whose lines end in a CR alone reads as its lines.
TEST(script, with_cr_line_ends_reads_line_by_line)
{
    // If CR did not end a line, the leading comment would swallow the whole script and the end at
    // 2s would never be seen.
    const sim_result r = run_sim("# old\r1s tap A\r2s end\r");
    EXPECT_EQ(r.status, 0) << r.err;
    // These words belong to the warning about a last line that was cut short; the final CR must
    // count as a line end and not set it off.
    EXPECT_EQ(r.err.find("no line end"), std::string::npos) << r.err;
    // Stops the test here when there is no trace, as last() needs a line to return.
    ASSERT_FALSE(r.trace.empty());
    EXPECT_EQ(r.last(), (trace_line{2000000, "end", "script"}));
}

TEST(help, documents_options_script_format_and_trace)
{
    const sim_result r = run_sim("", {"--help"});
    EXPECT_EQ(r.status, 0);
    // The last needle pins the field clock's formula: k = 1 gives 16683 us after rounding down,
    // and k = 60000 gives exactly 1001 s.
    for (const char *needle : {"--script FILE", "--tv MODE", "--clock SECONDS", "--until TIME", "--trace FILE",
                               "--snapshot TIME=FILE.png", "--autoplay", "--games", "--timeline", "--audio FILE.wav", "Script format", "Example:", "show AREA PICTURE", "sound CUE", "exit loader",
                               "k * 1001000/60 us, rounded down (60000 fields every 1001 s"})
        EXPECT_NE(r.out.find(needle), std::string::npos) << needle;
}

TEST(trace, of_a_short_run_follows_the_clock_rules)
{
    const sim_result r = run_sim("", {"--until", "100ms"});
    ASSERT_EQ(r.status, 0) << r.err;

    const int64_t f = timing::first_frame();
    std::vector<trace_line> expected = {
        {0, "vsync", ""}, {f, "show", "title tavlotext"}, {f, "show", "board tavlored"}, {f, "show", "message starttext"}};
    // Each pass is one 25 ms sleep and the scan that follows on waking. If f were 20000, the
    // sleeps would start at 20000, 45000, 70000 and 95000.
    for (int64_t t = f; t < 100000; t += 25000) {
        expected.push_back({t, "sleep", "25000"});
        // The last sleep would wake at or after the limit, so it has no scan; in the example above
        // that is the one due at 120000. A scan due at exactly 100000 is not expected either.
        if (t + 25000 < 100000)
            expected.push_back({t + 25000, "scan", "0x0000"});
    }
    expected.push_back({100000, "end", "until"});
    // The whole list is compared, so an additional line fails the test as surely as a missing one.
    EXPECT_EQ(r.trace, expected);
}

TEST(trace, a_script_end_stops_the_run_and_the_reset_line_comes_at_its_moment)
{
    // A time with a plus counts from the line before it: the reset falls at 200 ms and the end at
    // 200 + 100 = 300 ms.
    const sim_result r = run_sim("+200ms reset\n+100ms end\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto resets = r.only("reset");
    // Must hold before resets[0] is read, and also shows that the reset is traced once only.
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_EQ(resets[0].at, 200000);
    EXPECT_EQ(r.last(), (trace_line{300000, "end", "script"}));
}

} // namespace
