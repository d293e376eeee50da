#include "platform/picture.decode.h"

#include <QBuffer>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <atomic>

namespace platform {

namespace {

thread_local qint64 t_decoded = 0;
std::atomic<qint64> g_decoded = 0;

// Formats whose reader makes fewer pixels when asked for a smaller size (a JPEG decodes at 1/2, 1/4
// or 1/8 of its size); every other one decodes whole and is scaled after.
bool decodesScaled(const QByteArray &format)
{
    return format == "jpeg" || format == "jpg" || format == "svg" || format == "svgz";
}

// A smooth scale averages every pixel it reads, and first turns a picture of one bit or one byte a
// pixel into four bytes a pixel: from tens of megapixels that takes seconds and a copy of 4 bytes a
// pixel. A fast pass first brings a much larger picture to twice the size.
QImage scaledTo(QImage image, QSize size)
{
    if (image.width() > 2 * size.width() && image.height() > 2 * size.height())
        image = image.scaled(size * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QSize shownSize(QSize size, QSize bound, PictureFit fit, PictureGrowth growth)
{
    if (size.isEmpty() || bound.isEmpty())
        return size;
    const QSize scaled = size.scaled(bound, fit == PictureFit::inside ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding);
    if (growth == PictureGrowth::none && (scaled.width() >= size.width() || scaled.height() >= size.height()))
        return size;
    return scaled.expandedTo(QSize(1, 1));
}

DecodedPicture decodePicture(const QByteArray &bytes, QSize bound, PictureFit fit, PictureGrowth growth)
{
    DecodedPicture out;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    out.format = reader.format().toLower();
    const QSize stored = reader.size();
    if (stored.isEmpty())
        return out;
    // The bound is upright; a picture the reader turns is scaled before it is turned.
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    out.size = turned ? stored.transposed() : stored;
    if (qint64(stored.width()) * stored.height() > kMaxPicturePixels)
        return out;
    const QSize shown = shownSize(out.size, bound, fit, growth);
    if (decodesScaled(out.format) && shown != out.size)
        reader.setScaledSize(turned ? shown.transposed() : shown);
    ++t_decoded;
    ++g_decoded;
    out.image = reader.read();
    if (!out.image.isNull() && out.image.size() != shown)
        out.image = scaledTo(std::move(out.image), shown);
    return out;
}

qint64 picturesDecodedOnThisThread()
{
    return t_decoded;
}

qint64 picturesDecoded()
{
    return g_decoded;
}

bool isDecodablePicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    return !size.isEmpty() && qint64(size.width()) * size.height() <= kMaxPicturePixels;
}

QFuture<DecodedPicture> decodePictureOnWorker(QByteArray bytes, QSize bound, PictureFit fit, PictureGrowth growth)
{
    return QtConcurrent::run(
        [bytes = std::move(bytes), bound, fit, growth] { return decodePicture(bytes, bound, fit, growth); });
}

QList<QImage> decodePictures(const QByteArray &bytes, const QList<PictureBox> &boxes)
{
    QList<QImage> images;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    if (decodesScaled(QImageReader(&buffer).format().toLower())) {
        for (const PictureBox &box : boxes)
            images.append(decodePicture(bytes, box.bound, box.fit, box.growth).image);
        return images;
    }
    const DecodedPicture whole = decodePicture(bytes, QSize());
    for (const PictureBox &box : boxes) {
        const QSize shown = shownSize(whole.size, box.bound, box.fit, box.growth);
        images.append(whole.image.isNull() || whole.image.size() == shown ? whole.image : scaledTo(whole.image, shown));
    }
    return images;
}

} // namespace platform
