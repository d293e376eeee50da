/*
 * Checks the report pages from their registration to the figures they show. Most tests build a
 * page by its key, show it in a fixture with a test service, wait for a load to finish and then
 * inspect the last request or the displayed rows. Where dates matter, the fixture's clock is set
 * before the page opens, because default ranges are worked out from it. Other tests call the
 * static helpers directly, such as the pivot of the account summary or the choice of badge
 * colours. Filter changes are expected to reach the service after they are applied, while the
 * footer follows them at once.
 */
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/list.page.h"
#include "library/services/page.registry.h"
#include "pages/anasayfa/build.page.h"
#include "pages/raporlar/cari/cari.raporlari.h"
#include "pages/raporlar/finans/finans.rapor.ortak.h"
#include "pages/raporlar/stok/stok.raporlari.h"
#include "pages/raporlar/uretim/uretim.raporlari.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/fixture.h"
#include "support/page.driver.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// Builds a local time with zero seconds, which is why the expected request texts end in ":00.000"
// when they carry the current time.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Builds, shows and waits for a report in one step. The result is null if the key does not give a
// list page or if the expected number of loads is not reached, so callers check it before going
// on. Anything the first load depends on, such as the clock or a prepared answer, has to be set
// before this call.
ListPage *open(AppFixture &f, const QString &key, int loads = 1)
{
    auto *page = qobject_cast<ListPage *>(buildPage(key));
    if (!page)
        return nullptr;
    f.showPage(page);
    return loaded(page, loads) ? page : nullptr;
}

// Wraps a result the way the service sends a successful answer, so a test can state the inner
// value alone.
Json envelope(const Json &result)
{
    return JsonObject { { "resultCode", 0 }, { "resultObject", result } };
}

} // namespace

class TestRaporlar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void wiring_data();
    void wiring();
    void firstBodies_data();
    void firstBodies();
    void quickChips_data();
    void quickChips();
    void drawerBodies_data();
    void drawerBodies();
    void typedAmountBounds_data();
    void typedAmountBounds();
    void warehouseChip();
    void summaryPivot_data();
    void summaryPivot();
    void summaryAnswer_data();
    void summaryAnswer();
    void summaryColumnsFollowTheAnswer();
    void warehouseKeys_data();
    void warehouseKeys();
    void pivotPage();
    void productionCards_data();
    void productionCards();
    void productionBadges_data();
    void productionBadges();
    void failures_data();
    void failures();
    void savedLayoutKeepsNewColumns();
    void demoFigures_data();
    void demoFigures();
};

void TestRaporlar::initTestCase()
{
    // Local times appear in the expected requests and footers, so the zone is fixed instead of
    // taken from the machine. The C library picks up the changed variable through tzset().
    qputenv("TZ", "Europe/Istanbul");
    tzset();
    // Pages are looked up by key in the registry, so it is filled before the first test that
    // builds one.
    registerPages();
}

void TestRaporlar::wiring_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("own");
    // The third value is compared with the registry's "ownIdentity". Two keys may lead to one
    // class: the debtors' and creditors' reports share CariBorcAlacakRaporu and differ in the "id"
    // they send, as firstBodies_data() shows.
    const struct {
        const char *key, *page;
        bool own;
    } rows[] = { { "finans_genel_durum_raporu", "GenelDurumRaporu", true }, { "finans_kasa_dokumu", "KasaHareketleriDokumu", true },
        { "finans_banka_dokumu", "BankaHareketleriDokumu", true }, { "finans_cek_senet_raporu", "CekSenetRaporu", true },
        { "finans_cek_senet_yaslandirma_raporu", "CekSenetYaslandirmaRaporu", true },
        { "borclu_cari_hesaplar", "CariBorcAlacakRaporu", true }, { "alacakli_cari_hesaplar", "CariBorcAlacakRaporu", true },
        { "cari_hesap_ozeti", "CariHesapOzetiRaporu", true }, { "ciro_raporu", "CiroRaporu", true },
        { "aylara_gore_satis_toplamlari", "AylaraGoreSatisToplamlari", true },
        { "aylara_gore_satinalma_toplamlari", "AylaraGoreSatinalmaToplamlari", true },
        { "stok_satis_karlilik", "StokKarlilikRaporu", true }, { "aylara_gore_karlilik", "AylaraGoreKarlilik", true },
        { "ambar_durum_raporu", "AmbarDurumRaporu", false }, { "envanter_raporu", "EnvanterRaporu", false },
        { "ayrintili_satis_raporu", "AyrintiliSatisRaporu", true }, { "uretim_raporlari", "UretimRaporlari", false } };
    for (const auto &r : rows)
        QTest::newRow(r.key) << QString::fromLatin1(r.key) << QString::fromLatin1(r.page) << r.own;
}

void TestRaporlar::wiring()
{
    QFETCH(QString, key);
    QFETCH(QString, page);
    QFETCH(bool, own);
    AppFixture f({ .demoFirm = true });
    // The page is not handed to the fixture here, so the test owns it and deletes it itself.
    std::unique_ptr<QWidget> w(buildPage(key));
    // The name comes from the meta-object. A page class without Q_OBJECT would report its base
    // class and fail this comparison.
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), page);
    QCOMPARE(PageRegistry::find(key)->ownIdentity, own);
}

