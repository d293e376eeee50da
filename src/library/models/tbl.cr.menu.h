#pragma once

#include "library/classes/json.h"

#include <QString>

#include <optional>
#include <string>

// One menu item of a branch as sold on the floor; its price includes VAT.
struct TblCrMenu {
    qint64 id = 0;
    std::optional<qint64> stokId {};
    std::optional<double> urunFiyatKdvDahil {};
    std::optional<double> stokKdv {};
    std::optional<qint64> yaziciId {};
    std::optional<QString> yaziciAdi {};
    std::optional<qint64> yaziciId2 {};
    std::optional<QString> yaziciAdi2 {};
    std::optional<qint64> yaziciId3 {};
    std::optional<QString> yaziciAdi3 {};
    std::optional<qint64> aciklamaGrupId {};
    std::optional<QString> stokKodu {};
    std::optional<QString> stokAdi {};
    std::optional<QString> barkod {};
    std::optional<qint64> barkodBirimId {};
    std::optional<QString> ozelKod {};
    std::optional<QString> ozelKod2 {};
    std::optional<QString> ozelKod3 {};
    std::optional<QString> ozellikAdi {};
    std::optional<qint64> birimId {};
    std::optional<QString> birimKodu {};
    std::optional<QString> birimAciklamasi {};
    std::optional<QString> barkod2 {};
    std::optional<QString> barkod3 {};
    std::optional<QString> barkod4 {};
    std::optional<QString> barkod5 {};
    std::optional<QString> urunResimUrl {};

    static TblCrMenu fromJson(const Json &row);
    Json toJson() const;

    // The query, lower-cased, is part of the lower-cased name, code or a barcode.
    bool aramaEslesir(const QString &query) const;
    // The text equals one of the five barcodes exactly.
    bool barkodEslesir(const QString &text) const;

    // The lower-cased name, code and barcodes joined by a separator no query holds: aramaEslesir is a
    // substring test on it, so a screen may keep it per item.
    std::string aramaAnahtari() const;
    // Lower case as the grid's filters do it ("I" and "İ" give "i").
    static std::string kucukHarf(const QString &text);
};

// One option of an option group, as the option picker lists it.
struct VwCrOzellikler {
    qint64 id = 0;
    std::optional<QString> aciklama {};
    std::optional<double> ekFiyatKdvDahil {};
    std::optional<QString> siparisGrupAdi {};
    std::optional<qint64> secimDurumu {};

    static VwCrOzellikler fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const VwCrOzellikler &) const = default;
};
