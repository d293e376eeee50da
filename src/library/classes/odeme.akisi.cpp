#include "library/classes/odeme.akisi.h"

#include "library/classes/bridge.istemci.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/ortak.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/hesap.secimi.h"
#include "library/components/yazarkasa.onay.dialog.h"
#include "library/services/api.h"
#include "library/services/bll.cr.siparis.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.kasa.h"
#include "platform/platform.h"

#include <QHash>
#include <QLoggingCategory>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

Q_DECLARE_LOGGING_CATEGORY(lcCafeYazici)

namespace {

// The receipts of a sale that may stand, in sentences; empty when none may.
QString fisCumleleri(const OdemeAkisi::Satis &satis)
{
    QStringList cumleler;
    if (!satis.kesilenler.isEmpty()) {
        QStringList nolar;
        for (const OdemeAkisi::Satis::Fis &fis : satis.kesilenler)
            if (!fis.no.isEmpty())
                nolar << fis.no;
        QString cumle = satis.kesilenler.size() == 1 ? u"Yazarkasa fişi kesildi"_s : u"Yazarkasa fişleri kesildi"_s;
        if (!nolar.isEmpty())
            cumle += u" (Fiş No: "_s + nolar.join(u", "_s) + u")"_s;
        cumleler << cumle + u"."_s;
    }
    if (satis.belirsiz.size() == 1)
        cumleler << u"Yazarkasaya gönderilen fişe yanıt gelmedi; fiş kesilmiş olabilir, yazarkasayı kontrol edin."_s;
    else if (satis.belirsiz.size() > 1)
        cumleler << u"Yazarkasaya gönderilen "_s + QString::number(satis.belirsiz.size())
                + u" fişe yanıt gelmedi; fişler kesilmiş olabilir, yazarkasayı kontrol edin."_s;
    return cumleler.join(u' ');
}

const QString kSiparisFisleri = u"siparisYazarkasaFisleri"_s;

// What stands of the sales may have changed: the program is told once the interface thread's turn
// is over, so that what a screen changes beside the flow in the same turn (a held sale stored) is
// read with it, and a run of changes is told once.
bool s_bildirilecek = false;
void bildir()
{
    if (std::exchange(s_bildirilecek, true))
        return;
    QMetaObject::invokeMethod(
        OdemeAkisi::bildirici(),
        [] {
            s_bildirilecek = false;
            Q_EMIT OdemeAkisi::bildirici()->degisti();
        },
        Qt::QueuedConnection);
}

// A record of the local store read once, on first use once the store is ready, and written only when
// it changed (`yazilan` holds what the store holds now).
struct DepoKaydi {
    QString anahtar;
    bool okundu = false;
    QString yazilan;
    // What the store holds, on the first call once it is ready; nothing on every other.
    std::optional<std::optional<JsonObject>> ilkOkuma()
    {
        if (okundu || !NuvStorage::isReady())
            return std::nullopt;
        okundu = true;
        std::optional<JsonObject> kayit = NuvStorage::instance().getMap(anahtar);
        yazilan = json::writeText(kayit.value_or(JsonObject {}));
        return kayit;
    }
    void yaz(const JsonObject &kayit)
    {
        QString metin = json::writeText(kayit);
        if (metin == yazilan)
            return;
        yazilan = std::move(metin);
        NuvStorage::instance().setMap(anahtar, kayit);
    }
};

// A kept order's sale is found by its firm and the order's id; a table's sale whose order is not known
// yet by its firm and the table's id, negated.
using SiparisAnahtari = std::pair<QString, qint64>;

qint64 kayitNo(const OdemeAkisi::Satis &satis)
{
    return satis.siparisId > 0 ? satis.siparisId : satis.masaId > 0 ? -satis.masaId : 0;
}

// The stored orders' sales by their key. The local store keeps what may stand of them (their
// receipts, and their sends of unknown outcome or unanswered) across runs; it is read on first use
// once the store is ready.
struct SiparisKayitlari {
    QHash<SiparisAnahtari, std::shared_ptr<OdemeAkisi::Satis>> satislar;
    DepoKaydi depo { .anahtar = kSiparisFisleri, .okundu = false, .yazilan = {} };
};

// What a payment covers as the local store keeps it.
JsonObject kapsamYaz(const OdemeAkisi::Satis::Kapsam &k)
{
    return JsonObject { { "tutar", k.tutar }, { "satirlar", k.satirlar } };
}

std::optional<OdemeAkisi::Satis::Kapsam> kapsamOku(const Json &o, std::string_view anahtar)
{
    const Json *k = json::member(o, anahtar);
    if (!k || !k->is_object())
        return std::nullopt;
    OdemeAkisi::Satis::Kapsam kapsam { Api::number(*k, "tutar").value_or(0), {} };
    if (const Json *s = json::member(*k, "satirlar"); s && s->is_array())
        kapsam.satirlar = s->get_array();
    return kapsam;
}

// A booking of unknown outcome as the local store keeps it.
JsonObject yanitsizYaz(const OdemeAkisi::Satis::Yanitsiz &y)
{
    JsonObject o;
    o["belge"] = y.belge;
    o["belgeNo"] = json::fromQString(y.belgeNo);
    o["guid"] = json::fromQString(y.guid);
    o["tarih"] = json::fromQString(y.tarih.toString(Qt::ISODate));
    o["tutar"] = y.tutar;
    o["tahsilatlar"] = y.tahsilatlar;
    o["id"] = y.id;
    o["tur"] = y.tur;
    o["mesaj"] = json::fromQString(y.mesaj);
    o["gonderildi"] = json::fromQString(y.gonderildi.toString(Qt::ISODate));
    if (y.kapsam)
        o["kapsam"] = kapsamYaz(*y.kapsam);
    return o;
}

OdemeAkisi::Satis::Yanitsiz yanitsizOku(const Json &o)
{
    OdemeAkisi::Satis::Yanitsiz y;
    y.belge = Api::flag(o, "belge");
    y.belgeNo = json::stringOr(o, "belgeNo");
    y.guid = json::stringOr(o, "guid");
    y.tarih = QDateTime::fromString(json::stringOr(o, "tarih"), Qt::ISODate);
    y.tutar = Api::number(o, "tutar").value_or(0);
    if (const Json *t = json::member(o, "tahsilatlar"); t && t->is_array())
        y.tahsilatlar = t->get_array();
    y.id = Api::integer(o, "id").value_or(0);
    y.tur = int(Api::integer(o, "tur").value_or(0));
    y.mesaj = json::stringOr(o, "mesaj");
    y.gonderildi = QDateTime::fromString(json::stringOr(o, "gonderildi"), Qt::ISODate);
    y.kapsam = kapsamOku(o, "kapsam");
    return y;
}

// An order save as the local store keeps it; to the next run its outcome is unknown.
JsonObject siparisGonderimiYaz(const OdemeAkisi::Satis::SiparisGonderimi &g)
{
    JsonArray satirlar;
    for (const QString &satir : g.satirlar)
        satirlar.push_back(json::fromQString(satir));
    return JsonObject { { "siparisId", g.siparisId }, { "satirlar", std::move(satirlar) },
        { "gonderildi", json::fromQString(g.gonderildi.toString(Qt::ISODate)) } };
}

OdemeAkisi::Satis::SiparisGonderimi siparisGonderimiOku(const Json &o)
{
    OdemeAkisi::Satis::SiparisGonderimi g;
    g.siparisId = Api::integer(o, "siparisId").value_or(0);
    if (const Json *satirlar = json::member(o, "satirlar"); satirlar && satirlar->is_array())
        for (const Json &satir : satirlar->get_array())
            if (satir.is_string())
                g.satirlar << json::toQString(satir.get_string());
    g.gonderildi = QDateTime::fromString(json::stringOr(o, "gonderildi"), Qt::ISODate);
    return g;
}

// What stands of a sale as the local store keeps it: whom it is for, its receipts, its register sends
// (one still unanswered is written as one of unknown outcome, which it is to the next run, with what it
// carried), its booking and order save of unknown outcome and the keys its bookings carry.
JsonObject satisYaz(const OdemeAkisi::Satis &satis)
{
    JsonArray fisler;
    for (const OdemeAkisi::Satis::Fis &fis : satis.kesilenler)
        fisler.push_back(JsonObject { { "anahtar", json::fromQString(fis.anahtar) }, { "no", json::fromQString(fis.no) } });
    JsonArray belirsiz;
    for (const QStringList &liste : { satis.belirsiz, satis.yazarkasada })
        for (const QString &b : liste)
            belirsiz.push_back(json::fromQString(b));
    JsonObject o;
    o["ad"] = json::fromQString(satis.ad);
    o["fisler"] = std::move(fisler);
    o["belirsiz"] = std::move(belirsiz);
    if (satis.yanitsiz)
        o["yanitsiz"] = yanitsizYaz(*satis.yanitsiz);
    if (satis.siparisGonderimi)
        o["siparisGonderimi"] = siparisGonderimiYaz(*satis.siparisGonderimi);
    if (!satis.belgeNo.isEmpty())
        o["belgeNo"] = json::fromQString(satis.belgeNo);
    if (!satis.guid.isEmpty())
        o["guid"] = json::fromQString(satis.guid);
    return o;
}

void satisOku(OdemeAkisi::Satis &satis, const Json &deger)
{
    satis.ad = json::stringOr(deger, "ad");
    if (const Json *fisler = json::member(deger, "fisler"); fisler && fisler->is_array())
        for (const Json &fis : fisler->get_array())
            satis.kesilenler.append({ json::stringOr(fis, "anahtar"), json::stringOr(fis, "no") });
    if (const Json *belirsiz = json::member(deger, "belirsiz"); belirsiz && belirsiz->is_array())
        for (const Json &b : belirsiz->get_array())
            satis.belirsiz << (b.is_string() ? json::toQString(b.get_string()) : QString());
    if (const Json *y = json::member(deger, "yanitsiz"); y && y->is_object())
        satis.yanitsiz = yanitsizOku(*y);
    if (const Json *g = json::member(deger, "siparisGonderimi"); g && g->is_object())
        satis.siparisGonderimi = siparisGonderimiOku(*g);
    if (satis.yanitsiz)
        for (const Json &t : satis.yanitsiz->tahsilatlar)
            if (const Json *h = json::member(t, "tahsilat"); h && h->is_object())
                satis.tahsilatNolari.insert(OdemeAkisi::tahsilatKimligi(h->as_object()), json::stringOr(*h, "fisNo"));
    satis.belgeNo = json::stringOr(deger, "belgeNo");
    satis.guid = json::stringOr(deger, "guid");
    if (!satis.kesilenler.isEmpty())
        satis.durum = OdemeAkisi::Durum::yazarkasaTamam;
}

SiparisKayitlari &siparisKayitlari()
{
    static SiparisKayitlari k;
    return k;
}

QHash<SiparisAnahtari, std::shared_ptr<OdemeAkisi::Satis>> &siparisSatislari()
{
    SiparisKayitlari &k = siparisKayitlari();
    const std::optional<std::optional<JsonObject>> okuma = k.depo.ilkOkuma();
    if (!okuma || !*okuma)
        return k.satislar;
    const JsonObject &kayit = **okuma;
    for (const auto &[anahtar, deger] : kayit) {
        if (!deger.is_object())
            continue;
        // A record written before records had a firm is keyed by the order's id alone.
        const Json *siparis = json::member(deger, "siparisId");
        const qint64 id = siparis ? json::intOf(*siparis).value_or(0) : json::toQString(std::string_view(anahtar)).toLongLong();
        const QString firma = json::stringOr(deger, "firma");
        auto satis = std::make_shared<OdemeAkisi::Satis>();
        satis->siparisId = std::max<qint64>(id, 0);
        satis->firma = firma;
        if (const Json *masa = json::member(deger, "masaId"))
            satis->masaId = json::intOf(*masa).value_or(0);
        const qint64 no = kayitNo(*satis);
        if (no == 0 || k.satislar.contains({ firma, no }))
            continue;
        satisOku(*satis, deger);
        satis->etiket = json::stringOr(deger, "etiket");
        satis->odendi = Api::flag(deger, "odendi");
        satis->kapsam = kapsamOku(deger, "kapsam");
        if (!OdemeAkisi::kalici(*satis))
            continue;
        k.satislar.insert({ firma, no }, satis);
    }
    return k.satislar;
}

const QString kPerakendeSatislari = u"perakendeSatislari"_s;

// The retail sales their screens left standing (cleared with a booking of unknown outcome, or the
// screen gone with a receipt or a booking that may stand), kept until a read tells or a retail screen
// takes one up. The local store keeps them, with what stands of the sales the open retail screens
// hold, across runs ({"satislar": [...]}); it is read on first use once the store is ready.
struct PerakendeKayitlari {
    QList<std::shared_ptr<OdemeAkisi::Satis>> birakilanlar;
    DepoKaydi depo { .anahtar = kPerakendeSatislari, .okundu = false, .yazilan = {} };
};

PerakendeKayitlari &perakendeKayitlari()
{
    static PerakendeKayitlari k;
    return k;
}

QList<std::shared_ptr<OdemeAkisi::Satis>> &birakilanPerakendeler()
{
    PerakendeKayitlari &k = perakendeKayitlari();
    const std::optional<std::optional<JsonObject>> okuma = k.depo.ilkOkuma();
    const Json *satislar = okuma && *okuma ? (*okuma)->if_contains("satislar") : nullptr;
    if (!satislar || !satislar->is_array())
        return k.birakilanlar;
    // To this run each is a left sale: what was out when the last run ended is of unknown outcome.
    for (const Json &deger : satislar->get_array()) {
        auto satis = std::make_shared<OdemeAkisi::Satis>();
        satis->perakende = true;
        satis->birakildi = true;
        satis->firma = json::stringOr(deger, "firma");
        satisOku(*satis, deger);
        if (OdemeAkisi::kalici(*satis))
            k.birakilanlar << satis;
    }
    return k.birakilanlar;
}

// A retail sale whose screen leaves it standing is kept.
void perakendeBirak(const std::shared_ptr<OdemeAkisi::Satis> &satis)
{
    satis->birakildi = true;
    if (satis->firma.isEmpty())
        satis->firma = OdemeAkisi::firmaAnahtari();
    if (!birakilanPerakendeler().contains(satis))
        birakilanPerakendeler() << satis;
}

// The kept sale of order `id` the signed-in firm sees: its own, else one kept before records had a firm.
std::shared_ptr<OdemeAkisi::Satis> siparisSatisi(qint64 id)
{
    const auto &satislar = siparisSatislari();
    const QString firma = OdemeAkisi::firmaAnahtari();
    if (std::shared_ptr<OdemeAkisi::Satis> s = satislar.value({ firma, id }))
        return s;
    return firma.isEmpty() ? nullptr : satislar.value({ QString(), id });
}

// Writes what may stand of the stored orders' sales to the local store; a send still unanswered is
// written as one of unknown outcome, which it is to the next run, with what it carried.
void siparisleriYaz()
{
    bildir();
    if (!NuvStorage::isReady())
        return;
    JsonObject kayit;
    const auto &satislar = siparisSatislari();
    for (auto it = satislar.cbegin(); it != satislar.cend(); ++it) {
        const OdemeAkisi::Satis &satis = *it.value();
        if (!OdemeAkisi::kalici(satis))
            continue;
        const QString &firma = it.key().first;
        const qint64 id = satis.siparisId;
        JsonObject o;
        if (!firma.isEmpty())
            o["firma"] = json::fromQString(firma);
        o["siparisId"] = id;
        o["masaId"] = satis.masaId;
        for (auto &uye : satisYaz(satis))
            o[uye.key()] = std::move(uye.value());
        if (satis.odendi)
            o["odendi"] = true;
        // The payment's label, for a payment taken or one whose booking may stand.
        if (satis.odendi || satis.yanitsiz)
            o["etiket"] = json::fromQString(satis.etiket);
        if (satis.kapsam)
            o["kapsam"] = kapsamYaz(*satis.kapsam);
        const QString no = id > 0 ? QString::number(id) : u"masa"_s + QString::number(satis.masaId);
        const QString anahtar = firma.isEmpty() ? no : firma + u'/' + no;
        kayit[anahtar.toStdString()] = std::move(o);
    }
    siparisKayitlari().depo.yaz(kayit);
}

// Whether `satis` is kept for its order.
bool kayitli(const std::shared_ptr<OdemeAkisi::Satis> &satis)
{
    const qint64 no = kayitNo(*satis);
    return no != 0 && siparisSatislari().value({ satis->firma, no }) == satis;
}

// The sale changed: its order's (or the retail sales') record in the local store follows, and the
// program is told.
void siparisiYaz(const OdemeAkisi::Satis &satis)
{
    if (satis.perakende)
        OdemeAkisi::perakendeleriYaz();
    if (const qint64 no = kayitNo(satis); no != 0 && siparisSatislari().value({ satis.firma, no }).get() == &satis)
        siparisleriYaz();
    else
        bildir();
}

// The order no longer keeps `satis`.
void siparistenCikar(const std::shared_ptr<OdemeAkisi::Satis> &satis)
{
    if (kayitli(satis)) {
        siparisSatislari().remove({ satis->firma, kayitNo(*satis) });
        siparisleriYaz();
    }
}

// The sale is paid: nothing of it is booked again. A stored order's stays kept until the service
// has closed the order (siparisBitti).
void bitir(const std::shared_ptr<OdemeAkisi::Satis> &satis, std::optional<OdemeAkisi::Satis::Kapsam> kapsam)
{
    satis->durum = OdemeAkisi::Durum::tahsilatlarIslendi;
    if (kapsam)
        satis->kapsam = std::move(kapsam);
    satis->bekleyen.reset();
    satis->yanitsiz.reset();
    if (kayitli(satis))
        satis->odendi = true;
    siparisiYaz(*satis);
}

// The flows alive now, in the order they were made: the program's exit asks them what stands.
QList<OdemeAkisi *> &canliAkislar()
{
    static QList<OdemeAkisi *> a;
    return a;
}

// An open screen holds the sale.
bool ekranda(const OdemeAkisi::Satis *satis)
{
    return std::any_of(canliAkislar().cbegin(), canliAkislar().cend(), [&](const OdemeAkisi *a) { return &a->satis() == satis; });
}

// The sale kept at table `masaId` before its order was known, for the signed-in firm.
std::shared_ptr<OdemeAkisi::Satis> masaSatisi(qint64 masaId)
{
    const QString firma = OdemeAkisi::firmaAnahtari();
    return masaId > 0 && !firma.isEmpty() ? siparisSatislari().value({ firma, -masaId }) : nullptr;
}

// A record kept before records had a firm takes `firma`, the firm whose screen or read found its order.
void firmaVer(const std::shared_ptr<OdemeAkisi::Satis> &satis, const QString &firma)
{
    auto &satislar = siparisSatislari();
    const qint64 id = satis->siparisId;
    if (!satis->firma.isEmpty() || firma.isEmpty() || satislar.value({ QString(), id }) != satis
        || satislar.contains({ firma, id }))
        return;
    satislar.remove({ QString(), id });
    satis->firma = firma;
    satislar.insert({ firma, id }, satis);
    siparisleriYaz();
}

// The order's header as the service reads it back: nothing without an answer or on a refusal, null
// when the service has no such order.
QCoro::Task<std::optional<Json>> siparisBasligi(qint64 id)
{
    auto t = Api::call(Paths::cafeSiparisveDetaylari, Api::idBody(id), { .showLoading = false, .alerts = false });
    const Json cevap = co_await std::move(t);
    const Json *sonuc = cevap.is_null() || Api::refused(cevap) ? nullptr : json::member(cevap, "resultObject");
    if (!sonuc)
        co_return std::nullopt;
    const Json *baslik = json::member(*sonuc, "baslik");
    if (!baslik || !baslik->is_object() || Api::integer(*baslik, "id").value_or(0) < 1)
        co_return Json(nullptr);
    co_return *baslik;
}

// The rows of a list read for a booking's keys: nothing without an answer, on a refusal or without
// its list.
QCoro::Task<std::optional<JsonArray>> kayitListesi(QString path, Json body)
{
    auto t = Api::call(path, std::move(body), { .showLoading = true, .alerts = false });
    const Json cevap = co_await std::move(t);
    const Json *rows = cevap.is_null() || Api::refused(cevap) ? nullptr : json::member(cevap, "resultObject");
    if (!rows || !rows->is_array())
        co_return std::nullopt;
    co_return rows->get_array();
}

// The days around a booking's date, as the lists' "tarih1" and "tarih2".
std::pair<Json, Json> gunAraligi(const QDateTime &tarih)
{
    const QDate gun = (tarih.isValid() ? tarih : QDateTime::currentDateTime()).date();
    return { json::fromQString(gun.addDays(-1).startOfDay().toString(Qt::ISODate)),
        json::fromQString(gun.addDays(1).endOfDay().toString(Qt::ISODate)) };
}

// A read that misses some of a booking sooner than the service may still be storing it tells nothing.
OdemeAkisi::KayitOkumasi erkenMi(OdemeAkisi::KayitOkumasi okuma, const OdemeAkisi::Satis::Yanitsiz &y)
{
    const bool eksik = okuma.okundu && (!okuma.var || !okuma.eksik.empty());
    if (eksik && y.gonderildi.isValid() && y.gonderildi.secsTo(platform::clock().now()) < OdemeAkisi::kKayitSuresi) {
        okuma.okundu = false;
        okuma.erken = true;
    }
    return okuma;
}

// The document of a sale's booking for a log line: " | Fatura No: STF000000001"; empty without one.
QString belgeMetni(const OdemeAkisi::Satis &satis, const std::optional<OdemeAkisi::Satis::Yanitsiz> &y = std::nullopt)
{
    const QString no = y && !y->belgeNo.isEmpty() ? y->belgeNo : satis.belgeNo;
    return no.isEmpty() ? QString() : u" | Fatura No: "_s + no;
}

// A register send's answer, kept once it comes, for the dialog's caller to read after it closed.
struct GonderimYaniti {
    bool geldi = false;
    std::optional<JsonObject> cevap;
};

QCoro::Task<std::optional<JsonObject>> gonderimYanitiniTut(
    QCoro::Task<std::optional<JsonObject>> gonderim, std::shared_ptr<GonderimYaniti> yanit)
{
    std::optional<JsonObject> cevap = co_await std::move(gonderim);
    yanit->geldi = true;
    yanit->cevap = cevap;
    co_return cevap;
}

// A send whose outcome was unknown has printed after all (the cashier checked the register).
void belirsizKesildi(OdemeAkisi::Satis &satis, const QString &anahtar)
{
    if (!satis.belirsiz.removeOne(anahtar))
        return;
    satis.kesilenler.append({ anahtar, QString() });
    if (satis.durum == OdemeAkisi::Durum::gonderilmedi)
        satis.durum = OdemeAkisi::Durum::yazarkasaTamam;
    siparisiYaz(satis);
}

} // namespace

