// The words of the tables as the typing help needs them (completion,
// suggestions, the names written in full), built from the tables on first
// use and again whenever the counts of units or prefixes changed. Dropped by
// the engine's reset path (ResetEngine, ResetForReload), which is also what
// every reload goes through, so entries overwritten behind an unchanged
// count are never seen. Engine-internal: completion.cpp, suggest.cpp and
// reading.cpp share it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelunor::detail {

struct WordIndex {
    int16_t unitCount = -1, prefixCount = -1;  // the counts it was built for
    // The units that a look-up of their own name finds (the first of each
    // name), by name; and the same by length, then table order.
    std::vector<int> byName, byLength;
    // The prefixes that a look-up of their own name finds, non-empty ones only.
    std::vector<int> prefixes;
    // Hashes of every unit name with up to MaxDeletes of its letters left
    // out, each with the unit, sorted: two words within MaxDeletes edits
    // share one (a symmetric-deletion index). Most of the index's cost, and
    // only the suggestions need it: made by WordsWithDeletions, on first use.
    std::vector<std::pair<uint64_t, int>> deletions;
    bool deletionsMade = false;
    size_t longestName = 0;  // of the names in deletions
    // The names in full, per unit, made when first asked for.
    std::vector<std::string> fullNames;
    std::vector<bool> fullNameMade;
};

inline constexpr int MaxDeletes = 2;
// Names longer than this are left out of the deletions: Suggestions looks
// at no word longer than this less MaxDeletes.
inline constexpr size_t MaxIndexedLength = 42;

// The index for the tables as they are now; the second with its deletions.
WordIndex& Words();
WordIndex& WordsWithDeletions();
void DropWordIndex();

uint64_t HashWord(std::string_view w);
// w and every string made from it by leaving out up to `deletes` letters,
// each once, into out (cleared first).
void Deletions(std::string_view w, int deletes, std::vector<std::string>& out);

}  // namespace kelunor::detail
