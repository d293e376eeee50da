// The retail checkout through the sales screen's widgets against the stand-in service, the stand-in
// device bridge and the stand-in receipt printer: the credit, one-go and split saves, the cash box or
// bank, the fiscal register and its approval dialog, the split payment dialog, and the mends of
// repeated presses, repeated receipts and repeated invoices.

#include "library/classes/cikis.sorusu.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/list.page.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/satis.butonu.h"
#include "library/components/yazarkasa.onay.dialog.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.genel.h"
#include "library/services/paths.stok.h"
#include "library/services/paths.tanimlar.h"
#include "pages/fisler/fatura/perakende/beklet.dialog.h"
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"
#include "servis/demo.store.h"
#include "servis/device.bridge.h"
#include "servis/escpos.printer.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/retail.test.h"

#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// A basket line to put on the screen: stock id, name, price without VAT, VAT rate, quantity.
struct Urun {
    qint64 id;
    double fiyat;
    double kdv;
    int adet = 1;
};

QString metin(const Json &j, std::string_view key)
{
    return json::stringOr(j, key);
}

double sayi(const Json &j, std::string_view key)
{
    const Json *v = json::member(j, key);
    return v ? json::numberOf(*v).value_or(-1) : -1;
}

} // namespace

class TestPerakendeOdeme : public RetailTest {
    Q_OBJECT

    std::unique_ptr<servis::EscPosPrinter> yazici;
    QPointer<PerakendeSatisEkrani> e;
    QHash<qint64, double> fiyatlar;

