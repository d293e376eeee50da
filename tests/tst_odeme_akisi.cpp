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
        t.belgeKaydet = [this](const OdemeAkisi::Odeme &, const OdemeAkisi::Hesaplar &) -> QCoro::Task<std::optional<qint64>> {
            auto k = OdemeAkisi::belgeGonder(
                Paths::faturaOlusturOdemeli, JsonObject { { "fatura", JsonObject {} } }, u"Kayıt yapılamadı"_s, sahip.get());
            const std::optional<Json> cevap = co_await std::move(k);
            co_return cevap ? std::optional<qint64>(0) : std::nullopt;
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

    // The screen left the sale while the register's dialog was open: nothing is saved for it, and
    // the receipt stays with the sale it was sent for.
    void satisBirakildi()
    {
        akis->setOnayci([this](double, QCoro::Task<std::optional<JsonObject>> yanit, int) -> QCoro::Task<bool> {
            const std::optional<JsonObject> cevap = co_await std::move(yanit);
            akis->yeniSatis();
            const bool kesildi = cevap && BridgeIstemci::basarili(*cevap);
            co_return kesildi;
        });
        QVERIFY(!QCoro::waitFor(akis->ode(OdemeAkisi::Odeme { .tur = 1 }, taraf(100))));
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 1);
        QVERIFY(!akis->satis().kesilen);
        QCOMPARE(int(akis->satis().durum), int(OdemeAkisi::Durum::gonderilmedi));
    }
};

QTEST_MAIN(TestOdemeAkisi)
#include "tst_odeme_akisi.moc"
