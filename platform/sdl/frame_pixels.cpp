/*
 * Converts framebuffer words to ARGB pixels, skipping rows and then words equal to the stored
 * copy, and returns the span of rows touched.
 */
#include "frame_pixels.h"

#include "ycbcr.h"

#include <string.h>

namespace {

uint32_t argb(ycbcr::rgb p)
{
    return 0xFF000000u | static_cast<uint32_t>(p.r) << 16 | static_cast<uint32_t>(p.g) << 8 | p.b;
}

} // namespace

// Words and pixels have to start out agreeing: update() skips words equal to the copy, so their
// pixels are not converted.
frame_pixels::frame_pixels(int rows)
    : rows_(rows), words_(static_cast<size_t>(rows) * words_per_row, ycbcr::black),
      pixels_(static_cast<size_t>(rows) * width, argb(ycbcr::left(ycbcr::black)))
{
}

row_span frame_pixels::update(const uint32_t *framebuffer)
{
    int first = -1, last = -1;
    for (int r = 0; r < rows_; r++) {
        const size_t at = static_cast<size_t>(r) * words_per_row;
        const uint32_t *now = framebuffer + at;
        uint32_t *seen = words_.data() + at;
        // The game may be drawing meanwhile: a word is read once, and a row
        // caught half drawn is finished at the next update.
        if (memcmp(now, seen, words_per_row * sizeof *now) == 0)
            continue;
        bool changed = false;
        for (int w = 0; w < words_per_row; w++) {
            const uint32_t word = __atomic_load_n(now + w, __ATOMIC_RELAXED);
            if (word == seen[w])
                continue;
            seen[w] = word;
            // One word makes two pixels: row 1, word 3 gives 320 * 2 + 6 = 646, which is column 6
            // of row 1.
            uint32_t *px = pixels_.data() + at * 2 + static_cast<size_t>(w) * 2;
            px[0] = argb(ycbcr::left(word));
            px[1] = argb(ycbcr::right(word));
            changed = true;
        }
        if (changed) {
            if (first < 0)
                first = r;
            last = r;
        }
    }
    // Changes in rows 3 and 7 give {3, 5}, the unchanged rows between them included.
    return first < 0 ? row_span{} : row_span{first, last - first + 1};
}
