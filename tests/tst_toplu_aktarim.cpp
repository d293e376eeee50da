// Spreadsheet import: the rows read from a workbook, the converters of the four kinds, the
// template workbooks, the stand-in's import paths, and the screen against the stand-in.
#include "library/classes/pim.http.h"
#include "library/classes/transfer.h"
#include "library/classes/xlsx.reader.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/anasayfa/build.page.h"
#include "pages/tanimlar/toplu.aktarim/aktar.sayfalari.h"
#include "platform/doubles.dialogs.h"
#include "servis/demo.store.h"
#include "support/cost.h"
#include "support/fixture.h"
#include "support/held.pool.h"
#include "support/workbooks.h"
#include "support/zip.archive.h"

#include <QFile>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>


using namespace Qt::StringLiterals;

using namespace testing;

// The data-driven tests carry the import kind as a column of their tables, and addColumn and
// QFETCH look a column up by its metatype. The macro specializes a global template, so it has to
// stay outside any namespace.
Q_DECLARE_METATYPE(ExcelAktarTipi)

namespace {

// The parts of a workbook without its document properties, which carry the second it was written.
testing::ZipEntries workbookParts(const QByteArray &workbook)
{
    // An archive that can't be read becomes an empty list here, so two unreadable workbooks would
    // compare equal. A caller has to check that the list isn't empty before it compares, as
    // templateSaveFlow does.
    testing::ZipEntries parts = testing::zipEntries(workbook).value_or(testing::ZipEntries());
    parts.removeIf([](const auto &entry) { return entry.first == u"docProps/core.xml"_s; });
    return parts;
}

// Runs the same two stages for the row tests: bytes to a sheet, then the sheet to rows. Either
// stage can end the reading with nullopt, and both get the same error string, so the caller prints
// one message whichever stage refused.
std::optional<ExcelSatirlar> satirlarOf(const QByteArray &bytes, QString *error)
{
    const auto sheet = xlsx::readSheet(bytes, error);
    if (!sheet)
        return std::nullopt;
    return ExcelSatirlar::oku(*sheet, error);
}

// Builds a header and n account rows with codes numbered from 1 and padded to five digits: prefix
// IMP and n = 1001 give IMP00001 to IMP01001. Tests look single accounts up by these codes, so the
// width matters. A number of more than five digits isn't cut, only the padding ends.
QList<QStringList> cariSatirlari(int n, const QString &onEk)
{
    QList<QStringList> rows { { u"CariKodu"_s, u"CariUnvani"_s, u"CariSehir"_s } };
    for (int i = 1; i <= n; ++i)
        rows.append(
            { onEk + QString::number(i).rightJustified(5, u'0'), u"Aktarım Firması "_s + QString::number(i), u"İzmir"_s });
    return rows;
}

// Returns the number of records in a sent batch, or -1 when the body has no "liste" array, so a
// missing list can't pass for an empty one.
int listeBoyu(const servis::Request &r)
{
    // The body needs a name of its own: member gives a pointer into it, which is still used on the
    // next lines.
    const Json body = r.json();
    const Json *liste = json::member(body, "liste");
    return liste && liste->is_array() ? int(liste->as_array().size()) : -1;
}

// Builds the result object of one import batch, which the scripted handlers wrap in an envelope.
// The counts aren't derived from the error list, so the caller keeps them in step, as with 498
// accepted, 2 refused and two messages.
Json batchAnswer(qint64 ok, qint64 bad, const QStringList &errors)
{
    JsonObject o;
    o["basariliSayisi"] = ok;
    o["hataliSayisi"] = bad;
    JsonArray list;
    for (const QString &e : errors)
        list.emplace_back(json::fromQString(e));
    o["hatalar"] = std::move(list);
    return o;
}

// Collects the texts of the labels at any depth below root that bear the object name. A null name
// matches every label, which previewShowsTemplateColumns uses to search the whole preview. With no
// match the list is empty, so comparing against a full list also proves that the labels exist.
QStringList texts(QWidget *root, const QString &objectName)
{
    QStringList out;
    for (QLabel *l : root->findChildren<QLabel *>(objectName))
        out << l->text();
    return out;
}

// The screen on a page route with the scripted file dialogs.
struct Ekran {
    // The application fixture is built first, in the initializer list. Then the scripted dialogs
    // are installed, and only after that is the page created and shown, so a dialog the page opens
    // is already the scripted one.
    explicit Ekran(ExcelAktarTipi tip = ExcelAktarTipi::cari)
        : fx(AppFixture::Options { .demoFirm = true })
    {
        auto d = std::make_unique<platform::ScriptedFileDialogs>();
        // The raw pointer is taken before the move, which leaves d empty. The platform owns the
        // dialogs from then on, and the tests use this pointer to queue answers and read what was
        // asked.
        dialogs = d.get();
        platform::setFileDialogs(std::move(d));
        // The switch has no default. A kind added to the enum needs a case here, or menu stays
        // null and the search for the import page below dereferences it.
        QWidget *menu = nullptr;
        switch (tip) {
        case ExcelAktarTipi::cari:
            menu = new CariAktarPage;
            break;
        case ExcelAktarTipi::stok:
            menu = new StokAktarPage;
            break;
        case ExcelAktarTipi::fiyat:
            menu = new FiyatAktarPage;
            break;
        case ExcelAktarTipi::cariHesapHareketi:
            menu = new CariHesapHareketiAktarPage;
            break;
        }
        route = fx.showPage(menu);
        // The import page is a descendant of the menu page, not the menu page itself, so it is
        // looked up by type below it.
        page = menu->findChild<ExcelAktarPage *>();
    }
    // A destructor's body runs before the members are destroyed, so the scripted dialogs are
    // uninstalled while the application fixture still exists. The next test then installs its own.
    ~Ekran() { platform::setFileDialogs(nullptr); }

    // Picks the file through the "Excel Dosyası Seç" button and waits for the reading to end.
    bool sec(const QString &path)
    {
        // The answer is queued before the click, because the scripted dialog takes its reply from
        // this list when the page opens it.
        dialogs->answers.append(path);
        page->dosyaButonu()->click();
        // True means only that the reading ended, not that it worked: readingFailures expects true
        // here and then looks for the error message. Callers check the rows themselves.
        return waitUntil([this] { return !page->okunuyor(); });
    }

    // "Aktar", then "Evet"; waits for the transfer to end.
    bool aktar()
    {
        // Drives one whole run with no stop in between. Tests that have to act during the run,
        // such as answering an alert, holding the workers or leaving the page, do these steps by
        // hand.
        page->aktarButonu()->click();
        if (!fx.press(u"Evet"_s))
            return false;
        // As with the reading, true says the transfer is over, whether its batches were accepted,
        // refused or badly answered.
        return waitUntil([this] { return !page->aktariliyor(); });
    }

    // Declared first, so it is built before the other members and destroyed after them.
    AppFixture fx;
    platform::ScriptedFileDialogs *dialogs = nullptr;
    // Guarded pointers, since a test may pop the route and have the page deleted while this object
    // lives on. leavingThePageStopsTheTransfer waits for page to turn null.
    QPointer<Route> route;
    QPointer<ExcelAktarPage> page;
};

} // namespace

// Qt Test runs each private slot as a test, and a slot named with the ending _data fills the table
// for the test of the same name. The class has no fields, so the tests share nothing through it:
// those of the screen each build their own Ekran and temporary folder.
class TestTopluAktarim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsOfAWorkbook();
    void rowsOfOddSheets_data();
    void rowsOfOddSheets();
    void rowsUnderAVeryWideHeader();
    void rowsShareTrimmedTexts();
    void headersRepeatedInFallingOrder();
    void converters_data();
    void converters();
    void recordKeysInOrder_data();
    void recordKeysInOrder();
    void templateReadBack_data();
    void templateReadBack();
    void templateSaveFlow();
    void standInChecksRecords_data();
    void standInChecksRecords();
    void menuPagesAreWired();
    void readingFailures_data();
    void readingFailures();
    void headerOnlyAndClear();
    void previewShowsTemplateColumns();
    void cellsAsLongAsASpreadsheetHolds();
    void cellWorkOnWorkers();
    void batchesOf500();
    void countsAndErrorsSummed();
    void interruptedTransfer();
    void refusingTheConfirmationSendsNothing();
    void leavingThePageStopsTheTransfer();
    void eachKindFromTheDemo_data();
    void eachKindFromTheDemo();
};

// ---- Rows ---------------------------------------------------------------------------------------

void TestTopluAktarim::rowsOfAWorkbook()
{
    // openpyxl's fixture: rows 3 and 4 are missing, row 5 has blanks around its code.
    QString error;
    const auto rows = satirlarOf(fileBytes(QFINDTESTDATA("data/xlsx/openpyxl.xlsx")), &error);
    QVERIFY2(rows, qPrintable(error));
    QCOMPARE(rows->basliklar(),
        (QStringList { u"Kod"_s, u"Ad"_s, u"Tutar"_s, u"Adet"_s, u"Tarih"_s, u"Saat"_s, u"Aktif"_s, u"PostaKodu"_s,
            u"Oran"_s, u"Formul"_s, u"Uzak"_s }));
    // Missing sheet rows take no index: the header is sheet row 1, row 2 becomes index 0 and row 5
    // becomes index 1.
    QCOMPARE(rows->size(), 2);
    QCOMPARE(rows->deger(0, u"Tarih"_s), u"2026-01-01T00:00:00.000Z"_s);
    QCOMPARE(rows->deger(0, u"Uzak"_s), u"sağ uç"_s);
    // The formula cell reads as empty text and not as an absent column, since its header is there.
    QCOMPARE(rows->deger(0, u"Formul"_s), QString());
    QCOMPARE(rows->deger(1, u"Kod"_s), u"STK2"_s);
    QCOMPARE(rows->deger(1, u"Tutar"_s), u"1500"_s);
    QCOMPARE(rows->deger(1, u"Ad"_s), QString());
    // The lookup tells two cases apart: a known header over an empty cell gives an empty string,
    // as with "Ad" above, and a header the sheet doesn't have gives nullopt.
    QCOMPARE(rows->deger(1, u"Yok"_s), std::nullopt);
}

