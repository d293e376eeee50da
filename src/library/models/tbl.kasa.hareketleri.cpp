/*
 * Turns a cash movement into the JSON object to be posted, driven by one list of keys and members,
 * with no way back from JSON.
 */
#include "library/models/tbl.kasa.hareketleri.h"

#include "library/models/model.helpers.h"

namespace {

// The std::nullptr_t members, such as dovizKuru, are listed as well, because an entry is what puts
// a key into the object: without it the key would be gone instead of null.
constexpr auto kasaHareketFields = std::tuple {
    model::field("id", &TblKasaHareketleri::id),
    model::field("fisTur", &TblKasaHareketleri::fisTur),
    model::field("girisCikisTur", &TblKasaHareketleri::girisCikisTur),
    model::field("tarih", &TblKasaHareketleri::tarih),
    model::field("fisNo", &TblKasaHareketleri::fisNo),
    model::field("belgeNo", &TblKasaHareketleri::belgeNo),
    model::field("cariId", &TblKasaHareketleri::cariId),
    model::field("kasaId", &TblKasaHareketleri::kasaId),
    model::field("ozelKod", &TblKasaHareketleri::ozelKod),
    model::field("yetkiKod", &TblKasaHareketleri::yetkiKod),
    model::field("tutar", &TblKasaHareketleri::tutar),
    model::field("dovizliTutar", &TblKasaHareketleri::dovizliTutar),
    model::field("dovizKuru", &TblKasaHareketleri::dovizKuru),
    model::field("dovizTuru", &TblKasaHareketleri::dovizTuru),
    model::field("aciklama", &TblKasaHareketleri::aciklama),
    model::field("kayitEden", &TblKasaHareketleri::kayitEden),
    model::field("kayitTarihi", &TblKasaHareketleri::kayitTarihi),
    model::field("degistirenId", &TblKasaHareketleri::degistirenId),
    model::field("degistirmeTarihi", &TblKasaHareketleri::degistirmeTarihi),
    model::field("satisElemani", &TblKasaHareketleri::satisElemani),
    model::field("bagliFisId", &TblKasaHareketleri::bagliFisId),
    model::field("virmanKasaId", &TblKasaHareketleri::virmanKasaId),
    model::field("cafeSiparisId", &TblKasaHareketleri::cafeSiparisId),
};

} // namespace

// Set tarih before calling: it is the one member that is neither optional nor fixed to null, and a
// default-built QDateTime is invalid.
Json TblKasaHareketleri::toJson() const
{
    return model::writeRecord(*this, kasaHareketFields);
}
