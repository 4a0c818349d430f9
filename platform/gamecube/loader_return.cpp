// loader_return.cpp -- keep the loader's stub, or place a reset routine
#include "loader_return.h"

#include "hardware.h"

#include <string.h>

extern "C" const uint32_t hot_reset_stub[], hot_reset_stub_end[];

namespace loader_return {
namespace {

// Physical address; hw::cached turns it into a pointer the processor can use.
constexpr uint32_t entry = 0x1800;

bool signature_at(uint32_t physical_address)
{
    return memcmp(reinterpret_cast<const void *>(hw::cached(physical_address)), "STUBHAXX", 8) == 0;
}

} // namespace

void prepare()
{
    if (signature_at(entry + 4) || signature_at(entry + 8))
        return;
    // The pointer difference counts 32-bit words, hence the factor 4.
    const size_t bytes = static_cast<size_t>(hot_reset_stub_end - hot_reset_stub) * 4;
    void *at = reinterpret_cast<void *>(hw::cached(entry));
    memcpy(at, hot_reset_stub, bytes);
    // The stub was written as data; the same range must be synchronised before it is run as
    // instructions.
    hw::sync_code(at, bytes);
}

} // namespace loader_return
