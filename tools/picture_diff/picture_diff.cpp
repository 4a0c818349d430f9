// picture_diff -- a lit board as its difference from the unlit board
//
//     picture_diff BASE.words PICTURE.words OUT.words
//
// Writes PICTURE's words exclusive-ored with BASE's, in the .words format
// the artwork writes: where the two pictures agree the word is 0. The page
// carries the lit boards so (long runs of zeros take no room in its
// program) and ors the unlit board back in before the game starts.
#include "output_file.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

// The words of a .words file: 0x%08Xu literals separated by commas and
// white space. False with a message for anything else.
bool read_words(const char *path, std::vector<uint32_t> &words, std::string &error)
{
    std::vector<uint8_t> bytes;
    if (!read_whole_file(path, 64u << 20, bytes, error)) {
        error = std::string(path) + ": " + error;
        return false;
    }
    const std::string text(bytes.begin(), bytes.end());
    size_t k = 0;
    auto space = [&] {
        while (k < text.size() && (text[k] == ' ' || text[k] == '\n' || text[k] == ',' || text[k] == '\r'))
            k++;
    };
    for (space(); k < text.size(); space()) {
        if (text.compare(k, 2, "0x") != 0 || k + 11 > text.size() || text[k + 10] != 'u') {
            error = std::string(path) + ": not a word at byte " + std::to_string(k);
            return false;
        }
        char *end = nullptr;
        const std::string digits = text.substr(k + 2, 8);
        const unsigned long v = strtoul(digits.c_str(), &end, 16);
        if (end != digits.c_str() + 8) {
            error = std::string(path) + ": not a word at byte " + std::to_string(k);
            return false;
        }
        words.push_back(static_cast<uint32_t>(v));
        k += 11;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        fprintf(stderr, "usage: picture_diff BASE.words PICTURE.words OUT.words\n");
        return 2;
    }
    std::vector<uint32_t> base, picture;
    std::string error;
    if (!read_words(argv[1], base, error) || !read_words(argv[2], picture, error)) {
        fprintf(stderr, "picture_diff: %s\n", error.c_str());
        return 1;
    }
    if (base.size() != picture.size()) {
        fprintf(stderr, "picture_diff: %s has %zu words, %s %zu\n", argv[1], base.size(), argv[2], picture.size());
        return 1;
    }
    output_file out;
    if (!out.open(argv[3])) {
        fprintf(stderr, "picture_diff: cannot write %s: %s\n", argv[3], out.error().c_str());
        return 1;
    }
    for (size_t i = 0; i < picture.size(); i++)
        out.printf("0x%08Xu,%s", static_cast<unsigned>(picture[i] ^ base[i]), i % 8 == 7 ? "\n" : " ");
    if (!out.write("\n") || !out.finish()) {
        fprintf(stderr, "picture_diff: cannot write %s: %s\n", argv[3], out.error().c_str());
        return 1;
    }
    return 0;
}
