// user_folders.h -- where a user's files of this program go
#pragma once
#include <string>

namespace user_folders {

// `under` inside the folder that $variable names, or inside $HOME/fallback
// when it is unset or relative (as if unset); "" without either.
std::string in(const char *variable, const char *fallback, const char *under);

} // namespace user_folders
