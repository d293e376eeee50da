// The table sales screen's saves and payments: the plain save, cash or card in one go, on account, the
// zero-total close, the split payment, the fiscal register before a paid sale, the kitchen tickets and
// the bill printed in the background, the change calculator and the bulk discount.
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"

#include "library/classes/bridge.istemci.h"
#include "library/classes/cafe.yazici.servisi.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/para.ustu.sayfasi.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/hesap.secimi.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/satis.butonu.h"
#include "library/components/yazarkasa.onay.dialog.h"
#include "library/models/tbl.kasa.hareketleri.h"
#include "library/services/api.h"
#include "library/services/bll.cr.siparis.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.tanimlar.h"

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

const QString kYkAnahtari = u"yazarkasaAyarlari"_s;

// An accepted collection: an answer, not refused, with a "resultObject".
bool kabulEdildi(const Json &cevap)
{
    const Json *sonuc = json::member(cevap, "resultObject");
    return !cevap.is_null() && !Api::refused(cevap) && sonuc && !sonuc->is_null();
}

// The background print: the kitchen tickets of the given lines, then, with a payment text, the bill.
// It owns its copies and the printing service, so it may outlive the screen; it reports through the
// application's snack bar.
struct ArkaPlanIsi {
    std::shared_ptr<CafeYaziciServisi> servis;
    QString masa;
    QString cari;
    QString fisNo;
    QList<TblCrMenu> menu;
    QList<TblCrSiparisDetay> satirlar;
    QList<TblCrSiparisDetay> sepet;
    double araToplam = 0, genelToplam = 0, iskontoToplam = 0, kdvToplam = 0;
    std::optional<QString> odemeTuru;
};

QCoro::Task<void> arkaPlanYazdir(ArkaPlanIsi is)
{
    const QList<TblCrMenu> menu = is.menu;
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
    QPointer<MasaSatisEkrani> ekran;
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
        ekran->m_odemeEtiketi.clear();
        ekran->ciz();
    }
    KayitKilidi(const KayitKilidi &) = delete;
    KayitKilidi &operator=(const KayitKilidi &) = delete;
};

// --- records ---------------------------------------------------------------------------------------

bool MasaSatisEkrani::veresiyeGoster() const
{
    const std::optional<qint64> cari = m_sepet.cariId();
    return cari && *cari > 0 && *cari != Static::perakendeCariHesapId();
}

JsonObject MasaSatisEkrani::tahsilatSatiri(qint64 hesapId, int tur, double tutar, const std::optional<QString> &aciklamaEk,
    qint64 cafeSiparisId, const std::optional<QString> &kasaAdi) const
{
    QString kind = tur == 1 ? u"NAKİT"_s : u"KREDİ KARTI"_s;
    if (kasaAdi)
        kind += u" ("_s + *kasaAdi + u")"_s;
    const QString ek = aciklamaEk ? u" ("_s + *aciklamaEk + u")"_s : QString();
    QString aciklama;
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

JsonArray MasaSatisEkrani::tahsilatSatirlariHazirla(
    qint64 bankaId, qint64 kasaId, const QList<OdemeParcasi> &parcalar, double paraUstu) const
{
    const QList<double> net = netParcaTutarlari(parcalar, paraUstu);
    JsonArray satirlar;
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        if (net[i] <= kOdemeEsik)
            continue;
        const bool nakit = parcalar[i].tip == OdemeTipi::nakit;
        std::optional<QString> ek;
        if (parcalar.size() >= 2)
            ek = u"parça "_s + QString::number(i + 1) + u"/"_s + QString::number(parcalar.size());
        satirlar.push_back(tahsilatSatiri(nakit ? kasaId : bankaId, nakit ? 1 : 2, net[i], ek));
    }
    return satirlar;
}

JsonArray MasaSatisEkrani::ykParcalariHazirla(const QList<OdemeParcasi> &parcalar, double paraUstu) const
{
    if (parcalar.isEmpty())
        return {};
    return YazarkasaSatis::odemeler(parcalar, paraUstu, m_sepet.genelToplam(), 1);
}

JsonArray MasaSatisEkrani::ykKalemleri() const
{
    JsonArray items;
    for (const TblCrSiparisDetay &d : m_sepet.detaylar()) {
        if (d.durum() != 0)
            continue;
        items.push_back(YazarkasaSatis::kalem(d.stokAdi.value_or(QString()), d.kdvliTutar.value_or(0), d.miktar.value_or(1),
            d.birimFiyat.value_or(0), d.kdvOrani.value_or(0)));
    }
    return items;
}

