/*
 * Drives the e-invoice client, its list, viewer, save and send screens against a fixture whose
 * service returns canned answers or runs a demo store. A typical test sets the answers first,
 * shows a page, waits on a signal or a dialog title, then compares labels, dialog texts and the
 * JSON the service received. The order matters: an answer must be in place before the page or call
 * that asks for it, and a spy must exist before the event it counts. Helpers in the anonymous
 * namespaces build answers, read widgets and swap opener slots, which are shared by the whole
 * process and so have to be put back.
 */
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/record.editor.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/list.page.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/efatura.back.h"
#include "yardimci/pim.fis.mobile.list.h"
#include "library/services/openers.h"
#include "pages/anasayfa/build.page.h"
#include "pages/e-fatura/back/efatura.goruntu.h"
#include "pages/e-fatura/gelen/gelen.fatura.kaydet.dialog.h"
#include "pages/e-fatura/gelen/gelen.faturalar.sayfasi.h"
#include "pages/e-fatura/giden/gonderilen.faturalar.sayfasi.h"
#include "pages/e-fatura/gonder/ebelge.gonder.h"
#include "platform/doubles.dialogs.h"
#include "platform/downloads.h"
#include "platform/pdf.view.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>

#include <boost/json.hpp>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The parse result is dereferenced without a check, so the text has to be valid JSON. It is meant
// for literals written in the tests.
Json parsed(const char *text)
{
    return *json::parse(std::string_view(text));
}

// Walks the route's content through every level of children and keeps the texts in the order the
// buttons are found, so a comparison checks the order of menu entries as well as their presence.
// Buttons without text, such as icon buttons, are left out.
QStringList secenekler(Route *r)
{
    QStringList out;
    for (QAbstractButton *b : r->content()->findChildren<QAbstractButton *>())
        if (!b->text().isEmpty())
            out << b->text();
    return out;
}

// The list rows of the integrator's answer.
Json itemsCevabi(JsonArray items)
{
    // The rows sit three levels down, at resultObject, value, items. An empty array gives a
    // successful answer with no rows, which is what the tests use when the list itself does not
    // matter.
    return JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "value", JsonObject { { "items", std::move(items) } } } } } };
}

// A label that does not exist and a label with no text both give an empty string. A comparison
// with a non-empty text therefore also proves that the label is there.
QString etiket(QWidget *root, const QString &name)
{
    auto *l = root->findChild<QLabel *>(name);
    return l ? l->text() : QString();
}

// A client call's outcome as the screens read it: "ok: " + value, or "hata: " + the bare message.
template <class T> QString ozet(const EFaturaSonucu<T> &s, const std::function<QString(const T &)> &metin)
{
    // The value is dereferenced only on the success branch. Both branches keep their prefix when
    // the text is empty, so "ok: " and "hata: " alone still tell success from failure.
    return s.basarili() ? u"ok: "_s + metin(*s.deger) : u"hata: "_s + efaturaHataMetni(s.yazili());
}

// Shared by the two viewer tests that load through the service; the tests that pass their own
// loader do not use it.
const QString kPdfYolu = u"/VuviEFatura/FaturaGoruntu"_s;

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. No state is kept in the class, so each test builds what
// it needs as local variables.
class TestEFatura : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void client_data();
    void client();
    void listWithoutItems();
    void taxpayerUpdateRefused();
    void states_data();
    void states();
    void sentMenu();
    void credits_data();
    void credits();
    void linkFailureLeavesClipboard();
    void ranges();
    void hundredRows();
    void viewerFailures_data();
    void viewerFailures();
    void viewerShowsSavesAndPrints();
    void viewerSaveFailure();
    void directSave();
    void saveNeedsWarehouse();
    void unmatchedLines();
    void reviewPath();
    void newCardsMatch();
    void sendOpening();
    void singleSend_data();
    void singleSend();
    void bulkSend();
    void sendNarrow();
    void bulkGoesOnAfterClose();
    void demoSendAndResend();
    void pagesByKey();
};

// Each row names the call, the path it uses, the raw answer and the expected summary. The rows pin
// the difference between a missing message, which gets the call's own default text, and a message
// that is present, which is shown as it came.
void TestEFatura::client_data()
{
    QTest::addColumn<QString>("islem");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("beklenen");
    const QString yeniden = u"/VuviEFatura/YenidenGonder"_s;
    const QString arsiv = u"/VuviEFatura/GelenFaturayaArsivle"_s;
    const QString link = u"/VuviEFatura/GeciciLinkOlustur"_s;
    const QString onizle = u"/VuviEFatura/FaturaOnizlePdf"_s;
    QTest::newRow("re-send code 0") << u"yeniden"_s << yeniden << u"{\"resultCode\":0}"_s
                                    << u"ok: Fatura yeniden gönderim kuyruğuna alındı."_s;
    // The result code has to be a JSON number: the text "0" does not count as zero. As the answer
    // carries no message either, the call's default text is expected.
    QTest::newRow("re-send code text") << u"yeniden"_s << yeniden << u"{\"resultCode\":\"0\"}"_s << u"hata: Sunucuya ulaşılamadı."_s;
    QTest::newRow("re-send refused") << u"yeniden"_s << yeniden << u"{\"resultCode\":4,\"resultMessage\":\"Kuyruk dolu\"}"_s
                                     << u"hata: Kuyruk dolu"_s;
    QTest::newRow("archive refused") << u"arsiv"_s << arsiv << u"{\"resultCode\":1}"_s << u"hata: Arşivlenemedi."_s;
    // An empty message is still a message, so it is kept and the summary ends right after the
    // prefix. The row before it has no message at all and gets the default text instead.
    QTest::newRow("archive empty message") << u"arsiv"_s << arsiv << u"{\"resultCode\":1,\"resultMessage\":\"\"}"_s << u"hata: "_s;
    QTest::newRow("archive done") << u"arsiv"_s << arsiv << u"{\"resultCode\":0}"_s << u"ok: "_s;
    // Code 0 is not enough when the call is expected to return something: an empty link is
    // reported as a failure. The empty preview row below holds the same rule.
    QTest::newRow("empty link") << u"link"_s << link << u"{\"resultCode\":0,\"resultObject\":\"\"}"_s
                                << u"hata: Link oluşturulamadı."_s;
    QTest::newRow("link") << u"link"_s << link << u"{\"resultCode\":0,\"resultObject\":\"https://l.test/x\"}"_s
                          << u"ok: https://l.test/x"_s;
    QTest::newRow("empty preview") << u"onizle"_s << onizle << u"{\"resultCode\":0,\"resultObject\":\"\"}"_s
                                   << u"hata: Önizleme alınamadı."_s;
    QTest::newRow("preview refused") << u"onizle"_s << onizle << u"{\"resultCode\":3,\"resultMessage\":\"Taslak yok\"}"_s
                                     << u"hata: Taslak yok"_s;
    // A detail object without a result code is a failure, so a missing code is not read as zero.
    QTest::newRow("detail without code") << u"detay"_s << u"/VuviEFatura/GelenFaturaDetay"_s
                                         << u"{\"resultObject\":{}}"_s << u"hata: Fatura detayı alınamadı."_s;
}

void TestEFatura::client()
{
    QFETCH(QString, islem);
    QFETCH(QString, path);
    QFETCH(QString, cevap);
    QFETCH(QString, beklenen);
    AppFixture f;
    f.service().answer(path, *json::parse(cevap.toUtf8()));
    EFaturaBack back;
    const auto metin = [](const QString &s) { return s; };
    // The summary of the call's result, once it has ended.
    std::optional<QString> sonuc;
    // The calls return tasks of different types, so the lambda is generic and takes the value type
    // from the result's own field. The decltype operand is not evaluated; the task is read only
    // after ended() has confirmed it. If it has not ended, sonuc stays empty and the check below
    // reports that instead of a wrong text.
    const auto ozetle = [&](auto task, auto yazi) {
        using Deger = typename decltype(QCoro::waitFor(task).deger)::value_type;
        if (ended(task))
            sonuc = ozet<Deger>(QCoro::waitFor(task), yazi);
    };
    if (islem == u"yeniden"_s)
        ozetle(back.yenidenGonder(u"E1"_s), metin);
    else if (islem == u"arsiv"_s)
        ozetle(back.gelenFaturayaArsivle(u"E1"_s), [](const bool &) { return QString(); });
    else if (islem == u"link"_s)
        ozetle(back.geciciLinkOlustur(u"E1"_s), metin);
    else if (islem == u"onizle"_s)
        ozetle(back.faturaOnizlePdf(7), metin);
    else
        ozetle(back.gelenFaturaDetay(u"E1"_s), [](const JsonObject &) { return QString(); });
    QVERIFY2(sonuc, "the call did not end");
    QCOMPARE(*sonuc, beklenen);
    // The identifiers travel under their own keys.
    const Json body = f.service().lastRequest(path).json();
    if (islem == u"yeniden"_s)
        QCOMPARE(json::writeText(body), u"{\"invoiceIds\":[\"E1\"]}"_s);
    else if (islem == u"onizle"_s)
        QCOMPARE(json::writeText(body), u"{\"faturaId\":7}"_s);
    else if (islem == u"link"_s)
        QCOMPARE(json::writeText(body), u"{\"documentId\":\"E1\"}"_s);
    else
        QCOMPARE(json::writeText(body), u"{\"invoiceId\":\"E1\"}"_s);
}

