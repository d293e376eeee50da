// Prospects: the finder against the place search of the stand-in (outside "/api"), the place
// details with their photos, and the prospect list and form.
#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.adv.table/grid.parts.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/anasayfa/build.page.h"
#include "pages/anasayfa/home.screen.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.ekle.guncelle.h"
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.modeller.h"
#include "pages/moduller/potansiyel.musteri/potansiyel.musteri.listele.h"
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.bul.h"
#include "pages/moduller/potansiyel.musteri/sorgula/potansiyel.musteri.google.detay.h"
#include "servis/demo.firm.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/cost.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/longest.turn.h"
#include "support/pictures.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The three place search paths carry a leading "!", the two record paths below do not: the first
// are served outside "/api". The same constant registers an answer, counts its requests and holds
// or releases them, so a path must be spelled once, here, or a count would stay at 0.
const QString kArama = u"!/maps/api/place/textsearch/json"_s;
const QString kDetay = u"!/maps/api/place/details/json"_s;
const QString kFoto = u"!/maps/api/place/photo"_s;
const QString kKaydet = u"/Moduller/PotansiyelMusteriEkleGuncelle"_s;
const QString kListe = u"/Moduller/PotansiyelMusteriler"_s;

// Takes the value without a check, so the text must be valid JSON; it is meant for the literals of
// these tests.
Json parsed(const QString &text)
{
    return json::parse(text.toUtf8()).value();
}

// The envelope the record service answers with: code 0 means accepted. A refusal has the same
// shape with another code, as saveOneAndAll() builds with 1. The place search answers have no such
// envelope and go through yerCevabi().
Json zarf(const Json &resultObject)
{
    return JsonObject { { "resultCode", 0 }, { "resultMessage", "" }, { "resultObject", resultObject } };
}

// Comparing the written text tells apart what a lenient getter could merge: 4 from 4.0, and null
// from "" or false.
QString yaz(const Json &value)
{
    return json::writeText(value);
}

// The place search at the stand-in, with this key.
void yerArama(AppFixture &app, const QString &anahtar)
{
    // Read, changed and set back as a whole, so the other settings keep their values. The address
    // comes from the running fixture, so the AppFixture must exist first; the tests call this
    // before they build a page or a client.
    InstallationSettings s = InstallationSettings::get();
    s.yerAramaAdres = app.service().baseUrl();
    s.yerAramaAnahtar = anahtar;
    InstallationSettings::set(s);
}

