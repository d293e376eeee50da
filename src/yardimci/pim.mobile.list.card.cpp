/*
 * Assembles and paints a tappable list card from a status band, an optional leading widget, either
 * a given body or title, subtitle and chips, and a trailing widget or check mark. The constructor
 * fixes this structure from the arguments; afterwards setSelected changes only the selection. The
 * text parts and a given body let mouse events through, so a press on them reaches the card, which
 * runs onTap on release. The selection level, from 0 to 1, is moved by an animation and read by
 * the card's painting to blend fill and border. The small widgets keep their size hints and their
 * painting on the same pixel figures, which have to change together.
 */
#include "yardimci/pim.mobile.list.card.h"

#include "library/classes/navigator.h"
#include "library/components/input.decorator.h"
#include "library/components/nw.adv.table/grid.flow.layout.h"
#include "library/components/shown.text.h"
#include "yardimci/pim.responsive.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

QColor withAlpha(QColor c, qreal alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// Blends each channel in a straight line: t = 0 gives a, 1 gives b, and 0.5 between red values 255
// and 240 gives about 247. There is no clamping, so t has to stay between 0 and 1.
QColor mix(const QColor &a, const QColor &b, qreal t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

const QColor cardBorder(0xE0, 0xE0, 0xE0);
const QColor selectedFill(0xF0, 0xF6, 0xFF);

// The check-circle of a selected card.
class CheckMark : public QWidget {
public:
    CheckMark()
    {
        setObjectName(u"cardCheckMark"_s);
        setFixedSize(22, 22);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        IconGlyph(u"check_circle"_s).paint(p, rect(), pim::cardBlue, 22);
    }
};

} // namespace

bool PimResponsiveMixin::isMobile(const QWidget *context)
{
    // The width of the whole window decides, not that of the widget passed in. Without a widget
    // the navigator is measured, and with neither the answer is false.
    const QWidget *window = context ? context->window() : Navigator::instance();
    return window && isMobile(window->width());
}

// --- chip ----------------------------------------------------------------------

PimMobileChipView::PimMobileChipView(const PimMobileChip &chip, QWidget *parent)
    : QWidget(parent)
    , m_chip(chip)
{
    setObjectName(u"mobileChip"_s);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize PimMobileChipView::sizeHint() const
{
    const QFontMetrics fm(appFont(11, QFont::DemiBold));
    const int icon = m_chip.icon.isNull() ? 0 : 12 + 4;
    // Left padding 8, icon 12 plus gap 4, the text, right padding 8: a text 50 wide with an icon
    // gives 82. paintEvent starts at 8 and moves on by the same 16, so change both together.
    return { 8 + icon + fm.horizontalAdvance(m_chip.text) + 8, qMax(fm.height(), 12) + 6 };
}

void PimMobileChipView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    // Inset by half the 0.8 pen width, so that the outline is not cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    // Capped at half the height, which gives fully round ends: a chip 20 high has a box of 19.2
    // and a radius of 9.6.
    const qreal radius = qMin<qreal>(20, r.height() / 2);
    p.setPen(QPen(withAlpha(c, 0.25), 0.8));
    p.setBrush(withAlpha(c, 0.10));
    p.drawRoundedRect(r, radius, radius);
    int x = 8;
    if (!m_chip.icon.isNull()) {
        m_chip.icon.paint(p, QRectF(x, (height() - 12) / 2.0, 12, 12), c, 12);
        x += 16;
    }
    p.setFont(appFont(11, QFont::DemiBold));
    p.setPen(c);
    // Only 6 is kept free on the right although sizeHint reserves 8, which leaves the text 2
    // pixels more than its measured width.
    p.drawText(QRect(x, 0, width() - x - 6, height()), Qt::AlignLeft | Qt::AlignVCenter, m_chip.text);
}

// --- status band ---------------------------------------------------------------

PimStatusBand::PimStatusBand(const QColor &color, const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_text(text)
{
    setObjectName(u"statusBand"_s);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize PimStatusBand::sizeHint() const
{
    const QFontMetrics fm(appFont(11, QFont::DemiBold));
    // Margin 14, dot 8 and gap 6 add up to 28, the x at which paintEvent starts the text; the last
    // 14 is the right margin.
    return { 14 + 8 + 6 + fm.horizontalAdvance(m_text) + 14, fm.height() + 10 };
}

void PimStatusBand::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The top corners follow the card's rounded shape.
    QPainterPath clip;
    // The path is 14 taller than the band, so its lower rounding falls outside the widget. A band
    // 24 high has a path 38 high whose bottom curves begin at y = 24, leaving the lower edge
    // square where it meets the card's content.
    clip.addRoundedRect(QRectF(0, 0, width(), height() + 14), 14, 14);
    p.setClipPath(clip);
    p.fillRect(rect(), withAlpha(m_color, 0.15));
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    p.drawEllipse(QRectF(14, (height() - 8) / 2.0, 8, 8));
    if (!m_text.isEmpty()) {
        p.setFont(appFont(11, QFont::DemiBold));
        p.setPen(withAlpha(m_color, 0.9));
        p.drawText(QRect(28, 0, width() - 40, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
}

// --- avatar --------------------------------------------------------------------

PimMobileAvatar::PimMobileAvatar(QWidget *child, IconGlyph icon, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_icon(std::move(icon))
{
    setObjectName(u"mobileAvatar"_s);
    setFixedSize(48, 48);
    if (m_child) {
        // The avatar becomes the child's parent and so its owner. The child no longer takes mouse
        // events, and the elliptical mask cuts it to the round shape.
        m_child->setParent(this);
        m_child->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_child->setGeometry(rect());
        m_child->setMask(QRegion(rect(), QRegion::Ellipse));
    }
}

void PimMobileAvatar::resizeEvent(QResizeEvent *)
{
    if (m_child) {
        // A mask does not scale with its widget, so it is made again together with the geometry.
        m_child->setGeometry(rect());
        m_child->setMask(QRegion(rect(), QRegion::Ellipse));
    }
}

void PimMobileAvatar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 1));
    p.setBrush(QColor(0xF5, 0xF5, 0xF5));
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    if (!m_child)
        m_icon.paint(p, rect(), QColor(0x9E, 0x9E, 0x9E), 24);
}

// --- elided label --------------------------------------------------------------

PimElidedLabel::PimElidedLabel(const QString &text, int maxLines, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_maxLines(qMax(1, maxLines))
{
    // Lets layouts ask heightForWidth, since the number of lines depends on the width given.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// Breaks the text for a width and returns the lines to paint, at most m_maxLines. Empty text or a
// width of 0 or less gives no lines. Measuring and painting both use this, so the height asked for
// and the lines drawn agree at the same width.
QStringList PimElidedLabel::linesFor(int width) const
{
    QStringList lines;
    if (m_text.isEmpty() || width <= 0)
        return lines;
    const QFontMetrics fm(font());
    const QString text = shownText(m_text, width, m_maxLines);
    QTextLayout layout(text, font());
    layout.beginLayout();
    int consumed = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width must be set before the line's start and length are read, as it decides where
        // the line breaks.
        line.setLineWidth(width);
        // With two lines allowed, the first pass stores a normal line and the second ends here
        // with all the remaining text elided. The constructor keeps m_maxLines at 1 or more, so
        // this limit can be reached. Simplifying turns line breaks in the rest into spaces, so it
        // fits on one line.
        if (lines.size() == m_maxLines - 1) {
            // The last allowed line takes the rest of the text, cut with an ellipsis.
            lines << fm.elidedText(text.mid(consumed).simplified(), Qt::ElideRight, width);
            break;
        }
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
        consumed = line.textStart() + line.textLength();
    }
    layout.endLayout();
    return lines;
}

QStringList PimElidedLabel::shownLines() const
{
    return linesFor(width());
}

int PimElidedLabel::heightForWidth(int width) const
{
    // At least one line is reserved, even for empty text. Two lines at a spacing of 17 give 34.
    return qMax<qsizetype>(1, linesFor(width).size()) * QFontMetrics(font()).lineSpacing();
}

QSize PimElidedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    // Asks for the width of the text on a single line, up to 400; the height for a narrower width
    // comes from heightForWidth.
    return { qMin(fm.horizontalAdvance(shownText(m_text, 400)), 400), fm.lineSpacing() };
}

QSize PimElidedLabel::minimumSizeHint() const
{
    // A small minimum width lets the row shrink the title, which is then wrapped or elided, and
    // keeps long text from widening the card.
    return { 20, QFontMetrics(font()).lineSpacing() };
}

void PimElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const int lineHeight = QFontMetrics(font()).lineSpacing();
    int y = 0;
    for (const QString &line : shownLines()) {
        p.drawText(QRect(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

// --- card ----------------------------------------------------------------------

PimMobileListCard::PimMobileListCard(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_selectLevel(m_args.selected ? 1 : 0)
    , m_selectAnimation(new QVariantAnimation(this))
{
    setObjectName(u"mobileListCard"_s);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_selectAnimation->setDuration(200);
    // The level starts at 0 or 1 in the initialiser list, so a card created selected appears that
    // way without an animation.
    connect(m_selectAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_selectLevel = v.toReal();
        update();
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    if (m_args.statusColor) {
        m_band = new PimStatusBand(*m_args.statusColor, m_args.statusText, this);
        column->addWidget(m_band);
    }

    auto *row = new QHBoxLayout;
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(0);
    // Unlike the texts, this widget keeps its mouse events, so a selection box can be clicked
    // without the card handling it as a tap.
    if (m_args.leading) {
        m_args.leading->setParent(this);
        row->addWidget(m_args.leading, 0, Qt::AlignVCenter);
        row->addSpacing(10);
    }
    // A given body replaces title, subtitle and chips, so m_title and m_subtitle are not created
    // in that case.
    if (m_args.body) {
        m_args.body->setParent(this);
        m_args.body->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(m_args.body, 1);
    } else {
        auto *texts = new QVBoxLayout;
        texts->setSpacing(3);
        m_title = new PimElidedLabel(m_args.title, 2, this);
        m_title->setObjectName(u"cardTitle"_s);
        m_title->setFont(appFont(14, QFont::DemiBold));
        m_title->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(m_title);
        if (!m_args.subtitle.isEmpty()) {
            m_subtitle = new QLabel(this);
            m_subtitle->setObjectName(u"cardSubtitle"_s);
            // Subtitles come from data, so markup characters in them must be shown as they are and
            // not interpreted.
            m_subtitle->setTextFormat(Qt::PlainText);
            m_subtitle->setText(m_args.subtitle);
            m_subtitle->setFont(appFont(11.5));
            m_subtitle->setStyleSheet(u"color: %1; background: transparent;"_s.arg(pim::blueGrey.name()));
            m_subtitle->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Without this a long subtitle would demand its full text width from the layout and
            // widen the card.
            m_subtitle->setMinimumWidth(20);
            texts->addWidget(m_subtitle);
        }
        if (!m_args.chips.isEmpty()) {
            auto *chipBox = new QWidget(this);
            chipBox->setObjectName(u"cardChips"_s);
            chipBox->setAttribute(Qt::WA_TransparentForMouseEvents);
            auto *flow = new GridFlowLayout(chipBox, 5);
            flow->setContentsMargins(0, 4, 0, 0);
            for (const PimMobileChip &chip : std::as_const(m_args.chips))
                flow->addWidget(new PimMobileChipView(chip, chipBox));
            texts->addWidget(chipBox);
        }
        row->addLayout(texts, 1);
    }
    if (m_args.trailing) {
        m_args.trailing->setParent(this);
        row->addSpacing(8);
        row->addWidget(m_args.trailing, 0, Qt::AlignVCenter);
    } else {
        m_check = new CheckMark;
        m_check->setParent(this);
        m_check->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Hidden while unselected, when the layout gives its width to the texts; only the spacing
        // of 8 remains. With a trailing widget there is no mark at all, which is why setSelected
        // tests m_check.
        m_check->setVisible(m_args.selected);
        row->addSpacing(8);
        row->addWidget(m_check, 0, Qt::AlignVCenter);
    }
    column->addLayout(row);
}

void PimMobileListCard::setSelected(bool selected)
{
    if (m_args.selected == selected)
        return;
    m_args.selected = selected;
    if (m_check)
        m_check->setVisible(selected);
    m_selectAnimation->stop();
    // Starts from the level currently shown: a card deselected while at 0.4 fades from 0.4 to 0
    // and does not jump to 1 first. The check mark, by contrast, switches at once.
    m_selectAnimation->setStartValue(m_selectLevel);
    m_selectAnimation->setEndValue(selected ? 1.0 : 0.0);
    m_selectAnimation->start();
}

QList<PimMobileChipView *> PimMobileListCard::chipViews() const
{
    // The search is recursive because the chips sit inside a box widget and are not direct
    // children of the card.
    return findChildren<PimMobileChipView *>();
}

void PimMobileListCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    // A faint shadow below the box.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 10));
    // Painted first and 1 pixel lower, so the box drawn next covers all but its lower edge.
    p.drawRoundedRect(box.translated(0, 1), 14, 14);
    QColor fill = mix(Qt::white, selectedFill, m_selectLevel);
    if (m_pressed)
        fill = fill.darker(104);
    p.setBrush(fill);
    // At level 0 the border is grey, or blue with focus, and 1 wide; at level 1 it is blue and 1.5
    // wide.
    p.setPen(QPen(mix(hasFocus() ? pim::cardBlue : cardBorder, pim::cardBlue, m_selectLevel), 1 + 0.5 * m_selectLevel));
    p.drawRoundedRect(box, 14, 14);
}

void PimMobileListCard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QWidget::mousePressEvent(event);
}

void PimMobileListCard::mouseReleaseEvent(QMouseEvent *event)
{
    // Worked out before m_pressed is cleared. The press must have begun on this card and the
    // release must fall inside it, so dragging off the card cancels the tap.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    update();
    if (tapped)
        kit::call(m_args.onTap);
}

void PimMobileListCard::keyPressEvent(QKeyEvent *event)
{
    // Gives keyboard users the same action as a tap. These keys end here, while others go to the
    // base class, which lets them pass on to the parent.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        kit::call(m_args.onTap);
        return;
    }
    QWidget::keyPressEvent(event);
}
