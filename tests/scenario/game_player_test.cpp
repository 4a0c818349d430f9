// tavlo-sim's player and timeline: games played from what the screen and
// the console show, and the picture of a run drawn from its trace.
#include <gtest/gtest.h>

#include "case_name.h"
#include "game_rules.h"


namespace {

using namespace game_rules;

// One command line that must be turned down. `message` is a fragment, looked for anywhere in the
// error output, so the text around it may change freely.
struct refusal {
    std::string what;
    std::vector<std::string> args;
    std::string message;
};

class player_refused : public testing::TestWithParam<refusal> {};

TEST_P(player_refused, with_the_problem_and_status_2)
{
    const refusal k = GetParam();
    const sim_result r = run_sim("", k.args);
    EXPECT_EQ(r.status, 2) << k.what;
    EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
    // An empty trace shows that the arguments are checked before the simulation starts: a refused
    // run leaves no partial game behind.
    EXPECT_TRUE(r.trace.empty()) << k.what;
}

// Round R has R presses, so K runs from 1 to R: lose:3:3 would be the last valid plan for round 3,
// and lose:3:4 is the first one past it. Rounds run from 1 to 15.
INSTANTIATE_TEST_SUITE_P(
    cases, player_refused,
    testing::Values(refusal{"unknown plan", {"--autoplay", "draw"}, "--autoplay: 'draw' is not win or lose:R:K"},
                    refusal{"press beyond the round", {"--autoplay", "lose:3:4"}, "'lose:3:4' is not win or lose:R:K"},
                    refusal{"round beyond 15", {"--autoplay", "lose:16:1"}, "'lose:16:1'"},
                    refusal{"round 0", {"--autoplay", "lose:0:0"}, "'lose:0:0'"},
                    refusal{"no press", {"--autoplay", "lose:3"}, "'lose:3'"},
                    refusal{"games without a player", {"--games", "2"}, "--games needs --autoplay"},
                    refusal{"no games", {"--autoplay", "win", "--games", "0"}, "--games: '0' is not a number of games"}),
    named_by_what());

TEST(player, plays_games_back_to_back_and_ends_the_run_in_the_attract_mode)
{
    const sim_result r = run_sim("", {"--autoplay", "lose:2:1", "--games", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto prints = r.only("print");
    ASSERT_EQ(prints.size(), 3u);
    EXPECT_EQ(r.only("show", "message youlost").size(), 3u);
    // Three games give four attract modes: one at start-up and one after each loss.
    EXPECT_EQ(r.only("show", "message starttext").size(), 4u);
    // The run ends a second into the fourth attract mode.
    const int64_t back = r.only("show", "message starttext").back().at;
    EXPECT_EQ(r.last().event + " " + r.last().args, "end autoplay");
    EXPECT_GE(r.last().at, back + 1000000);
    // The upper bound leaves two fields and a microsecond of slack, as the run may end a little
    // after the full second.
    EXPECT_LE(r.last().at, back + 1000000 + 2 * timing::field(1) + 1);
    // Each game's line was read: its round 1 press is its first colour.
    for (size_t n = 0; n < prints.size(); n++) {
        // Episode 0 is round 1's demonstration of its single colour and episode 1 is the pad lit
        // by the player's answer. Later episodes belong to later rounds and games, hence at least
        // two and not an exact count.
        const auto lit = lit_episodes(r, prints[n].at);
        ASSERT_GE(lit.size(), 2u);
        EXPECT_EQ(lit[1].picture, board_of(printed_sequence(r, n)[0])) << "game " << n + 1;
    }
}

TEST(player, presses_only_in_the_input_phase_after_the_pad_has_gone_dark)
{
    const sim_result r = run_sim("", {"--autoplay", "win"});
    ASSERT_EQ(r.status, 0) << r.err;
    const int64_t start = r.only("print")[0].at;
    std::string board = "tavlo";
    // Until the first pad goes dark, the darkness is counted from the moment the sequence is
    // printed.
    int64_t dark_since = start;
    size_t presses = 0;
    for (const trace_line &t : r.trace) {
        // Presses before the print belong to the attract mode, such as the one that begins the
        // game, and would spoil the count of 120.
        if (t.at < start)
            continue;
        if (t.event == "show" && t.args.rfind("board ", 0) == 0) {
            board = t.args.substr(6);
            if (board == "tavlo")
                dark_since = t.at;
        } else if (t.event == "scan" && t.args != "0x0000") {
            if (r.only("show", "message youwin")[0].at < t.at)
                break;
            presses++;
            // This relies on trace order: a press's scan comes before the show it causes, even
            // when both carry the same time, so `board` still holds the picture the player pressed
            // on.
            EXPECT_EQ(board, "tavlo") << "a press while a pad was lit, at " << t.at;
            EXPECT_GE(t.at - dark_since, 150000) << "a press too soon after the pad went dark, at " << t.at;
        }
    }
    // Scans are counted, not taps, so a press held across two scans would also break this total.
    EXPECT_EQ(presses, 120u); // 1 + 2 + ... + 15
}

TEST(player, combines_with_a_script)
{
    const sim_result alone = run_sim("", {"--autoplay", "win"});
    const sim_result reset = run_sim("60s reset\n", {"--autoplay", "win"});
    ASSERT_EQ(reset.status, 0) << reset.err;
    EXPECT_EQ(reset.last().event, "exit");
    EXPECT_EQ(reset.out.substr(reset.out.size() - 7), "RESET!\n");
    // Up to the Reset both runs pressed the same.
    std::vector<trace_line> before, with;
    // The limit is the script's 60 s in microseconds. Scans at that very instant are left out,
    // since the Reset may already affect them.
    for (const trace_line &t : alone.only("scan"))
        if (t.at < 60000000)
            before.push_back(t);
    for (const trace_line &t : reset.only("scan"))
        if (t.at < 60000000)
            with.push_back(t);
    // Whole lines are compared, empty scans included, so both the times and the button masks must
    // agree.
    EXPECT_EQ(before, with);
}

// The timeline's bands carry their exact times as tooltips.
std::vector<std::string> tooltips(const std::string &svg, const std::string &prefix)
{
    std::vector<std::string> v;
    // Tips are collected in document order, which lets the tests pair band n + 1 with the trace's
    // show or sound n. The 7 below is the length of "<title>".
    for (size_t at = svg.find("<title>"); at != std::string::npos; at = svg.find("<title>", at + 1)) {
        const size_t from = at + 7, to = svg.find("</title>", from);
        const std::string tip = svg.substr(from, to - from);
        if (tip.rfind(prefix, 0) == 0)
            v.push_back(tip);
    }
    return v;
}

// Formats microseconds with integer arithmetic, so nothing is rounded: 1500000 gives "1.500000 s"
// and 25000 gives "0.025000 s". Times must not be negative.
std::string seconds(int64_t us)
{
    char s[32];
    snprintf(s, sizeof s, "%lld.%06lld s", static_cast<long long>(us / 1000000), static_cast<long long>(us % 1000000));
    return s;
}

TEST(timeline, of_a_lost_game_has_a_band_per_picture_as_the_trace_shows_them)
{
    const sim_result r = run_sim("", {"--autoplay", "lose:3:2", "--timeline", "lost.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = read_file(r.dir + "/lost.svg");
    ASSERT_EQ(svg.rfind("<svg", 0), 0u);
    ASSERT_NE(svg.find("</svg>"), std::string::npos);

    for (const std::string area : {"board", "message"}) {
        const auto shows = r.only("show", area + " ");
        const auto bands = tooltips(svg, area + " ");
        ASSERT_EQ(bands.size(), shows.size() + 1) << area; // one more: before the first show
        for (size_t n = 0; n < shows.size(); n++) {
            // A band lasts until the next show in the same area; the last one has no successor and
            // ends with the trace's last line.
            const int64_t to = n + 1 < shows.size() ? shows[n + 1].at : r.last().at;
            // The tip is cut at " (", so whatever it adds in parentheses is not compared.
            EXPECT_EQ(bands[n + 1].substr(0, bands[n + 1].find(" (")),
                      shows[n].args + ": " + seconds(shows[n].at) + " to " + seconds(to));
        }
    }
    // The loss message's band: 15 s and the field's wait, from the expected
    // pad's lighting on.
    const auto lost = tooltips(svg, "message youlost");
    ASSERT_EQ(lost.size(), 1u);
    const int64_t from = r.only("show", "message youlost")[0].at;
    EXPECT_EQ(lost[0].substr(0, lost[0].find(" (")),
              "message youlost: " + seconds(from) + " to " + seconds(next_field(from + loss_message)));
    EXPECT_EQ(tooltips(svg, "sleep 15 s from " + seconds(from)).size(), 1u);
    // The pause before the message starts `loss_pause` earlier, when the wrongly pressed pad goes
    // dark. Both sleep checks match a prefix, so they fix the length and start but not the rest of
    // the tip.
    EXPECT_EQ(tooltips(svg, "sleep 1 s from " + seconds(from - loss_pause)).size(), 1u);
}

TEST(timeline, has_a_band_per_sound_as_the_trace_hears_it)
{
    const sim_result r = run_sim("", {"--autoplay", "lose:2:1", "--timeline", "lost.svg"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string svg = read_file(r.dir + "/lost.svg");
    const auto sounds = r.only("sound");
    const auto bands = tooltips(svg, "sound ");
    ASSERT_EQ(bands.size(), sounds.size() + 1); // one more: the silence before the first
    for (size_t n = 0; n < sounds.size(); n++) {
        // As with the pictures, a sound's band runs to the next sound line, or to the trace's end
        // for the last.
        const int64_t to = n + 1 < sounds.size() ? sounds[n + 1].at : r.last().at;
        EXPECT_EQ(bands[n + 1].substr(0, bands[n + 1].find(" (")),
                  "sound " + sounds[n].args + ": " + seconds(sounds[n].at) + " to " + seconds(to));
    }
    // The one wrong press of this single game gives exactly one buzz band.
    EXPECT_EQ(tooltips(svg, "sound buzz").size(), 1u);
}

} // namespace
