// The sales screens' payment flow without a screen, against the stand-in service and the stand-in
// device bridge, the register's approval answered by the test: cash, card, split, the register
// refused or late, the invoice refused, the collections refused then retried, the sale left between.

#include "library/classes/bridge.istemci.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.tanimlar.h"
#include "servis/device.bridge.h"
#include "support/fixture.h"

#include <QTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The register's dialog: wait for the answer and complete on success, complete without waiting,
// go back to the sale, or complete after the screen has left the sale meanwhile.
enum class Onay { bekle, beklemeden, don, birak };

} // namespace

class TestOdemeAkisi : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<servis::DeviceBridge> bridge;
    std::unique_ptr<QObject> sahip;
    std::unique_ptr<OdemeAkisi> akis;
    Onay onay = Onay::bekle;
    QList<int> parcaSayilari; // what the register's dialog was told
    QStringList bitenler; // "tur/mesaj" of each completed sale
    int bitisDurumu = -1; // the state a sale completed in

    OdemeAkisi::Taraf taraf(double toplam)
    {
        OdemeAkisi::Taraf t;
        t.genelToplam = toplam;
        t.kalemler = JsonArray { YazarkasaSatis::kalem(u"Çay"_s, toplam, 1, toplam, 0) };
        t.icerik = json::writeText(t.kalemler);
        t.yazarkasa = { true, u"127.0.0.1"_s, bridge->port() };
        t.yeniBelge = true;
        t.tahsilatHata = u"Tahsilat oluşturulamadı."_s;
        t.veresiyeMesaji = u"Fiş kaydedildi"_s;
        t.tahsilat = [](bool nakit, const OdemeAkisi::Hesap &h, double tutar, std::optional<OdemeAkisi::Parca>) {
            return JsonObject { { "odemeTur", nakit ? 1 : 2 },
                { "tahsilat", JsonObject { { "kasaId", h.id }, { "tutar", tutar }, { "cafeSiparisId", 0 } } } };
        };
        t.belgeKaydet = [this](const OdemeAkisi::Odeme &, const OdemeAkisi::Hesaplar &) -> QCoro::Task<std::optional<qint64>> {
            auto k = OdemeAkisi::belgeGonder(
                Paths::faturaOlustur, JsonObject { { "fisBaslik", JsonObject {} } }, u"Kayıt yapılamadı."_s, sahip.get());
            const std::optional<Json> cevap = co_await std::move(k);
            co_return cevap ? std::optional<qint64>(0) : std::nullopt;
        };
        // As the retail screen does: a completed sale is left for the next one.
        t.bitti = [this](qint64, int tur, QString mesaj) -> QCoro::Task<void> {
            bitenler << QString::number(tur) + u"/"_s + mesaj;
            bitisDurumu = int(akis->satis().durum);
            akis->yeniSatis();
            co_return;
        };
        return t;
    }
    bool ode(const OdemeAkisi::Odeme &odeme, double toplam = 100) { return QCoro::waitFor(akis->ode(odeme, taraf(toplam))); }
    int istek(const QString &path) const { return int(f->service().requests(path).size()); }
    int satislar() const { return int(bridge->requests(u"sale_transaction"_s).size()); }
    void yazarkasaCevabi(const Json &cevap, int gecikme = 0)
    {
        bridge->on(u"sale_transaction"_s, [cevap, gecikme](const servis::BridgeRequest &) {
            servis::BridgeReply r;
            r.body = cevap;
            r.delayMs = gecikme;
            return r;
        });
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>();
        bridge = std::make_unique<servis::DeviceBridge>();
        QVERIFY(bridge->listen());
        yazarkasaCevabi(JsonObject { { "ok", true }, { "receiptNo", "F-1" } });
        sahip = std::make_unique<QObject>();
        akis = std::make_unique<OdemeAkisi>(sahip.get());
        onay = Onay::bekle;
        parcaSayilari.clear();
        bitenler.clear();
        akis->setOnayci([this](double, QCoro::Task<std::optional<JsonObject>> yanit, int parcaSayisi) -> QCoro::Task<bool> {
            parcaSayilari << parcaSayisi;
            if (onay == Onay::beklemeden)
                co_return true; // the send goes on without the dialog
            const std::optional<JsonObject> cevap = co_await std::move(yanit);
            if (onay == Onay::birak) {
                akis->yeniSatis();
                co_return true;
            }
            co_return onay == Onay::bekle &&cevap &&BridgeIstemci::basarili(*cevap);
        });
        f->service().answer(Paths::kasaListesi,
            JsonObject {
                { "resultCode", 0 }, { "resultObject", JsonArray { JsonObject { { "id", 3 }, { "kasaAdi", "Merkez" } } } } });
        f->service().answer(Paths::bankaListesi,
            JsonObject {
                { "resultCode", 0 }, { "resultObject", JsonArray { JsonObject { { "id", 4 }, { "bankaAdi", "Ziraat" } } } } });
        f->service().answer(
            Paths::faturaOlustur, JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "id", 9 } } } });
        f->service().answer(Paths::tahsilatlarOlustur, JsonObject { { "resultCode", 0 }, { "resultObject", true } });
    }
    void cleanup()
    {
        akis.reset();
        sahip.reset();
        f.reset();
        bridge.reset();
    }

    // One payment from the accounts to the completed sale, or to the step that stopped it.
    void ode_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<QStringList>("parcalar"); // "n60" cash, "k40" card
        QTest::addColumn<bool>("yazarkasaRed");
        QTest::addColumn<bool>("faturaRed");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("tahsilatlar"); // odemeTur/kasaId/tutar
        QTest::addColumn<QString>("biten");
        QTest::addColumn<int>("yazarkasa"); // sales the register received
        using D = OdemeAkisi::Durum;
        QTest::newRow("cash") << 1 << QStringList() << false << false << int(D::tahsilatlarIslendi)
                              << QStringList { u"1/3/100"_s } << u"1/Nakit ödeme — Merkez"_s << 1;
        QTest::newRow("card") << 2 << QStringList() << false << false << int(D::tahsilatlarIslendi)
                              << QStringList { u"2/4/100"_s } << u"2/Kredi Kartı ödeme — Ziraat"_s << 1;
        QTest::newRow("split") << 1 << QStringList { u"n70"_s, u"k40"_s } << false << false << int(D::tahsilatlarIslendi)
                               << QStringList { u"1/3/60"_s, u"2/4/40"_s }
                               << u"4/Parçalı ödeme — Nakit 60,00 ₺ · Kart 40,00 ₺ · Para üstü 10,00 ₺"_s << 1;
        QTest::newRow("on account") << 0 << QStringList() << false << false << int(D::tahsilatlarIslendi) << QStringList()
                                    << u"0/Fiş kaydedildi"_s << 0;
        QTest::newRow("register refused") << 1 << QStringList() << true << false << int(D::gonderilmedi) << QStringList()
                                          << QString() << 1;
        QTest::newRow("invoice refused") << 1 << QStringList() << false << true << int(D::yazarkasaTamam) << QStringList()
                                         << QString() << 1;
    }
    void ode()
    {
        QFETCH(int, tur);
        QFETCH(QStringList, parcalar);
        QFETCH(bool, yazarkasaRed);
        QFETCH(bool, faturaRed);
        QFETCH(int, durum);
        QFETCH(QStringList, tahsilatlar);
        QFETCH(QString, biten);
        QFETCH(int, yazarkasa);
        if (yazarkasaRed)
            yazarkasaCevabi(JsonObject { { "ok", false }, { "error", "Kağıt yok" } });
        if (faturaRed)
            f->service().fail(Paths::faturaOlustur, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s));
        OdemeAkisi::Odeme o { .tur = tur };
        if (!parcalar.isEmpty()) {
            QList<OdemeParcasi> p;
            for (const QString &s : parcalar)
                p.append({ s.startsWith(u'n') ? OdemeTipi::nakit : OdemeTipi::kredi, s.mid(1).toDouble() });
            o.parcalar = p;
        }
        QCOMPARE(ode(o), !biten.isEmpty());
        QCOMPARE(bitenler, biten.isEmpty() ? QStringList() : QStringList { biten });
        QCOMPARE(biten.isEmpty() ? int(akis->satis().durum) : bitisDurumu, durum);
        QCOMPARE(satislar(), yazarkasa);
        QCOMPARE(istek(Paths::faturaOlustur), yazarkasaRed ? 0 : 1);
        QCOMPARE(istek(Paths::kasaListesi) + istek(Paths::bankaListesi), tur == 0 ? 0 : int(qMax(qsizetype(1), parcalar.size())));
        QCOMPARE(parcaSayilari, yazarkasa ? QList<int> { parcalar.isEmpty() ? 1 : int(parcalar.size()) } : QList<int>());
        QStringList gonderilen;
        const Json govde = istek(Paths::tahsilatlarOlustur) > 0
            ? f->service().lastRequest(Paths::tahsilatlarOlustur).json()
            : Json(boost::json::object { { "tahsilatlar", boost::json::array() } });
        for (const Json &s : govde.at("tahsilatlar").as_array())
                gonderilen << QString::number(s.at("odemeTur").to_number<int>()) + u"/"_s
                        + QString::number(s.at("tahsilat").at("kasaId").to_number<qint64>()) + u"/"_s
                        + QString::number(s.at("tahsilat").at("tutar").to_number<double>());
        QCOMPARE(gonderilen, tahsilatlar);
    }

    // Refused collections leave the invoice standing: the same sale posts only them again; a sale
    // left in between (cleared, held, recalled) starts from nothing, register and invoice included.
    void tahsilatTekrar_data()
    {
        QTest::addColumn<bool>("birakildi");
        QTest::newRow("same sale") << false;
        QTest::newRow("left in between") << true;
    }
    void tahsilatTekrar()
    {
        QFETCH(bool, birakildi);
        f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::envelope(nullptr, 1, u"Kasa kapalı"_s), 1);
        const OdemeAkisi::Odeme parcali { .tur = 1,
            .parcalar = QList<OdemeParcasi> { { OdemeTipi::nakit, 60 }, { OdemeTipi::kredi, 40 } } };
        QVERIFY(!ode(parcali));
        QVERIFY(f->waitForSnack(u"Hata"_s, u"Kasa kapalı"_s));
        QCOMPARE(int(akis->satis().durum), int(OdemeAkisi::Durum::belgeKaydedildi));
        QVERIFY(akis->bekliyor(taraf(100).icerik));
        if (birakildi) {
            akis->yeniSatis();
            QVERIFY(!akis->bekliyor(taraf(100).icerik));
        }
        QVERIFY(ode(OdemeAkisi::Odeme { .tur = 1 }));
        QCOMPARE(istek(Paths::faturaOlustur), birakildi ? 2 : 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QCOMPARE(satislar(), birakildi ? 2 : 1);
        QCOMPARE(bitenler.size(), 1);
        QCOMPARE(bitenler.front(), birakildi ? u"1/Nakit ödeme — Merkez"_s : u"4/Parçalı ödeme — Nakit 60,00 ₺ · Kart 40,00 ₺"_s);
    }

    // The register answers after the cashier went on without waiting. Its receipt belongs to the sale
    // it was sent for: once that sale is saved the next identical sale goes to the register again;
    // while it is unsaved (the invoice refused) the same sale is not sent twice.
    void gecYazarkasa_data()
    {
        QTest::addColumn<bool>("faturaRed");
        QTest::newRow("sale saved") << false;
        QTest::newRow("invoice refused") << true;
    }
    void gecYazarkasa()
    {
        QFETCH(bool, faturaRed);
        yazarkasaCevabi(JsonObject { { "ok", true }, { "receiptNo", "F-1" } }, 300);
        if (faturaRed)
            f->service().fail(Paths::faturaOlustur, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        onay = Onay::beklemeden;
        QCOMPARE(ode(OdemeAkisi::Odeme { .tur = 1 }), !faturaRed);
        QVERIFY(akis->gonderiliyor());
        QVERIFY(waitUntil([&] { return !akis->gonderiliyor(); }));
        QCOMPARE(akis->satis().kesilen.has_value(), faturaRed);
        QCOMPARE(int(akis->satis().durum), int(faturaRed ? OdemeAkisi::Durum::yazarkasaTamam : OdemeAkisi::Durum::gonderilmedi));
        onay = Onay::bekle;
        QVERIFY(ode(OdemeAkisi::Odeme { .tur = 1 }));
        QCOMPARE(satislar(), faturaRed ? 1 : 2);
        QCOMPARE(istek(Paths::faturaOlustur), 2);
    }

    // The screen left the sale while the register's dialog was open: nothing is saved for it, and
    // the receipt stays with the sale it was sent for.
    void satisBirakildi()
    {
        onay = Onay::birak;
        QVERIFY(!ode(OdemeAkisi::Odeme { .tur = 1 }));
        QCOMPARE(istek(Paths::faturaOlustur), 0);
        QCOMPARE(satislar(), 1);
        QVERIFY(!akis->satis().kesilen);
        QCOMPARE(int(akis->satis().durum), int(OdemeAkisi::Durum::gonderilmedi));
    }

    // The register off: nothing is sent and no dialog opens; the sale is saved.
    void yazarkasaYok()
    {
        OdemeAkisi::Taraf t = taraf(100);
        t.yazarkasa.kullan = false;
        QVERIFY(QCoro::waitFor(akis->ode(OdemeAkisi::Odeme { .tur = 1 }, t)));
        QCOMPARE(satislar(), 0);
        QVERIFY(parcaSayilari.isEmpty());
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
    }
};

QTEST_MAIN(TestOdemeAkisi)
#include "tst_odeme_akisi.moc"
