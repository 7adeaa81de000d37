#include "calc/field_status.h"

#include "calc/calculator.h"
#include "calc/definitions.h"
#include "engine/case_notes.h"
#include "engine/compiler_report.h"
#include "engine/evaluator.h"
#include "engine/input_text.h"
#include "engine/reading.h"
#include "engine/suggest.h"
#include "engine/text.h"

namespace kelunor {
namespace {

constexpr std::string_view FieldBlanks = " ";

// Blank also when its blanks are Unicode spaces.
bool IsBlankField(std::string_view typed) { return IsBlank(NormaliseInput(typed), FieldBlanks); }

const char* RoleName(FieldRole role) {
    switch (role) {
        case FieldRole::X: return "X";
        case FieldRole::Y: return "Y";
        case FieldRole::OtherDefault: break;
    }
    return "Other Default";
}

// What the calculator or the Other Default box evaluates for the text.
Evaluation EvaluateAs(std::string_view typed, FieldRole role) {
    if (role == FieldRole::OtherDefault) return EvaluateOtherDefault(typed);
    return EvaluateExpression(AsciiLowered(NormaliseInput(typed)), LevelSum);
}

// "km read as kilo + meter; hr as hour", each word once, and none of
// those in `skip`.
std::string Reading(const std::vector<WordReading>& words, const std::vector<std::string_view>& skip = {}) {
    std::string out;
    std::vector<std::string_view> said = skip;
    for (const WordReading& r : words) {
        if (r.how == WordReading::How::Unknown) continue;
        bool before = false;
        for (std::string_view s : said) before = before || s == r.typed;
        if (before) continue;
        said.push_back(r.typed);
        out += out.empty() ? r.typed + " read as " : "; " + r.typed + " as ";
        out += ReadingInFull(r);
    }
    return out;
}

// A word of the field in quotes, cut after QuotedLength bytes (at the start
// of a character) so that a pasted text does not fill the line.
constexpr size_t QuotedLength = 40;

std::string Quoted(std::string_view w) {
    if (w.size() <= QuotedLength) return "\"" + std::string(w) + "\"";
    size_t cut = QuotedLength;
    while (cut > 0 && (static_cast<unsigned char>(w[cut]) & 0xC0) == 0x80) --cut;
    return "\"" + std::string(w.substr(0, cut)) + "...\"";
}

// The text on one line: control characters, line ends among them, written
// visibly.
std::string OneLine(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x20 || c == 0x7F) {
            out += VisibleCharAt(s, i);
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string DidYouMean(std::string_view word) {
    const std::vector<std::string> s = Suggestions(word);
    if (s.empty()) return {};
    std::string out = ". Did you mean " + s[0];
    for (size_t i = 1; i < s.size(); ++i) out += (i + 1 == s.size() ? " or " : ", ") + s[i];
    return out + "?";
}

// The refusal in plain words; for an unknown word the whole word as typed
// (the evaluator names only the part after a prefix) and the words near it.
std::string Refusal(const Evaluation& e, const std::vector<WordReading>& words) {
    const std::string w = Quoted(e.word);
    switch (e.code) {
        case ErrRightParen: return "a \")\" closes no group";
        case ErrLeftParen: return "a \"(\" is never closed";
        case ErrTwoDivisions: return "more than one \"/\" or \"per\" outside parentheses";
        case ErrDivisionByZero: return "division by zero";
        case ErrMissingOperand: return "an operand is missing";
        case ErrSumTypes: return "the terms of the sum are of different kinds";
        case ErrUndefinedWord:
            for (const WordReading& r : words)
                if (r.how == WordReading::How::Unknown && r.word.ends_with(e.word))
                    return Quoted(r.typed) + " is not a defined word" + DidYouMean(r.word);
            return w + " is not a defined word" + DidYouMean(e.word);
        case ErrDanglingPrefix: return w + " is a prefix without a unit";
        case ErrWeirdNumber:
        case ErrIllFormed: {
            std::string out = (e.code == ErrWeirdNumber ? w + " is not a number" : "cannot read " + w);
            if (e.word.find(',') != std::string::npos) out += " (the decimal separator is the period)";
            return out;
        }
        case ErrNonNumericExponent: return "the exponent " + w + " is not a number";
        case ErrNonIntegerExponent: return "the exponent " + w + " is not a whole number";
        case ErrExponentTooLarge: return "the exponent " + w + " is too large";
        default: return "cannot read the field";
    }
}

// The field's own state: its reading or why it is refused; blank when it is
// empty and nothing waits for it. `empty` says that it is empty and waited
// for.
struct Own {
    bool valid = false, empty = false;
    std::string text;
};

// A valid field's reading is made only when it is to be read out (readValid):
// kelunor-calc's notes leave it out unless explained.
Own OwnState(std::string_view typed, FieldRole role, const Calculator* calc,
             const std::vector<WordReading>& words, const std::vector<std::string_view>& skip = {},
             bool readValid = true) {
    Own own;
    if (IsBlankField(typed)) {
        const bool waited = role == FieldRole::X || (role == FieldRole::Y && !(calc && !calc->ZInvalid()));
        own.empty = waited;
        if (waited) own.text = std::string(RoleName(role)) + " is empty";
        return own;
    }
    const Evaluation e = EvaluateAs(typed, role);
    own.valid = e.code == ErrNone;
    if (!own.valid)
        own.text = Refusal(e, words);
    else if (readValid)
        own.text = Reading(words, skip);
    // The Other Default box reads its answer as typed, capitals and all.
    if (!own.valid && role == FieldRole::OtherDefault && AsciiLowered(typed) != typed)
        own.text += " (write it in lower case)";
    return own;
}

// What the calculation waits for besides this field, or "".
std::string OtherOperand(FieldRole role, const Calculator* calc) {
    if (!calc || role == FieldRole::OtherDefault) return {};
    const bool x = role == FieldRole::Y;
    if ((x ? calc->ErrX() : calc->ErrY()) == ErrNone) return {};
    const std::string& text = x ? calc->XText() : calc->YText();
    return std::string("waiting for ") + (x ? "X" : "Y") +
           (IsBlankField(text) ? ", which is empty" : ", which cannot be read");
}

// The case notes; none for Other Default, whose box reads no capitals.
std::vector<std::string> Notes(const std::vector<WordReading>& words, FieldRole role) {
    return role == FieldRole::OtherDefault ? std::vector<std::string>() : CaseNotes(words);
}

void Append(std::string& line, std::string_view part) {
    if (part.empty()) return;
    if (!line.empty()) line += "; ";
    line += part;
}

}  // namespace

std::string FieldStatusLine(std::string_view typed, FieldRole role, const Calculator* calc) {
    const std::vector<WordReading> words = ReadWords(typed);
    const std::vector<std::string> notes = Notes(words, role);
    // A word with a case note is not read out twice.
    std::vector<std::string_view> noted;
    for (const WordReading& r : words)
        for (const std::string& note : notes)
            if (note.starts_with(r.typed + " was read as ")) noted.push_back(r.typed);
    std::string line = OwnState(typed, role, calc, words, noted).text;
    Append(line, OtherOperand(role, calc));
    for (const std::string& note : notes) Append(line, note);
    return OneLine(line);
}

namespace {

void AppendCaseNotes(std::vector<std::string>& notes, const std::vector<WordReading>& words, FieldRole role) {
    for (const std::string& note : Notes(words, role)) notes.push_back("note: " + note);
}

}  // namespace

std::vector<std::string> FieldNotes(std::string_view typed, FieldRole role, const Calculator* calc,
                                    bool withReading) {
    const std::vector<WordReading> words = ReadWords(typed);
    std::vector<std::string> notes;
    const Own own = OwnState(typed, role, calc, words, {}, withReading);
    if (own.empty) {
        notes.push_back("note: " + own.text);
    } else if (!own.text.empty() && (!own.valid || withReading)) {
        notes.push_back("note: " + std::string(RoleName(role)) + ": " + OneLine(own.text));
    }
    AppendCaseNotes(notes, words, role);
    return notes;
}

std::vector<std::string> CaseNoteLines(std::string_view typed, FieldRole role) {
    std::vector<std::string> notes;
    AppendCaseNotes(notes, ReadWords(typed), role);
    return notes;
}

}  // namespace kelunor
