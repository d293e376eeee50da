#include "library/classes/ortak.h"
#include "library/classes/snack.bar.h"
#include "library/components/progress.ring.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace testing;

namespace {

// The value shown by the info row with this caption in the card with this title.
QString rowValue(ProfilSayfasi *page, const QString &card, const QString &caption)
{
    for (QWidget *c : page->findChildren<QWidget *>(u"profilKart"_qs)) {
        if (c->property("baslik").toString() != card)
            continue;
        for (QWidget *row : c->findChildren<QWidget *>(u"bilgiSatiri"_qs))
            if (row->property("baslik").toString() == caption)
                return row->findChild<QLabel *>(u"deger"_qs)->text();
    }
    return u"<none>"_qs;
}

} // namespace

class TestProfil : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsSignedInUser();
    void fallbacks_data();
    void fallbacks();
    void initials_data();
    void initials();
    void appBar();
    void passwordValidation_data();
    void passwordValidation();
    void passwordChanged();
    void passwordRefused();
    void databaseUpdate_data();
    void databaseUpdate();
};

void TestProfil::showsSignedInUser()
{
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi(false);
    f.showPage(page);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_qs, u"Ad Soyad"_qs), u"Ayşe Demir"_qs);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_qs, u"Kullanıcı Adı"_qs), u"demo@vorlrezed.test"_qs);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_qs, u"Unvan"_qs), u"Genel Müdür"_qs);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_qs, u"Telefon"_qs), u"0532 555 10 01"_qs);
    QCOMPARE(rowValue(page, u"Şirket Bilgileri"_qs, u"Şirket Kodu"_qs), u"ABN-000123"_qs);
    QCOMPARE(rowValue(page, u"Şirket Bilgileri"_qs, u"Veritabanı"_qs), u"vorl_demo_firma"_qs);
    QCOMPARE(page->findChild<QLabel *>(u"basHarfler"_qs)->text(), u"AD"_qs);
    // Nothing is loaded on opening.
    QCOMPARE(f.service().requests(u"/Kullanici/VeritabaniGuncelle"_qs).size(), 0);
    QCOMPARE(page->findChild<QTabBar *>()->tabText(1), u"Şifre Değiştir"_qs);
}

void TestProfil::fallbacks_data()
{
    QTest::addColumn<QString>("signIn");
    QTest::addColumn<QStringList>("shown"); // tamAd, initials, gsm, mail, cariUnvan, cariTelefon, veritabani
    QTest::newRow("nothing") << u"null"_qs
                             << QStringList{u"Kullanıcı"_qs, u"K"_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs};
    QTest::newRow("no kullanici") << uR"({"resultObject":{"jwtAuthenticate":{"kullaniciMail":"a@b.co","cari":{}}}})"_qs
                                  << QStringList{u"Kullanıcı"_qs, u"K"_qs, u"-"_qs, u"a@b.co"_qs, u"-"_qs, u"-"_qs, u"-"_qs};
    QTest::newRow("empty texts")
        << uR"({"resultObject":{"jwtAuthenticate":{"kullanici":{"tamAd":"ali veli","gsm":""},"cari":{"unvan":"","telefon":"","veritabani":42}}}})"_qs
        << QStringList{u"ali veli"_qs, u"AV"_qs, u"-"_qs, u"-"_qs, QString(), u"-"_qs, u"42"_qs};
    QTest::newRow("level not an object") << uR"({"resultObject":{"jwtAuthenticate":[1,2]}})"_qs
                                         << QStringList{u"Kullanıcı"_qs, u"K"_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs, u"-"_qs};
}

void TestProfil::fallbacks()
{
    QFETCH(QString, signIn);
    QFETCH(QStringList, shown);
    AppFixture f;
    Ortak::setGirisBilgisi(*json::parse(signIn.toUtf8()));
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    QCOMPARE((QStringList{page->tamAd(), page->initialsText(), page->gsm(), page->kullaniciMail(), page->cariUnvan(),
                          page->cariTelefon(), page->veritabani()}),
             shown);
    QCOMPARE(rowValue(page, u"Şirket Bilgileri"_qs, u"Şirket Adı"_qs), shown[4]);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_qs, u"Telefon"_qs), shown[2]);
}

void TestProfil::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << u"Ayşe Demir"_qs << u"AD"_qs;
    QTest::newRow("three words") << u"ayşe nur demir"_qs << u"AD"_qs;
    QTest::newRow("one word") << u"ismail"_qs << u"I"_qs;
    QTest::newRow("two blanks between") << u"Ali  Veli"_qs << u"AV"_qs;
    QTest::newRow("outer blanks") << u"  ali  "_qs << u"A"_qs;
    QTest::newRow("blanks only") << u"   "_qs << u"K"_qs;
    QTest::newRow("empty") << QString() << u"K"_qs;
}

