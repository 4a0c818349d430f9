// loss_countdown.cpp -- the phases of a loss's display, one sleep each
#include "loss_countdown.h"

#include <string.h>

void loss_countdown::slept(int64_t now, uint32_t asked, const char *message)
{
    const int64_t end = now + static_cast<int64_t>(asked);
    // The attract phase does not count as showing, so a second "starttext" sleep ends the
    // countdown.
    const bool showing = phase_ == phase::lost || phase_ == phase::cleared;
    if (strcmp(message, "youlost") == 0) {
        // A shorter sleep within the loss never brings the end forward: with the end at 5000000,
        // one ending at 3000000 leaves it there.
        until_ = phase_ == phase::lost && until_ > end ? until_ : end;
        phase_ = phase::lost;
    } else if (showing && strcmp(message, "blanktext") == 0) {
        until_ = end;
        phase_ = phase::cleared;
    } else if (showing && strcmp(message, "starttext") == 0) {
        until_ = end;
        phase_ = phase::attract;
    } else {
        phase_ = phase::none;
    }
}

int64_t loss_countdown::remaining(int64_t now) const
{
    // Past their end, lost and cleared still give 0, as another sleep is to follow.
    if (phase_ == phase::none || (phase_ == phase::attract && now >= until_))
        return -1;
    return until_ > now ? until_ - now : 0;
}

int loss_countdown::seconds(int64_t now) const
{
    const int64_t left = remaining(now);
    if (left < 0)
        return 0;
    // Rounds up: 1000001 µs gives 2.
    const int64_t s = (left + 999999) / 1000000;
    return s < 1 ? 1 : static_cast<int>(s);
}
