// Evaluating the texts a user types, against tables of realistic size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/evaluator.h"
#include "engine/format.h"
#include "engine/state.h"
#include "engine/tables.h"

namespace {

using namespace kelunor;

// A few hundred units and thirty prefixes, the typical units last so that a
// scan in table order would have to pass all the others.
void BuildTables() {
    ResetEngine();
    const char* funds[] = {"m", "kg", "s", "a", "k", "mol", "cd", "bit"};
    for (const char* f : funds) {
        ++FundCount;
        AppendUnit({f, 1.0, UnitDims(FundCount)});
        SetDefaultUnit(f, 1.0, UnitDims(FundCount), false);
    }
    const char* prefixes[] = {"yotta", "zetta", "exa",   "peta",  "tera",  "giga",  "mega", "kilo",
                              "hecto", "deka",  "deci",  "centi", "milli", "micro", "nano", "pico",
                              "femto", "atto",  "zepto", "yocto", "da",    "y",     "z",    "e",
                              "p",     "t",     "g",     "k",     "h",     "c"};
    for (int i = 0; i < 30; ++i) AppendPrefix({prefixes[i], 1.0 + i});
    for (int i = 0; i < 400; ++i) {
        DimVector d{};
        d[1 + i % 3] = static_cast<int16_t>(1 + i % 2);
        AppendUnit(
            {"unit" + std::string(1, char('a' + i % 26)) + std::string(1, char('a' + i / 26)), 1.0 + i, d});
    }
    auto def = [](const char* name, const char* expr) {
        const Evaluation e = EvaluateExpression(expr, LevelSum);
        AppendUnit({name, e.value, e.dims});
        SetDefaultUnit(name, e.value, e.dims, false);
    };
    def("hr", "3600 s");
    def("ft", "0.3048 m");
    def("in", "0.0254 m");
    def("second", "s");
    DimVector velocity{};
    velocity[1] = 1;
    velocity[3] = -1;
    AppendType({"length", UnitDims(1)});
    AppendType({"time", UnitDims(3)});
    AppendType({"velocity", velocity});
    SetDefaultUnit(" ", 1.0, ZeroDims, true);
}

void BM_Evaluate(benchmark::State& state, const char* text) {
    BuildTables();
    for (auto _ : state) {
        Evaluation e = EvaluateExpression(text, LevelSum);
        benchmark::DoNotOptimize(e);
    }
}
BENCHMARK_CAPTURE(BM_Evaluate, speed, "3.5 km/hr");
BENCHMARK_CAPTURE(BM_Evaluate, energy, "2 kg m^2 s^-2");
BENCHMARK_CAPTURE(BM_Evaluate, sum_squared, "(1 ft + 3 in)^2");
BENCHMARK_CAPTURE(BM_Evaluate, per, "1e-3 per second");

void BM_FormatResult(benchmark::State& state) {
    BuildTables();
    DimVector d{};
    d[1] = 1;
    d[3] = -1;
    for (auto _ : state) {
        std::string s = FormatNumber(0.972222222) + DefaultUnitText(d).text + TypeNameFor(d);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_FormatResult);

}  // namespace
