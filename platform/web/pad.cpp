// pad.cpp -- controller 0's samples, stored at each field
#include "pad.h"

#include "pad_port.h"
#include "pad_source.h"
#include "web_clock.h"

namespace {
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

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    // A field boundary may have passed since the last wait.
    web_clock::catch_up();
    serial = serial_;
    s = sample_;
}

void pad_source::scanned(const pad_scanner &) {}
