#include "library/services/cafe.sube.h"

#include "library/classes/static.h"
#include "library/models/cr.record.h"

namespace {

// A branch id above 0; 0 or less names no branch.
std::optional<qint64> varsayilanDepo()
{
    const auto id = cr::readInt(Static::islemYetkileri().if_contains("OnTanimliDepoId"), cr::Read::number);
    return id && *id > 0 ? id : std::nullopt;
}

} // namespace

qint64 CafeSube::masaVeMenuSubesi()
{
    return varsayilanDepo().value_or(0);
}

qint64 CafeSube::siparisSubesi()
{
    return varsayilanDepo().value_or(1);
}
