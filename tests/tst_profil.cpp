/*
 * Drives the profile page against a test service and checks what the user sees and what is sent.
 * Sign-in data is put in place before a page is built, and the page's labels and getters are then
 * compared with it, including the texts used when values are absent. The password and database
 * tests follow one path: press the button, look at the busy state, answer any alert, then check
 * the requests and the final state. Each test that shows a page has its own fixture, so requests
 * and changed passwords do not carry over.
 */
#include "library/classes/ortak.h"
#include "library/components/progress.ring.h"
#include "pages/anasayfa/profil.sayfasi.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

// The value shown by the info row with this caption in the card with this title.
QString rowValue(ProfilSayfasi *page, const QString &card, const QString &caption)
{
    // Cards and rows are found by object name, then told apart by their "baslik" property. The
    // same caption could stand in two cards, which is why the card title is matched first.
    for (QWidget *c : page->findChildren<QWidget *>(u"profilKart"_s)) {
        if (c->property("baslik").toString() != card)
            continue;
        for (QWidget *row : c->findChildren<QWidget *>(u"bilgiSatiri"_s))
            if (row->property("baslik").toString() == caption)
                return row->findChild<QLabel *>(u"deger"_s)->text();
    }
    // A marker instead of an empty text: a row may rightly show nothing, as the company name does
    // in one fallback case, and that must differ from a row that was not found.
    return u"<none>"_s;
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
    // The expected texts below are the demo firm's, and they reach the page through the sign-in,
    // so signing in comes before the page is constructed.
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi(false);
    f.showPage(page);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_s, u"Ad Soyad"_s), u"Ayşe Demir"_s);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_s, u"Kullanıcı Adı"_s), u"demo@vorlrezed.test"_s);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_s, u"Unvan"_s), u"Genel Müdür"_s);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_s, u"Telefon"_s), u"0532 555 10 01"_s);
    QCOMPARE(rowValue(page, u"Şirket Bilgileri"_s, u"Şirket Kodu"_s), u"ABN-000123"_s);
    QCOMPARE(rowValue(page, u"Şirket Bilgileri"_s, u"Veritabanı"_s), u"vorl_demo_firma"_s);
    QCOMPARE(page->findChild<QLabel *>(u"basHarfler"_s)->text(), u"AD"_s);
    // Nothing is loaded on opening.
    QCOMPARE(f.service().requests(u"/Kullanici/VeritabaniGuncelle"_s).size(), 0);
    // The password form is the second tab; passwordValidation() selects it by this index.
    QCOMPARE(page->findChild<QTabBar *>()->tabText(1), u"Şifre Değiştir"_s);
}

void TestProfil::fallbacks_data()
{
    QTest::addColumn<QString>("signIn");
    QTest::addColumn<QStringList>("shown"); // tamAd, initials, gsm, mail, cariUnvan, cariTelefon, veritabani
    // JSON null stands for having no sign-in data at all. The name then falls back to "Kullanıcı",
    // the initials to "K" and the other texts to a dash.
    QTest::newRow("nothing") << u"null"_s
                             << QStringList{u"Kullanıcı"_s, u"K"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s};
    QTest::newRow("no kullanici") << uR"({"resultObject":{"jwtAuthenticate":{"kullaniciMail":"a@b.co","cari":{}}}})"_s
                                  << QStringList{u"Kullanıcı"_s, u"K"_s, u"-"_s, u"a@b.co"_s, u"-"_s, u"-"_s, u"-"_s};
    QTest::newRow("empty texts")
        << uR"({"resultObject":{"jwtAuthenticate":{"kullanici":{"tamAd":"ali veli","gsm":""},"cari":{"unvan":"","telefon":"","veritabani":42}}}})"_s
        << QStringList{u"ali veli"_s, u"AV"_s, u"-"_s, u"-"_s, QString(), u"-"_s, u"42"_s};
    // An array where an object is expected is treated like absent data, so the result equals that
    // of the "nothing" row.
    QTest::newRow("level not an object") << uR"({"resultObject":{"jwtAuthenticate":[1,2]}})"_s
                                         << QStringList{u"Kullanıcı"_s, u"K"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s};
}

