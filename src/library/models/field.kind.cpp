#include "library/models/field.kind.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace model {

bool isWhole(FieldKind kind)
{
    return kind == FieldKind::integer || kind == FieldKind::choice;
}

bool isReal(FieldKind kind)
{
    return kind == FieldKind::decimal || kind == FieldKind::money;
}

bool isNumeric(FieldKind kind)
{
    return isWhole(kind) || isReal(kind);
}

QString inputText(const Json *value)
{
    if (!value || value->is_null())
        return {};
    return json::textOf(*value);
}

namespace {

bool signedDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (!(ch >= u'0' && ch <= u'9') && !(i == 0 && (ch == u'-' || ch == u'+') && text.size() > 1))
            return false;
    }
    return true;
}

// A real from text with "." or "," as its point; digits, sign and exponent only.
std::optional<double> realOf(QString text)
{
    text.replace(u',', u'.');
    if (text.isEmpty())
        return std::nullopt;
    for (const QChar ch : text) {
        if (!(ch >= u'0' && ch <= u'9') && ch != u'.' && ch != u'-' && ch != u'+' && ch != u'e' && ch != u'E')
            return std::nullopt;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<Json> valueOfText(FieldKind kind, const QString &text, const Json &emptyValue)
{
    const QString t = isNumeric(kind) ? text.trimmed() : text;
    if (t.isEmpty())
        return emptyValue;
    if (isWhole(kind)) {
        if (!signedDigits(t))
            return std::nullopt;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
        return Json(n);
    }
    if (isReal(kind)) {
        const std::optional<double> d = realOf(t);
        if (!d)
            return std::nullopt;
        return Json(*d);
    }
    return Json(json::fromQString(t));
}

Json importValue(FieldKind kind, const std::optional<QString> &cell)
{
    if (!cell)
        return nullptr;
    if (isWhole(kind)) {
        QString text = *cell;
        text.remove(u"NULL"_s);
        text = text.trimmed();
        if (!signedDigits(text))
            return nullptr;
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? Json(n) : Json(nullptr);
    }
    if (isReal(kind)) {
        QString text = *cell;
        text.replace(u',', u'.');
        text.remove(u"NULL"_s);
        const std::optional<double> d = realOf(text.trimmed());
        return d ? Json(*d) : Json(nullptr);
    }
    if (cell->isEmpty() || *cell == u"NULL"_s)
        return nullptr;
    return json::fromQString(*cell);
}

} // namespace model
