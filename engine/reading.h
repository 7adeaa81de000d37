// How the evaluator reads each word of a field: as a unit, a plural of one,
// a prefix and a unit, or not at all. The look-ups are the evaluator's own
// (FindUnit, FindLeadingPrefix), so the answer is what the evaluation did.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelunor {

struct WordReading {
    std::string typed;  // as in the field, capitals and Unicode included
    std::string word;   // normalised and lower-cased: what was looked up
    enum class How { Unit, PrefixAndUnit, Plural, PrefixAndPlural, Unknown } how = How::Unknown;
    // The names as defined. For Unknown: prefix is the prefix that begins
    // the word (empty when none does), unit empty.
    std::string prefix, unit;
    size_t position = 0;  // byte offset of the word in the field as typed
};

// Every word of the field in order, numbers, "per" and exponents left out.
std::vector<WordReading> ReadWords(std::string_view typed);

// The reading of one word already in lower case (typed and position left
// empty).
WordReading ReadWord(std::string_view word);
// The unit of that reading, 0 for an unknown word: the look-ups alone,
// without the names.
int UnitReadAs(std::string_view word);

// What a reading means, in full words where the tables allow:
//   the unit "mw"      "megawatt"     (its letters a prefix and a unit,
//                                      "w", whose value it has)
//   the unit "pc"      "parsec"       (an earlier unit of the same value)
//   "km", k and m      "kilo + meter"
// A plural adds ", plural"; an unknown word gives "".
std::string ReadingInFull(const WordReading& r);

// The quantity a reading names, as one name: "megawatt", "kilometer";
// "" for an unknown word.
std::string QuantityInFull(const WordReading& r);

// A unit's name in full ("meter" for m, "megawatt" for mw), or its own name
// when the tables give none.
std::string UnitInFull(int unit);
// Whether a unit's own name is written in full: four letters or more, and
// not a prefix before another unit's name ("mile", not "mmol").
bool IsNameInFull(int unit);
// Whether a prefix and a unit are written alike: both in full (kilometer)
// or both as symbols (km), not mixed (kmeter, kilomm).
bool NamesMatch(int prefix, int unit);
// A prefix's name in full ("kilo" for k).
std::string PrefixInFull(int prefix);

}  // namespace kelunor
