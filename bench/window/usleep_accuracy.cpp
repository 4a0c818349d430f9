// usleep_accuracy -- how long the C library's usleep really sleeps, for the
// delays the game uses. Prints "DELAY_US COUNT MEAN_OVER_US P99_OVER_US MAX_OVER_US".
#include <stdio.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace {

double now_us()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}

} // namespace

int main()
{
    // The attract mode's fastest and slowest polls, a win flash, a lit
    // press, a demonstration step.
    const struct {
        useconds_t delay;
        int count;
    } runs[] = {{400, 500}, {25000, 80}, {100000, 10}, {500000, 4}, {1000000, 2}};
    for (const auto &r : runs) {
        std::vector<double> over;
        for (int k = 0; k < r.count; k++) {
            const double t = now_us();
            usleep(r.delay);
            over.push_back(now_us() - t - r.delay);
        }
        std::sort(over.begin(), over.end());
        double sum = 0;
        for (double o : over)
            sum += o;
        const size_t p99 = std::min(over.size() - 1, over.size() * 99 / 100);
        printf("%u %d %.1f %.1f %.1f\n", r.delay, r.count, sum / static_cast<double>(over.size()), over[p99],
               over.back());
    }
    return 0;
}
