// web_clock.h -- time in the page, the field clock, and waiting without blocking
//
// The game's blocking calls wait by handing the page back to the browser
// until their moment comes (the whole program is built to be suspended
// and resumed there). Waiting never relies on a timer alone for short
// waits: the browser stretches chained timers to 4 ms, so the last part
// of a precise wait is done in immediate turns of the event loop.
#pragma once
#include <stdint.h>

namespace web_clock {

// Microseconds since the page started, from the browser's monotonic clock.
int64_t now_us();

// The fields of the chosen TV format: 59.94 a second (NTSC, MPAL) or 50
// (PAL), counted from start(), whatever the display's refresh rate.
void start(bool pal);
// Start of field k, and the index of the first field starting after t.
int64_t boundary(int64_t k);
int64_t next_after(int64_t t);

// Called at every field boundary passed while waiting, with its index,
// before the wait goes on.
using field_routine = void (*)(int64_t field);
void on_field(field_routine routine);

// Called at every platform call and every turn of a wait, after the
// field routine.
using call_routine = void (*)();
void on_call(call_routine routine);

// Wait until t. A precise wait (the game's sleeps) ends within a fraction
// of a millisecond of t; a coarse one (the field wait) may end up to about
// a millisecond late and costs the processor less.
void wait_until(int64_t t, bool precise);
// Run the field routine for boundaries passed since it last ran, then the
// call routine.
void catch_up();

} // namespace web_clock
