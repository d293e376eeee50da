/*
 * Draws the coloured top bar and the account pop-up behind its profile button. HeaderBar builds
 * its children in its constructor, then shows, hides or retitles them as the window width, the
 * menu flag and the page title change. Taps travel outward through stored callbacks: the bar's
 * owner receives menu taps and page keys, while the pop-up of ProfileMenu passes profile and
 * sign-out taps back to HeaderBar. Callbacks from the pop-up and the sign-out coroutine hold a
 * QPointer, because the widget they serve may be gone by then.
 */
#include "library/widgets/header.bar.h"
#include "library/components/colour.helpers.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/components/icons.h"
#include "library/services/session.h"
#include "library/widgets/nav.icon.h"
#include "library/widgets/value.animation.h"
#include "platform/window.system.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

const QColor kBarLeft(0x1B, 0x26, 0x6B);
const QColor kBarRight(0x45, 0x2A, 0x9E);
const QColor kDarkBlue(0x1A, 0x23, 0x7E);
const QColor kRed(0xD3, 0x2F, 0x2F);

// The gradient repeats kBarLeft and kBarRight as hex text, so a change to the bar's colours has to
// be made here as well.
const QString kTooltipStyle = u"QToolTip { color: white; font-size: 12px; border: none; padding: 6px 10px; border-radius: 6px;"
                              " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1B266B, stop:1 #452A9E); }"_s;

QFrame *thinLine()
{
    auto *line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #ECEEF2;"_s);
    return line;
}

} // namespace

// ---------------------------------------------------------------------------

Avatar::Avatar(const QString &name, int size, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
{
    setFixedSize(size, size);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0x6C, 0x63, 0xFF, 60));
    setGraphicsEffect(shadow);
}

// Takes two UTF-16 units, not one, since a character such as an emoji fills two; toUcs4 joins them
// into a single code. For "abc" they give two codes and only the first, "a", goes on to buyukHarf.
// An empty name gives "?".
QString Avatar::initialOf(const QString &name)
{
    if (name.isEmpty())
        return u"?"_s;
    const QList<uint> codes = name.left(2).toUcs4();
    const char32_t first = codes.isEmpty() ? U'?' : char32_t(codes.first());
    return Ortak::buyukHarf(QString::fromUcs4(&first, 1));
}

void Avatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(0xE3, 0xDD, 0xFF));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, width() * 0.3, width() * 0.3);
    p.setFont(appFont(width() * 0.45, QFont::Bold));
    p.setPen(kDarkBlue);
    p.drawText(r, Qt::AlignCenter, initial());
}

// ---------------------------------------------------------------------------

