// trace.h -- the run's event log: "<console µs> <event> <arguments>" lines
//
// Every driver writes the same trace for the same run: the lines come
// from the console model (its clock, input, video, screen and sound
// watches), never from a driver.
#pragma once
#include <stddef.h>

#include <functional>
#include <string>
#include <string_view>

namespace trace {

// False, with error(), if the file cannot be made. The file appears, whole,
// when the trace is closed.
bool open(const char *path);
// Or each whole line, as the file would have it, to `sink` (a driver
// without files keeps the trace in memory).
void open(std::function<void(std::string_view)> sink);
// One line at the current console time.
void event(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Text the program wrote; consecutive writes between two platform
// operations become one "print" line.
void text(const char *s, size_t n);
void flush_text();
void close();
// Why the trace could not be made, written or closed; empty if it could. A
// failed trace writes no more and leaves its old file as it was.
const std::string &error();

} // namespace trace
