// One whole won game on the simulated console, with and without the trace
// and the sound file, against the floor it cannot beat: the picture copies that game makes,
// done alone with the game's own drawpic, and the same bytes with memcpy.
//
// The copies are read from a won game's trace: in such a game every copy
// changes what its area shows, so each "show" line is one copy.
#include "game_module.h"
#include "screen_layout.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct copy {
    int32_t x, y, rows, words;
    const uint32_t *data;
};

struct won_game {
    std::vector<copy> copies;
    size_t bytes = 0;
    double simulated_s = 0;
};

const std::string scratch = [] {
    char dir[] = "/tmp/sim-bench-XXXXXX";
    return std::string(mkdtemp(dir) ? dir : "/tmp");
}();

// The sound file (22 MB for a won game) goes to memory where the host has
// a memory file system: the figure is the program's, not the disk's.
const std::string sound_dir = [] {
    char dir[] = "/dev/shm/sim-bench-XXXXXX";
    return access("/dev/shm", W_OK) == 0 && mkdtemp(dir) ? std::string(dir) : scratch;
}();

// Run tavlo-sim to the end of a won game; its console text is dropped.
// Adds the processor time it took to *cpu_s. False if it failed.
// audio: 0 none, 1 a sound file, 2 the sound rendered and thrown away.
bool play(bool with_trace, double *cpu_s = nullptr, int audio = 0)
{
    std::vector<std::string> args = {TAVLO_SIM, "--autoplay", "win"};
    if (with_trace)
        args.insert(args.end(), {"--trace", scratch + "/trace.txt"});
    if (audio)
        args.insert(args.end(), {"--audio", audio == 1 ? sound_dir + "/sound.wav" : "/dev/null"});
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid;
    const int failed = posix_spawn(&pid, argv[0], &io, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&io);
    int status = 0;
    struct rusage usage {};
    if (failed || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    if (cpu_s)
        *cpu_s += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    return true;
}

const won_game &the_game()
{
    static const won_game game = [] {
        won_game g;
        if (!play(true))
            return g;
        std::map<std::string, copy> forms;
        for (const screen_layout::draw_form &f : screen_layout::forms)
            forms[std::string(f.where->name) + " " + f.name] = {f.where->x, f.where->y, f.rows, f.words, f.data};
        std::ifstream in(scratch + "/trace.txt");
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            long long at;
            std::string event, area, picture;
            words >> at >> event >> area >> picture;
            if (event == "show" && forms.count(area + " " + picture)) {
                g.copies.push_back(forms.at(area + " " + picture));
                g.bytes += static_cast<size_t>(g.copies.back().rows) * g.copies.back().words * 4;
            }
            g.simulated_s = static_cast<double>(at) / 1e6;
        }
        return g;
    }();
    return game;
}

void whole_won_game(benchmark::State &state)
{
    const bool with_trace = state.range(0) != 0;
    const int audio = static_cast<int>(state.range(1));
    const won_game &g = the_game();
    double cpu_s = 0;
    for (auto _ : state)
        if (!play(with_trace, &cpu_s, audio))
            state.SkipWithError("tavlo-sim failed");
    state.counters["simulated/wall"] = benchmark::Counter(g.simulated_s, benchmark::Counter::kIsIterationInvariantRate);
    // The game runs in its own process: its processor time, per game.
    state.counters["game_cpu_ms"] = benchmark::Counter(cpu_s * 1e3, benchmark::Counter::kAvgIterations);
    state.SetLabel(std::string(with_trace ? "trace on" : "trace off") +
                   (audio == 1 ? ", sound file" : audio == 2 ? ", sound to /dev/null" : ""));
}
BENCHMARK(whole_won_game)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({0, 2})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

std::vector<uint32_t> &framebuffer()
{
    static std::vector<uint32_t> fb(320 * 480, 0x00800080u);
    return fb;
}

