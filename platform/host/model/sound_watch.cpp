/*
 * Turns screen readings into a current cue, and that cue into audio frames. check() compares each
 * reading with the last cue; on a change it brings the listener up to the present, then switches
 * the synthesiser and traces the new cue. Without a listener no frames are rendered, though
 * changes are still traced.
 */
#include "sound_watch.h"

#include "console_clock.h"
#include "framebuffer_memory.h"
#include "screen_layout.h"
#include "screen_sound.h"
#include "tone_synth.h"
#include "trace.h"
#include "trace_events.h"

namespace sound_watch {
namespace {

bool active = false;
screen_sound recogniser;
sound_cue heard_now = sound_cue::off;
tone_synth synth(rate_hz);
listener to;
int64_t frames_rendered = 0;

const uint32_t *screen()
{
    // The areas lie inside the smallest framebuffer of any mode.
    const size_t needed = static_cast<size_t>(screen_layout::row_words) * 480 * sizeof(uint32_t);
    return framebuffer_memory::size() >= needed ? framebuffer_memory::cached() : nullptr;
}

} // namespace

// Rounds up: 20 µs gives frame 1 and 21 µs gives frame 2, since frame 1 falls at about 20.8 µs.
int64_t frame_at(int64_t us) { return (us * rate_hz + 999999) / 1000000; }

void listen(listener l)
{
    to = std::move(l);
    frames_rendered = frame_at(console::now());
}

void render_until(int64_t us)
{
    if (!to)
        return;
    int16_t block[4096];
    for (int64_t end = frame_at(us); frames_rendered < end;) {
        const size_t n = static_cast<size_t>(end - frames_rendered < 4096 ? end - frames_rendered : 4096);
        synth.render(block, n);
        to(block, n);
        frames_rendered += static_cast<int64_t>(n);
    }
}

void start() { active = true; }

void check()
{
    if (!active)
        return;
    const sound_cue now_heard = recogniser.update(screen(), console::now());
    if (now_heard == heard_now)
        return;
    // Frames before this moment belong to the old cue, so they must be rendered before the
    // synthesiser is switched.
    render_until(console::now());
    heard_now = now_heard;
    synth.set(heard_now);
    trace::event(trace_events::sound, sound_cue_name(heard_now));
}

int64_t next_change() { return active ? recogniser.next_change() : -1; }

sound_cue heard() { return heard_now; }

const tone_synth &synthesiser() { return synth; }

} // namespace sound_watch
