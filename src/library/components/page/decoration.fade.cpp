/*
 * Drives short transitions between two looks. DecorationFade keeps a start level and start time
 * for each moving item, and its timer only asks the target to repaint; the level itself is worked
 * out from the clock when the target paints. CrossFadeStack instead fades a picture of the old
 * page over the new one. FadedTheme listens for palette changes on its window and passes the new
 * colours to two FadedColour members, which run on DecorationFade.
 */
#include "library/components/page/decoration.fade.h"

#include "library/classes/navigator.h"

#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QVariantAnimation>
#include <QWidget>

DecorationFade::DecorationFade(QWidget *target, int durationMs)
    : QObject(target)
    , m_target(target)
    , m_duration(qMax(1, durationMs))
{
    // One clock serves all items; each stores its own start time, so motions can overlap.
    m_clock.start();
    m_timer.setInterval(16);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DecorationFade::step);
}

qreal DecorationFade::progress(const Item &item) const
{
    // Both sides are in nanoseconds: with a duration of 180 ms, 45 ms after the start gives 0.25.
    // The duration is at least 1 ms, so the divisor is never zero.
    return qBound(0.0, double(m_clock.nsecsElapsed() - item.startNs) / (m_duration * 1e6), 1.0);
}

qreal DecorationFade::level(qint64 key, bool on) const
{
    const auto it = m_items.constFind(key);
    if (it == m_items.constEnd() || it->on != on)
        return on ? 1 : 0;
    return mix(it->from, on ? 1.0 : 0.0, progress(*it));
}

// A reversal replaces the item: one turned on from 0 and turned off a quarter of the way through
// starts back from 0.25 and takes the full duration again.
void DecorationFade::start(qint64 key, bool on)
{
    const auto it = m_items.constFind(key);
    if (it != m_items.constEnd() && it->on == on)
        return; // already on its way there: a redraw does not start it again
    // From where it stands: the level of a motion under way, else the other state's look.
    const qreal from = it != m_items.constEnd() ? level(key, it->on) : (on ? 0 : 1);
    if (!Navigator::animationsEnabled() || !m_target || !m_target->isVisible() || from == (on ? 1 : 0)) {
        // With no item stored, level() answers with the state itself, so the repaint below shows
        // the final look.
        m_items.remove(key);
    } else {
        m_items.insert(key, { from, on, m_clock.nsecsElapsed() });
        if (!m_timer.isActive())
            m_timer.start();
    }
    if (m_target)
        m_target->update();
}

void DecorationFade::clear()
{
    m_items.clear();
    m_timer.stop();
}

void DecorationFade::step()
{
    // Finished items leave before this repaint, so the last frame paints them at rest.
    for (auto it = m_items.begin(); it != m_items.end();)
        it = progress(*it) >= 1 ? m_items.erase(it) : std::next(it);
    // The timer runs only while something moves; start() wakes it again.
    if (m_items.isEmpty())
        m_timer.stop();
    if (m_target)
        m_target->update();
}

QColor DecorationFade::mix(const QColor &off, const QColor &on, qreal level)
{
    // At either end the given colour is returned as it is, without a conversion to RGB.
    if (level <= 0)
        return off;
    if (level >= 1)
        return on;
    const QColor a = off.toRgb();
    const QColor b = on.toRgb();
    return QColor::fromRgbF(float(mix(a.redF(), b.redF(), level)), float(mix(a.greenF(), b.greenF(), level)),
        float(mix(a.blueF(), b.blueF(), level)), float(mix(a.alphaF(), b.alphaF(), level)));
}

namespace {

// Paints the stack's picture at the fade's opacity; takes no input.
class Cover final : public QWidget {
public:
    // Holds pointers to the stack's own picture and opacity, so a change to either shows at the
    // next paint without a setter.
    Cover(const QPixmap *picture, const qreal *opacity, QWidget *parent)
        : QWidget(parent)
        , m_picture(picture)
        , m_opacity(opacity)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(*m_opacity);
        p.drawPixmap(0, 0, *m_picture);
    }

private:
    const QPixmap *m_picture;
    const qreal *m_opacity;
};

} // namespace

// The cover is a plain child and not added as a page, so it takes no index. It gets only addresses
// here: m_picture and m_opacity are declared after it and are not yet constructed, so its
// constructor must not read them.
CrossFadeStack::CrossFadeStack(int durationMs, QWidget *parent)
    : QStackedWidget(parent)
    , m_fade(new QVariantAnimation(this))
    , m_cover(new Cover(&m_picture, &m_opacity, this))
{
    m_fade->setDuration(durationMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_opacity = v.toReal();
        m_cover->update();
    });
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_cover->hide();
        m_picture = QPixmap();
    });
}

void CrossFadeStack::fadeTo(int index)
{
    if (index == currentIndex())
        return;
    if (!Navigator::animationsEnabled() || !isVisible() || currentIndex() < 0) {
        m_fade->stop();
        m_cover->hide();
        m_picture = QPixmap();
        setCurrentIndex(index);
        return;
    }
    // What is shown now, a fade under way included, becomes the picture that fades out.
    m_picture = grab();
    // The picture has to be taken before the stop and the page change, or it would not show the
    // old page.
    m_fade->stop();
    setCurrentIndex(index);
    m_opacity = 1.0;
    m_cover->setGeometry(rect());
    // The cover must lie above the page that has just become current.
    m_cover->raise();
    m_cover->show();
    m_fade->start();
}

bool CrossFadeStack::covered() const
{
    return m_cover->isVisible();
}

void CrossFadeStack::resizeEvent(QResizeEvent *event)
{
    QStackedWidget::resizeEvent(event);
    // Keeps the cover over the whole stack when the size changes during a fade.
    m_cover->setGeometry(rect());
}

FadedTheme::FadedTheme(QWidget *window, Theme::Role accent, Theme::Role background, int durationMs)
    : QObject(window)
    , m_window(window)
    , m_accent(window, durationMs)
    , m_background(window, durationMs)
{
    QPalette palette = window->palette();
    palette.setColor(QPalette::Highlight, Theme::color(accent));
    palette.setColor(QPalette::Window, Theme::color(background));
    window->setPalette(palette);
    // The first set() of a FadedColour takes effect at once, so the window opens in its colours
    // without a fade. The filter is installed after the palette is laid, so this first change does
    // not pass through it.
    m_accent.set(palette.color(QPalette::Highlight));
    m_background.set(palette.color(QPalette::Window));
    window->installEventFilter(this);
}

bool FadedTheme::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && event->type() == QEvent::PaletteChange) {
        m_accent.set(m_window->palette().color(QPalette::Highlight));
        m_background.set(m_window->palette().color(QPalette::Window));
    }
    // The event is only observed; returning false lets the window handle it as well.
    return false;
}
