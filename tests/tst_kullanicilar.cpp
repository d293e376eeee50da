// Users: the list and picker, the user editor and its permission editor, against the stand-in.

#include "library/classes/nuv.dialogs.h"
#include "library/classes/static.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/cari/cari.listele.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"
#include "pages/tanimlar/kullanicilar/kullanicilar.h"
#include "library/components/page/list.page.h"
#include "library/components/page/yuzen.buton.h"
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

using namespace Qt::StringLiterals;

using namespace testing;

namespace {

const QString kListe = u"/Tanimlar/KullaniciListele"_s;
const QString kGetir = u"/Tanimlar/KullaniciGetirId"_s;
const QString kKaydet = u"/Tanimlar/KullaniciEkleGuncelle"_s;

// Dereferences the parse result without a check, so pass it well-formed JSON. Broken permission
// text such as "{bozuk" goes into a user row as a plain string instead of through here.
Json parsed(const QString &text)
{
    return *json::parse(text.toUtf8());
}

QString yaz(const Json &v)
{
    return json::writeText(v);
}

// Gives a member as JSON text rather than as a value, so the type stays visible: the number 2
// reads 2, while the string 1002 reads "1002" with its quotes. An absent key gives <yok>, which
// keeps it apart from a key that is present with an empty value.
QString uye(const Json &obj, const char *key)
{
    const Json *v = json::member(obj, key);
    return v ? yaz(*v) : u"<yok>"_s;
}

// Emits the view's tap signal for column 0 of the row instead of sending a mouse event, so the row
// needs no scrolling into view. The row number is a position in the loaded list, not a record id,
// so wait for the load first.
void satiraDokun(ListPage *liste, int satir)
{
    Q_EMIT liste->table()->view()->cellTapped(liste->table()->model()->index(satir, 0));
}

// Waits until the content of the top route is a T and returns it, or null when no such route turns
// up. The type test is a qobject_cast, so it also tells whether a dialog still covers the page:
// comparing the result with an editor pointer proves that this editor is on top.
template <typename T> T *ustteki(AppFixture &f)
{
    Route *r = f.waitForTop([](Route *r) { return qobject_cast<T *>(r->content()) != nullptr; });
    return r ? qobject_cast<T *>(r->content()) : nullptr;
}

// Finds a list page by object name and then waits for its first load, because the route can be on
// top before the rows have arrived and callers index into rows() straight away. The name has to
// belong to a ListPage, since the cast result is used at once.
ListPage *yuklenmisListe(AppFixture &f, const QString &name)
{
    Route *r = f.waitForTop([&](Route *r) { return r->content() && r->content()->objectName() == name; });
    if (!r)
        return nullptr;
    auto *l = qobject_cast<ListPage *>(r->content());
    waitUntil([l] { return l->loads() > 0; });
    return l;
}

// An editor opened as the list opens it: in a modal page, loaded when its id is above 0.
struct AcikEditor {
    KullaniciEkleGuncelle *editor = nullptr;
    // Result of the modal. It ends with true after a successful save and with an empty QVariant
    // when the editor is closed by its close button. Keep it alive while the editor is in use and
    // collect it after checking that it has ended.
    QCoro::Task<QVariant> sonuc;
};

// Shows the editor, waits for it to be on top, then for its record, then for overlays to go, so
// that later clicks land on the editor. With id 0 no record is requested and there is nothing to
// wait for. Do not use it for a load meant to fail: loadedId() stays 0 there and the wait could
// not be met.
AcikEditor editorAc(AppFixture &f, qint64 id)
{
    auto *e = new KullaniciEkleGuncelle(id);
    AcikEditor a { e, NuvDialogs::showPageInModal(e) };
    ustteki<KullaniciEkleGuncelle>(f);
    if (id > 0)
        waitUntil([e, id] { return e->loadedId() == id; });
    f.waitForNoOverlay();
    return a;
}

// Several cards share one object name, so the permission key in the "anahtar" property tells them
// apart. Returns null when no card carries the key.
QFrame *kart(QWidget *editor, const QString &name, const QString &anahtar)
{
    for (QFrame *k : editor->findChildren<QFrame *>(name))
        if (k->property("anahtar").toString() == anahtar)
            return k;
    return nullptr;
}

// Looks the card and label up afresh on each call, so it can be polled inside waitUntil while a
// picker's answer is being applied. A missing card gives a marker text, which fails the comparison
// with a readable message instead of a null access.
QString kartBasligi(QWidget *editor, const QString &name, const QString &anahtar)
{
    QFrame *k = kart(editor, name, anahtar);
    return k ? k->findChild<QLabel *>(u"baslik"_s)->text() : u"<kart yok>"_s;
}

QString kartAltBasligi(QWidget *editor, const QString &name, const QString &anahtar)
{
    QFrame *k = kart(editor, name, anahtar);
    return k ? k->findChild<QLabel *>(u"altBaslik"_s)->text() : u"<kart yok>"_s;
}

// Presses the card's search button, which opens its picker. It uses click() and not a mouse event,
// so the card's tab does not have to be the visible one. The card must exist.
void kartAra(QWidget *editor, const QString &name, const QString &anahtar)
{
    kart(editor, name, anahtar)->findChild<QToolButton *>(u"ara"_s)->click();
}

// The word "anahtar" has two roles here: as a property it holds the permission key of the row, as
// an object name it marks the switch inside the row. The row is matched first, then its switch is
// returned.
NuvSwitch *islemAnahtari(QWidget *editor, const QString &anahtar)
{
    for (QWidget *s : editor->findChildren<QWidget *>(u"islemYetkiSatiri"_s))
        if (s->property("anahtar").toString() == anahtar)
            return s->findChild<NuvSwitch *>(u"anahtar"_s);
    return nullptr;
}

NuvSwitch *sayfaAnahtari(QWidget *editor, const QString &anahtar)
{
    for (QWidget *s : editor->findChildren<QWidget *>(u"sayfaYetkiSatiri"_s))
        if (s->property("anahtar").toString() == anahtar)
            return s->findChild<NuvSwitch *>(u"anahtar"_s);
    return nullptr;
}

// The "grup" property is matched against the group title, which callers take from yetkiSemasi, so
// the tests follow the schema when a title changes.
QFrame *sayfaGrubu(QWidget *editor, const QString &grup)
{
    for (QFrame *k : editor->findChildren<QFrame *>(u"sayfaGrubu"_s))
        if (k->property("grup").toString() == grup)
            return k;
    return nullptr;
}

// Adds up the items of the page groups in the schema, so counters and map sizes are compared with
// the schema itself and not with a number that goes stale when a page is added.
int sayfaAnahtarSayisi()
{
    int n = 0;
    for (const YetkiGrubu &g : yetkiSemasi)
        if (g.sayfaMi())
            n += int(g.tanimlar.size());
    return n;
}

// Sends a real left click to the centre of the widget, so a widget 101 wide and 41 high is hit at
// 50, 20. The widget has to be showable by the time of the click: switch to its tab, and open its
// group, before calling this.
void tikla(QWidget *w)
{
    // A view just shown is laid out on the next turn of the event loop.
    waitUntil([w] { return w->isVisible() && !w->rect().isEmpty(); });
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

// Opens a page group card so its rows can be reached.
void grubuAc(QFrame *grup)
{
    // The header is clicked just while the body is hidden, so a group that is already open is left
    // as it is.
    if (!grup->findChild<QWidget *>(u"grupGovdesi"_s)->isVisible())
        tikla(grup->findChild<QWidget *>(u"grupBasligi"_s));
}

// Builds a schema item with nothing but its kind and key set, which is all that the grouping test
// needs.
YetkiTanim tanim(YetkiTipi tip, const QString &key)
{
    YetkiTanim t;
    t.tip = tip;
    t.yetkiAnahtari = key;
    return t;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and runs a test once per row of
// the partner whose name ends in _data. Tests that need the service build their own AppFixture and
// sign in first, so a row changed in the store by one test is not relied on by another.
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
    QVERIFY(waitUntil([&] { return liste->loads() == 1; }));
    // Looks at the last request and not at a count, because signing in already sends one request
    // to this path.
    QCOMPARE(f.service().lastRequest(kListe).body, QByteArray(R"({"aranan":""})"));
    // The demo firm starts with three users. The new user test depends on this number too when it
    // expects four rows after its save.
    QCOMPARE(liste->rows().size(), 3u);
    QStringList basliklar;
    for (const NwCell &c : liste->table()->columns())
        basliklar << c.title;
    // The order matters as well as the titles: listCells picks the status and admin cells by their
    // positions, 3 and 4.
    QCOMPARE(
        basliklar, (QStringList { u"Ad Soyad"_s, u"Telefon"_s, u"E-Posta"_s, u"Durum"_s, u"Admin"_s, u"Manage Id"_s }));
    QCOMPARE(liste->table()->options().tableKey, std::optional<QString>(u"Kullanıcılar"_s));
    // No add button: only the grid's own buttons.
    QVERIFY(liste->findChildren<YuzenButon *>().isEmpty());
}

void TestKullanicilar::listCells_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<bool>("admin");
    QTest::newRow("active admin") << uR"({"aktif":1,"admin":1})"_s << u"Aktif"_s << true;
    QTest::newRow("passive") << uR"({"aktif":0,"admin":0})"_s << u"Pasif"_s << false;
    // A row without the flags reads like a passive user who is no admin; the next row shows that 2
    // is not taken as on either. Just the exact value 1 switches a cell on.
    QTest::newRow("flags missing") << uR"({})"_s << u"Pasif"_s << false;
    QTest::newRow("flag 2") << uR"({"aktif":2,"admin":2})"_s << u"Pasif"_s << false;
}

void TestKullanicilar::listCells()
{
    QFETCH(QString, row);
    QFETCH(QString, durum);
    QFETCH(bool, admin);
    Kullanicilar liste(1);
    const Json satir = parsed(row);
    // The cell builders are called directly with a row, with no service or grid painting involved.
    // The unique_ptr takes charge of the returned widgets, which are given no parent here.
    std::unique_ptr<QWidget> durumHucresi(liste.table()->columns()[3].cellBuilder(satir));
    std::unique_ptr<QWidget> adminHucresi(liste.table()->columns()[4].cellBuilder(satir));
    QCOMPARE(durumHucresi->findChild<QLabel *>(u"aktifRozeti"_s)->text(), durum);
    // The admin cell is judged by whether the icon exists at all: a user who is no admin gets a
    // cell without that label.
    QCOMPARE(adminHucresi->findChild<QLabel *>(u"adminIkonu"_s) != nullptr, admin);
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
    // The call opens the picker and hands back a running task. The test then acts on the picker
    // while that task is pending and collects the answer at the end.
    auto secim = Kullanicilar::kullaniciSec();
    auto *liste = qobject_cast<Kullanicilar *>(yuklenmisListe(f, u"Kullanicilar"_s));
    QVERIFY(liste);
    QCOMPARE(liste->pickMode(), PickMode::one);
    // Read now: the picker goes with its route once it has answered.
    const QString listede = yaz(liste->rows()[1]);
    if (tap)
        satiraDokun(liste, 1);
    else
        liste->findChild<QToolButton *>(u"kapat"_s)->click();
    // Checked before the waitFor below, because that call blocks until the task has finished.
    VERIFY_ENDED(secim);
    const std::optional<Json> sonuc = QCoro::waitFor(secim);
    // Never the editor.
    QCOMPARE(f.service().requests(kGetir).size(), 0);
    if (!tap) {
        // Closing the picker gives an empty optional, which callers can tell apart from a picked
        // row.
        QVERIFY(!sonuc);
        return;
    }
    QVERIFY(sonuc);
    // Exactly as listed, every key (yetkiJson included).
    QCOMPARE(yaz(*sonuc), listede);
    QCOMPARE(json::stringOr(*sonuc, "adiSoyadi"), u"Mehmet Kaya"_s);
    QVERIFY(json::member(*sonuc, "yetkiJson"));
}

void TestKullanicilar::editFromList_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("saved") << true;
    QTest::newRow("closed without saving") << false;
}

