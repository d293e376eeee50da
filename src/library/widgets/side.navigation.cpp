/*
 * Builds and drives a collapsible side menu. At construction the permitted tree becomes rows whose
 * keys are recorded in one list of bindings, and a stack holds four pages: tree, search results,
 * empty result and collapsed icons. A tap on a page row reports its key to the callback, while the
 * selection marks move when the selected key is set from outside. Typing filters a shared search
 * index, rebuilds the result rows and then picks the page to show. Group positions are shared by
 * the items, sections and collapsed icons, so these lists must keep the same order.
 */
#include "library/widgets/side.navigation.h"
#include "library/components/colour.helpers.h"

#include "library/classes/firm.logo.h"
#include "library/classes/navigator.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/widgets/nav.icon.h"
#include "library/widgets/value.animation.h"

#include <QAction>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

// The violet is the search field's border while a query is active; the dark box and the accent bar
// belong to a selected row.
const QColor kHighlightViolet(0x6C, 0x63, 0xFF);
const QColor kGradientTop(0x0D, 0x19, 0x3B);
const QColor kGradientBottom(0x18, 0x2B, 0x66);
const QColor kDarkBox(0x07, 0x10, 0x2B);
const QColor kAccentBar(0x8E, 0xB8, 0xFF);

QFont interFont(int pixelSize, QFont::Weight weight = QFont::Normal)
{
    return appFont(pixelSize, weight);
}

// The body of an open group or sub-group: its rows behind a thin vertical line.
class IndentBox : public QWidget {
public:
    // lineX counts from this widget's own left edge and has to stay inside the left margin of the
    // layout placed on the box: 14 with a margin of 24 for groups, 12 with 22 for sub-groups.
    // Otherwise the rows would cover the line.
    IndentBox(int lineX, qreal lineAlpha, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_lineX(lineX)
        , m_alpha(lineAlpha)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(QPen(colours::white(m_alpha), 1));
        // The half pixel puts the centre of the 1-pixel pen in the middle of a pixel column: lineX
        // 14 draws at 14.5, which fills the column from 14 to 15. The line stops 4 pixels short at
        // both ends.
        p.drawLine(QPointF(m_lineX + 0.5, 4), QPointF(m_lineX + 0.5, height() - 4));
    }

private:
    int m_lineX;
    qreal m_alpha;
};

// One group icon of the collapsed panel; its tooltip, the group label, shows above it.
class CollapsedGroupIcon : public QWidget {
public:
    CollapsedGroupIcon(const NavItem &group, std::function<void()> onTap, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(group.icon)
        , m_onTap(std::move(onTap))
    {
        setToolTip(group.label);
        setFixedSize(44, 44);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the widget when the pointer enters or leaves. paintEvent asks
        // underMouse() and there is no enter or leave handler here, so without this the hover look
        // would lag behind.
        setAttribute(Qt::WA_Hover);
    }
    // Reads a dynamic property that SideNavigation::updateMarks() writes; until it is set, it
    // reads as false. Setting it does not repaint the icon, so the writer has to call update() as
    // well.
    bool highlighted() const { return property("highlighted").toBool(); }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto *help = static_cast<QHelpEvent *>(e);
            const QPoint above = mapToGlobal(QPoint(width() / 2, -6));
            // The asked position is above the icon: with a font height of 16 it is 6 + 16 + 8 = 30
            // pixels over the top edge. Returning true afterwards keeps QWidget's own handler from
            // showing the tooltip again at the pointer.
            QToolTip::showText(above - QPoint(0, fontMetrics().height() + 8), toolTip(), this);
            help->accept();
            return true;
        }
        return QWidget::event(e);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
        const bool on = highlighted();
        // The highlight wins over hover, so a highlighted icon looks the same with the pointer on
        // it.
        if (on) {
            p.setPen(QPen(colours::white(0.28), 1));
            p.setBrush(colours::white(0.16));
            p.drawRoundedRect(box, 10, 10);
        } else if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(colours::white(0.07));
            p.drawRoundedRect(box, 10, 10);
        }
        navicon::paint(p, box, m_icon, colours::white(on ? 1.0 : 0.55), 20);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release outside the icon is ignored, so a press can be cancelled by dragging off
        // before letting go.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
            m_onTap();
    }

private:
    NavIcon m_icon;
    std::function<void()> m_onTap;
};

// The firm logo in a small box with curved corners, or an apps icon without a logo.
class LogoBox : public QWidget {
public:
    explicit LogoBox(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setObjectName(u"menuLogoKutusu"_s);
        setFixedSize(38, 38);
    }
    // The logo as it is drawn: fitted to the box; null for the icon.
    void setLogo(const QPixmap &logo)
    {
        m_logo = logo;
        update();
    }
    const QPixmap &logo() const { return m_logo; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        // One path serves twice: it is filled as the box background and later clips the logo, so
        // that the logo's corners follow the same 10-pixel curve.
        clip.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(clip, colours::white(0.10));
        if (m_logo.isNull()) {
            navicon::paint(p, QRectF(rect()), navicon::material(u"apps"_s), colours::white(0.85), 20);
            return;
        }
        p.setClipPath(clip);
        // The size is taken in logical pixels, because the pixmap may carry a device pixel ratio.
        // A 76 x 40 pixmap at ratio 2 is drawn as 38 x 20 and, centred in the 38-pixel box, starts
        // 9 pixels from the top.
        QRectF target(QPointF(0, 0), m_logo.deviceIndependentSize());
        target.moveCenter(QRectF(rect()).center());
        p.drawPixmap(target, m_logo, QRectF(m_logo.rect()));
    }

private:
    QPixmap m_logo;
};

