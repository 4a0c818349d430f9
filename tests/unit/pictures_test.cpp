// pictures_test.cpp -- the ten pictures: sizes, background, board layout, lit pads, lettering
#include "artwork/pads.h"
#include "artwork/text_layout.h"
#include "pictures/catalogue.h"
#include "screen_layout.h"
#include "ycbcr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A picture as the framebuffer stores it, two pixels to a word. px counts pixels and is halved to
// find the word; px and row must lie inside the picture, since nothing here checks them.
struct view {
    const char* name;
    const uint32_t* words;
    int words_per_row, rows;

    uint32_t word(int px, int row) const { return words[row * words_per_row + px / 2]; }
    int luma(int px, int row) const
    {
        const uint32_t w = word(px, row);
        // The two pixels of a word share their chroma but have a luma each: pixel 6 is the first
        // half of word 3 and pixel 7 the second.
        return px % 2 == 0 ? ycbcr::y0(w) : ycbcr::y1(w);
    }
    int width() const { return 2 * words_per_row; }
};

// Builds a view from a picture's name alone: VIEW(tavlo) takes the string "tavlo", the array tavlo
// and the sizes tavlo_x and tavlo_y. The _x size counts words, not pixels.
#define VIEW(p) view{#p, p, p##_x, p##_y}

const view board = VIEW(tavlo);
// The order matters, because tests below pick pictures by index: 0 to 4 are the boards, 5 the
// title text, 6 to 8 the messages and 9 the blank one.
const view all[] = {VIEW(tavlo),     VIEW(tavlored),  VIEW(tavlogreen), VIEW(tavloblue), VIEW(tavloyellow),
                    VIEW(tavlotext), VIEW(starttext), VIEW(youwin),     VIEW(youlost),   VIEW(blanktext)};

struct box {
    int left, top, right, bottom; // inclusive pixels
};

// Smallest box around pixels of luma at least 8 in the given rows; left > right if none.
box ink(const view& v, int first_row, int last_row)
{
    // The box starts inside out, with left and top past the picture and right and bottom at -1, so
    // the first bright pixel sets all four edges. If there is none it stays that way.
    box b{v.width(), v.rows, -1, -1};
    for (int y = first_row; y <= last_row; ++y)
        for (int x = 0; x < v.width(); ++x)
            if (v.luma(x, y) >= 8) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

// Compares whole words, so both pixels of a pair must match. Both rows are included in the search.
bool contains(const view& v, int first_row, int last_row, uint32_t word)
{
    for (int i = first_row * v.words_per_row; i < (last_row + 1) * v.words_per_row; ++i)
        if (v.words[i] == word)
            return true;
    return false;
}

TEST(Pictures, SizesAndFullArrays)
{
    struct size {
        // A reference to the entry in `all`, so each expected size is tied to its picture by
        // index.
        const view& v;
        int words_per_row, rows;
    };
    const size expected[] = {{all[0], 192, 338}, {all[1], 192, 338}, {all[2], 192, 338}, {all[3], 192, 338},
                             {all[4], 192, 338}, {all[5], 120, 49},  {all[6], 120, 28},  {all[7], 120, 28},
                             {all[8], 120, 28},  {all[9], 120, 28}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.v.name);
        EXPECT_EQ(e.v.words_per_row, e.words_per_row);
        EXPECT_EQ(e.v.rows, e.rows);
        // A short word list would leave zeros at the end; every last row is black.
        EXPECT_EQ(e.v.words[e.v.words_per_row * e.v.rows - 1], ycbcr::black);
    }
    // The views only repeat the declared sizes, so the arrays themselves are measured too: 192 *
    // 338 = 64896 words, 120 * 49 = 5880 and 120 * 28 = 3360.
    EXPECT_EQ(sizeof tavlo, 64896 * sizeof(uint32_t));
    EXPECT_EQ(sizeof tavlotext, 5880 * sizeof(uint32_t));
    EXPECT_EQ(sizeof starttext, 3360 * sizeof(uint32_t));
}

