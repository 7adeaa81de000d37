// Numbers, unit texts and kind names for people.
#pragma once

#include <cstdint>
#include <string>

#include "engine/tables.h"

namespace kelunor {

// Output settings: scientific notation or fixed point, significant digits
// (2..15).
extern bool SciFormat;
extern int16_t SigDigits;

std::string FormatNumber(double x);
// FormatNumber(x) added to the end of out.
void AppendNumber(std::string& out, double x);
// The most characters FormatNumber writes.
inline constexpr int NumberTextMax = 32;
// FormatNumber(x) written from out, which has room for NumberTextMax
// characters; returns the end of what was written.
char* WriteNumber(char* out, double x);
std::string TypeNameFor(const DimVector& d);

struct UnitText {
    double factor = 1;
    std::string text;  // begins with a blank
};
UnitText DefaultUnitText(const DimVector& d);

// Writes a double in its shortest form that reads back exactly, always with
// the period (for messages and lists).
std::string ShortestNumber(double x);

}  // namespace kelunor
