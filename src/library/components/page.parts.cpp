#include "library/components/page.parts.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"

#include <QPalette>
#include <QToolButton>

void fillBackground(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
}

QToolButton *routeCloseButton(const QString &objectName, const QString &icon, const QString &toolTip, QWidget *page)
{
    auto *button = new QToolButton;
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(materialIcon(icon, Qt::white, 24));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(toolTip);
    QObject::connect(button, &QToolButton::clicked, page, [page] { Navigator::popRouteOf(page); });
    return button;
}
