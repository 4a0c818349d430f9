// tavlo.h -- the game board, no pad lit
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t tavlo_x = 192;
inline constexpr uint16_t tavlo_y = 338;
inline constexpr uint32_t tavlo[tavlo_x * tavlo_y] = {
#include "pictures/tavlo.words"
};
