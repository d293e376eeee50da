/*
 * Reads single values of a service row into optionals and writes dates and bytes as JSON. A
 * missing key and a value of an unusable kind both give an empty optional, and the field readers
 * of the record tables decide whether that becomes a default. Reading and writing are paired:
 * readDate checks the year in the form dateText writes, and readBytes accepts the number list
 * toValue makes.
 */
#include "library/models/model.helpers.h"

#include <boost/json.hpp>

#include <cmath>

using namespace Qt::StringLiterals;

namespace model {

namespace {

std::optional<double> realOfText(QString text)
{
    // A number the service or a file sends as text, not typed: "." (or ",") is its point.
    text = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

std::optional<qint64> readInt(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_bool())
        return value->get_bool() ? 1 : 0;
    if (value->is_string()) {
        const QString text = json::toQString(value->get_string()).trimmed();
        bool ok = false;
        // Tried before the real reading because a double loses digits above 2^53:
        // "9007199254740993" stays exact this way.
        const qint64 n = text.toLongLong(&ok);
        if (ok)
            return n;
        // "12.0" still names an integer; "12.5" does not.
        if (const auto d = realOfText(text))
            return json::intOf(Json(*d));
        return std::nullopt;
    }
    return json::intOf(*value);
}

std::optional<double> readReal(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return realOfText(json::toQString(value->get_string()));
    return json::numberOf(*value);
}

std::optional<QString> readText(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string())
        return json::toQString(value->get_string());
    if (value->is_number() || value->is_bool())
        return json::textOf(*value);
    // Null, lists and objects have no text form here.
    return std::nullopt;
}

std::optional<QDateTime> readDate(const Json *value)
{
    if (!value || !value->is_string())
        return std::nullopt;
    const QDateTime d = QDateTime::fromString(json::toQString(value->get_string()).trimmed(), Qt::ISODateWithMs);
    if (!d.isValid())
        return std::nullopt;
    // Written back as it stands (local time) or in UTC: a year outside 0001-9999 there would be
    // text that reads back as no date.
    const int year = (d.timeSpec() == Qt::LocalTime ? d : d.toUTC()).date().year();
    // "0001-01-01T00:00:00+03:00" is valid as read, but in UTC it falls before year 1 and is
    // refused.
    if (year < 1 || year > 9999)
        return std::nullopt;
    return d;
}

std::optional<QByteArray> readBytes(const Json *value)
{
    if (!value)
        return std::nullopt;
    if (value->is_string()) {
        // Line breaks and spaces of wrapped Base64 are skipped.
        QByteArray text;
        for (const char c : value->get_string())
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
                text.append(c);
        // Without the abort flag, stray characters would be skipped and wrong bytes returned; this
        // is why the blanks are taken out first.
        auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return *decoded;
    }
    if (value->is_array()) {
        QByteArray bytes;
        bytes.reserve(qsizetype(value->get_array().size()));
        for (const Json &item : value->get_array()) {
            const auto n = json::intOf(item);
            // One item out of range drops the whole list, not just that byte.
            if (!n || *n < 0 || *n > 255)
                return std::nullopt;
            bytes.append(char(*n));
        }
        return bytes;
    }
    return std::nullopt;
}

QString dateText(const QDateTime &value)
{
    // Written without a zone mark, which readDate takes as local time again. Other times are
    // converted: 12:00 at +03:00 becomes 09:00 with "Z".
    if (value.timeSpec() == Qt::LocalTime)
        return value.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s);
    return value.toUTC().toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_s) + u'Z';
}

Json toValue(const QDateTime &v)
{
    // An invalid date would give an empty text, so null is written instead.
    return v.isValid() ? toValue(dateText(v)) : Json(nullptr);
}

Json toValue(const QByteArray &v)
{
    JsonArray list;
    list.reserve(size_t(v.size()));
    // Where char is signed, byte 200 is held as -56; the cast brings back 200, inside the range
    // readBytes accepts.
    for (const char c : v)
        list.emplace_back(std::int64_t(static_cast<unsigned char>(c)));
    return list;
}

} // namespace model
