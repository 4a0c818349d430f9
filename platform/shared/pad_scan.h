// pad_scan.h -- what a controller scan reports, from the samples taken
//
// The controller is sampled once per field. A scan takes the latest sample:
// buttons newly down are those held at this scan's sample and not at the
// previous scan's. A scan with no fresh sample since the previous scan
// repeats the previous scan's whole result: held buttons, sticks and the
// newly-down mask, as the console's controller scan does. A port with no
// controller reads as zeros.
#pragma once
#include <stdint.h>

struct pad_sample {
    uint16_t buttons = 0;
    int8_t stick_y = 0;
    int8_t substick_y = 0;
};

class pad_scanner {
public:
    // serial numbers the samples: equal serials mean the same sample.
    void scan(uint64_t serial, const pad_sample &latest);
    uint16_t down() const { return down_; }
    uint16_t held() const { return held_.buttons; }
    int8_t stick_y() const { return held_.stick_y; }
    int8_t substick_y() const { return held_.substick_y; }

private:
    bool scanned_ = false;
    uint64_t serial_ = 0;
    pad_sample held_;
    uint16_t down_ = 0;
};
