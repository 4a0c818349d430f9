// elf2dol -- write a 32-bit big-endian PowerPC ELF executable as a DOL file
// (dol_image.h)
#include "dol_image.h"
#include "output_file.h"

#include <stdio.h>

#include <string>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: elf2dol INPUT.elf OUTPUT.dol\n");
        return 2;
    }
    // The console has 24 MiB: a larger input is refused, not read without end.
    constexpr size_t limit = size_t(64) << 20;
    std::vector<uint8_t> elf;
    std::string error;
    if (!read_whole_file(argv[1], limit, elf, error)) {
        if (error.rfind("more than", 0) == 0)
            fprintf(stderr, "elf2dol: %s is larger than a console program can be\n", argv[1]);
        else
            fprintf(stderr, "elf2dol: cannot read %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::vector<uint8_t> dol;
    if (!elf_to_dol(elf, dol, error)) {
        fprintf(stderr, "elf2dol: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!write_whole_file(argv[2], dol.data(), dol.size(), error)) {
        fprintf(stderr, "elf2dol: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
