// The table sales screen's saves and payments: the plain save, cash or card in one go, on account, the
// zero-total close, the split payment, the fiscal register before a paid sale, the kitchen tickets and
// the bill printed in the background, the change calculator and the bulk discount.
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"

#include "library/classes/bridge.istemci.h"
#include "library/classes/cafe.yazici.servisi.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/odeme.akisi.h"
#include "library/classes/ortak.h"
#include "library/classes/para.ustu.sayfasi.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/satis.butonu.h"
#include "library/models/tbl.kasa.hareketleri.h"
#include "library/services/api.h"
#include "library/services/bll.cr.siparis.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.tanimlar.h"
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcCafeYazici)

namespace {

// Storage key shared by ykAyarlariYukle() and ykAyarlariKaydet(); with a different key, settings
// already stored are no longer found.
const QString kYkAnahtari = u"yazarkasaAyarlari"_s;

// The background print: the kitchen tickets of the given lines, then, with a payment text, the bill.
// It owns its copies and the printing service, so it may outlive the screen; it reports through the
// application's snack bar.
struct ArkaPlanIsi {
    std::shared_ptr<CafeYaziciServisi> servis;
    QString masa;
    QString cari;
    QString fisNo;
    QList<TblCrMenu> menu;
    // Only these lines go to the kitchen, while sepet is the full basket printed on the bill.
    QList<TblCrSiparisDetay> satirlar;
    QList<TblCrSiparisDetay> sepet;
    double araToplam = 0, genelToplam = 0, iskontoToplam = 0, kdvToplam = 0;
    // Left empty, the job ends after the kitchen tickets and prints no bill.
    std::optional<QString> odemeTuru;
};

// Takes the job by value so that it lives in the coroutine's own frame; the caller does not wait
// for it. The kitchen is finished before the bill starts, and messages from the kitchen do not
// hold the bill back.
QCoro::Task<void> arkaPlanYazdir(ArkaPlanIsi is)
{
    const QList<TblCrMenu> menu = is.menu;
    // The lookup captures its own copy of the menu and gives the first entry with the line's stock
    // id, or nothing when the menu has none.
    auto mutfak = is.servis->mutfakSiparisiYazdir(
        is.masa,
        [menu](std::optional<qint64> stokId) -> std::optional<TblCrMenu> {
            for (const TblCrMenu &m : menu)
                if (m.stokId == stokId)
                    return m;
            return std::nullopt;
        },
        is.satirlar);
    const QStringList mesajlar = co_await std::move(mutfak);
    if (!mesajlar.isEmpty())
        NuvDialogs::showSnackBar(u"Mutfak Yazıcısı"_s, mesajlar.join(u'\n'));
    if (!is.odemeTuru)
        co_return;
    auto hesap = is.servis->hesapFisiYazdir(
        is.cari, is.fisNo, is.masa, is.sepet, is.araToplam, is.genelToplam, is.iskontoToplam, is.kdvToplam, is.odemeTuru);
    const std::optional<QString> mesaj = co_await std::move(hesap);
    if (mesaj)
        NuvDialogs::showSnackBar(u"Hesap Yazıcısı"_s, *mesaj);
}

// The order's items as they tell its receipts apart: each without its name, which the service may
// spell otherwise when the order is read again, and with the stock of its line (the items are the
// lines neither complimentary nor cancelled, in order).
JsonArray ykFisKalemleri(JsonArray kalemler, const QList<TblCrSiparisDetay> &detaylar)
{
    // Counts items, not lines, and so moves on only for lines with durum 0. With tea, a cancelled
    // cola and soup, tea is item 0 and soup item 1.
    size_t i = 0;
    for (const TblCrSiparisDetay &d : detaylar) {
        if (d.durum() != 0)
            continue;
        JsonObject *o = i < kalemler.size() ? kalemler[i].if_object() : nullptr;
        // Advanced before the null check, so an entry that is not an object is skipped without
        // shifting the ones after it.
        ++i;
        if (!o)
            continue;
        o->erase("name");
        (*o)["stokId"] = d.stokId.value_or(0);
    }
    return kalemler;
}

// The register's settings dialog: in use, address and port; "Kaydet" answers true.
class YazarkasaAyarDialog : public QWidget {
public:
    YazarkasaAyarDialog(const QString &adres, const QString &port, bool aktif)
    {
        setObjectName(u"yazarkasaAyarDialog"_s);
        setMaximumWidth(380);
        setMinimumWidth(340);
        Theme::setBackground(this, Theme::Role::surface);
        auto *v = new QVBoxLayout(this);
        auto *bas = new QHBoxLayout;
        auto *ikon = new QLabel;
        ikon->setPixmap(Theme::icon(u"print"_s, Theme::Role::accent, 22).pixmap(22, 22));
        bas->addWidget(ikon);
        auto *baslik = new QLabel(u"Yazarkasa Ayarları"_s);
        Theme::setType(baslik, Theme::Type::heading);
        bas->addWidget(baslik, 1);
        v->addLayout(bas);
        // The switch and its subtitle on a panel tinted by the state.
        panel = new QFrame;
        panel->setObjectName(u"ykAktifPanel"_s);
        auto *pv = new QVBoxLayout(panel);
        pv->setContentsMargins(10, 8, 10, 8);
        aktifKutusu = new QCheckBox(u"Yazarkasa Aktif"_s);
        aktifKutusu->setObjectName(u"ykAktif"_s);
        aktifKutusu->setChecked(aktif);
        pv->addWidget(aktifKutusu);
        altYazi = new QLabel;
        altYazi->setObjectName(u"ykAktifAlt"_s);
        Theme::setType(altYazi, Theme::Type::caption);
        pv->addWidget(altYazi);
        v->addWidget(panel);
        // Adds a caption and its field to the bottom of the layout, so the order of the calls is
        // the order on screen.
        const auto alan = [&](const QString &name, const QString &etiket, const QString &ipucu, const QString &deger) {
            auto *l = new QLabel(etiket);
            Theme::setType(l, Theme::Type::caption);
            v->addWidget(l);
            auto *e = new QLineEdit(deger);
            e->setObjectName(name);
            e->setPlaceholderText(ipucu);
            Theme::setFieldStyle(e);
            v->addWidget(e);
            return e;
        };
        adresAlani = alan(u"ykAdres"_s, u"Servis IP Adresi"_s, u"127.0.0.1"_s, adres);
        portAlani = alan(u"ykPort"_s, u"Port"_s, u"17800"_s, port);
        auto *not_ = new QLabel(u"Varsayılan: 127.0.0.1 : 17800"_s);
        Theme::setType(not_, Theme::Type::caption);
        Theme::setTextRole(not_, Theme::Role::muted);
        v->addWidget(not_);
        auto *butonlar = new QHBoxLayout;
        butonlar->addStretch();
        auto *iptal = new QPushButton(u"İptal"_s);
        Theme::setButtonStyle(iptal, Theme::Button::flat);
        connect(iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
        butonlar->addWidget(iptal);
        auto *kaydet = new QPushButton(u"Kaydet"_s);
        Theme::setButtonStyle(kaydet, Theme::Button::filled);
        // The answer is a map of the values as typed; ykAyarDialogGoster() reads the same three
        // keys and does the trimming and defaults. "İptal" closes without a map, which is how the
        // caller tells the two apart.
        connect(kaydet, &QPushButton::clicked, this, [this] {
            Navigator::popRouteOf(this,
                QVariantMap { { u"ip"_s, adresAlani->text() }, { u"port"_s, portAlani->text() },
                    { u"aktif"_s, aktifKutusu->isChecked() } });
        });
        butonlar->addWidget(kaydet);
        v->addLayout(butonlar);
        const auto yenile = [this] {
            altYazi->setText(aktifKutusu->isChecked() ? u"Satış sonrası yazarkasaya gönderilir"_s : u"Yazarkasa kullanılmıyor"_s);
            Theme::setTextRole(altYazi, aktifKutusu->isChecked() ? Theme::Role::teal : Theme::Role::muted);
            Theme::setTint(panel, aktifKutusu->isChecked() ? Theme::Role::teal : Theme::Role::blueGrey);
        };
        // The box got its state before this connection existed, so the direct call below is needed
        // to give the panel and subtitle their first look.
        connect(aktifKutusu, &QCheckBox::toggled, this, yenile);
        yenile();
    }
    QFrame *panel = nullptr;
    QCheckBox *aktifKutusu = nullptr;
    QLabel *altYazi = nullptr;
    QLineEdit *adresAlani = nullptr;
    QLineEdit *portAlani = nullptr;
};

} // namespace

// One save or payment flow at a time: set from the flow's first step, cleared with the payment label
// on every way out.
struct MasaSatisEkrani::KayitKilidi {
    // A guarded pointer, because a coroutine holding the lock may end after the screen is gone;
    // the destructor then does nothing.
    QPointer<MasaSatisEkrani> ekran;
    // Sets the flag without looking at it, so callers check m_kaydediliyor first. Locks must not
    // be nested: the inner one would clear the flag on its way out while the outer flow still
    // runs.
    explicit KayitKilidi(MasaSatisEkrani *e)
        : ekran(e)
    {
        e->m_kaydediliyor = true;
        e->ciz();
    }
    ~KayitKilidi()
    {
        if (!ekran)
            return;
        ekran->m_kaydediliyor = false;
        ekran->ciz();
    }
    // A copy would release the screen when the first of the two is destroyed.
    KayitKilidi(const KayitKilidi &) = delete;
    KayitKilidi &operator=(const KayitKilidi &) = delete;
};

// --- records ---------------------------------------------------------------------------------------

bool MasaSatisEkrani::veresiyeGoster() const
{
    // Selling on account needs a real customer: one that is set, has a positive id and is not the
    // general retail account.
    const std::optional<qint64> cari = m_sepet.cariId();
    return cari && *cari > 0 && *cari != Static::perakendeCariHesapId();
}

// Builds one collection entry: the payment type beside a cash movement record. Nothing is sent
// here. Each call draws a new GUID for fisNo, so building the same payment twice gives two
// different records.
JsonObject MasaSatisEkrani::tahsilatSatiri(qint64 hesapId, int tur, double tutar, const std::optional<QString> &aciklamaEk,
    qint64 cafeSiparisId, const std::optional<QString> &kasaAdi) const
{
    QString kind = tur == 1 ? u"NAKİT"_s : u"KREDİ KARTI"_s;
    if (kasaAdi)
        kind += u" ("_s + *kasaAdi + u")"_s;
    const QString ek = aciklamaEk ? u" ("_s + *aciklamaEk + u")"_s : QString();
    QString aciklama;
    // With a general note, the text is the payment kind followed by the note; otherwise it names
    // the table. The first part of a split card payment at table 5 reads "Masa 5 — KREDİ KARTI
    // tahsilat (parça 1/2)", or with the note "Teras", "KREDİ KARTI (parça 1/2) - Teras".
    if (!m_genelAciklama.isEmpty())
        aciklama = kind + ek + u" - "_s + m_genelAciklama;
    else
        aciklama = u"Masa "_s + m_masaAdi.value_or(QString()) + u" — "_s + kind + u" tahsilat"_s + ek;
    TblKasaHareketleri h;
    h.id = 0;
    h.fisTur = tur == 2 ? 15 : 1;
    h.girisCikisTur = 0;
    h.tarih = m_sepet.tarih();
    h.fisNo = Ortak::createGuid();
    h.belgeNo = QString();
    h.cariId = m_sepet.cariId().value_or(0);
    h.kasaId = hesapId;
    h.ozelKod = u"CAFE"_s;
    h.tutar = tutar;
    h.aciklama = aciklama;
    h.cafeSiparisId = cafeSiparisId;
    JsonObject satir;
    satir["odemeTur"] = tur;
    satir["tahsilat"] = h.toJson();
    return satir;
}

// Turns split parts into collection entries through the same builder the payment flow uses. The
// accounts go in as the cash desk first and the bank second, both without a name.
JsonArray MasaSatisEkrani::tahsilatSatirlariHazirla(
    qint64 bankaId, qint64 kasaId, const QList<OdemeParcasi> &parcalar, double paraUstu) const
{
    return OdemeAkisi::tahsilatSatirlari(parcalar, paraUstu, { { kasaId, {} }, { bankaId, {} } }, tahsilatSatirlari());
}

// A payment's collection entry: in one go with the account's name, a split part with its place.
std::function<JsonObject(bool, const OdemeAkisi::Hesap &, double, std::optional<OdemeAkisi::Parca>)>
MasaSatisEkrani::tahsilatSatirlari() const
{
    return [this](bool nakit, const OdemeAkisi::Hesap &h, double tutar, std::optional<OdemeAkisi::Parca> p) {
        // No part means one single payment, which carries the account's name and no part text.
        if (!p)
            return tahsilatSatiri(h.id, nakit ? 1 : 2, tutar, std::nullopt, 0, h.ad);
        std::optional<QString> ek;
        // A lone part gets no "1/1"; numbering starts with two parts, as in "parça 2/3".
        if (p->sayi >= 2)
            ek = u"parça "_s + QString::number(p->sira) + u"/"_s + QString::number(p->sayi);
        return tahsilatSatiri(h.id, nakit ? 1 : 2, tutar, ek);
    };
}

CihazSonucu<JsonArray> MasaSatisEkrani::ykParcalariHazirla(const QList<OdemeParcasi> &parcalar, double paraUstu) const
{
    // No parts is a success with an empty list, not an error, and the register rules are not
    // consulted.
    if (parcalar.isEmpty())
        return CihazSonucu<JsonArray>::basarili({});
    return YazarkasaSatis::odemeler(parcalar, paraUstu, m_sepet.genelToplam(), 1);
}

CihazSonucu<JsonArray> MasaSatisEkrani::ykKalemleri() const
{
    return YazarkasaSatis::restoranKalemleri(m_sepet.detaylar());
}

// --- the payment flow -----------------------------------------------------------------------------

OdemeAkisi::Taraf MasaSatisEkrani::taraf()
{
    const QList<TblCrSiparisDetay> yeniler = m_sepet.yeniSatirlar();
    // What a paid order gained since is paid on its own: its lines are what the register receives.
    const QList<TblCrSiparisDetay> odenenler = m_fark ? m_fark->fark.satirlar : m_sepet.gecerliDetaylar();
    OdemeAkisi::Taraf t;
    t.genelToplam = odenecekTutar();
    // The items and the list passed to ykFisKalemleri must come from the same lines, since the two
    // are matched by position.
    t.kalemler = m_fark ? YazarkasaSatis::restoranKalemleri(odenenler) : ykKalemleri();
    // When the items could not be built, the receipt items stay unset and t.kalemler carries the
    // failure to the flow.
    if (t.kalemler)
        t.fisKalemleri = ykFisKalemleri(*t.kalemler.deger, m_fark ? odenenler : m_sepet.detaylar());
    t.yazarkasa = { m_ykAktif, m_ykAdres.trimmed(), BridgeIstemci::portNo(m_ykPort) };
    t.kesildiMesaji = true;
    t.odemeSayisi = true;
    t.fark = m_fark.has_value();
    t.tahsilatHata = u"Tahsilat oluşturulamadı"_s;
    t.veresiyeMesaji = u"Veresiye olarak kaydedildi, masa kapatıldı"_s;
    t.onay = [this](QString metin) { return yazarkasasizOnay(std::move(metin)); };
    t.baglanti = [this](bool bagli) {
        m_ykBagli = bagli;
        ciz();
    };
    t.tahsilat = tahsilatSatirlari();
    if (m_fark) {
        // The order stands saved as read: nothing is saved again.
        t.belgeKaydet = [id = m_sepet.siparis().id, kapsam = m_fark->kapsam](
                            const OdemeAkisi::Odeme &, const OdemeAkisi::Hesaplar &) -> QCoro::Task<OdemeAkisi::Kayit> {
            co_return OdemeAkisi::Kayit { id, false, kapsam };
        };
    } else {
        t.belgeKaydet = [this, odenenler, toplam = t.genelToplam](const OdemeAkisi::Odeme &o, const OdemeAkisi::Hesaplar &) {
            // The first message is for a sale on account (type 0 without parts), the second for
            // the paid kinds.
            return odemeSiparisi(
                !o.parcalar && o.tur == 0 ? u"Kayıt yapılamadı"_s : u"Sipariş kaydedilemedi"_s, odenenler, toplam);
        };
    }
    // The order is saved: its new lines go to the kitchen now, once; no bill without a collection.
    t.tahsilatAlinamadi = [this, yeniler](qint64) { arkaPlandaYazdir(yeniler); };
    // On account: the kitchen tickets without a bill.
    t.bitti = [this, yeniler](qint64 id, int tur, QString mesaj) {
        // Type 0 becomes an empty payment type, which in siparisiKapatVeBitir() means no bill and
        // also no check for lines added since.
        return siparisiKapatVeBitir(id, yeniler, tur == 0 ? std::nullopt : std::optional<int>(tur), mesaj);
    };
    return t;
}

// Amount to collect now: only the unpaid difference once one was found, otherwise the basket
// total. The split dialog and the payment flow both ask here, so they agree on the sum.
double MasaSatisEkrani::odenecekTutar() const
{
    return m_fark ? m_fark->fark.tutar : m_sepet.genelToplam();
}

// --- the background print -------------------------------------------------------------------------

void MasaSatisEkrani::arkaPlandaYazdir(QList<TblCrSiparisDetay> satirlar, std::optional<int> odemeTuru)
{
    ArkaPlanIsi is;
    is.servis = m_yaziciServisi;
    is.masa = m_masaAdi.value_or(QString());
    is.cari = m_cariUnvani.value_or(QString());
    is.fisNo = m_fisNo;
    is.menu = m_sepet.menu();
    is.satirlar = std::move(satirlar);
    is.sepet = m_sepet.detaylar();
    is.araToplam = m_sepet.araToplam();
    is.genelToplam = m_sepet.genelToplam();
    is.iskontoToplam = m_sepet.iskontoToplam();
    is.kdvToplam = m_sepet.kdvToplam();
    // These words go to the bill: 1, 4 and 5 have their own, and any other type prints as a card
    // payment.
    if (odemeTuru)
        is.odemeTuru = *odemeTuru == 1 ? u"NAKİT"_s
            : *odemeTuru == 4          ? u"PARÇALI ÖDEME"_s
            : *odemeTuru == 5          ? u"HESAP FİŞİ"_s
                                       : u"KREDİ KARTI"_s;
    arkaPlanYazdir(std::move(is));
}

void MasaSatisEkrani::hesapFisiYazdir()
{
    // The new lines go to the kitchen with the bill and count as sent from now on.
    QList<TblCrSiparisDetay> yeniler;
    // Iterates by reference because the flag has to change in the basket itself. It is set before
    // arkaPlandaYazdir() copies the basket, so the copies carry it too. Cancelled lines are
    // neither marked nor sent.
    for (TblCrSiparisDetay &d : m_sepet.detaylar())
        if (d.yeni() && d.durum() != 2) {
            d.mutfagaGitti = true;
            yeniler.append(d);
        }
    // Type 5 labels the printout as a bill; no payment is taken and the order is not saved here.
    arkaPlandaYazdir(yeniler, 5);
    ciz();
}

// --- saves ----------------------------------------------------------------------------------------

bool MasaSatisEkrani::odemeYetkisi()
{
    return Static::islemYetkisiVar(u"CafeOdemeYapabilsin"_s);
}

// Common gate of the save and payment flows. A flow already running is refused silently, the other
// two cases with a message. It only checks; the caller sets the lock afterwards with KayitKilidi.
bool MasaSatisEkrani::kayitBaslayabilir(bool sepetBos, bool yetkili) const
{
    if (m_kaydediliyor)
        return false;
    if (sepetBos) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        return false;
    }
    if (!yetkili) {
        NuvDialogs::showSnackBar(u"Yetkisiz İşlem"_s, u"Ödeme alma yetkiniz bulunmuyor."_s);
        return false;
    }
    return true;
}

