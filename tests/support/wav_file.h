// wav_file.h -- read a 16-bit PCM WAV file, for the tests
#pragma once
#include <stdint.h>
#include <stdio.h>

#include <string>
#include <vector>

// Loads a whole WAV file into memory and walks its RIFF chunks to pick out the format and the
// samples. Failure shows in ok, which stays false if the file cannot be opened, lacks the RIFF and
// WAVE marks, has no data chunk or is not 16-bit. The data chunk is judged by the bits read so
// far, so fmt has to come before it.
struct wav_file {
    int rate = 0, channels = 0, bits = 0;
    std::vector<int16_t> samples; // interleaved
    bool ok = false;
};

inline wav_file read_wav(const std::string &path)
{
    wav_file w;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return w;
    std::vector<uint8_t> b;
    uint8_t chunk[65536];
    for (size_t n; (n = fread(chunk, 1, sizeof chunk, f)) > 0;)
        b.insert(b.end(), chunk, chunk + n);
    fclose(f);
    auto u32 = [&](size_t p) { return static_cast<uint32_t>(b[p] | b[p + 1] << 8 | b[p + 2] << 16 | b[p + 3] << 24); };
    auto u16 = [&](size_t p) { return static_cast<uint16_t>(b[p] | b[p + 1] << 8); };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return w;
    // Chunks after the RIFF header: fmt and data, others skipped.
    for (size_t p = 12; p + 8 <= b.size();) {
        const std::string id(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p) + 4);
        const size_t size = u32(p + 4);
        if (id == "fmt " && p + 24 <= b.size()) {
            w.channels = u16(p + 10);
            w.rate = static_cast<int>(u32(p + 12));
            w.bits = u16(p + 22);
        } else if (id == "data") {
            // The stated size is cut to the bytes present, so a truncated file still gives the
            // samples it has.
            const size_t bytes = std::min(size, b.size() - p - 8);
            w.samples.resize(bytes / 2);
            for (size_t k = 0; k < w.samples.size(); k++)
                w.samples[k] = static_cast<int16_t>(u16(p + 8 + 2 * k));
            w.ok = w.bits == 16;
        }
        // Chunks are padded to an even length: size 5 moves p on by 8 + 5 + 1 = 14.
        p += 8 + size + (size & 1);
    }
    return w;
}
