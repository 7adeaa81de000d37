// The companion windows opened from the calculator's menus, working on the
// calculator's fields, and the edit flow run from the menu.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "calculator_fixture.h"
#include "engine/format.h"
#include "engine/state.h"
#include "windows/defn.h"
#include "windows/frmedit.h"
#include "windows/frmoutdi.h"
#include "windows/temperat.h"
#include "windows/uniabout.h"

namespace kelunor::test {
namespace {

class CompanionWindowsTest : public CalculatorTest {
protected:
    void SetUp() override {
        CalculatorTest::SetUp();
        SetInputSink(&inputs);
        ResetEngine();
    }
    void TearDown() override {
        SetInputSink(nullptr);
        if (hadVisual) {
            ::setenv("VISUAL", oldVisual.c_str(), 1);
        } else {
            ::unsetenv("VISUAL");
        }
        CalculatorTest::TearDown();
    }
    Defn* OpenBrowser() {
        ui().mnuShow->trigger();
        return TopLevel<Defn>();
    }
    static void Choose(QListWidget* list, const QString& text) {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->setCurrentItem(found.front());
    }
    // The stand-in editor: a script that runs `actions` on its file "$1".
    void UseEditor(const std::string& actions) {
        const QString path = dir.filePath("editor.sh");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nd=$(dirname \"$0\")\n" + actions + "\n").c_str());
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (const char* v = std::getenv("VISUAL")) oldVisual = v, hadVisual = true;
        ::setenv("VISUAL", path.toLocal8Bit().constData(), 1);
    }
    void EditFromTheMenu() {
        WhenModalShows<FrmEdit>([](FrmEdit* d) { d->butEdit->click(); });
        ui().mnuDefine->trigger();
    }

