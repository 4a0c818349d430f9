// field_pace.h -- the window's turn at each field boundary of the console
//
// The console model runs the game ahead up to the next field boundary;
// there the window waits for the boundary's real moment (console time 0
// is the moment the pace starts), then shows the framebuffer, takes the
// window's events and gives the boundary's input: the controller's sample
// and Reset, or nothing when a script holds them.
#pragma once
#include "console_driver.h"

#include <stdint.h>

namespace field_pace {

// Start console time now; `scripted`: the script gives the input. `end`
// ends the program at once with a status.
void start(bool scripted, void (*end)(int status));
console::driver &driver();

} // namespace field_pace