// A header as wide as a sheet can be, over thousands of rows with a cell or two: the rows keep only
// the cells they have.
void TestTopluAktarim::rowsUnderAVeryWideHeader()
{
    // The sheet's XML is written by hand, which gives control over which cells exist at all. The
    // cells of the header bear no reference of their own, so they take the columns one after
    // another: B0 in column A up to B16383 in column XFD.
    QByteArray sheet = R"(<?xml version="1.0"?><worksheet><sheetData><row r="1">)";
    for (int c = 0; c < 16384; ++c)
        sheet += "<c t=\"inlineStr\"><is><t>B" + QByteArray::number(c) + "</t></is></c>";
    sheet += "</row>";
    // With 16,384 headers, 5,000 rows make about 82 million positions, of which only 10,000 hold a
    // cell. That gap is what the memory bound at the end measures.
    constexpr int rows = 5000;
    // Each row fills just its first and its last column, so a reader that sized rows by their last
    // cell would pay the full width too. The number in column A is the sheet's row number.
    for (int r = 2; r <= rows + 1; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\"><v>" + QByteArray::number(r)
            + "</v></c><c r=\"XFD" + QByteArray::number(r) + "\" t=\"inlineStr\"><is><t>son</t></is></c></row>";
    sheet += "</sheetData></worksheet>";
    const QByteArray bytes = testing::zipOf({
        { u"_rels/.rels"_s,
            R"(<Relationships><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)" },
        { u"xl/workbook.xml"_s, R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" r:id="r1"/></sheets></workbook>)" },
        { u"xl/_rels/workbook.xml.rels"_s,
            R"(<Relationships><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/s.xml"/></Relationships>)" },
        { u"xl/worksheets/s.xml"_s, sheet },
    });
    QString error;
    std::optional<ExcelSatirlar> read;
    // Both stages are measured together, the parsing of the sheet and the making of the rows, so
    // the peak covers whatever the import holds at once.
    const testing::Cost cost = testing::costOf([&] { read = satirlarOf(bytes, &error); });
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->basliklar().size(), 16384);
    QCOMPARE(read->size(), rows);
    // Index 0 is sheet row 2, and that row's column A holds its own row number, hence "2".
    QCOMPARE(read->deger(0, u"B0"_s), u"2"_s);
    QCOMPARE(read->deger(rows - 1, u"B16383"_s), u"son"_s);
    // A header in the middle that no row fills still answers with empty text, so leaving the cell
    // out of storage can't be noticed by the lookup.
    QCOMPARE(read->deger(rows - 1, u"B7"_s), QString());
    // A list as wide as the header per row would take over a gigabyte here.
    QVERIFY2(cost.peakBytes < (128 << 20), qPrintable(QString::number(cost.peakBytes)));
}

// Cells that refer to one string with blanks around it share its trimmed text: a workbook of a few
// kilobytes whose every cell refers to one long string would otherwise hold a copy per cell.
void TestTopluAktarim::rowsShareTrimmedTexts()
{
    // All 1,000 data cells refer to this one string. A copy for each would come to 10 million
    // characters, or about 20 MB in UTF-16.
    const QByteArray uzun(10'000, 'x');
    // The header cells point at shared strings 0 and 1, and the second has a blank and a tab
    // around "Ad". The header check below therefore also shows that header texts are trimmed.
    QByteArray sheet = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c></row>)";
    constexpr int rows = 500;
    // Both columns of every row refer to shared string 2, so sharing has to work across columns as
    // well as down a column.
    for (int r = 2; r <= rows + 1; ++r) {
        const QByteArray n = QByteArray::number(r);
        sheet += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>2</v></c><c r=\"B" + n + "\" t=\"s\"><v>2</v></c></row>";
    }
    sheet += "</sheetData></worksheet>";
    const QByteArray bytes = testing::zipOf({
        { u"_rels/.rels"_s,
            R"(<Relationships><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)" },
        { u"xl/workbook.xml"_s,
            R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" r:id="r1"/></sheets></workbook>)" },
        { u"xl/_rels/workbook.xml.rels"_s,
            R"(<Relationships><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/s.xml"/>)"
            R"(<Relationship Id="r2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)" },
        { u"xl/sharedStrings.xml"_s, "<sst><si><t>Kod</t></si><si><t> Ad\t</t></si><si><t>\n" + uzun + " </t></si></sst>" },
        { u"xl/worksheets/s.xml"_s, sheet },
    });
    QString error;
    const auto read = satirlarOf(bytes, &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->basliklar(), (QStringList { u"Kod"_s, u"Ad"_s }));
    QCOMPARE(read->size(), rows);
    // Keeps a reference to the first cell's text, so its buffer stays alive for the address
    // comparison below.
    const QString first = read->deger(0, u"Kod"_s).value_or(QString());
    QCOMPARE(first, QString::fromLatin1(uzun));
    // The addresses of the character data are compared, since equal text alone would also be true
    // of separate copies. QString shares its buffer when it is copied, and constData doesn't
    // detach it, so the lookup itself doesn't disturb the result.
    for (int r = 0; r < rows; ++r) {
        for (const QString &baslik : read->basliklar())
            QVERIFY(read->deger(r, baslik).value_or(QString()).constData() == first.constData());
    }
}

namespace {

// A sheet of 16,384 header columns whose second half repeats the first, in falling order or in the
// same order, over 40 rows that fill the second half: each header reads the later column. The
// cells refer to shared texts that name their column.
QByteArray repeatedHeaders(bool falling)
{
    // half is both the number of distinct headers and the index of the first repeated column. The
    // first half gets headers but no cells, so any text found must come from the second half.
    constexpr int columns = 16384, half = columns / 2, rows = 40;
    QByteArray sheet = R"(<?xml version="1.0"?><worksheet><sheetData><row r="1">)";
    for (int c = 0; c < columns; ++c) {
        // The first half is B0 to B8191 in both forms. In falling order column 8192 repeats B8191
        // and column 16383 repeats B0. In rising order column 8192 repeats B0 and column 16383
        // repeats B8191.
        const int header = c < half ? c : falling ? columns - 1 - c : c - half;
        sheet += "<c t=\"inlineStr\"><is><t>B" + QByteArray::number(header) + "</t></is></c>";
    }
    sheet += "</row>";
    QByteArray strings = "<sst>";
    // Only the first cell of a row gives its reference, which places it at the start of the second
    // half, and the cells after it follow on without one. The %1 stands for the row number and is
    // filled in for each row below.
    QByteArray cells = "<c r=\"" + xlsx::columnName(half).toLatin1() + "%1\" t=\"s\"><v>0</v></c>";
    for (int c = half; c < columns; ++c) {
        // The text names the column it is meant for, S8192 to S16383, so a test can tell from a
        // value which column it was read from. Its index in the table of shared strings is c -
        // half, starting from 0.
        strings += "<si><t>S" + QByteArray::number(c) + "</t></si>";
        if (c > half)
            cells += "<c t=\"s\"><v>" + QByteArray::number(c - half) + "</v></c>";
    }
    strings += "</sst>";
    // The pattern is copied for each row because replace changes the array it is called on, and
    // the next row still needs the %1.
    for (int r = 2; r <= rows + 1; ++r)
        sheet += "<row r=\"" + QByteArray::number(r) + "\">" + QByteArray(cells).replace("%1", QByteArray::number(r)) + "</row>";
    sheet += "</sheetData></worksheet>";
    return testing::zipOf({
        { u"_rels/.rels"_s,
            R"(<Relationships><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)" },
        { u"xl/workbook.xml"_s, R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" r:id="r1"/></sheets></workbook>)" },
        { u"xl/_rels/workbook.xml.rels"_s,
            R"(<Relationships><Relationship Id="r1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/s.xml"/>)"
            R"(<Relationship Id="r2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/></Relationships>)" },
        { u"xl/sharedStrings.xml"_s, strings },
        { u"xl/worksheets/s.xml"_s, sheet },
    });
}

} // namespace

