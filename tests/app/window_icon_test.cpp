// The window icon compiled into the program is the drawing of each size, to
// the pixel, and has every size a window asks for up to 64 pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>

#include "app/desktop/icon_pixels.h"

namespace kelunor::test {
namespace {

TEST(WindowIcon, EverySizeIsItsDrawingToThePixel) {
    std::set<int> sizes;
    for (int i = 0; i < WindowIconPixelCount; ++i) {
        const IconPixels& p = WindowIconPixels[i];
        SCOPED_TRACE(p.size);
        sizes.insert(p.size);
        const QImage drawing =
            QImage(QStringLiteral(KELUNOR_SOURCE_DIR "/app/desktop/icons/%1x%1/io.github.kelunor.Kelunor.png")
                       .arg(p.size))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(drawing.size(), QSize(p.size, p.size));
        const QImage compiled(reinterpret_cast<const uchar*>(p.argb), p.size, p.size, QImage::Format_ARGB32);
        EXPECT_EQ(compiled, drawing);
    }
    EXPECT_EQ(sizes, (std::set<int>{16, 22, 24, 32, 48, 64}));
}

}  // namespace
}  // namespace kelunor::test
