// lettering.h -- one line of text fitted into a box of pixels
#pragma once
#include "colour.h"

#include <cairo.h>

namespace artwork {

struct lettering {
    cairo_font_face_t* face;
    const char* text;
    // Pixel edges of the ink: left and right always; top and bottom of the
    // whole ink, or, with by_capitals, the top of a capital and the baseline.
    double left, top, right, bottom;
    bool by_capitals = false;
    // Width over height of the glyphs against the face's own proportions.
    double stretch = 1.0;
};

// Fills the text into its box: its height fixes the size, the letter
// spacing takes up the width. Anti-aliased, unhinted outlines.
void draw_lettering(cairo_t* cr, const lettering& l, colour ink);

} // namespace artwork
