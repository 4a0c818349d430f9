// sleep_log.h -- the last sleeps, as the timebase measured them
#pragma once
#include <stdint.h>

// Sleep n is entries[n % 32]. Read by tests from the running program.
struct sleep_log_record {
    struct entry {
        uint32_t usec;
        uint32_t reserved;
        uint64_t start;
        uint64_t end;
    };
    volatile uint32_t count;
    uint32_t reserved;
    entry entries[32];
};
extern "C" sleep_log_record sleep_log;
