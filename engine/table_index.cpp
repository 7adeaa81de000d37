#include "engine/table_index.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/tables.h"

namespace kelunor {

namespace {

// Every word the evaluator meets costs up to three unit look-ups and every
// result a few type and default look-ups, so the indexes are open-addressing
// tables with cheap hashes rather than node-based maps.
// The bytes [p, p + n) as a word: whole when n is 8, else the first and the
// last four (n from 4 to 7) or the first, middle and last byte (n below 4),
// never reading beyond them. Different texts of one length may share the
// word: it feeds a hash only.
inline uint64_t TailWord(const char* p, size_t n) {
    uint64_t w = 0;
    if (n == 8) {
        std::memcpy(&w, p, 8);
    } else if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, p, 4);
        std::memcpy(&b, p + n - 4, 4);
        w = a | uint64_t{b} << 32;
    } else if (n > 0) {
        w = uint64_t{static_cast<unsigned char>(p[0])} | uint64_t{static_cast<unsigned char>(p[n / 2])} << 8 |
            uint64_t{static_cast<unsigned char>(p[n - 1])} << 16;
    }
    return w;
}

// Whether the n bytes at a and at b are the same, compared a word at a time
// without a call: the names are short.
inline bool SameBytes(const char* a, const char* b, size_t n) {
    if (n >= 8) {
        uint64_t x, y;
        for (size_t i = 0; i + 8 < n; i += 8) {
            std::memcpy(&x, a + i, 8);
            std::memcpy(&y, b + i, 8);
            if (x != y) return false;
        }
        std::memcpy(&x, a + n - 8, 8);
        std::memcpy(&y, b + n - 8, 8);
        return x == y;
    }
    if (n >= 4) {
        uint32_t x0, y0, x1, y1;
        std::memcpy(&x0, a, 4);
        std::memcpy(&y0, b, 4);
        std::memcpy(&x1, a + n - 4, 4);
        std::memcpy(&y1, b + n - 4, 4);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Every word the evaluator meets costs up to three unit look-ups and every
// result a few type and default look-ups, so the indexes are open-addressing
// tables with cheap hashes rather than node-based maps.
struct NameKey {
    using View = std::string_view;
    static uint64_t Hash(std::string_view s) {
        // Eight bytes at a time; the length seeds the hash, so that the
        // overlapping last word of one length cannot collide with another.
        uint64_t h = 0x9E3779B97F4A7C15ull * (s.size() + 1);
        const char* p = s.data();
        size_t n = s.size();
        for (; n > 8; p += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            h = (h ^ w) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        h = (h ^ TailWord(p, n)) * 0xC4CEB9FE1A85EC53ull;
        // The slot is chosen by the low bits, which the multiplications fill
        // from the low bytes only: the high half is folded in.
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 33);
    }
    static bool Equal(const std::string& a, std::string_view b) {
        return a.size() == b.size() && SameBytes(a.data(), b.data(), b.size());
    }
};

struct DimsKey {
    using View = DimWords;
    static uint64_t Hash(const DimWords& k) {
        const uint64_t h =
            (k[0] * 0x9E3779B97F4A7C15ull) ^ (k[1] * 0xC2B2AE3D27D4EB4Full) ^ (k[2] * 0x165667B19E3779F9ull);
        return h ^ (h >> 31);
    }
    static bool Equal(const DimWords& a, const DimWords& b) {
        return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2])) == 0;
    }
};

