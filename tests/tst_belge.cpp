// Trade documents without screens: the line rule and totals, titles, price types and the price
// answer, the risk rule, the bulk discount, the sale prices of the costs; the stand-in's document
// store (numbers, loads, refusals, postings into balances and stock, shipping an order).
#include "library/classes/belge.model.h"
#include "library/components/satir.listesi.h"
#include "pages/belge/satir.giris.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/cost.h"
#include "support/fixture.h"

#include <QAbstractItemModelTester>
#include <QtTest>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;
using namespace testing;

// Checks the trade document rules twice: first as plain functions on values, then through an
// in-process service whose replies and stored rows are read back. The plain tests build computed
// lines and compare amounts, titles, texts or model signals. The service tests wrap such lines in
// an envelope, dispatch it as a POST, parse the reply and then read balance and stock from the
// store. Qt Test runs the private slots as tests and pairs a slot ending in _data with the test of
// the same name. The service tests share no state, since each creates and seeds its own service
// before the first request.
class TestBelge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineRule();
    void titles_data();
    void titles();
    void priceTypes();
    void priceAnswer_data();
    void priceAnswer();
    void riskRule_data();
    void riskRule();
    void bulkDiscount();
    void salePrices();
    void loadAnswer();
    void badges();
    void lineModel();
    void longLineCardsPaint();

    void storeNumbersLoadsRefuses();
    void invoicePostsAndEditMovesDifference();
    void orderMovesNothingAndShips();
    void seededDocuments();
};

namespace {

// Builds a line from its inputs and returns it with the derived amounts filled in, so 2 x 100 with
// discounts 10 and 10 and VAT 20 comes back with toplam 200 and netToplam 194.4. Neither stokId
// nor satirNo is set; tests that need them assign them afterwards.
TblSiparisDetay satir(double miktar, double fiyat, double d1, double d2, double d3, double kdv)
{
    TblSiparisDetay l;
    l.miktar = miktar;
    l.birimFiyat = fiyat;
    l.indirim1 = d1;
    l.indirim2 = d2;
    l.indirim3 = d3;
    l.kdvOrani = kdv;
    return Belge::satirHesapla(l);
}

// Sends the body through the service's dispatch with no network in between. A reply that is not
// JSON is logged with its status and comes back as a null value, so the failure then shows in the
// caller's comparisons.
Json post(servis::StandInService &service, const QString &path, const Json &body, const QString &query = {})
{
    servis::Request r;
    r.method = "POST";
    r.path = path;
    r.query = query;
    r.body = json::writeBytes(body);
    const servis::Reply reply = service.dispatch(r);
    const auto parsed = json::parse(reply.body);
    if (!parsed)
        qWarning() << reply.status << reply.body;
    return parsed.value_or(Json(nullptr));
}

// The answer's "resultObject" (null when missing), inside the answer.
const Json &ro(const Json &answer)
{
    // Static, so that the reference returned for a missing member stays valid after the call. In
    // the other case the reference points into the answer, which the caller must keep alive or
    // copy from.
    static const Json none;
    const Json *r = json::member(answer, "resultObject");
    return r ? *r : none;
}

// Reads the row afresh on each call, so a value taken before a post can be compared with one taken
// after it. The row is dereferenced unchecked: the account must exist in the seeded firm.
double bakiye(servis::StandInService &service, qint64 cariId)
{
    return servis::realIn(*service.store().readRow(u"Cari"_s, cariId), "bakiye");
}

double kalan(servis::StandInService &service, qint64 stokId, qint64 depoId)
{
    // The warehouse goes along with the read because the tests follow stock per warehouse: a
    // posting to warehouse 1 must not show in the figure for warehouse 2.
    JsonObject body { { "depoId", depoId } };
    return servis::realIn(*service.store().readRow(u"Stok"_s, stokId, body), "kalan");
}

// Makes the body of a save request. The header totals are computed from the same lines, so header
// and lines agree. islemTur is not set here; the tests choose the document family by the path they
// post to.
Json zarf(qint64 id, int fisTur, qint64 cariId, qint64 depoId, const QList<TblSiparisDetay> &lines)
{
    Belge::EntSiparisveDetaylar e;
    e.fisBaslik.id = id;
    e.fisBaslik.fisTur = fisTur;
    e.fisBaslik.cariId = cariId;
    e.fisBaslik.depoId = depoId;
    // An empty number asks the store to assign the next one of the family's series; the numbering
    // test depends on this.
    e.fisBaslik.fisNo = QString();
    e.fisDetaylar = lines;
    Belge::toplamlariYaz(e.fisBaslik, Belge::toplamlar(lines));
    return e.toJson();
}

// Adds the stock id that a posting needs to move stock. Discounts are zero, so the line's net
// total is simply quantity x price x (1 + VAT / 100), which keeps the expected balances easy to
// work out.
TblSiparisDetay stokSatiri(qint64 stokId, double miktar, double fiyat, double kdv)
{
    TblSiparisDetay l = satir(miktar, fiyat, 0, 0, 0, kdv);
    l.stokId = stokId;
    return l;
}

} // namespace

