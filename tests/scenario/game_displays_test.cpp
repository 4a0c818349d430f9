// The win and the loss displays, exactly, and what Start, Reset and an
// unplugged controller do around them.
#include <gtest/gtest.h>

#include "case_name.h"
#include "game_rules.h"

namespace {

using namespace game_rules;

// The scan of the last judged press: the last scan with buttons before the
// message line shows `message`.
int64_t last_press_before(const sim_result &r, const std::string &message)
{
    int64_t press = -1;
    for (const trace_line &t : r.trace) {
        if (t == trace_line{t.at, "show", "message " + message})
            return press;
        if (t.event == "scan" && t.args != "0x0000")
            press = t.at;
    }
    return -1;
}

// A wrong press scanned at `b`: pressed pad, the pause, the expected pad
// with the loss message for 15 s, the unlit board and the attract mode.
std::vector<trace_line> loss_display(int64_t b, const std::string &pressed, const std::string &expected)
{
    const int64_t v1 = next_field(b + lit_press + loss_pause + loss_message);
    const int64_t v2 = next_field(v1 + end_pause);
    const int64_t v3 = next_field(v2);
    return {
        {b, "show", "board " + pressed},
        {b, "sleep", "500000"},
        {b + 500000, "show", "board tavlo"},
        {b + 500000, "sleep", "1000000"},
        {b + 1500000, "show", "board " + expected},
        {b + 1500000, "show", "message youlost"},
        {b + 1500000, "sleep", "15000000"},
        {b + 16500000, "vsync", ""},
        {v1, "show", "board tavlo"},
        {v1, "show", "message blanktext"},
        {v1, "sleep", "500000"},
        {v1 + 500000, "vsync", ""},
        {v2, "vsync", ""},
        {v3, "show", "board tavlored"},
        {v3, "show", "message starttext"},
        {v3, "sleep", "25000"},
    };
}

struct loss_case {
    std::string what;
    int round, press; // from 1
};

class loss : public testing::TestWithParam<loss_case> {};

TEST_P(loss, lights_the_expected_pad_with_the_message_for_15_s)
{
    const loss_case k = GetParam();
    const std::string plan = "lose:" + std::to_string(k.round) + ":" + std::to_string(k.press);
    const sim_result r = run_sim("", {"--autoplay", plan});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string seq = printed_sequence(r);
    const int64_t b = last_press_before(r, "youlost");
    ASSERT_GT(b, 0) << k.what;

    // The presses before it were the game's right ones: rounds 1 to R - 1
    // whole, then K - 1 presses of round R.
    const auto lit = lit_episodes(r, r.only("print")[0].at, b);
    int right = 0;
    for (int round = 1; round < k.round; round++)
        right += round;
    EXPECT_EQ(lit.size(), static_cast<size_t>(2 * right + k.round + k.press - 1)) << k.what;

    const char expected = seq[k.press - 1];
    std::string pressed_board;
    for (const trace_line &t : r.trace)
        if (t.at == b && t.event == "show")
            pressed_board = t.args.substr(6);
    EXPECT_NE(pressed_board, board_of(expected)) << k.what;
    EXPECT_TRUE(lit_episodes(r, b, b + 1).size() == 1) << k.what;

    const auto want = loss_display(b, pressed_board, board_of(expected));
    // The wrong press's scan is the display iteration's only one. What is
    // heard has tests of its own.
    std::vector<trace_line> seen;
    size_t scans = 0;
    for (const trace_line &t : slice(r, b, want.back().at))
        if (t.event == "sound")
            continue;
        else if (t.event != "scan")
            seen.push_back(t);
        else
            scans++;
    EXPECT_EQ(seen, want) << k.what;
    EXPECT_EQ(scans, 1u) << k.what;
    // The loss message stays for 15000000 µs and the field's wait.
    const int64_t message_from = b + 1500000, message_to = next_field(b + 16500000);
    EXPECT_GE(message_to - message_from, 15000000);
    EXPECT_LE(message_to - message_from, 15000000 + timing::field(1) + 1);
}

INSTANTIATE_TEST_SUITE_P(cases, loss,
                         testing::Values(loss_case{"at the first press of the game", 1, 1},
                                         loss_case{"at the first press of round 2", 2, 1},
                                         loss_case{"at the second press of round 3", 3, 2},
                                         loss_case{"at the last press of round 4", 4, 4},
                                         loss_case{"at the last press of the game", 15, 15}),
                         named_by_what());

// The win display after the last press, scanned at `b`.
std::vector<trace_line> win_display(int64_t b, const std::string &last, const std::string &first)
{
    std::vector<trace_line> v = {
        {b, "show", "board " + last},
        {b, "sleep", "500000"},
        {b + 500000, "show", "board tavlo"},
        {b + 500000, "sleep", "500000"},
    };
    int64_t t = b + 1000000;
    for (int a = 0; a < 10; a++) {
        v.push_back({t, "show", "board " + last});
        if (a == 0)
            v.push_back({t, "show", "message youwin"});
        v.push_back({t, "sleep", "100000"});
        v.push_back({t + 100000, "vsync", ""});
        t = next_field(t + 100000);
        v.push_back({t, "show", "board tavlo"});
        v.push_back({t, "sleep", "100000"});
        v.push_back({t + 100000, "vsync", ""});
        t = next_field(t + 100000);
    }
    v.push_back({t, "show", "message blanktext"});
    v.push_back({t, "sleep", "500000"});
    v.push_back({t + 500000, "vsync", ""});
    t = next_field(t + 500000);
    // One step more, at 250000 µs, of the sequence's first colour.
    v.push_back({t, "sleep", "250000"});
    v.push_back({t + 250000, "show", "board " + first});
    v.push_back({t + 250000, "sleep", "250000"});
    v.push_back({t + 500000, "show", "board tavlo"});
    v.push_back({t + 500000, "vsync", ""});
    t = next_field(t + 500000);
    v.push_back({t, "show", "board tavlored"});
    v.push_back({t, "show", "message starttext"});
    v.push_back({t, "sleep", "25000"});
    return v;
}

TEST(win, flashes_the_last_colour_ten_times_then_shows_the_first_and_returns_to_the_attract_mode)
{
    const sim_result r = run_sim("", {"--autoplay", "win"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string seq = printed_sequence(r);
    const int64_t b = last_press_before(r, "youwin");
    ASSERT_GT(b, 0);
    const auto want = win_display(b, board_of(seq[14]), board_of(seq[0]));
    std::vector<trace_line> seen;
    for (const trace_line &t : slice(r, b, want.back().at))
        if (t.event != "scan" && t.event != "sound")
            seen.push_back(t);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(r.only("show", "message youwin").size(), 1u);
    EXPECT_EQ(r.last().args, "autoplay");
}

// Start and Reset during the displays: the iteration's mask was read before
// the display began, so Start is not acted on; Reset is, when it ends.
struct during_case {
    std::string what;
    std::string plan;
    int64_t offset;      // after the last press's scan
    std::string action;  // script action
    bool leaves;
};

class during_display : public testing::TestWithParam<during_case> {};

TEST_P(during_display, start_is_not_acted_on_and_reset_leaves_when_the_iteration_ends)
{
    const during_case k = GetParam();
    const bool won = k.plan == "win";
    const std::string message = won ? "youwin" : "youlost";
    // The player's presses are the same in both runs: find the last one.
    const sim_result plain = run_sim("", {"--autoplay", k.plan});
    const int64_t b = last_press_before(plain, message);
    ASSERT_GT(b, 0);
    const sim_result r = run_sim(at(b + k.offset) + " " + k.action + "\n", {"--autoplay", k.plan});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(last_press_before(r, message), b);
    ASSERT_EQ(r.only("show", "message " + message).size(), 1u) << k.what;

    const std::string seq = printed_sequence(r);
    // Where the display's iteration ends.
    const int64_t end = won ? win_display(b, "", "")[win_display(b, "", "").size() - 4].at
                            : next_field(next_field(b + 16500000) + end_pause);
    if (!k.leaves) {
        EXPECT_EQ(r.last().args, "autoplay") << k.what;
        EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), trace_line{next_field(end), "show", "message starttext"}),
                  r.trace.end())
            << k.what;
        return;
    }
    EXPECT_EQ(r.last(), (trace_line{end, "exit", "loader"})) << k.what;
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "RESET!\n") << k.what;
    if (!won) {
        EXPECT_GE(end - b, 17000000) << "the longest wait for a Reset";
    }
}

