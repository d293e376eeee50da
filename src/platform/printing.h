#pragma once

// Printing of PDF documents. The PDF goes to the printer as a PDF: the system print dialog chooses the
// printer and its options, CUPS takes the bytes (it prints PDF itself), and "print to file" writes the
// bytes as they came. Nothing is drawn here. Tests install a double through setPrinting().

#include <QByteArray>
#include <QList>
#include <QPageLayout>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace platform {

struct PrintResult {
    bool printed = false; // handed to the printer or written to the file
    QString error = {};   // why not, when it failed (empty when cancelled)
    int jobId = 0;        // the CUPS job
};

// A print job as the dialog (or a caller) sets it up.
struct PrintJob {
    QString printer = {};    // CUPS destination, "queue" or "queue/instance"
    QString outputFile = {}; // print to file: the PDF bytes as they came, printer unused
    QString title = {};
    int copies = 1;
    bool collate = true;
    QString pageRanges = {}; // "1-3,5"; empty: every page
    QList<QPair<QString, QString>> options = {}; // further CUPS options: "sides", "media", "number-up", …
};

// Hands the PDF to CUPS or writes it to the job's file, off the interface thread.
QCoro::Task<PrintResult> sendPdf(PrintJob job, QByteArray pdf);

// An installed printer as the printer listing tells it.
struct InstalledPrinter {
    QString name;
    QString url; // "ipp://localhost/printers/<name>"
    bool isDefault = false;
};

class Printing {
public:
    virtual ~Printing() = default;
    // Opens the system print dialog for the PDF and prints it as chosen; not printed when cancelled.
    virtual QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName) = 0;
    // The same with the page the dialog starts from (paper, orientation, margins).
    virtual QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) = 0;
    virtual QStringList printers() const = 0;
    // Prints the PDF on the named printer without a dialog.
    virtual QCoro::Task<PrintResult> printPdfTo(QString printerName, QByteArray pdf, QString jobName) = 0;
    // The installed printers with their address and the system's default; nothing when they cannot be listed.
    virtual QCoro::Task<std::optional<QList<InstalledPrinter>>> installedPrinters();
    // Prints the PDF on the printer without a dialog, on the layout's paper with its margins.
    virtual QCoro::Task<PrintResult> printPdfOn(QString printerName, QString url, QByteArray pdf, QString jobName,
        QPageLayout layout);
};

Printing &printing();
void setPrinting(std::unique_ptr<Printing> printing);

} // namespace platform
