/*
 * Keeps a table's rows as one shared array of JSON values and derives from it what a table shows:
 * cell texts, filtered, sorted and grouped row lists, sums and text lengths. Rows are named by
 * their storage index; filter, sort and groups work on vectors of such indices and leave the rows
 * untouched. Display texts, their lower-case forms, sort keys and longest lengths are made on
 * first use and kept per column or key, until setRows replaces the rows and drops them together. A
 * missing key, a JSON null and a row that is not an object all read as a null pointer, and each
 * consumer decides what that means.
 */
#include "library/components/nw.adv.table/grid.data.h"

#include "library/classes/ortak.h"

#include <QUtf8StringView>

#include <boost/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

using namespace Qt::StringLiterals;

std::string gridKey(const QString &key)
{
    return key.toStdString();
}

// Finds the key's value in a row, trying first the position where the last search found it. Rows
// of one answer tend to have the same member order, so after the first row a hit costs one key
// comparison. The pointer points into the row and lives no longer than it.
const Json *KeyLookup::operator()(const Json &row)
{
    const JsonObject *object = row.if_object();
    if (!object)
        return nullptr;
    const std::size_t size = object->size();
    // A row may have fewer members than the one that set the hint, so the position is checked
    // before it is read.
    if (m_hint < size) {
        const boost::json::key_value_pair &kv = object->begin()[m_hint];
        if (kv.key() == m_key)
            return kv.value().is_null() ? nullptr : &kv.value();
    }
    const auto it = object->find(m_key);
    if (it == object->end())
        return nullptr;
    // Kept even when the value is null: the position is still a good guess for the next row. A row
    // without the key leaves the old hint in place.
    m_hint = std::size_t(it - object->begin());
    return it->value().is_null() ? nullptr : &it->value();
}

// Sort values of one key in three parallel arrays indexed by storage row. The numeric order of
// Kind is the sort order between kinds, so changing these values changes the sorting. num counts
// only for number rows and str only for text rows.
struct GridData::SortKeys {
    enum Kind : quint8 { absent = 0, number = 1, text = 2 };
    std::vector<quint8> kind;
    std::vector<double> num;
    std::vector<QString> str;
};

// m_rows points to an array from the start, so the other methods dereference it without a check.
GridData::GridData() : m_rows(std::make_shared<const JsonArray>()) { }
GridData::~GridData() = default;

void GridData::setRows(JsonArray rows)
{
    // The rows keep their own storage (a decoded answer's arena): a move between two storages would
    // copy every row.
    setRows(std::make_shared<const JsonArray>(std::move(rows)));
}

// Every cache is indexed by or measured over the old rows, so all are dropped here. A null pointer
// becomes an empty array.
void GridData::setRows(std::shared_ptr<const JsonArray> rows)
{
    m_rows = rows ? std::move(rows) : std::make_shared<const JsonArray>();
    // The page order starts as storage order: three rows give 0, 1, 2.
    m_pageOrder.resize(m_rows->size());
    for (std::size_t i = 0; i < m_pageOrder.size(); ++i)
        m_pageOrder[i] = int(i);
    m_display.clear();
    m_lowerDisplay.clear();
    m_sortKeys.clear();
    m_longest.clear();
}

// A plain search for one cell, without a remembered position; loops over many rows use KeyLookup
// instead.
const Json *GridData::value(const Json &row, std::string_view key)
{
    const JsonObject *object = row.if_object();
    if (!object)
        return nullptr;
    const Json *v = object->if_contains(key);
    return v && !v->is_null() ? v : nullptr;
}

// The row must be a valid storage index; it is not checked here.
const Json *GridData::value(int row, const QString &key) const
{
    return value((*m_rows)[std::size_t(row)], gridKey(key));
}

