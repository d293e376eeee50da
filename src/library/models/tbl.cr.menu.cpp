/*
 * Converts menu items and options to and from JSON, each through its own key list, and answers the
 * searches on an item. Text search folds name, code and barcodes into one lower-case key and looks
 * for the folded query inside it. Barcode matching skips the folding and compares whole texts.
 */
#include "library/models/tbl.cr.menu.h"

#include "library/components/nw.adv.table/grid.data.h"
#include "library/models/cr.record.h"

namespace {

using M = TblCrMenu;
constexpr auto menuAlanlari = std::tuple {
    cr::field("id", &M::id, cr::Read::integer),
    cr::field("stokId", &M::stokId),
    cr::field("urunFiyatKdvDahil", &M::urunFiyatKdvDahil),
    cr::field("stokKdv", &M::stokKdv),
    cr::field("yaziciId", &M::yaziciId),
    cr::field("yaziciAdi", &M::yaziciAdi),
    cr::field("yaziciId2", &M::yaziciId2),
    cr::field("yaziciAdi2", &M::yaziciAdi2),
    cr::field("yaziciId3", &M::yaziciId3),
    cr::field("yaziciAdi3", &M::yaziciAdi3),
    cr::field("aciklamaGrupId", &M::aciklamaGrupId),
    cr::field("stokKodu", &M::stokKodu),
    cr::field("stokAdi", &M::stokAdi),
    cr::field("barkod", &M::barkod),
    cr::field("barkodBirimId", &M::barkodBirimId),
    cr::field("ozelKod", &M::ozelKod),
    cr::field("ozelKod2", &M::ozelKod2),
    cr::field("ozelKod3", &M::ozelKod3),
    cr::field("ozellikAdi", &M::ozellikAdi),
    cr::field("birimId", &M::birimId),
    cr::field("birimKodu", &M::birimKodu),
    cr::field("birimAciklamasi", &M::birimAciklamasi),
    cr::field("barkod2", &M::barkod2),
    cr::field("barkod3", &M::barkod3),
    cr::field("barkod4", &M::barkod4),
    cr::field("barkod5", &M::barkod5),
    cr::field("urunResimUrl", &M::urunResimUrl),
};

using O = VwCrOzellikler;
constexpr auto ozellikAlanlari = std::tuple {
    cr::field("id", &O::id),
    cr::field("aciklama", &O::aciklama),
    cr::field("ekFiyatKdvDahil", &O::ekFiyatKdvDahil),
    cr::field("siparisGrupAdi", &O::siparisGrupAdi),
    cr::field("secimDurumu", &O::secimDurumu),
};

} // namespace

TblCrMenu TblCrMenu::fromJson(const Json &row)
{
    return cr::read<TblCrMenu>(row, menuAlanlari);
}

Json TblCrMenu::toJson() const
{
    return cr::write(*this, menuAlanlari);
}

std::string TblCrMenu::kucukHarf(const QString &text)
{
    // Shared by the key and the query; folding one of them differently would make equal texts miss
    // each other.
    return GridData::lowerText(text);
}

std::string TblCrMenu::aramaAnahtari() const
{
    std::string out;
    bool first = true;
    for (const auto *f : { &stokAdi, &stokKodu, &barkod, &barkod2, &barkod3, &barkod4, &barkod5 }) {
        // exchange hands back the old value, so only the first pass adds no separator. Empty
        // fields still get theirs, which gives six separators for the seven fields. A name ending
        // in "12" followed by a code starting with "34" is therefore not found by "1234".
        if (!std::exchange(first, false))
            out += '\x1f';
        if (*f)
            out += kucukHarf(**f);
    }
    return out;
}

bool TblCrMenu::aramaEslesir(const QString &query) const
{
    const std::string q = kucukHarf(query);
    // An empty query matches every item, and testing it first avoids building the key.
    return q.empty() || aramaAnahtari().find(q) != std::string::npos;
}

bool TblCrMenu::barkodEslesir(const QString &text) const
{
    // Case and length count here, unlike in aramaEslesir: "ab1" does not match the barcode "AB1",
    // nor does "869" match "8690".
    for (const auto *f : { &barkod, &barkod2, &barkod3, &barkod4, &barkod5 })
        if (f->value_or(QString()) == text)
            return true;
    return false;
}

VwCrOzellikler VwCrOzellikler::fromJson(const Json &row)
{
    return cr::read<VwCrOzellikler>(row, ozellikAlanlari);
}

Json VwCrOzellikler::toJson() const
{
    return cr::write(*this, ozellikAlanlari);
}
