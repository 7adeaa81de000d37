// The units tables: fundamental units, units, prefixes, types and default
// output units, with their look-ups. Every table is indexed from 0; entries
// 1..count are in use in definition order, which is the tie-break of every
// look-up (first match wins). Entry 0 is never returned (0 means not found).
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace kelunor {

inline constexpr int MaxFund = 12;

// Exponents of the fundamental units, positions 1..MaxFund.
struct DimVector {
    std::array<int16_t, MaxFund> e{};
    int16_t& operator[](int i) { return e[static_cast<size_t>(i - 1)]; }
    int16_t operator[](int i) const { return e[static_cast<size_t>(i - 1)]; }
};

struct Quantity {
    std::string Name;
    double Value = 0;
    DimVector Dims;
};

struct Prefix {
    std::string Name;
    double Factor = 0;
};

struct QuantityType {
    std::string Name;
    DimVector Dims;
};

inline const DimVector ZeroDims{};

inline constexpr std::string_view WordChars = "$_abcdefghijklmnopqrstuvwxyz";
inline constexpr std::string_view NumberChars = "-0.123456789";

// Storage blocks: a table grows by this many entries when its count reaches
// a multiple of it.
inline constexpr int UnitBlock = 300;
inline constexpr int PrefixBlock = 25;
inline constexpr int TypeBlock = 100;
inline constexpr int DefaultBlock = 100;

// The largest value of a table counter (they are signed 16-bit).
inline constexpr int MaxTableCount = 32767;

extern std::vector<Quantity> Units;
extern std::vector<Prefix> Prefixes;
extern std::vector<QuantityType> Types;
extern std::vector<Quantity> Defaults;
extern int16_t UnitCount, PrefixCount, TypeCount, DefaultCount, FundCount;

// The reserved words, in definition order: words that are no unit and must
// not be read through a prefix either ("db" is not deci + byte). A unit of
// the same name, defined before or after, still wins.
extern std::vector<std::string> ReservedWords;

// Makes room for entry count+1 by the block rule. Used by every append and by
// the data-file reader, which grows the tables the same way.
void GrowForEntry(std::vector<Quantity>& table, int index, int block);
void GrowForEntry(std::vector<Prefix>& table, int index, int block);
void GrowForEntry(std::vector<QuantityType>& table, int index, int block);

// Appends by the block rule and returns the new entry's index. The caller
// makes sure the count stays within MaxTableCount.
int AppendUnit(const Quantity& q);
int AppendPrefix(const Prefix& p);
int AppendType(const QuantityType& t);
int AppendDefault(const Quantity& q);
void AppendReserved(const std::string& word);

// Members of WordChars and of NumberChars. Inline: the evaluator asks for
// every character it scans.
inline bool IsWordChar(char c) { return (c >= 'a' && c <= 'z') || c == '$' || c == '_'; }
inline bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }
// Whether "per", the word for a division, stands at offset i of t as a whole
// word: no word character right before or after it.
inline bool IsPerAt(std::string_view t, size_t i) {
    return t.substr(i, 3) == "per" && (i + 3 >= t.size() || !IsWordChar(t[i + 3])) &&
           (i == 0 || !IsWordChar(t[i - 1]));
}