namespace {
// Meant for NaN and the infinities only: a finite positive number would also come out as Infinity.
QString nonFiniteText(double d)
{
    if (std::isnan(d))
        return u"NaN"_s;
    return d > 0 ? u"Infinity"_s : u"-Infinity"_s;
}

// A copy in which every real without a JSON text stands as its text.
Json withTexts(const Json &value)
{
    if (const double *d = value.if_double(); d && !std::isfinite(*d))
        return json::fromQString(nonFiniteText(*d));
    if (const JsonArray *array = value.if_array()) {
        JsonArray out;
        for (const Json &item : *array)
            out.push_back(withTexts(item));
        return out;
    }
    if (const JsonObject *object = value.if_object()) {
        JsonObject out;
        for (const auto &member : *object)
            out[member.key()] = withTexts(member.value());
        return out;
    }
    return value;
}
} // namespace

// False for a null pointer and for integers, so callers can test any value without looking at its
// kind first.
bool GridData::nonFinite(const Json *value)
{
    const double *d = value ? value->if_double() : nullptr;
    return d && !std::isfinite(*d);
}

// The raw text of a value, with "." as the decimal point. A null pointer gives a null QString,
// which formatCell passes on for plain columns.
QString GridData::valueText(const Json *value)
{
    if (!value)
        return QString();
    if (const auto *s = value->if_string())
        return json::toQString(*s);
    if (nonFinite(value))
        return nonFiniteText(value->get_double());
    // A NaN or infinity inside a list or map makes the writer throw. Only then is the value copied
    // with those reals replaced, so ordinary values pay nothing for it.
    try {
        return json::textOf(*value);
    } catch (const json::WriteError &) {
        return json::textOf(withTexts(*value)); // a list or map holding such a real
    }
}

// Only a real gets the decimal comma: 12.5 shows as "12,5", while the string "12.5" keeps its
// point.
QString GridData::shownText(const Json *value)
{
    QString text = valueText(value);
    if (value && value->is_double() && !nonFinite(value))
        text.replace(u'.', u',');
    return text;
}

// The text of a cell by column type. An absent value is not blank everywhere: a money cell shows
// the amount 0 and a date cell shows 1970-01-01 in the column's format, while string and numeric
// cells get a null text.
QString GridData::formatCell(const Json *value, const NwCell &column)
{
    switch (column.cellType) {
    case enmCellType::money:
        if (nonFinite(value))
            return valueText(value); // no amount: its text rather than 0,00
        return value ? Ortak::formatMoney(*value) : Ortak::formatMoney(0.0);
    case enmCellType::dateTime:
        return Ortak::formatDatetime(value ? valueText(value) : u"1970-01-01"_s,
                                     column.format.value_or(u"dd/MM/yyyy"_s));
    case enmCellType::string:
    case enmCellType::numeric:
        break;
    }
    return shownText(value);
}

namespace {
// Two columns may show the same key differently, so the type, and for dates the format, are part
// of the cache key. The 0x1f separator keeps the key's end apart from what follows.
QString displayCacheKey(const NwCell &column)
{
    QString k = column.key;
    k += QChar(0x1f);
    k += QChar(u'0' + int(column.cellType));
    if (column.cellType == enmCellType::dateTime)
        k += column.format.value_or(QString());
    return k;
}
} // namespace

// Gives the slot of one row, allocating its block only when touched, so a long list scrolled a
// little costs little. The block count is rounded up: if kBlock were 100, 250 rows would need 3
// blocks and row 120 would be slot 20 of block 1. The table is sized once, so rowCount must be the
// same on each call until the cache is dropped.
QString &GridData::DisplayTexts::at(std::size_t row, std::size_t rowCount)
{
    if (m_blocks.empty())
        m_blocks.resize((rowCount + kBlock - 1) / kBlock);
    std::unique_ptr<std::array<QString, kBlock>> &block = m_blocks[row / kBlock];
    if (!block)
        block = std::make_unique<std::array<QString, kBlock>>();
    return (*block)[row % kBlock];
}

GridData::DisplayTexts &GridData::displayCache(const NwCell &column)
{
    return m_display[displayCacheKey(column)];
}

// Makes the cell's text on first request and returns a reference into the cache, which setRows
// ends.
const QString &GridData::displayText(int row, const NwCell &column)
{
    QString &text = displayCache(column).at(std::size_t(row), m_rows->size());
    // A null QString marks a slot not made yet. That is why an empty result is stored as a
    // non-null empty string; otherwise it would be formatted again on each call.
    if (text.isNull()) {
        text = formatCell(value((*m_rows)[std::size_t(row)], gridKey(column.key)), column);
        if (text.isNull())
            text = QString(u""_s); // made, and empty
    }
    return text;
}