// Saves the order and gives its id, or nothing on failure. The given error text appears only if
// the save has not already told the user what went wrong (soylendi).
QCoro::Task<std::optional<qint64>> MasaSatisEkrani::odemeIcinKaydet(QString hata, QString odemeEtiketi)
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = siparisKaydi(std::move(odemeEtiketi));
    const SiparisKaydi k = co_await std::move(t);
    if (self && !k.id && !k.soylendi)
        NuvDialogs::showSnackBar(u"Hata"_s, hata);
    co_return k.id;
}

// Saves the order for the payment flow and adds what the payment covers: the total and lines
// chosen when the flow began, not those of a basket read again later. kapanisDenetle() compares
// this coverage with the stored order.
QCoro::Task<OdemeAkisi::Kayit> MasaSatisEkrani::odemeSiparisi(QString hata, QList<TblCrSiparisDetay> odenenler, double toplam)
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = odemeIcinKaydet(std::move(hata), m_odeme.satis().etiket);
    const std::optional<qint64> id = co_await std::move(t);
    // A failed save returns an empty id. If only the screen is gone, the id is passed on without
    // coverage, as the basket can no longer be asked.
    if (!self || !id)
        co_return OdemeAkisi::Kayit { id };
    co_return OdemeAkisi::Kayit { id, false, OdemeAkisi::Satis::Kapsam { toplam, m_sepet.kapsam(odenenler) } };
}

