/*
 * Free helpers for parts that several pages can use: a palette fill, a title bar button and a
 * see-through scroll column. Each one sets up its widget and leaves placing it to the caller.
 */
#include "library/components/page.parts.h"

#include "library/classes/navigator.h"
#include "library/components/icons.h"

#include <QPalette>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

void fillBackground(QWidget *widget, const QColor &color)
{
    // A plain child widget paints its Window colour only with autofill on, so the palette entry
    // alone would not show.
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
    // With page as the context object, the connection ends when page is destroyed and the lambda
    // cannot run on it afterwards.
    QObject::connect(button, &QToolButton::clicked, page, [page] { Navigator::popRouteOf(page); });
    return button;
}

QScrollArea *transparentScrollColumn(QVBoxLayout **col)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(u"QScrollArea{background:transparent;border:none;}"
                          "QWidget#qt_scrollarea_viewport{background:transparent;}"
                          "QWidget#kaydirmaIci{background:transparent;}"_s);
    scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    inner->setObjectName(u"kaydirmaIci"_s);
    *col = new QVBoxLayout(inner);
    // The layout has to be on inner before this call, which also makes the scroll area its owner.
    scroll->setWidget(inner);
    return scroll;
}
