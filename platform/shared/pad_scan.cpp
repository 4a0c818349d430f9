#include "pad_scan.h"

void pad_scanner::scan(uint64_t serial, const pad_sample &latest)
{
    // No fresh sample: the previous scan's result stands, newly down included.
    if (scanned_ && serial == serial_)
        return;
    down_ = static_cast<uint16_t>(latest.buttons & ~held_.buttons);
    held_ = latest;
    serial_ = serial;
    scanned_ = true;
}