// Follows one edit from the tap in the list to the reload of the list. Both cases type the same
// change; what differs is whether it is saved or dropped, so the second case proves that typing
// alone sends nothing and alters nothing in the store.
void TestKullanicilar::editFromList()
{
    QFETCH(bool, save);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    auto *liste = new Kullanicilar(1);
    f.showPage(liste);
    QVERIFY(waitUntil([&] { return liste->loads() == 1; }));
    satiraDokun(liste, 1);
    auto *e = ustteki<KullaniciEkleGuncelle>(f);
    QVERIFY(e);
    // Row 1 of the list is the user with id 2. Waiting for the loaded id matters because the
    // fields are filled after the page is already on top.
    QVERIFY(waitUntil([e] { return e->loadedId() == 2; }));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(f.service().lastRequest(kGetir).body, QByteArray(R"({"id":2})"));
    QCOMPARE(e->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Kullanıcı Düzenle"_s);
    QCOMPARE(e->tabBar()->count(), 4);
    // The other tests switch tabs by number and rely on this order: 1 for pages, 2 for actions, 3
    // for the cafe and restaurant permissions.
    QCOMPARE((QStringList { e->tabBar()->tabText(0), e->tabBar()->tabText(1), e->tabBar()->tabText(2), e->tabBar()->tabText(3) }),
        (QStringList { u"Bilgiler"_s, u"Sayfa Yetkileri"_s, u"İşlem Yetkileri"_s, u"Cafe Restoran Yetkileri"_s }));
    QCOMPARE(e->field(u"adiSoyadi"_s)->text(), u"Mehmet Kaya"_s);
    QCOMPARE(e->field(u"telefon"_s)->text(), u"0533 555 20 02"_s);
    QCOMPARE(e->field(u"mail"_s)->text(), u"kasiyer@vorlrezed.test"_s);
    QCOMPARE(e->field(u"manageId"_s)->text(), u"1002"_s);
    QCOMPARE(e->aktif(), 1);
    QCOMPARE(e->admin(), 0);

    // Selecting the old text first makes the typed keys replace it instead of being added to it.
    // The typed name ends in a blank on purpose, so the save shows whether the text is trimmed.
    e->field(u"adiSoyadi"_s)->lineEdit()->selectAll();
    QTest::keyClicks(e->field(u"adiSoyadi"_s)->lineEdit(), u"Mehmet Can Kaya "_s);
    if (save) {
        tikla(e->saveButton());
        QVERIFY(waitUntil([&] { return liste->loads() == 2; }));
        const Json govde = f.service().lastRequest(kKaydet).json();
        QStringList anahtarlar;
        // Collects the keys in the order in which the body holds them, so the comparison below
        // covers the order and would also catch an extra or a missing key.
        for (const auto &kv : govde.as_object())
            anahtarlar << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        QCOMPARE(anahtarlar,
            (QStringList { u"id"_s, u"adiSoyadi"_s, u"telefon"_s, u"mail"_s, u"aktif"_s, u"admin"_s, u"yetkiJson"_s,
                u"manageId"_s }));
        QCOMPARE(uye(govde, "id"), u"2"_s);
        QCOMPARE(uye(govde, "adiSoyadi"), u"\"Mehmet Can Kaya \""_s); // as typed
        QCOMPARE(uye(govde, "aktif"), u"1"_s);
        QCOMPARE(uye(govde, "admin"), u"0"_s);
        QCOMPARE(uye(govde, "manageId"), u"\"1002\""_s); // the typed text
        QCOMPARE(json::stringOr(liste->rows()[1], "adiSoyadi"), u"Mehmet Can Kaya "_s);
    } else {
        e->findChild<QToolButton *>(u"kapat"_s)->click();
        // The list loads again after a close without saving too, so a second load does not mean
        // that something was saved. The request count on the next line decides that.
        QVERIFY(waitUntil([&] { return liste->loads() == 2; }));
        QCOMPARE(f.service().requests(kKaydet).size(), 0);
        QCOMPARE(json::stringOr(liste->rows()[1], "adiSoyadi"), u"Mehmet Kaya"_s);
    }
    QCOMPARE(f.service().requests(kListe).size(), 2 + 1); // sign-in, opening, after the editor
}

void TestKullanicilar::newUser()
{
    AppFixture f({ .demoFirm = true });
    // The cashier: some pages refused, so the new user's page map is visibly the signed-in user's.
    QVERIFY(f.signIn(u"kasiyer@vorlrezed.test"_s, u"kasa1234"_s));
    AcikEditor a = editorAc(f, 0);
    KullaniciEkleGuncelle *e = a.editor;
    QCOMPARE(e->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Kullanıcı Ekle"_s);
    QCOMPARE(f.service().requests(kGetir).size(), 0);
    // No field is checked: an empty form saves.
    tikla(e->saveButton());
    VERIFY_ENDED(a.sonuc);
    const QVariant sonuc = QCoro::waitFor(a.sonuc);
    QCOMPARE(sonuc, QVariant(true));
    const Json govde = f.service().lastRequest(kKaydet).json();
    QCOMPARE(uye(govde, "id"), u"0"_s);
    // Three empty strings written one after another as JSON text, two quotes each, make the six
    // quotes expected here.
    QCOMPARE(uye(govde, "adiSoyadi") + uye(govde, "telefon") + uye(govde, "mail"), u"\"\"\"\"\"\""_s);
    // The two flags are joined as text: active 1 followed by admin 0 reads 10, so a new user
    // starts active and without admin rights.
    QCOMPARE(uye(govde, "aktif") + uye(govde, "admin"), u"10"_s);
    QCOMPARE(uye(govde, "manageId"), u"\"\""_s);

    const Json yetki = parsed(json::stringOr(govde, "yetkiJson"));
    // The permission text is a JSON string inside the save body, so it has to be parsed a second
    // time. It holds two maps and no other key.
    QCOMPARE(yetki.as_object().size(), 2u);
    // Pages: the signed-in user's, exactly.
    QCOMPARE(yaz(*json::member(yetki, "SayfaYetkileri")), yaz(Json(Static::sayfaYetkileri())));
    // One refused and one allowed page are checked by name. Without them the comparison above
    // would also hold if both maps were simply all true, and would not show that the cashier's
    // rights were passed on.
    QCOMPARE(uye(*json::member(yetki, "SayfaYetkileri"), "kullanicilar"), u"false"_s);
    QCOMPARE(uye(*json::member(yetki, "SayfaYetkileri"), "cari"), u"true"_s);
    // Actions: the schema's defaults, not the signed-in user's values.
    const Json islem = *json::member(yetki, "IslemYetkileri");
    // The filter leaves out the page groups, so the expected map holds the schema defaults of the
    // action permissions alone.
    QCOMPARE(yaz(islem), yaz(Json(Static::yetkiSemasiVarsayilan([](const YetkiGrubu &g) { return !g.sayfaMi(); }))));
    QCOMPARE(uye(islem, "CariYetkiKodlari"), u"\"\""_s);
    QCOMPARE(uye(islem, "OnTanimliDepoId") + uye(islem, "OnTanimliDepoAdi"), u"0\"\""_s);
    QCOMPARE(uye(islem, "SilmeIzni"), u"true"_s);
    QCOMPARE(islem.as_object().size(), 45u); // 41 items and 4 name keys
    // The store has the new user.
    QCOMPARE(f.service().store().rows(u"Kullanici"_s).size(), 4u);
}

void TestKullanicilar::saveWithoutAnswerKeepsEditor()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 2);
    KullaniciEkleGuncelle *e = a.editor;
    // The last argument limits the failure to one save. The first click gets the error and the
    // second one reaches the store, as the end of the test needs.
    f.service().fail(kKaydet, servis::Reply::error(500, "kayit hatasi"), 1);
    tikla(e->saveButton());
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    QVERIFY(f.press(u"Tamam"_s));
    // The warning can be closed before the save flow has wound up, so the test waits for saving()
    // to drop before it looks at the button and clicks again.
    QVERIFY(waitUntil([e] { return !e->saving(); }));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(ustteki<KullaniciEkleGuncelle>(f), e);
    QCOMPARE(e->field(u"adiSoyadi"_s)->text(), u"Mehmet Kaya"_s);
    QVERIFY(e->saveButton()->isEnabled());
    // A second try goes through and closes.
    tikla(e->saveButton());
    VERIFY_ENDED(a.sonuc);
    QCOMPARE(QCoro::waitFor(a.sonuc), QVariant(true));
    // The failed try counts as a request too, so two clicks give two requests.
    QCOMPARE(f.service().requests(kKaydet).size(), 2);
}

