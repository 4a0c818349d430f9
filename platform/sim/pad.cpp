// pad.cpp -- controller 0 as scripts and players set it, sampled per field
#include "pad.h"

#include "pad_source.h"
#include "sim.h"
#include "trace.h"

void PAD_Init(void) { sim::platform_call(); }

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    sim::platform_call();
    serial = sim::latest_serial();
    s = sim::latest_sample();
}

void pad_source::scanned(const pad_scanner &port) { trace::event("scan 0x%04X", port.down()); }
