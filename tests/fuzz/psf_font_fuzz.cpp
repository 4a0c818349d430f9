// fontconv's reader on any bytes: a glyph table of 256 rows, or a message.
#include "fuzz_input.h"
#include "psf_font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> font(data, data + size);
    std::string header, error;
    if (psf_to_header(font, "fuzz", header, error)) {
        size_t rows = 0;
        for (size_t p = 0; (p = header.find("    {", p)) != std::string::npos; p++)
            rows++;
        FUZZ_EXPECT(rows == 256);
    } else {
        FUZZ_EXPECT(!error.empty());
    }
    return 0;
}
