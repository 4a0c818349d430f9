#include "event_loop.h"

#include "display_events.h"
#include "key_map.h"
#include "presentation.h"
#include "recordings_folder.h"
#include "screen.h"
#include "sound.h"
#include "volume.h"

#include "console_stream.h"
#include "recording.h"

#include <SDL.h>
#include <signal.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

namespace event_loop {
namespace {

volatile sig_atomic_t status = -1;
bool reset_pressed = false;
pad_input pad;
SDL_GameController *controller = nullptr;
SDL_JoystickID controller_id = -1;
// Controllers are read here, not at each pump of events: every field while
// one is open, and without one a look for a new one every few fields.
constexpr int fields_between_looks = 15;
int fields_since_look = 0;
// The window system's events are pumped when some wait, and otherwise for
// SDL's own timed work: a focus change it holds back for 200 ms after the
// event came, every 6 fields for a while after events; keeping the screen
// saver off (every 30 s), once a second.
constexpr int fields_between_pumps = 6;
constexpr int fields_pumped_after_events = 30;
constexpr int fields_between_idle_pumps = 60;
int fields_since_pump = 0;
int fields_since_events = 0;

// Port 0 is the first game controller found; when it goes, the next one.
void open_controller_found()
{
    for (int k = 0; !controller && k < SDL_NumJoysticks(); k++) {
        if (!SDL_IsGameController(k))
            continue;
        controller = SDL_GameControllerOpen(k);
        if (controller)
            controller_id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    }
}

// Into the recordings folder (the current one where there is no home).
// Where it went is said on standard output itself: the game's stdout draws
// on its console, which would change the run.
void save_recording()
{
    char here[4096];
    std::string folder = recordings_folder::path(), path, error;
    if (folder.empty())
        folder = getcwd(here, sizeof here) ? here : ".";
    // A folder that cannot be made fails the save itself, which the exit
    // status then reports; the message says why.
    std::string made;
    recordings_folder::make(folder, made);
    if (recording::save(folder, path, error)) {
        const std::string said = "tavlo: recording saved to " + path + "\n";
        if (::write(1, said.data(), said.size()) != static_cast<ssize_t>(said.size())) {
            fputs(said.c_str(), console_stream::host_stderr());
            fflush(console_stream::host_stderr());
        }
        return;
    }
    if (!made.empty())
        error += " (" + made + ")";
    fprintf(console_stream::host_stderr(), "tavlo: cannot save the recording %s\n", error.c_str());
    fflush(console_stream::host_stderr());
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
        if (is_save_key(key)) {
            save_recording();
            return;
        }
        if (is_console_text_key(key)) {
            presentation::toggle_text();
            return;
        }
        if (is_reset_key(key))
            reset_pressed = true;
        if (is_mute_key(key))
            sound::toggle_mute();
        if (const int by = volume_step_for_key(key))
            volume::step(5 * by);
    }
    pad.key(control_for_key(key), e.type == SDL_KEYDOWN);
}

void on_event(const SDL_Event &e)
{
    switch (e.type) {
    case SDL_QUIT: stop(0); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: on_key(e.key); break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            pad.release_keys();
        else
            screen::damage();
        break;
    case SDL_CONTROLLERDEVICEADDED: open_controller_found(); break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (e.cdevice.which == controller_id) {
            SDL_GameControllerClose(controller);
            controller = nullptr;
            controller_id = -1;
            pad.release_controller();
            open_controller_found();
        }
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (e.cbutton.which == controller_id)
            pad.controller_button(control_for_button(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.which != controller_id)
            break;
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
            pad.controller_stick(false, stick_from_axis(e.caxis.value));
        else if (e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY)
            pad.controller_stick(true, stick_from_axis(e.caxis.value));
        break;
    default: break;
    }
}

} // namespace

void open_controllers()
{
    SDL_SetHint(SDL_HINT_AUTO_UPDATE_JOYSTICKS, "0");
    open_controller_found();
}

bool take_events()
{
    bool looked = false;
    if (controller || ++fields_since_look >= fields_between_looks) {
        fields_since_look = 0;
        SDL_JoystickUpdate();
        looked = true;
    }
    const bool came = display_events::waiting();
    if (came)
        fields_since_events = 0;
    else if (fields_since_events < fields_pumped_after_events)
        fields_since_events++;
    const int between = fields_since_events < fields_pumped_after_events ? fields_between_pumps
                                                                          : fields_between_idle_pumps;
    if (came || ++fields_since_pump >= between) {
        fields_since_pump = 0;
        SDL_PumpEvents();
        looked = true;
    }
    // SDL's queue, after a pump or a look at the controllers: their events,
    // and what the window's own keys did; what SDL's other threads put
    // there (audio devices, which the window leaves alone) waits for one.
    for (SDL_Event e; looked && status < 0 && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;)
        on_event(e);
    const bool reset = reset_pressed;
    reset_pressed = false;
    return reset;
}

pad_input &input() { return pad; }

int stop_status() { return status; }

void stop(int to_end_with)
{
    if (status < 0)
        status = to_end_with;
}

} // namespace event_loop
