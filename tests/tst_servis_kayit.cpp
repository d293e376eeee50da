// Service records: the record and its print sums, the list and its row menu, the form, the types,
// the materials and the invoicing, against the stand-in over loopback.
#include "library/classes/belge.model.h"
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nuv.actions.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.end.drawer.h"
#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "pages/anasayfa/build.page.h"
#include "pages/moduller/servis/models/servis.kayit.modeller.h"
#include "pages/moduller/servis/servis.kayitlari/servis.fatura.page.h"
#include "pages/moduller/servis/servis.kayitlari/servis.form.page.h"
#include "pages/moduller/servis/servis.kayitlari/servis.kayitlari.page.h"
#include "pages/moduller/servis/servis.malzemeleri/servis.malzemeleri.h"
#include "pages/moduller/servis/servis.tipleri/servis.tipleri.page.h"
#include "platform/doubles.dialogs.h"
#include "platform/platform.h"
#include "servis/demo.store.h"
#include "servis/pdf.olustur.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// Drives the service pages through an AppFixture: a test shows or pushes a page, taps and types as
// a user would, and then compares the JSON body the page last sent with the expected one. Fixtures
// with demoFirm start from seeded records and let a test read the store back, while the plain ones
// rely on answers given before the page is shown, because showing a page starts its load. Opener
// slots, printing and Static are shared by the whole process, so what a test changes there
// outlives its own fixture. Waits come before checks throughout, since loads, dialogs and saves
// finish asynchronously.
const QString kListe = u"/Moduller/ServisKayitlari"_s;
const QString kKaydet = u"/Moduller/ServisKayitEkleGuncelle"_s;
const QString kSil = u"/Moduller/ServisKayitSil"_s;
const QString kTipKaydet = u"/Moduller/ServisTipEkleGuncelle"_s;
const QString kMalzemeler = u"/Moduller/ServisMalzemeListele"_s;
const QString kMalzemeKaydet = u"/Moduller/ServisMalzemeEkleGuncelle"_s;
const QString kFaturala = u"/Moduller/ServisFaturala"_s;
const QString kStokListe = u"/Stok/StokListele"_s;
const QString kFiyat = u"/Stok/StokFiyatGetir"_s;

// The text has to be valid JSON: value() is taken from the parse result without looking at whether
// it succeeded.
Json parsed(const QString &text)
{
    return json::parse(text.toUtf8()).value();
}

// Wraps a payload in the envelope the pages read, with result code 0 for success, so a canned
// answer needs to give just its resultObject.
Json zarf(const Json &resultObject)
{
    return JsonObject { { "resultCode", 0 }, { "resultMessage", "" }, { "resultObject", resultObject } };
}

// Comparing numbers as written text keeps the integer and real forms apart: 75000 and 75000.0 are
// different texts, and so are 0 and null.
QString yaz(const Json &value)
{
    return json::writeText(value);
}

// Waits for a top dialog that holds at least one action tile. A plain question or alert has no
// tiles and does not match, but the row menu and the state chooser both do, so a caller that opens
// one from the other has to compare captions to know which it got.
Route *chooser(AppFixture &app)
{
    return app.waitForTop(
        [](Route *r) { return r->kind() == Route::Kind::Dialog && !r->findChildren<NuvActionTile *>().isEmpty(); });
}

// Captions come in child order, so comparing the list checks the order of the tiles as well as
// their presence.
QStringList tileCaptions(Route *r)
{
    QStringList out;
    for (NuvActionTile *t : r->findChildren<NuvActionTile *>())
        out << t->text();
    return out;
}

// The size is narrowed to int so that it matches the plain int literals it is compared with.
int requests(AppFixture &app, const QString &path)
{
    return int(app.service().requests(path).size());
}

// Pushes a page as the list would and keeps what it closes with.
struct Pushed {
    // Set after result, so a test that has waited for done can read result.
    bool done = false;
    // What the page closed with; a saved form gives QVariant(true).
    QVariant result;
};
// A QCoro task starts running when it is called, so the page is already being pushed when this
// returns and the test can go on to look for it. The rest runs when the page closes and writes
// through out, so the Pushed must still exist then; the tests declare it before the task and wait
// for done before they end.
QCoro::Task<void> push(QWidget *page, Pushed *out)
{
    out->result = co_await Ortak::navPush(page);
    out->done = true;
}

// Builds a stock card as the picker would return it. The unit is fixed at 1, "Adet", which is why
// the rows saved from such cards carry urunBirimId 1, and kdvSatis becomes the kdv of the material
// row.
TblStokKart kart(qint64 id, const QString &kod, const QString &ad, qint64 kdv)
{
    TblStokKart k;
    k.stokId = id;
    k.kod = kod;
    k.aciklama = ad;
    k.kdvSatis = kdv;
    k.birimId = 1;
    k.birimAciklamasi = u"Adet"_s;
    return k;
}

} // namespace

// Qt Test calls the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class TestServisKayit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void modelJson_data();
    void modelJson();
    void printSums_data();
    void printSums();
    void printsThroughService();
    void listRow_data();
    void listRow();
    void listDelete_data();
    void listDelete();
    void stateChange();
    void formNewSavedAtOnce();
    void formOdometer_data();
    void formOdometer();
    void formPlateUpperCase();
    void formEditKeepsInvoice();
    void formReloadFailed();
    void types_data();
    void types();
    void materials();
    void materialTextNumbers();
    void invoicingLookup();
    void invoicingNetPrice_data();
    void invoicingNetPrice();
    void invoicingChecks();
    void invoicingNegative();
    void invoicingEndToEnd();
    void pageKeys();
};

// Qt Test calls this before each data row too, not just before each function, so what one row
// leaves in Static does not carry over into the next.
void TestServisKayit::init()
{
    Static::resetToInitial();
}

// ---- the record ---------------------------------------------------------------------------------

void TestServisKayit::modelJson_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");
    // An id that is missing is written as 0, the value of a record not saved yet, and not as null.
    QTest::newRow("no id") << u"{}"_s << u"id"_s << u"0"_s;
    // The odometer is held as a real number, so an integer that comes in goes out as 75000.0.
    QTest::newRow("km integer") << u"{\"kmDegeri\":75000}"_s << u"kmDegeri"_s << u"75000.0"_s;
    QTest::newRow("km missing") << u"{}"_s << u"kmDegeri"_s << u"null"_s;
    // An empty date and one that cannot be read both become null; neither makes the reading of the
    // record fail.
    QTest::newRow("date empty") << u"{\"tarih\":\"\"}"_s << u"tarih"_s << u"null"_s;
    QTest::newRow("date unreadable") << u"{\"tarih\":\"dün\"}"_s << u"tarih"_s << u"null"_s;
    // The time is written back with milliseconds, even when it came without them.
    QTest::newRow("date") << u"{\"tarih\":\"2024-05-06T14:03:00\"}"_s << u"tarih"_s << u"\"2024-05-06T14:03:00.000\""_s;
    // A key the model does not know is dropped on writing. "(none)" is the text modelJson puts for
    // an absent key, to tell it from a key whose value is null.
    QTest::newRow("extra key") << u"{\"id\":4,\"adiSoyadi\":\"X\"}"_s << u"adiSoyadi"_s << u"(none)"_s;
}

