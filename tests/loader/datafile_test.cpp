#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/checksum_block.h"
#include "engine/fileio.h"
#include "tests/loader/support.h"

namespace kelunor::test {
namespace {

using DataFileTest = LoaderTest;

const char* const Definitions =
    "length: m!\r\n"
    "mass: kg!\r\n"
    "time: s!\r\n"
    "k # 1000\r\n"
    "micro # 1e-6\r\n"
    "length: foot = 0.3048 m\r\n"
    "velocity: = km/s\r\n"
    "force: newton = kg m s^-2\r\n"
    "any: third = 1/3\r\n";

// Snapshot of the tables, entries 0..count, for comparing loads.
struct Snapshot {
    std::vector<int16_t> counts;
    std::vector<std::string> text;
    bool operator==(const Snapshot&) const = default;
};

std::string Hex(double v) {
    uint64_t u;
    std::memcpy(&u, &v, sizeof u);
    return std::to_string(u);
}

std::string DimsText(const DimVector& d) {
    std::string s;
    for (int16_t e : d.e) s += std::to_string(e) + ",";
    return s;
}

Snapshot Take() {
    Snapshot s;
    s.counts = {FundCount, PrefixCount, UnitCount, TypeCount, DefaultCount};
    for (int i = 0; i <= PrefixCount; ++i) s.text.push_back(Prefixes[i].Name + "|" + Hex(Prefixes[i].Factor));
    for (int i = 0; i <= UnitCount; ++i)
        s.text.push_back(Units[i].Name + "|" + Hex(Units[i].Value) + "|" + DimsText(Units[i].Dims));
    for (int i = 0; i <= TypeCount; ++i) s.text.push_back(Types[i].Name + "|" + DimsText(Types[i].Dims));
    for (int i = 0; i <= DefaultCount; ++i)
        s.text.push_back(Defaults[i].Name + "|" + Hex(Defaults[i].Value) + "|" + DimsText(Defaults[i].Dims));
    return s;
}

class DataFileContents : public DataFileTest {
protected:
    // Compiles the definitions, writes the data file and returns its bytes.
    std::string Written() {
        Write("KELUNOR.DEF", Definitions);
        EXPECT_EQ(CompileDefinitionFile(FileFor("DEF"), 1, "..\\KELUNOR.DEF"), "");
        ComputeDefChecksum();
        WriteDataFile();
        EXPECT_TRUE(host.boxes.empty());
        return Read("KELUNOR.DAT");
    }