HeaderIconButton::HeaderIconButton(
    const NavIcon &icon, std::function<void()> onTap, std::optional<QMargins> margin, const QString &tooltip, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_margin(margin.value_or(QMargins()))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    if (!tooltip.isEmpty()) {
        setToolTip(tooltip);
        setStyleSheet(kTooltipStyle);
    }
    setFixedSize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

// The tile is 40 by 40 and the margin is added outside it: 4 on the left and right makes 48 by 40.
// paintEvent takes the same margin off again, so the tile keeps its size.
QSize HeaderIconButton::sizeHint() const
{
    return QSize(40, 40).grownBy(m_margin);
}

// Stores where the ripple starts, then restarts its progress from 0. The base call has to stay:
// QAbstractButton needs the press to emit clicked on release.
void HeaderIconButton::mousePressEvent(QMouseEvent *event)
{
    m_rippleAt = event->position();
    animateValue(this, m_rippleAnimation, m_ripple, 0.0, 1.0, 300);
    QAbstractButton::mousePressEvent(event);
}

void HeaderIconButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF tile = QRectF(rect().marginsRemoved(m_margin)).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(tile, 10, 10);
    p.fillPath(path, colours::white(underMouse() ? 0.18 : 0.12));
    // Both ends of the range draw nothing, so a button at rest shows no ripple. Halfway, on a tile
    // 39 wide, the radius is 4 + 19.5 = 23.5 and the white is at 0.11. The clip keeps the circle
    // inside the rounded corners, and restore lifts it before the border is drawn.
    if (m_ripple > 0.0 && m_ripple < 1.0) {
        p.save();
        p.setClipPath(path);
        const qreal radius = 4 + m_ripple * tile.width();
        p.setPen(Qt::NoPen);
        p.setBrush(colours::white(0.22 * (1.0 - m_ripple)));
        p.drawEllipse(m_rippleAt, radius, radius);
        p.restore();
    }
    p.setPen(QPen(colours::white(0.20), 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    navicon::paint(p, tile, m_icon, Qt::white, 18);
}

// ---------------------------------------------------------------------------

MenuItem::MenuItem(const NavIcon &icon, const QColor &tileColor, const QColor &iconColor, const QString &title,
    const QString &subtitle, std::function<void()> onTap, std::optional<QColor> titleColor, QWidget *parent)
    : QWidget(parent)
    , m_icon(icon)
    , m_tileColor(tileColor)
    , m_iconColor(iconColor)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_onTap(std::move(onTap))
    , m_titleColor(titleColor)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedHeight(56);
}

void MenuItem::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_hover > 0.0) {
        QColor bg(0xF2, 0xF3, 0xF6);
        bg.setAlphaF(m_hover);
        p.fillRect(rect(), bg);
    }
    const QRectF tile(12, (height() - 34) / 2.0, 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(m_tileColor);
    p.drawRoundedRect(tile, 9, 9);
    navicon::paint(p, tile, m_icon, m_iconColor, 17);

    // Text starts at 12 + 34 + 12 = 58. Both lines are centred as one block: with line heights of
    // 16 and 14, the title starts at 12 and the subtitle at 30.
    const qreal left = tile.right() + 12;
    const QFont titleFont = appFont(13, QFont::DemiBold);
    const QFont subFont = appFont(11);
    const QFontMetricsF tm(titleFont);
    const QFontMetricsF sm(subFont);
    const qreal top = (height() - tm.height() - 2 - sm.height()) / 2.0;
    p.setFont(titleFont);
    p.setPen(m_titleColor.value_or(QColor(0x1A, 0x1C, 0x1E)));
    p.drawText(QRectF(left, top, width() - left - 12, tm.height()), Qt::AlignLeft | Qt::AlignVCenter, m_title);
    p.setFont(subFont);
    p.setPen(QColor(0x80, 0x86, 0x8E));
    p.drawText(
        QRectF(left, top + tm.height() + 2, width() - left - 12, sm.height()), Qt::AlignLeft | Qt::AlignVCenter, m_subtitle);
}

// Starts from the current m_hover rather than 0, so a pointer that returns halfway through a
// fade-out continues from there without a jump.
void MenuItem::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    animateValue(this, m_hoverAnimation, m_hover, m_hover, 1.0, 120);
}

void MenuItem::leaveEvent(QEvent *)
{
    m_hovered = false;
    animateValue(this, m_hoverAnimation, m_hover, m_hover, 0.0, 120);
}

// Qt sends the release to the widget that was pressed even when the pointer has left it, so the
// position is checked: dragging off the row before letting go cancels the tap.
void MenuItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}

// ---------------------------------------------------------------------------

DropdownContent::DropdownContent(
    const QString &fullName, std::function<void()> onSignOut, std::function<void()> onProfile, QWidget *parent)
    : QFrame(parent)
{
    // The style rule names this object because the labels and thin lines are QFrames too; a plain
    // QFrame rule would give them the border and rounded corners as well.
    setObjectName(u"dropdownContent"_s);
    setFixedWidth(240);
    setStyleSheet(u"QFrame#dropdownContent { background: palette(base); border: 1px solid #E3E5EA; border-radius: 14px; }"_s);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(24);
    shadow->setOffset(0, 6);
    shadow->setColor(QColor(0, 0, 0, 40));
    setGraphicsEffect(shadow);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    auto *head = new QWidget;
    auto *row = new QHBoxLayout(head);
    row->setContentsMargins(14, 14, 14, 12);
    row->setSpacing(12);
    row->addWidget(new Avatar(fullName, 44));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *name = new QLabel;
    name->setObjectName(u"dropdownName"_s);
    name->setFont(appFont(14, QFont::DemiBold));
    // Room left for the name: 240 less the side margins of 14 + 14, the avatar of 44, the gap of
    // 12 and 4 to spare, which is 152. A change to those sizes has to be repeated here.
    name->setText(QFontMetrics(name->font()).elidedText(fullName, Qt::ElideRight, 240 - 28 - 44 - 12 - 4));
    name->setToolTip(fullName);
    texts->addWidget(name);
    // The role caption names an administrator only.
    if (Static::isAdmin()) {
        auto *role = new QLabel(u"Yönetici"_s);
        role->setObjectName(u"dropdownRole"_s);
        role->setFont(appFont(11));
        role->setStyleSheet(u"color: #80868E;"_s);
        texts->addWidget(role);
    }
    row->addLayout(texts, 1);
    column->addWidget(head);
    column->addWidget(thinLine());

    column->addWidget(new MenuItem(navicon::material(u"person"_s), QColor(0xF1, 0xF3, 0xF5), QColor(0x5F, 0x63, 0x68),
        u"Profilim"_s, u"Hesap bilgileri"_s, std::move(onProfile)));
    column->addWidget(thinLine());
    column->addWidget(new MenuItem(navicon::material(u"logout"_s), QColor(0xFD, 0xEC, 0xEC), kRed, u"Çıkış Yap"_s,
        u"Oturumu kapat"_s, std::move(onSignOut), kRed));
    column->addSpacing(4);
}

