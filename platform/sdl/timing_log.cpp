#include "timing_log.h"

#include "field_clock.h"
#include "output_file.h"

#include <stdio.h>

#include <atomic>
#include <mutex>

namespace timing_log {
namespace {
output_file out;
std::mutex writing;
std::atomic<bool> open_now{false};
} // namespace

bool open(const char *path, std::string &error)
{
    open_now = out.open(path);
    error = out.error();
    return open_now;
}

bool enabled() { return open_now; }

void mark(const char *what)
{
    // Once a field: no clock read without a log.
    if (open_now)
        mark_at(what, static_cast<long long>(fields::now_ns()));
}

void mark_at(const char *what, long long ns)
{
    if (!open_now)
        return;
    char line[64];
    const int n = snprintf(line, sizeof line, "%s %lld\n", what, ns);
    // Each line handed on as it comes, so that a reader at a pipe sees it
    // at once; a failure is kept for close().
    std::lock_guard<std::mutex> hold(writing);
    if (n > 0 && open_now && out.write(line, static_cast<size_t>(n)))
        out.flush();
}

bool close(bool keep, std::string &error)
{
    std::lock_guard<std::mutex> hold(writing);
    if (!open_now)
        return true;
    open_now = false;
    if (!keep) {
        out.abandon();
        return true;
    }
    const bool written = out.finish();
    error = out.error();
    return written;
}

} // namespace timing_log
