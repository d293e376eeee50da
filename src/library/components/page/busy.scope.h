#pragma once

// One guard per page flow that waits. It remembers whether the page is still there after each
// co_await, refuses a second run of the same flow while one runs (a double click, a held Enter) and
// keeps the flow's button or action disabled until the flow ends.
//
//   QCoro::Task<void> Page::kaydet()
//   {
//       BusyScope busy(this, m_kaydet);        // or BusyScope busy(this, "kaydet") without a control
//       if (!busy.started())
//           co_return;                         // the flow already runs
//       const Api::Saved saved = co_await Api::save(...);
//       if (!busy)
//           co_return;                         // the page is gone
//       ...
//   }

#include <QByteArray>
#include <QPointer>
#include <QWidget>

class QAction;

class BusyScope {
public:
    // The flow of a control: the control is disabled while the flow runs.
    BusyScope(QWidget *page, QWidget *control);
    BusyScope(QWidget *page, QAction *action);
    // A flow without a control of its own, named on the page.
    BusyScope(QWidget *page, const char *flow);
    ~BusyScope();
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

    // false when the same flow was already running: this one must stop at once.
    bool started() const { return m_started; }
    // The page still exists.
    bool alive() const { return !m_page.isNull(); }
    explicit operator bool() const { return alive(); }
    QWidget *page() const { return m_page; }

    // Whether a flow of this control (or name) runs on the page now.
    static bool running(const QObject *control);
    static bool running(const QWidget *page, const char *flow);

private:
    void begin(QObject *guard, const QByteArray &property);

    QPointer<QWidget> m_page;
    QPointer<QObject> m_guard;
    QByteArray m_property;
    bool m_started = false;
    bool m_wasEnabled = true;
};
