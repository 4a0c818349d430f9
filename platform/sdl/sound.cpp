#include "sound.h"

#include "console_stream.h"
#include "field_clock.h"
#include "sound_stream.h"
#include "sound_watch.h"
#include "timing_log.h"
#include "volume.h"

#include <SDL.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>

namespace sound {
namespace {

SDL_AudioDeviceID device = 0;
std::atomic<bool> muted{false};
// For the benchmark: whether the stream sounds, and its silent frames in a row.
bool sounding = false;
int quiet_frames = 0;

// Silence ahead at console time 0. Each field's frames go to the stream as
// the console reaches the field's end, which is the field's real start, so
// every console frame plays this lead and a device buffer after its moment
// (about 48 ms). The lead outlasts a device buffer, a field and a late
// wake-up of some milliseconds; later than that, the stream plays on.
constexpr int device_frames = 720; // 15 ms, a whole number of ms
constexpr int latency_frames = 1600;
// A device slower than 48 kHz lets frames pile up: past the lead and this
// much (50 ms), silent frames are left out until the lead is back.
constexpr int slack_frames = 2400;

// What the window's listener hears of frames the stream makes itself.
void as_heard(int16_t *frames, size_t n)
{
    if (muted)
        memset(frames, 0, n * sizeof(int16_t));
    else
        volume::apply(frames, n);
}

sound_stream stream(sound_watch::rate_hz, as_heard);

// The audio thread: the device's next frames, under the device's lock.
void SDLCALL fill(void *, Uint8 *bytes, int len)
{
    stream.pull(reinterpret_cast<int16_t *>(bytes), static_cast<size_t>(len) / sizeof(int16_t));
}

// The console's sound of one field, behind the fields before it.
void queue(const int16_t *frames, size_t n)
{
    static std::vector<int16_t> heard;
    const int64_t queued_at = fields::now_ns();
    // What the console made, at the window's volume, or silence when muted.
    heard.assign(frames, frames + n);
    as_heard(heard.data(), n);
    frames = heard.data();
    SDL_LockAudioDevice(device);
    const int64_t before = stream.ahead();
    stream.push(frames, n, sound_watch::synthesiser());
    SDL_UnlockAudioDevice(device);
    if (!timing_log::enabled())
        return;
    // For the benchmark: when sound starts in the stream after a millisecond
    // of silence (a wave's zero crossings are no start).
    for (size_t k = 0; k < n; k++) {
        quiet_frames = frames[k] != 0 ? 0 : quiet_frames + 1;
        if (frames[k] != 0 && !sounding)
            timing_log::mark_at("audible", queued_at + (before + device_frames + static_cast<int64_t>(k)) * 1000000000 /
                                               sound_watch::rate_hz);
        sounding = frames[k] != 0 || (sounding && quiet_frames < sound_watch::rate_hz / 1000);
    }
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
    want.samples = device_frames;
    want.callback = fill;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    muted = mute;
    return true;
}

} // namespace

void open(bool mute)
{
    muted = mute;
    std::string error;
    if (!open_device(mute, error))
        console_stream::note("tavlo: no sound (%s); the game plays silently\n", error.c_str());
}

void start()
{
    if (device == 0)
        return;
    stream.lead(latency_frames);
    stream.keep_within(latency_frames, slack_frames);
    sound_watch::listen(queue);
    SDL_PauseAudioDevice(device, 0);
}

void held_up()
{
    if (device == 0)
        return;
    SDL_LockAudioDevice(device);
    stream.held_up(latency_frames);
    SDL_UnlockAudioDevice(device);
}

void toggle_mute()
{
    muted = !muted;
    if (device == 0)
        console_stream::note("tavlo: there is no sound to turn %s\n", muted ? "off" : "on");
    else
        console_stream::note("tavlo: sound %s (M turns it %s)\n", muted ? "off" : "on", muted ? "on" : "off");
}

void drain()
{
    // The last field's sound is a latency behind; a stalled device is not
    // waited for long.
    const int64_t give_up = fields::now_ns() + 500'000'000;
    auto waiting = [] {
        SDL_LockAudioDevice(device);
        const size_t n = stream.waiting();
        SDL_UnlockAudioDevice(device);
        return n;
    };
    while (device != 0 && waiting() > 0 && fields::now_ns() < give_up)
        SDL_Delay(5);
}

void report()
{
    if (device == 0)
        return;
    SDL_LockAudioDevice(device);
    const unsigned long long silent = stream.dropped_silent(), sounding = stream.dropped_sounding();
    SDL_UnlockAudioDevice(device);
    // In the timing log, so that what was heard can be matched with the
    // console's sound; a skip that could be heard is also said.
    timing_log::mark_at("sound-left-out-silent", static_cast<long long>(silent));
    timing_log::mark_at("sound-left-out-sounding", static_cast<long long>(sounding));
    if (sounding)
        console_stream::note("tavlo: sound: the device played slower than the game; %llu sounding frames were "
                             "left out to keep the latency\n",
                             sounding);
}

void close()
{
    if (device != 0)
        SDL_CloseAudioDevice(device);
    device = 0;
}

} // namespace sound
