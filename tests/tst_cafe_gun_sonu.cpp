// The restaurant's end-of-day report against the stand-in: the figures and the receipt view, the date
// texts, the filters and their late answers, the printout on the bill printer, the workbook and the PDF.

#include "library/classes/esc.pos.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/static.h"
#include "library/classes/xlsx.reader.h"
#include "library/components/progress.ring.h"
#include "library/components/tarih.secim.sheet.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.genel.h"
#include "pages/moduller/cafe.restorant/satis/gun.sonu.raporu.cafe.dialog.h"
#include "platform/doubles.dialogs.h"
#include "servis/cafe.demo.h"
#include "servis/demo.store.h"
#include "support/cafe.printers.h"
#include "support/fixture.h"
#include "support/workbooks.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));
const qint64 kKasa = 3; // the bill printer's id

// A report answer: cash 1000 less 150 paid out, on account 0.004, no products, two categories, a
// name with markup, and four empty sections.
Json ornekRapor()
{
    return JsonObject { { "resultCode", 0 },
        { "resultObject",
            JsonObject { { "depoAdi", "Merkez Depo" }, { "toplamSatis", 1200 }, { "nakit", 1000 }, { "nakitOdeme", 150 },
                { "krediKarti", 200 }, { "krediKartiOdeme", 0 }, { "veresiye", 0.004 },
                { "kategoriSatislari",
                    JsonArray { JsonObject { { "kategori", "A<B&C" }, { "miktar", 2.5 }, { "tutar", 50 } },
                        JsonObject { { "kategori", "Tatlı" }, { "miktar", 3.0 }, { "tutar", 60 } } } } } } };
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// The pieces joined into one run of bytes.
template <class... P> QByteArray baytlar(const P &...parca)
{
    QByteArray out;
    (out.append(parca), ...);
    return out;
}

} // namespace

