#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <optional>

#include <qcoro/qcorotask.h>

class QVariantAnimation;
class Navigator;

// One layer of the navigator's stack: a full page, a modal page, a dialog or an overlay.
// Pushing a route gives an awaitable (Navigator::wait) that completes with the value it was popped with.
class Route : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        Page,    // opaque, fills the navigator; hides the routes below it
        Modal,   // a page in a surface inset by margins over a dimmed barrier
        Dialog,  // a centred card over a dimmed barrier
        Overlay, // a centred content over a light barrier (loading)
    };

    // The route owns its content (as a child of its surface) and deletes it once, with itself.
    Route(Kind kind, QWidget *content);
    ~Route() override;

    Kind kind() const { return m_kind; }
    // Nothing once the content was deleted by someone else; the route then pops itself with nothing.
    QWidget *content() const { return m_content; }
    Navigator *navigator() const;

    void setBarrierColor(const QColor &color) { m_barrier = color; }
    void setBarrierDismissible(bool on) { m_dismissible = on; }
    bool barrierDismissible() const { return m_dismissible; }
    // Modal pages: the space around the surface; a zero margin is the full-window form.
    void setInsets(const QMargins &insets)
    {
        m_insets = insets;
        layoutContent(); // a dragged sheet changes its insets while shown
    }
    QMargins insets() const { return m_insets; }
    void setCornerRadius(int radius);
    int cornerRadius() const { return m_radius; }
    // Transition durations (push, pop) in milliseconds.
    void setDurations(int openMs, int closeMs)
    {
        m_openMs = openMs;
        m_closeMs = closeMs;
    }
    // A route for a wait that is usually short (the loading overlay): it stands in the stack and takes
    // the input at once, but is drawn, with its entry animation, only once this much time has passed.
    void setShowDelay(int ms) { m_showDelayMs = ms; }
    // Pushed and not drawn yet.
    bool isPending() const { return m_pending; }

    // The surface's rectangle within the route, as laid out now.
    QRect surfaceRect() const;

    // What a person reads on it; tests find routes by these.
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }
    void setText(const QString &text) { m_text = text; }
    QString text() const { return m_text; }
    // Clicks the visible, enabled button whose caption is the given text.
    bool pressButton(const QString &caption);
    QStringList buttonCaptions() const;

    bool isPopped() const { return m_popped; }
    // Pops this route, wherever it stands in the stack.
    void pop(const QVariant &result = {});

    // Progress of the open transition, 0 to 1 (drives scale and fade).
    void setProgress(qreal t);

Q_SIGNALS:
    void popped(const QVariant &result);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class Navigator;
    void layoutContent();

    Kind m_kind;
    QPointer<QWidget> m_content;
    QMetaObject::Connection m_contentGone;
    QWidget *m_surface;
    QColor m_barrier = Qt::transparent;
    bool m_dismissible = false;
    QMargins m_insets;
    int m_radius = 0;
    int m_openMs = 200;
    int m_closeMs = 150;
    qreal m_progress = 1.0;
    bool m_popped = false;
    int m_showDelayMs = 0;
    bool m_pending = false;
    QString m_title;
    QString m_text;
    QPointer<QWidget> m_focusBefore;
};

// The route stack inside the main window. The sign-in screen and the home screen are its bottom routes.
class Navigator : public QWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget *parent = nullptr);
    ~Navigator() override;

    // The application's navigator (the global navigator key); nothing before the root view is built.
    static Navigator *instance();

    // Opens the route over the others with its entry animation; the first route shows at once.
    Route *push(Route *route);
    void pop(Route *route, const QVariant &result = {});
    void popTop(const QVariant &result = {});

    // Completes with the value the route is popped with.
    static QCoro::Task<QVariant> wait(Route *route);
    QCoro::Task<QVariant> pushAndWait(Route *route) { return wait(push(route)); }

    // Pops the route that holds this widget (a page closing itself with its result).
    static bool popRouteOf(QWidget *widget, const QVariant &result = {});
    static Route *routeOf(QWidget *widget);

    Route *top() const;
    const QList<Route *> &routes() const { return m_routes; }

    // The layer above every route (the snack bar); its user sets its geometry.
    QWidget *floatingLayer() const { return m_floating; }

    // Tests switch transitions off so that routes settle at once.
    static void setAnimationsEnabled(bool on);
    static bool animationsEnabled();

    // As wide as the widest least width that a shown page's content sets for itself (a modal page's
    // with its insets), and no wider than the screen's room: the window is kept from being narrower
    // than the screen it shows needs.
    QSize minimumSizeHint() const override;
    // A shown page's least width changed, or the pages shown did: the window follows. A window made
    // wider for a page gets its width back once no shown page needs it.
    void leastWidthChanged();

Q_SIGNALS:
    void routesChanged();

protected:
    void resizeEvent(QResizeEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateVisibility();
    std::optional<QSize> m_sizeBeforeWidened;
    void open(Route *route, bool animate);
    void reveal(Route *route);
    bool belongsToLowerRoute(QObject *object) const;
    void focusTop();

    QList<Route *> m_routes;
    QWidget *m_floating;
};