// A header row of 16,384 columns whose second half repeats the first in falling order: each
// header reads the later column, so a row's cells come in falling header order. Placed one by one
// in header order, the rows of this workbook took minutes; they cost what the same headers
// repeated in rising order cost.
void TestTopluAktarim::headersRepeatedInFallingOrder()
{
    constexpr int columns = 16384, half = columns / 2, rows = 40;
    QString error;
    // Both sheets are parsed before any measuring, so the two costs below cover the making of the
    // rows alone and not the XML.
    const auto risingSheet = xlsx::readSheet(repeatedHeaders(false), &error);
    QVERIFY2(risingSheet, qPrintable(error));
    const auto sheetRead = xlsx::readSheet(repeatedHeaders(true), &error);
    QVERIFY2(sheetRead, qPrintable(error));
    std::optional<ExcelSatirlar> rising, read;
    // The rising order serves as the yardstick. It is measured on the same machine in the same
    // run, so the bound below scales with the speed of the machine.
    const testing::Cost linear = testing::costOf([&] { rising = ExcelSatirlar::oku(*risingSheet, &error); });
    QVERIFY2(rising, qPrintable(error));
    // B1 stands in columns 1 and 8193, and the later one wins, hence S8193. This proves that the
    // yardstick did the same work before its time is used.
    QCOMPARE(rising->deger(0, u"B1"_s), u"S"_s + QString::number(half + 1));
    const testing::Cost cost = testing::costOf([&] { read = ExcelSatirlar::oku(*sheetRead, &error); });
    QVERIFY2(read, qPrintable(error));
    // A repeated header is listed once, at the place where it first appeared. The 16,384 columns
    // thus give 8,192 headers that still run from B0 to B8191, even though their texts come from
    // columns in the opposite order.
    QCOMPARE(read->basliklar().size(), half);
    QCOMPARE(read->basliklar().front(), u"B0"_s);
    QCOMPARE(read->basliklar().back(), u"B8191"_s);
    QCOMPARE(read->size(), rows);
    // The first and last rows are sampled at both ends and inside the header. In falling order
    // header h was last seen in column 16383 - h, so B0 reads S16383 and B8191 reads S8192.
    for (int r : { 0, rows - 1 }) {
        for (int h : { 0, 1, 4000, half - 1 })
            QCOMPARE(read->deger(r, u"B"_s + QString::number(h)), u"S"_s + QString::number(columns - 1 - h));
    }
    // About what the rising order costs (tens of ms); placing each text in header order costs a
    // hundred times that and more.
    const qint64 bound = 5 * std::max<qint64>(linear.cpuMs, 20);
    // The yardstick is raised to at least 20 ms, so a very quick one doesn't give a bound that
    // noise could break: 3 ms gives a bound of 100 ms, and 40 ms gives 200 ms.
    QVERIFY2(cost.cpuMs < bound, qPrintable(QString::number(cost.cpuMs) + u" ms, rising order "_s + QString::number(linear.cpuMs)));
}

void TestTopluAktarim::rowsOfOddSheets_data()
{
    // "sheet" is what gets written to the file, header row first. "headers" and "rows" are what
    // should be read from it, with the cells of each row in the order of "headers".
    QTest::addColumn<QList<QStringList>>("sheet");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QList<QStringList>>("rows");

    // "Kod" stands in columns 0 and 2. The row A, B, C therefore reads Kod = C and Ad = B, and A
    // is lost.
    QTest::newRow("repeated header reads the later column")
        << QList<QStringList> { { u"Kod"_s, u"Ad"_s, u"Kod"_s }, { u"A"_s, u"B"_s, u"C"_s } }
        << QStringList { u"Kod"_s, u"Ad"_s } << QList<QStringList> { { u"C"_s, u"B"_s } };
    // The header " Kod " is trimmed and the empty header gives no column. The "x" stands under
    // that empty header, so its row counts as blank and is dropped, as is the row without cells.
    // The last row has no cell for "Ad" and reads it as empty.
    QTest::newRow("blank rows dropped, short rows padded")
        << QList<QStringList> { { u" Kod "_s, u""_s, u"Ad"_s }, { u"  "_s, u"x"_s, u""_s }, {}, { u"K1"_s } }
        << QStringList { u"Kod"_s, u"Ad"_s } << QList<QStringList> { { u"K1"_s, QString() } };
    // A header without rows is a good reading with zero rows, not an error. A sheet with no rows
    // at all fails instead, as readingFailures shows.
    QTest::newRow("header only") << QList<QStringList> { { u"Kod"_s } } << QStringList { u"Kod"_s } << QList<QStringList> {};
}

void TestTopluAktarim::rowsOfOddSheets()
{
    QFETCH(QList<QStringList>, sheet);
    QFETCH(QStringList, headers);
    QFETCH(QList<QStringList>, rows);

    QTemporaryDir dir;
    QString error;
    const auto read = satirlarOf(fileBytes(textWorkbook(dir, u"t.xlsx"_s, sheet)), &error);
    QVERIFY2(read, qPrintable(error));
    QCOMPARE(read->basliklar(), headers);
    QCOMPARE(read->size(), int(rows.size()));
    // The text "<absent>" stands in for a header the rows don't know. Without it, nullopt turned
    // into an empty string would pass where an empty cell is expected.
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < headers.size(); ++c)
            QCOMPARE(read->deger(r, headers[c]).value_or(u"<absent>"_s), rows[r][c]);
    }
}

// ---- Converters ---------------------------------------------------------------------------------

void TestTopluAktarim::converters_data()
{
    // Each row is a sheet of one column and one value, and it checks one key of the record made
    // from it. "key" is the name in the record, which differs from the column's header.
    QTest::addColumn<ExcelAktarTipi>("tip");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected"); // the JSON text of the record's value

    using T = ExcelAktarTipi;
    auto row = [](const char *name, T tip, const QString &h, const QString &v, const QString &key, const QString &e) {
        QTest::newRow(name) << tip << QStringList { h } << QStringList { v } << key << e;
    };
    // stock defaults
    row("stock KartTipi empty -> 1", T::stok, u"KartTipi"_s, u""_s, u"kartTipi"_s, u"1"_s);
    row("stock KartTipi 2", T::stok, u"KartTipi"_s, u"2"_s, u"kartTipi"_s, u"2"_s);
    // A column that isn't in the file gets the same default as an empty cell, so the default
    // doesn't depend on the header being there.
    row("stock KartTipi column absent -> 1", T::stok, u"Kod"_s, u"S1"_s, u"kartTipi"_s, u"1"_s);
    row("stock VaryantId empty -> 0", T::stok, u"VaryantId"_s, u""_s, u"varyantId"_s, u"0"_s);
    // The same header is treated differently by kind. Stock keeps ErpID as text with its leading
    // zeros, under "erpID". Accounts turn it into a number under "erpId", as a row further down
    // shows.
    row("stock ErpID is text", T::stok, u"ErpID"_s, u"00123"_s, u"erpID"_s, u"\"00123\""_s);
    // prices
    row("price VaryantId empty stays null", T::fiyat, u"VaryantId"_s, u""_s, u"varyantId"_s, u"null"_s);
    // The record has its id even when the file has no such column. A file that does have one is
    // read, as the next row shows with 17.
    row("price without Id column -> 0", T::fiyat, u"StokKod"_s, u"S1"_s, u"id"_s, u"0"_s);
    row("price Id read when present", T::fiyat, u"Id"_s, u"17"_s, u"id"_s, u"17"_s);
    // A price stays a real number in the JSON even when it is whole, so 100 is written as 100.0
    // and not as 100.
    row("price whole price as real", T::fiyat, u"Fiyat"_s, u"100"_s, u"fiyat"_s, u"100.0"_s);
    row("price date text unconverted", T::fiyat, u"BaslamaTarihi"_s, u"01.01.2026"_s, u"baslamaTarihi"_s,
        u"\"01.01.2026\""_s);
    row("price date cell's ISO text", T::fiyat, u"BitisTarihi"_s, u"2026-12-31T00:00:00.000Z"_s, u"bitisTarihi"_s,
        u"\"2026-12-31T00:00:00.000Z\""_s);
    // decimals
    row("decimal 50.000,00 -> null", T::cari, u"CariRiskLimiti"_s, u"50.000,00"_s, u"cariRiskLimiti"_s, u"null"_s);
    // One comma counts as the decimal sign. Thousands points aren't removed, so 50.000,00 in the
    // row above gives null and not a wrong amount.
    row("decimal 12,5 -> 12.5", T::cari, u"CariRiskLimiti"_s, u"12,5"_s, u"cariRiskLimiti"_s, u"12.5"_s);
    row("decimal NULL -> null", T::cari, u"CariRiskLimiti"_s, u"NULL"_s, u"cariRiskLimiti"_s, u"null"_s);
    // "inf" is a word that common number parsers accept as infinity. JSON has no such number, so
    // it has to end as null.
    row("decimal words -> null", T::cari, u"CariRiskLimiti"_s, u"inf"_s, u"cariRiskLimiti"_s, u"null"_s);
    row("decimal empty -> null", T::cari, u"CariRiskLimiti"_s, u""_s, u"cariRiskLimiti"_s, u"null"_s);
    // whole numbers
    row("whole 06100 -> 6100", T::cari, u"CariPostaKodu"_s, u"06100"_s, u"cariPostaKodu"_s, u"6100"_s);
    // A whole-number field takes digits only. 10.0 gives null although its value is whole, and 1.5
    // isn't rounded.
    row("whole 10.0 -> null", T::cari, u"CariVadeGunSayisi"_s, u"10.0"_s, u"cariVadeGunSayisi"_s, u"null"_s);
    row("whole 1.5 -> null", T::cari, u"CariVadeGunSayisi"_s, u"1.5"_s, u"cariVadeGunSayisi"_s, u"null"_s);
    row("whole NULL -> null", T::cari, u"CariVadeGunSayisi"_s, u"NULL"_s, u"cariVadeGunSayisi"_s, u"null"_s);
    // In number fields the word NULL is cut out wherever it stands, so 3NULL0 reads as 30. Text
    // fields treat it differently: only a cell that is NULL as a whole becomes null, and ABCNULL
    // stays.
    row("whole NULL removed inside", T::cari, u"CariVadeGunSayisi"_s, u"3NULL0"_s, u"cariVadeGunSayisi"_s, u"30"_s);
    row("whole negative", T::cari, u"CariRotaSirasi"_s, u"-4"_s, u"cariRotaSirasi"_s, u"-4"_s);
    row("ErpID becomes erpId for accounts", T::cari, u"ErpID"_s, u"77"_s, u"erpId"_s, u"77"_s);
    // texts
    row("text keeps leading zeros", T::cari, u"CariVergiNo"_s, u"0123456789"_s, u"cariVergiNo"_s, u"\"0123456789\""_s);
    row("text NULL -> null", T::cari, u"CariUnvani"_s, u"NULL"_s, u"cariUnvani"_s, u"null"_s);
    row("text ABCNULL stays", T::cari, u"CariUnvani"_s, u"ABCNULL"_s, u"cariUnvani"_s, u"\"ABCNULL\""_s);
    row("text empty -> null", T::cari, u"CariUnvani"_s, u""_s, u"cariUnvani"_s, u"null"_s);
    row("column absent -> null", T::cari, u"CariKodu"_s, u"C1"_s, u"cariUnvani"_s, u"null"_s);
    // The template spells this one header with the Turkish dotted capital İ while the record's key
    // has a plain I. The match is exact, so the plain spelling in the next row finds nothing and
    // gives null.
    row("dotted İ header read", T::cari, u"CariİndirimOrani"_s, u"5"_s, u"cariIndirimOrani"_s, u"5.0"_s);
    row("plain I header not read", T::cari, u"CariIndirimOrani"_s, u"5"_s, u"cariIndirimOrani"_s, u"null"_s);
    row("names are case-sensitive", T::cari, u"carikodu"_s, u"C1"_s, u"cariKodu"_s, u"null"_s);
    row("account id always 0", T::cari, u"CariKodu"_s, u"C1"_s, u"id"_s, u"0"_s);
    // account movements
    row("movement amount", T::cariHesapHareketi, u"Tutar"_s, u"1000"_s, u"tutar"_s, u"1000.0"_s);
    row("movement direction", T::cariHesapHareketi, u"GirisCikisTur"_s, u"0"_s, u"girisCikisTur"_s, u"0"_s);
    row("movement date text", T::cariHesapHareketi, u"Tarih"_s, u"01.01.2026"_s, u"tarih"_s, u"\"01.01.2026\""_s);
}