void TestProfil::fallbacks()
{
    QFETCH(QString, signIn);
    QFETCH(QStringList, shown);
    AppFixture f;
    // The parse result is used unchecked, so each "signIn" text in the table must be valid JSON.
    // It is stored before the page is made.
    Ortak::setGirisBilgisi(*json::parse(signIn.toUtf8()));
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    // The getters are listed in the order of the "shown" column. Adding or moving one means
    // changing each data row and the two indexes used below.
    QCOMPARE((QStringList{page->tamAd(), page->initialsText(), page->gsm(), page->kullaniciMail(), page->cariUnvan(),
                          page->cariTelefon(), page->veritabani()}),
             shown);
    // The visible rows must agree with the getters. Index 4 is the company name, where an empty
    // text stays empty; index 2 is the phone, where an empty text becomes a dash.
    QCOMPARE(rowValue(page, u"Şirket Bilgileri"_s, u"Şirket Adı"_s), shown[4]);
    QCOMPARE(rowValue(page, u"Kullanıcı Bilgileri"_s, u"Telefon"_s), shown[2]);
}

void TestProfil::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initials");
    QTest::newRow("two words") << u"Ayşe Demir"_s << u"AD"_s;
    // The first and last words count and the middle one is passed over: "ayşe nur demir" gives A
    // and D.
    QTest::newRow("three words") << u"ayşe nur demir"_s << u"AD"_s;
    QTest::newRow("one word") << u"ismail"_s << u"İ"_s;
    // Upper-casing follows Turkish: dotted i becomes İ and dotless ı becomes I. A locale-neutral
    // conversion would give "II" here.
    QTest::newRow("dotted and dotless") << u"ilker ılgaz"_s << u"İI"_s;
    // Two blanks in a row must not produce an empty word between the names.
    QTest::newRow("two blanks between") << u"Ali  Veli"_s << u"AV"_s;
    QTest::newRow("outer blanks") << u"  ali  "_s << u"A"_s;
    // Blanks alone count as no name, with the same "K" as an empty text.
    QTest::newRow("blanks only") << u"   "_s << u"K"_s;
    QTest::newRow("empty") << QString() << u"K"_s;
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
    // A plain page goes below the profile, so that the back button has something to return to.
    f.showPage(new QWidget);
    auto *page = new ProfilSayfasi(true);
    Route *route = f.showPage(page);
    QCOMPARE(page->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Profilim"_s);
    QTest::mouseClick(page->findChild<QWidget *>(u"geriButonu"_s), Qt::LeftButton);
    // The route need not be popped by the time the click returns, hence the wait.
    QVERIFY(waitUntil([&] { return route->isPopped(); }));

    auto *inTab = new ProfilSayfasi(false);
    f.showPage(inTab);
    // Built with false, the page has no title bar at all, where true gave it a title and a back
    // button.
    QVERIFY(!inTab->findChild<QWidget *>(u"baslikCubugu"_s));
}

void TestProfil::passwordValidation_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("repeat");
    QTest::addColumn<QString>("alert");
    // The rows fix the order of the checks: empty fields first, then the mismatch, then the
    // length. A blank-only new password counts as empty.
    const QString fill = u"Tüm alanları doldurunuz."_s;
    QTest::newRow("all empty") << QString() << QString() << QString() << fill;
    QTest::newRow("current empty") << QString() << u"yeni1234"_s << u"yeni1234"_s << fill;
    QTest::newRow("new empty") << u"demo1234"_s << QString() << u"yeni1234"_s << fill;
    QTest::newRow("repeat empty") << u"demo1234"_s << u"yeni1234"_s << QString() << fill;
    QTest::newRow("blanks only") << u"demo1234"_s << u"   "_s << u"   "_s << fill;
    // "abc" and "abd" are both too short and different; the alert about the difference wins.
    QTest::newRow("mismatch before length") << u"demo1234"_s << u"abc"_s << u"abd"_s
                                            << u"Yeni şifre ve tekrarı eşleşmiyor."_s;
    QTest::newRow("three letters") << u"demo1234"_s << u"abc"_s << u"abc"_s
                                   << u"Yeni şifre en az 4 karakter olmalıdır."_s;
    // Trimming comes before comparing and measuring: " abc " equals "abc", so there is no
    // mismatch, and its three characters are one short of the minimum of four.
    QTest::newRow("trimmed to three") << u"demo1234"_s << u" abc "_s << u"abc"_s
                                      << u"Yeni şifre en az 4 karakter olmalıdır."_s;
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
    // The form's tab is brought forward first, since the keys and the click below are simulated
    // input to visible widgets.
    page->findChild<QTabBar *>()->setCurrentIndex(1);
    QTest::keyClicks(page->findChild<QLineEdit *>(u"mevcutSifre"_s), current);
    QTest::keyClicks(page->findChild<QLineEdit *>(u"yeniSifre"_s), fresh);
    QTest::keyClicks(page->findChild<QLineEdit *>(u"tekrarSifre"_s), repeat);
    QTest::mouseClick(page->findChild<QPushButton *>(u"sifremiGuncelle"_s), Qt::LeftButton);
    Route *r = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), alert);
    // The page is not busy even while the alert is open: validation ends the attempt before
    // anything is sent. A refusal by the service behaves differently, as passwordRefused() shows.
    QVERIFY(!page->sifreMesgul());
    QVERIFY(f.press(u"Tamam"_s));
    QCOMPARE(f.service().requests(u"/Tanimlar/KullaniciSifreDegistir"_s).size(), 0);
    // What was typed stays.
    QCOMPARE(page->findChild<QLineEdit *>(u"yeniSifre"_s)->text(), fresh);
}

