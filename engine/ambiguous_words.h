// The words that mean two things in common use, each with the sentence that
// the status line and kelunor-calc show whenever a unit of that name is read
// (plurals and prefixes included). The definitions file decides each of
// them; this list only says so, and names the other meaning's spelling.
// Constant where it is compiled, so that kelunor-calc's look for the names
// in every field is made for them.
#pragma once

#include <cstddef>
#include <iterator>

namespace kelunor {

// Units documented as meaning two things, whatever the case they are typed
// in: the unit's name and the sentence shown wherever it is read.
struct AmbiguousWord {
    const char* word;
    const char* sentence;
};

inline constexpr AmbiguousWord AmbiguousWords[] = {
    {"ton",
     "ton was read as the short ton of 2000 pounds; for the metric ton write tonne, for the long ton "
     "longton"},
    {"billion", "billion was read as a thousand million; for a million million write trillion"},
};
inline constexpr size_t AmbiguousWordCount = std::size(AmbiguousWords);

}  // namespace kelunor
