// The session's end while a sale on the screens stands: the same user signs in again over the screens
// ("Oturum Sona Erdi"), whose text and "Çıkış" name what stands as it is then, and the lists,
// pickers and sales screens whose loads the end refused load again once that user is back.

#include "library/classes/odeme.akisi.h"
#include "library/classes/ortak.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/page/list.page.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.genel.h"
#include "library/services/paths.rapor.h"
#include "library/services/paths.servis.h"
#include "library/services/paths.stok.h"
#include "library/services/paths.tanimlar.h"
#include "pages/belge/maliyet.sayfasi.h"
#include "pages/cari/cari.listele.h"
#include "pages/e-fatura/gelen/gelen.faturalar.sayfasi.h"
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"
#include "pages/moduller/cafe.restorant/satis/masalar.h"
#include "pages/moduller/servis/servis.malzemeleri/servis.malzemeleri.h"
#include "pages/raporlar/finans/genel.durum.raporu.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"
#include "pages/stok/fiyatlar/toplu.fiyat.guncelle.h"
#include "pages/stok/stok.depo.durumlari.h"
#include "pages/stok/stok.fiyat.gecmisi.h"
#include "servis/device.bridge.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kSatis = u"Perakende satış"_s;

// The count under a list's grid ("9 kayıt").
QString kayitSayisi(const ListPage *page)
{
    if (page->table())
        for (const QLabel *l : page->table()->findChildren<QLabel *>())
            if (l->text().endsWith(u" kayıt"_s))
                return l->text();
    return {};
}

} // namespace

