#pragma once

// Pictures the camera double hands to the barcode scanner.

#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>

#include <ZXing/BarcodeFormat.h>

namespace testing {

// A white picture with the codes drawn side by side from the left, centred vertically.
QImage barcodeFrame(const QList<QPair<ZXing::BarcodeFormat, QString>> &codes, QSize size = QSize(800, 480));

} // namespace testing
