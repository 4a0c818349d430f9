#include "pad_scan.h"

void pad_scanner::scan(uint64_t serial, const pad_sample &latest)
{
    if (scanned_ && serial == serial_) {
        down_ = 0;
        return;
    }
    down_ = static_cast<uint16_t>(latest.buttons & ~held_.buttons);
    held_ = latest;
    serial_ = serial;
    scanned_ = true;
}
