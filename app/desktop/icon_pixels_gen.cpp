// Writes the window icon's drawings as arrays of pixels, compiled into the
// program, so that it shows its icon without decoding a PNG at start: the
// first image Qt reads makes it load every image-format plugin installed.
//
// usage: kelunor_icon_pixels OUT.cpp PNG...   (each PNG square)
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kelunor_icon_pixels OUT.cpp PNG...\n");
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "kelunor_icon_pixels: cannot write %s\n", argv[1]);
        return 1;
    }
    QTextStream s(&out);
    s << "// Made by kelunor_icon_pixels from the icon's PNG drawings.\n"
         "#include \"app/desktop/icon_pixels.h\"\n\nnamespace kelunor {\nnamespace {\n";
    QList<int> sizes;
    for (int i = 2; i < argc; ++i) {
        const QImage image = QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "kelunor_icon_pixels: %s is not a square image\n", argv[i]);
            return 1;
        }
        const int n = image.width();
        sizes << n;
        s << "const std::uint32_t Pixels" << n << "[] = {";
        for (int y = 0; y < n; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < n; ++x)
                s << ((x + y * n) % 8 ? " " : "\n    ") << "0x" << Qt::hex << line[x] << "u,";
        }
        s << Qt::dec << "\n};\n";
    }
    s << "}  // namespace\n\nconst IconPixels WindowIconPixels[] = {";
    for (int n : sizes) s << "\n    {" << n << ", Pixels" << n << "},";
    s << "\n};\nconst int WindowIconPixelCount = " << sizes.size() << ";\n\n}  // namespace kelunor\n";
    return s.status() == QTextStream::Ok && out.flush() ? 0 : 1;
}
