/*
 * Records, per table, the rules for filtering, saving and deleting its rows, and applies those
 * that need only a row, a request body or a read-only store. The chained setters fill lists and
 * single slots: lists grow with each call, while a single slot such as the order or the limit
 * keeps the last value given. matches() then decides whether a row belongs in a list, prepare()
 * fills in and adjusts a row for saving, and refusal() and deleteRefusal() return the first
 * objection. Ordering, limits, joins, totals, numbering and postings are only stored here, for
 * DemoStore and EntityReader to read as friends.
 */
#include "servis/entity.h"

#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QSet>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// Missing, null and whitespace-only text count as empty. A number 0 or a false does not, so
// required() accepts both.
bool emptyMember(const JsonObject &row, const QString &member)
{
    const Json *v = row.if_contains(utf8(member));
    if (!v || v->is_null())
        return true;
    return v->is_string() && json::toQString(v->as_string()).trimmed().isEmpty();
}

} // namespace

// ---- Totals ---------------------------------------------------------------------------------

Totals::Share Totals::member(const QString &name)
{
    // The name is converted once and kept in the lambda, as the share is worked out for line after
    // line.
    return [k = utf8(name)](const JsonObject &line) { return realIn(line, k); };
}

Totals::Share Totals::memberWhen(const QString &name, const QString &flag, qint64 value)
{
    // A line without the flag gives 0 even when value is 0, because a missing integer equals no
    // number.
    return [k = utf8(name), f = utf8(flag), value](
               const JsonObject &line) { return intIn(line, f) == value ? realIn(line, k) : 0.0; };
}

// ---- Declarations ---------------------------------------------------------------------------

Entity &Entity::searchIn(const QStringList &members)
{
    m_search = members;
    return *this;
}

Entity &Entity::intFilter(const QString &k, const QString &member, bool zeroMeansAll)
{
    m_intFilters.append({ k, member, zeroMeansAll });
    return *this;
}

Entity &Entity::textFilter(const QString &k, const QString &member)
{
    m_textFilters.append({ k, member, false });
    return *this;
}

Entity &Entity::specialCodeFilters(const QString &memberPrefix)
{
    for (int i = 1; i <= 5; ++i)
        textFilter(u"ozelKodu"_s + QString::number(i), i == 1 ? memberPrefix : memberPrefix + QString::number(i));
    return *this;
}

Entity &Entity::dateRange(const QString &fromKey, const QString &toKey, const QString &member)
{
    m_dateRanges.append({ fromKey, toKey, member });
    return *this;
}

Entity &Entity::authorityCodes(const QString &member)
{
    m_authorityMember = member;
    return *this;
}

Entity &Entity::where(Predicate predicate)
{
    m_predicates.append(std::move(predicate));
    return *this;
}

Entity &Entity::orderBy(const QString &member)
{
    m_orderBy = member;
    return *this;
}

Entity &Entity::limit(int rows, const QString &unlessKey)
{
    m_limit = rows;
    m_limitUnless = unlessKey;
    return *this;
}

Entity &Entity::totals(Totals t)
{
    m_totals.push_back(std::move(t));
    return *this;
}

Entity &Entity::join(const QString &idMember, const QString &tableName, const QStringList &members)
{
    m_joins.append({ idMember, tableName, members });
    return *this;
}

Entity &Entity::computed(Compute compute)
{
    m_computed.append(std::move(compute));
    return *this;
}

Entity &Entity::idAlias(const QString &member)
{
    m_idAliases.append(member);
    return *this;
}

Entity &Entity::saveMember(const QString &member)
{
    m_saveMember = member;
    return *this;
}

Entity &Entity::lines(HeaderLines l)
{
    m_lines = std::move(l);
    return *this;
}

Entity &Entity::required(const QString &member, const QString &message)
{
    // Becomes an ordinary save rule, so it is checked in declaration order along with the
    // refuseSave rules, and the first message wins. The captures are copies because the rule
    // outlives this call.
    return refuseSave([member, message](const DemoStore &, const JsonObject &row, bool) -> std::optional<QString> {
        if (emptyMember(row, member))
            return message;
        return std::nullopt;
    });
}

Entity &Entity::refuseSave(SaveRule rule)
{
    m_saveRules.append(std::move(rule));
    return *this;
}

Entity &Entity::defaults(const JsonObject &members)
{
    m_defaults = members;
    return *this;
}

Entity &Entity::onSave(SaveHook hook)
{
    m_saveHooks.append(std::move(hook));
    return *this;
}

Entity &Entity::numbered(const QString &member, RowNumber belgeTip, RowNumber modulNo)
{
    m_numbering = Numbering { member, std::move(belgeTip), std::move(modulNo) };
    return *this;
}

Entity &Entity::postsTo(const QString &tableName, Posting make)
{
    m_postings.append({ tableName, std::move(make) });
    return *this;
}

Entity &Entity::codes(int tur, const QString &member, const QString &defaultPrefix)
{
    m_code = Code { tur, member, defaultPrefix };
    return *this;
}