void TestBelge::lineRule()
{
    const TblSiparisDetay l = satir(2, 100, 10, 10, 0, 20);
    QCOMPARE(l.toplam, 200.0);
    // Discounts apply one after the other, not as a sum: 200 x 0.9 x 0.9 = 162, where a single 20
    // percent would give 160. VAT is then taken on the discounted amount: 162 x 0.20 = 32.4.
    QVERIFY(qFuzzyCompare(Belge::satirNet(l), 162.0));
    QVERIFY(qFuzzyCompare(l.indirimToplam, 38.0));
    QVERIFY(qFuzzyCompare(l.kdvTutari, 32.4));
    QVERIFY(qFuzzyCompare(l.netToplam, 194.4));
    const Belge::Toplamlar t = Belge::toplamlar({ l, satir(1, 50, 0, 0, 0, 10) });
    // araToplam adds the amounts before discount: 200 + 50 = 250. The second line has no discount,
    // so the discount total equals that of the first line alone.
    QCOMPARE(t.araToplam, 250.0);
    QCOMPARE(t.indirimToplam, l.indirimToplam);
    QCOMPARE(t.kdvToplam, l.kdvTutari + 5.0);
    QCOMPARE(t.netToplam, l.netToplam + 55.0);
    // rawGenelToplam ignores discounts but includes VAT: 200 x 1.2 = 240 for the first line and 50
    // x 1.1 = 55 for the second.
    QCOMPARE(t.rawGenelToplam, 240.0 + 55.0);
    const Belge::Toplamlar bos = Belge::toplamlar({});
    QCOMPARE(bos.netToplam + bos.araToplam + bos.kdvToplam + bos.indirimToplam, 0.0);

    // The header takes the sums unrounded, and the envelope carries every key in the records' order.
    TblSiparis h;
    Belge::toplamlariYaz(h, t);
    QCOMPARE(h.netToplam, t.netToplam);
    const Json e = Belge::EntSiparisveDetaylar { h, { l } }.toJson();
    QCOMPARE(e.as_object().begin()->key(), "fisBaslik");
    // The exact key counts catch a field that was added to or dropped from the written header or
    // line. A deliberate change of either record has to change these numbers too.
    QCOMPARE(json::member(e, "fisBaslik")->as_object().size(), size_t(28));
    QCOMPARE(json::member(e, "fisDetaylar")->as_array().at(0).as_object().size(), size_t(41));
}

void TestBelge::titles_data()
{
    QTest::addColumn<int>("islemTur");
    QTest::addColumn<int>("fisTur");
    QTest::addColumn<QString>("title");
    QTest::newRow("invoice 5") << 2 << 5 << u"Fatura"_s;
    QTest::newRow("invoice 3") << 2 << 3 << u"Satış İade Faturası"_s;
    QTest::newRow("invoice 7") << 2 << 7 << u"Satış Faturası"_s;
    // Kind 7 has its own title as an invoice but gets the general "Stok Fişi" as an order, so the
    // title depends on the pair and not on the kind alone. Kind 5 shows the general title among
    // invoices.
    QTest::newRow("order 7") << 3 << 7 << u"Stok Fişi"_s;
    QTest::newRow("order 1") << 3 << 1 << u"Satınalma Siparişi"_s;
    QTest::newRow("note 3") << 1 << 3 << u"Stok Fişi"_s;
    QTest::newRow("note 8") << 1 << 8 << u"Satış İrsaliyesi"_s;
    QTest::newRow("voucher 12") << 1 << 12 << u"Sarf Fişi"_s;
    QTest::newRow("voucher 17, family 9") << 9 << 17 << u"Sayım Eksiği Fişi"_s;
}