// Appends the lower-case form of a UTF-8 text to out, working on the bytes so that no QString is
// made. ASCII letters are shifted directly; other characters are decoded, mapped and encoded
// again. The mapping ignores the locale: "I" gives "i" and "ı" stays "ı". A byte that starts no
// sequence, or whose sequence would run past the end, is copied as it is.
void GridData::appendLower(std::string &out, std::string_view s)
{
    const std::size_t n = s.size();
    const std::size_t start = out.size();
    // A lower-case letter takes at most 3 bytes for every 2 of its capital.
    out.resize(start + n + n / 2 + 4);
    char *w = out.data() + start;
    const auto *p = reinterpret_cast<const unsigned char *>(s.data());
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            *w++ = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
            ++i;
            continue;
        }
        // For "Ç", the bytes C3 87 give code point C7; its lower case E7 is written back as C3 A7.
        char32_t cp = 0;
        std::size_t len = 0;
        if ((c & 0xE0) == 0xC0 && i + 1 < n) {
            cp = (char32_t(c & 0x1F) << 6) | char32_t(p[i + 1] & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < n) {
            cp = (char32_t(c & 0x0F) << 12) | (char32_t(p[i + 1] & 0x3F) << 6) | char32_t(p[i + 2] & 0x3F);
            len = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < n) {
            cp = (char32_t(c & 0x07) << 18) | (char32_t(p[i + 1] & 0x3F) << 12) | (char32_t(p[i + 2] & 0x3F) << 6)
                 | char32_t(p[i + 3] & 0x3F);
            len = 4;
        } else {
            *w++ = char(c);
            ++i;
            continue;
        }
        // "İ" has no one-letter lower case in the tables; a plain "i" is what a reader expects.
        const char32_t lower = cp == 0x130 ? char32_t(u'i') : QChar::toLower(cp);
        if (lower == cp) {
            std::memcpy(w, p + i, len);
            w += len;
        } else if (lower < 0x80) {
            *w++ = char(lower);
        } else if (lower < 0x800) {
            *w++ = char(0xC0 | (lower >> 6));
            *w++ = char(0x80 | (lower & 0x3F));
        } else if (lower < 0x10000) {
            *w++ = char(0xE0 | (lower >> 12));
            *w++ = char(0x80 | ((lower >> 6) & 0x3F));
            *w++ = char(0x80 | (lower & 0x3F));
        } else {
            *w++ = char(0xF0 | (lower >> 18));
            *w++ = char(0x80 | ((lower >> 12) & 0x3F));
            *w++ = char(0x80 | ((lower >> 6) & 0x3F));
            *w++ = char(0x80 | (lower & 0x3F));
        }
        i += len;
    }
    // Cuts off the unused part of the room reserved above: 10 input bytes reserve 19.
    out.resize(std::size_t(w - out.data()));
}

// Search words pass through the same lowering as the cell texts, so filter can compare plain
// bytes.
std::string GridData::lowerText(const QString &text)
{
    std::string out;
    const QByteArray utf8 = text.toUtf8();
    appendLower(out, std::string_view(utf8.constData(), std::size_t(utf8.size())));
    return out;
}

// Lower-case display texts of all rows, indexed by storage row and built in one go. It shares the
// display cache with displayText: texts already made are reused, and new ones are left there for
// painting.
const std::vector<std::string> &GridData::lowerDisplayTexts(const NwCell &column)
{
    const QString cacheKey = displayCacheKey(column);
    auto it = m_lowerDisplay.find(cacheKey);
    if (it != m_lowerDisplay.end())
        return *it;
    std::vector<std::string> texts(m_rows->size());
    DisplayTexts &display = displayCache(column);
    KeyLookup lookup(column.key);
    for (std::size_t i = 0; i < m_rows->size(); ++i) {
        QString &shown = display.at(i, m_rows->size());
        if (shown.isNull()) {
            shown = formatCell(lookup((*m_rows)[i]), column);
            if (shown.isNull())
                shown = QString(u""_s);
        }
        texts[i] = lowerText(shown);
    }
    return *m_lowerDisplay.insert(cacheKey, std::move(texts));
}

