#include "user_folders.h"

#include <stdlib.h>

namespace user_folders {

std::string in(const char *variable, const char *fallback, const char *under)
{
    const char *named = getenv(variable);
    // Relative values are to be ignored, as if unset.
    if (named && named[0] == '/')
        return std::string(named) + "/" + under;
    const char *home = getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/" + fallback + "/" + under;
    return "";
}

} // namespace user_folders
