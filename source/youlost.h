// youlost.h -- the loss message, "You Lost!"
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t youlost_x = 120;
inline constexpr uint16_t youlost_y = 28;
inline constexpr uint32_t youlost[youlost_x * youlost_y] = {
#include "pictures/youlost.words"
};
