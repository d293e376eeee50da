#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The header of a restaurant order (the open bill of one table). The totals are the service's.
struct TblCrSiparis {
    qint64 id = 0;
    std::optional<QString> fisNo {};
    std::optional<QDateTime> tarih {};
    std::optional<qint64> siparisTuru {};
    std::optional<qint64> personelId {};
    std::optional<qint64> masaId {};
    std::optional<QString> genelAciklama {};
    std::optional<QDateTime> calismaGunuTarihi {};
    std::optional<QString> eadisyonNo {};
    std::optional<QString> eadisyonEttn {};
    std::optional<QDateTime> eadisyonTarihi {};
    std::optional<qint64> masaDurumId {};
    std::optional<qint64> cariId {};
    std::optional<double> araToplam {};
    std::optional<double> indirimToplam {};
    std::optional<double> toplam {};
    std::optional<double> kdvToplam {};
    std::optional<double> netToplam {};
    std::optional<qint64> depoId {};

    static TblCrSiparis fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const TblCrSiparis &) const = default;
};

// One line of a restaurant order. State satirIkramIptalDurum: 0 normal, 1 complimentary, 2 cancelled.
struct TblCrSiparisDetay {
    qint64 id = 0;
    std::optional<qint64> siparisId {};
    std::optional<qint64> masaId {};
    std::optional<qint64> stokId {};
    std::optional<qint64> birimId {};
    std::optional<QDateTime> tarih {};
    std::optional<qint64> personelId {};
    std::optional<double> miktar {};
    std::optional<double> iptalMiktar {};
    std::optional<double> kalanMiktar {};
    std::optional<double> birimFiyat {};
    std::optional<double> indirimOrani {};
    std::optional<double> indirimTutari {};
    std::optional<QString> indirimAciklama {};
    std::optional<double> kdvOrani {};
    std::optional<double> kdvTutari {};
    std::optional<double> netFiyat {};
    std::optional<double> toplamTutar {};
    std::optional<double> kdvliTutar {};
    std::optional<QString> aciklamalar {};
    std::optional<qint64> satirIkramIptalDurum {};
    std::optional<qint64> faturalanmaDurumu {};
    std::optional<qint64> faturaId {};
    std::optional<QString> faturaNo {};
    std::optional<QString> zno {};
    std::optional<QString> zsiraNo {};
    std::optional<QString> zsicilNo {};
    std::optional<QDateTime> calismaGunuTarihi {};
    std::optional<qint64> satirDurumId {};
    std::optional<qint64> cariId {};
    std::optional<qint64> depoId {};

    // Client-only: never written by toJson.
    std::optional<QString> stokKodu {};
    std::optional<QString> stokAdi {};
    std::optional<QString> birimAdi {}; // the unit name, from the menu item; "adet" is shown when absent
    qint64 satirNo = 0; // position on the screen, 1-based
    bool mutfagaGitti = false; // an unsaved line already printed in the kitchen (with a bill before payment)

    static TblCrSiparisDetay fromJson(const Json &row);
    Json toJson() const;
    bool operator==(const TblCrSiparisDetay &) const = default;

    qint64 durum() const { return satirIkramIptalDurum.value_or(0); }
    // Not yet sent to the kitchen: unsaved and not printed there.
    bool yeni() const { return id == 0 && !mutfagaGitti; }
    // Saved, not cancelled, not invoiced, with a quantity: may move to another table.
    bool tasinabilir() const;
};

// The save envelope {"fisBaslik": header, "fisDetaylar": [lines]}.
struct EntCafeSiparisveDetaylar {
    TblCrSiparis fisBaslik;
    QList<TblCrSiparisDetay> fisDetaylar;

    static EntCafeSiparisveDetaylar fromJson(const Json &value);
    // The order answer of a table: {"baslik": header, "detaylar": [lines]}.
    static EntCafeSiparisveDetaylar fromOrderAnswer(const Json &value);
    Json toJson() const;
};

// One line chosen to move to another table, with the quantity that moves.
struct SatirTasiKalemi {
    qint64 detayId = 0;
    double miktar = 0;
    QString ad; // the line's stokAdi, "" when missing
};
