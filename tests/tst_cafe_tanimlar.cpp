// The restaurant's back-office definitions: menu items (one by one and in bulk), option groups and
// their options, against the demo restaurant of the stand-in.

#include "library/classes/navigator.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/services/paths.cafe.h"
#include "pages/anasayfa/build.page.h"
#include "pages/moduller/cafe.restorant/secim.dugmesi.h"
#include "pages/moduller/cafe.restorant/tanimlar/aciklama.gruplari.h"
#include "pages/moduller/cafe.restorant/tanimlar/masa.tanimlari.h"
#include "pages/moduller/cafe.restorant/tanimlar/menu.listele.h"
#include "pages/moduller/cafe.restorant/tanimlar/menu.toplu.ekle.h"
#include "pages/moduller/cafe.restorant/tanimlar/yazici.listele.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/waits.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

AppFixture::Options demo()
{
    return { .demoFirm = true };
}

// The last body sent to this path, as raw text. Comparing text instead of parsed JSON also pins
// the order of the fields and the way numbers are written, such as 10.0.
QString govde(AppFixture &f, const QString &path)
{
    return QString::fromUtf8(lastBody(f, path));
}

// A route counts as closed when it has been popped or already destroyed; the QPointer turns null
// in the second case. A pointer that was null from the start passes as well, so r has to come from
// a page that was really shown.
bool kapandi(const QPointer<Route> &r)
{
    return waitUntil([&] { return !r || r->isPopped(); });
}

// The alert on top: {title, text}, answered with the button of this caption.
QStringList uyari(AppFixture &f, const QString &caption = u"Tamam"_s)
{
    // Accepts whatever dialog is on top and leaves the judgement to the caller, who compares the
    // returned title and text. An empty list means that no dialog came, and such a comparison then
    // fails.
    Route *alert = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; });
    if (!alert)
        return {};
    // Copied before the press, which may close the alert and end the route.
    const QStringList out { alert->title(), alert->text() };
    f.press(caption);
    return out;
}

// Text that cannot be read gives 0, as toLongLong does, so a caller cannot tell it from a typed
// zero.
qint64 tamSayiOku(const QString &text)
{
    return text.trimmed().toLongLong();
}

// Name and VAT rate are optional so that a card with gaps can be built: topluEkleme passes one
// without a name to reach the text for an unknown product.
TblStokKart stok(qint64 id, std::optional<QString> ad, std::optional<qint64> kdv)
{
    TblStokKart s;
    s.stokId = id;
    s.aciklama = ad;
    s.kod = u"S%1"_s.arg(id);
    s.kdvSatis = kdv;
    return s;
}

// The table dialog of a new table, opened from the list's "+".
MasaEkleDialog *yeniMasa(AppFixture &f, MasaTanimlariPage *list)
{
    QTest::mouseClick(list->findChild<QAbstractButton *>(u"ekleButonu"_s), Qt::LeftButton);
    auto *d = topContent<MasaEkleDialog>(f);
    // The dialog loads its branches on its own after opening. Waiting here keeps a late answer
    // from arriving in the middle of the caller's typing. The outcome of the wait is not reported,
    // and d is null when no dialog opened, so callers check it.
    if (d)
        waitUntil([&] { return d->depolarYuklendi(); });
    return d;
}

// The bodies of the table saves in the order they were received, which lets the series tests match
// body k with table number start + k.
QList<Json> masaGovdeleri(AppFixture &f)
{
    QList<Json> out;
    for (const servis::Request &r : f.service().requests(Paths::masaEkleGuncelle))
        out << r.json();
    return out;
}

} // namespace

