// The restaurant's bills against the stand-in: the list's body and rows, the row chooser, the bill's
// receipt and log with their own totals, the reprint on the bill printer, and the invoicing dialog
// with the invoices it makes.

#include "library/classes/navigator.h"
#include "library/classes/static.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.detay.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.fatura.dialog.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.listele.h"
#include "servis/cafe.demo.h"
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "support/cafe.printers.h"
#include "support/fixture.h"
#include "support/page.driver.h"
#include "yardimci/pim.mobile.list.card.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));
const qint64 kHesapYazicisi = 3; // the bill printer's id

// A line of a stored order.
JsonObject satir(qint64 id, const char *ad, double miktar, double birimFiyat, double kdvOrani, double toplam, double indirim,
    double kdv, double kdvli, int durum, const char *tarih)
{
    return { { "id", id }, { "siparisId", 7 }, { "stokId", 100 + id }, { "stokAdi", ad }, { "miktar", miktar },
        { "birimFiyat", birimFiyat }, { "kdvOrani", kdvOrani }, { "toplamTutar", toplam }, { "indirimTutari", indirim },
        { "kdvTutari", kdv }, { "kdvliTutar", kdvli }, { "satirIkramIptalDurum", durum }, { "aciklamalar", "" },
        { "birimAciklamasi", "Adet" }, { "tarih", tarih ? Json(tarih) : Json(nullptr) } };
}

// Order 7: a line with a discount at 12:05, a complimentary line of 1.5 without a time (its
// discount is not shown), a cancelled line at 11:50 (left out of every total).
void siparis7(servis::DemoStore &s, Json fisNo, Json tarih)
{
    s.save(u"CrSiparis"_s,
        { { "id", 7 }, { "fisNo", fisNo }, { "tarih", tarih }, { "siparisTuru", 1 }, { "masaId", 1 }, { "cariId", 0 },
            { "depoId", 1 }, { "kapali", true } });
    s.save(u"CrSiparisDetay"_s, satir(70, "Köfte", 2, 25, 20, 50, 5, 9, 54, 0, "2026-03-14T12:05:00"));
    s.save(u"CrSiparisDetay"_s, satir(71, "Su", 1.5, 10, 10, 15, 3, 1.5, 16.5, 1, nullptr));
    s.save(u"CrSiparisDetay"_s, satir(72, "Çay", 1, 50, 20, 50, 0, 10, 60, 2, "2026-03-14T11:50:00"));
}

} // namespace

