// The scoreboard, fed what tavlo-sim's player saw: the console's lines and
// what was heard as the board lit. The best score is the longest sequence
// repeated in full; the round is the one being played, 0 between games.
#include "scoreboard.h"

#include <gtest/gtest.h>

#include "case_name.h"
#include "game_rules.h"

#include <string.h>

namespace {

// A print line's text, as the trace quotes it.
std::string unquoted(const std::string &quoted)
{
    std::string s;
    // Starts at 1 and stops before the last character, which drops the surrounding quotes. Text
    // shorter than three characters gives an empty string.
    for (size_t k = 1; k + 1 < quoted.size(); k++) {
        // The bound keeps the closing quote from being taken as an escaped character; a backslash
        // right before it is copied as it stands.
        if (quoted[k] == '\\' && k + 2 < quoted.size()) {
            const char c = quoted[++k];
            s += c == 'n' ? '\n' : c;
        } else {
            s += quoted[k];
        }
    }
    return s;
}

sound_cue cue_named(const std::string &name)
{
    for (sound_cue c : {sound_cue::off, sound_cue::red, sound_cue::green, sound_cue::yellow, sound_cue::blue, sound_cue::buzz})
        if (name == sound_cue_name(c))
            return c;
    // Marks the test as failed but lets it go on, so a value still has to be returned.
    ADD_FAILURE() << "no cue " << name;
    return sound_cue::off;
}

// The rounds the board said were being played, in order, and the best.
struct seen {
    std::vector<int> rounds;
    int best;
};

// Feeds the trace to a scoreboard in its own order, since prints and sounds together decide the
// round. Other events pass by without effect.
seen watch(const sim_result &r, int kept_best)
{
    scoreboard board(kept_best);
    seen s{{}, 0};
    for (const trace_line &t : r.trace) {
        if (t.event == "print") {
            const std::string text = unquoted(t.args);
            board.printed(text.data(), text.size());
        } else if (t.event == "sound") {
            board.heard(cue_named(t.args));
        }
        // take_changed comes first so that it is asked after every trace line. A change that
        // leaves the round as it was, such as a new best, adds no entry.
        if (board.take_changed() && (s.rounds.empty() || s.rounds.back() != board.round()))
            s.rounds.push_back(board.round());
    }
    s.best = board.best();
    return s;
}

struct game_case {
    std::string what;
    std::string script;
    std::vector<std::string> args;
    int kept_best;
    std::vector<int> rounds;
    int best;
};

class scoreboard_of : public testing::TestWithParam<game_case> {};

TEST_P(scoreboard_of, counts_as_the_player_saw_it)
{
    const game_case &k = GetParam();
    const sim_result r = run_sim(k.script, k.args);
    ASSERT_EQ(r.status, 0) << r.err;
    const seen s = watch(r, k.kept_best);
    EXPECT_EQ(s.rounds, k.rounds);
    EXPECT_EQ(s.best, k.best);
}

// up_to(3) gives 0, 1, 2, 3, 0: no game yet, the three rounds, and no game again.
std::vector<int> up_to(int last, std::vector<int> then = {0})
{
    std::vector<int> v = {0};
    for (int k = 1; k <= last; k++)
        v.push_back(k);
    v.insert(v.end(), then.begin(), then.end());
    return v;
}

// A round counts only when repeated in full, so losing at either the first or the last press of
// round 3 gives 2, and only a win reaches 15. A kept best of 5 outlasts a game that reaches 2.
INSTANTIATE_TEST_SUITE_P(
    games, scoreboard_of,
    testing::Values(
        game_case{"lost at round 3's first press", "", {"--autoplay", "lose:3:1"}, 0, up_to(3), 2},
        game_case{"lost at round 3's last press", "", {"--autoplay", "lose:3:3"}, 0, up_to(3), 2},
        game_case{"lost at the first press", "", {"--autoplay", "lose:1:1"}, 0, up_to(1), 0},
        game_case{"lost at the fifteenth round's last press", "", {"--autoplay", "lose:15:15"}, 0, up_to(15), 14},
        game_case{"won", "", {"--autoplay", "win"}, 0, up_to(15), 15},
        game_case{"three games", "", {"--autoplay", "lose:2:1", "--games", "3"}, 0, {0, 1, 2, 0, 1, 2, 0, 1, 2, 0}, 1},
        game_case{"a better score kept from before", "", {"--autoplay", "lose:3:2"}, 5, up_to(3), 5},
        game_case{"reset during round 2", "6s reset\n", {"--autoplay", "win"}, 0, {0, 1, 2, 0}, 1}),
    named_by_what());

TEST(scoreboard, takes_the_console_text_in_pieces_and_only_its_own_lines)
{
    scoreboard board;
    // The line arrives in three pieces, cut inside a word and before the newline, so the
    // scoreboard has to gather text across calls.
    for (const char *piece : {"Seq", "uence is 012301230123012 ", "\n"})
        board.printed(piece, strlen(piece));
    EXPECT_EQ(board.round(), 1);
    // Another line that merely holds the words does not begin a game.
    board.printed("RESET!\n", 7);
    // The reset line ends the game, which takes the round back to 0.
    EXPECT_EQ(board.round(), 0);
    board.printed("x Sequence is 012301230123012 \n", 31);
    EXPECT_EQ(board.round(), 0);
    EXPECT_EQ(board.best(), 0);
}

TEST(scoreboard, titles_say_the_round_and_the_best)
{
    const auto title = [](const scoreboard &b) {
        char t[64];
        b.title(t, sizeof t);
        return std::string(t);
    };
    scoreboard board;
    // With no game running and no score, the title is the bare name; a best of 0 appears only
    // during a game.
    EXPECT_EQ(title(board), "tavlo");
    board.printed("Sequence is 012301230123012 \n", 30);
    EXPECT_EQ(title(board), "tavlo \u00b7 round 1 \u00b7 best 0");
    EXPECT_EQ(title(scoreboard(12)), "tavlo \u00b7 best 12");
}

TEST(scoreboard, keeps_a_best_score_within_the_game_s_rounds)
{
    // The kept score may come from outside the range 0 to 15, and is brought to the nearer end.
    EXPECT_EQ(scoreboard(-3).best(), 0);
    EXPECT_EQ(scoreboard(99).best(), 15);
    EXPECT_EQ(scoreboard(7).best(), 7);
}

} // namespace
