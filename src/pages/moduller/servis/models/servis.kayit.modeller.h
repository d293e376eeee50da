#pragma once

// The service records: the record, the two forms of a service type, and the calls on records and
// types. Every call posts with the loading overlay and the client's failure alerts; a save or delete
// that the service refuses ("resultCode" not 0) is shown as "Hata" and counts as not done.

#include "library/classes/json.h"
#include "library/components/page/theme.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>
#include <utility>

#include <qcoro/qcorotask.h>

struct ServisModel {
    qint64 id = 0;
    std::optional<QDateTime> tarih {};
    std::optional<QDateTime> tahminiTeslimTarihi {};
    std::optional<QString> servisNo {};
    std::optional<qint64> servisTipId {};
    std::optional<QString> servisTipi {};
    std::optional<qint64> cariId {};
    std::optional<QString> musteriAciklama {};
    std::optional<QString> musteriTelefon {};
    std::optional<qint64> urunId {};
    std::optional<QString> urunAciklamasi {};
    std::optional<QString> plakaNo {};
    std::optional<QString> motorSasiNo {};
    std::optional<qint64> ruhsatSeriNo {};
    std::optional<double> kmDegeri {};
    std::optional<QString> marka {};
    std::optional<QString> model {};
    std::optional<QString> seriNo {};
    std::optional<qint64> garantiDurumu {};
    std::optional<qint64> garantiBelgesi {};
    std::optional<QString> musteriSikayeti {};
    std::optional<QString> fizikselKontrol {};
    std::optional<QString> fizikselDurumAciklama {};
    std::optional<qint64> teslimAlanPersonelId {};
    std::optional<qint64> durum {};
    std::optional<QString> cariKodu {};
    std::optional<QString> cariUnvani {};
    std::optional<QString> cariTelefon {};
    std::optional<QString> cariEposta {};
    std::optional<QString> stokKod {};
    std::optional<QString> stokAciklama {};
    std::optional<QString> servisTipiAdi {};
    std::optional<qint64> faturalanmaDurum {};
    std::optional<QString> faturaNo {};
    std::optional<QString> sonucAciklama {};

    static ServisModel fromJson(const Json &row);
    // The 35 keys in order, empty ones as null; dates as local "yyyy-MM-ddTHH:mm:ss.zzz".
    Json toJson() const;

    bool operator==(const ServisModel &) const = default;
};

// A state code's text and hue ("Belirsiz" grey for anything but 1 to 4).
struct ServisDurumu {
    QString metin;
    Theme::Role renk;
};
ServisDurumu servisDurumu(std::optional<qint64> durum);
// Whether a record counts as invoiced (flag 1 with a number), and whether it may be invoiced.
bool faturalandi(const Json &row);
bool faturalanabilir(const Json &row);

struct ServisTipItem {
    qint64 id = 0;
    QString servisTipi;
    static ServisTipItem fromJson(const Json &row);
};

struct ServisTipiModel {
    qint64 id = 0;
    QString servisTipi;
    static ServisTipiModel fromJson(const Json &row);
    Json toJson() const; // exactly {"id", "servisTipi"}
};

class ServisBack {
public:
    QCoro::Task<QList<ServisModel>> listele(QString aranan);
    QCoro::Task<std::optional<ServisModel>> getirId(qint64 id);
    QCoro::Task<bool> ekleGuncelle(ServisModel kayit);
    QCoro::Task<bool> sil(qint64 id);
    QCoro::Task<QList<ServisTipItem>> servisTipleriniGetir();
    // Loads the record's materials and prints the record with them (no lines without an answer).
    QCoro::Task<void> yazdirmaHazirla(Json kayit);

    // The header and the lines the print gets: each line with its amounts, the header with the sums
    // and the labour ("iscilikUcreti", no VAT).
    static std::pair<JsonObject, JsonArray> yazdirmaVerisi(const Json &kayit, const JsonArray &malzemeler);
};

class ServisTipleriBack {
public:
    QCoro::Task<QList<ServisTipiModel>> listele(QString aranan);
    QCoro::Task<bool> ekleGuncelle(ServisTipiModel tip);
    QCoro::Task<bool> sil(qint64 id);
};
