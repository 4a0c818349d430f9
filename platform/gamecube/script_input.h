// script_input.h -- the script the harness left in memory at power-on
//
// A harness that plays a script on the console places its table (see
// script_table.h) in the region the linker script reserves for it, before
// the program starts. Without a whole table there, the program plays from
// the real controller and clock.
#pragma once
#include "script_table.h"

#include <stdint.h>

namespace script_input {

// Read the table, if there is a whole one; called once before main.
void start();
bool present();
// Its power-on settings and its time limit.
const script_table::header &settings();
// Its events, in the order they apply.
uint32_t count();
const script_table::event &at(uint32_t k);

} // namespace script_input