QList<MenuItem *> DropdownContent::items() const
{
    return findChildren<MenuItem *>();
}

// ---------------------------------------------------------------------------

ProfileMenu::ProfileMenu(
    const QString &fullName, std::function<void()> onSignOut, std::function<void()> onProfile, QWidget *parent)
    : QAbstractButton(parent)
    , m_fullName(fullName)
    , m_onSignOut(std::move(onSignOut))
    , m_onProfile(std::move(onProfile))
    , m_avatar(new Avatar(fullName, 30, this))
{
    setObjectName(u"profileMenu"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setText(shownName());
    // The size is set before the avatar is placed, since its position is worked out from height():
    // (42 - 30) / 2 = 6.
    setFixedSize(sizeHint());
    m_avatar->move(6, (height() - m_avatar->height()) / 2);
    m_avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QAbstractButton::clicked, this, &ProfileMenu::openPopup);
}

// Deletes a pop-up that is still open while this object's members exist; as a child it would
// otherwise go in the QWidget destructor, after them.
ProfileMenu::~ProfileMenu()
{
    delete m_popup;
}

// Cuts at the first space: "One Two" gives "One". A name without a space comes back whole, since
// indexOf then returns -1.
QString ProfileMenu::firstWord(const QString &fullName)
{
    const qsizetype space = fullName.indexOf(u' ');
    return space < 0 ? fullName : fullName.left(space);
}

QString ProfileMenu::shownName() const
{
    return firstWord(m_fullName);
}

// Left to right: padding 6, avatar 30, gap 8, text, gap 4, arrow 18, padding 8. A text 50 wide
// gives 124 by 42. paintEvent uses the same numbers, as 44 before the text and 26 after it, so
// both must change together.
QSize ProfileMenu::sizeHint() const
{
    const int textWidth = QFontMetrics(appFont(13, QFont::DemiBold)).horizontalAdvance(shownName());
    return { 6 + 30 + 8 + textWidth + 4 + 18 + 8, 42 };
}

void ProfileMenu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(colours::white(0.18), 1));
    // The face stays lit while the pop-up is open, which is why openPopup and closePopup both ask
    // for a repaint.
    p.setBrush(colours::white(underMouse() || m_popup ? 0.18 : 0.12));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const qreal textLeft = 6 + 30 + 8;
    p.setFont(appFont(13, QFont::DemiBold));
    p.setPen(Qt::white);
    p.drawText(QRectF(textLeft, 0, width() - textLeft - 26, height()), Qt::AlignLeft | Qt::AlignVCenter, shownName());
    navicon::paint(
        p, QRectF(width() - 26, (height() - 18) / 2.0, 18, 18), navicon::material(u"keyboard_arrow_down"_s), colours::white(0.85), 18);
}

