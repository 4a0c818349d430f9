/*
 * Streams the samples sound_watch hands over into a WAV file: record() opens it, the listener
 * appends each block and the finish hook closes it, and a failure at one of these steps ends the
 * process with status 2.
 */
#include "audio_file.h"

#include "console_clock.h"
#include "console_stream.h"
#include "sound_watch.h"
#include "wav_writer.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace audio_file {
namespace {
// Kept at namespace scope because the captureless callbacks outlive record().
wav_writer wav;
std::string wav_path;

[[noreturn]] void cannot_write()
{
    fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the sound %s: %s\n", wav_path.c_str(),
            wav.error().c_str());
    exit(2);
}

} // namespace

void record(const char *path)
{
    wav_path = path;
    if (!wav.open(path, sound_watch::rate_hz))
        cannot_write();
    sound_watch::listen([](const int16_t *frames, size_t n) {
        if (!wav.write(frames, n))
            cannot_write();
    });
    console::on_finish([] {
        if (!wav.close())
            cannot_write();
    });
}

} // namespace audio_file
