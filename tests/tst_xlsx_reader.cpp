// The .xlsx reader against workbooks written by other programs (LibreOffice Calc, openpyxl, XML
// written by hand): values and their kinds, sheets, references past Z, missing rows, and the
// messages for files that are no .xlsx workbook.
#include "library/classes/xlsx.reader.h"

#include "library/classes/json.h"
#include "pages/tanimlar/toplu.aktarim/excel.satirlar.h"
#include "support/cost.h"
#include "support/named.pipe.h"
#include "support/zip.archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

using namespace Qt::StringLiterals;

using xlsx::CellType;

// Lets CellType be the type of a test column and be fetched back by name. The macro specialises a
// Qt template, so it has to stand at global scope, before the unnamed namespace opens.
Q_DECLARE_METATYPE(xlsx::CellType)

namespace {

// Returns an empty array when the file is missing or cannot be opened. Tests that would otherwise
// blame the reader check for that first; elsewhere an empty input fails as an unreadable workbook.
QByteArray fixture(const QString &name)
{
    const QString path = QFINDTESTDATA(u"data/xlsx/"_s + name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A position counted from 0, as the reader's own accessors take it, while the tables below write
// cells the way a spreadsheet shows them.
struct Ref {
    int row;
    int column;
};

// Splits a reference at its first character that is no letter. "AC2" gives the letters "AC" and
// the digits "2", hence row 1 and column 28. The input is not checked: a text without digits would
// give row -1, so the tables must hold well-formed references.
Ref ref(const QString &a1)
{
    qsizetype i = 0;
    while (i < a1.size() && a1[i].isLetter())
        ++i;
    // The column goes through the reader's own columnIndex(), so a fault there would shift the
    // cells looked up here too; columnNames() checks that function on its own.
    return { a1.mid(i).toInt() - 1, xlsx::columnIndex(QStringView(a1).left(i)) };
}

// A small workbook written by hand; each of `parts` replaces the default content of that part.
QByteArray workbook(const testing::ZipEntries &parts)
{
    // The defaults form the smallest workbook the tests need: A1 is the shared string "Kod" and B1
    // the number 12. Tests that replace another part rely on these two values to prove that the
    // sheet was still read.
    testing::ZipEntries entries = {
        { u"_rels/.rels"_s,
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)" },
        { u"xl/workbook.xml"_s,
            R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
            R"(<sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)" },
        { u"xl/_rels/workbook.xml.rels"_s,
            R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
            R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
            R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>)" },
        { u"xl/sharedStrings.xml"_s, R"(<?xml version="1.0"?><sst><si><t>Kod</t></si></sst>)" },
        { u"xl/styles.xml"_s, R"(<?xml version="1.0"?><styleSheet><cellXfs><xf numFmtId="0"/></cellXfs></styleSheet>)" },
        { u"xl/worksheets/sheet1.xml"_s,
            R"(<?xml version="1.0"?><worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12</v></c></row></sheetData></worksheet>)" },
    };
    // Replaces by exact part name. A name that matches no default is ignored and not added, so a
    // misspelt part leaves the default workbook in place and the test reads that instead. If a
    // part is given twice, the later content wins.
    for (auto &[name, bytes] : entries)
        for (const auto &[part, content] : parts)
            if (name == part)
                bytes = content;
    return testing::zipOf(entries);
}

// Shorthand for changing one part. Called without arguments it passes an empty name, which matches
// no part, and so gives the default workbook.
QByteArray workbook(const QString &part = {}, const QByteArray &content = {})
{
    // Naming the type makes this a call to the overload above, which does the work.
    return workbook(testing::ZipEntries { { part, content } });
}

} // namespace

// Tests with a matching _data slot run once for each row of that table, the others once. Most of
// the tables use an empty message for "this must read" and a text for the error expected, so that
// accepted and refused inputs just either side of a limit can share one test body.
class TestXlsxReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cells_data();
    void cells();
    void shapeOfSheets_data();
    void shapeOfSheets();
    void namedSheet();
    void markupAroundCells_data();
    void markupAroundCells();
    void bigSheetAcrossChunks();
    void notAWorkbook_data();
    void notAWorkbook();
    void damagedWorkbooks_data();
    void damagedWorkbooks();
    void workbookBudget_data();
    void workbookBudget();
    void numbersUnderDateFormats_data();
    void numbersUnderDateFormats();
    void cellTextLimit_data();
    void cellTextLimit();
    void rowAndColumnNumbers_data();
    void rowAndColumnNumbers();
    void indexesPastTheirRange_data();
    void indexesPastTheirRange();
    void fileLargerThanItsParts_data();
    void fileLargerThanItsParts();
    void fuzzFindings();
    void columnNames();
    void serialDates();
};

void TestXlsxReader::cells_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("present");
    QTest::addColumn<CellType>("type");
    QTest::addColumn<QString>("text");

    // A row for a cell that must be there, with its kind and its shown text.
    auto row = [](const char *name, const QString &file, const QString &cell, CellType type, const QString &text) {
        QTest::newRow(name) << file << cell << true << type << text;
    };
    // A row for a cell that must be absent. The kind given here is a filler, since the test
    // compares kinds only where a cell exists; the empty text is compared, as text() must give
    // that for an absent cell.
    auto none = [](const char *name, const QString &file, const QString &cell) {
        QTest::newRow(name) << file << cell << false << CellType::text << QString();
    };

    // Cells from a workbook saved by LibreOffice Calc. Dates are expected as UTC text with
    // milliseconds, times of day as plain hours, minutes and seconds.
    const QString lo = u"libreoffice.xlsx"_s;
    row("lo header", lo, u"A1"_s, CellType::text, u"Kod"_s);
    row("lo text", lo, u"A2"_s, CellType::text, u"CR0000001"_s);
    row("lo whole number", lo, u"B2"_s, CellType::integer, u"1500"_s);
    row("lo decimal", lo, u"C2"_s, CellType::real, u"12.5"_s);
    row("lo date", lo, u"D2"_s, CellType::date, u"2026-01-01T00:00:00.000Z"_s);
    row("lo date-time", lo, u"E2"_s, CellType::date, u"2026-03-14T13:45:00.000Z"_s);
    row("lo time", lo, u"F2"_s, CellType::time, u"10:30:15"_s);
    // The file holds a number here, so the reader reports the integer 1 and does not guess at a
    // boolean. The openpyxl workbook below has a real boolean for contrast.
    row("lo boolean written as a number", lo, u"G2"_s, CellType::integer, u"1"_s);
    row("lo rich text runs joined", lo, u"H2"_s, CellType::text, u"Kalın Ticaret Ltd. Şti."_s);
    // Digits stored as text stay text. Turned into a number, "06100" would lose its leading zero.
    row("lo leading zero text", lo, u"I2"_s, CellType::text, u"06100"_s);
    none("lo empty cell", lo, u"J2"_s);
    row("lo formula result", lo, u"K2"_s, CellType::integer, u"3000"_s);
    // AC is column index 28: Z is 25, then AA 26, AB 27 and AC 28. It checks references of two
    // letters.
    row("lo past Z header", lo, u"AC1"_s, CellType::text, u"Uzak"_s);
    row("lo past Z", lo, u"AC2"_s, CellType::text, u"sağ uç"_s);
    // Row 3 is not in the file, yet asking for it must give an absent cell rather than shift row 5
    // up.
    none("lo missing row", lo, u"A3"_s);
    row("lo after missing rows", lo, u"A5"_s, CellType::text, u"CR0000002"_s);
    row("lo negative", lo, u"B5"_s, CellType::integer, u"-3"_s);
    row("lo short decimal", lo, u"C5"_s, CellType::real, u"0.1"_s);
    // The word NULL is an ordinary text to the reader; it is not turned into an empty cell.
    row("lo NULL text", lo, u"H5"_s, CellType::text, u"NULL"_s);

    const QString op = u"openpyxl.xlsx"_s;
    row("op inline header", op, u"A1"_s, CellType::text, u"Kod"_s);
    row("op inline text", op, u"B2"_s, CellType::text, u"Çay 1 kg"_s);
    row("op decimal", op, u"C2"_s, CellType::real, u"12.5"_s);
    row("op whole number", op, u"D2"_s, CellType::integer, u"1500"_s);
    row("op date", op, u"E2"_s, CellType::date, u"2026-01-01T00:00:00.000Z"_s);
    row("op built-in time format", op, u"F2"_s, CellType::time, u"10:30:15"_s);
    row("op boolean", op, u"G2"_s, CellType::boolean, u"true"_s);
    row("op leading zero text", op, u"H2"_s, CellType::text, u"06100"_s);
    // A number format other than a date must leave the value alone, so 25 percent stays the real
    // 0.25.
    row("op percent is no date", op, u"I2"_s, CellType::real, u"0.25"_s);
    // A formula saved without a computed result gives no cell, as there is no value to show.
    none("op formula without a result", op, u"J2"_s);
    row("op past Z", op, u"AB2"_s, CellType::text, u"sağ uç"_s);
    none("op missing row", op, u"A4"_s);
    // Blanks around a text survive the reader; trimming is left to whoever uses the sheet.
    row("op blanks kept", op, u"A5"_s, CellType::text, u"  STK2  "_s);
    // The kind follows the way the number is written in the file: plain digits give an integer,
    // although the writing program held a real. The last row of this table shows the opposite
    // case, where an exponent makes it the real "1500.0".
    row("op whole real written as digits", op, u"C5"_s, CellType::integer, u"1500"_s);
    row("op date-time", op, u"E5"_s, CellType::date, u"2026-03-14T09:05:07.000Z"_s);
    row("op false", op, u"G5"_s, CellType::boolean, u"false"_s);