// --- the account ----------------------------------------------------------------------------------

QCoro::Task<std::optional<Json>> MasaSatisEkrani::kasaBankaSec(int tur)
{
    auto t = HesapSecimi::hesapBelirle(tur == 1, this);
    co_return co_await std::move(t);
}

QCoro::Task<bool> MasaSatisEkrani::tahsilatlariGonder(JsonArray satirlar)
{
    QPointer<MasaSatisEkrani> self(this);
    JsonObject body;
    body["tahsilatlar"] = std::move(satirlar);
    auto t = Api::call(Paths::tahsilatlarOlustur, std::move(body), { .showLoading = true });
    const Json cevap = co_await std::move(t);
    if (!self)
        co_return false;
    if (kabulEdildi(cevap))
        co_return true;
    const QString mesaj = Api::text(cevap, "resultMessage");
    NuvDialogs::showSnackBar(u"Hata"_s, mesaj.trimmed().isEmpty() ? u"Tahsilat oluşturulamadı"_s : mesaj);
    co_return false;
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
    for (TblCrSiparisDetay &d : m_sepet.detaylar())
        if (d.yeni() && d.durum() != 2) {
            d.mutfagaGitti = true;
            yeniler.append(d);
        }
    // List order: the basket shows the newest first, the kitchen reads them as they came.
    std::reverse(yeniler.begin(), yeniler.end());
    arkaPlandaYazdir(yeniler, 5);
    ciz();
}

// --- saves ----------------------------------------------------------------------------------------

bool MasaSatisEkrani::odemeYetkisi()
{
    return Static::islemYetkisiVar(u"CafeOdemeYapabilsin"_s);
}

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

QCoro::Task<std::optional<qint64>> MasaSatisEkrani::odemeIcinKaydet()
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = siparisiKaydet();
    const std::optional<qint64> id = co_await std::move(t);
    if (self && !id)
        NuvDialogs::showSnackBar(u"Hata"_s, u"Sipariş kaydedilemedi"_s);
    co_return id;
}

QCoro::Task<void> MasaSatisEkrani::kaydet()
{
    if (!kayitBaslayabilir(m_sepet.detaylar().isEmpty(), true))
        co_return;
    KayitKilidi kilit(this);
    auto t = kaydetIc(false);
    co_await std::move(t);
}

QCoro::Task<void> MasaSatisEkrani::kaydetIc(bool masayiKapat)
{
    QPointer<MasaSatisEkrani> self(this);
    QList<TblCrSiparisDetay> yeniler = m_sepet.yeniSatirlar();
    std::reverse(yeniler.begin(), yeniler.end());
    auto t = siparisiKaydet();
    const std::optional<qint64> id = co_await std::move(t);
    if (!self)
        co_return;
    if (!id) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Kayıt yapılamadı"_s);
        co_return;
    }
    if (masayiKapat) {
        auto t2 = siparisiKapatVeBitir(*id, yeniler, std::nullopt, u"Veresiye olarak kaydedildi, masa kapatıldı"_s);
        co_await std::move(t2);
        co_return;
    }
    arkaPlandaYazdir(yeniler);
    NuvDialogs::showSnackBar(u"Başarılı"_s, u"Sipariş kaydedildi"_s);
    kapat();
}

// Closes the order, prints and closes the screen; a failed close still prints and closes (nobody
// collects twice) but says so instead of the success text.
QCoro::Task<void> MasaSatisEkrani::siparisiKapatVeBitir(
    qint64 id, QList<TblCrSiparisDetay> yeniler, std::optional<int> odemeTuru, QString mesaj)
{
    QPointer<MasaSatisEkrani> self(this);
    auto t = BllCrSiparis::siparisKapat(id);
    const bool kapandi = co_await std::move(t);
    if (!self)
        co_return;
    arkaPlandaYazdir(yeniler, odemeTuru);
    if (kapandi)
        NuvDialogs::showSnackBar(u"Başarılı"_s, mesaj);
    else
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sipariş kapatılamadı."_s);
    kapat();
}

QCoro::Task<void> MasaSatisEkrani::veresiyeKaydet()
{
    if (!kayitBaslayabilir(m_sepet.detaylar().isEmpty(), odemeYetkisi() && veresiyeGoster()))
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    KayitKilidi kilit(this);
    auto onay = yazarkasasizOnay(u"Veresiye"_s);
    const bool evet = co_await std::move(onay);
    if (!self || !evet)
        co_return;
    m_odemeEtiketi = u"VERESİYE"_s;
    auto t = kaydetIc(true);
    co_await std::move(t);
}

