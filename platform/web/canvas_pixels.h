// canvas_pixels.h -- the framebuffer as the canvas's RGBA pixels
//
// Keeps a copy of the framebuffer words it last saw; each update converts
// only the words that changed since, through the full-range conversion, and
// reports which rows did. Until the first update every pixel is black.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <vector>

struct row_band {
    int first = 0, count = 0; // rows [first, first + count)
    bool empty() const { return count == 0; }
};

class canvas_pixels {
public:
    static constexpr int width = 640;
    static constexpr int words_per_row = width / 2;

    explicit canvas_pixels(int rows);

    row_band update(const uint32_t *framebuffer);

    int rows() const { return rows_; }
    // R, G, B, A bytes, width pixels per row.
    const uint8_t *row(int r) const { return pixels_.data() + static_cast<size_t>(r) * width * 4; }

private:
    int rows_;
    std::vector<uint32_t> words_;
    std::vector<uint8_t> pixels_;
};
