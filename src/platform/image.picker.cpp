#include "platform/image.picker.h"

#include "platform/chosen.file.h"
#include "platform/file.dialogs.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// A picture file larger than this is no logo or photo (they are kept at 800 pixels at most): it is
// not read, as a file that is no picture.
constexpr qint64 kMaxPictureFileBytes = qint64(32) << 20;

class FileImagePicker final : public ImagePicker {
public:
    QCoro::Task<std::optional<QByteArray>> pickImage(int maxWidth, int maxHeight, int quality) override
    {
        const std::optional<QString> path = co_await fileDialogs().openFile(imageFileFilter());
        if (!path)
            co_return std::nullopt;
        const ChosenFile file = readChosenFile(*path, kMaxPictureFileBytes);
        if (!file.bytes)
            co_return std::nullopt;
        co_return scaleImage(*file.bytes, maxWidth, maxHeight, quality);
    }
};

std::unique_ptr<ImagePicker> &instance()
{
    static std::unique_ptr<ImagePicker> picker = std::make_unique<FileImagePicker>();
    return picker;
}

} // namespace

ImagePicker &imagePicker()
{
    return *instance();
}

void setImagePicker(std::unique_ptr<ImagePicker> picker)
{
    instance() = picker ? std::move(picker) : std::make_unique<FileImagePicker>();
}

QString imageFileFilter()
{
    return u"Resimler (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"_s;
}

std::optional<QByteArray> scaleImage(const QByteArray &bytes, int maxWidth, int maxHeight, int quality)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format().toLower();
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() <= maxWidth && image.height() <= maxHeight)
        return bytes;
    const QImage scaled = image.scaled(maxWidth, maxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    const bool png = format == "png";
    QImageWriter writer(&target, png ? "png" : "jpeg");
    if (!png)
        writer.setQuality(std::clamp(quality, 1, 100));
    QImage toWrite = scaled;
    if (!png) {
        // JPEG has no transparency: transparent parts go white, not black.
        toWrite = QImage(scaled.size(), QImage::Format_RGB32);
        toWrite.fill(Qt::white);
        QPainter painter(&toWrite);
        painter.drawImage(0, 0, scaled);
    }
    if (!writer.write(toWrite))
        return std::nullopt;
    return out;
}

} // namespace platform
