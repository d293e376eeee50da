/*
 * Builds a form field as a white card around one of three editors: a text input, a drop-down or a
 * switch with a state text. The constructor picks the builder by field type, and later methods
 * tell the kinds apart by which child pointers are set. For the drop-down and the switch, m_args
 * holds the owner's values and the refresh methods carry them to the child widgets. A choice or a
 * tap there is just proposed through a callback and shows once the owner sets it back, while typed
 * text stays in the editor and is reported.
 */
#include "library/components/nuv.form.field.h"
#include "library/components/colour.helpers.h"

#include "platform/window.system.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QValidator>
#include <QVariantAnimation>

using namespace Qt::StringLiterals;

namespace {

const QString requiredMark = u" *"_s;
const QString defaultSelectHint = u"Seçiniz"_s;
const QString defaultActiveText = u"Aktif"_s;
const QString defaultPassiveText = u"Pasif"_s;
constexpr int cardMargin = 6; // free space above and below the card
constexpr int cardBorder = 2; // room for the card's 1.5 border
constexpr qreal cardRadius = 14;

QEasingCurve easeInOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // One cubic segment that starts and ends slowly; its end point has to be (1, 1) for the curve
    // to cover the whole progress.
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

// A soft shadow under a rounded rectangle: layers of the colour fading out over the blur.
void paintShadow(QPainter &p, const QRectF &r, qreal radius, const QColor &color, qreal dy, qreal blur)
{
    if (color.alpha() == 0 || blur <= 0)
        return;
    p.save();
    p.setPen(Qt::NoPen);
    // A blur of 8 gives 4 layers that grow by 4, 3, 2 and 1 and carry 0.125, 0.25, 0.375 and 0.5
    // of the colour's alpha, so they add up towards the rectangle. At least two steps are needed
    // to keep the factor 2 / steps from exceeding 1.
    const int steps = qMax(2, int(blur / 2));
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur / 2 * i / steps;
        QColor c = color;
        c.setAlphaF(color.alphaF() * 2.0 / steps * (1.0 - qreal(i - 1) / steps));
        p.setBrush(c);
        p.drawRoundedRect(r.translated(0, dy).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    p.restore();
}

bool isNumeric(const QVariant &v)
{
    // Booleans and strings are left out on purpose of the comparison as doubles in sameValue; they
    // go through QVariant's own operator.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// Equal values, whatever integer type carries them.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // An invalid value matches nothing, not even another invalid one, so an unset selection does
    // not pick an item that has no value.
    if (!a.isValid() || !b.isValid())
        return false;
    // The number 3 held as an int and as a qint64 compare equal, which matters because variantOf
    // delivers whole numbers as qint64.
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    return a == b;
}

QVariant variantOf(const Json *value)
{
    if (!value || value->is_null())
        return {};
    // A value stored as a double stays a double even if it could be read as a whole number.
    if (const auto i = json::intOf(*value); i && !value->is_double())
        return QVariant::fromValue<qint64>(*i);
    if (value->is_double())
        return value->get_double();
    if (value->is_bool())
        return value->get_bool();
    if (value->is_string())
        return json::toQString(value->get_string());
    // Arrays and objects stay Json inside the variant, where jsonIn can find them again.
    return QVariant::fromValue(*value);
}

// The Json a variant holds, in place; null for any other content.
const Json *jsonIn(const QVariant &v)
{
    // The pointer refers to the variant's own storage, so it holds just as long as v lives
    // unchanged.
    return v.metaType() == QMetaType::fromType<Json>() ? static_cast<const Json *>(v.constData()) : nullptr;
}

// Refuses text beyond the limit, but never cuts a longer text the owner set.
class LengthLimit : public QValidator {
public:
    LengthLimit(int maxLength, QLineEdit *edit)
        : QValidator(edit)
        , m_max(maxLength)
        , m_previous(edit->text())
    {
        // m_previous follows each accepted change and is the yardstick by which validate tells
        // growing from shrinking.
        connect(edit, &QLineEdit::textChanged, this, [this](const QString &t) { m_previous = t; });
    }

    // The owner is about to set this text: it is kept whole.
    void allow(const QString &text) { m_previous = text; }

    // Answers Acceptable in every case and trims the input in place instead of refusing it, so a
    // paste that is too long keeps the part that fits.
    State validate(QString &input, int &pos) const override
    {
        // Text over the limit passes as long as it does not grow: with a limit of 5 and an owner's
        // text of 8, editing down to 7 is accepted, and from then on 7 is the most it may hold.
        if (input.size() <= m_max || input.size() <= m_previous.size())
            return Acceptable;
        // The edit grew the text past the limit: drop what it added beyond it (just before the cursor).
        const qsizetype room = qMax<qsizetype>(m_max, m_previous.size());
        const qsizetype excess = input.size() - room;
        // With a limit of 5 and "abcde", typing X after "ab" gives "abXcde" and cursor 3. The
        // excess is 1 and start is 2, so the X is removed and the cursor returns to 2.
        qsizetype start = qMax<qsizetype>(0, pos - excess);
        // Keeps start + excess within the input, so that the full excess is removed wherever the
        // cursor stands.
        start = qMin(start, input.size() - excess);
        input.remove(start, excess);
        pos = int(start);
        return Acceptable;
    }

private:
    int m_max;
    QString m_previous;
};

// Multi-line editor with the same length limit; reports only the user's edits.
class LimitedPlainTextEdit : public QPlainTextEdit {
public:
    LimitedPlainTextEdit(int maxLength, std::function<void(const QString &)> onEdited)
        : m_max(maxLength)
        , m_onEdited(std::move(onEdited))
    {
        connect(this, &QPlainTextEdit::textChanged, this, [this] { enforce(); });
    }

    // The owner's text becomes the new baseline whole, even beyond the limit. The flag makes
    // enforce ignore the change signal of setPlainText, so m_onEdited is not called.
    void setText(const QString &text)
    {
        m_settingText = true;
        setPlainText(text);
        m_settingText = false;
        m_previous = text;
    }

private:
    void enforce()
    {
        if (m_trimming)
            return;
        if (m_settingText)
            return;
        QString now = toPlainText();
        // A limit of 0 or less means none. As in LengthLimit, just text that has grown past both
        // the limit and its former length is trimmed.
        if (m_max > 0 && now.size() > m_max && now.size() > m_previous.size()) {
            const qsizetype excess = now.size() - qMax<qsizetype>(m_max, m_previous.size());
            QTextCursor c = textCursor();
            const int end = c.position();
            // The excess is taken from just before the cursor, where typed or pasted text ends;
            // the bound at 0 keeps the position valid.
            const int start = qMax(0, end - int(excess));
            // Removing the text changes the document and leads back into enforce, which has to
            // return at once during the trimming.
            m_trimming = true;
            // Joining the previous edit block makes the typing and its trimming a single undo
            // step.
            c.joinPreviousEditBlock();
            c.setPosition(start);
            c.setPosition(end, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.endEditBlock();
            setTextCursor(c);
            m_trimming = false;
            now = toPlainText();
        }
        // The change signal can also come without a difference in the text, for instance after a
        // trim that restored it; nothing is reported then.
        if (now == m_previous)
            return;
        // Stored before the callback runs, so that a setText made from within the callback is not
        // overwritten afterwards.
        m_previous = now;
        kit::call(m_onEdited, now);
    }

    int m_max;
    std::function<void(const QString &)> m_onEdited;
    QString m_previous;
    bool m_settingText = false;
    bool m_trimming = false;
};

// The drop-down of the select kind: the chosen text (or the hint) and a chevron; the wheel
// scrolls the form instead of changing the choice.
class FormCombo : public QComboBox {
public:
    // A function rather than a string, so that each repaint reads the hint as it stands at that
    // moment.
    std::function<QString()> hint;
    QColor hintColor = kit::grey;

    // The width does not depend on the items, so a long entry cannot widen the form; the text is
    // shortened while painting instead.
    QSize sizeHint() const override { return { 160, QFontMetrics(font()).height() + 6 }; }
    QSize minimumSizeHint() const override { return { 60, QFontMetrics(font()).height() + 6 }; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The style's own frame and arrow are not drawn, since the surrounding decorator supplies
        // the field's look.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int chevron = 30;
        const QRect textRect = rect().adjusted(2, 0, -chevron, 0);
        const bool chosen = currentIndex() >= 0;
        const QString text = chosen ? currentText() : (hint ? hint() : QString());
        p.setFont(font());
        p.setPen(chosen ? (isEnabled() ? kit::ink : kit::disabledText) : hintColor);
        p.drawText(
            textRect, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font()).elidedText(text, Qt::ElideRight, textRect.width()));
        const QRectF arrow(width() - chevron, 0, chevron, height());
        IconGlyph::material(u"keyboard_arrow_down"_s).paint(p, arrow, isEnabled() ? kit::accent : kit::lightGrey, 22);
    }
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
    // Enter opens the list, as Space does.
    void keyPressEvent(QKeyEvent *event) override
    {
        // The keypad's Enter carries KeypadModifier, which is therefore allowed; with Ctrl, Shift
        // or Alt the key goes to the base class, as it does when the list is empty.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & ~Qt::KeypadModifier)
            && count() > 0) {
            event->accept();
            showPopup();
            return;
        }
        QComboBox::keyPressEvent(event);
    }
};

// A rounded panel of one colour.
class FillPanel : public QWidget {
public:
    QColor fill;
    qreal radius = cardRadius;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }
};

