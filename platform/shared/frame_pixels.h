// frame_pixels.h -- the framebuffer as 32-bit RGB pixels for a PC-side screen
//
// Keeps a copy of the framebuffer words it last saw; each update converts
// only the words that changed since, through the full-range conversion, and
// reports which rows did. Until the first update every pixel is black.
// Words converted once are kept (the pictures come back), so a picture
// drawn again costs a look-up a word.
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

    // How a pixel is laid out: 0xAARRGGBB words (the window's texture), or
    // the bytes R, G, B, A in memory order (a canvas's image data).
    enum class layout { argb, rgba_bytes };

    explicit frame_pixels(int rows, layout l = layout::argb);

    // Compare the framebuffer (words_per_row x rows words) with the last
    // copy and convert what changed.
    row_span update(const uint32_t *framebuffer);
    // The pixels of row r that the last update changed, from the first to
    // the last: `first` is a column here (empty: none).
    row_span changed_in(int r) const { return changed_[static_cast<size_t>(r)]; }

    int rows() const { return rows_; }
    // width pixels per row, in the layout chosen.
    const uint32_t *pixels() const { return pixels_.data(); }
    const uint32_t *row(int r) const { return pixels_.data() + static_cast<size_t>(r) * width; }
    const uint8_t *row_bytes(int r) const { return reinterpret_cast<const uint8_t *>(row(r)); }

private:
    uint32_t pack(uint8_t r, uint8_t g, uint8_t b) const;
    // A word's two pixels, from the kept ones or converted.
    struct converted {
        uint32_t word, left, right;
    };
    const converted &convert(uint32_t word);

    int rows_;
    layout layout_;
    std::vector<uint32_t> words_;
    std::vector<uint32_t> pixels_;
    std::vector<row_span> changed_;
    // Words compared at a time in a changed row: a block alike is passed over.
    static constexpr int block_words = 8;
    static_assert(words_per_row % block_words == 0, "whole blocks a row");
    // Direct-mapped by a hash of the word; all pictures' words fit in
    // about half of it.
    static constexpr int kept_bits = 14;
    std::vector<converted> kept_;
};
