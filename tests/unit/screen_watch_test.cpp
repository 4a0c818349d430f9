// screen_watch's telling words: whichever of an area's pictures the game
// draws over another (or over the cleared framebuffer), one of them changes.
#include "screen_watch.h"

#include "game_module.h"

#include "screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace screen_layout;

constexpr uint32_t black = 0x00800080u;

// The game's own copy of a picture, by its draw form, into fb.
void draw(std::vector<uint32_t> &fb, const draw_form &f)
{
    uint32_t *saved = game_module::xfb();
    game_module::xfb() = fb.data();
    drawpic(f.where->x, f.where->y, f.rows, f.words, f.data);
    game_module::xfb() = saved;
}

TEST(screen_watch, every_picture_drawn_over_another_of_its_area_changes_a_telling_word)
{
    const std::vector<size_t> telling = screen_watch::telling_words();
    ASSERT_FALSE(telling.empty());
    EXPECT_LT(telling.back(), size_t{row_words} * 480) << "inside the smallest framebuffer";
    int changes = 0;
    for (const place &p : places) {
        std::vector<const draw_form *> pictures;
        for (const draw_form &f : forms)
            if (f.where == &p)
                pictures.push_back(&f);
        std::vector<const draw_form *> before = pictures;
        before.push_back(nullptr); // the cleared framebuffer
        for (const draw_form *first : before)
            for (const draw_form *then : pictures) {
                std::vector<uint32_t> fb(size_t{row_words} * 480, black);
                if (first)
                    draw(fb, *first);
                const std::vector<uint32_t> was = fb;
                draw(fb, *then);
                if (fb == was)
                    continue; // the same picture again
                changes++;
                EXPECT_TRUE(std::any_of(telling.begin(), telling.end(), [&](size_t w) { return fb[w] != was[w]; }))
                    << (first ? first->name : "black") << ", then " << then->name;
            }
    }
    // n pictures of an area, each over the n - 1 others and over black:
    // the title's 1, the board's 20 + 5, the message line's 12 + 4 less
    // blanktext over black, which changes nothing.
    EXPECT_EQ(changes, 1 + 25 + 15);
}

} // namespace
