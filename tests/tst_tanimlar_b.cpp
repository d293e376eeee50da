#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/tanimlar/kodlar/kod.ekle.guncelle.h"
#include "pages/tanimlar/kodlar/kodlar.h"
#include "pages/tanimlar/mukellef.kontrol/toplu.mukellef.kontrol.sayfasi.h"
#include "pages/tanimlar/yuzen.buton.h"
#include "servis/demo.store.h"
#include "support/fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace testing;

namespace {

const QString kKontrol = u"/VuviEFatura/TopluMukellefKontrol"_qs;
const QString kGuncelle = u"/VuviEFatura/TopluMukellefGuncelle"_qs;

Json parsed(const char *text)
{
    return *json::parse(std::string_view(text));
}

// The texts of the taxpayer rows: title, badge, code line, old and new alias ("" when absent).
QStringList rowTexts(QWidget *page, int index)
{
    const auto rows = page->findChildren<QWidget *>(u"mukellefSatiri"_qs);
    QStringList visible;
    int i = 0;
    for (QWidget *row : rows) {
        if (row->parent() == nullptr)
            continue;
        if (i++ != index)
            continue;
        for (const char *name : { "unvan", "durum", "kodVkn", "eski", "yeni" }) {
            auto *l = row->findChild<QLabel *>(QString::fromLatin1(name));
            visible << (l ? l->text() : QString());
        }
    }
    return visible;
}

QList<QCheckBox *> ticks(QWidget *page)
{
    return page->findChildren<QCheckBox *>(u"secim"_qs);
}

TopluMukellefKontrolSayfasi *openCheck(AppFixture &f)
{
    auto *page = new TopluMukellefKontrolSayfasi;
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    f.showPage(page);
    waitUntil([&] { return done.size() == 1; });
    f.waitForNoOverlay();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return page;
}

template <class T> T *topContent(AppFixture &f)
{
    T *found = nullptr;
    f.waitForTop([&](Route *r) { return (found = qobject_cast<T *>(r->content())) != nullptr; });
    return found;
}

bool loaded(TanimListe *list, int loads = 1)
{
    return waitUntil([&] { return list->yuklemeSayisi() >= loads && list->yuklenenIstek() == 0; });
}

bool editorLoaded(TanimEditor *editor)
{
    return waitUntil([&] { return editor->yuklemeSayisi() >= 1; });
}

void tapRow(TanimListe *list, int row)
{
    Q_EMIT list->tablo()->view()->cellTapped(list->tablo()->model()->index(row, 0));
}

// Types into a text field as a user would, replacing what it holds (any letter, not only ASCII).
void type(NuvFormField *field, const QString &text)
{
    QWidget *editor = field->lineEdit() ? static_cast<QWidget *>(field->lineEdit()) : field->plainTextEdit();
    if (field->lineEdit())
        field->lineEdit()->selectAll();
    else
        field->plainTextEdit()->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(editor, &release);
    }
}

// Chooses an entry of a select field by its value, as a click in its list does.
void choose(NuvFormField *field, const QVariant &value)
{
    for (int i = 0; i < field->itemCount(); ++i) {
        if (field->itemValueAt(i) == value) {
            Q_EMIT field->comboBox()->activated(i);
            return;
        }
    }
    QFAIL("no such entry");
}

void chooseCombo(QComboBox *combo, int value)
{
    const int i = combo->findData(value);
    QVERIFY(i >= 0);
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

QString lastBody(AppFixture &f, const QString &path)
{
    return QString::fromUtf8(f.service().lastRequest(path).body);
}

QString shownText(TopluMukellefKontrolSayfasi *page)
{
    return page->findChild<QLabel *>(u"sonucMetni"_qs)->text();
}

} // namespace

class TestTanimlarB : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Codes.
    void codeFilters_data();
    void codeFilters();
    void codePick();
    void codeNew();
    void codeEditAndDelete();
    void codeLoadedWithoutKinds();
    // Bulk taxpayer check.
    void taxpayerCheckAndUpdate();
    void taxpayerRowView();
    void taxpayerTicks();
    void taxpayerCheckFails();
    void taxpayerUpdateFails();
    void taxpayerQuerying();
};

