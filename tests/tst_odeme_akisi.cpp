// The sales screens' payment flow without a screen, for what no screen can reach: the sale left while
// the register's dialog is open (the dialog keeps every control of the screen from input). The flow
// is driven with the retail screen's settings, the screen that leaves its sales; and the notice of
// what stands, told on every way a sale's state changes. Everything a screen can reach is tested
// through the screens (tst_perakende_odeme, tst_cafe_odeme, tst_oturum_sonu).

#include "library/classes/bridge.istemci.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.tanimlar.h"
#include "servis/device.bridge.h"
#include "support/fixture.h"

#include <QTest>

#include <functional>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

class TestOdemeAkisi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<servis::DeviceBridge> bridge;
    std::unique_ptr<QObject> sahip;
    std::unique_ptr<OdemeAkisi> akis;

    OdemeAkisi::Taraf taraf(double toplam)
    {
        OdemeAkisi::Taraf t;
        t.genelToplam = toplam;
        t.kalemler = CihazSonucu<JsonArray>::basarili(JsonArray { *YazarkasaSatis::kalem(u"Çay"_s, toplam, 1, toplam, 0, 1).deger });
        t.icerik = json::writeText(*t.kalemler.deger);
        t.yazarkasa = { true, u"127.0.0.1"_s, bridge->port() };
        t.yeniBelge = true;
        t.tahsilatBelgede = true;
        t.tahsilatHata = u"Tahsilat oluşturulamadı."_s;
        t.veresiyeMesaji = u"Fiş kaydedildi"_s;
        t.belgeKaydet = [this](const OdemeAkisi::Odeme &, const OdemeAkisi::Hesaplar &) -> QCoro::Task<OdemeAkisi::Kayit> {
            auto k = OdemeAkisi::belgeGonder(
                Paths::faturaOlusturOdemeli, JsonObject { { "fatura", JsonObject {} } }, u"Kayıt yapılamadı"_s, sahip.get());
            const OdemeAkisi::Gonderim g = co_await std::move(k);
            co_return OdemeAkisi::Kayit { g.cevap ? std::optional<qint64>(0) : std::nullopt, g.yanitsiz };
        };
        t.bitti = [this](qint64, int, QString) -> QCoro::Task<void> {
            akis->yeniSatis();
            co_return;
        };
        return t;
    }
    int istek(const QString &path) const { return int(f->service().requests(path).size()); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .demoFirm = true });
        QVERIFY(f->signIn()); // a stored order's record is kept by the signed-in firm
        bridge = std::make_unique<servis::DeviceBridge>();
        QVERIFY(bridge->listen());
        bridge->answer(u"sale_transaction"_s, JsonObject { { "ok", true }, { "receiptNo", "F-1" } });
        sahip = std::make_unique<QObject>();
        akis = std::make_unique<OdemeAkisi>(sahip.get());
        f->service().answer(Paths::kasaListesi,
            JsonObject {
                { "resultCode", 0 }, { "resultObject", JsonArray { JsonObject { { "id", 3 }, { "kasaAdi", "Merkez" } } } } });
        f->service().answer(
            Paths::faturaOlusturOdemeli, JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "id", 9 } } } });
    }
    void cleanup()
    {
        akis.reset();
        sahip.reset();
        f.reset();
        bridge.reset();
    }

    // The screen left the sale while the register's dialog was open: nothing is saved for it. A
    // receipt that came before the sale was left stays with it; one that comes after is dropped; the
    // screen's new sale has none either way.
    void satisBirakildi_data()
    {
        QTest::addColumn<bool>("yanittanSonra"); // left once the answer came
        QTest::newRow("left after the answer") << true;
        QTest::newRow("left before the answer") << false;
    }
    void satisBirakildi()
    {
        QFETCH(bool, yanittanSonra);
        std::optional<OdemeAkisi::Satis> birakilan;
        akis->setOnayci([&](double, QCoro::Task<std::optional<JsonObject>> yanit, int) -> QCoro::Task<bool> {
            // The flow holds its sale until it ends, so it can be read after it was left.
            const OdemeAkisi::Satis *satis = &akis->satis();
            std::optional<JsonObject> cevap;
            if (yanittanSonra)
                cevap = co_await std::move(yanit);
            akis->yeniSatis();
            if (!yanittanSonra)
                cevap = co_await std::move(yanit);
            birakilan = *satis;
            const bool kesildi = cevap && BridgeIstemci::basarili(*cevap);
            co_return kesildi;
        });
        const OdemeAkisi::Taraf t = taraf(100);
        AWAIT_INTO(const bool tamamlandi, akis->ode(OdemeAkisi::Odeme { .tur = 1 }, t));
        QVERIFY(!tamamlandi);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 1);
        QVERIFY(birakilan);
        if (yanittanSonra) {
            QCOMPARE(int(birakilan->kesilenler.size()), 1);
            QCOMPARE(birakilan->kesilenler.front().no, u"F-1"_s);
            QVERIFY(birakilan->kesilenler.front().anahtar.startsWith(t.icerik));
            QCOMPARE(int(birakilan->durum), int(OdemeAkisi::Durum::yazarkasaTamam));
        } else {
            QVERIFY(birakilan->kesilenler.isEmpty());
            QCOMPARE(int(birakilan->durum), int(OdemeAkisi::Durum::gonderilmedi));
        }
        QVERIFY(birakilan->yazarkasada.isEmpty());
        QVERIFY(akis->satis().kesilenler.isEmpty());
    }

    // Every change of what stands of a sale is told through the program's notice, after the turn in
    // which it was made: the last notice of a step reads the sales as they stand after it. The steps
    // follow one sale's way, from its first register send to its order's record let go by the floor's
    // read, then other sales' bookings; a row makes the steps before its own without looking.
    void bildirim_data()
    {
        QTest::addColumn<int>("adim");
        const QStringList adimlar { u"a send goes out"_s, u"its receipt comes"_s, u"the order's record is kept"_s,
            u"the sale is held"_s, u"the held sale is recalled"_s, u"the screen goes, its order's record stays"_s,
            u"another screen takes up the order"_s, u"the order is paid, its close left"_s,
            u"the table shows no open order, the record stays"_s, u"the floor's read lets the record go"_s,
            u"a send of unknown outcome"_s, u"the sale is left"_s, u"a booking of unknown outcome"_s,
            u"the booking read back, found missing and made"_s, u"collections refused, the document kept"_s,
            u"the kept document's collections posted"_s, u"collections of unknown outcome"_s };
        for (int i = 0; i < adimlar.size(); ++i)
            QTest::newRow(qPrintable(adimlar[i])) << i;
    }
    void bildirim()
    {
        QFETCH(int, adim);
        std::shared_ptr<OdemeAkisi::Satis> bekletilen;
        akis->setAd(u"Masa 5"_s, 3);
        const auto bekletilenler = [&] {
            QList<std::pair<QString, std::shared_ptr<const OdemeAkisi::Satis>>> out;
            if (bekletilen)
                out.append({ u"Bekletilen"_s, bekletilen });
            return out;
        };
        akis->setBekletilenler(bekletilenler);
        std::optional<QCoro::Task<std::optional<JsonObject>>> gonderim;
        const JsonArray kalemler { *YazarkasaSatis::kalem(u"Çay"_s, 10, 1, 10, 0, 1).deger };
        const JsonArray odemeler { JsonObject { { "paymentType", "nakit" }, { "amountKurus", 1000 } } };
        const auto gonder = [&] {
            gonderim.emplace(akis->yazarkasaGonder(
                { true, u"127.0.0.1"_s, bridge->port() }, kalemler, odemeler, OdemeAkisi::fisAnahtari(kalemler, odemeler), {}));
        };
        // A payment of 10 in cash; `kopar` drops the connection of the post it names after the request.
        const auto ode = [&](OdemeAkisi::Taraf t, const QString &kopar = {}) {
            akis->setOnayci([](double, QCoro::Task<std::optional<JsonObject>> yanit, int) -> QCoro::Task<bool> {
                co_await std::move(yanit);
                co_return true;
            });
            if (!kopar.isEmpty())
                f->service().fail(kopar, servis::Reply::dropped(), 1);
            auto odeme = akis->ode(OdemeAkisi::Odeme { .tur = 1 }, std::move(t));
            if (!kopar.isEmpty() && !(f->waitForTitle(u"Uyarı"_s) && f->press(u"Tamam"_s)))
                return false;
            return ended(odeme);
        };
        // The document's number and guid go with it, and the collections apart from it.
        const auto belgeli = [&](bool ayriTahsilat) {
            OdemeAkisi::Taraf t = taraf(10);
            t.belgeKaydet = [this](const OdemeAkisi::Odeme &, const OdemeAkisi::Hesaplar &) -> QCoro::Task<OdemeAkisi::Kayit> {
                JsonObject baslik { { "fisNo", json::fromQString(akis->belgeNumarasi(u"PRK00000001"_s)) },
                    { "guid", json::fromQString(akis->belgeGuid()) } };
                auto k = OdemeAkisi::belgeGonder(Paths::faturaOlusturOdemeli,
                    JsonObject { { "fatura", JsonObject { { "fisBaslik", std::move(baslik) } } } }, u"Kayıt yapılamadı"_s,
                    sahip.get());
                const OdemeAkisi::Gonderim g = co_await std::move(k);
                co_return OdemeAkisi::Kayit { g.cevap ? std::optional<qint64>(9) : std::nullopt, g.yanitsiz };
            };
            if (ayriTahsilat) {
                t.tahsilatBelgede = false;
                t.tahsilat = [](bool, const OdemeAkisi::Hesap &h, double tutar, std::optional<OdemeAkisi::Parca>) {
                    return JsonObject { { "odemeTur", 1 },
                        { "tahsilat",
                            JsonObject { { "kasaId", h.id }, { "tutar", tutar }, { "tarih", "2026-01-05T10:00:00.000" } } } };
                };
            }
            return t;
        };
        const JsonObject tahsilatTamam { { "resultCode", 0 }, { "resultObject", JsonArray { 1 } } };
        const QList<std::function<bool()>> adimlar {
            [&] {
                bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &) {
                    servis::BridgeReply r = servis::BridgeReply::ok();
                    r.body = JsonObject { { "ok", true }, { "receiptNo", "F-1" } };
                    r.held = true;
                    return r;
                });
                gonder();
                return !akis->satis().yazarkasada.isEmpty();
            },
            [&] {
                if (!waitUntil([&] { return bridge->requests(u"sale_transaction"_s).size() == 1; }))
                    return false;
                bridge->release();
                return ended(*gonderim) && !akis->satis().kesilenler.isEmpty();
            },
            [&] {
                akis->siparisKaydedildi(905);
                return akis->satis().siparisId == 905;
            },
            [&] {
                bekletilen = akis->beklet();
                return OdemeAkisi::fisVar(*bekletilen);
            },
            [&] {
                akis->geriAl(std::exchange(bekletilen, nullptr));
                return OdemeAkisi::fisVar(akis->satis());
            },
            [&] {
                akis.reset();
                return OdemeAkisi::ekrandakiDuranSatislar().isEmpty() && !OdemeAkisi::duranSatislar().isEmpty();
            },
            [&] {
                akis = std::make_unique<OdemeAkisi>(sahip.get());
                akis->setAd(u"Masa 5"_s, 3);
                akis->setBekletilenler(bekletilenler);
                akis->siparisAcildi(905);
                return OdemeAkisi::fisVar(akis->satis());
            },
            [&] {
                // The receipt of this content stands: nothing goes to the register; the close fails.
                OdemeAkisi::Taraf t = taraf(10);
                t.bitti = [](qint64, int, QString) -> QCoro::Task<void> { co_return; };
                return ode(t) && akis->satis().odendi;
            },
            [&] {
                akis->masadaSiparisYok();
                return OdemeAkisi::ekrandakiDuranSatislar().isEmpty() && !OdemeAkisi::duranSatislar().isEmpty();
            },
            [&] {
                // The service has no order 905: the record goes.
                return ended(OdemeAkisi::acikSiparislerOkundu(OdemeAkisi::acikSiparisOkumasi(), {}))
                    && OdemeAkisi::duranSatislar().isEmpty();
            },
            [&] {
                bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &) {
                    servis::BridgeReply r;
                    r.silent = true;
                    r.close = true;
                    return r;
                });
                gonder();
                return ended(*gonderim) && !akis->satis().belirsiz.isEmpty();
            },
            [&] {
                akis->yeniSatis();
                return OdemeAkisi::duranSatislar().isEmpty();
            },
            [&] {
                bridge->answer(u"sale_transaction"_s, JsonObject { { "ok", true }, { "receiptNo", "F-2" } });
                return ode(belgeli(false), Paths::faturaOlusturOdemeli) && akis->satis().yanitsiz.has_value();
            },
            [&] {
                // Paid again once the service would have stored it.
                f->clock().set(f->clock().now().addSecs(OdemeAkisi::kKayitSuresi));
                const int once = istek(Paths::faturaOlusturOdemeli);
                return ode(belgeli(false)) && !akis->satis().yanitsiz && istek(Paths::faturaOlusturOdemeli) == once + 1;
            },
            [&] {
                f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::envelope(nullptr, 1, u"Reddedildi"_s), 1);
                return ode(belgeli(true)) && akis->satis().bekleyen.has_value();
            },
            [&] {
                f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::json(tahsilatTamam), 1);
                return ode(belgeli(true)) && !OdemeAkisi::duruyor(akis->satis()) && istek(Paths::tahsilatlarOlustur) == 2;
            },
            [&] { return ode(belgeli(true), Paths::tahsilatlarOlustur) && akis->satis().yanitsiz.has_value(); },
        };
        for (int i = 0; i < adim; ++i)
            QVERIFY2(adimlar[i](), qPrintable(u"step %1"_s.arg(i)));
        // The notices of the steps before are told before the row looks.
        QCoreApplication::sendPostedEvents(OdemeAkisi::bildirici(), QEvent::MetaCall);
        int bildirimler = 0;
        QStringList okunan, ekranda;
        QObject dinleyen; // the row's listener goes with the row, whichever way it ends
        connect(OdemeAkisi::bildirici(), &OdemeBildirici::degisti, &dinleyen, [&] {
            ++bildirimler;
            okunan = OdemeAkisi::duranSatislar();
            ekranda = OdemeAkisi::ekrandakiDuranSatislar();
        });
        const bool yapildi = adimlar[adim]();
        QVERIFY(waitUntil([&] { return bildirimler > 0; }));
        QCoreApplication::sendPostedEvents(OdemeAkisi::bildirici(), QEvent::MetaCall);
        QVERIFY(yapildi);
        QCOMPARE(okunan, OdemeAkisi::duranSatislar());
        QCOMPARE(ekranda, OdemeAkisi::ekrandakiDuranSatislar());
    }
};

QTEST_MAIN(TestOdemeAkisi)
#include "tst_odeme_akisi.moc"
