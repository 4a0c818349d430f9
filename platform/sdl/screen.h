// screen.h -- the window that shows the framebuffer
//
// Like the video interface scanning memory out, the window follows the
// framebuffer on its own: once a field the event loop calls refresh, which
// shows whatever the game has drawn since. The picture keeps 4:3 at any
// window size, with black around it.
#pragma once
#include <stdint.h>

#include <string>

struct SDL_Window;

namespace screen {

// Open the window at `scale` times 640 x 480 (0: as the screen allows),
// for a framebuffer of `rows` rows. False with a message if it cannot.
bool open(int scale, int rows, std::string &error);
// Show the framebuffer's changes (words_per_row x rows words; null while
// the output is black) if `look`, and redraw if the window asked for it.
void refresh(const uint32_t *framebuffer, int rows, bool look);
// The window was exposed or resized: draw it again at the next refresh.
void damage();
void toggle_fullscreen();
// The title bar's text (UTF-8).
void set_title(const char *title);
// The window itself (null until open).
SDL_Window *window();
void close();

} // namespace screen