// Wraps a place search body as it stands, without the resultCode envelope, and with a charset in
// the content type.
servis::Reply yerCevabi(const Json &body)
{
    servis::Reply r = servis::Reply::json(body);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

// A page of results: places by id ("" for one without "place_id"), and a token for the next page.
Json sayfa(const QStringList &idler, const QString &token = {})
{
    JsonArray sonuclar;
    for (const QString &id : idler) {
        // The name is built from the id, so "Y1" gives "Yer Y1", the text the save test expects in
        // its message. A place without an id still has a name and an address, so only the missing
        // "place_id" can keep it out of the results.
        JsonObject p { { "name", json::fromQString(u"Yer "_s + id) }, { "formatted_address", "Merkez" } };
        if (!id.isEmpty())
            p["place_id"] = json::fromQString(id);
        sonuclar.push_back(p);
    }
    JsonObject o { { "results", sonuclar }, { "status", "OK" } };
    // Without a token the member is absent, not empty, which is how a last page looks to the
    // search.
    if (!token.isEmpty())
        o["next_page_token"] = json::fromQString(token);
    return o;
}

// Answers the text search with the given replies in turn.
void sayfalar(AppFixture &app, QList<servis::Reply> cevaplar)
{
    // The handler runs once per request and a lambda's captures are const inside it, so the list
    // sits behind a shared pointer that takeFirst() can shorten. Copies of the handler draw from
    // the same list.
    auto kalan = std::make_shared<QList<servis::Reply>>(std::move(cevaplar));
    app.service().on(kArama, [kalan](const servis::Request &) {
        // A request beyond the prepared pages still gets an answer, so a search that asks too
        // often ends and shows in the request count instead of leaving the test waiting. Two
        // searches in one test simply take successive replies.
        return kalan->isEmpty() ? yerCevabi(JsonObject { { "status", "ZERO_RESULTS" } }) : kalan->takeFirst();
    });
}

// Despite its name this gives the place ids, in the order listed, so one comparison checks both
// the order and the absence of duplicates.
QStringList adlar(const JsonArray &sonuclar)
{
    QStringList out;
    for (const Json &r : sonuclar)
        out << json::stringOr(r, "place_id");
    return out;
}

// The counter is shared with the wait function handed to the page, so it still counts after
// finder() has returned its copy of this struct, and stays valid for whichever of the two lasts
// longer.
struct Finder {
    PotansiyelMusteriBulPage *page = nullptr;
    std::shared_ptr<int> beklemeler = std::make_shared<int>(0);
};

// A finder whose wait between pages only counts, with its three inputs typed.
Finder finder(AppFixture &app, const QString &kelime, const QString &bolge, const QString &ulke)
{
    Finder f;
    f.page = new PotansiyelMusteriBulPage;
    // Replaces the page's real pause between two result pages. The body never suspends, so the
    // next page is asked at once and a test with three pages takes no real waiting time, while the
    // count still proves that the pause was asked for.
    f.page->setSayfaBeklemesi([sayac = f.beklemeler]() -> QCoro::Task<void> {
        ++*sayac;
        co_return;
    });
    // The page is shown before its fields are typed into, and no search starts here: each test
    // clicks the button itself, after its own preparations.
    app.showPage(f.page);
    type(f.page->anahtarKelime(), kelime);
    type(f.page->bolge(), bolge);
    type(f.page->ulke(), ulke);
    return f;
}

// One place found, with one photo whose answer is these bytes.
void tekFotografliYer(AppFixture &app, const QByteArray &foto, const QByteArray &tur)
{
    yerArama(app, u"K"_s);
    // One place on one page without a token, so the tests can take card 0 and no pause between
    // pages comes into play.
    sayfalar(app, { yerCevabi(sayfa({ u"yer 1"_s })) });
    app.service().on(kDetay, [](const servis::Request &) {
        return yerCevabi(
            parsed(u"{\"status\":\"OK\",\"result\":{\"name\":\"Şifa\",\"photos\":[{\"photo_reference\":\"r0\"}]}}"_s));
    });
    // The bytes and the type are captured by value, because the handler runs long after this
    // function has returned.
    app.service().on(kFoto, [foto, tur](const servis::Request &) {
        servis::Reply reply;
        reply.body = foto;
        reply.contentType = tur;
        return reply;
    });
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot whose name ends in "_data" is not a
// test: it fills the rows for the slot of the same name without the ending, which then runs once
// per row and reads its columns with QFETCH.
class TestPotansiyelMusteri : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void record();
    void cuts_data();
    void cuts();
    void searchQuery_data();
    void searchQuery();
    void searchPages();
    void searchEnds_data();
    void searchEnds();
    void searchNeedsInputs();
    void searchStopsAfterTenPages();
    void closingStopsSearch();
    void saveOneAndAll();
    void lastResultClearOfFloatingButton_data();
    void lastResultClearOfFloatingButton();
    void demoSearchAndDetails();
    void details_data();
    void details();
    void photoOfManyPixels();
    void photoDecodedOnAWorker();
    void answersPastTheLimit_data();
    void answersPastTheLimit();
    void searchTransfers_data();
    void searchTransfers();
    void photoTransfers_data();
    void photoTransfers();
    void detailsAfterNewSearch();
    void savedWithItsSearch_data();
    void savedWithItsSearch();
    void prospectForm();
    void prospectFormName();
    void prospectFormUnreadable_data();
    void prospectFormUnreadable();
    void prospectList();
    void narrowListSearchClearedAfterSave();
};

void TestPotansiyelMusteri::init()
{
    // Qt Test calls init() before each test and again before each data row, so what one row leaves
    // in Static does not reach the next.
    Static::resetToInitial();
}

void TestPotansiyelMusteri::record()
{
    AppFixture app;
    // Three members on purpose: a whole number for a fractional field, a member the record does
    // not know, and a date that cannot be read.
    const TblPotansiyelMusteri t = TblPotansiyelMusteri::fromJson(parsed(u"{\"puan\":4,\"x\":1,\"olusturmaTarihi\":\"?\"}"_s));
    const Json out = t.toJson();
    // The unknown "x" is dropped and every absent member is written, so the record has its full 30
    // members however little was read. A new field in the record changes this number here, in
    // saveOneAndAll() and in prospectList().
    QCOMPARE(out.as_object().size(), 30u);
    QCOMPARE(yaz(out.at("id")), u"0"_s);
    QCOMPARE(yaz(out.at("placeId")), u"\"\""_s);
    QCOMPARE(yaz(out.at("kayitYapildiMi")), u"false"_s);
    // The 4 that came in goes out as 4.0: the rating is held as a fractional number.
    QCOMPARE(yaz(out.at("puan")), u"4.0"_s);
    // Absent optional members stay null, unlike "kayitYapildiMi" above, which has a default of
    // false.
    QCOMPARE(yaz(out.at("simdiAcikMi")), u"null"_s);
    QCOMPARE(yaz(out.at("aramaTarihi")), u"null"_s);
    // An unreadable creation date falls back to the present time. The comparison is exact, so it
    // depends on the fixture's clock giving the record and this line the same moment.
    QCOMPARE(json::stringOr(out, "olusturmaTarihi"), Ortak::isoText(app.clock().now()));
}

void TestPotansiyelMusteri::cuts_data()
{
    QTest::addColumn<int>("uzunluk");
    QTest::addColumn<int>("ad");
    QTest::addColumn<int>("adres");
    // The name is cut at 500 characters and the address at 1000. With 600 only the name is cut,
    // with 500 the name just fits and nothing is lost, with 1200 both are cut.
    QTest::newRow("600") << 600 << 500 << 600;
    QTest::newRow("500") << 500 << 500 << 500;
    QTest::newRow("1200") << 1200 << 500 << 1000;
}

void TestPotansiyelMusteri::cuts()
{
    QFETCH(int, uzunluk);
    QFETCH(int, ad);
    QFETCH(int, adres);
    AppFixture app;
    // A letter of two bytes in UTF-8 but one unit in a QString. A cut that counted bytes would
    // leave 250 letters of the name instead of 500 and fail here.
    const QString uzun(uzunluk, u'ş');
    JsonObject p { { "name", json::fromQString(uzun) }, { "formatted_address", json::fromQString(uzun) },
        { "place_id", "p1" }, { "types", JsonArray { "pharmacy", "health" } } };
    // Called without a page or a request: the search text and one place of an answer are enough to
    // build the record.
    const TblPotansiyelMusteri t = PotansiyelMusteriBack::placeKaydi(u"eczane Merkez"_s, p);
    QCOMPARE(t.isyeriAdi->size(), ad);
    QCOMPARE(t.tamAdres->size(), adres);
    // The array of types becomes a single text, joined by a comma and a blank.
    QCOMPARE(t.tipler, std::optional<QString>(u"pharmacy, health"_s));
    QVERIFY(!t.fotoReferansi && !t.plusCodeGlobal && !t.simdiAcikMi); // missing members stay empty
    // The place carries no time of its own; the moment of the search is stamped on when the record
    // is built.
    QCOMPARE(t.aramaTarihi, std::optional<QDateTime>(app.clock().now()));
}

void TestPotansiyelMusteri::searchQuery_data()
{
    QTest::addColumn<QString>("kelime");
    QTest::addColumn<QString>("bolge");
    QTest::addColumn<QString>("ulke");
    QTest::addColumn<QString>("query");
    // The words are trimmed and joined by single blanks, and an empty country adds nothing: "
    // eczane " and "Merkez" give "eczane Merkez", with no blank at the end before "&key".
    QTest::newRow("blanks, no country") << u" eczane "_s << u"Merkez"_s << QString() << u"query=eczane%20Merkez&key=K"_s;
    // An "&" typed by the user must go out as %26, or it would end the query there and start
    // another parameter. The letters outside ASCII go as their UTF-8 bytes, ş as %C5%9F.
    QTest::newRow("ş and &") << u"ş&"_s << u"Merkez"_s << u"Türkiye"_s << u"query=%C5%9F%26%20Merkez%20T%C3%BCrkiye&key=K"_s;
    // The marks - _ . ! ~ * ' ( ) stay as typed while "/" becomes %2F, the same set JavaScript's
    // encodeURIComponent leaves alone.
    QTest::newRow("kept marks") << u"a-b_c.d!e~f*g'h(i)"_s << u"x/y"_s << QString() << u"query=a-b_c.d!e~f*g'h(i)%20x%2Fy&key=K"_s;
}

void TestPotansiyelMusteri::searchQuery()
{
    QFETCH(QString, kelime);
    QFETCH(QString, bolge);
    QFETCH(QString, ulke);
    QFETCH(QString, query);
    AppFixture app;
    yerArama(app, u"K"_s);
    sayfalar(app, { yerCevabi(sayfa({ u"a"_s })) });
    Finder f = finder(app, kelime, bolge, ulke);
    f.page->araButonu()->click();
    // The finder is also idle before its search has begun, so being idle is no proof of an end;
    // the number of results has to be awaited with it.
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && f.page->sonuclar().size() == 1; }));
    const servis::Request r = app.service().lastRequest(kArama);
    QCOMPARE(r.method, QByteArray("GET"));
    QCOMPARE(r.query, query);
    QVERIFY(r.header("authorization").isEmpty()); // no sign-in token goes to the outside service
    // After a search the button offers to search again and carries the number of results.
    QCOMPARE(f.page->araButonu()->text(), u"Yeniden Ara  (1 sonuç)"_s);
}

// Pages follow their tokens after a wait each; a place met again, or one without an id, is not listed twice.
void TestPotansiyelMusteri::searchPages()
{
    AppFixture app;
    yerArama(app, u"K"_s);
    // Seven entries over three pages leave four: A and B from the first, whose third entry has no
    // id, C from the second, where B is known, and D from the third, where A is known. The token
    // "t 1/2" holds a blank and a slash to show that it is encoded too.
    sayfalar(app, { yerCevabi(sayfa({ u"A"_s, u"B"_s, QString() }, u"t 1/2"_s)),
                      yerCevabi(sayfa({ u"B"_s, u"C"_s }, u"t2"_s)), yerCevabi(sayfa({ u"A"_s, u"D"_s })) });
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && app.service().requests(kArama).size() == 3; }));
    QCOMPARE(adlar(f.page->sonuclar()), QStringList({ u"A"_s, u"B"_s, u"C"_s, u"D"_s }));
    QCOMPARE(*f.beklemeler, 2); // before the second and the third page, not before the first
    const auto istekler = app.service().requests(kArama);
    // The words are sent again with each page, the token sits between them and the key, and "t
    // 1/2" arrives as t%201%2F2.
    QCOMPARE(istekler[1].query, u"query=eczane%20Merkez&pagetoken=t%201%2F2&key=K"_s);
    QCOMPARE(int(f.page->kartlar().size()), 4);
    // The cards are numbered from 1 and the count runs on across pages: D, at index 3, came on the
    // third page and shows 4.
    QCOMPARE(f.page->kartlar()[3]->findChild<QLabel *>(u"sira"_s)->text(), u"4"_s);
}

