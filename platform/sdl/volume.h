// volume.h -- the window's volume, 0 to 100: the keys - and =, --volume,
// and the settings file that keeps it between runs
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace volume {

// At start-up, before the sound opens: `given` (0 to 100, from --volume,
// for this run), or with -1 the kept volume. A bad settings file is one
// line on stderr, and the volume is full; it is then left as it is, and
// the keys set the volume for this run only.
void start(int given);
int current();
// The keys - and =: down or up by 5 and kept; a line on stderr says the
// new volume, or that it could not be kept.
void step(int by);
// A step's volume could not be written to the settings file: the program
// plays on and ends with status 2.
bool not_kept();

// The gain of a volume, as a fraction of 65536: the volume squared, so
// that each step sounds about as large as the next.
int32_t gain_q16(int volume);
// Called on the audio thread: scales the synthesiser's frames.
void apply(int16_t *frames, size_t n);

} // namespace volume
