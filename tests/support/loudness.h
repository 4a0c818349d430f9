// loudness.h -- how loud sound is to a listener, for the tests and benchmarks
//
// Integrated loudness in LUFS, as broadcast meters measure it: K-weighting
// (a high shelf of +4 dB above about 1.7 kHz, then a high-pass near 38 Hz),
// mean square over 400 ms blocks that overlap by 75 %, blocks below -70 LUFS
// dropped, then blocks more than 10 LU below the rest dropped.
//
// A-weighted level of a steady periodic tone heard through a speaker that
// cuts the bass: each harmonic's amplitude measured in the samples, weighted
// by the A curve and by a 2nd-order Butterworth high-pass, summed by power.
// In dB relative to a full-scale sine at 1 kHz.
#pragma once
#include <math.h>
#include <stddef.h>
#include <stdint.h>

#include <vector>

#include "pcm_analysis.h"

namespace loudness {

struct biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;
    double step(double x)
    {
        const double y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The K-weighting's two stages at any sample rate, from their analogue
// prototypes by the bilinear transform.
inline biquad k_shelf(double rate)
{
    const double f0 = 1681.974450955533, gain_db = 3.999843853973347, q = 0.7071752369554196;
    const double k = tan(M_PI * f0 / rate), vh = pow(10, gain_db / 20), vb = pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

inline biquad k_highpass(double rate)
{
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = tan(M_PI * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// Integrated loudness of mono 16-bit samples (full scale 32768); -inf if
// every block is gated away.
inline double integrated_lufs(const int16_t *s, size_t n, double rate)
{
    biquad shelf = k_shelf(rate), hp = k_highpass(rate);
    // Mean squares of 100 ms quarters; a block is four consecutive quarters.
    const size_t quarter = static_cast<size_t>(rate / 10);
    std::vector<double> quarters;
    double sum = 0;
    for (size_t k = 0; k < n; k++) {
        const double y = hp.step(shelf.step(s[k] / 32768.0));
        sum += y * y;
        if ((k + 1) % quarter == 0) {
            quarters.push_back(sum / static_cast<double>(quarter));
            sum = 0;
        }
    }
    std::vector<double> blocks;
    for (size_t q = 3; q < quarters.size(); q++)
        blocks.push_back((quarters[q - 3] + quarters[q - 2] + quarters[q - 1] + quarters[q]) / 4);
    auto lufs = [](double z) { return -0.691 + 10 * log10(z); };
    auto gated_mean = [&](double threshold) {
        double total = 0;
        size_t count = 0;
        for (double z : blocks)
            if (z > 0 && lufs(z) > threshold)
                total += z, count++;
        return count ? total / static_cast<double>(count) : 0.0;
    };
    const double absolute = gated_mean(-70);
    if (absolute == 0)
        return -INFINITY;
    const double relative = gated_mean(lufs(absolute) - 10);
    return relative == 0 ? -INFINITY : lufs(relative);
}

// The A curve's gain at f Hz, as a factor (1 at 1 kHz).
inline double a_weight(double f)
{
    const double f2 = f * f;
    const double r = 12194.0 * 12194.0 * f2 * f2 /
                     ((f2 + 20.6 * 20.6) * sqrt((f2 + 107.7 * 107.7) * (f2 + 737.9 * 737.9)) * (f2 + 12194.0 * 12194.0));
    return r * pow(10, 2.0 / 20);
}

// A 2nd-order Butterworth high-pass's gain at f Hz; cutoff 0 passes all.
inline double highpass_gain(double f, double cutoff)
{
    if (cutoff <= 0)
        return 1;
    const double x = pow(f / cutoff, 4);
    return sqrt(x / (1 + x));
}

// A-weighted level, in dB re a full-scale 1 kHz sine, of a steady tone whose
// fundamental is f0 Hz, through a high-pass at cutoff Hz (0 for none): each
// harmonic's amplitude from the Hann-windowed samples (Goertzel), weighted.
inline double a_weighted_db(const int16_t *s, size_t n, double rate, double f0, double cutoff)
{
    std::vector<double> x(n);
    double window = 0;
    for (size_t k = 0; k < n; k++) {
        const double w = 0.5 - 0.5 * cos(2 * M_PI * static_cast<double>(k) / static_cast<double>(n));
        x[k] = w * s[k] / 32768.0;
        window += w;
    }
    double power = 0;
    for (double f = f0; f < rate / 2 && f < 16000; f += f0) {
        const double amplitude = 2 * pcm::magnitude(x, rate, f) / window;
        const double a = amplitude * a_weight(f) * highpass_gain(f, cutoff);
        power += a * a;
    }
    return 10 * log10(power);
}

} // namespace loudness
