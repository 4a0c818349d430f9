// What is heard on the simulated console: the trace's sound events follow
// the board and the message line, and the WAV holds each tone where the
// board shows its pad, the buzz at the loss, silence elsewhere.
#include <gtest/gtest.h>

#include "case_name.h"
#include "game_rules.h"
#include "pcm_analysis.h"
#include "wav_file.h"

#include <map>

namespace {

constexpr int rate = 48000;
constexpr int64_t buzz_us = 1500000;
constexpr int64_t fade_frames = rate * 5 / 1000;

// The first frame at or after virtual time t.
constexpr int64_t frame_at(int64_t t) { return (t * rate + 999999) / 1000000; }

struct change {
    int64_t at;
    std::string cue;
    bool operator==(const change &) const = default;
};

void PrintTo(const change &c, std::ostream *os) { *os << c.at << ' ' << c.cue; }

// What is heard, derived from what the trace says each area shows: a lit
// pad's colour unless the start prompt is up; the buzz for 1.5 s from the
// moment "You Lost!" appears, then nothing while it stays.
std::vector<change> expected_sound(const sim_result &r)
{
    static const std::map<std::string, std::string> pads = {
        {"tavlored", "red"}, {"tavlogreen", "green"}, {"tavloyellow", "yellow"}, {"tavloblue", "blue"}};
    std::string board = "black", message = "blanktext", heard = "off";
    int64_t lost_at = -1;
    std::vector<change> v;
    auto hear = [&](int64_t at) {
        std::string cue = "off";
        if (message == "youlost")
            cue = at < lost_at + buzz_us ? "buzz" : "off";
        else if (message != "starttext" && pads.count(board))
            cue = pads.at(board);
        if (cue != heard)
            v.push_back({at, heard = cue});
    };
    const std::vector<trace_line> shows = r.only("show");
    for (size_t k = 0; k < shows.size(); k++) {
        const trace_line &t = shows[k];
        if (lost_at >= 0 && message == "youlost" && t.at > lost_at + buzz_us)
            hear(lost_at + buzz_us);
        if (t.args.rfind("board ", 0) == 0)
            board = t.args.substr(6);
        else if (t.args.rfind("message ", 0) == 0) {
            const std::string before = message;
            message = t.args.substr(8);
            if (message == "youlost" && before != "youlost")
                lost_at = t.at;
        }
        // Changes traced at one microsecond are one moment.
        if (k + 1 == shows.size() || shows[k + 1].at != t.at)
            hear(t.at);
    }
    if (message == "youlost" && r.last().at >= lost_at + buzz_us)
        hear(lost_at + buzz_us);
    return v;
}

std::vector<change> traced_sound(const sim_result &r)
{
    std::vector<change> v;
    for (const trace_line &t : r.only("sound"))
        v.push_back({t.at, t.args});
    return v;
}

double hz_of(const std::string &cue)
{
    static const std::map<std::string, double> hz = {
        {"red", 220.00}, {"green", 277.18}, {"yellow", 329.63}, {"blue", 440.00}, {"buzz", 55.00}};
    return hz.at(cue);
}

struct game_case {
    const char *what;
    std::string autoplay;
    size_t tones;  // pad tones heard
    bool lost;
};

class game_sound : public testing::TestWithParam<game_case> {};

TEST_P(game_sound, follows_the_board_in_the_trace_and_the_wav)
{
    const game_case &c = GetParam();
    const std::string wav_path = fresh_dir() + "/sound.wav";
    const sim_result r = run_sim("", {"--autoplay", c.autoplay, "--audio", wav_path});
    ASSERT_EQ(r.status, 0) << r.err;

    // The trace: the same microseconds as the board's and message's changes.
    const std::vector<change> heard = traced_sound(r), expected = expected_sound(r);
    EXPECT_EQ(heard, expected);
    size_t tones = 0, buzzes = 0;
    for (const change &h : heard)
        tones += h.cue != "off" && h.cue != "buzz", buzzes += h.cue == "buzz";
    EXPECT_EQ(tones, c.tones);
    EXPECT_EQ(buzzes, c.lost ? 1u : 0u);
    // Nothing in the attract mode.
    for (const trace_line &prompt : r.only("show", "message starttext"))
        for (const change &h : heard)
            if (h.at >= prompt.at && h.cue != "off") {
                const auto next = std::find_if(r.trace.begin(), r.trace.end(), [&](const trace_line &t) {
                    return t.at > prompt.at && t.event == "show" && t.args.rfind("message ", 0) == 0;
                });
                EXPECT_TRUE(next != r.trace.end() && h.at >= next->at) << h.cue << " at " << h.at << " in the attract mode";
            }

    // The WAV: the whole run at 48 kHz, mono, 16-bit.
    const wav_file w = read_wav(wav_path);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.rate, rate);
    EXPECT_EQ(w.channels, 1);
    ASSERT_EQ(static_cast<int64_t>(w.samples.size()), frame_at(r.last().at));
    const int16_t *s = w.samples.data();

