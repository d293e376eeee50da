#include "support/pictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace testing {

QByteArray manyPixels(QSize size, const char *format)
{
    const bool png = QByteArray(format) == "png";
    QImage image(size, png ? QImage::Format_Mono : QImage::Format_Grayscale8);
    image.fill(png ? 1 : 0x80);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return out;
}

} // namespace testing
