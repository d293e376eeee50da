/*
 * Holds a stock card as a flat value in which stock, unit, barcode and quantity data sit side by
 * side. Its members are all optional, so an absent value stays distinct from 0 or an empty text.
 * Code that knows the field at compile time uses the member, and code that has just a name uses
 * operator[].
 */
#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

// The stock card as the service lists it: codes, names, unit, barcodes, VAT rates, quantities.
struct TblStokKart {
    std::optional<qint64> stokId {};
    // An integer, not a bool. An optional holding 0 still tests true, so compare the contained
    // value instead of testing the optional; the same goes for varyantli and b2bKullanimi.
    std::optional<qint64> aktif {};
    std::optional<qint64> kartTipi {};
    std::optional<QString> kod {};
    std::optional<QString> aciklama {};
    std::optional<QString> aciklama2 {};
    std::optional<QString> aciklama3 {};
    std::optional<qint64> grupId {};
    std::optional<QString> ozelKod {};
    std::optional<QString> ozelKod2 {};
    std::optional<QString> ozelKod3 {};
    std::optional<QString> ozelKod4 {};
    std::optional<QString> ozelKod5 {};
    std::optional<QString> yetkiKodu {};
    std::optional<qint64> kdvAlis {};
    std::optional<qint64> kdvSatis {};
    std::optional<qint64> izleme {};
    std::optional<qint64> varyantli {};
    std::optional<QDateTime> eklemeTarihi {};
    std::optional<qint64> ekleyen {};
    std::optional<QDateTime> sonDuzeltmeTarihi {};
    std::optional<qint64> sonDuzelten {};
    std::optional<qint64> markaId {};
    std::optional<qint64> stokErpId {};
    std::optional<QString> erpKod {};
    std::optional<QString> erpBirim {};
    std::optional<qint64> b2bKullanimi {};
    std::optional<QString> urunResimUrl {};
    std::optional<QString> guid {};
    std::optional<qint64> birimId {};
    std::optional<QString> birimKodu {};
    std::optional<QString> birimAciklamasi {};
    std::optional<QString> birimEvrenselKod {};
    std::optional<qint64> birimErpId {};
    std::optional<QDateTime> kayitTarihi {};
    std::optional<qint64> barkodId {};
    // Kept apart from stokId: the two are read from separate keys and nothing here makes them
    // agree.
    std::optional<qint64> barkodStokId {};
    std::optional<qint64> varyantId {};
    std::optional<qint64> barkodBirimId {};
    std::optional<QString> barkod {};
    std::optional<QString> barkod2 {};
    std::optional<QString> barkod3 {};
    std::optional<QString> barkod4 {};
    std::optional<QString> barkod5 {};
    // Three independent values: kalan is stored as read and is not computed from giren and cikan
    // here.
    std::optional<double> giren {};
    std::optional<double> cikan {};
    std::optional<double> kalan {};

    static TblStokKart fromJson(const Json &row);
    Json toJson() const;
    // The value under a key in toJson(); null for a key that is no field.
    Json operator[](std::string_view key) const;

    bool operator==(const TblStokKart &) const = default;
};