QCoro::Task<void> MasaSatisEkrani::kaydetOdemeli(int tur)
{
    if (!kayitBaslayabilir(m_sepet.detaylar().isEmpty(), odemeYetkisi()))
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    KayitKilidi kilit(this);
    if (m_sepet.genelToplam() <= kOdemeEsik) {
        auto t = tahsilatsizKapat();
        co_await std::move(t);
        co_return;
    }
    auto secim = kasaBankaSec(tur);
    const std::optional<Json> hesap = co_await std::move(secim);
    if (!self || !hesap)
        co_return;
    const qint64 hesapId = HesapSecimi::hesapId(*hesap);
    const QString ad = HesapSecimi::hesapAdi(*hesap);
    if (hesapId == 0) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Geçersiz kasa/banka seçimi."_s);
        co_return;
    }
    const bool nakit = tur == 1;
    auto onay = yazarkasasizOnay((nakit ? u"Nakit ("_s : u"Kredi Kartı ("_s) + ad + u")"_s);
    const bool evet = co_await std::move(onay);
    if (!self || !evet)
        co_return;
    m_odemeEtiketi = (nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s) + u" ("_s + ad + u")"_s;
    ciz();
    QList<TblCrSiparisDetay> yeniler = m_sepet.yeniSatirlar();
    std::reverse(yeniler.begin(), yeniler.end());
    auto yk = yazarkasaGonderVeOnayla(tur);
    const bool tamam = co_await std::move(yk);
    if (!self || !tamam)
        co_return;
    auto kayit = odemeIcinKaydet();
    const std::optional<qint64> id = co_await std::move(kayit);
    if (!self || !id)
        co_return;
    JsonArray satirlar;
    satirlar.push_back(tahsilatSatiri(hesapId, tur, m_sepet.genelToplam(), std::nullopt, *id, ad));
    auto tahsilat = tahsilatlariGonder(std::move(satirlar));
    const bool alindi = co_await std::move(tahsilat);
    if (!self)
        co_return;
    if (!alindi) {
        // The order is saved: its new lines go to the kitchen now, once; no bill without a collection.
        arkaPlandaYazdir(yeniler);
        co_return;
    }
    auto bitir = siparisiKapatVeBitir(*id, yeniler, tur, (nakit ? u"Nakit"_s : u"Kredi Kartı"_s) + u" ödeme — "_s + ad);
    co_await std::move(bitir);
}

QCoro::Task<void> MasaSatisEkrani::tahsilatsizKapat()
{
    QPointer<MasaSatisEkrani> self(this);
    NuvDialogs::showSnackBar(
        u"Uyarı"_s, u"Adisyon tutarı 0 (tüm ürünler iptal/ikram). Tahsilat oluşturulmadan adisyon kapatılacak."_s);
    auto kayit = odemeIcinKaydet();
    const std::optional<qint64> id = co_await std::move(kayit);
    if (!self || !id)
        co_return;
    auto kapa = BllCrSiparis::siparisKapat(*id);
    co_await std::move(kapa);
    if (!self)
        co_return;
    auto log = logYaz(11,
        u"Cafe tutarsız adisyon tahsilatsız kapatıldı, "_s + Ortak::kullaniciMail() + u" | Masa "_s
            + m_masaAdi.value_or(QString()) + u" | Sipariş #"_s + QString::number(*id));
    co_await std::move(log);
    if (self)
        kapat();
}

// --- split payment --------------------------------------------------------------------------------

QCoro::Task<void> MasaSatisEkrani::parcaliOdemeGoster()
{
    if (!kayitBaslayabilir(m_sepet.gecerliDetaylar().isEmpty(), odemeYetkisi()))
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    KayitKilidi kilit(this);
    auto dialog = ParcaliOdemeDialog::goster(m_sepet.genelToplam());
    const std::optional<QList<OdemeParcasi>> parcalar = co_await std::move(dialog);
    if (!self)
        co_return;
    ciz();
    if (!parcalar || parcalar->isEmpty())
        co_return;
    auto t = kaydetParcaliOdemeIc(*parcalar);
    co_await std::move(t);
}

QCoro::Task<void> MasaSatisEkrani::kaydetParcaliOdeme(QList<OdemeParcasi> parcalar)
{
    if (m_kaydediliyor)
        co_return;
    KayitKilidi kilit(this);
    auto t = kaydetParcaliOdemeIc(std::move(parcalar));
    co_await std::move(t);
}

