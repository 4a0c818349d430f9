// sim_run.h -- run tavlo-sim on a script and read what it left
#pragma once
#include <stdint.h>

#include <ostream>
#include <string>
#include <vector>

struct trace_line {
    int64_t at;
    std::string event; // sleep, vsync, scan, print, reset, show, exit, end
    std::string args;  // the rest of the line
    bool operator==(const trace_line &) const = default;
};

// As the trace file writes it, for test failure messages.
inline void PrintTo(const trace_line &t, std::ostream *os) { *os << t.at << ' ' << t.event << ' ' << t.args; }

struct sim_result {
    int status = -1;     // exit status, or -signal
    std::string out;     // standard output: the console's text
    std::string err;     // standard error
    std::vector<trace_line> trace;
    std::string dir;     // the run's own folder, for snapshots

    // Lines of one event kind; for show, of one area ("show board").
    std::vector<trace_line> only(const std::string &event, const std::string &args_prefix = "") const;
    // The last line, which says how the run ended.
    const trace_line &last() const { return trace.back(); }
};

// Runs tavlo-sim with the script text (if any) and extra arguments; the
// trace is always written. Snapshots named in args land in result.dir.
sim_result run_sim(const std::string &script, const std::vector<std::string> &args = {});

// Runs argv in the folder, its standard output and error to stdout.txt and
// stderr.txt there; the exit status, or -signal.
int run_in(const std::string &dir, const std::vector<std::string> &argv);

// A fresh folder for one run.
std::string fresh_dir();

std::vector<trace_line> read_trace(const std::string &path);
std::string read_file(const std::string &path);