// An answer whose value has no items gives an empty list rather than an error. The second half
// sends one row together with result code 1 and still expects that row.
void TestEFatura::listWithoutItems()
{
    AppFixture f;
    f.service().answer(u"/VuviEFatura/GelenFaturaListesi"_s, parsed(R"({"resultCode":0,"resultObject":{"value":{}}})"));
    EFaturaBack back;
    const QDateTime t(QDate(2025, 3, 1), QTime(0, 1));
    auto gelen = back.gelenListele(t, t);
    VERIFY_ENDED(gelen);
    QVERIFY(QCoro::waitFor(gelen).empty());
    f.service().answer(u"/VuviEFatura/GonderilenFaturaListesi"_s, parsed(R"({"resultCode":1,"resultObject":{"value":{"items":[{"invoiceId":"A"}]}}})"));
    auto giden = back.gonderilenListele(t, t);
    VERIFY_ENDED(giden);
    QCOMPARE(QCoro::waitFor(giden).size(), 1u); // the code is not read
}

// The same path is answered twice, since a later answer replaces the earlier one. Code 1 must give
// a false result, and code 0 with an updated count of 2 a true one.
void TestEFatura::taxpayerUpdateRefused()
{
    AppFixture f;
    EFaturaBack back;
    f.service().answer(u"/VuviEFatura/TopluMukellefGuncelle"_s, parsed(R"({"resultCode":1,"resultMessage":"x"})"));
    auto reddedilen = back.topluMukellefGuncelle(JsonArray());
    VERIFY_ENDED(reddedilen);
    QVERIFY(!QCoro::waitFor(reddedilen));
    f.service().answer(u"/VuviEFatura/TopluMukellefGuncelle"_s, parsed(R"({"resultCode":0,"resultObject":2})"));
    auto guncellenen = back.topluMukellefGuncelle(JsonArray());
    VERIFY_ENDED(guncellenen);
    QVERIFY(QCoro::waitFor(guncellenen));
}

// Covers how the status number is found. It may be a number or numeric text, envelopeStatusCode is
// preferred to statusCode, and -1 stands for a row where neither gives a number. Codes without a
// name of their own are shown as "Durum: " with the number in the neutral colour.
void TestEFatura::states_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("rol");
    QTest::newRow("text 7") << u"{\"envelopeStatusCode\":\"7\"}"_s << u"Onaylandı"_s << int(Theme::Role::green);
    QTest::newRow("none") << u"{}"_s << u"Durum: -1"_s << int(Theme::Role::blueGreyDark);
    QTest::newRow("9") << u"{\"envelopeStatusCode\":9}"_s << u"Durum: 9"_s << int(Theme::Role::blueGreyDark);
    // With no envelopeStatusCode in the row, statusCode is used, here as text: "12" becomes 12 and
    // gives the error label in red.
    QTest::newRow("statusCode 12") << u"{\"statusCode\":\"12\"}"_s << u"Hata"_s << int(Theme::Role::red);
    // Both codes are present and disagree. The result follows 6, not 12, so a row whose envelope
    // has moved on does not show the other field's error.
    QTest::newRow("envelope first") << u"{\"envelopeStatusCode\":6,\"statusCode\":12}"_s << u"GİB'e Gönderildi"_s
                                    << int(Theme::Role::accent);
    QTest::newRow("unreadable") << u"{\"envelopeStatusCode\":\"x\"}"_s << u"Durum: -1"_s << int(Theme::Role::blueGreyDark);
}

void TestEFatura::states()
{
    QFETCH(QString, row);
    QFETCH(QString, label);
    QFETCH(int, rol);
    // The state is worked out by a static function from the row alone, so this test needs neither
    // a fixture nor a page.
    const EFaturaDurum d = EFaturaListesi::durum(*json::parse(row.toUtf8()));
    QCOMPARE(d.etiket, label);
    // The enum is compared as an int because the data table stores the role in an int column.
    QCOMPARE(int(d.rol), rol);
}

// Uses two rows that differ in state: the first is in state 12 through statusCode, the second in
// state 7 through envelopeStatusCode. Only the first may be sent again, so the menu has four
// entries for it and three for the other.
void TestEFatura::sentMenu()
{
    AppFixture f;
    f.service().answer(u"/VuviEFatura/GonderilenFaturaListesi"_s,
        itemsCevabi(JsonArray { parsed(R"({"invoiceId":"A1","documentId":"E12","statusCode":"12"})"),
            parsed(R"({"invoiceId":"A2","documentId":"E7","envelopeStatusCode":7})") }));
    auto *page = new GonderilenFaturalarSayfasi;
    // The spy is attached before the page is shown, so the first load cannot be missed. The count
    // of 1 here is the base for the count of 2 after the re-send.
    QSignalSpy listed(page, &EFaturaListesi::listelendi);
    f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    page->satirTiklandi(page->satirlar()[0]);
    Route *menu = f.waitForTitle(u"Ne yapmak istersiniz?"_s);
    QVERIFY(menu);
    QCOMPARE(secenekler(menu),
        (QStringList { u"PDF Görüntüle"_s, u"Yanıt Durumu Sorgula"_s, u"Yeniden Gönder"_s, u"Geçici Link Oluştur"_s }));
    // Re-send: confirmed, the service's message, then a reload.
    f.service().answer(u"/VuviEFatura/YenidenGonder"_s, parsed(R"({"resultCode":0,"resultMessage":"Kuyruğa alındı"})"));
    QVERIFY(f.press(u"Yeniden Gönder"_s));
    QVERIFY(f.waitForTitle(u"Yeniden Gönder"_s));
    QVERIFY(f.press(u"Evet"_s));
    Route *ok = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(ok);
    // The text comes from the answer's resultMessage. When the service sends none, the client uses
    // its own sentence, as the first row of client_data shows.
    QCOMPARE(ok->text(), u"Kuyruğa alındı"_s);
    QVERIFY(f.press(u"Tamam"_s));
    QTRY_COMPARE(listed.size(), 2);
    // Another state: three entries; the answer with "status" only, on one line.
    page->satirTiklandi(page->satirlar()[1]);
    menu = f.waitForTitle(u"Ne yapmak istersiniz?"_s);
    QCOMPARE(secenekler(menu), (QStringList { u"PDF Görüntüle"_s, u"Yanıt Durumu Sorgula"_s, u"Geçici Link Oluştur"_s }));
    f.service().answer(u"/VuviEFatura/YanitDurumuSorgula"_s, parsed(R"({"resultCode":0,"resultObject":[{"status":"Red"}]})"));
    QVERIFY(f.press(u"Yanıt Durumu Sorgula"_s));
    Route *yanit = f.waitForTitle(u"Yanıt Durumu"_s);
    QVERIFY(yanit);
    QCOMPARE(yanit->text(), u"Durum: Red"_s);
    // The query identifies the invoice by its documentId, "E7", although it travels under
    // invoiceIds. The row's own invoiceId, "A2", must not be sent.
    QCOMPARE(json::writeText(f.service().lastRequest(u"/VuviEFatura/YanitDurumuSorgula"_s).json()),
        u"{\"invoiceIds\":[\"E7\"]}"_s);
}

// An empty chip text means that the credit chip stays hidden. This must hold both when data is not
// an object and when it is an object without remainingCredit, so an odd answer shows nothing
// instead of a wrong number.
void TestEFatura::credits_data()
{
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("chip");
    QTest::newRow("data a number") << u"{\"resultCode\":0,\"resultObject\":{\"data\":5}}"_s << QString();
    QTest::newRow("no remainingCredit") << u"{\"resultCode\":0,\"resultObject\":{\"data\":{}}}"_s << QString();
    QTest::newRow("credits") << u"{\"resultCode\":0,\"resultObject\":{\"data\":{\"remainingCredit\":120}}}"_s
                             << u"Kalan Kontör: 120"_s;
}

void TestEFatura::credits()
{
    QFETCH(QString, cevap);
    QFETCH(QString, chip);
    AppFixture f;
    f.service().answer(u"/VuviEFatura/GonderilenFaturaListesi"_s, itemsCevabi({}));
    f.service().answer(u"/VuviEFatura/KalanKontor"_s, *json::parse(cevap.toUtf8()));
    auto *page = new GonderilenFaturalarSayfasi;
    f.showPage(page);
    // kontorGeldi() turns true once the credit answer has been handled, even when it held no
    // usable number. Waiting for it keeps the hidden-chip rows from passing before the answer
    // arrives.
    QTRY_VERIFY(page->kontorGeldi());
    QCOMPARE(page->kontorMetni(), chip);
    QCOMPARE(page->findChild<QWidget *>(u"kontorChip"_s)->isVisible(), !chip.isEmpty());
    if (!chip.isEmpty())
        QCOMPARE(etiket(page, u"kontorMetni"_s), chip);
    // Asked once, beside the first load; a reload does not ask again.
    QSignalSpy listed(page, &EFaturaListesi::listelendi);
    QTest::mouseClick(buttonIn(page, u"Listele"_s), Qt::LeftButton);
    QTRY_COMPARE(listed.size(), 1);
    QCOMPARE(f.service().requests(u"/VuviEFatura/KalanKontor"_s).size(), 1);
}