QCoro::Task<void> MasaSatisEkrani::kaydet()
{
    if (!kayitBaslayabilir(m_sepet.detaylar().isEmpty(), true))
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    KayitKilidi kilit(this);
    // Taken before the save, so the tickets cover the lines that were new when the save started.
    const QList<TblCrSiparisDetay> yeniler = m_sepet.yeniSatirlar();
    auto t = odemeIcinKaydet(u"Kayıt yapılamadı"_s);
    const std::optional<qint64> id = co_await std::move(t);
    if (!self || !id)
        co_return;
    arkaPlandaYazdir(yeniler);
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Sipariş kaydedildi"_s);
    kapat();
}

// Prints, closes the order and closes the screen; a failed close still prints and closes but says so
// instead of the success text, and the paid order stays kept: opened again, it is closed without
// paying again. A paid order holding more than its payments covered is not closed: the screen stays
// for that to be paid.
QCoro::Task<void> MasaSatisEkrani::siparisiKapatVeBitir(
    qint64 id, QList<TblCrSiparisDetay> yeniler, std::optional<int> odemeTuru, QString mesaj)
{
    QPointer<MasaSatisEkrani> self(this);
    // Printing starts before the check and the close, so the tickets go out even when the order
    // then stays open.
    arkaPlandaYazdir(yeniler, odemeTuru);
    bool kapandi = false;
    Kapanis kapanis = Kapanis::kapanir;
    // Only a collected payment is checked against the stored order. A sale on account arrives
    // without a type and goes straight to the close.
    if (odemeTuru) {
        auto denetim = kapanisDenetle(id);
        kapanis = co_await std::move(denetim);
    }
    if (!self || kapanis == Kapanis::fark)
        co_return;
    if (kapanis == Kapanis::kapanir) {
        auto t = BllCrSiparis::siparisKapat(id);
        kapandi = co_await std::move(t);
        if (!self)
            co_return;
    }
    if (kapandi) {
        m_odeme.siparisBitti();
        NuvDialogs::showSnackBar(u"Başarılı"_s, mesaj);
    } else {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sipariş kapatılamadı."_s);
    }
    kapat();
}