    const QString hand = u"elle.xlsx"_s;
    row("hand shared string", hand, u"A1"_s, CellType::text, u"Ad"_s);
    // Cells may leave out their reference; each then takes the column after the cell before it.
    row("hand cells without reference", hand, u"D1"_s, CellType::text, u"Sonuc"_s);
    // Runs of a shared string are joined, but its phonetic reading is not part of the text.
    row("hand runs joined, phonetic left out", hand, u"A2"_s, CellType::text, u"Tokyo"_s);
    row("hand entity and blanks", hand, u"B2"_s, CellType::text, u" a&b "_s);
    row("hand ISO date cell", hand, u"C2"_s, CellType::date, u"2026-02-03T04:05:06.000Z"_s);
    row("hand formula text", hand, u"D2"_s, CellType::text, u"Tokyo!"_s);
    row("hand error", hand, u"B4"_s, CellType::error, u"#DIV/0!"_s);
    row("hand exponent keeps .0", hand, u"C4"_s, CellType::real, u"1500.0"_s);
}

void TestXlsxReader::cells()
{
    QFETCH(QString, file);
    QFETCH(QString, cell);
    QFETCH(bool, present);
    QFETCH(CellType, type);
    QFETCH(QString, text);

    const QByteArray bytes = fixture(file);
    // Tells a missing test file apart from a reader that refuses it.
    QVERIFY(!bytes.isEmpty());
    QString error;
    const auto sheet = xlsx::readSheet(bytes, &error);
    QVERIFY2(sheet, qPrintable(error));
    const Ref r = ref(cell);
    // cell() gives a null pointer for an absent cell, which is what the "present" column is
    // compared with.
    const xlsx::Cell *c = sheet->cell(r.row, r.column);
    QCOMPARE(c != nullptr, present);
    // Asked without checking for the cell first: text() by position must cope with an absent cell
    // and give an empty text.
    QCOMPARE(sheet->text(r.row, r.column), text);
    // Only a cell that exists has a kind, so the filler kind in the rows for absent cells is not
    // compared.
    if (c)
        QCOMPARE(c->type, type);
}

void TestXlsxReader::shapeOfSheets_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("sheets");

    // The counts reach to the last used cell: A5 makes 5 rows although some rows are missing, and
    // AC, index 28, makes 29 columns. The openpyxl sheet ends at AB, index 27, hence 28.
    QTest::newRow("libreoffice") << u"libreoffice.xlsx"_s << u"Liste"_s << 5 << 29 << QStringList { u"Liste"_s, u"Diger"_s };
    QTest::newRow("openpyxl") << u"openpyxl.xlsx"_s << u"Kartlar"_s << 5 << 28 << QStringList { u"Kartlar"_s, u"Ikinci"_s };
    // With no sheet name given, the first sheet is the first one listed in the workbook part,
    // whatever order the files have in the archive.
    QTest::newRow("hand, first sheet by workbook order")
        << u"elle.xlsx"_s << u"Birinci"_s << 4 << 4 << QStringList { u"Birinci"_s, u"Son"_s, u"Ozel"_s };
}

void TestXlsxReader::shapeOfSheets()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QStringList, sheets);

    const QByteArray bytes = fixture(file);
    const auto sheet = xlsx::readSheet(bytes);
    QVERIFY(sheet);
    QCOMPARE(sheet->name, name);
    QCOMPARE(sheet->rowCount(), rows);
    QCOMPARE(sheet->columnCount(), columns);
    // The names come from a separate call that lists all sheets without choosing one.
    QCOMPARE(xlsx::sheetNames(bytes), sheets);
    // Missing rows are there, empty.
    QVERIFY(sheet->row(2).empty());
    // Cells of a row come in column order.
    for (int r = 0; r < sheet->rowCount(); ++r) {
        const auto cells = sheet->row(r);
        // Starting at 1 keeps i - 1 from wrapping round on a row without cells. The strict
        // comparison also rules out two cells in the same column.
        for (size_t i = 1; i < cells.size(); ++i)
            QVERIFY(cells[i - 1].column < cells[i].column);
    }
}

void TestXlsxReader::namedSheet()
{
    QString error;
    // The third argument selects a sheet by name; this one is not the first, so reading it proves
    // that the name is used.
    auto second = xlsx::readSheet(fixture(u"libreoffice.xlsx"_s), &error, u"Diger"_s);
    QVERIFY2(second, qPrintable(error));
    QCOMPARE(second->text(0, 0), u"ikinci sayfa"_s);
    QCOMPARE(second->rowCount(), 1);

    auto last = xlsx::readSheet(fixture(u"elle.xlsx"_s), &error, u"Son"_s);
    QVERIFY2(last, qPrintable(error));
    QCOMPARE(last->text(0, 0), u"son sayfa"_s);

    // An unknown name is an error that quotes it; the reader does not fall back to the first
    // sheet.
    QVERIFY(!xlsx::readSheet(fixture(u"openpyxl.xlsx"_s), &error, u"Yok"_s));
    QCOMPARE(error, u"\"Yok\" adlı sayfa bulunamadı."_s);
}

void TestXlsxReader::markupAroundCells_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("text");

    // These cells sit in the sheet "Ozel", written by hand to hold markup that is valid XML but
    // unusual in a workbook.
    QTest::newRow("references, '>' in an attribute") << u"A1"_s << true << u"Çiğ <&> \"'"_s;
    // A cell without content and one with an empty value both count as absent, so formatting alone
    // makes no cell.
    QTest::newRow("self-closing cell") << u"B1"_s << false << QString();
    QTest::newRow("CDATA, single quotes") << u"C1"_s << true << u"<ham> & metin"_s;
    // A line end inside a text is kept and reads as a single newline.
    QTest::newRow("line end") << u"D1"_s << true << u"iki\nsatır"_s;
    QTest::newRow("empty value") << u"E1"_s << false << QString();
    QTest::newRow("formula with blanks around its result") << u"F1"_s << true << u"2"_s;
}

void TestXlsxReader::markupAroundCells()
{
    QFETCH(QString, cell);
    QFETCH(bool, present);
    QFETCH(QString, text);

    QString error;
    // The rows share one file and one sheet; just the cell looked at changes.
    const auto sheet = xlsx::readSheet(fixture(u"elle.xlsx"_s), &error, u"Ozel"_s);
    QVERIFY2(sheet, qPrintable(error));
    const Ref r = ref(cell);
    QCOMPARE(sheet->cell(r.row, r.column) != nullptr, present);
    QCOMPARE(sheet->text(r.row, r.column), text);
}

