#include "pages/belge/toplu.indirim.belge.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/services/api.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace TopluIndirimBelge {

namespace {

double sayi(const Json &line, std::string_view key)
{
    return Api::number(line, key).value_or(0.0);
}

// The line's amounts from its quantity, unit price, discounts 1 to 3 and VAT rate.
void hesapla(JsonObject &line)
{
    const Json l = line;
    const double miktar = sayi(l, "miktar");
    const double birimFiyat = sayi(l, "birimFiyat");
    const double toplam = miktar * birimFiyat;
    const double net = miktar
        * (birimFiyat * (1 - sayi(l, "indirim1") / 100) * (1 - sayi(l, "indirim2") / 100)
            * (1 - sayi(l, "indirim3") / 100));
    const double kdvTutari = sayi(l, "kdvOrani") * net / 100;
    line["toplam"] = toplam;
    line["indirimToplam"] = toplam - net;
    line["kdvTutari"] = kdvTutari;
    line["netToplam"] = net + kdvTutari;
}

} // namespace

double genelToplam(const JsonArray &fisDetaylar)
{
    double toplam = 0;
    for (const Json &line : fisDetaylar)
        toplam += sayi(line, "netToplam");
    return toplam;
}

double rawGenelToplam(const JsonArray &fisDetaylar)
{
    double toplam = 0;
    for (const Json &line : fisDetaylar) {
        const double x = sayi(line, "miktar") * sayi(line, "birimFiyat");
        toplam += x + sayi(line, "kdvOrani") * x / 100;
    }
    return toplam;
}

JsonArray uygula(const JsonArray &fisDetaylar, double a, double b, double c, double e)
{
    const double d1 = (1 - (1 - a / 100) * (1 - e / 100)) * 100;
    JsonArray out;
    out.reserve(fisDetaylar.size());
    for (const Json &line : fisDetaylar) {
        JsonObject l = line.is_object() ? line.as_object() : JsonObject();
        l["indirim1"] = d1;
        l["indirim2"] = b;
        l["indirim3"] = c;
        hesapla(l);
        out.push_back(std::move(l));
    }
    return out;
}

bool yetkiVar()
{
    return !Yetki::kapali(u"Iskonto1Uygulayabilsin"_s) && !Yetki::kapali(u"Iskonto2Uygulayabilsin"_s)
        && !Yetki::kapali(u"Iskonto3Uygulayabilsin"_s);
}

QCoro::Task<std::optional<JsonArray>> topluIskontoUygula(JsonArray fisDetaylar)
{
    if (!yetkiVar()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"İskonto uygulama yetkiniz bulunmuyor."_s, NuvDialogs::orange);
        co_return std::nullopt;
    }
    if (fisDetaylar.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Satır bulunmuyor"_s, NuvDialogs::orange);
        co_return std::nullopt;
    }
    // The action runs while the dialog is still open; the lines are handed back once it has closed.
    auto sonuc = std::make_shared<std::optional<JsonArray>>();
    auto dialog = TopluIndirimDialog::goster(genelToplam(fisDetaylar), rawGenelToplam(fisDetaylar),
        [sonuc, fisDetaylar](double a, double b, double c, double e) { *sonuc = uygula(fisDetaylar, a, b, c, e); });
    co_await std::move(dialog);
    if (*sonuc)
        NuvDialogs::showSnackBar(u"Başarılı"_s, u"Toplu indirim uygulandı."_s, NuvDialogs::green);
    co_return std::move(*sonuc);
}

} // namespace TopluIndirimBelge
