// Defined words near a misspelt one, for "Did you mean ...?".
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelunor {

// Up to max words that the evaluator reads, nearest to word first: unit
// names, and prefix + unit name where prefix and unit are written alike
// (kilometer, km; not kmeter), each with the plural ending nearest the word.
// Near means few edits (insertions, deletions, substitutions and swaps of
// two neighbours, each counting one): at most one for words of up to four
// letters and two beyond; a prefix may be one of the edits only when written
// in full. Ties go to the shorter word, then a unit alone, then the earlier
// unit in the table. Words longer than 40 letters get none. The words come
// from an index built on first use and dropped by ResetEngine and
// ResetForReload.
std::vector<std::string> Suggestions(std::string_view word, size_t max = 3);

// Forgets the index (the engine's reset path calls it).
void DropSuggestionIndex();

// Builds the index now, so that the first word typed after a load (its
// suggestions, completions and reading) does not wait for it.
void PrepareSuggestionIndex();

}  // namespace kelunor
