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

#include <QPdfView>

// A view of a document held in memory (platform/pdf.view.cpp): every page, one under the other.
extern "C" Q_DECL_EXPORT QWidget *vorlPdfViewCreate(QWidget *parent)
{
    auto *view = new QPdfView(parent);
    view->setDocument(new QPdfDocument(view));
    view->setPageMode(QPdfView::PageMode::MultiPage);
    view->setZoomMode(QPdfView::ZoomMode::Custom);
    return view;
}

namespace {

QString errorText(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::DataNotYetAvailable:
        return QStringLiteral("Belge verisi henüz hazır değil.");
    case QPdfDocument::Error::FileNotFound:
        return QStringLiteral("Belge bulunamadı.");
    case QPdfDocument::Error::InvalidFileFormat:
        return QStringLiteral("Geçersiz PDF biçimi.");
    case QPdfDocument::Error::IncorrectPassword:
        return QStringLiteral("Belge parola korumalı.");
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("Belgenin güvenlik şeması desteklenmiyor.");
    default:
        return QStringLiteral("Bilinmeyen hata.");
    }
}

} // namespace

// Loads the bytes into the view's document: its page count, or -1 with the reason in error.
extern "C" Q_DECL_EXPORT int vorlPdfViewLoad(QWidget *view, const QByteArray *pdf, QString *error)
{
    auto *pdfView = static_cast<QPdfView *>(view);
    QPdfDocument *document = pdfView->document();
    document->close();
    // The bytes stay with the document while it shows them.
    delete document->findChild<QBuffer *>(QStringLiteral("pdfBytes"));
    auto *buffer = new QBuffer(document);
    buffer->setObjectName(QStringLiteral("pdfBytes"));
    buffer->setData(*pdf);
    buffer->open(QIODevice::ReadOnly);
    document->load(buffer);
    if (document->status() == QPdfDocument::Status::Ready && document->pageCount() > 0)
        return document->pageCount();
    *error = errorText(document->error());
    document->close();
    return -1;
}

// The document first: closing it tells the view, which must still be whole then.
extern "C" Q_DECL_EXPORT void vorlPdfViewDestroy(QWidget *view)
{
    auto *pdfView = static_cast<QPdfView *>(view);
    QPdfDocument *document = pdfView->document();
    pdfView->setDocument(nullptr);
    delete document;
    delete pdfView;
}

extern "C" Q_DECL_EXPORT void vorlPdfViewSetZoom(QWidget *view, double zoom)
{
    static_cast<QPdfView *>(view)->setZoomFactor(zoom);
}
