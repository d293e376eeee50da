// The retail screen's checkout: the sale on credit, the one-go cash or card payment and the split
// payment, the cash box or bank they are collected into, the fiscal register before a paid sale, the
// receipt after it, and clearing the screen for the next sale.
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/hesap.secimi.h"
#include "library/components/page/theme.h"
#include "library/components/parcali.odeme.dialog.h"
#include "library/components/yazarkasa.onay.dialog.h"
#include "library/models/tbl.kasa.hareketleri.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.tanimlar.h"
#include "pages/fisler/fatura/perakende/gun.sonu.raporu.dialog.h"
#include "pages/fisler/fatura/perakende/perakende.yazdir.h"
#include "pages/fisler/fatura/perakende/yazici.ayarlari.sayfasi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A refusal's text: "resultMessage" when it says something, else the fallback.
QString redMesaji(const Json &cevap, const QString &fallback)
{
    const QString m = Api::text(cevap, "resultMessage");
    return m.trimmed().isEmpty() ? fallback : m;
}

// An accepted save: an answer, not refused, with a "resultObject".
bool kabulEdildi(const Json &cevap)
{
    const Json *sonuc = json::member(cevap, "resultObject");
    return !cevap.is_null() && !Api::refused(cevap) && sonuc && !sonuc->is_null();
}

} // namespace

// kaydediliyor from the start of a sale to its end, on every way out; adds made meanwhile run after.
struct PerakendeSatisEkrani::SatisKilidi {
    QPointer<PerakendeSatisEkrani> ekran;
    explicit SatisKilidi(PerakendeSatisEkrani *e)
        : ekran(e)
    {
        e->m_kaydediliyor = true;
        e->m_odakAktif = false;
        e->ciz();
    }
    ~SatisKilidi()
    {
        if (!ekran)
            return;
        ekran->m_kaydediliyor = false;
        ekran->m_odakAktif = true;
        ekran->ciz();
        if (!ekran->m_kuyruk.isEmpty() && !ekran->m_ekleniyor)
            ekran->kuyruguIsle();
    }
    SatisKilidi(const SatisKilidi &) = delete;
    SatisKilidi &operator=(const SatisKilidi &) = delete;
};

// --- texts -----------------------------------------------------------------------------------------

QString PerakendeSatisEkrani::odemeAciklamasi(const QString &text) const
{
    const QString ek = m_aciklama.trimmed();
    return ek.isEmpty() ? text : text + u" - "_s + ek;
}

// --- records ---------------------------------------------------------------------------------------

// The header of a sale about to be saved: the prepared header with the payment's text, no id yet.
void PerakendeSatisEkrani::baslikDoldur(const QString &aciklama)
{
    baslikHazirla();
    m_fisBaslik.aciklama = aciklama;
    m_fisBaslik.id = 0;
    m_fisBaslik.netToplam = toplamlar().genelToplam;
}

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
    h.fisTur = odemeTur == 1 ? (iade ? 2 : 1) : (iade ? 16 : 15);
    h.girisCikisTur = iade ? 1 : 0;
    h.tarih = m_belgeTarihi;
    h.fisNo = Ortak::createGuid();
    h.belgeNo = m_belgeNo;
    h.cariId = m_seciliCariId.value_or(0);
    h.kasaId = hesap;
    h.ozelKod = m_ozelKod;
    h.tutar = tutar;
    h.aciklama = aciklama;
    h.cafeSiparisId = 0;
    return h.toJson().as_object();
}

JsonArray PerakendeSatisEkrani::tahsilatSatirlariHazirla(qint64 bankaId, qint64 kasaId, const QList<OdemeParcasi> &parcalar,
    double paraUstu) const
{
    const QList<double> tutarlar = netParcaTutarlari(parcalar, paraUstu);
    const QString ek = m_aciklama.trimmed();
    JsonArray satirlar;
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        if (tutarlar[i] <= kOdemeEsik)
            continue;
        const bool nakit = parcalar[i].tip == OdemeTipi::nakit;
        const QString tur = nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s;
        const QString parca = parcalar.size() >= 2
            ? u" (parça "_s + QString::number(i + 1) + u"/"_s + QString::number(parcalar.size()) + u")"_s
            : QString();
        const QString aciklama = ek.isEmpty() ? QString(tur + u" tahsilat"_s + parca) : QString(tur + parca + u" - "_s + ek);
        JsonObject satir;
        satir["odemeTur"] = nakit ? 1 : 2;
        satir["tahsilat"] = tahsilatKaydi(nakit ? 1 : 2, nakit ? kasaId : bankaId, tutarlar[i], aciklama);
        satirlar.push_back(std::move(satir));
    }
    return satirlar;
}

