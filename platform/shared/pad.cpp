// pad.cpp -- controller 0's operations over a target's latest sample
#include "pad.h"

#include "pad_scan.h"
#include "pad_source.h"

namespace {
pad_scanner port0;
}

// The getters below answer from port0, so their results stand until the next scan. The scan must
// finish before scanned() is told of it.
void PAD_ScanPads(void)
{
    uint64_t serial = 0;
    pad_sample s;
    pad_source::latest(serial, s);
    port0.scan(serial, s);
    pad_source::scanned(port0);
}

uint16_t PAD_ButtonsDown(int chan) { return chan == 0 ? port0.down() : 0; }
int8_t PAD_StickY(int chan) { return chan == 0 ? port0.stick_y() : 0; }
int8_t PAD_SubStickY(int chan) { return chan == 0 ? port0.substick_y() : 0; }
