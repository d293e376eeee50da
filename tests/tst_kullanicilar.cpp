// Users: the list and picker, the user editor and its permission editor, against the stand-in.

#include "library/classes/nuv.dialogs.h"
#include "library/classes/snack.bar.h"
#include "library/classes/static.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/cari/cari.listele.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"
#include "pages/tanimlar/kullanicilar/kullanicilar.h"
#include "pages/tanimlar/yuzen.buton.h"
#include "servis/demo.store.h"
#include "support/fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace testing;

namespace {

const QString kListe = u"/Tanimlar/KullaniciListele"_qs;
const QString kGetir = u"/Tanimlar/KullaniciGetirId"_qs;
const QString kKaydet = u"/Tanimlar/KullaniciEkleGuncelle"_qs;

Json parsed(const QString &text)
{
    return *json::parse(text.toUtf8());
}

QString yaz(const Json &v)
{
    return json::writeText(v);
}

QString uye(const Json &obj, const char *key)
{
    const Json *v = json::member(obj, key);
    return v ? yaz(*v) : u"<yok>"_qs;
}

void satiraDokun(TanimListe *liste, int satir)
{
    Q_EMIT liste->tablo()->view()->cellTapped(liste->tablo()->model()->index(satir, 0));
}

template <typename T> T *ustteki(AppFixture &f)
{
    Route *r = f.waitForTop([](Route *r) { return qobject_cast<T *>(r->content()) != nullptr; });
    return r ? qobject_cast<T *>(r->content()) : nullptr;
}

TanimListe *yuklenmisListe(AppFixture &f, const QString &name)
{
    Route *r = f.waitForTop([&](Route *r) { return r->content() && r->content()->objectName() == name; });
    if (!r)
        return nullptr;
    auto *l = qobject_cast<TanimListe *>(r->content());
    waitUntil([l] { return l->yuklemeSayisi() > 0; });
    return l;
}

// An editor opened as the list opens it: in a modal page, loaded when its id is above 0.
struct AcikEditor {
    KullaniciEkleGuncelle *editor = nullptr;
    QCoro::Task<QVariant> sonuc;
};

AcikEditor editorAc(AppFixture &f, qint64 id)
{
    auto *e = new KullaniciEkleGuncelle(id);
    AcikEditor a { e, NuvDialogs::showPageInModal(e) };
    ustteki<KullaniciEkleGuncelle>(f);
    if (id > 0)
        waitUntil([e, id] { return e->kullaniciId() == id; });
    f.waitForNoOverlay();
    return a;
}

QFrame *kart(QWidget *editor, const QString &name, const QString &anahtar)
{
    for (QFrame *k : editor->findChildren<QFrame *>(name))
        if (k->property("anahtar").toString() == anahtar)
            return k;
    return nullptr;
}

QString kartBasligi(QWidget *editor, const QString &name, const QString &anahtar)
{
    QFrame *k = kart(editor, name, anahtar);
    return k ? k->findChild<QLabel *>(u"baslik"_qs)->text() : u"<kart yok>"_qs;
}

QString kartAltBasligi(QWidget *editor, const QString &name, const QString &anahtar)
{
    QFrame *k = kart(editor, name, anahtar);
    return k ? k->findChild<QLabel *>(u"altBaslik"_qs)->text() : u"<kart yok>"_qs;
}

void kartAra(QWidget *editor, const QString &name, const QString &anahtar)
{
    kart(editor, name, anahtar)->findChild<QToolButton *>(u"ara"_qs)->click();
}

NuvSwitch *islemAnahtari(QWidget *editor, const QString &anahtar)
{
    for (QWidget *s : editor->findChildren<QWidget *>(u"islemYetkiSatiri"_qs))
        if (s->property("anahtar").toString() == anahtar)
            return s->findChild<NuvSwitch *>(u"anahtar"_qs);
    return nullptr;
}

NuvSwitch *sayfaAnahtari(QWidget *editor, const QString &anahtar)
{
    for (QWidget *s : editor->findChildren<QWidget *>(u"sayfaYetkiSatiri"_qs))
        if (s->property("anahtar").toString() == anahtar)
            return s->findChild<NuvSwitch *>(u"anahtar"_qs);
    return nullptr;
}

QFrame *sayfaGrubu(QWidget *editor, const QString &grup)
{
    for (QFrame *k : editor->findChildren<QFrame *>(u"sayfaGrubu"_qs))
        if (k->property("grup").toString() == grup)
            return k;
    return nullptr;
}

int sayfaAnahtarSayisi()
{
    int n = 0;
    for (const YetkiGrubu &g : yetkiSemasi)
        if (g.sayfaMi())
            n += int(g.tanimlar.size());
    return n;
}

void tikla(QWidget *w)
{
    // A view just shown is laid out on the next turn of the event loop.
    waitUntil([w] { return w->isVisible() && !w->rect().isEmpty(); });
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Opens a page group card so its rows can be reached.
void grubuAc(QFrame *grup)
{
    if (!grup->findChild<QWidget *>(u"grupGovdesi"_qs)->isVisible())
        tikla(grup->findChild<QWidget *>(u"grupBasligi"_qs));
}

YetkiTanim tanim(YetkiTipi tip, const QString &key)
{
    YetkiTanim t;
    t.tip = tip;
    t.yetkiAnahtari = key;
    return t;
}

} // namespace

class TestKullanicilar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listShowsUsers();
    void listCells_data();
    void listCells();
    void pick_data();
    void pick();
    void editFromList_data();
    void editFromList();
    void newUser();
    void saveWithoutAnswerKeepsEditor();
    void failedLoadCannotSave();
    void loadBasics_data();
    void loadBasics();
    void loadPermissions_data();
    void loadPermissions();
    void permissionRoundTrip();
    void codePicker_data();
    void codePicker();
    void emptyPickerLists_data();
    void emptyPickerLists();
    void pageSwitches_data();
    void pageSwitches();
    void opposingSwitch();
    void grouping_data();
    void grouping();
    void rateText_data();
    void rateText();
};

