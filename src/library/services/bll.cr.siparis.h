#pragma once

#include "library/models/tbl.cr.siparis.h"

#include <QList>

#include <optional>

#include <qcoro/qcorotask.h>

// The order calls of the restaurant floor. Each answers nothing (or false) when the call failed.
class BllCrSiparis {
public:
    // The table's open order; a header id below 1 means none, also for an accepted answer whose
    // "resultObject" is null. Nothing when no answer came (transport failure, status other than 200)
    // or the answer is a refusal ("resultCode" present and not 0). No overlay, no failure alert.
    static QCoro::Task<std::optional<EntCafeSiparisveDetaylar>> masaSiparisGetir(qint64 masaId);
    // The order by its id ("/CafeRestorant/SiparisveDetaylari"); a header id below 1 when the service
    // has no such order. Nothing when no answer came or it is a refusal. No overlay, no failure alert.
    static QCoro::Task<std::optional<EntCafeSiparisveDetaylar>> siparisGetir(qint64 siparisId);
    // A save's outcome: the saved order as the service answers it; else refused (shown as "Hata"), or
    // sent with no answer (yanitsiz: no reply, a failed transfer, an accepted answer without the
    // order), and then it may stand.
    struct Kayit {
        std::optional<EntCafeSiparisveDetaylar> siparis;
        bool yanitsiz = false;
    };
    // Saves the whole order.
    static QCoro::Task<Kayit> siparisOlustur(const EntCafeSiparisveDetaylar &siparis);
    static QCoro::Task<bool> siparisKapat(qint64 siparisId);
    static QCoro::Task<bool> masaDurumGuncelle(qint64 masaId, int durum);
    // True when "resultObject" is present and not false.
    static QCoro::Task<bool> masaTasi(qint64 siparisId, qint64 yeniMasaId);
    // The service's "resultObject" ("basarili", "kaynakKapandi", "mesaj"), or nothing.
    static QCoro::Task<std::optional<JsonObject>> satirTasi(const QList<SatirTasiKalemi> &kalemler, const QString &kullaniciAdi,
                                                           qint64 kullaniciId, qint64 siparisId, qint64 yeniMasaId);
};
