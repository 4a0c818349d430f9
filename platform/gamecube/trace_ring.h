// trace_ring.h -- the run's trace lines, kept in memory for the harness
//
// The lines are the simulated console's trace lines, on console time. They
// go into a ring that the harness reads from the running program: bytes
// [0, written) have been written, byte n at data[n % size]; once the run
// has ended, `ended` is 1 and no more come. The program never waits for a
// reader: a reader that falls a whole ring behind has lost lines, and can
// tell from `written`.
#pragma once
#include <stddef.h>
#include <stdint.h>

inline constexpr uint32_t trace_ring_bytes = 1u << 20;

struct trace_ring_record {
    volatile uint32_t written; // bytes written so far (a whole line at a time)
    volatile uint32_t ended;   // 1 once the run's last line is written
    uint32_t size;             // trace_ring_bytes
    uint32_t reserved;
    char data[trace_ring_bytes];
};
extern "C" trace_ring_record trace_ring;

// How well the image kept console time. Read by the harness beside the
// trace.
struct pace_record {
    volatile uint32_t late_sleeps;    // sleeps that ended after their console time
    volatile uint32_t latest_us;      // the largest lateness of those, in µs
    volatile uint32_t missed_fields;  // field waits called after their field had begun on screen
    volatile uint32_t script_events;  // the script's events taken at power-on, its end included (0: none)
    volatile uint32_t missed_by_us;   // the largest lateness of those field waits, in µs
    volatile uint32_t first_field;    // the video interrupt before console field 1's
    volatile uint64_t origin;         // the timebase at console time 0
};
extern "C" pace_record pace;
