/*
 * Plain lookups from SDL key, button and axis values to the console's controls; they keep no
 * state, and input without a meaning gives none, false or 0.
 */
#include "key_map.h"

pad_control control_for_key(SDL_Keycode key)
{
    switch (key) {
    case SDLK_a: return pad_control::a;
    case SDLK_b: return pad_control::b;
    case SDLK_x: return pad_control::x;
    case SDLK_y: return pad_control::y;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return pad_control::start;
    case SDLK_UP: return pad_control::stick_up;
    case SDLK_DOWN: return pad_control::stick_down;
    default: return pad_control::none;
    }
}

bool is_reset_key(SDL_Keycode key) { return key == SDLK_r || key == SDLK_BACKSPACE; }

bool is_quit_key(SDL_Keycode key) { return key == SDLK_ESCAPE; }

bool is_mute_key(SDL_Keycode key) { return key == SDLK_m; }

int volume_step_for_key(SDL_Keycode key)
{
    switch (key) {
    case SDLK_MINUS:
    case SDLK_KP_MINUS: return -1;
    case SDLK_EQUALS:
    case SDLK_PLUS:
    case SDLK_KP_PLUS: return 1;
    default: return 0;
    }
}

bool is_save_key(SDL_Keycode key) { return key == SDLK_F9; }

bool is_console_text_key(SDL_Keycode key) { return key == SDLK_t; }

bool is_fullscreen_key(SDL_Keycode key, uint16_t mod)
{
    // Either Alt key will do. control_for_key looks at no modifiers and calls Enter Start, so a
    // caller has to ask here first if Alt+Enter is not to press Start too.
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT));
}

pad_control control_for_button(int button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return pad_control::a;
    case SDL_CONTROLLER_BUTTON_B: return pad_control::b;
    case SDL_CONTROLLER_BUTTON_X: return pad_control::x;
    case SDL_CONTROLLER_BUTTON_Y: return pad_control::y;
    case SDL_CONTROLLER_BUTTON_START: return pad_control::start;
    default: return pad_control::none;
    }
}

int8_t stick_from_axis(int16_t value)
{
    // Flip the direction, then keep the top eight bits (rounding down), so
    // the full range lands on -128..127 with rest at 0.
    const int up = -static_cast<int>(value);
    // Full up, -32768, becomes 32768, and 32768 >> 8 is 128, one more than int8_t holds, hence the
    // 127. Full down, 32767, becomes -32767 and rounds down to -128.
    const int y = up >= 32768 ? 127 : up >> 8;
    return static_cast<int8_t>(y);
}
