/*
 * Gives the shared monthly totals screen the purchase path, with a table key and object name of
 * its own.
 */
#include "pages/raporlar/satinalma/aylik.satinalma.toplamlari.h"

#include "library/services/paths.rapor.h"

using namespace Qt::StringLiterals;

AylaraGoreSatinalmaToplamlari::AylaraGoreSatinalmaToplamlari()
    : AylikToplamlar(Paths::aylaraGoreSatinalmaToplamlari, u"AylaraGoreSatinalmaToplamlari"_s)
{
    setObjectName(u"AylaraGoreSatinalmaToplamlari"_s);
}
