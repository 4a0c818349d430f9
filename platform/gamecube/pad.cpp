// pad.cpp -- PAD_Init, and the field samples that the shared scans read
#include "pad.h"

#include "console_time.h"
#include "pad_source.h"
#include "si.h"
#include "trace_events.h"
#include "trace_out.h"

void PAD_Init(void)
{
    console_time::platform_call();
    si::start_polling();
}

void pad_source::latest(uint64_t &serial, pad_sample &s)
{
    console_time::platform_call();
    console_time::latest_sample(serial, s);
}

void pad_source::scanned(const pad_scanner &port)
{
    controller0.scanned = port.held();
    trace_out::event(trace_events::scan, port.down());
}
