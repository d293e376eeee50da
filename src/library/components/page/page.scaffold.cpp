/*
 * Builds the frame a page stands in: an optional bar, a content column, an optional stack that
 * puts a spinner or a failure in the content's place, and floating controls as children of the
 * page. The constructor makes the bar and the content, and callers fill both. Once a floating
 * control exists, a FloatingRoom follows the page, its controls and its lists through an event
 * filter and works out, on the next turn, the room each covered list needs at its end. setLoading
 * and showLoadFailure share the stack and the list of controls a failure has hidden.
 */
#include "library/components/page/page.scaffold.h"

#include "library/classes/navigator.h"
#include "library/components/drag.scrolling.h"
#include "library/components/durum.paneli.h"
#include "library/components/icons.h"
#include "library/components/nw.adv.table/grid.view.h"
#include "library/components/page/yuzen.buton.h"
#include "library/components/progress.ring.h"

#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

QToolButton *barButton(const QString &objectName, const QString &icon, const QString &toolTip, Theme::Role role)
{
    auto *b = new QToolButton;
    b->setObjectName(objectName);
    b->setAutoRaise(true);
    b->setToolTip(toolTip);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(Theme::icon(icon, role, 24));
    b->setIconSize(QSize(24, 24));
    return b;
}

QSize WholeScrollArea::sizeHint() const
{
    const QWidget *content = widget();
    if (!content)
        return QScrollArea::sizeHint();
    const int frame = 2 * frameWidth();
    // Resizable content is asked for its hint, raised to its minimum; content of a fixed size
    // counts as it is. A hint of 300 × 40 with a minimum of 320 × 30 gives 320 × 40, and a frame 1
    // wide makes that 322 × 42.
    QSize hint = (widgetResizable() ? content->sizeHint().expandedTo(content->minimumSizeHint()) : content->size())
        + QSize(frame, frame);
    // A bar that always shows takes its room.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        hint.rwidth() += verticalScrollBar()->sizeHint().width();
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        hint.rheight() += horizontalScrollBar()->sizeHint().height();
    return hint;
}

namespace {

QScrollArea *clearScroll(DragScrolling::Mode mode, QWidget *parent = nullptr)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    Theme::setClearScroll(scroll);
    scroll->viewport()->setAutoFillBackground(false);
    DragScrolling::enable(scroll, mode);
    return scroll;
}

} // namespace

QScrollArea *clearScrollColumn(QVBoxLayout **column, QWidget *parent, DragScrolling::Mode mode)
{
    QScrollArea *scroll = clearScroll(mode, parent);
    auto *inner = new QWidget(scroll->viewport());
    inner->setObjectName(u"kaydirmaIci"_s);
    *column = new QVBoxLayout(inner);
    // The layout is already on the widget here: Qt needs it there before setWidget, or the content
    // does not show.
    scroll->setWidget(inner);
    return scroll;
}

QScrollArea *clearScrollOver(QWidget *content)
{
    QScrollArea *scroll = clearScroll(DragScrolling::Mode::list);
    content->setObjectName(u"kaydirmaIci"_s);
    scroll->setWidget(content);
    return scroll;
}

// Digits may differ in width in a proportional font, so the label itself is measured with
// 00:00:00, 11:11:11 and so on up to 99:99:99, and the widest becomes its minimum. The text it had
// is put back at the end. A later change of font needs another call.
void holdClockWidth(QLabel *clock)
{
    const QString now = clock->text();
    int widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        const QString two(2, QChar(d));
        clock->setText(two + u':' + two + u':' + two);
        widest = qMax(widest, clock->minimumSizeHint().width());
    }
    clock->setText(now);
    clock->setMinimumWidth(widest);
}