void TestKullanicilar::listShowsUsers()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    auto *liste = new Kullanicilar(1);
    f.showPage(liste);
    QVERIFY(waitUntil([&] { return liste->yuklemeSayisi() == 1; }));
    QCOMPARE(f.service().lastRequest(kListe).body, QByteArray(R"({"aranan":""})"));
    QCOMPARE(liste->satirlar().size(), 3u);
    QStringList basliklar;
    for (const NwCell &c : liste->tablo()->columns())
        basliklar << c.title;
    QCOMPARE(
        basliklar, (QStringList { u"Ad Soyad"_qs, u"Telefon"_qs, u"E-Posta"_qs, u"Durum"_qs, u"Admin"_qs, u"Manage Id"_qs }));
    QCOMPARE(liste->tablo()->options().tableKey, std::optional<QString>(u"Kullanıcılar"_qs));
    // No add button: only the grid's own buttons.
    QVERIFY(liste->findChildren<YuzenButon *>().isEmpty());
}

void TestKullanicilar::listCells_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("admin");
    QTest::newRow("active admin") << uR"({"aktif":1,"admin":1})"_qs << u"Aktif"_qs << true;
    QTest::newRow("passive") << uR"({"aktif":0,"admin":0})"_qs << u"Pasif"_qs << false;
    QTest::newRow("flags missing") << uR"({})"_qs << u"Pasif"_qs << false;
    QTest::newRow("flag 2") << uR"({"aktif":2,"admin":2})"_qs << u"Pasif"_qs << false;
}

void TestKullanicilar::listCells()
{
    QFETCH(QString, row);
    QFETCH(QString, durum);
    QFETCH(bool, admin);
    Kullanicilar liste(1);
    const Json satir = parsed(row);
    std::unique_ptr<QWidget> durumHucresi(liste.tablo()->columns()[3].cellBuilder(satir));
    std::unique_ptr<QWidget> adminHucresi(liste.tablo()->columns()[4].cellBuilder(satir));
    QCOMPARE(durumHucresi->findChild<QLabel *>(u"durumHapi"_qs)->text(), durum);
    QCOMPARE(adminHucresi->findChild<QLabel *>(u"adminIkonu"_qs) != nullptr, admin);
}

void TestKullanicilar::pick_data()
{
    QTest::addColumn<bool>("tap");
    QTest::newRow("row tap returns the row") << true;
    QTest::newRow("closed without a tap") << false;
}

void TestKullanicilar::pick()
{
    QFETCH(bool, tap);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    auto secim = Kullanicilar::kullaniciSec();
    auto *liste = qobject_cast<Kullanicilar *>(yuklenmisListe(f, u"Kullanicilar"_qs));
    QVERIFY(liste);
    QCOMPARE(liste->mod(), 2);
    if (tap)
        satiraDokun(liste, 1);
    else
        liste->findChild<QToolButton *>(u"kapat"_qs)->click();
    const std::optional<Json> sonuc = QCoro::waitFor(secim);
    // Never the editor.
    QCOMPARE(f.service().requests(kGetir).size(), 0);
    if (!tap) {
        QVERIFY(!sonuc);
        return;
    }
    QVERIFY(sonuc);
    // Exactly as listed, every key (yetkiJson included).
    QCOMPARE(yaz(*sonuc), yaz(liste->satirlar()[1]));
    QCOMPARE(json::stringOr(*sonuc, "adiSoyadi"), u"Mehmet Kaya"_qs);
    QVERIFY(json::member(*sonuc, "yetkiJson"));
}

void TestKullanicilar::editFromList_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("closed without saving") << false;
}