void TestTopluAktarim::converters()
{
    QFETCH(ExcelAktarTipi, tip);
    QFETCH(QStringList, headers);
    QFETCH(QStringList, values);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    // The rows are built straight from headers and values, without a workbook, so a failure here
    // points at the converter and not at the reader.
    const ExcelSatirlar rows(headers, { values });
    const JsonArray records = ExcelAktarPage::satirlariDonustur(tip, rows);
    QCOMPARE(records.size(), size_t(1));
    // The key has to be in the record even when its column is absent or its value is null, so a
    // missing key fails here before the values are compared.
    const Json *value = json::member(records[0], key.toStdString());
    QVERIFY2(value, "every key is present");
    // The written JSON is compared because it also shows the type: 100 differs from 100.0, and 77
    // differs from "77".
    QCOMPARE(json::writeText(*value), expected);
}

void TestTopluAktarim::recordKeysInOrder_data()
{
    // "columns" counts the columns of the template, not the keys of the record. The test adds the
    // extra id key for the kinds that have one.
    QTest::addColumn<ExcelAktarTipi>("tip");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("accounts") << ExcelAktarTipi::cari << 46 << u"id"_s << u"cariIndirimOrani"_s;
    QTest::newRow("stock") << ExcelAktarTipi::stok << 29 << u"kartTipi"_s << u"barkod5"_s;
    QTest::newRow("prices") << ExcelAktarTipi::fiyat << 16 << u"id"_s << u"enDusukFiyat"_s;
    QTest::newRow("movements") << ExcelAktarTipi::cariHesapHareketi << 9 << u"cariKodu"_s << u"yetkiKod"_s;
}

void TestTopluAktarim::recordKeysInOrder()
{
    QFETCH(ExcelAktarTipi, tip);
    QFETCH(int, columns);
    QFETCH(QString, first);
    QFETCH(QString, last);

    QCOMPARE(ExcelSablon::kolonlar(tip).size(), columns);
    // A row with text only in a column no converter reads still gives a full record of nulls.
    const ExcelSatirlar rows({ u"Başka"_s }, { { u"x"_s } });
    const JsonArray records = ExcelAktarPage::satirlariDonustur(tip, rows);
    QCOMPARE(records.size(), size_t(1));
    const JsonObject &record = records[0].as_object();
    // Accounts and prices have an id that isn't a column of their template: 46 columns give 47
    // keys and 16 give 17. Stock and movements have one key per column.
    const int expectedKeys = columns + ((tip == ExcelAktarTipi::cari || tip == ExcelAktarTipi::fiyat) ? 1 : 0);
    QCOMPARE(int(record.size()), expectedKeys);
    QCOMPARE(json::toQString(std::string_view(record.begin()->key())), first);
    QCOMPARE(json::toQString(std::string_view((record.end() - 1)->key())), last);
    // The keys follow the template's columns (the account record after its "id").
    int i = tip == ExcelAktarTipi::cari ? 1 : 0;
    // Every field's key is checked against its position in the record. The account's id is no
    // entry of this list, so its walk starts at position 1. The price's id is the first entry, so
    // its walk starts at 0.
    for (const ExcelAlan &alan : ExcelSablon::alanlar(tip)) {
        QCOMPARE(json::toQString(std::string_view((record.begin() + i)->key())), QString::fromLatin1(alan.anahtar));
        ++i;
    }
}

// ---- Templates ----------------------------------------------------------------------------------

void TestTopluAktarim::templateReadBack_data()
{
    QTest::addColumn<ExcelAktarTipi>("tip");
    QTest::addColumn<QString>("fileName");
    // "samples" and "explanations" count the rows below the header row of the two sheets.
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("explanations");

    QTest::newRow("accounts") << ExcelAktarTipi::cari << u"Cari_Kart_Aktarım_Sablon.xlsx"_s << 1 << 5;
    QTest::newRow("stock") << ExcelAktarTipi::stok << u"Stok_Kart_Aktarım_Sablon.xlsx"_s << 1 << 4;
    QTest::newRow("prices") << ExcelAktarTipi::fiyat << u"Fiyat_Aktarım_Sablon.xlsx"_s << 1 << 3;
    QTest::newRow("movements") << ExcelAktarTipi::cariHesapHareketi << u"Cari_Hesap_Hareketi_Aktarım_Sablon.xlsx"_s << 2 << 2;
}

void TestTopluAktarim::templateReadBack()
{
    QFETCH(ExcelAktarTipi, tip);
    QFETCH(QString, fileName);
    QFETCH(int, samples);
    QFETCH(int, explanations);

    QCOMPARE(ExcelSablon::dosyaAdi(tip), fileName);
    const auto bytes = ExcelSablon::sablonDosyasi(tip);
    QVERIFY(bytes);
    QCOMPARE(xlsx::sheetNames(*bytes), (QStringList { u"Sablon"_s, u"Açıklamalar"_s }));

    QString error;
    // No sheet is named, so the import's own choice of sheet is used. The name check after it
    // proves that this is the one to fill in and not the explanations, which matters when a user
    // sends the filled template back.
    const auto sablon = xlsx::readSheet(*bytes, &error);
    QVERIFY2(sablon, qPrintable(error));
    QCOMPARE(sablon->name, u"Sablon"_s);
    const QStringList kolonlar = ExcelSablon::kolonlar(tip);
    QCOMPARE(sablon->rowCount(), 1 + samples);
    QCOMPARE(int(sablon->row(0).size()), kolonlar.size());
    for (int c = 0; c < kolonlar.size(); ++c)
        QCOMPARE(sablon->text(0, c), kolonlar[c]);
    const QList<ExcelOrnekSatir> ornekler = ExcelSablon::ornekSatirlar(tip);
    for (int r = 0; r < samples; ++r) {
        for (int c = 0; c < kolonlar.size(); ++c) {
            const xlsx::Cell *cell = sablon->cell(r + 1, c);
            // The sample rows are looked up by column name, so they needn't list their values in
            // the template's order.
            const QString value = ornekler[r].value(kolonlar[c]);
            QCOMPARE(cell != nullptr, !value.isEmpty()); // empty sample values leave the cell empty
            if (cell) {
                QCOMPARE(cell->type, xlsx::CellType::text); // "0" and "50000" are texts too
                QCOMPARE(sablon->text(*cell), value);
            }
        }
    }
    // The filled template goes back through the screen's rows and converters.
    const auto rows = ExcelSatirlar::oku(*sablon, &error);
    QVERIFY(rows);
    QCOMPARE(rows->size(), samples);

    const auto aciklama = xlsx::readSheet(*bytes, &error, u"Açıklamalar"_s);
    QVERIFY2(aciklama, qPrintable(error));
    QCOMPARE(aciklama->rowCount(), 1 + explanations);
    QCOMPARE(aciklama->text(0, 0), u"Alan"_s);
    QCOMPARE(aciklama->text(0, 1), u"Ne anlama geliyor"_s);
    // The expected rows are derived here from the same lines the template is made from, so a
    // change of wording needs no change in the loop. The number of lines is fixed in the table of
    // the test.
    const QStringList lines = ExcelSablon::aciklamalar(tip);
    for (int r = 0; r < explanations; ++r) {
        const QString line = lines[r];
        // Only the first colon divides a line into field name and meaning, so later colons stay in
        // the meaning. A line without a colon goes whole into the first column and leaves the
        // second empty.
        const qsizetype colon = line.indexOf(u':');
        QCOMPARE(aciklama->text(r + 1, 0), colon < 0 ? line : line.left(colon).trimmed());
        QCOMPARE(aciklama->text(r + 1, 1), colon < 0 ? QString() : line.mid(colon + 1).trimmed());
    }
    if (tip == ExcelAktarTipi::cari) {
        QCOMPARE(kolonlar.last(), u"CariİndirimOrani"_s);
        QCOMPARE(aciklama->text(3, 1),
            u"0 = İşleme devam edilir, 1 = Kullanıcı uyarılır (isterse devam eder), 2 = İşlem durdurulur"_s);
    }
    if (tip == ExcelAktarTipi::cariHesapHareketi) {
        QCOMPARE(aciklama->text(2, 0), u"Tarih alanını gün.ay.yıl (örn. 01.01.2026) formatında girin."_s);
        // The second cell may be missing or may be there with empty text. Both are accepted, and
        // the null check keeps a missing cell from being read.
        QCOMPARE(aciklama->cell(2, 1) ? aciklama->text(2, 1) : QString(), QString());
    }
}

