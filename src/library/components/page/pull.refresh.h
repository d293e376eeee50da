#pragma once

// Pull-down to load again on the desktop: a wheel turned up while a scroll area is at its top (not
// while busy() says a load runs), or F5 inside it, calls reload.

#include <QObject>

#include <functional>

class QAbstractScrollArea;

class PullRefresh : public QObject {
    Q_OBJECT
public:
    // Watches the area and its viewport; a child of the area.
    PullRefresh(QAbstractScrollArea *area, std::function<bool()> busy, std::function<void()> reload);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractScrollArea *m_area;
    std::function<bool()> m_busy;
    std::function<void()> m_reload;
};
