#include "pages/tanimlar/mukellef.kontrol/toplu.mukellef.kontrol.sayfasi.h"
#include "servis/demo.store.h"
#include "support/fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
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

QString shownText(TopluMukellefKontrolSayfasi *page)
{
    return page->findChild<QLabel *>(u"sonucMetni"_qs)->text();
}

} // namespace

class TestTanimlarB : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Bulk taxpayer check.
    void taxpayerCheckAndUpdate();
    void taxpayerRowView();
    void taxpayerTicks();
    void taxpayerCheckFails();
    void taxpayerUpdateFails();
    void taxpayerQuerying();
};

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
