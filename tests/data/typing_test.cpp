// The typing help on the shipped definitions: where capitals would have
// meant another quantity, the readings named in full, the words suggested
// for misspellings and the completions of a word begun.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/case_notes.h"
#include "engine/completion.h"
#include "engine/reading.h"
#include "engine/suggest.h"
#include "tests/data/shipped.h"
#include "tests/support/suggestions.h"

namespace kelunor::test {
namespace {

using Typing = ShippedDefinitions;

TEST_F(Typing, CapitalsThatMeanAnotherQuantityAreNoted) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"5 mW", {"mW was read as megawatt; for milliwatt write milliwatt"}},
        {"3 mT", {"mT was read as megatonne; for millitesla write millitesla"}},
        {"1 mPa", {"mPa was read as megapascal; for millipascal write millipascal"}},
        {"2 pC", {"pC was read as parsec; for picocoulomb write picocoulomb"}},
        {"10 mS", {"mS was read as millisecond; for millisiemens write millisiemens"}},
        {"4 Mg", {"Mg was read as milligram; for megagram write megagram"}},
        {"1 Nm", {"Nm was read as nanometer; for newton meter write newton meter"}},
        {"8 Mb", {"Mb was read as megabyte; for megabit write megabit"}},
        {"2 T", {"T was read as tonne; for tesla write tesla"}},
        {"5 m\u2126",
         {"m\u2126 was read as megaohm; for milliohm write milliohm"}},  // the symbol carries case
        {"3 \u00B5W/mS", {"mS was read as millisecond; for millisiemens write millisiemens"}},
        {"mW/mS",  // in the order of the words
         {"mW was read as megawatt; for milliwatt write milliwatt",
          "mS was read as millisecond; for millisiemens write millisiemens"}},
        {"mW + 2 mW", {"mW was read as megawatt; for milliwatt write milliwatt"}},  // once
        // Case changes nothing, or the capitals are no SI symbol.
        {"5 KM", {}},
        {"3 Km/Hr", {}},
        {"2 KG", {}},
        {"12 Inch", {}},
        {"5 MW", {}},
        {"3 kW", {}},
        {"1 MPa", {}},
        {"20 GHz", {}},
        {"7 GB", {}},
        {"5 mw", {}},  // no capitals, nothing to note
        {"2 Zorkmid", {}},
        // Units documented as meaning two things, whatever the case.
        {"3 tons",
         {"ton was read as the short ton of 2000 pounds; for the metric ton write tonne, for the long "
          "ton longton"}},
        {"2 Billion", {"billion was read as a thousand million; for a million million write trillion"}},
    };
    for (const auto& [typed, notes] : cases) EXPECT_EQ(CaseNotes(typed), notes) << typed;
}

// What a note tells the user to write means what the SI's symbols mean.
TEST_F(Typing, TheSpellingsNotedMeanTheSiQuantity) {
    const std::pair<const char*, double> cases[] = {
        {"milliwatt", 1e-3 * Eval("watt").value},       {"millitesla", 1e-3 * Eval("tesla").value},
        {"picocoulomb", 1e-12 * Eval("coulomb").value}, {"megagram", 1e3 * Eval("kg").value},
        {"megabit", 1e6 * Eval("bit").value},
    };
    for (const auto& [word, value] : cases) EXPECT_NEAR(Eval(word).value / value, 1, 1e-12) << word;
    for (size_t i = 0; i < AmbiguousWordCount; ++i)
        EXPECT_NE(ReadWord(AmbiguousWords[i].word).how, WordReading::How::Unknown) << AmbiguousWords[i].word;
    for (const char* alternative : {"tonne", "longton", "trillion"}) Eval(alternative);
}

TEST_F(Typing, ReadingsNamedInFull) {
    const std::pair<const char*, const char*> cases[] = {
        {"mw", "megawatt"},
        {"mt", "megatonne"},
        {"pc", "parsec"},
        {"km", "kilometer"},
        {"kms", "kilometer, plural"},
        {"m", "meter"},
        {"ft", "foot"},
        {"furlongs", "furlong, plural"},
        {"kw", "kilo + watt"},
        {"uw", "micro + watt"},
        {"mmol", "millimole"},
        {"kn", "kilonewton"},
        {"wh", "watt hour"},
        {"mwh", "megawatt hour"},
        {"va", "volt ampere"},
    };
    for (const auto& [word, full] : cases) EXPECT_EQ(ReadingInFull(ReadWord(word)), full) << word;
}

TEST_F(Typing, MisspeltWordsGetTheNearestDefinedOnes) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"furlongz", {"furlong"}},   {"metr", {"meter", "metre"}},
        {"kilomter", {"kilometer"}}, {"kilmeter", {"kilometer"}},  // a prefix one edit off
        {"secnod", {"second"}},      {"galon", {"gallon"}},
        {"poundz", {"pound"}},       {"xyzzyq", {}},
    };
    for (const auto& [word, expected] : cases) {
        EXPECT_LE(ExpectSuggestionsBeginWith(word, expected).size(), 3u);
    }
}

TEST_F(Typing, CompletionsOfTheShippedWords) {
    EXPECT_EQ(Completions("furl", 5).front().word, "furlong");
    EXPECT_EQ(Completions("furl", 5).front().kind, "length");
    const std::vector<Completion> kilom = Completions("kilom", 12);
    bool kilometer = false;
    for (const Completion& c : kilom) kilometer = kilometer || c.word == "kilometer";
    EXPECT_TRUE(kilometer);
    // Whole as typed (kilo + m), it heads the list though unit names fill it.
    EXPECT_EQ(Completions("kilom", 4).front().word, "kilom");
    EXPECT_EQ(Completions("kilom", 4).front().kind, "length");
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::vector<Completion> got = Completions(std::string(1, c), 20);
        for (const Completion& k : got) EXPECT_NE(ReadWord(k.word).how, WordReading::How::Unknown) << k.word;
    }
}

}  // namespace
}  // namespace kelunor::test