void TestRaporlar::firstBodies_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("body");
    // The default range is one month back from the clock set in firstBodies(): 13 December 2026,
    // 15:27 gives 13 November at the same time. The texts carry their own quotes because they are
    // pasted into JSON.
    const QString range = uR"("2026-11-13T15:27:00.000")"_s;
    const QString end = uR"("2026-12-13T15:27:00.000")"_s;
    // An amount bound that is not set goes out as -1.0, with the decimal part written. The "id" is
    // 0 for debtors and 1 for creditors.
    QTest::newRow("debtors") << u"borclu_cari_hesaplar"_s << u"/Rapor/CariBorcAlacakDurum"_s
                             << uR"({"id":0,"cariId":-1,"tutarMin":-1.0,"tutarMax":-1.0,"ozelKod":"","sehir":"","aranan":""})"_s;
    QTest::newRow("creditors") << u"alacakli_cari_hesaplar"_s << u"/Rapor/CariBorcAlacakDurum"_s
                               << uR"({"id":1,"cariId":-1,"tutarMin":-1.0,"tutarMax":-1.0,"ozelKod":"","sehir":"","aranan":""})"_s;
    QTest::newRow("summary") << u"cari_hesap_ozeti"_s << u"/Rapor/CariHesapOzeti"_s
                             << uR"({"cariAdi":"","cariKodu":"","cariOzelKod":"","il":""})"_s;
    QTest::newRow("turnover") << u"ciro_raporu"_s << u"/Rapor/CiroRaporu"_s << uR"({"aranan":""})"_s;
    // The monthly reports open without a range, and both dates are sent as null, not left out.
    QTest::newRow("monthly sales") << u"aylara_gore_satis_toplamlari"_s << u"/Rapor/AylaraGoreSatisToplamlari"_s
                                   << uR"({"tarihBaslangic":null,"tarihBitis":null,"aranan":""})"_s;
    QTest::newRow("monthly purchases") << u"aylara_gore_satinalma_toplamlari"_s << u"/Rapor/AylaraGoreSatinalmaToplamlari"_s
                                       << uR"({"tarihBaslangic":null,"tarihBitis":null,"aranan":""})"_s;
    // Bodies are compared as text, so the order of the members is part of what is expected, and so
    // is the way numbers are written.
    QTest::newRow("profit") << u"stok_satis_karlilik"_s << u"/Rapor/StokKarlilikRaporu"_s
                            << uR"({"aranan":"","tarih1":)"_s + range + uR"(,"tarih2":)"_s + end
            + uR"(,"cariAdi":"","tutarMin":-1.0,"tutarMax":-1.0})"_s;
    QTest::newRow("monthly profit") << u"aylara_gore_karlilik"_s << u"/Rapor/AylaraGoreKarlilik"_s << uR"({"aranan":""})"_s;
    // An empty body marks the one report in this table that is fetched with GET.
    QTest::newRow("pivot") << u"ambar_durum_raporu"_s << u"/Dashboard/StokDepoPivot"_s << QString();
    QTest::newRow("inventory") << u"envanter_raporu"_s << u"/Rapor/EnvanterRaporu"_s
                               << uR"({"aranan":"","depoAdi":"","tutarMin":-1.0,"tutarMax":-1.0})"_s;
    QTest::newRow("detailed sales") << u"ayrintili_satis_raporu"_s << u"/Rapor/AyrintiliSatisRaporu"_s
                                    << uR"({"tarihBaslangic":)"_s + range + uR"(,"tarihBitis":)"_s + end
            + uR"(,"depoId":-1,"aranan":""})"_s;
    QTest::newRow("production") << u"uretim_raporlari"_s << u"/Rapor/UretimRaporu"_s
                                << uR"({"aranan":"","tarih1":)"_s + range + uR"(,"tarih2":)"_s + end
            + uR"(,"durum":-1,"depoId":-1})"_s;
}

void TestRaporlar::firstBodies()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QString, body);
    AppFixture f({ .demoFirm = true });
    // The clock comes before open(), because the first request already carries the default range.
    f.clock().set(at(2026, 12, 13, 15, 27));
    ListPage *page = open(f, key);
    QVERIFY(page);
    const servis::Request r = f.service().lastRequest(path);
    // The method is not a column of its own: it follows from whether a body is expected.
    QCOMPARE(QString::fromUtf8(r.method), body.isEmpty() ? u"GET"_s : u"POST"_s);
    QCOMPARE(QString::fromUtf8(r.body), body);
    QCOMPARE(f.overlayCount(), 0);
    // A submitted search reloads; the reports that send it send it as "aranan".
    if (body.contains(u"\"aranan\""_s)) {
        // The table's search callback is called directly, without typing into a field. It must
        // cause a second load whose body carries the text.
        page->table()->options().onSearch(u"Ege"_s);
        QVERIFY(loaded(page, 2));
        QCOMPARE(json::stringOr(lastJson(f, path), "aranan"), u"Ege"_s);
    }
}

void TestRaporlar::quickChips_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("chip");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("fromKey");
    QTest::addColumn<QString>("toKey");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("footer");
    // The range starts on the first day of the month twelve months back and ends at the present
    // moment. From 13 December 2026 that gives 1 December 2025, so the current month comes on top
    // of twelve full ones.
    QTest::newRow("last 12 months") << u"aylara_gore_satis_toplamlari"_s << at(2026, 12, 13, 15, 27) << u"Son 12 Ay"_s
                                    << u"/Rapor/AylaraGoreSatisToplamlari"_s << u"tarihBaslangic"_s << u"tarihBitis"_s
                                    << u"2025-12-01T00:00:00.000"_s << u"2026-12-13T15:27:00.000"_s
                                    << u"01.12.2025 – 13.12.2026"_s;
    // "Bu Ay" covers the whole calendar month, including days still to come: on 10 February 2028
    // it runs to the last millisecond of the 29th, as 2028 is a leap year.
    QTest::newRow("this month, leap") << u"stok_satis_karlilik"_s << at(2028, 2, 10, 9) << u"Bu Ay"_s
                                      << u"/Rapor/StokKarlilikRaporu"_s << u"tarih1"_s << u"tarih2"_s
                                      << u"2028-02-01T00:00:00.000"_s << u"2028-02-29T23:59:59.999"_s
                                      << u"01.02.2028 – 29.02.2028"_s;
    // From January the previous month lies in the previous year: 15 January 2027 gives the whole
    // of December 2026.
    QTest::newRow("last month in january") << u"uretim_raporlari"_s << at(2027, 1, 15, 9) << u"Geçen Ay"_s
                                           << u"/Rapor/UretimRaporu"_s << u"tarih1"_s << u"tarih2"_s
                                           << u"2026-12-01T00:00:00.000"_s << u"2026-12-31T23:59:59.999"_s
                                           << u"01.12.2026 – 31.12.2026"_s;
}

