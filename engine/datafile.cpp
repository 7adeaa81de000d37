#include "engine/datafile.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/checksum_block.h"
#include "engine/fileio.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/state.h"
#include "engine/tables.h"

namespace kelunor {

int32_t DefChecksum = 0;
int32_t RecordedDefChecksum = 0;
int32_t ShippedDefChecksum = ShippedDefChecksumValue;
bool DataFileOfOlderFormat = false;

namespace {

constexpr size_t TagSize = 9;
constexpr size_t CountsOffset = 19;
constexpr size_t RecordsOffset = 29;
// Five 16-bit counts lie between: fundamental units, prefixes, units, kinds, defaults.
static_assert(RecordsOffset == CountsOffset + 5 * sizeof(int16_t));
// Smallest records: a name of length 0 and the fixed fields.
constexpr size_t MinPrefixRecord = 2 + 8;
constexpr size_t MinQuantityRecord = 2 + 8 + 2 * MaxFund;
constexpr size_t MinTypeRecord = 2 + 2 * MaxFund;
constexpr size_t MaxNameLength = 0xFFFF;

const char* const MsgScanError = "Error trying to scan KELUNOR.DEF:";
const char* const MsgReadError = "Error trying to read KELUNOR.DAT:";
const char* const MsgWriteError = "Error trying to write KELUNOR.DAT:";

void ShowFileError(const char* text, const std::string& osText) {
    ShowMessage(std::string(text) + LineBreak + osText, ProgramTitle, MsgIcon::Exclamation);
}

[[noreturn]] void Corrupted(const char* text) {
    ShowMessage(text, ProgramTitle, MsgIcon::Exclamation);
    EndProgram(CorruptDataFileStatus);
}

// --- little-endian encoding -------------------------------------------------

void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& b, uint64_t v) {
    for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutI16(std::vector<uint8_t>& b, int16_t v) { PutU16(b, static_cast<uint16_t>(v)); }
void PutDouble(std::vector<uint8_t>& b, double v) { PutU64(b, std::bit_cast<uint64_t>(v)); }
void PutName(std::vector<uint8_t>& b, const std::string& s) {
    PutU16(b, static_cast<uint16_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}
void PutDims(std::vector<uint8_t>& b, const DimVector& d) {
    for (int i = 1; i <= MaxFund; ++i) PutI16(b, d[i]);
}

// A bounds-checked reader over the file's bytes: every read fails, changing
// nothing, when fewer bytes remain than it needs.
class Cursor {
public:
    Cursor(const std::vector<uint8_t>& bytes, size_t pos) : b_(bytes), pos_(pos) {}
    size_t Pos() const { return pos_; }
    size_t Remaining() const { return pos_ <= b_.size() ? b_.size() - pos_ : 0; }

    bool U16(uint16_t& v) {
        if (Remaining() < 2) return false;
        v = static_cast<uint16_t>(b_[pos_] | (b_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool I16(int16_t& v) {
        uint16_t u;
        if (!U16(u)) return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    bool U32(uint32_t& v) {
        if (Remaining() < 4) return false;
        v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | b_[pos_ + static_cast<size_t>(i)];
        pos_ += 4;
        return true;
    }
    bool Double(double& v) {
        if (Remaining() < 8) return false;
        uint64_t u = 0;
        for (int i = 7; i >= 0; --i) u = (u << 8) | b_[pos_ + static_cast<size_t>(i)];
        pos_ += 8;
        v = std::bit_cast<double>(u);
        return true;
    }
    bool Name(std::string& s) {
        uint16_t n;
        const size_t start = pos_;
        if (!U16(n)) return false;
        if (Remaining() < n) {
            pos_ = start;
            return false;
        }
        s.assign(reinterpret_cast<const char*>(b_.data() + pos_), n);
        pos_ += n;
        return true;
    }
    bool Dims(DimVector& d) {
        if (Remaining() < 2 * MaxFund) return false;
        // Checked once for all of them: every record has a vector.
        const uint8_t* p = b_.data() + pos_;
        for (int i = 1; i <= MaxFund; ++i, p += 2) d[i] = static_cast<int16_t>(p[0] | (p[1] << 8));
        pos_ += 2 * MaxFund;
        return true;
    }

private:
    const std::vector<uint8_t>& b_;
    size_t pos_;
};

// The tables of a data file, read completely before any global changes.
struct Contents {
    int32_t recordedDefChecksum = 0;
    int16_t fund = 0;
    std::vector<Prefix> prefixes;
    std::vector<Quantity> units;
    std::vector<QuantityType> types;
    std::vector<Quantity> defaults;
    std::vector<std::string> reserved;
};

// The storage that appending `entries` entries one by one to an empty table
// gives it (GrowForEntry's rule): whole blocks, and entry 0.
size_t StorageFor(size_t entries, int block) {
    const auto b = static_cast<size_t>(block);
    return std::max<size_t>(1, (entries + b - 1) / b) * b + 1;
}

bool ReadQuantities(Cursor& c, int16_t count, std::vector<Quantity>& out) {
    out.resize(static_cast<size_t>(count) + 1);
    for (Quantity& q : out)
        if (!c.Name(q.Name) || !c.Double(q.Value) || !c.Dims(q.Dims)) return false;
    return true;
}

// The reserved words follow the defaults in the present layout: a count and
// the names.
bool ReadReserved(Cursor& c, std::vector<std::string>& out) {
    int16_t n;
    if (!c.I16(n) || n < 0 || c.Remaining() < 2 * static_cast<size_t>(n) + sizeof(double)) return false;
    out.resize(static_cast<size_t>(n));
    for (std::string& word : out)
        if (!c.Name(word)) return false;
    return true;
}

// Reads everything from the counts up to EndMark; false when the file ends
// before EndMark, when a count is impossible, or when EndMark is wrong.
bool ParseTables(const std::vector<uint8_t>& bytes, bool older, Contents& out, size_t& endOfMark) {
    Cursor c(bytes, CountsOffset);
    int16_t fund, np, nu, nt, nd;
    if (!c.I16(fund) || !c.I16(np) || !c.I16(nu) || !c.I16(nt) || !c.I16(nd)) return false;
    if (fund < 0 || fund > MaxFund || np < 0 || nu < 0 || nt < 0 || nd < 0) return false;
    // Every record takes at least its fixed fields, so counts that need more
    // bytes than the file holds are refused before any table is grown.
    const size_t least =
        (static_cast<size_t>(np) + 1) * MinPrefixRecord + (static_cast<size_t>(nu) + 1) * MinQuantityRecord +
        (static_cast<size_t>(nt) + 1) * MinTypeRecord + (static_cast<size_t>(nd) + 1) * MinQuantityRecord +
        (older ? 0 : sizeof(int16_t)) + sizeof(double);
    if (c.Remaining() < least) return false;

    out.fund = fund;
    // Room for the whole storage of a fresh engine's tables (see Install).
    out.prefixes.reserve(StorageFor(static_cast<size_t>(np), PrefixBlock));
    out.units.reserve(StorageFor(static_cast<size_t>(nu), UnitBlock));
    out.types.reserve(StorageFor(static_cast<size_t>(nt), TypeBlock));
    out.defaults.reserve(StorageFor(static_cast<size_t>(nd), DefaultBlock));
    out.prefixes.resize(static_cast<size_t>(np) + 1);
    for (Prefix& p : out.prefixes)
        if (!c.Name(p.Name) || !c.Double(p.Factor)) return false;
    if (!ReadQuantities(c, nu, out.units)) return false;
    out.types.resize(static_cast<size_t>(nt) + 1);
    for (QuantityType& t : out.types)
        if (!c.Name(t.Name) || !c.Dims(t.Dims)) return false;
    if (!ReadQuantities(c, nd, out.defaults)) return false;
    if (!older && !ReadReserved(c, out.reserved)) return false;

    double mark;
    if (!c.Double(mark) || mark != EndMark) return false;
    endOfMark = c.Pos();
    return true;
}

// Every fundamental unit has its unit and a default output unit: the compiler
// always adds both, and showing a quantity or listing the fundamental units
// relies on them. A file without them was not written by this program,
// whatever its checksum says.
bool HasFundamentals(const Contents& c) {
    for (int i = 1; i <= c.fund; ++i) {
        const DimVector want = UnitDims(i);
        bool unit = false, output = false;
        for (size_t k = 1; k < c.units.size() && !unit; ++k) unit = c.units[k].Dims.e == want.e;
        for (size_t k = 1; k < c.defaults.size() && !output; ++k)
            output = std::equal(want.e.begin(), want.e.begin() + c.fund, c.defaults[k].Dims.e.begin());
        if (!unit || !output) return false;
    }
    return true;
}

// A fresh engine's table (no storage yet) takes the entries read in place,
// grown to the size that appending them one by one gives, so that a start
// holds the tables once; a reload keeps the storage it has, as every reload
// does, and appends them.
template <typename T, typename AppendFn>
void Install(std::vector<T>& table, int16_t& count, int block, std::vector<T>& from, AppendFn append) {
    const size_t entries = from.size() - 1;
    if (table.empty()) {
        from.resize(StorageFor(entries, block));
        table.swap(from);
        count = static_cast<int16_t>(entries);
        return;
    }
    GrowForEntry(table, 1, block);
    table[0] = from[0];
    for (size_t i = 1; i < from.size(); ++i) append(from[i]);
}

}  // namespace

int32_t DataFileChecksum(const uint8_t* data, size_t b) {
    return b < 3 ? 0 : WordChecksumOfBlock(data, b, (b - 3) / 2 + 1);
}

void ComputeDefChecksum() {
    DefChecksum = 0;
    InputFile f;
    std::string error;
    if (!f.Open(FileFor("DEF"), error)) {
        ShowFileError(MsgScanError, error);
        return;
    }
    WordChecksummer sum;
    // A few reads of a smaller buffer cost less than the fresh stack pages of
    // one that holds the whole file.
    char chunk[16384];
    bool odd = false;  // a low byte is waiting for its high byte
    uint8_t low = 0;
    for (;;) {
        const long n = f.Read(chunk, sizeof chunk, error);
        if (n < 0) {
            DefChecksum = sum.Value();
            ShowFileError(MsgScanError, error);
            return;
        }
        if (n == 0) break;
        const auto* bytes = reinterpret_cast<const uint8_t*>(chunk);
        auto size = static_cast<size_t>(n);
        if (odd) {
            sum.Add(static_cast<int16_t>(static_cast<uint16_t>(low | (bytes[0] << 8))));
            ++bytes;
            --size;
        }
        AddWordPairs(sum, bytes, size / 2);
        odd = size % 2 != 0;
        if (odd) low = bytes[size - 1];
    }
    // One word more than the full pairs: the last odd byte, or a zero word.
    sum.Add(static_cast<int16_t>(odd ? low : 0));
    DefChecksum = sum.Value();
}

void ReadDataFileHeader() {
    DataFileOfOlderFormat = false;
    // Only the first 17 bytes matter here.
    InputFile f;
    std::string error;
    if (!f.Open(FileFor("DAT"), error)) {
        ShowFileError(MsgReadError, error);
        return;
    }
    uint8_t head[17];
    size_t got = 0;
    while (got < sizeof head) {
        const long n = f.Read(reinterpret_cast<char*>(head) + got, sizeof head - got, error);
        if (n < 0) {
            ShowFileError(MsgReadError, error);
            return;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    f.Close();
    if (got < TagSize || std::memcmp(head, DataFileTag, TagSize) != 0)
        Corrupted("Data file corrupted!  Delete it if you have KELUNOR.DEF");
    float mark = 0;
    if (got >= 13)
        mark = std::bit_cast<float>(static_cast<uint32_t>(head[9] | head[10] << 8 | head[11] << 16 |
                                                          static_cast<uint32_t>(head[12]) << 24));
    // A header cut short after the tag is as damaged as a wrong mark.
    if (got < sizeof head || (mark != FormatMark && mark != OlderFormatMark))
        Corrupted("Corrupted Data file!  Delete it if you have KELUNOR.DEF");
    DataFileOfOlderFormat = mark == OlderFormatMark;
    RecordedDefChecksum = static_cast<int32_t>(head[13] | head[14] << 8 | head[15] << 16 |
                                               static_cast<uint32_t>(head[16]) << 24);
}

bool ReadDataFile() {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(FileFor("DAT"), bytes, error)) {
        ShowFileError(MsgReadError, error);
        return false;
    }
    if (bytes.size() < TagSize || std::memcmp(bytes.data(), DataFileTag, TagSize) != 0)
        Corrupted("Data file KELUNOR.DAT corrupted!  Delete it if you have KELUNOR.DEF");
    Cursor head(bytes, TagSize);
    uint32_t markBits = 0;
    const bool markRead = head.U32(markBits);
    const float mark = std::bit_cast<float>(markBits);
    if (!markRead || (mark != FormatMark && mark != OlderFormatMark))
        Corrupted("Corrupted KELUNOR.DAT file!  Delete it if you have KELUNOR.DEF");

    Contents contents;
    uint32_t recorded = 0;
    size_t b = 0;
    if (!head.U32(recorded) || !ParseTables(bytes, mark == OlderFormatMark, contents, b))
        Corrupted("File KELUNOR.DAT is corrupted!  Delete it if you have KELUNOR.DEF");
    contents.recordedDefChecksum = static_cast<int32_t>(recorded);

    Cursor tail(bytes, b);
    uint32_t stored = 0;
    if (!tail.U32(stored) || static_cast<int32_t>(stored) != DataFileChecksum(bytes.data(), b))
        Corrupted("CRC check shows KELUNOR.DAT is corrupted!  Delete it if you have KELUNOR.DEF");
    if (!HasFundamentals(contents))
        Corrupted("File KELUNOR.DAT is corrupted!  Delete it if you have KELUNOR.DEF");

    RecordedDefChecksum = contents.recordedDefChecksum;
    ResetForReload();
    FundCount = contents.fund;
    Install(Prefixes, PrefixCount, PrefixBlock, contents.prefixes, AppendPrefix);
    Install(Units, UnitCount, UnitBlock, contents.units, AppendUnit);
    Install(Types, TypeCount, TypeBlock, contents.types, AppendType);
    Install(Defaults, DefaultCount, DefaultBlock, contents.defaults, AppendDefault);
    for (const std::string& word : contents.reserved) AppendReserved(word);
    return true;
}

bool EncodeDataFile(int32_t defChecksum, std::vector<uint8_t>& out, std::string& error) {
    out.assign(DataFileTag, DataFileTag + TagSize);
    PutU32(out, std::bit_cast<uint32_t>(FormatMark));
    PutU32(out, static_cast<uint32_t>(defChecksum));
    PutU16(out, 0);
    for (int16_t n : {FundCount, PrefixCount, UnitCount, TypeCount, DefaultCount}) PutI16(out, n);

    bool tooLong = false;
    auto name = [&](const std::string& s) {
        if (s.size() > MaxNameLength) tooLong = true;
        PutName(out, s);
    };
    // Entry 0 is stored too; a table that never held an entry stores an
    // empty one.
    auto at = [](const auto& table, int i) {
        using T = typename std::decay_t<decltype(table)>::value_type;
        return static_cast<size_t>(i) < table.size() ? table[static_cast<size_t>(i)] : T{};
    };
    for (int i = 0; i <= PrefixCount; ++i) {
        const Prefix p = at(Prefixes, i);
        name(p.Name);
        PutDouble(out, p.Factor);
    }
    auto quantities = [&](const std::vector<Quantity>& table, int count) {
        for (int i = 0; i <= count; ++i) {
            const Quantity q = at(table, i);
            name(q.Name);
            PutDouble(out, q.Value);
            PutDims(out, q.Dims);
        }
    };
    quantities(Units, UnitCount);
    for (int i = 0; i <= TypeCount; ++i) {
        const QuantityType t = at(Types, i);
        name(t.Name);
        PutDims(out, t.Dims);
    }
    quantities(Defaults, DefaultCount);
    PutI16(out, static_cast<int16_t>(ReservedWords.size()));
    for (const std::string& word : ReservedWords) name(word);
    PutDouble(out, EndMark);
    if (tooLong) {
        out.clear();
        error = "A name longer than 65535 characters cannot be stored in the data file";
        return false;
    }
    return true;
}

void WriteDataFile() {
    std::vector<uint8_t> bytes;
    std::string error;
    if (!EncodeDataFile(DefChecksum, bytes, error)) {
        ShowFileError(MsgWriteError, error);
        return;
    }
    PutU32(bytes, static_cast<uint32_t>(DataFileChecksum(bytes.data(), bytes.size())));
    // Written whole beside the old file and renamed over it, so that a start
    // running at the same time reads either file entire, and a link in its
    // place is replaced rather than written through.
    if (!ReplaceFile(FileFor("DAT"), bytes, error)) {
        ShowFileError(MsgWriteError, error);
        return;
    }
    RecordedDefChecksum = DefChecksum;
}

}  // namespace kelunor
