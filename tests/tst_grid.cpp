// The advanced grid: widths, stored layout, filter terms, sort, reorder, groups, summaries, totals.

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "library/components/drag.scrolling.h"
#include "library/components/nw.adv.table/grid.data.h"
#include "library/components/nw.adv.table/grid.header.h"
#include "library/components/nw.adv.table/grid.icons.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/pim.input.h"
#include "platform/doubles.h"
#include "support/cost.h"
#include "support/waits.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QScroller>
#include <QtTest>

#include <boost/json.hpp>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Builds one JSON object from brace-written pairs, so the tests can state a row inline. A key
// given twice keeps its last value, because each pair is assigned through operator[].
Json row(std::initializer_list<std::pair<const char *, Json>> members)
{
    JsonObject o;
    for (const auto &[k, v] : members)
        o[k] = v;
    return o;
}

// Sets title, key and cell type and leaves the other fields at their defaults. Tests that need
// autoWidth, fixedWidth, showTotal or cellBuilder set them on the returned cell before they build
// the table.
NwCell col(const QString &title, const QString &key, enmCellType type = enmCellType::string)
{
    NwCell c;
    c.title = title;
    c.key = key;
    c.cellType = type;
    return c;
}

JsonArray accounts()
{
    JsonArray rows;
    rows.push_back(row({{"unvan", "Ali Yılmaz"}, {"sehir", "Ankara"}, {"depo", "Merkez"}, {"tutar", 1234.5}}));
    rows.push_back(row({{"unvan", "Veli Demir"}, {"sehir", "İzmir"}, {"depo", "Şube"}, {"tutar", 10}}));
    rows.push_back(row({{"unvan", "ayşe kaya"}, {"sehir", "ANKARA"}, {"depo", "Merkez"}, {"tutar", "abc"}}));
    rows.push_back(row({{"unvan", "Zeynep Ak"}, {"sehir", "Bursa"}, {"tutar", -5}}));
    rows.push_back(row({{"unvan", "Ömer Çelik"}, {"sehir", "Ankara"}, {"depo", "Şube"}}));
    return rows;
}

// 300 accounts "Cari 0" to "Cari 299" in three cities and two warehouses.
JsonArray manyAccounts()
{
    JsonArray rows;
    for (int i = 0; i < 300; ++i) {
        JsonObject o;
        o["unvan"] = "Cari " + std::to_string(i);
        // The city follows the remainder by 3 and the warehouse the remainder by 2, so each city
        // occurs with both warehouses: row 0 is Ankara/Merkez and row 3 is Ankara/Şube. viewLines
        // needs this to get two inner groups under an outer tile.
        o["sehir"] = i % 3 == 0 ? "Ankara" : "İzmir";
        o["depo"] = i % 2 == 0 ? "Merkez" : "Şube";
        o["tutar"] = i;
        rows.push_back(std::move(o));
    }
    return rows;
}

// The order matters, because tests address these columns by position: 0 is unvan, 1 is sehir, 2 is
// depo and 3 is the money column tutar.
QList<NwCell> accountColumns()
{
    return {col(u"Ünvan"_s, u"unvan"_s), col(u"Şehir"_s, u"sehir"_s), col(u"Depo"_s, u"depo"_s),
            col(u"Tutar"_s, u"tutar"_s, enmCellType::money)};
}

// Reads one member of the rows on show, in the order shown. shownRows() gives positions in rows(),
// so the result reflects filtering and sorting while rows() itself is only looked up. The key need
// not belong to a column: sortOrder reads "id", which has none.
QStringList shownValues(const PwAdvancedTable &t, const char *key)
{
    QStringList out;
    for (int i : t.shownRows())
        out << GridData::valueText(GridData::value(t.rows()[std::size_t(i)], key));
    return out;
}

// Reduces a column list to its keys, so that order and membership can be compared in a single
// QCOMPARE that prints readable differences.
QStringList columnKeys(const QList<NwCell> &cols)
{
    QStringList out;
    for (const NwCell &c : cols)
        out << c.key;
    return out;
}

