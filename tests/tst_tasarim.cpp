// Print designs: filling of trade documents, bank and cash vouchers and service forms, the PDF
// round trip, the share and print layers.
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/classes/tasarim.back.h"
#include "library/classes/tasarim.h"
#include "platform/doubles.dialogs.h"
#include "platform/doubles.share.h"
#include "servis/pdf.olustur.h"
#include "support/fixture.h"

#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using testing::AppFixture;

namespace {

// The text before ":PIM:" is the page and the text after it is the pattern for one line.
// #kalemler# marks where the filled lines go, so the marker and the pattern must both be present
// for a table to appear.
const QString kDesign = u"<h1>#FisNo#</h1><p>#DovizTuru# #Tarih#</p>#kalemler#:PIM:"
                        "<td>#SiraNo#</td><td>#StokMiktar#</td><td>#Iskontolar#</td>"_s;

JsonObject object(const QString &text)
{
    // The parse result is dereferenced without a check, so the text must be valid JSON with an
    // object at the top; array() below needs an array in the same way.
    return json::parse(text.toUtf8())->as_object();
}

JsonArray array(const QString &text)
{
    return json::parse(text.toUtf8())->as_array();
}

// The design list answers these designs of the asked module.
void designs(AppFixture &app, const QString &list)
{
    JsonObject answer;
    answer["resultCode"] = 0;
    answer["resultObject"] = *json::parse(list.toUtf8());
    app.service().answer(u"/Tanimlar/TasarimListele"_s, answer);
}

// The key chooses the field that carries the text, and this matters: the tests fill cash vouchers
// and service forms from "tasarim", while a trade document offered a design under that key counts
// it as missing. The width of 80 comes back from the filling as kagitGenislik.
QString oneDesign(const QString &html, const char *key = "tasarimHtml")
{
    JsonObject d;
    d["id"] = 1;
    d["aciklama"] = "Standart";
    d[key] = json::fromQString(html);
    d["genislik"] = 80;
    JsonArray list;
    list.push_back(d);
    return json::writeText(list);
}

// The flow's result; a flow that does not end fails the test, and gives nothing, instead of waiting for ever.
template <class T> T run(QCoro::Task<T> task)
{
    // Checked before waitFor, which would block on a flow that is still waiting, for example on an
    // open alert. Flows that need a press therefore can't go through run(); the tests start those
    // by hand.
    if (!testing::ended(task)) {
        QTest::qFail(testing::notEnded("the design's flow").constData(), __FILE__, __LINE__);
        // qFail records the failure but does not leave the function, so it has to return by
        // itself. For an optional result T {} is empty, and the caller's QVERIFY then stops the
        // test as well.
        if constexpr (!std::is_void_v<T>)
            return T {};
        else
            return;
    }
    return QCoro::waitFor(std::move(task));
}

// There is no cariId here, so filling this header needs no account request. dovizTipi 20 prints as
// €.
const QString kHeader = uR"({"fisNo":"A-7","dovizTipi":20,"tarih":"2025-03-05T00:00:00"})"_s;
// The second line has no discounts and no number of its own, which brings out the defaults:
// discounts print as 0 and the number comes from the position.
const QString kLines = uR"([{"miktar":2.5,"indirim1":12.75,"indirim2":5},{"miktar":1}])"_s;

} // namespace

// Qt Test runs the private slots in the order they are declared and calls a slot once per row of
// the _data slot that bears its name. Most tests first give the fixture's service its answers,
// then run a Tasarim flow, then check the text, the requests sent and what reached the share or
// print double. Those doubles are installed globally, so a test that sets one puts nullptr back at
// its end; the recorder must not be read after that.
class TestTasarim : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tradeDocumentFilling();
    void designPieces_data();
    void designPieces();
    void valuesAreEscapedAndNeverScannedAgain();
    void pageValues_data();
    void pageValues();
    void accountValues();
    void logo_data();
    void logo();
    void printSharesThePdf();
    void noDesignSaysSo();
    void dismissedChooserStopsSilently();
    void bankVoucher();
    void cashVoucher();
    void voucherThatDidNotLoadIsNotPrinted();
    void voucherKinds_data();
    void voucherKinds();
    void serviceFallbacks_data();
    void serviceFallbacks();
    void serviceFormGoesToThePrintDialog();
    void demoFirmPrints();
};

