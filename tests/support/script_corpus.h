// script_corpus.h -- the scenario runs kept as scripts, for the other targets
//
// When TAVLO_SCRIPT_CORPUS names a folder, every run that played the game
// keeps its input there as a recording (tavlo-sim's --record), one file per
// distinct script; a run that named no TV format is kept in PAL too. The
// window and the page play them and compare their trace with tavlo-sim's.
#pragma once
#include <string>
#include <vector>

namespace script_corpus {

// The folder, or "" when no corpus is kept.
std::string folder();

// Called by run_sim before the run: the arguments that also record it (the
// test's own --record is used as it is, read from the run's folder `dir` if
// relative), and where the recording goes.
std::vector<std::string> recording_args(const std::vector<std::string> &args, const std::string &dir,
                                        std::string &recording);

// Called by run_sim after the run with its exit status: keeps the recording
// if the game ran to its end, and the same run in PAL if it named no format.
void keep(const std::string &script, const std::vector<std::string> &args, const std::string &recording, int status);

} // namespace script_corpus