    void yetkiler(JsonObject ek = {})
    {
        Static::setAdmin(false);
        JsonObject y = std::move(ek);
        y["PerakendeCariHesapId"] = cariId;
        if (!y.contains("OnTanimliKasaId"))
            y["OnTanimliKasaId"] = 1;
        if (!y.contains("OnTanimliBankaId"))
            y["OnTanimliBankaId"] = 1;
        Static::yetkiler()["IslemYetkileri"] = y;
    }
    void ayar(bool yk, bool yazdir = false)
    {
        YaziciAyar a;
        a.ykAktif = yk;
        a.ykPort = QString::number(bridge->port());
        a.yaziciAktif = yazdir;
        a.fisYaziciIp = u"127.0.0.1"_s;
        a.fisYaziciPort = QString::number(yazici->port());
        VERIFY_FLOW_ENDS(a.kaydet());
    }
    PerakendeSatisEkrani *ac()
    {
        e = new PerakendeSatisEkrani;
        f->showPage(e);
        if (!waitUntil([&] { return e && e->acilisBitti(); }))
            return nullptr;
        return e;
    }
    // The split dialog: 60 in cash, the rest on a card, collected.
    bool parcaliNakit60Kart40()
    {
        e->buton(u"btnParcali"_s)->click();
        auto *d = dialog<ParcaliOdemeDialog>();
        if (!d)
            return false;
        d->alan(0)->setText(u"60"_s);
        d->satirEkle(OdemeTipi::kredi);
        QTest::mouseClick(d->findChild<QPushButton *>(u"tahsilEt"_s), Qt::LeftButton);
        return true;
    }
    bool sepeteKoy(const QList<Urun> &urunler)
    {
        int satir = int(e->sepet().size());
        for (const Urun &u : urunler) {
            fiyatlar[u.id] = u.fiyat;
            TblStokKart k;
            k.stokId = u.id;
            k.kod = u"K"_s + QString::number(u.id);
            k.aciklama = u"Ürün "_s + QString::number(u.id);
            k.kdvSatis = qint64(u.kdv);
            for (int i = 0; i < u.adet; ++i)
                e->detayEkle(k);
            ++satir;
            if (!waitUntil([&] { return !e->eklemeBekliyor() && e->sepet().size() == satir; }))
                return false;
        }
        return true;
    }
    template <class T> T *dialog()
    {
        Route *r = f->waitForTop([](Route *r) { return qobject_cast<T *>(r->content()); });
        return r ? static_cast<T *>(r->content()) : nullptr;
    }
    // Waits for the register's answer in the approval dialog and presses the button.
    bool onayla(const QString &buton = u"Satışı Tamamla"_s, YazarkasaOnayDialog::Durum durum = YazarkasaOnayDialog::Durum::basarili)
    {
        auto *d = dialog<YazarkasaOnayDialog>();
        if (!d || !waitUntil([&] { return d->durum() == durum; }))
            return false;
        return f->press(buton);
    }
    int istek(const QString &path) const { return int(f->service().requests(path).size()); }
    Json son(const QString &path) const { return f->service().lastRequest(path).json(); }
    JsonArray satisKomutlari() const
    {
        JsonArray out;
        for (const servis::BridgeRequest &r : bridge->requests(u"sale_transaction"_s))
            out.push_back(r.json);
        return out;
    }
    int gonderilen() const { return int(bridge->requests(u"sale_transaction"_s).size()); }
    // The question before the register is asked again for a sale whose receipt stands: its text once
    // it is on top; empty when the register's dialog opened or the sale ended instead.
    QString fisSorusu()
    {
        QString metin;
        waitUntil([&] {
            Route *r = f->top();
            if (r && r->title() == u"Yazarkasa Fişi"_s) {
                metin = r->text();
                return true;
            }
            return (r && qobject_cast<YazarkasaOnayDialog *>(r->content())) || e->sepet().isEmpty();
        });
        return metin;
    }
    static QString fisSorusuMetni(const QString &duran)
    {
        return u"Bu satış için "_s + duran + u" Yeni bir fiş kesilsin mi?"_s;
    }
    // NAKİT printed by the register, its invoice refused: the receipt stands with the sale.
    bool nakitFaturaReddi()
    {
        f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        e->buton(u"btnNakit"_s)->click();
        return onayla() && f->waitForSnack(u"Hata"_s, u"Stok yetersiz"_s) && waitUntil([&] { return !e->kaydediliyor(); });
    }
    // The split printed and its invoice booked, its collections refused.
    bool parcaliTahsilatReddi()
    {
        f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::envelope(nullptr, 1), 1);
        return parcaliNakit60Kart40() && onayla() && f->waitForSnack(u"Hata"_s, u"Tahsilat oluşturulamadı."_s)
            && waitUntil([&] { return !e->kaydediliyor(); });
    }
    qint64 baskaCari() const
    {
        return f->service().store().rows(u"Cari"_s).at(1).as_object().at("id").to_number<qint64>();
    }
    // "CARİ", the customer picked from the list.
    bool cariSec(qint64 id)
    {
        e->buton(u"btnCari"_s)->click();
        ListPage *cariler = topContent<ListPage>(*f);
        return cariler && loaded(cariler) && tapRowWithId(cariler, id) && waitUntil([&] { return e->seciliCariId() == id; });
    }
    // The held sale under this label recalled through "BEKLET".
    bool bekletileniGeriAl(const QString &etiket)
    {
        e->buton(u"btnBeklet"_s)->click();
        auto *d = dialog<BekletDialog>();
        if (!d)
            return false;
        for (QWidget *satir : d->findChildren<QWidget *>(u"bekleyenSatir"_s))
            if (satir->findChild<QLabel *>(u"etiket"_s)->text() == etiket) {
                QTest::mouseClick(satir->findChild<QToolButton *>(u"geriAl"_s), Qt::LeftButton);
                return waitUntil([&] { return !f->top() || !qobject_cast<BekletDialog *>(f->top()->content()); });
            }
        return false;
    }
    // [paymentType amountKurus, ...] of the last sale sent.
    QStringList odemeler() const
    {
        QStringList out;
        const JsonArray komutlar = satisKomutlari();
        if (komutlar.empty())
            return out;
        for (const Json &p : komutlar.back().at("params").at("payments").as_array())
            out << metin(p, "paymentType") + u" "_s + QString::number(p.at("amountKurus").as_int64());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(startRetail());
        yazici = std::make_unique<servis::EscPosPrinter>();
        QVERIFY(yazici->listen());
        fiyatlar.clear();
        f->service().on(Paths::stokFiyatGetir, [this](const servis::Request &r) {
            JsonObject o;
            const Json govde = r.json();
            o["fiyat"] = fiyatlar.value(json::intOf(*json::member(govde, "stokId")).value_or(0));
            o["kdvDahil"] = 0;
            return servis::Reply::envelope(o);
        });
        ayar(true);
        yetkiler();
    }
    void cleanup()
    {
        stopRetail();
        yazici.reset();
    }

    // --- split payments ---

    void parcali_data()
    {
        QTest::addColumn<QList<Urun>>("sepet");
        QTest::addColumn<QStringList>("parcalar"); // "n50" cash, "k30" card
        QTest::addColumn<QStringList>("yazarkasa"); // payments sent
        QTest::addColumn<QStringList>("tahsilatlar"); // tutar/fisTur/aciklama
        QTest::addColumn<QString>("aciklama"); // the invoice's
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<int>("kasaIstegi");
        QTest::newRow("cash 50, card 30, cash 40")
            << QList<Urun> { { 501, 100, 0 } } << QStringList { u"n50"_s, u"k30"_s, u"n40"_s }
            << QStringList { u"nakit 5000"_s, u"kredi 3000"_s, u"nakit 2000"_s }
            << QStringList { u"50/1/NAKİT tahsilat (parça 1/3)"_s, u"30/15/KREDİ KARTI tahsilat (parça 2/3)"_s,
                   u"20/1/NAKİT tahsilat (parça 3/3)"_s }
            << u"PARÇALI (Nakit 70,00 ₺ + Kredi Kartı 30,00 ₺)"_s
            << u"Parçalı ödeme — Nakit 70,00 ₺ · Kart 30,00 ₺ · Para üstü 20,00 ₺"_s << 1;
        QTest::newRow("card 100, cash 10") << QList<Urun> { { 502, 100, 0 } } << QStringList { u"k100"_s, u"n10"_s }
                                           << QStringList { u"kredi 10000"_s }
                                           << QStringList { u"100/15/KREDİ KARTI tahsilat (parça 1/2)"_s }
                                           << u"PARÇALI (Kredi Kartı 100,00 ₺)"_s
                                           << u"Parçalı ödeme — Kart 100,00 ₺ · Para üstü 10,00 ₺"_s << 0;
        QTest::newRow("10.006 as 5 + 5") << QList<Urun> { { 503, 10.006, 0 } } << QStringList { u"n5"_s, u"k5"_s }
                                         << QStringList { u"nakit 500"_s, u"kredi 501"_s }
                                         << QStringList { u"5/1/NAKİT tahsilat (parça 1/2)"_s,
                                                u"5/15/KREDİ KARTI tahsilat (parça 2/2)"_s }
                                         << u"PARÇALI (Nakit 5,00 ₺ + Kredi Kartı 5,00 ₺)"_s
                                         << u"Parçalı ödeme — Nakit 5,00 ₺ · Kart 5,00 ₺"_s << 1;
        QTest::newRow("two card parts") << QList<Urun> { { 504, 60, 0 } } << QStringList { u"k20"_s, u"k40"_s }
                                        << QStringList { u"kredi 2000"_s, u"kredi 4000"_s }
                                        << QStringList { u"20/15/KREDİ KARTI tahsilat (parça 1/2)"_s,
                                               u"40/15/KREDİ KARTI tahsilat (parça 2/2)"_s }
                                        << u"PARÇALI (Kredi Kartı 60,00 ₺)"_s
                                        << u"Parçalı ödeme — Kart 60,00 ₺ (2 parça)"_s << 0;
    }
    void parcali()
    {
        QFETCH(QList<Urun>, sepet);
        QFETCH(QStringList, parcalar);
        QFETCH(QStringList, yazarkasa);
        QFETCH(QStringList, tahsilatlar);
        QFETCH(QString, aciklama);
        QFETCH(QString, mesaj);
        QFETCH(int, kasaIstegi);
        QVERIFY(ac());
        QVERIFY(sepeteKoy(sepet));
        e->buton(u"btnParcali"_s)->click();
        auto *d = dialog<ParcaliOdemeDialog>();
        QVERIFY(d);
        for (int i = 0; i < parcalar.size(); ++i) {
            const OdemeTipi tip = parcalar[i].startsWith(u'n') ? OdemeTipi::nakit : OdemeTipi::kredi;
            if (i > 0)
                d->satirEkle(tip);
            else if (tip != d->tip(0))
                d->tipDegistir(0);
            d->alan(i)->setText(parcalar[i].mid(1));
        }
        QVERIFY(d->findChild<QPushButton *>(u"tahsilEt"_s)->isEnabled());
        QTest::mouseClick(d->findChild<QPushButton *>(u"tahsilEt"_s), Qt::LeftButton);
        QVERIFY(onayla());
        QVERIFY(snack(u"Başarılı"_s, mesaj));
        QCOMPARE(odemeler(), yazarkasa);
        QCOMPARE(istek(Paths::kasaListesi), kasaIstegi);
        QCOMPARE(metin(son(Paths::faturaOlustur).at("fisBaslik"), "aciklama"), aciklama);
        QStringList gelen;
        const Json tahsil = son(Paths::tahsilatlarOlustur);
        for (const Json &t : tahsil.at("tahsilatlar").as_array()) {
            const Json &h = t.at("tahsilat");
            gelen << QString::number(sayi(h, "tutar")) + u"/"_s + QString::number(sayi(h, "fisTur")) + u"/"_s
                    + metin(h, "aciklama");
            QCOMPARE(sayi(t, "odemeTur"), sayi(h, "fisTur") == 1 ? 1.0 : 2.0);
        }
        QCOMPARE(gelen, tahsilatlar);
        QVERIFY(e->sepet().isEmpty());
    }

    // --- one go, returns ---

    void tekSeferde_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<bool>("iade");
        QTest::addColumn<QString>("notu"); // the description field
        QTest::addColumn<bool>("yazarkasaAcik"); // the totals bar's switch
        QTest::addColumn<QString>("baslikAciklama");
        QTest::addColumn<QString>("tahsilatAciklama");
        QTest::addColumn<int>("fisTur");
        QTest::addColumn<int>("girisCikis");
        QTest::addColumn<int>("komut"); // sale_transaction sent
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("cash, name only as kasaAciklamasi")
            << u"btnNakit"_s << false << QString() << true << u"NAKİT (Hesap)"_s << u"NAKİT tahsilat (Hesap)"_s << 1 << 0 << 1
            << u"Nakit ödeme — Hesap"_s;
        QTest::newRow("card with a description") << u"btnKrediKarti"_s << false << u"  x "_s << true
                                                 << u"KREDİ KARTI (Ziraat Bankası) - x"_s
                                                 << u"KREDİ KARTI tahsilat (Ziraat Bankası) - x"_s << 15 << 0 << 1
                                                 << u"Kredi Kartı ödeme — Ziraat Bankası"_s;
        QTest::newRow("cash return") << u"btnNakit"_s << true << QString() << true << u"NAKİT İADE (Hesap)"_s
                                     << u"NAKİT İADE (Hesap)"_s << 2 << 1 << 0 << u"Nakit ödeme — Hesap"_s;
        QTest::newRow("card return") << u"btnKrediKarti"_s << true << QString() << true
                                     << u"KREDİ KARTI İADE (Ziraat Bankası)"_s << u"KREDİ KARTI İADE (Ziraat Bankası)"_s << 16
                                     << 1 << 0 << u"Kredi Kartı ödeme — Ziraat Bankası"_s;
        QTest::newRow("register switch off") << u"btnNakit"_s << false << QString() << false << u"NAKİT (Hesap)"_s
                                             << u"NAKİT tahsilat (Hesap)"_s << 1 << 0 << 0 << u"Nakit ödeme — Hesap"_s;
    }
    void tekSeferde()
    {
        QFETCH(QString, buton);
        QFETCH(bool, iade);
        QFETCH(QString, notu);
        QFETCH(bool, yazarkasaAcik);
        QFETCH(QString, baslikAciklama);
        QFETCH(QString, tahsilatAciklama);
        QFETCH(int, fisTur);
        QFETCH(int, girisCikis);
        QFETCH(int, komut);
        QFETCH(QString, mesaj);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 601, 50, 20, 2 } }));
        if (iade)
            e->buton(u"btnIade"_s)->click();
        if (!yazarkasaAcik)
            QTest::mouseClick(e->findChild<QWidget *>(u"yazarkasaAnahtari"_s), Qt::LeftButton);
        QCOMPARE(e->ykAcik(), yazarkasaAcik);
        if (!notu.isEmpty()) {
            e->cekmeceAc();
            QVERIFY(waitUntil([&] { return e->cekmece()->content(); }));
            for (QLineEdit *l : e->cekmece()->content()->findChildren<QLineEdit *>())
                if (l->placeholderText() == u"Açıklama"_s || l->objectName().contains(u"Aciklama"_s))
                    l->setText(notu);
            e->cekmece()->close();
        }
        const double kasaOnce = sayi(*f->service().store().readRow(u"Kasa"_s, 1), "bakiye");
        e->buton(buton)->click();
        if (komut)
            QVERIFY(onayla());
        QVERIFY(snack(u"Başarılı"_s, mesaj));
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), komut);
        const Json body = son(Paths::faturaOlusturOdemeli);
        QCOMPARE(metin(body.at("fatura").at("fisBaslik"), "aciklama"), baslikAciklama);
        QCOMPARE(sayi(body.at("fatura").at("fisBaslik"), "fisTur"), iade ? 3.0 : 8.0);
        const Json &t = body.at("tahsilat");
        QCOMPARE(metin(t, "aciklama"), tahsilatAciklama);
        QCOMPARE(int(sayi(t, "fisTur")), fisTur);
        QCOMPARE(int(sayi(t, "girisCikisTur")), girisCikis);
        QCOMPARE(sayi(t, "tutar"), 120.0);
        QCOMPARE(sayi(body, "odemeTur"), buton == u"btnNakit"_s ? 1.0 : 2.0);
        QVERIFY(json::member(t, "dovizliTutar")->is_null());
        QVERIFY(e->sepet().isEmpty());
        // The collection reached the box's or bank's balance.
        if (fisTur == 1)
            QCOMPARE(sayi(*f->service().store().readRow(u"Kasa"_s, 1), "bakiye"), kasaOnce + 120);
    }

    // Accounts: one row is taken as it is, a default not in the list opens the picker, a row
    // without an id is refused.
    void hesapSecimi_data()
    {
        QTest::addColumn<QString>("kasalar"); // the list the service answers
        QTest::addColumn<int>("varsayilan");
        QTest::addColumn<QString>("sec"); // caption pressed in the picker, "" when none opens
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("one row, no default") << u"[{\"id\":2,\"kasaAdi\":\"Tek\"}]"_s << 0 << QString()
                                             << u"Nakit ödeme — Tek"_s;
        QTest::newRow("default not listed") << u"[{\"id\":1,\"kasaAciklamasi\":\"A\"},{\"id\":2,\"kasaAciklamasi\":\"B\"}]"_s
                                            << 9 << u"B"_s << u"Nakit ödeme — Hesap"_s;
        QTest::newRow("no id") << u"[{\"kasaAdi\":\"Bozuk\"}]"_s << 0 << QString() << u"Geçersiz kasa/banka seçimi."_s;
        QTest::newRow("none") << u"[]"_s << 0 << QString() << u"Tanımlı kasa bulunamadı."_s;
    }
    void hesapSecimi()
    {
        QFETCH(QString, kasalar);
        QFETCH(int, varsayilan);
        QFETCH(QString, sec);
        QFETCH(QString, mesaj);
        ayar(false);
        yetkiler({ { "OnTanimliKasaId", varsayilan } });
        f->service().answer(Paths::kasaListesi,
            JsonObject { { "resultCode", 0 }, { "resultObject", *json::parse(kasalar.toUtf8()) } });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 602, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        if (!sec.isEmpty()) {
            QVERIFY(f->waitForTitle(u"Kasa Seçin"_s));
            QVERIFY(f->press(sec));
        }
        const bool basarili = mesaj.startsWith(u"Nakit"_s);
        QVERIFY(snack(basarili ? u"Başarılı"_s : mesaj.startsWith(u"Tanımlı"_s) ? u"Uyarı"_s : u"Hata"_s, mesaj));
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), basarili ? 1 : 0);
        QCOMPARE(e->sepet().isEmpty(), basarili);
        QVERIFY(!e->kaydediliyor());
    }

    void veresiye()
    {
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 603, 10, 10 } }));
        QTest::keyClick(e->aramaAlani(), Qt::Key_F3); // needs its right: nothing
        Static::setAdmin(true);
        QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
        QVERIFY(snack(u"Başarılı"_s, u"Fiş kaydedildi"_s));
        QCOMPARE(istek(Paths::faturaOlustur), 1);
        const Json b = son(Paths::faturaOlustur).at("fisBaslik");
        QCOMPARE(metin(b, "aciklama"), u"VERESİYE"_s);
        QCOMPARE(sayi(b, "netToplam"), 11.0);
        QCOMPARE(sayi(b, "araToplam"), 10.0);
        QCOMPARE(sayi(b, "kdvToplam"), 1.0);
        QCOMPARE(sayi(b, "id"), 0.0);
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QVERIFY(e->sepet().isEmpty());
        // The next number was asked for without a prefix.
        QVERIFY(waitUntil([&] { return !e->fisNo().isEmpty(); }));
        const Json numara = son(Paths::fisNoGetir);
        QVERIFY(!json::member(numara, "onEk") || json::member(numara, "onEk")->is_null());
    }

    // --- the register ---

    // A sale the register cannot carry is refused before an account is chosen or the register is
    // asked, naming the line (the newest line is the first); nothing is sent as 0, nothing is booked,
    // the basket stays and its total is shown short.
    void yazarkasaSiniri_data()
    {
        QTest::addColumn<QList<Urun>>("sepet"); // in the order added
        QTest::addColumn<QString>("miktar"); // typed into the first line's editor; "" types nothing
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("toplam"); // the screen's total
        const auto red = [](const QString &ne) -> QString {
            return u"Yazarkasaya gönderilemez: "_s + ne + u" yazarkasanın alabileceği sınırın dışında."_s;
        };
        // The largest quantities a field reads (fifteen digits) are past what the register takes.
        QTest::newRow("quantity of fifteen digits")
            << QList<Urun> { { 801, 5, 0 } } << u"999.999.999.999.999"_s
            << red(u"1. satırın (Ürün 801) miktarı (999999999999999)"_s) << u"₺ 4.999.999.999.999.995,00"_s;
        QTest::newRow("quantity with a fraction")
            << QList<Urun> { { 802, 5, 0 } } << u"99999999999999,9"_s
            << red(u"1. satırın (Ürün 802) miktarı (99999999999999.9)"_s) << u"₺ 499.999.999.999.999,50"_s;
        QTest::newRow("price 1e300 on the second line")
            << QList<Urun> { { 803, 1e300, 0 }, { 804, 5, 0 } } << QString()
            << red(u"2. satırın (Ürün 803) birim fiyatı (1e+300 ₺)"_s) << u"₺ 1e+300"_s;
        QTest::newRow("total past the register")
            << QList<Urun> { { 805, 6e13, 0 }, { 806, 6e13, 0 } } << QString() << red(u"satış toplamı (1.2e+14 ₺)"_s)
            << u"₺ 120.000.000.000.000,00"_s;
    }
    void yazarkasaSiniri()
    {
        QFETCH(QList<Urun>, sepet);
        QFETCH(QString, miktar);
        QFETCH(QString, mesaj);
        QFETCH(QString, toplam);
        QVERIFY(ac());
        QVERIFY(sepeteKoy(sepet));
        if (!miktar.isEmpty()) {
            e->detayDuzenle(0);
            Route *r = f->waitForTop([](Route *t) { return t->findChild<QLineEdit *>(u"miktar"_s) != nullptr; });
            QVERIFY(r);
            r->findChild<QLineEdit *>(u"miktar"_s)->setText(miktar);
            QVERIFY(clickNamed(r, u"uygulaButonu"_s));
            QVERIFY(waitUntil([&] { return e->sepet().front().miktar == Ortak::parseNumber(miktar); }));
        }
        QCOMPARE(e->findChild<QLabel *>(u"genelToplam"_s)->text(), toplam);
        const int kasalar = istek(Paths::kasaListesi);
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(snack(u"Yazarkasa"_s, mesaj));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QCOMPARE(istek(Paths::kasaListesi), kasalar);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
        QCOMPARE(e->sepet().size(), sepet.size());
        // The card goes the same way.
        e->buton(u"btnKrediKarti"_s)->click();
        QVERIFY(snack(u"Yazarkasa"_s, mesaj));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
    }

    void yazarkasaKomutu()
    {
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 701, 10, 0 }, { 702, 10, 1 }, { 703, 10, 8 }, { 704, 10, 10 }, { 705, 10, 18 },
            { 706, 10, 20, 3 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QVERIFY(sepeteKoy({ { 707, 5, 0 } }));
        e->buton(u"btnKrediKarti"_s)->click();
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        const QList<servis::BridgeRequest> r = bridge->requests(u"sale_transaction"_s);
        QCOMPARE(r.size(), 2);
        // Keys in order, ids from 1.
        QVERIFY(r[0].line.startsWith(R"({"id":"1","cmd":"sale_transaction","params":{"withInvoice":false,"items":[{"name":)"));
        QCOMPARE(r[1].id, u"2"_s);
        QStringList bolumler, fiyat;
        for (const Json &i : r[0].params.at("items").as_array()) {
            bolumler << QString::number(i.at("section").as_int64());
            fiyat << QString::number(i.at("unitPrice").as_int64()) + u"x"_s + QString::number(i.at("multiplier").as_int64());
        }
        // Newest first in the basket.
        QCOMPARE(bolumler, (QStringList { u"4"_s, u"1"_s, u"3"_s, u"1"_s, u"2"_s, u"1"_s }));
        QCOMPARE(fiyat.front(), u"1200x3000"_s);
        QCOMPARE(metin(r[0].params, "paymentType"), u"nakit"_s);
        QCOMPARE(metin(r[1].params, "paymentType"), u"kredi"_s);
        QVERIFY(r[0].line.endsWith(R"("discountRate":0,"discountAmount":0,"section":1,"unit":0}],"payments":[{"paymentType":"nakit","amountKurus":8970}],"paymentType":"nakit"}})"));
    }

    void yazarkasaCevabi_data()
    {
        QTest::addColumn<QByteArray>("cevap"); // raw reply; "" silent close
        QTest::addColumn<QString>("buton");
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("metin"); // the dialog's text, or its error
        QTest::addColumn<bool>("kaydedildi");
        // A reply that does not read and a connection closed unanswered leave the outcome unknown.
        QTest::newRow("ok after blank lines") << QByteArray("\n  \n{\"ok\":true,\"receiptNo\":\"77\"}\n") << u"Satışı Tamamla"_s
                                              << int(YazarkasaOnayDialog::Durum::basarili)
                                              << u"Yazarkasa fişi kesildi. Fiş No: 77"_s << true;
        QTest::newRow("refused, back to the sale") << QByteArray("{\"ok\":false,\"error\":\"Kağıt yok\",\"trace\":[1]}\n")
                                                   << u"Satışa Dön"_s << int(YazarkasaOnayDialog::Durum::hatali)
                                                   << u"Kağıt yok"_s << false;
        QTest::newRow("no error text") << QByteArray("{\"ok\":false}\n") << u"Satışı Tamamla"_s
                                       << int(YazarkasaOnayDialog::Durum::hatali) << u"Bilinmeyen yazarkasa hatası"_s << true;
        QTest::newRow("not an object") << QByteArray("[1]\n") << u"Satışa Dön"_s << int(YazarkasaOnayDialog::Durum::belirsiz)
                                       << u"Yazarkasa iletişim hatası: "_s << false;
        QTest::newRow("closed") << QByteArray() << u"Satışa Dön"_s << int(YazarkasaOnayDialog::Durum::belirsiz)
                                << u"Yazarkasa iletişim hatası: "_s << false;
    }
    void yazarkasaCevabi()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(QString, buton);
        QFETCH(int, durum);
        QFETCH(QString, metin);
        QFETCH(bool, kaydedildi);
        bridge->on(u"sale_transaction"_s, [cevap](const servis::BridgeRequest &) {
            servis::BridgeReply r;
            r.raw = cevap;
            r.silent = cevap.isEmpty();
            r.close = true;
            return r;
        });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 801, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        auto *d = dialog<YazarkasaOnayDialog>();
        QVERIFY(d);
        QVERIFY(waitUntil([&] { return int(d->durum()) == durum; }));
        if (d->durum() == YazarkasaOnayDialog::Durum::basarili)
            QCOMPARE(d->findChild<QLabel *>(u"metin"_s)->text(), metin);
        else
            QVERIFY2(d->hata().startsWith(metin), qPrintable(d->hata()));
        QCOMPARE(d->findChild<QPushButton *>(u"adimlariGoster"_s)->isVisibleTo(d), cevap.contains("trace"));
        QVERIFY(!d->findChild<QPushButton *>(u"beklemedenTamamla"_s)->isVisibleTo(d));
        QVERIFY(f->press(buton));
        if (kaydedildi)
            QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        else
            QTest::qWait(200);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), kaydedildi ? 1 : 0);
        QCOMPARE(e->sepet().isEmpty(), kaydedildi);
        QCOMPARE(e->ykBagli(), durum == int(YazarkasaOnayDialog::Durum::basarili) || cevap.startsWith("{"));
    }

    // More than eight payments never reach the bridge and use no request id: the register's dialog
    // shows the refusal, and going back to the sale books nothing.
    void dokuzOdeme()
    {
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 802, 90, 0 } }));
        e->kaydetParcaliOdeme(QList<OdemeParcasi>(9, OdemeParcasi { OdemeTipi::kredi, 10 }));
        auto *d = dialog<YazarkasaOnayDialog>();
        QVERIFY(d);
        QVERIFY(waitUntil([&] { return d->durum() == YazarkasaOnayDialog::Durum::hatali; }));
        QCOMPARE(d->hata(), u"En fazla 8 ödeme parçası gönderilebilir (gönderilen: 9)."_s);
        QVERIFY(f->press(u"Satışa Dön"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QCOMPARE(e->ykIstekNo(), 1);
        QCOMPARE(istek(Paths::faturaOlustur), 0);
        QCOMPARE(e->sepet().size(), 1);
    }

    // --- the split payment dialog ---

    void parcaliDialog()
    {
        auto *d = new ParcaliOdemeDialog(100);
        f->showPage(d);
        QCOMPARE(d->alan(0)->text(), u"100,00"_s);
        QCOMPARE(d->findChild<QLabel *>(u"durumEtiketi"_s)->text(), u"Tamam"_s);
        // Cash over the total is change.
        d->alan(0)->setText(u"120,5"_s);
        QCOMPARE(d->findChild<QLabel *>(u"durumEtiketi"_s)->text(), u"Para Üstü"_s);
        QCOMPARE(d->findChild<QLabel *>(u"durumTutar"_s)->text(), u"20,50 ₺"_s);
        QVERIFY(d->tahsilEdilebilir());
        // Card over the total is refused.
        d->tipDegistir(0);
        QVERIFY(d->kartAsimi());
        QVERIFY(d->findChild<QLabel *>(u"kartAsimiUyarisi"_s)->isVisibleTo(d));
        QVERIFY(!d->findChild<QPushButton *>(u"tahsilEt"_s)->isEnabled());
        d->tipDegistir(0);
        d->alan(0)->setText(u"40"_s);
        QCOMPARE(d->findChild<QLabel *>(u"durumEtiketi"_s)->text(), u"Kalan"_s);
        d->satirEkle(OdemeTipi::kredi);
        QCOMPARE(d->alan(1)->text(), u"60,00"_s);
        d->alan(1)->setText(QString());
        QVERIFY(!d->tahsilEdilebilir()); // an empty row
        d->kalaniYaz(1);
        QCOMPARE(d->alan(1)->text(), u"60,00"_s);
        d->alan(1)->setText(u"1,000.00"_s); // a point after the comma does not read
        QCOMPARE(d->girilenToplam(), 40.0);
        d->satirSil(1);
        QCOMPARE(d->satirSayisi(), 1);
    }

    void kartiBol()
    {
        auto *d = new ParcaliOdemeDialog(100);
        f->showPage(d);
        d->kartaBol();
        QVERIFY(f->waitForTitle(u"Kart kaç parçaya bölünsün?"_s));
        QCOMPARE(f->top()->buttonCaptions().size(), 6); // 2 to 7 free places
        QVERIFY(f->press(u"3 parça  ·  33,33 ₺"_s));
        QVERIFY(waitUntil([&] { return d->satirSayisi() == 4; }));
        QStringList tutarlar;
        for (int i = 0; i < 4; ++i)
            tutarlar << d->alan(i)->text();
        QCOMPARE(tutarlar, (QStringList { u"100,00"_s, u"33,34"_s, u"33,33"_s, u"33,33"_s }));
        for (int i = 0; i < 3; ++i)
            d->satirEkle(OdemeTipi::nakit);
        QCOMPARE(d->satirSayisi(), 7);
        d->kartaBol();
        QVERIFY(snack(QString(), u"Yeni parça için yer yok (en fazla 8 parça)."_s));
        d->satirEkle(OdemeTipi::nakit);
        QVERIFY(!d->findChild<QPushButton *>(u"tahsilEt"_s)->isEnabled() || d->satirSayisi() == 8);
        d->satirEkle(OdemeTipi::nakit);
        QCOMPARE(d->satirSayisi(), 8);
        QCOMPARE(d->findChild<QLabel *>(u"parcaRozeti"_s)->text(), u"8/8"_s);
    }

    // A total the register cannot carry is not split into zero parts: no choice opens, the rows stay.
    void kartiBolSinir()
    {
        auto *d = new ParcaliOdemeDialog(1e300);
        f->showPage(d);
        QCOMPARE(d->alan(0)->text(), u"1e+300"_s);
        d->kartaBol();
        QVERIFY(snack(QString(),
            u"Yazarkasaya gönderilemez: satış toplamı (1e+300 ₺) yazarkasanın alabileceği sınırın dışında."_s));
        QVERIFY(f->top()->title() != u"Kart kaç parçaya bölünsün?"_s);
        QCOMPARE(d->satirSayisi(), 1);
        QCOMPARE(d->alan(0)->text(), u"1e+300"_s);
    }


    // --- held sales ---

    void bekletme_data()
    {
        QTest::addColumn<QString>("etiket"); // typed
        QTest::addColumn<QString>("beklenen"); // "#" : "Satış #" and 0 to 999
        QTest::newRow("typed") << u"Masa 5"_s << u"Masa 5"_s;
        QTest::newRow("empty") << QString() << u"#"_s;
        QTest::newRow("spaces stay") << u"   "_s << u"   "_s;
    }
    void bekletme()
    {
        QFETCH(QString, etiket);
        QFETCH(QString, beklenen);
        QVERIFY(ac());
        // An empty basket: no hold box.
        e->buton(u"btnBeklet"_s)->click();
        auto *d = dialog<BekletDialog>();
        QVERIFY(d);
        QVERIFY(!d->etiketAlani());
        QCOMPARE(d->findChild<QLabel *>(u"bosMetin"_s)->text(), u"Bekletilen satış yok"_s);
        QVERIFY(f->press(u"Kapat"_s));
        QVERIFY(waitUntil([&] { return !f->top() || !qobject_cast<BekletDialog *>(f->top()->content()); }));
        QVERIFY(sepeteKoy({ { 1001, 10, 20, 2 }, { 1002, 5, 0 } }));
        e->buton(u"btnBeklet"_s)->click();
        d = dialog<BekletDialog>();
        QVERIFY(d && d->etiketAlani());
        d->etiketAlani()->setText(etiket);
        QTest::mouseClick(d->findChild<QPushButton *>(u"beklet"_s), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QCOMPARE(e->bekletilenSatislar().size(), 1);
        const BekletilmisSatis &s = e->bekletilenSatislar().front();
        if (beklenen == u"#"_s) {
            QVERIFY(s.etiket.startsWith(u"Satış #"_s));
            const int n = s.etiket.mid(7).toInt();
            QVERIFY(n >= 0 && n <= 999);
        } else {
            QCOMPARE(s.etiket, beklenen);
        }
        QCOMPARE(s.satirlar.size(), 2);
        QCOMPARE(s.toplam(), 29.0);
        QCOMPARE(s.cariId.value_or(0), cariId);
        // The next sale starts with the default customer, as the screen does when it opens.
        QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId && e->seciliCariUnvan(); }));
        QCOMPARE(e->buton(u"btnBeklet"_s)->text(), u"BEKLET (1)"_s);
    }

    // A recall parks the basket on the screen, brings back the customer and the customer's rate, and
    // asks for a new number; a delete leaves the dialog open on the shorter list.
    void geriAlma()
    {
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 1003, 100, 0 } }));
        const std::optional<double> oran = e->seciliCariIndirimOrani();
        e->beklet(u"Birinci"_s);
        QVERIFY(sepeteKoy({ { 1004, 7, 0 } }));
        e->beklet(u"İkinci"_s);
        QVERIFY(sepeteKoy({ { 1005, 3, 0 } }));
        const int numara = istek(Paths::fisNoGetir);
        e->buton(u"btnBeklet"_s)->click();
        auto *d = dialog<BekletDialog>();
        QVERIFY(d);
        const QList<QWidget *> satirlar = d->findChildren<QWidget *>(u"bekleyenSatir"_s);
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar.front()->findChild<QLabel *>(u"tutar"_s)->text(), u"₺100,00"_s);
        QCOMPARE(satirlar.front()->findChild<QLabel *>(u"ayrinti"_s)->text().startsWith(u"1 ürün  •  "_s), true);
        // Delete the second: the dialog stays.
        QTest::mouseClick(satirlar[1]->findChild<QToolButton *>(u"sil"_s), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return d->findChildren<QWidget *>(u"bekleyenSatir"_s).size() == 1; }));
        QCOMPARE(e->bekletilenSatislar().size(), 1);
        QVERIFY(qobject_cast<BekletDialog *>(f->top()->content()));
        QTest::mouseClick(d->findChildren<QWidget *>(u"bekleyenSatir"_s).front()->findChild<QToolButton *>(u"geriAl"_s),
            Qt::LeftButton);
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1 && e->sepet().front().stokId == 1003; }));
        QCOMPARE(e->bekletilenSatislar().size(), 1);
        QVERIFY(e->bekletilenSatislar().front().etiket.startsWith(u"Önceki - "_s));
        QCOMPARE(e->bekletilenSatislar().front().satirlar.front().stokId.value_or(0), 1005);
        QCOMPARE(e->seciliCariId().value_or(0), cariId);
        QCOMPARE(e->seciliCariIndirimOrani(), oran);
        QVERIFY(waitUntil([&] { return istek(Paths::fisNoGetir) == numara + 1; }));
        const Json numaraIstegi = son(Paths::fisNoGetir);
        QVERIFY(!json::member(numaraIstegi, "onEk"));
    }

    // --- mends ---

    // Two quick NAKİT presses while the cash box list is slow: one register send, one invoice.
    void ikiBasis()
    {
        f->service().on(Paths::kasaListesi,
            [this](const servis::Request &r) { return f->service().store().handle(r)->delayed(400); });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 901, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        e->buton(u"btnNakit"_s)->click();
        QTest::keyClick(e->aramaAlani(), Qt::Key_F1);
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QTest::qWait(300);
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 1);
        QCOMPARE(istek(Paths::kasaListesi), 1);
    }

    // The register issued the receipt but the invoice failed: saving again does not send it again;
    // the next sale does.
    void ikinciFisYok()
    {
        f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 902, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(snack(u"Hata"_s, u"Stok yetersiz"_s));
        QCOMPARE(e->sepet().size(), 1);
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Hesap"_s));
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 2);
        QVERIFY(sepeteKoy({ { 902, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 2);
    }

    // The split invoice was saved but its collections failed: a retry posts only the collections.
    void ikinciFaturaYok()
    {
        ayar(false);
        f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::envelope(nullptr, 1), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 903, 100, 0 } }));
        QVERIFY(parcaliNakit60Kart40());
        QVERIFY(snack(u"Hata"_s, u"Tahsilat oluşturulamadı."_s));
        QCOMPARE(e->sepet().size(), 1);
        QVERIFY(!e->kaydediliyor());
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Parçalı ödeme — Nakit 60,00 ₺ · Kart 40,00 ₺"_s));
        QCOMPARE(istek(Paths::faturaOlustur), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
        QVERIFY(e->sepet().isEmpty());
    }

    // An answer without "resultObject" is no success: the basket stays, nothing prints.
    void sonucYok_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("yol");
        QTest::newRow("credit") << u"F3"_s << Paths::faturaOlustur;
        QTest::newRow("cash") << u"btnNakit"_s << Paths::faturaOlusturOdemeli;
    }
    void sonucYok()
    {
        QFETCH(QString, buton);
        QFETCH(QString, yol);
        Static::setAdmin(true);
        ayar(false, true);
        f->service().answer(yol, JsonObject { { "resultCode", 0 } });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 904, 10, 0 } }));
        if (buton == u"F3"_s)
            QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
        else
            e->buton(buton)->click();
        QVERIFY(snack(u"Hata"_s, u"Kayıt yapılamadı"_s));
        QCOMPARE(e->sepet().size(), 1);
        QTest::qWait(200);
        QVERIFY(yazici->jobs().isEmpty());
    }

    // The receipt goes to the capture printer after the save; a printer that is gone shows "Yazıcı"
    // and the screen is cleared all the same.
    void fisYazdir_data()
    {
        QTest::addColumn<bool>("yaziciVar");
        QTest::newRow("printed") << true;
        QTest::newRow("printer gone") << false;
    }
    void fisYazdir()
    {
        QFETCH(bool, yaziciVar);
        ayar(false, true);
        QTcpSocket tutucu;
        if (!yaziciVar) {
            // The printer is gone; its port stays bound without a listener, so the connection is refused
            // and no other program's listener can take the port meanwhile.
            const quint16 port = yazici->port();
            yazici.reset(new servis::EscPosPrinter);
            QVERIFY(tutucu.bind(QHostAddress::LocalHost, port));
        }
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 905, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        if (yaziciVar) {
            QVERIFY(waitUntil([&] { return yazici->closedJobs() == 1; }));
            QVERIFY(yazici->allBytes().contains("n 905")); // the line's name in the receipt's code page
        } else {
            QVERIFY(waitUntil([&] {
                return std::any_of(f->snacks().begin(), f->snacks().end(), [](const auto &s) { return s.title == u"Yazıcı"_s; });
            }));
        }
        QVERIFY(e->sepet().isEmpty());
        QVERIFY(waitUntil([&] { return !e->fisNo().isEmpty(); }));
    }

    // The register answers after the cashier completed without waiting. The answer belongs to the
    // sale it was sent for: once that sale is saved, the next identical sale goes to the register as
    // well; while its invoice is refused, paying it again does not, neither before the answer nor after.
    void gecYazarkasaCevabi_data()
    {
        QTest::addColumn<bool>("faturaRed");
        QTest::newRow("sale saved") << false;
        QTest::newRow("invoice refused") << true;
    }
    void gecYazarkasaCevabi()
    {
        QFETCH(bool, faturaRed);
        bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            c.held = r.id == u"1"_s;
            return c;
        });
        if (faturaRed)
            f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 906, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(dialog<YazarkasaOnayDialog>());
        QVERIFY(f->press(u"Yanıt beklemeden tamamla"_s));
        if (faturaRed)
            QVERIFY(f->waitForSnack(u"Hata"_s, u"Stok yetersiz"_s));
        QVERIFY(waitUntil([&] { return (faturaRed || e->sepet().isEmpty()) && !e->kaydediliyor(); }));
        QVERIFY(waitUntil([&] { return bridge->requests(u"sale_transaction"_s).size() == 1; }));
        if (faturaRed) {
            // Paid again before the answer: the register is not asked a second time.
            e->buton(u"btnNakit"_s)->click();
            QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 1);
            QCOMPARE(istek(Paths::faturaOlusturOdemeli), 1);
        }
        // The late answer comes now.
        bridge->release();
        QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
        if (!faturaRed)
            QVERIFY(sepeteKoy({ { 906, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        if (!faturaRed)
            QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), faturaRed ? 1 : 2);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 2);
    }

    // A split invoice booked and its collections refused: the sale keeps its lines, customer and kind
    // (a change is refused with a message), and paid again it posts its collections only.
    void degisenSatisTekFis_data()
    {
        QTest::addColumn<QString>("degisiklik");
        QTest::newRow("line added") << u"ekle"_s;
        QTest::newRow("line edited") << u"duzenle"_s;
        QTest::newRow("line deleted") << u"sil"_s;
        QTest::newRow("customer changed") << u"cari"_s;
        QTest::newRow("return") << u"iade"_s;
    }
    void degisenSatisTekFis()
    {
        QFETCH(QString, degisiklik);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 908, 100, 0 } }));
        QVERIFY(parcaliTahsilatReddi());
        if (degisiklik == u"ekle"_s) {
            TblStokKart k;
            k.stokId = 909;
            k.aciklama = u"Ürün 909"_s;
            e->detayEkle(k);
        } else if (degisiklik == u"duzenle"_s) {
            e->detayDuzenle(0);
        } else if (degisiklik == u"sil"_s) {
            e->satirSil(0);
        } else if (degisiklik == u"cari"_s) {
            e->buton(u"btnCari"_s)->click();
        } else {
            e->buton(u"btnIade"_s)->click();
        }
        QVERIFY(snack(u"Uyarı"_s,
            u"Bu satışın faturası kaydedildi. Tahsilatları alınana ya da satış temizlenene kadar satış değiştirilemez."_s));
        QVERIFY(waitUntil([&] { return !e->eklemeBekliyor(); }));
        QVERIFY(f->top() && f->top()->content() == e);
        QCOMPARE(e->sepet().size(), 1);
        QCOMPARE(e->sepet().front().miktar, 1.0);
        QCOMPARE(e->seciliCariId().value_or(0), cariId);
        QCOMPARE(e->aktifFisTur(), 8);
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(waitUntil(
            [&] { return e->sepet().isEmpty() || (f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())); }));
        QVERIFY2(e->sepet().isEmpty(), "the register's dialog opened again");
        QVERIFY(snack(u"Başarılı"_s, u"Parçalı ödeme — Nakit 60,00 ₺ · Kart 40,00 ₺"_s));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::faturaOlustur), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
    }

    // The register printed the cash sale and its invoice was refused; the card goes to the register
    // only once the cashier says so. A card the register then declines changes nothing of that
    // receipt; one it never answers may have printed, so a further send asks naming both. Paid in
    // cash again, the register is not asked again and the invoice goes.
    void basarisizKartTekFis_data()
    {
        QTest::addColumn<bool>("beklemeden"); // the cash try completed without waiting for the answer
        QTest::addColumn<bool>("kartRed"); // the card is declined; else the connection closes unanswered
        QTest::newRow("cash, card declined, cash") << false << true;
        QTest::newRow("cash without waiting, card declined, cash") << true << true;
        QTest::newRow("cash, card unanswered, cash") << false << false;
    }
    void basarisizKartTekFis()
    {
        QFETCH(bool, beklemeden);
        QFETCH(bool, kartRed);
        bridge->on(u"sale_transaction"_s, [kartRed](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.held = true;
            if (metin(r.params, "paymentType") != u"kredi"_s)
                c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            else if (kartRed)
                c.body = JsonObject { { "ok", false }, { "error", "Kart reddedildi" } };
            else
                c = servis::BridgeReply { .silent = true, .close = true };
            return c;
        });
        f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        const auto gonderilen = [&] { return int(bridge->requests(u"sale_transaction"_s).size()); };
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 910, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(dialog<YazarkasaOnayDialog>());
        QVERIFY(waitUntil([&] { return gonderilen() == 1; }));
        if (beklemeden) {
            QVERIFY(f->press(u"Yanıt beklemeden tamamla"_s));
        } else {
            bridge->release();
            QVERIFY(onayla());
        }
        QVERIFY(f->waitForSnack(u"Hata"_s, u"Stok yetersiz"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        bridge->release();
        QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));

        const QString fis = u"yazarkasa fişi kesildi (Fiş No: F-1)."_s;
        e->buton(u"btnKrediKarti"_s)->click();
        QCOMPARE(fisSorusu(), fisSorusuMetni(fis));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(dialog<YazarkasaOnayDialog>());
        QVERIFY(waitUntil([&] { return gonderilen() == 2; }));
        bridge->release();
        QVERIFY(onayla(u"Satışa Dön"_s, kartRed ? YazarkasaOnayDialog::Durum::hatali : YazarkasaOnayDialog::Durum::belirsiz));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(e->sepet().size(), 1);

        e->buton(u"btnKrediKarti"_s)->click();
        QCOMPARE(fisSorusu(),
            fisSorusuMetni(kartRed ? fis
                                   : fis + u" Yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin."_s));
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(gonderilen(), 2);

        e->buton(u"btnNakit"_s)->click();
        QVERIFY(waitUntil(
            [&] { return e->sepet().isEmpty() || (f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())); }));
        QVERIFY2(e->sepet().isEmpty(), "the register's dialog opened again");
        QCOMPARE(gonderilen(), 2);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 2);
        QCOMPARE(sayi(son(Paths::faturaOlusturOdemeli), "odemeTur"), 1.0);
    }

    // A split invoice whose collections were refused: clearing or holding leaves that sale, so the
    // same lines paid in cash make a new invoice and a new register sale; recalling it brings its
    // invoice and receipt back, so paid in cash it posts only its collections.
    void bekleyenTahsilatBirakilir_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("yeniSatis"); // the cash payment is a new sale
        QTest::newRow("cleared") << u"temizle"_s << true;
        QTest::newRow("held") << u"beklet"_s << true;
        QTest::newRow("recalled") << u"geriAl"_s << false;
    }
    void bekleyenTahsilatBirakilir()
    {
        QFETCH(QString, nasil);
        QFETCH(bool, yeniSatis);
        f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::envelope(nullptr, 1), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 907, 100, 0 } }));
        QVERIFY(parcaliNakit60Kart40());
        QVERIFY(onayla());
        QVERIFY(snack(u"Hata"_s, u"Tahsilat oluşturulamadı."_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        if (nasil == u"temizle"_s) {
            e->buton(u"btnTemizle"_s)->click();
            QVERIFY(f->waitForTitle(u"Uyarı"_s));
            QVERIFY(f->press(u"Evet"_s));
            QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
            QVERIFY(sepeteKoy({ { 907, 100, 0 } }));
        } else {
            e->beklet(u"x"_s);
            if (nasil == u"geriAl"_s) {
                e->geriAl(e->bekletilenSatislar().front());
            } else {
                // Holding takes the customer along: the same customer again.
                e->buton(u"btnCari"_s)->click();
                ListPage *cariler = topContent<ListPage>(*f);
                QVERIFY(cariler && loaded(cariler));
                QVERIFY(tapRowWithId(cariler, cariId));
                QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
                QVERIFY(sepeteKoy({ { 907, 100, 0 } }));
            }
        }
        QCOMPARE(e->sepet().size(), 1);
        e->buton(u"btnNakit"_s)->click();
        if (yeniSatis)
            QVERIFY(onayla());
        QVERIFY(waitUntil(
            [&] { return e->sepet().isEmpty() || (f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())); }));
        QVERIFY2(e->sepet().isEmpty(), "the register's dialog opened");
        QCOMPARE(istek(Paths::faturaOlustur), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), yeniSatis ? 1 : 0);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), yeniSatis ? 1 : 2);
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), yeniSatis ? 2 : 1);
    }

    // --- a receipt stands until the sale is finished ---

    // Cash printed and its invoice refused: the receipt stands with the sale. Paid another way or
    // with a line added, the register is asked again only on the cashier's word ("Hayır" goes back
    // to the sale with nothing sent); with another customer the register would receive the same
    // sale, so its receipt serves and the invoice goes with the new customer.
    void ikinciFisSorusu_data()
    {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<QString>("buton");
        QTest::addColumn<bool>("soru");
        QTest::newRow("card") << QString() << u"btnKrediKarti"_s << true;
        QTest::newRow("split") << QString() << u"btnParcali"_s << true;
        QTest::newRow("line added") << u"satir"_s << u"btnNakit"_s << true;
        QTest::newRow("customer changed") << u"cari"_s << u"btnNakit"_s << false;
    }
    void ikinciFisSorusu()
    {
        QFETCH(QString, degisiklik);
        QFETCH(QString, buton);
        QFETCH(bool, soru);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 911, 100, 0 } }));
        QVERIFY(nakitFaturaReddi());
        const qint64 cari = degisiklik == u"cari"_s ? baskaCari() : cariId;
        if (degisiklik == u"satir"_s)
            QVERIFY(sepeteKoy({ { 912, 5, 0 } }));
        else if (degisiklik == u"cari"_s)
            QVERIFY(cariSec(cari));
        const int satirlar = int(e->sepet().size());
        const auto ode = [&] {
            if (buton == u"btnParcali"_s)
                return parcaliNakit60Kart40();
            e->buton(buton)->click();
            return true;
        };
        QVERIFY(ode());
        if (soru) {
            QCOMPARE(fisSorusu(), fisSorusuMetni(u"yazarkasa fişi kesildi (Fiş No: 0001)."_s));
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(gonderilen(), 1);
            QCOMPARE(int(e->sepet().size()), satirlar);
            QVERIFY(!qobject_cast<YazarkasaOnayDialog *>(f->top()->content()));
            QVERIFY(ode());
            QVERIFY(!fisSorusu().isEmpty());
            QVERIFY(f->press(u"Evet"_s));
            QVERIFY(onayla());
        } else {
            QCOMPARE(fisSorusu(), QString());
        }
        QVERIFY(waitUntil(
            [&] { return e->sepet().isEmpty() || (f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())); }));
        QVERIFY2(e->sepet().isEmpty(), "the register's dialog opened");
        QCOMPARE(gonderilen(), soru ? 2 : 1);
        const Json fatura = buton == u"btnParcali"_s ? son(Paths::faturaOlustur) : son(Paths::faturaOlusturOdemeli).at("fatura");
        QCOMPARE(sayi(fatura.at("fisBaslik"), "cariId"), double(cari));
    }

    // What stands of a sale is named before the sale is dropped: clearing, leaving the screen and
    // deleting it held ask, naming its receipt and its booked invoice; "Hayır" keeps it.
    void birakmaSorusu_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("parcali"); // the split's invoice booked; else the cash invoice refused
        QTest::addColumn<QString>("soru");
        const QString fis = u"Yazarkasa fişi kesildi (Fiş No: 0001). "_s;
        const QString fatura = u"Fatura kaydedildi, tahsilatları alınamadı. "_s;
        QTest::newRow("clear, receipt") << u"temizle"_s << false << fis + u"Sepet temizlenecektir. Onaylıyor musunuz?"_s;
        QTest::newRow("clear, receipt and invoice")
            << u"temizle"_s << true << fis + fatura + u"Sepet temizlenecektir. Onaylıyor musunuz?"_s;
        QTest::newRow("leave") << u"kapat"_s << true
                               << fis + fatura + u"Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s;
        QTest::newRow("delete held")
            << u"sil"_s << false << fis + u"Bekletilen satış silinecektir. Onaylıyor musunuz?"_s;
        QTest::newRow("leave, held") << u"kapatBekletilen"_s << false
                                     << u"Bekletilen satış (x): "_s + fis
                + u"Bekletilen satışlar silinecektir. Çıkmak istiyor musunuz?"_s;
    }
    void birakmaSorusu()
    {
        QFETCH(QString, nasil);
        QFETCH(bool, parcali);
        QFETCH(QString, soru);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 913, 100, 0 } }));
        QVERIFY(parcali ? parcaliTahsilatReddi() : nakitFaturaReddi());
        const bool bekletilen = nasil == u"sil"_s || nasil == u"kapatBekletilen"_s;
        if (bekletilen)
            e->beklet(u"x"_s);
        const auto iste = [&] {
            if (nasil != u"sil"_s) {
                e->buton(nasil == u"temizle"_s ? u"btnTemizle"_s : u"btnKapat"_s)->click();
                return true;
            }
            e->buton(u"btnBeklet"_s)->click();
            auto *d = dialog<BekletDialog>();
            if (!d)
                return false;
            QTest::mouseClick(d->findChild<QWidget *>(u"bekleyenSatir"_s)->findChild<QToolButton *>(u"sil"_s), Qt::LeftButton);
            return true;
        };
        const auto duruyor = [&] { return e && (bekletilen ? e->bekletilenSatislar().size() == 1 : e->sepet().size() == 1); };
        QVERIFY(iste());
        Route *r = f->waitForTitle(u"Uyarı"_s);
        QVERIFY(r);
        QCOMPARE(r->text(), soru);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return f->top() && (f->top()->content() == e || qobject_cast<BekletDialog *>(f->top()->content())); }));
        QVERIFY(duruyor());
        if (nasil == u"sil"_s)
            QVERIFY(f->press(u"Kapat"_s));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
        QVERIFY(iste());
        QVERIFY(f->waitForTitle(u"Uyarı"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return !duruyor(); }));
        QCOMPARE(gonderilen(), 1);
    }

    // A held sale takes its payment state along and brings it back when recalled: its receipt,
    // also one the register answers only while the sale is held, serves it when it is paid again;
    // a basket parked by the recall is a sale of its own.
    void bekletGeriAlOde_data()
    {
        QTest::addColumn<bool>("gecYanit"); // the cash try is completed without waiting, the answer comes while held
        QTest::addColumn<bool>("araSatis"); // another basket is on the screen when the held one is recalled
        QTest::newRow("printed") << false << false;
        QTest::newRow("answered while held") << true << false;
        QTest::newRow("another basket parked") << false << true;
    }
    void bekletGeriAlOde()
    {
        QFETCH(bool, gecYanit);
        QFETCH(bool, araSatis);
        bridge->on(u"sale_transaction"_s, [gecYanit](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            c.held = gecYanit && r.id == u"1"_s;
            return c;
        });
        f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 914, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        if (gecYanit) {
            QVERIFY(dialog<YazarkasaOnayDialog>());
            QVERIFY(waitUntil([&] { return gonderilen() == 1; }));
            QVERIFY(f->press(u"Yanıt beklemeden tamamla"_s));
        } else {
            QVERIFY(onayla());
        }
        QVERIFY(snack(u"Hata"_s, u"Stok yetersiz"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));

        e->buton(u"btnBeklet"_s)->click();
        auto *d = dialog<BekletDialog>();
        QVERIFY(d && d->etiketAlani());
        d->etiketAlani()->setText(u"Masa 1"_s);
        QTest::mouseClick(d->findChild<QPushButton *>(u"beklet"_s), Qt::LeftButton);
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        if (gecYanit) {
            bridge->release();
            QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
        }
        if (araSatis) {
            QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
            QVERIFY(sepeteKoy({ { 915, 7, 0 } }));
        }
        QVERIFY(bekletileniGeriAl(u"Masa 1"_s));
        QCOMPARE(e->sepet().front().stokId.value_or(0), 914);
        e->buton(u"btnNakit"_s)->click();
        QCOMPARE(fisSorusu(), QString());
        QVERIFY(waitUntil(
            [&] { return e->sepet().isEmpty() || (f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())); }));
        QVERIFY2(e->sepet().isEmpty(), "the register's dialog opened again");
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Hesap"_s));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 2);
        if (araSatis) {
            QCOMPARE(e->bekletilenSatislar().size(), 1);
            QVERIFY(bekletileniGeriAl(e->bekletilenSatislar().front().etiket));
            QCOMPARE(e->sepet().front().stokId.value_or(0), 915);
            e->buton(u"btnNakit"_s)->click();
            QVERIFY(onayla());
            QVERIFY2(waitUntil([&] { return e->sepet().isEmpty(); }), qPrintable(f->lastSnack()));
            QCOMPARE(gonderilen(), 2);
        }
    }

    // A send whose outcome is unknown (the connection closed after the request went out, a reply that
    // does not read) is no refusal: the dialog says the register did not answer and must be checked,
    // and sending the sale again asks first. After a refusal the sale goes again without a question.
    void yanitsizGonderim_data()
    {
        QTest::addColumn<QByteArray>("cevap"); // the first send's raw reply; "" closes without one
        QTest::addColumn<bool>("belirsiz");
        QTest::newRow("closed unanswered") << QByteArray() << true;
        QTest::newRow("not an object") << QByteArray("[1]\n") << true;
        QTest::newRow("declined") << QByteArray("{\"ok\":false,\"error\":\"Kağıt yok\"}\n") << false;
    }
    void yanitsizGonderim()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, belirsiz);
        bridge->on(u"sale_transaction"_s, [cevap](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            if (r.id == u"1"_s) {
                c.raw = cevap;
                c.silent = cevap.isEmpty();
                c.close = true;
            }
            return c;
        });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 916, 10, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        auto *d = dialog<YazarkasaOnayDialog>();
        QVERIFY(d);
        const auto durum = belirsiz ? YazarkasaOnayDialog::Durum::belirsiz : YazarkasaOnayDialog::Durum::hatali;
        QVERIFY(waitUntil([&] { return d->durum() == durum; }));
        QVERIFY(d->findChild<QLabel *>(u"altMetin"_s)->text().startsWith(belirsiz
                ? u"Yazarkasa yanıt vermedi; fiş kesilmiş olabilir. Yazarkasayı kontrol edin"_s
                : u"Yazarkasa fişi kesilmedi."_s));
        QVERIFY(f->press(u"Satışa Dön"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        e->buton(u"btnNakit"_s)->click();
        if (belirsiz) {
            const QString soru = fisSorusuMetni(
                u"yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin."_s);
            QCOMPARE(fisSorusu(), soru);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(gonderilen(), 1);
            e->buton(u"btnNakit"_s)->click();
            QCOMPARE(fisSorusu(), soru);
            QVERIFY(f->press(u"Evet"_s));
        }
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QCOMPARE(gonderilen(), 2);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 1);
    }

    // The ways a sale ends without the register (on account, a return, a payment with the register
    // switched off) go over a receipt that stands or may stand only on the cashier's word, the
    // question naming it; "Hayır" books nothing. On account over a booked invoice is refused: the
    // invoice would be booked twice.
    void fissizBitis_data()
    {
        // nakit: printed 0001, invoice refused; belirsiz: the send unanswered; parcali: booked, collections refused
        QTest::addColumn<QString>("once");
        // veresiye (F3), iade (İADE, then NAKİT); with the YAZARKASA chip tapped off: btnNakit,
        // btnKrediKarti, btnParcali
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<QString>("soru"); // "" for the refusal
        const QString fis = u"Bu satış için yazarkasa fişi kesildi (Fiş No: 0001). "_s;
        QTest::newRow("on account after a receipt")
            << u"nakit"_s << u"veresiye"_s << fis + u"Yine de veresiye olarak kaydedilsin mi?"_s;
        QTest::newRow("return after a receipt") << u"nakit"_s << u"iade"_s << fis + u"Yine de iade olarak kaydedilsin mi?"_s;
        const QString kapali = u"Yazarkasa kullanılmıyor. Yine de "_s;
        QTest::newRow("cash, register off after a receipt")
            << u"nakit"_s << u"btnNakit"_s << fis + kapali + u"nakit olarak kaydedilsin mi?"_s;
        QTest::newRow("card, register off after a receipt")
            << u"nakit"_s << u"btnKrediKarti"_s << fis + kapali + u"kredi kartı olarak kaydedilsin mi?"_s;
        QTest::newRow("split, register off after a receipt")
            << u"nakit"_s << u"btnParcali"_s << fis + kapali + u"parçalı ödeme olarak kaydedilsin mi?"_s;
        QTest::newRow("on account after an unknown send")
            << u"belirsiz"_s << u"veresiye"_s
            << u"Bu satış için yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin. "
               u"Yine de veresiye olarak kaydedilsin mi?"_s;
        QTest::newRow("on account over a booked invoice") << u"parcali"_s << u"veresiye"_s << QString();
    }
    void fissizBitis()
    {
        QFETCH(QString, once);
        QFETCH(QString, nasil);
        QFETCH(QString, soru);
        Static::setAdmin(true); // F3's right
        if (once == u"belirsiz"_s)
            bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &) {
                servis::BridgeReply c;
                c.silent = true;
                c.close = true;
                return c;
            });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 921, 100, 0 } }));
        if (once == u"nakit"_s) {
            QVERIFY(nakitFaturaReddi());
        } else if (once == u"parcali"_s) {
            QVERIFY(parcaliTahsilatReddi());
        } else {
            e->buton(u"btnNakit"_s)->click();
            QVERIFY(onayla(u"Satışa Dön"_s, YazarkasaOnayDialog::Durum::belirsiz));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        }
        const auto faturalar = [&] { return istek(Paths::faturaOlustur) + istek(Paths::faturaOlusturOdemeli); };
        const int once_ = faturalar();
        if (nasil.startsWith(u"btn"_s)) {
            QTest::mouseClick(e->findChild<QWidget *>(u"yazarkasaAnahtari"_s), Qt::LeftButton);
            QVERIFY(!e->ykAcik());
        }
        const auto bitir = [&] {
            if (nasil == u"iade"_s) {
                if (e->aktifFisTur() != Perakende::kIade)
                    e->buton(u"btnIade"_s)->click();
                e->buton(u"btnNakit"_s)->click();
            } else if (nasil == u"btnParcali"_s) {
                return parcaliNakit60Kart40();
            } else if (nasil.startsWith(u"btn"_s)) {
                e->buton(nasil)->click();
            } else {
                QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
            }
            return true;
        };
        QVERIFY(bitir());
        if (soru.isEmpty()) {
            QVERIFY(snack(u"Uyarı"_s,
                u"Bu satışın faturası kaydedildi. Tahsilatları alınana ya da satış temizlenene kadar satış değiştirilemez."_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(faturalar(), once_);
            QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
            QCOMPARE(e->sepet().size(), 1);
            return;
        }
        QCOMPARE(fisSorusu(), soru);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(faturalar(), once_);
        QCOMPARE(e->sepet().size(), 1);
        QVERIFY(bitir());
        QCOMPARE(fisSorusu(), soru);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QCOMPARE(faturalar(), once_ + 1);
        QCOMPARE(gonderilen(), 1);
    }

    // A send whose outcome is unknown stands as a printed receipt once the cashier, having checked the
    // register, completes over it: "Satışı Tamamla" in the register's dialog, or "Göndermeden
    // Tamamla" in the question before the next send. The sale is then booked with no other send, also
    // when its first invoice was refused.
    void belirsizFisDurur_data()
    {
        QTest::addColumn<bool>("diyalogda"); // completed in the register's dialog; else in the question
        QTest::newRow("Satışı Tamamla, invoice refused") << true;
        QTest::newRow("Göndermeden Tamamla") << false;
    }
    void belirsizFisDurur()
    {
        QFETCH(bool, diyalogda);
        bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            c.silent = c.close = r.id == u"1"_s;
            return c;
        });
        if (diyalogda)
            f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 922, 50, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        if (diyalogda) {
            QVERIFY(onayla(u"Satışı Tamamla"_s, YazarkasaOnayDialog::Durum::belirsiz));
            QVERIFY(snack(u"Hata"_s, u"Stok yetersiz"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            e->buton(u"btnNakit"_s)->click();
            QCOMPARE(fisSorusu(), QString());
        } else {
            QVERIFY(onayla(u"Satışa Dön"_s, YazarkasaOnayDialog::Durum::belirsiz));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            e->buton(u"btnNakit"_s)->click();
            QCOMPARE(fisSorusu(),
                fisSorusuMetni(u"yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin."_s));
            QCOMPARE(f->top()->buttonCaptions(), (QStringList { u"Hayır"_s, u"Göndermeden Tamamla"_s, u"Evet"_s }));
            QVERIFY(f->press(u"Göndermeden Tamamla"_s));
        }
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Hesap"_s));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), diyalogda ? 2 : 1);
    }

    // After a hold the next sale starts with the default customer, as the screen does when it opens,
    // and goes to the service with it.
    void bekletSonrasiCari()
    {
        ayar(false);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 923, 10, 0 } }));
        const qint64 baska = baskaCari();
        QVERIFY(cariSec(baska));
        e->beklet(u"Masa 2"_s);
        QCOMPARE(e->bekletilenSatislar().front().cariId.value_or(0), baska);
        QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
        QVERIFY(sepeteKoy({ { 924, 20, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Hesap"_s));
        QCOMPARE(sayi(son(Paths::faturaOlusturOdemeli).at("fatura").at("fisBaslik"), "cariId"), double(cariId));
        // A recall brings back its own customer.
        QVERIFY(bekletileniGeriAl(u"Masa 2"_s));
        QCOMPARE(e->seciliCariId().value_or(0), baska);
    }

    // A recall parks the sale on the screen also when its lines were deleted after its receipt was
    // printed: the receipt stays named with it.
    void bosalanSatisBekletilir()
    {
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 925, 10, 0 } }));
        e->beklet(u"Birinci"_s);
        QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
        QVERIFY(sepeteKoy({ { 926, 20, 0 } }));
        QVERIFY(nakitFaturaReddi());
        e->satirSil(0);
        QVERIFY(f->waitForTitle(u"Satır Sil"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
        QVERIFY(bekletileniGeriAl(u"Birinci"_s));
        QCOMPARE(e->sepet().front().stokId.value_or(0), 925);
        QCOMPARE(e->bekletilenSatislar().size(), 1);
        const BekletilmisSatis &park = e->bekletilenSatislar().front();
        QVERIFY(park.etiket.startsWith(u"Önceki - "_s));
        QVERIFY(park.satirlar.isEmpty());
        QVERIFY(park.odeme);
        QCOMPARE(OdemeAkisi::durumMetni(*park.odeme), u"Yazarkasa fişi kesildi (Fiş No: 0001)."_s);
    }

    // While a send of the sale is unanswered its receipt may still come: the ways that end the sale
    // without the register are refused until it answers, and nothing is booked.
    void yanitBeklenirken_data()
    {
        QTest::addColumn<QString>("nasil"); // veresiye (F3), iade (İADE, then NAKİT), kapali (chip off, NAKİT)
        QTest::newRow("on account") << u"veresiye"_s;
        QTest::newRow("return") << u"iade"_s;
        QTest::newRow("cash, register off") << u"kapali"_s;
    }
    void yanitBeklenirken()
    {
        QFETCH(QString, nasil);
        Static::setAdmin(true); // F3's right
        bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", "F-1" } };
            c.held = true;
            return c;
        });
        f->service().fail(Paths::faturaOlusturOdemeli, servis::Reply::envelope(nullptr, 1, u"Stok yetersiz"_s), 1);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 931, 100, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(dialog<YazarkasaOnayDialog>());
        QVERIFY(waitUntil([&] { return gonderilen() == 1; }));
        QVERIFY(f->press(u"Yanıt beklemeden tamamla"_s));
        QVERIFY(snack(u"Hata"_s, u"Stok yetersiz"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY(e->ykGonderiliyor());
        const int faturalar = istek(Paths::faturaOlustur) + istek(Paths::faturaOlusturOdemeli);
        if (nasil == u"veresiye"_s) {
            QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
        } else {
            if (nasil == u"iade"_s)
                e->buton(u"btnIade"_s)->click();
            else
                QTest::mouseClick(e->findChild<QWidget *>(u"yazarkasaAnahtari"_s), Qt::LeftButton);
            e->buton(u"btnNakit"_s)->click();
        }
        // Refused at once: no question, no booking.
        const auto bekleniyor = [&] {
            return std::any_of(f->snacks().begin(), f->snacks().end(), [](const AppFixture::ShownSnack &s) {
                return s.title == u"Yazarkasa"_s && s.message == u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s;
            });
        };
        QVERIFY(waitUntil([&] { return bekleniyor() || e->sepet().isEmpty() || f->top()->content() != e; }));
        QVERIFY(bekleniyor());
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(istek(Paths::faturaOlustur) + istek(Paths::faturaOlusturOdemeli), faturalar);
        QCOMPARE(e->sepet().size(), 1);
        QCOMPARE(f->top()->content(), e.data());
        bridge->release();
        QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
    }

    // "Göndermeden Tamamla" takes an unknown send as the receipt of the sale it carried: offered for
    // that sale paid the same way only, not for another payment kind nor for a changed basket.
    void gondermedenTamamlaAyniSatis_data()
    {
        QTest::addColumn<QString>("degisiklik"); // kart: paid by card; satir: a line added, cash
        QTest::newRow("card after an unknown cash send") << u"kart"_s;
        QTest::newRow("line added after an unknown send") << u"satir"_s;
    }
    void gondermedenTamamlaAyniSatis()
    {
        QFETCH(QString, degisiklik);
        bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &) {
            servis::BridgeReply c;
            c.silent = c.close = true;
            return c;
        });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 932, 50, 0 } }));
        e->buton(u"btnNakit"_s)->click();
        QVERIFY(onayla(u"Satışa Dön"_s, YazarkasaOnayDialog::Durum::belirsiz));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        if (degisiklik == u"satir"_s)
            QVERIFY(sepeteKoy({ { 933, 5, 0 } }));
        e->buton(degisiklik == u"kart"_s ? u"btnKrediKarti"_s : u"btnNakit"_s)->click();
        QCOMPARE(fisSorusu(),
            fisSorusuMetni(u"yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin."_s));
        QCOMPARE(f->top()->buttonCaptions(), (QStringList { u"Hayır"_s, u"Evet"_s }));
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::faturaOlusturOdemeli), 0);
    }

    // An expired session (a 401 for the current token) while a sale or a held sale has its receipt
    // standing keeps the screen: the same user signs in again over it, and the sale, named, is paid
    // on with its question. The session is over meanwhile. Another account's firm is refused, and
    // "Çıkış" leaves the screens after naming the sales.
    void oturumSonu_data()
    {
        QTest::addColumn<bool>("bekletilen"); // the sale is held when the session ends
        QTest::addColumn<bool>("baskaFirma"); // the sign-in answers another firm
        QTest::newRow("sale") << false << false;
        QTest::newRow("held sale") << true << false;
        QTest::newRow("another firm") << false << true;
    }
    void oturumSonu()
    {
        QFETCH(bool, bekletilen);
        QFETCH(bool, baskaFirma);
        // The sign-in screen under the sales screen, as the program has it.
        f->showPage(new QWidget);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 934, 100, 0 } }));
        QVERIFY(nakitFaturaReddi());
        QString duran = u"Perakende satış: Yazarkasa fişi kesildi (Fiş No: 0001)."_s;
        if (bekletilen) {
            e->beklet(u"Masa 1"_s);
            QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
            duran = u"Bekletilen satış (Masa 1): Yazarkasa fişi kesildi (Fiş No: 0001)."_s;
        }
        if (baskaFirma)
            f->service().on(Paths::authenticate, [this](const servis::Request &r) {
                Json cevap = *json::parse(f->service().store().handle(r)->body);
                cevap.at("resultObject").at("jwtAuthenticate").at("cari").as_object()["id"] = 2;
                return servis::Reply::json(cevap);
            });
        f->service().fail(Paths::stokListele, servis::Reply::error(401, "Unauthorized"), 1);
        e->stoklariGetir(u"x"_s);
        Route *r = f->waitForTop([](Route *t) { return t->title() == u"Oturum Sona Erdi"_s || t->title() == u"Uyarı"_s; });
        QVERIFY(r);
        QCOMPARE(r->title(), u"Oturum Sona Erdi"_s);
        QCOMPARE(r->text(),
            u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın.\nYazarkasa fişi ya da faturası duran satışlar var:\n"_s + duran
                + u"\nAynı kullanıcıyla giriş yapınca bu satışlar ekranda kaldığı gibi devam eder."_s);
        QVERIFY(!Ortak::token());
        QCOMPARE(r->findChild<QLabel *>(u"mail"_s)->text(), u"a@b.c"_s);
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"sifre"_s);
        QVERIFY(r->pressButton(u"Giriş yap"_s));
        if (baskaFirma) {
            Route *uyari = f->waitForTitle(u"Uyarı"_s);
            QVERIFY(uyari);
            QCOMPARE(uyari->text(),
                u"Bu hesap ekrandaki satışların kullanıcısı ya da firması değil. Satışlara dönmek için aynı hesapla giriş yapın."_s);
            QVERIFY(f->press(u"Tamam"_s));
            QVERIFY(!Ortak::token());
            QVERIFY(f->waitForTitle(u"Oturum Sona Erdi"_s));
            QVERIFY(f->press(u"Çıkış"_s));
            Route *cikis = f->waitForTitle(u"Çıkış"_s);
            QVERIFY(cikis);
            QCOMPARE(cikis->text(),
                u"Yazarkasa fişi ya da faturası duran satışlar var:\n"_s + duran
                    + u"\nBu satışlar kapatılmadan çıkmak istiyor musunuz?"_s);
            QVERIFY(f->press(u"Evet"_s));
            QVERIFY(waitUntil([&] { return !e && f->navigator().routes().size() == 1; }));
            return;
        }
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
        QVERIFY(Ortak::token());
        QCOMPARE(f->navigator().routes().size(), 2);
        // The service's rights came back with the sign-in; the test's own are set again.
        yetkiler();
        if (bekletilen) {
            QCOMPARE(e->bekletilenSatislar().size(), 1);
            QVERIFY(bekletileniGeriAl(u"Masa 1"_s));
        }
        QCOMPARE(e->sepet().size(), 1);
        e->buton(u"btnKrediKarti"_s)->click();
        QCOMPARE(fisSorusu(), fisSorusuMetni(u"yazarkasa fişi kesildi (Fiş No: 0001)."_s));
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(gonderilen(), 1);
    }

    // A customer set while the default one is still being fetched after a hold (a held sale recalled)
    // is not replaced by the late answer.
    void gecVarsayilanCari()
    {
        ayar(false);
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 935, 10, 0 } }));
        const qint64 baska = baskaCari();
        QVERIFY(cariSec(baska));
        e->beklet(u"Birinci"_s);
        QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
        QVERIFY(sepeteKoy({ { 936, 20, 0 } }));
        const int istekler = istek(Paths::cariGetirId);
        f->service().hold(Paths::cariGetirId);
        e->beklet(u"İkinci"_s);
        QVERIFY(waitUntil([&] { return istek(Paths::cariGetirId) == istekler + 1; }));
        const auto birinci = std::find_if(e->bekletilenSatislar().cbegin(), e->bekletilenSatislar().cend(),
            [](const BekletilmisSatis &b) { return b.etiket == u"Birinci"_s; });
        QVERIFY(birinci != e->bekletilenSatislar().cend());
        e->geriAl(*birinci);
        QCOMPARE(e->seciliCariId().value_or(0), baska);
        f->service().release(Paths::cariGetirId);
        QVERIFY(f->waitForNoOverlay());
        QCOMPARE(e->seciliCariId().value_or(0), baska);
        QCOMPARE(e->sepet().front().stokId.value_or(0), 935);
    }

    // Closing the program's window while sales stand asks first, naming the screen's sale and each
    // held one with what stands of it; "Hayır" keeps the window, "Evet" closes it.
    void programCikisi()
    {
        qApp->setQuitOnLastWindowClosed(false);
        CikisSorusu::kur(&f->window());
        bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            return c;
        });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 927, 10, 0 } }));
        QVERIFY(nakitFaturaReddi());
        e->beklet(u"Masa 1"_s);
        QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
        QVERIFY(sepeteKoy({ { 928, 100, 0 } }));
        QVERIFY(parcaliTahsilatReddi());
        f->window().close();
        Route *r = f->waitForTitle(u"Çıkış"_s);
        QVERIFY(r);
        QCOMPARE(r->text(),
            u"Yazarkasa fişi ya da faturası duran satışlar var:\n"
            u"Perakende satış: Yazarkasa fişi kesildi (Fiş No: F-2). Fatura kaydedildi, tahsilatları alınamadı.\n"
            u"Bekletilen satış (Masa 1): Yazarkasa fişi kesildi (Fiş No: F-1).\n"
            u"Bu satışlar kapatılmadan çıkmak istiyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
        QVERIFY(f->window().isVisible());
        f->window().close();
        QVERIFY(f->waitForTitle(u"Çıkış"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return !f->window().isVisible(); }));
    }

    // A sale left standing is kept. Cleared with its invoice's answer lost, the activity log names its
    // receipt and number, the program's exit names it until a read tells, the next sale takes a new
    // number, and the next payment reads it back and lets it go. After a restart, the local store
    // brings a sale with a lost answer, or a receipt whose invoice was refused, back to the retail
    // screen with its number, named; re-rung, it goes without a second receipt, and a booking the
    // read finds ends that sale and leaves the basket for its own payment.
    void birakilanSatis_data()
    {
        QTest::addColumn<QString>("nasil"); // "temizle": cleared; "yeniden": a restart; "fis": a restart, the invoice refused
        QTest::addColumn<bool>("kaydedildi"); // the service stored the invoice whose answer was lost
        QTest::newRow("cleared, stored") << u"temizle"_s << true;
        QTest::newRow("cleared, not stored") << u"temizle"_s << false;
        QTest::newRow("restart, stored") << u"yeniden"_s << true;
        QTest::newRow("restart, not stored") << u"yeniden"_s << false;
        QTest::newRow("restart, a receipt, the invoice refused") << u"fis"_s << false;
    }
    void birakilanSatis()
    {
        QFETCH(QString, nasil);
        QFETCH(bool, kaydedildi);
        const bool fisli = nasil == u"fis"_s;
        auto ilk = std::make_shared<bool>(true);
        if (!fisli)
            f->service().on(Paths::faturaOlusturOdemeli, [this, kaydedildi, ilk](const servis::Request &r) {
                if (!std::exchange(*ilk, false))
                    return *f->service().store().handle(r);
                if (kaydedildi)
                    f->service().store().handle(r);
                return servis::Reply::dropped();
            });
        QVERIFY(ac());
        const QList<Urun> urunler { { 601, 50, 20, 2 } };
        QVERIFY(sepeteKoy(urunler));
        if (fisli) {
            QVERIFY(nakitFaturaReddi());
        } else {
            e->buton(u"btnNakit"_s)->click();
            QVERIFY(onayla());
            QVERIFY(f->waitForTitle(u"Uyarı"_s) && f->press(u"Tamam"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        }
        const QString no = e->fisNo();
        QVERIFY(!no.isEmpty());
        const QString fis = u"Yazarkasa fişi kesildi (Fiş No: 0001)."_s;
        const QString duran = fisli ? fis : fis + u" Fatura ("_s + no + u") gönderildi, yanıtı gelmedi; kaydedilmiş olabilir."_s;
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Perakende satış: "_s + duran });
        f->clock().set(f->clock().now().addSecs(OdemeAkisi::kKayitSuresi));
        const auto log = [&](const QString &beklenen) {
            return waitUntil([&] {
                const auto istekler = f->service().requests(Paths::logEkle);
                return std::any_of(istekler.cbegin(), istekler.cend(), [&](const servis::Request &r) {
                    return metin(r.json(), "logAciklama") == beklenen;
                });
            });
        };
        if (nasil == u"temizle"_s) {
            const int numaralar = istek(Paths::fisNoGetir);
            e->buton(u"btnTemizle"_s)->click();
            QVERIFY(f->waitForTitle(u"Uyarı"_s));
            QVERIFY(f->press(u"Evet"_s));
            QVERIFY(waitUntil([&] { return e->sepet().isEmpty(); }));
            QVERIFY(log(u"Perakende Sepet Temizleme "_s + Ortak::kullaniciMail() + u" | Fatura No: "_s + no + u" | Fiş No: 0001 | "_s
                + duran));
            // Named until a read tells; the next sale asks for its own number.
            QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Perakende satış: "_s + duran });
            QVERIFY(waitUntil([&] { return istek(Paths::fisNoGetir) > numaralar && !e->fisNo().isEmpty(); }));
            if (kaydedildi)
                QVERIFY(e->fisNo() != no);
            QVERIFY(sepeteKoy({ { 602, 10, 0 } }));
            e->buton(u"btnNakit"_s)->click();
            QVERIFY(onayla());
            QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Hesap"_s));
            QVERIFY(log(u"Perakende bırakılan satışın kaydı "_s + (kaydedildi ? u"bulundu, "_s : u"bulunamadı, "_s)
                + Ortak::kullaniciMail() + u" | Fatura No: "_s + no + u" | Fiş No: 0001"_s));
            QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
            QCOMPARE(gonderilen(), 2);
            return;
        }
        // The program ends with the sale standing; the next run reads the local store.
        f->navigator().popTop();
        QVERIFY(waitUntil([&] { return !e; }));
        OdemeAkisi::bellegiBosaltForTests();
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Perakende satış: "_s + duran });
        QVERIFY(ac());
        QVERIFY(snack(u"Uyarı"_s,
            u"Perakende satış: "_s + duran + u" Bu satış ekrana geri alındı; "_s
                + (fisli ? u"bir sonraki ödemede yazarkasa fişi sorulur."_s : u"bir sonraki ödemede önce bu kayıt aranır."_s)));
        QCOMPARE(e->fisNo(), no);
        QVERIFY(sepeteKoy(urunler));
        e->buton(u"btnNakit"_s)->click();
        if (kaydedildi) {
            QVERIFY(snack(u"Uyarı"_s,
                no + u" numaralı fatura kaydedilmiş bulundu; o satış tamamlandı. Sepetteki satış için ödemeyi yeniden alın."_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(e->sepet().size(), 1);
        } else {
            QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Hesap"_s));
        }
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
        QCOMPARE(gonderilen(), 1);
        // One invoice of the sale, under its number and guid.
        const QString guid = metin(f->service().requests(Paths::faturaOlusturOdemeli).front().json().at("fatura").at("fisBaslik"), "guid");
        int faturalar = 0;
        for (const Json &row : f->service().store().rows(u"Belge"_s))
            faturalar += metin(row, "guid") == guid && metin(row, "fisNo") == no;
        QCOMPARE(faturalar, 1);
    }

    // A booking whose answer never came (the connection dropped, or a proxy gave up on a stalled
    // answer) may stand: the sale stays as it is, with its number and guid, and its next payment first
    // reads the invoice list (or, for a split's collections, the voucher lists) by them. Found by its
    // guid, under its number or another the service gave it, the sale completes as booked, with no
    // second invoice or receipt; not found, it is booked again under the same keys; another guid under
    // its number is another invoice. Where the read fails, or shows its number without a guid (which
    // tells nothing either way), the question names the number and "Hayır" books nothing. A held and
    // recalled sale keeps its number.
    void yanitsizKayit_data()
    {
        QTest::addColumn<QString>("yol"); // the post whose answer is lost
        QTest::addColumn<bool>("kaydedildi"); // the service stored it before
        QTest::addColumn<QString>("sonra"); // "": paid again; "beklet": held and recalled first; "okunamadi": the read fails once
        const QString odemeli = Paths::faturaOlusturOdemeli;
        QTest::newRow("cash, stored") << odemeli << true << QString();
        QTest::newRow("cash, stored, a proxy's 502") << odemeli << true << u"502"_s;
        QTest::newRow("cash, not stored") << odemeli << false << QString();
        QTest::newRow("cash, stored, held and recalled") << odemeli << true << u"beklet"_s;
        QTest::newRow("cash, not stored, held and recalled") << odemeli << false << u"beklet"_s;
        QTest::newRow("cash, stored, the read fails") << odemeli << true << u"okunamadi"_s;
        QTest::newRow("cash, not stored, its number on an older invoice") << odemeli << false << u"ayniNo"_s;
        QTest::newRow("cash, not stored, its number and total without a guid") << odemeli << false << u"ayniNoTutar"_s;
        QTest::newRow("cash, stored, its number and total without a guid") << odemeli << true << u"ayniNoTutar"_s;
        QTest::newRow("cash, not stored, its number and total under another guid") << odemeli << false << u"baskaGuid"_s;
        QTest::newRow("cash, stored under another number") << odemeli << true << u"yeniNo"_s;
        QTest::newRow("cash, a gateway's 504, stored later") << odemeli << false << u"gec504"_s;
        QTest::newRow("split, invoice stored") << Paths::faturaOlustur << true << QString();
        QTest::newRow("split, invoice not stored") << Paths::faturaOlustur << false << QString();
        QTest::newRow("split, collections stored") << Paths::tahsilatlarOlustur << true << QString();
        QTest::newRow("split, collections not stored") << Paths::tahsilatlarOlustur << false << QString();
    }
    void yanitsizKayit()
    {
        QFETCH(QString, yol);
        QFETCH(bool, kaydedildi);
        QFETCH(QString, sonra);
        const bool parcali = yol != Paths::faturaOlusturOdemeli;
        auto ilk = std::make_shared<bool>(true);
        f->service().on(yol, [this, kaydedildi, ilk, sonra](const servis::Request &r) {
            if (!std::exchange(*ilk, false))
                return *f->service().store().handle(r);
            if (kaydedildi && sonra == u"yeniNo"_s) {
                // The service numbers the invoice itself.
                servis::Request numarali = r;
                Json govde = r.json();
                JsonObject &baslik = govde.at("fatura").at("fisBaslik").as_object();
                baslik["fisNo"] = json::fromQString(json::stringOr(baslik, "fisNo") + u"-2"_s);
                numarali.body = json::writeBytes(govde);
                f->service().store().handle(numarali);
            } else if (kaydedildi) {
                f->service().store().handle(r);
            }
            if (sonra == u"gec504"_s)
                return servis::Reply::error(504, "Gateway Timeout");
            return sonra == u"502"_s ? servis::Reply::error(502, "Bad Gateway") : servis::Reply::dropped();
        });
        QVERIFY(ac());
        QVERIFY(sepeteKoy({ { 601, 50, 20, 2 } }));
        const auto ode = [&](bool ilk) {
            if (!parcali) {
                e->buton(u"btnNakit"_s)->click();
                return true;
            }
            // A split whose invoice stands posts only its collections, without the dialog.
            if (!ilk && yol == Paths::tahsilatlarOlustur) {
                e->buton(u"btnParcali"_s)->click();
                return true;
            }
            return parcaliNakit60Kart40();
        };
        QVERIFY(ode(true));
        QVERIFY(onayla());
        QVERIFY(f->waitForTitle(u"Uyarı"_s) && f->press(u"Tamam"_s));
        const QString kayip = u"Kaydın yanıtı gelmedi; kaydedilmiş olabilir. Satışın bir sonraki ödemesinde önce bu kayıt aranır."_s;
        QVERIFY(snack(u"Uyarı"_s, kayip));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        // What the cashier must act on stays until it is closed.
        const auto kalici = [&](const QString &mesaj) {
            return std::any_of(f->snacks().cbegin(), f->snacks().cend(),
                [&](const AppFixture::ShownSnack &s) { return s.message == mesaj && s.durationMs == NuvDialogs::kUntilClosed; });
        };
        QVERIFY(kalici(kayip));
        const QString no = e->fisNo();
        QVERIFY(!no.isEmpty());
        const Json ilkFatura = son(parcali ? Paths::faturaOlustur : Paths::faturaOlusturOdemeli);
        const Json &baslik = parcali ? ilkFatura.at("fisBaslik") : ilkFatura.at("fatura").at("fisBaslik");
        QCOMPARE(metin(baslik, "fisNo"), no);
        const QString guid = metin(baslik, "guid");
        QVERIFY(!guid.isEmpty());
        // The sale stays as it was booked.
        e->detayEkle(TblStokKart { .stokId = 602 });
        QVERIFY(f->waitForSnack(u"Uyarı"_s,
            yol == Paths::tahsilatlarOlustur
                ? u"Bu satışın faturası kaydedildi. Tahsilatları alınana ya da satış temizlenene kadar satış değiştirilemez."_s
                : u"Bu satışın kaydına yanıt gelmedi, kaydedilmiş olabilir. Ödemesi alınana ya da satış temizlenene kadar satış değiştirilemez."_s));
        if (yol != Paths::tahsilatlarOlustur)
            QVERIFY(kalici(u"Bu satışın kaydına yanıt gelmedi, kaydedilmiş olabilir. Ödemesi alınana ya da satış temizlenene kadar "
                           u"satış değiştirilemez."_s));
        QCOMPARE(e->sepet().size(), 1);
        if (sonra == u"beklet"_s) {
            e->buton(u"btnBeklet"_s)->click();
            auto *d = dialog<BekletDialog>();
            QVERIFY(d && d->etiketAlani());
            d->etiketAlani()->setText(u"Bekleyen"_s);
            QTest::mouseClick(d->findChild<QPushButton *>(u"beklet"_s), Qt::LeftButton);
            QVERIFY(waitUntil([&] { return e->sepet().isEmpty() && !e->fisNo().isEmpty() && e->fisNo() != no; }));
            QVERIFY(bekletileniGeriAl(u"Bekleyen"_s));
            QCOMPARE(e->fisNo(), no);
        }
        const int once = istek(yol);
        // Paid again at once, a miss is no evidence: the service may still be storing it. It asks, and
        // "Hayır" books nothing; stored meanwhile, it is found.
        if (sonra == u"gec504"_s) {
            QVERIFY(ode(false));
            Route *r = f->waitForTitle(u"Kayıt Belirsiz"_s);
            QVERIFY(r);
            QCOMPARE(r->text(),
                no + u" numaralı faturanın kaydına yanıt gelmedi; fatura kaydedilmiş olabilir, henüz görünmüyor, sunucu hâlâ "
                     u"kaydediyor olabilir; biraz sonra yeniden deneyin. Yeniden kaydedilsin mi?"_s);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(istek(yol), once);
            f->service().store().handle(f->service().requests(yol).front());
        }
        // Paid again once the service would have stored it.
        f->clock().set(f->clock().now().addSecs(OdemeAkisi::kKayitSuresi));
        // An invoice of another screen under the same number: without a guid (of another total, or of
        // the same), or under another guid.
        const bool guidsiz = sonra == u"ayniNo"_s || sonra == u"ayniNoTutar"_s;
        if (guidsiz || sonra == u"baskaGuid"_s) {
            JsonObject eski = f->service().store().rows(u"Belge"_s).front().as_object();
            eski["id"] = 0;
            eski["fisNo"] = json::fromQString(no);
            eski["tarih"] = baslik.at("tarih");
            eski["guid"] = sonra == u"baskaGuid"_s ? Json(json::fromQString(Ortak::createGuid())) : Json(nullptr);
            if (sonra != u"ayniNo"_s)
                eski["netToplam"] = baslik.at("netToplam");
            f->service().store().save(u"Belge"_s, eski);
        }
        // Not stored, its number without a guid is all the read shows.
        const bool soru = guidsiz && !kaydedildi;
        if (sonra == u"okunamadi"_s || soru) {
            if (sonra == u"okunamadi"_s)
                f->service().fail(Paths::faturaListesi, servis::Reply::error(500, "Internal Server Error"), 1);
            QVERIFY(ode(false));
            Route *r = f->waitForTitle(u"Kayıt Belirsiz"_s);
            QVERIFY(r);
            QCOMPARE(r->text(),
                no + u" numaralı faturanın kaydına yanıt gelmedi; fatura kaydedilmiş olabilir, kontrol edilemedi. Yeniden kaydedilsin mi?"_s);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(istek(yol), once);
            QCOMPARE(e->sepet().size(), 1);
        }
        QVERIFY(ode(false));
        if (soru) {
            QVERIFY(f->waitForTitle(u"Kayıt Belirsiz"_s));
            QVERIFY(f->press(u"Evet"_s));
        }
        QVERIFY(snack(u"Başarılı"_s, parcali ? u"Parçalı ödeme — Nakit 60,00 ₺ · Kart 60,00 ₺"_s : u"Nakit ödeme — Hesap"_s));
        QVERIFY(e->sepet().isEmpty());
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(yol), once + (kaydedildi || sonra == u"gec504"_s ? 0 : 1));
        // The read is the invoice list's own, over the days around the sale.
        if (yol != Paths::tahsilatlarOlustur) {
            const Json okuma = son(Paths::faturaListesi);
            QCOMPARE(metin(okuma, "aranan"), QString());
            for (const char *k : { "gonderimDurumu", "tutarMin", "tutarMax", "cariId", "fisTur", "depoId" })
                QCOMPARE(sayi(okuma, k), -1.0);
        }
        // One invoice of the sale, every try with the same keys.
        int faturalar = 0;
        for (const Json &row : f->service().store().rows(u"Belge"_s))
            faturalar += metin(row, "guid") == guid && (sonra == u"yeniNo"_s || metin(row, "fisNo") == no);
        QCOMPARE(faturalar, 1);
        for (const servis::Request &r : f->service().requests(parcali ? Paths::faturaOlustur : Paths::faturaOlusturOdemeli)) {
            const Json b = r.json();
            const Json &h = parcali ? b.at("fisBaslik") : b.at("fatura").at("fisBaslik");
            QCOMPARE(metin(h, "fisNo"), no);
            QCOMPARE(metin(h, "guid"), guid);
        }
        // Each collection once.
        QStringList fisNolari;
        for (const servis::Request &r :
            f->service().requests(parcali ? Paths::tahsilatlarOlustur : Paths::faturaOlusturOdemeli)) {
            const Json b = r.json();
            if (parcali)
                for (const Json &t : b.at("tahsilatlar").as_array())
                    fisNolari << metin(t.at("tahsilat"), "fisNo");
            else
                fisNolari << metin(b.at("tahsilat"), "fisNo");
        }
        fisNolari.removeDuplicates();
        QCOMPARE(fisNolari.size(), parcali ? 2 : 1);
        for (const QString &fisNo : std::as_const(fisNolari)) {
            int kayitli = 0;
            for (const char *tablo : { "KasaFis", "BankaFis" })
                for (const Json &row : f->service().store().rows(QString::fromLatin1(tablo)))
                    kayitli += metin(row, "fisNo") == fisNo;
            QCOMPARE(kayitli, 1);
        }
    }
};

QTEST_MAIN(TestPerakendeOdeme)
#include "tst_perakende_odeme.moc"
