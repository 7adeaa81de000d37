// A batch of typical conversions through the calculator, against the shipped
// definitions: what kelunor-calc --batch spends on each line, output text
// included.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "bench/shipped.h"
#include "calc/calculator.h"
#include "engine/evaluator.h"
#include "engine/format.h"
#include "engine/host.h"
#include "engine/loader.h"

namespace {

using namespace kelunor;

// Loads the shipped definitions once, from a copy in a directory of its own.
void LoadShipped() {
    static bool loaded = false;
    if (loaded) return;
    bench::ShippedCopy();
    bench::LoadShippedDefinitions();
    loaded = true;
}

const std::vector<std::pair<std::string, std::string>> kConversions = {
    {"3.5 km/h", "mi/hr"}, {"100 km", "mi"},   {"1 lb", "kg"},         {"20 gal", "l"},
    {"72 inch", "ft"},     {"1 kwh", "joule"}, {"60 mi/hr", "m/s"},    {"2 kg m^2 s^-2", "joule"},
    {"1 atm", "psi"},      {"5 acre", "m^2"},  {"1.5 hour", "minute"}, {"9.81 m/s^2", "ft/s^2"},
    {"250 g", "oz"},       {"3 dozen", ""},    {"1 ly", "km"},         {"1 btu", "cal"},
};

// One line of output as kelunor-calc writes it.
void AppendResult(std::string& out, const Calculator& calc) {
    out += calc.ZOutput();
    out += '\t';
    out += calc.ZKind();
    out += '\n';
}

void BM_BatchConversions(benchmark::State& state) {
    LoadShipped();
    Calculator calc;
    std::string out;
    for (const auto& [x, y] : kConversions) {
        calc.SetFields(x, y);
        if (calc.ZInvalid()) state.SkipWithError(("no result for " + x + " in " + y).c_str());
    }
    for (auto _ : state) {
        out.clear();
        for (const auto& [x, y] : kConversions) {
            calc.SetFields(x, y);
            AppendResult(out, calc);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kConversions.size()));
}
BENCHMARK(BM_BatchConversions);

// X alone: Y is the default output unit of X's kind.
void BM_BatchDefaultUnit(benchmark::State& state) {
    LoadShipped();
    Calculator calc;
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (const auto& [x, y] : kConversions) {
            calc.SetFields(x, {});
            if (calc.ErrX() == ErrNone) calc.SetYText(calc.DefaultUnitForY());
            AppendResult(out, calc);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kConversions.size()));
}
BENCHMARK(BM_BatchDefaultUnit);

// The four arithmetic operations on typical operands.
void BM_BatchArithmetic(benchmark::State& state) {
    LoadShipped();
    Calculator calc;
    const Operation ops[] = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide};
    const std::pair<std::string, std::string> operands[] = {
        {"3 ft", "1 m"}, {"2 hour", "15 minute"}, {"2 kg", "9.81 m/s^2"}, {"100 km", "1.5 hour"}};
    std::string out;
    for (auto _ : state) {
        out.clear();
        for (int i = 0; i < 4; ++i) {
            calc.SetOperation(ops[i]);
            calc.SetFields(operands[i].first, operands[i].second);
            AppendResult(out, calc);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_BatchArithmetic);

}  // namespace
