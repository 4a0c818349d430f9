// event_loop.h -- the main thread's work, once a field
//
// At every field boundary: take the window's and the controllers' events,
// store the controller sample for the game's scans, and let the window
// follow the framebuffer. Returns the exit status when the program is to
// end: the window was closed, a signal came, or the game left.
#pragma once

namespace event_loop {

int run();
// Ask the loop to end with this status; safe from any thread and from a
// signal handler.
void stop(int status);

} // namespace event_loop
