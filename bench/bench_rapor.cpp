// Three report pages offscreen at 1600 x 1000, each opened on a generated answer served over loopback
// from the stand-in's own thread, from the page's construction until its rows are painted: a year of
// stock profitability lines (100,000 rows x 16 keys), the warehouse pivot (20,000 stock cards x 40
// warehouses) and the account summary (10,000 accounts x 25 kinds, pivoted by the page). Beside each,
// its yardstick from this run: the same rows, already pivoted, decoded from their bytes into a bare
// PwAdvancedTable with the page's columns and painted. Budget: each page within 1.5 x its yardstick
// and under 1 s (medians).

#include "library/classes/json.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/list.page.h"
#include "library/services/paths.rapor.h"
#include "pages/raporlar/cari/cari.raporlari.h"
#include "pages/raporlar/karlilik/karlilik.raporlari.h"
#include "pages/raporlar/stok/stok.raporlari.h"
#include "servis/standin.service.h"
#include "support/fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

constexpr int kSatirlar = 100000; // profitability lines
constexpr int kKartlar = 20000; // pivot: stock cards
constexpr int kDepolar = 40; // pivot: warehouses
constexpr int kCariler = 10000; // summary: accounts
constexpr int kTurler = 25; // summary: document kinds
constexpr int kTekrar = 5; // the median of this many opens (the machine is shared)

std::string sifirli(int n, int width)
{
    std::string s = std::to_string(n);
    return std::string(std::size_t(std::max(0, width - int(s.size()))), '0') + s;
}

QByteArray zarf(Json result)
{
    return json::writeBytes(JsonObject { { "resultCode", 0 }, { "resultObject", std::move(result) } });
}

// A year of sales lines with their costs and profits.
QByteArray karlilikCevabi()
{
    const char *const personel[] = { "Ayşe Yılmaz", "Mehmet Demir", "Elif Şahin", "Can Öztürk" };
    const char *const gruplar[] = { "GIDA", "TEMİZLİK", "KIRTASİYE", "İÇECEK", "ŞARKÜTERİ" };
    JsonArray rows;
    rows.reserve(kSatirlar);
    for (int i = 0; i < kSatirlar; ++i) {
        const int gun = i * 365 / kSatirlar;
        const double miktar = 1 + i % 12;
        const double fiyat = 10.0 + (i % 400) * 0.75;
        const double maliyet = fiyat * (0.6 + (i % 7) * 0.05);
        const double net = miktar * fiyat, mTop = miktar * maliyet, kar = net - mTop;
        QDate d = QDate(2026, 1, 1).addDays(gun);
        rows.push_back(JsonObject { { "tarih", d.toString(u"yyyy-MM-dd"_s).toStdString() + "T" + sifirli(8 + i % 10, 2) + ":15:00" },
            { "fisNo", "SF" + sifirli(i / 4, 7) }, { "satisElemani", personel[i % 4] },
            { "cariUnvani", "Müşteri " + std::to_string(i % 2000) + " Tic. Ltd. Şti." }, { "cariOzelKod", "BÖLGE " + std::to_string(i % 9) },
            { "aciklama", "Ürün " + std::to_string(i % 5000) + (i % 3 ? " paket" : " kg") }, { "stokOzelKod", "REYON " + std::to_string(i % 24) },
            { "grupKodu", gruplar[i % 5] }, { "miktar", miktar }, { "netFiyat", fiyat }, { "maliyet", maliyet }, { "netToplam", net },
            { "maliyetToplam", mTop }, { "kar", kar }, { "oran", net > 0 ? kar / net * 100 : 0.0 },
            { "karOrani", mTop > 0 ? kar / mTop * 100 : 0.0 } });
    }
    return zarf(std::move(rows));
}

std::string depoAdi(int d)
{
    const char *const yerler[] = { "Merkez", "Ankara", "İzmir", "Bursa", "Şube", "depo", "Antalya", "Konya" };
    return std::string(yerler[d % 8]) + " " + sifirli(d, 2);
}

