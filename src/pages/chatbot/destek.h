#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

// Opens the support web address in the system browser when the link launcher can open it;
// otherwise does nothing and shows nothing. The context is not used.
QCoro::Task<void> destekAc(QWidget *context);
