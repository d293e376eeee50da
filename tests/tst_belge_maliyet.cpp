// The stock costs of a document: the sale prices taken from the lines, the profit of each row and
// its cells, the page over the stand-in's purchase lines, the search and the empty states.
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/services/api.h"
#include "pages/belge/maliyet.sayfasi.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;
using testing::AppFixture;

namespace {

// One document line in the shape the page reads. The expected prices below show that netToplam
// still contains the kdvOrani percentage: 24 for 2 pieces at 20 gives 24 / 2 / 1.2 = 10 each.
JsonObject satir(qint64 stokId, double miktar, double netToplam, double kdvOrani)
{
    return { { "stokId", stokId }, { "miktar", miktar }, { "netToplam", netToplam }, { "kdvOrani", kdvOrani } };
}

// The label a profit column's builder makes for the row.
QLabel *hucreEtiketi(const QString &key, const Json &row, std::unique_ptr<QWidget> &holder)
{
    // The same key names the column and the label inside its cell. findChild looks only at
    // descendants, so a builder must return a widget that holds the label, not the label itself.
    // The holder owns that widget, so the returned label lives only as long as the holder.
    for (const NwCell &c : StokMaliyetSayfasi::sutunlar()) {
        if (c.key == key && c.cellBuilder) {
            holder.reset(c.cellBuilder(row));
            return holder->findChild<QLabel *>(key);
        }
    }
    return nullptr;
}

// Object name of the body now on show, or an empty string when there is no stack or no current
// widget. The lookup takes the first QStackedWidget under the page, so adding another one to the
// page could change what the tests read.
QString gorunenGovde(StokMaliyetSayfasi *page)
{
    auto *stack = page->findChild<QStackedWidget *>();
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

} // namespace

// Qt Test runs the private slots in the order they are declared. karHucreleri_data is not a test
// itself: its suffix ties it to karHucreleri, which runs once for each row it adds.
class TestBelgeMaliyet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void satisFiyatlari();
    void karHucreleri_data();
    void karHucreleri();
    void alimSatirlarindanOkur();
    void aramaVeBosDurumlar();
};

void TestBelgeMaliyet::satisFiyatlari()
{
    // Stock 5 twice (10 then 40: the mean 25), stock 2 once, a line without a stock, a zero quantity.
    const JsonArray lines = { satir(5, 2, 24, 20), satir(2, 1, 110, 10), JsonObject { { "miktar", 1 }, { "netToplam", 9 } },
        satir(5, 1, 48, 20), satir(7, 0, 50, 0) };
    const auto f = StokMaliyetSayfasi::satisFiyatlari(lines);
    // Ids come once each, in order of first appearance. The line without a stokId adds nothing,
    // while stock 7 stays listed although its zero quantity gives it no price.
    QCOMPARE(f.stokIdler, (QList<qint64> { 5, 2, 7 }));
    // The mean is taken over lines, not pieces: (10 + 40) / 2 = 25, where weighting by quantity
    // would give 60 / 3 = 20.
    QCOMPARE(f.satisFiyatlari.value(5), 25.0);
    QCOMPARE(f.satisFiyatlari.value(2), 100.0);
    QCOMPARE(f.satisFiyatlari.value(7), 0.0);
    QVERIFY(StokMaliyetSayfasi::satisFiyatlari({}).stokIdler.isEmpty());
}

void TestBelgeMaliyet::karHucreleri_data()
{
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<double>("ortalama");
    QTest::addColumn<double>("son");
    QTest::addColumn<double>("karTutari");
    QTest::addColumn<double>("karMarji");
    QTest::addColumn<QString>("tutarMetni");
    QTest::addColumn<QString>("tutarRolu");
    QTest::addColumn<QString>("marjMetni");
    QTest::addColumn<QString>("marjRolu");
    QTest::addColumn<QString>("ikon");
    // The margin is measured against the cost, not the price: 120 - 100 = 20, and 20 / 100 is 20
    // %. The last purchase of 90 plays no part while an average exists.
    QTest::newRow("the average wins") << 120.0 << 100.0 << 90.0 << 20.0 << 20.0 << u"+20,00 ₺"_s << u"success"_s
                                      << u"+%20,0"_s << u"success"_s << u"trending_up"_s;
    // An average of 0 counts as unknown, so the cost falls back to 150: 120 - 150 = -30, and -30 /
    // 150 is -20 %.
    QTest::newRow("no average: the last purchase") << 120.0 << 0.0 << 150.0 << -30.0 << -20.0 << u"-30,00 ₺"_s
                                                   << u"danger"_s << u"-%20,0"_s << u"danger"_s << u"trending_down"_s;
    // A price of 0 gives zero profit instead of a loss of 100, and the margin cell shows a dash
    // without an icon.
    QTest::newRow("a free line") << 0.0 << 100.0 << 90.0 << 0.0 << 0.0 << u"+0,00 ₺"_s << u"success"_s << u"-"_s
                                 << u"hint"_s << QString();
    // With neither cost known the profit is 0 rather than the whole price of 50, and a zero result
    // is styled as a gain.
    QTest::newRow("no cost known") << 50.0 << 0.0 << 0.0 << 0.0 << 0.0 << u"+0,00 ₺"_s << u"success"_s << u"+%0,0"_s
                                   << u"success"_s << u"trending_up"_s;
}

