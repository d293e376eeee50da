/*
 * Turns the lines and payments of a sale into the JSON request for a fiscal register and sends it
 * through the bridge. The item builders pass each line they keep to kalem, and odemeler works out
 * the payment entries; both scale their doubles to integers through yuvarla and answer a refusal
 * text when a number does not fit. gonder joins the two arrays with params and makes the exchange,
 * and belirsiz reads the reply it gives. The class holds no state, so a caller has to check both
 * results for a refusal before handing their arrays to gonder.
 */
#include "library/classes/yazarkasa.satis.h"

#include "library/classes/bridge.istemci.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

std::optional<qint64> YazarkasaSatis::yuvarla(double value)
{
    // The range is tested on the rounded double, before the cast, because converting a NaN or a
    // double outside qint64 is undefined behaviour.
    const double r = std::round(value);
    // NaN fails the comparison.
    if (!(std::fabs(r) <= double(kAzamiDeger)))
        return std::nullopt;
    return qint64(r);
}

int YazarkasaSatis::bolum(double kdvOrani)
{
    // The fraction is dropped before the match, so 10.9 falls in section 3; a rate that gives no
    // integer counts as 0 and takes the default section.
    switch (json::truncatedInt(kdvOrani).value_or(0)) {
    case 1:
        return 2;
    case 10:
        return 3;
    case 20:
        return 4;
    default:
        return 1;
    }
}

QString YazarkasaSatis::sinirDisi(const QString &ne)
{
    return u"Yazarkasaya gönderilemez: "_s + ne + u" yazarkasanın alabileceği sınırın dışında."_s;
}

QString YazarkasaSatis::satirSinirDisi(int sira, const QString &ad, const QString &alan, const QString &deger)
{
    return sinirDisi(QString::number(sira) + u". satırın ("_s + ad + u") "_s + alan + u" ("_s + deger + u")"_s);
}

QString YazarkasaSatis::toplamSinirDisi(double genelToplam)
{
    return sinirDisi(u"satış toplamı ("_s + sayiMetni(genelToplam) + u" ₺)"_s);
}

