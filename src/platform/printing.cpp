/*
 * Prints PDF bytes through CUPS or saves them to a file. printPdf lets the user fill in the job in
 * a dialog, while printPdfTo and printPdfOn build it from their arguments; all of them end in
 * sendPdf, which does the slow work on a pool thread. The dialog, the printer lists and the page
 * count come from modules loaded at first use. Failures come back as a text in the result, and a
 * cancelled dialog gives an empty result.
 */
#include "platform/printing.h"

#include "platform/cups.calls.h"
#include "platform/lazy.library.h"

#include <QApplication>
#include <QBuffer>
#include <QPointer>
#include <QDialog>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

using namespace Qt::StringLiterals;

namespace platform {
namespace {

// The print dialog and the printer list, in a module loaded the first time (modules/print.module.cpp).
struct PrintModule {
    QDialog *(*openDialog)(QWidget *parent, const QString *jobName, const QPageLayout *layout, int pages) = nullptr;
    void (*dialogJob)(QDialog *dialog, PrintJob *job) = nullptr;
    void (*printerNames)(QStringList *names) = nullptr;
    void (*installedPrinters)(QList<InstalledPrinter> *printers) = nullptr;
};

// Null when the module or one of its functions is missing.
const PrintModule *printModule()
{
    // The outcome is kept either way: a module that was missing at the first call is not looked
    // for again in this process.
    static const std::optional<PrintModule> module = [] () -> std::optional<PrintModule> {
        PrintModule m;
        m.openDialog = reinterpret_cast<decltype(m.openDialog)>(moduleFunction(u"print"_s, "vorlPrintDialogOpen"));
        m.dialogJob = reinterpret_cast<decltype(m.dialogJob)>(moduleFunction(u"print"_s, "vorlPrintDialogJob"));
        m.printerNames = reinterpret_cast<decltype(m.printerNames)>(moduleFunction(u"print"_s, "vorlPrinterNames"));
        m.installedPrinters
            = reinterpret_cast<decltype(m.installedPrinters)>(moduleFunction(u"print"_s, "vorlInstalledPrinters"));
        if (!m.openDialog || !m.dialogJob || !m.printerNames || !m.installedPrinters)
            return std::nullopt;
        return m;
    }();
    return module ? &*module : nullptr;
}

// Counted by Qt Pdf, in a module loaded the first time (modules/pdf.module.cpp); 0 without it.
int pageCount(const QByteArray &pdf)
{
    using Count = int (*)(const QByteArray *);
    // A missing function and a document without pages both end as 0, which printPdf treats as
    // unreadable.
    static const auto count = reinterpret_cast<Count>(moduleFunction(u"pdf"_s, "vorlPdfPageCount"));
    return count ? count(&pdf) : 0;
}

PrintResult writeFile(const QString &path, const QByteArray &pdf)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed or
    // short write leaves an earlier file at this path unchanged.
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
    // A printer may be named with an instance: "office/draft" gives destination "office" and
    // instance "draft". Without a slash the instance is empty and null is passed, which asks for
    // the destination itself.
    const QByteArray destination = job.printer.section(u'/', 0, 0).toUtf8();
    const QByteArray instance = job.printer.section(u'/', 1).toUtf8();
    cups_dest_t *dest = cups->getNamedDest(CUPS_HTTP_DEFAULT, destination.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest)
        return {false, u"Yazıcı bulunamadı: %1"_s.arg(job.printer), 0};

    // addOption returns the new count, may move the array, and replaces an option of the same
    // name. The destination's own options therefore go in first, and whatever the job adds later
    // wins.
    int count = 0;
    cups_option_t *options = nullptr;
    for (int i = 0; i < dest->num_options; ++i)
        count = cups->addOption(dest->options[i].name, dest->options[i].value, count, &options);
    // The UTF-8 temporaries live until the call ends, which is enough because CUPS copies both
    // strings.
    const auto add = [&](const QString &name, const QString &value) {
        count = cups->addOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &options);
    };
    // For a single copy neither option is sent, so the destination's own setting for copies stays
    // in force.
    if (job.copies > 1) {
        add(u"copies"_s, QString::number(job.copies));
        add(u"collate"_s, job.collate ? u"true"_s : u"false"_s);
    }
    if (!job.pageRanges.isEmpty())
        add(u"page-ranges"_s, job.pageRanges);
    // Added last, so an entry here also overrides the copies, collation and page ranges set above.
    for (const auto &[name, value] : job.options)
        add(name, value);

