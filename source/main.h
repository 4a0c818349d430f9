// main.h -- the reset flag, the loader's return entry and the reset callback
#pragma once
#include <stdint.h>

// 0 while nothing is pending, 2 once the Reset button has been pressed.
// Written by reset_cb from interrupt context, read afresh at every
// end-of-frame check; never cleared.
static volatile uint8_t event = 0;

// The launching loader's return entry; calling it does not return.
extern void (*reload)(void);

// Registered as the Reset button's callback: sets the reset flag.
void reset_cb(void);
