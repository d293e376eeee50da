// The trade-document lists (invoices, orders, dispatch notes, stock vouchers) over the stand-in:
// their bodies, cells, row menus and guards, and the stand-in's lists, deletes and state changes.
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/components/nw.adv.table/grid.model.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/page/filter.drawer.h"
#include "library/components/page/yuzen.buton.h"
#include "library/services/openers.h"
#include "pages/anasayfa/build.page.h"
#include "pages/e-fatura/back/efatura.goruntu.h"
#include "pages/belge/belge.listele.h"
#include "pages/belge/fatura.ekle.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "library/classes/belge.controller.h"
#include "library/components/drag.scrolling.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/nw.table.h"
#include "pages/belge/siparis.ekle.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/waits.h"

#include <QAbstractButton>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QString kFaturalar = u"/Belge/FaturaListesi"_s;
const QString kSiparisler = u"/Belge/SiparisListesi"_s;
const QString kIrsaliyeler = u"/Belge/IrsaliyeListesi"_s;
const QString kStokFisleri = u"/Belge/StokFisleri"_s;

// Gives null both when the widget is no ListPage and when its load is not seen, so a caller must
// check the result before using it. The cast is tested first, which keeps a null list away from
// loaded.
ListPage *sayfaAc(AppFixture &f, QWidget *page)
{
    f.showPage(page);
    auto *list = qobject_cast<ListPage *>(page);
    return list && loaded(list) ? list : nullptr;
}

// Wraps the rows in the envelope of a successful answer, where resultCode 0 means success. Calling
// it again for the same path changes what the next load gets; narrowCards does so with no rows to
// reach the empty state.
void satirlarVer(AppFixture &f, const QString &yol, JsonArray rows)
{
    f.service().answer(yol, Json(JsonObject { { "resultCode", 0 }, { "resultObject", std::move(rows) } }));
}

// Every number as a real, so that -1 and -1.0 compare equal.
Json gercekSayilar(Json v)
{
    // Boost.JSON keeps integers and doubles as different kinds, and its equality does not match
    // one with the other, so a body's -1 and an expected -1.0 would differ without this.
    if (v.is_int64() || v.is_uint64())
        return double(v.to_number<double>());
    // Works on its own copy, since v is passed by value. Only objects are descended into: an array
    // comes back as it is, with its integers still integers.
    if (v.is_object())
        for (auto &kv : v.as_object())
            kv.value() = gercekSayilar(kv.value());
    return v;
}

// Boost.JSON objects keep the order in which members were parsed, so this list shows the order in
// the posted text and a comparison with it fails on a moved key as well as on a missing one.
QStringList anahtarlar(const Json &body)
{
    QStringList keys;
    for (const auto &kv : body.as_object())
        keys << QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
    return keys;
}

// What the grid shows for the first row under a key: a built cell's label texts joined by "|",
// else the model's text.
QString hucre(ListPage *list, const QString &key)
{
    // Uses the first column with the key and always row 0, so the list must hold at least one row.
    GridModel *model = list->table()->model();
    const QList<NwCell> &cols = model->columns();
    for (int c = 0; c < cols.size(); ++c) {
        if (cols[c].key != key)
            continue;
        if (cols[c].cellBuilder) {
            // The pointer owns the freshly built cell and deletes it with its child labels at the
            // end of the block; the texts are copied out before that.
            std::unique_ptr<QWidget> w(cols[c].cellBuilder(list->rows().front()));
            QStringList texts;
            for (QLabel *l : w->findChildren<QLabel *>())
                texts << l->text();
            // findChildren looks only below a widget, so a cell that is itself a label has to be
            // added by hand, in front of any labels inside it.
            if (auto *self = qobject_cast<QLabel *>(w.get()))
                texts.prepend(self->text());
            return texts.join(u'|');
        }
        return model->data(model->index(0, c)).toString();
    }
    // A text of its own for a missing column, so that it cannot pass for an empty cell, which is
    // what the "not invoiced" row of cells_data expects.
    return u"<no column>"_s;
}

// Taps the first row and waits for the row menu.
Route *menuAc(AppFixture &f, ListPage *list, int row = 0)
{
    // The row menu is recognised by its title alone, so the same helper serves the invoice, order,
    // note and voucher lists. The row defaults to the first.
    tapRow(list, row);
    return f.waitForTitle(u"Ne yapmak istersiniz?"_s);
}

// Buttons without a text, such as icon buttons, are left out. The rest come in the order of the
// widget tree, so comparing the result checks the order of the entries too.
QStringList secenekler(Route *r)
{
    QStringList out;
    for (QAbstractButton *b : r->content()->findChildren<QAbstractButton *>())
        if (!b->text().isEmpty())
            out << b->text();
    return out;
}

// Looks through the store's document table for a document number and takes the first match. 0
// means that no row has it; ids are looked up this way so that the tests name documents by number
// and not by position in the seed.
qint64 idOf(const servis::DemoStore &s, const QString &fisNo)
{
    for (const Json &r : s.rows(u"Belge"_s))
        if (servis::textIn(r.as_object(), "fisNo") == fisNo)
            return servis::rowId(r.as_object());
    return 0;
}

// Sends one POST straight to the dispatcher, without a page or a controller. The body is
// serialized and the answer parsed again, so both pass through their text form. An answer that is
// not a JSON object throws. The object is copied out, because the parsed value ends with the
// function.
JsonObject sor(servis::StandInService &service, const QString &path, const Json &body)
{
    servis::Request r;
    r.method = "POST";
    r.path = path;
    r.body = QByteArray::fromStdString(boost::json::serialize(body));
    const Json answer = boost::json::parse(service.dispatch(r).body.toStdString());
    return answer.as_object();
}

} // namespace

// Qt Test runs the slots in their declared order and calls a test once for each row of the _data
// slot of the same name. The column names there must match the names given to QFETCH. Each test
// that needs a page or a service builds its own, so no documents or requests carry over from one
// row to the next.
class TestBelgeListele : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void firstBodies_data();
    void firstBodies();
    void amountWithComma();
    void cells_data();
    void cells();
    void invoiceMenu_data();
    void invoiceMenu();
    void editTakesRowKind_data();
    void editTakesRowKind();
    void accountListOffersBothDirections_data();
    void accountListOffersBothDirections();
    void orderGuards_data();
    void orderGuards();
    void orderApprovalAndShipping();
    void invoicedNoteGuards();
    void voucherKindSheet();
    void pickedDates_data();
    void pickedDates();
    void footerAndDrawer_data();
    void footerAndDrawer();
    void narrowCards_data();
    void narrowCards();
    void standInLists_data();
    void standInLists();
    void standInDeletes();
    void detailKinds_data();
    void detailKinds();
    void detailTexts_data();
    void detailTexts();
    void detailCells_data();
    void detailCells();
    void detailRefused_data();
    void detailRefused();
    void listPrint_data();
    void listPrint();
};

void TestBelgeListele::initTestCase()
{
    // Runs once, before the first test, so the pages are registered by the time a test asks
    // buildPage for one by its key.
    registerPages();
}

