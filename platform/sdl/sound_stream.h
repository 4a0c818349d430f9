// sound_stream.h -- the console's frames on their way to the audio device
//
// The game's thread hands over each field's frames as the console makes
// them; the audio thread takes what the device asks for. When the game's
// thread runs late (a busy machine) and the device would run dry, the
// stream plays on what the console was playing, from the synthesiser as it
// stood after the last frames; the console's own frames for that stretch
// are left out when they come, so the latency stays what it was, and a
// sound that did not change in between comes out whole and exact.
#pragma once
#include "tone_synth.h"

#include <stddef.h>
#include <stdint.h>

#include <vector>

class sound_stream {
public:
    // `shape` scales frames the stream makes itself (volume, mute), as the
    // caller scales the console's own.
    explicit sound_stream(int rate_hz, void (*shape)(int16_t *, size_t) = nullptr);

    // Silence ahead of everything: the constant latency.
    void lead(size_t n);
    // A device that plays slower than the console makes frames: once more
    // than `lead` + `slack` frames wait, silent frames among those just
    // pushed are left out, down to `lead`; past `lead` + 4 x `slack`, the
    // oldest frames are, sound or not. 0: no bound.
    void keep_within(size_t lead, size_t slack)
    {
        bound_lead_ = lead;
        slack_ = slack;
    }
    // Frames left out so far to keep within the bound: silent ones, and
    // others (heard as a skip).
    uint64_t dropped_silent() const { return dropped_silent_; }
    uint64_t dropped_sounding() const { return dropped_sounding_; }
    // The console's next frames, and its synthesiser as it stands after them.
    void push(const int16_t *frames, size_t n, const tone_synth &after);
    // The device's next n frames. Returns how many of them were the
    // console's own; the rest were played on.
    size_t pull(int16_t *out, size_t n);
    // Console time stopped while real time went on: the console's frames
    // for the stretch played on never come, so none are left out later, and
    // the stream is topped up to `lead` ahead again by playing on.
    void held_up(size_t lead);

    // Frames waiting, less those already played on.
    int64_t ahead() const { return static_cast<int64_t>(waiting()) - played_on_; }
    size_t waiting() const { return written_ - read_; }

private:
    void play_on(int16_t *out, size_t n);
    // Room in the ring for n frames more than wait.
    void make_room(size_t n);
    // n frames into the ring after those waiting: copied, or (from null)
    // played on.
    void put(const int16_t *frames, size_t n);

    // Leaves out up to `n` silent frames among the last `recent` frames.
    size_t drop_silence(size_t recent, size_t n);

    void (*shape_)(int16_t *, size_t);
    size_t bound_lead_ = 0, slack_ = 0;
    uint64_t dropped_silent_ = 0, dropped_sounding_ = 0;
    // The frames waiting, in a ring of a power of two that doubles when
    // full: a field's frames are copied once, whatever waits before them.
    std::vector<int16_t> ring_;
    size_t read_ = 0, written_ = 0; // frames out and in since the ring began
    tone_synth guess_;      // the console's synthesiser after the last frame held
    int64_t played_on_ = 0; // frames played on, that the console still owes
};
