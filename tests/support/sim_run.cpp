/*
 * Runs the simulator as a child process in a fresh folder and gathers what it leaves there: exit
 * status, both output streams and the parsed trace. run_sim builds the command line and run_in
 * forks, redirects and waits; the files are read only after that wait. The script corpus has its
 * turn on either side of the run, first to add a recording and then to keep it.
 */
#include "sim_run.h"

#include "script_corpus.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

std::string fresh_dir()
{
    std::string templ = testing::TempDir() + "tavlo-sim-XXXXXX";
    if (!mkdtemp(templ.data()))
        ADD_FAILURE() << "cannot make " << templ;
    return templ;
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<trace_line> read_trace(const std::string &path)
{
    std::vector<trace_line> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        trace_line t{};
        std::stringstream s(line);
        s >> t.at >> t.event;
        // Skipping white space first drops the gap after the event: "500 show board 1" gives the
        // args "board 1", and a line with nothing more gives an empty string.
        std::getline(s >> std::ws, t.args);
        lines.push_back(t);
    }
    return lines;
}

std::vector<trace_line> sim_result::only(const std::string &event, const std::string &args_prefix) const
{
    std::vector<trace_line> v;
    for (const trace_line &t : trace)
        if (t.event == event && t.args.rfind(args_prefix, 0) == 0)
            v.push_back(t);
    return v;
}

int run_in(const std::string &dir, const std::vector<std::string> &argv)
{
    // fork copies unflushed stdio buffers too, and the child's freopen would then write the same
    // text a second time.
    fflush(stdout);
    fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0)
            _exit(126);
        if (!freopen("stdout.txt", "w", stdout) || !freopen("stderr.txt", "w", stderr))
            _exit(126);
        // execv wants pointers to writable char, so the strings are copied; cargv points into
        // copy, which must outlive the call.
        std::vector<std::string> copy = argv;
        std::vector<char *> cargv;
        for (auto &a : copy)
            cargv.push_back(a.data());
        cargv.push_back(nullptr);
        execv(cargv[0], cargv.data());
        // Reached only if execv failed. _exit leaves out the exit handlers inherited from the test
        // program.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

sim_result run_sim(const std::string &script, const std::vector<std::string> &args)
{
    sim_result r;
    r.dir = fresh_dir();
    std::vector<std::string> argv = {TAVLO_SIM, "--trace", r.dir + "/trace.txt"};
    if (!script.empty()) {
        std::ofstream(r.dir + "/script.txt") << script;
        argv.insert(argv.end(), {"--script", r.dir + "/script.txt"});
    }
    std::string recording;
    const std::vector<std::string> all = script_corpus::recording_args(args, r.dir, recording);
    argv.insert(argv.end(), all.begin(), all.end());

    r.status = run_in(r.dir, argv);
    r.out = read_file(r.dir + "/stdout.txt");
    r.err = read_file(r.dir + "/stderr.txt");
    r.trace = read_trace(r.dir + "/trace.txt");
    script_corpus::keep(script, args, recording, r.status);
    return r;
}