    // Reads bytes as the data file; the message of a fatal end, else "".
    std::string ReadAsDataFile(const std::string& bytes) {
        Write("KELUNOR.DAT", bytes);
        host.boxes.clear();
        try {
            ReadDataFile();
        } catch (const ProgramEnded& e) {
            EXPECT_EQ(e.status, CorruptDataFileStatus);
            EXPECT_EQ(host.boxes.size(), 1u);
            EXPECT_EQ(host.boxes.back().title, "KELUNOR");
            EXPECT_EQ(host.boxes.back().icon, MsgIcon::Exclamation);
            return host.boxes.back().text;
        }
        EXPECT_TRUE(host.boxes.empty());
        return "";
    }
};

const std::string TagFailure = "Data file KELUNOR.DAT corrupted!  Delete it if you have KELUNOR.DEF";
const std::string MarkFailure = "Corrupted KELUNOR.DAT file!  Delete it if you have KELUNOR.DEF";
const std::string EndFailure = "File KELUNOR.DAT is corrupted!  Delete it if you have KELUNOR.DEF";
const std::string CrcFailure = "CRC check shows KELUNOR.DAT is corrupted!  Delete it if you have KELUNOR.DEF";

TEST(Checksum, KnownValues) {
    const struct {
        std::string bytes;
        int32_t sum;
    } cases[] = {{"abc", 50337}, {"ab", 50370}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DefinitionFileChecksum(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()),
                  c.sum)
            << c.bytes;
    WordChecksummer words;
    words.Add(-1);
    words.Add(0);
    EXPECT_EQ(words.Value(), 536870911);
    // Bytes past the end count as 0.
    const uint8_t odd[] = {0xFF, 0x7F};
    EXPECT_EQ(WordChecksum(odd, 1, 1), 0xFF);
}

// Around the block the reader grows its result by.
TEST_F(DataFileTest, WholeFilesAreReadAtEveryLength) {
    for (size_t n : {0u, 1u, 65535u, 65536u, 65537u, 140000u}) {
        std::string text(n, '\0');
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(i * 31 % 256);
        Write("whole", text);
        std::vector<uint8_t> bytes = {1, 2, 3};
        std::string error;
        ASSERT_TRUE(ReadWholeFile(dir + "/whole", bytes, error)) << n;
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text) << n;
        EXPECT_EQ(error, "");
    }
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(dir + "/missing", bytes, error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_FALSE(ReadWholeFile(dir, bytes, error));
    EXPECT_EQ(error, "Is a directory");
}

// The block loop against the words added one at a time: every size and
// word count around the pairs the bytes fill, bytes that keep the top bits
// set and that sign-extend, and a long run past many wraps.
TEST(Checksum, BlocksGiveWhatWordsOneAtATimeGive) {
    std::mt19937 random(7);
    const auto bytes = [&](size_t n, int spread) {
        std::vector<uint8_t> b(n);
        for (uint8_t& x : b) x = spread == 0 ? 0xFF : spread == 1 ? 0x80 : static_cast<uint8_t>(random());
        return b;
    };
    for (int spread = 0; spread < 3; ++spread) {
        for (size_t n : {0, 1, 2, 3, 4, 5, 17, 64, 255, 1000, 70001}) {
            const std::vector<uint8_t> b = bytes(n, spread);
            for (size_t words : {size_t{0}, size_t{1}, n / 2, n / 2 + 1, n / 2 + 3})
                EXPECT_EQ(WordChecksumOfBlock(b.data(), n, words), WordChecksum(b.data(), n, words))
                    << "spread " << spread << ", " << n << " bytes, " << words << " words";
        }
    }
    // Pairs added after words one at a time carry the count on.
    const std::vector<uint8_t> b = bytes(4096, 2);
    WordChecksummer plain, block;
    plain.Add(-5);
    block.Add(-5);
    for (size_t k = 0; k < b.size() / 2; ++k)
        plain.Add(static_cast<int16_t>(static_cast<uint16_t>(b[2 * k] | (b[2 * k + 1] << 8))));
    AddWordPairs(block, b.data(), b.size() / 2);
    EXPECT_EQ(block.Value(), plain.Value());
    EXPECT_EQ(block.WordsAdded(), plain.WordsAdded());
}

TEST_F(DataFileTest, DefinitionsFileChecksumIsReadFromTheFile) {
    Write("KELUNOR.DEF", "abc");
    ComputeDefChecksum();
    EXPECT_EQ(DefChecksum, 50337);
    // Longer than one read, of odd and even length, with bytes that sign-extend.
    for (size_t n : {70001u, 131072u}) {
        std::string text(n, '\0');
        for (size_t i = 0; i < n; ++i) text[i] = static_cast<char>(i * 37 % 251 + 3);
        Write("KELUNOR.DEF", text);
        ComputeDefChecksum();
        EXPECT_EQ(DefChecksum, DefinitionFileChecksum(reinterpret_cast<const uint8_t*>(text.data()), n)) << n;
    }
    std::filesystem::remove(dir + "/KELUNOR.DEF");
    std::filesystem::create_directory(dir + "/KELUNOR.DEF");
    ComputeDefChecksum();
    EXPECT_EQ(DefChecksum, 0);
    ASSERT_EQ(host.boxes.size(), 1u);
    EXPECT_EQ(host.boxes[0].text, "Error trying to scan KELUNOR.DEF:\r\nIs a directory");
    EXPECT_EQ(host.boxes[0].title, "KELUNOR");
    EXPECT_EQ(host.boxes[0].icon, MsgIcon::Exclamation);
}

TEST_F(DataFileContents, LayoutIsLittleEndianWithEntryZero) {
    Write("KELUNOR.DEF", "m!\r\nph ?");
    ASSERT_EQ(CompileDefinitionFile(FileFor("DEF"), 1, "..\\KELUNOR.DEF"), "");
    DefChecksum = 0x01020304;
    WriteDataFile();
    const std::string f = Read("KELUNOR.DAT");
    // One unit and one default (two records each), one prefix and one type
    // record for entry 0; empty names are two zero bytes. The reserved words
    // have no entry 0: their count, then the names.
    const size_t b = 29 + 10 + (34 + 35) + 26 + (34 + 35) + (2 + 4) + 8;
    ASSERT_EQ(f.size(), b + 4);
    EXPECT_EQ(f.substr(0, 19), std::string("QZR UNITS\x00\x00\x00\x40\x04\x03\x02\x01\x00\x00", 19));
    EXPECT_EQ(f.substr(b - 8 - 6, 6), std::string("\x01\x00\x02\x00ph", 6));
    EXPECT_EQ(f.substr(19, 10), std::string("\x01\x00\x00\x00\x01\x00\x00\x00\x01\x00", 10));
    EXPECT_EQ(f.substr(29, 10), std::string(10, '\0'));                 // Prefixes(0)
    EXPECT_EQ(f.substr(29 + 10 + 34, 3), std::string("\x01\x00m", 3));  // Units(1)
    EXPECT_EQ(f.substr(29 + 10 + 34 + 3, 8), std::string("\x00\x00\x00\x00\x00\x00\xF0\x3F", 8));
    EXPECT_EQ(f.substr(29 + 10 + 34 + 11, 4), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(f.substr(b - 8, 8), "\x6F\xDA\x3B\x65\xE0\x52\x25\x50");
    const auto* p = reinterpret_cast<const uint8_t*>(f.data());
    const uint32_t sum = static_cast<uint32_t>(DataFileChecksum(p, b));
    EXPECT_EQ(f.substr(b), std::string({char(sum), char(sum >> 8), char(sum >> 16), char(sum >> 24)}));
    EXPECT_EQ(RecordedDefChecksum, 0x01020304);
}

TEST_F(DataFileContents, RoundTripRestoresTheTables) {
    const std::string bytes = Written();
    const Snapshot compiled = Take();
    const int32_t sum = DefChecksum;
    const auto sizes = [] {
        return std::vector<size_t>{Prefixes.size(), Units.size(), Types.size(), Defaults.size()};
    };
    const std::vector<size_t> compiledSizes = sizes();
    // A fresh engine's tables are the ones read, as large as appending their
    // entries one by one makes them.
    ResetEngine();
    EXPECT_EQ(ReadAsDataFile(bytes), "");
    EXPECT_EQ(Take(), compiled);
    EXPECT_EQ(sizes(), compiledSizes);
    EXPECT_EQ(FindUnit("foot"), 4);
    // Overwritten in place by the reader, whatever the tables held before.
    ResetForReload();
    AppendUnit({"leftover", 5, Dims({2})});
    RecordedDefChecksum = 0;
    EXPECT_EQ(ReadAsDataFile(bytes), "");
    EXPECT_EQ(Take(), compiled);
    EXPECT_EQ(RecordedDefChecksum, sum);
    EXPECT_EQ(FindUnit("foot"), 4);
    EXPECT_EQ(FindTypeByName("force"), 5);

    RecordedDefChecksum = 0;
    ReadDataFileHeader();
    EXPECT_EQ(RecordedDefChecksum, sum);
    EXPECT_TRUE(host.boxes.empty());
}

// Around the ends of the unit table's storage blocks: a fresh engine's
// tables read are the compiled ones, at the sizes compiling made them.
TEST_F(DataFileContents, FreshTablesReadAreAsLargeAsCompiledOnes) {
    const auto sizes = [] {
        return std::vector<size_t>{Prefixes.size(), Units.size(), Types.size(), Defaults.size()};
    };
    for (int extra : {0, 290, 291, 292, 293, 294, 295, 600}) {
        std::string def = Definitions;
        for (int i = 0; i < extra; ++i) {
            const std::string name = {'z', 'q', static_cast<char>('a' + i / 676),
                                      static_cast<char>('a' + i / 26 % 26), static_cast<char>('a' + i % 26)};
            def += "length: " + name + " = " + std::to_string(i + 2) + " m\r\n";
        }
        ResetEngine();
        Write("KELUNOR.DEF", def);
        ASSERT_EQ(CompileDefinitionFile(FileFor("DEF"), 1, "..\\KELUNOR.DEF"), "") << extra;
        ComputeDefChecksum();
        WriteDataFile();
        const Snapshot compiled = Take();
        const std::vector<size_t> compiledSizes = sizes();
        ResetEngine();
        EXPECT_EQ(ReadAsDataFile(Read("KELUNOR.DAT")), "") << extra;
        EXPECT_EQ(Take(), compiled) << extra;
        EXPECT_EQ(sizes(), compiledSizes) << extra;
    }
}

// What earlier versions wrote is still read, with no reserved words, and
// the header tells it apart for the loader.
TEST_F(DataFileContents, OlderLayoutIsReadWithoutReservedWords) {
    Write("KELUNOR.DEF", std::string(Definitions) + "db ?\r\n");
    ASSERT_EQ(CompileDefinitionFile(FileFor("DEF"), 1, "..\\KELUNOR.DEF"), "");
    WriteDataFile();
    const std::string present = Read("KELUNOR.DAT");
    const Snapshot compiled = Take();
    ASSERT_EQ(ReservedWords, std::vector<std::string>{"db"});

    ReadDataFileHeader();
    EXPECT_FALSE(DataFileOfOlderFormat);
    EXPECT_EQ(ReadAsDataFile(present), "");
    EXPECT_EQ(ReservedWords, std::vector<std::string>{"db"});

    const std::string older = InOlderLayout(present);
    ASSERT_EQ(older.size(), present.size() - 6);
    Write("KELUNOR.DAT", older);
    ReadDataFileHeader();
    EXPECT_TRUE(DataFileOfOlderFormat);
    EXPECT_EQ(ReadAsDataFile(older), "");
    EXPECT_EQ(Take(), compiled);
    EXPECT_TRUE(ReservedWords.empty());
    // Truncated inside the reserved words of the present layout it is damaged.
    std::string cut = present;
    cut.erase(cut.size() - 4 - 8 - 1, 1);
    EXPECT_EQ(ReadAsDataFile(cut), EndFailure);
}

TEST_F(DataFileContents, LongerOldFileIsReplacedWhole) {
    const std::string fresh = Written();
    const std::string old(fresh.size() + 500, 'x');
    Write("KELUNOR.DAT", old);
    WriteDataFile();
    const std::string now = Read("KELUNOR.DAT");
    EXPECT_EQ(now, fresh);
    EXPECT_EQ(ReadAsDataFile(now), "");
}

TEST_F(DataFileContents, EachCheckRefusesItsDamage) {
    const std::string good = Written();
    auto patched = [&](size_t at, const std::string& with) {
        std::string s = good;
        s.replace(at, with.size(), with);
        return s;
    };
    auto flipped = [&](size_t at) {
        std::string s = good;
        s[at] = static_cast<char>(s[at] ^ 0x10);
        return s;
    };
    const size_t b = good.size() - 4;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"QZR UNITZ" + good.substr(9), TagFailure},
        {patched(9, std::string("\x00\x00\x40\x40", 4)), MarkFailure},  // 3.0
        {patched(b - 1, "\x51"), EndFailure},
        {flipped(b), CrcFailure},
        {flipped(13), CrcFailure},  // the recorded definitions checksum is covered
        {"just text", TagFailure},
    };
    for (const auto& [bytes, message] : cases) EXPECT_EQ(ReadAsDataFile(bytes), message);

