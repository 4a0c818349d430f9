// A PC-side screen's pixels follow the framebuffer's words, converting what changed.
#include "frame_pixels.h"

#include "ycbcr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Packs a colour as opaque ARGB: red 1, green 2, blue 3 becomes 0xFF010203.
uint32_t argb_of(ycbcr::rgb p) { return 0xFF000000u | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b; }

TEST(FramePixels, BlackUntilSomethingIsDrawn)
{
    frame_pixels f(480);
    std::vector<uint32_t> fb(320 * 480, ycbcr::black);
    // The buffer is filled with black, which is also what the object starts from, so even the
    // first update finds no change.
    EXPECT_TRUE(f.update(fb.data()).empty());
    for (int r : {0, 479})
        for (int x : {0, 639})
            EXPECT_EQ(f.row(r)[x], 0xFF000000u);
}

TEST(FramePixels, ChangedWordsConvertedAndTheirRowsReported)
{
    frame_pixels f(528);
    std::vector<uint32_t> fb(320 * 528, ycbcr::black);
    // Red-ish, a grey and a saturated word with different lumas.
    const uint32_t words[] = {0x4C55FFFFu, 0x80808080u, 0xFF00100Au};
    // A word covers two pixels, so column 5 is pixels 10 and 11, and column 319 is pixels 638 and
    // 639, the last of the row.
    fb[17 * 320 + 5] = words[0];
    fb[300 * 320 + 319] = words[1];
    fb[527 * 320 + 0] = words[2];
    const row_span s = f.update(fb.data());
    // The span runs from the first changed row to the last and takes in the unchanged rows
    // between: 17 to 527 is 511 rows, though only three of them changed.
    EXPECT_EQ(s.first, 17);
    EXPECT_EQ(s.count, 527 - 17 + 1);
    EXPECT_EQ(f.row(17)[10], argb_of(ycbcr::left(words[0])));
    EXPECT_EQ(f.row(17)[11], argb_of(ycbcr::right(words[0])));
    EXPECT_EQ(f.row(300)[638], argb_of(ycbcr::left(words[1])));
    EXPECT_EQ(f.row(527)[0], argb_of(ycbcr::left(words[2])));
    EXPECT_EQ(f.row(527)[1], argb_of(ycbcr::right(words[2])));
    // The third word has a different luma in each half, so converting one half twice would be
    // noticed.
    EXPECT_NE(f.row(527)[0], f.row(527)[1]);
    EXPECT_EQ(f.row(17)[12], 0xFF000000u);

    EXPECT_TRUE(f.update(fb.data()).empty()) << "nothing changed since";
    // Going back to black is a change like any other, and only this row may be reported, not those
    // of the earlier update.
    fb[300 * 320 + 319] = ycbcr::black;
    const row_span back = f.update(fb.data());
    EXPECT_EQ(back.first, 300);
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(f.row(300)[639], 0xFF000000u);
}

// Each row tells the columns it changed in, first to last, for that update only.
TEST(FramePixels, EachRowsChangedColumns)
{
    frame_pixels f(480);
    std::vector<uint32_t> fb(320 * 480, ycbcr::black);
    // Words 3 and 200 are pixels 6 to 7 and 400 to 401, so the row's span starts at 6 and is 402 -
    // 6 = 396 pixels long, the 2 * 198 expected below. The unchanged words between them are
    // included.
    fb[40 * 320 + 3] = fb[40 * 320 + 200] = 0x80808080u;
    fb[41 * 320 + 319] = 0x4C55FFFFu;
    fb[479 * 320 + 0] = 0x4C55FFFFu;
    f.update(fb.data());
    const struct {
        int row, first, count;
    } first_update[] = {{40, 6, 2 * 198}, {41, 638, 2}, {479, 0, 2}, {0, 0, 0}, {39, 0, 0}, {42, 0, 0}};
    for (const auto &c : first_update) {
        EXPECT_EQ(f.changed_in(c.row).first, c.first) << "row " << c.row;
        EXPECT_EQ(f.changed_in(c.row).count, c.count) << "row " << c.row;
    }
    // Word 3 is still grey but has not changed since the last update, so the span shrinks to word
    // 200 alone: pixels 400 and 401.
    fb[40 * 320 + 200] = ycbcr::black;
    f.update(fb.data());
    EXPECT_EQ(f.changed_in(40).first, 400);
    EXPECT_EQ(f.changed_in(40).count, 2);
    EXPECT_TRUE(f.changed_in(41).empty()) << "unchanged since the last update";
    EXPECT_TRUE(f.changed_in(479).empty());
}

TEST(FramePixels, CanvasBytesAreRedGreenBlueOpaque)
{
    // Two objects follow the same framebuffer in different layouts, so their spans must agree and
    // only the order of the colours in memory may differ.
    frame_pixels argb(480), rgba(480, frame_pixels::layout::rgba_bytes);
    std::vector<uint32_t> fb(320 * 480, ycbcr::black);
    const uint32_t word = 0x4C55FFFFu;
    fb[200 * 320 + 7] = word;
    EXPECT_EQ(rgba.row_bytes(0)[3], 255) << "black is opaque before the first update";
    const row_span a = argb.update(fb.data()), b = rgba.update(fb.data());
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.count, b.count);
    // Pixels 14 and 15 are the two halves of word 7. The canvas layout is checked byte by byte,
    // which keeps the test independent of the machine's byte order.
    for (int x : {14, 15}) {
        const ycbcr::rgb p = x == 14 ? ycbcr::left(word) : ycbcr::right(word);
        const uint8_t *px = rgba.row_bytes(200) + 4 * x;
        EXPECT_EQ(px[0], p.r);
        EXPECT_EQ(px[1], p.g);
        EXPECT_EQ(px[2], p.b);
        EXPECT_EQ(px[3], 255);
        EXPECT_EQ(argb.row(200)[x], argb_of(p));
    }
}

TEST(FramePixels, EveryWordOfRunsAndOfTheWordsBetweenThemIsConverted)
{
    frame_pixels f(480);
    std::vector<uint32_t> fb(320 * 480, ycbcr::black);
    const uint32_t x = 0x4C55FFFFu, y = 0xFF00100Au;
    // Runs of one word, broken by others, black among them once it replaces
    // something, across two rows, over two updates.
    const std::vector<std::vector<uint32_t>> looks = {
        {x, x, x, y, x, x},
        {x, ycbcr::black, ycbcr::black, y, y, x},
    };
    // The second look is applied on top of the first, so only words 1, 2 and 4 of each row change:
    // two become black and one turns from x to y. The words around them must keep their earlier
    // pixels.
    for (const std::vector<uint32_t> &words : looks) {
        for (int r : {40, 41})
            for (size_t w = 0; w < words.size(); w++)
                fb[r * 320 + 100 + w] = words[w];
        f.update(fb.data());
        for (int r : {40, 41})
            for (size_t w = 0; w < words.size(); w++) {
                SCOPED_TRACE(testing::Message() << "row " << r << ", word " << w);
                // The looks start at word 100, so word w has its left pixel at 200 + 2 * w and its
                // right pixel one further.
                EXPECT_EQ(f.row(r)[200 + 2 * w], argb_of(ycbcr::left(words[w])));
                EXPECT_EQ(f.row(r)[201 + 2 * w], argb_of(ycbcr::right(words[w])));
            }
    }
}

} // namespace
