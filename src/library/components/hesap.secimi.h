#pragma once

// The cash box or bank account picker of the sales screens' payments: one row per account with its
// balance; a tap answers the row, "İptal" or a tap outside answers nothing.
//
//   const std::optional<Json> hesap = co_await HesapSecimi::sec(kasa, rows);

#include "library/classes/json.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

class HesapSecimi : public QWidget {
    Q_OBJECT
public:
    HesapSecimi(const QString &baslik, bool kasa, const JsonArray &rows);

    static QCoro::Task<std::optional<Json>> sec(bool kasa, JsonArray rows);
    // The cash box (kasa) or bank a payment goes into: the user's default one, else the only one,
    // else the one picked from the list; nothing when none is defined, on a cancel, or once `sahip`
    // is gone. `listeAcik` runs with true before the list opens and with false after it closes.
    static QCoro::Task<std::optional<Json>> hesapBelirle(
        bool kasa, QPointer<QObject> sahip, std::function<void(bool)> listeAcik = {});

    // The account's name in texts: "kasaAdi", else "bankaAdi", else "Hesap".
    static QString hesapAdi(const Json &row);
    // "id" made integer, 0 when missing.
    static qint64 hesapId(const Json &row);
};
