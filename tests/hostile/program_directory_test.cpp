// The program finds its files beside the executable whatever the directory's
// name holds: a byte that is not UTF-8, as an old archive unpacked on Linux
// leaves, a blank, a line break, letters outside ASCII.

#include <string>
#include <vector>

#include "tests/hostile/hostile.h"

namespace kelunor::test {
namespace {

TEST_F(HostileDir, KelunorCalcFindsItsFilesInAnyDirectoryName) {
    const std::string def = Shipped("KELUNOR.DEF"), usr = Shipped("KELUNOR.USR");
    ASSERT_FALSE(def.empty());
    for (const std::string name : {"old\xFF"
                                   "archive",
                                   "with blank", "line\nbreak",
                                   "\xC3\xBC"
                                   "ber-\xE6\x97\xA5"}) {
        SCOPED_TRACE(testing::PrintToString(name));
        const std::string where = Path(name);
        ASSERT_TRUE(fs::create_directory(where));
        fs::copy_file(Calc, where + "/kelunor-calc");
        Write(name + "/KELUNOR.DEF", def);
        Write(name + "/KELUNOR.USR", usr);
        // The first start compiles and writes the data file there; the
        // second reads it.
        for (const char* start : {"first", "second"}) {
            SCOPED_TRACE(start);
            const Exit e = RunProgram(where + "/kelunor-calc", {"3 ft", "in"}, dir);
            EXPECT_EQ(e.status, 0) << e.err;
            EXPECT_EQ(e.out, "36  in\tlength\n");
            EXPECT_TRUE(fs::is_regular_file(where + "/KELUNOR.DAT"));
        }
    }
}

}  // namespace
}  // namespace kelunor::test
