/*
 * Wraps one editor widget and paints everything around it: fill, border, label, icons. Signals and
 * an event filter on the editor feed text, index and focus changes into updateFloat, which moves
 * m_floatProgress between 0 and 1; paintEvent interpolates the label's place and size from that
 * number. boxRect is the common base of painting, hit testing and layoutEditor, while sizeHint
 * adds up the same paddings and label heights on its own, so a change to one usually needs the
 * other. Clicks reach tapped() by two ways, the decorator's own mouse handlers and the filter on
 * the editor. A small line edit with its own handling of Enter closes the code.
 */
#include "library/components/input.decorator.h"

#include <QChildEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

qreal lerp(qreal a, qreal b, qreal t)
{
    return a + (b - a) * t;
}

// Rounded rectangle with square bottom corners (the filled underline field).
QPainterPath topRoundedRect(const QRectF &r, qreal radius)
{
    // Qt measures angles counter-clockwise from three o'clock, so a start of 180 with a sweep of
    // -90 runs clockwise from the left edge to the top. Each arc takes the bounding square of a
    // full circle, hence the sides of 2 * radius.
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), 2 * radius, 2 * radius), 180, -90);
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - 2 * radius, r.top(), 2 * radius, 2 * radius), 90, -90);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

// Combo boxes and other widgets count as non-text: they get the hand cursor, and applyEditorStyle
// gives them no "decorated" property and no selection colours.
bool isTextEditor(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

} // namespace

// Takes the editor over as a child, so it is deleted with the decorator; m_editor is a QPointer
// and turns null if the editor goes earlier, which is why the methods below test it. The editor's
// geometry is not set here but with the first resizeEvent.
InputDecorator::InputDecorator(QWidget *editor, InputDecoration decoration, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_decoration(std::move(decoration))
    , m_floatAnimation(new QVariantAnimation(this))
{
    Q_ASSERT(editor);
    editor->setParent(this);
    setFocusProxy(editor);
    setAttribute(Qt::WA_Hover);
    // The height is fixed to sizeHint, so whatever changes that height has to call updateGeometry
    // for the layout to follow.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (isTextEditor(editor))
        setCursor(Qt::IBeamCursor);
    else
        setCursor(Qt::PointingHandCursor);

    editor->installEventFilter(this);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(editor)) {
        // A plain text edit receives the mouse on its viewport but focus on itself, so both are
        // watched.
        plain->viewport()->installEventFilter(this);
        connect(plain, &QPlainTextEdit::textChanged, this, [this] { updateFloat(true); });
    } else if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        connect(line, &QLineEdit::textChanged, this, [this] { updateFloat(true); });
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { updateFloat(true); });
    }

    m_floatAnimation->setDuration(150);
    m_floatAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each step of the animation only stores the progress and asks for a repaint; the editor
    // itself does not move.
    connect(m_floatAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_floatProgress = v.toReal();
        update();
    });

    applyEditorStyle();
    updateFloat(false);
}

InputDecorator::~InputDecorator() = default;

void InputDecorator::setDecoration(InputDecoration decoration)
{
    // The new decoration may alter paddings and icon areas without altering the widget's size, in
    // which case no resize event comes, so the editor is placed directly. The final update is
    // needed because updateFloat returns early when the label is already where it belongs.
    m_decoration = std::move(decoration);
    applyEditorStyle();
    updateFloat(false);
    updateGeometry();
    layoutEditor();
    update();
}

void InputDecorator::setLabelText(const QString &text)
{
    if (m_decoration.labelText == text)
        return;
    // Only a label appearing or vanishing changes the height. Swapping one text for another needs
    // no more than a repaint.
    const bool geometryChanges = m_decoration.labelText.isEmpty() != text.isEmpty();
    m_decoration.labelText = text;
    if (geometryChanges) {
        updateGeometry();
        layoutEditor();
    }
    updateHint();
    update();
}

void InputDecorator::setHintText(const QString &text)
{
    m_decoration.hintText = text;
    updateHint();
}

void InputDecorator::setPrefixIcon(const IconGlyph &icon)
{
    m_decoration.prefixIcon = icon;
    // The editor's left edge depends on the presence of the icon: with the defaults it starts 12
    // px into the box without one and 48 px with one.
    layoutEditor();
    update();
}

void InputDecorator::setLabelAlwaysFloats(bool on)
{
    m_alwaysFloat = on;
    updateFloat(false);
}

