/*
 * Follows the cue recognised from the screen and, when recording, renders it to a WAV file. On a
 * change, check() first renders the old cue up to now and then switches the synthesiser, so the
 * sound keeps to the virtual clock. record() opens the file and arranges for the last stretch to
 * be rendered and the file closed when the run finishes.
 */
#include "sound_watch.h"

#include "console_stream.h"
#include "framebuffer_memory.h"
#include "screen_layout.h"
#include "screen_sound.h"
#include "sim.h"
#include "tone_synth.h"
#include "trace.h"
#include "wav_writer.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace sound_watch {
namespace {

bool active = false;
screen_sound recogniser;
sound_cue heard = sound_cue::off;
tone_synth synth(rate_hz);
wav_writer wav;
std::string wav_path;
int64_t frames_written = 0;

// Render the sound up to (not including) the frame of virtual time `us`.
void render_until(int64_t us)
{
    if (!wav.is_open())
        return;
    int16_t block[4096];
    // Works in blocks: 10000 frames due go out as 4096, 4096 and 1808.
    for (int64_t end = frame_at(us); frames_written < end;) {
        const size_t n = static_cast<size_t>(end - frames_written < 4096 ? end - frames_written : 4096);
        synth.render(block, n);
        wav.write(block, n);
        frames_written += static_cast<int64_t>(n);
    }
}

const uint32_t *screen()
{
    // The areas lie inside the smallest framebuffer of any mode.
    const size_t needed = static_cast<size_t>(screen_layout::row_words) * 480 * sizeof(uint32_t);
    return framebuffer_memory::size() >= needed ? framebuffer_memory::cached() : nullptr;
}

} // namespace

// Rounds up to a whole frame: 1 µs gives frame 1, and 1000 µs gives exactly 48.
int64_t frame_at(int64_t us) { return (us * rate_hz + 999999) / 1000000; }

void record(const char *path)
{
    if (!wav.open(path, rate_hz)) {
        fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the sound %s\n", path);
        exit(2);
    }
    wav_path = path;
    sim::on_finish([] {
        render_until(sim::now());
        if (!wav.close()) {
            fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the sound %s\n", wav_path.c_str());
            exit(2);
        }
    });
}

void start() { active = true; }

void check()
{
    if (!active)
        return;
    const sound_cue now_heard = recogniser.update(screen(), sim::now());
    if (now_heard == heard)
        return;
    render_until(sim::now());
    heard = now_heard;
    synth.set(heard);
    trace::event("sound %s", sound_cue_name(heard));
}

int64_t next_change() { return active ? recogniser.next_change() : -1; }

} // namespace sound_watch
