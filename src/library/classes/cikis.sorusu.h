#pragma once

// The program's window closes only after naming what stands of its sales: closing it while a sale's
// receipt or booked invoice stands (a screen's sale, a held sale, an open table's order) is held back
// and asks first, through the navigator; "Evet" closes the window. What the question names is read
// when it is asked, and again at its answer: a sale that came to stand otherwise meanwhile (the
// register printed) is asked about again.
//
//   CikisSorusu::kur(window);

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

#include <qcoro/qcorotask.h>

class CikisSorusu : public QObject {
    Q_OBJECT
public:
    // Watches the window's close; the watcher is the window's child.
    static CikisSorusu *kur(QWidget *pencere);
    // The question that names what `duranlar` gives ("name: what stands" of each sale); true when
    // nothing stands, or once "Evet" was the answer for all that stands at that answer.
    static QCoro::Task<bool> onayla(std::function<QStringList()> duranlar);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    explicit CikisSorusu(QWidget *pencere);
    QCoro::Task<void> sor();

    QPointer<QWidget> m_pencere;
    bool m_soruluyor = false;
    bool m_onaylandi = false;
};
