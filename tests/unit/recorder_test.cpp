// The recorder: the controller's changes at field boundaries, Reset and the
// end as script lines that the script reader turns back into the same
// states; comments on games and rounds from what the screen shows.
#include "recorder.h"
#include "script.h"
#include "timing.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Each button is a single bit, so a set of held buttons is the bits joined with |.
constexpr uint16_t A = 0x0100, B = 0x0200, X = 0x0400, Y = 0x0800, Start = 0x1000;

TEST(recorder, writes_the_set_up_then_each_change_at_its_boundary)
{
    // The recorder writes differences, not states. The first field brings no line, since it starts
    // from a controller that is plugged in with nothing held. At 60000 A is still down, so only B
    // and Start are written as pressed.
    recorder r;
    r.begin(1, 1767225600, 0, "the window", 1798502400);
    r.field(20000, true, {}, sound_cue::off);
    r.field(40000, true, {A, 0, 0}, sound_cue::off);
    r.field(60000, true, {A | B | Start, 127, 0}, sound_cue::off);
    r.field(80000, true, {Start, 127, -128}, sound_cue::off);
    // The held buttons and sticks are unchanged here, so losing the controller gives the one line
    // "unplug".
    r.field(100000, false, {Start, 127, -128}, sound_cue::off);
    r.reset(100000);
    // When the controller comes back with everything released, the releases and stick lines are
    // written ahead of "plug" at the same boundary.
    r.field(120000, true, {0, 0, 0}, sound_cue::off);
    r.end(130000);
    // After end() the recording is closed: these three calls must add nothing to the text.
    r.field(140000, true, {A, 0, 0}, sound_cue::off);
    r.reset(140000);
    r.end(150000);
    EXPECT_EQ(r.text(), "# tavlo recording: the window, 2026-12-29 00:00:00 UTC\n"
                        "# replay: tavlo-sim --script FILE (lines: console microseconds, then what happened)\n"
                        "tv pal\n"
                        "clock 1767225600\n"
                        "40000 press A\n"
                        "60000 press B+Start\n"
                        "60000 stick main 127\n"
                        "80000 release A+B\n"
                        "80000 stick sub -128\n"
                        "100000 unplug\n"
                        "100000 reset\n"
                        "120000 release Start\n"
                        "120000 stick main 0\n"
                        "120000 stick sub 0\n"
                        "120000 plug\n"
                        "130000 end\n");
    EXPECT_TRUE(r.ended());
}

TEST(recorder, formats_by_name_and_other_ones_by_number)
{
    // Mode 7 has no name and is written as its number. The newline in "clock 0\n" also checks that
    // a zero fraction adds no decimals.
    for (const auto &[mode, line] : {std::pair{0u, "tv ntsc\n"}, {1u, "tv pal\n"}, {2u, "tv mpal\n"}, {7u, "tv 7\n"}}) {
        recorder r;
        r.begin(mode, 0, 0, "x", 0);
        EXPECT_NE(r.text().find(line), std::string::npos) << r.text();
        EXPECT_NE(r.text().find("clock 0\n"), std::string::npos) << r.text();
    }
}

// What controller 0 holds at each boundary, as the script's events set it.
struct replayed {
    // These defaults have to match the state the recorder starts from, because nothing is written
    // until something differs from it.
    bool plugged = true;
    pad_sample held;
};

