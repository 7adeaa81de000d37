// Every start-up combination of the three files: the definitions file there
// or not, the data file good, absent, unreadable or damaged, the user file
// there or not. A start-up either loads definitions or ends; it never goes on
// with none. The engine's ending and kelunor-calc's exit status, side by side.

#include <optional>
#include <string>
#include <vector>

#include "tests/hostile/hostile.h"

namespace kelunor::test {
namespace {

enum class Dat { Good, Absent, Unreadable, Damaged };

const char* DatName(Dat d) {
    switch (d) {
        case Dat::Good: return "good";
        case Dat::Absent: return "absent";
        case Dat::Unreadable: return "unreadable";
        case Dat::Damaged: return "damaged";
    }
    return "";
}

class StartCombinations : public HostileDir {
protected:
    void SetUp() override {
        HostileDir::SetUp();
        def = Shipped("KELUNOR.DEF");
        usr = Shipped("KELUNOR.USR");
        ASSERT_FALSE(def.empty());
        Write("KELUNOR.DEF", def);
        ASSERT_EQ(Load().report, "");
        dat = Read("KELUNOR.DAT");
    }
    // The directory holds exactly the files of one combination.
    void Arrange(bool haveDef, Dat d, bool haveUsr) {
        for (const char* name : {"KELUNOR.DEF", "KELUNOR.DAT", "KELUNOR.USR"}) fs::remove(Path(name));
        if (haveDef) Write("KELUNOR.DEF", def);
        if (haveUsr) Write("KELUNOR.USR", usr);
        // Opened as an ordinary file, its first read fails as on a failing
        // disk.
        if (d == Dat::Unreadable) fs::create_symlink("/proc/self/mem", Path("KELUNOR.DAT"));
        if (d == Dat::Good) Write("KELUNOR.DAT", dat);
        if (d == Dat::Damaged) Write("KELUNOR.DAT", "not a data file");
    }

    std::string def, usr, dat;
};

TEST_F(StartCombinations, DefinitionsLoadOrTheStartEnds) {
    if (!fs::is_regular_file("/proc/self/mem")) GTEST_SKIP() << "no /proc/self/mem";
    const std::string readError = "Error trying to read KELUNOR.DAT:\r\nInput/output error";
    const std::string notFound = "Files not found.  Fatal KELUNOR error !";
    // The header is checked first when there is a definitions file to compare with.
    const std::string damagedHeader = "Data file corrupted!  Delete it if you have KELUNOR.DEF";
    const std::string damaged = "Data file KELUNOR.DAT corrupted!  Delete it if you have KELUNOR.DEF";
    const struct {
        bool def;
        Dat dat;
        std::optional<int> ended;  // the engine's exit status, when it ends
        std::string last;          // the last box's text or title
        int calc;                  // kelunor-calc's exit status for "3 ft" in "in"
    } cases[] = {
        {true, Dat::Good, {}, "", 0},
        {true, Dat::Absent, {}, "", 0},
        // The definitions file is compiled instead, and its data file replaces the link.
        {true, Dat::Unreadable, {}, "", 0},
        {true, Dat::Damaged, CorruptDataFileStatus, damagedHeader, 3},
        {false, Dat::Good, {}, "", 0},
        {false, Dat::Absent, 2, notFound, 3},
        // No definitions at all.
        {false, Dat::Unreadable, 2, readError, 3},
        {false, Dat::Damaged, CorruptDataFileStatus, damaged, 3},
    };
    for (const auto& c : cases) {
        for (const bool haveUsr : {true, false}) {
            SCOPED_TRACE(std::string(c.def ? "definitions file, " : "no definitions file, ") + "data file " +
                         DatName(c.dat) + (haveUsr ? ", user file" : ", no user file"));
            Arrange(c.def, c.dat, haveUsr);
            ResetEngine();
            const Start s = Load();
            EXPECT_EQ(s.ended, c.ended) << s.Texts();
            if (c.ended) {
                ASSERT_FALSE(s.boxes.empty());
                EXPECT_TRUE(s.boxes.back().text == c.last || s.boxes.back().title == c.last) << s.Texts();
            } else {
                EXPECT_EQ(s.report, "");
                EXPECT_GT(UnitCount, 0);
                EXPECT_EQ(EvaluateExpression("3 ft + 2 in", LevelSum).code, ErrNone);
            }

            Arrange(c.def, c.dat, haveUsr);
            const Exit e = RunProgram(Calc, {"--dir", dir, "3 ft", "in"}, dir);
            EXPECT_EQ(e.status, c.calc) << e.err;
            EXPECT_EQ(e.out, c.calc == 0 ? "36  in\tlength\n" : "");
            if (c.ended) {
                // Printed with plain line breaks.
                std::string printed = c.last;
                std::erase(printed, '\r');
                EXPECT_NE(e.err.find(printed), std::string::npos) << e.err;
            }
        }
    }
}

}  // namespace
}  // namespace kelunor::test