    int64_t quiet_from = 0; // where the last sound has faded
    for (size_t k = 0; k < heard.size(); k++) {
        const int64_t from = frame_at(heard[k].at);
        const int64_t to = k + 1 < heard.size() ? frame_at(heard[k + 1].at) : static_cast<int64_t>(w.samples.size());
        if (heard[k].cue == "off") {
            quiet_from = from + fade_frames;
            // Silent once faded: the peak below -60 dBFS.
            if (to > quiet_from) {
                EXPECT_LT(pcm::peak_dbfs(s + quiet_from, static_cast<size_t>(to - quiet_from)), -60.0)
                    << "silence from " << heard[k].at << " us";
            }
            continue;
        }
        // Silent up to the frame of the change, sounding right after it.
        if (from > quiet_from) {
            EXPECT_LT(pcm::peak_dbfs(s + quiet_from, static_cast<size_t>(from - quiet_from)), -60.0)
                << "before " << heard[k].cue << " at " << heard[k].at;
        }
        EXPECT_EQ(s[from], 0) << heard[k].cue << " at " << heard[k].at;
        EXPECT_NE(s[from + 2], 0) << heard[k].cue << " at " << heard[k].at;
        // Its frequency, within 0.5 %, from up to 0.5 s of its span.
        const int64_t n = std::min<int64_t>(to - from - fade_frames, rate / 2);
        const double hz = hz_of(heard[k].cue);
        EXPECT_NEAR(pcm::dominant_hz(s + from + fade_frames, static_cast<size_t>(n), rate, 40, 1000), hz, hz * 0.005)
            << heard[k].cue << " at " << heard[k].at;
        // No click where it starts and ends: no step beyond its own steady slope.
        const int own = pcm::max_step(s + from + fade_frames, static_cast<size_t>(n));
        EXPECT_LE(pcm::max_step(s + std::max<int64_t>(from - 100, 0), 100 + fade_frames), own) << heard[k].at;
        EXPECT_LE(pcm::max_step(s + to - 100, std::min<int64_t>(100 + 2 * fade_frames, static_cast<int64_t>(w.samples.size()) - (to - 100))), own)
            << heard[k].at;
    }
}

INSTANTIATE_TEST_SUITE_P(games, game_sound,
                         testing::Values(
                             // 1 + 2 + ... + 15 shown, as many pressed, 10 flashes and the step after the win.
                             game_case{"won", "win", 120 + 120 + 10 + 1, false},
                             // Round 1: one shown, one pressed; round 2: two shown, the wrong press.
                             game_case{"lost at round 2", "lose:2:1", 1 + 1 + 2 + 1, true},
                             game_case{"lost at once", "lose:1:1", 1 + 1, true}),
                         named_by_what());

TEST(game_sound, the_buzz_ends_inside_the_loss_message_sleep_at_its_microsecond)
{
    const sim_result r = run_sim("", {"--autoplay", "lose:1:1"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lost = r.only("show", "message youlost");
    ASSERT_EQ(lost.size(), 1u);
    const auto sounds = r.only("sound");
    const auto buzz = std::find_if(sounds.begin(), sounds.end(), [](const trace_line &t) { return t.args == "buzz"; });
    ASSERT_NE(buzz, sounds.end());
    EXPECT_EQ(buzz->at, lost[0].at);
    ASSERT_NE(buzz + 1, sounds.end());
    EXPECT_EQ((buzz + 1)->at, lost[0].at + buzz_us);
    EXPECT_EQ((buzz + 1)->args, "off");
    // Inside the 15 s sleep that follows the message.
    const auto sleeps = r.only("sleep");
    const auto sleep = std::find_if(sleeps.begin(), sleeps.end(), [&](const trace_line &t) { return t.at >= lost[0].at; });
    ASSERT_NE(sleep, sleeps.end());
    EXPECT_EQ(sleep->args, "15000000");
    EXPECT_GT((buzz + 1)->at, sleep->at);
}

TEST(game_sound, an_unwritable_wav_is_reported_and_nothing_runs)
{
    const sim_result r = run_sim("", {"--audio", "/nonexistent-dir/x.wav"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot write the sound /nonexistent-dir/x.wav"), std::string::npos) << r.err;
}

} // namespace
