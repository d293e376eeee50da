#pragma once

#include "library/classes/json.h"

#include <optional>

#include <qcoro/qcorotask.h>

// The account picker of the user editor's account references ("Perakende Cari"): the chosen
// account as a row with at least "id" and "cariUnvani", or nothing when closed without a choice.
// It is the account picker of the typed openers.
QCoro::Task<std::optional<Json>> yetkiCariSec();