// --- the cash box or bank --------------------------------------------------------------------------

QCoro::Task<std::optional<Json>> PerakendeSatisEkrani::kasaBankaSec(int odemeTur)
{
    bool odakOnce = false;
    auto t = HesapSecimi::hesapBelirle(odemeTur == 1, this, [this, &odakOnce](bool acik) {
        if (acik) {
            odakOnce = m_odakAktif;
            m_odakAktif = false;
        } else {
            // Inside a sale the lock keeps the focus off until the sale ends.
            m_odakAktif = odakOnce || !m_kaydediliyor;
        }
        ciz();
    });
    co_return co_await std::move(t);
}

// --- the fiscal register ---------------------------------------------------------------------------

QString PerakendeSatisEkrani::yazarkasaAnahtari(const JsonArray &odemeler) const
{
    JsonObject k;
    k["tur"] = m_aktifFisTur;
    k["cari"] = m_seciliCariId.value_or(0);
    k["kalemler"] = YazarkasaSatis::perakendeKalemleri(sepet());
    k["odemeler"] = odemeler;
    return json::writeText(k);
}

QCoro::Task<std::optional<JsonObject>> PerakendeSatisEkrani::yazarkasaGonder(int odemeTur,
    std::optional<QList<OdemeParcasi>> parcalar, double paraUstu)
{
    if (!m_yaziciAyar.ykAktif || !m_ykAcik)
        co_return std::nullopt;
    QPointer<PerakendeSatisEkrani> self(this);
    const QString host = m_yaziciAyar.ykIp.trimmed();
    const int port = BridgeIstemci::portNo(m_yaziciAyar.ykPort);
    const JsonArray kalemler = YazarkasaSatis::perakendeKalemleri(sepet());
    const JsonArray odemeler = YazarkasaSatis::odemeler(parcalar.value_or(QList<OdemeParcasi> {}), paraUstu,
        toplamlar().genelToplam, odemeTur);
    const QString anahtar = yazarkasaAnahtari(odemeler);
    QString id;
    if (odemeler.size() <= size_t(BridgeIstemci::kAzamiOdeme))
        id = QString::number(m_ykIstekNo++);
    auto t = YazarkasaSatis::gonder(host, port, id, kalemler, odemeler);
    const JsonObject cevap = co_await std::move(t);
    if (!self)
        co_return cevap;
    const bool ok = BridgeIstemci::basarili(cevap);
    const QString hata = Api::text(cevap, "error");
    if (!id.isEmpty()) {
        m_ykBagli = ok || !hata.startsWith(u"Yazarkasa iletişim hatası: "_s);
        ciz();
    }
    if (ok)
        m_kesilenFis = KesilenFis { anahtar, Api::text(cevap, "receiptNo") };
    co_return cevap;
}

QCoro::Task<bool> PerakendeSatisEkrani::yazarkasaGonderVeOnayla(int odemeTur, double paraUstu,
    std::optional<QList<OdemeParcasi>> parcalar)
{
    if (!m_yaziciAyar.ykAktif || !m_ykAcik)
        co_return true;
    // The register has already issued the receipt of this very sale, paid the same way.
    const JsonArray odemeler = YazarkasaSatis::odemeler(parcalar.value_or(QList<OdemeParcasi> {}), paraUstu,
        toplamlar().genelToplam, odemeTur);
    if (m_kesilenFis && m_kesilenFis->anahtar == yazarkasaAnahtari(odemeler))
        co_return true;
    m_kesilenFis.reset();
    QPointer<PerakendeSatisEkrani> self(this);
    auto gonderim = yazarkasaGonder(odemeTur, parcalar, paraUstu);
    const bool odakOnce = m_odakAktif;
    m_odakAktif = false;
    ciz();
    const int parcaSayisi = parcalar ? int(parcalar->size()) : 1;
    auto dialog = YazarkasaOnayDialog::goster(toplamlar().genelToplam, std::move(gonderim), parcaSayisi);
    const bool tamam = co_await std::move(dialog);
    if (self) {
        m_odakAktif = odakOnce || !m_kaydediliyor;
        ciz();
    }
    co_return tamam;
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
    m_kesilenFis.reset();
    m_bekleyenTahsilat.reset();
    m_sepetModeli->temizle();
    m_fisNo.clear();
    m_belgeNo.clear();
    m_aciklama.clear();
    m_ozelKod.clear();
    m_belgeTarihi = QDateTime::currentDateTime();
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    ciz();
    kodVer();
    NuvDialogs::showSnackBar(u"Başarılı"_s, mesaj);
    m_arama->setFocus();
}

