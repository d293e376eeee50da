/*
 * Encodes each text with ZXing and copies the dark modules pixel by pixel onto one white picture,
 * moving the drawing position right after each code.
 */
#include "support/camera.frames.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

namespace testing {

QImage barcodeFrame(const QList<QPair<ZXing::BarcodeFormat, QString>> &codes, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    int x = 20;
    for (const auto &[format, text] : codes) {
        const bool linear = format != ZXing::BarcodeFormat::QRCode;
        ZXing::MultiFormatWriter writer(format);
        writer.setMargin(10);
        if (!linear)
            writer.setEncoding(ZXing::CharacterSet::UTF8);
        const ZXing::BitMatrix matrix = writer.encode(text.toStdWString(), linear ? 360 : 300, linear ? 150 : 300);
        const int y = (size.height() - matrix.height()) / 2;
        for (int my = 0; my < matrix.height(); ++my)
            for (int mx = 0; mx < matrix.width(); ++mx)
                if (matrix.get(mx, my))
                    image.setPixel(x + mx, y + my, qRgb(0, 0, 0));
        // Leaves 40 pixels between codes. Two linear codes 360 wide end at 20 + 360 + 40 + 360 =
        // 780, inside the default width of 800.
        x += matrix.width() + 40;
    }
    return image;
}

} // namespace testing