// A sheet far larger than one chunk of the stream: every cell comes back.
void TestXlsxReader::bigSheetAcrossChunks()
{
    QTemporaryDir dir;
    // The writing library takes its path as bytes, so the name is encoded here and decoded again
    // before Qt opens the file.
    const QByteArray path = QFile::encodeName(dir.filePath(u"buyuk.xlsx"_s));
    lxw_workbook *wb = workbook_new(path.constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Veri");
    constexpr int rows = 60000;
    for (int r = 0; r < rows; ++r) {
        // The ampersand and the angle bracket have to be escaped in XML, so 60,000 character
        // references are spread through the text and some may fall across the end of a chunk.
        worksheet_write_string(ws, lxw_row_t(r), 0, QByteArray("K&<" + QByteArray::number(r)).constData(), nullptr);
        worksheet_write_number(ws, lxw_row_t(r), 1, r + 0.5, nullptr);
        // Column index 28 is AC, which leaves a gap after B and makes the references longer than
        // one letter.
        worksheet_write_number(ws, lxw_row_t(r), 28, r, nullptr);
    }
    // Closing is what writes the file and releases the workbook, so it must come before the file
    // is opened for reading; wb and ws must not be used after it.
    QCOMPARE(workbook_close(wb), LXW_NO_ERROR);
    QFile file(QFile::decodeName(path));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString error;
    const auto sheet = xlsx::readSheet(file.readAll(), &error);
    QVERIFY2(sheet, qPrintable(error));
    QCOMPARE(sheet->rowCount(), rows);
    // Three cells a row, 180,000 in all: none lost and none doubled where a chunk ends.
    QCOMPARE(sheet->cellCount(), qsizetype(rows) * 3);
    for (int r = 0; r < rows; ++r) {
        QCOMPARE(sheet->text(r, 0), u"K&<"_s + QString::number(r));
        // The expected text comes from the same real-number formatting that the JSON code uses, so
        // the column of halves compares exactly, for example "0.5" in the first row.
        QCOMPARE(sheet->text(r, 1), QString::fromStdString(json::realText(r + 0.5)));
        QCOMPARE(sheet->cell(r, 28)->integer, r);
    }
}

void TestXlsxReader::notAWorkbook_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // One message serves the inputs that are no archive or hold no workbook; the old binary format
    // has its own, which tells the user what to do.
    const QString notXlsx = u"Dosya bir .xlsx çalışma kitabı değil."_s;
    const QByteArray good = fixture(u"libreoffice.xlsx"_s);
    QTest::newRow("xls") << fixture(u"libreoffice.xls"_s)
                         << u"Dosya eski Excel 97-2003 (.xls) biçiminde; .xlsx olarak kaydedip yeniden seçin."_s;
    // Half the file lacks the end, and that is where a zip archive keeps its directory.
    QTest::newRow("truncated archive") << good.left(good.size() / 2) << notXlsx;
    QTest::newRow("text file") << QByteArray("Kod;Ad\nSTK1;Çay\n") << notXlsx;
    QTest::newRow("empty file") << QByteArray() << notXlsx;
    // The replacement has the same length as the original name, so the offsets in the archive stay
    // right. The archive itself still opens and just the workbook part cannot be found.
    QTest::newRow("zip without a workbook") << fixture(u"openpyxl.xlsx"_s).replace("xl/workbook.xml", "xl/workbook.xmx")
                                            << notXlsx;
    // The sheet's path in the message is not the usual one, so the error must name the part that
    // was really read. What follows the colon is not fixed by the test.
    QTest::newRow("sheet XML broken off") << fixture(u"bozuk_sayfa.xlsx"_s)
                                          << u"Çalışma kitabı bozuk (kitap/sayfalar/b.xml): "_s;
}

void TestXlsxReader::notAWorkbook()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    QString error;
    QVERIFY(!xlsx::readSheet(bytes, &error));
    // Compares the beginning only, because the XML error for the broken sheet carries further
    // detail after the expected text.
    QVERIFY2(error.startsWith(message), qPrintable(error));
}