INSTANTIATE_TEST_SUITE_P(
    cases, during_display,
    testing::Values(during_case{"Reset right after the wrong press", "lose:3:2", 1000, "reset", true},
                    during_case{"Reset during the loss message", "lose:3:2", 9000000, "reset", true},
                    during_case{"Reset at the display's last pause", "lose:3:2", 16700000, "reset", true},
                    during_case{"Start during the loss message", "lose:3:2", 9000000, "tap Start", false},
                    during_case{"Start held from the loss message into the attract mode", "lose:3:2", 9000000,
                                "press Start", false},
                    during_case{"Reset during the win's flashes", "win", 1300000, "reset", true},
                    during_case{"Start during the win's flashes", "win", 1300000, "tap Start", false}),
    named_by_what());

TEST(unplugged, the_demonstration_finishes_the_input_phase_waits_and_reset_leaves)
{
    const std::string seq = sequence_for(default_clock);
    const int64_t h = first_input_scan;
    const demonstration round2 = demonstrate_after_press(h, 1, seq);
    const int64_t reset = round2.first_input_scan + 5000000;
    const std::string script = start_script + press_for_scan(seq[0], h) + at(h + 1200000) + " unplug\n" +
                               at(round2.first_input_scan + 1000000) + " tap " + button_of(seq[0]) + "\n" + at(reset) +
                               " reset\n";
    const sim_result r = run_sim(script, {"--until", "60s"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Both steps of round 2 are shown, then nothing lights.
    const auto lit = lit_episodes(r, h);
    ASSERT_EQ(lit.size(), 3u);
    EXPECT_EQ(std::vector<episode>(lit.begin() + 1, lit.end()), round2.steps);
    // One empty scan a field until the reset, which leaves at the next one.
    int64_t t = round2.first_input_scan;
    for (const trace_line &line : slice(r, round2.first_input_scan, reset - 1)) {
        if (line.event == "scan") {
            ASSERT_EQ(line, (trace_line{t, "scan", "0x0000"}));
        } else {
            ASSERT_EQ(line, (trace_line{t, "vsync", ""}));
            t = next_field(t);
        }
    }
    EXPECT_EQ(r.last(), (trace_line{next_field(reset), "exit", "loader"}));
    EXPECT_EQ(r.out.substr(r.out.size() - 7), "RESET!\n");
}

} // namespace
