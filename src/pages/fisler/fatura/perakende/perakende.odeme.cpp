// The retail screen's checkout: the sale on credit, the one-go cash or card payment and the split
// payment, the cash box or bank they are collected into, the fiscal register before a paid sale, the
// receipt after it, and clearing the screen for the next sale.
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"

#include "library/classes/bridge.istemci.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/theme.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/models/tbl.kasa.hareketleri.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.tanimlar.h"
#include "pages/fisler/fatura/perakende/gun.sonu.raporu.dialog.h"
#include "pages/fisler/fatura/perakende/perakende.yazdir.h"
#include "pages/fisler/fatura/perakende/yazici.ayarlari.sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

// kaydediliyor from the start of a sale to its end, on every way out; adds made meanwhile run after.
struct PerakendeSatisEkrani::SatisKilidi {
    // The screen can be destroyed while a sale is waiting; the pointer is then null and the
    // destructor leaves everything alone.
    QPointer<PerakendeSatisEkrani> ekran;
    explicit SatisKilidi(PerakendeSatisEkrani *e)
        : ekran(e)
    {
        e->m_kaydediliyor = true;
        e->m_odakAktif = false;
        e->ciz();
    }
    // The lock is a local of the sale's coroutine, so this runs on each co_return and also when
    // the coroutine is left by an exception.
    ~SatisKilidi()
    {
        if (!ekran)
            return;
        ekran->m_kaydediliyor = false;
        ekran->m_odakAktif = true;
        ekran->ciz();
        // If an add is already running the queue is left to it, so two runs do not work on the
        // same queue.
        if (!ekran->m_kuyruk.isEmpty() && !ekran->m_ekleniyor)
            ekran->kuyruguIsle();
    }
    // A copy would release the lock a second time, while the sale may still be running.
    SatisKilidi(const SatisKilidi &) = delete;
    SatisKilidi &operator=(const SatisKilidi &) = delete;
};

// --- texts -----------------------------------------------------------------------------------------

QString PerakendeSatisEkrani::odemeAciklamasi(const QString &text) const
{
    // The note is trimmed first: " masa 3 " turns "VERESİYE" into "VERESİYE - masa 3", and a note
    // of spaces adds nothing.
    const QString ek = m_aciklama.trimmed();
    return ek.isEmpty() ? text : text + u" - "_s + ek;
}

// --- records ---------------------------------------------------------------------------------------

// The header of a sale about to be saved: the prepared header with the payment's text, no id yet, and
// the keys every try of the sale carries.
void PerakendeSatisEkrani::baslikDoldur(const QString &aciklama)
{
    // Has to come first: it also writes aciklama, fisNo and netToplam, and would overwrite the
    // values set below.
    baslikHazirla();
    m_fisBaslik.aciklama = aciklama;
    m_fisBaslik.id = 0;
    // The grand total replaces the subtotal plus VAT that baslikHazirla() put here.
    m_fisBaslik.netToplam = toplamlar().genelToplam;
    m_fisBaslik.fisNo = m_odeme.belgeNumarasi(m_fisNo);
    m_fisBaslik.guid = m_odeme.belgeGuid();
}

// Copies the screen's current state into the header. It is also used on its own before printing,
// where the text is the cashier's note and not the payment's. No chosen customer becomes 0.
void PerakendeSatisEkrani::baslikHazirla()
{
    const Perakende::Toplamlar t = toplamlar();
    m_fisBaslik.fisTur = m_aktifFisTur;
    m_fisBaslik.cariId = m_seciliCariId.value_or(0);
    m_fisBaslik.fisNo = m_fisNo;
    m_fisBaslik.belgeNo = m_belgeNo;
    m_fisBaslik.ozelKod = m_ozelKod;
    m_fisBaslik.tarih = m_belgeTarihi;
    m_fisBaslik.aciklama = m_aciklama;
    m_fisBaslik.araToplam = t.araToplam;
    m_fisBaslik.kdvToplam = t.kdvToplam;
    m_fisBaslik.indirimToplam = t.iskontoToplam;
    m_fisBaslik.netToplam = t.araToplam + t.kdvToplam;
}

