/*
 * Answers newline-separated JSON requests over loopback TCP with scripted or built-in replies.
 * Bytes gather per socket until a line is complete; the line becomes a logged request,
 * requestReceived is emitted, replyFor picks a script or a default, and send writes, delays, holds
 * or silences the result. The buffers and waiting counts are kept per socket and go when it
 * disconnects. Scripts can change between requests, since the lookup is made afresh for each one.
 */
#include "servis/device.bridge.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <boost/json.hpp>

#include <utility>

using namespace Qt::StringLiterals;

namespace servis {

BridgeReply BridgeReply::ok(const Json &data)
{
    JsonObject o;
    o["ok"] = true;
    o["error"] = "";
    o["data"] = data;
    BridgeReply r;
    r.body = o;
    return r;
}

BridgeReply BridgeReply::failed(const QString &error)
{
    JsonObject o;
    o["ok"] = false;
    o["error"] = json::fromQString(error);
    o["data"] = nullptr;
    BridgeReply r;
    r.body = o;
    return r;
}

DeviceBridge::DeviceBridge(QObject *parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    // Lets a BridgeRequest travel in a QVariant or a queued connection, which requestReceived
    // needs when its receiver lives in another thread.
    qRegisterMetaType<servis::BridgeRequest>();
    connect(m_server, &QTcpServer::newConnection, this, &DeviceBridge::onConnection);
}

DeviceBridge::~DeviceBridge() = default;

bool DeviceBridge::listen(quint16 port, const QString &address)
{
    // QHostAddress parses numeric addresses only, so a name such as "localhost" gives a null
    // address and is refused here. With port 0 the system picks a free port, which port() then
    // reports.
    const QHostAddress host(address);
    if (!host.isLoopback())
        return false;
    return m_server->listen(host, port);
}

quint16 DeviceBridge::port() const
{
    return m_server->serverPort();
}

void DeviceBridge::on(const QString &cmd, BridgeHandler handler)
{
    m_handlers.insert(cmd, std::move(handler));
}

// The reply is the whole body, sent without the ok/error/data envelope that BridgeReply::ok adds.
void DeviceBridge::answer(const QString &cmd, const Json &reply)
{
    on(cmd, [reply](const BridgeRequest &) {
        BridgeReply r;
        r.body = reply;
        return r;
    });
}

void DeviceBridge::clearScripts()
{
    // Also drops the handlers of useDemoDevices, which are ordinary scripts; the defaults in
    // replyFor then answer again.
    m_handlers.clear();
}

void DeviceBridge::useDemoDevices()
{
    // The counter is shared through a pointer because replyFor calls a copy of the handler; a
    // counter held by value would start over with each request.
    auto readings = std::make_shared<int>(0);
    on(u"terazi_oku"_s, [readings](const BridgeRequest &) {
        // Every eighth reading a new article is laid on: three unstable readings, then it settles.
        const int phase = (*readings)++ % 8;
        const bool sabit = phase >= 3;
        // Phases 0, 1 and 2 give 1.295, 1.28 and 1.265 kg; phases 3 to 7 give a steady 1.25.
        const double kg = sabit ? 1.25 : 1.25 + 0.015 * (3 - phase);
        return BridgeReply::ok(JsonObject { { "kg", kg }, { "sabit", sabit } });
    });
    on(u"barkod_onizleme"_s, [](const BridgeRequest &request) {
        const QByteArray png = previewPng(json::stringOr(request.params, "tasarimId"),
            json::member(request.params, "alanlar") ? *json::member(request.params, "alanlar") : Json(JsonObject()));
        return BridgeReply::ok(JsonObject { { "png", json::fromQString(QString::fromLatin1(png.toBase64())) } });
    });
}

QByteArray DeviceBridge::previewPng(const QString &designId, const Json &fields)
{
    QImage image(400, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is saved.
        QPainter p(&image);
        p.setPen(Qt::black);
        // An outline is drawn one pixel beyond the rectangle's width and height, so without the -1
        // its right and bottom edges would fall outside the image.
        p.drawRect(image.rect().adjusted(0, 0, -1, -1));
        // Bars drawn from the barcode's digits (or the code's letters).
        QString code = json::stringOr(fields, "barkod");
        if (code.isEmpty())
            code = json::stringOr(fields, "kod");
        int x = 24;
        for (const QChar c : code) {
            // Takes the character's code, not the digit's value: '7' is 55, so v is 5. Its bits 1,
            // 0, 1, 0 give widths 3, 1, 3, 1. Even bars are painted and odd ones are left as gaps,
            // and x moves on by 4 + 2 + 4 + 2 = 12. It is a picture of bars, not a scannable code.
            const int v = c.unicode() % 10;
            for (int bar = 0; bar < 4; ++bar) {
                const int w = 1 + (v >> bar & 1) * 2;
                if (bar % 2 == 0)
                    p.fillRect(x, 130, w, 60, Qt::black);
                x += w + 1;
            }
        }
        // Text needs the fonts of a GUI application.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QFont f = p.font();
            f.setPixelSize(22);
            f.setBold(true);
            p.setFont(f);
            p.drawText(QRect(16, 12, 368, 30), Qt::AlignLeft | Qt::AlignVCenter, json::stringOr(fields, "aciklama"));
            f.setPixelSize(14);
            f.setBold(false);
            p.setFont(f);
            p.drawText(QRect(16, 46, 368, 20), Qt::AlignLeft, json::stringOr(fields, "kod") + u"  ·  "_s + designId);
            const Json *fiyat = json::member(fields, "fiyat");
            // A missing or null price leaves the line out, while a price of 0 is still printed as
            // "0.00 ₺".
            if (fiyat && !fiyat->is_null()) {
                f.setPixelSize(30);
                f.setBold(true);
                p.setFont(f);
                p.drawText(QRect(16, 74, 368, 44), Qt::AlignRight | Qt::AlignVCenter,
                    QString::number(json::numberOf(*fiyat).value_or(0), 'f', 2) + u" ₺"_s);
            }
            f.setPixelSize(13);
            f.setBold(false);
            p.setFont(f);
            p.drawText(QRect(16, 196, 368, 30), Qt::AlignHCenter, code);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QList<BridgeRequest> DeviceBridge::log() const
{
    return m_log;
}

QList<BridgeRequest> DeviceBridge::requests(const QString &cmd) const
{
    QList<BridgeRequest> out;
    for (const auto &r : m_log) {
        if (r.cmd == cmd)
            out.append(r);
    }
    return out;
}

void DeviceBridge::clearLog()
{
    m_log.clear();
}

void DeviceBridge::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        ++m_open;
        m_buffers.insert(socket, {});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --m_open;
            // take() yields 0 for a socket with nothing outstanding. Removing the entry also stops
            // a delayed write that fires before the socket is deleted from lowering m_awaiting
            // twice.
            m_awaiting -= m_awaitingOn.take(socket); // their replies go nowhere now
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void DeviceBridge::onReadyRead(QTcpSocket *socket)
{
    // One read may bring half a line or several lines. The loop handles each complete line, and
    // the remainder stays in the buffer for the next readyRead.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    for (;;) {
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0)
            return;
        QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        BridgeRequest request;
        request.line = line;
        // A line that is not JSON is still logged and answered; its null json is what replyFor
        // tests for.
        request.json = json::parse(line).value_or(Json(nullptr));
        request.id = json::textOf(json::member(request.json, "id") ? *json::member(request.json, "id") : Json(""));
        request.cmd = json::stringOr(request.json, "cmd");
        if (const Json *p = json::member(request.json, "params"))
            request.params = *p;
        m_log.append(request);
        // Counted before the signal and the reply, so that an immediate reply still registers in
        // m_maxAwaiting.
        ++m_awaitingOn[socket];
        m_maxAwaiting = qMax(m_maxAwaiting, ++m_awaiting);
        // Emitted before the reply is chosen, so a directly connected slot can still install a
        // script for this very request.
        Q_EMIT requestReceived(request);
        send(socket, replyFor(request));
        // A closing reply can disconnect the socket at once, which removes its buffer. The
        // reference above would then dangle, so the loop must not go round again.
        if (!m_buffers.contains(socket))
            return; // closed by the reply
    }
}

BridgeReply DeviceBridge::replyFor(const BridgeRequest &request) const
{
    if (auto it = m_handlers.constFind(request.cmd); it != m_handlers.constEnd()) {
        // Copied because the handler may call on() or clearScripts(), which would otherwise
        // destroy it while it runs.
        const BridgeHandler handler = *it;
        return handler(request);
    }
    if (request.json.is_null())
        return BridgeReply::failed(u"Geçersiz istek"_s);
    if (request.cmd == u"terazi_oku")
        return BridgeReply::ok(JsonObject { { "kg", 1.25 }, { "sabit", true } });
    if (request.cmd == u"barkod_yazicilar")
        return BridgeReply::ok(JsonObject { { "yazicilar", JsonArray { "Zebra GK420d", "Argox OS-214" } } });
    if (request.cmd == u"barkod_tasarim_listele") {
        JsonArray designs;
        designs.push_back(JsonObject { { "id", "raf-50x30" }, { "ad", "Raf Etiketi 50x30" }, { "genislikMm", 50.0 },
            { "yukseklikMm", 30.0 }, { "yazici", "Zebra GK420d" } });
        designs.push_back(JsonObject { { "id", "urun-40x20" }, { "ad", "Ürün Etiketi 40x20" }, { "genislikMm", 40.0 },
            { "yukseklikMm", 20.0 }, { "yazici", "Argox OS-214" } });
        return BridgeReply::ok(JsonObject { { "tasarimlar", designs }, { "varsayilanYazici", "Zebra GK420d" } });
    }
    if (request.cmd == u"barkod_yazdir") {
        // Adds up the copies over all records: "adet" of 2 and 3 gives 5, and a record without
        // "adet" adds nothing.
        qint64 count = 0;
        if (const Json *records = json::member(request.params, "kayitlar"); records && records->is_array()) {
            for (const auto &r : records->as_array()) {
                if (const Json *adet = json::member(r, "adet"))
                    count += json::intOf(*adet).value_or(0);
            }
        }
        return BridgeReply::ok(JsonObject { { "etiketSayisi", count } });
    }
    if (request.cmd == u"barkod_onizleme") {
        // A 1x1 white PNG.
        return BridgeReply::ok(JsonObject {
            { "png", "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8/5+hHgAHggJ/PchI7wAAAABJRU5ErkJggg==" } });
    }
    if (request.cmd == u"sale_transaction") {
        BridgeReply r = BridgeReply::ok(nullptr);
        // The receipt number sits beside "data" at the top level of the reply, not inside it.
        r.body.as_object()["receiptNo"] = "0001";
        return r;
    }
    return BridgeReply::failed(u"Bilinmeyen komut: "_s + request.cmd);
}

void DeviceBridge::release()
{
    // The list is emptied before anything is sent, so replies held while this runs wait for the
    // next release().
    const auto held = std::exchange(m_held, {});
    for (auto [socket, reply] : held) {
        // Without this, send() would only queue the reply again. A delayMs on the reply starts
        // counting from here.
        reply.held = false;
        if (socket)
            send(socket, reply);
    }
}

void DeviceBridge::send(QTcpSocket *socket, const BridgeReply &reply)
{
    if (reply.held) {
        // A held reply stays in the waiting counts until it is released or its socket disconnects.
        m_held.append({ QPointer<QTcpSocket>(socket), reply });
        return;
    }
    QPointer<QTcpSocket> guard(socket);
    auto write = [this, guard, reply] {
        if (!guard)
            return;
        if (auto it = m_awaitingOn.find(guard.data()); it != m_awaitingOn.end() && *it > 0) {
            --*it;
            --m_awaiting;
        }
        if (!reply.silent) {
            // Raw bytes go out without an added newline, so a script can send a broken or partial
            // line.
            guard->write(reply.raw.isEmpty() ? json::writeBytes(reply.body) + '\n' : reply.raw);
            guard->flush();
        }
        if (reply.close)
            guard->disconnectFromHost();
    };
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, socket, write);
    else
        write();
}

} // namespace servis
