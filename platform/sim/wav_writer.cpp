#include "wav_writer.h"

#include <bit>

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
    file_ = fopen(path, "wb");
    if (!file_)
        return false;
    setvbuf(file_, nullptr, _IOFBF, 1 << 20);
    uint8_t h[44];
    header(h, rate_hz, 0);
    failed_ = fwrite(h, 1, sizeof h, file_) != sizeof h;
    rate_ = rate_hz;
    frames_ = 0;
    return true;
}

void wav_writer::write(const int16_t *frames, size_t n)
{
    if (!file_)
        return;
    if constexpr (std::endian::native == std::endian::little) {
        failed_ |= fwrite(frames, 2, n, file_) != n;
        frames_ += n;
        return;
    }
    uint8_t bytes[4096];
    while (n > 0) {
        const size_t chunk = n < sizeof bytes / 2 ? n : sizeof bytes / 2;
        for (size_t k = 0; k < chunk; k++)
            put16(bytes + 2 * k, static_cast<uint16_t>(frames[k]));
        failed_ |= fwrite(bytes, 2, chunk, file_) != chunk;
        frames_ += chunk;
        frames += chunk;
        n -= chunk;
    }
}

bool wav_writer::close()
{
    if (!file_)
        return false;
    const uint64_t bytes = frames_ * 2;
    const uint32_t data_bytes = bytes > 0xFFFFFFD0u ? 0xFFFFFFD0u : static_cast<uint32_t>(bytes);
    uint8_t h[44];
    header(h, rate_, data_bytes);
    if (fseek(file_, 0, SEEK_SET) != 0 || fwrite(h, 1, sizeof h, file_) != sizeof h)
        failed_ = true;
    failed_ |= fclose(file_) != 0;
    file_ = nullptr;
    return !failed_;
}