void TestKullanicilar::editFromList()
{
    QFETCH(bool, save);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    auto *liste = new Kullanicilar(1);
    f.showPage(liste);
    QVERIFY(waitUntil([&] { return liste->yuklemeSayisi() == 1; }));
    satiraDokun(liste, 1);
    auto *e = ustteki<KullaniciEkleGuncelle>(f);
    QVERIFY(e);
    QVERIFY(waitUntil([e] { return e->kullaniciId() == 2; }));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(f.service().lastRequest(kGetir).body, QByteArray(R"({"id":2})"));
    QCOMPARE(e->findChild<QLabel *>(u"editorBaslik"_qs)->text(), u"Kullanıcı Düzenle"_qs);
    QCOMPARE(e->tabBar()->count(), 4);
    QCOMPARE((QStringList { e->tabBar()->tabText(0), e->tabBar()->tabText(1), e->tabBar()->tabText(2), e->tabBar()->tabText(3) }),
        (QStringList { u"Bilgiler"_qs, u"Sayfa Yetkileri"_qs, u"İşlem Yetkileri"_qs, u"Cafe Restoran Yetkileri"_qs }));
    QCOMPARE(e->adSoyadAlani()->text(), u"Mehmet Kaya"_qs);
    QCOMPARE(e->telefonAlani()->text(), u"0533 555 20 02"_qs);
    QCOMPARE(e->mailAlani()->text(), u"kasiyer@vorlrezed.test"_qs);
    QCOMPARE(e->manageIdAlani()->text(), u"1002"_qs);
    QCOMPARE(e->aktif(), 1);
    QCOMPARE(e->admin(), 0);

    e->adSoyadAlani()->lineEdit()->selectAll();
    QTest::keyClicks(e->adSoyadAlani()->lineEdit(), u"Mehmet Can Kaya "_qs);
    if (save) {
        tikla(e->kaydetButonu());
        QVERIFY(waitUntil([&] { return liste->yuklemeSayisi() == 2; }));
        const Json govde = f.service().lastRequest(kKaydet).json();
        QStringList anahtarlar;
        for (const auto &kv : govde.as_object())
            anahtarlar << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(anahtarlar,
            (QStringList { u"id"_qs, u"adiSoyadi"_qs, u"telefon"_qs, u"mail"_qs, u"aktif"_qs, u"admin"_qs, u"yetkiJson"_qs,
                u"manageId"_qs }));
        QCOMPARE(uye(govde, "id"), u"2"_qs);
        QCOMPARE(uye(govde, "adiSoyadi"), u"\"Mehmet Can Kaya \""_qs); // as typed
        QCOMPARE(uye(govde, "aktif"), u"1"_qs);
        QCOMPARE(uye(govde, "admin"), u"0"_qs);
        QCOMPARE(uye(govde, "manageId"), u"\"1002\""_qs); // the typed text
        QCOMPARE(json::stringOr(liste->satirlar()[1], "adiSoyadi"), u"Mehmet Can Kaya "_qs);
    } else {
        e->findChild<QToolButton *>(u"kapat"_qs)->click();
        QVERIFY(waitUntil([&] { return liste->yuklemeSayisi() == 2; }));
        QCOMPARE(f.service().requests(kKaydet).size(), 0);
        QCOMPARE(json::stringOr(liste->satirlar()[1], "adiSoyadi"), u"Mehmet Kaya"_qs);
    }
    QCOMPARE(f.service().requests(kListe).size(), 2 + 1); // sign-in, opening, after the editor
}

void TestKullanicilar::newUser()
{
    AppFixture f({ .demoFirm = true });
    // The cashier: some pages refused, so the new user's page map is visibly the signed-in user's.
    QVERIFY(f.signIn(u"kasiyer@vorlrezed.test"_qs, u"kasa1234"_qs));
    AcikEditor a = editorAc(f, 0);
    KullaniciEkleGuncelle *e = a.editor;
    QCOMPARE(e->findChild<QLabel *>(u"editorBaslik"_qs)->text(), u"Kullanıcı Ekle"_qs);
    QCOMPARE(f.service().requests(kGetir).size(), 0);
    // No field is checked: an empty form saves.
    tikla(e->kaydetButonu());
    const QVariant sonuc = QCoro::waitFor(a.sonuc);
    QCOMPARE(sonuc, QVariant(true));
    const Json govde = f.service().lastRequest(kKaydet).json();
    QCOMPARE(uye(govde, "id"), u"0"_qs);
    QCOMPARE(uye(govde, "adiSoyadi") + uye(govde, "telefon") + uye(govde, "mail"), u"\"\"\"\"\"\""_qs);
    QCOMPARE(uye(govde, "aktif") + uye(govde, "admin"), u"10"_qs);
    QCOMPARE(uye(govde, "manageId"), u"\"\""_qs);

    const Json yetki = parsed(json::stringOr(govde, "yetkiJson"));
    QCOMPARE(yetki.as_object().size(), 2u);
    // Pages: the signed-in user's, exactly.
    QCOMPARE(yaz(*json::member(yetki, "SayfaYetkileri")), yaz(Json(Static::sayfaYetkileri())));
    QCOMPARE(uye(*json::member(yetki, "SayfaYetkileri"), "kullanicilar"), u"false"_qs);
    QCOMPARE(uye(*json::member(yetki, "SayfaYetkileri"), "cari"), u"true"_qs);
    // Actions: the schema's defaults, not the signed-in user's values.
    const Json islem = *json::member(yetki, "IslemYetkileri");
    QCOMPARE(yaz(islem), yaz(Json(Static::yetkiSemasiVarsayilan([](const YetkiGrubu &g) { return !g.sayfaMi(); }))));
    QCOMPARE(uye(islem, "CariYetkiKodlari"), u"\"\""_qs);
    QCOMPARE(uye(islem, "OnTanimliDepoId") + uye(islem, "OnTanimliDepoAdi"), u"0\"\""_qs);
    QCOMPARE(uye(islem, "SilmeIzni"), u"true"_qs);
    QCOMPARE(islem.as_object().size(), 45u); // 41 items and 4 name keys
    // The store has the new user.
    QCOMPARE(f.service().store().rows(u"Kullanici"_qs).size(), 4u);
}

