// pad_input.h -- controller 0 as the keyboard and a game controller hold it
//
// The event loop reports key and controller changes as they come; once per
// field it takes a sample. A button pressed since the last sample counts as
// held in the next one even if it was let go in between, so a quick tap is
// never lost between two fields.
#pragma once
#include "pad_scan.h"

#include <stdint.h>

enum class pad_control { none, a, b, x, y, start, stick_up, stick_down };

class pad_input {
public:
    void key(pad_control c, bool down);
    void controller_button(pad_control c, bool down);
    void controller_stick(bool sub, int8_t y);
    // Keys let go when the window loses the keyboard.
    void release_keys();
    // The controller was unplugged: it holds nothing.
    void release_controller();

    pad_sample take_sample();

private:
    uint16_t keys_ = 0, keys_pressed_ = 0;
    uint16_t buttons_ = 0, buttons_pressed_ = 0;
    bool up_ = false, down_ = false;
    int8_t stick_ = 0, substick_ = 0;
};
