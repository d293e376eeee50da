// The stock list with 100,000 cards from the stand-in, each measure beside its yardstick in this process:
// - first paint of StokListelePage ("Tümünü Getir", "adiAZ") against the same answer fetched by a bare
//   PimHttp call into a bare PwAdvancedTable with the same columns, sorted by the grid itself (<= 1.5x);
// - memory the page adds against the decoded answer alone (<= 3x);
// - a mod-3 toggle, a mod-4 "+", a keystroke in a quantity field and one in "Yeni Fiyat" over 100,000
//   price rows, each within a 16 ms frame (medians), beside one repaint of the grid.

#include "library/classes/pim.http.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/stok/fiyatlar/toplu.fiyat.guncelle.h"
#include "pages/stok/stok.listele.h"
#include "support/fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <vector>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

constexpr int kRows = 100000;

Json kartlar()
{
    std::mt19937 rng(7);
    const char *const words[] = { "Zeytin", "çay", "Çınar", "alfa", "Kahve", "şeker", "Ünlü", "Peynir", "İnce", "ıhlamur" };
    JsonArray rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        rows.push_back(JsonObject { { "stokId", i + 1 }, { "id", i + 1 }, { "kod", "STK" + std::to_string(100000 + i) },
            { "aciklama", std::string(words[rng() % 10]) + " " + words[rng() % 10] + " " + std::to_string(rng() % 1000) },
            { "aciklama2", nullptr }, { "giren", double(rng() % 1000) }, { "cikan", double(rng() % 500) },
            { "kalan", double(int(rng() % 1000) - 200) }, { "birimAciklamasi", "Adet" },
            { "barkod", "869" + std::to_string(1000000 + rng() % 8999999) }, { "ozelKod", "GRUP" }, { "kdvAlis", 20 },
            { "kdvSatis", 20 }, { "eklemeTarihi", "2024-01-05T10:30:00" }, { "izleme", 0 } });
    }
    return JsonObject { { "resultCode", 0 }, { "resultObject", std::move(rows) } };
}

Json fiyatlar()
{
    JsonArray rows;
    rows.reserve(kRows);
    for (int i = 0; i < kRows; ++i)
        rows.push_back(JsonObject { { "id", i + 1 }, { "fiyatTipi", 1 + i % 2 }, { "kod", "F" + std::to_string(i) },
            { "stokKod", "STK" + std::to_string(i) }, { "stokAciklama", "Kart " + std::to_string(i) }, { "fiyat", 10.0 + i % 97 },
            { "doviz", 0 }, { "kdvDahil", 0 } });
    return JsonObject { { "resultCode", 0 }, { "resultObject", std::move(rows) } };
}

// Heap in use (freed blocks that the allocator keeps do not count).
double heapMb()
{
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

constexpr int kRepeats = 21; // frames are the median of this many (the machine is shared)

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One repaint of a grid's rows, the yardstick of a frame.
double repaintMs(PwAdvancedTable *t)
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer e;
        e.start();
        t->view()->viewport()->repaint();
        times.push_back(ms(e));
    }
    return median(times);
}

// What a change costs until the grid shows it (the median of kRepeats changes; change(i) makes the i-th).
template <class F> double frameMs(PwAdvancedTable *t, F change)
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer e;
        e.start();
        change(i);
        QCoreApplication::processEvents();
        t->view()->viewport()->repaint();
        times.push_back(ms(e));
    }
    return median(times);
}