void TestKullanicilar::saveWithoutAnswerKeepsEditor()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 2);
    KullaniciEkleGuncelle *e = a.editor;
    f.service().fail(kKaydet, servis::Reply::error(500, "kayit hatasi"), 1);
    tikla(e->kaydetButonu());
    QVERIFY(f.waitForTitle(u"Uyarı"_qs));
    QVERIFY(f.press(u"Tamam"_qs));
    QVERIFY(waitUntil([e] { return !e->kaydediliyor(); }));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(ustteki<KullaniciEkleGuncelle>(f), e);
    QCOMPARE(e->adSoyadAlani()->text(), u"Mehmet Kaya"_qs);
    QVERIFY(e->kaydetButonu()->isEnabled());
    // A second try goes through and closes.
    tikla(e->kaydetButonu());
    QCOMPARE(QCoro::waitFor(a.sonuc), QVariant(true));
    QCOMPARE(f.service().requests(kKaydet).size(), 2);
}

void TestKullanicilar::failedLoadCannotSave()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    f.service().fail(kGetir, servis::Reply::error(500, "okunamadi"), 1);
    auto *e = new KullaniciEkleGuncelle(2);
    auto sonuc = NuvDialogs::showPageInModal(e);
    QVERIFY(f.waitForTitle(u"Uyarı"_qs));
    QVERIFY(f.press(u"Tamam"_qs));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(ustteki<KullaniciEkleGuncelle>(f), e);
    QCOMPARE(e->kullaniciId(), 0);
    QCOMPARE(e->adSoyadAlani()->text(), QString());
    // Saving now would add a new, empty user in place of editing user 2.
    QVERIFY(!e->kaydetButonu()->isEnabled());
    QCoro::waitFor(e->kaydet());
    QCOMPARE(f.service().requests(kKaydet).size(), 0);
    e->findChild<QToolButton *>(u"kapat"_qs)->click();
    QCOMPARE(QCoro::waitFor(sonuc), QVariant());
}

void TestKullanicilar::loadBasics_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("shown"); // name, manage id, aktif, admin
    QTest::newRow("manageId missing") << uR"({"id":2,"adiSoyadi":"Ali"})"_qs
                                      << QStringList { u"Ali"_qs, u"0"_qs, u"1"_qs, u"0"_qs };
    QTest::newRow("manageId null, passive admin")
        << uR"({"id":2,"manageId":null,"aktif":0,"admin":1})"_qs << QStringList { QString(), u"0"_qs, u"0"_qs, u"1"_qs };
    QTest::newRow("manageId text") << uR"({"id":2,"manageId":"77","aktif":1,"admin":0})"_qs
                                   << QStringList { QString(), u"77"_qs, u"1"_qs, u"0"_qs };
}

void TestKullanicilar::loadBasics()
{
    QFETCH(QString, row);
    QFETCH(QStringList, shown);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    f.service().answer(kGetir, servis::DemoStore::okBody(parsed(row)));
    AcikEditor a = editorAc(f, 2);
    KullaniciEkleGuncelle *e = a.editor;
    QCOMPARE((QStringList { e->adSoyadAlani()->text(), e->manageIdAlani()->text(), QString::number(e->aktif()),
                 QString::number(e->admin()) }),
        shown);
    QList<NuvSwitch *> kartlar;
    for (QFrame *k : e->findChildren<QFrame *>(u"switchCard"_qs))
        kartlar << k->findChild<NuvSwitch *>(u"anahtar"_qs);
    QCOMPARE(kartlar.size(), 2);
    QCOMPARE(kartlar[0]->value(), shown[2] == u"1"_qs);
    QCOMPARE(kartlar[1]->value(), shown[3] == u"1"_qs);
}

void TestKullanicilar::loadPermissions_data()
{
    QTest::addColumn<QString>("yetkiJson");
    QTest::addColumn<QStringList>("islem"); // key=value as JSON text
    QTest::addColumn<QStringList>("sayfa");
    QTest::newRow("switch as text true is off")
        << uR"({"IslemYetkileri":{"SilmeIzni":"true","DuzenlemeIzni":false,"CariEkleme":true}})"_qs
        << QStringList { u"SilmeIzni=false"_qs, u"DuzenlemeIzni=false"_qs, u"CariEkleme=true"_qs }
        << QStringList { u"cari=true"_qs };
    QTest::newRow("reference 3.7 loads as 3")
        << uR"({"IslemYetkileri":{"OnTanimliKasaId":3.7,"OnTanimliKasaAdi":"Merkez Kasa","OnTanimliBankaAdi":5}})"_qs
        << QStringList { u"OnTanimliKasaId=3"_qs, u"OnTanimliKasaAdi=\"Merkez Kasa\""_qs, u"OnTanimliBankaAdi=\"5\""_qs }
        << QStringList {};
    QTest::newRow("unknown keys dropped")
        << uR"({"SayfaYetkileri":{"cari":false,"yokBoyle":true,"stoklar":1},"IslemYetkileri":{"Bilinmeyen":1}})"_qs
        << QStringList { u"Bilinmeyen=<yok>"_qs } << QStringList { u"cari=false"_qs, u"yokBoyle=<yok>"_qs, u"stoklar=false"_qs };
    QTest::newRow("wrong kind stops the reading")
        << uR"({"SayfaYetkileri":{"cari":false},"IslemYetkileri":{"PerakendeCariHesapId":5,"PerakendeCariAdi":"A",)"
           uR"("OnTanimliKasaId":"abc","OnTanimliKasaAdi":"K","OnTanimliDepoId":7,"SilmeIzni":false}})"_qs
        << QStringList { u"PerakendeCariHesapId=5"_qs, u"PerakendeCariAdi=\"A\""_qs, u"OnTanimliKasaId=0"_qs,
               u"OnTanimliKasaAdi=\"\""_qs, u"OnTanimliDepoId=0"_qs, u"SilmeIzni=true"_qs }
        << QStringList { u"cari=false"_qs };
    QTest::newRow("nulls keep defaults, names empty")
        << uR"({"IslemYetkileri":{"CariYetkiKodlari":null,"OnTanimliDepoId":null,"OnTanimliDepoAdi":null,)"
           uR"("StokYetkiKodlari":12}})"_qs
        << QStringList { u"CariYetkiKodlari=\"\""_qs, u"OnTanimliDepoId=0"_qs, u"OnTanimliDepoAdi=\"\""_qs,
               u"StokYetkiKodlari=\"12\""_qs }
        << QStringList {};
    QTest::newRow("not JSON") << u"{bozuk"_qs << QStringList { u"SilmeIzni=true"_qs } << QStringList { u"cari=true"_qs };
    QTest::newRow("an array") << u"[1,2]"_qs << QStringList { u"SilmeIzni=true"_qs } << QStringList { u"cari=true"_qs };
}