const QString kKodList = u"/Tanimlar/KodlarListesi"_qs;

void TestTanimlarB::codeFilters_data()
{
    QTest::addColumn<int>("tip");
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("rows");
    QTest::newRow("Tümü, Tümü") << 0 << 0 << uR"({"aranan":""})"_qs << 12;
    QTest::newRow("Yetki Kodu") << 3 << 0 << uR"({"aranan":"","tip":3})"_qs << 4;
    QTest::newRow("Stok") << 0 << 2 << uR"({"aranan":"","tur":2})"_qs << 6;
    QTest::newRow("Kategori of stock") << 4 << 2 << uR"({"aranan":"","tip":4,"tur":2})"_qs << 3;
}

void TestTanimlarB::codeFilters()
{
    QFETCH(int, tip);
    QFETCH(int, tur);
    QFETCH(QString, body);
    QFETCH(int, rows);
    AppFixture f({ .demoFirm = true });
    auto *list = new Kodlar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastBody(f, kKodList), uR"({"aranan":""})"_qs);
    QCOMPARE(list->satirlar().size(), 12u);
    auto *tipSecici = list->findChild<QComboBox *>(u"tipSecici"_qs);
    auto *turSecici = list->findChild<QComboBox *>(u"turSecici"_qs);
    QCOMPARE(tipSecici->currentText(), u"Tümü"_qs);
    QCOMPARE(turSecici->count(), 4);
    // Through a kind other than the wanted one, so that going back to "Tümü" drops the key.
    chooseCombo(tipSecici, tip == 0 ? 2 : tip);
    QVERIFY(loaded(list, 2));
    chooseCombo(tipSecici, tip);
    QVERIFY(loaded(list, 3));
    chooseCombo(turSecici, tur);
    QVERIFY(loaded(list, 4));
    QCOMPARE(lastBody(f, kKodList), body);
    QCOMPARE(int(list->satirlar().size()), rows);
    // "Yenile" asks again with the same filters.
    QTest::mouseClick(list->findChild<QToolButton *>(u"yenile"_qs), Qt::LeftButton);
    QVERIFY(loaded(list, 5));
    QCOMPARE(f.service().requests(kKodList).size(), 5);
    QCOMPARE(lastBody(f, kKodList), body);
}

void TestTanimlarB::codePick()
{
    AppFixture f({ .demoFirm = true });
    // The account card's picker: authority codes of accounts.
    auto task = Kodlar::kodSec(3, 1);
    auto *list = topContent<Kodlar>(f);
    QVERIFY(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastBody(f, kKodList), uR"({"aranan":"","tip":3,"tur":1})"_qs);
    QVERIFY(!list->findChild<QComboBox *>(u"tipSecici"_qs));
    QVERIFY(!list->findChild<QComboBox *>(u"turSecici"_qs));
    QCOMPARE(list->satirlar().size(), 2u);
    const QString listed = json::writeText(list->satirlar()[1]);
    tapRow(list, 1);
    const std::optional<Json> picked = QCoro::waitFor(task);
    QVERIFY(picked);
    QCOMPARE(json::writeText(*picked), listed); // exactly as listed
    QCOMPARE(json::stringOr(*picked, "kod"), u"A2"_qs);
    // Closed without a tap: nothing.
    auto again = Kodlar::kodSec(1, 2);
    auto *second = topContent<Kodlar>(f);
    QVERIFY(second && loaded(second));
    QTest::mouseClick(second->findChild<QToolButton *>(u"kapat"_qs), Qt::LeftButton);
    QVERIFY(!QCoro::waitFor(again).has_value());
    // The menu page never picks: a tap opens the editor.
    auto *menu = new Kodlar(1);
    f.showPage(menu);
    QVERIFY(loaded(menu));
    tapRow(menu, 0);
    auto *editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(editor->baslik(), u"Kod Düzenle"_qs);
}

