/*
 * Does the page's work for a field in a fixed order: wait, picture, sound, countdown, then live
 * input, so that presses made during the wait are included.
 */
#include "page_driver.h"

#include "console_input.h"
#include "countdown.h"
#include "page.h"
#include "screen.h"
#include "sound.h"

#include <emscripten/eventloop.h>

void page_driver::field(int64_t k)
{
    // Tried before the wait only until a refresh has put rows up.
    if (!pictured_)
        pictured_ = screen::refresh();
    page::wait_until(console::field_boundary(k));
    screen::refresh();
    sound::follow();
    countdown::field();
    if (!live_input_)
        return;
    const page::input in = page::take_input();
    console::pad0().held = {in.buttons, in.stick_y, in.substick_y};
    for (int n = in.reset_presses; n > 0; n--)
        console::press_reset();
}

void page_driver::ended(const std::string &)
{
    screen::refresh();
    sound::follow();
    page::ended();
    // The program goes no further; the page stays.
    emscripten_unwind_to_js_event_loop();
}
