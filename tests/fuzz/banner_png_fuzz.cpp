// The disc tool's banner picture reader on any bytes: 96 x 32 RGBA pixels
// that make a whole banner file, or a message.
#include "banner.h"
#include "fuzz_input.h"
#include "png_read.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<uint8_t> rgba, file;
    const std::string why = disc::read_png_rgba(data, size, disc::banner_width, disc::banner_height, rgba);
    if (!why.empty()) {
        FUZZ_EXPECT(rgba.empty());
        return 0;
    }
    FUZZ_EXPECT(rgba.size() == size_t(disc::banner_width) * disc::banner_height * 4);
    FUZZ_EXPECT(disc::make_banner(rgba, {"tavlo", "tavlo", "tavlo", "tavlo", "tavlo"}, file).empty());
    FUZZ_EXPECT(file.size() == disc::banner_file_size);
    return 0;
}
