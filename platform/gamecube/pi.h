// pi.h -- processor interface: interrupt routing and the Reset switch
#pragma once
#include <stdint.h>

namespace pi {

// Interrupt causes as the interface reports and masks them.
constexpr uint32_t cause_dsp = 0x00000040; // the DSP interface: audio DMA blocks
constexpr uint32_t cause_vi = 0x00000100;

// Let a cause reach the processor.
void unmask(uint32_t causes);
// The processor's external interrupt: hands each pending cause to its block.
void external_interrupt();
// Sample the Reset switch; called once per field from the video interrupt.
// A press counts once it has been seen on two fields in a row; the game's
// callback runs at the next field boundary of console time (console_time.h).
void watch_reset_switch();

} // namespace pi

// The Reset switch's presses counted so far, as the debounce took them.
// Read by tests from the running program, to hold the switch until the
// console has seen it.
extern "C" volatile uint32_t reset_presses;