// The clipboard may change only when a link has come back. The first answer succeeds by its code
// but carries an empty link, so an error dialog is shown and the clipboard stays empty; the second
// carries a link, which is copied.
void TestEFatura::linkFailureLeavesClipboard()
{
    AppFixture f;
    f.service().answer(u"/VuviEFatura/GonderilenFaturaListesi"_s, itemsCevabi({}));
    auto *page = new GonderilenFaturalarSayfasi;
    f.showPage(page);
    f.service().answer(u"/VuviEFatura/GeciciLinkOlustur"_s, parsed(R"({"resultCode":0,"resultObject":""})"));
    page->geciciLinkOlustur(u"E1"_s);
    Route *hata = f.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Link oluşturulamadı."_s);
    QVERIFY(f.clipboard().text().isEmpty());
    // The error dialog has to be closed before the second attempt, so that the page is on top
    // again.
    QVERIFY(f.press(u"Tamam"_s));
    f.service().answer(u"/VuviEFatura/GeciciLinkOlustur"_s, parsed(R"({"resultCode":0,"resultObject":"https://l.test/E1"})"));
    page->geciciLinkOlustur(u"E1"_s);
    QTRY_COMPARE(f.clipboard().text(), u"https://l.test/E1"_s);
}

void TestEFatura::ranges()
{
    AppFixture f;
    // The clock is fixed so that every range has one exact answer. The opening range starts seven
    // days back at the same time of day, 8 March 14:20:05, and ends on 15 March at the last whole
    // second of the day.
    f.clock().set(QDateTime(QDate(2025, 3, 15), QTime(14, 20, 5)));
    const QString yol = u"/VuviEFatura/GelenFaturaListesi"_s;
    f.service().answer(yol, itemsCevabi({}));
    auto *page = new GelenFaturalarSayfasi;
    QSignalSpy listed(page, &EFaturaListesi::listelendi);
    f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    QCOMPARE(json::writeText(f.service().lastRequest(yol).json()),
        u"{\"baslangicTarihi\":\"2025-03-08T14:20:05.000\",\"bitisTarihi\":\"2025-03-15T23:59:59.000\",\"pageIndex\":0,\"pageSize\":100}"_s);
    const auto aralik = [page]() -> QString { return page->tarih1().toString(Qt::ISODate) + u" "_s + page->tarih2().toString(Qt::ISODate); };
    page->hizliAralik(u"Son 30"_s);
    // Thirty days before 15 March 2025 is 13 February. Unlike the opening range, a quick range
    // starts at 00:01 rather than at the current time of day.
    QCOMPARE(aralik(), u"2025-02-13T00:01:00 2025-03-15T23:59:59"_s);
    page->hizliAralik(u"Bu Ay"_s);
    QCOMPARE(aralik(), u"2025-03-01T00:01:00 2025-03-31T23:59:59"_s);
    // February of a leap year checks that the month's end is worked out from the calendar: the
    // range must end on the 29th.
    f.clock().set(QDateTime(QDate(2024, 2, 10), QTime(9, 0)));
    page->hizliAralik(u"Bu Ay"_s);
    QCOMPARE(aralik(), u"2024-02-01T00:01:00 2024-02-29T23:59:59"_s);
    page->hizliAralik(u"Bu Yıl"_s);
    QCOMPARE(aralik(), u"2024-01-01T00:01:00 2024-12-31T23:59:59"_s);
    // Chips load nothing; a picked start is one minute past midnight.
    QCOMPARE(f.service().requests(yol).size(), 1);
    page->tarihSec(true);
    QVERIFY(f.waitForTitle(u"Tarih Seç"_s));
    // The picker is accepted as it opens, so the date stays what it was and only the time of day
    // is under test.
    QVERIFY(f.press(u"Seç"_s));
    QTRY_COMPARE(page->tarih1().time(), QTime(0, 1));
    QCOMPARE(f.service().requests(yol).size(), 1);
}

// A full page of 100 rows, the page size the list asks for, may mean that more exist. The user is
// told to narrow the dates, and the rows that did come are all kept.
void TestEFatura::hundredRows()
{
    AppFixture f;
    JsonArray rows;
    for (int i = 0; i < 100; ++i)
        rows.push_back(JsonObject { { "invoiceId", i } });
    f.service().answer(u"/VuviEFatura/GelenFaturaListesi"_s, itemsCevabi(rows));
    auto *page = new GelenFaturalarSayfasi;
    f.showPage(page);
    QVERIFY(f.waitForSnack(u"Bilgi"_s, u"Yalnızca ilk 100 fatura gösteriliyor; tarih aralığını daraltınız."_s));
    QCOMPARE(page->satirlar().size(), 100u);
}

// The expected text is compared as a prefix, because the rest of some messages comes from the
// decoder or the PDF library. With neither an error nor data from the loader, the viewer has a
// sentence of its own.
void TestEFatura::viewerFailures_data()
{
    QTest::addColumn<QString>("base64");
    QTest::addColumn<QString>("hata");
    QTest::addColumn<QString>("beklenen");
    QTest::newRow("empty") << QString() << QString() << u"Fatura görüntüsü alınamadı."_s;
    QTest::newRow("loader failed") << QString() << u"Exception: Önizleme alınamadı."_s
                                   << u"Hata: Exception: Önizleme alınamadı."_s;
    // The Base64 is valid here but its content is plain text, so the failure comes when the
    // document is opened, not while decoding. The last row fails one step earlier, at the
    // decoding.
    QTest::newRow("not a PDF") << QString::fromLatin1(QByteArray("merhaba dünya").toBase64()) << QString()
                               << u"PDF açılamadı: "_s;
    QTest::newRow("not Base64") << u"@@@"_s << QString() << u"Hata: "_s;
}

void TestEFatura::viewerFailures()
{
    QFETCH(QString, base64);
    QFETCH(QString, hata);
    QFETCH(QString, beklenen);
    AppFixture f;
    // The loader captures its strings by value because the viewer calls it more than once: at the
    // start and again from the retry button. It returns either an error or data, never both.
    Openers::PdfYukleyici yukleyici = [base64, hata]() -> QCoro::Task<Openers::PdfYukleme> {
        Openers::PdfYukleme y;
        if (!hata.isEmpty())
            y.hata = hata;
        else
            y.base64 = base64;
        co_return y;
    };
    auto *viewer = new EFaturaGoruntu(std::nullopt, std::nullopt, yukleyici, u"Fatura Önizleme"_s, u"Gönderilmedi"_s);
    QSignalSpy done(viewer, &EFaturaGoruntu::yuklemeBitti);
    f.showPage(viewer);
    // yuklemeBitti is emitted for failed loads too, so it marks the end of the attempt and not its
    // success.
    QTRY_COMPARE(done.size(), 1);
    QVERIFY(viewer->hataMetni());
    QVERIFY2(viewer->hataMetni()->startsWith(beklenen), qPrintable(*viewer->hataMetni()));
    QCOMPARE(etiket(viewer, u"hataMetni"_s), *viewer->hataMetni());
    QCOMPARE(etiket(viewer, u"altBaslik"_s), u"Gönderilmedi"_s);
    // Failed: the bar holds only the titles; "Tekrar Dene" loads again.
    QVERIFY(!viewer->findChild<QToolButton *>(u"yenile"_s)->isVisible());
    QTest::mouseClick(buttonIn(viewer, u"Tekrar Dene"_s), Qt::LeftButton);
    QTRY_COMPARE(done.size(), 2);
}

// Follows one document through the whole viewer: load, zoom, print and save. The demo service is
// used because the saved file has to be a real PDF whose text can be read back.
void TestEFatura::viewerShowsSavesAndPrints()
{
    AppFixture f({ .demoFirm = true });
    // The raw pointer is kept to read what was printed, while ownership passes to the platform
    // layer in the next line. It stays usable only as long as this object is the installed one.
    auto *printing = new platform::RecordingPrinting;
    platform::setPrinting(std::unique_ptr<platform::Printing>(printing));
    QTemporaryDir dir;
    platform::setDownloadsFolder(std::make_unique<platform::FixedDownloadsFolder>(dir.path()));
    // A real PDF of a received e-invoice, under a name the file system must not take as a path.
    const QString ettn = u"ab/c:d*e"_s;
    // The stored row itself is changed through the pointer, so the service finds the invoice under
    // the new identifier. The invoice number is read from the same row and later looked for in the
    // PDF's text.
    JsonObject *gelen = &f.service().store().table(u"GelenEFatura"_s)[0].as_object();
    (*gelen)["documentId"] = json::fromQString(ettn);
    const QString no = servis::textIn(*gelen, "invoiceId");
    auto *viewer = new EFaturaGoruntu(ettn, u"Inbox"_s, {}, u"Fatura Görüntüsü"_s);
    QSignalSpy done(viewer, &EFaturaGoruntu::yuklemeBitti);
    f.showPage(viewer);
    QTRY_COMPARE(done.size(), 1);
    QVERIFY2(!viewer->hataMetni(), qPrintable(viewer->hataMetni().value_or(QString())));
    QVERIFY(viewer->pdf());
    QCOMPARE(etiket(viewer, u"altBaslik"_s), u"Gelen Kutusu"_s);
    // The identifier goes to the service unchanged, slashes and all. Only the file name is
    // altered, at the time of saving.
    QCOMPARE(json::writeText(f.service().lastRequest(kPdfYolu).json()), u"{\"invoiceId\":\"ab/c:d*e\",\"yon\":\"Inbox\"}"_s);

    auto *zoom = viewer->findChild<QToolButton *>(u"zoomEtiketi"_s);
    auto *arti = viewer->findChild<QToolButton *>(u"yakinlastir"_s);
    auto *eksi = viewer->findChild<QToolButton *>(u"uzaklastir"_s);
    QCOMPARE(zoom->text(), u"%100"_s);
    // Starting just below the limit shows that the step is cut off: a full step from 2.9 would
    // pass 3.0, but the zoom stops exactly there and the button is disabled. The lower end is
    // tested in the same way from 0.75 down to 50 percent.
    viewer->goruntuleyici()->setZoom(2.9);
    QTest::mouseClick(arti, Qt::LeftButton);
    QTRY_COMPARE(zoom->text(), u"%300"_s);
    QCOMPARE(viewer->goruntuleyici()->zoom(), 3.0);
    QVERIFY(!arti->isEnabled());
    viewer->goruntuleyici()->setZoom(0.75);
    QTest::mouseClick(eksi, Qt::LeftButton);
    QTRY_COMPARE(zoom->text(), u"%50"_s);
    QVERIFY(!eksi->isEnabled());
    QTest::mouseClick(zoom, Qt::LeftButton);
    QCOMPARE(zoom->text(), u"%100"_s);

    QTest::mouseClick(viewer->findChild<QToolButton *>(u"yazdir"_s), Qt::LeftButton);
    QTRY_COMPARE(printing->printed.size(), 1);
    // The printer must receive the same bytes the viewer loaded, not a new rendering of them.
    QCOMPARE(printing->printed[0].second, *viewer->pdf());

    QTest::mouseClick(viewer->findChild<QToolButton *>(u"kaydet"_s), Qt::LeftButton);
    // Each of the characters "/", ":" and "*" becomes an underscore, so "ab/c:d*e" turns into
    // "ab_c_d_e" and the file stays directly inside the downloads folder.
    const QString yol = dir.filePath(u"fatura_ab_c_d_e.pdf"_s);
    QVERIFY(f.waitForSnack(QString(), u"PDF kaydedildi: "_s + yol));
    // Waiting for the snack first makes sure the file is complete before another process reads it.
    // The pdftotext program has to be installed on the machine, and "-" makes it write the text to
    // its standard output.
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, { yol, u"-"_s });
    QVERIFY(pdftotext.waitForFinished(kWaitCeilingMs));
    QVERIFY2(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(no), qPrintable(no));

    // A preview always writes the same file.
    Openers::PdfYukleyici yukleyici = [pdf = *viewer->pdf()]() -> QCoro::Task<Openers::PdfYukleme> {
        Openers::PdfYukleme y;
        y.base64 = QString::fromLatin1(pdf.toBase64());
        co_return y;
    };
    auto *onizleme = new EFaturaGoruntu(std::nullopt, std::nullopt, yukleyici, u"Fatura Önizleme"_s, u"Gönderilmedi"_s);
    QCOMPARE(onizleme->dosyaAdi(), u"fatura_onizleme.pdf"_s);
    // This viewer was never shown, so no route owns it and the test has to delete it.
    delete onizleme;
    // The remaining special characters, including the tab, are replaced one for one. Letters
    // between them are kept, so the length of the name does not change.
    QCOMPARE(platform::safeFileName(u"a\\b?c\"d<e>f|g\th"_s), u"a_b_c_d_e_f_g_h"_s);
}

void TestEFatura::viewerSaveFailure()
{
    AppFixture f;
    QTemporaryDir dir;
    // The folder named here is deliberately not created. Saving has to fail because of it, and the
    // last check confirms that the viewer did not create it on its own.
    platform::setDownloadsFolder(std::make_unique<platform::FixedDownloadsFolder>(dir.filePath(u"yok"_s)));
    f.service().answer(kPdfYolu, Json(JsonObject { { "resultCode", 0 },
                                     { "resultObject", JsonObject { { "value", JsonObject { { "data", "JVBERi0=" } } } } } }));
    auto *viewer = new EFaturaGoruntu(u"E1"_s, u"Outbox"_s, {}, u"Fatura Görüntüsü"_s);
    QSignalSpy done(viewer, &EFaturaGoruntu::yuklemeBitti);
    f.showPage(viewer);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(etiket(viewer, u"altBaslik"_s), u"Gönderilen"_s);
    // A PDF the viewer cannot open drops the bytes: nothing to save.
    QVERIFY(viewer->hataMetni() && viewer->hataMetni()->startsWith(u"PDF açılamadı: "_s));
    QVERIFY(!viewer->pdf());
    // A real one, into a folder that does not exist: not created, the failure shown.
    AppFixture demo({ .demoFirm = true });
    const QString ettn = servis::textIn(demo.service().store().rows(u"GidenEFatura"_s)[0].as_object(), "documentId");
    auto *gercek = new EFaturaGoruntu(ettn, u"Outbox"_s, {}, u"Fatura Görüntüsü"_s);
    QSignalSpy gercekDone(gercek, &EFaturaGoruntu::yuklemeBitti);
    demo.showPage(gercek);
    QTRY_COMPARE(gercekDone.size(), 1);
    QVERIFY(gercek->pdf());
    gercek->kaydet();
    // The snack is matched by its prefix only, because the rest of the text describes the file
    // error and depends on the system.
    QVERIFY(waitUntil([&] {
        return std::any_of(demo.snacks().begin(), demo.snacks().end(),
            [](const auto &s) { return s.message.startsWith(u"Kaydetme hatası: "_s); });
    }));
    QVERIFY(!QDir(dir.filePath(u"yok"_s)).exists());
}

namespace {

// One matched line whose amounts agree: 2 x 10 is 20, less 10 percent (2) is 18, plus 20 percent
// tax (3.6) is 21.6. The line has a stock card and the supplier a cariId, so a dialog opened with
// it has nothing left to match.
const char *const kDetay = R"({"resultCode":0,"resultObject":{"cariId":5,"cariUnvani":"Tedarikçi A.Ş.","tedarikciVkn":"1234567890",
"tedarikciUnvan":"TEDARİKÇİ A.Ş.","tedarikciEfaturaPk":"urn:mail:pk@t.test","satirlar":[{"urunAdi":"Çay","miktar":2,
"birimFiyat":10,"indirimOrani":10,"indirimTutari":2,"toplam":18,"kdvOrani":20,"kdvTutari":3.6,"netToplam":21.6,
"birimAciklamasi":"Adet","stokId":7,"stokKodu":"STK0007","stokAdi":"Çay 1 kg","eslesti":true}]}})";

