// The retail sales screen offscreen at 1600 x 900 with 100,000 PLU cards and 500 basket lines, answers
// prebuilt: 200 scans 300 ms apart, each a one-hit search, its price answer and the reload of the full
// list that follows a one-hit add. Beside each measure its yardstick from this run: the same scans with
// an empty basket and 100 cards, and the JSON layer alone decoding the 100,000-card answer.
// Measures: a scan until its new line is painted (median, worst; budgets 50 and 100 ms; the 95th and
// 99th percentiles beside them), and the longest event-loop stall of a 100,000-card reload from its
// request until its list is in place (ten reloads after the scans; median and worst, each within
// 1.5 x the bare decode).

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/static.h"
#include "library/components/satir.listesi.h"
#include "library/models/tbl.stok.kart.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.stok.h"
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"
#include "servis/demo.store.h"
#include "servis/standin.service.h"
#include "support/fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

constexpr int kKartlar = 100000;
constexpr int kYardstickKartlar = 100;
constexpr int kSepet = 500;
constexpr int kOkutma = 200;
constexpr int kAralik = 300; // ms between scans
constexpr int kYenileme = 10; // full reloads alone, after the scans

std::string barkodu(int i)
{
    std::string b = std::to_string(i);
    return "869" + std::string(10 - b.size(), '0') + b;
}

// One PLU card as the list answers it.
JsonObject kart(int i)
{
    return JsonObject { { "stokId", i + 1 }, { "id", i + 1 }, { "aktif", 1 }, { "kod", "STK" + std::to_string(100000 + i) },
        { "aciklama", "Ürün " + std::to_string(i) + (i % 3 ? " paket" : " kg") }, { "aciklama2", nullptr },
        { "ozelKod", "REYON " + std::to_string(i % 24) }, { "ozelKod5", "0" }, { "kdvAlis", 20 }, { "kdvSatis", i % 2 ? 20 : 10 },
        { "birimAciklamasi", "Adet" }, { "barkod", barkodu(i) }, { "plu", 1 }, { "urunResimUrl", "" },
        { "eklemeTarihi", "2024-01-05T10:30:00" }, { "kalan", double(i % 500) } };
}

QByteArray zarf(JsonArray rows)
{
    return json::writeBytes(JsonObject { { "resultCode", 0 }, { "resultObject", std::move(rows) } });
}

QByteArray liste(int n)
{
    JsonArray rows;
    rows.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        rows.push_back(kart(i));
    return zarf(std::move(rows));
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double worst(const std::vector<double> &v)
{
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

// The nearest-rank percentile (p in 0..100).
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const auto rank = std::size_t(std::ceil(p / 100.0 * double(v.size())));
    return v[std::clamp<std::size_t>(rank, 1, v.size()) - 1];
}

// Tells when the basket list paints a given number of lines.
class BoyamaGozcusu : public QObject {
public:
    std::function<void()> boyandi;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && boyandi)
            boyandi();
        return false;
    }
};

struct Sonuc {
    std::vector<double> okutma; // scan -> line painted, ms
    std::vector<double> durma; // the longest stall of each full reload alone, ms
    bool tamam = false;
};