// Keeps the rows that pass every key, where a key passes if any of its words is found. The terms
// ad "ali", ad "veli" and sehir "izmir" keep rows whose ad contains ali or veli and whose sehir
// contains izmir. The result follows the order of from.
std::vector<int> GridData::filter(const std::vector<int> &from, const QList<AramaKelime> &terms,
                                  const QList<NwCell> &columns)
{
    // Keys in the order of their first term, each with its words.
    QList<QPair<QString, std::vector<std::string>>> byKey;
    for (const AramaKelime &term : terms) {
        auto it = std::find_if(byKey.begin(), byKey.end(), [&](const auto &p) { return p.first == term.sutunAdi; });
        if (it == byKey.end())
            byKey.append({term.sutunAdi, {lowerText(term.kelime)}});
        else
            it->second.push_back(lowerText(term.kelime));
    }

    // Rows are visited in storage order (the shown order may be sorted): far fewer cache misses.
    const std::size_t n = m_rows->size();
    // One flag per storage row. A key that fails clears it, so later keys skip the row.
    std::vector<char> in(n, 0);
    for (int idx : from)
        in[std::size_t(idx)] = 1;
    std::string buffer;
    for (const auto &[key, words] : byKey) {
        KeyLookup lookup(key);
        // Money, date and real cells show another text than their raw value; a word may match either.
        QList<const std::vector<std::string> *> shown;
        for (const NwCell &c : columns) {
            if (c.key == key && (c.cellType == enmCellType::money || c.cellType == enmCellType::dateTime))
                shown.append(&lowerDisplayTexts(c));
        }
        for (std::size_t idx = 0; idx < n; ++idx) {
            if (!in[idx])
                continue;
            // An absent value leaves the buffer empty, so only an empty word, or a word found in a
            // money or date cell's shown text, can match.
            buffer.clear();
            if (const Json *v = lookup((*m_rows)[idx])) {
                if (const auto *str = v->if_string()) {
                    appendLower(buffer, std::string_view(str->data(), str->size()));
                } else {
                    const QByteArray utf8 = valueText(v).toUtf8();
                    appendLower(buffer, std::string_view(utf8.constData(), std::size_t(utf8.size())));
                    if (v->is_double() && !nonFinite(v)) { // and as shown, "," for its point
                        // The zero byte stops a word from matching across the two forms. Without
                        // it 12.5 would give "12.512,5", and a search for "512" would wrongly find
                        // it.
                        buffer.push_back('\0');
                        const QByteArray shownUtf8 = shownText(v).toUtf8();
                        buffer.append(shownUtf8.constData(), std::size_t(shownUtf8.size()));
                    }
                }
            }
            bool pass = false;
            for (const std::string &w : words) {
                if (buffer.find(w) != std::string::npos) {
                    pass = true;
                    break;
                }
                for (const auto *sh : shown) {
                    if ((*sh)[idx].find(w) != std::string::npos) {
                        pass = true;
                        break;
                    }
                }
                if (pass)
                    break;
            }
            if (!pass)
                in[idx] = 0;
        }
    }
    std::vector<int> current;
    current.reserve(from.size());
    // Walking from again, rather than the flags, restores the caller's order, which may be sorted.
    for (int idx : from) {
        if (in[std::size_t(idx)])
            current.push_back(idx);
    }
    return current;
}

