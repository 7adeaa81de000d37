#include "engine/tables.h"

#include <string>
#include <unordered_map>

#include "engine/host.h"

namespace kelunor {

std::vector<Quantity> Units;
std::vector<Prefix> Prefixes;
std::vector<QuantityType> Types;
std::vector<Quantity> Defaults;
int16_t UnitCount = 0, PrefixCount = 0, TypeCount = 0, DefaultCount = 0, FundCount = 0;

namespace {

// Indexes beside the tables. They give exactly the answers of a scan in table
// order: each maps a key to the first entry that has it. They cover entries
// 1..indexed and catch up lazily as entries are appended; ResetCounts drops
// them, since a reload overwrites entries in place.
struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct DimsKey {
    std::array<int16_t, MaxFund> e;
    bool operator==(const DimsKey&) const = default;
};

struct DimsHash {
    size_t operator()(const DimsKey& k) const {
        size_t h = 1469598103934665603ull;
        for (int16_t v : k.e) {
            h ^= static_cast<uint16_t>(v);
            h *= 1099511628211ull;
        }
        return h;
    }
};

// Only positions 1..FundCount take part in comparisons.
DimsKey KeyOf(const DimVector& d) {
    DimsKey k{};
    for (int i = 0; i < FundCount && i < MaxFund; ++i) k.e[static_cast<size_t>(i)] = d.e[static_cast<size_t>(i)];
    return k;
}

template <typename Map>
struct Index {
    Map map;
    int indexed = 0;
    int fund = -1;  // FundCount the dimension keys were built for
};

Index<std::unordered_map<std::string, int, StringHash, std::equal_to<>>> unitIndex;
Index<std::unordered_map<std::string, int, StringHash, std::equal_to<>>> prefixIndex;
Index<std::unordered_map<std::string, int, StringHash, std::equal_to<>>> typeNameIndex;
Index<std::unordered_map<DimsKey, int, DimsHash>> typeDimsIndex;
Index<std::unordered_map<DimsKey, int, DimsHash>> defaultDimsIndex;

template <typename Ix, typename Table, typename KeyFn>
void CatchUp(Ix& ix, const Table& table, int count, bool byDims, KeyFn key) {
    if (count < ix.indexed || (byDims && ix.fund != FundCount)) {
        ix.map.clear();
        ix.indexed = 0;
    }
    ix.fund = FundCount;
    const int last = std::min<int>(count, static_cast<int>(table.size()) - 1);
    for (int i = ix.indexed + 1; i <= last; ++i) ix.map.emplace(key(table[static_cast<size_t>(i)]), i);
    if (last > ix.indexed) ix.indexed = last;
}

void DropIndexes() {
    unitIndex = {};
    prefixIndex = {};
    typeNameIndex = {};
    typeDimsIndex = {};
    defaultDimsIndex = {};
}

template <typename T>
void Grow(std::vector<T>& table, int index, int block) {
    // Before entry `index` is written: when index-1 is a multiple of the
    // block, the highest index becomes index-1 + block.
    const int count = index - 1;
    if (count % block == 0) {
        const size_t want = static_cast<size_t>(count + block) + 1;
        if (table.size() < want) table.resize(want);
    }
    if (table.size() <= static_cast<size_t>(index)) table.resize(static_cast<size_t>(index) + 1);
}

RefreshAction refreshAction = nullptr;
void* refreshContext = nullptr;

}  // namespace

void ResetCounts() {
    UnitCount = PrefixCount = TypeCount = DefaultCount = FundCount = 0;
    DropIndexes();
}

void GrowForEntry(std::vector<Quantity>& t, int index, int block) { Grow(t, index, block); }
void GrowForEntry(std::vector<Prefix>& t, int index, int block) { Grow(t, index, block); }
void GrowForEntry(std::vector<QuantityType>& t, int index, int block) { Grow(t, index, block); }

int AppendUnit(const Quantity& q) {
    Grow(Units, UnitCount + 1, UnitBlock);
    ++UnitCount;
    Units[static_cast<size_t>(UnitCount)] = q;
    return UnitCount;
}

int AppendPrefix(const Prefix& p) {
    Grow(Prefixes, PrefixCount + 1, PrefixBlock);
    ++PrefixCount;
    Prefixes[static_cast<size_t>(PrefixCount)] = p;
    return PrefixCount;
}

int AppendType(const QuantityType& t) {
    Grow(Types, TypeCount + 1, TypeBlock);
    ++TypeCount;
    Types[static_cast<size_t>(TypeCount)] = t;
    return TypeCount;
}

int AppendDefault(const Quantity& q) {
    Grow(Defaults, DefaultCount + 1, DefaultBlock);
    ++DefaultCount;
    Defaults[static_cast<size_t>(DefaultCount)] = q;
    return DefaultCount;
}

bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || c == '$' || c == '_'; }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

