#pragma once

#include "library/classes/json.h"
#include "library/models/field.kind.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>

// Reading and writing of the shared records. Each record lists its fields once, as a table of
// (JSON key, member) in the order of its JSON form; fromJson, toJson and the key lookup walk that table.
namespace model {

// --- one value of a service row; nullptr stands for a missing key ---
// The service sends the stated kinds; the readers also take what plainly means the same value.

// An integer; an integral real, true/false (1/0) and a text holding an integer also count.
std::optional<qint64> readInt(const Json *value);
// A real; an integer and a text holding a number ("12.5" or "12,5") also count.
std::optional<double> readReal(const Json *value);
// A text; a number or truth value is taken as its JSON text.
std::optional<QString> readText(const Json *value);
// An ISO 8601 date and time; without a zone it is local time. Unreadable text gives nothing, and
// so does a date whose written form (local time, else UTC) falls outside the years 0001-9999.
std::optional<QDateTime> readDate(const Json *value);
// Bytes from Base64 text (also from a list of numbers 0..255, the form toJson writes).
std::optional<QByteArray> readBytes(const Json *value);

// ISO 8601 with milliseconds: local time as it is, any other time in UTC with "Z".
QString dateText(const QDateTime &value);

// --- one value of a record's JSON form ---
inline Json toValue(qint64 v)
{
    return Json(std::int64_t(v));
}
inline Json toValue(double v)
{
    return Json(v);
}
inline Json toValue(bool v)
{
    return Json(v);
}
inline Json toValue(const QString &v)
{
    return Json(json::fromQString(v));
}
inline Json toValue(std::nullptr_t)
{
    return Json(nullptr);
}
Json toValue(const QDateTime &v); // null when the date is not valid
Json toValue(const QByteArray &v); // a list of numbers 0..255
template <class V> Json toValue(const std::optional<V> &v)
{
    return v ? toValue(*v) : Json(nullptr);
}

// --- the field table ---

// What fromJson gives for a real field when the row lacks it (or holds null).
enum class Missing { Nothing, Zero };

// The kind a member's type gives, unless its field names another.
template <class M> struct MemberKind;
template <> struct MemberKind<qint64> {
    static constexpr FieldKind kind = FieldKind::integer;
};
template <> struct MemberKind<double> {
    static constexpr FieldKind kind = FieldKind::decimal;
};
template <> struct MemberKind<bool> {
    static constexpr FieldKind kind = FieldKind::flag;
};
template <> struct MemberKind<QString> {
    static constexpr FieldKind kind = FieldKind::text;
};
template <> struct MemberKind<QDateTime> {
    static constexpr FieldKind kind = FieldKind::dateTime;
};
template <> struct MemberKind<QByteArray> {
    static constexpr FieldKind kind = FieldKind::picture;
};
template <> struct MemberKind<std::nullptr_t> {
    static constexpr FieldKind kind = FieldKind::text; // a member that is always null
};
template <class V> struct MemberKind<std::optional<V>> : MemberKind<V> { };

template <class T, class M> struct Field {
    std::string_view key;
    M T::*member;
    Missing missing = Missing::Nothing;
    FieldKind kind = MemberKind<M>::kind;
};

template <class T, class M> constexpr Field<T, M> field(std::string_view key, M T::*member, Missing missing = Missing::Nothing)
{
    return { key, member, missing, MemberKind<M>::kind };
}

// A field whose kind is not the one its member's type gives (money, a date, a code).
template <class T, class M> constexpr Field<T, M> field(std::string_view key, M T::*member, FieldKind kind)
{
    return { key, member, Missing::Nothing, kind };
}

// The kind of a key in a record's table; nothing for a key that is no field.
template <class Table> std::optional<FieldKind> kindOf(const Table &fields, std::string_view key)
{
    std::optional<FieldKind> out;
    std::apply([&](const auto &...f) { (void)((f.key == key ? (out = f.kind, true) : false) || ...); }, fields);
    return out;
}

inline void readField(const Json *v, qint64 &out, Missing)
{
    out = readInt(v).value_or(0);
}
inline void readField(const Json *v, double &out, Missing)
{
    out = readReal(v).value_or(0.0);
}
inline void readField(const Json *v, std::optional<qint64> &out, Missing)
{
    out = readInt(v);
}
inline void readField(const Json *v, std::optional<QString> &out, Missing)
{
    out = readText(v);
}
inline void readField(const Json *v, std::optional<QDateTime> &out, Missing)
{
    out = readDate(v);
}
inline void readField(const Json *v, std::optional<QByteArray> &out, Missing)
{
    out = readBytes(v);
}
inline void readField(const Json *v, std::optional<double> &out, Missing missing)
{
    out = readReal(v);
    if (!out && missing == Missing::Zero)
        out = 0.0;
}
// A truth value read from a row is true only for the JSON value true.
inline void readField(const Json *v, std::optional<bool> &out, Missing)
{
    out = v && v->is_bool() && v->get_bool();
}

// A record from a service row; keys the table does not name are ignored.
template <class T, class Table> T readRecord(const Json &row, const Table &fields)
{
    T record;
    const JsonObject *object = row.if_object();
    std::apply(
        [&](const auto &...f) { (readField(object ? object->if_contains(f.key) : nullptr, record.*(f.member), f.missing), ...); },
        fields);
    return record;
}

// Every field under its key, in the table's order; nothing is written as null.
template <class T, class Table> Json writeRecord(const T &record, const Table &fields)
{
    JsonObject object;
    object.reserve(std::tuple_size_v<Table>);
    std::apply([&](const auto &...f) { (object.emplace(f.key, toValue(record.*(f.member))), ...); }, fields);
    return object;
}

// The value under a key in the record's JSON form; null for a key that is no field.
template <class T, class Table> Json fieldValue(const T &record, const Table &fields, std::string_view key)
{
    Json out;
    std::apply([&](const auto &...f) { (void)((f.key == key ? (out = toValue(record.*(f.member)), true) : false) || ...); }, fields);
    return out;
}

} // namespace model