void TestKullanicilar::loadPermissions()
{
    QFETCH(QString, yetkiJson);
    QFETCH(QStringList, islem);
    QFETCH(QStringList, sayfa);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    JsonObject row = *f.service().store().get(u"Kullanici"_qs, 3);
    row["yetkiJson"] = json::fromQString(yetkiJson);
    f.service().store().save(u"Kullanici"_qs, row);
    AcikEditor a = editorAc(f, 3);
    KullaniciEkleGuncelle *e = a.editor;
    const Json islemMap(e->islemYetkiDegerleri());
    const Json sayfaMap(e->sayfaYetkileri());
    for (const QString &beklenen : islem) {
        const QString key = beklenen.section(u'=', 0, 0);
        QCOMPARE(key + u"="_qs + uye(islemMap, key.toUtf8().constData()), beklenen);
    }
    for (const QString &beklenen : sayfa) {
        const QString key = beklenen.section(u'=', 0, 0);
        QCOMPARE(key + u"="_qs + uye(sayfaMap, key.toUtf8().constData()), beklenen);
    }
    // Always the same keys: one per schema item (plus name keys), one per page key.
    QCOMPARE(e->islemYetkiDegerleri().size(), 45u);
    QCOMPARE(int(e->sayfaYetkileri().size()), sayfaAnahtarSayisi());
}