void satir(const char *what, double value, double yardstick, const char *budget, bool ok)
{
    std::printf("%-44s %10.1f   %10.1f   %-12s %s\n", what, value, yardstick, budget, ok ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFixture app({ .windowSize = QSize(1600, 1000) });
    const Json cevap = kartlar();
    app.service().answer(u"/Stok/StokListele"_s, cevap);
    const QByteArray text = QByteArray::fromStdString(json::writeText(cevap).toStdString());
    std::printf("%-44s %10s   %10s   %-12s\n", "measure", "stock", "yardstick", "budget");

    // The decoded answer alone.
    const double heap0 = heapMb();
    std::optional<Json> decoded = json::parse(text);
    const double answerMb = heapMb() - heap0;

    // Yardstick: the bare client into a bare grid, sorted by the grid.
    QElapsedTimer e;
    e.start();
    Json body = JsonObject { { "aranan", "" }, { "tumunuGetir", true } };
    Json bare = QCoro::waitFor(PimHttp::instance().httpRequest(u"/Stok/StokListele"_s, { .body = body }));
    auto *yardstickPage = new QWidget;
    auto *yardLayout = new QVBoxLayout(yardstickPage);
    PwAdvancedTableOptions o;
    o.saveLayout = false;
    StokListelePage columnsOf(u""_s, 1, false); // its grid's columns, at a desktop width
    columnsOf.resize(1600, 1000);
    QResizeEvent resized(QSize(1600, 1000), QSize());
    QCoreApplication::sendEvent(&columnsOf, &resized);
    auto *grid = new PwAdvancedTable(bare.at("resultObject").as_array(), columnsOf.table()->columns(), o);
    yardLayout->addWidget(grid);
    app.showPage(yardstickPage);
    grid->setTBSort(u"aciklama"_s);
    grid->view()->viewport()->repaint();
    const double yardstickMs = ms(e);
    app.navigator().top()->pop();
    QCoreApplication::processEvents();
    decoded.reset();

    // The page: "Tümünü Getir" on, sorted by name.
    const double heap1 = heapMb();
    e.restart();
    auto *page = new StokListelePage(u""_s, 1, false);
    page->setFilterValue(u"tumunuGetir"_s, true);
    page->setFilterValue(u"siralama"_s, "adiAZ");
    app.showPage(page);
    waitUntil([&] { return page->loads() == 1; });
    page->table()->view()->viewport()->repaint();
    const double pageMs = ms(e);
    const double pageMb = heapMb() - heap1;
    satir("first paint, ms (Tümünü Getir, adiAZ)", pageMs, yardstickMs, "<= 1.5x", pageMs <= 1.5 * yardstickMs);
    satir("memory added, MB (page / decoded answer)", pageMb, answerMb, "<= 3x", pageMb <= 3 * std::max(answerMb, 0.1));
    app.navigator().top()->pop();
    QCoreApplication::processEvents();

    // Picker frames.
    auto *coklu = new StokListelePage(u""_s, 3, true);
    app.showPage(coklu);
    waitUntil([&] { return coklu->loads() == 1; });
    const double repaint3 = repaintMs(coklu->table());
    // The first choice brings the confirm button up once; a toggle is measured with it on screen.
    coklu->secimDegistir(coklu->rows().at(0));
    const double toggle = frameMs(coklu->table(), [&](int) { coklu->secimDegistir(coklu->rows().at(1)); });
    satir("mod 3 toggle, ms", toggle, repaint3, "<= 16 ms", toggle <= 16);
    app.navigator().top()->pop();
    QCoreApplication::processEvents();

    auto *miktarli = new StokListelePage(u""_s, 4, true);
    app.showPage(miktarli);
    waitUntil([&] { return miktarli->loads() == 1; });
    const double repaint4 = repaintMs(miktarli->table());
    miktarli->artir(miktarli->rows().at(0));
    const double arti = frameMs(miktarli->table(), [&](int) { miktarli->artir(miktarli->rows().at(1)); });
    satir("mod 4 \"+\", ms", arti, repaint4, "<= 16 ms", arti <= 16);
    QLineEdit *alan = nullptr;
    for (QLineEdit *l : miktarli->findChildren<QLineEdit *>(u"miktarAlani"_s)) {
        if (l->isVisible())
            alan = l;
    }
    if (alan) {
        alan->setFocus();
        const double tus = frameMs(miktarli->table(), [&](int) { QTest::keyClick(alan, Qt::Key_5); });
        satir("mod 4 keystroke in a quantity, ms", tus, repaint4, "<= 16 ms", tus <= 16);
    }
    app.navigator().top()->pop();
    QCoreApplication::processEvents();

    // "Yeni Fiyat" over 100,000 price rows.
    app.service().answer(u"/Stok/StokTumFiyatlar"_s, fiyatlar());
    auto *toplu = new TopluFiyatGuncelle;
    app.showPage(toplu);
    toplu->findChild<QPushButton *>(u"filtrele"_s)->click();
    waitUntil([&] { return toplu->liste().size() == kRows; });
    QCoreApplication::processEvents();
    const double repaintF = repaintMs(toplu->table());
    QLineEdit *yeni = nullptr;
    for (QLineEdit *l : toplu->findChildren<QLineEdit *>(u"yeniFiyatAlani"_s)) {
        if (l->isVisible())
            yeni = l;
    }
    if (yeni) {
        yeni->setFocus();
        yeni->end(false);
        const double tus = frameMs(toplu->table(), [&](int i) { QTest::keyClick(yeni, i % 2 ? Qt::Key_Backspace : Qt::Key_7); });
        satir("keystroke in Yeni Fiyat (100,000 prices), ms", tus, repaintF, "<= 16 ms", tus <= 16);
    }
    return 0;
}
