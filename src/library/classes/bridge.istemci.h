#pragma once

#include "library/classes/json.h"

#include <QString>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

// The result of a device client: its value, or the text for the user.
template <class T> struct CihazSonucu {
    std::optional<T> deger;
    QString hata;

    static CihazSonucu basarili(T value) { return CihazSonucu {std::move(value), {}}; }
    static CihazSonucu hatali(QString text) { return CihazSonucu {std::nullopt, std::move(text)}; }
    explicit operator bool() const { return deger.has_value(); }
};

// Connect and reply time-outs of a bridge command.
struct ZamanAsimi {
    int baglanMs = 0;
    int yanitMs = 0;
};

// The local device bridge: one JSON object per line over TCP ({"id","cmd","params"} in that order,
// compact UTF-8), the reply being the first non-blank line, one JSON object.
class BridgeIstemci {
public:
    static constexpr int kVarsayilanPort = 17800;
    static constexpr int kYoklamaMs = 3000;
    static constexpr int kAzamiOdeme = 8;

    // The one table of time-outs: scale 2/2 s, labels 4/20 s (a print 30 s + 1 s per label),
    // fiscal sale 5 s / 90 s + 150 s per payment.
    static ZamanAsimi zamanAsimi(const QString &cmd, const Json &params);

    // The request line, ending in a line feed.
    static QByteArray istekSatiri(const QString &id, const QString &cmd, const Json &params);

    struct Yanit {
        std::optional<JsonObject> yanit; // the decoded reply object
        QString hata;                    // else the failure's text
        bool baglanamadi = false;        // the failure was the connection (open or write)
    };
    // One exchange on a new connection: connect, take the id, write, read the reply line, decode;
    // the connection is closed and released on every path. Later lines are not read.
    static QCoro::Task<Yanit> degis(QString host, int port, QString cmd, Json params, std::function<QString()> id,
        ZamanAsimi zaman);

    // "ok" is exactly true.
    static bool basarili(const JsonObject &reply);

    // A connect with a 3-second limit, closed at once; nothing is sent.
    static QCoro::Task<bool> yokla(QString host, int port);

    // A port typed as text: trimmed decimal, else 17800.
    static int portNo(const QString &text);

    struct Adres {
        QString host;
        int port = kVarsayilanPort;
    };
    // "host:port" (split at the last ":"), or a bare host with port 17800.
    static Adres adresAyir(const QString &text);
};

// One scale reading.
struct TeraziOkuma {
    double kg = 0;
    bool sabit = false;
};

// The scale reader over the bridge ("terazi_oku").
class TeraziBridge {
public:
    static QCoro::Task<CihazSonucu<TeraziOkuma>> oku(QString host, int port);
    // The first stable reading within 3 seconds, reading again 200 ms after each unstable one.
    static QCoro::Task<CihazSonucu<TeraziOkuma>> sabitOku(QString host, int port);
};
