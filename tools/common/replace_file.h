// replace_file.h -- write a build tool's output whole or not at all
#pragma once
#include <stdio.h>
#include <unistd.h>

#include <string>

// A file name beside `path` for writing its new contents first.
inline std::string temporary_beside(const std::string &path) { return path + ".tmp" + std::to_string(getpid()); }

// Renames the finished temporary file over `path`; on failure removes it.
inline bool replace_with(const std::string &temporary, const std::string &path)
{
    if (rename(temporary.c_str(), path.c_str()) == 0)
        return true;
    remove(temporary.c_str());
    return false;
}

// Writes the bytes to a temporary file beside `path` and renames it over
// `path`, so that a failed run never leaves a partly written output.
inline bool replace_file(const std::string &path, const void *bytes, size_t size)
{
    const std::string temporary = temporary_beside(path);
    FILE *f = fopen(temporary.c_str(), "wb");
    if (!f)
        return false;
    const bool written = fwrite(bytes, 1, size, f) == size;
    if (fclose(f) != 0 || !written) {
        remove(temporary.c_str());
        return false;
    }
    return replace_with(temporary, path);
}
