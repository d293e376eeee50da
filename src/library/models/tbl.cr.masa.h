#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

// A restaurant table. State durum: 0 free, 1 occupied, 2 waiting.
struct TblCrMasa {
    qint64 id = 0;
    std::optional<QString> masaAdi {};
    std::optional<QString> masaBolge {};
    std::optional<qint64> siralamaNo {};
    std::optional<qint64> durum {};
    std::optional<qint64> aktiflik {};
    std::optional<qint64> depoId {};

    static TblCrMasa fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const TblCrMasa &) const = default;
};

// One row of the detailed table list: the table with the state of its open orders.
struct EntMasaListeDetay {
    qint64 id = 0;
    std::optional<QString> masaAdi {};
    std::optional<QString> masaBolge {};
    std::optional<qint64> siralamaNo {};
    std::optional<qint64> durum {};
    std::optional<qint64> depoId {};
    qint64 acikSiparisSayisi = 0;
    std::optional<qint64> acikSiparisId {};
    double bekleyenTutar = 0.0;
    std::optional<QDateTime> sonSiparisZamani {};
    std::optional<qint64> sonSiparisDk {};

    static EntMasaListeDetay fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const EntMasaListeDetay &) const = default;

    // The table record the sales screen is opened with.
    TblCrMasa masa() const;
};
