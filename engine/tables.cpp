#include "engine/tables.h"

#include <algorithm>
#include <cstring>
#include <string>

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
//
// Every word the evaluator meets costs up to three unit look-ups and every
// result a few type and default look-ups, so the indexes are open-addressing
// tables with cheap hashes rather than node-based maps.
struct NameKey {
    using View = std::string_view;
    static uint64_t Hash(std::string_view s) {
        // Eight bytes at a time; the length seeds the hash so that trailing
        // zero bytes of the last word cannot collide with a shorter name.
        uint64_t h = 0x9E3779B97F4A7C15ull * (s.size() + 1);
        const char* p = s.data();
        size_t n = s.size();
        for (; n >= 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        if (n > 0) {
            uint64_t w = 0;
            for (size_t k = 0; k < n; ++k) w |= uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
            h = (h ^ w) * 0xC4CEB9FE1A85EC53ull;
        }
        return h ^ (h >> 29);
    }
    static bool Equal(const std::string& a, std::string_view b) { return a == b; }
};

// A vector's twelve exponents as three words, positions above FundCount
// cleared: only positions 1..FundCount take part in comparisons.
struct DimsKey {
    uint64_t w[3];
};
static_assert(sizeof(DimsKey) == sizeof(DimVector::e));

struct DimsKeyOps {
    using View = DimsKey;
    static uint64_t Hash(const DimsKey& k) {
        const uint64_t h = (k.w[0] * 0x9E3779B97F4A7C15ull) ^ (k.w[1] * 0xC2B2AE3D27D4EB4Full) ^
                           (k.w[2] * 0x165667B19E3779F9ull);
        return h ^ (h >> 31);
    }
    static bool Equal(const DimsKey& a, const DimsKey& b) {
        return ((a.w[0] ^ b.w[0]) | (a.w[1] ^ b.w[1]) | (a.w[2] ^ b.w[2])) == 0;
    }
};

DimsKey KeyOf(const DimVector& d) {
    DimsKey k;
    std::memcpy(k.w, d.e.data(), sizeof k.w);
    // Keeps the first FundCount 16-bit positions (little or big endian alike,
    // since the mask is built in the same memory order).
    struct Masks {
        DimsKey m[MaxFund + 1];
        Masks() {
            for (int n = 0; n <= MaxFund; ++n) {
                std::array<int16_t, MaxFund> keep{};
                for (int i = 0; i < n; ++i) keep[static_cast<size_t>(i)] = -1;
                std::memcpy(m[n].w, keep.data(), sizeof m[n].w);
            }
        }
    };
    static const Masks masks;
    const DimsKey& m = masks.m[FundCount < 0 ? 0 : (FundCount > MaxFund ? MaxFund : FundCount)];
    for (int j = 0; j < 3; ++j) k.w[j] &= m.w[j];
    return k;
}

// Key -> first entry index, linear probing in a power-of-two table at most
// half full. 0 marks an empty slot (entry 0 is never indexed).
template <typename Key, typename Ops>
class FlatIndex {
public:
    void clear() {
        slots_.clear();
        size_ = 0;
    }
    // Keeps an existing key's entry: the first one in table order wins.
    void emplace(Key key, int value) {
        if (2 * (size_ + 1) > slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
        const uint64_t h = Ops::Hash(key);
        size_t i = h & (slots_.size() - 1);
        for (; slots_[i].value != 0; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].hash == h && Ops::Equal(slots_[i].key, key)) return;
        slots_[i] = Slot{std::move(key), h, value};
        ++size_;
    }
    int find(const typename Ops::View& key) const {
        if (size_ == 0) return 0;
        const uint64_t h = Ops::Hash(key);
        for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.value == 0) return 0;
            if (s.hash == h && Ops::Equal(s.key, key)) return s.value;
        }
    }

private:
    struct Slot {
        Key key{};
        uint64_t hash = 0;
        int value = 0;
    };
    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        for (Slot& s : old) {
            if (s.value == 0) continue;
            size_t i = s.hash & (capacity - 1);
            while (slots_[i].value != 0) i = (i + 1) & (capacity - 1);
            slots_[i] = std::move(s);
        }
    }
    std::vector<Slot> slots_;
    size_t size_ = 0;
};

template <typename Map>
struct Index {
    Map map;
    int indexed = 0;
    int fund = -1;  // FundCount the dimension keys were built for
};

using NameIndex = Index<FlatIndex<std::string, NameKey>>;
using DimsIndex = Index<FlatIndex<DimsKey, DimsKeyOps>>;

NameIndex unitIndex;
NameIndex prefixIndex;
NameIndex typeNameIndex;
DimsIndex typeDimsIndex;
DimsIndex defaultDimsIndex;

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

// Prefixes by the first character of their names, each list in table order:
// the first prefix that begins a word is the first of its list that does, or
// an earlier prefix with an empty name, which begins every word.
struct LeadingIndex {
    std::array<std::vector<int>, 256> byFirst;
    int firstEmpty = 0;
    int indexed = 0;
} leadingIndex;

void DropIndexes() {
    leadingIndex = {};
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

// Appends by the block rule: the table grows before the count is raised.
template <typename T>
static int Append(std::vector<T>& table, int16_t& count, int block, const T& entry) {
    Grow(table, count + 1, block);
    ++count;
    table[static_cast<size_t>(count)] = entry;
    return count;
}

int AppendUnit(const Quantity& q) { return Append(Units, UnitCount, UnitBlock, q); }
int AppendPrefix(const Prefix& p) { return Append(Prefixes, PrefixCount, PrefixBlock, p); }
int AppendType(const QuantityType& t) { return Append(Types, TypeCount, TypeBlock, t); }
int AppendDefault(const Quantity& q) { return Append(Defaults, DefaultCount, DefaultBlock, q); }

static int FindName(const NameIndex& ix, std::string_view name) { return ix.map.find(name); }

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

int FindLeadingPrefix(std::string_view word) {
    LeadingIndex& ix = leadingIndex;
    if (PrefixCount < ix.indexed) ix = {};
    const int last = std::min<int>(PrefixCount, static_cast<int>(Prefixes.size()) - 1);
    for (int i = ix.indexed + 1; i <= last; ++i) {
        const std::string& name = Prefixes[static_cast<size_t>(i)].Name;
        if (name.empty()) {
            if (ix.firstEmpty == 0) ix.firstEmpty = i;
        } else {
            ix.byFirst[static_cast<unsigned char>(name[0])].push_back(i);
        }
    }
    if (last > ix.indexed) ix.indexed = last;
    if (!word.empty()) {
        for (int k : ix.byFirst[static_cast<unsigned char>(word[0])]) {
            if (ix.firstEmpty != 0 && k > ix.firstEmpty) break;
            if (word.starts_with(Prefixes[static_cast<size_t>(k)].Name)) return k;
        }
    }
    return ix.firstEmpty;
}

int FindTypeByName(std::string_view name) {
    CatchUp(typeNameIndex, Types, TypeCount, false, [](const QuantityType& t) { return t.Name; });
    return FindName(typeNameIndex, name);
}

int FindTypeByDims(const DimVector& d) {
    CatchUp(typeDimsIndex, Types, TypeCount, true, [](const QuantityType& t) { return KeyOf(t.Dims); });
    return typeDimsIndex.map.find(KeyOf(d));
}

int FindDefaultByDims(const DimVector& d) {
    CatchUp(defaultDimsIndex, Defaults, DefaultCount, true, [](const Quantity& q) { return KeyOf(q.Dims); });
    return defaultDimsIndex.map.find(KeyOf(d));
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
