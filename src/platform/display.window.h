#pragma once

// A second window of this program in a process of its own: started with "--pencere <argument>" and
// "--kanal <name>", it connects back to the local socket of that name, and each call is one JSON line
// {"no", "method", "args"} answered by one line {"no", "ok"} with the call's number. The screens'
// available areas come from here too, so a test can say how many displays there are. Tests install a
// double through setDisplayWindows().

#include "library/classes/json.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

class QLocalSocket;
class QWidget;

namespace platform {

// The opener's side of one window.
class DisplayWindow {
public:
    virtual ~DisplayWindow() = default;
    // True when the window answered this call {"ok": true} in time; an earlier call's late answer is not
    // this one's.
    virtual QCoro::Task<bool> call(QString method, Json args) = 0;
};

class DisplayWindows {
public:
    virtual ~DisplayWindows() = default;
    // The available area of every attached screen, the primary one first.
    virtual QList<QRect> screens() const = 0;
    // Puts a top-level window, before it shows, over the available area of the screen at this index of
    // screens(). The real layer also gives the window that screen: two X screens both start at 0,0, so a
    // position alone leaves the window on the primary one.
    virtual void place(QWidget *window, qsizetype index) const;
    // A new window of this program started with the argument; nothing when it did not come up.
    virtual QCoro::Task<std::shared_ptr<DisplayWindow>> open(QString argument) = 0;
};

DisplayWindows &displayWindows();
// The real layer (second processes, the application's screens), for a caller that wraps it. A window
// has answerLimit to answer each call (a test shortens it).
std::unique_ptr<DisplayWindows> processDisplayWindows(std::chrono::milliseconds answerLimit = std::chrono::seconds(3));
void setDisplayWindows(std::unique_ptr<DisplayWindows> windows);
// The program the real windows run (this executable unless set; tests name the application's).
void setDisplayProgram(const QString &path);

// The window's side: the channel its process was started with, answering each call through the
// handler (true answers {"ok": true}).
class WindowChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const QString &method, const Json &args)>;
    // Nothing when the process was started without "--kanal" or the opener is gone.
    static std::unique_ptr<WindowChannel> connect(Handler handler);
    ~WindowChannel() override;

private:
    WindowChannel(QLocalSocket *socket, Handler handler);
    void readLines();
    QLocalSocket *m_socket;
    Handler m_handler;
    QByteArray m_buffer;
};

} // namespace platform
