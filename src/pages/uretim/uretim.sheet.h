#pragma once

// A bottom sheet of the production screens: the content in a surface rising from the bottom edge
// over a dimmed barrier (a tap on it dismisses the sheet), at most `fraction` of the window high.
// The content closes it with a value through Navigator::popRouteOf(content, value).

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

class QWidget;
class Route;

Route *uretimSheetRoute(QWidget *content, const QString &title, double fraction);
// Shows the sheet and completes with the value it was closed with (invalid when dismissed).
QCoro::Task<QVariant> uretimSheet(QWidget *content, QString title, double fraction);
