// button_names.h -- the controller's buttons by the names that scripts,
// traces and timelines use, in the order they are listed
#pragma once
#include "pad.h"

#include <stdint.h>

struct button_name {
    const char *name;
    uint16_t mask;
};

inline constexpr button_name button_names[] = {
    {"A", PAD_BUTTON_A}, {"B", PAD_BUTTON_B}, {"X", PAD_BUTTON_X}, {"Y", PAD_BUTTON_Y}, {"Start", PAD_BUTTON_START},
};

// Every named button's bit.
inline constexpr uint16_t named_buttons = PAD_BUTTON_A | PAD_BUTTON_B | PAD_BUTTON_X | PAD_BUTTON_Y | PAD_BUTTON_START;
