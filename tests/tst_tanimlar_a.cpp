// Definition lists, pickers and editors (warehouses, banks, cash boxes, units, carriers) against the
// stand-in's demo firm, through the real widgets.

#include "library/classes/nuv.dialogs.h"
#include "library/classes/snack.bar.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/yapim.asamasinda.page.h"
#include "pages/anasayfa/build.page.h"
#include "pages/tanimlar/bankalar/banka.ekle.guncelle.h"
#include "pages/tanimlar/bankalar/bankalar.h"
#include "pages/tanimlar/birimler/birim.ekle.guncelle.h"
#include "pages/tanimlar/birimler/birimler.h"
#include "pages/tanimlar/depolar/depo.ekle.guncelle.h"
#include "pages/tanimlar/depolar/depolar.h"
#include "pages/tanimlar/kasalar/kasa.ekle.guncelle.h"
#include "pages/tanimlar/kasalar/kasalar.h"
#include "pages/tanimlar/tasiyicilar/tasiyici.ekle.guncelle.h"
#include "pages/tanimlar/tasiyicilar/tasiyicilar.h"
#include "pages/tanimlar/yuzen.buton.h"
#include "servis/demo.store.h"
#include "support/fixture.h"
#include "support/tanim.helpers.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

// The stand-in's table and list path of each family.
struct Aile {
    QString table;
    QString listPath;
    QString savePath;
};

Aile aile(const QString &name)
{
    if (name == u"depolar"_qs)
        return { u"Depo"_qs, u"/Tanimlar/DepoListesi"_qs, u"/Tanimlar/DepoEkleGuncelle"_qs };
    if (name == u"bankalar"_qs)
        return { u"Banka"_qs, u"/Tanimlar/BankaListesi"_qs, u"/Tanimlar/BankaEkleGuncelle"_qs };
    if (name == u"kasalar"_qs)
        return { u"Kasa"_qs, u"/Tanimlar/KasaListesi"_qs, u"/Tanimlar/KasaEkleGuncelle"_qs };
    if (name == u"birimler"_qs)
        return { u"Birim"_qs, u"/Stok/BirimListesi"_qs, u"/Stok/BirimEkleGuncelle"_qs };
    return { u"Tasiyici"_qs, u"/Tanimlar/TasiyiciListesi"_qs, u"/Tanimlar/TasiyiciEkleGuncelle"_qs };
}

TanimEditor *editorFor(const QString &family, qint64 id)
{
    if (family == u"depolar"_qs)
        return new DepoEkleGuncelle(id);
    if (family == u"bankalar"_qs)
        return new BankaEkleGuncelle(id);
    if (family == u"kasalar"_qs)
        return new KasaEkleGuncelle(id);
    if (family == u"birimler"_qs)
        return new BirimEkleGuncelle(id);
    return new TasiyiciEkleGuncelle(id);
}

QByteArray lastBody(AppFixture &f, const QString &path)
{
    return f.service().lastRequest(path).body;
}

} // namespace

class TestTanimlarA : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuKeys_data();
    void menuKeys();
    void pick_data();
    void pick();
    void rowChooser_data();
    void rowChooser();
    void newAndCloseReloads_data();
    void newAndCloseReloads();
    void warehouseRoundTrip();
    void warehouseDelete_data();
    void warehouseDelete();
    void editorChecks_data();
    void editorChecks();
    void savedBodies_data();
    void savedBodies();
    void newRecordBodies_data();
    void newRecordBodies();
    void failedLoadKeepsEmptyForm();
};

void TestTanimlarA::menuKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("className");
    QTest::newRow("depolar") << u"depolar"_qs << u"Depolar"_qs;
    QTest::newRow("bankalar") << u"bankalar"_qs << u"Bankalar"_qs;
    QTest::newRow("kasalar") << u"kasalar"_qs << u"Kasalar"_qs;
    QTest::newRow("birimler") << u"birimler"_qs << u"Birimler"_qs;
    QTest::newRow("tasiyicilar") << u"tasiyicilar"_qs << u"Tasiyicilar"_qs;
}

