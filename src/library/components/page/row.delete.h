#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <QCoro/QCoroTask>

// Deletes one row of a list after asking: the service's "message" under "Bilgi", "Hata" when no answer
// came. True when the service answered and the page is still there (the list should load again).
QCoro::Task<bool> askAndDelete(QPointer<QWidget> page, QString path, qint64 id);