// m_title is read from m_spec, since spec has been moved from by then; this relies on m_spec being
// declared before m_title.
PageScaffold::PageScaffold(ScaffoldSpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_title(m_spec.bar.title)
{
    Theme::setBackground(this, m_spec.background);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildBar();
    if (m_bar)
        outer->addWidget(m_bar);

    QWidget *content = nullptr;
    if (m_spec.scroll) {
        m_scroll = clearScroll(DragScrolling::Mode::form);
        m_inner = new QWidget;
        m_inner->setObjectName(u"sayfaIcerik"_s);
        auto *row = new QHBoxLayout(m_inner);
        // These are the layout's margins. The room for floating controls goes to the contents
        // margins of m_inner itself, so the two add up and neither overwrites the other.
        row->setContentsMargins(m_spec.margins);
        auto *host = new QWidget;
        host->setMaximumWidth(m_spec.maxWidth);
        m_column = new QVBoxLayout(host);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(Theme::spacing);
        // The host takes nearly all the width, 100 parts against 1 on each side, until it meets
        // its maximum; the two stretches then share the rest evenly and centre it. With a maximum
        // of 600 in a row 1000 wide, the host gets 600 and each side about 200.
        row->addStretch(1);
        row->addWidget(host, 100);
        row->addStretch(1);
        m_scroll->setWidget(m_inner);
        content = m_scroll;
    } else {
        content = new QWidget;
        m_column = new QVBoxLayout(content);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(0);
    }

    if (m_spec.loadingView) {
        m_views = new QStackedWidget;
        auto *wait = new QWidget;
        auto *wl = new QVBoxLayout(wait);
        auto *ring = new ProgressRing(Theme::color(Theme::Role::accent), 36);
        ring->setObjectName(u"yukleniyor"_s);
        wl->addStretch(1);
        wl->addWidget(ring, 0, Qt::AlignCenter);
        wl->addStretch(1);
        // The order matters: setLoading picks the spinner as index 0 and the content as index 1,
        // and a failure view is added after both.
        m_views->addWidget(wait);
        m_views->addWidget(content);
        outer->addWidget(m_views, 1);
        setLoading(true);
    } else {
        outer->addWidget(content, 1);
    }
}

PageScaffold::~PageScaffold() = default;

// What a style does not build stays null, and the other methods test for that. Without a bar
// m_bar, m_barRow and m_barColumn are null; a compact bar has a row but no title label and no end
// boxes.
void PageScaffold::buildBar()
{
    using Style = ScaffoldBar::Style;
    const ScaffoldBar &spec = m_spec.bar;
    if (spec.style == Style::none)
        return;
    m_bar = new QWidget;
    m_bar->setObjectName(u"baslikCubugu"_s);
    m_barColumn = new QVBoxLayout(m_bar);
    m_barColumn->setContentsMargins(0, 0, 0, 0);
    m_barColumn->setSpacing(0);
    auto *rowHost = new QWidget;
    rowHost->setFixedHeight(spec.style == Style::compact ? Theme::compactBarHeight : Theme::barHeight);
    m_barRow = new QHBoxLayout(rowHost);
    m_barColumn->addWidget(rowHost);
    const bool accent = spec.style == Style::accent;
    const bool onPage = spec.style == Style::compact || spec.style == Style::plain;
    Theme::setBackground(m_bar, accent ? Theme::Role::accent : (onPage ? m_spec.background : Theme::Role::surface));
    m_barRow->setContentsMargins(spec.padding.value_or(QMargins(accent ? 4 : 8, 0, 8, 0)));
    m_barRow->setSpacing(4);

    QToolButton *leading = nullptr;
    if (spec.leading != ScaffoldBar::Leading::none) {
        const bool back = spec.leading == ScaffoldBar::Leading::back;
        const Theme::Role role = accent ? Theme::Role::onAccent
            : spec.style == Style::plain ? Theme::Role::strongText
                                         : Theme::Role::grey;
        leading = barButton(back ? u"geriButonu"_s : u"kapat"_s, back ? u"arrow_back"_s : u"close"_s,
            back ? u"Geri"_s : u"Kapat"_s, role);
        if (spec.style == Style::compact)
            leading->setIconSize(QSize(22, 22));
        // m_onLeading is read at the click, so it can be set or changed after the bar is built.
        connect(leading, &QToolButton::clicked, this, [this] {
            if (m_onLeading)
                m_onLeading();
            else
                closePage();
        });
    }
    if (spec.style == Style::compact) {
        m_barRow->addStretch(1);
        if (leading)
            m_barRow->addWidget(leading);
        return;
    }
    // The leading button and the actions stand in a box at each end, so that a centred title can
    // be kept in the middle by giving both boxes one width.
    auto endBox = [] {
        auto *box = new QWidget;
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        return box;
    };
    m_barStart = endBox();
    m_barEnd = endBox();
    if (leading)
        m_barStart->layout()->addWidget(leading);
    m_titleLabel = new QLabel(m_title);
    m_titleLabel->setObjectName(u"sayfaBasligi"_s);
    if (spec.titleType == ScaffoldBar::TitleType::large)
        m_titleLabel->setFont(appFont(20, QFont::Medium));
    else
        Theme::setType(m_titleLabel, Theme::Type::pageTitle);
    Theme::setTextRole(m_titleLabel, accent ? Theme::Role::onAccent : Theme::Role::strongText);
    m_centredTitle = spec.titleAlign == ScaffoldBar::TitleAlign::centre
        || (spec.titleAlign == ScaffoldBar::TitleAlign::byStyle && spec.style == Style::surface);
    if (m_centredTitle)
        m_titleLabel->setAlignment(Qt::AlignCenter);
    m_barRow->addWidget(m_barStart);
    m_barRow->addWidget(m_titleLabel, 1);
    m_barRow->addWidget(m_barEnd);
    balanceBar();
}

void PageScaffold::addToBarEnd(QWidget *widget)
{
    if (!m_barRow)
        return;
    if (m_barEnd) {
        m_barEnd->layout()->addWidget(widget);
        balanceBar();
    } else {
        m_barRow->addWidget(widget);
    }
}

// Both boxes must exist. With a centred title each gets the wider one's width: a 40 wide button at
// the start and two such actions with 4 between them at the end make 84 for both. Otherwise the
// width is 0 and each box keeps to its content.
void PageScaffold::balanceBar()
{
    const auto filled = [](QWidget *box) { return box->layout()->count() > 0; };
    const int width = m_centredTitle ? qMax(m_barStart->sizeHint().width(), m_barEnd->sizeHint().width()) : 0;
    for (QWidget *box : { m_barStart, m_barEnd }) {
        box->setMinimumWidth(width);
        // An empty box takes no room (nor the row's spacing) unless it balances the other end.
        box->setVisible(filled(box) || width > 0);
    }
}

void PageScaffold::addBarWidget(QWidget *widget)
{
    addToBarEnd(widget);
}

void PageScaffold::addBarRow(QWidget *widget)
{
    if (m_barColumn)
        m_barColumn->addWidget(widget);
}

// The route takes the title only when this page is its content, so a scaffold nested inside
// another page does not rename the outer one.
void PageScaffold::setTitle(const QString &title)
{
    m_title = title;
    if (m_titleLabel)
        m_titleLabel->setText(title);
    Route *route = Navigator::routeOf(this);
    if (route && route->content() == this)
        route->setTitle(title);
}

// Returns null when the page has no bar, so a caller that keeps the button must test it.
QToolButton *PageScaffold::addBarAction(
    const QString &objectName, const QString &icon, const QString &toolTip, Theme::Role role, std::function<void()> onClick)
{
    if (!m_barRow)
        return nullptr;
    const bool accent = m_spec.bar.style == ScaffoldBar::Style::accent;
    // An icon in the accent colour would vanish on an accent bar, so that role becomes onAccent;
    // other roles, such as danger, are kept.
    auto *b = barButton(objectName, icon, toolTip, accent && role == Theme::Role::accent ? Theme::Role::onAccent : role);
    connect(b, &QToolButton::clicked, this, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    addToBarEnd(b);
    return b;
}

namespace {

constexpr int kFloatingGap = 8; // between a list's last row and a floating control's shadow
constexpr const char *kRoomProperty = "floatingRoom"; // the room added to a list's content, as a QMargins

// What a floating control paints over the page, its shadow included; a menu's entries open only for a
// moment, so a menu is its round button.
QRect paintedArea(QWidget *page, QWidget *control)
{
    QWidget *button = control;
    if (auto *menu = qobject_cast<YuzenMenu *>(control))
        button = menu->anaButon();
    // The rectangle starts in the button's own coordinates, is grown by its effect, then moved to
    // the page's. toAlignedRect rounds outwards, so a fraction of a pixel of shadow still counts.
    QRectF area = button->rect();
    if (const QGraphicsEffect *effect = button->graphicsEffect())
        area = effect->boundingRectFor(area);
    return area.toAlignedRect().translated(button->mapTo(page, QPoint(0, 0)));
}

// A list within the content of another scroll area, or within a floating control, is that one's part.
bool ownList(const QWidget *page, const QAbstractScrollArea *list)
{
    for (const QWidget *w = list->parentWidget(); w && w != page; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w) || qobject_cast<const YuzenButon *>(w)
            || qobject_cast<const YuzenMenu *>(w))
            return false;
    return true;
}

// Gives a list the room: a grid scrolls past its last row by it; a scroll area's content has it as a
// margin of its own beyond the margins it was given.
void giveRoom(QAbstractScrollArea *list, const QMargins &room)
{
    if (auto *grid = qobject_cast<GridView *>(list)) {
        grid->setBottomRoom(room.bottom());
        return;
    }
    auto *scroll = qobject_cast<QScrollArea *>(list);
    QWidget *content = scroll && scroll->widgetResizable() ? scroll->widget() : nullptr;
    if (!content)
        return;
    const QMargins given = content->property(kRoomProperty).value<QMargins>();
    // An unchanged room ends here, so an update that finds nothing new causes no layout events and
    // no further update.
    if (given == room)
        return;
    // The old room is taken off before the new one is added. With 10 of its own and 70 added, the
    // bottom margin is 80; a new room of 78 makes it 88.
    content->setContentsMargins(content->contentsMargins() - given + room);
    content->setProperty(kRoomProperty, QVariant::fromValue(room));
}

// The room a list of the page needs for the floating controls' painted areas: a strip that scrolls only
// sideways after its last item, any other list below its last row.
QMargins neededRoom(QWidget *page, const QAbstractScrollArea *list, const QList<QRect> &controls)
{
    const QRect view(list->viewport()->mapTo(page, QPoint(0, 0)), list->viewport()->size());
    const bool sideways = list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    QMargins room;
    for (const QRect &control : controls) {
        if (!view.intersects(control))
            continue;
        // The largest need wins when several controls cover the list. QRect's right and bottom lie
        // one pixel inside the edge, hence the + 1: a view from 0 to 600 has bottom 599, and a
        // control that starts at 520 needs 599 + 1 - 520 + 8 = 88.
        if (sideways)
            room.setRight(qMax(room.right(), view.right() + 1 - control.left() + kFloatingGap));
        else
            room.setBottom(qMax(room.bottom(), view.bottom() + 1 - control.top() + kFloatingGap));
    }
    return room;
}

} // namespace

// Works out again, on the next turn, the room of every list of the page whenever the page, a floating
// control or a list changes its place, size or visibility, or a list takes new content.
class PageScaffold::FloatingRoom final : public QObject {
public:
    explicit FloatingRoom(PageScaffold *page)
        : QObject(page)
        , m_page(page)
    {
        page->installEventFilter(this);
    }
    void watch(QObject *object)
    {
        if (object->property("floatingRoomWatched").toBool())
            return;
        object->setProperty("floatingRoomWatched", true);
        object->installEventFilter(this);
    }
    // Many events in one turn lead to one update. The call is queued on this object, so it is
    // dropped when the page goes first.
    void schedule()
    {
        if (m_pending)
            return;
        m_pending = true;
        QMetaObject::invokeMethod(
            this, [this] { update(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
        // A child is announced while it may still be under construction, when a cast to its class
        // would fail; the queued update sees it complete.
        case QEvent::ChildAdded:
            schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void update()
    {
        // Cleared first, so that a change caused by this update can schedule the next one.
        m_pending = false;
        QList<QRect> controls;
        for (QWidget *w : m_page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<YuzenButon *>(w) && !qobject_cast<YuzenMenu *>(w))
                continue;
            watch(w);
            if (w->isVisible())
                controls << paintedArea(m_page, w);
        }
        for (QAbstractScrollArea *list : m_page->findChildren<QAbstractScrollArea *>()) {
            if (!ownList(m_page, list))
                continue;
            watch(list);
            // New content of a scroll area becomes a child of its viewport, so the viewport has to
            // be watched as well as the list.
            watch(list->viewport());
            // A hidden list has no settled geometry, so it keeps the room it has until its Show
            // event schedules another run.
            if (list->isVisible())
                giveRoom(list, neededRoom(m_page, list, controls));
        }
    }

    PageScaffold *m_page;
    bool m_pending = false;
};

QMargins PageScaffold::floatingRoom(const QAbstractScrollArea *list)
{
    if (const auto *grid = qobject_cast<const GridView *>(list))
        return { 0, 0, 0, grid->bottomRoom() };
    const auto *scroll = qobject_cast<const QScrollArea *>(list);
    return scroll && scroll->widget() ? scroll->widget()->property(kRoomProperty).value<QMargins>() : QMargins();
}

void PageScaffold::keepFloatingRoom()
{
    // Nothing to keep room for until the page has a floating control.
    if (!m_floatingRoom && !findChild<YuzenButon *>(QString(), Qt::FindDirectChildrenOnly)
        && !findChild<YuzenMenu *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    if (!m_floatingRoom)
        m_floatingRoom = new FloatingRoom(this);
    m_floatingRoom->schedule();
}

YuzenButon *PageScaffold::floatingButton(
    const QString &objectName, const QString &icon, const QString &text, std::function<void()> onClick, const QString &toolTip)
{
    // The page itself is the parent and no layout holds the button: setLoading, showLoadFailure
    // and FloatingRoom find the controls among the page's direct children.
    auto *b = new YuzenButon(IconGlyph(icon), text, this);
    b->setObjectName(objectName);
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    connect(b, &QPushButton::clicked, this, [onClick = std::move(onClick)] {
        if (onClick)
            onClick();
    });
    keepFloatingRoom();
    return b;
}

YuzenMenu *PageScaffold::floatingMenu(const QString &objectName)
{
    if (auto *existing = findChild<YuzenMenu *>(objectName, Qt::FindDirectChildrenOnly))
        return existing;
    auto *menu = new YuzenMenu(this);
    menu->setObjectName(objectName);
    keepFloatingRoom();
    return menu;
}

void PageScaffold::setLoading(bool on)
{
    m_loading = on;
    if (m_views)
        m_views->setCurrentIndex(on ? 0 : 1);
    // Shows again only what a failure hid, so a control the page hid by itself stays hidden. The
    // list is emptied as it is read, and the QPointers skip controls deleted since.
    for (const QPointer<QWidget> &w : std::exchange(m_hiddenFloating, {}))
        if (w)
            w->show();
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<YuzenButon *>(w) || qobject_cast<YuzenMenu *>(w))
            w->raise();
    }
    keepFloatingRoom();
}

// Does nothing without a loading view. The failure view is made on the first failure and used
// again after that; its button reads m_retry at the click, so it runs the retry given last.
void PageScaffold::showLoadFailure(const QString &text, std::function<void()> retry)
{
    if (!m_views)
        return;
    m_retry = std::move(retry);
    if (!m_failure) {
        m_failure = hataPaneli(m_failureText, [this] {
            if (m_retry)
                m_retry();
        });
        m_views->addWidget(m_failure);
    }
    m_failureText->setText(text);
    m_loading = false;
    m_views->setCurrentWidget(m_failure);
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // isHidden, not isVisible, so that controls of a page not yet on the screen are hidden as
        // well. After a second failure in a row the controls already hidden are not listed twice.
        if ((qobject_cast<YuzenButon *>(w) || qobject_cast<YuzenMenu *>(w)) && !w->isHidden()) {
            w->hide();
            m_hiddenFloating << w;
        }
    }
}

// m_failure is made only when m_views exists, so the stack needs no test of its own.
bool PageScaffold::loadFailed() const
{
    return m_failure && m_views->currentWidget() == m_failure;
}

void PageScaffold::closePage(const QVariant &result)
{
    Navigator::popRouteOf(this, result);
}