void TestProfil::initials()
{
    QFETCH(QString, name);
    QFETCH(QString, initials);
    QCOMPARE(ProfilSayfasi::initialsOf(name), initials);
}

void TestProfil::appBar()
{
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    f.showPage(new QWidget);
    auto *page = new ProfilSayfasi(true);
    Route *route = f.showPage(page);
    QVERIFY(page->findChild<QWidget *>(u"profilAppBar"_qs));
    QTest::mouseClick(page->findChild<QWidget *>(u"geri"_qs), Qt::LeftButton);
    QVERIFY(waitUntil([&] { return route->isPopped(); }));

    auto *inTab = new ProfilSayfasi(false);
    f.showPage(inTab);
    QVERIFY(!inTab->findChild<QWidget *>(u"profilAppBar"_qs));
}

void TestProfil::passwordValidation_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("alert");
    const QString fill = u"Tüm alanları doldurunuz."_qs;
    QTest::newRow("all empty") << QString() << QString() << QString() << fill;
    QTest::newRow("current empty") << QString() << u"yeni1234"_qs << u"yeni1234"_qs << fill;
    QTest::newRow("new empty") << u"demo1234"_qs << QString() << u"yeni1234"_qs << fill;
    QTest::newRow("repeat empty") << u"demo1234"_qs << u"yeni1234"_qs << QString() << fill;
    QTest::newRow("blanks only") << u"demo1234"_qs << u"   "_qs << u"   "_qs << fill;
    QTest::newRow("mismatch before length") << u"demo1234"_qs << u"abc"_qs << u"abd"_qs
                                            << u"Yeni şifre ve tekrarı eşleşmiyor."_qs;
    QTest::newRow("three letters") << u"demo1234"_qs << u"abc"_qs << u"abc"_qs
                                   << u"Yeni şifre en az 4 karakter olmalıdır."_qs;
    QTest::newRow("trimmed to three") << u"demo1234"_qs << u" abc "_qs << u"abc"_qs
                                      << u"Yeni şifre en az 4 karakter olmalıdır."_qs;
}

void TestProfil::passwordValidation()
{
    QFETCH(QString, current);
    QFETCH(QString, fresh);
    QFETCH(QString, repeat);
    QFETCH(QString, alert);
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    page->findChild<QTabBar *>()->setCurrentIndex(1);
    QTest::keyClicks(page->findChild<QLineEdit *>(u"mevcutSifre"_qs), current);
    QTest::keyClicks(page->findChild<QLineEdit *>(u"yeniSifre"_qs), fresh);
    QTest::keyClicks(page->findChild<QLineEdit *>(u"tekrarSifre"_qs), repeat);
    QTest::mouseClick(page->findChild<QPushButton *>(u"sifremiGuncelle"_qs), Qt::LeftButton);
    Route *r = f.waitForTitle(u"Uyarı"_qs);
    QVERIFY(r);
    QCOMPARE(r->text(), alert);
    QVERIFY(!page->sifreMesgul());
    QVERIFY(f.press(u"Tamam"_qs));
    QCOMPARE(f.service().requests(u"/Tanimlar/KullaniciSifreDegistir"_qs).size(), 0);
    // What was typed stays.
    QCOMPARE(page->findChild<QLineEdit *>(u"yeniSifre"_qs)->text(), fresh);
}

void TestProfil::passwordChanged()
{
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    auto *current = page->findChild<QLineEdit *>(u"mevcutSifre"_qs);
    auto *fresh = page->findChild<QLineEdit *>(u"yeniSifre"_qs);
    auto *repeat = page->findChild<QLineEdit *>(u"tekrarSifre"_qs);
    current->setText(u" demo1234"_qs);
    fresh->setText(u"yeni5678 "_qs);
    repeat->setText(u"yeni5678"_qs);
    // The eye shows the new password; the change leaves that as it is.
    fresh->findChild<QAction *>(u"goz"_qs)->trigger();
    QCOMPARE(fresh->echoMode(), QLineEdit::Normal);
    QCOMPARE(current->echoMode(), QLineEdit::Password);

    auto *button = page->findChild<BusyButton *>(u"sifremiGuncelle"_qs);
    button->click();
    QVERIFY(page->sifreMesgul());
    QVERIFY(button->isBusy());
    button->click(); // a second press while busy sends nothing more
    QVERIFY(waitUntil([&] { return !page->sifreMesgul(); }));
    QCOMPARE(f.service().requests(u"/Tanimlar/KullaniciSifreDegistir"_qs).size(), 1);
    const auto req = f.service().lastRequest(u"/Tanimlar/KullaniciSifreDegistir"_qs);
    QCOMPARE(req.body, QByteArray(R"({"KullaniciAdi":"demo@vorlrezed.test","EskiSifre":"demo1234","YeniSifre":"yeni5678"})"));
    QCOMPARE(f.overlayCount(), 0);
    QVERIFY(SnackBar::current());
    QCOMPARE(SnackBar::current()->title(), u"Başarılı"_qs);
    QCOMPARE(SnackBar::current()->message(), u"Şifreniz başarıyla güncellendi."_qs);
    QVERIFY(current->text().isEmpty() && fresh->text().isEmpty() && repeat->text().isEmpty());
    QCOMPARE(fresh->echoMode(), QLineEdit::Normal);
    // The service now takes the new password.
    QVERIFY(f.signIn(u"demo@vorlrezed.test"_qs, u"yeni5678"_qs));
}

