/*
 * Converts a stock card to and from JSON and looks up single values by their JSON name. The three
 * methods share one constant table of names and member pointers, which the model helpers walk, so
 * a name accepted by the lookup is also one that toJson() works with. The table is the place to
 * change when a field is added or renamed.
 */
#include "library/models/tbl.stok.kart.h"

#include "library/models/model.helpers.h"

namespace {

// A tuple rather than an array, because the member pointers differ in type. The compiler checks
// the pointers but not the quoted names: a misspelt name still builds and simply no longer matches
// the service's key. A member left out here would still take part in operator== but not in JSON or
// lookups.
constexpr auto stokKartFields = std::tuple {
    model::field("stokId", &TblStokKart::stokId),
    model::field("aktif", &TblStokKart::aktif),
    model::field("kartTipi", &TblStokKart::kartTipi),
    model::field("kod", &TblStokKart::kod),
    model::field("aciklama", &TblStokKart::aciklama),
    model::field("aciklama2", &TblStokKart::aciklama2),
    model::field("aciklama3", &TblStokKart::aciklama3),
    model::field("grupId", &TblStokKart::grupId),
    model::field("ozelKod", &TblStokKart::ozelKod),
    model::field("ozelKod2", &TblStokKart::ozelKod2),
    model::field("ozelKod3", &TblStokKart::ozelKod3),
    model::field("ozelKod4", &TblStokKart::ozelKod4),
    model::field("ozelKod5", &TblStokKart::ozelKod5),
    model::field("yetkiKodu", &TblStokKart::yetkiKodu),
    model::field("kdvAlis", &TblStokKart::kdvAlis),
    model::field("kdvSatis", &TblStokKart::kdvSatis),
    model::field("izleme", &TblStokKart::izleme),
    model::field("varyantli", &TblStokKart::varyantli),
    model::field("eklemeTarihi", &TblStokKart::eklemeTarihi),
    model::field("ekleyen", &TblStokKart::ekleyen),
    model::field("sonDuzeltmeTarihi", &TblStokKart::sonDuzeltmeTarihi),
    model::field("sonDuzelten", &TblStokKart::sonDuzelten),
    model::field("markaId", &TblStokKart::markaId),
    model::field("stokErpId", &TblStokKart::stokErpId),
    model::field("erpKod", &TblStokKart::erpKod),
    model::field("erpBirim", &TblStokKart::erpBirim),
    model::field("b2bKullanimi", &TblStokKart::b2bKullanimi),
    model::field("urunResimUrl", &TblStokKart::urunResimUrl),
    model::field("guid", &TblStokKart::guid),
    model::field("birimId", &TblStokKart::birimId),
    model::field("birimKodu", &TblStokKart::birimKodu),
    model::field("birimAciklamasi", &TblStokKart::birimAciklamasi),
    model::field("birimEvrenselKod", &TblStokKart::birimEvrenselKod),
    model::field("birimErpId", &TblStokKart::birimErpId),
    model::field("kayitTarihi", &TblStokKart::kayitTarihi),
    model::field("barkodId", &TblStokKart::barkodId),
    model::field("barkodStokId", &TblStokKart::barkodStokId),
    model::field("varyantId", &TblStokKart::varyantId),
    model::field("barkodBirimId", &TblStokKart::barkodBirimId),
    model::field("barkod", &TblStokKart::barkod),
    model::field("barkod2", &TblStokKart::barkod2),
    model::field("barkod3", &TblStokKart::barkod3),
    model::field("barkod4", &TblStokKart::barkod4),
    model::field("barkod5", &TblStokKart::barkod5),
    model::field("giren", &TblStokKart::giren),
    model::field("cikan", &TblStokKart::cikan),
    model::field("kalan", &TblStokKart::kalan),
};

} // namespace

TblStokKart TblStokKart::fromJson(const Json &row)
{
    return model::readRecord<TblStokKart>(row, stokKartFields);
}

Json TblStokKart::toJson() const
{
    return model::writeRecord(*this, stokKartFields);
}

// The key is the quoted name from the table, such as "kod" or "birimKodu". The result is a Json
// value returned by value, so changing it does not change the card.
Json TblStokKart::operator[](std::string_view key) const
{
    return model::fieldValue(*this, stokKartFields, key);
}