// Decides whether a label may rest in the text line. A combo box is empty while nothing is
// selected (index -1), even if the list has entries; an editor of another type, or one already
// deleted, counts as empty.
bool InputDecorator::isEmpty() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data()))
        return line->text().isEmpty();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        return plain->document()->isEmpty();
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data()))
        return combo->currentIndex() < 0;
    return true;
}

bool InputDecorator::labelFloats() const
{
    return m_alwaysFloat || m_focused || !isEmpty();
}

QString InputDecorator::visibleHint() const
{
    if (!isEmpty())
        return {};
    // A resting label occupies the very line where the hint would be drawn, so the hint waits
    // until the label floats.
    if (!m_decoration.labelText.isEmpty() && !labelFloats())
        return {};
    return m_decoration.hintText;
}

// Brings hint and label in line with the current focus and content. Called on each change of text,
// index or focus, so it must stay cheap when nothing moves.
void InputDecorator::updateFloat(bool animate)
{
    const qreal target = labelFloats() ? 1.0 : 0.0;
    updateHint();
    // The 1 is added because qFuzzyCompare is unreliable around zero. The running check matters
    // when focus is lost right after it came: progress is still 0 and equals the new target 0, but
    // the animation is heading for 1 and has to be stopped.
    if (qFuzzyCompare(m_floatProgress + 1, target + 1) && m_floatAnimation->state() != QAbstractAnimation::Running)
        return;
    m_floatAnimation->stop();
    if (!animate || !isVisible()) {
        m_floatProgress = target;
        update();
        return;
    }
    // Starting from the present progress lets a reversal halfway, say at 0.4, turn back without a
    // jump.
    m_floatAnimation->setStartValue(m_floatProgress);
    m_floatAnimation->setEndValue(target);
    m_floatAnimation->start();
}

void InputDecorator::updateHint()
{
    const QString hint = visibleHint();
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data())) {
        if (line->placeholderText() != hint)
            line->setPlaceholderText(hint);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data())) {
        if (plain->placeholderText() != hint)
            plain->setPlaceholderText(hint);
    } else if (m_editor) {
        // Other editors get no placeholder text from here; the repaint gives one that draws
        // visibleHint() itself the chance to show the new value.
        m_editor->update();
    }
}

// Pushes fonts, colours and alignment of the decoration into the editor. Runs again with each
// setDecoration, while the property that selects the style rule is set just once.
void InputDecorator::applyEditorStyle()
{
    if (!m_editor)
        return;
    const auto &d = m_decoration;
    const bool text = isTextEditor(m_editor);
    // Transparent, frameless, bullets "•" for hidden text: the application's rule for decorated
    // editors (Theme's style sheet), with the colours of the palette below. A style sheet of the
    // editor's own would give every field a style object and a parse of its own.
    if (text && !m_editor->property("decorated").toBool()) {
        m_editor->setProperty("decorated", true);
        // Style sheet rules that depend on a property are not evaluated again by themselves, so an
        // editor already polished is polished anew. One not yet polished meets the property at its
        // first polish, and event() then refreshes the bullet.
        if (m_editor->testAttribute(Qt::WA_WState_Polished)) {
            m_editor->style()->unpolish(m_editor);
            m_editor->style()->polish(m_editor);
            refreshHiddenTextBullet();
        }
    }
    m_editor->setFont(appFont(d.textPixelSize, d.textWeight));
    QPalette pal = m_editor->palette();
    // Setting a role without a group writes it to all groups, so the disabled colours must follow
    // these two lines or they would be overwritten.
    pal.setColor(QPalette::Text, d.textColor);
    pal.setColor(QPalette::ButtonText, d.textColor);
    pal.setColor(QPalette::Disabled, QPalette::Text, d.disabledTextColor);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, d.disabledTextColor);
    pal.setColor(QPalette::PlaceholderText, d.hintColor);
    // Lets the fill painted by the decorator show through the editor.
    pal.setColor(QPalette::Base, Qt::transparent);
    if (text) {
        QColor selection = kit::accent;
        // 0x40 of 0xFF is about a quarter opacity, light enough for selected text to keep its
        // normal colour.
        selection.setAlpha(0x40);
        pal.setColor(QPalette::Highlight, selection);
        pal.setColor(QPalette::HighlightedText, d.textColor);
    }
    m_editor->setPalette(pal);
    if (auto *line = qobject_cast<QLineEdit *>(m_editor.data())) {
        line->setFrame(false);
        line->setAlignment(d.textAlignment | Qt::AlignVCenter);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data())) {
        plain->setFrameShape(QFrame::NoFrame);
        plain->viewport()->setAutoFillBackground(false);
    }
}

