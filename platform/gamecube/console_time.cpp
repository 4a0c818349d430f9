// console_time.cpp -- console time on the timebase, and what falls due on the way
#include "console_time.h"

#include "console_moments.h"
#include "controller_port.h"
#include "decrementer.h"
#include "field_rate.h"
#include "hardware.h"
#include "pi.h"
#include "reset_registry.h"
#include "screen_watch.h"
#include "script_input.h"
#include "si.h"
#include "sound.h"
#include "trace_events.h"
#include "trace_out.h"
#include "trace_ring.h"
#include "vi.h"

pace_record pace;

namespace console_time {
namespace {

constexpr int64_t never = INT64_MAX;

int64_t time_now = 0;
int64_t fields = 0; // field boundaries passed
pad_sample sample;  // the controller at the latest one
controller_port::port scripted_port;
uint32_t next_event = 0;
uint32_t resets_taken = 0; // presses of the switch handed to the game

// Real time: console time t is the timebase's origin + t µs. Field k
// shows on screen from video interrupt number first_field + k, which comes
// picture_lead after the field's boundary in console time (or by the
// timebase while the output is off): the drawing the game does after a
// sleep that ends just before a boundary, and before its field wait, is
// then whole when the field's scan begins.
constexpr uint64_t picture_lead_us = 2000;
bool anchored = false;
uint64_t origin = 0;
uint32_t first_field = 0;
bool on_interrupts = false;
field_rate::rate rate = field_rate::ntsc;

int64_t boundary_us(int64_t k) { return field_rate::boundary(rate, k, 1000000); }

uint64_t real_time(int64_t us) { return origin + hw::ticks_from_us(static_cast<uint64_t>(us)); }

uint64_t field_ticks(int64_t k) { return static_cast<uint64_t>(field_rate::boundary(rate, k, hw::timebase_hz)); }

// Returns how many ticks late the wait was called, 0 if in time.
uint64_t wait_timebase(uint64_t until)
{
    const uint64_t called = hw::timebase();
    if (called >= until)
        return called - until;
    for (uint64_t now = called; now < until; now = hw::timebase()) {
        const uint64_t left = until - now;
        decrementer::wait(left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<uint32_t>(left));
    }
    return 0;
}

uint32_t interrupt_of(int64_t k) { return first_field + static_cast<uint32_t>(k); }
bool interrupt_came(uint32_t number) { return static_cast<int32_t>(field_clock.fields - number) >= 0; }
// Interrupt number n (the count after it) keeps its time at times[(n - 1) % 64].
uint64_t interrupt_time(uint32_t number) { return field_clock.times[(number - 1) % 64]; }

// Until field k shows on screen.
void wait_shown(int64_t k)
{
    if (!on_interrupts) {
        wait_timebase(origin + hw::ticks_from_us(picture_lead_us) + field_ticks(k));
        return;
    }
    while (!interrupt_came(interrupt_of(k))) {
    }
}

// The first wait sets real time: the next video interrupt shows field 1.
void anchor()
{
    anchored = true;
    rate = field_rate::of_format(vi::current_format());
    const uint64_t lead = hw::ticks_from_us(picture_lead_us);
    if (!vi::running()) {
        origin = hw::timebase() - lead;
        return;
    }
    on_interrupts = true;
    first_field = field_clock.fields;
    while (!interrupt_came(first_field + 1)) {
    }
    origin = interrupt_time(first_field + 1) - field_ticks(1) - lead;
    pace.first_field = first_field;
    pace.origin = origin;
}

[[noreturn]] void finish(const char *how)
{
    platform_call();
    trace_out::end(how);
    for (;;) {
    }
}

void press_reset()
{
    trace_out::event(trace_events::reset);
    reset_registry::press();
}

void field_reached()
{
    fields++;
    // The switch's presses, as the interrupt saw them.
    while (resets_taken != reset_presses) {
        resets_taken++;
        press_reset();
    }
    // The real controller's latest sample: the interrupt of this field
    // comes picture_lead later.
    if (script_input::present())
        sample = controller_port::sample(scripted_port);
    else
        si::latest_sample(sample);
}

void take(const script_table::event &e)
{
    if (e.kind == script_table::reset)
        press_reset();
    else if (e.kind == script_table::end)
        finish(trace_events::end_script);
    else
        controller_port::apply(scripted_port, e.kind, e.value);
}

// Moves console time to t; returns how late real time reached t, in ticks.
uint64_t advance_to(int64_t t)
{
    uint64_t late_at_t = 0;
    bool reached_t = false;
    const int64_t limit = script_input::present() ? script_input::settings().until_us : never;
    for (;;) {
        const int64_t input_at = next_event < script_input::count() ? script_input::at(next_event).at : never;
        const int64_t sound_at = sound::next_change() >= 0 ? sound::next_change() : never;
        int64_t at = 0;
        const console_moments::due next = console_moments::first(t, input_at, boundary_us(fields + 1), sound_at, limit, at);
        if (next == console_moments::due::none)
            break;
        const uint64_t late = wait_timebase(real_time(at));
        if (at == t && !reached_t) {
            reached_t = true;
            late_at_t = late;
        }
        time_now = at;
        switch (next) {
        case console_moments::due::input: take(script_input::at(next_event++)); break;
        case console_moments::due::field: field_reached(); break;
        case console_moments::due::sound: sound::check(); break; // the buzz ends inside a sleep
        default: finish(trace_events::end_until);
        }
    }
    time_now = t;
    return reached_t ? late_at_t : wait_timebase(real_time(t));
}

} // namespace

void start()
{
    trace_out::start();
    script_input::start();
    pace.script_events = script_input::present() ? script_input::count() + 1 : 0;
}

int64_t now() { return time_now; }

void sleep(uint32_t us)
{
    platform_call();
    trace_out::event(trace_events::sleep, us);
    if (!anchored)
        anchor();
    const uint64_t late = advance_to(time_now + us);
    if (late > 0) {
        const uint64_t late_us = late * 2 / 81;
        pace.late_sleeps = pace.late_sleeps + 1;
        if (late_us > pace.latest_us)
            pace.latest_us = static_cast<uint32_t>(late_us > 0xFFFFFFFFu ? 0xFFFFFFFFu : late_us);
    }
}

void wait_field()
{
    platform_call();
    trace_out::event(trace_events::vsync);
    const int64_t k = fields + 1;
    if (!anchored) {
        anchor(); // field 1 shows from the next interrupt
    } else if (on_interrupts && interrupt_came(interrupt_of(k))) {
        pace.missed_fields = pace.missed_fields + 1;
        const uint64_t by = (hw::timebase() - interrupt_time(interrupt_of(k))) * 2 / 81;
        if (by > pace.missed_by_us)
            pace.missed_by_us = static_cast<uint32_t>(by > 0xFFFFFFFFu ? 0xFFFFFFFFu : by);
    }
    advance_to(boundary_us(k));
    wait_shown(k);
}

void platform_call()
{
    trace_out::flush_text();
    screen_watch::check();
    sound::check();
}

void latest_sample(uint64_t &serial, pad_sample &s)
{
    serial = static_cast<uint64_t>(fields);
    s = sample;
}

uint32_t tv_mode(uint32_t hardware) { return script_input::present() ? script_input::settings().tv_mode : hardware; }

bool calendar(int64_t &seconds)
{
    if (!script_input::present())
        return false;
    const script_table::header &h = script_input::settings();
    seconds = h.clock_seconds + (h.clock_fraction_us + time_now) / 1000000;
    return true;
}

void leave_for_loader() { finish(trace_events::exit_loader); }

} // namespace console_time