void TestTasarim::tradeDocumentFilling()
{
    AppFixture app;
    designs(app, oneDesign(kDesign));
    const auto filled = run(Tasarim::belgeTasarimGetirDynamic(object(kHeader), array(kLines), 3));
    QVERIFY(filled);
    // Traced for the first line: position 0 prints as 1, 2.5 as "2,50", and the discounts 12.75, 5
    // and none as "12 | 5 | 0", the decimals being cut and not rounded. The page tokens and the
    // lines end up in one text, with the marker gone.
    QCOMPARE(json::stringOr(*filled, "tasarim"),
        u"<h1>A-7</h1><p>€ 05.03.2025</p><td>1</td><td>2,50</td><td>12 | 5 | 0</td><td>2</td><td>1,00</td><td>0 | 0 | 0</td>"_s);
    QCOMPARE(filled->at("kagitGenislik").as_int64(), 80);
    QVERIFY(app.service().requests(u"/CariKart/CariGetirId"_s).isEmpty());
    // The third argument of the call travels as "modul", so it decides which designs are offered.
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/TasarimListele"_s).body, QByteArray(R"({"aranan":"","modul":3,"fisTur":-1})"));
}

void TestTasarim::designPieces_data()
{
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("expected");
    // Without ":PIM:" the split gives one piece, used as page and as line pattern. The page pass
    // fills #FisNo# and leaves #SiraNo#; then #kalemler# is replaced by two copies in which
    // #SiraNo# is 1 and 2 and #FisNo# stays. The marker inside the copies is not expanded again,
    // or the text would grow without end.
    QTest::newRow("no marker: the whole text is both")
        << u"[#FisNo#|#SiraNo#]#kalemler#"_s << uR"([{"id":1},{"id":2}])"_s
        << u"[A-7|#SiraNo#][#FisNo#|1]#kalemler#[#FisNo#|2]#kalemler#"_s;
    // With more than one marker the last piece is the line pattern. The lines are empty objects,
    // so 1 and 2 can come from nothing but their position.
    QTest::newRow("three pieces: the middle is dropped")
        << u"P#kalemler#:PIM:middle #FisNo#:PIM:<#SiraNo#>"_s << uR"([{},{}])"_s << u"P<1><2>"_s;
    QTest::newRow("no lines") << u"a#kalemler#b:PIM:x"_s << u"[]"_s << u"ab"_s;
    // Token names are case-sensitive. In "##FisNo#" the first # is kept as plain text and the
    // second opens the token, which gives "#A-7"; the single # at the end has no partner and
    // stays.
    QTest::newRow("unknown and case-different tokens stay")
        << u"#Yok# #fisNo# ##FisNo# #"_s << u"[]"_s << u"#Yok# #fisNo# #A-7 #"_s;
}

void TestTasarim::designPieces()
{
    QFETCH(QString, design);
    QFETCH(QString, lines);
    QTEST(Tasarim::belgeDoldur(design, Json(object(kHeader)), array(lines), std::nullopt, QString()), "expected");
}