void TestBelgeMaliyet::karHucreleri()
{
    QFETCH(double, fiyat);
    QFETCH(double, ortalama);
    QFETCH(double, son);
    const JsonObject map { { "id", 4 }, { "kod", "STK0004" }, { "ortalamaMaliyet", ortalama }, { "sonAlimNetFiyat", son } };
    // This is the page's own satir, not the helper above. It finds the price by the row's id, here
    // 4.
    const Json row = StokMaliyetSayfasi::satir(map, { { 4, fiyat } });
    // No data row expects -1, so a missing field fails the comparison instead of passing as 0.
    QTEST(Api::number(row, "karTutari").value_or(-1), "karTutari");
    QTEST(Api::number(row, "karMarji").value_or(-1), "karMarji");
    QCOMPARE(Api::number(row, "fisSatisFiyati").value_or(-1), fiyat);

    std::unique_ptr<QWidget> tutarHucresi, marjHucresi;
    QLabel *tutar = hucreEtiketi(u"karTutari"_s, row, tutarHucresi);
    QLabel *marj = hucreEtiketi(u"karMarji"_s, row, marjHucresi);
    QVERIFY(tutar && marj);
    QTEST(tutar->text(), "tutarMetni");
    QTEST(tutar->property("textRole").toString(), "tutarRolu");
    QTEST(marj->text(), "marjMetni");
    QTEST(marj->property("textRole").toString(), "marjRolu");
    QLabel *ikon = marjHucresi->findChild<QLabel *>(u"karMarjiIkonu"_s);
    // A missing icon label reads as an empty string, which is what the free line expects.
    QTEST(ikon ? ikon->property("ikon").toString() : QString(), "ikon");
}

void TestBelgeMaliyet::alimSatirlarindanOkur()
{
    AppFixture f({ .demoFirm = true });
    servis::DemoStore &store = f.service().store();
    // The id passed in is 0, so the real one is read back from the saved row and used for the
    // movements.
    const qint64 stokId = servis::rowId(store.save(u"Stok"_s,
        { { "id", 0 }, { "kod", "MLY001" }, { "aciklama", "Maliyet Deneme" }, { "birimAciklamasi", "Adet" } }));
    auto hareket = [&](const char *tarih, int giris, int fisTur, double miktar, double fiyat, double indirim1) {
        store.save(u"StokHareket"_s, { { "id", 0 }, { "tarih", tarih }, { "stokId", stokId }, { "depoId", 1 },
                                         { "girisCikisTur", giris }, { "fisTur", fisTur }, { "miktar", miktar },
                                         { "birimFiyat", fiyat }, { "indirim1", indirim1 } });
    };
    hareket("2026-01-05T10:00:00", 1, 1, 2, 125, 20); // 100 net
    hareket("2026-02-05T10:00:00", 1, 1, 2, 100, 0);
    hareket("2026-03-05T10:00:00", 1, 1, 1, 100, 10); // the last purchase: 90 net
    // This sale and the return after it are dated later than every purchase, so counting either
    // would change the last price from 90 to 300 or 10. The return also has giris 1, so the
    // direction alone cannot pick out purchases.
    hareket("2026-03-06T10:00:00", 0, 8, 5, 300, 0); // a sale is no cost
    hareket("2026-03-07T10:00:00", 1, 3, 1, 10, 0); // nor a sales return

    auto *page = new StokMaliyetSayfasi({ stokId, 999999 }, { { stokId, 120.0 } });
    f.showPage(page);
    // The rows arrive asynchronously. Both conditions are polled because an idle page alone does
    // not show that any rows came.
    QTRY_VERIFY(!page->yukleniyor() && !page->maliyetler().empty());
    QCOMPARE(f.service().lastRequest(u"/Stok/StokKartMaliyet"_s).json(), Json(JsonObject { { "stokId", JsonArray { stokId, 999999 } } }));
    QCOMPARE(page->maliyetler().size(), size_t(1)); // an unknown stock is absent
    const Json row = page->maliyetler().front();
    QCOMPARE(Api::text(row, "kod"), u"MLY001"_s);
    QCOMPARE(Api::number(row, "sonAlimNetFiyat"), 90.0);
    // The average is weighted by quantity; a plain mean of 100, 100 and 90 would be about 96.67.
    // The profit below follows from it: 120 - 98 = 22.
    QCOMPARE(Api::number(row, "ortalamaMaliyet"), 98.0); // (200 + 200 + 90) / 5
    QCOMPARE(Api::number(row, "karTutari").value_or(0), 22.0);
    QCOMPARE(page->findChild<QLabel *>(u"urunSayisi"_s)->text(), u"1 ÜRÜN"_s);
    QCOMPARE(page->tablo()->getDataSource().size(), size_t(1));
    QCOMPARE(gorunenGovde(page), u"maliyetTablosu"_s);
}

