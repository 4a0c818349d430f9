// pads.h -- the four pads: their colours, their lit highlight and the region a lit pad may change
#pragma once
#include "colour.h"

#include <array>
#include <cstdint>

namespace artwork {

struct pixel_box {
    int left, top, right, bottom; // inclusive pixel columns and rows
};

struct pad {
    const char* picture; // the board with this pad lit
    int side, depth;     // quadrant: -1 left / +1 right, -1 back (upper) / +1 front (lower)
    colour unlit;
    colour lit;          // lit colour away from the highlight
    colour highlight;    // flat colour of the highlight spot
    double highlight_x, highlight_y; // centre of the spot, pixel edges
    pixel_box region;    // the only pixels the lit board changes
};

// Pad order: red, green, blue, yellow.
inline constexpr std::array<pad, 4> pads{{
    {"tavlored", -1, -1, {139, 78, 77}, {222, 90, 89}, {254, 204, 203}, 115.5, 56.5, {6, 0, 209, 119}},
    {"tavlogreen", +1, -1, {82, 166, 81}, {96, 225, 96}, {202, 255, 203}, 273.5, 56.5, {194, 3, 367, 108}},
    {"tavloblue", -1, +1, {54, 76, 136}, {86, 87, 216}, {202, 204, 253}, 112.5, 176.5, {14, 111, 193, 267}},
    {"tavloyellow", +1, +1, {167, 169, 86}, {215, 218, 110}, {254, 254, 254}, 276.5, 176.5, {182, 113, 369, 267}},
}};

// The word that fills the highlight's flat spot.
constexpr uint32_t highlight_word(const pad& p) { return word_of(p.highlight); }

// Size of the highlight's flat spot, in pixels.
inline constexpr double highlight_width = 24, highlight_height = 21;

} // namespace artwork
