/*
 * Sends small generated PDFs through the printing layer and checks that the bytes which arrive are
 * the bytes sent. Jobs go to a private CUPS queue or to a file, either directly or by way of Qt's
 * print dialog. The scheduler is started once, before the tests, and they share it along with one
 * temporary folder. Dialog tests start the print task, find and close the dialog, and only then
 * await the result. The last test covers requests that must come back unprinted with an error
 * text.
 */
#include "platform/printing.h"
#include "support/private.cups.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kQueue = u"Deneme"_s;

QByteArray makePdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // QPdfWriter begins with its first page open, so makePdf(3) calls newPage twice, before
        // pages 2 and 3.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(200, 400), u"Cari Hesap Ekstresi, sayfa %1"_s.arg(page));
    }
    // The PDF is completed when painting ends. Without this call, the return value would be taken
    // before the destructors of the painter and writer had finished it.
    painter.end();
    return bytes;
}

// Waits with the event loop running, so a dialog opened by a pending task can appear. Hidden
// dialogs do not count. On timeout the result is null, which callers check before using it.
QPrintDialog *openDialog()
{
    QPrintDialog *found = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<QPrintDialog *>(w); d && d->isVisible())
                found = d;
        return found != nullptr;
    });
    return found;
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void toQueue_data();
    void toQueue();
    void toFile();
    void dialogToQueue();
    void dialogToFile();
    void dialogCancelled();
    void refusals();

private:
    PrivateCups m_cups;
    bool m_running = false;
    QTemporaryDir m_files;
};

void TestPrinting::initTestCase()
{
    m_running = m_cups.startSaving(kQueue);
    if (!m_running) {
        const QString why = u"no private CUPS scheduler: "_s + m_cups.unavailableReason();
        // With CI set to "true" a scheduler that does not start is a failure; elsewhere it is a
        // skip. Either outcome here keeps Qt Test from running the test functions.
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL(qPrintable(why));
        QSKIP(qPrintable(why));
    }
}

void TestPrinting::toQueue_data()
{
    QTest::addColumn<int>("pages");
    QTest::newRow("one page") << 1;
    QTest::newRow("twenty pages") << 20;
}

// The queue receives the PDF's bytes as they are, with the job's copies and options.
void TestPrinting::toQueue()
{
    QFETCH(int, pages);
    const QByteArray pdf = makePdf(pages);
    const platform::PrintJob job{.printer = kQueue,
                                 .title = u"Cari Hesap Ekstresi"_s,
                                 .copies = 2,
                                 .pageRanges = u"1"_s,
                                 .options = {{u"sides"_s, u"two-sided-long-edge"_s}}};
    AWAIT_INTO(const platform::PrintResult result, platform::sendPdf(job, pdf));
    QVERIFY2(result.printed, qPrintable(result.error));
    QVERIFY(result.jobId > 0);
    // The page range travels as an option: even the twenty-page document with range "1" must
    // arrive whole.
    QCOMPARE(m_cups.jobBytes(result.jobId), pdf);
    // Splitting at blanks compares whole options, so "copies=20" would not pass for "copies=2".
    const QStringList options = m_cups.jobOptions(result.jobId).split(u' ');
    QVERIFY2(options.contains(u"copies=2"_s), qPrintable(options.join(u' ')));
    QVERIFY(options.contains(u"sides=two-sided-long-edge"_s));
    QVERIFY(options.contains(u"page-ranges=1"_s));
}

void TestPrinting::toFile()
{
    const QByteArray pdf = makePdf(3);
    const QString path = m_files.filePath(u"ekstre.pdf"_s);
    AWAIT_INTO(const platform::PrintResult result,
        platform::sendPdf(platform::PrintJob { .outputFile = path, .title = u"Ekstre"_s }, pdf));
    QVERIFY(result.printed);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), pdf);
}

// The system dialog picks the queue (the default one here); the PDF goes to it as it is.
void TestPrinting::dialogToQueue()
{
    const QByteArray pdf = makePdf(2);
    // The task is kept and awaited later, because it cannot finish until the test has closed the
    // dialog.
    auto task = platform::printing().printPdf(pdf, u"Cari Hesap Ekstresi"_s);
    QPrintDialog *dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<QComboBox *>(u"printers"_s)->currentText(), kQueue);
    dialog->accept();
    AWAIT_INTO(const platform::PrintResult result, task);
    QVERIFY2(result.printed, qPrintable(result.error));
    QCOMPARE(m_cups.jobBytes(result.jobId), pdf);
}

// "Print to file" writes the bytes as they came.
void TestPrinting::dialogToFile()
{
    const QByteArray pdf = makePdf(2);
    const QString path = m_files.filePath(u"dosya.pdf"_s);
    auto task = platform::printing().printPdf(pdf, u"Cari Hesap Ekstresi"_s);
    QPrintDialog *dialog = openDialog();
    QVERIFY(dialog);
    auto *printers = dialog->findChild<QComboBox *>(u"printers"_s);
    // The last entry of the printer list is the one that prints to a file; it is chosen before the
    // file name is filled in.
    printers->setCurrentIndex(printers->count() - 1);
    dialog->findChild<QLineEdit *>(u"filename"_s)->setText(path);
    dialog->accept();
    AWAIT_INTO(const platform::PrintResult result, task);
    QVERIFY2(result.printed, qPrintable(result.error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), pdf);
}

void TestPrinting::dialogCancelled()
{
    auto task = platform::printing().printPdf(makePdf(1), u"Tablo"_s);
    QPrintDialog *dialog = openDialog();
    QVERIFY(dialog);
    dialog->reject();
    AWAIT_INTO(const platform::PrintResult result, task);
    QVERIFY(!result.printed);
    // An empty error is what tells a cancelled dialog from a failed print.
    QVERIFY(result.error.isEmpty());
}

void TestPrinting::refusals()
{
    AWAIT_INTO(const platform::PrintResult unknown, platform::printing().printPdfTo(u"Yok"_s, makePdf(1), u"Tablo"_s));
    QVERIFY(!unknown.printed);
    QCOMPARE(unknown.error, u"Yazıcı bulunamadı: Yok"_s);
    AWAIT_INTO(const platform::PrintResult unreadable, platform::printing().printPdf(QByteArray("<html>"), u"Tablo"_s));
    QVERIFY(!unreadable.printed);
    QCOMPARE(unreadable.error, u"Belge okunamadı."_s);
    AWAIT_INTO(const platform::PrintResult noFolder,
        platform::sendPdf(platform::PrintJob { .outputFile = m_files.filePath(u"yok/dosya.pdf"_s) }, makePdf(1)));
    QVERIFY(!noFolder.printed);
    // The folder "yok" is not created, so the file cannot be opened. Just the fixed start of the
    // message is compared.
    QVERIFY(noFolder.error.startsWith(u"Dosya yazılamadı: "_s));
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
