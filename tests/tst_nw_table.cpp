// The simple table of the document view: display texts, sort, value filters, grouping, export.

#include "library/components/nw.table.h"
#include "platform/doubles.dialogs.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <boost/json.hpp>
#include <zip.h>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// The four lines are chosen to overlap: K1 comes twice with different quantities, quantity 2
// belongs to two codes, and the last line has no quantity. The expected orders, filters and groups
// below all rest on this, so a changed line changes them too.
JsonArray lines()
{
    JsonArray rows;
    auto add = [&](int sira, const char *kod, const char *ad, Json miktar, double fiyat) {
        JsonObject o;
        o["sira"] = sira;
        o["stokKodu"] = kod;
        o["stokAdi"] = ad;
        // Null means the key is left out altogether, so the tests meet a missing value and not a
        // JSON null.
        if (!miktar.is_null())
            o["miktar"] = miktar;
        o["birimFiyat"] = fiyat;
        rows.push_back(o);
    };
    add(1, "K1", "Çay", 5, 10.5);
    add(2, "K2", "Şeker", 2, 3);
    add(3, "K1", "Çay", 2, 10.5);
    add(4, "K3", "Un", nullptr, 7);
    return rows;
}

// The table has no parent: the caller owns it and keeps it in a unique_ptr.
NwTable *documentTable(QString fisNo = u"FIS-001"_s, std::function<void(const Json &)> tap = {})
{
    // Captions and keys are matched by position. A key between exclamation marks has its values
    // shown as they are: in the export sira 4 stays "4", while the unmarked miktar 5 becomes
    // "5,00".
    return new NwTable({u"#"_s, u"Kodu"_s, u"Ürün Adı"_s, u"Miktar"_s, u"Birim Fiyat"_s},
                       {u"!sira!"_s, u"!stokKodu!"_s, u"stokAdi"_s, u"miktar"_s, u"birimFiyat"_s}, lines(),
                       std::move(fisNo), std::move(tap));
}

// Lists one key's values in the order the table shows its rows. getItemIndices() gives positions
// in items(), which the sort and filters leave out or reorder. The texts are the raw values, not
// the display texts, so a price of 3 reads "3.0"; a dash marks a row without the key.
QStringList column(const NwTable &t, const char *key)
{
    QStringList out;
    for (int i : t.getItemIndices()) {
        const JsonObject &row = t.items()[std::size_t(i)].as_object();
        out << (row.contains(key) ? json::textOf(row.at(key)) : u"–"_s);
    }
    return out;
}

// Reads an exported workbook back into a map from cell reference to text. An xlsx file is a zip
// archive in which a text cell holds just a number, the position of its text in a shared list.
// That list is therefore read first and the sheet second.
QMap<QString, QString> sheetCells(const QByteArray &bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which still belongs to bytes and has to outlive
    // the archive.
    zip_source_t *src = zip_source_buffer_create(bytes.constData(), zip_uint64_t(bytes.size()), 0, &error);
    zip_t *zip = zip_open_from_source(src, ZIP_RDONLY, &error);
    auto entry = [&](const char *name) {
        QByteArray out;
        // An entry that is not there gives empty bytes; the XML reader then stops at once and the
        // cell checks fail on empty texts.
        if (zip_file_t *f = zip_fopen(zip, name, 0)) {
            char buffer[4096];
            zip_int64_t n;
            // zip_fread gives 0 at the end and -1 on an error, and both end the loop.
            while ((n = zip_fread(f, buffer, sizeof buffer)) > 0)
                out.append(buffer, qsizetype(n));
            zip_fclose(f);
        }
        return out;
    };
    QStringList shared;
    QXmlStreamReader ss(entry("xl/sharedStrings.xml"));
    while (!ss.atEnd()) {
        ss.readNext();
        // The position in the list is the index, so this counts on one t element for each shared
        // text.
        if (ss.isStartElement() && ss.name() == u"t"_s)
            shared << ss.readElementText();
    }
    QMap<QString, QString> cells;
    QXmlStreamReader x(entry("xl/worksheets/sheet1.xml"));
    QString ref;
    while (!x.atEnd()) {
        // The reference stands on the c element and the value in the v inside it, so ref is kept
        // from one to the other. A v of 2 picks the third shared text; an index past the end gives
        // an empty one.
        x.readNext();
        if (x.isStartElement() && x.name() == u"c"_s)
            ref = x.attributes().value(u"r"_s).toString();
        else if (x.isStartElement() && x.name() == u"v"_s)
            cells.insert(ref, shared.value(x.readElementText().toInt()));
    }
    zip_close(zip);
    zip_error_fini(&error);
    return cells;
}

} // namespace

