// pad.cpp -- controller 0 from the samples the event loop takes each field
#include "pad.h"

#include "pad_input.h"
#include "pad_source.h"
#include "sound.h"

void PAD_Init(void) { sound::platform_call(); }

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    sound::platform_call();
    pad_port::latest(serial, s);
}

void pad_source::scanned(const pad_scanner &) {}