void TestBelge::titles()
{
    QFETCH(int, islemTur);
    QFETCH(int, fisTur);
    QFETCH(QString, title);
    QCOMPARE(Belge::getAppBarTitleByIslemTur(islemTur, fisTur), title);
}

void TestBelge::priceTypes()
{
    // Documents: sales kinds 3, 7, 8 ask sales prices; orders by their own kind.
    const QList<std::tuple<int, int, int>> cases = { { 2, 1, 1 }, { 2, 2, 1 }, { 2, 3, 2 }, { 2, 7, 2 }, { 1, 8, 2 }, { 1, 12, 1 },
        { 3, 2, 2 }, { 3, 1, 1 }, { 3, 8, 1 } };
    for (const auto &[islemTur, fisTur, tip] : cases)
        QCOMPARE(Belge::fiyatTipi(islemTur, fisTur), tip);
    QVERIFY(!Belge::cariGerekli(12));
    QVERIFY(Belge::cariGerekli(8));
    // The number series and the design module are separate mappings of the same family: family 3
    // uses series 7 but module 1. One must not be substituted for the other.
    QCOMPARE(Belge::fisNoSerisi(3), 7);
    QCOMPARE(Belge::fisNoSerisi(2), 1);
    QCOMPARE(Belge::fisNoSerisi(1), 8);
    QCOMPARE(Belge::tasarimModulu(2), 3);
    QCOMPARE(Belge::tasarimModulu(1), 2);
    QCOMPARE(Belge::tasarimModulu(3), 1);
}

void TestBelge::priceAnswer_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<double>("kdv");
    QTest::addColumn<double>("price"); // below 0: the lookup failed
    const auto ok = [](const char *ro) -> QByteArray { return QByteArray(R"({"resultCode":0,"resultObject":)") + ro + '}'; };
    // A price that includes VAT is brought back to net: 120 / 1.20 = 100. With a rate of 0 the
    // division changes nothing and 120 stays.
    QTest::newRow("VAT included, 20") << ok(R"({"fiyat":120,"kdvDahil":1})") << 20.0 << 100.0;
    QTest::newRow("VAT included, 0") << ok(R"({"fiyat":120,"kdvDahil":1})") << 0.0 << 120.0;
    QTest::newRow("VAT excluded") << ok(R"({"fiyat":120,"kdvDahil":0})") << 20.0 << 120.0;
    // A missing price in an otherwise good answer counts as a price of 0, while a price that is
    // present but not a number counts as a failed lookup. Callers can therefore tell "no price"
    // from "no usable answer".
    QTest::newRow("no price") << ok(R"({"kdvDahil":1})") << 20.0 << 0.0;
    QTest::newRow("price 0") << ok(R"({"fiyat":0,"kdvDahil":0})") << 20.0 << 0.0;
    QTest::newRow("no answer") << QByteArray() << 20.0 << -1.0;
    QTest::newRow("refused") << QByteArray(R"({"resultCode":1,"resultMessage":"Stok bulunamadı."})") << 20.0 << -1.0;
    QTest::newRow("no resultObject") << QByteArray(R"({"resultCode":0})") << 20.0 << -1.0;
    QTest::newRow("price no number") << ok(R"({"fiyat":"yok","kdvDahil":0})") << 20.0 << -1.0;
}

void TestBelge::priceAnswer()
{
    QFETCH(QByteArray, answer);
    QFETCH(double, kdv);
    QFETCH(double, price);
    // An empty row stands for no answer at all and is passed on as a null value. Text that fails
    // to parse would arrive as null as well.
    const Json cevap = answer.isEmpty() ? Json() : json::parse(answer).value_or(Json());
    const std::optional<double> fiyat = Belge::fiyatCevabi(cevap, kdv);
    // The -1 in the table is only a marker for "no value expected". A price of 0 is a real result
    // and must be present.
    QCOMPARE(fiyat.has_value(), price >= 0);
    if (fiyat)
        QCOMPARE(*fiyat, price);
}