void TestBelgeMaliyet::aramaVeBosDurumlar()
{
    AppFixture f;
    f.service().answer(u"/Stok/StokKartMaliyet"_s,
        JsonObject { { "resultCode", 0 },
            { "resultObject",
                JsonArray { JsonObject { { "id", 1 }, { "kod", "STK0001" }, { "aciklama", "Ayçiçek Yağı" } },
                    JsonObject { { "id", 2 }, { "kod", "STK0002" }, { "aciklama", "Beyaz Peynir" } } } } });
    auto *page = new StokMaliyetSayfasi({ 1, 2 }, {});
    f.showPage(page);
    QTRY_COMPARE(page->maliyetler().size(), size_t(2));
    auto *urunSayisi = page->findChild<QLabel *>(u"urunSayisi"_s);

    struct Arama {
        QString metin;
        QString sayi;
        QString govde;
    };
    // Blanks alone do not filter, "peyn" matches inside aciklama and "stk0001" matches kod, both
    // regardless of case. "yok" must stay last, since the checks after the loop rely on it still
    // being in the field.
    for (const Arama &a : { Arama { u"   "_s, u"2 ÜRÜN"_s, u"maliyetTablosu"_s }, Arama { u"peyn"_s, u"1 ÜRÜN"_s, u"maliyetTablosu"_s },
             Arama { u"stk0001"_s, u"1 ÜRÜN"_s, u"maliyetTablosu"_s }, Arama { u"yok"_s, u"0 ÜRÜN"_s, u"bosMetin"_s } }) {
        page->aramaAlani()->setText(a.metin);
        // Compared without polling, so the filter has to take effect within setText; a delayed
        // search would break this.
        QCOMPARE(urunSayisi->text(), a.sayi);
        QVERIFY(urunSayisi->isVisible());
        QCOMPARE(gorunenGovde(page), a.govde);
    }
    // The table holds the filtered rows, so it is empty here although the service returned two.
    QCOMPARE(page->tablo()->getDataSource().size(), size_t(0));

    // A refresh without an answer empties the rows: no caption, the empty text.
    f.service().fail(u"/Stok/StokKartMaliyet"_s, servis::Reply::error(500, "down"), 1);
    page->findChild<QToolButton *>(u"yenile"_s)->click();
    QVERIFY(f.press(u"Tamam"_s)); // the client's failure alert
    QTRY_VERIFY(!page->yukleniyor());
    QVERIFY(page->maliyetler().empty());
    // The filter "yok" already led to bosMetin, so the hidden caption and the empty rows are what
    // tell a failed load from a search without hits, where "0 ÜRÜN" stays visible.
    QVERIFY(!urunSayisi->isVisible());
    QCOMPARE(gorunenGovde(page), u"bosMetin"_s);
    QCOMPARE(page->aramaAlani()->text(), u"yok"_s); // the filter stays

    // A document without stock lines asks for an empty list.
    auto *bos = new StokMaliyetSayfasi({}, {});
    f.showPage(bos);
    // The three requests are the first load, the failed refresh and this page's own. The count
    // also shows that the four searches sent none.
    QTRY_VERIFY(f.service().requests(u"/Stok/StokKartMaliyet"_s).size() == 3);
    QCOMPARE(f.service().lastRequest(u"/Stok/StokKartMaliyet"_s).json(), Json(JsonObject { { "stokId", JsonArray {} } }));
}

// The class is declared in this source file, so its moc output has to be included here for
// Q_OBJECT to link.
QTEST_MAIN(TestBelgeMaliyet)
#include "tst_belge_maliyet.moc"
