// trace_out.h -- the trace's lines into the ring the harness reads
#pragma once
#include <stddef.h>

namespace trace_out {

// The ring, empty, before the program runs.
void start();
// One line at the current console time.
void event(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// Text the program wrote; consecutive writes between two platform
// operations become one print line.
void text(const char *s, size_t n);
void flush_text();
// The run's last line: no more come.
void end(const char *how);

} // namespace trace_out
