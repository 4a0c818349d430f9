// replace_file.h -- write a build tool's output whole or not at all
#pragma once
#include <stdio.h>
#include <unistd.h>

#include <string>

// Writes the bytes to a temporary file beside `path` and renames it over
// `path`, so that a failed run never leaves a partly written output.
inline bool replace_file(const std::string &path, const void *bytes, size_t size)
{
    const std::string temporary = path + ".tmp" + std::to_string(getpid());
    FILE *f = fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    const bool written = fwrite(bytes, 1, size, f) == size;
    if (fclose(f) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        remove(temporary.c_str());
        return false;
    }
    return true;
}
