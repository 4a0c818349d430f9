// pcm_analysis.h -- measures of 16-bit mono sound for the tests
#pragma once
#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

namespace pcm {

// Magnitude at frequency f of already windowed samples (Goertzel).
inline double magnitude(const std::vector<double> &x, double rate, double f)
{
    const double c = 2 * cos(2 * M_PI * f / rate);
    double s1 = 0, s2 = 0;
    for (double v : x) {
        const double s0 = v + c * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return sqrt(s1 * s1 + s2 * s2 - c * s1 * s2);
}

// The frequency with the most energy between lo and hi Hz, Hann-windowed:
// a search in 1 % steps over the first 0.1 s, whose peaks are wide enough
// that no 1 % step misses one, then in 0.02 % steps around the best over
// all the samples.
inline double dominant_hz(const int16_t *s, size_t n, double rate, double lo = 40, double hi = 2000)
{
    auto windowed = [s](size_t m) {
        std::vector<double> x(m);
        for (size_t k = 0; k < m; k++)
            x[k] = s[k] * (0.5 - 0.5 * cos(2 * M_PI * static_cast<double>(k) / static_cast<double>(m)));
        return x;
    };
    const std::vector<double> first = windowed(std::min(n, static_cast<size_t>(rate / 10))), x = windowed(n);
    double best = lo, best_m = -1;
    for (double f = lo; f <= hi; f *= 1.01) {
        const double m = magnitude(first, rate, f);
        if (m > best_m)
            best_m = m, best = f;
    }
    const double centre = best;
    best_m = -1;
    for (double f = centre / 1.012; f <= centre * 1.012; f *= 1.0002) {
        const double m = magnitude(x, rate, f);
        if (m > best_m)
            best_m = m, best = f;
    }
    return best;
}

inline int peak(const int16_t *s, size_t n)
{
    int p = 0;
    for (size_t k = 0; k < n; k++)
        p = std::max(p, abs(static_cast<int>(s[k])));
    return p;
}

// Peak in dB relative to full scale (32768); -inf for silence.
inline double peak_dbfs(const int16_t *s, size_t n)
{
    const int p = peak(s, n);
    return p == 0 ? -INFINITY : 20 * log10(p / 32768.0);
}

// The largest step from one sample to the next.
inline int max_step(const int16_t *s, size_t n)
{
    int m = 0;
    for (size_t k = 1; k < n; k++)
        m = std::max(m, abs(static_cast<int>(s[k]) - static_cast<int>(s[k - 1])));
    return m;
}

} // namespace pcm