void TestTanimlarB::codeNew()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Kodlar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    // The filter's kind does not carry over into a new code.
    chooseCombo(list->findChild<QComboBox *>(u"tipSecici"_qs), 4);
    QVERIFY(loaded(list, 2));
    QTest::mouseClick(list->findChild<QToolButton *>(u"yeniKod"_qs), Qt::LeftButton);
    auto *editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(f.top()->title(), u"Yeni Kod"_qs);
    QVERIFY(!editor->silButonu());
    QCOMPARE(editor->tipSecici()->selectText(), u"Özel Kod"_qs);
    QCOMPARE(editor->turSecici()->selectText(), u"Cari"_qs);
    QCOMPARE(editor->alan(u"kod"_qs)->labelText(), u"Kod *"_qs);
    QVERIFY(editor->alan(u"aciklama"_qs)->plainTextEdit());
    type(editor->alan(u"kod"_qs), u"İÇECEK2"_qs);
    type(editor->alan(u"aciklama"_qs), u"Soğuk içecekler"_qs);
    choose(editor->turSecici(), 2);
    choose(editor->tipSecici(), 2);
    QCOMPARE(editor->turSecici()->selectText(), u"Stok"_qs);
    QTest::mouseClick(editor->kaydetButonu(), Qt::LeftButton);
    QVERIFY(loaded(list, 3)); // the list reloads once the editor has closed
    QCOMPARE(lastBody(f, u"/Tanimlar/KodlarEkleGuncelle"_qs),
        uR"({"id":0,"tip":2,"kod":"İÇECEK2","aciklama":"Soğuk içecekler","fisTur":2})"_qs);
    QCOMPARE(f.top()->content(), list);
    QCOMPARE(f.service().store().rows(u"Kodlar"_qs).size(), 13u);
    // Saving with an empty code sends it as it is.
    QTest::mouseClick(list->findChild<QToolButton *>(u"yeniKod"_qs), Qt::LeftButton);
    editor = topContent<KodEkleGuncelle>(f);
    QTest::mouseClick(editor->kaydetButonu(), Qt::LeftButton);
    QVERIFY(loaded(list, 4));
    QCOMPARE(lastBody(f, u"/Tanimlar/KodlarEkleGuncelle"_qs), uR"({"id":0,"tip":1,"kod":"","aciklama":"","fisTur":1})"_qs);
}

void TestTanimlarB::codeEditAndDelete()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Kodlar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    tapRow(list, 4); // TOPTAN, id 5
    auto *editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor && editorLoaded(editor));
    QCOMPARE(editor->metin(u"kod"_qs), u"TOPTAN"_qs);
    QCOMPARE(editor->tipSecici()->selectText(), u"Özel Kod"_qs);
    type(editor->alan(u"aciklama"_qs), u"Toptan alıcılar"_qs);
    QTest::mouseClick(editor->kaydetButonu(), Qt::LeftButton);
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastBody(f, u"/Tanimlar/KodlarEkleGuncelle"_qs),
        uR"({"id":5,"tip":1,"kod":"TOPTAN","aciklama":"Toptan alıcılar","fisTur":1})"_qs);
    QCOMPARE(json::stringOr(*f.service().store().get(u"Kodlar"_qs, 5), "aciklama"), u"Toptan alıcılar"_qs);

    // Delete: "İptal" keeps it, "Sil" removes it and the list reloads without it.
    tapRow(list, 11); // ACIL, id 12
    editor = topContent<KodEkleGuncelle>(f);
    QVERIFY(editor && editorLoaded(editor));
    QTest::mouseClick(editor->silButonu(), Qt::LeftButton);
    Route *soru = f.waitForTitle(u"Silme Onayı"_qs);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Bu kaydı silmek istediğinize emin misiniz?"_qs);
    QCOMPARE(soru->buttonCaptions(), (QStringList { u"İptal"_qs, u"Sil"_qs }));
    QVERIFY(f.press(u"İptal"_qs));
    QTest::qWait(50);
    QCOMPARE(f.service().requests(u"/Tanimlar/KodlarSil"_qs).size(), 0);
    QCOMPARE(f.top()->content(), editor);
    QTest::mouseClick(editor->silButonu(), Qt::LeftButton);
    QVERIFY(f.press(u"Sil"_qs));
    QVERIFY(loaded(list, 3));
    QCOMPARE(lastBody(f, u"/Tanimlar/KodlarSil"_qs), uR"({"id":12})"_qs);
    QCOMPARE(list->satirlar().size(), 11u);
    QCOMPARE(f.top()->content(), list);
}