QCoro::Task<void> PerakendeSatisEkrani::kaydet()
{
    if (m_kaydediliyor)
        co_return;
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    // The split invoice of this basket is saved already: only its collections are posted.
    if (m_bekleyenTahsilat && m_bekleyenTahsilat->sepet == sepet()) {
        auto t = kaydetOdemeli(1);
        co_await std::move(t);
        co_return;
    }
    QPointer<PerakendeSatisEkrani> self(this);
    SatisKilidi kilit(this);
    baslikDoldur(odemeAciklamasi(m_aktifFisTur == Perakende::kIade ? u"VERESİYE İADE"_s : u"VERESİYE"_s));
    auto t = Api::call(Paths::faturaOlustur, faturaGovdesi(), { .showLoading = true });
    const Json cevap = co_await std::move(t);
    if (!self)
        co_return;
    if (kabulEdildi(cevap)) {
        kayitSonrasi(u"Fiş kaydedildi"_s, QString());
        co_return;
    }
    NuvDialogs::showSnackBar(u"Hata"_s, redMesaji(cevap, u"Kayıt yapılamadı"_s));
}

QCoro::Task<bool> PerakendeSatisEkrani::tahsilatlariGonder(JsonArray satirlar)
{
    QPointer<PerakendeSatisEkrani> self(this);
    JsonObject body;
    body["tahsilatlar"] = std::move(satirlar);
    auto t = Api::call(Paths::tahsilatlarOlustur, std::move(body), { .showLoading = true });
    const Json cevap = co_await std::move(t);
    if (!self)
        co_return false;
    if (kabulEdildi(cevap))
        co_return true;
    NuvDialogs::showSnackBar(u"Hata"_s, redMesaji(cevap, u"Tahsilat oluşturulamadı."_s));
    co_return false;
}

QCoro::Task<void> PerakendeSatisEkrani::kaydetOdemeli(int odemeTur)
{
    if (m_kaydediliyor)
        co_return;
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    QPointer<PerakendeSatisEkrani> self(this);
    SatisKilidi kilit(this);
    // The split invoice of this basket is saved already: only its collections are posted.
    if (m_bekleyenTahsilat && m_bekleyenTahsilat->sepet == sepet()) {
        auto t = tahsilatlariGonder(m_bekleyenTahsilat->satirlar);
        const bool ok = co_await std::move(t);
        if (self && ok)
            kayitSonrasi(m_bekleyenTahsilat->mesaj, u"PARÇALI"_s);
        co_return;
    }
    auto secim = kasaBankaSec(odemeTur);
    const std::optional<Json> hesap = co_await std::move(secim);
    if (!self || !hesap)
        co_return;
    const qint64 id = HesapSecimi::hesapId(*hesap);
    const QString ad = HesapSecimi::hesapAdi(*hesap);
    if (id == 0) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Geçersiz kasa/banka seçimi."_s);
        co_return;
    }
    if (m_aktifFisTur != Perakende::kIade) {
        auto onay = yazarkasaGonderVeOnayla(odemeTur);
        const bool evet = co_await std::move(onay);
        if (!self || !evet)
            co_return;
    }
    const bool nakit = odemeTur == 1;
    const bool iade = m_aktifFisTur == Perakende::kIade;
    const QString tur = nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s;
    baslikDoldur(odemeAciklamasi(tur + (iade ? u" İADE"_s : QString()) + u" ("_s + ad + u")"_s));
    const JsonObject tahsilat = tahsilatKaydi(odemeTur, id, toplamlar().genelToplam,
        odemeAciklamasi(tur + (iade ? u" İADE"_s : u" tahsilat"_s) + u" ("_s + ad + u")"_s));
    JsonObject body;
    body["fatura"] = faturaGovdesi();
    body["tahsilat"] = tahsilat;
    body["odemeTur"] = odemeTur;
    auto t = Api::call(Paths::faturaOlusturOdemeli, std::move(body), { .showLoading = true });
    const Json cevap = co_await std::move(t);
    if (!self)
        co_return;
    if (!kabulEdildi(cevap)) {
        NuvDialogs::showSnackBar(u"Hata"_s, redMesaji(cevap, u"Kayıt yapılamadı"_s));
        co_return;
    }
    kayitSonrasi((nakit ? u"Nakit"_s : u"Kredi Kartı"_s) + u" ödeme — "_s + ad, nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s);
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
    // The split invoice of this basket is saved already: only its collections are posted.
    if (m_bekleyenTahsilat && m_bekleyenTahsilat->sepet == sepet()) {
        auto t = kaydetOdemeli(1);
        co_await std::move(t);
        co_return;
    }
    m_odakAktif = false;
    ciz();
    auto dialog = ParcaliOdemeDialog::goster(toplamlar().genelToplam);
    const std::optional<QList<OdemeParcasi>> parcalar = co_await std::move(dialog);
    if (!self)
        co_return;
    m_odakAktif = true;
    ciz();
    if (!parcalar || parcalar->isEmpty())
        co_return;
    auto t = kaydetParcaliOdeme(*parcalar);
    co_await std::move(t);
}

