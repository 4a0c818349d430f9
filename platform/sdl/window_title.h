// window_title.h -- the window's title bar: the round being played and the best score
//
// Counted by the shared scoreboard from the console's text and from what is
// heard at each field, as a player counts; the best lasts while the window
// is open.
#pragma once
#include "sound_cue.h"

namespace window_title {

// Follow the console's text from now on: called before the game starts.
void start();
// At each field boundary, with what is heard then and the seconds until
// the next game while a loss is shown (0: none).
void field(sound_cue heard, int countdown);

} // namespace window_title