void TestKullanicilar::permissionRoundTrip()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 3); // Zeynep Şahin, no permission text
    KullaniciEkleGuncelle *e = a.editor;

    // Pages: everything off, then the "Cari Yönetimi" group on through its chip, one page off again.
    e->tabBar()->setCurrentIndex(1);
    e->findChild<QPushButton *>(u"tumunuKapat"_qs)->click();
    QFrame *grup = sayfaGrubu(e, yetkiSemasi[1].grupBasligi);
    QVERIFY(grup);
    grup->findChild<QPushButton *>(u"grupChip"_qs)->click();
    const QString ilkSayfa = yetkiSemasi[1].tanimlar[0].yetkiAnahtari;
    const QString ikinciSayfa = yetkiSemasi[1].tanimlar[1].yetkiAnahtari;
    grubuAc(grup);
    tikla(sayfaAnahtari(e, ikinciSayfa));

    // Actions: a switch, a warehouse, a cash box from its list, an account, account codes.
    e->tabBar()->setCurrentIndex(2);
    tikla(islemAnahtari(e, u"SilmeIzni"_qs));

    kartAra(e, u"referansKarti"_qs, u"OnTanimliDepoId"_qs);
    TanimListe *depolar = yuklenmisListe(f, u"Depolar"_qs);
    QVERIFY(depolar);
    QCOMPARE(depolar->mod(), 2);
    satiraDokun(depolar, 2); // İzmir Depo
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"referansKarti"_qs, u"OnTanimliDepoId"_qs) == u"İzmir Depo"_qs; }));
    QCOMPARE(kartAltBasligi(e, u"referansKarti"_qs, u"OnTanimliDepoId"_qs), u"Depo Seçimi"_qs);

    kartAra(e, u"referansKarti"_qs, u"OnTanimliKasaId"_qs);
    QVERIFY(f.waitForTitle(u"Ön Tanımlı Kasa Seçin"_qs));
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/KasaListesi"_qs).body, QByteArray(R"({"aranan":""})"));
    QVERIFY(f.press(u"Ankara Şube Kasası"_qs));
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"referansKarti"_qs, u"OnTanimliKasaId"_qs) == u"Ankara Şube Kasası"_qs; }));

    kartAra(e, u"referansKarti"_qs, u"PerakendeCariHesapId"_qs);
    CariListele *cariler = ustteki<CariListele>(f);
    QVERIFY(cariler);
    QCOMPARE(cariler->mod(), 2);
    QVERIFY(waitUntil([&] { return cariler->cariler().size() > 1; }));
    const Json cari = cariler->cariler()[1].toJson();
    Q_EMIT cariler->table()->view()->cellTapped(cariler->table()->model()->index(1, 0));
    const QString cariUnvani = json::stringOr(cari, "cariUnvani");
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"referansKarti"_qs, u"PerakendeCariHesapId"_qs) == cariUnvani; }));
    const QString cariId = uye(cari, "id");
    QCOMPARE(kartAltBasligi(e, u"referansKarti"_qs, u"PerakendeCariHesapId"_qs), u"ID: "_qs + cariId);

    kartAra(e, u"kodListesiKarti"_qs, u"CariYetkiKodlari"_qs);
    Route *kodlar = f.waitForTitle(u"Cari Yetki Kodları"_qs);
    QVERIFY(kodlar);
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/KodlarListesi"_qs).body, QByteArray(R"({"aranan":"","tip":3,"tur":1})"));
    QCOMPARE(kodlar->buttonCaptions().mid(0, 2), (QStringList { u"A1"_qs, u"A2"_qs }));
    QVERIFY(kodlar->pressButton(u"A2"_qs));
    QVERIFY(kodlar->pressButton(u"A1"_qs));
    QVERIFY(kodlar->pressButton(u"Tamam"_qs));
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"kodListesiKarti"_qs, u"CariYetkiKodlari"_qs) == u"A2, A1"_qs; }));

    tikla(e->kaydetButonu());
    QCOMPARE(QCoro::waitFor(a.sonuc), QVariant(true));
    const Json kaydedilen = parsed(json::stringOr(f.service().lastRequest(kKaydet).json(), "yetkiJson"));
    const Json &sayfa = *json::member(kaydedilen, "SayfaYetkileri");
    const Json &islem = *json::member(kaydedilen, "IslemYetkileri");
    QCOMPARE(uye(sayfa, ilkSayfa.toUtf8().constData()), u"true"_qs);
    QCOMPARE(uye(sayfa, ikinciSayfa.toUtf8().constData()), u"false"_qs);
    QCOMPARE(uye(sayfa, "dashboard"), u"false"_qs);
    QCOMPARE(uye(islem, "SilmeIzni"), u"false"_qs);
    QCOMPARE(uye(islem, "OnTanimliDepoId") + uye(islem, "OnTanimliDepoAdi"), u"3\"İzmir Depo\""_qs);
    QCOMPARE(uye(islem, "OnTanimliKasaId") + uye(islem, "OnTanimliKasaAdi"), u"2\"Ankara Şube Kasası\""_qs);
    QCOMPARE(uye(islem, "PerakendeCariHesapId"), cariId);
    QCOMPARE(uye(islem, "PerakendeCariAdi"), u"\""_qs + cariUnvani + u"\""_qs);
    QCOMPARE(uye(islem, "CariYetkiKodlari"), u"\"A2,A1\""_qs);

    // Loaded back: the same maps, the same cards.
    AcikEditor b = editorAc(f, 3);
    QCOMPARE(yaz(b.editor->yetkiNesnesi()), yaz(kaydedilen));
    QCOMPARE(kartBasligi(b.editor, u"referansKarti"_qs, u"OnTanimliDepoId"_qs), u"İzmir Depo"_qs);
    QCOMPARE(kartBasligi(b.editor, u"referansKarti"_qs, u"OnTanimliKasaId"_qs), u"Ankara Şube Kasası"_qs);
    QCOMPARE(kartBasligi(b.editor, u"kodListesiKarti"_qs, u"CariYetkiKodlari"_qs), u"A2, A1"_qs);
    QVERIFY(!islemAnahtari(b.editor, u"SilmeIzni"_qs)->value());
    QVERIFY(sayfaAnahtari(b.editor, ilkSayfa)->value());
    QVERIFY(!sayfaAnahtari(b.editor, ikinciSayfa)->value());

    // "Temizle" empties a reference: the card shows its label again.
    kart(b.editor, u"referansKarti"_qs, u"OnTanimliDepoId"_qs)->findChild<QToolButton *>(u"temizle"_qs)->click();
    QCOMPARE(uye(Json(b.editor->islemYetkiDegerleri()), "OnTanimliDepoId")
            + uye(Json(b.editor->islemYetkiDegerleri()), "OnTanimliDepoAdi"),
        u"0\"\""_qs);
    QCOMPARE(kartBasligi(b.editor, u"referansKarti"_qs, u"OnTanimliDepoId"_qs), u"Ön Tanımlı Depo Seçilmedi"_qs);
}

void TestKullanicilar::codePicker_data()
{
    QTest::addColumn<QStringList>("presses"); // in the dialog, the last one closes it; "" = Kısıtı Kaldır on the card
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    QTest::newRow("untick one, tick another") << QStringList { u"S1"_qs, u"S3"_qs, u"Tamam"_qs } << u"S2,S3"_qs << u"S2, S3"_qs;
    QTest::newRow("nothing ticked lifts the restriction")
        << QStringList { u"S1"_qs, u"S2"_qs, u"Tamam"_qs } << QString() << u"Tüm Stoklar (Kısıt Yok)"_qs;
    QTest::newRow("cancelled changes nothing") << QStringList { u"S1"_qs, u"İptal"_qs } << u" S1 , ,S2,"_qs << u"S1, S2"_qs;
    QTest::newRow("unchanged confirm rewrites clean") << QStringList { u"Tamam"_qs } << u"S1,S2"_qs << u"S1, S2"_qs;
    QTest::newRow("remove the restriction") << QStringList { QString() } << QString() << u"Tüm Stoklar (Kısıt Yok)"_qs;
}

