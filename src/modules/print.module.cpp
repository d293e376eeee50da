// Qt Print Support (the system print dialog and the printer list), in a module of its own that the
// program loads the first time it prints or lists printers (platform/printing.cpp): the program starts
// without it.

#include "platform/printing.h"

#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace {

// Where Qt's print dialog keeps the CUPS job options it offers beyond QPrinter's own (pages per sheet,
// odd or even pages, banners, priority, the printer's own settings): a flat list of names and values.
const auto cupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The job the dialog's printer stands for: its destination or file, copies, pages and options.
platform::PrintJob printJobFor(QPrinter &printer)
{
    platform::PrintJob job;
    job.title = printer.docName();
    if (printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty()) {
        job.outputFile = printer.outputFileName();
        return job;
    }
    job.printer = printer.printerName();
    job.copies = printer.copyCount();
    job.collate = printer.collateCopies();
    if (printer.printRange() == QPrinter::PageRange)
        job.pageRanges = printer.pageRanges().toString();
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: job.options.append({u"sides"_s, u"one-sided"_s}); break;
    case QPrinter::DuplexLongSide: job.options.append({u"sides"_s, u"two-sided-long-edge"_s}); break;
    case QPrinter::DuplexShortSide: job.options.append({u"sides"_s, u"two-sided-short-edge"_s}); break;
    case QPrinter::DuplexAuto: break;
    }
    if (printer.colorMode() == QPrinter::GrayScale)
        job.options.append({u"print-color-mode"_s, u"monochrome"_s});
    const QPageSize size = printer.pageLayout().pageSize();
    if (size.isValid() && size.id() != QPageSize::Custom)
        job.options.append({u"media"_s, size.key()});
    // The document decides its orientation unless landscape was asked for.
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        job.options.append({u"landscape"_s, u"true"_s});
    const QStringList cups = printer.printEngine()->property(cupsOptionsProperty).toStringList();
    for (qsizetype i = 0; i + 1 < cups.size(); i += 2)
        job.options.append({cups[i], cups[i + 1]});
    return job;
}

} // namespace

// Opens the print dialog (open(), never exec()) over a printer of its own, which goes with the dialog.
extern "C" Q_DECL_EXPORT QDialog *vorlPrintDialogOpen(QWidget *parent, const QString *jobName, const QPageLayout *layout,
                                                      int pages)
{
    auto *printer = new QPrinter;
    printer->setDocName(*jobName);
    if (layout->isValid())
        printer->setPageLayout(*layout);
    auto *dialog = new QPrintDialog(printer, parent);
    QObject::connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->setMinMax(1, pages);
    dialog->open();
    return dialog;
}

// The job the dialog's choices stand for; the dialog is still there.
extern "C" Q_DECL_EXPORT void vorlPrintDialogJob(QDialog *dialog, platform::PrintJob *job)
{
    *job = printJobFor(*static_cast<QPrintDialog *>(dialog)->printer());
}

extern "C" Q_DECL_EXPORT void vorlPrinterNames(QStringList *names)
{
    *names = QPrinterInfo::availablePrinterNames();
}

extern "C" Q_DECL_EXPORT void vorlInstalledPrinters(QList<platform::InstalledPrinter> *printers)
{
    for (const QPrinterInfo &p : QPrinterInfo::availablePrinters())
        printers->append({p.printerName(), u"ipp://localhost/printers/"_s + p.printerName(), p.isDefault()});
}
