// starttext.h -- the start prompt, "Press A to Start"
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t starttext_x = 120;
inline constexpr uint16_t starttext_y = 28;
inline constexpr uint32_t starttext[starttext_x * starttext_y] = {
#include "pictures/starttext.words"
};