void TestBelgeListele::firstBodies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("order");
    // Only the members named here are compared by value. A row such as {"fisTur":1} therefore says
    // nothing of the other values, while the order column still demands that their keys are
    // present.
    QTest::addColumn<QString>("fixed"); // the members besides the dates
    QTest::addColumn<bool>("dated");
    const QStringList fatura { u"aranan"_s, u"cariId"_s, u"fisTur"_s, u"tarih1"_s, u"tarih2"_s, u"depoId"_s, u"sadeceresmi"_s,
        u"gonderimDurumu"_s, u"tutarMin"_s, u"tutarMax"_s };
    QTest::newRow("satis_faturalari") << u"satis_faturalari"_s << kFaturalar << fatura
                                      << uR"({"aranan":"","cariId":-1,"fisTur":8,"depoId":-1,"sadeceresmi":false,"gonderimDurumu":-1,"tutarMin":-1,"tutarMax":-1})"_s
                                      << false;
    QTest::newRow("satinalma_faturalari") << u"satinalma_faturalari"_s << kFaturalar << fatura << uR"({"fisTur":1})"_s << false;
    QTest::newRow("satis_siparisleri")
        << u"satis_siparisleri"_s << kSiparisler
        << QStringList { u"aranan"_s, u"cariId"_s, u"fisTur"_s, u"tarih1"_s, u"tarih2"_s, u"depoId"_s, u"durum"_s, u"tutarMin"_s, u"tutarMax"_s }
        << uR"({"fisTur":2,"durum":-1})"_s << false;
    QTest::newRow("satinalma_irsaliyeleri")
        << u"satinalma_irsaliyeleri"_s << kIrsaliyeler
        << QStringList { u"aranan"_s, u"cariId"_s, u"fisTur"_s, u"tarih1"_s, u"tarih2"_s, u"depoId"_s, u"faturalandi"_s,
               u"hedefDepoId"_s, u"tutarMin"_s, u"tutarMax"_s }
        << uR"({"fisTur":1,"faturalandi":-1,"hedefDepoId":-1})"_s << false;
    // The one list here that starts with a date range, hence the true in the last column; the
    // others must send null for both dates.
    QTest::newRow("stok_fisleri") << u"stok_fisleri"_s << kStokFisleri
                                  << QStringList { u"aranan"_s, u"cariId"_s, u"fisTur"_s, u"tarih1"_s, u"tarih2"_s, u"depoId"_s,
                                         u"hedefDepoId"_s, u"tutarMin"_s, u"tutarMax"_s }
                                  << uR"({"cariId":-1,"fisTur":-1,"hedefDepoId":-1})"_s << true;
}

// The first body of each page key: its keys in order, no overlay, no dates but on the voucher list
// (the last 30 days up to now); "Toplam" with a capital T shows.
void TestBelgeListele::firstBodies()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QStringList, order);
    QFETCH(QString, fixed);
    QFETCH(bool, dated);
    AppFixture f({ .demoFirm = true });
    int overlays = 0;
    // Stands in front of the store: it notes the highest number of overlays seen at the time of a
    // request and then lets the store answer as usual. It has to be installed before the page
    // opens, or the first request would go by unseen.
    f.service().on(path, [&](const servis::Request &r) {
        overlays = std::max(overlays, f.overlayCount());
        return *f.service().store().handle(r);
    });
    ListPage *list = sayfaAc(f, buildPage(key));
    QVERIFY(list);
    QVERIFY(!list->rows().empty());
    QCOMPARE(overlays, 0);
    const Json body = lastJson(f, path);
    // Checked before the values, so that the lookups below meet a body with the expected keys; at
    // throws when a member is missing.
    QCOMPARE(anahtarlar(body), order);
    const Json sabit = boost::json::parse(fixed.toStdString());
    // Both sides go through gercekSayilar, because the body may carry an amount as -1.0 where the
    // table says -1.
    for (const auto &kv : sabit.as_object())
        QCOMPARE(gercekSayilar(body.at(kv.key())), gercekSayilar(kv.value()));
    if (dated) {
        const QDateTime t1 = QDateTime::fromString(json::stringOr(body, "tarih1"), Qt::ISODateWithMs);
        const QDateTime t2 = QDateTime::fromString(json::stringOr(body, "tarih2"), Qt::ISODateWithMs);
        // An exact match to the millisecond, which is possible because the fixture's clock stands
        // still while the page loads.
        QCOMPARE(t2, f.clock().now());
        // 30 days of 86400 seconds are 2592000.
        QCOMPARE(t1.secsTo(t2), 2592000);
    } else {
        // The keys must be there with a null value; leaving them out would already have failed the
        // comparison of the keys.
        QVERIFY(body.at("tarih1").is_null() && body.at("tarih2").is_null());
        QCOMPARE(list->rangeButton()->text(), u"Tarih Filtresi Yok"_s);
    }
    const Json &row = list->rows().front();
    // JSON keys are case-sensitive, so toplam and Toplam are two different members. The row may
    // carry only the second, and the line below relies on it being there.
    QVERIFY(!json::member(row, "toplam"));
    const double toplam = json::member(row, "Toplam")->to_number<double>();
    QVERIFY(toplam > 0);
    QCOMPARE(hucre(list, u"Toplam"_s).isEmpty(), false);
    QVERIFY(hucre(list, u"Toplam"_s) != u"0,00"_s);
}

// "1,5" is 1.5; text that is no number is refused, and the list is not asked until it reads; an
// empty bound is no bound.
void TestBelgeListele::amountWithComma()
{
    AppFixture f({ .demoFirm = true });
    // The first argument is the kind sent as fisTur and the third the account sent as cariId,
    // where -1 stands for no particular account.
    ListPage *list = sayfaAc(f, new FaturaListele(8, 1, -1, 2, QString(), false));
    QVERIFY(list);
    list->setAmountText(u"tutarMin"_s, u"1,5"_s);
    list->setAmountText(u"tutarMax"_s, u"abc"_s);
    list->applyFilters();
    QVERIFY(f.waitForSnack(u"Uyarı"_s, u"TUTAR ARALIĞI: tutar okunamadı."_s));
    // Still only the request of the first load. One unreadable bound holds back the whole filter,
    // so the valid 1,5 is not sent on its own either.
    QCOMPARE(f.service().requests(kFaturalar).size(), 1);
    list->setAmountText(u"tutarMax"_s, QString());
    list->applyFilters();
    // The second load is the first one made with the amounts, so the body read next belongs to it.
    QVERIFY(loaded(list, 2));
    const Json body = lastJson(f, kFaturalar);
    QCOMPARE(body.at("tutarMin").to_number<double>(), 1.5);
    // An emptied field goes out as -1, the same value the list sends before anyone has typed an
    // amount.
    QCOMPARE(body.at("tutarMax").to_number<double>(), -1.0);
}

void TestBelgeListele::cells_data()
{
    // The list kind travels as an int. The test casts it back to ListeTuru and also uses it as an
    // index into its table of paths.
    QTest::addColumn<int>("liste"); // ListeTuru
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("shown");
    const int fatura = int(ListeTuru::fatura), siparis = int(ListeTuru::siparis), irsaliye = int(ListeTuru::irsaliye),
              fis = int(ListeTuru::stokFisi);
    QTest::newRow("no etipi") << fatura << u"{}"_s << u"etipi"_s << u"Kağıt"_s;
    QTest::newRow("e-Fatura") << fatura << uR"({"etipi":1})"_s << u"etipi"_s << u"e-Fatura"_s;
    QTest::newRow("e-Arşiv") << fatura << uR"({"etipi":2})"_s << u"etipi"_s << u"e-Arşiv"_s;
    // A code past an int's range names no code, never the one it would wrap to.
    QTest::newRow("etipi 2^32+1") << fatura << uR"({"etipi":4294967297})"_s << u"etipi"_s << u"Kağıt"_s;
    // 4294967297 cut to 32 bits is 1, and 1 is a known code in both columns: e-Fatura for etipi
    // and the shippable state for durum. The two columns differ in their fallback: an unknown
    // etipi reads "Kağıt", an unknown durum a dash.
    QTest::newRow("durum 2^32+1") << siparis << uR"({"durum":4294967297})"_s << u"durum"_s << u"—"_s;
    QTest::newRow("no send state") << fatura << u"{}"_s << u"gonderimDurumu"_s << u"Bekliyor"_s;
    QTest::newRow("send state 2") << fatura << uR"({"gonderimDurumu":2})"_s << u"gonderimDurumu"_s << u"Kağıt"_s;
    // A missing durum counts as the first state, a proposal, whereas the 7 in the next row is
    // present but unknown and gives the dash.
    QTest::newRow("no durum") << siparis << u"{}"_s << u"durum"_s << u"Öneri"_s;
    QTest::newRow("durum 7") << siparis << uR"({"durum":7})"_s << u"durum"_s << u"—"_s;
    // hucre joins the cell's labels with a bar, so this expects two labels: the mark K and the
    // invoice number. Without the shipped state, as in the next row, the number stands alone.
    QTest::newRow("shipped") << siparis << uR"({"sevkDurumu":"Sevkedildi","faturaNo":"STF1"})"_s << u"sevkDurumu"_s
                             << u"K|STF1"_s;
    QTest::newRow("not shipped") << siparis << uR"({"faturaNo":"STF1"})"_s << u"sevkDurumu"_s << u"STF1"_s;
    // The mark F depends on a linked invoice id, here 5. The row below has no link and an empty
    // number and must show nothing at all.
    QTest::newRow("invoiced") << irsaliye << uR"({"bagliFaturaId":5,"faturaNo":"SAF1"})"_s << u"faturaNo"_s << u"F|SAF1"_s;
    QTest::newRow("not invoiced") << irsaliye << uR"({"faturaNo":""})"_s << u"faturaNo"_s << QString();
    // For kind 15 the cell joins source and target warehouse. Kind 11 further down carries a
    // target name as well, yet must show only its own warehouse.
    QTest::newRow("transfer") << fis << uR"({"turu":15,"depoAdi":"A","hedefDepoAdi":"B"})"_s << u"depoAdi"_s << u"A >> B"_s;
    // Missing names count as empty text, which leaves just the separator with its spaces.
    QTest::newRow("transfer, no names") << fis << uR"({"turu":15})"_s << u"depoAdi"_s << u" >> "_s;
    QTest::newRow("wastage") << fis << uR"({"turu":11,"depoAdi":"A","hedefDepoAdi":"B"})"_s << u"depoAdi"_s << u"A"_s;
    // The lower-case toplam of 9 is a decoy: a column reading the wrong key would show 9,00.
    // 1234.5 is written with a point for the thousands and a comma before two decimals.
    QTest::newRow("Toplam") << fatura << uR"({"Toplam":1234.5,"toplam":9})"_s << u"Toplam"_s << u"1.234,50"_s;
}

