// loader_return.cpp -- keep the loader's stub, or place a reset routine
#include "loader_return.h"

#include "console_time.h"
#include "hardware.h"
#include "script_input.h"

#include <string.h>

// Settles what the entry at physical 0x1800 holds: a jump into console_time for a scripted run,
// else the loader's stub already there, else a copy of the hot-reset stub.
extern "C" const uint32_t hot_reset_stub[], hot_reset_stub_end[];

namespace loader_return {
namespace {

constexpr uint32_t entry = 0x1800;

bool signature_at(uint32_t physical_address)
{
    return memcmp(reinterpret_cast<const void *>(hw::cached(physical_address)), "STUBHAXX", 8) == 0;
}

// lis r12, target@h; ori r12, r12, target@l; mtctr r12; bctr
void place_jump(uintptr_t target)
{
    // ori zero-extends its immediate, so the high half needs no adjustment when bit 15 of the low
    // half is set: 0x80019000 splits into 0x8001 and 0x9000.
    const uint32_t code[4] = {0x3D800000u | static_cast<uint32_t>(target >> 16),
                              0x618C0000u | static_cast<uint32_t>(target & 0xFFFF), 0x7D8903A6u, 0x4E800420u};
    void *at = reinterpret_cast<void *>(hw::cached(entry));
    memcpy(at, code, sizeof code);
    hw::sync_code(at, sizeof code);
}

} // namespace

void prepare()
{
    // Tested before the signature, so a scripted run replaces even a loader's stub.
    if (script_input::present()) {
        place_jump(reinterpret_cast<uintptr_t>(&console_time::leave_for_loader));
        return;
    }
    if (signature_at(entry + 4) || signature_at(entry + 8))
        return;
    // The difference counts 32-bit words, hence the 4.
    const size_t bytes = static_cast<size_t>(hot_reset_stub_end - hot_reset_stub) * 4;
    void *at = reinterpret_cast<void *>(hw::cached(entry));
    memcpy(at, hot_reset_stub, bytes);
    hw::sync_code(at, bytes);
}

} // namespace loader_return
