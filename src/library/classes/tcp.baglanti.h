#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

#include <qcoro/qcorotask.h>

#include <QTcpSocket>

// Where the search for a line's end stands in bytes that grow.
struct SatirArama {
    qsizetype taranan = 0; // the bytes at the start already looked at, with no line end among them
    qint64 bakilan = 0; // every byte looked at
};

// One TCP client connection of the device exchanges: connect, write until flushed, read the
// first non-blank line, close; each step with a time-out. Failures come back as a text for the
// user. The socket is released with the object, on every path.
class TcpBaglanti {
public:
    TcpBaglanti();
    ~TcpBaglanti();
    TcpBaglanti(const TcpBaglanti &) = delete;
    TcpBaglanti &operator=(const TcpBaglanti &) = delete;

    // Nothing on success, else the failure's text.
    QCoro::Task<std::optional<QString>> baglan(QString host, int port, int zamanAsimiMs);
    QCoro::Task<std::optional<QString>> yaz(QByteArray bytes, int zamanAsimiMs);
    // Closes and waits for the close; failures while closing are ignored.
    QCoro::Task<void> kapat(int zamanAsimiMs = 2000);

    struct Satir {
        std::optional<QString> satir; // the first non-blank line (LF, CR LF or CR end a line), UTF-8
        QString hata;
    };
    // A line longer than kSatirSiniri bytes is refused as soon as that much has come without its end.
    QCoro::Task<Satir> ilkSatir(int zamanAsimiMs);
    // The longest line a device answers with (its answers are short JSON objects); the socket holds
    // no more than this unread either.
    static constexpr qsizetype kSatirSiniri = 64 << 10;
    static QString satirSiniriMetni(); // "Yanıt çok uzun: 64 KB sınırını aşıyor"

    QTcpSocket *socket() const { return m_socket; }
    // The bytes the line search has looked at so far: each once, however the line comes.
    qint64 bakilanBayt() const { return m_arama.bakilan; }
    // Gives the connected socket up to the caller, who releases it from then on.
    void birak() { m_socket = nullptr; }

    // A socket failure in the user's language.
    static QString hataMetni(QAbstractSocket::SocketError error, const QString &platformMetni);

private:
    // What ended a wait on the socket.
    enum class Olay { baglandi, yazildi, veri, kapandi, hata, zamanAsimi };
    QCoro::Task<Olay> bekle(int zamanAsimiMs, bool baglanti, bool yazma, bool okuma);
    QString sonHata() const;

    QPointer<QTcpSocket> m_socket;
    QByteArray m_tampon;
    SatirArama m_arama;
};

// A line of the bridge exchange: the first non-blank line of the bytes, or nothing yet.
// Lines end at LF, CR LF or CR; `tamam` takes a last line without its end (the peer closed).
// `arama` carries the search between calls on the same bytes: it resumes where the last one found
// no end, so a line that comes a byte at a time is looked at once.
std::optional<QByteArray> ilkDoluSatir(QByteArray &tampon, bool tamam, SatirArama &arama);
// Strict UTF-8: nothing when the bytes are not valid UTF-8.
std::optional<QString> kesinUtf8(const QByteArray &bytes);
