// png_image.h -- read a snapshot back, and the RGB a picture word shows
#pragma once
#include "ycbcr.h"

#include <stdint.h>

#include <string>
#include <vector>

struct snapshot_image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb; // width * height * 3
    ycbcr::rgb at(int x, int y) const
    {
        const uint8_t *p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// False if the file is missing or not an 8-bit RGB PNG.
bool read_png(const std::string &path, snapshot_image &image);

inline bool same(ycbcr::rgb a, ycbcr::rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
