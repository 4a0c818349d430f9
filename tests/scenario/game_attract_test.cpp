// The attract mode: pads lit clockwise, 20 polls a frame, A ending it after
// the frame, and the sticks' speed step.
#include <gtest/gtest.h>

#include "attract_pace.h"
#include "case_name.h"
#include "game_rules.h"

#include <functional>

namespace {

using namespace game_rules;

// The attract mode's sleeps, frame by frame, up to the run's end.
std::vector<std::vector<int64_t>> frames_of_sleeps(const sim_result &r)
{
    std::vector<std::vector<int64_t>> frames(1);
    for (const trace_line &t : r.trace) {
        if (t.event == "print")
            break;
        if (t.event == "sleep")
            frames.back().push_back(strtoll(t.args.c_str(), nullptr, 10));
        else if (t.event == "vsync" && t.at > 0)
            frames.emplace_back();
    }
    return frames;
}

TEST(attract, lights_the_pads_clockwise_one_frame_per_20_polls_from_red)
{
    const int frames = 9;
    const sim_result r = run_sim("", {"--until", at(timing::attract_frame(frames))});
    ASSERT_EQ(r.status, 0) << r.err;

    const char *clockwise[4] = {"tavlored", "tavlogreen", "tavloyellow", "tavloblue"};
    std::vector<trace_line> expected = {{0, "vsync", ""}};
    for (int n = 0; n < frames; n++) {
        const int64_t f = timing::attract_frame(n);
        if (n == 0)
            expected.push_back({f, "show", "title tavlotext"});
        expected.push_back({f, "show", std::string("board ") + clockwise[n % 4]});
        if (n == 0)
            expected.push_back({f, "show", "message starttext"});
        for (int i = 0; i < 20; i++) {
            expected.push_back({f + 25000 * i, "sleep", "25000"});
            expected.push_back({f + 25000 * (i + 1), "scan", "0x0000"});
        }
        expected.push_back({f + 500000, "vsync", ""});
    }
    expected.push_back({timing::attract_frame(frames), "end", "until"});
    EXPECT_EQ(r.trace, expected);
}

// Frame 1 of the attract mode at the slowest pace: poll i scans at
// frame1 + 25000 (i + 1) and takes the latest sample. Buttons that go down
// after the previous poll's sample and are held at this one's are seen
// first by poll i.
constexpr int64_t frame1 = timing::attract_frame(1);
constexpr int64_t poll_scan(int i) { return i < 0 ? timing::attract_frame(0) + 500000 : frame1 + 25000 * (i + 1); }
std::string tap_at_poll(int i, const std::string &buttons)
{
    const int64_t down = timing::sample_at(poll_scan(i - 1)) + 1;
    const int64_t up = timing::sample_at(poll_scan(i)) + 1000;
    return at(down) + " tap " + buttons + " " + at(up - down) + "\n";
}

// Sleeps of a frame that starts at the slowest pace: the poll that reads
// A steps nothing, every other poll raises the pace while a stick is up.
std::vector<int64_t> frame_sleeps(bool stick_up, int poll_reading_a)
{
    std::vector<int64_t> v;
    int multipler = 0;
    for (int i = 0; i < 20; i++) {
        v.push_back(25000 - 100 * multipler);
        if (stick_up && i != poll_reading_a)
            multipler++;
    }
    return v;
}

int64_t sum(const std::vector<int64_t> &v)
{
    int64_t s = 0;
    for (int64_t x : v)
        s += x;
    return s;
}

struct start_case {
    std::string what;
    std::string script;
    std::vector<int64_t> frame1_sleeps;
    bool starts; // a game begins at the field after frame 1
};

class attract_start : public testing::TestWithParam<start_case> {};

TEST_P(attract_start, a_is_acted_on_only_after_the_frame_has_run_its_20_polls)
{
    const start_case k = GetParam();
    const sim_result r = run_sim(k.script, {"--until", "3s"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frames = frames_of_sleeps(r);
    ASSERT_GE(frames.size(), 2u);
    EXPECT_EQ(frames[1], k.frame1_sleeps) << k.what;

    const int64_t frame2 = next_field(frame1 + sum(k.frame1_sleeps));
    const auto prints = r.only("print");
    if (k.starts) {
        ASSERT_EQ(prints.size(), 1u) << k.what;
        EXPECT_EQ(prints[0].at, frame2) << k.what;
        // The frame was presented before the game began.
        EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), trace_line{frame1 + sum(k.frame1_sleeps), "vsync", ""}),
                  r.trace.end());
    } else {
        EXPECT_TRUE(prints.empty()) << k.what;
        EXPECT_NE(std::find(r.trace.begin(), r.trace.end(), trace_line{frame2, "show", "board tavloyellow"}), r.trace.end())
            << k.what;
    }
}

