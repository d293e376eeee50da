/*
 * Fetches one bank or cash slip by id and names the kinds of such slips. Both fetches run through
 * fisGetir(), which answers a bad id or a reply without a record with a JSON null; the public
 * functions turn that null into an empty optional and the rest into a model. The two field tables
 * drive the conversion in both directions, and the two kind tables serve as lists as well as for
 * the name lookups.
 */
#include "library/classes/tasarim.back.h"

#include "library/classes/pim.http.h"
#include "library/models/model.helpers.h"

using namespace Qt::StringLiterals;

namespace {

// Each line ties a JSON key to a member. fromJson() and toJson() share the table, so a member
// added to the model stays out of both until it gets a line here, and a key renamed here changes
// reading and writing together.
constexpr auto bankaAlanlari = std::tuple {
    model::field("id", &BankaFisModel::id),
    model::field("cariUnvani", &BankaFisModel::cariUnvani),
    model::field("cariKodu", &BankaFisModel::cariKodu),
    model::field("bankaKodu", &BankaFisModel::bankaKodu),
    model::field("bankaAdi", &BankaFisModel::bankaAdi),
    model::field("bankaHesapAdi", &BankaFisModel::bankaHesapAdi),
    model::field("bankaIban", &BankaFisModel::bankaIban),
    model::field("fisTur", &BankaFisModel::fisTur),
    model::field("girisCikisTur", &BankaFisModel::girisCikisTur),
    model::field("tarih", &BankaFisModel::tarih),
    model::field("fisNo", &BankaFisModel::fisNo),
    model::field("belgeNo", &BankaFisModel::belgeNo),
    model::field("cariId", &BankaFisModel::cariId),
    model::field("bankaId", &BankaFisModel::bankaId),
    model::field("ozelKod", &BankaFisModel::ozelKod),
    model::field("yetkiKod", &BankaFisModel::yetkiKod),
    model::field("tutar", &BankaFisModel::tutar),
    model::field("dovizliTutar", &BankaFisModel::dovizliTutar),
    model::field("dovizKuru", &BankaFisModel::dovizKuru),
    model::field("dovizTuru", &BankaFisModel::dovizTuru),
    model::field("aciklama", &BankaFisModel::aciklama),
    model::field("kayitEden", &BankaFisModel::kayitEden),
    model::field("kayitTarihi", &BankaFisModel::kayitTarihi),
    model::field("degistirenId", &BankaFisModel::degistirenId),
    model::field("degistirmeTarihi", &BankaFisModel::degistirmeTarihi),
    model::field("satisElemani", &BankaFisModel::satisElemani),
    model::field("bagliFisId", &BankaFisModel::bagliFisId),
    model::field("virmanBankaId", &BankaFisModel::virmanBankaId),
};

// One list for both directions, as for the bank slips; the sets differ, for instance in
// virmanKasaId where the other has virmanBankaId, so a field common to both has to be changed in
// each.
constexpr auto kasaAlanlari = std::tuple {
    model::field("kasaKodu", &KasaFisModel::kasaKodu),
    model::field("kasaAciklamasi", &KasaFisModel::kasaAciklamasi),
    model::field("cariKodu", &KasaFisModel::cariKodu),
    model::field("cariUnvani", &KasaFisModel::cariUnvani),
    model::field("id", &KasaFisModel::id),
    model::field("fisTur", &KasaFisModel::fisTur),
    model::field("girisCikisTur", &KasaFisModel::girisCikisTur),
    model::field("tarih", &KasaFisModel::tarih),
    model::field("fisNo", &KasaFisModel::fisNo),
    model::field("belgeNo", &KasaFisModel::belgeNo),
    model::field("cariId", &KasaFisModel::cariId),
    model::field("kasaId", &KasaFisModel::kasaId),
    model::field("ozelKod", &KasaFisModel::ozelKod),
    model::field("yetkiKod", &KasaFisModel::yetkiKod),
    model::field("tutar", &KasaFisModel::tutar),
    model::field("dovizliTutar", &KasaFisModel::dovizliTutar),
    model::field("dovizKuru", &KasaFisModel::dovizKuru),
    model::field("dovizTuru", &KasaFisModel::dovizTuru),
    model::field("aciklama", &KasaFisModel::aciklama),
    model::field("kayitEden", &KasaFisModel::kayitEden),
    model::field("kayitTarihi", &KasaFisModel::kayitTarihi),
    model::field("degistirenId", &KasaFisModel::degistirenId),
    model::field("degistirmeTarihi", &KasaFisModel::degistirmeTarihi),
    model::field("satisElemani", &KasaFisModel::satisElemani),
    model::field("bagliFisId", &KasaFisModel::bagliFisId),
    model::field("virmanKasaId", &KasaFisModel::virmanKasaId),
};

// Gives the object under "resultObject", or null when the id is not positive or the answer holds
// no object there. The path is taken by value because a coroutine keeps only a reference to what
// is passed by reference.
QCoro::Task<Json> fisGetir(QString path, qint64 id)
{
    if (id <= 0)
        co_return Json(nullptr);
    JsonObject body;
    body["id"] = id;
    const Json answer = co_await PimHttp::instance().httpRequest(path, {.body = body});
    const Json *ro = json::member(answer, "resultObject");
    if (!ro || !ro->is_object())
        co_return Json(nullptr);
    // ro points into answer, which ends with this coroutine, so the object is copied out, onto the
    // default storage.
    co_return Json(*ro, boost::json::storage_ptr());
}

QString adi(const QList<QPair<int, QString>> &table, qint64 fisTur)
{
    // A search, not an index, because the numbers have gaps: in the bank table 10 finds "Banka
    // Masraf Fişi" though it is the sixth entry, and 6 finds nothing.
    for (const auto &[kind, name] : table) {
        if (kind == fisTur)
            return name;
    }
    return u"Bilinmiyor"_s;
}

} // namespace