// Takes m_fisBaslik as it stands, so baslikDoldur() must have run for this payment before.
Json PerakendeSatisEkrani::faturaGovdesi() const
{
    JsonArray detaylar;
    for (const TblSiparisDetay &l : sepet())
        detaylar.push_back(l.toJson());
    JsonObject body;
    body["fisBaslik"] = m_fisBaslik.toJson();
    body["fisDetaylar"] = std::move(detaylar);
    return body;
}

JsonObject PerakendeSatisEkrani::tahsilatKaydi(int odemeTur, qint64 hesap, double tutar, const QString &aciklama) const
{
    const bool iade = m_aktifFisTur == Perakende::kIade;
    TblKasaHareketleri h;
    h.id = 0;
    // Payment kind 1 gives 1 for a sale and 2 for a return; another kind gives 15 and 16.
    h.fisTur = odemeTur == 1 ? (iade ? 2 : 1) : (iade ? 16 : 15);
    h.girisCikisTur = iade ? 1 : 0;
    h.tarih = m_belgeTarihi;
    // A new number per call: two entries built for the same sale do not share it.
    h.fisNo = Ortak::createGuid();
    h.belgeNo = m_belgeNo;
    h.cariId = m_seciliCariId.value_or(0);
    // One field for both kinds of account: the cash box's id for cash, the bank's id for card.
    h.kasaId = hesap;
    h.ozelKod = m_ozelKod;
    h.tutar = tutar;
    h.aciklama = aciklama;
    h.cafeSiparisId = 0;
    return h.toJson().as_object();
}

// A split part's collection entry.
JsonObject PerakendeSatisEkrani::tahsilatSatiri(
    bool nakit, const OdemeAkisi::Hesap &hesap, double tutar, std::optional<OdemeAkisi::Parca> parca) const
{
    const QString ek = m_aciklama.trimmed();
    const QString tur = nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s;
    // Numbered only when a payment kind was cut into two or more parts; a single part needs no
    // count.
    const QString sira = parca && parca->sayi >= 2
        ? u" (parça "_s + QString::number(parca->sira) + u"/"_s + QString::number(parca->sayi) + u")"_s
        : QString();
    // Part 2 of 3 in cash reads "NAKİT tahsilat (parça 2/3)". With the note "masa 3" it reads
    // "NAKİT (parça 2/3) - masa 3": the note takes the place of the word "tahsilat".
    const QString aciklama = ek.isEmpty() ? QString(tur + u" tahsilat"_s + sira) : QString(tur + sira + u" - "_s + ek);
    JsonObject satir;
    satir["odemeTur"] = nakit ? 1 : 2;
    satir["tahsilat"] = tahsilatKaydi(nakit ? 1 : 2, hesap.id, tutar, aciklama);
    return satir;
}

JsonArray PerakendeSatisEkrani::tahsilatSatirlariHazirla(
    qint64 bankaId, qint64 kasaId, const QList<OdemeParcasi> &parcalar, double paraUstu) const
{
    // The accounts go in without names, which is enough because tahsilatSatiri() reads just their
    // id.
    return OdemeAkisi::tahsilatSatirlari(parcalar, paraUstu, { { kasaId, {} }, { bankaId, {} } },
        [this](bool nakit, const OdemeAkisi::Hesap &h, double tutar, std::optional<OdemeAkisi::Parca> p) {
            return tahsilatSatiri(nakit, h, tutar, p);
        });
}

// --- the payment flow ------------------------------------------------------------------------------

// The sale as it stands: its kind, its customer and its lines. Its booked invoice is for this; its
// receipts are told by what the register received.
QString PerakendeSatisEkrani::satisIcerigi() const
{
    // The text serves as a fingerprint of the sale: changing a line, the customer or the kind
    // gives a different one, while the note and the document numbers are left out and may change
    // freely.
    JsonArray satirlar;
    for (const TblSiparisDetay &l : sepet())
        satirlar.push_back(l.toJson());
    JsonObject k;
    k["tur"] = m_aktifFisTur;
    k["cari"] = m_seciliCariId.value_or(0);
    k["satirlar"] = std::move(satirlar);
    return json::writeText(k);
}

