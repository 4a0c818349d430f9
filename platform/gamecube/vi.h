// vi.h -- video interface: modes, the field interrupt and the field clock
#pragma once
#include "video.h"

#include <stdint.h>

namespace vi {

// Take over the interface as the loader left it: a running output keeps
// its format and gets its field interrupts.
void start();
// The format the display is set to (0 NTSC, 1 PAL, 2 MPAL).
uint32_t current_format();
// Write a mode (when it differs from the running one), the framebuffer to
// show (when there is one) and the blanking; all take effect at the next
// field. A null mode or framebuffer leaves that setting as it is.
void apply(const GXRModeObj *mode, const void *fb, bool black);
// Whether the output is on, and so the field interrupts come.
bool running();

// The video interrupt: one of the two display interrupts, set at the start
// of each field. Counts the field, then samples the controller and the
// Reset switch.
void interrupt();

} // namespace vi

// The timebase at the start of the last fields, oldest overwritten first:
// field n's time is times[n % 64]. Read by tests from the running program.
struct field_clock_record {
    volatile uint32_t fields;
    uint32_t reserved;
    volatile uint64_t times[64];
};
extern "C" field_clock_record field_clock;

// The settings the game staged last, which VIDEO_Flush applies. Read by
// tests from the running program: the mode the game chose, and the
// framebuffer it draws into.
struct video_record {
    GXRModeObj *volatile mode;
    void *volatile framebuffer;
    volatile bool black;
};
extern "C" video_record video_staged;
