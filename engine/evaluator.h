// The unit-expression evaluator: a recursive descent over four levels that
// turns text such as "3.5 km/hr" into a value in fundamental units and a
// dimension vector, or into an error code with the offending word.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/tables.h"

namespace kelunor {

inline constexpr int LevelSum = 3;
inline constexpr int LevelProduct = 0;
inline constexpr int LevelPower = 1;
inline constexpr int LevelAtom = 2;

enum : int16_t {
    ErrNone = 0,
    ErrRightParen = 1,
    ErrLeftParen = 2,
    ErrTwoDivisions = 3,
    ErrDivisionByZero = 4,
    ErrMissingOperand = 5,
    ErrSumTypes = 6,
    ErrUndefinedWord = 7,
    ErrDanglingPrefix = 8,
    ErrWeirdNumber = 9,
    ErrIllFormed = 10,
    ErrNonNumericExponent = 11,
    ErrNonIntegerExponent = 12,
    ErrExponentTooLarge = 13,
};

inline constexpr int ErrorCodeCount = 14;

// The message per error code, filled by FillErrorText at start-up.
extern std::array<std::string, ErrorCodeCount> ErrorText;
void FillErrorText();

// Deepest nesting of parentheses the evaluator accepts.
inline constexpr int MaxNesting = 64;

struct Evaluation {
    double value = 0;
    DimVector dims;
    int16_t code = ErrNone;
    // For a code of ErrUndefinedWord or more, the word its message names;
    // empty for the other codes.
    std::string word;
    // An offset in bytes into the evaluated text; npos for ErrNone. For a
    // code with a word it is where the word stands (a word may be empty, as
    // a missing exponent after "^"), except for the nesting refusal, whose
    // word is a phrase: there it is the first "(" nested deeper than
    // MaxNesting. For the other codes it is where the fault was found:
    //   ErrRightParen      the ")" that closes no group;
    //   ErrLeftParen       the first "(" that is never closed;
    //   ErrTwoDivisions    the second "/" or "per" outside groups;
    //   ErrDivisionByZero  the first character of the zero divisor (the
    //                      operand after "/" or "per", or the factor raised
    //                      to a negative power);
    //   ErrMissingOperand  where the operand should begin: its first
    //                      non-blank character (a "*", "+", "/" or "per"
    //                      standing in its place), or, with only blanks up
    //                      to the end of its group or text, just after the
    //                      operator or "(" before it (0 for a blank text);
    //   ErrSumTypes        the first character of the term whose kind
    //                      differs from the first term's.
    // The text of a group is part of the text: positions inside groups and
    // sums count from the start of the whole text.
    size_t position = std::string_view::npos;
};

// What the program calls: texts without groups or "*" at the two upper
// levels (without "+" at the product level) take the one-pass route, every
// other text (and every text that fails there) the levels; the result is
// EvaluateByLevels's in every field. Reads the tables, changes nothing in
// them, shows nothing. A level other than the four constants is an internal
// error.
Evaluation EvaluateExpression(std::string_view text, int level);

// The evaluation that defines the behaviour: a recursive descent over the
// four levels, Sum (terms joined by "+"), Product (at most one division),
// Power (factors, groups with exponents) and Atom.
Evaluation EvaluateByLevels(std::string_view text, int level);

// A decimal number: optional sign, digits with at most one period and at
// least one digit, optionally e, an optional sign and at least one digit.
bool IsWellFormedNumber(std::string_view t);
// Reads a well-formed number with the period as separator; false when it is
// not well-formed or beyond the range of a double, in which case out is
// left alone. Below the range of a double a number reads as zero.
bool ReadNumber(std::string_view t, double& out);
// ReadNumber's definition, through from_chars; ReadNumber reads short
// numbers without it, with the same result.
bool ReadNumberPlain(std::string_view t, double& out);

}  // namespace kelunor