// Bundles what the payment flow needs from this screen. Totals, items and fingerprint are taken at
// the time of the call, so it is built anew for each payment; the callbacks work on the live
// screen through this.
OdemeAkisi::Taraf PerakendeSatisEkrani::taraf()
{
    OdemeAkisi::Taraf t;
    t.genelToplam = toplamlar().genelToplam;
    t.kalemler = YazarkasaSatis::perakendeKalemleri(sepet());
    t.icerik = satisIcerigi();
    // Returns never reach the register.
    t.yazarkasa = { m_yaziciAyar.ykAktif && m_ykAcik && m_aktifFisTur != Perakende::kIade, m_yaziciAyar.ykIp.trimmed(),
        BridgeIstemci::portNo(m_yaziciAyar.ykPort) };
    t.iade = m_aktifFisTur == Perakende::kIade;
    t.yeniBelge = true;
    t.tahsilatBelgede = true;
    t.tahsilatHata = u"Tahsilat oluşturulamadı."_s;
    t.veresiyeMesaji = u"Fiş kaydedildi"_s;
    // Inside a sale the lock keeps the focus off until the sale ends.
    t.dialogAcik = [this, odakOnce = std::make_shared<bool>(false)](bool acik) {
        // The value is kept behind a shared_ptr because the opening and the closing call must see
        // the same one, also when the callback is copied, and a plain captured bool could not be
        // changed here.
        if (acik) {
            *odakOnce = m_odakAktif;
            m_odakAktif = false;
        } else {
            // During a sale SatisKilidi has already turned the flag off, so both operands are
            // false and it stays off. Outside a sale the second operand turns it back on.
            m_odakAktif = *odakOnce || !m_kaydediliyor;
        }
        ciz();
    };
    t.baglanti = [this](bool bagli) {
        m_ykBagli = bagli;
        ciz();
    };
    t.tahsilat = [this](bool nakit, const OdemeAkisi::Hesap &h, double tutar, std::optional<OdemeAkisi::Parca> p) {
        return tahsilatSatiri(nakit, h, tutar, p);
    };
    t.belgeTarihi = m_belgeTarihi;
    t.belgeNo = m_fisNo;
    t.belgeKaydet = [this](const OdemeAkisi::Odeme &o, const OdemeAkisi::Hesaplar &h) { return faturaKaydet(o, h); };
    // The payment kind becomes the receipt's word: 0 gives no text, 4 "PARÇALI", 1 "NAKİT" and the
    // rest "KREDİ KARTI".
    t.bitti = [this](qint64, int tur, QString mesaj) -> QCoro::Task<void> {
        kayitSonrasi(std::move(mesaj), tur == 0 ? QString() : tur == 4 ? u"PARÇALI"_s : tur == 1 ? u"NAKİT"_s : u"KREDİ KARTI"_s);
        co_return;
    };
    return t;
}

