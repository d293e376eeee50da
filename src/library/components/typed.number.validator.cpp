#include "library/components/typed.number.validator.h"

#include "library/models/field.kind.h"

QValidator::State TypedNumberValidator::validate(QString &input, int &) const
{
    if (input.trimmed().isEmpty() || !model::typedReal(input))
        return model::typedRealPrefix(input) ? Intermediate : Invalid;
    return Acceptable;
}
