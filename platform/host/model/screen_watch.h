// screen_watch.h -- which picture each screen area shows
//
// The three areas are the title, the board area and the message line. After
// a store into the framebuffer, each area is compared with the pictures
// drawn there, as their draw forms draw them; a change is traced as
// "show <area> <picture>", where the picture may also be "black" or "other".
// An all-black message line is the picture "blanktext".
#pragma once
#include <stddef.h>

#include <string>
#include <vector>

namespace screen_watch {

// Start watching once the video output is switched on.
void start();
// Derive what tells the pictures apart now (the first check does it
// otherwise): a driver that paces the console calls it before the game
// starts, so that no platform call of the game's takes the time.
void prepare();
// Trace what changed since the last check; cheap when nothing was drawn.
void check();
// What an area (title, board, message) shows as of the last check.
const std::string &showing(const std::string &area);
// The framebuffer words (indexes of 32-bit words from the block's start)
// that tell each area's pictures apart: drawing one of an area's pictures
// over another changes at least one of them.
std::vector<size_t> telling_words();

} // namespace screen_watch
