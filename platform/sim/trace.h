// trace.h -- the run's event log: "<virtual µs> <event> <arguments>" lines
#pragma once
#include <stddef.h>

namespace trace {

void open(const char *path);
// One line at the current virtual time.
void event(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Text the program wrote; consecutive writes between two platform
// operations become one "print" line.
void text(const char *s, size_t n);
void flush_text();
void close();

} // namespace trace
