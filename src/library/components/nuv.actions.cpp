/*
 * Builds a modal chooser: a white card with a title, a close button and one tile for each action.
 * The awaiting functions push the route made by chooserRoute and suspend until it is popped. A
 * clicked tile pops the route with its action's id, and the close button pops it with a value that
 * stands for no choice. The two functions differ in how they report that outcome and in whether
 * the tiles scroll.
 */
#include "library/components/nuv.actions.h"

#include "library/classes/navigator.h"
#include "library/components/drag.scrolling.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

const QColor inkColor(0x2D, 0x2B, 0x55);
const QColor tileColor(0xFA, 0xFA, 0xFC);
const QColor tileHoverColor(0xF4, 0xF3, 0xFF);
const QColor tileBorder(0xEC, 0xEB, 0xF3);
constexpr int cardWidth = 300;

QColor mix(const QColor &a, const QColor &b, qreal t)
{
    // Blends each channel linearly, so t = 0 gives a and t = 1 gives b; alpha is not carried over
    // and the result is opaque.
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t);
}

// The icon on a square tinted with its colour.
class TintedIconSquare : public QWidget {
public:
    TintedIconSquare(IconGlyph glyph, const QColor &color)
        : m_glyph(glyph)
        , m_color(color)
    {
        setObjectName(u"tintedIconSquare"_s);
        setFixedSize(28, 28);
    }
    QColor color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor fill = m_color;
        fill.setAlphaF(0.08);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(rect(), 7, 7);
        m_glyph.paint(p, rect(), m_color, 16);
    }

private:
    IconGlyph m_glyph;
    QColor m_color;
};

// The white card of the chooser.
class ChooserCard : public QWidget {
public:
    ChooserCard()
    {
        setObjectName(u"nuvActionCard"_s);
        setFixedWidth(cardWidth);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(rect(), 14, 14);
    }
};

} // namespace

// Each call may build a new widget without a parent, so the caller takes ownership; NuvActionTile
// does so with setParent. The order matters: a builder wins over the icon, and an icon without a
// colour gives null.
QWidget *NuvTableActions::resolvedLeading() const
{
    if (leading)
        return leading();
    if (!icon.isNull() && color)
        return new TintedIconSquare(icon, *color);
    return nullptr;
}

// ---------------------------------------------------------------------------

NuvActionTile::NuvActionTile(const NuvTableActions &action, QWidget *parent)
    : QAbstractButton(parent)
    , m_id(action.id)
    , m_ink(action.color.value_or(inkColor))
    , m_leading(action.resolvedLeading())
    , m_hoverAnimation(new QVariantAnimation(this))
{
    // paintEvent draws just the panel, so this text is not painted by the button itself; the
    // QLabel below shows it.
    setText(action.label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(0);
    if (m_leading) {
        m_leading->setParent(this);
        // The child views let the mouse through, so a click on them reaches the tile as a button
        // press.
        m_leading->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_leading, 0, Qt::AlignVCenter);
        row->addSpacing(10);
    }
    auto *label = new QLabel(action.label, this);
    label->setObjectName(u"actionLabel"_s);
    // Plain text keeps a label that contains markup characters from being interpreted as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setStyleSheet(u"color: %1; font-size: 13px; font-weight: 500; background: transparent;"_s.arg(m_ink.name()));
    row->addWidget(label, 1);
    auto *chevron = new QLabel(this);
    chevron->setFont(materialFont(18));
    chevron->setText(materialGlyph(u"chevron_right"_s));
    chevron->setStyleSheet(u"color: #9E9EB0; background: transparent;"_s);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron, 0, Qt::AlignVCenter);

    m_hoverAnimation->setDuration(120);
    connect(m_hoverAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_hoverLevel = v.toReal();
        update();
    });
}

QSize NuvActionTile::sizeHint() const
{
    // The tile's content lives in child widgets, so its size comes from the layout rather than
    // from the button's text.
    return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint();
}

void NuvActionTile::setHover(bool on)
{
    if (m_hover == on)
        return;
    m_hover = on;
    m_hoverAnimation->stop();
    // Starting from the current level avoids a jump when the pointer turns back midway: leaving at
    // 0.4 runs from 0.4 down to 0.
    m_hoverAnimation->setStartValue(m_hoverLevel);
    m_hoverAnimation->setEndValue(on ? 1.0 : 0.0);
    m_hoverAnimation->start();
}

void NuvActionTile::enterEvent(QEnterEvent *event)
{
    setHover(true);
    QAbstractButton::enterEvent(event);
}

void NuvActionTile::leaveEvent(QEvent *event)
{
    setHover(false);
    QAbstractButton::leaveEvent(event);
}