void TestTanimlarA::menuKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, className);
    AppFixture f({ .demoFirm = true });
    QWidget *page = buildPage(key);
    QCOMPARE(QString::fromLatin1(page->metaObject()->className()), className);
    auto *list = qobject_cast<TanimListe *>(page);
    QVERIFY(list);
    QCOMPARE(list->mod(), 1);
    f.showPage(page);
    QVERIFY(loaded(list));
    const Aile a = aile(key);
    QCOMPARE(list->satirlar().size(), f.service().store().rows(a.table).size());
    QCOMPARE(lastBody(f, a.listPath), QByteArray(R"({"aranan":""})"));
}

void TestTanimlarA::pick_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("row"); // -1: closed with the close control
    QTest::addColumn<bool>("addControl");
    QTest::newRow("warehouse") << u"depolar"_qs << 1 << false;
    QTest::newRow("warehouse closed") << u"depolar"_qs << -1 << false;
    QTest::newRow("bank") << u"bankalar"_qs << 2 << true;
    QTest::newRow("cash box") << u"kasalar"_qs << 0 << true;
    QTest::newRow("cash box closed") << u"kasalar"_qs << -1 << true;
}

void TestTanimlarA::pick()
{
    QFETCH(QString, family);
    QFETCH(int, row);
    QFETCH(bool, addControl);
    AppFixture f({ .demoFirm = true });
    // A member the list never shows still comes back.
    const Aile a = aile(family);
    f.service().store().find(a.table, 2)->insert_or_assign("ekAlan", JsonObject { { "x", 1.5 } });
    auto task
        = family == u"depolar"_qs ? Depolar::depoSec() : (family == u"bankalar"_qs ? Bankalar::bankaSec() : Kasalar::kasaSec());
    auto *list = topContent<TanimListe>(f);
    QVERIFY(list);
    QCOMPARE(list->mod(), 2);
    QVERIFY(loaded(list));
    const bool hasAdd = list->findChild<YuzenButon *>(u"ekleButonu"_qs) || list->findChild<YuzenMenu *>();
    QCOMPARE(hasAdd, addControl);
    if (row < 0) {
        list->findChild<QToolButton *>(u"kapat"_qs)->click();
        QVERIFY(!QCoro::waitFor(task));
    } else {
        tapRow(list, row);
        const std::optional<Json> picked = QCoro::waitFor(task);
        QVERIFY(picked);
        QCOMPARE(json::writeText(*picked), json::writeText(f.service().store().rows(a.table)[std::size_t(row)]));
    }
    // No chooser, no editor: the picker's route was the only one.
    QVERIFY(waitUntil([&] { return f.navigator().routes().isEmpty(); }));
}

void TestTanimlarA::rowChooser_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("choice");
    QTest::newRow("bank edit") << u"bankalar"_qs << u"Düzenle"_qs;
    QTest::newRow("bank movements") << u"bankalar"_qs << u"Hareketler"_qs;
    QTest::newRow("cash box edit") << u"kasalar"_qs << u"Düzenle"_qs;
    QTest::newRow("cash box movements") << u"kasalar"_qs << u"Hareketler"_qs;
    QTest::newRow("cash box dismissed") << u"kasalar"_qs << QString();
}

void TestTanimlarA::rowChooser()
{
    QFETCH(QString, family);
    QFETCH(QString, choice);
    AppFixture f({ .demoFirm = true });
    const bool banks = family == u"bankalar"_qs;
    QList<QList<qint64>> opened;
    QString openedTitle = u"<none>"_qs;
    auto movements = [&](qint64 id, qint64 cari, const QString &title) -> QWidget * {
        opened << QList<qint64> { id, cari };
        openedTitle = title;
        return new YapimAsamasindaPage;
    };
    if (banks)
        Bankalar::setHareketSayfasi(movements);
    else
        Kasalar::setHareketSayfasi(movements);
    TanimListe *list = banks ? static_cast<TanimListe *>(new Bankalar(1)) : new Kasalar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    const Aile a = aile(family);
    tapRow(list, 1);
    Route *chooser = f.waitForTop([](Route *r) { return r->buttonCaptions().contains(u"Hareketler"_qs); });
    QVERIFY(chooser);
    QVERIFY(chooser->buttonCaptions().contains(u"Düzenle"_qs));
    if (choice.isEmpty()) {
        QTest::keyClick(chooser, Qt::Key_Escape);
    } else {
        QVERIFY(f.press(choice));
    }
    if (choice == u"Düzenle"_qs) {
        auto *editor = topContent<TanimEditor>(f);
        QVERIFY(editor);
        QCOMPARE(editor->id(), 2);
        QCOMPARE(editor->baslik(), banks ? u"Banka Düzenle"_qs : u"Kasa Düzenle"_qs);
        QVERIFY(waitUntil([&] { return editor->yuklemeSayisi() == 1; }));
        editor->findChild<QToolButton *>(u"kapat"_qs)->click();
        QVERIFY(loaded(list, 2));
    } else if (choice == u"Hareketler"_qs) {
        auto *page = topContent<YapimAsamasindaPage>(f);
        QVERIFY(page);
        QCOMPARE(Navigator::routeOf(page)->kind(), Route::Kind::Page);
        QCOMPARE(opened, (QList<QList<qint64>> { { 2, -1 } }));
        QCOMPARE(openedTitle, QString());
        page->backButton()->click();
        QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(list); }));
    }
    QTest::qWait(50);
    // Only the editor brings a reload.
    QCOMPARE(f.service().requests(a.listPath).size(), choice == u"Düzenle"_qs ? 2 : 1);
    Bankalar::setHareketSayfasi({});
    Kasalar::setHareketSayfasi({});
}