// Filling is a single pass: the #Toplam# that arrives inside the description stays as it is,
// although the same name in the design becomes 5,00. Values are HTML-escaped, quotes and
// apostrophes included, both on the page and in the lines.
void TestTasarim::valuesAreEscapedAndNeverScannedAgain()
{
    const Json header = object(uR"({"aciklama":"<b>x</b> #Toplam#","toplam":5,"fisNo":"A&B \"1\" 'x'"})"_s);
    const QString page = Tasarim::belgeDoldur(u"#Aciklama#|#FisNo#|#Toplam#|#kalemler#:PIM:<i>#StokAdi#</i>"_s, header,
        array(uR"([{"stokAdi":"<script>"}])"_s), std::nullopt, QString());
    QCOMPARE(page, u"&lt;b&gt;x&lt;/b&gt; #Toplam#|A&amp;B &quot;1&quot; &#39;x&#39;|5,00|<i>&lt;script&gt;</i>"_s);
}

void TestTasarim::pageValues_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("expected");
    QTest::newRow("iptal 1") << uR"({"iptal":1})"_s << u"IptalDurumu"_s << u"İptal"_s;
    // Cancelled means exactly 1; another number or a missing field reads as active.
    QTest::newRow("iptal 2") << uR"({"iptal":2})"_s << u"IptalDurumu"_s << u"Aktif"_s;
    QTest::newRow("iptal missing") << u"{}"_s << u"IptalDurumu"_s << u"Aktif"_s;
    QTest::newRow("dollar") << uR"({"dovizTipi":1})"_s << u"DovizTuru"_s << u"$"_s;
    QTest::newRow("lira") << u"{}"_s << u"DovizTuru"_s << u"₺"_s;
    // A missing date falls back to the epoch day and not to an empty text.
    QTest::newRow("missing date") << u"{}"_s << u"Tarih"_s << u"01.01.1970"_s;
    QTest::newRow("money") << uR"({"toplam":1234.5})"_s << u"Toplam"_s << u"1.234,50"_s;
    QTest::newRow("missing money") << u"{}"_s << u"NetToplam"_s << u"0,00"_s;
    // A payment plan is not formatted as money: 20.0 keeps its point and single zero, where a
    // total would print as "20,00".
    QTest::newRow("real as the writer writes it") << uR"({"odemePlani":20.0})"_s << u"OdemePlani"_s << u"20.0"_s;
    QTest::newRow("null text") << uR"({"fisNo":null})"_s << u"FisNo"_s << u""_s;
    QTest::newRow("kind name, else the older key") << uR"({"fisTurAciklama":"Satış"})"_s << u"FisTuru"_s << u"Satış"_s;
    // The target's own name wins when both are present; the next row shows the source key standing
    // in when the target is missing.
    QTest::newRow("target warehouse") << uR"({"hedefDepoAdi":"Şube","kaynakDepoName":"Merkez"})"_s << u"HedefDepo"_s
                                      << u"Şube"_s;
    QTest::newRow("target warehouse, older answers") << uR"({"kaynakDepoName":"Merkez"})"_s << u"HedefDepo"_s << u"Merkez"_s;
    QTest::newRow("no account: balance") << u"{}"_s << u"SonBakiye"_s << u"0,00"_s;
}

void TestTasarim::pageValues()
{
    QFETCH(QString, header);
    QFETCH(QString, token);
    QTEST(Tasarim::belgeSayfaDegerleri(Json(object(header)), std::nullopt, QString()).value(token), "expected");
}

