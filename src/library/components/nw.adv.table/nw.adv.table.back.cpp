/*
 * Turns grid rows into two kinds of export that share one preparation step: getERows gives each
 * cell a display text and, where the value can be read, a typed value. The workbook path runs
 * through excelBytes and writeXlsx to a save dialog, and the PDF path puts the texts in an HTML
 * table, posts it to the service and prints the base64 answer. Both tasks finish reading the row
 * pointers before they first suspend, so the pointers must stay good only until then. The
 * stylesheet override is the one piece of process-wide state.
 */
#include "library/components/nw.adv.table/nw.adv.table.back.h"

#include "library/classes/installation.settings.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/pim.http.h"
#include "library/components/nw.adv.table/grid.data.h"
#include "platform/file.dialogs.h"
#include "platform/printing.h"
#include "platform/xlsxwriter.calls.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace {
// Has no value until setStylesheetAddress is called; from then on it wins over the installation's
// setting.
std::optional<QString> s_stylesheet;
} // namespace

// Base-26 numbering without a zero digit: n counts from 1, and taking 1 off before each remainder
// and division is what makes Z roll over to AA. Index 27 gives n = 28, remainder 1 (B), then n =
// 1, remainder 0 (A), so "AB". A negative index gives an empty text.
QString NwAdvTableBack::columnLetters(int index)
{
    QString letters;
    int n = index + 1;
    while (n > 0) {
        const int rem = (n - 1) % 26;
        letters.prepend(QChar(u'A' + rem));
        n = (n - 1) / 26;
    }
    return letters;
}

// Sheet rows count from 1 and row 1 stays empty, hence the 2: in column 0 the header is "A2" and
// the first data row, number 1, is "A3".
QString NwAdvTableBack::getKeyValue(int columnIndex, int rowNumber) const
{
    return columnLetters(columnIndex) + QString::number(rowNumber + 2);
}