// Wraps a page's content in a scroll area that owns it from setWidget() on. The scroll area itself
// is returned without a parent; the caller hands it to the stack, which takes it over.
QScrollArea *transparentScroll(QWidget *content)
{
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content is stretched to the viewport, so the stretch item at the end of its layout can
    // take up the spare height and keep the rows at the top.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's gradient shows through the scrolled rows.
    for (QWidget *w : { static_cast<QWidget *>(scroll), scroll->viewport(), content }) {
        w->setAutoFillBackground(false);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, Qt::transparent);
        pal.setColor(QPalette::Base, Qt::transparent);
        w->setPalette(pal);
    }
    // The style sheet below selects the content by this name, so the two must stay equal.
    // Selecting by name also keeps the background rule off the rows inside.
    content->setObjectName(u"navScrollContent"_s);
    scroll->setWidget(content);
    DragScrolling::enable(scroll);
    scroll->setStyleSheet(
        u"QScrollArea { background: transparent; }"
        "QWidget#navScrollContent { background: transparent; }"
        "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(255,255,255,0.18); border-radius: 3px; min-height: 24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"_s);
    return scroll;
}

} // namespace

// ---------------------------------------------------------------------------

NavTile::NavTile(
    const QString &label, const NavIcon &icon, bool nested, Trailing trailing, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_icon(icon)
    , m_nested(nested)
    , m_trailing(trailing)
    , m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The breadcrumb is still empty at this point, so the height is 38 for a nested row and 46 for
    // a group row; setBreadcrumb() sets it again for a result row.
    setFixedHeight(sizeHint().height());
}

QSize NavTile::sizeHint() const
{
    // A breadcrumb needs room for two lines, so it decides the height before nesting is looked at:
    // result rows are nested and would otherwise get 38.
    if (!m_breadcrumb.isEmpty())
        return { 200, 52 };
    return { 200, m_nested ? 38 : 46 };
}

QSize NavTile::minimumSizeHint() const
{
    // The small minimum width lets the layout squeeze a row while the panel narrows; paintEvent
    // then shortens the text with an ellipsis.
    return { 40, sizeHint().height() };
}

void NavTile::setSelected(bool on)
{
    // updateMarks() calls this on all bound rows after a change of selection, so the comparison
    // saves repainting the rows whose state stays the same.
    if (m_selected != on) {
        m_selected = on;
        update();
    }
}

void NavTile::setChildSelected(bool on)
{
    if (m_childSelected != on) {
        m_childSelected = on;
        update();
    }
}

void NavTile::setExpanded(bool on)
{
    if (m_expanded == on)
        return;
    m_expanded = on;
    // The turn starts from the present m_turn rather than from an end value, so a second tap
    // halfway reverses the arrow without a jump. The durations match the body fades: 220 ms in
    // toggleGroup() and 200 ms in toggleSub().
    animateValue(this, m_turnAnimation, m_turn, m_turn, on ? 1.0 : 0.0, m_nested ? 200 : 220, QEasingCurve::InOutCubic);
}

void NavTile::setBreadcrumb(const QString &text)
{
    m_breadcrumb = text;
    // sizeHint() depends on the breadcrumb, and the fixed height does not follow it by itself.
    setFixedHeight(sizeHint().height());
    update();
}

void NavTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 1.5, -0.5, -1.5);

    if (m_selected) {
        p.setPen(QPen(colours::white(0.22), 1));
        p.setBrush(colours::white(0.13));
        p.drawRoundedRect(r, 10, 10);
        p.setPen(Qt::NoPen);
        p.setBrush(kAccentBar);
        // The accent bar is 18 pixels tall and centred on the row, just inside the left edge. It
        // is drawn after the background so that it lies on top of it.
        p.drawRoundedRect(QRectF(r.left() + 1, r.center().y() - 9, 3, 18), 1.5, 1.5);
    } else if (m_hovered) {
        p.setPen(Qt::NoPen);
        p.setBrush(colours::white(0.06));
        p.drawRoundedRect(r, 10, 10);
    }

    // One brightness for label, icon and arrow: full for the selected row, 0.95 for a parent of
    // the selected page and 0.70 for the rest. A parent therefore stands out without looking
    // selected.
    const qreal strength = m_selected ? 1.0 : (m_childSelected ? 0.95 : 0.70);
    const int box = m_nested ? 26 : 30;
    const int iconSize = m_nested ? 14 : 16;
    const QRectF iconBox(10, (height() - box) / 2.0, box, box);
    p.setPen(Qt::NoPen);
    p.setBrush(m_selected ? kDarkBox : colours::white(m_childSelected ? 0.14 : 0.07));
    p.drawRoundedRect(iconBox, 8, 8);
    navicon::paint(p, iconBox, m_icon, colours::white(m_selected ? 1.0 : strength), iconSize);

    // The right limit of the text, moved left when there is a trailing glyph. A nested row 216
    // wide starts with 208; a glyph takes 188 to 208 and leaves 184. With the text starting at 10
    // + 26 + 12 = 48, that is 136 pixels for the label instead of 160.
    qreal right = width() - 8;
    if (m_trailing != Trailing::none) {
        const int size = m_trailing == Trailing::chevron ? 20 : (m_trailing == Trailing::smallChevron ? 16 : 12);
        const QRectF t(right - 20, (height() - 20) / 2.0, 20, 20);
        p.save();
        // The origin moves to the centre of the glyph so that the rotation turns it in place. The
        // save and restore around it keep the text below unrotated.
        p.translate(t.center());
        // The right-pointing chevron turns by up to 90 degrees and points down when the row is
        // fully expanded. The forward arrow of a result row does not turn.
        if (m_trailing != Trailing::forward)
            p.rotate(90.0 * m_turn);
        const NavIcon glyph = navicon::material(m_trailing == Trailing::forward ? u"arrow_forward_ios"_s : u"chevron_right"_s);
        navicon::paint(p, QRectF(-10, -10, 20, 20), glyph, colours::white(strength * 0.8), size);
        p.restore();
        right = t.left() - 4;
    }

    const qreal textLeft = iconBox.right() + 12;
    // At the minimum width of 40 the limit of 32 lies left of the text start at 48, so the
    // difference is negative; zero keeps the rectangles and the eliding valid.
    const qreal textWidth = qMax<qreal>(0, right - textLeft);
    const QFont labelFont = interFont(m_nested ? 13 : 15, m_selected ? QFont::DemiBold : QFont::Medium);
    p.setFont(labelFont);
    p.setPen(colours::white(strength));
    const QFontMetricsF fm(labelFont);
    const QString shown = fm.elidedText(m_label, Qt::ElideRight, textWidth);
    if (m_breadcrumb.isEmpty()) {
        p.drawText(QRectF(textLeft, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    } else {
        const QFont small = interFont(11);
        const QFontMetricsF sm(small);
        // Label and breadcrumb are centred as one block with a gap of 2. With line heights of 16
        // and 14 the block is 32 high, so in a 52-pixel row the label starts at 10 and the
        // breadcrumb at 28.
        const qreal total = fm.height() + 2 + sm.height();
        const qreal top = (height() - total) / 2.0;
        p.drawText(QRectF(textLeft, top, textWidth, fm.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        p.setFont(small);
        p.setPen(colours::white(0.45));
        p.drawText(QRectF(textLeft, top + fm.height() + 2, textWidth, sm.height()), Qt::AlignLeft | Qt::AlignVCenter,
            sm.elidedText(m_breadcrumb, Qt::ElideRight, textWidth));
    }
}

void NavTile::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void NavTile::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void NavTile::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepting the press keeps it from passing on to the parent widgets.
    event->accept();
}

void NavTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A tap needs both a left press and a left release inside the row, so dragging off before the
    // release cancels it.
    const bool tap = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Reset before the callback runs, so that this handler does not touch the row's members after
    // the callback, which may have scheduled the row for deletion.
    m_pressed = false;
    if (tap && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------

CollapseToggle::CollapseToggle(bool collapsed, std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_collapsed(collapsed)
    , m_onTap(std::move(onTap))
    , m_turn(collapsed ? 1.0 : 0.0)
{
    // m_turn already starts at the end value for the given state, so the first paint shows the
    // right direction without an animation.
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setToolTip(collapsed ? u"Menüyü genişlet"_s : u"Menüyü daralt"_s);
}

void CollapseToggle::setCollapsed(bool on)
{
    if (m_collapsed == on)
        return;
    m_collapsed = on;
    setToolTip(on ? u"Menüyü genişlet"_s : u"Menüyü daralt"_s);
    animateValue(this, m_turnAnimation, m_turn, m_turn, on ? 1.0 : 0.0, 220, QEasingCurve::InOutCubic);
}

void CollapseToggle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colours::white(m_hovered ? 0.26 : 0.14), 1));
    p.setBrush(colours::white(m_hovered ? 0.16 : 0.08));
    p.drawRoundedRect(r, 9, 9);
    p.translate(r.center());
    // The icon points left; half a turn makes it point right when the panel is collapsed. The
    // painter was moved to the centre first so that the icon turns in place.
    p.rotate(180.0 * m_turn);
    navicon::paint(
        p, QRectF(-12, -12, 24, 24), navicon::material(u"keyboard_double_arrow_left"_s), colours::white(m_hovered ? 1.0 : 0.75), 20);
}

void CollapseToggle::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void CollapseToggle::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void CollapseToggle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------

SideNavigation::SideNavigation(const QString &selectedKey, KeyCallback onKeySelected, QWidget *parent)
    : QWidget(parent)
    , m_selectedKey(selectedKey)
    , m_onKeySelected(std::move(onKeySelected))
    , m_items(filtreliNavItems())
{
    setObjectName(u"sideNavigation"_s);
    setAttribute(Qt::WA_StyledBackground, false);
    setFixedWidth(expandedWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(12, 14, 12, 12);
    root->setSpacing(10);
    // The layout fills from top to bottom, so the calls that add to root fix the visible order:
    // header, divider, search field, body.
    buildHeader(root);

    auto *divider = new QFrame;
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: rgba(255,255,255,0.12);"_s);
    root->addWidget(divider);

    m_search = new QLineEdit;
    m_search->setObjectName(u"menuSearch"_s);
    m_search->setPlaceholderText(u"Menüde ara..."_s);
    m_search->setFixedHeight(38);
    m_search->setFont(interFont(13));
    m_search->addAction(navicon::icon(navicon::material(u"search"_s), colours::white(0.6), 18), QLineEdit::LeadingPosition);
    m_clearAction
        = m_search->addAction(navicon::icon(navicon::material(u"close"_s), colours::white(0.8), 18), QLineEdit::TrailingPosition);
    m_clearAction->setVisible(false);
    connect(m_clearAction, &QAction::triggered, this, &SideNavigation::clearSearch);
    QPalette pal = m_search->palette();
    pal.setColor(QPalette::PlaceholderText, colours::white(0.45));
    pal.setColor(QPalette::Text, Qt::white);
    m_search->setPalette(pal);
    connect(m_search, &QLineEdit::textChanged, this, &SideNavigation::onSearchChanged);
    root->addWidget(m_search);
    // Sets the border and hides the clear button for the empty query. It uses both the field and
    // the clear action, so it has to come after their creation.
    updateSearchLook();

    // The pages are addressed by position: 0 tree, 1 results, 2 no results, 3 collapsed icons.
    // showBody(), treeTiles() and tileFor() rely on these numbers, so a page added in between
    // means changing them too.
    m_body = new QStackedWidget;
    m_tree = new QWidget;
    buildTree();
    m_body->addWidget(transparentScroll(m_tree));

    m_results = new QWidget;
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(2);
    // The stretch stays the last item; rebuildResults() inserts its rows in front of it by
    // position.
    m_resultsLayout->addStretch(1);
    m_body->addWidget(transparentScroll(m_results));

    m_noResults = new QWidget;
    {
        auto *l = new QVBoxLayout(m_noResults);
        l->setContentsMargins(0, 40, 0, 0);
        l->setSpacing(10);
        auto *icon = new QLabel;
        icon->setPixmap(navicon::pixmap(navicon::material(u"search_off"_s), colours::white(0.4), 40, devicePixelRatioF()));
        icon->setAlignment(Qt::AlignHCenter);
        auto *text = new QLabel(u"Sonuç bulunamadı"_s);
        text->setObjectName(u"noResults"_s);
        text->setAlignment(Qt::AlignHCenter);
        text->setFont(interFont(13));
        text->setStyleSheet(u"color: rgba(255,255,255,0.55);"_s);
        l->addWidget(icon);
        l->addWidget(text);
        l->addStretch(1);
    }
    m_body->addWidget(m_noResults);

    m_collapsedList = new QWidget;
    buildCollapsedIcons();
    m_body->addWidget(transparentScroll(m_collapsedList));

    root->addWidget(m_body, 1);
    // Both calls need the finished tree, icons and pages: updateMarks() walks the bindings and
    // icons, and applyCollapsed() ends by choosing a page of the stack.
    updateMarks();
    applyCollapsed();
}

SideNavigation::~SideNavigation() = default;

void SideNavigation::buildHeader(QVBoxLayout *root)
{
    // Both headers exist side by side in the layout from the start, and applyCollapsed() shows one
    // and hides the other. Their toggles share the same action.
    m_headerExpanded = new QWidget;
    auto *h = new QHBoxLayout(m_headerExpanded);
    h->setContentsMargins(4, 0, 0, 0);
    h->setSpacing(8);
    m_logoLabel = new QLabel;
    m_logoLabel->setObjectName(u"menuLogo"_s);
    m_logoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    h->addWidget(m_logoLabel, 1);
    m_toggleExpanded = new CollapseToggle(false, [this] { toggleCollapse(); });
    h->addWidget(m_toggleExpanded, 0, Qt::AlignVCenter);
    root->addWidget(m_headerExpanded);

    m_headerCollapsed = new QWidget;
    auto *v = new QVBoxLayout(m_headerCollapsed);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    m_toggleCollapsed = new CollapseToggle(true, [this] { toggleCollapse(); });
    v->addWidget(m_toggleCollapsed, 0, Qt::AlignHCenter);
    auto *logoBox = new LogoBox;
    // showFirmLogo() casts this member back to LogoBox without a check, so nothing else may be
    // stored in it.
    m_logoBox = logoBox;
    v->addWidget(logoBox, 0, Qt::AlignHCenter);
    root->addWidget(m_headerCollapsed);

    // The logo is decoded off this thread: the header shows it when it is ready.
    connect(&FirmLogo::ofFirm(), &FirmLogo::changed, this, [this] { showFirmLogo(); });
    // Fills the header at once instead of leaving it empty until the signal arrives; the signal
    // then runs the same function again.
    showFirmLogo();
}

void SideNavigation::showFirmLogo()
{
    const qreal dpr = devicePixelRatioF();
    const FirmLogo &firm = FirmLogo::shared();
    QPixmap logo = firm.fitted(QSize(logoWidth, 52), dpr);
    // Records whether the firm's own logo or the built-in one is shown. It has to be set before
    // the fallback below replaces the null pixmap.
    m_logoLabel->setProperty("firmLogo", !logo.isNull());
    if (logo.isNull()) {
        // The fallback is scaled in device pixels and then given the ratio, so it stays sharp on
        // dense screens: at ratio 2 the height limit is 144 device pixels, shown as 72. The aspect
        // ratio is kept, so one side may end up smaller than the limit.
        logo = QPixmap(u":/assets/images/logobeyaz.png"_s)
                   .scaled(QSize(logoWidth, 72) * dpr, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        logo.setDevicePixelRatio(dpr);
    }
    m_logoLabel->setPixmap(logo);
    // The small box gets its own fitting of the logo. It receives a null pixmap as it is, and then
    // paints its apps icon instead of the fallback image.
    static_cast<LogoBox *>(m_logoBox)->setLogo(firm.fitted(QSize(38, 38), dpr));
}

void SideNavigation::buildTree()
{
    auto *layout = new QVBoxLayout(m_tree);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (int i = 0; i < m_items.size(); ++i) {
        const NavItem &group = m_items[i];
        // The callback keeps the group's position, not a reference; the same position finds its
        // entry in m_groupSections and m_expandedGroups.
        auto *tile = new NavTile(group.label, group.icon, false, NavTile::Trailing::chevron, [this, i] { toggleGroup(i); });
        // A group opens no page and so has no key of its own: it is never marked selected, but
        // marked as a parent when one of innerKeys is the selected key.
        Binding b { tile, std::nullopt, {} };
        for (const SubNavItem &sub : group.subs) {
            if (sub.key)
                b.innerKeys << *sub.key;
            if (sub.hasChildren())
                for (const LeafNavItem &l : *sub.children)
                    b.innerKeys << l.key;
        }
        // Added before makeGroupBody() appends the rows inside the group, so that m_bindings
        // follows the tree from top to bottom; treeTiles() returns the rows in that order.
        m_bindings << b;
        layout->addWidget(tile);
        QWidget *body = makeGroupBody(i, group);
        // Groups start closed, which matches the empty m_expandedGroups. If one started open here,
        // the first tap would open it again instead of closing it.
        body->hide();
        layout->addWidget(body);
        m_groupSections << Section { body, tile };
    }
    layout->addStretch(1);
}

QWidget *SideNavigation::makeGroupBody(int groupIndex, const NavItem &group)
{
    auto *body = new IndentBox(14, 0.14);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 2, 0, 4);
    layout->setSpacing(2);
    for (const SubNavItem &sub : group.subs) {
        // An entry with an empty list of children counts as a page row too, because hasChildren()
        // needs at least one leaf.
        if (!sub.hasChildren()) {
            // The key is copied into the callback, so the row does not depend on the item list
            // after it is built.
            const QString key = sub.key.value_or(QString());
            auto *tile = new NavTile(sub.label, sub.icon, true, NavTile::Trailing::none, [this, key] {
                if (m_onKeySelected)
                    m_onKeySelected(key);
            });
            // The binding keeps the optional itself, so a row without a key can never be marked
            // selected.
            m_bindings << Binding { tile, sub.key, {} };
            layout->addWidget(tile);
            continue;
        }
        const QString label = sub.label;
        auto *tile = new NavTile(sub.label, sub.icon, true, NavTile::Trailing::smallChevron,
            [this, groupIndex, label] { toggleSub(groupIndex, label); });
        // The sub-group's own key is a permission gate and not a page, so it is left out of
        // ownKey; the row is marked through the keys of its leaves.
        Binding b { tile, std::nullopt, {} };
        for (const LeafNavItem &l : *sub.children)
            b.innerKeys << l.key;
        m_bindings << b; // rows are kept in tree order
        auto *inner = new IndentBox(12, 0.08);
        auto *innerLayout = new QVBoxLayout(inner);
        innerLayout->setContentsMargins(22, 2, 0, 2);
        innerLayout->setSpacing(2);
        for (const LeafNavItem &l : *sub.children) {
            const QString key = l.key;
            auto *leafTile = new NavTile(l.label, l.icon, true, NavTile::Trailing::none, [this, key] {
                if (m_onKeySelected)
                    m_onKeySelected(key);
            });
            m_bindings << Binding { leafTile, l.key, {} };
            innerLayout->addWidget(leafTile);
        }
        inner->hide();
        layout->addWidget(tile);
        layout->addWidget(inner);
        // The name joins group position and label, for example "2_Reports" for a sub-group Reports
        // in the third group. toggleSub() builds the same string, so both must change together.
        // Labels of sub-groups must differ within one group, as a second one would replace the
        // first entry.
        m_subSections.insert(QString::number(groupIndex) + u'_' + sub.label, Section { inner, tile });
    }
    return body;
}

void SideNavigation::buildCollapsedIcons()
{
    auto *layout = new QVBoxLayout(m_collapsedList);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (int i = 0; i < m_items.size(); ++i) {
        // Icon i stands for group i; updateMarks() pairs the icons with m_items by position.
        auto *icon = new CollapsedGroupIcon(m_items[i], [this, i] { tapCollapsedGroup(i); });
        m_collapsedIcons << icon;
        layout->addWidget(icon, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
}

const QList<SearchResult> &SideNavigation::searchIndex()
{
    // Built on the first search and shared by all panels. It comes from the unfiltered tree so
    // that it does not depend on the user; permission is tested for each query in
    // onSearchChanged().
    static const QList<SearchResult> index = [] {
        QList<SearchResult> out;
        for (const NavItem &group : navItems()) {
            for (const SubNavItem &sub : group.subs) {
                if (sub.hasChildren()) {
                    // A leaf's breadcrumb names group and sub-group, such as "Sales › Reports",
                    // while a direct entry gets the group alone.
                    const QString crumb = group.label + u" › "_s + sub.label;
                    for (const LeafNavItem &l : *sub.children)
                        out << SearchResult { l.label, l.icon, l.key, crumb };
                } else if (sub.key) {
                    out << SearchResult { sub.label, sub.icon, *sub.key, group.label };
                }
            }
        }
        return out;
    }();
    return index;
}

QString SideNavigation::lowerSimple(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Works on whole code points, so characters outside the basic plane are not split into
    // surrogates. The mapping ignores the locale: "İZMİR" and "IZMIR" both become "izmir", whereas
    // a dotless "ı" stays as it is and does not match "i".
    for (const char32_t c : text.toUcs4()) {
        // U+0130 has a two-character full lower case; its simple mapping is "i".
        const char32_t lower = c == 0x130 ? char32_t(u'i') : char32_t(QChar::toLower(c));
        out += QString::fromUcs4(&lower, 1);
    }
    return out;
}

void SideNavigation::onSearchChanged(const QString &text)
{
    // Trimming makes a query of spaces count as empty, which brings back the tree instead of
    // listing everything.
    m_query = lowerSimple(text.trimmed());
    m_searchResults.clear();
    if (!m_query.isEmpty()) {
        for (const SearchResult &r : searchIndex()) {
            if (!yetkiVar(r.key))
                continue;
            // The breadcrumb counts as well, so typing the name of a group finds all permitted
            // pages below it. Both sides go through lowerSimple(), which the comparison needs.
            if (lowerSimple(r.label).contains(m_query) || lowerSimple(r.breadcrumb).contains(m_query))
                m_searchResults << r;
        }
    }
    // The results must be complete here: the rows are built from their positions, and showBody()
    // chooses between the list and the empty page by their number.
    rebuildResults();
    updateSearchLook();
    showBody();
}

void SideNavigation::clearSearch()
{
    {
        // Without the blocker, clearing a filled field would run onSearchChanged() through the
        // signal and then again below. The direct call also covers a field that was already empty,
        // for which no signal would come.
        const QSignalBlocker block(m_search);
        m_search->clear();
    }
    onSearchChanged(QString());
    m_search->clearFocus();
}

void SideNavigation::chooseResult(int index)
{
    if (index < 0 || index >= m_searchResults.size())
        return;
    // Copied first, because the callback may change the search and with it the list the key lies
    // in.
    const QString key = m_searchResults[index].key;
    // The callback may destroy this panel, for example by replacing the page around it. The
    // guarded pointer then becomes null and the search is left alone.
    QPointer<SideNavigation> self(this);
    if (m_onKeySelected)
        m_onKeySelected(key);
    if (self)
        clearSearch();
}

void SideNavigation::rebuildResults()
{
    // Rows may be removed from within their own tap, so they go later.
    for (const QPointer<NavTile> &t : std::as_const(m_resultTiles)) {
        if (t) {
            t->hide();
            // The old rows leave the layout now, although they are deleted later; otherwise they
            // would still count as positions and the new rows would be inserted among them.
            m_resultsLayout->removeWidget(t);
            t->deleteLater();
        }
    }
    m_resultTiles.clear();
    for (int i = 0; i < m_searchResults.size(); ++i) {
        const SearchResult &r = m_searchResults[i];
        // The callback stores a position in m_searchResults, which is valid because rows and
        // results are replaced together in onSearchChanged().
        auto *tile = new NavTile(r.label, r.icon, true, NavTile::Trailing::forward, [this, i] { chooseResult(i); });
        tile->setBreadcrumb(r.breadcrumb);
        tile->setSelected(isSelected(r.key));
        // Position i puts the row after the earlier results and before the closing stretch.
        m_resultsLayout->insertWidget(i, tile);
        m_resultTiles << tile;
    }
}

void SideNavigation::updateSearchLook()
{
    const bool active = !m_query.isEmpty();
    m_clearAction->setVisible(active);
    m_search->setStyleSheet(u"QLineEdit { background: rgba(255,255,255,0.08); color: white; border-radius: 10px; padding: 0 6px;"
                            " border: 1px solid %1; selection-background-color: #6C63FF; }"_s.arg(
                                active ? kHighlightViolet.name() : u"rgba(255,255,255,0.14)"_s));
}

void SideNavigation::showBody()
{
    // Being collapsed comes first, whatever the query is, since the other pages need the full
    // width.
    if (m_collapsed)
        m_body->setCurrentIndex(3);
    else if (m_query.isEmpty())
        m_body->setCurrentIndex(0);
    else if (m_searchResults.isEmpty())
        m_body->setCurrentIndex(2);
    else
        m_body->setCurrentIndex(1);
}

void SideNavigation::setSelectedKey(const QString &key)
{
    // This moves the marks and nothing else: it neither calls the callback nor opens the group
    // that holds the page.
    if (m_selectedKey == key)
        return;
    m_selectedKey = key;
    updateMarks();
}

bool SideNavigation::isSelected(const std::optional<QString> &key) const
{
    // A missing key matches nothing, not even an empty selection.
    return key && *key == m_selectedKey;
}

// Tests the same keys that buildTree() gathers in innerKeys for the group row, so the collapsed
// icon and the open tree agree on which group holds the page. A change to one belongs in the
// other.
bool SideNavigation::parentHighlighted(const NavItem &group) const
{
    for (const SubNavItem &sub : group.subs) {
        if (isSelected(sub.key))
            return true;
        if (sub.hasChildren())
            for (const LeafNavItem &l : *sub.children)
                if (isSelected(l.key))
                    return true;
    }
    return false;
}

void SideNavigation::updateMarks()
{
    for (const Binding &b : std::as_const(m_bindings)) {
        if (!b.tile)
            continue;
        b.tile->setSelected(isSelected(b.ownKey));
        b.tile->setChildSelected(b.innerKeys.contains(m_selectedKey));
    }
    // The lists are paired by position, and the double bound keeps the loop inside the shorter
    // one.
    for (int i = 0; i < m_collapsedIcons.size() && i < m_items.size(); ++i) {
        if (m_collapsedIcons[i]) {
            m_collapsedIcons[i]->setProperty("highlighted", parentHighlighted(m_items[i]));
            m_collapsedIcons[i]->update();
        }
    }
    for (int i = 0; i < m_resultTiles.size() && i < m_searchResults.size(); ++i)
        if (m_resultTiles[i])
            m_resultTiles[i]->setSelected(isSelected(m_searchResults[i].key));
}

void SideNavigation::setBodyOpen(QWidget *body, bool open, int durationMs)
{
    if (!body)
        return;
    // A quick second tap can find the previous fade still running. It is deleted at once, so that
    // its finished handler cannot later put the body into the opposite state.
    if (auto *old = body->findChild<QVariantAnimation *>(u"fade"_s, Qt::FindDirectChildrenOnly)) {
        old->stop();
        delete old;
    }
    // When animations are off or the panel is not visible, the end state is set directly. Clearing
    // the effect matters here too: an interrupted fade would leave the body half transparent.
    if (!Navigator::animationsEnabled() || !isVisible()) {
        body->setGraphicsEffect(nullptr);
        body->setVisible(open);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(body);
    effect->setOpacity(open ? 0.0 : 1.0);
    // The body takes ownership of the effect and deletes the one it had before.
    body->setGraphicsEffect(effect);
    // Needed in both directions: a body being closed has to stay visible until its fade has ended.
    body->show();
    auto *anim = new QVariantAnimation(body);
    anim->setObjectName(u"fade"_s);
    anim->setDuration(durationMs);
    anim->setStartValue(open ? 0.0 : 1.0);
    anim->setEndValue(open ? 1.0 : 0.0);
    // The effect is the context object, so the connection ends when the effect is deleted and no
    // step can reach a dead pointer.
    connect(anim, &QVariantAnimation::valueChanged, effect, [effect](const QVariant &v) { effect->setOpacity(v.toReal()); });
    connect(anim, &QVariantAnimation::finished, body, [body, open] {
        // Dropping the effect lets the open rows paint directly again; when closing, the body is
        // hidden here and its space in the layout is freed.
        body->setGraphicsEffect(nullptr);
        body->setVisible(open);
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void SideNavigation::toggleGroup(int index)
{
    if (index < 0 || index >= m_groupSections.size())
        return;
    // The set is the record of what is open, and arrow and body follow it. Other groups are not
    // touched, so several can be open at once.
    const bool open = !m_expandedGroups.contains(index);
    if (open)
        m_expandedGroups.insert(index);
    else
        m_expandedGroups.remove(index);
    m_groupSections[index].tile->setExpanded(open);
    setBodyOpen(m_groupSections[index].body, open, 220);
}

void SideNavigation::toggleSub(int groupIndex, const QString &subLabel)
{
    const QString name = QString::number(groupIndex) + u'_' + subLabel;
    const bool open = !m_expandedSubs.contains(name);
    if (open)
        m_expandedSubs.insert(name);
    else
        m_expandedSubs.remove(name);
    // An unknown name yields an empty Section; the test of the tile and the null test in
    // setBodyOpen() then let the call pass without effect.
    const Section s = m_subSections.value(name);
    if (s.tile)
        s.tile->setExpanded(open);
    setBodyOpen(s.body, open, 200);
}

void SideNavigation::toggleCollapse()
{
    // Flipped before clearSearch(), because that ends in showBody(), which reads the flag: the
    // stack goes straight to the icons instead of showing the tree for a moment. The open groups
    // are remembered and return on expanding.
    m_collapsed = !m_collapsed;
    if (m_collapsed)
        clearSearch();
    applyCollapsed();
    animateWidth();
}

void SideNavigation::tapCollapsedGroup(int index)
{
    toggleCollapse();
    // The delay of 250 ms lets the 220 ms width animation end before the group opens. The panel is
    // the timer's context, so the call is dropped if the panel is destroyed meanwhile.
    QTimer::singleShot(250, this, [this, index] {
        // A group left open before collapsing stays open; calling toggleGroup() here would close
        // it.
        if (m_expandedGroups.contains(index) || index < 0 || index >= m_groupSections.size())
            return;
        m_expandedGroups.insert(index);
        m_groupSections[index].tile->setExpanded(true);
        setBodyOpen(m_groupSections[index].body, true, 220);
    });
}

void SideNavigation::applyCollapsed()
{
    m_headerExpanded->setVisible(!m_collapsed);
    m_headerCollapsed->setVisible(m_collapsed);
    // Both toggles get the new state, not just the visible one, so they keep pointing the same way
    // when one header replaces the other.
    m_toggleExpanded->setCollapsed(m_collapsed);
    m_toggleCollapsed->setCollapsed(m_collapsed);
    m_search->setVisible(!m_collapsed);
    if (auto *root = qobject_cast<QVBoxLayout *>(layout()))
        root->setContentsMargins(m_collapsed ? 8 : 12, 14, m_collapsed ? 8 : 12, 12);
    showBody();
}

void SideNavigation::animateWidth()
{
    const int target = m_collapsed ? collapsedWidth : expandedWidth;
    // A running animation is stopped first, so that two of them never set the width in turn.
    if (m_widthAnimation) {
        m_widthAnimation->stop();
        m_widthAnimation->deleteLater();
        m_widthAnimation = nullptr;
    }
    if (!Navigator::animationsEnabled() || !isVisible()) {
        m_width = target;
        setFixedWidth(target);
        return;
    }
    m_widthAnimation = new QVariantAnimation(this);
    m_widthAnimation->setDuration(220);
    m_widthAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    // m_width follows every step, so a reversal starts where the panel is: stopped at 150, the
    // next animation runs from 150 to the new target.
    m_widthAnimation->setStartValue(m_width);
    m_widthAnimation->setEndValue(target);
    connect(m_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_width = v.toInt();
        setFixedWidth(m_width);
    });
    // Started without automatic deletion, so the pointer stays valid after the end and the next
    // call can stop and release the object.
    m_widthAnimation->start();
}

QList<NavTile *> SideNavigation::treeTiles() const
{
    QList<NavTile *> out;
    if (m_body->currentIndex() != 0)
        return out;
    // Visibility is measured against the tree, so rows in closed groups are left out even if the
    // window itself is not shown. Rows of a body still fading out count until the fade ends.
    for (const Binding &b : m_bindings)
        if (b.tile && b.tile->isVisibleTo(m_tree))
            out << b.tile;
    return out;
}

QList<NavTile *> SideNavigation::resultTiles() const
{
    QList<NavTile *> out;
    for (const QPointer<NavTile> &t : m_resultTiles)
        if (t)
            out << t;
    return out;
}

QList<QWidget *> SideNavigation::collapsedIcons() const
{
    QList<QWidget *> out;
    for (const QPointer<QWidget> &w : m_collapsedIcons)
        if (w)
            out << w;
    return out;
}

NavTile *SideNavigation::tileFor(const QString &label) const
{
    // Labels may repeat across groups; the first visible row in tree order is returned, and none
    // while another page than the tree is shown.
    for (const Binding &b : m_bindings)
        if (b.tile && b.tile->label() == label && b.tile->isVisibleTo(m_tree) && m_body->currentIndex() == 0)
            return b.tile;
    return nullptr;
}

bool SideNavigation::showsNoResults() const
{
    return m_body->currentWidget() == m_noResults;
}

void SideNavigation::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, kGradientTop);
    g.setColorAt(1, kGradientBottom);
    p.fillRect(rect(), g);
    p.setPen(QPen(colours::white(0.06), 1));
    // The faint edge is drawn after the gradient, and the half pixel places it on the last pixel
    // column of the panel.
    p.drawLine(QPointF(width() - 0.5, 0), QPointF(width() - 0.5, height()));
}
