// controller_port.h -- controller 0 as input given at console moments changes it
//
// The console samples the port at every field boundary: the sample is what
// the controller holds then, zeros while it is unplugged. Every target that
// plays given input (a script, a driver's) changes the port by this rule.
#pragma once
#include "pad_scan.h"
#include "script_table.h"

namespace controller_port {

struct port {
    bool plugged = true;
    pad_sample held;
};

// What an event does to the port; other kinds (Reset, the end) leave it.
inline void apply(port &p, uint32_t kind, int value)
{
    switch (kind) {
    case script_table::buttons_down: p.held.buttons = static_cast<uint16_t>(p.held.buttons | value); break;
    case script_table::buttons_up: p.held.buttons = static_cast<uint16_t>(p.held.buttons & ~value); break;
    case script_table::stick_main: p.held.stick_y = static_cast<int8_t>(value); break;
    case script_table::stick_sub: p.held.substick_y = static_cast<int8_t>(value); break;
    case script_table::unplug: p.plugged = false; break;
    case script_table::plug: p.plugged = true; break;
    default: break;
    }
}

// The port's sample at a field boundary.
inline pad_sample sample(const port &p) { return p.plugged ? p.held : pad_sample{}; }

} // namespace controller_port
