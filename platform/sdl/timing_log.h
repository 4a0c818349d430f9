// timing_log.h -- moments for the benchmark: "<what> <monotonic ns>" lines
#pragma once

namespace timing_log {

// Start writing to path; false if it cannot be opened.
bool open(const char *path);
// One line now, if a log is open. Safe from any thread.
void mark(const char *what);
// Whether a log is open.
bool enabled();
// One line for a moment other than now.
void mark_at(const char *what, long long ns);

} // namespace timing_log