Qt::InputMethodHints hintsFor(NuvFormField::KeyboardType type)
{
    using K = NuvFormField::KeyboardType;
    // These hints steer input methods such as on-screen keyboards; they do not check what a
    // hardware keyboard types.
    switch (type) {
    case K::number:
        return Qt::ImhDigitsOnly;
    case K::decimal:
        return Qt::ImhFormattedNumbersOnly;
    case K::phone:
        return Qt::ImhDialableCharactersOnly;
    case K::email:
        return Qt::ImhEmailCharactersOnly;
    case K::url:
        return Qt::ImhUrlCharactersOnly;
    case K::multiline:
        return Qt::ImhMultiLine;
    case K::text:
        break;
    }
    return Qt::ImhNone;
}

// The look shared by the text and select kinds; the callers add the label, and the select kind
// also replaces a null hint.
InputDecoration fieldDecoration(const NuvFormField::Args &a)
{
    InputDecoration d;
    d.hintText = a.hint;
    d.prefixIcon = a.icon;
    d.iconSize = 20;
    d.iconAreaWidth = 48;
    d.iconColor = kit::accent;
    d.disabledIconColor = kit::lightGrey;
    d.colorIconOnFocus = false;
    d.filled = true;
    d.fillColor = kit::lavender;
    d.disabledFillColor = kit::disabledFill;
    d.contentPadding = QMargins(12, 9, 12, 9);
    d.border = InputDecoration::Border::outline;
    d.borderRadius = cardRadius;
    // At rest the decorator shows no border, because the field paints the card's outline itself; a
    // border appears with the focus.
    d.borderColor = Qt::transparent;
    d.borderWidth = 0;
    d.focusedBorderColor = kit::accent;
    d.focusedBorderWidth = 1.8;
    d.disabledBorderWidth = 0;
    d.textPixelSize = 15;
    d.textWeight = QFont::Medium;
    d.textColor = kit::ink;
    d.disabledTextColor = kit::disabledText;
    d.labelPixelSize = 13;
    d.labelColor = kit::grey;
    d.hintColor = colours::withAlpha(kit::grey, 0.5);
    return d;
}

} // namespace