    // The header alone has messages of its own.
    const std::vector<std::pair<std::string, std::string>> header = {
        {cases[0].first, "Data file corrupted!  Delete it if you have KELUNOR.DEF"},
        {cases[1].first, "Corrupted Data file!  Delete it if you have KELUNOR.DEF"},
    };
    for (const auto& [bytes, message] : header) {
        Write("KELUNOR.DAT", bytes);
        host.boxes.clear();
        EXPECT_THROW(ReadDataFileHeader(), ProgramEnded);
        ASSERT_EQ(host.boxes.size(), 1u);
        EXPECT_EQ(host.boxes[0].text, message);
    }
}

TEST_F(DataFileContents, TruncationAtEveryLengthIsFatal) {
    const std::string good = Written();
    const size_t b = good.size() - 4;
    const Snapshot before = Take();
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        const std::string expected = n < 9    ? TagFailure
                                     : n < 13 ? MarkFailure
                                     : n < b  ? EndFailure
                                              : CrcFailure;
        EXPECT_EQ(ReadAsDataFile(good.substr(0, n)), expected);
        EXPECT_EQ(Take(), before);
    }
}

TEST_F(DataFileContents, ImpossibleCountsAndLengthsAreRefusedBeforeGrowing) {
    const std::string good = Written();
    const std::string head = good.substr(0, 19);
    auto counts = [&](std::initializer_list<int16_t> c, size_t total) {
        std::string s = head;
        for (int16_t v : c) s += std::string({char(v & 0xFF), char((v >> 8) & 0xFF)});
        s.resize(total, '\0');
        return s;
    };
    const size_t units = Units.size(), prefixes = Prefixes.size(), types = Types.size(),
                 defaults = Defaults.size();
    const std::vector<std::string> files = {
        counts({32767, 32767, 32767, 32767, 32767}, 40),
        counts({3, 32767, 32767, 32767, 32767}, 4000),
        counts({-1, 0, 0, 0, 0}, 400),
        counts({3, -1, 0, 0, 0}, 400),
        counts({13, 0, 0, 0, 0}, 400),
        // A name length that runs past the end of the file.
        good.substr(0, 29) + "\xFF\xFF" + good.substr(31),
    };
    for (const std::string& f : files) EXPECT_EQ(ReadAsDataFile(f), EndFailure);
    EXPECT_EQ(Units.size(), units);
    EXPECT_EQ(Prefixes.size(), prefixes);
    EXPECT_EQ(Types.size(), types);
    EXPECT_EQ(Defaults.size(), defaults);
}

