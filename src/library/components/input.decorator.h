#pragma once

// The look shared by the kit's text fields: fill, outline or underline per state, a label that
// floats when the field is focused or holds text, the hint, leading and trailing icons and the
// inner padding, drawn around one editor (QLineEdit, QPlainTextEdit or QComboBox).

#include "library/components/icons.h"

#include <QColor>
#include <QLineEdit>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace kit {
// The palette of the kit's fields; the accent is the seed of the colour scheme.
inline const QColor accent { 0x15, 0x65, 0xC0 };
inline const QColor ink { 0x1C, 0x1B, 0x1F }; // enabled text
inline const QColor grey { 0x75, 0x75, 0x75 }; // labels
inline const QColor disabledText { 0x9E, 0x9E, 0x9E };
inline const QColor lightGrey { 0xBD, 0xBD, 0xBD }; // disabled icons and arrows
inline const QColor lavender { 0xF4, 0xF2, 0xFC }; // enabled fill
inline const QColor lavenderBorder { 0xE3, 0xDF, 0xF5 };
inline const QColor disabledFill { 0xF2, 0xF2, 0xF2 };
inline const QColor disabledBorder { 0xE2, 0xE2, 0xE2 };

// Calls an owner's callback, if any, through a copy: the callback may well close the view that
// holds it.
template <class F, class... A> void call(const F &callback, A &&...args)
{
    if (callback) {
        const F copy = callback;
        copy(std::forward<A>(args)...);
    }
}
} // namespace kit

struct InputDecoration {
    enum class Border { none, outline, underline };

    QString labelText {}; // floating label; empty: none
    QString hintText {}; // shown while the field is empty (and, with a label, focused)
    IconGlyph prefixIcon {};
    IconGlyph suffixIcon {};
    std::function<void()> onSuffixIconTap {}; // makes the trailing icon a button
    int iconSize = 20;
    int iconAreaWidth = 48;
    QColor iconColor = kit::grey; // enabled icons; the focused prefix takes the focused border colour
    QColor disabledIconColor = kit::lightGrey;
    bool colorIconOnFocus = true;

    bool filled = false;
    QColor fillColor = kit::lavender;
    QColor disabledFillColor = kit::disabledFill;
    QMargins contentPadding { 12, 12, 12, 12 };

    Border border = Border::outline;
    qreal borderRadius = 8;
    QColor borderColor { 0x9E, 0x9E, 0x9E }; // enabled, not focused; transparent: none
    qreal borderWidth = 1;
    QColor focusedBorderColor = kit::accent;
    qreal focusedBorderWidth = 2;
    QColor disabledBorderColor = kit::disabledBorder;
    qreal disabledBorderWidth = 1;

    int textPixelSize = 15;
    QFont::Weight textWeight = QFont::Normal;
    QColor textColor = kit::ink;
    QColor disabledTextColor = kit::disabledText;
    Qt::Alignment textAlignment = Qt::AlignLeft;
    int labelPixelSize = 13; // resting label; the floating label is smaller
    QColor labelColor = kit::grey;
    QColor focusedLabelColor {}; // invalid: labelColor
    QColor hintColor { 0x75, 0x75, 0x75, 0x80 };
};

// Hosts the editor and paints the decoration around it. Clicking anywhere on it focuses the
// editor (and opens a combo box).
class InputDecorator : public QWidget {
    Q_OBJECT
public:
    InputDecorator(QWidget *editor, InputDecoration decoration, QWidget *parent = nullptr);
    ~InputDecorator() override;

    const InputDecoration &decoration() const { return m_decoration; }
    void setDecoration(InputDecoration decoration);
    void setLabelText(const QString &text);
    void setHintText(const QString &text);
    void setPrefixIcon(const IconGlyph &icon);
    // A label that always floats (select fields show their hint under it).
    void setLabelAlwaysFloats(bool on);

    QWidget *editor() const { return m_editor; }
    bool editorHasFocus() const { return m_focused; }
    // The hint as the editor shows it now (empty while hidden under a resting label).
    QString visibleHint() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Focus entered or left the editor (window and popup switches are not changes of focus).
    void focusChanged(bool hasFocus);
    // A mouse click released on the field.
    void tapped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isEmpty() const;
    bool labelFloats() const;
    void updateFloat(bool animate);
    void applyEditorStyle();
    void refreshHiddenTextBullet();
    void updateHint();
    void layoutEditor();
    int floatingLabelHeight() const;
    int editorHeight() const;
    QRectF boxRect() const;
    QRect suffixRect() const;

    QPointer<QWidget> m_editor;
    InputDecoration m_decoration {};
    bool m_focused = false;
    bool m_alwaysFloat = false;
    qreal m_floatProgress = 0; // 0 resting, 1 floating
    QVariantAnimation *m_floatAnimation;
    bool m_pressed = false;
};

// A frameless line edit whose Enter, when onEnter is set, goes to onEnter only (and not on to
// the parent); a held Enter calls it once.
class KitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onEnter {};

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
