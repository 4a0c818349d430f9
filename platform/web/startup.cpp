// startup.cpp -- before the game's main: the clock, the fields' work, the loader
//
// The page starts the program's main as soon as it has loaded; this runs
// before it. There is no loader in a page: its return entry shows that the
// game has ended, and the page's button starts it afresh by loading the
// page again.
#include "main.h"

#include "loader.h"
#include "pad_port.h"
#include "page.h"
#include "reset_button.h"
#include "screen.h"
#include "sound.h"
#include "video.h"
#include "web_clock.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <stdio.h>

namespace {

// In place of the loader's return entry: the last picture stays, the
// page says the game has ended, and the program goes no further.
[[noreturn]] void leave_for_loader()
{
    screen::refresh();
    page::ended();
    emscripten_unwind_to_js_event_loop();
}

// At every field: the controller's sample, the Reset button, the canvas.
void on_field(int64_t field)
{
    const page::input in = page::take_input();
    pad_port::publish(static_cast<uint64_t>(field), {in.buttons, in.stick_y, in.substick_y});
    for (int n = page::take_reset_presses(); n > 0; n--)
        reset_button::press();
    screen::refresh();
}

__attribute__((constructor)) void start_platform()
{
    page::mark("start", static_cast<double>(web_clock::now_us()));
    setvbuf(stdout, nullptr, _IONBF, 0);
    setvbuf(stderr, nullptr, _IONBF, 0);
    web_clock::start(page::tv_mode() == VI_PAL);
    web_clock::on_field(on_field);
    web_clock::on_call(sound::update);
}

} // namespace

namespace loader {
// The game's main has started (its initialiser of the entry has run).
void install_entry() { reload = leave_for_loader; }
} // namespace loader
