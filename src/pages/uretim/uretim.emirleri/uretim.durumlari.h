#pragma once

// The states of a production order ("durum"), as the list's badge, the state sheet and the
// editor's chip show them. There is no state 2; a missing state counts as 0.

#include "library/classes/json.h"
#include "library/components/page/theme.h"

#include <QList>
#include <QString>

struct UretimDurumu {
    int kod;
    QString metin;
    Theme::Role renk;
};

// The five states in their order: 0, 1, 3, 4, 5.
const QList<UretimDurumu> &uretimDurumlari();
// The state of a code; "Bilinmiyor" in grey for any other code.
UretimDurumu uretimDurumu(qint64 kod);
// A row's "durum" (0 when missing or null).
qint64 durumKodu(const Json &row);