BankaFisModel BankaFisModel::fromJson(const Json &row)
{
    return model::readRecord<BankaFisModel>(row, bankaAlanlari);
}

Json BankaFisModel::toJson() const
{
    return model::writeRecord(*this, bankaAlanlari);
}

KasaFisModel KasaFisModel::fromJson(const Json &row)
{
    return model::readRecord<KasaFisModel>(row, kasaAlanlari);
}

Json KasaFisModel::toJson() const
{
    return model::writeRecord(*this, kasaAlanlari);
}

QCoro::Task<std::optional<BankaFisModel>> TasarimBack::bankaFisGetirId(qint64 id)
{
    const Json row = co_await fisGetir(u"/Belge/BankaFisGetirId"_s, id);
    // Null covers a bad id and an answer without a record alike; callers cannot tell them apart.
    if (row.is_null())
        co_return std::nullopt;
    co_return BankaFisModel::fromJson(row);
}

QCoro::Task<std::optional<KasaFisModel>> TasarimBack::kasaFisGetirId(qint64 id)
{
    const Json row = co_await fisGetir(u"/Belge/KasaFisGetirId"_s, id);
    if (row.is_null())
        co_return std::nullopt;
    co_return KasaFisModel::fromJson(row);
}

const QList<QPair<int, QString>> &TasarimBack::bankaFisTurleri()
{
    // Static, so the reference returned stays valid after the call.
    static const QList<QPair<int, QString>> table {
        {1, u"Açılış Fişi (+)"_s}, {2, u"Açılış Fişi (-)"_s}, {3, u"Banka Virman Fişi"_s}, {4, u"Gelen Havale"_s},
        {5, u"Gönderilen Havale"_s}, {10, u"Banka Masraf Fişi"_s}, {11, u"Banka İşlem Fişi (+)"_s},
        {12, u"Banka İşlem Fişi (-)"_s}, {15, u"Kredi Kartı Fişi"_s}, {16, u"Firma Kredi Kartı Fişi"_s},
    };
    return table;
}

const QList<QPair<int, QString>> &TasarimBack::kasaFisTurleri()
{
    // Numbered apart from the bank slips: 3 is "Kasa Açılış (+)" here and "Banka Virman Fişi"
    // there, so a kind means nothing without its table.
    static const QList<QPair<int, QString>> table {
        {1, u"Nakit Tahsilat"_s}, {2, u"Nakit Ödeme"_s}, {3, u"Kasa Açılış (+)"_s}, {4, u"Kasa Açılış (-)"_s},
        {7, u"Kasa Gider Fişi"_s}, {8, u"Kasa Virman Fişi"_s},
    };
    return table;
}

QString TasarimBack::bankaFisTurAdi(qint64 fisTur)
{
    return adi(bankaFisTurleri(), fisTur);
}

QString TasarimBack::kasaFisTurAdi(qint64 fisTur)
{
    return adi(kasaFisTurleri(), fisTur);
}
