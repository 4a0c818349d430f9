// The game module, compiled into the unit-test program. Its folder is on no
// include path but the game's own: main.cpp finds its headers beside it.
#define main tavlo_game_main
#include "../../source/main.cpp"
#undef main

#include "game_module.h"

namespace game_module {
uint32_t *&xfb() { return ::xfb; }
GXRModeObj *&rmode() { return ::rmode; }
uint8_t reset_flag() { return event; }
} // namespace game_module
