// Whether a field that reads without error may have notes at all: every
// field of a batch comes through here, and most have none. FieldNotes stays
// what decides the notes; tests/cli/notes_test.cpp holds this to it.
//
// A field in ASCII without capitals is read as it stands (NormaliseInput and
// lower-casing leave it alone), so its words are its runs of word
// characters, and its only notes are those of a word that reads as a unit
// AmbiguousWords lists. Such a word holds the unit's name; a run that holds
// one is read by the evaluator's own look-ups (UnitReadAs, the unit of
// ReadWord's reading) to see whether it is that unit, after a prefix or as a
// plural, or another unit that merely holds the name ("newton", "tonne"). A
// capital or a byte beyond ASCII anywhere leaves the field to FieldNotes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "calc/shortcuts.h"
#include "cli/notes.h"
#include "engine/ambiguous_words.h"
#include "engine/reading.h"
#include "engine/tables.h"

namespace kelunor::cli {
namespace {

// The distinct runs of three letters that end the listed names: a name is
// looked for only where its last three letters stand. A shorter name has no
// such run, and the names are then looked for at every byte instead, slower
// but as right.
struct EndTriples {
    std::array<std::array<char, 3>, AmbiguousWordCount> triples{};
    size_t count = 0;
    bool everyByte = false;
};

constexpr EndTriples MakeEndTriples() {
    EndTriples e;
    for (const AmbiguousWord& a : AmbiguousWords) {
        const std::string_view w = a.word;
        if (w.size() < 3) {
            e.everyByte = true;
            continue;
        }
        const std::array<char, 3> triple = {w[w.size() - 3], w[w.size() - 2], w.back()};
        bool known = false;
        for (size_t t = 0; t < e.count; ++t) known = known || e.triples[t] == triple;
        if (!known) e.triples[e.count++] = triple;
    }
    return e;
}

constexpr EndTriples Ends = MakeEndTriples();

constexpr std::array<std::string_view, AmbiguousWordCount> Names = [] {
    std::array<std::string_view, AmbiguousWordCount> n{};
    for (size_t a = 0; a < AmbiguousWordCount; ++a) n[a] = AmbiguousWords[a].word;
    return n;
}();

// Whether the run of word characters around text[at, at + length), a listed
// name, reads as a listed unit. A unit is found only for a word that begins
// with its name (a plural adds to it), so the name stands either at the start
// of the run or right after the prefix the run is read with: where what
// stands before it is no prefix at all ("kilonewton", "assayton"), the run
// is not looked up.
bool RunReadsAsListed(std::string_view text, size_t at, size_t length) {
    size_t begin = at, end = at + length;
    while (begin > 0 && IsWordChar(text[begin - 1])) --begin;
    if (begin < at && FindPrefix(text.substr(begin, at - begin)) == 0) return false;
    while (end < text.size() && IsWordChar(text[end])) ++end;
    const int unit = UnitReadAs(text.substr(begin, end - begin));
    if (unit == 0) return false;
    const std::string& name = Units[static_cast<size_t>(unit)].Name;
    for (std::string_view listed : Names)
        if (name == listed) return true;
    return false;
}

bool IsNoted(char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; }

// The same answer a byte at a time, for names the eight-byte test cannot
// look for.
bool EveryByteMayHaveNotes(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsNoted(text[i])) return true;
        for (std::string_view name : Names)
            if (!name.empty() && text.substr(i).starts_with(name) && RunReadsAsListed(text, i, name.size()))
                return true;
    }
    return false;
}

// Whether a listed name that reads as a listed unit ends at text[end], its
// last three letters before it.
bool NameEndsAt(std::string_view text, size_t end) {
    for (std::string_view name : Names) {
        if (name.size() > end) continue;
        const char* t = text.data() + end - name.size();
        size_t same = 0;
        while (same + 3 < name.size() && t[same] == name[same]) ++same;
        if (same + 3 >= name.size() && RunReadsAsListed(text, end - name.size(), name.size())) return true;
    }
    return false;
}

// Eight bytes of the text as one word, the first byte lowest whatever the
// machine's byte order.
constexpr uint64_t Ones = 0x0101010101010101u;
constexpr uint64_t Highs = Ones * 0x80;

uint64_t Load8(const char* p) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
    return x;
}

uint32_t Load4(const char* p) {
    uint32_t x;
    std::memcpy(&x, p, sizeof x);
    if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap32(x);
    return x;
}

// A text of one to seven bytes, zeros after it.
uint64_t LoadShort(std::string_view text) {
    const char* p = text.data();
    const size_t n = text.size();
    if (n >= 4) return Load4(p) | uint64_t{Load4(p + n - 4)} << 8 * (n - 4);
    const auto byte = [&](size_t b) { return uint64_t{static_cast<unsigned char>(p[b])} << 8 * b; };
    return byte(0) | byte(n / 2) | byte(n - 1);
}

// The bytes of x, all of them below 0x80, that are c, each marked by its
// high bit: (x ^ c) is zero there, and adding 0x7F to a byte below 0x80
// sets its high bit unless it is zero, with no carry into the next byte.
uint64_t Equal(uint64_t x, char c) {
    return ~((x ^ (Ones * static_cast<unsigned char>(c))) + Ones * 0x7F) & Highs;
}

