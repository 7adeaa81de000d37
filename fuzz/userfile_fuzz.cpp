// A user file as the program reads it: a program directory with the shipped
// KELUNOR.DEF (and the KELUNOR.DAT the first load makes from it), the input
// as KELUNOR.USR, and the loader's whole path. Whether or not a line is
// refused, the load ends normally, keeps the shipped definitions as they
// were, and leaves tables that the evaluator can trust: counts within their
// limits, finite sizes, dimensions only of fundamental units that exist, and
// look-ups that give what the plain scans give.

#include <sys/stat.h>
#include <bit>
#include <cmath>
#include <string>

#include "engine/compiler.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/tables.h"
#include "fuzz/support.h"

using namespace kelunor;

namespace {

// The tables of the shipped KELUNOR.DEF alone.
fuzz::Tables base;

// Look-ups checked against the scans for this many of the user's entries of
// each table (and its last one): enough to catch an index out of step, and
// no quadratic cost on a file of thousands of lines.
constexpr int ScannedEntries = 64;

std::string Load() {
    try {
        return LoadDefinitions();
    } catch (const ProgramEnded& e) {
        fuzz::Finding("a user file ended the program with status " + std::to_string(e.status));
    }
}

bool OnlyFundamentals(const DimVector& d) { return MaskedDims(d) == std::bit_cast<DimWords>(d.e); }

bool ScannedEntry(int i, int first, int count) {
    return i == count || (i > first && i <= first + ScannedEntries);
}

void CheckCounts() {
    for (int16_t n : {UnitCount, PrefixCount, TypeCount, DefaultCount})
        if (n < 0 || n > MaxTableCount) fuzz::Finding("a count beyond the limit of the tables");
    if (FundCount < 0 || FundCount > MaxFund) fuzz::Finding("more fundamental units than dimensions");
    if (Units.size() <= static_cast<size_t>(UnitCount) ||
        Prefixes.size() <= static_cast<size_t>(PrefixCount) ||
        Types.size() <= static_cast<size_t>(TypeCount) ||
        Defaults.size() <= static_cast<size_t>(DefaultCount))
        fuzz::Finding("a count beyond the entries of its table");
    if (PrefixTally[2] != PrefixCount - base.prefixCount || TypeTally[2] != TypeCount - base.typeCount ||
        UnitTally[2] != UnitCount - base.unitCount)
        fuzz::Finding("tallies of the user file that differ from the tables");
}

void CheckUnits() {
    for (int i = 1; i <= UnitCount; ++i) {
        const Quantity& u = Units[static_cast<size_t>(i)];
        if (!std::isfinite(u.Value) || u.Value == 0)
            fuzz::Finding("a unit of size zero or beyond range: " + u.Name);
        if (!OnlyFundamentals(u.Dims))
            fuzz::Finding("a unit with a dimension that does not exist: " + u.Name);
        if (ScannedEntry(i, base.unitCount, UnitCount) && FindUnit(u.Name) != ScanUnit(u.Name))
            fuzz::Finding("the unit index out of step with the table: " + u.Name);
    }
}

void CheckPrefixesAndTypes() {
    for (int i = 1; i <= PrefixCount; ++i) {
        const Prefix& p = Prefixes[static_cast<size_t>(i)];
        if (!std::isfinite(p.Factor)) fuzz::Finding("a prefix beyond range: " + p.Name);
        if (ScannedEntry(i, base.prefixCount, PrefixCount) &&
            (FindPrefix(p.Name) != ScanPrefix(p.Name) ||
             FindLeadingPrefix(p.Name) != ScanLeadingPrefix(p.Name)))
            fuzz::Finding("the prefix index out of step with the table: " + p.Name);
    }
    for (int i = 1; i <= TypeCount; ++i) {
        const QuantityType& t = Types[static_cast<size_t>(i)];
        if (!OnlyFundamentals(t.Dims))
            fuzz::Finding("a type with a dimension that does not exist: " + t.Name);
        if (ScannedEntry(i, base.typeCount, TypeCount) && (FindTypeByName(t.Name) != ScanTypeByName(t.Name) ||
                                                           FindTypeByDims(t.Dims) != ScanTypeByDims(t.Dims)))
            fuzz::Finding("the type index out of step with the table: " + t.Name);
    }
}

// A default-output line may rename the default of shipped dimensions, but
// every one of them still has a default.
void CheckDefaults() {
    for (int i = 1; i <= DefaultCount; ++i) {
        const Quantity& d = Defaults[static_cast<size_t>(i)];
        if (!std::isfinite(d.Value) || d.Value == 0)
            fuzz::Finding("a default of size zero or beyond range: " + d.Name);
        if (!OnlyFundamentals(d.Dims))
            fuzz::Finding("a default with a dimension that does not exist: " + d.Name);
        if (ScannedEntry(i, base.defaultCount, DefaultCount) &&
            FindDefaultByDims(d.Dims) != ScanDefaultByDims(d.Dims))
            fuzz::Finding("the default index out of step with the table: " + d.Name);
    }
    for (int i = 1; i <= base.defaultCount; ++i)
        if (!FindDefaultByDims(base.defaults[static_cast<size_t>(i)].Dims))
            fuzz::Finding("shipped dimensions left without a default");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Host();
    const std::string dir = fuzz::ScratchDir() + "/program";
    ::mkdir(dir.c_str(), 0700);
    if (!fuzz::CopyShipped("KELUNOR.DEF", "program/KELUNOR.DEF"))
        fuzz::Finding("cannot read the shipped KELUNOR.DEF");
    SetProgramDirectory(dir);
    // Without a user file: compiles KELUNOR.DEF and writes KELUNOR.DAT,
    // which every later load reads.
    if (!Load().empty()) fuzz::Finding("the shipped KELUNOR.DEF does not load");
    base = fuzz::Capture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratch("program/KELUNOR.USR", data, size);
    const std::string report = Load();
    static const std::string advice = "For more information, see the HELP menu.";
    if (!report.empty() && !report.ends_with(advice)) fuzz::Finding("a report without its advice");
    if (!fuzz::KeepsTables(base, fuzz::Capture()))
        fuzz::Finding("a user file changed the shipped definitions");
    CheckCounts();
    CheckUnits();
    CheckPrefixesAndTypes();
    CheckDefaults();
    return 0;
}
