/*
 * Maps service records and service types between JSON and their models, and runs the list, load,
 * save, delete and print calls on them. One table of keys and members drives both directions of
 * ServisModel, while the small type models are mapped by hand. The call coroutines await an Api
 * helper and reduce its answer to a plain list, optional or bool. Printing works on raw JSON
 * instead of ServisModel: yazdirmaHazirla fetches the material lines, yazdirmaVerisi computes the
 * amounts without any call, and the result goes to Tasarim.
 */
#include "pages/moduller/servis/models/servis.kayit.modeller.h"

#include "library/classes/tasarim.h"
#include "library/models/model.helpers.h"
#include "library/services/api.h"
#include "library/services/paths.servis.h"

using namespace Qt::StringLiterals;

namespace {

// Read by fromJson and written by toJson, so an entry here covers both directions. The strings are
// the keys used in the JSON and do not depend on the member names; the order is the order of
// writing.
constexpr auto servisFields = std::tuple {
    model::field("id", &ServisModel::id),
    model::field("tarih", &ServisModel::tarih),
    model::field("tahminiTeslimTarihi", &ServisModel::tahminiTeslimTarihi),
    model::field("servisNo", &ServisModel::servisNo),
    model::field("servisTipId", &ServisModel::servisTipId),
    model::field("servisTipi", &ServisModel::servisTipi),
    model::field("cariId", &ServisModel::cariId),
    model::field("musteriAciklama", &ServisModel::musteriAciklama),
    model::field("musteriTelefon", &ServisModel::musteriTelefon),
    model::field("urunId", &ServisModel::urunId),
    model::field("urunAciklamasi", &ServisModel::urunAciklamasi),
    model::field("plakaNo", &ServisModel::plakaNo),
    model::field("motorSasiNo", &ServisModel::motorSasiNo),
    model::field("ruhsatSeriNo", &ServisModel::ruhsatSeriNo),
    model::field("kmDegeri", &ServisModel::kmDegeri),
    model::field("marka", &ServisModel::marka),
    model::field("model", &ServisModel::model),
    model::field("seriNo", &ServisModel::seriNo),
    model::field("garantiDurumu", &ServisModel::garantiDurumu),
    model::field("garantiBelgesi", &ServisModel::garantiBelgesi),
    model::field("musteriSikayeti", &ServisModel::musteriSikayeti),
    model::field("fizikselKontrol", &ServisModel::fizikselKontrol),
    model::field("fizikselDurumAciklama", &ServisModel::fizikselDurumAciklama),
    model::field("teslimAlanPersonelId", &ServisModel::teslimAlanPersonelId),
    model::field("durum", &ServisModel::durum),
    model::field("cariKodu", &ServisModel::cariKodu),
    model::field("cariUnvani", &ServisModel::cariUnvani),
    model::field("cariTelefon", &ServisModel::cariTelefon),
    model::field("cariEposta", &ServisModel::cariEposta),
    model::field("stokKod", &ServisModel::stokKod),
    model::field("stokAciklama", &ServisModel::stokAciklama),
    model::field("servisTipiAdi", &ServisModel::servisTipiAdi),
    model::field("faturalanmaDurum", &ServisModel::faturalanmaDurum),
    model::field("faturaNo", &ServisModel::faturaNo),
    model::field("sonucAciklama", &ServisModel::sonucAciklama),
};
// Stops the build when an entry is added or dropped without changing the count. It counts the
// table and not the struct: a member without an entry would compile and be left out of both
// directions.
static_assert(std::tuple_size_v<decltype(servisFields)> == 35);

// The service may send a number as text in the point form ("2.5").
double sayi(const Json &o, std::string_view key, double bos)
{
    return model::readReal(json::member(o, key)).value_or(bos);
}

} // namespace

ServisModel ServisModel::fromJson(const Json &row)
{
    return model::readRecord<ServisModel>(row, servisFields);
}

Json ServisModel::toJson() const
{
    return model::writeRecord(*this, servisFields);
}

