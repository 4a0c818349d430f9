// tavlotext.h -- the title picture: the game's title and a credit line
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t tavlotext_x = 120;
inline constexpr uint16_t tavlotext_y = 49;
inline constexpr uint32_t tavlotext[tavlotext_x * tavlotext_y] = {
#include "pictures/tavlotext.words"
};
