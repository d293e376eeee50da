#pragma once

// Export of what the grid shows: an .xlsx workbook saved where the user chooses, or an HTML table
// that the service turns into a PDF for the system print dialog.

#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/components/nw.adv.table/nw.adv.table.cell.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

// One exported cell.
struct ExcelModel {
    QString wKey;   // A1 reference, e.g. "A2" for the first header cell
    QString wValue; // text for the PDF and for text cells
    enmCellType cellType = enmCellType::string;
    QVariant value; // double for money and numeric, QDateTime for a readable date, otherwise invalid
};

// A cell of a workbook to write: a text, a number or a date-time at an A1 reference.
struct XlsxCell {
    enum class Kind { text, number, date, dateTime };
    QString ref;
    Kind kind = Kind::text;
    QString text;
    double number = 0;
    QDateTime dateTime;
    QString numberFormat; // for numbers, dates and date-times
};

class NwAdvTableBack {
public:
    // "A".."Z", then "AA".."AZ", "BA" and so on, for a zero-based column index.
    static QString columnLetters(int index);
    // Reference of a column index and a row number; row 0 is the header, written in sheet row 2.
    QString getKeyValue(int columnIndex, int rowNumber) const;
    static std::optional<QDateTime> tryParseDate(const QString &text);

    // One list of cells per row (numbered from 1), each in column order.
    QList<QList<ExcelModel>> getERows(const std::vector<const Json *> &rows, const QList<NwCell> &columns) const;
    QList<QList<ExcelModel>> getERows(const JsonArray &rows, const QList<NwCell> &columns) const;

    // The workbook's bytes: header in row 2, then the prepared cells; nothing when encoding fails.
    std::optional<QByteArray> excelBytes(const std::vector<const Json *> &rows, const QList<NwCell> &columns) const;
    // The HTML document posted to "/Belge/PdfOlustur", letters already folded.
    QString pdfHtml(const std::vector<const Json *> &rows, const QList<NwCell> &columns) const;

    // Save dialog, then the file; nothing is said after a successful save.
    QCoro::Task<void> setExcel(std::vector<const Json *> rows, QList<NwCell> columns);
    // Service PDF, then the system print dialog.
    QCoro::Task<void> setPDF(std::vector<const Json *> rows, QList<NwCell> columns);

    // Address of the Bootstrap 4.1.1 stylesheet linked by the PDF's HTML: the installation's
    // "pdf/stil_adres" setting unless set here.
    static QString stylesheetAddress();
    static void setStylesheetAddress(const QString &address);

    static QString htmlEscape(const QString &text);

private:
    Ortak m_ortak;
};

// Writes a workbook whose one sheet (named "Sheet1" unless given) is the default; nothing when
// encoding fails.
std::optional<QByteArray> writeXlsx(const QList<XlsxCell> &cells, const QString &sheetName = QStringLiteral("Sheet1"));
// Creates missing folders and writes the bytes, replacing an existing file.
bool writeFileWithFolders(const QString &path, const QByteArray &bytes);