void TestTopluAktarim::templateSaveFlow()
{
    Ekran e(ExcelAktarTipi::cariHesapHareketi);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"indirilen.xlsx"_s);

    // Cancelled: nothing written, nothing said.
    e.dialogs->answers.append(std::nullopt);
    e.page->sablonButonu()->click();
    // The wait allows for a dialog that is asked for after the click has returned.
    QTRY_COMPARE(e.dialogs->asked.size(), 1);
    QCOMPARE(e.dialogs->asked[0].kind, u"save"_s);
    QCOMPARE(e.dialogs->asked[0].title, u"Sablonu Kaydet"_s);
    QCOMPARE(e.dialogs->asked[0].suggestedName, u"Cari_Hesap_Hareketi_Aktarım_Sablon.xlsx"_s);
    QCOMPARE(e.dialogs->asked[0].filter, u"xlsx"_s);
    QVERIFY(e.fx.snacks().isEmpty());

    // From the empty screen's "Şablonu İndir": the workbook is written where the user chose.
    e.dialogs->answers.append(path);
    // The second way to the template is searched for below the empty screen only, so the button
    // tested is the one shown before a file is chosen.
    auto *indir = e.page->bosEkran()->findChild<QPushButton *>(u"sablonuIndirButonu"_s);
    QVERIFY(indir);
    QCOMPARE(indir->text(), u"Şablonu İndir"_s);
    indir->click();
    QTRY_VERIFY(QFile::exists(path));
    const testing::ZipEntries saved = workbookParts(fileBytes(path));
    // Two archives that can't be read both give empty lists and would compare equal, so the saved
    // file must have parts before the comparison means anything.
    QVERIFY(!saved.isEmpty());
    QCOMPARE(saved, workbookParts(*ExcelSablon::sablonDosyasi(ExcelAktarTipi::cariHesapHareketi)));
    QVERIFY(e.fx.waitForSnack(u"Basarili"_s, u"Sablon kaydedildi."_s));
}

// ---- The stand-in -------------------------------------------------------------------------------

void TestTopluAktarim::standInChecksRecords_data()
{
    // Records go to the service's import paths as raw JSON, some of it unlike what the screen
    // would send. "errors" lists the expected messages in the order of the refused records, and
    // "stored" is one member of the row that was accepted.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("records"); // JSON array of records
    QTest::addColumn<int>("accepted");
    QTest::addColumn<QStringList>("errors");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("stored"); // the member of the last stored row, as JSON

    // Records are checked one after another against what is stored by then. The first CR9 is kept,
    // so the second is refused within the same batch. C0001 clashes with an account of the demo
    // firm, and CR10 has no title.
    QTest::newRow("account stored, duplicate and missing title refused")
        << u"/TopluAktar/CariAktar"_s
        << uR"([{"id":0,"kartTipi":null,"cariKodu":"CR9","cariUnvani":"Yeni Ltd.","cariPostaKodu":6100},
               {"id":0,"cariKodu":"CR9","cariUnvani":"Tekrar"},
               {"id":0,"cariKodu":"C0001","cariUnvani":"Var olan"},
               {"id":0,"cariKodu":"CR10","cariUnvani":null}])"_s
        << 1
        << QStringList { u"CR9: Bu cari kodu zaten kayıtlı."_s, u"C0001: Bu cari kodu zaten kayıtlı."_s,
               u"CR10: Cari ünvanı boş olamaz."_s }
        << u"Cari"_s << u"cariUnvani"_s << u"\"Yeni Ltd.\""_s;
    // The unit is found by its name: ADET is stored with the unit's own spelling "Adet", and KUTU
    // matches no unit. The second record fails on a barcode another stock already has, though its
    // own code is new.
    QTest::newRow("stock unit by name, barcode in use refused")
        << u"/TopluAktar/StokAktar"_s
        << uR"([{"kartTipi":1,"kod":"STK0000001","aciklama":"Örnek Ürün","birimKodu":"ADET","varyantId":0,"barkod":"8690000000001"},
               {"kartTipi":1,"kod":"STK0000002","aciklama":"Çift","birimKodu":"KG","barkod":"8690000000011"},
               {"kartTipi":1,"kod":"STK0000003","aciklama":"Birimsiz","birimKodu":"KUTU"}])"_s
        << 1
        << QStringList { u"STK0000002: 8690000000011 barkodu başka bir stokta kayıtlı."_s,
               u"STK0000003: Birim bulunamadı: KUTU"_s }
        << u"Stok"_s << u"birimAciklamasi"_s << u"\"Adet\""_s;
    // Both forms of date are accepted, the text with points and the ISO text of a date cell. The
    // latter is stored without its milliseconds and zone. A day 32 is refused with the text
    // repeated in the message.
    QTest::newRow("price with account and dates, unknown stock refused")
        << u"/TopluAktar/FiyatAktar"_s
        << uR"([{"id":0,"stokKod":"STK0004","kod":null,"cariKod":"C0002","baslamaTarihi":"01.01.2026",
                 "bitisTarihi":"2026-12-31T00:00:00.000Z","fiyatTipi":2,"fiyat":59.9,"doviz":0,"kdvDahil":1},
               {"id":0,"stokKod":"SF0000000001","fiyatTipi":2,"fiyat":100.0},
               {"id":0,"stokKod":"STK0004","fiyatTipi":3,"fiyat":1.0},
               {"id":0,"stokKod":"STK0004","fiyatTipi":1,"fiyat":1.0,"baslamaTarihi":"32.01.2026"}])"_s
        << 1
        << QStringList { u"SF0000000001: Stok bulunamadı."_s, u"STK0004: Fiyat tipi 1 (Alış) ya da 2 (Satış) olmalı."_s,
               u"STK0004: Tarih okunamadı: 32.01.2026 (gün.ay.yıl girin)."_s }
        << u"Fiyat"_s << u"bitisTarihi"_s << u"\"2026-12-31T00:00:00\""_s;
    // Only the first record is kept, and its girisCikisTur of 0 is stored as fisTur 2. The others
    // fail on an unknown account and on an amount of zero.
    QTest::newRow("movement as a voucher of the account")
        << u"/TopluAktar/CariHesapFisiAktar"_s
        << uR"([{"cariKodu":"C0003","girisCikisTur":0,"tarih":"01.01.2026","fisNo":"DEVIR0002","tutar":400.0},
               {"cariKodu":"CR0000001","girisCikisTur":1,"tarih":"01.01.2026","tutar":1000.0},
               {"cariKodu":"C0003","girisCikisTur":1,"tarih":"01.01.2026","tutar":0.0}])"_s
        << 1 << QStringList { u"CR0000001: Cari bulunamadı."_s, u"C0003: Tutar sıfırdan büyük olmalı."_s }
        << u"CariHesapFisi"_s << u"fisTur"_s << u"2"_s;
}

void TestTopluAktarim::standInChecksRecords()
{
    QFETCH(QString, path);
    QFETCH(QString, records);
    QFETCH(int, accepted);
    QFETCH(QStringList, errors);
    QFETCH(QString, table);
    QFETCH(QString, member);
    QFETCH(QString, stored);

    // The service is called directly here, without screen, client or login. The requests carry no
    // credentials, so the check for them is switched off.
    servis::StandInService service;
    service.seedDemoFirm();
    service.setRequireAuth(false);
    // The demo firm may already have rows in the table, so only the growth is compared and not the
    // total.
    const qsizetype before = qsizetype(service.store().rows(table).size());
    JsonObject body;
    body["liste"] = *json::parse(records.toUtf8());
    servis::Request request;
    request.method = "POST";
    request.path = path;
    request.body = json::writeBytes(body);
    const servis::Reply reply = service.dispatch(request);
    const auto answer = json::parse(reply.body);
    QVERIFY(answer);
    const Json *result = json::member(*answer, "resultObject");
    QVERIFY(result);
    QCOMPARE(json::intOf(*json::member(*result, "basariliSayisi")), accepted);
    // Every refused record gives exactly one message, so the count of refused records has to equal
    // the length of the list.
    QCOMPARE(json::intOf(*json::member(*result, "hataliSayisi")), errors.size());
    QStringList got;
    for (const Json &e : json::member(*result, "hatalar")->as_array())
        got << json::textOf(e);
    QCOMPARE(got, errors);
    const JsonArray &rows = service.store().rows(table);
    QCOMPARE(qsizetype(rows.size()), before + accepted);
    // New rows are appended, so the last one is the record just accepted. Each data row of this
    // test accepts exactly one.
    QCOMPARE(json::writeText(*json::member(rows.back(), member.toStdString())), stored);

    // A body without a list is refused as a whole.
    request.body = "{}";
    const auto refused = json::parse(service.dispatch(request).body);
    // The refusal is told by the result code in the envelope, and there is no result object from
    // which counts could be read.
    QCOMPARE(json::intOf(*json::member(*refused, "resultCode")), 1);
    QVERIFY(!json::member(*refused, "resultObject"));
}

// ---- The screen ---------------------------------------------------------------------------------

