// Build step: decodes a picture and writes its pixels as the program keeps them (see the header below),
// so that the program takes the picture straight from its resources instead of decoding it at start.
//
//     vorl_image_pixels <picture> <output>
//
// The output: "VRPX", then width, height, bytes per line and QImage::Format as 32-bit integers in the
// machine's order, then the scan lines.

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: vorl_image_pixels <picture> <output>\n");
        return 2;
    }
    QImageReader reader(args[1]);
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[1]), qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(args[2]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(out.errorString()));
        return 1;
    }
    const std::int32_t header[] = {image.width(), image.height(), std::int32_t(image.bytesPerLine()),
                                   std::int32_t(image.format())};
    bool written = out.write("VRPX", 4) == 4
        && out.write(reinterpret_cast<const char *>(header), sizeof header) == qint64(sizeof header);
    for (int y = 0; written && y < image.height(); ++y)
        written = out.write(reinterpret_cast<const char *>(image.constScanLine(y)), image.bytesPerLine())
            == image.bytesPerLine();
    if (!written || !out.flush()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(args[2]), qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
