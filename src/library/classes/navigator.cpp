#include "library/classes/navigator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QTimer>
#include <QVariantAnimation>

#include "library/classes/signal.once.h"

using namespace Qt::StringLiterals;

namespace {
QPointer<Navigator> s_navigator;
bool s_animations = true;

// The route's surface paints its own background (the application palette's window colour, with the
// route's corner radius) rather than carrying a style sheet: under a widget with a style sheet, every
// widget moved into the page later restyles its whole subtree, which made big pages slow to show.
// Clearing WA_StyledBackground leaves it see-through.
class RouteSurface final : public QWidget {
public:
    explicit RouteSurface(QWidget *parent) : QWidget(parent) {}
    int radius = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!testAttribute(Qt::WA_StyledBackground))
            return;
        QPainter p(this);
        const QBrush fill = QGuiApplication::palette().window();
        if (radius <= 0) {
            p.fillRect(rect(), fill);
            return;
        }
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};
} // namespace

Route::Route(Kind kind, QWidget *content)
    : m_kind(kind), m_content(content), m_surface(new RouteSurface(this))
{
    setAttribute(Qt::WA_NoSystemBackground, kind != Kind::Page);
    setFocusPolicy(Qt::StrongFocus);
    m_surface->setObjectName(u"routeSurface"_s);
    m_surface->setAttribute(Qt::WA_StyledBackground, kind != Kind::Overlay);
    auto *layout = new QVBoxLayout(m_surface);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (content) {
        layout->addWidget(content);
        // A content deleted from outside (a page closing itself the wrong way) leaves no empty layer
        // behind and no flow waiting on it: the route pops itself with nothing on the next turn.
        m_contentGone = connect(content, &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(this, [this] { pop(); }, Qt::QueuedConnection);
        });
    }
    switch (kind) {
    case Kind::Page:
        m_openMs = 350;
        m_closeMs = 250;
        break;
    case Kind::Modal:
        m_barrier = QColor(0, 0, 0, 138);
        m_dismissible = true;
        m_openMs = m_closeMs = 320;
        break;
    case Kind::Dialog:
        m_barrier = QColor(0, 0, 0, 138);
        m_openMs = 150;
        m_closeMs = 100;
        break;
    case Kind::Overlay:
        m_barrier = QColor(0, 0, 0, 26);
        m_openMs = m_closeMs = 150;
        break;
    }
    if (kind == Kind::Modal || kind == Kind::Dialog)
        setCornerRadius(kind == Kind::Dialog ? 28 : 12);
}

Route::~Route()
{
    // The content goes with the surface; that is not a content deleted from outside.
    disconnect(m_contentGone);
}

Navigator *Route::navigator() const
{
    return qobject_cast<Navigator *>(parentWidget());
}

void Route::setCornerRadius(int radius)
{
    m_radius = radius;
    static_cast<RouteSurface *>(m_surface)->radius = radius;
    m_surface->update();
}

QRect Route::surfaceRect() const
{
    const QRect area = rect();
    switch (m_kind) {
    case Kind::Page:
        return area;
    case Kind::Modal:
        return area.marginsRemoved(m_insets);
    case Kind::Dialog:
    case Kind::Overlay: {
        QSize hint = m_surface->sizeHint().expandedTo(m_surface->minimumSizeHint());
        const int maxW = m_kind == Kind::Dialog ? qMin(area.width() - 80, 560) : area.width();
        hint.setWidth(qBound(qMin(280, maxW), hint.width(), qMax(maxW, 0)));
        if (m_content && m_content->hasHeightForWidth())
            hint.setHeight(qMax(hint.height(), m_content->heightForWidth(hint.width())));
        hint.setHeight(qMin(hint.height(), area.height() - 48));
        QRect r(QPoint(0, 0), hint);
        r.moveCenter(area.center());
        return r;
    }
    }
    return area;
}

