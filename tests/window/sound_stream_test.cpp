// The stream between the console's frames and the audio device: exact at a
// constant latency while the frames come in time, and on through a late
// field without a gap.
#include "sound_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int rate = 48000;
constexpr size_t lead = 1600, field = 800, device = 720;

// The console's side: a synthesiser following a cue schedule, handing over
// a field's frames at a time, as the console model does.
struct console_sound {
    tone_synth synth{rate};
    std::vector<std::pair<size_t, sound_cue>> cues; // from frame, cue
    std::vector<int16_t> made;                      // everything, in order

    void field_to(sound_stream &s)
    {
        std::vector<int16_t> f(field);
        for (size_t k = 0; k < field;) {
            const size_t at = made.size() + k;
            size_t n = field - k;
            for (const auto &[from, cue] : cues) {
                if (from == at)
                    synth.set(cue);
                if (from > at && from - at < n)
                    n = from - at;
            }
            synth.render(f.data() + k, n);
            k += n;
        }
        made.insert(made.end(), f.begin(), f.end());
        s.push(f.data(), f.size(), synth);
    }
};

struct device_side {
    std::vector<int16_t> heard;
    size_t own = 0, played_on = 0;
    void pull(sound_stream &s)
    {
        std::vector<int16_t> b(device);
        const size_t k = s.pull(b.data(), device);
        own += k;
        played_on += device - k;
        heard.insert(heard.end(), b.begin(), b.end());
    }
};

// Runs `fields` fields; late(k) gives how many device buffers come due
// before field k's frames are handed over (normally the device's pace).
struct run {
    sound_stream stream{rate};
    console_sound console;
    device_side dev;
    run() { stream.lead(lead); }
    void fields(int n, int late_field = -1, int late_buffers = 0)
    {
        for (int k = 0; k < n; k++) {
            if (k == late_field)
                for (int b = 0; b < late_buffers; b++)
                    dev.pull(stream);
            console.field_to(stream);
            // The device takes a field's worth of frames, in its buffers.
            while ((dev.heard.size() + device) * 1 <= (console.made.size() + lead - device))
                dev.pull(stream);
        }
    }
    // What the device played from frame `from` on, against the console's
    // frames a lead later.
    ::testing::AssertionResult exact_from(size_t from) const
    {
        for (size_t k = from; k < dev.heard.size(); k++) {
            if (k < lead) {
                if (dev.heard[k] != 0)
                    return ::testing::AssertionFailure() << "frame " << k << " is not the lead's silence";
            } else if (k - lead < console.made.size() && dev.heard[k] != console.made[k - lead])
                return ::testing::AssertionFailure() << "frame " << k << " differs from the console's " << k - lead;
        }
        return ::testing::AssertionSuccess();
    }
};

TEST(SoundStream, FramesInTimeArePlayedExactlyALeadLater)
{
    run r;
    r.console.cues = {{3000, sound_cue::red}, {3000 + 48000, sound_cue::off}};
    r.fields(90);
    EXPECT_EQ(r.dev.played_on, 0u);
    EXPECT_GT(r.dev.heard.size(), 60000u);
    EXPECT_TRUE(r.exact_from(0));
}

TEST(SoundStream, ALateFieldInASteadyToneLeavesNoGapAndNothingChanged)
{
    // The tone sounds from frame 3000 for a second; field 20 comes five
    // device buffers (75 ms) late, longer than the lead.
    run r;
    r.console.cues = {{3000, sound_cue::green}, {3000 + 48000, sound_cue::off}};
    r.fields(90, 20, 5);
    EXPECT_GT(r.dev.played_on, 0u) << "the device ran past the console's frames";
    EXPECT_TRUE(r.exact_from(0)) << "the tone played on is the console's own, to the frame";
}

