// screen_areas.h -- which picture each screen area shows
//
// The three areas are the title, the board area and the message line. An
// area shows one of the pictures drawn there, as their draw forms draw
// them, or "black" (nothing drawn there yet), or "other". An all-black
// message line is the picture "blanktext". A few words of each area (its
// telling words) tell its pictures apart: drawing one of an area's
// pictures over another changes at least one of them.
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace screen_areas {

inline constexpr int count = 3;
// The areas' numbers, in the screen places' order.
inline constexpr int title = 0, board = 1, message = 2;

// The area's name: title, board or message.
const char *name(int area);
// What the area shows before anything is drawn.
const char *at_start(int area);
// What the area shows in a framebuffer of 320 words a row.
const char *classify(int area, const uint32_t *fb);
// The area's telling words, as indexes of framebuffer words.
int telling_count(int area);
size_t telling_word(int area, int k);
// Derive the telling words now (the first call above does it otherwise).
void prepare();

} // namespace screen_areas
