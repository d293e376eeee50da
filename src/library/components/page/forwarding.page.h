#pragma once

// An entry page that only forwards: once its first frame has been drawn it pushes the page its
// factory makes as a full page (Ortak::navPush), once. Closing that page comes back here.
//
//   class MasalarStf : public ForwardingPage { … : ForwardingPage([] { return new Masalar; }) {} };

#include <QWidget>

#include <functional>

class ForwardingPage : public QWidget {
    Q_OBJECT
public:
    explicit ForwardingPage(std::function<QWidget *()> make, QWidget *parent = nullptr);

    bool pushed() const { return m_pushed; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<QWidget *()> m_make;
    bool m_pushed = false;
};
