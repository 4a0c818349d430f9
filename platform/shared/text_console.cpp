// text_console.cpp -- glyphs into Y'CbCr words, line by line, with scrolling
#include "text_console.h"

#include "console_font.h"
#include "ycbcr.h"

#include <string.h>

namespace text_console {
namespace {

constexpr uint32_t white_luma = 0xFF;
uint32_t *fb = nullptr;
int words_per_row = 0;
int rows = 0;
int column = 0;
int line = 0;

void scroll()
{
    const size_t line_words = static_cast<size_t>(words_per_row) * 16;
    const size_t total = static_cast<size_t>(words_per_row) * rows;
    // Source and destination overlap, hence memmove; the bottom 16 rows still hold old text until
    // the loop blackens them.
    memmove(fb, fb + line_words, (total - line_words) * sizeof(uint32_t));
    for (size_t w = total - line_words; w < total; w++)
        fb[w] = ycbcr::black;
}

void new_line()
{
    column = 0;
    // On the last line the cursor stays put and the picture moves up instead.
    if (line + 1 < lines())
        line++;
    else
        scroll();
}

// Two pixels per word: each half is white where the glyph bit is set.
void draw_glyph(unsigned char c)
{
    const uint8_t *glyph = console_font[c];
    for (int r = 0; r < 16; r++) {
        uint32_t *row = fb + static_cast<size_t>(line * 16 + r) * words_per_row + column * 4;
        for (int pair = 0; pair < 4; pair++) {
            // Brings the pair's two bits lowest, leftmost pixel in the higher one: pair 0 shifts
            // by 6 and reads bits 7 and 6.
            const unsigned bits = glyph[r] >> (6 - 2 * pair);
            const uint32_t left = bits & 2 ? white_luma : 0, right = bits & 1 ? white_luma : 0;
            // Both chroma bytes stay at the neutral 0x80, so a word with only its left pixel set
            // is 0xFF800080.
            row[pair] = left << 24 | 0x80u << 16 | right << 8 | 0x80u;
        }
    }
}

} // namespace

int columns() { return words_per_row / 4; }
int lines() { return rows / 16; }

void attach(uint32_t *framebuffer, int width, int height)
{
    fb = framebuffer;
    words_per_row = width / 2;
    rows = height;
    column = line = 0;
    for (size_t w = 0, n = static_cast<size_t>(words_per_row) * rows; w < n; w++)
        fb[w] = ycbcr::black;
}

void write(const char *text, size_t length)
{
    if (!fb)
        return;
    for (size_t k = 0; k < length; k++) {
        // Unsigned, so that bytes from 0x80 up don't become negative font indexes.
        const unsigned char c = static_cast<unsigned char>(text[k]);
        if (c == '\n') {
            new_line();
        } else if (c == '\r') {
            column = 0;
        } else {
            // The wrap waits for the next character: at 640 pixels, 80 characters followed by '\n'
            // advance one line, not two.
            if (column == columns())
                new_line();
            draw_glyph(c);
            column++;
        }
    }
}

} // namespace text_console
