// The font fitting's shortcut gives the scan's answer: over boxes from far
// too small to roomy, for the kinds of text the windows fit (captions, a
// list line, digits, a big title, a wrapped paragraph, glyph extents), bold
// and not, with several checks at once.
#include <gtest/gtest.h>

#include <QFont>
#include <QString>
#include <vector>

#include "windows/layout.h"

namespace kelunor::test {
namespace {

using ui::FitCheck;

struct FitCase {
    const char* name;
    double points;
    bool bold;
    std::vector<FitCheck> checks;  // the first one's width and height are swept
    double minPoints = 6.0;
};

void ExpectSameFont(const FitCase& c, int width, int height) {
    std::vector<FitCheck> checks = c.checks;
    checks[0].width = width;
    checks[0].height = height;
    const QFont scan = ui::FittingFontByScan({}, c.points, c.bold, checks, c.minPoints);
    const QFont quick = ui::FittingFont({}, c.points, c.bold, checks, c.minPoints);
    EXPECT_EQ(quick.pointSizeF(), scan.pointSizeF()) << c.name << " in " << width << "x" << height;
    EXPECT_EQ(quick.stretch(), scan.stretch()) << c.name << " in " << width << "x" << height;
    EXPECT_EQ(quick.bold(), scan.bold()) << c.name;
}

TEST(FontFit, TheShortcutGivesTheScansAnswer) {
    const QString paragraph =
        QStringLiteral("WARNING: The  file KELUNOR.DEF has changed.  If you changed it, this is no problem.");
    const std::vector<FitCase> cases = {
        {"caption", 9.75, true, {{"Prefixes:", 0, 0}}},
        {"list line", 9.25, false, {{"   luminous_intensity -- candela", 0, 0}}, 7.0},
        {"digits", 9.75, true, {{"00000", 0, 0}}},
        {"title", 24.0, true, {{"Kelunor", 0, 0, false, true}}},
        {"paragraph", 9.25, true, {{paragraph, 0, 0, true}}},
        {"with a second check", 9.75, true, {{"Convert.  Z=X in units Y", 0, 0}, {"Start", 60, 18}}},
    };
    for (const FitCase& c : cases) {
        const bool tall = c.points > 20;
        for (int width = tall ? 60 : 10; width <= (tall ? 260 : 320); width += tall ? 6 : 9)
            ExpectSameFont(c, width, tall ? 40 : (c.checks[0].wrap ? 60 : 1000));
        // Heights from too low to roomy, at a width that fits.
        for (int height = 4; height <= (tall ? 48 : 24); height += 2)
            ExpectSameFont(c, c.checks[0].wrap ? 300 : 400, height);
    }
}

TEST(FontFit, NothingToCheckOrNothingFits) {
    const QFont none = ui::FittingFont({}, 9.75, false, {});
    EXPECT_EQ(none.pointSizeF(), 9.75);
    EXPECT_EQ(none.stretch(), QFont::Unstretched);
    const QFont floor = ui::FittingFont({}, 9.75, true, {{"far too long for the box", 5, 1000}}, 7.0);
    EXPECT_EQ(floor.pointSizeF(), 7.0);
    EXPECT_EQ(floor.stretch(), QFont::SemiCondensed);
}

}  // namespace
}  // namespace kelunor::test
