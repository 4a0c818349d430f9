// screen_layout: the table of screen places and draw forms that the
// screen's readers share.
#include "screen_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace screen_layout;

TEST(screen_layout, every_picture_has_one_form_that_fits_what_it_stores)
{
    const char *names[] = {"tavlo",     "tavlored",  "tavlogreen", "tavloblue", "tavloyellow",
                           "tavlotext", "starttext", "youwin",     "youlost",   "blanktext"};
    EXPECT_EQ(std::size(forms), std::size(names));
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const draw_form *f = form(name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(std::string(f->name), name);
        EXPECT_EQ(f->words, f->stored_words); // always the full width
        EXPECT_GT(f->rows, 0);
        EXPECT_LE(f->rows, f->stored_rows);
    }
    EXPECT_EQ(form("black"), nullptr);
    EXPECT_EQ(form("tavl"), nullptr);
}

TEST(screen_layout, places_do_not_overlap_and_fit_the_smallest_frame)
{
    for (const place &p : places) {
        const extent e = covered(p);
        SCOPED_TRACE(p.name);
        EXPECT_GE(e.x0, 0);
        EXPECT_LE(e.x1, row_words);
        EXPECT_GE(e.row0, row_offset); // the console's first line stays clear
        EXPECT_LE(e.row1, 480);
        for (const place &q : places)
            if (&q != &p) {
                const extent o = covered(q);
                EXPECT_TRUE(e.x1 <= o.x0 || o.x1 <= e.x0 || e.row1 <= o.row0 || o.row1 <= e.row0) << q.name;
            }
    }
    // Every form of a place draws from that place's corner.
    for (const draw_form &f : forms) {
        const extent e = covered(*f.where);
        EXPECT_EQ(e.x0, f.where->x) << f.name;
        EXPECT_EQ(f.first_row(), e.row0) << f.name;
    }
}

} // namespace
