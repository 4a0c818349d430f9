// field_pace.h -- the window's turn at each field boundary of the console
//
// The console model runs the game ahead up to the next field boundary;
// there the window waits for the boundary's real moment (console time 0
// is the moment the pace starts), then shows the framebuffer, takes the
// window's events and gives the boundary's input: the controller's sample
// and Reset, or nothing when a script holds them. A replay may go N times
// as fast, or as fast as the machine allows: console time is the same,
// only the wait changes.
#pragma once
#include "console_driver.h"

#include <stdint.h>

namespace field_pace {

// Speed as fast as the machine allows: no wait, and the picture and the
// window's events taken about every 60th of a second of real time.
constexpr int as_fast_as_possible = 0;

// Start console time now; `scripted`: the script gives the input; `speed`:
// times real time, or as_fast_as_possible. `end` ends the program at once
// with a status.
void start(bool scripted, int speed, void (*end)(int status));
console::driver &driver();

} // namespace field_pace
