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
constexpr double pi = two_pi / 2;

// sin(x), by its Taylor series after folding into [-pi/2, pi/2].
constexpr double sine(double x)
{
    x -= two_pi * static_cast<double>(static_cast<long>(x / two_pi));
    if (x > pi)
        x -= two_pi;
    else if (x < -pi)
        x += two_pi;
    if (x > pi / 2)
        x = pi - x;
    else if (x < -pi / 2)
        x = -pi - x;
    double term = x, sum = x;
    for (int n = 1; n < 12; n++) {
        term *= -x * x / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

constexpr double square_root(double x)
{
    double r = x > 1 ? x : 1;
    for (int n = 0; n < 40; n++)
        r = (r + x / r) / 2;
    return r;
}

// Harmonic h of top: amplitude 1 / sqrt(h), as much sound in each octave as
// in the one below, so a low tone through a small speaker that loses its
// fundamental keeps about as much as a high one; tapered towards the top
// by sin(x) / x so the wave has no ripple and crosses zero once each way.
constexpr double harmonic_amplitude(int h, int top)
{
    const double x = pi * h / (top + 1);
    return sine(x) / x / square_root(h);
}

struct spectrum {
    static constexpr int size = 48;
    double a[size] = {};  // amplitude of harmonic h
    int quarter[size] = {}; // its phase in quarter turns
};

constexpr double wave_at(const spectrum &sp, double x)
{
    double s = 0;
    for (int h = 1; h < spectrum::size; h++)
        if (sp.a[h] != 0)
            s += sp.a[h] * sine(h * x + sp.quarter[h] * (pi / 2));
    return s;
}

// Where the wave first crosses zero upwards, in radians.
constexpr double rising_zero(const spectrum &sp)
{
    if (wave_at(sp, 0) == 0)
        return 0;
    constexpr int steps = 256;
    double lo = 0;
    for (int k = 0; k < steps; k++) {
        const double x = two_pi * k / steps;
        if (wave_at(sp, x) < 0 && wave_at(sp, x + two_pi / steps) >= 0) {
            lo = x;
            break;
        }
    }
    double hi = lo + two_pi / steps;
    for (int n = 0; n < 60; n++) {
        const double mid = (lo + hi) / 2;
        (wave_at(sp, mid) < 0 ? lo : hi) = mid;
    }
    return hi;
}

// One period of the wave from its upward zero crossing, where a sound starts
// from silence, scaled to the synthesiser's peak.
constexpr wave_table harmonics(const spectrum &sp)
{
    const double start = rising_zero(sp);
    double raw[table_size] = {};
    double top = 0;
    for (int k = 0; k < table_size; k++) {
        const double s = wave_at(sp, start + two_pi * k / table_size);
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

// The pads: fourteen harmonics in sine phase, a bright, reedy tone whose
// fundamental stays the strongest part.
constexpr int tone_top = 14;
constexpr spectrum tone_spectrum = [] {
    spectrum r;
    for (int h = 1; h <= tone_top; h++)
        r.a[h] = harmonic_amplitude(h, tone_top);
    return r;
}();

// The buzz: odd harmonics up to about 2.5 kHz at 55 Hz; the 13th turned
// half a turn and the 15th a quarter, which lowers the peak against the
// harmonics a small speaker plays, and keeps one zero crossing each way.
constexpr int buzz_top = 45;
constexpr spectrum buzz_spectrum = [] {
    spectrum r;
    for (int h = 1; h <= buzz_top; h += 2)
        r.a[h] = harmonic_amplitude(h, buzz_top + 1);
    r.quarter[13] = 2;
    r.quarter[15] = 1;
    return r;
}();

constexpr wave_table tone_table = harmonics(tone_spectrum);
constexpr wave_table buzz_table = harmonics(buzz_spectrum);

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