OdemeAkisi::OdemeAkisi(QObject *sahip)
    : m_sahip(sahip)
    , m_satis(std::make_shared<Satis>())
    , m_onayci(&YazarkasaOnayDialog::goster)
{
    canliAkislar().append(this);
}

OdemeAkisi::~OdemeAkisi()
{
    canliAkislar().removeOne(this);
    // An order's sale with nothing that outlives the screen has nothing to hand on.
    if (!kalici(*m_satis))
        siparistenCikar(m_satis);
    // A retail sale that stands outlives its screen.
    if (m_perakende) {
        if (kalici(*m_satis) && m_satis->durum != Durum::tahsilatlarIslendi)
            perakendeBirak(m_satis);
        perakendeleriYaz();
    }
    // The screen's sales are no longer on it.
    bildir();
}

std::shared_ptr<OdemeAkisi::Satis> OdemeAkisi::bosSatis() const
{
    auto satis = std::make_shared<Satis>();
    satis->perakende = m_perakende;
    satis->ad = m_ad;
    return satis;
}

void OdemeAkisi::yeniSatis()
{
    m_satis->birakildi = true;
    siparistenCikar(m_satis);
    // A retail sale left with a booking that may stand is kept until a read tells.
    if (m_satis->perakende && m_satis->yanitsiz && m_satis->durum != Durum::tahsilatlarIslendi)
        perakendeBirak(m_satis);
    m_satis = bosSatis();
    if (m_perakende)
        perakendeleriYaz();
    bildir();
}

