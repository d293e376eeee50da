/*
 * Turns a file the user chooses into picture bytes that fit a pixel bound. A pick runs through the
 * file dialog, a size-limited read and scaleImage; a cancel ends it with an empty result, and a
 * failure in the later steps ends it with a refusal text for the user. The picker in use lives in
 * one static slot, which starts with the real one and can be replaced.
 */
#include "platform/image.picker.h"

#include "platform/chosen.file.h"
#include "platform/file.dialogs.h"
#include "platform/picture.decode.h"

#include <QBuffer>
#include <QImage>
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
    QCoro::Task<PickedImage> pickImage(int maxWidth, int maxHeight, int quality) override
    {
        const std::optional<QString> path = co_await fileDialogs().openFile(imageFileFilter());
        if (!path)
            co_return PickedImage {};
        const ChosenFile file = readChosenFile(*path, kMaxPictureFileBytes);
        // The shift undoes the one in the constant: 32 << 20 bytes is shown as 32 MB.
        if (file.tooLarge)
            co_return PickedImage { .refusal = u"Resim çok büyük: %1 MB sınırını aşıyor."_s.arg(kMaxPictureFileBytes >> 20) };
        if (!file.bytes)
            co_return PickedImage { .refusal = u"Resim açılamadı: "_s + file.openError };
        std::optional<QByteArray> bytes = scaleImage(*file.bytes, maxWidth, maxHeight, quality);
        if (!bytes)
            co_return PickedImage { .refusal
                = u"Resim okunamadı: dosya bir resim değil ya da %1 megapikselden büyük."_s.arg(kMaxPicturePixels / 1'000'000) };
        co_return PickedImage { .bytes = std::move(bytes) };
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
    // Null puts the real picker back, so the slot is never empty and imagePicker() can dereference
    // it unchecked. The old picker is destroyed here, and references to it end with it.
    instance() = picker ? std::move(picker) : std::make_unique<FileImagePicker>();
}

QString imageFileFilter()
{
    return u"Resimler (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"_s;
}

std::optional<QByteArray> scaleImage(const QByteArray &bytes, int maxWidth, int maxHeight, int quality)
{
    // The default fit keeps the whole picture inside the bound and does not enlarge it. A null
    // image covers both bytes that are no picture and one with too many pixels.
    const DecodedPicture picture = decodePicture(bytes, QSize(maxWidth, maxHeight));
    if (picture.image.isNull())
        return std::nullopt;
    // A picture that fits goes back byte for byte, with no loss from a second encoding; the
    // decoded image has then only shown that it is readable. With a bound of 800 x 800, a 600 x
    // 400 file is returned as it is, while a 1600 x 1200 one goes on as 800 x 600.
    if (picture.size.width() <= maxWidth && picture.size.height() <= maxHeight)
        return bytes;
    const QImage &scaled = picture.image;
    const QByteArray &format = picture.format;
    QByteArray out;
    QBuffer target(&out);
    target.open(QIODevice::WriteOnly);
    const bool png = format == "png";
    QImageWriter writer(&target, png ? "png" : "jpeg");
    // A negative quality would mean the writer's default, so the value is held within 1 to 100.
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
