// clock.cpp -- virtual time and everything that happens as it moves
#include "field_rate.h"
#include "screen_watch.h"
#include "sim.h"
#include "snapshot.h"
#include "sound_watch.h"
#include "console_stream.h"
#include "trace.h"

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

namespace sim {
namespace {

int64_t time_now = 0;
// Fields whose boundary has passed; it also numbers sample0, so an unchanged count means an
// unchanged sample.
uint64_t field_count = 0;
// Index of the first event not yet applied; it is meaningful only once the list is sorted.
size_t next_event = 0;
bool events_sorted = false;
controller port0;
pad_sample sample0;
std::vector<std::function<void(int64_t)>> field_hooks;
std::vector<std::function<void(const char *, size_t)>> text_hooks;
std::vector<std::function<void()>> finish_hooks;
resetcallback reset_cb_registered = nullptr;

bool pal_timing() { return config().tv_mode == 1; }

void sort_events()
{
    if (events_sorted)
        return;
    // Stable: events given for the same moment keep their order.
    std::stable_sort(config().events.begin(), config().events.end(),
                     [](const timed_event &a, const timed_event &b) { return a.at < b.at; });
    // Sorting happens once: next_event points into this order, and a later sort could move events
    // across it.
    events_sorted = true;
}

void apply(const timed_event &e)
{
    switch (e.kind) {
    case timed_event::buttons_down: port0.held.buttons = static_cast<uint16_t>(port0.held.buttons | e.value); break;
    case timed_event::buttons_up: port0.held.buttons = static_cast<uint16_t>(port0.held.buttons & ~e.value); break;
    case timed_event::stick_main: port0.held.stick_y = static_cast<int8_t>(e.value); break;
    case timed_event::stick_sub: port0.held.substick_y = static_cast<int8_t>(e.value); break;
    case timed_event::unplug: port0.plugged = false; break;
    case timed_event::plug: port0.plugged = true; break;
    case timed_event::reset:
        trace::event("reset");
        if (reset_cb_registered)
            reset_cb_registered();
        break;
    case timed_event::snapshot: snapshot::write(e.path); break;
    case timed_event::end: finish("end script"); break;
    }
}

void field_boundary_reached()
{
    // Counted before the hooks run, so they see this field's number; the sample is taken after
    // them, so a press they make through pad0() counts in this same field.
    field_count++;
    for (auto &hook : field_hooks)
        hook(time_now);
    // Input reaches the sample only here, so a button pressed and released between two boundaries
    // is not seen. Unplugged reads as a default sample, yet held is kept, so buttons still down
    // come back on plugging in.
    sample0 = port0.plugged ? port0.held : pad_sample{};
}

} // namespace

settings &config()
{
    static settings s;
    return s;
}

int64_t now() { return time_now; }

int64_t field_boundary(int64_t k)
{
    return field_rate::boundary(field_rate::of(pal_timing()), k, 1000000);
}

uint64_t fields_passed() { return field_count; }

void advance_to(int64_t t)
{
    sort_events();
    auto &events = config().events;
    // Each pass handles the one earliest thing due, and works out the moments afresh because
    // handling one can change the others. From 0 to 20000 us on NTSC, field 1 falls at 16683;
    // field 2, at 33366, is too late, so the clock then goes straight to 20000.
    for (;;) {
        const int64_t field_at = field_boundary(static_cast<int64_t>(field_count) + 1);
        const int64_t event_at = next_event < events.size() ? events[next_event].at : INT64_MAX;
        const int64_t limit = config().until;
        const int64_t sound_at = sound_watch::next_change() >= 0 ? sound_watch::next_change() : INT64_MAX;
        const int64_t at = std::min({field_at, event_at, limit, sound_at});
        // Things due exactly at t still happen. Those sharing a moment take one pass each, the
        // time limit last, so an event or field that falls on the limit itself is handled before
        // the run ends.
        if (at > t)
            break;
        time_now = at;
        // At one moment: input and Reset first, then the field's sample.
        if (event_at == at)
            apply(events[next_event++]);
        else if (field_at == at)
            field_boundary_reached();
        else if (sound_at == at)
            sound_watch::check(); // the buzz ends inside a sleep
        else
            finish("end until");
    }
    time_now = t;
}

void platform_call()
{
    // Pending text goes first, so that it stands in the trace ahead of the event the caller writes
    // next, such as usleep's sleep line.
    trace::flush_text();
    screen_watch::check();
    sound_watch::check();
}

controller &pad0() { return port0; }
const pad_sample &latest_sample() { return sample0; }
uint64_t latest_serial() { return field_count; }

void on_field(std::function<void(int64_t)> hook) { field_hooks.push_back(std::move(hook)); }
void on_text(std::function<void(const char *, size_t)> hook) { text_hooks.push_back(std::move(hook)); }

void text_written(const char *text, size_t length)
{
    trace::text(text, length);
    for (auto &hook : text_hooks)
        hook(text, length);
}

resetcallback reset_callback() { return reset_cb_registered; }
void set_reset_callback(resetcallback cb) { reset_cb_registered = cb; }

// Ends the process and does not return to its caller; the trace gets its closing line before it is
// closed, and the finish hooks run before exit().
void finish(const std::string &how)
{
    platform_call();
    trace::event("%s", how.c_str());
    // Snapshots asked for after the run ended show the last screen.
    for (size_t k = next_event; k < config().events.size(); k++)
        if (config().events[k].kind == timed_event::snapshot)
            snapshot::write(config().events[k].path);
    trace::close();
    for (auto &hook : finish_hooks)
        hook();
    fflush(stdout);
    fprintf(console_stream::host_stderr(), "tavlo-sim: %s at %lld us\n", how == "exit loader" ? "left for the loader" : "stopped",
            static_cast<long long>(time_now));
    exit(0);
}

void leave_for_loader() { finish("exit loader"); }

void on_finish(std::function<void()> hook) { finish_hooks.push_back(std::move(hook)); }

} // namespace sim
