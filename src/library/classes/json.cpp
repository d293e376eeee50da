/*
 * Parses JSON text into values within a memory budget, writes values back as text, and reads
 * numbers and strings out of them. The parser drives ValueBuilder, which gathers the pieces on a
 * value stack and builds the result in a DecodeArena; both charge one DecodeBudget, and passing
 * its limit throws DecodeTooLarge, which parseText turns into an empty result with an error text.
 * Writing walks the value recursively into one string. The integer conversions return nothing,
 * never a clipped number, when a value does not fit.
 */
#include "library/classes/json.h"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace json {

namespace {

// Builds the value as boost::json::parser does, but reads reals with std::from_chars: the parser
// of this Boost version can be a unit in the last place off on long fractions, and a real must
// read back exactly as it was written.
struct ValueBuilder : ParserLimits {
    boost::json::value_stack st;
    RealReader reals;

    // The values go into an arena of their own; the stack that gathers them counts on its budget.
    ValueBuilder(const std::shared_ptr<DecodeBudget> &budget, unsigned char *temp, std::size_t size)
        : st(budget->stack(), temp, size)
    {
        // The finished value shares ownership of this arena, so its memory lasts as long as the
        // value does, well past the parser.
        st.reset(boost::json::make_shared_resource<DecodeArena>(budget));
    }

    bool on_document_begin(ec_t &) { return true; }
    bool on_document_end(ec_t &) { return true; }
    bool on_object_begin(ec_t &) { return true; }
    bool on_object_end(std::size_t n, ec_t &)
    {
        // The last n key and value pairs on the stack are folded into one object, left on top as a
        // single value.
        st.push_object(n);
        return true;
    }
    bool on_array_begin(ec_t &) { return true; }
    bool on_array_end(std::size_t n, ec_t &)
    {
        st.push_array(n);
        return true;
    }
    bool on_key_part(sv_t s, std::size_t, ec_t &)
    {
        // A key or string may arrive in pieces. They wait on the stack until push_key or
        // push_string adds the last one and joins them.
        st.push_chars(s);
        return true;
    }
    bool on_key(sv_t s, std::size_t, ec_t &)
    {
        st.push_key(s);
        return true;
    }
    bool on_string_part(sv_t s, std::size_t, ec_t &)
    {
        st.push_chars(s);
        return true;
    }
    bool on_string(sv_t s, std::size_t, ec_t &)
    {
        st.push_string(s);
        return true;
    }
    bool on_number_part(sv_t s, ec_t &)
    {
        reals.part(s);
        return true;
    }
    bool on_int64(std::int64_t i, sv_t, ec_t &)
    {
        // The start of a number may have been gathered by on_number_part before it was known to be
        // an integer. Left there, it would become the beginning of the next real.
        reals.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, sv_t, ec_t &)
    {
        reals.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, sv_t s, ec_t &ec)
    {
        const std::optional<double> exact = reals.real(d, s);
        if (!exact) {
            // A handler that returns false has to set ec. The parse ends here, and parsedWhole
            // passes the message on.
            ec = boost::json::error::exponent_overflow;
            return false;
        }
        st.push_double(*exact);
        return true;
    }
    bool on_bool(bool b, ec_t &)
    {
        st.push_bool(b);
        return true;
    }
    bool on_null(ec_t &)
    {
        st.push_null();
        return true;
    }
    bool on_comment_part(sv_t, ec_t &) { return true; }
    bool on_comment(sv_t, ec_t &) { return true; }
};

// An arena's first block, and the most its next block grows to (a larger value gets a block of
// its own size), so that the room a decode holds but does not use stays small beside the limit.
constexpr std::size_t kFirstBlock = std::size_t(4) << 10;
constexpr std::size_t kLargestBlock = std::size_t(16) << 20;

std::string tooLargeText(std::size_t limit)
{
    // A limit of 1048576 reads "1 MB"; one that is no whole number of megabytes, such as 1500000,
    // reads "1500000 bayt".
    const std::string size = limit % (std::size_t(1) << 20) == 0 ? std::to_string(limit >> 20) + " MB"
                                                                  : std::to_string(limit) + " bayt";
    return "Yanıt çok büyük: okunması " + size + " bellek sınırını aşıyor";
}

} // namespace

