// drawpic: the copy rules and limits of the picture copy.
#include "game_module.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <vector>

namespace {

// One word holds two pixels. This one has luma 0 in both and chroma 128, the neutral middle, so it
// is black.
constexpr uint32_t black = 0x00800080u;
// It differs from black and from each word of numbered(), whose top byte is 0xA0, so an untouched
// word cannot be mistaken for a copied one.
constexpr uint32_t under = 0x11223344u; // what lies beneath a copy

// Puts a private buffer of 320 words by 528 rows in place of the game's framebuffer for one test.
// The vector must not be resized while the test runs, since the game holds a bare pointer to its
// data.
struct framebuffer_fixture : testing::Test {
    std::vector<uint32_t> fb = std::vector<uint32_t>(320 * 528, under);
    uint32_t *saved = nullptr;
    void SetUp() override
    {
        // The game's own pointer is kept before it is replaced, and TearDown puts it back;
        // otherwise later code would draw into a vector that no longer exists.
        saved = game_module::xfb();
        game_module::xfb() = fb.data();
    }
    void TearDown() override { game_module::xfb() = saved; }
    uint32_t at(int row, int col) const { return fb[row * 320 + col]; }
};

// A picture whose every word names its own row and column.
std::vector<uint32_t> numbered(int words, int rows)
{
    // Row 3, column 4 becomes 0xA0003004. The column has the low 12 bits to itself, so pictures
    // must stay under 4096 words wide for the words to differ.
    std::vector<uint32_t> p(words * rows);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < words; c++)
            p[r * words + c] = 0xA0000000u | r << 12 | c;
    return p;
}

// x and width count words of two pixels, y and height count rows. stored_rows may be larger than
// height, which is how a picture with rows that are not drawn is described.
struct copy_case {
    const char *what;
    int x, y, height, width, stored_rows;
};

class drawpic_copies : public framebuffer_fixture, public testing::WithParamInterface<copy_case> {};

TEST_P(drawpic_copies, writes_exactly_the_rectangle_below_the_offset)
{
    const copy_case k = GetParam();
    const auto picture = numbered(k.width, k.stored_rows);
    drawpic(k.x, k.y, k.height, k.width, picture.data());

    for (int row = 0; row < 528; row++)
        for (int col = 0; col < 320; col++) {
            // The copy lands 16 rows below y. With x 10, y 20, height 30 and width 40 it covers
            // rows 36 to 65 and columns 10 to 49, and each word outside must still hold `under`.
            const bool inside = row >= k.y + 16 && row < k.y + 16 + k.height && col >= k.x && col < k.x + k.width;
            const uint32_t expected = inside ? picture[(row - k.y - 16) * k.width + (col - k.x)] : under;
            ASSERT_EQ(at(row, col), expected) << k.what << " at row " << row << " column " << col;
        }
}

// Several cases touch the buffer's edges: y 511 with one row lands on 511 + 16 = 527, the last
// row; y 496 with 16 rows covers 512 to 527; and y -16 begins at row 0.
INSTANTIATE_TEST_SUITE_P(
    cases, drawpic_copies,
    testing::Values(copy_case{"whole picture", 10, 20, 30, 40, 30}, copy_case{"fewer rows than stored", 60, 60, 336, 192, 338},
                    copy_case{"at y 0 lands on row 16", 93, 0, 48, 120, 49}, copy_case{"y -16 reaches row 0", 0, -16, 16, 8, 16},
                    copy_case{"one word", 319, 511, 1, 1, 1}, copy_case{"lowest message row", 96, 410, 28, 120, 28},
                    copy_case{"full width to the last row", 0, 496, 16, 320, 16}),
    named_by_what());

TEST_F(framebuffer_fixture, counts_of_zero_or_less_write_nothing)
{
    const auto picture = numbered(8, 8);
    // Zero and negative counts appear on each side alone and on both together, so a check of only
    // one of them would be caught.
    const struct {
        int height, width;
    } counts[] = {{0, 8}, {8, 0}, {-1, 8}, {8, -5}, {0, 0}, {-3, -3}};
    for (auto c : counts)
        drawpic(4, 4, c.height, c.width, picture.data());
    // The calls share one buffer and it is checked once at the end, so a stray write by any of
    // them shows here.
    for (uint32_t w : fb)
        ASSERT_EQ(w, under);
}

TEST_F(framebuffer_fixture, a_copy_replaces_black_included_and_a_second_copy_changes_nothing)
{
    const auto first = numbered(16, 16);
    std::vector<uint32_t> blackpic(16 * 16, black);
    drawpic(30, 30, 16, 16, first.data());
    // The black picture goes over a numbered one at the same place: if black were treated as
    // transparent, the first picture would still show. The offset of 16 turns y 30 into rows 46 to
    // 61.
    drawpic(30, 30, 16, 16, blackpic.data());
    for (int r = 46; r < 62; r++)
        for (int c = 30; c < 46; c++)
            ASSERT_EQ(at(r, c), black);

    drawpic(30, 30, 16, 16, first.data());
    // A full copy of the buffer, so the comparison also covers the words around the rectangle.
    const std::vector<uint32_t> once = fb;
    drawpic(30, 30, 16, 16, first.data());
    EXPECT_EQ(fb, once);
}

// The traversal is column by column; the source row stride is the width.
TEST_F(framebuffer_fixture, width_is_also_the_source_row_stride)
{
    const auto picture = numbered(5, 4);
    drawpic(0, 0, 4, 5, picture.data());
    // The last word copied is at row 3, column 4, so it is word 3 * 5 + 4 = 19 of the picture.
    // Word 5 begins the second row, which holds only if a row's length is taken from the width.
    EXPECT_EQ(at(16 + 3, 4), picture[3 * 5 + 4]);
    EXPECT_EQ(at(16 + 1, 0), picture[5]);
    EXPECT_EQ(at(16, 5), under); // the column after the last word
}

} // namespace
