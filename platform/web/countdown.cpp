// countdown.cpp -- the shared loss countdown, fed by the game's sleeps
#include "countdown.h"

#include "console_clock.h"
#include "loss_countdown.h"
#include "page.h"
#include "framebuffer_memory.h"
#include "screen_areas.h"

namespace countdown {
namespace {

loss_countdown counted;
int shown = 0;

} // namespace

void follow()
{
    console::on_sleep([](uint32_t asked) {
        // Read from the framebuffer as the screen watch reads it: without a
        // trace the page's watch looks once a field, maybe not yet.
        const uint32_t *fb = framebuffer_memory::cached();
        counted.slept(console::now(), asked, fb ? screen_areas::classify(screen_areas::message, fb) : "black");
    });
}

void field()
{
    const int s = counted.seconds(console::now());
    if (s == shown)
        return;
    shown = s;
    page::countdown(s);
}

} // namespace countdown
