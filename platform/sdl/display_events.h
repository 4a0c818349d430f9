// display_events.h -- whether the window system has sent anything
//
// SDL's pump of events reads the display connection even when nothing has
// come, which on X11 is four system calls a field. The event loop asks here
// first, and pumps when something waits (and every few fields for SDL's own
// timed work).
#pragma once

struct SDL_Window;

namespace display_events {

// Watch the display connection of `window`. On a window system other than
// X11, or without its connection, waiting() always says yes.
void watch(SDL_Window *window);
// Whether events may wait: read from the connection already, or readable.
bool waiting();

} // namespace display_events
