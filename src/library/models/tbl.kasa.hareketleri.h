#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

// The cash movement posted with a paid sale; the client only writes it.
// Members of type std::nullptr_t are never set by the client and always travel as null.
struct TblKasaHareketleri {
    std::optional<qint64> id {};
    std::optional<qint64> fisTur {};
    std::optional<qint64> girisCikisTur {};
    QDateTime tarih {};
    std::optional<QString> fisNo {};
    std::optional<QString> belgeNo {};
    std::optional<qint64> cariId {};
    std::optional<qint64> kasaId {};
    std::optional<QString> ozelKod {};
    std::optional<QString> yetkiKod {};
    std::optional<double> tutar {};
    std::nullptr_t dovizliTutar = nullptr;
    std::nullptr_t dovizKuru = nullptr;
    std::nullptr_t dovizTuru = nullptr;
    std::optional<QString> aciklama {};
    std::nullptr_t kayitEden = nullptr;
    std::nullptr_t kayitTarihi = nullptr;
    std::nullptr_t degistirenId = nullptr;
    std::nullptr_t degistirmeTarihi = nullptr;
    std::nullptr_t satisElemani = nullptr;
    std::nullptr_t bagliFisId = nullptr;
    std::nullptr_t virmanKasaId = nullptr;
    std::optional<qint64> cafeSiparisId {};

    Json toJson() const;

    bool operator==(const TblKasaHareketleri &) const = default;
};
