#pragma once

// A PDF shown from memory, every page under the other, at a zoom factor. Qt Pdf stays in its own
// module (modules/pdf.module.cpp), loaded the first time a view is made.
//
//   auto *view = new PdfView;
//   connect(view, &PdfView::failed, this, [](const QString &why) { ... });
//   view->load(bytes); // loaded() or failed() before it returns

#include <QByteArray>
#include <QString>
#include <QWidget>

class PdfView : public QWidget {
    Q_OBJECT
public:
    explicit PdfView(QWidget *parent = nullptr);
    ~PdfView() override;

    void load(const QByteArray &pdf);
    int pageCount() const { return m_pages; }
    // The zoom factor (1.0: the document's own size); the view redraws only when it changes.
    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

Q_SIGNALS:
    void loaded();
    void failed(const QString &description);

private:
    QWidget *m_view = nullptr;
    double m_zoom = 1.0;
    int m_pages = 0;
};
