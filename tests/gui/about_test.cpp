// The About window and its bouncing icon.
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <set>

#include "tests/gui/companion_fixture.h"
#include "windows/uniabout.h"

namespace kelunor::test {
namespace {

class AboutTest : public CompanionTest {
protected:
    // The icon inside the window and off the OK button and the corner
    // beyond it.
    void ExpectIconInside(int tick) {
        ASSERT_GE(w.IconX, 0) << tick;
        ASSERT_LE(w.IconX, w.LimitX) << tick;
        ASSERT_GE(w.IconY, 0) << tick;
        ASSERT_LE(w.IconY, w.LimitY) << tick;
        ASSERT_FALSE(w.IconX > w.ButtonX && w.IconY > w.ButtonY) << tick << ": " << w.IconX << "," << w.IconY;
        const QRect icon = w.Picture1->geometry();
        ASSERT_TRUE(w.rect().contains(icon)) << tick;
        ASSERT_FALSE(icon.intersects(w.Command1->geometry())) << tick;
    }
    FrmAboutUnits w;
};

TEST_F(AboutTest, OpensStillWithItsLimitsFromTheLayout) {
    EXPECT_EQ(w.windowTitle(), "About Kelunor");
    EXPECT_EQ(w.Label5->text(), "Version: 1.01");
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 50);
    EXPECT_EQ(std::pair(w.HomeX, w.HomeY), std::pair(360, 960));
    EXPECT_EQ(std::pair(w.LimitX, w.LimitY), std::pair(3765 - 495, 3045 - 495));
    EXPECT_EQ(std::pair(w.ButtonX, w.ButtonY), std::pair(2880 - 495, 2325 - 495));
    EXPECT_GE(w.SpeedX, -50);
    EXPECT_LE(w.SpeedX, 50);
    EXPECT_TRUE(w.Command1->isDefault());
}

TEST_F(AboutTest, DoubleClickStartsAndStopsAndTheIconGoesHome) {
    QTest::mouseDClick(w.Picture1, Qt::LeftButton);
    EXPECT_TRUE(w.Timer1->isActive());
    for (int i = 0; i < 20; ++i) w.Timer1_Timer();
    w.Picture1_DblClick();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Picture1->pos(), QPoint(24, 64));
}

TEST_F(AboutTest, IconStaysInsideAndOffTheButtonAtAnySpeed) {
    const std::pair<int, int> speeds[] = {{40, 30}, {-50, 50}, {5000, 7000}, {-90000, 120000}, {1, 1000}};
    for (const auto& [sx, sy] : speeds) {
        w.IconX = w.HomeX;
        w.IconY = w.HomeY;
        w.SpeedX = sx;
        w.SpeedY = sy;
        for (int tick = 0; tick < 2000; ++tick) {
            w.Timer1_Timer();
            ExpectIconInside(tick);
        }
    }
}

TEST_F(AboutTest, EnteringTheButtonAreaPushesOutAlongTheShallowerAxis) {
    struct Case {
        int x, y, sx, sy;
        int wantX, wantY;
    };
    // Came in 200 across and 30 down: pushed back up.
    // Came in 30 across and 200 down: pushed back left.
    const Case cases[] = {
        {2385 + 180, 1830 + 10, 20, 20, 2385 + 200, 1830},
        {2385 + 10, 1830 + 180, 20, 20, 2385, 1830 + 200},
    };
    for (const Case& c : cases) {
        w.IconX = c.x;
        w.IconY = c.y;
        w.SpeedX = c.sx;
        w.SpeedY = c.sy;
        w.Timer1_Timer();
        // The drift changes the speed after the move, not the move itself.
        EXPECT_EQ(std::pair(w.IconX, w.IconY), std::pair(c.wantX, c.wantY));
    }
}

TEST_F(AboutTest, ColoursStepEveryEleventhTickSkippingLightGreyAndWhite) {
    FrmAboutUnits::TickCount = 0;
    FrmAboutUnits::ColourIndex = 0;
    w.Picture1_DblClick();
    std::vector<int> seen;
    for (int tick = 1; tick <= 11 * 16; ++tick) {
        const int before = FrmAboutUnits::ColourIndex;
        w.Timer1_Timer();
        if (FrmAboutUnits::ColourIndex != before) {
            EXPECT_EQ(tick % 11, 0) << tick;
            seen.push_back(FrmAboutUnits::ColourIndex);
            EXPECT_EQ(w.lblQZR->palette().color(QPalette::WindowText),
                      FrmAboutUnits::PaletteColour(FrmAboutUnits::ColourIndex));
            EXPECT_EQ(w.lblMA->palette().color(QPalette::WindowText),
                      FrmAboutUnits::PaletteColour(FrmAboutUnits::ColourIndex));
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2}));
    // Stopping and starting again turns the labels black.
    w.Picture1_DblClick();
    w.Picture1_DblClick();
    EXPECT_EQ(w.lblMA->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(AboutTest, OkEnterAndEscCloseIt) {
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        FrmAboutUnits about;
        about.open();
        QTest::keyClick(&about, static_cast<Qt::Key>(key));
        EXPECT_FALSE(about.isVisible()) << key;
    }
}

}  // namespace
}  // namespace kelunor::test
