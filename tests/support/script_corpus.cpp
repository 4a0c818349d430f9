/*
 * Turns simulator runs that succeed into replayable scripts in the corpus folder. Before a run,
 * recording_args puts a recording on the command line and hands back its path; after it, keep
 * takes that path with the exit status, files the recording under a hash of its content, and runs
 * the simulator once more in PAL if nothing chose a TV format. An empty recording path tells keep
 * that there is no corpus. The PAL run goes straight to run_in, so it does not pass through these
 * two steps again.
 */
#include "script_corpus.h"

#include "sim_run.h"

#include <gtest/gtest.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace script_corpus {

namespace {

// Options whose value is a file the run writes: left out of the PAL run.
bool writes_a_file(const std::string &opt)
{
    return opt == "--trace" || opt == "--snapshot" || opt == "--timeline" || opt == "--audio" || opt == "--record";
}

// The command counts only as the first word of a line, after everything from # on is cut away: "tv
// pal # note" counts, "# tv pal" does not.
bool has_tv_line(const std::string &text)
{
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string first;
        if (words >> first && first == "tv")
            return true;
    }
    return false;
}

// Whether the test chose the run's TV format, on the command line or in a script.
bool names_format(const std::string &script, const std::vector<std::string> &args)
{
    if (has_tv_line(script))
        return true;
    // Stopping one short of the end keeps args[k + 1] in range when the last option lacks its
    // value.
    for (size_t k = 0; k + 1 < args.size(); k++)
        if (args[k] == "--tv" || (args[k] == "--script" && has_tv_line(read_file(args[k + 1]))))
            return true;
    return false;
}

// 64-bit FNV-1a, wrapping modulo 2^64. Taking each byte as unsigned keeps those above 127 from
// being sign-extended into the upper bits of the hash.
uint64_t fnv1a(const std::string &s)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : s)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

bool is_regular_file(const std::string &path)
{
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A recording that reached its end line, under a name of its own content
// (its dated first line left out), so that a script kept twice is one file.
void keep_file(const std::string &recording)
{
    // Passes over a run that left no file, and a --record that named a pipe or a device, where a
    // read might wait or never end.
    if (!is_regular_file(recording))
        return;
    std::istringstream in(read_file(recording));
    std::string body;
    bool ended = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# tavlo recording:", 0) == 0)
            continue;
        const size_t space = line.find(' ');
        // The first character that is not a digit must be the space before "end": "1200 end"
        // matches, "x12 end" does not. A line that starts with a space has no time and is ruled
        // out by space > 0.
        if (space != std::string::npos && space > 0 && line.compare(space, 4, " end") == 0 &&
            line.find_first_not_of("0123456789") == space)
            ended = true;
        body += line + "\n";
    }
    if (!ended)
        return;
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string from = test ? std::string(test->test_suite_name()) + "." + test->name() : "";
    char name[32];
    snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
    const std::string path = folder() + "/" + name + ".script";
    // Written under a name with the process id, then renamed, so that a reader of the folder does
    // not meet a half-written script and test processes running side by side keep to their own
    // part files.
    const std::string part = path + "." + std::to_string(getpid()) + ".part";
    {
        std::ofstream out(part, std::ios::binary);
        // The scenario line stays out of the hash, so two tests with the same input share one
        // file, and the later rename decides whose name it carries.
        out << "# scenario " << from << "\n" << body;
        // Closing flushes the buffer, so the check below also sees a write that fails only then.
        out.close();
        if (!out) {
            ADD_FAILURE() << "cannot write " << part;
            unlink(part.c_str());
            return;
        }
    }
    if (rename(part.c_str(), path.c_str()) != 0) {
        ADD_FAILURE() << "cannot rename " << part << " to " << path;
        unlink(part.c_str());
    }
}

} // namespace

std::string folder()
{
    const char *f = getenv("TAVLO_SCRIPT_CORPUS");
    return f ? f : "";
}

std::vector<std::string> recording_args(const std::vector<std::string> &args, const std::string &dir,
                                        std::string &recording)
{
    recording.clear();
    if (folder().empty())
        return args;
    // The loop does not stop at a match: with several --record options the last one that has a
    // value gives the path.
    for (size_t k = 0; k + 1 < args.size(); k++)
        if (args[k] == "--record")
            recording = args[k + 1].rfind("/", 0) == 0 ? args[k + 1] : dir + "/" + args[k + 1];
    if (!recording.empty())
        return args;
    if (mkdir(folder().c_str(), 0777) != 0 && errno != EEXIST)
        ADD_FAILURE() << "cannot make " << folder();
    recording = fresh_dir() + "/corpus.script";
    // Ahead of the test's own, which may end in an option that lacks its value.
    std::vector<std::string> all = {"--record", recording};
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

void keep(const std::string &script, const std::vector<std::string> &args, const std::string &recording, int status)
{
    if (recording.empty() || status != 0)
        return;
    keep_file(recording);
    if (names_format(script, args))
        return;
    // The same run in PAL, without the files the test asked for.
    const std::string dir = fresh_dir();
    std::vector<std::string> argv = {TAVLO_SIM};
    if (!script.empty()) {
        std::ofstream(dir + "/script.txt") << script;
        argv.insert(argv.end(), {"--script", dir + "/script.txt"});
    }
    // An output option goes together with its value: "--trace t.txt --x" leaves just "--x".
    for (size_t k = 0; k < args.size(); k++) {
        if (writes_a_file(args[k]))
            k++;
        else
            argv.push_back(args[k]);
    }
    argv.insert(argv.end(), {"--tv", "pal", "--record", dir + "/pal.script"});
    if (run_in(dir, argv) == 0)
        keep_file(dir + "/pal.script");
    else
        ADD_FAILURE() << "the run in PAL for the script corpus failed: " << read_file(dir + "/stderr.txt");
}

} // namespace script_corpus
