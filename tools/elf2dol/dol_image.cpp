#include "dol_image.h"

#include <string.h>

#include <algorithm>

namespace {

constexpr int max_text = 7;
constexpr int max_data = 11;
constexpr uint32_t header_size = 0x100;
constexpr size_t program_header_size = 32;

// Callers check that the bytes read lie inside the file.
uint32_t be32(const std::vector<uint8_t> &b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

uint16_t be16(const std::vector<uint8_t> &b, size_t at) { return static_cast<uint16_t>(b[at] << 8 | b[at + 1]); }

void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        b[at + k] = static_cast<uint8_t>(v >> (24 - 8 * k));
}

struct section {
    uint32_t address;
    std::vector<uint8_t> bytes;
};

} // namespace

bool elf_to_dol(const std::vector<uint8_t> &elf, std::vector<uint8_t> &dol, std::string &error)
{
    auto bad = [&](const char *why) {
        error = why;
        return false;
    };
    if (elf.size() < 52 || memcmp(elf.data(), "\x7f" "ELF", 4) != 0)
        return bad("not an ELF file");
    if (elf[4] != 1 || elf[5] != 2)
        return bad("not a 32-bit big-endian ELF file");
    if (be16(elf, 16) != 2 || be16(elf, 18) != 20)
        return bad("not a PowerPC executable");

    const uint32_t entry = be32(elf, 24);
    const uint32_t phoff = be32(elf, 28);
    const uint16_t phentsize = be16(elf, 42);
    const uint16_t phnum = be16(elf, 44);
    if (phnum > 0 && phentsize < program_header_size)
        return bad("program headers shorter than 32 bytes");
    if (size_t(phoff) + size_t(phnum) * phentsize > elf.size())
        return bad("program headers beyond the end of the file");

    std::vector<section> text, data;
    uint32_t bss_start = 0, bss_end = 0;
    for (uint16_t k = 0; k < phnum; k++) {
        const size_t ph = phoff + size_t(k) * phentsize;
        if (be32(elf, ph) != 1) // PT_LOAD
            continue;
        const uint32_t offset = be32(elf, ph + 4), vaddr = be32(elf, ph + 8);
        const uint32_t filesz = be32(elf, ph + 16), memsz = be32(elf, ph + 20), flags = be32(elf, ph + 24);
        if (size_t(offset) + filesz > elf.size())
            return bad("segment beyond the end of the file");
        if (uint64_t(vaddr) + std::max(filesz, memsz) > 0x100000000ull)
            return bad("segment beyond the end of the address space");
        if (filesz > 0) {
            section s{vaddr, std::vector<uint8_t>(elf.begin() + offset, elf.begin() + offset + filesz)};
            // Section sizes are kept to whole 32-byte blocks, which loaders copy.
            s.bytes.resize((s.bytes.size() + 31) & ~size_t(31), 0);
            (flags & 1 ? text : data).push_back(std::move(s));
            if (text.size() > max_text || data.size() > max_data)
                return bad("too many segments for a DOL file");
        }
        if (memsz > filesz) {
            const uint32_t from = vaddr + filesz, to = vaddr + memsz;
            bss_start = bss_end == 0 ? from : std::min(bss_start, from);
            bss_end = std::max(bss_end, to);
        }
    }
    if (text.empty())
        return bad("no executable segment");

    dol.assign(header_size, 0);
    auto append = [&](const section &s, int slot) {
        put32(dol, size_t(slot) * 4, static_cast<uint32_t>(dol.size()));
        put32(dol, 0x48 + size_t(slot) * 4, s.address);
        put32(dol, 0x90 + size_t(slot) * 4, static_cast<uint32_t>(s.bytes.size()));
        dol.insert(dol.end(), s.bytes.begin(), s.bytes.end());
    };
    for (size_t k = 0; k < text.size(); k++)
        append(text[k], static_cast<int>(k));
    for (size_t k = 0; k < data.size(); k++)
        append(data[k], max_text + static_cast<int>(k));
    put32(dol, 0xD8, bss_start);
    put32(dol, 0xDC, bss_end - bss_start);
    put32(dol, 0xE0, entry);
    return true;
}
