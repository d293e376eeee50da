#pragma once

#include "library/classes/json.h"

#include <optional>

#include <qcoro/qcorotask.h>

// The account picker of the user editor's account references ("Perakende Cari"): the chosen
// account as a row with at least "id" and "cariUnvani", or nothing when closed without a choice.
// The account list screen (CariListele) is not built yet; until it is, this shows a plain pick-one
// list over "/CariKart/CariListele". Switching to CariListele(2) happens here only.
QCoro::Task<std::optional<Json>> yetkiCariSec();