// Reads the order again and compares it with what the payments covered. It answers kapanir when
// the order may be closed, okunamadi when it could not be read, and fark when it holds lines not
// paid for. In the last case it also loads the stored order into the basket and tells the user.
// The optional argument replaces the kept coverage for an order closed at zero.
QCoro::Task<MasaSatisEkrani::Kapanis> MasaSatisEkrani::kapanisDenetle(qint64 id, std::optional<OdemeAkisi::Satis::Kapsam> sifir)
{
    // A record kept before payments said what they covered has nothing to compare.
    const std::optional<OdemeAkisi::Satis::Kapsam> kapsam = sifir ? sifir : m_odeme.satis().kapsam;
    if (!kapsam)
        co_return Kapanis::kapanir;
    QPointer<MasaSatisEkrani> self(this);
    auto oku = BllCrSiparis::siparisGetir(id);
    const std::optional<EntCafeSiparisveDetaylar> okunan = co_await std::move(oku);
    if (!self || !okunan)
        co_return Kapanis::okunamadi;
    // Gone: its close says so.
    if (okunan->fisBaslik.id != id)
        co_return Kapanis::kapanir;
    MasaSatisSepeti::Fark fark = MasaSatisSepeti::fark(kapsam->satirlar, okunan->fisDetaylar);
    if (fark.satirlar.isEmpty())
        co_return Kapanis::kapanir;
    // The order shows as stored; once what it gained is paid, its payments cover every line of it.
    m_sepet.siparisYukle(*okunan);
    // Built from all stored lines except cancelled ones, so that the next check after paying the
    // difference finds these lines covered. The amount is the old coverage plus the difference.
    OdemeAkisi::Satis::Kapsam tum { kapsam->tutar + fark.tutar, {} };
    for (const TblCrSiparisDetay &d : okunan->fisDetaylar)
        if (d.durum() != 2)
            tum.satirlar.push_back(
                JsonObject { { "id", d.id }, { "miktar", d.miktar.value_or(0) }, { "tutar", d.kdvliTutar.value_or(0) } });
    QStringList adlar;
    // Names each unpaid line with quantity and amount for the warning, in the form "2 x Çay (30,00
    // ₺)".
    for (const TblCrSiparisDetay &d : fark.satirlar)
        adlar << SatirTasiSecDialog::miktarMetin(d.miktar.value_or(0)) + u" x "_s + d.stokAdi.value_or(QString()) + u" ("_s
                + Ortak::formatMoney(d.kdvliTutar.value_or(0)) + u" ₺)"_s;
    // Formatted before fark is moved into m_fark just below.
    const QString tutar = Ortak::formatMoney(fark.tutar) + u" ₺"_s;
    // Nothing was paid of an order closed at zero: it is paid whole, as the basket shows it now.
    if (!sifir)
        m_fark = FarkOdemesi { std::move(fark), std::move(tum) };
    ciz();
    const QString etiket = m_odeme.satis().etiket;
    const QString durum = sifir ? u"Adisyon tutarı 0 idi"_s
                                : u"Bu siparişin ödemesi alındı"_s + (etiket.isEmpty() ? QString() : u" ("_s + etiket + u")"_s);
    auto uyari = NuvDialogs::showAlert(u"Ödenmemiş Ürünler"_s,
        durum + u", ancak "_s + (sifir ? u""_s : u"ödemeden sonra "_s) + u"siparişe eklenenler var: "_s + adlar.join(u", "_s)
            + u". Sipariş, bu "_s + tutar + u" ödenmeden kapatılmaz; "_s + (sifir ? u""_s : u"farkı "_s)
            + u"NAKİT, KREDİ KARTI ya da PARÇALI ile alın."_s);
    co_await std::move(uyari);
    co_return Kapanis::fark;
}