// Extracts the key's sort values once, so comparisons during a sort never search a JSON object.
// Numbers are compared as doubles, so integers beyond 2^53 that round to the same double count as
// equal.
const GridData::SortKeys &GridData::sortKeys(const QString &key)
{
    auto it = m_sortKeys.find(key);
    if (it != m_sortKeys.end())
        return **it;
    auto keys = std::make_shared<SortKeys>();
    const std::size_t n = m_rows->size();
    keys->kind.assign(n, SortKeys::absent);
    keys->num.assign(n, 0.0);
    keys->str.resize(n);
    KeyLookup lookup(key);
    for (std::size_t i = 0; i < n; ++i) {
        const Json *v = lookup((*m_rows)[i]);
        if (!v)
            continue;
        // NaN must not enter the numeric comparison, as it would break the strict ordering
        // std::stable_sort relies on. Non-finite reals therefore sort as text, like booleans,
        // lists and maps.
        if (v->is_number() && !nonFinite(v)) {
            keys->kind[i] = SortKeys::number;
            keys->num[i] = v->to_number<double>();
        } else {
            keys->kind[i] = SortKeys::text;
            keys->str[i] = valueText(v);
        }
    }
    m_sortKeys.insert(key, keys);
    return *keys;
}

// Sorts the indices in place. Ascending, the values 3, absent, "a", 1 become absent, 1, 3, "a".
void GridData::sort(std::vector<int> &indices, const QString &key, bool ascending)
{
    const SortKeys &keys = sortKeys(key);
    // absent < numbers < texts; descending is the reverse, so absent values end up last.
    auto less = [&keys](int a, int b) {
        const quint8 ka = keys.kind[std::size_t(a)], kb = keys.kind[std::size_t(b)];
        if (ka != kb)
            return ka < kb;
        if (ka == SortKeys::number)
            return keys.num[std::size_t(a)] < keys.num[std::size_t(b)];
        // Texts compare by UTF-16 code unit, not by language rules: "Z" comes before "a", and "Ç"
        // after "z".
        if (ka == SortKeys::text)
            return QString::compare(keys.str[std::size_t(a)], keys.str[std::size_t(b)], Qt::CaseSensitive) < 0;
        return false;
    };
    // Descending swaps the arguments instead of reversing the result, so rows with equal values
    // keep their incoming order in both directions.
    if (ascending)
        std::stable_sort(indices.begin(), indices.end(), less);
    else
        std::stable_sort(indices.begin(), indices.end(), [&less](int a, int b) { return less(b, a); });
}

// Groups the given rows by the last of the group columns only; the columns before it are not
// looked at. Groups appear in the order of their first row, and the rows inside keep the order of
// indices.
std::vector<GroupItemModel> GridData::groups(const std::vector<int> &indices, const QList<NwCell> &groupColumns)
{
    std::vector<GroupItemModel> out;
    if (groupColumns.isEmpty())
        return out;
    const NwCell &column = groupColumns.last();
    KeyLookup lookup(column.key);
    // Maps a value's id to the group's position in out. A position stays right when out grows,
    // where a pointer would not.
    std::unordered_map<std::string, std::size_t> at;
    std::string id;
    for (int idx : indices) {
        const Json *v = lookup((*m_rows)[std::size_t(idx)]);
        // The first letter of the id is the kind of value, so the number 1 and the text "1" form
        // separate groups. Integers and reals share the bytes of a double, so 1 and 1.0 fall
        // together.
        id.clear();
        if (!v) {
            id.push_back('a');
        } else if (v->is_number() && !nonFinite(v)) {
            const double d = v->to_number<double>();
            id.push_back('n');
            id.append(reinterpret_cast<const char *>(&d), sizeof d);
        } else if (const auto *s = v->if_string()) {
            id.push_back('s');
            id.append(s->data(), s->size());
        } else {
            id.push_back('o');
            id += valueText(v).toStdString();
        }
        // out.size() is the position a new group is about to take; for a known id the stored
        // position is kept.
        auto [it, added] = at.try_emplace(id, out.size());
        if (added) {
            GroupItemModel g;
            // A money column's tile reads as its cells do; others show the value's text.
            g.text = !v ? u"null"_s : column.cellType == enmCellType::money ? formatCell(v, column) : shownText(v);
            g.column = column;
            out.push_back(std::move(g));
        }
        out[it->second].rows.push_back(idx);
    }
    for (GroupItemModel &g : out)
        g.count = int(g.rows.size());
    return out;
}