void TestBelge::riskRule_data()
{
    QTest::addColumn<double>("limit");
    QTest::addColumn<int>("kontrol");
    QTest::addColumn<double>("bakiye");
    QTest::addColumn<double>("toplam");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("no limit") << 0.0 << 1 << 5000.0 << 100.0 << QString() << QString();
    // The limit itself is still allowed: 600 + 400 = 1000 gives no warning, so the comparison must
    // be strictly greater.
    QTest::newRow("at the limit") << 1000.0 << 1 << 600.0 << 400.0 << QString() << QString();
    // The negative balance does not offset the document. Adding it would give -200 + 1100 = 900,
    // below the limit, yet a warning is expected with an excess of 1100 - 1000 = 100.
    QTest::newRow("asks") << 1000.0 << 1 << -200.0 << 1100.0 << u"Risk Limiti Aşıldı"_s
                          << u"Risk Limit: 1.000,00 ₺\nMevcut Borç: -200,00 ₺\nFatura: 1.100,00 ₺\n\n⚠️ Aşım: 100,00 ₺\n\n"
                             "Devam etmek istiyor musunuz?"_s;
    QTest::newRow("stops") << 1000.0 << 2 << -200.0 << 1100.0 << u"İşlem Durduruldu"_s
                           << u"Risk Limit: 1.000,00 ₺\nToplam Borç: 1.100,00 ₺\n\nAşım: 100,00 ₺\n\nBu müşteri için işlem yapılamaz!"_s;
    // Only the control value differs in kind here: the amounts are well over the limit, but
    // control 3 neither asks nor stops.
    QTest::newRow("other control") << 1000.0 << 3 << 900.0 << 1100.0 << QString() << QString();
}

void TestBelge::riskRule()
{
    QFETCH(double, limit);
    QFETCH(int, kontrol);
    QFETCH(double, bakiye);
    QFETCH(double, toplam);
    QFETCH(QString, baslik);
    QFETCH(QString, mesaj);
    TblCariKart c;
    c.cariRiskLimiti = limit;
    c.cariRiskAsimKontrol = kontrol;
    c.bakiye = bakiye;
    const auto u = Belge::riskUyarisi(c, toplam);
    // The title column doubles as the switch: an empty title means that no warning may be returned
    // at all.
    QCOMPARE(u.has_value(), !baslik.isEmpty());
    if (u) {
        QCOMPARE(u->baslik, baslik);
        QCOMPARE(u->mesaj, mesaj);
    }
}

void TestBelge::bulkDiscount()
{
    QList<TblSiparisDetay> lines { satir(2, 100, 0, 0, 0, 20), satir(1, 10, 5, 0, 0, 0) };
    lines[1].satirNo = 7;
    const QList<TblSiparisDetay> out = Belge::topluIndirim(lines, 50, 10, 5, 50);
    // The last argument is folded into the first discount: 50 percent followed by another 50
    // leaves 0.5 x 0.5 = 0.25, which is written as 75. The second line's earlier 5 percent is
    // replaced, not added to.
    QCOMPARE(out[0].indirim1, 75.0);
    QCOMPARE(out[1].indirim1, 75.0);
    QCOMPARE(out[0].indirim2, 10.0);
    QCOMPARE(out[0].indirim3, 5.0);
    // Recalculating a line must keep its other fields, here the line number.
    QCOMPARE(out[1].satirNo, std::optional<qint64>(7));
    // The amounts are recomputed along with the rates: 200 x 0.25 x 0.9 x 0.95 = 42.75, and with
    // 20 percent VAT 51.30.
    QVERIFY(qFuzzyCompare(out[0].netToplam, 200 * 0.25 * 0.9 * 0.95 * 1.2));
}

void TestBelge::salePrices()
{
    // Three lines share stock 5, d has stock 3 with quantity 0, and e has no stock id set and must
    // not add an entry to the result.
    TblSiparisDetay a = stokSatiri(5, 1, 10, 20), b = stokSatiri(5, 2, 20, 20), c = stokSatiri(5, 1, 40, 20),
                    d = stokSatiri(3, 0, 10, 0), e = satir(1, 99, 0, 0, 0, 0);
    const Belge::SatisFiyatlari f = Belge::satisFiyatlari({ d, a, e, b, c });
    QCOMPARE(f.stokIdler, (QList<qint64> { 3, 5 }));
    QCOMPARE(f.fiyatlar.value(3), 0.0); // no quantity
    // The expected value is the plain mean of the unit prices, (10 + 20 + 40) / 3 = 23.33.
    // Weighting by quantity would give 90 / 4 = 22.50. Comparing the formatted text avoids
    // spelling out the endless fraction.
    QCOMPARE(QString::number(f.fiyatlar.value(5), 'f', 2), u"23.33"_s);
}