// NuvSwitch -----------------------------------------------------------------------------------

NuvSwitch::NuvSwitch(bool value, std::function<void(bool)> onChanged, QWidget *parent)
    : QWidget(parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
    , m_position(value ? 1 : 0)
    , m_animation(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_animation->setDuration(220);
    m_animation->setEasingCurve(easeInOut());
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_position = v.toReal();
        update();
    });
    updateFocusPolicy();
}

// Sets the shown state without calling m_onChanged, so an owner can answer a tap with it and not
// cause another report.
void NuvSwitch::setValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    m_animation->stop();
    // A hidden switch jumps straight to its end position, so it does not appear in the middle of a
    // movement later.
    if (!isVisible()) {
        m_position = value ? 1 : 0;
        update();
        return;
    }
    // Starts from the current position, so a value reversed midway turns the knob around without a
    // jump.
    m_animation->setStartValue(m_position);
    m_animation->setEndValue(value ? 1.0 : 0.0);
    m_animation->start();
}

void NuvSwitch::setOnChanged(std::function<void(bool)> onChanged)
{
    m_onChanged = std::move(onChanged);
    updateFocusPolicy();
}

// Without a callback the switch is for display: it takes no focus and shows the plain cursor.
// Changing the policy does not take away a focus already held, hence clearFocus.
void NuvSwitch::updateFocusPolicy()
{
    setFocusPolicy(m_onChanged ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(m_onChanged ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (!m_onChanged && hasFocus())
        clearFocus();
}

QSize NuvSwitch::sizeHint() const
{
    return { 60, 36 };
}

void NuvSwitch::tap()
{
    if (!m_onChanged || !isEnabled())
        return;
    // Reports the opposite of the present value but leaves m_value alone; the knob moves when the
    // owner calls setValue.
    kit::call(m_onChanged, !m_value);
}

void NuvSwitch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // At the hinted size of 60 by 36 the track leaves 4 pixels on each side, enough for the focus
    // ring, which reaches 3.5 pixels out.
    QRectF track(0, 0, 52, 28);
    track.moveCenter(QRectF(rect()).center());
    const QColor off = kit::lightGrey;
    const QColor on = kit::accent;
    const qreal t = m_position;
    const QColor color = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * t,
        off.greenF() + (on.greenF() - off.greenF()) * t, off.blueF() + (on.blueF() - off.blueF()) * t);
    paintShadow(p, track, 14, colours::withAlpha(color, 0.30), 2, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(track, 14, 14);
    if (hasFocus()) {
        p.setPen(QPen(colours::withAlpha(kit::accent, 0.45), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(track.adjusted(-2.5, -2.5, 2.5, 2.5), 16, 16);
    }
    const qreal knob = 22;
    // The knob keeps 3 pixels from either end: its travel is 52 - 6 - 22 = 24, so its left edge
    // goes from 3 to 27 within the track.
    const qreal x = track.left() + 3 + t * (track.width() - 6 - knob);
    const QRectF knobRect(x, track.top() + 3, knob, knob);
    paintShadow(p, knobRect, knob / 2, QColor(0, 0, 0, 40), 1, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(knobRect);
}

void NuvSwitch::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // Accepting the press keeps it from reaching the toggle row behind, which would otherwise
    // report the same tap a second time.
    event->accept();
}

void NuvSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A tap counts when both press and release are of the left button and the release lies inside;
    // the exchange clears the flag in either case.
    if (std::exchange(m_pressed, false) && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        tap();
}

void NuvSwitch::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Without a callback the key is left to the base class, so a parent may still use it.
        // Repeats of a held key are swallowed, so holding it does not flip the value again and
        // again.
        if (m_onChanged) {
            event->accept();
            if (!event->isAutoRepeat())
                tap();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void NuvSwitch::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus ring is part of paintEvent, so gaining focus needs a repaint.
    update();
}

void NuvSwitch::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

// NuvFormField --------------------------------------------------------------------------------

NuvFormField::NuvFormField(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *layout = new QVBoxLayout(this);
    // The content keeps 2 pixels from the sides and 8 from top and bottom, which leaves the card's
    // border and the free space around it uncovered.
    layout->setContentsMargins(cardBorder, cardMargin + cardBorder, cardBorder, cardMargin + cardBorder);
    layout->setSpacing(0);
    switch (m_args.fieldType) {
    case FieldType::text:
        buildText();
        break;
    case FieldType::select:
        buildSelect();
        break;
    case FieldType::toggle:
        buildToggle();
        break;
    }
    // Comes after the builders, because the change event it may cause refreshes child widgets that
    // have to exist by then.
    setEnabled(m_args.enabled);
    // An enabled field gets no change event from the line above, so the toggle row would stay
    // without colours and texts but for this call.
    if (m_args.fieldType == FieldType::toggle)
        refreshToggle();
}

void NuvFormField::buildText()
{
    QWidget *editor = nullptr;
    // A hidden text uses the single-line editor whatever maxLines says, since the multi-line one
    // has no password mode.
    if (m_args.maxLines > 1 && !m_args.obscureText) {
        auto *plain
            = new LimitedPlainTextEdit(m_args.maxLength, [this](const QString &text) { kit::call(m_args.onChanged, text); });
        plain->setText(m_args.text);
        plain->setTabChangesFocus(true);
        // Without the document's own margin, the fixed height below is the lines alone plus 4:
        // three lines of 20 give 64.
        plain->document()->setDocumentMargin(0);
        plain->setInputMethodHints(hintsFor(m_args.keyboardType) | Qt::ImhMultiLine);
        plain->setFont(appFont(15, QFont::Medium));
        plain->setFixedHeight(QFontMetrics(plain->font()).lineSpacing() * m_args.maxLines + 4);
        // Kept as the base type, but setText casts it back, so nothing other than a
        // LimitedPlainTextEdit may be stored here.
        m_plain = plain;
        editor = plain;
    } else {
        m_line = new QLineEdit;
        // The text is set before the validator is made, because LengthLimit takes the text it
        // finds as its baseline and so keeps a longer initial text whole.
        m_line->setText(m_args.text);
        if (m_args.maxLength > 0)
            m_line->setValidator(new LengthLimit(m_args.maxLength, m_line));
        if (m_args.obscureText) {
            m_line->setEchoMode(QLineEdit::Password);
            m_line->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
        } else {
            m_line->setInputMethodHints(hintsFor(m_args.keyboardType));
        }
        // textEdited fires for the user's edits and not for setText, so owners do not hear their
        // own changes.
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) { kit::call(m_args.onChanged, text); });
        editor = m_line;
    }
    InputDecoration d = fieldDecoration(m_args);
    d.labelText = labelText();
    m_decorator = new InputDecorator(editor, d);
    layout()->addWidget(m_decorator);
    // Focus given to the field goes on to the editor.
    setFocusProxy(editor);
}

void NuvFormField::buildSelect()
{
    auto *combo = new FormCombo;
    // The combo box's default delegate does not honour the item rules of the style sheet below,
    // such as the height and padding; this one does.
    combo->setItemDelegate(new QStyledItemDelegate(combo));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(4);
    combo->setFocusPolicy(Qt::StrongFocus);
    m_combo = combo;
    InputDecoration d = fieldDecoration(m_args);
    d.labelText = labelText();
    d.hintText = m_args.hint.isNull() ? defaultSelectHint : m_args.hint;
    m_decorator = new InputDecorator(combo, d);
    // The combo paints the hint itself, so the label must stay clear of the text area.
    m_decorator->setLabelAlwaysFloats(true);
    combo->hintColor = d.hintColor;
    // Reads the decorator at paint time, so a later setHint shows without touching the combo.
    combo->hint = [this] { return m_decorator->decoration().hintText; };
    combo->setFont(appFont(15, QFont::Medium));
    combo->view()->setFont(appFont(14));
    // The open list: a white panel with corners of radius 14 on a see-through popup window (an opaque
    // one where no compositor blends it: there the see-through parts would be black).
    if (QWidget *popup = combo->view()->parentWidget()) {
        popup->setWindowFlags(popup->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
        if (platform::translucentWindows()) {
            popup->setAttribute(Qt::WA_TranslucentBackground);
            popup->setStyleSheet(u"background: transparent; border: none;"_s);
        } else {
            popup->setStyleSheet(u"background: white; border: none;"_s);
        }
    }
    combo->view()->setStyleSheet(uR"(
QAbstractItemView { background: white; color: %1; border: 1px solid %2; border-radius: 14px; padding: 6px; outline: 0; }
QAbstractItemView::item { min-height: 34px; padding: 0 12px; border-radius: 8px; }
QAbstractItemView::item:selected, QAbstractItemView::item:hover { background: %3; color: %1; }
)"_s.arg(colours::css(kit::ink), colours::css(kit::lavenderBorder), colours::css(colours::withAlpha(kit::accent, 0.10))));
    // activated comes from the user's choices alone, unlike the signals for a changed index.
    connect(combo, &QComboBox::activated, this, &NuvFormField::onComboActivated);
    layout()->addWidget(m_decorator);
    setFocusProxy(combo);
    // Has to come last, since syncSelection uses both m_combo and m_decorator.
    refreshItems();
}

void NuvFormField::buildToggle()
{
    auto *row = new FillPanel;
    m_toggleRow = row;
    // The panel has no mouse handling of its own; eventFilter turns clicks on it, and those its
    // labels pass on, into taps.
    row->installEventFilter(this);
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(12);
    m_tile = new QLabel;
    m_tile->setFixedSize(40, 40);
    m_tile->setAlignment(Qt::AlignCenter);
    h->addWidget(m_tile);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_toggleLabel = new QLabel;
    m_toggleLabel->setFont(appFont(13));
    m_stateLabel = new QLabel;
    m_stateLabel->setFont(appFont(15, QFont::DemiBold));
    texts->addWidget(m_toggleLabel);
    texts->addWidget(m_stateLabel);
    h->addLayout(texts, 1);
    m_switch = new NuvSwitch(m_args.toggleValue);
    h->addWidget(m_switch, 0, Qt::AlignVCenter);
    layout()->addWidget(row);
    setFocusProxy(m_switch);
    refreshLabel();
}

QString NuvFormField::labelText() const
{
    // A required field labelled "Name" reads "Name *"; m_args.label itself stays without the mark.
    return m_args.isRequired ? m_args.label + requiredMark : m_args.label;
}

void NuvFormField::refreshLabel()
{
    if (m_decorator)
        m_decorator->setLabelText(labelText());
    if (m_toggleLabel)
        m_toggleLabel->setText(labelText());
}

void NuvFormField::setLabel(const QString &label)
{
    m_args.label = label;
    refreshLabel();
}

void NuvFormField::setRequired(bool required)
{
    m_args.isRequired = required;
    refreshLabel();
}

void NuvFormField::setIcon(const IconGlyph &icon)
{
    m_args.icon = icon;
    if (m_decorator)
        m_decorator->setPrefixIcon(icon);
    if (m_tile)
        refreshToggle();
}

void NuvFormField::setHint(const QString &hint)
{
    m_args.hint = hint;
    if (!m_decorator)
        return;
    // For the select kind a null hint means the default text, while an empty but non-null one
    // leaves the hint blank.
    if (m_combo)
        m_decorator->setHintText(hint.isNull() ? defaultSelectHint : hint);
    else
        m_decorator->setHintText(hint);
}

QString NuvFormField::hintText() const
{
    // Gives the hint just while it is visible, so a drop-down with a chosen item answers with an
    // empty string.
    if (m_combo)
        return m_combo->currentIndex() < 0 ? m_decorator->decoration().hintText : QString();
    return m_decorator ? m_decorator->visibleHint() : QString();
}

void NuvFormField::setFieldEnabled(bool enabled)
{
    // The stored state and the colours follow in changeEvent, which also covers a change made
    // through a parent.
    setEnabled(enabled);
}

// Text ----------------------------------------------------------------------------------------

QString NuvFormField::text() const
{
    if (m_line)
        return m_line->text();
    if (m_plain)
        return m_plain->toPlainText();
    return {};
}

void NuvFormField::setText(const QString &text)
{
    if (m_line) {
        // The new text has to be announced before setText, or the validator would take a longer
        // one for typing and trim it. There is no LengthLimit when the field has no maximum
        // length.
        if (auto *limit = dynamic_cast<LengthLimit *>(const_cast<QValidator *>(m_line->validator())))
            limit->allow(text);
        m_line->setText(text);
    } else if (m_plain)
        static_cast<LimitedPlainTextEdit *>(m_plain)->setText(text);
}

void NuvFormField::selectAll()
{
    if (m_line)
        m_line->selectAll();
    else if (m_plain)
        m_plain->selectAll();
}

QString NuvFormField::displayText() const
{
    // For a hidden text this gives the mask characters, whereas text() gives the real content.
    if (m_line)
        return m_line->displayText();
    if (m_plain)
        return m_plain->toPlainText();
    if (m_combo)
        return selectText();
    return stateText();
}

// Select --------------------------------------------------------------------------------------

void NuvFormField::setItems(const QVariantList &items, ItemLabel itemLabel, ItemValue itemValue)
{
    m_args.items = items;
    m_args.itemLabel = std::move(itemLabel);
    m_args.itemValue = std::move(itemValue);
    refreshItems();
}

void NuvFormField::refreshItems()
{
    if (!m_combo)
        return;
    // Clearing and filling move the current index, and the first item added becomes current by
    // itself; the blocker silences this and syncSelection then sets the right index.
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    m_values.clear();
    for (const QVariant &entry : std::as_const(m_args.items)) {
        // m_values runs parallel to the combo's rows, so index i means the same entry in both;
        // without an itemValue the entry is its own value.
        QVariant value = m_args.itemValue ? m_args.itemValue(entry) : entry;
        QString text;
        if (m_args.itemLabel)
            text = m_args.itemLabel(entry);
        else if (const Json *row = jsonIn(entry))
            text = json::textOf(*row);
        else
            text = entry.toString();
        m_combo->addItem(text);
        m_values.append(value);
    }
    syncSelection();
}

void NuvFormField::syncSelection()
{
    if (!m_combo)
        return;
    // No match leaves -1, which makes the combo show the hint; among equal values the first one
    // wins.
    int index = -1;
    for (int i = 0; i < m_values.size(); ++i) {
        if (sameValue(m_values.at(i), m_args.selectValue)) {
            index = i;
            break;
        }
    }
    const QSignalBlocker block(m_combo);
    m_combo->setCurrentIndex(index);
    m_combo->update();
    m_decorator->update();
}

void NuvFormField::setSelectValue(const QVariant &value)
{
    m_args.selectValue = value;
    syncSelection();
}

void NuvFormField::onComboActivated(int index)
{
    if (index < 0 || index >= m_values.size() || !isEnabled())
        return;
    // A copy, because the callback may call setItems, which clears m_values.
    const QVariant value = m_values.at(index);
    // The callback may also destroy this field, so the pointer is checked before anything is
    // touched again.
    QPointer<NuvFormField> self(this);
    kit::call(m_args.onSelectChanged, value);
    // The field shows what its owner holds: the new value once the owner has set it.
    if (self)
        syncSelection();
}

int NuvFormField::itemCount() const
{
    return m_combo ? m_combo->count() : 0;
}

QString NuvFormField::itemText(int index) const
{
    return m_combo ? m_combo->itemText(index) : QString();
}

QVariant NuvFormField::itemValueAt(int index) const
{
    // An index out of range gives an invalid value, also for the kinds without items.
    return m_values.value(index);
}

QString NuvFormField::selectText() const
{
    if (!m_combo)
        return {};
    return m_combo->currentIndex() >= 0 ? m_combo->currentText() : m_decorator->decoration().hintText;
}

// Toggle --------------------------------------------------------------------------------------

void NuvFormField::setToggleValue(bool value)
{
    m_args.toggleValue = value;
    refreshToggle();
}

void NuvFormField::setOnToggleChanged(std::function<void(bool)> f)
{
    m_args.onToggleChanged = std::move(f);
    refreshToggle();
}

void NuvFormField::setStateTexts(const QString &activeText, const QString &passiveText)
{
    m_args.activeText = activeText;
    m_args.passiveText = passiveText;
    refreshToggle();
}

QString NuvFormField::stateText() const
{
    // A null text means the default word; an empty but non-null one is shown as it is.
    if (m_args.toggleValue)
        return m_args.activeText.isNull() ? defaultActiveText : m_args.activeText;
    return m_args.passiveText.isNull() ? defaultPassiveText : m_args.passiveText;
}

void NuvFormField::refreshToggle()
{
    // changeEvent calls this for every kind of field, so those without a toggle row leave here.
    if (!m_toggleRow)
        return;
    const bool enabled = isEnabled();
    const bool on = m_args.toggleValue;
    // The accent marks just a row that is both enabled and on; the icon is drawn anew below
    // because its colour is part of the pixmap.
    const QColor state = enabled && on ? kit::accent : kit::lightGrey;
    m_tile->setStyleSheet(u"background: %1; border-radius: 10px;"_s.arg(colours::css(colours::withAlpha(state, 0.12))));
    m_tile->setPixmap(m_args.icon.pixmap(state, 20, devicePixelRatioF()));
    m_toggleLabel->setStyleSheet(u"color: %1; background: transparent;"_s.arg(colours::css(kit::grey)));
    const QColor stateColor = !enabled ? kit::disabledText : (on ? kit::accent : kit::ink);
    m_stateLabel->setStyleSheet(u"color: %1; background: transparent;"_s.arg(colours::css(stateColor)));
    m_stateLabel->setText(stateText());
    auto *row = static_cast<FillPanel *>(m_toggleRow);
    row->fill = enabled ? kit::lavender : kit::disabledFill;
    // Without a callback the row keeps its enabled colours but shows no hand cursor, and its
    // switch gets an empty callback and so cannot be focused.
    const bool tappable = enabled && m_args.onToggleChanged;
    row->setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    row->update();
    m_switch->setValue(on);
    if (tappable)
        m_switch->setOnChanged([this](bool value) { kit::call(m_args.onToggleChanged, value); });
    else
        m_switch->setOnChanged({});
}

void NuvFormField::toggleRowTapped()
{
    if (!isEnabled() || !m_args.onToggleChanged)
        return;
    // Works like NuvSwitch::tap: it proposes the opposite value, and the row changes when the
    // owner calls setToggleValue.
    kit::call(m_args.onToggleChanged, !m_args.toggleValue);
}

// Card ----------------------------------------------------------------------------------------

void NuvFormField::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool enabled = isEnabled();
    // Half of the 1.5 wide pen lies outside the path, so 0.75 keeps the outline within the widget;
    // at a height of 60 the card runs from 6.75 to 53.25.
    const QRectF card = QRectF(rect()).adjusted(0.75, cardMargin + 0.75, -0.75, -cardMargin - 0.75);
    if (enabled)
        paintShadow(p, card, cardRadius, colours::withAlpha(kit::accent, 0.04), 2, 8);
    p.setPen(QPen(enabled ? kit::lavenderBorder : kit::disabledBorder, 1.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, cardRadius, cardRadius);
}

void NuvFormField::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange) {
        // Keeps the stored flag equal to the effective state, which also turns false when a parent
        // is disabled.
        m_args.enabled = isEnabled();
        refreshToggle();
        update();
    }
}

