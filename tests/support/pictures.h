#pragma once

// Pictures of many pixels in few bytes, as a download or a chosen file may hold them.

#include <QByteArray>
#include <QSize>

namespace testing {

// A picture of `size` pixels, all one colour: "png" (one bit a pixel: a few KB, quick to decode) or
// "jpeg" (grey).
QByteArray manyPixels(QSize size, const char *format = "png");

// 5700 x 5700: 32.5 megapixels, within the program's pixel bound and Qt's own allocation limit (its
// 124 MB decoded), as a 4 KB PNG.
inline constexpr QSize kManyPixels { 5700, 5700 };
// 7100 x 7100: 50.4 megapixels, past the program's pixel bound.
inline constexpr QSize kTooManyPixels { 7100, 7100 };

} // namespace testing
