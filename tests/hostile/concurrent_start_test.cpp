// Sixteen first starts of the built kelunor-calc at once in a program
// directory without a data file: each compiles the definitions and writes the
// data file while the others may be reading it, and every one must print the
// right result. KELUNOR_CONCURRENT_ROUNDS sets the number of rounds (500 when
// unset); a long run is that variable set to some thousands.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/hostile/hostile.h"

extern char** environ;

namespace kelunor::test {
namespace {

constexpr int Starts = 16;

int Rounds() {
    const char* text = std::getenv("KELUNOR_CONCURRENT_ROUNDS");
    int rounds = 500;
    if (text != nullptr) std::from_chars(text, text + std::string_view(text).size(), rounds);
    return rounds;
}

std::string ReadAll(int fd) {
    std::string s;
    char buf[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
    return s;
}

// One kelunor-calc, its standard output and error in unnamed files.
struct Child {
    pid_t pid = 0;
    int out = -1, err = -1;
};

Child Spawn(const std::string& dir) {
    Child r;
    r.out = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    r.err = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, r.out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, r.err, STDERR_FILENO);
    std::string program = KELUNOR_BIN_DIR "/kelunor-calc", dirArg = "--dir", x = "3 ft", y = "in";
    std::string where = dir + "/program";
    char* argv[] = {program.data(), dirArg.data(), where.data(), x.data(), y.data(), nullptr};
    if (posix_spawn(&r.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) r.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return r;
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
        std::vector<Child> runs;
        for (int i = 0; i < Starts; ++i) runs.push_back(Spawn(dir));
        for (Child& r : runs) {
            int status = -1;
            if (r.pid > 0) ::waitpid(r.pid, &status, 0);
            const std::string out = ReadAll(r.out), err = ReadAll(r.err);
            ::close(r.out);
            ::close(r.err);
            const bool ok =
                r.pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 && out == "36  in\tlength\n";
            if (!ok) {
                ++failures;
                ADD_FAILURE() << "round " << round << ": status " << status << ", output \"" << out
                              << "\", errors \"" << err << "\"";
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
