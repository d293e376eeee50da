#pragma once

#include "library/classes/json.h"

#include <QString>

#include <qcoro/qcorotask.h>

// Paper of a receipt: A4 or A5 give a PDF, 80 mm gives ESC/POS bytes. Stored by index.
enum class KagitBoyut { a4 = 0, a5 = 1, mm80 = 2 };
// How receipt text becomes bytes. Stored by index.
enum class KarakterSeti { cp857 = 0, cp1254 = 1, translit = 2 };

QString toString(KagitBoyut value);   // "KagitBoyut.mm80"
QString toString(KarakterSeti value); // "KarakterSeti.cp857"

// The point-of-sale device record of one workstation, kept in the local store.
struct YaziciAyar {
    bool yaziciAktif = false;
    bool otomatikYazdir = true;
    QString yaziciAdi;
    QString yaziciUrl;
    KagitBoyut kagit = KagitBoyut::mm80;
    QString fisYaziciIp;
    QString fisYaziciPort = QStringLiteral("9100");
    bool kasaAc = false;
    bool ykAktif = false;
    QString ykIp = QStringLiteral("127.0.0.1");
    QString ykPort = QStringLiteral("17800");
    KarakterSeti karakterSeti = KarakterSeti::cp857;
    qint64 kodSayfaNo = 13;
    bool teraziAktif = false;

    static constexpr int kVarsayilanYazici = 9100;
    static constexpr int kVarsayilanBridge = 17800;

    // "yaziciAyarlari", else the older "yazarkasaAyarlari", else the defaults.
    static YaziciAyar yukle();
    // Every missing key, and every value of another type than the field's, takes its default.
    static YaziciAyar fromMap(const JsonObject &map);
    JsonObject toMap() const;
    // Writes all fourteen keys under "yaziciAyarlari".
    QCoro::Task<void> kaydet() const;

    bool agYazicisiAktif() const { return !fisYaziciIp.trimmed().isEmpty(); }
    bool yaziciSecimiAktif() const { return !agYazicisiAktif(); }
    bool yaziciSecili() const { return !yaziciUrl.isEmpty(); }
    int fisYaziciPortNo() const { return portNo(fisYaziciPort, kVarsayilanYazici); }

    // A typed port: trimmed, read as a decimal integer, else the fallback.
    static int portNo(const QString &text, int fallback);

    bool operator==(const YaziciAyar &) const = default;
};
