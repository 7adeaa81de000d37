// Which editor is started, and how VISUAL is split into words.
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>

#include "platform/editor_launcher.h"
#include "tests/gui/companion_fixture.h"

namespace kelunor::test {
namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SplitCommandWords, SplitsAsAShellWouldWithoutExpanding) {
    using Words = std::vector<std::string>;
    const std::pair<const char*, Words> cases[] = {
        {"gedit --wait", {"gedit", "--wait"}},
        {"  kate\t--block  ", {"kate", "--block"}},
        {"'/opt/my editor/ed' -w", {"/opt/my editor/ed", "-w"}},
        {"\"a b\"c d", {"a bc", "d"}},
        {"a\\ b", {"a b"}},
        {"\"x\\\"y\\\\z\\a\"", {"x\"y\\z\\a"}},
        {"'it''s'", {"its"}},
        {"ed ''", {"ed", ""}},
        {"'' ed", {"", "ed"}},
        {"\\\n", {}},
        {"$HOME/ed ~ *", {"$HOME/ed", "~", "*"}},
        {"ed;rm -rf x|y", {"ed;rm", "-rf", "x|y"}},
    };
    for (const auto& [text, want] : cases) {
        Words words;
        std::string error;
        EXPECT_TRUE(SplitCommandWords(text, words, error)) << text;
        EXPECT_EQ(words, want) << text;
    }
    for (const char* bad : {"'open", "\"open", "ends\\"}) {
        Words words;
        std::string error;
        EXPECT_FALSE(SplitCommandWords(bad, words, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

class FindEditorTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bin.isValid()); }
    void Install(const char* name) {
        QFile f(bin.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir bin;
};

TEST_F(FindEditorTest, VisualWinsOverTheEditorsOnPath) {
    Install("gedit");
    EnvVar path("PATH", bin.path().toLocal8Bit().constData());
    EnvVar visual("VISUAL", "'my ed' --new-window");
    EditorCommand c;
    std::string error;
    ASSERT_TRUE(FindEditorCommand(c, error));
    EXPECT_EQ(c.program, "my ed");
    EXPECT_EQ(c.arguments, QStringList{"--new-window"});
}

TEST_F(FindEditorTest, TheFirstKnownEditorOnPathWithItsWaitOption) {
    EnvVar path("PATH", bin.path().toLocal8Bit().constData());
    EnvVar visual("VISUAL", "   ");  // blank counts as not set
    const std::pair<const char*, QStringList> cases[] = {
        {"kwrite", {}},
        {"kate", {"--block"}},
        {"gedit", {"--wait"}},
    };
    for (const auto& [name, args] : cases) {
        Install(name);
        EditorCommand c;
        std::string error;
        ASSERT_TRUE(FindEditorCommand(c, error));
        EXPECT_EQ(c.program, bin.filePath(name));
        EXPECT_EQ(c.arguments, args);
    }
}

// A VISUAL that names no program is reported, naming VISUAL, and never falls
// back to an editor on PATH; one of blanks only counts as not set.
TEST_F(FindEditorTest, AVisualWithoutAProgramIsReportedAndBlanksCountAsUnset) {
    Install("gedit");
    EnvVar path("PATH", bin.path().toLocal8Bit().constData());
    const std::pair<const char*, const char*> refused[] = {
        {"\\\n", "names no program"},
        {"\\\n\\\n \t", "names no program"},
        {"''", "its first word, the program, is empty"},
        {"\"\"", "its first word, the program, is empty"},
        {"'' gedit", "its first word, the program, is empty"},
        {"\"\" --wait", "its first word, the program, is empty"},
        {"\\", "it ends in a backslash"},
        {"'", "a single quote is not closed"},
        {"\"", "a double quote is not closed"},
        {"gedit '", "a single quote is not closed"},
    };
    for (const auto& [value, why] : refused) {
        EnvVar v("VISUAL", value);
        EditorCommand c;
        std::string error;
        EXPECT_FALSE(FindEditorCommand(c, error)) << value;
        EXPECT_EQ(error.rfind("The environment variable VISUAL can not be read as a command: ", 0), 0u)
            << value << ": " << error;
        EXPECT_NE(error.find(why), std::string::npos) << value << ": " << error;
        EXPECT_NE(error.find("Set the environment variable VISUAL"), std::string::npos) << error;
    }
    for (const char* blank : {"", " ", "\t", "\n", " \t\n "}) {
        EnvVar v("VISUAL", blank);
        EditorCommand c;
        std::string error;
        ASSERT_TRUE(FindEditorCommand(c, error)) << error;
        EXPECT_EQ(c.program, bin.filePath("gedit"));
    }
}

TEST_F(FindEditorTest, NoEditorOrAnUnreadableVisualTellsTheUserToSetVisual) {
    EnvVar path("PATH", bin.path().toLocal8Bit().constData());
    for (const char* visual : {static_cast<const char*>(nullptr), "'gedit"}) {
        EnvVar v("VISUAL", visual);
        EditorCommand c;
        std::string error;
        EXPECT_FALSE(FindEditorCommand(c, error));
        EXPECT_NE(error.find("Set the environment variable VISUAL"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace kelunor::test
