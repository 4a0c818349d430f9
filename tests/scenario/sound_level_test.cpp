// How loud the game is, measured in the simulated console's WAV: a won
// game at a comfortable loudness, and the four tones about as loud as one
// another through a laptop's small speakers (a 200 Hz high-pass), the buzz
// there within 3 dB(A) of the quietest of them. The figures go to the
// test's output.
#include <gtest/gtest.h>

#include "loudness.h"
#include "sim_run.h"
#include "wav_file.h"

#include <stdio.h>

#include <algorithm>
#include <map>

namespace {

constexpr int rate = 48000;
constexpr int64_t fade_frames = rate * 5 / 1000;
constexpr double cutoffs[] = {0, 200, 400};

struct heard_level {
    double a_db[3] = {}; // A-weighted, through each of the cutoffs
    int spans = 0;
};

// The WAV of a run, with its spans of each cue from the trace.
struct sound_run {
    sim_result r;
    wav_file w;
};

sound_run run_with_sound(const std::string &autoplay)
{
    const std::string wav = fresh_dir() + "/sound.wav";
    sound_run s{run_sim("", {"--autoplay", autoplay, "--audio", wav}), {}};
    s.w = read_wav(wav);
    return s;
}

// Each cue's A-weighted levels, as the power mean over its first spans of
// at least 0.1 s (their steady part, after the fade in).
std::map<std::string, heard_level> levels(const sound_run &s)
{
    static const std::map<std::string, double> hz = {
        {"red", 220.00}, {"green", 277.18}, {"yellow", 329.63}, {"blue", 440.00}, {"buzz", 55.00}};
    std::map<std::string, heard_level> sum;
    const std::vector<trace_line> changes = s.r.only("sound");
    for (size_t k = 0; k + 1 < changes.size(); k++) {
        const std::string &cue = changes[k].args;
        const int64_t from = changes[k].at * rate / 1000000 + fade_frames, to = changes[k + 1].at * rate / 1000000;
        if (cue == "off" || to - from < rate / 10 || sum[cue].spans == 6)
            continue;
        const size_t n = static_cast<size_t>(std::min<int64_t>(to - from, rate / 4));
        heard_level &l = sum[cue];
        for (int c = 0; c < 3; c++)
            l.a_db[c] += pow(10, loudness::a_weighted_db(s.w.samples.data() + from, n, rate, hz.at(cue), cutoffs[c]) / 10);
        l.spans++;
    }
    for (auto &[cue, l] : sum)
        for (double &p : l.a_db)
            p = 10 * log10(p / l.spans);
    return sum;
}

TEST(sound_level, the_meter_reads_a_full_scale_1khz_sine_at_minus_3_lufs_and_weights_as_published)
{
    // A reference figure of the loudness scale, and the K-weighting's stages
    // at 48 kHz as broadcast meters publish them.
    std::vector<int16_t> sine(rate * 5);
    for (size_t k = 0; k < sine.size(); k++)
        sine[k] = static_cast<int16_t>(lround(32767 * sin(2 * M_PI * 997 * static_cast<double>(k) / rate)));
    EXPECT_NEAR(loudness::integrated_lufs(sine.data(), sine.size(), rate), -3.01, 0.05);
    // 2 s of it after 4.5 s of silence: the silent blocks are gated away,
    // the three that hold 3/4, 1/2 and 1/4 of sine are not (mean 18.5 / 20).
    std::vector<int16_t> burst(rate * 13 / 2, 0);
    std::copy(sine.begin(), sine.begin() + rate * 2, burst.end() - rate * 2);
    EXPECT_NEAR(loudness::integrated_lufs(burst.data(), burst.size(), rate), -3.01 + 10 * log10(18.5 / 20), 0.05);

    const loudness::biquad shelf = loudness::k_shelf(48000), hp = loudness::k_highpass(48000);
    EXPECT_NEAR(shelf.b0, 1.53512485958697, 1e-9);
    EXPECT_NEAR(shelf.b1, -2.69169618940638, 1e-9);
    EXPECT_NEAR(shelf.b2, 1.19839281085285, 1e-9);
    EXPECT_NEAR(shelf.a1, -1.69065929318241, 1e-9);
    EXPECT_NEAR(shelf.a2, 0.73248077421585, 1e-9);
    EXPECT_NEAR(hp.a1, -1.99004745483398, 1e-9);
    EXPECT_NEAR(hp.a2, 0.99007225036621, 1e-9);
    // The A curve: 0 dB at 1 kHz, -10.9 dB at 200 Hz, -19.1 dB at 100 Hz.
    EXPECT_NEAR(20 * log10(loudness::a_weight(1000)), 0, 0.01);
    EXPECT_NEAR(20 * log10(loudness::a_weight(200)), -10.9, 0.1);
    EXPECT_NEAR(20 * log10(loudness::a_weight(100)), -19.1, 0.1);
}

TEST(sound_level, a_won_game_is_about_minus_16_lufs_and_its_tones_alike_through_small_speakers)
{
    const sound_run won = run_with_sound("win");
    ASSERT_EQ(won.r.status, 0) << won.r.err;
    ASSERT_TRUE(won.w.ok);
    const double lufs = loudness::integrated_lufs(won.w.samples.data(), won.w.samples.size(), rate);

    const sound_run lost = run_with_sound("lose:1:1");
    ASSERT_EQ(lost.r.status, 0) << lost.r.err;
    ASSERT_TRUE(lost.w.ok);

    std::map<std::string, heard_level> l = levels(won);
    const heard_level buzz = levels(lost).at("buzz");
    printf("won game: %.1f LUFS integrated\n", lufs);
    printf("dB(A) re a full-scale 1 kHz sine: full range, through 200 Hz, through 400 Hz\n");
    for (const char *cue : {"red", "green", "yellow", "blue"})
        printf("  %-6s %6.1f %6.1f %6.1f  (%d spans)\n", cue, l[cue].a_db[0], l[cue].a_db[1], l[cue].a_db[2],
               l[cue].spans);
    printf("  %-6s %6.1f %6.1f %6.1f\n", "buzz", buzz.a_db[0], buzz.a_db[1], buzz.a_db[2]);

    EXPECT_NEAR(lufs, -16.0, 1.0);
    double quietest = INFINITY, loudest = -INFINITY;
    for (const char *cue : {"red", "green", "yellow", "blue"}) {
        ASSERT_GE(l[cue].spans, 3) << cue;
        quietest = std::min(quietest, l[cue].a_db[1]);
        loudest = std::max(loudest, l[cue].a_db[1]);
    }
    EXPECT_LE(loudest - quietest, 3.0) << "the tones' spread through a 200 Hz high-pass";
    EXPECT_GE(buzz.a_db[1], quietest - 3.0) << "the buzz through a 200 Hz high-pass";
}

} // namespace
