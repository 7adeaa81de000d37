// Sixteen first starts of the built kelunor-calc at once in a program
// directory without a data file: each compiles the definitions and writes the
// data file while the others may be reading it, and every one must print the
// right result. KELUNOR_CONCURRENT_ROUNDS sets the number of rounds (500 when
// unset, 100 under AddressSanitizer); the long run is 3000:
//   KELUNOR_CONCURRENT_ROUNDS=3000 build/tests/hostile_tests --gtest_filter='*Concurrent*'

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/hostile/hostile.h"

namespace kelunor::test {
namespace {

constexpr int Starts = 16;

int Rounds() {
    const char* text = std::getenv("KELUNOR_CONCURRENT_ROUNDS");
#if defined(__SANITIZE_ADDRESS__)
    // Each start takes several times as long under the sanitizers.
    int rounds = 100;
#else
    int rounds = 500;
#endif
    if (text != nullptr) std::from_chars(text, text + std::string_view(text).size(), rounds);
    return rounds;
}

TEST_F(HostileDir, SixteenConcurrentFirstStartsAllSucceed) {
    // The output files live beside the program directory, not in it.
    fs::create_directory(Path("program"));
    const std::string def = Shipped("KELUNOR.DEF"), usr = Shipped("KELUNOR.USR");
    ASSERT_FALSE(def.empty());
    Write("program/KELUNOR.USR", usr);
    const int rounds = Rounds();
    int failures = 0;
    for (int round = 0; round < rounds && failures < 5; ++round) {
        fs::remove(Path("program/KELUNOR.DAT"));
        Write("program/KELUNOR.DEF", def);
        std::vector<Child> children;
        for (int i = 0; i < Starts; ++i)
            children.push_back(Spawn(Calc, {"--dir", Path("program"), "3 ft", "in"}, dir));
        for (Child& c : children) {
            const Exit e = Wait(c);
            if (e.status != 0 || e.out != "36  in\tlength\n") {
                ++failures;
                ADD_FAILURE() << "round " << round << ": status " << e.status << ", output \"" << e.out
                              << "\", errors \"" << e.err << "\"";
            }
        }
    }
    std::cout << "rounds " << rounds << ", starts " << rounds * Starts << ", failures " << failures << "\n";
    // Nothing but the data file was written.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Path("program")))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"KELUNOR.DAT", "KELUNOR.DEF", "KELUNOR.USR"}));
}

}  // namespace
}  // namespace kelunor::test
