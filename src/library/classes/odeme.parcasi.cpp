/*
 * Works out a split payment's totals and turns them into text. The sums yield cash net of change,
 * the card total and the change; the label and the summary are then built from such figures.
 * Amounts not above kOdemeEsik count as nothing throughout, so rounding residue shows no change or
 * part.
 */
#include "library/classes/odeme.parcasi.h"

#include "library/classes/ortak.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString OdemeParcasi::toString() const
{
    return (tip == OdemeTipi::nakit ? u"Nakit"_s : u"Kredi Kartı"_s) + u": "_s + json::numberText(tutar, 2) + u" ₺"_s;
}

ParcaliToplam parcaliToplam(const QList<OdemeParcasi> &parcalar, double genelToplam)
{
    double nakit = 0, kart = 0;
    int kartParca = 0;
    for (const OdemeParcasi &p : parcalar) {
        if (p.tip == OdemeTipi::nakit) {
            nakit += p.tutar;
        } else {
            kart += p.tutar;
            ++kartParca;
        }
    }
    const double paraUstu = nakit + kart - genelToplam;
    // The change comes out of cash only: a total of 100 paid with 80 cash and 50 card gives change
    // 30 and cash 50. An underpaid sale returns a negative paraUstu with the cash untouched.
    return { paraUstu > kOdemeEsik ? nakit - paraUstu : nakit, kart, kartParca, paraUstu };
}

QList<double> netParcaTutarlari(const QList<OdemeParcasi> &parcalar, double paraUstu)
{
    QList<double> tutarlar;
    for (const OdemeParcasi &p : parcalar)
        tutarlar.append(p.tutar);
    double kalan = paraUstu > kOdemeEsik ? paraUstu : 0.0;
    // Takes the change from the last cash part backwards: cash 50 and 20 with change 30 become 40
    // and 0. Used-up parts stay as zeros, so indexes still match parcalar.
    for (qsizetype i = parcalar.size() - 1; i >= 0 && kalan > kOdemeEsik; --i) {
        if (parcalar[i].tip != OdemeTipi::nakit)
            continue;
        const double pay = std::min(tutarlar[i], kalan);
        tutarlar[i] -= pay;
        kalan -= pay;
    }
    return tutarlar;
}

QString parcaliEtiket(double nakit, double kart)
{
    QStringList parcalar;
    if (nakit > kOdemeEsik)
        parcalar << u"Nakit "_s + Ortak::formatMoney(nakit) + u" ₺"_s;
    if (kart > kOdemeEsik)
        parcalar << u"Kredi Kartı "_s + Ortak::formatMoney(kart) + u" ₺"_s;
    return u"PARÇALI ("_s + parcalar.join(u" + "_s) + u")"_s;
}

QString parcaliOzet(double nakit, double kart, int kartParca, double paraUstu)
{
    QString ozet;
    if (nakit > kOdemeEsik)
        ozet = u"Nakit "_s + Ortak::formatMoney(nakit) + u" ₺"_s;
    if (kart > kOdemeEsik) {
        ozet += (ozet.isEmpty() ? QString() : u" · "_s) + u"Kart "_s + Ortak::formatMoney(kart) + u" ₺"_s;
        if (kartParca >= 2)
            ozet += u" ("_s + QString::number(kartParca) + u" parça)"_s;
    }
    if (paraUstu > kOdemeEsik)
        ozet += u" · Para üstü "_s + Ortak::formatMoney(paraUstu) + u" ₺"_s;
    return ozet;
}