void TestPotansiyelMusteri::searchEnds_data()
{
    QTest::addColumn<int>("hata"); // 0: first page ZERO_RESULTS; 1: third page a status; 2: third page 500; 3: not JSON
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<int>("sonuc");
    // A status other than OK matters only while nothing has been found: on the first page it is
    // shown to the user, on the third it quietly ends the list.
    QTest::newRow("first page ZERO_RESULTS") << 0 << u"Sonuç Yok"_s << 0;
    QTest::newRow("third page status") << 1 << QString() << 3;
    // A failed or unreadable page is reported even late in the search, but the three places
    // already found, A, B and C, remain listed.
    QTest::newRow("third page failed") << 2 << u"Hata"_s << 3;
    QTest::newRow("third page not JSON") << 3 << u"Hata"_s << 3;
}

void TestPotansiyelMusteri::searchEnds()
{
    QFETCH(int, hata);
    QFETCH(QString, baslik);
    QFETCH(int, sonuc);
    AppFixture app;
    // Long and unlike any other text, so finding it in a message can only mean that the key leaked
    // into it.
    const QString anahtar = u"GIZLI-ANAHTAR-0123456789-abcdefghijklmn"_s;
    yerArama(app, anahtar);
    if (hata == 0) {
        sayfalar(app, { yerCevabi(JsonObject { { "results", JsonArray() }, { "status", "ZERO_RESULTS" } }) });
    } else {
        sayfalar(app, { yerCevabi(sayfa({ u"A"_s, u"B"_s }, u"t1"_s)), yerCevabi(sayfa({ u"C"_s }, u"t2"_s)),
                          hata == 1   ? yerCevabi(JsonObject { { "status", "INVALID_REQUEST" } })
                              : hata == 2 ? servis::Reply::error(500, "boom")
                                          : servis::Reply::notJson() });
    }
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    // The request count rules out the idle moment before the search has started. The number of
    // results cannot serve here, since one row expects none.
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && !app.service().requests(kArama).isEmpty(); }));
    QCOMPARE(int(f.page->sonuclar().size()), sonuc);
    if (baslik.isEmpty()) {
        QCOMPARE(app.service().requests(kArama).size(), 3);
        // One pass of the event loop, so that a message box about to open would be on top when the
        // next line looks.
        QTest::qWait(0);
        QVERIFY(app.top()->content() == f.page); // ends quietly
        return;
    }
    Route *r = app.waitForTitle(baslik);
    QVERIFY(r);
    if (hata == 0)
        QCOMPARE(r->text(), u"Google Maps: ZERO_RESULTS"_s);
    // The key travels in the request's address, so an error text that quoted the address would
    // show it to the user. "key=" is looked for as well, in case only the value were masked.
    QVERIFY2(!r->text().contains(anahtar) && !r->text().contains(u"key="_s), qPrintable(r->text()));
    QVERIFY(!r->text().isEmpty());
}

void TestPotansiyelMusteri::searchNeedsInputs()
{
    AppFixture app;
    yerArama(app, u"K"_s);
    // A region of blanks counts as empty, and the filled-in country does not stand in for it.
    Finder f = finder(app, u"eczane"_s, u"  "_s, u"Türkiye"_s);
    f.page->araButonu()->click();
    Route *r = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), u"Anahtar kelime ve bölge alanlarını doldurunuz."_s);
    // The inputs are checked before anything is sent, so a refused search costs no request.
    QCOMPARE(app.service().requests(kArama).size(), 0);
}

// A service that always offers a next page: the search stops after ten.
void TestPotansiyelMusteri::searchStopsAfterTenPages()
{
    AppFixture app;
    yerArama(app, u"K"_s);
    // Each answer brings a new id and a new token: P1 with t1, P2 with t2 and so on. Neither a
    // repeated place nor a missing token can end this search, which leaves the limit on pages.
    auto sayi = std::make_shared<int>(0);
    app.service().on(kArama, [sayi](const servis::Request &) {
        ++*sayi;
        return yerCevabi(sayfa({ u"P%1"_s.arg(*sayi) }, u"t%1"_s.arg(*sayi)));
    });
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && *sayi > 0; }));
    // One place per page, so the results equal the pages read. The first check follows the
    // constant, the second has 10 written out: a change of the limit has to be made there too.
    QCOMPARE(*sayi, PotansiyelMusteriBulPage::kEnFazlaSayfa);
    QCOMPARE(int(f.page->sonuclar().size()), 10);
}

// Closing the finder during the wait between pages sends no further request.
void TestPotansiyelMusteri::closingStopsSearch()
{
    AppFixture app;
    yerArama(app, u"K"_s);
    sayfalar(app, { yerCevabi(sayfa({ u"A"_s }, u"t1"_s)), yerCevabi(sayfa({ u"B"_s })) });
    auto *page = new PotansiyelMusteriBulPage;
    // Turns null when the page is destroyed, which is how the test learns that the closing is
    // complete and not merely asked for.
    QPointer<PotansiyelMusteriBulPage> izle(page);
    bool beklendi = false;
    page->setSayfaBeklemesi([&beklendi, izle]() -> QCoro::Task<void> {
        // Set before the route is popped: the page holds this function, so once the page goes,
        // nothing captured may be touched again.
        beklendi = true;
        if (izle)
            Navigator::popRouteOf(izle.data());
        co_return;
    });
    app.showPage(page);
    type(page->anahtarKelime(), u"eczane"_s);
    type(page->bolge(), u"Merkez"_s);
    page->araButonu()->click();
    // Both are needed: the first page was read and its wait reached, and the page is really gone.
    QVERIFY(waitUntil([&] { return beklendi && !izle; }));
    // Gives a request sent by mistake after the closing one pass of the event loop to go out. The
    // second reply is prepared, so the search would have had a page to ask for.
    QTest::qWait(0);
    QCOMPARE(app.service().requests(kArama).size(), 1);
}

// "Kaydet" of one result, then every result, two of which the service refuses.
void TestPotansiyelMusteri::saveOneAndAll()
{
    AppFixture app;
    yerArama(app, u"K"_s);
    QStringList idler;
    for (int i = 1; i <= 20; ++i)
        idler << u"Y%1"_s.arg(i);
    sayfalar(app, { yerCevabi(sayfa(idler)) });
    // The refusal is an ordinary answer with code 1 and a message, not a failed request. The test
    // looks at the place id in the body, so it does not depend on the order in which the places
    // are saved.
    app.service().on(kKaydet, [](const servis::Request &r) {
        const QString id = json::stringOr(r.json(), "placeId");
        if (id == u"Y3"_s || id == u"Y7"_s)
            return servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Kaydedilemedi." } });
        return servis::Reply::json(zarf(true));
    });
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return f.page->sonuclar().size() == 20 && !f.page->araniyor(); }));
    f.page->kartlar()[0]->findChild<QToolButton *>(u"kaydetButonu"_s)->click();
    QVERIFY(app.waitForSnack(u"Bilgi"_s, u"Yer Y1 kaydedildi."_s));
    const Json tek = lastJson(app, kKaydet);
    // A place is saved as the full record with id 0, a new one, even though the search answer
    // filled only a few of its members.
    QCOMPARE(tek.as_object().size(), 30u);
    QCOMPARE(yaz(tek.at("id")), u"0"_s);
    QCOMPARE(json::stringOr(tek, "aramaMetni"), u"eczane Merkez"_s);
    QCOMPARE(json::stringOr(tek, "isyeriAdi"), u"Yer Y1"_s);

    // Saving all does not leave out Y1, which was saved just before: the question names 20 places,
    // and Y1 is sent a second time.
    f.page->tumunuKaydet();
    Route *onay = app.waitForTitle(u"Onay"_s);
    QVERIFY(onay);
    QCOMPARE(onay->text(), u"20 yer \"TblPotansiyelMusteri\" tablosuna eklenecek.\n\nOnaylıyor musunuz?"_s);
    QVERIFY(app.press(u"Evet"_s));
    // Each refusal is shown; the run goes on with the next place.
    for (int i = 0; i < 2; ++i) {
        // Y3 and Y7 are refused, one message each. Each has to be dismissed here before the
        // closing message with the totals is awaited.
        QVERIFY(app.waitForTitle(u"Hata"_s));
        QVERIFY(app.press(u"Tamam"_s));
    }
    // 20 places less the 2 refused are 18, counted against all that were tried.
    QVERIFY(app.waitForSnack(u"Bilgi"_s, u"18 / 20 kayıt eklendi."_s));
    // One request from the single save and 20 from the run. A refused place is not tried again, or
    // there would be more.
    QCOMPARE(app.service().requests(kKaydet).size(), 21);
}

