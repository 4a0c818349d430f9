/*
 * Turns the YCbCr framebuffer into RGB pixels by comparing it with the words seen last: whole rows
 * first, then blocks, then single words. Only a word that differs is looked up or converted, and
 * its two pixels replace the old ones. The changed columns of each row are noted as it goes, and
 * the span of changed rows is returned.
 */
#include "frame_pixels.h"

#include "ycbcr.h"

#include <string.h>

uint32_t frame_pixels::pack(uint8_t r, uint8_t g, uint8_t b) const
{
    if (layout_ == layout::argb)
        return 0xFF000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
    // Copied as bytes, so that R comes first in memory whatever the machine's byte order.
    const uint8_t bytes[4] = {r, g, b, 255};
    uint32_t word;
    memcpy(&word, bytes, sizeof word);
    return word;
}

// pack() reads layout_, so layout_ must stay declared before pixels_ and kept_. Each kept slot
// starts as a valid black entry, so a hit on an unused slot is right too.
frame_pixels::frame_pixels(int rows, layout l)
    : rows_(rows), layout_(l), words_(static_cast<size_t>(rows) * words_per_row, ycbcr::black),
      pixels_(static_cast<size_t>(rows) * width, pack(0, 0, 0)), changed_(static_cast<size_t>(rows)),
      kept_(size_t{1} << kept_bits, converted{ycbcr::black, pack(0, 0, 0), pack(0, 0, 0)})
{
}

const frame_pixels::converted &frame_pixels::convert(uint32_t word)
{
    // The product wraps at 32 bits and its top 14 bits pick one of 16384 slots. Words that share a
    // slot replace each other, so the result is to be copied before the next call.
    converted &c = kept_[(word * 2654435761u) >> (32 - kept_bits)];
    if (c.word != word) {
        const ycbcr::rgb l = ycbcr::left(word), r = ycbcr::right(word);
        c = {word, pack(l.r, l.g, l.b), pack(r.r, r.g, r.b)};
    }
    return c;
}

row_span frame_pixels::update(const uint32_t *framebuffer)
{
    int first = -1, last = -1;
    for (int r = 0; r < rows_; r++) {
        const size_t at = static_cast<size_t>(r) * words_per_row;
        const uint32_t *now = framebuffer + at;
        uint32_t *seen = words_.data() + at;
        uint32_t *px = pixels_.data() + at * 2;
        row_span &columns = changed_[static_cast<size_t>(r)];
        columns = {};
        // The game may be drawing meanwhile: a word is read once, and a row
        // caught half drawn is finished at the next update.
        if (memcmp(now, seen, words_per_row * sizeof *now) == 0)
            continue;
        int first_word = -1, last_word = -1;
        // Neighbouring words are often alike: the last one's pixels at hand.
        converted last_converted = convert(seen[0]);
        for (int b = 0; b < words_per_row; b += block_words) {
            if (memcmp(now + b, seen + b, block_words * sizeof *now) == 0)
                continue;
            for (int w = b; w < b + block_words; w++) {
                const uint32_t word = __atomic_load_n(now + w, __ATOMIC_RELAXED);
                if (word == seen[w])
                    continue;
                seen[w] = word;
                if (word != last_converted.word)
                    last_converted = convert(word);
                px[2 * w] = last_converted.left;
                px[2 * w + 1] = last_converted.right;
                if (first_word < 0)
                    first_word = w;
                last_word = w;
            }
        }
        if (first_word >= 0) {
            // Words to pixel columns, two a word: words 3 to 5 give first 6, count 6.
            columns = {2 * first_word, 2 * (last_word - first_word + 1)};
            if (first < 0)
                first = r;
            last = r;
        }
    }
    // Unchanged rows between the first and the last are counted in; their own column spans are
    // empty.
    return first < 0 ? row_span{} : row_span{first, last - first + 1};
}