// Height of the label at its floating size, 85 % of the resting one but at least 10 px: 13 gives
// 11.05, rounded to 11. paintEvent computes the same size for floatPx; the two must stay equal or
// the label leaves the room reserved for it.
int InputDecorator::floatingLabelHeight() const
{
    if (m_decoration.labelText.isEmpty())
        return 0;
    return QFontMetrics(appFont(qMax(10, qRound(m_decoration.labelPixelSize * 0.85)))).height();
}

int InputDecorator::editorHeight() const
{
    if (!m_editor)
        return 0;
    // An editor with a fixed height, such as a box of several lines, keeps it; otherwise the
    // height is one line of text plus 6 px.
    if (m_editor->minimumHeight() > 0 && m_editor->minimumHeight() == m_editor->maximumHeight())
        return m_editor->minimumHeight();
    return QFontMetrics(appFont(m_decoration.textPixelSize, m_decoration.textWeight)).height() + 6;
}

QRectF InputDecorator::boxRect() const
{
    const auto &d = m_decoration;
    // Half the widest border of any state, so the box stays put when focus changes the border's
    // width. The default widths 1, 2 and 1 give an inset of 1.
    const qreal inset = std::max({ d.borderWidth, d.focusedBorderWidth, d.disabledBorderWidth }) / 2;
    QRectF r = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // An underline needs room at the bottom only, so the inset is given back on the other three
    // sides.
    if (d.border == InputDecoration::Border::underline)
        r.adjust(-inset, -inset, inset, 0);
    if (d.border == InputDecoration::Border::outline && !d.filled && !d.labelText.isEmpty())
        r.setTop(r.top() + floatingLabelHeight() / 2.0); // the label floats on the top line
    return r;
}

QRect InputDecorator::suffixRect() const
{
    // The empty rectangle contains no point, so the mouse handlers need no separate test for a
    // missing icon.
    if (m_decoration.suffixIcon.isNull())
        return {};
    const QRectF box = boxRect();
    return QRectF(box.right() - m_decoration.iconAreaWidth, box.top(), m_decoration.iconAreaWidth, box.height()).toAlignedRect();
}

void InputDecorator::layoutEditor()
{
    if (!m_editor)
        return;
    const auto &d = m_decoration;
    const QRectF box = boxRect();
    // The label has a band of its own above the text unless it sits on an unfilled outline.
    // sizeHint repeats this condition and must agree with it.
    const bool labelInside = !d.labelText.isEmpty() && !(d.border == InputDecoration::Border::outline && !d.filled);
    const int left = int(box.left()) + (d.prefixIcon.isNull() ? d.contentPadding.left() : d.iconAreaWidth);
    const int right = int(box.right()) - (d.suffixIcon.isNull() ? d.contentPadding.right() : d.iconAreaWidth);
    const int top = int(box.top()) + d.contentPadding.top() + (labelInside ? floatingLabelHeight() + 2 : 0);
    m_editor->setGeometry(left, top, qMax(10, right - left), editorHeight());
}

// With the default outline, a label 14 px high when floating and a text line of 18 px: 12 + (18 +
// 6) + 12, plus 14 / 2 for the label on the border, plus 2 for the border, makes 57. In a widget
// of that height boxRect spans 8 to 56 and layoutEditor puts the editor at 20 to 44, leaving the
// 12 px of padding below.
QSize InputDecorator::sizeHint() const
{
    const auto &d = m_decoration;
    const bool labelInside = !d.labelText.isEmpty() && !(d.border == InputDecoration::Border::outline && !d.filled);
    const bool labelOnBorder = !d.labelText.isEmpty() && !labelInside;
    int h = d.contentPadding.top() + editorHeight() + d.contentPadding.bottom();
    if (labelInside)
        h += floatingLabelHeight() + 2;
    if (labelOnBorder)
        h += floatingLabelHeight() / 2;
    h += int(qMax(d.borderWidth, d.focusedBorderWidth));
    if (!d.prefixIcon.isNull() || !d.suffixIcon.isNull())
        h = qMax(h, d.iconAreaWidth);
    return { 240, h };
}

QSize InputDecorator::minimumSizeHint() const
{
    return { 80, sizeHint().height() };
}

void InputDecorator::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutEditor();
}

