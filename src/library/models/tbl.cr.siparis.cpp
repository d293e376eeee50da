/*
 * Converts a restaurant order, its header and its lines, between JSON and the records. Header and
 * line each have a key list, and the envelope joins them. Its two readers differ only in the key
 * names they look for and then share the same header reader and list helper. Members of a line
 * that belong to the client stay off the key list, so saving leaves them out.
 */
#include "library/models/tbl.cr.siparis.h"

#include "library/models/cr.record.h"

namespace {

constexpr auto baslikAlanlari = std::tuple {
    cr::field("id", &TblCrSiparis::id),
    cr::field("fisNo", &TblCrSiparis::fisNo),
    cr::field("tarih", &TblCrSiparis::tarih),
    cr::field("siparisTuru", &TblCrSiparis::siparisTuru),
    cr::field("personelId", &TblCrSiparis::personelId),
    cr::field("masaId", &TblCrSiparis::masaId),
    cr::field("genelAciklama", &TblCrSiparis::genelAciklama),
    cr::field("calismaGunuTarihi", &TblCrSiparis::calismaGunuTarihi),
    cr::field("eadisyonNo", &TblCrSiparis::eadisyonNo),
    cr::field("eadisyonEttn", &TblCrSiparis::eadisyonEttn),
    cr::field("eadisyonTarihi", &TblCrSiparis::eadisyonTarihi),
    cr::field("masaDurumId", &TblCrSiparis::masaDurumId),
    cr::field("cariId", &TblCrSiparis::cariId),
    cr::field("araToplam", &TblCrSiparis::araToplam),
    cr::field("indirimToplam", &TblCrSiparis::indirimToplam),
    cr::field("toplam", &TblCrSiparis::toplam),
    cr::field("kdvToplam", &TblCrSiparis::kdvToplam),
    cr::field("netToplam", &TblCrSiparis::netToplam),
    cr::field("depoId", &TblCrSiparis::depoId),
};

using D = TblCrSiparisDetay;
// stokKodu, stokAdi, birimAdi, satirNo and mutfagaGitti are not listed; adding one of them would
// send it with each saved line.
constexpr auto satirAlanlari = std::tuple {
    cr::field("id", &D::id),
    cr::field("siparisId", &D::siparisId),
    cr::field("masaId", &D::masaId),
    cr::field("stokId", &D::stokId),
    cr::field("birimId", &D::birimId),
    cr::field("tarih", &D::tarih),
    cr::field("personelId", &D::personelId),
    cr::field("miktar", &D::miktar),
    cr::field("iptalMiktar", &D::iptalMiktar),
    cr::field("kalanMiktar", &D::kalanMiktar),
    cr::field("birimFiyat", &D::birimFiyat),
    cr::field("indirimOrani", &D::indirimOrani),
    cr::field("indirimTutari", &D::indirimTutari),
    cr::field("indirimAciklama", &D::indirimAciklama),
    cr::field("kdvOrani", &D::kdvOrani),
    cr::field("kdvTutari", &D::kdvTutari),
    cr::field("netFiyat", &D::netFiyat),
    cr::field("toplamTutar", &D::toplamTutar),
    cr::field("kdvliTutar", &D::kdvliTutar),
    cr::field("aciklamalar", &D::aciklamalar),
    cr::field("satirIkramIptalDurum", &D::satirIkramIptalDurum),
    cr::field("faturalanmaDurumu", &D::faturalanmaDurumu),
    cr::field("faturaId", &D::faturaId),
    cr::field("faturaNo", &D::faturaNo),
    cr::field("zno", &D::zno),
    cr::field("zsiraNo", &D::zsiraNo),
    cr::field("zsicilNo", &D::zsicilNo),
    cr::field("calismaGunuTarihi", &D::calismaGunuTarihi),
    cr::field("satirDurumId", &D::satirDurumId),
    cr::field("cariId", &D::cariId),
    cr::field("depoId", &D::depoId),
};

// A null pointer or a value that is not an array gives an empty list, so a caller cannot tell
// either from an order without lines. Otherwise the lines keep the order of the array.
QList<TblCrSiparisDetay> satirlar(const Json *list)
{
    QList<TblCrSiparisDetay> out;
    if (const JsonArray *rows = list ? list->if_array() : nullptr) {
        out.reserve(qsizetype(rows->size()));
        for (const Json &row : *rows)
            out.append(TblCrSiparisDetay::fromJson(row));
    }
    return out;
}

} // namespace

TblCrSiparis TblCrSiparis::fromJson(const Json &row)
{
    return cr::read<TblCrSiparis>(row, baslikAlanlari);
}

Json TblCrSiparis::toJson() const
{
    return cr::write(*this, baslikAlanlari);
}

TblCrSiparisDetay TblCrSiparisDetay::fromJson(const Json &row)
{
    auto line = cr::read<TblCrSiparisDetay>(row, satirAlanlari);
    // Read by hand because the key list drives writing too. A line that is read, written and read
    // again from that output loses both names. birimAdi, satirNo and mutfagaGitti are not read at
    // all and keep their defaults until the caller sets them.
    line.stokKodu = model::readText(json::member(row, "stokKodu"));
    line.stokAdi = model::readText(json::member(row, "stokAdi"));
    return line;
}

Json TblCrSiparisDetay::toJson() const
{
    return cr::write(*this, satirAlanlari);
}

bool TblCrSiparisDetay::tasinabilir() const
{
    // An absent state counts as normal and an absent invoice state as not invoiced, but an absent
    // quantity counts as 0 and blocks the move. A complimentary line may move: id 12, state 1, no
    // invoice state and miktar 2 give true, while state 2 gives false.
    return id > 0 && durum() != 2 && faturalanmaDurumu.value_or(0) != 1 && miktar.value_or(0) > 0;
}

EntCafeSiparisveDetaylar EntCafeSiparisveDetaylar::fromJson(const Json &value)
{
    EntCafeSiparisveDetaylar out;
    // Without this key the header keeps its defaults, with id 0.
    if (const Json *baslik = json::member(value, "fisBaslik"))
        out.fisBaslik = TblCrSiparis::fromJson(*baslik);
    out.fisDetaylar = satirlar(json::member(value, "fisDetaylar"));
    return out;
}

// Only the reading uses these keys: toJson on the result writes "fisBaslik" and "fisDetaylar".
EntCafeSiparisveDetaylar EntCafeSiparisveDetaylar::fromOrderAnswer(const Json &value)
{
    EntCafeSiparisveDetaylar out;
    if (const Json *baslik = json::member(value, "baslik"))
        out.fisBaslik = TblCrSiparis::fromJson(*baslik);
    out.fisDetaylar = satirlar(json::member(value, "detaylar"));
    return out;
}

Json EntCafeSiparisveDetaylar::toJson() const
{
    JsonArray lines;
    lines.reserve(size_t(fisDetaylar.size()));
    for (const auto &line : fisDetaylar)
        lines.push_back(line.toJson());
    JsonObject out;
    out.emplace("fisBaslik", fisBaslik.toJson());
    // Moved to spare a copy of the lines; an order without lines still writes an empty array.
    out.emplace("fisDetaylar", std::move(lines));
    return out;
}
