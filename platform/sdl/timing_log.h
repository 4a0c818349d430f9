// timing_log.h -- moments for the benchmark: "<what> <monotonic ns>" lines
#pragma once
#include <string>

namespace timing_log {

// Start writing to path; false, with the reason, if it cannot be made.
bool open(const char *path, std::string &error);
// One line now, if a log is open. Safe from any thread.
void mark(const char *what);
// Whether a log is open.
bool enabled();
// One line for a moment other than now.
void mark_at(const char *what, long long ns);
// Ends the log: kept, it is put in place (false, with the reason, if any of
// it failed to be written); otherwise it is removed and the old file stays.
bool close(bool keep, std::string &error);

} // namespace timing_log
