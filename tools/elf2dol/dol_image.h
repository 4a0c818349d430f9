// dol_image.h -- a 32-bit big-endian PowerPC ELF executable as a DOL file
//
// A DOL file is a 256-byte header followed by the section contents: the
// file offsets of 7 text and 11 data sections, then their load addresses,
// then their sizes, the address and size of the zero-filled area and the
// entry point, all big-endian 32-bit words. Loadable program segments with
// the execute flag become text sections, the others data sections; the
// part of a segment beyond its file contents becomes the zero-filled area.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// The DOL file for the ELF file's bytes. On a bad ELF file, false with a
// message.
bool elf_to_dol(const std::vector<uint8_t> &elf, std::vector<uint8_t> &dol, std::string &error);
