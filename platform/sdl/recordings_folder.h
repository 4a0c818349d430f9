// recordings_folder.h -- where F9 saves the recording:
// $XDG_DATA_HOME/tavlo/recordings (~/.local/share/tavlo/recordings without
// it), made when it is not there yet
#pragma once
#include <string>

namespace recordings_folder {

// The folder's path; empty when neither XDG_DATA_HOME nor HOME is set.
std::string path();

// Makes the folder and those above it; false with the problem.
bool make(const std::string &folder, std::string &problem);

} // namespace recordings_folder