void Route::layoutContent()
{
    const QRect target = surfaceRect();
    if (m_progress >= 1.0) {
        m_surface->setGeometry(target);
        return;
    }
    // Grows from 0.88 to 1.0 about its centre, overshooting slightly on the way.
    const qreal eased = QEasingCurve(QEasingCurve::OutBack).valueForProgress(m_progress);
    const qreal scale = 0.88 + 0.12 * eased;
    QRect r(QPoint(0, 0), (QSizeF(target.size()) * scale).toSize());
    r.moveCenter(target.center());
    m_surface->setGeometry(r);
}

void Route::setProgress(qreal t)
{
    m_progress = qBound(0.0, t, 1.0);
    const qreal fade = QEasingCurve(QEasingCurve::OutCubic).valueForProgress(m_progress);
    if (m_progress < 1.0) {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(m_surface->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(m_surface);
            m_surface->setGraphicsEffect(effect);
        }
        effect->setOpacity(fade);
    } else if (m_surface->graphicsEffect()) {
        m_surface->setGraphicsEffect(nullptr);
    }
    layoutContent();
    update();
}

void Route::paintEvent(QPaintEvent *)
{
    if (m_barrier.alpha() == 0)
        return;
    QPainter p(this);
    QColor c = m_barrier;
    c.setAlphaF(c.alphaF() * qMin<qreal>(1.0, m_progress));
    p.fillRect(rect(), c);
}

bool Route::event(QEvent *event)
{
    // A dialog's content that changed its size hint (its rows came after it opened) is laid out again
    // at the new size; a page's content that changed its least width changes the window's.
    if (event->type() == QEvent::LayoutRequest && (m_kind == Kind::Dialog || m_kind == Kind::Overlay))
        layoutContent();
    if (event->type() == QEvent::LayoutRequest && (m_kind == Kind::Page || m_kind == Kind::Modal))
        if (Navigator *nav = navigator())
            nav->leastWidthChanged();
    return QWidget::event(event);
}

void Route::resizeEvent(QResizeEvent *)
{
    layoutContent();
}

void Route::mousePressEvent(QMouseEvent *event)
{
    if (m_dismissible && !m_surface->geometry().contains(event->position().toPoint())) {
        pop();
        return;
    }
    event->accept();
}

void Route::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_dismissible) {
        pop();
        return;
    }
    event->accept();
}

bool Route::pressButton(const QString &caption)
{
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->text() == caption && b->isVisibleTo(this) && b->isEnabled()) {
            b->click();
            return true;
        }
    }
    return false;
}

QStringList Route::buttonCaptions() const
{
    QStringList out;
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        if (b->isVisibleTo(this) && !b->text().isEmpty())
            out << b->text();
    return out;
}

void Route::pop(const QVariant &result)
{
    if (Navigator *nav = navigator())
        nav->pop(this, result);
}

// ---------------------------------------------------------------------------

Navigator::Navigator(QWidget *parent) : QWidget(parent), m_floating(new QWidget(this))
{
    s_navigator = this;
    m_floating->setObjectName(u"floatingLayer"_s);
    m_floating->setAttribute(Qt::WA_NoSystemBackground);
    m_floating->hide();
    qApp->installEventFilter(this);
}

Navigator::~Navigator()
{
    qApp->removeEventFilter(this);
}

Navigator *Navigator::instance()
{
    return s_navigator;
}

void Navigator::setAnimationsEnabled(bool on)
{
    s_animations = on;
}

bool Navigator::animationsEnabled()
{
    return s_animations;
}

Route *Navigator::top() const
{
    return m_routes.isEmpty() ? nullptr : m_routes.last();
}

