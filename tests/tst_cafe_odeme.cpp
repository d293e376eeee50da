// The table sales screen's saves and payments through its widgets against the stand-in service, the
// stand-in device bridge and printer stand-ins on free loopback addresses: the save, cash, card
// and on account, the zero total, a failed collection or close, the split payment, the fiscal
// register, and the kitchen tickets and bills as bytes.

#include "library/classes/cafe.yazici.servisi.h"
#include "library/classes/cikis.sorusu.h"
#include "library/classes/esc.pos.fis.h"
#include "library/classes/esc.pos.h"
#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/para.ustu.sayfasi.h"
#include "library/classes/print.logo.h"
#include "library/classes/static.h"
#include "library/classes/tasarim.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/components/hesap.secimi.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/list.page.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/satis.butonu.h"
#include "library/components/yazarkasa.onay.dialog.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.genel.h"
#include "library/services/paths.kasa.h"
#include "library/services/paths.tanimlar.h"
#include "pages/anasayfa/build.page.h"
#include "pages/cari/cari.listele.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"
#include "pages/moduller/cafe.restorant/satis/masalar.h"
#include "platform/picture.decode.h"
#include "servis/demo.store.h"
#include "servis/device.bridge.h"
#include "support/cafe.printers.h"
#include "support/fixture.h"
#include "support/npos.decoder.h"
#include "support/page.driver.h"
#include "support/pictures.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;
using namespace testing;

namespace {

const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));
// The printers' ids.
const qint64 kIzgara = 1;
const qint64 kBar = 2;
const qint64 kKasa = 3;

QString metin(const Json &j, std::string_view key)
{
    return json::stringOr(j, key);
}

double sayi(const Json &j, std::string_view key)
{
    const Json *v = json::member(j, key);
    return v ? json::numberOf(*v).value_or(-1) : -1;
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

TblCrSiparisDetay satir(const QString &ad, double miktar, double birimFiyat, double kdv, const QString &not_ = {})
{
    TblCrSiparisDetay d;
    d.stokId = 900;
    d.stokAdi = ad;
    d.miktar = miktar;
    d.birimFiyat = birimFiyat;
    d.kdvOrani = kdv;
    d.indirimOrani = 0.0;
    d.indirimTutari = 0.0;
    d.satirIkramIptalDurum = 0;
    if (!not_.isEmpty())
        d.aciklamalar = not_;
    MasaSatisSepeti::fiyatHesapla(d);
    return d;
}

void logoOlsun(const QByteArray &logo)
{
    Static::genelAyarlar()["FirmaLogo"] = json::fromQString(QString::fromLatin1(logo.toBase64()));
}

// What a task came to, once it ends.
template <class T> using Sonuc = std::shared_ptr<std::optional<T>>;
template <class T> Sonuc<T> sonucu(QCoro::Task<T> task)
{
    auto sonuc = std::make_shared<std::optional<T>>();
    [](QCoro::Task<T> t, Sonuc<T> s) -> QCoro::Task<void> { *s = co_await std::move(t); }(std::move(task), sonuc);
    return sonuc;
}

QCoro::Task<QByteArray> perakendeFisi()
{
    return EscPosFis::olustur(TblSiparis {}, QString(), {}, false, KarakterSeti::cp857, false, 13, u"NAKİT"_s);
}

} // namespace