void TestTanimlarB::codeLoadedWithoutKinds()
{
    AppFixture f({ .demoFirm = true });
    f.service().answer(u"/Tanimlar/KodlarGetirId"_qs, parsed(R"({"resultCode":0,"resultObject":{"id":40,"kod":"X"}})"));
    auto *editor = new KodEkleGuncelle(40, 3);
    f.showPage(editor);
    QCOMPARE(editor->tipSecici()->selectText(), u"Yetki Kodu"_qs); // the opener's kind until the load
    QVERIFY(editorLoaded(editor));
    QCOMPARE(editor->kodTipi(), 1);
    QCOMPARE(editor->kayitTuru(), 1);
    QCOMPARE(editor->tipSecici()->selectText(), u"Özel Kod"_qs);
    QCOMPARE(editor->metin(u"kod"_qs), u"X"_qs);
    QCOMPARE(editor->metin(u"aciklama"_qs), QString());
    // Grid texts of the kinds.
    QCOMPARE(Kodlar::tipAdi(Json(0)), u"Tümü"_qs);
    QCOMPARE(Kodlar::tipAdi(Json(7)), u"-"_qs);
    QCOMPARE(Kodlar::turAdi(Json(nullptr)), u"-"_qs);
    QCOMPARE(Kodlar::turAdi(Json(3)), u"Fiş"_qs);
    QCOMPARE(Kodlar::tipRengi(Json(0)), QColor(0x9E, 0x9E, 0x9E));
    QCOMPARE(Kodlar::tipRengi(Json(4)), QColor(0x7B, 0x1F, 0xA2));
}

