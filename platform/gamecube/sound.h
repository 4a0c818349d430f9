// sound.h -- what the screen says is heard, played by the audio interface
#pragma once
#include <stdint.h>

namespace sound {

// Start the audio DMA (silent) before the game runs.
void start();
// The framebuffer the video output shows from now on, or null while black.
void output(const void *framebuffer);
// Called on entry to the game's platform operations: reads the screen.
void platform_call();
// The timebase at which what is heard next changes by itself, or 0.
uint64_t next_change();

} // namespace sound