// Reads a row into the model and writes it back, then checks one key of the result. The shape of
// the whole object is checked for each row as well, including the rows that start from an empty
// object.
void TestServisKayit::modelJson()
{
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, written);
    const Json out = ServisModel::fromJson(parsed(row)).toJson();
    // All 35 keys are written whatever came in: a missing field goes out as null or a default and
    // is not left out. The service therefore gets the full record on each save.
    QCOMPARE(out.as_object().size(), 35u);
    QCOMPARE(out.as_object().begin()->key(), "id");
    // member gives a null pointer for an absent key, so it has to be tested before the value is
    // written as text.
    const Json *v = json::member(out, key.toStdString());
    QCOMPARE(v ? yaz(*v) : u"(none)"_s, written);
}

void TestServisKayit::printSums_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("lines"); // toplam/kdvTutari/netToplam per line
    QTest::addColumn<QString>("sums"); // malzemeToplami, kdvToplam, araToplam, genelToplam
    // Line A: 2 x 100 = 200, VAT at 20 is 40, net 240. Line B: 1 x 50 = 50, VAT at 10 is 5, net
    // 55. The materials come to 250 and the VAT to 45; labour of 300 makes the subtotal 550, and
    // adding the VAT gives 595. Labour itself adds no VAT.
    QTest::newRow("worked example") << u"{\"id\":1,\"iscilikUcreti\":300}"_s
                                    << u"[{\"stokAdi\":\"A\",\"miktar\":2,\"birimFiyat\":100,\"kdv\":20},"
                                       "{\"stokAdi\":\"B\",\"miktar\":1,\"birimFiyat\":50,\"kdv\":10}]"_s
                                    << u"200.0/40.0/240.0 50.0/5.0/55.0"_s << u"250.0 45.0 550.0 595.0"_s;
    // A missing quantity counts as 1 and a missing rate as 0, so the line is 80 with no VAT and
    // the four sums follow from that.
    QTest::newRow("no quantity, no rate") << u"{\"id\":1}"_s << u"[{\"stokAdi\":\"A\",\"birimFiyat\":80}]"_s
                                          << u"80.0/0.0/80.0"_s << u"80.0 0.0 80.0 80.0"_s;
    // Without materials the labour alone makes both the subtotal and the grand total, and no
    // printed lines are expected.
    QTest::newRow("no rows") << u"{\"id\":1,\"iscilikUcreti\":150}"_s << u"[]"_s << QString() << u"0.0 0.0 150.0 150.0"_s;
    // The service may send a number as text in the point form.
    QTest::newRow("numbers as text") << u"{\"id\":1}"_s << u"[{\"stokAdi\":\"A\",\"miktar\":\"2\",\"birimFiyat\":\"100.5\"}]"_s
                                     << u"201.0/0.0/201.0"_s << u"201.0 0.0 201.0 201.0"_s;
}

void TestServisKayit::printSums()
{
    QFETCH(QString, record);
    QFETCH(QString, rows);
    QFETCH(QString, lines);
    QFETCH(QString, sums);
    // yazdirmaVerisi gives back a pair: the header with the four sums, and the lines with their
    // own totals filled in.
    const auto [baslik, satirlar] = ServisBack::yazdirmaVerisi(parsed(record), parsed(rows).as_array());
    QStringList got;
    // One line becomes "toplam/kdvTutari/netToplam", and the lines are joined by a blank, the form
    // the data rows use.
    for (const Json &l : satirlar)
        got << yaz(l.at("toplam")) + u'/' + yaz(l.at("kdvTutari")) + u'/' + yaz(l.at("netToplam"));
    QCOMPARE(got.join(u' '), lines);
    QCOMPARE(QStringList({ yaz(baslik.at("malzemeToplami")), yaz(baslik.at("kdvToplam")), yaz(baslik.at("araToplam")),
                             yaz(baslik.at("genelToplam")) })
                 .join(u' '),
        sums);
    // With no materials there is no first line to look at.
    if (!satirlar.empty()) {
        // The quantity printed is the one used in the sum: a missing one shows as 1.0 and the text
        // "2" as 2.0, not as it arrived.
        QCOMPARE(yaz(satirlar[0].at("miktar")), parsed(rows).as_array()[0].as_object().contains("miktar") ? u"2.0"_s : u"1.0"_s);
        QCOMPARE(yaz(satirlar[0].at("stokAdi")), u"\"A\""_s);
    }
}

// "Yazdır" of a demo record: its materials and labour go to the PDF, the PDF to the print dialog.
void TestServisKayit::printsThroughService()
{
    AppFixture app({ .demoFirm = true });
    auto printing = std::make_unique<platform::RecordingPrinting>();
    // The raw pointer is taken before the move, because printing is empty once the platform owns
    // the object and the test still has to read what was recorded.
    auto *printed = printing.get();
    platform::setPrinting(std::move(printing));
    auto *list = new ServisKayitlariPage;
    app.showPage(list);
    QVERIFY(loaded(list));
    QVERIFY(tapRowWithId(list, 1));
    QVERIFY(chooser(app)->pressButton(u"Yazdır"_s));
    // Loading the materials, making the PDF and opening the print dialog follow one another
    // asynchronously, so the recording is waited for before its contents are read.
    QVERIFY(waitUntil([&] { return printed->printed.size() == 1; }));
    QVERIFY(printed->printed[0].second.startsWith("%PDF"));
    QCOMPARE(printed->layouts[0].margins(), QMarginsF(56.69, 56.69, 56.69, 56.69));
    // The materials are asked for by the id of the record with an empty search text, which is how
    // the full list is requested.
    QCOMPARE(lastJson(app, kMalzemeler), parsed(u"{\"id\":1,\"aranan\":\"\"}"_s));
    // The document is made by the service from HTML, so its contents are checked in the request
    // and not in the PDF bytes.
    const QString html = json::stringOr(app.service().lastRequest(u"/Belge/PdfOlusturV5"_s).json(), "html");
    QVERIFY(html.contains(u"SRV000000001"_s));
    QVERIFY2(html.contains(u"İşçilik: 350,00"_s), qPrintable(html)); // the labour of the row
    QVERIFY(html.contains(u"Kireç çözücü olarak"_s)); // a line's own description prints as its name
    // The recorder is removed again because the printing object is global and would otherwise stay
    // in place for the tests that follow; printed must not be used after this.
    platform::setPrinting(nullptr);
}

// ---- the list -----------------------------------------------------------------------------------

