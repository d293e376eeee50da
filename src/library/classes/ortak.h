#pragma once

#include "library/classes/json.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

class QWidget;
struct TblCariKart;

// Common functions shared by the screens of every area.
class Ortak {
public:
    // --- sign-in state (the whole answer of "/NoAuth/Authenticate") ---
    static const Json &girisBilgisi();
    static void setGirisBilgisi(Json answer);
    static void clearGirisBilgisi();

    // The nested levels of the sign-in state; nothing when a level is missing or no map.
    static const Json *resultObject();
    static const Json *jwtAuthenticate();
    static const Json *kullanici();
    static const Json *cari();

    static std::optional<QString> token();
    static qint64 kullaniciId();
    static QString kullaniciTamAd();
    static QString kullaniciAdi();
    static QString kullaniciGsm();
    static QString kullaniciUnvan();
    static QString kullaniciMail();
    static QString musteriUnvan();

    // --- service helpers ---
    static QCoro::Task<std::optional<QString>> kodVer(int tur, std::optional<QString> onEk = std::nullopt);
    static QCoro::Task<std::optional<QString>> fisNoGetir(int tur, int modulNo, std::optional<QString> onEk = std::nullopt);
    // Confirmed delete of a list row; onDone runs after a successful delete.
    static QCoro::Task<void> satirSil(Json body, QPointer<QWidget> context, QString path, std::function<void()> onDone);
    static QCoro::Task<void> logKaydiEkle(int logTipi, QString logAciklama, qint64 cariId = 0);
    static QString createGuid();

    // --- formatting ---
    // Turkish number format; "#,##0.00" by default (also "#,##0.##" and the like).
    static QString formatMoney(const Json &value, const QString &format = u"#,##0.00"_s);
    static QString formatMoney(double value, const QString &format = u"#,##0.00"_s);
    // A quantity on screen in the same format, with the decimals it has and none when whole ("1",
    // "1,5", "1.250,125", "0,0004"): never rounded to a number its amounts were not computed from.
    // Fifteen significant digits at most, so 0.1 + 0.2 shows "0,3".
    static QString formatQuantity(double value);
    // A percentage with its sign before the number, as Turkish writes it: "%12,5", "-%3,0"; always
    // that many decimals.
    static QString formatPercent(double value, int decimals = 1);
    // An exchange rate: two decimals, up to four when it has them ("1,00", "32,1234").
    static QString formatRate(double value);
    // A number written into a field the user then edits: "," as its point and no grouping, so that
    // parseNumber reads it back. A negative decimals gives the shortest such text of fifteen
    // significant digits at most ("12,5", "150", "0,3" for 0.1 + 0.2), otherwise that many decimals
    // ("150,00").
    static QString formatInput(double value, int decimals = -1);
    // That many decimals when they hold the value as formatInput writes it, else as many as it has
    // ("2,50", "0,125").
    static QString formatInputPadded(double value, int decimals);
    // A postal code kept as a whole number, as its field shows it: five digits with the leading
    // zeros ("06100" for 6100); "" for none (null, or the 0 an empty field saves); a text as it is.
    static QString formatPostaKodu(const Json *stored);
    // A typed amount or quantity, read as the screens write numbers (model::typedReal): "1.500" is
    // 1500, "1.234,50" is 1234.5, "12,5" and "12.5" are 12.5. Nothing for a text that is no number
    // (empty included): the input is refused, never taken as 0.
    static std::optional<double> parseNumber(const QString &text);
    // ISO 8601 text to "dd.MM.yyyy" (or the given pattern); unreadable gives 1 January 1970.
    static QString formatDatetime(const Json &value, const QString &format = u"dd.MM.yyyy"_s);
    static QString formatDatetime(const QString &value, const QString &format = u"dd.MM.yyyy"_s);
    static QString formatDateandtime(const std::optional<QDateTime> &dateTime);
    // A date and time as the service reads it: ISO 8601 with milliseconds, a local time as it
    // stands, any other (UTC, an offset) in UTC with "Z", so a loaded date is saved as the same moment.
    static QString isoText(const QDateTime &dateTime);
    // A caption in capitals as Turkish writes them: "i" becomes "İ" and "ı" becomes "I".
    static QString buyukHarf(const QString &text);

    // Opens a full screen over the current one; completes with what it returns.
    static QCoro::Task<QVariant> navPush(QWidget *page);

    // --- instance members ---
    QCoro::Task<std::optional<TblCariKart>> cariGetirId(qint64 id);
    QCoro::Task<JsonObject> tasarimGet(int modul, int fisTur = -1);
    // The same choice, telling why no design came.
    struct TasarimSecimi {
        enum class Durum { secildi, yok, iptal, hata };
        Durum durum = Durum::yok; // yok: the list answered no design; hata: the request failed
        JsonObject tasarim;
    };
    QCoro::Task<TasarimSecimi> tasarimSec(int modul, int fisTur = -1);
    QString getTTECharacters(const QString &text) const;
};

// ",##0.00" in the Turkish style, as formatMoney with its default pattern.
namespace DoubleFormatExtension {
QString formatDouble(double value);
}