void TestRaporlar::quickChips()
{
    QFETCH(QString, key);
    QFETCH(QDateTime, now);
    QFETCH(QString, chip);
    QFETCH(QString, path);
    QFETCH(QString, fromKey);
    QFETCH(QString, toKey);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, footer);
    AppFixture f({ .demoFirm = true });
    // The chips count from this time, so it is set before the page is opened.
    f.clock().set(now);
    ListPage *page = open(f, key);
    QVERIFY(page);
    page->openFilters();
    QVERIFY(page->drawer()->isOpen());
    QAbstractButton *b = buttonIn(page->drawer(), chip);
    QVERIFY(b);
    b->click();
    QCOMPARE(page->rangeButton()->text(), footer); // the footer follows at once
    QCOMPARE(f.service().requests(path).size(), 1); // the load waits for "Uygula"
    page->applyFilters();
    QVERIFY(loaded(page, 2));
    const Json body = lastJson(f, path);
    // The reports name their dates differently, "tarih1" in some and "tarihBaslangic" in others,
    // which is why the member names come from the data table.
    QCOMPARE(json::stringOr(body, fromKey.toStdString()), from);
    QCOMPARE(json::stringOr(body, toKey.toStdString()), to);
}

void TestRaporlar::drawerBodies_data()
{
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("sentMin");
    QTest::addColumn<double>("sentMax");
    QTest::addColumn<QString>("sentText");
    // The empty upper bound is sent as -1, and the text loses its outer blanks while the one
    // inside stays.
    QTest::newRow("plain") << u"1000"_s << QString() << u"  A B  "_s << 1000.0 << -1.0 << u"A B"_s;
    // A comma is read as the decimal sign. A point is too when it cannot be a group separator:
    // "12.5" has one digit after it and gives 12.5.
    QTest::newRow("comma") << u"1000,50"_s << u"12.5"_s << QString() << 1000.5 << 12.5 << QString();
    QTest::newRow("thousands") << u"1.000,50"_s << QString() << u"Ege"_s << 1000.5 << -1.0 << u"Ege"_s;
    // With three digits after each point, the points are group separators: "1.500" is one thousand
    // five hundred, not one and a half.
    QTest::newRow("grouped, no kuruş") << u"1.500"_s << u"2.000.000"_s << QString() << 1500.0 << 2000000.0 << QString();
}

// The drawers read "Min"/"Maks" as the grid writes amounts; the special code and city go trimmed.
void TestRaporlar::drawerBodies()
{
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, text);
    QFETCH(double, sentMin);
    QFETCH(double, sentMax);
    QFETCH(QString, sentText);
    AppFixture f({ .demoFirm = true });
    ListPage *page = open(f, u"borclu_cari_hesaplar"_s);
    QVERIFY(page);
    // The amounts are set through the page, without opening the drawer. typedAmountBounds() covers
    // the same reading through the real input fields.
    page->setAmountText(u"tutarMin"_s, min);
    page->setAmountText(u"tutarMax"_s, max);
    // One text serves both fields, so the special code and the city are expected to be trimmed
    // alike.
    page->setFilterValue(u"ozelKod"_s, json::fromQString(text));
    page->setFilterValue(u"sehir"_s, json::fromQString(text));
    page->applyFilters();
    QVERIFY(loaded(page, 2));
    const Json b = lastJson(f, u"/Rapor/CariBorcAlacakDurum"_s);
    // The fallback 0 differs from each expected amount, so a member that is not a number fails the
    // comparison. The member itself has to exist, as it is dereferenced.
    QCOMPARE(json::numberOf(*json::member(b, "tutarMin")).value_or(0), sentMin);
    QCOMPARE(json::numberOf(*json::member(b, "tutarMax")).value_or(0), sentMax);
    QCOMPARE(json::stringOr(b, "ozelKod"), sentText);
    QCOMPARE(json::stringOr(b, "sehir"), sentText);
    // Even a whole amount such as 1000 must leave as a real number, not as an integer.
    QVERIFY(json::member(b, "tutarMin")->is_double());
}

// The amount fields of the reports' drawers, typed as the grid writes amounts, send those numbers;
// one that does not read is refused: nothing is sent, and the drawer stays open.
void TestRaporlar::typedAmountBounds_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    // NaN marks a bound that cannot be read. One such bound makes the test expect that the whole
    // filter is refused, even if the other is fine.
    QTest::addColumn<double>("sentMin");
    QTest::addColumn<double>("sentMax");
    const struct {
        const char *name, *key, *path;
    } pages[] = { { "profit", "stok_satis_karlilik", "/Rapor/StokKarlilikRaporu" },
        { "inventory", "envanter_raporu", "/Rapor/EnvanterRaporu" },
        { "account balance", "borclu_cari_hesaplar", "/Rapor/CariBorcAlacakDurum" } };
    for (const auto &p : pages) {
        QTest::addRow("%s, grid's forms", p.name)
            << QString::fromLatin1(p.key) << QString::fromLatin1(p.path) << u"1.234,50"_s << u"1.500"_s << 1234.5 << 1500.0;
        // "1,234.50" puts the group point after the decimal comma, so it is refused instead of
        // being guessed at. The readable "12,5" beside it must not be sent alone.
        QTest::addRow("%s, a point after the comma", p.name)
            << QString::fromLatin1(p.key) << QString::fromLatin1(p.path) << u"1,234.50"_s << u"12,5"_s << qQNaN() << 12.5;
        QTest::addRow("%s, letters", p.name)
            << QString::fromLatin1(p.key) << QString::fromLatin1(p.path) << u"10"_s << u"abc"_s << 10.0 << qQNaN();
    }
}