void NuvActionTile::keyPressEvent(QKeyEvent *event)
{
    // Return and the keypad's Enter click the tile at once; other keys, Space among them, go to
    // the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void NuvActionTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset keeps the 1 pixel outline inside the widget and on whole pixels.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hasFocus() ? QColor(0x15, 0x65, 0xC0, 120) : tileBorder, 1));
    p.setBrush(mix(tileColor, tileHoverColor, m_hoverLevel));
    p.drawRoundedRect(r, 10, 10);
}

// ---------------------------------------------------------------------------

Route *NuvActions::chooserRoute(const QList<NuvTableActions> &actions, const QString &title, bool scrolling)
{
    auto *card = new ChooserCard;
    auto *route = new Route(Route::Kind::Dialog, card);
    route->setTitle(title);
    route->setBarrierColor(QColor(0, 0, 0, 64));
    route->setBarrierDismissible(true);
    route->setCornerRadius(14);

    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 8, 8, 12);
    column->setSpacing(6);

    auto *header = new QHBoxLayout;
    auto *titleLabel = new QLabel(title, card);
    titleLabel->setObjectName(u"chooserTitle"_s);
    titleLabel->setWordWrap(true);
    titleLabel->setStyleSheet(u"color: #757575; font-size: 12px; font-weight: 600;"_s);
    header->addWidget(titleLabel, 1);
    auto *close = new QToolButton(card);
    close->setObjectName(u"chooserClose"_s);
    close->setToolTip(u"Kapat"_s);
    close->setIcon(materialIcon(u"close"_s, QColor(0x75, 0x75, 0x75), 20));
    close->setIconSize(QSize(20, 20));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setFocusPolicy(Qt::TabFocus);
    header->addWidget(close);
    column->addLayout(header);
    // actionClick answers -1 for the close icon, showChoice nothing.
    const QVariant closeValue = scrolling ? QVariant(-1) : QVariant();
    // The route is also the connection's context object, so the connection ends when the route is
    // destroyed and the captured pointer is not used after that.
    QObject::connect(close, &QToolButton::clicked, route, [route, closeValue] { route->pop(closeValue); });

    auto *divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #EEEEEE;"_s);
    column->addWidget(divider);

    auto *tiles = new QWidget;
    tiles->setObjectName(u"chooserTiles"_s);
    auto *tileColumn = new QVBoxLayout(tiles);
    tileColumn->setContentsMargins(0, 0, scrolling ? 6 : 6, 0);
    tileColumn->setSpacing(2);
    for (const NuvTableActions &action : actions) {
        auto *tile = new NuvActionTile(action, tiles);
        // The id is copied because the lambda outlives this loop's reference to the action.
        const int id = action.id;
        QObject::connect(tile, &NuvActionTile::clicked, route, [route, id] { route->pop(id); });
        tileColumn->addWidget(tile);
    }

    if (!scrolling) {
        column->addWidget(tiles);
        return route;
    }
    auto *scroll = new QScrollArea(card);
    scroll->setObjectName(u"chooserScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_s);
    scroll->setWidget(tiles);
    DragScrolling::enable(scroll);
    // At most 55 % of the window's height; shorter lists take only their own height.
    Navigator *nav = Navigator::instance();
    const int windowHeight = nav ? nav->height() : 600;
    // The width is pinned while the height is measured, because wrapped labels grow taller in a
    // narrower tile. It is 300 less the column's side margins of 14 and 8, so 278.
    tiles->setFixedWidth(cardWidth - 22);
    tiles->adjustSize();
    const int wanted = tiles->sizeHint().height();
    // With a window 600 high the limit is 330: tiles needing 200 get 200, and tiles needing 500
    // get 330 and scroll.
    scroll->setFixedHeight(qMin(wanted, int(windowHeight * 0.55)));
    // The pinned width is released again, so that the resizable scroll area can fit the tiles to
    // its viewport.
    tiles->setMinimumWidth(0);
    tiles->setMaximumWidth(QWIDGETSIZE_MAX);
    column->addWidget(scroll);
    return route;
}

// A missing navigator and a result without a value both answer -1, so an action whose own id is -1
// cannot be told from a closed chooser.
QCoro::Task<int> NuvActions::actionClick(QList<NuvTableActions> actions, QString title)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return -1;
    const QVariant result = co_await nav->pushAndWait(chooserRoute(actions, title, true));
    co_return result.isValid() ? result.toInt() : -1;
}

// Here the absence of a choice is kept apart from the ids, so any integer, -1 included, can serve
// as an id.
QCoro::Task<std::optional<int>> NuvActions::showChoice(QList<NuvTableActions> actions, QString title)
{
    Navigator *nav = Navigator::instance();
    if (!nav)
        co_return std::nullopt;
    const QVariant result = co_await nav->pushAndWait(chooserRoute(actions, title, false));
    if (!result.isValid())
        co_return std::nullopt;
    co_return result.toInt();
}