void TestProfil::passwordChanged()
{
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    auto *current = page->findChild<QLineEdit *>(u"mevcutSifre"_s);
    auto *fresh = page->findChild<QLineEdit *>(u"yeniSifre"_s);
    auto *repeat = page->findChild<QLineEdit *>(u"tekrarSifre"_s);
    // The blanks before the old password and after the new one are deliberate; the request body
    // checked below must hold both trimmed.
    current->setText(u" demo1234"_s);
    fresh->setText(u"yeni5678 "_s);
    repeat->setText(u"yeni5678"_s);
    // The eye shows the new password; the change leaves that as it is.
    fresh->findChild<QAction *>(u"goz"_s)->trigger();
    QCOMPARE(fresh->echoMode(), QLineEdit::Normal);
    QCOMPARE(current->echoMode(), QLineEdit::Password);

    auto *button = page->findChild<BusyButton *>(u"sifremiGuncelle"_s);
    button->click();
    // Checked straight after the click, without running the event loop, so the busy state has to
    // be set within the click itself.
    QVERIFY(page->sifreMesgul());
    QVERIFY(button->isBusy());
    button->click(); // a second press while busy sends nothing more
    QVERIFY(waitUntil([&] { return !page->sifreMesgul(); }));
    QCOMPARE(f.service().requests(u"/Tanimlar/KullaniciSifreDegistir"_s).size(), 1);
    const auto req = f.service().lastRequest(u"/Tanimlar/KullaniciSifreDegistir"_s);
    // The body is compared as text, so the order of its keys matters as well as the values. The
    // user name is the signed-in one, not something typed here.
    QCOMPARE(req.body, QByteArray(R"({"KullaniciAdi":"demo@vorlrezed.test","EskiSifre":"demo1234","YeniSifre":"yeni5678"})"));
    QCOMPARE(f.overlayCount(), 0);
    QVERIFY(f.waitForSnack(u"Başarılı"_s, u"Şifreniz başarıyla güncellendi."_s));
    QVERIFY(current->text().isEmpty() && fresh->text().isEmpty() && repeat->text().isEmpty());
    QCOMPARE(fresh->echoMode(), QLineEdit::Normal);
    // The service now takes the new password.
    QVERIFY(f.signIn(u"demo@vorlrezed.test"_s, u"yeni5678"_s));
}

