// psf_font.h -- an 8x16 PC screen font (PSF1 or PSF2) as the text console's
// glyph table
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

// The glyph table header made from the font file's (uncompressed) bytes,
// one 16-byte bitmap per byte value, looked up through the font's Unicode
// table (bytes taken as Latin-1). On a bad font, false with a message.
bool psf_to_header(const std::vector<uint8_t> &d, const std::string &source_name, std::string &header, std::string &error);