void TestKullanicilar::failedLoadCannotSave()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    f.service().fail(kGetir, servis::Reply::error(500, "okunamadi"), 1);
    // Opened by hand and not through editorAc, which waits for the loaded id to become 2; after a
    // failed fetch it stays 0.
    auto *e = new KullaniciEkleGuncelle(2);
    auto sonuc = NuvDialogs::showPageInModal(e);
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(ustteki<KullaniciEkleGuncelle>(f), e);
    QCOMPARE(e->loadedId(), 0);
    QCOMPARE(e->field(u"adiSoyadi"_s)->text(), QString());
    // Saving now would add a new, empty user in place of editing user 2.
    QVERIFY(!e->saveButton()->isEnabled());
    // Calls save() directly, past the disabled button. It has to return without sending a request,
    // so the rule is kept by the method itself and not just by the state of the button.
    VERIFY_FLOW_ENDS(e->save());
    QCOMPARE(f.service().requests(kKaydet).size(), 0);
    e->findChild<QToolButton *>(u"kapat"_s)->click();
    VERIFY_ENDED(sonuc);
    QCOMPARE(QCoro::waitFor(sonuc), QVariant());
}

void TestKullanicilar::loadBasics_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("shown"); // name, manage id, aktif, admin
    // This row lacks aktif and admin as well as manageId. A missing aktif shows as 1 and a missing
    // admin as 0, while a missing manage id shows as 0 and not as an empty field.
    QTest::newRow("manageId missing") << uR"({"id":2,"adiSoyadi":"Ali"})"_s
                                      << QStringList { u"Ali"_s, u"0"_s, u"1"_s, u"0"_s };
    QTest::newRow("manageId null, passive admin")
        << uR"({"id":2,"manageId":null,"aktif":0,"admin":1})"_s << QStringList { QString(), u"0"_s, u"0"_s, u"1"_s };
    QTest::newRow("manageId text") << uR"({"id":2,"manageId":"77","aktif":1,"admin":0})"_s
                                   << QStringList { QString(), u"77"_s, u"1"_s, u"0"_s };
}

