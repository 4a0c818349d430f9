// The soak: many console power-ons of random play, each in a child process
// of its own, so that every one starts from the game module's load state.
#include "soak_harness.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

namespace {

struct outcome {
    int status = -1;
    std::string report;
};

outcome power_on(uint64_t seed, bool careful)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return {};
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipe_fds[0]);
        soak::power_on(seed, pipe_fds[1], careful);
    }
    close(pipe_fds[1]);
    outcome o;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_fds[0], buffer, sizeof buffer)) > 0;)
        o.report.append(buffer, static_cast<size_t>(n));
    close(pipe_fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    return o;
}

constexpr int shards = 8;
constexpr int power_ons_per_shard = 16;

// TAVLO_SOAK_GAMES (scripts/soak): play at least that many games over the
// shards instead of a fixed number of power-ons. 0: not set.
int64_t games_wanted_per_shard()
{
    const char *v = getenv("TAVLO_SOAK_GAMES");
    const long long games = v && *v ? strtoll(v, nullptr, 10) : 0;
    return games > 0 ? (games + shards - 1) / shards : 0;
}

// Seeds n < 1000 of shard k are k * 1000 + n; later ones follow all shards'.
uint64_t seed_of(int shard, int n)
{
    return static_cast<uint64_t>(n / 1000) * shards * 1000 + static_cast<uint64_t>(shard) * 1000 + static_cast<uint64_t>(n % 1000);
}

class random_play : public testing::TestWithParam<int> {};

TEST_P(random_play, keeps_the_game_state_and_the_screen_sound)
{
    soak::tally total;
    const int64_t games_wanted = games_wanted_per_shard();
    int power_ons = 0;
    for (int n = 0; games_wanted ? total.games < games_wanted : n < power_ons_per_shard; n++) {
        power_ons++;
        const uint64_t seed = seed_of(GetParam(), n);
        // The first power-on of each shard plays carefully, to win.
        const outcome o = power_on(seed, n == 0);
        ASSERT_EQ(o.status, 0) << "seed " << seed << ": " << o.report;
        std::istringstream words(o.report);
        std::string verdict;
        soak::tally t;
        words >> verdict >> t.games >> t.wins >> t.losses >> t.left_by_start >> t.left_by_reset >> t.iterations;
        ASSERT_EQ(verdict, "ok") << "seed " << seed << ": " << o.report;
        total.games += t.games;
        total.wins += t.wins;
        total.losses += t.losses;
        total.left_by_start += t.left_by_start;
        total.left_by_reset += t.left_by_reset;
        total.iterations += t.iterations;
    }
    // Every game was won or lost, and both ends were reached.
    EXPECT_EQ(total.wins + total.losses, total.games);
    EXPECT_GE(total.wins, 2);
    EXPECT_GT(total.losses, 0);
    printf("soak shard %d: %d power-ons, %d games (%d won, %d lost), left by Start %d, by Reset %d, %lld iterations\n",
           GetParam(), power_ons, total.games, total.wins, total.losses, total.left_by_start,
           total.left_by_reset, static_cast<long long>(total.iterations));
}

INSTANTIATE_TEST_SUITE_P(soak, random_play, testing::Range(0, shards));

} // namespace
