#include "event_loop.h"

#include "field_clock.h"
#include "framebuffer_memory.h"
#include "key_map.h"
#include "pad_input.h"
#include "reset_button.h"
#include "screen.h"
#include "sound.h"
#include "timing_log.h"
#include "video_output.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>

namespace event_loop {
namespace {

volatile sig_atomic_t stop_status = -1;
pad_input input;
SDL_GameController *controller = nullptr;
SDL_JoystickID controller_id = -1;

// Port 0 is the first game controller found; when it goes, the next one.
void open_controller()
{
    for (int k = 0; !controller && k < SDL_NumJoysticks(); k++) {
        if (!SDL_IsGameController(k))
            continue;
        controller = SDL_GameControllerOpen(k);
        if (controller)
            controller_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    }
}

void on_key(const SDL_KeyboardEvent &e)
{
    const SDL_Keycode key = e.keysym.sym;
    if (e.type == SDL_KEYDOWN) {
        if (e.repeat)
            return;
        if (is_quit_key(key)) {
            stop(0);
            return;
        }
        if (is_fullscreen_key(key, e.keysym.mod)) {
            screen::toggle_fullscreen();
            return;
        }
        if (is_reset_key(key))
            reset_button::press();
        if (is_mute_key(key))
            sound::toggle_mute();
    }
    input.key(control_for_key(key), e.type == SDL_KEYDOWN);
}

void on_event(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_QUIT: stop(0); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: on_key(e.key); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            input.release_keys();
        else
            screen::damage();
        break;
    case SDL_CONTROLLERDEVICEADDED: open_controller(); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (e.cdevice.which == controller_id) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
            controller_id = -1;
            input.release_controller();
            open_controller();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which == controller_id)
            input.controller_button(control_for_button(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which != controller_id)
            break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            input.controller_stick(false, stick_from_axis(e.caxis.value));
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
            input.controller_stick(true, stick_from_axis(e.caxis.value));
        break;
    default: break;
    }
}

// The framebuffer is looked at when the game has stored into it since the
// last field (the write watch tells, for the price of one fault a field),
// and twice a second whatever the watch says: a store that lands just as
// the watch is re-armed may leave no mark.
void show_framebuffer()
{
    static int fields_unlooked = 0;
    if (!video_output::on()) {
        screen::refresh(nullptr, video_output::rows(), false);
        return;
    }
    const bool written = framebuffer_memory::take_written();
    const bool look = written || ++fields_unlooked >= 30;
    if (look)
        fields_unlooked = 0;
    const int rows = std::min(video_output::rows(), static_cast<int>(framebuffer_memory::size() / 1280));
    screen::refresh(framebuffer_memory::cached(), rows, look);
    if (look && timing_log::enabled() && rows >= 480)
        sound::mark_shown(framebuffer_memory::cached());
}

} // namespace

void stop(int status)
{
    if (stop_status < 0)
        stop_status = status;
}

int run()
{
    const field_clock &clock = fields::clock();
    open_controller();
    for (;;) {
        const int64_t field = clock.next_after(fields::now_ns());
        // A signal cuts the sleep short; the loop ends without waiting for
        // the field.
        const bool reached = fields::sleep_until(clock.boundary(field));
        for (SDL_Event e; stop_status < 0 && SDL_PollEvent(&e);)
            on_event(e);
        if (stop_status >= 0)
            return stop_status;
        if (!reached)
            continue;
        pad_port::publish(static_cast<uint64_t>(field), input.take_sample());
        show_framebuffer();
    }
}

} // namespace event_loop