void TestServisKayit::listRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("durum");
    QTest::addColumn<QString>("fatura");
    QTest::addColumn<bool>("faturala");
    // The badge and the menu follow different rules. The badge shows an invoice number only if
    // there is one, while the "Faturala" tile depends on the flag alone: with flag 1 and an empty
    // number the text still says not invoiced, yet invoicing is not offered.
    QTest::newRow("flag 1, empty number") << u"{\"id\":1,\"durum\":1,\"faturalanmaDurum\":1,\"faturaNo\":\"\"}"_s
                                          << u"Beklemede"_s << u"Faturalanmadı"_s << false;
    QTest::newRow("invoiced") << u"{\"id\":1,\"durum\":3,\"faturalanmaDurum\":1,\"faturaNo\":\"STF9\"}"_s
                              << u"Tamamlandı"_s << u"STF9"_s << false;
    QTest::newRow("flag null") << u"{\"id\":1,\"durum\":2,\"faturalanmaDurum\":null}"_s << u"İşlemde"_s << u"Faturalanmadı"_s << true;
    QTest::newRow("flag 0") << u"{\"id\":1,\"durum\":4,\"faturalanmaDurum\":0}"_s << u"İptal"_s << u"Faturalanmadı"_s << true;
    // Only flag 1 counts as invoiced. With 2 the number "X" is ignored and invoicing is still
    // offered; the missing state also shows as "Belirsiz".
    QTest::newRow("flag 2") << u"{\"id\":1,\"faturalanmaDurum\":2,\"faturaNo\":\"X\"}"_s << u"Belirsiz"_s << u"Faturalanmadı"_s << true;
    // States 1 to 4 have names; one outside that range gets the same text as a missing one.
    QTest::newRow("state 5") << u"{\"id\":1,\"durum\":5}"_s << u"Belirsiz"_s << u"Faturalanmadı"_s << true;
}

void TestServisKayit::listRow()
{
    QFETCH(QString, row);
    QFETCH(QString, durum);
    QFETCH(QString, fatura);
    QFETCH(bool, faturala);
    AppFixture app;
    JsonObject cevap = parsed(row).as_object();
    // Two keys are added to the row here to check that the list keeps them beside the model's own,
    // since printing later takes the labour from the row.
    cevap["adiSoyadi"] = "Demo Kullanıcı";
    cevap["iscilikUcreti"] = 250.0;
    // The answer has to be in place before the page is shown, because showing it sends the first
    // request.
    app.service().answer(kListe, zarf(JsonArray { cevap }));
    auto *list = new ServisKayitlariPage;
    app.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(lastJson(app, kListe), parsed(u"{\"aranan\":\"\"}"_s));
    const Json &shown = list->rows().at(0);
    QCOMPARE(json::stringOr(shown, "durumAdi"), durum);
    QCOMPARE(json::stringOr(shown, "faturalanmaDurumAdi"), fatura);
    QCOMPARE(json::stringOr(shown, "adiSoyadi"), u"Demo Kullanıcı"_s);
    QCOMPARE(yaz(shown.at("iscilikUcreti")), u"250.0"_s);
    QCOMPARE(shown.as_object().size(), 39u); // the 35 keys, the two badge texts, the name and the labour
    tapRow(list, 0);
    Route *menu = chooser(app);
    QVERIFY(menu);
    QStringList expected { u"İncele"_s, u"Düzenle"_s, u"Malzeme Kullanımı"_s, u"Durum Değiştir"_s, u"Yazdır"_s };
    // When invoicing is offered its tile stands just before "Sil", which stays last in both cases.
    if (faturala)
        expected << u"Faturala"_s;
    expected << u"Sil"_s;
    QCOMPARE(tileCaptions(menu), expected);
}

void TestServisKayit::listDelete_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("text");
    // With a null number the question names the record by its id, as "#12". An empty number is not
    // treated as missing and is shown as it stands, as the next row checks.
    QTest::newRow("no number") << u"{\"id\":12,\"servisNo\":null}"_s << u"\"#12\" numaralı servis kaydı silinecek."_s;
    QTest::newRow("empty number") << u"{\"id\":12,\"servisNo\":\"\"}"_s << u"\"\" numaralı servis kaydı silinecek."_s;
    QTest::newRow("number") << u"{\"id\":12,\"servisNo\":\"SRV7\"}"_s << u"\"SRV7\" numaralı servis kaydı silinecek."_s;
}

void TestServisKayit::listDelete()
{
    QFETCH(QString, row);
    QFETCH(QString, text);
    AppFixture app;
    app.service().answer(kListe, zarf(JsonArray { parsed(row) }));
    // The delete answers with a plain true as its result object.
    app.service().answer(kSil, parsed(u"{\"resultCode\":0,\"resultMessage\":\"\",\"resultObject\":true}"_s));
    auto *list = new ServisKayitlariPage;
    app.showPage(list);
    QVERIFY(loaded(list));
    tapRow(list, 0);
    QVERIFY(chooser(app)->pressButton(u"Sil"_s));
    Route *soru = app.waitForTitle(u"Silmek istediğinize emin misiniz?"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), text);
    // The delete request goes out after the question has been answered with "Evet".
    QVERIFY(app.press(u"Evet"_s));
    // The list is expected to load a second time, so that the deleted row disappears from it.
    QVERIFY(loaded(list, 2));
    // The delete sends the id alone, not the record.
    QCOMPARE(lastJson(app, kSil), parsed(u"{\"id\":12}"_s));
}

// "Durum Değiştir": the stored record goes back whole with its new state.
void TestServisKayit::stateChange()
{
    AppFixture app({ .demoFirm = true });
    auto *list = new ServisKayitlariPage;
    app.showPage(list);
    QVERIFY(loaded(list));
    QVERIFY(tapRowWithId(list, 3));
    QVERIFY(chooser(app)->pressButton(u"Durum Değiştir"_s));
    // The row menu and this dialog both satisfy chooser; the captions compared next show that the
    // state chooser is now on top.
    Route *durumlar = chooser(app);
    QCOMPARE(tileCaptions(durumlar), QStringList({ u"Beklemede"_s, u"İşlemde"_s, u"Tamamlandı"_s, u"İptal"_s }));
    QVERIFY(durumlar->pressButton(u"Tamamlandı"_s));
    QVERIFY(loaded(list, 2));
    const Json body = lastJson(app, kKaydet);
    // The save call replaces the record, so the change of one field still has to send all 35 keys;
    // a shorter body would lose the others.
    QCOMPARE(body.as_object().size(), 35u);
    QCOMPARE(json::stringOr(body, "servisNo"), u"SRV000000003"_s);
    // The states are numbered from 1 in the order of the tiles, so the third one is sent as 3.
    QCOMPARE(yaz(body.at("durum")), u"3"_s);
    // Read back from the store, to show that the service took the change and did not just receive
    // it.
    QCOMPARE(servis::intIn(*app.service().store().get(u"ServisKayit"_s, 3), "durum"), 3);
}

// ---- the form -----------------------------------------------------------------------------------

