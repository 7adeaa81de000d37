// The shortcuts that spare kelunor-calc reading a field a second time for
// its notes: MayHaveNotes may skip only fields that have none, and a field in
// ASCII that reads without error has its case notes as its only notes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calc/field_status.h"
#include "calc/shortcuts.h"
#include "cli/notes.h"
#include "engine/case_notes.h"
#include "engine/evaluator.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "tests/data/shipped.h"

namespace {

using namespace kelunor;

class NotesShortcut : public test::ShippedDefinitions {};

bool IsAscii(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// Every unit of the shipped definitions alone, in both plurals, after a
// prefix, in a product and a quotient; every listed name after every prefix;
// and some expressions.
std::vector<std::string> Fields() {
    std::vector<std::string> fields = {"3.5 km/hr", "2 kg m^2 s^-2", "1e3 (m/s)^2", "(5/9) kelvin",
                                       "g/9000 m",  "12 inch",       "5 m per s",   "$",
                                       "_x",        "1 ppt",         "3 kts"};
    for (int i = 0; i <= UnitCount && i < static_cast<int>(Units.size()); ++i) {
        const std::string& u = Units[static_cast<size_t>(i)].Name;
        if (u.empty() || u.find_first_not_of(WordChars) != std::string::npos) continue;
        for (const std::string& f :
             {"1 " + u, "2 " + u + "s", "6 " + u + "es", "3 k" + u, "4 m " + u + "/s", "5 milli" + u})
            fields.push_back(f);
    }
    for (int p = 1; p <= PrefixCount && p < static_cast<int>(Prefixes.size()); ++p)
        for (const AmbiguousWord& a : AmbiguousWords) {
            const std::string prefixed = Prefixes[static_cast<size_t>(p)].Name + a.word;
            for (const std::string& f : {"1 " + prefixed, prefixed + "s/s", "2 m " + prefixed + "es"})
                fields.push_back(f);
        }
    return fields;
}

// A field that reads without error, not explained: the notes kelunor-calc
// gives it.
std::vector<std::string> NotesOfValid(const std::string& f) {
    return FieldNotes(f, FieldRole::X, nullptr, false);
}

bool Valid(const std::string& f) { return EvaluateExpression(AsciiLowered(f), LevelSum).code == ErrNone; }

// MayHaveNotes, which every case here holds to FieldNotes; given the kinds
// of the field's bytes, as the calculator keeps them, it answers the same.
bool May(const std::string& f) {
    const bool may = cli::MayHaveNotes(f);
    EXPECT_EQ(cli::MayHaveNotes(f, FieldByteKinds(f)), may) << f;
    return may;
}

// In ASCII lower case a field's runs of letters are its words, and the
// shortcut reads each run that holds a listed name: on these fields it says
// true exactly where there are notes.
TEST_F(NotesShortcut, SaysMayExactlyWhereAFieldOfUnitsHasNotes) {
    size_t noted = 0;
    for (const std::string& f : Fields()) {
        if (!Valid(f)) continue;
        const bool has = !NotesOfValid(f).empty();
        noted += has;
        EXPECT_EQ(May(f), has) << f;
    }
    // The listed units, their plurals and prefixed forms are among them.
    EXPECT_GT(noted, 100u);
}

TEST_F(NotesShortcut, CaseNotesAreAllTheNotesOfAValidFieldInAscii) {
    std::vector<std::string> fields = Fields();
    for (const char* f : {"5 mW", "3 MW", "2 KM", "1 Ton", "4 kN m", "Pa", "2 TON/s", "1 mV + 2 MV"})
        fields.push_back(f);
    for (const std::string& f : fields) {
        if (IsAscii(f) && Valid(f)) {
            EXPECT_EQ(CaseNoteLines(f, FieldRole::X), NotesOfValid(f)) << f;
        }
    }
}

TEST_F(NotesShortcut, SkipsOnlyFieldsWithoutNotes) {
    // Where the name stands: first, last, inside another unit, after a
    // prefix or something that is none, beside capitals and bytes beyond
    // ASCII, control characters and exponents.
    const struct {
        std::string field;
        bool may;
    } cases[] = {{"5 \xC2\xB5m", true},
                 {"5 m\xC2\xB2", true},
                 {"\xCE\xA9", true},
                 {"5 km/hr", false},
                 {"ton", true},
                 {"2 tons", true},
                 {"2 tones", true},
                 {"3 centitons/hr", true},
                 {"3 kilotons", false},
                 {"(ton)", true},
                 {"ton\r", true},
                 {"\tton\n", true},
                 {"m^2ton", true},
                 {"3 tton", false},
                 {"to n", false},
                 {"5 tonne", false},
                 {"newton m", false},
                 {"5 kilonewton", false},
                 {"3 assayton", false},
                 {"$ton", false},
                 {"ton_", false},
                 {"billion", true},
                 {"2 kilobillions", true},
                 {"billio", false},
                 {"bbillion", false},
                 {"1 m/s", false},
                 {"M", true},
                 {"5 mZ", true},
                 {"", false},
                 {"   ", false},
                 {"t", false},
                 {"to", false},
                 {"1 tn", false},
                 {std::string(5000, 'x') + "ton", false},
                 {std::string(5000, 'x') + " ton", true},
                 {std::string(5000, 'x') + "\xC2\xB5", true},
                 {std::string(5000, 'x'), false}};
    for (const auto& c : cases) {
        EXPECT_EQ(May(c.field), c.may) << c.field;
        if (!May(c.field) && Valid(c.field)) {
            EXPECT_EQ(NotesOfValid(c.field), std::vector<std::string>{}) << c.field;
        }
    }
}

// The text is taken eight bytes at a time: a name, a capital or a byte
// beyond ASCII is seen wherever it stands, across the loads too, in fields
// of every length up to a few loads.
TEST_F(NotesShortcut, SeesWhatStandsAtEveryOffset) {
    for (size_t length = 1; length <= 40; ++length)
        for (size_t at = 0; at < length; ++at) {
            std::string blanks(length, ' ');
            for (const std::string& mark : {std::string("M"), std::string("\xC2\xB5"), std::string("\x80")}) {
                std::string f = blanks;
                f.replace(at, 1, mark);
                EXPECT_TRUE(May(f)) << length << " " << at << " " << mark;
            }
            EXPECT_FALSE(May(blanks)) << length;
            if (at + 3 <= length) {
                std::string f = blanks;
                f.replace(at, 3, "ton");
                EXPECT_TRUE(May(f)) << length << " " << at;
                f.replace(at, 3, "tan");
                EXPECT_FALSE(May(f)) << length << " " << at;
            }
        }
}

// Fields put together from pieces of names, prefixes, numbers, operators,
// capitals and bytes beyond ASCII, the same ones on every run: a field
// skipped has no notes, and one in ASCII has its case notes as all its notes.
TEST_F(NotesShortcut, AgreesWithFieldNotesOnFieldsPutTogether) {
    const std::vector<std::string> pieces = {
        "ton",   "tons",   "tones", "billion", "billions", "kilo",     "k",        "m",    "milli",
        "centi", "newton", "tonne", " ",       "  ",       "2",        "1e3",      "^2",   "^",
        "/",     "*",      "(",     ")",       "+",        "-",        "per",      "s",    "es",
        "e",     "T",      "M",     "x",       "$",        "_",        "\t",       "\r",   "mega",
        "giga",  "us",     "long",  "short",   "deca",     "\xC2\xB5", "\xC2\xB2", "gram", "t",
        "i",     "o",      "n",     "on",      "da",       "h"};
    uint64_t state = 12345;
    const auto next = [&] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return static_cast<size_t>(state >> 33);
    };
    for (int i = 0; i < 300000; ++i) {
        std::string f;
        for (size_t k = next() % 8 + 1; k > 0; --k) f += pieces[next() % pieces.size()];
        if (IsBlank(f) || !Valid(f)) continue;
        if (!May(f)) {
            EXPECT_EQ(NotesOfValid(f), std::vector<std::string>{}) << f;
        } else if (IsAscii(f)) {
            EXPECT_EQ(CaseNoteLines(f, FieldRole::X), NotesOfValid(f)) << f;
        }
    }
}

}  // namespace
