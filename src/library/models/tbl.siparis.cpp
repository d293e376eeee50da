/*
 * Converts an order record to and from JSON, with both directions driven by one list of keys and
 * members. A field added to the list takes part in reading and writing alike, and one left off
 * takes part in neither.
 */
#include "library/models/tbl.siparis.h"

#include "library/models/model.helpers.h"

namespace {

// Missing::Zero is chosen field by field and does not follow from being a total: indirimToplam,
// toplam, ekVergiToplam, tevkifatToplam and dovizKuru carry it, while araToplam, kdvToplam and
// netToplam keep the helper's default. Decide this for each amount that is added.
constexpr auto siparisFields = std::tuple {
    model::field("id", &TblSiparis::id),
    model::field("fisTur", &TblSiparis::fisTur),
    model::field("fisNo", &TblSiparis::fisNo),
    model::field("tarih", &TblSiparis::tarih),
    model::field("cariId", &TblSiparis::cariId),
    model::field("belgeNo", &TblSiparis::belgeNo),
    model::field("yetkiKodu", &TblSiparis::yetkiKodu),
    model::field("ozelKod", &TblSiparis::ozelKod),
    model::field("depoId", &TblSiparis::depoId),
    model::field("odemePlani", &TblSiparis::odemePlani),
    model::field("araToplam", &TblSiparis::araToplam),
    model::field("indirimToplam", &TblSiparis::indirimToplam, model::Missing::Zero),
    model::field("toplam", &TblSiparis::toplam, model::Missing::Zero),
    model::field("kdvToplam", &TblSiparis::kdvToplam),
    model::field("ekVergiToplam", &TblSiparis::ekVergiToplam, model::Missing::Zero),
    model::field("tevkifatToplam", &TblSiparis::tevkifatToplam, model::Missing::Zero),
    model::field("netToplam", &TblSiparis::netToplam),
    model::field("satisElemani", &TblSiparis::satisElemani),
    model::field("dovizTipi", &TblSiparis::dovizTipi),
    model::field("dovizKuru", &TblSiparis::dovizKuru, model::Missing::Zero),
    model::field("aciklama", &TblSiparis::aciklama),
    model::field("guid", &TblSiparis::guid),
    model::field("kaynakDepoId", &TblSiparis::kaynakDepoId),
    model::field("hedefDepoId", &TblSiparis::hedefDepoId),
    model::field("irsaliyeId", &TblSiparis::irsaliyeId),
    model::field("irsaliyeNo", &TblSiparis::irsaliyeNo),
    model::field("durum", &TblSiparis::durum),
    model::field("ebelge", &TblSiparis::ebelge),
};

} // namespace

TblSiparis TblSiparis::fromJson(const Json &row)
{
    return model::readRecord<TblSiparis>(row, siparisFields);
}

Json TblSiparis::toJson() const
{
    return model::writeRecord(*this, siparisFields);
}
