// Qt Pdf (PDFium, OpenJPEG), in a module of its own that the program loads the first time a PDF's
// pages are counted (platform/printing.cpp): the program starts without it.

#include <QBuffer>
#include <QByteArray>
#include <QPdfDocument>

// The number of pages of a PDF; 0 when it cannot be read.
extern "C" Q_DECL_EXPORT int vorlPdfPageCount(const QByteArray *pdf)
{
    QBuffer buffer;
    buffer.setData(*pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready ? document.pageCount() : 0;
}
