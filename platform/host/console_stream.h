// console_stream.h -- stdout and stderr into the text console, on a host
//
// After install, everything the program writes to stdout or stderr is drawn
// on the text console, copied to the process's own standard output, and
// passed to the target's echo routine (which may be null).
#pragma once
#include <stddef.h>
#include <stdio.h>

namespace console_stream {

using echo_routine = void (*)(const char *text, size_t length);

// Replace stdout and stderr; done by CON_Init.
void install();
// Set by the target before the game starts.
void set_echo(echo_routine echo);
// The process's own standard error, for the target's messages: stderr
// itself draws on the console once installed.
FILE *host_stderr();
// A line (or more) on the process's own standard error, at once.
void note(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Where the copy of the text goes (default: file descriptor 1); -1 for none.
void copy_to(int fd);

} // namespace console_stream
