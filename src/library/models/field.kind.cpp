/*
 * Sorts field kinds into whole, real and other ones and turns text into JSON values by that rule.
 * Typed text goes through valueOfText and, for real kinds, typedReal, where a point may group
 * thousands; spreadsheet cells go through importValue and realOf, where it is always the decimal
 * mark. So "1.500" is 1500 when typed but 1.5 when imported. Unreadable typed text gives no value
 * at all, which keeps it apart from an empty input, while an unreadable cell becomes null.
 */
#include "library/models/field.kind.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace model {

// A choice counts as whole, so its text must be digits as well.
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

// Checks the form only: a lone sign fails, and a number too long for qint64 passes and is left to
// toLongLong.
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

bool digitsOnly(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

// A whole part written in groups of thousands: one to three digits, not led by a zero, then ".ddd" once or more.
bool groupedWhole(QStringView text)
{
    const qsizetype first = text.indexOf(u'.');
    // "1.234.567" has its first point at 1 and 8 characters from there on, two full groups of
    // four. "1.5" has 2 left and fails, as does "1234.567" with four leading digits.
    if (first < 1 || first > 3 || text[0] == u'0' || (text.size() - first) % 4 != 0)
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool point = i >= first && (i - first) % 4 == 0;
        if (point ? text[i] != u'.' : !(text[i] >= u'0' && text[i] <= u'9'))
            return false;
    }
    return true;
}

// The file's reader: a real from text with "." or "," as its point; digits, sign and exponent only.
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

std::optional<double> typedReal(QStringView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative)
        text = text.mid(1);
    const qsizetype comma = text.indexOf(u',');
    QStringView whole = comma < 0 ? text : text.left(comma);
    QStringView fraction = comma < 0 ? QStringView() : text.mid(comma + 1);
    if (comma >= 0 && !digitsOnly(fraction))
        return std::nullopt; // a second comma, a point after the comma, or no digit after it
    // The order of the tests decides: grouping comes before the decimal point, so "1.500" gives
    // the digits 1500, while "0.125" fails as a group and is split at its point.
    QString wholeDigits;
    if (digitsOnly(whole)) {
        wholeDigits = whole.toString();
    } else if (groupedWhole(whole)) {
        wholeDigits = whole.toString().remove(u'.');
    } else if (comma < 0 && whole.count(u'.') == 1) {
        // A point that cannot group thousands is the decimal point.
        const qsizetype point = whole.indexOf(u'.');
        // Taken before whole is cut, since both are views of the same text.
        fraction = whole.mid(point + 1);
        whole = whole.left(point);
        if (!digitsOnly(whole) || !digitsOnly(fraction))
            return std::nullopt;
        wholeDigits = whole.toString();
    } else {
        return std::nullopt;
    }
    // The digits that carry the value: no leading zeros, no trailing zeros of the fraction.
    QString significant = wholeDigits + fraction.toString();
    // The size test protects the whole part: "12,500" shrinks to "125", but "100" keeps its zeros.
    while (significant.endsWith(u'0') && significant.size() > wholeDigits.size())
        significant.chop(1);
    qsizetype zeros = 0;
    while (zeros < significant.size() && significant[zeros] == u'0')
        ++zeros;
    if (significant.size() - zeros > 15)
        return std::nullopt;
    // Rebuilt with a point and no groups, the form from_chars reads: "1.234,50" becomes "1234.50".
    const std::string c
        = wholeDigits.toStdString() + (fraction.isEmpty() ? std::string() : "." + fraction.toString().toStdString());
    double value = 0;
    const auto [end, error] = std::from_chars(c.data(), c.data() + c.size(), value);
    if (error != std::errc() || end != c.data() + c.size() || !std::isfinite(value))
        return std::nullopt;
    // A text of zeros only is a true 0 and passes.
    if (value < std::numeric_limits<double>::min() && zeros < significant.size())
        return std::nullopt; // digits too small for a double: it would read as 0
    // Adding 0.0 turns the negative zero of "-0" into a plain 0.
    return negative ? -value + 0.0 : value;
}

bool typedRealPrefix(QStringView text)
{
    // Three more zeros complete any start of a number: a mark, a group, a sign.
    for (const QStringView tail : { u"", u"0", u"00", u"000" }) {
        // "1.234." needs all three zeros, becoming "1.234.000"; "12," is complete with one.
        if (typedReal(QString(text.toString() + tail)))
            return true;
    }
    return false;
}

std::optional<Json> valueOfText(FieldKind kind, const QString &text, const Json &emptyValue)
{
    // Text kinds keep their blanks, so blanks alone are a value there but an empty input for a
    // number.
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
        const std::optional<double> d = typedReal(t);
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
        // Removed wherever it stands in the cell; if nothing is left, signedDigits fails and the
        // cell gives null.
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
    // Unlike in the numeric kinds, the cell must be exactly "NULL", and blanks are kept.
    if (cell->isEmpty() || *cell == u"NULL"_s)
        return nullptr;
    return json::fromQString(*cell);
}

} // namespace model
