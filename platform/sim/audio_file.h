// audio_file.h -- what is heard over the whole run, into a WAV file
#pragma once

namespace audio_file {

// Write the run's sound to `path` from now on (exits with a message if it
// cannot); the file is completed when the run ends.
void record(const char *path);

} // namespace audio_file
