// console_input.cpp -- controller 0 sampled per field, the Reset button
#include "console_input.h"

#include "pad.h"
#include "pad_source.h"
#include "reset_registry.h"
#include "trace.h"

#include <vector>

namespace console {
namespace {
controller port0;
// The game reads this copy, not port0, so a change between two boundaries stays unseen until the
// next sample.
pad_sample sample0;
std::vector<std::function<void()>> reset_hooks;
} // namespace

controller &pad0() { return port0; }
const pad_sample &latest_sample() { return sample0; }
// The clock raises the field count and then samples once, so the count also numbers the samples.
uint64_t latest_serial() { return fields_passed(); }
// Unplugging leaves held as it was: a button still held there is back in the first sample after
// the plug event.
void sample_controller() { sample0 = port0.plugged ? port0.held : pad_sample{}; }

void press_reset()
{
    trace::event("reset");
    for (auto &hook : reset_hooks)
        hook();
    reset_registry::press();
}

void on_reset(std::function<void()> hook) { reset_hooks.push_back(std::move(hook)); }

void input_event(const timed_event &e)
{
    switch (e.kind) {
    // Only the bits in the event's mask change: with 0x0100 held, pressing 0x0200 gives 0x0300,
    // and releasing 0x0100 then leaves 0x0200.
    case timed_event::buttons_down: port0.held.buttons = static_cast<uint16_t>(port0.held.buttons | e.value); break;
    case timed_event::buttons_up: port0.held.buttons = static_cast<uint16_t>(port0.held.buttons & ~e.value); break;
    case timed_event::stick_main: port0.held.stick_y = static_cast<int8_t>(e.value); break;
    case timed_event::stick_sub: port0.held.substick_y = static_cast<int8_t>(e.value); break;
    case timed_event::unplug: port0.plugged = false; break;
    case timed_event::plug: port0.plugged = true; break;
    case timed_event::reset: press_reset(); break;
    // The clock deals with snapshot and end itself and does not pass them on.
    default: break;
    }
}

} // namespace console

void PAD_Init(void) { console::platform_call(); }

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    console::platform_call();
    serial = console::latest_serial();
    s = console::latest_sample();
}

void pad_source::scanned(const pad_scanner &port) { trace::event("scan 0x%04X", port.down()); }

resetcallback SYS_SetResetCallback(resetcallback cb)
{
    console::platform_call();
    return reset_registry::set(cb);
}