std::shared_ptr<OdemeAkisi::Satis> OdemeAkisi::beklet()
{
    std::shared_ptr<Satis> satis = std::exchange(m_satis, bosSatis());
    bildir();
    return satis;
}

void OdemeAkisi::geriAl(std::shared_ptr<Satis> satis)
{
    m_satis->birakildi = true;
    siparistenCikar(m_satis);
    m_satis = satis ? std::move(satis) : bosSatis();
    if (m_perakende)
        perakendeleriYaz();
    bildir();
}

void OdemeAkisi::perakendeAcildi()
{
    m_perakende = true;
    m_satis->perakende = true;
    if (duruyor(*m_satis))
        return;
    const QString firma = firmaAnahtari();
    QList<std::shared_ptr<Satis>> &birakilanlar = birakilanPerakendeler();
    const auto bulunan = std::find_if(birakilanlar.cbegin(), birakilanlar.cend(), [&](const std::shared_ptr<Satis> &s) {
        return (s->firma.isEmpty() || s->firma == firma) && !ekranda(s.get());
    });
    if (bulunan == birakilanlar.cend())
        return;
    m_satis = *bulunan;
    birakilanlar.erase(bulunan);
    m_satis->birakildi = false;
    m_satis->devralindi = true;
    m_satis->ad = m_ad;
    perakendeleriYaz();
    bildir();
    NuvDialogs::showSnackBar(u"Uyarı"_s,
        (m_ad.isEmpty() ? QString() : m_ad + u": "_s) + durumMetni(*m_satis) + u" Bu satış ekrana geri alındı; "_s
            + (m_satis->yanitsiz ? u"bir sonraki ödemede önce bu kayıt aranır."_s
                                 : u"bir sonraki ödemede yazarkasa fişi sorulur."_s),
        NuvDialogs::orange, NuvDialogs::kUntilClosed);
}

void OdemeAkisi::siparisAcildi(qint64 id)
{
    std::shared_ptr<Satis> onceki = id > 0 ? siparisSatisi(id) : nullptr;
    if (onceki)
        firmaVer(onceki, firmaAnahtari());
    // A sale kept at the table before its order was known is the sale of the order the table reads.
    const std::shared_ptr<Satis> masada = onceki || id <= 0 ? nullptr : masaSatisi(m_masaId);
    if (masada && !ekranda(masada.get()))
        onceki = masada;
    if (!onceki || onceki == m_satis) {
        siparisKaydedildi(id);
        siparisOkundu();
        return;
    }
    m_satis->birakildi = true;
    siparistenCikar(m_satis);
    m_satis = onceki;
    if (onceki == masada) {
        siparisKaydedildi(id);
        siparisOkundu();
        return;
    }
    m_satis->ad = m_ad;
    m_satis->masaId = m_masaId;
    siparisleriYaz();
    // A booking of the order an earlier screen or run sent and never saw answered is named as it opens.
    if (m_satis->yanitsiz)
        NuvDialogs::showSnackBar(u"Uyarı"_s,
            (m_ad.isEmpty() ? QString() : m_ad + u": "_s) + durumMetni(*m_satis) + u" Bir sonraki ödemede önce bu kayıt aranır."_s,
            NuvDialogs::orange, NuvDialogs::kUntilClosed);
    siparisOkundu();
}

void OdemeAkisi::siparisKaydedildi(qint64 id)
{
    if (id <= 0)
        return;
    // Kept for this order already (one kept before records had a firm stays as it is).
    if (m_satis->siparisId != id || !kayitli(m_satis)) {
        siparistenCikar(m_satis);
        m_satis->siparisId = id;
        m_satis->firma = OdemeAkisi::firmaAnahtari();
        siparisSatislari().insert({ m_satis->firma, id }, m_satis);
    }
    m_satis->ad = m_ad;
    m_satis->masaId = m_masaId;
    siparisleriYaz();
}

QCoro::Task<BllCrSiparis::Kayit> OdemeAkisi::siparisGonder(EntCafeSiparisveDetaylar siparis, QStringList satirlar)
{
    const std::shared_ptr<Satis> satis = m_satis;
    const qint64 id = siparis.fisBaslik.id;
    // A save that makes no order and carries no new line leaves nothing to tell apart.
    const bool kaydet = id <= 0 || !satirlar.isEmpty();
    if (kaydet) {
        if (id > 0)
            siparisKaydedildi(id);
        else
            masadaTut(satis);
        satis->siparisGonderimi = Satis::SiparisGonderimi { id, std::move(satirlar), true, platform::clock().now() };
        siparisiYaz(*satis);
    }
    auto t = BllCrSiparis::siparisOlustur(siparis);
    BllCrSiparis::Kayit kayit = co_await std::move(t);
    // From here on the screen may be gone: only the sale is changed.
    if (!kaydet || !satis->siparisGonderimi || !satis->siparisGonderimi->bekleniyor)
        co_return kayit;
    const qint64 yeni = kayit.siparis ? kayit.siparis->fisBaslik.id : 0;
    if (yeni > 0 || !kayit.yanitsiz) {
        satis->siparisGonderimi.reset();
    } else {
        satis->siparisGonderimi->bekleniyor = false;
    }
    // A sale kept by its table is kept for the order the answer names.
    if (yeni > 0 && satis->siparisId <= 0 && kayitli(satis)) {
        siparisSatislari().remove({ satis->firma, kayitNo(*satis) });
        satis->siparisId = yeni;
        if (!siparisSatislari().contains({ satis->firma, yeni }))
            siparisSatislari().insert({ satis->firma, yeni }, satis);
    }
    if (!kalici(*satis) && !ekranda(satis.get()))
        siparistenCikar(satis);
    siparisiYaz(*satis);
    co_return kayit;
}

