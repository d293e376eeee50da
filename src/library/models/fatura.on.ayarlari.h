#pragma once

#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.siparis.detay.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// Presets of a new document of the entry screen, taken only with an account card.
struct FaturaOnAyarlari {
    std::optional<TblCariKart> cari {};
    std::optional<QList<TblSiparisDetay>> detaylar {};
    std::optional<qint64> depoId {};
    std::optional<QString> depoAdi {};
    std::optional<QString> belgeNo {};
    std::optional<QDateTime> tarih {};
};
