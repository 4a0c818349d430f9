// exi.h -- EXI channel 0, device 1: the real-time clock and the debug channel
#pragma once
#include <stddef.h>
#include <stdint.h>

namespace exi {

// Seconds since 2000-01-01 00:00:00 by the console's clock, with the
// counter bias that the console keeps in its battery-backed memory.
uint32_t rtc_seconds();
// Copy text to the debug channel, which emulators print as their log.
void debug_write(const char *text, size_t length);

} // namespace exi
