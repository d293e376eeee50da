#include "platform/display.window.h"

#include "platform/signal.wait.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QUuid>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace platform {

namespace {

constexpr int kBaglantiMs = 15000; // the second process starts and connects back

QString kanalAdi()
{
    return u"vorl-rezed-"_s + QUuid::createUuid().toString(QUuid::Id128);
}

QString s_program;

// The calls of one connection: each is numbered, and an answer names the call it answers. A call that
// gave up (its time is up, or the window went) is no longer waiting, so its answer, coming late, is
// dropped instead of being taken for the next call's.
struct PendingCalls {
    qint64 last = 0; // the number of the last call sent
    QHash<qint64, std::optional<bool>> waiting; // by call number: its answer once read

    // Reads the whole lines that have come; keeps the answers of the calls still waiting.
    void read(QLocalSocket *socket)
    {
        while (socket->canReadLine()) {
            const std::optional<Json> cevap = json::parse(socket->readLine().trimmed());
            const Json *no = cevap ? json::member(*cevap, "no") : nullptr;
            const std::optional<qint64> sira = no ? json::intOf(*no) : std::nullopt;
            const auto it = sira ? waiting.find(*sira) : waiting.end();
            if (it == waiting.end())
                continue;
            const Json *ok = json::member(*cevap, "ok");
            *it = ok && ok->is_bool() && ok->as_bool();
        }
    }
    bool answered(qint64 no) const { return waiting.value(no).has_value(); }
};

// One window process and its connection; the process ends with the window (or with this).
class ProcessDisplayWindow final : public DisplayWindow {
public:
    ProcessDisplayWindow(QProcess *process, QLocalSocket *socket, std::chrono::milliseconds answerLimit)
        : m_process(process)
        , m_socket(socket)
        , m_answerLimit(answerLimit)
    {
    }
    ~ProcessDisplayWindow() override
    {
        if (m_socket)
            m_socket->deleteLater();
        if (m_process) {
            // A window that did not close on "kapat" is ended, and waited for: a process object that
            // goes before its process has ended would end it again, with a warning.
            if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(2000)) {
                m_process->kill();
                m_process->waitForFinished(2000);
            }
            m_process->deleteLater();
        }
    }

    QCoro::Task<bool> call(QString method, Json args) override
    {
        if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
            co_return false;
        QPointer<QLocalSocket> socket(m_socket);
        const std::shared_ptr<PendingCalls> calls = m_calls;
        const qint64 no = ++calls->last;
        calls->waiting.insert(no, std::nullopt);
        JsonObject istek;
        istek["no"] = no;
        istek["method"] = json::fromQString(method);
        istek["args"] = std::move(args);
        socket->write(json::writeBytes(istek) + '\n');
        socket->flush();
        // Waits for its own answer, reading past answers of calls that gave up, until the window's time
        // is up or it has gone. Another call in flight may read this one's answer: it is kept for it.
        calls->read(socket);
        if (!calls->answered(no)) {
            SignalWait<bool> wait(m_answerLimit, false);
            QLocalSocket *s = socket.data();
            wait.on(s, &QLocalSocket::readyRead, [&wait, s, calls, no] {
                calls->read(s);
                if (calls->answered(no))
                    wait.end(true);
            });
            wait.endOn(s, &QLocalSocket::disconnected, false);
            co_await wait;
        }
        // An answer that has come counts, whatever ended the wait: also one the connection holds that
        // the event loop has not read yet, as when it came in the pass in which the time ran out.
        if (socket && !calls->answered(no)) {
            socket->waitForReadyRead(0);
            if (socket)
                calls->read(socket);
        }
        co_return calls->waiting.take(no).value_or(false);
    }

private:
    QPointer<QProcess> m_process;
    QPointer<QLocalSocket> m_socket;
    std::chrono::milliseconds m_answerLimit;
    std::shared_ptr<PendingCalls> m_calls = std::make_shared<PendingCalls>();
};

class ProcessDisplayWindows final : public DisplayWindows {
    // The primary screen first.
    static QList<QScreen *> ordered()
    {
        QList<QScreen *> out;
        if (QScreen *primary = QGuiApplication::primaryScreen())
            out.append(primary);
        for (QScreen *s : QGuiApplication::screens())
            if (s != QGuiApplication::primaryScreen())
                out.append(s);
        return out;
    }

public:
    explicit ProcessDisplayWindows(std::chrono::milliseconds answerLimit)
        : m_answerLimit(answerLimit)
    {
    }

    QList<QRect> screens() const override
    {
        QList<QRect> out;
        for (QScreen *s : ordered())
            out.append(s->availableGeometry());
        return out;
    }

