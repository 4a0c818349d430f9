#include "sound.h"

#include "console_stream.h"
#include "field_clock.h"
#include "framebuffer_memory.h"
#include "screen_layout.h"
#include "screen_sound.h"
#include "timing_log.h"
#include "tone_synth.h"
#include "video_output.h"

#include <SDL.h>
#include <stdarg.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <string>

namespace sound {
namespace {

SDL_AudioDeviceID device = 0;
tone_synth *synth = nullptr;
int rate = 48000;
std::atomic<sound_cue> wanted{sound_cue::off};
std::atomic<bool> muted{false};

pthread_t game_thread;
std::atomic<bool> game_thread_known{false};
screen_sound recogniser;

// The audio thread: the latest cue, then the synthesiser's frames.
void fill(void *, Uint8 *stream, int bytes)
{
    const int64_t called_ns = fields::now_ns();
    const sound_cue cue = muted.load(std::memory_order_relaxed) ? sound_cue::off : wanted.load(std::memory_order_acquire);
    int16_t *out = reinterpret_cast<int16_t *>(stream);
    const size_t frames = static_cast<size_t>(bytes) / sizeof(int16_t);
    synth->set(cue);
    synth->render(out, frames);
    // For the benchmark: when sound starts in the stream after silence.
    static bool sounding = false;
    if (!timing_log::enabled())
        return;
    for (size_t k = 0; k < frames; k++) {
        const bool loud = out[k] != 0;
        if (loud && !sounding)
            timing_log::mark_at("audible", called_ns + static_cast<int64_t>(k) * 1000000000 / rate);
        sounding = loud || (sounding && cue != sound_cue::off);
    }
}

// A line on the process's own standard error (stderr itself draws on the
// game's text console once the game has started it).
__attribute__((format(printf, 1, 2))) void note(const char *fmt, ...)
{
    FILE *err = console_stream::host_stderr();
    va_list ap;
    va_start(ap, fmt);
    vfprintf(err, fmt, ap);
    va_end(ap);
    fflush(err);
}

// The audio libraries' own complaints go nowhere while the device opens:
// a missing device is told in one line of ours.
class quiet_stderr {
public:
    quiet_stderr()
    {
        fflush(stderr);
        saved_ = dup(2);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0)
            dup2(null, 2);
        if (null >= 0)
            ::close(null);
    }
    ~quiet_stderr()
    {
        if (saved_ >= 0) {
            dup2(saved_, 2);
            ::close(saved_);
        }
    }

private:
    int saved_;
};

bool open_device(bool mute, std::string &error)
{
    quiet_stderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // 15 ms a buffer: the tone reaches the device within a buffer of the
    // platform call that saw its pad lit, and the audio thread wakes only
    // 67 times a second while the game waits.
    want.samples = 720;
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    rate = have.freq;
    static tone_synth at_device_rate(rate);
    synth = &at_device_rate;
    muted = mute;
    SDL_PauseAudioDevice(device, 0);
    return true;
}

} // namespace

void open(bool mute)
{
    screen_sound::prepare();
    muted = mute;
    std::string error;
    if (!open_device(mute, error))
        note("tavlo: no sound (%s); the game plays silently\n", error.c_str());
}

void on_game_thread()
{
    game_thread = pthread_self();
    game_thread_known = true;
}

void platform_call()
{
    // Only the game's own calls read the screen (the libraries' threads
    // may sleep through the same functions).
    if (!game_thread_known || !pthread_equal(pthread_self(), game_thread))
        return;
    const bool shown = video_output::on() &&
                       framebuffer_memory::size() >= static_cast<size_t>(screen_layout::row_words) * 480 * sizeof(uint32_t);
    wanted.store(recogniser.update(shown ? framebuffer_memory::cached() : nullptr, fields::now_ns() / 1000),
                 std::memory_order_release);
}

int64_t next_change_ns()
{
    if (!game_thread_known || !pthread_equal(pthread_self(), game_thread))
        return -1;
    const int64_t us = recogniser.next_change();
    return us < 0 ? -1 : us * 1000;
}

void mark_shown(const uint32_t *framebuffer)
{
    static screen_sound seen;
    const sound_cue before = seen.heard();
    const sound_cue now = seen.update(framebuffer, fields::now_ns() / 1000);
    if (now != before && now != sound_cue::off)
        timing_log::mark("shown-sounding");
}

void toggle_mute()
{
    const bool now_muted = !muted.load();
    muted = now_muted;
    if (device == 0)
        note("tavlo: there is no sound to turn %s\n", now_muted ? "off" : "on");
    else
        note("tavlo: sound %s (M turns it %s)\n", now_muted ? "off" : "on", now_muted ? "on" : "off");
}

void close()
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
}

} // namespace sound
