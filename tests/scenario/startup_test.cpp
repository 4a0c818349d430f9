// Start-up and the way out: the title over black, and the end-of-frame
// checks as the attract mode's first frame meets them.
#include "console_font.h"
#include "png_image.h"
#include "sim_run.h"
#include "timing.h"

#include "screen_layout.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <algorithm>

namespace {

// The three screen areas, in word columns and framebuffer rows.
constexpr screen_layout::extent title_area = screen_layout::covered(screen_layout::title),
                                board_area = screen_layout::covered(screen_layout::board),
                                message_area = screen_layout::covered(screen_layout::message);
// The lookup happens at compile time, so a name that yields a null pointer stops the build instead
// of failing in a test.
constexpr const screen_layout::draw_form &title = *screen_layout::form("tavlotext");

// The text is passed to --tv and also names the test; rows is the snapshot height expected for
// that format.
struct tv_case {
    const char *what;
    int rows;
};

class startup_modes : public testing::TestWithParam<tv_case> {};

// Checks the first frame's time from the trace and then the picture pixel by pixel: the title must
// match its source words, and what lies outside the three areas must be black.
TEST_P(startup_modes, title_at_its_place_over_black_and_an_empty_console)
{
    const tv_case k = GetParam();
    // Among these cases 528 rows occur just with PAL, so the height also selects the timing.
    const bool pal = k.rows == 528;
    const sim_result r = run_sim("", {"--tv", k.what, "--until", "1s", "--snapshot", "900ms=shot.png"});
    ASSERT_EQ(r.status, 0) << r.err;

    // The title is the first thing shown, one field after start.
    const auto shows = r.only("show");
    // Guards the read of the first element below.
    ASSERT_FALSE(shows.empty());
    EXPECT_EQ(shows[0], (trace_line{timing::first_frame(pal), "show", "title tavlotext"}));

    snapshot_image shot;
    ASSERT_TRUE(read_png(r.dir + "/shot.png", shot));
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, k.rows);
    for (int y = 0; y < shot.height; y++)
        for (int x = 0; x < shot.width; x++) {
            // Areas are measured in word columns and a word holds two pixels, hence the halving:
            // pixel 101 lies in word column 50 and, being odd, is its right half.
            if (title_area.contains(x / 2, y)) {
                // The form's words count from its own corner, so the area's first row and column
                // are subtracted.
                const uint32_t w = title.word(y - title.first_row(), x / 2 - title.where->x);
                // ASSERT stops at the first wrong pixel; a shifted picture could otherwise report
                // hundreds of thousands.
                ASSERT_TRUE(same(shot.at(x, y), x % 2 ? ycbcr::right(w) : ycbcr::left(w))) << x << "," << y;
            } else if (!board_area.contains(x / 2, y) && !message_area.contains(x / 2, y)) {
                // The board and message areas are left out, since this test does not settle what
                // they show. The console's text area is included, so stray text fails here.
                ASSERT_TRUE(same(shot.at(x, y), {0, 0, 0})) << "not black at " << x << "," << y;
            }
        }
}

// Numbers work as well as names: 1 gives PAL's 528 rows, and 7 is accepted and gives 480.
INSTANTIATE_TEST_SUITE_P(formats, startup_modes,
                         testing::Values(tv_case{"ntsc", 480}, tv_case{"pal", 528}, tv_case{"mpal", 480}, tv_case{"0", 480},
                                         tv_case{"1", 528}, tv_case{"2", 480}, tv_case{"7", 480}),
                         named_by_what());

// The attract mode's first frame: 20 polls, then the checks with the last
// poll's mask.
constexpr int64_t frame0 = timing::attract_frame(0);
// Twenty polls 25000 us apart put the last one 500000 us after the frame's start.
constexpr int64_t last_poll = frame0 + 20 * 25000;
constexpr int64_t frame1 = timing::attract_frame(1);
// A press in this window is first seen by the frame's last poll.
constexpr int64_t last_poll_press = timing::sample_at(last_poll - 25000) + 1;

// Writes an absolute script time, without a plus: 500000 becomes "500000us".
std::string at(int64_t t) { return std::to_string(t) + "us"; }

// One script with the moment the program should leave, and whether it prints its reset line on the
// way out.
struct exit_case {
    const char *what;
    std::string script;
    int64_t leaves_at; // -1: does not leave
    bool says_reset;
};

class end_of_frame_checks : public testing::TestWithParam<exit_case> {};