// Yes or no form of kapanisDenetle(). An unreadable order is reported here, while a difference has
// already been announced by the check itself.
QCoro::Task<bool> MasaSatisEkrani::kapanabilir(qint64 id, std::optional<OdemeAkisi::Satis::Kapsam> sifir)
{
    QPointer<MasaSatisEkrani> self(this);
    auto denetim = kapanisDenetle(id, std::move(sifir));
    const Kapanis kapanis = co_await std::move(denetim);
    if (self && kapanis == Kapanis::okunamadi)
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Siparişin satırları okunamadı; sipariş kapatılmadı."_s, NuvDialogs::orange);
    co_return self &&kapanis == Kapanis::kapanir;
}

// Closes an order whose payment was taken but whose close failed earlier. It asks first, then
// checks for lines added since, and only then closes. No register, collection or save is involved.
QCoro::Task<void> MasaSatisEkrani::odenmisSiparisiKapat()
{
    if (m_kaydediliyor || !m_odeme.satis().odendi)
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    KayitKilidi kilit(this);
    const qint64 id = m_sepet.siparis().id;
    const QString etiket = m_odeme.satis().etiket;
    auto soru = NuvDialogs::showAlert(u"Ödeme Alındı"_s,
        u"Bu siparişin ödemesi alındı"_s + (etiket.isEmpty() ? QString() : u" ("_s + etiket + u")"_s)
            + u", ancak sipariş kapatılamadı. Yeniden ödeme alınmadan (yazarkasaya gönderilmeden, tahsilat oluşturulmadan) "
              u"kapatılsın mı?"_s
            + (m_sepet.kaydedilmemisDegisiklikVar() ? u" Siparişteki kaydedilmemiş değişiklikler kaydedilmeyecek."_s : QString()),
        true);
    const bool evet = co_await std::move(soru);
    // The question may stay open for a while, so the payment state and order id are checked again:
    // the answer counts only for the order it was asked about.
    if (!self || !evet || !m_odeme.satis().odendi || m_sepet.siparis().id != id)
        co_return;
    auto denetim = kapanabilir(id);
    // The wait comes first in the condition and the screen is tested after it, since it may
    // disappear during the wait.
    if (!co_await std::move(denetim) || !self)
        co_return;
    auto t = BllCrSiparis::siparisKapat(id);
    const bool kapandi = co_await std::move(t);
    if (!self)
        co_return;
    if (!kapandi) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sipariş kapatılamadı."_s);
        co_return;
    }
    // Read before siparisBitti(), after which the sale's receipts are no longer kept.
    const QString fisler = OdemeAkisi::fisNolari(m_odeme.satis());
    m_odeme.siparisBitti();
    auto log = logYaz(10,
        u"Cafe ödemesi alınmış sipariş ödeme alınmadan kapatıldı, "_s + Ortak::kullaniciMail() + u" | Masa "_s
            + m_masaAdi.value_or(QString()) + u" | Sipariş #"_s + QString::number(id) + fisler);
    co_await std::move(log);
    if (!self)
        co_return;
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Sipariş kapatıldı."_s);
    kapat();
}

