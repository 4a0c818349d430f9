/*
 * Queues frames in a ring between a caller that pushes and a device that pulls, and makes up any
 * shortfall in pull with synthesised frames. Those count as a debt in played_on_, which later
 * pushes pay off by leaving out as many of their own. Nothing here locks, so callers must keep
 * calls from overlapping.
 */
#include "sound_stream.h"

#include <string.h>

sound_stream::sound_stream(int rate_hz, void (*shape)(int16_t *, size_t)) : shape_(shape), guess_(rate_hz) {}

void sound_stream::make_room(size_t n)
{
    const size_t held = waiting();
    if (held + n <= ring_.size())
        return;
    // Positions are masked with size - 1, so the size must stay a power of two: 1600 frames into
    // an empty ring make it 2048.
    size_t size = ring_.empty() ? 1024 : ring_.size();
    while (size < held + n)
        size *= 2;
    std::vector<int16_t> bigger(size);
    for (size_t k = 0; k < held; k++)
        bigger[k] = ring_[(read_ + k) & (ring_.size() - 1)];
    ring_.swap(bigger);
    read_ = 0;
    written_ = held;
}

void sound_stream::put(const int16_t *frames, size_t n)
{
    make_room(n);
    const size_t at = written_ & (ring_.size() - 1);
    const size_t first = n < ring_.size() - at ? n : ring_.size() - at;
    if (frames) {
        memcpy(ring_.data() + at, frames, first * sizeof(int16_t));
        memcpy(ring_.data(), frames + first, (n - first) * sizeof(int16_t));
    } else {
        play_on(ring_.data() + at, first);
        play_on(ring_.data(), n - first);
    }
    written_ += n;
}

void sound_stream::lead(size_t n)
{
    make_room(n);
    for (size_t k = 0; k < n; k++)
        ring_[(written_ + k) & (ring_.size() - 1)] = 0;
    written_ += n;
}

void sound_stream::push(const int16_t *frames, size_t n, const tone_synth &after)
{
    // With 1000 frames owed and fields of 800, the first push is left out whole and leaves 200
    // owed; the second skips 200 and queues 600.
    if (played_on_ >= static_cast<int64_t>(n)) {
        // Still behind what was played on: these frames were heard as the
        // sound before them went on. A new sound among them starts now.
        played_on_ -= static_cast<int64_t>(n);
        // guess_ has already run past the point that after describes, so it is not replaced by it
        // here.
        if (after.wanted() != guess_.wanted())
            guess_.set(after.wanted());
        return;
    }
    const size_t skip = static_cast<size_t>(played_on_);
    played_on_ = 0;
    put(frames + skip, n - skip);
    guess_ = after;
    if (slack_ == 0 || waiting() <= bound_lead_ + slack_)
        return;
    // The device is behind: back to the lead, in silence where there is some.
    dropped_silent_ += drop_silence(n - skip, waiting() - bound_lead_);
    // With a lead of 1600 and a slack of 2400, this cut starts past 11200 waiting frames and goes
    // back to 4000, not to the lead.
    if (waiting() > bound_lead_ + 4 * slack_) {
        const size_t over = waiting() - bound_lead_ - slack_;
        read_ += over;
        dropped_sounding_ += over;
    }
}

size_t sound_stream::drop_silence(size_t recent, size_t n)
{
    // Compacts the last `recent` frames in place, leaving out zeros until n
    // are gone.
    const size_t mask = ring_.size() - 1, from = written_ - recent;
    size_t out = from, gone = 0;
    for (size_t in = from; in < written_; in++) {
        const int16_t v = ring_[in & mask];
        if (v == 0 && gone < n) {
            gone++;
            continue;
        }
        ring_[out++ & mask] = v;
    }
    written_ -= gone;
    return gone;
}

size_t sound_stream::pull(int16_t *out, size_t n)
{
    const size_t own = n < waiting() ? n : waiting();
    if (own > 0) {
        const size_t at = read_ & (ring_.size() - 1);
        const size_t first = own < ring_.size() - at ? own : ring_.size() - at;
        memcpy(out, ring_.data() + at, first * sizeof(int16_t));
        memcpy(out + first, ring_.data(), (own - first) * sizeof(int16_t));
    }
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
    // These frames are not added to played_on_, or later pushes would leave out as many console
    // frames.
    put(nullptr, lead - waiting());
}

void sound_stream::play_on(int16_t *out, size_t n)
{
    guess_.render(out, n);
    if (shape_)
        shape_(out, n);
}
