"""DOL files: their sections, and a copy with one more data section.

The 256-byte header holds, as big-endian words, the file offsets of 7 text
and 11 data sections, their load addresses, their sizes, the zero-filled
area's address and size and the entry point."""
import struct

TEXT, DATA = 7, 11
SLOTS = TEXT + DATA
HEADER = 0x100
OFFSETS, ADDRESSES, SIZES, BSS_ADDRESS, BSS_SIZE = 0x00, 0x48, 0x90, 0xD8, 0xDC


class DolError(ValueError):
    pass


def sections(dol):
    """(slot, file offset, address, size) of the sections in use."""
    if len(dol) < HEADER:
        raise DolError(f'{len(dol)} bytes: shorter than a DOL header')
    words = struct.unpack_from(f'>{3 * SLOTS}I', dol, 0)
    found = []
    for slot in range(SLOTS):
        offset, address, size = words[slot], words[SLOTS + slot], words[2 * SLOTS + slot]
        if size:
            if offset + size > len(dol):
                raise DolError(f'section {slot} runs past the end of the file')
            found.append((slot, offset, address, size))
    return found


def with_data(dol, address, payload, region_end):
    """A copy of the DOL that also loads `payload` at `address`, in a free
    data slot. The payload must fit in [address, region_end) and clear every
    section. The zero-filled area is cut short where it would cover the
    payload: a loader that zeroes it after the sections would erase it."""
    # Loaders copy whole 32-byte blocks from 32-byte aligned file offsets.
    padded = payload + bytes(-len(payload) % 32)
    if len(padded) > region_end - address:
        raise DolError(f'{len(payload)} bytes do not fit in the {region_end - address} bytes '
                       f'from 0x{address:08X} to 0x{region_end:08X}')
    if address % 32:
        raise DolError(f'0x{address:08X} is not 32-byte aligned')
    used = sections(dol)
    end = address + len(padded)
    for slot, _offset, at, size in used:
        if at < end and address < at + size:
            raise DolError(f'0x{address:08X}-0x{end:08X} overlaps section {slot} at 0x{at:08X}-0x{at + size:08X}')
    free = [s for s in range(TEXT, SLOTS) if s not in {u[0] for u in used}]
    if not free:
        raise DolError('no free data section slot')
    slot = free[0]
    out = bytearray(dol) + bytes(-len(dol) % 32)
    offset = len(out)
    out += padded
    struct.pack_into('>I', out, OFFSETS + 4 * slot, offset)
    struct.pack_into('>I', out, ADDRESSES + 4 * slot, address)
    struct.pack_into('>I', out, SIZES + 4 * slot, len(out) - offset)
    bss, bss_size = struct.unpack_from('>II', out, BSS_ADDRESS)
    if bss < end and address < bss + bss_size:
        if bss >= address:
            raise DolError(f'the zero-filled area at 0x{bss:08X} starts inside 0x{address:08X}-0x{end:08X}')
        struct.pack_into('>I', out, BSS_SIZE, address - bss)
    return bytes(out)