// The value functions are checked directly first, with no fixture, since they work on what they
// are handed. The fixture comes in for the second half, where the flow has to fetch the account.
void TestTasarim::accountValues()
{
    TblCariKart cari = TblCariKart::fromJson(
        object(uR"({"id":4,"cariKodu":"C4","cariUnvani":"Öz Ltd.","cariVergiNo":"","cariTckNo":"11111111111","borc":1500,"alacak":250.5})"_s));
    const auto v = Tasarim::belgeSayfaDegerleri(Json(object(uR"({"cariId":4})"_s)), cari, QString());
    // The tax number is present but empty, so an empty text must fall through to the identity
    // number just as a missing one would.
    QCOMPARE(v.value(u"FirmaVn"_s), u"11111111111"_s);
    // The balance is debit minus credit: 1500 - 250.5 = 1249.5, printed with a point for thousands
    // and a comma for decimals.
    QCOMPARE(v.value(u"SonBakiye"_s), u"1.249,50"_s);
    QCOMPARE(v.value(u"CariUnvani"_s), u"Öz Ltd."_s);
    // The second argument is the printed line number. A line keeps its currency under dovizTuru,
    // while the header uses dovizTipi; both turn 20 into €.
    const auto line = Tasarim::belgeSatirDegerleri(Json(object(uR"({"indirim1":12.75,"indirim2":5,"dovizTuru":20})"_s)), 3);
    QCOMPARE(line.value(u"Iskonto1"_s), u"12"_s);
    QCOMPARE(line.value(u"Iskonto2"_s), u"5"_s);
    QCOMPARE(line.value(u"Iskonto3"_s), u"0"_s);
    QCOMPARE(line.value(u"SiraNo"_s), u"3"_s);
    QCOMPARE(line.value(u"SatirDovizTuru"_s), u"€"_s);

    AppFixture app;
    app.service().answer(u"/CariKart/CariGetirId"_s, object(uR"({"resultCode":0,"resultObject":{"id":4,"cariUnvani":"Öz Ltd."}})"_s));
    designs(app, oneDesign(u"#CariUnvani#"_s));
    // A cariId in the header is what triggers the account request; the name then comes from that
    // answer, as the header itself carries none.
    const auto filled = run(Tasarim::belgeTasarimGetirDynamic(object(uR"({"cariId":4})"_s), JsonArray(), 3));
    QVERIFY(filled);
    QCOMPARE(json::stringOr(*filled, "tasarim"), u"Öz Ltd."_s);
    QCOMPARE(app.service().lastRequest(u"/CariKart/CariGetirId"_s).body, QByteArray(R"({"id":4})"));
}

void TestTasarim::logo_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("image");
    // Width and height differ, so the size check in logo() would also notice swapped sides.
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    QTest::newRow("empty") << u""_s << false;
    QTest::newRow("a BMP becomes PNG") << QString::fromLatin1(bmp.toBase64()) << true;
    // This is valid Base64 that decodes to plain text, so the refusal has to come from reading the
    // image and not from the decoding.
    QTest::newRow("not an image") << QString::fromLatin1(QByteArray("hello").toBase64()) << false;
    QTest::newRow("not Base64") << u"%%%"_s << false;
}

void TestTasarim::logo()
{
    QFETCH(QString, stored);
    QFETCH(bool, image);
    Static::genelAyarlar()["FirmaLogo"] = json::fromQString(stored);
    const QString src = run(Tasarim::logoSrcGetir());
    // The settings are shared by the whole process. The key is removed before the checks because a
    // failing QCOMPARE returns at once and would leave the logo set for later tests.
    Static::genelAyarlar().erase("FirmaLogo");
    if (!image) {
        QCOMPARE(src, QString());
        return;
    }
    QVERIFY(src.startsWith(u"data:image/png;base64,"_s));
    // 22 is the length of "data:image/png;base64,", so what remains is the Base64 text alone.
    // Naming PNG as the format makes a BMP passed through unchanged fail here.
    const QImage decoded = QImage::fromData(QByteArray::fromBase64(src.mid(22).toLatin1()), "PNG");
    QCOMPARE(decoded.size(), QSize(4, 2));
}

