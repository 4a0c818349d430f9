// si.h -- serial interface: controller 0, sampled once per field
#pragma once
#include "pad_scan.h"

#include <stdint.h>

namespace si {

// Start polling controller 0 twice a frame; its replies wait in the
// channel's input buffer.
void start_polling();

// Take controller 0's latest reply as the field's sample; called from the
// video interrupt. A port with no controller gives a sample of zeros.
void sample();
// The latest field sample, read with the video interrupt held off.
void latest_sample(pad_sample &s);

} // namespace si

// Controller 0 at the latest field sample (buttons and sticks) and the
// buttons held at the game's latest scan. Read by tests from the running
// program.
struct controller_record {
    volatile uint16_t sampled;
    volatile uint16_t scanned;
    volatile int8_t stick_y, substick_y;
};
extern "C" controller_record controller0;