void TestBelgeListele::cells()
{
    QFETCH(int, liste);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, shown);
    AppFixture f;
    QWidget *page = nullptr;
    // Indexed by the numeric value of ListeTuru, so the order must follow the enum: invoices,
    // orders, notes, vouchers. The same table appears in accountListOffersBothDirections and
    // narrowCards, and a new list kind has to be added to each.
    static const QString yollar[] = { kFaturalar, kSiparisler, kIrsaliyeler, kStokFisleri };
    JsonObject satir = boost::json::parse(row.toStdString()).as_object();
    satir["id"] = 1;
    // The one row comes from here and not from demo data, so a field the test row leaves out is
    // really absent when the cell is built.
    satirlarVer(f, yollar[liste], { satir });
    switch (ListeTuru(liste)) {
    case ListeTuru::fatura: page = new FaturaListele(8, 1, -1, 2, QString(), false); break;
    case ListeTuru::siparis: page = new SiparisListele(2, 1, -1, QString()); break;
    case ListeTuru::irsaliye: page = new IrsaliyeListele(8, 1, -1, 1, QString()); break;
    case ListeTuru::stokFisi: page = new StokFisListele(-1, 1, -1, QString()); break;
    }
    ListPage *list = sayfaAc(f, page);
    QVERIFY(list);
    QCOMPARE(hucre(list, key), shown);
}

void TestBelgeListele::invoiceMenu_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("eBelge");
    // The extra entry needs three things at once: an electronic type, send state 1 and an ETTN.
    // This row has them all; each of the next three lacks exactly one: the ETTN, the send state,
    // then the type.
    QTest::newRow("sent e-Fatura") << uR"({"etipi":1,"gonderimDurumu":1,"ettn":"X"})"_s << true;
    QTest::newRow("no ETTN") << uR"({"etipi":1,"gonderimDurumu":1,"ettn":""})"_s << false;
    QTest::newRow("e-Arşiv not sent") << uR"({"etipi":2,"ettn":"X"})"_s << false;
    QTest::newRow("paper") << uR"({"etipi":0,"gonderimDurumu":1,"ettn":"X"})"_s << false;
}

// Entry 5 only for a sent e-document with its ETTN; it opens the e-document view of that ETTN.
void TestBelgeListele::invoiceMenu()
{
    QFETCH(QString, row);
    QFETCH(bool, eBelge);
    AppFixture f;
    JsonObject satir = boost::json::parse(row.toStdString()).as_object();
    satir["id"] = 7;
    satirlarVer(f, kFaturalar, { satir });
    ListPage *list = sayfaAc(f, new FaturaListele(8, 1, -1, 2, QString(), false));
    QVERIFY(list);
    Route *menu = menuAc(f, list);
    QVERIFY(menu);
    QStringList beklenen { u"İncele"_s, u"Düzenle"_s, u"Yazdır"_s, u"Sil"_s };
    if (eBelge)
        beklenen << u"e-Belge Görüntüle"_s;
    // Compares the full list in order, so an entry too many fails the test just as a missing one
    // does.
    QCOMPARE(secenekler(menu), beklenen);
    if (!eBelge)
        return;
    QVERIFY(f.press(u"e-Belge Görüntüle"_s));
    // Waits for a top route whose content has the right type, since the view's title is one of the
    // things checked afterwards.
    Route *view = f.waitForTop([](Route *r) { return qobject_cast<EFaturaGoruntu *>(r->content()) != nullptr; });
    QVERIFY(view);
    auto *goruntu = qobject_cast<EFaturaGoruntu *>(view->content());
    // The document id is the ETTN of the row, X, and not its numeric id 7. A sales list opens the
    // view on the outgoing side, with the matching caption.
    QCOMPARE(goruntu->documentId(), u"X"_s);
    QCOMPARE(goruntu->yon(), u"Outbox"_s);
    QCOMPARE(goruntu->title(), u"Fatura Görüntüsü"_s);
    QCOMPARE(goruntu->altBaslik(), u"Gönderilen"_s);
    // The expected insets are computed from the window's current size with the same helper, so the
    // check does not depend on how large the fixture's window is.
    QCOMPARE(view->insets(), NuvDialogs::modalInsets(f.window().size(), ModalSizeType::long_));
}

void TestBelgeListele::editTakesRowKind_data()
{
    QTest::addColumn<int>("liste");
    QTest::addColumn<int>("fisTur");
    // turu is the kind in the row and fisTur the kind of the list. opened is what the entry screen
    // must get: the row's kind when the list's family includes it, else the list's own.
    QTest::addColumn<int>("turu");
    QTest::addColumn<int>("opened");
    QTest::addColumn<int>("islemTur");
    QTest::newRow("retail invoice") << int(ListeTuru::fatura) << 8 << 7 << 7 << 2;
    QTest::newRow("sales return") << int(ListeTuru::fatura) << 8 << 3 << 3 << 2;
    QTest::newRow("account, purchase") << int(ListeTuru::fatura) << -1 << 1 << 1 << 2;
    // Kind 15 is a transfer voucher and no invoice, so the list falls back on its own 8. On a list
    // for one account fisTur is -1, and the rows around this one show the row's kind deciding
    // there.
    QTest::newRow("no kind of the family") << int(ListeTuru::fatura) << 8 << 15 << 8 << 2;
    QTest::newRow("account, note") << int(ListeTuru::irsaliye) << -1 << 8 << 8 << 1;
    QTest::newRow("voucher") << int(ListeTuru::stokFisi) << -1 << 12 << 12 << 1;
}

// "Düzenle" opens the entry screen with the row's kind when it is one of the list's family.
void TestBelgeListele::editTakesRowKind()
{
    QFETCH(int, liste);
    QFETCH(int, fisTur);
    QFETCH(int, turu);
    QFETCH(int, opened);
    QFETCH(int, islemTur);
    AppFixture f({ .demoFirm = true });
    const bool fatura = ListeTuru(liste) == ListeTuru::fatura;
    const QString yol = fatura ? kFaturalar : ListeTuru(liste) == ListeTuru::irsaliye ? kIrsaliyeler : kStokFisleri;
    // The id of the linked invoice is 0, meaning none. With a link, the note's "Düzenle" would
    // stop at the refusal that invoicedNoteGuards checks and no entry screen would open.
    satirlarVer(f, yol, { JsonObject { { "id", 1 }, { "turu", turu }, { "bagliFaturaId", 0 } } });
    // The casts give the branches of the conditional a common type, because pointers to sibling
    // classes do not convert to each other. The account id 4 goes with fisTur -1 on the invoice
    // list.
    QWidget *page = fatura ? static_cast<QWidget *>(new FaturaListele(fisTur, 1, fisTur == -1 ? 4 : -1, 2, u"X"_s, false))
        : ListeTuru(liste) == ListeTuru::irsaliye ? static_cast<QWidget *>(new IrsaliyeListele(fisTur, 1, 4, 1, u"X"_s))
                                                 : static_cast<QWidget *>(new StokFisListele(fisTur, 1, -1, QString()));
    ListPage *list = sayfaAc(f, page);
    QVERIFY(list);
    QVERIFY(menuAc(f, list));
    QVERIFY(f.press(u"Düzenle"_s));
    auto *ekran = topContent<FaturaEkle>(f);
    QVERIFY(ekran);
    QCOMPARE(ekran->turu(), opened);
    // islemTur goes with the list and not with the row's kind: 2 from the invoice list, 1 from the
    // note and voucher lists.
    QCOMPARE(ekran->islemTur(), islemTur);
    // Closing it reloads the list.
    const int loads = list->loads();
    // The load count was read while the entry screen was open, so the load awaited next can only
    // come from closing it.
    f.top()->pop();
    QVERIFY(loaded(list, loads + 1));
}

