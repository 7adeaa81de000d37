// The typing help on the small tables of the engine fixture: readings by the
// evaluator's own look-ups, suggestions, completions and the index behind
// them. Prefixes are k, c, ki, kilo in that order, so the evaluator reads
// "kilo..." as k and "ilo...".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/completion.h"
#include "engine/reading.h"
#include "engine/suggest.h"
#include "tests/engine/fixture.h"
#include "tests/support/suggestions.h"

namespace kelunor::test {
namespace {

using How = WordReading::How;

using TypingTest = EngineTest;

TEST_F(TypingTest, EveryWordReadAsTheEvaluatorReadsIt) {
    struct Case {
        const char* typed;
        std::vector<std::tuple<std::string, std::string, How, std::string, std::string, size_t>> words;
    } cases[] = {
        {"3 ft", {{"ft", "ft", How::Unit, "", "ft", 2}}},
        {"3 FTs", {{"FTs", "fts", How::Plural, "", "ft", 2}}},
        {"inches", {{"inches", "inches", How::Plural, "", "inch", 0}}},
        {"2 kft/hr",
         {{"kft", "kft", How::PrefixAndUnit, "k", "ft", 2}, {"hr", "hr", How::Unit, "", "hr", 6}}},
        {"cms", {{"cms", "cms", How::PrefixAndPlural, "c", "m", 0}}},
        // The first prefix in table order that begins the word is the only one tried.
        {"kiloft", {{"kiloft", "kiloft", How::Unknown, "k", "", 0}}},
        {"5 k", {{"k", "k", How::Unknown, "k", "", 2}}},
        {"zz", {{"zz", "zz", How::Unknown, "", "", 0}}},
        // Numbers, exponents and "per" are no words; "e" only inside a number.
        {"1e3 m^2 per s^x", {{"m", "m", How::Unit, "", "m", 4}, {"s", "s", How::Unit, "", "s", 12}}},
        {"2 e", {{"e", "e", How::Unit, "", "e", 2}}},
        // Positions and words as typed, in the field's bytes.
        {"2\u00A0ft\u00B7s\u207B\u00B9",
         {{"ft", "ft", How::Unit, "", "ft", 3}, {"s", "s", How::Unit, "", "s", 7}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const std::vector<WordReading> read = ReadWords(c.typed);
        ASSERT_EQ(read.size(), c.words.size()) << c.typed;
        for (size_t i = 0; i < read.size(); ++i) {
            const auto& [typed, word, how, prefix, unit, position] = c.words[i];
            EXPECT_EQ(read[i].typed, typed) << c.typed;
            EXPECT_EQ(read[i].word, word) << c.typed;
            EXPECT_EQ(read[i].how, how) << c.typed;
            EXPECT_EQ(read[i].prefix, prefix) << c.typed;
            EXPECT_EQ(read[i].unit, unit) << c.typed;
            EXPECT_EQ(read[i].position, position) << c.typed;
        }
    }
}

TEST_F(TypingTest, ReadingsNamedInFull) {
    const std::pair<const char*, const char*> cases[] = {
        {"in", "inch"},        // a later unit of the same value
        {"kft", "kilo + ft"},  // the prefix k by its full name
        {"kfts", "kilo + ft, plural"},
        {"ft", "ft"},  // nothing fuller in these tables
        {"zz", ""},
    };
    for (const auto& [word, full] : cases) EXPECT_EQ(ReadingInFull(ReadWord(word)), full) << word;
}

TEST_F(TypingTest, SuggestionsAreWordsTheEvaluatorReads) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"inhc", {"inch"}},      // a swap of neighbours is one edit
        {"incj", {"inch"}},      //
        {"fet", {"ft"}},         // up to four letters, one edit at most
        {"kfr", {"kft"}},        // a prefix and a unit near the rest
        {"inchz", {"inch"}},     // the ending nearest the word
        {"inchex", {"inches"}},  //
        {"kiloinhc", {}},        // kiloinch would be read as k + iloinch
        {"qqqqqq", {}},          //
    };
    for (const auto& [word, expected] : cases) {
        const std::vector<std::string> got = ExpectSuggestionsBeginWith(word, expected);
        for (const std::string& s : got) EXPECT_NE(ReadWord(s).how, How::Unknown) << word << " -> " << s;
    }
    EXPECT_EQ(Suggestions("inhc", 0), std::vector<std::string>{});
    EXPECT_LE(Suggestions("fet", 1).size(), 1u);
}

TEST_F(TypingTest, CompletionsBeginWithTheWordAndAreRead) {
    EXPECT_EQ(Completions("i", 5).size(), 2u);
    EXPECT_EQ(Completions("i", 5)[0].word, "in");  // the shorter unit first
    EXPECT_EQ(Completions("i", 5)[1].word, "inch");
    EXPECT_EQ(Completions("I", 5)[0].kind, "length");
    // Units before prefix combinations; kilo + f... is read as k + ilof...
    EXPECT_EQ(Completions("k", 3)[0].word, "kg");
    EXPECT_EQ(Completions("kf", 3)[0].word, "kft");
    EXPECT_TRUE(Completions("kilof", 10).empty());
    EXPECT_TRUE(Completions("", 10).empty());
    for (char c = 'a'; c <= 'z'; ++c) {
        const std::string begin(1, c);
        const std::vector<Completion> got = Completions(begin, 8);
        EXPECT_LE(got.size(), 8u);
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(got[i].word.starts_with(begin)) << got[i].word;
            EXPECT_NE(ReadWord(got[i].word).how, How::Unknown) << got[i].word;
            for (size_t j = 0; j < i; ++j) EXPECT_NE(got[i].word, got[j].word);
        }
    }
}

// The index is built from the tables once: a unit appended later, or tables
// loaded again behind the same counts, must not leave it stale.
TEST_F(TypingTest, TheWordIndexFollowsTheTables) {
    EXPECT_EQ(Suggestions("inchz").front(), "inch");
    Unit("furlong", "201.168 m");
    EXPECT_EQ(Suggestions("furlongz").front(), "furlong");
    EXPECT_EQ(Completions("furl", 3).front().word, "furlong");

    // A reload: the same number of units and prefixes, one name changed.
    std::vector<Quantity> units(Units.begin() + 1, Units.begin() + UnitCount + 1);
    std::vector<Prefix> prefixes(Prefixes.begin() + 1, Prefixes.begin() + PrefixCount + 1);
    ResetForReload();
    FundCount = 3;
    for (Quantity& q : units) AppendUnit(q.Name == "furlong" ? Quantity{"stadion", q.Value, q.Dims} : q);
    for (const Prefix& p : prefixes) AppendPrefix(p);
    EXPECT_EQ(Suggestions("stadiom"), std::vector<std::string>{"stadion"});
    EXPECT_TRUE(Completions("furl", 3).empty());
}

}  // namespace
}  // namespace kelunor::test