QCoro::Task<void> MasaSatisEkrani::kaydetParcaliOdemeIc(QList<OdemeParcasi> parcalar)
{
    QPointer<MasaSatisEkrani> self(this);
    const auto [netNakit, kart, kartParca, paraUstu] = parcaliToplam(parcalar, m_sepet.genelToplam());
    qint64 kasaId = 0, bankaId = 0;
    for (const auto &[tur, tutar, id] : { std::tuple { 1, netNakit, &kasaId }, std::tuple { 2, kart, &bankaId } }) {
        if (tutar <= kOdemeEsik)
            continue;
        auto secim = kasaBankaSec(tur);
        const std::optional<Json> hesap = co_await std::move(secim);
        if (!self || !hesap)
            co_return;
        *id = HesapSecimi::hesapId(*hesap);
        if (*id == 0) {
            NuvDialogs::showSnackBar(u"Hata"_s, tur == 1 ? u"Geçersiz kasa seçimi."_s : u"Geçersiz banka seçimi."_s);
            co_return;
        }
    }
    if (kasaId == 0 && bankaId == 0) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Ödeme tutarı yok."_s);
        co_return;
    }
    auto onay = yazarkasasizOnay(u"Parçalı ödeme"_s);
    const bool evet = co_await std::move(onay);
    if (!self || !evet)
        co_return;
    m_odemeEtiketi = parcaliEtiket(netNakit, kart);
    ciz();
    QList<TblCrSiparisDetay> yeniler = m_sepet.yeniSatirlar();
    std::reverse(yeniler.begin(), yeniler.end());
    JsonArray satirlar = tahsilatSatirlariHazirla(bankaId, kasaId, parcalar, paraUstu);
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Tahsilat satırı yok."_s);
        co_return;
    }
    auto yk = yazarkasaGonderVeOnayla(0, ykParcalariHazirla(parcalar, paraUstu));
    const bool tamam = co_await std::move(yk);
    if (!self || !tamam)
        co_return;
    auto kayit = odemeIcinKaydet();
    const std::optional<qint64> id = co_await std::move(kayit);
    if (!self || !id)
        co_return;
    for (Json &s : satirlar)
        s.as_object()["tahsilat"].as_object()["cafeSiparisId"] = *id;
    auto tahsilat = tahsilatlariGonder(std::move(satirlar));
    const bool alindi = co_await std::move(tahsilat);
    if (!self)
        co_return;
    if (!alindi) {
        arkaPlandaYazdir(yeniler);
        co_return;
    }
    auto bitir = siparisiKapatVeBitir(*id, yeniler, 4, u"Parçalı ödeme — "_s + parcaliOzet(netNakit, kart, kartParca, paraUstu));
    co_await std::move(bitir);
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
    auto t = TopluIndirimDialog::goster(
        m_sepet.genelToplam(), m_sepet.rawGenelToplam(), [self](double i1, double i2, double i3, double i4) {
            if (!self)
                return;
            const double r = (1 - (1 - i1 / 100) * (1 - i2 / 100) * (1 - i3 / 100) * (1 - i4 / 100)) * 100;
            for (TblCrSiparisDetay &d : self->m_sepet.detaylar()) {
                d.indirimOrani = r;
                d.indirimTutari = 0.0;
                MasaSatisSepeti::fiyatHesapla(d);
            }
            self->ciz();
            NuvDialogs::showSnackBar(u"Başarılı"_s, u"Toplu indirim: %"_s + QString::number(r, 'f', 2));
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
        m_ykAktif = aktif && aktif->is_bool() && aktif->get_bool();
        ciz();
    }
    if (m_ykAktif)
        ykPingBaslat();
    co_return;
}

QCoro::Task<void> MasaSatisEkrani::ykAyarlariKaydet()
{
    JsonObject map;
    map["ip"] = json::fromQString(m_ykAdres);
    map["port"] = json::fromQString(m_ykPort);
    map["aktif"] = m_ykAktif;
    auto t = NuvStorage::instance().setMap(kYkAnahtari, map);
    co_await std::move(t);
}

void MasaSatisEkrani::ykPingBaslat()
{
    m_ykPingZamanlayici->stop();
    ykPing();
    m_ykPingZamanlayici->start();
}