void TestBelgeListele::accountListOffersBothDirections_data()
{
    QTest::addColumn<int>("liste");
    QTest::addColumn<QStringList>("entries");
    // Only invoices offer returns here, one for each direction; notes and orders offer one entry
    // per direction. The filter entry comes last in all three.
    QTest::newRow("invoices") << int(ListeTuru::fatura)
                              << QStringList { u"Satış Faturası"_s, u"Satış İade Faturası"_s, u"Satınalma Faturası"_s,
                                     u"Satınalma İade Faturası"_s, u"Filtrele"_s };
    QTest::newRow("notes") << int(ListeTuru::irsaliye)
                           << QStringList { u"Satış İrsaliyesi"_s, u"Satınalma İrsaliyesi"_s, u"Filtrele"_s };
    QTest::newRow("orders") << int(ListeTuru::siparis)
                            << QStringList { u"Satış Siparişi"_s, u"Satınalma Siparişi"_s, u"Filtrele"_s };
}

// A list for one account: the title bar with its title, its id in the body, both directions offered.
void TestBelgeListele::accountListOffersBothDirections()
{
    QFETCH(int, liste);
    QFETCH(QStringList, entries);
    AppFixture f({ .demoFirm = true });
    QWidget *page = ListeTuru(liste) == ListeTuru::fatura ? Openers::faturaListele(-1, 1, 4, 2, u"Deniz Ltd"_s, false)
        : ListeTuru(liste) == ListeTuru::irsaliye         ? Openers::irsaliyeListele(-1, 1, 4, 1, u"Deniz Ltd"_s)
                                                          : Openers::siparisListele(-1, 1, 4, u"Deniz Ltd"_s);
    // The cast checks that the opener really built one of the document lists and gives the three
    // kinds a common type for the menu and title checks.
    auto *list = qobject_cast<BelgeListesi *>(page);
    QVERIFY(list);
    QVERIFY(sayfaAc(f, list));
    QCOMPARE(list->findChild<QLabel *>(u"sayfaBasligi"_s)->text(), u"Deniz Ltd"_s);
    static const QString yollar[] = { kFaturalar, kSiparisler, kIrsaliyeler, kStokFisleri };
    // intOf yields an optional, so a value that is no integer shows up as a failed comparison
    // instead of being read as some number.
    QCOMPARE(json::intOf(lastJson(f, yollar[liste]).at("cariId")), std::optional<qint64>(4));
    // -1 asks for documents of every kind, which is why the list shows both directions and has to
    // offer both for new documents.
    QCOMPARE(json::intOf(lastJson(f, yollar[liste]).at("fisTur")), std::optional<qint64>(-1));
    QStringList shown;
    // The button that opens the menu is itself a child of the menu and is skipped, as are buttons
    // without a text.
    for (QPushButton *b : list->menu()->findChildren<QPushButton *>())
        if (b != list->menu()->anaButon() && !b->text().isEmpty())
            shown << b->text();
    QCOMPARE(shown, entries);
}

void TestBelgeListele::orderGuards_data()
{
    QTest::addColumn<int>("fisTur");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("title");
    // An empty text means that only the title is checked, as for the choosers, which ask no
    // question.
    QTest::addColumn<QString>("text");
    // durum 1 is the shippable state, so it is the shipped mark alone that makes the three actions
    // refuse this order.
    const QString shipped = uR"({"durum":1,"sevkDurumu":"Sevkedildi"})"_s;
    QTest::newRow("ship a shipped order") << 2 << shipped << u"Sevket"_s << u"Hata"_s << u"Bu sipariş zaten sevk edilmiştir."_s;
    // With no durum the order counts as a proposal, so it fails on its approval state and not on
    // the shipped mark.
    QTest::newRow("ship a proposal") << 2 << u"{}"_s << u"Sevket"_s << u"Uyarı"_s
                                     << u"Sevkedilebilmesi için onay durumu Sevkedilebilir olmalıdır."_s;
    QTest::newRow("delete a shipped order") << 2 << shipped << u"Sil"_s << u"Hata"_s << u"Sevk edilen siparişler silinemez."_s;
    QTest::newRow("approve a shipped order") << 2 << shipped << u"Onay Bilgisi"_s << u"Hata"_s
                                             << u"Sevk edilen siparişler için onay bilgisi değiştirilemez."_s;
    QTest::newRow("delete asks") << 2 << u"{}"_s << u"Sil"_s << u"Silinecek"_s << u"Bu siparişi silmek istediğinize emin misiniz?"_s;
    QTest::newRow("ship, sales") << 2 << uR"({"durum":1})"_s << u"Sevket"_s << u"Satış Belgesi Oluştur"_s << QString();
    QTest::newRow("ship, purchase") << 1 << uR"({"durum":1})"_s << u"Sevket"_s << u"Satınalma Belgesi Oluştur"_s << QString();
    // The list has no kind of its own here, so the sales title can only come from turu 2 in the
    // row.
    QTest::newRow("account list, the row's kind") << -1 << uR"({"durum":1,"turu":2})"_s << u"Sevket"_s
                                                  << u"Satış Belgesi Oluştur"_s << QString();
    QTest::newRow("approval") << 2 << u"{}"_s << u"Onay Bilgisi"_s << u"Onay Durumu Seç"_s << QString();
}

// The guards come in order and post nothing; past them the choosers and the question.
void TestBelgeListele::orderGuards()
{
    QFETCH(int, fisTur);
    QFETCH(QString, row);
    QFETCH(QString, action);
    QFETCH(QString, title);
    QFETCH(QString, text);
    AppFixture f;
    JsonObject satir = boost::json::parse(row.toStdString()).as_object();
    satir["id"] = 3;
    satir["siparisId"] = 3;
    satirlarVer(f, kSiparisler, { satir });
    ListPage *list = sayfaAc(f, new SiparisListele(fisTur, 1, fisTur == -1 ? 4 : -1, u"X"_s));
    QVERIFY(list);
    QVERIFY(menuAc(f, list));
    QVERIFY(f.press(action));
    Route *r = f.waitForTitle(title);
    QVERIFY(r);
    if (!text.isEmpty())
        QCOMPARE(r->text(), text);
    // Closes the route without an answer. For the delete question and the choosers this must count
    // as a refusal, so nothing may be posted afterwards.
    r->pop();
    // Runs the event loop for a moment, so that a request sent late would still be counted by the
    // checks below. Without it they could pass merely by being early.
    QTest::qWait(50);
    QCOMPARE(f.service().requests(u"/Belge/SiparisSil"_s).size(), 0);
    QCOMPARE(f.service().requests(u"/Belge/SiparisDurumDegistir"_s).size(), 0);
    QCOMPARE(list->loads(), 1);
}

