#pragma once

#include "library/classes/json.h"

#include <optional>

#include <qcoro/qcorotask.h>

// The client of the service's e-invoice integrator calls ("/VuviEFatura/...").
class EFaturaBack {
public:
    // Checks every account against the integrator's taxpayer registry: the rows of accounts whose
    // e-invoice standing changed (an empty list when the answer holds none), or nothing when no
    // answer came (the client has shown the failure).
    QCoro::Task<std::optional<JsonArray>> topluMukellefKontrol();
    // Writes the registry's data into the given rows' accounts; true when the service answered.
    QCoro::Task<bool> topluMukellefGuncelle(JsonArray liste);
};
