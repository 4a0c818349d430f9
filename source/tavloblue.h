// tavloblue.h -- the board with the blue pad lit
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t tavloblue_x = 192;
inline constexpr uint16_t tavloblue_y = 338;
inline constexpr uint32_t tavloblue[tavloblue_x * tavloblue_y] = {
#include "pictures/tavloblue.words"
};
