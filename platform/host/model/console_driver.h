// console_driver.h -- what the console model asks of the program around it
//
// The model runs the game on console time and calls its driver at each
// field boundary it reaches, on the game's thread, in order. There the
// driver:
// - waits for the boundary's real moment, if it paces the console (the
//   game never runs ahead beyond the next boundary);
// - shows the picture (console_video.h: what the output shows, and whether
//   the framebuffer changed since it last looked);
// - gives the boundary's input: console_input.h's controller state, which
//   the model samples right after, and press_reset().
// The field's sound reaches a driver that listens (sound_watch::listen)
// just before its turn. A driver without a turn (none attached) never
// waits and gives no input.
#pragma once
#include "console_clock.h"

#include <stdint.h>

#include <string>

namespace console {

class driver {
public:
    virtual ~driver() = default;
    // Field boundary k, at console time field_boundary(k).
    virtual void field(int64_t k) = 0;
    // A moment given ahead for the driver itself came (a snapshot).
    virtual void moment(const timed_event &) {}
    // The run is over (trace closed, finish hooks run): end the program.
    [[noreturn]] virtual void ended(const std::string &how) = 0;
};

void attach(driver &d);

} // namespace console
