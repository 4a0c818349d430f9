// sound_watch.h -- what is heard on the simulated console, on the virtual clock
//
// At every platform call the screen is read for what is heard (the shared
// recogniser); a change is traced as "sound <cue>" at that virtual µs. The
// buzz ends by itself inside a sleep: the clock stops there for it. With
// --audio the whole run's sound goes to a 48 kHz WAV file, each frame with
// the cue in force at its time.
#pragma once
#include <stdint.h>

namespace sound_watch {

constexpr int rate_hz = 48000;

// Write the run's sound to `path` (exits with a message if it cannot).
void record(const char *path);
// Start listening once the video output is switched on.
void start();
// Read the screen at the current virtual time.
void check();
// When what is heard next changes by itself, or -1.
int64_t next_change();
// The first frame at or after virtual time `us`.
int64_t frame_at(int64_t us);

} // namespace sound_watch
