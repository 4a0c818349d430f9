// si.h -- serial interface: controller 0, sampled once per field
#pragma once
#include <stdint.h>

namespace si {

// Take controller 0's latest reply as the field's sample; called from the
// video interrupt. A port with no controller gives a sample of zeros.
void sample();

} // namespace si

// Controller 0's buttons at the latest field sample and at the game's
// latest scan. Read by tests from the running program.
struct controller_record {
    volatile uint16_t sampled;
    volatile uint16_t scanned;
};
extern "C" controller_record controller0;
