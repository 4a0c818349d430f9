// The 4:3 picture in any window, and the window's first size.
#include "picture_rect.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureRect, LargestCentredFourByThree)
{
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

TEST(PictureRect, StartsAtTwiceWhereTheScreenAllows)
{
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