void ProfileMenu::openPopup()
{
    if (m_popup)
        return;
    // The card's shadow needs a see-through window; without a compositor the card stands alone.
    const bool translucent = platform::translucentWindows();
    const int shadowMargin = translucent ? 16 : 0;
    auto *popup = new QWidget(this, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    popup->setObjectName(u"profilePopup"_s);
    popup->setAttribute(Qt::WA_TranslucentBackground, translucent);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(shadowMargin, shadowMargin, shadowMargin, shadowMargin);
    // Each entry closes the pop-up before its action runs.
    QPointer<ProfileMenu> self(this);
    // Wraps an action for a menu row. The guard covers this button only; an action that reaches
    // another object has to guard that itself, as HeaderBar's two lambdas do.
    auto closeThen = [self](std::function<void()> action) {
        return [self, action] {
            if (!self)
                return;
            self->closePopup();
            if (action)
                action();
        };
    };
    layout->addWidget(new DropdownContent(m_fullName, closeThen(m_onSignOut), closeThen(m_onProfile)));
    popup->adjustSize();

    // 56 below the face, kept inside the window.
    const QPoint face = mapToGlobal(QPoint(0, 0));
    QRect area = window()->geometry();
    if (area.isEmpty() && screen())
        area = screen()->availableGeometry();
    // Shifts left when the card of 240 would come closer than 8 to the right edge, then moves out
    // by the shadow margin so that the card, not its shadow, lines up. With the face at 1200, a
    // right edge at 1279 and a margin of 16, the pop-up goes to 1015 and the card to 1031. The
    // left clamp comes last, so in a narrow window the left edge wins.
    int x = qMin(face.x(), area.right() - 240 - 8) - shadowMargin;
    x = qMax(x, area.left());
    popup->move(x, face.y() + 56 - shadowMargin);
    m_popup = popup;
    popup->show();
    update();
}

void ProfileMenu::closePopup()
{
    if (m_popup)
        m_popup->close();
    m_popup = nullptr;
    update();
}

// ---------------------------------------------------------------------------

HeaderBar::HeaderBar(bool showMenu, std::function<void()> onMenu, KeyAction onKey, PageFactory profilePage, QWidget *parent)
    : QWidget(parent)
    , m_showMenu(showMenu)
    , m_onMenu(std::move(onMenu))
    , m_onKey(std::move(onKey))
    , m_profilePage(std::move(profilePage))
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(u"headerBar"_s);
    setFixedHeight(72);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_layout->setContentsMargins(32, 0, 32, 0);
    m_layout->setSpacing(0);

    m_menuButton = new HeaderIconButton(navicon::material(u"menu"_s), [this] {
        if (m_onMenu)
            m_onMenu();
    });
    m_menuButton->setObjectName(u"menuButton"_s);
    m_layout->addWidget(m_menuButton);
    // A widget rather than plain layout spacing, so that setShowMenu can hide the gap together
    // with the button.
    m_menuGap = new QWidget;
    m_menuGap->setFixedWidth(16);
    m_layout->addWidget(m_menuGap);

    // The name and the firm title are read here, at construction, so Ortak and Static must hold
    // the signed-in user's data before the bar is built.
    const QString fullName = Ortak::kullaniciTamAd();
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->addStretch(1);
    auto *nameLabel = new QLabel(fullName);
    nameLabel->setObjectName(u"headerUserName"_s);
    nameLabel->setFont(appFont(11));
    nameLabel->setStyleSheet(u"color: rgba(255,255,255,0.7);"_s);
    auto *firmLabel = new QLabel(Static::firmaUnvan());
    firmLabel->setObjectName(u"headerFirmTitle"_s);
    firmLabel->setFont(appFont(16, QFont::Bold));
    firmLabel->setStyleSheet(u"color: white;"_s);
    m_firmLabel = firmLabel;
    m_pageTitle = new QLabel;
    m_pageTitle->setObjectName(u"headerPageTitle"_s);
    m_pageTitle->setFont(appFont(16, QFont::Bold));
    m_pageTitle->setStyleSheet(u"color: white;"_s);
    m_pageTitle->hide();
    names->addWidget(nameLabel);
    names->addWidget(firmLabel);
    names->addWidget(m_pageTitle);
    names->addStretch(1);
    m_layout->addLayout(names);
    m_layout->addStretch(1);

    struct Quick {
        QString tooltip;
        QString icon;
        QString key;
    };
    const Quick quick[] = {
        { u"Stoklar"_s, u"inventory_2"_s, u"stoklar"_s },
        { u"Cariler"_s, u"people"_s, u"cari"_s },
        { u"Hızlı Satış"_s, u"point_of_sale"_s, u"hizli_satis"_s },
        { u"Cafe Satış"_s, u"restaurant"_s, u"cafe_satis_islemleri"_s },
    };
    for (const Quick &q : quick) {
        // Copied for the lambda: q refers to an element of a local array that is gone by the time
        // the button is tapped.
        const QString key = q.key;
        auto *button = new HeaderIconButton(
            navicon::material(q.icon),
            [this, key] {
                if (m_onKey)
                    m_onKey(key);
            },
            std::nullopt, q.tooltip);
        button->setProperty("pageKey", key);
        m_quick << button;
        m_layout->addWidget(button);
        // Each gap is kept in a list so that updateWidth can hide it too; otherwise a narrow bar
        // would keep 4 x 6 = 24 of empty space.
        auto *gap = new QWidget;
        gap->setFixedWidth(6);
        m_quickGaps << gap;
        m_layout->addWidget(gap);
    }

    QPointer<HeaderBar> self(this);
    m_profile = new ProfileMenu(
        fullName,
        [self] {
            // The returned task is not awaited; QCoro starts a coroutine at once and lets it run
            // on without its task object.
            if (self)
                self->signOut();
        },
        [self] {
            if (self)
                self->openProfile();
        });
    m_layout->addWidget(m_profile);
    setShowMenu(showMenu);
    updateWidth();
}