// A case that leaves must end exactly at a frame's last poll; one that stays must reach the 3 s
// limit having printed nothing.
TEST_P(end_of_frame_checks, leave_only_as_the_reset_flag_and_the_mask_say)
{
    const exit_case k = GetParam();
    const sim_result r = run_sim(k.script, {"--until", "3s"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto prints = r.only("print");

    if (k.leaves_at < 0) {
        EXPECT_EQ(r.last(), (trace_line{3000000, "end", "until"})) << k.what;
        EXPECT_TRUE(prints.empty()) << k.what;
        // The frame was presented and the next one drawn.
        EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), trace_line{last_poll, "vsync", ""}), r.trace.end());
        EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), trace_line{frame1, "show", "board tavlogreen"}), r.trace.end());
        return;
    }
    EXPECT_EQ(r.last(), (trace_line{k.leaves_at, "exit", "loader"})) << k.what;
    // The entry just before the exit line shows which way out was taken.
    const trace_line before = r.trace[r.trace.size() - 2];
    if (k.says_reset) {
        ASSERT_EQ(prints.size(), 1u) << k.what;
        // The trace writes the newline as a backslash and an n inside quotes, so a print stays on
        // one trace line; standard output below has the real newline.
        EXPECT_EQ(before, (trace_line{k.leaves_at, "print", "\"RESET!\\n\""})) << k.what;
        EXPECT_EQ(r.out, "RESET!\n");
    } else {
        EXPECT_TRUE(prints.empty()) << k.what;
        EXPECT_EQ(before.event, "scan") << k.what; // no present after the last poll
    }
}

// A reset at 300000 us into the frame waits for the last poll at 500000 us. One 10 us after that
// poll has missed the check, so the next frame runs its full 500000 us first. Start counts only if
// the last poll sees it with no other button: adding A keeps the program running, and so does a 50
// ms tap at 100000 us, which is over by 150000 us.
INSTANTIATE_TEST_SUITE_P(
    cases, end_of_frame_checks,
    testing::Values(
        exit_case{"Reset mid-frame: the frame's polls finish first", at(frame0 + 300000) + " reset\n", last_poll, true},
        exit_case{"Reset twice is Reset once", at(frame0 + 100000) + " reset\n" + at(frame0 + 200000) + " reset\n", last_poll, true},
        exit_case{"Reset during the field wait: the next frame runs whole", at(last_poll + 10) + " reset\n",
                  frame1 + 20 * 25000, true},
        exit_case{"Reset with Start at the last poll leaves by the reset path",
                  at(frame0 + 100000) + " reset\n" + at(last_poll_press) + " tap Start 100ms\n", last_poll, true},
        exit_case{"Start alone at the last poll", at(last_poll_press) + " tap Start 100ms\n", last_poll, false},
        exit_case{"Start with A at the last poll", at(last_poll_press) + " tap Start+A 100ms\n", -1, false},
        exit_case{"Start at an earlier poll", at(frame0 + 100000) + " tap Start 50ms\n", -1, false}),
    named_by_what());

// Ties three records of one line together: the trace, standard output and the pixels of the
// console.
TEST(console_text, a_new_game_prints_its_line_on_the_console_and_to_stdout)
{
    const sim_result r = run_sim("1s tap A\n", {"--until", "3s", "--snapshot", "2s=shot.png"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto prints = r.only("print");
    ASSERT_EQ(prints.size(), 1u);
    // 29 characters, the last of them the newline that the next line removes and replaces with its
    // escaped form.
    ASSERT_EQ(r.out.size(), 12u + 15 + 2);
    EXPECT_EQ(prints[0].args, "\"" + r.out.substr(0, r.out.size() - 1) + "\\n\"");

    // The same characters in the console's first line, from the top-left.
    snapshot_image shot;
    ASSERT_TRUE(read_png(r.dir + "/shot.png", shot));
    // Leaves out the newline, which has no glyph to compare. The other 28 characters take 8 pixels
    // each, so columns 0 to 223 are checked.
    for (size_t c = 0; c < r.out.size() - 1; c++)
        for (int row = 0; row < 16; row++)
            for (int px = 0; px < 8; px++) {
                // The highest bit of a glyph row is its leftmost pixel: px 0 tests 0x80 and px 7
                // tests 0x01. The cast keeps a character above 127 from becoming a negative index.
                const bool ink = console_font[static_cast<unsigned char>(r.out[c])][row] & (0x80 >> px);
                const ycbcr::rgb p = shot.at(static_cast<int>(c) * 8 + px, row);
                ASSERT_TRUE(same(p, ink ? ycbcr::rgb{255, 255, 255} : ycbcr::rgb{0, 0, 0})) << "char " << c;
            }
}

} // namespace
