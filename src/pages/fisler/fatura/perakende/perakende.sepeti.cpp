/*
 * Turns stock cards, basket lines and scale readings into the amounts and texts the retail screen
 * shows, each function working from its arguments with no state kept between calls. A card becomes
 * a line in yeniSatir, and the amounts computed there are what toplamlar adds up and kartMetni
 * formats. The catalogue stays in JSON: kategoriler and filtrele read a card's category through
 * one helper, so a category listed by the first finds its cards in the second. The scale texts
 * share one range check, tartim, so the indicator and the refusal agree on what counts as a
 * weight.
 */
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"

#include "library/classes/belge.model.h"
#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/models/model.helpers.h"

#include <QLocale>

#include <cmath>
#include <deque>
#include <numeric>
#include <string>
#include <unordered_set>
#include <utility>

using namespace Qt::StringLiterals;

namespace Perakende {

TblSiparisDetay yeniSatir(const TblStokKart &kart, double birimFiyat, double miktar,
    std::optional<double> cariIndirimOrani, qint64 fisId, qint64 satirNo)
{
    TblSiparisDetay l = Belge::stoktanSatir(kart, birimFiyat, miktar, cariIndirimOrani.value_or(0), fisId);
    l.satirNo = satirNo;
    // The recalculation comes last because it has to see the finished line; its result, not the
    // line built above, is what the basket gets.
    return Belge::perakendeSatirHesapla(l);
}

Toplamlar toplamlar(const QList<TblSiparisDetay> &lines)
{
    Toplamlar t;
    for (const TblSiparisDetay &l : lines) {
        t.araToplam += l.netToplam;
        t.kdvToplam += l.kdvTutari;
        t.iskontoToplam += l.indirimToplam;
        t.miktarToplam += l.miktar;
        // Taken from quantity and price, so discounts do not lower it. Two pieces at 100 with 20%
        // VAT add 240 here, while a line discounted to netToplam 180 and kdvTutari 36 adds only
        // 216 to genelToplam.
        t.rawGenelToplam += l.miktar * l.birimFiyat * (1 + l.kdvOrani / 100);
    }
    t.genelToplam = t.araToplam + t.kdvToplam;
    return t;
}

double kdvDahilFiyat(const TblSiparisDetay &line)
{
    return line.birimFiyat * (1 + line.kdvOrani / 100);
}

double kdvHaricFiyat(const TblSiparisDetay &cevap, double gosterilen, const TblSiparisDetay &eski)
{
    // The tolerance grows with the price and never drops below 1e-9, so rounding in the last
    // digits does not count as an edit. A changed VAT rate skips this shortcut, because the shown
    // price must then be split by the new rate.
    if (cevap.kdvOrani == eski.kdvOrani && std::abs(cevap.birimFiyat - gosterilen) < 1e-9 * qMax(1.0, std::abs(gosterilen)))
        return eski.birimFiyat;
    // The answer is a price with VAT: 120 at 20% goes back to 100. Without a positive rate there
    // is nothing to take out.
    return cevap.kdvOrani > 0 ? cevap.birimFiyat / (1 + cevap.kdvOrani / 100) : cevap.birimFiyat;
}

KartMetni kartMetni(const TblSiparisDetay &l)
{
    KartMetni k;
    k.onEk = QString::number(l.satirNo.value_or(0));
    // A line without a name falls back to its card id, as in "Stok #12", or "Stok #?" when that is
    // absent too.
    k.baslik = l.stokAdi ? *l.stokAdi : u"Stok #"_s + (l.stokId ? QString::number(*l.stokId) : u"?"_s);
    // A unit stays on the line of its number (no-break spaces).
    k.altSatirlar << l.stokKodu.value_or(QString()) + u"  ·  "_s + Ortak::formatQuantity(l.miktar) + u"\u00a0"_s
            + l.birimAdi.value_or(u"adet"_s) + u" × "_s + Ortak::formatMoney(kdvDahilFiyat(l)) + u"\u00a0₺"_s;
    k.rozetler = Belge::indirimMetinleri(l);
    // The same sum that toplamlar builds genelToplam from, so the rows add up to the basket's
    // total before rounding for display.
    k.sagUst = Ortak::formatMoney(l.netToplam + l.kdvTutari) + u" ₺"_s;
    k.sagOrta = u"KDV: "_s + Ortak::formatMoney(l.kdvTutari) + u" ₺"_s;
    if (l.indirimToplam > 0)
        k.sagAlt = u"-"_s + Ortak::formatMoney(l.indirimToplam) + u" ₺"_s;
    return k;
}

QString silmeLogu(const TblSiparisDetay &l, const QString &mail)
{
    // An absent text is logged as "null", which keeps it apart from an empty one. The price logged
    // below is the one without VAT, unlike the price in the basket row.
    const auto metin = [](const std::optional<QString> &v) { return v ? *v : u"null"_s; };
    return u"Satır silindi, "_s + mail + u" | "_s + metin(l.stokKodu) + u" | "_s + metin(l.stokAdi) + u" | "_s
        + Belge::kisaSayi(l.miktar) + u" "_s + metin(l.birimAdi) + u" | "_s + Belge::kisaSayi(l.birimFiyat) + u" ₺"_s;
}

namespace {

// A card's "ozelKod" as UTF-8: a text as it is, a number or truth value as its JSON text.
std::string_view perakendeOzelKod(const Json &kart, std::string &yer)
{
    const Json *v = json::member(kart, "ozelKod");
    if (!v)
        return {};
    // This view points into the card itself. The other return points into `yer`, so it holds only
    // until the next call writes there.
    if (v->is_string())
        return v->get_string();
    const std::optional<QString> metin = model::readText(v);
    yer = metin ? metin->toStdString() : std::string();
    return yer;
}

} // namespace

QStringList kategoriler(const JsonArray &stoklar)
{
    // "Tümü" is the first entry and is also marked as seen below, so a card with that very
    // category adds no second one.
    QStringList out { u"Tümü"_s };
    // Views into the cards' own texts (and into `yerler` for the few that are not texts).
    std::unordered_set<std::string_view> gorulen { std::string_view("Tümü") };
    // A deque leaves its elements in place when it grows. In a vector, short strings would move
    // and the views in `gorulen` would dangle.
    std::deque<std::string> yerler;
    std::string yer;
    for (const Json &k : stoklar) {
        const std::string_view kod = perakendeOzelKod(k, yer);
        if (kod.empty() || gorulen.contains(kod))
            continue;
        // Equal addresses mean the text lies in the scratch buffer, which the next card
        // overwrites, so it is copied first. A numeric code 5 takes this path; a text code is
        // viewed in the card.
        const std::string_view kalici = kod.data() == yer.data() ? std::string_view(yerler.emplace_back(yer)) : kod;
        gorulen.insert(kalici);
        out << json::toQString(kalici);
    }
    return out;
}

QList<int> filtrele(const JsonArray &stoklar, const QString &kategori)
{
    QList<int> out;
    const int n = int(stoklar.size());
    if (kategori == u"Tümü") {
        out.resize(n);
        std::iota(out.begin(), out.end(), 0);
        return out;
    }
    const std::string aranan = kategori.toStdString();
    std::string yer;
    // The member check keeps cards without the field out when an empty category is asked for,
    // since the helper reads a missing field as empty text.
    for (int i = 0; i < n; ++i)
        if (json::member(stoklar[i], "ozelKod") && perakendeOzelKod(stoklar[i], yer) == aranan)
            out << i;
    return out;
}

namespace {
// From each width on, that many columns.
constexpr std::pair<int, int> kGridEsikleri[] = { { 1600, 6 }, { 1300, 5 }, { 1000, 4 }, { 700, 3 }, { 0, 2 } };
} // namespace

int gridCount(int g)
{
    // Widest first, so the first width reached wins: 1300 gives 5 columns, 1299 gives 4. The
    // return after the loop serves a negative width.
    for (const auto &[esik, sutun] : kGridEsikleri)
        if (g >= esik)
            return sutun;
    return 2;
}

int gridCountGenisligi(int sutun)
{
    // The first entry with no more columns than asked: 5 gives 1300, 9 gives 1600, and 1 matches
    // none and gives 0.
    for (const auto &[esik, s] : kGridEsikleri)
        if (s <= sutun)
            return esik;
    return 0;
}

double sepetMiktari(const QList<TblSiparisDetay> &lines, qint64 stokId)
{
    double m = 0;
    // A card may stand on several lines, and their quantities add up. A line without a card id
    // matches nothing.
    for (const TblSiparisDetay &l : lines)
        if (l.stokId == stokId)
            m += l.miktar;
    return m;
}

QString rozetMetni(double miktar)
{
    return Ortak::formatQuantity(miktar);
}

bool teraziliMi(const TblStokKart &kart)
{
    return kart.ozelKod5 && kart.ozelKod5->trimmed() == u"1";
}

namespace {
// A reading a scale gives.
bool tartim(double kg)
{
    return std::isfinite(kg) && kg >= 0 && kg <= kAzamiKg;
}
} // namespace

std::optional<QString> agirlikHatasi(double kg)
{
    if (tartim(kg))
        return std::nullopt;
    const QString okunan = u"Terazinin bildirdiği ağırlık ("_s + kgMetni(kg) + u" kg)"_s;
    // Infinity fails the finite test and is called invalid, like a negative reading; only a real
    // number past the limit gets the limit message.
    if (std::isfinite(kg) && kg > kAzamiKg)
        return okunan + u" "_s + QString::number(kAzamiKg) + u" kg sınırının üstünde."_s;
    return okunan + u" geçersiz."_s;
}

QString kgMetni(double kg)
{
    // + 0.0: a negative zero shows as 0.
    return (tartim(kg) ? QString::number(kg + 0.0, 'f', 3) : QString::number(kg, 'g', QLocale::FloatingPointShortest))
        .replace(u'.', u',');
}

std::optional<double> agirlik(double kg)
{
    // Written as a negated comparison so that NaN, which fails it, also gives nothing.
    if (!(kg > 0.0005))
        return std::nullopt;
    return QString::number(kg, 'f', 3).toDouble();
}

QString hataMetni(const QString &text)
{
    QString t = text;
    const qsizetype i = t.indexOf(u"Exception: "_s);
    if (i >= 0)
        t.remove(i, 11);
    return t;
}

TeraziGostergesi teraziGostergesi(const std::optional<QString> &hata, const std::optional<TeraziOkuma> &okuma)
{
    using R = TeraziGostergesi::Renk;
    // The order decides what is shown: an error hides an older reading, and a reading out of range
    // is red even when the scale calls it stable.
    if (hata)
        return { u"Terazi yok"_s, *hata, R::kirmizi };
    if (!okuma)
        return { u"..."_s, u"Terazi okunuyor"_s, R::kirmizi };
    const QString kg = kgMetni(okuma->kg) + u" kg"_s;
    if (const std::optional<QString> red = agirlikHatasi(okuma->kg))
        return { kg, *red, R::kirmizi };
    return okuma->sabit ? TeraziGostergesi { kg, u"Sabit"_s, R::camgobegi } : TeraziGostergesi { kg, u"Değişiyor"_s, R::turuncu };
}

QString bridgeHost(const QString &ykIp)
{
    const QString h = ykIp.trimmed();
    return h.isEmpty() ? u"127.0.0.1"_s : h;
}

int bridgePort(const QString &ykPort)
{
    return BridgeIstemci::portNo(ykPort);
}

qint64 varsayilanCari(const Json *value)
{
    if (!value)
        return 0;
    if (value->is_int64())
        return value->get_int64();
    if (value->is_uint64())
        return json::intOf(*value).value_or(0);
    if (value->is_string()) {
        // The whole trimmed text must be a number: " 42 " gives 42, "4x" gives 0. A JSON number
        // with a fraction part, even 42.0, falls through to the 0 at the end.
        bool ok = false;
        const qint64 id = json::toQString(value->get_string()).trimmed().toLongLong(&ok);
        return ok ? id : 0;
    }
    return 0;
}

QString baslik(int fisTur)
{
    switch (fisTur) {
    case 1:
        return u"Satınalma Faturası"_s;
    case 3:
        return u"İade Faturası"_s;
    case 7:
    case 8:
        return u"Satış Faturası"_s;
    case 11:
        return u"Fire Fişi"_s;
    case 12:
        return u"Sarf Fişi"_s;
    case 13:
        return u"Üretim Fişi"_s;
    default:
        return u"Stok Fişi"_s;
    }
}

} // namespace Perakende
