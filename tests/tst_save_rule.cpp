// The program-wide save rule, for one editor of each family: an answer whose "resultCode" is
// present and not 0 is a refusal, shown as "Hata" with its "resultMessage" (else "Kayıt
// yapılamadı."); the form stays open with its input and nothing loads again.
#include "library/classes/nuv.dialogs.h"
#include "library/components/page/record.editor.h"
#include "library/services/api.h"
#include "pages/cari/cari.ekle.guncelle.h"
#include "pages/cari/cari.hesap.fisleri/cari.hareketi.ekle.h"
#include "pages/tanimlar/ayarlar/ayarlar.h"
#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kullanicilar/kullanici.ekle.guncelle.h"
#include "support/page.driver.h"

#include <QLineEdit>
#include <QTest>

using namespace testing;

// One test puts the same refusal to every editor family; the other opens an editor from its list
// to see that the list behind it stays as it was.
class TestSaveRule : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusalKeepsTheForm_data();
    void refusalKeepsTheForm();
    void definitionListDoesNotReload();
};

namespace {

// An editor of a family opened for a stored record (or a new one), its save path and a field to type into.
struct Aile {
    // The test reads this pointer again after the alert is closed, so it relies on the refused
    // save leaving the editor alive.
    RecordEditor *editor;
    QString savePath;
    // Names the field both for typing and for reading the text back after the refusal.
    QString key;
};

// Any name without its own branch, "user" included, gets the user editor. A new family therefore
// needs a branch before the last return, or its row would test the wrong form.
Aile open(const QString &family)
{
    if (family == u"definition"_s)
        return { new DepoEkleGuncelle(2), u"/Tanimlar/DepoEkleGuncelle"_s, u"depoAdi"_s };
    if (family == u"settings"_s)
        return { new Ayarlar, u"/Tanimlar/AyarGuncelle"_s, u"firmaUnvan"_s };
    if (family == u"account card"_s)
        return { new CariEkleGuncelle(1, u"Anadolu Gıda Dağıtım A.Ş."_s), u"/CariKart/CariEkleGuncelle"_s, u"cariUnvani"_s };
    if (family == u"account voucher"_s)
        return { new CariHareketiEkle(0, 1, 2), u"/CariKart/CariHareketEkleGuncelle"_s, u"aciklama"_s };
    return { new KullaniciEkleGuncelle(2), u"/Tanimlar/KullaniciEkleGuncelle"_s, u"adiSoyadi"_s };
}

} // namespace

void TestSaveRule::refusalKeepsTheForm_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("alert");
    const QString message = uR"({"resultCode":1,"resultMessage":"Bu kayıt başka bir kullanıcıda açık."})"_s;
    for (const char *family : { "definition", "settings", "account card", "account voucher", "user" })
        QTest::newRow(family) << QString::fromLatin1(family) << message << u"Bu kayıt başka bir kullanıcıda açık."_s;
    // Without a "resultMessage" the fixed text must appear. The code 500 instead of 1 shows that
    // any value other than 0 counts as a refusal.
    QTest::newRow("user, no message") << u"user"_s << uR"({"resultCode":500})"_s << u"Kayıt yapılamadı."_s;
}

void TestSaveRule::refusalKeepsTheForm()
{
    QFETCH(QString, family);
    QFETCH(QString, answer);
    QFETCH(QString, alert);
    AppFixture f({ .demoFirm = true });
    QVERIFY(f.signIn());
    Aile a = open(family);
    f.service().answer(a.savePath, *json::parse(answer.toUtf8()));
    // The task ends when the modal closes, so it is kept to show at the end that the form never
    // did.
    auto task = NuvDialogs::showPageInModal(a.editor);
    QVERIFY(waitUntil([&] { return a.editor->saveButton()->isEnabled(); }));
    QVERIFY(f.waitForNoOverlay());
    type(a.editor, a.key, u"Yeni Değer 12"_s);
    // The voucher also gets an amount, and the click waits until its cariId() has become 2. For
    // the other families the cast gives null and the step is skipped.
    if (auto *fis = qobject_cast<CariHareketiEkle *>(a.editor)) {
        type(a.editor, u"tutar"_s, u"15"_s);
        QVERIFY(waitUntil([&] { return fis->cariId() == std::optional<qint64>(2); }));
    }
    a.editor->saveButton()->click();
    Route *hata = f.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), alert);
    QVERIFY(f.press(u"Tamam"_s));
    // The form stays with its input, ready for another try.
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(a.editor); }));
    QCOMPARE(a.editor->text(a.key), u"Yeni Değer 12"_s);
    QVERIFY(waitUntil([&] { return a.editor->saveButton()->isEnabled(); }));
    // Exactly one request: the refusal came from the service, and closing the alert did not send
    // the save again.
    QCOMPARE(f.service().requests(a.savePath).size(), 1);
    QVERIFY(!task.isReady());
}

void TestSaveRule::definitionListDoesNotReload()
{
    AppFixture f({ .demoFirm = true });
    // Set before anything is opened, so the refusal is already waiting when the save arrives.
    f.service().answer(u"/Tanimlar/DepoEkleGuncelle"_s, *json::parse(std::string_view(R"({"resultCode":2,"resultMessage":"Ad kullanılıyor."})")));
    auto *list = new Depolar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    tapRow(list, 0);
    auto *editor = topContent<DepoEkleGuncelle>(f);
    // The null check comes first, so editorLoaded() is not called when a different page is on top.
    QVERIFY(editor && editorLoaded(editor));
    // Nothing is typed: the loaded record is saved as it stands, and only the service's answer
    // makes the save fail.
    editor->saveButton()->click();
    QVERIFY(f.waitForTitle(u"Hata"_s));
    QVERIFY(f.press(u"Tamam"_s));
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    // The page's own counter and the service's request log must both stay at the first load, so a
    // reload is noticed whichever of the two records it. They are read after the editor is back on
    // top, when the refusal has been dealt with.
    QCOMPARE(list->loads(), 1);
    QCOMPARE(f.service().requests(u"/Tanimlar/DepoListesi"_s).size(), 1);
}

QTEST_MAIN(TestSaveRule)
#include "tst_save_rule.moc"
