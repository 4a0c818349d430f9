// event_loop.h -- the window's and the controllers' events, once a field
//
// The driver takes the events that came since the last field boundary:
// keys and controller changes go into the controller's state, Reset is
// noted for the boundary, the window's own keys act at once.
#pragma once
#include "pad_input.h"

namespace event_loop {

void open_controllers();
// Handle the events waiting. Returns true if Reset was pressed since the
// last call.
bool take_events();
// The controller as the keys and the game controller hold it.
pad_input &input();
// Whether the program is to end, and with which status: the window was
// closed, Esc, a signal came (-1: not).
int stop_status();
// Ask for the end with this status; safe from a signal handler.
void stop(int status);

} // namespace event_loop