void OdemeAkisi::siparisGonderimiCozuldu()
{
    if (!m_satis->siparisGonderimi)
        return;
    m_satis->siparisGonderimi.reset();
    siparisiYaz(*m_satis);
}

void OdemeAkisi::siparisOkundu()
{
    const std::optional<Satis::SiparisGonderimi> g = m_satis->siparisGonderimi;
    if (!g)
        return;
    const QString ad = m_ad.isEmpty() ? QString() : m_ad + u": "_s;
    if (siparisGonderimiSuruyor(*m_satis)) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, ad + siparisGonderimiEngeli(*m_satis), NuvDialogs::orange, NuvDialogs::kUntilClosed);
        return;
    }
    // The order as read now is what stands of it.
    m_satis->siparisGonderimi.reset();
    siparisiYaz(*m_satis);
    NuvDialogs::showSnackBar(u"Uyarı"_s,
        ad + u"Siparişin son kaydına yanıt gelmemişti"_s
            + (g->satirlar.isEmpty() ? QString() : u" ("_s + g->satirlar.join(u", "_s) + u')')
            + u"; masanın siparişi sunucudan okundu, ekranda yalnız kaydedilmiş satırlar var. Eksik olanları yeniden ekleyin."_s,
        NuvDialogs::orange, NuvDialogs::kUntilClosed);
}

void OdemeAkisi::siparisBitti()
{
    yeniSatis();
}

void OdemeAkisi::masadaSiparisYok()
{
    // A sale kept at the table before its order was known stays with the table.
    const std::shared_ptr<Satis> masada = masaSatisi(m_masaId);
    if (masada && masada == m_satis) {
        siparisOkundu();
        return;
    }
    if (!kayitli(m_satis))
        yeniSatis();
    else
        m_satis = bosSatis();
    if (masada && !ekranda(masada.get())) {
        m_satis->birakildi = true;
        m_satis = masada;
        m_satis->ad = m_ad;
        siparisOkundu();
    }
    bildir();
}

void OdemeAkisi::masadaTut(const std::shared_ptr<Satis> &satis)
{
    if (satis->siparisId > 0 || m_masaId <= 0 || kayitli(satis) || firmaAnahtari().isEmpty())
        return;
    satis->masaId = m_masaId;
    satis->ad = m_ad;
    satis->firma = firmaAnahtari();
    // One kept there already (another screen's) stays.
    if (!siparisSatislari().contains({ satis->firma, -m_masaId }))
        siparisSatislari().insert({ satis->firma, -m_masaId }, satis);
}

void OdemeAkisi::siparisTasindi(qint64 siparisId, qint64 masaId, QString ad)
{
    const std::shared_ptr<Satis> satis = siparisId > 0 ? siparisSatisi(siparisId) : nullptr;
    if (!satis)
        return;
    satis->masaId = masaId;
    satis->ad = std::move(ad);
    siparisleriYaz();
}

OdemeAkisi::AcikSiparisOkumasi OdemeAkisi::acikSiparisOkumasi()
{
    AcikSiparisOkumasi okuma;
    const QString firma = OdemeAkisi::firmaAnahtari();
    if (firma.isEmpty())
        return okuma;
    // With those kept before records had a firm: a read of their order judges them too.
    for (const std::shared_ptr<Satis> &satis : std::as_const(siparisSatislari()))
        if (satis->firma == firma || satis->firma.isEmpty())
            okuma << satis;
    return okuma;
}

QCoro::Task<void> OdemeAkisi::acikSiparislerOkundu(AcikSiparisOkumasi okuma, QList<AcikMasa> masalar)
{
    const QString firma = firmaAnahtari();
    const auto masaAdi = [&](qint64 masaId) {
        const auto m = std::find_if(masalar.cbegin(), masalar.cend(), [&](const AcikMasa &a) { return a.masaId == masaId; });
        return m != masalar.cend() ? m->ad : QString();
    };
    const auto masaya = [&](Satis &satis, qint64 masaId) {
        const QString ad = masaAdi(masaId);
        if (satis.masaId == masaId || ad.isEmpty())
            return;
        satis.masaId = masaId;
        satis.ad = ad;
        siparisleriYaz();
    };
    AcikSiparisOkumasi okunacak;
    for (const std::weak_ptr<const Satis> &w : std::as_const(okuma)) {
        const std::shared_ptr<Satis> satis = std::const_pointer_cast<Satis>(w.lock());
        // A sale whose order is not known yet waits for its table to be opened.
        if (!satis || !kayitli(satis) || ekranda(satis.get()) || satis->siparisId <= 0)
            continue;
        const auto acik = std::find_if(masalar.cbegin(), masalar.cend(),
            [&](const AcikMasa &m) { return m.acikSiparisSayisi > 0 && m.acikSiparisId == satis->siparisId; });
        if (acik == masalar.cend()) {
            okunacak << w;
            continue;
        }
        // Open, perhaps at another table it was moved to elsewhere.
        firmaVer(satis, firma);
        masaya(*satis, acik->masaId);
    }
    // A table's row names one of its open orders: the others are read themselves.
    for (const std::weak_ptr<const Satis> &w : std::as_const(okunacak)) {
        const std::shared_ptr<const Satis> once = w.lock();
        if (!once)
            continue;
        const qint64 siparisId = once->siparisId;
        auto t = siparisDurumuOku(siparisId);
        const SiparisDurumu d = co_await std::move(t);
        const std::shared_ptr<Satis> satis = std::const_pointer_cast<Satis>(w.lock());
        if (!satis || !kayitli(satis) || ekranda(satis.get()))
            continue;
        // Open, or not known to be closed: it stays, at the table its order names.
        if (d.durum != SiparisDurumu::kapali) {
            if (d.durum == SiparisDurumu::acik)
                firmaVer(satis, firma);
            if (d.masaId > 0)
                masaya(*satis, d.masaId);
            continue;
        }
        // Paid or closed elsewhere: what the register printed for it is written where the firm reads.
        const QString metin = u"Cafe siparişi başka yerde kapandı, yazarkasa kaydı bırakıldı, "_s + Ortak::kullaniciMail()
            + u" | "_s + satis->ad + u" | Sipariş #"_s + QString::number(siparisId) + fisNolari(*satis);
        qCWarning(lcCafeYazici).noquote() << u"[YK] "_s + metin;
        Ortak::logKaydiEkle(10, metin);
        siparisSatislari().remove({ satis->firma, siparisId });
        siparisleriYaz();
    }
}

QCoro::Task<OdemeAkisi::SiparisDurumu> OdemeAkisi::siparisDurumuOku(qint64 siparisId)
{
    auto ilk = siparisBasligi(siparisId);
    const std::optional<Json> baslik = co_await std::move(ilk);
    if (!baslik)
        co_return SiparisDurumu {};
    if (baslik->is_null())
        co_return SiparisDurumu { SiparisDurumu::kapali };
    const qint64 masaId = Api::integer(*baslik, "masaId").value_or(0);
    if (Api::integer(*baslik, "id") != siparisId || masaId <= 0)
        co_return SiparisDurumu {};
    const SiparisDurumu bilinmiyor { SiparisDurumu::bilinmiyor, masaId };
    auto masa = BllCrSiparis::masaSiparisGetir(masaId);
    const std::optional<EntCafeSiparisveDetaylar> acik = co_await std::move(masa);
    if (!acik)
        co_return bilinmiyor;
    if (acik->fisBaslik.id == siparisId)
        co_return SiparisDurumu { SiparisDurumu::acik, masaId };
    // Another open order of its table tells nothing of this one (a table may hold more than one): the
    // closed bills around its date do.
    if (acik->fisBaslik.id > 0) {
        const auto [bas, bit] = gunAraligi(QDateTime::fromString(json::stringOr(*baslik, "tarih"), Qt::ISODateWithMs));
        auto liste = Api::rows(Paths::adisyonListele,
            JsonObject { { "aranan", json::fromQString(json::stringOr(*baslik, "fisNo")) }, { "cariId", -1 }, { "tarih1", bas },
                { "tarih2", bit }, { "masaDurum", 1 }, { "depoId", -1 } },
            { .showLoading = false, .alerts = false });
        const std::optional<JsonArray> kapalilar = co_await std::move(liste);
        const bool kapandi = kapalilar && std::any_of(kapalilar->begin(), kapalilar->end(), [&](const Json &r) {
            return Api::integer(r, "id").value_or(Api::integer(r, "siparisId").value_or(0)) == siparisId;
        });
        co_return kapandi ? SiparisDurumu { SiparisDurumu::kapali } : bilinmiyor;
    }
    // Its table has no open order: closed, unless the order was moved meanwhile.
    auto yine = siparisBasligi(siparisId);
    const std::optional<Json> son = co_await std::move(yine);
    if (!son)
        co_return bilinmiyor;
    if (son->is_null() || Api::integer(*son, "masaId") == masaId)
        co_return SiparisDurumu { SiparisDurumu::kapali };
    co_return SiparisDurumu {};
}

bool OdemeAkisi::masadaKayitVar(qint64 masaId)
{
    if (masaId <= 0)
        return false;
    const AcikSiparisOkumasi okuma = acikSiparisOkumasi();
    return std::any_of(okuma.cbegin(), okuma.cend(), [&](const std::weak_ptr<const Satis> &w) {
        const std::shared_ptr<const Satis> satis = w.lock();
        return satis && satis->masaId == masaId && !ekranda(satis.get());
    });
}

QString OdemeAkisi::masadakiOdeme(qint64 masaId)
{
    if (masaId <= 0)
        return {};
    for (const std::weak_ptr<const Satis> &w : acikSiparisOkumasi()) {
        const std::shared_ptr<const Satis> satis = w.lock();
        if (satis && satis->masaId == masaId && (satis->odendi || satis->yanitsiz))
            return durumMetni(*satis);
    }
    return {};
}

