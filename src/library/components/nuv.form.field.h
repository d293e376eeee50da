#pragma once

// NuvFormField: the card-style input row of the editor forms, drawn as a text field, a drop-down
// choice or an on/off toggle. The owner holds the values: a choice or a toggle reports the new
// value through its callback and keeps showing the old one until the owner sets the new one
// (setSelectValue / setToggleValue), which it normally does in the callback. A required field only
// shows " *" after its label; it checks nothing.
//
//   auto *ad = new NuvFormField({.label = u"Kasa Adı"_s, .icon = u"point_of_sale"_s,
//                                .hint = u"Örn: Ana Kasa"_s, .isRequired = true});
//   auto *durum = new NuvFormField({.label = u"Kasa Durumu"_s, .icon = u"toggle_on"_s,
//                                   .fieldType = NuvFormField::FieldType::toggle,
//                                   .toggleValue = aktif == 1});
//   durum->setOnToggleChanged([this, durum](bool on) { aktif = on ? 1 : 0; durum->setToggleValue(on); });

#include "library/classes/json.h"
#include "library/components/input.decorator.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QVariantAnimation;

// The small animated switch of the toggle field. It shows `value`; a click, Space or Enter asks
// for the opposite through onChanged and changes nothing itself. Without onChanged it is inert.
class NuvSwitch : public QWidget {
    Q_OBJECT
public:
    explicit NuvSwitch(bool value = false, std::function<void(bool)> onChanged = {}, QWidget *parent = nullptr);

    bool value() const { return m_value; }
    void setValue(bool value); // animates to the new position
    void setOnChanged(std::function<void(bool)> onChanged);
    bool isInert() const { return !m_onChanged; }
    // 0 off .. 1 on, as drawn now.
    qreal position() const { return m_position; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void tap();
    void updateFocusPolicy();

    bool m_value;
    std::function<void(bool)> m_onChanged {};
    qreal m_position;
    QVariantAnimation *m_animation;
    bool m_pressed = false;
};

class NuvFormField : public QWidget {
    Q_OBJECT
public:
    enum class FieldType { text, select, toggle };
    // Kind of text expected; a hint to input methods only, nothing is filtered.
    enum class KeyboardType { text, number, decimal, phone, email, url, multiline };

    using ItemLabel = std::function<QString(const QVariant &entry)>;
    using ItemValue = std::function<QVariant(const QVariant &entry)>;

    // Every argument by name, in this order (designated initialisers). Every member has an
    // initialiser, so any can be left out without a warning.
    struct Args {
        QString label {};
        IconGlyph icon {};
        QString hint {}; // null: none (a select shows "Seçiniz")
        bool isRequired = false; // " *" after the label, nothing more
        FieldType fieldType = FieldType::text;
        bool enabled = true; // false: shows its value, takes no focus, reports no change

        // text
        QString text {}; // the starting text
        KeyboardType keyboardType = KeyboardType::text;
        int maxLength = 0; // above 0: no longer text can be typed; no counter is shown
        int maxLines = 1; // visible lines; above 1 a multi-line field (Enter: new line)
        bool obscureText = false; // "•" for every letter (one line only)
        std::function<void(const QString &)> onChanged {}; // the whole text after every edit

        // select
        QVariant selectValue {}; // invalid: nothing chosen
        QVariantList items {}; // entries of any kind; see rowsOf() for service rows
        ItemLabel itemLabel {}; // empty: the entry's own text
        ItemValue itemValue {}; // empty: the entry itself
        std::function<void(const QVariant &)> onSelectChanged {};

        // toggle
        bool toggleValue = false;
        std::function<void(bool)> onToggleChanged {}; // empty: the toggle ignores clicks and keys
        QString activeText {}; // null: "Aktif"
        QString passiveText {}; // null: "Pasif"
    };

    explicit NuvFormField(Args args, QWidget *parent = nullptr);

    FieldType fieldType() const { return m_args.fieldType; }

    // All kinds.
    void setLabel(const QString &label);
    QString label() const { return m_args.label; }
    // The label as shown, with " *" when required.
    QString labelText() const;
    void setRequired(bool required);
    bool isRequired() const { return m_args.isRequired; }
    void setIcon(const IconGlyph &icon);
    void setHint(const QString &hint);
    // The hint as the field shows it now (empty while a value or text hides it).
    QString hintText() const;
    void setFieldEnabled(bool enabled); // same as setEnabled

    // Text kind.
    QString text() const;
    void setText(const QString &text); // no onChanged
    void selectAll();
    void setOnChanged(std::function<void(const QString &)> f) { m_args.onChanged = std::move(f); }
    // What the field shows ("•" per letter when obscured).
    QString displayText() const;
    // The editors, for focus and selection; set the text through setText.
    QLineEdit *lineEdit() const { return m_line; } // one-line fields
    QPlainTextEdit *plainTextEdit() const { return m_plain; } // multi-line fields

    // Select kind.
    void setItems(const QVariantList &items, ItemLabel itemLabel = {}, ItemValue itemValue = {});
    QVariant selectValue() const { return m_args.selectValue; }
    void setSelectValue(const QVariant &value);
    void setOnSelectChanged(std::function<void(const QVariant &)> f) { m_args.onSelectChanged = std::move(f); }
    int itemCount() const;
    QString itemText(int index) const;
    QVariant itemValueAt(int index) const;
    // The chosen entry's text, or the hint when nothing (or nothing offered) is chosen.
    QString selectText() const;
    QComboBox *comboBox() const { return m_combo; }

    // Toggle kind.
    bool toggleValue() const { return m_args.toggleValue; }
    void setToggleValue(bool value);
    void setOnToggleChanged(std::function<void(bool)> f);
    void setStateTexts(const QString &activeText, const QString &passiveText);
    // "Aktif"/"Pasif" or the given texts, per toggleValue.
    QString stateText() const;
    NuvSwitch *toggleSwitch() const { return m_switch; }

    // Service rows as select entries, and readers for itemLabel/itemValue: a key of a row (a Json
    // object) or of a QVariantMap. Integers come back as qint64, texts as QString.
    static QVariantList rowsOf(const JsonArray &rows);
    static Json rowOf(const QVariant &entry);
    static ItemLabel labelKey(std::string_view key);
    static ItemValue valueKey(std::string_view key);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildText();
    void buildSelect();
    void buildToggle();
    void refreshLabel();
    void refreshItems();
    void syncSelection();
    void refreshToggle();
    void onComboActivated(int index);
    void toggleRowTapped();

    Args m_args;
    InputDecorator *m_decorator = nullptr;
    QLineEdit *m_line = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    QComboBox *m_combo = nullptr;
    QVariantList m_values {}; // per combo entry
    // toggle
    QWidget *m_toggleRow = nullptr;
    QLabel *m_tile = nullptr;
    QLabel *m_toggleLabel = nullptr;
    QLabel *m_stateLabel = nullptr;
    NuvSwitch *m_switch = nullptr;
    bool m_rowPressed = false;
};
