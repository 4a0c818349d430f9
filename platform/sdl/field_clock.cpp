/*
 * Turns a field number into a host time: each boundary is worked out from the fixed start, so
 * rounding from the division by speed does not add up. fields::start must run before clock(),
 * which dereferences the optional without a check.
 */
#include "field_clock.h"

#include <errno.h>
#include <time.h>

#include <optional>

field_clock::field_clock(int64_t start_ns, bool pal, int speed)
    : start_(start_ns), rate_(field_rate::of(pal)), speed_(speed)
{
}

int64_t field_clock::boundary(int64_t k) const
{
    return start_ + field_rate::boundary(rate_, k, 1'000'000'000) / speed_;
}

namespace fields {
namespace {
std::optional<field_clock> program_clock;
}

int64_t now_ns()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

bool sleep_until(int64_t t)
{
    timespec ts;
    ts.tv_sec = static_cast<time_t>(t / 1'000'000'000);
    ts.tv_nsec = static_cast<long>(t % 1'000'000'000);
    // The deadline is absolute, so a caller can repeat the same t after a signal without drifting.
    return clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != EINTR;
}

void start(bool pal, int speed) { program_clock.emplace(now_ns(), pal, speed); }

const field_clock &clock() { return *program_clock; }

} // namespace fields