void TestKullanicilar::loadBasics()
{
    QFETCH(QString, row);
    QFETCH(QStringList, shown);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    // Sets the reply to the fetch directly, so the editor receives the row exactly as written in
    // the data table, with its missing keys and nulls.
    f.service().answer(kGetir, servis::DemoStore::okBody(parsed(row)));
    AcikEditor a = editorAc(f, 2);
    KullaniciEkleGuncelle *e = a.editor;
    QCOMPARE((QStringList { e->field(u"adiSoyadi"_s)->text(), e->field(u"manageId"_s)->text(), QString::number(e->aktif()),
                 QString::number(e->admin()) }),
        shown);
    QList<NuvSwitch *> kartlar;
    for (QFrame *k : e->findChildren<QFrame *>(u"switchCard"_s))
        kartlar << k->findChild<NuvSwitch *>(u"anahtar"_s);
    QCOMPARE(kartlar.size(), 2);
    // The two switch cards are told apart by position alone: the first shows the active flag, the
    // second the admin flag. They are compared with entries 2 and 3 of the expected list, where
    // the text 1 means on.
    QCOMPARE(kartlar[0]->value(), shown[2] == u"1"_s);
    QCOMPARE(kartlar[1]->value(), shown[3] == u"1"_s);
}

void TestKullanicilar::loadPermissions_data()
{
    QTest::addColumn<QString>("yetkiJson");
    QTest::addColumn<QStringList>("islem"); // key=value as JSON text
    QTest::addColumn<QStringList>("sayfa");
    // The text "true" is not a boolean, so the switch goes off although its default is on. The
    // page map is missing from this text altogether, so cari stays at its default, true.
    QTest::newRow("switch as text true is off")
        << uR"({"IslemYetkileri":{"SilmeIzni":"true","DuzenlemeIzni":false,"CariEkleme":true}})"_s
        << QStringList { u"SilmeIzni=false"_s, u"DuzenlemeIzni=false"_s, u"CariEkleme=true"_s }
        << QStringList { u"cari=true"_s };
    // The number is cut and not rounded, since rounding 3.7 would give 4. A name stored as the
    // number 5 is turned into the text "5".
    QTest::newRow("reference 3.7 loads as 3")
        << uR"({"IslemYetkileri":{"OnTanimliKasaId":3.7,"OnTanimliKasaAdi":"Merkez Kasa","OnTanimliBankaAdi":5}})"_s
        << QStringList { u"OnTanimliKasaId=3"_s, u"OnTanimliKasaAdi=\"Merkez Kasa\""_s, u"OnTanimliBankaAdi=\"5\""_s }
        << QStringList {};
    // Keys that the schema does not have disappear from both maps. The 1 stored for stoklar is a
    // number and not a boolean, so that page reads as off.
    QTest::newRow("unknown keys dropped")
        << uR"({"SayfaYetkileri":{"cari":false,"yokBoyle":true,"stoklar":1},"IslemYetkileri":{"Bilinmeyen":1}})"_s
        << QStringList { u"Bilinmeyen=<yok>"_s } << QStringList { u"cari=false"_s, u"yokBoyle=<yok>"_s, u"stoklar=false"_s };
    // Neither the text "abc" nor 1e300 can serve as an integer id. Both are kept as they were
    // stored, and the values around them are still read, so one odd entry neither resets the
    // others nor gets lost on the next save.
    QTest::newRow("wrong kind kept as stored, the rest read")
        << uR"({"SayfaYetkileri":{"cari":false},"IslemYetkileri":{"PerakendeCariHesapId":5,"PerakendeCariAdi":"A",)"
           uR"("OnTanimliKasaId":"abc","OnTanimliKasaAdi":"K","OnTanimliDepoId":1e300,"OnTanimliBankaId":7,"SilmeIzni":false}})"_s
        << QStringList { u"PerakendeCariHesapId=5"_s, u"PerakendeCariAdi=\"A\""_s, u"OnTanimliKasaId=\"abc\""_s,
               u"OnTanimliKasaAdi=\"K\""_s, u"OnTanimliDepoId=1e+300"_s, u"OnTanimliBankaId=7"_s, u"SilmeIzni=false"_s }
        << QStringList { u"cari=false"_s };
    // A null counts as no value, so the default stands: 0 for an id, empty text for a code list or
    // a name. A code list stored as the number 12 is turned into text.
    QTest::newRow("nulls keep defaults, names empty")
        << uR"({"IslemYetkileri":{"CariYetkiKodlari":null,"OnTanimliDepoId":null,"OnTanimliDepoAdi":null,)"
           uR"("StokYetkiKodlari":12}})"_s
        << QStringList { u"CariYetkiKodlari=\"\""_s, u"OnTanimliDepoId=0"_s, u"OnTanimliDepoAdi=\"\""_s,
               u"StokYetkiKodlari=\"12\""_s }
        << QStringList {};
    // Text that cannot be parsed, like the array in the next row, leaves both maps at their
    // defaults and does not stop the editor from opening.
    QTest::newRow("not JSON") << u"{bozuk"_s << QStringList { u"SilmeIzni=true"_s } << QStringList { u"cari=true"_s };
    QTest::newRow("an array") << u"[1,2]"_s << QStringList { u"SilmeIzni=true"_s } << QStringList { u"cari=true"_s };
}

