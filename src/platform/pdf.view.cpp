/*
 * Wraps a PDF view that a separately loaded module creates, fills, zooms and destroys. The
 * module's functions are looked up once, at the first view, and shared by all later ones. If one
 * of them is missing the widget stays empty, and load() answers with failed().
 */
#include "platform/pdf.view.h"

#include "platform/lazy.library.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

struct PdfCalls {
    QWidget *(*create)(QWidget *parent) = nullptr;
    int (*load)(QWidget *view, const QByteArray *pdf, QString *error) = nullptr;
    void (*zoom)(QWidget *view, double zoom) = nullptr;
    void (*destroy)(QWidget *view) = nullptr;
};

const PdfCalls &calls()
{
    static const PdfCalls c = [] {
        PdfCalls r;
        r.create = reinterpret_cast<decltype(r.create)>(platform::moduleFunction(u"pdf"_s, "vorlPdfViewCreate"));
        r.load = reinterpret_cast<decltype(r.load)>(platform::moduleFunction(u"pdf"_s, "vorlPdfViewLoad"));
        r.zoom = reinterpret_cast<decltype(r.zoom)>(platform::moduleFunction(u"pdf"_s, "vorlPdfViewSetZoom"));
        r.destroy = reinterpret_cast<decltype(r.destroy)>(platform::moduleFunction(u"pdf"_s, "vorlPdfViewDestroy"));
        return r;
    }();
    return c;
}

} // namespace

PdfView::PdfView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // All four or none: the other methods test only m_view before they call through the table.
    if (calls().create && calls().load && calls().zoom && calls().destroy) {
        m_view = calls().create(this);
        m_view->setObjectName(u"pdfGorunumu"_s);
        layout->addWidget(m_view);
    }
}

PdfView::~PdfView()
{
    // This runs before QWidget deletes its children, so the module gets the inner view while it
    // still exists.
    if (m_view)
        calls().destroy(m_view);
}

void PdfView::load(const QByteArray &pdf)
{
    if (!m_view) {
        Q_EMIT failed(u"PDF görüntüleyici yüklenemedi."_s);
        return;
    }
    QString error;
    const int pages = calls().load(m_view, &pdf, &error);
    // A negative count means failure; the old count is cleared so that pageCount() does not answer
    // for the document before.
    if (pages < 0) {
        m_pages = 0;
        Q_EMIT failed(error);
        return;
    }
    m_pages = pages;
    Q_EMIT loaded();
}

void PdfView::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    // Kept even without an inner view, so zoom() returns what was set.
    m_zoom = zoom;
    if (m_view)
        calls().zoom(m_view, zoom);
}