const std::string stick_up_in_frame1 = at(frame1 + 1) + " stick main 127\n";

INSTANTIATE_TEST_SUITE_P(
    cases, attract_start,
    testing::Values(start_case{"A at the first poll", tap_at_poll(0, "A"), frame_sleeps(false, 0), true},
                    start_case{"A at a middle poll", tap_at_poll(10, "A"), frame_sleeps(false, 10), true},
                    start_case{"A at the last poll", tap_at_poll(19, "A"), frame_sleeps(false, 19), true},
                    start_case{"A at the first poll with a stick up: the other polls still step the pace",
                               stick_up_in_frame1 + tap_at_poll(0, "A"), frame_sleeps(true, 0), true},
                    start_case{"A with B is not a start, and that poll steps the pace",
                               stick_up_in_frame1 + tap_at_poll(0, "A+B"), frame_sleeps(true, -1), false},
                    start_case{"A with B at the last poll is not a start", tap_at_poll(19, "A+B"), frame_sleeps(false, -1),
                               false}),
    named_by_what());

// With the sticks held from the start every poll sees them; poll n (counted
// over the frames) sleeps 25000 - 100 x the pace before it.
struct speed_case {
    std::string what;
    int main_y, sub_y;
    std::function<int64_t(int)> sleep_of_poll;
};

class attract_speed : public testing::TestWithParam<speed_case> {};

constexpr int polls = 300; // 15 frames