void TestKullanicilar::loadPermissions()
{
    QFETCH(QString, yetkiJson);
    QFETCH(QStringList, islem);
    QFETCH(QStringList, sayfa);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    // Takes a copy of user 3, replaces its permission text and saves the copy before the editor
    // opens, so the text reaches the editor through the normal fetch.
    JsonObject row = *f.service().store().get(u"Kullanici"_s, 3);
    row["yetkiJson"] = json::fromQString(yetkiJson);
    f.service().store().save(u"Kullanici"_s, row);
    AcikEditor a = editorAc(f, 3);
    KullaniciEkleGuncelle *e = a.editor;
    // Both maps are kept here as they stood after loading. They serve twice: for the checks
    // against the data table and, after the save, for the comparison with what was sent.
    const Json islemMap(e->islemYetkiDegerleri());
    const Json sayfaMap(e->sayfaYetkileri());
    for (const QString &beklenen : islem) {
        // The part before the first equals sign is the key. The whole entry is then rebuilt from
        // the loaded value, so SilmeIzni=false is compared in one piece and a failure names the
        // key.
        const QString key = beklenen.section(u'=', 0, 0);
        QCOMPARE(key + u"="_s + uye(islemMap, key.toUtf8().constData()), beklenen);
    }
    for (const QString &beklenen : sayfa) {
        const QString key = beklenen.section(u'=', 0, 0);
        QCOMPARE(key + u"="_s + uye(sayfaMap, key.toUtf8().constData()), beklenen);
    }
    // Always the same keys: one per schema item (plus name keys), one per page key.
    QCOMPARE(e->islemYetkiDegerleri().size(), 45u);
    QCOMPARE(int(e->sayfaYetkileri().size()), sayfaAnahtarSayisi());
    // "Kaydet" writes back what was read, nothing reset to a default.
    tikla(e->saveButton());
    VERIFY_ENDED(a.sonuc);
    QCOMPARE(QCoro::waitFor(a.sonuc), QVariant(true));
    const Json kaydedilen = parsed(json::stringOr(f.service().lastRequest(kKaydet).json(), "yetkiJson"));
    QCOMPARE(uye(kaydedilen, "IslemYetkileri"), yaz(islemMap));
    QCOMPARE(uye(kaydedilen, "SayfaYetkileri"), yaz(sayfaMap));
}