// A chosen state is posted and the list reloads; a shippable order opens the shipment screen of the
// chosen document and reloads after it; a dismissed chooser sends nothing.
void TestBelgeListele::orderApprovalAndShipping()
{
    AppFixture f({ .demoFirm = true });
    const qint64 id = idOf(f.service().store(), u"SIP000000902"_s);
    ListPage *list = sayfaAc(f, new SiparisListele(2, 1, -1, QString()));
    QVERIFY(list);
    // Narrows the list to this one order, so that menuAc, which taps the first row, reaches the
    // right document. The size check below confirms it.
    list->setSearchText(u"SIP000000902"_s);
    list->reload();
    QVERIFY(loaded(list, 2));
    QCOMPARE(list->rows().size(), size_t(1));
    QVERIFY(menuAc(f, list));
    QVERIFY(f.press(u"Onay Bilgisi"_s));
    QVERIFY(f.waitForTitle(u"Onay Durumu Seç"_s));
    QVERIFY(f.press(u"Sevkedilebilir"_s));
    // Load 1 is the opening, load 2 the search and load 3 the answer to the posted state; the
    // numbers further down continue this count.
    QVERIFY(loaded(list, 3));
    // Compares raw bytes, so the order of the members and the absence of spaces and further
    // members matter too.
    QCOMPARE(lastBody(f, u"/Belge/SiparisDurumDegistir"_s), QByteArray(R"({"id":)" + QByteArray::number(id) + R"(,"durum":1})"));
    // The reloaded row must show the new state. The next step depends on it, since "Sevket" opens
    // its chooser only for an order with durum 1.
    QCOMPARE(json::intOf(list->rows().front().at("durum")), std::optional<qint64>(1));

    QVERIFY(menuAc(f, list));
    QVERIFY(f.press(u"Sevket"_s));
    Route *chooser = f.waitForTitle(u"Satış Belgesi Oluştur"_s);
    QVERIFY(chooser);
    chooser->pop();
    QTest::qWait(50);
    // The count stays at 3: a dismissed chooser neither opens the shipment screen nor reloads the
    // list.
    QCOMPARE(list->loads(), 3);

    QVERIFY(menuAc(f, list));
    QVERIFY(f.press(u"Sevket"_s));
    QVERIFY(f.waitForTitle(u"Satış Belgesi Oluştur"_s));
    QVERIFY(f.press(u"Satış Faturası"_s));
    auto *sevk = topContent<SiparisSevkIslemi>(f);
    QVERIFY(sevk);
    // Leaves the shipment screen without shipping anything; the list reloads all the same, so the
    // reload hangs on the return and not on a result.
    f.top()->pop();
    QVERIFY(loaded(list, 4));
}

// An invoiced note shows "F", cannot be edited, invoiced or deleted; a note without one asks first.
void TestBelgeListele::invoicedNoteGuards()
{
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, buildPage(u"satis_irsaliyeleri"_s));
    QVERIFY(list);
    // This demo note has an invoice, as the F checked below shows. After the search it is the only
    // row, so each menu opened in the loop belongs to it.
    list->setSearchText(u"IRS000000909"_s);
    list->reload();
    QVERIFY(loaded(list, 2));
    QCOMPARE(list->rows().size(), size_t(1));
    QCOMPARE(hucre(list, u"faturaNo"_s), u"F|STF000000909"_s);
    // Runs parallel to actions below: refusal i belongs to action i, so an entry added to one list
    // needs its partner in the other.
    const QStringList refusals { u"Bu irsaliye faturalandığı için düzenlenemez; faturası üzerinden düzenleyiniz."_s,
        u"Bu irsaliye zaten faturalandırılmıştır."_s, u"Faturalandığı için silmeye izin verilmemektedir."_s };
    const QStringList actions { u"Düzenle"_s, u"Faturala"_s, u"Sil"_s };
    for (int i = 0; i < actions.size(); ++i) {
        QVERIFY(menuAc(f, list));
        QVERIFY(f.press(actions[i]));
        Route *alert = f.waitForTitle(u"Uyarı"_s);
        QVERIFY(alert);
        QCOMPARE(alert->text(), refusals[i]);
        // The alert has to go before the next round, which taps the row underneath it.
        QVERIFY(f.press(u"Tamam"_s));
    }
    // The refusal to delete comes from the page itself, so the service is not asked.
    // standInDeletes checks that the service refuses on its own account as well.
    QCOMPARE(f.service().requests(u"/Belge/IrsaliyeSil"_s).size(), 0);
    QVERIFY(!qobject_cast<FaturaEkle *>(f.top()->content()));
}

// The kind sheet lists 11 to 17; dismissed it only reloads; a chosen kind opens its entry screen.
void TestBelgeListele::voucherKindSheet()
{
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, buildPage(u"stok_fisleri"_s));
    QVERIFY(list);
    // The button for a new voucher sits in the page's action menu, which is opened first, and
    // opened again for the second round below.
    list->menu()->setAcik(true);
    QAbstractButton *yeni = buttonIn(list, u"Yeni Fiş"_s);
    QVERIFY(yeni);
    yeni->click();
    Route *sheet = f.waitForTop([](Route *r) { return r->content()->objectName() == u"fisTuruSecimSheet"_s; });
    QVERIFY(sheet);
    QList<int> kodlar;
    // Reads the code each button carries as a property. A button without that property would give
    // 0 and break the comparison, so this also proves that the sheet has no other push buttons.
    for (QPushButton *b : sheet->content()->findChildren<QPushButton *>())
        kodlar << b->property("fisTur").toInt();
    QCOMPARE(kodlar, (QList<int> { 11, 12, 13, 14, 15, 16, 17 }));
    sheet->pop();
    // Closing the sheet without a choice still counts as a return to the list and gives load 2.
    // The next line makes sure that no entry screen came up.
    QVERIFY(loaded(list, 2));
    QCOMPARE(f.top()->content(), static_cast<QWidget *>(list));

    list->menu()->setAcik(true);
    buttonIn(list, u"Yeni Fiş"_s)->click();
    sheet = f.waitForTop([](Route *r) { return r->content()->objectName() == u"fisTuruSecimSheet"_s; });
    QVERIFY(sheet);
    QTest::mouseClick(sheet->content()->findChild<QPushButton *>(u"fisTuru_12"_s), Qt::LeftButton);
    auto *ekran = topContent<FaturaEkle>(f);
    QVERIFY(ekran);
    QCOMPARE(ekran->turu(), 12);
    QCOMPARE(ekran->islemTur(), 1);
}

void TestBelgeListele::pickedDates_data()
{
    QTest::addColumn<bool>("start");
    QTest::addColumn<QDate>("picked");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // The clock stands at 14.12.2026 10:00.
    QTest::newRow("end today") << false << QDate(2026, 12, 14) << u"2026-12-14T10:00:00.000"_s << u"2026-12-14T23:59:59.999"_s;
    // Now lies after the picked day, so it cannot serve as the start; the range becomes that one
    // day from midnight to its last millisecond. For an end picked today, now at 10:00 still lies
    // before the end and is taken.
    QTest::newRow("end in the past") << false << QDate(2026, 12, 1) << u"2026-12-01T00:00:00.000"_s
                                     << u"2026-12-01T23:59:59.999"_s;
    QTest::newRow("start in the past") << true << QDate(2026, 12, 1) << u"2026-12-01T00:00:00.000"_s
                                       << u"2026-12-14T10:00:00.000"_s;
    // The mirror case: now lies before the picked start, so the end becomes the close of the
    // picked day. With a start in the past, as in the row above, now is a valid end.
    QTest::newRow("start in the future") << true << QDate(2026, 12, 20) << u"2026-12-20T00:00:00.000"_s
                                         << u"2026-12-20T23:59:59.999"_s;
}

// A picked end counts its whole day; the other end becomes now only while the range stays in order.
void TestBelgeListele::pickedDates()
{
    QFETCH(bool, start);
    QFETCH(QDate, picked);
    QFETCH(QString, from);
    QFETCH(QString, to);
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, new FaturaListele(8, 1, -1, 2, QString(), false));
    QVERIFY(list);
    // Returns while the dialog is still open, which lets the test find the picker and answer it.
    // This list starts without a range, so the end that is not picked has to be filled in by the
    // page.
    list->pickRangeDate(start);
    Route *picker = f.waitForTitle(u"Tarih Seç"_s);
    QVERIFY(picker);
    picker->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(picked);
    QVERIFY(picker->pressButton(u"Seç"_s));
    // The choice reaches the list after the dialog has closed, so both ends are polled for.
    // Reading the body earlier could find them unset.
    QTRY_VERIFY(list->rangeStart() && list->rangeEnd());
    // Reads the body the list would send instead of a recorded request, so no further load needs
    // to be awaited.
    QCOMPARE(json::stringOr(list->listBody(), "tarih1"), from);
    QCOMPARE(json::stringOr(list->listBody(), "tarih2"), to);
}

