// vi.cpp -- video interface: mode set-up, framebuffer, the field wait
//
// The interface raises a display interrupt when its beam reaches a set
// line of the frame. The line count runs over the whole frame, so one
// interrupt register fires once per frame: the first is set to the top of
// the odd field, the second to the top of the even field, half a frame
// later. Settings written by apply are latched by the interface at the
// next field.
#include "vi.h"

#include "hardware.h"
#include "pi.h"
#include "si.h"
#include "vi_timing.h"

field_clock_record field_clock;

namespace vi {
namespace {

constexpr uint32_t base = 0xCC002000;
constexpr uint32_t vtr = base + 0x00, dcr = base + 0x02, htr0 = base + 0x04, htr1 = base + 0x08;
constexpr uint32_t vto = base + 0x0C, vte = base + 0x10, bboi = base + 0x14, bbei = base + 0x18;
constexpr uint32_t tfbl = base + 0x1C, bfbl = base + 0x24;
constexpr uint32_t di[4] = {base + 0x30, base + 0x34, base + 0x38, base + 0x3C};
constexpr uint32_t hsw = base + 0x48, hsr = base + 0x4A, viclk = base + 0x6C, width = base + 0x70;

constexpr uint16_t dcr_enable = 1, dcr_reset = 2;
constexpr uint32_t di_status = 0x80000000u, di_enable = 0x10000000u;
constexpr uint32_t fb_page_offset = 1u << 28; // address field holds address >> 5

// What the interface runs.
const GXRModeObj *running_mode = nullptr;
bool running_black = true;
uint32_t running_format = format_ntsc;

uint32_t format_of(const GXRModeObj *mode) { return mode->viTVMode >> 2; }

// The second field's interrupt goes where the odd field's half lines end.
void arm_field_interrupts()
{
    const uint16_t v = hw::reg16(vtr);
    const uint32_t o = hw::reg32(vto);
    const uint32_t half_line = hw::reg32(htr0) & 0x3FF;
    const uint32_t odd_half_lines = 3 * (v & 0xF) + 2 * (v >> 4) + (o & 0x3FF) + (o >> 16 & 0x3FF);
    const uint32_t even_line = odd_half_lines / 2 + 1;
    const uint32_t even_sample = odd_half_lines & 1 ? half_line + 1 : 1;
    hw::reg32(di[0]) = di_enable | 1u << 16 | 1u;
    hw::reg32(di[1]) = di_enable | even_line << 16 | even_sample;
    hw::reg32(di[2]) = 0;
    hw::reg32(di[3]) = 0;
}

bool enabled() { return hw::reg16(dcr) & dcr_enable; }

void write_timing(const GXRModeObj *mode)
{
    const timing &t = timing_of(format_of(mode));
    hw::reg16(dcr) = dcr_reset;
    hw::reg16(dcr) = 0;
    hw::reg16(vtr) = t.vtr;
    hw::reg32(htr0) = t.htr0;
    hw::reg32(htr1) = t.htr1;
    hw::reg32(vto) = t.vto;
    hw::reg32(vte) = t.vte;
    hw::reg32(bboi) = t.bboi;
    hw::reg32(bbei) = t.bbei;
    // Reads of 16 pixels per line; a field skips every other line.
    const uint16_t reads = static_cast<uint16_t>(mode->fbWidth / 16);
    hw::reg16(hsw) = static_cast<uint16_t>(reads << 8 | 2 * reads);
    hw::reg16(hsr) = 0x0100; // no horizontal scaling
    hw::reg16(viclk) = 0;    // 27 MHz
    hw::reg16(width) = mode->fbWidth;
    running_format = format_of(mode);
}

} // namespace

void interrupt()
{
    for (int k = 0; k < 2; k++) {
        const uint32_t v = hw::reg32(di[k]);
        if (!(v & di_status))
            continue;
        hw::reg32(di[k]) = v & ~di_status;
        field_clock.times[field_clock.fields % 64] = hw::timebase();
        field_clock.fields = field_clock.fields + 1;
        si::sample();
        pi::watch_reset_switch();
    }
}

void start()
{
    running_format = current_format();
    running_black = !enabled();
    hw::interrupts_off();
    if (enabled())
        arm_field_interrupts();
    pi::unmask(pi::cause_vi);
    hw::interrupts_on();
}

uint32_t current_format() { return (hw::reg16(dcr) >> 8) & 3; }

bool running() { return enabled(); }

void apply(const GXRModeObj *mode, const void *fb, bool black)
{
    const bool on = hw::interrupts_off();
    bool restart = false;
    if (mode && mode != running_mode) {
        write_timing(mode);
        running_mode = mode;
        restart = true;
    }
    if (running_mode && fb) {
        // The bottom field starts one line down.
        const uint32_t top = hw::physical(fb);
        hw::reg32(tfbl) = fb_page_offset | top >> 5;
        hw::reg32(bfbl) = fb_page_offset | (top + running_mode->fbWidth * 2u) >> 5;
    }
    if (running_mode && (restart || black != running_black)) {
        hw::reg16(dcr) = static_cast<uint16_t>(running_format << 8 | (black ? 0 : dcr_enable));
        running_black = black;
        if (!black)
            arm_field_interrupts();
    }
    hw::interrupts_restore(on);
}

} // namespace vi
