// elf2dol -- write a 32-bit big-endian PowerPC ELF executable as a DOL file
// (dol_image.h)
#include "dol_image.h"
#include "replace_file.h"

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
    FILE *in = fopen(argv[1], "rb");
    bool read = in != nullptr;
    if (in) {
        uint8_t buffer[65536];
        size_t n;
        while (elf.size() <= limit && (n = fread(buffer, 1, sizeof buffer, in)) > 0)
            elf.insert(elf.end(), buffer, buffer + n);
        read = ferror(in) == 0;
        fclose(in);
    }
    if (!read) {
        fprintf(stderr, "elf2dol: cannot read %s\n", argv[1]);
        return 1;
    }
    if (elf.size() > limit) {
        fprintf(stderr, "elf2dol: %s is larger than a console program can be\n", argv[1]);
        return 1;
    }
    std::vector<uint8_t> dol;
    std::string error;
    if (!elf_to_dol(elf, dol, error)) {
        fprintf(stderr, "elf2dol: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!replace_file(argv[2], dol.data(), dol.size())) {
        fprintf(stderr, "elf2dol: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