void TestBelge::loadAnswer()
{
    const auto y = Belge::BelgeYuklemesi::fromJson(*json::parse(QByteArray(
        R"({"baslik":{"id":4,"fisTur":8,"cariAdi":"Adı","cariUnvani":null,"depoId":2,"depoAdi":"Merkez","etipi":2,"turu":8},)"
        R"("detaylar":[{"satirNo":1,"miktar":2},{"satirNo":1,"miktar":3}]})")));
    QVERIFY(y);
    // The answer has no cariId, which reads as 0, and its cariUnvani is null, so the name falls
    // back to cariAdi.
    QCOMPARE(y->cariId, 0);
    QCOMPARE(y->cariUnvani, u"Adı"_s);
    QCOMPARE(y->depoId, std::optional<qint64>(2));
    QCOMPARE(y->depoAdi, u"Merkez"_s);
    QCOMPARE(y->etipi, std::optional<qint64>(2));
    // Both lines carry satirNo 1 and both must survive: loading may not use the line number as a
    // unique key.
    QCOMPARE(y->detaylar.size(), 2);
    QCOMPARE(y->detaylar[1].miktar, 3.0);
    // An answer without its header is rejected as a whole, even though the list of lines is there.
    QVERIFY(!Belge::BelgeYuklemesi::fromJson(*json::parse(std::string_view(R"({"detaylar":[]})"))));
}

void TestBelge::badges()
{
    TblSiparisDetay l = satir(1, 100, 12.5, 0, 3, 20);
    // Badges show whole percents, so 12.5 becomes 13, and a discount of 0 is skipped while the
    // later ones keep their own number.
    QCOMPARE(Belge::indirimMetinleri(l), (QStringList { u"İnd.1: %13"_s, u"İnd.3: %3"_s }));
    // With no discount amount there are no badges, even though the rates are still set on the
    // line.
    l.indirimToplam = 0;
    QVERIFY(Belge::indirimMetinleri(l).isEmpty());
    // The short form keeps at least one decimal but does not cut to a fixed number of them: 1
    // becomes 1.0 and 10.126 stays whole.
    QCOMPARE(Belge::kisaSayi(1), u"1.0"_s);
    QCOMPARE(Belge::kisaSayi(10.126), u"10.126"_s);
}

void TestBelge::lineModel()
{
    SatirModeli model;
    // Attached before the first change, so that the tester watches the inserts, removals and
    // resets that follow and reports a broken model signal as a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy degisti(&model, &SatirModeli::degisti);
    model.setSatirlar({ satir(1, 10, 0, 0, 0, 0), satir(2, 10, 0, 0, 0, 0) });
    model.numarala();
    model.basaEkle(satir(3, 10, 0, 0, 0, 0));
    // Created after the insert at the top, so it counts just the reports of the renumbering that
    // follows. That insert shifted the rows, which is why numbers have to be written again.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.numarala();
    QCOMPARE(model.satir(0).satirNo, std::optional<qint64>(1));
    QCOMPARE(model.satir(2).satirNo, std::optional<qint64>(3));
    QCOMPARE(changed.size(), 1); // one report over the renumbered rows
    model.numarala();
    QCOMPARE(changed.size(), 1); // nothing changed: nothing reported
    model.degistir(1, satir(5, 10, 0, 0, 0, 0));
    QCOMPARE(model.satir(1).miktar, 5.0);
    model.sil(0);
    model.sonaEkle(satir(4, 1, 0, 0, 0, 0));
    // Three rows after the insert at the top, less one removed, plus one appended.
    QCOMPARE(model.rowCount(), 3);
    model.temizle();
    QCOMPARE(model.rowCount(), 0);
    // A lower bound, not an exact count: the test requires changes to be announced but leaves room
    // for a call that announces more than once.
    QVERIFY(degisti.size() >= 7);
}

