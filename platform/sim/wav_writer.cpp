/*
 * Streams 16-bit mono samples into a WAV file whose length is known only at the end. open() writes
 * a header that counts zero sample bytes, write() appends samples and counts frames, and close()
 * rewrites the header from that count, so the output must be seekable. Once an error text is set
 * here, write() and close() return false until the next open().
 */
#include "wav_writer.h"

#include <bit>
#include <string>

namespace {

void put32(uint8_t *p, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        p[k] = static_cast<uint8_t>(v >> (8 * k));
}

void put16(uint8_t *p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// The 44-byte header of a PCM file with `data_bytes` of samples.
void header(uint8_t *h, int rate, uint32_t data_bytes)
{
    const uint8_t riff[] = {'R', 'I', 'F', 'F'}, wave[] = {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '},
                  data[] = {'d', 'a', 't', 'a'};
    for (int k = 0; k < 4; k++)
        h[k] = riff[k], h[36 + k] = data[k];
    for (int k = 0; k < 8; k++)
        h[8 + k] = wave[k];
    // Counts what follows the first 8 bytes: 36 of header plus the samples. At the largest limit,
    // 0xFFFFFFD0 + 36 = 0xFFFFFFF4 still fits 32 bits.
    put32(h + 4, 36 + data_bytes);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, 1); // mono
    put32(h + 24, static_cast<uint32_t>(rate));
    put32(h + 28, static_cast<uint32_t>(rate) * 2);
    put16(h + 32, 2);
    put16(h + 34, 16);
    put32(h + 40, data_bytes);
}

} // namespace

bool wav_writer::open(const char *path, int rate_hz)
{
    error_.clear();
    if (!file_.open(path))
        return false;
    if (!file_.seekable()) {
        file_.abandon();
        error_ = "a pipe cannot take the header, which is written last";
        return false;
    }
    uint8_t h[44];
    header(h, rate_hz, 0);
    rate_ = rate_hz;
    frames_ = 0;
    return file_.write(h, sizeof h);
}

bool wav_writer::write(const int16_t *frames, size_t n)
{
    if (!error_.empty())
        return false;
    // Tested before writing, so a block that would pass the limit is refused whole. With a limit
    // of 8 bytes and 3 frames written, 1 more fits, 2 do not.
    if ((frames_ + n) * 2 > max_data_bytes_) {
        file_.abandon();
        error_ = "the sound is longer than a WAV file can hold (" + std::to_string(max_data_bytes_) +
                 " bytes, " + std::to_string(max_data_bytes_ / 2 / static_cast<uint64_t>(rate_)) + " s)";
        return false;
    }
    // WAV samples are little-endian; other hosts swap them through the buffer, 2048 frames at a
    // time.
    if constexpr (std::endian::native == std::endian::little) {
        frames_ += n;
        return file_.write(frames, 2 * n);
    }
    uint8_t bytes[4096];
    while (n > 0) {
        const size_t chunk = n < sizeof bytes / 2 ? n : sizeof bytes / 2;
        for (size_t k = 0; k < chunk; k++)
            put16(bytes + 2 * k, static_cast<uint16_t>(frames[k]));
        if (!file_.write(bytes, 2 * chunk))
            return false;
        frames_ += chunk;
        frames += chunk;
        n -= chunk;
    }
    return true;
}

bool wav_writer::close()
{
    if (!error_.empty())
        return false;
    const uint32_t data_bytes = static_cast<uint32_t>(frames_ * 2);
    uint8_t h[44];
    header(h, rate_, data_bytes);
    if (!file_.write_at(0, h, sizeof h)) {
        file_.abandon();
        return false;
    }
    return file_.finish();
}
