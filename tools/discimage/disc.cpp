// disc.cpp -- laying out the disc image (disc_layout.h shows the layout)
#include "disc.h"

#include "big_endian.h"
#include "disc_layout.h"
#include "dol.h"

#include <algorithm>
#include <cstring>

namespace disc {

using big_endian::put32;
using namespace disc_layout;

namespace {

// In the second part: simulated memory size and region.
constexpr size_t memory_size_at = 0x04, region_at = 0x18;
// 24 MiB, the same span as from memory_start to memory_end in dol.h.
constexpr uint32_t main_memory_size = 0x01800000;
constexpr size_t sector = 2048;

// Rounds up to a multiple of to, which must not be zero: aligned(0x3480, 256) gives 0x3500, while
// 0x3500 stays as it is.
size_t aligned(size_t at, size_t to) { return (at + to - 1) / to * to; }

// Copies the characters without a terminator and does not grow b, so the caller provides the room
// and any zero that must follow.
void put_text(std::vector<uint8_t> &b, size_t at, const std::string &text)
{
    std::memcpy(&b[at], text.data(), text.size());
}

// An empty text passes, which is why make_disc tests the name for emptiness itself.
bool printable(const std::string &text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return false;
    return true;
}

// The file table: the root directory and the one file, then the names.
std::vector<uint8_t> file_table(const char *file_name, uint32_t file_at, uint32_t file_size)
{
    // For "opening.bnr" the table takes 24 + 11 + 1 = 36 bytes; the zero fill supplies the name's
    // terminator.
    const size_t names_at = 2 * file_entry_size;
    std::vector<uint8_t> fst(names_at + std::strlen(file_name) + 1, 0);
    fst[0] = 1;              // the root is a directory ...
    put32(fst, 8, 2);        // ... that ends before entry 2: it holds entry 1
    fst[12] = 0;             // entry 1: a file, its name at 0 in the names
    put32(fst, 16, file_at); // where it is on the disc
    put32(fst, 20, file_size);
    std::memcpy(&fst[names_at], file_name, std::strlen(file_name));
    return fst;
}

} // namespace

// Both ranges exclude their end, so a section may touch the apploader. One of 32 bytes at
// 0x811FFFE0 ends at 0x81200000 and is clear; one of 33 bytes there is loaded as 64, ends at
// 0x81200020 and is not.
bool reaches_apploader(const dol_image &program, uint32_t apploader_size)
{
    // The drive writes whole 32-byte blocks; the check block follows the code.
    for (const dol_section &s : program.sections)
        if (s.address < apploader_address + apploader_size + check_size &&
            apploader_address < s.address + aligned(s.size, 32))
            return true;
    return false;
}

std::string make_disc(const identity &id, const std::vector<uint8_t> &dol, const std::vector<uint8_t> &apploader,
                      const std::vector<uint8_t> &banner, std::vector<uint8_t> &image)
{
    if (id.game_code.size() != 4 || !printable(id.game_code))
        return "the game code is not 4 printable characters";
    if (id.maker_code.size() != 2 || !printable(id.maker_code))
        return "the maker code is not 2 printable characters";
    // A name stays shorter than its field, so at least one zero byte follows it.
    if (id.name.empty() || id.name.size() >= name_size || !printable(id.name))
        return "the game's name is empty, too long or not printable ASCII";
    if (id.apploader_date.size() != 10)
        return "the apploader's date is not YYYY/MM/DD";
    if (apploader.empty() || apploader.size() > 0x100000)
        return "the apploader is empty or larger than 1 MiB";
    dol_image program;
    if (std::string why = read_dol(dol.data(), dol.size(), program); !why.empty())
        return "the program: " + why;
    // The rounded size is used from here on: the zero padding counts as code, is covered by the
    // apploader's checksum, and the check block follows it directly.
    const uint32_t apploader_size = static_cast<uint32_t>(aligned(apploader.size(), 32));
    if (reaches_apploader(program, apploader_size))
        return "the program's sections reach into the apploader's memory";

    // With an apploader of 0x1000 bytes, the check block ends at 0x3480 and the program starts at
    // 0x3500.
    const size_t dol_at = aligned(apploader_code_at + apploader_size + check_size, 256);
    const size_t fst_at = aligned(dol_at + dol.size(), 256);
    const char *banner_name = "opening.bnr";
    // The table holds the banner's offset, so the banner is placed before the table is built. The
    // size summed here must therefore match what file_table allocates.
    const size_t banner_at = aligned(fst_at + 2 * file_entry_size + std::strlen(banner_name) + 1, 256);
    const std::vector<uint8_t> fst =
        file_table(banner_name, static_cast<uint32_t>(banner_at), static_cast<uint32_t>(banner.size()));
    // The reads of the last section may run up to 31 bytes past its end.
    const size_t end = aligned(std::max(banner_at + banner.size(), dol_at + aligned(dol.size(), 32)), sector);

    // Starting from zeros fills the gaps between parts, the header words not set below and the
    // ends of the texts.
    std::vector<uint8_t> out(end, 0);
    put_text(out, game_code_at, id.game_code);
    put_text(out, maker_code_at, id.maker_code);
    put32(out, magic_at, dvd_magic);
    put_text(out, name_at, id.name);
    put32(out, dol_offset_at, static_cast<uint32_t>(dol_at));
    put32(out, fst_offset_at, static_cast<uint32_t>(fst_at));
    put32(out, fst_size_at, static_cast<uint32_t>(fst.size()));
    // check_disc refuses an image whose maximum differs from the table's size.
    put32(out, fst_max_at, static_cast<uint32_t>(fst.size()));
    static_assert(header2_at == header_size);
    put32(out, header2_at + memory_size_at, main_memory_size);
    put32(out, header2_at + region_at, id.region);
    static_assert(header2_at + header2_size == apploader_at);

    put_text(out, apploader_at, id.apploader_date);
    put32(out, apploader_at + apploader_entry_at, apploader_address);
    put32(out, apploader_at + apploader_size_at, apploader_size);
    put32(out, apploader_at + apploader_trailer_at, check_size);
    std::memcpy(&out[apploader_code_at], apploader.data(), apploader.size());

    std::memcpy(&out[dol_at], dol.data(), dol.size());
    std::memcpy(&out[fst_at], fst.data(), fst.size());
    std::memcpy(&out[banner_at], banner.data(), banner.size());

    // The eight words written from here on fill the 32-byte check block exactly.
    const size_t check_at = apploader_code_at + apploader_size;
    put32(out, check_at + check_magic_at, check_magic);
    // The headers must be complete by now: a later change to any byte before the apploader's code
    // would make check_disc report a mismatch.
    put32(out, check_at + header_crc_at, crc32::update(0, out.data(), headers_size));
    put32(out, check_at + dol_header_crc_at, crc32::update(0, dol.data(), dol_layout::header_size));
    put32(out, check_at + program_crc_at, program_crc(dol.data(), [&](int k) {
              return dol.data() + big_endian::be32(dol.data() + dol_layout::offsets_at + 4 * k);
          }));
    put32(out, check_at + program_size_at, static_cast<uint32_t>(dol.size()));
    put32(out, check_at + file_table_crc_at, crc32::update(0, fst.data(), fst.size()));
    put32(out, check_at + banner_crc_at, crc32::update(0, banner.data(), banner.size()));
    // Last: it covers the check block's other words.
    put32(out, check_at + apploader_crc_at, apploader_crc(&out[apploader_code_at], apploader_size, &out[check_at]));
    // The caller's image is replaced only here, so every error return above leaves it untouched.
    image = std::move(out);
    return "";
}

} // namespace disc
