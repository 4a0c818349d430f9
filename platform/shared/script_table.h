// script_table.h -- a script as the console image takes it at power-on
//
// The harness resolves a script on the host (its power-on settings and its
// input, as tavlo-sim would play it) and places the table in the image's
// memory before the program starts. All fields are big-endian, as the
// console reads them:
//
//   offset  0  magic "TVSC"
//           4  version (1)
//           8  events: how many follow the header
//          12  TV format, as VIDEO_GetCurrentTvMode reports it
//          16  calendar seconds at console time 0 (signed 64 bits)
//          24  and microseconds past that second, 0 to 999999
//          32  the run's time limit in console µs (signed 64 bits)
//          40  CRC-32 (the common polynomial) of the event records
//          44  0
//          48  the events, in the order they apply: 16 bytes each,
//              console µs (signed 64 bits), kind, value (signed 32 bits)
#pragma once
#include <stdint.h>

namespace script_table {

inline constexpr uint32_t magic = 0x54565343; // "TVSC"
inline constexpr uint32_t version = 1;
inline constexpr uint32_t header_bytes = 48;
inline constexpr uint32_t event_bytes = 16;

// What an event does, numbered as in the table.
enum kind : uint32_t {
    buttons_down = 0, // value: the buttons' mask
    buttons_up = 1,
    stick_main = 2, // value: the main stick's vertical position, -128 to 127
    stick_sub = 3,  // the C stick's
    reset = 4,      // the Reset button goes down
    unplug = 5,
    plug = 6,
    end = 8, // the script's end: the run stops here
};

struct header {
    uint32_t magic, version, events, tv_mode;
    int64_t clock_seconds, clock_fraction_us, until_us;
    uint32_t crc, reserved;
};
static_assert(sizeof(header) == header_bytes);

struct event {
    int64_t at;
    uint32_t kind;
    int32_t value;
};
static_assert(sizeof(event) == event_bytes);

} // namespace script_table
