// elf2dol's reader on any bytes: a DOL file whose sections lie inside it,
// or a message.
#include "dol_image.h"
#include "fuzz_input.h"

namespace {
uint32_t be32(const std::vector<uint8_t> &b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::vector<uint8_t> elf(data, data + size);
    std::vector<uint8_t> dol;
    std::string error;
    if (elf_to_dol(elf, dol, error)) {
        FUZZ_EXPECT(dol.size() >= 0x100);
        FUZZ_EXPECT(be32(dol, 0) == 0x100); // the first text section follows the header
        for (size_t slot = 0; slot < 18; slot++) {
            const uint64_t offset = be32(dol, slot * 4), length = be32(dol, 0x90 + slot * 4);
            FUZZ_EXPECT(offset + length <= dol.size() && length % 32 == 0);
        }
    } else {
        FUZZ_EXPECT(!error.empty());
    }
    return 0;
}
