// The synthesiser every target shares: tones, buzz, fades and joins.
#include "tone_synth.h"

#include "pcm_analysis.h"

#include <gtest/gtest.h>

#include "case_name.h"

#include <vector>

namespace {

// Renders sound from the synthesiser into memory and measures it: frequency, level, silence, and
// the largest step between neighbouring samples. A cue given to set takes effect in the next
// render, and the synthesiser keeps its phase and fade between calls, so the order and lengths of
// the render calls decide where a cue falls. This helper fills its buffer with 12345 first, so
// that frames left unwritten would not pass for silence. The tests for joins and restarts compare
// against a steady tone's own steps.
std::vector<int16_t> render(tone_synth &synth, size_t frames)
{
    std::vector<int16_t> out(frames, 12345);
    synth.render(out.data(), frames);
    return out;
}

struct tone_case {
    const char *what;
    sound_cue cue;
    double hz;
    int rate;
};

class synth_tones : public testing::TestWithParam<tone_case> {};

TEST_P(synth_tones, sound_at_their_frequency_and_level_after_a_fade)
{
    const tone_case &c = GetParam();
    tone_synth synth(c.rate);
    synth.set(c.cue);
    // 5 ms in whole frames: 240 at 48 kHz, 160 at 32 kHz, and 220 at 44.1 kHz, where the half
    // frame is dropped. The checks on pitch and level skip these frames, as the rising level would
    // disturb them.
    const size_t fade = static_cast<size_t>(c.rate) * 5 / 1000;
    // As many frames as the rate is one second of sound, long enough to tell the pitch to within
    // 0.1 %, or 0.22 Hz for red.
    const std::vector<int16_t> s = render(synth, static_cast<size_t>(c.rate));
    ASSERT_EQ(synth.fade_frames(), static_cast<int>(fade));

    EXPECT_NEAR(pcm::dominant_hz(s.data() + fade, s.size() - fade, c.rate), c.hz, c.hz * 0.001);
    // About -6 dBFS once faded in.
    EXPECT_NEAR(pcm::peak_dbfs(s.data() + fade, s.size() - fade), -6.0, 0.2);
    // The fade starts from silence: the first millisecond stays low.
    EXPECT_LT(pcm::peak(s.data(), static_cast<size_t>(c.rate) / 1000), tone_synth::peak / 4);
    EXPECT_EQ(s[0], 0);
}

INSTANTIATE_TEST_SUITE_P(cues, synth_tones,
                         testing::Values(tone_case{"red", sound_cue::red, 220.00, 48000},
                                         tone_case{"green", sound_cue::green, 277.18, 48000},
                                         tone_case{"yellow", sound_cue::yellow, 329.63, 48000},
                                         tone_case{"blue", sound_cue::blue, 440.00, 48000},
                                         tone_case{"buzz", sound_cue::buzz, 55.00, 48000},
                                         tone_case{"blue at 32 kHz", sound_cue::blue, 440.00, 32000},
                                         tone_case{"buzz at 44.1 kHz", sound_cue::buzz, 55.00, 44100}),
                         named_by_what());

TEST(synth, is_silent_until_a_cue_and_after_off_has_faded)
{
    tone_synth synth(48000);
    const std::vector<int16_t> before = render(synth, 4800);
    EXPECT_EQ(pcm::peak(before.data(), before.size()), 0);

    synth.set(sound_cue::red);
    render(synth, 4800);
    synth.set(sound_cue::off);
    const std::vector<int16_t> after = render(synth, 4800);
    // Sound for the 5 ms fade, then exact silence.
    size_t last = 0;
    // Finds the last frame that is not zero. At 48 kHz the fade is 240 frames, so it must lie in
    // 200 to 239: earlier would mean a cut, later a fade that runs too long.
    for (size_t k = 0; k < after.size(); k++)
        if (after[k] != 0)
            last = k;
    EXPECT_GE(last, 200u);
    EXPECT_LT(last, 240u);
    // The first 24 frames, half a millisecond, are still loud, so the fade starts from the tone's
    // level and not from a drop.
    EXPECT_GT(pcm::peak(after.data(), 24), tone_synth::peak / 2);
}

TEST(synth, a_cue_applies_at_the_next_frame_whatever_the_block_sizes)
{
    // The same cues at the same frames, rendered in one block or in odd pieces.
    const struct {
        // Frames counted from the start, in rising order, because the loop below walks the list
        // just once. Green at 3100 comes 99 frames after off, in the middle of the 240-frame
        // fade-out.
        size_t at;
        sound_cue cue;
    } changes[] = {{0, sound_cue::blue}, {3001, sound_cue::off}, {3100, sound_cue::green}, {9000, sound_cue::yellow},
                   {12000, sound_cue::buzz}, {20000, sound_cue::off}};
    const size_t total = 24000;
    std::vector<int16_t> whole(total), pieces(total);
    // The total comes first because that pass fills whole, which the later passes are compared
    // with.
    for (size_t piece : {size_t{total}, size_t{7}, size_t{480}}) {
        tone_synth synth(48000);
        std::vector<int16_t> &out = piece == total ? whole : pieces;
        size_t done = 0, next = 0;
        while (done < total) {
            while (next < std::size(changes) && changes[next].at == done)
                synth.set(changes[next++].cue);
            size_t n = std::min(piece, total - done);
            // Ends the block at the next change, so that done lands exactly on its frame. With
            // blocks of 7, the one at 2996 is cut to 5 frames to stop at 3001; without this the
            // cue would be stepped over and never set.
            if (next < std::size(changes))
                n = std::min(n, changes[next].at - done);
            synth.render(out.data() + done, n);
            done += n;
        }
        if (piece != total) {
            EXPECT_EQ(pieces, whole) << "blocks of " << piece;
        }
    }
    // The blue tone starts at frame 0, its fade-out at 3001, the next tone at once.
    EXPECT_EQ(whole[0], 0);
    // Frame 3101 is 100 frames after off, within the fade and just after green was set, so there
    // must still be sound.
    EXPECT_NE(whole[3001 + 100], 0);
    // Frames 3400 to 8999 hold green alone: they start 300 frames after its cue, past the
    // 240-frame fade, and stop before yellow at 9000.
    EXPECT_NEAR(pcm::dominant_hz(whole.data() + 3400, 5600, 48000), 277.18, 0.3);
}

struct join_case {
    const char *what;
    sound_cue from, to;
};

class synth_joins : public testing::TestWithParam<join_case> {};

TEST_P(synth_joins, have_no_step_beyond_the_tones_own_slope)
{
    const join_case &c = GetParam();
    // The largest step between samples within one steady sound, measured after its 240-frame
    // fade-in. A join may be as steep as this but no steeper, since a bigger jump would be heard
    // as a click.
    auto steady_step = [](sound_cue cue) {
        tone_synth synth(48000);
        synth.set(cue);
        const std::vector<int16_t> s = render(synth, 48000);
        return pcm::max_step(s.data() + 240, s.size() - 240);
    };
    // Off has no slope of its own, so a fade to silence is held to the slope of the sound it
    // leaves.
    const int allowed = std::max(steady_step(c.from), steady_step(c.to == sound_cue::off ? c.from : c.to));

    // Joins at many phases of the first sound.
    for (size_t at : {4800u, 4811u, 4829u, 4877u, 5003u}) {
        tone_synth synth(48000);
        synth.set(c.from);
        std::vector<int16_t> s = render(synth, at);
        synth.set(c.to);
        const std::vector<int16_t> rest = render(synth, 4800);
        s.insert(s.end(), rest.begin(), rest.end());
        // Looks at 480 frames on each side of the join, which takes in the whole 240-frame fade.
        EXPECT_LE(pcm::max_step(s.data() + at - 480, 960), allowed) << c.what << " at frame " << at;
        // And no gap in a join of two tones: every 5 ms around it reaches near the peak.
        if (c.to != sound_cue::off && c.to != sound_cue::buzz && c.from != sound_cue::buzz) {
            // A 240-frame window holds a full cycle of even the lowest tone, 218 frames at 220 Hz,
            // so it must contain a peak. The 55 Hz buzz takes about 873 frames a cycle, which is
            // why joins with it are left out.
            for (size_t w = at - 480; w < at + 960; w += 24)
                EXPECT_GT(pcm::peak(s.data() + w, 240), tone_synth::peak * 3 / 4) << c.what << " at frame " << at;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(pairs, synth_joins,
                         testing::Values(join_case{"red to green", sound_cue::red, sound_cue::green},
                                         join_case{"blue to red", sound_cue::blue, sound_cue::red},
                                         join_case{"yellow to off", sound_cue::yellow, sound_cue::off},
                                         join_case{"green to buzz", sound_cue::green, sound_cue::buzz},
                                         join_case{"buzz to blue", sound_cue::buzz, sound_cue::blue}),
                         named_by_what());

TEST(synth, a_restart_during_the_fade_out_rises_from_where_it_was)
{
    tone_synth synth(48000);
    synth.set(sound_cue::yellow);
    std::vector<int16_t> s = render(synth, 4800);
    synth.set(sound_cue::off);
    const std::vector<int16_t> fading = render(synth, 100);
    // Only 100 of the fade's 240 frames have gone, so the level is still above zero. Starting
    // again from silence here would make a jump.
    synth.set(sound_cue::yellow);
    const std::vector<int16_t> back = render(synth, 2400);
    s.insert(s.end(), fading.begin(), fading.end());
    s.insert(s.end(), back.begin(), back.end());
    tone_synth steady(48000);
    steady.set(sound_cue::yellow);
    const std::vector<int16_t> ref = render(steady, 48000);
    // The 3000 frames from 4000 on cover both the off at 4800 and the restart at 4900, and are
    // held to the steady tone's steepest step.
    EXPECT_LE(pcm::max_step(s.data() + 4000, 3000), pcm::max_step(ref.data() + 240, ref.size() - 240));
}

TEST(synth, names_its_cues_as_traces_write_them)
{
    const std::pair<sound_cue, const char *> names[] = {{sound_cue::off, "off"},     {sound_cue::red, "red"},
                                                        {sound_cue::green, "green"}, {sound_cue::yellow, "yellow"},
                                                        {sound_cue::blue, "blue"},   {sound_cue::buzz, "buzz"}};
    for (const auto &[cue, name] : names)
        EXPECT_STREQ(sound_cue_name(cue), name);
}

} // namespace
