// The temperature converter, driven through its boxes as a user types.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include "tests/gui/companion_fixture.h"
#include "windows/temperat.h"

namespace kelunor::test {
namespace {

const char* const BelowZero = "Of course, you know temperatures below absolute zero are meaningless.";

class TemperatureTest : public CompanionTest {
protected:
    std::vector<std::string> Boxes() const {
        return {w.txtC->text().toStdString(), w.txtF->text().toStdString(), w.txtK->text().toStdString(),
                w.txtR->text().toStdString()};
    }
    void Type(QLineEdit* box, const QString& keys) {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
    }
    QLineEdit* Box(int i) const { return std::array{w.txtC, w.txtF, w.txtK, w.txtR}[static_cast<size_t>(i)]; }
    Temperature w;
};

TEST_F(TemperatureTest, OpensConvertingZeroCelsius) {
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"0", "32.", "273.", "492."}));
    EXPECT_EQ(w.windowTitle(), "Temperature");
    EXPECT_EQ(w.editedMark(0), "");
    EXPECT_EQ(w.decimalPlaces(), 0);
}

TEST_F(TemperatureTest, TypingConvertsIntoTheOtherThreeBoxes) {
    struct Case {
        int box;
        const char* typed;
        std::vector<std::string> expected;  // C, F, K, R
    };
    const Case cases[] = {
        {0, "100", {"100", "212.", "373.", "672."}},
        // More than five decimals are kept to five.
        {0, "100.12345678", {"100.12345678", "212.22222", "373.27346", "671.89222"}},
        {1, "-40", {"-40.", "-40", "233.", "420."}},
        {2, "0", {"-273.", "-460.", "0", "0."}},
        {3, "491.67", {"0.00", "32.00", "273.15", "491.67"}},
        // 0.0 degrees is 273.15 K, which rounds up on paper.
        {0, "0.0", {"0.0", "32.0", "273.2", "491.7"}},
        // A result that rounds to zero has no minus sign.
        {2, "273.1", {"0.0", "31.9", "273.1", "491.6"}},
    };
    for (const Case& c : cases) {
        Type(Box(c.box), c.typed);
        EXPECT_EQ(Boxes(), c.expected) << c.typed;
    }
}

TEST_F(TemperatureTest, TextThatIsNotANumberEmptiesTheOthersUntilItIs) {
    Type(w.txtF, "-");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"", "-", "", ""}));
    QTest::keyClicks(w.txtF, "4");
    EXPECT_EQ(Boxes()[0], "-20.");
}

TEST_F(TemperatureTest, BelowAbsoluteZeroEveryConversionWarns) {
    w.txtC->setFocus();
    w.txtC->selectAll();
    QTest::keyClick(w.txtC, Qt::Key_Delete);
    QTest::keyClicks(w.txtC, "-30");  // Kelvin still positive: no box
    ExpectBox(ProgramTitle, BelowZero, MsgIcon::Information);
    QTest::keyClicks(w.txtC, "0");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"-300", "-508.", "-27.", "-48."}));
    ExpectBox(ProgramTitle, BelowZero, MsgIcon::Information);
    QTest::keyClicks(w.txtC, "0");
    EXPECT_TRUE(messages.Pending().empty());
}

TEST_F(TemperatureTest, KeysOutsideNumbersAreRefusedButMarkTheBox) {
    const QString before = w.txtF->text();
    w.txtF->setFocus();
    QTest::keyClick(w.txtF, Qt::Key_End);
    for (const QString& text :
         {QString("a"), QString("+"), QString(","), QString(QChar(3)), QString(QChar(22))}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(w.txtF, &press);
        EXPECT_EQ(w.txtF->text(), before) << text.toStdString();
    }
    EXPECT_EQ(w.editedMark(1), "changed");
    // The marked box converts the next result written into it as if typed:
    // 01 C gives 34. F, which converts back into 1. C.
    w.txtC->setFocus();
    QTest::keyClick(w.txtC, Qt::Key_End);
    QTest::keyClicks(w.txtC, "1");
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"1.", "34.", "274.", "493."}));
    EXPECT_EQ(w.editedMark(1), "");
}

TEST_F(TemperatureTest, EnterMovesRoundTheBoxes) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (int i = 0; i < 4; ++i) {
        Box(i)->setFocus();
        const QString text = Box(i)->text();
        QTest::keyClick(Box(i), Qt::Key_Return);
        EXPECT_TRUE(Box((i + 1) % 4)->hasFocus()) << i;
        EXPECT_EQ(Box(i)->text(), text);
    }
}

TEST_F(TemperatureTest, ClearAndCloseKeepNoSurprises) {
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    Type(w.txtC, "25");
    w.butClear->click();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"", "", "", ""}));
    EXPECT_TRUE(w.txtC->hasFocus());

    Type(w.txtC, "25");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    w.show();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"25", "77.", "298.", "537."}));

    w.butHelp->click();
    EXPECT_EQ(help.topics, std::vector<int>{14});
}

}  // namespace
}  // namespace kelunor::test
