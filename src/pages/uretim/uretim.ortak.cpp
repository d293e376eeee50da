/*
 * Reads a typed quantity through the decimal field rule, passing on a failed read.
 */
#include "pages/uretim/uretim.ortak.h"

#include "library/models/field.kind.h"

std::optional<double> miktarOku(const QString &text)
{
    const std::optional<Json> v = model::valueOfText(FieldKind::decimal, text);
    return v ? json::numberOf(*v) : std::nullopt;
}
