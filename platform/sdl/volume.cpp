#include "volume.h"

#include "console_stream.h"
#include "settings_file.h"


#include <sys/stat.h>

#include <atomic>
#include <string>

namespace volume {

namespace {

std::atomic<int> now{100};
std::atomic<bool> failed{false};
std::string refused; // the settings file that was refused at start-up, kept as it is

void keep()
{
    const std::string path = settings_file::path();
    std::string problem;
    if (path.empty())
        console_stream::note("tavlo: the volume is not kept (neither XDG_CONFIG_HOME nor HOME is set)\n");
    else if (path == refused)
        console_stream::note("tavlo: the volume is for this run only: %s was refused and is left as it is\n",
                             path.c_str());
    else if (!settings_file::update(path, [](settings_file::kept &k, int v) { k.volume = v; }, now, problem)) {
        console_stream::note("tavlo: the volume is not kept: %s\n", problem.c_str());
        failed = true;
    }
}

} // namespace

int32_t gain_q16(int v)
{
    v = v < 0 ? 0 : v > 100 ? 100 : v;
    // Multiplying first keeps the precision, and 100 * 100 * 65536 still fits 32 bits. Volume 50
    // gives 16384, a quarter of full gain.
    return v * v * 65536 / 10000;
}

void start(int given)
{
    if (given >= 0) {
        now = given > 100 ? 100 : given;
        return;
    }
    const std::string path = settings_file::path();
    settings_file::kept k;
    std::string problem;
    refused.clear();
    if (!path.empty() && !settings_file::load(path, k, problem)) {
        // A file there that was refused is left as it is; a path that
        // cannot be reached is tried again by the keys, and said if it fails.
        struct stat st;
        const bool there = lstat(path.c_str(), &st) == 0;
        console_stream::note(there ? "tavlo: %s; the volume is full, and - and = set it for this run only\n"
                                   : "tavlo: %s; the volume is full\n",
                             problem.c_str());
        if (there)
            refused = path;
    }
    now = k.volume;
}

int current() { return now; }

bool not_kept() { return failed; }

void step(int by)
{
    int v = now + by;
    v = v < 0 ? 0 : v > 100 ? 100 : v;
    now = v;
    console_stream::note("tavlo: volume %d\n", v);
    keep();
}

void apply(int16_t *frames, size_t n)
{
    const int32_t g = gain_q16(now.load(std::memory_order_relaxed));
    if (g == 65536)
        return;
    // The gain is below 65536 here, so the product fits 32 bits and the result fits a sample.
    for (size_t k = 0; k < n; k++)
        frames[k] = static_cast<int16_t>((frames[k] * g) >> 16);
}

} // namespace volume