// Sets the three answers the dialog needs while loading, shows it and returns once it reports that
// it has loaded. The result of the wait is not passed on, so a load that does not end shows up in
// the caller's first checks. Callers can give another detail to test lines or suppliers that do
// not match.
GelenFaturaKaydetDialog *kaydetAc(AppFixture &f, const char *detay = kDetay)
{
    f.service().answer(u"/VuviEFatura/GelenFaturaDetay"_s, parsed(detay));
    f.service().answer(u"/Tanimlar/FisNoGetir"_s, parsed(R"({"resultCode":0,"resultObject":"ALF0001"})"));
    f.service().answer(u"/CariKart/CariGetirId"_s, parsed(R"({"resultCode":0})")); // no card comes back
    auto *dialog = new GelenFaturaKaydetDialog(u"ETTN-1"_s, u"GIB2025000000123"_s, QDateTime(QDate(2025, 3, 10), QTime(11, 30)));
    QSignalSpy loaded(dialog, &GelenFaturaKaydetDialog::yuklendi);
    f.showPage(dialog);
    waitUntil([&] { return loaded.size() == 1; });
    return dialog;
}

// An opener slot replaced for one test, given back at its end.
template <class Slot> class SlotYedegi {
public:
    // The old function is moved out before the new one is moved in, and the destructor puts it
    // back even when a failed check returns early from the test. The slot is held by reference and
    // has to outlive this object.
    SlotYedegi(Slot &slot, Slot yeni) : m_slot(slot), m_eski(std::move(slot)) { m_slot = std::move(yeni); }
    ~SlotYedegi() { m_slot = std::move(m_eski); }

private:
    Slot &m_slot;
    Slot m_eski;
};

// Answers the warehouse picker with one fixed record, without opening a screen. The caller has to
// keep the returned pointer, because the original picker comes back as soon as it is destroyed.
auto depoVer(qint64 id)
{
    using Slot = decltype(Openers::Slots::depoSec);
    return std::make_unique<SlotYedegi<Slot>>(Openers::slots().depoSec, [id]() -> QCoro::Task<std::optional<Json>> {
        co_return Json(JsonObject { { "id", id }, { "depoAdi", "Ana Depo" } });
    });
}

} // namespace

