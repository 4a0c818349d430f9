// console_input.cpp -- controller 0 sampled per field, the Reset button
#include "console_input.h"

#include "pad.h"
#include "pad_source.h"
#include "reset_registry.h"
#include "trace.h"
#include "trace_events.h"

#include <vector>

namespace console {
namespace {
controller_port::port port0;
// Replaced only in sample_controller(), so all reads between two samples get the same values.
pad_sample sample0;
std::vector<std::function<void()>> reset_hooks;
} // namespace

controller_port::port &pad0() { return port0; }
const pad_sample &latest_sample() { return sample0; }
// The field count rises before the sample is taken: during the driver's turn and the field hooks
// this already numbers the new field, while latest_sample() still holds the previous one.
uint64_t latest_serial() { return fields_passed(); }
void sample_controller() { sample0 = controller_port::sample(port0); }

void press_reset()
{
    trace::event(trace_events::reset);
    // These come before the callback, so a listener has noted the press even if the callback ends
    // the run.
    for (auto &hook : reset_hooks)
        hook();
    reset_registry::press();
}

void on_reset(std::function<void()> hook) { reset_hooks.push_back(std::move(hook)); }

void input_event(const timed_event &e)
{
    // Reset belongs to the console, not to the port. Other changes only alter port0 and reach the
    // game with the next sample.
    if (e.kind == timed_event::reset)
        press_reset();
    else
        controller_port::apply(port0, e.kind, e.value);
}

} // namespace console

void PAD_Init(void) { console::platform_call(); }

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    console::platform_call();
    serial = console::latest_serial();
    s = console::latest_sample();
}

void pad_source::scanned(const pad_scanner &port) { trace::event(trace_events::scan, port.down()); }

resetcallback SYS_SetResetCallback(resetcallback cb)
{
    console::platform_call();
    return reset_registry::set(cb);
}