// Paints from back to front: fill, border, icons, label. The label's geometry is worked out before
// the border because the outline is interrupted where the label crosses it.
void InputDecorator::paintEvent(QPaintEvent *)
{
    const auto &d = m_decoration;
    const bool enabled = isEnabled();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = boxRect();
    const bool underline = d.border == InputDecoration::Border::underline;

    if (d.filled) {
        const QColor fill = enabled ? d.fillColor : d.disabledFillColor;
        p.fillPath(underline ? topRoundedRect(box, d.borderRadius) : [&] {
            QPainterPath path;
            path.addRoundedRect(box, d.borderRadius, d.borderRadius);
            return path;
        }(), fill);
    }

    // Label geometry: resting in the text line, floating above it (or on the outline).
    const bool hasLabel = !d.labelText.isEmpty();
    const bool labelOnBorder = hasLabel && d.border == InputDecoration::Border::outline && !d.filled;
    const QRect editorRect = m_editor ? m_editor->geometry() : QRect();
    const qreal restPx = d.labelPixelSize;
    const qreal floatPx = qMax(10, qRound(d.labelPixelSize * 0.85));
    const qreal px = lerp(restPx, floatPx, m_floatProgress);
    QFont labelFont = appFont(px);
    const QFontMetricsF lfm(labelFont);
    const qreal textLeft = editorRect.left() + 2;
    qreal restCentre = editorRect.center().y() + 0.5;
    // In a field of several lines the label rests on the first line, where typing starts, not in
    // the middle of the editor.
    if (auto *plain = qobject_cast<QPlainTextEdit *>(m_editor.data()))
        restCentre = editorRect.top() + plain->document()->documentMargin() + QFontMetricsF(plain->font()).lineSpacing() / 2;
    const qreal floatCentre = labelOnBorder ? box.top() : box.top() + d.contentPadding.top() + floatingLabelHeight() / 2.0;
    const qreal floatLeft = labelOnBorder ? box.left() + 12 : textLeft;
    const qreal labelLeft = lerp(textLeft, floatLeft, m_floatProgress);
    const qreal labelCentre = lerp(restCentre, floatCentre, m_floatProgress);
    const qreal labelRight = d.suffixIcon.isNull() ? box.right() - d.contentPadding.right() : box.right() - d.iconAreaWidth;
    // The label is shortened at its present size and place, so it ends before the trailing icon or
    // the right padding throughout the animation.
    const QString label = lfm.elidedText(d.labelText, Qt::ElideRight, qMax(0.0, labelRight - labelLeft));
    const QRectF labelRect(labelLeft, labelCentre - lfm.height() / 2, lfm.horizontalAdvance(label), lfm.height());

    QColor borderColor;
    qreal borderWidth = 0;
    if (!enabled) {
        borderColor = d.disabledBorderColor;
        borderWidth = d.disabledBorderWidth;
    } else if (m_focused) {
        borderColor = d.focusedBorderColor;
        borderWidth = d.focusedBorderWidth;
    } else {
        borderColor = d.borderColor;
        borderWidth = d.borderWidth;
    }
    if (d.border != InputDecoration::Border::none && borderWidth > 0 && borderColor.isValid() && borderColor.alpha() > 0) {
        p.save();
        p.setPen(QPen(borderColor, borderWidth));
        p.setBrush(Qt::NoBrush);
        if (underline) {
            const qreal y = box.bottom() - borderWidth / 2;
            p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        } else {
            if (labelOnBorder && m_floatProgress > 0.01) {
                // The gap in the outline opens with the animation: a label 60 px wide needs 68
                // with its margins, of which 34 are cut out at progress 0.5. The clip must be
                // undone by the restore below, or it would cut away the label as well.
                QRectF gap = labelRect.adjusted(-4, 0, 4, 0);
                gap.setWidth(gap.width() * m_floatProgress);
                p.setClipRegion(QRegion(rect()) - QRegion(gap.toAlignedRect()));
            }
            // The pen is centred on its path, so the path moves in by half the width to keep the
            // stroke inside the box.
            const qreal half = borderWidth / 2;
            p.drawRoundedRect(box.adjusted(half, half, -half, -half), d.borderRadius, d.borderRadius);
        }
        p.restore();
    }

    const auto iconColor = [&](bool prefix) {
        if (!enabled)
            return d.disabledIconColor;
        // The trailing icon keeps its colour on focus. The alpha test keeps the leading icon
        // visible in fields whose focused border is transparent.
        if (prefix && m_focused && d.colorIconOnFocus && d.focusedBorderColor.alpha() > 0)
            return d.focusedBorderColor;
        return d.iconColor;
    };
    if (!d.prefixIcon.isNull()) {
        const QRectF area(box.left(), box.top(), d.iconAreaWidth, qMin<qreal>(box.height(), d.iconAreaWidth));
        QRectF iconRect = area;
        // The icon is centred on the box's height, except beside a plain text edit, where it lines
        // up with the first line of text like the resting label.
        iconRect.moveCenter(QPointF(area.center().x(), box.center().y()));
        if (qobject_cast<QPlainTextEdit *>(m_editor.data()))
            iconRect.moveCenter(QPointF(area.center().x(), restCentre));
        d.prefixIcon.paint(p, iconRect, iconColor(true), d.iconSize);
    }
    if (!d.suffixIcon.isNull())
        d.suffixIcon.paint(p, suffixRect(), iconColor(false), d.iconSize);

    if (hasLabel) {
        p.setFont(labelFont);
        QColor c = d.labelColor;
        if (m_focused && enabled && d.focusedLabelColor.isValid())
            c = d.focusedLabelColor;
        p.setPen(c);
        p.drawText(labelRect, Qt::AlignLeft | Qt::AlignVCenter, label);
    }
}

