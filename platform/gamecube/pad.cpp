// pad.cpp -- PAD_Init, and the field samples that the shared scans read
#include "pad.h"

#include "pad_source.h"
#include "si.h"
#include "sound.h"

void PAD_Init(void)
{
    sound::platform_call();
    si::start_polling();
}

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    sound::platform_call();
    si::latest_sample(serial, s);
}

void pad_source::scanned(const pad_scanner &port) { controller0.scanned = port.held(); }