void TestServisKayit::formNewSavedAtOnce()
{
    // A new record is saved with nothing typed, so the body shows exactly which defaults the form
    // supplies.
    AppFixture app({ .demoFirm = true });
    Pushed pushed;
    auto task = push(new ServisFormPage, &pushed);
    auto *form = topContent<ServisFormPage>(app);
    QVERIFY(form);
    // The form loads before it can be used; saving earlier would run without the number it
    // fetches.
    QTRY_VERIFY(form->yuklendi());
    // The demo firm starts with three records, so the next number ends in 4 and the store holds
    // four rows after the save.
    QTRY_COMPARE(form->alan(u"servisNo"_s)->text(), u"SRV000000004"_s);
    QCOMPARE(lastJson(app, u"/Tanimlar/FisNoGetir"_s), parsed(u"{\"tur\":60,\"modulNo\":0}"_s));
    QCOMPARE(form->durum()->selectText(), u"Beklemede"_s);
    QCOMPARE(form->tarihKutusu()->text(), app.clock().now().toString(u"dd.MM.yyyy"_s));
    form->kaydetButonu()->click();
    QVERIFY(waitUntil([&] { return pushed.done; }));
    QCOMPARE(pushed.result, QVariant(true));
    const Json body = lastJson(app, kKaydet);
    QCOMPARE(body.as_object().size(), 35u);
    // Fields left untouched are sent as null and not as 0 or an empty text. urunId is the
    // exception, checked below, and goes as 0.
    for (const char *k : { "servisTipId", "cariId", "garantiDurumu", "garantiBelgesi", "kmDegeri", "faturalanmaDurum" })
        QVERIFY2(body.at(k).is_null(), k);
    QCOMPARE(yaz(body.at("id")), u"0"_s);
    QCOMPARE(yaz(body.at("durum")), u"1"_s);
    QCOMPARE(yaz(body.at("urunId")), u"0"_s);
    // The clock is read again after the save and still has to give the same time, so this relies
    // on the fixture's clock standing still.
    QCOMPARE(json::stringOr(body, "tarih"), Ortak::isoText(app.clock().now()));
    QCOMPARE(app.service().store().rows(u"ServisKayit"_s).size(), 4u);
}

void TestServisKayit::formOdometer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // empty: refused at the field, nothing sent
    // A point is read by what follows it: with one digit behind it, it is the decimal point, so
    // 75.5 stays 75.5, while in 75.000 the three digits make it a thousands mark and the value is
    // 75000.
    QTest::newRow("point") << u"75.5"_s << u"75.5"_s;
    QTest::newRow("comma") << u"75,5"_s << u"75.5"_s;
    QTest::newRow("thousands") << u"75.000"_s << u"75000.0"_s;
    // An empty field is a valid entry and clears the value. The expected text is "null" because an
    // empty sent already stands for a refusal.
    QTest::newRow("empty") << QString() << u"null"_s;
    // A text that does not read would erase the stored odometer: refused.
    QTest::newRow("letters") << u"abc"_s << QString();
    // Neither a blank nor a unit is stripped to make the text readable; the whole entry is
    // refused.
    QTest::newRow("blank between digits") << u"75 000"_s << QString();
    QTest::newRow("unit") << u"75.000 km"_s << QString();
}

void TestServisKayit::formOdometer()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    AppFixture app({ .demoFirm = true });
    Pushed pushed;
    auto task = push(new ServisFormPage, &pushed);
    auto *form = topContent<ServisFormPage>(app);
    QVERIFY(form);
    QTRY_VERIFY(form->yuklendi());
    type(form->alan(u"kmDegeri"_s), typed);
    // Typing does not reformat the text; it is read as a number when the form is saved.
    QCOMPARE(form->alan(u"kmDegeri"_s)->text(), typed);
    form->kaydetButonu()->click();
    // The refusal leaves the form open, sends nothing and keeps the typed text so that it can be
    // corrected.
    if (sent.isEmpty()) {
        QVERIFY(app.waitForSnack(u"Uyarı"_s, u"KM Değeri: sayı okunamadı."_s));
        QVERIFY(!pushed.done);
        QCOMPARE(requests(app, kKaydet), 0);
        QCOMPARE(form->alan(u"kmDegeri"_s)->text(), typed);
        // The page is closed by hand here, since no save does it, so that the push finishes while
        // pushed still exists.
        form->closePage();
        QVERIFY(waitUntil([&] { return pushed.done; }));
        return;
    }
    QVERIFY(waitUntil([&] { return pushed.done; }));
    QCOMPARE(yaz(lastJson(app, kKaydet).at("kmDegeri")), sent);
}

void TestServisKayit::formPlateUpperCase()
{
    AppFixture app({ .demoFirm = true });
    auto *form = new ServisFormPage;
    app.showPage(form);
    QTRY_VERIFY(form->yuklendi());
    // The lower-case i has to become a plain I. Turkish casing would give a dotted İ, which does
    // not belong on a plate.
    type(form->alan(u"plakaNo"_s), u"istanbul 34"_s);
    QCOMPARE(form->alan(u"plakaNo"_s)->text(), u"ISTANBUL 34"_s);
    // The upper-case text has to reach the record as well as the field, because the record is what
    // gets saved.
    QCOMPARE(form->kayit().plakaNo, std::optional<QString>(u"ISTANBUL 34"_s));
}

// An invoiced record edited and saved keeps its invoice; the loaded account fills an empty telephone.
void TestServisKayit::formEditKeepsInvoice()
{
    AppFixture app({ .demoFirm = true });
    // find gives a pointer into the store, so these changes are what the form loads. They must be
    // made before the form is pushed.
    JsonObject *stored = app.service().store().find(u"ServisKayit"_s, 2);
    (*stored)["faturalanmaDurum"] = 1;
    (*stored)["faturaNo"] = "STF000000000009";
    (*stored)["musteriTelefon"] = nullptr;
    (*stored)["kmDegeri"] = 75000;
    // The form is given just an id and a number, and the number differs from the stored one, to
    // tell what is shown from the list's record and what comes from the load.
    ServisModel verilen;
    verilen.id = 2;
    verilen.servisNo = u"ESKİ-2"_s;
    Pushed pushed;
    auto task = push(new ServisFormPage(verilen), &pushed);
    auto *form = topContent<ServisFormPage>(app);
    QVERIFY(form);
    QCOMPARE(form->title(), u"Servis Düzenle"_s);
    QCOMPARE(form->altBaslik()->text(), u"# ESKİ-2"_s); // the number the list gave
    QTRY_VERIFY(form->yuklendi());
    // After the load the stored number replaces the one the list gave.
    QCOMPARE(form->alan(u"servisNo"_s)->text(), u"SRV000000002"_s);
    // A whole odometer value is shown without decimals or a thousands mark, a text that reads back
    // as the same number.
    QCOMPARE(form->alan(u"kmDegeri"_s)->text(), u"75000"_s);
    QVERIFY(!form->alan(u"musteriTelefon"_s)->text().isEmpty());
    QCOMPARE(form->cariKutusu()->text(), u"Başkent Market Zinciri"_s);
    form->kaydetButonu()->click();
    QVERIFY(waitUntil([&] { return pushed.done; }));
    const Json body = lastJson(app, kKaydet);
    // The record handed to the form had no invoice fields, so they can be in the body only because
    // the form keeps what it loaded. Losing them would make an invoiced record look open to
    // invoicing again.
    QCOMPARE(yaz(body.at("faturalanmaDurum")), u"1"_s);
    QCOMPARE(json::stringOr(body, "faturaNo"), u"STF000000000009"_s);
    QCOMPARE(servis::intIn(*app.service().store().get(u"ServisKayit"_s, 2), "faturalanmaDurum"), 1);
}

