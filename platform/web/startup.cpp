// startup.cpp -- before the game's main: the clock and the fields' work; and
// the way out
//
// The page starts the program's main as soon as it has loaded; this runs
// before it. There is no loader in a page: the game's call of its return
// entry traps (no function has that index), the page takes the trap for the
// way out (library_tavlo.js) and calls tavlo_leave, and the page's button
// starts the game afresh by loading the page again.
#include "pad_port.h"
#include "page.h"
#include "reset_button.h"
#include "screen.h"
#include "sound.h"
#include "video.h"
#include "web_clock.h"

#include <emscripten.h>
#include <stdio.h>

namespace {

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

// In place of the loader's return entry: the last picture stays, and the
// page says the game has ended. The program goes no further.
extern "C" EMSCRIPTEN_KEEPALIVE void tavlo_leave()
{
    screen::refresh();
    page::ended();
}