void TestTasarim::printSharesThePdf()
{
    AppFixture app;
    auto share = std::make_unique<platform::RecordingShare>();
    // The raw pointer is taken before ownership moves to the platform layer, as the unique_ptr is
    // empty afterwards.
    auto *shared = share.get();
    platform::setShare(std::move(share));
    app.service().on(u"/Belge/PdfOlusturV5"_s, servis::pdfOlusturReply);
    designs(app, oneDesign(kDesign));
    run(Tasarim::belgeYazdirDynamic(object(kHeader), array(kLines), 1));
    QCOMPARE(shared->shared.size(), 1);
    QCOMPARE(shared->shared[0].first, u"document.pdf"_s);
    QVERIFY(shared->shared[0].second.startsWith("%PDF"));
    const Json body = app.service().lastRequest(u"/Belge/PdfOlusturV5"_s).json();
    QVERIFY(json::stringOr(body, "html").startsWith(u"<h1>A-7</h1>"_s));

    // A failed PDF request shares nothing (the client has shown its alert).
    app.service().fail(u"/Belge/PdfOlusturV5"_s, servis::Reply::error(500, "hata"), 1);
    bool done = false;
    // The failure opens an alert that waits for a press, so run() would report the flow as not
    // ended. The lambda is a coroutine that uses its captures after suspending, so flow and done
    // have to outlive the task; done turns true once the printing has returned.
    auto flow = [&]() -> QCoro::Task<void> {
        auto print = Tasarim::belgeYazdirDynamic(object(kHeader), array(kLines), 1);
        co_await std::move(print);
        done = true;
    };
    auto task = flow();
    QVERIFY(app.waitForTitle(u"Uyarı"_s));
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(testing::waitUntil([&] { return done; }));
    // The count still includes the successful print above, so 1 means the failed one added
    // nothing.
    QCOMPARE(shared->shared.size(), 1);
    platform::setShare(nullptr);
}

// With no usable design the user gets an alert, and the flow ends without asking for a PDF.
void TestTasarim::noDesignSaysSo()
{
    AppFixture app;
    designs(app, u"[]"_s);
    bool done = false;
    auto flow = [&]() -> QCoro::Task<void> {
        auto print = Tasarim::belgeYazdirDynamic(object(kHeader), array(kLines), 2);
        co_await std::move(print);
        done = true;
    };
    auto task = flow();
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(testing::waitUntil([&] { return done; }));
    QVERIFY(app.service().requests(u"/Belge/PdfOlusturV5"_s).isEmpty());

    // A design without its text counts as none.
    designs(app, oneDesign(u"<p>eski</p>"_s, "tasarim"));
    // Reset before the second start, or the wait below would pass on the first run's value.
    done = false;
    auto again = flow();
    QVERIFY(app.waitForTitle(u"Uyarı"_s));
    QVERIFY(app.press(u"Tamam"_s));
    QVERIFY(testing::waitUntil([&] { return done; }));
    QVERIFY(app.service().requests(u"/Belge/PdfOlusturV5"_s).isEmpty());
}

void TestTasarim::dismissedChooserStopsSilently()
{
    AppFixture app;
    // Two usable designs bring up the chooser; with a single one, as in the other tests, the flow
    // goes on without asking.
    designs(app, uR"([{"id":1,"aciklama":"A","tasarimHtml":"x"},{"id":2,"aciklama":"B","tasarimHtml":"y"}])"_s);
    auto task = Tasarim::belgeTasarimGetirDynamic(object(kHeader), JsonArray(), 3);
    Route *page = app.waitForTitle(u"Tasarım Seç"_s);
    QVERIFY(page);
    // A click close to the page's corner misses the chooser's content and dismisses it.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(2, 2));
    VERIFY_ENDED(task);
    QVERIFY(!QCoro::waitFor(task));
    // No route is left open, so giving up the choice raises no alert, unlike having no design at
    // all.
    QCOMPARE(app.navigator().routes().size(), 0);
}