void TestTopluAktarim::menuPagesAreWired()
{
    // Pairs the key of each menu entry with the kind its page has to import. A page wired to the
    // wrong kind would look much the same and send its records to another path.
    const QList<QPair<QString, ExcelAktarTipi>> pages = { { u"cari_kart_aktarim"_s, ExcelAktarTipi::cari },
        { u"stok_kart_aktarim"_s, ExcelAktarTipi::stok }, { u"fiyat_kart_aktarim"_s, ExcelAktarTipi::fiyat },
        { u"cari_hesap_fis_aktarim"_s, ExcelAktarTipi::cariHesapHareketi } };
    for (const auto &[key, tip] : pages) {
        // The page is built without a parent, so the test owns it and deletes it at the end of
        // each turn.
        std::unique_ptr<QWidget> w(buildPage(key));
        auto *page = w->findChild<ExcelAktarPage *>();
        QVERIFY2(page, qPrintable(key));
        QCOMPARE(page->tip(), tip);
        QCOMPARE(w->property("pageIdentity").toString(), key);
        QCOMPARE(page->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), ExcelSablon::baslik(tip));
    }
}

void TestTopluAktarim::readingFailures_data()
{
    // Each row makes the second reading fail for another reason. The expected text is the whole
    // message: a fixed start followed by the reason.
    QTest::addColumn<QString>("file"); // empty: a workbook of the test's, without rows unless memory runs out
    QTest::addColumn<bool>("memoryRunsOut");
    QTest::addColumn<QString>("message");

    QTest::newRow("xls") << QFINDTESTDATA("data/xlsx/libreoffice.xls") << false
                         << u"Dosya okunamadı: Dosya eski Excel 97-2003 (.xls) biçiminde; .xlsx olarak kaydedip yeniden seçin."_s;
    QTest::newRow("broken") << QFINDTESTDATA("data/xlsx/libreoffice.fods") << false
                            << u"Dosya okunamadı: Dosya bir .xlsx çalışma kitabı değil."_s;
    QTest::newRow("sheet without rows") << QString() << false << u"Dosya okunamadı: Exception: Excel boş"_s;
    QTest::newRow("more sheets than a workbook may hold")
        << QFINDTESTDATA("../fuzz/regressions/xlsx/budget-sheets-past-default.xlsx") << false
        << u"Dosya okunamadı: Çalışma kitabı çok büyük: sayfa sayısı 1.000 sınırını aşıyor."_s;
    // The workbook for this row is a good one. The reading fails only because memory is made to
    // run out while it goes on, so it shows that a failure on a worker thread ends as a message on
    // the screen.
    QTest::newRow("memory runs out in the worker") << QString() << true << u"Dosya okunamadı: yetersiz bellek"_s;
    // Ten columns of the template in a hundred rows, each cell on one string of 1,048,575 characters.
    QTest::newRow("a cell longer than a spreadsheet holds")
        << QFINDTESTDATA("../fuzz/regressions/xlsx/cell-past-spreadsheet-limit.xlsx") << false
        << u"Dosya okunamadı: Çalışma kitabı bozuk (xl/sharedStrings.xml): paylaşılan metin 32.767 karakter sınırını aşıyor"_s;
    // 1,600 cells on one string of 32,767 characters.
    QTest::newRow("more text than a workbook may hold")
        << QFINDTESTDATA("../fuzz/regressions/xlsx/texts-past-characters-limit.xlsx") << false
        << u"Dosya okunamadı: Çalışma kitabı çok büyük: hücre metinlerinin karakter sayısı 50.000.000 sınırını aşıyor."_s;
}

void TestTopluAktarim::readingFailures()
{
    QFETCH(QString, file);
    QFETCH(bool, memoryRunsOut);
    QFETCH(QString, message);

    Ekran e;
    QTemporaryDir dir;
    // A good file is read first, so there are rows and a file name that the failed reading could
    // spoil.
    QVERIFY(e.sec(textWorkbook(dir, u"ilk.xlsx"_s, cariSatirlari(3, u"K"_s))));
    QCOMPARE(e.page->satirlar().size(), 3);

    // The file for the memory case has two rows of its own. If it were read after all, the row
    // count would turn from 3 to 2 and the check below would notice.
    if (file.isEmpty())
        file = memoryRunsOut ? textWorkbook(dir, u"ikinci.xlsx"_s, cariSatirlari(2, u"L"_s))
                             : textWorkbook(dir, u"bos.xlsx"_s, {});
    // The optional limits the shortage to the one reading. The workbook is written before it
    // begins, and it ends before the message is awaited, so neither of these runs short.
    std::optional<testing::MemoryRunsOutInReads> memory;
    if (memoryRunsOut)
        memory.emplace();
    QVERIFY(e.sec(file));
    memory.reset();
    QVERIFY(e.fx.waitForSnack(u"Hata"_s, message));
    // The rows and the file name stay as they were.
    QCOMPARE(e.page->satirlar().size(), 3);
    QCOMPARE(e.page->dosyaAdi(), u"ilk.xlsx"_s);
    // The button is off during a reading and must come back after a failed one, or the user
    // couldn't choose another file.
    QVERIFY(e.page->dosyaButonu()->isEnabled());
}

void TestTopluAktarim::headerOnlyAndClear()
{
    Ekran e;
    QTemporaryDir dir;
    // Opening the page asks for no file by itself.
    QCOMPARE(e.dialogs->asked.size(), 0);
    QVERIFY(e.page->bosEkran()->isVisible());
    QVERIFY(!e.page->temizleButonu()->isVisible());
    QVERIFY(!e.page->aktarButonu()->isVisible());
    QVERIFY(e.page->dosyaButonu()->findChild<QLabel *>() != nullptr);

    // A header alone counts as a file that was read: its name and the clear button appear. There
    // is nothing to send, so the empty screen stays and the transfer button remains hidden.
    QVERIFY(e.sec(textWorkbook(dir, u"baslik.xlsx"_s, { { u"CariKodu"_s, u"CariUnvani"_s } })));
    QCOMPARE(e.dialogs->asked[0].kind, u"open"_s);
    QCOMPARE(e.dialogs->asked[0].filter, u"xlsx,xls"_s);
    QCOMPARE(e.page->satirlar().size(), 0);
    QVERIFY(e.page->bosEkran()->isVisible());
    QCOMPARE(e.page->dosyaAdi(), u"baslik.xlsx"_s);
    QVERIFY(e.page->temizleButonu()->isVisible());
    QCOMPARE(e.page->temizleButonu()->toolTip(), u"Temizle"_s);
    QVERIFY(!e.page->bilgiSatiri()->isVisible());
    QVERIFY(!e.page->aktarButonu()->isVisible());

    // A second file replaces the first without clearing in between.
    QVERIFY(e.sec(textWorkbook(dir, u"dolu.xlsx"_s, cariSatirlari(2, u"K"_s))));
    QVERIFY(e.page->onizleme()->isVisible());
    QCOMPARE(e.page->bilgiSatiri()->text(), u"2 satır okundu • dolu.xlsx"_s);
    QCOMPARE(e.page->aktarMetni()->text(), u"Aktar (2 satır)"_s);

    e.page->temizleButonu()->click();
    QCOMPARE(e.page->satirlar().size(), 0);
    // Clearing leaves no file name at all, not an empty one.
    QCOMPARE(e.page->dosyaAdi(), std::nullopt);
    QVERIFY(e.page->bosEkran()->isVisible());
    QVERIFY(!e.page->temizleButonu()->isVisible());
}

void TestTopluAktarim::previewShowsTemplateColumns()
{
    Ekran e(ExcelAktarTipi::stok);
    QTemporaryDir dir;
    // "Kod" and "Aciklama" hold texts, "Barkod" is empty everywhere, "Renk" is no template column;
    // the file's order differs from the template's.
    QList<QStringList> rows { { u"Aciklama"_s, u"Renk"_s, u"Barkod"_s, u"Kod"_s } };
    // 150 rows are more than the preview shows, so its limit of 100 can be seen while the caption
    // still gives the full count.
    for (int i = 1; i <= 150; ++i)
        rows.append({ u"Ürün "_s + QString::number(i), u"mavi"_s, u""_s, u"S"_s + QString::number(i) });
    QVERIFY(e.sec(textWorkbook(dir, u"stok.xlsx"_s, rows)));
    PwAdvancedTable *table = e.page->onizlemeTablosu();
    QVERIFY(table);
    QStringList titles;
    for (const NwCell &c : table->pageColumns())
        titles << c.title;
    // Columns come in the template's order, Kod before Aciklama, though the file has them the
    // other way round. Barkod is left out because no row fills it, and Renk because the template
    // has no such column.
    QCOMPARE(titles, (QStringList { u"#"_s, u"Kod"_s, u"Aciklama"_s }));
    QCOMPARE(int(table->rows().size()), 100);
    // The running number starts at 1 and is a number in the row, not a text. It isn't counted in
    // the caption, which speaks of 2 columns.
    QCOMPARE(json::writeText(table->rows()[0]), u"{\"#\":1,\"Kod\":\"S1\",\"Aciklama\":\"Ürün 1\"}"_s);
    QCOMPARE(json::intOf(*json::member(table->rows()[99], "#")), 100);
    const QStringList shown = texts(e.page->onizleme(), QString());
    QVERIFY(shown.contains(u"Önizleme (150 satır)"_s));
    QVERIFY(shown.contains(u"2 kolon"_s));
}

