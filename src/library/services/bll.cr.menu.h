#pragma once

#include "library/models/tbl.cr.menu.h"

#include <QList>

#include <qcoro/qcorotask.h>

// The menu of the user's default branch (0 when none), read when the object is made.
class BllCrMenu {
public:
    BllCrMenu();
    qint64 depoId() const { return m_depoId; }
    // The branch's menu in the service's order; empty when the call failed.
    QCoro::Task<QList<TblCrMenu>> listele(bool showLoading) const;

private:
    qint64 m_depoId;
};

// The options of an option group.
class BllCrOzellikler {
public:
    // In the service's order, without the overlay; empty when the call failed.
    static QCoro::Task<QList<VwCrOzellikler>> listele(qint64 grupId);
};