// Lines whose texts are as long as a spreadsheet cell holds (an import's unit, lot and note) paint
// their cards in the time of short ones, and show what their start shows.
void TestBelge::longLineCardsPaint()
{
    const auto liste = [](const QString &text) {
        QList<TblSiparisDetay> lines;
        for (int i = 1; i <= 60; ++i) {
            TblSiparisDetay l = satir(1, 10, 0, 0, 0, 20);
            l.satirNo = i;
            l.stokKodu = u"STK0004"_s;
            l.stokAdi = text;
            l.birimAdi = text;
            l.seriLotNo = text;
            lines.append(l);
        }
        // The view needs the model at construction, so the model starts without a parent and is
        // handed to the view afterwards. From then on it is destroyed together with the view.
        auto *model = new SatirModeli;
        model->setSatirlar(lines);
        auto view = std::make_unique<SatirListesi>(model, &SatirGirisi::standartKart);
        model->setParent(view.get());
        // High enough for all 60 cards, so one paint covers every line and not just the first few.
        view->resize(800, 60 * SatirListesi::kartYuksekligi);
        view->show();
        return view;
    };
    const QString text(32767, u'x');
    const auto whole = liste(text);
    const auto start = liste(text.left(2000));
    // Both windows must be on screen before painting is measured, otherwise the comparison could
    // run on a view that is not laid out yet.
    QVERIFY(QTest::qWaitForWindowExposed(whole.get()));
    QVERIFY(QTest::qWaitForWindowExposed(start.get()));
    // Paints the list with whole texts and compares it with the one holding just the first 2000
    // characters. The time limit alone would also pass if the text were not drawn properly, so the
    // pictures must match too.
    const testing::PaintCost paint = testing::paintCost(*whole, *start);
    QVERIFY(paint.sameAsLike);
    // Generous against a sanitizer build on a loaded machine; the whole texts took seconds.
    QVERIFY2(paint.cost.cpuMs < 3000, qPrintable(QString::number(paint.cost.cpuMs)));
}

// ---- the stand-in ----

void TestBelge::storeNumbersLoadsRefuses()
{
    servis::StandInService service;
    // The requests built by post carry no credentials, so the check is switched off before the
    // first one.
    service.setRequireAuth(false);
    service.seedDemoFirm();
    // Series per family, "modulNo" the kind; a typed number stays.
    const Json siparis = post(service, u"/Belge/SiparisOlustur"_s, zarf(0, 2, 1, 1, { stokSatiri(4, 1, 50, 10) }));
    // The series starts at 1 although the demo firm already has orders: the seeded documents do
    // not use up numbers.
    QCOMPARE(json::stringOr(*json::member(ro(siparis), "fisBaslik"), "fisNo"), u"SIP000000001"_s);
    const Json fatura = post(service, u"/Belge/FaturaOlustur"_s, zarf(0, 7, 1, 1, { stokSatiri(4, 1, 50, 10) }));
    QCOMPARE(json::stringOr(*json::member(ro(fatura), "fisBaslik"), "fisNo"), u"PRK000000001"_s);
    // Account 0 is accepted here because kind 12 needs none; the same path refuses kind 8 without
    // an account further down.
    const Json fis = post(service, u"/Belge/IrsaliyeOlustur"_s, zarf(0, 12, 0, 1, { stokSatiri(4, 1, 50, 0) }));
    QCOMPARE(json::stringOr(*json::member(ro(fis), "fisBaslik"), "fisNo"), u"IRS000000001"_s);

    // The load answers the header with the names and the lines.
    const qint64 id = *json::intOf(*json::member(*json::member(ro(fatura), "fisBaslik"), "id"));
    const Json y = post(service, u"/Belge/FaturaveDetaylari"_s, JsonObject { { "id", id } });
    const Json *baslik = json::member(ro(y), "baslik");
    QCOMPARE(json::stringOr(*baslik, "cariUnvani"), u"Anadolu Gıda Dağıtım A.Ş."_s);
    QCOMPARE(json::stringOr(*baslik, "depoAdi").isEmpty(), false);
    QCOMPARE(json::intOf(*json::member(*baslik, "turu")), std::optional<qint64>(7));
    QCOMPARE(json::intOf(*json::member(*baslik, "etipi")), std::optional<qint64>(0));
    QCOMPARE(json::member(ro(y), "detaylar")->as_array().size(), size_t(1));
    // Another family's load does not answer it.
    const Json baskaTur = post(service, u"/Belge/IrsaliyeveDetaylari"_s, JsonObject { { "id", id } });
    // The id exists, but as an invoice. Asking for it through the path of another family must fail
    // instead of returning the wrong document.
    QCOMPARE(json::intOf(*json::member(baskaTur, "resultCode")), std::optional<qint64>(1));

    // Refusals: no lines; no account where the kind needs one (a voucher needs none).
    const Json bos = post(service, u"/Belge/FaturaOlustur"_s, zarf(0, 8, 1, 1, {}));
    QCOMPARE(json::stringOr(bos, "resultMessage"), u"Belgede hiç satır yok."_s);
    // A refusal carries a message and no result, so a caller cannot mistake it for a saved
    // document.
    QVERIFY(!json::member(bos, "resultObject"));
    const Json carisiz = post(service, u"/Belge/IrsaliyeOlustur"_s, zarf(0, 8, 0, 1, { stokSatiri(4, 1, 50, 10) }));
    QCOMPARE(json::stringOr(carisiz, "resultMessage"), u"Cari hesap seçilmedi."_s);
}