// Stock cards already pivoted by the service: fixed keys, one quantity per warehouse, the total.
QByteArray pivotCevabi()
{
    JsonArray rows;
    rows.reserve(kKartlar);
    for (int i = 0; i < kKartlar; ++i) {
        JsonObject o { { "kod", "STK" + sifirli(i, 6) }, { "aciklama", "Ürün " + std::to_string(i) + " koli" }, { "aciklama2", "" },
            { "aciklama3", nullptr }, { "marka", "Marka " + std::to_string(i % 40) }, { "grup", "Grup " + std::to_string(i % 30) },
            { "ozelKod", "ÖK" + std::to_string(i % 11) }, { "ozelKod2", "" }, { "ozelKod3", "" }, { "ozelKod4", "" }, { "ozelKod5", "" },
            { "aktif", 1 }, { "birimAciklamasi", "Adet" } };
        double toplam = 0;
        for (int d = 0; d < kDepolar; ++d) {
            const double q = double((i * 7 + d * 13) % 120) - 10;
            toplam += q;
            o[depoAdi(d)] = q;
        }
        o["toplam"] = toplam;
        rows.push_back(std::move(o));
    }
    return zarf(std::move(rows));
}

std::string turAdi(int t)
{
    const char *const adlar[] = { "Satış Faturası", "Alış Faturası", "Satış İade", "Alış İade", "Tahsilat" };
    return std::string(adlar[t % 5]) + " " + std::to_string(t / 5 + 1);
}

// The account summary as the service sends it: the kinds, and per account its amounts per kind.
Json ozetSonucu()
{
    JsonArray turler;
    for (int t = 0; t < kTurler; ++t)
        turler.push_back(Json(turAdi(t)));
    JsonArray satirlar;
    satirlar.reserve(kCariler);
    for (int i = 0; i < kCariler; ++i) {
        JsonArray tutarlar;
        tutarlar.reserve(kTurler);
        double toplam = 0;
        for (int t = 0; t < kTurler; ++t) {
            const double tutar = double((i * 31 + t * 17) % 100000) / 100.0;
            toplam += tutar;
            tutarlar.push_back(JsonObject { { "fisTuru", turAdi(t) }, { "tutar", tutar } });
        }
        satirlar.push_back(JsonObject { { "cariKodu", "C" + sifirli(i, 6) }, { "cariUnvani", "Cari " + std::to_string(i) + " A.Ş." },
            { "cariSehir", i % 2 ? "İstanbul" : "Ankara" }, { "cariOzelKod", "ÖK" + std::to_string(i % 7) }, { "genelToplam", toplam },
            { "tutarlar", std::move(tutarlar) } });
    }
    return JsonObject { { "fisTurleri", std::move(turler) }, { "satirlar", std::move(satirlar) } };
}

double ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void sil(AppFixture &app)
{
    app.navigator().top()->pop();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The page from its construction until its first load's rows are painted; -1 when the rows are not
// all there.
double sayfaAc(AppFixture &app, const std::function<ListPage *()> &yap, std::size_t satir, QList<NwCell> *kolonlar)
{
    QElapsedTimer t;
    t.start();
    ListPage *page = yap();
    bool yuklendi = false;
    // Sleeps until the load ends (or a minute has passed): a loop that polled would take a core from the
    // page's decode on a loaded machine, which the yardstick does not pay.
    QEventLoop bekle;
    QObject::connect(page, &ListPage::loaded, &bekle, [&] {
        yuklendi = true;
        bekle.quit();
    });
    QTimer::singleShot(60000, &bekle, &QEventLoop::quit);
    app.showPage(page);
    if (!yuklendi)
        bekle.exec();
    page->repaint();
    const double sure = ms(t);
    const bool tamam = yuklendi && page->rows().size() == satir && page->table();
    if (tamam && kolonlar)
        *kolonlar = page->spec().columns;
    sil(app);
    return tamam ? sure : -1;
}

// The yardstick: the pre-pivoted rows from their bytes into a bare grid with the same columns, painted.
double cetvel(AppFixture &app, const QByteArray &bytes, const QList<NwCell> &kolonlar)
{
    QElapsedTimer t;
    t.start();
    std::optional<Json> j = json::parse(bytes);
    if (!j)
        return -1;
    JsonArray rows = std::move(j->as_object()["resultObject"].as_array());
    auto *table = new PwAdvancedTable(std::move(rows), kolonlar);
    app.showPage(table);
    table->repaint();
    const double sure = ms(t);
    sil(app);
    return sure;
}

struct Olcum {
    const char *ad;
    double sayfa = 0;
    double cetvel = 0;
    bool tamam = false;
};

Olcum olc(const char *ad, AppFixture &app, const std::function<ListPage *()> &yap, std::size_t satir, const QByteArray &cetvelBaytlari)
{
    Olcum o { ad };
    QList<NwCell> kolonlar;
    // One open before the clock runs: fonts, glyphs and the columns the yardstick takes.
    if (sayfaAc(app, yap, satir, &kolonlar) < 0 || cetvel(app, cetvelBaytlari, kolonlar) < 0)
        return o;
    std::vector<double> s, c;
    for (int i = 0; i < kTekrar; ++i) {
        s.push_back(sayfaAc(app, yap, satir, nullptr));
        c.push_back(cetvel(app, cetvelBaytlari, kolonlar));
    }
    o.tamam = std::none_of(s.begin(), s.end(), [](double v) { return v < 0; });
    o.sayfa = median(s);
    o.cetvel = median(c);
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFixture app({ .windowSize = QSize(1600, 1000), .demoFirm = true });
    app.signIn();

    // Prebuilt answers, and the same rows pre-pivoted for the yardsticks.
    const QByteArray karlilik = karlilikCevabi();
    const QByteArray pivot = pivotCevabi();
    const Json ozet = ozetSonucu();
    const QByteArray ozetBaytlari = zarf(ozet);
    QByteArray ozetPivotlu;
    {
        QStringList turler;
        for (int t = 0; t < kTurler; ++t)
            turler << QString::fromStdString(turAdi(t));
        JsonArray rows;
        for (const Json &r : ozet.as_object().at("satirlar").as_array())
            rows.push_back(CariHesapOzetiRaporu::pivot(r, turler));
        ozetPivotlu = zarf(std::move(rows));
    }
    const auto cevap = [](const QByteArray &body) {
        servis::Reply r;
        r.body = body;
        return r;
    };
    app.service().on(Paths::stokKarlilikRaporu, [&](const servis::Request &) { return cevap(karlilik); });
    app.service().on(Paths::stokDepoPivot, [&](const servis::Request &) { return cevap(pivot); });
    app.service().on(Paths::cariHesapOzeti, [&](const servis::Request &) { return cevap(ozetBaytlari); });

    // The service answers from a thread of its own, as the real one is another process.
    QThread servisIsParcacigi;
    servisIsParcacigi.start();
    app.service().serveFrom(&servisIsParcacigi);
    const Olcum olcumler[] = {
        olc("stock profitability, 100,000 lines x 16 keys", app, [] { return new StokKarlilikRaporu; }, kSatirlar, karlilik),
        olc("warehouse pivot, 20,000 cards x 40 warehouses", app, [] { return new AmbarDurumRaporu; }, kKartlar, pivot),
        olc("account summary, 10,000 accounts x 25 kinds", app, [] { return new CariHesapOzetiRaporu; }, kCariler, ozetPivotlu),
    };
    QMetaObject::invokeMethod(
        &app.service(), [&] { app.service().serveFrom(QCoreApplication::instance()->thread()); }, Qt::BlockingQueuedConnection);
    servisIsParcacigi.quit();
    servisIsParcacigi.wait();

    std::printf("answers: profitability %.1f MB, pivot %.1f MB, summary %.1f MB; median of %d opens each\n",
        double(karlilik.size()) / (1024.0 * 1024.0), double(pivot.size()) / (1024.0 * 1024.0),
        double(ozetBaytlari.size()) / (1024.0 * 1024.0), kTekrar);
    std::printf("%-48s %9s   %9s   %6s   %-22s\n", "answer bytes -> painted page, ms", "page", "yardstick", "ratio", "budget");
    bool ok = true;
    for (const Olcum &o : olcumler) {
        const bool iyi = o.tamam && o.sayfa <= 1.5 * o.cetvel && o.sayfa < 1000;
        ok = ok && iyi;
        std::printf("%-48s %9.2f   %9.2f   %6.2f   %-22s %s\n", o.ad, o.sayfa, o.cetvel, o.cetvel > 0 ? o.sayfa / o.cetvel : 0.0,
            "<= 1.5 x, < 1 s", iyi ? "ok" : "OVER");
    }
    return ok ? 0 : 1;
}
