// pad.cpp -- controller 0 from the samples taken at each field
#include "pad.h"

#include "pad_port.h"
#include "pad_scan.h"
#include "web_clock.h"

namespace {
pad_scanner port0;
uint64_t serial_ = 0;
pad_sample sample_;
} // namespace

namespace pad_port {
void publish(uint64_t serial, const pad_sample &s)
{
    serial_ = serial;
    sample_ = s;
}
} // namespace pad_port

void PAD_Init(void) {}

void PAD_ScanPads(void)
{
    web_clock::catch_up();
    port0.scan(serial_, sample_);
}

uint16_t PAD_ButtonsDown(int chan) { return chan == 0 ? port0.down() : 0; }
int8_t PAD_StickY(int chan) { return chan == 0 ? port0.stick_y() : 0; }
int8_t PAD_SubStickY(int chan) { return chan == 0 ? port0.substick_y() : 0; }