// The tests share no fixture: each one builds its own AppFixture as a local, so its pages,
// requests and stored rows end with it. Many tests change or script the service first and open the
// page after, because the page loads as soon as it is shown.
class TestCafeTanimlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test, so the page keys are registered for the whole run; wiring()
    // looks four of them up.
    void initTestCase() { registerPages(); }

    void wiring()
    {
        for (const QString &key : { u"cafe_menu_yonetimi"_s, u"cafe_aciklama_ek_fiyat"_s, u"cafe_yazici_tanimlari"_s, u"cafe_masa_tanimlari"_s })
            QVERIFY2(PageRegistry::find(key), qPrintable(key));
        AppFixture f(demo());
        auto *list = new AciklamaGruplari;
        f.showPage(list);
        QVERIFY(loaded(list));
        QCOMPARE(govde(f, Paths::aciklamaGrubuListele), u"{\"aranan\":\"\"}"_s);
        // Two groups are seeded. loaded() has to come first, since the rows are filled in by an
        // answer that arrives later.
        QCOMPARE(list->rows().size(), size_t(2));
    }

    // A blank name saves nothing and says nothing; a name is sent as typed, in the body's order.
    void grupKaydi()
    {
        AppFixture f(demo());
        auto *editor = new AciklamaGrupEkleGuncelle(0);
        QPointer<Route> r = f.showPage(editor);
        type(editor, u"siparisGrupAdi"_s, u"   "_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The same editor is used again below. The count of exactly one request at the end
        // therefore also shows that this first click did not send anything late.
        QVERIFY(f.service().requests(Paths::aciklamaGrubuEkleGuncelle).isEmpty());
        type(editor, u"siparisGrupAdi"_s, u"  Tatlı Sosu "_s);
        QTest::mouseClick(editor->findChild<QPushButton *>(u"cokluSecim"_s), Qt::LeftButton);
        // The chosen button eases to its filled look, the other to outlined, over 200 ms.
        QVERIFY(editor->cokluDugmesi()->secili() && !editor->tekliDugmesi()->secili());
        // The length and the target values are checked, not the picture, so the test does not have
        // to sit through the animation: 1.0 is the filled look and 0.0 the outlined one.
        for (CafeSecimDugmesi *b : { editor->cokluDugmesi(), editor->tekliDugmesi() })
            QCOMPARE(b->animasyon()->duration(), 200);
        QCOMPARE(editor->cokluDugmesi()->animasyon()->endValue().toReal(), 1.0);
        QCOMPARE(editor->tekliDugmesi()->animasyon()->endValue().toReal(), 0.0);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(kapandi(r));
        QCOMPARE(f.service().requests(Paths::aciklamaGrubuEkleGuncelle).size(), 1);
        // The spaces around the name survive, because trimming serves only the blank check. The
        // multiple choice button gives secimDurumu 1.
        QCOMPARE(govde(f, Paths::aciklamaGrubuEkleGuncelle),
            u"{\"id\":0,\"siparisGrupAdi\":\"  Tatlı Sosu \",\"secimDurumu\":1,\"personelId\":0}"_s);
        // The stand-in dates the new group.
        const JsonArray rows = f.service().store().read(u"CrAciklamaGrubu"_s);
        // The body above carries no date, so a value in the stored row can only have been put
        // there by the service. The new group is the last row.
        QVERIFY(!servis::textIn(rows.back().as_object(), "kayitTarihi").isEmpty());
    }

    // A loaded group without a selection type is a single choice.
    void grupYuklenir()
    {
        AppFixture f(demo());
        // The scripted record leaves secimDurumu out altogether, which is the case under test. It
        // has to be set before the editor opens and asks for the group.
        f.service().answer(Paths::aciklamaGrubuGetirId, JsonObject { { "resultCode", 0 },
                                                            { "resultObject", JsonObject { { "id", 2 }, { "siparisGrupAdi", "Şeker" } } } });
        auto *editor = new AciklamaGrupEkleGuncelle(2);
        QPointer<Route> r = f.showPage(editor);
        QVERIFY(editorLoaded(editor));
        QVERIFY(editor->findChild<QPushButton *>(u"tekliSecim"_s)->isChecked());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(kapandi(r));
        // The missing selection type is written out as 0, so loading and saving such a group makes
        // the single choice explicit.
        QCOMPARE(govde(f, Paths::aciklamaGrubuEkleGuncelle), u"{\"id\":2,\"siparisGrupAdi\":\"Şeker\",\"secimDurumu\":0,\"personelId\":0}"_s);
    }

    void secenekGovdesi_data()
    {
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("yazilan"); // "" when the save is refused
        // A lone comma is the decimal mark, so "2,5" is sent as 2.5. A lone point is one too, and
        // the spaces around " 3.75 " are dropped. An empty box is not an error but a price of 0.0.
        QTest::newRow("comma") << u"2,5"_s << u"2.5"_s;
        QTest::newRow("point") << u" 3.75 "_s << u"3.75"_s;
        QTest::newRow("empty") << u""_s << u"0.0"_s;
        // With a comma after it, the point is a thousands mark: "1.250,00" becomes 1250.0. The
        // other way round, "1,250.00" has a point behind the decimal comma and cannot be read, so
        // the save is refused instead of guessing.
        QTest::newRow("thousands") << u"1.250,00"_s << u"1250.0"_s;
        QTest::newRow("point before a comma") << u"1,250.00"_s << u""_s;
    }

    // A new option from a group's list starts in that group; its price reads a comma as the point.
    void secenekGovdesi()
    {
        QFETCH(QString, fiyat);
        QFETCH(QString, yazilan);
        AppFixture f(demo());
        auto *editor = new AciklamalarEkleGuncelle(0, 2);
        QPointer<Route> r = f.showPage(editor);
        // The group can be preselected only once the list of groups is there. The counter at 1
        // says that this list has been loaded.
        QVERIFY(waitUntil([&] { return editor->gruplarYuklendi() == 1; }));
        QCOMPARE(editor->grupKutusu()->currentText(), u"Şeker"_s);
        type(editor, u"aciklama"_s, u"Az şekerli"_s);
        type(editor, u"ekFiyatKdvDahil"_s, fiyat);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The refused row ends here: a message, no request, and so nothing to look for in the list
        // below.
        if (yazilan.isEmpty()) {
            QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Ek Fiyat (KDV Dahil): sayı okunamadı."_s));
            QVERIFY(f.service().requests(Paths::aciklamalarEkleGuncelle).isEmpty());
            return;
        }
        QVERIFY(kapandi(r));
        QCOMPARE(govde(f, Paths::aciklamalarEkleGuncelle),
            u"{\"id\":0,\"grupId\":2,\"aciklama\":\"Az şekerli\",\"ekFiyatKdvDahil\":"_s + yazilan + u'}');
        // The option lists under its group.
        auto *list = new AciklamalarListele(2);
        f.showPage(list);
        QVERIFY(loaded(list));
        // Looks at the last row of group 2, where the option just saved is listed. Finding it
        // there shows that the service stored it under the right group.
        QCOMPARE(servis::textIn(list->rows().back().as_object(), "aciklama"), u"Az şekerli"_s);
    }

    // A group that is not among the loaded ones leaves the dropdown empty, and saving stops.
    void secenekGrupsuz()
    {
        AppFixture f(demo());
        auto *editor = new AciklamalarEkleGuncelle(0, 99);
        f.showPage(editor);
        QVERIFY(waitUntil([&] { return editor->gruplarYuklendi() == 1; }));
        // An index of -1 means that nothing is selected. Falling back to the first group would
        // file the option in a group nobody chose.
        QCOMPARE(editor->grupKutusu()->currentIndex(), -1);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Lütfen bir açıklama grubu seçin."_s));
        QCOMPARE(f.snacks().last().durationMs, 4000);
        QVERIFY(f.service().requests(Paths::aciklamalarEkleGuncelle).isEmpty());
    }

    // Editing an item: its printers and group load; a cleared slot 2 sends null; "12,50" is 12.5.
    void menuGovdesi()
    {
        AppFixture f(demo());
        // Changes the stored item before the editor is opened, so that slot 2 is filled when it
        // loads. Without this, clearing the slot would prove nothing.
        JsonObject *row = f.service().store().find(u"CrMenu"_s, 4);
        (*row)["yaziciId2"] = 2;
        auto *editor = new MenuEkleGuncelle(4);
        QPointer<Route> r = f.showPage(editor);
        QVERIFY(editorLoaded(editor));
        // The item and its supporting lists are loaded separately, and both are needed: the item
        // holds the ids, while the printer and group names come from the lists.
        QVERIFY(waitUntil([&] { return editor->destekYuklendi(); }));
        QCOMPARE(editor->yaziciAdi(0), u"Mutfak"_s);
        QCOMPARE(editor->yaziciAdi(1), u"Bar"_s);
        QCOMPARE(editor->grupKutusu()->currentText(), u"Izgara Seçenekleri"_s);
        QTest::mouseClick(editor->findChild<QToolButton *>(u"yaziciTemizle2"_s), Qt::LeftButton);
        type(editor, u"urunFiyatKdvDahil"_s, u"12,50"_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(kapandi(r));
        // Slot 2 goes out as an explicit null although it was loaded as 2. The fields left alone,
        // printer 1 and group 1, return as they were loaded, so saving does not lose them.
        QCOMPARE(govde(f, Paths::menuEkleGuncelle),
            u"{\"id\":4,\"stokId\":104,\"depoId\":1,\"urunFiyatKdvDahil\":12.5,\"stokKdv\":10.0,\"yaziciId\":1,\"yaziciId2\":null,"
            "\"yaziciId3\":null,\"aciklamaGrupId\":1}"_s);
    }

    // The checks in order; a stock card's VAT replaces the text only when above 0.
    void menuKontrolleri()
    {
        AppFixture f(demo());
        auto *editor = new MenuEkleGuncelle(0);
        f.showPage(editor);
        QVERIFY(waitUntil([&] { return editor->destekYuklendi(); }));
        // Neither stock nor branch is chosen yet, and the message names the stock: that check
        // comes first. The branch is reported only after a stock has been set.
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Stok seçimi zorunludur!"_s));
        type(editor, u"stokKdv"_s, u"8"_s);
        // A rate of 0 on the card leaves the typed 8 in place; the same card with 20 overwrites
        // it.
        editor->stokSecildi(stok(105, u"Tavuk Şiş"_s, 0));
        QCOMPARE(editor->text(u"stokKdv"_s), u"8"_s);
        editor->stokSecildi(stok(105, u"Tavuk Şiş"_s, 20));
        QCOMPARE(editor->text(u"stokKdv"_s), u"20"_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Şube seçimi zorunludur!"_s));
        QVERIFY(f.service().requests(Paths::menuEkleGuncelle).isEmpty());
    }

    void menuReddi_data()
    {
        QTest::addColumn<int>("kod");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("gorunen");
        QTest::newRow("refused with message") << 1 << u"Ürün bu şubede zaten var."_s << u"Ürün bu şubede zaten var."_s;
        // Code 0 alone is not enough. With a null record the save counts as failed, and as the
        // service gives no reason, the editor shows its own text.
        QTest::newRow("accepted without record") << 0 << QString() << u"Kaydedilemedi."_s;
    }

    // A save counts only when it is accepted with its record; otherwise the editor stays open.
    void menuReddi()
    {
        QFETCH(int, kod);
        QFETCH(QString, mesaj);
        QFETCH(QString, gorunen);
        AppFixture f(demo());
        JsonObject cevap { { "resultCode", kod }, { "resultObject", nullptr } };
        if (!mesaj.isEmpty())
            cevap["resultMessage"] = json::fromQString(mesaj);
        f.service().answer(Paths::menuEkleGuncelle, cevap);
        auto *editor = new MenuEkleGuncelle(0);
        QPointer<Route> r = f.showPage(editor);
        // Stock, branch and price are all filled in, so the form passes its own checks and the
        // request really goes out to meet the scripted refusal.
        editor->stokSecildi(stok(105, u"Tavuk Şiş"_s, 10));
        editor->depoSecildi(JsonObject { { "id", 2 }, { "depoAdi", "Ankara" } });
        type(editor, u"urunFiyatKdvDahil"_s, u"190"_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QCOMPARE(uyari(f), (QStringList { u"Hata"_s, gorunen }));
        QVERIFY(r && !r->isPopped());
        // The typed price is still there, so the user can try again without entering it anew.
        QCOMPARE(editor->text(u"urunFiyatKdvDahil"_s), u"190"_s);
    }

    void menuSil_data()
    {
        QTest::addColumn<bool>("betikli");
        QTest::addColumn<QString>("gorunen");
        // In the first row the store refuses by its own rule, because item 4 is on an open order.
        // The second row scripts a refusal without a message to reach the fallback text.
        QTest::newRow("on an open order") << false << u"Bu ürün açık bir siparişte kullanılıyor, silinemez."_s;
        QTest::newRow("refused without message") << true << u"Silinemedi."_s;
    }

    void menuSil()
    {
        QFETCH(bool, betikli);
        QFETCH(QString, gorunen);
        AppFixture f(demo());
        if (betikli)
            f.service().answer(Paths::menuSil, JsonObject { { "resultCode", 1 } });
        auto *list = new MenuListele;
        f.showPage(list);
        QVERIFY(loaded(list));
        // The back-office list asks with depoId -1, whereas the restaurant's menu call in the
        // service tests sends the user's branch.
        QCOMPARE(govde(f, Paths::menuListele), u"{\"aranan\":\"\",\"depoId\":-1}"_s);
        // Counted before the attempt; the same count afterwards shows that the refused item has
        // not been taken off the list.
        const size_t satir = list->rows().size();
        QVERIFY(tapRowWithId(list, 4));
        QVERIFY(f.press(u"Sil"_s));
        // Two dialogs follow one another: the question, answered with "Evet", and then the error.
        // They have to be read in this order, since uyari() takes the dialog that is on top.
        QCOMPARE(uyari(f, u"Evet"_s),
            (QStringList { u"Silinecek"_s, u"'Izgara Köfte' ürününü menüden silmek istediğinize emin misiniz?"_s }));
        QCOMPARE(uyari(f), (QStringList { u"Hata"_s, gorunen }));
        QCOMPARE(govde(f, Paths::menuSil), u"{\"id\":4}"_s);
        QCOMPARE(list->rows().size(), satir);
        QVERIFY(f.service().store().find(u"CrMenu"_s, 4));
    }

    // A free item goes; the list loads again without it and shows branch and printer names.
    void menuSilinir()
    {
        AppFixture f(demo());
        auto *list = new MenuListele;
        f.showPage(list);
        QVERIFY(loaded(list));
        // A reference into the page's rows, used only before the delete. The reload that follows
        // may replace the rows it points into.
        const JsonObject &ilk = list->rows().front().as_object();
        QCOMPARE(servis::textIn(ilk, "yaziciAdi"), u"Bar"_s);
        QVERIFY(!servis::textIn(ilk, "depoAdi").isEmpty());
        QVERIFY(tapRowWithId(list, 8));
        QVERIFY(f.press(u"Sil"_s));
        uyari(f, u"Evet"_s);
        // The count of 2 waits for the reload after the delete; the first load has already
        // happened and would satisfy a plain loaded().
        QVERIFY(loaded(list, 2));
        QVERIFY(!f.service().store().find(u"CrMenu"_s, 8));
    }

    // Bulk entry: a repeated stock is one row; a failed row is named; the run keeps its branch and rows.
    void topluEkleme()
    {
        AppFixture f(demo());
        // Stock 999 is refused without a message and the rest are accepted with a record, so one
        // run holds both a success and a failure.
        f.service().on(Paths::menuEkleGuncelle, [](const servis::Request &r) {
            if (servis::intIn(r.json(), "stokId") == 999)
                return servis::Reply::envelope(nullptr, 1, {});
            return servis::Reply::envelope(JsonObject { { "id", 50 } });
        });
        auto *page = new MenuTopluEkle;
        QPointer<Route> r = f.showPage(page);
        QCOMPARE(page->kaydetDugmesi()->text(), u"Kaydet (0)"_s);
        page->depoSecildi(JsonObject { { "id", 1 }, { "depoAdi", "Merkez" } });
        // A branch is chosen but there are no rows, so the message is about the products. The
        // button's caption counts the rows and starts at 0.
        QTest::mouseClick(page->kaydetDugmesi(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"En az bir ürün eklemelisiniz"_s));
        // The branch may be changed until the run starts. Both bodies below carry 2, the later
        // choice.
        page->depoSecildi(JsonObject { { "id", 2 }, { "depoAdi", "Ankara" } });
        // Stock 105 comes twice in one pick and once more in a second pick. Both kinds of repeat
        // are dropped, which leaves two rows: 105 and 999.
        page->stoklarSecildi({ stok(105, u"Tavuk Şiş"_s, 10), stok(105, u"Tavuk Şiş"_s, 10), stok(999, std::nullopt, 0) });
        page->stoklarSecildi({ stok(105, u"Tavuk Şiş"_s, 10) });
        QCOMPARE(page->satirlar().size(), 2);
        // A VAT rate of 0 leaves the box empty, yet the body still sends it as 0.0.
        QCOMPARE(page->satirlar()[1].kdv->text(), QString());
        QCOMPARE(page->ekleDugmesi()->text(), u"Ürün Ekle (2 seçili)"_s);
        type(page->satirlar()[0].fiyat, u"190,5"_s);
        QTest::mouseClick(page->kaydetDugmesi(), Qt::LeftButton);
        // Checked straight after the click, while the run is under way. Branch and rows are locked
        // so that the remaining requests match what was on screen when it began.
        QVERIFY(!page->depoKarti()->isEnabled());
        QVERIFY(!page->ekleDugmesi()->isEnabled());
        // 105 is saved and 999 is not: one is counted and the other is named. Its card has no
        // name, so the text for an unknown product takes its place.
        QCOMPARE(uyari(f), (QStringList { u"Kısmen Tamamlandı"_s, u"1 ürün eklendi.\nEklenemeyenler: Bilinmeyen ürün"_s }));
        QVERIFY(kapandi(r));
        // One request per row, in row order; the refusal of a row does not stop the run. These
        // bodies carry no printer or group fields, unlike those of the single item editor.
        const QList<servis::Request> istekler = f.service().requests(Paths::menuEkleGuncelle);
        QCOMPARE(istekler.size(), 2);
        QCOMPARE(QString::fromUtf8(istekler[0].body),
            u"{\"id\":0,\"stokId\":105,\"depoId\":2,\"urunFiyatKdvDahil\":190.5,\"stokKdv\":10.0}"_s);
        QCOMPARE(QString::fromUtf8(istekler[1].body), u"{\"id\":0,\"stokId\":999,\"depoId\":2,\"urunFiyatKdvDahil\":0.0,\"stokKdv\":0.0}"_s);
    }

    // The name is checked trimmed and sent as typed; an empty address is accepted.
    void yaziciKaydi()
    {
        AppFixture f(demo());
        auto *editor = new YaziciEkleGuncelle(0);
        QPointer<Route> r = f.showPage(editor);
        QVERIFY(waitUntil([&] { return editor->depolarYuklendi(); }));
        type(editor, u"yaziciAdi"_s, u"   "_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Yazıcı adı zorunludur!"_s));
        type(editor, u"yaziciAdi"_s, u" Pizza Fırını "_s);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // With the name filled in, the branch is the next check. Both refusals leave the editor
        // open, and the single request counted at the end shows that neither of them sent
        // anything.
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Şube seçimi zorunludur!"_s));
        editor->depoSecildi(JsonObject { { "id", 2 }, { "depoAdi", "Ankara" } });
        type(editor, u"bolum"_s, u"Fırın"_s);
        QTest::mouseClick(editor->findChild<QPushButton *>(u"hesapYazicisi"_s), Qt::LeftButton);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(kapandi(r));
        QCOMPARE(f.service().requests(Paths::yaziciEkleGuncelle).size(), 1);
        // The bill printer button gives yaziciTuru 1. The address was never filled in and goes out
        // as an empty string, not as null.
        QCOMPARE(govde(f, Paths::yaziciEkleGuncelle),
            u"{\"id\":0,\"yaziciAdi\":\" Pizza Fırını \",\"yaziciIp\":\"\",\"bolum\":\"Fırın\",\"yaziciTuru\":1,\"depoId\":2}"_s);
    }

    // A stored branch missing from the branch list: the placeholder with the clear mark, and the id is kept.
    void yaziciBilinmeyenSube()
    {
        AppFixture f(demo());
        // Points the printer at branch 77, which the branch list does not have, before the editor
        // loads it.
        JsonObject *y = f.service().store().find(u"CrYazici"_s, 1);
        (*y)["depoId"] = 77;
        auto *editor = new YaziciEkleGuncelle(1);
        QPointer<Route> r = f.showPage(editor);
        QVERIFY(editorLoaded(editor));
        QVERIFY(waitUntil([&] { return editor->depolarYuklendi(); }));
        QCOMPARE(editor->subeKarti()->text(), u"Şube Seçiniz *"_s);
        QVERIFY(editor->findChild<QToolButton *>(u"subeTemizle"_s)->isVisibleTo(editor));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(kapandi(r));
        // The card has no name to show for 77, but the id itself is still held and sent. Saving an
        // unrelated change must not strip a printer of its branch.
        QCOMPARE(servis::intIn(lastJson(f, Paths::yaziciEkleGuncelle), "depoId"), 77);
    }

    // The kind column shows "-" for an unknown kind; the delete mark deletes only after "Evet".
    void yaziciListesi()
    {
        AppFixture f(demo());
        // Kinds 0 and 1 have names; giving printer 2 the kind 2 brings the "-" case into the list.
        JsonObject *y = f.service().store().find(u"CrYazici"_s, 2);
        (*y)["yaziciTuru"] = 2;
        auto *list = new YaziciListele;
        f.showPage(list);
        QVERIFY(loaded(list));
        QStringList turler;
        // The labels are collected afresh on each try: without clear() the texts of earlier tries
        // would pile up and the size could pass 3. Sorting makes the comparison independent of the
        // row order.
        QVERIFY(waitUntil([&] {
            turler.clear();
            for (QLabel *l : list->findChildren<QLabel *>(u"yaziciTuru"_s))
                turler << l->text();
            turler.sort();
            return turler.size() == 3;
        }));
        QCOMPARE(turler, (QStringList { u"-"_s, u"Hesap Yazıcısı"_s, u"Mutfak Yazıcısı"_s }));
        const QList<QToolButton *> sil = list->findChildren<QToolButton *>(u"silButonu"_s);
        QVERIFY(!sil.isEmpty());
        QTest::mouseClick(sil.front(), Qt::LeftButton);
        QCOMPARE(uyari(f, u"Hayır"_s), (QStringList { u"Yazıcı Sil"_s, u"Bu yazıcıyı silmek istediğinize emin misiniz?"_s }));
        QVERIFY(f.service().requests(Paths::yaziciSil).isEmpty());
        // The same button can be clicked again because "Hayır" changes nothing and the list is not
        // reloaded. After the delete below the rows are rebuilt, so the pointers in sil must not
        // be used any more.
        QTest::mouseClick(sil.front(), Qt::LeftButton);
        uyari(f, u"Evet"_s);
        QVERIFY(loaded(list, 2));
        // Three printers less the deleted one.
        QCOMPARE(list->rows().size(), size_t(2));
        // The delete mark sits inside a row, so a click on it must not also count as a tap on the
        // row and open the editor.
        QVERIFY(!qobject_cast<YaziciEkleGuncelle *>(f.top()->content()));
    }

    void masaOnizleme_data()
    {
        QTest::addColumn<QString>("onEk");
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("metin");
        // The count is end - start + 1, here 8 - 1 + 1 = 8. Five names are listed and "..." stands
        // for the rest; a shorter series is listed in full without it.
        QTest::newRow("eight") << u"Masa"_s << u"1"_s << u"8"_s << u"8 masa eklenecek: Masa1, Masa2, Masa3, Masa4, Masa5, ..."_s;
        // The prefix is trimmed and the bounds are read as numbers, so "05" gives A5 and not A05.
        QTest::newRow("leading zero") << u" A "_s << u"05"_s << u"6"_s << u"2 masa eklenecek: A5, A6"_s;
        // An empty expected text means no preview at all. It covers a blank prefix, an end below
        // the start and a bound that is not a number.
        QTest::newRow("no prefix") << u"  "_s << u"1"_s << u"3"_s << QString();
        QTest::newRow("end below start") << u"A"_s << u"3"_s << u"1"_s << QString();
        QTest::newRow("unreadable") << u"A"_s << u"x"_s << u"3"_s << QString();
        // The preview counts past 200, although the save stops there; the limit is enforced only
        // when the button is pressed.
        QTest::newRow("no limit") << u"B"_s << u"1"_s << u"500"_s << u"500 masa eklenecek: B1, B2, B3, B4, B5, ..."_s;
    }

    // The live preview follows every keystroke.
    void masaOnizleme()
    {
        QFETCH(QString, onEk);
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, metin);
        AppFixture f(demo());
        auto *list = new MasaTanimlariPage;
        f.showPage(list);
        MasaEkleDialog *d = yeniMasa(f, list);
        QVERIFY(d);
        QTest::mouseClick(d->alan(u"topluEkleme"_s)->toggleSwitch(), Qt::LeftButton);
        type(d->alan(u"onEk"_s), onEk);
        type(d->alan(u"baslangic"_s), bas);
        type(d->alan(u"bitis"_s), bit);
        QCOMPARE(d->onizleme()->text(), metin);
        // The text sits in a box of its own, and it is the box that is hidden when there is
        // nothing to preview. Visibility is asked relative to the dialog, so it does not depend on
        // the window being shown.
        QCOMPARE(d->onizleme()->parentWidget()->isVisibleTo(d), !metin.isEmpty());
        QCOMPARE(d->kaydetDugmesi()->text(), u"Toplu Ekle"_s);
    }

    void masaSerisi_data()
    {
        QTest::addColumn<QString>("bas");
        QTest::addColumn<QString>("bit");
        QTest::addColumn<QString>("sira");
        QTest::addColumn<QString>("mesaj");
        // The number of save requests expected; 0 marks a series that is refused before the first
        // one is sent.
        QTest::addColumn<int>("istek");
        QTest::newRow("ordered") << u"1"_s << u"3"_s << u"10"_s << u"3 masa başarıyla eklendi."_s << 3;
        QTest::newRow("no ordering") << u"1"_s << u"2"_s << u"0"_s << u"2 masa başarıyla eklendi."_s << 2;
        // Both sides of the limit: 204 - 5 + 1 = 200 is accepted, and one table more is refused as
        // a whole, not cut down to 200.
        QTest::newRow("200") << u"5"_s << u"204"_s << u""_s << u"200 masa başarıyla eklendi."_s << 200;
        QTest::newRow("201") << u"5"_s << u"205"_s << u""_s << u"En fazla 200 kayıt ekleyebilirsiniz!"_s << 0;
        QTest::newRow("no prefix") << u"1"_s << u"3"_s << u""_s << u"Ön ek zorunludur!"_s << 0;
        QTest::newRow("end below start") << u"3"_s << u"1"_s << u""_s << u"Geçerli başlangıç ve bitiş değeri girin!"_s << 0;
    }

    // A series: one call per table in order, named prefix + number, ordering from the base, state 0.
    void masaSerisi()
    {
        QFETCH(QString, bas);
        QFETCH(QString, bit);
        QFETCH(QString, sira);
        QFETCH(QString, mesaj);
        QFETCH(int, istek);
        AppFixture f(demo());
        auto *list = new MasaTanimlariPage;
        f.showPage(list);
        QVERIFY(loaded(list));
        MasaEkleDialog *d = yeniMasa(f, list);
        QVERIFY(d);
        QPointer<Route> r = f.top();
        QTest::mouseClick(d->alan(u"topluEkleme"_s)->toggleSwitch(), Qt::LeftButton);
        // Pressed with the fields still untouched: the branch is asked for first, ahead of prefix
        // and bounds.
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Şube seçimi zorunludur!"_s));
        d->depoSecildi(JsonObject { { "id", 2 }, { "depoAdi", "Ankara" } });
        // The prefix is not a data column; the row's tag decides. A single blank stands for no
        // prefix, and " A " is expected to arrive trimmed as "A".
        type(d->alan(u"onEk"_s), QTest::currentDataTag() == QByteArray("no prefix") ? u" "_s : u" A "_s);
        type(d->alan(u"baslangic"_s), bas);
        type(d->alan(u"bitis"_s), bit);
        type(d->alan(u"siralamaNo"_s), sira);
        type(d->alan(u"masaBolge"_s), u" Teras "_s);
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        // A long series is followed step by step, each step under the ceiling.
        for (int k = 25; k < istek; k += 25)
            QVERIFY(waitUntil([&] { return f.service().requests(Paths::masaEkleGuncelle).size() >= k; }));
        QVERIFY(f.waitForSnack(istek ? u"Başarılı"_s : u"Uyarı"_s, mesaj));
        // A refused series leaves the dialog open with its entries and sends nothing, not even the
        // first table.
        if (istek == 0) {
            QVERIFY(r && !r->isPopped());
            QVERIFY(masaGovdeleri(f).isEmpty());
            return;
        }
        QVERIFY(kapandi(r));
        QVERIFY(loaded(list, 2));
        const QList<Json> govdeler = masaGovdeleri(f);
        QCOMPARE(govdeler.size(), istek);
        const qint64 ilk = tamSayiOku(bas);
        // With a base of 10 the three tables get 10, 11 and 12, so body 2 carries 12.
        if (sira == u"10"_s) {
            QCOMPARE(json::writeText(govdeler[0]),
                u"{\"id\":0,\"masaAdi\":\"A1\",\"masaBolge\":\"Teras\",\"siralamaNo\":10,\"durum\":0,\"aktiflik\":1,\"depoId\":2}"_s);
            QCOMPARE(servis::intIn(govdeler[2], "siralamaNo"), 12);
        }
        // Body k belongs to table start + k: in the row "200" the names run from A5 to A204. An
        // ordering of "0" and an empty one both go out as null, so no table is given a place it
        // was not meant to have.
        for (int k = 0; k < istek; ++k) {
            QCOMPARE(servis::textIn(govdeler[k].as_object(), "masaAdi"), u"A"_s + QString::number(ilk + k));
            QCOMPARE(govdeler[k].as_object().at("siralamaNo").is_null(), sira != u"10"_s);
        }
    }

    // A series goes on when the dialog is closed, and then says nothing.
    void masaSerisiKapaninca()
    {
        AppFixture f(demo());
        auto *list = new MasaTanimlariPage;
        f.showPage(list);
        QVERIFY(loaded(list));
        MasaEkleDialog *d = yeniMasa(f, list);
        QVERIFY(d);
        QPointer<Route> r = f.top();
        QTest::mouseClick(d->alan(u"topluEkleme"_s)->toggleSwitch(), Qt::LeftButton);
        d->depoSecildi(JsonObject { { "id", 1 }, { "depoAdi", "Merkez" } });
        type(d->alan(u"onEk"_s), u"K"_s);
        // The start is left alone. The four requests expected for an end of 4 rely on the dialog
        // offering 1 as the start.
        type(d->alan(u"bitis"_s), u"4"_s);
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        // The button is off while the series runs, so a second click cannot send the tables twice.
        QVERIFY(!d->kaydetDugmesi()->isEnabled());
        // Closes the dialog while requests are still to come. The series must not depend on the
        // dialog's widgets from here on.
        r->pop();
        QVERIFY(waitUntil([&] { return masaGovdeleri(f).size() == 4; }));
        // Eleven seeded tables and four new ones. The rows are waited for separately, because a
        // request is counted when it arrives and its row may be stored a little later.
        QVERIFY(waitUntil([&] { return f.service().store().rows(u"CrMasa"_s).size() == 15; }));
        // The list has loaded just once: a dialog closed by the user does not make it reload when
        // the series ends.
        QCOMPARE(list->loads(), 1);
    }

    // Some tables of a series refused: the message counts the saved ones.
    void masaSerisiKismen()
    {
        AppFixture f(demo());
        // Refuses only A2 and answers the others with their own body as the record, so the refusal
        // falls in the middle of the series.
        f.service().on(Paths::masaEkleGuncelle, [](const servis::Request &q) {
            if (servis::textIn(q.json().as_object(), "masaAdi") == u"A2"_s)
                return servis::Reply::envelope(nullptr, 1, u"Bu isimde masa var."_s);
            return servis::Reply::envelope(q.json());
        });
        auto *list = new MasaTanimlariPage;
        f.showPage(list);
        MasaEkleDialog *d = yeniMasa(f, list);
        QVERIFY(d);
        QTest::mouseClick(d->alan(u"topluEkleme"_s)->toggleSwitch(), Qt::LeftButton);
        d->depoSecildi(JsonObject { { "id", 1 }, { "depoAdi", "Merkez" } });
        type(d->alan(u"onEk"_s), u"A"_s);
        type(d->alan(u"bitis"_s), u"3"_s);
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        // The service's reason for A2 is shown first and has to be answered; the summary follows.
        // Three requests in all show that A3 was still sent after the refusal.
        QCOMPARE(uyari(f), (QStringList { u"Hata"_s, u"Bu isimde masa var."_s }));
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"2 masa eklendi, 1 masa eklenemedi."_s));
        QCOMPARE(masaGovdeleri(f).size(), 3);
    }

    // Editing keeps the state and shows no series toggle; a refused save keeps the dialog open.
    void masaDuzenleme()
    {
        AppFixture f(demo());
        // State 2 has to survive the edit, and a missing name has to be caught by the name check.
        // Both are put into the store before the list loads, as the dialog is filled from what the
        // list shows.
        JsonObject *m = f.service().store().find(u"CrMasa"_s, 2);
        (*m)["durum"] = 2;
        (*m)["masaAdi"] = nullptr;
        auto *list = new MasaTanimlariPage;
        f.showPage(list);
        QVERIFY(loaded(list));
        // A tap on the row leads to a chooser titled "Masa"; the dialog opens only after
        // "Düzenle".
        QVERIFY(tapRowWithId(list, 2));
        Route *chooser = f.waitForTitle(u"Masa"_s);
        QVERIFY(chooser);
        QVERIFY(f.press(u"Düzenle"_s));
        auto *d = topContent<MasaEkleDialog>(f);
        QVERIFY(d);
        QPointer<Route> r = f.top();
        // alan() gives null for a field the dialog does not have. Editing is about one table, so
        // the series toggle is missing altogether and not merely hidden.
        QVERIFY(!d->alan(u"topluEkleme"_s));
        QCOMPARE(d->kaydetDugmesi()->text(), u"Güncelle"_s);
        QVERIFY(waitUntil([&] { return d->subeKarti()->text().contains(u"Merkez"_s) || d->depolarYuklendi(); }));
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Masa adı zorunludur!"_s));
        type(d->alan(u"masaAdi"_s), u" Bahçe 2B "_s);
        f.service().answer(Paths::masaEkleGuncelle, JsonObject { { "resultCode", 1 }, { "resultMessage", "Masa kilitli." } });
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        QCOMPARE(uyari(f), (QStringList { u"Hata"_s, u"Masa kilitli."_s }));
        QVERIFY(r && !r->isPopped());
        // Removes the scripted refusal so that the next click reaches the store. The dialog and
        // the typed name are the same as before, which shows that a save can be repeated after a
        // refusal.
        f.service().clearScripts();
        QTest::mouseClick(d->kaydetDugmesi(), Qt::LeftButton);
        QVERIFY(kapandi(r));
        // The name is trimmed here, unlike the names of groups and printers. The state goes back
        // as 2, where a new table would send 0.
        QCOMPARE(json::writeText(lastJson(f, Paths::masaEkleGuncelle)),
            u"{\"id\":2,\"masaAdi\":\"Bahçe 2B\",\"masaBolge\":\"Bahçe\",\"siralamaNo\":2,\"durum\":2,\"aktiflik\":1,\"depoId\":1}"_s);
        QVERIFY(loaded(list, 2));
    }
};

QTEST_MAIN(TestCafeTanimlar)
#include "tst_cafe_tanimlar.moc"
