// Small hand-built tables for the engine tests, independent of the compiler.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/evaluator.h"
#include "engine/format.h"
#include "engine/host.h"
#include "engine/state.h"
#include "engine/tables.h"
#include "tests/support/engine_host.h"

namespace kelunor::test {

// Slot 0 is left at zero and the list fills the slots from 1, in the order SetUp calls Fund: m,
// kg, s. So Dims({2, 1, -2}) is m^2 kg s^-2.
inline DimVector Dims(std::initializer_list<int> v) {
    DimVector d{};
    int i = 1;
    for (int x : v) d[i++] = static_cast<int16_t>(x);
    return d;
}

// The count is raised first because UnitDims takes the new unit's own number; the first call gives
// slot 1.
inline void Fund(const std::string& name) {
    ++FundCount;
    const DimVector d = UnitDims(FundCount);
    AppendUnit({name, 1.0, d});
    SetDefaultUnit(name, 1.0, d, false);
}

// The expression is read with the tables as they stand, so its words must be defined already. On
// failure the ASSERT leaves only this helper: nothing is appended and the test runs on.
inline void Unit(const std::string& name, const std::string& expr) {
    const Evaluation e = EvaluateExpression(expr, LevelSum);
    ASSERT_EQ(e.code, ErrNone) << expr;
    AppendUnit({name, e.value, e.dims});
    SetDefaultUnit(name, e.value, e.dims, false);
}

inline void Pref(const std::string& name, double factor) { AppendPrefix({name, factor}); }
inline void Type(const std::string& name, const DimVector& d) { AppendType({name, d}); }

// m, kg, s with a few units and prefixes; types length, mass, time, velocity.
class EngineTest : public ::testing::Test {
protected:
    // Order matters: "2.54 cm" needs both m and the prefix c, and ev needs all three fundamentals.
    void SetUp() override {
        Fund("m");
        Fund("kg");
        Fund("s");
        Pref("k", 1000);
        Pref("c", 0.01);
        Pref("ki", 1024);
        Pref("kilo", 1000);
        Unit("ft", "0.3048 m");
        Unit("in", "2.54 cm");
        Unit("hr", "3600 s");
        Unit("ev", "1.602176634e-19 kg m^2 s^-2");
        Unit("e", "2 m");
        Unit("percent", "0.01");
        Unit("byte", "1");
        Unit("inch", "2.54 cm");
        Type("length", Dims({1}));
        Type("mass", Dims({0, 1}));
        Type("time", Dims({0, 0, 1}));
        Type("velocity", Dims({1, 0, -1}));
        SetDefaultUnit(" ", 1.0, ZeroDims, true);
    }
    EngineGuard engine;
    StrictHost host;
};

}  // namespace kelunor::test
