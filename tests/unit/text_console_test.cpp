// The text console: cells from the top-left corner, wrapping, scrolling.
#include "text_console.h"

#include "console_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Prints text into a framebuffer held in memory and reads the pixels back to see which glyph
// stands in which cell. attach hands the buffer to the console, and write, which is given no
// buffer, draws into that one, so the tests attach before they print. The checks cover clearing,
// wrapping at 80 columns, carriage return and scrolling by one 16-row text line.
constexpr uint32_t black = 0x00800080u;

struct console_fixture : testing::Test {
    std::vector<uint32_t> fb;
    void attach(int rows)
    {
        // Filled with a value that is not black, so a word that attach fails to clear shows up. A
        // row is 320 words because each word holds two pixels.
        fb.assign(320 * rows, 0xDEADBEEFu);
        text_console::attach(fb.data(), 640, rows);
    }
    void print(const std::string &s) { text_console::write(s.data(), s.size()); }
    uint32_t at(int row, int col) const { return fb[row * 320 + col]; }
    // Whether the 8x16 cell at (line, column) shows glyph c, white on black.
    bool cell_shows(int line, int column, unsigned char c) const
    {
        for (int r = 0; r < 16; r++)
            for (int px = 0; px < 8; px++) {
                // A cell is 8 pixels, so 4 words, wide. The top byte is the left pixel's luma and
                // bits 8 to 15 the right one's; the other two bytes are chroma and must stay
                // neutral.
                const uint32_t w = at(line * 16 + r, column * 4 + px / 2);
                const uint32_t luma = px % 2 ? (w >> 8) & 0xFF : w >> 24;
                const bool ink = console_font[c][r] & (0x80 >> px);
                if (luma != (ink ? 0xFFu : 0u) || (w & 0x00FF00FFu) != 0x00800080u)
                    return false;
            }
        return true;
    }
};

TEST_F(console_fixture, attach_clears_to_black_and_sizes_follow_the_mode)
{
    for (int rows : {480, 528}) {
        attach(rows);
        for (uint32_t w : fb)
            ASSERT_EQ(w, black);
        EXPECT_EQ(text_console::columns(), 80);
        EXPECT_EQ(text_console::lines(), rows / 16);
    }
}

TEST_F(console_fixture, text_starts_at_the_top_left_cell_and_wraps_after_80_columns)
{
    attach(480);
    print("Sequence is 0123\n");
    EXPECT_TRUE(cell_shows(0, 0, 'S'));
    EXPECT_TRUE(cell_shows(0, 15, '3'));
    EXPECT_TRUE(cell_shows(0, 16, ' ') && cell_shows(1, 0, ' '));
    print(std::string(80, 'x') + "y");
    EXPECT_TRUE(cell_shows(1, 79, 'x'));
    EXPECT_TRUE(cell_shows(2, 0, 'y'));
    print("\rz");
    EXPECT_TRUE(cell_shows(2, 0, 'z'));
}

TEST_F(console_fixture, a_line_past_the_last_scrolls_everything_up_16_rows)
{
    attach(528);
    const int lines = 528 / 16;
    // A "picture" below the text: a marked word on row 100.
    fb[100 * 320 + 200] = 0x12345678u;
    for (int k = 0; k < lines - 1; k++)
        print("line\n");
    print("last");
    EXPECT_EQ(at(100, 200), 0x12345678u); // no scroll yet
    EXPECT_TRUE(cell_shows(lines - 1, 0, 'l'));

    print("\n");
    // Row 100 less the 16 rows of one text line is row 84.
    EXPECT_EQ(at(84, 200), 0x12345678u);  // moved up with the text
    EXPECT_NE(at(100, 200), 0x12345678u);
    EXPECT_TRUE(cell_shows(lines - 2, 0, 'l'));
    for (int row = 528 - 16; row < 528; row++)
        for (int col = 0; col < 320; col++)
            ASSERT_EQ(at(row, col), black);
}

TEST_F(console_fixture, many_lines_keep_the_latest_on_screen_in_order)
{
    attach(480);
    const int lines = 480 / 16;
    for (int k = 0; k < 100; k++)
        print(std::to_string(k % 10) + "\n");
    // The cursor sits on the blank last line; the lines above it are 71..99.
    for (int line = 0; line < lines - 1; line++)
        EXPECT_TRUE(cell_shows(line, 0, static_cast<unsigned char>('0' + (100 - (lines - 1) + line) % 10))) << line;
    EXPECT_TRUE(cell_shows(lines - 1, 0, ' '));
}

} // namespace