TEST(SoundStream, ACueChangeInsideALateStretchIsHeardLateThenTheLatencyHolds)
{
    // The tone stops inside the stretch the stream played on: it stops late,
    // and from the next frames in time on everything is exact again.
    run r;
    const size_t stop = 20 * field + 100;
    r.console.cues = {{3000, sound_cue::yellow}, {stop, sound_cue::off}};
    r.fields(90, 20, 5);
    ASSERT_GT(r.dev.played_on, 0u);
    EXPECT_FALSE(r.exact_from(0)) << "the stop could not be heard on time";
    EXPECT_NE(r.dev.heard[stop + lead + 10], 0) << "the tone went on past its console stop";
    EXPECT_TRUE(r.exact_from(30 * field + lead));
}

TEST(SoundStream, AHoldUpTopsTheLeadUpAndLeavesOutNothingLater)
{
    sound_stream s(rate);
    s.lead(lead);
    tone_synth synth(rate);
    synth.set(sound_cue::blue);
    std::vector<int16_t> f(field), out(device);
    synth.render(f.data(), field);
    s.push(f.data(), field, synth);
    for (int b = 0; b < 6; b++)
        s.pull(out.data(), device); // 4320 frames out, 2400 held
    ASSERT_LT(s.ahead(), 0);
    // Console time stopped for the stretch: it owes nothing, and is a lead
    // ahead again, playing on what it played.
    s.held_up(lead);
    EXPECT_EQ(s.ahead(), static_cast<int64_t>(lead));
    synth.render(f.data(), field);
    s.push(f.data(), field, synth);
    EXPECT_EQ(s.ahead(), static_cast<int64_t>(lead + field)) << "the next field is heard whole";
}

TEST(SoundStream, WhatItPlaysOnIsShapedAsTheConsolesFramesAre)
{
    sound_stream s(rate, [](int16_t *frames, size_t n) {
        for (size_t k = 0; k < n; k++)
            frames[k] = 0;
    });
    tone_synth synth(rate);
    synth.set(sound_cue::red);
    std::vector<int16_t> f(field), out(2 * field);
    synth.render(f.data(), field);
    s.push(f.data(), field, synth);
    EXPECT_EQ(s.pull(out.data(), out.size()), field);
    EXPECT_NE(out[field / 2], 0);
    for (size_t k = field; k < out.size(); k++)
        ASSERT_EQ(out[k], 0) << "muted, what is played on is silence too";
}

// A device 1 % slower than 48 kHz: the frames waiting stay within the
// bound around the lead, only silent frames are left out, and what it
// plays is the console's sound with exactly those frames missing.
TEST(SoundStream, ASlowDeviceKeepsTheLeadByLeavingOutSilence)
{
    constexpr size_t slack = 2400;
    sound_stream s(rate);
    s.lead(lead);
    s.keep_within(lead, slack);
    console_sound console;
    // A tone of a second every three seconds, for 5 minutes.
    for (size_t at = 48000; at < 300 * 48000; at += 3 * 48000)
        console.cues.insert(console.cues.end(), {{at, sound_cue::red}, {at + 48000, sound_cue::off}});
    device_side dev;
    size_t most = 0;
    while (console.made.size() < 300 * 48000) {
        console.field_to(s);
        most = std::max(most, s.waiting());
        while ((dev.heard.size() + device) * 100 <= (console.made.size() + lead - device) * 99)
            dev.pull(s);
    }
    EXPECT_LE(most, lead + slack + field);
    EXPECT_EQ(s.dropped_sounding(), 0u);
    EXPECT_EQ(dev.played_on, 0u);
    EXPECT_GT(s.dropped_silent(), console.made.size() / 200) << "about 1 % of the frames";
    // The device's frames are the console's, after the lead, with only
    // silent frames missing, as many as the stream says.
    size_t k = 0, skipped = 0;
    for (size_t j = lead; j < dev.heard.size(); j++) {
        while (k < console.made.size() && console.made[k] != dev.heard[j] && console.made[k] == 0)
            k++, skipped++;
        ASSERT_LT(k, console.made.size());
        ASSERT_EQ(dev.heard[j], console.made[k]) << "device frame " << j;
        k++;
    }
    EXPECT_LE(skipped, s.dropped_silent());
    EXPECT_LE(s.dropped_silent() - skipped, console.made.size() - k) << "the rest lie in what is still to be heard";
}

} // namespace
