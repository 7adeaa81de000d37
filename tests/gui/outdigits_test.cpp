// The numeric output format dialog.
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QtTest/QTest>

#include "tests/gui/companion_fixture.h"
#include "windows/frmoutdi.h"

namespace kelunor::test {
namespace {

using OutDigitsTest = CompanionTest;

TEST_F(OutDigitsTest, OpensFromTheCurrentSettings) {
    {
        FrmOutDigits d;
        EXPECT_EQ(d.windowTitle(), "Kelunor  ---  Numeric Output Format");
        EXPECT_TRUE(d.optFixed->isChecked());
        EXPECT_FALSE(d.optSciFormat->isChecked());
        EXPECT_EQ(d.hscSigDigits->value(), 6);
        EXPECT_EQ(d.lblSigDigits->text(), "6 significant digits");
        d.hscSigDigits->triggerAction(QAbstractSlider::SliderToMinimum);
        EXPECT_EQ(d.lblSigDigits->text(), "2 significant digits");
        d.hscSigDigits->triggerAction(QAbstractSlider::SliderToMaximum);
        EXPECT_EQ(d.lblSigDigits->text(), "15 significant digits");
        d.hscSigDigits->triggerAction(QAbstractSlider::SliderPageStepSub);
        EXPECT_EQ(d.hscSigDigits->value(), 14);
    }
    SciFormat = true;
    SigDigits = 3;
    FrmOutDigits d;
    EXPECT_TRUE(d.optSciFormat->isChecked());
    EXPECT_EQ(d.lblSigDigits->text(), "3 significant digits");
}

TEST_F(OutDigitsTest, OkAppliesAndRefreshesCancelChangesNothing) {
    {
        FrmOutDigits d;
        d.optSciFormat->setChecked(true);
        d.hscSigDigits->setValue(3);
        d.open();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_FALSE(SciFormat);
    EXPECT_EQ(SigDigits, 6);
    EXPECT_EQ(refreshes, 0);

    FrmOutDigits d;
    d.optSciFormat->click();
    d.hscSigDigits->setValue(3);
    d.open();
    QTest::keyClick(&d, Qt::Key_Return);  // OK is the default button
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(SciFormat);
    EXPECT_EQ(SigDigits, 3);
    EXPECT_EQ(refreshes, 1);
}

}  // namespace
}  // namespace kelunor::test
