// frame_pixels.h -- the framebuffer as RGB pixels for the window
//
// Keeps a copy of the framebuffer words it last saw; each update converts
// only the words that changed since, through the full-range conversion, and
// reports which rows did. Until the first update every pixel is black.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

struct row_span {
    int first = 0, count = 0; // rows [first, first + count)
    bool empty() const { return count == 0; }
};

class frame_pixels {
public:
    static constexpr int width = 640;
    static constexpr int words_per_row = width / 2;

    explicit frame_pixels(int rows);

    // Compare the framebuffer (words_per_row x rows words) with the last
    // copy and convert what changed.
    row_span update(const uint32_t *framebuffer);

    int rows() const { return rows_; }
    // 0xAARRGGBB pixels, width per row.
    const uint32_t *pixels() const { return pixels_.data(); }
    const uint32_t *row(int r) const { return pixels_.data() + static_cast<size_t>(r) * width; }

private:
    int rows_;
    std::vector<uint32_t> words_;
    std::vector<uint32_t> pixels_;
};