QCoro::Task<void> PerakendeSatisEkrani::kaydetParcaliOdeme(QList<OdemeParcasi> parcalar)
{
    if (m_kaydediliyor)
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    SatisKilidi kilit(this);
    const auto [nakit, kart, kartParca, paraUstu] = parcaliToplam(parcalar, toplamlar().genelToplam);
    qint64 kasaId = 0, bankaId = 0;
    for (const auto &[tur, tutar, id] : { std::tuple { 1, nakit, &kasaId }, std::tuple { 2, kart, &bankaId } }) {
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
    if (m_aktifFisTur != Perakende::kIade) {
        auto onay = yazarkasaGonderVeOnayla(1, paraUstu, parcalar);
        const bool evet = co_await std::move(onay);
        if (!self || !evet)
            co_return;
    }
    baslikDoldur(odemeAciklamasi(parcaliEtiket(nakit, kart)));
    auto t = Api::call(Paths::faturaOlustur, faturaGovdesi(), { .showLoading = true });
    const Json cevap = co_await std::move(t);
    if (!self)
        co_return;
    if (!kabulEdildi(cevap)) {
        NuvDialogs::showSnackBar(u"Hata"_s, redMesaji(cevap, u"Kayıt yapılamadı."_s));
        co_return;
    }
    const JsonArray satirlar = tahsilatSatirlariHazirla(bankaId, kasaId, parcalar, paraUstu);
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Hata"_s, u"Tahsilat satırı yok."_s);
        co_return;
    }
    const QString ozet = parcaliOzet(nakit, kart, kartParca, paraUstu);
    // The invoice stands: until the basket changes, a payment posts only these collections.
    m_bekleyenTahsilat = BekleyenTahsilat { sepet(), satirlar, u"Parçalı ödeme — "_s + ozet };
    m_kesilenFis.reset();
    auto gonder = tahsilatlariGonder(satirlar);
    const bool ok = co_await std::move(gonder);
    if (!self || !ok)
        co_return;
    kayitSonrasi(u"Parçalı ödeme — "_s + ozet, u"PARÇALI"_s);
}

QCoro::Task<void> PerakendeSatisEkrani::otomatikYazdir(QString odemeTuru, bool zorla)
{
    if (!zorla && !(m_yaziciAyar.yaziciAktif && m_yaziciAyar.otomatikYazdir))
        co_return;
    if (sepet().isEmpty()) {
        if (zorla)
            NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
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
    if (self && sonuc.canConvert<YaziciAyar>())
        ayarlarDegisti(sonuc.value<YaziciAyar>());
}

QCoro::Task<void> PerakendeSatisEkrani::gunSonuRaporuGoster()
{
    auto t = odakKapaliAc(new GunSonuRaporuDialog, ModalSizeType::long_);
    co_await std::move(t);
}
