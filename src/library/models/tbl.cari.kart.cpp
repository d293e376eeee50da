/*
 * Maps the current-account record to and from JSON through one compile-time table that pairs a key
 * with a member pointer. Reading, writing, the kind of a key and the value under a key all go
 * through that same table, so the four operations agree on which fields exist. The conversions
 * themselves are left to the shared model helpers. Nothing here keeps state, so the functions can
 * be called in any order.
 */
#include "library/models/tbl.cari.kart.h"

#include "library/models/model.helpers.h"

namespace {

// A member declared in the struct but not listed here would be neither read nor written, although
// the defaulted comparison would still look at it, so a new field needs an entry here too. borc,
// alacak and bakiye state their kind as money because the C++ type cannot tell it: cariRiskLimiti
// is also an optional double but is not marked.
constexpr auto cariKartFields = std::tuple {
    model::field("id", &TblCariKart::id),
    model::field("aktif", &TblCariKart::aktif),
    model::field("kartTipi", &TblCariKart::kartTipi),
    model::field("cariKodu", &TblCariKart::cariKodu),
    model::field("cariUnvani", &TblCariKart::cariUnvani),
    model::field("cariOzelKod", &TblCariKart::cariOzelKod),
    model::field("cariOzelKod2", &TblCariKart::cariOzelKod2),
    model::field("cariOzelKod3", &TblCariKart::cariOzelKod3),
    model::field("cariOzelKod4", &TblCariKart::cariOzelKod4),
    model::field("cariOzelKod5", &TblCariKart::cariOzelKod5),
    model::field("cariYetkiKodu", &TblCariKart::cariYetkiKodu),
    model::field("cariGrupKodu", &TblCariKart::cariGrupKodu),
    model::field("cariAdres", &TblCariKart::cariAdres),
    model::field("cariIlceKodu", &TblCariKart::cariIlceKodu),
    model::field("cariIlce", &TblCariKart::cariIlce),
    model::field("cariSehirKodu", &TblCariKart::cariSehirKodu),
    model::field("cariSehir", &TblCariKart::cariSehir),
    model::field("cariUlkeKodu", &TblCariKart::cariUlkeKodu),
    model::field("cariUlke", &TblCariKart::cariUlke),
    model::field("cariPostaKodu", &TblCariKart::cariPostaKodu),
    model::field("cariTelefon", &TblCariKart::cariTelefon),
    model::field("cariTelefon2", &TblCariKart::cariTelefon2),
    model::field("cariTelefon3", &TblCariKart::cariTelefon3),
    model::field("cariVergiDairesi", &TblCariKart::cariVergiDairesi),
    model::field("cariVergiNo", &TblCariKart::cariVergiNo),
    model::field("cariTckNo", &TblCariKart::cariTckNo),
    model::field("cariAdi", &TblCariKart::cariAdi),
    model::field("cariSoyadi", &TblCariKart::cariSoyadi),
    model::field("cariSahisSirketi", &TblCariKart::cariSahisSirketi),
    model::field("cariEposta", &TblCariKart::cariEposta),
    model::field("cariEposta2", &TblCariKart::cariEposta2),
    model::field("cariEposta3", &TblCariKart::cariEposta3),
    model::field("cariYetkili", &TblCariKart::cariYetkili),
    model::field("cariEfatura", &TblCariKart::cariEfatura),
    model::field("cariEfaturaTuru", &TblCariKart::cariEfaturaTuru),
    model::field("cariEfaturaPk", &TblCariKart::cariEfaturaPk),
    model::field("cariEfaturaGb", &TblCariKart::cariEfaturaGb),
    model::field("cariEirsaliyePk", &TblCariKart::cariEirsaliyePk),
    model::field("cariEirsaliyeGb", &TblCariKart::cariEirsaliyeGb),
    model::field("cariEfaturaGonderimSekli", &TblCariKart::cariEfaturaGonderimSekli),
    model::field("cariDovizTipi", &TblCariKart::cariDovizTipi),
    model::field("cariRiskLimiti", &TblCariKart::cariRiskLimiti),
    model::field("cariRiskAsimKontrol", &TblCariKart::cariRiskAsimKontrol),
    model::field("cariAciklama", &TblCariKart::cariAciklama),
    model::field("cariSatisTemsilcisi", &TblCariKart::cariSatisTemsilcisi),
    model::field("cariWebAdresi", &TblCariKart::cariWebAdresi),
    model::field("cariVadeGunSayisi", &TblCariKart::cariVadeGunSayisi),
    model::field("cariRotaGunu", &TblCariKart::cariRotaGunu),
    model::field("cariRotaSirasi", &TblCariKart::cariRotaSirasi),
    model::field("cariIban", &TblCariKart::cariIban),
    model::field("guid", &TblCariKart::guid),
    model::field("erpId", &TblCariKart::erpId),
    model::field("erpKod", &TblCariKart::erpKod),
    model::field("b2bAktif", &TblCariKart::b2bAktif),
    model::field("b2bKullaniciAdi", &TblCariKart::b2bKullaniciAdi),
    model::field("b2bSifre", &TblCariKart::b2bSifre),
    model::field("cariResim", &TblCariKart::cariResim),
    model::field("cariIndirimOrani", &TblCariKart::cariIndirimOrani),
    model::field("borc", &TblCariKart::borc, FieldKind::money),
    model::field("alacak", &TblCariKart::alacak, FieldKind::money),
    model::field("bakiye", &TblCariKart::bakiye, FieldKind::money),
};

} // namespace

TblCariKart TblCariKart::fromJson(const Json &row)
{
    // The record type is named explicitly because the row is untyped JSON; the table then decides
    // which keys are looked at.
    return model::readRecord<TblCariKart>(row, cariKartFields);
}

Json TblCariKart::toJson() const
{
    return model::writeRecord(*this, cariKartFields);
}

// Static because the kind belongs to the key and not to one record, so it can be asked before a
// row exists. For "bakiye" the answer is FieldKind::money, as its table entry states.
std::optional<FieldKind> TblCariKart::kindOf(std::string_view key)
{
    return model::kindOf(cariKartFields, key);
}

// Takes one value straight from the table, without the caller building the whole object first. The
// result is returned by value, so changing it leaves the record as it was.
Json TblCariKart::operator[](std::string_view key) const
{
    return model::fieldValue(*this, cariKartFields, key);
}
