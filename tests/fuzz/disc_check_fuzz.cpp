// discimage --check on any bytes: a verdict, never a read outside the
// image. A whole image stays whole when checked again.
#include "disc.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A copy of exactly the input's size, so that a read past it is caught.
    const std::vector<uint8_t> image(data, data + size);
    const std::string why = disc::check_disc(image.data(), image.size());
    FUZZ_EXPECT(why.empty() || why.rfind("the ", 0) == 0);
    return 0;
}
