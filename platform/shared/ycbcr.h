// ycbcr.h -- full-range Y'CbCr 4:2:2 words <-> RGB pixels
//
// A word holds two horizontally adjacent pixels: bits 31-24 Y0, 23-16 Cb,
// 15-8 Y1, 7-0 Cr; the chroma is shared. Full range: black is 0x00800080.
#pragma once
#include <stdint.h>

namespace ycbcr {

struct rgb {
    uint8_t r, g, b;
};

constexpr uint8_t clamp8(double v)
{
    return v <= 0.0 ? 0 : v >= 255.0 ? 255 : static_cast<uint8_t>(v + 0.5);
}

constexpr uint32_t black = 0x00800080u;

constexpr uint8_t y0(uint32_t w) { return static_cast<uint8_t>(w >> 24); }
constexpr uint8_t cb(uint32_t w) { return static_cast<uint8_t>(w >> 16); }
constexpr uint8_t y1(uint32_t w) { return static_cast<uint8_t>(w >> 8); }
constexpr uint8_t cr(uint32_t w) { return static_cast<uint8_t>(w); }

// One pixel from its luma and the word's chroma.
constexpr rgb to_rgb(uint8_t y, uint8_t cb_, uint8_t cr_)
{
    const double Y = y, U = cb_ - 128.0, V = cr_ - 128.0;
    return {clamp8(Y + 1.402 * V), clamp8(Y - 0.344 * U - 0.714 * V), clamp8(Y + 1.772 * U)};
}

// Left and right pixels of a word.
constexpr rgb left(uint32_t w) { return to_rgb(y0(w), cb(w), cr(w)); }
constexpr rgb right(uint32_t w) { return to_rgb(y1(w), cb(w), cr(w)); }

// Two pixels into one word; the chroma is the mean of the pair's.
constexpr uint32_t from_rgb(rgb a, rgb b)
{
    auto luma = [](rgb p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; };
    const double ya = luma(a), yb = luma(b);
    const double u = ((a.b - ya) + (b.b - yb)) / (2 * 1.772) + 128.0;
    const double v = ((a.r - ya) + (b.r - yb)) / (2 * 1.402) + 128.0;
    return static_cast<uint32_t>(clamp8(ya)) << 24 | static_cast<uint32_t>(clamp8(u)) << 16 |
           static_cast<uint32_t>(clamp8(yb)) << 8 | clamp8(v);
}

} // namespace ycbcr
