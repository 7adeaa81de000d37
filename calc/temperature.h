// The temperature converter's arithmetic and number texts, without any window
// toolkit: which texts are temperatures, the four scales from one another,
// and results written with the decimal places of the typed number.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace kelunor {

enum class TemperatureScale { Celsius, Fahrenheit, Kelvin, Rankine };

// Results are written with at most this many digits after the point.
inline constexpr int MaxTemperaturePlaces = 5;

// The places within 0..MaxTemperaturePlaces.
int ClampTemperaturePlaces(int places);

// An optional leading minus, digits with at most one point, at least one
// digit.
bool IsTemperatureNumber(std::string_view text);

// The value of a temperature number; nothing for any other text, and for a
// number beyond the range of a double (it is not a temperature yet either).
std::optional<double> ReadTemperature(std::string_view text);

// The digits after the point of a typed number (0 without a point), clamped.
int TypedDecimalPlaces(std::string_view text);

// "########0." with `places` (clamped) zeros after the point: no grouping,
// the point always written, rounded half away from zero on the number's
// 15-digit decimal form; the empty text for a value that is not finite.
std::string FormatTemperature(double v, int places);

// v on the scale `from` expressed on all four, indexed by TemperatureScale;
// the entry of `from` is v itself.
std::array<double, 4> ConvertTemperature(TemperatureScale from, double v);

}  // namespace kelunor
