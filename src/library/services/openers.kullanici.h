#pragma once

// The user picker of the definitions area for screens of other areas: the picked user's row (with "id"
// and "adiSoyadi"), or nothing. The definitions area fills the slot in its register function.

#include "library/classes/json.h"

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace Openers {

std::function<QCoro::Task<std::optional<Json>>()> &kullaniciSecSlot();
QCoro::Task<std::optional<Json>> kullaniciSec();

} // namespace Openers