void TestPotansiyelMusteri::lastResultClearOfFloatingButton_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("count");
    // Different window sizes and numbers of results make the last card end in different places
    // relative to the button.
    QTest::newRow("1440x900, 20") << QSize(1440, 900) << 20;
    QTest::newRow("1440x900, 7") << QSize(1440, 900) << 7;
    QTest::newRow("1024x700, 9") << QSize(1024, 700) << 9;
    QTest::newRow("600x800, 20") << QSize(600, 800) << 20;
}

// Opened from the menu, the finder's results scrolled to their end show the last one, its buttons
// with it, clear of the round "Tümünü Kaydet" button and its shadow.
void TestPotansiyelMusteri::lastResultClearOfFloatingButton()
{
    QFETCH(QSize, size);
    QFETCH(int, count);
    // Signed in with the demo firm and opened through the home screen, so the finder has the size
    // it gets beside or below the menu, not the whole window that showPage() alone would give it.
    AppFixture app({ .windowSize = size, .demoFirm = true });
    yerArama(app, u"K"_s);
    QStringList idler;
    for (int i = 1; i <= count; ++i)
        idler << u"Y%1"_s.arg(i);
    // One page without a token, since this finder keeps its real pause between pages and the test
    // must not run into it.
    sayfalar(app, { yerCevabi(sayfa(idler)) });
    QVERIFY(app.signIn());
    auto *home = new HomeScreen;
    app.showPage(home);
    home->onKeySelected(u"potansiyel_musteri_bul"_s);
    PotansiyelMusteriBulPage *page = nullptr;
    // The page is looked up again on each try, as selecting the key need not have built it yet,
    // and it must be visible before it is typed into.
    QVERIFY(
        waitUntil([&] { return (page = qobject_cast<PotansiyelMusteriBulPage *>(home->activePage())) && page->isVisible(); }));
    type(page->anahtarKelime(), u"eczane"_s);
    type(page->bolge(), u"Merkez"_s);
    page->araButonu()->click();
    QVERIFY(waitUntil([&] { return int(page->sonuclar().size()) == count && !page->araniyor(); }));
    auto *liste = page->findChild<QScrollArea *>(u"sonucListesi"_s);
    // The rectangles are handed over as a function, not as values, because the cards move when the
    // list is scrolled and must be measured afterwards.
    QVERIFY(clearOfFloating(page, liste, [&] {
        QWidget *son = page->kartlar().last();
        // Both the card and its buttons are mapped to the page, the frame the floating button is
        // placed in; their own positions are relative to parents inside the scroll area.
        QList<QRect> parts { QRect(son->mapTo(page, QPoint(0, 0)), son->size()) };
        for (QToolButton *b : son->findChildren<QToolButton *>())
            parts << QRect(b->mapTo(page, QPoint(0, 0)), b->size());
        return parts;
    }));
}

// The demo's place search: pages of 20 with a token, details of one place with its photos, and a
// save from the details holding the result's place id and location.
void TestPotansiyelMusteri::demoSearchAndDetails()
{
    AppFixture app({ .demoFirm = true });
    // The demo's own key, not the "K" of the other tests, since here the demo service itself
    // answers the search.
    yerArama(app, QString::fromLatin1(servis::demo::kPlacesKey));
    Finder f = finder(app, u"eczane"_s, u"Isparta"_s, u"Türkiye"_s);
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && !f.page->sonuclar().empty(); }));
    // Pages of 20, 20 and 5 make 45, with a wait before the second and the third.
    QCOMPARE(int(f.page->sonuclar().size()), 45);
    QCOMPARE(*f.beklemeler, 2);
    f.page->kartlar()[6]->findChild<QToolButton *>(u"detayButonu"_s)->click();
    auto *detay = topContent<PotansiyelMusteriDetay>(app);
    QVERIFY(detay);
    QCOMPARE(detay->fotoAdresleri().size(), 5); // six photos, five shown
    QCOMPARE(detay->sayac(), u"1 / 5"_s);
    // The pictures arrive one after another and a slot holds a null image until its own is there,
    // so the loaded ones are counted until all five are in.
    QVERIFY(waitUntil([&] {
        int n = 0;
        for (const QImage &i : detay->yuklenenler())
            n += i.isNull() ? 0 : 1;
        return n == 5;
    }));
    // The counter starts at the first photo, and this moves it on by one.
    detay->findChild<QToolButton *>(u"sonrakiFoto"_s)->click();
    QCOMPARE(detay->sayacEtiketi()->text(), u"2 / 5"_s);
    buttonIn(detay, u"Kayıt Olarak Ekle"_s)->click();
    QVERIFY(app.waitForSnack(u"Bilgi"_s, u"Kayıt eklendi."_s));
    const Json kayit = lastJson(app, kKaydet);
    // Card 6 is the seventh card and its id ends in 6, as the demo numbers its pharmacies from 0.
    // The id and the latitude have to come from the search result: the details request, spelled
    // out in details(), asks for neither.
    QCOMPARE(json::stringOr(kayit, "placeId"), u"demo-pharmacy-6"_s);
    QVERIFY(!kayit.at("enlem").is_null());
    QCOMPARE(json::stringOr(kayit, "aramaMetni"), u"eczane Isparta Türkiye"_s);
    // The demo firm starts with two prospects, the ones prospectList() counts, and the save adds
    // the third.
    QCOMPARE(app.service().store().rows(u"PotansiyelMusteri"_s).size(), 3u);
}

void TestPotansiyelMusteri::details_data()
{
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<int>("fotolar"); // -1: no page opens
    QTest::addColumn<QString>("sayac");
    // Eight photos, the second without a reference. The first five are taken and only then is the
    // one without a reference dropped, which leaves r0, r2, r3 and r4. Dropping first would let r5
    // in and give 5 instead of 4.
    const QString sekiz = uR"([{"photo_reference":"r0"},{"width":4},{"photo_reference":"r2"},{"photo_reference":"r3"},)"
                          uR"({"photo_reference":"r4"},{"photo_reference":"r5"},{"photo_reference":"r6"},{"photo_reference":"r7"}])"_s;
    QTest::newRow("eight, second without reference") << u"{\"status\":\"OK\",\"result\":{\"name\":\"Şifa\",\"rating\":4.5,\"photos\":"_s + sekiz + u"}}"_s
                                                     << 4 << u"1 / 4"_s;
    // With a single photo there is nothing to leaf through, so the counter text is empty, as it is
    // with none.
    QTest::newRow("one photo") << u"{\"status\":\"OK\",\"result\":{\"name\":\"Şifa\",\"photos\":[{\"photo_reference\":\"r0\"}]}}"_s << 1 << QString();
    QTest::newRow("no photos") << u"{\"status\":\"OK\",\"result\":{\"name\":\"Şifa\"}}"_s << 0 << QString();
    QTest::newRow("NOT_FOUND") << u"{\"status\":\"NOT_FOUND\"}"_s << -1 << QString();
}

