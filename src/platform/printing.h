#pragma once

// Printing of PDF documents: the system print dialog, the list of installed printers and direct
// print to a named printer. Tests install a double through setPrinting().

#include <QByteArray>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <memory>

#include <qcoro/qcorotask.h>

namespace platform {

class Printing {
public:
    virtual ~Printing() = default;
    // Opens the system print dialog for the PDF; true when it was printed, false when cancelled
    // or the bytes are no readable PDF.
    virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName) = 0;
    // The same with the page the dialog starts from (paper, orientation, margins).
    virtual QCoro::Task<bool> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) = 0;
    virtual QStringList printers() const = 0;
    // Prints the PDF on the named printer without a dialog.
    virtual bool printPdfTo(const QString &printerName, const QByteArray &pdf, const QString &jobName) = 0;
};

Printing &printing();
void setPrinting(std::unique_ptr<Printing> printing);

} // namespace platform