void TestRaporlar::typedAmountBounds()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(double, sentMin);
    QFETCH(double, sentMax);
    AppFixture f({ .demoFirm = true });
    ListPage *page = open(f, key);
    QVERIFY(page);
    page->openFilters();
    QWidget *drawer = page->drawer()->content();
    // The fields are waited for, as they need not exist at the moment the drawer is opened.
    QVERIFY(waitUntil([&] { return drawer->findChild<QWidget *>(u"tutarMin"_s) != nullptr; }));
    QTest::keyClicks(drawer->findChild<QWidget *>(u"tutarMin"_s)->findChild<QLineEdit *>(), min);
    // The upper field is named "tutarMaks" in the drawer, while the request calls the same bound
    // "tutarMax".
    QTest::keyClicks(drawer->findChild<QWidget *>(u"tutarMaks"_s)->findChild<QLineEdit *>(), max);
    // NaN is not equal to anything, itself included, so the marker has to be tested with qIsNaN().
    if (qIsNaN(sentMin) || qIsNaN(sentMax)) {
        // Counted before applying, so that the check below shows the refused attempt added no
        // request.
        const qsizetype sent = f.service().requests(path).size();
        page->applyFilters();
        QString title;
        // The warning names the filter by its section title, which is read from the page's own
        // description because it may differ between reports.
        for (const Filter &filter : page->spec().filters) {
            if (filter.kind == Filter::Kind::amountRange)
                title = filter.sectionTitle;
        }
        QVERIFY(f.waitForSnack(u"Uyarı"_s, title + u": tutar okunamadı."_s));
        QVERIFY(page->drawer()->isOpen());
        QCOMPARE(f.service().requests(path).size(), sent);
        // The load counter still stands at the opening load, so the refusal did not pass for a
        // finished load either.
        QCOMPARE(page->loads(), 1);
        return;
    }
    page->applyFilters();
    QVERIFY(loaded(page, 2));
    const Json b = lastJson(f, path);
    QCOMPARE(b.at("tutarMin"), Json(sentMin));
    QCOMPARE(b.at("tutarMax"), Json(sentMax));
}

// The detailed sales footer: the range, then the chosen warehouse's chip, following the drawer at once.
void TestRaporlar::warehouseChip()
{
    AppFixture f({ .demoFirm = true });
    f.clock().set(at(2026, 12, 13, 15, 27));
    ListPage *page = open(f, u"ayrintili_satis_raporu"_s);
    QVERIFY(page);
    const QString path = u"/Rapor/AyrintiliSatisRaporu"_s;
    RangeFooterButton *footer = page->rangeButton();
    QVERIFY(footer);
    QCOMPARE(footer->text(), u"13.11.2026 – 13.12.2026"_s);
    // isVisibleTo() asks whether the chip would show if the footer did, so the answer does not
    // depend on the footer being on screen, for example behind the drawer.
    QVERIFY(!footer->chip()->isVisibleTo(footer));

    page->openFilters();
    // The field is looked up anew at each use, so no pointer is kept from one opening of the
    // drawer to the next.
    auto field = [page] { return page->drawer()->content()->findChild<NwFiltreKutusu *>(); };
    QVERIFY(field() && field()->shownText() == u"Tüm Depolar"_s);
    // The field opens the warehouse list as a page on top of the report. That list has to finish
    // its own load before a row in it can be tapped.
    field()->click();
    auto *depolar = topContent<ListPage>(f);
    QVERIFY(depolar && depolar->objectName() == u"Depolar"_s);
    QVERIFY(loaded(depolar));
    QVERIFY(tapRowWithId(depolar, 3));
    // The choice travels back from the other page, so the chip is polled. It must change before
    // the filters are applied.
    QTRY_COMPARE(footer->chipText(), u"İzmir Depo"_s);
    QVERIFY(footer->chip()->isVisibleTo(footer));
    QCOMPARE(footer->text(), u"13.11.2026 – 13.12.2026"_s);
    QCOMPARE(f.service().requests(path).size(), 1); // the load waits for "Uygula"
    page->applyFilters();
    QVERIFY(loaded(page, 2));
    const Json chosen = lastJson(f, path);
    // The chip shows the warehouse's name, but the request carries the id of the tapped row.
    QCOMPARE(json::intOf(*json::member(chosen, "depoId")), std::optional<qint64>(3));

    // The field's clear icon removes the chip; the next load asks for every warehouse.
    page->openFilters();
    QVERIFY(field() && field()->clearButton());
    field()->clearButton()->click();
    // Clearing takes effect on the footer within the click, with no wait. The request follows
    // after the filters are applied, with -1 in place of an id.
    QVERIFY(!footer->chip()->isVisibleTo(footer));
    QCOMPARE(footer->chipText(), QString());
    page->applyFilters();
    QVERIFY(loaded(page, 3));
    const Json all = lastJson(f, path);
    QCOMPARE(json::intOf(*json::member(all, "depoId")), std::optional<qint64>(-1));
}