// Tries the ISO forms first, then day, month and year in that order. The result is a plain local
// date and time without the zone of the input; a text that fits neither form gives nullopt.
std::optional<QDateTime> NwAdvTableBack::tryParseDate(const QString &input)
{
    QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    // ISO 8601 (the service's form), with "T" or a blank between date and time.
    QString iso = text;
    if (iso.size() > 10 && iso.at(10) == u' ')
        iso[10] = u'T';
    QDateTime dt = QDateTime::fromString(iso, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(iso, Qt::ISODate);
    if (dt.isValid()) {
        // A text with a zone is moved to UTC and the zone is then dropped, so
        // "2024-05-01T10:00:00+03:00" becomes 07:00, while a text without a zone keeps its clock
        // time.
        if (dt.timeSpec() != Qt::LocalTime)
            dt = dt.toUTC();
        return QDateTime(dt.date(), dt.time());
    }
    if (const QDate d = QDate::fromString(iso, Qt::ISODate); d.isValid() && iso.size() == 10)
        return QDateTime(d, QTime(0, 0));

    // Day, month and year split at "." or "/"; out-of-range parts carry over.
    QChar separator;
    if (text.contains(u'.'))
        separator = u'.';
    else if (text.contains(u'/'))
        separator = u'/';
    else
        return std::nullopt;
    const QStringList parts = text.split(separator);
    if (parts.size() < 3)
        return std::nullopt;
    bool okDay = false, okMonth = false, okYear = false;
    const int day = parts[0].trimmed().toInt(&okDay);
    const int month = parts[1].trimmed().toInt(&okMonth);
    const int year = parts[2].trimmed().toInt(&okYear);
    if (!okDay || !okMonth || !okYear)
        return std::nullopt;
    // Counting on from 1 January lets the parts overflow instead of failing: "31.02.2023" goes to
    // 1 February and then 30 days on, to 3 March 2023. Year 0 does not exist for QDate and stays
    // invalid.
    const QDate date = QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

// Rows are numbered by their place in the list, not by their place in the grid's data, so a
// filtered export has no gaps. Keys and patterns are worked out once per column, outside the row
// loop.
QList<QList<ExcelModel>> NwAdvTableBack::getERows(const std::vector<const Json *> &rows,
                                                  const QList<NwCell> &columns) const
{
    QList<std::string> keys;
    QStringList patterns;
    for (const NwCell &c : columns) {
        keys << gridKey(c.key);
        // The column's own format goes before the default of its type; of the branches below, only
        // the date one uses the pattern.
        patterns << c.format.value_or(getCellFormat(c.cellType));
    }
    QList<QList<ExcelModel>> out;
    out.reserve(qsizetype(rows.size()));
    int rowNumber = 1;
    for (const Json *row : rows) {
        QList<ExcelModel> cells;
        cells.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c) {
            const NwCell &column = columns[c];
            ExcelModel cell;
            cell.cellType = column.cellType;
            const Json *value = GridData::value(*row, keys[c]);
            cell.wValue = GridData::valueText(value);
            const QString &pattern = patterns[c];
            switch (column.cellType) {
            case enmCellType::money:
            case enmCellType::numeric: {
                // Leaving here keeps cell.value invalid, which excelBytes takes as the sign to
                // write a text cell.
                if (GridData::nonFinite(value))
                    break; // no number a sheet can hold: written as its text, as the grid shows it
                // The number is parsed from the plain value text, so this must happen before
                // wValue is replaced by the display text.
                const Json text(json::fromQString(cell.wValue));
                const double number = GridData::number(&text);
                cell.value = number;
                // The text as the grid shows it: money as its cells write it ("1.234,50"), a real with its
                // "," ("1234,5").
                cell.wValue
                    = column.cellType == enmCellType::money ? GridData::formatCell(value, column) : GridData::shownText(value);
                break;
            }
            case enmCellType::dateTime:
                if (const auto date = tryParseDate(cell.wValue)) {
                    cell.value = *date;
                    cell.wValue = date->toString(pattern);
                } else {
                    // A date that cannot be read is exported as a blank cell, not as its raw text.
                    cell.wValue.clear();
                }
                break;
            case enmCellType::string:
                cell.wValue = GridData::shownText(value);
                break;
            }
            cell.wKey = getKeyValue(c, rowNumber);
            cells << cell;
        }
        out << cells;
        ++rowNumber;
    }
    return out;
}

// The pointers are needed only during the call: the cells hold texts and values of their own, so
// nothing in the result points back into the array.
QList<QList<ExcelModel>> NwAdvTableBack::getERows(const JsonArray &rows, const QList<NwCell> &columns) const
{
    std::vector<const Json *> pointers;
    pointers.reserve(rows.size());
    for (const Json &r : rows)
        pointers.push_back(&r);
    return getERows(pointers, columns);
}

// The library writes to a path, so the workbook is built in a temporary directory and read back
// into memory. The directory removes itself with its file when the function returns.
std::optional<QByteArray> writeXlsx(const QList<XlsxCell> &cells, const QString &sheetName)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const platform::XlsxWriterCalls *lxw = platform::xlsxWriterCalls();
    if (!lxw)
        return std::nullopt;
    const QByteArray path = QFile::encodeName(dir.filePath(u"workbook.xlsx"_s));
    lxw_workbook *workbook = lxw->workbook_new(path.constData());
    if (!workbook)
        return std::nullopt;
    lxw_worksheet *sheet = lxw->workbook_add_worksheet(workbook, sheetName.toUtf8().constData());
    if (!sheet) {
        // Closing is also what frees the workbook, so it is needed on this path too.
        lxw->workbook_close(workbook);
        return std::nullopt;
    }
    lxw->worksheet_activate(sheet);
    lxw->worksheet_set_first_sheet(sheet);

    // One format per distinct pattern, so thousands of money cells share a single one. The formats
    // belong to the workbook and must not be used after it is closed. A null format means the
    // default look.
    QHash<QString, lxw_format *> formats;
    auto formatOf = [&](const QString &pattern) -> lxw_format * {
        if (pattern.isEmpty())
            return nullptr;
        if (lxw_format *f = formats.value(pattern))
            return f;
        lxw_format *f = lxw->workbook_add_format(workbook);
        lxw->format_set_num_format(f, pattern.toUtf8().constData());
        formats.insert(pattern, f);
        return f;
    };

    for (const XlsxCell &cell : cells) {
        const QByteArray ref = cell.ref.toLatin1();
        // The library's rows and columns count from zero: "B3" gives row 2 and column 1.
        const lxw_row_t row = lxw->lxw_name_to_row(ref.constData());
        const lxw_col_t col = lxw->lxw_name_to_col(ref.constData());
        switch (cell.kind) {
        case XlsxCell::Kind::text:
            lxw->worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), nullptr);
            break;
        case XlsxCell::Kind::number:
            lxw->worksheet_write_number(sheet, row, col, cell.number, formatOf(cell.numberFormat));
            break;
        case XlsxCell::Kind::date:
        case XlsxCell::Kind::dateTime: {
            const QDate d = cell.dateTime.date();
            const QTime t = cell.dateTime.time();
            // Seconds are a double here, so milliseconds go in as a fraction: 5 s and 250 ms
            // become 5.25.
            lxw_datetime value{d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
            lxw->worksheet_write_datetime(sheet, row, col, &value, formatOf(cell.numberFormat));
            break;
        }
        }
    }
    // The file is put together and written on closing, so it can be read only after this call has
    // succeeded.
    if (lxw->workbook_close(workbook) != LXW_NO_ERROR)
        return std::nullopt;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// QSaveFile writes beside the target and swaps the file in on commit, so a failed write leaves an
