/*
 * Wraps a widget in a modal route anchored to the bottom edge; uretimSheet pushes that route and
 * waits for its result.
 */
#include "pages/uretim/uretim.sheet.h"

#include "library/classes/navigator.h"
#include "library/components/page/theme.h"

#include <QColor>
#include <QWidget>

Route *uretimSheetRoute(QWidget *content, const QString &title, double fraction)
{
    auto *route = new Route(Route::Kind::Modal, content);
    route->setTitle(title);
    route->setBarrierColor(Theme::color(Theme::Role::scrim, 90 / 255.0));
    route->setBarrierDismissible(true);
    route->setCornerRadius(16);
    Navigator *nav = Navigator::instance();
    const int h = nav ? nav->height() : 600;
    const int wanted = qMax(content->sizeHint().height(), 160);
    // With h 800 and fraction 0.75, content 300 high starts at 500, while content 1000 high is
    // held at 200.
    const int top = qMax(int(h * (1.0 - fraction)), h - wanted);
    route->setInsets(QMargins(0, top, 0, 0));
    return route;
}

QCoro::Task<QVariant> uretimSheet(QWidget *content, QString title, double fraction)
{
    Navigator *nav = Navigator::instance();
    // No route takes the content over here, so it is freed.
    if (!nav) {
        delete content;
        co_return QVariant();
    }
    co_return co_await nav->pushAndWait(uretimSheetRoute(content, title, fraction));
}