void TestRaporlar::summaryPivot_data()
{
    QTest::addColumn<Json>("row");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<QString>("expected");
    // The amounts hold one kind twice, one that the first case does not list and one sent as a
    // number. "fazla" is a member that the display row has no place for.
    const Json row = JsonObject { { "cariKodu", "C1" }, { "genelToplam", 999 }, { "fazla", 1 },
        { "tutarlar", JsonArray { JsonObject { { "fisTuru", "K2" }, { "tutar", 100 } }, JsonObject { { "fisTuru", "K2" }, { "tutar", 250 } },
                          JsonObject { { "fisTuru", "K3" }, { "tutar", 7 } }, JsonObject { { "fisTuru", 8 }, { "tutar", 5 } } } } };
    // K1 has no amount and gets 0. K2 appears with 100 and then 250, and the result is 250, not
    // the sum 350. K3 is not among the kinds and vanishes. Fixed members the row lacks become
    // null, and the total stays 999 as sent instead of being recalculated.
    QTest::newRow("later amount wins, unknown kind dropped")
        << row << QStringList { u"K1"_s, u"K2"_s }
        << uR"({"cariKodu":"C1","cariUnvani":null,"cariSehir":null,"cariOzelKod":null,"genelToplam":999,"K1":0,"K2":250})"_s;
    // The kind 8 is matched as the text "8", and its amount lands under that key.
    QTest::newRow("a kind sent as a number") << row << QStringList { u"8"_s }
                                             << uR"({"cariKodu":"C1","cariUnvani":null,"cariSehir":null,"cariOzelKod":null,"genelToplam":999,"8":5})"_s;
}

void TestRaporlar::summaryPivot()
{
    QFETCH(Json, row);
    QFETCH(QStringList, kinds);
    QFETCH(QString, expected);
    // Comparing the written text also fixes the order of the keys: the fixed members first, then
    // the kinds in their listed order.
    QCOMPARE(json::writeText(CariHesapOzetiRaporu::pivot(row, kinds)), expected);
}

void TestRaporlar::summaryAnswer_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("expected"); // empty: no JSON
    // The four fixed members that follow "cariKodu", as they look in a row that has none of them.
    // Several expected texts below insert this piece.
    const QString rest = uR"("cariUnvani":null,"cariSehir":null,"cariOzelKod":null,"genelToplam":null)"_s;
    // Kinds 8 and true turn into texts. K2 takes the later amount, 3, and a null amount gives 0,
    // as does K1 with no amount. "X" is not a listed kind and is dropped. "cariSehir" arrives
    // after the amounts but still goes to its fixed place.
    QTest::newRow("usual")
        << QByteArray(R"({"resultCode":0,"resultObject":{"fisTurleri":["K1",8,"K2",true],"satirlar":[{"cariKodu":"C1",)"
                      R"("cariUnvani":"\u015e\u00e7","genelToplam":12.5,"fazla":[1,{"a":[2]}],"tutarlar":[)"
                      R"({"fisTuru":"K2","tutar":100},{"fisTuru":8,"tutar":5},{"tutar":3,"fisTuru":"K2"},)"
                      R"({"fisTuru":"X","tutar":1},{"fisTuru":true,"tutar":null}],"cariSehir":"İzmir"}]}})")
        << uR"({"fisTurleri":["K1","8","K2","true"],"satirlar":[{"cariKodu":"C1","cariUnvani":"Şç",)"
           uR"("cariSehir":"İzmir","cariOzelKod":null,"genelToplam":12.5,"K1":0,"8":5,"K2":3,"true":0}]})"_s;
    // A row that is no object, amounts that are none, a null kind, a kind named as a fixed key, a
    // repeated kind, a second amount list that is no list.
    QTest::newRow("odd rows")
        << QByteArray(R"({"resultObject":{"fisTurleri":["","cariKodu","K1","K1"],"satirlar":[7,{"cariKodu":"C2",)"
                      R"("tutarlar":[5,{"fisTuru":null,"tutar":4},{"fisTuru":"cariKodu","tutar":"9"},)"
                      R"({"fisTuru":"K1","tutar":18446744073709551615}]},)"
                      R"({"tutarlar":[{"fisTuru":"K1","tutar":1}],"tutarlar":{"x":1}}]}})")
        << uR"({"fisTurleri":["","cariKodu","K1","K1"],"satirlar":[{"cariKodu":0,%1,"":0,"K1":0},)"
           uR"({"cariKodu":"9",%1,"":4,"K1":18446744073709551615},{"cariKodu":0,%1,"":0,"K1":0}]})"_s.arg(rest);
    // Texts longer than the parser's buffer come in pieces.
    const QByteArray uzun = QByteArray(R"(\u00e7)").repeated(3000);
    // Each escape is six bytes long, so one text takes 18000 bytes and decodes to 3000 letters. It
    // is used as a kind, as the kind of an amount and as the name of a member to be skipped, so
    // pieces must be joined in each of these places.
    QTest::newRow("long escaped texts")
        << QByteArray(R"({"resultObject":{"fisTurleri":[")" + uzun + R"("],"satirlar":[{")" + uzun + R"(":1,"cariKodu":"C",)"
               + R"("tutarlar":[{"fisTuru":")" + uzun + R"(","tutar":2}]}]}})")
        << uR"({"fisTurleri":["%1"],"satirlar":[{"cariKodu":"C",%2,"%1":2}]})"_s.arg(QString(3000, u'ç'), rest);
    // The rows arrive before it is known which kinds to show, yet the result must be the same as
    // with the kinds first.
    QTest::newRow("kinds after the rows")
        << QByteArray(R"({"resultObject":{"satirlar":[{"cariKodu":"C1","tutarlar":[{"fisTuru":"K1","tutar":2}]}],)"
                      R"("fisTurleri":["K1"]}})")
        << uR"({"fisTurleri":["K1"],"satirlar":[{"cariKodu":"C1",%1,"K1":2}]})"_s.arg(rest);
    // A fixed member is passed on as it came, even a list. Without any kinds the row has no kind
    // keys at all.
    QTest::newRow("a member that is a list")
        << QByteArray(R"({"resultObject":{"satirlar":[{"cariOzelKod":["A",1]}]}})")
        << uR"({"fisTurleri":[],"satirlar":[{"cariKodu":null,"cariUnvani":null,"cariSehir":null,"cariOzelKod":["A",1],)"
           uR"("genelToplam":null}]})"_s;
    // The second "resultObject" replaces the first completely: kind A is gone. An empty row still
    // gets its fixed members as null and its kind as 0.
    QTest::newRow("repeated resultObject")
        << QByteArray(R"({"resultObject":{"fisTurleri":["A"]},"resultObject":{"fisTurleri":["B"],"satirlar":[{}]}})")
        << uR"({"fisTurleri":["B"],"satirlar":[{"cariKodu":null,%1,"B":0}]})"_s.arg(rest);
    // A null list of rows gives an empty list, while the kinds are kept.
    QTest::newRow("kinds without rows") << QByteArray(R"({"resultObject":{"fisTurleri":["A"],"satirlar":null}})")
                                        << uR"({"fisTurleri":["A"],"satirlar":[]})"_s;
    QTest::newRow("no resultObject") << QByteArray(R"({"resultCode":0})") << uR"({"fisTurleri":[],"satirlar":[]})"_s;
    QTest::newRow("null resultObject") << QByteArray(R"({"resultObject":null})") << uR"({"fisTurleri":[],"satirlar":[]})"_s;
    // Valid JSON of the wrong shape is not a parse failure: it gives an empty result with both
    // members present.
    QTest::newRow("no object") << QByteArray("[1,2]") << uR"({"fisTurleri":[],"satirlar":[]})"_s;
    // 1e400 does not fit a double. The answer must fail even though the number sits in a member
    // that the report does not use.
    QTest::newRow("a real past range where nothing is read") << QByteArray(R"({"x":[1e400],"resultObject":{}})") << QString();
    QTest::newRow("past range after giving up") << QByteArray(R"({"resultObject":{"satirlar":[],"fisTurleri":[1e400]}})")
                                                << QString();
    QTest::newRow("cut short") << QByteArray(R"({"resultObject":{"satirlar":[{"cariKodu":)") << QString();
    // One complete value followed by another is an error, so reading must go on to the end of the
    // bytes after the object has closed.
    QTest::newRow("more after the answer") << QByteArray("{} {}") << QString();
}