void copies_with_drawpic(benchmark::State &state)
{
    const won_game &g = the_game();
    game_module::xfb() = framebuffer().data();
    for (auto _ : state) {
        for (const copy &c : g.copies)
            drawpic(c.x, c.y, c.rows, c.words, c.data);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(g.bytes * state.iterations()));
    state.counters["copies"] = static_cast<double>(g.copies.size());
}
BENCHMARK(copies_with_drawpic)->Unit(benchmark::kMillisecond)->UseRealTime();

void copies_with_memcpy(benchmark::State &state)
{
    const won_game &g = the_game();
    uint32_t *fb = framebuffer().data();
    for (auto _ : state) {
        for (const copy &c : g.copies)
            for (int32_t j = 0; j < c.rows; j++)
                memcpy(fb + (c.y + j + screen_layout::row_offset) * screen_layout::row_words + c.x, c.data + j * c.words, static_cast<size_t>(c.words) * 4);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(g.bytes * state.iterations()));
}
BENCHMARK(copies_with_memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

// The console's table, then the ratios the figures are judged by.
class ratios : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Single runs, or the medians of repetitions.
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            // Every benchmark here reports in milliseconds.
            const std::string name = r.run_name.str();
            wall_[name] = r.GetAdjustedRealTime() / 1e3;
            const auto game_cpu = r.counters.find("game_cpu_ms");
            cpu_[name] = (game_cpu != r.counters.end() ? game_cpu->second.value : r.GetAdjustedCPUTime()) / 1e3;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double with_trace = wall_["whole_won_game/1/0/real_time"], without = wall_["whole_won_game/0/0/real_time"];
        const double sound = wall_["whole_won_game/0/1/real_time"], both = wall_["whole_won_game/1/1/real_time"];
        const double rendered = wall_["whole_won_game/0/2/real_time"], cpu_rendered = cpu_["whole_won_game/0/2/real_time"];
        const double drawpic_s = wall_["copies_with_drawpic/real_time"], memcpy_s = wall_["copies_with_memcpy/real_time"];
        if (drawpic_s <= 0 || memcpy_s <= 0)
            return;
        const won_game &g = the_game();
        const double cpu_on = cpu_["whole_won_game/1/0/real_time"], cpu_off = cpu_["whole_won_game/0/0/real_time"];
        const double cpu_sound = cpu_["whole_won_game/0/1/real_time"], cpu_both = cpu_["whole_won_game/1/1/real_time"];
        const double cpu_drawpic = cpu_["copies_with_drawpic/real_time"], cpu_memcpy = cpu_["copies_with_memcpy/real_time"];
        printf("\nA won game: %zu picture copies, %.1f MB, %.1f s simulated; sound file in %s\n", g.copies.size(),
               static_cast<double>(g.bytes) / 1e6, g.simulated_s, sound_dir.c_str());
        printf("                                    wall    processor\n");
        printf("game/copies, trace on:              %5.2f   %5.2f\n", with_trace / drawpic_s, cpu_on / cpu_drawpic);
        printf("game/copies, trace off:             %5.2f   %5.2f\n", without / drawpic_s, cpu_off / cpu_drawpic);
        printf("game/copies, sound to /dev/null:    %5.2f   %5.2f\n", rendered / drawpic_s, cpu_rendered / cpu_drawpic);
        printf("game/copies, sound file:            %5.2f   %5.2f\n", sound / drawpic_s, cpu_sound / cpu_drawpic);
        printf("game/copies, trace and sound file:  %5.2f   %5.2f\n", both / drawpic_s, cpu_both / cpu_drawpic);
        printf("drawpic/memcpy:                     %5.2f   %5.2f\n", drawpic_s / memcpy_s, cpu_drawpic / cpu_memcpy);
        printf("simulated/wall:                     %.0f (trace on), %.0f (trace off), %.0f (sound file)\n",
               g.simulated_s / with_trace, g.simulated_s / without, g.simulated_s / sound);
    }

private:
    std::map<std::string, double> wall_, cpu_;
};

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (the_game().copies.empty()) {
        fprintf(stderr, "sim_bench: could not play a won game with %s\n", TAVLO_SIM);
        return 1;
    }
    ratios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    unlink((sound_dir + "/sound.wav").c_str());
    if (sound_dir != scratch)
        rmdir(sound_dir.c_str());
    return 0;
}
