/*
 * Finds the recordings folder and makes it one path part at a time, from the top down.
 */
#include "recordings_folder.h"

#include "user_folders.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

namespace recordings_folder {

std::string path() { return user_folders::in("XDG_DATA_HOME", ".local/share", "tavlo/recordings"); }

bool make(const std::string &folder, std::string &problem)
{
    const std::string whole = folder + "/";
    // Starting at 1 skips the root's slash, and the slash added above lets the last part be made
    // too: /a/b gives /a, then /a/b.
    for (size_t slash = whole.find('/', 1); slash != std::string::npos; slash = whole.find('/', slash + 1)) {
        const std::string part = whole.substr(0, slash);
        struct stat st;
        if (mkdir(part.c_str(), 0755) != 0 && (errno != EEXIST || stat(part.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
            problem = part + ": " + (errno == EEXIST ? "not a folder" : strerror(errno));
            return false;
        }
    }
    return true;
}

} // namespace recordings_folder