// The answer read straight into display rows is the parsed answer pivoted, and fails as a parse fails.
void TestRaporlar::summaryAnswer()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, expected);
    // A view onto the bytes of "text", without a copy; both readers get exactly the same input.
    const std::string_view bytes(text.constData(), std::size_t(text.size()));
    std::string error, parseError;
    // Two ways to the same rows: cevapCoz() reads the bytes directly, while cevapPivotu() works on
    // a tree parsed beforehand. A change to one has to be matched in the other.
    const std::optional<Json> read = CariHesapOzetiRaporu::cevapCoz(bytes, &error);
    const std::optional<Json> parsed = json::parse(bytes, &parseError);
    if (expected.isEmpty()) {
        // Both must fail, and with the same message, so that an error reads alike whichever way
        // was taken.
        QVERIFY(!read && !parsed);
        QCOMPARE(QString::fromStdString(error), QString::fromStdString(parseError));
        return;
    }
    QVERIFY(read && parsed);
    QCOMPARE(json::writeText(*read), expected);
    QCOMPARE(json::writeText(CariHesapOzetiRaporu::cevapPivotu(*parsed)), expected);
}

// The kind columns come from each answer; kinds sent as numbers are texts; "Genel Toplam" as sent.
void TestRaporlar::summaryColumnsFollowTheAnswer()
{
    AppFixture f;
    // The answer lists two kinds but has an amount for one of them, and its "genelToplam" of 10
    // purposely disagrees with that amount of 250.
    f.service().answer(u"/Rapor/CariHesapOzeti"_s,
        envelope(JsonObject { { "fisTurleri", JsonArray { "K1", 8 } },
            { "satirlar", JsonArray { JsonObject { { "cariKodu", "C1" }, { "genelToplam", 10 },
                              { "tutarlar", JsonArray { JsonObject { { "fisTuru", 8 }, { "tutar", 250 } } } } } } } }));
    auto *page = new CariHesapOzetiRaporu;
    f.showPage(page);
    QVERIFY(loaded(page));
    QStringList titles;
    for (const NwCell &c : page->table()->columns())
        titles << c.title;
    // The kind columns stand between the fixed ones and "Genel Toplam", in the order of the
    // answer. K1 gets a column although no row has an amount for it.
    QCOMPARE(titles, (QStringList { u"Cari Kodu"_s, u"Cari Ünvanı"_s, u"Şehir"_s, u"Özel Kod"_s, u"K1"_s, u"8"_s, u"Genel Toplam"_s }));
    QCOMPARE(page->table()->columnTotal(u"8"_s), 250.0);
    // The total stays 10 as the service sent it; adding up the kinds would give 250.
    QCOMPARE(page->table()->columnTotal(u"genelToplam"_s), 10.0);
    // "Filtreleri Temizle" reloads with four empty texts.
    page->setFilterValue(u"il"_s, "İzmir");
    page->openFilters();
    QAbstractButton *clear = buttonIn(page->drawer(), u"Filtreleri Temizle"_s);
    QVERIFY(clear);
    // Clearing reloads by itself, with no separate step to apply the filters, unlike the quick
    // range chips.
    clear->click();
    QVERIFY(loaded(page, 2));
    QCOMPARE(QString::fromUtf8(f.service().lastRequest(u"/Rapor/CariHesapOzeti"_s).body),
        uR"({"cariAdi":"","cariKodu":"","cariOzelKod":"","il":""})"_s);
}

void TestRaporlar::warehouseKeys_data()
{
    QTest::addColumn<Json>("rows");
    QTest::addColumn<QStringList>("keys");
    // Keys are compared by code unit: capitals come before small letters, and Ş after both. "kod"
    // and "toplam" are fixed keys and left out, but "Kod" differs in case and counts as a
    // warehouse. The text among the rows is passed over.
    QTest::newRow("code units") << Json(JsonArray { JsonObject { { "kod", "A" }, { "depo A", 1 }, { "Şube", 2 } },
                                       JsonObject { { "Depo B", 3 }, { "Kod", 1 }, { "toplam", 6 } }, Json("not a map") })
                                << QStringList { u"Depo B"_s, u"Kod"_s, u"depo A"_s, u"Şube"_s };
    // Rows without any warehouse give an empty list.
    QTest::newRow("fixed keys only") << Json(JsonArray { JsonObject { { "kod", "A" }, { "toplam", 1 }, { "aktif", "1" } } })
                                     << QStringList();
}

