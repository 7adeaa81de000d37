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

// Written exactly when EvaluateExpression returns a code of ErrUndefinedWord
// or more; never cleared.
extern std::string ErrorWord;

// The message per error code, filled by FillErrorText at start-up.
extern std::array<std::string, ErrorCodeCount> ErrorText;
void FillErrorText();

// Deepest nesting of parentheses the evaluator accepts.
inline constexpr int MaxNesting = 64;

struct Evaluation {
    double value = 0;
    DimVector dims;
    int16_t code = ErrNone;
};

// Reads the tables, changes nothing in them, shows nothing. A level other than
// the four constants is an internal error.
Evaluation EvaluateExpression(std::string_view text, int level);

// A decimal number: optional sign, digits with at most one period and at
// least one digit, optionally e, an optional sign and at least one digit.
bool IsWellFormedNumber(std::string_view t);
// Reads a well-formed number with the period as separator; false when it is
// not well-formed or beyond the range of a double.
bool ReadNumber(std::string_view t, double& out);

}  // namespace kelunor
