// The table sales screen through its widgets against the stand-in: opening a table, the layouts by
// width, the controls by rights and state, the search, options, the line editor and the line actions,
// saving, leaving, and moving the order or lines to another table.

#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/kategori.girisi.h"
#include "library/components/satis.butonu.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/decoration.fade.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.tanimlar.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"
#include "pages/moduller/cafe.restorant/satis/ozellik.sec.dialog.h"
#include "pages/moduller/cafe.restorant/satis/satir.duzenle.h"
#include "servis/demo.store.h"
#include "support/cafe.printers.h"
#include "support/fixture.h"
#include "support/streaming.server.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <algorithm>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// A fixed moment handed to both the app's clock and the demo store's clock in init, so texts such
// as "12:30:00" can be compared exactly. A test that needs time to pass sets the app's clock to an
// offset of this value.
const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));

// The four operation rights a test can withdraw. All default to granted, so a designated
// initialiser names only what is taken away: yetkiVer({ .indirim = false }) still grants payment,
// complimentary and cancel.
struct Haklar {
    bool indirim = true, odeme = true, ikram = true, iptal = true;
};

// Builds a basket line without going through the menu. An id of 0 stands for a line not yet saved,
// a positive id for a saved one. durum is 1 for complimentary and 2 for cancelled, and a nonzero
// fatura marks the line as invoiced. The stock id is 100 + id, and the price excludes VAT: 100 at
// 18 % shows as 118. Totals are not filled in here.
TblCrSiparisDetay satir(qint64 id, const QString &ad, double miktar, int durum = 0, int fatura = 0)
{
    TblCrSiparisDetay d;
    d.id = id;
    d.stokId = 100 + id;
    d.stokKodu = u"K0"_s + QString::number(id);
    d.stokAdi = ad;
    d.miktar = miktar;
    d.birimFiyat = 100.0;
    d.kdvOrani = 18.0;
    d.satirIkramIptalDurum = durum;
    d.faturalanmaDurumu = fatura;
    return d;
}

} // namespace

// Each test runs against its own fixture, store and printers, built in init and dropped in
// cleanup. The usual path is ac() to open a table, a change made through a button or directly in
// the basket, then checks on the snack, the top route, the stored rows or the requests received.
// Most effects arrive through the event loop, so they are waited for; a negative check waits a
// short fixed time instead.
class TestCafeSatis : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    // cleanup releases this after the fixture, the opposite of the order in which the members
    // would be destroyed by themselves, so the printers outlive the app that was set up with them.
    std::unique_ptr<CafePrinters> yazicilar;
    // Becomes null when the screen is deleted, so waiting for !e is how the tests see that the
    // screen has closed. It does not own the screen, and it has to be checked before use wherever
    // the screen may already be gone.
    QPointer<MasaSatisEkrani> e;

    // Makes the session a non-admin one and replaces the whole rights object, so a right left out
    // of y is granted again and nothing carries over from an earlier call. The retail customer is
    // the first row of the Cari table, so the store must be seeded first. A screen that is already
    // open shows the change only when it redraws.
    void yetkiVer(Haklar y)
    {
        Static::setAdmin(false);
        const qint64 cari = f->service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
        Static::yetkiler()["IslemYetkileri"] = JsonObject { { "PerakendeCariHesapId", cari }, { "OnTanimliDepoId", 1 }, { "CafeIndirimYapabilsin", y.indirim },
            { "CafeOdemeYapabilsin", y.odeme }, { "CafeIkramYetkisi", y.ikram }, { "CafeIptalYetkisi", y.iptal } };
    }
    // Opens a table's sales screen and waits until its order and customer are read.
    MasaSatisEkrani *ac(qint64 masaId, const QString &ad = u"Bahçe 3"_s, qint64 durum = 0)
    {
        // The screen receives the table's state from this record and not from the store, so durum
        // lets a test open the same table as free (0) or waiting (2).
        TblCrMasa masa;
        masa.id = masaId;
        masa.masaAdi = ad;
        masa.durum = durum;
        e = new MasaSatisEkrani(masaId, ad, masa);
        f->showPage(e);
        // The pointer is tested first because a screen that cannot read its order closes itself,
        // and the wait would then go through a null pointer. On a timeout the result is null,
        // which is why callers wrap ac() in QVERIFY.
        if (!waitUntil([&] { return e && !e->yukleniyor() && e->cariUnvani().has_value(); }))
            return nullptr;
        return e;
    }
    // Gives null for a name the screen does not have. Callers that use the result directly rely on
    // the button existing even while it is hidden.
    SatisButonu *btn(const QString &name) const { return e->findChild<SatisButonu *>(name); }
    // Keeps the order of the names passed in, so comparing the result with an expected list also
    // needs both lists in the same order. isVisibleTo asks about visibility relative to the
    // screen, so the answer does not depend on the window being shown. A button that does not
    // exist is left out just like a hidden one.
    QStringList gorunenler(const QStringList &names) const
    {
        QStringList out;
        for (const QString &n : names)
            if (btn(n) && btn(n)->isVisibleTo(e))
                out << n;
        return out;
    }
    bool snack(const QString &title, const QString &message) { return f->waitForSnack(title, message); }
    Route *route(const QString &title)
    {
        return f->waitForTop([&](Route *t) { return t->title() == title; });
    }
    // Recognises the line editor's route by the widget inside it, so the caller needs no title.
    Route *duzenleRotasi()
    {
        return f->waitForTop([](Route *t) { return t->findChild<SatirDuzenle *>() != nullptr; });
    }
    // The descriptions of the log entries sent so far, in the order they arrived. Tests wait for
    // the size to grow before reading last(), because the entry is posted asynchronously after the
    // action.
    QStringList loglar()
    {
        QStringList out;
        for (const auto &r : f->service().requests(Paths::logEkle))
            out << json::stringOr(r.json(), "logAciklama");
        return out;
    }
    // The paths of the logged requests in order, for checking that one call came before another.
    // Clear the log first when only the requests of a single step matter.
    QStringList yollar()
    {
        QStringList out;
        for (const auto &r : f->service().log())
            out << r.path;
        return out;
    }
    // Return acts on the text at once, without the pause that typed characters wait for, so
    // callers can check the basket or the filtered menu directly afterwards.
    void sec(const QString &arama)
    {
        e->aramaAlani()->setText(arama);
        QTest::keyClick(e->aramaAlani(), Qt::Key_Return);
    }

