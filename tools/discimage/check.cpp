// check.cpp -- checking a disc image part by part against its check block
#include "big_endian.h"
#include "banner.h"
#include "disc.h"
#include "disc_layout.h"
#include "dol.h"

#include <cstdio>

namespace disc {

using big_endian::be32;
using namespace disc_layout;

namespace {

std::string hex(uint64_t v)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(v));
    return text;
}

// Whether [at, at + length) lies inside the image.
bool inside(uint64_t at, uint64_t length, size_t size) { return at <= size && length <= size - at; }

std::string checksum_fault(const char *part, uint32_t want, uint32_t got)
{
    return std::string(part) + ": does not match its checksum (CRC-32 " + hex(got) + ", the check block says " +
           hex(want) + ")";
}

} // namespace

// Each part is checked only after the ones that say where it lies: the apploader's header leads to
// the check block, the disc header to the program and the file table, and the table to the banner.
// The first mismatch ends the check, so the message names the earliest part that is wrong.
std::string check_disc(const uint8_t *image, size_t size)
{
    // The header fields read below all lie before apploader_code_at (0x2460), so this one test
    // keeps those reads inside the image.
    if (size < apploader_code_at)
        return "the disc header: the image is " + std::to_string(size) + " bytes, shorter than its headers";
    if (be32(image + magic_at) != dvd_magic)
        return "the disc header: no disc magic word at " + hex(magic_at);

    // The apploader's header leads to the check block.
    const uint8_t *apploader = image + apploader_at;
    const uint32_t entry = be32(apploader + apploader_entry_at);
    const uint32_t code_size = be32(apploader + apploader_size_at);
    const uint32_t trailer = be32(apploader + apploader_trailer_at);
    if (entry != apploader_address)
        return "the apploader: its entry point is " + hex(entry) + ", not its first word " + hex(apploader_address);
    if (trailer != check_size)
        return "the apploader: its trailer is " + std::to_string(trailer) + " bytes, not the " +
               std::to_string(check_size) + "-byte check block";
    // The sum is made in 64 bits because a size of 0xFFFFFFE0 plus the 32-byte check block would
    // wrap to 0 in 32 bits and seem to fit. Passing this test also puts the whole check block
    // inside the image.
    if (code_size == 0 || code_size % 32 || !inside(apploader_code_at, uint64_t(code_size) + check_size, size))
        return "the apploader: its size " + hex(code_size) + " is not a whole number of 32-byte blocks inside the image";
    const uint8_t *check = image + apploader_code_at + code_size;
    if (be32(check + check_magic_at) != check_magic)
        return "the apploader: no check block after its code (its size " + hex(code_size) + " is wrong)";
    auto want = [&](size_t at) { return be32(check + at); };

    // The apploader's checksum covers the check block's other words.
    if (const uint32_t got = apploader_crc(image + apploader_code_at, code_size, check); got != want(apploader_crc_at))
        return checksum_fault("the apploader", want(apploader_crc_at), got);
    // This comes after the apploader's checksum, which covers the stored words that want()
    // returns. A damaged check block is therefore reported with the apploader, not blamed on the
    // part whose checksum it holds.
    if (const uint32_t got = crc32::update(0, image, headers_size); got != want(header_crc_at))
        return checksum_fault("the disc header", want(header_crc_at), got);

    // The program: its header, then what its sections hold.
    const uint32_t dol_at = be32(image + dol_offset_at), dol_size = want(program_size_at);
    if (!inside(dol_at, dol_size, size) || dol_at < apploader_code_at + code_size + check_size)
        return "the DOL header: the program (" + std::to_string(dol_size) + " bytes at " + hex(dol_at) +
               ") is not between the apploader and the image's end";
    const uint8_t *dol = image + dol_at;
    dol_image program;
    // read_dol must accept the header before program_crc runs, because program_crc follows the
    // section offsets and sizes found in it.
    if (std::string why = read_dol(dol, dol_size, program); !why.empty())
        return "the DOL header: " + why;
    if (reaches_apploader(program, code_size))
        return "the DOL header: the program's sections reach into the apploader's memory";
    if (const uint32_t got = crc32::update(0, dol, dol_layout::header_size); got != want(dol_header_crc_at))
        return checksum_fault("the DOL header", want(dol_header_crc_at), got);
    // program_crc covers the DOL header a second time. With the header's own checksum tested
    // first, a mismatch here points to the sections' contents.
    const uint32_t got_program =
        program_crc(dol, [&](int k) { return dol + be32(dol + dol_layout::offsets_at + 4 * k); });
    if (got_program != want(program_crc_at))
        return checksum_fault("the DOL's contents", want(program_crc_at), got_program);

    // The file table: the root and the banner file, inside the image.
    const uint32_t fst_at = be32(image + fst_offset_at), fst_size = be32(image + fst_size_at);
    if (!inside(fst_at, fst_size, size) || fst_size < 2 * file_entry_size || be32(image + fst_max_at) != fst_size)
        return "the file table: " + std::to_string(fst_size) + " bytes at " + hex(fst_at) +
               " is not inside the image, or too short for the root and one file";
    if (const uint32_t got = crc32::update(0, image + fst_at, fst_size); got != want(file_table_crc_at))
        return checksum_fault("the file table", want(file_table_crc_at), got);
    // Entry 1 starts at byte 12 of the table, so these are the words at 16 and 20, where
    // file_table puts the banner's offset and size. The minimum of 24 bytes required above keeps
    // both reads inside the table.
    const uint32_t banner_at = be32(image + fst_at + file_entry_size + 4);
    const uint32_t banner_size = be32(image + fst_at + file_entry_size + 8);
    if (!inside(banner_at, banner_size, size))
        return "the file table: the banner file (" + std::to_string(banner_size) + " bytes at " + hex(banner_at) +
               ") is not inside the image";

    // The size is compared first, so the four bytes of the magic are read only when the file has
    // them.
    if (banner_size != banner_file_size || be32(image + banner_at) != be32(reinterpret_cast<const uint8_t *>("BNR1")))
        return "the banner: not a " + std::to_string(banner_file_size) + "-byte BNR1 file";
    if (const uint32_t got = crc32::update(0, image + banner_at, banner_size); got != want(banner_crc_at))
        return checksum_fault("the banner", want(banner_crc_at), got);
    return "";
}

} // namespace disc
