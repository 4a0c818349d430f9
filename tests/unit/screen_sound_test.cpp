// What the screen says is heard: the board's and the message line's
// pictures, drawn as the game draws them, and the buzz's 1.5 s.
#include "screen_sound.h"

#include "game_module.h"

#include "screen_layout.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <string.h>

#include <vector>

namespace {

constexpr uint32_t black = 0x00800080u;

struct screen : testing::Test {
    std::vector<uint32_t> fb = std::vector<uint32_t>(320 * 480, black);
    uint32_t *saved = nullptr;
    void SetUp() override
    {
        saved = game_module::xfb();
        game_module::xfb() = fb.data();
    }
    void TearDown() override { game_module::xfb() = saved; }

    // A picture copied by its draw form, as the game copies it.
    static void draw(const uint32_t *p)
    {
        for (const screen_layout::draw_form &f : screen_layout::forms)
            if (f.data == p)
                drawpic(f.where->x, f.where->y, f.rows, f.words, p);
    }
    static void board(const uint32_t *p) { draw(p); }
    static void message(const uint32_t *p) { draw(p); }
    static void title() { draw(tavlotext); }
};

struct screen_case {
    const char *what;
    const uint32_t *board, *message; // null: not drawn
    sound_cue heard;
};

struct screens : screen, testing::WithParamInterface<screen_case> {};

TEST_P(screens, say_what_is_heard)
{
    const screen_case &c = GetParam();
    title();
    if (c.board)
        board(c.board);
    if (c.message)
        message(c.message);
    screen_sound s;
    EXPECT_EQ(s.update(fb.data(), 1000), c.heard) << "heard " << sound_cue_name(s.heard());
}

INSTANTIATE_TEST_SUITE_P(
    pictures, screens,
    testing::Values(screen_case{"nothing drawn yet", nullptr, nullptr, sound_cue::off},
                    screen_case{"the unlit board", tavlo, blanktext, sound_cue::off},
                    screen_case{"red lit", tavlored, blanktext, sound_cue::red},
                    screen_case{"green lit", tavlogreen, blanktext, sound_cue::green},
                    screen_case{"yellow lit", tavloyellow, blanktext, sound_cue::yellow},
                    screen_case{"blue lit", tavloblue, blanktext, sound_cue::blue},
                    screen_case{"a lit pad before any message", tavlogreen, nullptr, sound_cue::green},
                    screen_case{"attract mode red", tavlored, starttext, sound_cue::off},
                    screen_case{"attract mode yellow", tavloyellow, starttext, sound_cue::off},
                    screen_case{"win flash", tavloblue, youwin, sound_cue::blue},
                    screen_case{"win display unlit", tavlo, youwin, sound_cue::off},
                    screen_case{"loss message over the expected pad", tavlored, youlost, sound_cue::buzz},
                    screen_case{"loss message over the unlit board", tavlo, youlost, sound_cue::buzz},
                    screen_case{"loss message alone", nullptr, youlost, sound_cue::buzz}),
    named_by_what());

TEST_F(screen, a_board_moved_or_mixed_is_silent)
{
    screen_sound s;
    // One word to the right: not the board any more.
    drawpic(61, 60, 336, 191, tavlored);
    EXPECT_EQ(s.update(fb.data(), 0), sound_cue::off);

    // Two pads lit at once: red's region over the blue board.
    board(tavloblue);
    for (int r = 0; r < 336; r++)
        for (int w = 0; w < 192; w++)
            if (tavlored[r * 192 + w] != tavlo[r * 192 + w])
                fb[(76 + r) * 320 + 60 + w] = tavlored[r * 192 + w];
    EXPECT_EQ(s.update(fb.data(), 0), sound_cue::off);

    // A console line past the last scrolls everything up 16 rows.
    board(tavlored);
    message(blanktext);
    EXPECT_EQ(s.update(fb.data(), 0), sound_cue::red);
    memmove(fb.data(), fb.data() + 16 * 320, (fb.size() - 16 * 320) * sizeof(uint32_t));
    EXPECT_EQ(s.update(fb.data(), 0), sound_cue::off);

    EXPECT_EQ(s.update(nullptr, 0), sound_cue::off);
}

TEST_F(screen, the_buzz_lasts_one_and_a_half_seconds_from_the_loss_message)
{
    screen_sound s;
    board(tavlo);
    message(blanktext);
    EXPECT_EQ(s.update(fb.data(), 100), sound_cue::off);
    EXPECT_EQ(s.next_change(), -1);

    const int64_t shown = 2'000'123;
    board(tavlogreen);
    message(youlost);
    EXPECT_EQ(s.update(fb.data(), shown), sound_cue::buzz);
    EXPECT_EQ(s.next_change(), shown + screen_sound::buzz_us);
    EXPECT_EQ(s.update(fb.data(), shown + screen_sound::buzz_us - 1), sound_cue::buzz);
    EXPECT_EQ(s.next_change(), shown + screen_sound::buzz_us);
    EXPECT_EQ(s.update(fb.data(), shown + screen_sound::buzz_us), sound_cue::off);
    EXPECT_EQ(s.next_change(), -1);
    // Silent for the rest of the loss display, whatever the board shows.
    EXPECT_EQ(s.update(fb.data(), shown + 15'000'000), sound_cue::off);

    // Cleared, the tones follow the board again; a new loss buzzes again.
    board(tavlo);
    message(blanktext);
    EXPECT_EQ(s.update(fb.data(), 20'000'000), sound_cue::off);
    board(tavlored);
    EXPECT_EQ(s.update(fb.data(), 21'000'000), sound_cue::red);
    message(youlost);
    EXPECT_EQ(s.update(fb.data(), 22'000'000), sound_cue::buzz);
    EXPECT_EQ(s.next_change(), 22'000'000 + screen_sound::buzz_us);
}

} // namespace
