// sound.cpp -- the shared recogniser at every platform call, on console time
#include "sound.h"

#include "ai.h"
#include "console_time.h"
#include "hardware.h"
#include "screen_sound.h"
#include "trace_events.h"
#include "trace_out.h"

namespace sound {
namespace {

const uint32_t *shown = nullptr; // through the uncached view
screen_sound recogniser;
sound_cue heard = sound_cue::off;

} // namespace

void start()
{
    screen_sound::prepare();
    ai::start();
}

void output(const void *framebuffer)
{
    // The game draws through the uncached view: read what it stored.
    shown = framebuffer ? reinterpret_cast<const uint32_t *>(hw::physical(framebuffer) | 0xC0000000u) : nullptr;
}

void check()
{
    const sound_cue now_heard = recogniser.update(shown, console_time::now());
    if (now_heard != heard) {
        heard = now_heard;
        trace_out::event(trace_events::sound, sound_cue_name(heard));
    }
    ai::play(heard);
}

int64_t next_change() { return recogniser.next_change(); }

} // namespace sound
