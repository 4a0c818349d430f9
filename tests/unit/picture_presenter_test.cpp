// The presenter shows the console's pictures without the text console's
// lines over them, and with the text exactly the framebuffer.
#include "picture_presenter.h"

#include "console_font.h"
#include "screen_areas.h"
#include "screen_layout.h"
#include "text_console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace screen_layout;

constexpr uint32_t black = 0x00800080u;
constexpr int rows = 480;

void draw(std::vector<uint32_t> &fb, const char *picture)
{
    const draw_form &f = *form(picture);
    for (int r = 0; r < f.rows; r++)
        for (int w = 0; w < f.words; w++)
            fb[static_cast<size_t>(f.first_row() + r) * row_words + f.where->x + w] = f.word(r, w);
}

void print(const std::string &s) { text_console::write(s.data(), s.size()); }

// What the screen watch would say of fb, area by area.
struct shown {
    const char *name[screen_areas::count];
    explicit shown(const std::vector<uint32_t> &fb)
    {
        for (int k = 0; k < screen_areas::count; k++)
            name[k] = screen_areas::classify(k, fb.data());
    }
};

std::vector<uint32_t> copy(const uint32_t *words) { return {words, words + static_cast<size_t>(rows) * row_words}; }

struct presenter_fixture : testing::Test {
    std::vector<uint32_t> fb = std::vector<uint32_t>(static_cast<size_t>(rows) * row_words);
    // The pictures alone, as the presenter is to show them.
    std::vector<uint32_t> clean = std::vector<uint32_t>(static_cast<size_t>(rows) * row_words, black);
    picture_presenter presenter{rows};

    void SetUp() override { text_console::attach(fb.data(), 640, rows); }
    void draw_both(const char *picture)
    {
        draw(fb, picture);
        draw(clean, picture);
    }
    std::vector<uint32_t> present(bool with_text) { return copy(presenter.present(fb.data(), with_text, true)); }
};

TEST_F(presenter_fixture, text_over_the_title_and_the_board_is_left_out_and_kept_with_the_toggle)
{
    draw_both("tavlotext");
    draw_both("tavlo");
    draw_both("starttext");
    EXPECT_EQ(present(false), clean);
    // Lines as long as the screen is wide, over the title and into the board.
    for (int n = 0; n < 6; n++)
        print("Sequence is 012301230123012 then more words to reach across the board\n");
    const shown now(fb);
    EXPECT_STREQ(now.name[0], "other");
    EXPECT_STREQ(now.name[1], "other");
    ASSERT_NE(fb, clean);
    EXPECT_EQ(present(false), clean);
    // The toggle: exactly the framebuffer, text and all.
    EXPECT_EQ(presenter.present(fb.data(), true, true), fb.data());
    // Then a lit pad drawn over the text: it shows, the title stays whole.
    draw_both("tavlored");
    draw_both("youlost");
    EXPECT_EQ(present(false), clean);
}

TEST_F(presenter_fixture, pictures_scrolled_by_the_text_stay_at_their_places)
{
    draw_both("tavlotext");
    draw_both("tavloyellow");
    draw_both("blanktext");
    EXPECT_EQ(present(false), clean);
    for (int n = 0; n < 40; n++)
        print("RESET!\n");
    EXPECT_EQ(present(false), clean);
}

TEST_F(presenter_fixture, an_area_never_whole_is_black_and_only_changes_are_told)
{
    draw_both("tavlo");
    for (int n = 0; n < 3; n++)
        print("a line over the title before it was ever drawn\n");
    EXPECT_STREQ(shown(fb).name[0], "other");
    EXPECT_EQ(present(false), clean);
    EXPECT_TRUE(presenter.take_changed());
    present(false);
    EXPECT_FALSE(presenter.take_changed()) << "nothing new to show";
}

TEST_F(presenter_fixture, a_caption_stands_right_of_the_message_line_until_taken_away)
{
    draw_both("youlost");
    const std::string caption = "Next game in 9 s";
    const std::vector<uint32_t> with = copy(presenter.present(fb.data(), false, true, caption));
    // Each cell of the caption shows its glyph's bits, white on black.
    for (size_t c = 0; c < caption.size(); c++)
        for (int r = 0; r < 16; r++)
            for (int px = 0; px < 8; px++) {
                const int x = picture_presenter::caption_x + static_cast<int>(c) * 8 + px;
                const uint32_t w = with[static_cast<size_t>(picture_presenter::caption_row + r) * row_words + x / 2];
                const uint32_t luma = px % 2 ? (w >> 8) & 0xFF : w >> 24;
                const bool set = console_font[static_cast<unsigned char>(caption[c])][r] >> (7 - px) & 1;
                ASSERT_EQ(luma, set ? 0xFFu : 0u) << "cell " << c << " row " << r << " pixel " << px;
            }
    // The pictures are untouched by it.
    const extent m = covered(message);
    for (int row = m.row0; row < m.row1; row++)
        for (int w = m.x0; w < m.x1; w++)
            ASSERT_EQ(with[static_cast<size_t>(row) * row_words + w], clean[static_cast<size_t>(row) * row_words + w]);
    EXPECT_EQ(copy(presenter.present(fb.data(), false, true, "")), clean);
}

} // namespace
