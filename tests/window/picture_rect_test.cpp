// The 4:3 picture in any window, and the window's first size.
#include "picture_rect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Checks the arithmetic that places the picture in a window: the fitted rectangle, the bars around
// it, the edges that stretch a row or column of pixels, and the first scale. The rectangle from
// fit_picture goes into picture_bars, and the two together must cover the window. The functions
// keep no state between calls here, so the tables can be extended in any order.
TEST(PictureRect, LargestCentredFourByThree)
{
    // Sizes and offsets are rounded down. For 1000x500 the height limits: 500 * 4 / 3 gives 666
    // wide, and (1000 - 666) / 2 puts it at 167. For 641x481 the width limits: 641 * 3 / 4 gives
    // 480 high, and the one spare row halves to an offset of 0.
    struct {
        int w, h;
        picture_rect r;
    } cases[] = {
        {1280, 960, {0, 0, 1280, 960}}, {1000, 500, {167, 0, 666, 500}}, {700, 900, {0, 187, 700, 525}},
        {1920, 1080, {240, 0, 1440, 1080}}, {641, 481, {0, 0, 641, 480}}, {0, 480, {0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const picture_rect r = fit_picture(c.w, c.h);
        EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
        EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
        EXPECT_EQ(r.w, c.r.w) << c.w << "x" << c.h;
        EXPECT_EQ(r.h, c.r.h) << c.w << "x" << c.h;
    }
}

// Every pixel of the output is drawn once: by the picture or by one bar.
TEST(PictureRect, BarsAndPictureCoverTheOutputOnce)
{
    // An odd spare row or column can leave a single bar: 160x121 holds a 160x120 picture at the
    // top and one bar below it. An empty window has neither picture nor bars.
    const struct {
        int w, h, bars;
    } cases[] = {
        {1280, 960, 0}, {1000, 500, 2}, {700, 900, 2}, {1920, 1080, 2},
        {641, 481, 1},  {642, 480, 2},  {160, 121, 1}, {0, 480, 0},
    };
    for (const auto &c : cases) {
        const picture_rect p = fit_picture(c.w, c.h);
        picture_rect bars[4];
        const int n = picture_bars(c.w, c.h, p, bars);
        EXPECT_EQ(n, c.bars) << c.w << "x" << c.h;
        // Counts how often each pixel is drawn: a 0 at the end would be a gap, a 2 an overlap.
        std::vector<int> drawn(static_cast<size_t>(c.w) * static_cast<size_t>(c.h), 0);
        auto draw = [&](const picture_rect &r) {
            ASSERT_GT(r.w, 0);
            ASSERT_GT(r.h, 0);
            ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= c.w && r.y + r.h <= c.h);
            for (int y = r.y; y < r.y + r.h; y++)
                for (int x = r.x; x < r.x + r.w; x++)
                    drawn[static_cast<size_t>(y) * static_cast<size_t>(c.w) + static_cast<size_t>(x)]++;
        };
        if (p.w > 0)
            draw(p);
        for (int k = 0; k < n; k++)
            draw(bars[k]);
        EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 1), static_cast<long>(drawn.size())) << c.w << "x" << c.h;
    }
}

// Each output pixel shows the input pixel under its middle; growing, every
// input pixel gets at least one, and the output pixel at its middle.
TEST(PictureRect, ScaledEdgesTileTheOutputInOrder)
{
    const struct {
        int from, to;
    } cases[] = {{640, 1280}, {640, 666}, {640, 1000}, {528, 960}, {480, 1080}, {480, 480}, {640, 161}, {528, 120}};
    for (const auto &c : cases) {
        std::vector<int> edges;
        scaled_edges(c.from, c.to, edges);
        // Input pixel k covers the outputs from edges[k] up to but not including edges[k + 1],
        // hence one more edge than pixels.
        ASSERT_EQ(edges.size(), static_cast<size_t>(c.from) + 1) << c.from << " to " << c.to;
        EXPECT_EQ(edges.front(), 0);
        EXPECT_EQ(edges.back(), c.to);
        for (int k = 0; k < c.from; k++) {
            const int a = edges[static_cast<size_t>(k)], b = edges[static_cast<size_t>(k) + 1];
            ASSERT_LE(a, b) << c.from << " to " << c.to << " at " << k;
            // The middle of output x is (2x + 1) / 2, kept in whole numbers by doubling. From 640
            // to 1280, x = 1 gives 3 * 640 / 2560 = 0 and x = 2 gives 1, so pixel 0 covers outputs
            // 0 and 1.
            for (int x = a; x < b; x++)
                ASSERT_EQ((2LL * x + 1) * c.from / (2LL * c.to), k) << c.from << " to " << c.to << " x " << x;
            // When shrinking, some input pixels get no output at all, so equal edges are allowed
            // there.
            if (c.to >= c.from) {
                EXPECT_LT(a, b) << c.from << " to " << c.to << " at " << k;
                const int middle = (2 * k + 1) * c.to / (2 * c.from);
                EXPECT_TRUE(a <= middle && middle < b) << c.from << " to " << c.to << " at " << k;
            }
        }
    }
}

TEST(PictureRect, StartsAtTwiceWhereTheScreenAllows)
{
    // Asked 0 means choose: 2 needs room for 1280x960, so 1279 wide falls back to 1, and 1 is the
    // least even on 320x240. An asked scale is kept even where it does not fit, as 3 on 1920x1080
    // shows.
    struct {
        int asked, w, h, scale;
    } cases[] = {
        {0, 1920, 1080, 2}, {0, 1280, 960, 2}, {0, 1279, 1024, 1}, {0, 1366, 740, 1},
        {0, 800, 600, 1},   {0, 320, 240, 1},  {3, 1920, 1080, 3}, {1, 3840, 2160, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(start_scale(c.asked, c.w, c.h), c.scale) << c.asked << " " << c.w << "x" << c.h;
}

} // namespace