bool DimsEqual(const DimVector& a, const DimVector& b) {
    for (int i = 1; i <= FundCount; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

static int FindName(decltype(unitIndex)& ix, std::string_view name) {
    auto it = ix.map.find(name);
    return it == ix.map.end() ? 0 : it->second;
}

int FindUnit(std::string_view word) {
    CatchUp(unitIndex, Units, UnitCount, false, [](const Quantity& q) { return q.Name; });
    if (int k = FindName(unitIndex, word)) return k;
    // An entry whose name + "s" is the word is an entry named word minus "s".
    if (word.size() >= 1 && word.back() == 's')
        if (int k = FindName(unitIndex, word.substr(0, word.size() - 1))) return k;
    if (word.size() >= 2 && word.ends_with("es"))
        if (int k = FindName(unitIndex, word.substr(0, word.size() - 2))) return k;
    return 0;
}

int FindPrefix(std::string_view name) {
    CatchUp(prefixIndex, Prefixes, PrefixCount, false, [](const Prefix& p) { return p.Name; });
    return FindName(prefixIndex, name);
}

int FindTypeByName(std::string_view name) {
    CatchUp(typeNameIndex, Types, TypeCount, false, [](const QuantityType& t) { return t.Name; });
    return FindName(typeNameIndex, name);
}

int FindTypeByDims(const DimVector& d) {
    CatchUp(typeDimsIndex, Types, TypeCount, true, [](const QuantityType& t) { return KeyOf(t.Dims); });
    auto it = typeDimsIndex.map.find(KeyOf(d));
    return it == typeDimsIndex.map.end() ? 0 : it->second;
}

int FindDefaultByDims(const DimVector& d) {
    CatchUp(defaultDimsIndex, Defaults, DefaultCount, true, [](const Quantity& q) { return KeyOf(q.Dims); });
    auto it = defaultDimsIndex.map.find(KeyOf(d));
    return it == defaultDimsIndex.map.end() ? 0 : it->second;
}

DimVector UnitDims(int i) {
    DimVector d{};
    d[i] = 1;
    return d;
}

int FundamentalUnitIndex(int i) {
    if (i >= 1 && i <= FundCount) {
        const DimVector want = UnitDims(i);
        for (int k = 1; k <= UnitCount && k < static_cast<int>(Units.size()); ++k)
            if (Units[static_cast<size_t>(k)].Dims.e == want.e) return k;
    }
    InternalError("Bug!!!  Where's Vorlen when you need him?");
}

void SetDefaultUnit(const std::string& name, double value, const DimVector& d, bool replace) {
    if (int k = FindDefaultByDims(d)) {
        if (replace) {
            Defaults[static_cast<size_t>(k)].Name = name;
            Defaults[static_cast<size_t>(k)].Value = value;
        }
        return;
    }
    AppendDefault(Quantity{name, value, d});
}

bool IsLegalWord(std::string_view w) {
    if (w.empty() || w == "per") return false;
    for (char c : w)
        if (!IsWordChar(c)) return false;
    return true;
}

void SetRefreshCalculator(RefreshAction action, void* context) {
    refreshAction = action;
    refreshContext = context;
}

void RefreshCalculator() {
    if (refreshAction) refreshAction(refreshContext);
}

}  // namespace kelunor
