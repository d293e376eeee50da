/*
 * Shows one message bar at a time at the bottom of the navigator and takes it away on a timeout, a
 * click on the cross, a swipe or the arrival of the next bar. All of these end in dismiss(), which
 * does its work once per bar. s_current names the bar on screen; show() has the old bar clear it
 * before setting the new one. The bar sits in the floating layer, which place() fits to the bar's
 * own size, again whenever the navigator is resized.
 */
#include "library/classes/snack.bar.h"

#include "library/classes/navigator.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
// A QPointer, so it turns null by itself if the layer deletes the bar without dismiss().
QPointer<SnackBar> s_current;

// A label that cuts its text with an ellipsis after a number of lines (0: never).
class ElidedLabel : public QLabel {
public:
    ElidedLabel(const QString &text, int maxLines, QWidget *parent) : QLabel(parent), m_full(text), m_lines(maxLines)
    {
        setWordWrap(maxLines != 1);
        setTextFormat(Qt::PlainText);
        // An explicit minimum replaces the text's own minimum width in the layout, so a long
        // single line may be given less room than it asks for.
        setMinimumWidth(40);
        // The whole text from the start, so that the bar is sized for it before the first resize cuts it.
        setText(m_full);
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        const QFontMetrics fm(font());
        if (m_lines == 0)
            return;
        if (m_lines == 1) {
            setText(fm.elidedText(m_full, Qt::ElideRight, width()));
            return;
        }
        // The longest beginning that fits in the lines, then an ellipsis.
        const QRect box(0, 0, width(), fm.lineSpacing() * m_lines);
        auto fits = [&](const QString &t) { return fm.boundingRect(box, Qt::TextWordWrap, t).height() <= box.height(); };
        if (fits(m_full)) {
            setText(m_full);
        } else {
            // Invariant: a beginning of lo characters is taken to fit, one longer than hi is not.
            // Rounding mid up is what ends the loop: with lo = 4 and hi = 5 it tries 5, while
            // rounding down would try 4 again and again.
            qsizetype lo = 0, hi = m_full.size();
            while (lo < hi) {
                const qsizetype mid = (lo + hi + 1) / 2;
                if (fits(m_full.left(mid) + u"…"_s))
                    lo = mid;
                else
                    hi = mid - 1;
            }
            setText(m_full.left(lo).trimmed() + u"…"_s);
        }
        setMaximumHeight(box.height());
    }

private:
    QString m_full;
    int m_lines;
};
} // namespace

SnackBar *SnackBar::current()
{
    return s_current;
}

int SnackBar::durationMs() const
{
    return m_untilClosed ? -1 : m_timer->interval();
}

SnackBar *SnackBar::show(const QString &title, const QString &message, const QColor &color, int durationMs)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        return nullptr;
    if (s_current)
        s_current->dismiss();
    QWidget *layer = nav->floatingLayer();
    auto *bar = new SnackBar(title, message, color, durationMs < 0, layer);
    s_current = bar;
    bar->m_timer->setInterval(qMax(durationMs, 0)); // known, like its texts, before the bar is first shown
    bar->place();
    layer->show();
    layer->raise();
    // Qualified because the static show() of this class hides QWidget::show().
    bar->QFrame::show();
    if (!bar->m_untilClosed)
        bar->m_timer->start();
    if (Navigator::animationsEnabled()) {
        auto *effect = new QGraphicsOpacityEffect(bar);
        bar->setGraphicsEffect(effect);
        auto *anim = new QPropertyAnimation(effect, "opacity", bar);
        anim->setDuration(200);
        anim->setStartValue(0.0);
        anim->setEndValue(1.0);
        QObject::connect(anim, &QPropertyAnimation::finished, bar, [bar] { bar->setGraphicsEffect(nullptr); });
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
    return bar;
}

SnackBar::SnackBar(const QString &title, const QString &message, const QColor &color, bool untilClosed, QWidget *parent)
    : QFrame(parent), m_title(title), m_message(message), m_color(color), m_untilClosed(untilClosed), m_timer(new QTimer(this))
{
    setObjectName(u"snackBar"_s);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"QFrame#snackBar { background: %1; border-radius: 16px; } QLabel { color: white; }"_s.arg(color.name()));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &SnackBar::dismiss);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 8, 10);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    if (!title.isEmpty()) {
        auto *t = new ElidedLabel(title, 1, this);
        t->setObjectName(u"snackTitle"_s);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        column->addWidget(t);
    }
    if (!message.isEmpty()) {
        m_divider = new QFrame(this);
        m_divider->setFixedHeight(1);
        m_divider->setStyleSheet(u"background: white;"_s);
        column->addWidget(m_divider);
        auto *m = new ElidedLabel(message, untilClosed ? 0 : 2, this);
        m->setObjectName(u"snackMessage"_s);
        column->addWidget(m);
    }
    row->addLayout(column, 1);
    auto *close = new QToolButton(this);
    close->setText(u"✕"_s);
    close->setAutoRaise(true);
    close->setStyleSheet(u"color: white; font-size: 14px;"_s);
    connect(close, &QToolButton::clicked, this, &SnackBar::dismiss);
    row->addWidget(close, 0, Qt::AlignTop);

    // The layer is only as big as the bar, so the widget around it is the one whose resizes
    // matter.
    if (QWidget *nav = parent ? parent->parentWidget() : nullptr)
        nav->installEventFilter(this);
}

bool SnackBar::hasDivider() const
{
    return m_divider != nullptr;
}

void SnackBar::place()
{
    QWidget *layer = parentWidget();
    QWidget *nav = layer ? layer->parentWidget() : nullptr;
    if (!nav)
        return;
    const int width = qMin(nav->width() - 24, 640);
    // heightForWidth() is negative when nothing in the layout wraps, as with a title alone; the
    // size hint serves then.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    // In a navigator 1000 wide the bar is 640 wide at x = 180; at 500 it is 476 wide at x = 12.
    const QRect area((nav->width() - width) / 2, nav->height() - height - 16, width, height);
    layer->setGeometry(area);
    m_restX = 0;
    setGeometry(0, 0, width, height);
}

bool SnackBar::eventFilter(QObject *watched, QEvent *event)
{
    // m_closed keeps a dismissed bar, still waiting for deleteLater(), from moving the layer under
    // its successor.
    if (event->type() == QEvent::Resize && !m_closed)
        place();
    return QFrame::eventFilter(watched, event);
}

void SnackBar::dismiss()
{
    if (m_closed)
        return;
    // Set before closed() goes out, so a slot that calls dismiss() again returns at once.
    m_closed = true;
    m_timer->stop();
    if (s_current == this)
        s_current = nullptr;
    hide();
    if (parentWidget() && !s_current)
        parentWidget()->hide();
    Q_EMIT closed();
    // Deferred because dismiss() can be running inside this bar's own timer, button or mouse
    // handler.
    deleteLater();
}

void SnackBar::mousePressEvent(QMouseEvent *event)
{
    // Screen coordinates, since the bar moves under the pointer and its local ones would move
    // along; -1 means no press.
    m_pressX = int(event->globalPosition().x());
}

void SnackBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressX < 0)
        return;
    // Swiped from end to start only.
    const int dx = qMin(0, int(event->globalPosition().x()) - m_pressX);
    move(m_restX + dx, y());
}

void SnackBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressX < 0)
        return;
    const int dx = int(event->globalPosition().x()) - m_pressX;
    m_pressX = -1;
    // At 640 wide the limit is -213: 214 pixels to the left dismiss, 213 put the bar back.
    if (dx < -width() / 3)
        dismiss();
    else
        move(m_restX, y());
}