// The capitals of x, all of its bytes below 0x80: at least 'A', below '['.
uint64_t Capitals(uint64_t x) { return (x + Ones * (0x80 - 'A')) & ~(x + Ones * (0x80 - 'Z' - 1)) & Highs; }

// The first letters of the runs of three in x that end a listed name.
uint64_t TripleStarts(uint64_t x) {
    uint64_t m = 0;
    for (size_t t = 0; t < Ends.count; ++t)
        m |= Equal(x, Ends.triples[t][0]) & Equal(x, Ends.triples[t][1]) >> 8 &
             Equal(x, Ends.triples[t][2]) >> 16;
    return m;
}

// Two words of eight bytes side by side, which the processor compares a
// byte at a time in one register; and the same sixteen bytes as bytes.
using TwoWords = uint64_t __attribute__((vector_size(16)));
using SixteenBytes = signed char __attribute__((vector_size(16)));
using SixteenUnsigned = unsigned char __attribute__((vector_size(16)));

// The bytes of interest in x: a byte beyond ASCII, a capital, the first of
// three letters that end a listed name. Each test leaves all bits of a byte
// set where it holds; the shifts bring the next byte and the one after it
// of each word to the byte before them. A capital plus 0x3F is from 0x80 to
// 0x99, below -102 as a signed byte, where every other byte below 0x80 is
// not.
// Kinds false leaves the first two tests out, for a text already known to
// hold neither kind of byte.
template <bool Kinds = true>
TwoWords OfInterest(TwoWords x) {
    const SixteenBytes b = reinterpret_cast<SixteenBytes>(x);
    TwoWords m{};
    if constexpr (Kinds) {
        const SixteenBytes shifted = reinterpret_cast<SixteenBytes>(reinterpret_cast<SixteenUnsigned>(x) +
                                                                    static_cast<unsigned char>(0x80 - 'A'));
        m = reinterpret_cast<TwoWords>((b < 0) | (shifted < static_cast<signed char>('Z' - 'A' + 1 - 0x80)));
    }
    for (size_t t = 0; t < Ends.count; ++t)
        m |= reinterpret_cast<TwoWords>(b == Ends.triples[t][0]) &
             reinterpret_cast<TwoWords>(b == Ends.triples[t][1]) >> 8 &
             reinterpret_cast<TwoWords>(b == Ends.triples[t][2]) >> 16;
    return m;
}

bool Any(TwoWords m) { return (m[0] | m[1]) != 0; }

// For eight bytes from text[start]: a capital or a byte beyond ASCII
// decides at once, and a name is looked for where the three letters that
// end one stand, from byte `from` of the eight on.
bool WordMayHaveNotes(std::string_view text, size_t start, uint64_t x, size_t from = 0) {
    if ((x & Highs) || Capitals(x)) return true;
    for (uint64_t t = TripleStarts(x) >> 8 * from << 8 * from; t != 0; t &= t - 1)
        if (NameEndsAt(text, start + static_cast<size_t>(std::countr_zero(t)) / 8 + 3)) return true;
    return false;
}

// The text of eight bytes or more as blocks of up to fourteen, each as two
// words, the second ending where the block ends, so that every run of three
// bytes in the block stands whole in one of them; the next block begins two
// bytes before this one ends. f(begin, end, words) for each block until it
// says true.
template <class F>
bool AnyBlock(std::string_view text, F f) {
    const size_t n = text.size();
    for (size_t begin = 0;;) {
        const size_t end = std::min(n, begin + 14);
        if (f(begin, end, TwoWords{Load8(text.data() + begin), Load8(text.data() + end - 8)})) return true;
        if (end == n) return false;
        begin = std::min(end - 2, n - 8);
    }
}

// Whether any byte of the text is of interest. It calls nothing, so that
// the usual field, which has none, costs a few dozen instructions.
template <bool Kinds = true>
bool AnyOfInterest(std::string_view text) {
    if (text.size() < 8) return !text.empty() && Any(OfInterest<Kinds>(TwoWords{LoadShort(text), 0}));
    return AnyBlock(text, [](size_t, size_t, TwoWords x) { return Any(OfInterest<Kinds>(x)); });
}

// The second word of a block looks only at the runs of three that the first
// does not hold whole.
[[gnu::noinline]] bool InterestingMayHaveNotes(std::string_view text) {
    if (text.size() < 8) return WordMayHaveNotes(text, 0, LoadShort(text));
    return AnyBlock(text, [&](size_t begin, size_t end, TwoWords x) {
        const TwoWords m = OfInterest(x);
        return (m[0] && WordMayHaveNotes(text, begin, x[0])) ||
               (m[1] && WordMayHaveNotes(text, end - 8, x[1], begin + 14 - end));
    });
}

}  // namespace

bool MayHaveNotes(std::string_view text) {
    if constexpr (Ends.everyByte) return EveryByteMayHaveNotes(text);
    return AnyOfInterest(text) && InterestingMayHaveNotes(text);
}

// A capital or a byte beyond ASCII decides at once, as in MayHaveNotes; a
// text with neither is looked at only for the names.
bool MayHaveNotes(std::string_view text, uint8_t kinds) {
    if constexpr (Ends.everyByte) return EveryByteMayHaveNotes(text);
    if (kinds & (ByteBeyondAscii | ByteCapital)) return true;
    return AnyOfInterest<false>(text) && InterestingMayHaveNotes(text);
}

}  // namespace kelunor::cli