QString OdemeAkisi::firmaAnahtari()
{
    const Json *cari = Ortak::cari();
    if (!cari)
        return {};
    if (const Json *id = json::member(*cari, "id"); id && !id->is_null())
        return json::textOf(*id);
    return json::stringOr(*cari, "unvan");
}

void OdemeAkisi::resetForTests()
{
    siparisKayitlari() = SiparisKayitlari {};
    perakendeKayitlari() = PerakendeKayitlari {};
    if (NuvStorage::isReady()) {
        NuvStorage::instance().setMap(kSiparisFisleri, JsonObject {});
        NuvStorage::instance().setMap(kPerakendeSatislari, JsonObject {});
    }
    bildir();
}

void OdemeAkisi::bellegiBosaltForTests()
{
    siparisKayitlari() = SiparisKayitlari {};
    perakendeKayitlari() = PerakendeKayitlari {};
    bildir();
}

void OdemeAkisi::setAd(QString ad, qint64 masaId)
{
    m_ad = std::move(ad);
    m_masaId = masaId;
    m_satis->ad = m_ad;
    bildir();
}

OdemeBildirici *OdemeAkisi::bildirici()
{
    // Made on first use on the interface thread, and kept for the program's life: a screen may go
    // (and tell) while the program ends.
    static OdemeBildirici *b = new OdemeBildirici;
    return b;
}

void OdemeAkisi::duranlarDegisti()
{
    perakendeleriYaz();
    bildir();
}

void OdemeAkisi::perakendeleriYaz()
{
    if (!NuvStorage::isReady())
        return;
    QList<std::shared_ptr<Satis>> &birakilanlar = birakilanPerakendeler();
    // A left sale the service has told of, or finished, is no longer kept.
    birakilanlar.removeIf(
        [](const std::shared_ptr<Satis> &s) { return !kalici(*s) || s->durum == Durum::tahsilatlarIslendi; });
    JsonArray satislar;
    QList<const Satis *> yazilan;
    const auto ekle = [&](const Satis &satis, const QString &firma) {
        if (!satis.perakende || yazilan.contains(&satis) || !kalici(satis) || satis.durum == Durum::tahsilatlarIslendi)
            return;
        yazilan << &satis;
        JsonObject o = satisYaz(satis);
        o["firma"] = json::fromQString(firma);
        satislar.push_back(std::move(o));
    };
    const QString firma = firmaAnahtari();
    ekrandakiler([&](const QString &, const Satis &satis) { ekle(satis, firma); });
    for (const std::shared_ptr<Satis> &satis : std::as_const(birakilanlar))
        ekle(*satis, satis->firma);
    JsonObject kayit;
    kayit["satislar"] = std::move(satislar);
    perakendeKayitlari().depo.yaz(kayit);
}

namespace {

// "name: what stands" of each sale whose payment state stands.
struct DuranListesi {
    QStringList duranlar;
    QList<const OdemeAkisi::Satis *> sayilan;
    void ekle(const QString &ad, const OdemeAkisi::Satis &satis)
    {
        sayilan << &satis;
        if (OdemeAkisi::duruyor(satis))
            duranlar << (ad.isEmpty() ? QString() : ad + u": "_s) + OdemeAkisi::durumMetni(satis);
    }
};

} // namespace

void OdemeAkisi::ekrandakiler(const std::function<void(const QString &, const Satis &)> &gor)
{
    for (const OdemeAkisi *akis : std::as_const(canliAkislar())) {
        gor(akis->m_ad, *akis->m_satis);
        if (akis->m_bekletilenler)
            for (const auto &[ad, satis] : akis->m_bekletilenler())
                if (satis)
                    gor(ad, *satis);
    }
}

QStringList OdemeAkisi::ekrandakiDuranSatislar()
{
    DuranListesi liste;
    ekrandakiler([&](const QString &ad, const Satis &satis) { liste.ekle(ad, satis); });
    return liste.duranlar;
}

QStringList OdemeAkisi::duranSatislar()
{
    DuranListesi liste;
    ekrandakiler([&](const QString &ad, const Satis &satis) { liste.ekle(ad, satis); });
    // The kept orders of the signed-in firm and those kept before records had a firm; with nobody
    // signed in, every one.
    const QString firma = OdemeAkisi::firmaAnahtari();
    const auto &satislar = siparisSatislari();
    QList<SiparisAnahtari> anahtarlar = satislar.keys();
    std::sort(anahtarlar.begin(), anahtarlar.end(), [](const SiparisAnahtari &a, const SiparisAnahtari &b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    });
    for (const SiparisAnahtari &a : std::as_const(anahtarlar)) {
        const Satis &satis = *satislar.value(a);
        if (!firma.isEmpty() && !a.first.isEmpty() && a.first != firma)
            continue;
        if (!liste.sayilan.contains(&satis))
            liste.ekle(satis.ad.isEmpty() ? u"Sipariş #"_s + QString::number(a.second) : satis.ad, satis);
    }
    // The retail sales their screens left standing.
    for (const std::shared_ptr<Satis> &satis : std::as_const(birakilanPerakendeler()))
        if ((firma.isEmpty() || satis->firma.isEmpty() || satis->firma == firma) && !liste.sayilan.contains(satis.get()))
            liste.ekle(satis->ad.isEmpty() ? u"Perakende satış"_s : satis->ad, *satis);
    return liste.duranlar;
}

QCoro::Task<bool> OdemeAkisi::fissizBitirOnayi(QString soru)
{
    const std::shared_ptr<Satis> satis = m_satis;
    // A receipt sent and not answered may still come for the sale as it stands.
    if (!satis->yazarkasada.isEmpty()) {
        NuvDialogs::showSnackBar(u"Yazarkasa"_s, u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s);
        co_return false;
    }
    if (!fisVar(*satis))
        co_return true;
    const QPointer<QObject> sahip(m_sahip);
    auto t = NuvDialogs::showAlert(u"Yazarkasa Fişi"_s, fisMetni(*satis) + u" "_s + soru, true);
    const bool evet = co_await std::move(t);
    co_return evet && sahip && m_satis == satis;
}

QString OdemeAkisi::fisNolari(const Satis &satis)
{
    QStringList nolar;
    for (const Satis::Fis &fis : satis.kesilenler)
        nolar << (fis.no.isEmpty() ? u"numarasız"_s : fis.no);
    QString metin;
    if (!nolar.isEmpty())
        metin += u" | Fiş No: "_s + nolar.join(u", "_s);
    if (!satis.belirsiz.isEmpty())
        metin += u" | Yanıtsız yazarkasa gönderimi: "_s + QString::number(satis.belirsiz.size());
    return metin;
}

bool OdemeAkisi::bekliyor(const QString &icerik) const
{
    return m_satis->bekleyen && m_satis->bekleyen->icerik == icerik;
}

// --- the sale's payment state ---------------------------------------------------------------------

QString OdemeAkisi::fisAnahtari(const JsonArray &kalemler, const JsonArray &odemeler)
{
    QStringList sirali;
    for (const Json &k : kalemler)
        sirali << json::writeText(k);
    sirali.sort();
    return u"["_s + sirali.join(u',') + u"]"_s + json::writeText(odemeler);
}

bool OdemeAkisi::fisVar(const Satis &satis)
{
    return !satis.kesilenler.isEmpty() || !satis.belirsiz.isEmpty();
}

bool OdemeAkisi::duruyor(const Satis &satis)
{
    return kalici(satis) || satis.bekleyen.has_value();
}

bool OdemeAkisi::kalici(const Satis &satis)
{
    return fisVar(satis) || !satis.yazarkasada.isEmpty() || satis.odendi || satis.yanitsiz.has_value()
        || satis.siparisGonderimi.has_value();
}

QString OdemeAkisi::tahsilatKimligi(const JsonObject &tahsilat)
{
    JsonObject k = tahsilat;
    for (const char *anahtar : { "fisNo", "tarih", "cafeSiparisId" })
        k.erase(anahtar);
    return json::writeText(k);
}

void OdemeAkisi::tahsilataAnahtarVer(JsonObject &tahsilat)
{
    QString &no = m_satis->tahsilatNolari[tahsilatKimligi(tahsilat)];
    if (no.isEmpty())
        no = Ortak::createGuid();
    tahsilat["fisNo"] = json::fromQString(no);
}

QString OdemeAkisi::belgeNumarasi(const QString &no)
{
    if (m_satis->belgeNo.isEmpty())
        m_satis->belgeNo = no;
    return m_satis->belgeNo;
}

QString OdemeAkisi::belgeGuid()
{
    if (m_satis->guid.isEmpty())
        m_satis->guid = Ortak::createGuid();
    return m_satis->guid;
}

QString OdemeAkisi::durumMetni(const Satis &satis)
{
    QStringList cumleler;
    if (const QString fis = fisCumleleri(satis); !fis.isEmpty())
        cumleler << fis;
    if (!satis.yazarkasada.isEmpty())
        cumleler << u"Yazarkasa yanıtı bekleniyor."_s;
    if (const std::optional<Satis::Yanitsiz> &y = satis.yanitsiz) {
        const QString ne = !y->belge ? u"Tahsilat"_s
            : y->belgeNo.isEmpty()   ? u"Fatura"_s
                                     : u"Fatura ("_s + y->belgeNo + u")"_s;
        cumleler << ne + (y->bekleniyor ? u" gönderildi, yanıtı bekleniyor."_s : u" gönderildi, yanıtı gelmedi; kaydedilmiş olabilir."_s);
    }
    if (const QString siparis = siparisGonderimiMetni(satis); !siparis.isEmpty())
        cumleler << siparis;
    if (satis.bekleyen)
        cumleler << u"Fatura kaydedildi, tahsilatları alınamadı."_s;
    if (satis.odendi)
        cumleler << u"Ödemesi alındı, sipariş kapatılamadı."_s;
    return cumleler.join(u' ');
}

QString OdemeAkisi::siparisGonderimiMetni(const Satis &satis)
{
    const std::optional<Satis::SiparisGonderimi> &g = satis.siparisGonderimi;
    if (!g)
        return {};
    if (g->bekleniyor)
        return u"Siparişin kaydı gönderildi, yanıtı bekleniyor."_s;
    return u"Siparişin son kaydına yanıt gelmedi; satırlar"_s
        + (g->satirlar.isEmpty() ? QString() : u"ı ("_s + g->satirlar.join(u", "_s) + u')') + u" kaydedilmiş olabilir."_s;
}