void TestTanimlarB::taxpayerCheckAndUpdate()
{
    AppFixture f({ .demoFirm = true });
    auto *page = openCheck(f);
    // Posted without a body.
    QCOMPARE(f.service().requests(kKontrol).size(), 1);
    QCOMPARE(f.service().lastRequest(kKontrol).body, QByteArray("null"));
    QCOMPARE(page->satirlar().size(), 3u);
    QCOMPARE(page->findChild<QLabel *>(u"bilgi"_qs)->text(), u"3 cari bulundu  •  2 seçili"_qs);
    QCOMPARE(rowTexts(page, 0),
        (QStringList { u"Karadeniz Fındık Kooperatifi"_qs, u"Yeni E-Fatura"_qs, u"C0003  •  5430011223"_qs, QString(),
            u"Yeni: urn:mail:defaultpk@karadenizfindik.test"_qs }));
    QCOMPARE(rowTexts(page, 1),
        (QStringList { u"Güneş Ambalaj San. Tic. Ltd. Şti."_qs, u"Alias Değişti"_qs, u"C0007  •  4090044556"_qs,
            u"Eski: urn:mail:defaultpk@gunesambalaj.test"_qs, u"Yeni: urn:mail:faturapk@gunesambalaj.test"_qs }));
    auto *button = page->findChild<QPushButton *>(u"guncelleButonu"_qs);
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (2)"_qs);

    // Tick the changed alias too, then send the three.
    QTest::mouseClick(ticks(page)[1], Qt::LeftButton);
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (3)"_qs);
    QCOMPARE(page->findChild<QLabel *>(u"bilgi"_qs)->text(), u"3 cari bulundu  •  3 seçili"_qs);
    QTest::mouseClick(button, Qt::LeftButton);
    Route *onay = f.waitForTitle(u"Onay"_qs);
    QVERIFY(onay);
    QCOMPARE(onay->text(), u"3 cari güncellenecektir. Onaylıyor musunuz?"_qs);
    QVERIFY(f.press(u"Evet"_qs));
    Route *ok = f.waitForTitle(u"Başarılı"_qs);
    QVERIFY(ok);
    QCOMPARE(ok->text(), u"3 cari e-fatura bilgisi güncellendi."_qs);
    // The whole objects went, as the service sent them, with the tick.
    const Json sent = f.service().lastRequest(kGuncelle).json();
    const JsonArray &liste = json::member(sent, "liste")->as_array();
    QCOMPARE(liste.size(), 3u);
    QCOMPARE(json::stringOr(liste[1], "cariKodu"), u"C0007"_qs);
    QCOMPARE(json::writeText(*json::member(liste[1], "secili")), u"true"_qs);
    QCOMPARE(json::stringOr(liste[1], "mevcutAlias"), u"urn:mail:defaultpk@gunesambalaj.test"_qs);
    QVERIFY(f.press(u"Tamam"_qs));
    QVERIFY(page->satirlar().empty());
    QCOMPARE(shownText(page), u"Güncelleme gerektiren cari bulunamadı."_qs);
    QVERIFY(!page->findChild<QPushButton *>(u"guncelleButonu"_qs)->isVisible());
    // The cards took the new aliases: a new check finds nothing.
    QCOMPARE(json::stringOr(*f.service().store().get(u"Cari"_qs, 7), "cariEfaturaPk"), u"urn:mail:faturapk@gunesambalaj.test"_qs);
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_qs), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(page->satirlar().empty());
    QCOMPARE(shownText(page), u"Güncelleme gerektiren cari bulunamadı."_qs);
}

void TestTanimlarB::taxpayerRowView()
{
    AppFixture f;
    f.service().answer(kKontrol,
        parsed(R"({"resultCode":0,"resultObject":[)"
               R"({"durum":"baska","secili":1,"cariUnvani":"A","cariKodu":"K1","vknTckn":"1"},)"
               R"({"durum":"degisti","secili":false,"cariUnvani":"B","cariKodu":"K2",)"
               R"("vknTckn":"2","yeniAlias":null}]})"));
    auto *page = openCheck(f);
    // Neither "yeni" nor "degisti": the changed badge without the old alias; missing aliases read "-".
    QCOMPARE(rowTexts(page, 0), (QStringList { u"A"_qs, u"Alias Değişti"_qs, u"K1  •  1"_qs, QString(), u"Yeni: -"_qs }));
    QCOMPARE(rowTexts(page, 1), (QStringList { u"B"_qs, u"Alias Değişti"_qs, u"K2  •  2"_qs, u"Eski: -"_qs, u"Yeni: -"_qs }));
    // A tick is on only for exactly true.
    QCOMPARE(ticks(page)[0]->isChecked(), false);
    QCOMPARE(page->findChild<QLabel *>(u"bilgi"_qs)->text(), u"2 cari bulundu  •  0 seçili"_qs);
}

