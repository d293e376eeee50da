/*
 * Converts the plain table record and the row of the detailed list to and from JSON, each through
 * its own key list, and narrows the second to the first.
 */
#include "library/models/tbl.cr.masa.h"

#include "library/models/cr.record.h"

namespace {

using cr::Read;
using T = TblCrMasa;
// The reading mode is set per field and does not follow from the C++ type: siralamaNo and aktiflik
// have the same type, but only siralamaNo asks for Read::integer.
constexpr auto masaAlanlari = std::tuple {
    cr::field("id", &T::id, Read::integer),
    cr::field("masaAdi", &T::masaAdi),
    cr::field("masaBolge", &T::masaBolge),
    cr::field("siralamaNo", &T::siralamaNo, Read::integer),
    cr::field("durum", &T::durum, Read::integer),
    cr::field("aktiflik", &T::aktiflik),
    cr::field("depoId", &T::depoId, Read::integer),
};

using E = EntMasaListeDetay;
constexpr auto detayAlanlari = std::tuple {
    cr::field("id", &E::id),
    cr::field("masaAdi", &E::masaAdi),
    cr::field("masaBolge", &E::masaBolge),
    cr::field("siralamaNo", &E::siralamaNo),
    cr::field("durum", &E::durum),
    cr::field("depoId", &E::depoId),
    cr::field("acikSiparisSayisi", &E::acikSiparisSayisi),
    cr::field("acikSiparisId", &E::acikSiparisId),
    cr::field("bekleyenTutar", &E::bekleyenTutar),
    cr::field("sonSiparisZamani", &E::sonSiparisZamani),
    cr::field("sonSiparisDk", &E::sonSiparisDk),
};

} // namespace

TblCrMasa TblCrMasa::fromJson(const Json &row)
{
    return cr::read<TblCrMasa>(row, masaAlanlari);
}

Json TblCrMasa::toJson() const
{
    return cr::write(*this, masaAlanlari);
}

EntMasaListeDetay EntMasaListeDetay::fromJson(const Json &row)
{
    return cr::read<EntMasaListeDetay>(row, detayAlanlari);
}

Json EntMasaListeDetay::toJson() const
{
    return cr::write(*this, detayAlanlari);
}

// aktiflik and depoId are not filled, so both are empty in the result. The named initializers must
// keep the order in which TblCrMasa declares its members.
TblCrMasa EntMasaListeDetay::masa() const
{
    return { .id = id, .masaAdi = masaAdi, .masaBolge = masaBolge, .siralamaNo = siralamaNo, .durum = durum };
}