void TestTanimlarA::newAndCloseReloads_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("title");
    QTest::newRow("warehouse") << u"depolar"_qs << u"Depo Ekle"_qs;
    QTest::newRow("bank") << u"bankalar"_qs << u"Banka Ekle"_qs;
    QTest::newRow("cash box") << u"kasalar"_qs << u"Kasa Ekle"_qs;
    QTest::newRow("unit") << u"birimler"_qs << u"Birim Ekle"_qs;
    QTest::newRow("carrier") << u"tasiyicilar"_qs << u"Taşıyıcı Ekle"_qs;
}

void TestTanimlarA::newAndCloseReloads()
{
    QFETCH(QString, family);
    QFETCH(QString, title);
    AppFixture f({ .demoFirm = true });
    auto *list = qobject_cast<TanimListe *>(buildPage(family));
    f.showPage(list);
    QVERIFY(loaded(list));
    if (auto *menu = list->findChild<YuzenMenu *>()) {
        menu->anaButon()->click();
        QVERIFY(menu->acik());
        QVERIFY(f.top()->pressButton(u"Yeni Kasa"_qs));
        QVERIFY(!menu->acik());
    } else {
        list->findChild<YuzenButon *>(u"ekleButonu"_qs)->click();
    }
    Route *route = f.waitForTitle(title);
    QVERIFY(route);
    QCOMPARE(route->kind(), Route::Kind::Modal);
    auto *editor = qobject_cast<TanimEditor *>(route->content());
    QCOMPARE(editor->id(), 0);
    QVERIFY(!editor->silButonu());
    // Closed with its own control: nothing was saved, the list still loads again.
    editor->findChild<QToolButton *>(u"kapat"_qs)->click();
    QVERIFY(loaded(list, 2));
    QCOMPARE(f.service().requests(aile(family).savePath).size(), 0);
    QCOMPARE(f.service().requests(u"/Tanimlar/DepoGetirId"_qs).size(), 0);
}

