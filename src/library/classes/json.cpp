#include "library/classes/json.h"

#include <boost/json.hpp>

#include <charconv>
#include <cmath>

namespace json {

std::optional<Json> parse(std::string_view text, std::string *error)
{
    boost::system::error_code ec;
    boost::json::parse_options options;
    options.allow_invalid_utf8 = true;
    Json value = boost::json::parse(text, ec, {}, options);
    if (ec) {
        if (error)
            *error = ec.message();
        return std::nullopt;
    }
    return value;
}

std::optional<Json> parse(const QByteArray &text, std::string *error)
{
    return parse(std::string_view(text.constData(), size_t(text.size())), error);
}

std::string realText(double value)
{
    if (!std::isfinite(value))
        throw WriteError("NaN and infinities have no JSON text");
    char buf[64];
    const double mag = std::fabs(value);
    // Plain digits between 1e-6 and 1e21, exponent form outside, as the service writes them.
    const bool plain = mag == 0.0 || (mag >= 1e-6 && mag < 1e21);
    auto res = std::to_chars(buf, buf + sizeof buf, value, plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buf, res.ptr);
    if (plain) {
        if (text.find('.') == std::string::npos)
            text += ".0";
        return text;
    }
    // "1e+21" / "1.5e-7": no leading zeros in the exponent, an explicit "+".
    const auto e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    char sign = '+';
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
        sign = exponent[0];
        exponent.erase(0, 1);
    }
    while (exponent.size() > 1 && exponent[0] == '0')
        exponent.erase(0, 1);
    return mantissa + 'e' + sign + exponent;
}

namespace {

void writeString(std::string &out, std::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    out += '"';
}

void writeValue(std::string &out, const Json &v)
{
    switch (v.kind()) {
    case boost::json::kind::null: out += "null"; break;
    case boost::json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case boost::json::kind::int64: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v.get_int64());
        out.append(buf, r.ptr);
        break;
    }
    case boost::json::kind::uint64: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v.get_uint64());
        out.append(buf, r.ptr);
        break;
    }
    case boost::json::kind::double_: out += realText(v.get_double()); break;
    case boost::json::kind::string: writeString(out, v.get_string()); break;
    case boost::json::kind::array: {
        out += '[';
        bool first = true;
        for (const Json &item : v.get_array()) {
            if (!first)
                out += ',';
            first = false;
            writeValue(out, item);
        }
        out += ']';
        break;
    }
    case boost::json::kind::object: {
        out += '{';
        bool first = true;
        for (const auto &member : v.get_object()) {
            if (!first)
                out += ',';
            first = false;
            writeString(out, member.key());
            out += ':';
            writeValue(out, member.value());
        }
        out += '}';
        break;
    }
    }
}

} // namespace

std::string write(const Json &value)
{
    std::string out;
    writeValue(out, value);
    return out;
}

QByteArray writeBytes(const Json &value)
{
    const std::string text = write(value);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString writeText(const Json &value)
{
    return QString::fromUtf8(writeBytes(value));
}

QString textOf(const Json &value)
{
    if (value.is_string())
        return toQString(value.get_string());
    return writeText(value);
}

QString toQString(const boost::json::string &s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QString toQString(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

boost::json::string fromQString(const QString &s)
{
    const QByteArray utf8 = s.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

const Json *member(const Json &value, std::string_view key)
{
    if (const auto *object = value.if_object())
        return object->if_contains(key);
    return nullptr;
}

QString stringOr(const Json &object, std::string_view key, const QString &fallback)
{
    const Json *v = member(object, key);
    if (v && v->is_string())
        return toQString(v->get_string());
    return fallback;
}

std::optional<qint64> intOf(const Json &value)
{
    if (value.is_int64())
        return value.get_int64();
    if (value.is_uint64() && value.get_uint64() <= uint64_t(INT64_MAX))
        return qint64(value.get_uint64());
    if (value.is_double()) {
        const double d = value.get_double();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.2e18)
            return qint64(d);
    }
    return std::nullopt;
}

std::optional<double> numberOf(const Json &value)
{
    if (value.is_int64())
        return double(value.get_int64());
    if (value.is_uint64())
        return double(value.get_uint64());
    if (value.is_double())
        return value.get_double();
    return std::nullopt;
}

} // namespace json
