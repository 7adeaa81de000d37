// Editing the user definitions end to end: the confirmation window, a
// stand-in editor (a shell script that changes the file and exits), the
// reload of the real definition files and the answers to the format error.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "tests/gui/companion_fixture.h"
#include "tests/gui/modal_windows.h"
#include "windows/frmedit.h"

namespace kelunor::test {
namespace {

const char* const FormatErrorTitle = "  KELUNOR format error !";
const char* const FormatErrorTail =
    "\r\n\r\nClick YES to go back into the text editor.\r\nClick NO to quit KELUNOR, and edit the error "
    "later.";

class EditFlowTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        WriteFile("KELUNOR.DEF", "length: m!\r\ntime: s!\r\nhr = 3600 s\r\nlength: ft = 0.3048 m\r\n");
        WriteFile("KELUNOR.USR", "yd = 3 ft\n");
        messages.Expect("Kelunor Compiling...");  // the first load writes KELUNOR.DAT
        ASSERT_EQ(LoadDefinitions(), "");
        editor = dir.path().toStdString() + "/stand-in editor.sh";
        visual = std::make_unique<Env>("VISUAL", ("'" + editor + "'").c_str());
        hooks.calculator = &calculator;
        hooks.reload = [this] {
            ++reloads;
            return LoadDefinitions();
        };
        hooks.closeBrowser = [this] { ++browserClosed; };
        hooks.resetCalculator = [this] { ++resets; };
        hooks.endProgram = [this] { ++ended; };
        calculator.show();
    }
    void TearDown() override {
        visual.reset();
        CompanionTest::TearDown();
    }

