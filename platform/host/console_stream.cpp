/*
 * Puts streams made with fopencookie in place of stdout and stderr, so that each write goes to the
 * text console, then to the echo routine, then to a file descriptor. The descriptor is a duplicate
 * of 1 unless copy_to set another before install. Messages for the host go around this, through a
 * separate stream on a duplicate of descriptor 2.
 */
#include "console_stream.h"

#include "text_console.h"

#include <stdarg.h>
#include <stdio.h>
#include <unistd.h>

namespace console_stream {
namespace {

echo_routine echo_to = nullptr;
int copy_fd = -2; // -2: not chosen yet
bool installed = false;
FILE *own_stderr = nullptr;

ssize_t on_write(void *, const char *text, size_t length)
{
    text_console::write(text, length);
    if (echo_to)
        echo_to(text, length);
    // A write can take just part of the text, so loop on the rest. An error drops the remaining
    // copy, yet the full length is reported.
    for (size_t done = 0; copy_fd >= 0 && done < length;) {
        const ssize_t n = ::write(copy_fd, text + done, length - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(length);
}

FILE *open_stream()
{
    cookie_io_functions_t io = {nullptr, on_write, nullptr, nullptr};
    FILE *f = fopencookie(nullptr, "w", io);
    if (f)
        setvbuf(f, nullptr, _IONBF, 0);
    return f;
}

} // namespace

void copy_to(int fd) { copy_fd = fd; }

FILE *host_stderr()
{
    if (!own_stderr)
        own_stderr = fdopen(dup(2), "w");
    return own_stderr ? own_stderr : stderr;
}

void note(const char *fmt, ...)
{
    FILE *err = host_stderr();
    va_list ap;
    va_start(ap, fmt);
    vfprintf(err, fmt, ap);
    va_end(ap);
    fflush(err);
}

void set_echo(echo_routine echo) { echo_to = echo; }

void install()
{
    if (installed)
        return;
    if (copy_fd == -2)
        copy_fd = dup(1);
    host_stderr();
    // Text still buffered in the old streams must go out before the pointers change.
    fflush(stdout);
    fflush(stderr);
    if (FILE *out = open_stream())
        stdout = out;
    if (FILE *err = open_stream())
        stderr = err;
    installed = true;
}

} // namespace console_stream
