// tone_synth.h -- the one synthesiser every target uses: cue in, 16-bit PCM out
//
// Each pad has its tone (red 220 Hz, green 277.18 Hz, yellow 329.63 Hz,
// blue 440 Hz: fourteen harmonics, as strong in each octave as in the one
// below, so the low tones still sound through small speakers), the loss has
// a 55 Hz buzz of odd harmonics. Waveforms peak at 16384 (-6 dBFS), and each
// starts at its upward zero crossing. Every
// start and stop fades over 5 ms; a change from one pad's tone to another's
// keeps the phase, so the join has no step. Integer arithmetic only, so it
// may run in an interrupt handler.
#pragma once
#include "sound_cue.h"

#include <stddef.h>
#include <stdint.h>

class tone_synth {
public:
    explicit tone_synth(int rate_hz);
    // Called when what is heard changes: applies from the next rendered frame on.
    void set(sound_cue cue);
    // What was last set.
    sound_cue wanted() const { return wanted_; }
    // Fills `frames` mono frames.
    void render(int16_t *out, size_t frames);

    // The tone's frequency in hundredths of a hertz (0 for off).
    static uint32_t centihertz(sound_cue cue);
    // The waveform's peak.
    static constexpr int peak = 16384;
    // Frames over which a sound fades in or out.
    int fade_frames() const { return fade_frames_; }

private:
    uint32_t step_for(sound_cue cue) const;

    int rate_;
    int fade_frames_;
    uint32_t gain_step_;             // per frame, of the Q30 gain
    sound_cue wanted_ = sound_cue::off;
    sound_cue voice_ = sound_cue::off; // what the oscillator plays
    uint32_t phase_ = 0, step_ = 0;
    uint32_t gain_ = 0;              // Q30, 1 << 30 is full
};
