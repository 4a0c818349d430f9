// blanktext.h -- an empty message line: black
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t blanktext_x = 120;
inline constexpr uint16_t blanktext_y = 28;
inline constexpr uint32_t blanktext[blanktext_x * blanktext_y] = {
#include "pictures/blanktext.words"
};