void TestTanimlarB::taxpayerTicks()
{
    AppFixture f({ .demoFirm = true });
    auto *page = openCheck(f);
    auto *button = page->findChild<QPushButton *>(u"guncelleButonu"_qs);
    QVERIFY(page->findChild<QToolButton *>(u"menuButonu"_qs)->isVisible());
    page->findChild<QAction *>(u"tumunuKaldir"_qs)->trigger();
    QVERIFY(!button->isEnabled());
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (0)"_qs);
    for (QCheckBox *t : ticks(page))
        QVERIFY(!t->isChecked());
    page->findChild<QAction *>(u"tumunuSec"_qs)->trigger();
    QVERIFY(button->isEnabled());
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (3)"_qs);
    for (QCheckBox *t : ticks(page))
        QVERIFY(t->isChecked());
    // "Hayır" sends nothing and keeps the rows.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(f.press(u"Hayır"_qs));
    QTest::qWait(50);
    QCOMPARE(f.service().requests(kGuncelle).size(), 0);
    QCOMPARE(page->satirlar().size(), 3u);
    // Refreshing drops the ticks: the service's values come back.
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_qs), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(button->text(), u"Seçilenleri Güncelle (2)"_qs);
    // With nothing chosen the update warns.
    page->tumunuSec(false);
    page->guncelle();
    Route *uyari = f.waitForTitle(u"Uyarı"_qs);
    QVERIFY(uyari);
    QCOMPARE(uyari->text(), u"Güncellenecek cari seçilmedi."_qs);
    QVERIFY(f.press(u"Tamam"_qs));
    QCOMPARE(f.service().requests(kGuncelle).size(), 0);
}

void TestTanimlarB::taxpayerCheckFails()
{
    AppFixture f({ .demoFirm = true });
    f.service().fail(kKontrol, servis::Reply::error(500, "entegratör yanıt vermedi"), 1);
    auto *page = new TopluMukellefKontrolSayfasi;
    f.showPage(page);
    Route *alert = f.waitForTitle(u"Uyarı"_qs); // the client's own
    QVERIFY(alert);
    QVERIFY(f.press(u"Tamam"_qs));
    QTRY_VERIFY(page->cevaplandi());
    QVERIFY(page->basarisiz());
    QVERIFY(page->satirlar().empty());
    QCOMPARE(shownText(page), u"Mükellef sorgulaması yapılamadı. Lütfen daha sonra tekrar deneyiniz."_qs);
    QVERIFY(!page->findChild<QPushButton *>(u"guncelleButonu"_qs)->isVisible());
    // The next check answers.
    QSignalSpy done(page, &TopluMukellefKontrolSayfasi::kontrolBitti);
    QTest::mouseClick(page->findChild<QToolButton *>(u"yenile"_qs), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(!page->basarisiz());
    QCOMPARE(page->satirlar().size(), 3u);
}

void TestTanimlarB::taxpayerUpdateFails()
{
    AppFixture f({ .demoFirm = true });
    auto *page = openCheck(f);
    f.service().fail(kGuncelle, servis::Reply::error(500, "hata"), 1);
    QTest::mouseClick(page->findChild<QPushButton *>(u"guncelleButonu"_qs), Qt::LeftButton);
    QVERIFY(f.press(u"Evet"_qs));
    QVERIFY(f.waitForTitle(u"Uyarı"_qs));
    QVERIFY(f.press(u"Tamam"_qs));
    Route *hata = f.waitForTitle(u"Hata"_qs);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Güncelleme başarısız."_qs);
    QVERIFY(f.press(u"Tamam"_qs));
    QCOMPARE(page->satirlar().size(), 3u);
    QCOMPARE(page->seciliListe().size(), 2u);
}

void TestTanimlarB::taxpayerQuerying()
{
    AppFixture f({ .demoFirm = true });
    f.service().on(kKontrol, [&f](const servis::Request &r) {
        servis::Reply reply = *f.service().store().handle(r);
        return reply.delayed(300);
    });
    auto *page = new TopluMukellefKontrolSayfasi;
    f.showPage(page);
    QVERIFY(page->sorgulaniyor());
    QVERIFY(!page->findChild<QToolButton *>(u"yenile"_qs)->isEnabled());
    QVERIFY(!page->findChild<QToolButton *>(u"menuButonu"_qs)->isVisible());
    QVERIFY(page->findChild<QWidget *>(u"sorgu"_qs)->isVisible());
    QTRY_VERIFY(page->cevaplandi());
    QVERIFY(page->findChild<QToolButton *>(u"yenile"_qs)->isEnabled());
    QVERIFY(page->findChild<QToolButton *>(u"menuButonu"_qs)->isVisible());
}

QTEST_MAIN(TestTanimlarB)
#include "tst_tanimlar_b.moc"
