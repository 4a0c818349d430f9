// pad.cpp -- no controller: every scan finds nothing held
#include "pad.h"

void PAD_Init(void) {}
void PAD_ScanPads(void) {}
uint16_t PAD_ButtonsDown(int) { return 0; }
int8_t PAD_StickY(int) { return 0; }
int8_t PAD_SubStickY(int) { return 0; }