// The amount a value adds to a sum. Numbers count as they are, and a text counts if it is a
// decimal with a point: " 12.5 " gives 12.5 and "1e3" gives 1000, but "12,5" gives 0. Booleans,
// lists and absent values give 0 too.
double GridData::number(const Json *value)
{
    if (!value)
        return 0.0;
    if (value->is_number())
        return value->to_number<double>();
    const auto *s = value->if_string();
    if (!s)
        return 0.0;
    QByteArray text = QByteArray(s->data(), qsizetype(s->size())).trimmed();
    if (text.isEmpty())
        return 0.0;
    for (char c : std::as_const(text)) {
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return 0.0;
    }
    bool ok = false;
    const double d = text.toDouble(&ok);
    return ok ? d : 0.0;
}

// Absent and unreadable values take part as 0. The values 10, absent, 20 give toplam 30, ortalama
// 10, min 0, maks 20 and adet 3.
QMap<QString, double> GridData::statistics(const std::vector<int> &indices, const QString &key) const
{
    QMap<QString, double> stats{{u"toplam"_s, 0.0}, {u"ortalama"_s, 0.0}, {u"min"_s, 0.0},
                                {u"maks"_s, 0.0}, {u"adet"_s, 0.0}};
    // Returns the zeros early, which also avoids dividing by a count of 0.
    if (indices.empty())
        return stats;
    KeyLookup lookup(key);
    double sum = 0.0;
    double lo = 0.0, hi = 0.0;
    bool first = true;
    for (int idx : indices) {
        const double d = number(lookup((*m_rows)[std::size_t(idx)]));
        sum += d;
        // The first row sets both bounds; starting from 0 would report a minimum of 0 for a column
        // of positive amounts.
        if (first || d < lo)
            lo = d;
        if (first || d > hi)
            hi = d;
        first = false;
    }
    stats[u"toplam"_s] = sum;
    stats[u"ortalama"_s] = sum / double(indices.size());
    stats[u"min"_s] = lo;
    stats[u"maks"_s] = hi;
    stats[u"adet"_s] = double(indices.size());
    return stats;
}

double GridData::total(const std::vector<int> &indices, const QString &key) const
{
    KeyLookup lookup(key);
    double sum = 0.0;
    for (int idx : indices)
        sum += number(lookup((*m_rows)[std::size_t(idx)]));
    return sum;
}

// Gives one sum per key, in the order of keys.
std::vector<double> GridData::totals(const std::vector<int> &indices, const QStringList &keys) const
{
    // Each key has its own lookup, so each remembers its own position in the rows.
    std::vector<KeyLookup> lookups;
    lookups.reserve(std::size_t(keys.size()));
    for (const QString &key : keys)
        lookups.emplace_back(key);
    std::vector<double> sums(lookups.size(), 0.0);
    // Row by row: a long list is read once, not once per key.
    for (int idx : indices) {
        const Json &row = (*m_rows)[std::size_t(idx)];
        for (std::size_t k = 0; k < lookups.size(); ++k)
            sums[k] += number(lookups[k](row));
    }
    return sums;
}

namespace {
// The length in UTF-16 code units of a text held as UTF-8, without making the text: every byte
// but a continuation byte starts a code point, and a four-byte one takes two units. Text that is
// not valid UTF-8 is measured as QString reads it.
qsizetype utf16Length(std::string_view utf8)
{
    // Joins the bits of all bytes: the result stays below 0x80 only if each byte is ASCII.
    unsigned char high = 0;
    for (const char ch : utf8)
        high |= static_cast<unsigned char>(ch);
    if (high < 0x80)
        return qsizetype(utf8.size()); // ASCII: a unit a byte
    // Invalid bytes become replacement characters in a QString, so counting lead bytes could give
    // another length.
    if (!QUtf8StringView(utf8.data(), qsizetype(utf8.size())).isValidUtf8())
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).size();
    qsizetype n = 0;
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        // "a", a three-byte "€" and a four-byte emoji are 8 bytes and count 1 + 1 + 2 = 4 units.
        n += ((b & 0xC0) != 0x80) + (b >= 0xF0);
    }
    return n;
}