void TestTasarim::bankVoucher()
{
    AppFixture app;
    app.service().answer(u"/Belge/BankaFisGetirId"_s,
        object(uR"({"resultCode":0,"resultObject":{"id":9,"fisTur":4,"fisNo":"BF-9","tutar":200,"cariId":3,)"
               uR"("bankaAdi":"Ziraat","bankaHesapAdi":"Vadesiz TL","tarih":"2026-11-02T00:00:00"}})"_s));
    app.service().answer(u"/CariKart/CariGetirId"_s,
        object(uR"({"resultCode":0,"resultObject":{"id":3,"cariKodu":"C3","cariUnvani":"Ak Ltd.","bakiye":1500}})"_s));
    designs(app, oneDesign(u"#TahsilatTuru#|#Tutar#|#OncekiBakiye#|#SonBakiye#|#Bakiye#|#Tarih# #Saat#|#BankaAdi#|"
                           "#BankaHesapBilgi#|#FisNo#|#Aciklama#|#CariBaslik#|#kalemler#:PIM:line"_s));
    const auto page = run(Tasarim::bankaFisTasarimGetir(9));
    QVERIFY(page);
    // The previous balance is worked back from the account: 1500 - 200 = 1300. The date and time
    // printed are not the voucher's own 02.11.2026, unlike on the cash voucher. A bank voucher has
    // no lines, so #kalemler# stays in the text and the part after ":PIM:" is dropped; the missing
    // description prints as nothing.
    QCOMPARE(*page, u"Gelen Havale|200,00|1.300,00|1.500,00|1.500,00|14.12.2026 10:00:00|Ziraat|Vadesiz TL|BF-9||Ak Ltd.|#kalemler#"_s);
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/TasarimListele"_s).body, QByteArray(R"({"aranan":"","modul":4,"fisTur":-1})"));

    auto share = std::make_unique<platform::RecordingShare>();
    auto *shared = share.get();
    platform::setShare(std::move(share));
    app.service().on(u"/Belge/PdfOlusturV5"_s, servis::pdfOlusturReply);
    // Printing starts again from the id, so it loads the voucher, the account and the design
    // itself and relies on the answers set above.
    run(Tasarim::bankaFisYazdir(9));
    QCOMPARE(shared->shared.size(), 1);
    QCOMPARE(shared->shared[0].first, u"document.pdf"_s);
    platform::setShare(nullptr);
}

void TestTasarim::cashVoucher()
{
    AppFixture app;
    app.service().answer(u"/Belge/KasaFisGetirId"_s,
        object(uR"({"resultCode":0,"resultObject":{"id":5,"fisTur":8,"fisNo":"KF-5","tutar":75.5,"kasaKodu":12,)"
               uR"("tarih":"2026-11-02T09:30:00","aciklama":"Virman"}})"_s));
    designs(app, oneDesign(u"#TahsilatTuru#|#Tarih#|#Tutar#|#OncekiBakiye#|#CariUnvani#|#Aciklama#"_s, "tasarim"));
    const auto page = run(Tasarim::kasaFisTasarimGetir(5));
    QVERIFY(page);
    // With no account the balance counts as 0, so the previous balance is 0 - 75.5 = -75,50 and
    // the account name is empty. Here the date is the voucher's own.
    QCOMPARE(*page, u"Kasa Virman Fişi|02.11.2026|75,50|-75,50||Virman"_s);
    QVERIFY(app.service().requests(u"/CariKart/CariGetirId"_s).isEmpty());
    QCOMPARE(app.service().lastRequest(u"/Belge/KasaFisGetirId"_s).body, QByteArray(R"({"id":5})"));
    // The service may send the cash code as a number, while the model keeps it as text. Writing
    // the model out and reading it back must give an equal one.
    const KasaFisModel read = KasaFisModel::fromJson(object(uR"({"kasaKodu":12,"tutar":3})"_s));
    QCOMPARE(read.kasaKodu, u"12"_s);
    QCOMPARE(read.tutar, 3.0);
    QCOMPARE(KasaFisModel::fromJson(read.toJson()), read);
}

