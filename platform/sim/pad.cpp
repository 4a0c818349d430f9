// pad.cpp -- controller 0 as scripts and players set it, sampled per field
#include "pad.h"

#include "pad_scan.h"
#include "sim.h"
#include "trace.h"

namespace {
pad_scanner port0;
}

void PAD_Init(void) { sim::platform_call(); }

void PAD_ScanPads(void)
{
    sim::platform_call();
    port0.scan(sim::latest_serial(), sim::latest_sample());
    trace::event("scan 0x%04X", port0.down());
}

uint16_t PAD_ButtonsDown(int chan)
{
    sim::platform_call();
    return chan == 0 ? port0.down() : 0;
}

int8_t PAD_StickY(int chan)
{
    sim::platform_call();
    return chan == 0 ? port0.stick_y() : 0;
}

int8_t PAD_SubStickY(int chan)
{
    sim::platform_call();
    return chan == 0 ? port0.substick_y() : 0;
}