void TestRaporlar::warehouseKeys()
{
    QFETCH(Json, rows);
    QFETCH(QStringList, keys);
    QCOMPARE(AmbarDurumRaporu::depoAnahtarlari(rows.as_array()), keys);
}

void TestRaporlar::pivotPage()
{
    AppFixture f;
    const QString path = u"/Dashboard/StokDepoPivot"_s;
    f.service().fail(path, servis::Reply::error(500, "arıza"), 1);
    auto *page = new AmbarDurumRaporu;
    f.showPage(page);
    QVERIFY(f.waitForTitle(u"Uyarı"_s));
    f.press(u"Tamam"_s);
    // With its first load failed, the page shows its own empty view in place of the grid. The
    // alert is closed before this wait, as in the other failure tests.
    QVERIFY(waitUntil([&] { return !page->loadInFlight() && page->ownViewShown(); }));
    QVERIFY(page->bosGorunum()->isVisible());
    f.service().answer(path, envelope(JsonArray { JsonObject { { "kod", "S1" }, { "Merkez", -3 }, { "toplam", -3 } },
                                     JsonObject { { "kod", "S2" }, { "toplam", "x" } } }));
    page->reload();
    QVERIFY(loaded(page));
    QVERIFY(!page->ownViewShown());
    QStringList keys;
    for (const NwCell &c : page->table()->pageColumns())
        keys << c.key;
    // Fourteen fixed columns plus the one warehouse found in the rows. "Merkez" is at index 13, so
    // it stands before the last fixed column and not at the end.
    QCOMPARE(keys.size(), 15);
    QCOMPARE(keys.at(13), u"Merkez"_s);
    QVERIFY(!page->table()->pageColumns().at(2).visible);
    // The row with negative figures gets the warning colour. In the other row "toplam" is a text
    // and not a number, and no colour is given.
    QCOMPARE(page->table()->options().rowColor(page->rows().at(0), 0), std::optional<QColor>(Theme::color(Theme::Role::negativeRow)));
    QCOMPARE(page->table()->options().rowColor(page->rows().at(1), 1), std::nullopt);
    // An empty list: the grid with its fourteen fixed columns.
    f.service().answer(path, envelope(JsonArray()));
    page->reload();
    // An empty list is a valid answer and keeps the grid, unlike the failed load at the start of
    // this test.
    QVERIFY(loaded(page, 2));
    QCOMPARE(page->table()->pageColumns().size(), 14);
    QVERIFY(!page->ownViewShown());
}

void TestRaporlar::productionCards_data()
{
    QTest::addColumn<Json>("rows");
    QTest::addColumn<QString>("verim");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("planlanan");
    // Makes an order with a planned and a produced amount; the cards need nothing else to work out
    // efficiency.
    const auto order = [](double p, double u) { return Json(JsonObject { { "planlananMiktar", p }, { "uretilenMiktar", u } }); };
    // Planned 150 + 50 = 200 and produced 130 + 50 = 180 give 90 percent. Averaging the two
    // orders' own rates would give about 93.3, so this row tells the two methods apart.
    QTest::newRow("90 green") << Json(JsonArray { order(150, 130), order(50, 50) }) << u"%90,0"_s << int(Theme::Role::green)
                              << u"200,00 / 180,00"_s;
    // 69.96 is displayed as 70,0 but stays red: the colour is chosen from the exact rate, not from
    // the rounded text.
    QTest::newRow("69.96 red") << Json(JsonArray { order(100, 69.96) }) << u"%70,0"_s << int(Theme::Role::red)
                               << u"100,00 / 69,96"_s;
    QTest::newRow("no rows") << Json(JsonArray()) << u"%0,0"_s << int(Theme::Role::red) << u"0,00 / 0,00"_s;
    // With nothing planned there is no ratio to form, and the rate is given as 0 although 5 were
    // produced.
    QTest::newRow("nothing planned") << Json(JsonArray { JsonObject { { "uretilenMiktar", 5 } } }) << u"%0,0"_s
                                     << int(Theme::Role::red) << u"0,00 / 5,00"_s;
}

// The cards sum every row of the answer: efficiency is the ratio of the sums.
void TestRaporlar::productionCards()
{
    QFETCH(Json, rows);
    QFETCH(QString, verim);
    QFETCH(int, role);
    QFETCH(QString, planlanan);
    AppFixture f;
    f.service().answer(u"/Rapor/UretimRaporu"_s, envelope(rows));
    auto *page = new UretimRaporlari;
    f.showPage(page);
    QVERIFY(loaded(page));
    QCOMPARE(page->kartDegeri(u"ORTALAMA VERİMLİLİK"_s), verim);
    // The colour role is carried as an int, which the data table can hold without registering the
    // enum.
    QCOMPARE(int(page->kartRengi(u"ORTALAMA VERİMLİLİK"_s)), role);
    QCOMPARE(page->kartDegeri(u"PLANLANAN / ÜRETİLEN"_s), planlanan);
    QCOMPARE(page->kartDegeri(u"TOPLAM EMİR"_s), QString::number(rows.as_array().size()));
    // None of the prepared rows has a waste amount, so this total must come out as zero rather
    // than blank.
    QCOMPARE(page->kartDegeri(u"TOPLAM FİRE"_s), u"0,00"_s);
}

