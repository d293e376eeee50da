// The table sales screen (offscreen) with a 5,000-item menu and a 500-line order, each measure beside
// its yardstick in this process: a QListView over a QStandardItemModel painting the same 500 texts.
// Measures: a barcode submitted until its line is painted (budget 50 ms), one search refilter with
// its repaint, and a clock tick, which must not rebuild the basket.

#include "library/classes/navigator.h"
#include "library/services/paths.cafe.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"
#include "servis/standin.service.h"
#include "support/fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

constexpr int kMenu = 5000;
constexpr int kLines = 500;
constexpr int kRepeats = 21; // the median of this many (the machine is shared)

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F> double medianMs(F step)
{
    std::vector<double> times;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer e;
        e.start();
        step(i);
        times.push_back(ms(e));
    }
    return median(times);
}

void satir(const char *what, double value, double yardstick, const char *budget, bool ok)
{
    std::printf("%-44s %10.2f   %10.2f   %-22s %s\n", what, value, yardstick, budget, ok ? "ok" : "OVER");
}

Json menu()
{
    JsonArray items;
    for (int i = 0; i < kMenu; ++i)
        items.push_back(JsonObject { { "id", i + 1 }, { "stokId", 1000 + i }, { "urunFiyatKdvDahil", 10.0 + i % 90 }, { "stokKdv", 10 },
            { "stokKodu", json::fromQString(u"M%1"_s.arg(i, 5, 10, QChar(u'0'))) },
            { "stokAdi", json::fromQString(u"Menü ürünü %1"_s.arg(i)) },
            { "barkod", json::fromQString(u"869%1"_s.arg(i, 10, 10, QChar(u'0'))) },
            { "ozelKod", json::fromQString(u"Kategori %1"_s.arg(i % 12)) }, { "birimAciklamasi", "Adet" } });
    return JsonObject { { "resultCode", 0 }, { "resultObject", std::move(items) } };
}

Json siparis()
{
    JsonArray lines;
    for (int i = 0; i < kLines; ++i)
        lines.push_back(JsonObject { { "id", i + 1 }, { "siparisId", 1 }, { "masaId", 2 }, { "stokId", 1000 + i }, { "miktar", 1 + i % 3 },
            { "birimFiyat", 25.0 }, { "kdvOrani", 10 }, { "netFiyat", 25.0 }, { "kdvliTutar", 27.5 }, { "kdvTutari", 2.5 },
            { "indirimOrani", i % 5 == 0 ? 10 : 0 }, { "aciklamalar", i % 4 == 0 ? "Acılı, az pişmiş" : "" },
            { "satirIkramIptalDurum", i % 50 == 0 ? 2 : 0 }, { "stokKodu", json::fromQString(u"M%1"_s.arg(i)) },
            { "stokAdi", json::fromQString(u"Menü ürünü %1"_s.arg(i)) } });
    return JsonObject { { "resultCode", 0 },
        { "resultObject", JsonObject { { "baslik", JsonObject { { "id", 1 }, { "masaId", 2 }, { "cariId", 1 } } }, { "detaylar", std::move(lines) } } } };
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFixture app({ .windowSize = QSize(1600, 1000), .demoFirm = true });
    app.signIn();
    app.service().answer(Paths::menuListele, menu());
    app.service().answer(Paths::masaSiparisGetir, siparis());

    std::printf("%-44s %10s   %10s   %-22s\n", "measure, ms", "screen", "yardstick", "budget");

    // Yardstick: the same 500 texts in a bare list.
    auto *model = new QStandardItemModel;
    for (int i = 0; i < kLines; ++i)
        model->appendRow(new QStandardItem(u"Menü ürünü %1"_s.arg(i)));
    auto *yardstick = new QListView;
    yardstick->setModel(model);
    app.showPage(yardstick);
    const double yardInsert = medianMs([&](int i) {
        model->insertRow(0, new QStandardItem(u"Yeni %1"_s.arg(i)));
        QCoreApplication::processEvents();
        yardstick->viewport()->repaint();
    });
    const double yardPaint = medianMs([&](int) { yardstick->viewport()->repaint(); });
    app.navigator().top()->pop();
    QCoreApplication::processEvents();

    TblCrMasa masa;
    masa.id = 2;
    masa.masaAdi = u"Bahçe 2"_s;
    masa.durum = 1;
    auto *screen = new MasaSatisEkrani(2, masa.masaAdi, masa);
    app.showPage(screen);
    waitUntil([&] { return !screen->yukleniyor() && screen->sepet().menu().size() == kMenu; });
    QCoreApplication::processEvents();
    // The screen as a user sees it: its decorations move (the fixture turns animations off).
    Navigator::setAnimationsEnabled(true);

    // A barcode of an item not yet in the basket, submitted with Enter, until its line is painted (after
    // one submit that warms up the window's key handling).
    const auto gonder = [&](int n) {
        screen->aramaAlani()->setText(u"869%1"_s.arg(n, 10, 10, QChar(u'0')));
        Q_EMIT screen->aramaAlani()->returnPressed(); // what Enter in the search box sends
        QCoreApplication::processEvents();
    };
    gonder(kMenu - 1);
    const qsizetype once = screen->sepet().detaylar().size();
    const double barkod = medianMs([&](int i) {
        screen->aramaAlani()->setText(u"869%1"_s.arg(kLines + i, 10, 10, QChar(u'0')));
        Q_EMIT screen->aramaAlani()->returnPressed(); // what Enter in the search box sends
        QCoreApplication::processEvents();
        screen->sepetListesi()->viewport()->repaint();
    });
    const bool barkodOk = barkod <= 50 && screen->sepet().detaylar().size() == once + kRepeats;
    satir("barcode submitted until its line is painted", barkod, yardInsert, "< 50 ms", barkodOk);

    // One refilter of the 5,000 items by a typed text, with the grid's repaint.
    const double arama = medianMs([&](int i) {
        screen->aramaAlani()->setText(i % 2 ? u"ürünü 12"_s : u"ürünü 4"_s);
        screen->aramaUygula();
        screen->izgara()->viewport()->repaint();
    });
    satir("one search refilter (5,000 items)", arama, yardPaint, "< 50 ms", arama <= 50);

    // A clock tick: the time label only; the basket is not rebuilt.
    const int yenileme = screen->sepetYenilemeSayisi();
    const double tick = medianMs([&](int) {
        screen->saatiGuncelle();
        QCoreApplication::processEvents();
    });
    const bool tickOk = screen->sepetYenilemeSayisi() == yenileme;
    satir("clock tick (basket rebuilds: none)", tick, yardPaint, "no rebuild, < 16 ms", tickOk && tick < 16);
    return barkodOk && tickOk ? 0 : 1;
}