namespace {

// Builds a list that is not tied to an account, with no title given. The tests hand the result to
// sayfaAc, which shows it in the fixture.
QWidget *belgeListesi(ListeTuru tur)
{
    switch (tur) {
    case ListeTuru::fatura: return new FaturaListele(8, 1, -1, 2, QString(), false);
    case ListeTuru::siparis: return new SiparisListele(2, 1, -1, QString());
    case ListeTuru::irsaliye: return new IrsaliyeListele(8, 1, -1, 1, QString());
    case ListeTuru::stokFisi: return new StokFisListele(-1, 1, -1, QString());
    }
    // Reached only by a value outside the enumerators; sayfaAc's result is checked by the callers,
    // so such a value ends in a failed test.
    return nullptr;
}

} // namespace

void TestBelgeListele::footerAndDrawer_data()
{
    QTest::addColumn<int>("liste"); // ListeTuru
    QTest::addColumn<bool>("chip"); // the footer button names the chosen warehouse
    QTest::addColumn<bool>("clear"); // the drawer's date "Temizle" link while a date is set
    // Each column has one exception: the invoice list does not name the chosen warehouse on its
    // footer button, and the voucher list has no link to clear the date.
    QTest::newRow("invoices") << int(ListeTuru::fatura) << false << true;
    QTest::newRow("orders") << int(ListeTuru::siparis) << true << true;
    QTest::newRow("dispatch notes") << int(ListeTuru::irsaliye) << true << true;
    QTest::newRow("stock vouchers") << int(ListeTuru::stokFisi) << true << false;
}

void TestBelgeListele::footerAndDrawer()
{
    QFETCH(int, liste);
    QFETCH(bool, chip);
    QFETCH(bool, clear);
    AppFixture f({ .demoFirm = true });
    ListPage *list = sayfaAc(f, belgeListesi(ListeTuru(liste)));
    QVERIFY(list);
    QCOMPARE(list->rangeButton()->chipText(), QString());
    // Only the picked warehouse changes here and the list is not reloaded, so the button has to
    // follow the choice itself and not an answer.
    list->setPicked(u"depoId"_s, 2, u"Ankara Şube Deposu"_s);
    QCOMPARE(list->rangeButton()->chipText(), chip ? u"Ankara Şube Deposu"_s : QString());
    // Sets a range before the drawer opens. Without a date the link would be missing from every
    // list, and its absence on the voucher list would prove nothing.
    list->quickRange(u"Bu Ay"_s);
    list->openFilters();
    // The drawer's content is waited for first, because the next line looks inside it and would
    // otherwise go through a null pointer.
    QTRY_VERIFY(list->drawer()->content());
    QTRY_COMPARE(list->drawer()->content()->findChild<QWidget *>(u"tarihTemizle"_s) != nullptr, clear);
}

void TestBelgeListele::narrowCards_data()
{
    QTest::addColumn<int>("liste"); // ListeTuru
    QTest::addColumn<QString>("band");
    QTest::addColumn<QString>("empty");
    QTest::newRow("invoices") << int(ListeTuru::fatura) << u"Satış Faturası"_s << u"Fatura bulunamadı"_s;
    QTest::newRow("orders") << int(ListeTuru::siparis) << u"Satış Siparişi"_s << u"Sipariş bulunamadı"_s;
    QTest::newRow("dispatch notes") << int(ListeTuru::irsaliye) << u"Satış İrsaliyesi"_s << u"İrsaliye bulunamadı"_s;
}

// Below 700 pixels a document's card shows both numbers and its kind's band; no rows show the
// list's own empty text.
void TestBelgeListele::narrowCards()
{
    QFETCH(int, liste);
    QFETCH(QString, band);
    QFETCH(QString, empty);
    // 600 pixels lie under the limit of 700, so the page must choose the cards; the check of
    // mobileView confirms it before any card is looked for.
    AppFixture f({ .windowSize = QSize(600, 900) });
    static const QString yollar[] = { kFaturalar, kSiparisler, kIrsaliyeler, kStokFisleri };
    // Orders name the text of their kind differently from invoices and notes. With the wrong key
    // the card would have no band text to show.
    const std::string turKey = ListeTuru(liste) == ListeTuru::siparis ? "fisTurAciklama" : "turAciklamasi";
    JsonObject satir { { "id", 1 }, { "cariUnvani", "Anadolu Ticaret" }, { "fisNo", "F-1" }, { "belgeNo", "B-7" } };
    satir[turKey] = band.toStdString();
    satirlarVer(f, yollar[liste], { satir });
    ListPage *list = sayfaAc(f, belgeListesi(ListeTuru(liste)));
    QVERIFY(list);
    QVERIFY(list->mobileView());
    auto *kartlar = list->findChild<QScrollArea *>(u"kartListesi"_s);
    QVERIFY(kartlar && DragScrolling::enabled(kartlar)); // the cards scroll by dragging
    QTRY_COMPARE(list->cards().size(), 1);
    PimMobileListCard *card = list->cards().front();
    QCOMPARE(card->title(), u"Anadolu Ticaret"_s);
    // Both numbers are set in the row, so this pins their order, the document's own number before
    // the other, and the separator between them.
    QCOMPARE(card->subtitle(), u"F-1  •  B-7"_s);
    QVERIFY(card->statusBand());
    QCOMPARE(card->statusBand()->text(), band);
    // Replaces the answer before the reload, so that the second load brings no rows and the page
    // has to change from cards to its empty text.
    satirlarVer(f, yollar[liste], {});
    list->reload();
    QVERIFY(loaded(list, 2));
    QTRY_VERIFY(list->findChild<QLabel *>(u"bosListe"_s));
    QCOMPARE(list->findChild<QLabel *>(u"bosListe"_s)->text(), empty);
    QVERIFY(list->findChild<QLabel *>(u"bosDurumIkonu"_s));
}

void TestBelgeListele::standInLists_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("fisNo"); // every row has one of these numbers
    QTest::addColumn<int>("count"); // -1: at least one
    // Kind 8 is meant as a family: a return and a retail invoice come along with the plain sales
    // invoice, three documents for account 8.
    QTest::newRow("sales invoices take returns and retail")
        << kFaturalar << uR"({"fisTur":8,"cariId":8})"_s
        << QStringList { u"STF000000903"_s, u"PRK000000904"_s, u"STF000000909"_s } << 3;
    // fisTur -1 puts no limit on the kind, so in this row and the three after it the other member
    // alone narrows the result.
    QTest::newRow("sent only") << kFaturalar << uR"({"fisTur":-1,"gonderimDurumu":1})"_s << QStringList { u"STF000000001"_s } << 1;
    QTest::newRow("invoiced notes") << kIrsaliyeler << uR"({"fisTur":-1,"faturalandi":1})"_s
                                    << QStringList { u"IRS000000908"_s, u"IRS000000909"_s } << 2;
    QTest::newRow("cancelled orders") << kSiparisler << uR"({"fisTur":-1,"durum":3})"_s << QStringList { u"SIP000000905"_s } << 1;
    QTest::newRow("transfers to warehouse 3") << kStokFisleri << uR"({"fisTur":-1,"hedefDepoId":3})"_s
                                              << QStringList { u"IRS000000907"_s } << 1;
    QTest::newRow("amount bounds") << kFaturalar << uR"({"fisTur":1,"tutarMin":300,"tutarMax":400})"_s
                                   << QStringList { u"SAF000000901"_s, u"SAF000000902"_s } << 2;
}

