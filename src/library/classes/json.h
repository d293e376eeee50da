#pragma once

#include <boost/json/value.hpp>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The one JSON type of the program. Members keep insertion order; integers stay apart from reals.
using Json = boost::json::value;
using JsonObject = boost::json::object;
using JsonArray = boost::json::array;

namespace json {

struct WriteError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The one parse entry point; nothing when the text is not JSON, is not UTF-8 or holds a number
// past the range of a real ("1e400"), so a decoded value never holds an infinity or NaN. Reals
// read back exactly as written. The decoded value lives in one arena of its own, shared by copies of its parts and
// freed when the last of them goes: keep a small part for long as a copy with default storage
// (Json(part, boost::json::storage_ptr())), and change a decoded value on one thread at a time.
std::optional<Json> parse(std::string_view text, std::string *error = nullptr);
std::optional<Json> parse(const QByteArray &text, std::string *error = nullptr);
// parse, read in steps of a megabyte: once `stop` is set it ends within a step, with nothing (for a
// large answer that nobody will take any more).
std::optional<Json> parseUnless(std::string_view text, const std::atomic<bool> &stop, std::string *error = nullptr);
// A text's decoder in parse's place (same arguments and failures); nullptr: parse itself.
using Decoder = std::optional<Json> (*)(std::string_view text, std::string *error);

// After one basic_parser::write_some over a whole text: false, with the error's text, when the
// text failed, was cut short or had more after its value (as parse refuses it).
bool parsedWhole(boost::json::error_code ec, std::size_t used, std::size_t size, bool done, std::string *error);

// The limits and argument types a boost::json::basic_parser handler declares, as parse's own.
struct ParserLimits {
    static constexpr std::size_t max_object_size = boost::json::object::max_size();
    static constexpr std::size_t max_array_size = boost::json::array::max_size();
    static constexpr std::size_t max_key_size = boost::json::string::max_size();
    static constexpr std::size_t max_string_size = boost::json::string::max_size();
    using ec_t = boost::json::error_code;
    using sv_t = boost::json::string_view;
};

// Reals as parse reads them, for a boost::json::basic_parser handler of its own: give it the parts
// of a number split across input pieces (on_number_part), clear it on an integer, and take each
// real from real(); nothing for a number past the range of a real, which parse refuses.
class RealReader {
public:
    void part(std::string_view s) { m_pending.append(s); }
    void clear() { m_pending.clear(); }
    std::optional<double> real(double parsed, std::string_view text);

private:
    std::string m_pending; // a number split across input pieces
};

// Compact JSON text in insertion order; reals as the service writes them ("100.0", "1.5").
// Throws WriteError for NaN and infinities.
std::string write(const Json &value);
QByteArray writeBytes(const Json &value);
QString writeText(const Json &value);

// A real as its shortest exact text, with ".0" where it would read as an integer.
std::string realText(double value);
// Numbers shown to the user. Past the range of a qint64 a number is written short, as realText
// writes it ("1e+300"), and an infinity or NaN as "inf", "-inf" or "nan": never in hundreds of
// digits, never as 0. shortText is that text for such a number, nothing for one in range (which its
// place writes in its own format); numberText writes one in range as QString::number(value, 'f',
// decimals) does, so a whole number cut or rounded by its place shows its digits ("7", "-3").
std::optional<QString> shortText(double value);
QString numberText(double value, int decimals = 0);
// A whole real as text: its digits while a qint64 holds it ("3"), past that its short text
// ("1e+300"); nothing for a real with a fraction, an infinity or NaN.
std::optional<QString> wholeText(double value);

// The text form of a value: a text as it is, numbers and truth values as written, null as "null".
QString textOf(const Json &value);

QString toQString(const boost::json::string &s);
QString toQString(std::string_view s);
boost::json::string fromQString(const QString &s);

// Member lookup that tolerates a value that is no object. The pointer points into the argument, so a
// temporary (or an object turned into a temporary Json) is refused at compile time.
const Json *member(const Json &value, std::string_view key);
const Json *member(const JsonObject &object, std::string_view key);
const Json *member(Json &&value, std::string_view key) = delete;
const Json *member(JsonObject &&object, std::string_view key) = delete;
// A member's text; fallback when missing, null or not a text.
QString stringOr(const Json &object, std::string_view key, const QString &fallback = {});
QString stringOr(const JsonObject &object, std::string_view key, const QString &fallback = {});
// A member read as an integer when it is one (an integral real counts); nothing otherwise.
std::optional<qint64> intOf(const Json &value);
// A number cut toward zero to an integer (12.7 -> 12); nothing for other kinds and for a number
// past the range of qint64. The one way to turn a real of an answer into an integer.
std::optional<qint64> truncatedInt(const Json &value);
std::optional<qint64> truncatedInt(double value);
// An integer within int's range; nothing for one past it, which names no code rather than another.
std::optional<int> narrowInt(std::optional<qint64> value);
// A number (integer or real) as a double; nothing for other kinds.
std::optional<double> numberOf(const Json &value);

} // namespace json
