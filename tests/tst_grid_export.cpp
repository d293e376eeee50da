// Grid export: cell references, dates, the .xlsx written and read back, the save flow, the PDF HTML
// and the PDF round trip through the service to the print layer.

#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "platform/doubles.dialogs.h"
#include "servis/pdf.olustur.h"
#include "support/fixture.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <boost/json.hpp>
#include <zip.h>

#include <limits>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

namespace {

// Sets just the title, key and type; everything else keeps the defaults of NwCell. The string
// default keeps plain text columns down to two arguments.
NwCell col(const QString &title, const QString &key, enmCellType type = enmCellType::string)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    return c;
}

// One cell of a sheet as read back: its type attribute, style index and value (shared strings resolved).
struct ReadCell {
    // Empty when the cell has no type attribute, which in a sheet means a number.
    QString type;
    // Position in the cellXfs list of the styles part, and so a key of Workbook::styleFormats; 0
    // when the cell names no style.
    int style = 0;
    QString value;
};

// Unpacks one entry of an archive held in memory. An archive that can't be opened and an entry
// that isn't there both give an empty array, so a caller sees a part without elements and its
// comparisons fail on missing values.
QByteArray zipEntry(const QByteArray &archive, const char *name)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 before the error pointer tells libzip not to free the buffer: the bytes stay with the
    // caller's array, which has to outlive the zip handle.
    zip_source_t *src = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t *zip = src ? zip_open_from_source(src, ZIP_RDONLY, &error) : nullptr;
    QByteArray out;
    if (zip) {
        if (zip_file_t *f = zip_fopen(zip, name, 0)) {
            char buffer[8192];
            zip_int64_t n;
            // zip_fread gives 0 at the end of the entry and -1 on an error; either one ends the
            // loop.
            while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
                out.append(buffer, qsizetype(n));
            zip_fclose(f);
        }
        // A successful open hands the source over to the archive, so closing it releases the
        // source as well. Freeing the source here too would be a double free.
        zip_close(zip);
    } else if (src) {
        // When the open fails, the source still belongs to this function and has to be released by
        // hand.
        zip_source_free(src);
    }
    zip_error_fini(&error);
    return out;
}

// The parts of an .xlsx that the tests compare. A reference missing from the sheet has no key in
// the cells map, so value() on it yields a default ReadCell, while contains() tells absent from
// empty.
struct Workbook {
    QMap<QString, ReadCell> cells;   // by reference
    QMap<int, QString> styleFormats; // cell style index -> number format code
    QStringList sheetNames;
};

