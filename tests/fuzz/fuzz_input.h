// fuzz_input.h -- small helpers for the fuzz targets
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

// A property the fuzz target checks: the run stops with a message.
#define FUZZ_EXPECT(condition)                                                                       \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            fprintf(stderr, "%s:%d: expected %s\n", __FILE__, __LINE__, #condition);               \
            abort();                                                                                 \
        }                                                                                            \
    } while (0)

// A command line from the input: one argument a line, after the program's name.
struct fuzz_arguments {
    std::vector<std::string> words;
    std::vector<char *> argv;

    fuzz_arguments(const char *program, const uint8_t *data, size_t size)
    {
        words.push_back(program);
        std::string word;
        for (size_t k = 0; k < size; k++) {
            if (data[k] == '\n') {
                words.push_back(word);
                word.clear();
            } else {
                word += static_cast<char>(data[k]);
            }
        }
        if (!word.empty())
            words.push_back(word);
        for (std::string &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
};