class TestCafeGunSonu : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<CafePrinters> yazicilar;
    QPointer<GunSonuRaporuCafeDialog> d;

    GunSonuRaporuCafeDialog *ac()
    {
        d = new GunSonuRaporuCafeDialog;
        f->showPage(d);
        if (!waitUntil([&] { return d && !d->yukleniyor(); }))
            return nullptr;
        return d;
    }
    bool snack(const QString &title, const QString &message) { return f->waitForSnack(title, message); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .windowSize = QSize(1200, 900), .demoFirm = true });
        f->clock().set(kSaat);
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm();
        f->service().store().addAccount({ .id = 77, .mail = u"a@b.c"_s, .password = u"sifre"_s, .tamAd = u"Ali Veli"_s });
        QVERIFY(f->signIn(u"a@b.c"_s, u"sifre"_s));
        Static::setAdmin(false);
        Static::yetkiler()["IslemYetkileri"] = JsonObject {};
        Static::genelAyarlar() = JsonObject {};
        yazicilar = std::make_unique<CafePrinters>();
    }
    void cleanup()
    {
        f.reset();
        yazicilar.reset();
        Static::setAdmin(false);
    }

    // The page asks for today, the default branch (1 without the right) and all users; cash less paid
    // out; on account 0.004 hidden on screen; a count of 2.5 and of 3; empty parts say so.
    void ekran()
    {
        f->service().answer(Paths::gunSonuRaporuCafe, ornekRapor());
        QVERIFY(ac());
        QCOMPARE(json::writeText(f->service().lastRequest(Paths::gunSonuRaporuCafe).json()),
            uR"({"tarihBaslangic":"2026-03-14T12:30:00","tarihBitis":"2026-03-14T12:30:00","depoId":1,"personelId":-1})"_s);
        const QStringList s = d->fisSatirlari();
        QVERIFY(s.contains(u"Nakit | 850,00 TL"_s));
        QVERIFY(s.contains(u"Toplam Satış | 1.200,00 TL"_s));
        QVERIFY(!s.join(u'\n').contains(u"Veresiye |"_s));
        QVERIFY(s.contains(u"Bu aralıkta satış kaydı yok"_s));
        QVERIFY(s.contains(u"A<B&C (2,5) | 50,00"_s));
        QVERIFY(s.contains(u"Tatlı (3) | 60,00"_s));
        QCOMPARE(s.count(u"Kayıt yok"_s), 4);
        QVERIFY(s.contains(u"14.03.2026"_s));
        QCOMPARE(d->findChild<QToolButton *>(u"tarihCipi"_s)->toolTip(), u"Bugün"_s);
        QCOMPARE(d->findChild<QToolButton *>(u"depoCipi"_s)->toolTip(), u"Merkez Depo"_s);
        QVERIFY(d->findChild<QToolButton *>(u"tumDepolar"_s)->isVisibleTo(d));
        QVERIFY(!d->findChild<QToolButton *>(u"tumKullanicilar"_s)->isVisibleTo(d));
        // Clearing an "all" filter loads nothing.
        d->tumKullanicilar();
        QCOMPARE(f->service().requests(Paths::gunSonuRaporuCafe).size(), 1);
        d->tumDepolar();
        QVERIFY(waitUntil([&] { return d->cevapSayisi() == 2; }));
        QCOMPARE(d->depoId(), -1);
        QVERIFY(!d->findChild<QToolButton *>(u"tumDepolar"_s)->isVisibleTo(d));
    }

    // 1 to 3 March 2026: an en dash on the chip and in the workbook, a hyphen on the receipt, the
    // printout and in the PDF; the workbook lists on account, the printout does not; markup escaped.
    void aralikVeCiktilar()
    {
        QVERIFY(yazicilar->install(f->service(), { { kKasa, u"Kasa"_s, {}, 1 } }));
        f->service().answer(Paths::gunSonuRaporuCafe, ornekRapor());
        QVERIFY(ac());
        d->araligiAyarla(QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 3), QTime(0, 0)));
        QVERIFY(waitUntil([&] { return d->cevapSayisi() == 2 && !d->yukleniyor(); }));
        QCOMPARE(d->findChild<QToolButton *>(u"tarihCipi"_s)->toolTip(), u"01.03.2026 – 03.03.2026"_s);
        QVERIFY(d->fisSatirlari().contains(u"01.03.2026 - 03.03.2026"_s));

        const QList<QStringList> x = d->excelSatirlari();
        QCOMPARE(x[2], (QStringList { u"Tarih Aralığı"_s, u"01.03.2026 – 03.03.2026"_s }));
        QVERIFY(x.contains(QStringList { u"Veresiye"_s, u"0,00"_s }));
        QVERIFY(x.contains(QStringList { u"Ad"_s, u"Adet"_s, u"Tutar"_s }));
        QVERIFY(!x.contains(QStringList { u"Ürün Bazlı Satış"_s }));

        const QString html = d->raporHtml();
        QVERIFY(html.contains(u"Merkez Depo | 01.03.2026 - 03.03.2026</p>"_s));
        QVERIFY(html.contains(u"<td>A&lt;B&amp;C</td>"_s));
        QVERIFY(!html.contains(u"A<B"_s));
        QVERIFY(html.contains(u"<tr><td>Veresiye</td><td style='text-align:right'>0,00 ₺</td></tr>"_s));
        QVERIFY(!html.contains(u"Personel Bazlı Satış"_s));

        // The printout on the bill printer.
        QTest::mouseClick(d->findChild<QToolButton *>(u"yazdir"_s), Qt::LeftButton);
        QVERIFY(snack(u"Başarılı"_s, u"Rapor yazdırıldı"_s));
        QVERIFY(waitUntil([&] { return yazicilar->at(kKasa)->closedJobs() == 1; }));
        const QByteArray b = yazicilar->at(kKasa)->jobs().front();
        QVERIFY(b.startsWith(baytlar(hex("1B401C2E1B740D1B61011D21011B4501"), "GUN SONU RAPORU\n")));
        QVERIFY(b.contains(baytlar("Merkez Depo\n01.03.2026 - 03.03.2026\n", hex("1B6100"))));
        QVERIFY(b.contains(baytlar(EscPos::donustur(EscPos::solSagMetni(u"Nakit"_s, u"850,00 TL"_s)), "\n")));
        QVERIFY(!b.contains("Veresiye") && !b.contains("URUN BAZLI"));
        QVERIFY(b.contains(baytlar(hex("1B4501"), "KATEGORI BAZLI SATIS\n", hex("1B4500"))));
        QVERIFY(!b.contains("PERSONEL"));
        QVERIFY(b.endsWith(baytlar(hex("1B6101"), "Vorl Rezed\n", hex("0A0A0A0A1D564200"))));

        // The workbook through the file dialog, and a place that cannot be written.
        auto dialogs = std::make_unique<platform::ScriptedFileDialogs>();
        platform::ScriptedFileDialogs *fd = dialogs.get();
        platform::setFileDialogs(std::move(dialogs));
        QTemporaryDir dir;
        const QString yol = dir.filePath(u"alt/cafe-gun-sonu-raporu.xlsx"_s);
        fd->answers = { yol };
        VERIFY_FLOW_ENDS(d->excelOlustur());
        QCOMPARE(fd->asked.front().suggestedName, u"cafe-gun-sonu-raporu.xlsx"_s);
        const std::optional<xlsx::Sheet> sayfa = xlsx::readSheet(fileBytes(yol), nullptr, u"Gün Sonu Raporu"_s);
        QVERIFY(sayfa);
        QCOMPARE(sayfa->text(4, 1), u"1.200,00"_s);
        QCOMPARE(sayfa->text(5, 1), u"850,00"_s);
        fd->answers = { dir.filePath(u"alt"_s) };
        d->excelOlustur();
        QVERIFY(f->waitForTitle(u"Hata"_s));
        QCOMPARE(f->top()->text(), u"Dosya kaydedilemedi: "_s + dir.filePath(u"alt"_s));
        QVERIFY(f->press(u"Tamam"_s));

        // The PDF the service makes goes to the print dialog.
        auto p = std::make_unique<platform::RecordingPrinting>();
        platform::RecordingPrinting *yazici = p.get();
        platform::setPrinting(std::move(p));
        VERIFY_FLOW_ENDS(d->pdfOlustur());
        QCOMPARE(yazici->printed.size(), 1);
        QVERIFY(yazici->printed.front().second.startsWith("%PDF"));
        QCOMPARE(json::stringOr(f->service().lastRequest(Paths::pdfOlusturV2).json(), "html"), html);
    }

    // Without a bill printer: "Yazdırma Hatası" with the service's text.
    void yaziciYok()
    {
        QVERIFY(yazicilar->install(f->service(), { { 1, u"Mutfak"_s, {}, 0 } }));
        QVERIFY(ac());
        QTest::mouseClick(d->findChild<QToolButton *>(u"yazdir"_s), Qt::LeftButton);
        QVERIFY(snack(u"Yazdırma Hatası"_s, u"Hesap yazıcısı tanımlı değil"_s));
        QVERIFY(!d->yazdiriliyor());
    }

    // While printing, "Yazdır" is disabled and reads "Yazdırılıyor..." with a ring in place of its icon.
    void yazdirilirken()
    {
        QVERIFY(yazicilar->install(f->service(), { { kKasa, u"Kasa"_s, {}, 1, testing::CafePrinter::Mode::hung } }));
        QVERIFY(ac());
        auto *b = d->findChild<QToolButton *>(u"yazdir"_s);
        auto *halka = b->findChild<ProgressRing *>();
        QVERIFY(halka && !halka->isVisibleTo(b));
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(waitUntil([&] { return d->yazdiriliyor(); }));
        QCOMPARE(b->text(), u"Yazdırılıyor..."_s);
        QVERIFY(!b->isEnabled());
        QVERIFY(halka->isVisibleTo(b));
        QVERIFY(waitUntil([&] { return !d->yazdiriliyor(); }));
        QCOMPARE(b->text(), u"Yazdır"_s);
        QVERIFY(!halka->isVisibleTo(b));
    }

    // An older filter's answer that comes after a newer one is dropped.
    void gecCevap()
    {
        QVERIFY(ac());
        const auto depoOf = [](const servis::Request &r) {
            const Json body = r.json();
            return json::intOf(*json::member(body, "depoId")).value_or(0);
        };
        f->service().on(Paths::gunSonuRaporuCafe, [depoOf](const servis::Request &r) {
            const qint64 depo = depoOf(r);
            JsonObject o { { "depoAdi", depo == 2 ? "Ankara" : "Merkez" }, { "toplamSatis", depo == 2 ? 222 : 111 } };
            return servis::Reply::json(JsonObject { { "resultCode", 0 }, { "resultObject", o } });
        });
        // The older filter's answer is held until the newer one's has been shown.
        f->service().hold(Paths::gunSonuRaporuCafe, [depoOf](const servis::Request &r) { return depoOf(r) == 1; });
        const int once = d->cevapSayisi();
        d->depoAyarla(1, u"Merkez"_s);
        d->depoAyarla(2, u"Ankara"_s);
        QVERIFY(waitUntil([&] { return d->cevapSayisi() == once + 1; }));
        QCOMPARE(d->rapor().toplamSatis, 222.0);
        f->service().release(Paths::gunSonuRaporuCafe);
        QVERIFY(waitUntil([&] { return d->cevapSayisi() == once + 2; }));
        QCOMPARE(d->rapor().toplamSatis, 222.0);
        QCOMPARE(d->depoAdi(), u"Ankara"_s);
        QVERIFY(!d->yukleniyor());
    }

    // The stand-in computes the figures from the closed orders and their collections, by whole days.
    void servisHesabi()
    {
        servis::cafeGecmisAdisyonlar(f->service().store());
        QVERIFY(ac());
        const auto net
            = [&](qint64 id) { return f->service().store().find(u"CrSiparis"_s, id)->at("netToplam").to_number<double>(); };
        QCOMPARE(d->rapor().nakit, net(101));
        QCOMPARE(d->rapor().krediKarti, net(102));
        QCOMPARE(d->rapor().veresiye, net(103));
        QCOMPARE(d->rapor().toplamSatis, net(101) + net(102) + net(103));
        QCOMPARE(int(d->rapor().bolumler[3].size()), 3);
        d->araligiAyarla(kSaat.addDays(-7), kSaat.addDays(-1));
        QVERIFY(waitUntil([&] { return d->cevapSayisi() == 2 && !d->yukleniyor(); }));
        QCOMPARE(d->rapor().toplamSatis, net(104) + net(105));
    }

    // The date sheet: a preset fills both days, "Uygula" answers them.
    void tarihSheet()
    {
        auto t = TarihSecimSheet::sec(kSaat, kSaat);
        QVERIFY(f->waitForTitle(u"Tarih Aralığı"_s));
        auto *sheet = qobject_cast<TarihSecimSheet *>(f->top()->content());
        QVERIFY(sheet);
        sheet->findChild<QPushButton *>(u"hazirBu Hafta"_s)->click();
        QCOMPARE(sheet->baslangic().date(), QDate(2026, 3, 9));
        QCOMPARE(sheet->bitis().date(), QDate(2026, 3, 14));
        sheet->findChild<QPushButton *>(u"uygula"_s)->click();
        AWAIT_INTO(const auto aralik, std::move(t));
        QVERIFY(aralik);
        QCOMPARE(aralik->first.date(), QDate(2026, 3, 9));
    }
};

QTEST_MAIN(TestCafeGunSonu)
#include "tst_cafe_gun_sonu.moc"