QCoro::Task<void> MasaSatisEkrani::ykPing()
{
    if (!m_ykAktif) {
        if (m_ykBagli) {
            m_ykBagli = false;
            ciz();
        }
        co_return;
    }
    if (m_ykGonderiliyor)
        co_return;
    QPointer<MasaSatisEkrani> self(this);
    auto t = BridgeIstemci::yokla(m_ykAdres.trimmed(), BridgeIstemci::portNo(m_ykPort));
    const bool ulasti = co_await std::move(t);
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
    if (sonuc.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = sonuc.toMap();
        const QString adres = m.value(u"ip"_s).toString();
        const QString port = m.value(u"port"_s).toString();
        const bool aktif = m.value(u"aktif"_s).toBool();
        m_ykAdres = adres.trimmed().isEmpty() ? u"127.0.0.1"_s : adres.trimmed();
        m_ykPort = port.trimmed().isEmpty() ? u"17800"_s : port.trimmed();
        m_ykAktif = aktif;
        ciz();
        auto kaydet = ykAyarlariKaydet();
        co_await std::move(kaydet);
        if (!self)
            co_return;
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

QString MasaSatisEkrani::yazarkasaAnahtari(const JsonArray &odemeler) const
{
    JsonObject k;
    k["items"] = ykKalemleri();
    k["payments"] = odemeler;
    return json::writeText(k);
}

QCoro::Task<std::optional<JsonObject>> MasaSatisEkrani::yazarkasaGonder(int tur, std::optional<JsonArray> odemeler)
{
    if (!m_ykAktif)
        co_return std::nullopt;
    const JsonArray kalemler = ykKalemleri();
    if (kalemler.empty())
        co_return std::nullopt;
    QPointer<MasaSatisEkrani> self(this);
    const JsonArray payments
        = odemeler && !odemeler->empty() ? *odemeler : YazarkasaSatis::odemeler({}, 0, m_sepet.genelToplam(), tur == 1 ? 1 : 2);
    const QString anahtar = yazarkasaAnahtari(payments);
    QString id;
    if (payments.size() <= size_t(BridgeIstemci::kAzamiOdeme)) {
        id = QString::number(m_ykIstekNo++);
        m_ykGonderiliyor = true;
    }
    auto t = YazarkasaSatis::gonder(m_ykAdres.trimmed(), BridgeIstemci::portNo(m_ykPort), id, kalemler, payments);
    const JsonObject cevap = co_await std::move(t);
    if (!self)
        co_return cevap;
    const bool ok = BridgeIstemci::basarili(cevap);
    if (!id.isEmpty()) {
        m_ykGonderiliyor = false;
        m_ykBagli = ok || !Api::text(cevap, "error").startsWith(u"Yazarkasa iletişim hatası: "_s);
        ciz();
    }
    if (!ok) {
        qCWarning(lcCafeYazici).noquote() << u"[YK] HATA: "_s + Api::text(cevap, "error");
        const Json *iz = cevap.if_contains("trace");
        qCWarning(lcCafeYazici).noquote() << u"[YK] TRACE: "_s + (iz ? json::writeText(*iz) : u"null"_s);
    } else {
        m_kesilenFis = KesilenFis { anahtar, Api::text(cevap, "receiptNo") };
    }
    co_return cevap;
}

QCoro::Task<bool> MasaSatisEkrani::yazarkasaGonderVeOnayla(int tur, std::optional<JsonArray> odemeler)
{
    if (!m_ykAktif)
        co_return true;
    // The register has issued the receipt of this very sale, paid the same way, already.
    const JsonArray payments
        = odemeler && !odemeler->empty() ? *odemeler : YazarkasaSatis::odemeler({}, 0, m_sepet.genelToplam(), tur == 1 ? 1 : 2);
    if (m_kesilenFis && m_kesilenFis->anahtar == yazarkasaAnahtari(payments)) {
        NuvDialogs::showSnackBar(u"Yazarkasa"_s, u"Yazarkasa fişi zaten kesildi (Fiş No: "_s + m_kesilenFis->fisNo + u")"_s);
        co_return true;
    }
    m_kesilenFis.reset();
    const int parcaSayisi = odemeler && !odemeler->empty() ? int(odemeler->size()) : 1;
    auto gonderim = yazarkasaGonder(tur, odemeler);
    auto dialog = YazarkasaOnayDialog::goster(m_sepet.genelToplam(), std::move(gonderim), parcaSayisi);
    const bool tamam = co_await std::move(dialog);
    co_return tamam;
}

QCoro::Task<bool> MasaSatisEkrani::yazarkasasizOnay(QString metin)
{
    if (m_ykAktif)
        co_return true;
    auto t = NuvDialogs::showAlert(u"Onay"_s, metin + u" olarak kaydedilecektir. Onaylıyor musunuz?"_s, true);
    co_return co_await std::move(t);
}
