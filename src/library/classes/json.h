#pragma once

#include <boost/json/value.hpp>

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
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

// Decoding takes memory by the number of values, not by the length of the text: a value is 16
// bytes and "0," is 2, so 512 MB of "[0,0,..." would take more than 8 GB. A decode counts what it
// takes (its values, the stack that gathers them, a decoder's own records) and refuses the text
// once the count would pass this limit. 1 GB: a list of 100,000 stock cards (70 MB of text) takes
// about 300 MB, and the largest answer read (512 MB by default) with a full gigabyte beside it
// stays within 2 GB.
inline constexpr std::size_t kDecodeLimit = std::size_t(1) << 30;
// The limit in force; tests lower it.
std::atomic<std::size_t> &decodeLimit();

// A decode refused at its limit. what(): "Yanıt çok büyük: okunması 1024 MB bellek sınırını aşıyor".
class DecodeTooLarge : public std::bad_alloc {
public:
    explicit DecodeTooLarge(std::size_t limit);
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    std::string m_text;
};

// What one decode may take, counted over its arenas, the stack a boost::json::value_stack gathers
// values on (stack()) and a decoder's own records (charge): past the limit DecodeTooLarge is thrown.
// Once the value is whole, lift() ends the limit, so that it changes as any value.
class DecodeBudget {
public:
    explicit DecodeBudget(std::size_t limit) : m_limit(limit) {}
    DecodeBudget(const DecodeBudget &) = delete;
    DecodeBudget &operator=(const DecodeBudget &) = delete;

    // For a value_stack's stack; it does not keep the budget alive.
    boost::json::storage_ptr stack() noexcept { return boost::json::storage_ptr(&m_stack); }
    void charge(std::size_t bytes);
    void refund(std::size_t bytes) noexcept { m_used.fetch_sub(bytes, std::memory_order_relaxed); }
    void lift() noexcept { m_limit.store(SIZE_MAX, std::memory_order_relaxed); }
    std::size_t peak() const noexcept { return m_peak.load(std::memory_order_relaxed); }

private:
    struct Stack final : boost::json::memory_resource {
        explicit Stack(DecodeBudget &budget) : budget(budget) {}
        DecodeBudget &budget;
        void *do_allocate(std::size_t n, std::size_t align) override;
        void do_deallocate(void *p, std::size_t n, std::size_t align) override;
        bool do_is_equal(const memory_resource &other) const noexcept override { return this == &other; }
    };

    std::atomic<std::size_t> m_limit;
    std::atomic<std::size_t> m_used = 0;
    std::atomic<std::size_t> m_peak = 0;
    Stack m_stack { *this };
};

// The arena a decoded value lives in: allocation is a pointer bump and the whole value is freed at
// once. Its blocks count on its budget. Make one with
// boost::json::make_shared_resource<json::DecodeArena>(budget); the value and copies of its parts
// keep it, and its budget, alive.
class DecodeArena final : public boost::json::memory_resource {
public:
    explicit DecodeArena(std::shared_ptr<DecodeBudget> budget);
    ~DecodeArena() override;
    DecodeArena(const DecodeArena &) = delete;
    DecodeArena &operator=(const DecodeArena &) = delete;

private:
    struct Block {
        Block *next;
        std::size_t size;
    };

    void *do_allocate(std::size_t n, std::size_t align) override;
    void do_deallocate(void *, std::size_t, std::size_t) override {}
    bool do_is_equal(const memory_resource &other) const noexcept override { return this == &other; }

    std::shared_ptr<DecodeBudget> m_budget;
    Block *m_blocks = nullptr;
    char *m_free = nullptr; // the free room of the newest block
    std::size_t m_room = 0;
    std::size_t m_nextBlock;
};

// The one parse entry point; nothing when the text is not JSON, is not UTF-8, holds a number
// past the range of a real ("1e400"), so a decoded value never holds an infinity or NaN, or would
// take more than decodeLimit() (with DecodeTooLarge's text). Reals read back exactly as
// written. The decoded value lives in a DecodeArena of its own, shared by copies of its parts and
// freed when the last of them goes: keep a small part for long as a copy with default storage
// (Json(part, boost::json::storage_ptr())), and change a decoded value on one thread at a time.
std::optional<Json> parse(std::string_view text, std::string *error = nullptr);
std::optional<Json> parse(const QByteArray &text, std::string *error = nullptr);
// parse on the caller's budget, which it leaves as it is (not lifted).
std::optional<Json> parseOn(std::string_view text, const std::shared_ptr<DecodeBudget> &budget, std::string *error = nullptr);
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

// Values in a DecodeArena are freed with it, not one by one.
namespace boost::json {
template <>
struct is_deallocate_trivial<::json::DecodeArena> {
    static constexpr bool value = true;
};
} // namespace boost::json
