// youwin.h -- the win message, "You Win!"
#pragma once
#include <stdint.h>

// Words per row, rows, and the pixels (Y0 Cb Y1 Cr words, row after row).
// The words are generated at build time by tools/artwork.
inline constexpr uint16_t youwin_x = 120;
inline constexpr uint16_t youwin_y = 28;
inline constexpr uint32_t youwin[youwin_x * youwin_y] = {
#include "pictures/youwin.words"
};