// The stand-in's lists filter by every member of their bodies; an end date counts its whole day.
void TestBelgeListele::standInLists()
{
    QFETCH(QString, path);
    QFETCH(QString, body);
    QFETCH(QStringList, fisNo);
    QFETCH(int, count);
    servis::StandInService service;
    service.seedDemoFirm();
    service.setRequireAuth(false);
    // Kept in a variable because rows refers into it; taking the array from a temporary answer
    // would leave the reference dangling.
    const JsonObject answer = sor(service, path, boost::json::parse(body.toStdString()));
    const JsonArray &rows = answer.at("resultObject").as_array();
    QCOMPARE(int(rows.size()), count);
    for (const Json &r : rows) {
        QVERIFY2(fisNo.contains(servis::textIn(r.as_object(), "fisNo")), qPrintable(servis::textIn(r.as_object(), "fisNo")));
        QVERIFY(!r.as_object().contains("toplam"));
        // The listed total is the subtotal less the discounts, rounded to two decimals, so tax is
        // not part of it.
        QCOMPARE(servis::realIn(r.as_object(), "Toplam"),
            servis::round2(servis::realIn(r.as_object(), "araToplam") - servis::realIn(r.as_object(), "indirimToplam")));
    }
    // A day's documents stay in a range that ends on that day at midnight.
    const JsonObject first = rows.front().as_object();
    // Takes the day of the first row found and asks again with midnight of that day as both ends,
    // keeping the other filters. Read literally, that range is a single instant; a document from
    // later in the day is found only because the end counts as the whole day.
    const QDateTime tarih = QDateTime::fromString(servis::textIn(first, "tarih"), Qt::ISODate);
    JsonObject gunlu = boost::json::parse(body.toStdString()).as_object();
    gunlu["tarih1"] = json::fromQString(tarih.date().startOfDay().toString(Qt::ISODate));
    gunlu["tarih2"] = json::fromQString(tarih.date().startOfDay().toString(Qt::ISODate));
    const JsonObject gununCevabi = sor(service, path, gunlu);
    const JsonArray &gunun = gununCevabi.at("resultObject").as_array();
    // Looks for the one document by its id, since others of the same day may rightly be in the
    // answer too.
    QVERIFY(std::any_of(gunun.begin(), gunun.end(), [&](const Json &r) { return servis::rowId(r.as_object()) == servis::rowId(first); }));
}

// A deleted invoice gives back the account's balance and the stock; an invoiced note and a shipped
// order are refused; a note's invoice deleted leaves the note open again.
void TestBelgeListele::standInDeletes()
{
    servis::StandInService service;
    service.seedDemoFirm();
    service.setRequireAuth(false);
    servis::DemoStore &s = service.store();
    // Reads the account afresh on each call, so calls before and after a delete can be compared.
    // The balance is the debit less the credit.
    auto bakiye = [&](qint64 cariId) {
        const auto c = s.readRow(u"Cari"_s, cariId);
        return servis::realIn(*c, "borc") - servis::realIn(*c, "alacak");
    };
    // The stock is asked for warehouse 1 only, where the deleted return had put its goods.
    auto stok = [&](qint64 stokId) {
        const auto k = s.readRow(u"Stok"_s, stokId, Json(JsonObject { { "depoId", 1 } }));
        return servis::realIn(*k, "kalan");
    };
    const qint64 fatura = idOf(s, u"STF000000903"_s); // a sales return: account 8, stock 4, warehouse 1
    const double bakiyeOnce = bakiye(8), stokOnce = stok(4);
    JsonObject cevap = sor(service, u"/Belge/FaturaSil"_s, Json(JsonObject { { "id", fatura } }));
    QCOMPARE(cevap.at("isSuccess").as_bool(), true);
    // The return had lowered what the account owes and brought one piece back, so deleting it
    // works the other way: the balance rises by 60.39 and the stock falls by 1.
    QCOMPARE(bakiye(8), bakiyeOnce + 60.39);
    QCOMPARE(stok(4), stokOnce - 1);

    // The id is kept for the rest of the test, because the same note is first refused and later
    // deleted.
    const qint64 irsaliye = idOf(s, u"IRS000000909"_s);
    cevap = sor(service, u"/Belge/IrsaliyeSil"_s, Json(JsonObject { { "id", irsaliye } }));
    QCOMPARE(cevap.at("isSuccess").as_bool(), false);
    QCOMPARE(json::toQString(cevap.at("resultMessage").as_string()), u"Faturalandığı için silmeye izin verilmemektedir."_s);
    cevap = sor(service, u"/Belge/SiparisSil"_s, Json(JsonObject { { "id", idOf(s, u"SIP000000906"_s) } }));
    QCOMPARE(cevap.at("isSuccess").as_bool(), false);
    QCOMPARE(json::toQString(cevap.at("resultMessage").as_string()), u"Sevk edilen siparişler silinemez."_s);
    // A shipped order also refuses a new state. The refusal shows in resultCode here, where 1
    // marks a failure.
    cevap = sor(service, u"/Belge/SiparisDurumDegistir"_s, Json(JsonObject { { "id", idOf(s, u"SIP000000906"_s) }, { "durum", 0 } }));
    QCOMPARE(cevap.at("resultCode").to_number<int>(), 1);

    // Deletes the invoice that blocked the note above. The order of the steps is the point: the
    // same request that failed before must succeed once the link is back to 0.
    cevap = sor(service, u"/Belge/FaturaSil"_s, Json(JsonObject { { "id", idOf(s, u"STF000000909"_s) } }));
    QCOMPARE(cevap.at("isSuccess").as_bool(), true);
    QCOMPARE(servis::intIn(*s.get(u"Belge"_s, irsaliye), "bagliFaturaId"), std::optional<qint64>(0));
    cevap = sor(service, u"/Belge/IrsaliyeSil"_s, Json(JsonObject { { "id", irsaliye } }));
    QCOMPARE(cevap.at("isSuccess").as_bool(), true);
}

void TestBelgeListele::detailKinds_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("fisNo");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("modul");
    QTest::newRow("invoice") << 1 << u"STF000000001"_s << u"/Belge/FaturaveDetaylari"_s << u"Fatura Detayı"_s << 3;
    QTest::newRow("note") << 2 << u"IRS000000901"_s << u"/Belge/IrsaliyeveDetaylari"_s << u"İrsaliye Detayı"_s << 2;
    QTest::newRow("order") << 3 << u"SIP000000901"_s << u"/Belge/SiparisveDetaylari"_s << u"Sipariş Detayı"_s << 1;
    // A stock voucher loads through the path of the dispatch notes but has its own title, and it
    // shares design module 1 with the orders.
    QTest::newRow("voucher") << 4 << u"IRS000000907"_s << u"/Belge/IrsaliyeveDetaylari"_s << u"Stok Fişi Detayı"_s << 1;
}

// Each kind loads through its path, is titled by its name while it loads, shows the document and
// prints it, after the question, through its design module.
void TestBelgeListele::detailKinds()
{
    QFETCH(int, tur);
    QFETCH(QString, fisNo);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(int, modul);
    AppFixture f({ .demoFirm = true });
    const qint64 id = idOf(f.service().store(), fisNo);
    // Holds the answer back so that the page stays in its loading state long enough to check the
    // title there. It must come before showPage, which starts the load.
    f.service().hold(path);
    // Answers the request for print designs with none; the test looks only at what is asked and
    // needs no design to print with.
    f.service().answer(u"/Tanimlar/TasarimListele"_s, Json(JsonObject { { "resultCode", 0 }, { "resultObject", nullptr } }));
    auto *detay = new FaturaIrsaliyeDetay(id, tur);
    f.showPage(detay);
    QCOMPARE(detay->title(), title);
    f.service().release(path);
    QVERIFY(waitUntil([&] { return detay->yuklendi(); }));
    // Compares the whole body, so nothing but the id may be sent.
    QCOMPARE(lastJson(f, path), Json(JsonObject { { "id", id } }));
    const auto belge = f.service().store().readRow(u"Belge"_s, id);
    // Once loaded, the title changes to the account's name, or to a general text when the document
    // has none. The expectation is taken from the store by the same rule.
    QCOMPARE(detay->title(), servis::textIn(*belge, "cariUnvani").isEmpty() ? u"Cari Ünvanı"_s : servis::textIn(*belge, "cariUnvani"));
    // The table must have one row for each line stored with the document.
    QCOMPARE(detay->tablo()->items().size(), f.service().store().linesOf(u"Belge"_s, id).size());
    QVERIFY(clickNamed(detay, u"yazdir"_s));
    Route *soru = f.waitForTitle(u"Bilgi"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Belgeyi yazdırmak istiyor musunuz?"_s);
    QVERIFY(f.press(u"Evet"_s));
    // The request follows the answer to the question with some delay, so it is waited for before
    // its body is read.
    QVERIFY(waitUntil([&] { return !f.service().requests(u"/Tanimlar/TasarimListele"_s).isEmpty(); }));
    QCOMPARE(json::intOf(lastJson(f, u"/Tanimlar/TasarimListele"_s).at("modul")), std::optional<qint64>(modul));
}

void TestBelgeListele::detailTexts_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("texts");
    // The discounts of 10 and 5 are joined and the 0 between them is dropped; the VAT rate of 18.5
    // rounds up to 19. The name "1000" must stay as it is and not turn into the number 1.000.
    QTest::newRow("discounts") << uR"({"stokKodu":"K1","stokAdi":"1000","miktar":2,"birimAciklamasi":"Adet","birimFiyat":1234.5,"indirim1":10,"indirim2":0,"indirim3":5,"kdvOrani":18.5,"netToplam":100})"_s
                               << QStringList { u"1"_s, u"K1"_s, u"1000"_s, u"2 Adet"_s, u"₺1.234,50"_s, u"%10  %5"_s, u"%19"_s, u"₺100,00"_s };
    QTest::newRow("a part quantity") << uR"({"stokAdi":"Un","miktar":2.5,"birimAciklamasi":"Kg"})"_s
                                     << QStringList { u"1"_s, QString(), u"Un"_s, u"2,5 Kg"_s, u"₺0,00"_s, u"—"_s, u"%0"_s, u"₺0,00"_s };
    // A missing quantity shows a hyphen before the unit, whereas missing amounts and a missing VAT
    // rate show as zero and missing discounts as a dash.
    QTest::newRow("no quantity") << uR"({"birimAciklamasi":"Adet"})"_s
                                 << QStringList { u"1"_s, QString(), QString(), u"- Adet"_s, u"₺0,00"_s, u"—"_s, u"%0"_s, u"₺0,00"_s };
}