// Inline: every sum, conversion and calculation compares vectors.
inline bool DimsEqual(const DimVector& a, const DimVector& b) {
    for (int i = 1; i <= FundCount; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A vector's twelve exponents as three machine words, for copying, hashing
// and comparing whole vectors at once.
using DimWords = std::array<uint64_t, 3>;
static_assert(sizeof(DimWords) == sizeof(DimVector::e));

namespace detail {
constexpr std::array<DimWords, MaxFund + 1> MakeDimMasks() {
    std::array<DimWords, MaxFund + 1> masks{};
    for (int n = 0; n <= MaxFund; ++n) {
        std::array<int16_t, MaxFund> keep{};
        for (int i = 0; i < n; ++i) keep[static_cast<size_t>(i)] = -1;
        // Built in the vector's own memory order, so right on either endianness.
        masks[static_cast<size_t>(n)] = std::bit_cast<DimWords>(keep);
    }
    return masks;
}
inline constexpr std::array<DimWords, MaxFund + 1> DimMasks = MakeDimMasks();
}  // namespace detail

// The words that keep positions 1..n of a vector and clear the others; n is
// taken within 0..MaxFund.
inline const DimWords& DimMask(int n) {
    return detail::DimMasks[static_cast<size_t>(n < 0 ? 0 : (n > MaxFund ? MaxFund : n))];
}

namespace detail {
// Word j of a vector's exponents, read where the vector lies: a copy of the
// whole vector would go through the stack, one wide store read back in
// narrower pieces.
inline uint64_t DimWordAt(const DimVector& d, size_t j) {
    uint64_t w;
    std::memcpy(&w, reinterpret_cast<const char*>(d.e.data()) + j * sizeof w, sizeof w);
    return w;
}
}  // namespace detail

// DimsEqual by whole words, for the comparisons of every calculation:
// DimMask(FundCount) keeps exactly the positions that DimsEqual compares,
// and the words differ there when their exclusive or does.
inline bool SameDims(const DimVector& a, const DimVector& b) {
    static_assert(sizeof(DimWords) == 3 * sizeof(uint64_t));
    const DimWords& keep = DimMask(FundCount);
    using detail::DimWordAt;
    return (((DimWordAt(a, 0) ^ DimWordAt(b, 0)) & keep[0]) |
            ((DimWordAt(a, 1) ^ DimWordAt(b, 1)) & keep[1]) |
            ((DimWordAt(a, 2) ^ DimWordAt(b, 2)) & keep[2])) == 0;
}

// The words of d with the positions above FundCount cleared: only positions
// 1..FundCount take part in comparisons. Inline: the evaluator copies every
// unit it meets this way, and every look-up by dimensions hashes it.
inline DimWords MaskedDims(const DimVector& d) {
    DimWords w = std::bit_cast<DimWords>(d.e);
    const DimWords& m = DimMask(FundCount);
    for (size_t j = 0; j < w.size(); ++j) w[j] &= m[j];
    return w;
}

// The look-ups. Each gives the first entry, in table order, that matches, or
// 0. The program answers them through the indexes of table_index.cpp; the
// Scan functions below define what the answers are.
//
// Exact name, then name + "s", then name + "es".
int FindUnit(std::string_view word);
// The exact name only.
int FindUnitNamed(std::string_view name);
// Whether word is a reserved word, or one followed by "s" or "es", as a unit
// name is matched.
bool IsReserved(std::string_view word);
int FindPrefix(std::string_view name);
// The first prefix, in table order, whose name is a leading part of word.
int FindLeadingPrefix(std::string_view word);
int FindTypeByName(std::string_view name);
int FindTypeByDims(const DimVector& d);
int FindDefaultByDims(const DimVector& d);

// The plain algorithm: linear scans over entries 1..count in table order.
// Slow on real tables; the indexes must give exactly these answers (their
// tests compare the two).
//
// Three passes: a unit named word, then one whose name + "s" is word, then one
// whose name + "es" is word.
int ScanUnit(std::string_view word);
int ScanUnitNamed(std::string_view name);
bool ScanReserved(std::string_view word);
int ScanPrefix(std::string_view name);
int ScanLeadingPrefix(std::string_view word);
int ScanTypeByName(std::string_view name);
int ScanTypeByDims(const DimVector& d);
int ScanDefaultByDims(const DimVector& d);

// The unit of dimension i; an internal error when there is none.
int FundamentalUnitIndex(int i);
// The unit vector of dimension i (1 at position i).
DimVector UnitDims(int i);
void SetDefaultUnit(const std::string& name, double value, const DimVector& d, bool replace);
bool IsLegalWord(std::string_view w);

// Makes the calculator re-evaluate X and recompute (it appends one blank to
// the X field). The calculator window installs the action; without one it
// does nothing.
using RefreshAction = void (*)(void* context);
void SetRefreshCalculator(RefreshAction action, void* context);
void RefreshCalculator();

}  // namespace kelunor