// A stored record whose load failed says so and offers the load again; it saves once the load has answered.
void TestServisKayit::formReloadFailed()
{
    AppFixture app({ .demoFirm = true });
    const QString getir = u"/Moduller/ServisKayitGetirId"_s;
    // The last argument limits the failure to one call, so the repeated load gets the normal
    // answer.
    app.service().fail(getir, servis::Reply::error(500, "down"), 1);
    ServisModel verilen;
    verilen.id = 2;
    verilen.servisNo = u"SRV000000002"_s;
    Pushed pushed;
    auto task = push(new ServisFormPage(verilen), &pushed);
    auto *form = topContent<ServisFormPage>(app);
    QVERIFY(form);
    // The alert lies over the form and has to be closed first; the form's own message is checked
    // after it.
    QVERIFY(app.waitForTop([](Route *r) { return r->kind() == Route::Kind::Dialog; }));
    QVERIFY(app.press(u"Tamam"_s)); // the client's failure alert
    QVERIFY(waitUntil([&] { return form->loadFailed(); }));
    QVERIFY(!form->yuklendi());
    // The label and the button are found by object name, so renaming them in the form breaks this
    // test.
    auto *metin = form->findChild<QLabel *>(u"hataMetni"_s);
    QVERIFY(metin && metin->isVisible());
    QCOMPARE(metin->text(), u"Servis kaydı yüklenemedi."_s);
    // Without the loaded record the form holds just an id and a number, and saving that would
    // overwrite the stored record with empty fields. The button is therefore out of reach until a
    // load succeeds.
    QVERIFY(!form->kaydetButonu()->isVisible());
    QVERIFY(requests(app, kKaydet) == 0);
    auto *tekrar = form->findChild<QPushButton *>(u"tekrarDene"_s);
    QVERIFY(tekrar && tekrar->isVisible());
    QCOMPARE(tekrar->text(), u"Tekrar Dene"_s);
    tekrar->click();
    QVERIFY(waitUntil([&] { return form->yuklendi(); }));
    // Two requests in all: the failed one and the one the button started.
    QCOMPARE(requests(app, getir), 2);
    // The same label is hidden after the load and not destroyed, so the pointer found earlier can
    // still be used.
    QVERIFY(!metin->isVisible());
    QCOMPARE(form->alan(u"servisNo"_s)->text(), u"SRV000000002"_s);
    QVERIFY(form->kaydetButonu()->isVisible() && form->kaydetButonu()->isEnabled());
    form->kaydetButonu()->click();
    QVERIFY(waitUntil([&] { return pushed.done; }));
    QCOMPARE(pushed.result, QVariant(true));
    // The save keeps id 2, so it updates the record and does not add one.
    QCOMPARE(yaz(lastJson(app, kKaydet).at("id")), u"2"_s);
}

// ---- the types ----------------------------------------------------------------------------------

void TestServisKayit::types_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent"); // empty: refused before sending
    // Blanks alone count as empty once the text is trimmed.
    QTest::newRow("blank") << qint64(0) << u"   "_s << QString();
    // Id 0 marks a new type; the outer blanks go, the one between the words stays.
    QTest::newRow("new, trimmed") << qint64(0) << u"  Yerinde Servis "_s << u"{\"id\":0,\"servisTipi\":\"Yerinde Servis\"}"_s;
    QTest::newRow("edit") << qint64(2) << u"Bakım"_s << u"{\"id\":2,\"servisTipi\":\"Bakım\"}"_s;
}

void TestServisKayit::types()
{
    QFETCH(qint64, id);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    AppFixture app({ .demoFirm = true });
    auto *list = new ServisTipleriPage;
    app.showPage(list);
    QVERIFY(loaded(list));
    QCOMPARE(int(list->rows().size()), 3);
    // An existing type is opened by tapping its row, a new one through formAc, which is called
    // directly. Both lead to the same form, told apart by its title and button text.
    if (id > 0)
        QVERIFY(tapRowWithId(list, id));
    else
        list->formAc();
    auto *form = topContent<ServisTipiForm>(app);
    QVERIFY(form);
    QCOMPARE(form->title(), id > 0 ? u"Servis Tipi Düzenle"_s : u"Yeni Servis Tipi"_s);
    QCOMPARE(form->kaydetButonu()->text(), id > 0 ? u"Güncelle"_s : u"Kaydet"_s);
    type(form->ad(), typed);
    form->kaydetButonu()->click();
    if (sent.isEmpty()) {
        // Here the refusal is a dialog with a title, unlike the snack message the record form
        // uses.
        Route *uyari = app.waitForTitle(u"Uyarı"_s);
        QVERIFY(uyari);
        QCOMPARE(uyari->text(), u"Servis tipi boş olamaz."_s);
        QCOMPARE(requests(app, kTipKaydet), 0);
        return;
    }
    // After a save the list loads again, and waiting for that also ensures the request has been
    // sent.
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastJson(app, kTipKaydet), parsed(sent));
}

// ---- the materials ------------------------------------------------------------------------------

