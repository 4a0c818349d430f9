// countdown.h -- the loss display's countdown to the next game, in the page's panel
//
// Counted by the shared loss_countdown from the game's sleeps and what the
// message line shows, on console time; the page shows each change.
#pragma once

namespace countdown {

// Follow the game's sleeps from now on: called before the game starts.
void follow();
// At each field boundary: tell the page the seconds left when they change.
void field();

} // namespace countdown
