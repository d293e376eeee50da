/*
 * Turns loosely typed JSON members into plain values and builds the replies that are sent back.
 * The readers fall back instead of failing: intIn() to an empty optional, the others to 0, an
 * empty text or false, so intIn() alone tells a missing member from a zero. Both of its forms
 * share intValue(), truthy() compares text through fold(), and notFound() goes through refused().
 * Nothing here keeps state between calls.
 */
#include "servis/rows.h"

#include <boost/json.hpp>

#include <cmath>

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

std::optional<qint64> intValue(const Json *v)
{
    if (!v)
        return std::nullopt;
    // A flag column reads true as 1 and false as 0, as the service's does.
    if (v->is_bool())
        return v->get_bool() ? 1 : 0;
    if (v->is_string()) {
        bool ok = false;
        // The whole trimmed text has to be a number: " 7 " gives 7, while "7.5" and an empty text
        // leave ok false and give nothing.
        const qint64 n = json::toQString(v->as_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return json::intOf(*v);
}

} // namespace

std::optional<qint64> intIn(const Json &object, std::string_view key)
{
    return intValue(json::member(object, key));
}

std::optional<qint64> intIn(const JsonObject &row, std::string_view key)
{
    return intValue(row.if_contains(key));
}

double realIn(const Json &object, std::string_view key)
{
    const Json *v = json::member(object, key);
    return v ? json::numberOf(*v).value_or(0.0) : 0.0;
}

double realIn(const JsonObject &row, std::string_view key)
{
    const Json *v = row.if_contains(key);
    return v ? json::numberOf(*v).value_or(0.0) : 0.0;
}

QString textIn(const JsonObject &row, std::string_view key)
{
    const Json *v = row.if_contains(key);
    return v && v->is_string() ? json::toQString(v->as_string()) : QString();
}

qint64 rowId(const JsonObject &row)
{
    const Json *v = row.if_contains("id");
    return v ? json::intOf(*v).value_or(0) : 0;
}

bool truthy(const Json *v)
{
    if (!v)
        return false;
    if (v->is_bool())
        return v->as_bool();
    if (auto n = json::intOf(*v))
        return *n != 0;
    if (v->is_string())
        return fold(json::toQString(v->as_string())) == u"true"_s;
    return false;
}

QString fold(QString s)
{
    // Comes before toLower(), which would turn U+0130 into "i" plus a combining dot and leave
    // U+0131 as it is. Removing U+0307 afterwards lets a decomposed "İ" meet the plain "i" too.
    s.replace(QChar(0x0130), u'i').replace(QChar(0x0131), u'i').replace(u'I', u'i');
    s = s.toLower();
    s.remove(QChar(0x0307));
    return s;
}

double round2(double v)
{
    return std::round(v * 100.0) / 100.0;
}

Json textOrNull(const QString &text)
{
    return text.isEmpty() ? Json(nullptr) : Json(json::fromQString(text));
}

JsonObject withMembers(std::initializer_list<const char *> keys, const JsonObject &given)
{
    JsonObject row;
    for (const char *k : keys) {
        const auto it = given.find(k);
        row[k] = it == given.end() ? Json(nullptr) : it->value();
    }
    for (const auto &kv : given) {
        // Keeps what the first pass placed: keys {id, durum} with {depoId: 1, id: 5} give {id: 5,
        // durum: null, depoId: 1}.
        if (!row.contains(kv.key()))
            row[kv.key()] = kv.value();
    }
    return row;
}

Reply refused(const QString &message)
{
    return Reply::envelope(nullptr, 1, message);
}

Reply notFound()
{
    return refused(u"Kayıt bulunamadı."_s);
}

Reply deleteReply(bool ok, const QString &message)
{
    JsonObject o;
    o["resultCode"] = ok ? 0 : 1;
    // Empty on success; the text then goes out in "message" alone.
    o["resultMessage"] = ok ? boost::json::string() : json::fromQString(message);
    if (ok)
        o["resultObject"] = true;
    o["isSuccess"] = ok;
    o["message"] = json::fromQString(message);
    return Reply::json(o);
}

Reply pngReply(const QColor &colour)
{
    QImage image(96, 72, QImage::Format_RGB32);
    image.fill(colour);
    Reply reply;
    QBuffer buffer(&reply.body);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    reply.contentType = "image/png";
    return reply;
}

} // namespace servis