// Opens the screen with `kartSayisi` cards and `sepet` lines, runs the scans and closes it.
Sonuc calistir(AppFixture &app, int kartSayisi, int sepet)
{
    Sonuc out;
    auto *ekran = new PerakendeSatisEkrani;
    app.showPage(ekran);
    if (!waitUntil([&] { return ekran->acilisBitti() && int(ekran->stoklar().size()) == kartSayisi; }))
        return out;
    QList<TblSiparisDetay> lines;
    for (int i = 0; i < sepet; ++i)
        lines << Perakende::yeniSatir(TblStokKart::fromJson(kart(i)), 10 + i % 50, 1, std::nullopt, 0, i + 1);
    ekran->sepetListesi()->satirModeli()->setSatirlar(lines);
    QCoreApplication::processEvents();
    // The screen as a user sees it: its decorations move (the fixture turns animations off).
    Navigator::setAnimationsEnabled(true);

    // Scan n adds card kKartlar + n (never in the list or the basket): a new line on top.
    QElapsedTimer saat;
    saat.start();
    std::vector<qint64> gonderildi(kOkutma, -1);
    int okutulan = 0;
    BoyamaGozcusu gozcu;
    std::vector<double> sure(kOkutma, -1);
    int boyanan = 0; // scans whose line has been painted
    gozcu.boyandi = [&] {
        const int n = std::min(int(ekran->sepet().size()) - sepet, kOkutma); // lines added so far
        for (; boyanan < n; ++boyanan)
            sure[std::size_t(boyanan)] = ms(saat.nsecsElapsed() - gonderildi[std::size_t(boyanan)]);
    };
    ekran->sepetListesi()->viewport()->installEventFilter(&gozcu);

    // The event loop's stalls: a tick every millisecond keeps the longest gap between two ticks.
    qint64 sonTik = saat.nsecsElapsed();
    qint64 enUzun = 0;
    QTimer tik;
    tik.setTimerType(Qt::PreciseTimer);
    tik.setInterval(1);
    QObject::connect(&tik, &QTimer::timeout, [&] {
        const qint64 simdi = saat.nsecsElapsed();
        enUzun = std::max(enUzun, simdi - sonTik);
        sonTik = simdi;
    });
    tik.start();

    QTimer okut;
    okut.setInterval(kAralik);
    QObject::connect(&okut, &QTimer::timeout, [&] {
        if (okutulan == kOkutma) {
            okut.stop();
            return;
        }
        gonderildi[std::size_t(okutulan)] = saat.nsecsElapsed();
        ekran->aramaAlani()->setText(QString::fromStdString(barkodu(kKartlar + okutulan)));
        ++okutulan;
        Q_EMIT ekran->aramaAlani()->returnPressed(); // what Enter in the search box sends
    });
    okut.start();
    QElapsedTimer sinir;
    sinir.start();
    while (sinir.elapsed() < kOkutma * kAralik + 60000
        && !(okutulan == kOkutma && ekran->sepet().size() == sepet + kOkutma && !ekran->eklemeBekliyor()
            && ekran->stoklar().size() == std::size_t(kartSayisi) && boyanan == kOkutma))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents); // the ticks wake it
    out.okutma = sure;
    out.tamam = boyanan == kOkutma && ekran->sepet().size() == sepet + kOkutma;

    // Then full reloads alone (a tap on "Tümü" asks for one): the longest stall from each request
    // until 100 ms after its list is in place.
    for (int i = 0; i < kYenileme && out.tamam; ++i) {
        const Json *once = ekran->stoklar().data();
        enUzun = 0;
        ekran->kategoriSec(u"Tümü"_s);
        QElapsedTimer t;
        t.start();
        while (ekran->stoklar().data() == once && t.elapsed() < 60000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 yerlesti = t.elapsed();
        while (t.elapsed() < yerlesti + 100)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        out.durma.push_back(ms(enUzun));
    }
    tik.stop();
    Navigator::setAnimationsEnabled(false);
    app.navigator().top()->pop();
    QCoreApplication::processEvents();
    return out;
}