void TestKullanicilar::codePicker()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    f.service().store().save(u"Kodlar"_qs, { { "id", 0 }, { "tip", 3 }, { "fisTur", 2 }, { "kod", "S3" }, { "aciklama", "" } });
    JsonObject row = *f.service().store().get(u"Kullanici"_qs, 3);
    row["yetkiJson"] = R"({"IslemYetkileri":{"StokYetkiKodlari":" S1 , ,S2,"}})";
    f.service().store().save(u"Kullanici"_qs, row);
    AcikEditor a = editorAc(f, 3);
    KullaniciEkleGuncelle *e = a.editor;
    e->tabBar()->setCurrentIndex(2);
    QCOMPARE(kartBasligi(e, u"kodListesiKarti"_qs, u"StokYetkiKodlari"_qs), u"S1, S2"_qs);
    QVERIFY(kart(e, u"kodListesiKarti"_qs, u"StokYetkiKodlari"_qs)->findChild<QToolButton *>(u"kisitiKaldir"_qs)->isVisibleTo(e));

    if (presses == QStringList { QString() }) {
        kart(e, u"kodListesiKarti"_qs, u"StokYetkiKodlari"_qs)->findChild<QToolButton *>(u"kisitiKaldir"_qs)->click();
    } else {
        kartAra(e, u"kodListesiKarti"_qs, u"StokYetkiKodlari"_qs);
        Route *r = f.waitForTitle(u"Stok Yetki Kodları"_qs);
        QVERIFY(r);
        QCOMPARE(f.service().lastRequest(u"/Tanimlar/KodlarListesi"_qs).body, QByteArray(R"({"aranan":"","tip":3,"tur":2})"));
        // The stored codes start ticked; rows with a description show it.
        QStringList ticked;
        for (QCheckBox *cb : r->findChildren<QCheckBox *>(u"kodSatiri"_qs))
            if (cb->isChecked())
                ticked << cb->text();
        QCOMPARE(ticked, (QStringList { u"S1"_qs, u"S2"_qs }));
        for (const QString &p : presses)
            QVERIFY2(r->pressButton(p), qPrintable(p));
        QVERIFY(waitUntil([&] { return f.top() != r; }));
    }
    QCOMPARE(json::stringOr(Json(e->islemYetkiDegerleri()), "StokYetkiKodlari"), stored);
    QCOMPARE(kartBasligi(e, u"kodListesiKarti"_qs, u"StokYetkiKodlari"_qs), title);
    QCOMPARE(kart(e, u"kodListesiKarti"_qs, u"StokYetkiKodlari"_qs)->findChild<QToolButton *>(u"kisitiKaldir"_qs)->isVisibleTo(e),
        !stored.isEmpty());
}

void TestKullanicilar::emptyPickerLists_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("codes") << u"kodListesiKarti"_qs << u"CariYetkiKodlari"_qs << u"/Tanimlar/KodlarListesi"_qs
                           << u"Bu tür için tanımlı yetki kodu bulunamadı."_qs;
    QTest::newRow("bank list") << u"referansKarti"_qs << u"OnTanimliBankaId"_qs << u"/Tanimlar/BankaListesi"_qs
                               << u"Kayıt bulunamadı."_qs;
}

void TestKullanicilar::emptyPickerLists()
{
    QFETCH(QString, card);
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QString, message);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    f.service().answer(path, parsed(uR"({"resultCode":0,"resultObject":null})"_qs));
    AcikEditor a = editorAc(f, 3);
    KullaniciEkleGuncelle *e = a.editor;
    const QString once = yaz(e->yetkiNesnesi());
    kartAra(e, card, key);
    QVERIFY(waitUntil([&] { return SnackBar::current() && SnackBar::current()->message() == message; }));
    QCOMPARE(SnackBar::current()->title(), u"Uyarı"_qs);
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(ustteki<KullaniciEkleGuncelle>(f), e); // no dialog
    QCOMPARE(yaz(e->yetkiNesnesi()), once);
}

void TestKullanicilar::pageSwitches_data()
{
    QTest::addColumn<int>("offBefore"); // rows of the group switched off before the chip
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("chipBefore");
    QTest::newRow("all on: the chip turns all off") << 0 << false << u"Tümünü Kapat"_qs;
    QTest::newRow("one off: the chip turns all on") << 1 << true << u"Tümünü Aç"_qs;
}

