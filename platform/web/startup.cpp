// startup.cpp -- the console as the page's address sets it up; the way out
//
// The page starts the game's main only once this has set the console up:
// its TV format, calendar time and input (?tv=, ?clock=, ?script=, as
// tavlo-sim's --tv, --clock and --script take them), and its trace. There
// is no loader in a page: the game's call of its return entry traps (no
// function has that index), the page takes the trap for the way out
// (library_tavlo.js) and calls tavlo_leave, and the page's button starts
// the game afresh by loading the page again.
#include "console_clock.h"
#include "countdown.h"
#include "framebuffer_compare.h"
#include "page.h"
#include "page_driver.h"
#include "pictures.h"
#include "recording.h"
#include "script.h"
#include "sound.h"
#include "trace.h"

#include <emscripten.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string trace_text;
double trace_dropped = 0; // bytes of the trace's start no longer kept
std::string recording_text;

// The trace kept for ?trace: its last part, between half the page's bound
// and the bound (8 MiB unless the address says less), in whole lines, so
// that a page left open for hours holds no more.
size_t trace_kept = 0;

void keep_trace(std::string_view line)
{
    trace_text.append(line);
    if (trace_text.size() <= trace_kept)
        return;
    size_t cut = trace_text.find('\n', trace_text.size() - trace_kept / 2);
    cut = cut == std::string::npos ? trace_text.size() : cut + 1;
    trace_text.erase(0, cut);
    trace_dropped += static_cast<double>(cut);
}

// A scripted run ends at the script's end, and at the latest where
// tavlo-sim's does: 600 s, or the script's last moment if later.
constexpr int64_t scripted_run_us = 600'000'000;

} // namespace

// 1 if the game may start; 0 if the address asks for what cannot be (the
// page says why).
extern "C" EMSCRIPTEN_KEEPALIVE int tavlo_setup()
{
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    pictures::unpack();

    std::string name, text, error;
    std::vector<console::timed_event> events;
    script::directives found;
    const bool scripted = page::script(name, text);
    if (scripted && !script::parse(text, name, events, found, error)) {
        page::refuse(error);
        return 0;
    }
    if (found.cut_line)
        page::warn(name + ":" + std::to_string(found.cut_line) +
                   ": the last line has no line end (cut short?) and is left out");

    console::settings &machine = console::config();
    machine.tv_mode = page::tv_given() || !found.tv_mode ? page::tv_mode() : *found.tv_mode;
    std::string clock;
    script::calendar at;
    if (page::clock(clock)) {
        if (!script::parse_clock(clock, at)) {
            page::refuse("clock=" + clock + ": not a calendar time (seconds since 1970, to the microsecond at most)");
            return 0;
        }
        machine.clock_epoch = at.seconds;
        machine.clock_fraction_us = at.fraction_us;
    } else if (found.clock) {
        machine.clock_epoch = found.clock->seconds;
        machine.clock_fraction_us = found.clock->fraction_us;
    } else if (!scripted) {
        // A game played at the page draws its sequence from today's time.
        machine.clock_epoch = page::calendar_seconds();
    }

    if (page::traced()) {
        trace_kept = page::trace_kept();
        trace::open(keep_trace);
    }
    framebuffer_compare::at_every_call(page::traced());

    // What is heard, and the scoreboard with the best kept, from the start.
    sound::follow();
    countdown::follow();

    // What reaches the console from here on, for the page's "Save recording".
    recording::start("the page", [](const std::string &what) { page::warn(what); });
    static page_driver driver(!scripted);
    console::attach(driver);
    if (scripted) {
        int64_t until = scripted_run_us;
        for (const console::timed_event &e : events)
            until = std::max(until, e.at);
        console::schedule(events);
        console::set_limit(until);
    }
    return 1;
}

// In place of the loader's return entry.
extern "C" EMSCRIPTEN_KEEPALIVE void tavlo_leave() { console::leave_for_loader(); }

// The recording so far (a run still going ends where it is): its bytes,
// kept until the next call, and then their count.
extern "C" EMSCRIPTEN_KEEPALIVE const char *tavlo_recording_text()
{
    recording_text = recording::so_far();
    return recording_text.data();
}
extern "C" EMSCRIPTEN_KEEPALIVE size_t tavlo_recording_length() { return recording_text.size(); }

// The trace kept so far: its bytes and their count, and how many bytes of
// its start are no longer kept.
extern "C" EMSCRIPTEN_KEEPALIVE const char *tavlo_trace_text() { return trace_text.data(); }
extern "C" EMSCRIPTEN_KEEPALIVE size_t tavlo_trace_length() { return trace_text.size(); }
extern "C" EMSCRIPTEN_KEEPALIVE double tavlo_trace_dropped() { return trace_dropped; }
