#pragma once

#include "library/models/model.helpers.h"

#include <cmath>
#include <string_view>
#include <tuple>

// Reading rules of the restaurant records: a value of the wrong kind reads as absent (never as a
// guess), integers take any JSON number truncated toward zero unless a field asks for a JSON integer,
// texts take the text form of a number or truth value. toJson writes every key, absent ones as null.
namespace cr {

enum class Read {
    number, // any JSON number, a fraction truncated toward zero
    integer, // only a JSON integer
};

template <class T, class M> struct Field {
    std::string_view key;
    M T::*member;
    Read read = Read::number;
};

template <class T, class M> constexpr Field<T, M> field(std::string_view key, M T::*member, Read read = Read::number)
{
    return { key, member, read };
}

inline std::optional<qint64> readInt(const Json *v, Read read)
{
    if (!v || (v->is_double() && read != Read::number))
        return std::nullopt;
    return json::truncatedInt(*v);
}

inline void readField(const Json *v, qint64 &out, Read read)
{
    out = readInt(v, read).value_or(0);
}
inline void readField(const Json *v, std::optional<qint64> &out, Read read)
{
    out = readInt(v, read);
}
inline void readField(const Json *v, double &out, Read)
{
    out = v ? json::numberOf(*v).value_or(0.0) : 0.0;
}
inline void readField(const Json *v, std::optional<double> &out, Read)
{
    out = v ? json::numberOf(*v) : std::nullopt;
}
inline void readField(const Json *v, std::optional<QString> &out, Read)
{
    out = model::readText(v);
}
inline void readField(const Json *v, std::optional<QDateTime> &out, Read)
{
    out = model::readDate(v);
}

template <class T, class Table> T read(const Json &row, const Table &fields)
{
    T record;
    const JsonObject *object = row.if_object();
    std::apply([&](const auto &...f) { (readField(object ? object->if_contains(f.key) : nullptr, record.*(f.member), f.read), ...); },
               fields);
    return record;
}

template <class T, class Table> Json write(const T &record, const Table &fields)
{
    JsonObject object;
    object.reserve(std::tuple_size_v<Table>);
    std::apply([&](const auto &...f) { (object.emplace(f.key, model::toValue(record.*(f.member))), ...); }, fields);
    return object;
}

} // namespace cr
