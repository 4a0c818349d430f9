// loss_countdown.h -- how long a lost game's display lasts, from the
// console's sleeps and what its message line shows
//
// "You Lost!" stands on the message line through the sleep the game starts
// once it is drawn; then the line is cleared for another sleep, and the
// attract mode draws its message and sleeps once before it first reads the
// controller again. Each of these sleeps is seen as it starts, on console
// time: the countdown runs to the end of the latest, and is over at the
// end of the attract mode's first.
#pragma once
#include <stdint.h>

class loss_countdown {
public:
    // The game starts a sleep of `asked` µs at console time `now`, the
    // message line showing `message` (a screen area's picture name).
    void slept(int64_t now, uint32_t asked, const char *message);
    // Console µs left at `now` until the attract mode reads the controller
    // again; -1 while no loss is shown.
    int64_t remaining(int64_t now) const;
    // The same in whole seconds for a player, rounded up and at least 1; 0
    // while no loss is shown.
    int seconds(int64_t now) const;

private:
    enum class phase { none, lost, cleared, attract };
    phase phase_ = phase::none;
    int64_t until_ = 0;
};