// Damaged and hostile workbooks: each gives the reader's clear error, in little memory and time.
void TestXlsxReader::damagedWorkbooks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString sheet = u"xl/worksheets/sheet1.xml"_s;
    // An opened sheet and row. The cases below append their own ending to it, cut off or complete.
    const QByteArray head = R"(<?xml version="1.0"?><worksheet><sheetData><row r="1">)";
    // 32 MB of one letter, more than the 24 MB the test allows as peak memory, so a reader that
    // collects the whole run fails even if it ends with the right message.
    const QByteArray huge(32 << 20, 'a');
    const QString broken = u"Çalışma kitabı bozuk (%1): "_s;
    const QString truncated = broken.arg(sheet) + u"beklenmeyen dosya sonu"_s;

    // A control: if the handmade workbook itself could not be read, the refusals below would prove
    // nothing.
    QTest::newRow("control: the workbook reads") << workbook() << QString();
    QTest::newRow("text after the last tag") << workbook(sheet, head + R"(<c r="A1"><v>1</v></c></row>  sonra)") << truncated;
    QTest::newRow("cut inside a value") << workbook(sheet, head + R"(<c r="A1"><v>12)") << truncated;
    // Here the text ends inside "&am", and the unfinished reference is reported rather than the
    // end of the file.
    QTest::newRow("cut inside a reference") << workbook(sheet, head + R"(<c r="A1" t="str"><v>a&am)")
                                            << broken.arg(sheet) + u"geçersiz karakter başvurusu"_s;
    QTest::newRow("cut inside a tag") << workbook(sheet, head + R"(<c r="A1)") << truncated;

    // A DOCTYPE in any part: its entities could blow a 2 KB part up to gigabytes.
    QByteArray entities = R"(<?xml version="1.0"?><!DOCTYPE sst [<!ENTITY e ")" + QByteArray(1000, 'x') + R"(">]><sst><si><t>)";
    // 300 KB of references that would expand to 100 million characters, as each stands for a
    // thousand. The part must be refused at the DOCTYPE, before an entity is expanded.
    for (int i = 0; i < 100000; ++i)
        entities += "&e;";
    entities += "</t></si></sst>";
    QTest::newRow("DOCTYPE in shared strings") << workbook(u"xl/sharedStrings.xml"_s, entities)
                                               << broken.arg(u"xl/sharedStrings.xml"_s) + u"DOCTYPE"_s;
    // A small declaration in front of each part in turn: the refusal must not depend on which part
    // carries it or on how large the entity is.
    const QByteArray doctype = R"(<?xml version="1.0"?><!DOCTYPE x [<!ENTITY e "x">]>)";
    QTest::newRow("DOCTYPE in the workbook")
        << workbook(u"xl/workbook.xml"_s, doctype + R"(<workbook><sheets><sheet name="&e;" r:id="rId1"/></sheets></workbook>)")
        << broken.arg(u"xl/workbook.xml"_s) + u"DOCTYPE"_s;
    QTest::newRow("DOCTYPE in the relationships")
        << workbook(u"xl/_rels/workbook.xml.rels"_s, doctype + "<Relationships/>")
        << broken.arg(u"xl/_rels/workbook.xml.rels"_s) + u"DOCTYPE"_s;
    QTest::newRow("DOCTYPE in the root relationships")
        << workbook(u"_rels/.rels"_s, doctype + "<Relationships/>") << broken.arg(u"_rels/.rels"_s) + u"DOCTYPE"_s;
    QTest::newRow("DOCTYPE in the styles") << workbook(u"xl/styles.xml"_s, doctype + "<styleSheet/>")
                                           << broken.arg(u"xl/styles.xml"_s) + u"DOCTYPE"_s;
    // The sheet part words its refusal differently from the others, hence another expected text.
    QTest::newRow("DOCTYPE in the sheet") << workbook(sheet, doctype + "<worksheet/>")
                                          << broken.arg(sheet) + u"beklenmeyen bildirim"_s;

    // XFD is the last column, index 16383. The next cell has no reference and would take index
    // 16384, so the limit must also hold for columns that are counted on.
    QTest::newRow("cell past the column limit without a reference")
        << workbook(sheet, head + R"(<c r="XFD1"><v>1</v></c><c><v>2</v></c></row></sheetData></worksheet>)")
        << broken.arg(sheet) + u"16384 sütun sınırı aşıldı"_s;

    // Runs of tens of megabytes without a '<' stop at the limits instead of being held whole.
    QTest::newRow("huge value") << workbook(sheet, head + R"(<c r="A1" t="str"><v>)" + huge + "</v></c></row></sheetData></worksheet>")
                                << broken.arg(sheet) + u"hücre değeri 32.767 karakter sınırını aşıyor"_s;
    QTest::newRow("huge attribute") << workbook(sheet, head + R"(<c r="A1" x=")" + huge + R"("/></row></sheetData></worksheet>)")
                                    << broken.arg(sheet) + u"etiket ya da açıklama çok uzun"_s;
    QTest::newRow("huge comment") << workbook(sheet, head + "<!--" + huge + "--></row></sheetData></worksheet>")
                                  << broken.arg(sheet) + u"etiket ya da açıklama çok uzun"_s;
    // Just the part name is expected here and in the next case; the rest of the message is left
    // open.
    QTest::newRow("huge shared string")
        << workbook(u"xl/sharedStrings.xml"_s, "<sst><si><t>" + huge + "</t></si></sst>") << broken.arg(u"xl/sharedStrings.xml"_s);
    QTest::newRow("huge attribute in the workbook")
        << workbook(u"xl/workbook.xml"_s, R"(<workbook><sheets><sheet name=")" + huge + R"("/></sheets></workbook>)")
        << broken.arg(u"xl/workbook.xml"_s);

    // Elements inside elements, each part well formed: the XML reader would hold every open one.
    const auto nested
        = [](int depth) -> QByteArray { return QByteArray("<x>").repeated(depth) + QByteArray("</x>").repeated(depth); };
    // The limit counts every open element, the root included. Inside <styleSheet>, 49 nested
    // elements reach 50 and pass, while 50 reach 51 and are refused.
    const QString tooDeep = u"iç içe öğe derinliği 50 sınırını aşıyor"_s;
    const QByteArray styles = R"(<?xml version="1.0"?><styleSheet><cellXfs><xf numFmtId="0"/></cellXfs>)";
    QTest::newRow("nesting of 50 elements") << workbook(u"xl/styles.xml"_s, styles + nested(49) + "</styleSheet>") << QString();
    QTest::newRow("nesting of 51 elements") << workbook(u"xl/styles.xml"_s, styles + nested(50) + "</styleSheet>")
                                            << broken.arg(u"xl/styles.xml"_s) + tooDeep;
    // The nested elements are closed properly, so the part is well formed and depth is the sole
    // reason to refuse it.
    QTest::newRow("a million nested in the shared strings")
        << workbook(u"xl/sharedStrings.xml"_s, "<sst><si><t>Kod</t>" + nested(1'000'000) + "</si></sst>")
        << broken.arg(u"xl/sharedStrings.xml"_s) + tooDeep;
    // Depth must be limited in each part, not just in the styles, hence the repeats for the
    // workbook and its relationships.
    const QByteArray inWorkbook = R"(<workbook><sheets><sheet name="S"/></sheets>)" + nested(100'000) + "</workbook>";
    QTest::newRow("nested in the workbook") << workbook(u"xl/workbook.xml"_s, inWorkbook)
                                            << broken.arg(u"xl/workbook.xml"_s) + tooDeep;
    QTest::newRow("nested in the relationships")
        << workbook(u"xl/_rels/workbook.xml.rels"_s, "<Relationships>" + nested(100'000) + "</Relationships>")
        << broken.arg(u"xl/_rels/workbook.xml.rels"_s) + tooDeep;

    // One element with more attributes than any element of a workbook: refused before the XML
    // reader, which compares each attribute with all before it, sees them.
    const auto attributes = [](int count, int first = 0) {
        QByteArray out;
        // Numbering from `first` lets two calls add to the same element without repeating a name,
        // which would make the XML ill-formed and bring a different error.
        for (int i = first; i < first + count; ++i)
            out += " a" + QByteArray::number(i) + "=\"1\"";
        return out;
    };
    const QString tooMany = u"bir öğenin öznitelik sayısı 256 sınırını aşıyor"_s;
    const QByteArray bookHead
        = R"(<?xml version="1.0"?><workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    // The sheet element already has three attributes: name, sheetId and r:id. With 253 extra it
    // has 256 and passes; with 254 it is one over.
    const auto sheetOf = [&](int extra) -> QByteArray {
        return bookHead + R"(<sheet name="S" sheetId="1" r:id="rId1")" + attributes(extra) + "/></sheets></workbook>";
    };
    QTest::newRow("256 attributes") << workbook(u"xl/workbook.xml"_s, sheetOf(253)) << QString();
    QTest::newRow("257 attributes") << workbook(u"xl/workbook.xml"_s, sheetOf(254)) << broken.arg(u"xl/workbook.xml"_s) + tooMany;
    QTest::newRow("60,000 attributes in the workbook")
        << workbook(u"xl/workbook.xml"_s, sheetOf(60'000)) << broken.arg(u"xl/workbook.xml"_s) + tooMany;
    QTest::newRow("attributes in the root relationships")
        << workbook(u"_rels/.rels"_s, "<Relationships><Relationship" + attributes(300) + "/></Relationships>")
        << broken.arg(u"_rels/.rels"_s) + tooMany;
    QTest::newRow("attributes in the relationships") << workbook(u"xl/_rels/workbook.xml.rels"_s,
        "<Relationships" + attributes(20'000) + "/>") << broken.arg(u"xl/_rels/workbook.xml.rels"_s) + tooMany;
    QTest::newRow("attributes in the shared strings")
        << workbook(u"xl/sharedStrings.xml"_s, "<sst><si><t" + attributes(300) + ">Kod</t></si></sst>")
        << broken.arg(u"xl/sharedStrings.xml"_s) + tooMany;
    QTest::newRow("attributes in the styles")
        << workbook(u"xl/styles.xml"_s, "<styleSheet><cellXfs><xf" + attributes(300) + "/></cellXfs></styleSheet>")
        << broken.arg(u"xl/styles.xml"_s) + tooMany;
    QTest::newRow("attributes of a cell") << workbook(
        sheet, head + R"(<c r="A1" t="s")" + attributes(300) + "><v>0</v></c></row></sheetData></worksheet>")
                                          << broken.arg(sheet) + tooMany;
    QTest::newRow("attributes before the sheet data") << workbook(sheet,
        "<worksheet><sheetPr" + attributes(300)
            + R"(/><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)")
                                                      << broken.arg(sheet) + tooMany;
    // '=' in attribute values, comments, CDATA and processing instructions is no attribute.
    const QByteArray equals(1000, '=');
    // Text that looks like an element with 300 attributes, enough to be refused if it were counted
    // as one.
    const QByteArray fakeTag = "<x" + attributes(300) + ">";
    // The look-alikes stand in a processing instruction, a comment, an attribute value and a CDATA
    // section. The workbook must read as usual, with "Kod" still the first shared string.
    QTest::newRow("equals signs that are no attributes")
        << workbook({ { u"xl/workbook.xml"_s,
                          bookHead + "<?pi" + attributes(300) + "?><!--" + fakeTag + R"(--><sheet name=")" + equals
                              + R"(" sheetId="1" r:id="rId1"/></sheets></workbook>)" },
               { u"xl/sharedStrings.xml"_s, "<sst><si><t>Kod</t></si><si><t><![CDATA[" + fakeTag + "]]></t></si></sst>" } })
        << QString();
    // A part larger than the first read: the attributes are counted across the cut, which here
    // falls inside "<!--" (a read brings 1 MB) or inside the element.
    const qsizetype firstRead = 1 << 20;
    // Pads a comment so that everything up to the end of `before` is exactly one read long; the 3
    // is the length of "-->". The text in `rest` then starts with the second read, so a change of
    // the read size needs firstRead changed as well.
    const auto cutAt = [&](const QByteArray &before, const QByteArray &rest) -> QByteArray {
        const QByteArray start = bookHead + "<!--";
        const QByteArray padding(firstRead - start.size() - 3 - before.size(), ' ');
        return start + padding + "-->" + before + rest;
    };
    // The first read ends with "<!" and the next begins with "--". The look-alike tag that follows
    // must still be recognised as part of a comment.
    QTest::newRow("a comment cut between reads") << workbook(
        u"xl/workbook.xml"_s, cutAt("<!", "--" + fakeTag + R"(--><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"))
                                                 << QString();
    // The cut leaves 103 attributes before it and 200 after. Neither side passes 256 by itself, so
    // the element is refused only if the count carries over to the next read.
    QTest::newRow("an element cut between reads") << workbook(u"xl/workbook.xml"_s,
        cutAt(R"(<sheet name="S" sheetId="1" r:id="rId1")" + attributes(100), attributes(200, 100) + "/></sheets></workbook>"))
                                                  << broken.arg(u"xl/workbook.xml"_s) + tooMany;

    // Namespace declarations in scope past what a workbook declares: refused before the XML reader,
    // which looks each prefixed name up through every declaration in scope, sees them. `levels`
    // elements nested, each declaring `each`, around `inside` (by default a name of the first prefix).
    const auto declaring = [](int levels, int each, const QByteArray &inside = "<n0_0:x/>") -> QByteArray {
        QByteArray out;
        for (int l = 0; l < levels; ++l) {
            out += "<d";
            for (int i = 0; i < each; ++i) {
                // The level and the number make each prefix unique, so no declaration repeats or
                // hides another and each one adds to the count.
                const QByteArray name = QByteArray::number(l) + '_' + QByteArray::number(i);
                out += " xmlns:n" + name + "=\"urn:" + name + '"';
            }
            out += '>';
        }
        // Everything in `inside` has all the levels in scope. The default name uses the outermost
        // prefix, and the closing tags follow so that the part is well formed.
        return out + inside + QByteArray("</d>").repeated(levels);
    };
    const QString tooManyNamespaces = u"kapsamdaki ad alanı bildirimi sayısı 64 sınırını aşıyor"_s;
    const QByteArray sheetHead = "<sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>";
    // The workbook's root declares the relationships' prefix: one more in scope.
    QTest::newRow("64 namespace declarations in scope")
        << workbook(u"xl/workbook.xml"_s, bookHead + declaring(9, 7) + sheetHead + "</sheets></workbook>") << QString();
    // 8 levels of 8 give 64, and the root's own declaration makes 65. The case above has 9 times
    // 7, which is 63, and with the root's reaches exactly 64.
    QTest::newRow("65 namespace declarations in scope")
        << workbook(u"xl/workbook.xml"_s, bookHead + declaring(8, 8) + sheetHead + "</sheets></workbook>")
        << broken.arg(u"xl/workbook.xml"_s) + tooManyNamespaces;
    // 6,000 declarations in total but no more than 60 at once, as each element closes before the
    // next opens. A count that is not lowered at the closing tag would refuse this workbook.
    QTest::newRow("declarations that leave scope with their element")
        << workbook(u"xl/styles.xml"_s, styles + declaring(1, 60).repeated(100) + "</styleSheet>") << QString();
    // As a hostile workbook has them: 48 levels of 250 around two million names of the first prefix,
    // 18 MB that deflate to a few kilobytes; each name was a search through 12,000 declarations.
    QTest::newRow("48 levels of 250 declarations")
        << workbook(u"xl/styles.xml"_s, styles + declaring(48, 250, QByteArray("<n0_0:x/>").repeated(2'000'000)) + "</styleSheet>")
        << broken.arg(u"xl/styles.xml"_s) + tooManyNamespaces;
    // This root declares a default namespace, which counts like a prefixed one: 2 levels of 32
    // give 64, and the root's makes 65.
    const QByteArray relsHead = R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    QTest::newRow("declarations in the root relationships")
        << workbook(u"_rels/.rels"_s,
               relsHead + declaring(2, 32)
                   + R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)")
        << broken.arg(u"_rels/.rels"_s) + tooManyNamespaces;
    QTest::newRow("declarations in the relationships")
        << workbook(u"xl/_rels/workbook.xml.rels"_s,
               relsHead + declaring(5, 13)
                   + R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)")
        << broken.arg(u"xl/_rels/workbook.xml.rels"_s) + tooManyNamespaces;
    // No other declaration is in scope in this part, so 13 levels of 5 alone give the 65.
    QTest::newRow("declarations in the shared strings")
        << workbook(u"xl/sharedStrings.xml"_s, "<sst><si><t>Kod</t></si>" + declaring(13, 5) + "</sst>")
        << broken.arg(u"xl/sharedStrings.xml"_s) + tooManyNamespaces;
    // 65 declarations on one element with nothing inside it: the element is refused for what it
    // declares, even if no prefixed name follows.
    QTest::newRow("declarations in the styles") << workbook(u"xl/styles.xml"_s, styles + declaring(1, 65, {}) + "</styleSheet>")
                                                << broken.arg(u"xl/styles.xml"_s) + tooManyNamespaces;
    QTest::newRow("declarations before the sheet data")
        << workbook(sheet, "<worksheet>" + declaring(5, 13) + R"(<sheetData><row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>12</v></c></row></sheetData></worksheet>)")
        << broken.arg(sheet) + tooManyNamespaces;
    // On a row and its cells: each cell's own leave scope with it.
    const auto declared = [](int count, const char *prefix) -> QByteArray {
        QByteArray out;
        for (int i = 0; i < count; ++i)
            out += QByteArray(" xmlns:") + prefix + QByteArray::number(i) + "=\"urn:" + QByteArray::number(i) + '"';
        return out;
    };
    // Counts for the larger case: 1 on the worksheet, 40 on the row and 24 on a cell make 65. With
    // 23 it is 64, and the second cell must start again from the 41 outside it; if the first
    // cell's stayed in scope, that would be 87.
    const auto declaredCells = [&](int onRow, int onCells) -> QByteArray {
        return workbook(sheet, R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1")"
                + declared(onRow, "r") + R"(><c r="A1" t="s")" + declared(onCells, "c") + R"(><v>0</v></c><c r="B1")"
                + declared(onCells, "c") + "><v>12</v></c></row></sheetData></worksheet>");
    };
    QTest::newRow("declarations on a row and its cells, 64 in scope") << declaredCells(40, 23) << QString();
    QTest::newRow("declarations on a row and its cells, 65 in scope") << declaredCells(40, 24)
                                                                      << broken.arg(sheet) + tooManyNamespaces;
}

void TestXlsxReader::damagedWorkbooks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);

    QString error;
    std::optional<xlsx::Sheet> sheet;
    // The sheet is declared outside the measured call so that the result can be examined
    // afterwards, with memory and processor time both covering the read alone.
    const testing::Cost cost = testing::costOf([&] { sheet = xlsx::readSheet(bytes, &error); });
    // An empty message means that the workbook must read, with the default cells intact. This
    // keeps the limits from being met by refusing too much.
    if (message.isEmpty()) {
        QVERIFY2(sheet, qPrintable(error));
        QCOMPARE(sheet->text(0, 0), u"Kod"_s);
        QCOMPARE(sheet->text(0, 1), u"12"_s);
    } else {
        QVERIFY(!sheet);
        QVERIFY2(error.startsWith(message), qPrintable(error));
    }
    // Generous against a sanitizer build on a loaded machine, far below what the faults cost.
    QVERIFY2(cost.peakBytes < (24 << 20), qPrintable(QString::number(cost.peakBytes)));
    // Processor time, not elapsed time, so other work on the machine weighs less on the result.
    QVERIFY2(cost.cpuMs < 3000, qPrintable(QString::number(cost.cpuMs)));
}

// Workbooks that hold far too much of one thing, each part within its own limits, are refused as
// they are read: small versions of each kind against a lowered budget.
void TestXlsxReader::workbookBudget_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // A missing file gives an empty array, which the test refuses before reading, so a lost test
    // file cannot pass as a refused workbook.
    auto crafted = [](const QString &kind) {
        QFile file(QFINDTESTDATA(u"../fuzz/regressions/xlsx/budget-"_s + kind + u".xlsx"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString tooBig = u"Çalışma kitabı çok büyük: "_s;
    QTest::newRow("control: a workbook of another program") << fixture(u"libreoffice.xlsx"_s) << QString();
    // Each of its rows refers to one shared string of a million characters with a blank at its end:
    // longer than a cell holds.
    QFile trimmed(QFINDTESTDATA(u"../fuzz/regressions/xlsx/shared-string-trimmed-per-cell.xlsx"_s));
    QTest::newRow("one string of a million characters in every row")
        << (trimmed.open(QIODevice::ReadOnly) ? trimmed.readAll() : QByteArray())
        << u"Çalışma kitabı bozuk (xl/sharedStrings.xml): paylaşılan metin 32.767 karakter sınırını aşıyor"_s;
    // A string as long as a cell holds, with a blank at its end, in the first cell of each row: the
    // rows share its trimmed text, and each cell counts its characters.
    const auto longTextIn = [](int rows) {
        // Row 1 holds the header "Kod", since the test reads the rows under their headers; the
        // long texts start in row 2, which is why the loop runs to rows + 1.
        QByteArray cells = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
        for (int r = 2; r <= rows + 1; ++r)
            cells
                += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) + "\" t=\"s\"><v>1</v></c></row>";
        return workbook(
            { { u"xl/sharedStrings.xml"_s, "<sst><si><t>Kod</t></si><si><t>" + QByteArray(32766, 'x') + " </t></si></sst>" },
                { u"xl/worksheets/sheet1.xml"_s, cells + "</sheetData></worksheet>" } });
    };
    // The string is 32,767 characters with its blank and 32,766 without. Thirty cells make
    // 982,980, under the lowered limit of 1,000,000; the 31 of the next case make 1,015,746.
    QTest::newRow("one text as long as a cell holds in 30 rows") << longTextIn(30) << QString();
    QTest::newRow("one text as long as a cell holds in 31 rows")
        << longTextIn(31) << tooBig + u"hücre metinlerinin karakter sayısı 1.000.000 sınırını aşıyor."_s;
    // Long shared strings, each in one row or in none: every string counts its characters once.
    const auto longTexts = [](int count, bool referred) -> QByteArray {
        QByteArray strings = "<sst><si><t>Kod</t></si>";
        QByteArray cells = R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row>)";
        // Strings are numbered from 1 because index 0 is the header, and string i goes in row i +
        // 1.
        for (int i = 1; i <= count; ++i) {
            strings += "<si><t>" + QByteArray(32767, 'y') + "</t></si>";
            const QByteArray r = QByteArray::number(i + 1);
            // Without these rows the strings stay in the table with no cell that uses them.
            if (referred)
                cells += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + QByteArray::number(i) + "</v></c></row>";
        }
        return workbook({ { u"xl/sharedStrings.xml"_s, strings + "</sst>" },
            { u"xl/worksheets/sheet1.xml"_s, cells + "</sheetData></worksheet>" } });
    };
    // 30 times 32,767 is 983,010, which passes only if a string and the one cell that uses it are
    // not both counted. With 31 strings the sum is 1,015,777, and it is refused even though no
    // cell refers to them.
    QTest::newRow("30 texts as long as a cell holds, each in a row") << longTexts(30, true) << QString();
    QTest::newRow("31 texts as long as a cell holds that no cell refers to")
        << longTexts(31, false) << tooBig + u"hücre metinlerinin karakter sayısı 1.000.000 sınırını aşıyor."_s;
    QTest::newRow("shared strings") << crafted(u"shared-strings"_s) << tooBig + u"metin sayısı 10.000 sınırını aşıyor."_s;
    QTest::newRow("relationships") << crafted(u"relationships"_s) << tooBig + u"ilişki sayısı 1.000 sınırını aşıyor."_s;
    QTest::newRow("sheets") << crafted(u"sheets"_s) << tooBig + u"sayfa sayısı 100 sınırını aşıyor."_s;
    QTest::newRow("cell formats") << crafted(u"cell-formats"_s) << tooBig + u"biçim sayısı 1.000 sınırını aşıyor."_s;
    QTest::newRow("rows of 16,384 columns") << crafted(u"wide-rows"_s) << tooBig + u"hücre sayısı 100.000 sınırını aşıyor."_s;
    // Every kind of excess at once: the relationships are expected in the message, so theirs is
    // the limit reached first.
    QTest::newRow("all of them together") << crafted(u"together"_s) << tooBig + u"ilişki sayısı 1.000 sınırını aşıyor."_s;
    // No single part has to be too large here; the unpacked bytes are added up over the parts.
    QTest::newRow("bytes across parts") << crafted(u"bytes-across-parts"_s) << tooBig + u"açılmış boyutu 4 MB sınırını aşıyor."_s;
}

void TestXlsxReader::workbookBudget()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(!bytes.isEmpty());
    // Lowered limits let small files reach each of them quickly. The numbers in the expected
    // messages are these, so they have to be changed together.
    const xlsx::Limits lowered { .bytes = 4 << 20, .strings = 10'000, .relationships = 1'000, .sheets = 100, .styles = 1'000,
        .cells = 100'000, .characters = 1'000'000 };

    // As the import screen reads a file: the sheet, then its rows under their headers.
    QString error;
    std::optional<ExcelSatirlar> rows;
    const testing::Cost cost = testing::costOf([&] {
        // The rows are made only if the sheet could be read, and the sheet is gone when the call
        // ends. A refusal at either step leaves `rows` empty with the reason in `error`.
        if (const auto sheet = xlsx::readSheet(bytes, &error, {}, lowered))
            rows = ExcelSatirlar::oku(*sheet, &error);
    });
    if (message.isEmpty()) {
        QVERIFY2(rows, qPrintable(error));
        // A workbook that reads but yields no rows would make the accepted cases meaningless.
        QVERIFY(rows->size() > 0);
    } else {
        QVERIFY(!rows);
        QCOMPARE(error, message);
    }
    QVERIFY2(cost.peakBytes < (24 << 20), qPrintable(QString::number(cost.peakBytes)));
    // A tighter bound than for the damaged workbooks, since the budget is lowered too.
    QVERIFY2(cost.cpuMs < 1000, qPrintable(QString::number(cost.cpuMs)));

    // The sheet list stops at the same limits where they lie in the parts it reads.
    if (message.contains(u"sayfa sayısı"_s) || message.contains(u"ilişki sayısı"_s)) {
        QVERIFY(xlsx::sheetNames(bytes, &error, lowered).isEmpty());
        QCOMPARE(error, message);
    }
}

void TestXlsxReader::numbersUnderDateFormats_data()
{
    QTest::addColumn<int>("style"); // 1: a date format, 2: a time format
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<CellType>("type");
    QTest::addColumn<QString>("text");

    // The last day with a time of day: the half is noon. One day later, in the next row, there is
    // no date to show and the value stays a plain integer.
    QTest::newRow("last day") << 1 << QByteArray("2958465.5") << CellType::date << u"9999-12-31T12:00:00.000Z"_s;
    QTest::newRow("day after the last") << 1 << QByteArray("2958466") << CellType::integer << u"2958466"_s;
    // The lower end: this serial is the first day of year 1, and one less falls back to the
    // integer.
    QTest::newRow("first day of year 1") << 1 << QByteArray("-693594") << CellType::date << u"0001-01-01T00:00:00.000Z"_s;
    QTest::newRow("day before year 1") << 1 << QByteArray("-693595") << CellType::integer << u"-693595"_s;
    // A value far outside any date keeps its kind and its text as a real, and is not forced into a
    // date or an integer.
    QTest::newRow("date past any") << 1 << QByteArray("1E300") << CellType::real << u"1e+300"_s;
    QTest::newRow("date before any") << 1 << QByteArray("-1.5E19") << CellType::real << u"-15000000000000000000.0"_s;
    // A fraction of a day: 0.4375 times 24 is 10.5 hours, shown as 10:30:00.
    QTest::newRow("time of day") << 2 << QByteArray("0.4375") << CellType::time << u"10:30:00"_s;
    // Hours are not cut at 24. 2958465.5 days times 24 give 71,003,172 hours, and the negative
    // value in the next row keeps its sign in front.
    QTest::newRow("hours of the last day") << 2 << QByteArray("2958465.5") << CellType::time << u"71003172:00:00"_s;
    QTest::newRow("negative hours") << 2 << QByteArray("-2958465.5") << CellType::time << u"-71003172:00:00"_s;
    QTest::newRow("time past any") << 2 << QByteArray("1E300") << CellType::real << u"1e+300"_s;
    QTest::newRow("time before any") << 2 << QByteArray("-1.1E14") << CellType::real << u"-110000000000000.0"_s;
}

// A number under a date or time format is shown as one only where there is a date or time to
// show; past that it stays the number it is.
void TestXlsxReader::numbersUnderDateFormats()
{
    QFETCH(int, style);
    QFETCH(QByteArray, value);
    QFETCH(CellType, type);
    QFETCH(QString, text);

    // The cell's style is a position in cellXfs, not a format number. Position 1 leads to format
    // 14, a built-in date, and position 2 to format 21, a built-in time.
    const QByteArray bytes = workbook({
        { u"xl/styles.xml"_s,
            R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="21"/></cellXfs></styleSheet>)" },
        { u"xl/worksheets/sheet1.xml"_s,
            R"(<worksheet><sheetData><row r="1"><c r="A1" s=")" + QByteArray::number(style) + R"("><v>)" + value
                + "</v></c></row></sheetData></worksheet>" },
    });
    QString error;
    const auto sheet = xlsx::readSheet(bytes, &error);
    QVERIFY2(sheet, qPrintable(error));
    // Checked before the next line goes through the pointer, so an absent cell is a failed test
    // and not a crash.
    QVERIFY(sheet->cell(0, 0));
    QCOMPARE(sheet->cell(0, 0)->type, type);
    QCOMPARE(sheet->text(0, 0), text);
}

void TestXlsxReader::cellTextLimit_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // empty: A1 reads, of `length` characters
    QTest::addColumn<int>("length");

    constexpr int most = 32767;
    const QString sheet = u"xl/worksheets/sheet1.xml"_s;
    const QString broken = u"Çalışma kitabı bozuk (%1): "_s;
    const QString sharedTooLong = broken.arg(u"xl/sharedStrings.xml"_s) + u"paylaşılan metin 32.767 karakter sınırını aşıyor"_s;
    const QString cellTooLong = broken.arg(sheet) + u"hücre değeri 32.767 karakter sınırını aşıyor"_s;
    // Builds a workbook whose A1 refers to shared string 0, with the shared strings under test.
    const auto shared = [](const QByteArray &items) {
        return workbook({ { u"xl/sharedStrings.xml"_s, "<sst>" + items + "</sst>" },
            { u"xl/worksheets/sheet1.xml"_s,
                R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)" } });
    };
    // Builds a workbook in which A1 itself carries the value, so errors must name the sheet part
    // instead of the shared strings.
    const auto cell = [&sheet](const QByteArray &attributes, const QByteArray &content) {
        return workbook(sheet,
            R"(<worksheet><sheetData><row r="1"><c r="A1" )" + attributes + ">" + content + "</c></row></sheetData></worksheet>");
    };
    const auto inlineText = [&cell](const QByteArray &text) { return cell(R"(t="inlineStr")", "<is><t>" + text + "</t></is>"); };
    const QByteArray a(most, 'a');
    // 32,767 characters in 65,534 bytes: a limit that counted bytes would refuse a text that a
    // cell may hold.
    const QByteArray s = QString(most, u'ş').toUtf8(); // two bytes a character
    const QByteArray han = QString(most, u'漢').toUtf8(); // three bytes a character
    // A character outside the first Unicode plane takes two UTF-16 units, and the limit counts
    // those units, as QString's size() does.
    const QByteArray face = QString::fromUcs4(U"😀").toUtf8(); // two characters in four bytes

    QTest::newRow("shared, at the limit") << shared("<si><t>" + a + "</t></si>") << QString() << most;
    QTest::newRow("shared, one past") << shared("<si><t>" + a + "a</t></si>") << sharedTooLong << 0;
    // Two runs of 16,384 make 32,768. Each is within the limit, so the length has to be added up
    // over the runs of a string.
    QTest::newRow("shared, runs one past together")
        << shared("<si><r><t>" + a.left(16384) + "</t></r><r><t>" + a.left(16384) + "</t></r></si>") << sharedTooLong << 0;
    // The phonetic reading is left out of the text and therefore out of its length; counted, it
    // would push this string over.
    QTest::newRow("shared, phonetic reading not counted")
        << shared("<si><t>" + a + "</t><rPh><t>okunuş</t></rPh></si>") << QString() << most;
    QTest::newRow("shared, a million characters")
        << shared("<si><t>" + QByteArray(1'048'575, 'x') + "</t></si>") << sharedTooLong << 0;
    QTest::newRow("inline, at the limit") << inlineText(a) << QString() << most;
    QTest::newRow("inline, one past") << inlineText(a + "a") << cellTooLong << 0;
    QTest::newRow("inline, two-byte characters at the limit") << inlineText(s) << QString() << most;
    QTest::newRow("inline, two-byte characters one past") << inlineText(s + "ş") << cellTooLong << 0;
    QTest::newRow("inline, three-byte characters at the limit") << inlineText(han) << QString() << most;
    QTest::newRow("inline, three-byte characters one past") << inlineText(han + QString(u'漢').toUtf8()) << cellTooLong << 0;
    // most / 2 is 16,383, so the pairs give 32,766 units and the final "a" fills the limit. One
    // pair more, 16,384, gives 32,768 and is refused.
    QTest::newRow("inline, pairs of characters at the limit") << inlineText(face.repeated(most / 2) + "a") << QString() << most;
    QTest::newRow("inline, pairs of characters one past") << inlineText(face.repeated(most / 2 + 1)) << cellTooLong << 0;
    // Each reference is five bytes in the file but one character in the cell, so the length is
    // taken after decoding.
    QTest::newRow("inline, references at the limit") << inlineText(QByteArray("&amp;").repeated(most)) << QString() << most;
    QTest::newRow("inline, references one past") << inlineText(QByteArray("&#x131;").repeated(most + 1)) << cellTooLong << 0;
    QTest::newRow("inline, CDATA one past") << inlineText("<![CDATA[" + a + "a]]>") << cellTooLong << 0;
    QTest::newRow("formula text one past") << cell(R"(t="str")", "<f>A2</f><v>" + a + "a</v>") << cellTooLong << 0;
    // A cell without a type holds a number, and its digits are limited like any other text before
    // they are read as a number.
    QTest::newRow("digits one past") << cell({}, "<v>" + QByteArray(most + 1, '9') + "</v>") << cellTooLong << 0;
    QTest::newRow("error one past") << cell(R"(t="e")", "<v>" + a + "a</v>") << cellTooLong << 0;
}

// A cell holds at most 32,767 characters, as in the spreadsheet programs: a text past them, shared
// or the cell's own, is refused with the part it is in.
void TestXlsxReader::cellTextLimit()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, length);

    QString error;
    std::optional<xlsx::Sheet> sheet;
    const testing::Cost cost = testing::costOf([&] { sheet = xlsx::readSheet(bytes, &error); });
    if (message.isEmpty()) {
        QVERIFY2(sheet, qPrintable(error));
        // The exact length shows that a text at the limit comes back whole and is not cut short.
        QCOMPARE(sheet->text(0, 0).size(), length);
    } else {
        QVERIFY(!sheet);
        QCOMPARE(error, message);
    }
    QVERIFY2(cost.peakBytes < (24 << 20), qPrintable(QString::number(cost.peakBytes)));
}

void TestXlsxReader::rowAndColumnNumbers_data()
{
    QTest::addColumn<QByteArray>("rows"); // the content of <sheetData>
    QTest::addColumn<QString>("message"); // empty: the cell reads
    QTest::addColumn<QString>("cell");
    QTest::addColumn<QString>("text");

    const QString broken = u"Çalışma kitabı bozuk (xl/worksheets/sheet1.xml): "_s;
    // The cell and text columns stay empty, because the test returns after it has compared the
    // message.
    const auto refused = [&broken](const char *name, const QByteArray &rows, const QString &why) {
        QTest::newRow(name) << rows << broken + why << QString() << QString();
    };
    const auto reads = [](const char *name, const QByteArray &rows, const QString &cell, const QString &text) {
        QTest::newRow(name) << rows << QString() << cell << text;
    };
    // 1048576 is the highest row number allowed. The cell has no reference and so lands in column
    // A.
    reads("last row", R"(<row r="1048576"><c><v>5</v></c></row>)", u"A1048576"_s, u"5"_s);
    reads("cell in the last column", R"(<row r="3"><c r="XFD3"><v>5</v></c></row>)", u"XFD3"_s, u"5"_s);
    reads("lower-case column letters", R"(<row r="3"><c r="xfd3"><v>5</v></c></row>)", u"XFD3"_s, u"5"_s);
    // An empty row element still counts: the row after number 7 becomes 8 although row 7 has no
    // cells.
    reads("row without a number after the last", R"(<row r="7"/><row><c><v>5</v></c></row>)", u"A8"_s, u"5"_s);
    refused("row past the last", R"(<row r="1048577"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"1048577\""_s);
    // 2147483648 is one past the largest 32-bit signed int, and 4294967297 in the next case would
    // wrap to 1, a valid row, if it were cut to 32 bits.
    refused("row past a signed int", R"(<row r="2147483648"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"2147483648\""_s);
    refused("row that wraps to 1", R"(<row r="4294967297"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"4294967297\""_s);
    refused("row past any integer", R"(<row r="99999999999999999999"><c><v>5</v></c></row>)",
        u"geçersiz satır numarası \"99999999999999999999\""_s);
    refused("row 0", R"(<row r="0"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"0\""_s);
    refused("negative row", R"(<row r="-1"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"-1\""_s);
    refused("row that is no number", R"(<row r="iki"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"iki\""_s);
    refused("row with a fraction", R"(<row r="1.5"><c><v>5</v></c></row>)", u"geçersiz satır numarası \"1.5\""_s);
    // The number that is counted on goes past the limit here, so there is no text to quote and the
    // message names the limit instead.
    refused("row without a number past the last", R"(<row r="1048576"/><row><c><v>5</v></c></row>)",
        u"1048576 satır sınırı aşıldı"_s);
    // XFE is the column right after the last. The longer run of letters in the next case must be
    // refused too, rather than overflow while its index is worked out.
    refused("column letters past XFD", R"(<row r="1"><c r="XFE1"><v>5</v></c></row>)", u"geçersiz hücre başvurusu \"XFE1\""_s);
    refused("column letters far past XFD", R"(<row r="1"><c r="ZZZZZZZZZZZZZZ1"><v>5</v></c></row>)",
        u"geçersiz hücre başvurusu \"ZZZZZZZZZZZZZZ1\""_s);
    refused(
        "cell row past the last", R"(<row r="1"><c r="A1048577"><v>5</v></c></row>)", u"geçersiz hücre başvurusu \"A1048577\""_s);
    refused("cell row that wraps to 1", R"(<row r="1"><c r="B4294967297"><v>5</v></c></row>)",
        u"geçersiz hücre başvurusu \"B4294967297\""_s);
    // The message quotes the first 32 characters, the "A" and 31 digits, and then an ellipsis, so
    // an overlong reference cannot fill the error text.
    refused("a long reference is cut in the message", R"(<row r="1"><c r="A)" + QByteArray(5000, '1') + R"("><v>5</v></c></row>)",
        u"geçersiz hücre başvurusu \"A"_s + QString(31, u'1') + u"…\""_s);
}

// Row and column numbers are checked against the sheet's limits before they are kept as ints.
void TestXlsxReader::rowAndColumnNumbers()
{
    QFETCH(QByteArray, rows);
    QFETCH(QString, message);
    QFETCH(QString, cell);
    QFETCH(QString, text);

    QString error;
    const auto sheet = xlsx::readSheet(
        workbook(u"xl/worksheets/sheet1.xml"_s, "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"), &error);
    // Refused rows end here, since there is no sheet to look into.
    if (!message.isEmpty()) {
        QVERIFY(!sheet);
        QCOMPARE(error, message);
        return;
    }
    QVERIFY2(sheet, qPrintable(error));
    const Ref r = ref(cell);
    // Exactly one cell: a value kept in the wrong place or twice would show up here, even if the
    // expected cell were right.
    QCOMPARE(sheet->cellCount(), 1);
    QCOMPARE(sheet->text(r.row, r.column), text);
}

void TestXlsxReader::indexesPastTheirRange_data()
{
    QTest::addColumn<QByteArray>("styles");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<CellType>("type");

    const QByteArray dateStyle = R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/></cellXfs></styleSheet>)";
    // Shows that style 1 really makes 46023 a date, so that an integer in the following rows means
    // the style was not applied.
    QTest::newRow("control: the date style") << dateStyle << QByteArray(R"(<c r="A1" s="1"><v>46023</v></c>)") << CellType::date;
    // 4294967297 is 2^32 + 1 and would wrap to 1, the date style. It must count as no style, which
    // leaves the number an integer.
    QTest::newRow("a style past an int is none")
        << dateStyle << QByteArray(R"(<c r="A1" s="4294967297"><v>46023</v></c>)") << CellType::integer;
    // Wraps to 1 from below: -4294967295 plus 2^32 is 1.
    QTest::newRow("a negative style is none")
        << dateStyle << QByteArray(R"(<c r="A1" s="-4294967295"><v>46023</v></c>)") << CellType::integer;
    // 4294967310 is 2^32 + 14, and 14 is the built-in date format.
    QTest::newRow("a built-in format past an int is none")
        << QByteArray(R"(<styleSheet><cellXfs><xf numFmtId="0"/><xf numFmtId="4294967310"/></cellXfs></styleSheet>)")
        << QByteArray(R"(<c r="A1" s="1"><v>46023</v></c>)") << CellType::integer;
    // 4294967460 is 2^32 + 164. Wrapped, the format "yyyy" would become number 164, the one that
    // the cell's style asks for, and the value would turn into a date.
    QTest::newRow("a format of its own past an int is none")
        << QByteArray(R"(<styleSheet><numFmts><numFmt numFmtId="4294967460" formatCode="yyyy"/></numFmts>)"
                      R"(<cellXfs><xf numFmtId="0"/><xf numFmtId="164"/></cellXfs></styleSheet>)")
        << QByteArray(R"(<c r="A1" s="1"><v>46023</v></c>)") << CellType::integer;
}

// A style or format number past an int is no style or format, not the one it would wrap to.
void TestXlsxReader::indexesPastTheirRange()
{
    QFETCH(QByteArray, styles);
    QFETCH(QByteArray, cell);
    QFETCH(CellType, type);

    QString error;
    const auto sheet
        = xlsx::readSheet(workbook({ { u"xl/styles.xml"_s, styles },
                              { u"xl/worksheets/sheet1.xml"_s,
                                  R"(<worksheet><sheetData><row r="1">)" + cell + "</row></sheetData></worksheet>" } }),
            &error);
    QVERIFY2(sheet, qPrintable(error));
    QVERIFY(sheet->cell(0, 0));
    QCOMPARE(sheet->cell(0, 0)->type, type);
}

void TestXlsxReader::fileLargerThanItsParts_data()
{
    QTest::addColumn<QString>("file"); // empty: a file of the test's, `size` bytes long
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("message");

    const QString tooLarge = u"Dosya çok büyük: 4 MB sınırını aşıyor."_s;
    QTest::newRow("control: a workbook") << QFINDTESTDATA("data/xlsx/libreoffice.xlsx") << qint64(0) << QString();
    // Exactly 4 MB is still read and then refused as no workbook, which shows that the limit
    // itself is allowed; one byte more gives the size error.
    QTest::newRow("at the limit, no workbook") << QString() << (qint64(4) << 20) << u"Dosya bir .xlsx çalışma kitabı değil."_s;
    QTest::newRow("a byte past the limit") << QString() << (qint64(4) << 20) + 1 << tooLarge;
    // 4 TB can only be refused by its stated size; reading it first would break the memory bound.
    QTest::newRow("a file of terabytes") << QString() << (qint64(4) << 40) << tooLarge;
    // What is no file is not read: a device may never end, and opening a named pipe waits for a writer.
    const QString noFile = u"Dosya açılamadı: seçilen yol bir dosya değil (aygıt, adlandırılmış kanal ya da klasör)"_s;
    QTest::newRow("a device without end that says no size") << u"/dev/zero"_s << qint64(0) << noFile;
    // The word "pipe" is a mark, not a path: the test creates a pipe and puts its path in place.
    QTest::newRow("a named pipe nothing writes to") << u"pipe"_s << qint64(0) << noFile;
}

// A file is held whole while its parts are read: one larger than they may grow to is not read, nor
// one that goes on past that though it said no size.
void TestXlsxReader::fileLargerThanItsParts()
{
    QFETCH(QString, file);
    QFETCH(qint64, size);
    QFETCH(QString, message);

    QTemporaryDir dir;
    // Made for one row only, and kept until the end of the test so that its state can be examined
    // after the read.
    std::optional<testing::WaitingPipe> pipe;
    if (file.isEmpty()) {
        file = dir.filePath(u"buyuk.xlsx"_s);
        QFile f(file);
        // Growing the file by resize() gives the size without writing the bytes. The file object
        // closes at the end of this block, before the reader opens the path.
        QVERIFY(f.open(QIODevice::WriteOnly) && f.resize(size)); // sparse: takes no room
    } else if (file == u"pipe"_s) {
        QVERIFY(pipe.emplace().made());
        file = pipe->path();
    }
    QString error;
    std::optional<xlsx::Sheet> sheet;
    // Just the byte limit is lowered; the other limits keep their defaults.
    const testing::Cost cost = testing::costOf([&] { sheet = xlsx::readSheetFile(file, &error, { .bytes = 4 << 20 }); });
    if (message.isEmpty()) {
        QVERIFY2(sheet, qPrintable(error));
    } else {
        QVERIFY(!sheet);
        QCOMPARE(error, message);
    }
    QVERIFY2(cost.peakBytes < (24 << 20), qPrintable(QString::number(cost.peakBytes)));
    // The pipe must still be unreleased, which shows that the reader turned it down by what it is
    // and did not open it and wait.
    QVERIFY(!pipe || !pipe->released()); // returned without waiting for a writer
}

// Every input that once made the fuzz driver fail is read again: an error or a sheet, nothing worse.
void TestXlsxReader::fuzzFindings()
{
    const QString path = QFINDTESTDATA(u"../fuzz/regressions/xlsx"_s);
    // An empty path would mean that the folder was not found, and the loop below would then not be
    // looking at the recorded inputs.
    QVERIFY(!path.isEmpty());
    int files = 0;
    for (QDirIterator it(path, QDir::Files); it.hasNext();) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ++files;
        QString error;
        const testing::Cost cost = testing::costOf([&] {
            // Takes the text of every cell as well, since an input may be accepted by the reader
            // and do its harm only when the values are shown. Whether the read succeeds is left
            // open on purpose.
            if (const auto sheet = xlsx::readSheet(bytes, &error))
                for (int r = 0; r < sheet->rowCount(); ++r)
                    for (const xlsx::Cell &c : sheet->row(r))
                        (void)sheet->text(c);
        });
        // The message names the file with its memory and time, because one loop covers them all
        // and a failure would not say which input caused it.
        QVERIFY2(cost.peakBytes < (24 << 20) && cost.cpuMs < 3000,
            qPrintable(u"%1: %2 MB, %3 ms"_s.arg(file.fileName()).arg(double(cost.peakBytes) / (1 << 20)).arg(cost.cpuMs)));
    }
    // Without this, an empty folder would pass with nothing tested.
    QVERIFY(files > 0);
}

void TestXlsxReader::columnNames()
{
    // Pairs on both sides of each change in length. Column letters have no zero: Z is 25 and AA
    // 26, and after the 26 single and 676 double names, AAA is 702. XFD, 16383, is the last
    // column.
    const QList<QPair<int, QString>> cases = { { 0, u"A"_s }, { 25, u"Z"_s }, { 26, u"AA"_s }, { 27, u"AB"_s },
        { 51, u"AZ"_s }, { 52, u"BA"_s }, { 701, u"ZZ"_s }, { 702, u"AAA"_s }, { 16383, u"XFD"_s } };
    for (const auto &[index, name] : cases) {
        // Checked in both directions, so that the two functions stay each other's inverse.
        QCOMPARE(xlsx::columnName(index), name);
        QCOMPARE(xlsx::columnIndex(name), index);
    }
    // One past the last column gives -1, and so does a text that is no letter; callers must test
    // for that before using the index.
    QCOMPARE(xlsx::columnIndex(u"XFE"), -1);
    QCOMPARE(xlsx::columnIndex(u"1"), -1);
}

void TestXlsxReader::serialDates()
{
    QCOMPARE(xlsx::serialToDateTime(46023), QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC));
    // In the 1900 system, day 1 is the first of January.
    QCOMPARE(xlsx::serialToDateTime(1), QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    // Spreadsheets count a 29 February 1900 that did not exist, as day 60. By the calendar, 1
    // March would be day 60; here it is 61, and days before and after the gap need different
    // offsets.
    QCOMPARE(xlsx::serialToDateTime(61), QDateTime(QDate(1900, 3, 1), QTime(0, 0), Qt::UTC));
    // The second argument selects the 1904 system, in which day 0 is the first of January 1904.
    QCOMPARE(xlsx::serialToDateTime(0, true), QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC));
    // The fraction is the part of the day that has passed: a half is noon.
    QCOMPARE(xlsx::serialToDateTime(46023.5), QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC));
}

// The reader needs no window system, so this macro starts just a core application and the test
// also runs where there is no display.
QTEST_GUILESS_MAIN(TestXlsxReader)
#include "tst_xlsx_reader.moc"
