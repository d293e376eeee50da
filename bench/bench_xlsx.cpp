// Reading speed of the .xlsx reader on a workbook of 100,000 rows and 10 columns, side by side with
// openpyxl in read-only mode on the same file (Debian's /usr/bin/python3 with python3-openpyxl), and
// on 100,000 rows of the program's own grid export.
// Budget: at least three times faster than openpyxl. Exit status 0 within budget, 1 outside it,
// 2 when openpyxl could not run.
#include "library/classes/xlsx.reader.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "pages/tanimlar/toplu.aktarim/excel.satirlar.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

namespace {

// Data rows only: each writer puts a header row on top, so the workbook holds 100,001 rows and
// 1,000,010 cells, and the grid's export 600,006 cells in six columns.
constexpr int kRows = 100000;
constexpr int kColumns = 10;
constexpr int kRuns = 3;
constexpr double kBudget = 3.0;

// A xorshift generator with a fixed start, so each writer, making its own, produces the same data
// on every run. The state must never be zero: shifts and xors of zero give zero for good.
struct Random {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // Gives 0 to n - 1. n must be positive: zero would divide by zero, and a negative n turns into
    // a huge unsigned divisor.
    int below(int n) { return int(next() % std::uint64_t(n)); }
};

// Both writers pick with below(8), a literal that has to follow the length of this list; the same
// holds for kCities.
const char *const kTitles[] = { "Öztürk Gıda San. ve Tic. A.Ş.", "Çağlayan İnşaat Ltd. Şti.", "Güneş Tekstil",
    "Yıldız Oto Yedek Parça", "Şahin Kırtasiye", "Ilgaz Süt Ürünleri", "Doğan Elektrik Malz.", "Işık Mobilya" };
const char *const kCities[] = { "İstanbul", "Ankara", "İzmir", "Muğla", "Şanlıurfa", "Çanakkale", "Eskişehir", "Iğdır" };
const char *const kHeaders[kColumns]
    = { "CariKodu", "CariUnvani", "CariSehir", "CariPostaKodu", "Adet", "Fiyat", "Tarih", "Aktif", "CariVergiNo", "Tutar" };

// The workbook as a user's export would hold it: texts (unique and repeated), whole numbers,
// decimals, dates under a date format and booleans.
bool writeWorkbook(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    lxw_workbook *wb = workbook_new(native.constData());
    if (!wb)
        return false;
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sablon");
    lxw_format *dateFormat = workbook_add_format(wb);
    // A date in .xlsx is a plain serial number, and its number format is what marks it as a date.
    // Without this one, column 6 would read back as numbers.
    format_set_num_format(dateFormat, "dd.mm.yyyy");
    for (int c = 0; c < kColumns; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), kHeaders[c], nullptr);
    Random r;
    char buf[32];
    for (int i = 1; i <= kRows; ++i) {
        const lxw_row_t row = lxw_row_t(i);
        // Unique per row, "C0000001" to "C0100000", so these texts cannot be shared between cells
        // as the eight titles and cities can.
        std::snprintf(buf, sizeof buf, "C%07d", i);
        worksheet_write_string(ws, row, 0, buf, nullptr);
        worksheet_write_string(ws, row, 1, kTitles[r.below(8)], nullptr);
        worksheet_write_string(ws, row, 2, kCities[r.below(8)], nullptr);
        // Written as text to keep the leading zero: 1000 becomes "01000", and the highest value is
        // "80999".
        std::snprintf(buf, sizeof buf, "%05d", 1000 + r.below(80000));
        worksheet_write_string(ws, row, 3, buf, nullptr);
        worksheet_write_number(ws, row, 4, double(r.below(1000)), nullptr);
        worksheet_write_number(ws, row, 5, double(r.below(1000000)) / 100.0, nullptr);
        // Days stop at 28 so that every month drawn has them. The braces also fix the order of the
        // three draws, left to right, which function arguments would not.
        lxw_datetime when { 2020 + r.below(7), 1 + r.below(12), 1 + r.below(28), 0, 0, 0 };
        worksheet_write_datetime(ws, row, 6, &when, dateFormat);
        worksheet_write_boolean(ws, row, 7, r.below(2), nullptr);
        // The draw has nine digits at most, so the padding to ten always leaves a leading zero, as
        // in "0123456789", which a numeric cell would lose.
        std::snprintf(buf, sizeof buf, "%010d", r.below(1000000000));
        worksheet_write_string(ws, row, 8, buf, nullptr);
        // Runs from -500000.00 to 499999.99, so negative amounts are read too.
        worksheet_write_number(ws, row, 9, double(r.below(100000000)) / 100.0 - 500000.0, nullptr);
    }
    // The file is put together and written here, so this result tells whether the path could be
    // written. The call also frees wb with its sheet and format; none may be used afterwards.
    return workbook_close(wb) == LXW_NO_ERROR;
}