// Saves a fully matched invoice without the review screen and lets the archive step fail
// afterwards. The purchase invoice then exists already, so the user gets a partial-success message
// and the dialog still closes.
void TestEFatura::directSave()
{
    AppFixture f;
    auto *dialog = kaydetAc(f);
    // The card load answered nothing: the detail's title stands for the account.
    QVERIFY(dialog->cari());
    QCOMPARE(dialog->cari()->id, 5);
    QCOMPARE(etiket(dialog, u"fisNo"_s), u"Fiş No: ALF0001   •   Belge No: GIB2025000000123"_s);
    // The dialog counts as ready before a warehouse is chosen. That choice is checked separately
    // when the save button is pressed.
    QVERIFY(dialog->hazir());
    const auto depo = depoVer(3);
    QVERIFY(clickNamed(dialog, u"depoSecici"_s));
    QTRY_COMPARE(dialog->depoId(), 3);
    f.service().answer(u"/Belge/FaturaOlustur"_s, parsed(R"({"resultCode":0,"resultObject":{"fisBaslik":{"id":40}}})"));
    f.service().answer(u"/VuviEFatura/GelenFaturayaArsivle"_s, parsed(R"({"resultCode":2})"));
    // The spy is set up before the save because the dialog is deleted when it closes; afterwards
    // the pointer could no longer be used.
    QSignalSpy kapandi(dialog, &QObject::destroyed);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"faturayaKaydet"_s), Qt::LeftButton);
    Route *alert = f.waitForTitle(u"Kısmen Tamamlandı"_s);
    QVERIFY(alert);
    QCOMPARE(alert->text(), u"Fatura satınalma faturası olarak kaydedildi ancak Vuvi'de arşivlenemedi: Arşivlenemedi."_s);
    // The whole body is compared byte for byte, so key order, explicit nulls and decimals such as
    // 18.0 are part of the check. The header totals come from the single line: 18 after a discount
    // of 2, tax 3.6, net 21.6. The line's discount rate goes to indirim1, its unit text to
    // birimAdi, and the warehouse is written only in the header.
    QCOMPARE(f.service().lastRequest(u"/Belge/FaturaOlustur"_s).body, QByteArray(
        R"({"fisBaslik":{"id":0,"fisTur":1,"fisNo":"ALF0001","tarih":"2025-03-10T11:30:00.000","cariId":5,"belgeNo":"GIB2025000000123",)"
        R"("yetkiKodu":null,"ozelKod":null,"depoId":3,"odemePlani":null,"araToplam":18.0,"indirimToplam":2.0,"toplam":null,"kdvToplam":3.6,)"
        R"("ekVergiToplam":null,"tevkifatToplam":null,"netToplam":21.6,"satisElemani":null,"dovizTipi":null,"dovizKuru":null,)"
        R"("aciklama":null,"guid":null,"kaynakDepoId":null,"hedefDepoId":null,"irsaliyeId":null,"irsaliyeNo":null,"durum":null,)"
        R"("ebelge":false},"fisDetaylar":[{"id":0,"fisId":null,"stokId":7,"stokErpId":null,"satirTipi":null,"fisTur":null,)"
        R"("depoId":null,"girisCikisTur":null,"satirNo":1,"cariId":null,"ozelKod":null,"miktar":2.0,"birimFiyat":10.0,)"
        R"("indirim1":10.0,"indirim2":0.0,"indirim3":0.0,"indirim4":0.0,"indirim5":0.0,"indirim6":0.0,"indirimToplam":2.0,)"
        R"("netFiyat":null,"maliyet":null,"toplam":18.0,"netToplam":21.6,"kdvOrani":20.0,"kdvTutari":3.6,"ekVergiTutari":null,)"
        R"("tevkifatTutari":null,"dovizliBirimFiyat":null,"dovizTuru":null,"dovizKuru":null,"tarih":null,"satisElemani":null,)"
        R"("satirAciklamasi":null,"ekAciklama":null,"birimId":null,"guid":null,"stokKodu":"STK0007","stokAdi":"Çay 1 kg",)"
        R"("birimAdi":"Adet","seriLotNo":null}]})"));
    QVERIFY(f.press(u"Tamam"_s));
    QTRY_COMPARE(kapandi.size(), 1);
}

// Two ways a save can stop before anything is archived. Without a warehouse no request is sent at
// all; with one, the service refuses the invoice and its message is shown.
void TestEFatura::saveNeedsWarehouse()
{
    AppFixture f;
    auto *dialog = kaydetAc(f);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"faturayaKaydet"_s), Qt::LeftButton);
    QVERIFY(f.waitForSnack(u"Uyarı"_s, u"Depo seçmelisiniz"_s));
    QCOMPARE(f.service().requests(u"/Belge/FaturaOlustur"_s).size(), 0);
    // A refusal with a "resultObject" is no save: "Hata", no archive, the dialog stays.
    const auto depo = depoVer(3);
    QVERIFY(clickNamed(dialog, u"depoSecici"_s));
    QTRY_COMPARE(dialog->depoId(), 3);
    f.service().answer(u"/Belge/FaturaOlustur"_s, parsed(R"({"resultCode":5,"resultMessage":"Dönem kapalı","resultObject":{}})"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"faturayaKaydet"_s), Qt::LeftButton);
    Route *hata = f.waitForTitle(u"Hata"_s);
    QVERIFY(hata);
    QCOMPARE(hata->text(), u"Dönem kapalı"_s);
    QCOMPARE(f.service().requests(u"/VuviEFatura/GelenFaturayaArsivle"_s).size(), 0);
    // The busy state must be lifted after a refusal, otherwise the user could not correct the
    // problem and press save again.
    QVERIFY(!dialog->mesgul());
}

// A line counts as unmatched both when eslesti is false and when the key is missing, so both lines
// are waiting here. With no supplier name or tax number in the answer, the title falls back to a
// general word and a dash.
void TestEFatura::unmatchedLines()
{
    AppFixture f;
    auto *dialog = kaydetAc(f, R"({"resultCode":0,"resultObject":{"tedarikciVkn":"","satirlar":[
        {"urunAdi":"A","miktar":1,"kdvOrani":20,"eslesti":false},{"urunAdi":"B","miktar":1,"kdvOrani":10}]}})");
    QVERIFY(!dialog->cari());
    QCOMPARE(etiket(dialog, u"tedarikciVkn"_s), u"Tedarikçi (VKN: -)"_s);
    QCOMPARE(etiket(dialog, u"bekleyen"_s), u"2 satırda ürün eşleşmesi bekleniyor"_s);
    QVERIFY(!dialog->findChild<QPushButton *>(u"faturayaKaydet"_s)->isEnabled());
    SlotYedegi<decltype(Openers::Slots::stokSec)> stok(Openers::slots().stokSec,
        [](QString, bool) -> QCoro::Task<std::optional<TblStokKart>> {
            TblStokKart k;
            k.stokId = 9;
            k.kod = u"STK0009"_s;
            k.aciklama = u"Kağıt Havlu"_s;
            co_return k;
        });
    // The argument is a zero-based index, so the second line is matched. One line remains, and the
    // chosen card's number has been written into the line's own data.
    dialog->stokSec(1);
    QTRY_COMPARE(etiket(dialog, u"bekleyen"_s), u"1 satırda ürün eşleşmesi bekleniyor"_s);
    QCOMPARE(json::writeText(dialog->satirlar()[1].as_object().at("stokId")), u"9"_s);
}

// With the preview option on, the save button opens the invoice entry screen instead of saving
// directly. A replaced opener plays that screen's part and records the values it is given.
void TestEFatura::reviewPath()
{
    AppFixture f;
    auto *dialog = kaydetAc(f);
    dialog->setOnizleme(true);
    // The entry screen saves and closes with true; the archive that its save started failed.
    std::optional<FaturaOnAyarlari> alinan;
    SlotYedegi<decltype(Openers::Slots::faturaEkleOnAyarli)> giris(Openers::slots().faturaEkleOnAyarli,
        [&alinan](qint64, int, qint64, int, std::function<void()> onSaved, FaturaOnAyarlari on) -> QWidget * {
            alinan = on;
            auto *page = new PageScaffold;
            // The timer delays the save and the closing until the page has been returned and the
            // event loop runs again. onSaved has to come before closePage, as it starts the
            // archive call whose failure the dialog reports.
            QTimer::singleShot(0, page, [page, onSaved] {
                onSaved();
                page->closePage(true);
            });
            return page;
        });
    f.service().answer(u"/VuviEFatura/GelenFaturayaArsivle"_s, parsed(R"({"resultCode":1,"resultMessage":"Zaten arşivde"})"));
    QSignalSpy kapandi(dialog, &QObject::destroyed);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"faturayaKaydet"_s), Qt::LeftButton);
    Route *alert = f.waitForTitle(u"Kısmen Tamamlandı"_s);
    QVERIFY(alert);
    QVERIFY(alert->text().endsWith(u": Zaten arşivde"_s));
    QVERIFY(alinan);
    QVERIFY(!alinan->depoId); // no warehouse chosen: none passed
    QCOMPARE(alinan->belgeNo, u"GIB2025000000123"_s);
    QCOMPARE(alinan->detaylar->size(), 1);
    QCOMPARE(alinan->cari->id, 5);
    QVERIFY(f.press(u"Tamam"_s));
    QTRY_COMPARE(kapandi.size(), 1);
}

