/*
 * Reads a restaurant printer from its JSON row through a list of keys and members; nothing here
 * writes one back.
 */
#include "library/models/tbl.cr.yazici.h"

namespace {
const auto yaziciAlanlari = std::make_tuple(cr::field("id", &TblCrYazici::id), cr::field("yaziciAdi", &TblCrYazici::yaziciAdi),
    cr::field("yaziciIp", &TblCrYazici::yaziciIp), cr::field("bolum", &TblCrYazici::bolum),
    cr::field("yaziciTuru", &TblCrYazici::yaziciTuru));
} // namespace

TblCrYazici TblCrYazici::fromJson(const Json &row)
{
    return cr::read<TblCrYazici>(row, yaziciAlanlari);
}
