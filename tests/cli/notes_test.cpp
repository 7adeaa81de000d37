// The shortcut that spares kelunor-calc reading a plain field twice: it may
// skip only fields that have no notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/field_status.h"
#include "cli/notes.h"
#include "engine/case_notes.h"
#include "engine/evaluator.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "tests/data/shipped.h"

namespace {

using namespace kelunor;

class NotesShortcut : public test::ShippedDefinitions {};

// Every unit of the shipped definitions alone, as a plural, after a
// prefix, in a product and a quotient, and some expressions.
std::vector<std::string> Fields() {
    std::vector<std::string> fields = {"3.5 km/hr", "2 kg m^2 s^-2", "1e3 (m/s)^2", "(5/9) kelvin",
                                       "g/9000 m",  "12 inch",       "5 m per s",   "$",
                                       "_x",        "1 ppt",         "3 kts"};
    for (int i = 0; i <= UnitCount && i < static_cast<int>(Units.size()); ++i) {
        const std::string& u = Units[static_cast<size_t>(i)].Name;
        if (u.empty() || u.find_first_not_of(WordChars) != std::string::npos) continue;
        for (const std::string& f : {"1 " + u, "2 " + u + "s", "3 k" + u, "4 m " + u + "/s", "5 milli" + u})
            fields.push_back(f);
    }
    return fields;
}

TEST_F(NotesShortcut, SkipsOnlyFieldsWithoutNotes) {
    size_t skipped = 0;
    for (const std::string& f : Fields()) {
        if (cli::MayHaveNotes(f) || EvaluateExpression(f, LevelSum).code != ErrNone) continue;
        ++skipped;
        EXPECT_EQ(FieldNotes(f, FieldRole::X, nullptr, false), std::vector<std::string>{}) << f;
    }
    // Most of them are plain.
    EXPECT_GT(skipped, 1000u);
}

TEST_F(NotesShortcut, AmbiguousWordsAndSymbolsBeyondAsciiAreNeverSkipped) {
    for (size_t i = 0; i < AmbiguousWordCount; ++i) {
        const std::string word = AmbiguousWords[i].word;
        if (word.empty()) continue;
        EXPECT_TRUE(cli::MayHaveNotes("5 " + word)) << word;
        EXPECT_TRUE(cli::MayHaveNotes("(k" + word + "s)/s")) << word;
    }
    // Where the name stands: first, last, after a false start, beside
    // capitals and bytes beyond ASCII at either end.
    const struct {
        std::string field;
        bool may;
    } cases[] = {{"5 \xC2\xB5m", true},
                 {"5 m\xC2\xB2", true},
                 {"\xCE\xA9", true},
                 {"5 km/hr", false},
                 {"ton", true},
                 {"3 tton", true},
                 {"to n", false},
                 {"5 tonne", true},
                 {"newton m", true},
                 {"billio", false},
                 {"bbillion", true},
                 {"kbillions", true},
                 {"1 m/s", false},
                 {"M", true},
                 {"5 mZ", true},
                 {"", false},
                 {"   ", false},
                 {"t", false},
                 {"to", false},
                 {"1 tn", false},
                 {std::string(5000, 'x') + "ton", true},
                 {std::string(5000, 'x'), false}};
    for (const auto& c : cases) EXPECT_EQ(cli::MayHaveNotes(c.field), c.may) << c.field;
}

}  // namespace