TEST_P(attract_speed, follows_the_sticks_within_0_to_246)
{
    const speed_case k = GetParam();
    const std::string script = "0 stick main " + std::to_string(k.main_y) + "\n0 stick sub " + std::to_string(k.sub_y) + "\n";
    const sim_result r = run_sim(script, {"--until", "9s"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frames = frames_of_sleeps(r);
    ASSERT_GE(frames.size(), static_cast<size_t>(polls / 20 + 1));
    for (int n = 0; n < polls; n++) {
        ASSERT_EQ(frames[n / 20].size(), 20u) << "frame " << n / 20;
        ASSERT_EQ(frames[n / 20][n % 20], k.sleep_of_poll(n)) << k.what << ": poll " << n % 20 << " of frame " << n / 20;
    }
}

int64_t slowest(int) { return 25000; }
int64_t rising(int n) { return 25000 - 100 * std::min(n, 246); }
// At 246 one stick up and the other down: back to 245, up to 246, ...
int64_t alternating(int n) { return n <= 246 ? rising(n) : n % 2 ? 500 : 400; }

INSTANTIATE_TEST_SUITE_P(
    cases, attract_speed,
    testing::Values(speed_case{"main at 18 changes nothing", 18, 0, slowest},
                    speed_case{"sub at 18 changes nothing", 0, 18, slowest},
                    speed_case{"main at 19 raises", 19, 0, rising},
                    speed_case{"sub at 19 raises", 0, 19, rising},
                    speed_case{"both up stay at the fastest", 127, 127, rising},
                    speed_case{"down at the slowest changes nothing", -127, -127, slowest},
                    speed_case{"main up and sub at -19 alternate at the top", 127, -19, alternating},
                    speed_case{"sub up and main at -19 alternate at the top", -19, 127, alternating},
                    speed_case{"main up and sub at -18 stay at the top", 127, -18, rising},
                    speed_case{"sub up and main at -18 stay at the top", -18, 127, rising}),
    named_by_what());

TEST(attract_speed_top, is_reached_in_the_6th_poll_of_the_13th_frame)
{
    const sim_result r = run_sim("0 stick main 127\n", {"--until", "5s"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto frames = frames_of_sleeps(r);
    ASSERT_GE(frames.size(), 14u);
    // The first sleep at the fastest pace follows the poll that reached it.
    for (int f = 0; f < 12; f++)
        for (int64_t s : frames[f])
            EXPECT_GT(s, 400) << "frame " << f + 1;
    EXPECT_EQ(frames[12][5], 500);
    EXPECT_EQ(frames[12][6], 400);
    for (size_t i = 6; i < 20; i++)
        EXPECT_EQ(frames[12][i], 400);
    for (int64_t s : frames[13])
        EXPECT_EQ(s, 400);
}

TEST(attract_speed_down, lowers_one_step_per_poll_below_minus_18)
{
    // Up for three frames, then down: the pace falls back by 1 per poll.
    const sim_result r = run_sim("0 stick main 127\n1400ms stick main -19\n", {"--until", "8s"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<int64_t> sleeps;
    for (const auto &f : frames_of_sleeps(r))
        sleeps.insert(sleeps.end(), f.begin(), f.end());
    size_t turn = 1;
    while (turn < sleeps.size() && sleeps[turn] < sleeps[turn - 1])
        turn++;
    ASSERT_LT(turn + 60, sleeps.size());
    EXPECT_LT(sleeps[turn - 1], 25000 - 100 * 50);
    for (size_t n = turn; n < sleeps.size() && sleeps[n - 1] < 25000; n++)
        ASSERT_EQ(sleeps[n], sleeps[n - 1] + 100) << "poll " << n;
    EXPECT_EQ(sleeps.back(), 25000);
}

// At the fastest paces a frame's 20 polls fit in one field: its first poll
// takes the field's fresh sample and the other polls, finding no fresh
// sample, repeat that scan, the newly pressed buttons included.
struct fast_case {
    std::string what;
    int pace;
    bool pal;
};

class attract_fast_frame : public testing::TestWithParam<fast_case> {};

std::vector<std::string> tv_args(bool pal, int64_t until)
{
    return {"--tv", pal ? "pal" : "ntsc", "--until", at(until)};
}

TEST_P(attract_fast_frame, start_held_into_its_first_sample_leaves_at_its_end)
{
    const fast_case k = GetParam();
    const attract_pace::plan p = attract_pace::reach(k.pace, k.pal);
    ASSERT_TRUE(p.found) << k.what;
    const int64_t sleep = attract_pace::sleep_of(k.pace), end = p.frame + 20 * sleep;
    ASSERT_LT(end, timing::vsync_after(p.frame, k.pal)) << k.what << ": the frame fits in one field";

    const sim_result r = run_sim(p.script + at(p.frame - 1) + " press Start\n", tv_args(k.pal, end + 1000000));
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<trace_line> frame, expected;
    for (const trace_line &t : slice(r, p.frame, end))
        if (t.event != "show")
            frame.push_back(t);
    for (int i = 0; i < 20; i++) {
        expected.push_back({p.frame + sleep * i, "sleep", std::to_string(sleep)});
        expected.push_back({p.frame + sleep * (i + 1), "scan", "0x1000"});
    }
    expected.push_back({end, "exit", "loader"});
    EXPECT_EQ(frame, expected) << k.what;
    EXPECT_EQ(r.last(), (trace_line{end, "exit", "loader"})) << k.what;
}

std::vector<fast_case> fast_cases()
{
    std::vector<fast_case> v;
    for (bool pal : {false, true})
        for (int pace = 246; 20 * attract_pace::sleep_of(pace) < (pal ? timing::field(1, true) : timing::field(1)); pace--)
            v.push_back({std::string(pal ? "PAL" : "NTSC") + " at pace " + std::to_string(pace), pace, pal});
    return v;
}

INSTANTIATE_TEST_SUITE_P(cases, attract_fast_frame, testing::ValuesIn(fast_cases()), named_by_what());

TEST(attract_fast_frame_a, a_quick_press_at_the_fastest_pace_starts_one_game)
{
    const attract_pace::plan p = attract_pace::reach(246, false);
    ASSERT_TRUE(p.found);
    const int64_t end = p.frame + 20 * attract_pace::sleep_of(246);
    // Down for one sample only: the frame's first poll sees it, the other
    // 19 repeat that scan, and the round loop's first scan sees it up.
    const std::string script = p.script + at(p.frame - 1) + " tap A 10ms\n";
    const sim_result r = run_sim(script, {"--until", at(end + 3000000)});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto prints = r.only("print");
    ASSERT_EQ(prints.size(), 1u);
    const int64_t game = next_field(end);
    EXPECT_EQ(prints[0].at, game);
    int a_scans = 0;
    for (const trace_line &t : slice(r, p.frame, end))
        a_scans += t == trace_line{t.at, "scan", "0x0100"};
    EXPECT_EQ(a_scans, 20);
    // The game goes on: its first scan reads nothing and the demonstration runs.
    const auto scans = slice(r, game, game);
    EXPECT_NE(std::find(scans.begin(), scans.end(), trace_line{game, "scan", "0x0000"}), scans.end());
    EXPECT_EQ(lit_episodes(r, game).size(), 1u);
}

// Every attract mode begins with the prompt, the red pad and the slowest
// pace, whatever the one before reached: here a stick is held up all along.
struct again_case {
    std::string what;
    std::vector<std::string> args;
    size_t attract; // which attract mode of the run, from 0
};

class attract_again : public testing::TestWithParam<again_case> {};

TEST_P(attract_again, starts_red_and_at_the_slowest_pace)
{
    const again_case k = GetParam();
    const sim_result r = run_sim("0 stick main 127\n", k.args);
    ASSERT_EQ(r.status, 0) << r.err;
    // An attract mode begins where the prompt is drawn.
    std::vector<size_t> starts;
    for (size_t n = 0; n < r.trace.size(); n++)
        if (r.trace[n] == trace_line{r.trace[n].at, "show", "message starttext"})
            starts.push_back(n);
    ASSERT_GT(starts.size(), k.attract) << k.what;
    const size_t s = starts[k.attract];
    const int64_t t = r.trace[s].at;
    EXPECT_EQ(r.trace[s - 1], (trace_line{t, "show", "board tavlored"})) << k.what;
    // The player takes at least 300 ms to press A: the first polls see
    // only the stick.
    std::vector<int64_t> sleeps;
    for (size_t n = s; n < r.trace.size() && sleeps.size() < 8; n++)
        if (r.trace[n].event == "sleep")
            sleeps.push_back(strtoll(r.trace[n].args.c_str(), nullptr, 10));
    ASSERT_EQ(sleeps.size(), 8u);
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(sleeps[i], 25000 - 100 * i) << k.what << ": poll " << i;
    // The attract mode before it had gone faster.
    if (k.attract > 0) {
        int64_t fastest = 25000;
        for (size_t n = starts[k.attract - 1]; n < s; n++)
            if (r.trace[n].event == "sleep" && r.trace[n].at < r.only("print")[k.attract - 1].at)
                fastest = std::min<int64_t>(fastest, strtoll(r.trace[n].args.c_str(), nullptr, 10));
        EXPECT_LT(fastest, 25000 - 100 * 10) << k.what;
    }
}

INSTANTIATE_TEST_SUITE_P(cases, attract_again,
                         testing::Values(again_case{"after start-up", {"--autoplay", "lose:1:1"}, 0},
                                         again_case{"after a loss", {"--autoplay", "lose:2:1", "--games", "2"}, 1},
                                         again_case{"after a second loss", {"--autoplay", "lose:1:1", "--games", "2"}, 2},
                                         again_case{"after a win", {"--autoplay", "win"}, 1}),
                         named_by_what());

} // namespace
