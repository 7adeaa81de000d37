// The typing help on what a user may type or paste: the input is X, or X and
// Y separated by a TAB, over the shipped definitions. The normalised text
// must account for every byte and come out the same when normalised again;
// every word read must stand where its position says; the status lines and
// notes must be single lines; suggestions and completions must be words the
// evaluator reads; and none of it may change the tables.

#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "calc/field_status.h"
#include "engine/completion.h"
#include "engine/input_text.h"
#include "engine/reading.h"
#include "engine/suggest.h"
#include "fuzz/support.h"

using namespace kelunor;

namespace {

void CheckNormalised(std::string_view typed) {
    std::vector<size_t> origin;
    const std::string normal = NormaliseInput(typed, origin);
    if (origin.size() != normal.size() + 1 || origin.back() != typed.size())
        fuzz::Finding("a normalised text whose origins do not cover it");
    for (size_t i = 0; i + 1 < origin.size(); ++i)
        if (origin[i] > origin[i + 1] || origin[i] >= typed.size()) fuzz::Finding("origins out of order");
    if (NormaliseInput(normal) != normal) fuzz::Finding("normalising twice changes the text");
    bool ascii = true;
    for (char c : typed) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii && normal != typed) fuzz::Finding("an ASCII text changed by normalising");
}

bool Readable(const std::string& word) { return ReadWord(word).how != WordReading::How::Unknown; }

void CheckWords(std::string_view typed) {
    for (const WordReading& r : ReadWords(typed)) {
        if (r.word.empty() || typed.substr(r.position, r.typed.size()) != r.typed)
            fuzz::Finding("a word that does not stand where its position says");
        if (ReadWord(r.word).how != r.how) fuzz::Finding("a word read two ways");
        if (r.how != WordReading::How::Unknown) continue;
        const std::vector<std::string> near = Suggestions(r.word);
        if (near.size() > 3) fuzz::Finding("more than three suggestions");
        for (const std::string& s : near)
            if (!Readable(s) || s == r.word) fuzz::Finding("a suggestion the evaluator does not read: " + s);
        for (const Completion& c : Completions(r.word.substr(0, 3), 10))
            if (!c.word.starts_with(r.word.substr(0, 3)) || !Readable(c.word))
                fuzz::Finding("a completion that does not fit: " + c.word);
    }
}

void CheckLine(const std::string& line) {
    for (char c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            fuzz::Finding("a status text of several lines");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Restore(fuzz::ShippedTables());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto [x, y] = fuzz::SplitAtTab(input);

    CheckNormalised(input);
    CheckWords(x);
    CheckWords(y);
    Calculator calc;
    calc.SetFields(x, y);
    CheckLine(FieldStatusLine(x, FieldRole::X, &calc));
    CheckLine(FieldStatusLine(y, FieldRole::Y, &calc));
    CheckLine(FieldStatusLine(x, FieldRole::OtherDefault));
    for (const std::string& note : FieldNotes(x, FieldRole::X, &calc, true)) {
        if (!note.starts_with("note: ")) fuzz::Finding("a note without its mark");
        CheckLine(note);
    }
    if (!fuzz::SameTables(fuzz::ShippedTables(), fuzz::Capture()))
        fuzz::Finding("the typing help changed the tables");
    return 0;
}
