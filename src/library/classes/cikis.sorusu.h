#pragma once

// The program's window closes only after naming what stands of its sales: closing it while a sale's
// receipt or booked invoice stands (a screen's sale, a held sale, an open table's order) is held back
// and asks first, through the navigator; "Evet" closes the window.
//
//   CikisSorusu::kur(window);

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class CikisSorusu : public QObject {
    Q_OBJECT
public:
    // Watches the window's close; the watcher is the window's child.
    static CikisSorusu *kur(QWidget *pencere);
    // The question that names what stands; true for "Evet".
    static QCoro::Task<bool> onayla(const QStringList &duranlar);

protected:
    bool eventFilter(QObject *nesne, QEvent *olay) override;

private:
    explicit CikisSorusu(QWidget *pencere);
    QCoro::Task<void> sor(QStringList duranlar);

    QPointer<QWidget> m_pencere;
    bool m_soruluyor = false;
    bool m_onaylandi = false;
};