void TestTanimlarA::warehouseRoundTrip()
{
    AppFixture f({ .demoFirm = true });
    auto *list = new Depolar(1);
    f.showPage(list);
    QVERIFY(loaded(list));

    // New: typed as is, not trimmed, "gunTarihi" empty; the list reloads with the new row.
    list->findChild<YuzenButon *>(u"ekleButonu"_qs)->click();
    auto *editor = topContent<DepoEkleGuncelle>(f);
    QVERIFY(editor);
    type(editor->alan(u"depoAdi"_qs), u" Bursa Depo "_qs);
    type(editor->alan(u"depoAdresi"_qs), u"Nilüfer OSB"_qs);
    type(editor->alan(u"depoSehir"_qs), u"Bursa"_qs);
    editor->kaydetButonu()->click();
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastBody(f, u"/Tanimlar/DepoEkleGuncelle"_qs),
        QByteArray(R"({"id":0,"depoAdi":" Bursa Depo ","depoAdresi":"Nilüfer OSB","depoIlce":"","depoSehir":"Bursa",)"
                   R"("depoUlke":"","depoTelefon":"","depoMail":"","depoEnlemBoylam":"","depoYetkili":"","gunTarihi":""})"));
    QCOMPARE(list->satirlar().size(), 4u);

    // Edit: the loaded record fills the form, "gunTarihi" goes back as loaded.
    tapRow(list, 1);
    editor = topContent<DepoEkleGuncelle>(f);
    QVERIFY(editor);
    QCOMPARE(editor->baslik(), u"Depo Düzenle"_qs);
    QVERIFY(editor->silButonu());
    QVERIFY(waitUntil([&] { return editor->yuklemeSayisi() == 1; }));
    QCOMPARE(lastBody(f, u"/Tanimlar/DepoGetirId"_qs), QByteArray(R"({"id":2})"));
    QCOMPARE(editor->metin(u"depoAdi"_qs), u"Ankara Şube Deposu"_qs);
    QCOMPARE(editor->metin(u"depoEnlemBoylam"_qs), u"39.9688,32.7427"_qs);
    type(editor->alan(u"depoYetkili"_qs), u"Ece Yurt"_qs);
    editor->kaydetButonu()->click();
    QVERIFY(loaded(list, 3));
    QCOMPARE(lastBody(f, u"/Tanimlar/DepoEkleGuncelle"_qs),
        QByteArray(R"({"id":2,"depoAdi":"Ankara Şube Deposu","depoAdresi":"Ostim OSB 1234. Sk. No: 5",)"
                   R"("depoIlce":"Yenimahalle","depoSehir":"Ankara","depoUlke":"Türkiye","depoTelefon":"0312 555 02 20",)"
                   R"("depoMail":"ankara@vorlrezed.test","depoEnlemBoylam":"39.9688,32.7427","depoYetkili":"Ece Yurt",)"
                   R"("gunTarihi":"2024-01-02T00:00:00"})"));
    QCOMPARE(json::stringOr(list->satirlar()[1], "depoYetkili"), u"Ece Yurt"_qs);
}

void TestTanimlarA::warehouseDelete_data()
{
    QTest::addColumn<int>("row"); // 3: a warehouse nothing uses; 0: the users' default warehouse
    QTest::addColumn<QString>("reply"); // empty: the stand-in's own answer
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("posts");
    QTest::addColumn<QString>("alert"); // empty: none
    QTest::addColumn<bool>("closed");
    QTest::newRow("confirmed") << 3 << QString() << u"Evet"_qs << 1 << QString() << true;
    QTest::newRow("declined") << 3 << QString() << u"Hayır"_qs << 0 << QString() << false;
    QTest::newRow("in use") << 0 << QString() << u"Evet"_qs << 1 << u"Bu depo kullanımda olduğu için silinemez."_qs << false;
    QTest::newRow("refused, no message") << 3 << uR"({"resultCode":1,"isSuccess":false})"_qs << u"Evet"_qs << 1
                                         << u"Silinemedi."_qs << false;
    QTest::newRow("refused with message") << 3
                                          << uR"({"resultCode":1,"isSuccess":false,"resultMessage":"Depoda hareket var."})"_qs
                                          << u"Evet"_qs << 1 << u"Depoda hareket var."_qs << false;
    QTest::newRow("answer without isSuccess")
        << 3 << uR"({"resultCode":0,"resultObject":true})"_qs << u"Evet"_qs << 1 << u"Silinemedi."_qs << false;
}

void TestTanimlarA::warehouseDelete()
{
    QFETCH(int, row);
    QFETCH(QString, reply);
    QFETCH(QString, press);
    QFETCH(int, posts);
    QFETCH(QString, alert);
    QFETCH(bool, closed);
    AppFixture f({ .demoFirm = true });
    if (!reply.isEmpty())
        f.service().answer(u"/Tanimlar/DepoSil"_qs, *json::parse(reply.toUtf8()));
    f.service().store().save(u"Depo"_qs, { { "id", 0 }, { "depoAdi", "Geçici Depo" }, { "gunTarihi", "" } });
    auto *list = new Depolar(1);
    f.showPage(list);
    QVERIFY(loaded(list));
    const qint64 id = TanimListe::satirId(list->satirlar()[std::size_t(row)]);
    tapRow(list, row);
    auto *editor = topContent<DepoEkleGuncelle>(f);
    QVERIFY(editor);
    QVERIFY(waitUntil([&] { return editor->yuklemeSayisi() == 1; }));
    editor->silButonu()->click();
    Route *confirm = f.waitForTitle(u"Uyarı"_qs);
    QVERIFY(confirm);
    QCOMPARE(confirm->text(), u"Depoyu silmek istediğinize emin misiniz?"_qs);
    QVERIFY(confirm->pressButton(press));
    if (!alert.isEmpty()) {
        Route *shown = f.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog && r->title() == u"Uyarı"_qs; });
        QVERIFY(waitUntil([&] { return f.top()->text() == alert; }));
        Q_UNUSED(shown);
        QVERIFY(f.press(u"Tamam"_qs));
    }
    if (closed) {
        QVERIFY(loaded(list, 2));
        QCOMPARE(list->satirlar().size(), 3u);
    } else {
        QTest::qWait(50);
        QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    }
    QCOMPARE(f.service().requests(u"/Tanimlar/DepoSil"_qs).size(), posts);
    if (posts)
        QCOMPARE(lastBody(f, u"/Tanimlar/DepoSil"_qs), u"{\"id\":%1}"_qs.arg(id).toUtf8());
}