Entity &Entity::usedBy(const QString &tableName, const QString &member, const QString &message)
{
    return refuseDelete([tableName, k = utf8(member), message](const DemoStore &store, qint64 id) -> std::optional<QString> {
        // Scans the other table on each delete check, so rows added since the declaration count
        // too. Rows that are not objects are passed over.
        for (const Json &row : store.rows(tableName)) {
            if (row.is_object() && intIn(row.as_object(), k) == id)
                return message;
        }
        return std::nullopt;
    });
}

Entity &Entity::refuseDelete(DeleteRule rule)
{
    m_deleteRules.append(std::move(rule));
    return *this;
}

Entity &Entity::deletedMessage(const QString &message)
{
    m_deletedMessage = message;
    return *this;
}

// ---- Rules ----------------------------------------------------------------------------------

bool Entity::matches(const Json &body, const JsonObject &row) const
{
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    if (!aranan.isEmpty()) {
        bool found = false;
        // With no searchIn members only values stored as strings are searched, so a number in the
        // row is not found this way.
        if (m_search.isEmpty()) {
            for (const auto &kv : row) {
                if (kv.value().is_string() && fold(json::toQString(kv.value().as_string())).contains(aranan)) {
                    found = true;
                    break;
                }
            }
        } else {
            for (const auto &m : m_search) {
                if (fold(textIn(row, utf8(m))).contains(aranan)) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return false;
    }
    for (const auto &f : m_intFilters) {
        const auto wanted = intIn(body, utf8(f.key));
        // A wanted 0 is a real value unless zeroMeansAll is set: for a flag it selects the rows
        // where the flag is 0.
        if (!wanted || *wanted == -1 || (f.zeroMeansAll && *wanted == 0))
            continue;
        // Compares optionals, so a row that lacks the member differs from the wanted number and is
        // dropped.
        if (intIn(row, utf8(f.member)) != wanted)
            return false;
    }
    for (const auto &f : m_textFilters) {
        const QString wanted = fold(json::stringOr(body, utf8(f.key)));
        if (wanted.isEmpty())
            continue;
        if (fold(textIn(row, utf8(f.member))) != wanted)
            return false;
    }
    for (const auto &d : m_dateRanges) {
        const QDateTime from = QDateTime::fromString(json::stringOr(body, utf8(d.fromKey)), Qt::ISODateWithMs);
        const QDateTime to = QDateTime::fromString(json::stringOr(body, utf8(d.toKey)), Qt::ISODateWithMs);
        // A bound that is missing or does not parse is open; with both open the range does not
        // apply.
        if (!from.isValid() && !to.isValid())
            continue;
        const QDateTime at = QDateTime::fromString(textIn(row, utf8(d.member)), Qt::ISODateWithMs);
        // Both ends are inclusive: a row stamped exactly at from or to stays. Once either bound is
        // valid, a row without a readable date is dropped.
        if (!at.isValid() || (from.isValid() && at < from) || (to.isValid() && at > to))
            return false;
    }
    if (!m_authorityMember.isEmpty()) {
        const QString codes = json::stringOr(body, "kullaniciYetkiKodlari").trimmed();
        if (!codes.isEmpty()) {
            QSet<QString> allowed;
            for (const auto &c : codes.split(u',')) {
                // Blank entries are skipped, so "A, ,B" allows just A and B, and a stray comma
                // does not let in rows with an empty code.
                if (!c.trimmed().isEmpty())
                    allowed.insert(fold(c.trimmed()));
            }
            // A list made only of commas leaves the set empty and so restricts nothing.
            if (!allowed.isEmpty() && !allowed.contains(fold(textIn(row, utf8(m_authorityMember)).trimmed())))
                return false;
        }
    }
    // Predicates run last, so they see only rows that passed the declared filters.
    for (const auto &p : m_predicates) {
        if (!p(body, row))
            return false;
    }
    return true;
}

void Entity::prepare(JsonObject &row, const Json &body, bool added) const
{
    if (added) {
        for (const auto &kv : m_defaults) {
            // Tests for the key, not the value: a member sent as null or "" is kept, and only an
            // absent one gets its default.
            if (!row.contains(kv.key()))
                row[kv.key()] = kv.value();
        }
    }
    // Hooks run in declaration order after the defaults, so on a new row they can rely on them.
    // They run for updates too and tell the two apart by added.
    for (const auto &hook : m_saveHooks)
        hook(row, body, added);
}

// Stops at the first rule that returns a message, so the order of declaration decides which one
// the caller sees; nullopt means that no rule objects.
std::optional<QString> Entity::refusal(const DemoStore &store, const JsonObject &row, bool added) const
{
    for (const auto &rule : m_saveRules) {
        if (auto message = rule(store, row, added))
            return message;
    }
    return std::nullopt;
}

std::optional<QString> Entity::deleteRefusal(const DemoStore &store, qint64 id) const
{
    for (const auto &rule : m_deleteRules) {
        if (auto message = rule(store, id))
            return message;
    }
    return std::nullopt;
}

bool Entity::computesOnRead() const
{
    // Numbering, codes and postings do not count, as they take effect on saving and not on
    // reading.
    return !m_totals.empty() || !m_joins.isEmpty() || !m_computed.isEmpty();
}

} // namespace servis
