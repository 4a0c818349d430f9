// exceptions.cpp -- vector installation and the dispatch of exceptions
//
// External interrupts go to the processor interface, the decrementer's to
// its timer; anything else is a fault: it is reported on the debug
// channel and the program stops there.
#include "exceptions.h"

#include "decrementer.h"
#include "exi.h"
#include "hardware.h"
#include "pi.h"

#include <stdio.h>
#include <string.h>

extern "C" const uint32_t vector_stub[], vector_stub_end[];

namespace exceptions {

void install()
{
    const size_t words = static_cast<size_t>(vector_stub_end - vector_stub);
    for (uint32_t offset = 0x200; offset <= 0x1700; offset += 0x100) {
        uint32_t *vector = reinterpret_cast<uint32_t *>(hw::cached(offset));
        memcpy(vector, vector_stub, words * 4);
        vector[6] = 0x38800000u | offset; // li r4, offset
        hw::sync_code(vector, words * 4);
    }
}

} // namespace exceptions

extern "C" void exception_dispatch(uint32_t offset, uint32_t srr0)
{
    switch (offset) {
    case 0x500:
        pi::external_interrupt();
        return;
    case 0x900:
        decrementer::interrupt();
        return;
    default: {
        char line[64];
        snprintf(line, sizeof line, "exception 0x%04X at 0x%08X\n", static_cast<unsigned>(offset),
                 static_cast<unsigned>(srr0));
        exi::debug_write(line, strlen(line));
        for (;;) {
        }
    }
    }
}