void TestPotansiyelMusteri::details()
{
    QFETCH(QString, cevap);
    QFETCH(int, fotolar);
    QFETCH(QString, sayac);
    AppFixture app;
    yerArama(app, u"K"_s);
    sayfalar(app, { yerCevabi(sayfa({ u"yer 1"_s })) });
    app.service().on(kDetay, [cevap](const servis::Request &) { return yerCevabi(parsed(cevap)); });
    app.service().on(kFoto, [](const servis::Request &) { return servis::pngReply(QColor(0x33, 0x66, 0x99)); });
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && f.page->sonuclar().size() == 1; }));
    f.page->kartlar()[0]->findChild<QToolButton *>(u"detayButonu"_s)->click();
    QVERIFY(waitUntil([&] { return app.service().requests(kDetay).size() == 1; }));
    // The id is encoded, "yer 1" as yer%201, but the commas between the field names stay plain. A
    // field the details page is to show must be in this list, or the answer will not hold it.
    QCOMPARE(app.service().lastRequest(kDetay).query,
        u"place_id=yer%201&fields=name,formatted_phone_number,formatted_address,website,rating,user_ratings_total,"
        "types,photos,opening_hours&key=K"_s);
    if (fotolar < 0) {
        // Lets the answer be handled first, because the finder is also on top before a details
        // page could have opened.
        QTest::qWait(0);
        QVERIFY(waitUntil([&] { return app.top()->content() == f.page; }));
        // Being on top is not enough: no details page may exist anywhere in the window, not even
        // beneath the finder.
        QVERIFY(!f.page->window()->findChild<PotansiyelMusteriDetay *>());
        return;
    }
    auto *detay = topContent<PotansiyelMusteriDetay>(app);
    QVERIFY(detay);
    QCOMPARE(int(detay->fotoAdresleri().size()), fotolar);
    QCOMPARE(detay->sayac(), sayac);
    if (fotolar > 0) {
        // The key is part of each photo's address too, so these addresses are as confidential as
        // the search's own.
        QCOMPARE(detay->fotoAdresleri()[0], app.service().baseUrl() + u"/maps/api/place/photo?maxwidth=800&photoreference=r0&key=K"_s);
        QVERIFY(waitUntil([&] { return !detay->yuklenenler().constLast().isNull(); }));
    } else {
        // Without photos the page shows a placeholder instead of an empty strip.
        QVERIFY(detay->findChild<QLabel *>(u"yerTutucu"_s));
    }
    // The title is the name from the details, not the "Yer yer 1" the search result carried.
    QCOMPARE(detay->title(), u"Şifa"_s);
}

// A place photo of many pixels is decoded at the size it is shown (a JPEG at a fraction of its
// pixels): about 15 MB, where a whole decode of 32.5 megapixels of grey holds 32 MB and its smooth
// scale a copy of 4 bytes a pixel.
void TestPotansiyelMusteri::photoOfManyPixels()
{
    AppFixture app;
    tekFotografliYer(app, manyPixels(kManyPixels, "jpeg"), "image/jpeg");
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && f.page->sonuclar().size() == 1; }));
    f.page->kartlar()[0]->findChild<QToolButton *>(u"detayButonu"_s)->click();
    PotansiyelMusteriDetay *detay = nullptr;
    // The search runs before the measurement so that only the page and its photo are counted. A
    // QVERIFY that fails in here leaves just this lambda, which is why the pointer is checked
    // again afterwards.
    const Cost cost = costOf([&] {
        detay = topContent<PotansiyelMusteriDetay>(app);
        QVERIFY(detay && waitUntil([&] { return !detay->yuklenenler().constFirst().isNull(); }));
    });
    QVERIFY(detay);
    // The picture is square. To cover 800 x 260 its width has to reach 800, and its height follows
    // to 800; what stands out above and below is not cut from the stored image.
    QCOMPARE(detay->yuklenenler().constFirst().size(), QSize(800, 800)); // covering 800 x 260
    // 24 MB lies between the two costs: above the 15 of a reduced decode, below the 32 of a whole
    // one, so falling back to the whole decode fails here.
    QVERIFY2(cost.peakBytes < (24 << 20), qPrintable(QString::number(cost.peakBytes)));
}

// A place photo is decoded on a worker: the interface thread decodes no picture meanwhile, and takes
// no turn as long as the decode.
void TestPotansiyelMusteri::photoDecodedOnAWorker()
{
    const QByteArray png = slowPicture();
    // The yardstick is measured on this machine, before any counter starts, so the test holds on
    // slow and fast machines alike.
    const qint64 decode = decodeCpuMs(png);
    AppFixture app;
    tekFotografliYer(app, png, "image/png");
    // The photo's answer is held back until the counters below run; otherwise it could be decoded
    // before anyone was measuring.
    app.service().hold(kFoto);
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && f.page->sonuclar().size() == 1; }));
    f.page->kartlar()[0]->findChild<QToolButton *>(u"detayButonu"_s)->click();
    PotansiyelMusteriDetay *detay = topContent<PotansiyelMusteriDetay>(app);
    QVERIFY(detay);
    QVERIFY(waitUntil([&] { return app.service().requests(kFoto).size() == 1; }));
    // Started only after the page has opened and its photo request has arrived, so building the
    // page is not counted as a long turn.
    LongestTurn turn;
    const DecodesHere decodes;
    app.service().release(kFoto);
    QVERIFY(waitUntil([&] { return !detay->yuklenenler().constFirst().isNull(); }));
    QCOMPARE(decodes.count(), 0);
    // Decoding on the interface thread would make one turn at least as long as the decode. Half of
    // it leaves room for ordinary work: with a decode of 200 ms, turns up to 99 pass.
    QVERIFY2(turn.ms() < decode / 2, qPrintable(QString::number(turn.ms()) + u" ms; the decode "_s + QString::number(decode)));
}

void TestPotansiyelMusteri::answersPastTheLimit_data()
{
    QTest::addColumn<QString>("part"); // what answers past its limit
    QTest::newRow("a page of results") << u"search"_s;
    QTest::newRow("a page of results without end") << u"endless search"_s;
    QTest::newRow("a place's details") << u"details"_s;
    QTest::newRow("a photo") << u"photo"_s;
}

