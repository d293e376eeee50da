/*
 * Holds one document line as a plain value that can be read from JSON, written back, compared and
 * copied with edits. Identifiers, texts and dates are optional, while the main quantities and
 * amounts are plain doubles starting at 0.0. An edit fills a Changes with the new values and
 * passes it to copyWith(), which leaves the original line untouched.
 */
#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <string_view>

// One line of a trade or stock document.
struct TblSiparisDetay {
    std::optional<qint64> id {};
    std::optional<qint64> fisId {};
    std::optional<qint64> stokId {};
    std::optional<qint64> stokErpId {};
    std::optional<qint64> satirTipi {};
    std::optional<qint64> fisTur {};
    std::optional<qint64> depoId {};
    std::optional<qint64> girisCikisTur {};
    std::optional<qint64> satirNo {};
    std::optional<qint64> cariId {};
    std::optional<QString> ozelKod {};
    // A plain double has no empty state: once in the struct, a value that was never set looks the
    // same as a real 0.
    double miktar = 0.0;
    double birimFiyat = 0.0;
    double indirim1 = 0.0;
    double indirim2 = 0.0;
    double indirim3 = 0.0;
    double indirim4 = 0.0;
    double indirim5 = 0.0;
    double indirim6 = 0.0;
    double indirimToplam = 0.0;
    // Optional, unlike birimFiyat and toplam, so an unset value stays distinct from 0.0 and needs
    // a check or value_or() before arithmetic.
    std::optional<double> netFiyat {};
    std::optional<double> maliyet {};
    double toplam = 0.0;
    double netToplam = 0.0;
    double kdvOrani = 0.0;
    double kdvTutari = 0.0;
    std::optional<double> ekVergiTutari {};
    std::optional<double> tevkifatTutari {};
    std::optional<double> dovizliBirimFiyat {};
    std::optional<qint64> dovizTuru {};
    std::optional<double> dovizKuru {};
    std::optional<QDateTime> tarih {};
    std::optional<qint64> satisElemani {};
    std::optional<QString> satirAciklamasi {};
    std::optional<QString> ekAciklama {};
    std::optional<qint64> birimId {};
    std::optional<QString> guid {};
    std::optional<QString> stokKodu {};
    std::optional<QString> stokAdi {};
    std::optional<QString> birimAdi {};
    std::optional<QString> seriLotNo {};

    // The values copyWith may replace, in the record's order; nothing keeps the line's value.
    struct Changes {
        // Here an empty optional means "leave alone", whereas in the line itself it means "no
        // value".
        std::optional<qint64> satirNo {};
        std::optional<QString> ozelKod {};
        std::optional<double> miktar {};
        std::optional<double> birimFiyat {};
        std::optional<double> indirim1 {};
        std::optional<double> indirim2 {};
        std::optional<double> indirim3 {};
        std::optional<double> indirimToplam {};
        std::optional<double> toplam {};
        std::optional<double> netToplam {};
        std::optional<double> kdvOrani {};
        std::optional<double> kdvTutari {};
        std::optional<QString> satirAciklamasi {};
    };

    static TblSiparisDetay fromJson(const Json &row);
    Json toJson() const;
    // A new line with the given values replaced; totals are not recomputed.
    TblSiparisDetay copyWith(const Changes &changes) const;

    // Compares memberwise and doubles exactly, so amounts that differ by a rounding step make two
    // lines unequal, as does an unset netFiyat against 0.0.
    bool operator==(const TblSiparisDetay &) const = default;
};
