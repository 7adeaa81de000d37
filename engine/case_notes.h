// Where capitals would have meant another quantity. The fields are read in
// lower case, so "mW" is the definitions' "mw", the megawatt, where the SI's
// symbols read the milliwatt. A note says so; the result stays the one the
// definitions give.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ambiguous_words.h"
#include "engine/reading.h"

namespace kelunor {

// One sentence per word of the field whose capitals (or Unicode symbols, as
// in "mΩ"), read by the SI's prefix and unit symbols case-sensitively, give
// a different quantity from the definitions' reading, for example
//   mW was read as megawatt; for milliwatt write milliwatt
// and one per word read as a unit listed in AmbiguousWords. Nothing for a
// word in ASCII lower case, nor where the capitals are no SI symbol ("KM",
// "Km", "KG", "Inch") or mean what the definitions read ("MW", "kW"). Each
// note once, in the order of the words.
std::vector<std::string> CaseNotes(std::string_view typed);
// The same for the readings of a field (ReadWords), read already.
std::vector<std::string> CaseNotes(const std::vector<WordReading>& words);

}  // namespace kelunor
