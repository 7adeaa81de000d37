#include "engine/suggest.h"

#include <algorithm>
#include <array>

#include "engine/reading.h"
#include "engine/tables.h"
#include "engine/text.h"
#include "engine/word_index.h"

namespace kelunor {
namespace {

// No unit name is nearly this long; a longer word is not looked at.
constexpr size_t LongestWord = detail::MaxIndexedLength - detail::MaxDeletes;

// Insertions, deletions, substitutions and swaps of neighbours (the optimal
// string alignment distance); anything above limit is limit + 1.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return limit + 1;
    std::array<std::array<uint8_t, LongestWord + detail::MaxDeletes + 1>, 3> rows{};
    const size_t n = b.size();
    auto* prev2 = &rows[0];
    auto* prev = &rows[1];
    auto* cur = &rows[2];
    for (size_t j = 0; j <= n; ++j) (*prev)[j] = static_cast<uint8_t>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        (*cur)[0] = static_cast<uint8_t>(i);
        uint8_t best = (*cur)[0];
        for (size_t j = 1; j <= n; ++j) {
            const uint8_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            uint8_t d =
                std::min({static_cast<uint8_t>((*prev)[j] + 1), static_cast<uint8_t>((*cur)[j - 1] + 1),
                          static_cast<uint8_t>((*prev)[j - 1] + cost)});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d = std::min(d, static_cast<uint8_t>((*prev2)[j - 2] + 1));
            (*cur)[j] = d;
            best = std::min(best, d);
        }
        if (best > limit) return limit + 1;
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return std::min<size_t>((*prev)[n], limit + 1);
}

struct Candidate {
    std::string word;
    size_t distance;
    int unit, prefix;  // prefix 0 for a unit name alone
};

class Search {
public:
    Search(std::string_view word, size_t limit) : word_(word), limit_(limit) {}

    // The units within `budget` edits of text, each after the prefix.
    void Near(std::string_view text, size_t budget, int prefix) {
        const detail::WordIndex& ix = detail::WordsWithDeletions();
        // Longer than every name by more than the edits left: nothing is near.
        if (text.size() > ix.longestName + budget) return;
        detail::Deletions(text, static_cast<int>(std::min<size_t>(budget, detail::MaxDeletes)), variants_);
        for (const std::string& v : variants_) {
            const uint64_t h = detail::HashWord(v);
            auto it =
                std::lower_bound(ix.deletions.begin(), ix.deletions.end(), std::pair<uint64_t, int>(h, 0));
            for (; it != ix.deletions.end() && it->first == h; ++it) {
                // The names too long or too short for the edits left.
                const size_t n = Units[static_cast<size_t>(it->second)].Name.size();
                if (n + budget >= text.size() && n <= text.size() + budget) Consider(it->second, prefix);
            }
        }
    }

    std::vector<Candidate>& Found() { return found_; }

private:
    // The unit with the ending of the three (none, "s", "es") nearest the
    // word, the shorter on a tie.
    void Consider(int unit, int prefix) {
        // A unit is met once for each variant it shares with the word.
        for (const auto& [u, p] : considered_)
            if (u == unit && p == prefix) return;
        considered_.emplace_back(unit, prefix);
        std::string stem = prefix ? Prefixes[static_cast<size_t>(prefix)].Name : std::string();
        stem += Units[static_cast<size_t>(unit)].Name;
        std::string best;
        size_t bestDistance = limit_ + 1;
        for (std::string_view ending : {"", "s", "es"}) {
            std::string w = stem + std::string(ending);
            if (w == word_) continue;
            const size_t d = EditDistance(word_, w, limit_);
            if (d < bestDistance) bestDistance = d, best = std::move(w);
        }
        if (bestDistance > limit_) return;
        found_.push_back({std::move(best), bestDistance, unit, prefix});
    }

    std::string_view word_;
    size_t limit_;
    std::vector<std::string> variants_;
    std::vector<Candidate> found_;
    std::vector<std::pair<int, int>> considered_;
};

// Whether the evaluator reads the word as this prefix and unit, and the two
// are written alike (kilometer and km, not kmeter or ffurlong).
bool ReadsAsFound(const Candidate& c) {
    const WordReading r = ReadWord(c.word);
    if (r.how == WordReading::How::Unknown) return false;
    return c.prefix == 0 ||
           (r.prefix == Prefixes[static_cast<size_t>(c.prefix)].Name && NamesMatch(c.prefix, c.unit));
}

// The text as typed, and without a plural ending it may have.
void AllEndings(Search& s, std::string_view text, size_t budget, int prefix) {
    // A part as short as a short word is allowed as few edits.
    if (text.size() <= 4) budget = std::min<size_t>(budget, 1);
    s.Near(text, budget, prefix);
    if (text.ends_with('s')) s.Near(text.substr(0, text.size() - 1), budget, prefix);
    if (text.ends_with("es")) s.Near(text.substr(0, text.size() - 2), budget, prefix);
}

}  // namespace

std::vector<std::string> Suggestions(std::string_view typed, size_t max) {
    std::vector<std::string> out;
    const std::string word = AsciiLowered(typed);
    if (word.empty() || word.size() > LongestWord || max == 0) return out;
    const size_t limit = word.size() <= 4 ? 1 : 2;
    Search s(word, limit);
    AllEndings(s, word, limit, 0);
    // A prefix as typed, or a full prefix one edit off, before a unit within
    // the edits left.
    for (int p : detail::Words().prefixes) {
        const std::string& name = Prefixes[static_cast<size_t>(p)].Name;
        for (size_t length : {name.size(), name.size() + 1, name.size() - 1}) {
            if (length == 0 || length >= word.size()) continue;
            const std::string_view head = std::string_view(word).substr(0, length);
            const size_t d = head == name ? 0 : name.size() >= 4 ? EditDistance(head, name, 1) : limit + 1;
            if (d <= limit) AllEndings(s, std::string_view(word).substr(length), limit - d, p);
            if (d == 0) break;
        }
    }
    std::vector<Candidate>& found = s.Found();
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.word.size() != b.word.size()) return a.word.size() < b.word.size();
        if ((a.prefix == 0) != (b.prefix == 0)) return a.prefix == 0;
        if (a.unit != b.unit) return a.unit < b.unit;
        return a.prefix < b.prefix;
    });
    // Each word once, and only what the evaluator reads so.
    for (size_t i = 0; i < found.size() && out.size() < max; ++i) {
        bool before = false;
        for (const std::string& w : out) before = before || w == found[i].word;
        if (!before && ReadsAsFound(found[i])) out.push_back(found[i].word);
    }
    return out;
}

void DropSuggestionIndex() { detail::DropWordIndex(); }

void PrepareSuggestionIndex() { detail::WordsWithDeletions(); }

}  // namespace kelunor