void TestProfil::passwordRefused()
{
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    page->findChild<QLineEdit *>(u"mevcutSifre"_qs)->setText(u"yanlis"_qs);
    page->findChild<QLineEdit *>(u"yeniSifre"_qs)->setText(u"yeni5678"_qs);
    page->findChild<QLineEdit *>(u"tekrarSifre"_qs)->setText(u"yeni5678"_qs);
    page->findChild<QPushButton *>(u"sifremiGuncelle"_qs)->click();
    Route *r = f.waitForTitle(u"Hata"_qs);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Mevcut şifre hatalı."_qs);
    QVERIFY(page->sifreMesgul());
    QVERIFY(f.press(u"Tamam"_qs));
    QVERIFY(waitUntil([&] { return !page->sifreMesgul(); }));
    QCOMPARE(page->findChild<QLineEdit *>(u"mevcutSifre"_qs)->text(), u"yanlis"_qs);

    // No answer: the client's own alert first, then the page's fallback.
    f.service().fail(u"/Tanimlar/KullaniciSifreDegistir"_qs, servis::Reply::error(500, "down"), 1);
    page->findChild<QPushButton *>(u"sifremiGuncelle"_qs)->click();
    r = f.waitForTitle(u"Uyarı"_qs);
    QVERIFY(r);
    QVERIFY(f.press(u"Tamam"_qs));
    r = f.waitForTitle(u"Hata"_qs);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Şifre değiştirilemedi."_qs);
    QVERIFY(f.press(u"Tamam"_qs));
}

void TestProfil::databaseUpdate_data()
{
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<QString>("alert");
    QTest::newRow("updated") << uR"({"resultCode":0,"resultObject":{"basarili":true,"guncellendi":true}})"_qs
                             << u"Veritabanınız başarıyla güncellendi."_qs << QString();
    QTest::newRow("already current") << uR"({"resultCode":0,"resultObject":{"basarili":true,"guncellendi":false}})"_qs
                                     << u"Veritabanınız zaten güncel."_qs << QString();
    QTest::newRow("1 is not true") << uR"({"resultCode":0,"resultObject":{"basarili":1,"guncellendi":true}})"_qs
                                   << QString() << u"Veritabanı güncellenirken bir hata oluştu."_qs;
    QTest::newRow("refused with message") << uR"({"resultCode":1,"resultMessage":"Yetkiniz yok.","resultObject":{"basarili":false}})"_qs
                                          << QString() << u"Yetkiniz yok."_qs;
    QTest::newRow("nothing, no message") << uR"({"resultCode":1})"_qs << QString()
                                         << u"Veritabanı güncellenirken bir hata oluştu."_qs;
    QTest::newRow("not an object") << uR"({"resultCode":0,"resultObject":[true]})"_qs << QString()
                                   << u"Beklenmeyen cevap: resultObject bir nesne değil."_qs;
}

void TestProfil::databaseUpdate()
{
    QFETCH(QString, reply);
    QFETCH(QString, snack);
    QFETCH(QString, alert);
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    f.service().answer(u"/Kullanici/VeritabaniGuncelle"_qs, *json::parse(reply.toUtf8()));
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    auto *button = page->findChild<QPushButton *>(u"veritabaniGuncelle"_qs);
    button->click();
    QVERIFY(page->guncellemeMesgul());
    QVERIFY(button->isHidden());
    if (!alert.isEmpty()) {
        Route *r = f.waitForTitle(u"Hata"_qs);
        QVERIFY(r);
        QCOMPARE(r->text(), alert);
        QVERIFY(f.press(u"Tamam"_qs));
    }
    QVERIFY(waitUntil([&] { return !page->guncellemeMesgul(); }));
    QVERIFY(!button->isHidden());
    QCOMPARE(f.service().requests(u"/Kullanici/VeritabaniGuncelle"_qs).size(), 1);
    QCOMPARE(f.service().lastRequest(u"/Kullanici/VeritabaniGuncelle"_qs).method, QByteArray("POST"));
    if (!snack.isEmpty()) {
        QVERIFY(SnackBar::current());
        QCOMPARE(SnackBar::current()->title(), u"Başarılı"_qs);
        QCOMPARE(SnackBar::current()->message(), snack);
    }
    QCOMPARE(f.overlayCount(), 0);
}

QTEST_MAIN(TestProfil)
#include "tst_profil.moc"
