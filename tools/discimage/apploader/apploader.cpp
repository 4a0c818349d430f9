// apploader.cpp -- the disc's apploader: checks the disc and loads
// tavlo.dol's sections
//
// The console's start-up code loads this (and its trailer, the disc's check
// block) to 0x81200000 and calls its entry, which hands back three
// routines: init, once, with a routine to print with; main, again and
// again, each time asking for one read from the disc (into where, how many
// bytes, from which disc offset) and returning 1, until it returns 0 when
// nothing is left to read; and close, which returns the address to start
// the program at. Reads go to 32-byte aligned memory in whole 32-byte
// blocks, from offsets that are multiples of 4.
//
// Every part it reads is checked against the check block before it is
// used, and the program's sections once more where they were loaded; then
// the file table and the banner, which the program does not use, so that a
// damaged disc never starts. On a mismatch it reads nothing more, prints
// what is wrong and never starts the program: close returns
// leave_damaged_disc instead.
#include "big_endian.h"
#include "disc_layout.h"

#include <stdint.h>

typedef void (*report_routine)(const char *format, ...);
typedef void (*init_routine)(report_routine report);
typedef int (*main_routine)(void **destination, uint32_t *length, uint32_t *offset);
typedef void *(*close_routine)();

// The loaded block's bounds (apploader.ld); the check block follows it.
extern "C" const uint8_t apploader_start[], apploader_end[];

