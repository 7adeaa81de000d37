// A keystroke in the calculator on the shipped definitions: the X field is
// evaluated and its kind found, then the calculation is made and Z, its kind
// and the explanation are written, as the change handler of X does.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench/shipped.h"
#include "calc/calculator.h"

namespace {

using namespace kelunor;

// Typical X fields, each with the Y it is converted into.
const std::vector<std::pair<std::string, std::string>> kFields = {
    {"3.5 km/hr", "mi/hr"},
    {"2 kg m^2 s^-2", "joule"},
    {"(1 ft + 3 in)^2", "cm^2"},
    {"1e-3 per second", "hz"},
    {"100 km", "mi"},
    {"72 inch", "ft"},
    {"9.81 m/s^2", "ft/s^2"},
    {"20 gal", "l"},
};

void LoadOnce() {
    static bool loaded = false;
    if (loaded) return;
    bench::ShippedCopy();
    bench::LoadShippedDefinitions();
    loaded = true;
}

// One field, typed again and again: the X change handler with Y in place.
void BM_Keystroke(benchmark::State& state, size_t field) {
    LoadOnce();
    const auto& [x, y] = kFields[field];
    Calculator calc;
    calc.SetFields(x, y);
    if (calc.ZInvalid()) state.SkipWithError(("no result for " + x + " in " + y).c_str());
    for (auto _ : state) {
        calc.SetXText(x);
        benchmark::DoNotOptimize(calc.ZOutput().data());
    }
}
BENCHMARK_CAPTURE(BM_Keystroke, speed, 0);
BENCHMARK_CAPTURE(BM_Keystroke, energy, 1);
BENCHMARK_CAPTURE(BM_Keystroke, sum_squared, 2);
BENCHMARK_CAPTURE(BM_Keystroke, per, 3);

// All the typical fields in turn, each keystroke with its own Y: the figure
// per keystroke.
void BM_KeystrokeMix(benchmark::State& state) {
    LoadOnce();
    std::vector<Calculator> calcs(kFields.size());
    for (size_t i = 0; i < kFields.size(); ++i) {
        calcs[i].SetFields(kFields[i].first, kFields[i].second);
        if (calcs[i].ZInvalid()) state.SkipWithError(("no result for " + kFields[i].first).c_str());
    }
    for (auto _ : state) {
        for (size_t i = 0; i < kFields.size(); ++i) {
            calcs[i].SetXText(kFields[i].first);
            benchmark::DoNotOptimize(calcs[i].ZOutput().data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kFields.size()));
    state.counters["per_keystroke"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kFields.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeMix);

}  // namespace