// Key -> first entry index, linear probing in a power-of-two table at most
// half full. 0 marks an empty slot (entry 0 is never indexed). The keys sit
// apart from the slots, in the order they came, so that the slots stay small
// (the tables count their entries in 16 bits) and growing moves no key: a
// start indexes every unit name at once.
template <typename Key, typename Ops>
class FlatIndex {
public:
    void clear() {
        slots_.clear();
        keys_.clear();
    }
    // Room for `more` keys besides those held, made at once.
    void reserve(size_t more) {
        const size_t want = keys_.size() + more;
        size_t capacity = slots_.empty() ? 64 : slots_.size();
        while (2 * want > capacity) capacity *= 2;
        if (capacity > slots_.size()) Rehash(capacity);
        // Doubling still, for the look-ups that catch up one entry at a time.
        if (want > keys_.capacity()) keys_.reserve(std::max(want, 2 * keys_.capacity()));
    }
    // Keeps an existing key's entry: the first one in table order wins.
    void emplace(Key key, int value) {
        if (2 * (keys_.size() + 1) > slots_.size()) Rehash(slots_.empty() ? 64 : 2 * slots_.size());
        const auto h = static_cast<uint32_t>(Ops::Hash(key));
        size_t i = h & (slots_.size() - 1);
        for (; slots_[i].value != 0; i = (i + 1) & (slots_.size() - 1))
            if (slots_[i].hash == h && Ops::Equal(keys_[slots_[i].key], key)) return;
        slots_[i] = Slot{h, static_cast<uint16_t>(keys_.size()), static_cast<int16_t>(value)};
        keys_.push_back(std::move(key));
    }
    int find(const typename Ops::View& key) const {
        if (keys_.empty()) return 0;
        const auto h = static_cast<uint32_t>(Ops::Hash(key));
        for (size_t i = h & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& s = slots_[i];
            if (s.value == 0) return 0;
            if (s.hash == h && Ops::Equal(keys_[s.key], key)) return s.value;
        }
    }

private:
    struct Slot {
        uint32_t hash = 0;  // the low half of the key's hash
        uint16_t key = 0;   // in keys_
        int16_t value = 0;
    };
    void Rehash(size_t capacity) {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        for (const Slot& s : old) {
            if (s.value == 0) continue;
            size_t i = s.hash & (capacity - 1);
            while (slots_[i].value != 0) i = (i + 1) & (capacity - 1);
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::vector<Key> keys_;
};

template <typename Map>
struct Index {
    Map map;
    int indexed = 0;
    int fund = -1;  // FundCount the dimension keys were built for
};

using NameIndex = Index<FlatIndex<std::string, NameKey>>;
using DimsIndex = Index<FlatIndex<DimWords, DimsKey>>;

NameIndex unitIndex;
// The reserved words as a set (ReservedWords counts from 0), with the first
// bytes they begin with: most words the evaluator asks about begin with none
// of them, and neither do their forms without "s" or "es" then, unless such a
// form is empty.
struct ReservedIndex {
    FlatIndex<std::string, NameKey> set;
    std::array<bool, 256> begins{};
    bool empty = false;  // whether "" is a reserved word
    size_t indexed = 0;
} reservedIndex;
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
    if (last > ix.indexed) ix.map.reserve(static_cast<size_t>(last - ix.indexed));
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

}  // namespace

void DropTableIndexes() {
    leadingIndex = {};
    unitIndex = {};
    reservedIndex = {};
    prefixIndex = {};
    typeNameIndex = {};
    typeDimsIndex = {};
    defaultDimsIndex = {};
}

static int FindName(const NameIndex& ix, std::string_view name) { return ix.map.find(name); }

[[gnu::noinline]] static void CatchUpUnits() {
    CatchUp(unitIndex, Units, UnitCount, false, [](const Quantity& q) { return q.Name; });
}

// The unit index, caught up. The usual case, nothing appended since, costs
// one comparison: every word the evaluator reads comes through here.
static inline const NameIndex& UnitIndex() {
    if (unitIndex.indexed != UnitCount || unitIndex.indexed == 0) CatchUpUnits();
    return unitIndex;
}

// An entry whose name + "s" is the word is an entry named word minus "s".
[[gnu::noinline]] static int FindPlural(const NameIndex& ix, std::string_view word) {
    if (word.size() >= 1 && word.back() == 's')
        if (int k = FindName(ix, word.substr(0, word.size() - 1))) return k;
    if (word.size() >= 2 && word.ends_with("es"))
        if (int k = FindName(ix, word.substr(0, word.size() - 2))) return k;
    return 0;
}

int FindUnit(std::string_view word) {
    const NameIndex& ix = UnitIndex();
    if (int k = FindName(ix, word)) return k;
    return FindPlural(ix, word);
}

int FindUnitNamed(std::string_view name) { return FindName(UnitIndex(), name); }

bool IsReserved(std::string_view word) {
    ReservedIndex& ix = reservedIndex;
    if (ReservedWords.size() != ix.indexed) {
        if (ReservedWords.size() < ix.indexed) ix = {};
        ix.set.reserve(ReservedWords.size() - ix.indexed);
        for (size_t i = ix.indexed; i < ReservedWords.size(); ++i) {
            const std::string& w = ReservedWords[i];
            ix.set.emplace(w, 1);
            if (w.empty())
                ix.empty = true;
            else
                ix.begins[static_cast<unsigned char>(w[0])] = true;
        }
        ix.indexed = ReservedWords.size();
    }
    if (!ix.empty && (word.empty() || !ix.begins[static_cast<unsigned char>(word[0])])) return false;
    auto has = [&](std::string_view w) { return ix.set.find(w) != 0; };
    if (has(word)) return true;
    if (word.size() >= 1 && word.back() == 's' && has(word.substr(0, word.size() - 1))) return true;
    return word.size() >= 2 && word.ends_with("es") && has(word.substr(0, word.size() - 2));
}

int FindPrefix(std::string_view name) {
    CatchUp(prefixIndex, Prefixes, PrefixCount, false, [](const Prefix& p) { return p.Name; });
    return FindName(prefixIndex, name);
}

[[gnu::noinline]] static void CatchUpLeading() {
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
}

int FindLeadingPrefix(std::string_view word) {
    const LeadingIndex& ix = leadingIndex;
    if (ix.indexed != PrefixCount || ix.indexed == 0) CatchUpLeading();
    if (!word.empty()) {
        for (int k : ix.byFirst[static_cast<unsigned char>(word[0])]) {
            if (ix.firstEmpty != 0 && k > ix.firstEmpty) break;
            const std::string& name = Prefixes[static_cast<size_t>(k)].Name;
            if (name.size() <= word.size() && SameBytes(name.data(), word.data(), name.size())) return k;
        }
    }
    return ix.firstEmpty;
}

int FindTypeByName(std::string_view name) {
    CatchUp(typeNameIndex, Types, TypeCount, false, [](const QuantityType& t) { return t.Name; });
    return FindName(typeNameIndex, name);
}

[[gnu::noinline]] static void CatchUpTypeDims() {
    CatchUp(typeDimsIndex, Types, TypeCount, true, [](const QuantityType& t) { return MaskedDims(t.Dims); });
}

[[gnu::noinline]] static void CatchUpDefaultDims() {
    CatchUp(defaultDimsIndex, Defaults, DefaultCount, true,
            [](const Quantity& q) { return MaskedDims(q.Dims); });
}

// Whether an index by dimensions is up to date; otherwise CatchUp decides.
static bool Current(const DimsIndex& ix, int count) {
    return ix.indexed == count && ix.indexed != 0 && ix.fund == FundCount;
}

int FindTypeByDims(const DimVector& d) {
    if (!Current(typeDimsIndex, TypeCount)) CatchUpTypeDims();
    return typeDimsIndex.map.find(MaskedDims(d));
}

int FindDefaultByDims(const DimVector& d) {
    if (!Current(defaultDimsIndex, DefaultCount)) CatchUpDefaultDims();
    return defaultDimsIndex.map.find(MaskedDims(d));
}

}  // namespace kelunor