QString OdemeAkisi::siparisGonderimiEngeli(const Satis &satis)
{
    const QString metin = siparisGonderimiMetni(satis);
    return metin.isEmpty() ? metin
                           : metin + u" Siparişteki değişiklikler bu durumda kaydedilemez; masayı biraz sonra yeniden açın."_s;
}

bool OdemeAkisi::siparisGonderimiSuruyor(const Satis &satis)
{
    const std::optional<Satis::SiparisGonderimi> &g = satis.siparisGonderimi;
    if (!g)
        return false;
    const qint64 gecen = g->gonderildi.isValid() ? g->gonderildi.secsTo(platform::clock().now()) : -1;
    return g->bekleniyor || (gecen >= 0 && gecen < kKayitSuresi);
}

QString OdemeAkisi::fisMetni(const Satis &satis)
{
    const QString fis = fisCumleleri(satis);
    if (fis.isEmpty())
        return {};
    return u"Bu satış için "_s + fis.front().toLower() + fis.mid(1);
}

// --- steps ----------------------------------------------------------------------------------------

bool OdemeAkisi::kabulEdildi(const Json &cevap)
{
    const Json *sonuc = json::member(cevap, "resultObject");
    return !cevap.is_null() && !Api::refused(cevap) && sonuc && !sonuc->is_null();
}

QCoro::Task<OdemeAkisi::Gonderim> OdemeAkisi::belgeGonder(QString path, Json body, QString hataMetni, QPointer<QObject> sahip)
{
    auto t = Api::call(path, std::move(body), { .showLoading = true });
    const Json cevap = co_await std::move(t);
    // No answer is no refusal: the booking may stand.
    const bool yanitsiz = cevap.is_null();
    if (kabulEdildi(cevap))
        co_return Gonderim { cevap };
    if (!sahip)
        co_return Gonderim { std::nullopt, yanitsiz };
    if (yanitsiz)
        NuvDialogs::showSnackBar(u"Uyarı"_s,
            u"Kaydın yanıtı gelmedi; kaydedilmiş olabilir. Satışın bir sonraki ödemesinde önce bu kayıt aranır."_s,
            NuvDialogs::orange, NuvDialogs::kUntilClosed);
    else
        NuvDialogs::showSnackBar(u"Hata"_s, Api::refusalText(cevap, hataMetni));
    co_return Gonderim { std::nullopt, yanitsiz };
}

QCoro::Task<OdemeAkisi::Gonderim> OdemeAkisi::tahsilatlariGonder(JsonArray satirlar, QString hataMetni, QPointer<QObject> sahip)
{
    JsonObject body;
    body["tahsilatlar"] = std::move(satirlar);
    return belgeGonder(Paths::tahsilatlarOlustur, std::move(body), std::move(hataMetni), std::move(sahip));
}

QCoro::Task<OdemeAkisi::KayitOkumasi> OdemeAkisi::kayitOku(Satis::Yanitsiz y)
{
    KayitOkumasi okuma;
    if (y.belge) {
        // Without its keys the document cannot be looked up.
        if (y.belgeNo.isEmpty() && y.guid.isEmpty())
            co_return okuma;
        // The invoice list's own body, over every document of the days around the booking: one the
        // service numbered otherwise is found by its guid too.
        const auto [bas, bit] = gunAraligi(y.tarih);
        JsonObject body { { "aranan", "" }, { "cariId", -1 }, { "fisTur", -1 }, { "tarih1", bas }, { "tarih2", bit },
            { "depoId", -1 }, { "sadeceresmi", false }, { "gonderimDurumu", -1 }, { "tutarMin", -1 }, { "tutarMax", -1 } };
        auto t = kayitListesi(Paths::faturaListesi, std::move(body));
        const std::optional<JsonArray> rows = co_await std::move(t);
        if (!rows)
            co_return okuma;
        // Only the sale's own guid is evidence that it stands. A row of its number without a guid
        // (another screen's document, or a list that leaves guids out) tells nothing either way; under
        // another guid it is another document.
        const auto bizim = [&](const Json &r) { return !y.guid.isEmpty() && json::stringOr(r, "guid") == y.guid; };
        const auto belirsiz = [&](const Json &r) {
            return json::stringOr(r, "fisNo") == y.belgeNo && json::stringOr(r, "guid").isEmpty();
        };
        okuma.var = std::any_of(rows->begin(), rows->end(), bizim);
        okuma.okundu = okuma.var || std::none_of(rows->begin(), rows->end(), belirsiz);
        co_return erkenMi(okuma, y);
    }
    for (const Json &satir : y.tahsilatlar) {
        const Json *h = json::member(satir, "tahsilat");
        const QString fisNo = h ? json::stringOr(*h, "fisNo") : QString();
        if (fisNo.isEmpty())
            co_return okuma;
        const auto [bas, bit] = gunAraligi(QDateTime::fromString(json::stringOr(*h, "tarih"), Qt::ISODateWithMs));
        JsonObject body { { "aranan", json::fromQString(fisNo) }, { "kasaId", -1 }, { "tarih1", bas }, { "tarih2", bit },
            { "fisTur", -1 }, { "tutarMin", -1 }, { "tutarMax", -1 }, { "cariId", -1 } };
        auto t = kayitListesi(Api::integer(satir, "odemeTur") == 1 ? Paths::kasaFisleri : Paths::bankaFisleri, std::move(body));
        const std::optional<JsonArray> rows = co_await std::move(t);
        if (!rows)
            co_return KayitOkumasi {};
        if (std::none_of(rows->begin(), rows->end(), [&](const Json &r) { return json::stringOr(r, "fisNo") == fisNo; }))
            okuma.eksik.push_back(satir);
    }
    okuma.okundu = true;
    okuma.var = okuma.eksik.size() < y.tahsilatlar.size();
    co_return erkenMi(okuma, y);
}

QCoro::Task<std::optional<OdemeAkisi::Hesap>> OdemeAkisi::hesapSec(
    int tur, QPointer<QObject> sahip, std::function<void(bool)> dialogAcik)
{
    auto t = HesapSecimi::hesapBelirle(tur == 1, sahip, std::move(dialogAcik));
    const std::optional<Json> row = co_await std::move(t);
    if (!row)
        co_return std::nullopt;
    co_return Hesap { HesapSecimi::hesapId(*row), HesapSecimi::hesapAdi(*row) };
}

JsonArray OdemeAkisi::tahsilatSatirlari(const QList<OdemeParcasi> &parcalar, double paraUstu, const Hesaplar &hesaplar,
    const std::function<JsonObject(bool, const Hesap &, double, std::optional<Parca>)> &tahsilat)
{
    const QList<double> net = netParcaTutarlari(parcalar, paraUstu);
    JsonArray satirlar;
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        if (net[i] <= kOdemeEsik)
            continue;
        const bool nakit = parcalar[i].tip == OdemeTipi::nakit;
        satirlar.push_back(
            tahsilat(nakit, nakit ? hesaplar.kasa : hesaplar.banka, net[i], Parca { int(i) + 1, int(parcalar.size()) }));
    }
    return satirlar;
}

// --- the register ---------------------------------------------------------------------------------

QCoro::Task<std::optional<JsonObject>> OdemeAkisi::yazarkasaGonder(
    Yazarkasa yazarkasa, JsonArray kalemler, JsonArray odemeler, QString anahtar, std::function<void(bool)> baglanti)
{
    if (!yazarkasa.kullan || kalemler.empty())
        co_return std::nullopt;
    const QPointer<QObject> sahip(m_sahip);
    const std::shared_ptr<Satis> satis = m_satis;
    QString id;
    if (odemeler.size() <= size_t(BridgeIstemci::kAzamiOdeme)) {
        id = QString::number(m_istekNo++);
        ++m_gonderimde;
    }
    satis->yazarkasada << anahtar;
    // A table's sale whose order is not saved yet is kept by its table.
    masadaTut(satis);
    // Should the program end before the answer, the next run takes the send as one of unknown outcome,
    // with what it carried.
    siparisiYaz(*satis);
    auto t = YazarkasaSatis::gonder(yazarkasa.host, yazarkasa.port, id, std::move(kalemler), std::move(odemeler));
    const JsonObject cevap = co_await std::move(t);
    satis->yazarkasada.removeOne(anahtar);
    const bool ok = BridgeIstemci::basarili(cevap);
    // The receipt belongs to its sale until that sale is finished, whatever step it is at, whether
    // its screen is still open (a table's order keeps it) or the sale is held; a sale the screen has
    // left is thrown away with its answer. A send whose outcome is unknown may have printed: it
    // stands with the sale as well. A refusal changes nothing of what the sale has.
    if (!satis->birakildi && satis->durum != Durum::tahsilatlarIslendi) {
        if (ok) {
            satis->kesilenler.append({ anahtar, Api::text(cevap, "receiptNo") });
            if (satis->durum == Durum::gonderilmedi)
                satis->durum = Durum::yazarkasaTamam;
        } else if (YazarkasaSatis::belirsiz(cevap)) {
            satis->belirsiz << anahtar;
        }
    }
    siparisiYaz(*satis);
    if (!sahip)
        co_return cevap;
    if (!id.isEmpty()) {
        --m_gonderimde;
        if (baglanti)
            baglanti(ok || !Api::text(cevap, "error").startsWith(u"Yazarkasa iletişim hatası: "_s));
    }
    if (!ok) {
        qCWarning(lcCafeYazici).noquote() << u"[YK] HATA: "_s + Api::text(cevap, "error");
        const Json *iz = cevap.if_contains("trace");
        qCWarning(lcCafeYazici).noquote() << u"[YK] TRACE: "_s + (iz ? json::writeText(*iz) : u"null"_s);
    }
    co_return cevap;
}

