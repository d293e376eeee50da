#pragma once

#include <QString>

// A payment kind of the sales screens, in this order.
enum class OdemeTipi { nakit, kredi };

// One part of a split payment: its kind and its amount in lira.
struct OdemeParcasi {
    OdemeTipi tip = OdemeTipi::nakit;
    double tutar = 0;

    // "Nakit: 12.50 ₺" / "Kredi Kartı: 40.00 ₺"
    QString toString() const;

    bool operator==(const OdemeParcasi &) const = default;
};
