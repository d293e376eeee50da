// ZXing, in a module of its own that the program loads the first time a camera frame is read for
// barcodes (library/components/barcode.scanner.page.cpp): the program starts without it.

#include <QImage>
#include <QStringList>

#define ZX_USE_UTF8 1 // Result::text() as UTF-8
#include <ZXing/ReadBarcode.h>

// The texts of the codes read in a frame, in ZXing's order; a code without a text gives an empty one.
extern "C" Q_DECL_EXPORT void vorlReadBarcodes(const QImage *frame, QStringList *texts)
{
    const QImage grey = frame->convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine()));
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view)) {
        if (result.isValid())
            texts->append(QString::fromStdString(result.text()));
    }
}