void TestKullanicilar::permissionRoundTrip()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 3); // Zeynep Şahin, no permission text
    KullaniciEkleGuncelle *e = a.editor;

    // Pages: everything off, then the "Cari Yönetimi" group on through its chip, one page off again.
    e->tabBar()->setCurrentIndex(1);
    // Switching everything off first gives a known start. The pages found on later are then the
    // work of the group chip, and a page outside the group, such as dashboard, has to stay off.
    e->findChild<QPushButton *>(u"tumunuKapat"_s)->click();
    QFrame *grup = sayfaGrubu(e, yetkiSemasi[1].grupBasligi);
    QVERIFY(grup);
    grup->findChild<QPushButton *>(u"grupChip"_s)->click();
    const QString ilkSayfa = yetkiSemasi[1].tanimlar[0].yetkiAnahtari;
    const QString ikinciSayfa = yetkiSemasi[1].tanimlar[1].yetkiAnahtari;
    grubuAc(grup);
    // The chip has turned the whole group on, so this click takes the second page off again while
    // the first one stays on.
    tikla(sayfaAnahtari(e, ikinciSayfa));

    // Actions: a switch, a warehouse, a cash box from its list, an account, account codes.
    e->tabBar()->setCurrentIndex(2);
    // SilmeIzni is on by default and this user has no stored permissions, so one click turns it
    // off.
    tikla(islemAnahtari(e, u"SilmeIzni"_s));

    kartAra(e, u"referansKarti"_s, u"OnTanimliDepoId"_s);
    ListPage *depolar = yuklenmisListe(f, u"Depolar"_s);
    QVERIFY(depolar);
    QCOMPARE(depolar->pickMode(), PickMode::one);
    // Index 2 is the third row, and its record id is 3, the value expected in the saved
    // permissions further down.
    satiraDokun(depolar, 2); // İzmir Depo
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"referansKarti"_s, u"OnTanimliDepoId"_s) == u"İzmir Depo"_s; }));
    QCOMPARE(kartAltBasligi(e, u"referansKarti"_s, u"OnTanimliDepoId"_s), u"Depo Seçimi"_s);

    kartAra(e, u"referansKarti"_s, u"OnTanimliKasaId"_s);
    QVERIFY(f.waitForTitle(u"Ön Tanımlı Kasa Seçin"_s));
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/KasaListesi"_s).body, QByteArray(R"({"aranan":""})"));
    // The cash box list is a dialog of buttons and not a list page, so the choice is made by
    // pressing the caption.
    QVERIFY(f.press(u"Ankara Şube Kasası"_s));
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"referansKarti"_s, u"OnTanimliKasaId"_s) == u"Ankara Şube Kasası"_s; }));

    kartAra(e, u"referansKarti"_s, u"PerakendeCariHesapId"_s);
    CariListele *cariler = ustteki<CariListele>(f);
    QVERIFY(cariler);
    QCOMPARE(cariler->pickMode(), PickMode::one);
    QVERIFY(waitUntil([&] { return cariler->rows().size() > 1; }));
    // Copies the row into storage of its own before the tap, because the list page goes away once
    // it has answered and the title and id are still needed afterwards.
    const Json cari(cariler->rows()[1], boost::json::storage_ptr());
    Q_EMIT cariler->table()->view()->cellTapped(cariler->table()->model()->index(1, 0));
    const QString cariUnvani = json::stringOr(cari, "cariUnvani");
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"referansKarti"_s, u"PerakendeCariHesapId"_s) == cariUnvani; }));
    const QString cariId = uye(cari, "id");
    // The account card shows the id as its second line, unlike the warehouse card above, which
    // shows what it selects.
    QCOMPARE(kartAltBasligi(e, u"referansKarti"_s, u"PerakendeCariHesapId"_s), u"ID: "_s + cariId);

    kartAra(e, u"kodListesiKarti"_s, u"CariYetkiKodlari"_s);
    Route *kodlar = f.waitForTitle(u"Cari Yetki Kodları"_s);
    QVERIFY(kodlar);
    QCOMPARE(f.service().lastRequest(u"/Tanimlar/KodlarListesi"_s).body, QByteArray(R"({"aranan":"","tip":3,"tur":1})"));
    QCOMPARE(kodlar->buttonCaptions().mid(0, 2), (QStringList { u"A1"_s, u"A2"_s }));
    // The codes are pressed in the reverse of the order in which the dialog lists them. The result
    // keeps the order of pressing: the card shows A2, A1 and the stored text is A2,A1 without a
    // blank.
    QVERIFY(kodlar->pressButton(u"A2"_s));
    QVERIFY(kodlar->pressButton(u"A1"_s));
    QVERIFY(kodlar->pressButton(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return kartBasligi(e, u"kodListesiKarti"_s, u"CariYetkiKodlari"_s) == u"A2, A1"_s; }));

    tikla(e->saveButton());
    VERIFY_ENDED(a.sonuc);
    QCOMPARE(QCoro::waitFor(a.sonuc), QVariant(true));
    const Json kaydedilen = parsed(json::stringOr(f.service().lastRequest(kKaydet).json(), "yetkiJson"));
    const Json &sayfa = *json::member(kaydedilen, "SayfaYetkileri");
    const Json &islem = *json::member(kaydedilen, "IslemYetkileri");
    QCOMPARE(uye(sayfa, ilkSayfa.toUtf8().constData()), u"true"_s);
    QCOMPARE(uye(sayfa, ikinciSayfa.toUtf8().constData()), u"false"_s);
    QCOMPARE(uye(sayfa, "dashboard"), u"false"_s);
    QCOMPARE(uye(islem, "SilmeIzni"), u"false"_s);
    QCOMPARE(uye(islem, "OnTanimliDepoId") + uye(islem, "OnTanimliDepoAdi"), u"3\"İzmir Depo\""_s);
    QCOMPARE(uye(islem, "OnTanimliKasaId") + uye(islem, "OnTanimliKasaAdi"), u"2\"Ankara Şube Kasası\""_s);
    QCOMPARE(uye(islem, "PerakendeCariHesapId"), cariId);
    // The expected JSON text is made by putting quotes around the title. This works as long as the
    // title holds no character that JSON would escape.
    QCOMPARE(uye(islem, "PerakendeCariAdi"), u"\""_s + cariUnvani + u"\""_s);
    QCOMPARE(uye(islem, "CariYetkiKodlari"), u"\"A2,A1\""_s);

    // Loaded back: the same maps, the same cards.
    AcikEditor b = editorAc(f, 3);
    // The editor opened afresh on the same user has to rebuild the saved permissions character for
    // character, key order included, so loading and saving add or lose nothing between them.
    QCOMPARE(yaz(b.editor->yetkiNesnesi()), yaz(kaydedilen));
    QCOMPARE(kartBasligi(b.editor, u"referansKarti"_s, u"OnTanimliDepoId"_s), u"İzmir Depo"_s);
    QCOMPARE(kartBasligi(b.editor, u"referansKarti"_s, u"OnTanimliKasaId"_s), u"Ankara Şube Kasası"_s);
    QCOMPARE(kartBasligi(b.editor, u"kodListesiKarti"_s, u"CariYetkiKodlari"_s), u"A2, A1"_s);
    QVERIFY(!islemAnahtari(b.editor, u"SilmeIzni"_s)->value());
    QVERIFY(sayfaAnahtari(b.editor, ilkSayfa)->value());
    QVERIFY(!sayfaAnahtari(b.editor, ikinciSayfa)->value());

    // "Temizle" empties a reference: the card shows its label again.
    kart(b.editor, u"referansKarti"_s, u"OnTanimliDepoId"_s)->findChild<QToolButton *>(u"temizle"_s)->click();
    // Clearing has to reset the id and its name together, to 0 and an empty text. A name left
    // behind would keep the old warehouse on the card.
    QCOMPARE(uye(Json(b.editor->islemYetkiDegerleri()), "OnTanimliDepoId")
            + uye(Json(b.editor->islemYetkiDegerleri()), "OnTanimliDepoAdi"),
        u"0\"\""_s);
    QCOMPARE(kartBasligi(b.editor, u"referansKarti"_s, u"OnTanimliDepoId"_s), u"Ön Tanımlı Depo Seçilmedi"_s);
}

void TestKullanicilar::codePicker_data()
{
    QTest::addColumn<QStringList>("presses"); // in the dialog, the last one closes it; "" = Kısıtı Kaldır on the card
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("title");
    // The stored codes S1 and S2 start ticked. Pressing S1 unticks it and pressing S3 ticks it,
    // which leaves S2,S3.
    QTest::newRow("untick one, tick another") << QStringList { u"S1"_s, u"S3"_s, u"Tamam"_s } << u"S2,S3"_s << u"S2, S3"_s;
    QTest::newRow("nothing ticked lifts the restriction")
        << QStringList { u"S1"_s, u"S2"_s, u"Tamam"_s } << QString() << u"Tüm Stoklar (Kısıt Yok)"_s;
    // Cancelling leaves the stored text untouched, stray blanks and commas included, while the
    // card title shows the tidy form. The next case confirms without a change and gets the text
    // rewritten as S1,S2.
    QTest::newRow("cancelled changes nothing") << QStringList { u"S1"_s, u"İptal"_s } << u" S1 , ,S2,"_s << u"S1, S2"_s;
    QTest::newRow("unchanged confirm rewrites clean") << QStringList { u"Tamam"_s } << u"S1,S2"_s << u"S1, S2"_s;
    QTest::newRow("remove the restriction") << QStringList { QString() } << QString() << u"Tüm Stoklar (Kısıt Yok)"_s;
}

