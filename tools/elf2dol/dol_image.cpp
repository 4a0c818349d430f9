/*
 * Converts a 32-bit big-endian PowerPC ELF executable into a DOL file. The ELF header leads to the
 * program headers, whose loadable segments are sorted into text and data sections by their execute
 * flag, while memory beyond a segment's file bytes is gathered into one zero-filled range. The DOL
 * is then written in one pass: a blank header, the sections appended behind it with their slots
 * filled in as they go, and last the zero-filled range and the entry point. Input checks come
 * before the output is touched, so a failure sets the error text and leaves dol unchanged.
 */
#include "dol_image.h"

#include "big_endian.h"
#include "dol_layout.h"

#include <string.h>

#include <algorithm>

namespace {

using big_endian::put32;
using namespace dol_layout;

constexpr size_t program_header_size = 32;

// Callers check that the bytes read lie inside the file.
uint32_t be32(const std::vector<uint8_t> &b, size_t at) { return big_endian::be32(b.data() + at); }
uint16_t be16(const std::vector<uint8_t> &b, size_t at) { return big_endian::be16(b.data() + at); }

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
    // An ELF32 header is 52 bytes long, so the fixed offsets read below, up to 45, lie inside the
    // file.
    if (elf.size() < 52 || memcmp(elf.data(), "\x7f" "ELF", 4) != 0)
        return bad("not an ELF file");
    // Byte 4 is the ELF class, 1 for 32-bit; byte 5 is the byte order, 2 for big-endian. be16 and
    // be32 give right values after this check.
    if (elf[4] != 1 || elf[5] != 2)
        return bad("not a 32-bit big-endian ELF file");
    // Type 2 is a linked executable and machine 20 is PowerPC, so object files and shared
    // libraries are refused.
    if (be16(elf, 16) != 2 || be16(elf, 18) != 20)
        return bad("not a PowerPC executable");

    const uint32_t entry = be32(elf, 24);
    const uint32_t phoff = be32(elf, 28);
    const uint16_t phentsize = be16(elf, 42);
    const uint16_t phnum = be16(elf, 44);
    if (phnum > 0 && phentsize < program_header_size)
        return bad("program headers shorter than 32 bytes");
    // phentsize is the step between headers and may be larger than the 32 bytes read from each.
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
        // A segment without file bytes makes no section and can add to the zero-filled range
        // alone. Otherwise its bytes are padded with zeros, 0x45 bytes becoming 0x60.
        if (filesz > 0) {
            section s{vaddr, std::vector<uint8_t>(elf.begin() + offset, elf.begin() + offset + filesz)};
            // Section sizes are kept to whole 32-byte blocks, which loaders copy.
            s.bytes.resize((s.bytes.size() + 31) & ~size_t(31), 0);
            (flags & 1 ? text : data).push_back(std::move(s));
            if (text.size() > text_sections || data.size() > data_sections)
                return bad("too many segments for a DOL file");
        }
        if (memsz > filesz) {
            const uint32_t from = vaddr + filesz, to = vaddr + memsz;
            // A DOL has room for one zero-filled range, so this widens it to span the tails found,
            // with whatever lies between them. Tails at 0x80010000 to 0x80010100 and 0x80020000 to
            // 0x80020040 give one range of 0x10040 bytes. bss_end is 0 until the first tail.
            bss_start = bss_end == 0 ? from : std::min(bss_start, from);
            bss_end = std::max(bss_end, to);
        }
    }
    if (text.empty())
        return bad("no executable segment");

    // Slots that stay zero have size 0, which marks them as unused.
    dol.assign(header_size, 0);
    auto append = [&](const section &s, int slot) {
        // The file's current length is the new section's offset, so it must be stored before the
        // bytes are inserted. The first section lands at 256, and padded sizes keep later offsets
        // on multiples of 32.
        put32(dol, offsets_at + size_t(slot) * 4, static_cast<uint32_t>(dol.size()));
        put32(dol, addresses_at + size_t(slot) * 4, s.address);
        put32(dol, sizes_at + size_t(slot) * 4, static_cast<uint32_t>(s.bytes.size()));
        dol.insert(dol.end(), s.bytes.begin(), s.bytes.end());
    };
    for (size_t k = 0; k < text.size(); k++)
        append(text[k], static_cast<int>(k));
    // Data slots start at text_sections however few text slots are in use, since the slot number
    // alone tells the two kinds apart.
    for (size_t k = 0; k < data.size(); k++)
        append(data[k], text_sections + static_cast<int>(k));
    // Without any tail both bounds are still 0, which writes an empty range.
    put32(dol, bss_address_at, bss_start);
    put32(dol, bss_size_at, bss_end - bss_start);
    put32(dol, entry_at, entry);
    return true;
}
