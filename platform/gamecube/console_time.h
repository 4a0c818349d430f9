// console_time.h -- console time: microseconds from power-on, as the model keeps it
//
// Console time moves only inside the game's sleeps and field waits: a sleep
// of n µs ends n µs of console time after the previous wait ended, a field
// wait at the first field boundary after the time it was called, and the
// game's code between two waits takes none. Real time follows: every
// moment is waited for on the timebase (a field boundary on the video
// interrupt), counted from the field the first field wait ended at. Code
// that runs longer than the next sleep makes that sleep return late, and
// the next ones keep their console times; a field wait called after its
// field began is a missed field. Both are counted (trace_ring.h's pace).
//
// On the way, in time order, come the script's input, the field boundaries
// (the controller's sample, a press of the Reset switch), the sound's own
// changes and the script's time limit.
#pragma once
#include "pad_scan.h"

#include <stdint.h>

namespace console_time {

// Before main: the script, if the harness left one, and the trace.
void start();

int64_t now();
// A sleep of `us` and a field wait, each traced.
void sleep(uint32_t us);
void wait_field();

// Called on entry to every platform operation: pending text is traced,
// the screen areas and what is heard are read.
void platform_call();

// The sample of the latest field boundary, and its number.
void latest_sample(uint64_t &serial, pad_sample &s);

// The TV format VIDEO_GetCurrentTvMode reports: the script's, else the
// video interface's.
uint32_t tv_mode(uint32_t hardware);
// Calendar seconds now, when a script sets the clock; false otherwise.
bool calendar(int64_t &seconds);

// In place of the loader's return entry while a script plays: the trace's
// last line, then the program stops there.
[[noreturn]] void leave_for_loader();

} // namespace console_time
