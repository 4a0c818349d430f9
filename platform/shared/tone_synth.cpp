#include "tone_synth.h"

namespace {

// One period of each waveform, with a guard entry for interpolation. The
// tables are computed by the compiler: no maths library at run time.
constexpr int table_bits = 11;
constexpr int table_size = 1 << table_bits;

struct wave_table {
    int16_t v[table_size + 1];
};

constexpr double two_pi = 6.283185307179586476925;

// sin(2 pi k / table_size), by its Taylor series after folding into [-pi/2, pi/2].
constexpr double table_sine(long k)
{
    k %= table_size;
    if (k < 0)
        k += table_size;
    double x = two_pi * static_cast<double>(k) / table_size;
    if (x > two_pi * 0.75)
        x -= two_pi;
    else if (x > two_pi * 0.25)
        x = two_pi * 0.5 - x;
    double term = x, sum = x;
    for (int n = 1; n < 12; n++) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

// Sum of harmonics h with amplitudes a[h], scaled to the synthesiser's peak.
template <int N> constexpr wave_table harmonics(const double (&a)[N])
{
    double raw[table_size] = {};
    double top = 0;
    for (int k = 0; k < table_size; k++) {
        double s = 0;
        for (int h = 1; h < N; h++)
            if (a[h] != 0)
                s += a[h] * table_sine(static_cast<long>(h) * k);
        raw[k] = s;
        top = s > top ? s : -s > top ? -s : top;
    }
    wave_table t{};
    for (int k = 0; k < table_size; k++) {
        const double v = raw[k] * tone_synth::peak / top;
        t.v[k] = static_cast<int16_t>(v < 0 ? v - 0.5 : v + 0.5);
    }
    t.v[table_size] = t.v[0];
    return t;
}

// The pads: a clear, soft tone with a little third harmonic.
constexpr double tone_harmonics[4] = {0, 1.0, 0, 0.12};

// The buzz: a square's odd harmonics (1/h) up to about 2.5 kHz at 55 Hz.
constexpr int buzz_top = 45;
constexpr auto buzz_harmonics = [] {
    struct {
        double a[buzz_top + 1] = {};
    } r;
    for (int h = 1; h <= buzz_top; h += 2)
        r.a[h] = 1.0 / h;
    return r;
}();

constexpr wave_table tone_table = harmonics(tone_harmonics);
constexpr wave_table buzz_table = harmonics(buzz_harmonics.a);

constexpr uint32_t full_gain = 1u << 30;

const wave_table &table_of(sound_cue cue) { return cue == sound_cue::buzz ? buzz_table : tone_table; }

} // namespace

uint32_t tone_synth::centihertz(sound_cue cue)
{
    switch (cue) {
    case sound_cue::off: break;
    case sound_cue::red: return 22000;
    case sound_cue::green: return 27718;
    case sound_cue::yellow: return 32963;
    case sound_cue::blue: return 44000;
    case sound_cue::buzz: return 5500;
    }
    return 0;
}

tone_synth::tone_synth(int rate_hz)
    : rate_(rate_hz > 0 ? rate_hz : 48000), fade_frames_(rate_ * 5 / 1000 > 0 ? rate_ * 5 / 1000 : 1),
      gain_step_(full_gain / static_cast<uint32_t>(fade_frames_) + 1)
{
}

uint32_t tone_synth::step_for(sound_cue cue) const
{
    // Phase steps of a 32-bit turn per frame.
    return static_cast<uint32_t>((static_cast<uint64_t>(centihertz(cue)) << 32) / (static_cast<uint64_t>(rate_) * 100));
}

void tone_synth::set(sound_cue cue) { wanted_ = cue; }

void tone_synth::render(int16_t *out, size_t frames)
{
    const sound_cue wanted = wanted_;
    size_t n = 0;
    while (n < frames) {
        if (voice_ != wanted) {
            if (gain_ == 0) {
                // Silent: the next sound starts at phase 0, where it crosses zero.
                voice_ = wanted;
                phase_ = 0;
                step_ = step_for(voice_);
            } else if (wanted != sound_cue::off && voice_ != sound_cue::buzz && wanted != sound_cue::buzz) {
                // One pad's tone to another's: same waveform, the phase runs on.
                voice_ = wanted;
                step_ = step_for(voice_);
            }
        }
        if (voice_ == sound_cue::off) {
            for (; n < frames; n++)
                out[n] = 0;
            return;
        }
        const int16_t *t = table_of(voice_).v;
        auto sample = [t](uint32_t phase) {
            const uint32_t k = phase >> (32 - table_bits);
            const int32_t frac = static_cast<int32_t>((phase >> (17 - table_bits)) & 0x7FFF);
            return t[k] + (((t[k + 1] - t[k]) * frac) >> 15);
        };
        if (voice_ == wanted && gain_ == full_gain) {
            // Steady: the waveform as it stands.
            for (; n < frames; n++, phase_ += step_)
                out[n] = static_cast<int16_t>(sample(phase_));
            return;
        }
        // Fading in towards the wanted sound, or out when something else is
        // wanted, until the fade ends.
        const bool rising = voice_ == wanted;
        for (; n < frames; n++, phase_ += step_) {
            if (rising)
                gain_ = full_gain - gain_ > gain_step_ ? gain_ + gain_step_ : full_gain;
            else
                gain_ = gain_ > gain_step_ ? gain_ - gain_step_ : 0;
            out[n] = static_cast<int16_t>((sample(phase_) * static_cast<int32_t>(gain_ >> 15)) >> 15);
            if (gain_ == 0 || gain_ == full_gain) {
                n++, phase_ += step_;
                break;
            }
        }
    }
}