TEST_F(DataFileContents, RandomDamageNeverCrashes) {
    const std::string good = Written();
    std::mt19937 random(20261222);
    // Every single flipped bit, then random bytes behind a valid or random
    // start. The checksum is weak, so a damaged file may still be read; it
    // must end in a message or a clean read.
    const std::vector<std::string> messages = {"", TagFailure, MarkFailure, EndFailure, CrcFailure};
    auto check = [&](const std::string& bytes) {
        const std::string m = ReadAsDataFile(bytes);
        EXPECT_NE(std::find(messages.begin(), messages.end(), m), messages.end()) << m;
    };
    for (size_t i = 0; i < good.size(); ++i) {
        std::string s = good;
        s[i] = static_cast<char>(s[i] ^ (1 << (random() % 8)));
        check(s);
    }
    for (int i = 0; i < 300; ++i) {
        std::string s(random() % 600, '\0');
        for (char& c : s) c = static_cast<char>(random());
        if (i % 2 == 0 && s.size() >= 29) s.replace(0, 19, good.substr(0, 19));
        check(s);
    }
}

TEST_F(DataFileContents, InputOutputErrorsAreReportedAndChangeNothing) {
    Written();
    const Snapshot before = Take();
    const int32_t recorded = RecordedDefChecksum;
    std::filesystem::remove(dir + "/KELUNOR.DAT");
    std::filesystem::create_directory(dir + "/KELUNOR.DAT");
    host.boxes.clear();
    ReadDataFile();
    ReadDataFileHeader();
    DefChecksum = 12345;
    WriteDataFile();
    // A data file whose directory is an ordinary file.
    Write("plain", "x");
    SetProgramDirectory(dir + "/plain");
    WriteDataFile();
    std::vector<std::string> texts;
    for (const Box& box : host.boxes) {
        EXPECT_EQ(box.icon, MsgIcon::Exclamation);
        EXPECT_EQ(box.title, "KELUNOR");
        texts.push_back(box.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Error trying to read KELUNOR.DAT:\r\nIs a directory",
                         "Error trying to read KELUNOR.DAT:\r\nIs a directory",
                         "Error trying to write KELUNOR.DAT:\r\nIs a directory",
                         "Error trying to write KELUNOR.DAT:\r\nNot a directory",
                     }));
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(RecordedDefChecksum, recorded);
}

}  // namespace
}  // namespace kelunor::test
