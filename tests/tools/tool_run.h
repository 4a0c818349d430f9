// tool_run.h -- running a build tool from a test, and its files
#pragma once
#include <stdlib.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct run_result {
    int status; // the exit status, or -1 if a signal ended it
    std::string err;
};

// Runs a shell command line, its stderr into `err_file`.
inline run_result run_tool(const std::string &command, const std::string &err_file)
{
    const int raw = system((command + " 2> " + err_file).c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(err_file)};
}
