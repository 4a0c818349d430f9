// sim.h -- the simulated console: a virtual clock that drives everything
//
// Time is virtual, in microseconds from 0; it moves only inside usleep and
// VIDEO_WaitVSync. Moving it delivers, in time order, what happens on the
// way: scripted input changes, Reset presses, the field boundaries (where
// the controller is sampled and vertical-blank waits end), snapshots, and
// the end of the run.
#pragma once
#include "pad_scan.h"
#include "system.h"

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace sim {

// What happens at a virtual moment, as scripts and options give it.
struct timed_event {
    enum kind_t { buttons_down, buttons_up, stick_main, stick_sub, reset, unplug, plug, snapshot, end } kind;
    int64_t at = 0;      // µs
    int value = 0;       // button mask or stick position
    std::string path;    // snapshot file
};

struct settings {
    uint32_t tv_mode = 0;                  // what VIDEO_GetCurrentTvMode reports
    int64_t clock_epoch = 1767225600;      // calendar seconds at virtual time 0
    int64_t until = 600'000'000;           // the run ends here at the latest (µs)
    std::string trace_path;                // empty: no trace
    std::vector<timed_event> events;       // script and snapshots
    std::string autoplay;                  // empty: no player; else win or lose:R:K
    int games = 1;                         // games the player plays
    std::string timeline_path;             // empty: no timeline picture
    std::string audio_path;                // empty: no sound file
    std::vector<std::string> warnings;     // said on stderr before the run
};

settings &config();

// The clock.
int64_t now();
int64_t field_boundary(int64_t k);
uint64_t fields_passed();       // boundaries reached so far
void advance_to(int64_t t);

// Called on entry to every platform operation: pending output is traced
// and the screen areas are checked.
void platform_call();

// Controller state as the scripts and players set it.
struct controller {
    bool plugged = true;
    pad_sample held;
};
controller &pad0();
// The sample of port 0 taken at the latest field boundary, and its serial.
const pad_sample &latest_sample();
uint64_t latest_serial();

// Hooks run at every field boundary before the controller is sampled.
void on_field(std::function<void(int64_t)> hook);
// Hooks run for every piece of text the program writes.
void on_text(std::function<void(const char *, size_t)> hook);
void text_written(const char *text, size_t length);

// The Reset button's callback as the game registered it.
resetcallback reset_callback();
void set_reset_callback(resetcallback cb);

// Ends the run: final checks, the trace's last line, snapshots, exit 0.
[[noreturn]] void finish(const std::string &how);
// Hooks run when the run ends, after the trace is closed.
void on_finish(std::function<void()> hook);
// Runs in place of the loader's return entry.
[[noreturn]] void leave_for_loader();

} // namespace sim
