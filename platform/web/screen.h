// screen.h -- the canvas that shows the framebuffer
//
// Like the video interface scanning memory out, the canvas follows the
// framebuffer on its own: once a field, refresh puts on the canvas what the
// game has drawn since, and draws nothing when nothing changed.
#pragma once

namespace screen {

void refresh();

} // namespace screen