// Cells of 32,767 characters, as many as a cell holds: the preview shows the start of each, the
// rows and the records sent keep them whole.
void TestTopluAktarim::cellsAsLongAsASpreadsheetHolds()
{
    Ekran e;
    QTemporaryDir dir;
    // The letter takes two bytes in UTF-8, so the cell is 32,767 characters long but 65,534 bytes.
    // A limit counted in bytes would cut or refuse it.
    const QString unvan = QString(32767, u'Ü');
    QList<QStringList> rows { { u"CariKodu"_s, u"CariUnvani"_s } };
    for (int i = 1; i <= 3; ++i)
        rows.append({ u"K"_s + QString::number(i), unvan });
    QVERIFY(e.sec(textWorkbook(dir, u"uzun.xlsx"_s, rows)));
    QCOMPARE(e.page->satirlar().deger(2, u"CariUnvani"_s), unvan);
    PwAdvancedTable *table = e.page->onizlemeTablosu();
    QVERIFY(table);
    QCOMPARE(int(table->rows().size()), 3);
    // The preview cuts each text after 500 characters and adds an ellipsis. The cut belongs to the
    // preview's own rows; the checks on either side show the full text.
    for (const Json &row : table->rows())
        QCOMPARE(json::stringOr(row, "CariUnvani"), unvan.left(500) + u"…"_s);

    QVERIFY(e.aktar());
    const QList<servis::Request> sent = e.fx.service().requests(u"/TopluAktar/CariAktar"_s);
    QCOMPARE(sent.size(), 1);
    const Json body = sent[0].json();
    const JsonArray &liste = json::member(body, "liste")->as_array();
    QCOMPARE(int(liste.size()), 3);
    for (const Json &kayit : liste)
        QCOMPARE(json::stringOr(kayit, "cariUnvani"), unvan);
}

// The work on the cells runs on worker threads: with every worker held, the window goes on turning
// its events while the file is read and while a batch's records are made, and nothing is sent before
// they are. The window is hidden while the workers are held: the raster engine paints large areas
// with the same pool's threads.
void TestTopluAktarim::cellWorkOnWorkers()
{
    Ekran e;
    QTemporaryDir dir;
    const QString path = textWorkbook(dir, u"c.xlsx"_s, cariSatirlari(3, u"W"_s));
    // Reports whether the event loop still turns: a timer of zero only fires once control is back
    // in the loop. Were the window's thread blocked by the work on the cells, the flag would not
    // be set.
    const auto eventTurns = [] {
        bool turned = false;
        QTimer::singleShot(0, [&turned] { turned = true; });
        return waitUntil([&turned] { return turned; });
    };
    // Counts the import requests in flight on the client's side, so a batch that was started but
    // not yet answered is seen too.
    const auto importsStarted = [] {
        int started = 0;
        for (QNetworkReply *reply : TransferReply::running())
            started += reply->isRunning() && reply->url().path().endsWith(u"/TopluAktar/CariAktar"_s) ? 1 : 0;
        return started;
    };

    e.fx.window().hide();
    {
        // The block bounds the time during which the workers are held. They are let go at its end,
        // before the window is shown and has to paint again.
        const HeldThreadPool held;
        QVERIFY(held.held());
        e.dialogs->answers.append(path);
        e.page->dosyaButonu()->click();
        QVERIFY(eventTurns());
        // The loop has turned and the reading is still under way. The cells are therefore waiting
        // for a worker and were not read on the window's own thread.
        QVERIFY(e.page->okunuyor());
        QVERIFY(!e.page->dosyaButonu()->isEnabled());
        QVERIFY(!e.page->onizlemeTablosu());
    }
    e.fx.window().show();
    QVERIFY(waitUntil([&] { return !e.page->okunuyor(); }));
    QCOMPARE(e.page->satirlar().size(), 3);
    QVERIFY(e.page->onizlemeTablosu());

    e.page->aktarButonu()->click();
    // The confirmation is awaited while the window is shown and the workers are free. Only then
    // are they held, so just the work that follows "Evet" has to wait.
    QVERIFY(e.fx.waitForTitle(u"Aktarım Başlatılsın mı?"_s));
    e.fx.window().hide();
    {
        const HeldThreadPool held;
        QVERIFY(held.held());
        QVERIFY(e.fx.press(u"Evet"_s));
        QVERIFY(eventTurns());
        QVERIFY(e.page->aktariliyor());
        // isVisible would be false for everything here because the window is hidden. isVisibleTo
        // asks whether the card would show if its page did.
        QVERIFY(e.page->ilerlemeKarti()->isVisibleTo(e.page));
        QCOMPARE(importsStarted(), 0);
    }
    e.fx.window().show();
    QVERIFY(waitUntil([&] { return !e.page->aktariliyor(); }));
    QCOMPARE(e.fx.service().requests(u"/TopluAktar/CariAktar"_s).size(), 1);
    QVERIFY(e.fx.waitForSnack(u"Başarılı"_s, u"3 başarılı, 0 hatalı kayıt."_s));
}

void TestTopluAktarim::batchesOf500()
{
    Ekran e;
    QTemporaryDir dir;
    QVERIFY(e.sec(textWorkbook(dir, u"cariler.xlsx"_s, cariSatirlari(1001, u"IMP"_s))));
    QCOMPARE(e.page->satirlar().size(), 1001);

    QStringList progress;
    QList<int> buttonPercents;
    // Watches every drawing of the page during the transfer, since the steps in between are gone
    // by the time the test can look. The checks inside run for each drawing and not just at the
    // end.
    QObject::connect(e.page, &ExcelAktarPage::cizildi, e.page, [&] {
        // Drawings before the start and after the end are skipped, so the final 100 percent
        // checked below was drawn while the transfer still ran.
        if (!e.page->aktariliyor())
            return;
        QVERIFY(e.page->ilerlemeKarti()->isVisible());
        QVERIFY(!e.page->aktarButonu()->isEnabled());
        const QString t = e.page->ilerlemeMetni()->text();
        // A step may be drawn more than once. Only a changed text is kept, so the list doesn't
        // depend on the number of drawings.
        if (progress.isEmpty() || progress.last() != t)
            progress << t;
        buttonPercents << e.page->yuzde();
        QCOMPARE(e.page->aktarMetni()->text(), u"Aktarılıyor... %"_s + QString::number(e.page->yuzde()));
    });

    e.page->aktarButonu()->click();
    Route *confirm = e.fx.waitForTitle(u"Aktarım Başlatılsın mı?"_s);
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), u"1001 satır aktarılacak. Emin misiniz?"_s);
    QCOMPARE(confirm->buttonCaptions(), (QStringList { u"Hayır"_s, u"Evet"_s }));
    QVERIFY(e.fx.press(u"Evet"_s));
    QVERIFY(waitUntil([&] { return !e.page->aktariliyor(); }));

    const QList<servis::Request> sent = e.fx.service().requests(u"/TopluAktar/CariAktar"_s);
    // 1,001 rows make two full batches and one of a single row, so both the size of a batch and
    // the remainder are tested.
    QCOMPARE(sent.size(), 3);
    QCOMPARE(listeBoyu(sent[0]), 500);
    QCOMPARE(listeBoyu(sent[1]), 500);
    QCOMPARE(listeBoyu(sent[2]), 1);
    const Json last = sent[2].json();
    // The only record of the last batch is the last row of the file, which shows that the batches
    // follow the file's order and that no row is lost at their edges.
    QCOMPARE(json::stringOr(json::member(last, "liste")->as_array()[0], "cariKodu"), u"IMP01001"_s);
    QCOMPARE(progress,
        (QStringList { u"0 / 1001 satır aktarıldı"_s, u"500 / 1001 satır aktarıldı"_s, u"1000 / 1001 satır aktarıldı"_s,
            u"1001 / 1001 satır aktarıldı"_s }));
    QCOMPARE(buttonPercents.last(), 100);
    QVERIFY(!e.page->ilerlemeKarti()->isVisible());

    QCOMPARE(texts(e.page->sonucKarti(), u"sonucSatiri"_s), QStringList { u"Aktarım Tamamlandı: 1001 başarılı, 0 hatalı"_s });
    QVERIFY(e.fx.waitForSnack(u"Başarılı"_s, u"1001 başarılı, 0 hatalı kayıt."_s));
    // The accounts are in the list of the running service; the rows stay for another run.
    QVERIFY(std::any_of(e.fx.service().store().rows(u"Cari"_s).begin(), e.fx.service().store().rows(u"Cari"_s).end(),
        [](const Json &r) { return json::stringOr(r, "cariKodu") == u"IMP00777"_s; }));
    // The rows are kept after a full success, so a second run needs no new reading.
    // eachKindFromTheDemo relies on this to send them again.
    QCOMPARE(e.page->satirlar().size(), 1001);
    QVERIFY(e.page->aktarButonu()->isEnabled());
}

void TestTopluAktarim::countsAndErrorsSummed()
{
    Ekran e;
    QTemporaryDir dir;
    int call = 0;
    // Replaces the service's own import with scripted answers. The counter decides which one is
    // given: one for each of the three batches of 1,001 rows.
    e.fx.service().on(u"/TopluAktar/CariAktar"_s, [&call](const servis::Request &) {
        ++call;
        if (call == 1)
            return servis::Reply::envelope(batchAnswer(498, 2, { u"e1"_s, u"e2"_s }));
        if (call == 2) {
            Json answer = batchAnswer(0, 5, { u"e3"_s, u"e4"_s, u"e5"_s, u"e6"_s, u"e7"_s });
            // The fraction is dropped from each answer and not rounded: 495.7 counts as 495. The
            // sum is then 498 + 495 + 0 = 993, where rounding would give 994.
            answer.as_object()["basariliSayisi"] = 495.7; // counts are cut to integers
            return servis::Reply::envelope(answer);
        }
        JsonObject o; // counts and list missing: 0 and none
        return servis::Reply::envelope(o);
    });
    QVERIFY(e.sec(textWorkbook(dir, u"c.xlsx"_s, cariSatirlari(1001, u"X"_s))));
    QVERIFY(e.aktar());
    QCOMPARE(call, 3);
    QCOMPARE(e.page->sonuc()->basariliSayisi, 993);
    QCOMPARE(e.page->sonuc()->hataliSayisi, 7);
    QCOMPARE(texts(e.page->sonucKarti(), u"sonucSatiri"_s), QStringList { u"Aktarım Tamamlandı: 993 başarılı, 7 hatalı"_s });
    // The card lists the first five messages in the order of the batches and puts the other two of
    // the seven into one closing line.
    QCOMPARE(texts(e.page->sonucKarti(), u"hataSatiri"_s),
        (QStringList { u"• e1"_s, u"• e2"_s, u"• e3"_s, u"• e4"_s, u"• e5"_s }));
    QCOMPARE(texts(e.page->sonucKarti(), u"hataDevami"_s), QStringList { u"...ve 2 hata daha"_s });
    QVERIFY(e.fx.waitForSnack(u"Tamamlandı"_s, u"993 başarılı, 7 hatalı kayıt."_s));

    // A "resultObject" that is no object: "Hata", and the result is not set.
    e.fx.service().on(u"/TopluAktar/CariAktar"_s, [](const servis::Request &) {
        return servis::Reply::envelope(JsonArray { 1, 2 });
    });
    QVERIFY(e.aktar());
    QVERIFY(e.fx.waitForSnack(u"Hata"_s, u"Geçersiz yanıt: \"resultObject\" bir nesne değil."_s));
    QVERIFY(!e.page->sonuc());
}

