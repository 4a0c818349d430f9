// si.cpp -- serial interface: the controller poll and its latest sample
//
// The interface polls channel 0 by itself, twice a frame, and keeps the
// reply in the channel's input buffer: a high word of status, buttons and
// main stick, a low word of C stick and triggers. The video interrupt takes
// the buffer as the field's sample; the shared scans read it.
#include "si.h"

#include "hardware.h"

namespace si {
namespace {

constexpr uint32_t base = 0xCC006400;
constexpr uint32_t out0 = base + 0x00, in0_high = base + 0x04, in0_low = base + 0x08;
constexpr uint32_t poll = base + 0x30, status = base + 0x38;

constexpr uint32_t poll_command = 0x00400300;  // read, analog mode 3, no rumble
constexpr uint32_t poll_line = 0xF7;           // poll from this line on
constexpr uint32_t polls_per_frame = 2;
constexpr uint32_t channel0_enable = 0x80;
constexpr uint32_t channel0_copy_at_blank = 0x08; // output buffer latched at vertical blank
constexpr uint32_t status_write = 0x80000000u;
constexpr uint32_t reply_error = 0x80000000u;     // no controller answered
constexpr uint16_t button_bits = 0x1F7F;

volatile pad_sample latest;

int8_t offset(uint32_t byte) { return static_cast<int8_t>(static_cast<int>(byte & 0xFF) - 128); }

} // namespace

void start_polling()
{
    hw::reg32(out0) = poll_command;
    hw::reg32(poll) = poll_line << 16 | polls_per_frame << 8 | channel0_enable | channel0_copy_at_blank;
    hw::reg32(status) = status_write;
}

void sample()
{
    const uint32_t high = hw::reg32(in0_high);
    const uint32_t low = hw::reg32(in0_low);
    pad_sample taken;
    if (!(high & reply_error)) {
        taken.buttons = static_cast<uint16_t>(high >> 16 & button_bits);
        taken.stick_y = offset(high);
        taken.substick_y = offset(low >> 16);
    }
    latest.buttons = taken.buttons;
    latest.stick_y = taken.stick_y;
    latest.substick_y = taken.substick_y;
    ::controller0.sampled = taken.buttons;
    ::controller0.stick_y = taken.stick_y;
    ::controller0.substick_y = taken.substick_y;
}

void latest_sample(pad_sample &s)
{
    const bool on = hw::interrupts_off();
    s.buttons = latest.buttons;
    s.stick_y = latest.stick_y;
    s.substick_y = latest.substick_y;
    hw::interrupts_restore(on);
}

} // namespace si

controller_record controller0;
