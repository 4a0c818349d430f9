// apploader.cpp -- the disc's apploader: loads tavlo.dol's sections
//
// The console's start-up code loads this to 0x81200000 and calls its entry,
// which hands back three routines: init, once, with a routine to print
// with; main, again and again, each time asking for one read from the disc
// (into where, how many bytes, from which disc offset) and returning 1,
// until it returns 0 when nothing is left to read; and close, which returns
// the address to start the program at. Reads go to 32-byte aligned memory
// in whole 32-byte blocks, from offsets that are multiples of 4.
#include <stdint.h>

typedef void (*report_routine)(const char *format, ...);
typedef void (*init_routine)(report_routine report);
typedef int (*main_routine)(void **destination, uint32_t *length, uint32_t *offset);
typedef void *(*close_routine)();

namespace {

constexpr uint32_t dol_offset_at = 0x420; // in the disc header
constexpr int sections = 18;              // 7 text, then 11 data
constexpr int text_sections = 7;
constexpr uint32_t offsets_at = 0x00, addresses_at = 0x48, sizes_at = 0x90, entry_at = 0xE0;

alignas(32) uint8_t disc_header[0x440];
alignas(32) uint8_t dol_header[0x100];

// 0: the disc header next; 1: the program's header; 2: its sections.
int stage;
int next_section;
uint32_t dol_offset;

uint32_t word(const uint8_t *at) { return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3]; }
uint32_t dol_word(uint32_t at) { return word(dol_header + at); }
uint32_t blocks_of_32(uint32_t bytes) { return (bytes + 31) & ~31u; }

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

void ask(void **destination, uint32_t *length, uint32_t *offset, void *into, uint32_t bytes, uint32_t from)
{
    discard_data_cache(reinterpret_cast<uint32_t>(into), bytes);
    *destination = into;
    *length = bytes;
    *offset = from;
}

void apploader_init(report_routine)
{
    stage = 0;
    next_section = 0;
    dol_offset = 0;
}

int apploader_main(void **destination, uint32_t *length, uint32_t *offset)
{
    if (stage == 0) {
        ask(destination, length, offset, disc_header, sizeof disc_header, 0);
        stage = 1;
        return 1;
    }
    if (stage == 1) {
        dol_offset = word(disc_header + dol_offset_at);
        ask(destination, length, offset, dol_header, sizeof dol_header, dol_offset);
        stage = 2;
        return 1;
    }
    while (next_section < sections) {
        const int k = next_section++;
        const uint32_t size = dol_word(sizes_at + 4 * k);
        if (size == 0)
            continue;
        ask(destination, length, offset, reinterpret_cast<void *>(dol_word(addresses_at + 4 * k)), blocks_of_32(size),
            dol_offset + dol_word(offsets_at + 4 * k));
        return 1;
    }
    return 0;
}

void *apploader_close()
{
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
