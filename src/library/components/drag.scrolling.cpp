/*
 * Turns on drag scrolling for a scroll area by attaching a QScroller to its viewport, and keeps
 * that scroller away from presses that belong to a control. When a press arrives, the scroller
 * first sends a ScrollPrepare event; PressFilter swallows it for such controls, and otherwise lets
 * the scroll area answer it.
 */
#include "library/components/drag.scrolling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollPrepareEvent>
#include <QScroller>
#include <QTabBar>

namespace {

using Mode = DragScrolling::Mode;

// In form mode StrongFocus also matches, since it contains the ClickFocus bit, while a widget with
// TabFocus alone does not.
bool takesPress(const QWidget *w, Mode mode)
{
    if (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSlider *>(w) || qobject_cast<const QAbstractScrollArea *>(w)
        || qobject_cast<const QTabBar *>(w))
        return true;
    return mode == Mode::form && (qobject_cast<const QAbstractButton *>(w) || (w->focusPolicy() & Qt::ClickFocus));
}

// Declines the scroller's start for a press that goes straight to its widget: the scroller then
// holds nothing back and the press reaches the widget unchanged.
class PressFilter : public QObject {
public:
    PressFilter(QWidget *viewport, Mode mode)
        : QObject(viewport)
        , m_viewport(viewport)
        , m_mode(mode)
    {
        // The filter installed last runs first, so this one sees ScrollPrepare before the scroll
        // area's own handling accepts it.
        viewport->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_viewport || event->type() != QEvent::ScrollPrepare)
            return false;
        const QPoint at = static_cast<QScrollPrepareEvent *>(event)->startPos().toPoint();
        if (!m_viewport->rect().contains(at))
            return true;
        // The walk goes from the deepest child up to the viewport, so a label inside a button
        // still counts as the button in form mode. The viewport itself is not tested, which leaves
        // the empty background free to scroll.
        for (QWidget *w = m_viewport->childAt(at); w && w != m_viewport; w = w->parentWidget()) {
            if (takesPress(w, m_mode))
                return true;
        }
        return false;
    }

private:
    QWidget *m_viewport;
    Mode m_mode;
};

} // namespace

void DragScrolling::enable(QAbstractScrollArea *area, Mode mode)
{
    QWidget *viewport = area->viewport();
    // A second call changes nothing, so the mode of the first call stays.
    if (QScroller::hasScroller(viewport))
        return;
    new PressFilter(viewport, mode);
    QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
    // A desktop list stops at its ends instead of bouncing past them.
    QScroller *scroller = QScroller::scroller(viewport);
    QScrollerProperties p = scroller->scrollerProperties();
    const QVariant off = QVariant::fromValue(QScrollerProperties::OvershootAlwaysOff);
    p.setScrollMetric(QScrollerProperties::HorizontalOvershootPolicy, off);
    p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, off);
    scroller->setScrollerProperties(p);
}

bool DragScrolling::enabled(const QAbstractScrollArea *area)
{
    return QScroller::hasScroller(area->viewport());
}