// The invoice of a sale: on account alone, in one go with its collection, split alone; 0 when accepted.
QCoro::Task<OdemeAkisi::Kayit> PerakendeSatisEkrani::faturaKaydet(OdemeAkisi::Odeme odeme, OdemeAkisi::Hesaplar hesaplar)
{
    QPointer<PerakendeSatisEkrani> self(this);
    QString path = Paths::faturaOlustur;
    QString hata = u"Kayıt yapılamadı"_s;
    Json body;
    // Parts are looked at before the kind: kaydetParcaliOdeme() passes kind 1 along with its
    // parts, and testing the kind first would book a split sale as one cash payment.
    if (!odeme.parcalar && odeme.tur == 0) {
        baslikDoldur(odemeAciklamasi(m_aktifFisTur == Perakende::kIade ? u"VERESİYE İADE"_s : u"VERESİYE"_s));
        body = faturaGovdesi();
    } else if (odeme.parcalar) {
        const ParcaliToplam pt = parcaliToplam(*odeme.parcalar, toplamlar().genelToplam);
        baslikDoldur(odemeAciklamasi(parcaliEtiket(pt.nakit, pt.kart)));
        body = faturaGovdesi();
        hata = u"Kayıt yapılamadı."_s;
    } else {
        const bool nakit = odeme.tur == 1;
        const bool iade = m_aktifFisTur == Perakende::kIade;
        const OdemeAkisi::Hesap &hesap = nakit ? hesaplar.kasa : hesaplar.banka;
        const QString tur = nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s;
        baslikDoldur(odemeAciklamasi(tur + (iade ? u" İADE"_s : QString()) + u" ("_s + hesap.ad + u")"_s));
        // With an account named "Merkez" a cash sale gets "NAKİT (Merkez)" on the invoice and
        // "NAKİT tahsilat (Merkez)" here; for a return both read "NAKİT İADE (Merkez)".
        JsonObject tahsilat = tahsilatKaydi(odeme.tur, hesap.id, toplamlar().genelToplam,
            odemeAciklamasi(tur + (iade ? u" İADE"_s : u" tahsilat"_s) + u" ("_s + hesap.ad + u")"_s));
        // Must come before the record is moved into the body below, which leaves the local one
        // unusable.
        m_odeme.tahsilataAnahtarVer(tahsilat);
        JsonObject o;
        o["fatura"] = faturaGovdesi();
        o["tahsilat"] = std::move(tahsilat);
        o["odemeTur"] = odeme.tur;
        body = std::move(o);
        path = Paths::faturaOlusturOdemeli;
    }
    auto t = OdemeAkisi::belgeGonder(path, std::move(body), hata, self.get());
    const OdemeAkisi::Gonderim g = co_await std::move(t);
    // An answer counts as accepted and gives 0; without one the value stays empty and yanitsiz is
    // passed on. No member is used after the wait, so the screen need not be checked here.
    co_return OdemeAkisi::Kayit { g.cevap ? std::optional<qint64>(0) : std::nullopt, g.yanitsiz };
}

// --- the saves -------------------------------------------------------------------------------------

void PerakendeSatisEkrani::kayitSonrasi(QString mesaj, QString odemeTuru)
{
    // The receipt is printed from the saved copy, so a slow or failing printer neither holds nor
    // undoes the clearing and the next number.
    baslikHazirla();
    const bool yazdirilacak = m_yaziciAyar.yaziciAktif && m_yaziciAyar.otomatikYazdir;
    if (yazdirilacak) {
        auto t = PerakendeYazdir::yazdir(m_yaziciAyar, m_fisBaslik, m_seciliCariUnvan.value_or(QString()),
            m_seciliDepoAdi.value_or(QString()), sepet(), m_aktifFisTur == Perakende::kIade, odemeTuru);
        Q_UNUSED(t);
    }
    // The receipt's data was handed over above, so the clearing may start. The chosen customer is
    // not reset here, unlike in beklet(), and carries over to the next sale.
    m_odeme.yeniSatis();
    m_sepetModeli->temizle();
    m_fisNo.clear();
    m_belgeNo.clear();
    m_aciklama.clear();
    m_ozelKod.clear();
    m_belgeTarihi = QDateTime::currentDateTime();
    // An open drawer still shows the old sale's fields, so it is rebuilt after they were cleared.
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    ciz();
    // Requested after m_fisNo was emptied, so the finished sale's number is not carried into the
    // next one.
    kodVer();
    NuvDialogs::showSnackBar(u"Başarılı"_s, mesaj);
    m_arama->setFocus();
}

QCoro::Task<void> PerakendeSatisEkrani::kaydet()
{
    // The lock does not nest: a second sale ending first would clear m_kaydediliyor while this one
    // is still running.
    if (m_kaydediliyor)
        co_return;
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    // Taken after the checks, so a refused sale changes no state and causes no redraw. It is held
    // across the wait below until the coroutine ends.
    SatisKilidi kilit(this);
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = 0 }, taraf());
    co_await std::move(t);
}