// Installs an empty in-memory preference store and returns a non-owning pointer for looking into
// it. The raw pointer must be taken before the move, since the unique_ptr is null afterwards.
// Treat a pointer from an earlier call as stale once this is called again.
platform::MemoryPreferences *freshPreferences()
{
    auto store = std::make_unique<platform::MemoryPreferences>();
    auto *raw = store.get();
    platform::setPreferences(std::move(store));
    return raw;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another with _data appended
// supplies that test's rows. Tests build their own tables, but the preference store is shared by
// the whole process, so a test that depends on stored layouts must start with freshPreferences().
class TstGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other slots. Animations are switched off so that checks made right
    // after a state change don't meet a half-finished transition, and the memory store is in place
    // before the first table is built.
    void initTestCase()
    {
        Navigator::setAnimationsEnabled(false);
        freshPreferences();
    }

    void widths_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("kinds"); // per column: a=auto, f<N>=fixed, x=free
        QTest::addColumn<double>("available");
        QTest::addColumn<QList<double>>("widths");
        QTest::addColumn<QList<double>>("minWidths");
        QTest::newRow("empty list, auto width is 125") << 0 << u"a"_s << 500.0 << QList<double>{125} << QList<double>{100};
        QTest::newRow("fixed below min lowers min") << 0 << u"f80"_s << 500.0 << QList<double>{80} << QList<double>{80};
        // The fixed column takes its 200 first and the two free ones share the rest: (1000 - 200)
        // / 2 = 400.
        QTest::newRow("one fixed, two free") << 3 << u"f200,x,x"_s << 1000.0 << QList<double>{200, 400, 400}
                                             << QList<double>{100, 100, 100};
        // The auto column is counted when the rest is divided, though it doesn't take its share:
        // 800 / 2 = 400 goes to the free column, while the auto column stays at the minimum of 100
        // because no row has a value for its key. The widths add up to 700 of the 1000 available.
        QTest::newRow("auto still counts in the share") << 3 << u"f200,a,x"_s << 1000.0
                                                        << QList<double>{200, 100, 400} << QList<double>{100, 100, 100};
        // An equal share would be 240 / 3 = 80, below the minimum of 100, so the columns together
        // need 300 and run past the available width.
        QTest::newRow("share below min takes min") << 3 << u"x,x,x"_s << 240.0 << QList<double>{100, 100, 100}
                                                   << QList<double>{100, 100, 100};
        // The text has 16 characters, at 8.5 each plus 40 of padding: 16 * 8.5 + 40 = 176. The
        // available 100 doesn't cap an auto column.
        QTest::newRow("auto follows longest text") << 3 << u"a"_s << 100.0 << QList<double>{8.5 * 16 + 40}
                                                   << QList<double>{100};
    }
    void widths()
    {
        QFETCH(int, rowCount);
        QFETCH(QString, kinds);
        QFETCH(double, available);
        QFETCH(QList<double>, widths);
        QFETCH(QList<double>, minWidths);
        JsonArray rows;
        // Only k0 gets values, and the long text sits in the second row, so a measurement that
        // looked at the first row alone would fail. With rowCount 0 the list stays empty, which is
        // the case that expects 125.
        for (int i = 0; i < rowCount; ++i)
            rows.push_back(row({{"k0", i == 1 ? "sixteen letters!" : "x"}}));
        QList<NwCell> cols;
        const QStringList parts = kinds.split(u',');
        for (int i = 0; i < parts.size(); ++i) {
            NwCell c = col(u"C"_s + QString::number(i), u"k"_s + QString::number(i));
            // Each part of the kinds text sets at most one field: "a" turns on autoWidth, "f200"
            // gives fixedWidth 200 from the digits after the f, and "x" sets nothing, which leaves
            // the column free to share the remaining room.
            if (parts[i] == u"a"_s)
                c.autoWidth = true;
            else if (parts[i].startsWith(u'f'))
                c.fixedWidth = parts[i].mid(1).toDouble();
            cols << c;
        }
        PwAdvancedTable t(std::move(rows), cols);
        t.setAvailableWidth(available);
        for (int i = 0; i < widths.size(); ++i) {
            QCOMPARE(t.columns()[i].width, widths[i]);
            QCOMPARE(t.columns()[i].minWidth, minWidths[i]);
        }
    }

    // The longest text is counted in UTF-16 code units, as the captions and cells hold it.
    void longestText_data()
    {
        QTest::addColumn<QByteArray>("text"); // UTF-8 bytes of the longer value
        QTest::addColumn<int>("longest");
        QTest::newRow("ascii") << QByteArray("sixteen letters!") << 16;
        // The text is 5 + 1 + 8 + 1 + 3 = 18 characters. Five of its letters take two bytes in
        // UTF-8, so counting bytes would give 23.
        QTest::newRow("Turkish letters") << QByteArray("Şişli İstanbul Çağ") << 18;
        // The four bytes encode one character that UTF-16 holds as a surrogate pair, so the length
        // is 1 + 2 + 1 = 4. The literal is split before "b" because b is a hex digit and would
        // otherwise be read as part of the \x80 escape.
        QTest::newRow("outside the basic plane") << QByteArray("a\xF0\x9F\x98\x80" "b") << 4;
        // The two bytes that can't be decoded count as one unit each: 2 + 2 + 2 = 6. As above, the
        // split keeps "cd" out of the hex escape.
        QTest::newRow("not UTF-8") << QByteArray("ab\xFF\xFE" "cd") << 6;
    }
    void longestText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, longest);
        GridData data;
        JsonArray rows;
        // The string is built from pointer and size, so the bytes reach the JSON value unchanged,
        // including those that aren't valid UTF-8. The two other rows are shorter, at one
        // character for "x" and three for 1.5, and so can't decide the result.
        rows.push_back(row({{"k", boost::json::string(std::string_view(text.constData(), std::size_t(text.size())))}}));
        rows.push_back(row({{"k", "x"}}));
        rows.push_back(row({{"k", 1.5}}));
        data.setRows(std::move(rows));
        QCOMPARE(data.longestText(u"k"_s), longest);
    }

    // A value other than a text is as long as the text the grid would show for it.
    void longestValueText_data()
    {
        QTest::addColumn<QByteArray>("value"); // as JSON text
        QTest::addColumn<QString>("text");
        // A real keeps a decimal part even when it is whole, so 1234.0 is six characters long and
        // not four. Integers such as -42 below get no such part.
        QTest::newRow("whole real") << QByteArray("1234.0") << u"1234.0"_s;
        QTest::newRow("two places") << QByteArray("12.75") << u"12.75"_s;
        QTest::newRow("below one") << QByteArray("0.05") << u"0.05"_s;
        QTest::newRow("negative") << QByteArray("-1234.5") << u"-1234.5"_s;
        QTest::newRow("zero") << QByteArray("0.0") << u"0.0"_s;
        QTest::newRow("negative zero") << QByteArray("-0.0") << u"-0.0"_s;
        QTest::newRow("a third") << QByteArray("33.333333333333336") << u"33.333333333333336"_s;
        QTest::newRow("no short decimal") << QByteArray("0.30000000000000004") << u"0.30000000000000004"_s;
        QTest::newRow("trailing zeros") << QByteArray("2.500") << u"2.5"_s;
        QTest::newRow("fifteen places") << QByteArray("0.123456789012345") << u"0.123456789012345"_s;
        QTest::newRow("fifteen digits") << QByteArray("123456789012345.0") << u"123456789012345.0"_s;
        QTest::newRow("sixteen digits") << QByteArray("1234567890123456.0") << u"1234567890123456.0"_s;
        // The next three rows mark where the text changes form: 0.000001 is still written out,
        // while -1.5e-7 and 2e+21 use an exponent. The exponent's plus sign counts toward the
        // length, which makes 2e+21 five characters.
        QTest::newRow("smallest plain") << QByteArray("1e-6") << u"0.000001"_s;
        QTest::newRow("below plain") << QByteArray("-1.5e-7") << u"-1.5e-7"_s;
        QTest::newRow("past plain") << QByteArray("2e21") << u"2e+21"_s;
        QTest::newRow("integer") << QByteArray("-42") << u"-42"_s;
        // This is the largest unsigned 64-bit value. It doesn't fit a signed 64-bit integer, so it
        // has to be kept and measured as unsigned.
        QTest::newRow("large unsigned") << QByteArray("18446744073709551615") << u"18446744073709551615"_s;
        QTest::newRow("truth") << QByteArray("false") << u"false"_s;
        QTest::newRow("list") << QByteArray("[1,2.5]") << u"[1,2.5]"_s;
    }
    // Checks the text and the measured length against the same expectation. That ties
    // longestText(), which the column widths rest on, to valueText(), which supplies the
    // characters.
    void longestValueText()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const Json v = json::parse(value).value();
        QCOMPARE(GridData::valueText(&v), text);
        GridData data;
        JsonArray rows;
        rows.push_back(row({ { "k", v } }));
        data.setRows(std::move(rows));
        QCOMPARE(data.longestText(u"k"_s), int(text.size()));
    }

    // Reals of every size and number of places, and their neighbours (long fractions), each as long
    // as its text.
    void longestRealTextSweep()
    {
        // A fixed seed gives the same values in every run, so a failure can be repeated.
        quint64 seed = 12345;
        // A linear congruential generator that relies on unsigned 64-bit wraparound. The low bits
        // of such a generator repeat quickly, so the shift drops 11 of them and leaves 53.
        auto next = [&seed] {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return seed >> 11;
        };
        std::vector<double> values;
        double scale = 1e-8;
        // Covers 25 powers of ten, 9 counts of decimal places and 12 draws, each with its
        // neighbour: 25 * 9 * 12 * 2 = 5400 values.
        for (int e = -8; e <= 16; ++e, scale *= 10) {
            for (int places = 0; places <= 8; ++places) {
                for (int i = 0; i < 12; ++i) {
                    // A draw of 12345678 with two places and scale 1 gives 123456.78. Odd draws
                    // are negated, so the minus sign is measured too.
                    const double d = double(next() % 100000000) / std::pow(10.0, places) * scale * ((i & 1) ? -1 : 1);
                    values.push_back(d);
                    // Adds the next double toward 1e300. It differs from d in the last bit, which
                    // usually turns a short decimal into one with about 17 significant digits.
                    values.push_back(std::nextafter(d, 1e300));
                }
            }
        }
        // Random bit patterns reach exponents the sweep above doesn't. One draw supplies the upper
        // 53 bits and another the lower 11, which together fill 64.
        for (int i = 0; i < 2000; ++i) {
            const quint64 bits = (next() << 11) | (next() & 0x7FF);
            double d;
            // Copying the bytes reinterprets the integer as a double without breaking the aliasing
            // rules, as a pointer cast would.
            std::memcpy(&d, &bits, sizeof d);
            // Patterns with every exponent bit set are infinities or NaN. They are left out here
            // because nonFiniteCells covers them.
            if (std::isfinite(d))
                values.push_back(d);
        }
        for (const double d : values) {
            const Json value(d);
            // Every value gets a GridData of its own. In a shared one a longer value would hide a
            // wrong length measured for a shorter one.
            GridData data;
            JsonArray rows;
            rows.push_back(row({ { "k", value } }));
            data.setRows(std::move(rows));
            const QString text = GridData::valueText(&value);
            QVERIFY2(data.longestText(u"k"_s) == text.size(), qPrintable(text));
        }
    }

    // Several keys measured in one pass give what each gives alone, whatever the members' order.
    void longestTextsOfSeveralKeys()
    {
        // The rows list their members in different orders, leave some out, hold a null and end
        // with an element that isn't an object. A pass that assumed a fixed member position or an
        // object in every row would go wrong here.
        JsonArray rows;
        rows.push_back(row({ { "a", "kısa" }, { "b", 12.5 }, { "c", nullptr } }));
        rows.push_back(row({ { "c", "üç harfli değil" }, { "a", "biraz daha uzun" } }));
        rows.push_back(row({ { "b", -1234.75 }, { "d", true }, { "a", 7 } }));
        rows.push_back(Json("not a map"));
        const QStringList keys { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"yok"_s };
        GridData alone;
        // Both sides get their own copy of the rows, so that neither can profit from what the
        // other has already measured.
        alone.setRows(JsonArray(rows));
        GridData together;
        together.setRows(JsonArray(rows));
        QCOMPARE(together.longestText(u"b"_s), alone.longestText(u"b"_s)); // one measured before
        // The list names "a" twice, holds "b", which has been measured already, and holds "yok",
        // which no row has. Repeated, known and absent keys must leave the results unchanged.
        together.measureLongest(keys + QStringList { u"a"_s });
        for (const QString &key : keys)
            QCOMPARE(together.longestText(key), alone.longestText(key));
        // The expected lengths come from "biraz daha uzun" (15), "-1234.75" (8), "üç harfli değil"
        // (15) and "true" (4). A key found in no row gives 0.
        QCOMPARE(together.longestText(u"a"_s), 15);
        QCOMPARE(together.longestText(u"b"_s), 8);
        QCOMPARE(together.longestText(u"c"_s), 15);
        QCOMPARE(together.longestText(u"d"_s), 4);
        QCOMPARE(together.longestText(u"yok"_s), 0);
    }

    // Whatever the room, every caption shows whole beside its sort mark (and sum mark for numbers).
    void captionsFit_data()
    {
        QTest::addColumn<double>("available");
        QTest::addColumn<QString>("fixed"); // "" or the first column's fixed width
        QTest::newRow("narrow") << 300.0 << QString();
        QTest::newRow("1366 wide list") << 1100.0 << QString();
        QTest::newRow("fixed narrower than its caption") << 1100.0 << u"60"_s;
    }
    void captionsFit()
    {
        QFETCH(double, available);
        QFETCH(QString, fixed);
        // The columns mix long and short captions, and two of them are numeric, which makes room
        // for the sum mark part of the check. Their keys don't occur in accounts(), so no cell
        // text helps to widen a column.
        QList<NwCell> cols{col(u"Banka Hesap Adı"_s, u"a"_s), col(u"Açıklama"_s, u"b"_s),
                           col(u"Toplam Borç Bakiyesi"_s, u"c"_s, enmCellType::money),
                           col(u"Miktar"_s, u"d"_s, enmCellType::numeric), col(u"Son İşlem Tarihi"_s, u"e"_s),
                           col(u"Vergi Kimlik Numarası"_s, u"f"_s), col(u"Şube"_s, u"g"_s)};
        if (!fixed.isEmpty())
            cols[0].fixedWidth = fixed.toDouble();
        PwAdvancedTable t(accounts(), cols);
        t.resize(int(available), 500);
        t.setAvailableWidth(available);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        GridHeader *h = t.headerStrip();
        const QFontMetrics metrics(h->titleFont());
        for (int i = 0; i < cols.size(); ++i) {
            // The header's geometry may settle after the window is exposed, so the first read of
            // each title rectangle is retried until it has a width.
            QTRY_VERIFY(h->titleRect(i).width() > 0);
            // Measured with the header's own title font, because the application font could have
            // other widths and make the comparison meaningless.
            QVERIFY2(metrics.horizontalAdvance(cols[i].title) <= h->titleRect(i).width(), qPrintable(cols[i].title));
            QVERIFY(h->titleRect(i).right() < h->sortRect(i).left());
            // An empty rectangle means the column has no sum mark. Without this guard the check
            // would compare the title with a position that isn't drawn.
            if (!h->sumRect(i).isEmpty())
                QVERIFY(h->titleRect(i).right() < h->sumRect(i).left());
        }
    }

    // The table is never shown here, so the checks use isHidden(), which reports the widget's own
    // state. isVisible() would be false for every child of a window that isn't on screen.
    void emptyState()
    {
        PwAdvancedTable t({}, accountColumns());
        QVERIFY(!t.emptyState()->isHidden());
        QCOMPARE(t.emptyState()->title(), u"Kayıt bulunamadı"_s);
        QCOMPARE(t.emptyState()->subtitle(), u"Gösterilecek herhangi bir veri yok"_s);
        QCOMPARE(t.footer()->countText(), u"0 kayıt"_s);
    }

    // The row has none of the columns' keys. An absent value is shown by cell type: the start of
    // the Unix epoch for a date, zero for money and an empty text for a string.
    void missingCellTexts()
    {
        PwAdvancedTable t(JsonArray{row({{"x", 1}})},
                          {col(u"Tarih"_s, u"tarih"_s, enmCellType::dateTime), col(u"Tutar"_s, u"tutar"_s, enmCellType::money),
                           col(u"Ad"_s, u"ad"_s)});
        QCOMPARE(t.model()->data(t.model()->index(0, 0)).toString(), u"01/01/1970"_s);
        QCOMPARE(t.model()->data(t.model()->index(0, 1)).toString(), u"0,00"_s);
        QCOMPARE(t.model()->data(t.model()->index(0, 2)).toString(), QString());
        // The alignment may carry vertical flags as well, so the right-align bit is masked out
        // before it is compared.
        QCOMPARE(t.model()->data(t.model()->index(0, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight, int(Qt::AlignRight));
    }

    void storedLayout_data()
    {
        QTest::addColumn<QVariant>("visible");
        QTest::addColumn<QVariant>("order");
        QTest::addColumn<QStringList>("workingOrder");
        QTest::addColumn<QStringList>("shown");
        // An invalid QVariant stands for a key that was never stored. That isn't the same as a
        // stored empty list, because a stored visibility list hides the columns it doesn't name.
        QTest::newRow("nothing stored keeps declared") << QVariant() << QVariant() << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
                                                       << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
        QTest::newRow("key missing from visibility hides") << QVariant(QStringList{u"a"_s, u"c"_s}) << QVariant()
                                                           << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}
                                                           << QStringList{u"a"_s, u"c"_s};
        // The stored order names c and a. The unnamed b and d follow in declared order, so a
        // column added after a layout was saved still appears, at the end.
        QTest::newRow("order, missing keys last in their order")
            << QVariant() << QVariant(QStringList{u"c"_s, u"a"_s}) << QStringList{u"c"_s, u"a"_s, u"b"_s, u"d"_s}
            << QStringList{u"c"_s, u"a"_s, u"b"_s, u"d"_s};
        QTest::newRow("both") << QVariant(QStringList{u"d"_s, u"b"_s}) << QVariant(QStringList{u"d"_s, u"c"_s, u"b"_s, u"a"_s})
                              << QStringList{u"d"_s, u"c"_s, u"b"_s, u"a"_s} << QStringList{u"d"_s, u"b"_s};
    }
    void storedLayout()
    {
        QFETCH(QVariant, visible);
        QFETCH(QVariant, order);
        QFETCH(QStringList, workingOrder);
        QFETCH(QStringList, shown);
        // Starts every data row with an empty store. Otherwise the layout of the row before would
        // be read under the same table key.
        auto *store = freshPreferences();
        if (visible.isValid())
            store->setValue(u"columns_Kasalar"_s, visible);
        if (order.isValid())
            store->setValue(u"columns_order_Kasalar"_s, order);
        PwAdvancedTable t({}, {col(u"A"_s, u"a"_s), col(u"B"_s, u"b"_s), col(u"C"_s, u"c"_s), col(u"D"_s, u"d"_s)},
                          {.tableKey = u"Kasalar"_s});
        t.resize(800, 500);
        t.show();
        // columns() holds hidden columns too, in working order, while aktifSutunlar() and the
        // model hold the visible ones. The three must agree on the order.
        QCOMPARE(columnKeys(t.columns()), workingOrder);
        QCOMPARE(columnKeys(t.aktifSutunlar()), shown);
        QCOMPARE(columnKeys(t.model()->columns()), shown);
    }

    void storeLayout()
    {
        auto *store = freshPreferences();
        PwAdvancedTable t({}, {col(u"A"_s, u"a"_s), col(u"B"_s, u"b"_s), col(u"C"_s, u"c"_s)},
                          {.tableKey = u"Depolar"_s});
        // Moving a from 0 to 2 turns a, b, c into b, c, a. Both stored lists follow, because the
        // visibility list is kept in column order as well.
        t.moveColumn(0, 2);
        QCOMPARE(store->value(u"columns_order_Depolar"_s).toStringList(), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        QCOMPARE(store->value(u"columns_Depolar"_s).toStringList(), (QStringList{u"b"_s, u"c"_s, u"a"_s}));
        // The position refers to the order after the move, so 1 is c and the stored visible list
        // becomes b, a.
        t.setColumnVisible(1, false);
        QCOMPARE(store->value(u"columns_Depolar"_s).toStringList(), (QStringList{u"b"_s, u"a"_s}));
        // Sorting, grouping, filtering and summaries are never stored.
        const QVariant before = store->value(u"columns_order_Depolar"_s);
        t.setTBSort(u"a"_s);
        t.addGroupColumn(t.columns()[0]);
        t.ozetSutunToggle(u"a"_s);
        QCOMPARE(store->value(u"columns_order_Depolar"_s), before);

        // Without a table key, or with saveLayout off, nothing is read or written.
        auto *empty = freshPreferences();
        // Plants an empty visibility list under the name that an empty table key would produce. If
        // the table read it, column A would be missing from the list and start out hidden, so the
        // next check shows that it isn't read.
        empty->setValue(u"columns_"_s, QStringList{});
        PwAdvancedTable noKey({}, {col(u"A"_s, u"a"_s)});
        noKey.show();
        QVERIFY(noKey.columns()[0].visible);
        noKey.setColumnVisible(0, false);
        PwAdvancedTable off({}, {col(u"A"_s, u"a"_s)}, {.saveLayout = false, .tableKey = u"X"_s});
        off.setColumnVisible(0, false);
        QVERIFY(!empty->contains(u"columns_X"_s));
        QVERIFY(!empty->contains(u"columns_order_"_s));
    }

    void filterTerms_data()
    {
        QTest::addColumn<QStringList>("terms"); // key=word
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << QStringList{} << QStringList{u"Ali Yılmaz"_s, u"Veli Demir"_s, u"ayşe kaya"_s, u"Zeynep Ak"_s, u"Ömer Çelik"_s};
        // "AY" is lowered to "ay", which occurs in "ayşe kaya". "Ali Yılmaz" has a space between
        // its i and Y and no "ay", so it drops out.
        QTest::newRow("case-insensitive substring") << QStringList{u"unvan=AY"_s} << QStringList{u"ayşe kaya"_s};
        // Terms on one column widen the result, while terms on different columns narrow it. In the
        // row after this one, the two name terms let Ali and Ayşe through and the city term then
        // has to hold for both.
        QTest::newRow("OR within one column") << QStringList{u"unvan=ali"_s, u"unvan=zeynep"_s}
                                              << QStringList{u"Ali Yılmaz"_s, u"Zeynep Ak"_s};
        QTest::newRow("AND across columns") << QStringList{u"unvan=ali"_s, u"unvan=ayşe"_s, u"sehir=ankara"_s}
                                            << QStringList{u"Ali Yılmaz"_s, u"ayşe kaya"_s};
        // Both "Merkez" and "Şube" contain an e, so the term keeps the rows that have a depo.
        // Zeynep Ak has none and is dropped.
        QTest::newRow("absent value is empty text") << QStringList{u"depo=e"_s} << QStringList{u"Ali Yılmaz"_s, u"Veli Demir"_s, u"ayşe kaya"_s, u"Ömer Çelik"_s};
        QTest::newRow("no match") << QStringList{u"sehir=Paris"_s} << QStringList{};
        // The dotted İ of "İzmir" must match a plain i in the term. The next row shows the other
        // side: YILMAZ is lowered to "yilmaz", whose dotted i doesn't match the dotless ı in
        // "Yılmaz".
        QTest::newRow("dotted capital I matches i") << QStringList{u"sehir=izmir"_s} << QStringList{u"Veli Demir"_s};
        QTest::newRow("I lowers to i, not dotless") << QStringList{u"unvan=YILMAZ"_s} << QStringList{};
        // A money cell can be found by its formatted text, 1.234,50, and also by its raw text,
        // 1234.5, so either way of typing the amount works.
        QTest::newRow("money matches shown text") << QStringList{u"tutar=1.234,50"_s} << QStringList{u"Ali Yılmaz"_s};
        QTest::newRow("money matches raw text") << QStringList{u"tutar=1234.5"_s} << QStringList{u"Ali Yılmaz"_s};
    }
    void filterTerms()
    {
        QFETCH(QStringList, terms);
        QFETCH(QStringList, expected);
        QList<JsonArray> reported;
        // Collects every list handed to onFiltered. The size check below then proves one call per
        // added term, and none when no term is added.
        PwAdvancedTable t(accounts(), accountColumns(), {.onFiltered = [&](const JsonArray &rows) { reported << rows; }});
        for (const QString &term : terms) {
            const auto kv = term.split(u'=');
            t.aramaKelimesiEkle({kv[0], kv[1], kv[0]});
        }
        QCOMPARE(shownValues(t, "unvan"), expected);
        QCOMPARE(reported.size(), terms.size());
        // With no terms nothing was reported, and last() on an empty list isn't allowed.
        if (!terms.isEmpty())
            QCOMPARE(int(reported.last().size()), int(expected.size()));
        QCOMPARE(t.footer()->countText(), QString::number(expected.size()) + u" kayıt"_s);
        QCOMPARE(t.emptyState()->isHidden(), !expected.isEmpty());
        if (expected.isEmpty())
            QCOMPARE(t.emptyState()->subtitle(), u"Filtre kriterlerinize uyan kayıt yok"_s);
    }

    void termsAddRemoveAndReload()
    {
        int calls = 0;
        qsizetype lastCount = -1;
        PwAdvancedTable t(accounts(), accountColumns(), {.onFiltered = [&](const JsonArray &rows) {
                                                              ++calls;
                                                              lastCount = qsizetype(rows.size());
                                                          }});
        t.aramaKelimesiEkle({u"sehir"_s, u"ankara"_s, u"Şehir"_s});
        t.aramaKelimesiEkle({u"sehir"_s, u"ankara"_s, u"Şehir"_s}); // equal: nothing happens
        QCOMPARE(t.filterTerms().size(), 1);
        QCOMPARE(calls, 1);
        t.aramaKelimesiEkle({u"sehir"_s, u"ANKARA"_s, u"Şehir"_s}); // differs in case: a second term
        QCOMPARE(t.filterTerms().size(), 2);
        // The terms "ankara" and "ANKARA" both match whatever the case, so together they keep the
        // same three rows: Ali, Ayşe and Ömer.
        QCOMPARE(shownValues(t, "unvan").size(), 3);
        // The term strip of the toolbar shows every term with its column title.
        QVERIFY(!t.toolbar()->termsLine()->isHidden());
        // New rows from the page are filtered by the same terms, without onFiltered.
        JsonArray more = accounts();
        more.push_back(row({{"unvan", "Yeni"}, {"sehir", "ankara"}}));
        t.setRows(std::move(more));
        QCOMPARE(shownValues(t, "unvan").size(), 4);
        QCOMPARE(calls, 2);
        // The term is given without its title and is still removed, so column key and word are
        // enough to identify it. The case of the word counts, which is why the two terms need two
        // calls, and each removal reports once, taking calls from 2 to 4.
        t.aramaKelimesiSil({u"sehir"_s, u"ankara"_s, {}});
        t.aramaKelimesiSil({u"sehir"_s, u"ANKARA"_s, {}});
        QCOMPARE(calls, 4);
        QCOMPARE(lastCount, 6); // the page's whole list
        QVERIFY(t.toolbar()->termsLine()->isHidden());
    }

    void filterModeTap()
    {
        int taps = 0;
        PwAdvancedTable t(accounts(), accountColumns(), {.onRowTap = [&](const Json &) { ++taps; }});
        t.resize(900, 500);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        t.setFilterMode(true);
        // Tap the money cell of the first row: the term is its shown text and keeps that row.
        const QModelIndex cell = t.model()->index(0, 3);
        // Raises the view's signal directly, so this test covers what the table does with a tap.
        // Real mouse clicks on the view are covered by viewLines.
        Q_EMIT t.view()->cellTapped(cell);
        QTRY_COMPARE(t.filterTerms().size(), 1);
        QCOMPARE(t.filterTerms()[0].kelime, u"1.234,50"_s);
        QCOMPARE(t.filterTerms()[0].sutunBasligi, u"Tutar"_s);
        QCOMPARE(shownValues(t, "unvan"), QStringList{u"Ali Yılmaz"_s});
        // In filter mode the tap became a term and must not also reach the page, so the tap count
        // is still zero at this point.
        QCOMPARE(taps, 0);
        // Off again: terms stay, taps reach the page with the row.
        t.setFilterMode(false);
        Q_EMIT t.view()->cellTapped(t.model()->index(0, 0));
        QTRY_COMPARE(taps, 1);
        QCOMPARE(t.filterTerms().size(), 1);
    }

    void sortOrder()
    {
        // The rows cover ties (n is 2 twice), an absent member, an explicit null and a mix of
        // integers and reals. The "id" member has no column and serves to name the rows in the
        // expected orders.
        JsonArray rows;
        rows.push_back(row({{"id", 1}, {"ad", "b"}, {"n", 2}}));
        rows.push_back(row({{"id", 2}, {"n", 10}}));
        rows.push_back(row({{"id", 3}, {"ad", "Ç"}, {"n", 1.5}}));
        rows.push_back(row({{"id", 4}, {"ad", "Z"}}));
        rows.push_back(row({{"id", 5}, {"ad", "a"}, {"n", 2}}));
        rows.push_back(row({{"id", 6}, {"ad", nullptr}, {"n", -3}}));
        PwAdvancedTable t(std::move(rows), {col(u"Ad"_s, u"ad"_s), col(u"N"_s, u"n"_s, enmCellType::numeric)});
        QVERIFY(!t.sortFlag());
        t.setTBSort(u"ad"_s); // first sort: descending, absent last, by UTF-16 code units
        // By code unit Ç (199) is above b (98), a (97) and Z (90), so descending gives 3, 1, 5, 4.
        // The absent value and the null, ids 2 and 6, tie at the end and keep their order.
        QCOMPARE(shownValues(t, "id"), (QStringList{u"3"_s, u"1"_s, u"5"_s, u"4"_s, u"2"_s, u"6"_s}));
        QVERIFY(t.sortFlag());
        QCOMPARE(t.sortKey(), u"ad"_s);
        t.setTBSort(u"n"_s); // next tap on any column: ascending, absent first, numbers by value, stable
        // The values are absent, -3, 1.5, 2, 2 and 10. Ids 1 and 5 tie at 2 and stay in the order
        // the previous sort left them, because this sort starts from the shown order. The
        // direction flips with each tap, even on another column.
        QCOMPARE(shownValues(t, "id"), (QStringList{u"4"_s, u"6"_s, u"3"_s, u"1"_s, u"5"_s, u"2"_s}));
        QVERIFY(!t.sortFlag());
        // With terms present only the shown rows are sorted.
        t.aramaKelimesiEkle({u"ad"_s, u"a"_s, u"Ad"_s});
        t.setTBSort(u"ad"_s);
        QCOMPARE(shownValues(t, "id"), (QStringList{u"5"_s}));
        // A later row list is shown in the page's order; the header still marks the sorted column.
        t.aramaKelimesiSil({u"ad"_s, u"a"_s, {}});
        JsonArray fresh;
        fresh.push_back(row({{"id", 9}, {"ad", "a"}}));
        fresh.push_back(row({{"id", 8}, {"ad", "z"}}));
        t.setRows(std::move(fresh));
        // The last sort was descending, so sorting the new list again would put "z" (id 8) first.
        // Seeing 9 before 8 proves that the page's order was kept.
        QCOMPARE(shownValues(t, "id"), (QStringList{u"9"_s, u"8"_s}));
        QCOMPARE(t.sortKey(), u"ad"_s);
    }

    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("order");
        // The column is taken out first and then inserted at the target position. Removing 1
        // leaves 2, 3, 4, 5, and inserting it at index 2 gives 2, 3, 1, 4, 5. Moving left works
        // the same way, as the next row shows.
        QTest::newRow("first onto third") << 0 << 2 << QStringList{u"2"_s, u"3"_s, u"1"_s, u"4"_s, u"5"_s};
        QTest::newRow("fifth onto second") << 4 << 1 << QStringList{u"1"_s, u"5"_s, u"2"_s, u"3"_s, u"4"_s};
        QTest::newRow("onto itself") << 2 << 2 << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s};
    }
    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, order);
        QList<NwCell> cols;
        for (int i = 1; i <= 5; ++i)
            cols << col(QString::number(i), QString::number(i));
        PwAdvancedTable t({}, cols);
        t.moveColumn(from, to);
        QCOMPARE(columnKeys(t.columns()), order);
    }

    // A real drag on the header strip: onto another header reorders, onto the toolbar groups,
    // onto the open panel hides.
    void headerDrag()
    {
        freshPreferences();
        PwAdvancedTable t(accounts(), accountColumns());
        t.resize(1000, 600);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // The drag starts from section centres, so it has to wait until the header has been laid
        // out. Earlier the rectangles could be empty or still change.
        QTRY_VERIFY(t.headerStrip()->sectionRect(2).width() > 100);
        GridHeader *h = t.headerStrip();
        // Drives a whole drag: press, a short move, a move to the target and the release. Every
        // event goes to the header, even when the target is another widget, because Qt delivers
        // the mouse to the pressed widget until the button is released. The target point is
        // therefore mapped to global and back into header coordinates.
        auto drag = [&](int section, QWidget *target, QPoint at) {
            const QPoint start = h->sectionRect(section).center();
            QTest::mousePress(h, Qt::LeftButton, {}, start);
            // The first move of 30 pixels takes the pointer well past an ordinary click's jitter,
            // so the header can tell a drag from a tap before the pointer reaches the target. The
            // event is built by hand so that the left button is reported as held.
            QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(30, 0)), QPointF(h->mapToGlobal(start + QPoint(30, 0))),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(h, &move);
            const QPoint global = target->mapToGlobal(at);
            QMouseEvent over(QEvent::MouseMove, QPointF(h->mapFromGlobal(global)), QPointF(global), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(h, &over);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(h->mapFromGlobal(global)), QPointF(global),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(h, &release);
        };
        drag(0, h, h->sectionRect(2).center());
        QCOMPARE(columnKeys(t.columns()), (QStringList{u"sehir"_s, u"depo"_s, u"unvan"_s, u"tutar"_s}));
        // Sections are counted after the previous drag, so section 1 is now depo and, in the next
        // drag, section 0 is sehir.
        drag(1, t.toolbar(), QPoint(20, t.toolbar()->height() / 2));
        QCOMPARE(t.groupColumns().size(), 1);
        QCOMPARE(t.groupColumns()[0].key, u"depo"_s);
        // The panel has to be open before the drag, since it is the drop target whose position is
        // mapped.
        t.setPanelOpen(true);
        drag(0, t.columnPanel(), t.columnPanel()->rect().center());
        QCOMPARE(columnKeys(t.aktifSutunlar()), (QStringList{u"depo"_s, u"unvan"_s, u"tutar"_s}));
        QCOMPARE(t.columnPanel()->entries(), QStringList{u"Şehir"_s});
        // Showing the hidden column brings back all four. The panel then holds a single line
        // saying so, which means entries() isn't a plain list of hidden columns.
        QVERIFY(t.columnPanel()->pressShow(0));
        QCOMPARE(t.aktifSutunlar().size(), 4);
        QCOMPARE(t.columnPanel()->entries(), QStringList{u"Tüm sütunlar görünür"_s});
    }

    void grouping()
    {
        PwAdvancedTable t(accounts(), accountColumns());
        const QList<NwCell> cols = accountColumns();
        t.addGroupColumn(cols[2]); // depo first ...
        t.addGroupColumn(cols[1]); // ... then sehir: sehir is the outer level
        t.addGroupColumn(cols[2]); // same key again: nothing
        QCOMPARE(t.groupColumns().size(), 2);
        GridModel *m = t.model();
        QStringList top;
        for (int r = 0; r < m->rowCount(); ++r)
            top << m->data(m->index(r, 0)).toString() + u"/"_s + m->data(m->index(r, 0), GridModel::GroupCountRole).toString();
        // Groups appear in the order their first row does and compare the exact text, so "Ankara"
        // (Ali and Ömer) and "ANKARA" (Ayşe) are separate tiles even though filtering treats them
        // alike.
        QCOMPARE(top, (QStringList{u"Ankara/2"_s, u"İzmir/1"_s, u"ANKARA/1"_s, u"Bursa/1"_s}));
        const QModelIndex ankara = m->index(0, 0);
        QCOMPARE(m->data(ankara, GridModel::GroupTitleRole).toString(), u"Şehir"_s);
        QCOMPARE(m->rowCount(ankara), 2);
        QCOMPARE(m->data(m->index(0, 0, ankara)).toString(), u"Merkez"_s);
        QCOMPARE(m->data(m->index(1, 0, ankara)).toString(), u"Şube"_s);
        // Depth counts from zero at the outermost level, so a depo group inside a city is at depth
        // 1.
        QCOMPARE(m->data(m->index(0, 0, ankara), GridModel::GroupDepthRole).toInt(), 1);
        // Absent values form one group labelled "null".
        const QModelIndex bursa = m->index(3, 0);
        QCOMPARE(m->data(m->index(0, 0, bursa)).toString(), u"null"_s);
        const QModelIndex nullGroup = m->index(0, 0, bursa);
        QCOMPARE(m->rowCount(nullGroup), 1);
        QCOMPARE(m->data(m->index(0, 0, nullGroup)).toString(), u"Zeynep Ak"_s);
        // An empty shown list draws no tiles and no empty-state text.
        t.aramaKelimesiEkle({u"unvan"_s, u"yok böyle"_s, {}});
        QCOMPARE(m->rowCount(), 0);
        // While groups are set, an empty result leaves the empty-state text hidden. It returns
        // when the last group column is removed, although the filter still matches nothing.
        QVERIFY(t.emptyState()->isHidden());
        t.removeGroupColumn(u"sehir"_s);
        t.removeGroupColumn(u"depo"_s);
        QVERIFY(!t.emptyState()->isHidden());
    }

    void summaries()
    {
        PwAdvancedTable t(accounts(), accountColumns());
        // 1234.5, 10, "abc" (0), -5, absent (0)
        const QMap<QString, double> s = t.sutunIstatistik(u"tutar"_s);
        QCOMPARE(s.value(u"toplam"_s), 1239.5);
        // The average divides by all five shown rows, including the one with text and the one
        // without a value, which count as zero: 1239.5 / 5 = 247.9.
        QCOMPARE(s.value(u"ortalama"_s), 1239.5 / 5);
        QCOMPARE(s.value(u"min"_s), -5.0);
        QCOMPARE(s.value(u"maks"_s), 1234.5);
        QCOMPARE(s.value(u"adet"_s), 5.0);
        // A text column still counts its rows. Its values contribute zero, so the sum is 0 while
        // the count is 5.
        const QMap<QString, double> text = t.sutunIstatistik(u"unvan"_s);
        QCOMPARE(text.value(u"toplam"_s), 0.0);
        QCOMPARE(text.value(u"adet"_s), 5.0);

        t.ozetSutunToggle(u"tutar"_s);
        t.ozetSutunToggle(u"unvan"_s);
        QVERIFY(!t.summaryBar()->isHidden());
        QCOMPARE(t.summaryBar()->pillCount(), 2);
        QCOMPARE(t.summaryBar()->pillTexts(0),
                 (QStringList{u"Tutar"_s, u"Toplam"_s, u"1.239,50"_s, u"Ort."_s, u"247,90"_s, u"Min"_s, u"-5,00"_s,
                              u"Maks"_s, u"1.234,50"_s, u"Adet"_s, u"5"_s}));
        t.ozetSutunToggle(u"tutar"_s);
        t.ozetSutunToggle(u"tutar"_s); // off and on again: behind the other
        QCOMPARE(t.summaryKeys(), (QStringList{u"unvan"_s, u"tutar"_s}));
        QCOMPARE(t.summaryBar()->pillTexts(0).value(0), u"Ünvan"_s);
        // No shown rows: zeros everywhere.
        t.aramaKelimesiEkle({u"unvan"_s, u"yok"_s, {}});
        // The amounts column is now the second pill. mid(1) drops its title, and what remains must
        // be zeros, so an empty list must not leak a division by zero or the starting value of a
        // minimum search.
        QCOMPARE(t.summaryBar()->pillTexts(1).mid(1),
                 (QStringList{u"Toplam"_s, u"0,00"_s, u"Ort."_s, u"0,00"_s, u"Min"_s, u"0,00"_s, u"Maks"_s, u"0,00"_s,
                              u"Adet"_s, u"0"_s}));
        t.ozetSutunToggle(u"unvan"_s);
        t.ozetSutunToggle(u"tutar"_s);
        QVERIFY(t.summaryBar()->isHidden());
    }

    void footerTotals()
    {
        QList<NwCell> cols = accountColumns();
        cols[3].showTotal = true;
        // A second column over the same key gets a chip of its own, so totals belong to columns
        // and not to keys.
        NwCell second = col(u"Tutar 2"_s, u"tutar"_s, enmCellType::numeric);
        second.showTotal = true;
        cols << second;
        PwAdvancedTable t(accounts(), cols);
        QCOMPARE(t.footer()->totalTexts(), (QStringList{u"Tutar: 1.239,50"_s, u"Tutar 2: 1.239,50"_s}));
        QCOMPARE(t.footer()->countText(), u"5 kayıt"_s);
        // The chips share their row's sheet, and look as a chip with a sheet of its own does.
        t.resize(900, 500);
        t.show();
        QWidget *chip = t.footer()->findChild<QWidget *>(u"gridChip"_s);
        QVERIFY(chip);
        // Builds a reference chip with the same icon, text and colour under the same parent, and
        // places it one chip height lower so that the two don't overlap. The images can then be
        // compared pixel by pixel, and a style that reached one chip but not the other would show.
        QWidget *own = makeGridChip(GridIcons::functions, u"Tutar: 1.239,50"_s, QColor(0x05, 0x96, 0x69), {}, chip->parentWidget());
        own->setGeometry(chip->geometry().translated(0, chip->height()));
        own->show();
        QTRY_VERIFY(chip->isVisible() && own->isVisible());
        QCOMPARE(chip->grab().toImage(), own->grab().toImage());
        // A hidden column keeps its total chip; totals follow the shown rows.
        t.setColumnVisible(3, false);
        t.aramaKelimesiEkle({u"sehir"_s, u"izmir"_s, {}});
        QCOMPARE(t.footer()->totalTexts(), (QStringList{u"Tutar: 10,00"_s, u"Tutar 2: 10,00"_s}));
        QCOMPARE(t.footer()->countText(), u"1 kayıt"_s);
    }

    void toolbarParts()
    {
        QStringList searched;
        // Without onSearch there is no search box, and with showFilterToggle off there is no
        // filter chip. The columns button depends on neither.
        PwAdvancedTable plain(accounts(), accountColumns(), {.showFilterToggle = false});
        QVERIFY(!plain.toolbar()->searchBox());
        QVERIFY(!plain.toolbar()->filterChip());
        QVERIFY(plain.toolbar()->columnsButton());
        PwAdvancedTable t(accounts(), accountColumns(), {.onSearch = [&](const QString &s) { searched << s; }});
        t.show();
        QLineEdit *box = t.toolbar()->searchBox();
        QVERIFY(box);
        QCOMPARE(box->placeholderText(), u"Ara..."_s);
        // Return in an empty box still searches, with an empty text, which lets the user ask for
        // the full list again.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(searched, QStringList{QString()});
        QAction *clear = box->findChild<QAction *>(u"gridSearchClear"_s);
        QVERIFY(clear && !clear->isVisible());
        QTest::keyClicks(box, u"ali"_s);
        QCOMPARE(searched.size(), 1); // typing alone calls nothing
        QVERIFY(clear->isVisible());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(searched.last(), u"ali"_s);
        t.setRows(accounts()); // the page rebuilds with the new rows: the box keeps its text
        QCOMPARE(box->text(), u"ali"_s);
        // Clearing both empties the box and searches with the empty text straight away, unlike
        // typing, which waits for Return.
        clear->trigger();
        QCOMPARE(searched.last(), QString());
        QVERIFY(box->text().isEmpty());
    }

    void filterPopup()
    {
        PwAdvancedTable t(accounts(), accountColumns());
        t.resize(1000, 600);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        GridFilterPopup *popup = t.headerStrip()->openFilterPopup(1);
        QVERIFY(popup);
        QCOMPARE(popup->width(), 260);
        QCOMPARE(popup->toolTip(), u"Şehir"_s);
        // The kit's text field, fresh and empty at every opening.
        auto *field = popup->findChild<NuvTextField *>();
        QVERIFY(field);
        // The popup's own accessor must return the line edit inside the kit's field, because the
        // key events below are sent through that accessor.
        QCOMPARE(field->lineEdit(), popup->field());
        QVERIFY(field->text().isEmpty());
        QTest::keyClick(popup->field(), Qt::Key_Return); // empty: nothing
        QVERIFY(t.filterTerms().isEmpty());
        QTest::keyClicks(popup->field(), u"Ankara"_s);
        QTest::keyClick(popup->field(), Qt::Key_Return);
        QCOMPARE(t.filterTerms().size(), 1);
        QCOMPARE(t.filterTerms()[0].sutunBasligi, u"Şehir"_s);
        // After a term is added the field empties and the popup stays open, so further words for
        // the same column can be typed without reopening it.
        QVERIFY(popup->field()->text().isEmpty());
        QVERIFY(popup->isVisible());
        popup->close();
    }

    // A value the program computed without a JSON text (an overflowing balance) is shown, filtered,
    // sorted and grouped as a fixed text, also inside a map; nothing throws.
    // A real shows "," as its decimal point in numeric and text columns, and in a group's tile;
    // integers (ids, codes) and texts stay as they are. A money column's tile reads as its cells.
    void realCells_data()
    {
        QTest::addColumn<QByteArray>("value"); // as the answer carries it
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        // The cell type travels through the data table as an int, and realCells converts it back
        // to the enum.
        const int numeric = int(enmCellType::numeric), text = int(enmCellType::string), money = int(enmCellType::money);
        QTest::newRow("numeric real") << QByteArray("1234.5") << numeric << u"1234,5"_s;
        QTest::newRow("numeric negative real") << QByteArray("-0.125") << numeric << u"-0,125"_s;
        QTest::newRow("numeric integer") << QByteArray("20261217") << numeric << u"20261217"_s;
        QTest::newRow("text column real") << QByteArray("12.5") << text << u"12,5"_s;
        QTest::newRow("text as it came") << QByteArray("\"12.5\"") << text << u"12.5"_s;
        QTest::newRow("money real") << QByteArray("1234.5") << money << u"1.234,50"_s;
        QTest::newRow("money integer") << QByteArray("1500") << money << u"1.500,00"_s;
    }
    void realCells()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, kind);
        QFETCH(QString, shown);
        JsonArray rows;
        rows.push_back(row({{"id", 1}, {"n", *json::parse(value)}}));
        PwAdvancedTable t(std::move(rows), {col(u"N"_s, u"n"_s, enmCellType(kind)), col(u"Id"_s, u"id"_s)});
        QCOMPARE(t.model()->data(t.model()->index(0, 0)).toString(), shown);
        // Filters by exactly the text the cell shows, so what the user reads in a column also
        // finds the row. The term is removed again before grouping, so the group check runs on the
        // unfiltered list.
        t.aramaKelimesiEkle({u"n"_s, shown, u"N"_s});
        QCOMPARE(shownValues(t, "id"), QStringList{u"1"_s});
        t.aramaKelimesiSil({u"n"_s, shown, u"N"_s});
        t.addGroupColumn(col(u"N"_s, u"n"_s, enmCellType(kind)));
        QCOMPARE(t.model()->data(t.model()->index(0, 0)).toString(), shown);
    }

    void nonFiniteCells_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("money"); // as a money cell (and its group's tile) shows it
        QTest::newRow("infinity") << u"inf"_s << u"Infinity"_s << u"Infinity"_s;
        QTest::newRow("minus infinity") << u"-inf"_s << u"-Infinity"_s << u"-Infinity"_s;
        QTest::newRow("NaN") << u"nan"_s << u"NaN"_s << u"NaN"_s;
        // As text the map is written as JSON, with the infinity inside it as a quoted word. As
        // money a map has no amount and shows 0,00, which is why this row's two expected texts
        // differ.
        QTest::newRow("in a map") << u"map"_s << u"{\"a\":\"Infinity\",\"b\":1}"_s << u"0,00"_s;
    }
    void nonFiniteCells()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(QString, money);
        const double inf = std::numeric_limits<double>::infinity();
        const Json value = kind == u"map"_s ? Json(JsonObject{{"a", inf}, {"b", 1}})
                           : kind == u"nan"_s ? Json(std::numeric_limits<double>::quiet_NaN())
                                              : Json(kind == u"inf"_s ? inf : -inf);
        JsonArray rows;
        // The special value is in bakiye for ids 1 and 4, but in n for id 1 only. That gives the
        // sort a tie to keep stable, and lets the second filter term below cut two rows to one.
        rows.push_back(row({{"id", 1}, {"bakiye", value}, {"n", value}}));
        rows.push_back(row({{"id", 2}, {"bakiye", 5.0}, {"n", 5.0}}));
        rows.push_back(row({{"id", 3}, {"bakiye", -1.0}, {"n", -1.0}}));
        rows.push_back(row({{"id", 4}, {"bakiye", value}, {"n", 2}}));
        PwAdvancedTable t(std::move(rows), {col(u"Bakiye"_s, u"bakiye"_s, enmCellType::money),
                                            col(u"N"_s, u"n"_s, enmCellType::numeric), col(u"Id"_s, u"id"_s)});
        QCOMPARE(GridData::valueText(&value), text);
        QCOMPARE(t.model()->data(t.model()->index(0, 0)).toString(), money);
        QCOMPARE(t.model()->data(t.model()->index(0, 1)).toString(), text);
        QCOMPARE(t.model()->data(t.model()->index(1, 0)).toString(), u"5,00"_s);
        // Sorted after the numbers as a text, in a stable order both ways.
        t.setTBSort(u"bakiye"_s);
        // The special value ranks above the numbers even when it is minus infinity or NaN, since
        // it sorts as a text. Descending gives the tie 1, 4, then 5 and -1; ascending gives -1, 5
        // and the tie again in the same order.
        QCOMPARE(shownValues(t, "id"), (QStringList{u"1"_s, u"4"_s, u"2"_s, u"3"_s}));
        t.setTBSort(u"bakiye"_s);
        QCOMPARE(shownValues(t, "id"), (QStringList{u"3"_s, u"2"_s, u"1"_s, u"4"_s}));
        t.setTBSort(u"n"_s);
        // The sort on n starts from 3, 2, 1, 4 and is descending again: the special value, then 5,
        // 2 and -1.
        QCOMPARE(shownValues(t, "id"), (QStringList{u"1"_s, u"2"_s, u"4"_s, u"3"_s}));
        // Grouped under one tile of the text its money cells show.
        t.addGroupColumn(col(u"Bakiye"_s, u"bakiye"_s, enmCellType::money));
        GridModel *m = t.model();
        QStringList tiles;
        for (int r = 0; r < m->rowCount(); ++r)
            tiles << m->data(m->index(r, 0)).toString() + u"/"_s + m->data(m->index(r, 0), GridModel::GroupCountRole).toString();
        QVERIFY2(tiles.contains(money + u"/2"_s), qPrintable(tiles.join(u", "_s)));
        // One tile for the special value with two rows, and one each for 5 and -1.
        QCOMPARE(tiles.size(), 3);
        t.removeGroupColumn(u"bakiye"_s);
        // A filter term matches the text.
        t.aramaKelimesiEkle({u"bakiye"_s, text, u"Bakiye"_s});
        QCOMPARE(shownValues(t, "id").size(), 2);
        t.aramaKelimesiEkle({u"n"_s, text.toLower(), u"N"_s});
        QCOMPARE(shownValues(t, "id"), QStringList{u"1"_s});
        // The longest bakiye text is either the special value's or "-1.0" with its 4 characters.
        // For "NaN", with 3, the number wins.
        QCOMPARE(t.gridData().longestText(u"bakiye"_s), int(std::max<qsizetype>(text.size(), 4)));
    }

    // Qt's model tester checks the model when it is attached and again on every change signal. A
    // new one is attached in each grouping state, and the earlier ones stay and watch the later
    // filtering, ungrouping and hiding. They are declared after the table, so they are destroyed
    // before the model they observe.
    void modelTester()
    {
        PwAdvancedTable t(accounts(), accountColumns());
        QAbstractItemModelTester flat(t.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.setTBSort(u"unvan"_s);
        t.addGroupColumn(accountColumns()[2]);
        QAbstractItemModelTester one(t.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.addGroupColumn(accountColumns()[1]);
        QAbstractItemModelTester two(t.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        t.aramaKelimesiEkle({u"unvan"_s, u"e"_s, {}});
        t.removeGroupColumn(u"depo"_s);
        t.setColumnVisible(0, false);
    }

    void hideEveryColumn()
    {
        freshPreferences();
        PwAdvancedTable t(accounts(), accountColumns());
        t.resize(900, 500);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        // Positions count hidden columns too, so hiding column 0 doesn't shift the others and the
        // loop reaches all four.
        for (int i = 0; i < 4; ++i)
            t.setColumnVisible(i, false);
        QCOMPARE(t.model()->columnCount(), 0);
        QCOMPARE(t.getTableWidth(), 0.0);
        // Grabbing forces a paint with no columns at all, which must not fail on the empty width.
        QVERIFY(!t.grab().isNull());
        QCOMPARE(t.columnPanel()->entries().size(), 4);
        QCOMPARE(t.footer()->countText(), u"5 kayıt"_s);
    }

    // Lines of one height: a row's rect gives back its index at any scroll, a tap on a cell reaches
    // the page, a tap on a tile opens it with its rows right after it and a second tap closes it.
    void viewLines()
    {
        QStringList tapped;
        PwAdvancedTable t(manyAccounts(), accountColumns(),
                          {.onRowTap = [&](const Json &r) { tapped << json::stringOr(r, "unvan"); }});
        t.resize(900, 500);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        GridView *v = t.view();
        GridModel *m = t.model();
        const int h = v->minRowHeight();
        // The lines share one height, so the scroll range is simply 300 lines less what the
        // viewport shows.
        QCOMPARE(v->verticalScrollBar()->maximum(), 300 * h - v->viewport()->height());
        for (int r : {0, 1, 7, 150, 299}) {
            const QModelIndex index = m->index(r, 1);
            v->scrollTo(index);
            const QRect rect = v->visualRect(index);
            QVERIFY(v->viewport()->rect().contains(rect));
            QCOMPARE(v->indexAt(rect.center()), index);
        }
        QCOMPARE(v->indexAt(QPoint(v->tableWidth() + 5, 5)), QModelIndex());
        // The loop above ended at row 299, so the view stands at the bottom and row 297 is on
        // screen for a real click.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(m->index(297, 2)).center());
        QTRY_COMPARE(tapped, QStringList{m->data(m->index(297, 0)).toString()});
        // Dragging the rows with the mouse scrolls them and taps none (the header strip keeps its own
        // dragging: headerDrag); once they stand still a press without a drag taps its row again.
        QWidget *vp = v->viewport();
        QVERIFY(DragScrolling::enabled(v));
        // The view is scrolled to the end, so dragging downward moves the rows down and lowers the
        // scroll value. The pointer travels 12 * 25 = 300 pixels, and the checks ask for 200,
        // which leaves room for the distance used up before a drag is recognised.
        const int bottom = v->verticalScrollBar()->value();
        const QPoint start(150, 20);
        QTest::mousePress(vp, Qt::LeftButton, {}, start);
        for (int i = 1; i <= 12; ++i) {
            QTest::mouseMove(vp, start + QPoint(0, 25 * i), 20);
            QTest::qWait(20); // the pointer moves over time, as a hand moves it
        }
        // The rows follow the held pointer on the scroller's frame ticks, and stay where it holds them once
        // the tapped row's press is past the double-click time.
        QTRY_VERIFY(v->verticalScrollBar()->value() <= bottom - 200);
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        QVERIFY(v->verticalScrollBar()->value() <= bottom - 200);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, start + QPoint(0, 300), 20);
        // Waits until the scroller has come to rest. A press while the rows still move could be
        // taken as stopping them and not as a tap.
        QTRY_COMPARE(QScroller::scroller(vp)->state(), QScroller::Inactive);
        QCOMPARE(tapped.size(), 1);
        const QModelIndex shown = v->indexAt(vp->rect().center());
        QTest::mouseClick(vp, Qt::LeftButton, {}, vp->rect().center());
        QTRY_COMPARE(tapped.size(), 2);
        QCOMPARE(tapped.last(), m->data(m->index(shown.row(), 0)).toString());

        // Two levels, every group closed: only the outer tiles.
        t.addGroupColumn(accountColumns()[2]);
        t.addGroupColumn(accountColumns()[1]);
        // The city was added last and so is the outer level, with two tiles. They fit the
        // viewport, so nothing scrolls.
        QCOMPARE(m->rowCount(), 2);
        QCOMPARE(v->verticalScrollBar()->maximum(), 0);
        const QModelIndex first = m->index(0, 0);
        const QModelIndex second = m->index(1, 0);
        QCOMPARE(v->visualRect(second).top(), h);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(first).center());
        QVERIFY(v->isExpanded(first));
        const QModelIndex inner = m->index(0, 0, first);
        QCOMPARE(v->indexAt(QPoint(5, h + h / 2)), inner);
        QCOMPARE(v->visualRect(second).top(), (1 + m->rowCount(first)) * h);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(inner).center());
        QCOMPARE(v->indexAt(QPoint(5, 2 * h + h / 2)), m->index(0, 0, inner));
        QCOMPARE(v->visualRect(second).top(), (1 + m->rowCount(first) + m->rowCount(inner)) * h);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(first).center());
        QVERIFY(!v->isExpanded(first));
        QCOMPARE(v->visualRect(second).top(), h);
        // Closing the outer tile also removes its inner groups from the lines, and an index that
        // has no line gives an empty rectangle.
        QCOMPARE(v->visualRect(inner), QRect());
        // Every group open: the last row sits at the end of the lines.
        v->expandAll();
        const QModelIndex lastGroup = m->index(m->rowCount(second) - 1, 0, second);
        const QModelIndex last = m->index(m->rowCount(lastGroup) - 1, 3, lastGroup);
        v->scrollTo(last);
        // QRect::bottom() is the last pixel inside the rectangle, hence the minus one when the
        // last row touches the viewport's lower edge.
        QCOMPARE(v->visualRect(last).bottom(), v->viewport()->height() - 1);
        QCOMPARE(v->indexAt(v->visualRect(last).center()), last);
        // The taps on tiles opened and closed groups without reaching onRowTap, so the count is
        // still that of the two row taps.
        QCOMPARE(tapped.size(), 2);
    }

    void longCellsPaint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("grouped");
        QTest::newRow("one word of 32,767 characters") << QString(32767, u'x') << false;
        // The word and its space are 7 characters, and 7 * 4681 = 32767, so the text is exactly as
        // long as the single-word one but offers places to break.
        QTest::newRow("words of 32,767 characters") << u"kelime "_s.repeated(4681).left(32767) << false;
        QTest::newRow("a group of 32,767 characters") << QString(32767, u'x') << true;
    }

    // Cells as long as a spreadsheet's (an import's preview, or a service's text) paint in the time
    // of short ones, and show what their start shows.
    void longCellsPaint()
    {
        QFETCH(QString, text);
        QFETCH(bool, grouped);
        // Builds and shows a table of 100 rows by 10 columns with the same text in every cell.
        // When grouped, the rows share one value and form one tile, so the long text is then
        // painted as the tile's label. Ownership goes to the caller, which keeps both tables alive
        // during the comparison.
        const auto table = [grouped](const QString &cell) {
            QList<NwCell> cols;
            JsonArray rows;
            for (int c = 0; c < 10; ++c)
                cols << col(u"K"_s + QString::number(c), u"k"_s + QString::number(c));
            for (int r = 0; r < 100; ++r) {
                JsonObject o;
                for (int c = 0; c < 10; ++c)
                    o["k" + std::to_string(c)] = json::fromQString(cell);
                rows.push_back(std::move(o));
            }
            auto t = std::make_unique<PwAdvancedTable>(std::move(rows), cols);
            if (grouped)
                t->addGroupColumn(cols[0]);
            t->resize(1400, 900);
            t->show();
            return t;
        };
        const auto whole = table(text);
        // The reference holds the first 2000 characters, more than the table can show in a cell,
        // so the two must look the same while the amount of text differs about sixteenfold.
        const auto start = table(text.left(2000));
        QVERIFY(QTest::qWaitForWindowExposed(whole.get()));
        QVERIFY(QTest::qWaitForWindowExposed(start.get()));
        const testing::PaintCost paint = testing::paintCost(*whole, *start);
        QVERIFY(paint.sameAsLike);
        // Generous against a sanitizer build on a loaded machine; the whole texts took seconds.
        QVERIFY2(paint.cost.cpuMs < 3000, qPrintable(QString::number(paint.cost.cpuMs)));
    }

    void paintsWithBuilders()
    {
        QList<NwCell> cols = accountColumns();
        // This column shares the key unvan with the first one. Its cells are widgets made by the
        // builder, one label per shown row.
        NwCell action = col(u"İşlem"_s, u"unvan"_s);
        action.cellBuilder = [](const Json &r) { return new QLabel(json::stringOr(r, "unvan")); };
        cols << action;
        // The callback colours row 1 and returns no colour for the rest, so both outcomes are
        // painted.
        PwAdvancedTable t(accounts(), cols, {.rowColor = [](const Json &, int i) -> std::optional<QColor> {
                                                 return i == 1 ? std::optional<QColor>(Qt::yellow) : std::nullopt;
                                             }});
        t.resize(1100, 900);
        t.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t));
        QTRY_COMPARE(t.view()->cellWidgets().size(), 5);
        // Grouping closes the rows into tiles, so they have to be expanded before they are
        // painted. The count of five at the end shows that the cell widgets match the rows again
        // and that none were left over from the flat list.
        t.addGroupColumn(cols[1]);
        t.view()->expandAll();
        const QImage image = t.grab().toImage();
        QVERIFY(!image.isNull());
        QTRY_COMPARE(t.view()->cellWidgets().size(), 5);
    }
};

// Supplies main() with an application object, which the widgets need. The .moc file is included in
// this source because the class with Q_OBJECT is defined here and not in a header.
QTEST_MAIN(TstGrid)
#include "tst_grid.moc"