void TestKullanicilar::pageSwitches()
{
    QFETCH(int, offBefore);
    QFETCH(bool, after);
    QFETCH(QString, chipBefore);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 0);
    KullaniciEkleGuncelle *e = a.editor;
    e->tabBar()->setCurrentIndex(1);
    const int n = sayfaAnahtarSayisi();
    auto *sayac = e->findChild<QLabel *>(u"sayfaSayaci"_qs);
    e->findChild<QPushButton *>(u"tumunuKapat"_qs)->click();
    QCOMPARE(sayac->text(), u"0 / %1 aktif"_qs.arg(n));
    e->findChild<QPushButton *>(u"tumunuAc"_qs)->click();
    QCOMPARE(sayac->text(), u"%1 / %1 aktif"_qs.arg(n));

    const YetkiGrubu &g = yetkiSemasi[2];
    QFrame *grup = sayfaGrubu(e, g.grupBasligi);
    grubuAc(grup);
    QVERIFY(grup->findChild<QWidget *>(u"grupGovdesi"_qs)->isVisible());
    for (int i = 0; i < offBefore; ++i)
        tikla(sayfaAnahtari(e, g.tanimlar[i].yetkiAnahtari));
    auto *chip = grup->findChild<QPushButton *>(u"grupChip"_qs);
    QCOMPARE(chip->text(), chipBefore);
    QCOMPARE(grup->findChild<QLabel *>(u"grupSayaci"_qs)->text(),
        u"%1/%2"_qs.arg(g.tanimlar.size() - offBefore).arg(g.tanimlar.size()));
    chip->click();
    for (const YetkiTanim &t : g.tanimlar)
        QCOMPARE(sayfaAnahtari(e, t.yetkiAnahtari)->value(), after);
    QCOMPARE(grup->findChild<QLabel *>(u"grupSayaci"_qs)->text(),
        u"%1/%2"_qs.arg(after ? g.tanimlar.size() : 0).arg(g.tanimlar.size()));
    // Other groups untouched.
    QVERIFY(sayfaAnahtari(e, yetkiSemasi[0].tanimlar[0].yetkiAnahtari)->value());
}

void TestKullanicilar::opposingSwitch()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 0);
    KullaniciEkleGuncelle *e = a.editor;
    const auto deger = [e](const char *key) { return uye(Json(e->islemYetkiDegerleri()), key); };
    e->tabBar()->setCurrentIndex(3);
    tikla(islemAnahtari(e, u"SadeceCafeMasaAcilsin"_qs));
    QCOMPARE(deger("SadeceCafeMasaAcilsin"), u"true"_qs);
    // Turning on the retail start page (other tab) turns the restaurant one off, in the same redraw.
    e->tabBar()->setCurrentIndex(2);
    tikla(islemAnahtari(e, u"SadeceHizliSatisAcilsin"_qs));
    QCOMPARE(deger("SadeceHizliSatisAcilsin") + deger("SadeceCafeMasaAcilsin"), u"truefalse"_qs);
    QVERIFY(!islemAnahtari(e, u"SadeceCafeMasaAcilsin"_qs)->value());
    // Turning it off touches nothing else.
    tikla(islemAnahtari(e, u"SadeceHizliSatisAcilsin"_qs));
    QCOMPARE(deger("SadeceHizliSatisAcilsin") + deger("SadeceCafeMasaAcilsin"), u"falsefalse"_qs);
    // A switch without an opposite only changes itself.
    tikla(islemAnahtari(e, u"StokEkleme"_qs));
    QCOMPARE(deger("StokEkleme") + deger("SilmeIzni"), u"falsetrue"_qs);
}

void TestKullanicilar::grouping_data()
{
    QTest::addColumn<QString>("kinds"); // a anahtar, s secenek, r referans, k kodListesi, o oran
    QTest::addColumn<QString>("cards"); // one letter per card (A/S for the groups), the item count after it
    QTest::newRow("switch, switch, rate, switch, choice, choice") << u"aaoass"_qs << u"A2 o1 A1 S2"_qs;
    QTest::newRow("switch, rate, switch") << u"aoa"_qs << u"A1 o1 A1"_qs;
    QTest::newRow("references and code lists stand alone") << u"rrkaa"_qs << u"r1 r1 k1 A2"_qs;
    QTest::newRow("choice then switch") << u"sa"_qs << u"S1 A1"_qs;
    QTest::newRow("no items") << QString() << QString();
}

void TestKullanicilar::grouping()
{
    QFETCH(QString, kinds);
    QFETCH(QString, cards);
    QList<YetkiTanim> tanimlar;
    for (QChar c : kinds) {
        const YetkiTipi tip = c == u'a' ? YetkiTipi::anahtar
            : c == u's'                 ? YetkiTipi::secenek
            : c == u'r'                 ? YetkiTipi::referans
            : c == u'k'                 ? YetkiTipi::kodListesi
                                        : YetkiTipi::oran;
        tanimlar << tanim(tip, QString(c));
    }
    QStringList out;
    for (const auto &k : KullaniciEkleGuncelle::grupIcerikPlani(tanimlar)) {
        using T = KullaniciEkleGuncelle::KartTuru;
        const QString harf = k.tur == T::anahtarGrubu ? u"A"_qs
            : k.tur == T::secenekGrubu                ? u"S"_qs
            : k.tur == T::referans                    ? u"r"_qs
            : k.tur == T::kodListesi                  ? u"k"_qs
                                                      : u"o"_qs;
        out << harf + QString::number(k.tanimlar.size());
    }
    QCOMPARE(out.join(u' '), cards);
}

void TestKullanicilar::rateText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << u"%0.0"_qs;
    QTest::newRow("half step") << 12.5 << u"%12.5"_qs;
    QTest::newRow("middle") << 50.0 << u"%50.0"_qs;
    QTest::newRow("full") << 100.0 << u"%100.0"_qs;
}

void TestKullanicilar::rateText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(KullaniciEkleGuncelle::oranMetni(value), text);
}

QTEST_MAIN(TestKullanicilar)
#include "tst_kullanicilar.moc"