// The grid's export of a list of 100,000 rows: texts, amounts and quantities under its number
// format, dates and date-times under its date formats (NwAdvTableBack::excelBytes).
QString cellRef(int column, int row)
{
    // Rows count from zero here and from one in the reference: the header's row 0 ends in 1, the
    // last data row in 100001.
    return NwAdvTableBack::columnLetters(column) + QString::number(row + 1);
}

std::optional<QByteArray> exportWorkbook()
{
    const QStringList headers { u"Kod"_s, u"Ünvan"_s, u"Tutar"_s, u"Miktar"_s, u"Tarih"_s, u"Kayıt Zamanı"_s };
    QList<XlsxCell> cells;
    // Room for all the cells at once, so the list does not move them while it grows.
    cells.reserve(qsizetype(kRows + 1) * headers.size());
    for (int c = 0; c < headers.size(); ++c)
        cells << XlsxCell { cellRef(c, 0), XlsxCell::Kind::text, headers[c], 0, {}, {} };
    Random r;
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    for (int i = 0; i < kRows; ++i) {
        cells << XlsxCell { cellRef(0, i + 1), XlsxCell::Kind::text, u"C%1"_s.arg(i, 7, 10, QChar(u'0')), 0, {}, {} };
        cells << XlsxCell { cellRef(1, i + 1), XlsxCell::Kind::text, QString::fromUtf8(kTitles[r.below(8)]), 0, {}, {} };
        cells << XlsxCell { cellRef(2, i + 1), XlsxCell::Kind::number, {}, double(r.below(10000000)) / 100.0, {},
            u"#,##0.00"_s };
        cells << XlsxCell { cellRef(3, i + 1), XlsxCell::Kind::number, {}, double(r.below(1000)), {}, u"#,##0.00"_s };
        // At most 699 days after the start, which is 30 November 2025.
        cells << XlsxCell { cellRef(4, i + 1), XlsxCell::Kind::date, {}, 0, start.addDays(r.below(700)), u"dd.mm.yyyy"_s };
        cells << XlsxCell { cellRef(5, i + 1), XlsxCell::Kind::dateTime, {}, 0,
            start.addSecs(qint64(r.below(60000000))), u"dd.mm.yyyy hh:mm"_s };
    }
    return writeXlsx(cells);
}

double seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The import stands before the clock starts, so loading Python and the library is not counted.
// Building the list forces the lazy reader through every row. The three printed fields are what
// main splits apart.
const char *const kOpenpyxl = R"(
import sys, time
import openpyxl
start = time.perf_counter()
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
ws = wb.worksheets[0]
rows = [row for row in ws.iter_rows(values_only=True)]
elapsed = time.perf_counter() - start
wb.close()
print(len(rows), len(rows[0]), elapsed)
)";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bench.xlsx"_s);
    auto t0 = std::chrono::steady_clock::now();
    if (!writeWorkbook(path)) {
        std::fprintf(stderr, "could not write the workbook\n");
        return 2;
    }
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    std::printf(
        "workbook: %d rows x %d columns, %.1f MB, written in %.2f s\n", kRows, kColumns, double(bytes.size()) / 1e6, seconds(t0));

    // Ours: the file's bytes into typed cells, best of kRuns; then, as the import screen does, the
    // rows as texts under their headers.
    double typed = 1e9, texts = 1e9;
    qsizetype cells = 0;
    int rows = 0;
    // Keeps the shortest run, since other work on the machine can only add time.
    for (int run = 0; run < kRuns; ++run) {
        t0 = std::chrono::steady_clock::now();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        QString error;
        const auto sheet = xlsx::readSheet(f.readAll(), &error);
        typed = std::min(typed, seconds(t0));
        if (!sheet) {
            std::fprintf(stderr, "reader failed: %s\n", qPrintable(error));
            return 2;
        }
        cells = sheet->cellCount();
        const auto satirlar = ExcelSatirlar::oku(*sheet, &error);
        // The clock is not restarted after readSheet, so this time contains the typed one and
        // texts is never below typed.
        texts = std::min(texts, seconds(t0));
        rows = satirlar ? satirlar->size() : 0;
        // Printed after both times are taken, so the output does not count in them.
        if (run == 0)
            std::printf("check: row 1 = %s | %s | %s | %s | %s\n", qPrintable(sheet->text(1, 0)), qPrintable(sheet->text(1, 3)),
                qPrintable(sheet->text(1, 5)), qPrintable(sheet->text(1, 6)), qPrintable(sheet->text(1, 7)));
    }
    std::printf("ours:     %.3f s into %lld typed cells (%.0f rows/s); %.3f s with the rows as texts (%d rows)\n", typed,
        static_cast<long long>(cells), kRows / typed, texts, rows);

    // The program's own export, read back.
    const std::optional<QByteArray> exported = exportWorkbook();
    if (!exported) {
        std::fprintf(stderr, "could not write the export\n");
        return 2;
    }
    // Read from memory and only reported: this time has no part in the exit status.
    double exportRead = 1e9;
    qsizetype exportCells = 0;
    for (int run = 0; run < kRuns; ++run) {
        t0 = std::chrono::steady_clock::now();
        QString error;
        const auto sheet = xlsx::readSheet(*exported, &error);
        exportRead = std::min(exportRead, seconds(t0));
        if (!sheet) {
            std::fprintf(stderr, "reader failed on the export: %s\n", qPrintable(error));
            return 2;
        }
        exportCells = sheet->cellCount();
    }
    std::printf("export:   %.3f s into %lld typed cells of the grid's export (%.1f MB, %d rows)\n", exportRead,
        static_cast<long long>(exportCells), double(exported->size()) / 1e6, kRows);

    QProcess python;
    python.start(u"/usr/bin/python3"_s, { u"-c"_s, QString::fromUtf8(kOpenpyxl), path });
    // Waits without a time limit. A missing interpreter, a crash and a failed import (a non-zero
    // exit code) all end here.
    if (!python.waitForFinished(-1) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        std::fprintf(
            stderr, "openpyxl did not run (apt-get install python3-openpyxl):\n%s\n", python.readAllStandardError().constData());
        return 2;
    }
    // For "100001 10 12.5" the third part is the time, trimmed of its line end. Any other number
    // of parts gives 0, which the check below turns into status 2.
    const QStringList answer = QString::fromUtf8(python.readAllStandardOutput()).split(u' ', Qt::SkipEmptyParts);
    const double openpyxl = answer.size() == 3 ? answer[2].trimmed().toDouble() : 0;
    std::printf("openpyxl: %.3f s (read-only, values, %s rows x %s columns)\n", openpyxl, answer.value(0).toUtf8().constData(),
        answer.value(1).toUtf8().constData());
    if (openpyxl <= 0)
        return 2;
    const double ratio = openpyxl / typed;
    const double ratioTexts = openpyxl / texts;
    std::printf("ratio:    %.1fx faster (typed cells), %.1fx faster (rows as texts); budget %.0fx: %s\n", ratio, ratioTexts,
        kBudget, ratio >= kBudget && ratioTexts >= kBudget ? "met" : "NOT met");
    // Both ratios must reach the budget, and ratioTexts, never the larger, decides. With openpyxl
    // at 6.0 s, typed 1.5 s gives 4.0 but texts 2.4 s gives 2.5, so the status is 1. The
    // comparison uses unrounded values: 2.96 prints as 3.0x and still misses.
    return ratio >= kBudget && ratioTexts >= kBudget ? 0 : 1;
}
