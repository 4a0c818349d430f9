// presentation.h -- what the window shows of the framebuffer: the pictures
// without the console's text (by default), or the framebuffer exactly; and
// the loss display's countdown
//
// T switches the text on the picture or off it and keeps the choice in the
// settings file; --console-text shows it for one run. The text itself goes
// to standard output either way. Nothing of the console's framebuffer, the
// trace or the recordings changes.
#pragma once
#include <stdint.h>

namespace presentation {

// At start-up, before the game runs: the kept setting, or the text shown
// for this run (`text_given`); the countdown follows the game's sleeps.
void start(bool text_given);
// T: the text on the picture or off it, kept for the next run.
void toggle_text();
// At a field boundary: the words to show for the framebuffer (rows rows),
// and in `changed` whether they differ from the last field's.
const uint32_t *words(const uint32_t *framebuffer, int rows, bool &changed);
// Whole seconds until the next game while a loss is shown; 0 otherwise.
int countdown_seconds();

} // namespace presentation