void TestServisKayit::materials()
{
    AppFixture app({ .demoFirm = true });
    // The row comes without a quantity or a price, to check what the card shows in their place.
    app.service().answer(kMalzemeler,
        zarf(JsonArray { parsed(u"{\"id\":5,\"servisId\":3,\"urunId\":4,\"urunBirimId\":1,\"stokAdi\":\"Türk Kahvesi\","
                                "\"stokKodu\":\"STK0004\",\"kdv\":10}"_s) }));
    QList<TblStokKart> secilen { kart(4, u"STK0004"_s, u"Türk Kahvesi"_s, 10), kart(5, u"STK0005"_s, u"Siyah Çay"_s, 10) };
    // Replaces the stock picker: it returns the same two cards whatever is searched for. The first
    // is already among the materials, the second is new.
    Openers::slots().stokSecCoklu = [&secilen](QString, bool) -> QCoro::Task<std::optional<QList<TblStokKart>>> {
        co_return secilen;
    };
    Pushed pushed;
    auto task = push(new ServisMalzemeleri(3), &pushed);
    auto *page = topContent<ServisMalzemeleri>(app);
    QVERIFY(page);
    QTRY_COMPARE(int(page->kartlar().size()), 1);
    QCOMPARE(lastJson(app, kMalzemeler), parsed(u"{\"id\":3,\"aranan\":\"\"}"_s));
    QWidget *ilk = page->kartlar()[0];
    QCOMPARE(ilk->findChild<QLabel *>(u"miktar"_s)->text(), u"1"_s); // missing quantity counts 1
    QCOMPARE(ilk->findChild<QLabel *>(u"tutar"_s)->text(), u"Fiyat gir"_s);

    page->stokArama()->setText(u"kahve"_s);
    QTest::keyClick(page->stokArama(), Qt::Key_Return);
    // Two cards and not three: a picked card whose urunId is already listed raises the quantity of
    // that row.
    QTRY_COMPARE(int(page->kartlar().size()), 2);
    QCOMPARE(page->stokArama()->text(), QString());
    QCOMPARE(page->kartlar()[0]->findChild<QLabel *>(u"miktar"_s)->text(), u"2"_s); // picked again: 1 -> 2
    QWidget *yeni = page->kartlar()[1];
    // The quantity has a floor of 1; taking a material off the list is not done with this button.
    yeni->findChild<QToolButton *>(u"eksiButonu"_s)->click();
    QCOMPARE(yeni->findChild<QLabel *>(u"miktar"_s)->text(), u"1"_s); // minus at 1 keeps 1
    yeni->findChild<QToolButton *>(u"artiButonu"_s)->click();
    QCOMPARE(yeni->findChild<QLabel *>(u"miktar"_s)->text(), u"2"_s);

    // The edit dialog: empty fields give 1 and 0; a comma is read as the point.
    static_cast<QPushButton *>(yeni)->click();
    auto *dialog = topContent<MalzemeDuzenleDialog>(app);
    QVERIFY(dialog);
    type(dialog->miktar(), QString());
    type(dialog->fiyat(), QString());
    buttonIn(dialog, u"Kaydet"_s)->click();
    // The dialog has closed once the page is the top content again; its values are in the rows
    // from then on.
    QTRY_VERIFY(topContent<ServisMalzemeleri>(app) == page);
    // The row holds real numbers after editing, which is why the saved body has 1.0 and 0.0.
    QCOMPARE(page->satirlar()[1].at("miktar"), Json(1.0));
    QCOMPARE(page->satirlar()[1].at("birimFiyat"), Json(0.0));
    static_cast<QPushButton *>(page->kartlar()[0])->click();
    dialog = topContent<MalzemeDuzenleDialog>(app);
    type(dialog->fiyat(), u"2,5"_s);
    // The description is cleared on purpose: the body below still carries "Türk Kahvesi", so an
    // empty one falls back to the stock name.
    type(dialog->aciklama(), QString());
    buttonIn(dialog, u"Kaydet"_s)->click();
    // The row was at quantity 2 after being picked again, so a price of 2,5 gives 2 x 2.5 = 5,00.
    QTRY_COMPARE(page->kartlar()[0]->findChild<QLabel *>(u"tutar"_s)->text(), u"5,00 ₺"_s);
    QCOMPARE(page->kaydetButonu()->text(), u"2 Malzeme Kaydet"_s);

    page->kaydetButonu()->click();
    QVERIFY(waitUntil([&] { return pushed.done; }));
    QVERIFY(app.waitForSnack(u"Başarılı"_s, u"Malzemeler kaydedildi."_s));
    // The row that came from the service keeps its id 5, the picked one goes as id 0. The stock
    // name and code are not sent; the text travels as urunSatirAciklama.
    QCOMPARE(lastJson(app, kMalzemeKaydet),
        parsed(u"{\"liste\":[{\"id\":5,\"servisId\":3,\"urunId\":4,\"urunBirimId\":1,\"urunSatirAciklama\":\"Türk Kahvesi\","
               "\"birimFiyat\":2.5,\"kdv\":10,\"miktar\":2.0},"
               "{\"id\":0,\"servisId\":3,\"urunId\":5,\"urunBirimId\":1,\"urunSatirAciklama\":\"Siyah Çay\","
               "\"birimFiyat\":0.0,\"kdv\":10,\"miktar\":1.0}]}"_s));
    // The saved list is the record's whole list.
    int satir = 0;
    // Rows of other records are skipped; the two left are the two that were sent.
    for (const Json &r : app.service().store().rows(u"ServisMalzeme"_s))
        satir += servis::intIn(r, "servisId") == 3 ? 1 : 0;
    QCOMPARE(satir, 2);
}

// ---- the invoicing ------------------------------------------------------------------------------

// A material's code: exact first, then loose; the card's price is looked up and made net.
void TestServisKayit::invoicingLookup()
{
    AppFixture app;
    // The price includes VAT, so the page has to take it out before using it.
    app.service().answer(kFiyat, zarf(parsed(u"{\"fiyat\":120,\"kdvDahil\":1}"_s)));
    app.service().answer(u"/Tanimlar/FisNoGetir"_s, zarf("STF000000000001"));
    // Four cases: a code with outer blanks and no price, a price of 0 with a rate of its own, no
    // code at all, and a code no card has.
    const JsonArray malzemeler = parsed(u"[{\"stokKodu\":\" ab-1 \",\"miktar\":2},"
                                        "{\"stokKodu\":\"ab-1\",\"birimFiyat\":0,\"kdv\":8},"
                                        "{\"stokKodu\":\"\",\"stokAdi\":\"Etiketsiz\"},{\"stokAdi\":\"Kayıp\",\"stokKodu\":\"YOK\"}]"_s)
                                     .as_array();
    app.service().on(u"/Stok/StokListele"_s, [](const servis::Request &r) {
        // The exact call finds nothing; the loose one finds the card under another case and blanks.
        const Json body = r.json();
        // A body with "kodu" is the exact search. It finds nothing, which forces the page on to
        // the loose one; "YOK" is not found by that either.
        if (json::member(body, "kodu") || json::stringOr(body, "aranan") == u"YOK"_s)
            return servis::Reply::json(zarf(JsonArray()));
        return servis::Reply::json(zarf(JsonArray { parsed(
            u"{\"stokId\":50,\"kod\":\" AB-1 \",\"aciklama\":\"Conta\",\"kdvSatis\":20,\"birimAciklamasi\":\"Adet\"}"_s) }));
    });
    // Record 7 with account 0, meaning no account, which is also the cariId the price request
    // carries.
    auto *page = new ServisFaturalaPage(7, 0, malzemeler, u"SRV7"_s);
    app.showPage(page);
    QTRY_VERIFY(!page->yukleniyor());
    const QList<servis::Request> aramalar = app.service().requests(kStokListe);
    // The code is trimmed before the search, so " ab-1 " is asked for as "ab-1".
    QCOMPARE(json::parse(aramalar[0].body).value(), parsed(u"{\"aranan\":\"\",\"kodu\":\"ab-1\",\"tumunuGetir\":true}"_s));
    QCOMPARE(json::parse(aramalar[1].body).value(), parsed(u"{\"aranan\":\"ab-1\",\"tumunuGetir\":true}"_s));
    // Two of the four materials become lines; the other two end up in the alert.
    QCOMPARE(page->detaylar().size(), 2);
    const TblSiparisDetay &a = page->detaylar()[0];
    // 120 / 1.20 = 100 net. With quantity 2 the line is 200, its VAT 40 and its total 240; the
    // rate is the card's, as the material gave none.
    QCOMPARE(a.birimFiyat, 100.0); // 120 with VAT at 20
    QCOMPARE(a.miktar, 2.0);
    QCOMPARE(a.toplam, 200.0);
    QCOMPARE(a.kdvTutari, 40.0);
    QCOMPARE(a.netToplam, 240.0);
    // The match ignores case and outer blanks, but the line takes the code just as the card has
    // it.
    QCOMPARE(a.stokKodu, std::optional<QString>(u" AB-1 "_s));
    const TblSiparisDetay &b = page->detaylar()[1];
    QCOMPARE(b.birimFiyat, 0.0); // a price of 0 is kept, not looked up
    // The material's own rate of 8 goes before the card's 20.
    QCOMPARE(b.kdvOrani, 8.0);
    QCOMPARE(b.satirNo, std::optional<qint64>(2));
    // One price request for two lines, since just the first material came without a price.
    QCOMPARE(requests(app, kFiyat), 1);
    QCOMPARE(lastJson(app, kFiyat), parsed(u"{\"stokId\":50,\"cariId\":0,\"fiyatTipi\":2}"_s));
    QCOMPARE(lastJson(app, u"/Tanimlar/FisNoGetir"_s), parsed(u"{\"tur\":1,\"modulNo\":8}"_s));
    QCOMPARE(page->fisNo(), u"STF000000000001"_s);
    QCOMPARE(page->belgeNo(), u"SRV7"_s);
    // The materials left out are named in one alert.
    Route *uyari = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(uyari);
    // A material is named by its code, and by its stock name when the code is empty: hence "YOK"
    // and not "Kayıp", but "Etiketsiz" for the one without a code.
    QCOMPARE(uyari->text(), u"Faturaya eklenemeyen malzemeler: Etiketsiz, YOK"_s);
}