QString YazarkasaSatis::sayiMetni(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

CihazSonucu<JsonObject> YazarkasaSatis::kalem(
    const QString &name, double kdvliTutar, double miktar, double birimFiyat, double kdvOrani, int sira)
{
    // The price is worked back from the VAT-inclusive amount: 45.00 for a quantity of 1.5 gives
    // 30.00, sent as unitPrice 3000 with multiplier 1500. The threshold keeps a zero or tiny
    // quantity out of the division; a quantity of 0 at birimFiyat 10 and 20 percent VAT gives
    // 12.00, sent as 1200.
    const double fiyat = miktar > 0.009 ? kdvliTutar / miktar : birimFiyat * (1 + kdvOrani / 100.0);
    const std::optional<qint64> unitPrice = yuvarla(fiyat * 100);
    const std::optional<qint64> multiplier = yuvarla(miktar * 1000);
    // The quantity is tested first, so a line with both values out of range is refused for its
    // quantity. A NaN quantity ends here too, after taking the birimFiyat branch above.
    if (!multiplier)
        return CihazSonucu<JsonObject>::hatali(satirSinirDisi(sira, name, u"miktarı"_s, sayiMetni(miktar)));
    if (!unitPrice)
        return CihazSonucu<JsonObject>::hatali(satirSinirDisi(sira, name, u"birim fiyatı"_s, sayiMetni(fiyat) + u" ₺"_s));
    JsonObject item;
    item["name"] = json::fromQString(name);
    item["unitPrice"] = *unitPrice;
    item["multiplier"] = *multiplier;
    item["discountRate"] = 0;
    item["discountAmount"] = 0;
    item["section"] = bolum(kdvOrani);
    item["unit"] = 0;
    return CihazSonucu<JsonObject>::basarili(std::move(item));
}

namespace {

// Items in order; the first that cannot be carried refuses them all.
template <class Satirlar, class Kalem> CihazSonucu<JsonArray> kalemler(const Satirlar &satirlar, Kalem kalem)
{
    JsonArray items;
    int sira = 0;
    for (const auto &satir : satirlar) {
        ++sira;
        // Two levels of answer: an empty optional leaves the line out, while a result that tests
        // false is a refusal and ends the loop, dropping the items gathered so far.
        std::optional<CihazSonucu<JsonObject>> k = kalem(satir, sira);
        if (!k)
            continue;
        if (!*k)
            return CihazSonucu<JsonArray>::hatali(k->hata);
        items.push_back(std::move(*k->deger));
    }
    return CihazSonucu<JsonArray>::basarili(std::move(items));
}

// A missing member and one that numberOf cannot read both give the fallback, so callers cannot
// tell them apart.
double sayi(const Json &row, std::string_view key, double fallback)
{
    const Json *v = json::member(row, key);
    return v ? json::numberOf(*v).value_or(fallback) : fallback;
}

} // namespace

CihazSonucu<JsonArray> YazarkasaSatis::perakendeKalemleri(const QList<TblSiparisDetay> &satirlar)
{
    return kalemler(satirlar, [](const TblSiparisDetay &s, int sira) -> std::optional<CihazSonucu<JsonObject>> {
        return kalem(s.stokAdi.value_or(QString()), s.netToplam + s.kdvTutari, s.miktar, s.birimFiyat, s.kdvOrani, sira);
    });
}

CihazSonucu<JsonArray> YazarkasaSatis::restoranKalemleri(const JsonArray &satirlar)
{
    return kalemler(satirlar, [](const Json &row, int sira) -> std::optional<CihazSonucu<JsonObject>> {
        if (sayi(row, "satirIkramIptalDurum", 0) != 0)
            return std::nullopt;
        return kalem(json::stringOr(row, "stokAdi"), sayi(row, "kdvliTutar", 0), sayi(row, "miktar", 1),
            sayi(row, "birimFiyat", 0), sayi(row, "kdvOrani", 0), sira);
    });
}

CihazSonucu<JsonArray> YazarkasaSatis::restoranKalemleri(const QList<TblCrSiparisDetay> &satirlar)
{
    return kalemler(satirlar, [](const TblCrSiparisDetay &d, int sira) -> std::optional<CihazSonucu<JsonObject>> {
        if (d.durum() != 0)
            return std::nullopt;
        // Absent fields get the same defaults as in the JSON overload: quantity 1, the other
        // numbers 0.
        return kalem(d.stokAdi.value_or(QString()), d.kdvliTutar.value_or(0), d.miktar.value_or(1), d.birimFiyat.value_or(0),
            d.kdvOrani.value_or(0), sira);
    });
}

CihazSonucu<JsonArray> YazarkasaSatis::odemeler(
    const QList<OdemeParcasi> &parcalar, double paraUstu, double genelToplam, int odemeTuru)
{
    // Worked out here but tested only where it is used, so a part that cannot be carried is
    // refused before the total is.
    const std::optional<qint64> toplam = yuvarla(genelToplam * 100);
    JsonArray payments;
    if (!parcalar.isEmpty()) {
        QList<double> tutarlar;
        for (const OdemeParcasi &p : parcalar)
            tutarlar.append(p.tutar);
        double kalan = paraUstu > 0.009 ? paraUstu : 0.0;
        // Change is taken from the cash parts, last to first. With cash 50, card 30, cash 20 and
        // change 25, the last part gives 20 and the first gives 5, leaving 45, 30 and 0; the
        // emptied part is then dropped below.
        for (qsizetype i = parcalar.size() - 1; i >= 0 && kalan > 0.009; --i) {
            if (parcalar[i].tip != OdemeTipi::nakit)
                continue;
            const double pay = std::min(kalan, tutarlar[i]);
            tutarlar[i] -= pay;
            kalan -= pay;
        }
        for (qsizetype i = 0; i < parcalar.size(); ++i) {
            // At 0 or below a part is not sent (NaN goes on to be refused).
            if (std::round(tutarlar[i] * 100) <= 0)
                continue;
            const std::optional<qint64> kurus = yuvarla(tutarlar[i] * 100);
            if (!kurus)
                return CihazSonucu<JsonArray>::hatali(
                    sinirDisi(QString::number(i + 1) + u". ödeme parçasının tutarı ("_s + sayiMetni(tutarlar[i]) + u" ₺)"_s));
            JsonObject p;
            p["paymentType"] = parcalar[i].tip == OdemeTipi::nakit ? "nakit" : "kredi";
            p["amountKurus"] = *kurus;
            payments.push_back(p);
        }
        if (!payments.empty()) {
            if (!toplam)
                return CihazSonucu<JsonArray>::hatali(toplamSinirDisi(genelToplam));
            // Parts are rounded one by one, so their sum can miss the total: three parts of 3.33
            // make 999 against 1000, and the last entry becomes 334. The correction is skipped
            // when it would bring that entry to zero or below.
            qint64 sum = 0;
            for (const Json &p : payments)
                sum += p.at("amountKurus").as_int64();
            Json &last = payments.back().as_object()["amountKurus"];
            if (sum != *toplam && last.as_int64() + (*toplam - sum) > 0)
                last = last.as_int64() + (*toplam - sum);
        }
    }
    // Also reached when parts were given but none was left to send, for instance after change used
    // up the cash.
    if (payments.empty()) {
        if (!toplam)
            return CihazSonucu<JsonArray>::hatali(toplamSinirDisi(genelToplam));
        JsonObject p;
        p["paymentType"] = odemeTuru == 1 ? "nakit" : "kredi";
        p["amountKurus"] = *toplam;
        payments.push_back(p);
    }
    return CihazSonucu<JsonArray>::basarili(std::move(payments));
}

Json YazarkasaSatis::params(const JsonArray &items, const JsonArray &payments)
{
    JsonObject params;
    params["withInvoice"] = false;
    params["items"] = items;
    params["payments"] = payments;
    // Repeats the type of the first entry, so the order of the payments matters here: cash
    // followed by card gives "nakit".
    params["paymentType"] = payments.empty() ? Json(nullptr) : payments.front().at("paymentType");
    return params;
}

QCoro::Task<JsonObject> YazarkasaSatis::gonder(QString host, int port, QString id, JsonArray items, JsonArray payments)
{
    // Nothing has been sent at this point, so the refusal carries no "belirsiz" member and
    // belirsiz answers false for it.
    if (payments.size() > size_t(BridgeIstemci::kAzamiOdeme)) {
        JsonObject refusal;
        refusal["ok"] = false;
        refusal["error"] = json::fromQString(u"En fazla "_s + QString::number(BridgeIstemci::kAzamiOdeme)
            + u" ödeme parçası gönderilebilir (gönderilen: "_s + QString::number(payments.size()) + u")."_s);
        co_return refusal;
    }
    const QString cmd = u"sale_transaction"_s;
    const Json body = params(items, payments);
    // The call is made before the co_await: g++ 12 destroys the arguments of a call inside a
    // co_await expression twice.
    auto task = BridgeIstemci::degis(host, port, cmd, body, [id] { return id; }, BridgeIstemci::zamanAsimi(cmd, body));
    const BridgeIstemci::Yanit y = co_await std::move(task);
    if (y.yanit)
        co_return *y.yanit;
    JsonObject failure;
    failure["ok"] = false;
    failure["error"] = json::fromQString(u"Yazarkasa iletişim hatası: "_s + y.hata);
    // Without a connection no request reached the register, so the mark is left off.
    if (!y.baglanamadi)
        failure["belirsiz"] = true;
    co_return failure;
}

bool YazarkasaSatis::belirsiz(const JsonObject &reply)
{
    // A reply from the bridge is passed on as it came, so the member may be absent or of another
    // type; both read as false, and the type is tested before get_bool.
    const auto it = reply.find("belirsiz");
    return it != reply.end() && it->value().is_bool() && it->value().get_bool();
}