void TestTanimlarA::editorChecks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::addColumn<QString>("body");
    QTest::newRow("bank, both empty") << u"bankalar"_qs << QString() << QString() << u"Banka kodu boş bırakılamaz"_qs
                                      << QString();
    QTest::newRow("bank, blank code") << u"bankalar"_qs << u"   "_qs << u"Halkbank"_qs << u"Banka kodu boş bırakılamaz"_qs
                                      << QString();
    QTest::newRow("bank, blank name") << u"bankalar"_qs << u"BNK9"_qs << u"  "_qs << u"Banka adı boş bırakılamaz"_qs << QString();
    QTest::newRow("bank, saved") << u"bankalar"_qs << u" BNK9"_qs << u"Halkbank "_qs << QString()
                                 << uR"({"id":0,"bankaAdi":"Halkbank ","bankaKodu":" BNK9","bankaHesapAdi":"","bankaIban":"",)"
                                    uR"("bankaOzelKod":"","bankaYetkiKod":"","aktif":1,"bankaHesapTipi":0})"_qs;
    QTest::newRow("cash box, both empty") << u"kasalar"_qs << QString() << QString() << u"Kasa kodu boş bırakılamaz"_qs
                                          << QString();
    QTest::newRow("cash box, blank code") << u"kasalar"_qs << u"  "_qs << u"Yedek Kasa"_qs << u"Kasa kodu boş bırakılamaz"_qs
                                          << QString();
    QTest::newRow("cash box, blank name") << u"kasalar"_qs << u"KSA9"_qs << u" "_qs << u"Kasa adı boş bırakılamaz"_qs
                                          << QString();
    QTest::newRow("cash box, saved") << u"kasalar"_qs << u"  KSA9"_qs << u"Yedek Kasa"_qs << QString()
                                     << uR"({"id":0,"kasaAciklamasi":"Yedek Kasa","kasaKodu":"  KSA9","aktif":1})"_qs;
}

void TestTanimlarA::editorChecks()
{
    QFETCH(QString, family);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    const bool banks = family == u"bankalar"_qs;
    TanimEditor *editor = editorFor(family, 0);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<TanimEditor>(f));
    type(editor->alan(banks ? u"bankaKodu"_qs : u"kasaKodu"_qs), code);
    type(editor->alan(banks ? u"bankaAdi"_qs : u"kasaAciklamasi"_qs), name);
    editor->kaydetButonu()->click();
    const Aile a = aile(family);
    if (message.isEmpty()) {
        QCOMPARE(QCoro::waitFor(task), QVariant(true));
        QCOMPARE(QString::fromUtf8(lastBody(f, a.savePath)), body);
        return;
    }
    QVERIFY(waitUntil([] { return SnackBar::current() != nullptr; }));
    QCOMPARE(SnackBar::current()->title(), u"Uyarı"_qs);
    QCOMPARE(SnackBar::current()->message(), message);
    QTest::qWait(50);
    QCOMPARE(f.service().requests(a.savePath).size(), 0);
    QCOMPARE(f.top(), Navigator::routeOf(editor));
}

