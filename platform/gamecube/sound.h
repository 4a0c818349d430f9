// sound.h -- what the screen says is heard, played by the audio interface
#pragma once
#include <stdint.h>

namespace sound {

// Start the audio DMA (silent) before the game runs.
void start();
// The framebuffer the video output shows from now on, or null while black.
void output(const void *framebuffer);
// Read the screen at the current console time; a change is traced and
// played.
void check();
// The console time at which what is heard next changes by itself, or -1.
int64_t next_change();

} // namespace sound
