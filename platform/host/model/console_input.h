// console_input.h -- controller 0 and the Reset button, as drivers give them
//
// The controller is sampled at every field boundary: the sample is what
// the controller holds then (zeros while unplugged); the game's scans read
// the latest sample with the console's scan rule (pad_scan.h). A Reset
// press calls the game's registered callback at the console moment it is
// given, and is traced.
#pragma once
#include "console_clock.h"
#include "controller_port.h"
#include "pad_scan.h"

#include <stdint.h>

#include <functional>

namespace console {

// What controller 0 holds now; drivers change it before a sample.
controller_port::port &pad0();
// The sample taken at the latest field boundary, and its serial (the
// boundary's number).
const pad_sample &latest_sample();
uint64_t latest_serial();
// Called by the clock at each boundary.
void sample_controller();

// The Reset button goes down now.
void press_reset();
// Hooks run at each Reset press, before the game's callback.
void on_reset(std::function<void()> hook);

// A controller change or Reset given ahead.
void input_event(const timed_event &e);

} // namespace console
