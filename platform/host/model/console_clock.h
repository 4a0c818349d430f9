// console_clock.h -- console time: microseconds from power-on
//
// Console time moves only inside the game's sleeps and field waits. Moving
// it delivers, in time order, what falls due on the way: the input given
// ahead (a script), the field boundaries (where the driver gives the
// boundary's input and the controller is sampled), the sound's own
// changes, and the end of the run. Fields come 60000 every 1001 s (59.94 a
// second: NTSC, MPAL and any other format) or 50 a second (PAL) from
// power-on.
#pragma once
#include "script_table.h"

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace console {

// The console as it is powered on.
struct settings {
    uint32_t tv_mode = 0;             // what VIDEO_GetCurrentTvMode reports
    int64_t clock_epoch = 1767225600; // calendar seconds at console time 0
    int64_t clock_fraction_us = 0;    // and µs past that second, 0 to 999999
};
settings &config();

// What happens at a console moment, as scripts and drivers give it.
struct timed_event {
    // Numbered as the console image's script table numbers them.
    enum kind_t : uint32_t {
        buttons_down = script_table::buttons_down,
        buttons_up = script_table::buttons_up,
        stick_main = script_table::stick_main,
        stick_sub = script_table::stick_sub,
        reset = script_table::reset,
        unplug = script_table::unplug,
        plug = script_table::plug,
        snapshot = 7, // a driver's moment: the table has none
        end = script_table::end,
    } kind;
    int64_t at = 0;   // µs
    int value = 0;    // button mask or stick position
    std::string path; // snapshot file
};

int64_t now();
// The start of field k, in µs (rounded down).
int64_t field_boundary(int64_t k);
uint64_t fields_passed(); // boundaries reached so far
void advance_to(int64_t t);

// Input given ahead: applied at its moments in time order (those of one
// moment in the order given), before a field boundary of the same moment.
void schedule(const std::vector<timed_event> &events);
// What was given ahead and has not come yet.
std::vector<timed_event> still_to_come();
// The run ends at this console time ("end until"); none by default.
void set_limit(int64_t us);

// Whether the caller runs on the game's thread: the one the driver was
// attached on (any thread before that).
bool on_game_thread();

// Called on entry to every platform operation: pending output is traced,
// the screen areas and what is heard are checked.
void platform_call();

// Hooks run at every field boundary, after the driver's turn and before
// the controller is sampled.
void on_field(std::function<void(int64_t)> hook);

// Hooks run as the game starts a sleep, with the µs it asked for, at the
// sleep's start (after the platform call's checks).
void on_sleep(std::function<void(uint32_t)> hook);
void sleep_started(uint32_t asked);

// Ends the run: final checks, the trace's last line ("<how>"), the finish
// hooks, then the driver's end.
[[noreturn]] void finish(const std::string &how);
// Hooks run when the run ends, after the trace is closed.
void on_finish(std::function<void()> hook);
// How the run ends, as finish() was told; empty before.
const std::string &ending();
// Runs in place of the loader's return entry: finish("exit loader").
[[noreturn]] void leave_for_loader();

} // namespace console