class TestCafeOdeme : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> f;
    std::unique_ptr<servis::DeviceBridge> bridge;
    std::unique_ptr<CafePrinters> yazicilar;
    QPointer<MasaSatisEkrani> e;
    qint64 perakendeCari = 0;

    void yetkiVer(JsonObject ek = {})
    {
        Static::setAdmin(false);
        JsonObject y = std::move(ek);
        y["PerakendeCariHesapId"] = perakendeCari;
        y["OnTanimliDepoId"] = 1;
        Static::yetkiler()["IslemYetkileri"] = y;
    }
    void yazarkasa(bool aktif, const QString &port = {})
    {
        JsonObject m;
        m["ip"] = "127.0.0.1";
        m["port"] = json::fromQString(port.isEmpty() ? QString::number(bridge->port()) : port);
        m["aktif"] = aktif;
        VERIFY_FLOW_ENDS(NuvStorage::instance().setMap(u"yazarkasaAyarlari"_s, m));
    }
    MasaSatisEkrani *ac(qint64 masaId = 3, const QString &ad = u"5"_s)
    {
        TblCrMasa masa;
        masa.id = masaId;
        masa.masaAdi = ad;
        masa.durum = 0;
        e = new MasaSatisEkrani(masaId, ad, masa);
        f->showPage(e);
        if (!waitUntil([&] { return e && !e->yukleniyor() && e->cariUnvani().has_value() && e->yaziciServisi().yuklendi(); }))
            return nullptr;
        return e;
    }
    // Adds menu items by their place in the menu, each once.
    void ekle(const QList<int> &yerler)
    {
        for (int i : yerler)
            VERIFY_FLOW_ENDS(e->detayEkle(e->sepet().menu().at(i)));
    }
    SatisButonu *btn(const QString &name) const { return e->findChild<SatisButonu *>(name); }
    bool snack(const QString &title, const QString &message) { return f->waitForSnack(title, message); }
    template <class T> T *dialog()
    {
        Route *r = f->waitForTop([](Route *r) { return qobject_cast<T *>(r->content()); });
        return r ? static_cast<T *>(r->content()) : nullptr;
    }
    bool onayla(
        const QString &buton = u"Satışı Tamamla"_s, YazarkasaOnayDialog::Durum durum = YazarkasaOnayDialog::Durum::basarili)
    {
        auto *d = dialog<YazarkasaOnayDialog>();
        if (!d || !waitUntil([&] { return d->durum() == durum; }))
            return false;
        return f->press(buton);
    }
    // The register on, answering "ok" with receipt "F-<id>" (or declining a card, with `kartRed`) when
    // the test releases it; the first `redler` collections refused; a table open with two items.
    bool tahsilatReddiyle(int redler, bool kartRed = false)
    {
        bridge->on(u"sale_transaction"_s, [kartRed](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = kartRed && metin(r.params, "paymentType") == u"kredi"_s
                ? JsonObject { { "ok", false }, { "error", "Kart reddedildi" } }
                : JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            c.held = true;
            return c;
        });
        yazarkasa(true);
        f->service().fail(Paths::tahsilatlarOlustur,
            servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Kasa kapalı" } }), redler);
        if (!ac())
            return false;
        ekle({ 0, 5 });
        return true;
    }
    int gonderilen() const { return int(bridge->requests(u"sale_transaction"_s).size()); }
    // The question before the register is asked again for the sale, once it is on top.
    QString fisSorusu()
    {
        Route *r = f->waitForTop([](Route *r) { return r->title() == u"Yazarkasa Fişi"_s || qobject_cast<YazarkasaOnayDialog *>(r->content()); });
        return r && r->title() == u"Yazarkasa Fişi"_s ? r->text() : QString();
    }
    // What a payment of a sale whose receipt may stand came to, once it shows: the question's text,
    // "onay" for the register's dialog, "Onay: " and its text for the question without the register,
    // "" once the table closed.
    QString odemeSonucu()
    {
        QString sonuc;
        waitUntil([&] {
            Route *r = f->top();
            if (r && r->title() == u"Yazarkasa Fişi"_s) {
                sonuc = r->text();
                return true;
            }
            if (r && qobject_cast<YazarkasaOnayDialog *>(r->content())) {
                sonuc = u"onay"_s;
                return true;
            }
            if (r && r->title() == u"Onay"_s) {
                sonuc = u"Onay: "_s + r->text();
                return true;
            }
            return !e;
        });
        return sonuc;
    }
    // The register switched off through its settings dialog.
    bool yazarkasaKapat()
    {
        btn(u"btnYazarkasa"_s)->click();
        Route *r = f->waitForTitle(u"Yazarkasa Ayarları"_s);
        auto *kutu = r ? r->content()->findChild<QCheckBox *>(u"ykAktif"_s) : nullptr;
        if (!kutu || !kutu->isChecked())
            return false;
        kutu->click();
        return f->press(u"Kaydet"_s) && f->waitForSnack(u"Kaydedildi"_s, u"Yazarkasa ayarları kaydedildi."_s) && !e->ykAktif();
    }
    // The order made ready to end without the register: every line a treat (sifir), an account
    // chosen (veresiye), or the register switched off (kapali).
    bool fissizHazirla(const QString &nasil)
    {
        if (nasil == u"sifir"_s) {
            for (TblCrSiparisDetay &d : e->sepet().detaylar()) {
                d.satirIkramIptalDurum = 1;
                MasaSatisSepeti::fiyatHesapla(d);
            }
        } else if (nasil == u"veresiye"_s) {
            e->sepet().setCariId(f->service().store().rows(u"Cari"_s).at(1).as_object().at("id").to_number<qint64>());
        } else if (!yazarkasaKapat()) {
            return false;
        }
        e->kategoriSec(u"Tümü"_s);
        return true;
    }
    // NAKİT printed (receipt F-1) and its collection refused.
    bool nakitTahsilatReddi()
    {
        btn(u"btnNakit"_s)->click();
        if (!dialog<YazarkasaOnayDialog>() || !waitUntil([&] { return gonderilen() == 1; }))
            return false;
        bridge->release();
        return onayla() && f->waitForSnack(u"Hata"_s, u"Kasa kapalı"_s) && waitUntil([&] { return !e->kaydediliyor(); });
    }
    // NAKİT completed without waiting for the register's answer, and its collection refused.
    bool beklemedenNakit()
    {
        btn(u"btnNakit"_s)->click();
        return dialog<YazarkasaOnayDialog>() && waitUntil([&] { return gonderilen() == 1; })
            && f->press(u"Yanıt beklemeden tamamla"_s) && f->waitForSnack(u"Hata"_s, u"Kasa kapalı"_s)
            && waitUntil([&] { return !e->kaydediliyor(); });
    }
    // MASA PARÇALA with line `id` picked and table 5 chosen as the target: the move's question is next.
    bool satiriMasa5eSec(qint64 id)
    {
        btn(u"btnMasaParcala"_s)->click();
        Route *r = f->waitForTitle(u"Masa Parçala — Ürün Seçin"_s);
        auto *secim = r ? qobject_cast<SatirTasiSecDialog *>(r->content()) : nullptr;
        if (!secim)
            return false;
        secim->toggle(id);
        secim->devamButonu()->click();
        r = f->waitForTitle(u"Ürünleri Taşı — Hedef Masa Seçin"_s);
        auto *masalar = r ? qobject_cast<MasaTasiDialog *>(r->content()) : nullptr;
        if (!masalar || !waitUntil([&] { return !masalar->yukleniyor(); }))
            return false;
        auto *masa = r->findChild<QPushButton *>(u"masa_5"_s);
        if (!masa)
            return false;
        masa->click();
        return true;
    }
    int istek(const QString &path) const { return int(f->service().requests(path).size()); }
    Json son(const QString &path) const { return f->service().lastRequest(path).json(); }
    int isler(qint64 yazici) const { return yazicilar->at(yazici) ? yazicilar->at(yazici)->closedJobs() : -1; }
    QByteArray is(qint64 yazici, int i = 0) const { return yazicilar->at(yazici)->jobs().value(i); }
    void notYaz(const QString &text)
    {
        e->cekmece()->open();
        QVERIFY(waitUntil([&] { return e->cekmece()->content(); }));
        // The section captions in Turkish capitals.
        const QStringList etiketler = labelTexts(e->cekmece()->content());
        QVERIFY2(
            etiketler.contains(u"BELGE BİLGİLERİ"_s) && etiketler.contains(u"FİŞ DETAYLARI"_s), qPrintable(etiketler.join(u'|')));
        auto *alan = e->cekmece()->content()->findChild<QLineEdit *>(u"genelAciklama"_s);
        QVERIFY(alan);
        alan->setText(text);
        e->cekmece()->close();
    }
    qint64 satirSayisi(qint64 siparisId) const
    {
        qint64 n = 0;
        for (const Json &row : f->service().store().rows(u"CrSiparisDetay"_s))
            n += row.as_object().at("siparisId").to_number<qint64>() == siparisId;
        return n;
    }

    // A record of order `id` at table 3 ("Masa 5") whose receipt F-1 stands, kept for `firma` ("" as
    // records were kept before they had a firm), as the local store holds it; memory reads it again.
    void kayitKoy(const QString &firma, qint64 id)
    {
        JsonObject kayit = NuvStorage::instance().getMap(u"siparisYazarkasaFisleri"_s).value_or(JsonObject {});
        JsonObject o { { "siparisId", id }, { "masaId", 3 }, { "ad", "Masa 5" },
            { "fisler", JsonArray { JsonObject { { "anahtar", "k" }, { "no", "F-1" } } } }, { "belirsiz", JsonArray {} } };
        if (!firma.isEmpty())
            o["firma"] = json::fromQString(firma);
        kayit[(firma.isEmpty() ? QString::number(id) : firma + u'/' + QString::number(id)).toStdString()] = std::move(o);
        VERIFY_FLOW_ENDS(NuvStorage::instance().setMap(u"siparisYazarkasaFisleri"_s, kayit));
        OdemeAkisi::bellegiBosaltForTests();
    }
    // The keys of the kept records in the local store.
    QStringList kayitlar() const
    {
        QStringList out;
        for (const auto &m : NuvStorage::instance().getMap(u"siparisYazarkasaFisleri"_s).value_or(JsonObject {}))
            out << QString::fromUtf8(m.key().data(), qsizetype(m.key().size()));
        return out;
    }
    // An open order at the table in the stand-in's store.
    qint64 siparisEkle(qint64 masaId)
    {
        return f->service()
            .store()
            .save(u"CrSiparis"_s,
                JsonObject { { "id", 0 }, { "fisNo", "A-1" }, { "tarih", "2026-03-14T12:00:00" }, { "masaId", masaId },
                    { "netToplam", 10.0 }, { "depoId", 1 } })
            .at("id")
            .to_number<qint64>();
    }
    // The floor page opened, once its read of the open orders is through.
    Masalar *zemin()
    {
        const qsizetype once = f->service().requests(Paths::masaListeleDetayli).size();
        f->showPage(buildPage(u"cafe_satis_islemleri"_s));
        Route *r = f->waitForTop([](Route *t) { return qobject_cast<Masalar *>(t->content()) != nullptr; });
        auto *m = r ? qobject_cast<Masalar *>(r->content()) : nullptr;
        if (!m || !waitUntil([&] { return f->service().requests(Paths::masaListeleDetayli).size() > once && !m->yukleniyor(); }))
            return nullptr;
        return m;
    }
    // The client's alert over a connection that dropped, closed.
    bool kopukUyarisi()
    {
        Route *r = f->waitForTitle(u"Uyarı"_s);
        return r && f->press(u"Tamam"_s);
    }
    // The client's alert over a failed transfer or a refusal, closed; its text.
    QString uyariKapat()
    {
        Route *r = f->waitForTop([this](Route *t) { return t->content() != e && !t->title().isEmpty(); });
        const QString text = r ? r->title() + u": "_s + r->text() : QString();
        return r && f->press(u"Tamam"_s) ? text : QString();
    }
    // The first call of `path` loses its connection, after the stand-in stored it when `kaydedilir`.
    void ilkiKopar(const QString &path, bool kaydedilir)
    {
        auto ilk = std::make_shared<bool>(true);
        f->service().on(path, [this, kaydedilir, ilk](const servis::Request &r) {
            if (!std::exchange(*ilk, false))
                return *f->service().store().handle(r);
            if (kaydedilir)
                f->service().store().handle(r);
            return servis::Reply::dropped();
        });
    }
    // Another till adds a dessert of 150,00 to order `id` at table 3.
    void tatliEkle(qint64 id)
    {
        f->service().store().save(u"CrSiparisDetay"_s,
            JsonObject { { "id", 0 }, { "siparisId", id }, { "masaId", 3 }, { "stokId", 900 }, { "stokAdi", "Tatlı" },
                { "miktar", 1.0 }, { "birimFiyat", 125.0 }, { "kdvOrani", 20.0 }, { "toplamTutar", 125.0 }, { "kdvTutari", 25.0 },
                { "netFiyat", 125.0 }, { "kdvliTutar", 150.0 }, { "satirIkramIptalDurum", 0 } });
    }
    // "Ödenmemiş Ürünler" says `metin` and is closed; the screen stays, its flow ended.
    bool odenmemisKapat(const QString &metin)
    {
        Route *r = f->waitForTitle(u"Ödenmemiş Ürünler"_s);
        if (!r || r->text() != metin) {
            qWarning().noquote() << (r ? r->text() : u"(yok)"_s);
            return false;
        }
        return f->press(u"Tamam"_s) && waitUntil([&] { return e && !e->kaydediliyor(); });
    }
    // A payment without the register: its question answered "Evet".
    bool yazarkasasizEvet() { return f->waitForTitle(u"Onay"_s) && f->press(u"Evet"_s); }
    // The orders the stand-in holds for table 3.
    QList<qint64> masa3Siparisleri() const
    {
        QList<qint64> out;
        for (const Json &row : f->service().store().rows(u"CrSiparis"_s))
            if (row.as_object().at("masaId").to_number<qint64>() == 3)
                out << row.as_object().at("id").to_number<qint64>();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<AppFixture>(AppFixture::Options { .windowSize = QSize(1440, 900), .demoFirm = true });
        f->clock().set(kSaat);
        f->service().store().setClock([] { return kSaat; });
        f->service().seedDemoFirm();
        f->service().store().addAccount({ .id = 77, .mail = u"a@b.c"_s, .password = u"sifre"_s, .tamAd = u"Ali Veli"_s });
        QVERIFY(f->signIn(u"a@b.c"_s, u"sifre"_s));
        perakendeCari = f->service().store().rows(u"Cari"_s).front().as_object().at("id").to_number<qint64>();
        yetkiVer();
        NuvStorage::resetForTests();
        VERIFY_FLOW_ENDS(NuvStorage::ready());
        bridge = std::make_unique<servis::DeviceBridge>();
        QVERIFY(bridge->listen());
        yazarkasa(false);
        yazicilar = std::make_unique<CafePrinters>();
        QVERIFY(yazicilar->install(
            f->service(), { { kIzgara, u"Mutfak"_s, u"Izgara"_s }, { kBar, u"Bar"_s, u"Bar"_s }, { kKasa, u"Kasa"_s, {}, 1 } }));
        f->service().answer(Paths::kasaListesi,
            JsonObject { { "resultCode", 0 },
                { "resultObject", JsonArray { JsonObject { { "id", 1 }, { "kasaAdi", "Merkez" }, { "bakiye", 10 } } } } });
        f->service().answer(Paths::bankaListesi,
            JsonObject { { "resultCode", 0 },
                { "resultObject", JsonArray { JsonObject { { "id", 1 }, { "bankaAdi", "Ziraat" }, { "bakiye", 0 } } } } });
    }
    void cleanup()
    {
        Navigator::setAnimationsEnabled(false);
        f.reset();
        bridge.reset();
        yazicilar.reset();
        Static::setAdmin(false);
    }

    // "ONAYLA" on a new table: the header in its order, the note as typed, the branch; the kitchen tickets.
    void kaydet()
    {
        QVERIFY(ac());
        ekle({ 0, 5 });
        notYaz(u"Acele  "_s);
        btn(u"btnOnayla"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş kaydedildi"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        const Json body = son(Paths::cafeSiparisOlustur);
        QStringList keys;
        for (const auto &m : body.at("fisBaslik").as_object())
            keys << QString::fromUtf8(m.key().data(), qsizetype(m.key().size()));
        QCOMPARE(keys,
            (QStringList { u"id"_s, u"fisNo"_s, u"tarih"_s, u"siparisTuru"_s, u"personelId"_s, u"masaId"_s, u"genelAciklama"_s,
                u"calismaGunuTarihi"_s, u"eadisyonNo"_s, u"eadisyonEttn"_s, u"eadisyonTarihi"_s, u"masaDurumId"_s, u"cariId"_s,
                u"araToplam"_s, u"indirimToplam"_s, u"toplam"_s, u"kdvToplam"_s, u"netToplam"_s, u"depoId"_s }));
        QCOMPARE(metin(body.at("fisBaslik"), "genelAciklama"), u"Acele  "_s);
        QCOMPARE(sayi(body.at("fisBaslik"), "depoId"), 1.0);
        QVERIFY(waitUntil([&] { return isler(kIzgara) == 1 && isler(kBar) == 1; }));
        QVERIFY(is(kIzgara).contains("1 x Mercimek "));
        QVERIFY(is(kBar).contains("1 x Kola"));
        QCOMPARE(isler(kKasa), 0);
        QCOMPARE(istek(Paths::siparisKapat), 0);
    }

    void odeme_data()
    {
        QTest::addColumn<QString>("buton");
        QTest::addColumn<QString>("etiket"); // the saved genelAciklama
        QTest::addColumn<QString>("tahsilat"); // fisTur/kasaId/tutar/aciklama, "" for none
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<QString>("odemeSatiri"); // on the bill, "" for no bill
        QTest::newRow("cash") << u"btnNakit"_s << u"NAKİT (Merkez)"_s << u"1/1/70/Masa 5 — NAKİT (Merkez) tahsilat"_s
                              << u"Nakit ödeme — Merkez"_s << u"ÖDEME: NAKİT"_s;
        QTest::newRow("card") << u"btnKrediKarti"_s << u"KREDİ KARTI (Ziraat)"_s
                              << u"15/1/70/Masa 5 — KREDİ KARTI (Ziraat) tahsilat"_s << u"Kredi Kartı ödeme — Ziraat"_s
                              << u"ÖDEME: KREDİ KARTI"_s;
        QTest::newRow("on account") << u"btnVeresiye"_s << u"VERESİYE"_s << QString()
                                    << u"Veresiye olarak kaydedildi, masa kapatıldı"_s << QString();
    }
    void odeme()
    {
        QFETCH(QString, buton);
        QFETCH(QString, etiket);
        QFETCH(QString, tahsilat);
        QFETCH(QString, mesaj);
        QFETCH(QString, odemeSatiri);
        QVERIFY(ac());
        ekle({ 0, 0 });
        if (buton == u"btnVeresiye"_s) {
            const qint64 baska = f->service().store().rows(u"Cari"_s).at(1).as_object().at("id").to_number<qint64>();
            e->sepet().setCariId(baska);
            e->kategoriSec(u"Tümü"_s);
        }
        QVERIFY(btn(buton)->isVisibleTo(e));
        btn(buton)->click();
        QVERIFY(f->waitForTitle(u"Onay"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, mesaj));
        QVERIFY(waitUntil([&] { return !e; }));
        const Json kayit = son(Paths::cafeSiparisOlustur);
        QCOMPARE(metin(kayit.at("fisBaslik"), "genelAciklama"), etiket);
        const qint64 id = f->service().store().rows(u"CrSiparis"_s).back().as_object().at("id").to_number<qint64>();
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
        if (tahsilat.isEmpty()) {
            QCOMPARE(istek(Paths::tahsilatlarOlustur), 0);
        } else {
            const Json body = son(Paths::tahsilatlarOlustur);
            const Json &t = body.at("tahsilatlar").at(0).at("tahsilat");
            QCOMPARE(QString::number(sayi(t, "fisTur")) + u"/"_s + QString::number(sayi(t, "kasaId")) + u"/"_s
                    + QString::number(sayi(t, "tutar")) + u"/"_s + metin(t, "aciklama"),
                tahsilat);
            QCOMPARE(sayi(t, "cafeSiparisId"), double(id));
            QCOMPARE(metin(t, "ozelKod"), u"CAFE"_s);
        }
        QVERIFY(waitUntil([&] { return isler(kBar) == 1; }));
        QVERIFY(is(kBar).contains("2 x Kola"));
        if (odemeSatiri.isEmpty()) {
            QCOMPARE(isler(kKasa), 0);
        } else {
            QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
            QVERIFY(is(kKasa).contains(EscPos::donustur(odemeSatiri)));
        }
    }

    // A total of 0.009 counts as nothing to collect; 0.01 goes to the account choice.
    void sifirToplam_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<bool>("tahsilatsiz");
        QTest::newRow("0.009") << 0.009 << true;
        QTest::newRow("0.01") << 0.01 << false;
    }
    void sifirToplam()
    {
        QFETCH(double, toplam);
        QFETCH(bool, tahsilatsiz);
        QVERIFY(ac());
        ekle({ 0 });
        e->sepet().detaylar()[0].kdvliTutar = toplam;
        btn(u"btnNakit"_s)->click();
        if (tahsilatsiz) {
            QVERIFY(waitUntil([&] { return !e; }));
            QCOMPARE(istek(Paths::kasaListesi), 0);
            QCOMPARE(istek(Paths::tahsilatlarOlustur), 0);
            QCOMPARE(istek(Paths::siparisKapat), 1);
            QVERIFY(metin(son(Paths::logEkle), "logAciklama")
                        .startsWith(u"Cafe tutarsız adisyon tahsilatsız kapatıldı, a@b.c | Masa 5 | Sipariş #"_s));
            QCOMPARE(sayi(son(Paths::logEkle), "logTipi"), 11.0);
        } else {
            QVERIFY(f->waitForTitle(u"Onay"_s));
            QCOMPARE(istek(Paths::kasaListesi), 1);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(istek(Paths::cafeSiparisOlustur), 0);
        }
    }

    // A refused collection leaves the order saved and open; the retry posts no line twice, makes one
    // fiscal sale and sends each kitchen ticket once.
    void tahsilatTekrar()
    {
        yazarkasa(true);
        QVERIFY(ac());
        ekle({ 0, 5 });
        f->service().fail(Paths::tahsilatlarOlustur,
            servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Kasa kapalı" } }), 1);
        btn(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(snack(u"Hata"_s, u"Kasa kapalı"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY(e);
        const qint64 id = e->sepet().siparis().id;
        QVERIFY(id > 0);
        QVERIFY(waitUntil([&] { return isler(kIzgara) == 1 && isler(kBar) == 1; }));
        QCOMPARE(istek(Paths::siparisKapat), 0);

        btn(u"btnNakit"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(int(bridge->requests(u"sale_transaction"_s).size()), 1);
        QCOMPARE(satirSayisi(id), 2);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
        QCOMPARE(isler(kIzgara), 1);
        QCOMPARE(isler(kBar), 1);
        QCOMPARE(f->service().store().rows(u"KasaFis"_s).back().as_object().at("cafeSiparisId").to_number<qint64>(), id);
    }

    // A refused collection keeps the table on its sale, and each receipt the register printed stays
    // with that sale, whether it came in time or after "Yanıt beklemeden tamamla", whatever a later try
    // comes to: paid again a way a receipt was printed for, the register is not asked again; paid
    // another way, it is asked once more only on the cashier's word, and "Hayır" sends nothing.
    void tekFis_data()
    {
        QTest::addColumn<bool>("kartRed"); // the register declines cards
        // button:the answer to the question naming F-1 ("" when none comes):how the register's dialog
        // ends; the last try opens none
        QTest::addColumn<QStringList>("denemeler");
        QTest::addColumn<QString>("fisNo"); // the receipt the last try names
        QTest::addColumn<int>("satislar"); // sales the register received
        QTest::newRow("cash without waiting, cash")
            << false << QStringList { u"btnNakit::Yanıt beklemeden tamamla"_s, u"btnNakit"_s } << u"F-1"_s << 1;
        const QStringList kartaGecis { u"btnNakit::Satışı Tamamla"_s, u"btnKrediKarti:Evet:Satışı Tamamla"_s };
        QTest::newRow("cash, card, card") << false << kartaGecis + QStringList { u"btnKrediKarti"_s } << u"F-2"_s << 2;
        QTest::newRow("cash, card, cash") << false << kartaGecis + QStringList { u"btnNakit"_s } << u"F-1"_s << 2;
        QTest::newRow("cash, card not sent, cash")
            << false << QStringList { u"btnNakit::Satışı Tamamla"_s, u"btnKrediKarti:Hayır:"_s, u"btnNakit"_s } << u"F-1"_s << 1;
        QTest::newRow("cash, card declined, cash")
            << true << QStringList { u"btnNakit::Satışı Tamamla"_s, u"btnKrediKarti:Evet:Satışa Dön"_s, u"btnNakit"_s }
            << u"F-1"_s << 2;
        QTest::newRow("cash without waiting, card declined, cash")
            << true
            << QStringList { u"btnNakit::Yanıt beklemeden tamamla"_s, u"btnKrediKarti:Evet:Satışa Dön"_s, u"btnNakit"_s }
            << u"F-1"_s << 2;
    }
    void tekFis()
    {
        QFETCH(bool, kartRed);
        QFETCH(QStringList, denemeler);
        QFETCH(QString, fisNo);
        QFETCH(int, satislar);
        const QStringList onceki = denemeler.mid(0, denemeler.size() - 1);
        // Every try but a declined one or one not sent saves the order and has its collection refused.
        const int redler = int(std::count_if(onceki.begin(), onceki.end(), [](const QString &d) {
            return d.section(u':', 1, 1) != u"Hayır"_s && d.section(u':', 2) != u"Satışa Dön"_s;
        }));
        QVERIFY(tahsilatReddiyle(redler, kartRed));
        for (const QString &deneme : onceki) {
            const int once = gonderilen();
            btn(deneme.section(u':', 0, 0))->click();
            if (const QString cevap = deneme.section(u':', 1, 1); !cevap.isEmpty()) {
                QCOMPARE(fisSorusu(), u"Bu satış için yazarkasa fişi kesildi (Fiş No: F-1). Yeni bir fiş kesilsin mi?"_s);
                QVERIFY(f->press(cevap));
                if (cevap == u"Hayır"_s) {
                    QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
                    QVERIFY(!qobject_cast<YazarkasaOnayDialog *>(f->top()->content()));
                    QCOMPARE(gonderilen(), once);
                    continue;
                }
            }
            QVERIFY(dialog<YazarkasaOnayDialog>());
            QVERIFY(waitUntil([&] { return gonderilen() == once + 1; }));
            const QString secim = deneme.section(u':', 2);
            if (secim == u"Yanıt beklemeden tamamla"_s) {
                QVERIFY(f->press(secim));
            } else {
                bridge->release();
                QVERIFY(onayla(
                    secim, secim == u"Satışa Dön"_s ? YazarkasaOnayDialog::Durum::hatali : YazarkasaOnayDialog::Durum::basarili));
            }
            if (secim != u"Satışa Dön"_s)
                QVERIFY(f->waitForSnack(u"Hata"_s, u"Kasa kapalı"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            // A receipt not yet answered comes after the refusal.
            bridge->release();
            QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
        }
        btn(denemeler.last())->click();
        QVERIFY(waitUntil([&] { return !e || (f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())); }));
        QVERIFY2(!e, "the register's dialog opened again");
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: "_s + fisNo + u")"_s));
        QCOMPARE(gonderilen(), satislar);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), redler + 1);
        QCOMPARE(istek(Paths::siparisKapat), 1);
    }

    // The order outlives its screen: cash not waited for, the collection refused, Back; the table
    // opened again takes up the register's send of that order, answered while the table was closed or
    // only after it opened again, and sends no second sale.
    // A receipt is told by what the register received, not by the order of the lines: the service
    // may answer the order's lines in another order.
    void yenidenAcilanMasa_data()
    {
        QTest::addColumn<bool>("kapaliykenYanit"); // the answer comes before the table opens again
        QTest::addColumn<bool>("tersSira"); // the order read again has its lines the other way round
        QTest::newRow("answered while closed") << true << false;
        QTest::newRow("answered after opening again") << false << false;
        QTest::newRow("lines read back in another order") << true << true;
    }
    void yenidenAcilanMasa()
    {
        QFETCH(bool, kapaliykenYanit);
        QFETCH(bool, tersSira);
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(beklemedenNakit());
        const qint64 id = e->sepet().siparis().id;
        QVERIFY(id > 0);
        QCOMPARE(e->sepet().detaylar().size(), 2);
        const std::optional<qint64> sonStok = e->sepet().detaylar().back().stokId;
        QVERIFY(sonStok != e->sepet().detaylar().front().stokId);
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        if (kapaliykenYanit) {
            bridge->release();
            // The client closes the connection once the answer is read.
            QVERIFY(waitUntil([&] { return bridge->openConnections() == 0; }));
        }
        if (tersSira)
            f->service().on(Paths::masaSiparisGetir, [this](const servis::Request &r) {
                Json cevap = *json::parse(f->service().store().handle(r)->body);
                JsonArray &detaylar = cevap.at("resultObject").at("detaylar").as_array();
                std::reverse(detaylar.begin(), detaylar.end());
                return servis::Reply::json(cevap);
            });

        QVERIFY(ac());
        QCOMPARE(e->sepet().siparis().id, id);
        if (tersSira)
            QCOMPARE(e->sepet().detaylar().front().stokId, sonStok);
        if (!kapaliykenYanit) {
            QVERIFY(!e->odeme().satis().yazarkasada.isEmpty());
            btn(u"btnNakit"_s)->click();
            QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QVERIFY2(!(f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())), "the register's dialog opened");
            QCOMPARE(gonderilen(), 1);
            bridge->release();
        }
        QVERIFY(waitUntil([&] { return e->odeme().satis().yazarkasada.isEmpty(); }));
        btn(u"btnNakit"_s)->click();
        QCOMPARE(odemeSonucu(), QString());
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: F-1)"_s));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QCOMPARE(istek(Paths::siparisKapat), 1);
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
    }

    // Paid again while the register's answer to a try not waited for is still out: the register is not
    // asked again until it answers, and then its receipt stands for the sale.
    void fisBeklenirken()
    {
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(beklemedenNakit());
        QVERIFY(e->ykGonderiliyor());

        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY2(!(f->top() && qobject_cast<YazarkasaOnayDialog *>(f->top()->content())), "the register's dialog opened again");
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);

        bridge->release();
        QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: F-1)"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QCOMPARE(istek(Paths::siparisKapat), 1);
    }

    // A close that fails after the collection: printed and closed, with a warning instead of the success text.
    void kapatilamadi()
    {
        QVERIFY(ac());
        ekle({ 0 });
        f->service().fail(Paths::siparisKapat, servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "x" } }));
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForTitle(u"Onay"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Uyarı"_s, u"Sipariş kapatılamadı."_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
    }

    // F3 while the payment waits for the account list does nothing: one save, the payment's.
    void f3Bekleme()
    {
        QVERIFY(ac());
        ekle({ 0 });
        f->service().on(Paths::kasaListesi, [](const servis::Request &) {
            return servis::Reply::json(
                JsonObject {
                    { "resultCode", 0 }, { "resultObject", JsonArray { JsonObject { { "id", 1 }, { "kasaAdi", "Merkez" } } } } })
                .delayed(1500);
        });
        btn(u"btnNakit"_s)->click();
        QVERIFY(e->kaydediliyor());
        QTest::keyClick(e, Qt::Key_F3);
        btn(u"btnOnayla"_s)->click();
        QVERIFY(f->waitForTitle(u"Onay"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 1);
        QCOMPARE(metin(son(Paths::cafeSiparisOlustur).at("fisBaslik"), "genelAciklama"), u"NAKİT (Merkez)"_s);
    }

    // "HESAP FİŞİ" sends the new lines to the kitchen with the bill; they count as sent from then on: a
    // new one of the same item is a line of its own and the save prints only that one.
    void hesapFisiMutfakBirKez()
    {
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnHesapFisi"_s)->click();
        QVERIFY(waitUntil([&] { return isler(kBar) == 1 && isler(kKasa) == 1; }));
        QVERIFY(is(kKasa).contains(EscPos::donustur(u"ÖDEME: HESAP FİŞİ"_s)));
        QCOMPARE(e->sepetListesi()->satirlar().first().baslik, u"YAZDIRILMIŞ"_s);
        ekle({ 0 });
        QCOMPARE(e->sepet().detaylar().size(), 2);
        QCOMPARE(e->sepetListesi()->satirlar().first().baslik, u"YENİ EKLENENLER"_s);
        btn(u"btnOnayla"_s)->click();
        QVERIFY(waitUntil([&] { return !e && isler(kBar) == 2; }));
        QCOMPARE(satirSayisi(f->service().store().rows(u"CrSiparis"_s).back().as_object().at("id").to_number<qint64>()), 2);
        QCOMPARE(is(kBar, 1).count("x Kola"), 1);
    }

    // "TOPLU İND." and "PARA ÜSTÜ" open the shared dialogs; 10 % and 10 % give every line 19 %.
    void topluIndirimVeParaUstu()
    {
        QVERIFY(ac());
        ekle({ 0, 5 });
        btn(u"btnTopluIndirim"_s)->click();
        auto *d = dialog<TopluIndirimDialog>();
        QVERIFY(d);
        d->findChild<QLineEdit *>(u"indirimAlani1"_s)->setText(u"10"_s);
        d->findChild<QLineEdit *>(u"indirimAlani2"_s)->setText(u"10"_s);
        QTest::mouseClick(d->findChild<QPushButton *>(u"uygula"_s), Qt::LeftButton);
        QVERIFY(snack(u"Başarılı"_s, u"Toplu indirim: %19,00"_s));
        for (const TblCrSiparisDetay &l : e->sepet().detaylar())
            QCOMPARE(l.indirimOrani.value_or(0), 19.0);
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
        btn(u"btnParaUstu"_s)->click();
        QVERIFY(dialog<ParaUstuSayfasi>());
    }

    // --- split payment ---

    // 60 paid with 100 in cash: change 40, one movement of 60.
    void parcaliParaUstu()
    {
        QVERIFY(ac());
        ekle({ 1, 1, 1, 1, 1, 1 });
        QCOMPARE(e->sepet().genelToplam(), 60.0);
        btn(u"btnParcali"_s)->click();
        auto *d = dialog<ParcaliOdemeDialog>();
        QVERIFY(d);
        d->alan(0)->setText(u"100"_s);
        QCOMPARE(d->findChild<QLabel *>(u"durumEtiketi"_s)->text(), u"Para Üstü"_s);
        QCOMPARE(d->findChild<QLabel *>(u"durumTutar"_s)->text(), u"40,00 ₺"_s);
        QTest::mouseClick(d->findChild<QPushButton *>(u"tahsilEt"_s), Qt::LeftButton);
        QVERIFY(f->waitForTitle(u"Onay"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Parçalı ödeme — Nakit 60,00 ₺ · Para üstü 40,00 ₺"_s));
        const Json body = son(Paths::tahsilatlarOlustur);
        const JsonArray &t = body.at("tahsilatlar").as_array();
        QCOMPARE(int(t.size()), 1);
        QCOMPARE(sayi(t[0].at("tahsilat"), "tutar"), 60.0);
        QCOMPARE(metin(t[0].at("tahsilat"), "aciklama"), u"Masa 5 — NAKİT tahsilat"_s);
        QCOMPARE(metin(son(Paths::cafeSiparisOlustur).at("fisBaslik"), "genelAciklama"), u"PARÇALI (Nakit 60,00 ₺)"_s);
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
        QVERIFY(is(kKasa).contains(EscPos::donustur(u"ÖDEME: PARÇALI ÖDEME"_s)));
    }

    void parcaHesabi_data()
    {
        QTest::addColumn<QStringList>("parcalar"); // "n50" cash, "k30" card
        QTest::addColumn<QStringList>("tahsilatlar"); // tutar/fisTur/aciklama
        QTest::addColumn<QStringList>("yazarkasa"); // amountKurus per payment
        QTest::newRow("cash 50 + 30 of 60") << QStringList { u"n50"_s, u"n30"_s }
                                            << QStringList { u"50/1/Masa 5 — NAKİT tahsilat (parça 1/2)"_s,
                                                   u"10/1/Masa 5 — NAKİT tahsilat (parça 2/2)"_s }
                                            << QStringList { u"nakit 5000"_s, u"nakit 1000"_s };
        QTest::newRow("one part") << QStringList { u"k60"_s } << QStringList { u"60/15/Masa 5 — KREDİ KARTI tahsilat"_s }
                                  << QStringList { u"kredi 6000"_s };
    }
    void parcaHesabi()
    {
        QFETCH(QStringList, parcalar);
        QFETCH(QStringList, tahsilatlar);
        QFETCH(QStringList, yazarkasa);
        QVERIFY(ac());
        ekle({ 1, 1, 1, 1, 1, 1 });
        QList<OdemeParcasi> p;
        for (const QString &s : parcalar)
            p.append({ s.startsWith(u'n') ? OdemeTipi::nakit : OdemeTipi::kredi, s.mid(1).toDouble() });
        double toplam = 0;
        for (const OdemeParcasi &x : p)
            toplam += x.tutar;
        const double paraUstu = toplam - e->sepet().genelToplam();
        QStringList gelen;
        for (const Json &t : e->tahsilatSatirlariHazirla(2, 1, p, paraUstu)) {
            const Json &h = t.at("tahsilat");
            gelen << QString::number(sayi(h, "tutar")) + u"/"_s + QString::number(sayi(h, "fisTur")) + u"/"_s
                    + metin(h, "aciklama");
        }
        QCOMPARE(gelen, tahsilatlar);
        QStringList yk;
        const CihazSonucu<JsonArray> odemeler = e->ykParcalariHazirla(p, paraUstu);
        for (const Json &o : *odemeler.deger)
            yk << metin(o, "paymentType") + u" "_s + QString::number(o.at("amountKurus").as_int64());
        QCOMPARE(yk, yazarkasa);
    }

    // Register payments of 33.335 + 33.335 + 33.33 for 100.00 add up to 10000 kuruş.
    void kurusYuvarlama()
    {
        QVERIFY(ac());
        ekle({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 });
        QStringList yk;
        const CihazSonucu<JsonArray> odemeler
            = e->ykParcalariHazirla({ { OdemeTipi::kredi, 33.335 }, { OdemeTipi::kredi, 33.335 }, { OdemeTipi::kredi, 33.33 } }, 0);
        for (const Json &o : *odemeler.deger)
            yk << QString::number(o.at("amountKurus").as_int64());
        QCOMPARE(yk, (QStringList { u"3334"_s, u"3334"_s, u"3332"_s }));
    }

    // "Kartı Böl" of 100 into 3: the cash row becomes change, only the card parts reach the register
    // and the movements carry their places among the four parts.
    void kartiBol()
    {
        yazarkasa(true);
        QVERIFY(ac());
        ekle({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 });
        btn(u"btnParcali"_s)->click();
        auto *d = dialog<ParcaliOdemeDialog>();
        QVERIFY(d);
        d->kartaBol();
        QVERIFY(f->waitForTitle(u"Kart kaç parçaya bölünsün?"_s));
        QVERIFY(f->press(u"3 parça  ·  33,33 ₺"_s));
        QVERIFY(waitUntil([&] { return d->satirSayisi() == 4; }));
        QTest::mouseClick(d->findChild<QPushButton *>(u"tahsilEt"_s), Qt::LeftButton);
        QVERIFY(onayla());
        QVERIFY(snack(u"Başarılı"_s, u"Parçalı ödeme — Kart 100,00 ₺ (3 parça) · Para üstü 100,00 ₺"_s));
        QCOMPARE(istek(Paths::kasaListesi), 0);
        QStringList yk;
        const Json satis = bridge->requests(u"sale_transaction"_s).back().json;
        for (const Json &o : satis.at("params").at("payments").as_array())
            yk << metin(o, "paymentType") + u" "_s + QString::number(o.at("amountKurus").as_int64());
        QCOMPARE(yk, (QStringList { u"kredi 3334"_s, u"kredi 3333"_s, u"kredi 3333"_s }));
        QStringList metinler;
        const Json body = son(Paths::tahsilatlarOlustur);
        for (const Json &t : body.at("tahsilatlar").as_array())
            metinler << metin(t.at("tahsilat"), "aciklama");
        QCOMPARE(metinler,
            (QStringList { u"Masa 5 — KREDİ KARTI tahsilat (parça 2/4)"_s, u"Masa 5 — KREDİ KARTI tahsilat (parça 3/4)"_s,
                u"Masa 5 — KREDİ KARTI tahsilat (parça 4/4)"_s }));
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1 && isler(kBar) == 1; }));
    }

    // --- the fiscal register ---

    // The exact line of 2 × 50 at 10 %, cash; ids from 1 per screen opening. The register printed the
    // first: the second goes on the cashier's word.
    void yazarkasaSatiri()
    {
        yazarkasa(true);
        QVERIFY(ac());
        QVERIFY(waitUntil([&] { return e->ykBagli(); }));
        e->sepet().detaylar().append(satir(u"Adana"_s, 2, 50, 10));
        e->kategoriSec(u"Tümü"_s);
        btn(u"btnNakit"_s)->click();
        QVERIFY(onayla(u"Satışa Dön"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 0);
        QCOMPARE(bridge->requests(u"sale_transaction"_s).front().line,
            QByteArray(
                R"({"id":"1","cmd":"sale_transaction","params":{"withInvoice":false,"items":[{"name":"Adana","unitPrice":5500,)"
                R"("multiplier":2000,"discountRate":0,"discountAmount":0,"section":3,"unit":0}],"payments":[{"paymentType":"nakit",)"
                R"("amountKurus":11000}],"paymentType":"nakit"}})"));
        // The screen's second sale has the id "2".
        btn(u"btnKrediKarti"_s)->click();
        QCOMPARE(fisSorusu(), u"Bu satış için yazarkasa fişi kesildi (Fiş No: 0001). Yeni bir fiş kesilsin mi?"_s);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(onayla(u"Satışa Dön"_s));
        QCOMPARE(metin(bridge->requests(u"sale_transaction"_s).back().json, "id"), u"2"_s);
    }

    // A line the register cannot carry stops the sale before an account is chosen or the register
    // is asked, with a message that names the line; nothing is saved.
    void yazarkasaSiniri_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("quantity 1e16") << 1e16 << 5.0
                                       << u"Yazarkasaya gönderilemez: 2. satırın (Adana) miktarı (1e+16) yazarkasanın alabileceği sınırın dışında."_s;
        QTest::newRow("quantity 1e300") << 1e300 << 5.0
                                        << u"Yazarkasaya gönderilemez: 2. satırın (Adana) miktarı (1e+300) yazarkasanın alabileceği sınırın dışında."_s;
        QTest::newRow("price 1e300")
            << 1.0 << 1e300 << u"Yazarkasaya gönderilemez: 2. satırın (Adana) birim fiyatı (1e+300 ₺) yazarkasanın alabileceği sınırın dışında."_s;
    }
    void yazarkasaSiniri()
    {
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(QString, mesaj);
        yazarkasa(true);
        QVERIFY(ac());
        e->sepet().detaylar().append(satir(u"Çay"_s, 1, 10, 0));
        e->sepet().detaylar().append(satir(u"Adana"_s, miktar, fiyat, 0));
        e->kategoriSec(u"Tümü"_s);
        const int kasalar = istek(Paths::kasaListesi);
        for (const QString &buton : { u"btnNakit"_s, u"btnKrediKarti"_s }) {
            btn(buton)->click();
            QVERIFY(snack(u"Yazarkasa"_s, mesaj));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        }
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QCOMPARE(istek(Paths::kasaListesi), kasalar);
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 0);
        QCOMPARE(e->sepet().detaylar().size(), 2);
    }

    // A line below zero (the table's own arithmetic makes none; a line as the service may hold it)
    // goes neither to the register nor to the books.
    void eksiSatir()
    {
        yazarkasa(true);
        QVERIFY(ac());
        e->sepet().detaylar().append(satir(u"Çay"_s, 1, 100, 0));
        e->sepet().detaylar().append(satir(u"Adana"_s, 1, 50, 0));
        e->sepet().detaylar()[1].kdvliTutar = -50.0;
        e->kategoriSec(u"Tümü"_s);
        const int kasalar = istek(Paths::kasaListesi);
        for (const QString &buton : { u"btnNakit"_s, u"btnKrediKarti"_s }) {
            btn(buton)->click();
            QVERIFY(snack(u"Uyarı"_s, u"Satırın tutarı eksi olamaz: Adana (-50,00 ₺)."_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        }
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QCOMPARE(istek(Paths::kasaListesi), kasalar);
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 0);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 0);
    }

    void bolumler_data()
    {
        QTest::addColumn<double>("kdv");
        QTest::addColumn<int>("bolum");
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("1") << 1.0 << 2;
        QTest::newRow("8") << 8.0 << 1;
        QTest::newRow("10.5") << 10.5 << 3;
        QTest::newRow("20") << 20.0 << 4;
    }
    void bolumler()
    {
        QFETCH(double, kdv);
        QFETCH(int, bolum);
        QVERIFY(ac());
        e->sepet().detaylar().append(satir(u"X"_s, 1, 10, kdv));
        e->sepet().detaylar().append(satir(u"İkram"_s, 1, 10, kdv));
        e->sepet().detaylar().back().satirIkramIptalDurum = 1;
        const JsonArray items = *e->ykKalemleri().deger;
        QCOMPARE(int(items.size()), 1);
        QCOMPARE(sayi(items[0], "section"), double(bolum));
    }

    // Nine payments never connect; the dialog shows the refusal.
    void dokuzOdeme()
    {
        yazarkasa(true);
        QVERIFY(ac());
        ekle({ 1, 1, 1, 1, 1, 1, 1, 1, 1 });
        QVERIFY(waitUntil([&] { return e->ykBagli(); }));
        QList<OdemeParcasi> p;
        for (int i = 0; i < 9; ++i)
            p.append({ OdemeTipi::nakit, 10 });
        e->kaydetParcaliOdeme(p);
        auto *d = dialog<YazarkasaOnayDialog>();
        QVERIFY(d);
        QVERIFY(waitUntil([&] { return d->durum() == YazarkasaOnayDialog::Durum::hatali; }));
        QCOMPARE(d->hata(), u"En fazla 8 ödeme parçası gönderilebilir (gönderilen: 9)."_s);
        QVERIFY(f->press(u"Satışa Dön"_s));
        QVERIFY(bridge->requests(u"sale_transaction"_s).isEmpty());
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 0);
    }

    // A port typed as "abc" is kept so and means 17800.
    void portMetni()
    {
        std::unique_ptr<servis::DeviceBridge> varsayilan;
        const QString adres = onFreeLoopback([&](const QString &ip) {
            varsayilan = std::make_unique<servis::DeviceBridge>();
            return varsayilan->listen(17800, ip);
        });
        QVERIFY(!adres.isEmpty());
        JsonObject m;
        m["ip"] = json::fromQString(adres);
        m["port"] = "abc";
        m["aktif"] = true;
        VERIFY_FLOW_ENDS(NuvStorage::instance().setMap(u"yazarkasaAyarlari"_s, m));
        QVERIFY(ac());
        QCOMPARE(e->ykPort(), u"abc"_s);
        QVERIFY(waitUntil([&] { return e->ykBagli(); }));
        QVERIFY(varsayilan->connectionCount() >= 1);
        QVERIFY(e->findChild<QWidget *>(u"ykEtiketi"_s)->isVisibleTo(e));
    }

    // The cash box or bank picker's title band: cash boxes on green, banks and cards on teal.
    void hesapSecimiBandi_data()
    {
        QTest::addColumn<bool>("kasa");
        QTest::addColumn<int>("rol");
        QTest::newRow("kasa") << true << int(Theme::Role::green);
        QTest::newRow("banka") << false << int(Theme::Role::teal);
    }
    void hesapSecimiBandi()
    {
        QFETCH(bool, kasa);
        QFETCH(int, rol);
        HesapSecimi s(u"Seçin"_s, kasa, JsonArray {});
        QWidget *bant = s.findChild<QWidget *>(u"baslikBandi"_s);
        QVERIFY(bant);
        const QColor c = Theme::color(Theme::Role(rol));
        QVERIFY(bant->styleSheet().contains(u"rgba(%1,%2,%3,"_s.arg(c.red()).arg(c.green()).arg(c.blue())));
    }

    // The settings dialog: the switch's panel is teal while on; "Kaydet" keeps the trimmed address and
    // the default port for an empty one and stores them; "İptal" changes nothing.
    void ayarDialogu()
    {
        QVERIFY(ac());
        const auto acDialog = [&]() -> QWidget * {
            btn(u"btnYazarkasa"_s)->click();
            Route *r = f->waitForTitle(u"Yazarkasa Ayarları"_s);
            return r ? r->content() : nullptr;
        };
        QWidget *d = acDialog();
        QVERIFY(d);
        auto *kutu = d->findChild<QCheckBox *>(u"ykAktif"_s);
        QWidget *panel = d->findChild<QWidget *>(u"ykAktifPanel"_s);
        QVERIFY(kutu && panel && !kutu->isChecked());
        const auto renkli = [&](Theme::Role rol) {
            const QColor c = Theme::color(rol);
            return panel->styleSheet().contains(u"rgba(%1,%2,%3,"_s.arg(c.red()).arg(c.green()).arg(c.blue()));
        };
        QVERIFY(renkli(Theme::Role::blueGrey) && !renkli(Theme::Role::teal));
        QCOMPARE(d->findChild<QLabel *>(u"ykAktifAlt"_s)->text(), u"Yazarkasa kullanılmıyor"_s);
        kutu->click();
        QVERIFY(renkli(Theme::Role::teal) && !renkli(Theme::Role::blueGrey));
        QCOMPARE(d->findChild<QLabel *>(u"ykAktifAlt"_s)->text(), u"Satış sonrası yazarkasaya gönderilir"_s);
        d->findChild<QLineEdit *>(u"ykAdres"_s)->setText(u"  127.0.0.46 "_s);
        d->findChild<QLineEdit *>(u"ykPort"_s)->clear();
        QVERIFY(f->press(u"Kaydet"_s));
        QVERIFY(f->waitForSnack(u"Kaydedildi"_s, u"Yazarkasa ayarları kaydedildi."_s));
        QVERIFY(e->ykAktif());
        QCOMPARE(e->ykAdres(), u"127.0.0.46"_s);
        QCOMPARE(e->ykPort(), u"17800"_s);
        const std::optional<JsonObject> kayit = NuvStorage::instance().getMap(u"yazarkasaAyarlari"_s);
        QVERIFY(kayit);
        QCOMPARE(json::writeText(*kayit), uR"({"ip":"127.0.0.46","port":"17800","aktif":true})"_s);

        d = acDialog();
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit *>(u"ykAdres"_s)->text(), u"127.0.0.46"_s);
        d->findChild<QCheckBox *>(u"ykAktif"_s)->click();
        QVERIFY(f->press(u"İptal"_s));
        QVERIFY(waitUntil([&] { return !f->top() || f->top()->title() != u"Yazarkasa Ayarları"_s; }));
        QVERIFY(e->ykAktif());
    }

    // --- tickets ---

    void donusum()
    {
        QCOMPARE(EscPos::donustur(u"Şiş Çöp ₺é"_s), hex("5369732080947020543F"));
        QCOMPARE(EscPos::donustur(u"ıİşğĞüÜöÖç"_s), hex("6949736747819A949987"));
    }

    void solSag_data()
    {
        QTest::addColumn<QString>("sol");
        QTest::addColumn<QString>("sag");
        QTest::addColumn<QString>("satir");
        QTest::newRow("short") << u"a"_s << u"b"_s << u"a"_s + QString(46, u' ') + u"b"_s;
        QTest::newRow("47") << QString(40, u'x') << u"1234567"_s << QString(40, u'x') + u" 1234567"_s;
        QTest::newRow("48") << QString(24, u'x') << QString(24, u'y') << QString(24, u'x') + u" "_s + QString(24, u'y');
    }
    void solSag()
    {
        QFETCH(QString, sol);
        QFETCH(QString, sag);
        QFETCH(QString, satir);
        QCOMPARE(EscPos::solSagMetni(sol, sag), satir);
        QCOMPARE(EscPos().solSag(sol, sag).bytes.mid(7), satir.toLatin1() + '\n');
    }

    // A logo of any width is 384 pixels wide: 48 bytes a row; transparent pixels are white.
    void logo()
    {
        QImage img(100, 50, QImage::Format_ARGB32);
        img.fill(Qt::black);
        for (int y = 0; y < 50; ++y)
            for (int x = 50; x < 100; ++x)
                img.setPixelColor(x, y, Qt::transparent);
        const QByteArray png = pngOf(img);
        const QByteArray b = EscPos().logo(png).bytes.mid(7);
        QCOMPARE(b.left(8), hex("1D7630003000C000"));
        QCOMPARE(b.size(), 8 + 48 * 192 + 1);
        QCOMPARE(uchar(b.at(8)), uchar(0xFF));
        QCOMPARE(uchar(b.at(8 + 47)), uchar(0x00));
        QCOMPARE(b.back(), '\n');
        QCOMPARE(EscPos().logo("not an image").bytes.size(), 7);
    }

    // The kitchen ticket and the bill, byte for byte, as the printers received them.
    void fisBaytlari()
    {
        Static::genelAyarlar() = JsonObject {};
        QVERIFY(ac());
        CafeYaziciServisi &s = e->yaziciServisi();
        TblCrMenu adana;
        adana.stokId = 900;
        adana.yaziciId = 1;
        AWAIT_INTO(const QStringList mesajlar,
            s.mutfakSiparisiYazdir(u"Masa 5"_s, [adana](auto) { return std::optional(adana); },
                { satir(u"Adana"_s, 2, 100, 10, u" Acılı "_s), satir(u"Ayran"_s, 1.5, 20, 10) }));
        QVERIFY(mesajlar.isEmpty());
        QVERIFY(waitUntil([&] { return isler(kIzgara) == 1; }));
        const QByteArray rule = QByteArray(48, '-') + '\n';
        QByteArray mutfak = hex("1B401C2E1B740D") + hex("1B6101") + hex("1D21111B4501") + "* MUTFAK *\n" + hex("1D21001B4500")
            + "Izgara\n" + hex("1B6100") + rule + hex("1D21011B4501") + "MASA: Masa 5\n" + hex("1B45001D2100")
            + "Tarih: 14.03.2026 12:30\n" + hex("1D2100") + "Personel: Ali Veli\n" + rule + hex("1D21011B4501") + "2 x Adana\n"
            + hex("1B45001D2100") + "   >> Ac" + char(0x69) + "l" + char(0x69) + "\n" + hex("1D21011B4501") + "1.5 x Ayran\n"
            + hex("1B45001D2100") + rule + hex("0A0A0A0A1D564200");
        QCOMPARE(is(kIzgara).toHex(' '), mutfak.toHex(' '));

        TblCrSiparisDetay kola = satir(u"Kola"_s, 2, 25, 20);
        AWAIT_INTO(const std::optional<QString> hata,
            s.hesapFisiYazdir(QString(), QString(), u"5"_s, { kola }, 50, 60, 0, 10, u"NAKİT"_s));
        QVERIFY(!hata);
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
        const auto lr
            = [](const QString &l, const QString &r) -> QByteArray { return EscPos::donustur(EscPos::solSagMetni(l, r)) + '\n'; };
        QByteArray hesap = hex("1B401C2E1B740D") + hex("1B6101") + "\n" + hex("1B4501") + "HESAP FISI\n" + hex("1D21001B4500")
            + "\n" + hex("1B6100") + lr(u"MASA: 5"_s, u"14.03.2026 12:30"_s) + rule + hex("1B4501")
            + lr(u"Kola 2 x 30,00"_s, u"60,00"_s) + hex("1B4500") + rule + lr(u"ARA TOPLAM"_s, u"50,00"_s)
            + lr(u"KDV"_s, u"10,00"_s) + hex("1D21011B4501") + lr(u"GENEL TOPLAM"_s, u"60,00"_s) + hex("1B45001D2100") + rule
            + hex("1B4501")
            + "\x99"
              "DEME: NAKIT\n"
            + hex("1B4500") + rule + hex("1B6101") + "Bizi tercih etti"
            + "\x67"
              "iniz i"
              "\x87"
              "in\n"
            + "te"
              "\x73"
              "ekk"
              "\x81"
              "r ederiz\n"
            + "*** MALI DEGERI YOKTUR ***\n" + hex("0A0A0A0A1D564200");
        QCOMPARE(is(kKasa).toHex(' '), hesap.toHex(' '));
    }

    // The independent decoder reads the kitchen ticket and a bill with the logo: the commands, the
    // raster's size, the cut, and the text in code page 857.
    void cozucu()
    {
        QImage img(100, 50, QImage::Format_ARGB32);
        img.fill(Qt::black);
        const QByteArray png = pngOf(img);
        Static::genelAyarlar() = JsonObject { { "FirmaLogo", json::fromQString(QString::fromLatin1(png.toBase64())) },
            { "FirmaUnvan", "Çınar Lokantası" } };
        Static::sistemAyarlari()["FisYaziciLogolu"] = true;
        TblCrYazici y;
        y.id = 1;
        y.yaziciAdi = u"Mutfak"_s;
        y.bolum = u"Izgara"_s;
        const auto coz = [](const QByteArray &bytes) { return nposDecode(bytes, QFINDTESTDATA("npos/decode.js")); };
        const NposDecoded m
            = coz(CafeYaziciServisi::mutfakFisi(y, u"Masa 5"_s, { satir(u"Çöp Şiş"_s, 2, 100, 10, u"Acılı"_s) }, kSaat));
        if (!m.unavailable.isEmpty()) {
            if (qEnvironmentVariable("CI") == u"true"_s)
                QFAIL(qPrintable(m.unavailable));
            QSKIP(qPrintable(m.unavailable));
        }
        QVERIFY2(m.error.isEmpty(), qPrintable(m.error));
        for (const QString &l :
            { u"Çinar Lokantasi"_s, u"* MUTFAK *"_s, u"Izgara"_s, u"MASA: Masa 5"_s, u"2 x Çöp Sis"_s, u"   >> Acili"_s })
            QVERIFY2(m.lines.contains(l), qPrintable(l + u" not in: "_s + m.lines.join(u'|')));
        QCOMPARE(m.commands.last(), u"1D564200"_s);
        const NposDecoded h = coz(CafeYaziciServisi::hesapFisi(
            QString(), QString(), u"5"_s, { satir(u"Kola"_s, 2, 25, 20) }, 50, 60, 0, 10, u"NAKİT"_s, kSaat));
        QVERIFY2(h.error.isEmpty(), qPrintable(h.error));
        QVERIFY(h.commands.contains(u"1D7630003000C000"_s));
        for (const QString &l : { u"HESAP FISI"_s, u"ÖDEME: NAKIT"_s, u"*** MALI DEGERI YOKTUR ***"_s })
            QVERIFY2(h.lines.contains(l), qPrintable(l + u" not in: "_s + h.lines.join(u'|')));
        QCOMPARE(h.commands.last(), u"1D564200"_s);
        Static::sistemAyarlari().erase("FisYaziciLogolu");
    }

    void logoBirKez_data()
    {
        QTest::addColumn<QByteArray>("logo");
        QTest::addColumn<QSize>("tasarimBoyu");
        QTest::addColumn<bool>("ayniBaytlar"); // compared with the rasters made from the bytes on the spot
        QImage yarim(100, 50, QImage::Format_ARGB32);
        yarim.fill(Qt::black);
        for (int y = 0; y < 50; ++y)
            for (int x = 50; x < 100; ++x)
                yarim.setPixelColor(x, y, Qt::transparent);
        QTest::newRow("small logo") << pngOf(yarim) << QSize(100, 50) << true;
        QTest::newRow("phone photo") << slowPicture() << QSize(800, 800) << false;
    }

    // With the logo on, two retail receipts, a bill and a print design at once: the logo is decoded
    // once, on a worker, its picture read once for the two printers' widths and the design, and each
    // prints what it printed before. A changed logo is decoded again.
    void logoBirKez()
    {
        QFETCH(QByteArray, logo);
        QFETCH(QSize, tasarimBoyu);
        QFETCH(bool, ayniBaytlar);
        const QByteArray fisBasi = hex("1B401B740D1B6101");
        const QByteArray hesapBasi = hex("1B401C2E1B740D1B6101");
        // 576 and 384 dots wide: 576 x 576 and 384 x 384 for the square photo.
        const QByteArray fisLogo = ayniBaytlar ? EscPosFis::logoRasteri(logo).value_or("-") : hex("1D76300048004002");
        const QByteArray hesapLogo = ayniBaytlar ? EscPos().logo(logo).bytes.mid(7) : hex("1D76300030008001");
        const QString src = ayniBaytlar ? Tasarim::logoSrc(platform::decodePicture(logo, Tasarim::kLogoKutusu).image) : QString();
        QImage ikinci(16, 1, QImage::Format_ARGB32);
        ikinci.fill(Qt::black);
        const QByteArray ikinciLogo = EscPosFis::logoRasteri(pngOf(ikinci)).value_or("-");
        logoOlsun(logo);
        Static::sistemAyarlari()["FisYaziciLogolu"] = true;
        const auto geriAl = qScopeGuard([] {
            Static::sistemAyarlari().erase("FisYaziciLogolu");
            Static::genelAyarlar().erase("FirmaLogo");
        });
        CafeYaziciServisi servis;
        VERIFY_FLOW_ENDS(servis.yazicilariYukle());
        const int cozumler = PrintLogo::shared().decodes();
        const qint64 okunan = platform::picturesDecoded();
        DecodesHere burada;

        const auto fis1 = sonucu(perakendeFisi());
        const auto hesap = sonucu(
            servis.hesapFisiYazdir(QString(), QString(), u"5"_s, { satir(u"Kola"_s, 2, 25, 20) }, 50, 60, 0, 10, u"NAKİT"_s));
        const auto tasarim = sonucu(Tasarim::logoSrcGetir());
        const auto fis2 = sonucu(perakendeFisi());
        QVERIFY(waitUntil([&] { return *fis1 && *fis2 && *hesap && *tasarim && isler(kKasa) == 1; }));
        QCOMPARE(burada.count(), 0);
        QCOMPARE(PrintLogo::shared().decodes() - cozumler, 1);
        QCOMPARE(platform::picturesDecoded() - okunan, 1);
        QVERIFY2((*fis1)->startsWith(QByteArray(fisBasi + fisLogo)), qPrintable((*fis1)->left(24).toHex(' ')));
        QCOMPARE(*fis2, *fis1);
        QVERIFY(!**hesap);
        QVERIFY2(is(kKasa).startsWith(QByteArray(hesapBasi + hesapLogo)), qPrintable(is(kKasa).left(24).toHex(' ')));
        const QString tasarimLogo = **tasarim;
        QVERIFY(tasarimLogo.startsWith(u"data:image/png;base64,"_s));
        QCOMPARE(QImage::fromData(QByteArray::fromBase64(tasarimLogo.mid(22).toLatin1()), "PNG").size(), tasarimBoyu);
        if (ayniBaytlar)
            QCOMPARE(tasarimLogo, src);
        AWAIT_INTO(const QByteArray fisYine, perakendeFisi());
        QCOMPARE(fisYine, **fis1); // kept
        QCOMPARE(PrintLogo::shared().decodes() - cozumler, 1);
        QCOMPARE(platform::picturesDecoded() - okunan, 1);

        logoOlsun(pngOf(ikinci));
        AWAIT_INTO(const QByteArray fis3, perakendeFisi());
        QCOMPARE(PrintLogo::shared().decodes() - cozumler, 2);
        QCOMPARE(platform::picturesDecoded() - okunan, 2);
        QVERIFY(fis3.startsWith(QByteArray(fisBasi + ikinciLogo)));
        QCOMPARE(burada.count(), 0);
    }

    // Printers by id: (3, 3, 0) prints once on 3; #7 is unknown; an unreachable printer is named; the others print.
    void yaziciSecimi()
    {
        QVERIFY(yazicilar->install(f->service(),
            { { 3, u"Izgara"_s, {} }, { 2, u"Bar"_s, {}, 0, CafePrinter::Mode::absent }, { 4, u"Hesap"_s, {}, 1 } }));
        QVERIFY(ac());
        QHash<qint64, TblCrMenu> menu;
        menu[1].yaziciId = 3;
        menu[1].yaziciId2 = 3;
        menu[1].yaziciId3 = 0;
        menu[2].yaziciId = 7;
        menu[3].yaziciId = 2;
        QList<TblCrSiparisDetay> satirlar;
        for (qint64 id : { 1, 2, 3, 4 }) {
            TblCrSiparisDetay d = satir(u"U"_s + QString::number(id), 1, 10, 0);
            d.stokId = id;
            satirlar.append(d);
        }
        AWAIT_INTO(const QStringList mesajlar,
            e->yaziciServisi().mutfakSiparisiYazdir(
                u"5"_s,
                [menu](std::optional<qint64> id) {
                    return menu.contains(id.value_or(0)) ? std::optional(menu.value(*id)) : std::nullopt;
                },
                satirlar));
        QCOMPARE(mesajlar, (QStringList { u"Yazıcı #7 tanımsız/IP yok"_s, u"Bar ("_s + yazicilar->ip(2) + u") bağlanamadı"_s }));
        QVERIFY(waitUntil([&] { return isler(3) == 1; }));
        QCOMPARE(is(3).count("1 x U1"), 1);
        QVERIFY(!is(3).contains("U2"));
        QCOMPARE(istek(Paths::yaziciListele), 1);
        // An empty list asks for nothing; the bill printer of a raw print is the first kind-1 one.
        AWAIT_INTO(const QStringList bosMesajlar,
            e->yaziciServisi().mutfakSiparisiYazdir(u"5"_s, [](auto) { return std::nullopt; }, {}));
        QVERIFY(bosMesajlar.isEmpty());
        AWAIT_INTO(const std::optional<QString> hamHata, e->yaziciServisi().hamYazdir(EscPos().satir(u"x"_s)));
        QVERIFY(!hamHata);
        QCOMPARE(istek(Paths::yaziciListele), 1);
    }

    // A printer that never accepts: the screen closes at once, the kitchen's message comes later.
    void askidaYazici()
    {
        QVERIFY(yazicilar->install(f->service(), { { 2, u"Bar"_s, {}, 0, CafePrinter::Mode::hung } }));
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnOnayla"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        QVERIFY(snack(u"Mutfak Yazıcısı"_s, u"Bar ("_s + yazicilar->ip(2) + u") bağlanamadı"_s));
    }

    // The kitchen ticket of a save lists the new lines in basket order, byte for byte.
    void mutfakSirasi()
    {
        QVERIFY(ac());
        QList<int> bar;
        const QList<TblCrMenu> &menu = e->sepet().menu();
        for (int i = 0; i < menu.size() && bar.size() < 2; ++i)
            if (menu[i].yaziciId.value_or(0) == 2 && (bar.isEmpty() || menu[bar[0]].stokId != menu[i].stokId))
                bar << i;
        QCOMPARE(bar.size(), 2);
        ekle(bar);
        const QList<TblCrSiparisDetay> yeniler = e->sepet().yeniSatirlar();
        QCOMPARE(yeniler.size(), 2);
        QVERIFY(yeniler[0].stokId != yeniler[1].stokId);
        TblCrYazici y;
        y.id = 2;
        y.yaziciAdi = u"Bar"_s;
        y.yaziciIp = yazicilar->ip(kBar);
        y.bolum = u"Bar"_s;
        const QByteArray beklenen = CafeYaziciServisi::mutfakFisi(y, u"5"_s, yeniler, kSaat);
        btn(u"btnOnayla"_s)->click();
        QVERIFY(waitUntil([&] { return isler(kBar) == 1; }));
        QCOMPARE(is(kBar).toHex(' '), beklenen.toHex(' '));
    }

    // --- a receipt stands until the sale is finished ---

    // A receipt stands for the table's sale (cash printed, its collection refused). A line added
    // makes another sale for the register: it is sent only on the cashier's word, "Hayır" going back
    // to the sale with nothing sent. Another customer changes nothing the register received: the
    // receipt serves as it is.
    void ikinciFisSorusu_data()
    {
        QTest::addColumn<QString>("degisiklik");
        QTest::addColumn<bool>("soru");
        QTest::newRow("line added") << u"ekle"_s << true;
        QTest::newRow("customer changed") << u"cari"_s << false;
    }
    void ikinciFisSorusu()
    {
        QFETCH(QString, degisiklik);
        QFETCH(bool, soru);
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        const qint64 cari = f->service().store().rows(u"Cari"_s).at(1).as_object().at("id").to_number<qint64>();
        if (degisiklik == u"ekle"_s) {
            ekle({ 1 });
        } else {
            btn(u"btnCari"_s)->click();
            ListPage *cariler = topContent<ListPage>(*f);
            QVERIFY(cariler && loaded(cariler));
            QVERIFY(tapRowWithId(cariler, cari));
            QVERIFY(waitUntil([&] { return e->sepet().cariId() == cari; }));
        }
        const int satirlar = int(e->sepet().detaylar().size());
        btn(u"btnNakit"_s)->click();
        if (soru) {
            const QString metin = u"Bu satış için yazarkasa fişi kesildi (Fiş No: F-1). Yeni bir fiş kesilsin mi?"_s;
            QCOMPARE(fisSorusu(), metin);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QVERIFY(!qobject_cast<YazarkasaOnayDialog *>(f->top()->content()));
            QCOMPARE(gonderilen(), 1);
            QCOMPARE(int(e->sepet().detaylar().size()), satirlar);
            btn(u"btnNakit"_s)->click();
            QCOMPARE(fisSorusu(), metin);
            QVERIFY(f->press(u"Evet"_s));
            QVERIFY(dialog<YazarkasaOnayDialog>());
            QVERIFY(waitUntil([&] { return gonderilen() == 2; }));
            bridge->release();
            QVERIFY(onayla());
        } else {
            QCOMPARE(odemeSonucu(), QString());
            QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: F-1)"_s));
        }
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), soru ? 2 : 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QCOMPARE(sayi(son(Paths::cafeSiparisOlustur).at("fisBaslik"), "cariId"), double(degisiklik == u"cari"_s ? cari : perakendeCari));
    }

    // Lines of a sale whose receipt stands, moved to another table, go to the register again from
    // there: the move's question names the receipt and "Hayır" moves nothing. The sale left on the
    // table is another sale for the register, sent only on the cashier's word.
    void tasinanSatirlar()
    {
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        qint64 kola = 0;
        for (const TblCrSiparisDetay &d : e->sepet().detaylar())
            if (d.stokAdi == u"Kola"_s)
                kola = d.id;
        QVERIFY(kola > 0);
        for (const QString &cevap : { u"Hayır"_s, u"Evet"_s }) {
            QVERIFY(satiriMasa5eSec(kola));
            Route *r = f->waitForTitle(u"Ürün Taşı"_s);
            QVERIFY(r);
            QCOMPARE(r->text(),
                u"Bu satış için yazarkasa fişi kesildi (Fiş No: F-1). 1 x Kola seçilen masaya taşınacak ve orada yeni bir "
                u"fişle kesilecek. Onaylıyor musunuz?"_s);
            QVERIFY(f->press(cevap));
            if (cevap == u"Hayır"_s) {
                QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
                QCOMPARE(istek(Paths::satirTasi), 0);
            }
        }
        QVERIFY(snack(u"Başarılı"_s, u"Ürünler taşındı."_s));
        QVERIFY(waitUntil([&] { return e && !e->yukleniyor() && e->sepet().detaylar().size() == 1; }));
        btn(u"btnNakit"_s)->click();
        QCOMPARE(fisSorusu(), u"Bu satış için yazarkasa fişi kesildi (Fiş No: F-1). Yeni bir fiş kesilsin mi?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(gonderilen(), 1);
    }

    // A send whose outcome is unknown (the connection closed after the request went out, a reply that
    // does not read) is no refusal: the dialog says the register did not answer and must be checked,
    // and sending the order again asks first. After a refusal it goes again without a question.
    void yanitsizGonderim_data()
    {
        QTest::addColumn<QByteArray>("cevap"); // the first send's raw reply; "" closes without one
        QTest::addColumn<bool>("belirsiz");
        QTest::newRow("closed unanswered") << QByteArray() << true;
        QTest::newRow("not an object") << QByteArray("[1]\n") << true;
        QTest::newRow("declined") << QByteArray("{\"ok\":false,\"error\":\"Kağıt yok\"}\n") << false;
    }
    void yanitsizGonderim()
    {
        QFETCH(QByteArray, cevap);
        QFETCH(bool, belirsiz);
        bridge->on(u"sale_transaction"_s, [cevap](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            if (r.id == u"1"_s) {
                c.raw = cevap;
                c.silent = cevap.isEmpty();
                c.close = true;
            }
            return c;
        });
        yazarkasa(true);
        QVERIFY(ac());
        ekle({ 0, 5 });
        btn(u"btnNakit"_s)->click();
        auto *d = dialog<YazarkasaOnayDialog>();
        QVERIFY(d);
        const auto durum = belirsiz ? YazarkasaOnayDialog::Durum::belirsiz : YazarkasaOnayDialog::Durum::hatali;
        QVERIFY(waitUntil([&] { return d->durum() == durum; }));
        QVERIFY(d->findChild<QLabel *>(u"altMetin"_s)->text().startsWith(belirsiz
                ? u"Yazarkasa yanıt vermedi; fiş kesilmiş olabilir. Yazarkasayı kontrol edin"_s
                : u"Yazarkasa fişi kesilmedi."_s));
        QVERIFY(f->press(u"Satışa Dön"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        btn(u"btnNakit"_s)->click();
        if (belirsiz) {
            const QString soru = u"Bu satış için yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı "
                                 u"kontrol edin. Yeni bir fiş kesilsin mi?"_s;
            QCOMPARE(fisSorusu(), soru);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(gonderilen(), 1);
            btn(u"btnNakit"_s)->click();
            QCOMPARE(fisSorusu(), soru);
            QVERIFY(f->press(u"Evet"_s));
        }
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), 2);
        QCOMPARE(istek(Paths::siparisKapat), 1);
    }

    // A new table's receipt printed and its order refused: nothing stores the sale, so leaving names
    // the receipt before the sale is dropped.
    void cikisSorusu()
    {
        yazarkasa(true);
        f->service().fail(Paths::cafeSiparisOlustur,
            servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Masa kilitli" } }), 1);
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        Route *hata = f->waitForTitle(u"Hata"_s);
        QVERIFY(hata);
        QCOMPARE(hata->text(), u"Masa kilitli"_s);
        QVERIFY(f->press(u"Tamam"_s));
        QVERIFY(snack(u"Hata"_s, u"Sipariş kaydedilemedi"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        btn(u"btnCikis"_s)->click();
        Route *r = f->waitForTitle(u"Uyarı"_s);
        QVERIFY(r);
        QCOMPARE(r->text(), u"Yazarkasa fişi kesildi (Fiş No: 0001). Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: 0001)"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), 1);
        // The closed table's bill is printed in the background: the test ends once it is.
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
    }

    // On account, a close at zero and a payment with the register switched off send nothing to the
    // register: over a receipt that stands they go only on the cashier's word, the question naming
    // it, and "Hayır" saves and closes nothing. The close at zero's log line carries the receipt's
    // number.
    void fissizBitis_data()
    {
        // veresiye; sifir: every line complimentary, then NAKİT; kapali: the register off, NAKİT
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<QString>("soru");
        const QString fis = u"Bu satış için yazarkasa fişi kesildi (Fiş No: F-1). "_s;
        QTest::newRow("on account") << u"veresiye"_s << fis + u"Yine de veresiye olarak kaydedilsin mi?"_s;
        QTest::newRow("closed at zero") << u"sifir"_s << fis + u"Adisyon tahsilat oluşturulmadan kapatılsın mı?"_s;
        QTest::newRow("cash, register off")
            << u"kapali"_s << fis + u"Yazarkasa kullanılmıyor. Yine de nakit olarak kaydedilsin mi?"_s;
    }
    void fissizBitis()
    {
        QFETCH(QString, nasil);
        QFETCH(QString, soru);
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        const qint64 id = e->sepet().siparis().id;
        QVERIFY(id > 0);
        const int kayitlar = istek(Paths::cafeSiparisOlustur);
        const bool sifir = nasil == u"sifir"_s;
        QVERIFY(fissizHazirla(nasil));
        const QString buton = nasil == u"veresiye"_s ? u"btnVeresiye"_s : u"btnNakit"_s;
        btn(buton)->click();
        QCOMPARE(odemeSonucu(), soru);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(istek(Paths::cafeSiparisOlustur), kayitlar);
        QCOMPARE(istek(Paths::siparisKapat), 0);
        btn(buton)->click();
        QCOMPARE(odemeSonucu(), soru);
        QVERIFY(f->press(u"Evet"_s));
        if (nasil == u"kapali"_s) {
            QCOMPARE(odemeSonucu(), u"Onay: Nakit (Merkez) olarak kaydedilecektir. Onaylıyor musunuz?"_s);
            QVERIFY(f->press(u"Evet"_s));
        }
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(istek(Paths::siparisKapat), 1);
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), nasil == u"kapali"_s ? 2 : 1);
        if (sifir)
            QCOMPARE(metin(son(Paths::logEkle), "logAciklama"),
                u"Cafe tutarsız adisyon tahsilatsız kapatıldı, a@b.c | Masa 5 | Sipariş #"_s + QString::number(id)
                    + u" | Fiş No: F-1"_s);
        else
            QCOMPARE(metin(son(Paths::cafeSiparisOlustur).at("fisBaslik"), "genelAciklama"),
                nasil == u"kapali"_s ? u"NAKİT (Merkez)"_s : u"VERESİYE"_s);
        // The closed order keeps nothing for a later run.
        QCOMPARE(NuvStorage::instance().getMap(u"siparisYazarkasaFisleri"_s).value_or(JsonObject { { "x", 1 } }).size(), 0u);
    }

    // While a send of the order is unanswered its receipt may still come: the ways that end the sale
    // without the register are refused until it answers, and nothing is saved or closed.
    void yanitBeklenirken_data()
    {
        QTest::addColumn<QString>("nasil"); // as in fissizBitis
        QTest::newRow("on account") << u"veresiye"_s;
        QTest::newRow("closed at zero") << u"sifir"_s;
        QTest::newRow("cash, register off") << u"kapali"_s;
    }
    void yanitBeklenirken()
    {
        QFETCH(QString, nasil);
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(beklemedenNakit());
        QVERIFY(e->ykGonderiliyor());
        const int kayitlar = istek(Paths::cafeSiparisOlustur);
        QVERIFY(fissizHazirla(nasil));
        btn(nasil == u"veresiye"_s ? u"btnVeresiye"_s : u"btnNakit"_s)->click();
        // Refused at once: no question, no save.
        const auto bekleniyor = [&] {
            return std::any_of(f->snacks().begin(), f->snacks().end(), [](const AppFixture::ShownSnack &s) {
                return s.title == u"Yazarkasa"_s && s.message == u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s;
            });
        };
        QVERIFY(waitUntil([&] { return bekleniyor() || !e || f->top()->content() != e; }));
        QVERIFY(bekleniyor());
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(f->top()->content(), e.data());
        QCOMPARE(istek(Paths::cafeSiparisOlustur), kayitlar);
        QCOMPARE(istek(Paths::siparisKapat), 0);
        bridge->release();
        QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
    }

    // A table's receipt, or a send not yet answered, is kept in the local store under its order: after
    // a restart the program's exit names it, and paying the table again takes the receipt as it
    // stands, or asks, offering to complete without a send since the send carried this very sale.
    void yenidenBaslatma_data()
    {
        QTest::addColumn<bool>("yanitli"); // the register answered F-1; else the send is still out
        QTest::newRow("printed") << true;
        QTest::newRow("unanswered") << false;
    }
    void yenidenBaslatma()
    {
        QFETCH(bool, yanitli);
        qApp->setQuitOnLastWindowClosed(false);
        QVERIFY(tahsilatReddiyle(1));
        if (yanitli)
            QVERIFY(nakitTahsilatReddi());
        else
            QVERIFY(beklemedenNakit());
        const qint64 id = e->sepet().siparis().id;
        QVERIFY(id > 0);
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        OdemeAkisi::bellegiBosaltForTests();

        const QString duran = yanitli
            ? u"Yazarkasa fişi kesildi (Fiş No: F-1)."_s
            : u"Yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin."_s;
        CikisSorusu::kur(&f->window());
        f->window().close();
        Route *r = f->waitForTitle(u"Çıkış"_s);
        QVERIFY(r);
        QCOMPARE(r->text(),
            u"Yazarkasa fişi ya da faturası duran satışlar var:\nMasa 5: "_s + duran
                + u"\nBu satışlar kapatılmadan çıkmak istiyor musunuz?"_s);
        QVERIFY(f->press(u"Hayır"_s));
        QVERIFY(f->window().isVisible());

        QVERIFY(ac());
        QCOMPARE(e->sepet().siparis().id, id);
        btn(u"btnNakit"_s)->click();
        if (yanitli) {
            QCOMPARE(odemeSonucu(), QString());
            QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: F-1)"_s));
            QCOMPARE(istek(Paths::siparisKapat), 1);
            QCOMPARE(NuvStorage::instance().getMap(u"siparisYazarkasaFisleri"_s).value_or(JsonObject { { "x", 1 } }).size(), 0u);
        } else {
            QCOMPARE(
                odemeSonucu(), u"Bu satış için "_s + duran.front().toLower() + duran.mid(1) + u" Yeni bir fiş kesilsin mi?"_s);
            QCOMPARE(f->top()->buttonCaptions(), (QStringList { u"Hayır"_s, u"Göndermeden Tamamla"_s, u"Evet"_s }));
            QVERIFY(f->press(u"Göndermeden Tamamla"_s));
            QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
            QVERIFY(waitUntil([&] { return !e; }));
            QCOMPARE(istek(Paths::siparisKapat), 1);
            bridge->release();
            QVERIFY(waitUntil([&] { return bridge->openConnections() == 0; }));
        }
        QCOMPARE(gonderilen(), 1);
    }

    // A table read back with no open order (its lines moved away meanwhile) is left with no basket, no
    // order number, no note and no sale: nothing of the old order is shown or paid again.
    void siparisYok()
    {
        QVERIFY(tahsilatReddiyle(1));
        notYaz(u"Acele"_s);
        e->cekmece()->open();
        QVERIFY(waitUntil([&] { return e->cekmece()->content(); }));
        e->cekmece()->content()->findChild<QLineEdit *>(u"fisNo"_s)->setText(u"A-7"_s);
        e->cekmece()->close();
        QVERIFY(nakitTahsilatReddi());
        const qint64 id = e->sepet().siparis().id;
        QVERIFY(id > 0);
        QCOMPARE(e->fisNo(), u"A-7"_s);
        QCOMPARE(e->genelAciklama(), u"Acele"_s);
        qint64 kola = 0;
        for (const TblCrSiparisDetay &d : e->sepet().detaylar())
            if (d.stokAdi == u"Kola"_s)
                kola = d.id;
        // The service moves the line and reports the table still open, yet its order is closed when read.
        f->service().on(Paths::satirTasi, [this, id](const servis::Request &) {
            (*f->service().store().find(u"CrSiparis"_s, id))["kapali"] = true;
            return servis::Reply::envelope(JsonObject { { "basarili", true }, { "kaynakKapandi", false }, { "mesaj", "" } });
        });
        QVERIFY(satiriMasa5eSec(kola));
        QVERIFY(f->waitForTitle(u"Ürün Taşı"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Ürünler taşındı."_s));
        QVERIFY(waitUntil([&] { return e && !e->yukleniyor() && e->sepet().detaylar().isEmpty(); }));
        QCOMPARE(e->sepet().siparis().id, 0);
        QCOMPARE(e->fisNo(), QString());
        QCOMPARE(e->genelAciklama(), QString());
        QVERIFY(!OdemeAkisi::duruyor(e->odeme().satis()));
        // What the register printed for it goes once the open orders confirm it was closed.
        QVERIFY(waitUntil([] { return OdemeAkisi::duranSatislar().isEmpty(); }));
    }

    // Lines are not moved while a send of the sale is unanswered: its receipt may still come for them.
    void tasimaYanitBeklerken()
    {
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(beklemedenNakit());
        QVERIFY(e->ykGonderiliyor());
        btn(u"btnMasaParcala"_s)->click();
        const auto bekleniyor = [&] {
            return std::any_of(f->snacks().begin(), f->snacks().end(), [](const AppFixture::ShownSnack &s) {
                return s.title == u"Yazarkasa"_s && s.message == u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s;
            });
        };
        QVERIFY(waitUntil([&] { return bekleniyor() || (f->top() && f->top()->title() == u"Masa Parçala — Ürün Seçin"_s); }));
        QVERIFY(bekleniyor());
        QCOMPARE(f->top()->content(), e.data());
        QCOMPARE(istek(Paths::satirTasi), 0);
        bridge->release();
        QVERIFY(waitUntil([&] { return !e->ykGonderiliyor(); }));
    }

    // What the register printed for an order is kept for the signed-in firm: another firm on this
    // till, its order under the same id, neither sees it nor lets it go by paying. A record kept
    // before records had a firm is seen by every firm.
    void firmalar()
    {
        int firma = 1;
        f->service().on(Paths::authenticate, [this, &firma](const servis::Request &r) {
            Json cevap = *json::parse(f->service().store().handle(r)->body);
            cevap.at("resultObject").at("jwtAuthenticate").at("cari").as_object()["id"] = firma;
            return servis::Reply::json(cevap);
        });
        const auto girisYap = [&](int hangisi) {
            firma = hangisi;
            const bool girdi = f->signIn(u"a@b.c"_s, u"sifre"_s);
            yetkiVer();
            return girdi;
        };
        QVERIFY(girisYap(1));
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        const qint64 id = e->sepet().siparis().id;
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        JsonObject kayit = NuvStorage::instance().getMap(u"siparisYazarkasaFisleri"_s).value_or(JsonObject {});
        kayit["77"] = JsonObject { { "ad", "Masa 9" },
            { "fisler", JsonArray { JsonObject { { "anahtar", "k" }, { "no", "E-1" } } } }, { "belirsiz", JsonArray {} } };
        VERIFY_FLOW_ENDS(NuvStorage::instance().setMap(u"siparisYazarkasaFisleri"_s, kayit));
        OdemeAkisi::bellegiBosaltForTests();
        const QString kendi = u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1)."_s;
        const QString eski = u"Masa 9: Yazarkasa fişi kesildi (Fiş No: E-1)."_s;
        QCOMPARE(OdemeAkisi::duranSatislar(), (QStringList { kendi, eski }));

        QVERIFY(girisYap(2));
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { eski });
        QVERIFY(ac());
        QCOMPARE(e->sepet().siparis().id, id);
        btn(u"btnNakit"_s)->click();
        QCOMPARE(odemeSonucu(), u"onay"_s);
        QVERIFY(waitUntil([&] { return gonderilen() == 2; }));
        bridge->release();
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return !e; }));

        QVERIFY(girisYap(1));
        QCOMPARE(OdemeAkisi::duranSatislar(), (QStringList { kendi, eski }));
    }

    // A whole order moved to another table takes what the register printed for it along, under the
    // new table's name, in the local store too.
    void masaTasindi()
    {
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        btn(u"btnMasaTasi"_s)->click();
        Route *r = f->waitForTitle(u"Masa Taşı — Hedef Masa Seçin"_s);
        auto *masalar = r ? qobject_cast<MasaTasiDialog *>(r->content()) : nullptr;
        QVERIFY(masalar && waitUntil([&] { return !masalar->yukleniyor(); }));
        r->findChild<QPushButton *>(u"masa_5"_s)->click();
        QVERIFY(f->waitForTitle(u"Masa Taşı"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş taşındı."_s));
        QVERIFY(waitUntil([&] { return !e; }));
        const QStringList duran { u"Masa Salon 2: Yazarkasa fişi kesildi (Fiş No: F-1)."_s };
        QCOMPARE(OdemeAkisi::duranSatislar(), duran);
        OdemeAkisi::bellegiBosaltForTests();
        QCOMPARE(OdemeAkisi::duranSatislar(), duran);
    }

    // An order paid or closed elsewhere no longer keeps what the register printed for it here: the
    // table opened with no order, or the open orders read, let it go and the activity log names its
    // receipt. An order moved to another table elsewhere is kept, under that table's name.
    void baskaYerdeBiten_data()
    {
        // masa: the table opened again; liste: the floor read; tasindi: moved elsewhere, then the table opened
        QTest::addColumn<QString>("nasil");
        QTest::newRow("table opened with no order") << u"masa"_s;
        QTest::newRow("open orders read") << u"liste"_s;
        QTest::newRow("moved elsewhere") << u"tasindi"_s;
    }
    void baskaYerdeBiten()
    {
        QFETCH(QString, nasil);
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        const qint64 id = e->sepet().siparis().id;
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1)."_s });
        const int loglar = istek(Paths::logEkle);
        JsonObject &siparis = *f->service().store().find(u"CrSiparis"_s, id);
        if (nasil == u"tasindi"_s) {
            siparis["masaId"] = 5;
            for (Json &row : f->service().store().table(u"CrSiparisDetay"_s))
                if (row.as_object().at("siparisId").to_number<qint64>() == id)
                    row.as_object()["masaId"] = 5;
        } else {
            siparis["kapali"] = true;
        }
        if (nasil == u"liste"_s) {
            f->showPage(buildPage(u"cafe_satis_islemleri"_s));
            Route *r = f->waitForTop([](Route *t) { return qobject_cast<Masalar *>(t->content()) != nullptr; });
            QVERIFY(r);
        } else {
            QVERIFY(ac());
            QCOMPARE(e->sepet().siparis().id, 0);
        }
        if (nasil == u"tasindi"_s) {
            const QStringList duran { u"Masa Salon 2: Yazarkasa fişi kesildi (Fiş No: F-1)."_s };
            QVERIFY(waitUntil([&] { return OdemeAkisi::duranSatislar() == duran; }));
            QCOMPARE(istek(Paths::logEkle), loglar);
            return;
        }
        QVERIFY(waitUntil([&] { return OdemeAkisi::duranSatislar().isEmpty(); }));
        QVERIFY(waitUntil([&] { return istek(Paths::logEkle) == loglar + 1; }));
        QCOMPARE(metin(son(Paths::logEkle), "logAciklama"),
            u"Cafe siparişi başka yerde kapandı, yazarkasa kaydı bırakıldı, a@b.c | Masa 5 | Sipariş #"_s + QString::number(id)
                + u" | Fiş No: F-1"_s);
        QCOMPARE(sayi(son(Paths::logEkle), "logTipi"), 10.0);
        QCOMPARE(NuvStorage::instance().getMap(u"siparisYazarkasaFisleri"_s).value_or(JsonObject { { "x", 1 } }).size(), 0u);
    }

    // A table read back after a refused collection shows its lines by name, and the payment's label
    // goes in front of the note once, not in front of the label an earlier try left there.
    void okunanMasa_data()
    {
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("without a note") << QString() << u"NAKİT (Merkez)"_s;
        QTest::newRow("with a note") << u"Acele"_s << u"NAKİT (Merkez) - Acele"_s;
    }
    void okunanMasa()
    {
        QFETCH(QString, not_);
        QFETCH(QString, aciklama);
        QVERIFY(ac());
        ekle({ 0, 5 });
        QStringList adlar { e->sepet().menu().at(0).stokAdi.value_or(QString()),
            e->sepet().menu().at(5).stokAdi.value_or(QString()) };
        adlar.sort();
        if (!not_.isEmpty())
            notYaz(not_);
        f->service().fail(Paths::tahsilatlarOlustur,
            servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Kasa kapalı" } }), 1);
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForTitle(u"Onay"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Hata"_s, u"Kasa kapalı"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QCOMPARE(metin(son(Paths::cafeSiparisOlustur).at("fisBaslik"), "genelAciklama"), aciklama);
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));

        QVERIFY(ac());
        QStringList okunan;
        for (const TblCrSiparisDetay &d : e->sepet().detaylar())
            okunan << d.stokAdi.value_or(QString());
        okunan.sort();
        QCOMPARE(okunan, adlar);
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForTitle(u"Onay"_s));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(metin(son(Paths::cafeSiparisOlustur).at("fisBaslik"), "genelAciklama"), aciklama);
    }

    // An expired session while a new table's receipt stands (its order refused, so nothing stores
    // the sale) keeps the table: the same user signs in again over it, and the table is paid with
    // the receipt as it stands, no second sale.
    void oturumSonu()
    {
        f->showPage(new QWidget); // the sign-in screen under the table
        yazarkasa(true);
        f->service().fail(Paths::cafeSiparisOlustur,
            servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Masa kilitli" } }), 1);
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(f->waitForTitle(u"Hata"_s));
        QVERIFY(f->press(u"Tamam"_s));
        QVERIFY(snack(u"Hata"_s, u"Sipariş kaydedilemedi"_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        f->service().fail(Paths::cafeSiparisOlustur, servis::Reply::error(401, "Unauthorized"), 1);
        btn(u"btnOnayla"_s)->click();
        Route *r = f->waitForTop([](Route *t) { return t->title() == u"Oturum Sona Erdi"_s || t->title() == u"Uyarı"_s; });
        QVERIFY(r);
        QCOMPARE(r->title(), u"Oturum Sona Erdi"_s);
        QVERIFY2(r->text().contains(
                     u"\nMasa 5: Yazarkasa fişi kesildi (Fiş No: 0001). Siparişin kaydı gönderildi, yanıtı bekleniyor.\n"_s),
            qPrintable(r->text()));
        r->findChild<QLineEdit *>(u"sifre"_s)->setText(u"sifre"_s);
        QVERIFY(r->pressButton(u"Giriş yap"_s));
        QVERIFY(snack(u"Hata"_s, u"Kayıt yapılamadı"_s));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e && !e->kaydediliyor(); }));
        yetkiVer();
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: 0001)"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), 1);
        QVERIFY(waitUntil([&] { return isler(kKasa) == 1; }));
    }

    // A paid table whose close fails keeps its record, here and after a restart: opened again, it
    // offers to close without paying again, and closing sends nothing to the register and books no
    // collection. "Hayır" leaves the table open, and a payment asks the same again.
    void odenmisKapanmadi_data()
    {
        QTest::addColumn<bool>("yazarkasaIle");
        QTest::addColumn<bool>("koptu"); // the close's connection dropped, else it was refused
        QTest::addColumn<bool>("yenidenBaslat");
        QTest::addColumn<bool>("onceHayir");
        QTest::newRow("refused, register off") << false << false << false << false;
        QTest::newRow("dropped, register on") << true << true << false << false;
        QTest::newRow("after a restart") << true << false << true << false;
        QTest::newRow("no, then cash") << false << false << false << true;
    }
    void odenmisKapanmadi()
    {
        QFETCH(bool, yazarkasaIle);
        QFETCH(bool, koptu);
        QFETCH(bool, yenidenBaslat);
        QFETCH(bool, onceHayir);
        bridge->answer(u"sale_transaction"_s, JsonObject { { "ok", true }, { "receiptNo", "F-1" } });
        yazarkasa(yazarkasaIle);
        QVERIFY(ac());
        ekle({ 0 });
        f->service().fail(Paths::siparisKapat,
            koptu ? servis::Reply::dropped() : servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "x" } }),
            1);
        btn(u"btnNakit"_s)->click();
        if (yazarkasaIle) {
            QVERIFY(onayla());
        } else {
            QVERIFY(f->waitForTitle(u"Onay"_s));
            QVERIFY(f->press(u"Evet"_s));
        }
        if (koptu)
            QVERIFY(kopukUyarisi());
        QVERIFY(snack(u"Uyarı"_s, u"Sipariş kapatılamadı."_s));
        QVERIFY(waitUntil([&] { return !e; }));
        const qint64 id = f->service().store().rows(u"CrSiparis"_s).back().as_object().at("id").to_number<qint64>();
        QVERIFY(!Api::flag(*f->service().store().find(u"CrSiparis"_s, id), "kapali"));
        const QString fis = yazarkasaIle ? u"Yazarkasa fişi kesildi (Fiş No: F-1). "_s : QString();
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Masa 5: "_s + fis + u"Ödemesi alındı, sipariş kapatılamadı."_s });
        if (yenidenBaslat)
            OdemeAkisi::bellegiBosaltForTests();

        QVERIFY(ac());
        Route *r = f->waitForTitle(u"Ödeme Alındı"_s);
        QVERIFY(r);
        QCOMPARE(r->text(),
            u"Bu siparişin ödemesi alındı (NAKİT (Merkez)), ancak sipariş kapatılamadı. Yeniden ödeme alınmadan (yazarkasaya "
            u"gönderilmeden, tahsilat oluşturulmadan) kapatılsın mı?"_s);
        if (onceHayir) {
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            btn(u"btnNakit"_s)->click();
            QVERIFY(f->waitForTitle(u"Ödeme Alındı"_s));
        }
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş kapatıldı."_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), yazarkasaIle ? 1 : 0);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        QCOMPARE(istek(Paths::siparisKapat), 2);
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
        QVERIFY(waitUntil([&] {
            return metin(son(Paths::logEkle), "logAciklama")
                == u"Cafe ödemesi alınmış sipariş ödeme alınmadan kapatıldı, a@b.c | Masa 5 | Sipariş #"_s + QString::number(id)
                + (yazarkasaIle ? u" | Fiş No: F-1"_s : QString());
        }));
    }

    // The floor's rows name one open order of a table, and its id may be null: a kept record is let go
    // only on the evidence of its own order read back, closed or gone, and the activity log names its
    // receipt. A read that fails lets nothing go; another firm's record is not judged here; one kept
    // before records had a firm is judged too and, found open or its table opened, takes the firm. An
    // order open at a table the floor does not list keeps its name.
    void zeminOkumasi_data()
    {
        QTest::addColumn<QString>("nasil");
        QTest::addColumn<bool>("birakilir");
        QTest::newRow("closed") << u"kapali"_s << true;
        QTest::newRow("closed, new guests' order at its table") << u"yeniMasada"_s << true;
        QTest::newRow("gone") << u"silindi"_s << true;
        QTest::newRow("moved onto a table with another open order") << u"tasindi"_s << false;
        QTest::newRow("count 1 naming another order") << u"baskaId"_s << false;
        QTest::newRow("count 1 with a null id") << u"bosId"_s << false;
        QTest::newRow("moved to a table the floor does not list") << u"listesiz"_s << false;
        QTest::newRow("the order's read fails") << u"okunamadi"_s << false;
        QTest::newRow("moved elsewhere while its table is read") << u"okurkenTasindi"_s << false;
        QTest::newRow("another firm's record") << u"baskaFirma"_s << false;
        QTest::newRow("before records had a firm, open") << u"firmasizAcik"_s << false;
        QTest::newRow("before records had a firm, closed") << u"firmasizKapali"_s << true;
        QTest::newRow("before records had a firm, its table opened") << u"firmasizMasa"_s << false;
    }
    void zeminOkumasi()
    {
        QFETCH(QString, nasil);
        QFETCH(bool, birakilir);
        const QString firma = OdemeAkisi::firmaAnahtari();
        QVERIFY(!firma.isEmpty());
        // Another open order at table 5 first, then this one at table 3.
        const qint64 baska = siparisEkle(5);
        const qint64 id = siparisEkle(3);
        const QString kayitFirmasi = nasil == u"baskaFirma"_s ? u"baska"_s : nasil.startsWith(u"firmasiz"_s) ? QString() : firma;
        kayitKoy(kayitFirmasi, id);
        JsonObject &siparis = *f->service().store().find(u"CrSiparis"_s, id);
        if (nasil == u"kapali"_s || nasil == u"firmasizKapali"_s || nasil == u"baskaFirma"_s || nasil == u"yeniMasada"_s)
            siparis["kapali"] = true;
        else if (nasil == u"silindi"_s)
            QVERIFY(f->service().store().remove(u"CrSiparis"_s, id));
        else if (nasil == u"tasindi"_s || nasil == u"listesiz"_s)
            siparis["masaId"] = 5;
        else if (nasil == u"okunamadi"_s)
            f->service().fail(Paths::cafeSiparisveDetaylari, servis::Reply::error(500, "Internal Server Error"));
        else if (nasil == u"okurkenTasindi"_s)
            f->service().on(Paths::masaSiparisGetir, [this, id](const servis::Request &r) {
                // Moved to another table between the order's read and its table's.
                if (Api::integer(r.json(), "id") == 3)
                    (*f->service().store().find(u"CrSiparis"_s, id))["masaId"] = 5;
                return *f->service().store().handle(r);
            });
        if (nasil == u"tasindi"_s)
            (*f->service().store().find(u"CrSiparis"_s, baska))["kapali"] = false;
        else
            (*f->service().store().find(u"CrSiparis"_s, baska))["kapali"] = true;
        if (nasil == u"yeniMasada"_s)
            siparisEkle(3);
        // The floor's read as a service may give it.
        f->service().on(Paths::masaListeleDetayli, [this, nasil, baska](const servis::Request &r) {
            Json cevap = *json::parse(f->service().store().handle(r)->body);
            JsonArray &masalar = cevap.at("resultObject").as_array();
            for (auto it = masalar.begin(); it != masalar.end();) {
                JsonObject &m = it->as_object();
                const qint64 masa = m.at("id").to_number<qint64>();
                if (nasil == u"listesiz"_s && masa == 5) {
                    it = masalar.erase(it);
                    continue;
                }
                const bool sayisiz = nasil == u"okunamadi"_s || nasil == u"okurkenTasindi"_s;
                if (masa == 3 && (nasil == u"baskaId"_s || nasil == u"bosId"_s || sayisiz)) {
                    m["acikSiparisSayisi"] = sayisiz ? 0 : 1;
                    m["acikSiparisId"] = nasil == u"baskaId"_s ? Json(baska) : Json(nullptr);
                }
                ++it;
            }
            return servis::Reply::json(cevap);
        });
        const int loglar = istek(Paths::logEkle);
        if (nasil == u"firmasizMasa"_s) {
            QVERIFY(ac());
            QCOMPARE(e->sepet().siparis().id, id);
            e->findChild<QToolButton *>(u"geriButonu"_s)->click();
            QVERIFY(waitUntil([&] { return !e; }));
        } else {
            QVERIFY(zemin());
        }
        if (birakilir) {
            QVERIFY(kayitlar().isEmpty());
            QVERIFY(waitUntil([&] { return istek(Paths::logEkle) == loglar + 1; }));
            QCOMPARE(metin(son(Paths::logEkle), "logAciklama"),
                u"Cafe siparişi başka yerde kapandı, yazarkasa kaydı bırakıldı, a@b.c | Masa 5 | Sipariş #"_s
                    + QString::number(id) + u" | Fiş No: F-1"_s);
            return;
        }
        const QString beklenen = (nasil == u"baskaFirma"_s ? u"baska"_s : firma) + u'/' + QString::number(id);
        QCOMPARE(kayitlar(), QStringList { beklenen });
        QCOMPARE(istek(Paths::logEkle), loglar);
        if (nasil == u"baskaFirma"_s) {
            QCOMPARE(istek(Paths::cafeSiparisveDetaylari), 0);
            return;
        }
        const QString ad = nasil == u"tasindi"_s ? u"Masa Salon 2"_s : u"Masa 5"_s;
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { ad + u": Yazarkasa fişi kesildi (Fiş No: F-1)."_s });
    }

    // An answer of the floor judges only the records kept when its read went out: an order saved and
    // left with its receipt while the read is out is not read again by it, and stays.
    void zeminOkumasiSirasinda()
    {
        f->service().hold(Paths::masaListeleDetayli, servis::nth(1));
        f->showPage(buildPage(u"cafe_satis_islemleri"_s));
        Route *r = f->waitForTop([](Route *t) { return qobject_cast<Masalar *>(t->content()) != nullptr; });
        auto *m = r ? qobject_cast<Masalar *>(r->content()) : nullptr;
        QVERIFY(m && waitUntil([&] { return istek(Paths::masaListeleDetayli) == 1; }));
        QVERIFY(tahsilatReddiyle(1));
        QVERIFY(nakitTahsilatReddi());
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        QVERIFY(waitUntil([&] { return !e; }));
        QVERIFY(m && m->yukleniyor());
        f->service().release(Paths::masaListeleDetayli);
        QVERIFY(waitUntil([&] { return m && !m->yukleniyor(); }));
        QCOMPARE(istek(Paths::masaListeleDetayli), 1);
        QCOMPARE(istek(Paths::cafeSiparisveDetaylari), 0);
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1)."_s });
    }

    // Collections whose answer never came may stand: the table's next payment first reads the cash and
    // bank vouchers by the collections' own numbers, made once. Found, the table closes with no second
    // register sale or collection; not found, they are posted again under the same numbers; where the
    // read fails, the question names the order, and "Hayır" posts nothing. Kept across a restart.
    void tahsilatYanitsiz_data()
    {
        QTest::addColumn<bool>("kaydedildi"); // the service stored them before the connection dropped
        QTest::addColumn<bool>("parcali");
        QTest::addColumn<bool>("yenidenBaslat");
        QTest::addColumn<bool>("okunamadi"); // the voucher list fails once
        QTest::newRow("stored") << true << false << false << false;
        QTest::newRow("not stored") << false << false << false << false;
        QTest::newRow("split, stored") << true << true << false << false;
        QTest::newRow("split, not stored") << false << true << false << false;
        QTest::newRow("stored, after a restart") << true << false << true << false;
        QTest::newRow("stored, the read fails") << true << false << false << true;
    }
    void tahsilatYanitsiz()
    {
        QFETCH(bool, kaydedildi);
        QFETCH(bool, parcali);
        QFETCH(bool, yenidenBaslat);
        QFETCH(bool, okunamadi);
        bridge->answer(u"sale_transaction"_s, JsonObject { { "ok", true }, { "receiptNo", "F-1" } });
        yazarkasa(true);
        ilkiKopar(Paths::tahsilatlarOlustur, kaydedildi);
        QVERIFY(ac());
        ekle({ 0, 5 });
        const double yarim = std::round(e->sepet().genelToplam() * 50) / 100;
        const QList<OdemeParcasi> parcalar { { OdemeTipi::nakit, yarim },
            { OdemeTipi::kredi, e->sepet().genelToplam() - yarim } };
        const auto ode = [&] {
            if (parcali)
                e->kaydetParcaliOdeme(parcalar);
            else
                btn(u"btnNakit"_s)->click();
        };
        ode();
        QVERIFY(onayla());
        QVERIFY(kopukUyarisi());
        QVERIFY(snack(
            u"Uyarı"_s, u"Kaydın yanıtı gelmedi; kaydedilmiş olabilir. Satışın bir sonraki ödemesinde önce bu kayıt aranır."_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        const qint64 id = e->sepet().siparis().id;
        QCOMPARE(OdemeAkisi::duranSatislar(),
            QStringList {
                u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1). Tahsilat gönderildi, yanıtı gelmedi; kaydedilmiş olabilir."_s });
        const JsonArray gonderilenler = son(Paths::tahsilatlarOlustur).at("tahsilatlar").as_array();
        QCOMPARE(int(gonderilenler.size()), parcali ? 2 : 1);
        // Paid again once the service would have stored them.
        f->clock().set(kSaat.addSecs(OdemeAkisi::kKayitSuresi));
        if (yenidenBaslat) {
            e->findChild<QToolButton *>(u"geriButonu"_s)->click();
            QVERIFY(waitUntil([&] { return !e; }));
            OdemeAkisi::bellegiBosaltForTests();
            QVERIFY(ac());
        }
        if (okunamadi) {
            f->service().fail(Paths::kasaFisleri, servis::Reply::error(500, "Internal Server Error"), 1);
            ode();
            Route *r = f->waitForTitle(u"Kayıt Belirsiz"_s);
            QVERIFY(r);
            QCOMPARE(r->text(),
                u"Sipariş #"_s + QString::number(id)
                    + u" tahsilatının kaydına yanıt gelmedi; tahsilat kaydedilmiş olabilir, kontrol edilemedi. Yeniden kaydedilsin mi?"_s);
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        }
        ode();
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), kaydedildi ? 1 : 2);
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
        // Every collection once, under the number it was first sent with.
        for (const Json &g : gonderilenler) {
            const QString fisNo = metin(g.at("tahsilat"), "fisNo");
            QVERIFY(!fisNo.isEmpty());
            int kayitli = 0;
            for (const char *tablo : { "KasaFis", "BankaFis" })
                for (const Json &row : f->service().store().rows(QString::fromLatin1(tablo)))
                    kayitli += metin(row, "fisNo") == fisNo;
            QCOMPARE(kayitli, 1);
        }
        if (!kaydedildi)
            QCOMPARE(son(Paths::tahsilatlarOlustur).at("tahsilatlar"), Json(gonderilenler));
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
    }
    // A collection goes out recorded with its keys, and its answer is the sale's whether its screen is
    // there or not. Held at the service, the screen goes (left, or the session ends and "Çıkış" is
    // pressed), then the service stores it: the answer marks the order paid, and opened again it is
    // closed without a second collection. While the answer is out, the reopened table names it and a
    // payment waits. A restart before the answer reads the vouchers by the record kept in the local
    // store before the send.
    void tahsilatEkranGitti_data()
    {
        QTest::addColumn<QString>("nasil"); // "geri": the screen left; "oturum": the session ends; "yeniden": a restart
        QTest::newRow("the screen left") << u"geri"_s;
        QTest::newRow("the session ends") << u"oturum"_s;
        QTest::newRow("a restart before the answer") << u"yeniden"_s;
    }
    void tahsilatEkranGitti()
    {
        QFETCH(QString, nasil);
        f->showPage(new QWidget); // the sign-in screen under the table
        bridge->answer(u"sale_transaction"_s, JsonObject { { "ok", true }, { "receiptNo", "F-1" } });
        yazarkasa(true);
        f->service().hold(Paths::tahsilatlarOlustur);
        const int kasaFisleri = int(f->service().store().rows(u"KasaFis"_s).size());
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(waitUntil([&] { return istek(Paths::tahsilatlarOlustur) == 1; }));
        const qint64 id = e->sepet().siparis().id;
        const QString gonderildi = u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1). Tahsilat gönderildi, yanıtı bekleniyor."_s;
        // Recorded before its answer, in the local store too.
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { gonderildi });
        QCOMPARE(kayitlar(), QStringList { OdemeAkisi::firmaAnahtari() + u"/"_s + QString::number(id) });
        if (nasil == u"oturum"_s) {
            f->service().fail(Paths::cariListele, servis::Reply::error(401, "Unauthorized"), 1);
            f->navigator().push(new Route(Route::Kind::Page, new CariListele(1)));
            Route *r = f->waitForTitle(u"Oturum Sona Erdi"_s);
            QVERIFY(r);
            QVERIFY2(r->text().contains(u"\n"_s + gonderildi + u"\n"_s), qPrintable(r->text()));
            QVERIFY(r->pressButton(u"Çıkış"_s));
            Route *soru = f->waitForTitle(u"Çıkış"_s);
            QVERIFY(soru);
            QVERIFY2(soru->text().contains(u"\n"_s + gonderildi + u"\n"_s), qPrintable(soru->text()));
            QVERIFY(soru->pressButton(u"Evet"_s));
            QVERIFY(waitUntil([&] { return f->navigator().routes().size() == 1 && !e; }));
        } else {
            e->findChild<QToolButton *>(u"geriButonu"_s)->click();
            QVERIFY(waitUntil([&] { return !e; }));
        }
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { gonderildi });
        if (nasil == u"yeniden"_s) {
            OdemeAkisi::bellegiBosaltForTests();
            const QString gelmedi
                = u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1). Tahsilat gönderildi, yanıtı gelmedi; kaydedilmiş olabilir."_s;
            QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { gelmedi });
            QVERIFY(ac());
            QVERIFY(snack(u"Uyarı"_s, gelmedi + u" Bir sonraki ödemede önce bu kayıt aranır."_s));
            btn(u"btnNakit"_s)->click();
            QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
            QVERIFY(waitUntil([&] { return !e && isler(kKasa) == 1; }));
            f->service().release(Paths::tahsilatlarOlustur);
        } else {
            if (nasil == u"geri"_s) {
                QVERIFY(ac());
                QVERIFY(snack(u"Uyarı"_s, gonderildi + u" Bir sonraki ödemede önce bu kayıt aranır."_s));
                btn(u"btnNakit"_s)->click();
                QVERIFY(snack(u"Uyarı"_s, u"Satışın kaydına yanıt bekleniyor. Yanıt gelince tekrar deneyin."_s));
                QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
            }
            f->service().release(Paths::tahsilatlarOlustur);
            QVERIFY(waitUntil([&] {
                return OdemeAkisi::duranSatislar()
                    == QStringList { u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1). Ödemesi alındı, sipariş kapatılamadı."_s };
            }));
            if (nasil == u"oturum"_s) {
                QVERIFY(f->signIn(u"a@b.c"_s, u"sifre"_s));
                yetkiVer();
                QVERIFY(ac());
            } else {
                btn(u"btnNakit"_s)->click();
            }
            QVERIFY(f->waitForTitle(u"Ödeme Alındı"_s));
            QVERIFY(f->press(u"Evet"_s));
            QVERIFY(snack(u"Başarılı"_s, u"Sipariş kapatıldı."_s));
            QVERIFY(waitUntil([&] { return !e; }));
        }
        QCOMPARE(gonderilen(), 1);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        QCOMPARE(int(f->service().store().rows(u"KasaFis"_s).size()), kasaFisleri + 1);
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
    }
    // An order's save whose answer never came (the connection dropped after the service stored it, a
    // status 500) may have stored its lines: the next save, by ONAYLA or a payment, reads the order
    // back first (the table's open order for a new one, the order itself else), takes the lines found
    // there and posts as new only lines the read shows are not stored. Where the read fails the
    // cashier is asked, naming the lines; "Hayır" posts nothing. A refusal stays a refusal: no read.
    void siparisYanitsiz_data()
    {
        QTest::addColumn<QString>("yol"); // "onayla" or "nakit"
        QTest::addColumn<bool>("kayitliSiparis"); // the table held a stored order, else the save makes one
        // The first save: "koptu" (stored, then dropped), "kayitsiz" (dropped unstored), "500" (stored),
        // "gec" (stored, its answer held past the stall limit and sent after), refused
        // by the service as "red" ("resultCode" 1) or "409" (a status the client reads as a refusal).
        QTest::addColumn<QString>("ilk");
        QTest::addColumn<QString>("cevap"); // the question is answered so; "" when none is asked
        // Why the read cannot tell: "" it fails; "baskaSatir" another till's line stands beside them;
        // "degisti" a posted line was changed on the screen since; "erken" it misses them sooner than
        // the service may still be storing them. Else a read that misses them comes after that.
        QTest::addColumn<QString>("neden");
        QTest::addColumn<int>("satirlar"); // the order's lines stored at the end
        QTest::newRow("ONAYLA, new order stored") << u"onayla"_s << false << u"koptu"_s << QString() << QString() << 2;
        QTest::newRow("ONAYLA, new order not stored") << u"onayla"_s << false << u"kayitsiz"_s << QString() << QString() << 2;
        QTest::newRow("ONAYLA, lines stored") << u"onayla"_s << true << u"koptu"_s << QString() << QString() << 2;
        QTest::newRow("ONAYLA, lines not stored") << u"onayla"_s << true << u"kayitsiz"_s << QString() << QString() << 2;
        QTest::newRow("ONAYLA, status 500 after storing") << u"onayla"_s << true << u"500"_s << QString() << QString() << 2;
        QTest::newRow("ONAYLA, answered after the stall limit") << u"onayla"_s << true << u"gec"_s << QString() << QString() << 2;
        QTest::newRow("NAKİT, new order stored") << u"nakit"_s << false << u"koptu"_s << QString() << QString() << 2;
        QTest::newRow("NAKİT, lines stored") << u"nakit"_s << true << u"koptu"_s << QString() << QString() << 2;
        QTest::newRow("NAKİT, lines not stored") << u"nakit"_s << true << u"kayitsiz"_s << QString() << QString() << 2;
        QTest::newRow("the read fails, Hayır") << u"onayla"_s << true << u"koptu"_s << u"Hayır"_s << QString() << 2;
        QTest::newRow("the read fails, Evet") << u"onayla"_s << true << u"koptu"_s << u"Evet"_s << QString() << 4;
        QTest::newRow("another line beside them, Hayır")
            << u"onayla"_s << true << u"koptu"_s << u"Hayır"_s << u"baskaSatir"_s << 3;
        QTest::newRow("a posted line changed since, Hayır")
            << u"onayla"_s << true << u"koptu"_s << u"Hayır"_s << u"degisti"_s << 2;
        QTest::newRow("lines not stored, read at once, Hayır")
            << u"onayla"_s << true << u"kayitsiz"_s << u"Hayır"_s << u"erken"_s << 0;
        QTest::newRow("new order not stored, read at once, Evet")
            << u"onayla"_s << false << u"kayitsiz"_s << u"Evet"_s << u"erken"_s << 2;
        QTest::newRow("refused") << u"onayla"_s << true << u"red"_s << QString() << QString() << 2;
        QTest::newRow("status 409") << u"onayla"_s << true << u"409"_s << QString() << QString() << 2;
    }
    void siparisYanitsiz()
    {
        QFETCH(QString, yol);
        QFETCH(bool, kayitliSiparis);
        QFETCH(QString, ilk);
        QFETCH(QString, cevap);
        QFETCH(QString, neden);
        QFETCH(int, satirlar);
        const qint64 eski = kayitliSiparis ? siparisEkle(3) : 0;
        auto ilkMi = std::make_shared<bool>(true);
        f->service().on(Paths::cafeSiparisOlustur, [this, ilk, ilkMi](const servis::Request &r) {
            if (!std::exchange(*ilkMi, false))
                return *f->service().store().handle(r);
            if (ilk == u"red"_s)
                return servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "Masa kilitli" } });
            if (ilk == u"409"_s)
                return servis::Reply::error(409, "Conflict");
            if (ilk == u"gec"_s)
                return *f->service().store().handle(r);
            if (ilk != u"kayitsiz"_s)
                f->service().store().handle(r);
            return ilk == u"500"_s ? servis::Reply::error(500, "Internal Server Error") : servis::Reply::dropped();
        });
        QVERIFY(ac());
        QCOMPARE(e->sepet().siparis().id, eski);
        ekle({ 0, 5 });
        // A stall limit of a second for the late answer, the usual one again once it gave up.
        const InstallationSettings ayarlar = InstallationSettings::get();
        const std::shared_ptr<void> geriAl(nullptr, [ayarlar](void *) { InstallationSettings::set(ayarlar); });
        if (ilk == u"gec"_s) {
            f->service().hold(Paths::cafeSiparisOlustur, servis::nth(1));
            InstallationSettings kisa = ayarlar;
            kisa.beklemeSiniri = 1;
            InstallationSettings::set(kisa);
        }
        const QString ad = e->sepet().detaylar().at(0).stokAdi.value_or(QString());
        const auto kaydet = [&] {
            btn(yol == u"onayla"_s ? u"btnOnayla"_s : u"btnNakit"_s)->click();
            return yol == u"onayla"_s || yazarkasasizEvet();
        };
        const auto okumalar = [&] { return istek(Paths::cafeSiparisveDetaylari) + istek(Paths::masaSiparisGetir); };
        const bool reddedildi = ilk == u"red"_s || ilk == u"409"_s;
        QVERIFY(kaydet());
        if (ilk == u"red"_s) {
            QCOMPARE(uyariKapat(), u"Hata: Masa kilitli"_s);
        } else if (reddedildi) {
            QVERIFY(!uyariKapat().isEmpty());
            QVERIFY(snack(u"Hata"_s, u"Kayıt yapılamadı"_s));
        } else {
            QVERIFY(!uyariKapat().isEmpty());
            QVERIFY(snack(u"Uyarı"_s,
                u"Siparişin kaydına yanıt gelmedi; satırlar kaydedilmiş olabilir. Bir sonraki kayıtta önce sipariş okunur."_s));
        }
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        if (ilk == u"gec"_s) {
            InstallationSettings::set(ayarlar);
            f->service().release(Paths::cafeSiparisOlustur);
        }
        QCOMPARE(e->kayitBelirsiz(), !reddedildi);
        QCOMPARE(e->sepet().detaylar().size(), 2);
        QCOMPARE(e->sepet().detaylar().at(0).id, 0);
        QCOMPARE(isler(kIzgara), 0);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 0);
        const int okunan = okumalar();
        if (neden == u"baskaSatir"_s)
            f->service().store().save(u"CrSiparisDetay"_s,
                JsonObject { { "id", 0 }, { "siparisId", eski }, { "masaId", 3 }, { "stokId", 1 }, { "miktar", 1.0 } });
        else if (neden == u"degisti"_s)
            ekle({ 0 });
        else if (!cevap.isEmpty() && neden.isEmpty())
            f->service().fail(kayitliSiparis ? Paths::cafeSiparisveDetaylari : Paths::masaSiparisGetir,
                servis::Reply::error(500, "Internal Server Error"), 1);
        if (ilk == u"kayitsiz"_s && neden != u"erken"_s)
            f->clock().set(kSaat.addSecs(OdemeAkisi::kKayitSuresi));
        QVERIFY(kaydet());
        if (!cevap.isEmpty()) {
            Route *r = f->waitForTitle(u"Kayıt Belirsiz"_s);
            QVERIFY(r);
            QCOMPARE(r->text(),
                u"Siparişin son kaydına yanıt gelmedi; satırları (1 x "_s + ad
                    + (neden == u"erken"_s ? u", 1 x Kola) henüz görünmüyor, sunucu hâlâ kaydediyor olabilir; biraz sonra yeniden "
                                             u"deneyin."_s
                                           : u", 1 x Kola) kaydedilmiş olabilir, kontrol edilemedi."_s)
                    + u" Yeniden kaydedilirse iki kez yazılabilir. Yeniden kaydedilsin mi?"_s);
            QVERIFY(f->press(cevap));
            if (cevap == u"Hayır"_s) {
                QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
                QCOMPARE(istek(Paths::cafeSiparisOlustur), 1);
                QVERIFY(e->kayitBelirsiz());
                QCOMPARE(OdemeAkisi::duranSatislar(),
                    QStringList { u"Masa 5: Siparişin son kaydına yanıt gelmedi; satırları (1 x "_s + ad
                        + u", 1 x Kola) kaydedilmiş olabilir."_s });
                QCOMPARE(e->sepet().detaylar().size(), 2);
                QCOMPARE(satirSayisi(eski), satirlar);
                QCOMPARE(f->lastSnack(),
                    u"Uyarı / Siparişin kaydına yanıt gelmedi; satırlar kaydedilmiş olabilir. Bir sonraki kayıtta önce sipariş okunur."_s);
                return;
            }
        }
        QVERIFY(snack(u"Başarılı"_s, yol == u"onayla"_s ? u"Sipariş kaydedildi"_s : u"Nakit ödeme — Merkez"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 2);
        // Read back once; after "Evet" over stored lines the answer holds lines the basket lacks, and the
        // order is read again; a paid order once more before it closes.
        QCOMPARE(okumalar(),
            okunan + (reddedildi ? 0 : 1) + (cevap == u"Evet"_s && ilk != u"kayitsiz"_s ? 1 : 0) + (yol == u"nakit"_s ? 1 : 0));
        // One order, its lines once, each sent to the kitchen once.
        const QList<qint64> siparisler = masa3Siparisleri();
        QCOMPARE(siparisler.size(), 1);
        QCOMPARE(satirSayisi(siparisler.front()), satirlar);
        QVERIFY(waitUntil([&] { return isler(kIzgara) == 1 && isler(kBar) == 1; }));
        QCOMPARE(istek(Paths::tahsilatlarOlustur), yol == u"nakit"_s ? 1 : 0);
    }

    // A table of one item paid in cash whose close was refused (odendi), or whose collection was
    // stored and its answer lost (yanitsiz), takes a dessert of 150,00 from another till, saved
    // straight into the service. Closing it on that payment (the opening's "Ödeme Alındı" → Evet, or
    // NAKİT) reads its lines back first: the dessert is named and the order stays open, its lines as
    // stored. The next NAKİT pays the dessert alone (a register sale of it, a collection of 150,00),
    // and only then the order closes. What the payment covered is kept across a restart.
    void odemedenSonraEklenen_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("kapanis"); // "evet": the opening's question; "nakit": Hayır there, then NAKİT
        QTest::addColumn<bool>("yazarkasaIle");
        QTest::addColumn<bool>("yenidenBaslat");
        QTest::newRow("paid, Evet") << u"odendi"_s << u"evet"_s << false << false;
        QTest::newRow("paid, NAKİT, register on") << u"odendi"_s << u"nakit"_s << true << false;
        QTest::newRow("paid, after a restart") << u"odendi"_s << u"evet"_s << false << true;
        QTest::newRow("collection found") << u"yanitsiz"_s << u"nakit"_s << false << false;
        QTest::newRow("collection found, register on, after a restart") << u"yanitsiz"_s << u"nakit"_s << true << true;
    }
    void odemedenSonraEklenen()
    {
        QFETCH(QString, durum);
        QFETCH(QString, kapanis);
        QFETCH(bool, yazarkasaIle);
        QFETCH(bool, yenidenBaslat);
        const bool odendi = durum == u"odendi"_s;
        bridge->on(u"sale_transaction"_s, [](const servis::BridgeRequest &r) {
            servis::BridgeReply c;
            c.body = JsonObject { { "ok", true }, { "receiptNo", json::fromQString(u"F-"_s + r.id) } };
            return c;
        });
        yazarkasa(yazarkasaIle);
        if (odendi) {
            f->service().fail(
                Paths::siparisKapat, servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "x" } }), 1);
        } else {
            ilkiKopar(Paths::tahsilatlarOlustur, true);
        }
        QVERIFY(ac());
        ekle({ 0 });
        const double odenen = e->sepet().genelToplam();
        btn(u"btnNakit"_s)->click();
        QVERIFY(yazarkasaIle ? onayla() : yazarkasasizEvet());
        if (odendi) {
            QVERIFY(snack(u"Uyarı"_s, u"Sipariş kapatılamadı."_s));
            QVERIFY(waitUntil([&] { return !e; }));
        } else {
            QVERIFY(kopukUyarisi());
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        }
        const qint64 id = masa3Siparisleri().value(0);
        QVERIFY(id > 0);
        tatliEkle(id);
        if (yenidenBaslat) {
            if (e) {
                e->findChild<QToolButton *>(u"geriButonu"_s)->click();
                QVERIFY(waitUntil([&] { return !e; }));
            }
            OdemeAkisi::bellegiBosaltForTests();
        }
        if (!e)
            QVERIFY(ac());
        if (odendi) {
            QVERIFY(f->waitForTitle(u"Ödeme Alındı"_s));
            if (kapanis == u"nakit"_s) {
                QVERIFY(f->press(u"Hayır"_s));
                QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
                btn(u"btnNakit"_s)->click();
                QVERIFY(f->waitForTitle(u"Ödeme Alındı"_s));
            }
            QVERIFY(f->press(u"Evet"_s));
        } else {
            btn(u"btnNakit"_s)->click();
        }
        QVERIFY(odenmemisKapat(
            u"Bu siparişin ödemesi alındı (NAKİT (Merkez)), ancak ödemeden sonra siparişe eklenenler var: 1 x Tatlı (150,00 ₺). "
            u"Sipariş, bu 150,00 ₺ ödenmeden kapatılmaz; farkı NAKİT, KREDİ KARTI ya da PARÇALI ile alın."_s));
        QVERIFY(!Api::flag(*f->service().store().find(u"CrSiparis"_s, id), "kapali"));
        QCOMPARE(istek(Paths::siparisKapat), odendi ? 1 : 0);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        QCOMPARE(e->sepet().genelToplam(), odenen + 150);

        // The dessert is paid on its own, then the order closes.
        btn(u"btnNakit"_s)->click();
        QVERIFY(yazarkasaIle ? onayla() : yazarkasasizEvet());
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 2);
        QCOMPARE(sayi(son(Paths::tahsilatlarOlustur).at("tahsilatlar").as_array().at(0).at("tahsilat"), "tutar"), 150.0);
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 1);
        if (yazarkasaIle) {
            QCOMPARE(gonderilen(), 2);
            const Json satis = bridge->requests(u"sale_transaction"_s).back().params;
            QCOMPARE(int(satis.at("items").as_array().size()), 1);
            QCOMPARE(sayi(satis.at("items").as_array().at(0), "unitPrice"), 15000.0);
        }
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
    }

    // A table with no stored order: NAKİT prints F-1, then the new order's save is stored with its
    // answer lost (or dropped before it was stored). The sale's receipt stays with its table when the
    // screen is left, and across a restart: opening the table finds it, and NAKİT completes without a
    // second receipt.
    void yeniSiparisYanitsiz_data()
    {
        QTest::addColumn<bool>("kaydedildi");
        QTest::addColumn<bool>("yenidenBaslat");
        QTest::addColumn<bool>("hemen"); // opened again sooner than the service may still be storing it
        QTest::newRow("stored, left") << true << false << false;
        QTest::newRow("stored, after a restart") << true << true << false;
        QTest::newRow("not stored, after a restart") << false << true << false;
        QTest::newRow("stored, opened again at once") << true << false << true;
        QTest::newRow("not stored, after a restart, opened again at once") << false << true << true;
    }
    void yeniSiparisYanitsiz()
    {
        QFETCH(bool, kaydedildi);
        QFETCH(bool, yenidenBaslat);
        QFETCH(bool, hemen);
        bridge->answer(u"sale_transaction"_s, JsonObject { { "ok", true }, { "receiptNo", "F-1" } });
        yazarkasa(true);
        ilkiKopar(Paths::cafeSiparisOlustur, kaydedildi);
        QVERIFY(ac());
        ekle({ 0, 5 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(onayla());
        QVERIFY(!uyariKapat().isEmpty());
        QVERIFY(snack(u"Uyarı"_s,
            u"Siparişin kaydına yanıt gelmedi; satırlar kaydedilmiş olabilir. Bir sonraki kayıtta önce sipariş okunur."_s));
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        const QString satirlar = u"1 x "_s + e->sepet().detaylar().at(0).stokAdi.value_or(QString()) + u", 1 x Kola"_s;
        const QString belirsiz = u"Siparişin son kaydına yanıt gelmedi; satırları ("_s + satirlar + u") kaydedilmiş olabilir."_s;
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        Route *r = f->waitForTitle(u"Uyarı"_s);
        QVERIFY(r);
        QVERIFY2(r->text().startsWith(u"Yazarkasa fişi kesildi (Fiş No: F-1). "_s + belirsiz), qPrintable(r->text()));
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        // The save is kept with the table, in the local store too, until a read of the table tells.
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1). "_s + belirsiz });
        QCOMPARE(kayitlar().size(), 1);
        if (yenidenBaslat)
            OdemeAkisi::bellegiBosaltForTests();
        if (hemen) {
            // The table's order may still be stored: nothing is saved or paid on it.
            QVERIFY(ac());
            QVERIFY(f->waitForSnack(u"Uyarı"_s,
                u"Masa 5: "_s + belirsiz + u" Siparişteki değişiklikler bu durumda kaydedilemez; masayı biraz sonra yeniden açın."_s));
            if (!kaydedildi)
                ekle({ 0, 5 });
            btn(u"btnNakit"_s)->click();
            QVERIFY(f->waitForSnack(
                u"Uyarı"_s, belirsiz + u" Siparişteki değişiklikler bu durumda kaydedilemez; masayı biraz sonra yeniden açın."_s));
            QVERIFY(!e->kaydediliyor());
            QCOMPARE(gonderilen(), 1);
            QCOMPARE(istek(Paths::cafeSiparisOlustur), 1);
            QCOMPARE(OdemeAkisi::duranSatislar().size(), 1);
            e->findChild<QToolButton *>(u"geriButonu"_s)->click();
            if (!kaydedildi)
                QVERIFY(f->waitForTitle(u"Uyarı"_s) && f->press(u"Evet"_s));
            QVERIFY(waitUntil([&] { return !e; }));
        }
        f->clock().set(kSaat.addSecs(OdemeAkisi::kKayitSuresi));

        QVERIFY(ac());
        QVERIFY(f->waitForSnack(u"Uyarı"_s,
            u"Masa 5: Siparişin son kaydına yanıt gelmemişti ("_s + satirlar
                + u"); masanın siparişi sunucudan okundu, ekranda yalnız kaydedilmiş satırlar var. Eksik olanları yeniden ekleyin."_s));
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Masa 5: Yazarkasa fişi kesildi (Fiş No: F-1)."_s });
        QCOMPARE(e->sepet().detaylar().size(), kaydedildi ? 2 : 0);
        if (!kaydedildi)
            ekle({ 0, 5 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(f->waitForSnack(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: F-1)"_s));
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QCOMPARE(gonderilen(), 1);
        const QList<qint64> siparisler = masa3Siparisleri();
        QCOMPARE(siparisler.size(), 1);
        QVERIFY(f->service().store().find(u"CrSiparis"_s, siparisler.front())->at("kapali").as_bool());
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
        QVERIFY(kayitlar().isEmpty());
    }

    // An order save is recorded with its table before it goes: named while it is out, kept in the local
    // store, and its answer (or its loss) is applied to the record after its screen is gone. A run that
    // never saw the answer reads the table before anything is saved on it.
    void siparisEkranGitti_data()
    {
        // "kabul": answered; "kopar": stored, then its connection dropped; "yenidenBaslat": a restart
        // while it is out.
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("answered") << u"kabul"_s;
        QTest::newRow("stored, its answer lost") << u"kopar"_s;
        QTest::newRow("a restart while it is out") << u"yenidenBaslat"_s;
    }
    void siparisEkranGitti()
    {
        QFETCH(QString, sonuc);
        if (sonuc == u"kopar"_s)
            ilkiKopar(Paths::cafeSiparisOlustur, true);
        f->service().hold(Paths::cafeSiparisOlustur, servis::nth(1));
        QVERIFY(ac());
        ekle({ 0, 5 });
        const QString satirlar = u"1 x "_s + e->sepet().detaylar().at(0).stokAdi.value_or(QString()) + u", 1 x Kola"_s;
        const QString belirsiz = u"Masa 5: Siparişin son kaydına yanıt gelmedi; satırları ("_s + satirlar + u") kaydedilmiş olabilir."_s;
        btn(u"btnOnayla"_s)->click();
        QVERIFY(waitUntil([&] { return masa3Siparisleri().size() == 1; }));
        QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { u"Masa 5: Siparişin kaydı gönderildi, yanıtı bekleniyor."_s });
        QCOMPARE(kayitlar().size(), 1);
        e->findChild<QToolButton *>(u"geriButonu"_s)->click();
        Route *r = f->waitForTitle(u"Uyarı"_s);
        QVERIFY(r);
        QCOMPARE(r->text(), u"Siparişin kaydı gönderildi, yanıtı bekleniyor. Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s);
        QVERIFY(f->press(u"Evet"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        if (sonuc == u"yenidenBaslat"_s) {
            // To the next run its outcome is unknown.
            OdemeAkisi::bellegiBosaltForTests();
            QCOMPARE(OdemeAkisi::duranSatislar(), QStringList { belirsiz });
        }
        f->service().release(Paths::cafeSiparisOlustur);
        // The dropped connection's alert, under the exit question, is closed after the screen went.
        if (sonuc == u"kopar"_s)
            QVERIFY(!uyariKapat().isEmpty());
        if (sonuc == u"kabul"_s) {
            QVERIFY(waitUntil([&] { return OdemeAkisi::duranSatislar().isEmpty(); }));
            QVERIFY(kayitlar().isEmpty());
        } else {
            QVERIFY2(waitUntil([&] { return OdemeAkisi::duranSatislar() == QStringList { belirsiz }; }),
                qPrintable(OdemeAkisi::duranSatislar().join(u'|')));
            QCOMPARE(kayitlar().size(), 1);
        }
        f->clock().set(kSaat.addSecs(OdemeAkisi::kKayitSuresi));
        const int gosterilen = int(f->snacks().size());
        QVERIFY(ac());
        QCOMPARE(e->sepet().detaylar().size(), 2);
        QVERIFY(e->sepet().detaylar().at(0).id > 0);
        if (sonuc != u"kabul"_s)
            QVERIFY(f->waitForSnack(u"Uyarı"_s,
                u"Masa 5: Siparişin son kaydına yanıt gelmemişti ("_s + satirlar
                    + u"); masanın siparişi sunucudan okundu, ekranda yalnız kaydedilmiş satırlar var. Eksik olanları yeniden "
                      u"ekleyin."_s));
        else
            QCOMPARE(f->snacks().size(), gosterilen);
        QVERIFY(OdemeAkisi::duranSatislar().isEmpty());
        QVERIFY(kayitlar().isEmpty());
        QCOMPARE(istek(Paths::cafeSiparisOlustur), 1);
    }

    // An order closed at zero (every line a treat) that another till added a dessert to meanwhile is
    // not closed unpaid: the dessert is named, the order stays open, and NAKİT pays it.
    void sifirToplamaEklenen()
    {
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnOnayla"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş kaydedildi"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        const qint64 id = masa3Siparisleri().value(0);
        QVERIFY(id > 0);
        QVERIFY(ac());
        QVERIFY(fissizHazirla(u"sifir"_s));
        tatliEkle(id);
        btn(u"btnNakit"_s)->click();
        QVERIFY(odenmemisKapat(u"Adisyon tutarı 0 idi, ancak siparişe eklenenler var: 1 x Tatlı (150,00 ₺). Sipariş, bu "
                               u"150,00 ₺ ödenmeden kapatılmaz; NAKİT, KREDİ KARTI ya da PARÇALI ile alın."_s));
        QCOMPARE(istek(Paths::siparisKapat), 0);
        QVERIFY(!Api::flag(*f->service().store().find(u"CrSiparis"_s, id), "kapali"));
        QCOMPARE(e->sepet().genelToplam(), 150.0);
        btn(u"btnNakit"_s)->click();
        QVERIFY(yazarkasasizEvet());
        QVERIFY(snack(u"Başarılı"_s, u"Nakit ödeme — Merkez"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QVERIFY(f->service().store().find(u"CrSiparis"_s, id)->at("kapali").as_bool());
        QCOMPARE(istek(Paths::tahsilatlarOlustur), 1);
        QCOMPARE(sayi(son(Paths::tahsilatlarOlustur).at("tahsilatlar").as_array().at(0).at("tahsilat"), "tutar"), 150.0);
    }

    // Nothing moves into a table whose order is paid with its close left: a line (MASA PARÇALA) or a
    // whole order (MASA TAŞI, onto that table shown as waiting) is refused, naming what stands there.
    void odenmisMasayaTasima_data()
    {
        QTest::addColumn<bool>("satir");
        QTest::newRow("a line") << true;
        QTest::newRow("the whole order") << false;
    }
    void odenmisMasayaTasima()
    {
        QFETCH(bool, satir);
        f->service().fail(
            Paths::siparisKapat, servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "x" } }), 1);
        QVERIFY(ac(5, u"Salon 2"_s));
        ekle({ 0 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(yazarkasasizEvet());
        QVERIFY(snack(u"Uyarı"_s, u"Sipariş kapatılamadı."_s));
        QVERIFY(waitUntil([&] { return !e; }));
        (*f->service().store().find(u"CrMasa"_s, 5))["durum"] = 2;
        QVERIFY(ac());
        ekle({ 5 });
        btn(u"btnOnayla"_s)->click();
        QVERIFY(snack(u"Başarılı"_s, u"Sipariş kaydedildi"_s));
        QVERIFY(waitUntil([&] { return !e; }));
        QVERIFY(ac());
        if (satir) {
            QVERIFY(satiriMasa5eSec(e->sepet().detaylar().at(0).id));
        } else {
            btn(u"btnMasaTasi"_s)->click();
            Route *r = f->waitForTitle(u"Masa Taşı — Hedef Masa Seçin"_s);
            auto *masalar = r ? qobject_cast<MasaTasiDialog *>(r->content()) : nullptr;
            QVERIFY(masalar && waitUntil([&] { return !masalar->yukleniyor(); }));
            auto *masa = r->findChild<QPushButton *>(u"masa_5"_s);
            QVERIFY(masa);
            masa->click();
        }
        QVERIFY(snack(u"Uyarı"_s,
            u"Hedef masanın siparişi: Ödemesi alındı, sipariş kapatılamadı. "_s
                + (satir ? u"Ürünler bu masaya taşınamaz."_s : u"Sipariş bu masaya taşınamaz."_s)));
        QVERIFY(waitUntil([&] { return f->top() && f->top()->content() == e; }));
        QCOMPARE(istek(Paths::satirTasi), 0);
        QCOMPARE(istek(Paths::masaTasi), 0);
    }

    // A paid order whose close failed, or whose collection's answer never came, keeps its lines as
    // they were paid: a change is not saved (ONAYLA), not paid over the kept state (NAKİT), and no
    // line moves to another table; each says what stands. Nor is the order saved unchanged, which
    // would drop the payment's label from its note. The paid order's close names the changes it
    // leaves unsaved.
    void odemeDururkenDegisiklik_data()
    {
        QTest::addColumn<QString>("durum"); // "odendi" or "yanitsiz"
        QTest::addColumn<QString>("islem"); // "onayla" (a line added), "degismeden" (ONAYLA as it is), "nakit" or "parcala"
        for (const QString &durum : { u"odendi"_s, u"yanitsiz"_s })
            for (const QString &islem : { u"onayla"_s, u"degismeden"_s, u"nakit"_s, u"parcala"_s })
                QTest::addRow("%s, %s", qPrintable(durum), qPrintable(islem)) << durum << islem;
    }
    void odemeDururkenDegisiklik()
    {
        QFETCH(QString, durum);
        QFETCH(QString, islem);
        const bool odendi = durum == u"odendi"_s;
        if (odendi)
            f->service().fail(
                Paths::siparisKapat, servis::Reply::json(JsonObject { { "resultCode", 1 }, { "resultMessage", "x" } }), 1);
        else
            f->service().fail(Paths::tahsilatlarOlustur, servis::Reply::dropped(), 1);
        QVERIFY(ac());
        ekle({ 0 });
        btn(u"btnNakit"_s)->click();
        QVERIFY(yazarkasasizEvet());
        if (odendi) {
            QVERIFY(snack(u"Uyarı"_s, u"Sipariş kapatılamadı."_s));
            QVERIFY(waitUntil([&] { return !e; }));
            QVERIFY(ac());
            QVERIFY(f->waitForTitle(u"Ödeme Alındı"_s));
            QVERIFY(f->press(u"Hayır"_s));
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        } else {
            QVERIFY(kopukUyarisi());
            QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        }
        const QString duran = odendi ? u"Ödemesi alındı, sipariş kapatılamadı."_s
                                     : u"Tahsilat gönderildi, yanıtı gelmedi; kaydedilmiş olabilir."_s;
        const int kayitlar = istek(Paths::cafeSiparisOlustur);
        const int tahsilatlar = istek(Paths::tahsilatlarOlustur);
        if (islem == u"onayla"_s || islem == u"nakit"_s)
            ekle({ 5 });
        if (islem == u"onayla"_s || islem == u"degismeden"_s) {
            btn(u"btnOnayla"_s)->click();
            QVERIFY(snack(u"Uyarı"_s, duran + u" Siparişteki değişiklikler bu durumda kaydedilemez."_s));
        } else if (islem == u"nakit"_s) {
            btn(u"btnNakit"_s)->click();
            if (odendi) {
                Route *r = f->waitForTitle(u"Ödeme Alındı"_s);
                QVERIFY(r);
                QVERIFY(r->text().endsWith(u"kapatılsın mı? Siparişteki kaydedilmemiş değişiklikler kaydedilmeyecek."_s));
                QVERIFY(f->press(u"Hayır"_s));
            } else {
                QVERIFY(snack(u"Uyarı"_s, duran + u" Siparişteki değişiklikler bu durumda kaydedilemez."_s));
            }
        } else {
            QVERIFY(e->sepet().detaylar().at(0).id > 0);
            btn(u"btnMasaParcala"_s)->click();
            QVERIFY(snack(u"Uyarı"_s, duran + u" Ürünler başka masaya taşınamaz."_s));
        }
        QVERIFY(waitUntil([&] { return !e->kaydediliyor(); }));
        QVERIFY(f->top() && f->top()->content() == e);
        QCOMPARE(istek(Paths::cafeSiparisOlustur), kayitlar);
        QCOMPARE(istek(Paths::tahsilatlarOlustur), tahsilatlar);
        QCOMPARE(istek(Paths::kasaFisleri), 0);
        QCOMPARE(istek(Paths::satirTasi), 0);
        QCOMPARE(istek(Paths::siparisKapat), odendi ? 1 : 0);
    }
};

QTEST_MAIN(TestCafeOdeme)
#include "tst_cafe_odeme.moc"
