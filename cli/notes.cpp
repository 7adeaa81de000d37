#include "cli/notes.h"

#include <string_view>

#include "calc/field_status.h"
#include "calc/shortcuts.h"
#include "engine/compiler_report.h"
#include "engine/evaluator.h"
#include "engine/text.h"

namespace kelunor::cli {

namespace {

// A refused result gives its reason as the explanation's last line, after
// "But, ".
std::string RefusalReason(const Calculator& calc) {
    constexpr std::string_view but = "But, ";
    const std::vector<std::string_view> lines = SplitLines(calc.Explanation());
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
        if (l->starts_with(but)) return "note: " + std::string(l->substr(but.size()));
    return {};
}

// A note quotes what was typed, which may hold a line break (an argument
// can) or another control character: written visibly, so that every note
// stays one line of its own and the terminal shows it as text.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

std::string OneLine(std::string note) {
    size_t i = 0;
    while (i < note.size() && !IsControl(note[i])) ++i;
    if (i == note.size()) return note;
    std::string out = note.substr(0, i);
    for (; i < note.size(); ++i) {
        if (IsControl(note[i]))
            out += VisibleCharAt(note, i);
        else
            out += note[i];
    }
    return out;
}

// Whether a field is read for its notes: when refused, when explained, or
// when it may have notes; a blank field that the calculation takes has none.
bool ToBeRead(const std::string& text, uint8_t kinds, int16_t err, bool explained) {
    return err != ErrNone || ((explained || MayHaveNotes(text, kinds)) && !IsBlank(text));
}

void AppendFieldNotes(std::vector<std::string>& notes, const Calculator& calc, FieldRole role,
                      bool explained) {
    const bool x = role == FieldRole::X;
    const std::string& text = x ? calc.XText() : calc.YText();
    const bool read = (x ? calc.ErrX() : calc.ErrY()) == ErrNone;
    const bool ascii = !((x ? calc.XByteKinds() : calc.YByteKinds()) & ByteBeyondAscii);
    std::vector<std::string> lines =
        read && !explained && ascii ? CaseNoteLines(text, role) : FieldNotes(text, role, &calc, explained);
    for (std::string& n : lines) notes.push_back(OneLine(std::move(n)));
}

// The notes of a line that has some.
[[gnu::noinline]] std::vector<std::string> NotesOf(const Calculator& calc, bool explained, bool readX,
                                                   bool readY, bool refused) {
    std::vector<std::string> notes;
    if (readX) AppendFieldNotes(notes, calc, FieldRole::X, explained);
    if (readY) AppendFieldNotes(notes, calc, FieldRole::Y, explained);
    if (refused) {
        std::string reason = RefusalReason(calc);
        if (!reason.empty()) notes.push_back(std::move(reason));
    }
    return notes;
}

}  // namespace

std::vector<std::string> CalculationNotes(const Calculator& calc, bool explained) {
    const bool readX = ToBeRead(calc.XText(), calc.XByteKinds(), calc.ErrX(), explained);
    const bool readY = ToBeRead(calc.YText(), calc.YByteKinds(), calc.ErrY(), explained);
    const bool refused = !explained && calc.ZInvalid() && calc.ErrX() == ErrNone && calc.ErrY() == ErrNone;
    // Most lines of a batch have none.
    if (!readX && !readY && !refused) return {};
    return NotesOf(calc, explained, readX, readY, refused);
}

}  // namespace kelunor::cli
