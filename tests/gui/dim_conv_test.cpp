// The calculator window driven through its widgets: start-up, typing, the
// buttons, the keyboard order, memory cells and dragging, the menus.
#include <QAccessible>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <clocale>

#include "calculator_fixture.h"
#include "engine/format.h"
#include "engine/state.h"
#include "engine/tables.h"
#include "windows/layout.h"

namespace kelunor::test {
namespace {

// Sends a drag of `data` over `target` and, when asked, drops it there.
// Returns whether the target accepted the drag when it entered.
bool DragOver(QWidget* target, const QMimeData* data, bool drop, bool leave = false) {
    // The point is taken in the target's own coordinates, so the centre hits the widget whatever
    // its place in the window.
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // sendEvent runs the handlers before it returns, which is why the verdict can be read from the
    // event on the next line.
    QApplication::sendEvent(target, &enter);
    const bool accepted = enter.isAccepted();
    if (accepted) {
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
    }
    // The drop is sent even when the target refused the drag, so a refusing widget must also leave
    // its state alone when a drop reaches it. With `drop` set, `leave` has no effect.
    if (drop) {
        QDropEvent dropEvent(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropEvent);
    } else if (leave) {
        QDragLeaveEvent leaveEvent;
        QApplication::sendEvent(target, &leaveEvent);
    }
    return accepted;
}

// A widget that does not fill its own background shows the colour behind it, so its palette says
// nothing about what is seen. In that case the application's window colour is returned, and tests
// compare against that for the normal look.
QColor Background(const QWidget* w) {
    return w->autoFillBackground() ? w->palette().color(QPalette::Window)
                                   : QApplication::palette().color(QPalette::Window);
}

// The highlight of a drop target while a drag is over it, compared exactly.
const QColor Grey(128, 128, 128);

// ---- start-up ---------------------------------------------------------------

TEST_F(CalculatorTest, AfterStartUpEverythingWaitsForInput) {
    start();
    EXPECT_EQ(ui().txtX->text(), "");
    EXPECT_EQ(ui().txtY->text(), "");
    EXPECT_EQ(ui().lblZoutput->text(), "(waiting for X and Y)");
    EXPECT_EQ(ui().lblZkind->text(), "");
    EXPECT_EQ(ui().lblX->text(), "Quantity to convert:");
    EXPECT_EQ(ui().lblY->text(), "Units to Convert X into:");
    EXPECT_EQ(ui().lblZ->text(), "X, expressed using Y:");
    EXPECT_TRUE(ui().optCnv->isChecked());
    EXPECT_TRUE(ui().optA->isChecked());
    EXPECT_EQ(ui().lblMem->text(), "");
    EXPECT_EQ(ui().lblMemkind->text(), "(empty)");
    EXPECT_FALSE(ui().butYdefault->isEnabled());
    // SciFormat and SigDigits are shared settings outside the window, so a value left by one test
    // could reach the next.
    EXPECT_FALSE(SciFormat);
    EXPECT_EQ(SigDigits, 6);
    EXPECT_TRUE(quits.empty());

    // Both windows are up; Start leaves the loading window for the calculator.
    EXPECT_TRUE(calc->isVisible());
    ASSERT_TRUE(loading->isVisible());
    EXPECT_EQ(loading->windowTitle(), "Kelunor Ready");
    EXPECT_TRUE(loading->controls().butStart->isEnabled());
    // The wait cursor set while loading must be gone by now, or it would cover the whole
    // application.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QTest::mouseClick(loading->controls().butStart, Qt::LeftButton);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(calc->isVisible());
}

TEST_F(CalculatorTest, WindowHasItsFixedShape) {
    start();
    EXPECT_EQ(calc->windowTitle(), "Kelunor");
    EXPECT_EQ(calc->centralWidget()->size(), QSize(488, 285));
    // Equal smallest and largest sizes are what keep the user from resizing the window.
    EXPECT_EQ(calc->minimumSize(), calc->maximumSize());
    EXPECT_FALSE(calc->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(calc->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(calc->property("helpContext").toInt(), 10);
    EXPECT_EQ(ui().txtX->geometry(), QRect(48, 144, 337, 19));
    // Mapped to the central widget because a position read from the label itself would be relative
    // to its direct parent.
    EXPECT_EQ(ui().lblBigA->mapTo(calc->centralWidget(), QPoint(0, 0)), QPoint(257, 32));
    EXPECT_EQ(ui().butExplain->geometry(), QRect(392, 240, 91, 20));
}

TEST_F(CalculatorTest, StartUpBoxesAndFailures) {
    // Without a help file: the exclamation box naming the program directory,
    // then the calculator works.
    prepare({.withHelp = false});
    messages.Expect({.title = "Kelunor help will not be available.",
                     .text = "File KELUNOR.HLP not found.  You must include it in the " +
                             DisplayPath(programDir) + " directory to use the help features.",
                     .icon = MsgIcon::Exclamation});
    // Both boxes come up inside startUp, so they have to be announced before it is called.
    messages.Expect("Kelunor Compiling...");
    ASSERT_TRUE(calc->startUp());
    type(ui().txtX, "2 ft");
    EXPECT_EQ(ui().lblXkind->text(), "length");
}

TEST_F(CalculatorTest, FormatErrorInTheUserFileEndsTheProgram) {
    // The definition of furlong rests on yard, a word that is expected to be unknown at this
    // point, so reading the user file fails.
    prepare({.usr = "length: furlong = 220 yard\r\n"});
    messages.Expect("Kelunor Compiling...");
    messages.Expect(
        {.title = "Fatal KELUNOR format error !", .textContains = "Undefined word: ", .icon = MsgIcon::Stop});
    // This failure comes back as a false result, with exit code 1 recorded and the calculator
    // window not shown.
    EXPECT_FALSE(calc->startUp());
    EXPECT_EQ(quits, std::vector<int>{1});
    EXPECT_FALSE(calc->isVisible());
}

TEST_F(CalculatorTest, NoDefinitionsAtAllEndsTheProgramFromTheLoader) {
    prepare({.withDef = false});
    messages.Expect({.title = "Files not found.  Fatal KELUNOR error !", .icon = MsgIcon::Stop});
    // Without the definitions file the end comes as an exception out of startUp, not as a false
    // result.
    EXPECT_THROW(calc->startUp(), ProgramEnded);
}

TEST_F(CalculatorTest, ACommaLocaleChangesNothing) {
    // Copied into a string because the buffer setlocale returns may be overwritten by the next
    // call to it.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    // The C library and Qt keep separate locales, so both are switched to one with a decimal
    // comma.
    QLocale::setDefault(QLocale(QLocale::German));
    start();
    type(ui().txtX, "1.5 ft");
    type(ui().txtY, "inch");
    // 1.5 ft is 18 inches, a result that depends on the point being read as a decimal point.
    // EXPECT and not ASSERT, so that a mismatch still reaches the lines below that put the locales
    // back.
    EXPECT_EQ(ui().lblZoutput->text(), "18  inch");
    std::setlocale(LC_ALL, saved.c_str());
    QLocale::setDefault(QLocale::c());
}

TEST_F(CalculatorTest, LoadingWindowWhileLoading) {
    prepare({.withUsr = false});
    ExpectedBox compiling{.title = "Kelunor Compiling...", .icon = MsgIcon::Information};
    // The callback runs while the box is open in the middle of startUp, the moment at which the
    // half-loaded state can be seen. It is set before the box is handed to Expect.
    compiling.whileShown = [this] {
        EXPECT_TRUE(loading->isVisible());
        EXPECT_FALSE(calc->isVisible());
        EXPECT_EQ(loading->windowTitle(), "Reading Definition Files...");
        EXPECT_FALSE(loading->controls().butStart->isEnabled());
        // ASSERT guards the dereference on the next line. Inside a lambda it leaves the lambda and
        // not the test.
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_FALSE(loading->controls().lblWarning->isVisible());
        // Closing the window during a load leaves it open.
        loading->close();
        EXPECT_TRUE(loading->isVisible());
    };
    messages.Expect(compiling);
    // The user file's box comes after the counts of the definitions file.
    ExpectedBox noUser{.title = DisplayPath(programDir + "/KELUNOR.USR") + " not found.",
                       .icon = MsgIcon::Information};
    noUser.whileShown = [this] {
        const auto& l = loading->controls();
        EXPECT_EQ(l.lblNP1->text(), "1");
        EXPECT_EQ(l.lblNK1->text(), "5");
        EXPECT_EQ(l.lblNU1->text(), "9");
        EXPECT_EQ(l.lblNU3->text(), "9");
        // With no user file lblNU2 stays at 0, and lblNU3 equals lblNU1: 9 + 0 = 9.
        EXPECT_EQ(l.lblNU2->text(), "0");
    };
    messages.Expect(noUser);
    ASSERT_TRUE(calc->startUp());

    const auto& l = loading->controls();
    // The small definitions are not the shipped ones.
    EXPECT_TRUE(l.lblWarning->isVisible());
    // The rows are gathered first so that one comparison checks their number, order and spacing.
    // There are five, the figure lblNK1 showed, and the first is a single space.
    QStringList lines;
    for (int i = 0; i < l.lstFund->count(); ++i) lines << l.lstFund->item(i)->text();
    EXPECT_EQ(lines, QStringList({" ", "   length -- m", "   mass -- kg", "   time -- s",
                                  "   temperature -- kelvin"}));
    // Closing it afterwards is the same as Start.
    loading->close();
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(calc->isVisible());
}

// ---- typing and the buttons ---------------------------------------------------

TEST_F(CalculatorTest, TypingEvaluatesLowerCaseAndKeepsTheUsersText) {
    start();
    type(ui().txtX, "5 M");
    EXPECT_EQ(ui().txtX->text(), "5 M");
    // Exact comparison is fine here: metres are the base unit, so 5 is stored without any
    // conversion.
    EXPECT_EQ(calc->calculator().QtyX().Value, 5.0);
    EXPECT_EQ(ui().lblXkind->text(), "length");
    EXPECT_EQ(ui().lblZoutput->text(), "(waiting for Y)");
    EXPECT_TRUE(ui().butYdefault->isEnabled());
    type(ui().txtY, "FT");
    // 5 / 0.3048 = 16.40419..., cut to six significant digits. The unit is repeated as the user
    // typed it, although it was evaluated in lower case.
    EXPECT_EQ(ui().lblZoutput->text(), "16.4042  FT");
    EXPECT_EQ(ui().lblZkind->text(), "length");

    QTest::mouseClick(ui().optMul, Qt::LeftButton);
    EXPECT_EQ(ui().lblZ->text(), "Product,  Z = X times Y:");
    // The default button depends on two things: a valid X and the conversion mode. X is still
    // valid here, so the change of mode alone turns it off.
    EXPECT_FALSE(ui().butYdefault->isEnabled());
    QTest::mouseClick(ui().optAdd, Qt::LeftButton);
    // A sum has no unit asked for by the user and comes out in the base unit: 5 m + 1 ft = 5 +
    // 0.3048 m. A single space stands before the unit, where a conversion has two.
    EXPECT_EQ(ui().lblZoutput->text(), "5.3048 m");

    ui().txtY->clear();
    type(ui().txtY, "s");
    // The sum is still selected, and a length cannot be added to a time. Y itself is valid, so its
    // kind is shown all the same.
    EXPECT_EQ(ui().lblZoutput->text(), "(incompatible dimensions)");
    EXPECT_EQ(ui().lblYkind->text(), "time");
}

TEST_F(CalculatorTest, EnterMovesBetweenTheFieldsWithoutTyping) {
    start();
    type(ui().txtX, "1 m");
    QTest::keyClick(ui().txtX, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), ui().txtY);
    EXPECT_EQ(ui().txtX->text(), "1 m");
    // Qt reports the main Return key and the keypad's Enter as different keys, so each is tried
    // once, in opposite directions.
    QTest::keyClick(ui().txtY, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(QApplication::focusWidget(), ui().txtX);
    EXPECT_EQ(ui().txtY->text(), "");
}

TEST_F(CalculatorTest, ClearAndDefaultButtons) {
    start();
    type(ui().txtX, "3 ft");
    QTest::mouseClick(ui().butYdefault, Qt::LeftButton);
    // The button writes the base unit with a space in front. That space does not widen the gap in
    // the result, which has two spaces just as after typed text.
    EXPECT_EQ(ui().txtY->text(), " m");
    EXPECT_EQ(ui().lblZoutput->text(), "0.9144  m");

    QTest::mouseClick(ui().butXclear, Qt::LeftButton);
    EXPECT_EQ(ui().txtX->text(), "");
    // Y still holds its text, so the prompt asks for X alone.
    EXPECT_EQ(ui().lblZoutput->text(), "(waiting for X)");
    EXPECT_EQ(QApplication::focusWidget(), ui().txtX);
    EXPECT_FALSE(ui().butYdefault->isEnabled());

    QTest::mouseClick(ui().butYclear, Qt::LeftButton);
    EXPECT_EQ(ui().txtY->text(), "");
    EXPECT_EQ(QApplication::focusWidget(), ui().txtY);
    EXPECT_EQ(ui().lblZoutput->text(), "(waiting for X and Y)");
}

TEST_F(CalculatorTest, ExplainShowsTheExplanation) {
    start();
    type(ui().txtX, "1 m");
    type(ui().txtY, "1 ft");
    QTest::mouseClick(ui().optAdd, Qt::LeftButton);
    // Announced before the click because the box opens while the click is being handled.
    messages.Expect({.title = "Kelunor --- Explanation of current state",
                     .text = "X is given as length.\r\nY is given as length.\r\n"
                             "The sum is shown in Z.",
                     .icon = MsgIcon::Information});
    QTest::mouseClick(ui().butExplain, Qt::LeftButton);
}

TEST_F(CalculatorTest, TabStopsOnlyOnControlsInOrder) {
    start();
    // Walks nine steps from butExplain and notes each name before pressing Tab, so the first entry
    // is the starting point. Nine is more than the number of stops, which makes the wrap-around
    // visible.
    auto cycle = [this] {
        ui().butExplain->setFocus(Qt::TabFocusReason);
        std::vector<QString> seen;
        for (int i = 0; i < 9; ++i) {
            seen.push_back(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        return seen;
    };
    using V = std::vector<QString>;
    // Seven stops, then the first two again. Disabled butYdefault is skipped, and the group of
    // memory cells counts as one stop, its checked button.
    EXPECT_EQ(cycle(), V({"butExplain", "optCnv", "txtX", "txtY", "butXclear", "butYclear", "optA",
                          "butExplain", "optCnv"}));

    type(ui().txtX, "1 m");
    QTest::mouseClick(ui().optC, Qt::LeftButton);
    // A valid X enables butYdefault and gives an eighth stop, so only one name repeats. The cell
    // group is now entered at optC because that one is checked.
    EXPECT_EQ(cycle(), V({"butExplain", "optCnv", "txtX", "txtY", "butXclear", "butYclear", "butYdefault",
                          "optC", "butExplain"}));

    // Backwards from X.
    ui().txtX->setFocus(Qt::TabFocusReason);
    // Qt turns Shift+Tab into a key code of its own, with the modifier still set.
    QTest::keyClick(ui().txtX, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ui().optCnv);
}

TEST_F(CalculatorTest, RestoringTheWindowPutsTheFocusIntoX) {
    start();
    // The focus starts on Y so that finding it on X later proves that restoring the window moved
    // it.
    ui().txtY->setFocus();
    calc->setWindowState(Qt::WindowMinimized);
    QApplication::processEvents();
    calc->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    // Asks the window for its focus child, which has an answer even when the window is not the
    // active one. QApplication::focusWidget would need it active.
    EXPECT_EQ(calc->focusWidget(), ui().txtX);
}

TEST_F(CalculatorTest, HostileInputLeavesTheWindowUsable) {
    start();
    // A megabyte pasted at once: the field keeps its limit.
    QApplication::clipboard()->setText(QString(1 << 20, QChar('m')));
    ui().txtY->setFocus();
    QTest::keyClick(ui().txtY, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(ui().txtY->text().size(), ui().txtY->maxLength());
    // A long run of m is no known unit, so no kind appears.
    EXPECT_EQ(ui().lblYkind->text(), "");

    // Deep parentheses and control characters are errors, not crashes.
    ui().txtX->setText(QString(5000, '(') + "1 m" + QString(5000, ')'));
    // X is not empty, yet the prompt still waits for it: text that cannot be evaluated counts the
    // same as no input.
    EXPECT_EQ(ui().lblZoutput->text(), "(waiting for X and Y)");
    // The last two escaped bytes are one UTF-8 letter. The others are control characters around a
    // valid unit.
    ui().txtX->setText(QString::fromUtf8("1\x01m\t\x7f\xc3\xa4<b>"));
    EXPECT_EQ(ui().lblXkind->text(), "");

    // A held-down key repeats.
    ui().txtX->clear();
    ui().txtY->clear();
    // The modifier is written out only to reach the delay argument, where -1 means the default
    // delay.
    for (int i = 0; i < 300; ++i) QTest::keyClick(ui().txtX, Qt::Key_1, Qt::NoModifier, -1);
    EXPECT_EQ(ui().txtX->text(), QString(300, '1'));
    // 300 ones make about 1.11e299, still below the limit of a double near 1.8e308. Y is empty, so
    // a plain number must give a result without a unit to convert into.
    EXPECT_EQ(ui().lblZoutput->text().left(4), "1.11");
    // Markup typed into a field is shown as it is typed.
    ui().txtY->setText("<i>m</i>");
    // A QLabel guesses the format by default and would render the tags.
    EXPECT_EQ(ui().lblZoutput->textFormat(), Qt::PlainText);
}

// ---- memory cells and dragging -------------------------------------------------

TEST_F(CalculatorTest, PressingAHandleDragsOnlyWhatIsThere) {
    start();
    QTest::mousePress(ui().lblBigX, Qt::LeftButton);
    QTest::mousePress(ui().lblBigZ, Qt::LeftButton);
    // X and Z have nothing to carry and cell B is empty, so no drag may begin. Pressing B still
    // selects it, even with the right button.
    QTest::mousePress(ui().lblBigB, Qt::RightButton);
    EXPECT_TRUE(dragSources.empty());
    EXPECT_TRUE(ui().optB->isChecked());
    EXPECT_EQ(ui().lblMemkind->text(), "(empty)");

    type(ui().txtX, "2 Ft");
    // The middle button starts a drag just as the left one does in the other tests.
    QTest::mousePress(ui().lblBigX, Qt::MiddleButton);
    ASSERT_EQ(dragSources.size(), 1u);
    EXPECT_EQ(dragSources[0], ui().lblBigX);
    const std::optional<Quantity> carried = QuantityFromMime(lastDrag.get());
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->Name, "2 Ft");
    // The name travels as typed, but the value is in base units: 2 ft = 0.6096 m, with the length
    // exponent at 1.
    EXPECT_DOUBLE_EQ(carried->Value, 2 * 0.3048);
    EXPECT_EQ(carried->Dims[1], 1);
    EXPECT_EQ(calc->dragQuantity().Name, "2 Ft");
}

TEST_F(CalculatorTest, DraggingMovesQuantitiesBetweenPlaces) {
    start();
    type(ui().txtX, "3 ft");
    type(ui().txtY, "inch");
    ASSERT_EQ(ui().lblZoutput->text(), "36  inch");

    // Z onto cell B: stored, selected, shown.
    QTest::mousePress(ui().lblBigZ, Qt::LeftButton);
    ASSERT_TRUE(lastDrag);
    EXPECT_TRUE(DragOver(ui().lblBigB, lastDrag.get(), true));
    EXPECT_TRUE(ui().optB->isChecked());
    EXPECT_EQ(ui().lblMem->text(), "36  inch");
    EXPECT_EQ(ui().lblMemkind->text(), "length");
    // No leave event was sent after the drop, so the drop handler itself has to take the grey
    // away.
    EXPECT_EQ(Background(ui().lblBigB), QApplication::palette().color(QPalette::Window));

    // B onto X: the text is evaluated again.
    QTest::mousePress(ui().lblBigB, Qt::LeftButton);
    EXPECT_TRUE(DragOver(ui().lblBigX, lastDrag.get(), true));
    EXPECT_EQ(ui().txtX->text(), "36  inch");
    EXPECT_EQ(ui().lblZoutput->text(), "36  inch");

    // X into A and from A onto Y.
    QTest::mousePress(ui().lblBigX, Qt::LeftButton);
    DragOver(ui().lblBigA, lastDrag.get(), true);
    QTest::mousePress(ui().lblBigA, Qt::LeftButton);
    DragOver(ui().lblBigY, lastDrag.get(), true);
    EXPECT_EQ(ui().txtY->text(), "36  inch");
    // X and Y both hold 36 inches, so the ratio is 1, followed by the whole text of Y as its unit.
    EXPECT_EQ(ui().lblZoutput->text(), "1  36  inch");

    // After a reload every cell is empty.
    calc->afterReload();
    // The labels show the selected cell alone, so each one is selected in turn to see that it is
    // empty.
    for (QRadioButton* b : {ui().optA, ui().optB, ui().optC}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(ui().lblMemkind->text(), "(empty)");
    }
}

TEST_F(CalculatorTest, DropTargetsTurnGreyOnlyWhileADragIsOver) {
    start();
    type(ui().txtX, "1 m");
    QTest::mousePress(ui().lblBigX, Qt::LeftButton);
    ASSERT_TRUE(lastDrag);
    // Z is left out because it takes no drops. X is included although the drag began there. The
    // events are sent by hand, not through DragOver, because the colour has to be read between
    // enter and leave.
    for (DragLabel* target : {ui().lblBigX, ui().lblBigY, ui().lblBigA, ui().lblBigB, ui().lblBigC}) {
        const QPoint at = target->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, lastDrag.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_TRUE(enter.isAccepted()) << target->objectName().toStdString();
        EXPECT_EQ(Background(target), Grey);
        QDragLeaveEvent leave;
        QApplication::sendEvent(target, &leave);
        EXPECT_EQ(Background(target), QApplication::palette().color(QPalette::Window));
    }
}

TEST_F(CalculatorTest, ForeignAndMisplacedDropsChangeNothing) {
    start();
    type(ui().txtX, "1 m");
    QTest::mousePress(ui().lblBigX, Qt::LeftButton);
    ASSERT_TRUE(lastDrag);

    // Text from another program, and damaged data of our own type.
    QMimeData foreign;
    // A quantity also travels as plain text, so this checks that text alone is not enough to be
    // accepted.
    foreign.setText("5 ft");
    QMimeData damaged;
    // The name after the line break would be valid input, so the refusal rests on the first line:
    // here a letter where a number belongs, below too few numbers.
    damaged.setData(QuantityMimeType, "1 x\n5 ft");
    QMimeData tooShort;
    tooShort.setData(QuantityMimeType, "1 1 0 0\n5 ft");
    for (const QMimeData* data :
         {static_cast<const QMimeData*>(&foreign), static_cast<const QMimeData*>(&damaged),
          static_cast<const QMimeData*>(&tooShort)}) {
        for (DragLabel* target : {ui().lblBigY, ui().lblBigA}) {
            EXPECT_FALSE(DragOver(target, data, true));
            EXPECT_EQ(Background(target), QApplication::palette().color(QPalette::Window));
        }
    }
    EXPECT_EQ(ui().txtY->text(), "");
    EXPECT_EQ(ui().lblMemkind->text(), "(empty)");

    // Our own drag on Z or on a text field.
    EXPECT_FALSE(ui().lblBigZ->acceptDrops());
    // A QLineEdit takes dropped text by default, and our drag carries text, so the field has to
    // refuse it on purpose.
    EXPECT_FALSE(DragOver(ui().txtY, lastDrag.get(), true));
    EXPECT_EQ(ui().txtY->text(), "");
}

TEST_F(CalculatorTest, QuantitiesSurviveTheMimeRoundTrip) {
    // No window is started: the conversion to MIME data and back needs none.
    Quantity q;
    q.Name = "-1.5e-300 kg m^2 / s ü";
    q.Value = -1.5e-300;
    q.Dims[1] = 2;
    // This and the next exponent are the two ends of a signed 16-bit number, the values most
    // likely to be damaged by a narrower or unsigned conversion.
    q.Dims[2] = -32768;
    q.Dims[12] = 32767;
    const auto data = QuantityMime(q);
    const std::optional<Quantity> back = QuantityFromMime(data.get());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Name, q.Name);
    // Equality is exact, so the value must be written without losing digits. A fixed number of
    // decimals would turn -1.5e-300 into zero.
    EXPECT_EQ(back->Value, q.Value);
    EXPECT_TRUE(DimsEqual(back->Dims, q.Dims));
    // Our own type comes first, and the name follows as plain text for other programs.
    EXPECT_EQ(data->formats(), (QStringList{QuantityMimeType, "text/plain"}));
    EXPECT_EQ(data->text(), QString::fromStdString(q.Name));
}

// ---- results can be copied -----------------------------------------------------

TEST_F(CalculatorTest, ResultAndKindsCanBeSelectedAndCopied) {
    start();
    type(ui().txtX, "2 m");
    type(ui().txtY, "cm");
    for (QLabel* l :
         {ui().lblZoutput, ui().lblZkind, ui().lblXkind, ui().lblYkind, ui().lblMem, ui().lblMemkind}) {
        EXPECT_TRUE(l->textInteractionFlags() & Qt::TextSelectableByMouse) << l->objectName().toStdString();
        // Selectable by mouse, but not a Tab stop, or these labels would break the order checked
        // in TabStopsOnlyOnControlsInOrder.
        EXPECT_FALSE(l->focusPolicy() & Qt::TabFocus) << l->objectName().toStdString();
    }
    QLabel* z = ui().lblZoutput;
    QTest::mouseClick(z, Qt::LeftButton);
    z->setSelection(0, int(z->text().size()));
    QTest::keyClick(z, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "200  cm");
    // Clicking the result must select and not drag; dragging it is left to the lblBigZ handle.
    EXPECT_TRUE(dragSources.empty());
}

// ---- menus, help, closing --------------------------------------------------------

TEST_F(CalculatorTest, MenusAndTheirActions) {
    start();
    const auto& c = ui();
    auto captions = [](QMenu* m) {
        QStringList s;
        for (QAction* a : m->actions()) s << a->text();
        return s;
    };
    EXPECT_EQ(c.mnuExit->title(), "&Exit");
    EXPECT_EQ(captions(c.mnuExit), QStringList{"Yes, Really E&xit"});
    EXPECT_EQ(c.mnuOptions->title(), "&Options");
    EXPECT_EQ(captions(c.mnuOptions),
              QStringList({"&List Defined Terms ...", "&Edit Definitions ...", "&Numeric Output Format ...",
                           "&Temperature Converter..."}));
    EXPECT_EQ(c.mnuHelp->title(), "&Help");
    EXPECT_EQ(captions(c.mnuHelp), QStringList({"&Contents ...", "&Search...", "&About ..."}));
    EXPECT_EQ(c.mnuShow->property("helpContext").toInt(), 11);
    EXPECT_EQ(c.mnuDefine->property("helpContext").toInt(), 12);
    EXPECT_EQ(c.mnuNumeric->property("helpContext").toInt(), 13);
    EXPECT_EQ(c.mnuTemp->property("helpContext").toInt(), 14);

    c.mnuIns->trigger();
    c.mnuSearch->trigger();
    // mnuIns asks for topic 1, while the search is recorded as a special request in the same list,
    // so their order is checked too.
    EXPECT_EQ(help.topics, std::vector<int>({1, RecordingHelp::SearchRequest}));

    // The Exit menu alone does nothing; its item ends the program.
    c.mnuExit->menuAction()->trigger();
    EXPECT_TRUE(quits.empty());
    c.mnuReallyExit->trigger();
    // A normal end has exit code 0, where a format error in the user file gives 1.
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(CalculatorTest, ClosingTheWindowEndsTheProgram) {
    start();
    calc->close();
    // Comparing the whole list also shows that closing ends the program once and not twice.
    EXPECT_EQ(quits, std::vector<int>{0});
}

TEST_F(CalculatorTest, RefreshRecomputesUnderNewSettings) {
    start();
    type(ui().txtX, "1 inch");
    type(ui().txtY, "ft");
    ASSERT_EQ(ui().lblZoutput->text(), "0.0833333  ft");
    SigDigits = 3;
    RefreshCalculator();
    // The refresh leaves a space at the end of X, a change of text that does not alter its value.
    EXPECT_EQ(ui().txtX->text(), "1 inch ");
    EXPECT_EQ(ui().lblZoutput->text(), "0.0833  ft");

    // A field at its limit still recomputes.
    const QString full = "1 inch";
    // Six characters plus padding fill the field exactly, so there is no room for another space
    // and the recomputation cannot depend on one being added.
    ui().txtX->setText(full + QString(ui().txtX->maxLength() - int(full.size()), ' '));
    SigDigits = 2;
    RefreshCalculator();
    EXPECT_EQ(ui().lblZoutput->text(), "0.083  ft");
    // SigDigits is still 2 here and does not belong to the window, hence the reset before another
    // test runs. The one ASSERT above comes before the first change, so leaving there skips
    // nothing needed.
    ResetEngine();
}

// ---- accessibility and fit --------------------------------------------------------

TEST_F(CalculatorTest, EveryControlHasANameAndEveryTextFits) {
    start();
    std::vector<QWidget*> windows = {calc.get(), loading.get()};
    // Shown by hand so that its text is measured whatever definitions were loaded.
    loading->controls().lblWarning->show();
    for (QWidget* window : windows) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Asks whether the widget would be seen if its window were, so the check does not
            // depend on the window itself being open.
            if (!w->isVisibleTo(window)) continue;
            const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                 qobject_cast<QLineEdit*>(w) || qobject_cast<QListWidget*>(w);
            if (!control || w->inherits("QMenu")) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(a, nullptr);
            EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->objectName().toStdString();

            const QFontMetrics fm(w->font());
            QString text;
            int room = w->width();
            if (auto* l = qobject_cast<QLabel*>(w)) {
                text = l->text();
                if (l->wordWrap()) {
                    // Wrapped text is limited by height, not width. The box is as wide as the
                    // label and far taller than needed, so the measured height is the true one.
                    const QRect r = fm.boundingRect(QRect(0, 0, l->width(), 10000), Qt::TextWordWrap, text);
                    EXPECT_LE(r.height(), l->height()) << w->objectName().toStdString();
                    continue;
                }
                // The frame takes its width from both sides.
                room -= 2 * l->frameWidth();
            } else if (auto* r = qobject_cast<QRadioButton*>(w)) {
                text = r->text();
                // The indicator of a radio button and the edges of a push button take part of the
                // width, so the room comes from the layout helpers.
                room = ui::RadioTextRoom(r, r->width());
            } else if (auto* b = qobject_cast<QPushButton*>(w)) {
                text = b->text();
                room = ui::ButtonTextRoom(b->width());
            }
            // Line edits and lists match none of the branches above and leave here with an empty
            // text, having had just their accessible name checked.
            if (text.isEmpty()) continue;
            EXPECT_LE(fm.horizontalAdvance(text), room) << w->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace kelunor::test
