// key_map.h -- which key or controller input is which console control
#pragma once
#include "pad_input.h"

#include <SDL.h>
#include <stdint.h>

// A, B, X, Y; Enter is Start; the up and down arrows move the main stick.
pad_control control_for_key(SDL_Keycode key);
// R, or Backspace: the console's Reset button.
bool is_reset_key(SDL_Keycode key);
// Esc: ends the program at once, as closing the window does.
bool is_quit_key(SDL_Keycode key);
// M: the sound off or on.
bool is_mute_key(SDL_Keycode key);
// - and = (or +, and the keypad's): the volume down (-1) or up (1); 0 for
// any other key.
int volume_step_for_key(SDL_Keycode key);
// T: the console's text on the picture or off it.
bool is_console_text_key(SDL_Keycode key);
// F9: save the recording.
bool is_save_key(SDL_Keycode key);
// F11, or Enter with Alt held: full screen on or off.
bool is_fullscreen_key(SDL_Keycode key, uint16_t mod);

// A game controller's A, B, X, Y and Start.
pad_control control_for_button(int button);
// A stick's vertical axis (down positive, -32768..32767) as the console
// reports it: up positive, -128..127.
int8_t stick_from_axis(int16_t value);
