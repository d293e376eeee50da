#include "pages/belge/toplu.indirim.belge.h"

#include "library/classes/belge.model.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/models/tbl.siparis.detay.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace TopluIndirimBelge {

namespace {

QList<TblSiparisDetay> kayitlar(const JsonArray &fisDetaylar)
{
    QList<TblSiparisDetay> out;
    out.reserve(qsizetype(fisDetaylar.size()));
    for (const Json &line : fisDetaylar)
        out.append(TblSiparisDetay::fromJson(line));
    return out;
}

} // namespace

double genelToplam(const JsonArray &fisDetaylar)
{
    return Belge::toplamlar(kayitlar(fisDetaylar)).netToplam;
}

double rawGenelToplam(const JsonArray &fisDetaylar)
{
    return Belge::toplamlar(kayitlar(fisDetaylar)).rawGenelToplam;
}

JsonArray uygula(const JsonArray &fisDetaylar, double a, double b, double c, double e)
{
    const QList<TblSiparisDetay> yeni = Belge::topluIndirim(kayitlar(fisDetaylar), a, b, c, e);
    JsonArray out;
    out.reserve(fisDetaylar.size());
    for (qsizetype i = 0; i < yeni.size(); ++i) {
        // Only the discounts and the amounts change; every other member stays as it came.
        const Json &line = fisDetaylar[size_t(i)];
        JsonObject l = line.is_object() ? line.as_object() : JsonObject();
        const TblSiparisDetay &y = yeni[i];
        l["indirim1"] = y.indirim1;
        l["indirim2"] = y.indirim2;
        l["indirim3"] = y.indirim3;
        l["toplam"] = y.toplam;
        l["indirimToplam"] = y.indirimToplam;
        l["kdvTutari"] = y.kdvTutari;
        l["netToplam"] = y.netToplam;
        out.push_back(std::move(l));
    }
    return out;
}

bool yetkiVar()
{
    return !Yetki::kapali(u"Iskonto1Uygulayabilsin"_s) && !Yetki::kapali(u"Iskonto2Uygulayabilsin"_s)
        && !Yetki::kapali(u"Iskonto3Uygulayabilsin"_s);
}

namespace {

// The flow of the menu entry over either form of the lines: the rights, "Satır bulunmuyor", the
// dialog over the totals, the new lines from `apply` once it has closed, the message.
template <class Lines, class Apply>
QCoro::Task<std::optional<Lines>> akis(Lines satirlar, Belge::Toplamlar toplam, Apply apply)
{
    if (!yetkiVar()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"İskonto uygulama yetkiniz bulunmuyor."_s, NuvDialogs::orange);
        co_return std::nullopt;
    }
    if (satirlar.empty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Satır bulunmuyor"_s, NuvDialogs::orange);
        co_return std::nullopt;
    }
    // The action runs while the dialog is still open; the lines are handed back once it has closed.
    auto sonuc = std::make_shared<std::optional<Lines>>();
    auto dialog = TopluIndirimDialog::goster(toplam.netToplam, toplam.rawGenelToplam,
        [sonuc, satirlar, apply](double a, double b, double c, double e) { *sonuc = apply(satirlar, a, b, c, e); });
    co_await std::move(dialog);
    if (*sonuc)
        NuvDialogs::showSnackBar(u"Başarılı"_s, u"Toplu indirim uygulandı."_s, NuvDialogs::green);
    co_return std::move(*sonuc);
}

} // namespace

QCoro::Task<std::optional<JsonArray>> topluIskontoUygula(JsonArray fisDetaylar)
{
    const Belge::Toplamlar toplam = Belge::toplamlar(kayitlar(fisDetaylar));
    return akis(std::move(fisDetaylar), toplam, &uygula);
}

QCoro::Task<std::optional<QList<TblSiparisDetay>>> topluIskontoUygula(QList<TblSiparisDetay> satirlar)
{
    const Belge::Toplamlar toplam = Belge::toplamlar(satirlar);
    return akis(std::move(satirlar), toplam, &Belge::topluIndirim);
}

} // namespace TopluIndirimBelge