class TestOturumSonu : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<servis::DeviceBridge> bridge;
    std::unique_ptr<QObject> ekran; // the sales screen the sale's flow belongs to
    std::unique_ptr<OdemeAkisi> akis;
    QCoro::Task<std::optional<JsonObject>> gonderim;
    // What the register answers a sale's send: a receipt, or a refusal; held until released.
    bool kesilir = true;
    bool tutulur = false;

    // Sends the screen's sale to the register, as a payment does.
    void yazarkasayaGonder()
    {
        const JsonArray kalemler { *YazarkasaSatis::kalem(u"Çay"_s, 10, 1, 10, 0, 1).deger };
        const JsonArray odemeler { JsonObject { { "paymentType", "nakit" }, { "amountKurus", 1000 } } };
        gonderim = akis->yazarkasaGonder(
            { true, u"127.0.0.1"_s, bridge->port() }, kalemler, odemeler, OdemeAkisi::fisAnahtari(kalemler, odemeler), {});
    }
    bool satisDuruyor() const { return OdemeAkisi::duruyor(akis->satis()); }
    // The re-sign-in's text for these sales.
    static QString metin(const QString &duran)
    {
        return u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın.\nYazarkasa fişi ya da faturası duran satışlar var:\n"_s + kSatis
            + u": "_s + duran + u"\nAynı kullanıcıyla giriş yapınca bu satışlar ekranda kaldığı gibi devam eder."_s;
    }
    int listeIstekleri() const { return int(f->service().requests(Paths::cariListele).size()); }
    // Another account signs in over the dialog `r` and is refused: the dialog stands again, and what
    // that sign-in set off has ended.
    bool baskaHesapReddedilir(Route *r)
    {
        f->service().on(Paths::authenticate, [this](const servis::Request &istek) {
            Json cevap = *json::parse(f->service().store().handle(istek)->body);
            cevap.at("resultObject").at("jwtAuthenticate").at("kullanici").as_object()["id"] = 99;
            return servis::Reply::json(cevap);
        });
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"demo1234"_s);
        const bool reddedildi = r->pressButton(u"Giriş yap"_s) && f->waitForTitle(u"Uyarı"_s) && f->press(u"Tamam"_s)
            && f->waitForTitle(u"Oturum Sona Erdi"_s) && waitForTransfersEnded();
        f->service().clearScripts();
        return reddedildi;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .demoFirm = true });
        QVERIFY(f->signIn());
        f->showPage(new QWidget); // the sign-in screen under the screens
        bridge = std::make_unique<servis::DeviceBridge>();
        QVERIFY(bridge->listen());
        kesilir = true;
        tutulur = false;
        bridge->on(u"sale_transaction"_s, [this](const servis::BridgeRequest &) {
            servis::BridgeReply r = kesilir ? servis::BridgeReply::ok() : servis::BridgeReply::failed(u"Kağıt bitti"_s);
            if (kesilir)
                r.body = JsonObject { { "ok", true }, { "receiptNo", "F-1" } };
            r.held = tutulur;
            return r;
        });
        ekran = std::make_unique<QObject>();
        akis = std::make_unique<OdemeAkisi>(ekran.get());
        akis->setAd(kSatis);
    }
    void cleanup()
    {
        f->closeWindow();
        akis.reset();
        ekran.reset();
        bridge.reset();
        f.reset();
    }

    // The register answers the sale's send while "Oturum Sona Erdi" is up: its text follows, and
    // "Çıkış" names the receipt that now stands (or, with nothing standing any more, leaves at once).
    // A receipt printed while "Çıkış" asks is asked about again.
    void yazarkasaYanitiDialogAcikken_data()
    {
        QTest::addColumn<bool>("kesildi"); // the register printed (else it refused)
        QTest::addColumn<bool>("soruda"); // it answers while "Çıkış" asks (else before it is pressed)
        QTest::newRow("a receipt printed meanwhile") << true << false;
        QTest::newRow("the send refused meanwhile") << false << false;
        QTest::newRow("a receipt printed while Çıkış asks") << true << true;
    }
    void yazarkasaYanitiDialogAcikken()
    {
        QFETCH(bool, kesildi);
        QFETCH(bool, soruda);
        kesilir = kesildi;
        tutulur = true;
        yazarkasayaGonder();
        QVERIFY(waitUntil([&] { return bridge->requests(u"sale_transaction"_s).size() == 1; }));
        QVERIFY(satisDuruyor());
        f->service().fail(Paths::cariListele, servis::Reply::error(401, "Unauthorized"), 1);
        f->navigator().push(new Route(Route::Kind::Page, new CariListele(1)));
        Route *r = f->waitForTitle(u"Oturum Sona Erdi"_s);
        QVERIFY(r);
        const QString bekleniyor = metin(u"Yazarkasa yanıtı bekleniyor."_s);
        QCOMPARE(r->text(), bekleniyor);
        auto *aciklama = r->findChild<QLabel *>(u"aciklama"_s);
        QVERIFY(aciklama);
        QCOMPARE(aciklama->text(), bekleniyor);
        const auto soru = [&](const QString &duran) -> QString {
            return u"Yazarkasa fişi ya da faturası duran satışlar var:\n"_s + kSatis + u": "_s + duran
                + u"\nBu satışlar kapatılmadan çıkmak istiyor musunuz?"_s;
        };
        // The question, or the sign-in screen alone.
        const auto cikis = [&] {
            return f->waitForTop([&](Route *t) { return t->title() == u"Çıkış"_s || f->navigator().routes().size() == 1; });
        };

        if (soruda) {
            QVERIFY(r->pressButton(u"Çıkış"_s));
            Route *ilk = cikis();
            QVERIFY(ilk);
            QCOMPARE(ilk->text(), soru(u"Yazarkasa yanıtı bekleniyor."_s));
            bridge->release();
            QVERIFY(waitUntil([&] { return !akis->satis().kesilenler.isEmpty(); }));
            QVERIFY(ilk->pressButton(u"Evet"_s));
            QVERIFY(waitUntil([&] { return f->top() != ilk; }));
        } else {
            bridge->release();
            const QString simdi = kesildi ? metin(u"Yazarkasa fişi kesildi (Fiş No: F-1)."_s)
                                          : u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın."_s;
            QVERIFY2(waitUntil([&] { return r->text() == simdi && aciklama->text() == simdi; }), qPrintable(r->text()));
            QCOMPARE(satisDuruyor(), kesildi);
            QVERIFY(r->pressButton(u"Çıkış"_s));
        }
        Route *son = cikis();
        QVERIFY(son);
        if (kesildi) {
            QCOMPARE(son->title(), u"Çıkış"_s);
            QCOMPARE(son->text(), soru(u"Yazarkasa fişi kesildi (Fiş No: F-1)."_s));
            QVERIFY(son->pressButton(u"Evet"_s));
        }
        QVERIFY(waitUntil([&] { return f->navigator().routes().size() == 1; }));
        QVERIFY(!Ortak::token());
    }

    // A sale that came to stand while the session's plain alert was up (its flow went on and sent it to
    // the register) keeps the screens once the alert is closed: the same user signs in again over them.
    void alertAcikkenDuranSatis()
    {
        f->service().fail(Paths::cariListele, servis::Reply::error(401, "Unauthorized"), 1);
        auto *liste = new CariListele(1);
        f->navigator().push(new Route(Route::Kind::Page, liste));
        Route *uyari = f->waitForTitle(u"Uyarı"_s);
        QVERIFY(uyari);
        QCOMPARE(uyari->text(), u"Oturumunuz sona erdi. Lütfen tekrar giriş yapın."_s);
        tutulur = true;
        yazarkasayaGonder();
        QVERIFY(waitUntil([&] { return bridge->requests(u"sale_transaction"_s).size() == 1; }));
        QVERIFY(uyari->pressButton(u"Tamam"_s));
        Route *r
            = f->waitForTop([&](Route *t) { return t->title() == u"Oturum Sona Erdi"_s || f->navigator().routes().size() == 1; });
        QVERIFY(r);
        QCOMPARE(r->title(), u"Oturum Sona Erdi"_s);
        QCOMPARE(r->text(), metin(u"Yazarkasa yanıtı bekleniyor."_s));
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"demo1234"_s);
        QVERIFY(r->pressButton(u"Giriş yap"_s));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == liste && liste->answered(); }));
        bridge->release();
        QVERIFY(waitUntil([&] { return !akis->satis().kesilenler.isEmpty(); }));
    }

    // After the same user signed in again, the lists and pickers whose loads the session's end refused
    // load again: the one whose refusal brought the dialog and the one refused silently after it. A
    // sign-in refused for another account before it loads nothing. Nothing is sent to the register again.
    void listelerYenidenYuklenir_data()
    {
        QTest::addColumn<bool>("baskaHesap"); // another account signs in first
        QTest::newRow("the same user") << false;
        QTest::newRow("another account first") << true;
    }
    void listelerYenidenYuklenir()
    {
        QFETCH(bool, baskaHesap);
        yazarkasayaGonder();
        QVERIFY(waitUntil([&] { return !akis->satis().kesilenler.isEmpty(); }));
        auto *liste = new CariListele(1);
        f->navigator().push(new Route(Route::Kind::Page, liste));
        QVERIFY(waitUntil([&] { return liste->answered() && !liste->loadInFlight(); }));
        QCOMPARE(kayitSayisi(liste), u"9 kayıt"_s);

        f->service().fail(Paths::cariListele, servis::Reply::error(401, "Unauthorized"), 2);
        liste->reload();
        auto *secici = new CariListele(2);
        auto secim = ListPage::pickOne(secici);
        Route *r = f->waitForTitle(u"Oturum Sona Erdi"_s);
        QVERIFY(r);
        // Whichever came first waits for the dialog; the other has ended without rows.
        QVERIFY(waitUntil([&] { return listeIstekleri() == 3 && liste->loadInFlight() != secici->loadInFlight(); }));
        QCOMPARE(liste->loads(), 1);
        QCOMPARE(secici->loads(), 0);

        if (baskaHesap) {
            QVERIFY(baskaHesapReddedilir(r));
            QCOMPARE(listeIstekleri(), 3);
        }
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"demo1234"_s);
        QVERIFY(r->pressButton(u"Giriş yap"_s));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == secici; }));
        QVERIFY2(waitUntil([&] { return listeIstekleri() == 5 && !liste->loadInFlight() && !secici->loadInFlight(); }),
            qPrintable(QString::number(listeIstekleri())));
        QCOMPARE(kayitSayisi(secici), u"9 kayıt"_s);
        QCOMPARE(kayitSayisi(liste), u"9 kayıt"_s);
        QCOMPARE(liste->loads(), 2);
        QCOMPARE(secici->loads(), 1);
        QCOMPARE(bridge->requests(u"sale_transaction"_s).size(), 1);
        QCOMPARE(akis->satis().kesilenler.size(), 1);
        f->top()->pop();
        QVERIFY(waitUntil([&] { return secim.isReady(); }));
    }

    // The screens that load their rows themselves do the same: the load the session's end refused
    // is sent again once the same user is back.
    void ekranlarYenidenYukler_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<QString>("yol"); // its load's
        QTest::newRow("general state report") << u"genelDurum"_s << Paths::genelDurumRaporu;
        QTest::newRow("a card's warehouses") << u"depoDurumlari"_s << Paths::envanterRaporu;
        QTest::newRow("a card's price history") << u"fiyatGecmisi"_s << Paths::stokHareketleri;
        QTest::newRow("a card's costs") << u"maliyet"_s << Paths::stokKartMaliyet;
        QTest::newRow("service materials") << u"servisMalzemeleri"_s << Paths::servisMalzemeListele;
        QTest::newRow("label printing") << u"barkod"_s << Paths::stokListele;
        QTest::newRow("bulk price update") << u"topluFiyat"_s << Paths::stokTumFiyatlar;
        QTest::newRow("incoming e-invoices") << u"gelenFaturalar"_s << u"/VuviEFatura/GelenFaturaListesi"_s;
    }
    void ekranlarYenidenYukler()
    {
        QFETCH(QString, ekran);
        QFETCH(QString, yol);
        yazarkasayaGonder();
        QVERIFY(waitUntil([&] { return !akis->satis().kesilenler.isEmpty(); }));
        const Json kart = *f->service().store().readRow(u"Stok"_s, 4);
        static const QHash<qint64, double> maliyetFiyati { { 4, 10.0 } };
        const QHash<QString, std::function<QWidget *()>> ekranlar {
            { u"genelDurum"_s, [] { return new GenelDurumRaporu; } },
            { u"depoDurumlari"_s, [&] { return new StokDepoDurumlari(kart); } },
            { u"fiyatGecmisi"_s, [] { return new StokFiyatGecmisi(4, u"Kahve"_s, -1, QString()); } },
            { u"maliyet"_s, [] { return new StokMaliyetSayfasi(QList<qint64>() << 4, maliyetFiyati); } },
            { u"servisMalzemeleri"_s, [] { return new ServisMalzemeleri(1); } },
            { u"barkod"_s, [] { return new BarkodYazdirV2Page; } },
            { u"topluFiyat"_s, [] { return new TopluFiyatGuncelle; } },
            { u"gelenFaturalar"_s, [] { return new GelenFaturalarSayfasi; } },
        };
        QWidget *sayfa = ekranlar.value(ekran)();
        const int once = int(f->service().requests(yol).size());
        f->service().fail(yol, servis::Reply::error(401, "Unauthorized"), 1);
        f->navigator().push(new Route(Route::Kind::Page, sayfa));
        if (ekran == u"topluFiyat"_s)
            sayfa->findChild<QPushButton *>(u"filtrele"_s)->click();
        Route *r = f->waitForTitle(u"Oturum Sona Erdi"_s);
        QVERIFY(r);
        QCOMPARE(int(f->service().requests(yol).size()), once + 1);
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"demo1234"_s);
        QVERIFY(r->pressButton(u"Giriş yap"_s));
        QVERIFY2(waitUntil([&] { return int(f->service().requests(yol).size()) == once + 2; }),
            qPrintable(QString::number(f->service().requests(yol).size() - once)));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == sayfa; }));
    }

    // The sales screens' own loads the session's end refused load again once the same user is back:
    // the retail grid and its groups and the document number, the floor plan and its working day,
    // the table screen's menu and customer, the tables to move an order to. A sign-in refused for
    // another account loads nothing. Nothing goes to the register again.
    void satisEkranlariYenidenYukler_data()
    {
        QTest::addColumn<QString>("ekran");
        QTest::addColumn<QString>("yol"); // the load the 401 meets
        QTest::addColumn<bool>("baskaHesap"); // another account signs in first
        const QList<std::pair<const char *, std::pair<QString, QString>>> ekranlar {
            { "retail grid", { u"perakende"_s, Paths::stokListele } },
            { "retail document number", { u"perakende"_s, Paths::fisNoGetir } },
            { "floor plan", { u"masalar"_s, Paths::masaListeleDetayli } },
            { "floor's working day", { u"masalar"_s, Paths::depoGetirId } },
            { "table menu", { u"masaSatis"_s, Paths::menuListele } },
            { "table customer", { u"masaSatis"_s, Paths::cariGetirId } },
            { "tables to move to", { u"masaTasi"_s, Paths::masaListeleDetayli } },
        };
        for (const auto &[ad, ekran] : ekranlar) {
            QTest::addRow("%s, the same user", ad) << ekran.first << ekran.second << false;
            QTest::addRow("%s, another account first", ad) << ekran.first << ekran.second << true;
        }
    }
    void satisEkranlariYenidenYukler()
    {
        QFETCH(QString, ekran);
        QFETCH(QString, yol);
        QFETCH(bool, baskaHesap);
        yazarkasayaGonder();
        QVERIFY(waitUntil([&] { return !akis->satis().kesilenler.isEmpty(); }));
        const auto istekler = [&] { return int(f->service().requests(yol).size()); };
        const auto yetkisiz = [&] { f->service().fail(yol, servis::Reply::error(401, "Unauthorized"), 1); };
        std::function<bool()> yuklendi;
        std::optional<QCoro::Task<std::optional<TblCrMasa>>> secim;
        if (ekran == u"perakende"_s) {
            yetkisiz();
            QPointer<PerakendeSatisEkrani> e = new PerakendeSatisEkrani;
            f->navigator().push(new Route(Route::Kind::Page, e));
            yuklendi = [e, yol] {
                return e
                    && (yol == Paths::fisNoGetir ? !e->fisNo().isEmpty() : e->filtreliStokSayisi() > 0 && !e->stoklar().empty());
            };
        } else if (ekran == u"masalar"_s) {
            yetkisiz();
            QPointer<Masalar> m = new Masalar;
            f->navigator().push(new Route(Route::Kind::Page, m));
            yuklendi = [m] {
                return m && !m->yukleniyor() && !m->masalar().isEmpty() && !m->izgara()->kartlar().isEmpty()
                    && m->calismaGunu().has_value();
            };
        } else if (ekran == u"masaTasi"_s) {
            yetkisiz();
            secim = MasaTasiDialog::sec(3, false, u"Masa Taşı"_s);
            yuklendi = [this] {
                for (Route *r : f->navigator().routes())
                    if (const auto *d = qobject_cast<MasaTasiDialog *>(r->content()))
                        return !d->yukleniyor() && !d->filtreli().isEmpty();
                return false;
            };
        } else {
            TblCrMasa masa;
            masa.id = 3;
            masa.masaAdi = u"5"_s;
            // The customer is read as the screen opens; the menu loads again from the search field left
            // empty, once the screen is open.
            const bool cari = yol == Paths::cariGetirId;
            if (cari)
                yetkisiz();
            QPointer<MasaSatisEkrani> e = new MasaSatisEkrani(3, u"5"_s, masa);
            f->navigator().push(new Route(Route::Kind::Page, e));
            if (!cari) {
                QVERIFY(waitUntil([&] { return e && !e->yukleniyor() && !e->sepet().menu().isEmpty(); }));
                QVERIFY(waitForTransfersEnded());
                yetkisiz();
                e->aramaAlani()->clear();
                QTest::keyClick(e->aramaAlani(), Qt::Key_Return);
            }
            yuklendi = [e, cari] { return e && (cari ? e->cariUnvani().has_value() : !e->sepet().menu().isEmpty()); };
        }
        Route *r = f->waitForTitle(u"Oturum Sona Erdi"_s);
        QVERIFY(r);
        QVERIFY(waitForTransfersEnded());
        const int once = istekler();
        if (baskaHesap) {
            QVERIFY(baskaHesapReddedilir(r));
            QCOMPARE(istekler(), once);
        }
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"demo1234"_s);
        QVERIFY(r->pressButton(u"Giriş yap"_s));
        QVERIFY2(waitUntil([&] { return istekler() > once && yuklendi(); }), qPrintable(QString::number(istekler() - once)));
        QCOMPARE(bridge->requests(u"sale_transaction"_s).size(), 1);
        QCOMPARE(akis->satis().kesilenler.size(), 1);
        if (secim) {
            f->top()->pop();
            QVERIFY(waitUntil([&] { return secim->isReady(); }));
        }
    }
};

QTEST_MAIN(TestOturumSonu)
#include "tst_oturum_sonu.moc"
