#include "engine/word_index.h"

#include <algorithm>

#include "engine/tables.h"

namespace kelunor::detail {
namespace {

WordIndex index;

void Build(WordIndex& ix) {
    ix = WordIndex{};
    ix.unitCount = UnitCount;
    ix.prefixCount = PrefixCount;
    const int units = std::min<int>(UnitCount, static_cast<int>(Units.size()) - 1);
    for (int k = 1; k <= units; ++k) {
        const std::string& name = Units[static_cast<size_t>(k)].Name;
        if (!name.empty() && FindUnit(name) == k) ix.byName.push_back(k);
    }
    const auto name = [](int k) -> const std::string& { return Units[static_cast<size_t>(k)].Name; };
    ix.byLength = ix.byName;
    std::stable_sort(ix.byName.begin(), ix.byName.end(), [&](int a, int b) { return name(a) < name(b); });
    std::stable_sort(ix.byLength.begin(), ix.byLength.end(),
                     [&](int a, int b) { return name(a).size() < name(b).size(); });
    const int prefixes = std::min<int>(PrefixCount, static_cast<int>(Prefixes.size()) - 1);
    for (int p = 1; p <= prefixes; ++p) {
        const std::string& n = Prefixes[static_cast<size_t>(p)].Name;
        if (!n.empty() && FindPrefix(n) == p) ix.prefixes.push_back(p);
    }
    ix.fullNames.assign(static_cast<size_t>(units) + 1, std::string());
    ix.fullNameMade.assign(static_cast<size_t>(units) + 1, false);
}

void BuildDeletions(WordIndex& ix) {
    const auto name = [](int k) -> const std::string& { return Units[static_cast<size_t>(k)].Name; };
    std::vector<std::string> variants;
    for (int k : ix.byName) {
        // No word that long is looked for.
        if (name(k).size() > MaxIndexedLength) continue;
        ix.longestName = std::max(ix.longestName, name(k).size());
        Deletions(name(k), MaxDeletes, variants);
        for (const std::string& v : variants) ix.deletions.emplace_back(HashWord(v), k);
    }
    std::sort(ix.deletions.begin(), ix.deletions.end());
    ix.deletionsMade = true;
}

}  // namespace

WordIndex& Words() {
    if (index.unitCount != UnitCount || index.prefixCount != PrefixCount) Build(index);
    return index;
}

WordIndex& WordsWithDeletions() {
    WordIndex& ix = Words();
    if (!ix.deletionsMade) BuildDeletions(ix);
    return ix;
}

void DropWordIndex() { index = WordIndex{}; }

uint64_t HashWord(std::string_view w) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (char c : w) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    return h;
}

void Deletions(std::string_view w, int deletes, std::vector<std::string>& out) {
    out.clear();
    out.emplace_back(w);
    size_t from = 0;
    for (int d = 0; d < deletes; ++d) {
        const size_t to = out.size();
        for (size_t i = from; i < to; ++i) {
            for (size_t j = 0; j < out[i].size(); ++j) {
                std::string v = out[i];
                v.erase(j, 1);
                out.push_back(std::move(v));
            }
        }
        // Each string once: sorted and made unique level by level, so that
        // the next level starts from distinct strings.
        std::sort(out.begin() + static_cast<std::ptrdiff_t>(to), out.end());
        out.erase(std::unique(out.begin() + static_cast<std::ptrdiff_t>(to), out.end()), out.end());
        from = to;
    }
}

}  // namespace kelunor::detail
