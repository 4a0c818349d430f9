// The disc tool's DOL reader on any bytes: a program whose sections lie
// inside the file and in main memory, clear of each other, its entry in
// code, or a message.
#include "dol.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    disc::dol_image image;
    const std::string why = disc::read_dol(data, size, image);
    if (!why.empty()) {
        FUZZ_EXPECT(image.sections.empty());
        return 0;
    }
    FUZZ_EXPECT(!image.sections.empty());
    bool entry_in_text = false;
    for (const disc::dol_section &s : image.sections) {
        FUZZ_EXPECT(s.file_offset >= 0x100 && uint64_t(s.file_offset) + s.size <= size);
        FUZZ_EXPECT(s.address >= disc::program_start && uint64_t(s.address) + s.size <= disc::memory_end);
        FUZZ_EXPECT(s.address % 32 == 0 && s.file_offset % 4 == 0);
        for (const disc::dol_section &o : image.sections)
            FUZZ_EXPECT(&o == &s || s.address >= o.address + o.size || o.address >= s.address + s.size);
        entry_in_text |= s.text && image.entry >= s.address && image.entry - s.address < s.size;
    }
    FUZZ_EXPECT(entry_in_text);
    return 0;
}