// A material whose numbers the service sends as text in the point form opens its dialog with them,
// not with the defaults, and saves them unchanged; its invoice line has them too.
void TestServisKayit::materialTextNumbers()
{
    AppFixture app({ .demoFirm = true });
    app.service().answer(kMalzemeler,
        zarf(JsonArray { parsed(u"{\"id\":5,\"servisId\":3,\"urunId\":4,\"urunBirimId\":1,\"stokAdi\":\"Türk Kahvesi\","
                                "\"miktar\":\"2.5\",\"birimFiyat\":\"1250.75\",\"kdv\":10}"_s) }));
    auto *page = new ServisMalzemeleri(3);
    app.showPage(page);
    QTRY_COMPARE(int(page->kartlar().size()), 1);
    // The point form of the service is shown with a decimal comma.
    QCOMPARE(page->kartlar()[0]->findChild<QLabel *>(u"miktar"_s)->text(), u"2,5"_s);
    static_cast<QPushButton *>(page->kartlar()[0])->click();
    auto *dialog = topContent<MalzemeDuzenleDialog>(app);
    QVERIFY(dialog);
    QCOMPARE(dialog->miktar()->text(), u"2,5"_s);
    // The price appears without a thousands mark, so saving the untouched dialog reads back
    // 1250.75.
    QCOMPARE(dialog->fiyat()->text(), u"1250,75"_s);
    buttonIn(dialog, u"Kaydet"_s)->click();
    QTRY_VERIFY(topContent<ServisMalzemeleri>(app) == page);
    QCOMPARE(page->satirlar()[0].at("miktar"), Json(2.5));
    QCOMPARE(page->satirlar()[0].at("birimFiyat"), Json(1250.75));
    // Invoiced, the material is the line: its quantity and price, not 1 and the card's price.
    auto *fatura = new ServisFaturalaPage(
        3, 6, parsed(u"[{\"stokKodu\":\"STK0004\",\"miktar\":\"3\",\"birimFiyat\":\"10.5\"}]"_s).as_array(), QString());
    app.showPage(fatura);
    // The lines are built from stock lookups after the page is shown, so they must not be read
    // until loading has ended.
    QTRY_VERIFY(!fatura->yukleniyor());
    QCOMPARE(fatura->detaylar().size(), 1);
    QCOMPARE(fatura->detaylar()[0].miktar, 3.0);
    QCOMPARE(fatura->detaylar()[0].birimFiyat, 10.5);
}

void TestServisKayit::invoicingNetPrice_data()
{
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<bool>("dahil");
    QTest::addColumn<double>("oran");
    QTest::addColumn<double>("net");
    // The rate is a percentage: 120 / (1 + 20 / 100) = 100.
    QTest::newRow("VAT in, 20") << 120.0 << true << 20.0 << 100.0;
    // With a rate of 0 the divisor is 1 and the price stays as it is.
    QTest::newRow("VAT in, 0") << 120.0 << true << 0.0 << 120.0;
    // A price without VAT is already net, so the rate plays no part.
    QTest::newRow("VAT out") << 120.0 << false << 20.0 << 120.0;
}

void TestServisKayit::invoicingNetPrice()
{
    QFETCH(double, fiyat);
    QFETCH(bool, dahil);
    QFETCH(double, oran);
    QFETCH(double, net);
    QCOMPARE(ServisFaturalaPage::netFiyat(fiyat, dahil, oran), net);
}

