/*
 * Runs one TCP exchange as coroutines over a socket: connect, send, read the first non-blank line,
 * close. A step that has to wait goes through bekle, which turns the socket's signals and the
 * time-out into one outcome; the step then turns that outcome into success or a text for the user.
 * Received bytes gather in m_tampon while m_arama remembers how far they were searched, so the two
 * must change together. baglan has to succeed before yaz, which refuses a socket that is not
 * connected.
 */
#include "library/classes/tcp.baglanti.h"

#include "platform/signal.wait.h"

#include <QStringDecoder>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

TcpBaglanti::TcpBaglanti()
    : m_socket(new QTcpSocket)
{
    // Bounds what Qt keeps unread: with 65536 bytes waiting, the socket takes no more from the
    // peer until ilkSatir reads them.
    m_socket->setReadBufferSize(kSatirSiniri);
}

TcpBaglanti::~TcpBaglanti()
{
    // Null after birak, when the caller owns the socket. Deletion is left to the event loop, so
    // this object may go while one of the socket's signals is still being delivered.
    if (m_socket) {
        m_socket->abort();
        m_socket->deleteLater();
    }
}

QString TcpBaglanti::hataMetni(QAbstractSocket::SocketError error, const QString &platformMetni)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return u"Bağlantı reddedildi"_s;
    case QAbstractSocket::RemoteHostClosedError:
        return u"Karşı taraf bağlantıyı kapattı"_s;
    case QAbstractSocket::HostNotFoundError:
        return u"Sunucu bulunamadı"_s;
    case QAbstractSocket::SocketTimeoutError:
        return u"Zaman aşımı"_s;
    case QAbstractSocket::NetworkError:
        return u"Ağ hatası"_s;
    default:
        // An error without a text of its own shows the platform's, or a general one when that is
        // empty.
        return platformMetni.isEmpty() ? u"Bağlantı hatası"_s : platformMetni;
    }
}

QString TcpBaglanti::satirSiniriMetni()
{
    return u"Yanıt çok uzun: %1 KB sınırını aşıyor"_s.arg(kSatirSiniri >> 10);
}

QString TcpBaglanti::sonHata() const
{
    if (!m_socket)
        return u"Bağlantı hatası"_s;
    return hataMetni(m_socket->error(), m_socket->errorString());
}

// The first event to come decides the outcome. The flags add connecting, flushing and reading; a
// close, a failure and the time-out end the wait whatever the flags, so with all three false it
// waits for the close, as kapat does.
QCoro::Task<TcpBaglanti::Olay> TcpBaglanti::bekle(int zamanAsimiMs, bool baglanti, bool yazma, bool okuma)
{
    platform::SignalWait<Olay> w(std::chrono::milliseconds(zamanAsimiMs), Olay::zamanAsimi);
    QTcpSocket *s = m_socket;
    if (baglanti)
        w.endOn(s, &QTcpSocket::connected, Olay::baglandi);
    if (yazma)
        w.on(s, &QTcpSocket::bytesWritten, [&w, s] {
            // bytesWritten comes for each part sent: with 40 KB of 100 KB gone, 60 KB remain and
            // the wait goes on.
            if (s->bytesToWrite() == 0)
                w.end(Olay::yazildi);
        });
    if (okuma)
        w.endOn(s, &QTcpSocket::readyRead, Olay::veri);
    w.endOn(s, &QTcpSocket::disconnected, Olay::kapandi);
    w.on(s, &QTcpSocket::errorOccurred, [&w](QAbstractSocket::SocketError e) {
        // Qt reports a close by the peer as an error too; mapped to kapandi, it gives the same
        // outcome as disconnected, whichever signal comes first.
        w.end(e == QAbstractSocket::RemoteHostClosedError ? Olay::kapandi : Olay::hata);
    });
    co_return co_await w;
}

QCoro::Task<std::optional<QString>> TcpBaglanti::baglan(QString host, int port, int zamanAsimiMs)
{
    // Checked before the cast below, which would turn 65536 into port 0.
    if (port < 0 || port > 65535)
        co_return u"Geçersiz port: "_s + QString::number(port);
    m_socket->connectToHost(host, quint16(port));
    // The attempt may already have settled inside connectToHost, its signal gone before bekle
    // listens, so the state is asked first.
    if (m_socket->state() == QAbstractSocket::ConnectedState)
        co_return std::nullopt;
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
        co_return sonHata();
    const auto olay = co_await bekle(zamanAsimiMs, true, false, false);
    if (olay == Olay::baglandi)
        co_return std::nullopt;
    if (olay == Olay::zamanAsimi) {
        // Stops the attempt still under way, so that it cannot connect after its failure was
        // reported. A limit of 1500 ms reads as 1.5 in the text.
        m_socket->abort();
        co_return u"Bağlantı zaman aşımına uğradı ("_s + QString::number(zamanAsimiMs / 1000.0) + u" sn)"_s;
    }
    co_return sonHata();
}

