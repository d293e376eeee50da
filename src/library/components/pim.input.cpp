/*
 * Wraps a Qt text editor in an InputDecorator for three kinds of field and passes edits, Enter and
 * focus changes on to the callbacks in m_args. Each constructor creates the editor, hands it to
 * the decorator and lets hostIn() fit the result into the control. The connected lambdas look the
 * callbacks up in m_args when they run, so a setter can replace one later without a new
 * connection. Text set by code is kept from the change callbacks: line editors report through
 * textEdited, which only user edits emit, and the multi-line editor uses a flag.
 */
#include "library/components/pim.input.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Makes the decorator fill the control and the editor receive its focus, so calling setFocus() on
// the control puts the cursor in the text. The fixed vertical policy holds the height at the size
// hint while the width may grow.
void hostIn(QWidget *owner, InputDecorator *decorator, QWidget *editor)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(decorator);
    owner->setFocusProxy(editor);
    owner->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

} // namespace

// PimInput ------------------------------------------------------------------------------------

PimInput::PimInput(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_edit(new KitLineEdit)
{
    m_edit->setText(m_args.text);
    m_edit->setEchoMode(m_args.isPassword ? QLineEdit::Password : QLineEdit::Normal);
    // The hints ask an on-screen keyboard not to suggest or remember a password; the echo mode
    // alone only hides it on screen.
    m_edit->setInputMethodHints(
        m_args.isPassword ? Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData : Qt::ImhNone);
    m_decorator = new InputDecorator(m_edit, m_args.decoration);
    hostIn(this, m_decorator, m_edit);

    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) { kit::call(m_args.onChanged, text); });
    m_edit->onEnter = [this] { kit::call(m_args.onSubmit, m_edit->text()); };
    connect(m_decorator, &InputDecorator::tapped, this, [this] { kit::call(m_args.onTap); });
    connect(m_decorator, &InputDecorator::focusChanged, this, [this](bool focused) { kit::call(m_args.onFocusChange, focused); });
}

// QLineEdit::setText() moves the cursor to the end and clears selection and undo history. The
// comparison avoids that when an owner passes the text from onChanged straight back while the user
// is typing in the middle.
void PimInput::setText(const QString &text)
{
    if (m_edit->text() != text)
        m_edit->setText(text);
}

QString PimInput::text() const
{
    return m_edit->text();
}

// PimInputField -------------------------------------------------------------------------------

PimInputField::PimInputField(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
{
    InputDecoration d;
    d.labelText = m_args.label;
    d.hintText = m_args.hint;
    d.prefixIcon = m_args.prefixIcon;
    d.contentPadding = QMargins(m_args.contentPadding, m_args.contentPadding, m_args.contentPadding, m_args.contentPadding);
    d.borderRadius = m_args.borderRadius;
    d.border = InputDecoration::Border::outline;
    d.borderColor = QColor(0x9E, 0x9E, 0x9E);
    d.borderWidth = 0.5;
    // The disabled outline repeats the resting one, so disabling the field does not change its
    // border.
    d.disabledBorderColor = d.borderColor;
    d.disabledBorderWidth = 0.5;
    d.focusedBorderColor = Qt::black;
    d.focusedBorderWidth = 0.8;
    d.colorIconOnFocus = false;
    d.filled = m_args.filled;
    d.textPixelSize = 15;

    QWidget *editor = nullptr;
    // Exactly one of m_plain and m_edit is created here and the other stays null. The other
    // methods choose by m_plain, and lineEdit() returns null for a multi-line field.
    if (m_args.minLines > 1) {
        m_plain = new QPlainTextEdit;
        // Tab moves on to the next field instead of inserting a tab character.
        m_plain->setTabChangesFocus(true);
        // Set before the connection below, since setPlainText() emits textChanged and would report
        // the initial text as an edit.
        m_plain->setPlainText(m_args.text);
        m_plain->setInputMethodHints(Qt::ImhMultiLine);
        m_plain->document()->setDocumentMargin(0);
        const int lineHeight = QFontMetrics(appFont(d.textPixelSize)).lineSpacing();
        // Room for minLines lines at the decorated font size plus 4 pixels: 3 lines with a spacing
        // of 18 give 58. The height is fixed, so longer text scrolls inside.
        m_plain->setFixedHeight(lineHeight * m_args.minLines + 4);
        // Enter inserts a line break here, so onSubmit is not connected for this editor.
        connect(m_plain, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_settingText)
                kit::call(m_args.onChanged, m_plain->toPlainText());
        });
        editor = m_plain;
    } else {
        m_edit = new KitLineEdit;
        m_edit->setText(m_args.text);
        connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) { kit::call(m_args.onChanged, text); });
        m_edit->onEnter = [this] { kit::call(m_args.onSubmit, m_edit->text()); };
        editor = m_edit;
    }
    // Keeps the editor left to right even when the application's layout runs right to left.
    editor->setLayoutDirection(Qt::LeftToRight);
    m_decorator = new InputDecorator(editor, d);
    hostIn(this, m_decorator, editor);
    setEnabled(m_args.enabled);
    connect(m_decorator, &InputDecorator::focusChanged, this, [this](bool focused) { kit::call(m_args.onFocusChange, focused); });
}

QWidget *PimInputField::editor() const
{
    return m_plain ? static_cast<QWidget *>(m_plain) : static_cast<QWidget *>(m_edit);
}

QString PimInputField::text() const
{
    return m_plain ? m_plain->toPlainText() : m_edit->text();
}

void PimInputField::setText(const QString &text)
{
    if (m_plain) {
        // textChanged is emitted during setPlainText(), so the flag has to surround exactly this
        // call to hold back onChanged.
        m_settingText = true;
        m_plain->setPlainText(text);
        m_settingText = false;
    } else {
        m_edit->setText(text);
    }
}

// NuvTextField --------------------------------------------------------------------------------

NuvTextField::NuvTextField(Args args, QWidget *parent)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_edit(new KitLineEdit)
{
    InputDecoration d;
    d.contentPadding = QMargins(4, 16, 12, 8);
    d.border = InputDecoration::Border::underline;
    d.borderRadius = 4;
    d.borderColor = QColor(0xE0, 0xE0, 0xE0);
    d.borderWidth = 1;
    d.focusedBorderColor = QColor(0x21, 0x96, 0xF3);
    d.focusedBorderWidth = 2;
    d.disabledBorderWidth = 0;
    d.filled = false;
    d.textPixelSize = 14;

    m_edit->setText(m_args.text);
    m_decorator = new InputDecorator(m_edit, d);
    hostIn(this, m_decorator, m_edit);

    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) { kit::call(m_args.onChange, text); });
    m_edit->onEnter = [this] { kit::call(m_args.onSubmitted, m_edit->text()); };
    connect(m_decorator, &InputDecorator::focusChanged, this, [this](bool focused) { kit::call(m_args.onFocusChange, focused); });
}

QString NuvTextField::text() const
{
    return m_edit->text();
}

// Unlike PimInput::setText(), this sets the text even when it is unchanged, which moves the cursor
// to the end.
void NuvTextField::setText(const QString &text)
{
    m_edit->setText(text);
}