// An answer of the place search past its limit (1 MB here, a photo's too) is not read: a page of results
// ends the search with the reason, a place's details open nothing, a photo keeps its placeholder.
void TestPotansiyelMusteri::answersPastTheLimit()
{
    QFETCH(QString, part);
    LoweredDownloadLimits limits;
    // With a limit of 1 MB a small answer can pass it, and the message can be checked to the
    // letter.
    limits->placeAnswer = 1 << 20;
    limits->picture = kTestPictureLimit;
    AppFixture app;
    yerArama(app, u"K"_s);
    // The head opens a valid object and then a text that never closes, so the size has to be
    // noticed while data still arrives; waiting for the end of the answer would take forever.
    StreamingServer endless({ .contentType = "application/json", .head = R"({"status":"OK","results":[],"x":")" });
    if (part == u"endless search"_s) {
        // Only the address changes, and after yerArama(), which would otherwise set it back to the
        // fixture's service.
        InstallationSettings s = InstallationSettings::get();
        s.yerAramaAdres = endless.baseUrl();
        InstallationSettings::set(s);
    }
    // A JSON object padded past the limit.
    const auto large = [](Json body) {
        // The padding alone is 1048576 bytes, exactly the limit, and the rest of the object takes
        // the answer past it. The body stays valid JSON, so only its size can be the cause of a
        // refusal.
        body.as_object()["x"] = std::string(size_t(1 << 20), ' ');
        return yerCevabi(body);
    };
    // Only the part named by the row is oversized. The others answer normally, so that the test
    // gets as far as the one it is about.
    sayfalar(app, { part == u"search"_s ? large(sayfa({ u"yer 1"_s })) : yerCevabi(sayfa({ u"yer 1"_s })) });
    const Json detay = parsed(uR"({"status":"OK","result":{"name":"Şifa","photos":[{"photo_reference":"r0"},{"photo_reference":"r1"}]}})"_s);
    app.service().on(kDetay, [&](const servis::Request &) { return part == u"details"_s ? large(detay) : yerCevabi(detay); });
    app.service().on(kFoto, [part](const servis::Request &r) {
        // Just r0 is padded and r1 stays small. The blanks follow the end of the picture, which
        // would decode all the same, so an empty slot for r0 comes from the size.
        servis::Reply photo = servis::pngReply(QColor(0x33, 0x66, 0x99));
        if (part == u"photo"_s && r.query.contains(u"photoreference=r0"_s))
            photo.body += QByteArray(kTestPictureLimit, ' ');
        return photo;
    });
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    // Matches both "search" and "endless search", which must end with the same message and without
    // results.
    if (part.endsWith(u"search"_s)) {
        Route *r = app.waitForTitle(u"Hata"_s);
        QVERIFY(r);
        QCOMPARE(r->text(), u"Yanıt çok büyük: 1 MB sınırını aşıyor"_s);
        QVERIFY(f.page->sonuclar().empty());
        return;
    }
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && f.page->sonuclar().size() == 1; }));
    if (part == u"details"_s) {
        // Two layers: the outer value says that the call ended, the empty inner one that it
        // brought no details. The call is made directly, so no page has to be watched for not
        // opening.
        const auto detay = resultOf(f.page->detayCek(u"yer 1"_s));
        QVERIFY(detay && !*detay);
        QCOMPARE(app.service().requests(kDetay).size(), 1);
        return;
    }
    f.page->kartlar()[0]->findChild<QToolButton *>(u"detayButonu"_s)->click();
    auto *detaySayfasi = topContent<PotansiyelMusteriDetay>(app);
    QVERIFY(detaySayfasi);
    // r1 filling its slot shows that the refused r0 does not stop the photos after it.
    QVERIFY(waitUntil([&] { return !detaySayfasi->yuklenenler().constLast().isNull(); }));
    QVERIFY(detaySayfasi->yuklenenler().constFirst().isNull());
}

void TestPotansiyelMusteri::searchTransfers_data()
{
    // The rows come from the transfer helpers. They are shared in kind with the photo test below,
    // which asks for them with "png".
    transferRows(u"json"_s);
}

// A page of the place search ends whatever its transfer does (compressed, corrupt, over HTTP/2,
// redirected): read when it is within its limit, else with the reason; what the process holds
// meanwhile stays near that limit (and its decoding's cost when it is read).
void TestPotansiyelMusteri::searchTransfers()
{
    const TransferRow row = transferRow();
    // Some machines cannot run this server; the row is then skipped with the reason, not failed.
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    LoweredDownloadLimits limits;
    limits->placeAnswer = row.limit;
    AppFixture app;
    yerArama(app, u"K"_s);
    InstallationSettings s = InstallationSettings::get();
    // The address itself selects the row's case, so it replaces the one yerArama() has set, while
    // the key stays.
    s.yerAramaAdres = server.url(row);
    InstallationSettings::set(s);
    LoweredStallTime stallTime(row);
    // The client is called directly, without a finder, so the memory and the turns measured below
    // belong to the transfer and not to cards.
    YerAramaIstemcisi client;
    // Shared with the call: one that never ends on its own is ended when the client goes.
    const auto result = std::make_shared<std::optional<YerAramaIstemcisi::Cevap>>();
    LongestTurn stalls;
    const qint64 peak = peakHeldBytes([&] {
        // A coroutine copies its parameters into its own frame, but captures live in the lambda,
        // which is a temporary gone after this statement. So the client and the result are passed
        // in, not captured.
        auto task = [](YerAramaIstemcisi *c, std::shared_ptr<std::optional<YerAramaIstemcisi::Cevap>> out) -> QCoro::Task<void> {
            *out = co_await c->getir(u"/maps/api/place/textsearch/json"_s, { { u"query"_s, u"eczane"_s } });
        }(&client, result);
        busyWhenSent(server, row);
        // The outcome of the wait is left aside here, because a failure inside this lambda would
        // not end the test; the empty result is reported after the measurement.
        waitUntil([&] { return result->has_value(); });
    });
    QVERIFY2(*result, "the search never ended");
    QVERIFY2(withinStall(row, stalls), qPrintable(QString::number(stalls.ms())));
    const YerAramaIstemcisi::Cevap *cevap = &**result;
    // A body is there exactly when the row should load. In the other rows it is absent and the
    // reason stands in "hata": the text with the limit for an answer too large, some text for any
    // other failure.
    QCOMPARE(cevap->govde.has_value(), row.outcome == Outcome::loads);
    if (row.outcome == Outcome::loads)
        QCOMPARE(json::stringOr(*cevap->govde, "status"), u"OK"_s);
    else if (row.outcome == Outcome::tooLarge)
        QCOMPARE(cevap->hata, BoundedBody::tooLargeText(row.limit));
    else
        QVERIFY(!cevap->hata.isEmpty());
    // A page read whole is decoded (as text, then as JSON) at a few times its size.
    QVERIFY2(peak < (row.outcome == Outcome::loads ? 6 : 3) * row.limit, qPrintable(QString::number(peak)));
}

void TestPotansiyelMusteri::photoTransfers_data()
{
    transferRows(u"png"_s);
}

// A place's photo ends whatever its transfer does, with its bytes when it is within its limit, else
// none; what the process holds meanwhile stays near that limit.
void TestPotansiyelMusteri::photoTransfers()
{
    const TransferRow row = transferRow();
    TransferServer server;
    if (!server.unavailable().isEmpty())
        QSKIP(qPrintable(server.unavailable()));
    LoweredDownloadLimits limits;
    // Photos have a limit of their own, separate from the one for search answers.
    limits->picture = row.limit;
    AppFixture app;
    yerArama(app, u"K"_s);
    LoweredStallTime stallTime(row);
    YerAramaIstemcisi client;
    const auto photo = std::make_shared<std::optional<QByteArray>>();
    LongestTurn stalls;
    const qint64 peak = peakHeldBytes([&] {
        // The address is passed by value for the same reason as in searchTransfers(): the
        // coroutine keeps its own copy, while the temporary string and the lambda are gone after
        // the statement.
        auto task = [](YerAramaIstemcisi *c, QString url, std::shared_ptr<std::optional<QByteArray>> out) -> QCoro::Task<void> {
            *out = co_await c->baytlar(url);
        }(&client, server.url(row) + u"/foto"_s, photo);
        busyWhenSent(server, row);
        waitUntil([&] { return photo->has_value(); });
    });
    QVERIFY2(*photo, "the photo never ended");
    QVERIFY2(withinStall(row, stalls), qPrintable(QString::number(stalls.ms())));
    // A photo that fails comes back as an empty array with no reason attached, unlike a page of
    // results, so a size of 0 is the mark of failure.
    QCOMPARE((*photo)->size(), row.outcome == Outcome::loads ? row.bytes : 0);
    // One factor for all rows, as the bytes are handed over undecoded; a page of results that
    // loads is allowed six times its limit.
    QVERIFY2(peak < 3 * row.limit, qPrintable(QString::number(peak)));
}