ServisDurumu servisDurumu(std::optional<qint64> durum)
{
    // A missing state is taken as 0, which has no case of its own and so ends up with the unknown
    // codes.
    switch (durum.value_or(0)) {
    case 1: return { u"Beklemede"_s, Theme::Role::orange };
    case 2: return { u"İşlemde"_s, Theme::Role::blue };
    case 3: return { u"Tamamlandı"_s, Theme::Role::green };
    case 4: return { u"İptal"_s, Theme::Role::red };
    default: return { u"Belirsiz"_s, Theme::Role::grey };
    }
}

// Not the opposite of faturalanabilir, which looks at the flag alone: a row with flag 1 and an
// empty faturaNo gets false from both.
bool faturalandi(const Json &row)
{
    return Api::integer(row, "faturalanmaDurum").value_or(0) == 1 && !Api::text(row, "faturaNo").isEmpty();
}

bool faturalanabilir(const Json &row)
{
    // A row without the flag counts as 0 and may therefore be invoiced.
    return Api::integer(row, "faturalanmaDurum").value_or(0) != 1;
}

ServisTipItem ServisTipItem::fromJson(const Json &row)
{
    // A row without an id gets 0 and is kept in the list, not dropped.
    return { Api::integer(row, "id").value_or(0), Api::text(row, "servisTipi") };
}

ServisTipiModel ServisTipiModel::fromJson(const Json &row)
{
    return { Api::integer(row, "id").value_or(0), Api::text(row, "servisTipi") };
}

Json ServisTipiModel::toJson() const
{
    return JsonObject { { "id", id }, { "servisTipi", json::fromQString(servisTipi) } };
}

// ---- ServisBack ---------------------------------------------------------------------------------

QCoro::Task<QList<ServisModel>> ServisBack::listele(QString aranan)
{
    auto istek = Api::rows(Paths::servisKayitlari, JsonObject { { "aranan", json::fromQString(aranan) } });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    QList<ServisModel> out;
    // No answer and an answer without rows both give an empty list, so the caller cannot tell them
    // apart.
    for (const Json &r : rows.value_or(JsonArray()))
        out << ServisModel::fromJson(r);
    co_return out;
}

QCoro::Task<std::optional<ServisModel>> ServisBack::getirId(qint64 id)
{
    auto istek = Api::resultObject(Paths::servisKayitGetirId, Api::idBody(id));
    const std::optional<Json> kayit = co_await std::move(istek);
    // Two cases end as nullopt: no answer at all, and an answer whose result is something other
    // than an object.
    if (!kayit || !kayit->is_object())
        co_return std::nullopt;
    co_return ServisModel::fromJson(*kayit);
}

QCoro::Task<bool> ServisBack::ekleGuncelle(ServisModel kayit)
{
    // The whole record is sent, with empty members as null, so a caller changing one field should
    // start from a fully loaded record.
    auto istek = Api::save(Paths::servisKayitEkleGuncelle, kayit.toJson());
    const Api::Saved saved = co_await std::move(istek);
    co_return saved.ok;
}

QCoro::Task<bool> ServisBack::sil(qint64 id)
{
    auto istek = Api::save(Paths::servisKayitSil, Api::idBody(id), u"Kayıt silinemedi."_s);
    const Api::Saved saved = co_await std::move(istek);
    co_return saved.ok;
}

QCoro::Task<QList<ServisTipItem>> ServisBack::servisTipleriniGetir()
{
    // Asks the same path as ServisTipleriBack::listele but returns the items as ServisTipItem.
    auto istek = Api::rows(Paths::servisTipleri, JsonObject { { "aranan", "" } });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    QList<ServisTipItem> out;
    for (const Json &r : rows.value_or(JsonArray()))
        out << ServisTipItem::fromJson(r);
    co_return out;
}