QCoro::Task<std::optional<QString>> TcpBaglanti::yaz(QByteArray bytes, int zamanAsimiMs)
{
    if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        co_return u"Bağlantı kapalı"_s;
    if (m_socket->write(bytes) != bytes.size())
        co_return sonHata();
    // write only queues the bytes. Each outcome leaves the loop in its first pass; the condition
    // skips the wait when nothing is queued, as for empty bytes.
    while (m_socket && m_socket->bytesToWrite() > 0) {
        const auto olay = co_await bekle(zamanAsimiMs, false, true, false);
        if (olay == Olay::yazildi)
            break;
        if (olay == Olay::zamanAsimi)
            co_return u"Yazma zaman aşımına uğradı"_s;
        co_return olay == Olay::kapandi ? u"Karşı taraf bağlantıyı kapattı"_s : sonHata();
    }
    co_return std::nullopt;
}

QCoro::Task<void> TcpBaglanti::kapat(int zamanAsimiMs)
{
    if (!m_socket || m_socket->state() == QAbstractSocket::UnconnectedState)
        co_return;
    m_socket->disconnectFromHost();
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        co_await bekle(zamanAsimiMs, false, false, false);
    // The socket may have been given up or deleted during the wait, hence the second check. abort
    // cuts off a close that did not finish in time.
    if (m_socket)
        m_socket->abort();
}

// Each turn moves what the socket holds into m_tampon, searches it and waits only for the time
// left. Bytes behind the line found, or an unfinished line at a time-out, stay in m_tampon for the
// next call.
QCoro::Task<TcpBaglanti::Satir> TcpBaglanti::ilkSatir(int zamanAsimiMs)
{
    QTimer deadline; // one limit for the whole wait
    deadline.setSingleShot(true);
    deadline.start(zamanAsimiMs);
    bool sonBakis = false;
    for (;;) {
        m_tampon += m_socket->readAll();
        const bool kapali = m_socket->state() != QAbstractSocket::ConnectedState;
        if (auto line = ilkDoluSatir(m_tampon, kapali, m_arama)) {
            // A line's end may come in the same read that passes the limit, so a complete line is
            // measured too: 65536 bytes pass, 65537 do not.
            if (line->size() > kSatirSiniri)
                co_return Satir {std::nullopt, satirSiniriMetni()};
            if (auto text = kesinUtf8(*line))
                co_return Satir {*text, {}};
            co_return Satir {std::nullopt, u"Yanıt geçerli UTF-8 değil"_s};
        }
        if (m_tampon.size() > kSatirSiniri)
            co_return Satir {std::nullopt, satirSiniriMetni()};
        if (kapali)
            co_return Satir {std::nullopt, u"Bağlantı yanıt gelmeden kapandı"_s};
        // 0 when overdue, -1 once the single-shot timer has fired: both end the wait.
        const int kalan = deadline.remainingTime();
        if (kalan <= 0)
            break;
        const auto olay = co_await bekle(kalan, false, false, true);
        if (olay == Olay::zamanAsimi) {
            // A line that came in the pass in which the time ran out counts: what the connection holds
            // is read without waiting, and looked at once more.
            if (sonBakis || !m_socket->waitForReadyRead(0))
                break;
            sonBakis = true;
            continue;
        }
        if (olay == Olay::hata) {
            // Taken before the socket is read again, so that the read cannot alter the error
            // reported. An answer that came before the failure still counts, even without its line
            // end.
            const QString hata = sonHata();
            m_tampon += m_socket->readAll();
            if (auto line = ilkDoluSatir(m_tampon, true, m_arama); line && line->size() <= kSatirSiniri) {
                if (auto text = kesinUtf8(*line))
                    co_return Satir {*text, {}};
            }
            co_return Satir {std::nullopt, hata};
        }
    }
    co_return Satir {std::nullopt,
        u"Zaman aşımı: "_s + QString::number(zamanAsimiMs / 1000.0) + u" saniye içinde yanıt gelmedi"_s};
}

// With "\n{a" in the buffer, the blank line is dropped, "{a" stays and taranan becomes 2; once
// "}\n" is appended, the search starts at byte 2 and returns "{a}". Trimming only decides whether
// a line is blank: the line itself is returned with its spaces.
std::optional<QByteArray> ilkDoluSatir(QByteArray &tampon, bool tamam, SatirArama &arama)
{
    qsizetype bas = 0; // where the line looked for starts: blank lines before it are passed over
    for (;;) {
        const qsizetype from = std::max(bas, arama.taranan);
        qsizetype end = from;
        while (end < tampon.size() && tampon[end] != '\n' && tampon[end] != '\r')
            ++end;
        arama.bakilan += std::min(end + 1, tampon.size()) - from;
        if (end == tampon.size()) {
            if (tamam && !QByteArrayView(tampon).sliced(bas).trimmed().isEmpty()) {
                QByteArray kalan = tampon.sliced(bas);
                tampon.clear();
                arama.taranan = 0;
                return kalan;
            }
            tampon.remove(0, bas);
            // Holds only while callers do nothing but append to the buffer between calls.
            arama.taranan = tampon.size();
            return std::nullopt;
        }
        QByteArray line = tampon.mid(bas, end - bas);
        bas = end + 1;
        // A CR that is the last byte ends its line at once; an LF that follows in a later read
        // then forms a blank line and is passed over.
        if (tampon[end] == '\r' && bas < tampon.size() && tampon[bas] == '\n')
            ++bas;
        arama.taranan = 0;
        if (!line.trimmed().isEmpty()) {
            tampon.remove(0, bas);
            return line;
        }
    }
}

std::optional<QString> kesinUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Storing the result in a QString is what runs the decoding, so hasError is asked after it.
    // Stateless makes a sequence cut off at the end an error instead of keeping it for a next
    // call.
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}