void TestTasarim::voucherThatDidNotLoadIsNotPrinted()
{
    AppFixture app;
    auto share = std::make_unique<platform::RecordingShare>();
    auto *shared = share.get();
    platform::setShare(std::move(share));
    // A design is on offer, so a missing design can't be the reason that nothing is printed.
    designs(app, oneDesign(u"x"_s));
    // Id 0 stops before the voucher is even requested.
    run(Tasarim::bankaFisYazdir(0));
    QVERIFY(app.service().requests(u"/Belge/BankaFisGetirId"_s).isEmpty());
    // The answer reports success but carries no resultObject. That counts as not loaded, and the
    // flow must stop before it asks for the designs.
    app.service().answer(u"/Belge/KasaFisGetirId"_s, object(uR"({"resultCode":0})"_s));
    run(Tasarim::kasaFisYazdir(7));
    QCOMPARE(app.service().requests(u"/Belge/KasaFisGetirId"_s).size(), 1);
    QVERIFY(app.service().requests(u"/Tanimlar/TasarimListele"_s).isEmpty());
    QVERIFY(shared->shared.isEmpty());
    platform::setShare(nullptr);
}

// Bank and cash vouchers number their kinds separately. Numbers that lie between known ones, such
// as bank 6 and cash 5, give "Bilinmiyor" instead of a neighbour's name.
void TestTasarim::voucherKinds_data()
{
    QTest::addColumn<bool>("bank");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("bank 4") << true << 4 << u"Gelen Havale"_s;
    QTest::newRow("bank 6") << true << 6 << u"Bilinmiyor"_s;
    QTest::newRow("bank 16") << true << 16 << u"Firma Kredi Kartı Fişi"_s;
    QTest::newRow("cash 8") << false << 8 << u"Kasa Virman Fişi"_s;
    QTest::newRow("cash 5") << false << 5 << u"Bilinmiyor"_s;
    QTest::newRow("cash 2") << false << 2 << u"Nakit Ödeme"_s;
}

void TestTasarim::voucherKinds()
{
    QFETCH(bool, bank);
    QFETCH(int, kind);
    QTEST(bank ? TasarimBack::bankaFisTurAdi(kind) : TasarimBack::kasaFisTurAdi(kind), "name");
}

void TestTasarim::serviceFallbacks_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fisNo under both") << uR"({"fisNo":"S-1"})"_s << u"#ServisNo#/#FisNo#"_s << u"S-1/S-1"_s;
    QTest::newRow("acceptance date from tarih") << uR"({"tarih":"2026-01-05T10:00:00"})"_s << u"#KabulTarihi#"_s
                                                << u"05.01.2026"_s;
    QTest::newRow("imei under both") << uR"({"imei":"3569"})"_s << u"#SeriNo#/#Imei#"_s << u"3569/3569"_s;
    QTest::newRow("grand total from toplam") << uR"({"toplam":99.9})"_s << u"#GenelToplam#"_s << u"99,90"_s;
    // Designs may spell the token with a dotless ı or with a plain i at the end; both must be
    // filled.
    QTest::newRow("both material total forms") << uR"({"malzemeToplami":1200})"_s << u"#MalzemeToplamı#=#MalzemeToplami#"_s
                                               << u"1.200,00=1.200,00"_s;
    // The value is compared with the number 1, so a JSON true does not count as under warranty.
    QTest::newRow("warranty only for 1") << uR"({"garantiDurumu":true})"_s << u"#GarantiDurumu#"_s << u"Yok"_s;
    // A key that is present but null is treated as missing, so the next key is tried.
    QTest::newRow("null reads the second key") << uR"({"cariUnvani":null,"cariAdi":"Ali"})"_s << u"#MusteriAdi#"_s << u"Ali"_s;
    QTest::newRow("material name")
        << u"{}"_s << u"#kalemler#:PIM:#SiraNo#.#StokAdi# #BirimAdi# #StokMiktar#;"_s << u"1.Vida Adet 3,00;"_s;
}

