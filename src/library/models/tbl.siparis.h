/*
 * Holds a document header as a plain value with JSON conversion in both directions and memberwise
 * equality. Its members are all optional, so a default-made header carries no values, and the
 * amounts need a check or value_or() before arithmetic.
 */
#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

// The header of every trade and stock document.
struct TblSiparis {
    std::optional<qint64> id {};
    std::optional<qint64> fisTur {};
    std::optional<QString> fisNo {};
    std::optional<QDateTime> tarih {};
    std::optional<qint64> cariId {};
    std::optional<QString> belgeNo {};
    std::optional<QString> yetkiKodu {};
    std::optional<QString> ozelKod {};
    std::optional<qint64> depoId {};
    std::optional<qint64> odemePlani {};
    std::optional<double> araToplam {};
    std::optional<double> indirimToplam {};
    std::optional<double> toplam {};
    std::optional<double> kdvToplam {};
    std::optional<double> ekVergiToplam {};
    std::optional<double> tevkifatToplam {};
    std::optional<double> netToplam {};
    std::optional<qint64> satisElemani {};
    std::optional<qint64> dovizTipi {};
    std::optional<double> dovizKuru {};
    std::optional<QString> aciklama {};
    std::optional<QString> guid {};
    std::optional<qint64> kaynakDepoId {};
    std::optional<qint64> hedefDepoId {};
    std::optional<qint64> irsaliyeId {};
    std::optional<QString> irsaliyeNo {};
    std::optional<qint64> durum {};
    // Three states: unset, false and true. Testing the optional itself asks whether a value is
    // there, not whether it is true.
    std::optional<bool> ebelge {};

    static TblSiparis fromJson(const Json &row);
    Json toJson() const;

    // An unset amount and 0.0 compare as different.
    bool operator==(const TblSiparis &) const = default;
};
