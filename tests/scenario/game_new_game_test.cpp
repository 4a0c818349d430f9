// A new game: the message line cleared, the unlit board, the sequence drawn
// from the clock's second and printed, then round 1's one colour.
#include <gtest/gtest.h>

#include "case_name.h"
#include "game_rules.h"

namespace {

using namespace game_rules;

struct begin_case {
    std::string what;
    std::vector<std::string> args;
    size_t game; // which game of the run, from 0
};

class new_game : public testing::TestWithParam<begin_case> {};

TEST_P(new_game, begins_with_the_first_round_at_its_slowest)
{
    const begin_case k = GetParam();
    const sim_result r = run_sim("", k.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto prints = r.only("print");
    ASSERT_GT(prints.size(), k.game) << k.what;
    const int64_t g = prints[k.game].at;
    const std::string seq = printed_sequence(r, k.game);

    // The attract mode's last frame was presented at the field the game
    // begins on.
    auto first = std::find(r.trace.begin(), r.trace.end(), trace_line{g, "show", "board tavlo"});
    ASSERT_NE(first, r.trace.end()) << k.what;
    const trace_line &before = *(first - 1);
    EXPECT_EQ(before.event, "vsync") << k.what;
    EXPECT_EQ(next_field(before.at), g) << k.what;

    const int64_t h = next_field(g + 2 * step_delay(0));
    const std::vector<trace_line> expected = {
        {g, "show", "board tavlo"},
        {g, "show", "message blanktext"},
        {g, "print", "\"Sequence is " + seq + " \\n\""},
        {g, "scan", "0x0000"},
        {g, "sleep", "1000000"},
        {g + 1000000, "show", "board " + board_of(seq[0])},
        {g + 1000000, "sleep", "1000000"},
        {g + 2000000, "show", "board tavlo"},
        {g + 2000000, "vsync", ""},
        // Round 1's input phase: one scan a field, nothing else.
        {h, "scan", "0x0000"},
        {h, "vsync", ""},
    };
    // The title may show the console's text over it: not this test's concern.
    std::vector<trace_line> seen;
    for (auto t = first; t != r.trace.end() && seen.size() < expected.size(); ++t)
        if (t->args.rfind("title ", 0) != 0 && t->event != "sound")
            seen.push_back(*t);
    EXPECT_EQ(seen, expected) << k.what;
}

INSTANTIATE_TEST_SUITE_P(cases, new_game,
                         testing::Values(begin_case{"after start-up", {"--autoplay", "win"}, 0},
                                         begin_case{"after a loss in round 1", {"--autoplay", "lose:1:1", "--games", "2"}, 1},
                                         begin_case{"after a loss in round 4", {"--autoplay", "lose:4:3", "--games", "2"}, 1},
                                         begin_case{"after a win", {"--autoplay", "win", "--games", "2"}, 1}),
                         named_by_what());

// The generator is seeded with the clock's second when the game begins.
struct seed_case {
    std::string what;
    int64_t clock;
    std::string script;
    int64_t second; // of the clock, at the game's beginning
};

class sequence_line : public testing::TestWithParam<seed_case> {};

TEST_P(sequence_line, holds_the_15_codes_the_seconds_seed_gives)
{
    const seed_case k = GetParam();
    const sim_result r = run_sim(k.script, {"--clock", std::to_string(k.clock), "--until", "3s"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Exactly "Sequence is ", the 15 codes, a space and a newline.
    const std::string line = "Sequence is " + sequence_for(k.second) + " \n";
    EXPECT_EQ(r.out, line) << k.what;
    ASSERT_EQ(r.out.size(), 12u + 15 + 2);
    for (char c : r.out.substr(12, 15))
        EXPECT_TRUE(c >= '0' && c <= '3') << k.what;
}

// A tapped in the first frame begins the game at 0.517 s; in the second,
// at 1.018 s.
const std::string first_frame = "100ms tap A 50ms\n", second_frame = "700ms tap A 50ms\n";

INSTANTIATE_TEST_SUITE_P(
    cases, sequence_line,
    testing::Values(seed_case{"default clock", default_clock, first_frame, default_clock},
                    seed_case{"the next second", default_clock, second_frame, default_clock + 1},
                    seed_case{"clock at 0", 0, first_frame, 0},
                    seed_case{"clock at 2^31 - 1", 2147483647, first_frame, 2147483647},
                    seed_case{"clock past 2^32", 4294967296 + 12345, first_frame, 4294967296 + 12345}),
    named_by_what());

TEST(sequence_line, is_the_same_for_games_begun_in_the_same_second)
{
    const sim_result early = run_sim(first_frame, {"--clock", std::to_string(default_clock), "--until", "3s"});
    const sim_result late = run_sim(second_frame, {"--clock", std::to_string(default_clock - 1), "--until", "3s"});
    ASSERT_EQ(early.status, 0);
    ASSERT_EQ(late.status, 0);
    EXPECT_EQ(early.only("print")[0].at, timing::attract_frame(1));
    EXPECT_EQ(late.only("print")[0].at, timing::attract_frame(2));
    EXPECT_EQ(early.out, late.out);
}

} // namespace