Route *Navigator::push(Route *route)
{
    route->setParent(this);
    route->setGeometry(rect());
    route->m_focusBefore = QApplication::focusWidget();
    // The window's first page is there at once: nothing lies beneath it to move away from.
    const bool first = m_routes.isEmpty();
    m_routes.append(route);
    if (route->m_showDelayMs > 0 && !first) {
        // Nothing is drawn (and nothing beneath repainted) for an answer that comes in time; the keys
        // and clicks of the routes below are held back meanwhile all the same.
        route->m_pending = true;
        updateVisibility();
        QTimer::singleShot(route->m_showDelayMs, route, [this, route] { reveal(route); });
        Q_EMIT routesChanged();
        return route;
    }
    updateVisibility();
    open(route, !first);
    focusTop();
    Q_EMIT routesChanged();
    return route;
}

void Navigator::open(Route *route, bool animate)
{
    route->show();
    route->raise();
    m_floating->raise();
    if (s_animations && route->m_openMs > 0 && animate) {
        auto *anim = new QVariantAnimation(route);
        anim->setDuration(route->m_openMs);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        connect(anim, &QVariantAnimation::valueChanged, route, [route](const QVariant &v) { route->setProgress(v.toReal()); });
        route->setProgress(0.0);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        route->setProgress(1.0);
    }
}

void Navigator::reveal(Route *route)
{
    if (route->m_popped || !route->m_pending)
        return;
    route->m_pending = false;
    updateVisibility();
    if (!route->isVisible())
        return; // under a full page pushed meanwhile
    open(route, true);
    // Routes pushed above it meanwhile stay above it.
    for (qsizetype i = m_routes.indexOf(route) + 1; i < m_routes.size(); ++i)
        m_routes[i]->raise();
    m_floating->raise();
    if (route == top())
        focusTop();
}

void Navigator::pop(Route *route, const QVariant &result)
{
    if (!route || route->m_popped || !m_routes.contains(route))
        return;
    const bool wasTop = route == top();
    route->m_popped = true;
    m_routes.removeOne(route);
    updateVisibility();
    if (wasTop) {
        if (route->m_focusBefore && !belongsToLowerRoute(route->m_focusBefore) && route->m_focusBefore->isVisible())
            route->m_focusBefore->setFocus();
        else
            focusTop();
    }
    route->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Taking a route apart repaints the window under its rectangle, even one never drawn: an empty
    // rectangle leaves the window as it is.
    if (route->m_pending)
        route->setGeometry(QRect());
    const bool animate = s_animations && route->m_closeMs > 0 && route->isVisible();
    if (!animate)
        route->hide();
    Q_EMIT routesChanged();
    // Waiters hear of the result before the route's deletion is posted.
    Q_EMIT route->popped(result);
    if (animate) {
        auto *anim = new QVariantAnimation(route);
        anim->setDuration(route->m_closeMs);
        anim->setStartValue(route->m_progress);
        anim->setEndValue(0.0);
        connect(anim, &QVariantAnimation::valueChanged, route, [route](const QVariant &v) { route->setProgress(v.toReal()); });
        connect(anim, &QVariantAnimation::finished, route, &QObject::deleteLater);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        route->deleteLater();
    }
}

void Navigator::popTop(const QVariant &result)
{
    pop(top(), result);
}

Route *Navigator::routeOf(QWidget *widget)
{
    for (QObject *o = widget; o; o = o->parent())
        if (auto *r = qobject_cast<Route *>(o))
            return r;
    return nullptr;
}

bool Navigator::popRouteOf(QWidget *widget, const QVariant &result)
{
    Route *r = routeOf(widget);
    if (!r || r->isPopped())
        return false;
    r->pop(result);
    return true;
}

QCoro::Task<QVariant> Navigator::wait(Route *route)
{
    const QVariant result =
        co_await SignalOnce<Route, QVariant, const QVariant &>(route, &Route::popped, !route || route->isPopped());
    co_return result;
}

