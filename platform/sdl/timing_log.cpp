#include "timing_log.h"

#include "field_clock.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace timing_log {
namespace {
int fd = -1;
}

bool open(const char *path)
{
    fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    return fd >= 0;
}

bool enabled() { return fd >= 0; }

void mark(const char *what) { mark_at(what, static_cast<long long>(fields::now_ns())); }

void mark_at(const char *what, long long ns)
{
    if (fd < 0)
        return;
    char line[64];
    const int n = snprintf(line, sizeof line, "%s %lld\n", what, ns);
    // One write per line, so lines from two threads never mix.
    if (n > 0)
        (void)!::write(fd, line, static_cast<size_t>(n));
}

} // namespace timing_log
