#include "platform/printing.h"

#include "platform/cups.calls.h"
#include "platform/lazy.library.h"

#include <QApplication>
#include <QBuffer>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// Where Qt's print dialog keeps the CUPS job options it offers beyond QPrinter's own (pages per sheet,
// odd or even pages, banners, priority, the printer's own settings): a flat list of names and values.
const auto cupsOptionsProperty = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Counted by Qt Pdf, in a module loaded the first time (modules/pdf.module.cpp); 0 without it.
int pageCount(const QByteArray &pdf)
{
    using Count = int (*)(const QByteArray *);
    static const auto count = reinterpret_cast<Count>(moduleFunction(u"pdf"_s, "vorlPdfPageCount"));
    return count ? count(&pdf) : 0;
}

PrintResult writeFile(const QString &path, const QByteArray &pdf)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit())
        return {true, {}, 0};
    return {false, u"Dosya yazılamadı: %1"_s.arg(path), 0};
}

// One CUPS job of type application/pdf with the job's options over the destination's own.
PrintResult submitToCups(const PrintJob &job, const QByteArray &pdf)
{
    const CupsCalls *cups = cupsCalls();
    if (!cups)
        return {false, u"Yazdırma hizmeti (CUPS) yüklenemedi."_s, 0};
    const QByteArray destination = job.printer.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = job.printer.section(u'/', 1).toUtf8();
    cups_dest_t *dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, destination.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return {false, u"Yazıcı bulunamadı: %1"_s.arg(job.printer), 0};

    int count = 0;
    cups_option_t *options = nullptr;
    for (int i = 0; i < dest->num_options; ++i)
        count = cups->addOption(dest->options[i].name, dest->options[i].value, count, &options);
    const auto add = [&](const QString &name, const QString &value) {
        count = cups->addOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &options);
    };
    if (job.copies > 1) {
        add(u"copies"_s, QString::number(job.copies));
        add(u"collate"_s, job.collate ? u"true"_s : u"false"_s);
    }
    if (!job.pageRanges.isEmpty())
        add(u"page-ranges"_s, job.pageRanges);
    for (const auto &[name, value] : job.options)
        add(name, value);

    const QByteArray title = job.title.toUtf8();
    PrintResult result;
    result.jobId = cups->createJob(CUPS_HTTP_DEFAULT, dest->name, title.constData(), count, options);
    if (result.jobId > 0) {
        http_status_t status = cups->startDocument(CUPS_HTTP_DEFAULT, dest->name, result.jobId, title.constData(),
                                                 CUPS_FORMAT_PDF, 1);
        if (status == HTTP_STATUS_CONTINUE)
            status = cups->writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size()));
        result.printed = status == HTTP_STATUS_CONTINUE
                         && cups->finishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        if (!result.printed)
            cups->cancelJob(CUPS_HTTP_DEFAULT, dest->name, result.jobId, 0);
    }
    if (!result.printed)
        result.error = u"Belge yazıcıya gönderilemedi: %1"_s.arg(QString::fromUtf8(cups->lastErrorString()));
    cups->freeOptions(count, options);
    cups->freeDests(1, dest);
    return result;
}

class SystemPrinting final : public Printing {
public:
    QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName) override
    {
        return printPdf(std::move(pdf), std::move(jobName), QPageLayout());
    }

    QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) override
    {
        const int pages = pageCount(pdf);
        if (pages <= 0)
            co_return PrintResult{false, u"Belge okunamadı."_s, 0};
        auto printer = std::make_shared<QPrinter>();
        printer->setDocName(jobName);
        if (layout.isValid())
            printer->setPageLayout(layout);
        auto *dialog = new QPrintDialog(printer.get(), QApplication::activeWindow());
        dialog->setMinMax(1, pages);
        QPointer<QPrintDialog> guard(dialog);
        // open(), never exec(): the flow awaits the dialog's finished signal.
        dialog->open();
        const int answer = co_await qCoro(dialog, &QPrintDialog::finished);
        if (guard)
            dialog->deleteLater();
        if (answer != QDialog::Accepted)
            co_return PrintResult{};
        co_return co_await sendPdf(printJobFor(*printer), pdf);
    }

    QStringList printers() const override { return QPrinterInfo::availablePrinterNames(); }

    QCoro::Task<PrintResult> printPdfTo(QString printerName, QByteArray pdf, QString jobName) override
    {
        co_return co_await sendPdf(PrintJob{.printer = printerName, .title = jobName}, pdf);
    }
};

std::unique_ptr<Printing> s_printing;

} // namespace

QCoro::Task<std::optional<QList<InstalledPrinter>>> Printing::installedPrinters()
{
    QList<InstalledPrinter> out;
    for (const QPrinterInfo &p : QPrinterInfo::availablePrinters())
        out.append({ p.printerName(), u"ipp://localhost/printers/"_s + p.printerName(), p.isDefault() });
    co_return out;
}

QCoro::Task<PrintResult> Printing::printPdfOn(QString printerName, QString url, QByteArray pdf, QString jobName,
    QPageLayout layout)
{
    Q_UNUSED(url); // the queue is named; its address only tells it apart in the list
    PrintJob job { .printer = printerName, .title = jobName };
    if (layout.isValid()) {
        job.options.append({ u"media"_s, layout.pageSize().key() });
        const QMarginsF m = layout.margins(QPageLayout::Point);
        for (const auto &[name, value] : { std::pair { u"page-left"_s, m.left() }, std::pair { u"page-right"_s, m.right() },
                 std::pair { u"page-top"_s, m.top() }, std::pair { u"page-bottom"_s, m.bottom() } })
            job.options.append({ name, QString::number(qRound(value)) });
    }
    auto t = sendPdf(std::move(job), std::move(pdf));
    co_return co_await std::move(t);
}

PrintJob printJobFor(QPrinter &printer)
{
    PrintJob job;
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

QCoro::Task<PrintResult> sendPdf(PrintJob job, QByteArray pdf)
{
    co_return co_await QtConcurrent::run([job = std::move(job), pdf = std::move(pdf)] {
        return job.outputFile.isEmpty() ? submitToCups(job, pdf) : writeFile(job.outputFile, pdf);
    });
}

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