// Runs the whole path on the demo store: create the supplier, create the product, choose a
// warehouse, save and archive. No answers are set by hand, so each step depends on what the one
// before it stored.
void TestEFatura::newCardsMatch()
{
    AppFixture f({ .demoFirm = true });
    // The demo's invoice of a supplier the firm has no card of, one line of a product it has none of.
    const JsonObject gelen = f.service().store().rows(u"GelenEFatura"_s)[1].as_object();
    auto *dialog = new GelenFaturaKaydetDialog(servis::textIn(gelen, "documentId"), servis::textIn(gelen, "invoiceId"),
        QDateTime::fromString(servis::textIn(gelen, "executionDate"), Qt::ISODate));
    QSignalSpy yuklendi(dialog, &GelenFaturaKaydetDialog::yuklendi);
    f.showPage(dialog);
    QTRY_COMPARE(yuklendi.size(), 1);
    QVERIFY(!dialog->cari());
    QVERIFY(etiket(dialog, u"fisNo"_s).startsWith(u"Fiş No: ALF"_s));
    QCOMPARE(etiket(dialog, u"bekleyen"_s), u"1 satırda ürün eşleşmesi bekleniyor"_s);

    // A new card prefilled from the supplier; once saved the service matches it.
    QVERIFY(clickNamed(dialog, u"cariEkle"_s));
    // The search goes by the editor's object name or class because the screen's title is not what
    // identifies it. The cast result is checked next, before the editor is used.
    auto *kart = qobject_cast<RecordEditor *>(f.waitForTop([](Route *r) {
        return r->content()->objectName() == u"CariEkleGuncelle"_s || r->content()->inherits("CariEkleGuncelle");
    })->content());
    QVERIFY(kart);
    // The card code is filled in after the editor opens. Saving before it arrives would send a
    // card without a code, and the same wait is used for the stock card below.
    QTRY_VERIFY(!kart->text(u"cariKodu"_s).isEmpty());
    QCOMPARE(kart->text(u"cariUnvani"_s), servis::textIn(gelen, "tedarikciUnvan"));
    QCOMPARE(kart->text(u"cariVergiNo"_s), u"7770011122"_s);
    QVERIFY(kart->field(u"cariEfatura"_s)->toggleValue()); // the supplier has a mailbox alias
    QTest::mouseClick(kart->saveButton(), Qt::LeftButton);
    QTRY_VERIFY(dialog->cari());
    QCOMPARE(*dialog->cari()->cariUnvani, servis::textIn(gelen, "tedarikciUnvan"));
    // With the supplier matched, the button for adding a card has no purpose and must be gone.
    QVERIFY(!dialog->findChild<QToolButton *>(u"cariEkle"_s));

    // A new stock card named as the line; once saved the line is matched.
    QToolButton *stokEkle = dialog->findChild<QToolButton *>(u"stokEkle"_s);
    QVERIFY(stokEkle);
    QTest::mouseClick(stokEkle, Qt::LeftButton);
    auto *stok = qobject_cast<RecordEditor *>(f.waitForTop([](Route *r) { return r->content()->inherits("StokEkleGuncelle"); })->content());
    QVERIFY(stok);
    QTRY_VERIFY(!stok->text(u"kod"_s).isEmpty());
    QTest::mouseClick(stok->saveButton(), Qt::LeftButton);
    QTRY_COMPARE(dialog->eslesmeyenSayisi(), 0);
    QVERIFY(dialog->hazir());

    // The warehouse from the firm's list, then the purchase invoice and the archive.
    QVERIFY(clickNamed(dialog, u"depoSecici"_s));
    auto *depolar = topContent<ListPage>(f);
    // The list has to finish loading before a row can be tapped by its id.
    QVERIFY(depolar && loaded(depolar));
    QVERIFY(tapRowWithId(depolar, 1));
    QTRY_COMPARE(dialog->depoId(), 1);
    QSignalSpy kapandi(dialog, &QObject::destroyed);
    QTest::mouseClick(dialog->findChild<QPushButton *>(u"faturayaKaydet"_s), Qt::LeftButton);
    Route *ok = f.waitForTitle(u"Başarılı"_s);
    QVERIFY(ok);
    QCOMPARE(ok->text(), u"Fatura satınalma faturası olarak kaydedildi ve Vuvi'de arşivlendi."_s);
    QVERIFY(f.press(u"Tamam"_s));
    QTRY_COMPARE(kapandi.size(), 1);
    // The result is checked in the store and not only in the dialog's message. There must be a
    // document of type 1 that carries the incoming invoice's number and has its own number from
    // the ALF series.
    bool kaydedildi = false;
    for (const Json &r : f.service().store().rows(u"Belge"_s)) {
        const JsonObject &b = r.as_object();
        kaydedildi = kaydedildi
            || (servis::intIn(b, "fisTur") == 1 && servis::textIn(b, "belgeNo") == servis::textIn(gelen, "invoiceId")
                && servis::textIn(b, "fisNo").startsWith(u"ALF"_s));
    }
    QVERIFY(kaydedildi);
    QVERIFY(servis::truthy(f.service().store().rows(u"GelenEFatura"_s)[1].as_object().if_contains("arsivlendi")));
}

// Follows the send screen's date range through opening, reloading, quick ranges and the date
// picker. The clock is fixed at 4 April 2026, so the default range begins thirty days earlier, on
// 5 March, at the same time of day.
void TestEFatura::sendOpening()
{
    AppFixture f;
    f.clock().set(QDateTime(QDate(2026, 4, 4), QTime(9, 15, 30)));
    f.service().answer(u"/Belge/FaturaListesi"_s, parsed(R"({"resultCode":0,"resultObject":[]})"));
    auto *page = new EBelgeGonder(1, false);
    QSignalSpy listed(page, &EBelgeGonder::listelendi);
    f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    QCOMPARE(json::writeText(f.service().lastRequest(u"/Belge/FaturaListesi"_s).json()),
        u"{\"aranan\":\"\",\"cariId\":-1,\"fisTur\":8,\"tarih1\":\"2026-03-05T09:15:30.000\",\"tarih2\":\"2026-04-04T09:15:30.000\","
        "\"depoId\":-1,\"sadeceresmi\":true}"_s);
    // The loading overlay must be gone once the list has reported its end.
    QCOMPARE(f.overlayCount(), 0);
    QCOMPARE(page->aralikMetni(), u"05.03.2026 – 04.04.2026"_s);
    // The end stands for now: a load a day later reads to its own moment.
    f.clock().set(QDateTime(QDate(2026, 4, 5), QTime(9, 15, 30)));
    // Only the end of the default range moves with the clock. The start stays on 5 March, so the
    // range now covers one day more.
    page->uygula();
    QTRY_COMPARE(listed.size(), 2);
    QCOMPARE(json::stringOr(f.service().lastRequest(u"/Belge/FaturaListesi"_s).json(), "tarih2"), u"2026-04-05T09:15:30.000"_s);
    QCOMPARE(page->aralikMetni(), u"05.03.2026 – 05.04.2026"_s);
    f.clock().set(QDateTime(QDate(2026, 4, 4), QTime(9, 15, 30)));
    // No rows: "Tümünü Seç" selects nothing and no send button shows.
    auto *tumu = page->findChild<QPushButton *>(u"tumunuSec"_s);
    QCOMPARE(tumu->text(), u"Tümünü Seç"_s);
    QTest::mouseClick(tumu, Qt::LeftButton);
    QVERIFY(page->seciliIdler().isEmpty());
    QVERIFY(!page->findChild<QPushButton *>(u"seciliGonder"_s)->isVisible());
    // The drawer's quick ranges (the program's own, ending at the day's end) reload nothing.
    page->hizliAralik(u"Bu Ay"_s);
    // This screen ends a day at its last millisecond, while the incoming list's quick ranges end
    // at the last whole second.
    QCOMPARE(page->tarih2(), QDateTime(QDate(2026, 4, 30), QTime(23, 59, 59, 999)));
    QCOMPARE(page->aralikMetni(), u"01.04.2026 – 30.04.2026"_s);
    QCOMPARE(f.service().requests(u"/Belge/FaturaListesi"_s).size(), 2);
    // A picked end day counts whole, as the quick ranges' ends do; a picked start begins at midnight.
    page->tarihSec(false);
    QVERIFY(f.waitForTitle(u"Tarih Seç"_s));
    QVERIFY(f.press(u"Seç"_s));
    QTRY_COMPARE(page->tarih2(), QDateTime(QDate(2026, 4, 30), QTime(23, 59, 59, 999)));
    page->tarihSec(true);
    QVERIFY(f.waitForTitle(u"Tarih Seç"_s));
    QVERIFY(f.press(u"Seç"_s));
    // A picked start is exactly midnight here, where the incoming list uses one minute past.
    QTRY_COMPARE(page->tarih1(), QDateTime(QDate(2026, 4, 1), QTime(0, 0)));
    page->uygula();
    QTRY_COMPARE(listed.size(), 3);
    QCOMPARE(json::stringOr(f.service().lastRequest(u"/Belge/FaturaListesi"_s).json(), "tarih2"), u"2026-04-30T23:59:59.999"_s);
}

