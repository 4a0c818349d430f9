// reset_button.h -- the console's Reset button
#pragma once

namespace reset_button {
// Calls the registered callback at once, as the button's interrupt would.
void press();
} // namespace reset_button
