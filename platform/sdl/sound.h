// sound.h -- what the screen says is heard, played through SDL audio
//
// The game thread reads the screen at every platform operation (the shared
// recogniser); the audio callback plays the shared synthesiser's output for
// the latest cue. With no audio device the game plays silently.
#pragma once
#include <stdint.h>

namespace sound {

// Open the audio device before the game starts. Without one: one line on
// stderr, and silence.
void open(bool muted);
// Called once by the game's thread when it starts.
void on_game_thread();
// Called on entry to the game's platform operations: reads the screen.
void platform_call();
// When what is heard next changes by itself (CLOCK_MONOTONIC ns), or -1.
int64_t next_change_ns();
// For the benchmark, on the main thread: the window now shows `framebuffer`;
// marks the fields that show something that sounds.
void mark_shown(const uint32_t *framebuffer);
// The M key: sound off or on again, with a note on stderr.
void toggle_mute();
void close();

} // namespace sound
