// pad.cpp -- PAD_Init, and the field samples that the shared scans read
#include "pad.h"

#include "pad_source.h"
#include "si.h"

void PAD_Init(void) { si::start_polling(); }

void pad_source::latest(uint64_t &serial, pad_sample &s) { si::latest_sample(serial, s); }

void pad_source::scanned(const pad_scanner &port) { controller0.scanned = port.held(); }