// The length of json::realText(value) for a finite real. A real that is a decimal of at most 15
// significant digits (most amounts are) is measured without the text: that decimal is the
// shortest text that reads back as the real, as no other decimal that short reads as the same real.
qsizetype realTextLength(double value)
{
    const double mag = std::fabs(value);
    // Zero and magnitudes outside this range are measured from the real text at the end.
    if (mag >= 1e-6 && mag < 1e15) {
        double scale = 1; // 10^p, exact
        // Looks for the fewest decimal places p that give the value back. For 12.75, 13 and 12.8
        // fail and 1275 / 100 fits at p = 2: four digits and a point make 5. For 0.05, r is 5 at p
        // = 2; its single digit needs leading zeros, so the length is p + 2 = 4.
        for (int p = 0; p <= 15; ++p, scale *= 10) {
            const double r = std::nearbyint(mag * scale);
            // More than 15 digits are needed here, and further places only make r larger.
            if (r >= 1e15)
                break;
            // Exact: r and scale are whole doubles and the quotient is rounded once.
            if (r / scale != mag)
                continue;
            qsizetype digits = 0;
            for (auto n = static_cast<quint64>(r); n; n /= 10)
                ++digits;
            // The fewest places: "12.75", "0.05", and a whole "1234.0".
            const qsizetype text = p == 0 ? digits + 2 : (digits > p ? digits + 1 : p + 2);
            return text + (value < 0 ? 1 : 0);
        }
    }
    return qsizetype(json::realText(value).size()); // ASCII
}

// The length in UTF-16 code units of valueText(value), without making the text where it can.
qsizetype textLength(const Json &value)
{
    switch (value.kind()) {
    case boost::json::kind::string:
        return utf16Length(value.get_string());
    case boost::json::kind::int64: {
        // Room enough: the longest 64-bit integer text, sign included, has 20 characters.
        char buf[24];
        return qsizetype(std::to_chars(buf, buf + sizeof buf, value.get_int64()).ptr - buf);
    }
    case boost::json::kind::uint64: {
        char buf[24];
        return qsizetype(std::to_chars(buf, buf + sizeof buf, value.get_uint64()).ptr - buf);
    }
    case boost::json::kind::double_:
        if (std::isfinite(value.get_double()))
            return realTextLength(value.get_double());
        break;
    case boost::json::kind::bool_:
        // The lengths of "true" and "false".
        return value.get_bool() ? 4 : 5;
    default:
        break;
    }
    return GridData::valueText(&value).size();
}
} // namespace

// Length of the key's longest raw text over all rows, not only the filtered ones. It measures
// valueText, so the formatting of money and date cells is not counted. With no rows the answer is
// 10, and nothing is cached.
int GridData::longestText(const QString &key)
{
    if (m_rows->empty())
        return 10;
    auto it = m_longest.constFind(key);
    if (it == m_longest.constEnd()) {
        // Leaves an entry for the key even if no row has it (then 0), so the second search finds
        // one.
        measureLongest(QStringList { key });
        it = m_longest.constFind(key);
    }
    return *it;
}

// Measures several keys in one pass over the rows. Calling it with all the needed keys before
// longestText spares that method a pass per key. Keys already measured or repeated in the list are
// skipped.
void GridData::measureLongest(const QStringList &keys)
{
    if (m_rows->empty())
        return;
    QStringList pending;
    std::vector<KeyLookup> lookups;
    for (const QString &key : keys) {
        if (m_longest.contains(key) || pending.contains(key))
            continue;
        pending << key;
        lookups.emplace_back(key);
    }
    if (pending.isEmpty())
        return;
    std::vector<qsizetype> longest(lookups.size(), 0);
    // Row by row: a long list is read once, not once per key.
    for (const Json &row : *m_rows) {
        for (std::size_t k = 0; k < lookups.size(); ++k) {
            if (const Json *v = lookups[k](row))
                longest[k] = std::max(longest[k], textLength(*v));
        }
    }
    // pending and lookups were filled together, so position k means the same key in both.
    for (qsizetype k = 0; k < pending.size(); ++k)
        m_longest.insert(pending[k], int(longest[std::size_t(k)]));
}
