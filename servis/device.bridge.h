#pragma once

#include "library/classes/json.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <utility>

class QTcpServer;
class QTcpSocket;

namespace servis {

// One request line as the bridge received it.
struct BridgeRequest {
    QByteArray line; // the raw line without its line end
    Json json; // the line parsed; null when not JSON
    QString id;
    QString cmd;
    Json params;
};

// What the bridge sends back for one request.
struct BridgeReply {
    Json body; // written compactly, followed by "\n"
    QByteArray raw; // sent as is instead of body when not empty (broken or split replies)
    int delayMs = 0; // answer after this delay
    bool silent = false; // never answer
    bool close = false; // close the connection after answering (or at once when silent)
    bool held = false; // answer only on release()

    static BridgeReply ok(const Json &data = JsonObject {});
    static BridgeReply failed(const QString &error);
};

using BridgeHandler = std::function<BridgeReply(const BridgeRequest &)>;

// Stand-in for the local device bridge: TCP on 127.0.0.1, one JSON object per line, request
// {"id","cmd","params"} -> reply {"ok","error","data"}. Known commands have plausible defaults
// (scale 1.25 kg stable, two label printers, ...); scripts per command win over them; an unknown
// command answers {"ok": false, "error": "Bilinmeyen komut: <cmd>"}.
class DeviceBridge : public QObject {
    Q_OBJECT
public:
    explicit DeviceBridge(QObject *parent = nullptr);
    ~DeviceBridge() override;

    // Loopback only: 127.0.0.1 or another 127.0.0.N.
    bool listen(quint16 port = 0, const QString &address = QStringLiteral("127.0.0.1"));
    quint16 port() const;

    void on(const QString &cmd, BridgeHandler handler);
    void answer(const QString &cmd, const Json &reply); // canned reply object
    void clearScripts();
    // Sends the replies held so far, in the order their requests came.
    void release();
    // The demo's devices: a scale that settles after a few unstable readings and a label preview
    // that shows the label's fields.
    void useDemoDevices();
    // A PNG of one label showing its fields.
    static QByteArray previewPng(const QString &designId, const Json &fields);

    QList<BridgeRequest> log() const;
    QList<BridgeRequest> requests(const QString &cmd) const;
    void clearLog();
    int connectionCount() const { return m_connections; }
    // Connections open now (as far as this loop has seen their close).
    int openConnections() const { return m_open; }
    // Requests whose reply is not written yet, and the most at one time: two requests that overlap
    // count two, however late this loop sees a finished connection close.
    int requestsAwaiting() const { return m_awaiting; }
    int maxRequestsAwaiting() const { return m_maxAwaiting; }

Q_SIGNALS:
    void requestReceived(const servis::BridgeRequest &request);

private:
    void onConnection();
    void onReadyRead(QTcpSocket *socket);
    BridgeReply replyFor(const BridgeRequest &request) const;
    void send(QTcpSocket *socket, const BridgeReply &reply);

    QTcpServer *m_server;
    QHash<QString, BridgeHandler> m_handlers;
    QList<BridgeRequest> m_log;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<std::pair<QPointer<QTcpSocket>, BridgeReply>> m_held;
    int m_connections = 0;
    int m_open = 0;
    QHash<QTcpSocket *, int> m_awaitingOn; // per connection
    int m_awaiting = 0;
    int m_maxAwaiting = 0;
};

} // namespace servis

Q_DECLARE_METATYPE(servis::BridgeRequest)
