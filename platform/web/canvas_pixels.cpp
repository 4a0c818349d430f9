/*
 * Turns framebuffer words into RGBA bytes, redoing just the words that differ from a kept copy.
 * The copy and the pixels change together, so each comparison is against what the pixels show.
 */
#include "canvas_pixels.h"

#include "ycbcr.h"

#include <string.h>

namespace {

void put(uint8_t *px, ycbcr::rgb p)
{
    px[0] = p.r;
    px[1] = p.g;
    px[2] = p.b;
    px[3] = 255;
}

} // namespace

canvas_pixels::canvas_pixels(int rows)
    : rows_(rows), words_(static_cast<size_t>(rows) * words_per_row, ycbcr::black),
      pixels_(static_cast<size_t>(rows) * width * 4)
{
    for (size_t p = 0; p < pixels_.size(); p += 4)
        put(&pixels_[p], ycbcr::left(ycbcr::black));
}

row_band canvas_pixels::update(const uint32_t *framebuffer)
{
    int first = -1, last = -1;
    for (int r = 0; r < rows_; r++) {
        const size_t at = static_cast<size_t>(r) * words_per_row;
        const uint32_t *now = framebuffer + at;
        uint32_t *seen = words_.data() + at;
        if (memcmp(now, seen, words_per_row * sizeof *now) == 0)
            continue;
        for (int w = 0; w < words_per_row; w++) {
            if (now[w] == seen[w])
                continue;
            seen[w] = now[w];
            // A word is two pixels of 4 bytes: word 3 of row 1 is word 323, at byte 2584.
            uint8_t *px = pixels_.data() + (at + static_cast<size_t>(w)) * 8;
            put(px, ycbcr::left(now[w]));
            put(px + 4, ycbcr::right(now[w]));
        }
        if (first < 0)
            first = r;
        last = r;
    }
    // One band spans all changes, unchanged rows between included: changes in rows 3 and 10 give
    // {3, 8}.
    return first < 0 ? row_band{} : row_band{first, last - first + 1};
}
