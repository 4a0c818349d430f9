// tavlogreen.h -- the board with the green pad lit
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t tavlogreen_x = 192;
inline constexpr uint16_t tavlogreen_y = 338;
inline constexpr uint32_t tavlogreen[tavlogreen_x * tavlogreen_y] = {
#include "pictures/tavlogreen.words"
};
