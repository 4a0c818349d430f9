// pad.h -- controllers: scan, newly pressed buttons, stick positions
#pragma once
#include <stdint.h>

enum : uint16_t {
    PAD_BUTTON_A = 0x0100,
    PAD_BUTTON_B = 0x0200,
    PAD_BUTTON_X = 0x0400,
    PAD_BUTTON_Y = 0x0800,
    PAD_BUTTON_START = 0x1000,
};

// Start controller detection; a port without a ready controller reads zeros.
void PAD_Init(void);
// Take each port's latest sample. A port with no fresh sample since the
// previous scan keeps its values, the newly pressed buttons included.
void PAD_ScanPads(void);
// Buttons held at this scan's sample and not at the previous scan's.
uint16_t PAD_ButtonsDown(int chan);
// Main stick / C stick vertical offset from rest, -128..127, up positive.
int8_t PAD_StickY(int chan);
int8_t PAD_SubStickY(int chan);