namespace {

using big_endian::be32;
using namespace disc_layout;
using namespace dol_layout;

// Main memory in its cached view, and where programs may begin.
constexpr uint32_t program_start = 0x80003100, memory_end = 0x81800000;
// A loader's return entry, and where its signature may be.
constexpr uint32_t loader_entry = 0x80001800;
constexpr uint32_t processor_reset = 0xCC003024;

// Every byte before the apploader's code: the disc header, its second part
// and the apploader's header.
alignas(32) uint8_t headers[headers_size];
alignas(32) uint8_t dol_header[dol_layout::header_size];
// The file table, then the banner a piece at a time.
constexpr uint32_t piece_size = 2048;
alignas(32) uint8_t piece[piece_size];
constexpr uint32_t file_entry_size = 12;

report_routine report;
const char *fault; // what is wrong with the disc, or null
// What was asked for last, and so what the next call checks.
enum step { headers_next, headers_read, dol_header_read, sections, file_table_read, banner_read, done };
step stage;
int next_section;
uint32_t dol_offset;
uint32_t banner_at, banner_size, banner_done, banner_crc;

uint32_t expected(size_t at) { return be32(apploader_end + at); }
uint32_t dol_word(size_t at) { return be32(dol_header + at); }
uint32_t blocks_of_32(uint32_t bytes) { return (bytes + 31) & ~31u; }
uint32_t block_size() { return static_cast<uint32_t>(apploader_end - apploader_start); }

bool crc_matches(const uint8_t *bytes, size_t size, size_t crc_at)
{
    return crc32::update(0, bytes, size) == expected(crc_at);
}

// Records the first fault and prints it; main then reads nothing more. The
// line is the whole format, and also the first argument after it: a print
// routine that takes its first argument for an object and the format from
// the second (Dolphin's guesses so) prints the same line.
#define DAMAGED(what) "tavlo: the disc is damaged: " what "\n"
int stop(const char *line)
{
    if (!fault) {
        fault = line;
        if (report)
            report(line, line);
    }
    return 0;
}

// Whether [first, first + size) and [other, other + other_size) overlap.
bool overlap(uint32_t first, uint32_t size, uint32_t other, uint32_t other_size)
{
    return first < other + other_size && other < first + size;
}

// Each section inside the program's file on the disc, in main memory clear
// of this block, on the boundaries the drive needs and clear of the other
// sections; the entry point in code.
const char *section_fault()
{
    const uint32_t file_size = expected(program_size_at);
    bool entry_in_text = false;
    for (int k = 0; k < all_sections; k++) {
        const uint32_t offset = dol_word(offsets_at + 4 * k), address = dol_word(addresses_at + 4 * k);
        const uint32_t size = dol_word(sizes_at + 4 * k);
        if (size == 0)
            continue;
        if (offset < dol_layout::header_size || offset % 4 || size > file_size || offset > file_size - size)
            return DAMAGED("a section of the program is not inside its file on the disc");
        const uint32_t blocks = blocks_of_32(size);
        if (address % 32 || address < program_start || address > memory_end || blocks > memory_end - address ||
            overlap(address, blocks, reinterpret_cast<uint32_t>(apploader_start), block_size() + check_size))
            return DAMAGED("a section of the program is not inside the memory a program may use");
        for (int j = 0; j < k; j++)
            if (const uint32_t other = dol_word(sizes_at + 4 * j))
                if (overlap(address, size, dol_word(addresses_at + 4 * j), other))
                    return DAMAGED("two sections of the program overlap");
        const uint32_t entry = dol_word(entry_at);
        if (k < text_sections && entry >= address && entry - address < size)
            entry_in_text = true;
    }
    return entry_in_text ? nullptr : DAMAGED("the program's entry point is in none of its code");
}

// The disc drive writes memory behind the data cache: no line of the
// range may be written back over what it brings.
void discard_data_cache(uint32_t address, uint32_t length)
{
    for (uint32_t line = address & ~31u; line < address + length; line += 32)
        asm volatile("dcbi 0, %0" ::"r"(line) : "memory");
    asm volatile("sync" ::: "memory");
}

// Code just read must not be taken from stale instruction cache lines.
void discard_instruction_cache(uint32_t address, uint32_t length)
{
    for (uint32_t line = address & ~31u; line < address + length; line += 32)
        asm volatile("icbi 0, %0" ::"r"(line) : "memory");
    asm volatile("sync; isync" ::: "memory");
}

int ask(void **destination, uint32_t *length, uint32_t *offset, void *into, uint32_t bytes, uint32_t from)
{
    discard_data_cache(reinterpret_cast<uint32_t>(into), bytes);
    *destination = into;
    *length = bytes;
    *offset = from;
    return 1;
}

void apploader_init(report_routine print)
{
    // Before anything here is written: this block as loaded against its
    // checksum. A short load leaves no check block behind the code.
    const char *why = nullptr;
    if (expected(check_magic_at) != check_magic)
        why = DAMAGED("the apploader was loaded without its check block (its size in its header is wrong)");
    else if (apploader_crc(apploader_start, block_size(), apploader_end) != expected(apploader_crc_at))
        why = DAMAGED("the apploader does not match its checksum");
    report = print;
    fault = nullptr;
    stage = headers_next;
    next_section = 0;
    dol_offset = 0;
    if (why)
        stop(why);
}

// The next piece of the banner, or its checksum's verdict once all is read.
int next_banner_piece(void **destination, uint32_t *length, uint32_t *offset)
{
    if (banner_done == banner_size) {
        if (banner_crc != expected(banner_crc_at))
            return stop(DAMAGED("the banner does not match its checksum"));
        stage = done;
        return 0;
    }
    const uint32_t left = banner_size - banner_done;
    stage = banner_read;
    return ask(destination, length, offset, piece, blocks_of_32(left < piece_size ? left : piece_size),
               banner_at + banner_done);
}

int apploader_main(void **destination, uint32_t *length, uint32_t *offset)
{
    if (fault)
        return 0;
    switch (stage) {
    case headers_next:
        stage = headers_read;
        return ask(destination, length, offset, headers, sizeof headers, 0);
    case headers_read: {
        const uint8_t *apploader_header = headers + apploader_at;
        if (be32(apploader_header + apploader_entry_at) != reinterpret_cast<uint32_t>(apploader_start) ||
            be32(apploader_header + apploader_size_at) != block_size() ||
            be32(apploader_header + apploader_trailer_at) != check_size)
            return stop(DAMAGED("the apploader's header does not describe the apploader"));
        if (!crc_matches(headers, sizeof headers, header_crc_at))
            return stop(DAMAGED("the disc header does not match its checksum"));
        dol_offset = be32(headers + dol_offset_at);
        stage = dol_header_read;
        return ask(destination, length, offset, dol_header, sizeof dol_header, dol_offset);
    }
    case dol_header_read:
        if (!crc_matches(dol_header, sizeof dol_header, dol_header_crc_at))
            return stop(DAMAGED("the program's header does not match its checksum"));
        if (const char *why = section_fault())
            return stop(why);
        stage = sections;
        [[fallthrough]];
    case sections: {
        while (next_section < all_sections) {
            const int k = next_section++;
            if (const uint32_t size = dol_word(sizes_at + 4 * k))
                return ask(destination, length, offset, reinterpret_cast<void *>(dol_word(addresses_at + 4 * k)),
                           blocks_of_32(size), dol_offset + dol_word(offsets_at + 4 * k));
        }
        // Everything read: the program as it lies in memory.
        const uint32_t crc = program_crc(dol_header, [](int k) {
            return reinterpret_cast<const uint8_t *>(dol_word(addresses_at + 4 * k));
        });
        if (crc != expected(program_crc_at))
            return stop(DAMAGED("the program does not match its checksum"));
        // The file table, which the header's checksum says is where it says.
        const uint32_t fst_size = be32(headers + fst_size_at);
        if (fst_size < 2 * file_entry_size || fst_size > piece_size)
            return stop(DAMAGED("the file table is not the root and one file"));
        stage = file_table_read;
        return ask(destination, length, offset, piece, blocks_of_32(fst_size), be32(headers + fst_offset_at));
    }
    case file_table_read:
        if (!crc_matches(piece, be32(headers + fst_size_at), file_table_crc_at))
            return stop(DAMAGED("the file table does not match its checksum"));
        banner_at = be32(piece + file_entry_size + 4);
        banner_size = be32(piece + file_entry_size + 8);
        banner_done = 0;
        banner_crc = 0;
        if (banner_at % 4)
            return stop(DAMAGED("the file table does not place the banner on the disc's boundaries"));
        return next_banner_piece(destination, length, offset);
    case banner_read: {
        const uint32_t left = banner_size - banner_done, here = left < piece_size ? left : piece_size;
        banner_crc = crc32::update(banner_crc, piece, here);
        banner_done += here;
        return next_banner_piece(destination, length, offset);
    }
    case done:
        break;
    }
    return 0;
}

bool signature_at(uint32_t address)
{
    const char *at = reinterpret_cast<const char *>(address);
    const char signature[] = "STUBHAXX";
    for (int k = 0; k < 8; k++)
        if (at[k] != signature[k])
            return false;
    return true;
}

// Started instead of a damaged program: back to the loader through its
// return entry when one left it, otherwise a hot reset, which hands the
// console back to its start-up code and menu.
[[noreturn]] void leave_damaged_disc()
{
    if (signature_at(loader_entry + 4) || signature_at(loader_entry + 8))
        reinterpret_cast<void (*)()>(loader_entry)();
    *reinterpret_cast<volatile uint32_t *>(processor_reset) = 0;
    for (;;)
        asm volatile("");
}

void *apploader_close()
{
    if (fault)
        return reinterpret_cast<void *>(leave_damaged_disc);
    for (int k = 0; k < text_sections; k++)
        if (const uint32_t size = dol_word(sizes_at + 4 * k))
            discard_instruction_cache(dol_word(addresses_at + 4 * k), size);
    return reinterpret_cast<void *>(dol_word(entry_at));
}

} // namespace

// The first word of the apploader's code (apploader.ld puts it there).
extern "C" [[gnu::section(".text.entry")]] void apploader_entry(init_routine *init, main_routine *main,
                                                                close_routine *close)
{
    *init = apploader_init;
    *main = apploader_main;
    *close = apploader_close;
}