// A search started while a place's details load empties and refills the results: the details and
// their save stay with the place that was chosen and the search that found it.
void TestPotansiyelMusteri::detailsAfterNewSearch()
{
    AppFixture app({ .demoFirm = true });
    yerArama(app, u"K"_s);
    // Neither page has a token, so each search takes one reply: the first finds a and b, the
    // second x and y.
    sayfalar(app, { yerCevabi(sayfa({ u"a"_s, u"b"_s })), yerCevabi(sayfa({ u"x"_s, u"y"_s })) });
    app.service().on(kDetay, [](const servis::Request &) {
        return yerCevabi(parsed(u"{\"status\":\"OK\",\"result\":{\"name\":\"Şifa\"}}"_s));
    });
    app.service().hold(kDetay); // answered once the new search has shown its results
    Finder f = finder(app, u"eczane"_s, u"Merkez"_s, QString());
    f.page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && f.page->sonuclar().size() == 2; }));
    // Card 1 is b. After the second search the same position holds y, so a page that remembered
    // the position instead of the place would save the wrong one.
    f.page->kartlar()[1]->findChild<QToolButton *>(u"detayButonu"_s)->click();
    // The details must already be under way before the new search starts, or the overlap this test
    // is about would not occur.
    QVERIFY(waitUntil([&] { return app.service().requests(kDetay).size() == 1; }));
    type(f.page->anahtarKelime(), u"market"_s);
    f.page->araButonu()->click();
    // Both searches find two places, so the number cannot show which results are listed; the ids
    // can.
    QVERIFY(waitUntil([&] { return !f.page->araniyor() && adlar(f.page->sonuclar()) == QStringList { u"x"_s, u"y"_s }; }));
    app.service().release(kDetay);
    auto *detay = topContent<PotansiyelMusteriDetay>(app);
    QVERIFY(detay);
    QCOMPARE(detay->title(), u"Şifa"_s);
    // This test sets no answer for the save, which the demo firm takes care of.
    buttonIn(detay, u"Kayıt Olarak Ekle"_s)->click();
    QVERIFY(waitUntil([&] { return app.service().requests(kKaydet).size() == 1; }));
    // Both the place and the words must be the old ones, although the fields now say "market" and
    // the list holds x and y.
    QCOMPARE(json::stringOr(lastJson(app, kKaydet), "placeId"), u"b"_s);
    QCOMPARE(json::stringOr(lastJson(app, kKaydet), "aramaMetni"), u"eczane Merkez"_s);
}

void TestPotansiyelMusteri::savedWithItsSearch_data()
{
    QTest::addColumn<QString>("kayit"); // how the found place is saved
    QTest::newRow("Kaydet") << u"tek"_s;
    QTest::newRow("Tümünü Kaydet") << u"tumu"_s;
    QTest::newRow("from the details") << u"detay"_s;
}

// The search fields are edited while a search waits before its second page: the page is asked with
// the search's own words, and the places it found are saved with them.
void TestPotansiyelMusteri::savedWithItsSearch()
{
    QFETCH(QString, kayit);
    AppFixture app;
    yerArama(app, u"K"_s);
    sayfalar(app, { yerCevabi(sayfa({ u"A"_s }, u"t1"_s)), yerCevabi(sayfa({ u"B"_s })) });
    app.service().on(kDetay,
        [](const servis::Request &) { return yerCevabi(parsed(u"{\"status\":\"OK\",\"result\":{\"name\":\"Şifa\"}}"_s)); });
    app.service().on(kKaydet, [](const servis::Request &) { return servis::Reply::json(zarf(true)); });
    // Only the page is kept. The counting wait that finder() set is replaced below, before the
    // search starts.
    PotansiyelMusteriBulPage *page = finder(app, u"eczane"_s, u"Merkez"_s, QString()).page;
    QPointer<PotansiyelMusteriBulPage> izle(page);
    // Runs between the two pages, as a user typing during the pause would. The weak pointer keeps
    // it from touching a page that has been closed.
    page->setSayfaBeklemesi([izle]() -> QCoro::Task<void> {
        if (izle) {
            type(izle->anahtarKelime(), u"market"_s);
            type(izle->ulke(), u"Türkiye"_s);
        }
        co_return;
    });
    page->araButonu()->click();
    QVERIFY(waitUntil([&] { return !page->araniyor() && page->sonuclar().size() == 2; }));
    const auto istekler = app.service().requests(kArama);
    QCOMPARE(istekler.size(), 2);
    // The second page still asks for "eczane Merkez". A token belongs to the search it came from,
    // so it must not go out with the new words.
    QCOMPARE(istekler[1].query, u"query=eczane%20Merkez&pagetoken=t1&key=K"_s);
    QCOMPARE(page->aramaMetni(), u"market Merkez Türkiye"_s); // what was typed stays in the fields
    int beklenen = 1;
    if (kayit == u"tek"_s) {
        // Card 1 is B, found after the fields were changed and so the one more likely to pick up
        // the new words.
        page->kartlar()[1]->findChild<QToolButton *>(u"kaydetButonu"_s)->click();
    } else if (kayit == u"tumu"_s) {
        page->tumunuKaydet();
        QVERIFY(app.waitForTitle(u"Onay"_s));
        QVERIFY(app.press(u"Evet"_s));
        // Saving all sends both A and B, the other two ways one place each.
        beklenen = 2;
    } else {
        page->kartlar()[1]->findChild<QToolButton *>(u"detayButonu"_s)->click();
        auto *detay = topContent<PotansiyelMusteriDetay>(app);
        QVERIFY(detay);
        buttonIn(detay, u"Kayıt Olarak Ekle"_s)->click();
    }
    QVERIFY(waitUntil([&] { return app.service().requests(kKaydet).size() == beklenen; }));
    // Each save is checked, so A, found before the edit, and B, found after it, must both carry
    // the search's words.
    for (const servis::Request &r : app.service().requests(kKaydet))
        QCOMPARE(json::stringOr(r.json(), "aramaMetni"), u"eczane Merkez"_s);
}