// Decides whether a new payment may start. For a paid order without a known difference, the answer
// is false whatever the closing brings, so the caller stops and nobody pays twice.
QCoro::Task<bool> MasaSatisEkrani::odemeyeGecilir()
{
    // A paid order closes; one that gained lines since pays them first.
    if (m_odeme.satis().odendi && !m_fark) {
        auto t = odenmisSiparisiKapat();
        co_await std::move(t);
        co_return false;
    }
    co_return !degisiklikEngellendi();
}

QCoro::Task<void> MasaSatisEkrani::veresiyeKaydet()
{
    if (!kayitBaslayabilir(m_sepet.detaylar().isEmpty(), odemeYetkisi() && veresiyeGoster()))
        co_return;
    // Must come before the lock: odenmisSiparisiKapat() gives up at once when m_kaydediliyor is
    // set, and it takes a lock of its own.
    auto gecilir = odemeyeGecilir();
    if (!co_await std::move(gecilir))
        co_return;
    KayitKilidi kilit(this);
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = 0 }, taraf());
    co_await std::move(t);
}

// Cash or card in one go. A basket total at or below kOdemeEsik leaves nothing to collect and goes
// to tahsilatsizKapat() instead, still under this lock.
QCoro::Task<void> MasaSatisEkrani::kaydetOdemeli(int tur)
{
    if (!kayitBaslayabilir(m_sepet.detaylar().isEmpty(), odemeYetkisi()))
        co_return;
    auto gecilir = odemeyeGecilir();
    if (!co_await std::move(gecilir))
        co_return;
    KayitKilidi kilit(this);
    if (m_sepet.genelToplam() <= kOdemeEsik) {
        auto t = tahsilatsizKapat();
        co_await std::move(t);
        co_return;
    }
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = tur }, taraf());
    co_await std::move(t);
}

