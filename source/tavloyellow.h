// tavloyellow.h -- the board with the yellow pad lit
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t tavloyellow_x = 192;
inline constexpr uint16_t tavloyellow_y = 338;
inline constexpr uint32_t tavloyellow[tavloyellow_x * tavloyellow_y] = {
#include "pictures/tavloyellow.words"
};
