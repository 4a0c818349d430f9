// sleep_log.h -- the last sleeps, as the timebase measured them
#pragma once
#include <stdint.h>

// Sleep n is entries[n % 32]: what it asked, the timebase at its call and
// at its return, and the console time it ended at. Read by tests from the
// running program.
struct sleep_log_record {
    struct entry {
        uint32_t usec;
        uint32_t reserved;
        uint64_t start;
        uint64_t end;
        int64_t console_end;
    };
    volatile uint32_t count;
    uint32_t reserved;
    entry entries[32];
};
extern "C" sleep_log_record sleep_log;