// Closes an order with nothing to collect: confirm, save, check against the stored order, then
// close. The steps stop at the first one that fails, leaving the order open.
QCoro::Task<void> MasaSatisEkrani::tahsilatsizKapat()
{
    QPointer<MasaSatisEkrani> self(this);
    // A receipt of the sale that stands is named before the table closes with nothing collected.
    auto onay = m_odeme.fissizBitirOnayi(u"Adisyon tahsilat oluşturulmadan kapatılsın mı?"_s);
    if (!co_await std::move(onay) || !self)
        co_return;
    NuvDialogs::showSnackBar(
        u"Uyarı"_s, u"Adisyon tutarı 0 (tüm ürünler iptal/ikram). Tahsilat oluşturulmadan adisyon kapatılacak."_s);
    // Fixed before the save, because these are the lines the zero total was judged on.
    const QList<TblCrSiparisDetay> satirlar = m_sepet.gecerliDetaylar();
    auto kayit = odemeIcinKaydet(u"Sipariş kaydedilemedi"_s);
    const std::optional<qint64> id = co_await std::move(kayit);
    if (!self || !id)
        co_return;
    // What another till added meanwhile is not closed unpaid.
    auto denetim = kapanabilir(*id, OdemeAkisi::Satis::Kapsam { 0, m_sepet.kapsam(satirlar) });
    if (!co_await std::move(denetim) || !self)
        co_return;
    auto kapa = BllCrSiparis::siparisKapat(*id);
    const bool kapandi = co_await std::move(kapa);
    if (!self)
        co_return;
    // Collected before siparisBitti() for the log text below.
    const QString fisler = OdemeAkisi::fisNolari(m_odeme.satis());
    // A closed order keeps nothing; one the service left open keeps its receipts.
    if (kapandi)
        m_odeme.siparisBitti();
    auto log = logYaz(11,
        u"Cafe tutarsız adisyon tahsilatsız kapatıldı, "_s + Ortak::kullaniciMail() + u" | Masa "_s
            + m_masaAdi.value_or(QString()) + u" | Sipariş #"_s + QString::number(*id) + fisler);
    co_await std::move(log);
    if (self)
        kapat();
}

// --- split payment --------------------------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::parcaliOdemeGoster()
{
    // Tests gecerliDetaylar() where the other flows test detaylar(), so a basket may show rows and
    // still count as empty here.
    if (!kayitBaslayabilir(m_sepet.gecerliDetaylar().isEmpty(), odemeYetkisi()))
        co_return;
    auto gecilir = odemeyeGecilir();
    if (!co_await std::move(gecilir))
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    KayitKilidi kilit(this);
    // The lock is already held while the dialog is open, so no second save or payment can start
    // behind it.
    auto dialog = ParcaliOdemeDialog::goster(odenecekTutar());
    const std::optional<QList<OdemeParcasi>> parcalar = co_await std::move(dialog);
    if (!self)
        co_return;
    ciz();
    // Cancelling the dialog or returning no parts ends the flow, and the lock is released on
    // return.
    if (!parcalar || parcalar->isEmpty())
        co_return;
    // The parts carry the payment; the type 1 beside them does not make it a cash sale.
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = 1, .parcalar = *parcalar }, taraf());
    co_await std::move(t);
}

// Split payment with the parts already known, so no dialog opens. It takes the lock itself and
// therefore cannot be called from a flow that holds one.
QCoro::Task<void> MasaSatisEkrani::kaydetParcaliOdeme(QList<OdemeParcasi> parcalar)
{
    if (m_kaydediliyor || degisiklikEngellendi())
        co_return;
    KayitKilidi kilit(this);
    auto t = m_odeme.ode(OdemeAkisi::Odeme { .tur = 1, .parcalar = std::move(parcalar) }, taraf());
    co_await std::move(t);
}

