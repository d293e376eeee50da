// The restaurant's reports against the stand-in: the filter bar (texts, branch and user, width), the
// three grid reports (body, share texts, counts, empty answers, late answers), the table report
// (ranks, sorting, areas) and the figures the stand-in computes from the stored orders.

#include "library/classes/static.h"
#include "library/components/tarih.secim.sheet.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/page.registry.h"
#include "library/services/paths.cafe.rapor.h"
#include "pages/anasayfa/build.page.h"
#include "pages/moduller/cafe.restorant/raporlar/cafe.satis.raporu.h"
#include "pages/moduller/cafe.restorant/raporlar/masa.raporu.sayfasi.h"
#include "pages/moduller/cafe.restorant/secim.dugmesi.h"
#include "servis/cafe.demo.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "support/waits.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// A Saturday.
const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));

// Wraps a result in the success envelope the reports read, with resultCode 0. It takes a
// JsonObject, so a null resultObject can't pass through here; tests that need one write the
// envelope by hand.
Json zarf(JsonObject sonuc)
{
    return JsonObject { { "resultCode", 0 }, { "resultObject", std::move(sonuc) } };
}

// Builds one table row for a canned answer. A null area leaves the masaBolge key out altogether,
// while a blank string such as "  " is sent as it is, so both ways of having no area can be
// tested.
JsonObject masa(const char *ad, Json bolge, double satis, double siparis)
{
    JsonObject o { { "masaAdi", ad }, { "toplamSatis", satis }, { "siparisSayisi", siparis } };
    if (!bolge.is_null())
        o["masaBolge"] = bolge;
    return o;
}

