// elf2dol -- write a 32-bit big-endian PowerPC ELF executable as a DOL file
//
// A DOL file is a 256-byte header followed by the section contents: the
// file offsets of 7 text and 11 data sections, then their load addresses,
// then their sizes, the address and size of the zero-filled area and the
// entry point, all big-endian 32-bit words. Loadable program segments with
// the execute flag become text sections, the others data sections; the
// part of a segment beyond its file contents becomes the zero-filled area.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int max_text = 7;
constexpr int max_data = 11;
constexpr uint32_t header_size = 0x100;

uint32_t be32(const std::vector<uint8_t> &b, size_t at)
{
    return uint32_t(b.at(at)) << 24 | uint32_t(b.at(at + 1)) << 16 | uint32_t(b.at(at + 2)) << 8 | b.at(at + 3);
}

uint16_t be16(const std::vector<uint8_t> &b, size_t at) { return static_cast<uint16_t>(b.at(at) << 8 | b.at(at + 1)); }

void put32(std::vector<uint8_t> &b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        b.at(at + k) = static_cast<uint8_t>(v >> (24 - 8 * k));
}

struct section {
    uint32_t address;
    std::vector<uint8_t> bytes;
};

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "elf2dol: %s\n", why.c_str());
    std::exit(1);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: elf2dol INPUT.elf OUTPUT.dol\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
        fail(std::string("cannot read ") + argv[1]);
    const std::vector<uint8_t> elf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    if (elf.size() < 52 || std::memcmp(elf.data(), "\x7f" "ELF", 4) != 0)
        fail("not an ELF file");
    if (elf[4] != 1 || elf[5] != 2)
        fail("not a 32-bit big-endian ELF file");
    if (be16(elf, 16) != 2 || be16(elf, 18) != 20)
        fail("not a PowerPC executable");

    const uint32_t entry = be32(elf, 24);
    const uint32_t phoff = be32(elf, 28);
    const uint16_t phentsize = be16(elf, 42);
    const uint16_t phnum = be16(elf, 44);

    std::vector<section> text, data;
    uint32_t bss_start = 0, bss_end = 0;
    for (uint16_t k = 0; k < phnum; k++) {
        const size_t ph = phoff + size_t(k) * phentsize;
        if (be32(elf, ph) != 1) // PT_LOAD
            continue;
        const uint32_t offset = be32(elf, ph + 4), vaddr = be32(elf, ph + 8);
        const uint32_t filesz = be32(elf, ph + 16), memsz = be32(elf, ph + 20), flags = be32(elf, ph + 24);
        if (size_t(offset) + filesz > elf.size())
            fail("segment beyond the end of the file");
        if (filesz > 0) {
            section s{vaddr, std::vector<uint8_t>(elf.begin() + offset, elf.begin() + offset + filesz)};
            // Section sizes are kept to whole 32-byte blocks, which loaders copy.
            s.bytes.resize((s.bytes.size() + 31) & ~size_t(31), 0);
            (flags & 1 ? text : data).push_back(std::move(s));
        }
        if (memsz > filesz) {
            const uint32_t from = vaddr + filesz, to = vaddr + memsz;
            bss_start = bss_end == 0 ? from : std::min(bss_start, from);
            bss_end = std::max(bss_end, to);
        }
    }
    if (text.empty())
        fail("no executable segment");
    if (text.size() > max_text || data.size() > max_data)
        fail("too many segments for a DOL file");

    std::vector<uint8_t> dol(header_size, 0);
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

    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char *>(dol.data()), static_cast<std::streamsize>(dol.size()));
    if (!out)
        fail(std::string("cannot write ") + argv[2]);
    return 0;
}
