#pragma once

// The kit's small text-entry controls. Each owns its editor; the owner reads and sets the text
// through the control. Callbacks left empty do nothing.
//
//   PimInput      one-line form field, decorated by its owner; shows the text its owner sets.
//   PimInputField outlined field with a floating label, a hint and a leading icon.
//   NuvTextField  compact underlined field whose Enter hands the text to its owner.

#include "library/components/input.decorator.h"

#include <QWidget>

#include <functional>

class QPlainTextEdit;

class PimInput : public QWidget {
    Q_OBJECT
public:
    struct Args {
        InputDecoration decoration {}; // used unchanged
        bool isPassword = false; // bullets in place of the letters
        QString text {}; // initial text
        std::function<void(const QString &)> onChanged {}; // the whole text after every edit
        std::function<void()> onTap {}; // a click on the field
        std::function<void(const QString &)> onSubmit {}; // Enter, with the text
        std::function<void(bool)> onFocusChange {}; // focus gained (true) or lost (false)
    };

    explicit PimInput(Args args, QWidget *parent = nullptr);

    // The field shows the text, in place of what was typed (no onChanged). A text equal to what
    // the field shows leaves the field and its cursor alone.
    void setText(const QString &text);
    // What the field shows now.
    QString text() const;

    void setOnChanged(std::function<void(const QString &)> f) { m_args.onChanged = std::move(f); }
    void setOnTap(std::function<void()> f) { m_args.onTap = std::move(f); }
    void setOnSubmit(std::function<void(const QString &)> f) { m_args.onSubmit = std::move(f); }
    void setOnFocusChange(std::function<void(bool)> f) { m_args.onFocusChange = std::move(f); }

    QLineEdit *lineEdit() const { return m_edit; }
    InputDecorator *decorator() const { return m_decorator; }

private:
    Args m_args;
    KitLineEdit *m_edit;
    InputDecorator *m_decorator;
};

class PimInputField : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString label {};
        QString hint {};
        IconGlyph prefixIcon {};
        QString text {}; // initial text
        int contentPadding = 24; // on all four sides of the text
        qreal borderRadius = 8;
        bool enabled = true;
        bool filled = false;
        int minLines = 1; // more than 1: a multi-line field of at least that many lines
        std::function<void(const QString &)> onChanged {};
        std::function<void(const QString &)> onSubmit {}; // Enter (one-line field)
        std::function<void(bool)> onFocusChange {};
    };

    explicit PimInputField(Args args, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text); // no onChanged

    void setOnChanged(std::function<void(const QString &)> f) { m_args.onChanged = std::move(f); }
    void setOnSubmit(std::function<void(const QString &)> f) { m_args.onSubmit = std::move(f); }
    void setOnFocusChange(std::function<void(bool)> f) { m_args.onFocusChange = std::move(f); }

    // The editor: a QLineEdit, or a QPlainTextEdit when minLines > 1.
    QWidget *editor() const;
    QLineEdit *lineEdit() const { return m_edit; }
    InputDecorator *decorator() const { return m_decorator; }

private:
    Args m_args;
    KitLineEdit *m_edit = nullptr;
    QPlainTextEdit *m_plain = nullptr;
    bool m_settingText = false;
    InputDecorator *m_decorator;
};

class NuvTextField : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString text {}; // initial text
        std::function<void(const QString &)> onSubmitted {}; // Enter, with the text (also when empty)
        std::function<void(const QString &)> onChange {}; // the whole text after every edit
        std::function<void(bool)> onFocusChange {};
    };

    explicit NuvTextField(Args args, QWidget *parent = nullptr);

    QString text() const;
    void setText(const QString &text); // no onChange

    void setOnSubmitted(std::function<void(const QString &)> f) { m_args.onSubmitted = std::move(f); }
    void setOnChange(std::function<void(const QString &)> f) { m_args.onChange = std::move(f); }
    void setOnFocusChange(std::function<void(bool)> f) { m_args.onFocusChange = std::move(f); }

    QLineEdit *lineEdit() const { return m_edit; }
    InputDecorator *decorator() const { return m_decorator; }

private:
    Args m_args;
    KitLineEdit *m_edit;
    InputDecorator *m_decorator;
};