void TestTasarim::serviceFallbacks()
{
    QFETCH(QString, record);
    QFETCH(QString, design);
    AppFixture app;
    designs(app, oneDesign(design, "tasarim"));
    // Every row gets the same single material line; it shows up in the last row alone, whose
    // design has a line pattern. There malzemeAdi fills #StokAdi#.
    const auto page = run(Tasarim::servisTasarimGetir(object(record), array(uR"([{"malzemeAdi":"Vida","birimAdi":"Adet","miktar":3}])"_s)));
    QVERIFY(page);
    QTEST(*page, "expected");
    QCOMPARE(app.service().lastRequest(u"/Tanimlar/TasarimListele"_s).body, QByteArray(R"({"aranan":"","modul":60,"fisTur":-1})"));
}

// Service forms use the same PDF request as the vouchers but hand the result to the print layer
// and not to the share layer.
void TestTasarim::serviceFormGoesToThePrintDialog()
{
    AppFixture app;
    auto printing = std::make_unique<platform::RecordingPrinting>();
    auto *printed = printing.get();
    platform::setPrinting(std::move(printing));
    app.service().on(u"/Belge/PdfOlusturV5"_s, servis::pdfOlusturReply);
    designs(app, oneDesign(u"<p>#ServisNo#</p>"_s));
    run(Tasarim::servisYazdir(object(uR"({"servisNo":"SRV-3"})"_s), JsonArray()));
    // Waited for and not compared at once, so the test does not depend on the document reaching
    // the printer before the flow returns.
    QVERIFY(testing::waitUntil([&] { return printed->printed.size() == 1; }));
    QCOMPARE(printed->printed[0].first, u"Document"_s);
    QVERIFY(printed->printed[0].second.startsWith("%PDF"));
    const QPageLayout layout = printed->layouts[0];
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    // The margins below are expressed in the layout's own units, so the unit is part of what is
    // checked: 56.69 points are 20 mm (20 / 25.4 * 72).
    QCOMPARE(layout.units(), QPageLayout::Point);
    QCOMPARE(layout.margins(), QMarginsF(56.69, 56.69, 56.69, 56.69));
    QCOMPARE(json::stringOr(app.service().lastRequest(u"/Belge/PdfOlusturV5"_s).json(), "html"), u"<p>SRV-3</p>"_s);
    platform::setPrinting(nullptr);
}

void TestTasarim::demoFirmPrints()
{
    // No service answers are set up in this test: vouchers, designs and the PDF all have to come
    // from what the demo firm provides.
    AppFixture app({.demoFirm = true});
    const auto bank = run(Tasarim::bankaFisTasarimGetir(1));
    QVERIFY(bank);
    QVERIFY(bank->contains(u"BNK2026000001"_s));
    QVERIFY(bank->contains(u"18.500,00"_s));
    QVERIFY(bank->contains(u"Anadolu Gıda Dağıtım A.Ş."_s));
    const auto cash = run(Tasarim::kasaFisTasarimGetir(2));
    QVERIFY(cash);
    QVERIFY(cash->contains(u"KSA2026000002"_s));
    // The line names its item with stokAdi, where serviceFallbacks uses malzemeAdi; both must
    // reach the item column.
    const auto form = run(Tasarim::servisTasarimGetir(object(uR"({"servisNo":"SRV-1","cariUnvani":"Mehmet Yılmaz"})"_s),
        array(uR"([{"stokAdi":"Ekran","miktar":1,"birimFiyat":1500,"toplam":1500}])"_s)));
    QVERIFY(form);
    QVERIFY(form->contains(u"SERVİS FORMU"_s));
    QVERIFY(form->contains(u"<td>1</td><td>Ekran</td>"_s));
    const auto pdf = run(Tasarim::pdfOlustur(*form));
    QVERIFY(pdf);
    QVERIFY(pdf->startsWith("%PDF"));
}

// Supplies main() with an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTasarim)
#include "tst_tasarim.moc"
