// Captions the program writes in capitals, read from the screens that show them: the Turkish
// capitals ("i" gives "İ", "ı" gives "I"), never a dotless "I" for an "i".

#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/widgets/header.bar.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "pages/belge/siparis.detay.ekle.h"
#include "pages/fisler/fatura/perakende/yazici.ayarlari.sayfasi.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"
#include "platform/doubles.dialogs.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace testing;

class TestBuyukHarf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rule_data();
    void rule();
    void captions_data();
    void captions();
};

void TestBuyukHarf::rule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("upper");
    QTest::newRow("dotted i") << u"Genel İzinler"_s << u"GENEL İZİNLER"_s;
    QTest::newRow("dotless ı") << u"Giriş Ekranı"_s << u"GİRİŞ EKRANI"_s;
    // Letters already in capitals, the ampersand, digits and spaces come through unchanged.
    QTest::newRow("other letters") << u"çöğüş ÇÖĞÜŞ & 12"_s << u"ÇÖĞÜŞ ÇÖĞÜŞ & 12"_s;
    QTest::newRow("capitals stay") << u"İI"_s << u"İI"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestBuyukHarf::rule()
{
    QFETCH(QString, text);
    QFETCH(QString, upper);
    QCOMPARE(Ortak::buyukHarf(text), upper);
}

// Each screen's captions, as its labels show them.
void TestBuyukHarf::captions_data()
{
    // The key that picks the branch in captions(); a new screen needs both a row here and a branch
    // there.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("user editor groups") << u"kullanici"_s
                                        << QStringList { u"GENEL İZİNLER"_s, u"GİRİŞ EKRANI"_s, u"MÜŞTERİ EKRANI"_s,
                                               u"FİYAT YETKİLERİ"_s, u"İSKONTO YETKİLERİ"_s };
    QTest::newRow("printer settings") << u"yazici"_s
                                      << QStringList { u"SAYFA GENİŞLİĞİ"_s, u"AĞ YAZICISI (OPSİYONEL)"_s, u"KARAKTER SETİ"_s };
    QTest::newRow("document line editor") << u"satir"_s << QStringList { u"MİKTAR & FİYAT"_s, u"İNDİRİMLER (%)"_s, u"DİĞER"_s };
    QTest::newRow("invoice details") << u"fatura"_s << QStringList { u"FİŞ NO"_s, u"TARİH"_s, u"DÖVİZ / KUR"_s };
    QTest::newRow("profile initials") << u"profil"_s << QStringList { u"İI"_s };
    QTest::newRow("header avatar") << u"avatar"_s << QStringList { u"İ"_s };
}

void TestBuyukHarf::captions()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, captions);
    AppFixture f({ .demoFirm = true });
    QStringList shown;
    if (screen == u"kullanici"_s) {
        // Id 0 opens the editor for a new user. The modal's task is held in t for as long as the
        // labels are read.
        auto *e = new KullaniciEkleGuncelle(0);
        auto t = NuvDialogs::showPageInModal(e);
        QVERIFY(topContent<KullaniciEkleGuncelle>(f));
        shown = labelTexts(e);
    } else if (screen == u"yazici"_s) {
        // Starts from fresh storage, so printer settings left by an earlier test cannot affect the
        // page, and waits until it is ready.
        NuvStorage::resetForTests();
        VERIFY_FLOW_ENDS(NuvStorage::ready());
        // Replaces the real printing before the page is built, because the page loads its printer
        // list on opening.
        platform::setPrinting(std::make_unique<platform::RecordingPrinting>());
        auto *s = new YaziciAyarlariSayfasi;
        f.showPage(s);
        QVERIFY(waitUntil([&] { return !s->yazicilarYukleniyor(); }));
        shown = labelTexts(s);
        f.closeWindow();
        platform::setPrinting(nullptr);
    } else if (screen == u"satir"_s) {
        TblSiparisDetay l;
        l.stokAdi = u"Çay"_s;
        l.miktar = 1;
        l.birimFiyat = 10;
        auto t = SiparisDetayEkle::duzenle(l, QString());
        auto *e = topContent<SiparisDetayEkle>(f);
        QVERIFY(e);
        shown = labelTexts(e);
    } else if (screen == u"fatura"_s) {
        f.service().answer(u"/Belge/FaturaveDetaylari"_s,
            Json(JsonObject { { "resultCode", 0 },
                { "resultObject",
                    JsonObject { { "baslik", JsonObject { { "fisNo", "F1" } } }, { "detaylar", JsonArray {} } } } }));
        // The reply is canned, so the document with id 5 need not exist; an empty line list is
        // enough for the captions.
        auto *detay = new FaturaIrsaliyeDetay(5, 1);
        f.showPage(detay);
        QVERIFY(waitUntil([&] { return detay->yuklendi(); }));
        shown = labelTexts(detay);
    } else if (screen == u"profil"_s) {
        // The name has a dotted "i" and a dotless "ı" as its initials, so "İI" comes out only if
        // both are converted by the Turkish rule.
        Ortak::setGirisBilgisi(
            *json::parse(QByteArray(R"({"resultObject":{"jwtAuthenticate":{"kullanici":{"tamAd":"ismail ılgaz"}}}})")));
        auto *page = new ProfilSayfasi;
        f.showPage(page);
        shown << page->findChild<QLabel *>(u"basHarfler"_s)->text();
        // The login data is global, so it is removed before other rows run.
        Ortak::clearGirisBilgisi();
    } else if (screen == u"avatar"_s) {
        // The avatar is asked for its letter directly, without being shown.
        Avatar avatar(u"ismail"_s);
        shown << avatar.initial();
    }
    // Each expected caption has to be among the labels, which may hold others too. A failure lists
    // what was shown.
    for (const QString &c : std::as_const(captions))
        QVERIFY2(shown.contains(c), qPrintable(c + u" not among: "_s + shown.join(u" | "_s)));
}

QTEST_MAIN(TestBuyukHarf)
#include "tst_buyuk_harf.moc"
