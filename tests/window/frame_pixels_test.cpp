// The window's pixels follow the framebuffer's words, converting what changed.
#include "frame_pixels.h"

#include "ycbcr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Feeds frame_pixels hand-built framebuffers and compares its rows with ycbcr's own conversion,
// which argb packs into opaque 0xAARRGGBB values. An update reports what differs from the words
// seen by the update before it, so the order of calls within a test matters. The span it returns
// runs from the first changed row to the last.
uint32_t argb(ycbcr::rgb p) { return 0xFF000000u | uint32_t{p.r} << 16 | uint32_t{p.g} << 8 | p.b; }

TEST(FramePixels, BlackUntilSomethingIsDrawn)
{
    frame_pixels f(480);
    std::vector<uint32_t> fb(320 * 480, ycbcr::black);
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
    // A row is 320 words of two pixels each: word 5 of row 17 gives pixels 10 and 11, word 319
    // gives 638 and 639.
    fb[17 * 320 + 5] = words[0];
    fb[300 * 320 + 319] = words[1];
    fb[527 * 320 + 0] = words[2];
    const row_span s = f.update(fb.data());
    EXPECT_EQ(s.first, 17);
    // Unchanged rows in between count too: 17 to 527 makes 511 rows.
    EXPECT_EQ(s.count, 527 - 17 + 1);
    EXPECT_EQ(f.row(17)[10], argb(ycbcr::left(words[0])));
    EXPECT_EQ(f.row(17)[11], argb(ycbcr::right(words[0])));
    EXPECT_EQ(f.row(300)[638], argb(ycbcr::left(words[1])));
    EXPECT_EQ(f.row(527)[0], argb(ycbcr::left(words[2])));
    EXPECT_EQ(f.row(527)[1], argb(ycbcr::right(words[2])));
    EXPECT_NE(f.row(527)[0], f.row(527)[1]);
    EXPECT_EQ(f.row(17)[12], 0xFF000000u);

    EXPECT_TRUE(f.update(fb.data()).empty()) << "nothing changed since";
    fb[300 * 320 + 319] = ycbcr::black;
    const row_span back = f.update(fb.data());
    EXPECT_EQ(back.first, 300);
    EXPECT_EQ(back.count, 1);
    EXPECT_EQ(f.row(300)[639], 0xFF000000u);
}

} // namespace