QSize Navigator::minimumSizeHint() const
{
    int width = 0;
    for (const Route *r : m_routes) {
        const QWidget *content = r->content();
        if (r->isHidden() || !content || (r->kind() != Route::Kind::Page && r->kind() != Route::Kind::Modal))
            continue;
        const QMargins insets = r->kind() == Route::Kind::Modal ? r->insets() : QMargins();
        width = qMax(width, content->minimumWidth() + insets.left() + insets.right());
    }
    // Never wider than the screen has room for.
    if (const QScreen *s = screen())
        width = qMin(width, s->availableGeometry().width());
    return { width, 0 };
}

void Navigator::leastWidthChanged()
{
    QWidget *w = window();
    const int least = minimumSizeHint().width();
    if (w == this || !w->layout()) {
        updateGeometry();
        return;
    }
    // Made wider for a page: the size it had is kept for when no shown page needs the width.
    if (least > w->width() && !m_sizeBeforeWidened)
        m_sizeBeforeWidened = w->size();
    updateGeometry();
    if (!m_sizeBeforeWidened || least > m_sizeBeforeWidened->width())
        return;
    const QSize before = *m_sizeBeforeWidened;
    m_sizeBeforeWidened.reset();
    // Still as narrow as it was allowed to be (not resized meanwhile): the window gets its width back.
    if (w->width() == w->minimumWidth()) {
        w->layout()->activate();
        w->resize(before.width(), w->height());
    }
}

void Navigator::updateVisibility()
{
    // Only the routes from the last full page upwards are shown.
    qsizetype firstVisible = 0;
    for (qsizetype i = m_routes.size() - 1; i >= 0; --i) {
        if (m_routes[i]->kind() == Route::Kind::Page) {
            firstVisible = i;
            break;
        }
    }
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        Route *r = m_routes[i];
        const bool shown = i >= firstVisible && !r->m_pending;
        // A route shown again takes the navigator's size now, as it shows (see resizeEvent).
        if (shown && r->isHidden() && r->geometry() != rect())
            r->setGeometry(rect());
        r->setVisible(shown);
    }
    leastWidthChanged(); // the shown pages' least width
}

void Navigator::resizeEvent(QResizeEvent *)
{
    // Only the routes shown follow the size; a hidden one takes it when it shows again. A hidden widget
    // keeps its resize pending, and Qt may deliver that pending resize while it renders something above
    // it (a grab, a graphics effect), with updates switched off: a route that built a new layout in
    // that resize kept the new widgets from ever painting.
    for (Route *r : std::as_const(m_routes))
        if (!r->isHidden())
            r->setGeometry(rect());
    m_floating->raise();
}

bool Navigator::belongsToLowerRoute(QObject *object) const
{
    Route *topRoute = top();
    if (!topRoute)
        return false;
    for (QObject *o = object; o; o = o->parent()) {
        if (o == topRoute || o == m_floating)
            return false;
        if (auto *r = qobject_cast<Route *>(o))
            return r->parent() == this; // a route of ours, but not the top one
    }
    return false;
}

void Navigator::focusTop()
{
    Route *topRoute = top();
    if (!topRoute)
        return;
    QWidget *w = topRoute->content();
    if (w) {
        if (QWidget *focus = w->focusWidget(); focus && focus->isVisible()) {
            focus->setFocus();
            return;
        }
        // First focusable widget of the content, else the route itself.
        const auto children = w->findChildren<QWidget *>();
        for (QWidget *c : children) {
            if (c->isVisibleTo(topRoute) && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
                c->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    }
    topRoute->setFocus(Qt::OtherFocusReason);
}

bool Navigator::eventFilter(QObject *watched, QEvent *event)
{
    // Routes below the top one take no key, shortcut or focus.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        // A route drawn covers the window and takes the clicks itself; one not drawn yet does not.
        if (Route *t = top(); t && t->m_pending && belongsToLowerRoute(watched)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
        if (belongsToLowerRoute(watched)) {
            event->accept();
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (belongsToLowerRoute(watched)) {
            QMetaObject::invokeMethod(this, &Navigator::focusTop, Qt::QueuedConnection);
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
