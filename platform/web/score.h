// score.h -- the page's scoreboard: the round and the best score beside the picture
//
// Counted by the shared scoreboard from what is heard (sound.cpp, at every
// field) and what the program writes (console.cpp); the page shows
// each change and keeps the best (page/scoreboard.js).
#pragma once
#include "sound_cue.h"

#include <stddef.h>

namespace score {
void heard(sound_cue cue);
void printed(const char *text, size_t length);
} // namespace score
