#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

// A bank voucher as "/Belge/BankaFisGetirId" answers it; every field may be absent.
struct BankaFisModel {
    std::optional<qint64> id {};
    std::optional<QString> cariUnvani {};
    std::optional<QString> cariKodu {};
    std::optional<QString> bankaKodu {};
    std::optional<QString> bankaAdi {};
    std::optional<QString> bankaHesapAdi {};
    std::optional<QString> bankaIban {};
    std::optional<qint64> fisTur {};
    std::optional<qint64> girisCikisTur {};
    std::optional<QDateTime> tarih {};
    std::optional<QString> fisNo {};
    std::optional<QString> belgeNo {};
    std::optional<qint64> cariId {};
    std::optional<qint64> bankaId {};
    std::optional<QString> ozelKod {};
    std::optional<QString> yetkiKod {};
    std::optional<double> tutar {};
    std::optional<double> dovizliTutar {};
    std::optional<double> dovizKuru {};
    std::optional<qint64> dovizTuru {};
    std::optional<QString> aciklama {};
    std::optional<qint64> kayitEden {};
    std::optional<QDateTime> kayitTarihi {};
    std::optional<qint64> degistirenId {};
    std::optional<QDateTime> degistirmeTarihi {};
    std::optional<qint64> satisElemani {};
    std::optional<qint64> bagliFisId {};
    std::optional<qint64> virmanBankaId {};

    static BankaFisModel fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const BankaFisModel &) const = default;
};

// A cash voucher as "/Belge/KasaFisGetirId" answers it; every field may be absent.
struct KasaFisModel {
    std::optional<QString> kasaKodu {};
    std::optional<QString> kasaAciklamasi {};
    std::optional<QString> cariKodu {};
    std::optional<QString> cariUnvani {};
    std::optional<qint64> id {};
    std::optional<qint64> fisTur {};
    std::optional<qint64> girisCikisTur {};
    std::optional<QDateTime> tarih {};
    std::optional<QString> fisNo {};
    std::optional<QString> belgeNo {};
    std::optional<qint64> cariId {};
    std::optional<qint64> kasaId {};
    std::optional<QString> ozelKod {};
    std::optional<QString> yetkiKod {};
    std::optional<double> tutar {};
    std::optional<double> dovizliTutar {};
    std::optional<double> dovizKuru {};
    std::optional<qint64> dovizTuru {};
    std::optional<QString> aciklama {};
    std::optional<qint64> kayitEden {};
    std::optional<QDateTime> kayitTarihi {};
    std::optional<qint64> degistirenId {};
    std::optional<QDateTime> degistirmeTarihi {};
    std::optional<qint64> satisElemani {};
    std::optional<qint64> bagliFisId {};
    std::optional<qint64> virmanKasaId {};

    static KasaFisModel fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const KasaFisModel &) const = default;
};

// Loading of the vouchers that print, and the names of their kinds (also shown by the bank and
// cash voucher lists).
class TasarimBack {
public:
    static QCoro::Task<std::optional<BankaFisModel>> bankaFisGetirId(qint64 id);
    static QCoro::Task<std::optional<KasaFisModel>> kasaFisGetirId(qint64 id);

    // Kind ("fisTur") and name, in the order the lists offer them.
    static const QList<QPair<int, QString>> &bankaFisTurleri();
    static const QList<QPair<int, QString>> &kasaFisTurleri();
    // The name of a kind; "Bilinmiyor" when the table lacks it.
    static QString bankaFisTurAdi(qint64 fisTur);
    static QString kasaFisTurAdi(qint64 fisTur);
};
