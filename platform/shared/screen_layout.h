// screen_layout.h -- the three screen places and each picture's draw form
//
// The game module keeps its own constants for these copies; this table,
// over the artwork's catalogue of the pictures, is what everything that
// looks at the screen from outside reads: which picture goes where, with
// how many rows and words, and where that lands in the framebuffer once
// drawpic has added its 16-row offset.
#pragma once
#include <stdint.h>

#include "pictures/catalogue.h"

namespace screen_layout {

// Every framebuffer row holds 320 words (640 pixels) in each video mode;
// drawpic puts a picture's first row at framebuffer row y + 16.
inline constexpr int row_words = 320;
inline constexpr int row_offset = 16;

// A screen place: a word column and a row before the 16-row offset.
struct place {
    const char *name;
    int x, y;
};

inline constexpr place places[] = {{"title", 93, 0}, {"board", 60, 60}, {"message", 96, 410}};
inline constexpr const place &title = places[0], &board = places[1], &message = places[2];

// How every copy of one picture is made: its place, the rows drawn and
// the words per row drawn, out of the rows and words it stores.
struct draw_form {
    const char *name;
    const uint32_t *data;
    const place *where;
    int rows, words;
    int stored_rows, stored_words;

    // The framebuffer row of the first row drawn.
    constexpr int first_row() const { return where->y + row_offset; }
    // The word the copy leaves at drawn row r, word w (both from 0).
    constexpr uint32_t word(int r, int w) const { return data[r * stored_words + w]; }
};

#define TAVLO_DRAW_FORM(picture, at, rows) {#picture, picture, &at, rows, picture##_x, picture##_y, picture##_x}

// Fewer rows are drawn than stored for every picture but blanktext, which
// covers the message line one row further down than the messages do.
inline constexpr draw_form forms[] = {
    TAVLO_DRAW_FORM(tavlotext, title, 48),     TAVLO_DRAW_FORM(tavlo, board, 336),
    TAVLO_DRAW_FORM(tavlored, board, 336),     TAVLO_DRAW_FORM(tavlogreen, board, 336),
    TAVLO_DRAW_FORM(tavloblue, board, 336),    TAVLO_DRAW_FORM(tavloyellow, board, 336),
    TAVLO_DRAW_FORM(starttext, message, 27),   TAVLO_DRAW_FORM(youwin, message, 27),
    TAVLO_DRAW_FORM(youlost, message, 27),     TAVLO_DRAW_FORM(blanktext, message, 28),
};

#undef TAVLO_DRAW_FORM

// The draw form of a picture by name; null if there is none.
constexpr const draw_form *form(const char *name)
{
    for (const draw_form &f : forms) {
        const char *a = f.name, *b = name;
        while (*a && *a == *b)
            a++, b++;
        if (*a == *b)
            return &f;
    }
    return nullptr;
}

// What a place covers in the framebuffer: the widest and tallest copy made there.
struct extent {
    int x0, row0, x1, row1; // word columns and framebuffer rows, end exclusive
    constexpr bool contains(int word_column, int row) const
    {
        return word_column >= x0 && word_column < x1 && row >= row0 && row < row1;
    }
};

constexpr extent covered(const place &p)
{
    extent e{p.x, p.y + row_offset, p.x, p.y + row_offset};
    for (const draw_form &f : forms)
        if (f.where == &p) {
            e.x1 = e.x1 > p.x + f.words ? e.x1 : p.x + f.words;
            e.row1 = e.row1 > f.first_row() + f.rows ? e.row1 : f.first_row() + f.rows;
        }
    return e;
}

} // namespace screen_layout
