"""Symbols of a 32-bit big-endian ELF file: name -> (address, size)."""
import struct


def symbols(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:4] != b'\x7fELF' or data[4] != 1 or data[5] != 2:
        raise ValueError(f'{path}: not a 32-bit big-endian ELF file')
    shoff, = struct.unpack_from('>I', data, 32)
    shentsize, shnum = struct.unpack_from('>HH', data, 46)
    sections = [struct.unpack_from('>IIIIIIIIII', data, shoff + k * shentsize) for k in range(shnum)]
    table = {}
    for s in sections:
        if s[1] != 2:  # SHT_SYMTAB
            continue
        strtab = sections[s[6]]
        for at in range(s[4], s[4] + s[5], 16):
            name_off, value, size, _info, _other, _shndx = struct.unpack_from('>IIIBBH', data, at)
            start = strtab[4] + name_off
            name = data[start:data.index(b'\0', start)].decode()
            if name:
                table[name] = (value, size)
    return table
