// wav_writer.h -- 16-bit mono PCM into a WAV file, written as it comes
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

class wav_writer {
public:
    // False if the file cannot be made.
    bool open(const char *path, int rate_hz);
    void write(const int16_t *frames, size_t n);
    // Fills in the sizes; false if anything failed to be written.
    bool close();
    bool is_open() const { return file_ != nullptr; }

private:
    FILE *file_ = nullptr;
    int rate_ = 0;
    uint64_t frames_ = 0;
    bool failed_ = false;
};