void TestKullanicilar::codePicker()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, stored);
    QFETCH(QString, title);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    // Adds the code S3 that the first case ticks. It is saved with fisTur 2, matching the tur 2
    // that the picker sends when it asks for the stock codes.
    f.service().store().save(u"Kodlar"_s, { { "id", 0 }, { "tip", 3 }, { "fisTur", 2 }, { "kod", "S3" }, { "aciklama", "" } });
    JsonObject row = *f.service().store().get(u"Kullanici"_s, 3);
    row["yetkiJson"] = R"({"IslemYetkileri":{"StokYetkiKodlari":" S1 , ,S2,"}})";
    f.service().store().save(u"Kullanici"_s, row);
    AcikEditor a = editorAc(f, 3);
    KullaniciEkleGuncelle *e = a.editor;
    e->tabBar()->setCurrentIndex(2);
    // The stored text is split at the commas, blanks around a code are dropped and so are empty
    // pieces: " S1 , ,S2," leaves S1 and S2.
    QCOMPARE(kartBasligi(e, u"kodListesiKarti"_s, u"StokYetkiKodlari"_s), u"S1, S2"_s);
    QVERIFY(kart(e, u"kodListesiKarti"_s, u"StokYetkiKodlari"_s)->findChild<QToolButton *>(u"kisitiKaldir"_s)->isVisibleTo(e));

    // A list holding a single empty text stands for the button on the card. No dialog opens in
    // that case, so the checks on the request and the ticks are left out.
    if (presses == QStringList { QString() }) {
        kart(e, u"kodListesiKarti"_s, u"StokYetkiKodlari"_s)->findChild<QToolButton *>(u"kisitiKaldir"_s)->click();
    } else {
        kartAra(e, u"kodListesiKarti"_s, u"StokYetkiKodlari"_s);
        Route *r = f.waitForTitle(u"Stok Yetki Kodları"_s);
        QVERIFY(r);
        QCOMPARE(f.service().lastRequest(u"/Tanimlar/KodlarListesi"_s).body, QByteArray(R"({"aranan":"","tip":3,"tur":2})"));
        // The stored codes start ticked; rows with a description show it.
        QStringList ticked;
        for (QCheckBox *cb : r->findChildren<QCheckBox *>(u"kodSatiri"_s))
            if (cb->isChecked())
                ticked << cb->text();
        QCOMPARE(ticked, (QStringList { u"S1"_s, u"S2"_s }));
        for (const QString &p : presses)
            QVERIFY2(r->pressButton(p), qPrintable(p));
        // The last press closes the dialog, so the values are read after its route has left the
        // top. From here on the route is just compared by address and no longer used.
        QVERIFY(waitUntil([&] { return f.top() != r; }));
    }
    QCOMPARE(json::stringOr(Json(e->islemYetkiDegerleri()), "StokYetkiKodlari"), stored);
    QCOMPARE(kartBasligi(e, u"kodListesiKarti"_s, u"StokYetkiKodlari"_s), title);
    // The button that lifts the restriction is offered just while codes are stored. An empty text
    // means no restriction, so there is nothing to lift.
    QCOMPARE(kart(e, u"kodListesiKarti"_s, u"StokYetkiKodlari"_s)->findChild<QToolButton *>(u"kisitiKaldir"_s)->isVisibleTo(e),
        !stored.isEmpty());
}

void TestKullanicilar::emptyPickerLists_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("message");
    QTest::newRow("codes") << u"kodListesiKarti"_s << u"CariYetkiKodlari"_s << u"/Tanimlar/KodlarListesi"_s
                           << u"Bu tür için tanımlı yetki kodu bulunamadı."_s;
    QTest::newRow("bank list") << u"referansKarti"_s << u"OnTanimliBankaId"_s << u"/Tanimlar/BankaListesi"_s
                               << u"Kayıt bulunamadı."_s;
}

void TestKullanicilar::emptyPickerLists()
{
    QFETCH(QString, card);
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QString, message);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    // The call succeeds but carries null where the list should be. This is the empty case and not
    // the error case, so a short notice is expected and no warning dialog.
    f.service().answer(path, parsed(uR"({"resultCode":0,"resultObject":null})"_s));
    AcikEditor a = editorAc(f, 3);
    KullaniciEkleGuncelle *e = a.editor;
    // The permissions as they were before the picker is asked for. The same text at the end shows
    // that an empty list does not clear a value.
    const QString once = yaz(e->yetkiNesnesi());
    kartAra(e, card, key);
    QVERIFY(f.waitForSnack(u"Uyarı"_s, message));
    QVERIFY(f.waitForNoOverlay());
    QCOMPARE(ustteki<KullaniciEkleGuncelle>(f), e); // no dialog
    QCOMPARE(yaz(e->yetkiNesnesi()), once);
}

void TestKullanicilar::pageSwitches_data()
{
    QTest::addColumn<int>("offBefore"); // rows of the group switched off before the chip
    QTest::addColumn<bool>("after");
    QTest::addColumn<QString>("chipBefore");
    // The chip turns the whole group on as soon as one of its pages is off, and turns it off when
    // the pages are all on. Its caption names what the next click will do.
    QTest::newRow("all on: the chip turns all off") << 0 << false << u"Tümünü Kapat"_s;
    QTest::newRow("one off: the chip turns all on") << 1 << true << u"Tümünü Aç"_s;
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
    auto *sayac = e->findChild<QLabel *>(u"sayfaSayaci"_s);
    // All off and then all on, so the counter is seen at both ends and the group test below starts
    // with its pages switched on whatever the signed-in user may open.
    e->findChild<QPushButton *>(u"tumunuKapat"_s)->click();
    QCOMPARE(sayac->text(), u"0 / %1 aktif"_s.arg(n));
    e->findChild<QPushButton *>(u"tumunuAc"_s)->click();
    QCOMPARE(sayac->text(), u"%1 / %1 aktif"_s.arg(n));

    const YetkiGrubu &g = yetkiSemasi[2];
    QFrame *grup = sayfaGrubu(e, g.grupBasligi);
    grubuAc(grup);
    QVERIFY(grup->findChild<QWidget *>(u"grupGovdesi"_s)->isVisible());
    // Clicks the first offBefore pages of the group off. The number must not exceed the size of
    // the group, as it is used as an index into its items.
    for (int i = 0; i < offBefore; ++i)
        tikla(sayfaAnahtari(e, g.tanimlar[i].yetkiAnahtari));
    auto *chip = grup->findChild<QPushButton *>(u"grupChip"_s);
    QCOMPARE(chip->text(), chipBefore);
    // The counter shows pages on, then pages in the group. With one page off in a group of five it
    // would read 4/5, and after the chip 5/5.
    QCOMPARE(grup->findChild<QLabel *>(u"grupSayaci"_s)->text(),
        u"%1/%2"_s.arg(g.tanimlar.size() - offBefore).arg(g.tanimlar.size()));
    chip->click();
    for (const YetkiTanim &t : g.tanimlar)
        QCOMPARE(sayfaAnahtari(e, t.yetkiAnahtari)->value(), after);
    QCOMPARE(grup->findChild<QLabel *>(u"grupSayaci"_s)->text(),
        u"%1/%2"_s.arg(after ? g.tanimlar.size() : 0).arg(g.tanimlar.size()));
    // Other groups untouched.
    QVERIFY(sayfaAnahtari(e, yetkiSemasi[0].tanimlar[0].yetkiAnahtari)->value());
}

