// Printing a statement: a 1-page and a 20-page PDF handed to a CUPS queue (a private scheduler on
// loopback) and printed to a file, beside writing the same bytes with a plain file copy. Time until the
// hand-over returns, until the queue's device holds the job, and the memory the process grew by.
// Budget for one page: under 1 s and under 50 MB more memory.

#include "platform/printing.h"
#include "support/private.cups.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A statement-like document: a title and 40 rows of text and amounts per page.
QByteArray statementPdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(300);
    QPainter painter(&writer);
    QFont font(u"Inter"_s);
    font.setPointSize(9);
    painter.setFont(font);
    for (int page = 0; page < pages; ++page) {
        if (page > 0)
            writer.newPage();
        painter.drawText(QPointF(150, 150), u"Cari Hesap Ekstresi — sayfa %1"_s.arg(page + 1));
        for (int row = 0; row < 40; ++row) {
            const double y = 300 + row * 75;
            painter.drawText(QPointF(150, y), u"14.12.2026   Satış Faturası   FTR2026%1"_s.arg(page * 40 + row, 6, 10, QChar(u'0')));
            painter.drawText(QPointF(1700, y), u"%1,00 TL"_s.arg(1000 + row * 37));
        }
    }
    painter.end();
    return bytes;
}

// Resident memory now, and the peak since the last reset (Linux).
qint64 statusKb(const char *field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

void resetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Figure {
    double ms = 0;
    double moreMb = 0;
};

Figure measure(const std::function<bool()> &work)
{
    resetPeak();
    const qint64 before = statusKb("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    const bool ok = work();
    const double ms = timer.nsecsElapsed() / 1e6;
    const double moreMb = (statusKb("VmHWM:") - before) / 1024.0;
    if (!ok)
        std::printf("  (failed)\n");
    return {ms, moreMb};
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    testing::PrivateCups cups;
    const QString queue = u"Deneme"_s;
    if (!cups.startSaving(queue)) {
        std::printf("bench_print: no private CUPS scheduler (%s)\n", qPrintable(cups.unavailableReason()));
        return qEnvironmentVariable("CI") == u"true"_s ? 1 : 0;
    }
    QTemporaryDir dir;
    bool withinBudget = true;
    std::printf("%-8s %-34s %10s %12s\n", "pages", "what", "ms", "more MB");
    for (const int pages : {1, 20}) {
        const QByteArray pdf = statementPdf(pages);
        int jobId = 0;
        const Figure handOver = measure([&] {
            const platform::PrintResult r = QCoro::waitFor(
                platform::sendPdf({.printer = queue, .title = u"Cari Hesap Ekstresi"_s}, pdf));
            jobId = r.jobId;
            return r.printed;
        });
        QElapsedTimer arrival;
        arrival.start();
        const bool arrived = cups.jobBytes(jobId) == pdf;
        const double atDevice = handOver.ms + arrival.nsecsElapsed() / 1e6;
        const QString path = dir.filePath(u"ekstre-%1.pdf"_s.arg(pages));
        const Figure toFile = measure([&] {
            return QCoro::waitFor(platform::sendPdf({.outputFile = path}, pdf)).printed;
        });
        const Figure copy = measure([&] {
            QFile file(dir.filePath(u"kopya-%1.pdf"_s.arg(pages)));
            return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size();
        });
        std::printf("%-8d %-34s %10.1f %12.1f\n", pages, "CUPS queue: handed over", handOver.ms, handOver.moreMb);
        std::printf("%-8d %-34s %10.1f %12s\n", pages, arrived ? "CUPS queue: job at the device" : "CUPS queue: job LOST",
                    atDevice, "");
        std::printf("%-8d %-34s %10.1f %12.1f\n", pages, "print to file", toFile.ms, toFile.moreMb);
        std::printf("%-8d %-34s %10.1f %12.1f\n", pages, "yardstick: plain file write", copy.ms, copy.moreMb);
        std::printf("%-8d %-34s %10lld\n", pages, "PDF bytes", static_cast<long long>(pdf.size()));
        if (pages == 1)
            withinBudget = arrived && atDevice < 1000 && handOver.moreMb < 50 && toFile.ms < 1000 && toFile.moreMb < 50;
    }
    std::printf("budget (one page: under 1 s, under 50 MB more): %s\n", withinBudget ? "met" : "MISSED");
    return 0;
}