void TestProfil::passwordRefused()
{
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    page->findChild<QLineEdit *>(u"mevcutSifre"_s)->setText(u"yanlis"_s);
    page->findChild<QLineEdit *>(u"yeniSifre"_s)->setText(u"yeni5678"_s);
    page->findChild<QLineEdit *>(u"tekrarSifre"_s)->setText(u"yeni5678"_s);
    page->findChild<QPushButton *>(u"sifremiGuncelle"_s)->click();
    Route *r = f.waitForTitle(u"Hata"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Mevcut şifre hatalı."_s);
    // Here the page stays busy for as long as the error alert is open, and is freed after it is
    // closed.
    QVERIFY(page->sifreMesgul());
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return !page->sifreMesgul(); }));
    // A refusal keeps the typed texts, unlike a success, which clears the three fields.
    QCOMPARE(page->findChild<QLineEdit *>(u"mevcutSifre"_s)->text(), u"yanlis"_s);

    // No answer: the client's own alert first, then the page's fallback.
    f.service().fail(u"/Tanimlar/KullaniciSifreDegistir"_s, servis::Reply::error(500, "down"), 1);
    // The fields still hold the earlier texts, so this press passes validation and sends a second
    // request, which meets the failure set up above.
    page->findChild<QPushButton *>(u"sifremiGuncelle"_s)->click();
    r = f.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QVERIFY(f.press(u"Tamam"_s));
    r = f.waitForTitle(u"Hata"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Şifre değiştirilemedi."_s);
    QVERIFY(f.press(u"Tamam"_s));
}

void TestProfil::databaseUpdate_data()
{
    // Each row fills either "snack" or "alert" and leaves the other empty; the test takes its path
    // from that.
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("snack");
    QTest::addColumn<QString>("alert");
    QTest::newRow("updated") << uR"({"resultCode":0,"resultObject":{"basarili":true,"guncellendi":true}})"_s
                             << u"Veritabanınız başarıyla güncellendi."_s << QString();
    QTest::newRow("already current") << uR"({"resultCode":0,"resultObject":{"basarili":true,"guncellendi":false}})"_s
                                     << u"Veritabanınız zaten güncel."_s << QString();
    // "basarili" must be the JSON value true. The number 1 counts as a failure, even with result
    // code 0 and "guncellendi" true.
    QTest::newRow("1 is not true") << uR"({"resultCode":0,"resultObject":{"basarili":1,"guncellendi":true}})"_s
                                   << QString() << u"Veritabanı güncellenirken bir hata oluştu."_s;
    QTest::newRow("refused with message") << uR"({"resultCode":1,"resultMessage":"Yetkiniz yok.","resultObject":{"basarili":false}})"_s
                                          << QString() << u"Yetkiniz yok."_s;
    // With no message from the service, the page shows its own general text; the row above shows
    // the service's message taking precedence.
    QTest::newRow("nothing, no message") << uR"({"resultCode":1})"_s << QString()
                                         << u"Veritabanı güncellenirken bir hata oluştu."_s;
    QTest::newRow("not an object") << uR"({"resultCode":0,"resultObject":[true]})"_s << QString()
                                   << u"Beklenmeyen cevap: resultObject bir nesne değil."_s;
}

void TestProfil::databaseUpdate()
{
    QFETCH(QString, reply);
    QFETCH(QString, snack);
    QFETCH(QString, alert);
    AppFixture f({.demoFirm = true});
    QVERIFY(f.signIn());
    f.service().answer(u"/Kullanici/VeritabaniGuncelle"_s, *json::parse(reply.toUtf8()));
    auto *page = new ProfilSayfasi;
    f.showPage(page);
    auto *button = page->findChild<QPushButton *>(u"veritabaniGuncelle"_s);
    button->click();
    QVERIFY(page->guncellemeMesgul());
    // The button is hidden during the update and must be back afterwards, whether the update
    // succeeded or failed.
    QVERIFY(button->isHidden());
    if (!alert.isEmpty()) {
        Route *r = f.waitForTitle(u"Hata"_s);
        QVERIFY(r);
        QCOMPARE(r->text(), alert);
        QVERIFY(f.press(u"Tamam"_s));
    }
    QVERIFY(waitUntil([&] { return !page->guncellemeMesgul(); }));
    QVERIFY(!button->isHidden());
    // One request in each case: a refused or unreadable answer does not lead to another attempt.
    QCOMPARE(f.service().requests(u"/Kullanici/VeritabaniGuncelle"_s).size(), 1);
    QCOMPARE(f.service().lastRequest(u"/Kullanici/VeritabaniGuncelle"_s).method, QByteArray("POST"));
    if (!snack.isEmpty()) {
        QVERIFY(f.waitForSnack(u"Başarılı"_s, snack));
    }
    QCOMPARE(f.overlayCount(), 0);
}

QTEST_MAIN(TestProfil)
#include "tst_profil.moc"
