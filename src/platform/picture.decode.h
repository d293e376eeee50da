#pragma once

// Turning picture bytes that come from outside (a download, a chosen file, a picture the service
// stores) into an image no larger than where it is shown. A file's byte limit does not bound its
// pixels: a 100 KB PNG can hold 32 megapixels (124 MB decoded). So the picture is decoded at the size
// it is shown (a JPEG then decodes at a fraction of its pixels), and one past a pixel bound is refused
// before any of it is decoded.
//
//   const QImage image = platform::decodePicture(bytes, QSize(56, 56) * dpr, platform::PictureFit::cover).image;

#include <QByteArray>
#include <QFuture>
#include <QImage>
#include <QList>
#include <QSize>

namespace platform {

// The largest picture decoded: a 48-megapixel phone photo at full resolution is the largest a user
// meets. Past it a picture costs hundreds of MB and seconds on the interface thread however small it
// is shown: a PNG is decoded whole before it is scaled (Qt itself refuses one of more than 128 MB,
// about 33 megapixels), and a progressive JPEG holds all its coefficients.
inline constexpr qint64 kMaxPicturePixels = 50'000'000;

enum class PictureFit {
    inside, // the whole picture within the bound
    cover, // the bound filled: the picture's smaller side meets it (the rest is cut when drawn)
};
// Whether a picture smaller than its bound is scaled up to meet it (once, here, rather than on each
// paint).
enum class PictureGrowth { none, toBound };

struct DecodedPicture {
    QImage image; // null: not a picture, or refused
    QSize size; // the picture's own size, upright; invalid when unknown
    QByteArray format; // "png", "jpeg", …
};

// Decodes `bytes` scaled, keeping its proportions, to fit or cover `bound` (device pixels): down, and
// up too with PictureGrowth::toBound. An empty bound: at the picture's own size. A picture whose size
// its reader cannot tell before decoding is not decoded.
DecodedPicture decodePicture(
    const QByteArray &bytes, QSize bound, PictureFit fit = PictureFit::inside, PictureGrowth growth = PictureGrowth::none);

// The same on a worker thread, for pictures that arrive while the program runs (a download, a stored
// picture in an answer): a PNG inflates whole before it is scaled, hundreds of ms for tens of
// megapixels. The caller applies the result only if what asked for it is still shown.
//
//   auto decoding = platform::decodePictureOnWorker(std::move(bytes), bound);
//   const QImage image = (co_await std::move(decoding)).image;
//   if (!self) co_return;
QFuture<DecodedPicture> decodePictureOnWorker(
    QByteArray bytes, QSize bound, PictureFit fit = PictureFit::inside, PictureGrowth growth = PictureGrowth::none);

// The pictures decodePicture has read on the calling thread so far: the interface thread's count stays
// as it is while the pictures that arrive are decoded on workers.
qint64 picturesDecodedOnThisThread();
// The same on every thread: a picture read once for several boxes counts once.
qint64 picturesDecoded();

// A box a picture is decoded for: decodePicture's bound, fit and growth.
struct PictureBox {
    QSize bound;
    PictureFit fit = PictureFit::inside;
    PictureGrowth growth = PictureGrowth::none;
};

// For each box, the image decodePicture gives for it; a picture its reader cannot decode smaller
// (a PNG) is decoded whole once and scaled for each box.
QList<QImage> decodePictures(const QByteArray &bytes, const QList<PictureBox> &boxes);

// Whether `bytes` are a picture decodePicture decodes: its reader tells its size, within the pixel
// bound. Only the head is read.
bool isDecodablePicture(const QByteArray &bytes);

// The size a picture of `size` is decoded at for that bound.
QSize shownSize(QSize size, QSize bound, PictureFit fit, PictureGrowth growth = PictureGrowth::none);

} // namespace platform
