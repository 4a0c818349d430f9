// The window program's options on any command line (one argument a line).
#include "fuzz_input.h"
#include "options.h"
#include "video.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_arguments args("tavlo", data, size);
    options::settings s;
    std::string error;
    if (options::parse(args.argc(), args.argv.data(), s, error)) {
        FUZZ_EXPECT(s.tv_mode == VI_NTSC || s.tv_mode == VI_PAL || s.tv_mode == VI_MPAL);
        FUZZ_EXPECT(s.scale >= 0 && s.scale <= 8);
    } else {
        FUZZ_EXPECT(!error.empty());
    }
    return 0;
}
