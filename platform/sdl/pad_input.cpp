/*
 * Merges keyboard and game controller changes into one pad sample. Each source keeps its own bits,
 * so letting a button go on one leaves it held on the other.
 */
#include "pad_input.h"

#include "pad.h"


namespace {

uint16_t mask(pad_control c)
{
    switch (c) {
    case pad_control::a: return PAD_BUTTON_A;
    case pad_control::b: return PAD_BUTTON_B;
    case pad_control::x: return PAD_BUTTON_X;
    case pad_control::y: return PAD_BUTTON_Y;
    case pad_control::start: return PAD_BUTTON_START;
    default: return 0;
    }
}

// Letting go clears the held bit and leaves the pressed bit for take_sample() to clear.
void set(uint16_t &held, uint16_t &pressed, uint16_t bit, bool down)
{
    if (down) {
        pressed = static_cast<uint16_t>(pressed | bit);
        held = static_cast<uint16_t>(held | bit);
    } else {
        held = static_cast<uint16_t>(held & ~bit);
    }
}

} // namespace

void pad_input::key(pad_control c, bool down)
{
    if (c == pad_control::stick_up)
        up_ = down;
    else if (c == pad_control::stick_down)
        down_ = down;
    else
        set(keys_, keys_pressed_, mask(c), down);
}

void pad_input::controller_button(pad_control c, bool down) { set(buttons_, buttons_pressed_, mask(c), down); }

void pad_input::controller_stick(bool sub, int8_t y) { (sub ? substick_ : stick_) = y; }

void pad_input::release_keys()
{
    // keys_pressed_ stays, so a key tapped just before the focus went still reaches the next
    // sample.
    keys_ = 0;
    up_ = down_ = false;
}

void pad_input::release_controller()
{
    buttons_ = 0;
    stick_ = substick_ = 0;
}

pad_sample pad_input::take_sample()
{
    pad_sample s;
    s.buttons = static_cast<uint16_t>(keys_ | keys_pressed_ | buttons_ | buttons_pressed_);
    // The arrow keys push the main stick all the way; both at once cancel.
    s.stick_y = up_ == down_ ? stick_ : up_ ? int8_t{127} : int8_t{-128};
    s.substick_y = substick_;
    // Cleared after the sample has read them: A tapped between samples gives 0x0100 once, then 0,
    // while a button still down stays in through its held bit.
    keys_pressed_ = buttons_pressed_ = 0;
    return s;
}
