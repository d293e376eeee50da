// The sales screens' payment flow without a screen, for what no screen can reach: the sale left while
// the register's dialog is open (the dialog keeps every control of the screen from input). The flow
// is driven with the retail screen's settings, the screen that leaves its sales; everything a
// screen can reach is tested through the screens (tst_perakende_odeme, tst_cafe_odeme).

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
        f = std::make_unique<AppFixture>();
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
};

QTEST_MAIN(TestOdemeAkisi)
#include "tst_odeme_akisi.moc"
