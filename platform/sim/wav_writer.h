// wav_writer.h -- 16-bit mono PCM into a WAV file, written as it comes
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "output_file.h"

class wav_writer {
public:
    // The most sample bytes a WAV file's 32-bit sizes can count.
    static constexpr uint64_t most_data_bytes = 0xFFFFFFD0u;
    explicit wav_writer(uint64_t max_data_bytes = most_data_bytes) :
        max_data_bytes_(max_data_bytes < most_data_bytes ? max_data_bytes : most_data_bytes) {}

    // False if the file cannot be made (a pipe cannot take a header
    // written last).
    bool open(const char *path, int rate_hz);
    // False once anything failed to be written, or when the samples would
    // outgrow what the file can count: the file is then abandoned, and the
    // old one stays.
    bool write(const int16_t *frames, size_t n);
    // Fills in the sizes and puts the file in place; false if anything
    // failed, and the old file then stays.
    bool close();
    bool is_open() const { return file_.is_open(); }
    // What went wrong.
    const std::string &error() const { return error_.empty() ? file_.error() : error_; }

private:
    output_file file_;
    std::string error_;
    int rate_ = 0;
    uint64_t frames_ = 0;
    uint64_t max_data_bytes_;
};
