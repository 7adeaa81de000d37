// The window icon's drawings, as ARGB pixels compiled into the program
// (made at build time by icon_pixels_gen.cpp from the PNG drawings).
#pragma once

#include <cstdint>

namespace kelunor {

struct IconPixels {
    int size;                   // pixels a side
    const std::uint32_t* argb;  // size * size, row by row, not premultiplied
};

extern const IconPixels WindowIconPixels[];
extern const int WindowIconPixelCount;

}  // namespace kelunor
