// pad_port.h -- the latest controller sample, stored once a field
#pragma once
#include "pad_scan.h"

#include <stdint.h>

namespace pad_port {
// Serials count fields: equal serials are the same sample.
void publish(uint64_t serial, const pad_sample &s);
} // namespace pad_port