// There is no init(): a test that needs a table builds its own from lines(), so sort, filters and
// groups do not carry over to the next.
class TstNwTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayText_data()
    {
        QTest::addColumn<QString>("json"); // the value as JSON text; empty: missing
        QTest::addColumn<bool>("asIs");
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing") << QString() << false << QString();
        QTest::newRow("quantity as money") << u"5"_s << false << u"5,00"_s;
        QTest::newRow("marked as is") << u"5"_s << true << u"5"_s;
        // A text that reads as a number is shown as an amount too, with a dot for thousands and a
        // comma for decimals.
        QTest::newRow("numeric text") << u"\"1234.5\""_s << false << u"1.234,50"_s;
        QTest::newRow("iso date time") << u"\"2024-03-07T10:15:00\""_s << false << u"07/03/2024"_s;
        QTest::newRow("iso date") << u"\"2024-03-07\""_s << false << u"07/03/2024"_s;
        // Has the full form of a date and time, yet stays text because of its year.
        QTest::newRow("year 3000 is no date") << u"\"3000-01-01T00:00:00\""_s << false << u"3000-01-01T00:00:00"_s;
        QTest::newRow("plain text") << u"\"Çay\""_s << false << u"Çay"_s;
        QTest::newRow("dotted date stays text") << u"\"05.03.2024\""_s << false << u"05.03.2024"_s;
    }
    void displayText()
    {
        QFETCH(QString, json);
        QFETCH(bool, asIs);
        QFETCH(QString, expected);
        // An empty column becomes a null pointer below, which is how typeFC() is told that the row
        // lacks the value.
        const std::optional<Json> value = json.isEmpty() ? std::nullopt : json::parse(json.toUtf8());
        QCOMPARE(NwTable::typeFC(value ? &*value : nullptr, asIs), expected);
    }

    // A real without a JSON text shows as its text, never as an amount.
    void nonFiniteText()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const Json values[] = {Json(inf), Json(-inf), Json(std::numeric_limits<double>::quiet_NaN())};
        QStringList shown;
        for (const Json &v : values)
            shown << NwTable::typeFC(&v, false) << NwTable::typeFC(&v, true);
        // Two entries for each value, first without and then with asIs: the mark makes no
        // difference here.
        QCOMPARE(shown, (QStringList{u"Infinity"_s, u"Infinity"_s, u"-Infinity"_s, u"-Infinity"_s, u"NaN"_s, u"NaN"_s}));
    }

    // The table has one direction for all columns, and it turns with every call, whichever column
    // is named: down, up, down. Picking a new column does not start again from ascending.
    void sortFlipsEveryTime()
    {
        std::unique_ptr<NwTable> t(documentTable());
        QVERIFY(!t->ascending());
        t->setTBSort(u"miktar"_s); // descending; missing counts as 0
        QCOMPARE(column(*t, "sira"), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
        QCOMPARE(column(*t, "miktar"), (QStringList{u"5"_s, u"2"_s, u"2"_s, u"–"_s}));
        t->setTBSort(u"birimFiyat"_s); // another column: ascending
        QCOMPARE(column(*t, "birimFiyat"), (QStringList{u"3.0"_s, u"7.0"_s, u"10.5"_s, u"10.5"_s}));
        t->setTBSort(u"stokAdi"_s); // descending by character codes
        // By code Ş (U+015E) is above Ç (U+00C7), and both are above U (U+0055). The Turkish
        // alphabet would put Un first in a descending order, so a locale-aware comparison would
        // fail here.
        QCOMPARE(column(*t, "stokAdi"), (QStringList{u"Şeker"_s, u"Çay"_s, u"Çay"_s, u"Un"_s}));
    }

    void valueFilter()
    {
        std::unique_ptr<NwTable> t(documentTable());
        QCOMPARE(t->menuValues(1), (QStringList{u"K1"_s, u"K2"_s, u"K3"_s}));
        // Values are listed once, as display texts and in order of first appearance; the line
        // without a quantity adds the empty text.
        QCOMPARE(t->menuValues(3), (QStringList{u"5,00"_s, u"2,00"_s, QString()}));
        // Filters take the display text, not the raw value. For stokKodu the two are the same, for
        // miktar they are not.
        t->setTBItemsFilter(u"stokKodu"_s, true, u"K1"_s);
        QCOMPARE(column(*t, "sira"), (QStringList{u"1"_s, u"3"_s}));
        // Ticked values of one column add up: a row passes if it has either.
        t->setTBItemsFilter(u"stokKodu"_s, true, u"K3"_s);
        QCOMPARE(column(*t, "sira"), (QStringList{u"1"_s, u"3"_s, u"4"_s}));
        t->setTBItemsFilter(u"stokKodu"_s, false, u"K1"_s);
        t->setTBItemsFilter(u"stokKodu"_s, false, u"K3"_s); // the last one unticked: all rows
        QCOMPARE(column(*t, "sira").size(), 4);
        // "Tanımsız" stands for the missing value and finds its rows.
        t->setTBItemsFilter(u"miktar"_s, true, QString());
        QCOMPARE(column(*t, "sira"), QStringList{u"4"_s});
        // A value no row has: nothing passes, so every row shows.
        t->setTBItemsFilter(u"miktar"_s, false, QString());
        t->setTBItemsFilter(u"miktar"_s, true, u"99,00"_s);
        QCOMPARE(column(*t, "sira").size(), 4);
    }

    void columnMenu()
    {
        std::unique_ptr<NwTable> t(documentTable());
        t->resize(800, 400);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        QFrame *menu = t->openColumnMenu(3);
        QVERIFY(menu);
        QStringList captions;
        for (QCheckBox *box : menu->findChildren<QCheckBox *>())
            captions << box->text();
        // The grouping box comes first, then the values as menuValues() gives them, with the empty
        // one under a caption of its own.
        QCOMPARE(captions, (QStringList{u"Grup"_s, u"5,00"_s, u"2,00"_s, u"Tanımsız"_s}));
        // Ticking the box has to reach the table by its signal; nothing else here sets the group.
        menu->findChild<QCheckBox *>(u"menuGroup"_s)->setChecked(true);
        QCOMPARE(t->getGroupKeys(), QStringList{u"miktar"_s});
        menu->close();
    }

    void grouping()
    {
        std::unique_ptr<NwTable> t(documentTable());
        t->setGroupKey(u"miktar"_s, true);
        t->setGroupKey(u"stokKodu"_s, true); // chosen last: the outer sections
        NwTableModel *m = t->model();
        QStringList outer;
        for (int r = 0; r < m->rowCount(); ++r)
            outer << m->data(m->index(r, 0)).toString() + u" ("_s + m->data(m->index(r, 0), NwTableModel::GroupCountRole).toString() + u")"_s;
        // The sections are top-level rows of the model, with their count in a role of its own.
        QCOMPARE(outer, (QStringList{u"K1 (2)"_s, u"K2 (1)"_s, u"K3 (1)"_s}));
        const QModelIndex k1 = m->index(0, 0);
        QCOMPARE(m->rowCount(k1), 2);
        QCOMPARE(m->data(m->index(0, 0, k1)).toString(), u"5,00"_s);
        QCOMPARE(m->data(m->index(1, 0, k1)).toString(), u"2,00"_s);
        // Three levels down: section K1, inner section 5,00, then the line itself, where the
        // columns apply again.
        QCOMPARE(m->data(m->index(0, 2, m->index(0, 0, k1))).toString(), u"Çay"_s);
        // Attached while the groups are still set, so it also follows the model through the two
        // changes below and reports a broken signal or index as a test failure.
        QAbstractItemModelTester tester(m, QAbstractItemModelTester::FailureReportingMode::QtTest);
        t->setGroupKey(u"stokKodu"_s, false);
        t->setGroupKey(u"miktar"_s, false);
        QCOMPARE(m->rowCount(), 4);
        // Without groups the lines are top-level rows again, with nothing under them.
        QVERIFY(!m->hasChildren(m->index(0, 0)));
    }

    void rowTap()
    {
        QList<qint64> tapped;
        // tapped is declared before the table and so outlives it, which the callback's reference
        // needs.
        std::unique_ptr<NwTable> t(documentTable(u"F1"_s, [&](const Json &row) { tapped << *json::intOf(row.at("sira")); }));
        t->resize(800, 400);
        t->show();
        QVERIFY(QTest::qWaitForWindowExposed(t.get()));
        // visualRect() is in viewport coordinates, so the click has to go to the viewport and not
        // to the view. The table is neither sorted nor filtered, so row 2 is the third line.
        const QRect cell = t->view()->visualRect(t->model()->index(2, 2));
        QTest::mouseClick(t->view()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(tapped, QList<qint64>{3});
    }

    void safeName_data()
    {
        QTest::addColumn<QString>("fisNo");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << u"FIS-001"_s << u"FIS-001"_s;
        QTest::newRow("separators") << u"A/B\\C"_s << u"A_B_C"_s;
        // Both pairs of dots and both slashes become one underscore each, which makes four.
        QTest::newRow("parent folders") << u"../../evil"_s << u"____evil"_s;
        QTest::newRow("drive letter") << u"C:\\Windows"_s << u"C__Windows"_s;
        // Pairs are taken from the left: the first two dots become an underscore, and the third
        // has no partner and stays.
        QTest::newRow("dots inside") << u"a...b"_s << u"a_.b"_s;
    }
    void safeName()
    {
        QFETCH(QString, fisNo);
        QFETCH(QString, name);
        QCOMPARE(NwTable::safeFileName(fisNo), name);
    }

    void exportFile_data()
    {
        QTest::addColumn<QString>("fisNo");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("file");
        QTest::newRow("appended without separator") << u"FIS-001"_s << false << u"fatura_FIS-001.xlsx"_s;
        // "../x/y" turns into "__x_y", and the chosen name already ends in an underscore, hence
        // three in a row.
        QTest::newRow("document number made safe") << u"../x/y"_s << false << u"fatura___x_y.xlsx"_s;
        QTest::newRow("cancelled") << u"FIS-001"_s << true << QString();
    }
    void exportFile()
    {
        QFETCH(QString, fisNo);
        QFETCH(bool, cancel);
        QFETCH(QString, file);
        QTemporaryDir dir;
        auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
        auto *d = dialogs.get();
        // No path stands for a cancelled dialog. Otherwise the answer is a name without number or
        // extension, and setExcel() has to add both.
        d->answers << (cancel ? std::optional<QString>() : std::optional<QString>(dir.filePath(u"fatura_"_s)));
        platform::setFileDialogs(std::move(dialogs));
        std::unique_ptr<NwTable> t(documentTable(fisNo));
        VERIFY_FLOW_ENDS(t->setExcel());
        QCOMPARE(d->asked.size(), 1);
        QVERIFY(d->asked[0].suggestedName.isEmpty());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        if (cancel) {
            QVERIFY(files.isEmpty());
        } else {
            QCOMPARE(files, QStringList{file});
            QFile f(dir.filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QMap<QString, QString> cells = sheetCells(f.readAll());
            QCOMPARE(cells.value(u"A1"_s), u"#"_s);
            // The export writes Turkish letters as their plain Latin ones, in captions and in
            // cells alike.
            QCOMPARE(cells.value(u"C1"_s), u"Urun Adi"_s);
            QCOMPARE(cells.value(u"C2"_s), u"Cay"_s);
            QCOMPARE(cells.value(u"C3"_s), u"Seker"_s);
            // Cells carry the display text, so the quantity is a text here and not a number.
            QCOMPARE(cells.value(u"D2"_s), u"5,00"_s);
            // Row 1 holds the captions, so the fourth line is in sheet row 5.
            QCOMPARE(cells.value(u"A5"_s), u"4"_s);
        }
        // d points into the scripted dialogs, so they are taken out only after its last use.
        platform::setFileDialogs(nullptr);
    }
};

// These tests show windows and click in them, so they need the full application object, not the
// one without a GUI.
QTEST_MAIN(TstNwTable)
#include "tst_nw_table.moc"