void TestTanimlarA::savedBodies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("drop"); // members taken out of the stored record first
    QTest::addColumn<QString>("body");
    QTest::newRow("bank") << u"bankalar"_qs << 3 << QStringList()
                          << uR"({"id":3,"bankaAdi":"Türkiye İş Bankası","bankaKodu":"BNK003","bankaHesapAdi":"Kredi Hesabı",)"
                             uR"("bankaIban":"TR640006400000112340098765","bankaOzelKod":"","bankaYetkiKod":"","aktif":1,)"
                             uR"("bankaHesapTipi":3})"_qs;
    QTest::newRow("bank without flag and kind")
        << u"bankalar"_qs << 2 << QStringList { u"aktif"_qs, u"bankaHesapTipi"_qs }
        << uR"({"id":2,"bankaAdi":"Garanti BBVA","bankaKodu":"BNK002","bankaHesapAdi":"POS Tahsilat Hesabı",)"
           uR"("bankaIban":"TR560006200012340006298765","bankaOzelKod":"POS","bankaYetkiKod":"","aktif":1,"bankaHesapTipi":0})"_qs;
    QTest::newRow("passive cash box") << u"kasalar"_qs << 3 << QStringList()
                                      << uR"({"id":3,"kasaAciklamasi":"Döviz Kasası","kasaKodu":"KSA003","aktif":0})"_qs;
    QTest::newRow("cash box without flag")
        << u"kasalar"_qs << 2 << QStringList { u"aktif"_qs }
        << uR"({"id":2,"kasaAciklamasi":"Ankara Şube Kasası","kasaKodu":"KSA002","aktif":1})"_qs;
    QTest::newRow("unit with erp id") << u"birimler"_qs << 2 << QStringList()
                                      << uR"({"id":2,"birimKodu":"KG","birimAciklamasi":"Kilogram","birimEvrenselKod":"KGM",)"
                                         uR"("erpId":7,"erpKodu":"E-KG"})"_qs;
    QTest::newRow("carrier") << u"tasiyicilar"_qs << 1 << QStringList()
                             << uR"({"id":1,"kodu":"TSY001","aciklamasi":"Yurtiçi Kargo","ad":"Burak","soyad":"Öztürk",)"
                                uR"("adresi":"Kozyatağı Mah. Kargo Sk. No: 3","il":"İstanbul","ilce":"Kadıköy","ulke":"Türkiye",)"
                                uR"("postaKodu":34742,"vergiDairesi":"Kadıköy","vergiNo":"1112223334","tcNo":""})"_qs;
    QTest::newRow("carrier without postal code")
        << u"tasiyicilar"_qs << 2 << QStringList { u"postaKodu"_qs }
        << uR"({"id":2,"kodu":"TSY002","aciklamasi":"Aras Kargo","ad":"Gökhan","soyad":"Arslan",)"
           uR"("adresi":"Rüzgarlıbahçe Mah. No: 11","il":"İstanbul","ilce":"Beykoz","ulke":"Türkiye",)"
           uR"("postaKodu":0,"vergiDairesi":"Beykoz","vergiNo":"5556667778","tcNo":""})"_qs;
}

void TestTanimlarA::savedBodies()
{
    QFETCH(QString, family);
    QFETCH(int, id);
    QFETCH(QStringList, drop);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    const Aile a = aile(family);
    JsonObject *stored = f.service().store().find(a.table, id);
    for (const QString &m : drop)
        stored->erase(m.toStdString());
    if (family == u"birimler"_qs) {
        (*stored)["erpId"] = 7;
        (*stored)["erpKodu"] = "E-KG";
    }
    TanimEditor *editor = editorFor(family, id);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(waitUntil([&] { return editor->yuklemeSayisi() == 1; }));
    QCOMPARE(editor->yuklenenId(), id);
    if (auto *bank = qobject_cast<BankaEkleGuncelle *>(editor)) {
        NuvFormField *kind = bank->findChild<NuvFormField *>(u"bankaHesapTipi"_qs);
        QCOMPARE(kind->selectText(), bank->bankaHesapTipi() == 0 ? u"Seçiniz"_qs : u"Kredi"_qs);
    }
    if (family == u"tasiyicilar"_qs)
        QCOMPARE(editor->metin(u"postaKodu"_qs), drop.isEmpty() ? u"34742"_qs : QString());
    if (NuvFormField *toggle = editor->findChild<NuvFormField *>(u"aktif"_qs))
        QCOMPARE(toggle->stateText(),
            (family == u"kasalar"_qs && id == 3) ? u"Pasif "_qs
                                                 : (family == u"kasalar"_qs ? u"Aktif "_qs : u"Aktif — İşlemlere açık"_qs));
    editor->kaydetButonu()->click();
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    QCOMPARE(QString::fromUtf8(lastBody(f, a.savePath)), body);
}

