// game_module.h -- the game module's routines and state, for unit tests
//
// game_module.cpp compiles the game module itself into the test program
// (its main renamed), so tests call its routines and see its variables.
#pragma once
#include "types.h"
#include "video.h"

#include <stdint.h>

// Copies height rows of width words to word column x, starting at
// framebuffer row y + 16, 320 words a row (see video.h).
void drawpic(int32_t x, int32_t y, int32_t height, int32_t width, const uint32_t *data);
void SetScreen(void);
void Initialise(void);
void restart_game(void);
void reset_cb(void);

extern char seq[15];
extern char color[4];
extern int32_t seqnum, seqlevel, userseqnum;
extern truth userinput, correctinput, ingame;

namespace game_module {
// The module's private framebuffer pointer and mode record.
uint32_t *&xfb();
GXRModeObj *&rmode();
uint8_t reset_flag();
} // namespace game_module
