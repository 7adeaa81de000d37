// The one line below the calculator's controls, and kelunor-calc's notes on
// standard error: how a field was read, why it is refused or what the
// calculation waits for, and the case notes. Both come from here, so that
// the window and kelunor-calc say the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelunor {

class Calculator;

// The field the text was typed in: the calculator's X or Y (evaluated as a
// whole expression), or the answer of the definitions browser's Other
// Default (a product, as that box evaluates it).
enum class FieldRole { X, Y, OtherDefault };

// The status line of one field. calc is the calculator whose field it is,
// for X and Y (it says which operand is missing); it may be null, and is
// ignored for OtherDefault.
//   valid:    "mw read as megawatt; furlongs as furlong, plural"
//   refused:  the reason and the word, then "Did you mean ...?" for an
//             unknown word
//   waiting:  which operand is missing
// followed by the case notes, each after "; ". Empty for an empty field with
// nothing to wait for.
std::string FieldStatusLine(std::string_view typed, FieldRole role, const Calculator* calc = nullptr);

// The same sentences as lines for kelunor-calc, each beginning "note: ": the
// reading only when withReading, then the reason of a refusal or of the
// waiting, then the case notes.
std::vector<std::string> FieldNotes(std::string_view typed, FieldRole role, const Calculator* calc,
                                    bool withReading);

// The case notes alone, as FieldNotes writes them. For a field in ASCII, not
// blank, that reads without error and is not read out, they are all its
// notes: its own state has nothing to say, and the field is not evaluated
// again.
std::vector<std::string> CaseNoteLines(std::string_view typed, FieldRole role);

}  // namespace kelunor