class TestCafeAdisyon : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<CafePrinters> yazicilar;

    AdisyonListele *liste()
    {
        auto *l = new AdisyonListele(1);
        f->showPage(l);
        return loaded(l) ? l : nullptr;
    }
    AdisyonDetay *detay(int gorunum, Json satir)
    {
        auto *d = new AdisyonDetay(7, gorunum, std::move(satir));
        f->showPage(d);
        return waitUntil([d] { return !d->yukleniyor(); }) ? d : nullptr;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .windowSize = QSize(1280, 900), .demoFirm = true });
        f->clock().set(kSaat);
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm();
        servis::cafeGecmisAdisyonlar(f->service().store());
        QVERIFY(f->signIn());
        Static::setAdmin(false);
        Static::yetkiler()["IslemYetkileri"] = JsonObject {};
        Static::sistemAyarlari() = JsonObject {};
        yazicilar = std::make_unique<CafePrinters>();
    }
    void cleanup()
    {
        f.reset();
        yazicilar.reset();
        Static::sistemAyarlari() = JsonObject {};
    }

    // The body in its key order (the branch 1 without the right, the last 30 days to now); the demo's
    // paid bills of the branch newest first, with their state pill.
    void liste_govde()
    {
        AdisyonListele *l = liste();
        QVERIFY(l);
        QCOMPARE(json::writeText(lastJson(*f, Paths::adisyonListele)),
            uR"({"aranan":"","cariId":-1,"tarih1":"2026-02-12T12:30:00.000","tarih2":"2026-03-14T12:30:00.000","masaDurum":1,"depoId":1})"_s);
        QCOMPARE(l->rows().size(), size_t(6));
        QCOMPARE(Api::text(l->rows().front(), "fisNo").left(6), u"AD0001"_s);
        QCOMPARE(l->table()->columns().size(), 15);
        QCOMPARE(l->table()->columns().at(3).title, u"Fatura Durumu"_s);
        QCOMPARE(l->rangeButton()->text(), u"12.02.2026 – 14.03.2026"_s);
        QVERIFY(l->findChild<QWidget *>(u"faturalaButonu"_s));

        // A search goes in the body; the stand-in finds the bill by its table.
        l->setSearchText(u"Teras"_s);
        l->reload();
        QVERIFY(loaded(l, 2));
        QCOMPARE(l->rows().size(), size_t(1));
        QCOMPARE(Api::text(l->rows().front(), "masaAdi"), u"Teras 1"_s);
    }

    // Below 700 px the bills are cards: the kind chip ("-" in blue-grey for an unknown kind), the
    // invoiced chip, the number ("-" without one) and the net total; the table with its area (none
    // without a table) and the account; the note; the time ("-" when not a date), the discount only
    // above 0. A tap on the card's content still opens the chooser.
    void kartlar()
    {
        f->resize(QSize(600, 900));
        f->service().answer(Paths::adisyonListele,
            JsonObject { { "resultCode", 0 },
                { "resultObject",
                    JsonArray { JsonObject { { "id", 1 }, { "fisNo", "A1" }, { "siparisTuru", 2 }, { "esitlemeSaglandi", 1 },
                                    { "masaAdi", "Bahçe 1" }, { "masaBolge", "Bahçe" }, { "netToplam", 120.5 }, { "indirimToplam", "0" },
                                    { "tarih", "2026-03-14T11:05:00" } },
                        JsonObject { { "id", 2 }, { "siparisTuru", 4 }, { "masaBolge", "Salon" }, { "cariAciklama", "Ali" },
                            { "netToplam", "80" }, { "indirimToplam", 7.5 }, { "genelAciklama", "Acil" }, { "tarih", "dün" } },
                        JsonObject { { "id", 3 }, { "siparisTuru", 3 }, { "indirimToplam", "abc" } } } } });
        AdisyonListele *l = liste();
        QVERIFY(l);
        QVERIFY(l->mobileView());
        QTRY_COMPARE(l->cards().size(), 3);
        // The text of the card's part of this name; "yok" when the card has none.
        const auto yazi = [](PimMobileListCard *c, const char *ad) -> QString {
            QWidget *w = c->findChild<QWidget *>(QString::fromLatin1(ad));
            if (auto *q = qobject_cast<QLabel *>(w))
                return q->text();
            if (auto *e = qobject_cast<PimElidedLabel *>(w))
                return e->text();
            if (auto *v = qobject_cast<PimMobileChipView *>(w))
                return v->text();
            return u"yok"_s;
        };
        const QStringList parcalar { u"turCipi"_s, u"faturaCipi"_s, u"fisNo"_s, u"netToplam"_s, u"masa"_s, u"cari"_s,
            u"aciklama"_s, u"tarih"_s, u"indirim"_s };
        const auto kart = [&](int i) {
            QStringList t;
            for (const QString &p : parcalar)
                t << yazi(l->cards().at(i), p.toLatin1().constData());
            return t;
        };
        QCOMPARE(kart(0),
            (QStringList { u"Paket"_s, u"Faturalandı"_s, u"A1"_s, u"120,50"_s, u"Bahçe 1 • Bahçe"_s, u"yok"_s, u"yok"_s,
                u"14.03.2026 11:05"_s, u"yok"_s }));
        QCOMPARE(kart(1),
            (QStringList { u"-"_s, u"yok"_s, u"-"_s, u"80,00"_s, u"yok"_s, u"Ali"_s, u"Acil"_s, u"-"_s, u"İnd: 7,50"_s }));
        QCOMPARE(kart(2),
            (QStringList { u"Al Götür"_s, u"yok"_s, u"-"_s, u"0,00"_s, u"yok"_s, u"yok"_s, u"yok"_s, u"-"_s, u"yok"_s }));
        PimMobileListCard *a = l->cards().at(0);
        QCOMPARE(a->findChild<PimMobileChipView *>(u"turCipi"_s)->color(), Theme::color(Theme::Role::indigo));
        QCOMPARE(l->cards().at(1)->findChild<PimMobileChipView *>(u"turCipi"_s)->color(), Theme::color(Theme::Role::blueGreyDark));
        QCOMPARE(a->findChild<QLabel *>(u"netToplam"_s)->palette().color(QPalette::WindowText), Theme::color(Theme::Role::billTotal));
        QCOMPARE(l->cards().at(1)->findChild<QLabel *>(u"indirim"_s)->palette().color(QPalette::WindowText),
            Theme::color(Theme::Role::orange));
        QVERIFY(a->findChild<PimElidedLabel *>(u"masa"_s)->maximumWidth() <= 240);
        QVERIFY(l->findChild<QWidget *>(u"faturalaButonu"_s)->isVisible());

        QTest::mouseClick(a, Qt::LeftButton, {}, a->body()->geometry().center());
        QVERIFY(f->waitForTop([](Route *r) { return r->buttonCaptions().contains(u"İzleme Kayıtları"_s); }));
    }

    // Cards without rows: the bills' own empty state under a gap of 18 % of the window's height; any
    // other list keeps the kit's "Kayıt bulunamadı" alone.
    void bosDurum_data()
    {
        QTest::addColumn<bool>("adisyon");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("ipucu"); // "" none
        QTest::newRow("adisyon") << true << u"Adisyon bulunamadı"_s << u"Tarih aralığını veya arama kriterini değiştirin"_s;
        QTest::newRow("kit") << false << u"Kayıt bulunamadı"_s << QString();
    }
    void bosDurum()
    {
        QFETCH(bool, adisyon);
        QFETCH(QString, baslik);
        QFETCH(QString, ipucu);
        f->resize(QSize(600, 900));
        f->service().answer(Paths::adisyonListele, JsonObject { { "resultCode", 0 }, { "resultObject", JsonArray {} } });
        ListPage *l = adisyon ? static_cast<ListPage *>(new AdisyonListele(1))
                              : new ListPage({ .path = Paths::adisyonListele, .card = { .title = u"fisNo"_s } });
        f->showPage(l);
        QVERIFY(loaded(l));
        QTRY_VERIFY(l->findChild<QLabel *>(u"bosListe"_s));
        QCOMPARE(l->findChild<QLabel *>(u"bosListe"_s)->text(), baslik);
        auto *ipucuEtiketi = l->findChild<QLabel *>(u"bosDurumIpucu"_s);
        QCOMPARE(ipucuEtiketi ? ipucuEtiketi->text() : QString(), ipucu);
        QCOMPARE(bool(l->findChild<QLabel *>(u"bosDurumIkonu"_s)), adisyon);
        if (adisyon) {
            // The gap: the title's top lies below 18 % of the window's height.
            QWidget *kutu = l->findChild<QWidget *>(u"bosDurum"_s);
            QVERIFY(kutu->layout()->itemAt(0)->spacerItem());
            QCOMPARE(kutu->layout()->itemAt(0)->spacerItem()->sizeHint().height(), int(l->window()->height() * 0.18));
        }
    }

    // Pulled down on the cards (a wheel up at the top, or F5 on a card) the list loads again; a wheel
    // down, or up while scrolled down, does not.
    void yenile_data()
    {
        QTest::addColumn<QString>("olay"); // "yukari", "asagi", "yukari kaydirilmis", "F5"
        QTest::addColumn<bool>("yuklenir");
        QTest::newRow("tekerlek yukarı") << u"yukari"_s << true;
        QTest::newRow("tekerlek aşağı") << u"asagi"_s << false;
        QTest::newRow("kaydırılmışken yukarı") << u"yukari kaydirilmis"_s << false;
        QTest::newRow("F5") << u"F5"_s << true;
    }
    void yenile()
    {
        QFETCH(QString, olay);
        QFETCH(bool, yuklenir);
        f->resize(QSize(600, 900));
        JsonArray satirlar;
        for (int i = 1; i <= 30; ++i)
            satirlar.push_back(JsonObject { { "id", i }, { "fisNo", json::fromQString(u"A%1"_s.arg(i)) }, { "siparisTuru", 1 } });
        f->service().answer(Paths::adisyonListele, JsonObject { { "resultCode", 0 }, { "resultObject", satirlar } });
        AdisyonListele *l = liste();
        QVERIFY(l);
        QTRY_COMPARE(l->cards().size(), 30);
        auto *alan = l->findChild<QScrollArea *>(u"kartListesi"_s);
        QVERIFY(alan);
        QTRY_VERIFY(alan->verticalScrollBar()->maximum() > 0);
        if (olay == u"F5"_s) {
            QKeyEvent tus(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
            QCoreApplication::sendEvent(l->cards().at(0), &tus);
        } else {
            if (olay.endsWith(u"kaydirilmis"_s))
                alan->verticalScrollBar()->setValue(alan->verticalScrollBar()->maximum());
            const QPointF orta = QRectF(alan->viewport()->rect()).center();
            QWheelEvent tekerlek(orta, alan->viewport()->mapToGlobal(orta), QPoint(), QPoint(0, olay.startsWith(u"yukari"_s) ? 120 : -120),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(alan->viewport(), &tekerlek);
        }
        QCOMPARE(l->loadInFlight(), yuklenir);
        if (yuklenir)
            QVERIFY(loaded(l, 2));
        QCOMPARE(f->service().requests(Paths::adisyonListele).size(), yuklenir ? 2 : 1);
    }

    // A quick range ends at the end of its last day, as on every list.
    void liste_hizliAralik()
    {
        AdisyonListele *l = liste();
        QVERIFY(l);
        l->quickRange(u"Bu Ay"_s);
        l->applyFilters();
        QVERIFY(loaded(l, 2));
        const Json body = lastJson(*f, Paths::adisyonListele);
        QCOMPARE(Api::text(body, "tarih1"), u"2026-03-01T00:00:00.000"_s);
        QCOMPARE(Api::text(body, "tarih2"), u"2026-03-31T23:59:59.999"_s);
    }

    // The chooser first; then a row's order: "id", else "siparisId"; a row without one says so
    // whatever was chosen, a dismissed chooser on a row with one does nothing.
    void satirClick_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<QString>("secim"); // "" dismisses
        QTest::addColumn<qint64>("acilan"); // 0: nothing opens
        QTest::addColumn<bool>("uyari");
        QTest::newRow("siparisId 7 incele") << uR"({"siparisId":7,"fisNo":"X7"})"_s << u"İncele"_s << qint64(7) << false;
        QTest::newRow("id 7.9 log") << uR"({"id":7.9})"_s << u"İzleme Kayıtları"_s << qint64(7) << false;
        QTest::newRow("idsiz incele") << uR"({"fisNo":"X"})"_s << u"İncele"_s << qint64(0) << true;
        QTest::newRow("idsiz kapatildi") << uR"({"fisNo":"X"})"_s << QString() << qint64(0) << true;
        QTest::newRow("idli kapatildi") << uR"({"id":5})"_s << QString() << qint64(0) << false;
    }
    void satirClick()
    {
        QFETCH(QString, satir);
        QFETCH(QString, secim);
        QFETCH(qint64, acilan);
        QFETCH(bool, uyari);
        siparis7(f->service().store(), "AD7", "2026-03-14T12:10:00");
        AdisyonListele *l = liste();
        QVERIFY(l);
        l->satirClick(*json::parse(satir.toUtf8()));
        Route *secici = f->waitForTop([](Route *r) { return r->buttonCaptions().contains(u"İzleme Kayıtları"_s); });
        QVERIFY(secici);
        if (secim.isEmpty())
            secici->pop();
        else
            QVERIFY(secici->pressButton(secim));
        if (uyari)
            QVERIFY(f->waitForSnack(u"Uyarı"_s, u"Sipariş bulunamadı."_s));
        if (acilan) {
            auto *d = topContent<AdisyonDetay>(*f);
            QVERIFY(d);
            QTRY_VERIFY(!d->yukleniyor());
            QCOMPARE(json::writeText(lastJson(*f, Paths::cafeSiparisveDetaylari)), u"{\"id\":7}"_s);
            QCOMPARE(d->title(), secim == u"İncele"_s ? u"Adisyon Detayı"_s : u"İzleme Kayıtları"_s);
        } else {
            QTRY_VERIFY(f->top() && !f->top()->buttonCaptions().contains(u"İzleme Kayıtları"_s));
            QVERIFY(!qobject_cast<AdisyonDetay *>(f->top()->content()));
            QCOMPARE(f->service().requests(Paths::cafeSiparisveDetaylari).size(), 0);
        }
        bool uyariGeldi = false;
        for (const AppFixture::ShownSnack &s : f->snacks())
            uyariGeldi |= s.message == u"Sipariş bulunamadı."_s;
        QCOMPARE(uyariGeldi, uyari);
    }

    // The receipt: the discount line, "İKRAM" without its discount, 1.50, the cancelled line left out
    // of the lines and totals; the number and date from the row, else the header, else "-".
    void fis_data()
    {
        QTest::addColumn<QString>("satir");
        QTest::addColumn<bool>("baslikta"); // the header has a number and a date
        QTest::addColumn<QString>("masaSatiri");
        QTest::addColumn<QString>("fisNo");
        QTest::newRow("satirdan") << uR"({"fisNo":"R1","masaAdi":"Bahçe 1","cariAciklama":"Ali","tarih":"2026-03-14T13:15:00"})"_s << true
                                  << u"MASA: Bahçe 1 | 14.03.2026 13:15"_s << u"R1"_s;
        QTest::newRow("basliktan") << u"{}"_s << true << u"MASA: - | 14.03.2026 12:10"_s << u"H7"_s;
        QTest::newRow("hicbiri") << u"{}"_s << false << u"MASA: - | -"_s << u"-"_s;
    }
    void fis()
    {
        QFETCH(QString, satir);
        QFETCH(bool, baslikta);
        QFETCH(QString, masaSatiri);
        QFETCH(QString, fisNo);
        siparis7(f->service().store(), baslikta ? Json("H7") : Json(nullptr), baslikta ? Json("2026-03-14T12:10:00") : Json(nullptr));
        AdisyonDetay *d = detay(AdisyonDetay::fatura, *json::parse(satir.toUtf8()));
        QVERIFY(d);
        const QStringList s = d->fisSatirlari();
        QVERIFY2(s.contains(masaSatiri), qPrintable(s.join(u'\n')));
        QCOMPARE(d->fisNo(), fisNo);
        QCOMPARE(d->findChild<QLabel *>(u"altBaslik"_s)->text(), fisNo);
        QCOMPARE(s.contains(u"Fiş No: "_s + fisNo), fisNo != u"-"_s);
        QCOMPARE(s.contains(u"Cari : Ali"_s), satir.contains(u"Ali"_s));
        const QStringList beklenen { u"Köfte 2 x 30,00 | 54,00"_s, u"   İndirim | -5,00"_s, u"Su 1,5 x 11,00 | İKRAM"_s,
            QString(48, u'-'), u"ARA TOPLAM | 65,00"_s, u"İNDİRİM | -8,00"_s, u"KDV | 10,50"_s, u"GENEL TOPLAM | 70,50"_s };
        const qsizetype bas = s.indexOf(beklenen.front());
        QVERIFY2(bas > 0, qPrintable(s.join(u'\n')));
        QCOMPARE(s.mid(bas, beklenen.size()), beklenen);
        QVERIFY(!s.join(u'\n').contains(u"Çay"_s));
        QVERIFY(d->yazdirButonu()->isVisible());
    }

    // Every line in the log, by time; the undated one last with "--:--"; the count includes the
    // cancelled line.
    void log()
    {
        siparis7(f->service().store(), "AD7", "2026-03-14T12:10:00");
        AdisyonDetay *d = detay(AdisyonDetay::log, Json(JsonObject { { "fisNo", "AD7" }, { "masaAdi", "Bahçe 1" } }));
        QVERIFY(d);
        const QStringList s = d->logSatirlari();
        QCOMPARE(s.size(), 3);
        QCOMPARE(s.at(0), u"11:50 | 14.03 | Çay | İPTAL | 1\u00a0Adet × 60,00\u00a0₺ | 60,00 ₺"_s);
        QVERIFY(s.at(1).startsWith(u"12:05 | 14.03 | Köfte | NORMAL"_s));
        QVERIFY(s.at(2).startsWith(u"--:-- |  | Su | İKRAM | 1,5\u00a0Adet"_s));
        QCOMPARE(d->findChild<QLabel *>(u"logKayitSayisi"_s)->text(), u"3 kayıt"_s);
        QCOMPARE(d->findChild<QLabel *>(u"logOzetMetni"_s)->text(), u"AD7 • Bahçe 1"_s);
        QVERIFY(!d->yazdirButonu());
    }

    // A bill that is not there: the empty state, no print button.
    void bosFis()
    {
        AdisyonDetay *d = detay(AdisyonDetay::fatura, Json(JsonObject {}));
        QVERIFY(d);
        QVERIFY(d->satirlar().empty());
        QVERIFY(d->findChild<QWidget *>(u"bosDurum"_s));
        QVERIFY(!d->yazdirButonu()->isVisible());
    }

    // The reprint: without a bill printer it says so; with one the bill goes to it, the cancelled
    // line left out, and the printing flag is cleared.
    void yenidenYazdir()
    {
        siparis7(f->service().store(), "AD7", "2026-03-14T12:10:00");
        QVERIFY(yazicilar->install(f->service(), { { 1, u"Mutfak"_s, {}, 0 } }));
        AdisyonDetay *d = detay(AdisyonDetay::fatura, Json(JsonObject { { "masaAdi", "Bahçe 1" } }));
        QVERIFY(d);
        d->gonderButonu()->click();
        QVERIFY(f->waitForSnack(u"Hesap Yazıcısı"_s, u"Hesap yazıcısı tanımlı değil."_s));
        QTRY_VERIFY(!d->yazdiriliyor());
        QVERIFY(d->gonderButonu()->isEnabled());

        // A new page loads the printers anew.
        QVERIFY(yazicilar->install(f->service(), { { kHesapYazicisi, u"Kasa"_s, {}, 1 } }));
        d = detay(AdisyonDetay::fatura, Json(JsonObject { { "masaAdi", "Salon 1" } }));
        QVERIFY(d);
        d->gonderButonu()->click();
        QVERIFY(d->yazdiriliyor());
        QVERIFY(!d->gonderButonu()->isEnabled());
        QVERIFY(f->waitForSnack(u"Hesap Fişi"_s, u"Hesap fişi yazıcıya gönderildi."_s));
        QTRY_COMPARE(yazicilar->at(kHesapYazicisi)->closedJobs(), 1);
        const QByteArray bytes = yazicilar->at(kHesapYazicisi)->allBytes();
        QVERIFY(bytes.contains("MASA: Salon 1"));
        QVERIFY(bytes.contains("Su 1.50 x 11,00"));
        QVERIFY(bytes.contains("70,50"));
        QVERIFY(!bytes.contains("60,00")); // the cancelled line
        QVERIFY(!d->yazdiriliyor());
    }

    // A line's quantity past the range of an integer goes to the bill printer as that real.
    void yazdirBuyukMiktar()
    {
        siparis7(f->service().store(), "AD7", "2026-03-14T12:10:00");
        f->service().store().save(u"CrSiparisDetay"_s, satir(70, "Köfte", 1e300, 25, 20, 50, 5, 9, 54, 0, "2026-03-14T12:05:00"));
        QVERIFY(yazicilar->install(f->service(), { { kHesapYazicisi, u"Kasa"_s, {}, 1 } }));
        AdisyonDetay *d = detay(AdisyonDetay::fatura, Json(JsonObject { { "masaAdi", "Salon 1" } }));
        QVERIFY(d);
        d->gonderButonu()->click();
        QVERIFY(f->waitForSnack(u"Hesap Fişi"_s, u"Hesap fişi yazıcıya gönderildi."_s));
        QVERIFY(waitUntil([&] { return yazicilar->at(kHesapYazicisi)->closedJobs() == 1; }));
        const QByteArray bytes = yazicilar->at(kHesapYazicisi)->allBytes();
        QVERIFY2(bytes.contains(" 1e+300 x "), bytes.constData());
        QVERIFY(bytes.contains("Su 1.50 x 11,00"));
    }

    // The kind from the system setting: missing is "Birebir"; 2 and "2" are "Toplu".
    void faturalamaTuru_data()
    {
        QTest::addColumn<QString>("ayar");
        QTest::addColumn<int>("tur");
        QTest::newRow("yok") << QString() << 1;
        QTest::newRow("2") << u"2"_s << 2;
        QTest::newRow("\"2\"") << u"\"2\""_s << 2;
    }
    void faturalamaTuru()
    {
        QFETCH(QString, ayar);
        QFETCH(int, tur);
        if (!ayar.isEmpty())
            Static::sistemAyarlari()["AdisyonFaturalamaTuru"] = *json::parse(ayar.toUtf8());
        AdisyonFaturalaDialog d;
        QCOMPARE(d.tur(), tur);
        QCOMPARE(d.aralik().etiket(), u"07.03.2026 – 14.03.2026"_s);
        QVERIFY(d.onayMetni().contains(tur == 1 ? u"BİREBİR (her adisyon kendi faturasına)"_s : u"TOPLU (gün + cari bazında birleştirilerek)"_s));
    }

    // The answer's counts and errors, and what the dialog answers; "Hayır" sends nothing.
    void faturala_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("sonuc");
        QTest::newRow("3 fatura") << uR"({"olusturulanFaturaSayisi":3,"islenenAdisyonSayisi":5,"hatalar":["e1","e2"]})"_s << u"Başarılı"_s
                                  << u"3 fatura oluşturuldu, 5 adisyon eşitlendi."_s << true;
        QTest::newRow("counts past an integer") << uR"({"olusturulanFaturaSayisi":1e300,"islenenAdisyonSayisi":2e19,"hatalar":["e1","e2"]})"_s
                                                << u"Başarılı"_s << u"1e+300 fatura oluşturuldu, 20000000000000000000,0 adisyon eşitlendi."_s
                                                << true;
        QTest::newRow("hic") << uR"({"olusturulanFaturaSayisi":0})"_s << u"Bilgi"_s << u"Bu aralıkta faturalanacak adisyon bulunamadı."_s
                             << false;
    }
    void faturala()
    {
        QFETCH(QString, cevap);
        QFETCH(QString, baslik);
        QFETCH(QString, mesaj);
        QFETCH(bool, sonuc);
        f->service().answer(Paths::adisyonlariFaturala,
            JsonObject { { "resultCode", 0 }, { "resultMessage", "" }, { "resultObject", *json::parse(cevap.toUtf8()) } });
        std::optional<std::optional<bool>> cevabi;
        auto ac = [&]() -> QCoro::Task<void> { cevabi = co_await AdisyonFaturalaDialog::goster(); };
        ac();
        auto *d = topContent<AdisyonFaturalaDialog>(*f);
        QVERIFY(d);
        d->setAralik({ QDateTime(QDate(2026, 3, 14), QTime(0, 0)), QDateTime(QDate(2026, 3, 14), QTime(23, 0)) });
        QVERIFY(buttonIn(d, u"Faturala"_s));

        // "Hayır": nothing sent, the dialog stays.
        buttonIn(d, u"Faturala"_s)->click();
        Route *soru = f->waitForTitle(u"Adisyonları Faturala"_s);
        QVERIFY(soru);
        QCOMPARE(soru->text(),
            u"14.03.2026 aralığındaki, henüz faturalanmamış tüm adisyonlar BİREBİR (her adisyon kendi faturasına) faturalanacak. Onaylıyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        QTRY_VERIFY(f->top() && f->top()->content() == d);
        QCOMPARE(f->service().requests(Paths::adisyonlariFaturala).size(), 0);

        buttonIn(d, u"Faturala"_s)->click();
        QVERIFY(f->waitForTitle(u"Adisyonları Faturala"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(f->waitForSnack(baslik, mesaj));
        QCOMPARE(json::writeText(lastJson(*f, Paths::adisyonlariFaturala)),
            uR"({"tarih1":"2026-03-14T00:00:00.000","tarih2":"2026-03-14T23:00:00.000","tur":1})"_s);
        if (sonuc) {
            Route *hata = f->waitForTitle(u"Bazı adisyonlar işlenemedi"_s);
            QVERIFY(hata);
            QCOMPARE(hata->text(), u"e1\ne2"_s);
            QVERIFY(!cevabi);
            QVERIFY(f->press(u"Tamam"_s));
        }
        QTRY_VERIFY(cevabi.has_value());
        QCOMPARE(*cevabi, std::optional<bool>(sonuc));
    }

    // A failed call keeps the dialog open with its choices.
    void faturalaHata()
    {
        f->service().answer(Paths::adisyonlariFaturala, JsonObject { { "resultCode", 0 }, { "resultMessage", "" } });
        std::optional<std::optional<bool>> cevabi;
        auto ac = [&]() -> QCoro::Task<void> { cevabi = co_await AdisyonFaturalaDialog::goster(); };
        ac();
        auto *d = topContent<AdisyonFaturalaDialog>(*f);
        QVERIFY(d);
        d->setTur(2);
        buttonIn(d, u"Faturala"_s)->click();
        QVERIFY(f->waitForTitle(u"Adisyonları Faturala"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(f->waitForSnack(u"Hata"_s, u"Faturalama yapılamadı."_s));
        QTRY_VERIFY(f->top() && f->top()->content() == d);
        QVERIFY(!cevabi);
        QCOMPARE(d->tur(), 2);
        QVERIFY(buttonIn(d, u"Faturala"_s)->isEnabled());
        f->top()->pop();
        QTRY_VERIFY(cevabi.has_value());
        QVERIFY(!cevabi->has_value());
    }

    // From the list: today's bills invoiced one by one; the bill on account becomes a sales invoice
    // of the documents, the two without an account are named; the list loads again and shows it
    // invoiced.
    void listedenFaturala()
    {
        AdisyonListele *l = liste();
        QVERIFY(l);
        l->faturalaButonu()->click();
        auto *d = topContent<AdisyonFaturalaDialog>(*f);
        QVERIFY(d);
        d->setAralik({ kSaat, kSaat });
        buttonIn(d, u"Faturala"_s)->click();
        QVERIFY(f->waitForTitle(u"Adisyonları Faturala"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(f->waitForSnack(u"Başarılı"_s, u"1 fatura oluşturuldu, 1 adisyon eşitlendi."_s));
        Route *hata = f->waitForTitle(u"Bazı adisyonlar işlenemedi"_s);
        QVERIFY(hata);
        QCOMPARE(hata->text(), u"AD000101: cari hesap seçilmemiş.\nAD000102: cari hesap seçilmemiş."_s);
        QVERIFY(f->press(u"Tamam"_s));
        QVERIFY(loaded(l, 2));
        int faturali = 0;
        for (const Json &r : l->rows())
            faturali += AdisyonListele::faturalandi(r) ? 1 : 0;
        QCOMPARE(faturali, 1);

        servis::DemoStore &s = f->service().store();
        const JsonObject siparis = *s.get(u"CrSiparis"_s, 103);
        QCOMPARE(servis::intIn(siparis, "esitlemeSaglandi"), 1);
        const auto fatura = s.get(u"Belge"_s, servis::intIn(siparis, "faturaId").value_or(0));
        QVERIFY(fatura);
        QCOMPARE(servis::intIn(*fatura, "islemTur"), 2);
        QCOMPARE(servis::intIn(*fatura, "fisTur"), 8);
        QCOMPARE(servis::realIn(*fatura, "netToplam"), servis::realIn(siparis, "netToplam"));
        QCOMPARE(s.linesOf(u"Belge"_s, servis::rowId(*fatura)).size(), size_t(2));
    }

    // Merged invoicing: two bills of one day and account become one invoice with their lines summed
    // per product; an invoiced bill is not invoiced again.
    void topluFatura()
    {
        servis::DemoStore &s = f->service().store();
        JsonObject ikinci = *s.get(u"CrSiparis"_s, 103);
        ikinci["id"] = 110;
        ikinci["fisNo"] = "AD000110";
        s.save(u"CrSiparis"_s, ikinci);
        for (const Json &l : s.rows(u"CrSiparisDetay"_s))
            if (servis::intIn(l, "siparisId") == 103) {
                JsonObject kopya = l.as_object();
                kopya["id"] = 0;
                kopya["siparisId"] = 110;
                s.save(u"CrSiparisDetay"_s, kopya);
            }
        const auto faturala = [&] {
            servis::Request r;
            r.method = "POST";
            r.path = Paths::adisyonlariFaturala;
            r.body = R"({"tarih1":"2026-03-14T00:00:00.000","tarih2":"2026-03-14T12:30:00.000","tur":2})";
            const auto cevap = json::parse(s.handle(r)->body);
            return *json::member(*cevap, "resultObject");
        };
        const Json ilk = faturala();
        QCOMPARE(Api::integer(ilk, "olusturulanFaturaSayisi"), 1);
        QCOMPARE(Api::integer(ilk, "islenenAdisyonSayisi"), 2);
        const qint64 faturaId = servis::intIn(*s.get(u"CrSiparis"_s, 110), "faturaId").value_or(0);
        QCOMPARE(servis::intIn(*s.get(u"CrSiparis"_s, 103), "faturaId"), faturaId);
        const JsonArray satirlar = s.linesOf(u"Belge"_s, faturaId);
        QCOMPARE(satirlar.size(), size_t(2));
        QCOMPARE(servis::realIn(satirlar.at(0), "miktar"), 4.0);
        QCOMPARE(servis::realIn(*s.get(u"Belge"_s, faturaId), "netToplam"),
            2 * servis::realIn(*s.get(u"CrSiparis"_s, 103), "netToplam"));

        const Json ikinciKez = faturala();
        QCOMPARE(Api::integer(ikinciKez, "olusturulanFaturaSayisi"), 0);
    }
};

QTEST_MAIN(TestCafeAdisyon)
#include "tst_cafe_adisyon.moc"