// The page title replaces the firm title only while the menu button is on and the title has text;
// otherwise the firm title returns. setPageTitle calls this with the stored flag to apply the same
// choice.
void HeaderBar::setShowMenu(bool on)
{
    m_showMenu = on;
    m_menuButton->setVisible(on);
    m_menuGap->setVisible(on);
    const bool titled = on && !m_pageTitle->text().isEmpty();
    m_pageTitle->setVisible(titled);
    m_firmLabel->setVisible(!titled);
}

void HeaderBar::setPageTitle(const QString &title)
{
    m_pageTitle->setText(title);
    setShowMenu(m_showMenu);
}

// Measures the top-level window, not the bar, which may be narrower. The bound is strict: 900 is
// narrow, 901 is wide.
bool HeaderBar::isWide() const
{
    return window()->width() > 900;
}

void HeaderBar::updateWidth()
{
    const bool wide = isWide();
    const int pad = wide ? 32 : 16;
    m_layout->setContentsMargins(pad, 0, pad, 0);
    for (QWidget *w : std::as_const(m_quick))
        w->setVisible(wide);
    for (QWidget *w : std::as_const(m_quickGaps))
        w->setVisible(wide);
}

void HeaderBar::resizeEvent(QResizeEvent *)
{
    updateWidth();
}

void HeaderBar::showEvent(QShowEvent *)
{
    // The bar can be moved into another window between two shows, so the filter follows: off the
    // old window, onto the new. A bar that is its own window needs none, as resizeEvent covers it.
    if (m_watchedWindow != window()) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = window();
        if (m_watchedWindow != this)
            m_watchedWindow->installEventFilter(this);
    }
    updateWidth();
}

bool HeaderBar::eventFilter(QObject *watched, QEvent *event)
{
    // The window can change width while the bar keeps its size, and isWide depends on the window.
    // The event is passed on, not swallowed.
    if (watched == m_watchedWindow && event->type() == QEvent::Resize)
        updateWidth();
    return QWidget::eventFilter(watched, event);
}

void HeaderBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, kBarLeft);
    g.setColorAt(1, kBarRight);
    p.fillRect(rect(), g);
    // A soft shade along the lower edge.
    QLinearGradient shade(0, height() - 6, 0, height());
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(QRect(0, height() - 6, width(), 6), shade);
}

QCoro::Task<void> HeaderBar::signOut()
{
    // The alert suspends this coroutine and the bar may be destroyed meanwhile, so the pointer is
    // checked before use. After the pop nothing of the bar is touched; Session::clear is static.
    QPointer<HeaderBar> self(this);
    const bool confirmed = co_await NuvDialogs::showAlert(u"Çıkış Yap"_s, u"Çıkış yapmak istediğinize emin misiniz?"_s, true);
    if (!confirmed || !self)
        co_return;
    // The route holding the bar is the home screen, which the sign-in screen opened over itself.
    Navigator::popRouteOf(self);
    // The session ends with it: no request goes out with the old token.
    Session::clear();
}

// Without a factory, or when it returns null, the tap does nothing. The factory runs on each call,
// and its page is handed to navPush.
void HeaderBar::openProfile()
{
    if (!m_profilePage)
        return;
    if (QWidget *page = m_profilePage())
        Ortak::navPush(page);
}