    void place(QWidget *window, qsizetype index) const override
    {
        QScreen *screen = ordered().value(index);
        if (!screen)
            return;
        window->setScreen(screen);
        window->setGeometry(screen->availableGeometry());
    }

    QCoro::Task<std::shared_ptr<DisplayWindow>> open(QString argument) override
    {
        // Read before the wait: the layer may be replaced while a window comes up.
        const std::chrono::milliseconds answerLimit = m_answerLimit;
        auto *server = new QLocalServer;
        const QString kanal = kanalAdi();
        if (!server->listen(kanal)) {
            delete server;
            co_return std::shared_ptr<DisplayWindow> {};
        }
        QPointer<QLocalServer> guard(server);
        auto *process = new QProcess;
        process->setProcessChannelMode(QProcess::ForwardedChannels);
        const QString program = s_program.isEmpty() ? QCoreApplication::applicationFilePath() : s_program;
        process->start(program, { u"--pencere"_s, argument, u"--kanal"_s, kanal });
        QLocalSocket *socket = nullptr;
        if (process->waitForStarted(5000)) {
            SignalWait<bool> wait(std::chrono::milliseconds(kBaglantiMs), false);
            wait.endOn(server, &QLocalServer::newConnection, true);
            co_await wait;
            if (guard)
                socket = guard->nextPendingConnection();
        }
        if (socket)
            socket->setParent(nullptr);
        if (guard) {
            guard->close();
            guard->deleteLater();
        }
        if (!socket) {
            process->kill();
            process->waitForFinished(1000);
            delete process;
            co_return std::shared_ptr<DisplayWindow> {};
        }
        co_return std::shared_ptr<DisplayWindow>(std::make_shared<ProcessDisplayWindow>(process, socket, answerLimit));
    }

private:
    std::chrono::milliseconds m_answerLimit;
};

std::unique_ptr<DisplayWindows> s_windows;

} // namespace

void DisplayWindows::place(QWidget *window, qsizetype index) const
{
    const QList<QRect> all = screens();
    if (index >= 0 && index < all.size())
        window->setGeometry(all.at(index));
}

DisplayWindows &displayWindows()
{
    if (!s_windows)
        s_windows = processDisplayWindows();
    return *s_windows;
}

std::unique_ptr<DisplayWindows> processDisplayWindows(std::chrono::milliseconds answerLimit)
{
    return std::make_unique<ProcessDisplayWindows>(answerLimit);
}

void setDisplayWindows(std::unique_ptr<DisplayWindows> windows)
{
    s_windows = std::move(windows);
}

void setDisplayProgram(const QString &path)
{
    s_program = path;
}

std::unique_ptr<WindowChannel> WindowChannel::connect(Handler handler)
{
    const QStringList args = QCoreApplication::arguments();
    const qsizetype i = args.indexOf(u"--kanal"_s);
    if (i < 0 || i + 1 >= args.size())
        return nullptr;
    auto *socket = new QLocalSocket;
    socket->connectToServer(args.at(i + 1));
    if (!socket->waitForConnected(5000)) {
        delete socket;
        return nullptr;
    }
    return std::unique_ptr<WindowChannel>(new WindowChannel(socket, std::move(handler)));
}

WindowChannel::WindowChannel(QLocalSocket *socket, Handler handler)
    : m_socket(socket)
    , m_handler(std::move(handler))
{
    m_socket->setParent(this);
    QObject::connect(m_socket, &QLocalSocket::readyRead, this, [this] { readLines(); });
    // The opener is gone: so is the window.
    QObject::connect(m_socket, &QLocalSocket::disconnected, this, [] { QCoreApplication::quit(); });
    readLines();
}

WindowChannel::~WindowChannel() = default;

void WindowChannel::readLines()
{
    while (m_socket->canReadLine()) {
        const QByteArray line = m_socket->readLine().trimmed();
        if (line.isEmpty())
            continue;
        const std::optional<Json> istek = json::parse(line);
        bool ok = false;
        if (istek && istek->is_object()) {
            const QString method = json::stringOr(*istek, "method");
            const Json *args = json::member(*istek, "args");
            ok = m_handler(method, args ? *args : Json(nullptr));
        }
        // The answer names the call it answers.
        JsonObject cevap;
        if (const Json *no = istek ? json::member(*istek, "no") : nullptr)
            cevap["no"] = *no;
        cevap["ok"] = ok;
        m_socket->write(json::writeBytes(cevap) + '\n');
        m_socket->flush();
    }
}

} // namespace platform
