// screen.h -- the canvas that shows the video output
//
// At each field the canvas shows what the output shows: black, or the
// framebuffer, redrawn only where it changed since the canvas last showed it.
// The framebuffer's pictures are shown without the console's text over
// them unless the page shows the text (picture_presenter.h).
#pragma once

namespace screen {

// True if it put rows of the framebuffer on the canvas.
bool refresh();

} // namespace screen
