#pragma once

// The prospect record and its calls on the business service; saving places found by the place
// search as prospects.

#include "library/classes/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

struct TblPotansiyelMusteri {
    qint64 id = 0;
    std::optional<QString> aramaMetni {};
    std::optional<QDateTime> aramaTarihi {};
    std::optional<QString> placeId {};
    std::optional<QString> isyeriAdi {};
    std::optional<QString> isletmeDurumu {};
    std::optional<double> puan {};
    std::optional<qint64> toplamDegerlendirme {};
    std::optional<QString> tamAdres {};
    std::optional<QString> plusCodeGlobal {};
    std::optional<QString> plusCodeBolge {};
    std::optional<double> enlem {};
    std::optional<double> boylam {};
    std::optional<double> gorunumKd {};
    std::optional<double> gorunumKb {};
    std::optional<double> gorunumGd {};
    std::optional<double> gorunumGb {};
    std::optional<QString> tipler {};
    std::optional<bool> simdiAcikMi {};
    std::optional<QString> fotoReferansi {};
    std::optional<qint64> fotoGenislik {};
    std::optional<qint64> fotoYukseklik {};
    std::optional<QString> ikonUrl {};
    std::optional<QString> ikonRenk {};
    std::optional<QString> ikonMaskUrl {};
    std::optional<qint64> potansiyelMusteriId {};
    std::optional<bool> kayitYapildiMi {};
    std::optional<QDateTime> kayitTarihi {};
    std::optional<QDateTime> olusturmaTarihi {};
    std::optional<QDateTime> guncellemeTarihi {};

    // placeId "" and kayitYapildiMi false when missing; olusturmaTarihi now when missing or no date.
    static TblPotansiyelMusteri fromJson(const Json &row);
    // The thirty keys in order, empty ones as null.
    Json toJson() const;
};

// The first n UTF-16 code units of a text (the whole text when it is not longer).
QString ilkKarakterler(const QString &text, int n);

class PotansiyelMusteriBack {
public:
    QCoro::Task<QList<TblPotansiyelMusteri>> listele(QString aranan);
    QCoro::Task<bool> ekleGuncelle(TblPotansiyelMusteri kayit);
    // A prospect made from a place of the place search (a search result or the details' "result").
    static TblPotansiyelMusteri placeKaydi(const QString &aramaMetni, const Json &place);
    QCoro::Task<bool> placeKaydet(QString aramaMetni, Json place);
    // Saves the places one after another; answers how many were saved.
    QCoro::Task<int> topluPlaceKaydet(QString aramaMetni, JsonArray places);
};
