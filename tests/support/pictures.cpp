/*
 * Encodes test pictures in memory through a QBuffer, and measures decoding in two ways: the CPU
 * time of one decode, and the number of decodes on a thread since an object was made.
 */
#include "support/pictures.h"

#include "platform/picture.decode.h"
#include "support/cost.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace testing {

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    image.save(&buf, "PNG");
    return png;
}

QByteArray manyPixels(QSize size, const char *format)
{
    const bool png = QByteArray(format) == "png";
    QImage image(size, png ? QImage::Format_Mono : QImage::Format_Grayscale8);
    // The fill value is the bit itself in the 1-bit format and the grey level, 128 of 255, in the
    // other.
    image.fill(png ? 1 : 0x80);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return out;
}

QByteArray slowPicture()
{
    QImage image(kManyPixels, QImage::Format_Grayscale8);
    image.fill(0x80);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "png").write(image);
    return out;
}

qint64 decodeCpuMs(const QByteArray &bytes)
{
    const auto decode = [&] { (void)platform::decodePicture(bytes, QSize(64, 64), platform::PictureFit::cover); };
    decode();
    return costOf(decode).cpuMs;
}

DecodesHere::DecodesHere()
    : m_before(platform::picturesDecodedOnThisThread())
{
}

qint64 DecodesHere::count() const
{
    // The counter belongs to the calling thread, so call this on the thread that made the object.
    return platform::picturesDecodedOnThisThread() - m_before;
}

} // namespace testing