void TestBelge::invoicePostsAndEditMovesDifference()
{
    servis::StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    const double b0 = bakiye(service, 2);
    const double k0 = kalan(service, 4, 1);
    // An id of -1 creates a new document just as 0 does. The sale adds 3 x 100 x 1.2 = 360 to the
    // balance and takes 3 units from warehouse 1.
    const Json kayit = post(service, u"/Belge/FaturaOlustur"_s, zarf(-1, 8, 2, 1, { stokSatiri(4, 3, 100, 20) }));
    Json header = *json::member(ro(kayit), "fisBaslik");
    QCOMPARE(bakiye(service, 2), b0 + 360.0);
    QCOMPARE(kalan(service, 4, 1), k0 - 3);
    const double k2 = kalan(service, 4, 2);

    // The edit reverses the old effect: one unit less, 120 less on the balance.
    const qint64 id = *json::intOf(*json::member(header, "id"));
    // Saving under the existing id replaces the document. The balance must end at b0 + 2 x 100 x
    // 1.2 = 240; posting on top without undoing the old lines would give 600.
    post(service, u"/Belge/FaturaOlustur"_s, zarf(id, 8, 2, 1, { stokSatiri(4, 2, 100, 20) }));
    QCOMPARE(bakiye(service, 2), b0 + 240.0);
    QCOMPARE(kalan(service, 4, 1), k0 - 2);
    // The edit touches warehouse 1 alone, so the stock of warehouse 2 has to stay as it was.
    QCOMPARE(kalan(service, 4, 2), k2);

    // A purchase invoice credits the account and brings stock in.
    post(service, u"/Belge/FaturaOlustur"_s, zarf(0, 1, 2, 1, { stokSatiri(4, 5, 10, 0) }));
    // The purchase of 5 x 10 without VAT lowers the balance by 50 and raises the stock by 5, the
    // opposite signs of a sale.
    QCOMPARE(bakiye(service, 2), b0 + 240.0 - 50.0);
    QCOMPARE(kalan(service, 4, 1), k0 - 2 + 5);
}

