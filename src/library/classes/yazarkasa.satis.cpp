#include "library/classes/yazarkasa.satis.h"

#include "library/classes/bridge.istemci.h"

#include <cmath>

using namespace Qt::StringLiterals;

qint64 YazarkasaSatis::yuvarla(double value)
{
    return json::truncatedInt(std::round(value)).value_or(0);
}

int YazarkasaSatis::bolum(double kdvOrani)
{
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

JsonObject YazarkasaSatis::kalem(const QString &name, double kdvliTutar, double miktar, double birimFiyat, double kdvOrani)
{
    const double fiyat = miktar > 0.009 ? kdvliTutar / miktar : birimFiyat * (1 + kdvOrani / 100.0);
    JsonObject item;
    item["name"] = json::fromQString(name);
    item["unitPrice"] = yuvarla(fiyat * 100);
    item["multiplier"] = yuvarla(miktar * 1000);
    item["discountRate"] = 0;
    item["discountAmount"] = 0;
    item["section"] = bolum(kdvOrani);
    item["unit"] = 0;
    return item;
}

JsonArray YazarkasaSatis::perakendeKalemleri(const QList<TblSiparisDetay> &satirlar)
{
    JsonArray items;
    for (const TblSiparisDetay &s : satirlar) {
        items.push_back(kalem(s.stokAdi.value_or(QString()), s.netToplam + s.kdvTutari,
            s.miktar, s.birimFiyat, s.kdvOrani));
    }
    return items;
}

namespace {
double sayi(const Json &row, std::string_view key, double fallback)
{
    const Json *v = json::member(row, key);
    return v ? json::numberOf(*v).value_or(fallback) : fallback;
}
} // namespace

JsonArray YazarkasaSatis::restoranKalemleri(const JsonArray &satirlar)
{
    JsonArray items;
    for (const Json &row : satirlar) {
        if (sayi(row, "satirIkramIptalDurum", 0) != 0)
            continue;
        items.push_back(kalem(json::stringOr(row, "stokAdi"), sayi(row, "kdvliTutar", 0), sayi(row, "miktar", 1),
            sayi(row, "birimFiyat", 0), sayi(row, "kdvOrani", 0)));
    }
    return items;
}

JsonArray YazarkasaSatis::odemeler(const QList<OdemeParcasi> &parcalar, double paraUstu, double genelToplam, int odemeTuru)
{
    JsonArray payments;
    if (!parcalar.isEmpty()) {
        QList<double> tutarlar;
        for (const OdemeParcasi &p : parcalar)
            tutarlar.append(p.tutar);
        double kalan = paraUstu > 0.009 ? paraUstu : 0.0;
        for (qsizetype i = parcalar.size() - 1; i >= 0 && kalan > 0.009; --i) {
            if (parcalar[i].tip != OdemeTipi::nakit)
                continue;
            const double pay = std::min(kalan, tutarlar[i]);
            tutarlar[i] -= pay;
            kalan -= pay;
        }
        for (qsizetype i = 0; i < parcalar.size(); ++i) {
            const qint64 kurus = yuvarla(tutarlar[i] * 100);
            if (kurus <= 0)
                continue;
            JsonObject p;
            p["paymentType"] = parcalar[i].tip == OdemeTipi::nakit ? "nakit" : "kredi";
            p["amountKurus"] = kurus;
            payments.push_back(p);
        }
        if (!payments.empty()) {
            const qint64 toplam = yuvarla(genelToplam * 100);
            qint64 sum = 0;
            for (const Json &p : payments)
                sum += p.at("amountKurus").as_int64();
            Json &last = payments.back().as_object()["amountKurus"];
            if (sum != toplam && last.as_int64() + (toplam - sum) > 0)
                last = last.as_int64() + (toplam - sum);
        }
    }
    if (payments.empty()) {
        JsonObject p;
        p["paymentType"] = odemeTuru == 1 ? "nakit" : "kredi";
        p["amountKurus"] = yuvarla(genelToplam * 100);
        payments.push_back(p);
    }
    return payments;
}

Json YazarkasaSatis::params(const JsonArray &items, const JsonArray &payments)
{
    JsonObject params;
    params["withInvoice"] = false;
    params["items"] = items;
    params["payments"] = payments;
    params["paymentType"] = payments.empty() ? Json(nullptr) : payments.front().at("paymentType");
    return params;
}

QCoro::Task<JsonObject> YazarkasaSatis::gonder(QString host, int port, QString id, JsonArray items, JsonArray payments)
{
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
    co_return failure;
}