// Handles presses on the padding, label and icons, which the editor does not cover. m_pressed is
// recorded before the early returns, since the release relies on it.
void InputDecorator::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    if (!m_pressed || !isEnabled() || !m_editor)
        return;
    // A trailing icon that acts as a button takes no focus; its callback waits for the release.
    if (suffixRect().contains(event->position().toPoint()) && m_decoration.onSuffixIconTap)
        return;
    if (auto *combo = qobject_cast<QComboBox *>(m_editor.data())) {
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
    } else {
        m_editor->setFocus(Qt::MouseFocusReason);
    }
}

void InputDecorator::mouseReleaseEvent(QMouseEvent *event)
{
    // The flag is cleared whatever follows, so one press yields at most one tap. Releasing outside
    // the field cancels it.
    const bool wasPressed = std::exchange(m_pressed, false);
    if (!wasPressed || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) || !isEnabled())
        return;
    // A tap on the icon goes to its callback alone and is not reported through tapped().
    if (suffixRect().contains(event->position().toPoint()) && m_decoration.onSuffixIconTap) {
        m_decoration.onSuffixIconTap();
        return;
    }
    Q_EMIT tapped();
}

// A line edit reads the bullet for hidden text when its echo mode is set, which may be before the
// rule for decorated editors applied to it: it reads it again once the rule holds.
void InputDecorator::refreshHiddenTextBullet()
{
    auto *line = qobject_cast<QLineEdit *>(m_editor.data());
    if (!line || line->echoMode() == QLineEdit::Normal)
        return;
    // Sent rather than posted, so the line edit has the new bullet by the time this returns. In
    // normal echo mode no bullets are shown and nothing is needed.
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(line, &change);
}

bool InputDecorator::event(QEvent *event)
{
    // Qt tells the parent when a child has been polished; this covers the editor that
    // applyEditorStyle found still unpolished.
    if (event->type() == QEvent::ChildPolished && static_cast<QChildEvent *>(event)->child() == m_editor)
        refreshHiddenTextBullet();
    return QWidget::event(event);
}

void InputDecorator::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

bool InputDecorator::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (watched == m_editor) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            const bool focused = event->type() == QEvent::FocusIn;
            // Opening a combo box's popup or switching windows leaves m_focused set, so the label
            // does not drop and rise again. When focus returns, the comparison below finds no
            // change and no signal is sent.
            if (!focused && (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason))
                break;
            if (focused != m_focused) {
                m_focused = focused;
                updateFloat(true);
                // Needed besides updateFloat, which does nothing for a field holding text, while
                // border, icon and label colours still change with focus.
                update();
                Q_EMIT focusChanged(focused);
            }
        }
        break;
    case QEvent::MouseButtonRelease: {
        auto *me = static_cast<QMouseEvent *>(event);
        auto *w = qobject_cast<QWidget *>(watched);
        // Reports clicks that land on the editor itself. The event is only observed and goes on to
        // the editor; its position is relative to the watched widget, hence the test against that
        // widget's rectangle.
        if (me->button() == Qt::LeftButton && w && w->rect().contains(me->position().toPoint()) && isEnabled())
            Q_EMIT tapped();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void KitLineEdit::keyPressEvent(QKeyEvent *event)
{
    // The keypad's Enter carries KeypadModifier, so that one is let through; with Shift, Ctrl or
    // another modifier the key goes to QLineEdit as usual. Since the base class is not called for
    // a plain Enter, returnPressed is not emitted while onEnter is set.
    if (onEnter && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & ~(Qt::KeypadModifier))) {
        event->accept();
        if (!event->isAutoRepeat()) // a held Enter submits once
            kit::call(onEnter);
        return;
    }
    QLineEdit::keyPressEvent(event);
}
