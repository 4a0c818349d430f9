// sound.h -- the console's sound, played through SDL audio
//
// The console model hands over each field's sound (48 kHz frames, every
// cue change on its exact console frame) at the field's end; it goes behind
// a fixed lead of silence, so every frame is played a constant latency
// after its console moment, and the sound plays on through a late field
// (sound_stream.h). With no audio device the game plays silently; muted,
// the stream carries silence and keeps its latency.
#pragma once

namespace sound {

// Open the audio device before the game starts. Without one: one line on
// stderr, and silence.
void open(bool muted);
// Console time 0: the stream starts, a fixed lead of silence ahead.
void start();
// Console time stopped while real time went on (field_pace's hold-up): the
// stream keeps its lead from here.
void held_up();
// The M key: sound off or on again, with a note on stderr.
void toggle_mute();
// Wait until what is queued has been played (the run's end).
void drain();
// Before the timing log closes: the frames left out for a device slower
// than the game, as "sound-left-out-silent N" and "sound-left-out-sounding
// N" lines there (N a count), and a line on stderr if any of them sounded.
void report();
void close();

} // namespace sound