std::atomic<std::size_t> &decodeLimit()
{
    // parseAlone reads this once as a parse begins, so a change counts for later parses and not
    // for one under way.
    static std::atomic<std::size_t> limit { kDecodeLimit };
    return limit;
}

DecodeTooLarge::DecodeTooLarge(std::size_t limit) : m_text(tooLargeText(limit)) {}

void DecodeBudget::charge(std::size_t bytes)
{
    const std::size_t limit = m_limit.load(std::memory_order_relaxed);
    std::size_t used = m_used.load(std::memory_order_relaxed);
    do {
        // Compared with what is left, because used + bytes could wrap around: with a limit of 100
        // and 90 used, 10 passes and 11 throws. The min keeps the subtraction from going below
        // zero if more than the limit is already used. When another thread changes m_used, the
        // exchange fails and reloads used, and the test runs again on the new figure.
        if (bytes > limit - std::min(used, limit))
            throw DecodeTooLarge(limit);
    } while (!m_used.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
    std::size_t peak = m_peak.load(std::memory_order_relaxed);
    // After the exchange, used still holds the total from before this charge, so used + bytes is
    // the new one. The peak only rises: the loop ends when this total is stored or a higher one is
    // already there.
    while (used + bytes > peak && !m_peak.compare_exchange_weak(peak, used + bytes, std::memory_order_relaxed)) { }
}

void *DecodeBudget::Stack::do_allocate(std::size_t n, std::size_t align)
{
    // Charged before allocating, so a refused request takes no memory. If the allocation itself
    // fails, the refund brings the count back.
    budget.charge(n);
    try {
        return ::operator new(n, std::align_val_t(align));
    } catch (...) {
        budget.refund(n);
        throw;
    }
}

void DecodeBudget::Stack::do_deallocate(void *p, std::size_t n, std::size_t align)
{
    ::operator delete(p, std::align_val_t(align));
    budget.refund(n);
}

DecodeArena::DecodeArena(std::shared_ptr<DecodeBudget> budget) : m_budget(std::move(budget)), m_nextBlock(kFirstBlock) {}

DecodeArena::~DecodeArena()
{
    while (m_blocks) {
        Block *next = m_blocks->next;
        // The same sum do_allocate charged, block header included. The arena's shared pointer
        // keeps the budget alive for this, even when the value outlives the decode.
        m_budget->refund(sizeof(Block) + m_blocks->size);
        ::operator delete(m_blocks);
        m_blocks = next;
    }
}

void *DecodeArena::do_allocate(std::size_t n, std::size_t align)
{
    void *p = m_free;
    // std::align moves p up to the boundary and takes the skipped bytes off m_room. When n does
    // not fit it changes neither, so the current block stays usable for smaller values.
    if (p && std::align(align, n, p, m_room)) {
        m_free = static_cast<char *>(p) + n;
        m_room -= n;
        return p;
    }
    // The extra align bytes cover the worst padding after the block header. With m_nextBlock at
    // 4096, 5000 bytes aligned to 8 get a block of their own with 5008 bytes of room, and the free
    // room of the current block is kept for what follows.
    const bool ownBlock = n + align > m_nextBlock;
    const std::size_t room = ownBlock ? n + align : m_nextBlock;
    m_budget->charge(sizeof(Block) + room);
    Block *block = nullptr;
    try {
        block = static_cast<Block *>(::operator new(sizeof(Block) + room));
    } catch (...) {
        m_budget->refund(sizeof(Block) + room);
        throw;
    }
    block->next = m_blocks;
    block->size = room;
    m_blocks = block;
    std::size_t space = room;
    p = block + 1;
    std::align(align, n, p, space);
    if (!ownBlock) {
        // The newest block takes what comes next; a value's own block keeps nothing free.
        m_free = static_cast<char *>(p) + n;
        m_room = space - n;
        // Blocks grow 4 KB, 8 KB, 16 KB and so on up to 16 MB, so a large decode needs few of them
        // and a small one holds little.
        m_nextBlock = std::min(m_nextBlock * 2, kLargestBlock);
    }
    return p;
}

std::optional<double> RealReader::real(double parsed, std::string_view s)
{
    // Up to 15 digits and no exponent: the parser's own result is exact (one correctly rounded
    // product or quotient of exact doubles).
    if (m_pending.empty() && s.size() <= 16 && s.find_first_of("eE") == std::string_view::npos)
        return parsed;
    const char *first = s.data();
    const char *last = first + s.size();
    if (!m_pending.empty()) {
        // The last piece joins the earlier ones, so "12.3" followed by "45" is read as 12.345 and
        // not from "45" alone.
        m_pending.append(s.data(), s.size());
        first = m_pending.data();
        last = first + m_pending.size();
    }
    double d = parsed;
    double exact = 0;
    const auto res = std::from_chars(first, last, exact);
    // Only a reading that reaches the last character replaces the parser's figure. For "1e400"
    // from_chars reports a range error, d keeps the parser's own result, and the isfinite test
    // below decides.
    if (res.ec == std::errc() && res.ptr == last)
        d = exact;
    // Cleared only now, since first and last may point into it, and before either return, so a
    // refused number leaves nothing behind.
    m_pending.clear();
    // A number past the range of a real ("1e400") is no value the program can hold: the text is
    // refused, so no record ever holds an infinity. One too small becomes 0.
    if (!std::isfinite(d))
        return std::nullopt;
    return d;
}

namespace {

std::optional<Json> parseText(std::string_view text, const std::shared_ptr<DecodeBudget> &budget, std::string *error,
                              const std::atomic<bool> *stop)
{
    // Text that is not UTF-8 is no JSON: it would be read with replacement characters.
    boost::json::parse_options options;
    // The value stack begins in this buffer, so it is declared outside the try block and outlives
    // the parser.
    unsigned char temp[BOOST_JSON_STACK_BUFFER_SIZE];
    try {
        boost::json::basic_parser<ValueBuilder> parser(options, budget, temp, sizeof temp);
        boost::json::error_code ec;
        // With a stop flag the text goes in pieces of 1 MB and the flag is read between them: 2.5
        // MB takes three writes and two looks at the flag. Without one the whole text is a single
        // write, and the loop ends before stop, then null, is used.
        const std::size_t step = stop ? std::size_t(1) << 20 : text.size();
        std::size_t used = 0;
        for (;;) {
            const std::size_t n = std::min(step, text.size() - used);
            const bool more = used + n < text.size();
            used += parser.write_some(more, text.data() + used, n, ec);
            if (ec || !more)
                break;
            if (stop->load(std::memory_order_relaxed)) {
                if (error)
                    *error = "stopped";
                return std::nullopt;
            }
        }
        if (!parsedWhole(ec, used, text.size(), parser.done(), error))
            return std::nullopt;
        // The value may be released only when the document is complete, which parsedWhole has just
        // confirmed.
        return parser.handler().st.release();
    } catch (const DecodeTooLarge &e) {
        if (error)
            *error = e.what();
        // Only the budget's refusal becomes an empty result; a std::bad_alloc from the system
        // passes through to the caller.
        return std::nullopt;
    }
}

// A decode on a budget of its own, lifted once the value is whole.
std::optional<Json> parseAlone(std::string_view text, std::string *error, const std::atomic<bool> *stop)
{
    const auto budget = std::make_shared<DecodeBudget>(decodeLimit().load());
    std::optional<Json> value = parseText(text, budget, error, stop);
    // The value's arena still charges this budget if the value grows later, so the decode limit
    // must not stay in force on it.
    budget->lift();
    return value;
}

} // namespace

std::optional<Json> parse(std::string_view text, std::string *error)
{
    return parseAlone(text, error, nullptr);
}

std::optional<Json> parseOn(std::string_view text, const std::shared_ptr<DecodeBudget> &budget, std::string *error)
{
    // The caller owns this budget and it is not lifted here, so values parsed on the same one
    // count together against its limit.
    return parseText(text, budget, error, nullptr);
}

std::optional<Json> parseUnless(std::string_view text, const std::atomic<bool> &stop, std::string *error)
{
    return parseAlone(text, error, &stop);
}

bool parsedWhole(boost::json::error_code ec, std::size_t used, std::size_t size, bool done, std::string *error)
{
    // An error already found is kept. Otherwise text left after the value, as in "{} {}", is
    // refused as extra data, and a value that never closed as incomplete.
    if (!ec && used < size)
        ec = boost::json::error::extra_data;
    if (!ec && !done)
        ec = boost::json::error::incomplete;
    if (ec && error)
        *error = ec.message();
    return !ec;
}

std::optional<Json> parse(const QByteArray &text, std::string *error)
{
    return parse(std::string_view(text.constData(), size_t(text.size())), error);
}

namespace {

// "1e+21" / "1.5e-7": no leading zeros in the exponent, an explicit "+".
std::string exponentText(double value)
{
    char buf[64];
    // to_chars gives the shortest digits that read back as the same real, but pads the exponent to
    // two: 1.5e-7 comes as "1.5e-07" and leaves as "1.5e-7". The loop below stops at one digit, so
    // the exponent is never empty.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    const std::string text(buf, res.ptr);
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

void appendReal(std::string &out, double value)
{
    // JSON has no form for these, so the exception goes through write() to its caller. shortText
    // tests for them before it calls realText.
    if (!std::isfinite(value))
        throw WriteError("NaN and infinities have no JSON text");
    const double mag = std::fabs(value);
    // Plain digits between 1e-6 and 1e21, exponent form outside, as the service writes them.
    if (mag != 0.0 && (mag < 1e-6 || mag >= 1e21)) {
        out += exponentText(value);
        return;
    }
    char buf[64];
    // The last two characters of the buffer are held back for the ".0" added below.
    auto res = std::to_chars(buf, buf + sizeof buf - 2, value, std::chars_format::fixed);
    // A whole real keeps a fraction: 5.0 is written "5.0", since "5" would be read back as an
    // integer.
    if (std::find(buf, res.ptr, '.') == res.ptr) {
        *res.ptr++ = '.';
        *res.ptr++ = '0';
    }
    out.append(buf, res.ptr);
}

constexpr auto kEscapes = [] {
    std::array<char, 256> table{}; // 0: as it is, 'u': \u00XX, else the letter after '\'
    for (int c = 0; c < 0x20; ++c)
        table[c] = 'u';
    // These come after the loop on purpose: the five control characters with a short form replace
    // the 'u' it gave them.
    table['"'] = '"';
    table['\\'] = '\\';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    return table;
}();

void writeString(std::string &out, std::string_view s)
{
    static const char hex[] = "0123456789abcdef";
    out += '"';
    const char *run = s.data();
    const char *const end = run + s.size();
    for (const char *p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        const char escape = kEscapes[c];
        // Bytes from 0x80 up have no entry in the table, so UTF-8 letters are written as they are.
        if (!escape)
            continue;
        // Plain runs go in whole.
        out.append(run, size_t(p - run));
        // The next run starts after the escaped character: a, line feed, b is written as the run
        // "a", then \n, then the run "b".
        run = p + 1;
        if (escape == 'u') {
            const char seq[] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
            out.append(seq, sizeof seq);
        } else {
            const char seq[] = {'\\', escape};
            out.append(seq, sizeof seq);
        }
    }
    out.append(run, size_t(end - run));
    out += '"';
}

} // namespace

std::string realText(double value)
{
    std::string text;
    appendReal(text, value);
    return text;
}

namespace {

// Calls itself for each item and member, so the call depth follows the nesting of the value.
// Members are written in the order the object holds them.
void writeValue(std::string &out, const Json &v)
{
    switch (v.kind()) {
    case boost::json::kind::null: out += "null"; break;
    case boost::json::kind::bool_: out += v.get_bool() ? "true" : "false"; break;
    case boost::json::kind::int64: {
        // The longest 64-bit integer takes 20 characters, sign included, so to_chars cannot run
        // out of room here or in the unsigned case.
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
    case boost::json::kind::double_: appendReal(out, v.get_double()); break;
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
    // A string comes back without quotes or escapes, other values as their JSON text. Null gives
    // the word "null", which is why FirmLogo::ofFirm tests for null first.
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
    // The length is passed along, so a zero character inside the text does not cut it short.
    return boost::json::string(std::string_view(utf8.constData(), size_t(utf8.size())));
}

const Json *member(const Json &value, std::string_view key)
{
    // Null stands both for an absent key and for a value that is no object. The pointer leads into
    // the value and is good only while that lives unchanged.
    if (const auto *object = value.if_object())
        return object->if_contains(key);
    return nullptr;
}

const Json *member(const JsonObject &object, std::string_view key)
{
    return object.if_contains(key);
}

namespace {

QString textOr(const Json *v, const QString &fallback)
{
    // A member that is there but is not a string, such as null or 5, gives the fallback too;
    // numbers are not turned into text.
    if (v && v->is_string())
        return toQString(v->get_string());
    return fallback;
}

} // namespace

QString stringOr(const Json &object, std::string_view key, const QString &fallback)
{
    return textOr(member(object, key), fallback);
}

QString stringOr(const JsonObject &object, std::string_view key, const QString &fallback)
{
    return textOr(member(object, key), fallback);
}

std::optional<qint64> intOf(const Json &value)
{
    // 5.0 gives 5 and 5.5 gives nothing. An infinity equals its own trunc and passes this test,
    // but truncatedInt then refuses it.
    if (value.is_double() && value.get_double() != std::trunc(value.get_double()))
        return std::nullopt;
    return truncatedInt(value);
}

std::optional<qint64> truncatedInt(const Json &value)
{
    if (value.is_int64())
        return value.get_int64();
    // An unsigned value above INT64_MAX matches no branch and ends as nothing, where a plain cast
    // would turn it negative.
    if (value.is_uint64() && value.get_uint64() <= uint64_t(INT64_MAX))
        return qint64(value.get_uint64());
    if (value.is_double())
        return truncatedInt(value.get_double());
    return std::nullopt;
}

std::optional<int> narrowInt(std::optional<qint64> value)
{
    // Takes an optional so that it can wrap intOf or truncatedInt directly: an empty one stays
    // empty, and 3000000000 becomes empty.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<qint64> truncatedInt(double value)
{
    // -2^63 <= d < 2^63 holds exactly what a qint64 can take; NaN fails both comparisons.
    const double d = std::trunc(value);
    if (d >= -9223372036854775808.0 && d < 9223372036854775808.0)
        return qint64(d);
    return std::nullopt;
}

std::optional<QString> shortText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value); // "inf", "-inf", "nan"
    // Nothing here means the value is within the range of a qint64 and the caller picks the
    // decimals. Beyond it the full text is given: 1e20 as "100000000000000000000.0", 1e21 as
    // "1e+21".
    if (truncatedInt(value))
        return std::nullopt;
    return QString::fromStdString(realText(value));
}

QString numberText(double value, int decimals)
{
    // + 0.0: a negative zero ("-0") shows as 0.
    return shortText(value).value_or(QString::number(value + 0.0, 'f', decimals));
}

std::optional<QString> wholeText(double value)
{
    // An infinity would pass the comparison with its trunc, so it is tested separately.
    if (!std::isfinite(value) || value != std::trunc(value))
        return std::nullopt;
    return numberText(value);
}

std::optional<double> numberOf(const Json &value)
{
    // Integers beyond 2^53 may be rounded to the nearest real: 9007199254740993 becomes
    // 9007199254740992. A string holding digits gives nothing.
    if (value.is_int64())
        return double(value.get_int64());
    if (value.is_uint64())
        return double(value.get_uint64());
    if (value.is_double())
        return value.get_double();
    return std::nullopt;
}

} // namespace json