void TestTopluAktarim::interruptedTransfer()
{
    Ekran e;
    QTemporaryDir dir;
    int call = 0;
    e.fx.service().on(u"/TopluAktar/CariAktar"_s, [&call](const servis::Request &) {
        ++call;
        // The first batch is accepted and the second fails, so there is both something to report
        // and a third batch that must not be sent.
        if (call == 2)
            return servis::Reply::error(500, "sunucu hatası");
        return servis::Reply::envelope(batchAnswer(500, 0, {}));
    });
    QVERIFY(e.sec(textWorkbook(dir, u"c.xlsx"_s, cariSatirlari(1001, u"Y"_s))));
    // Done by hand because the failed batch opens an alert that has to be answered before the test
    // waits for the end of the transfer.
    e.page->aktarButonu()->click();
    QVERIFY(e.fx.press(u"Evet"_s));
    // The client's own alert for the failed batch.
    Route *alert = e.fx.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QVERIFY(e.fx.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return !e.page->aktariliyor(); }));
    // Two calls for three batches: the transfer stops at the failure and neither repeats the batch
    // nor goes on to the next.
    QCOMPARE(call, 2);
    // Only the batches that were answered count as processed, so the message says 500 of 1,001
    // although 1,000 rows were sent.
    QVERIFY(e.fx.waitForSnack(
        u"Yarıda Kaldı"_s, u"500/1001 satır işlendi, bağlantı hatası nedeniyle durduruldu. 500 başarılı, 0 hatalı kayıt."_s));
    QCOMPARE(texts(e.page->sonucKarti(), u"sonucSatiri"_s), QStringList { u"Aktarım Tamamlandı: 500 başarılı, 0 hatalı"_s });
}

void TestTopluAktarim::refusingTheConfirmationSendsNothing()
{
    Ekran e;
    QTemporaryDir dir;
    QVERIFY(e.sec(textWorkbook(dir, u"c.xlsx"_s, cariSatirlari(2, u"Z"_s))));
    e.page->aktarButonu()->click();
    QVERIFY(e.fx.press(u"Hayır"_s));
    // The test waits until the page is on top again, so the confirmation is gone before it checks
    // that nothing was started.
    QVERIFY(waitUntil([&] { return e.fx.top() == e.route; }));
    QVERIFY(!e.page->aktariliyor());
    QCOMPARE(e.fx.service().requests(u"/TopluAktar/CariAktar"_s).size(), 0);
}

void TestTopluAktarim::leavingThePageStopsTheTransfer()
{
    Ekran e;
    QTemporaryDir dir;
    const QString yol = u"/TopluAktar/CariAktar"_s;
    e.fx.service().on(yol, [](const servis::Request &) { return servis::Reply::envelope(batchAnswer(500, 0, {})); });
    // While the path is held, a request is recorded but its answer is kept back. That fixes the
    // moment of leaving: after the first batch was sent and before its answer came.
    e.fx.service().hold(yol);
    // 1,200 rows would make three batches, so a transfer that went on after the page was left
    // would show up as further requests.
    QVERIFY(e.sec(textWorkbook(dir, u"c.xlsx"_s, cariSatirlari(1200, u"L"_s))));
    e.page->aktarButonu()->click();
    QVERIFY(e.fx.press(u"Evet"_s));
    QVERIFY(waitUntil([&] { return e.fx.service().requests(yol).size() == 1; }));
    // Leave while the first batch is in flight; its answer comes afterwards.
    e.fx.navigator().pop(e.route);
    // The page has to be really deleted, not just hidden, before the answer is let go. Otherwise
    // the late answer would still find its receiver.
    QVERIFY(waitUntil([&] { return e.page.isNull(); }));
    e.fx.service().release(yol);
    QVERIFY(waitForTransfersEnded());
    // Once the held answer is through, a little more time is given, so that a second batch or a
    // message wrongly set off by it has the chance to appear before the checks.
    QTest::qWait(100);
    QCOMPARE(e.fx.service().requests(yol).size(), 1);
    QVERIFY(e.fx.snacks().isEmpty());
}

void TestTopluAktarim::eachKindFromTheDemo_data()
{
    QTest::addColumn<ExcelAktarTipi>("tip");
    QTest::addColumn<QList<QStringList>>("sheet");
    // Prices and movements have no list path and are checked in the table alone.
    QTest::addColumn<QString>("listPath"); // a list the imported record shows in ("" when none)
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("value");

    QTest::newRow("accounts") << ExcelAktarTipi::cari
                              << QList<QStringList> { { u"CariKodu"_s, u"CariUnvani"_s, u"CariSehir"_s, u"CariRiskLimiti"_s },
                                     { u"CR0000001"_s, u"Örnek Ticaret"_s, u"İstanbul"_s, u"50000"_s } }
                              << u"/CariKart/CariListele"_s << u"Cari"_s << u"cariUnvani"_s << u"Örnek Ticaret"_s;
    QTest::newRow("stock") << ExcelAktarTipi::stok
                           << QList<QStringList> { { u"Kod"_s, u"Aciklama"_s, u"BirimKodu"_s, u"KdvSatis"_s, u"Barkod"_s },
                                  { u"STK0000100"_s, u"İthal Zeytinyağı 1 L"_s, u"LT"_s, u"10"_s, u"8690000000999"_s } }
                           << u"/Stok/StokListele"_s << u"Stok"_s << u"aciklama"_s << u"İthal Zeytinyağı 1 L"_s;
    // The expected text isn't in the sheet: the service adds the stock's description, found by the
    // code STK0006, to the stored price. It shows that the price was tied to the right stock.
    QTest::newRow("prices") << ExcelAktarTipi::fiyat
                            << QList<QStringList> { { u"StokKod"_s, u"FiyatTipi"_s, u"Fiyat"_s, u"BaslamaTarihi"_s },
                                   { u"STK0006"_s, u"2"_s, u"8,5"_s, u"01.01.2026"_s } }
                            << QString() << u"Fiyat"_s << u"stokAciklama"_s << u"Maden Suyu 200 ml"_s;
    QTest::newRow("movements") << ExcelAktarTipi::cariHesapHareketi
                               << QList<QStringList> { { u"CariKodu"_s, u"GirisCikisTur"_s, u"Tarih"_s, u"Tutar"_s,
                                                           u"Aciklama"_s },
                                      { u"C0005"_s, u"1"_s, u"01.01.2026"_s, u"1000"_s, u"Devir"_s } }
                               << QString() << u"CariHesapFisi"_s << u"aciklama"_s << u"Devir"_s;
}

void TestTopluAktarim::eachKindFromTheDemo()
{
    QFETCH(ExcelAktarTipi, tip);
    QFETCH(QList<QStringList>, sheet);
    QFETCH(QString, listPath);
    QFETCH(QString, table);
    QFETCH(QString, member);
    QFETCH(QString, value);

    Ekran e(tip);
    QTemporaryDir dir;
    QVERIFY(e.sec(textWorkbook(dir, u"veri.xlsx"_s, sheet)));
    QVERIFY(e.aktar());
    QCOMPARE(texts(e.page->sonucKarti(), u"sonucSatiri"_s), QStringList { u"Aktarım Tamamlandı: 1 başarılı, 0 hatalı"_s });
    // The reference is taken after the transfer, and the imported record is the last row of its
    // table.
    const JsonArray &rows = e.fx.service().store().rows(table);
    QVERIFY(!rows.empty());
    QCOMPARE(json::stringOr(rows.back(), member.toStdString()), value);
    // Being stored isn't enough for these kinds. The record must also come up in the list that the
    // other screens ask for, with an empty search text.
    if (!listPath.isEmpty()) {
        servis::Request list;
        list.method = "POST";
        list.path = listPath;
        list.body = "{\"aranan\":\"\"}";
        const QByteArray answer = e.fx.service().dispatch(list).body;
        QVERIFY2(QString::fromUtf8(answer).contains(value), answer.left(300).constData());
    }
    // Sent again, the same rows come back rejected where the record must be unique.
    if (tip == ExcelAktarTipi::cari || tip == ExcelAktarTipi::stok) {
        QVERIFY(e.aktar());
        QCOMPARE(e.page->sonuc()->hataliSayisi, 1);
        QVERIFY(e.page->sonuc()->hatalar[0].contains(u"zaten kayıtlı"_s));
    }
}

// The class with its Q_OBJECT macro stands in this source file and not in a header, so the
// generated moc code has to be included after it.
QTEST_MAIN(TestTopluAktarim)
#include "tst_toplu_aktarim.moc"
