// The restaurant's service calls against the stand-in over loopback: orders saved whole, the open
// order of a table, table and line moves, the detailed table list, the menu and options, the day.

#include "library/classes/static.h"
#include "library/services/bll.cr.masa.h"
#include "library/services/bll.cr.menu.h"
#include "library/services/bll.cr.siparis.h"
#include "library/services/paths.cafe.h"
#include "servis/demo.store.h"
#include "support/fixture.h"

#include <QTest>
#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

// The store's clock is held at this moment, so time-based results come out the same on each run.
// gunBasiGunSonu expects this very date at midnight, so a new date here needs a new text there.
const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));

// Builds a line that has not been saved, so its id stays at the default. The net and total amounts
// are set one below kdvliTutar so that a header total summed from the wrong column shows up as a
// different number.
TblCrSiparisDetay satir(qint64 stokId, double miktar, double kdvliTutar, qint64 durum = 0)
{
    TblCrSiparisDetay d;
    d.stokId = stokId;
    d.miktar = miktar;
    d.kdvliTutar = kdvliTutar;
    d.netFiyat = kdvliTutar - 1;
    d.toplamTutar = kdvliTutar - 1;
    // The status decides whether the line counts in the header totals: siparisBirKezKaydedilir
    // expects a line with 2 to be left out and a line with 1 to be counted.
    d.satirIkramIptalDurum = durum;
    d.stokAdi = u"Kola"_s; // client-only: never sent
    return d;
}

// Leaves the header's id at its default, which is what the tests send for an order not saved yet.
// Sending a header that already has an id saves that order again.
EntCafeSiparisveDetaylar yeniSiparis(qint64 masaId, QList<TblCrSiparisDetay> satirlar)
{
    EntCafeSiparisveDetaylar s;
    s.fisBaslik.masaId = masaId;
    s.fisBaslik.siparisTuru = 1;
    s.fisBaslik.depoId = 1;
    s.fisDetaylar = std::move(satirlar);
    return s;
}

// Reads the state straight from the store instead of through the client, so a mistake in the
// client's reading cannot hide a wrong state. The row is dereferenced at once, so masaId has to be
// a table that exists in CrMasa.
qint64 masaDurumu(AppFixture &f, qint64 masaId)
{
    return f.service().store().get(u"CrMasa"_s, masaId)->at("durum").to_number<qint64>();
}

// Presses "Tamam" on the alert titled `title` and answers its message.
QString alertKapat(AppFixture &f, const QString &title)
{
    // Kind and title both have to match, so the wait passes over other routes that may be on top
    // meanwhile. If none comes, the empty string returned below makes the caller's comparison
    // fail.
    Route *r = f.waitForTop([&](Route *t) { return t->kind() == Route::Kind::Dialog && t->title() == title; });
    if (!r)
        return {};
    // Taken before the press, because the press answers the alert and the route may not outlive
    // it.
    const QString text = r->text();
    f.press(u"Tamam"_s);
    return text;
}

} // namespace

// Each test, and each data row of one, runs between its own init() and cleanup(), so orders saved
// by one do not reach the next. The calls return tasks; AWAIT_INTO waits for one and declares the
// variable that receives its result.
class TestCafeSiparis : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;