QCoro::Task<bool> OdemeAkisi::yazarkasaOnayla(Taraf t, JsonArray odemeler, int parcaSayisi)
{
    const QPointer<QObject> sahip(m_sahip);
    const std::shared_ptr<Satis> satis = m_satis;
    const QString anahtar = fisAnahtari(t.fisKalemleri.value_or(*t.kalemler.deger), odemeler);
    // This very sale, paid the same way, has its receipt already.
    for (const Satis::Fis &fis : std::as_const(satis->kesilenler)) {
        if (fis.anahtar != anahtar)
            continue;
        if (t.kesildiMesaji)
            NuvDialogs::showSnackBar(u"Yazarkasa"_s,
                fis.no.isEmpty() ? u"Yazarkasa fişi zaten kesildi"_s
                                 : u"Yazarkasa fişi zaten kesildi (Fiş No: "_s + fis.no + u")"_s);
        co_return true;
    }
    // A receipt sent earlier, not waited for, may still come: a second one would be a second fiscal receipt.
    if (!satis->yazarkasada.isEmpty()) {
        NuvDialogs::showSnackBar(u"Yazarkasa"_s, u"Yazarkasa yanıtı bekleniyor. Yanıt gelince tekrar deneyin."_s);
        co_return false;
    }
    // A receipt of this sale stands or may stand: a second fiscal receipt only on the cashier's word.
    // When a send of this very sale's content had no answer, the cashier who checked the register and
    // found its receipt may finish without sending. What a paid order gained since is another content
    // than its receipts: only a send of unknown outcome asks.
    if (t.fark ? !satis->belirsiz.isEmpty() : fisVar(*satis)) {
        enum { hayir, evet, gondermeden };
        QList<DialogButton> butonlar { { u"Hayır"_s, int(hayir) } };
        if (satis->belirsiz.contains(anahtar))
            butonlar << DialogButton { u"Göndermeden Tamamla"_s, int(gondermeden) };
        butonlar << DialogButton { u"Evet"_s, int(evet), true };
        auto soru = NuvDialogs::showDialog(
            u"Yazarkasa Fişi"_s, fisMetni(*satis) + u" Yeni bir fiş kesilsin mi?"_s, butonlar, false);
        const QVariant cevap = co_await std::move(soru);
        if (!sahip || m_satis != satis || !cevap.isValid() || cevap.toInt() == hayir)
            co_return false;
        if (cevap.toInt() == gondermeden) {
            belirsizKesildi(*satis, anahtar);
            co_return true;
        }
    }
    auto yanit = std::make_shared<GonderimYaniti>();
    auto gonderim = gonderimYanitiniTut(yazarkasaGonder(t.yazarkasa, *t.kalemler.deger, odemeler, anahtar, t.baglanti), yanit);
    if (t.dialogAcik)
        t.dialogAcik(true);
    auto dialog = m_onayci(t.genelToplam, std::move(gonderim), parcaSayisi);
    const bool tamam = co_await std::move(dialog);
    if (sahip && t.dialogAcik)
        t.dialogAcik(false);
    // Completed over an unknown outcome: the cashier takes the receipt as printed, so a later try of
    // this sale (its save refused) goes without another send.
    if (tamam && yanit->geldi && yanit->cevap && YazarkasaSatis::belirsiz(*yanit->cevap))
        belirsizKesildi(*satis, anahtar);
    co_return tamam;
}

// --- the flow -------------------------------------------------------------------------------------

QCoro::Task<bool> OdemeAkisi::ode(Odeme o, Taraf t)
{
    const QPointer<QObject> sahip(m_sahip);
    const std::shared_ptr<Satis> satis = m_satis;
    // Until its document is saved a flow goes on only for the sale on the screen.
    const auto gecerli = [&] { return sahip && m_satis == satis; };
    const bool veresiye = !o.parcalar && o.tur == 0;
    // A paid order is only closed, never paid again: only what it gained since is paid.
    if (satis->odendi && !t.fark) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Bu siparişin ödemesi alındı, yalnızca kapatılması kaldı."_s, NuvDialogs::orange);
        co_return false;
    }
    if (!t.gidemez.isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, t.gidemez, NuvDialogs::orange);
        co_return false;
    }
    // What the retail screens left standing with a booking of unknown outcome is read back first.
    if (m_perakende) {
        auto coz = birakilanlariCoz();
        co_await std::move(coz);
        if (!gecerli())
            co_return false;
    }
    // A booking of the sale is out: its answer tells first.
    if (satis->yanitsiz && satis->yanitsiz->bekleniyor) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Satışın kaydına yanıt bekleniyor. Yanıt gelince tekrar deneyin."_s,
            NuvDialogs::orange, NuvDialogs::kUntilClosed);
        co_return false;
    }
    // A booking whose answer never came is looked up first: found, the sale completes as it was booked.
    if (satis->yanitsiz) {
        auto coz = yanitsiziCoz(t);
        const Cozum c = co_await std::move(coz);
        if (c != Cozum::kayitsiz || !gecerli())
            co_return c == Cozum::tamamlandi;
    }
    // On account over a booked document would book the sale twice.
    if (veresiye && satis->bekleyen) {
        NuvDialogs::showSnackBar(u"Uyarı"_s,
            u"Bu satışın faturası kaydedildi. Tahsilatları alınana ya da satış temizlenene kadar satış değiştirilemez."_s,
            NuvDialogs::orange);
        co_return false;
    }
    // On account and returns never reach the register: over a receipt that stands the books and the
    // register part, so only on the cashier's word.
    if (veresiye || t.iade) {
        auto onay = fissizBitirOnayi(
            veresiye ? u"Yine de veresiye olarak kaydedilsin mi?"_s : u"Yine de iade olarak kaydedilsin mi?"_s);
        if (!co_await std::move(onay) || !gecerli())
            co_return false;
    }
    // The document of this very sale stands: only its collections are posted.
    if (t.yeniBelge && satis->bekleyen && satis->bekleyen->icerik == t.icerik) {
        const Satis::Bekleyen b = *satis->bekleyen;
        auto g = tahsilatlariIsle(satis, t, b.satirlar, 0, b.tur, b.mesaj, std::nullopt);
        co_return co_await std::move(g);
    }

    const bool nakit = o.tur == 1;
    // A paid sale without the register prints nothing: over a receipt that stands or may stand the
    // books and the register would part (cash printed, card booked), so only on the cashier's word;
    // with a send out it waits for the answer.
    if (!veresiye && !t.iade && !t.yazarkasa.kullan) {
        const QString nasil = o.parcalar ? u"parçalı ödeme"_s : nakit ? u"nakit"_s : u"kredi kartı"_s;
        auto onay = fissizBitirOnayi(u"Yazarkasa kullanılmıyor. Yine de "_s + nasil + u" olarak kaydedilsin mi?"_s);
        if (!co_await std::move(onay) || !gecerli())
            co_return false;
    }
    const ParcaliToplam pt = o.parcalar ? parcaliToplam(*o.parcalar, t.genelToplam) : ParcaliToplam {};
    // A sale the register cannot carry stops here, before an account is chosen or the register asked.
    std::optional<JsonArray> yazarkasaOdemeleri;
    if (t.yazarkasa.kullan && !veresiye) {
        const CihazSonucu<JsonArray> odemeler = YazarkasaSatis::odemeler(
            o.parcalar.value_or(QList<OdemeParcasi> {}), pt.paraUstu, t.genelToplam, o.parcalar ? 1 : o.tur);
        if (!t.kalemler || !odemeler) {
            NuvDialogs::showSnackBar(u"Yazarkasa"_s, !t.kalemler ? t.kalemler.hata : odemeler.hata);
            co_return false;
        }
        yazarkasaOdemeleri = *odemeler.deger;
    }
    Hesaplar h;
    if (o.parcalar) {
        for (const auto &[tur, tutar, hesap] : { std::tuple { 1, pt.nakit, &h.kasa }, std::tuple { 2, pt.kart, &h.banka } }) {
            if (tutar <= kOdemeEsik)
                continue;
            auto secim = hesapSec(tur, sahip, t.dialogAcik);
            const std::optional<Hesap> sec = co_await std::move(secim);
            if (!gecerli() || !sec)
                co_return false;
            if (sec->id == 0) {
                NuvDialogs::showSnackBar(u"Hata"_s, tur == 1 ? u"Geçersiz kasa seçimi."_s : u"Geçersiz banka seçimi."_s);
                co_return false;
            }
            *hesap = *sec;
        }
        if (h.kasa.id == 0 && h.banka.id == 0) {
            NuvDialogs::showSnackBar(u"Hata"_s, u"Ödeme tutarı yok."_s);
            co_return false;
        }
    } else if (!veresiye) {
        auto secim = hesapSec(o.tur, sahip, t.dialogAcik);
        const std::optional<Hesap> sec = co_await std::move(secim);
        if (!gecerli() || !sec)
            co_return false;
        if (sec->id == 0) {
            NuvDialogs::showSnackBar(u"Hata"_s, u"Geçersiz kasa/banka seçimi."_s);
            co_return false;
        }
        (nakit ? h.kasa : h.banka) = *sec;
    }
    const Hesap tek = nakit ? h.kasa : h.banka;
    const QString tur = nakit ? u"NAKİT"_s : u"KREDİ KARTI"_s;

    if (t.onay) {
        auto onay = t.onay(o.parcalar ? u"Parçalı ödeme"_s
                : veresiye            ? u"Veresiye"_s
                                      : QString((nakit ? u"Nakit ("_s : u"Kredi Kartı ("_s) + tek.ad + u")"_s));
        if (!co_await std::move(onay) || !gecerli())
            co_return false;
    }
    satis->etiket = o.parcalar ? parcaliEtiket(pt.nakit, pt.kart)
        : veresiye                 ? u"VERESİYE"_s
                                   : QString(tur + u" ("_s + tek.ad + u")"_s);

    JsonArray satirlar;
    if (o.parcalar) {
        satirlar = tahsilatSatirlari(*o.parcalar, pt.paraUstu, h, t.tahsilat);
        if (satirlar.empty()) {
            NuvDialogs::showSnackBar(u"Hata"_s, u"Tahsilat satırı yok."_s);
            co_return false;
        }
    } else if (!veresiye && !t.tahsilatBelgede) {
        satirlar.push_back(t.tahsilat(nakit, tek, t.genelToplam, std::nullopt));
    }
    for (Json &s : satirlar)
        tahsilataAnahtarVer(s.as_object()["tahsilat"].as_object());

    if (yazarkasaOdemeleri) {
        const JsonArray &odemeler = *yazarkasaOdemeleri;
        const int parcaSayisi = !o.parcalar ? 1 : t.odemeSayisi ? int(odemeler.size()) : int(o.parcalar->size());
        auto onay = yazarkasaOnayla(t, odemeler, parcaSayisi);
        if (!co_await std::move(onay) || !gecerli())
            co_return false;
    }

    const int odemeTuru = o.parcalar ? 4 : o.tur;
    const QString mesaj = o.parcalar ? QString(u"Parçalı ödeme — "_s + parcaliOzet(pt.nakit, pt.kart, pt.kartParca, pt.paraUstu))
        : veresiye                   ? t.veresiyeMesaji
                                     : QString((nakit ? u"Nakit"_s : u"Kredi Kartı"_s) + u" ödeme — "_s + tek.ad);
    // The invoice goes out recorded with its keys.
    if (t.belgeNo) {
        satis->yanitsiz = Satis::Yanitsiz { true, belgeNumarasi(*t.belgeNo), belgeGuid(), t.belgeTarihi, t.genelToplam,
            satirlar, 0, odemeTuru, mesaj, std::nullopt, true, platform::clock().now() };
        siparisiYaz(*satis);
    }
    auto kayit = t.belgeKaydet(o, h);
    const Kayit k = co_await std::move(kayit);
    // Its answer is the sale's, whether its screen is still there or not.
    if (k.yanitsiz) {
        if (!satis->yanitsiz)
            satis->yanitsiz = Satis::Yanitsiz { true, satis->belgeNo, satis->guid, t.belgeTarihi, t.genelToplam, satirlar, 0,
                odemeTuru, mesaj, std::nullopt, false, platform::clock().now() };
        satis->yanitsiz->kapsam = k.kapsam;
        satis->yanitsiz->bekleniyor = false;
        siparisiYaz(*satis);
        co_return false;
    }
    if (t.belgeNo) {
        satis->yanitsiz.reset();
        siparisiYaz(*satis);
    }
    if (!k.id)
        co_return false;
    satis->durum = Durum::belgeKaydedildi;
    // The screen went before the answer: the document stands, and nothing more goes out without it.
    if (!sahip) {
        if (satirlar.empty())
            bitir(satis, k.kapsam);
        else if (t.yeniBelge)
            satis->bekleyen = Satis::Bekleyen { t.icerik, satirlar, mesaj, odemeTuru };
        siparisiYaz(*satis);
        co_return satirlar.empty();
    }
    for (Json &s : satirlar)
        s.as_object()["tahsilat"].as_object()["cafeSiparisId"] = *k.id;
    auto g = tahsilatlariIsle(satis, t, std::move(satirlar), *k.id, odemeTuru, mesaj, k.kapsam);
    co_return co_await std::move(g);
}

