// The advanced grid against a plain QTableView over QSortFilterProxyModel on the same 100,000 rows of
// 12 columns: sort by a text and a money column, one column filter term, grouping by one column, and
// the first paint, in the main thread's processor time. Budget: our sort and filter at most half the yardstick's time; first paint at most
// twice the yardstick's.

#include "library/classes/navigator.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "platform/doubles.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QScrollBar>
#include <QTableView>

#include <boost/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int kRows = 100000;

// The position in this list is the column number that main passes to the yardstick: 1 is unvan, 2
// sehir, 5 bakiye, 9 grup. Reordering the keys without changing those numbers would make the two
// sides work on different columns. The length, 12, is repeated in PlainModel::columnCount.
const char *const kKeys[12] = {"kod", "unvan", "sehir", "ilce", "telefon", "bakiye", "borc", "alacak",
                               "tarih", "grup", "yetkili", "adet"};

JsonArray makeRows()
{
    // The fixed seed gives the same rows on each run of a build, so timings from separate runs can
    // be compared. Adding or removing a draw shifts the values of all later cells.
    std::mt19937 rng(42);
    const char *const cities[] = {"Ankara", "İstanbul", "İzmir", "Bursa", "Antalya", "Konya", "Adana", "Kayseri"};
    const char *const words[] = {"Yılmaz", "Demir", "Şahin", "Çelik", "Kaya", "Öztürk", "Aydın", "Arslan", "Doğan", "Kılıç"};
    JsonArray rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        JsonObject o;
        // Codes run from C100000 to C199999, equally long, so their text order is also their row
        // order.
        o["kod"] = "C" + std::to_string(100000 + i);
        o["unvan"] = std::string(words[rng() % 10]) + " " + words[rng() % 10] + " Ltd. " + std::to_string(rng() % 1000);
        o["sehir"] = cities[rng() % 8];
        o["ilce"] = "Merkez " + std::to_string(rng() % 30);
        o["telefon"] = "0532" + std::to_string(1000000 + rng() % 8999999);
        // The draw becomes an int before the subtraction, because unsigned arithmetic would wrap
        // instead of going negative. A draw of 250000 gives -750000 hundredths, that is -7500.00;
        // the range is -10000.00 to 9999.99.
        o["bakiye"] = double(int(rng() % 2000000) - 1000000) / 100.0;
        o["borc"] = double(rng() % 1000000) / 100.0;
        o["alacak"] = double(rng() % 1000000) / 100.0;
        // Months are 10 to 12 and days 10 to 19, so each part has two digits without padding and
        // text order equals date order. Draws of 1 and 4 give 2024-11-14T10:15:00.
        o["tarih"] = "2024-" + std::to_string(10 + rng() % 3) + "-1" + std::to_string(rng() % 10) + "T10:15:00";
        o["grup"] = "Grup " + std::to_string(rng() % 50);
        o["yetkili"] = std::string(words[rng() % 10]);
        o["adet"] = int(rng() % 500);
        rows.push_back(std::move(o));
    }
    return rows;
}

QList<NwCell> makeColumns()
{
    QList<NwCell> cols;
    for (const char *k : kKeys) {
        NwCell c;
        c.title = QString::fromUtf8(k);
        c.key = QString::fromUtf8(k);
        // A std::string is needed for the comparisons below, since == on two char pointers would
        // compare addresses. Keys not named there keep the default cell type of NwCell.
        const std::string key(k);
        if (key == "bakiye" || key == "borc" || key == "alacak")
            c.cellType = enmCellType::money;
        else if (key == "adet")
            c.cellType = enmCellType::numeric;
        else if (key == "tarih")
            c.cellType = enmCellType::dateTime;
        cols << c;
    }
    return cols;
}

// The plain yardstick: a table model answering data() straight from the same Json rows.
class PlainModel final : public QAbstractTableModel {
public:
    // Keeps only the pointer, so the array must outlive the model and stay unchanged while a view
    // uses it.
    explicit PlainModel(const JsonArray *rows) : m_rows(rows) {}
    // A valid parent has no children: this is a flat table, not a tree.
    int rowCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : int(m_rows->size()); }
    int columnCount(const QModelIndex &p = {}) const override { return p.isValid() ? 0 : 12; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const Json *v = (*m_rows)[std::size_t(index.row())].as_object().if_contains(kKeys[index.column()]);
        if (!v || v->is_null())
            return {};
        // Numbers leave as doubles so that the proxy sorts them by value; as text, 10 would come
        // before 9.
        if (v->is_number())
            return v->to_number<double>();
        return json::textOf(*v);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(QString::fromUtf8(kKeys[s])) : QVariant();
    }

