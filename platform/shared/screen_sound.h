// screen_sound.h -- what is heard, read from what the screen shows
//
// A lit pad on the board sounds its tone while the message line shows
// anything but the start prompt (the attract mode is silent). When "You
// Lost!" appears the buzz sounds for 1.5 s, then nothing while it stays.
// A few probe words per area, derived from the pictures, tell the board's
// and the message line's pictures apart; anything else is silent.
#pragma once
#include "sound_cue.h"

#include <stdint.h>

class screen_sound {
public:
    // How long the buzz lasts after "You Lost!" appears, in µs.
    static constexpr int64_t buzz_us = 1500000;

    // Called at every platform call with the framebuffer (320 words a row,
    // as the game writes it; null before there is one) and the target's time
    // in µs; returns what is heard from now on.
    sound_cue update(const uint32_t *xfb, int64_t now_us);
    // The time at which the heard sound changes by itself (the buzz ends), or -1.
    int64_t next_change() const;
    // What the last update returned.
    sound_cue heard() const { return heard_; }
    // Derive the probe words from the pictures now (the first update with a
    // framebuffer does it otherwise): called at start-up, so that no
    // platform call of the game's takes the time.
    static void prepare();

private:
    int64_t lost_since_ = -1; // when "You Lost!" appeared, -1 while it is not shown
    int64_t now_ = 0;
    sound_cue heard_ = sound_cue::off;
};
