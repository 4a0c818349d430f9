// pi.cpp -- processor interface: interrupt causes and the Reset switch
#include "pi.h"

#include "ai.h"
#include "hardware.h"
#include "vi.h"

volatile uint32_t reset_presses = 0;

namespace pi {
namespace {

constexpr uint32_t intsr = 0xCC003000; // interrupt causes
constexpr uint32_t intmr = 0xCC003004; // interrupt mask
// Reset switch state in the cause register: set while released.
constexpr uint32_t reset_switch_released = 0x00010000;
// Consecutive field samples that make a change of the switch count.
constexpr int debounce_fields = 2;

bool pressed = false;    // the debounced state
int disagreeing = 0;     // samples in a row that differ from it
bool watching = false;

} // namespace

void unmask(uint32_t causes) { hw::reg32(intmr) = hw::reg32(intmr) | causes; }

void external_interrupt()
{
    const uint32_t pending = hw::reg32(intsr) & hw::reg32(intmr);
    if (pending & cause_dsp)
        ai::interrupt();
    if (pending & cause_vi)
        vi::interrupt();
}

void watch_reset_switch()
{
    const bool now = !(hw::reg32(intsr) & reset_switch_released);
    if (!watching) {
        // A switch held at start-up is no press.
        pressed = now;
        watching = true;
        return;
    }
    if (now == pressed) {
        disagreeing = 0;
        return;
    }
    if (++disagreeing < debounce_fields)
        return;
    pressed = now;
    disagreeing = 0;
    if (!pressed)
        return;
    // The game's callback runs at the next field boundary of console time.
    reset_presses = reset_presses + 1;
}

} // namespace pi