// Reads the parts in order of need: shared strings must be complete before the sheet, because text
// cells are resolved while the sheet is being walked. Each loop also stops on an XML error, since
// atEnd() is then true, and keeps what it has gathered so far.
Workbook readWorkbook(const QByteArray &bytes)
{
    Workbook wb;
    QStringList shared;
    {
        QXmlStreamReader x(zipEntry(bytes, "xl/sharedStrings.xml"));
        QString current;
        bool inSi = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si"_s) {
                inSi = true;
                current.clear();
            } else if (x.isStartElement() && x.name() == u"t"_s && inSi) {
                // Text is added rather than assigned because one shared string may be split over
                // several t elements, for instance when parts of it are formatted differently.
                current += x.readElementText();
            } else if (x.isEndElement() && x.name() == u"si"_s) {
                // Cells refer to shared strings by position, so an si without text must still add
                // an entry; skipping it would shift every later index by one.
                shared << current;
                inSi = false;
            }
        }
    }
    {
        // Format 4 is built into the file format and needs no numFmt element of its own, so it is
        // seeded here. Other codes come from the numFmt elements read below.
        QMap<int, QString> custom{{4, u"#,##0.00"_s}};
        QList<int> xfs;
        QXmlStreamReader x(zipEntry(bytes, "xl/styles.xml"));
        // xf elements also occur under cellStyleXfs. Only those inside cellXfs are counted by a
        // cell's s attribute, so the others must be left out or the indexes would be off.
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"numFmt"_s)
                custom.insert(x.attributes().value(u"numFmtId"_s).toInt(), x.attributes().value(u"formatCode"_s).toString());
            else if (x.isStartElement() && x.name() == u"cellXfs"_s)
                inCellXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs"_s)
                inCellXfs = false;
            else if (inCellXfs && x.isStartElement() && x.name() == u"xf"_s)
                xfs << x.attributes().value(u"numFmtId"_s).toInt();
        }
        // Ids are turned into codes only after the whole part is read, so the order of its
        // sections doesn't matter. An id without a known code, such as 0, gives an empty string.
        for (int i = 0; i < xfs.size(); ++i)
            wb.styleFormats.insert(i, custom.value(xfs[i]));
    }
    {
        QXmlStreamReader x(zipEntry(bytes, "xl/workbook.xml"));
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"sheet"_s)
                wb.sheetNames << x.attributes().value(u"name"_s).toString();
        }
    }
    QXmlStreamReader x(zipEntry(bytes, "xl/worksheets/sheet1.xml"));
    QString ref;
    ReadCell cell;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"c"_s) {
            ref = x.attributes().value(u"r"_s).toString();
            // Starts afresh for each cell, so one without a v element can't inherit the value of
            // the cell before it.
            cell = {x.attributes().value(u"t"_s).toString(), x.attributes().value(u"s"_s).toInt(), {}};
        } else if (x.isStartElement() && x.name() == u"v"_s) {
            cell.value = x.readElementText();
            // For type "s" the v element holds an index, not text: 2 stands for the third shared
            // string. An index outside the list resolves to an empty string.
            if (cell.type == u"s"_s)
                cell.value = shared.value(cell.value.toInt());
        } else if (x.isEndElement() && x.name() == u"c"_s) {
            // Stored at the end tag, once the value is known. A cell that has only a style is
            // stored too, with an empty value.
            wb.cells.insert(ref, cell);
        }
    }
    return wb;
}

// The result points into the given array, so the array must stay alive and unchanged in size while
// the pointers are in use.
std::vector<const Json *> pointers(const JsonArray &rows)
{
    std::vector<const Json *> out;
    for (const Json &r : rows)
        out.push_back(&r);
    return out;
}

} // namespace