// The game keeps its own headers for the pictures; what they declare is what
// the catalogue holds, or the game's arrays would be cut short or padded.
TEST(Pictures, TheGamesHeadersDeclareTheCataloguesSizes)
{
    // Each header is read as text and not included, so its names cannot clash with those of the
    // catalogue.
    for (const view& v : all) {
        SCOPED_TRACE(v.name);
        std::ifstream in(std::string(TAVLO_GAME_SOURCE) + "/" + v.name + ".h");
        ASSERT_TRUE(in) << "no header for the picture in the game";
        const std::string header{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // "uint16_t NAME_x = N;": N, or -1 if the header has no such line.
        const auto declared = [&](const char* suffix) {
            // For the first picture this looks for "uint16_t tavlo_x = ", with exactly this
            // spacing. atoi then reads the digits that follow and stops at the semicolon.
            const std::string start = std::string("uint16_t ") + v.name + suffix + " = ";
            const size_t at = header.find(start);
            return at == std::string::npos ? -1 : std::atoi(header.c_str() + at + start.size());
        };
        EXPECT_EQ(declared("_x"), v.words_per_row);
        EXPECT_EQ(declared("_y"), v.rows);
    }
}

TEST(Pictures, BlackCornersAndUnshownRows)
{
    for (const view& v : all) {
        SCOPED_TRACE(v.name);
        const bool is_board = v.words_per_row == 192;
        EXPECT_EQ(v.word(v.width() - 1, 0), ycbcr::black);
        EXPECT_EQ(v.word(v.width() - 1, v.rows - 1), ycbcr::black);
        EXPECT_EQ(v.word(0, v.rows - 1), ycbcr::black);
        // The boards are left out because their top left corner belongs to the dark strip, which
        // is not quite black.
        if (!is_board) {
            EXPECT_EQ(v.word(0, 0), ycbcr::black);
        }
        // The layout table is looked up by the picture's name and the result is used unchecked, so
        // each name in `all` must have an entry there. The rows from that count to the end of the
        // array are stored but not shown.
        const int shown = screen_layout::form(v.name)->rows;
        for (int y = shown; y < v.rows; ++y)
            for (int x = 0; x < v.width(); x += 2)
                ASSERT_EQ(v.word(x, y), ycbcr::black) << "row " << y << " px " << x;
    }
}

TEST(Pictures, BlankTextIsAllBlack)
{
    for (uint32_t w : blanktext)
        ASSERT_EQ(w, ycbcr::black);
}

TEST(Board, DarkStripDownTheLeftEdge)
{
    for (int b = 0; b < 5; ++b)
        for (int y = 0; y < 336; ++y) {
            // Luma 14 with neutral chroma, in the first two words of each row. The loop ends at
            // row 335, before the two last stored rows.
            ASSERT_EQ(all[b].words[y * 192], 0x0E800E80u) << all[b].name << " row " << y;
            ASSERT_EQ(all[b].words[y * 192 + 1], 0x0E800E80u) << all[b].name << " row " << y;
        }
    EXPECT_EQ(board.word(4, 0), ycbcr::black); // the strip is two words wide
}

// Luma and chroma of the unlit board at points of its layout.
TEST(Board, GreysWhereTheyBelong)
{
    struct sample {
        const char* what;
        int x, y, luma_low, luma_high;
    };
    const sample samples[] = {
        {"rim at the front", 194, 280, 85, 115},   {"rim at the left", 8, 143, 85, 115},
        {"vertical gap", 194, 40, 0, 40},          {"horizontal gap", 40, 108, 0, 40},
        {"centre disc floor", 194, 150, 104, 118}, {"centre disc lip", 194, 61, 130, 180},
        {"side band, middle", 194, 288, 145, 175}, {"side band, bottom corner", 20, 330, 0, 4},
        {"side band, bottom edge", 194, 335, 0, 12}};
    for (const auto& s : samples) {
        SCOPED_TRACE(s.what);
        // A word gives one chroma pair for both of its pixels, while the luma is read for the
        // exact pixel. The chroma must stay within 2 of 128, which is what makes these points
        // grey.
        const uint32_t w = board.word(s.x, s.y);
        EXPECT_GE(board.luma(s.x, s.y), s.luma_low);
        EXPECT_LE(board.luma(s.x, s.y), s.luma_high);
        EXPECT_NEAR(ycbcr::cb(w), 128, 2);
        EXPECT_NEAR(ycbcr::cr(w), 128, 2);
    }
}

// Light letters on the disc floor, between the lip's inner edges.
TEST(Board, TitleOnTheCentreDisc)
{
    // Starts inside out like the box in ink(), which cannot be used here because the disc around
    // the letters is itself far brighter than its threshold of 8.
    box b{384, 338, -1, -1};
    // The limit of 135 lies above the disc floor, which the samples above hold to 118 at most. The
    // lip can be as bright as the letters, so the search window has to stay clear of it.
    for (int y = 98; y <= 130; ++y)
        for (int x = 134; x <= 254; ++x)
            if (board.luma(x, y) >= 135) {
                b.left = std::min(b.left, x);
                b.right = std::max(b.right, x);
                b.top = std::min(b.top, y);
                b.bottom = std::max(b.bottom, y);
            }
    EXPECT_NEAR(b.left, 146, 4);
    EXPECT_NEAR(b.right, 239, 4);
    EXPECT_NEAR(b.top, 108, 2);
    EXPECT_NEAR(b.bottom, 125, 2);
}

// Each lit board with the artwork's pad: its colours, its region and its
// highlight, and the average colour its lit pixels must come to.
struct pad_case {
    const view lit;
    const artwork::pad& pad;
    ycbcr::rgb average;

    // word_of turns the artwork's colour into a framebuffer word, so the tests compare with the
    // same conversion that the artwork offers.
    uint32_t unlit_word() const { return artwork::word_of(pad.unlit); }
    uint32_t highlight_word() const { return artwork::word_of(pad.highlight); }
    // The region's edges are inclusive pixels, as in box, so loops over it run up to and including
    // right and bottom.
    box region() const { return {pad.region.left, pad.region.top, pad.region.right, pad.region.bottom}; }
    // The pixel whose square holds the spot's centre.
    int highlight_x() const { return static_cast<int>(pad.highlight_x); }
    int highlight_y() const { return static_cast<int>(pad.highlight_y); }
};

// Pictures and pads are paired by position, so a change of order in artwork::pads would pair them
// wrongly. The test below checks the names to catch that.
const pad_case pad_cases[] = {
    {VIEW(tavlored), artwork::pads[0], {216, 111, 110}},
    {VIEW(tavlogreen), artwork::pads[1], {115, 222, 115}},
    {VIEW(tavloblue), artwork::pads[2], {96, 97, 212}},
    {VIEW(tavloyellow), artwork::pads[3], {213, 215, 123}},
};

TEST(LitBoards, EachPictureGoesWithItsPad)
{
    for (const auto& c : pad_cases)
        EXPECT_STREQ(c.lit.name, c.pad.picture);
}

bool inside(const box& b, int x, int y) { return x >= b.left && x <= b.right && y >= b.top && y <= b.bottom; }

TEST(LitBoards, IdenticalToTheUnlitBoardOutsideTheirPad)
{
    for (const auto& c : pad_cases)
        for (int y = 0; y < 338; ++y)
            for (int x = 0; x < 384; x += 2)
                if (!inside(c.region(), x, y) || !inside(c.region(), x + 1, y)) {
                    ASSERT_EQ(c.lit.word(x, y), board.word(x, y)) << c.lit.name << " px " << x << " row " << y;
                }
}

TEST(LitBoards, BrighterInsideTheirPad)
{
    for (const auto& c : pad_cases) {
        long lit = 0, unlit = 0, count = 0;
        const box r = c.region();
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x, ++count) {
                lit += c.lit.luma(x, y);
                unlit += board.luma(x, y);
            }
        // Compares sums instead of averages, so nothing is divided: a region of 1000 pixels must
        // gain more than 15000 in luma, over 15 for each pixel on average.
        EXPECT_GT(lit - unlit, 15 * count) << c.lit.name;
    }
}