private Q_SLOTS:
    // The order matters: the clock is set before the second seeding so that the seeded rows are
    // dated from it, and signing in comes last, on the finished data. If the sign-in check fails,
    // Qt Test skips the test function.
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .demoFirm = true });
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm(); // again, on the fixed clock
        QVERIFY(f->signIn());
    }
    // Without this reset the next init() would build its new fixture while the old one is still
    // alive, since the assignment destroys the old object only after the new one is made.
    void cleanup() { f.reset(); }

    void bosMasaSiparisi_data()
    {
        QTest::addColumn<qint64>("masaId");
        QTest::addColumn<QString>("cevap"); // the stand-in's "resultObject"
        // Tables 1 and 9 are both free but are answered in different raw forms, an empty header
        // with a line list and a plain null.
        QTest::newRow("bos baslik") << qint64(1) << uR"({"baslik":null,"detaylar":[]})"_s;
        QTest::newRow("null") << qint64(9) << u"null"_s;
    }
    // A free table, answered either way, reads as a header with id 0 and no lines.
    void bosMasaSiparisi()
    {
        QFETCH(qint64, masaId);
        QFETCH(QString, cevap);
        auto task = BllCrSiparis::masaSiparisGetir(masaId);
        AWAIT_INTO(const auto siparis, std::move(task));
        QVERIFY(siparis);
        QCOMPARE(siparis->fisBaslik.id, 0);
        QVERIFY(siparis->fisDetaylar.isEmpty());
        const QByteArray govde = u"{\"id\":%1}"_s.arg(masaId).toUtf8();
        // Sends the same request past the client and compares the raw answer. This proves that the
        // row really met the form it is named for; otherwise both rows could end up testing one
        // form.
        const Json ham = *json::parse(f->service().store().handle(servis::Request { "POST", Paths::masaSiparisGetir, {}, govde })->body);
        QCOMPARE(json::writeText(ham.at("resultObject")), cevap);
        // Neither form may raise an alert: a free table is an ordinary answer.
        QCOMPARE(f->overlayCount(), 0);
    }

    void siparisBirKezKaydedilir()
    {
        // Three lines with (kdvliTutar, toplamTutar, status): (70, 69, 0), (80, 79, 2) and (10, 9,
        // 1). The second one is the cancelled line.
        auto task = BllCrSiparis::siparisOlustur(yeniSiparis(3, { satir(101, 2, 70), satir(106, 1, 80, 2), satir(102, 1, 10, 1) }));
        AWAIT_INTO(const BllCrSiparis::Kayit kaydedilen, std::move(task));
        const std::optional<EntCafeSiparisveDetaylar> &kayit = kaydedilen.siparis;
        QVERIFY(kayit);
        QVERIFY(kayit->fisBaslik.id > 0);
        // Lines answered in the posted order, each with an id; totals over the lines not cancelled.
        QCOMPARE(kayit->fisDetaylar.size(), 3);
        QCOMPARE(kayit->fisDetaylar[0].stokId, 101);
        QCOMPARE(kayit->fisDetaylar[1].stokId, 106);
        for (const auto &d : kayit->fisDetaylar)
            QVERIFY(d.id > 0);
        // 70 + 10 = 80 with the line of status 2 left out; the two totals below sum the lower
        // amounts, 69 + 9 = 78.
        QCOMPARE(kayit->fisBaslik.netToplam, 80.0);
        QCOMPARE(kayit->fisBaslik.toplam, 78.0);
        QCOMPARE(kayit->fisBaslik.araToplam, 78.0);
        QCOMPARE(masaDurumu(*f, 3), 1);
        const Json gonderilen = f->service().lastRequest(Paths::cafeSiparisOlustur).json();
        QVERIFY(!gonderilen.at("fisDetaylar").at(0).as_object().contains("stokAdi"));

        // Saved again with one new line: the saved lines keep their ids, nothing is doubled.
        EntCafeSiparisveDetaylar ikinci = *kayit;
        // The new line goes in front, so the saved lines shift by one: the line that was at index
        // 0 has to keep its id at index 1. Ids handed out again by position would fail here.
        ikinci.fisDetaylar.prepend(satir(103, 1, 60));
        auto task2 = BllCrSiparis::siparisOlustur(ikinci);
        AWAIT_INTO(const BllCrSiparis::Kayit kaydedilen2, std::move(task2));
        const std::optional<EntCafeSiparisveDetaylar> &kayit2 = kaydedilen2.siparis;
        QVERIFY(kayit2);
        QCOMPARE(kayit2->fisBaslik.id, kayit->fisBaslik.id);
        QCOMPARE(kayit2->fisDetaylar[1].id, kayit->fisDetaylar[0].id);
        // The 80 from before plus the new line's 60.
        QCOMPARE(kayit2->fisBaslik.netToplam, 140.0);
        auto oku = BllCrSiparis::masaSiparisGetir(3);
        AWAIT_INTO(const auto acik, std::move(oku));
        QVERIFY(acik);
        QCOMPARE(acik->fisBaslik.id, kayit->fisBaslik.id);
        // Three lines and the added one: the cancelled line is left out of the totals but stays in
        // the order that is read back.
        QCOMPARE(acik->fisDetaylar.size(), 4);
        QCOMPARE(acik->fisDetaylar[0].stokId, 103);
    }

    void ikinciSiparisReddedilir()
    {
        // "Bahçe 2" holds the seeded open order: a second new order is refused with the service's text.
        auto task = BllCrSiparis::siparisOlustur(yeniSiparis(2, { satir(101, 1, 35) }));
        // The alert is answered before the result is awaited, since the call may not finish while
        // its dialog is open.
        QCOMPARE(alertKapat(*f, u"Hata"_s), u"Masada açık bir sipariş var."_s);
        AWAIT_INTO(const BllCrSiparis::Kayit taskSonuc, std::move(task));
        QVERIFY(!taskSonuc.siparis);
        // A refusal is still an answer, so yanitsiz stays false although there is no order. A
        // caller can tell the two outcomes apart by this flag.
        QVERIFY(!taskSonuc.yanitsiz);
    }

    // A failed read gives an empty result, whereas a free table gives a result whose header id is
    // 0. Mixing them up would make an occupied table look free after a service error.
    void okumaHatasiSiparisYokDegildir()
    {
        f->service().fail(Paths::masaSiparisGetir, servis::Reply::error(500, "x"));
        auto task = BllCrSiparis::masaSiparisGetir(2);
        AWAIT_INTO(const auto taskSonuc, std::move(task));
        QVERIFY(!taskSonuc);
    }

    void masaTasi_data()
    {
        QTest::addColumn<qint64>("hedef");
        QTest::addColumn<QString>("cevap"); // scripted "resultObject", or "" for the stand-in's own
        QTest::addColumn<bool>("sonuc");
        // Table 7 is free and table 4 is occupied. The three scripted rows cover how the result is
        // read: false and null mean not moved, while the number 1 counts as true.
        QTest::newRow("bos masa") << qint64(7) << QString() << true;
        QTest::newRow("dolu masa") << qint64(4) << QString() << false;
        QTest::newRow("false") << qint64(7) << u"false"_s << false;
        QTest::newRow("null") << qint64(7) << u"null"_s << false;
        QTest::newRow("sayi") << qint64(7) << u"1"_s << true;
    }
    void masaTasi()
    {
        QFETCH(qint64, hedef);
        QFETCH(QString, cevap);
        QFETCH(bool, sonuc);
        if (!cevap.isEmpty())
            f->service().answer(Paths::masaTasi, Json(JsonObject { { "resultCode", 0 }, { "resultObject", *json::parse(cevap.toUtf8()) } }));
        auto task = BllCrSiparis::masaTasi(1, hedef);
        AWAIT_INTO(const auto taskSonuc, std::move(task));
        QCOMPARE(taskSonuc, sonuc);
        const Json body = f->service().lastRequest(Paths::masaTasi).json();
        QCOMPARE(json::writeText(body), uR"({"siparisId":1,"yeniMasaId":%1,"kullaniciId":0})"_s.arg(hedef));
        // A scripted answer never reaches the store, so table states are checked only for the
        // store's own answers. After a move table 2 drops to 0 and the target becomes 1; after a
        // refusal both stay at 1, as table 4 was occupied already.
        if (cevap.isEmpty()) {
            QCOMPARE(masaDurumu(*f, 2), sonuc ? 0 : 1);
            QCOMPARE(masaDurumu(*f, hedef), 1);
        }
    }

    void satirTasi()
    {
        // Order 1 on "Bahçe 2": 2 x Izgara Köfte, 2 x Kola, 1 x Mercimek Çorbası.
        auto oku = BllCrSiparis::masaSiparisGetir(2);
        AWAIT_INTO(const auto kaynak, std::move(oku));
        QVERIFY(kaynak && kaynak->fisDetaylar.size() == 3);
        // Refers into kaynak, a copy read before any move. Its quantity therefore still says 2
        // after one cola has gone, which the last step below has to allow for.
        const auto &kola = kaynak->fisDetaylar[1];
        QCOMPARE(kola.stokAdi, u"Kola"_s);

        // Half of the cola to a free table: a new order there, the amounts shared by quantity.
        auto t1 = BllCrSiparis::satirTasi({ { kola.id, 1, u"Kola"_s } }, u"demo@vorlrezed.test"_s, 1, 1, 7);
        AWAIT_INTO(const auto c1, std::move(t1));
        QVERIFY(c1);
        QCOMPARE(c1->at("basarili"), Json(true));
        QCOMPARE(c1->at("kaynakKapandi"), Json(false));
        const Json body = f->service().lastRequest(Paths::satirTasi).json();
        // The item's name is given to the call but does not travel: an entry in the body holds
        // just the line id and the quantity.
        QCOMPARE(json::writeText(body),
            uR"({"siparisId":1,"yeniMasaId":7,"kullaniciId":1,"kullaniciAdi":"demo@vorlrezed.test","kalemler":[{"detayId":%1,"miktar":1.0}]})"_s.arg(kola.id));
        auto hedefOku = BllCrSiparis::masaSiparisGetir(7);
        AWAIT_INTO(const auto hedef, std::move(hedefOku));
        // The source order has id 1, so a greater id shows that the free table received an order
        // of its own.
        QVERIFY(hedef && hedef->fisBaslik.id > 1);
        QCOMPARE(hedef->fisDetaylar.size(), 1);
        QCOMPARE(hedef->fisDetaylar[0].miktar, 1.0);
        // Moving one of two colas takes half of the line's amount, which is 35.
        QCOMPARE(hedef->fisDetaylar[0].kdvliTutar, 35.0);
        QCOMPARE(hedef->fisBaslik.netToplam, 35.0);
        QCOMPARE(masaDurumu(*f, 7), 1);

        // A quantity above the line's is refused; nothing moves.
        auto t2 = BllCrSiparis::satirTasi({ { kola.id, 1.5, u"Kola"_s } }, u"x"_s, 1, 1, 7);
        AWAIT_INTO(const auto t2Sonuc, std::move(t2));
        QVERIFY(!t2Sonuc);

        // Everything else: the source order closes and its table is free.
        QList<SatirTasiKalemi> hepsi;
        for (const auto &d : kaynak->fisDetaylar)
            hepsi.append({ d.id, d.id == kola.id ? 1.0 : *d.miktar, {} });
        auto t3 = BllCrSiparis::satirTasi(hepsi, u"x"_s, 1, 1, 7);
        AWAIT_INTO(const auto c3, std::move(t3));
        QVERIFY(c3);
        QCOMPARE(c3->at("kaynakKapandi"), Json(true));
        QCOMPARE(masaDurumu(*f, 2), 0);
        auto bos = BllCrSiparis::masaSiparisGetir(2);
        AWAIT_INTO(const auto bosSonuc, std::move(bos));
        QCOMPARE(bosSonuc->fisBaslik.id, 0);
        auto son = BllCrSiparis::masaSiparisGetir(7);
        AWAIT_INTO(const auto sonSonuc, std::move(son));
        // One cola from the first move plus three lines from the last: the second cola arrives as
        // a line of its own and is not merged with the first.
        QCOMPARE(sonSonuc->fisDetaylar.size(), 4);
    }

    void durumGuncelleVeKapat()
    {
        auto t1 = BllCrSiparis::masaDurumGuncelle(1, 2);
        AWAIT_INTO(const auto t1Sonuc, std::move(t1));
        QVERIFY(t1Sonuc);
        QCOMPARE(masaDurumu(*f, 1), 2);
        // Order 2 sits on table 4, so closing the order has to free that table.
        auto t2 = BllCrSiparis::siparisKapat(2);
        AWAIT_INTO(const auto t2Sonuc, std::move(t2));
        QVERIFY(t2Sonuc);
        QCOMPARE(masaDurumu(*f, 4), 0);
        auto t3 = BllCrSiparis::siparisKapat(2); // already closed: refused
        AWAIT_INTO(const auto t3Sonuc, std::move(t3));
        QVERIFY(!t3Sonuc);
    }

    void detayliListe()
    {
        BllCrMasa bll;
        QCOMPARE(bll.depoId(), 1);
        auto task = bll.listeleModelDetayli();
        AWAIT_INTO(const auto masalar, std::move(task));
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::masaListeleDetayli).json()), uR"({"aranan":"","depoId":1})"_s);
        // Nine of the eleven tables belong to branch 1; the call without a branch further down
        // returns all eleven.
        QCOMPARE(masalar.size(), 9); // the main branch only
        const EntMasaListeDetay &bahce2 = masalar[1];
        QCOMPARE(bahce2.masaAdi, u"Bahçe 2"_s);
        QCOMPARE(bahce2.durum, 1);
        QCOMPARE(bahce2.acikSiparisSayisi, 1);
        QCOMPARE(bahce2.acikSiparisId, 1);
        QCOMPARE(bahce2.sonSiparisDk, 75);
        QVERIFY(bahce2.bekleyenTutar > 0);
        QCOMPARE(masalar[0].acikSiparisSayisi, 0);
        // A table without an open order has no minutes at all. Zero would read as an order placed
        // just now.
        QCOMPARE(masalar[0].sonSiparisDk, std::nullopt);
        QCOMPARE(masalar[6].masaBolge, std::nullopt);

        // Without a default branch: "depoId" 0, every table.
        Static::yetkiler()["IslemYetkileri"] = JsonObject {};
        BllCrMasa tum;
        auto t2 = tum.listeleModelDetayli();
        AWAIT_INTO(const auto t2Sonuc, std::move(t2));
        QCOMPARE(t2Sonuc.size(), 11);
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::masaListeleDetayli).json()), uR"({"aranan":"","depoId":0})"_s);
    }

    void masaKaydet()
    {
        BllCrMasa bll;
        TblCrMasa yeni;
        yeni.masaAdi = u"Teras 2"_s;
        yeni.depoId = 1;
        auto t1 = bll.ekleGuncelle(yeni);
        AWAIT_INTO(const auto kayit, std::move(t1));
        QVERIFY(kayit && kayit->id > 0);
        QCOMPARE(kayit->masaAdi, u"Teras 2"_s);
        auto t2 = bll.ekleGuncelle(TblCrMasa {}); // no name: refused
        QCOMPARE(alertKapat(*f, u"Hata"_s), u"Masa adı boş olamaz."_s);
        AWAIT_INTO(const auto t2Sonuc, std::move(t2));
        QVERIFY(!t2Sonuc);
        auto t3 = bll.listele();
        AWAIT_INTO(const auto t3Sonuc, std::move(t3));
        // Eleven seeded tables plus "Teras 2"; the nameless one must not have been stored. This
        // plain list sends no branch in its body, unlike the detailed one.
        QCOMPARE(t3Sonuc.size(), size_t(12));
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::masaListele).json()), uR"({"aranan":""})"_s);
    }

    void menuVeOzellikler()
    {
        BllCrMenu bll;
        auto t1 = bll.listele(false);
        AWAIT_INTO(const auto menu, std::move(t1));
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::menuListele).json()), uR"({"aranan":"","depoId":1})"_s);
        QCOMPARE(menu.size(), 8);
        QCOMPARE(menu[0].stokAdi, u"Kola"_s);
        QCOMPARE(menu[0].urunFiyatKdvDahil, 35.0);
        QCOMPARE(menu[3].aciklamaGrupId, 1);
        // Group 1 is the one that the menu item at index 3 refers to, so this follows the path
        // from an item to its options.
        auto t2 = BllCrOzellikler::listele(1);
        AWAIT_INTO(const auto ozellikler, std::move(t2));
        QCOMPARE(ozellikler.size(), 4);
        QCOMPARE(ozellikler[2].aciklama, u"Acılı"_s);
        QCOMPARE(ozellikler[2].ekFiyatKdvDahil, 5.0);
        QCOMPARE(ozellikler[0].siparisGrupAdi, u"Pişirme"_s);
    }

    void gunBasiGunSonu()
    {
        // Both helpers call the store directly, without the client, because the subject here is
        // how the test service itself keeps the day.
        const auto gun = [&] {
            const Json c = *json::parse(f->service().store().handle(servis::Request { "POST", u"/Tanimlar/DepoGetirId"_s, {}, R"({"id":1})" })->body);
            return json::writeText(c.at("resultObject").at("gunTarihi"));
        };
        const auto gunSonu = [&](int tur) {
            const QByteArray body = QByteArray(R"({"tur":)") + QByteArray::number(tur) + R"(,"kullaniciId":1,"depoId":1,"kullaniciAdi":"x"})";
            return json::writeText(*json::parse(f->service().store().handle(servis::Request { "POST", Paths::gunSonuYap, {}, body })->body));
        };
        // Kind 1 ends the day and clears the branch's date; kind 0 starts one, dated from the held
        // clock with its 12:30 cut back to midnight.
        QCOMPARE(gunSonu(1), uR"({"resultCode":0,"resultMessage":"","resultObject":true})"_s);
        QCOMPARE(gun(), u"null"_s);
        gunSonu(0);
        QCOMPARE(gun(), u"\"2026-03-14T00:00:00\""_s);
    }
};

QTEST_MAIN(TestCafeSiparis)
#include "tst_cafe_siparis.moc"
