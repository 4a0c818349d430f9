// folder_names.h -- what a test's folder holds, by name
#pragma once
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

// The names in `dir` but . and .., sorted.
inline std::vector<std::string> folder_names(const std::string &dir)
{
    std::vector<std::string> found;
    DIR *d = opendir(dir.c_str());
    while (dirent *e = d ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            found.push_back(e->d_name);
    if (d)
        closedir(d);
    std::sort(found.begin(), found.end());
    return found;
}