bool NuvFormField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_toggleRow) {
        if (event->type() == QEvent::MouseButtonPress) {
            m_rowPressed = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
            // Press and release are consumed here, so they do not travel on to the field's
            // parents.
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            // The same rule as in NuvSwitch: a left press and a left release inside the row make
            // one tap.
            if (std::exchange(m_rowPressed, false) && me->button() == Qt::LeftButton
                && m_toggleRow->rect().contains(me->position().toPoint()))
                toggleRowTapped();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Service rows --------------------------------------------------------------------------------

QVariantList NuvFormField::rowsOf(const JsonArray &rows)
{
    // Each row is copied into its variant, so the list does not depend on the array afterwards.
    QVariantList list;
    list.reserve(qsizetype(rows.size()));
    for (const Json &row : rows)
        list.append(QVariant::fromValue(row));
    return list;
}

Json NuvFormField::rowOf(const QVariant &entry)
{
    // An entry of any other type gives a default Json instead of an error.
    return entry.metaType() == QMetaType::fromType<Json>() ? entry.value<Json>() : Json();
}

NuvFormField::ItemLabel NuvFormField::labelKey(std::string_view key)
{
    // The key is copied into the lambda, since the characters behind a string_view may be gone
    // when the items are filled.
    return [k = std::string(key)](const QVariant &entry) -> QString {
        if (const Json *row = jsonIn(entry)) {
            const Json *v = json::member(*row, k);
            // A missing member or a null gives an empty label, so the item still appears, and its
            // index stays in step with m_values.
            return v && !v->is_null() ? json::textOf(*v) : QString();
        }
        // Entries that are not Json are read as a variant map; anything that is no map yields an
        // empty text.
        return entry.toMap().value(QString::fromStdString(k)).toString();
    };
}

NuvFormField::ItemValue NuvFormField::valueKey(std::string_view key)
{
    return [k = std::string(key)](const QVariant &entry) -> QVariant {
        // A missing or null member becomes an invalid value, which sameValue does not match, so
        // such an item can be listed but not shown as selected.
        if (const Json *row = jsonIn(entry))
            return variantOf(json::member(*row, k));
        return entry.toMap().value(QString::fromStdString(k));
    };
}
