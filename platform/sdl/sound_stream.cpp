/*
 * Queues console frames for the audio device and fills gaps with frames rendered from guess_.
 * played_on_ counts the filled frames, which push later drops from the console's own. Nothing here
 * locks, so callers on different threads must take turns.
 */
#include "sound_stream.h"

#include <string.h>

sound_stream::sound_stream(int rate_hz, void (*shape)(int16_t *, size_t)) : shape_(shape), guess_(rate_hz) {}

void sound_stream::lead(size_t n) { frames_.insert(frames_.end(), n, 0); }

void sound_stream::push(const int16_t *frames, size_t n, const tone_synth &after)
{
    // With 1000 frames owed, a push of 800 is dropped whole and leaves 200; the next 800 loses its
    // first 200 and queues 600.
    if (played_on_ >= static_cast<int64_t>(n)) {
        // Still behind what was played on: these frames were heard as the
        // sound before them went on. A new sound among them starts now.
        played_on_ -= static_cast<int64_t>(n);
        if (after.wanted() != guess_.wanted())
            guess_.set(after.wanted());
        return;
    }
    const size_t skip = static_cast<size_t>(played_on_);
    played_on_ = 0;
    // Waiting until half the buffer is read means each erase moves no more frames than it removes.
    if (read_ > 0 && read_ >= frames_.size() / 2) {
        frames_.erase(frames_.begin(), frames_.begin() + static_cast<std::ptrdiff_t>(read_));
        read_ = 0;
    }
    frames_.insert(frames_.end(), frames + skip, frames + n);
    guess_ = after;
}

size_t sound_stream::pull(int16_t *out, size_t n)
{
    const size_t own = n < waiting() ? n : waiting();
    memcpy(out, frames_.data() + read_, own * sizeof(int16_t));
    read_ += own;
    if (own < n) {
        play_on(out + own, n - own);
        played_on_ += static_cast<int64_t>(n - own);
    }
    return own;
}

void sound_stream::held_up(size_t lead)
{
    played_on_ = 0;
    if (waiting() >= lead)
        return;
    const size_t more = lead - waiting();
    const size_t at = frames_.size();
    frames_.resize(at + more);
    play_on(frames_.data() + at, more);
}

void sound_stream::play_on(int16_t *out, size_t n)
{
    guess_.render(out, n);
    if (shape_)
        shape_(out, n);
}
