#pragma once

// A line edit's input rule for a typed number: it takes what model::typedReal reads and what typing
// more could still make readable ("12,", "1.234.", "-"), and refuses an edit (a key or a paste) that
// nothing could ("1,2.3", "12a", a sixteenth digit), so the field never holds a text that is read as
// another number.

#include <QValidator>

class TypedNumberValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &pos) const override;
};
