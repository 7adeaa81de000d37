#include "calc/temperature.h"

#include <charconv>
#include <cmath>

namespace kelunor {
namespace {

// The 15 significant digits of |v| and the power of ten of the first.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal DecimalOf(double v) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string sci(buf, res.ptr);  // d.dddddddddddddde+XX
    Decimal d;
    d.digits = sci.substr(0, 1) + sci.substr(2, 14);
    const char* p = sci.data() + sci.find('e') + 1;
    if (*p == '+') ++p;
    std::from_chars(p, sci.data() + sci.size(), d.exponent);
    return d;
}

// The digits of d down to 10^-places, rounded half away from zero: the value
// in units of 10^-places.
std::string RoundedDigits(const Decimal& d, int places) {
    const int keep = d.exponent + 1 + places;
    if (keep < 0) return {};
    if (keep >= static_cast<int>(d.digits.size()))
        return d.digits + std::string(static_cast<size_t>(keep) - d.digits.size(), '0');
    std::string kept = d.digits.substr(0, static_cast<size_t>(keep));
    if (d.digits[static_cast<size_t>(keep)] < '5') return kept;
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<size_t>(i)] == '9') kept[static_cast<size_t>(i--)] = '0';
    if (i >= 0) {
        ++kept[static_cast<size_t>(i)];
    } else {
        kept.insert(kept.begin(), '1');
    }
    return kept;
}

// v with exactly `places` digits after the point. The number is first taken
// to 15 significant digits, the precision of its decimal form, and that
// decimal is rounded half away from zero: 273.15 to one place is 273.2, as
// on paper, although the nearest double lies just below 273.15. A result
// that rounds to zero has no minus sign.
std::string RoundDecimal(double v, int places) {
    std::string kept = RoundedDigits(DecimalOf(v), places);
    if (static_cast<int>(kept.size()) <= places)
        kept.insert(0, static_cast<size_t>(places) + 1 - kept.size(), '0');
    std::string out = kept.substr(0, kept.size() - static_cast<size_t>(places));
    if (places > 0) out += "." + kept.substr(kept.size() - static_cast<size_t>(places));
    const size_t lead = out.find_first_not_of('0');
    if (lead == std::string::npos || out[lead] == '.') {
        out.erase(0, lead == std::string::npos ? out.size() - 1 : lead - 1);
    } else {
        out.erase(0, lead);
    }
    if (v < 0 && out.find_first_not_of("0.") != std::string::npos) out.insert(0, "-");
    return out;
}

}  // namespace

int ClampTemperaturePlaces(int places) {
    return places < 0 ? 0 : (places > MaxTemperaturePlaces ? MaxTemperaturePlaces : places);
}

bool IsTemperatureNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    int digits = 0;
    int points = 0;
    for (const char c : text) {
        if (c == '.') {
            if (++points > 1) return false;
        } else if (c >= '0' && c <= '9') {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0;
}

std::optional<double> ReadTemperature(std::string_view text) {
    if (!IsTemperatureNumber(text)) return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v)) return std::nullopt;
    return v;
}

int TypedDecimalPlaces(std::string_view text) {
    const size_t point = text.find('.');
    if (point == std::string_view::npos) return 0;
    return ClampTemperaturePlaces(static_cast<int>(text.size() - point - 1));
}

std::string FormatTemperature(double v, int places) {
    places = ClampTemperaturePlaces(places);
    if (!std::isfinite(v)) return std::string();
    std::string s = RoundDecimal(v, places);
    if (places == 0) s += '.';
    return s;
}

std::array<double, 4> ConvertTemperature(TemperatureScale from, double v) {
    const double nineFifths = 9.0 / 5.0;
    const double fiveNinths = 5.0 / 9.0;
    switch (from) {
        case TemperatureScale::Celsius:
            return {v, nineFifths * v + 32, v + 273.15, nineFifths * (v + 273.15)};
        case TemperatureScale::Fahrenheit:
            return {fiveNinths * (v - 32), v, fiveNinths * (v - 32) + 273.15,
                    nineFifths * (fiveNinths * (v - 32) + 273.15)};
        case TemperatureScale::Kelvin: return {v - 273.15, nineFifths * (v - 273.15) + 32, v, nineFifths * v};
        case TemperatureScale::Rankine: break;
    }
    return {fiveNinths * v - 273.15, nineFifths * (fiveNinths * v - 273.15) + 32, fiveNinths * v, v};
}

}  // namespace kelunor
