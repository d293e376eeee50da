#pragma once

// Reads one worksheet of an .xlsx workbook (libzip, QXmlStreamReader) into typed cells.
//
//   QString error;
//   std::optional<xlsx::Sheet> sheet = xlsx::readSheet(bytes, &error);      // the first sheet
//   std::optional<xlsx::Sheet> named = xlsx::readSheet(bytes, &error, u"Sablon"_s);
//   for (int r = 0; r < sheet->rowCount(); ++r)
//       for (const xlsx::Cell &c : sheet->row(r))          // only the cells that hold a value
//           use(c.column, sheet->text(c));
//
// The sheet XML is streamed from the archive in chunks and its cell data scanned from the bytes
// (QXmlStreamReader reads the workbook, relationships, styles and shared strings); cells are small
// values, and texts (shared strings and inline strings alike) live once in the sheet's string table.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace xlsx {

enum class CellType : quint8 {
    text, // shared, inline or formula string
    integer, // a number written without a fraction or exponent ("1500")
    real, // any other number ("1500.0", "12.5", "1.5E3")
    boolean,
    date, // a number under a date or date-time format, of the years 1 to 9999; the serial day number in `number`
    time, // a number under a time-only format, within as many days; days (fraction) in `number`
    error, // "#DIV/0!" and the like, kept as text
};

struct Cell {
    qint64 integer = 0; // integer and boolean (0 or 1)
    double number = 0; // real, date and time; integer too (as a double)
    qint32 row = 0; // zero-based
    qint32 column = 0; // zero-based
    qint32 text = -1; // index into Sheet::strings for text and error cells
    CellType type = CellType::text;
};

class Sheet {
public:
    QString name;
    bool date1904 = false;

    // Rows up to the last one holding a value; rows missing from the file count, empty.
    int rowCount() const { return int(m_rowStarts.empty() ? 0 : m_rowStarts.size() - 1); }
    // One past the last column holding a value in any row.
    int columnCount() const { return m_columnCount; }
    // The cells of a row that hold a value, in column order.
    std::span<const Cell> row(int index) const;
    const Cell *cell(int row, int column) const;
    qsizetype cellCount() const { return qsizetype(m_cells.size()); }

    // The string of a text or error cell (empty for other kinds).
    QStringView string(const Cell &cell) const;
    // The cell as the import screen shows it: a text as written, a whole number in digits, a
    // decimal number in its shortest form with "." (".0" kept on a whole value), a date or
    // date-time as ISO 8601 UTC text ("2026-01-01T00:00:00.000Z"), a time as "HH:mm:ss",
    // a boolean as "true" or "false".
    QString text(const Cell &cell) const;
    QString text(int row, int column) const; // "" for an empty cell

    // The texts the cells index (shared strings first, then inline strings).
    std::vector<QString> strings;

private:
    friend class SheetBuilder;
    std::vector<Cell> m_cells; // row-major
    std::vector<quint32> m_rowStarts; // rowCount() + 1 offsets into m_cells
    int m_columnCount = 0;
};

// What one workbook may hold, counted over the whole file as it is read: a file past any of these
// is refused with a message naming the limit. Far above the workbooks the program imports (a
// 100,000-row import of 10 columns is a million cells); a cell takes 32 bytes, so the cell limit
// also keeps a hostile sheet well under 200 MB. A cell holds at most 32,767 characters, as in the
// spreadsheet programs; the characters limit counts a text once for every cell that refers to it,
// since the imports copy it for each (a few kilobytes of cells can refer to one long text), and a
// shared string that no cell refers to once, as it is held all the same.
struct Limits {
    qint64 bytes = qint64(200) << 20; // XML of all the parts read, decompressed
    qint64 strings = 1'000'000; // shared strings and the sheet's own texts
    qint64 relationships = 10'000;
    qint64 sheets = 1'000;
    qint64 styles = 100'000; // number formats and cell formats
    qint64 cells = 4'000'000;
    qint64 characters = 50'000'000; // of the text cells, each counting the text it holds or refers to
};

// The sheet named `sheetName`, or the first sheet of the workbook when the name is empty. Nothing
// when the bytes are no .xlsx workbook (an .xls file, a broken archive, a missing or broken part,
// no such sheet) or hold more than `limits`, with a message for the user in *error.
std::optional<Sheet> readSheet(
    const QByteArray &file, QString *error = nullptr, const QString &sheetName = {}, const Limits &limits = {});
// The first sheet of the file at `path`, as readSheet; a file larger than `limits.bytes` is not
// read. Reads for seconds on a big file, so a screen calls it on a worker thread.
std::optional<Sheet> readSheetFile(const QString &path, QString *error = nullptr, const Limits &limits = {});
// The names of the workbook's sheets in workbook order; empty with *error set on failure.
QStringList sheetNames(const QByteArray &file, QString *error = nullptr, const Limits &limits = {});

// Column letters of a zero-based column index ("A", "Z", "AA", ...) and back (-1 when invalid).
QString columnName(int column);
int columnIndex(QStringView letters);

// The UTC date-time of a serial day number of the 1900 (or 1904) date system; invalid past any date.
QDateTime serialToDateTime(double serial, bool date1904 = false);

} // namespace xlsx
