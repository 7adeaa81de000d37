// A program directory of its own for each test, filled with whatever a user,
// a full disk or a half-finished copy may leave there, and a start-up of a
// fresh engine in it that records every message and how it ended.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/compiler.h"
#include "engine/datafile.h"
#include "engine/evaluator.h"
#include "engine/host.h"
#include "engine/loader.h"
#include "engine/state.h"
#include "engine/tables.h"
#include "tests/support/engine_host.h"

extern char** environ;

namespace kelunor::test {

namespace fs = std::filesystem;

// The outcome of one start-up.
struct Start {
    std::string report;        // what LoadDefinitions returned
    std::optional<int> ended;  // the exit status when the program ended
    std::vector<Box> boxes;
    std::string Texts() const {
        std::string all;
        for (const Box& b : boxes) all += b.title + ": " + b.text + "\n";
        return all;
    }
};

class HostileDir : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelunor-hostile-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        SetProgramDirectory(dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(Path(name), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good()) << name;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // One start-up of the engine in the directory.
    Start Load() {
        host.boxes.clear();
        Start s;
        try {
            s.report = LoadDefinitions();
        } catch (const ProgramEnded& e) {
            s.ended = e.status;
        }
        s.boxes = host.boxes;
        return s;
    }

    // Compiles text as the definitions file on empty tables.
    std::string Compile(const std::string& text) {
        ResetEngine();
        Write("t.def", text);
        host.boxes.clear();
        return CompileDefinitionFile(Path("t.def"), 1, "/usr/share/kelunor/KELUNOR.DEF");
    }

    std::string dir;
    EngineGuard engine;
    RecordingHost host;
};

// The shipped files, read from the source tree.
inline std::string Shipped(const std::string& name) {
    std::ifstream in(std::string(KELUNOR_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A double in its shortest exact form, with the period.
inline std::string Num(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The names, values and dimensions of the tables, entries 1..count.
inline std::vector<std::string> TablesText() {
    std::vector<std::string> t;
    auto dims = [](const DimVector& d) {
        std::string s;
        for (int16_t e : d.e) s += " " + std::to_string(e);
        return s;
    };
    t.push_back("counts " + std::to_string(FundCount) + " " + std::to_string(PrefixCount) + " " +
                std::to_string(UnitCount) + " " + std::to_string(TypeCount) + " " +
                std::to_string(DefaultCount));
    for (int i = 1; i <= PrefixCount; ++i)
        t.push_back("p " + Prefixes[i].Name + " " + Num(Prefixes[i].Factor));
    for (int i = 1; i <= UnitCount; ++i)
        t.push_back("u " + Units[i].Name + " " + Num(Units[i].Value) + dims(Units[i].Dims));
    for (int i = 1; i <= TypeCount; ++i) t.push_back("t " + Types[i].Name + dims(Types[i].Dims));
    for (int i = 1; i <= DefaultCount; ++i)
        t.push_back("d " + Defaults[i].Name + " " + Num(Defaults[i].Value) + dims(Defaults[i].Dims));
    return t;
}

// The built kelunor-calc.
inline const std::string Calc = KELUNOR_BIN_DIR "/kelunor-calc";

// A program started with its standard output and error in unnamed files of
// a scratch directory, and nothing on its standard input.
struct Child {
    pid_t pid = 0;
    int out = -1, err = -1;
};
struct Exit {
    int status = -1;  // the exit status, -1 when it did not exit
    std::string out, err;
};

inline Child Spawn(const std::string& program, std::vector<std::string> args, const std::string& scratch) {
    Child c;
    c.out = ::open(scratch.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    c.err = ::open(scratch.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Nothing is read from the test's own input, whatever the run gave it.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, c.out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, c.err, STDERR_FILENO);
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) c.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return c;
}

inline Exit Wait(Child& c) {
    Exit e;
    int ws = 0;
    if (c.pid > 0 && ::waitpid(c.pid, &ws, 0) == c.pid && WIFEXITED(ws)) e.status = WEXITSTATUS(ws);
    auto all = [](int fd) {
        std::string s;
        char buf[4096];
        ::lseek(fd, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) s.append(buf, static_cast<size_t>(n));
        ::close(fd);
        return s;
    };
    e.out = all(c.out);
    e.err = all(c.err);
    return e;
}

inline Exit RunProgram(const std::string& program, std::vector<std::string> args,
                       const std::string& scratch) {
    Child c = Spawn(program, std::move(args), scratch);
    return Wait(c);
}

}  // namespace kelunor::test
