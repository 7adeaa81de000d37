#include "engine/reading.h"

#include <algorithm>
#include <cmath>

#include "engine/evaluator.h"
#include "engine/input_text.h"
#include "engine/si_symbols.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/word_index.h"

namespace kelunor {
namespace {

// The look-ups of the evaluator's UnitWord for one lower-cased word: a unit
// (or its plural) first, else the first prefix that begins it and a unit.
struct Lookup {
    int unit = 0, prefix = 0;
};

Lookup LookUp(std::string_view w) {
    if (const int k = FindUnit(w)) return {k, 0};
    const int p = FindLeadingPrefix(w);
    if (p == 0) return {};
    const std::string_view rest = w.substr(Prefixes[static_cast<size_t>(p)].Name.size());
    return {rest.empty() ? 0 : FindUnit(rest), p};
}

void Read(WordReading& r) {
    const std::string_view w = r.word;
    const Lookup l = LookUp(w);
    if (l.prefix) r.prefix = Prefixes[static_cast<size_t>(l.prefix)].Name;
    if (l.unit == 0) return;
    r.unit = Units[static_cast<size_t>(l.unit)].Name;
    if (l.prefix == 0)
        r.how = r.unit == w ? WordReading::How::Unit : WordReading::How::Plural;
    else
        r.how = r.unit == w.substr(r.prefix.size()) ? WordReading::How::PrefixAndUnit
                                                    : WordReading::How::PrefixAndPlural;
}

// A name of at least this many letters is taken as written out in full; a
// shorter one is a symbol to be named.
constexpr size_t FullLength = 4;

bool SameValue(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::fmax(std::fabs(a), std::fabs(b));
}

// The first prefix written in full with this factor, 0 when there is none.
int FullPrefixWithFactor(double factor) {
    for (int p : detail::Words().prefixes) {
        const Prefix& x = Prefixes[static_cast<size_t>(p)];
        if (x.Name.size() >= FullLength && SameValue(x.Factor, factor)) return p;
    }
    return 0;
}

// A symbol whose letters end in another unit's name, of the same kind and
// a prefix's factor times its value: "mw" is mega + "w", "kg" kilo + "g".
std::string AsPrefixedSuffix(const Quantity& u) {
    for (size_t i = 1; i < u.Name.size(); ++i) {
        const std::string_view rest = std::string_view(u.Name).substr(i);
        const int k = FindUnit(rest);
        if (k == 0) continue;
        const Quantity& r = Units[static_cast<size_t>(k)];
        if (r.Name != rest || !DimsEqual(r.Dims, u.Dims) || r.Value == 0) continue;
        if (const int p = FullPrefixWithFactor(u.Value / r.Value))
            return Prefixes[static_cast<size_t>(p)].Name + UnitInFull(k);
    }
    return {};
}

// The first unit in table order with the same value and a name in full.
std::string AsEqualUnit(const Quantity& u) {
    const int last = std::min<int>(UnitCount, static_cast<int>(Units.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        const Quantity& e = Units[static_cast<size_t>(k)];
        if (e.Name.size() >= FullLength && e.Name.size() > u.Name.size() && DimsEqual(e.Dims, u.Dims) &&
            SameValue(e.Value, u.Value) && FindUnit(e.Name) == k)
            return e.Name;
    }
    return {};
}

// A symbol that is the SI's, its case aside, for the same quantity: "kn"
// is the kilonewton, "wh" the watt hour, "mwh" the megawatt hour (not the
// milliwatt hour, which has another value).
std::string AsSiSymbol(const Quantity& u) {
    const auto named = [&](std::string_view prefix, std::string_view names) -> std::string {
        while (!names.empty()) {
            const size_t bar = names.find('|');
            const std::string name = std::string(prefix) + std::string(names.substr(0, bar));
            const Evaluation e = EvaluateExpression(name, LevelSum);
            if (e.code == ErrNone && DimsEqual(e.dims, u.Dims) && SameValue(e.value, u.Value)) return name;
            names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
        }
        return {};
    };
    const std::string_view word = u.Name;
    const auto is = [](std::string_view symbol, std::string_view lowered) {
        return symbol.size() == lowered.size() && AsciiLowered(symbol) == lowered;
    };
    for (const detail::Symbol& unit : detail::UnitSymbols)
        if (is(unit.symbol, word))
            if (std::string name = named("", unit.names); !name.empty()) return name;
    for (const detail::Symbol& prefix : detail::PrefixSymbols) {
        if (prefix.symbol.size() >= word.size() || !is(prefix.symbol, word.substr(0, prefix.symbol.size())))
            continue;
        for (const detail::Symbol& unit : detail::UnitSymbols)
            if (unit.prefixable && is(unit.symbol, word.substr(prefix.symbol.size())))
                if (std::string name = named(prefix.names, unit.names); !name.empty()) return name;
    }
    return {};
}

bool NameInFull(const Quantity& u) { return u.Name.size() >= FullLength && AsPrefixedSuffix(u).empty(); }

std::string MakeUnitInFull(int unit) {
    const Quantity& u = Units[static_cast<size_t>(unit)];
    if (NameInFull(u)) return u.Name;
    std::string full = AsSiSymbol(u);
    if (full.empty()) full = AsPrefixedSuffix(u);
    if (full.empty()) full = AsEqualUnit(u);
    return full.empty() ? u.Name : full;
}

}  // namespace

std::string UnitInFull(int unit) {
    detail::WordIndex& ix = detail::Words();
    const auto k = static_cast<size_t>(unit);
    if (k >= ix.fullNames.size()) return {};
    if (!ix.fullNameMade[k]) {
        ix.fullNames[k] = MakeUnitInFull(unit);
        ix.fullNameMade[k] = true;
    }
    return ix.fullNames[k];
}

bool IsNameInFull(int unit) { return NameInFull(Units[static_cast<size_t>(unit)]); }

bool NamesMatch(int prefix, int unit) {
    return (Prefixes[static_cast<size_t>(prefix)].Name.size() >= FullLength) == IsNameInFull(unit);
}

std::string PrefixInFull(int prefix) {
    const Prefix& p = Prefixes[static_cast<size_t>(prefix)];
    if (p.Name.size() >= FullLength) return p.Name;
    const int full = FullPrefixWithFactor(p.Factor);
    return full ? Prefixes[static_cast<size_t>(full)].Name : p.Name;
}

int UnitReadAs(std::string_view word) { return LookUp(word).unit; }

WordReading ReadWord(std::string_view word) {
    WordReading r;
    r.word = word;
    Read(r);
    return r;
}

std::string ReadingInFull(const WordReading& r) {
    using How = WordReading::How;
    if (r.how == How::Unknown) return {};
    std::string out;
    if (r.how == How::PrefixAndUnit || r.how == How::PrefixAndPlural)
        out = PrefixInFull(FindPrefix(r.prefix)) + " + ";
    out += UnitInFull(FindUnit(r.unit));
    if (r.how == How::Plural || r.how == How::PrefixAndPlural) out += ", plural";
    return out;
}

std::string QuantityInFull(const WordReading& r) {
    using How = WordReading::How;
    if (r.how == How::Unknown) return {};
    std::string out;
    if (r.how == How::PrefixAndUnit || r.how == How::PrefixAndPlural)
        out = PrefixInFull(FindPrefix(r.prefix));
    return out + UnitInFull(FindUnit(r.unit));
}

std::vector<WordReading> ReadWords(std::string_view typed) {
    std::vector<size_t> origin;
    const std::string text = AsciiLowered(NormaliseInput(typed, origin));
    std::vector<WordReading> words;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        // A number, as the evaluator's atoms begin: number characters, and an
        // "e" between them.
        if (IsNumberChar(c) || (c == 'e' && i + 1 < n && IsNumberChar(text[i + 1]))) {
            while (i < n &&
                   (IsNumberChar(text[i]) || (text[i] == 'e' && i + 1 < n && IsNumberChar(text[i + 1]))))
                ++i;
            continue;
        }
        // An exponent, word or not, is no unit.
        if (c == '^') {
            ++i;
            while (i < n && (IsNumberChar(text[i]) || IsWordChar(text[i]))) ++i;
            continue;
        }
        if (!IsWordChar(c)) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < n && IsWordChar(text[end])) ++end;
        if (!IsPerAt(text, i)) {
            WordReading r;
            r.word = text.substr(i, end - i);
            r.position = origin[i];
            r.typed = std::string(typed.substr(origin[i], origin[end] - origin[i]));
            Read(r);
            words.push_back(std::move(r));
        }
        i = end;
    }
    return words;
}

}  // namespace kelunor
