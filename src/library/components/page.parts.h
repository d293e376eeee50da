#pragma once

#include <QString>

class QColor;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

// Fills the widget's background with one colour (its palette's window colour).
void fillBackground(QWidget *widget, const QColor &color);

// A white icon button of a coloured title bar that closes the route holding page: the back arrow
// or the close cross. An empty toolTip gives none.
QToolButton *routeCloseButton(const QString &objectName, const QString &icon, const QString &toolTip, QWidget *page);

// A frameless scroll area whose viewport and column (named "kaydirmaIci") are transparent, over a
// painted or filled background; col is the column's layout.
QScrollArea *transparentScrollColumn(QVBoxLayout **col);
