/*
 * Maps an order line to and from JSON and makes edited copies of it. A single constant table pairs
 * JSON names with struct members, and both fromJson() and toJson() hand it to the model helpers,
 * so reading and writing cannot drift apart. copyWith() does not use the table: it lists by hand
 * the members an edit may replace.
 */
#include "library/models/tbl.siparis.detay.h"

#include "library/models/model.helpers.h"

namespace {

// A member added to the struct without an entry here still compiles and still counts in
// operator==, but is lost on a JSON round trip. The optional doubles, such as netFiyat, are the
// entries that pass Missing::Zero.
constexpr auto siparisDetayFields = std::tuple {
    model::field("id", &TblSiparisDetay::id),
    model::field("fisId", &TblSiparisDetay::fisId),
    model::field("stokId", &TblSiparisDetay::stokId),
    model::field("stokErpId", &TblSiparisDetay::stokErpId),
    model::field("satirTipi", &TblSiparisDetay::satirTipi),
    model::field("fisTur", &TblSiparisDetay::fisTur),
    model::field("depoId", &TblSiparisDetay::depoId),
    model::field("girisCikisTur", &TblSiparisDetay::girisCikisTur),
    model::field("satirNo", &TblSiparisDetay::satirNo),
    model::field("cariId", &TblSiparisDetay::cariId),
    model::field("ozelKod", &TblSiparisDetay::ozelKod),
    model::field("miktar", &TblSiparisDetay::miktar),
    model::field("birimFiyat", &TblSiparisDetay::birimFiyat),
    model::field("indirim1", &TblSiparisDetay::indirim1),
    model::field("indirim2", &TblSiparisDetay::indirim2),
    model::field("indirim3", &TblSiparisDetay::indirim3),
    model::field("indirim4", &TblSiparisDetay::indirim4),
    model::field("indirim5", &TblSiparisDetay::indirim5),
    model::field("indirim6", &TblSiparisDetay::indirim6),
    model::field("indirimToplam", &TblSiparisDetay::indirimToplam),
    model::field("netFiyat", &TblSiparisDetay::netFiyat, model::Missing::Zero),
    model::field("maliyet", &TblSiparisDetay::maliyet, model::Missing::Zero),
    model::field("toplam", &TblSiparisDetay::toplam),
    model::field("netToplam", &TblSiparisDetay::netToplam),
    model::field("kdvOrani", &TblSiparisDetay::kdvOrani),
    model::field("kdvTutari", &TblSiparisDetay::kdvTutari),
    model::field("ekVergiTutari", &TblSiparisDetay::ekVergiTutari, model::Missing::Zero),
    model::field("tevkifatTutari", &TblSiparisDetay::tevkifatTutari, model::Missing::Zero),
    model::field("dovizliBirimFiyat", &TblSiparisDetay::dovizliBirimFiyat, model::Missing::Zero),
    model::field("dovizTuru", &TblSiparisDetay::dovizTuru),
    model::field("dovizKuru", &TblSiparisDetay::dovizKuru, model::Missing::Zero),
    model::field("tarih", &TblSiparisDetay::tarih),
    model::field("satisElemani", &TblSiparisDetay::satisElemani),
    model::field("satirAciklamasi", &TblSiparisDetay::satirAciklamasi),
    model::field("ekAciklama", &TblSiparisDetay::ekAciklama),
    model::field("birimId", &TblSiparisDetay::birimId),
    model::field("guid", &TblSiparisDetay::guid),
    model::field("stokKodu", &TblSiparisDetay::stokKodu),
    model::field("stokAdi", &TblSiparisDetay::stokAdi),
    model::field("birimAdi", &TblSiparisDetay::birimAdi),
    model::field("seriLotNo", &TblSiparisDetay::seriLotNo),
};

} // namespace

TblSiparisDetay TblSiparisDetay::fromJson(const Json &row)
{
    return model::readRecord<TblSiparisDetay>(row, siparisDetayFields);
}

Json TblSiparisDetay::toJson() const
{
    return model::writeRecord(*this, siparisDetayFields);
}

TblSiparisDetay TblSiparisDetay::copyWith(const Changes &c) const
{
    // Starting from a full copy carries over what Changes does not offer, such as id, indirim4 and
    // netFiyat.
    TblSiparisDetay line = *this;
    // The test is whether a value was given, not whether it is nonzero: a given 0.0 overwrites the
    // field. An absent value means keep, so an optional field such as ozelKod cannot be cleared
    // this way.
    auto take = [](auto &field, const auto &value) {
        if (value)
            field = *value;
    };
    take(line.satirNo, c.satirNo);
    take(line.ozelKod, c.ozelKod);
    take(line.miktar, c.miktar);
    take(line.birimFiyat, c.birimFiyat);
    take(line.indirim1, c.indirim1);
    take(line.indirim2, c.indirim2);
    take(line.indirim3, c.indirim3);
    take(line.indirimToplam, c.indirimToplam);
    // Totals are taken as given. With miktar 2 and toplam 20, a change of miktar to 3 alone leaves
    // toplam at 20, so the caller passes the new totals in the same Changes.
    take(line.toplam, c.toplam);
    take(line.netToplam, c.netToplam);
    take(line.kdvOrani, c.kdvOrani);
    take(line.kdvTutari, c.kdvTutari);
    take(line.satirAciklamasi, c.satirAciklamasi);
    return line;
}
