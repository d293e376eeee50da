// The retail sales screen through its widgets against the stand-in service and the stand-in device
// bridge: opening (customer, number, list), the catalogue, the basket and its rules, the scale, the
// timers, the keys and buttons by rights, the drawer, and the change and bulk discount dialogs.

#include "library/classes/belge.model.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/para.ustu.sayfasi.h"
#include "library/classes/pim.http.h"
#include "library/classes/transfer.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/components/kategori.girisi.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/decoration.fade.h"
#include "library/components/page/list.page.h"
#include "library/components/page/theme.h"
#include "library/components/satir.listesi.h"
#include "library/components/satis.butonu.h"
#include "library/components/urun.izgarasi.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.tanimlar.h"
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"
#include "pages/fisler/fatura/perakende/yazici.ayarlari.sayfasi.h"
#include "servis/demo.store.h"
#include "servis/device.bridge.h"
#include "support/cost.h"
#include "support/fixture.h"
#include "support/held.lookups.h"
#include "support/longest.turn.h"
#include "support/page.driver.h"
#include "support/pictures.h"
#include "support/retail.test.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"

#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollArea>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

TblSiparisDetay satir(double miktar, double fiyat, double i1, double i2, double i3, double kdv)
{
    TblSiparisDetay l;
    l.stokId = 7;
    l.stokKodu = u"STK0007"_s;
    l.stokAdi = u"Deterjan"_s;
    l.satirNo = 1;
    l.miktar = miktar;
    l.birimFiyat = fiyat;
    l.indirim1 = i1;
    l.indirim2 = i2;
    l.indirim3 = i3;
    l.kdvOrani = kdv;
    return Belge::perakendeSatirHesapla(l);
}

qint64 tamSayi(const Json &body, std::string_view key)
{
    const Json *v = json::member(body, key);
    return v ? json::intOf(*v).value_or(-1) : -1;
}

bool yakin(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

} // namespace

class TestPerakende : public RetailTest {
    Q_OBJECT

    QPointer<PerakendeSatisEkrani> e;

    void yetkiler(JsonObject ek = {}, bool varsayilanCari = true)
    {
        Static::setAdmin(false);
        JsonObject y = std::move(ek);
        if (varsayilanCari && !y.contains("PerakendeCariHesapId"))
            y["PerakendeCariHesapId"] = cariId;
        Static::yetkiler()["IslemYetkileri"] = y;
    }
    void ayar(bool terazi, const QString &ykIp = u"127.0.0.1"_s, bool yk = false)
    {
        YaziciAyar a;
        a.teraziAktif = terazi;
        a.ykAktif = yk;
        a.ykIp = ykIp;
        a.ykPort = QString::number(bridge->port());
        VERIFY_FLOW_ENDS(a.kaydet());
    }
    // Opens the screen and waits for its customer, number and full list.
    PerakendeSatisEkrani *ac()
    {
        e = new PerakendeSatisEkrani;
        f->showPage(e);
        if (!waitUntil([&] { return e && e->acilisBitti() && !e->stoklar().empty(); }))
            return nullptr;
        return e;
    }
    TblStokKart kart(qint64 id)
    {
        return TblStokKart::fromJson(*f->service().store().get(u"Stok"_s, id));
    }
    // The grid's place of a stock card.
    int yeri(qint64 stokId) const
    {
        for (int i = 0; i < e->filtreliStokSayisi(); ++i)
            if (e->filtreliStok(i).stokId == stokId)
                return i;
        return -1;
    }
    void ara(const QString &text)
    {
        e->aramaAlani()->setText(text);
        QTest::keyClick(e->aramaAlani(), Qt::Key_Return);
    }
    bool bekletilmeyen()
    {
        return waitUntil([&] { return !e->eklemeBekliyor(); });
    }
    Route *bekleyenSayfa(const QString &ad)
    {
        return f->waitForTop([&](Route *r) { return r->content() && r->content()->property("bekleyenSayfa").toString() == ad; });
    }
    // Asks the window for a width and waits until it settles: as wide as asked, or the screen's least
    // width when that is wider, the screen laid out for it and its grid in that width's columns.
    int pencere(int istenen)
    {
        f->resize(QSize(qMax(istenen, 1), 800));
        int g = 0;
        const bool yerlesti = waitUntil([&] {
            g = f->window().width();
            return g == qMax(istenen, e->minimumWidth()) && e->width() == g && e->izgara()->sutunlar() == Perakende::gridCount(g);
        });
        if (!yerlesti)
            qWarning() << g << "for" << istenen << "; the screen needs" << e->minimumWidth();
        return yerlesti ? g : 0;
    }
    QStringList loglar()
    {
        QStringList out;
        for (const auto &r : f->service().requests(Paths::logEkle))
            out << json::stringOr(r.json(), "logAciklama");
        return out;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(startRetail());
        ayar(false);
        yetkiler();
    }
    void cleanup() { stopRetail(); }

    // --- rules without widgets ---