void TestTanimlarA::newRecordBodies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("body");
    QTest::newRow("bank: kind and passive") << u"bankalar"_qs
                                            << uR"({"id":0,"bankaAdi":"Vakıfbank","bankaKodu":"BNK004","bankaHesapAdi":"",)"
                                               uR"("bankaIban":"TR1234567890123456789012345678AB","bankaOzelKod":"",)"
                                               uR"("bankaYetkiKod":"","aktif":0,"bankaHesapTipi":2})"_qs;
    QTest::newRow("unit empty")
        << u"birimler"_qs << uR"({"id":0,"birimKodu":"","birimAciklamasi":"","birimEvrenselKod":"","erpId":0,"erpKodu":""})"_qs;
    QTest::newRow("carrier 06100") << u"tasiyicilar"_qs << u"06100"_qs;
    QTest::newRow("carrier 34A") << u"tasiyicilar"_qs << u"34A"_qs;
    QTest::newRow("carrier empty") << u"tasiyicilar"_qs << QString();
}

void TestTanimlarA::newRecordBodies()
{
    QFETCH(QString, family);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    TanimEditor *editor = editorFor(family, 0);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(topContent<TanimEditor>(f));
    QString expected = body;
    if (family == u"bankalar"_qs) {
        type(editor->alan(u"bankaKodu"_qs), u"BNK004"_qs);
        type(editor->alan(u"bankaAdi"_qs), u"Vakıfbank"_qs);
        // The field stops at 32 characters.
        type(editor->alan(u"bankaIban"_qs), u"TR1234567890123456789012345678ABCDEF"_qs);
        auto *kind = editor->findChild<NuvFormField *>(u"bankaHesapTipi"_qs);
        QCOMPARE(kind->selectText(), u"Seçiniz"_qs);
        QCOMPARE(kind->itemCount(), 4);
        Q_EMIT kind->comboBox()->activated(1);
        QCOMPARE(kind->selectText(), u"Vadeli"_qs);
        auto *toggle = editor->findChild<NuvFormField *>(u"aktif"_qs);
        QTest::mouseClick(toggle->toggleSwitch(), Qt::LeftButton);
        QCOMPARE(toggle->stateText(), u"Pasif — Devre dışı"_qs);
    } else if (family == u"tasiyicilar"_qs) {
        type(editor->alan(u"postaKodu"_qs), body);
        const qint64 posta = body == u"06100"_qs ? 6100 : 0;
        expected = uR"({"id":0,"kodu":"","aciklamasi":"","ad":"","soyad":"","adresi":"","il":"","ilce":"","ulke":"",)"
                   uR"("postaKodu":%1,"vergiDairesi":"","vergiNo":"","tcNo":""})"_qs.arg(posta);
    }
    editor->kaydetButonu()->click();
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    QCOMPARE(QString::fromUtf8(lastBody(f, aile(family).savePath)), expected);
}

void TestTanimlarA::failedLoadKeepsEmptyForm()
{
    AppFixture f({ .demoFirm = true });
    f.service().fail(u"/Tanimlar/KasaGetirId"_qs, servis::Reply::error(500, "hata"), 1);
    auto *editor = new KasaEkleGuncelle(2);
    auto task = NuvDialogs::showPageInModal(editor);
    QVERIFY(f.waitForTitle(u"Uyarı"_qs));
    QVERIFY(f.press(u"Tamam"_qs));
    QVERIFY(waitUntil([&] { return f.top() == Navigator::routeOf(editor); }));
    QCOMPARE(editor->baslik(), u"Kasa Düzenle"_qs);
    QCOMPARE(editor->metin(u"kasaKodu"_qs), QString());
    type(editor->alan(u"kasaKodu"_qs), u"KSA7"_qs);
    type(editor->alan(u"kasaAciklamasi"_qs), u"Yeni"_qs);
    editor->kaydetButonu()->click();
    QCOMPARE(QCoro::waitFor(task), QVariant(true));
    // Nothing loaded: the save makes a new cash box.
    QCOMPARE(lastBody(f, u"/Tanimlar/KasaEkleGuncelle"_qs),
        QByteArray(R"({"id":0,"kasaAciklamasi":"Yeni","kasaKodu":"KSA7","aktif":1})"));
}

QTEST_MAIN(TestTanimlarA)
#include "tst_tanimlar_a.moc"
