/*
 * Carries each field's cue to the scoreboard, and a changed one to the synthesiser and the page.
 * heard keeps the last cue, so a synthesiser started later takes up the current one.
 */
#include "sound.h"

#include "page.h"
#include "score.h"
#include "sound_watch.h"
#include "tone_synth.h"

#include <emscripten.h>
#include <stdint.h>

#include <memory>
#include <vector>

namespace {
sound_cue heard = sound_cue::off;
std::unique_ptr<tone_synth> synth;
std::vector<int16_t> block;
} // namespace

namespace sound {
void follow()
{
    const sound_cue now = sound_watch::heard();
    // Before the comparison, so the scoreboard is fed at every field, changed or not.
    score::heard(now);
    if (now == heard)
        return;
    heard = now;
    if (synth)
        synth->set(now);
    page::sound_cue(static_cast<int>(now));
}
} // namespace sound

// The page's audio output has started, at this sample rate.
extern "C" EMSCRIPTEN_KEEPALIVE void tavlo_sound_start(int rate_hz)
{
    synth = std::make_unique<tone_synth>(rate_hz);
    synth->set(heard);
}

// Room for a block of `frames` samples.
extern "C" EMSCRIPTEN_KEEPALIVE int16_t *tavlo_sound_buffer(int frames)
{
    // Growing may move the block, and pointers from earlier calls then no longer hold.
    block.resize(static_cast<size_t>(frames));
    return block.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE void tavlo_sound_render(int16_t *out, int frames)
{
    if (synth && frames > 0)
        synth->render(out, static_cast<size_t>(frames));
}
