// The round loop: demonstrations at a pace that quickens per round, presses
// judged only in the input phase, one scan per iteration, and the ways out.
#include <gtest/gtest.h>

#include "case_name.h"
#include "game_rules.h"

namespace {

using namespace game_rules;

// The scripted game: A in the first attract frame, default clock.
const std::string seq = sequence_for(default_clock);
constexpr int64_t g = scripted_start;
constexpr int64_t h = first_input_scan;
// Round 1's single step stays dark for one step delay and is then lit for one, so its episode runs
// from g + d to g + 2d. It reads seq, so it has to stay below it: globals of one file are
// initialised in order.
const episode round1_step{g + step_delay(0), g + 2 * step_delay(0), board_of(seq[0])};

// Takes a by value, so the caller's list stays as it was and can be extended again for another
// case.
std::vector<episode> join(std::vector<episode> a, const std::vector<episode> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One scripted game and its expected outcome. The script is appended to start_script, so its times
// count from the start of the run, not from g.
struct input_case {
    std::string what;
    std::string script;
    std::vector<episode> lit; // every lit board of the game, in order
    int64_t until;
    int64_t leaves_at = -1; // -1: the run goes on to --until
    // Compared only when leaves_at is set, since the test returns earlier for runs that go on to
    // --until.
    bool says_reset = false;
};

class round_input : public testing::TestWithParam<input_case> {};

TEST_P(round_input, is_judged_by_the_scan_that_sees_it_down)
{
    const input_case k = GetParam();
    ASSERT_NE(seq[0], seq[1]) << "the cases take the first two colours to differ";
    const sim_result r = run_sim(start_script + k.script, {"--until", at(k.until)});
    ASSERT_EQ(r.status, 0) << r.err;
    // The expected boards are built from seq, so a game with another sequence is stopped here
    // rather than failing on every episode.
    ASSERT_EQ(printed_sequence(r), seq);
    auto lit = lit_episodes(r, g);
    // An episode cut by the run's end has no end.
    for (auto &e : lit)
        if (e.to < 0)
            e.to = r.last().at;
    // Whole lists are compared, so a press that was wrongly taken shows up as an extra episode and
    // a lost one as a missing episode.
    EXPECT_EQ(lit, k.lit) << k.what;
    EXPECT_TRUE(r.only("show", "message youlost").empty()) << k.what;
    if (k.leaves_at < 0) {
        EXPECT_EQ(r.last(), (trace_line{k.until, "end", "until"})) << k.what;
        return;
    }
    // The leaving cases set until later than leaves_at, so a game that fails to leave ends with
    // "end" and fails here.
    EXPECT_EQ(r.last(), (trace_line{k.leaves_at, "exit", "loader"})) << k.what;
    EXPECT_EQ(r.out.find("RESET!") != std::string::npos, k.says_reset) << k.what;
}

std::vector<input_case> input_cases()
{
    const char s0 = seq[0], s1 = seq[1];
    // Round 2 after a right press at h, and its input phase.
    const demonstration round2 = demonstrate_after_press(h, 1, seq);
    // A button down at this scan is seen between two steps of round 2, outside the input phase.
    const int64_t demo_scan = next_field(round2.steps[0].to); // step 1's iteration
    const int64_t i2 = round2.first_input_scan;
    const std::vector<episode> to_round2 = join({round1_step, {h, h + lit_press, board_of(s0)}}, round2.steps);
    const std::string right_at_h = press_for_scan(s0, h);

    std::vector<input_case> v;
    // Running on past i2 matters: a press kept from the demonstration would light s0 there and add
    // an episode.
    v.push_back({"the right colour during a demonstration is not judged", right_at_h + press_for_scan(s0, demo_scan),
                 to_round2, i2 + 3000000});
    // Had this press been judged, the game would be lost, which the youlost check in the test
    // catches.
    v.push_back({"a wrong colour during a demonstration is not judged",
                 right_at_h + press_for_scan(other_than(s0), demo_scan), to_round2, i2 + 3000000});
    // The tap's length is the distance from g + 500000 to h + 100000, so the button is still down
    // at h however long the step is.
    v.push_back({"down during the last step and held at the first input scan is the first press",
                 at(g + 500000) + " tap " + button_of(s0) + " " + at(h + 100000 - (g + 500000)) + "\n", to_round2,
                 i2 + 1000000});
    // The third argument holds the button for 6 s. Taken a second time, s0 would add an episode
    // after those of round 2's demonstration.
    v.push_back({"a held button counts once", press_for_scan(s0, h, 6000000), to_round2, i2 + 3000000});

    const episode first_of_round2{i2, i2 + lit_press, board_of(s0)};
    // The tap lasts from i2 + 100000 to i2 + 300000, while the pad is lit until i2 + 500000. No
    // scan falls in that span, so s1 never appears and round 2 keeps waiting for its second press.
    v.push_back({"pressed and released while the pad is lit is lost",
                 right_at_h + press_for_scan(s0, i2) + at(i2 + 100000) + " tap " + button_of(s1) + " 200ms\n",
                 join(to_round2, {first_of_round2}), i2 + 3000000});
    const int64_t next = next_field(i2 + lit_press);
    const demonstration round3 = demonstrate_after_press(next, 2, seq);
    // Here the tap lasts from i2 + 300000 to i2 + 700000, so s1 is still down at next, the first
    // field after the pad goes dark at i2 + 500000. It completes round 2, and round 3's
    // demonstration follows.
    v.push_back({"pressed while the pad is lit and held at the next scan is taken",
                 right_at_h + press_for_scan(s0, i2) + at(i2 + 300000) + " tap " + button_of(s1) + " 400ms\n",
                 join(join(to_round2, {first_of_round2, {next, next + lit_press, board_of(s1)}}), round3.steps),
                 round3.first_input_scan + 1000000});

    const int64_t later = next_field(h + 1000000);
    const demonstration round2_later = demonstrate_after_press(later, 1, seq);
    // Both buttons go down 5000 µs before h and up together at h + 95000, so no scan sees one of
    // them alone. The single press at later is then taken as round 1's, which shows that the pair
    // neither lost the game nor used up the turn.
    v.push_back({"two colours at one scan match nothing",
                 at(h - 5000) + " tap " + button_of(s0) + "+" + button_of(other_than(s0)) + " 100ms\n" +
                     press_for_scan(s0, later),
                 join({round1_step, {later, later + lit_press, board_of(s0)}}, round2_later.steps),
                 round2_later.first_input_scan + 1000000});
    v.push_back({"a colour with Start at one scan neither presses nor leaves",
                 at(h - 5000) + " tap " + button_of(s0) + "+Start 100ms\n", {round1_step}, h + 3000000});
    return v;
}

INSTANTIATE_TEST_SUITE_P(cases, round_input, testing::ValuesIn(input_cases()), named_by_what());

// Start and Reset leave at the end of the iteration that meets them.
std::vector<input_case> leave_cases()
{
    const demonstration round2 = demonstrate_after_press(h, 1, seq);
    const int64_t demo_scan = next_field(round2.steps[0].to);
    const std::string right_at_h = press_for_scan(seq[0], h);
    const std::vector<episode> to_round2 = join({round1_step, {h, h + lit_press, board_of(seq[0])}}, round2.steps);
    const int64_t field = timing::field(1);

    std::vector<input_case> v;
    // The exit comes at the step's own end, before any input scan, so only the demonstrated pad is
    // ever lit.
    v.push_back({"Reset during a demonstration step: after the step", at(g + 1500000) + " reset\n", {round1_step},
                 h + 1000000, round1_step.to, true});
    v.push_back({"Start held from the demonstration into the input phase: at the first input scan",
                 at(g + 1500000) + " tap Start " + at(h + 100000 - (g + 1500000)) + "\n", {round1_step}, h + 1000000, h,
                 false});
    // Start is down at the scan between round 2's two steps, yet the second step is still shown in
    // full, so the lit boards are all those of round 2.
    v.push_back({"a colour and then Start seen by a demonstration scan: the press, then leaving after that step", right_at_h + at(demo_scan - 5000) + " tap Start 100ms\n",
                 to_round2, h + 10000000, round2.steps[1].to, false});
    v.push_back({"Reset in the input phase: at the next field", at(h + 100) + " reset\n", {round1_step}, h + 1000000,
                 next_field(h), true});
    // Going down 5000 µs before the field after h, Start is missed by the scan at h and met by the
    // next one.
    v.push_back({"Start in the input phase: at the scan that sees it", at(h + field - 5000) + " tap Start 100ms\n",
                 {round1_step}, h + 1000000, next_field(h), false});
    // The exit time equals that of Start alone, so only the RESET! text tells which path was
    // taken.
    v.push_back({"Reset with Start in the input phase: by the reset path",
                 at(h + 100) + " reset\n" + at(h + field - 5000) + " tap Start 100ms\n", {round1_step}, h + 1000000,
                 next_field(h), true});
    return v;
}

INSTANTIATE_TEST_SUITE_P(leaving, round_input, testing::ValuesIn(leave_cases()), named_by_what());

// A won game, as the player plays it: every round's demonstration at its
// step delay, every press lit for 500000 µs.
TEST(round_loop, demonstrates_every_round_at_its_step_delay_and_lights_every_press)
{
    const sim_result r = run_sim("", {"--autoplay", "win"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string s = printed_sequence(r);
    ASSERT_EQ(s.size(), 15u);
    const int64_t start = r.only("print")[0].at;
    const auto lit = lit_episodes(r, start);

    // n walks through all lit boards of the game in order: each round's steps, then its presses,
    // then the flashes and the closing step.
    size_t n = 0;
    int64_t step_start = start;
    for (int level = 0; level < rounds; level++) {
        const demonstration demo = demonstrate(step_start, level, s);
        for (const episode &e : demo.steps) {
            ASSERT_LT(n, lit.size());
            // Asserted rather than expected, because each later start time is derived from the
            // episodes before it.
            ASSERT_EQ(lit[n], e) << "round " << level + 1 << ", step " << n;
            n++;
        }
        // The presses: each at a scan of the input phase, lit for 500000 µs.
        int64_t scan = demo.first_input_scan;
        for (int k = 0; k <= level; k++) {
            ASSERT_LT(n, lit.size());
            const episode &e = lit[n++];
            ASSERT_EQ(e.picture, board_of(s[k])) << "round " << level + 1 << ", press " << k + 1;
            // Only a lower bound, as the player may press at a later scan than the first possible
            // one.
            ASSERT_GE(e.from, scan);
            ASSERT_EQ(e.from, sampled_at(e.from)) << "a press is lit at its scan, on a field";
            ASSERT_EQ(e.to, e.from + lit_press);
            scan = next_field(e.to);
        }
        // n has moved past the round's last press, so lit[n - 1] is that press. The next
        // demonstration is timed from its end plus the pause, without rounding to a field.
        step_start = lit[n - 1].from + lit_press + round_pause;
    }
    // Ten flashes of the last colour, then one step of 250000 µs.
    for (int a = 0; a < 10; a++, n++) {
        ASSERT_LT(n, lit.size());
        EXPECT_EQ(lit[n].picture, board_of(s[14]));
        EXPECT_EQ(lit[n].to, next_field(lit[n].from + win_flash));
    }
    ASSERT_LT(n, lit.size());
    EXPECT_EQ(lit[n].picture, board_of(s[0]));
    EXPECT_EQ(lit[n].to - lit[n].from, 250000);
    // What follows is the attract mode's red pad.
    ASSERT_LT(n + 1, lit.size());
    EXPECT_EQ(lit[n + 1].picture, "tavlored");
    EXPECT_EQ(lit[n + 1].from, next_field(lit[n].to));
    // The step delays themselves: 2 x (r colours) sleeps of each round's d.
    for (int level = 0; level <= rounds; level++) {
        // The extra pass, level == rounds, stands for the step after the win.
        const int64_t d = level < rounds ? step_delay(level) : 250000;
        const auto sleeps = r.only("sleep", std::to_string(d));
        // A delay equal to lit_press cannot be counted, since the sleeps of the presses would be
        // mixed in.
        if (d != lit_press) {
            // Each step sleeps once dark and once lit: 2 sleeps in round 1, 30 in round 15.
            EXPECT_EQ(sleeps.size(), level < rounds ? 2u * (level + 1) : 2u) << "d " << d;
        }
    }
}

TEST(round_loop, waits_without_end_for_a_press_in_the_input_phase)
{
    const sim_result r = run_sim(start_script, {"--until", "120s"});
    ASSERT_EQ(r.status, 0) << r.err;
    // One scan and one field wait per field, from the first input scan on.
    int64_t t = h;
    size_t scans = 0;
    for (const trace_line &line : r.trace) {
        if (line.at < h || line.event == "end")
            continue;
        if (line.event == "scan") {
            ASSERT_EQ(line, (trace_line{t, "scan", "0x0000"}));
            scans++;
        } else {
            // Anything other than a scan must be the field wait traced at the same moment, so a
            // lit pad, a message or a sound fails here. Only the wait moves t on.
            ASSERT_EQ(line, (trace_line{t, "vsync", ""}));
            t = next_field(t);
        }
    }
    size_t fields = 0;
    for (int64_t f = h; f < 120000000; f = next_field(f))
        fields++;
    // The loop above would also pass if the trace fell silent after h, so the number of scans is
    // checked against the fields before 120 s.
    EXPECT_EQ(scans, fields);
}

} // namespace
