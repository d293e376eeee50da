/*
 * Holds the rules of trade documents: which title, path, series and design a kind uses, how a
 * loaded document is read, how lines and totals are calculated, and which checks may stop or warn.
 * Line figures come first: satirHesapla or perakendeSatirHesapla fills a line from quantity,
 * price, discounts and VAT rate, then toplamlar adds up the stored figures and toplamlariYaz
 * copies them to the header. The functions keep no state between calls; most return new values,
 * while satirlariNumarala and toplamlariYaz change their argument.
 */
#include "library/classes/belge.model.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/odeme.parcasi.h"
#include "library/classes/ortak.h"
#include "library/services/api.h"
#include "library/services/paths.belge.h"

#include <boost/json.hpp>

#include <cmath>

using namespace Qt::StringLiterals;

namespace Belge {

// The same fisTur means different things by islemTur: 2 is a purchase return for an invoice but a
// sales order for an order. Any islemTur other than fatura and siparis is read through the last
// switch.
QString getAppBarTitleByIslemTur(int islemTur, int fisTur)
{
    if (islemTur == fatura) {
        switch (fisTur) {
        case 1: return u"Satınalma Faturası"_s;
        case 2: return u"Satınalma İade Faturası"_s;
        case 3: return u"Satış İade Faturası"_s;
        case 7:
        case 8: return u"Satış Faturası"_s;
        default: return u"Fatura"_s;
        }
    }
    if (islemTur == siparis)
        return fisTur == 1 ? u"Satınalma Siparişi"_s : fisTur == 2 ? u"Satış Siparişi"_s : u"Stok Fişi"_s;
    switch (fisTur) {
    case 1: return u"Satınalma İrsaliyesi"_s;
    case 7:
    case 8: return u"Satış İrsaliyesi"_s;
    case 11: return u"Fire Fişi"_s;
    case 12: return u"Sarf Fişi"_s;
    case 13: return u"Üretimden Giriş Fişi"_s;
    case 14: return u"Devir Fişi"_s;
    case 15: return u"Ambar Fişi"_s;
    case 16: return u"Sayım Fazlası Fişi"_s;
    case 17: return u"Sayım Eksiği Fişi"_s;
    default: return u"Stok Fişi"_s;
    }
}

// Kinds 11 to 17 are the internal stock vouchers, such as waste, transfer and count differences,
// which have no customer; any other number needs one.
bool cariGerekli(int fisTur)
{
    return fisTur < 11 || fisTur > 17;
}

// 2 is the sales price and 1 the purchase price. A sales return (3) takes the sales price, since
// it reverses a sale, while a purchase return (2) stays on the purchase price.
int fiyatTipi(int islemTur, int fisTur)
{
    if (islemTur == siparis)
        return fisTur == 2 ? 2 : 1;
    return fisTur == 3 || fisTur == 7 || fisTur == 8 ? 2 : 1;
}

int fisNoSerisi(int islemTur)
{
    return islemTur == siparis ? 7 : islemTur == fatura ? 1 : 8;
}

QString yuklemeYolu(int islemTur)
{
    return islemTur == siparis ? Paths::siparisveDetaylari
        : islemTur == fatura   ? Paths::faturaveDetaylari
                               : Paths::irsaliyeveDetaylari;
}

QString kayitYolu(int islemTur)
{
    return islemTur == siparis ? Paths::siparisOlustur : islemTur == fatura ? Paths::faturaOlustur : Paths::irsaliyeOlustur;
}

int tasarimModulu(int islemTur)
{
    return islemTur == fatura ? 3 : islemTur == siparis ? 1 : 2;
}

QString fiyatYetkiKey(int islemTur)
{
    return islemTur == siparis ? u"SiparisFiyatDegistirebilsin"_s
        : islemTur == fatura   ? u"FaturaFiyatDegistirebilsin"_s
                               : u"IrsaliyeFiyatDegistirebilsin"_s;
}

QString siparisDurumu(int durum)
{
    switch (durum) {
    case 0: return u"Öneri"_s;
    case 1: return u"Sevkedilebilir"_s;
    case 2: return u"Sevkedilemez"_s;
    case 3: return u"İptal Edildi"_s;
    // An unknown state gives an empty text, not a default state.
    default: return {};
    }
}

QString eTipi(int etipi)
{
    return etipi == 1 ? u"e-Fatura"_s : etipi == 2 ? u"e-Arşiv"_s : u"Kağıt"_s;
}

// ---- envelope and load answer ----

EntSiparisveDetaylar EntSiparisveDetaylar::fromJson(const Json &value)
{
    EntSiparisveDetaylar out;
    // A missing header or line list leaves the default in place, so reading doesn't fail on a
    // partial envelope.
    if (const Json *b = json::member(value, "fisBaslik"))
        out.fisBaslik = TblSiparis::fromJson(*b);
    if (const Json *d = json::member(value, "fisDetaylar"); d && d->is_array()) {
        for (const Json &l : d->as_array())
            out.fisDetaylar.append(TblSiparisDetay::fromJson(l));
    }
    return out;
}

Json EntSiparisveDetaylar::toJson() const
{
    JsonArray lines;
    lines.reserve(size_t(fisDetaylar.size()));
    for (const TblSiparisDetay &l : fisDetaylar)
        lines.push_back(l.toJson());
    JsonObject o;
    o["fisBaslik"] = fisBaslik.toJson();
    o["fisDetaylar"] = std::move(lines);
    return o;
}

// Only a missing or non-object "baslik" makes the load fail; a missing "detaylar" gives a document
// without lines.
std::optional<BelgeYuklemesi> BelgeYuklemesi::fromJson(const Json &resultObject)
{
    const Json *baslik = json::member(resultObject, "baslik");
    if (!baslik || !baslik->is_object())
        return std::nullopt;
    BelgeYuklemesi y;
    // The raw header is kept beside the typed one; the customer title, depot name, etipi and turu
    // below are read from the JSON directly.
    y.baslikHam = baslik->as_object();
    y.baslik = TblSiparis::fromJson(*baslik);
    if (const Json *d = json::member(resultObject, "detaylar"); d && d->is_array()) {
        y.detaylar.reserve(d->as_array().size());
        for (const Json &l : d->as_array())
            y.detaylar.append(TblSiparisDetay::fromJson(l));
    }
    y.cariId = y.baslik.cariId.value_or(0);
    const Json *unvan = json::member(*baslik, "cariUnvani");
    // Only a missing or null cariUnvani gives way to cariAdi; an empty one is kept.
    y.cariUnvani = unvan && !unvan->is_null() ? Api::text(*baslik, "cariUnvani") : Api::text(*baslik, "cariAdi");
    y.depoId = y.baslik.depoId;
    y.depoAdi = Api::text(*baslik, "depoAdi");
    y.etipi = Api::integer(*baslik, "etipi");
    y.turu = Api::integer(*baslik, "turu");
    return y;
}

QCoro::Task<std::optional<BelgeYuklemesi>> belgeYukle(int islemTur, qint64 id)
{
    auto call = Api::resultObject(yuklemeYolu(islemTur), Api::idBody(id));
    const std::optional<Json> ro = co_await std::move(call);
    // The caller gets the same empty result for a call that gave no resultObject and for one whose
    // object had no header.
    if (!ro)
        co_return std::nullopt;
    co_return BelgeYuklemesi::fromJson(*ro);
}

// ---- the line rule ----

double satirNet(const TblSiparisDetay &l)
{
    // The discounts compound, each on what the previous one left: 2 pieces at 100 with 10, 10 and
    // 0 percent give 2 * 81 = 162, not 160. VAT is not included.
    return l.miktar * (l.birimFiyat * (1 - l.indirim1 / 100) * (1 - l.indirim2 / 100) * (1 - l.indirim3 / 100));
}

// Here netToplam includes VAT. For 2 pieces at 100, 10 percent discount and 20 percent VAT: toplam
// 200, net 180, indirimToplam 20, kdvTutari 36, netToplam 216. The stored totals of the given line
// are overwritten, so it may be applied again after any change.
TblSiparisDetay satirHesapla(const TblSiparisDetay &line)
{
    TblSiparisDetay l = line;
    const double net = satirNet(l);
    l.toplam = l.miktar * l.birimFiyat;
    l.indirimToplam = l.toplam - net;
    l.kdvTutari = l.kdvOrani * net / 100;
    l.netToplam = net + l.kdvTutari;
    return l;
}

// Differs from satirHesapla in that netToplam leaves VAT out: the same 2 pieces at 100 with 10
// percent discount and 20 percent VAT give netToplam 180 and kdvTutari 36. Lines of the two rules
// must not be mixed where netToplam is read.
TblSiparisDetay perakendeSatirHesapla(const TblSiparisDetay &line)
{
    TblSiparisDetay l = line;
    l.toplam = l.miktar * l.birimFiyat;
    const double d1 = l.toplam * l.indirim1 / 100;
    const double d2 = (l.toplam - d1) * l.indirim2 / 100;
    const double d3 = (l.toplam - d1 - d2) * l.indirim3 / 100;
    l.indirimToplam = d1 + d2 + d3;
    l.netToplam = l.toplam - d1 - d2 - d3;
    l.kdvTutari = l.netToplam * l.kdvOrani / 100;
    return l;
}

TblSiparisDetay stoktanSatir(const TblStokKart &kart, double birimFiyat, double miktar, double indirim1, qint64 fisId)
{
    TblSiparisDetay l;
    l.id = 0;
    l.fisId = fisId;
    l.stokId = kart.stokId;
    l.stokErpId = kart.stokErpId;
    // A placeholder position; satirlariNumarala numbers the lines by their place in the list.
    l.satirNo = 1;
    l.miktar = miktar;
    l.birimFiyat = birimFiyat;
    l.indirim1 = indirim1;
    // The card's sales VAT rate is used whatever the document kind; a card without one gives 0.
    l.kdvOrani = double(kart.kdvSatis.value_or(0));
    l.stokKodu = kart.kod;
    l.stokAdi = kart.aciklama;
    l.birimAdi = kart.birimAciklamasi;
    return satirHesapla(l);
}

void satirlariNumarala(QList<TblSiparisDetay> &lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        lines[i].satirNo = i + 1;
}

// Adds up the figures stored on the lines, so each line must have gone through its line rule after
// its last change. The meaning of netToplam, with or without VAT, follows from that rule.
Toplamlar toplamlar(const QList<TblSiparisDetay> &lines)
{
    Toplamlar t;
    for (const TblSiparisDetay &l : lines) {
        t.araToplam += l.toplam;
        t.indirimToplam += l.indirimToplam;
        t.kdvToplam += l.kdvTutari;
        t.netToplam += l.netToplam;
        // Worked out afresh from quantity and price: the total with VAT as if there were no
        // discounts, so 2 at 100 with 20 percent VAT adds 240.
        const double x = l.miktar * l.birimFiyat;
        t.rawGenelToplam += x + l.kdvOrani * x / 100;
    }
    return t;
}

void toplamlariYaz(TblSiparis &header, const Toplamlar &t)
{
    header.araToplam = t.araToplam;
    header.kdvToplam = t.kdvToplam;
    header.indirimToplam = t.indirimToplam;
    header.netToplam = t.netToplam;
}

// ---- what a line may carry ----

QString indirimHatasi(const QString &alan, double oran)
{
    // Both ends are allowed, and NaN fails the comparisons, so it is reported too. An empty text
    // means the rate is fine.
    return oran >= 0 && oran <= 100 ? QString() : alan + u" %0 ile %100 arasında olmalı."_s;
}

bool iadeMi(int islemTur, int fisTur)
{
    // Orders are excluded because their fisTur 2 is a sales order, not a return.
    return islemTur != siparis && (fisTur == 2 || fisTur == 3);
}

// The line's amount with VAT, calculated from its inputs and not from stored totals, so it is the
// same whichever line rule filled the line.
double satirTutari(const TblSiparisDetay &l)
{
    return satirNet(l) * (1 + l.kdvOrani / 100);
}

// Reports the first line that fails and stops there; the document's total is judged only when no
// line failed. An empty text means nothing is negative.
QString eksiTutarHatasi(const QList<Tutar> &satirlar)
{
    double toplam = 0;
    for (const Tutar &s : satirlar) {
        if (kurus(s.tutar) < 0)
            return u"Satırın tutarı eksi olamaz: "_s + s.ad + u" ("_s + Ortak::formatMoney(s.tutar) + u" ₺)."_s;
        toplam += s.tutar;
    }
    return kurus(toplam) < 0 ? u"Belgenin toplamı eksi olamaz ("_s + Ortak::formatMoney(toplam) + u" ₺)."_s : QString();
}

QString eksiTutarHatasi(const QList<TblSiparisDetay> &lines)
{
    QList<Tutar> tutarlar;
    tutarlar.reserve(lines.size());
    for (const TblSiparisDetay &l : lines) {
        QString ad = l.stokAdi.value_or(QString());
        if (ad.isEmpty())
            ad = l.stokKodu.value_or(QString());
        // One entry is appended per line, so the size plus one is this line's position counted
        // from 1.
        if (ad.isEmpty())
            ad = QString::number(tutarlar.size() + 1) + u". satır"_s;
        tutarlar.append({ ad, satirTutari(l) });
    }
    return eksiTutarHatasi(tutarlar);
}

// A return skips the check for negative amounts. Otherwise a failure also shows the message, so
// the caller needs only the result.
bool gidebilir(const QList<TblSiparisDetay> &lines, bool iade)
{
    const QString hata = iade ? QString() : eksiTutarHatasi(lines);
    if (!hata.isEmpty())
        NuvDialogs::showSnackBar(u"Uyarı"_s, hata, NuvDialogs::orange);
    return hata.isEmpty();
}

// ---- price lookup ----

std::optional<double> fiyatCevabi(const Json &answer, double kdvOrani)
{
    if (!answer.is_object() || Api::refused(answer))
        return std::nullopt;
    const Json *ro = json::member(answer, "resultObject");
    if (!ro || !ro->is_object())
        return std::nullopt;
    // A missing or null price counts as 0, while one that can't be read or isn't finite gives
    // nothing; the caller can so tell a zero price from a failed lookup.
    double fiyat = 0;
    if (const Json *f = json::member(*ro, "fiyat"); f && !f->is_null()) {
        const std::optional<double> okunan = Api::number(*ro, "fiyat");
        if (!okunan || !std::isfinite(*okunan))
            return std::nullopt;
        fiyat = *okunan;
    }
    // A price that includes VAT is brought back to the net price the line rules expect: 120 at 20
    // percent becomes 100.
    if (Api::integer(*ro, "kdvDahil") == 1 && kdvOrani > 0)
        fiyat = fiyat / (kdvOrani / 100 + 1);
    return fiyat;
}

QCoro::Task<std::optional<double>> stokFiyatGetir(qint64 stokId, qint64 cariId, int fiyatTipi, double kdvOrani)
{
    JsonObject body;
    body["stokId"] = stokId;
    body["cariId"] = cariId;
    body["fiyatTipi"] = fiyatTipi;
    // The call shows neither overlay nor alert; a failure comes back as an empty result, which
    // fiyatVeyaSifir can turn into a message.
    auto call = Api::call(Paths::stokFiyatGetir, std::move(body), { .showLoading = false, .alerts = false });
    const Json answer = co_await std::move(call);
    co_return fiyatCevabi(answer, kdvOrani);
}

// A price of 0 that the service did give is returned without a message; only an empty one warns
// and falls back to 0.
double fiyatVeyaSifir(const std::optional<double> &fiyat, const QString &stokAdi)
{
    if (fiyat)
        return *fiyat;
    NuvDialogs::showSnackBar(u"Fiyat alınamadı"_s, (stokAdi.isEmpty() ? u"Ürün"_s : stokAdi) + u" 0,00 ₺ fiyatla eklendi."_s,
        NuvDialogs::orange, 3000);
    return 0;
}

// ---- document actions ----

QList<TblSiparisDetay> topluIndirim(const QList<TblSiparisDetay> &lines, double a, double b, double c, double e)
{
    return topluIndirimKural(lines, a, b, c, e, satirHesapla);
}

QList<TblSiparisDetay> topluIndirimKural(const QList<TblSiparisDetay> &lines, double a, double b, double c, double e,
    TblSiparisDetay (*kural)(const TblSiparisDetay &))
{
    // Four rates go into a line's three slots, so the first and the last are merged by
    // compounding: 10 and 5 percent become (1 - 0.9 * 0.95) * 100 = 14.5. The line's earlier
    // discounts are replaced, and kural then recalculates its totals.
    const double d1 = (1 - (1 - a / 100) * (1 - e / 100)) * 100;
    QList<TblSiparisDetay> out;
    out.reserve(lines.size());
    for (const TblSiparisDetay &l : lines)
        out.append(kural(l.copyWith({ .indirim1 = d1, .indirim2 = b, .indirim3 = c })));
    return out;
}

// Gives each stock item the plain average of its lines' unit prices, not weighted by quantity:
// unit prices 90 and 100 average 95. stokIdler keeps the order of first appearance, which the
// hashes don't; lines without a stokId are left out.
SatisFiyatlari satisFiyatlari(const QList<TblSiparisDetay> &lines)
{
    SatisFiyatlari out;
    QHash<qint64, double> toplam;
    QHash<qint64, int> adet;
    for (const TblSiparisDetay &l : lines) {
        if (!l.stokId)
            continue;
        // Takes VAT back out, so netToplam must be the one satirHesapla gives: 216 at 20 percent
        // for 2 pieces is 216 / 1.2 / 2 = 90.
        const double u = l.miktar > 0 ? l.netToplam / (1 + l.kdvOrani / 100) / l.miktar : 0;
        if (!adet.contains(*l.stokId))
            out.stokIdler.append(*l.stokId);
        toplam[*l.stokId] += u;
        adet[*l.stokId] += 1;
    }
    for (qint64 id : out.stokIdler)
        out.fiyatlar.insert(id, toplam.value(id) / adet.value(id));
    return out;
}

std::optional<RiskUyarisi> riskUyarisi(const TblCariKart &cari, double genelToplam)
{
    const double limit = cari.cariRiskLimiti.value_or(0);
    const qint64 kontrol = cari.cariRiskAsimKontrol.value_or(0);
    // A limit of 0, or a missing one, means no limit is kept.
    if (limit <= 0)
        return std::nullopt;
    const double bakiye = cari.bakiye.value_or(0);
    // A negative balance counts as 0 and doesn't widen the limit: balance -200, document 1100 and
    // limit 1000 exceed it by 100. A debt exactly at the limit passes.
    const double borc = std::max(bakiye, 0.0) + genelToplam;
    if (borc <= limit)
        return std::nullopt;
    auto para = [](double v) { return Ortak::formatMoney(v); };
    // Level 1 asks whether to go on and level 2 refuses; any other control value gives no warning
    // even above the limit.
    if (kontrol == 1) {
        return RiskUyarisi { 1, u"Risk Limiti Aşıldı"_s,
            u"Risk Limit: "_s + para(limit) + u" ₺\nMevcut Borç: "_s + para(bakiye) + u" ₺\nFatura: "_s + para(genelToplam)
                + u" ₺\n\n⚠️ Aşım: "_s + para(borc - limit) + u" ₺\n\nDevam etmek istiyor musunuz?"_s };
    }
    if (kontrol == 2) {
        return RiskUyarisi { 2, u"İşlem Durduruldu"_s,
            u"Risk Limit: "_s + para(limit) + u" ₺\nToplam Borç: "_s + para(borc) + u" ₺\n\nAşım: "_s + para(borc - limit)
                + u" ₺\n\nBu müşteri için işlem yapılamaz!"_s };
    }
    return std::nullopt;
}

// ---- texts ----

QStringList indirimMetinleri(const TblSiparisDetay &line)
{
    QStringList out;
    if (!(line.indirimToplam > 0))
        return out;
    const double d[] = { line.indirim1, line.indirim2, line.indirim3 };
    for (int i = 0; i < 3; ++i) {
        // The label keeps the slot's number, so rates 10, 0 and 5 give "İnd.1" and "İnd.3". Rates
        // are rounded to whole percents with halves going up: 14.5 shows as 15.
        if (d[i] > 0)
            out.append(u"İnd.%1: "_s.arg(i + 1) + Ortak::formatPercent(std::floor(d[i] + 0.5), 0));
    }
    return out;
}

QString kisaSayi(double value)
{
    // realText has no text for an infinity or NaN.
    return std::isfinite(value) ? QString::fromStdString(json::realText(value)) : *json::shortText(value);
}

} // namespace Belge
