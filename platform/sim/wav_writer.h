// wav_writer.h -- 16-bit mono PCM into a WAV file, written as it comes
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

#include "output_file.h"

class wav_writer {
public:
    // False if the file cannot be made (a pipe cannot take a header
    // written last).
    bool open(const char *path, int rate_hz);
    // False once anything failed to be written.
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
};
