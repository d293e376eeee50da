#pragma once

#include "library/classes/yazici.ayar.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

// The result of a receipt send: success and the message for the user.
struct EscPosSonuc {
    bool basarili = false;
    QString mesaj;
};

// Raw bytes to an installed printer queue through the raw spooler layer.
class RawYazdir {
public:
    static inline const QString kBelgeAdi = QStringLiteral("Vorl Fis");
    // True only when every byte went and the job was finished; the queue is closed on every path.
    static QCoro::Task<bool> gonder(QString yaziciAdi, QByteArray bytes);
    // The same steps on the calling thread.
    static bool gonderSenkron(const QString &yaziciAdi, const QByteArray &bytes);
};

// ESC/POS bytes to the workstation's receipt printer: the network printer when the record names
// one, else the installed printer.
class EscPosGonder {
public:
    static constexpr int kBaglanMs = 5000;
    static QCoro::Task<EscPosSonuc> gonder(YaziciAyar ayar, QByteArray bytes);
    // The character test page of the record's set and code table, sent the same way.
    static QCoro::Task<bool> testEt(YaziciAyar ayar);
    static QCoro::Task<EscPosSonuc> agGonder(QString host, int port, QByteArray bytes);
};
