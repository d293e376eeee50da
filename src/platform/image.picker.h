#pragma once

// Picking a picture from the user's files (the firm logo, the account card photo). The program uses
// the real picker, which chooses through platform::fileDialogs(); tests install a double through
// setImagePicker().

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace platform {

// What a pick gives: the picture's bytes; or none, when the user cancelled (no refusal) or the
// chosen file was not taken (`refusal` tells the user why).
struct PickedImage {
    std::optional<QByteArray> bytes;
    QString refusal;
};

class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    // The chosen picture's bytes, at most maxWidth x maxHeight pixels (a larger one is scaled down,
    // keeping its proportions, and encoded again at `quality`, 1 to 100); none when the user
    // cancels or the file cannot be read or is not a picture.
    virtual QCoro::Task<PickedImage> pickImage(int maxWidth, int maxHeight, int quality) = 0;
};

ImagePicker &imagePicker();
void setImagePicker(std::unique_ptr<ImagePicker> picker);

// The real picker's rule for the bytes of a picture file: the bytes as they are when the picture
// fits; otherwise the picture scaled to fit, as PNG when it was a PNG and as JPEG at `quality`
// otherwise. Nothing when the bytes are not a picture (or one of more than kMaxPicturePixels).
std::optional<QByteArray> scaleImage(const QByteArray &bytes, int maxWidth, int maxHeight, int quality);

// The file-type filter the real picker offers.
QString imageFileFilter();

} // namespace platform
