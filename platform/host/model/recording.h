// recording.h -- the run's recording, kept from start-up
//
// Once started, it follows the console model: the controller's state at
// each field boundary, each Reset press and the end of the run, written by
// the recorder (recorder.h) as a script that replays the run. It is kept in
// memory; with a file, it is appended there at every field that adds to
// it, written straight through, so that a killed program leaves every line
// but the one being written.
#pragma once
#include <functional>
#include <string>

namespace recording {

// Follow the run from now on, before the game's main. `made_by` names the
// maker in the recording's first line; `say` tells the user of a write
// that failed (the program's own standard error, not the game's).
void start(const std::string &made_by, std::function<void(const std::string &)> say);
// The run ended now, without the model's end (the program is closing):
// the end line, and the file closed. The model's end does the same.
void end();
// Also write it to `path`, made anew. False with the reason.
bool write_to(const std::string &path, std::string &error);
// Everything since start-up. A run still going gets an end at this moment,
// so that it replays up to here.
std::string so_far();
// Saves so_far() whole to tavlo-YYYYMMDD-HHMMSS.script (local time; -2, -3
// and so on after it if taken) in `folder`. The path, or false with the reason.
bool save(const std::string &folder, std::string &path, std::string &error);
// Empty while every write went well; else what went wrong (a file written
// as the run goes stops where it failed; a save is not made). The program
// should then end non-zero.
const std::string &file_error();

} // namespace recording
