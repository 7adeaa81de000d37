// kelunor-calc at a terminal: started through a pseudo-terminal without a
// calculation, it prompts, calculates each line typed, completes unit words,
// keeps its history and ends with Ctrl+D.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char* const kDefinitions =
    "length: m!\n"
    "time: s!\n"
    "k # 1000\n"
    "u # 1e-6\n"
    "length: ft = 0.3048 m\n"
    "in = 0.0254 m\n"
    "furlong = 201.168 m\n";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "kelunor-tty-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        std::ofstream(dir / "KELUNOR.DEF") << kDefinitions;
        history = dir / "state" / "kelunor" / "history";
    }
    void TearDown() override {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (fd >= 0) ::close(fd);
        fs::remove_all(dir);
    }

    void Start() {
        pid = ::forkpty(&fd, nullptr, nullptr, nullptr);
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
            ::setenv("HOME", dir.c_str(), 1);
            ::setenv("TERM", "dumb", 1);
            // Keys beyond ASCII are read as UTF-8 even in the C locale.
            ::setenv("LC_ALL", "C", 1);
            const std::string program = KELUNOR_BIN_DIR "/kelunor-calc";
            ::execl(program.c_str(), program.c_str(), "--dir", dir.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // Reads what the terminal shows until `text` has appeared (true) or five
    // seconds have passed; what was read stays in `shown`.
    bool WaitFor(const std::string& text) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (shown.find(text, from) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return false;
            shown.append(buffer, static_cast<size_t>(n));
        }
        from = shown.find(text, from) + text.size();
        return true;
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(::write(fd, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // The exit status, or -1 when the program has not ended within ten
    // seconds (it is then killed): a program that never ends fails the test
    // instead of holding up the whole run.
    int Status() {
        int ws = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        pid_t done = 0;
        while ((done = ::waitpid(pid, &ws, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end)
            ::usleep(10'000);
        if (done != pid) {
            ADD_FAILURE() << "kelunor-calc did not end";
            return -1;  // TearDown kills it
        }
        pid = -1;
        return WIFEXITED(ws) ? WEXITSTATUS(ws) : -1;
    }

    fs::path dir, history;
    pid_t pid = -1;
    int fd = -1;
    std::string shown;
    size_t from = 0;  // where the next WaitFor looks
};

TEST_F(Terminal, CalculatesCompletesKeepsHistoryAndEndsWithCtrlD) {
    fs::create_directories(history.parent_path());
    std::ofstream(history) << "1 ft\tin\n";
    Start();
    ASSERT_TRUE(WaitFor("> ")) << shown;

    // The forms of a line: X to Y, X TAB Y (the earlier session's line,
    // brought back with the Up key), and X alone.
    Type("1 in to cm\r");
    ASSERT_TRUE(WaitFor("(waiting for Y)\t\r\n")) << shown;  // cm is not defined here
    ASSERT_TRUE(WaitFor("note: ")) << shown;
    ASSERT_TRUE(WaitFor("> ")) << shown;
    Type("2 ft TO in\r");
    ASSERT_TRUE(WaitFor("24  in\tlength\r\n> ")) << shown;
    Type("\x1b[A\x1b[A\x1b[A\r");
    ASSERT_TRUE(WaitFor("12  in\tlength\r\n> ")) << shown;
    Type("3 ft\r");
    ASSERT_TRUE(WaitFor("0.9144  m\tlength\r\n> ")) << shown;
    Type("5 \xC2\xB5m to m\r");
    ASSERT_TRUE(WaitFor("5E-6  m\tlength\r\n> ")) << shown;

    // Tab completes as far as the matches agree, and lists them where they
    // part.
    Type("1 furl\t");
    ASSERT_TRUE(WaitFor("furlong")) << shown;
    Type(" to m\r");
    ASSERT_TRUE(WaitFor("201.168  m\tlength\r\n> ")) << shown;
    Type("1 f\t");
    ASSERT_TRUE(WaitFor("ft  length")) << shown;
    ASSERT_TRUE(WaitFor("furlong  length")) << shown;
    Type("\x15");  // the line given up

    Type("\x04");
    WaitFor("\x01");  // everything up to the end, which never shows it
    EXPECT_EQ(Status(), 0) << shown;
    EXPECT_EQ(ReadFile(history),
              "1 ft\tin\n1 in to cm\n2 ft TO in\n1 ft\tin\n3 ft\n5 \xC2\xB5m to m\n1 furlong to m\n");
}

TEST_F(Terminal, CtrlCEndsWithItsStatusAndKeepsTheLines) {
    Start();
    ASSERT_TRUE(WaitFor("> ")) << shown;
    Type("1 ft\r");
    ASSERT_TRUE(WaitFor("0.3048  m\tlength\r\n> ")) << shown;
    Type("2 ft\x03");
    WaitFor("\x01");
    EXPECT_EQ(Status(), 130) << shown;
    EXPECT_EQ(ReadFile(history), "1 ft\n");
}

}  // namespace
