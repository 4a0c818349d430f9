// fontconv -- converts an 8x16 PC screen font (PSF1 or PSF2, gzipped or not)
// into the text console's glyph table (psf_font.h).
#include "psf_font.h"
#include "output_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string &what)
{
    fprintf(stderr, "fontconv: %s\n", what.c_str());
    exit(1);
}

// The file's bytes, uncompressed if it is gzipped. A font is small: a
// larger file is refused rather than read without end.
std::vector<uint8_t> read_all(const char *path)
{
    constexpr size_t limit = size_t(16) << 20;
    gzFile f = gzopen(path, "rb");
    if (!f)
        fail(std::string("cannot open ") + path);
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    int n;
    while (data.size() <= limit && (n = gzread(f, buf, sizeof buf)) > 0)
        data.insert(data.end(), buf, buf + n);
    int code = Z_OK;
    const char *message = gzerror(f, &code);
    const std::string why = code == Z_OK || code == Z_BUF_ERROR ? "" : message;
    gzclose(f);
    // A gzip stream cut short reads as Z_BUF_ERROR at its end.
    if (code != Z_OK)
        fail(std::string("cannot read ") + path + (why.empty() ? ": the file is truncated" : ": " + why));
    if (data.size() > limit)
        fail(std::string(path) + " is larger than a font can be");
    return data;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: fontconv FONT.psf[.gz] OUTPUT.h\n");
        return 2;
    }
    const std::vector<uint8_t> data = read_all(argv[1]);
    std::string header, error;
    if (!psf_to_header(data, argv[1], header, error))
        fail(std::string(argv[1]) + ": " + error);
    if (!write_whole_file(argv[2], header, error))
        fail(std::string("cannot write ") + argv[2] + ": " + error);
    return 0;
}
