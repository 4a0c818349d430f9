// video.h -- video interface: modes, framebuffer hand-over, field wait
//
// The framebuffer the game draws into holds xfbHeight rows of 320 words
// (640 pixels) in every mode, top row first with no gap between rows, each
// word two pixels as Y0 Cb Y1 Cr. The game's picture copy (drawpic) reads
// neither fbWidth nor xfbHeight:
// - its row length is the fixed 320 words;
// - it puts a picture's first row at row y + 16, so a picture placed at
//   y 0 starts below the text console's first line (rows 0 to 15);
// - it draws only the rows the screen shows, fewer than most pictures
//   store (the board 336 of 338, the title 48 of 49, the messages 27 of
//   28): a picture's last rows are black padding that never reaches the
//   screen. Only blanktext is drawn whole, one row further down than a
//   message, so it clears whatever a message left.
// shared/screen_layout.h holds the places and draw forms for code outside
// the game.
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
