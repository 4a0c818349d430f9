// script_input.cpp -- the table checked whole before the program uses it
#include "script_input.h"

#include "crc32.h"

extern "C" uint8_t __script_table_start[], __script_table_end[];

namespace script_input {
namespace {

bool whole = false;

const script_table::header &head() { return *reinterpret_cast<const script_table::header *>(__script_table_start); }

const script_table::event *events()
{
    return reinterpret_cast<const script_table::event *>(__script_table_start + script_table::header_bytes);
}

bool valid()
{
    const uint32_t room = static_cast<uint32_t>(__script_table_end - __script_table_start);
    const script_table::header &h = head();
    if (h.magic != script_table::magic || h.version != script_table::version)
        return false;
    // Dividing the room, rather than multiplying the count, keeps a huge count from overflowing,
    // and it bounds what the checksum reads below.
    if (h.events > (room - script_table::header_bytes) / script_table::event_bytes)
        return false;
    if (h.clock_fraction_us < 0 || h.clock_fraction_us > 999999 || h.until_us < 0)
        return false;
    // The checksum covers the events alone; the header has only the tests above.
    const size_t bytes = static_cast<size_t>(h.events) * script_table::event_bytes;
    return crc32::update(0, reinterpret_cast<const uint8_t *>(events()), bytes) == h.crc;
}

} // namespace

void start()
{
    // Checked before the store below overwrites the table's first word; later calls rely on this
    // kept result.
    whole = valid();
    // Whatever was there is not taken again at the next start.
    reinterpret_cast<volatile uint32_t *>(__script_table_start)[0] = 0;
}

bool present() { return whole; }
const script_table::header &settings() { return head(); }
// Zero without a whole table, so a loop up to count() never reaches at(), which does not check k
// itself.
uint32_t count() { return whole ? head().events : 0; }
const script_table::event &at(uint32_t k) { return events()[k]; }

} // namespace script_input