private:
    const JsonArray *m_rows;
};

// The main thread's processor time: on a loaded machine the wall clock measures the other jobs.
template <typename F>
double ms(F &&f)
{
    timespec start {};
    timespec end {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    // The nanosecond difference may be negative and the sum still holds: from 2 s 900,000,000 ns
    // to 3 s 100,000,000 ns is 1000 - 800 = 200 ms. Time that the thread spends waiting, or that
    // other threads work, is not in the figure.
    return double(end.tv_sec - start.tv_sec) * 1e3 + double(end.tv_nsec - start.tv_nsec) / 1e6;
}

// Only prints; the caller judges the budget and passes the verdict in ok. An OVER does not change
// the exit code of the program.
void line(const char *what, double ours, double theirs, const char *budget, bool ok)
{
    std::printf("%-34s grid %9.2f ms   yardstick %9.2f ms   %-22s %s\n", what, ours, theirs, budget, ok ? "OK" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Preferences and the animation switch are set before the first table is built, so the warm-up
    // and the measured widgets run under the same settings.
    platform::setPreferences(std::make_unique<platform::MemoryPreferences>());
    Navigator::setAnimationsEnabled(false);
    const JsonArray rows = makeRows();
    std::printf("rows: %d, columns: 12\n", kRows);

    // Warm-up: fonts, styles and glyph caches are made once for both.
    {
        // Twenty rows are enough to get the grid drawn once, and they are copied because the table
        // takes its rows by move. The yardstick can take the full array, as its model only points
        // to it.
        JsonArray few(rows.begin(), rows.begin() + 20);
        PwAdvancedTable warm(std::move(few), makeColumns());
        warm.resize(1400, 900);
        warm.show();
        (void)warm.grab();
        PlainModel m(&rows);
        QTableView v;
        v.setModel(&m);
        v.resize(1400, 900);
        v.show();
        (void)v.grab();
    }

    // --- first paint ---
    // Each paints into a target made and touched beforehand, so neither pays for the allocator's
    // first touch of fresh pages (which favoured whichever ran second).
    QPixmap gridTarget(1400, 900);
    QPixmap plainTarget(1400, 900);
    gridTarget.fill(Qt::white);
    plainTarget.fill(Qt::white);
    PwAdvancedTable *grid = nullptr;
    JsonArray copy = rows; // the page hands its rows over by move
    // Building the table, taking in the rows, showing and rendering all count, since a user waits
    // for the whole of it. The copy above stays outside the clock.
    const double gridPaint = ms([&] {
        grid = new PwAdvancedTable(std::move(copy), makeColumns());
        grid->resize(1400, 900);
        grid->show();
        grid->render(&gridTarget);
    });
    PlainModel plain(&rows);
    // Declared after its source model, so it is destroyed before it.
    QSortFilterProxyModel proxy;
    QTableView *table = nullptr;
    const double plainPaint = ms([&] {
        // Connecting the proxy is timed because the grid's figure also includes preparing its
        // rows.
        proxy.setSourceModel(&plain);
        table = new QTableView;
        table->setModel(&proxy);
        table->resize(1400, 900);
        table->show();
        table->render(&plainTarget);
    });
    // The variable only has to exist; even an empty value ends the run here.
    if (std::getenv("BENCH_FIRST_PAINT_ONLY")) {
        std::printf("first paint: grid %.2f ms, yardstick %.2f ms\n", gridPaint, plainPaint);
        return 0;
    }
    // --- sort ---
    const double gridSortText = ms([&] { grid->setTBSort(u"unvan"_s); });
    // Both sides sort by unvan, then bakiye, then unvan again. The money sort in between makes the
    // repeated text sort a real change of column.
    const double plainSortText = ms([&] { table->sortByColumn(1, Qt::DescendingOrder); });
    const double gridSortMoney = ms([&] { grid->setTBSort(u"bakiye"_s); });
    const double plainSortMoney = ms([&] { table->sortByColumn(5, Qt::AscendingOrder); });
    const double gridSortAgain = ms([&] { grid->setTBSort(u"unvan"_s); });
    const double plainSortAgain = ms([&] { table->sortByColumn(1, Qt::AscendingOrder); });
    // --- filter ---
    const double gridFilter = ms([&] { grid->aramaKelimesiEkle({u"unvan"_s, u"çelik"_s, u"unvan"_s}); });
    // The proxy's setters are timed together, so any work it does on each of them counts. A title
    // has two words drawn from ten, so about 1 - 0.9 x 0.9 = 19% of the rows, some 19,000, contain
    // the term.
    const double plainFilter = ms([&] {
        proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
        proxy.setFilterKeyColumn(1);
        proxy.setFilterFixedString(u"çelik"_s);
    });
    // Both counts are read before the term is removed. They are printed side by side for the
    // reader to compare; nothing here checks that they agree.
    const std::size_t gridShown = grid->shownRows().size();
    const int plainShown = proxy.rowCount();
    // Both filters are cleared outside the clock, so that the second filter also starts from all
    // rows and not from what the first one left.
    grid->aramaKelimesiSil({u"unvan"_s, u"çelik"_s, {}});
    proxy.setFilterFixedString(QString());
    const double gridFilter2 = ms([&] { grid->aramaKelimesiEkle({u"sehir"_s, u"izmir"_s, u"sehir"_s}); });
    // Only the column and the text change; the case-insensitive setting from the first filter
    // still applies.
    const double plainFilter2 = ms([&] {
        proxy.setFilterKeyColumn(2);
        proxy.setFilterFixedString(u"izmir"_s);
    });
    grid->aramaKelimesiSil({u"sehir"_s, u"izmir"_s, {}});
    proxy.setFilterFixedString(QString());
    // --- group (the yardstick has none; its nearest is a sort by that column) ---
    const double gridGroup = ms([&] {
        // Index 9 is grup, which has 50 different values. The grab forces the grouped rows to be
        // painted within the timed step, as it does for the yardstick's sort.
        grid->addGroupColumn(makeColumns()[9]);
        (void)grid->grab();
    });
    const double plainGroup = ms([&] { table->sortByColumn(9, Qt::AscendingOrder); (void)table->grab(); });
    const double gridScrollPaint = ms([&] {
        // Ungrouping is part of this measure, so the per-jump figure printed below carries a
        // twentieth of its cost.
        grid->removeGroupColumn(u"grup"_s);
        for (int i = 0; i < 20; ++i) {
            // Each jump moves the bar by 176,000, the last one to 3,344,000; QScrollBar limits a
            // value beyond its maximum. Grabbing after each jump makes every position paint.
            grid->view()->verticalScrollBar()->setValue(i * 4000 * 44);
            (void)grid->view()->grab();
        }
    });

    std::printf("%-34s shown %zu / yardstick %d\n", "filter 'çelik' on unvan", gridShown, plainShown);
    line("first paint", gridPaint, plainPaint, "<= twice", gridPaint <= 2 * plainPaint);
    // Half means that a yardstick of 80 ms allows the grid 40 ms.
    line("sort text column (first)", gridSortText, plainSortText, "<= half", gridSortText <= plainSortText / 2);
    line("sort money column (first)", gridSortMoney, plainSortMoney, "<= half", gridSortMoney <= plainSortMoney / 2);
    line("sort text column (again)", gridSortAgain, plainSortAgain, "<= half", gridSortAgain <= plainSortAgain / 2);
    line("filter term (first, text)", gridFilter, plainFilter, "<= half", gridFilter <= plainFilter / 2);
    line("filter term (other column)", gridFilter2, plainFilter2, "<= half", gridFilter2 <= plainFilter2 / 2);
    // Grouping has no budget, so its verdict is fixed and the yardstick is there only for scale.
    line("group by one column (+paint)", gridGroup, plainGroup, "(sort as yardstick)", true);
    std::printf("%-34s %9.2f ms for 20 jumps (%.2f ms each)\n", "scroll + paint", gridScrollPaint, gridScrollPaint / 20);
    // Neither widget has a parent to delete it. Both must go before main returns, while the proxy,
    // the model and the QApplication they use still exist.
    delete grid;
    delete table;
    return 0;
}