void TestKullanicilar::opposingSwitch()
{
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    AcikEditor a = editorAc(f, 0);
    KullaniciEkleGuncelle *e = a.editor;
    // Fetches the permission map again on each call, so a value read after a click is the current
    // one and not a copy from before.
    const auto deger = [e](const char *key) { return uye(Json(e->islemYetkiDegerleri()), key); };
    e->tabBar()->setCurrentIndex(3);
    tikla(islemAnahtari(e, u"SadeceCafeMasaAcilsin"_s));
    QCOMPARE(deger("SadeceCafeMasaAcilsin"), u"true"_s);
    // Turning on the retail start page (other tab) turns the restaurant one off, in the same redraw.
    e->tabBar()->setCurrentIndex(2);
    tikla(islemAnahtari(e, u"SadeceHizliSatisAcilsin"_s));
    // The two values are joined as text: true for the retail page just switched on, false for the
    // restaurant page it switched off. The next line checks that the switch on the hidden tab
    // shows the change too.
    QCOMPARE(deger("SadeceHizliSatisAcilsin") + deger("SadeceCafeMasaAcilsin"), u"truefalse"_s);
    QVERIFY(!islemAnahtari(e, u"SadeceCafeMasaAcilsin"_s)->value());
    // Turning it off touches nothing else.
    tikla(islemAnahtari(e, u"SadeceHizliSatisAcilsin"_s));
    // The link works in one direction: switching a page on puts the other off, but switching it
    // off does not bring the other back, so both can be off together.
    QCOMPARE(deger("SadeceHizliSatisAcilsin") + deger("SadeceCafeMasaAcilsin"), u"falsefalse"_s);
    // A switch without an opposite only changes itself.
    tikla(islemAnahtari(e, u"StokEkleme"_s));
    // StokEkleme is on by default, so the click turns it off. SilmeIzni on the same tab is still
    // on.
    QCOMPARE(deger("StokEkleme") + deger("SilmeIzni"), u"falsetrue"_s);
}

void TestKullanicilar::grouping_data()
{
    QTest::addColumn<QString>("kinds"); // a anahtar, s secenek, r referans, k kodListesi, o oran
    QTest::addColumn<QString>("cards"); // one letter per card (A/S for the groups), the item count after it
    // Neighbours of the same kind share a card, and a change of kind starts a new one. Two
    // switches give A2, the rate stands alone as o1, the next switch opens a fresh group A1, and
    // the two choices form S2. Items are not reordered to make groups larger.
    QTest::newRow("switch, switch, rate, switch, choice, choice") << u"aaoass"_s << u"A2 o1 A1 S2"_s;
    QTest::newRow("switch, rate, switch") << u"aoa"_s << u"A1 o1 A1"_s;
    // References and code lists are not merged even when two of them follow each other, so rr
    // gives r1 r1 and not r2.
    QTest::newRow("references and code lists stand alone") << u"rrkaa"_s << u"r1 r1 k1 A2"_s;
    QTest::newRow("choice then switch") << u"sa"_s << u"S1 A1"_s;
    QTest::newRow("no items") << QString() << QString();
}

void TestKullanicilar::grouping()
{
    QFETCH(QString, kinds);
    QFETCH(QString, cards);
    QList<YetkiTanim> tanimlar;
    for (QChar c : kinds) {
        // Turns each letter into an item kind. A letter that is none of a, s, r or k counts as a
        // rate, so a typing slip in the data table would show up as an o card.
        const YetkiTipi tip = c == u'a' ? YetkiTipi::anahtar
            : c == u's'                 ? YetkiTipi::secenek
            : c == u'r'                 ? YetkiTipi::referans
            : c == u'k'                 ? YetkiTipi::kodListesi
                                        : YetkiTipi::oran;
        tanimlar << tanim(tip, QString(c));
    }
    QStringList out;
    // Writes the plan back as short text, a letter for the kind of card and the number of items in
    // it, so that order, kind and size are compared in one step. No items give no cards and an
    // empty text.
    for (const auto &k : KullaniciEkleGuncelle::grupIcerikPlani(tanimlar)) {
        using T = KullaniciEkleGuncelle::KartTuru;
        const QString harf = k.tur == T::anahtarGrubu ? u"A"_s
            : k.tur == T::secenekGrubu                ? u"S"_s
            : k.tur == T::referans                    ? u"r"_s
            : k.tur == T::kodListesi                  ? u"k"_s
                                                      : u"o"_s;
        out << harf + QString::number(k.tanimlar.size());
    }
    QCOMPARE(out.join(u' '), cards);
}

// The percent sign comes first, the decimal separator is a comma, and one decimal is shown even
// for whole numbers: 50 gives %50,0.
void TestKullanicilar::rateText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << u"%0,0"_s;
    QTest::newRow("half step") << 12.5 << u"%12,5"_s;
    QTest::newRow("middle") << 50.0 << u"%50,0"_s;
    QTest::newRow("full") << 100.0 << u"%100,0"_s;
}

void TestKullanicilar::rateText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(KullaniciEkleGuncelle::oranMetni(value), text);
}

// Supplies main() with the application object that the widgets need. The test class is declared in
// this source file and not in a header, so its moc output has to be included after it, as the next
// line does.
QTEST_MAIN(TestKullanicilar)
#include "tst_kullanicilar.moc"