void TestRaporlar::productionBadges_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("role");
    // The text rounds up to 90,0 while the colour still follows 89.99. Green begins at exactly 90,
    // as the next row shows.
    QTest::newRow("89.99 amber") << 89.99 << u"%90,0"_s << int(Theme::Role::gold);
    QTest::newRow("90 green") << 90.0 << u"%90,0"_s << int(Theme::Role::green);
    // The same holds at the lower limit: 69.99 reads as 70,0 and is red.
    QTest::newRow("69.99 red") << 69.99 << u"%70,0"_s << int(Theme::Role::red);
}

void TestRaporlar::productionBadges()
{
    QFETCH(double, rate);
    QFETCH(QString, text);
    QFETCH(int, role);
    QCOMPARE(UretimRaporlari::oranMetni(rate), text);
    QCOMPARE(int(UretimRaporlari::verimRengi(rate)), role);
    // A status code without a label of its own gets "Bilinmiyor" instead of an empty badge.
    // Neither status check depends on the data row.
    QCOMPARE(UretimRaporlari::durum(2).etiket, u"Bilinmiyor"_s);
    QCOMPARE(UretimRaporlari::durum(0).etiket, u"Başlamadı"_s);
}

void TestRaporlar::failures_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("answered"); // an answer without "resultObject", else none
    QTest::addColumn<bool>("rowsKept");
    // The last value says whether the old rows stay when a reload gets no answer. The account
    // summary is the exception in this list: it drops them.
    const struct {
        const char *key, *path;
        bool keptWithoutAnswer;
    } pages[] = { { "borclu_cari_hesaplar", "/Rapor/CariBorcAlacakDurum", true }, { "cari_hesap_ozeti", "/Rapor/CariHesapOzeti", false },
        { "ciro_raporu", "/Rapor/CiroRaporu", true }, { "envanter_raporu", "/Rapor/EnvanterRaporu", true },
        { "uretim_raporlari", "/Rapor/UretimRaporu", true } };
    for (const auto &p : pages) {
        QTest::newRow(QByteArray(p.key).append(" no answer").constData())
            << QString::fromLatin1(p.key) << QString::fromLatin1(p.path) << false << p.keptWithoutAnswer;
        // An answer that arrives without a result empties the rows on each of these pages,
        // whatever they do when there is no answer.
        QTest::newRow(QByteArray(p.key).append(" no result").constData())
            << QString::fromLatin1(p.key) << QString::fromLatin1(p.path) << true << false;
    }
}

void TestRaporlar::failures()
{
    QFETCH(QString, key);
    QFETCH(QString, path);
    QFETCH(bool, answered);
    QFETCH(bool, rowsKept);
    AppFixture f({ .demoFirm = true });
    // The clock takes the demo store's own time, so that the default date ranges are in step with
    // its records.
    f.clock().set(f.service().store().now());
    ListPage *page = open(f, key);
    QVERIFY(page);
    // The page must have rows to begin with; otherwise neither keeping nor dropping them could be
    // observed.
    QVERIFY(!page->rows().empty());
    const int loads = page->loads();
    if (answered)
        f.service().answer(path, JsonObject { { "resultCode", 0 } });
    else
        f.service().fail(path, servis::Reply::dropped());
    page->reload();
    // An alert is expected when the connection drops and has to be closed before the load can be
    // awaited. The answered case opens none that the test needs to close.
    if (!answered) {
        QVERIFY(f.waitForTitle(u"Uyarı"_s));
        f.press(u"Tamam"_s);
    }
    QVERIFY(waitUntil([&] { return !page->loadInFlight(); }));
    QCOMPARE(page->rows().empty(), !rowsKept);
    // The load counter moves on when the rows were replaced, even by nothing, and stands still
    // when the old ones were kept.
    QCOMPARE(page->loads() > loads, answered || !rowsKept);
}

void TestRaporlar::savedLayoutKeepsNewColumns()
{
    AppFixture f;
    // Two stored lists describe the layout: the visible keys and the order of the keys. Both are
    // written before the table exists, under the name given as its "tableKey", and neither knows
    // column "c".
    f.preferences().setValue(u"columns_K"_s, QStringList { u"a"_s });
    f.preferences().setValue(u"columns_order_K"_s, QStringList { u"b"_s, u"a"_s });
    PwAdvancedTable t({}, { { .title = u"A"_s, .key = u"a"_s }, { .title = u"B"_s, .key = u"b"_s }, { .title = u"C"_s, .key = u"c"_s } },
        { .tableKey = u"K"_s });
    t.show();
    QVERIFY(QTest::qWaitForWindowExposed(&t));
    QStringList shown;
    for (const NwCell &c : t.columns())
        shown << c.key + (c.visible ? u"+"_s : u"-"_s);
    // "b" is in the order but not among the visible keys, so it comes first and hidden. "a"
    // follows, visible. "c" is in neither list and so counts as new: it is added at the end and
    // shown, not taken for a hidden column.
    QCOMPARE(shown, (QStringList { u"b-"_s, u"a+"_s, u"c+"_s }));
}

void TestRaporlar::demoFigures_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key : { "borclu_cari_hesaplar", "cari_hesap_ozeti", "ciro_raporu", "aylara_gore_satis_toplamlari",
             "aylara_gore_satinalma_toplamlari", "stok_satis_karlilik", "aylara_gore_karlilik", "ambar_durum_raporu", "envanter_raporu",
             "ayrintili_satis_raporu", "uretim_raporlari" })
        QTest::newRow(key) << QString::fromLatin1(key);
}

// Every report opens on the demo firm's figures.
void TestRaporlar::demoFigures()
{
    QFETCH(QString, key);
    AppFixture f({ .demoFirm = true });
    // As in failures(), the page's clock is matched to the store before opening, since several of
    // these reports ask for a range that ends now.
    f.clock().set(f.service().store().now());
    ListPage *page = open(f, key);
    QVERIFY(page);
    // The exact figures are left open; what counts is that the report has rows, and its key is
    // printed if it has none.
    QVERIFY2(!page->rows().empty(), qPrintable(key));
}

QTEST_MAIN(TestRaporlar)
#include "tst_raporlar.moc"
