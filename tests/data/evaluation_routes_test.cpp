// The program's route through the evaluator (one pass where it can) against
// the levels that define it, over the shipped definitions: every right-hand
// side of KELUNOR.DEF and every unit word in the forms a user types it,
// sums included.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/evaluator_internal.h"
#include "engine/text.h"
#include "tests/data/shipped.h"

namespace kelunor::test {
namespace {

// The expressions the compiler evaluates: what follows "=" on each line,
// without its comment, in lower case.
std::vector<std::string> RightHandSides(const std::string& file) {
    std::vector<std::string> out;
    for (std::string_view line : SplitLines(file)) {
        line = line.substr(0, line.find_first_of(";'"));
        const size_t eq = line.find('=');
        if (eq != std::string_view::npos) out.push_back(AsciiLowered(Trimmed(line.substr(eq + 1))));
    }
    return out;
}

std::vector<std::string> UnitForms() {
    std::vector<std::string> out;
    for (int i = 1; i <= UnitCount; ++i) {
        const std::string& w = Units[static_cast<size_t>(i)].Name;
        const std::string& next = Units[static_cast<size_t>(i % UnitCount + 1)].Name;
        for (const std::string& t :
             {w, w + "s", w + "es", "3.5 " + w + "^2", "2e-3 " + w + "^-1", "1 per " + w, w + " " + next,
              w + "/" + next, "10 " + w + " / 4 " + next + "^3", "4 " + w + " + 5.103 " + w,
              w + "/" + next + "+" + w + " per " + next + " + 1e-3 " + w + "/" + next})
            out.push_back(t);
        for (int p = 1; p <= PrefixCount; ++p) out.push_back(Prefixes[static_cast<size_t>(p)].Name + w);
    }
    return out;
}

TEST_F(ShippedDefinitions, OnePassAgreesWithTheLevels) {
    std::vector<std::string> texts = RightHandSides(ReadFile(DataDir + "/KELUNOR.DEF"));
    ASSERT_GE(texts.size(), 400u);
    const std::vector<std::string> forms = UnitForms();
    texts.insert(texts.end(), forms.begin(), forms.end());
    size_t onePass = 0;
    for (const std::string& t : texts) {
        for (int level : {LevelSum, LevelProduct}) {
            const Evaluation route = EvaluateExpression(t, level);
            const Evaluation levels = EvaluateByLevels(t, level);
            ASSERT_EQ(route.code, levels.code) << '"' << t << '"';
            ASSERT_EQ(route.word, levels.word) << '"' << t << '"';
            ASSERT_EQ(route.position, levels.position) << '"' << t << '"';
            ASSERT_EQ(std::bit_cast<uint64_t>(route.value), std::bit_cast<uint64_t>(levels.value))
                << '"' << t << '"';
            ASSERT_EQ(route.dims.e, levels.dims.e) << '"' << t << '"';
            detail::Amount direct;
            const bool taken = level == LevelSum ? detail::EvaluateSumOnePass(t, direct)
                                                 : detail::EvaluateOnePass(t, direct);
            if (taken) {
                ++onePass;
                ASSERT_EQ(levels.code, ErrNone) << '"' << t << '"';
                ASSERT_EQ(std::bit_cast<uint64_t>(direct.value), std::bit_cast<uint64_t>(levels.value))
                    << '"' << t << '"';
                ASSERT_EQ(direct.dims.e, levels.dims.e) << '"' << t << '"';
            }
        }
    }
    // Most of these texts are what the shortcut exists for.
    EXPECT_GT(onePass, texts.size());
}

}  // namespace
}  // namespace kelunor::test