void satir(const char *what, double value, double yardstick, const char *budget, bool ok)
{
    std::printf("%-52s %9.2f   %9.2f   %-18s %s\n", what, value, yardstick, budget, ok ? "ok" : "OVER");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    AppFixture app({ .windowSize = QSize(1600, 900), .demoFirm = true });
    app.signIn();
    NuvStorage::resetForTests();
    QCoro::waitFor(NuvStorage::ready());
    // The demo firm's first account is the default customer (no picker at opening).
    const qint64 cari = app.service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
    Static::setAdmin(false);
    Static::yetkiler()["IslemYetkileri"] = JsonObject { { "PerakendeCariHesapId", cari } };

    // Prebuilt answers: the full lists, one hit per scanned code, the price.
    const QByteArray tam = liste(kKartlar);
    const QByteArray kucuk = liste(kYardstickKartlar);
    QHash<QString, QByteArray> tekSonuc;
    for (int n = 0; n < kOkutma; ++n)
        tekSonuc.insert(QString::fromStdString(barkodu(kKartlar + n)), zarf(JsonArray { kart(kKartlar + n) }));
    const QByteArray fiyat = json::writeBytes(
        JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "fiyat", 12.5 }, { "kdvDahil", 0 } } } });
    std::atomic<int> kartSayisi = kKartlar; // read by the service's thread
    const auto cevap = [](const QByteArray &body) {
        servis::Reply r;
        r.body = body;
        return r;
    };
    app.service().on(Paths::stokListele, [&](const servis::Request &r) {
        const QString aranan = json::stringOr(r.json(), "aranan");
        if (aranan.isEmpty())
            return cevap(kartSayisi == kKartlar ? tam : kucuk);
        return cevap(tekSonuc.value(aranan, zarf(JsonArray {})));
    });
    app.service().on(Paths::stokFiyatGetir, [&](const servis::Request &) { return cevap(fiyat); });

    // Yardstick: the JSON layer alone decoding the full answer.
    std::vector<double> cozme;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const std::optional<Json> j = json::parse(tam);
        cozme.push_back(ms(t.nsecsElapsed()));
        if (!j)
            return 2;
    }
    const double cozmeMs = median(cozme);

    // The service answers from a thread of its own, as the real one is another process: writing its
    // answers is not the screen's work.
    QThread servisIsParcacigi;
    servisIsParcacigi.start();
    app.service().serveFrom(&servisIsParcacigi);
    const Sonuc ekran = calistir(app, kKartlar, kSepet);
    kartSayisi = kYardstickKartlar;
    const Sonuc yardstick = calistir(app, kYardstickKartlar, 0);
    QMetaObject::invokeMethod(
        &app.service(), [&] { app.service().serveFrom(QCoreApplication::instance()->thread()); },
        Qt::BlockingQueuedConnection);
    servisIsParcacigi.quit();
    servisIsParcacigi.wait();

    std::printf("100,000 cards: %.1f MB answer; %d scans %d ms apart, then %zu full reloads alone\n",
        double(tam.size()) / (1024.0 * 1024.0), kOkutma, kAralik, ekran.durma.size());
    std::printf("%-52s %9s   %9s   %-18s\n", "measure, ms", "screen", "yardstick", "budget");
    const double med = median(ekran.okutma), enKotu = worst(ekran.okutma);
    satir("scan -> line painted, median", med, median(yardstick.okutma), "< 50 ms", ekran.tamam && med < 50);
    satir("scan -> line painted, 95th percentile", percentile(ekran.okutma, 95), percentile(yardstick.okutma, 95), "", true);
    satir("scan -> line painted, 99th percentile", percentile(ekran.okutma, 99), percentile(yardstick.okutma, 99), "", true);
    satir("scan -> line painted, worst", enKotu, worst(yardstick.okutma), "< 100 ms", ekran.tamam && enKotu < 100);
    const double durma = median(ekran.durma), durmaEnKotu = worst(ekran.durma);
    satir("stall applying a 100,000-card reload, median", durma, cozmeMs, "<= 1.5 x decode", durma <= 1.5 * cozmeMs);
    satir("stall applying a 100,000-card reload, worst", durmaEnKotu, cozmeMs, "<= 1.5 x decode", durmaEnKotu <= 1.5 * cozmeMs);
    const bool ok = ekran.tamam && yardstick.tamam && med < 50 && enKotu < 100 && !ekran.durma.empty() && durma <= 1.5 * cozmeMs
        && durmaEnKotu <= 1.5 * cozmeMs;
    return ok ? 0 : 1;
}