// "Faturala" without lines, then without an account; removing line 2 of 3 numbers the rest 1, 2.
void TestServisKayit::invoicingChecks()
{
    AppFixture app({ .demoFirm = true });
    // This page lacks both lines and an account, and the message is about the lines, so that check
    // comes first.
    auto *bos = new ServisFaturalaPage(1, 0, JsonArray(), QString());
    app.showPage(bos);
    QTRY_VERIFY(!bos->yukleniyor());
    QVERIFY(bos->findChild<QWidget *>(u"bosGorunum"_s)->isVisible());
    bos->faturala();
    QVERIFY(app.waitForSnack(u"Uyarı"_s, u"Faturaya eklenecek ürün yok"_s));
    // The first page is taken off before the second one is shown, so the steps below deal with one
    // page.
    Navigator::popRouteOf(bos);

    const JsonArray malzemeler = parsed(u"[{\"stokKodu\":\"STK0004\",\"birimFiyat\":10},{\"stokKodu\":\"STK0005\",\"birimFiyat\":20},"
                                        "{\"stokKodu\":\"STK0006\",\"birimFiyat\":30}]"_s)
                                     .as_array();
    auto *page = new ServisFaturalaPage(1, 0, malzemeler, QString());
    app.showPage(page);
    QTRY_VERIFY(!page->yukleniyor());
    QCOMPARE(page->detaylar().size(), 3);
    page->faturala();
    QVERIFY(app.waitForSnack(u"Uyarı"_s, u"Lütfen önce cari seçiniz"_s));
    // Both refusals happen on the page, before a request is made.
    QCOMPARE(requests(app, kFaturala), 0);
    // The delete action is found by object name on the card of the second line and is confirmed in
    // a dialog before the line goes.
    page->kartlar()[1]->findChild<QAction *>(u"silEylemi"_s)->trigger();
    Route *soru = app.waitForTitle(u"Satırı Sil"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Bu satırı silmek istediğinize emin misiniz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    QTRY_COMPARE(page->detaylar().size(), 2);
    QCOMPARE(page->detaylar()[0].stokKodu, std::optional<QString>(u"STK0004"_s));
    QCOMPARE(page->detaylar()[1].stokKodu, std::optional<QString>(u"STK0006"_s));
    // The remaining lines are numbered again without a gap; STK0006 moves from 3 to 2.
    QCOMPARE(page->detaylar()[0].satirNo, std::optional<qint64>(1));
    QCOMPARE(page->detaylar()[1].satirNo, std::optional<qint64>(2));
}

// A line below zero (here a quantity of -1 from the line editor) is not invoiced.
void TestServisKayit::invoicingNegative()
{
    AppFixture app({ .demoFirm = true });
    // The slots are global, so a copy is kept and put back however the test ends, including an
    // early return from a failed check.
    const auto geriAl = qScopeGuard([onceki = Openers::slots()] { Openers::slots() = onceki; });
    // Replaces the line editor. The line is recalculated after the change, because the check looks
    // at its total: a quantity of -1 at a price of 10 gives -10 before VAT.
    Openers::slots().siparisDetayEkle = [](TblSiparisDetay d, QString) -> QCoro::Task<std::optional<TblSiparisDetay>> {
        d.miktar = -1;
        co_return Belge::satirHesapla(d);
    };
    auto *page = new ServisFaturalaPage(1, 1, parsed(u"[{\"stokKodu\":\"STK0004\",\"birimFiyat\":10}]"_s).as_array(), QString());
    app.showPage(page);
    QTRY_VERIFY(!page->yukleniyor());
    // The account is loaded on its own; without it faturala would stop at the missing account and
    // never reach the check of the amounts.
    QTRY_COMPARE(page->cari().id, 1);
    VERIFY_FLOW_ENDS(page->detayDuzenle(0));
    const TblSiparisDetay l = page->detaylar()[0];
    QCOMPARE(l.miktar, -1.0);
    page->faturala();
    // The message names the line and its total with VAT, formatted as money, so the expected text
    // is built from the line itself.
    QVERIFY(app.waitForSnack(u"Uyarı"_s,
        u"Satırın tutarı eksi olamaz: "_s + l.stokAdi.value_or(QString()) + u" ("_s + Ortak::formatMoney(l.netToplam)
            + u" ₺)."_s));
    QCOMPARE(requests(app, kFaturala), 0);
}

// From the list: the record's materials become an invoice among the sales invoices; a second
// invoicing is refused by the service.
void TestServisKayit::invoicingEndToEnd()
{
    AppFixture app({ .demoFirm = true });
    auto *list = new ServisKayitlariPage;
    app.showPage(list);
    QVERIFY(loaded(list));
    QVERIFY(tapRowWithId(list, 1));
    QVERIFY(chooser(app)->pressButton(u"Faturala"_s));
    auto *page = topContent<ServisFaturalaPage>(app);
    QVERIFY(page);
    QTRY_VERIFY(!page->yukleniyor());
    // The account comes from the record that was tapped; nothing is chosen on the page.
    QCOMPARE(page->cari().cariUnvani, std::optional<QString>(u"Akdeniz Otelcilik A.Ş."_s));
    QCOMPARE(page->detaylar().size(), 2);
    QCOMPARE(page->detaylar()[0].birimFiyat, 55.0);
    // The document number is replaced by hand to check that the typed text is sent and not the
    // number of the record.
    page->setBelgeNo(u"SRV-1 / yazılan"_s);
    page->cekmece()->open();
    // The drawer's content is waited for because the button inside it can be looked up only once
    // it exists.
    QTRY_VERIFY(page->cekmece()->content());
    buttonIn(page->cekmece()->content(), u"Faturala"_s)->click();
    // Invoicing closes the page and makes the list load again, which is where the new state is
    // checked further down.
    QVERIFY(loaded(list, 2));
    const Json body = lastJson(app, kFaturala);
    QCOMPARE(yaz(body.at("servisId")), u"1"_s);
    const Json &baslik = body.at("siparisBilgileri").at("fisBaslik");
    QCOMPARE(yaz(baslik.at("fisTur")), u"8"_s);
    QCOMPARE(json::stringOr(baslik, "belgeNo"), u"SRV-1 / yazılan"_s);
    // The subtotal is the net sum of the two lines, before VAT.
    QCOMPARE(yaz(baslik.at("araToplam")), u"155.0"_s);
    QCOMPARE(body.at("siparisBilgileri").at("fisDetaylar").as_array().size(), 2u);
    // The service marks the record itself: the flag and the number are read from the store, not
    // from what the page sent.
    const auto kayit = app.service().store().get(u"ServisKayit"_s, 1);
    QCOMPARE(servis::intIn(*kayit, "faturalanmaDurum"), 1);
    const QString faturaNo = servis::textIn(*kayit, "faturaNo");
    QVERIFY(!faturaNo.isEmpty());
    QVERIFY(app.waitForSnack(u"Başarılı"_s, u"Fatura oluşturuldu: "_s + faturaNo));
    bool bulundu = false;
    // The invoice must be found by its number and its type together, with the same type 8 that the
    // header carried.
    for (const Json &b : app.service().store().rows(u"Belge"_s))
        bulundu = bulundu || (servis::textIn(b.as_object(), "fisNo") == faturaNo && servis::intIn(b, "fisTur") == 8);
    QVERIFY(bulundu);
    // The list shows it invoiced and offers no second invoicing; the service refuses one anyway.
    QString gorunen;
    // The row is looked up by id, so the order of the list does not matter here.
    for (const Json &r : list->rows()) {
        if (ListPage::rowId(r) == 1)
            gorunen = json::stringOr(r, "faturalanmaDurumAdi");
    }
    QCOMPARE(gorunen, faturaNo);
    // The menu no longer offers invoicing for this record, so the page is built directly to get a
    // second request as far as the service.
    auto *ikinci = new ServisFaturalaPage(1, 6, parsed(u"[{\"stokKodu\":\"STK0004\",\"birimFiyat\":10}]"_s).as_array(), QString());
    app.showPage(ikinci);
    QTRY_VERIFY(!ikinci->yukleniyor());
    ikinci->faturala();
    Route *hata = app.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QVERIFY(hata->text().startsWith(u"Bu servis kaydı zaten faturalandı"_s));
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(topContent<ServisFaturalaPage>(app) == ikinci); // nothing closes
}

// Checks that the two menu keys build the right page types. The pages are never shown and have no
// parent, so the unique_ptrs own them; they are declared after the fixture and thus destroyed
// before it. An unknown key giving null would fail as well, since qobject_cast returns null for
// it.
void TestServisKayit::pageKeys()
{
    AppFixture app;
    std::unique_ptr<QWidget> kayitlar(buildPage(u"servis_kayitlari"_s));
    QVERIFY(qobject_cast<ServisKayitlariPage *>(kayitlar.get()));
    std::unique_ptr<QWidget> tipler(buildPage(u"servis_tipleri"_s));
    QVERIFY(qobject_cast<ServisTipleriPage *>(tipler.get()));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestServisKayit)
#include "tst_servis_kayit.moc"