void TestBelge::orderMovesNothingAndShips()
{
    servis::StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    const double b0 = bakiye(service, 1);
    const double k0 = kalan(service, 4, 1);
    const Json kayit = post(service, u"/Belge/SiparisOlustur"_s, zarf(0, 2, 1, 1, { stokSatiri(4, 2, 100, 10) }));
    QCOMPARE(bakiye(service, 1), b0);
    QCOMPARE(kalan(service, 4, 1), k0);
    JsonObject order = json::member(ro(kayit), "fisBaslik")->as_object();
    const qint64 orderId = servis::rowId(order);

    // Sends back the header and lines as the service saved them. The header now has the id by
    // which the order is known.
    Json body = JsonObject { { "fisBaslik", order }, { "fisDetaylar", *json::member(ro(kayit), "fisDetaylar") } };
    const Json shipped = post(service, u"/Belge/SiparistenBelgeOlustur"_s, body, u"belgeTur=2"_s);
    const Json *yeni = json::member(ro(shipped), "fisBaslik");
    QVERIFY(yeni);
    // A sales order of kind 2 becomes a document of kind 8, and belgeTur=2 puts it in the invoice
    // family. Balance and stock move at this point: 2 x 100 x 1.1 = 220 and 2 units.
    QCOMPARE(json::intOf(*json::member(*yeni, "fisTur")), std::optional<qint64>(8));
    QCOMPARE(json::intOf(*json::member(*yeni, "islemTur")), std::optional<qint64>(2));
    QCOMPARE(bakiye(service, 1), b0 + 220.0);
    QCOMPARE(kalan(service, 4, 1), k0 - 2);
    const auto stored = service.store().get(u"Belge"_s, orderId);
    QCOMPARE(servis::textIn(*stored, "sevkDurumu"), u"Sevkedildi"_s);
    // The order keeps the number of the document made from it, so the two can be traced to each
    // other.
    QCOMPARE(servis::textIn(*stored, "faturaNo"), json::stringOr(*yeni, "fisNo"));
    // Shipped once only; a purchase order becomes a purchase note.
    QCOMPARE(json::stringOr(post(service, u"/Belge/SiparistenBelgeOlustur"_s, body, u"belgeTur=2"_s), "resultMessage"),
        u"Sipariş zaten sevkedildi."_s);
    const Json alis = post(service, u"/Belge/SiparisOlustur"_s, zarf(0, 1, 7, 1, { stokSatiri(4, 4, 10, 10) }));
    body = JsonObject { { "fisBaslik", *json::member(ro(alis), "fisBaslik") }, { "fisDetaylar", *json::member(ro(alis), "fisDetaylar") } };
    // The result is copied, because the reference from ro points into a temporary answer that is
    // gone after this statement.
    const Json sevk = ro(post(service, u"/Belge/SiparistenBelgeOlustur"_s, body, u"belgeTur=1"_s));
    const Json *irsaliye = json::member(sevk, "fisBaslik");
    QVERIFY(irsaliye);
    QCOMPARE(json::intOf(*json::member(*irsaliye, "fisTur")), std::optional<qint64>(1));
    QCOMPARE(json::intOf(*json::member(*irsaliye, "islemTur")), std::optional<qint64>(1));
    // Starts from k0 - 2, so it also proves that the refused second shipment moved no stock; the
    // purchase note then adds 4.
    QCOMPARE(kalan(service, 4, 1), k0 - 2 + 4);
}

void TestBelge::seededDocuments()
{
    servis::StandInService service;
    service.setRequireAuth(false);
    service.seedDemoFirm();
    // Every kind of each family is there; the balances stay the demo's.
    QSet<QString> kinds;
    for (const Json &b : service.store().rows(u"Belge"_s))
        kinds.insert(u"%1/%2"_s.arg(*servis::intIn(b, "islemTur")).arg(*servis::intIn(b, "fisTur")));
    // Checks presence only: further kinds in the demo data do not fail the test. The pair itself
    // is the failure message, so a missing kind is named.
    for (const char *k : { "2/1", "2/2", "2/3", "2/7", "2/8", "3/1", "3/2", "1/1", "1/8", "1/11", "1/12", "1/13", "1/14", "1/15",
             "1/16", "1/17" })
        QVERIFY2(kinds.contains(QString::fromLatin1(k)), k);
    QCOMPARE(bakiye(service, 4), 41100.4 - 9000.0);
    // Fuzzy comparison is relative and gives no tolerance against 0, so the balance must be
    // exactly zero; a tiny rounding remainder would fail.
    QCOMPARE(bakiye(service, 8), 0.0);
    // The statement's invoices answer with their lines.
    const auto faturalar = service.store().read(u"CariHareket"_s);
    int sayi = 0;
    for (const Json &h : faturalar) {
        // A row without one of these fields is skipped as well, since an empty optional is unequal
        // to any number.
        if (servis::intIn(h, "cariId") != 4 || servis::intIn(h, "modulId") != 1)
            continue;
        ++sayi;
        const Json y = post(service, u"/Belge/FaturaveDetaylari"_s, JsonObject { { "id", *servis::intIn(h, "belgeId") } });
        QVERIFY(!json::member(ro(y), "detaylar")->as_array().empty());
    }
    // Guards the loop above: if the filter matched no row, its checks would pass without having
    // run.
    QCOMPARE(sayi, 2);
    // A "kodu" list finds exactly that code.
    const Json st = post(service, u"/Stok/StokListele"_s, JsonObject { { "aranan", "" }, { "kodu", "STK0004" }, { "tumunuGetir", true } });
    QCOMPARE(ro(st).as_array().size(), size_t(1));
}

// The test class is declared in this source file, so its generated moc code has to be included
// below it; without that include the program does not link.
QTEST_MAIN(TestBelge)
#include "tst_belge.moc"
