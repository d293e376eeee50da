#pragma once

#include "library/models/cr.record.h"

#include <QString>

#include <optional>

// A kitchen or bill printer of the restaurant, as its list gives it (read only on the floor).
// yaziciTuru 1 is the bill printer; any other value a kitchen printer.
struct TblCrYazici {
    qint64 id = 0;
    std::optional<QString> yaziciAdi {};
    std::optional<QString> yaziciIp {};
    std::optional<QString> bolum {};
    std::optional<qint64> yaziciTuru {};

    static TblCrYazici fromJson(const Json &row);
};