TEST(recorder, its_text_read_back_gives_the_same_state_at_every_boundary)
{
    // The fixed seed makes every run test the same 3000 states.
    std::mt19937 rng(7);
    std::vector<replayed> states;
    recorder r;
    r.begin(0, 5, 25, "a test", 0);
    const uint16_t buttons[] = {A, B, X, Y, Start};
    replayed now;
    for (int k = 1; k <= 3000; k++) {
        // A few changes at some boundaries, none at most.
        if (rng() % 4 == 0) {
            // Case 0 flips one button, while case 1 replaces the whole set and so can press and
            // release at one boundary. Its mask keeps to buttons the script can name. The sticks
            // take any value from -128 to 127. Buttons and sticks may also change while the
            // controller is unplugged, and must still come back right.
            switch (rng() % 5) {
            case 0: now.held.buttons ^= buttons[rng() % 5]; break;
            case 1: now.held.buttons = static_cast<uint16_t>(rng() & (A | B | X | Y | Start)); break;
            case 2: now.held.stick_y = static_cast<int8_t>(rng()); break;
            case 3: now.held.substick_y = static_cast<int8_t>(rng()); break;
            case 4: now.plugged = !now.plugged; break;
            }
        }
        // The state at boundary k is kept at index k - 1.
        states.push_back(now);
        r.field(timing::field(k), now.plugged, now.held, sound_cue::off);
    }
    // The end lies one boundary past the last state, so the replay below never reaches its event.
    r.end(timing::field(3001));

    std::vector<console::timed_event> events;
    script::directives found;
    std::string error;
    ASSERT_TRUE(script::parse(r.text(), "recording", events, found, error)) << error;
    EXPECT_EQ(found.tv_mode, 0u);
    ASSERT_TRUE(found.clock);
    EXPECT_EQ(found.clock->seconds, 5);
    // 25 µs must be written with leading zeros, as .000025; "5.25" would read back as a quarter of
    // a second.
    EXPECT_EQ(found.clock->fraction_us, 25);
    EXPECT_NE(r.text().find("clock 5.000025\n"), std::string::npos) << r.text();
    EXPECT_EQ(found.cut_line, 0);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, console::timed_event::end);

    // The replay starts from the same defaults and applies each event once, in order: `next` only
    // moves forward, and all events due by boundary k are applied before the states are compared.
    replayed state;
    size_t next = 0;
    for (int k = 1; k <= 3000; k++) {
        for (; next < events.size() && events[next].at <= timing::field(k); next++) {
            const console::timed_event &e = events[next];
            switch (e.kind) {
            case console::timed_event::buttons_down: state.held.buttons |= static_cast<uint16_t>(e.value); break;
            case console::timed_event::buttons_up: state.held.buttons &= static_cast<uint16_t>(~e.value); break;
            case console::timed_event::stick_main: state.held.stick_y = static_cast<int8_t>(e.value); break;
            case console::timed_event::stick_sub: state.held.substick_y = static_cast<int8_t>(e.value); break;
            case console::timed_event::unplug: state.plugged = false; break;
            case console::timed_event::plug: state.plugged = true; break;
            default: FAIL() << "event " << e.kind << " at " << e.at;
            }
            // The loop also takes events that fall between two boundaries, so this check is what
            // pins them to the exact field time.
            EXPECT_EQ(e.at, timing::field(k)) << "not at boundary " << k;
        }
        // These stop at the first difference, since a wrong state would carry on into the
        // boundaries after it.
        ASSERT_EQ(state.plugged, states[k - 1].plugged) << "boundary " << k;
        ASSERT_EQ(state.held.buttons, states[k - 1].held.buttons) << "boundary " << k;
        ASSERT_EQ(state.held.stick_y, states[k - 1].held.stick_y) << "boundary " << k;
        ASSERT_EQ(state.held.substick_y, states[k - 1].held.substick_y) << "boundary " << k;
    }
}

// What a player hears and reads of a game of `rounds` rounds: its sequence
// line, then each round's colours shown and repeated, each tone between
// silences; a field apiece.
struct game_heard {
    // The recorder's own begin() is not called here, so comments() finds no header lines among
    // those it collects.
    recorder r;
    int64_t t = 0;
    void hear(sound_cue cue) { r.field(t += 20000, true, {}, cue); }
    // The 29 is the length of the line: 12 characters of text, 15 digits, a space and the newline.
    void begin() { r.printed("Sequence is 000000000000000 \n", 29); }
    void rounds(int n)
    {
        // Round n has n tones shown and n repeated, so rounds(3) plays 2 + 4 + 6 = 12 tones.
        // Without the silences between them, a tone held over several fields could not be told
        // from a repeated one.
        for (int round = 1; round <= n; round++)
            for (int k = 0; k < 2 * round; k++) {
                hear(k % 2 ? sound_cue::red : sound_cue::blue);
                hear(sound_cue::off);
            }
    }
    std::string comments() const
    {
        std::string c;
        // Each pass takes the text from a '#' up to and including its newline, then searches on
        // from the next character.
        for (size_t at = 0; (at = r.text().find('#', at)) != std::string::npos; at++)
            c += r.text().substr(at, r.text().find('\n', at) + 1 - at);
        return c;
    }
};

// A round is announced at its first tone, not when the one before it ends. Round 4 of game 1 gets
// its line although it is never finished.
TEST(recorder, says_which_game_and_round_as_a_player_counts_them)
{
    game_heard g;
    // The attract mode is silent and no game.
    g.hear(sound_cue::off);
    g.begin();
    g.rounds(3);
    // Round 4 shown, one press right, the next wrong: "You Lost!" and its buzz.
    for (int k = 0; k < 4 + 2; k++) {
        g.hear(sound_cue::green);
        g.hear(sound_cue::off);
    }
    g.hear(sound_cue::buzz);
    g.hear(sound_cue::off);
    g.begin();
    g.rounds(15);
    // The win display's flashes.
    g.rounds(1);
    // The extra tones after round 15 must not be announced as a round 16; the next sequence line
    // starts game 3.
    g.begin();
    g.rounds(2);
    g.hear(sound_cue::green);
    // Two rounds are complete and one tone of the third has sounded, so Reset ends the game in
    // round 3. The green tone after it belongs to no game and must add no comment, because no new
    // sequence line was printed.
    g.r.reset(g.t);
    g.r.printed("RESET!\n", 7);
    g.hear(sound_cue::green);

    std::string expected;
    for (int round = 1; round <= 4; round++)
        expected += "# game 1, round " + std::to_string(round) + "\n";
    expected += "# game 1 lost in round 4\n";
    for (int round = 1; round <= 15; round++)
        expected += "# game 2, round " + std::to_string(round) + "\n";
    expected += "# game 2 won\n# game 3, round 1\n# game 3, round 2\n# game 3, round 3\n# game 3 ended by Reset in round 3\n";
    EXPECT_EQ(g.comments(), expected);
}

} // namespace
