// The lines kelunor-calc adds to standard error about a calculation, each
// starting "note: ", so that a script can tell them from the explanation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"

namespace kelunor::cli {

// The notes of the calculator's present state: for X, then Y, the reason
// when the field is refused or missing (with suggestions for an unknown
// word), its reading when explained, and its case notes; then, for a result
// refused although both fields are valid, the reason, unless explained (the
// explanation ends with that sentence). A blank field that the calculation
// takes (Y under convert, X being a number) has none. Each note is one line:
// a control character typed is written visibly (<LF>, <TAB>, <U+001B>).
std::vector<std::string> CalculationNotes(const Calculator& calc, bool explained);

// False only where a field that reads without error, not read out, has no
// notes: no capital, nothing beyond ASCII, and no word that reads as a unit
// AmbiguousWords lists (a word that merely holds the name, as "newton" or
// "tonne" does, has none). Most fields of a batch are such, and are spared
// being read a second time.
bool MayHaveNotes(std::string_view text);
// The same answer for a text whose FieldByteKinds are given, as the
// calculator keeps them for its fields: the text is not looked at again
// for them.
bool MayHaveNotes(std::string_view text, uint8_t kinds);

}  // namespace kelunor::cli
