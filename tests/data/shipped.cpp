#include "tests/data/shipped.h"

#include <fstream>
#include <iterator>

#include "engine/compiler.h"

namespace kelunor::test {

std::string ShippedDefinitions::defReport, ShippedDefinitions::usrReport;
int ShippedDefinitions::unitsAfterDef = 0, ShippedDefinitions::prefixesAfterDef = 0,
    ShippedDefinitions::typesAfterDef = 0;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ShippedDefinitions::SetUpTestSuite() {
    StrictHost host;
    SetMessageSink(&host);
    SetProgramEnder(&host);
    FillErrorText();
    ResetCounts();
    PrefixTally = TypeTally = UnitTally = {};
    defReport = CompileDefinitionFile(DataDir + "/KELUNOR.DEF", 1, "..\\KELUNOR.DEF");
    unitsAfterDef = UnitCount;
    prefixesAfterDef = PrefixCount;
    typesAfterDef = TypeCount;
    usrReport = CompileDefinitionFile(DataDir + "/KELUNOR.USR", 2, "\\KELUNOR.USR");
    // What every load does at its end.
    Types[0].Name = "unknown type";
    SetDefaultUnit(" ", 1.0, ZeroDims, true);
    SetMessageSink(nullptr);
    SetProgramEnder(nullptr);
}

void ShippedDefinitions::SetUp() {
    SetMessageSink(&host);
    SetProgramEnder(&host);
    ASSERT_EQ(defReport, "");
}

void ShippedDefinitions::TearDown() {
    SetMessageSink(nullptr);
    SetProgramEnder(nullptr);
}

Evaluation Eval(std::string_view text) {
    const Evaluation e = EvaluateExpression(text, LevelSum);
    EXPECT_EQ(e.code, ErrNone) << '"' << text << "\": " << ErrorText[static_cast<size_t>(e.code)]
                               << (e.code >= ErrUndefinedWord ? ErrorWord : "");
    return e;
}

}  // namespace kelunor::test