TEST(LitBoards, FlatHighlightAtItsCentre)
{
    for (const auto& c : pad_cases) {
        SCOPED_TRACE(c.lit.name);
        // The spot is about 24 x 21 pixels.
        const int spot[][2] = {{0, 0}, {-10, 0}, {9, 0}, {0, -8}, {0, 8}};
        for (const auto& d : spot)
            EXPECT_EQ(c.lit.word(c.highlight_x() + d[0], c.highlight_y() + d[1]), c.highlight_word())
                << d[0] << "," << d[1];
        // Without these two checks a pad painted in the highlight colour all over would pass.
        EXPECT_NE(c.lit.word(c.highlight_x() + 20, c.highlight_y()), c.highlight_word());
        EXPECT_NE(c.lit.word(c.highlight_x(), c.highlight_y() + 16), c.highlight_word());
    }
}

// The pad's changed pixels average to its lit colour.
TEST(LitBoards, AverageLitColour)
{
    for (const auto& c : pad_cases) {
        SCOPED_TRACE(c.lit.name);
        double r = 0, g = 0, b = 0;
        int n = 0;
        const box region = c.region();
        for (int y = region.top; y <= region.bottom; ++y)
            for (int x = region.left; x <= region.right; x += 2)
                if (c.lit.word(x, y) != board.word(x, y)) {
                    // Takes the left pixel to stand for the word, so each changed word is counted
                    // once.
                    const ycbcr::rgb p = ycbcr::left(c.lit.word(x, y));
                    r += p.r, g += p.g, b += p.b, ++n;
                }
        // Stops the test before the divisions if no word changed, and also if so few did that the
        // average would say little about the pad.
        ASSERT_GT(n, 3000);
        EXPECT_NEAR(r / n, c.average.r, 10);
        EXPECT_NEAR(g / n, c.average.g, 10);
        EXPECT_NEAR(b / n, c.average.b, 10);
    }
}