// Kind 1 is cash; faturaKaydet() treats another kind that is not 0 as card and picks the bank
// instead of the cash box.
QCoro::Task<void> PerakendeSatisEkrani::kaydetOdemeli(int odemeTur)
{
    if (m_kaydediliyor)
        co_return;
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    SatisKilidi kilit(this);
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = odemeTur }, taraf());
    co_await std::move(t);
}

QCoro::Task<void> PerakendeSatisEkrani::parcaliOdemeGoster()
{
    if (m_kaydediliyor)
        co_return;
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    QPointer<PerakendeSatisEkrani> self(this);
    // The split invoice of this sale is saved already: only its collections are posted.
    if (m_odeme.bekliyor(satisIcerigi())) {
        auto t = kaydetOdemeli(1);
        co_await std::move(t);
        co_return;
    }
    // Just the focus is turned off while the parts are entered. Taking the sale lock here would
    // make kaydetParcaliOdeme() return at its own check.
    m_odakAktif = false;
    ciz();
    auto dialog = ParcaliOdemeDialog::goster(toplamlar().genelToplam);
    const std::optional<QList<OdemeParcasi>> parcalar = co_await std::move(dialog);
    // The screen may have been closed under the dialog; this must be known before a member is
    // touched.
    if (!self)
        co_return;
    m_odakAktif = true;
    ciz();
    // A cancelled dialog and an empty list of parts both end here, with nothing saved and the
    // basket untouched.
    if (!parcalar || parcalar->isEmpty())
        co_return;
    auto t = kaydetParcaliOdeme(*parcalar);
    co_await std::move(t);
}

// Takes the parts by value, so the coroutine holds its own list and does not depend on the
// caller's.
QCoro::Task<void> PerakendeSatisEkrani::kaydetParcaliOdeme(QList<OdemeParcasi> parcalar)
{
    // Checked again although parcaliOdemeGoster() did so: no lock was held while its dialog was
    // open, so another sale may have started.
    if (m_kaydediliyor)
        co_return;
    SatisKilidi kilit(this);
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = 1, .parcalar = std::move(parcalar) }, taraf());
    co_await std::move(t);
}

// With zorla the printer settings are not asked and an empty basket is reported; without it both
// cases end silently.
QCoro::Task<void> PerakendeSatisEkrani::otomatikYazdir(QString odemeTuru, bool zorla)
{
    if (!zorla && !(m_yaziciAyar.yaziciAktif && m_yaziciAyar.otomatikYazdir))
        co_return;
    if (sepet().isEmpty()) {
        if (zorla)
            NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    // The basket is still on the screen here, so the header is refreshed from the current fields
    // before it is printed.
    baslikHazirla();
    auto t = PerakendeYazdir::yazdir(m_yaziciAyar, m_fisBaslik, m_seciliCariUnvan.value_or(QString()),
        m_seciliDepoAdi.value_or(QString()), sepet(), m_aktifFisTur == Perakende::kIade, odemeTuru);
    co_await std::move(t);
}

// --- the device settings and the end-of-day report ---------------------------------------------------

QCoro::Task<void> PerakendeSatisEkrani::yaziciAyarlariAc()
{
    QPointer<PerakendeSatisEkrani> self(this);
    auto t = odakKapaliAc(new YaziciAyarlariSayfasi);
    const QVariant sonuc = co_await std::move(t);
    // A result that holds no YaziciAyar leaves the settings in use as they are.
    if (self && sonuc.canConvert<YaziciAyar>())
        ayarlarDegisti(sonuc.value<YaziciAyar>());
}

QCoro::Task<void> PerakendeSatisEkrani::gunSonuRaporuGoster()
{
    // Nothing of the screen is used after the wait, so no guard pointer is kept, unlike in
    // yaziciAyarlariAc().
    auto t = odakKapaliAc(new GunSonuRaporuDialog, ModalSizeType::long_);
    co_await std::move(t);
}
