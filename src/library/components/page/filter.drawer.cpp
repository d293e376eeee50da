/*
 * Builds the pieces of a filter drawer, the footer button that opens it and the arguments of a
 * mobile search field. The drawer pieces keep no filter values: they show what they are given and
 * report a change through a callback, and the caller builds the drawer again to show the new
 * state. drawerFrame carries the scroll position over such a rebuild. RangeFooterButton is
 * different: it lives on and is updated in place through setRange and setChip.
 */
#include "library/components/page/filter.drawer.h"

#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/input.decorator.h"
#include "library/components/nuv.form.field.h"
#include "library/components/page/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A button that paints itself. Its mark is fixed at construction and a click does not change it,
// so the tile shows a new choice only when it is built again. The accent border also appears on
// keyboard focus, without the tint and the check.
class OptionTile : public QAbstractButton {
public:
    OptionTile(const QString &icon, const QString &label, bool marked)
        : m_icon(icon)
        , m_marked(marked)
    {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setProperty("secili", marked);
    }
    QSize sizeHint() const override { return { 260, 40 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QColor accent = Theme::color(Theme::Role::accent);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // A one-pixel pen is centred on its path, so the box is pulled in by half a pixel to keep
        // the line sharp and inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor tint = accent;
        tint.setAlphaF(0.08);
        p.setPen(QPen(m_marked || hasFocus() ? accent : Theme::color(Theme::Role::border), 1));
        p.setBrush(m_marked ? tint : Theme::color(Theme::Role::surface));
        p.drawRoundedRect(box, Theme::radius, Theme::radius);
        m_icon.paint(p, QRectF(10, (height() - 18) / 2.0, 18, 18), m_marked ? accent : Theme::color(Theme::Role::hint), 18);
        p.setFont(appFont(13, m_marked ? QFont::DemiBold : QFont::Normal));
        p.setPen(m_marked ? accent : Theme::color(Theme::Role::text));
        // The text keeps clear of the check whether or not it is drawn, so marking a tile does not
        // move its text. In a 260 wide tile the text runs from 38 to 228 and the check from 232 to
        // 250.
        p.drawText(QRect(38, 0, width() - 70, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        if (m_marked)
            IconGlyph(u"check"_s).paint(p, QRectF(width() - 28, (height() - 18) / 2.0, 18, 18), accent, 18);
    }

private:
    IconGlyph m_icon;
    bool m_marked;
};

// The caption of a drawer field is passed as its hint, so it stands inside the outline and needs
// no label of its own.
InputDecoration drawerDecoration(const QString &hint, const QString &icon)
{
    InputDecoration d;
    d.hintText = hint;
    d.prefixIcon = IconGlyph(icon);
    d.iconSize = 16;
    d.iconAreaWidth = 34;
    d.border = InputDecoration::Border::outline;
    d.borderRadius = Theme::radius;
    d.borderColor = Theme::color(Theme::Role::border);
    d.focusedBorderColor = Theme::color(Theme::Role::accent);
    d.focusedBorderWidth = 1.5;
    d.textPixelSize = 13;
    d.hintColor = QColor(0xBD, 0xBD, 0xBD);
    d.contentPadding = QMargins(8, 8, 8, 8);
    return d;
}

} // namespace

// The result has no parent until the caller places it, and body becomes the scroll area's widget.
// onApply is connected as it is, so it must hold a function. previous is only read, and may be
// null on the first build.
QWidget *drawerFrame(const QString &title, std::function<void()> onApply, QWidget *body, QWidget *previous)
{
    auto *root = new QWidget;
    root->setObjectName(u"filtreCekmecesi"_s);
    auto *column = new QVBoxLayout(root);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget(root);
    header->setObjectName(u"drawerHeader"_s);
    Theme::setBackground(header, Theme::Role::accent);
    auto *headRow = new QHBoxLayout(header);
    headRow->setContentsMargins(16, 14, 8, 14);
    auto *icon = new QLabel(header);
    icon->setPixmap(Theme::icon(u"filter_list"_s, Theme::Role::onAccent, 22).pixmap(22, 22));
    headRow->addWidget(icon);
    auto *label = new QLabel(title, header);
    label->setFont(appFont(15, QFont::DemiBold));
    Theme::setTextRole(label, Theme::Role::onAccent);
    headRow->addWidget(label, 1);
    auto *check = new QToolButton(header);
    check->setObjectName(u"drawerUygula"_s);
    check->setToolTip(u"Uygula"_s);
    check->setAutoRaise(true);
    check->setIcon(Theme::icon(u"check"_s, Theme::Role::onAccent, 22));
    check->setIconSize(QSize(22, 22));
    check->setCursor(Qt::PointingHandCursor);
    QObject::connect(check, &QToolButton::clicked, header, std::move(onApply));
    headRow->addWidget(check);
    column->addWidget(header);

    auto *scroll = new QScrollArea(root);
    scroll->setObjectName(u"drawerScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: white; }"_s);
    scroll->setWidget(body);
    DragScrolling::enable(scroll, DragScrolling::Mode::form);
    column->addWidget(scroll, 1);

    // A rebuild keeps the place the user scrolled to.
    if (auto *old = previous ? previous->findChild<QScrollArea *>(u"drawerScroll"_s) : nullptr) {
        // The old position is read now, while previous still exists, and set from the event loop.
        // The new scroll bar has no range before its first layout, so a value of 300 set at once
        // would be cut to 0. The old area is found by its object name, which must stay the same on
        // both sides.
        const int value = old->verticalScrollBar()->value();
        QMetaObject::invokeMethod(
            scroll, [scroll, value] { scroll->verticalScrollBar()->setValue(value); }, Qt::QueuedConnection);
    }
    return root;
}

// parent is also the context of the connection, so it must not be null, and the handler goes away
// with it.
QPushButton *drawerApplyButton(std::function<void()> onApply, QWidget *parent)
{
    auto *button = new QPushButton(u"Uygula"_s, parent);
    button->setFixedHeight(42);
    button->setIcon(Theme::icon(u"check"_s, Theme::Role::onAccent, 18));
    Theme::setButtonStyle(button, Theme::Button::solid);
    QObject::connect(button, &QPushButton::clicked, parent, std::move(onApply));
    return button;
}

QWidget *drawerSectionBox(const QString &title, const QString &icon, QWidget *body)
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    // Without an icon name no label is made, so the title starts at the left edge with no gap.
    if (!icon.isEmpty()) {
        auto *iconLabel = new QLabel(section);
        iconLabel->setPixmap(Theme::icon(icon, Theme::Role::accent, 16).pixmap(16, 16));
        head->addWidget(iconLabel);
    }
    auto *titleLabel = new QLabel(title, section);
    Theme::setType(titleLabel, Theme::Type::label);
    Theme::setTextRole(titleLabel, Theme::Role::accent);
    head->addWidget(titleLabel, 1);
    column->addLayout(head);
    column->addWidget(body);
    return section;
}

QWidget *drawerTextField(
    const QString &label, const QString &icon, const QString &text, std::function<void(const QString &)> onChanged)
{
    auto *edit = new KitLineEdit;
    edit->setText(text);
    auto *decorated = new InputDecorator(edit, drawerDecoration(label, icon));
    decorated->setObjectName(label);
    // textEdited reports the user's typing but not setText, so filling the field from code does
    // not call back and cannot start a loop.
    QObject::connect(edit, &QLineEdit::textEdited, decorated, [onChanged = std::move(onChanged)](const QString &t) {
        if (onChanged)
            onChanged(t);
    });
    return decorated;
}

// The line under the label is plain text and does not follow the switch. The caller builds the row
// again with the other stateText when onChanged reports a change.
QWidget *drawerToggle(
    const QString &key, const QString &label, const QString &stateText, bool on, std::function<void(bool)> onChanged)
{
    auto *tile = new QWidget;
    auto *row = new QHBoxLayout(tile);
    row->setContentsMargins(0, 0, 0, 0);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *t = new QLabel(label, tile);
    t->setFont(appFont(13, QFont::Medium));
    texts->addWidget(t);
    if (!stateText.isEmpty()) {
        auto *sub = new QLabel(stateText, tile);
        sub->setObjectName(key + u"Alt"_s);
        Theme::setType(sub, Theme::Type::caption);
        Theme::setTextRole(sub, Theme::Role::muted);
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    auto *sw = new NuvSwitch(on, std::move(onChanged));
    sw->setObjectName(key + u"Switch"_s);
    row->addWidget(sw);
    return tile;
}

QWidget *optionTile(const QString &icon, const QString &caption, bool marked, std::function<void()> onTap)
{
    auto *tile = new OptionTile(icon, caption, marked);
    // The wrapper lets a tile be made with an empty onTap: a click then does nothing.
    QObject::connect(tile, &QAbstractButton::clicked, tile, [onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
    return tile;
}

// The face is made of child labels in a layout, not of the tool button's own text and icon. The
// labels and the chip let mouse events through, so a click or hover on them counts for the button.
RangeFooterButton::RangeFooterButton(const QString &text, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(u"footerFiltreButonu"_s);
    setToolTip(u"Filtrele"_s);
    setCursor(Qt::PointingHandCursor);
    setText(text);
    auto glyph = [this](const QString &name, int size) {
        auto *l = new QLabel(this);
        l->setPixmap(Theme::icon(name, Theme::Role::accent, size).pixmap(size, size));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        return l;
    };
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 6, 3);
    row->setSpacing(6);
    row->addWidget(glyph(u"date_range"_s, 16));
    m_text = new QLabel(text, this);
    m_text->setObjectName(u"footerAralik"_s);
    m_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_text->setFont(appFont(12));
    Theme::setTextRole(m_text, Theme::Role::accent);
    row->addWidget(m_text);

    m_chip = new QWidget(this);
    m_chip->setObjectName(u"footerCipi"_s);
    m_chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    Theme::setTint(m_chip, Theme::Role::accent, 0.1, 0.3);
    auto *chipRow = new QHBoxLayout(m_chip);
    chipRow->setContentsMargins(6, 1, 8, 1);
    chipRow->setSpacing(4);
    m_chipIcon = new QLabel(m_chip);
    chipRow->addWidget(m_chipIcon);
    m_chipText = new QLabel(m_chip);
    m_chipText->setFont(appFont(11, QFont::Medium));
    Theme::setTextRole(m_chipText, Theme::Role::accent);
    chipRow->addWidget(m_chipText);
    // The chip stays hidden until setChip brings a name.
    m_chip->hide();
    row->addWidget(m_chip);

    row->addWidget(glyph(u"tune"_s, 14));
}

// The text is kept twice: in the button, so that text() answers it, and in the label that shows
// it. Both must change together, and updateGeometry makes the surrounding layout ask for the new
// width.
void RangeFooterButton::setRange(const QString &text)
{
    setText(text);
    m_text->setText(text);
    updateGeometry();
}

void RangeFooterButton::setChip(const QString &icon, const QString &name)
{
    // The pixmap is drawn again only when the icon's name changes.
    if (icon != m_chipIconName) {
        m_chipIconName = icon;
        m_chipIcon->setPixmap(Theme::icon(icon, Theme::Role::accent, 14).pixmap(14, 14));
    }
    // A long name is cut with an ellipsis.
    m_chipText->setText(m_chipText->fontMetrics().elidedText(name, Qt::ElideRight, 160));
    // The tooltip holds the full name, and chipText reads it from there, because the label may
    // hold only the shortened one.
    m_chipText->setToolTip(name);
    m_chip->setVisible(!name.isEmpty());
    updateGeometry();
}

QString RangeFooterButton::chipText() const
{
    // isVisibleTo asks whether the chip would show inside the button, so the answer is right even
    // while the window itself is not on screen.
    return m_chip->isVisibleTo(this) ? m_chipText->toolTip() : QString();
}

QSize RangeFooterButton::sizeHint() const
{
    // Measured from the layout, since the face is its labels. The height is at least 30: a layout
    // of 180 by 24 gives 180 by 30.
    return layout()->sizeHint().expandedTo(QSize(0, 30));
}

// The base class is not called: it would draw the button's own text behind the labels.
void RangeFooterButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(underMouse() || isDown() ? Theme::color(Theme::Role::accent) : Theme::color(Theme::Role::accent, 0.3), 1));
    p.setBrush(Theme::color(underMouse() ? Theme::Role::accentTint : Theme::Role::surface));
    p.drawRoundedRect(box, 6, 6);
}

// Carries no callbacks: the caller adds them, as ListPage::buildMobile does.
PimInput::Args mobileSearchArgs(const QString &hint, const QString &text)
{
    InputDecoration d;
    d.hintText = hint;
    d.prefixIcon = IconGlyph(u"search"_s);
    d.border = InputDecoration::Border::outline;
    d.borderRadius = Theme::cardRadius;
    d.borderColor = Theme::color(Theme::Role::border);
    d.contentPadding = QMargins(12, 10, 12, 10);
    PimInput::Args a;
    a.decoration = d;
    a.text = text;
    return a;
}
