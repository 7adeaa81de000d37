// Small text helpers shared by the engine, the calculator, the windows and
// kelunor-calc. Everything here is ASCII-only on purpose: the definition
// language and the fields are read in ASCII lower case whatever the locale.
#pragma once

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
inline std::string_view Trimmed(std::string_view s, std::string_view chars = Blanks) {
    const auto trimmed = [chars](char c) {
        for (char t : chars)
            if (t == c) return true;
        return false;
    };
    size_t first = 0, end = s.size();
    while (first < end && trimmed(s[first])) ++first;
    while (end > first && trimmed(s[end - 1])) --end;
    return s.substr(first, end - first);
}
bool IsBlank(std::string_view s, std::string_view chars = Blanks);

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
