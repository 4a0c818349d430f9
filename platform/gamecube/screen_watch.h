// screen_watch.h -- which picture each screen area shows, traced as it changes
//
// The game changes the screen only by copying whole pictures between two
// platform operations, and the text console draws only inside them. So an
// area can have changed since the last look only if one of its telling
// words did, text was drawn, or it showed something other than a picture:
// only then is it read whole.
#pragma once
#include <stdint.h>

namespace screen_watch {

// Start watching the framebuffer (through the uncached view) once the
// video output shows it.
void start(const uint32_t *framebuffer);
// At every platform operation: trace "show AREA PICTURE" for each change.
void check();
// The text console drew since the last check.
void text_drawn();

} // namespace screen_watch