// The last column is the total number of list loads, the first one included, so only a successful
// send expects 2. A non-zero code is an error of the service itself; code 0 without isSucceded set
// to true is an error of the integrator and has its own title.
void TestEFatura::singleSend_data()
{
    QTest::addColumn<QString>("cevap");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("metin");
    QTest::addColumn<int>("yuklemeler");
    QTest::newRow("sent") << u"{\"resultCode\":0,\"resultObject\":{\"isSucceded\":true}}"_s << u"Başarılı"_s
                          << u"Fatura başarıyla gönderildi."_s << 2;
    QTest::newRow("refused") << u"{\"resultCode\":3}"_s << u"Hata"_s << u"Bilinmeyen bir hata oluştu."_s << 1;
    QTest::newRow("refused with text") << u"{\"resultCode\":3,\"resultMessage\":\"Yetkisiz\"}"_s << u"Hata"_s << u"Yetkisiz"_s << 1;
    QTest::newRow("integrator message") << u"{\"resultCode\":0,\"resultObject\":{\"isSucceded\":false,\"message\":\"Alias yok\"}}"_s
                                        << u"Vuvi Hatası"_s << u"Alias yok"_s << 1;
    // When the answer has no message at the top, the one inside value is used. Only when both are
    // missing, as in the next row, does the screen show its own sentence.
    QTest::newRow("value message")
        << u"{\"resultCode\":0,\"resultObject\":{\"isSucceded\":false,\"value\":{\"message\":\"GİB kapalı\"}}}"_s
        << u"Vuvi Hatası"_s << u"GİB kapalı"_s << 1;
    QTest::newRow("no message") << u"{\"resultCode\":0,\"resultObject\":{}}"_s << u"Vuvi Hatası"_s << u"Fatura gönderilemedi."_s << 1;
}

void TestEFatura::singleSend()
{
    QFETCH(QString, cevap);
    QFETCH(QString, baslik);
    QFETCH(QString, metin);
    QFETCH(int, yuklemeler);
    AppFixture f;
    f.service().answer(u"/Belge/FaturaListesi"_s,
        parsed(R"({"resultCode":0,"resultObject":[{"id":11,"fisNo":"F1","cariUnvani":"Ege Tarım"}]})"));
    f.service().answer(u"/VuviEFatura/FaturaGonder"_s, *json::parse(cevap.toUtf8()));
    auto *page = new EBelgeGonder(1, false);
    QSignalSpy listed(page, &EBelgeGonder::listelendi);
    f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    // The send is started directly with the row, and the question that follows has to name its
    // customer and its invoice number before anything is sent.
    page->faturaGonder(page->satirlar()[0]);
    Route *soru = f.waitForTitle(u"e-Fatura Gönder"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Ege Tarım cari'sine F1 numaralı fatura gönderilecek. Onaylıyor musunuz?"_s);
    QVERIFY(f.press(u"Evet"_s));
    Route *sonuc = f.waitForTitle(baslik);
    QVERIFY(sonuc);
    QCOMPARE(sonuc->text(), metin);
    QCOMPARE(json::writeText(f.service().lastRequest(u"/VuviEFatura/FaturaGonder"_s).json()), u"{\"faturaId\":11}"_s);
    QTRY_COMPARE(listed.size(), yuklemeler);
}

// Covers choosing, declining, sending and reloading with four rows, of which three are chosen. The
// service refuses invoice 2, which must not stop the batch: 3 is still sent after it.
void TestEFatura::bulkSend()
{
    AppFixture f;
    f.service().answer(u"/Belge/FaturaListesi"_s, parsed(R"({"resultCode":0,"resultObject":[
        {"id":1,"fisNo":"F1"},{"id":2,"fisNo":"F2"},{"id":3,"fisNo":"F3"},{"id":4}]})"));
    QList<qint64> gonderilen;
    // The answer is worked out for each request, since the result depends on the invoice. The ids
    // are recorded as they arrive, which gives the real sending order.
    f.service().on(u"/VuviEFatura/FaturaGonder"_s, [&](const servis::Request &r) {
        const qint64 id = servis::intIn(r.json(), "faturaId").value_or(0);
        gonderilen << id;
        return servis::Reply::json(id == 2 ? parsed(R"({"resultCode":0,"resultObject":{"isSucceded":false}})")
                                            : parsed(R"({"resultCode":0,"resultObject":{"isSucceded":true}})"));
    });
    auto *page = new EBelgeGonder(1, false);
    QSignalSpy listed(page, &EBelgeGonder::listelendi);
    f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    // The rows are chosen in the order 3, 1, 2 on purpose. The batch is expected to go out as 1,
    // 2, 3, so it follows the list and not the order of the clicks.
    for (int i : { 2, 0, 1 })
        page->secimiDegistir(page->satirlar()[std::size_t(i)]);
    QCOMPARE(page->findChild<QPushButton *>(u"seciliGonder"_s)->text(), u"Seçilenleri Gönder (3)"_s);
    // Declining keeps the selection and sends nothing.
    page->topluGonderBaslat();
    Route *soru = f.waitForTitle(u"e-Fatura Gönder"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"3 fatura Vuvi'e gönderilecek. Onaylıyor musunuz?"_s);
    QVERIFY(f.press(u"Hayır"_s));
    // Waits until the question has gone, so that the second attempt does not find the old dialog
    // by its title.
    QTRY_VERIFY(!f.top() || f.top()->title() != u"e-Fatura Gönder"_s);
    QCOMPARE(page->seciliIdler().size(), 3);
    QVERIFY(gonderilen.isEmpty());
    QSignalSpy bitti(page, &EBelgeGonder::topluBitti);
    page->topluGonderBaslat();
    QVERIFY(f.waitForTitle(u"e-Fatura Gönder"_s));
    QVERIFY(f.press(u"Evet"_s));
    Route *ozet = f.waitForTitle(u"Tamamlandı"_s);
    QVERIFY(ozet);
    // A refused invoice is listed under its number with the default sentence, as the answer
    // carried no message. The count is the successful ones over those chosen, 2 of 3.
    QCOMPARE(ozet->text(), u"2 / 3 fatura gönderildi.\n\nHatalar:\nF2: Fatura gönderilemedi."_s);
    QCOMPARE(gonderilen, (QList<qint64> { 1, 2, 3 }));
    QVERIFY(page->seciliIdler().isEmpty());
    // The whole batch causes a single reload at its end, not one for each invoice.
    QCOMPARE(listed.size(), 2);
    // A row without "fisNo" is labelled by its id; with every row chosen the control clears them.
    page->tumunuSecToggle();
    QCOMPARE(page->findChild<QPushButton *>(u"tumunuSec"_s)->text(), u"Seçimi Kaldır"_s);
    page->tumunuSecToggle();
    QVERIFY(page->seciliIdler().isEmpty());
    // The batch function is called without a page, which shows that it needs only the rows. With
    // no errors the summary has no error section and uses the plain success title.
    auto gonderim = topluGonder({ parsed(R"({"id":4})") });
    VERIFY_ENDED(gonderim);
    TopluGonderimSonucu s = QCoro::waitFor(gonderim);
    QCOMPARE(s.metin(), u"1 / 1 fatura gönderildi."_s);
    QCOMPARE(s.baslik(), u"Başarılı"_s);
    // A reload that no longer has a chosen row drops it.
    page->secimiDegistir(page->satirlar()[0]);
    page->secimiDegistir(page->satirlar()[1]);
    f.service().answer(u"/Belge/FaturaListesi"_s, parsed(R"({"resultCode":0,"resultObject":[{"id":2,"fisNo":"F2"}]})"));
    page->listele();
    QTRY_COMPARE(listed.size(), 3);
    // Rows 1 and 2 were chosen, and the reload returns only 2. Keeping 1 would leave an invoice in
    // the selection that the user can no longer see.
    QCOMPARE(page->seciliIdler(), (QSet<qint64> { 2 }));
    QCOMPARE(page->findChild<QPushButton *>(u"seciliGonder"_s)->text(), u"Seçilenleri Gönder (1)"_s);
}

// At a width of 640 the screen shows cards in place of the table, with a send button of its own
// that appears only when something is chosen. The choice belongs to the page and not to either
// view, so it survives the change of layout.
void TestEFatura::sendNarrow()
{
    AppFixture f({ .windowSize = QSize(640, 900) });
    f.service().answer(u"/Belge/FaturaListesi"_s, parsed(R"({"resultCode":0,"resultObject":[
        {"id":1,"fisNo":"F1","cariUnvani":"Ege Tarım","belgeNo":"B1"},{"id":2,"fisNo":"F2","cariUnvani":"Başkent"}]})"));
    auto *page = new EBelgeGonder(1, false);
    QSignalSpy listed(page, &EBelgeGonder::listelendi);
    f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    QVERIFY(page->mobil());
    QVERIFY(page->kartlar()->isVisible());
    QVERIFY(!page->tablo()->isVisible());
    QTRY_COMPARE(page->kartlar()->cards().size(), 2);
    auto *gonder = page->findChild<QPushButton *>(u"mobilGonder"_s);
    QVERIFY(!gonder->isVisible());
    page->secimiDegistir(page->satirlar()[1]);
    QCOMPARE(gonder->text(), u"Gönder (1)"_s);
    QVERIFY(gonder->isVisible());
    // Wider again: the grid, with the same selection.
    f.resize(QSize(1440, 900));
    // The layout changes some time after the resize, so the test waits for it before it looks at
    // the wide button.
    QTRY_VERIFY(!page->mobil());
    QCOMPARE(page->findChild<QPushButton *>(u"seciliGonder"_s)->text(), u"Seçilenleri Gönder (1)"_s);
}