QCoro::Task<bool> OdemeAkisi::tahsilatlariIsle(std::shared_ptr<Satis> satis, Taraf t, JsonArray satirlar, qint64 id, int tur,
    QString mesaj, std::optional<Satis::Kapsam> kapsam)
{
    // The screen may be gone: `this` is then touched no more.
    const QPointer<QObject> sahip(m_sahip);
    if (!satirlar.empty()) {
        if (t.yeniBelge) {
            satis->bekleyen = Satis::Bekleyen { t.icerik, satirlar, mesaj, tur };
            siparisiYaz(*satis);
        }
        // The collections go out recorded with their keys.
        satis->yanitsiz
            = Satis::Yanitsiz { false, {}, {}, {}, 0, satirlar, id, tur, mesaj, kapsam, true, platform::clock().now() };
        siparisiYaz(*satis);
        auto g = tahsilatlariGonder(satirlar, t.tahsilatHata, sahip);
        const Gonderim gonderim = co_await std::move(g);
        // Sent with no answer, they may stand and are looked up before they go again; answered, the
        // answer is the sale's, whether its screen is still there or not.
        if (gonderim.yanitsiz && satis->yanitsiz)
            satis->yanitsiz->bekleniyor = false;
        else
            satis->yanitsiz.reset();
        siparisiYaz(*satis);
        if (!gonderim.cevap) {
            if (sahip && t.tahsilatAlinamadi)
                t.tahsilatAlinamadi(id);
            co_return false;
        }
    }
    if (!sahip) {
        bitir(satis, std::move(kapsam));
        co_return true;
    }
    auto son = tamamla(std::move(satis), std::move(t), id, tur, std::move(mesaj), std::move(kapsam));
    co_return co_await std::move(son);
}

QCoro::Task<bool> OdemeAkisi::tamamla(
    std::shared_ptr<Satis> satis, Taraf t, qint64 id, int tur, QString mesaj, std::optional<Satis::Kapsam> kapsam)
{
    bitir(satis, std::move(kapsam));
    // A sale left meanwhile keeps the screen's new one as it is.
    if (!m_sahip || m_satis != satis)
        co_return true;
    auto son = t.bitti(id, tur, mesaj);
    co_await std::move(son);
    co_return true;
}

QCoro::Task<OdemeAkisi::Cozum> OdemeAkisi::yanitsiziCoz(Taraf t)
{
    const QPointer<QObject> sahip(m_sahip);
    const std::shared_ptr<Satis> satis = m_satis;
    const Satis::Yanitsiz y = *satis->yanitsiz;
    const auto gecerli = [&] { return sahip && m_satis == satis && satis->yanitsiz; };
    auto oku = kayitOku(y);
    const KayitOkumasi okuma = co_await std::move(oku);
    if (!gecerli())
        co_return Cozum::durdu;
    if (!okuma.okundu) {
        // Where the service cannot tell (yet), the cashier does.
        const QString fatura = satis->belgeNo.isEmpty() ? u"Faturanın"_s : satis->belgeNo + u" numaralı faturanın"_s;
        const QString ne = y.belge ? u"fatura"_s : u"tahsilat"_s;
        const QString neden = okuma.erken
            ? u"henüz görünmüyor, sunucu hâlâ kaydediyor olabilir; biraz sonra yeniden deneyin."_s
            : u"kontrol edilemedi."_s;
        const QString soru = (y.belge ? fatura
                                 : !satis->belgeNo.isEmpty() ? fatura + u" tahsilatlarının"_s
                                 : y.id > 0                  ? u"Sipariş #"_s + QString::number(y.id) + u" tahsilatının"_s
                                                             : u"Tahsilatın"_s)
            + u" kaydına yanıt gelmedi; "_s + ne + u" kaydedilmiş olabilir, "_s + neden + u" Yeniden kaydedilsin mi?"_s;
        auto t2 = NuvDialogs::showAlert(u"Kayıt Belirsiz"_s, soru, true);
        const bool evet = co_await std::move(t2);
        if (!evet || !gecerli())
            co_return Cozum::durdu;
    }
    satis->yanitsiz.reset();
    siparisiYaz(*satis);
    if (!okuma.var)
        co_return Cozum::kayitsiz;
    // Taken up from a screen or run that left it, the basket on the screen may be another sale's: the
    // booking found ends the sale it was for, and the basket waits for its own payment.
    if (satis->devralindi) {
        const QString metin = u"Perakende önceki satışın kaydı bulundu, "_s + Ortak::kullaniciMail() + belgeMetni(*satis, y)
            + fisNolari(*satis);
        Ortak::logKaydiEkle(12, metin);
        bitir(satis, y.kapsam);
        m_satis = bosSatis();
        perakendeleriYaz();
        bildir();
        NuvDialogs::showSnackBar(u"Uyarı"_s,
            (y.belge && !y.belgeNo.isEmpty() ? y.belgeNo + u" numaralı fatura"_s : u"Önceki satışın kaydı"_s)
                + u" kaydedilmiş bulundu; o satış tamamlandı. Sepetteki satış için ödemeyi yeniden alın."_s,
            NuvDialogs::orange, NuvDialogs::kUntilClosed);
        co_return Cozum::durdu;
    }
    // It stands: only what is left of it is posted.
    auto g = tahsilatlariIsle(satis, std::move(t), y.belge ? y.tahsilatlar : okuma.eksik, y.id, y.tur, y.mesaj, y.kapsam);
    co_return co_await std::move(g) ? Cozum::tamamlandi : Cozum::durdu;
}

QCoro::Task<void> OdemeAkisi::birakilanlariCoz()
{
    const QString firma = firmaAnahtari();
    QList<std::weak_ptr<Satis>> okunacak;
    for (const std::shared_ptr<Satis> &satis : std::as_const(birakilanPerakendeler()))
        if (satis->yanitsiz && !satis->yanitsiz->bekleniyor && (satis->firma.isEmpty() || satis->firma == firma))
            okunacak << satis;
    // `this` may go while a read waits: only the left sales are touched.
    for (const std::weak_ptr<Satis> &w : std::as_const(okunacak)) {
        const std::shared_ptr<Satis> once = w.lock();
        if (!once || !once->yanitsiz)
            continue;
        const Satis::Yanitsiz y = *once->yanitsiz;
        auto t = kayitOku(y);
        const KayitOkumasi okuma = co_await std::move(t);
        const std::shared_ptr<Satis> satis = w.lock();
        if (!satis || !okuma.okundu || !birakilanPerakendeler().contains(satis))
            continue;
        const QString metin = (okuma.var ? u"Perakende bırakılan satışın kaydı bulundu, "_s
                                         : u"Perakende bırakılan satışın kaydı bulunamadı, "_s)
            + Ortak::kullaniciMail() + belgeMetni(*satis, y) + fisNolari(*satis);
        qCWarning(lcCafeYazici).noquote() << u"[YK] "_s + metin;
        Ortak::logKaydiEkle(12, metin);
        birakilanPerakendeler().removeOne(satis);
        perakendeleriYaz();
        bildir();
    }
}
