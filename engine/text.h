// Small text helpers shared by the engine, the calculator, the windows and
// kelunor-calc. Everything here is ASCII-only on purpose: the definition
// language and the fields are read in ASCII lower case whatever the locale.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelunor {

inline constexpr std::string_view Blanks = " \t\r\n";

// Without a branch, so that lower-casing a field vectorises (a keystroke
// lower-cases its whole field).
inline char AsciiLower(char c) {
    return static_cast<char>(c + (static_cast<unsigned char>(c - 'A') < 26 ? 'a' - 'A' : 0));
}
void AsciiLowerInPlace(std::string& s);
std::string AsciiLowered(std::string_view s);

// s without leading and trailing characters of `chars`. Inline, with plain
// loops: the compiler trims every statement of a definitions file several
// times, and a set of one or a few characters is then a few comparisons.
namespace detail {
inline bool IsOneOf(char c, std::string_view chars) {
    for (char t : chars)
        if (t == c) return true;
    return false;
}
}  // namespace detail
inline std::string_view Trimmed(std::string_view s, std::string_view chars = Blanks) {
    size_t first = 0, end = s.size();
    while (first < end && detail::IsOneOf(s[first], chars)) ++first;
    while (end > first && detail::IsOneOf(s[end - 1], chars)) --end;
    return s.substr(first, end - first);
}
// Whether s holds only characters of `chars`. Inline for the same reason:
// every calculation asks it of both fields, which mostly fail on the first
// character.
inline bool IsBlank(std::string_view s, std::string_view chars = Blanks) {
    for (char c : s)
        if (!detail::IsOneOf(c, chars)) return false;
    return true;
}

// s becomes t. Clearing and appending is the shorter way where t lies
// outside s, which it does but for a text given its own contents.
inline void SetText(std::string& s, std::string_view t) {
    const std::less<const char*> before;
    if (!before(t.data(), s.data()) && !before(s.data() + s.size(), t.data())) {
        s.assign(t);
        return;
    }
    s.clear();
    s.append(t.data(), t.size());
}

// The lines of a text: split at "\n", a "\r" before it dropped; a final line
// without "\n" counts, an empty text has no lines.
std::vector<std::string_view> SplitLines(std::string_view text);
// The lines of a definition or help file: a line ends at "\n", "\r\n" or a
// lone "\r"; a final line without an end counts, an empty text has no lines.
std::vector<std::string_view> SplitLinesAtAnyEnd(std::string_view text);

// The number of significant digits the formatting honours.
inline constexpr int MinSigDigits = 2;
inline constexpr int MaxSigDigits = 15;
inline int ClampSigDigits(int digits) {
    return digits < MinSigDigits ? MinSigDigits : (digits > MaxSigDigits ? MaxSigDigits : digits);
}

}  // namespace kelunor
