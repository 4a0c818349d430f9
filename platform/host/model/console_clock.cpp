// console_clock.cpp -- console time and everything that happens as it moves
#include "console_clock.h"

#include "console_driver.h"
#include "console_input.h"
#include "console_moments.h"
#include "field_rate.h"
#include "screen_watch.h"
#include "sound_watch.h"
#include "trace.h"
#include "trace_events.h"

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>

namespace console {
namespace {

// Moves only in advance_to(), which sets it to each due moment in turn; the rest of the model
// reads it through now().
int64_t time_now = 0;
// Boundaries delivered so far. The next one is always field_count + 1, so field 0, at power-on, is
// never delivered.
uint64_t field_count = 0;
std::vector<timed_event> events;
// Index of the first event not yet delivered. Events before it stay in the vector as the past.
size_t next_event = 0;
bool events_sorted = true;
int64_t limit = INT64_MAX;
driver *the_driver = nullptr;
pthread_t game_thread;
std::vector<std::function<void(int64_t)>> field_hooks;
std::vector<std::function<void()>> finish_hooks;
std::vector<std::function<void(uint32_t)>> sleep_hooks;
std::string how_it_ends;

void sort_events()
{
    // Only the part from next_event on is sorted, so an event already delivered can't move back
    // among those to come.
    if (events_sorted)
        return;
    // Stable: events given for the same moment keep their order.
    std::stable_sort(events.begin() + static_cast<std::ptrdiff_t>(next_event), events.end(),
                     [](const timed_event &a, const timed_event &b) { return a.at < b.at; });
    events_sorted = true;
}

void apply(const timed_event &e)
{
    switch (e.kind) {
    case timed_event::snapshot:
        if (the_driver)
            the_driver->moment(e);
        break;
    case timed_event::end: finish(trace_events::end_script); break;
    default: input_event(e); break;
    }
}

void field_boundary_reached()
{
    // Counted first, so that the driver and the hooks already see this field's number in
    // fields_passed().
    field_count++;
    sound_watch::render_until(time_now);
    if (the_driver)
        the_driver->field(static_cast<int64_t>(field_count));
    for (auto &hook : field_hooks)
        hook(time_now);
    // Comes last: input the driver sets in its turn above is then part of this field's sample, not
    // the next one's.
    sample_controller();
}

} // namespace

settings &config()
{
    static settings s;
    return s;
}

void attach(driver &d)
{
    // The calling thread becomes the game's thread, so this must run on the thread that will run
    // the game.
    the_driver = &d;
    game_thread = pthread_self();
}

bool on_game_thread() { return !the_driver || pthread_equal(pthread_self(), game_thread); }

int64_t now() { return time_now; }

int64_t field_boundary(int64_t k)
{
    return field_rate::boundary(field_rate::of_format(config().tv_mode), k, 1000000);
}

uint64_t fields_passed() { return field_count; }

void schedule(const std::vector<timed_event> &more)
{
    events.insert(events.end(), more.begin(), more.end());
    events_sorted = false;
}

std::vector<timed_event> still_to_come()
{
    sort_events();
    return {events.begin() + static_cast<std::ptrdiff_t>(next_event), events.end()};
}

void set_limit(int64_t us) { limit = us; }

void advance_to(int64_t t)
{
    sort_events();
    for (;;) {
        // Worked out anew on each pass, as field_count grows with every boundary. With 60000
        // fields in 1001 s, field 1 falls at 16683 µs and field 2 at 33366 µs.
        const int64_t field_at = field_boundary(static_cast<int64_t>(field_count) + 1);
        const int64_t event_at = next_event < events.size() ? events[next_event].at : INT64_MAX;
        // A negative next_change() means that no change is due; INT64_MAX then stands for never.
        const int64_t sound_at = sound_watch::next_change() >= 0 ? sound_watch::next_change() : INT64_MAX;
        int64_t at = 0;
        const console_moments::due next = console_moments::first(t, event_at, field_at, sound_at, limit, at);
        if (next == console_moments::due::none)
            break;
        // Time moves before the event is handled, so that whatever runs below reads the event's
        // own moment from now(), not the target t.
        time_now = at;
        switch (next) {
        case console_moments::due::input: apply(events[next_event++]); break;
        case console_moments::due::field: field_boundary_reached(); break;
        case console_moments::due::sound: sound_watch::check(); break; // the buzz ends inside a sleep
        default: finish(trace_events::end_until);
        }
    }
    // Covers the rest of the way. A sleep from 0 to 20000 µs with no events due stops at field 1
    // (16683 µs), then ends here at 20000.
    time_now = t;
}

void platform_call()
{
    // Text goes first, so that it stands in the trace ahead of screen and sound changes found in
    // the same call.
    trace::flush_text();
    screen_watch::check();
    sound_watch::check();
}

void on_field(std::function<void(int64_t)> hook) { field_hooks.push_back(std::move(hook)); }

void on_sleep(std::function<void(uint32_t)> hook) { sleep_hooks.push_back(std::move(hook)); }

void sleep_started(uint32_t asked)
{
    for (auto &hook : sleep_hooks)
        hook(asked);
}

void finish(const std::string &how)
{
    // Set before the hooks run, because a finish hook may ask ending() how the run ended, as the
    // recording's does.
    how_it_ends = how;
    platform_call();
    sound_watch::render_until(time_now);
    trace::event("%s", how.c_str());
    trace::close();
    for (auto &hook : finish_hooks)
        hook();
    // ended() does not return. Without a driver the program exits here with status 0.
    if (the_driver)
        the_driver->ended(how);
    fflush(stdout);
    exit(0);
}

void leave_for_loader() { finish(trace_events::exit_loader); }

void on_finish(std::function<void()> hook) { finish_hooks.push_back(std::move(hook)); }

const std::string &ending() { return how_it_ends; }

} // namespace console