// Each unlit pad shows its typical colour in its own quarter, and no other pad's.
TEST(Board, UnlitPadColoursInTheirQuarters)
{
    // Compares two words byte by byte and allows a difference of 2 in each: 0x80 and 0x82 are
    // near, 0x80 and 0x83 are not. The bytes become int first, since an unsigned difference would
    // wrap instead of going below zero.
    auto near = [](uint32_t a, uint32_t b) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    for (const auto& c : pad_cases)
        for (const auto& quarter : pad_cases) {
            // 100 x 60 pixels around the quarter's highlight lie on its pad.
            int hits = 0;
            // The window is 60 rows of 50 words, 3000 in all, so the 300 hits asked for below are
            // a tenth of it.
            for (int y = quarter.highlight_y() - 30; y < quarter.highlight_y() + 30; ++y)
                for (int x = quarter.highlight_x() - 50; x < quarter.highlight_x() + 50; x += 2)
                    hits += near(board.word(x, y), c.unlit_word());
            // Both loops refer to the same array, so equal addresses mean the pad's own quarter.
            // The other pairings must give no hit at all, so a pad drawn in the wrong quarter
            // fails twice.
            if (&c == &quarter) {
                EXPECT_GT(hits, 300) << c.lit.name;
            } else {
                EXPECT_EQ(hits, 0) << c.lit.name << " in " << quarter.lit.name;
            }
        }
}

// Each line of lettering with the artwork's box and ink. The ink covers the
// pixels inside the box's edges, give or take a few pixels.
struct lettering_case {
    // The picture, the box its text was laid out in, and the rows to search. A picture with two
    // lines of text has an entry for each line.
    const view v;
    const artwork::text_box& layout;
    uint32_t ink_word;       // fully inked somewhere; 0 for lines too thin for that
    int first_row, last_row; // rows searched

    box expected() const
    {
        // Rounds an edge up to the first pixel at or after it. A left edge of 10.2 gives 11; a
        // right edge of 50.6 gives 51, less one for the last pixel before the edge, 50.
        auto inside = [](double edge) { return static_cast<int>(std::ceil(edge)); };
        return {inside(layout.left), inside(layout.top), inside(layout.right) - 1, inside(layout.bottom) - 1};
    }
};

const uint32_t message_word = artwork::word_of(artwork::message_ink), title_word = artwork::word_of(artwork::title_ink);
// The title and the credit share one picture, so their searches are split at row 36; otherwise the
// ink of one line would widen the box of the other.
const lettering_case lettering_cases[] = {
    {VIEW(starttext), artwork::start_box, message_word, 0, 27},
    {VIEW(youwin), artwork::win_box, message_word, 0, 27},
    {VIEW(youlost), artwork::loss_box, message_word, 0, 27},
    {VIEW(tavlotext), artwork::title_box, title_word, 0, 35},
    {VIEW(tavlotext), artwork::credit_box, 0, 36, 48},
};

TEST(Lettering, InkWhereItBelongs)
{
    for (const auto& c : lettering_cases) {
        SCOPED_TRACE(std::string(c.v.name) + " from row " + std::to_string(c.first_row));
        // The artwork's box names its picture too, so a box paired with the wrong picture is
        // caught before its edges are compared.
        EXPECT_STREQ(c.v.name, c.layout.picture);
        const box b = ink(c.v, c.first_row, c.last_row), expected = c.expected();
        EXPECT_NEAR(b.left, expected.left, 3);
        EXPECT_NEAR(b.right, expected.right, 3);
        EXPECT_NEAR(b.top, expected.top, 1);
        EXPECT_NEAR(b.bottom, expected.bottom, 1);
        // 0 marks a line with no word to look for, so only its box is checked.
        if (c.ink_word != 0) {
            EXPECT_TRUE(contains(c.v, c.first_row, c.last_row, c.ink_word));
        }
    }
}

TEST(Lettering, MessageInkWithinRowsThreeToTwentyFive)
{
    for (int m = 6; m <= 8; ++m) {
        const box b = ink(all[m], 0, 27);
        EXPECT_GE(b.top, 3) << all[m].name;
        EXPECT_LE(b.bottom, 25) << all[m].name;
        // ink() passes over luma below 8, so the box alone would miss a faint edge of a letter.
        // The outer rows are therefore compared with black exactly.
        for (int y : {0, 1, 2, 26, 27})
            for (int x = 0; x < 240; x += 2)
                ASSERT_EQ(all[m].word(x, y), ycbcr::black) << all[m].name << " row " << y;
    }
}

} // namespace
