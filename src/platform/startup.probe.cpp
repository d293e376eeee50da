/*
 * Times the first paint of a named widget by watching the events of the whole application. The
 * filter counts frames, taking the paints of one event loop turn as one frame, and at the target's
 * paint notes the time and whether it was visible. It reports and ends the program on a later
 * turn.
 */
#include "platform/startup.probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace platform {
namespace {

class FirstPaintProbe final : public QObject {
public:
    FirstPaintProbe(QString objectName, QElapsedTimer sinceStart)
        : QObject(QCoreApplication::instance()), m_name(std::move(objectName)), m_sinceStart(sinceStart)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Windows can receive paint events too; the type check makes the cast to QWidget below
        // valid.
        if (event->type() != QEvent::Paint || m_done || !watched->isWidgetType())
            return false;
        if (!m_framePainting) {
            // The first paint of any widget opens the first frame; it closes when the event loop turns.
            m_framePainting = true;
            ++m_frames;
            QTimer::singleShot(0, this, [this] { m_framePainting = false; });
        }
        if (watched->objectName() != m_name)
            return false;
        m_done = true;
        // If another widget paints first and the target only after a loop turn, m_frames is 2 and
        // the result is late.
        const bool drawn = m_frames == 1 && !hidden(static_cast<QWidget *>(watched));
        const qint64 ms = m_sinceStart.elapsed();
        // Delayed so that the paint itself completes before the exit; the time was already taken
        // above.
        QTimer::singleShot(0, this, [ms, drawn] {
            std::printf("painted %lld first-frame %s\n", static_cast<long long>(ms), drawn ? "drawn" : "late");
            std::fflush(stdout);
            QCoreApplication::exit(0);
        });
        return false;
    }

private:
    // A fade on the way up to the window still hides the widget.
    static bool hidden(QWidget *widget)
    {
        for (QWidget *w = widget; w; w = w->parentWidget())
            if (auto *fade = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect()))
                if (fade->isEnabled() && fade->opacity() < 1.0)
                    return true;
        return false;
    }

    QString m_name;
    QElapsedTimer m_sinceStart;
    bool m_framePainting = false;
    bool m_done = false;
    int m_frames = 0;
};

} // namespace

void reportFirstPaint(const QString &objectName, QElapsedTimer sinceStart)
{
    // The application is its parent and deletes it.
    new FirstPaintProbe(objectName, sinceStart);
}

} // namespace platform
