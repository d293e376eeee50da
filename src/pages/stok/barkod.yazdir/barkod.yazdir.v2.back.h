#pragma once

#include "library/classes/bridge.istemci.h"
#include "library/classes/json.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <qcoro/qcorotask.h>

// A label design as the bridge lists it.
struct BridgeBarkodTasarim {
    QString id;
    QString ad;
    double genislikMm = 0;
    double yukseklikMm = 0;
    QString yazici;

    // Nothing when a size is present but not a number (an error of the whole list).
    static std::optional<BridgeBarkodTasarim> fromJson(const Json &row);
    // "50×30 mm", "62.5×30 mm"
    QString olcu() const;
    // A whole number without decimals, any other to one decimal with a point.
    static QString mm(double value);
};

// The label client of the local device bridge, and the data that feeds it.
class BarkodBridge {
public:
    static inline const QString kAyarAnahtari = QStringLiteral("barkodV2Ayar");

    // The remembered address ("barkodV2Ayar"."adres"), else the device record's bridge.
    static QString adres();
    static JsonObject sonSecimler();
    static QCoro::Task<void> secimKaydet(std::optional<QString> tasarimId, std::optional<QString> yazici);
    static QCoro::Task<void> adresKaydet(QString adres);

    // One command on its own connection; the reply's "data" ({} when it is no object).
    static QCoro::Task<CihazSonucu<JsonObject>> komut(QString cmd, Json params, ZamanAsimi zaman);

    struct Tasarimlar {
        QList<BridgeBarkodTasarim> tasarimlar;
        QString varsayilanYazici;
    };
    static QCoro::Task<CihazSonucu<QStringList>> yazicilar();
    static QCoro::Task<CihazSonucu<Tasarimlar>> tasarimlar();
    // The number of labels the bridge reports printed, cut toward zero (0 when missing).
    static QCoro::Task<CihazSonucu<double>> yazdir(JsonArray kayitlar, QString tasarimId, QString yazici);
    static QCoro::Task<CihazSonucu<QByteArray>> onizleme(QString tasarimId, JsonObject alanlar);

    // The label fields of one stock row and its sale price row.
    static JsonObject barkodAlanlariOlustur(const Json &stokSatiri, const Json *fiyatSatiri, const QDateTime &simdi);
    // One sale price per stock id; nothing when a "stokId" or "cariId" is present but no number.
    static std::optional<QHash<qint64, Json>> fiyatHaritasi(const JsonArray &fiyatlar);
};
