// sound_watch.h -- what is heard, on console time
//
// At every platform call the screen is read for what is heard (the shared
// recogniser); a change is traced as "sound <cue>" at that console µs. The
// buzz ends by itself inside a sleep: the clock stops there for it. A
// listener gets the sound as 48 kHz mono frames in console order, each
// frame with the cue in force at its time: at every field boundary the
// frames up to it, and at the end of the run the rest.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include "sound_cue.h"
#include "tone_synth.h"

#include <functional>

namespace sound_watch {

constexpr int rate_hz = 48000;

using listener = std::function<void(const int16_t *frames, size_t n)>;
// Render the sound from now on and hand it to `l` (one listener).
void listen(listener l);
// Hand the listener the frames up to (not including) console time `us`.
void render_until(int64_t us);
// Start listening once the video output is switched on.
void start();
// Read the screen at the current console time.
void check();
// When what is heard next changes by itself, or -1.
int64_t next_change();
// What is heard now.
sound_cue heard();
// The synthesiser as it stands after the frames handed over so far: a
// listener may play on from it.
const tone_synth &synthesiser();
// The first frame at or after console time `us`.
int64_t frame_at(int64_t us);

} // namespace sound_watch