private Q_SLOTS:
    // The order matters: both clocks are fixed before the demo firm is seeded, the account has to
    // exist before signIn, and yetkiVer reads a customer row that only seeding provides.
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .demoFirm = true });
        f->clock().set(kSaat);
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm();
        f->service().store().addAccount({ .id = 77, .mail = u"a@b.c"_s, .password = u"sifre"_s, .tamAd = u"Ali Veli"_s });
        QVERIFY(f->signIn(u"a@b.c"_s, u"sifre"_s));
        yetkiVer({});
        // The kitchen and bill printers, on addresses of their own.
        yazicilar = std::make_unique<CafePrinters>();
        // If the printers cannot be installed, the failure here keeps Qt Test from running the
        // test function at all.
        QVERIFY(yazicilar->install(
            f->service(), { { 1, u"Mutfak"_s, u"Izgara"_s }, { 2, u"Bar"_s, u"Bar"_s }, { 3, u"Kasa"_s, {}, 1 } }));
    }
    // Runs after a failed test too, so state that outlives the fixture is put back here: the
    // animation switch, which gecisler turns on and leaves on, and the static admin flag.
    void cleanup()
    {
        Navigator::setAnimationsEnabled(false);
        f.reset();
        yazicilar.reset();
        Static::setAdmin(false);
    }

    // Two shapes of answer both mean that the table has no order: a result with an empty header
    // for table 3 and a null result for table 9. Both must lead to the same empty screen.
    void acilis_data()
    {
        QTest::addColumn<qint64>("bosMasa");
        QTest::newRow("bos baslik") << qint64(3);
        QTest::newRow("resultObject null") << qint64(9); // the terrace answers a free table so
    }
    // A free table opens empty and is marked waiting; an open order comes with its numbered lines.
    void acilis()
    {
        QFETCH(qint64, bosMasa);
        QVERIFY(ac(bosMasa));
        QVERIFY(e->sepet().detaylar().isEmpty());
        QVERIFY(waitUntil([&] { return !f->service().requests(Paths::masaDurumGuncelle).isEmpty(); }));
        // The body is compared as text, so an extra field or another key order fails as well. The
        // state written is 2, waiting, although the table was opened with 0.
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::masaDurumGuncelle).json()), uR"({"id":%1,"durum":2})"_s.arg(bosMasa));
        QVERIFY(e->findChild<QWidget *>(u"bosSepet"_s)->isVisibleTo(e));
        e.clear();
        f->navigator().popTop();

        QVERIFY(ac(2, u"Bahçe 2"_s, 1));
        QCOMPARE(e->sepet().detaylar().size(), 3);
        // Line numbers start at 1, so the third line, at index 2, carries 3.
        QCOMPARE(e->sepet().detaylar()[2].satirNo, 3);
        // The list's rows are not the basket's lines: a heading comes first, and a line's row
        // index is therefore shifted against its index in detaylar().
        QCOMPARE(e->sepetListesi()->satirlar().first().baslik, u"YAZDIRILMIŞ"_s);
        QCOMPARE(e->findChild<QLabel *>(u"acikSiparis"_s)->text(), u"Açık Sipariş #1"_s);
    }

    // A failed or refused read of the table's order is not "no open order": "Hata", the screen closes,
    // the table is left alone.
    void siparisOkunamadi_data()
    {
        QTest::addColumn<bool>("reddedildi");
        QTest::newRow("no answer") << false;
        QTest::newRow("refused, resultObject null") << true;
    }
    void siparisOkunamadi()
    {
        QFETCH(bool, reddedildi);
        // The refusal carries a null object, just like the valid answer for a table without an
        // order. Only the code 1 tells them apart, so a screen that looked at the object alone
        // would take this table for a free one.
        f->service().fail(Paths::masaSiparisGetir,
            reddedildi ? servis::Reply::envelope(nullptr, 1, u"Sipariş okunamadı"_s) : servis::Reply::error(500, "down"));
        TblCrMasa masa;
        masa.id = 2;
        // Opened by hand because ac() waits for a loaded screen, and this one does not finish
        // loading. The local QPointer shows when it has gone.
        QPointer<MasaSatisEkrani> s = new MasaSatisEkrani(2, u"Bahçe 2"_s, masa);
        f->showPage(s);
        Route *r = f->waitForTop([](Route *t) { return t->title() == u"Hata"_s && t->text().startsWith(u"Masanın"_s); });
        QVERIFY(r);
        QCOMPARE(r->text(), u"Masanın siparişi okunamadı. Lütfen tekrar deneyin."_s);
        QVERIFY(f->press(u"Tamam"_s));
        QVERIFY(waitUntil([&] { return !s; }));
        // Marking the table as waiting here would overwrite the state of a table whose order
        // merely could not be read.
        QVERIFY(f->service().requests(Paths::masaDurumGuncelle).isEmpty());
    }

    // The widths stand in pairs on either side of a limit: 1600/1599 for six columns, 700/699 for
    // the switch to the mobile body, 550/549 and 380/379 for the mobile columns. The column count
    // rises from 3 to 4 when the layout turns mobile at 699, so it does not simply fall with the
    // width.
    void yerlesim_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<bool>("mobil");
        QTest::addColumn<int>("sutun");
        QTest::newRow("1600") << 1600 << false << 6;
        QTest::newRow("1599") << 1599 << false << 5;
        QTest::newRow("700") << 700 << false << 3;
        QTest::newRow("699") << 699 << true << 4;
        QTest::newRow("550") << 550 << true << 4;
        QTest::newRow("549") << 549 << true << 3;
        QTest::newRow("380") << 380 << true << 3;
        QTest::newRow("379") << 379 << true << 2;
    }
    void yerlesim()
    {
        QFETCH(int, genislik);
        QFETCH(bool, mobil);
        QFETCH(int, sutun);
        // Resized before the screen opens, so that it is laid out for this width from the start;
        // the wait below covers the event loop delivering the size.
        f->resize(QSize(genislik, 800));
        QVERIFY(ac(3));
        QVERIFY(waitUntil([&] { return e->width() == genislik; }));
        QCOMPARE(e->mobilMi(), mobil);
        QCOMPARE(e->izgara()->sutunlar(), sutun);
        // Compact cards have a limit of their own, 600, independent of the mobile switch: at 699
        // the layout is mobile but the cards are not compact, at 550 both hold.
        QCOMPARE(e->izgara()->kompakt(), genislik < 600);
        QCOMPARE(e->findChild<QWidget *>(u"mobilGovde"_s)->isVisibleTo(e), mobil);
        QCOMPARE(e->findChild<QWidget *>(u"masaUstuGovde"_s)->isVisibleTo(e), !mobil);
        QCOMPARE(e->findChild<QLabel *>(u"saat"_s)->isVisibleTo(e), !mobil);
    }

    // The clock ticks without rebuilding the basket.
    void saat()
    {
        QVERIFY(ac(2, u"Bahçe 2"_s, 1));
        auto *saat = e->findChild<QLabel *>(u"saat"_s);
        QCOMPARE(saat->text(), u"12:30:00"_s);
        // The basket counts its own rebuilds, so an unchanged number after the tick shows that
        // only the label was updated.
        const int once = e->sepetYenilemeSayisi();
        f->clock().set(kSaat.addSecs(5));
        QVERIFY(waitUntil([&] { return saat->text() == u"12:30:05"_s; }));
        QCOMPARE(e->sepetYenilemeSayisi(), once);
    }

    void kontroller_data()
    {
        QTest::addColumn<qint64>("masaId");
        QTest::addColumn<qint64>("durum");
        QTest::addColumn<bool>("indirim");
        QTest::addColumn<bool>("odeme");
        QTest::addColumn<QStringList>("gorunen");
        // The buttons shown for a free table with the discount right, in the same order as the
        // list of names in kontroller(), because the two lists are compared element by element.
        const QStringList hepsi { u"btnCari"_s, u"btnTopluIndirim"_s, u"btnParaUstu"_s, u"btnYazarkasa"_s, u"btnMasaTasi"_s,
            u"btnMasaParcala"_s, u"btnOnayla"_s, u"btnCikis"_s };
        const QStringList odeme { u"btnParcali"_s, u"btnKrediKarti"_s, u"btnNakit"_s };
        // A waiting table also offers closing it. The replacement turns btnCikis into btnMasaKapat
        // and btnCikis is appended again, so the list ends in btnMasaKapat, btnCikis and then the
        // payment buttons.
        QTest::newRow("bos bekleyen") << qint64(3) << qint64(2) << true << true
                                      << QStringList(hepsi).replaceInStrings(u"btnCikis"_s, u"btnMasaKapat"_s) + QStringList { u"btnCikis"_s } + odeme;
        // With state 0 there is nothing to close, so btnMasaKapat is absent, and without the
        // payment right the three payment buttons are gone too.
        QTest::newRow("bos bos") << qint64(3) << qint64(0) << true << false << hepsi;
        // An open order brings the bill button and hides the close button, even though the state
        // passed in is 2 as in the first case. Without the discount right btnTopluIndirim is
        // missing.
        QTest::newRow("dolu indirimsiz") << qint64(2) << qint64(2) << false << true
                                         << QStringList { u"btnCari"_s, u"btnParaUstu"_s, u"btnYazarkasa"_s, u"btnMasaTasi"_s,
                                                u"btnMasaParcala"_s, u"btnHesapFisi"_s, u"btnOnayla"_s, u"btnCikis"_s }
                + odeme;
    }
    void kontroller()
    {
        QFETCH(qint64, masaId);
        QFETCH(qint64, durum);
        QFETCH(bool, indirim);
        QFETCH(bool, odeme);
        QFETCH(QStringList, gorunen);
        yetkiVer({ .indirim = indirim, .odeme = odeme });
        QVERIFY(ac(masaId, u"Masa"_s, durum));
        // Every button name the check looks at. btnVeresiye appears in none of the expected lists,
        // so it has to stay hidden in all three cases.
        const QStringList hepsi { u"btnCari"_s, u"btnTopluIndirim"_s, u"btnParaUstu"_s, u"btnYazarkasa"_s, u"btnMasaTasi"_s,
            u"btnMasaParcala"_s, u"btnHesapFisi"_s, u"btnOnayla"_s, u"btnMasaKapat"_s, u"btnCikis"_s, u"btnVeresiye"_s,
            u"btnParcali"_s, u"btnKrediKarti"_s, u"btnNakit"_s };
        QCOMPARE(gorunenler(hepsi), gorunen);

        // The rights are read at the next redraw.
        yetkiVer({ .indirim = !indirim, .odeme = !odeme });
        // Choosing a category is used here only because it redraws the screen. Both rights have
        // just been inverted, so the rows between them cover a button appearing and a button
        // disappearing.
        e->kategoriSec(u"Tümü"_s);
        QCOMPARE(btn(u"btnTopluIndirim"_s)->isVisibleTo(e), !indirim);
        QCOMPARE(btn(u"btnNakit"_s)->isVisibleTo(e), !odeme);
    }

    // The narrow bar and the actions sheet follow the rights; the basket badge reads "99+" from 100.
    void mobil()
    {
        f->resize(QSize(500, 800));
        yetkiVer({ .indirim = false, .odeme = false });
        QVERIFY(ac(3, u"Bahçe 3"_s, 2));
        QVERIFY(!btn(u"mobilNakit"_s)->isVisibleTo(e));
        QVERIFY(!btn(u"mobilKrediKarti"_s)->isVisibleTo(e));
        btn(u"islemlerButonu"_s)->click();
        Route *sheet = route(u"İşlemler"_s);
        QVERIFY(sheet);
        // With discount and payment withdrawn, neither has an entry in the sheet. "MASA KAPAT" is
        // there because the table was opened as waiting.
        QCOMPARE(sheet->buttonCaptions(),
            (QStringList { u"CARİ"_s, u"PARA ÜSTÜ"_s, u"YAZARKASA"_s, u"MASA TAŞI"_s, u"MASA PARÇALA"_s, u"MASA KAPAT"_s, u"ÇIKIŞ"_s }));
        // F3 does nothing while the sheet is open.
        QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
        // Nothing is expected to happen, so there is no condition to wait for; the short pause
        // gives a wrong snack the time to appear.
        QTest::qWait(50);
        QVERIFY(std::none_of(f->snacks().begin(), f->snacks().end(), [](const auto &s) { return s.message == u"Sepet boş!"_s; }));
        // "MASA TAŞI" with no saved order: the refusal, and only the sheet closes.
        QVERIFY(sheet->pressButton(u"MASA TAŞI"_s));
        QVERIFY(snack(u"Uyarı"_s, u"Taşınacak açık sipariş yok. Önce siparişi kaydedin."_s));
        // The top route holding the screen itself shows that the sheet was popped and the screen
        // was not.
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));

        // The same key now gives the warning, which shows that the earlier silence came from the
        // open sheet and not from a key press that went astray.
        QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
        QVERIFY(snack(u"Uyarı"_s, u"Sepet boş!"_s));

        // These lines go straight into the basket and cause no redraw. The two additions that
        // follow go through the screen: 98 + 1 gives "99" on the badge, and one more makes 100,
        // shown as "99+".
        for (int i = 1; i <= 98; ++i)
            e->sepet().detaylar().append(satir(i, u"Kola"_s, 1));
        const TblCrMenu su = e->sepet().menu().at(1);
        VERIFY_FLOW_ENDS(e->detayEkle(su));
        QCOMPARE(e->findChild<SatisButonu *>(u"sekmeSepet"_s)->rozetMetni(), u"99"_s);
        VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(0)));
        QCOMPARE(e->findChild<SatisButonu *>(u"sekmeSepet"_s)->rozetMetni(), u"99+"_s);
        // The basket tab survives a switch to the desktop layout and back.
        btn(u"sekmeSepet"_s)->click();
        f->resize(QSize(1200, 800));
        // The layout switches when the resize event is handled, so each direction is waited for;
        // otherwise both resizes could pass without the desktop layout ever having been shown.
        QVERIFY(waitUntil([&] { return !e->mobilMi(); }));
        f->resize(QSize(500, 800));
        QVERIFY(waitUntil([&] { return e->mobilMi(); }));
        QCOMPARE(e->sekme(), 1);
    }

    // Pictures load over HTTP as cards come into view; a missing one gives the not-available icon.
    void resimler()
    {
        // The second item's picture at an address the service does not serve.
        for (Json &row : f->service().store().table(u"CrMenu"_s))
            if (json::stringOr(row, "urunResimUrl") == u"/CafeRestorant/MenuResmi/2"_s)
                row.as_object()["urunResimUrl"] = "/CafeRestorant/MenuResmi/yok";
        // The stored row is changed before the screen opens because the menu, with its picture
        // addresses, is read on opening.
        QVERIFY(ac(3));
        QVERIFY(waitUntil([&] { return e->izgara()->resim(u"/CafeRestorant/MenuResmi/1"_s) == MenuIzgarasi::Resim::yuklendi; }));
        QVERIFY(waitUntil([&] { return e->izgara()->resim(u"/CafeRestorant/MenuResmi/yok"_s) == MenuIzgarasi::Resim::hata; }));
        // An address that belongs to no card has no load state at all, which is different from a
        // failed load.
        QCOMPARE(e->izgara()->resim(u"/yok"_s), MenuIzgarasi::Resim::yok);
    }

    // A picture that never ends is cut at its limit (1 MB here) and shows the not-available icon.
    void resimSiniri()
    {
        LoweredDownloadLimits sinirlar;
        // Set before the screen opens, so the limit is already in force when the first picture is
        // requested.
        sinirlar->picture = kTestPictureLimit;
        StreamingServer sunucu(StreamingServer::picture(-1, true));
        // A full address, where the other items have paths relative to the service, so this one
        // picture comes from the endless server and the rest load as usual.
        const QString adres = sunucu.baseUrl() + u"/menu.png"_s;
        for (Json &row : f->service().store().table(u"CrMenu"_s))
            if (json::stringOr(row, "urunResimUrl") == u"/CafeRestorant/MenuResmi/2"_s)
                row.as_object()["urunResimUrl"] = json::fromQString(adres);
        QVERIFY(ac(3));
        QVERIFY(waitUntil([&] { return e->izgara()->resim(adres) == MenuIzgarasi::Resim::hata; }));
        // The server counts connections the client dropped before the end. Exactly one means that
        // the download really was cut off and was not being tried again at this point.
        QVERIFY(waitUntil([&] { return sunucu.closedEarly() == 1; }));
        QVERIFY(waitUntil([&] { return e->izgara()->resim(u"/CafeRestorant/MenuResmi/1"_s) == MenuIzgarasi::Resim::yuklendi; }));
    }

    void arama()
    {
        QVERIFY(ac(3));
        // A term with no match gives the warning and also empties the field, so the next search
        // starts from nothing.
        sec(u"pizza"_s);
        QVERIFY(snack(u"Bulunamadı"_s, u"'pizza' menüde bulunamadı."_s));
        QVERIFY(e->aramaAlani()->text().isEmpty());
        // A barcode entered in full puts the item in the basket directly, with no click on a card.
        sec(u"8690000000011"_s);
        QCOMPARE(e->sepet().detaylar().size(), 1);
        QCOMPARE(e->sepet().detaylar()[0].stokAdi, u"Kola"_s);
        QCOMPARE(e->izgara()->kart(0).adet, u"1"_s);
        const auto &satirlar = e->sepetListesi()->satirlar();
        // The list also holds heading rows, so the row is looked up by the basket line it shows,
        // 0, and not by its position in the list.
        const auto kola = std::find_if(satirlar.begin(), satirlar.end(), [](const auto &s) { return s.line == 0; });
        QVERIFY(kola != satirlar.end());
        // The number and its unit, and the price and its currency sign, are joined by non-breaking
        // spaces; an ordinary space in the expected text would not match.
        QCOMPARE(kola->miktar, u"1\u00a0Adet × 35,00\u00a0₺"_s);
        // Typing filters once, after a pause.
        QTest::keyClicks(e->aramaAlani(), u"nefe"_s);
        // Right after the last key the menu is still unfiltered. Only when the pause has run out
        // does it shrink to the one match.
        QVERIFY(e->sepet().gosterilenMenu().size() > 1);
        QVERIFY(waitUntil([&] { return e->sepet().gosterilenMenu().size() == 1; }));
        // Choosing a category drops the search text, otherwise "nefe" would go on narrowing the
        // two desserts.
        e->kategoriSec(u"Tatlılar"_s);
        QVERIFY(e->aramaAlani()->text().isEmpty());
        QCOMPARE(e->sepet().gosterilenMenu().size(), 2);
    }

    // An item with options: the picker, then one line with the options' text and extra price.
    void secenekler()
    {
        QVERIFY(ac(3));
        const TblCrMenu kofte = e->sepet().menuGetir(104).value();
        // Not awaited: the flow starts at once, runs until it needs the dialog's answer and stays
        // suspended there. Awaiting it here would block the test, which has to give that answer
        // itself.
        e->detayEkle(kofte);
        Route *r = route(u"Izgara Köfte"_s);
        QVERIFY(r);
        auto *d = qobject_cast<OzellikSecDialog *>(r->content());
        QVERIFY(waitUntil([&] { return !d->yukleniyor(); }));
        QVERIFY(waitUntil([&] { return r->pressButton(u"Acılı"_s); })); // the chips show on the next turn
        d->notAlani()->setText(u"az pişmiş"_s);
        QVERIFY(r->pressButton(u"Tamam"_s));
        QVERIFY(waitUntil([&] { return e->sepet().detaylar().size() == 1; }));
        // The chosen option comes first with its extra price in brackets, then the free note,
        // joined by a comma.
        QCOMPARE(e->sepet().detaylar()[0].aciklamalar, u"Acılı (+5,00), az pişmiş"_s);
        // VAT is included: 220 for the dish plus the 5,00 of the chosen option.
        QCOMPARE(e->sepet().detaylar()[0].kdvliTutar, 225.0);
        // Closed without a choice: nothing is added.
        e->detayEkle(kofte);
        // The extra brackets mark the assignment inside the condition as intended.
        QVERIFY((r = route(u"Izgara Köfte"_s)));
        r->pop();
        // Gives the suspended flow a chance to resume with no choice made before checking that the
        // basket still has its single line.
        QTest::qWait(20);
        QCOMPARE(e->sepet().detaylar().size(), 1);
    }

    // The options dialog shows its choices at their whole height, up to 80 % of the window's; more
    // choices than that scroll inside it.
    void seceneklerYuksekligi_data()
    {
        QTest::addColumn<int>("ekSecenek");
        QTest::newRow("dort secenek") << 0;
        QTest::newRow("pencereden uzun") << 80;
    }
    void seceneklerYuksekligi()
    {
        QFETCH(int, ekSecenek);
        // Adds choices to the group the dish uses, eight to a heading, so 80 of them make ten
        // groups. siralama starts at 10 for the added ones.
        for (int i = 0; i < ekSecenek; ++i)
            f->service().store().save(u"CrOzellik"_s,
                { { "id", 0 }, { "aciklamaGrupId", 1 }, { "siparisGrupAdi", json::fromQString(u"Grup %1"_s.arg(i / 8)) },
                    { "aciklama", json::fromQString(u"Seçenek %1"_s.arg(i)) }, { "ekFiyatKdvDahil", 0 }, { "secimDurumu", 1 },
                    { "siralama", 10 + i } });
        QVERIFY(ac(3));
        e->detayEkle(e->sepet().menuGetir(104).value());
        Route *r = route(u"Izgara Köfte"_s);
        QVERIFY(r);
        auto *d = qobject_cast<OzellikSecDialog *>(r->content());
        auto *kaydirma = d->findChild<QScrollArea *>();
        QWidget *govde = kaydirma->widget();
        // The chips are there and shown (they are added hidden and shown a turn later).
        const auto cipler = [&] {
            // The body must hold the four seeded chips plus the added ones, and all of them must
            // be visible. Measuring earlier would give the height of a dialog that is still partly
            // empty.
            const QList<QAbstractButton *> all = govde->findChildren<QAbstractButton *>();
            return all.size() == 4 + ekSecenek && std::all_of(all.begin(), all.end(), [](QWidget *c) { return c->isVisible(); });
        };
        // The largest height allowed, cut to whole pixels: a window 800 high gives 640.
        const int tavan = int(f->window().height() * 0.8);
        if (ekSecenek == 0) {
            // The chips wrap, so the height they need depends on the width available; the viewport
            // has to reach that height for its actual width. A scroll range of 0 then confirms
            // that nothing is cut off.
            QVERIFY(waitUntil([&] {
                return cipler() && kaydirma->viewport()->height() >= govde->heightForWidth(kaydirma->viewport()->width());
            }));
            QVERIFY(d->height() < tavan);
            QCOMPARE(kaydirma->verticalScrollBar()->maximum(), 0);
        } else {
            // With too many choices the dialog stops exactly at the limit and the remainder is
            // reached by scrolling.
            QVERIFY(waitUntil([&] { return cipler() && d->height() == tavan; }));
            QVERIFY(kaydirma->verticalScrollBar()->maximum() > 0);
        }
        // Closing the dialog lets the pending add flow end before the fixture is torn down.
        r->pop();
    }

    // The columns fall into three parts: the line as given, what the editor shows on opening, and
    // what is typed followed by the expected result. An empty text in fiyat, mod or indirim leaves
    // that control untouched. Stored prices and amounts exclude VAT while the fields show them
    // with VAT, so these rows check the conversion both ways.
    void satirDuzenle_data()
    {
        QTest::addColumn<double>("birim");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QString>("fiyatMetni");
        QTest::addColumn<QString>("indirimMetni");
        QTest::addColumn<bool>("oranMi");
        QTest::addColumn<QString>("fiyat");
        QTest::addColumn<QString>("mod"); // "", "%", "₺"
        QTest::addColumn<QString>("indirim");
        QTest::addColumn<double>("birimSonuc");
        QTest::addColumn<double>("oranSonuc");
        QTest::addColumn<double>("tutarSonuc");
        QTest::newRow("118") << 100.0 << 18.0 << 0.0 << u"118"_s << QString() << true << QString() << QString() << QString() << 100.0 << 0.0 << 0.0;
        // Both fields add 20 % VAT: 50 shows as 60 and the discount of 10 as 12. Applying without
        // a change has to give back 50 and 10, with no drift from the round trip.
        QTest::newRow("12 tutar") << 50.0 << 20.0 << 10.0 << u"60"_s << u"12"_s << false << QString() << QString() << QString() << 50.0 << 0.0 << 10.0;
        // A percentage above 100 is held at 100.
        QTest::newRow("150 yuzde") << 100.0 << 18.0 << 0.0 << u"118"_s << QString() << true << QString() << QString() << u"150"_s << 100.0 << 100.0 << 0.0;
        // Pressing "₺" makes the 500 an amount with VAT. It is held at the line's 118, which is
        // 100 without VAT.
        QTest::newRow("500 tl") << 100.0 << 18.0 << 0.0 << u"118"_s << QString() << true << QString() << u"₺"_s << u"500"_s << 100.0 << 0.0 << 100.0;
        // Typed with a decimal comma; at 0 % VAT the 12.5 read from the field is also the stored
        // price.
        QTest::newRow("virgul") << 10.0 << 0.0 << 0.0 << u"10"_s << QString() << true << u"12,5"_s << QString() << QString() << 12.5 << 0.0 << 0.0;
        QTest::newRow("12,50") << 12.5 << 0.0 << 0.0 << u"12,50"_s << QString() << true << QString() << QString() << QString() << 12.5 << 0.0 << 0.0;
        // The price field shows no thousands separator, so the text it displays can be read back
        // as it stands.
        QTest::newRow("thousands") << 1234.5 << 0.0 << 0.0 << u"1234,50"_s << QString() << true << QString() << QString() << QString() << 1234.5 << 0.0 << 0.0;
    }
    void satirDuzenle()
    {
        QFETCH(double, birim);
        QFETCH(double, kdv);
        QFETCH(double, tutar);
        QFETCH(QString, fiyatMetni);
        QFETCH(QString, indirimMetni);
        QFETCH(bool, oranMi);
        QFETCH(QString, fiyat);
        QFETCH(QString, mod);
        QFETCH(QString, indirim);
        QFETCH(double, birimSonuc);
        QFETCH(double, oranSonuc);
        QFETCH(double, tutarSonuc);
        // With id 0 the line counts as unsaved, which is why the move button is expected to be
        // hidden further down.
        TblCrSiparisDetay d = satir(0, u"Kola"_s, 1);
        d.birimFiyat = birim;
        d.kdvOrani = kdv;
        d.indirimTutari = tutar;
        std::optional<SatirDuzenleSonuc> sonuc;
        bool bitti = false;
        // The lambda captures nothing and takes the line by value, because the lambda object is
        // gone at the end of the statement while its coroutine is still waiting for the dialog.
        // Parameters are kept in the coroutine's frame; captures would not be. The two references
        // point to locals of the test.
        [](TblCrSiparisDetay d, std::optional<SatirDuzenleSonuc> &out, bool &done) -> QCoro::Task<void> {
            out = co_await SatirDuzenle::ac(d);
            done = true;
        }(d, sonuc, bitti);
        Route *r = duzenleRotasi();
        QVERIFY(r);
        auto *s = r->findChild<SatirDuzenle *>();
        QCOMPARE(s->fiyatAlani()->text(), fiyatMetni);
        QCOMPARE(s->indirimAlani()->text(), indirimMetni);
        QCOMPARE(s->oranMi(), oranMi);
        QVERIFY(!s->tasiButonu()->isVisibleTo(s));
        if (!fiyat.isEmpty())
            s->fiyatAlani()->setText(fiyat);
        // The mode is pressed before the discount is typed, since changing the mode empties the
        // discount field.
        if (!mod.isEmpty()) {
            QVERIFY(r->pressButton(mod));
            QVERIFY(s->indirimAlani()->text().isEmpty());
        }
        if (!indirim.isEmpty())
            s->indirimAlani()->setText(indirim);
        s->uygulaButonu()->click();
        QVERIFY(waitUntil([&] { return bitti; }));
        QVERIFY(sonuc);
        QCOMPARE(sonuc->birimFiyat, birimSonuc);
        QCOMPARE(sonuc->indirimOrani, oranSonuc);
        QCOMPARE(sonuc->indirimTutari, tutarSonuc);
        QVERIFY(!sonuc->tasimaIstegi);
    }

    // A number that does not read is refused; without the discount right the discount stays as it was.
    void satirDuzenleRet()
    {
        QVERIFY(ac(2, u"Bahçe 2"_s, 1));
        QCOMPARE(e->sepet().detaylar()[1].stokAdi, u"Kola"_s);
        // Started without awaiting it; the flow waits for the editor, which the test operates
        // next.
        e->detayDuzenle(1);
        Route *r = duzenleRotasi();
        auto *s = r->findChild<SatirDuzenle *>();
        QVERIFY(s->tasiButonu()->isVisibleTo(s));
        // A comma for thousands and a point for decimals is the wrong way round here. It is
        // refused outright and not half read as 1,234.
        s->fiyatAlani()->setText(u"1,234.50"_s);
        s->uygulaButonu()->click();
        QVERIFY(snack(u"Uyarı"_s, u"Birim fiyat okunamadı."_s));
        // After a refusal the editor stays on top, so the entry can be corrected.
        QCOMPARE(f->top(), r);
        r->pop();

        yetkiVer({ .indirim = false });
        // Set in the basket directly, because without the right there is no control to enter it
        // with. Changing the price must still carry this 10 % into the new total.
        e->sepet().detaylar()[1].indirimOrani = 10.0;
        e->detayDuzenle(1);
        r = duzenleRotasi();
        s = r->findChild<SatirDuzenle *>();
        QVERIFY(!s->iskontoBolumu()->isVisibleTo(s));
        s->fiyatAlani()->setText(u"40"_s);
        s->uygulaButonu()->click();
        QVERIFY(waitUntil([&] { return e->sepet().detaylar()[1].kdvliTutar == 72.0; })); // 2 x 40, less 10 %
        QCOMPARE(e->sepet().detaylar()[1].indirimOrani, 10.0);
    }

    void satirSecenekleri_data()
    {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<int>("durum");
        QTest::addColumn<int>("fatura");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QStringList>("secenekler");
        // Only a line that has not been saved can simply be deleted. Moving, in turn, needs a
        // saved line that is not invoiced, not cancelled and has a quantity above 0, as the rows
        // below take apart one by one; a complimentary line can still be moved.
        QTest::newRow("yeni") << qint64(0) << 0 << 0 << 1.0 << QStringList { u"İkram"_s, u"İptal"_s, u"Sil"_s };
        QTest::newRow("kayitli") << qint64(5) << 0 << 0 << 1.0 << QStringList { u"İkram"_s, u"İptal"_s, u"Başka Masaya Taşı"_s };
        QTest::newRow("faturali") << qint64(5) << 0 << 1 << 1.0 << QStringList { u"İkram"_s, u"İptal"_s };
        QTest::newRow("miktarsiz") << qint64(5) << 0 << 0 << 0.0 << QStringList { u"İkram"_s, u"İptal"_s };
        QTest::newRow("iptal") << qint64(5) << 2 << 0 << 1.0 << QStringList { u"İkram"_s, u"İptali Geri Al"_s };
        QTest::newRow("ikram") << qint64(5) << 1 << 0 << 1.0 << QStringList { u"İkramı Kaldır"_s, u"İptal"_s, u"Başka Masaya Taşı"_s };
    }
    void satirSecenekleri()
    {
        QFETCH(qint64, id);
        QFETCH(int, durum);
        QFETCH(int, fatura);
        QFETCH(double, miktar);
        QFETCH(QStringList, secenekler);
        QVERIFY(ac(3));
        e->sepet().detaylar().append(satir(id, u"Kola"_s, miktar, durum, fatura));
        e->satirAksiyonGoster(0);
        Route *r = route(u"Kola"_s);
        QVERIFY(r);
        QStringList got = r->buttonCaptions();
        // The buttons that merely close the sheet are dropped under either caption, so only the
        // line's own actions are compared.
        got.removeAll(u"Vazgeç"_s);
        got.removeAll(u"Kapat"_s);
        QCOMPARE(got, secenekler);
    }

    // Complimentary, cancel and delete with their rights and log lines.
    void satirIslemleri()
    {
        QVERIFY(ac(3));
        TblCrSiparisDetay kola = satir(0, u"Kola"_s, 2);
        kola.stokKodu = u"K01"_s;
        // The net price is chosen so that 20 % VAT brings it back to 35,00, the figure expected in
        // the log text.
        kola.birimFiyat = 35 / 1.2;
        kola.kdvOrani = 20.0;
        e->sepet().detaylar().append(kola);
        const auto islem = [&](const QString &secenek) {
            e->satirAksiyonGoster(0);
            Route *r = route(u"Kola"_s);
            return r && r->pressButton(secenek);
        };
        yetkiVer({ .ikram = false, .iptal = false });
        // The action is still offered without the right; the refusal comes after pressing. Line
        // and log must both be untouched afterwards.
        QVERIFY(islem(u"İptal"_s));
        QVERIFY(snack(u"Yetkisiz İşlem"_s, u"İptal yetkiniz bulunmuyor."_s));
        QVERIFY(islem(u"İkram"_s));
        QVERIFY(snack(u"Yetkisiz İşlem"_s, u"İkram yetkiniz bulunmuyor."_s));
        QCOMPARE(e->sepet().detaylar()[0].durum(), 0);
        QVERIFY(loglar().isEmpty());

        yetkiVer({});
        QVERIFY(islem(u"İptal"_s));
        QVERIFY(waitUntil([&] { return loglar().size() == 1; }));
        // The quantity is written with a point, "2.0", and the price with a comma, "35,00".
        QCOMPARE(loglar().last(), u"Cafe satır iptal edildi, a@b.c | Masa Bahçe 3 | K01 | Kola | 2.0 x 35,00 ₺"_s);
        QCOMPARE(e->sepet().genelToplam(), 0.0);
        // Applied to a line that is cancelled at this moment: the state goes straight from 2 to 1,
        // with no need to take the cancellation back first.
        QVERIFY(islem(u"İkram"_s));
        QVERIFY(waitUntil([&] { return loglar().size() == 2; }));
        QCOMPARE(loglar().last(), u"İkram yapıldı, a@b.c | K01 | Kola"_s);
        QCOMPARE(e->sepet().detaylar()[0].durum(), 1);
        // A complimentary line still counts with its full quantity.
        QCOMPARE(e->sepet().miktarToplam(), 2.0);
        // Possible only because the line was never saved and its id is still 0.
        QVERIFY(islem(u"Sil"_s));
        QVERIFY(waitUntil([&] { return loglar().size() == 3; }));
        QCOMPARE(loglar().last(), u"Cafe satır silindi, a@b.c | Masa Bahçe 3 | K01 | Kola | 2.0 adet"_s);
        QVERIFY(e->sepet().detaylar().isEmpty());
    }

    // A save takes the lines' ids from the answer: a second save posts no line twice.
    void kayit()
    {
        QVERIFY(ac(3));
        VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(0)));
        VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(1)));
        // An empty optional stands for a save that did not succeed.
        AWAIT_INTO(const std::optional<qint64> kayit1, e->siparisiKaydet());
        QVERIFY(kayit1.has_value());
        QVERIFY(e->sepet().detaylar()[0].id > 0 && e->sepet().detaylar()[1].id > 0);
        // The order's header names the table and takes its depot from the user's default depot
        // right, set to 1 in yetkiVer.
        const JsonObject baslik = f->service().lastRequest(Paths::cafeSiparisOlustur).json().at("fisBaslik").as_object();
        QCOMPARE(baslik.at("masaId").as_int64(), 3);
        QCOMPARE(baslik.at("siparisTuru").as_int64(), 1);
        QCOMPARE(baslik.at("depoId").as_int64(), 1);
        AWAIT_INTO(const std::optional<qint64> kayit2, e->siparisiKaydet());
        QVERIFY(kayit2.has_value());
        qint64 satirlar = 0;
        // Counts the stored lines of this order by adding up comparisons. Two lines after two
        // saves is right; had the second save sent them with id 0 again, there would be four.
        for (const Json &row : f->service().store().rows(u"CrSiparisDetay"_s))
            satirlar += row.as_object().at("siparisId").to_number<qint64>() == e->sepet().siparis().id;
        QCOMPARE(satirlar, 2);

        // "ONAYLA" saves and closes.
        VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(5)));
        btn(u"btnOnayla"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş kaydedildi"_s));
        QVERIFY(waitUntil([&] { return !e; }));
    }

    // Leaving asks whenever the basket holds changes not yet saved.
    void cikis_data()
    {
        // The unsaved state has to be recognised in different ways: by a new line, and by a saved
        // line whose id is unchanged but whose content differs.
        QTest::addColumn<qint64>("masaId");
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<bool>("sorar");
        QTest::newRow("yeni sipariş") << qint64(3) << u"ekle"_s << true;
        QTest::newRow("kayıtlı, yeni satır") << qint64(2) << u"ekle"_s << true;
        QTest::newRow("kayıtlı, satır değişti") << qint64(2) << u"ikram"_s << true;
        QTest::newRow("kayıtlı, değişmedi") << qint64(2) << QString() << false;
        QTest::newRow("boş") << qint64(3) << QString() << false;
    }
    void cikis()
    {
        QFETCH(qint64, masaId);
        QFETCH(QString, degisiklik);
        QFETCH(bool, sorar);
        QVERIFY(ac(masaId));
        if (degisiklik == u"ekle"_s)
            VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(1)));
        // Changed behind the screen's back, with no redraw, so the question on leaving has to come
        // from comparing the lines and not from a flag set by a button.
        if (degisiklik == u"ikram"_s)
            e->sepet().detaylar()[0].satirIkramIptalDurum = 1;
        btn(u"btnCikis"_s)->click();
        // Asked twice: the first answer, no, must leave the screen open after a short wait, and
        // the second, yes, must close it without saving.
        if (sorar) {
            Route *r = route(u"Uyarı"_s);
            QVERIFY(r);
            QCOMPARE(r->text(), u"Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s);
            QVERIFY(f->press(u"Hayır"_s));
            QTest::qWait(20);
            QVERIFY(e);
            btn(u"btnCikis"_s)->click();
            QVERIFY(route(u"Uyarı"_s));
            QVERIFY(f->press(u"Evet"_s));
        }
        QVERIFY(waitUntil([&] { return !e; }));
    }

    // The moves refuse before any dialog.
    void tasimaRetleri_data()
    {
        // masaTasi is the refusal expected when moving the whole order, satirTasi the one when
        // moving lines. An empty satirTasi means that moving lines is not refused in that state.
        QTest::addColumn<qint64>("masaId");
        QTest::addColumn<QString>("hal");
        QTest::addColumn<QString>("masaTasi");
        QTest::addColumn<QString>("satirTasi");
        const QString yok = u"Taşınacak açık sipariş yok. Önce siparişi kaydedin."_s;
        const QString kaydedilmemis = u"Kaydedilmemiş satırlar var. Önce ONAYLA ile kaydedin."_s;
        QTest::newRow("siparis yok") << qint64(3) << QString() << yok << yok;
        QTest::newRow("yeni satir") << qint64(2) << u"ekle"_s << kaydedilmemis << kaydedilmemis;
        // Changing a saved line blocks moving the whole order but not choosing lines, since the
        // lines all have ids.
        QTest::newRow("degisen satir") << qint64(2) << u"ikram"_s << kaydedilmemis << QString();
        // With all lines cancelled the whole move is refused because of the unsaved change, the
        // line move because nothing is left to choose.
        QTest::newRow("tasinabilir yok") << qint64(2) << u"iptal"_s << kaydedilmemis << u"Taşınabilir ürün bulunmuyor."_s;
    }
    void tasimaRetleri()
    {
        QFETCH(qint64, masaId);
        QFETCH(QString, hal);
        QFETCH(QString, masaTasi);
        QFETCH(QString, satirTasi);
        QVERIFY(ac(masaId));
        if (hal == u"ekle"_s)
            VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(1)));
        for (TblCrSiparisDetay &d : e->sepet().detaylar()) {
            if (hal == u"ikram"_s)
                d.satirIkramIptalDurum = 1;
            if (hal == u"iptal"_s)
                d.satirIkramIptalDurum = 2;
        }
        // The number of routes, compared after each press, shows that the refusal came without
        // opening a dialog.
        const qsizetype rotalar = f->navigator().routes().size();
        btn(u"btnMasaTasi"_s)->click();
        QVERIFY(snack(u"Uyarı"_s, masaTasi));
        QCOMPARE(f->navigator().routes().size(), rotalar);
        // The line move would open its chooser here, and there is no refusal to check.
        if (satirTasi.isEmpty())
            return;
        btn(u"btnMasaParcala"_s)->click();
        QVERIFY(snack(u"Uyarı"_s, satirTasi));
        QCOMPARE(f->navigator().routes().size(), rotalar);
    }

    // The picker offers every other table for lines, only free or waiting ones for a whole order.
    void hedefMasalar()
    {
        // Opens the picker from table 2 and returns the names offered, the number of cards left by
        // the search "salon", and whether the label for no match shows. The names are read before
        // the search text is set. Cancelling at the end lets the waiting coroutine finish while
        // bitti still exists.
        const auto teklif = [&](bool satirlar) {
            bool bitti = false;
            [](bool s, bool &done) -> QCoro::Task<void> {
                co_await MasaTasiDialog::sec(2, s, u"Hedef"_s);
                done = true;
            }(satirlar, bitti);
            Route *r = route(u"Hedef"_s);
            auto *d = qobject_cast<MasaTasiDialog *>(r->content());
            // The result is not checked here, because QVERIFY returns without a value and so
            // cannot be used in a lambda that returns one.
            waitUntil([&] { return !d->yukleniyor(); });
            QStringList adlar;
            for (const auto &m : d->filtreli())
                adlar << m.masaAdi.value_or(QString());
            d->aramaAlani()->setText(u"salon"_s);
            const qsizetype salonlar = d->kartlar().size();
            d->aramaAlani()->setText(u"yok böyle"_s);
            const bool bos = d->findChild<QLabel *>(u"uygunMasaYok"_s)->isVisibleTo(d);
            r->pressButton(u"İptal"_s);
            waitUntil([&] { return bitti; });
            return std::tuple(adlar, salonlar, bos);
        };
        const auto [butun, butunSalon, butunBos] = teklif(false);
        QVERIFY(!butun.contains(u"Bahçe 2"_s));
        QVERIFY(!butun.contains(u"Salon 1"_s)); // occupied
        QVERIFY(butun.contains(u"Bahçe 3"_s));
        // Two of the three "salon" tables: the occupied one cannot take a whole order, while the
        // second call, for lines, finds all three.
        QCOMPARE(butunSalon, 2);
        QVERIFY(butunBos);
        const auto [satir, satirSalon, satirBos] = teklif(true);
        QVERIFY(satir.contains(u"Salon 1"_s));
        QVERIFY(!satir.contains(u"Bahçe 2"_s));
        QCOMPARE(satirSalon, 3);
        Q_UNUSED(satirBos);
    }

    // The line chooser: movable lines only, steps of 0.5 or 1, the order of choice kept.
    void satirSecici()
    {
        // Only A, B and C can be moved. D is cancelled, E is not saved and F is invoiced, so three
        // of the six are offered.
        QList<TblCrSiparisDetay> lines { satir(1, u"A"_s, 2.5), satir(2, u"B"_s, 3), satir(3, u"C"_s, 1), satir(4, u"D"_s, 1, 2),
            satir(0, u"E"_s, 1), satir(6, u"F"_s, 1, 0, 1) };
        SatirTasiSecDialog d(lines, 4);
        QCOMPARE(d.liste().size(), 3);
        QVERIFY(d.secim().isEmpty()); // a cancelled line chosen in advance is not offered
        QCOMPARE(d.altYazi()->text(), u"Ürün seçilmedi"_s);
        QVERIFY(!d.devamButonu()->isEnabled());
        // Chosen in the order 1, 3, 2, so secim() holds A, C, B, and B's quantity is found at
        // index 2 further down.
        d.toggle(1);
        d.toggle(3);
        d.toggle(2);
        QCOMPARE(d.altYazi()->text(), u"3 ürün seçildi"_s);
        // A chosen line starts at its full quantity, so another step up stays at 2.5.
        d.degistir(1, +1);
        QCOMPARE(d.secim()[0].second, 2.5);
        // A fractional quantity moves by 0.5, so 2.5 becomes 2.0; the whole 3 of line B moves by 1
        // and becomes 2.0.
        d.degistir(1, -1);
        QCOMPARE(d.secim()[0].second, 2.0);
        d.degistir(2, -1);
        QCOMPARE(d.secim()[2].second, 2.0);
        d.degistir(3, -1); // one step or less: deselected
        QList<qint64> ids;
        for (const auto &k : d.kalemler())
            ids << k.detayId;
        QCOMPARE(ids, (QList<qint64> { 1, 2 }));
        QCOMPARE(SatirTasiSecDialog::miktarMetin(1.5), u"1,5"_s);
        // Here the thousands separator is written, and decimals appear only as far as they are
        // needed.
        QCOMPARE(SatirTasiSecDialog::miktarMetin(1250.5), u"1.250,5"_s);
        QCOMPARE(SatirTasiSecDialog::miktarMetin(2), u"2"_s);
        // A movable line passed in advance is chosen from the start, with its full quantity.
        SatirTasiSecDialog onceden(lines, 2);
        QCOMPARE(onceden.secim().size(), 1);
        QCOMPARE(onceden.secim()[0].second, 3.0);
    }

    // Lines move after the order is saved; the whole order moves and writes its log line.
    void tasima()
    {
        // Kola of "Bahçe 2" holds 2.5: two steps of 0.5 down leave 1.5.
        for (Json &row : f->service().store().table(u"CrSiparisDetay"_s))
            if (row.as_object().at("stokId").to_number<qint64>() == 101)
                row.as_object()["miktar"] = 2.5;
        QVERIFY(ac(2, u"Bahçe 2"_s, 1));
        // Kept as an id because the basket is read again after the move, and an index may then
        // mean another line.
        const qint64 kola = e->sepet().detaylar()[1].id;
        btn(u"btnMasaParcala"_s)->click();
        Route *r = route(u"Masa Parçala — Ürün Seçin"_s);
        QVERIFY(r);
        auto *d = qobject_cast<SatirTasiSecDialog *>(r->content());
        // Kola is chosen before the first line, so it also comes first in the question and in the
        // request.
        d->toggle(kola);
        d->degistir(kola, -1);
        d->degistir(kola, -1);
        d->toggle(e->sepet().detaylar()[0].id);
        d->devamButonu()->click();
        r = route(u"Ürünleri Taşı — Hedef Masa Seçin"_s);
        QVERIFY(r);
        auto *m = qobject_cast<MasaTasiDialog *>(r->content());
        QVERIFY(waitUntil([&] { return !m->yukleniyor(); }));
        // From here on the log holds only what the move itself sends, so the order of the calls
        // can be compared.
        f->service().clearLog();
        QVERIFY(r->findChild<QPushButton *>(u"masa_3"_s));
        r->findChild<QPushButton *>(u"masa_3"_s)->click();
        r = route(u"Ürün Taşı"_s);
        QVERIFY(r);
        QCOMPARE(r->text(), u"1,5 x Kola, 2 x Izgara Köfte seçilen masaya taşınacak. Onaylıyor musunuz?"_s);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Ürünler taşındı."_s));
        QVERIFY(waitUntil([&] { return e && !e->yukleniyor(); }));
        const QStringList sira = yollar();
        // Needed besides the comparison below: a missing save would give index -1, which is
        // smaller than any real position and would pass.
        QVERIFY(sira.indexOf(Paths::cafeSiparisOlustur) >= 0);
        QVERIFY(sira.indexOf(Paths::cafeSiparisOlustur) < sira.indexOf(Paths::satirTasi));
        const JsonArray kalemler = f->service().lastRequest(Paths::satirTasi).json().at("kalemler").as_array();
        QCOMPARE(kalemler.size(), 2u);
        QCOMPARE(kalemler[0].at("detayId").to_number<qint64>(), kola);
        QCOMPARE(kalemler[0].at("miktar").to_number<double>(), 1.5);
        // 2.5 less the 1.5 moved leaves 1.0 of Kola, while the dish moved whole and its line is
        // gone.
        QCOMPARE(e->sepet().detaylar().size(), 2); // Kola's 1.0 and the soup stay

        // The whole order to a free table.
        btn(u"btnMasaTasi"_s)->click();
        r = route(u"Masa Taşı — Hedef Masa Seçin"_s);
        m = qobject_cast<MasaTasiDialog *>(r->content());
        QVERIFY(waitUntil([&] { return !m->yukleniyor(); }));
        r->findChild<QPushButton *>(u"masa_5"_s)->click();
        QVERIFY(route(u"Masa Taşı"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş taşındı."_s));
        // Moving the whole order leaves this table without one, so the screen closes; after moving
        // lines it stayed open and read the order again.
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(loglar().last(), u"Masa taşındı, a@b.c | Sipariş #1 | 2 -> 5"_s);
    }

    // Lines moved, and the order read again answers no order: the screen stays, as a table without one.
    void tasimaSonrasiSiparisYok()
    {
        QVERIFY(ac(2, u"Bahçe 2"_s, 1));
        // Installed after the screen has opened, so the first read still gets the real order and
        // only the read after the move gets this answer. Code 0 with a null object means no order,
        // not a failure.
        f->service().answer(Paths::masaSiparisGetir, Json(JsonObject { { "resultCode", 0 }, { "resultObject", nullptr } }));
        btn(u"btnMasaParcala"_s)->click();
        Route *r = route(u"Masa Parçala — Ürün Seçin"_s);
        QVERIFY(r);
        qobject_cast<SatirTasiSecDialog *>(r->content())->toggle(e->sepet().detaylar()[0].id);
        qobject_cast<SatirTasiSecDialog *>(r->content())->devamButonu()->click();
        r = route(u"Ürünleri Taşı — Hedef Masa Seçin"_s);
        QVERIFY(r);
        auto *m = qobject_cast<MasaTasiDialog *>(r->content());
        QVERIFY(waitUntil([&] { return !m->yukleniyor(); }));
        r->findChild<QPushButton *>(u"masa_3"_s)->click();
        QVERIFY(route(u"Ürün Taşı"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Ürünler taşındı."_s));
        QVERIFY(waitUntil([&] { return !f->service().requests(Paths::masaDurumGuncelle).isEmpty(); }));
        // The table is marked as waiting, the same as when a free table is opened.
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::masaDurumGuncelle).json()), uR"({"id":2,"durum":2})"_s);
        QVERIFY(e && !e->yukleniyor());
        QVERIFY(f->top()->title() != u"Hata"_s);
    }

    // ne selects the branch of the test and genislik the layout. "kategori" runs twice because the
    // categories are a list on the desktop and a strip of chips on the narrow layout.
    void gecisler_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::addColumn<int>("genislik");
        QTest::newRow("menu karti") << u"kart"_s << 1200;
        QTest::newRow("satir cubugu") << u"cubuk"_s << 1200;
        QTest::newRow("kategori listesi") << u"kategori"_s << 1200;
        QTest::newRow("kategori cipi") << u"kategori"_s << 500;
        QTest::newRow("sekme") << u"sekme"_s << 500;
    }
    // Decorations move to their new look (they have started when the change returns), a redraw on
    // the way neither restarts nor loses them, and each ends in the look of its state.
    void gecisler()
    {
        QFETCH(QString, ne);
        QFETCH(int, genislik);
        f->resize(QSize(genislik, 800));
        QVERIFY(ac(3));
        // The cards have to be painted once, so that there is an old look to move away from.
        // Animations are switched on only after that, which keeps the opening itself out of the
        // picture.
        QVERIFY(waitUntil([&] { return e->width() == genislik && e->izgara()->boyananKart() > 0; }));
        Navigator::setAnimationsEnabled(true);
        const auto bitti = [&](const DecorationFade *g) { return waitUntil([&] { return !g->moving(); }); };

        if (ne == u"kart"_s) {
            const TblCrMenu urun = e->sepet().gosterilenMenu().at(0);
            const DecorationFade *g = e->izgara()->kenarGecisi();
            // Changes the basket only; the screen takes it up with aramaUygula(), which serves as
            // the redraw throughout this test. Movement is checked straight after it, before the
            // event loop runs.
            e->sepet().detayEkle(urun);
            e->aramaUygula();
            QVERIFY(g->moving(*urun.stokId));
            // Taken back on the way: it heads back from where it stands.
            e->sepet().detaylar().clear();
            e->aramaUygula();
            // The second redraw with nothing changed is the point of the step: the fade under way
            // must carry on.
            e->aramaUygula();
            QVERIFY(bitti(g));
            QCOMPARE(e->izgara()->kart(0).vurgu, 0.0);
            e->sepet().detayEkle(urun);
            e->aramaUygula();
            QVERIFY(g->moving(*urun.stokId));
            e->aramaUygula();
            QVERIFY(bitti(g));
            QCOMPARE(e->izgara()->kart(0).vurgu, 1.0);
        } else if (ne == u"cubuk"_s) {
            const DecorationFade *g = e->sepetListesi()->cubukGecisi();
            e->sepet().detayEkle(e->sepet().menu().at(0));
            e->sepet().detayEkle(e->sepet().menu().at(1));
            e->aramaUygula();
            // Saving gives the first two lines their ids, so their bars are at rest in the sent
            // look before the next line arrives.
            AWAIT_INTO(const std::optional<qint64> kayit3, e->siparisiKaydet());
            QVERIFY(kayit3.has_value());
            e->aramaUygula();
            QVERIFY(bitti(g));
            // A new line in front, then sent in place: its bar moves, the sent ones stay.
            e->sepet().detayEkle(e->sepet().menu().at(5));
            e->aramaUygula();
            e->sepet().detaylar()[0].id = 999;
            e->aramaUygula();
            // The fade is looked up by the line's new id, although the line was first drawn
            // without one: the change from unsaved to sent has to count as the same bar moving.
            QVERIFY(g->moving(999));
            e->aramaUygula();
            QVERIFY(bitti(g));
            const auto &rows = e->sepetListesi()->satirlar();
            QCOMPARE(rows.size(), 4); // the header and three sent lines
            for (int i = 0; i < rows.size(); ++i)
                QCOMPARE(e->sepetListesi()->cubukSeviyesi(i), 1.0);
        } else if (ne == u"kategori"_s) {
            QWidget *yer = e->mobilMi() ? e->kategoriSeridi() : e->kategoriListesi();
            const QList<KategoriGirisi *> girisler = yer->findChildren<KategoriGirisi *>();
            QVERIFY(girisler.size() > 2);
            QVERIFY(girisler[0]->secili());
            e->kategoriSec(girisler[1]->text());
            // One entry fades out while the other fades in, so both must be moving at once.
            QVERIFY(girisler[0]->gecis()->moving() && girisler[1]->gecis()->moving());
            e->aramaUygula();
            for (KategoriGirisi *g : girisler)
                QVERIFY(bitti(g->gecis()));
            for (int i = 0; i < girisler.size(); ++i) {
                // Flag and painted level are checked separately: a fade that stopped halfway would
                // leave the right entry selected but with a level between 0 and 1.
                QCOMPARE(girisler[i]->secili(), i == 1);
                QCOMPARE(girisler[i]->seciliSeviyesi(), i == 1 ? 1.0 : 0.0);
            }
        } else {
            SatisButonu *urunler = btn(u"sekmeUrunler"_s);
            SatisButonu *sepet = btn(u"sekmeSepet"_s);
            QCOMPARE(urunler->seciliSeviyesi(), 1.0);
            sepet->click();
            QVERIFY(sepet->secimGecisi()->moving() && urunler->secimGecisi()->moving());
            e->aramaUygula();
            // Waits for the end levels themselves, so a redraw that reset or lost the fade would
            // show up here.
            QVERIFY(waitUntil([&] { return sepet->seciliSeviyesi() == 1.0 && urunler->seciliSeviyesi() == 0.0; }));
        }
    }
};

// Supplies main() with an application object and runs the private slots. The moc include after it
// is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestCafeSatis)
#include "tst_cafe_satis.moc"