    const QByteArray title = job.title.toUtf8();
    PrintResult result;
    result.jobId = cups->createJob(CUPS_HTTP_DEFAULT, dest->name, title.constData(), count, options);
    // An id of 0 means CUPS made no job, so there is nothing to send or cancel.
    if (result.jobId > 0) {
        // The final 1 marks this as the job's last document. CUPS answers "continue" when it is
        // ready for the data, and again after the data was written; any other status ends the
        // sending.
        http_status_t status = cups->startDocument(CUPS_HTTP_DEFAULT, dest->name, result.jobId, title.constData(),
                                                 CUPS_FORMAT_PDF, 1);
        if (status == HTTP_STATUS_CONTINUE)
            status = cups->writeRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), size_t(pdf.size()));
        // IPP success codes are the lowest ones, up to this constant, so the comparison also
        // accepts success with remarks. The job counts as printed only after this last answer.
        result.printed = status == HTTP_STATUS_CONTINUE
                         && cups->finishDocument(CUPS_HTTP_DEFAULT, dest->name) <= IPP_STATUS_OK_EVENTS_COMPLETE;
        // The job is already in the queue, so one whose document did not arrive whole is
        // withdrawn.
        if (!result.printed)
            cups->cancelJob(CUPS_HTTP_DEFAULT, dest->name, result.jobId, 0);
    }
    if (!result.printed)
        result.error = u"Belge yazıcıya gönderilemedi: %1"_s.arg(QString::fromUtf8(cups->lastErrorString()));
    // Both are freed only here, after the last use of dest->name; the returns further up happen
    // before either is held.
    cups->freeOptions(count, options);
    cups->freeDests(1, dest);
    return result;
}

class SystemPrinting final : public Printing {
public:
    QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName) override
    {
        // A default QPageLayout is invalid, which stands for no wish about the page.
        return printPdf(std::move(pdf), std::move(jobName), QPageLayout());
    }

    QCoro::Task<PrintResult> printPdf(QByteArray pdf, QString jobName, QPageLayout layout) override
    {
        // Counted before the dialog opens: an unreadable document is reported at once, and the
        // dialog is given the number of pages.
        const int pages = pageCount(pdf);
        if (pages <= 0)
            co_return PrintResult{false, u"Belge okunamadı."_s, 0};
        const PrintModule *module = printModule();
        if (!module)
            co_return PrintResult{false, u"Yazdırma penceresi açılamadı."_s, 0};
        // Opened with open(), never exec(): the flow awaits the dialog's finished signal.
        QDialog *dialog = module->openDialog(QApplication::activeWindow(), &jobName, &layout, pages);
        // The dialog can be destroyed during the wait, for instance with its parent window, so the
        // guard is tested before the pointer is used again. A vanished dialog ends like a
        // cancelled one.
        QPointer<QDialog> guard(dialog);
        const int answer = co_await qCoro(dialog, &QDialog::finished);
        if (!guard)
            co_return PrintResult{};
        PrintJob job;
        // The job has to be read while the dialog still exists. deleteLater() then puts the
        // deletion off to the event loop, as this code may be running inside the dialog's own
        // signal.
        if (answer == QDialog::Accepted)
            module->dialogJob(dialog, &job);
        dialog->deleteLater();
        if (answer != QDialog::Accepted)
            co_return PrintResult{};
        co_return co_await sendPdf(std::move(job), pdf);
    }

    QStringList printers() const override
    {
        QStringList names;
        if (const PrintModule *module = printModule())
            module->printerNames(&names);
        return names;
    }

    QCoro::Task<PrintResult> printPdfTo(QString printerName, QByteArray pdf, QString jobName) override
    {
        // No options are added, so the destination's own settings apply.
        co_return co_await sendPdf(PrintJob{.printer = printerName, .title = jobName}, pdf);
    }
};

std::unique_ptr<Printing> s_printing;

} // namespace

QCoro::Task<std::optional<QList<InstalledPrinter>>> Printing::installedPrinters()
{
    const PrintModule *module = printModule();
    // No value means the module could not be loaded; an empty list means it loaded and reported no
    // printers.
    if (!module)
        co_return std::nullopt;
    QList<InstalledPrinter> out;
    module->installedPrinters(&out);
    co_return out;
}

QCoro::Task<PrintResult> Printing::printPdfOn(QString printerName, QString url, QByteArray pdf, QString jobName,
    QPageLayout layout)
{
    Q_UNUSED(url); // the queue is named; its address only tells it apart in the list
    PrintJob job { .printer = printerName, .title = jobName };
    // An invalid layout adds nothing and leaves paper and margins to the printer's settings.
    if (layout.isValid()) {
        job.options.append({ u"media"_s, layout.pageSize().key() });
        // CUPS takes these margins as whole points: 10 mm is about 28.35 points and is sent as 28.
        const QMarginsF m = layout.margins(QPageLayout::Point);
        for (const auto &[name, value] : { std::pair { u"page-left"_s, m.left() }, std::pair { u"page-right"_s, m.right() },
                 std::pair { u"page-top"_s, m.top() }, std::pair { u"page-bottom"_s, m.bottom() } })
            job.options.append({ name, QString::number(qRound(value)) });
    }
    auto t = sendPdf(std::move(job), std::move(pdf));
    co_return co_await std::move(t);
}

QCoro::Task<PrintResult> sendPdf(PrintJob job, QByteArray pdf)
{
    // The job and the bytes are moved into the closure, so the worker owns them whatever happens
    // to the caller. The calling thread is free while CUPS or the disk is busy.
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
    // Null clears the slot, and printing() then makes the system one at its next call.
    s_printing = std::move(printing);
}

} // namespace platform
