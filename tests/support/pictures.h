#pragma once

// Pictures of many pixels in few bytes, as a download or a chosen file may hold them.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace testing {

// The picture as a PNG file's bytes.
QByteArray pngOf(const QImage &image);

// A picture of `size` pixels, all one colour: "png" (one bit a pixel: a few KB, quick to decode) or
// "jpeg" (grey).
QByteArray manyPixels(QSize size, const char *format = "png");

// A picture slow to decode however small it is shown: a PNG of 5700 x 5700 pixels of 8-bit grey
// (about 40 KB), which Qt reads whole at 4 bytes a pixel before it is scaled.
QByteArray slowPicture();
// The CPU time decoding `bytes` for a small box takes on the calling thread: the least a decode costs
// the interface thread when it runs there. Measured warm (after a first decode), as a decode made
// there in a test runs.
qint64 decodeCpuMs(const QByteArray &bytes);

// The pictures decoded on the calling thread (the interface thread) while one of these lives.
class DecodesHere {
public:
    DecodesHere();
    qint64 count() const;

private:
    qint64 m_before;
};

// 5700 x 5700: 32.5 megapixels, within the program's pixel bound and Qt's own allocation limit (its
// 124 MB decoded), as a 4 KB PNG.
inline constexpr QSize kManyPixels { 5700, 5700 };
// 6500 x 6500: 42.3 megapixels, within the program's pixel bound but past Qt's own limit on a whole
// decode (Qt counts 4 bytes a pixel: 169 MB of its 128): a JPEG of it loads only when read scaled.
inline constexpr QSize kReadScaledOnly { 6500, 6500 };
// 7100 x 7100: 50.4 megapixels, past the program's pixel bound. As a JPEG, which reads scaled within
// Qt's limit, only the program's bound refuses it (Qt's own limit refuses the PNG whatever the bound).
inline constexpr QSize kTooManyPixels { 7100, 7100 };

} // namespace testing
