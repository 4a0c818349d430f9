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
wav_writer wav;
std::string wav_path;
} // namespace

void record(const char *path)
{
    if (!wav.open(path, sound_watch::rate_hz)) {
        fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the sound %s\n", path);
        exit(2);
    }
    wav_path = path;
    sound_watch::listen([](const int16_t *frames, size_t n) { wav.write(frames, n); });
    console::on_finish([] {
        if (!wav.close()) {
            fprintf(console_stream::host_stderr(), "tavlo-sim: cannot write the sound %s\n", wav_path.c_str());
            exit(2);
        }
    });
}

} // namespace audio_file
