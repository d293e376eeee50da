#pragma once

// The input rule of a field that takes a typed number, in one place for every such field. It
// refuses an edit (a key or a paste) that brings a character the field cannot take: anything but
// digits, plus "." and "," for a real and "-" where the number may be negative, or a character past
// its length. A refused edit changes nothing and is said so at once (a snack bar naming what the
// field takes), so nothing typed is dropped unseen. The rule never judges the order of what it
// takes: "1,2.3" stays as typed, and the whole text is read (model::typedReal) or refused where the
// number is used, never taken as another number ("1 500" never becomes 1, nor "1,250.00" 1.25).

#include <QValidator>

class QLineEdit;

class TypedNumberValidator : public QValidator {
    Q_OBJECT
public:
    struct Rule {
        bool whole = false; // digits only, no decimal mark
        bool negative = false; // "-" is taken
        int maxLength = 0; // above 0: no longer text can be typed
    };

    TypedNumberValidator(Rule rule, QLineEdit *edit);

    const Rule &rule() const { return m_rule; }
    // Acceptable while every character is one the field takes, else Invalid.
    State validate(QString &input, int &pos) const override;
    // What a refused edit says: what the field takes.
    QString refusal() const;
    // The last edit refused; empty once the owner set that text (which a line edit keeps).
    const QString &refused() const { return m_refused; }

private:
    bool takes(QChar c) const;

    Rule m_rule;
    QString m_previous; // the text before the edit being validated
    mutable QString m_refused;
};

// Puts the rule on the line edit; a refused edit is told with a snack bar "Uyarı".
TypedNumberValidator *guardNumberInput(QLineEdit *edit, TypedNumberValidator::Rule rule);
