/*
 * Moves the panel and the shade behind it from one progress value between 0 and 1: the slide
 * animation writes it, place() turns it into the panel's position and paintEvent() into the
 * darkness of the dimming. The open flag changes at once while the picture follows, so isOpen() is
 * already false during the slide out. The drawer covers its whole page and follows the page's
 * resizes through an event filter, which lets it catch taps beside the panel.
 */
#include "library/components/nw.end.drawer.h"

#include "library/classes/navigator.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

NwEndDrawer::NwEndDrawer(QWidget *page, std::function<QWidget *()> builder)
    : QWidget(page)
    , m_builder(std::move(builder))
    , m_panel(new QWidget(this))
    , m_slide(new QVariantAnimation(this))
{
    setObjectName(u"endDrawer"_s);
    setFocusPolicy(Qt::StrongFocus);
    m_panel->setObjectName(u"endDrawerPanel"_s);
    m_panel->setAttribute(Qt::WA_StyledBackground, true);
    m_panel->setStyleSheet(u"QWidget#endDrawerPanel { background: white; }"_s);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_slide->setDuration(250);
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_progress = v.toReal();
        place();
        update();
    });
    // Runs after both directions; the flag tells them apart, so the drawer is hidden only after a
    // slide out.
    connect(m_slide, &QVariantAnimation::finished, this, [this] {
        if (!m_open)
            hide();
    });
    page->installEventFilter(this);
    hide();
}

int NwEndDrawer::panelWidth() const
{
    const QWidget *page = parentWidget();
    const int w = page ? page->width() : 360;
    // 85 % of the page, held between 240 and 360: a page of 400 gives 340, one of 1000 gives 360.
    return qMin(360, qMax(240, int(w * 0.85)));
}

void NwEndDrawer::open()
{
    if (m_open)
        return;
    // Must be set before rebuild(), which does nothing while the drawer is closed.
    m_open = true;
    rebuild();
    setGeometry(parentWidget()->rect());
    show();
    raise();
    setFocus();
    m_slide->stop();
    if (Navigator::animationsEnabled()) {
        // Starting from the present progress lets a drawer reopened halfway through closing turn
        // round without a jump.
        m_slide->setStartValue(m_progress);
        m_slide->setEndValue(1.0);
        m_slide->start();
    } else {
        m_progress = 1;
        place();
    }
    Q_EMIT opened();
}

void NwEndDrawer::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_slide->stop();
    if (Navigator::animationsEnabled()) {
        m_slide->setStartValue(m_progress);
        m_slide->setEndValue(0.0);
        m_slide->start();
    } else {
        m_progress = 0;
        hide();
    }
    // The content may be the sender of the click that closes the drawer.
    if (m_content) {
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    Q_EMIT closed();
}

void NwEndDrawer::rebuild()
{
    if (!m_open)
        return;
    // The new content is built before the old one is let go, and the old one goes by deleteLater()
    // because a widget inside it may have asked for the rebuild.
    QWidget *next = m_builder ? m_builder() : new QWidget;
    if (m_content) {
        m_panel->layout()->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = next;
    next->setParent(m_panel);
    m_panel->layout()->addWidget(next);
    next->show();
}

void NwEndDrawer::place()
{
    const int w = panelWidth();
    // At progress 0 the panel's left edge lies on the drawer's right edge, just out of view.
    const int x = width() - int(w * m_progress);
    m_panel->setGeometry(x, 0, w, height());
}

bool NwEndDrawer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void NwEndDrawer::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, int(138 * m_progress)));
}

void NwEndDrawer::mousePressEvent(QMouseEvent *event)
{
    if (!m_panel->geometry().contains(event->position().toPoint()))
        close();
    // Accepting the press keeps it from reaching the page underneath.
    event->accept();
}

void NwEndDrawer::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
