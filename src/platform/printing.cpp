#include "platform/printing.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <qcoro/qcorosignal.h>

namespace platform {
namespace {

// Renders every page of the document into the printer, each page scaled to fit its paint rectangle.
bool renderPdf(const QByteArray &pdf, QPrinter &printer)
{
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() <= 0)
        return false;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect target = printer.pageLayout().paintRectPixels(printer.resolution());
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0)
            printer.newPage();
        const QSizeF points = document.pagePointSize(page);
        QSize size = (points * printer.resolution() / 72.0).toSize();
        size.scale(target.size(), Qt::KeepAspectRatio);
        const QImage image = document.render(page, size);
        painter.drawImage(QPoint(0, 0), image);
    }
    painter.end();
    return true;
}

class SystemPrinting final : public Printing {
public:
    QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName) override
    {
        return printPdf(std::move(pdf), std::move(jobName), QPageLayout());
    }

    QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) override
    {
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setDocName(jobName);
        if (layout.isValid())
            printer->setPageLayout(layout);
        auto *dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
        QPointer<QPrintDialog> guard(dialog);
        // open(), never exec(): the flow awaits the dialog's finished signal.
        dialog->open();
        const int result = co_await qCoro(dialog, &QPrintDialog::finished);
        if (guard)
            dialog->deleteLater();
        if (result != QDialog::Accepted)
            co_return false;
        co_return renderPdf(pdf, *printer);
    }

    QStringList printers() const override { return QPrinterInfo::availablePrinterNames(); }

    bool printPdfTo(const QString &printerName, const QByteArray &pdf, const QString &jobName) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull())
            return false;
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(jobName);
        return renderPdf(pdf, printer);
    }
};

std::unique_ptr<Printing> s_printing;

} // namespace

Printing &printing()
{
    if (!s_printing)
        s_printing = std::make_unique<SystemPrinting>();
    return *s_printing;
}

void setPrinting(std::unique_ptr<Printing> printing)
{
    s_printing = std::move(printing);
}

} // namespace platform