// QtTest runs each private slot as a test and calls a slot ending in _data first to supply the
// rows for the test it is named after. Tests that install file dialogs or a printing layer set
// them back to null at their end, so that later tests start without them.
class TstGridExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots. The stylesheet address is set statically, outside any
    // table object, and pdfHtml() compares the whole page including this address, so the two must
    // change together.
    void initTestCase()
    {
        Navigator::setAnimationsEnabled(false);
        NwAdvTableBack::setStylesheetAddress(u"http://127.0.0.1/css/bootstrap.min.css"_s);
    }

    // Row 0 is the header and lands on sheet row 2, so sheet row = row + 2. Column letters have no
    // zero digit: indexes 0 to 25 are A to Z, 26 to 51 are AA to AZ, and 52 starts BA. One and two
    // letters cover 26 + 676 = 702 columns, so index 701 is ZZ and 702 is AAA.
    void references_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("ref");
        QTest::newRow("first header") << 0 << 0 << u"A2"_s;
        QTest::newRow("first data") << 0 << 1 << u"A3"_s;
        QTest::newRow("26th") << 25 << 4 << u"Z6"_s;
        QTest::newRow("27th") << 26 << 1 << u"AA3"_s;
        QTest::newRow("30th") << 29 << 1 << u"AD3"_s;
        QTest::newRow("53rd") << 52 << 1 << u"BA3"_s;
        QTest::newRow("54th") << 53 << 1 << u"BB3"_s;
        QTest::newRow("702nd") << 701 << 1 << u"ZZ3"_s;
        QTest::newRow("703rd") << 702 << 1 << u"AAA3"_s;
    }
    void references()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QString, ref);
        QCOMPARE(NwAdvTableBack().getKeyValue(column, row), ref);
    }

    void dates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected"); // invalid: none
        QTest::newRow("iso midnight") << u"2024-03-05T00:00:00"_s << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("iso time") << u"2024-03-05T14:30:00"_s << QDateTime(QDate(2024, 3, 5), QTime(14, 30));
        QTest::newRow("iso date") << u"2024-03-05"_s << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        QTest::newRow("dots") << u"05.03.2024"_s << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // Covers two things at once: surrounding blanks are ignored, and the day comes before the
        // month.
        QTest::newRow("slashes") << u" 05/03/2024 "_s << QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        // A day past the end of the month is not refused but counted on: 32 January is 1 February.
        // Likewise month 13 of 2024 below becomes January 2025.
        QTest::newRow("day carries over") << u"32.01.2024"_s << QDateTime(QDate(2024, 2, 1), QTime(0, 0));
        QTest::newRow("month carries over") << u"1.13.2024"_s << QDateTime(QDate(2025, 1, 1), QTime(0, 0));
        QTest::newRow("empty") << u"  "_s << QDateTime();
        QTest::newRow("two parts") << u"05.03"_s << QDateTime();
        QTest::newRow("not numbers") << u"a.b.c"_s << QDateTime();
        QTest::newRow("words") << u"yarın"_s << QDateTime();
    }
    void dates()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = NwAdvTableBack::tryParseDate(text);
        // Checks first that a date was found exactly when one is expected; the value is compared
        // only if there is one to dereference.
        QCOMPARE(parsed.has_value(), expected.isValid());
        if (parsed)
            QCOMPARE(*parsed, expected);
    }

    // Each prepared cell carries the display text in wValue and, for typed columns, the real
    // number or date in value. The second row holds unreadable input and lacks two of the keys.
    void preparedCells()
    {
        JsonArray rows;
        JsonObject r;
        r["tutar"] = 1234.5;
        r["adet"] = "7";
        r["tarih"] = "2024-03-05T14:30:00";
        r["ad"] = "Ünvan";
        rows.push_back(r);
        JsonObject bad;
        bad["tutar"] = "abc";
        bad["tarih"] = "olmaz";
        rows.push_back(bad);
        const QList<NwCell> cols{col(u"Tutar"_s, u"tutar"_s, enmCellType::money), col(u"Adet"_s, u"adet"_s, enmCellType::numeric),
                                 col(u"Tarih"_s, u"tarih"_s, enmCellType::dateTime), col(u"Ad"_s, u"ad"_s)};
        const auto cells = NwAdvTableBack().getERows(rows, cols);
        QCOMPARE(cells.size(), 2);
        QCOMPARE(cells[0][0].wKey, u"A3"_s);
        QCOMPARE(cells[0][0].wValue, u"1.234,50"_s); // as the grid shows it
        QCOMPARE(cells[0][0].value.toDouble(), 1234.5);
        QCOMPARE(cells[0][1].wValue, u"7"_s);
        // The JSON holds the text "7", yet a numeric column still yields a real number.
        QCOMPARE(cells[0][1].value.toDouble(), 7.0);
        // The display text shows the day alone, although the source also has 14:30.
        QCOMPARE(cells[0][2].wValue, u"05/03/2024"_s);
        QCOMPARE(cells[0][3].wValue, u"Ünvan"_s);
        // A text column leaves the typed value invalid; the text is all there is.
        QVERIFY(!cells[0][3].value.isValid());
        QCOMPARE(cells[1][0].wKey, u"A4"_s);
        // Unreadable money falls back to zero, and is displayed as such, whereas the unreadable
        // date below stays without text or value. Zero is a usable amount, but there is no neutral
        // date.
        QCOMPARE(cells[1][0].value.toDouble(), 0.0);
        QCOMPARE(cells[1][0].wValue, u"0,00"_s);
        QCOMPARE(cells[1][2].wValue, QString());
        QVERIFY(!cells[1][2].value.isValid());
        QCOMPARE(cells[1][3].wValue, QString()); // absent: empty text
    }

    void workbookReadBack()
    {
        QList<NwCell> cols;
        // Thirty columns push the references past Z. Most are fillers whose keys occur in no row;
        // the ones under test then replace them by index, with index 29 ending up in column AD.
        for (int i = 0; i < 30; ++i)
            cols << col(u"Sütun "_s + QString::number(i + 1), u"k"_s + QString::number(i));
        cols[1] = col(u"Tutar"_s, u"tutar"_s, enmCellType::money);
        cols[2] = col(u"Tarih"_s, u"tarih"_s, enmCellType::dateTime);
        cols[3] = col(u"Saat"_s, u"saat"_s, enmCellType::dateTime);
        cols[29] = col(u"Ünvan"_s, u"unvan"_s);
        JsonArray rows;
        JsonObject r;
        r["k0"] = "ilk";
        r["tutar"] = 1234.5;
        r["tarih"] = "2024-03-05T00:00:00";
        r["saat"] = "2024-03-05T14:30:00";
        // Characters outside ASCII together with & and < check that the text survives both the XML
        // escaping and the encoding.
        r["unvan"] = "Çağrı & Şükrü <Ltd>";
        rows.push_back(r);
        JsonObject second;
        second["tarih"] = "okunmaz";
        rows.push_back(second);

        const auto bytes = NwAdvTableBack().excelBytes(pointers(rows), cols);
        QVERIFY(bytes);
        const Workbook wb = readWorkbook(*bytes);
        QCOMPARE(wb.sheetNames, QStringList{u"Sheet1"_s});
        // Row 1 stays empty; the header is row 2.
        for (auto it = wb.cells.begin(); it != wb.cells.end(); ++it)
            QVERIFY2(!it.key().endsWith(u'1') || it.key().size() > 2 || it.key().at(1) != u'1', qPrintable(it.key()));
        QCOMPARE(wb.cells.value(u"A2"_s).value, u"Sütun 1"_s);
        QCOMPARE(wb.cells.value(u"B2"_s).value, u"Tutar"_s);
        QCOMPARE(wb.cells.value(u"AD2"_s).value, u"Ünvan"_s);
        QCOMPARE(wb.cells.value(u"A3"_s).value, u"ilk"_s);
        QCOMPARE(wb.cells.value(u"AD3"_s).value, u"Çağrı & Şükrü <Ltd>"_s);
        const ReadCell money = wb.cells.value(u"B3"_s);
        // A missing type attribute and "n" both mean a number, so either form is accepted.
        QVERIFY(money.type.isEmpty() || money.type == u"n"_s);
        QCOMPARE(money.value.toDouble(), 1234.5);
        QCOMPARE(wb.styleFormats.value(money.style), u"#,##0.00"_s);
        const ReadCell date = wb.cells.value(u"C3"_s);
        // Sheet dates count days. 1 January 2024 is 45292, and adding 31 + 29 + 4 days, with
        // February of a leap year, gives 45356.
        QCOMPARE(date.value.toDouble(), 45356.0); // 5 March 2024
        QCOMPARE(wb.styleFormats.value(date.style), u"dd.mm.yyyy"_s);
        const ReadCell stamp = wb.cells.value(u"D3"_s);
        // The time is a fraction of a day: 14:30 is 14.5 / 24, about 0.604167. That has no exact
        // decimal form, hence the tolerance of 1e-6 day, roughly 0.09 seconds. Both date columns
        // have the same type, but the value at midnight expects a format without hours and this
        // one a format with them.
        QVERIFY(qAbs(stamp.value.toDouble() - (45356.0 + 14.5 / 24)) < 1e-6);
        QCOMPARE(wb.styleFormats.value(stamp.style), u"dd.mm.yyyy hh:mm"_s);
        // The second row: an unreadable date is an empty text cell (nothing written); money reads 0.
        QVERIFY(!wb.cells.contains(u"C4"_s) || wb.cells.value(u"C4"_s).value.isEmpty());
        QCOMPARE(wb.cells.value(u"B4"_s).value.toDouble(), 0.0);

        // An empty list: only the header.
        const auto empty = NwAdvTableBack().excelBytes({}, cols);
        QVERIFY(empty);
        const Workbook header = readWorkbook(*empty);
        QCOMPARE(header.cells.size(), 30);
        QVERIFY(header.cells.contains(u"AD2"_s));
    }

    // A real without a JSON text goes into the sheet and the PDF as the text the grid shows.
    void nonFiniteValues_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << u"Infinity"_s;
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << u"-Infinity"_s;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << u"NaN"_s;
    }
    void nonFiniteValues()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        JsonArray rows;
        JsonObject r;
        r["bakiye"] = value;
        r["n"] = value;
        // A value nested in an array in a text column is shown as JSON text, where the non-finite
        // number appears as a quoted string: ["Infinity"].
        r["ad"] = JsonArray{value};
        rows.push_back(r);
        const QList<NwCell> cols{col(u"Bakiye"_s, u"bakiye"_s, enmCellType::money),
                                 col(u"N"_s, u"n"_s, enmCellType::numeric), col(u"Ad"_s, u"ad"_s)};
        const auto cells = NwAdvTableBack().getERows(rows, cols);
        QCOMPARE(cells[0][0].wValue, text);
        // The invalid typed value goes with a cell that has only text to show; a sheet has no
        // number form for infinity or NaN.
        QVERIFY(!cells[0][0].value.isValid());
        QCOMPARE(cells[0][1].wValue, text);
        QVERIFY(!cells[0][1].value.isValid());
        QCOMPARE(cells[0][2].wValue, u"[\""_s + text + u"\"]"_s);

        const auto bytes = NwAdvTableBack().excelBytes(pointers(rows), cols);
        QVERIFY(bytes);
        const Workbook wb = readWorkbook(*bytes);
        QCOMPARE(wb.cells.value(u"A3"_s).value, text);
        QCOMPARE(wb.cells.value(u"B3"_s).value, text);

        const QString html = NwAdvTableBack().pdfHtml(pointers(rows), cols);
        // The quote inside the array text arrives escaped as &quot;, while the money and numeric
        // cells show the bare word.
        QVERIFY2(html.contains(u"<tr><td>"_s + text + u"</td><td>"_s + text + u"</td><td>[&quot;"_s + text), qPrintable(html));
    }

    void saveFlow_data()
    {
        QTest::addColumn<QString>("answer"); // relative to the temporary folder; empty: cancelled
        QTest::addColumn<QString>("written");
        // Neither folder exists in the fresh temporary directory, so the export has to create both
        // as well as add the missing extension.
        QTest::newRow("extension appended, folders made") << u"yeni/klasor/rapor"_s << u"yeni/klasor/rapor.xlsx"_s;
        QTest::newRow("extension kept") << u"liste.xlsx"_s << u"liste.xlsx"_s;
        QTest::newRow("cancelled") << QString() << QString();
    }
    void saveFlow()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QTemporaryDir dir;
        auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
        // Ownership moves to the platform layer two lines down; this plain pointer is kept to read
        // what was asked and must not be used after the dialogs are replaced at the end.
        auto *d = dialogs.get();
        // An empty optional is how the script plays a user who cancels; otherwise the answer
        // becomes a full path inside the temporary folder.
        d->answers << (answer.isEmpty() ? std::optional<QString>() : std::optional<QString>(dir.filePath(answer)));
        platform::setFileDialogs(std::move(dialogs));
        JsonArray rows;
        JsonObject r;
        r["ad"] = "Ali";
        rows.push_back(r);
        PwAdvancedTable table(std::move(rows), {col(u"Ad"_s, u"ad"_s)});
        VERIFY_FLOW_ENDS(table.exportExcel());
        QCOMPARE(d->asked.size(), 1);
        QCOMPARE(d->asked[0].suggestedName, u"excel_export.xlsx"_s);
        QCOMPARE(d->asked[0].filter, u"xlsx"_s);
        const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
        if (written.isEmpty()) {
            // After a cancel the folder must hold nothing at all, not even a new subfolder.
            QVERIFY(QDir(dir.path()).isEmpty());
        } else {
            // Opening the exact expected path proves the extension and the folders; reading A3
            // back then proves that the content is a valid workbook.
            QFile f(dir.filePath(written));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(readWorkbook(f.readAll()).cells.value(u"A3"_s).value, u"Ali"_s);
        }
        platform::setFileDialogs(nullptr);
    }

    // Compares the complete page, so spacing and attribute order count too. Turkish letters come
    // out as their plain Latin counterparts, in headers as well as cells (Ş to S, ğ to g, İ to I),
    // and the five characters special to HTML are escaped. Two columns share the key "oran" to
    // show one value under two column types.
    void pdfHtml()
    {
        JsonArray rows;
        JsonObject r;
        r["unvan"] = "Şükrü & <Çağ> \"İş\" 'ğ'";
        r["tutar"] = 1234.5;
        r["oran"] = 12.5;
        rows.push_back(r);
        // Each cell shows as the grid shows it: money "1.234,50", a real "12,5" in a numeric column as in
        // a text column.
        const QString html = NwAdvTableBack().pdfHtml(pointers(rows),
            {col(u"Ünvan"_s, u"unvan"_s), col(u"Tutar"_s, u"tutar"_s, enmCellType::money),
             col(u"Oran"_s, u"oran"_s, enmCellType::numeric), col(u"Not"_s, u"oran"_s)});
        QCOMPARE(html, u"<html><head><link rel='stylesheet' href='http://127.0.0.1/css/bootstrap.min.css'></head><body>"
                       "<table  class='table table-striped table-bordered table-hover'>"
                       "<thead><tr><td>Unvan</td><td>Tutar</td><td>Oran</td><td>Not</td></tr></thead>"
                       "<tbody><tr><td>Sukru &amp; &lt;Cag&gt; &quot;Is&quot; &#39;g&#39;</td><td>1.234,50</td>"
                       "<td>12,5</td><td>12,5</td></tr></tbody></table>"
                       "<div > </div></body></html>"_s);
        // Without rows the header is still written and the table body is present but empty.
        const QString empty = NwAdvTableBack().pdfHtml({}, {col(u"Ad"_s, u"ad"_s)});
        QVERIFY(empty.contains(u"<thead><tr><td>Ad</td></tr></thead><tbody></tbody>"_s));
    }

    // The toolbar's PDF: the HTML goes to the service, its PDF to the print dialog.
    void pdfThroughService()
    {
        testing::AppFixture app;
        // The path is answered by the service's own PDF handler rather than a canned reply, so the
        // bytes checked further down are produced from the posted HTML.
        app.service().on(u"/Belge/PdfOlustur"_s, servis::pdfOlusturReply);
        auto printing = std::make_unique<platform::RecordingPrinting>();
        auto *printer = printing.get();
        platform::setPrinting(std::move(printing));
        JsonArray rows;
        JsonObject r;
        r["ad"] = "Ayşe";
        rows.push_back(r);
        auto *table = new PwAdvancedTable(std::move(rows), {col(u"Ad"_s, u"ad"_s)});
        app.showPage(table);
        VERIFY_FLOW_ENDS(table->exportPdf());
        const auto requests = app.service().requests(u"/Belge/PdfOlustur"_s);
        QCOMPARE(requests.size(), 1);
        // "Ayşe" is already "Ayse" in the request, which shows that the letters are replaced
        // before the HTML is sent.
        QVERIFY(json::stringOr(requests[0].json(), "html").contains(u"<td>Ayse</td>"_s));
        QCOMPARE(printer->printed.size(), 1);
        // A PDF file begins with the marker %PDF, so this tells a real document from an error
        // text.
        QVERIFY(printer->printed[0].second.startsWith("%PDF"));

        // A service failure: the client tells the user; nothing reaches the print dialog.
        app.service().fail(u"/Belge/PdfOlustur"_s, servis::Reply::error(500, "hata"), 1);
        // The task is kept instead of being waited for here: the export doesn't finish until the
        // alert is dismissed, and the test itself has to press the button.
        auto task = table->exportPdf();
        Route *alert = app.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
        QVERIFY(alert);
        QCOMPARE(alert->title(), u"Uyarı"_s);
        QVERIFY(alert->pressButton(alert->buttonCaptions().value(0)));
        // Only after the button press can the flow run to its end, so the test polls until the
        // task is ready before checking its outcome.
        QVERIFY(testing::waitUntil([&] { return task.isReady(); }));
        VERIFY_FLOW_ENDS(std::move(task));
        // Still the single document from the successful export above; the failed one added
        // nothing.
        QCOMPARE(printer->printed.size(), 1);
        platform::setPrinting(nullptr);
    }
};

// Supplies main(), which creates the application object and runs the class. The moc include after
// it is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstGridExport)
#include "tst_grid_export.moc"