    // The stand-in editor: counts its runs, records its arguments, then runs
    // the shell text for its run number $n on the file "$1".
    void WriteEditor(const std::string& actions) {
        QFile f(QString::fromStdString(editor));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string script =
            "#!/bin/sh\n"
            "d=$(dirname \"$0\")\n"
            "n=$(cat \"$d/runs\" 2>/dev/null || echo 0); n=$((n+1)); echo $n > \"$d/runs\"\n"
            "printf '%s\\n' \"$#\" \"$@\" > \"$d/args\"\n" +
            actions + "\n";
        f.write(script.data(), static_cast<qint64>(script.size()));
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    int EditorRuns() {
        QFile f(dir.filePath("runs"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        return f.readAll().trimmed().toInt();
    }
    void EditAndAnswer(const char* button = "butEdit") {
        WhenModalShows<FrmEdit>([button](FrmEdit* d) { d->findChild<QPushButton*>(button)->click(); });
        EditDefinitions(hooks);
    }

    class Env {
    public:
        Env(const char* name, const char* value) : name_(name) {
            if (const char* old = std::getenv(name)) old_ = old, had_ = true;
            ::setenv(name, value, 1);
        }
        ~Env() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }

    private:
        const char* name_;
        std::string old_;
        bool had_ = false;
    };

    std::string editor;
    std::unique_ptr<Env> visual;
    QWidget calculator;
    EditDefinitionsHooks hooks;
    int reloads = 0, browserClosed = 0, resets = 0, ended = 0;
};

TEST_F(EditFlowTest, TheEditorGetsThePathAsOneArgumentAndTheReloadTakesItsWork) {
    WriteEditor("printf 'fathom = 2 yd\\n' >> \"$1\"");
    EditAndAnswer();
    EXPECT_EQ(EditorRuns(), 1);
    QFile args(dir.filePath("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().toStdString(), "1\n" + FileFor("USR") + "\n");
    EXPECT_EQ(ReadFile("KELUNOR.USR"), "yd = 3 ft\nfathom = 2 yd\n");
    EXPECT_NE(FindUnit("fathom"), 0);
    EXPECT_EQ(std::tuple(reloads, browserClosed, resets, ended), std::tuple(1, 1, 1, 0));
    EXPECT_TRUE(calculator.isEnabled());
}

// Installed, the editor gets the user's own file under the home directory,
// and the starter beside the shipped definitions stays as it was.
TEST_F(EditFlowTest, InstalledTheEditorOpensTheUsersOwnFile) {
    const std::string root = dir.path().toStdString() + "/installed";
    const QString share = QString::fromStdString(root + "/share/kelunor");
    ASSERT_TRUE(QDir().mkpath(share) && QDir().mkpath(QString::fromStdString(root + "/home")));
    ASSERT_TRUE(QFile::copy(QString::fromStdString(FileFor("DEF")), share + "/KELUNOR.DEF"));
    {
        QFile starter(share + "/KELUNOR.USR");
        ASSERT_TRUE(starter.open(QIODevice::WriteOnly));
        starter.write("yd = 3 ft\n");
    }
    const ProgramFiles files = ChooseFiles(root + "/bin", false, false, {root + "/home", "", "", ""});
    PrepareUserFiles(files);
    UseFiles(files);
    WriteEditor("printf 'fathom = 2 yd\\n' >> \"$1\"");
    messages.Expect("Kelunor Compiling...");  // the cache holds no data file yet
    WhenModalShows<FrmEdit>([](FrmEdit* d) {
        EXPECT_NE(d->Label1->text().indexOf("the user definition file ~/.config/kelunor/KELUNOR.USR."), -1)
            << d->Label1->text().toStdString();
        d->butEdit->click();
    });
    EditDefinitions(hooks);
    QFile args(dir.filePath("args"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().toStdString(), "1\n" + root + "/home/.config/kelunor/KELUNOR.USR\n");
    EXPECT_NE(FindUnit("fathom"), 0);
    QFile starter(share + "/KELUNOR.USR");
    ASSERT_TRUE(starter.open(QIODevice::ReadOnly));
    EXPECT_EQ(starter.readAll().toStdString(), "yd = 3 ft\n");
}

TEST_F(EditFlowTest, AnUnchangedFileReloadsAndResetsTheCalculator) {
    WriteEditor(":");
    const std::string before = ReadFile("KELUNOR.USR");
    EditAndAnswer();
    EXPECT_EQ(ReadFile("KELUNOR.USR"), before);
    EXPECT_NE(FindUnit("yd"), 0);
    EXPECT_EQ(std::tuple(reloads, resets, ended), std::tuple(1, 1, 0));
}

TEST_F(EditFlowTest, AFormatErrorAnsweredYesGoesBackIntoTheEditorUntilFixed) {
    WriteEditor(
        "case $n in\n"
        "1) printf 'bad = 3 nosuch\\n' >> \"$1\" ;;\n"
        "2) sed -i 's/nosuch/yd/' \"$1\" ;;\n"
        "esac");
    ExpectedBox error;
    error.title = FormatErrorTitle;
    error.textContains = FormatErrorTail;
    error.icon = MsgIcon::None;
    error.answer = MsgAnswer::Yes;
    messages.Expect(error);
    EditAndAnswer();
    ASSERT_EQ(messages.Shown().size(), 2u);
    const ShownBox& shown = messages.Shown().back();
    EXPECT_EQ(shown.buttons, MsgButtons::YesNo);
    EXPECT_NE(shown.text.find("nosuch"), std::string::npos);
    EXPECT_TRUE(shown.text.ends_with(FormatErrorTail));
    EXPECT_EQ(EditorRuns(), 2);
    EXPECT_NE(FindUnit("bad"), 0);
    EXPECT_EQ(std::tuple(reloads, resets, ended), std::tuple(2, 1, 0));
    // The browser's lists were dropped after each reload, the refused one too.
    EXPECT_EQ(browserClosed, 2);
}

TEST_F(EditFlowTest, AFormatErrorAnsweredNoEndsTheProgramAndKeepsTheEdits) {
    WriteEditor("printf 'bad = 3 nosuch\\n' >> \"$1\"");
    ExpectedBox error;
    error.title = FormatErrorTitle;
    error.textContains = FormatErrorTail;
    error.answer = MsgAnswer::No;
    messages.Expect(error);
    EditAndAnswer();
    EXPECT_EQ(std::tuple(EditorRuns(), reloads, resets, ended), std::tuple(1, 1, 0, 1));
    EXPECT_EQ(ReadFile("KELUNOR.USR"), "yd = 3 ft\nbad = 3 nosuch\n");
}

TEST_F(EditFlowTest, AnEditorThatCannotStartIsReportedAndNothingReloads) {
    const std::string missing = dir.path().toStdString() + "/no such editor";
    Env env("VISUAL", ("'" + missing + "'").c_str());
    ExpectedBox box;
    box.title = ProgramTitle;
    const std::string failed =
        "Error trying to run the text editor on " + DisplayPath(FileFor("USR")) + ": \r\n";
    box.textContains = failed;
    box.icon = MsgIcon::Exclamation;
    messages.Expect(box);
    EditAndAnswer();
    EXPECT_EQ(messages.Shown().back().text.rfind(failed, 0), 0u);
    EXPECT_EQ(std::tuple(reloads, browserClosed, resets, ended), std::tuple(0, 0, 0, 0));
    EXPECT_TRUE(calculator.isEnabled());

    // Without VISUAL and without a known editor the message says what to do.
    ::unsetenv("VISUAL");
    Env path("PATH", dir.path().toLocal8Bit().constData());
    box.textContains = "Set the environment variable VISUAL";
    messages.Expect(box);
    EditAndAnswer();
    EXPECT_EQ(reloads, 0);

    // A VISUAL that splits into no words is reported as VISUAL's fault, and
    // the program goes on.
    Env lineJoin("VISUAL", "\\\n");
    box.textContains = failed + "The environment variable VISUAL";
    messages.Expect(box);
    EditAndAnswer();
    EXPECT_EQ(std::tuple(reloads, browserClosed, resets, ended), std::tuple(0, 0, 0, 0));
    EXPECT_TRUE(calculator.isEnabled());
}

TEST_F(EditFlowTest, CancelHelpAndTheFrameStartNoEditor) {
    WriteEditor(":");
    EditAndAnswer("butCancel");

    WhenModalShows<FrmEdit>([this](FrmEdit* d) {
        EXPECT_EQ(d->windowTitle(), "Edit the Definitions ?");
        EXPECT_EQ(
            d->Label1->text().toStdString(),
            "Click EDIT to invoke the text editor on the user definition file " +
                DisplayPath(FileFor("USR")) +
                ".  Any additions, "
                "deletions, or modifications to the units, types, or defaults, will be stored in the file "
                "for "
                "all future times you run KELUNOR.  Look in the HELP topics first, for a  description of the "
                "required format for the definition files.\n\nAfter you exit the text editor, this program "
                "will "
                "restart, incorporating any changes made in KELUNOR.USR.");
        d->butHelp->click();
        EXPECT_EQ(help.topics, std::vector<int>{12});
        EXPECT_TRUE(d->isVisible());
        d->close();  // by the frame: counts as Cancel
    });
    EditChoice = 1;  // left over from an earlier Edit
    EditDefinitions(hooks);
    EXPECT_EQ(EditChoice, 0);
    EXPECT_EQ(std::tuple(EditorRuns(), reloads, resets), std::tuple(0, 0, 0));
}

}  // namespace
}  // namespace kelunor::test
