#pragma once

// An entry page that only forwards: once its first frame has been drawn it pushes the page its
// factory makes as a full page (Ortak::navPush), once. Closing that page comes back here and
// emits forwardedClosed (the workspace then shows the page that was open before).
//
//   class MasalarStf : public ForwardingPage { … : ForwardingPage([] { return new Masalar; }) {} };

#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class ForwardingPage : public QWidget {
    Q_OBJECT
public:
    explicit ForwardingPage(std::function<QWidget *()> make, QWidget *parent = nullptr);

    bool pushed() const { return m_pushed; }

Q_SIGNALS:
    // The pushed page has closed.
    void forwardedClosed();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCoro::Task<void> forward();

    std::function<QWidget *()> m_make;
    bool m_pushed = false;
};
