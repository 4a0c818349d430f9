// exi.cpp -- EXI channel 0 immediate transfers to device 1
//
// Device 1 of channel 0 holds the clock, the battery-backed memory and a
// serial port for text. A transfer selects the device, writes a 4-byte
// command holding the address, then reads or writes up to 4 bytes per
// immediate transfer, and deselects.
#include "exi.h"

#include "hardware.h"

namespace exi {
namespace {

constexpr uint32_t base = 0xCC006800;
constexpr uint32_t csr = base + 0x00, cr = base + 0x0C, data = base + 0x10;
constexpr uint32_t select_device1 = 0x100, clock_8mhz = 0x30;
constexpr uint32_t start = 1, write_bit = 1 << 2;

constexpr uint32_t write_command = 0x80000000u;
constexpr uint32_t rtc_address = 0x20000000u;
constexpr uint32_t sram_address = 0x20000100u;
constexpr uint32_t debug_address = 0x20010000u;
constexpr uint32_t sram_bias_word = 3; // the counter bias, fourth word of the memory

void select() { hw::reg32(csr) = select_device1 | clock_8mhz; }
void deselect() { hw::reg32(csr) = 0; }

uint32_t transfer(uint32_t value, uint32_t bytes, bool write)
{
    hw::reg32(data) = value;
    hw::reg32(cr) = (bytes - 1) << 4 | (write ? write_bit : 0) | start;
    while (hw::reg32(cr) & start) {
    }
    return hw::reg32(data);
}

uint32_t read_words(uint32_t address, uint32_t index)
{
    select();
    transfer(address, 4, true);
    uint32_t word = 0;
    for (uint32_t k = 0; k <= index; k++)
        word = transfer(0, 4, false);
    deselect();
    return word;
}

} // namespace

uint32_t rtc_seconds()
{
    const bool on = hw::interrupts_off();
    const uint32_t counter = read_words(rtc_address, 0);
    const uint32_t bias = read_words(sram_address, sram_bias_word);
    hw::interrupts_restore(on);
    return counter + bias;
}

void debug_write(const char *text, size_t length)
{
    const bool on = hw::interrupts_off();
    select();
    transfer(write_command | debug_address, 4, true);
    while (length > 0) {
        const uint32_t n = length < 4 ? static_cast<uint32_t>(length) : 4;
        uint32_t word = 0;
        for (uint32_t k = 0; k < n; k++)
            word |= static_cast<uint32_t>(static_cast<unsigned char>(text[k])) << (24 - 8 * k);
        transfer(word, n, true);
        text += n;
        length -= n;
    }
    deselect();
    hw::interrupts_restore(on);
}

} // namespace exi
