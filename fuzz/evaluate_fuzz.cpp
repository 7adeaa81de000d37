// The unit-expression evaluator on arbitrary text, at each of its four
// levels, over the tables of the shipped definitions. A result must be a
// known code; a success must be finite and must format without trouble; the
// one-pass route must agree with the levels; a failure's word must stand
// where its position says; and the look-up indexes must agree with the scans
// in table order, on the text as a word and on the dimensions of each result.

#include <cmath>
#include <cstring>
#include <string>

#include "engine/evaluator.h"
#include "engine/format.h"
#include "fuzz/support.h"

using namespace kelunor;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Restore(fuzz::ShippedTables());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const int16_t units = UnitCount, prefixes = PrefixCount;
    for (int level : {LevelSum, LevelProduct, LevelPower, LevelAtom}) {
        const Evaluation r = EvaluateExpression(text, level);
        if (r.code < ErrNone || r.code >= ErrorCodeCount) fuzz::Finding("unknown error code");
        if (r.code != ErrNone) continue;
        if (!std::isfinite(r.value)) fuzz::Finding("a result that is not finite");
        if (FindTypeByDims(r.dims) != ScanTypeByDims(r.dims) ||
            FindDefaultByDims(r.dims) != ScanDefaultByDims(r.dims))
            fuzz::Finding("an index by dimensions and its scan give different entries");
        // What the calculator does with a result: its kind, and its value in
        // the default output unit in both number formats.
        TypeNameFor(r.dims);
        const UnitText unit = DefaultUnitText(r.dims);
        for (bool sci : {false, true}) {
            SciFormat = sci;
            FormatNumber(r.value / unit.factor);
        }
    }
    // The program's route (one pass where it can) and the levels by name
    // must agree in every field, the value to the last bit; a failure names
    // a word that stands at its position (the nesting refusal's is a phrase).
    for (int level : {LevelSum, LevelProduct}) {
        const Evaluation route = EvaluateExpression(text, level);
        const Evaluation levels = EvaluateByLevels(text, level);
        if (route.code != levels.code) fuzz::Finding("one pass and the levels give different codes");
        if (std::memcmp(&route.value, &levels.value, sizeof route.value) != 0 ||
            route.dims.e != levels.dims.e)
            fuzz::Finding("one pass and the levels give different quantities");
        if (route.word != levels.word || route.position != levels.position)
            fuzz::Finding("one pass and the levels name different words or positions");
        if (route.code == ErrNone) {
            if (!route.word.empty() || route.position != std::string::npos)
                fuzz::Finding("a success with a word or a position");
        } else if (route.position > text.size()) {
            fuzz::Finding("a position beyond the text");
        } else if (route.code >= ErrUndefinedWord && route.word != "parentheses nested more than 64 deep" &&
                   text.compare(route.position, route.word.size(), route.word) != 0) {
            fuzz::Finding("the word does not stand at its position");
        }
    }
    // A text in a group of its own goes through the levels too.
    if (text.find_first_of("()@") == std::string::npos) {
        const Evaluation direct = EvaluateExpression(text, LevelSum);
        const Evaluation levels = EvaluateExpression("(" + text + ")", LevelSum);
        if (direct.code != levels.code) fuzz::Finding("one pass and the group give different codes");
        if (direct.code == ErrNone && (std::memcmp(&direct.value, &levels.value, sizeof direct.value) != 0 ||
                                       direct.dims.e != levels.dims.e))
            fuzz::Finding("one pass and the group give different quantities");
        if (direct.word != levels.word) fuzz::Finding("one pass and the group name different words");
    }
    if (FindUnit(text) != ScanUnit(text) || FindPrefix(text) != ScanPrefix(text) ||
        FindLeadingPrefix(text) != ScanLeadingPrefix(text) || FindTypeByName(text) != ScanTypeByName(text))
        fuzz::Finding("an index by name and its scan give different entries");
    if (UnitCount != units || PrefixCount != prefixes) fuzz::Finding("the evaluator changed the tables");
    return 0;
}