    ScriptedInputs inputs;
    std::string oldVisual;
    bool hadVisual = false;
};

TEST_F(CompanionWindowsTest, EveryMenuItemOpensItsWindow) {
    start();
    Defn* browser = OpenBrowser();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    browser->butOK->click();
    EXPECT_EQ(OpenBrowser(), browser);  // hidden, not destroyed

    ui().mnuTemp->trigger();
    auto* converter = TopLevel<Temperature>();
    ASSERT_NE(converter, nullptr);
    EXPECT_TRUE(converter->isVisible());
    EXPECT_EQ(converter->parentWidget(), nullptr);

    bool sawFormat = false, sawAbout = false, sawEdit = false;
    WhenModalShows<FrmOutDigits>([&](FrmOutDigits* d) { sawFormat = true, d->butCancel->click(); });
    ui().mnuNumeric->trigger();
    WhenModalShows<FrmAboutUnits>([&](FrmAboutUnits* d) { sawAbout = true, d->Command1->click(); });
    ui().mnuAbout->trigger();
    WhenModalShows<FrmEdit>([&](FrmEdit* d) { sawEdit = true, d->butCancel->click(); });
    ui().mnuDefine->trigger();
    EXPECT_TRUE(sawFormat && sawAbout && sawEdit);
    EXPECT_EQ(ui().txtX->text(), "");
}

TEST_F(CompanionWindowsTest, ADefaultSetInTheBrowserShowsAtOnceInZ) {
    start();
    ui().optAdd->click();
    type(ui().txtX, "3 ft");
    type(ui().txtY, "0 m");
    EXPECT_EQ(ui().lblZoutput->text(), "0.9144 m");
    Defn* browser = OpenBrowser();
    Choose(browser->lstKind, "length");
    Choose(browser->lstUnit, "ft");
    browser->butSetDetault->click();
    EXPECT_EQ(ui().lblZoutput->text(), "3 ft");
    EXPECT_EQ(ui().txtX->text(), "3 ft ");

    // Other Default: a sum only in parentheses.
    inputs.Expect("New Default Units", "1 m + 2 cm");
    inputs.Expect("New Default Units", "(1 m + 2 cm)");
    browser->butOtherDefault->click();
    EXPECT_EQ(ui().lblZoutput->text(), "0.896471 (1 m + 2 cm)");

    // Copy to X replaces the field's selection.
    ui().txtX->selectAll();
    Choose(browser->lstUnit, "inch");
    browser->butPasteX->click();
    EXPECT_EQ(ui().txtX->text(), " inch ");
    EXPECT_EQ(ui().lblXkind->text(), "length");
}

TEST_F(CompanionWindowsTest, OutputFormatOkRecomputesZInTheNewFormat) {
    start();
    ui().optAdd->click();
    type(ui().txtX, "1 m");
    type(ui().txtY, "1 m");
    EXPECT_EQ(ui().lblZoutput->text(), "2 m");
    WhenModalShows<FrmOutDigits>([](FrmOutDigits* d) {
        d->optSciFormat->click();
        d->hscSigDigits->setValue(3);
        d->butCancel->click();
    });
    ui().mnuNumeric->trigger();
    EXPECT_EQ(ui().lblZoutput->text(), "2 m");
    EXPECT_EQ(ui().txtX->text(), "1 m");

    WhenModalShows<FrmOutDigits>([](FrmOutDigits* d) {
        d->optSciFormat->click();
        d->hscSigDigits->setValue(3);
        d->butOK->click();
    });
    ui().mnuNumeric->trigger();
    EXPECT_EQ(ui().lblZoutput->text(), "2.e0 m");
    EXPECT_EQ(ui().txtX->text(), "1 m ");
}

TEST_F(CompanionWindowsTest, AGoodReloadResetsTheCellsAndDropsTheBrowser) {
    start();
    QTest::mouseClick(loading->controls().butStart, Qt::LeftButton);
    ui().optAdd->click();
    type(ui().txtX, "2 furlong");
    EXPECT_NE(ui().lblXkind->text(), "length");
    type(ui().txtY, "1 m");
    QPointer<Defn> browser = OpenBrowser();
    calc->calculator().StoreInCell(MemoryCell::A, Quantity{"1 m", 1, ZeroDims});

    UseEditor("printf 'length: furlong = 660 ft\\n' >> \"$1\"");
    EditFromTheMenu();
    EXPECT_TRUE(browser.isNull());
    EXPECT_EQ(ui().txtX->text(), "2 furlong");
    EXPECT_EQ(ui().lblXkind->text(), "length");
    EXPECT_EQ(ui().lblZoutput->text(), "403.336 m");
    EXPECT_EQ(ui().lblMem->text(), "");
    EXPECT_EQ(ui().lblMemkind->text(), "(empty)");
    EXPECT_EQ(calc->calculator().MemText(), "");
    EXPECT_TRUE(calc->isEnabled());
    EXPECT_TRUE(quits.empty());
}

TEST_F(CompanionWindowsTest, WhileTheEditorRunsOnlyTheCalculatorIsDisabled) {
    start();
    ui().mnuTemp->trigger();
    auto* converter = TopLevel<Temperature>();
    ASSERT_NE(converter, nullptr);
    OpenBrowser();
    // The editor runs until the test has looked at the windows, or for a
    // minute at most: it writes to the run's own output, which the test
    // runner reads to its end, so it must not outlive a test that failed.
    UseEditor(
        "touch \"$d/running\"; i=0; while [ ! -f \"$d/go\" ] && [ $i -lt 6000 ]; do sleep 0.01; "
        "i=$((i+1)); done");
    bool looked = false;
    auto* poll = new QTimer(calc.get());
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [&] {
        if (!QFile::exists(dir.filePath("running")) || calc->isEnabled()) return;
        poll->stop();
        looked = true;
        EXPECT_FALSE(ui().txtX->isEnabled());
        EXPECT_TRUE(converter->isEnabled());
        EXPECT_TRUE(TopLevel<Defn>()->isEnabled());
        converter->txtC->setFocus();
        converter->txtC->selectAll();
        QTest::keyClicks(converter->txtC, "100");
        EXPECT_EQ(converter->txtF->text(), "212.");
        QFile go(dir.filePath("go"));
        EXPECT_TRUE(go.open(QIODevice::WriteOnly));
    });
    poll->start();
    EditFromTheMenu();
    EXPECT_TRUE(looked);
    EXPECT_TRUE(calc->isEnabled());
}

TEST_F(CompanionWindowsTest, NoOverAFormatErrorEndsTheProgram) {
    start();
    UseEditor("printf 'bad = 3 nosuch\\n' >> \"$1\"");
    messages.Expect({.title = "  KELUNOR format error !",
                     .textContains = "Click NO to quit KELUNOR",
                     .answer = MsgAnswer::No});
    EditFromTheMenu();
    EXPECT_EQ(quits, std::vector<int>{0});
}

}  // namespace
}  // namespace kelunor::test
