#pragma once

#include <QList>
#include <QString>

#include <cmath>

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

// Below this a payment amount counts as nothing.
inline constexpr double kOdemeEsik = 0.009;

// An amount in whole kuruş, half away from zero: money is compared so, never as lira (3,52 + 54,60 is
// 58.120000000000005). A real, so that no typed size overflows it.
inline double kurus(double tl)
{
    return std::round(tl * 100);
}

// A split payment's sums: the cash net of the change, the card and its number of parts, the change.
struct ParcaliToplam {
    double nakit = 0;
    double kart = 0;
    int kartParca = 0;
    double paraUstu = 0;
};
ParcaliToplam parcaliToplam(const QList<OdemeParcasi> &parcalar, double genelToplam);

// A split payment's amounts net of the change, which comes out of the cash parts, the last first.
QList<double> netParcaTutarlari(const QList<OdemeParcasi> &parcalar, double paraUstu);

// "PARÇALI (Nakit 10,00 ₺ + Kredi Kartı 5,00 ₺)"
QString parcaliEtiket(double nakit, double kart);

// "Nakit 10,00 ₺ · Kart 5,00 ₺ (2 parça) · Para üstü 1,00 ₺"; nakit is net of the change.
QString parcaliOzet(double nakit, double kart, int kartParca, double paraUstu);