// existing file as it was. An error in write makes commit return false, which is why only commit
// is checked.
bool writeFileWithFolders(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

std::optional<QByteArray> NwAdvTableBack::excelBytes(const std::vector<const Json *> &rows,
                                                     const QList<NwCell> &columns) const
{
    QList<XlsxCell> cells;
    for (int c = 0; c < columns.size(); ++c)
        cells << XlsxCell{getKeyValue(c, 0), XlsxCell::Kind::text, columns[c].title, 0, {}, {}};
    for (const QList<ExcelModel> &row : getERows(rows, columns)) {
        for (const ExcelModel &m : row) {
            // Every data cell starts as text and becomes a number or a date only when its typed
            // value is valid.
            XlsxCell cell{m.wKey, XlsxCell::Kind::text, m.wValue, 0, {}, {}};
            if ((m.cellType == enmCellType::money || m.cellType == enmCellType::numeric) && m.value.isValid()) {
                cell.kind = XlsxCell::Kind::number;
                cell.number = m.value.toDouble();
                cell.numberFormat = u"#,##0.00"_s;
            } else if (m.cellType == enmCellType::dateTime && m.value.isValid()) {
                cell.dateTime = m.value.toDateTime();
                const QTime t = cell.dateTime.time();
                // Midnight counts as a date without a time. writeXlsx handles both kinds alike;
                // what differs on the sheet is the number format.
                const bool hasTime = t.hour() != 0 || t.minute() != 0 || t.second() != 0;
                cell.kind = hasTime ? XlsxCell::Kind::dateTime : XlsxCell::Kind::date;
                cell.numberFormat = hasTime ? u"dd.mm.yyyy hh:mm"_s : u"dd.mm.yyyy"_s;
            }
            cells << cell;
        }
    }
    return writeXlsx(cells);
}

// Each character is replaced once in a single pass, so the ampersand of a new entity is not
// escaped again. The single quote matters because pdfHtml puts the stylesheet address in a
// single-quoted attribute.
QString NwAdvTableBack::htmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&': out += u"&amp;"_s; break;
        case u'<': out += u"&lt;"_s; break;
        case u'>': out += u"&gt;"_s; break;
        case u'"': out += u"&quot;"_s; break;
        case u'\'': out += u"&#39;"_s; break;
        default: out += ch;
        }
    }
    return out;
}

QString NwAdvTableBack::stylesheetAddress()
{
    if (s_stylesheet)
        return *s_stylesheet;
    return InstallationSettings::get().pdfStilAdres;
}

void NwAdvTableBack::setStylesheetAddress(const QString &address)
{
    s_stylesheet = address;
}

// Uses the cells' texts only, never their typed values. The letters are folded once, over the
// finished document, markup included.
QString NwAdvTableBack::pdfHtml(const std::vector<const Json *> &rows, const QList<NwCell> &columns) const
{
    QString head = u"<tr>"_s;
    for (const NwCell &c : columns)
        head += u"<td>"_s + htmlEscape(c.title) + u"</td>"_s;
    head += u"</tr>"_s;

    QString body;
    for (const QList<ExcelModel> &row : getERows(rows, columns)) {
        body += u"<tr>"_s;
        for (const ExcelModel &m : row)
            body += u"<td>"_s + htmlEscape(m.wValue) + u"</td>"_s;
        body += u"</tr>"_s;
    }

    const QString document = u"<html><head>"_s + u"<link rel='stylesheet' href='"_s + htmlEscape(stylesheetAddress())
                             + u"'>"_s + u"</head><body>"_s
                             + u"<table  class='table table-striped table-bordered table-hover'>"_s + u"<thead>"_s + head
                             + u"</thead>"_s + u"<tbody>"_s + body + u"</tbody>"_s + u"</table>"_s
                             + u"<div > </div>"_s + u"</body></html>"_s;
    return m_ortak.getTTECharacters(document);
}

// A failed encoding or a cancelled dialog ends the task without a message; only a file that cannot
// be written raises an alert.
QCoro::Task<void> NwAdvTableBack::setExcel(std::vector<const Json *> rows, QList<NwCell> columns)
{
    // The cells are prepared from the rows as they are now; nothing below reads them again.
    const std::optional<QByteArray> bytes = excelBytes(rows, columns);
    if (!bytes)
        co_return;
    const std::optional<QString> chosen =
        co_await platform::fileDialogs().saveFile(u"excel_export.xlsx"_s, u"xlsx"_s);
    if (!chosen || chosen->isEmpty())
        co_return;
    QString path = *chosen;
    if (!path.endsWith(u".xlsx"_s))
        path += u".xlsx"_s;
    if (!writeFileWithFolders(path, *bytes))
        co_await NuvDialogs::showAlert(u"Hata"_s, u"Dosya kaydedilemedi: "_s + path);
}

// The HTML is built before the first suspension, while the row pointers are still good; after it
// neither the rows nor this object's members are used. An answer that is null or has no text in
// "resultObject" ends the task without a message from here.
QCoro::Task<void> NwAdvTableBack::setPDF(std::vector<const Json *> rows, QList<NwCell> columns)
{
    const QString html = pdfHtml(rows, columns);
    JsonObject body;
    body["html"] = json::fromQString(html);
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Belge/PdfOlustur"_s, {.body = std::move(body)});
    if (answer.is_null())
        co_return;
    const Json *result = json::member(answer, "resultObject");
    if (!result || !result->is_string())
        co_return;
    const QByteArray pdf = QByteArray::fromBase64(QByteArray(result->get_string().data(), qsizetype(result->get_string().size())));
    const platform::PrintResult printed = co_await platform::printing().printPdf(pdf, u"Tablo"_s);
    if (!printed.error.isEmpty())
        co_await NuvDialogs::showAlert(u"Hata"_s, printed.error);
}
