// video.h -- video interface: modes, framebuffer hand-over, field wait
#pragma once
#include <stdint.h>

// TV formats as VIDEO_GetCurrentTvMode reports them.
enum : uint32_t { VI_NTSC = 0, VI_PAL = 1, VI_MPAL = 2 };

// Mode record. The game reads viTVMode, fbWidth and xfbHeight; the rest
// describes the picture to the video interface of each target.
struct GXRModeObj {
    uint32_t viTVMode;  // format and scan: 0 NTSC 480i, 4 PAL 528i, 8 MPAL 480i
    uint16_t fbWidth;   // framebuffer width in pixels
    uint16_t efbHeight; // rows rendered per field pass
    uint16_t xfbHeight; // framebuffer rows
    uint16_t viXOrigin;
    uint16_t viYOrigin;
    uint16_t viWidth;
    uint16_t viHeight;
};

extern GXRModeObj TVNtsc480IntDf;
extern GXRModeObj TVPal528IntDf;
extern GXRModeObj TVMpal480IntDf;

// Called first at start-up; keeps the machine's current TV format.
void VIDEO_Init(void);
// The format the console is set to: VI_NTSC, VI_PAL or VI_MPAL (or another
// value, which the game treats as NTSC).
uint32_t VIDEO_GetCurrentTvMode(void);
// Stage a mode; it applies at the next VIDEO_Flush.
void VIDEO_Configure(GXRModeObj *rmode);
// Stage the framebuffer to show from the next field on.
void VIDEO_SetNextFramebuffer(void *fb);
// Stage blanking of the output (nonzero) or showing the framebuffer (0).
void VIDEO_SetBlack(int black);
// Staged settings apply at the next vertical retrace.
void VIDEO_Flush(void);
// Block until the next vertical retrace (one field).
void VIDEO_WaitVSync(void);