// --- the change calculator and the bulk discount ---------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::paraUstuGoster()
{
    if (m_sepet.detaylar().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    QPointer<MasaSatisEkrani> self(this);
    auto t = ParaUstuSayfasi::goster(m_sepet.genelToplam(), QString(), [] {});
    co_await std::move(t);
    if (self)
        ciz();
}

QCoro::Task<void> MasaSatisEkrani::topluIndirimGoster()
{
    if (m_sepet.detaylar().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    if (!Static::islemYetkisiVar(u"CafeIndirimYapabilsin"_s)) {
        NuvDialogs::showSnackBar(u"Yetkisiz İşlem"_s, u"İndirim yetkiniz bulunmuyor."_s);
        co_return;
    }
    QPointer<MasaSatisEkrani> self(this);
    // The callback holds a guarded pointer because the dialog calls it later, when the screen may
    // be gone.
    auto t = TopluIndirimDialog::goster(
        m_sepet.genelToplam(), m_sepet.rawGenelToplam(), [self](double i1, double i2, double i3, double i4) {
            if (!self)
                return;
            // The four rates apply one after another, not as a sum: 10 and 5 with two zeros give 1
            // - 0.90 × 0.95 = 0.145, so 14.5 percent and not 15.
            const double r = (1 - (1 - i1 / 100) * (1 - i2 / 100) * (1 - i3 / 100) * (1 - i4 / 100)) * 100;
            for (TblCrSiparisDetay &d : self->m_sepet.detaylar()) {
                // Replaces whatever discount the line had, rate and amount alike. Both fields are
                // set before fiyatHesapla(), which recalculates the line from them.
                d.indirimOrani = r;
                d.indirimTutari = 0.0;
                MasaSatisSepeti::fiyatHesapla(d);
            }
            self->ciz();
            NuvDialogs::showSnackBar(u"Başarılı"_s, u"Toplu indirim: "_s + Ortak::formatPercent(r, 2));
        });
    co_await std::move(t);
    if (self)
        ciz();
}

// --- the fiscal register --------------------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::ykAyarlariYukle()
{
    const std::optional<JsonObject> map = NuvStorage::instance().getMap(kYkAnahtari);
    if (map && !map->empty()) {
        const Json m = *map;
        m_ykAdres = json::member(m, "ip") && json::member(m, "ip")->is_string() ? json::stringOr(m, "ip") : u"127.0.0.1"_s;
        m_ykPort = json::member(m, "port") && json::member(m, "port")->is_string() ? json::stringOr(m, "port") : u"17800"_s;
        const Json *aktif = json::member(m, "aktif");
        // Only a real boolean true switches the register on; a missing value, a number or text
        // leaves it off.
        m_ykAktif = aktif && aktif->is_bool() && aktif->get_bool();
        ciz();
    }
    if (m_ykAktif)
        ykPingBaslat();
    // The body waits for nothing, so this statement is what makes it a coroutine and lets it
    // return a Task.
    co_return;
}

// Writes the settings as they stand in the members. The keys and types must match
// ykAyarlariYukle(), which ignores a port stored as a number.
QCoro::Task<void> MasaSatisEkrani::ykAyarlariKaydet()
{
    JsonObject map;
    map["ip"] = json::fromQString(m_ykAdres);
    map["port"] = json::fromQString(m_ykPort);
    map["aktif"] = m_ykAktif;
    auto t = NuvStorage::instance().setMap(kYkAnahtari, map);
    co_await std::move(t);
}

// Pings at once and then restarts the timer, so the next ping comes a full interval after this
// one. The first result is not waited for.
void MasaSatisEkrani::ykPingBaslat()
{
    m_ykPingZamanlayici->stop();
    ykPing();
    m_ykPingZamanlayici->start();
}

QCoro::Task<void> MasaSatisEkrani::ykPing()
{
    // With the register off, a leftover connected mark is removed and nothing is sent.
    if (!m_ykAktif) {
        if (m_ykBagli) {
            m_ykBagli = false;
            ciz();
        }
        co_return;
    }
    // No ping while a sale is being sent to the register; the connection mark stays as it is.
    if (m_odeme.gonderiliyor())
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    auto t = BridgeIstemci::yokla(m_ykAdres.trimmed(), BridgeIstemci::portNo(m_ykPort));
    const bool ulasti = co_await std::move(t);
    // Redraws only when the state changed, so regular pings with the same result cost nothing on
    // screen.
    if (!self || ulasti == m_ykBagli)
        co_return;
    m_ykBagli = ulasti;
    ciz();
}

QCoro::Task<void> MasaSatisEkrani::ykAyarDialogGoster()
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    auto *route = new Route(Route::Kind::Dialog, new YazarkasaAyarDialog(m_ykAdres, m_ykPort, m_ykAktif));
    route->setTitle(u"Yazarkasa Ayarları"_s);
    route->setBarrierDismissible(true);
    auto bekle = nav->pushAndWait(route);
    const QVariant sonuc = co_await std::move(bekle);
    if (!self)
        co_return;
    // Only "Kaydet" answers with a map; after any other way of closing, the settings stay as they
    // were.
    if (sonuc.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = sonuc.toMap();
        const QString adres = m.value(u"ip"_s).toString();
        const QString port = m.value(u"port"_s).toString();
        const bool aktif = m.value(u"aktif"_s).toBool();
        // Empty or blank input falls back to the default address, and the port is treated the same
        // way below.
        m_ykAdres = adres.trimmed().isEmpty() ? u"127.0.0.1"_s : adres.trimmed();
        m_ykPort = port.trimmed().isEmpty() ? u"17800"_s : port.trimmed();
        m_ykAktif = aktif;
        ciz();
        auto kaydet = ykAyarlariKaydet();
        co_await std::move(kaydet);
        if (!self)
            co_return;
        // Waits until the settings are stored. Switching on pings straight away; switching off
        // stops the timer and clears the mark, as no later ping would do it.
        if (m_ykAktif) {
            ykPingBaslat();
        } else {
            m_ykPingZamanlayici->stop();
            m_ykBagli = false;
        }
        NuvDialogs::showSnackBar(u"Kaydedildi"_s, u"Yazarkasa ayarları kaydedildi."_s);
    }
    ciz();
}

// Asks for confirmation only when the register is off. With it on, the answer is true without a
// question.
QCoro::Task<bool> MasaSatisEkrani::yazarkasasizOnay(QString metin)
{
    if (m_ykAktif)
        co_return true;
    auto t = NuvDialogs::showAlert(u"Onay"_s, metin + u" olarak kaydedilecektir. Onaylıyor musunuz?"_s, true);
    co_return co_await std::move(t);
}
