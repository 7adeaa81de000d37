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
        ASSERT_GE(w.iconX, 0) << tick;
        ASSERT_LE(w.iconX, w.limitX) << tick;
        ASSERT_GE(w.iconY, 0) << tick;
        ASSERT_LE(w.iconY, w.limitY) << tick;
        ASSERT_FALSE(w.iconX > w.buttonX && w.iconY > w.buttonY) << tick << ": " << w.iconX << "," << w.iconY;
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
    EXPECT_EQ(std::pair(w.homeX, w.homeY), std::pair(360, 960));
    EXPECT_EQ(std::pair(w.limitX, w.limitY), std::pair(3765 - 495, 3045 - 495));
    EXPECT_EQ(std::pair(w.buttonX, w.buttonY), std::pair(2880 - 495, 2325 - 495));
    EXPECT_GE(w.speedX, -50);
    EXPECT_LE(w.speedX, 50);
    EXPECT_TRUE(w.Command1->isDefault());
}

TEST_F(AboutTest, DoubleClickStartsAndStopsAndTheIconGoesHome) {
    QTest::mouseDClick(w.Picture1, Qt::LeftButton);
    EXPECT_TRUE(w.Timer1->isActive());
    for (int i = 0; i < 20; ++i) w.timerTicked();
    w.iconDoubleClicked();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(w.Picture1->pos(), QPoint(24, 64));
}

TEST_F(AboutTest, IconStaysInsideAndOffTheButtonAtAnySpeed) {
    const std::pair<int, int> speeds[] = {{40, 30}, {-50, 50}, {5000, 7000}, {-90000, 120000}, {1, 1000}};
    for (const auto& [sx, sy] : speeds) {
        w.iconX = w.homeX;
        w.iconY = w.homeY;
        w.speedX = sx;
        w.speedY = sy;
        for (int tick = 0; tick < 2000; ++tick) {
            w.timerTicked();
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
        w.iconX = c.x;
        w.iconY = c.y;
        w.speedX = c.sx;
        w.speedY = c.sy;
        w.timerTicked();
        // The drift changes the speed after the move, not the move itself.
        EXPECT_EQ(std::pair(w.iconX, w.iconY), std::pair(c.wantX, c.wantY));
    }
}

TEST_F(AboutTest, ColoursStepEveryEleventhTickSkippingLightGreyAndWhite) {
    FrmAboutUnits::tickCount = 0;
    FrmAboutUnits::colourIndex = 0;
    w.iconDoubleClicked();
    std::vector<int> seen;
    for (int tick = 1; tick <= 11 * 16; ++tick) {
        const int before = FrmAboutUnits::colourIndex;
        w.timerTicked();
        if (FrmAboutUnits::colourIndex != before) {
            EXPECT_EQ(tick % 11, 0) << tick;
            seen.push_back(FrmAboutUnits::colourIndex);
            EXPECT_EQ(w.lblQZR->palette().color(QPalette::WindowText),
                      FrmAboutUnits::paletteColour(FrmAboutUnits::colourIndex));
            EXPECT_EQ(w.lblMA->palette().color(QPalette::WindowText),
                      FrmAboutUnits::paletteColour(FrmAboutUnits::colourIndex));
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 0, 1, 2}));
    // Stopping and starting again turns the labels black.
    w.iconDoubleClicked();
    w.iconDoubleClicked();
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