// Once confirmed, a batch does not depend on the page that started it. Closing the page during the
// first send must not cancel the second, but it must prevent the reload and the summary.
void TestEFatura::bulkGoesOnAfterClose()
{
    AppFixture f;
    f.service().answer(u"/Belge/FaturaListesi"_s, parsed(R"({"resultCode":0,"resultObject":[{"id":1,"fisNo":"F1"},{"id":2,"fisNo":"F2"}]})"));
    QList<qint64> gonderilen;
    f.service().on(u"/VuviEFatura/FaturaGonder"_s, [&](const servis::Request &r) {
        gonderilen << servis::intIn(r.json(), "faturaId").value_or(0);
        return servis::Reply::json(parsed(R"({"resultCode":0,"resultObject":{"isSucceded":true}})"));
    });
    // The first answer comes late: the page is closed while the batch waits for it.
    f.service().hold(u"/VuviEFatura/FaturaGonder"_s, servis::nth(1));
    auto *page = new EBelgeGonder(1, false);
    QPointer<EBelgeGonder> guard(page);
    QSignalSpy listed(page, &EBelgeGonder::listelendi);
    Route *route = f.showPage(page);
    QTRY_COMPARE(listed.size(), 1);
    page->tumunuSecToggle();
    page->topluGonderBaslat();
    QVERIFY(f.press(u"Evet"_s));
    QTRY_COMPARE(gonderilen.size(), 1);
    route->pop();
    // The guard becomes null when the page is deleted, so the answer is released only after the
    // page no longer exists. Releasing it earlier would not test the closed case.
    QTRY_VERIFY(guard.isNull());
    f.service().release(u"/VuviEFatura/FaturaGonder"_s);
    QTRY_COMPARE(gonderilen, (QList<qint64> { 1, 2 }));
    f.waitForNoOverlay();
    QCOMPARE(f.service().requests(u"/Belge/FaturaListesi"_s).size(), 1); // no reload, no summary
    QVERIFY(!f.top() || f.top()->title() != u"Başarılı"_s);
}

// Checks the demo service itself through the client calls, without a page: sending, credit use,
// re-sending, archiving, line matching and numbering. Each action is repeated where a second
// attempt has to be refused.
void TestEFatura::demoSendAndResend()
{
    AppFixture f({ .demoFirm = true });
    // An official sales invoice not sent yet.
    qint64 id = 0;
    for (const Json &r : f.service().store().rows(u"Belge"_s)) {
        const JsonObject &b = r.as_object();
        // A missing gonderimDurumu is read as 0, so documents that never had the field also count
        // as not sent. If no row fits, id stays 0 and the check after the loop stops the test.
        if (servis::intIn(b, "fisTur") == 8 && servis::intIn(b, "islemTur") == 2 && servis::intIn(b, "etipi").value_or(0) != 0
            && servis::intIn(b, "gonderimDurumu").value_or(0) == 0) {
            id = servis::rowId(b);
            break;
        }
    }
    QVERIFY(id > 0);
    EFaturaBack back;
    // Read before the send, because the later check expects exactly one credit less.
    const int kredi = int(servis::intIn(f.service().store().rows(u"EFaturaKontor"_s)[0], "remainingCredit").value_or(0));
    auto gonderim = resultOf(back.faturaGonder(id));
    QVERIFY(gonderim);
    QCOMPARE(json::writeText(*json::member(*json::member(*gonderim, "resultObject"), "isSucceded")), u"true"_s);
    // The row is read again after the send, since it is the send that fills in the state, the
    // identifier and the official number.
    const JsonObject fatura = *f.service().store().get(u"Belge"_s, id);
    QCOMPARE(servis::intIn(fatura, "gonderimDurumu"), 1);
    QVERIFY(!servis::textIn(fatura, "ettn").isEmpty());
    QVERIFY(servis::textIn(fatura, "resmiBelgeNo").startsWith(u"VRL"_s));
    const auto kontor = resultOf(back.kalanKontor());
    QVERIFY(kontor && *kontor);
    QCOMPARE((*kontor)->at("remainingCredit").as_int64(), kredi - 1);
    // It joins the sent list; a second send is refused by the integrator.
    const QDateTime simdi = f.service().store().now();
    const auto gonderilenler = resultOf(back.gonderilenListele(simdi.addDays(-1), simdi));
    QVERIFY(gonderilenler);
    bool var = false;
    for (const Json &r : *gonderilenler)
        var = var || servis::textIn(r.as_object(), "documentId") == servis::textIn(fatura, "ettn");
    QVERIFY(var);
    gonderim = resultOf(back.faturaGonder(id));
    QVERIFY(gonderim);
    // The second call still ends with an answer: the refusal is in isSucceded and is not a failure
    // of the call.
    QCOMPARE(json::writeText(*json::member(*json::member(*gonderim, "resultObject"), "isSucceded")), u"false"_s);
    // The seeded failed e-invoice is queued again (state 4); one not in state 12 is refused.
    QString hatali;
    for (const Json &r : f.service().store().rows(u"GidenEFatura"_s))
        if (servis::intIn(r.as_object(), "envelopeStatusCode") == 12)
            hatali = servis::textIn(r.as_object(), "documentId");
    QVERIFY(!hatali.isEmpty());
    // The first re-send takes the invoice out of state 12, and this is why the same call is
    // refused the second time.
    auto yeniden = resultOf(back.yenidenGonder(hatali));
    QVERIFY(yeniden && yeniden->basarili());
    yeniden = resultOf(back.yenidenGonder(hatali));
    QVERIFY(yeniden && !yeniden->basarili());
    // An incoming e-invoice archives once; its detail matches a new stock card by name.
    const QString gelen = servis::textIn(f.service().store().rows(u"GelenEFatura"_s)[1].as_object(), "documentId");
    auto detay = resultOf(back.gelenFaturaDetay(gelen));
    QVERIFY(detay && detay->basarili());
    QVERIFY(!detay->deger->contains("cariId")); // an unknown supplier
    const JsonArray satirlar = detay->deger->at("satirlar").as_array();
    QCOMPARE(json::writeText(satirlar[0].as_object().at("eslesti")), u"true"_s);
    QCOMPARE(json::writeText(satirlar[1].as_object().at("eslesti")), u"false"_s);
    // The new card gets exactly the name that stands on the unmatched line. The detail is then
    // asked for again, because the match is made when the detail is built.
    f.service().store().save(u"Stok"_s, JsonObject { { "id", 0 }, { "kod", "STK0099" },
                                            { "aciklama", json::fromQString(servis::textIn(satirlar[1].as_object(), "urunAdi")) } });
    detay = resultOf(back.gelenFaturaDetay(gelen));
    QVERIFY(detay && detay->deger);
    QCOMPARE(json::writeText(detay->deger->at("satirlar").as_array()[1].as_object().at("eslesti")), u"true"_s);
    auto arsiv = resultOf(back.gelenFaturayaArsivle(gelen));
    QVERIFY(arsiv && arsiv->basarili());
    arsiv = resultOf(back.gelenFaturayaArsivle(gelen));
    QVERIFY(arsiv && !arsiv->basarili());
    // Purchase invoice numbers come from their own series.
    const auto fisNo = resultOf(Ortak::fisNoGetir(1, 1));
    QVERIFY(fisNo && fisNo->value_or(QString()).startsWith(u"ALF"_s));
}

// Checks that the page keys lead to the right screens. The store gets the test's clock before it
// is seeded again, as the seeded dates are taken from that clock and must fall inside the send
// screen's default range.
void TestEFatura::pagesByKey()
{
    AppFixture f({ .demoFirm = true });
    // The demo's documents dated by the test's clock.
    f.service().store().setClock([&f] { return f.clock().now(); });
    f.service().store().seedDemoFirm();
    QVERIFY(qobject_cast<GelenFaturalarSayfasi *>(buildPage(u"e_belge_gelen"_s)));
    QVERIFY(qobject_cast<GonderilenFaturalarSayfasi *>(buildPage(u"e_belge_giden"_s)));
    QWidget *gonder = buildPage(u"e_belge_gonder"_s);
    QVERIFY(qobject_cast<EBelgeGonder *>(gonder));
    // The demo firm gives the send screen real rows, and the invoice list's viewer is this one.
    QSignalSpy listed(gonder, SIGNAL(listelendi()));
    f.showPage(gonder);
    QTRY_COMPARE(listed.size(), 1);
    QVERIFY(!static_cast<EBelgeGonder *>(gonder)->satirlar().empty());
    QVERIFY(qobject_cast<EFaturaGoruntu *>(Openers::eFaturaGoruntu(u"E"_s, u"Outbox"_s, u"Fatura Görüntüsü"_s)));
}

// Provides main() with the application object that the widgets need. The moc output is included
// after it because the test class is declared in this source file and not in a header.
QTEST_MAIN(TestEFatura)
#include "tst_efatura.moc"
