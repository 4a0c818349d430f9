// reset_registry.h -- the Reset button's callback, as the game registers it
//
// SYS_SetResetCallback stores it here on every target; the target calls
// press() for each press of the button, at the moment the press takes
// effect (on the console, from the interrupt that saw the switch go down).
#pragma once
#include "system.h"

namespace reset_registry {

// Keep cb; returns the callback kept before.
resetcallback set(resetcallback cb);
// Call the kept callback, if any.
void press();

} // namespace reset_registry