// A line's texts: the name raw, a part quantity with its decimals, discounts and VAT rounded.
void TestBelgeListele::detailTexts()
{
    QFETCH(QString, line);
    QFETCH(QStringList, texts);
    // A static call that needs no page or service. The 1 passed in is the line number, which comes
    // back as the first text.
    QCOMPARE(FaturaIrsaliyeDetay::satirMetinleri(boost::json::parse(line.toStdString()).as_object(), 1), texts);
    // Without a currency name the text falls back on TRY. A missing rate gives a hyphen, not 0,00.
    QCOMPARE(FaturaIrsaliyeDetay::dovizMetni(JsonObject { { "dovizKuru", 1 } }), u"TRY · 1,00"_s);
    QCOMPARE(FaturaIrsaliyeDetay::dovizMetni(JsonObject {}), u"TRY · -"_s);
}

void TestBelgeListele::detailCells_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("cells");
    // The two widths lie on either side of the 520 pixel limit, with enough distance that margins
    // do not matter.
    QTest::newRow("narrow") << 500 << 2;
    QTest::newRow("wide") << 800 << 4;
}

// Four header cells in a row from 520 px, else two; the discount row only with a discount; the
// table shows the name as it came.
void TestBelgeListele::detailCells()
{
    QFETCH(int, width);
    QFETCH(int, cells);
    AppFixture f({ .windowSize = QSize(width, 800) });
    // The answer has the two parts the page expects, a header and its lines. The additional tax is
    // left out on purpose of the checks below, which expect no row for it.
    f.service().answer(u"/Belge/FaturaveDetaylari"_s,
        Json(JsonObject { { "resultCode", 0 },
            { "resultObject",
                JsonObject { { "baslik", JsonObject { { "fisNo", "F1" }, { "indirimToplam", 12.5 }, { "netToplam", 1234.5 } } },
                    { "detaylar", JsonArray { JsonObject { { "stokAdi", "1000" }, { "miktar", 1 } } } } } } }));
    auto *detay = new FaturaIrsaliyeDetay(5, 1);
    f.showPage(detay);
    QVERIFY(waitUntil([&] { return detay->yuklendi(); }));
    QTRY_COMPARE(detay->hucreSayisi(), cells);
    // Column 2 is the name, counting the line number as 0 and the code as 1, as in satirMetinleri.
    QCOMPARE(detay->tablo()->displayText(0, 2), u"1000"_s);
    // The labels of the totals are named "toplam_" followed by their caption, so changing a
    // caption also changes the name looked up here.
    auto *iskonto = detay->findChild<QLabel *>(u"toplam_İskonto"_s);
    QVERIFY(iskonto);
    QCOMPARE(iskonto->text(), u"- ₺12,50"_s);
    QCOMPARE(detay->findChild<QLabel *>(u"toplam_Genel Toplam"_s)->text(), u"₺1.234,50"_s);
    QVERIFY(!detay->findChild<QLabel *>(u"toplam_Ek Vergi"_s));
}

void TestBelgeListele::detailRefused_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << uR"({"resultCode":1,"resultMessage":"Belge bulunamadı."})"_s << u"Belge bulunamadı."_s;
    // The service reports success here, yet there is no header to show. As the answer brings no
    // message, the page must use its own.
    QTest::newRow("no header") << uR"({"resultCode":0,"resultObject":{"detaylar":[]}})"_s << u"Belge yüklenemedi."_s;
}

// A refused load, or one without a header, says so instead of loading for ever.
void TestBelgeListele::detailRefused()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    AppFixture f;
    f.service().answer(u"/Belge/SiparisveDetaylari"_s, boost::json::parse(answer.toStdString()));
    auto *detay = new FaturaIrsaliyeDetay(5, 3);
    f.showPage(detay);
    // The error text is the signal that the load has ended; the loading state is checked only
    // after it.
    QVERIFY(waitUntil([&] { return !detay->hata().isEmpty(); }));
    QCOMPARE(detay->hata(), message);
    QVERIFY(!detay->loading());
    // No account name has arrived, so the title remains the name of the kind.
    QCOMPARE(detay->title(), u"Sipariş Detayı"_s);
}

void TestBelgeListele::listPrint_data()
{
    QTest::addColumn<int>("tur");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("modul");
    QTest::newRow("invoice") << 1 << u"/Belge/FaturaveDetaylari"_s << false << 3;
    QTest::newRow("voucher") << 4 << u"/Belge/IrsaliyeveDetaylari"_s << false << 1;
    // The 0 is never compared, because the test returns before the module is checked when the load
    // fails.
    QTest::newRow("order, refused") << 3 << u"/Belge/SiparisveDetaylari"_s << true << 0;
}

// A list's print loads the document and prints it through its module; a failed load prints nothing.
void TestBelgeListele::listPrint()
{
    QFETCH(int, tur);
    QFETCH(QString, path);
    QFETCH(bool, fails);
    QFETCH(int, modul);
    AppFixture f({ .demoFirm = true });
    f.service().answer(u"/Tanimlar/TasarimListele"_s, Json(JsonObject { { "resultCode", 0 }, { "resultObject", nullptr } }));
    // Set after the demo data, so that this one path refuses while the others still work.
    if (fails)
        f.service().answer(path, Json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Yok." } }));
    // The order case borrows the id of a note. Its answer is a fixed refusal, so the id only has
    // to come back in the request body.
    const qint64 id = idOf(f.service().store(), tur == 1 ? u"STF000000001"_s : u"IRS000000903"_s);
    // Shared with the coroutine below, which holds its own copy, so the flag stays valid for it
    // even if the test leaves early.
    const auto bitti = std::make_shared<bool>(false);
    // Takes everything as parameters and captures nothing: parameters are copied into the
    // coroutine's frame, while captures would live in the lambda object and could be gone when the
    // coroutine resumes.
    auto yazdir = [](qint64 belge, int t, std::shared_ptr<bool> son) -> QCoro::Task<void> {
        co_await BelgeController::belgeYazdir(belge, t);
        *son = true;
    };
    // A QCoro task starts running at once without being awaited, so the load is already on its way
    // when the waiting below begins.
    auto task = yazdir(id, tur, bitti);
    QVERIFY(waitUntil([&] { return !f.service().requests(path).isEmpty(); }));
    QCOMPARE(lastJson(f, path), Json(JsonObject { { "id", id } }));
    if (fails) {
        // Waits for the whole print call to end before looking for a design request; looking
        // sooner could miss one that was still to come.
        QVERIFY(waitUntil([&] { return *bitti; }));
        QVERIFY(f.service().requests(u"/Tanimlar/TasarimListele"_s).isEmpty());
        return;
    }
    // Here the request itself is awaited and not the end of the call, since its body is all that
    // is checked.
    QVERIFY(waitUntil([&] { return !f.service().requests(u"/Tanimlar/TasarimListele"_s).isEmpty(); }));
    QCOMPARE(json::intOf(lastJson(f, u"/Tanimlar/TasarimListele"_s).at("modul")), std::optional<qint64>(modul));
}

// Provides the main function with a QApplication, which the widgets need. The moc output is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestBelgeListele)
#include "tst_belge_listele.moc"
