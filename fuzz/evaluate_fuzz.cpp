// The unit-expression evaluator on arbitrary text, at each of its four
// levels, over the tables of the shipped definitions. A result must be a
// known code; a success must be finite and must format without trouble.

#include <cmath>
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
        // What the calculator does with a result: its kind, and its value in
        // the default output unit in both number formats.
        TypeNameFor(r.dims);
        const UnitText unit = DefaultUnitText(r.dims);
        for (bool sci : {false, true}) {
            SciFormat = sci;
            FormatNumber(r.value / unit.factor);
        }
    }
    if (UnitCount != units || PrefixCount != prefixes) fuzz::Finding("the evaluator changed the tables");
    return 0;
}