// Example: a line with miktar 2, birimFiyat 100 and kdv 20 gets toplam 200, kdvTutari 40 and
// netToplam 240. With iscilikUcreti 50 the header gets malzemeToplami 200, kdvToplam 40, araToplam
// 250 and genelToplam 290.
std::pair<JsonObject, JsonArray> ServisBack::yazdirmaVerisi(const Json &kayit, const JsonArray &malzemeler)
{
    JsonArray satirlar;
    double malzemeToplami = 0;
    double kdvToplam = 0;
    for (const Json &m : malzemeler) {
        // Starts from a copy of the row, so members not computed here reach the print as they
        // came, while those set below replace any of the same name.
        JsonObject satir = m.is_object() ? m.as_object() : JsonObject();
        const QString aciklama = Api::text(m, "urunSatirAciklama");
        // The line's own description takes the place of the stock name when it has one.
        satir["stokAdi"] = json::fromQString(aciklama.isEmpty() ? Api::text(m, "stokAdi") : aciklama);
        // A line without a readable quantity counts as one piece, so its price still enters the
        // sums.
        const double miktar = sayi(m, "miktar", 1);
        const double birimFiyat = sayi(m, "birimFiyat", 0);
        const double kdv = sayi(m, "kdv", 0);
        const Json *kdvOrani = json::member(m, "kdv");
        satir["miktar"] = miktar;
        satir["birimFiyat"] = birimFiyat;
        // Passed on in the form it was received, possibly as text; the calculation uses the number
        // in kdv. A missing or null rate is printed as 0.
        satir["kdvOrani"] = kdvOrani && !kdvOrani->is_null() ? *kdvOrani : Json(0);
        const double toplam = miktar * birimFiyat;
        const double kdvTutari = toplam * kdv / 100;
        satir["toplam"] = toplam;
        satir["kdvTutari"] = kdvTutari;
        satir["netToplam"] = toplam + kdvTutari;
        // The sums add the unrounded line amounts; nothing in this function rounds.
        malzemeToplami += toplam;
        kdvToplam += kdvTutari;
        satirlar.push_back(std::move(satir));
    }
    JsonObject baslik = kayit.is_object() ? kayit.as_object() : JsonObject();
    // Labour joins only after the loop, so it raises araToplam and genelToplam but leaves
    // kdvToplam alone.
    const double araToplam = malzemeToplami + sayi(kayit, "iscilikUcreti", 0);
    baslik["malzemeToplami"] = malzemeToplami;
    baslik["kdvToplam"] = kdvToplam;
    baslik["araToplam"] = araToplam;
    baslik["genelToplam"] = araToplam + kdvToplam;
    return { std::move(baslik), std::move(satirlar) };
}

// kayit is taken by value because it is needed again after the wait, when the caller's object may
// be gone.
QCoro::Task<void> ServisBack::yazdirmaHazirla(Json kayit)
{
    JsonObject govde { { "id", Api::integer(kayit, "id").value_or(0) }, { "aranan", "" } };
    auto istek = Api::rows(Paths::servisMalzemeListele, std::move(govde));
    const std::optional<JsonArray> malzemeler = co_await std::move(istek);
    // Without an answer the print still goes ahead with no lines, and the totals then consist of
    // the labour alone.
    auto [baslik, satirlar] = yazdirmaVerisi(kayit, malzemeler.value_or(JsonArray()));
    auto yazdir = Tasarim::servisYazdir(std::move(baslik), std::move(satirlar));
    // Awaited, so the caller's task ends only once the print call has finished.
    co_await std::move(yazdir);
}

// ---- ServisTipleriBack --------------------------------------------------------------------------

QCoro::Task<QList<ServisTipiModel>> ServisTipleriBack::listele(QString aranan)
{
    auto istek = Api::rows(Paths::servisTipleri, JsonObject { { "aranan", json::fromQString(aranan) } });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    QList<ServisTipiModel> out;
    for (const Json &r : rows.value_or(JsonArray()))
        out << ServisTipiModel::fromJson(r);
    co_return out;
}

QCoro::Task<bool> ServisTipleriBack::ekleGuncelle(ServisTipiModel tip)
{
    // Only the id and the name go out, since toJson writes just these two.
    auto istek = Api::save(Paths::servisTipEkleGuncelle, tip.toJson());
    const Api::Saved saved = co_await std::move(istek);
    co_return saved.ok;
}

QCoro::Task<bool> ServisTipleriBack::sil(qint64 id)
{
    auto istek = Api::save(Paths::servisTipSil, Api::idBody(id), u"Kayıt silinemedi."_s);
    const Api::Saved saved = co_await std::move(istek);
    // Only the outcome is handed back; the list is not reloaded here, so a caller showing it has
    // to call listele again.
    co_return saved.ok;
}
