#include "cli/notes.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "calc/field_status.h"
#include "engine/case_notes.h"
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
std::string OneLine(const std::string& note) {
    std::string out;
    out.reserve(note.size());
    for (size_t i = 0; i < note.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(note[i]);
        if (c < 0x20 || c == 0x7f)
            out += VisibleCharAt(note, i);
        else
            out += note[i];
    }
    return out;
}

}  // namespace

bool MayHaveNotes(std::string_view text) {
    // A word is noted when it reads as the listed unit, after a prefix or as
    // a plural too: any text that holds the name may have its note. One pass
    // with one look-up a byte, since every field of a batch comes through
    // here: a capital or a byte beyond ASCII decides at once, and a name is
    // looked for only where a letter that begins one stands.
    enum : uint8_t { Plain, Noted, Begins };
    static const std::array<uint8_t, 256> kinds = [] {
        std::array<uint8_t, 256> k{};
        for (int c = 'A'; c <= 'Z'; ++c) k[static_cast<size_t>(c)] = Noted;
        for (size_t c = 0x80; c < 0x100; ++c) k[c] = Noted;
        for (size_t a = 0; a < AmbiguousWordCount; ++a)
            if (const std::string_view w = AmbiguousWords[a].word;
                !w.empty() && k[static_cast<unsigned char>(w[0])] == Plain)
                k[static_cast<unsigned char>(w[0])] = Begins;
        return k;
    }();
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t kind = kinds[static_cast<unsigned char>(text[i])];
        if (kind == Plain) continue;
        if (kind == Noted) return true;
        for (size_t a = 0; a < AmbiguousWordCount; ++a) {
            const std::string_view word = AmbiguousWords[a].word;
            if (!word.empty() && text.substr(i).starts_with(word)) return true;
        }
    }
    return false;
}

std::vector<std::string> CalculationNotes(const Calculator& calc, bool explained) {
    std::vector<std::string> notes;
    const auto add = [&](const std::string& text, FieldRole role, int16_t err) {
        if (err == ErrNone && ((!explained && !MayHaveNotes(text)) || IsBlank(text))) return;
        for (std::string& n : FieldNotes(text, role, &calc, explained)) notes.push_back(OneLine(n));
    };
    add(calc.XText(), FieldRole::X, calc.ErrX());
    add(calc.YText(), FieldRole::Y, calc.ErrY());
    if (!explained && calc.ZInvalid() && calc.ErrX() == ErrNone && calc.ErrY() == ErrNone) {
        std::string reason = RefusalReason(calc);
        if (!reason.empty()) notes.push_back(std::move(reason));
    }
    return notes;
}

}  // namespace kelunor::cli