// An existing prospect: switch left off, a rating with a comma, status and address cleared; its
// latitude shows as its field reads it back and goes back as stored.
void TestPotansiyelMusteri::prospectForm()
{
    AppFixture app;
    app.service().answer(kKaydet, zarf(true));
    // The blanks around the name and the missing "kayitYapildiMi" and "simdiAcikMi" are
    // deliberate; the checks on the saved body below come back to them.
    const TblPotansiyelMusteri kayit = TblPotansiyelMusteri::fromJson(parsed(
        u"{\"id\":9,\"isyeriAdi\":\" Gül Eczanesi \",\"isletmeDurumu\":\"OPERATIONAL\",\"tamAdres\":\"Adres\",\"puan\":3.5,"
        "\"enlem\":41.008,\"placeId\":\"p9\",\"olusturmaTarihi\":\"2025-01-02T03:04:05.000\"}"_s));
    bool bitti = false;
    QVariant sonuc;
    // Everything is captured by reference, the lambda included in its own coroutine's lifetime: it
    // has a name and lives to the end of the test, so the captures are still there when the page
    // closes and the coroutine goes on.
    auto run = [&]() -> QCoro::Task<void> {
        sonuc = co_await Ortak::navPush(new PotansiyelMusteriFormPage(kayit));
        bitti = true;
    };
    auto task = run();
    auto *form = topContent<PotansiyelMusteriFormPage>(app);
    QVERIFY(form);
    // An id other than 0 makes this an edit, with its own title and button text;
    // prospectFormName() shows the title for id 0.
    QCOMPARE(form->title(), u"Düzenle"_s);
    QCOMPARE(form->kaydetButonu()->text(), u"Güncelle"_s);
    // Numbers are shown with a decimal comma, so the stored 41.008 reads 41,008. That is a
    // fraction, not forty-one thousand, and it must survive the way back unchanged.
    QCOMPARE(form->alan(u"enlem"_s)->text(), u"41,008"_s);
    type(form->alan(u"puan"_s), u"4,5"_s);
    type(form->alan(u"isletmeDurumu"_s), QString());
    type(form->alan(u"tamAdres"_s), QString());
    form->kaydetButonu()->click();
    // The coroutine goes on only when the form has closed; the value it hands back is true after a
    // save.
    QVERIFY(waitUntil([&] { return bitti; }));
    QCOMPARE(sonuc, QVariant(true));
    QVERIFY(app.waitForSnack(u"Bilgi"_s, u"Güncellendi."_s));
    const Json body = lastJson(app, kKaydet);
    QCOMPARE(yaz(body.at("puan")), u"4.5"_s);
    QCOMPARE(yaz(body.at("enlem")), u"41.008"_s);
    // Two cleared texts end differently: the status is optional and becomes null, the address is
    // saved as an empty text.
    QCOMPARE(yaz(body.at("isletmeDurumu")), u"null"_s);
    QCOMPARE(yaz(body.at("tamAdres")), u"\"\""_s);
    // The blanks around the stored name are trimmed on saving, though the field was not touched.
    QCOMPARE(json::stringOr(body, "isyeriAdi"), u"Gül Eczanesi"_s);
    QCOMPARE(yaz(body.at("kayitYapildiMi")), u"false"_s);
    // The record had no value here, and record() shows that it would stay null. The form writes
    // what its switch shows, so saving turns null into false.
    QCOMPARE(yaz(body.at("simdiAcikMi")), u"false"_s);
    QCOMPARE(json::stringOr(body, "kayitTarihi"), Ortak::isoText(app.clock().now()));
    QCOMPARE(json::stringOr(body, "guncellemeTarihi"), Ortak::isoText(app.clock().now()));
    // The creation date keeps its stored value while the two dates above take the present time.
    QCOMPARE(json::stringOr(body, "olusturmaTarihi"), u"2025-01-02T03:04:05.000"_s);
}

void TestPotansiyelMusteri::prospectFormName()
{
    AppFixture app;
    auto *form = new PotansiyelMusteriFormPage(TblPotansiyelMusteri::fromJson(parsed(u"{\"id\":0}"_s)));
    app.showPage(form);
    QCOMPARE(form->title(), u"Yeni Potansiyel Müşteri"_s);
    // A name of blanks counts as missing, and the form refuses it before anything is sent.
    type(form->alan(u"isyeriAdi"_s), u"   "_s);
    form->kaydetButonu()->click();
    Route *r = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    QCOMPARE(r->text(), u"İşyeri adı zorunludur."_s);
    QCOMPARE(app.service().requests(kKaydet).size(), 0);
}

// A number that cannot be read is refused at its field, never saved empty.
void TestPotansiyelMusteri::prospectFormUnreadable_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    // Each text begins with something readable. A reader that stopped at the first strange
    // character would save 4.5, 41.008 or 28 without a word; the whole text has to be a number.
    QTest::newRow("rating") << u"puan"_s << u"4,5 yıldız"_s << u"Puan"_s;
    QTest::newRow("latitude, point after the comma") << u"enlem"_s << u"41,008.5"_s << u"Enlem"_s;
    QTest::newRow("longitude") << u"boylam"_s << u"28°58'"_s << u"Boylam"_s;
}

void TestPotansiyelMusteri::prospectFormUnreadable()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, label);
    AppFixture app;
    // A save would be accepted, so the form's own check is what has to stop it.
    app.service().answer(kKaydet, zarf(true));
    auto *form = new PotansiyelMusteriFormPage(
        TblPotansiyelMusteri::fromJson(parsed(u"{\"id\":9,\"isyeriAdi\":\"Gül Eczanesi\",\"puan\":3.5}"_s)));
    app.showPage(form);
    type(form->alan(key), text);
    form->kaydetButonu()->click();
    Route *r = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(r);
    // The message names the field by its label, so the user knows which of several numbers is
    // meant.
    QCOMPARE(r->text(), label + u": sayı okunamadı."_s);
    QVERIFY(app.press(u"Tamam"_s));
    QCOMPARE(app.service().requests(kKaydet).size(), 0);
    // The text stays as typed, so it can be corrected instead of written anew.
    QCOMPARE(form->alan(key)->text(), text);
}

void TestPotansiyelMusteri::prospectList()
{
    AppFixture app({ .demoFirm = true });
    // This page is only checked for its type and is never shown, so the test owns it. The list
    // page below is handed to showPage() instead.
    std::unique_ptr<QWidget> bul(buildPage(u"potansiyel_musteri_bul"_s));
    QVERIFY(qobject_cast<PotansiyelMusteriBulPage *>(bul.get()));
    auto *list = qobject_cast<PotansiyelMusteriListelePage *>(buildPage(u"potansiyel_musteriler"_s));
    QVERIFY(list);
    app.showPage(list);
    QVERIFY(loaded(list));
    // The first load asks without a search text and with id 0.
    QCOMPARE(lastJson(app, kListe), parsed(u"{\"aranan\":\"\",\"id\":0}"_s));
    QCOMPARE(int(list->rows().size()), 2);
    QCOMPARE(list->rows().at(0).as_object().size(), 30u);
    QVERIFY(tapRowWithId(list, 2));
    auto *form = topContent<PotansiyelMusteriFormPage>(app);
    QVERIFY(form);
    // The stored value of prospect 2 has reached the form's switch, which is on.
    QVERIFY(form->kayitYapildi()->toggleValue());
    form->kaydetButonu()->click();
    // The second load is the one the save brings about; waiting for the first again would return
    // at once with the old rows.
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastJson(app, kListe), parsed(u"{\"aranan\":\"\",\"id\":0}"_s));
}

// In a narrow window: a search typed in the list's box, a row opened and saved: the list loads again
// without the search, and the box no longer shows it.
void TestPotansiyelMusteri::narrowListSearchClearedAfterSave()
{
    AppFixture app({ .windowSize = QSize(600, 800), .demoFirm = true });
    auto *list = new PotansiyelMusteriListelePage;
    app.showPage(list);
    QVERIFY(loaded(list));
    QLineEdit *kutu = list->table()->toolbar()->searchBox();
    QVERIFY(kutu && kutu->isVisible());
    // The keys are sent to the box, which needs the focus for the Return that starts the search.
    kutu->setFocus();
    QTest::keyClicks(kutu, u"Deniz"_s);
    QTest::keyClick(kutu, Qt::Key_Return);
    // The loads are counted from the opening: the first shows the list, the second comes from the
    // search, the third from the save.
    QVERIFY(loaded(list, 2));
    QCOMPARE(lastJson(app, kListe), parsed(u"{\"aranan\":\"Deniz\",\"id\":0}"_s));
    QCOMPARE(int(list->rows().size()), 1);
    // Prospect 2 is the one row the search leaves, so the row saved is one that matched the search
    // about to be cleared.
    QVERIFY(tapRowWithId(list, 2));
    auto *form = topContent<PotansiyelMusteriFormPage>(app);
    QVERIFY(form);
    form->kaydetButonu()->click();
    QVERIFY(loaded(list, 3));
    QCOMPARE(lastJson(app, kListe), parsed(u"{\"aranan\":\"\",\"id\":0}"_s));
    // Both prospects are back. Had the box been emptied without a new load, one row would remain;
    // had the load alone dropped the search, the box would still read "Deniz".
    QCOMPARE(int(list->rows().size()), 2);
    QCOMPARE(kutu->text(), QString());
}

// Supplies main() with the application object the widgets need. The .moc file is included after it
// because the test class, with its Q_OBJECT, is declared in a source file and not in a header.
QTEST_MAIN(TestPotansiyelMusteri)
#include "tst_potansiyel_musteri.moc"