    void satirKurali_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("i1");
        QTest::addColumn<double>("i2");
        QTest::addColumn<double>("i3");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QList<double>>("tutarlar"); // toplam, indirimToplam, netToplam, kdvTutari
        QTest::addColumn<QStringList>("metinler"); // second line, total, VAT, discount, badges
        QTest::newRow("customer rate") << 1.0 << 100.0 << 10.0 << 0.0 << 0.0 << 20.0 << QList<double> { 100, 10, 90, 18 }
                                       << QStringList { u"STK0007  ·  1\u00a0adet × 120,00\u00a0₺"_s, u"108,00 ₺"_s,
                                              u"KDV: 18,00 ₺"_s, u"-10,00 ₺"_s, u"İnd.1: %10"_s };
        QTest::newRow("three cascading") << 1.0 << 100.0 << 10.0 << 10.0 << 10.0 << 0.0 << QList<double> { 100, 27.1, 72.9, 0 }
                                         << QStringList { u"STK0007  ·  1\u00a0adet × 100,00\u00a0₺"_s, u"72,90 ₺"_s,
                                                u"KDV: 0,00 ₺"_s, u"-27,10 ₺"_s, u"İnd.1: %10,İnd.2: %10,İnd.3: %10"_s };
        QTest::newRow("only the second") << 1.0 << 100.0 << 0.0 << 5.0 << 0.0 << 0.0 << QList<double> { 100, 5, 95, 0 }
                                         << QStringList { u"STK0007  ·  1\u00a0adet × 100,00\u00a0₺"_s, u"95,00 ₺"_s,
                                                u"KDV: 0,00 ₺"_s, u"-5,00 ₺"_s, u"İnd.2: %5"_s };
        QTest::newRow("no discount") << 2.0 << 10.0 << 0.0 << 0.0 << 0.0 << 20.0 << QList<double> { 20, 0, 20, 4 }
                                     << QStringList { u"STK0007  ·  2\u00a0adet × 12,00\u00a0₺"_s, u"24,00 ₺"_s, u"KDV: 4,00 ₺"_s,
                                            QString(), QString() };
        QTest::newRow("weighed, thousands") << 1.25 << 1000.0 << 0.0 << 0.0 << 0.0 << 20.0 << QList<double> { 1250, 0, 1250, 250 }
                                            << QStringList { u"STK0007  ·  1,25\u00a0adet × 1.200,00\u00a0₺"_s, u"1.500,00 ₺"_s,
                                                   u"KDV: 250,00 ₺"_s, QString(), QString() };
    }
    void satirKurali()
    {
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(double, i1);
        QFETCH(double, i2);
        QFETCH(double, i3);
        QFETCH(double, kdv);
        QFETCH(QList<double>, tutarlar);
        QFETCH(QStringList, metinler);
        const TblSiparisDetay l = satir(miktar, fiyat, i1, i2, i3, kdv);
        QVERIFY(yakin(l.toplam, tutarlar[0]));
        QVERIFY(yakin(l.indirimToplam, tutarlar[1]));
        QVERIFY(yakin(l.netToplam, tutarlar[2]));
        QVERIFY(yakin(l.kdvTutari, tutarlar[3]));
        const KartMetni k = Perakende::kartMetni(l);
        QCOMPARE(k.altSatirlar.value(0), metinler[0]);
        QCOMPARE(k.sagUst, metinler[1]);
        QCOMPARE(k.sagOrta, metinler[2]);
        QCOMPARE(k.sagAlt, metinler[3]);
        QCOMPARE(k.rozetler.join(u','), metinler[4]);
        // The document rule keeps VAT in "netToplam"; the retail rule does not.
        QVERIFY(yakin(Belge::satirHesapla(l).netToplam, l.netToplam + l.kdvTutari));
    }

    void varsayilanCariOkunur_data()
    {
        QTest::addColumn<QString>("deger");
        QTest::addColumn<qint64>("id");
        QTest::newRow("number") << u"12"_s << qint64(12);
        QTest::newRow("text") << u"\"12\""_s << qint64(12);
        QTest::newRow("real") << u"12.5"_s << qint64(0);
        QTest::newRow("word") << u"\"on iki\""_s << qint64(0);
        QTest::newRow("flag") << u"true"_s << qint64(0);
    }
    void varsayilanCariOkunur()
    {
        QFETCH(QString, deger);
        QFETCH(qint64, id);
        const std::optional<Json> v = json::parse(deger.toUtf8());
        QVERIFY(v);
        QCOMPARE(Perakende::varsayilanCari(&*v), id);
    }

    // --- opening ---

    void acilis()
    {
        // The coffee's picture at an address the service does not serve.
        JsonObject kahve = *f->service().store().get(u"Stok"_s, 4);
        kahve["urunResimUrl"] = "/Stok/StokResmi/yok";
        f->service().store().save(u"Stok"_s, kahve);
        QVERIFY(ac());
        QCOMPARE(e->seciliCariId().value_or(0), cariId);
        QVERIFY(e->findChild<QLabel *>(u"cariBaslik"_s)->isVisibleTo(e));
        const Json no = f->service().requests(Paths::fisNoGetir).front().json();
        QCOMPARE(tamSayi(no, "tur"), 1);
        QCOMPARE(tamSayi(no, "modulNo"), 8);
        QVERIFY(!json::member(no, "onEk"));
        QVERIFY(!e->fisNo().isEmpty());
        QCOMPARE(e->findChild<QLabel *>(u"fisNoRozeti"_s)->text().endsWith(e->fisNo()), true);
        const Json liste = f->service().requests(Paths::stokListele).front().json();
        QCOMPARE(json::stringOr(liste, "aranan"), QString());
        QCOMPARE(tamSayi(liste, "plu"), 1);
        QCOMPARE(e->aktifFisTur(), 8);
        QCOMPARE(e->findChild<QLabel *>(u"baslik"_s)->text(), u"Satış Faturası"_s);
        QCOMPARE(e->kategoriler().front(), u"Tümü"_s);
        QVERIFY(e->kategoriler().contains(u"TEMIZLIK"_s));
        QVERIFY(e->kategoriListesi()->isVisibleTo(e));
        QCOMPARE(e->findChild<QLabel *>(u"satirSayisi"_s)->text(), u"0 Satır"_s);
        QCOMPARE(e->findChild<QLabel *>(u"adetToplami"_s)->text(), u"0 Adet"_s);
        QCOMPARE(e->findChild<QLabel *>(u"genelToplam"_s)->text(), u"₺ 0,00"_s);
        // Pictures: the oil's comes, the coffee's fails.
        QVERIFY(waitUntil([&] {
            return e->izgara()->resim(u"/Stok/StokResmi/1"_s) == UrunIzgarasi::Resim::yuklendi
                && e->izgara()->resim(u"/Stok/StokResmi/yok"_s) == UrunIzgarasi::Resim::hata;
        }));
        // Without the user's flag no display window opens.
        QVERIFY(!e->musteriEkrani().acik());
        QCOMPARE(e->musteriEkrani().gonderimSayisi(), 0);
    }

    // A tile's picture past its limit (1 MB here) shows the broken picture, however fast or long it
    // comes; one within the limit shows.
    void resimSiniri_data() { picturePastTheLimitRows(); }
    void resimSiniri()
    {
        QFETCH(qint64, bodyBytes);
        QFETCH(bool, chunked);
        QFETCH(bool, loads);
        LoweredDownloadLimits sinirlar;
        sinirlar->picture = kTestPictureLimit;
        StreamingServer sunucu(StreamingServer::picture(bodyBytes, chunked));
        const QString adres = sunucu.baseUrl() + u"/resim.png"_s;
        JsonObject kahve = *f->service().store().get(u"Stok"_s, 4);
        kahve["urunResimUrl"] = json::fromQString(adres);
        f->service().store().save(u"Stok"_s, kahve);
        QVERIFY(ac());
        QVERIFY(waitUntil([&] {
            const UrunIzgarasi::Resim r = e->izgara()->resim(adres);
            return r == UrunIzgarasi::Resim::yuklendi || r == UrunIzgarasi::Resim::hata;
        }));
        QCOMPARE(e->izgara()->resim(adres), loads ? UrunIzgarasi::Resim::yuklendi : UrunIzgarasi::Resim::hata);
    }

    // A tile's picture ends whatever its transfer does (compressed, corrupt, over HTTP/2, redirected),
    // shown when it is within its limit, and what the process holds meanwhile stays near that limit.
    void resimAktarimi_data() { transferRows(u"png"_s); }
    void resimAktarimi()
    {
        const TransferRow row = transferRow();
        TransferServer sunucu;
        if (!sunucu.unavailable().isEmpty())
            QSKIP(qPrintable(sunucu.unavailable()));
        LoweredDownloadLimits sinirlar;
        sinirlar->picture = row.limit;
        // No service call is made with the lowered stall time: the service answers on this thread,
        // which a loaded machine may keep from answering for longer. The screen opens, and its cards
        // reload with the picture's address unpainted (a card asks for its picture when painted).
        QVERIFY(ac());
        const QString adres = sunucu.url(row) + u"/resim.png"_s;
        JsonObject kahve = *f->service().store().get(u"Stok"_s, 4);
        kahve["urunResimUrl"] = json::fromQString(adres);
        f->service().store().save(u"Stok"_s, kahve);
        QWidget *kartlar = e->izgara()->viewport();
        kartlar->setUpdatesEnabled(false);
        e->stoklariGetir();
        QVERIFY(waitUntil([&] { return yeri(4) >= 0 && e->filtreliStok(yeri(4)).urunResimUrl == adres; }));
        LoweredStallTime bekleme(row);
        LongestTurn takilmalar;
        bool bitti = false;
        const qint64 tepe = peakHeldBytes([&] {
            kartlar->setUpdatesEnabled(true);
            kartlar->update();
            busyWhenSent(sunucu, row);
            bitti = waitUntil([&] {
                const UrunIzgarasi::Resim r = e->izgara()->resim(adres);
                return r == UrunIzgarasi::Resim::yuklendi || r == UrunIzgarasi::Resim::hata;
            });
        });
        QVERIFY2(bitti, "the picture never ended");
        QVERIFY2(withinStall(row, takilmalar), qPrintable(QString::number(takilmalar.ms())));
        QCOMPARE(e->izgara()->resim(adres), row.outcome == Outcome::loads ? UrunIzgarasi::Resim::yuklendi : UrunIzgarasi::Resim::hata);
        QVERIFY2(tepe < 3 * row.limit, qPrintable(QString::number(tepe)));
    }

    // A tile's picture of many pixels is held at the size its card shows it: decoded to cover the
    // picture area (a JPEG read scaled, which Qt refuses to read whole; scaled again once when the
    // card's size changes), never whole; one past the pixel bound shows the broken picture.
    void resimPikselleri_data()
    {
        QTest::addColumn<QSize>("boyut");
        QTest::addColumn<QByteArray>("bicim");
        QTest::addColumn<bool>("yuklenir");
        QTest::newRow("many pixels") << kManyPixels << QByteArray("png") << true;
        QTest::newRow("a JPEG read scaled") << kReadScaledOnly << QByteArray("jpeg") << true;
        QTest::newRow("past the pixel bound") << kTooManyPixels << QByteArray("jpeg") << false;
    }
    void resimPikselleri()
    {
        QFETCH(QSize, boyut);
        QFETCH(QByteArray, bicim);
        QFETCH(bool, yuklenir);
        const QByteArray resim = manyPixels(boyut, bicim.constData());
        f->service().on(u"/Stok/BuyukResim"_s, [resim, bicim](const servis::Request &) {
            servis::Reply reply;
            reply.body = resim;
            reply.contentType = "image/" + bicim;
            return reply;
        });
        const QString adres = u"/Stok/BuyukResim"_s;
        JsonObject kahve = *f->service().store().get(u"Stok"_s, 4);
        kahve["urunResimUrl"] = json::fromQString(adres);
        f->service().store().save(u"Stok"_s, kahve);
        QVERIFY(ac());
        UrunIzgarasi *izgara = e->izgara();
        QVERIFY(waitUntil([&] {
            const UrunIzgarasi::Resim r = izgara->resim(adres);
            return r == UrunIzgarasi::Resim::yuklendi || r == UrunIzgarasi::Resim::hata;
        }));
        QCOMPARE(izgara->resim(adres), yuklenir ? UrunIzgarasi::Resim::yuklendi : UrunIzgarasi::Resim::hata);
        if (!yuklenir)
            return;
        // What the card covers: its picture area in device pixels.
        const auto kaplayan = [&] {
            const int i = yeri(4);
            const QSize alan = izgara->yerlesim(i).resim.size() * izgara->devicePixelRatioF();
            return boyut.scaled(alan, Qt::KeepAspectRatioByExpanding);
        };
        izgara->viewport()->repaint();
        QCOMPARE(izgara->tutulanResim(adres), kaplayan());
        // A wider window, wider cards: the picture is scaled to them once, and held at that size.
        const QSize once = kaplayan();
        f->window().resize(f->window().width() + 240, f->window().height());
        QVERIFY(waitUntil([&] { return kaplayan() != once; }));
        izgara->viewport()->repaint();
        QCOMPARE(izgara->tutulanResim(adres), kaplayan());
    }

    // A tile's picture is decoded on a worker: the interface thread decodes no picture meanwhile, and
    // takes no turn as long as the decode.
    void resimArkaPlandaCozulur()
    {
        const QByteArray png = slowPicture();
        const qint64 cozme = decodeCpuMs(png);
        const QString adres = u"/Stok/YavasResim"_s;
        f->service().on(adres, [png](const servis::Request &) {
            servis::Reply reply;
            reply.body = png;
            reply.contentType = "image/png";
            return reply;
        });
        f->service().hold(adres);
        JsonObject kahve = *f->service().store().get(u"Stok"_s, 4);
        kahve["urunResimUrl"] = json::fromQString(adres);
        f->service().store().save(u"Stok"_s, kahve);
        QVERIFY(ac());
        QVERIFY(waitUntil([&] { return f->service().requests(adres).size() == 1; }));
        UrunIzgarasi *izgara = e->izgara();
        LongestTurn tur;
        const DecodesHere cozulen;
        f->service().release(adres);
        QVERIFY(waitUntil([&] { return izgara->resim(adres) != UrunIzgarasi::Resim::yukleniyor; }));
        QCOMPARE(izgara->resim(adres), UrunIzgarasi::Resim::yuklendi);
        QCOMPARE(cozulen.count(), 0);
        QVERIFY2(tur.ms() < cozme / 2, qPrintable(QString::number(tur.ms()) + u" ms; the decode "_s + QString::number(cozme)));
    }

    // Pictures that take forever do not hold up the service's calls: the grid asks for more pictures
    // than a connection manager opens connections to a host, held by the service or streaming without
    // end (past their limit, 1 MB here) from elsewhere; the screen opens, a call made meanwhile is
    // answered, and the pictures held no more than their limits.
    void resimlerServisiBekletmez_data()
    {
        QTest::addColumn<bool>("akan"); // streaming without end, else held by the service
        QTest::newRow("held") << false;
        QTest::newRow("without end") << true;
    }
    void resimlerServisiBekletmez()
    {
        QFETCH(bool, akan);
        LoweredDownloadLimits sinirlar;
        sinirlar->picture = kTestPictureLimit;
        StreamingServer sunucu(StreamingServer::picture(-1, true));
        for (qint64 id = 1; id <= 8; ++id) {
            const QString yol = u"/Stok/BekleyenResim/"_s + QString::number(id);
            f->service().on(yol, [](const servis::Request &) { return servis::Reply::envelope(nullptr).delayed(600'000); });
            JsonObject stok = *f->service().store().get(u"Stok"_s, id);
            stok["urunResimUrl"] = json::fromQString(akan ? sunucu.baseUrl() + yol : yol);
            f->service().store().save(u"Stok"_s, stok);
        }
        f->service().on(u"/Test/Cagri"_s, [](const servis::Request &) { return servis::Reply::envelope(Json("tamam")); });
        const auto istenen = [&] {
            int n = 0;
            for (const servis::Request &r : f->service().log())
                n += r.path.startsWith(u"/Stok/BekleyenResim/"_s);
            return akan ? sunucu.requests() : n;
        };
        QVERIFY(ac());
        bool istendi = false, cevaplandi = false;
        Json cevap;
        const Cost maliyet = costOf([&] {
            istendi = waitUntil([&] { return istenen() >= 6; });
            if (!istendi)
                return;
            auto cagri = PimHttp::instance().httpRequest(u"/Test/Cagri"_s, { .showLoading = false });
            cevaplandi = waitUntil([&] { return cagri.isReady(); });
            if (cevaplandi)
                cevap = QCoro::waitFor(cagri);
        });
        QVERIFY(istendi);
        QVERIFY(cevaplandi);
        QCOMPARE(json::stringOr(cevap, "resultObject"), u"tamam"_s);
        QVERIFY2(maliyet.peakBytes < qint64(32) << 20, qPrintable(QString::number(maliyet.peakBytes)));
    }

    // Leaving the screen while a tile's picture waits for its host's name, which does not come, holds
    // up nothing: the screen opened again has its list from the service, and its pictures from there.
    void kapatAdBeklemez()
    {
        HeldLookups adlar;
        JsonObject kahve = *f->service().store().get(u"Stok"_s, 4);
        kahve["urunResimUrl"] = json::fromQString(u"http://%1/resim.png"_s.arg(QLatin1String(kSlowHost)));
        f->service().store().save(u"Stok"_s, kahve);
        QVERIFY(ac());
        QVERIFY(waitUntil([&] { return adlar.started() == 1; }));
        e->buton(u"btnKapat"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        QVERIFY(ac());
        QVERIFY(waitUntil([&] { return e->izgara()->resim(u"/Stok/StokResmi/1"_s) == UrunIzgarasi::Resim::yuklendi; }));
        QCOMPARE(adlar.held(), adlar.started()); // the lookups go on meanwhile
    }

    // No default account: the picker opens, and once more after a dismissal; then no customer.
    void varsayilanCariYok()
    {
        yetkiler({}, false);
        e = new PerakendeSatisEkrani;
        f->showPage(e);
        for (int i = 0; i < 2; ++i) {
            ListPage *picker = topContent<ListPage>(*f);
            QVERIFY(picker);
            f->navigator().popTop();
            QVERIFY(waitUntil([&] { return i == 1 || topContent<ListPage>(*f) != picker; }));
        }
        QVERIFY(waitUntil([&] { return e->acilisBitti(); }));
        QVERIFY(!e->seciliCariId());
        QVERIFY(!e->findChild<QLabel *>(u"cariBaslik"_s)->isVisibleTo(e));
    }

    void sutunlar_data()
    {
        QTest::addColumn<int>("genislik");
        QTest::addColumn<int>("sutun");
        for (auto [g, s] : { std::pair { 1600, 6 }, { 1300, 5 }, { 1299, 4 }, { 1000, 4 }, { 700, 3 }, { 699, 2 } })
            QTest::addRow("%d", g) << g << s;
    }
    void sutunlar()
    {
        QFETCH(int, genislik);
        QFETCH(int, sutun);
        QCOMPARE(Perakende::gridCount(genislik), sutun);
        // Each count's narrowest width.
        QCOMPARE(Perakende::gridCount(Perakende::gridCountGenisligi(sutun)), sutun);
        if (sutun > 2)
            QCOMPARE(Perakende::gridCount(Perakende::gridCountGenisligi(sutun) - 1), sutun - 1);
        QVERIFY(ac());
        QVERIFY(pencere(genislik) >= genislik);
    }

    // A card in the basket shows its code and its price apart ("STK0010" and "₺1.918,80"): where both do not
    // fit, the code is cut short, or left out.
    void kartKoduFiyati_data()
    {
        QTest::addColumn<int>("genislik");
        for (int g : { 1366, 1300, 1000 })
            QTest::addRow("%d", g) << g;
    }
    void kartKoduFiyati()
    {
        QFETCH(int, genislik);
        f->resize(QSize(genislik, 768));
        QVERIFY(ac());
        const int i = yeri(10);
        e->izgara()->onTap(i);
        QVERIFY(waitUntil([&] { return e->izgara()->kart(i).sepette; }));
        const UrunIzgarasi::Kart k = e->izgara()->kart(i);
        QVERIFY(k.fiyat.startsWith(u"₺"_s));
        const QString kod = e->izgara()->kodMetni(i);
        const int kodG = QFontMetrics(Theme::font(Theme::Type::caption)).horizontalAdvance(kod);
        const int fiyatG = QFontMetrics(Theme::font(Theme::Type::label)).horizontalAdvance(k.fiyat);
        QVERIFY2(kodG + fiyatG < e->izgara()->kartAlani(i).width() - 16,
            qPrintable(u"%1 + %2 in %3"_s.arg(kodG).arg(fiyatG).arg(e->izgara()->kartAlani(i).width())));
        QVERIFY(kod == k.kod || kod.isEmpty() || kod.endsWith(u"…"_s));
    }

    // Every text of a tile fits its place, at every width the window allows: a name in at most two lines
    // broken between its words above the code line (only a name too long for two lines is cut short, at
    // its end), the badge clear of the name, the price whole, the code in what the price leaves.
    void kartMetinleri_data()
    {
        QTest::addColumn<int>("genislik"); // 0: the narrowest the window allows
        for (int g : { 0, 700, 725, 800, 1024, 1366, 1600 })
            QTest::addRow("%d", g) << g;
    }
    void kartMetinleri()
    {
        QFETCH(int, genislik);
        JsonObject uzun = *f->service().store().get(u"Stok"_s, 2);
        uzun["aciklama"] = "Çok uzun adı olan bir temizlik ürünü süper boy ekonomik paket";
        f->service().store().save(u"Stok"_s, uzun);
        QVERIFY(ac());
        for (qint64 id : { 1, 2, 10 }) {
            const int i = yeri(id);
            e->izgara()->onTap(i);
            QVERIFY(waitUntil([&] { return e->izgara()->kart(i).fiyat.startsWith(u"₺"_s); }));
        }
        genislik = pencere(genislik); // the window is never narrower than the screen needs
        QVERIFY(genislik > 0);
        for (int i = 0; i < e->filtreliStokSayisi(); ++i) {
            const UrunIzgarasi::Kart k = e->izgara()->kart(i);
            const UrunIzgarasi::Yerlesim y = e->izgara()->yerlesim(i);
            const QString yer = u"%1 at %2"_s.arg(k.ad).arg(genislik);
            QVERIFY2(
                y.kart.contains(y.adAlani) && y.kart.contains(y.satir) && y.adAlani.bottom() < y.satir.top(), qPrintable(yer));
            QVERIFY2(y.kart.left() >= 0 && y.kart.right() < e->izgara()->viewport()->width(), qPrintable(yer));
            // The name: one or two lines, each within the width, broken only between words; together
            // the whole name, or for a name too long for two lines its start with an ellipsis at the end.
            const QFontMetrics ad(y.adYazisi);
            QVERIFY2(
                !y.adSatirlari.isEmpty() && y.adSatirlari.size() <= 2 && y.adSatirlari.size() * ad.height() <= y.adAlani.height(),
                qPrintable(yer));
            for (const QString &satir : y.adSatirlari)
                QVERIFY2(!satir.isEmpty() && ad.horizontalAdvance(satir) <= y.adAlani.width(), qPrintable(yer + u": "_s + satir));
            const QString gosterilen = y.adSatirlari.join(u' ');
            const QString butun = k.ad.simplified();
            if (gosterilen.endsWith(u"…"_s) && gosterilen != butun) {
                QVERIFY2(
                    y.adSatirlari.size() == 2 && !y.adSatirlari.first().endsWith(u"…"_s), qPrintable(yer + u": "_s + gosterilen));
                QVERIFY2(butun.startsWith(gosterilen.chopped(1)), qPrintable(yer + u": "_s + gosterilen));
            } else {
                QVERIFY2(gosterilen == butun, qPrintable(yer + u": "_s + gosterilen));
            }
            // The badge over the picture, clear of the name, its number inside it.
            if (k.sepette) {
                QVERIFY2(y.kart.contains(y.rozet.toAlignedRect()) && !y.rozet.intersects(QRectF(y.adAlani)), qPrintable(yer));
                QVERIFY2(QFontMetrics(y.rozetYazisi).horizontalAdvance(y.adet) <= y.rozet.width() && y.adet == k.adet,
                    qPrintable(yer));
            }
            // The price whole, then the code, on one line.
            const int fiyat = QFontMetrics(y.fiyatYazisi).horizontalAdvance(y.fiyat);
            QVERIFY2(fiyat <= y.satir.width(), qPrintable(yer + u": "_s + y.fiyat));
            QVERIFY2(y.fiyat == k.fiyat, qPrintable(yer + u": "_s + y.fiyat));
            if (!y.kod.isEmpty())
                QVERIFY2(QFontMetrics(y.kodYazisi).horizontalAdvance(y.kod) + fiyat < y.satir.width() && y.kod != u"…"_s,
                    qPrintable(yer + u": "_s + y.kod));
        }
    }

    // At every width the window allows, the screen shows each of its parts whole: no part narrower than it
    // needs or beyond its parent, the grid's columns clear of the action buttons, the "YAZARKASA" switch
    // with its whole caption. The window is kept from being narrower than that.
    void parcalarButun_data()
    {
        QTest::addColumn<int>("genislik"); // 0: the narrowest the window allows
        QTest::addColumn<bool>("terazi");
        QTest::addColumn<bool>("iade");
        for (int g : { 0, 700, 725, 1000 })
            QTest::addRow("%d", g) << g << false << false;
        QTest::newRow("0, scale") << 0 << true << false;
        QTest::newRow("725, scale, return") << 725 << true << true;
        QTest::newRow("999, return") << 999 << false << true;
    }
    void parcalarButun()
    {
        QFETCH(int, genislik);
        QFETCH(bool, terazi);
        QFETCH(bool, iade);
        ayar(terazi);
        QVERIFY(ac());
        if (iade)
            e->findChild<SatisButonu *>(u"btnIade"_s)->click();
        for (qint64 id : { 1, 2, 10 }) {
            const int i = yeri(id);
            e->izgara()->onTap(i);
            QVERIFY(waitUntil([&] { return e->izgara()->kart(i).fiyat.startsWith(u"₺"_s); }));
        }
        // The window as wide as asked, or the screen's least width when that is wider.
        QVERIFY(pencere(genislik) > 0);

        // Each part at least as wide as it needs and within its parent, once the layouts that a part's
        // new least width asks for are done.
        const auto listede = [&](QWidget *w) {
            // Within a list, or a field's own buttons.
            for (QWidget *p = w->parentWidget(); p && p != e; p = p->parentWidget())
                if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QLineEdit *>(p))
                    return true;
            return false;
        };
        const auto sorun = [&]() -> QString {
            for (QWidget *w : e->findChildren<QWidget *>()) {
                if (!w->isVisible() || listede(w)
                    || !(qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                        || qobject_cast<QAbstractScrollArea *>(w)))
                    continue;
                const QString ad = w->objectName() + u" "_s + QString::fromLatin1(w->metaObject()->className());
                if (!w->parentWidget()->rect().contains(w->geometry()))
                    return ad + u" beyond its parent"_s;
                if (w->width() < w->minimumSizeHint().width())
                    return ad + u": %1 of %2"_s.arg(w->width()).arg(w->minimumSizeHint().width());
            }
            return {};
        };
        QString ilk;
        QVERIFY2(waitUntil([&] { return (ilk = sorun()).isEmpty(); }), qPrintable(ilk));
        QToolButton *yazarkasa = e->findChild<QToolButton *>(u"yazarkasaAnahtari"_s);
        QCOMPARE(yazarkasa->text(), u"● YAZARKASA"_s);
        QVERIFY(yazarkasa->width() >= yazarkasa->sizeHint().width());

        // The grid's columns, each card within it and clear of the action buttons beside it, its name
        // shown (kartMetinleri checks how) and its price whole.
        UrunIzgarasi *izgara = e->izgara();
        QWidget *butonlar = e->findChild<QWidget *>(u"sagButonlar"_s);
        QVERIFY(izgara->mapTo(e, QPoint(izgara->viewport()->width(), 0)).x() <= butonlar->mapTo(e, QPoint(0, 0)).x());
        for (int i = 0; i < e->filtreliStokSayisi(); ++i) {
            const UrunIzgarasi::Yerlesim y = izgara->yerlesim(i);
            QVERIFY2(y.kart.left() >= 0 && y.kart.right() < izgara->viewport()->width(), qPrintable(QString::number(i)));
            QVERIFY2(!y.adSatirlari.isEmpty(), qPrintable(izgara->kart(i).ad));
            QCOMPARE(y.fiyat, izgara->kart(i).fiyat);
        }
    }

    // The clock keeps room for its widest time: as it ticks, the title bar is not laid out again and
    // the narrowest window stays as wide.
    void saatGenisligi()
    {
        QVERIFY(ac());
        QVERIFY(pencere(0) > 0);
        QLabel *saat = e->findChild<QLabel *>(u"saat"_s);
        QVERIFY(saat);
        const int enAz = e->minimumWidth();
        for (char16_t d = u'0'; d <= u'9'; ++d) {
            const QString iki(2, QChar(d));
            saat->setText(iki + u':' + iki + u':' + iki);
            QVERIFY2(saat->width() >= saat->minimumSizeHint().width(), qPrintable(saat->text()));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCOMPARE(e->minimumWidth(), enAz);
        }
    }

    // The category entries show at least the start of their names, not an ellipsis alone, at every
    // width the screen allows; the chosen one keeps its chevron while its name fits beside it.
    void kategoriAdlari_data()
    {
        QTest::addColumn<int>("genislik"); // 0: the narrowest the window allows
        for (int g : { 0, 800, 1024, 1600 })
            QTest::addRow("%d", g) << g;
    }
    void kategoriAdlari()
    {
        QFETCH(int, genislik);
        QVERIFY(ac());
        genislik = pencere(genislik); // the window is never narrower than the screen needs
        QVERIFY(genislik > 0);
        QScrollArea *liste = e->kategoriListesi();
        const auto girisler = [&] { return liste->widget()->findChildren<KategoriGirisi *>(); };
        QCOMPARE(girisler().size(), e->kategoriler().size());
        // Settled: the column as wide as it asks.
        QVERIFY(waitUntil([&] { return e->width() == genislik && liste->width() >= liste->minimumWidth(); }));
        for (KategoriGirisi *k : girisler()) {
            const QString metin = k->gosterilenMetin();
            QVERIFY2(
                metin == k->text() || (metin.size() >= 4 && metin.endsWith(u"…"_s) && k->text().startsWith(metin.chopped(1))),
                qPrintable(u"%1 as %2 at %3"_s.arg(k->text(), metin).arg(genislik)));
            const int x = k->mapTo(liste->viewport(), QPoint(0, 0)).x();
            QVERIFY2(x >= 0 && x + k->width() <= liste->viewport()->width(), qPrintable(k->text()));
        }
        KategoriGirisi *tumu = girisler().front();
        QVERIFY(tumu->secili());
        QCOMPARE(tumu->gosterilenMetin(), u"Tümü"_s);
        if (genislik >= 1024)
            QVERIFY(waitUntil([&] { return tumu->okGosterilir(); }));
    }

    // --- catalogue ---

    void arama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("satir");
        QTest::addColumn<int>("kart");
        QTest::newRow("barcode, one hit") << u"8690000000042"_s << 1 << 11;
        QTest::newRow("three hits") << u"kahve"_s << 0 << 3;
        QTest::newRow("no hit") << u"zzz"_s << 0 << 11;
    }
    void arama()
    {
        QFETCH(QString, metin);
        QFETCH(int, satir);
        QFETCH(int, kart);
        f->service().store().save(u"Stok"_s, { { "id", 0 }, { "kod", "FNC01" }, { "aciklama", "Kahve Fincanı" }, { "plu", 0 },
                                                 { "aktif", 1 }, { "kdvSatis", 20 } });
        QVERIFY(ac());
        ara(metin);
        if (metin == u"zzz") {
            QVERIFY(f->waitForTitle(u"Stok Bulunamadı"_s));
            QCOMPARE(f->top()->text(), u"'zzz' için kayıt bulunamadı. Yeni stok eklemek ister misiniz?"_s);
            QVERIFY(f->press(u"Hayır"_s));
        }
        QVERIFY(bekletilmeyen());
        QVERIFY(waitUntil([&] { return e->sepet().size() == satir && e->filtreliStokSayisi() == kart; }));
        QVERIFY(e->aramaAlani()->text().isEmpty());
        QCOMPARE(e->seciliKategori(), u"Tümü"_s);
        if (satir)
            QCOMPARE(e->sepet().front().stokKodu, u"STK0004"_s);
        // The categories stay those of the full list.
        QVERIFY(e->kategoriler().contains(u"SICAK"_s));
    }

    void kategori()
    {
        QVERIFY(ac());
        e->kategoriSec(u"TEMIZLIK"_s);
        QVERIFY(waitUntil([&] { return e->filtreliStokSayisi() == 3; }));
        e->kategoriSec(u"FIRIN"_s);
        QVERIFY(waitUntil([&] { return e->filtreliStokSayisi() == 1; }));
        // The bagel leaves the retail list: its category falls back to "Tümü".
        auto simit = *f->service().store().get(u"Stok"_s, 11);
        simit["plu"] = 0;
        f->service().store().save(u"Stok"_s, simit);
        e->kategoriSec(u"FIRIN"_s);
        QVERIFY(waitUntil([&] { return e->seciliKategori() == u"Tümü" && e->filtreliStokSayisi() == 10; }));
        QVERIFY(!e->kategoriler().contains(u"FIRIN"_s));
    }

    // A full list overtaken by a newer load is stopped at once, not waited for: the newer one shows
    // and nothing is said. (The first answer would come only after the wait ceiling.)
    void tamListeGecilir()
    {
        int tamListe = 0;
        f->service().on(Paths::stokListele, [&](const servis::Request &r) {
            servis::Reply cevap = *f->service().store().handle(r);
            if (json::stringOr(r.json(), "aranan").isEmpty() && ++tamListe == 2)
                cevap.delayed(kWaitCeilingMs * 2);
            return cevap;
        });
        QVERIFY(ac());
        e->kategoriSec(u"TEMIZLIK"_s);
        QVERIFY(waitUntil([&] { return tamListe == 2; }));
        e->kategoriSec(u"FIRIN"_s);
        QVERIFY(waitUntil([&] { return e->seciliKategori() == u"FIRIN" && e->filtreliStokSayisi() == 1; }));
        QCOMPARE(tamListe, 3);
        const auto replies = TransferReply::running();
        QVERIFY(std::none_of(replies.begin(), replies.end(), [](QNetworkReply *r) { return r->isRunning(); }));
        QVERIFY(f->waitForNoOverlay());
        QCOMPARE(f->navigator().routes().size(), 1); // no alert
    }

    // --- basket ---

    // A price answered with VAT is stored without it.
    void fiyatKdvDahil_data()
    {
        QTest::addColumn<int>("kdv");
        QTest::addColumn<double>("fiyat");
        QTest::newRow("20 %") << 20 << 100.0;
        QTest::newRow("0 %") << 0 << 120.0;
    }
    void fiyatKdvDahil()
    {
        QFETCH(int, kdv);
        QFETCH(double, fiyat);
        f->service().answer(Paths::stokFiyatGetir,
            JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "fiyat", 120 }, { "kdvDahil", 1 } } } });
        QVERIFY(ac());
        TblStokKart k = kart(7);
        k.kdvSatis = kdv;
        e->detayEkle(k);
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        QCOMPARE(e->sepet().front().birimFiyat, fiyat);
        const Json body = f->service().lastRequest(Paths::stokFiyatGetir).json();
        QCOMPARE(tamSayi(body, "fiyatTipi"), 2);
        QCOMPARE(tamSayi(body, "cariId"), cariId);
    }

    // A price lookup that failed (no answer, a broken connection, a refusal) adds nothing: it says so
    // and the same tap or scan adds the line at its price. A price answered as 0 is a price: the line
    // goes in at 0 without a word.
    void fiyatAlinamadi_data()
    {
        QTest::addColumn<QString>("yol"); // "karo": the tile; "okut": the barcode scanned into the search box
        QTest::addColumn<QString>("hata"); // "koptu": the connection dropped; "": the price answered as 0
        for (const QString &yol : { u"karo"_s, u"okut"_s })
            for (const QString &hata : { u"koptu"_s, u"500"_s, u"reddedildi"_s, QString() })
                QTest::addRow("%s, %s", qPrintable(yol), hata.isEmpty() ? "0" : qPrintable(hata)) << yol << hata;
    }
    void fiyatAlinamadi()
    {
        QFETCH(QString, yol);
        QFETCH(QString, hata);
        QVERIFY(ac());
        const auto ekle = [&] {
            if (yol == u"okut")
                ara(u"8690000000110"_s);
            else
                e->izgara()->onTap(yeri(11));
        };
        if (hata.isEmpty())
            f->service().answer(Paths::stokFiyatGetir,
                JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "fiyat", 0 }, { "kdvDahil", 0 } } } });
        else
            f->service().fail(Paths::stokFiyatGetir,
                hata == u"koptu"     ? servis::Reply::dropped()
                    : hata == u"500" ? servis::Reply::error(500, "Internal Server Error")
                                     : servis::Reply::envelope(nullptr, 1, u"Fiyat bulunamadı."_s),
                1);
        ekle();
        if (!hata.isEmpty()) {
            QVERIFY(snack(u"Fiyat alınamadı"_s, u"Simit eklenmedi. Tekrar deneyin."_s));
            QVERIFY(bekletilmeyen());
            QVERIFY(e->sepet().isEmpty());
            QCOMPARE(f->service().requests(Paths::stokFiyatGetir).size(), 1);
            ekle();
        }
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1 && !e->eklemeBekliyor(); }));
        const TblSiparisDetay &l = e->sepet().front();
        QCOMPARE(l.stokId.value_or(0), 11);
        QCOMPARE(l.birimFiyat, hata.isEmpty() ? 0.0 : 11.0); // the card's own sale price
        QCOMPARE(f->service().requests(Paths::stokFiyatGetir).size(), hata.isEmpty() ? 1 : 2);
        const auto &gosterilen = f->snacks();
        QCOMPARE(std::count_if(gosterilen.begin(), gosterilen.end(), [](const auto &s) { return s.title == u"Fiyat alınamadı"; }),
            hata.isEmpty() ? 0 : 1);
    }

    // Adds run one after the other: three taps make one line of 3; a code scanned twice while the
    // price answer is late makes one line of 2.
    void eklemeSirasi()
    {
        f->service().on(Paths::stokFiyatGetir,
            [&](const servis::Request &r) { return f->service().store().handle(r)->delayed(300); });
        QVERIFY(ac());
        const int tamListe = e->filtreliStokSayisi();
        const int i = yeri(7);
        for (int n = 0; n < 3; ++n)
            e->izgara()->onTap(i);
        QVERIFY(bekletilmeyen());
        QCOMPARE(e->sepet().size(), 1);
        QCOMPARE(e->sepet().front().miktar, 3.0);
        ara(u"8690000000059"_s);
        ara(u"8690000000059"_s);
        QVERIFY(waitUntil([&] { return e->sepet().size() == 2 && e->sepet().front().miktar == 2.0; }));
        QCOMPARE(e->sepet().front().stokId.value_or(0), 5);
        QCOMPARE(f->service().requests(Paths::stokFiyatGetir).size(), 2);
        // The scan's full list comes back after its line is in; the tile is read from it.
        QVERIFY(waitUntil([&] { return e->filtreliStokSayisi() == tamListe; }));
        QCOMPARE(e->izgara()->kart(i).adet, u"3"_s);
        QCOMPARE(e->findChild<QLabel *>(u"satirSayisi"_s)->text(), u"2 Satır"_s);
    }

    // A one-hit scan asks for the full list again once its line is in: the list's transfer would hold
    // the line's price answer behind it.
    void okutmaSonrasiTamListe()
    {
        f->service().on(Paths::stokFiyatGetir,
            [&](const servis::Request &r) { return f->service().store().handle(r)->delayed(300); });
        QVERIFY(ac());
        const int tamListe = e->filtreliStokSayisi();
        qsizetype sepetteyken = -1; // basket lines when the full list was asked for after the scan
        f->service().on(Paths::stokListele, [&](const servis::Request &r) {
            if (json::stringOr(r.json(), "aranan").isEmpty() && sepetteyken < 0)
                sepetteyken = e->sepet().size();
            return *f->service().store().handle(r);
        });
        ara(u"8690000000042"_s);
        QVERIFY(waitUntil([&] { return sepetteyken >= 0; }));
        QCOMPARE(sepetteyken, 1);
        QVERIFY(bekletilmeyen());
        QVERIFY(waitUntil([&] { return e->filtreliStokSayisi() == tamListe; }));
    }

    // A customer chosen later gives its rate to new lines only.
    void cariIndirimi()
    {
        auto c = *f->service().store().get(u"Cari"_s, cariId);
        c["cariIndirimOrani"] = 10.0;
        f->service().store().save(u"Cari"_s, c);
        yetkiler({}, false);
        e = new PerakendeSatisEkrani;
        f->showPage(e);
        ListPage *picker = topContent<ListPage>(*f);
        QVERIFY(picker);
        f->navigator().popTop();
        QVERIFY(waitUntil([&] { return topContent<ListPage>(*f) != picker; }));
        picker = topContent<ListPage>(*f);
        f->navigator().popTop();
        QVERIFY(waitUntil([&] { return e->acilisBitti(); }));
        e->detayEkle(kart(6));
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        e->buton(u"btnCari"_s)->click();
        picker = topContent<ListPage>(*f);
        QVERIFY(picker && loaded(picker));
        QVERIFY(tapRowWithId(picker, cariId));
        QVERIFY(waitUntil([&] { return e->seciliCariId() == cariId; }));
        e->detayEkle(kart(7));
        QVERIFY(waitUntil([&] { return e->sepet().size() == 2; }));
        QCOMPARE(e->sepet().at(0).indirim1, 10.0);
        QCOMPARE(e->sepet().at(1).indirim1, 0.0);
    }

    // Removing the middle one of three lines numbered 3, 2, 1 renumbers them; one log entry.
    void satirSilme()
    {
        QVERIFY(ac());
        for (qint64 id : { 5, 6, 7 })
            e->detayEkle(kart(id));
        QVERIFY(waitUntil([&] { return e->sepet().size() == 3 && !e->eklemeBekliyor(); }));
        QCOMPARE(e->sepet().at(0).satirNo.value_or(0), 3);
        QCOMPARE(e->sepet().at(2).satirNo.value_or(0), 1);
        // A declined removal keeps the line.
        e->sepetListesi()->setCurrentIndex(e->sepetListesi()->model()->index(1, 0));
        e->sepetListesi()->setFocus();
        QTest::keyClick(e->sepetListesi(), Qt::Key_Delete);
        QVERIFY(f->waitForTitle(u"Satır Sil"_s));
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return f->top()->title() != u"Satır Sil"; }));
        QCOMPARE(e->sepet().size(), 3);
        e->satirSil(1);
        QVERIFY(f->waitForTitle(u"Satır Sil"_s));
        QCOMPARE(f->top()->text(), u"Bu satırı silmek istediğinize emin misiniz?"_s);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return loglar().size() == 1; }));
        QCOMPARE(e->sepet().size(), 2);
        QCOMPARE(e->sepet().at(0).satirNo.value_or(0), 1);
        QCOMPARE(e->sepet().at(1).satirNo.value_or(0), 2);
        QCOMPARE(e->sepet().at(0).stokId.value_or(0), 7);
        QCOMPARE(loglar().front(), u"Satır silindi, a@b.c | STK0006 | Maden Suyu 200 ml | 1.0 Adet | 8.0 ₺"_s);
        const Json log = f->service().lastRequest(Paths::logEkle).json();
        QCOMPARE(tamSayi(log, "logTipi"), 12);
    }

    // The editor works with the price including VAT; an unchanged price comes back exact.
    void satirDuzenle_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<double>("sonuc");
        QTest::newRow("118 at 18 %") << 90.0 << 18.0 << u"118"_s << 100.0;
        QTest::newRow("unchanged 10.123") << 10.123 << 20.0 << QString() << 10.123;
    }
    void satirDuzenle()
    {
        QFETCH(double, fiyat);
        QFETCH(double, kdv);
        QFETCH(QString, yazilan);
        QFETCH(double, sonuc);
        f->service().answer(Paths::stokFiyatGetir,
            JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "fiyat", fiyat }, { "kdvDahil", 0 } } } });
        QVERIFY(ac());
        TblStokKart k = kart(7);
        k.kdvSatis = qint64(kdv);
        e->detayEkle(k);
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        e->detayDuzenle(0);
        Route *r = f->waitForTop([](Route *t) { return t->findChild<QLineEdit *>(u"birimFiyat"_s) != nullptr; });
        QVERIFY(r);
        if (!yazilan.isEmpty())
            r->findChild<QLineEdit *>(u"birimFiyat"_s)->setText(yazilan);
        QVERIFY(clickNamed(r, u"uygulaButonu"_s));
        QVERIFY(waitUntil([&] { return e->odakAktif(); }));
        QCOMPARE(e->sepet().front().birimFiyat, sonuc);
    }

    // --- scale ---

    void tarti_data()
    {
        QTest::addColumn<QString>("okumalar"); // kg values, "~" marks an unstable one; "!" fails; "raw:" a raw reply
        QTest::addColumn<double>("miktar"); // 0: no line is added
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("rozet"); // the card's basket badge
        const QString bulunamadi = u"Ağırlık bulunamadı"_s;
        const QString gecersiz = u"Ağırlık geçersiz"_s;
        QTest::newRow("stable weight") << u"1.23456"_s << 1.235 << QString() << QString() << u"1,235"_s;
        QTest::newRow("empty scale") << u"0.0004"_s << 1.0 << bulunamadi
                                     << u"Beyaz Peynir Tam Yağlı 1 adet olarak eklendi. Terazide ürün yok."_s << u"1"_s;
        QTest::newRow("never stable")
            << u"~1.2"_s << 1.0 << bulunamadi
            << u"Beyaz Peynir Tam Yağlı 1 adet olarak eklendi. Tartı sabitlenmedi, ürünün oynamadığından emin olun."_s << u"1"_s;
        QTest::newRow("bridge fails") << u"!"_s << 1.0 << bulunamadi
                                      << u"Beyaz Peynir Tam Yağlı 1 adet olarak eklendi. Terazi meşgul"_s << u"1"_s;
        // Readings no scale gives: refused, nothing added.
        const auto eklenmedi = [](const QString &kg, const QString &neden) -> QString {
            return u"Beyaz Peynir Tam Yağlı eklenmedi. Terazinin bildirdiği ağırlık ("_s + kg + u" kg) "_s + neden;
        };
        const QString sinir = u"3000 kg sınırının üstünde."_s;
        QTest::newRow("at the bound") << u"3000"_s << 3000.0 << QString() << QString() << u"3.000"_s;
        QTest::newRow("past the bound") << u"3000.5"_s << 0.0 << gecersiz << eklenmedi(u"3000,5"_s, sinir) << QString();
        QTest::newRow("1e16") << u"1e16"_s << 0.0 << gecersiz << eklenmedi(u"1e+16"_s, sinir) << QString();
        QTest::newRow("past an integer") << u"1e300"_s << 0.0 << gecersiz << eklenmedi(u"1e+300"_s, sinir) << QString();
        QTest::newRow("negative") << u"-1.5"_s << 0.0 << gecersiz << eklenmedi(u"-1,5"_s, u"geçersiz."_s) << QString();
        // The bridge cannot send an infinity: a reply holding 1e400 is no JSON the program reads, a
        // failed read as any broken reply.
        QTest::newRow("past a real") << u"raw:{\"ok\":true,\"data\":{\"kg\":1e400,\"sabit\":true}}"_s << 1.0 << bulunamadi
                                     << u"Beyaz Peynir Tam Yağlı 1 adet olarak eklendi. Yanıt bir JSON nesnesi değil: "
                                        u"{\"ok\":true,\"data\":{\"kg\":1e400,\"sabit\":true}}"_s
                                     << u"1"_s;
    }
    void tarti()
    {
        QFETCH(QString, okumalar);
        QFETCH(double, miktar);
        QFETCH(QString, baslik);
        QFETCH(QString, mesaj);
        QFETCH(QString, rozet);
        ayar(true);
        bridge->on(u"terazi_oku"_s, [okumalar](const servis::BridgeRequest &) {
            if (okumalar == u"!")
                return servis::BridgeReply::failed(u"Terazi meşgul"_s);
            if (okumalar.startsWith(u"raw:"_s)) {
                servis::BridgeReply r;
                r.raw = okumalar.mid(4).toUtf8() + '\n';
                return r;
            }
            const bool sabit = !okumalar.startsWith(u'~');
            return servis::BridgeReply::ok(JsonObject { { "kg", QString(okumalar).remove(u'~').toDouble() }, { "sabit", sabit } });
        });
        QVERIFY(ac());
        e->detayEkle(kart(2));
        if (!mesaj.isEmpty())
            QVERIFY(snack(baslik, mesaj));
        if (miktar == 0) {
            QVERIFY(waitUntil([&] { return !e->eklemeBekliyor(); }));
            QVERIFY(e->sepet().isEmpty());
            return;
        }
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        QCOMPARE(e->sepet().front().miktar, miktar);
        QCOMPARE(e->izgara()->kart(yeri(2)).adet, rozet);
    }

    // What a reading becomes: a refusal for one no scale gives (the bound is 3000 kg), else a weight.
    void teraziOkumasi_data()
    {
        QTest::addColumn<double>("kg");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QString>("gosterge"); // the indicator's text
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("weight") << 1.2346 << QString() << u"1,235 kg"_s;
        QTest::newRow("zero") << 0.0 << QString() << u"0,000 kg"_s;
        QTest::newRow("negative zero") << -0.0 << QString() << u"0,000 kg"_s;
        QTest::newRow("bound") << 3000.0 << QString() << u"3000,000 kg"_s;
        QTest::newRow("past the bound") << 3000.001 << u"Terazinin bildirdiği ağırlık (3000,001 kg) 3000 kg sınırının üstünde."_s
                                        << u"3000,001 kg"_s;
        QTest::newRow("negative") << -0.001 << u"Terazinin bildirdiği ağırlık (-0,001 kg) geçersiz."_s << u"-0,001 kg"_s;
        QTest::newRow("1e300") << 1e300 << u"Terazinin bildirdiği ağırlık (1e+300 kg) 3000 kg sınırının üstünde."_s
                               << u"1e+300 kg"_s;
        QTest::newRow("infinity") << inf << u"Terazinin bildirdiği ağırlık (inf kg) geçersiz."_s << u"inf kg"_s;
        QTest::newRow("minus infinity") << -inf << u"Terazinin bildirdiği ağırlık (-inf kg) geçersiz."_s << u"-inf kg"_s;
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << u"Terazinin bildirdiği ağırlık (nan kg) geçersiz."_s
                             << u"nan kg"_s;
    }
    void teraziOkumasi()
    {
        QFETCH(double, kg);
        QFETCH(QString, hata);
        QFETCH(QString, gosterge);
        QCOMPARE(Perakende::agirlikHatasi(kg).value_or(QString()), hata);
        const Perakende::TeraziGostergesi g = Perakende::teraziGostergesi(std::nullopt, TeraziOkuma { kg, true });
        QCOMPARE(g.metin, gosterge);
        QCOMPARE(g.ipucu, hata.isEmpty() ? u"Sabit"_s : hata);
        QCOMPARE(g.renk == Perakende::TeraziGostergesi::Renk::kirmizi, !hata.isEmpty());
    }

    // The indicator: "..." before the first reading, the reading, "Terazi yok" on failure.
    void teraziGostergesi()
    {
        ayar(true);
        // Shared with the bridge's handler: a read still coming in after the test's end finds it.
        const auto bos = std::make_shared<bool>(false);
        // The first reading is held until the indicator has been read.
        const auto ilk = std::make_shared<bool>(true);
        bridge->on(u"terazi_oku"_s, [bos, ilk](const servis::BridgeRequest &) {
            servis::BridgeReply r = *bos ? servis::BridgeReply::failed(u"Exception: Terazi kapalı"_s)
                                         : servis::BridgeReply::ok(JsonObject { { "kg", 1.2346 }, { "sabit", true } });
            r.held = std::exchange(*ilk, false);
            return r;
        });
        e = new PerakendeSatisEkrani;
        f->showPage(e);
        QVERIFY(waitUntil([&] { return !bridge->requests(u"terazi_oku"_s).isEmpty(); }));
        QCOMPARE(e->teraziEtiketi()->text(), u"..."_s);
        QCOMPARE(e->teraziEtiketi()->toolTip(), u"Terazi okunuyor"_s);
        bridge->release();
        QVERIFY(waitUntil([&] { return e->teraziEtiketi()->text() == u"1,235 kg"; }));
        QCOMPARE(e->teraziEtiketi()->toolTip(), u"Sabit"_s);
        *bos = true;
        QVERIFY(waitUntil([&] { return e->teraziEtiketi()->text() == u"Terazi yok"; }));
        QCOMPARE(e->teraziEtiketi()->toolTip(), u"Terazi kapalı"_s);
    }

    // Replies slower than the period: never two reads at once; nothing after closing; a run
    // stopped by a settings change drops its answer.
    void teraziZamanlayici()
    {
        ayar(true);
        servis::DeviceBridge *b = bridge.get();
        bridge->on(u"terazi_oku"_s, [b](const servis::BridgeRequest &) {
            const bool ilk = b->requests(u"terazi_oku"_s).size() == 1;
            servis::BridgeReply r = servis::BridgeReply::ok(JsonObject { { "kg", ilk ? 5.0 : 1.0 }, { "sabit", true } });
            r.delayMs = 1000;
            return r;
        });
        QVERIFY(ac());
        QVERIFY(waitUntil([&] { return bridge->connectionCount() >= 3; }));
        // Never two reads at once: no request came while another waited for its answer.
        QCOMPARE(bridge->maxRequestsAwaiting(), 1);
        // Settings change while a read runs: its answer is dropped.
        QVERIFY(waitUntil([&] { return bridge->requestsAwaiting() == 1; }));
        const int once = bridge->connectionCount();
        YaziciAyar a = e->yaziciAyar();
        a.teraziAktif = false;
        e->ayarlarDegisti(a);
        QVERIFY(!e->teraziOkuma() && !e->teraziHata());
        QTest::qWait(1300);
        QVERIFY(!e->teraziOkuma());
        QCOMPARE(bridge->connectionCount(), once);
        a.teraziAktif = true;
        e->ayarlarDegisti(a);
        QVERIFY(waitUntil([&] { return e->teraziOkuma().has_value(); }));
        // Closing stops every timer: no connection after it.
        e->buton(u"btnKapat"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        const int kapanista = bridge->connectionCount();
        QTest::qWait(1000);
        QCOMPARE(bridge->connectionCount(), kapanista);
    }

    // A blank register address: the probe fails while the scale still reads 127.0.0.1.
    void ykAdresiBos()
    {
        ayar(true, u"  "_s, true);
        QVERIFY(ac());
        QVERIFY(e->ykAcik());
        QVERIFY(waitUntil([&] { return e->teraziOkuma().has_value(); }));
        QVERIFY(!e->ykBagli());
        QCOMPARE(e->findChild<QToolButton *>(u"ykRozeti"_s)->text(), u"YK BAĞLI DEĞİL"_s);
        QCOMPARE(e->calisanZamanlayici(), 4);
    }

    // The register turned on (or off) from the "YK BAĞLI DEĞİL" badge: the YAZARKASA switch follows
    // the saved setting, and the badge the register's link.
    void ykRozetindenAyar_data()
    {
        QTest::addColumn<bool>("acik"); // the register as stored when the screen opens
        QTest::newRow("turned on") << false;
        QTest::newRow("turned off") << true;
    }
    void ykRozetindenAyar()
    {
        QFETCH(bool, acik);
        yetkiler();
        ayar(false, u"127.0.0.1"_s, acik);
        QVERIFY(ac());
        auto *rozet = e->findChild<QToolButton *>(u"ykRozeti"_s);
        auto *anahtar = e->findChild<QToolButton *>(u"yazarkasaAnahtari"_s);
        QCOMPARE(e->ykAcik(), acik);
        QVERIFY(waitUntil([&] { return rozet->text() == (acik ? u"YK BAĞLI"_s : u"YK BAĞLI DEĞİL"_s); }));
        rozet->click();
        Route *r = f->waitForTop([](Route *r) { return qobject_cast<YaziciAyarlariSayfasi *>(r->content()); });
        QVERIFY(r);
        auto *s = static_cast<YaziciAyarlariSayfasi *>(r->content());
        s->sekmeler()->setCurrentIndex(1);
        auto *sw = s->findChild<NuvSwitch *>(u"ykAktif"_s);
        QVERIFY(QTest::qWaitForWindowExposed(sw->window()));
        QTest::mouseClick(sw, Qt::LeftButton);
        QCOMPARE(s->taslak().ykAktif, !acik);
        s->findChild<QPushButton *>(u"kaydet"_s)->click();
        QVERIFY(snack(u"Kaydedildi"_s, u"Yazdırma ayarları kaydedildi."_s));
        QVERIFY(waitUntil([&] { return r->isPopped() && e->yaziciAyar().ykAktif == !acik; }));
        QCOMPARE(e->ykAcik(), !acik);
        QCOMPARE(anahtar->palette().color(QPalette::ButtonText), Theme::color(acik ? Theme::Role::red : Theme::Role::teal));
        QVERIFY(waitUntil([&] { return rozet->text() == (acik ? u"YK BAĞLI DEĞİL"_s : u"YK BAĞLI"_s); }));
    }

    // --- buttons and keys ---

    void butonlar_data()
    {
        QTest::addColumn<bool>("yonetici");
        QTest::addColumn<bool>("veresiye");
        QTest::newRow("administrator") << true << false;
        QTest::newRow("credit right false") << false << false;
    }
    void butonlar()
    {
        QFETCH(bool, yonetici);
        QFETCH(bool, veresiye);
        yetkiler({ { "PerakendeVeresiyeButonuGoster", veresiye } });
        Static::setAdmin(yonetici);
        QVERIFY(ac());
        int gorunen = 0;
        for (SatisButonu *b : e->findChildren<SatisButonu *>())
            gorunen += b->isVisibleTo(e) ? 1 : 0;
        QCOMPARE(gorunen, yonetici ? 12 : 11);
        QCOMPARE(e->buton(u"btnVeresiye"_s)->isVisibleTo(e), yonetici);
        const int sayfalar = int(f->navigator().routes().size());
        // F3 and the drawer's "Kaydet" start the credit sale only with the right.
        QTest::keyClick(e->aramaAlani(), Qt::Key_F3);
        e->cekmeceAc();
        QVERIFY(waitUntil([&] { return e->cekmece()->content(); }));
        auto *kaydet = e->cekmece()->content()->findChild<QPushButton *>(u"cekmeceKaydet"_s);
        QCOMPARE(kaydet->isVisibleTo(e->cekmece()->content()), yonetici);
        if (yonetici) {
            QVERIFY(snack(u"Uyarı"_s, u"Sepet boş!"_s));
        } else {
            QTest::qWait(200);
            QCOMPARE(int(f->navigator().routes().size()), sayfalar);
        }
    }

    // A held F3 starts one sale; F1 the cash payment.
    void tuslar()
    {
        // The sale's answer waits until the add made meanwhile has been checked.
        f->service().hold(Paths::faturaOlustur);
        QVERIFY(ac());
        e->detayEkle(kart(7));
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        e->aramaAlani()->setFocus();
        QKeyEvent bas(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
        QApplication::sendEvent(e->aramaAlani(), &bas);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent tekrar(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(e->aramaAlani(), &tekrar);
        }
        QVERIFY(e->kaydediliyor());
        // An add made while the sale runs waits for its end.
        e->detayEkle(kart(7));
        QTest::qWait(100);
        QCOMPARE(e->sepet().size(), 1);
        f->service().release(Paths::faturaOlustur);
        QVERIFY(snack(u"Başarılı"_s, u"Fiş kaydedildi"_s));
        QCOMPARE(f->service().requests(Paths::faturaOlustur).size(), 1);
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1 && !e->eklemeBekliyor(); }));
        QTest::keyClick(e->aramaAlani(), Qt::Key_F2);
        QTest::keyClick(e->aramaAlani(), Qt::Key_F1);
        QVERIFY(f->waitForTitle(u"Kasa Seçin"_s));
    }

    void iade()
    {
        QVERIFY(ac());
        e->detayEkle(kart(7));
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        const int istek = int(f->service().requests(Paths::fisNoGetir).size());
        e->buton(u"btnIade"_s)->click();
        QCOMPARE(e->aktifFisTur(), 3);
        QCOMPARE(e->findChild<QLabel *>(u"baslik"_s)->text(), u"İade Faturası"_s);
        QVERIFY(e->findChild<QLabel *>(u"iadeRozeti"_s)->isVisibleTo(e));
        QCOMPARE(e->buton(u"btnIade"_s)->text(), u"İADE ✓"_s);
        QCOMPARE(e->buton(u"btnKrediKarti"_s)->text(), u"KREDİ İADE"_s);
        QCOMPARE(e->buton(u"btnNakit"_s)->text(), u"NAKİT İADE"_s);
        e->buton(u"btnIade"_s)->click();
        QCOMPARE(e->aktifFisTur(), 8);
        QCOMPARE(e->buton(u"btnNakit"_s)->text(), u"NAKİT (F1)"_s);
        QVERIFY(!e->findChild<QLabel *>(u"iadeRozeti"_s)->isVisibleTo(e));
        QCOMPARE(e->sepet().size(), 1);
        QTest::qWait(100);
        QCOMPARE(int(f->service().requests(Paths::fisNoGetir).size()), istek);
        // The drawer's switch asks for a number with the current one as its prefix.
        e->cekmeceAc();
        QVERIFY(waitUntil([&] { return e->cekmece()->content(); }));
        auto *anahtar = e->cekmece()->content()->findChild<QWidget *>(u"iadeAnahtari"_s);
        QTest::mouseClick(anahtar, Qt::LeftButton);
        QCOMPARE(e->aktifFisTur(), 3);
        QVERIFY(waitUntil([&] { return int(f->service().requests(Paths::fisNoGetir).size()) >= istek + 2; }));
        const Json numara = f->service().lastRequest(Paths::fisNoGetir).json();
        QVERIFY(json::member(numara, "onEk"));
    }

    // Clearing is logged only when confirmed; closing asks about the basket or held sales.
    void temizleVeKapat()
    {
        QVERIFY(ac());
        e->detayEkle(kart(7));
        QVERIFY(waitUntil([&] { return e->sepet().size() == 1; }));
        e->buton(u"btnTemizle"_s)->click();
        QVERIFY(f->waitForTitle(u"Uyarı"_s));
        QCOMPARE(f->top()->text(), u"Sepet temizlenecektir. Onaylıyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        QTest::qWait(100);
        QCOMPARE(e->sepet().size(), 1);
        QCOMPARE(loglar().size(), 0);
        e->buton(u"btnKapat"_s)->click();
        QVERIFY(f->waitForTitle(u"Uyarı"_s));
        QCOMPARE(f->top()->text(), u"Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        e->buton(u"btnTemizle"_s)->click();
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return loglar().size() == 1; }));
        QCOMPARE(loglar().front(), u"Perakende Sepet Temizleme a@b.c"_s);
        QVERIFY(e->sepet().isEmpty());
        e->bekletilenSatislar().append(BekletilmisSatis {});
        e->buton(u"btnKapat"_s)->click();
        QVERIFY(f->waitForTitle(u"Uyarı"_s));
        QCOMPARE(f->top()->text(), u"Bekletilen satışlar silinecektir. Çıkmak istiyor musunuz?"_s);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return !e; }));
    }

    void bosSepet_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::newRow("change") << u"btnParaUstu"_s;
        QTest::newRow("bulk discount") << u"btnTopluIndirim"_s;
    }
    void bosSepet()
    {
        QFETCH(QString, buton);
        QVERIFY(ac());
        e->buton(buton)->click();
        QVERIFY(snack(u"Uyarı"_s, u"Sepet boş!"_s));
    }

    // --- change calculator ---

    void paraUstu_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<QString>("girdi"); // typed text, "+100" quick amounts or "tam", split by ";"
        QTest::addColumn<QString>("alan");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("ikon"); // "", "check_circle", "cancel"
        QTest::addColumn<bool>("tamamla");
        QTest::newRow("quick 100 + 50") << 150.0 << u"+100;+50"_s << u"150,00"_s << u"PARA ÜSTÜ"_s << u"₺ 0,00"_s
                                        << u"check_circle"_s << true;
        QTest::newRow("typed 100") << 150.0 << u"100"_s << u"100"_s << u"EKSİK"_s << u"₺ 50,00"_s << u"cancel"_s << false;
        QTest::newRow("comma") << 150.0 << u"200,5"_s << u"200,5"_s << u"PARA ÜSTÜ"_s << u"₺ 50,50"_s << u"check_circle"_s << true;
        QTest::newRow("quick over unreadable") << 150.0 << u"abc;+10"_s << u"10,00"_s << u"EKSİK"_s << u"₺ 140,00"_s
                                               << u"cancel"_s << false;
        QTest::newRow("whole amount") << 1234.5 << u"tam"_s << u"1234,50"_s << u"PARA ÜSTÜ"_s << u"₺ 0,00"_s
                                      << u"check_circle"_s << true;
        QTest::newRow("total 0") << 0.0 << QString() << QString() << u"PARA ÜSTÜ"_s << u"—"_s << QString() << true;
        QTest::newRow("negative") << 150.0 << u"-20"_s << u"-20"_s << u"EKSİK"_s << u"₺ 170,00"_s << QString() << false;
    }
    void paraUstu()
    {
        QFETCH(double, toplam);
        QFETCH(QString, girdi);
        QFETCH(QString, alan);
        QFETCH(QString, etiket);
        QFETCH(QString, deger);
        QFETCH(QString, ikon);
        QFETCH(bool, tamamla);
        int calisti = 0;
        ParaUstuSayfasi::goster(toplam, QString(), [&] { ++calisti; });
        auto *p = topContent<ParaUstuSayfasi>(*f);
        QVERIFY(p);
        QVERIFY(waitUntil([&] { return p->alan()->hasFocus(); }));
        for (const QString &g : girdi.split(u';', Qt::SkipEmptyParts)) {
            if (g == u"tam")
                p->tamTutarButonu()->click();
            else if (g.startsWith(u'+'))
                p->findChild<QPushButton *>(u"hizli"_s + g.mid(1))->click();
            else
                QTest::keyClicks(p->alan(), g);
        }
        QCOMPARE(p->alan()->text(), alan);
        QCOMPARE(p->sonucEtiketi()->text(), etiket);
        QCOMPARE(p->sonucDegeri()->text(), deger);
        QCOMPARE(p->sonucIkonu()->isVisibleTo(p), !ikon.isEmpty());
        if (!ikon.isEmpty())
            QCOMPARE(p->sonucIkonu()->property("ikon").toString(), ikon);
        QCOMPARE(p->tamamlaButonu()->isEnabled(), tamamla);
        if (tamamla) {
            p->tamamlaButonu()->click();
            p->tamamlaButonu()->click();
            QVERIFY(waitUntil([&] { return !f->top() || f->top()->content() != p; }));
            QCOMPARE(calisti, 1);
        }
    }

    void gecisler_data()
    {
        QTest::addColumn<QString>("ne");
        QTest::newRow("urun karti") << u"kart"_s;
        QTest::newRow("kategori") << u"kategori"_s;
        QTest::newRow("para ustu kutusu") << u"paraUstu"_s;
    }
    // Decorations move to their new look (they have started when the change returns), a redraw on
    // the way neither restarts nor loses them, and each ends in the look of its state.
    void gecisler()
    {
        QFETCH(QString, ne);
        const auto bitti = [&](const DecorationFade *g) { return waitUntil([&] { return !g->moving(); }); };
        if (ne == u"paraUstu"_s) {
            Navigator::setAnimationsEnabled(true);
            ParaUstuSayfasi::goster(150, QString(), [] {});
            auto *p = topContent<ParaUstuSayfasi>(*f);
            QVERIFY(p);
            QVERIFY(waitUntil([&] { return p->alan()->hasFocus(); }));
            const FadedColour &renk = p->sonucRengi();
            QCOMPARE(renk.current(), Theme::color(Theme::Role::grey));
            QTest::keyClicks(p->alan(), u"1"_s); // missing: red
            QVERIFY(renk.fade()->moving());
            QCOMPARE(renk.target(), Theme::color(Theme::Role::red));
            QTest::keyClicks(p->alan(), u"0"_s); // still missing: the move goes on
            QVERIFY(renk.fade()->moving());
            p->findChild<QPushButton *>(u"hizli200"_s)->click(); // enough: green, from where it stands
            QVERIFY(renk.fade()->moving());
            QVERIFY(bitti(renk.fade()));
            QCOMPARE(renk.current(), Theme::color(Theme::Role::green));
            return;
        }
        QVERIFY(ac());
        QVERIFY(waitUntil([&] { return e->izgara()->boyananKart() > 0; }));
        Navigator::setAnimationsEnabled(true);
        if (ne == u"kart"_s) {
            const int i = yeri(7);
            QVERIFY(e->izgara()->kartAlani(i).intersects(e->izgara()->viewport()->rect()));
            SatirModeli *model = e->sepetListesi()->satirModeli();
            const DecorationFade *g = e->izgara()->kenarGecisi();
            model->basaEkle(satir(1, 10, 0, 0, 0, 20));
            QVERIFY(g->moving(7));
            // Taken back on the way: it heads back from where it stands.
            model->temizle();
            e->izgara()->yenile();
            QVERIFY(bitti(g));
            QCOMPARE(e->izgara()->kart(i).vurgu, 0.0);
            model->basaEkle(satir(1, 10, 0, 0, 0, 20));
            QVERIFY(g->moving(7));
            e->izgara()->yenile();
            QVERIFY(g->moving(7));
            QVERIFY(bitti(g));
            QCOMPARE(e->izgara()->kart(i).vurgu, 1.0);
        } else {
            const QList<KategoriGirisi *> girisler = e->kategoriListesi()->findChildren<KategoriGirisi *>();
            QVERIFY(girisler.size() > 2);
            QVERIFY(girisler[0]->secili());
            girisler[1]->click();
            QVERIFY(girisler[0]->gecis()->moving() && girisler[1]->gecis()->moving());
            QCOMPARE(e->seciliKategori(), girisler[1]->text());
            QVERIFY(waitUntil([&] { return std::size_t(e->filtreliStokSayisi()) < e->stoklar().size(); })); // its cards came
            for (KategoriGirisi *g : girisler)
                QVERIFY(bitti(g->gecis()));
            for (int n = 0; n < girisler.size(); ++n) {
                QCOMPARE(girisler[n]->secili(), n == 1);
                QCOMPARE(girisler[n]->seciliSeviyesi(), n == 1 ? 1.0 : 0.0);
            }
        }
    }

    // The basket's total is a sum of reals (3,52 + 54,60 is 58.120000000000005): the money handed over
    // is compared with it in kuruş, so the exact amount is enough.
    void paraUstuKurus_data()
    {
        QTest::addColumn<QString>("girdi"); // typed, or "tam"
        QTest::newRow("typed") << u"58,12"_s;
        QTest::newRow("whole amount") << u"tam"_s;
    }
    void paraUstuKurus()
    {
        QFETCH(QString, girdi);
        QVERIFY(ac());
        SatirModeli *model = e->sepetListesi()->satirModeli();
        model->basaEkle(satir(1, 3.52, 0, 0, 0, 0));
        TblSiparisDetay ikinci = satir(1, 54.60, 0, 0, 0, 0);
        ikinci.stokId = 8;
        ikinci.satirNo = 2;
        model->basaEkle(ikinci);
        QVERIFY(e->toplamlar().genelToplam > 58.12); // the sum as it stands
        e->buton(u"btnParaUstu"_s)->click();
        auto *p = topContent<ParaUstuSayfasi>(*f);
        QVERIFY(p);
        QVERIFY(waitUntil([&] { return p->alan()->hasFocus(); }));
        if (girdi == u"tam"_s)
            p->tamTutarButonu()->click();
        else
            QTest::keyClicks(p->alan(), girdi);
        QCOMPARE(p->alan()->text(), u"58,12"_s);
        QCOMPARE(p->sonucEtiketi()->text(), u"PARA ÜSTÜ"_s);
        QCOMPARE(p->sonucDegeri()->text(), u"₺ 0,00"_s);
        QCOMPARE(p->sonucIkonu()->property("ikon").toString(), u"check_circle"_s);
        QVERIFY(p->tamamlaButonu()->isEnabled());
        // A kuruş less is missing.
        p->temizle();
        QTest::keyClicks(p->alan(), u"58,11"_s);
        QCOMPARE(p->sonucEtiketi()->text(), u"EKSİK"_s);
        QCOMPARE(p->sonucDegeri()->text(), u"₺ 0,01"_s);
        QVERIFY(!p->tamamlaButonu()->isEnabled());
    }

    void paraUstuGeri()
    {
        int calisti = 0;
        ParaUstuSayfasi::goster(10, QString(), [&] { ++calisti; });
        auto *p = topContent<ParaUstuSayfasi>(*f);
        QVERIFY(p);
        p->hizliEkle(20);
        QVERIFY(clickNamed(p, u"geriButonu"_s));
        QVERIFY(waitUntil([&] { return f->navigator().routes().size() == 0 || f->top()->content() != p; }));
        QCOMPARE(calisti, 0);
    }

    // --- bulk discount on the retail basket ---

    void topluIndirim_data()
    {
        QTest::addColumn<QStringList>("alanlar"); // İndirim 1..3, Tutarsal
        QTest::addColumn<double>("onceki"); // the lines' own discount 1 before
        QTest::addColumn<bool>("uygulanir");
        QTest::addColumn<QString>("bilgi");
        QTest::addColumn<double>("yeniToplam");
        QTest::newRow("amount 50 on 500") << QStringList { {}, {}, {}, u"50"_s } << 0.0 << true
                                          << u"≈ %10,0 indirime karşılık gelir → Yeni toplam: 450,00 ₺"_s << 450.0;
        QTest::newRow("amount 50 after 10 %") << QStringList { {}, {}, {}, u"50"_s } << 10.0 << true
                                              << u"≈ %20,0 indirime karşılık gelir → Yeni toplam: 400,00 ₺"_s << 400.0;
        QTest::newRow("20 % and 50 on 500") << QStringList { u"20"_s, {}, {}, u"50"_s } << 0.0 << true
                                            << u"≈ %0,0 indirime karşılık gelir → Yeni toplam: 400,00 ₺"_s << 400.0;
        QTest::newRow("10 and 10") << QStringList { u"10"_s, u"10"_s, {}, {} } << 0.0 << true << QString() << 405.0;
        QTest::newRow("negative rate") << QStringList { u"-10"_s, {}, {}, {} } << 0.0 << false << QString() << 500.0;
        QTest::newRow("150 %") << QStringList { u"150"_s, {}, {}, {} } << 0.0 << false << QString() << 500.0;
        QTest::newRow("unreadable") << QStringList { u"1.000,50"_s, {}, {}, {} } << 0.0 << false << QString() << 500.0;
    }
    void topluIndirim()
    {
        QFETCH(QStringList, alanlar);
        QFETCH(double, onceki);
        QFETCH(bool, uygulanir);
        QFETCH(QString, bilgi);
        QFETCH(double, yeniToplam);
        f->service().answer(Paths::stokFiyatGetir,
            JsonObject { { "resultCode", 0 }, { "resultObject", JsonObject { { "fiyat", 100 }, { "kdvDahil", 0 } } } });
        QVERIFY(ac());
        // Two lines: 3 at 100 with 20 % VAT (360) and 1 at 125 with 12 % (140): 500 with VAT.
        TblStokKart a = kart(7);
        a.kdvSatis = 20;
        TblStokKart b = kart(6);
        b.kdvSatis = 12;
        for (int i = 0; i < 3; ++i)
            e->detayEkle(a);
        e->detayEkle(b);
        QVERIFY(waitUntil([&] { return e->sepet().size() == 2 && !e->eklemeBekliyor(); }));
        QList<TblSiparisDetay> lines = e->sepet();
        lines[0] = Belge::perakendeSatirHesapla(lines[0].copyWith({ .birimFiyat = 125.0, .indirim1 = onceki }));
        lines[1] = Belge::perakendeSatirHesapla(lines[1].copyWith({ .indirim1 = onceki }));
        e->sepetListesi()->satirModeli()->setSatirlar(lines);
        QVERIFY(std::abs(e->toplamlar().rawGenelToplam - 500) < 1e-9);
        e->buton(u"btnTopluIndirim"_s)->click();
        auto *d = topContent<TopluIndirimDialog>(*f);
        QVERIFY(d);
        QVERIFY(!e->odakAktif());
        for (int i = 0; i < 4; ++i)
            if (!alanlar[i].isEmpty())
                QTest::keyClicks(d->alan(i), alanlar[i]);
        QCOMPARE(d->uygulaButonu()->isEnabled(), uygulanir);
        if (!bilgi.isEmpty())
            QCOMPARE(d->findChild<QLabel *>(u"bilgiSatiri"_s)->text(), bilgi);
        if (uygulanir)
            d->uygulaButonu()->click();
        else
            f->navigator().popTop();
        QVERIFY(waitUntil([&] { return e->odakAktif(); }));
        QVERIFY(std::abs(e->toplamlar().genelToplam - yeniToplam) < 1e-6);
        if (uygulanir)
            QVERIFY(snack(u"Başarılı"_s, u"Toplu indirim uygulandı."_s));
    }

    // --- drawer ---

    void cekmece()
    {
        QVERIFY(ac());
        e->findChild<QToolButton *>(u"detaylar"_s)->click();
        QVERIFY(waitUntil([&] { return e->cekmece()->content(); }));
        QVERIFY(!e->odakAktif());
        QWidget *c = e->cekmece()->content();
        QCOMPARE(c->findChild<QLabel *>(u"cekmeceBasligi"_s)->text(), u"Satış Faturası"_s);
        // The section captions in Turkish capitals.
        const QStringList etiketler = labelTexts(c);
        for (const QString &b : { u"BELGE BİLGİLERİ"_s, u"FİŞ DETAYLARI"_s, u"İŞLEM TİPİ"_s })
            QVERIFY2(etiketler.contains(b), qPrintable(b));
        // Warehouse picker: the row's name; the special code has no source.
        QTest::mouseClick(c->findChild<QWidget *>(u"özelKod"_s), Qt::LeftButton);
        QVERIFY(snack(u"Bilgi"_s, u"Özel kod bulunamadı."_s));
        QTest::mouseClick(c->findChild<QWidget *>(u"depo"_s), Qt::LeftButton);
        ListPage *depolar = topContent<ListPage>(*f);
        QVERIFY(depolar && loaded(depolar));
        const qint64 depoId = json::intOf(depolar->rows().at(0).as_object().at("id")).value_or(-1);
        tapRow(depolar, 0);
        QVERIFY(waitUntil([&] { return e->seciliDepoAdi().has_value(); }));
        QCOMPARE(e->fisBaslik().depoId.value_or(0), depoId);
        e->cekmece()->close();
        QVERIFY(waitUntil([&] { return e->odakAktif(); }));
    }
};

QTEST_MAIN(TestPerakende)
#include "tst_perakende.moc"