// Reads the table's name from its card through the label's object name. The result of findChild
// isn't checked, so a card without a label named masaAdi crashes the run instead of failing a
// comparison.
QString masaAdi(QWidget *kart)
{
    return kart->findChild<QLabel *>(u"masaAdi"_s)->text();
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of a _data
// table. Every row therefore starts with a new fixture and a newly seeded firm, and load or
// request counts start again with it.
class TestCafeRapor : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

    // Shows a newly made page through the fixture and hands the same pointer back with its own
    // type, so a test can create, show and keep it in one line. Tests don't delete pages passed in
    // here.
    template <class Sayfa> Sayfa *ac(Sayfa *sayfa)
    {
        f->showPage(sayfa);
        return sayfa;
    }
    // Waits until the report has counted at least kac loads and has no request under way. Both
    // halves matter: before the first load starts nothing is in flight, and an earlier load can be
    // counted while a newer one is still travelling. The count runs from the page's creation, so
    // the first action after opening waits for 2, the next for 3.
    bool raporYuklendi(CafeSatisRaporu *r, int kac = 1)
    {
        return waitUntil([&] { return r->loads() >= kac && !r->loadInFlight(); });
    }

private Q_SLOTS:
    // If the sign-in check fails here, Qt Test skips the test function for that row instead of
    // running it against a half-prepared fixture.
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .windowSize = QSize(1200, 900), .demoFirm = true });
        // The application and the service's store each have a clock of their own. Both are set to
        // the same instant, and before the firm is seeded, so that "today" means 14 March 2026 on
        // both sides whatever the machine's date is.
        f->clock().set(kSaat);
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm();
        QVERIFY(f->signIn());
        // These settings are static and outlive the fixture, so they are put back for each test.
        // Coming after the sign-in, they have the last word over what it stored. With the rights
        // empty the default branch is 1, the depoId that the request texts below expect.
        Static::setAdmin(false);
        Static::yetkiler()["IslemYetkileri"] = JsonObject {};
    }
    void cleanup()
    {
        // The opener slots are shared by the whole process and filtreBar puts a fake branch picker
        // in one. Emptying it keeps that picker out of the tests that follow.
        Openers::slots().depoSec = {};
        f.reset();
    }

    // The "today" row runs from midnight to 12:30, so the label has to compare days and not
    // moments. It also relies on the clock set in init. A range within one day prints its date
    // once; otherwise both dates stand with an en dash between them.
    void tarihEtiketi_data()
    {
        QTest::addColumn<QDateTime>("bas");
        QTest::addColumn<QDateTime>("bit");
        QTest::addColumn<QString>("etiket");
        QTest::newRow("today") << kSaat.date().startOfDay() << kSaat << u"Bugün"_s;
        QTest::newRow("one day") << QDateTime(QDate(2026, 3, 1), QTime(0, 0)) << QDateTime(QDate(2026, 3, 1), QTime(0, 0))
                                 << u"01.03.2026"_s;
        QTest::newRow("range") << QDateTime(QDate(2026, 5, 1), QTime(0, 0)) << QDateTime(QDate(2026, 5, 3), QTime(0, 0))
                               << u"01.05.2026 – 03.05.2026"_s;
    }
    void tarihEtiketi()
    {
        QFETCH(QDateTime, bas);
        QFETCH(QDateTime, bit);
        QFETCH(QString, etiket);
        // The outer parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as separators between the macro's arguments.
        QCOMPARE((CafeRaporFiltreDegerleri { bas, bit, 1, -1 }.tarihEtiket()), etiket);
    }

    // "Bu Hafta" starts on the Monday: a Monday gives itself, a Sunday the Monday six days before.
    void buHafta_data()
    {
        QTest::addColumn<QDate>("gun");
        QTest::addColumn<QDate>("pazartesi");
        QTest::newRow("monday") << QDate(2026, 3, 9) << QDate(2026, 3, 9);
        QTest::newRow("sunday") << QDate(2026, 3, 15) << QDate(2026, 3, 9);
    }
    void buHafta()
    {
        QFETCH(QDate, gun);
        QFETCH(QDate, pazartesi);
        // The 15:45 shows that the time of day is dropped, as both ends come back at the start of
        // their day. The range ends on the given day, not on the week's Sunday: Sunday 15 March
        // gives 9 to 15 March, Monday 9 March gives that one day.
        const auto [bas, bit] = TarihSecimSheet::hazirAralik(u"Bu Hafta"_s, QDateTime(gun, QTime(15, 45)));
        QCOMPARE(bas, pazartesi.startOfDay());
        QCOMPARE(bit, gun.startOfDay());
    }

    // The bar stacks its boxes below 640 pixels.
    void genislik_data()
    {
        // The two widths lie on either side of the limit: 639 still stacks and 640 already stands
        // side by side, so the limit itself belongs to the wide layout.
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("yanYana");
        QTest::newRow("639") << 639 << false;
        QTest::newRow("640") << 640 << true;
    }
    void genislik()
    {
        QFETCH(int, genislik);
        QFETCH(bool, yanYana);
        CafeRaporFiltreBar bar({}, 1);
        bar.resize(genislik, 200);
        bar.show();
        // Makes sure the resize took effect. If the bar's minimum size had widened it, the next
        // check would be about another width than the row names.
        QCOMPARE(bar.width(), genislik);
        QCOMPARE(bar.yanYana(), yanYana);
    }

    // The share is written with the percent sign in front, a decimal comma and one decimal: 33.333
    // becomes "%33,3". A row without yuzde counts as zero and does not give an empty text.
    void payMetni_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("metin");
        QTest::newRow("third") << uR"({"yuzde":33.333})"_s << u"%33,3"_s;
        QTest::newRow("half") << uR"({"yuzde":12.5})"_s << u"%12,5"_s;
        QTest::newRow("missing") << u"{}"_s << u"%0,0"_s;
    }
    void payMetni()
    {
        QFETCH(QString, satir);
        QFETCH(QString, metin);
        const std::optional<Json> row = json::parse(satir.toStdString());
        // The parser returns an optional; a malformed row text has to stop here, before the value
        // is dereferenced.
        QVERIFY(row);
        QCOMPARE(CafeSatisRaporu::payMetni(*row), metin);
    }

    // The first load comes from the bar with today, the default branch and all users; the boxes say so;
    // clearing the branch sends -1; a picked branch without a name shows "-"; a range goes as midnights.
    void filtreBar()
    {
        // The answer is fixed and empty because this test is about what the bar sends and shows,
        // not about rows.
        f->service().answer(Paths::cafeKategoriRaporu, zarf({ { "kategoriler", JsonArray {} }, { "toplamTutar", 0 } }));
        auto *r = ac(new CafeSatisRaporu(CafeSatisRaporTuru::kategori));
        QVERIFY(raporYuklendi(r));
        // Opening the page must cost one request. A second one would mean that the bar and the
        // page each start a load.
        QCOMPARE(f->service().requests(Paths::cafeKategoriRaporu).size(), 1);
        // Comparing the written text pins the key names, their order and the milliseconds as well
        // as the values. The untouched bar sends the clock's moment, 12:30, for both start and
        // end; midnights appear only once a range has been set.
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::cafeKategoriRaporu).json()),
            uR"({"tarihBaslangic":"2026-03-14T12:30:00.000","tarihBitis":"2026-03-14T12:30:00.000","depoId":1,"personelId":-1})"_s);
        CafeRaporFiltreBar *bar = r->filtreBar();
        QVERIFY(bar->yanYana());
        QCOMPARE(bar->tarihKutusu()->deger(), u"Bugün"_s);
        // The default branch is known by its id alone, so the box has no name to show, yet it can
        // be cleared because one branch is chosen.
        QCOMPARE(bar->depoKutusu()->deger(), u"-"_s);
        QVERIFY(bar->depoKutusu()->temizlenebilir());
        QCOMPARE(bar->kullaniciKutusu()->deger(), u"Tüm Kullanıcılar"_s);
        QVERIFY(!bar->kullaniciKutusu()->temizlenebilir());

        QTest::mouseClick(bar->depoKutusu()->temizleDugmesi(), Qt::LeftButton);
        QVERIFY(raporYuklendi(r, 2));
        QCOMPARE(bar->depoKutusu()->deger(), u"Tüm Depolar"_s);
        // With all branches chosen there is nothing left to clear, so the button goes until a
        // branch is picked again.
        QVERIFY(!bar->depoKutusu()->temizleDugmesi()->isVisibleTo(bar));
        const Json son = f->service().lastRequest(Paths::cafeKategoriRaporu).json();
        // The fallback of 0 differs from the expected -1, so a value that is not a whole number
        // fails the comparison instead of passing as "all branches".
        QCOMPARE(json::intOf(*json::member(son, "depoId")).value_or(0), qint64(-1));

        // Replaces the branch picker with a coroutine that finishes at once. Its answer carries an
        // id and no name, which is the case where the box falls back to "-".
        Openers::slots().depoSec = []() -> QCoro::Task<std::optional<Json>> { co_return Json(JsonObject { { "id", 2 } }); };
        QTest::mouseClick(bar->depoKutusu(), Qt::LeftButton);
        QVERIFY(raporYuklendi(r, 3));
        QCOMPARE(bar->depoKutusu()->deger(), u"-"_s);
        QVERIFY(bar->depoKutusu()->temizlenebilir());

        bar->araligiAyarla(QDate(2024, 5, 1).startOfDay(), QDate(2024, 5, 3).startOfDay());
        QVERIFY(raporYuklendi(r, 4));
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::cafeKategoriRaporu).json()),
            uR"({"tarihBaslangic":"2024-05-01T00:00:00.000","tarihBitis":"2024-05-03T00:00:00.000","depoId":2,"personelId":-1})"_s);
        QCOMPARE(bar->tarihKutusu()->deger(), u"01.05.2024 – 03.05.2024"_s);
        // The first load, the clearing, the pick and the new range make four requests: each change
        // of the filters loads once.
        QCOMPARE(f->service().requests(Paths::cafeKategoriRaporu).size(), 4);
    }

    // The date box opens the sheet on the bar's range; a start picked after the end moves the end, and
    // "Uygula" loads with both days at midnight.
    void baslangicBitistenSonra()
    {
        auto *r = ac(new CafeSatisRaporu(CafeSatisRaporTuru::kategori));
        QVERIFY(raporYuklendi(r));
        QTest::mouseClick(r->filtreBar()->tarihKutusu(), Qt::LeftButton);
        QVERIFY(f->waitForTitle(u"Tarih Aralığı"_s));
        auto *sheet = qobject_cast<TarihSecimSheet *>(f->top()->content());
        QVERIFY(sheet);
        // The sheet takes over the bar's start with its time of day, still 12:30 at this point.
        QCOMPARE(sheet->baslangic(), kSaat);
        // "Dün" puts both ends on 13 March. Picking 14 March as the start then passes the end,
        // which is the case under test: the end has to follow to 14 March.
        sheet->findChild<QPushButton *>(u"hazirDün"_s)->click();
        sheet->findChild<QPushButton *>(u"baslangic"_s)->click();
        Route *picker = f->waitForTitle(u"Tarih Seç"_s);
        QVERIFY(picker);
        picker->findChild<QCalendarWidget *>(u"datePicker"_s)->setSelectedDate(kSaat.date());
        QVERIFY(picker->pressButton(u"Seç"_s));
        // The picked day reaches the sheet only after the picker has closed, so the test waits for
        // the end date to move, then for the sheet to be the current page again, before pressing
        // "Uygula".
        QVERIFY(waitUntil([&] { return sheet->bitis().date() == kSaat.date(); }));
        QVERIFY(f->waitForTitle(u"Tarih Aralığı"_s));
        sheet->findChild<QPushButton *>(u"uygula"_s)->click();
        QVERIFY(raporYuklendi(r, 2));
        // The days are the same as in the first load, but both ends are now midnights. The label
        // still says "Bugün" because it goes by the day.
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::cafeKategoriRaporu).json()),
            uR"({"tarihBaslangic":"2026-03-14T00:00:00.000","tarihBitis":"2026-03-14T00:00:00.000","depoId":1,"personelId":-1})"_s);
        QCOMPARE(r->filtreBar()->tarihKutusu()->deger(), u"Bugün"_s);
    }

    // The user's default branch starts the bar.
    void varsayilanSube()
    {
        // The function reads the stored rights at each call, so no page is needed. An id in the
        // rights is returned as it is, and a null one falls back to branch 1.
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "OnTanimliDepoId", 2 } };
        QCOMPARE(onTanimliDepoIdGetir(), qint64(2));
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "OnTanimliDepoId", nullptr } };
        QCOMPARE(onTanimliDepoIdGetir(), qint64(1));
    }

    // The count of the order movements is the answer's, the category count the rows'; no answer object
    // shows the empty text and a zero total.
    void sayilar()
    {
        // Five rows are sent with an adetSayisi of 7, so the summary shows which of the two it
        // uses: 7 here. The category report below gets two rows and an adetSayisi of 9, and must
        // show 2.
        JsonArray bes;
        for (int i = 1; i <= 5; ++i)
            bes.push_back(JsonObject { { "fisNo", json::fromQString(u"AD%1"_s.arg(i)) }, { "netToplam", 10 } });
        f->service().answer(
            Paths::cafeSiparisHareketleri, zarf({ { "siparisler", bes }, { "adetSayisi", 7 }, { "toplamTutar", 1234.5 } }));
        auto *s = ac(new CafeSatisRaporu(CafeSatisRaporTuru::siparisHareketleri));
        QVERIFY(raporYuklendi(s));
        QCOMPARE(s->rows().size(), size_t(5));
        QCOMPARE(s->ozet()->etiket(0), u"SİPARİŞ SAYISI"_s);
        QCOMPARE(s->ozet()->deger(0), u"7"_s);
        QCOMPARE(s->ozet()->deger(1), u"1.234,50 ₺"_s);
        QVERIFY(!s->ownViewShown());

        f->service().answer(Paths::cafeKategoriRaporu,
            zarf({ { "kategoriler", JsonArray { JsonObject { { "kategoriAdi", "A" } }, JsonObject { { "kategoriAdi", "B" } } } },
                { "adetSayisi", 9 } }));
        auto *k = ac(new CafeSatisRaporu(CafeSatisRaporTuru::kategori));
        QVERIFY(raporYuklendi(k));
        QCOMPARE(k->ozet()->deger(0), u"2"_s);

        // Written out by hand because zarf accepts only an object. The load still has to end
        // normally, with the empty text in place of the grid and zeros in the summary.
        f->service().answer(Paths::cafeUrunSatisAnalizi, JsonObject { { "resultCode", 0 }, { "resultObject", nullptr } });
        auto *u = ac(new CafeSatisRaporu(CafeSatisRaporTuru::urunSatisAnalizi));
        QVERIFY(raporYuklendi(u));
        QVERIFY(u->ownViewShown());
        QCOMPARE(u->bosMetin()->text(), u"Bu aralıkta satış kaydı yok"_s);
        QCOMPARE(u->ozet()->deger(0), u"0"_s);
        QCOMPARE(u->ozet()->deger(1), u"0,00 ₺"_s);
    }

    // A late answer of older filters is dropped: the rows belong to the branch shown.
    void gecCevap()
    {
        auto *r = ac(new CafeSatisRaporu(CafeSatisRaporTuru::urunSatisAnalizi));
        // The first load has to be over before the replies are changed, so that the load count and
        // the dropped signals below belong only to the two filter changes.
        QVERIFY(raporYuklendi(r));
        // Reads the branch from a request; the reply and the hold both use it. The fallback 0 is
        // neither 2 nor 3, so a request without a usable number is not held and gets the "eski"
        // row.
        const auto depoOf = [](const servis::Request &q) {
            const Json body = q.json();
            return json::intOf(*json::member(body, "depoId")).value_or(0);
        };
        f->service().on(Paths::cafeUrunSatisAnalizi, [depoOf](const servis::Request &q) {
            const qint64 depo = depoOf(q);
            return servis::Reply::json(zarf({ { "urunler", JsonArray { JsonObject { { "stokAdi", depo == 2 ? "yeni" : "eski" } } } },
                { "toplamTutar", depo == 2 ? 2 : 1 } }));
        });
        // The older filter's answer is held until the newer one's has been shown.
        f->service().hold(Paths::cafeUrunSatisAnalizi, [depoOf](const servis::Request &q) { return depoOf(q) == 3; });
        // The spy has to exist before the filters change, or a load dropped early would go
        // uncounted.
        QSignalSpy dusen(r, &ListPage::loadDropped);
        const int yuklemeler = r->loads();
        // Two changes follow each other at once: the request for branch 3 is held, while the one
        // for branch 2 is answered. The load count must rise by exactly one, for the newer
        // request.
        r->filtreBar()->depoAyarla(3, u"Eski"_s);
        r->filtreBar()->depoAyarla(2, u"Yeni"_s);
        QVERIFY(waitUntil([&] { return r->loads() == yuklemeler + 1; }));
        QCOMPARE(Api::text(r->rows().front(), "stokAdi"), u"yeni"_s);
        f->service().release(Paths::cafeUrunSatisAnalizi);
        // After the release, the test waits until nothing is in flight, so that the checks below
        // run once the late answer has really arrived. It must show up as one dropped load and
        // leave the row "yeni" and the total 2 untouched, where the older answer would have
        // brought "eski" and 1.
        QVERIFY(waitUntil([&] { return !r->loadInFlight(); }));
        QCOMPARE(dusen.size(), 1);
        QCOMPARE(Api::text(r->rows().front(), "stokAdi"), u"yeni"_s);
        QCOMPARE(r->toplamTutar(), 2.0);
        QVERIFY(!r->loading());
    }

    // Ranks by amount stay whatever the order; areas ("Bölgesiz" for none or blanks) filter the cards but
    // not the count; an area gone from a new answer returns the filter to all.
    void masaRaporu()
    {
        // The four tables have falling amounts, 500, 300, 200 and 100, but order counts of 2, 1, 6
        // and 4.7, so sorting by amount and by orders give different sequences. One table has no
        // area and one a blank area; both fall under "Bölgesiz", which makes three areas for four
        // tables.
        f->service().answer(Paths::cafeMasaRaporu,
            zarf({ { "masalar",
                       JsonArray { masa("Masa A", "Salon", 500, 2), masa("Masa B", "Bahçe", 300, 1),
                           masa("masa c", nullptr, 200, 6), masa("Masa D", "  ", 100, 4.7) } },
                { "toplamTutar", 1100 } }));
        auto *m = ac(new MasaRaporuSayfasi);
        // The table report has its own counter and loading flag, used like raporYuklendi: the
        // count shows that the expected answer came, the flag that nothing is still running.
        QVERIFY(waitUntil([&] { return m->cevapSayisi() == 1 && !m->yukleniyor(); }));
        QCOMPARE(m->ozet()->deger(0), u"4"_s);
        QCOMPARE(m->ozet()->deger(1), u"1.100,00 ₺"_s);
        QVERIFY(m->kontroller()->isVisibleTo(m));
        QCOMPARE(m->bolgeler(), (QStringList { u"Bahçe"_s, u"Bölgesiz"_s, u"Salon"_s }));
        QVERIFY(m->bolgeSatiri()->isVisibleTo(m));
        QCOMPARE(masaAdi(m->kartlar().front()), u"Masa A"_s);
        QCOMPARE(m->kartlar().back()->findChild<QLabel *>(u"siparisSayisi"_s)->text(), u"4 sipariş"_s);

        // This chip sorts by order count: masa c (6), Masa D (4.7), Masa A (2), Masa B (1). The
        // badge on the first card must still say 3, since its amount of 200 is the third largest.
        QTest::mouseClick(m->findChild<QPushButton *>(u"siraCipi1"_s), Qt::LeftButton);
        QWidget *ilk = m->kartlar().front();
        QCOMPARE(masaAdi(ilk), u"masa c"_s);
        QCOMPARE(ilk->findChild<QLabel *>(u"siraRozeti"_s)->text(), u"3"_s);
        QCOMPARE(MasaRaporuSayfasi::siraRengi(3), Theme::Role::rankBronze);
        auto *cip = m->findChild<CafeSecimDugmesi *>(u"siraCipi1"_s);
        QVERIFY(cip->secili());
        QCOMPARE(cip->animasyon()->duration(), 150);

        m->setBolge(u"Bölgesiz"_s);
        // The filter works on the sorted cards, so masa c with 6 orders stays ahead of Masa D with
        // 4.7.
        QCOMPARE(int(m->kartlar().size()), 2);
        QCOMPARE(masaAdi(m->kartlar().front()), u"masa c"_s);
        QCOMPARE(m->kartlar().back()->findChild<QLabel *>(u"bolgeAdi"_s)->text(), u"Bölgesiz"_s);
        QCOMPARE(m->ozet()->deger(0), u"4"_s);
        // Sorting and area filtering work on the answer already held; neither may send a new
        // request.
        QCOMPARE(f->service().requests(Paths::cafeMasaRaporu).size(), 1);

        // The next answer has one area only: the filter goes back to all and the area row hides.
        f->service().answer(Paths::cafeMasaRaporu,
            zarf({ { "masalar", JsonArray { masa("Masa A", "Salon", 50, 1), masa("Masa E", "Salon", 70, 1) } },
                { "toplamTutar", 120 } }));
        // Switching to all branches sends the second request, which fetches the answer prepared
        // above.
        m->filtreBar()->tumDepolar();
        QVERIFY(waitUntil([&] { return m->cevapSayisi() == 2 && !m->yukleniyor(); }));
        QVERIFY(!m->bolge());
        QVERIFY(!m->bolgeSatiri()->isVisibleTo(m));
        QCOMPARE(int(m->kartlar().size()), 2);
        QCOMPARE(masaAdi(m->kartlar().front()), u"Masa A"_s); // still sorted by orders, equal keys keep their order

        // A failed call ends as an empty answer.
        f->service().answer(Paths::cafeMasaRaporu, JsonObject { { "resultCode", 0 }, { "resultObject", nullptr } });
        m->filtreBar()->tumKullanicilar();
        // Both user changes run before control returns to the event loop, and together they are
        // expected to end in one further counted answer, the third.
        m->filtreBar()->personelAyarla(5, u"Ali"_s);
        QVERIFY(waitUntil([&] { return m->cevapSayisi() == 3 && !m->yukleniyor(); }));
        QVERIFY(m->masalar().empty());
        // With no tables there is nothing to sort or filter, so the controls hide and the empty
        // text takes their place.
        QVERIFY(!m->kontroller()->isVisibleTo(m));
        QVERIFY(m->bosMetin()->isVisibleTo(m));
        QCOMPARE(m->ozet()->deger(1), u"0,00 ₺"_s);
    }

    // The order count is cut to a whole number; one past the range of an integer is shown short.
    void masaSiparisSayisi_data()
    {
        // The cut goes towards zero, so -2.9 becomes -2 and not -3. In C++, converting a double
        // that doesn't fit the integer type is undefined, so values such as 1e300 have to be
        // written without that conversion.
        QTest::addColumn<double>("siparis");
        QTest::addColumn<QString>("metin");
        QTest::newRow("fraction") << 2.9 << u"2 sipariş"_s;
        QTest::newRow("negative fraction") << -2.9 << u"-2 sipariş"_s;
        QTest::newRow("past range") << 1e300 << u"1e+300 sipariş"_s;
        QTest::newRow("below range") << -1e300 << u"-1e+300 sipariş"_s;
    }
    void masaSiparisSayisi()
    {
        QFETCH(double, siparis);
        QFETCH(QString, metin);
        f->service().answer(Paths::cafeMasaRaporu,
            zarf({ { "masalar", JsonArray { masa("Masa A", "Salon", 500, siparis) } }, { "toplamTutar", 500 } }));
        auto *m = ac(new MasaRaporuSayfasi);
        QVERIFY(waitUntil([&] { return m->cevapSayisi() == 1 && !m->yukleniyor(); }));
        QCOMPARE(m->kartlar().front()->findChild<QLabel *>(u"siparisSayisi"_s)->text(), metin);
    }

    // The close icon closes a report that stands as a route of its own, not one inside another page.
    void kapat()
    {
        // The first report is only a child in a container's layout, and the route belongs to the
        // container. Its close icon must leave that route alone.
        auto *kap = new QWidget;
        auto *ic = new MasaRaporuSayfasi(kap);
        (new QVBoxLayout(kap))->addWidget(ic);
        // Routes are held in QPointers because a closed one may be deleted while the test still
        // looks at it; the pointer then reads as null instead of dangling.
        QPointer<Route> icteki = f->showPage(kap);
        QTest::mouseClick(ic->findChild<QToolButton *>(u"kapat"_s), Qt::LeftButton);
        QVERIFY(icteki && !icteki->isPopped());
        auto *m = new MasaRaporuSayfasi;
        QPointer<Route> kendi = f->showPage(m);
        QTest::mouseClick(m->findChild<QToolButton *>(u"kapat"_s), Qt::LeftButton);
        // Either outcome counts as closed: the route is already deleted, or it still exists but is
        // marked as popped.
        QVERIFY(waitUntil([&] { return !kendi || kendi->isPopped(); }));
        // Checked again after the wait has run the event loop, so a delayed close of the first
        // route would show here too. Only the report's own route may go.
        QVERIFY(icteki && !icteki->isPopped());
    }

    // Checks the column count as a plain function of the width, without building a page. The step
    // lies between 424, which still gives one column, and 425, which gives two.
    void sutunSayisi_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        QTest::newRow("narrow") << 300 << 1;
        QTest::newRow("one card") << 424 << 1;
        QTest::newRow("a bit more") << 425 << 2;
    }
    void sutunSayisi()
    {
        QFETCH(int, genislik);
        QFETCH(int, sutun);
        QCOMPARE(MasaRaporuSayfasi::sutunSayisi(genislik), sutun);
    }

    // The stand-in's figures come from the stored closed orders of the whole days chosen.
    void servisHesabi()
    {
        // The past bills have to be in the store before the first report opens, as the reports
        // here get no canned answers and are computed from it.
        servis::cafeGecmisAdisyonlar(f->service().store());
        // Reads a bill's net total straight from the store, so the expected figures don't pass
        // through the report code being tested. The lookup is dereferenced unchecked, so the id
        // must exist.
        const auto net = [&](qint64 id) { return servis::realIn(*f->service().store().find(u"CrSiparis"_s, id), "netToplam"); };
        // Bills 101 to 103 are today's; 104 and 105 lie on earlier days and come in only with the
        // wider range at the end.
        const double bugun = net(101) + net(102) + net(103);

        auto *s = ac(new CafeSatisRaporu(CafeSatisRaporTuru::siparisHareketleri));
        QVERIFY(raporYuklendi(s));
        QCOMPARE(s->adetSayisi(), 3.0);
        QCOMPARE(s->toplamTutar(), servis::round2(bugun));
        QCOMPARE(Api::text(s->rows().front(), "masaAdi"), u"Bahçe 1"_s);

        auto *k = ac(new CafeSatisRaporu(CafeSatisRaporTuru::kategori));
        QVERIFY(raporYuklendi(k));
        double pay = 0, tutar = 0;
        for (const Json &row : k->rows()) {
            pay += Api::number(row, "yuzde").value_or(0);
            tutar += Api::number(row, "tutar").value_or(0);
        }
        // The shares are added as doubles, so their sum is compared with 100 within a small
        // tolerance. The amounts are rounded on both sides for the same reason.
        QVERIFY(qAbs(pay - 100) < 1e-6);
        QCOMPARE(servis::round2(tutar), servis::round2(bugun));

        // Products by amount: the grill meatballs of bill 101 (2 at 220) come first, in the unit of their menu item.
        auto *u = ac(new CafeSatisRaporu(CafeSatisRaporTuru::urunSatisAnalizi));
        QVERIFY(raporYuklendi(u));
        const Json &ilk = u->rows().front();
        QCOMPARE(Api::text(ilk, "stokAdi"), u"Izgara Köfte"_s);
        QCOMPARE(Api::text(ilk, "birim"), u"Adet"_s);
        QCOMPARE(Api::number(ilk, "miktar"), std::optional(2.0));
        QCOMPARE(Api::number(ilk, "ortalamaFiyat"), std::optional(220.0));
        // satisAdedi counts sales and not pieces: the two portions on one bill give a miktar of 2
        // but a satisAdedi of 1.
        QCOMPARE(Api::integer(ilk, "satisAdedi"), std::optional<qint64>(1));

        auto *m = ac(new MasaRaporuSayfasi);
        QVERIFY(waitUntil([&] { return m->cevapSayisi() == 1 && !m->yukleniyor(); }));
        QCOMPARE(m->masalar().size(), size_t(3));
        // Moves the range to 7 to 13 March, which leaves today out. The total must then be that of
        // bills 104 and 105 alone.
        m->filtreBar()->araligiAyarla(kSaat.addDays(-7), kSaat.addDays(-1));
        QVERIFY(waitUntil([&] { return m->cevapSayisi() == 2 && !m->yukleniyor(); }));
        QCOMPARE(m->toplam(), servis::round2(net(104) + net(105)));
    }

    // The four keys open their reports, each with its own key as identity.
    void sayfaAnahtarlari_data()
    {
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("baslik");
        QTest::newRow("category") << u"cafe_kategori_raporu"_s << u"KATEGORİ RAPORU"_s;
        QTest::newRow("product") << u"cafe_urun_satis_analizi"_s << u"ÜRÜN SATIŞ ANALİZİ"_s;
        QTest::newRow("orders") << u"cafe_siparis_hareketleri"_s << u"SİPARİŞ HAREKETLERİ"_s;
        QTest::newRow("tables") << u"cafe_masa_raporu"_s << u"MASA RAPORU"_s;
    }
    void sayfaAnahtarlari()
    {
        QFETCH(QString, anahtar);
        QFETCH(QString, baslik);
        // The page is built but not handed to the fixture, so the test owns it and frees it at the
        // end of the row.
        std::unique_ptr<QWidget> sayfa(buildPage(anahtar));
        auto *cubuk = sayfa->findChild<CafeRaporBaslikCubugu *>();
        QVERIFY(cubuk);
        QCOMPARE(cubuk->baslik(), baslik);
        // The registry entry is dereferenced directly, so each key in the table has to be
        // registered.
        QVERIFY(PageRegistry::find(anahtar)->ownIdentity);
    }
};

// Creates the QApplication that widgets need and runs the class's private slots as tests. The moc
// include after it is needed because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestCafeRapor)
#include "tst_cafe_rapor.moc"
