/*
 * Keeps a firm's records in memory as tables of JSON objects and answers request paths over them.
 * handle() finds the operation for a path; those made by registerEntity() run the generic list,
 * get, save and delete under the entity's rules. Rows are stored plain, and EntityReader adds
 * totals, joined and computed members to copies when they are read. Rows that a record posts into
 * other tables are remembered in m_postings, so a later save or removal can take them back.
 * Document numbers come from a running counter, while ids and codes are worked out from the rows
 * present.
 */
#include "servis/demo.store.h"

#include "servis/rows.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// One lasting empty array, so that rows() can return a reference even for a table that does not
// exist.
const JsonArray kNoRows;

// The JSON objects take std::string keys, so member names held as QString pass through here as
// UTF-8.
std::string key(const QString &s)
{
    return s.toStdString();
}

// Splits "STF000000041" into "STF" and "000000041".
std::pair<QString, QString> splitNumber(const QString &text)
{
    // Splits at the first digit, not the last letter: "A1B2" gives "A" and "1B2". Text without
    // digits comes back whole with an empty second part.
    int i = 0;
    while (i < text.size() && !text.at(i).isDigit())
        ++i;
    return { text.left(i), text.mid(i) };
}

// A prefix as the client sends it may be a whole number ("STF000000041"): its trailing digits are not
// part of it.
QString prefixOf(const QString &onEk)
{
    // Text made only of digits ends up empty, which the callers take as "no prefix given" and then
    // use their own.
    QString prefix = onEk.trimmed();
    while (!prefix.isEmpty() && prefix.back().isDigit())
        prefix.chop(1);
    return prefix;
}

// Adds one and pads with zeros to the wider of width and the given digits: "000000041" becomes
// "000000042". Text that is not a whole number, the empty one included, starts over at 1. The
// padding never cuts, so "999" at width 3 gives "1000".
QString incremented(const QString &digits, int width)
{
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    const qint64 next = ok ? n + 1 : 1;
    return QString::number(next).rightJustified(std::max<int>(width, digits.size()), u'0');
}

// Rounds by scaling, with halves going away from zero: 12.3456 at two decimals becomes 1234.56,
// then 1235, then 12.35.
double rounded(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// post() and unpost() must build the same key for a record, or its posted rows would not be found
// again.
QString postingKey(const QString &table, qint64 id)
{
    return table + u'#' + QString::number(id);
}

} // namespace

// Works out an entity's members computed on read for one request: the lines of its totals and the
// rows of its joins are read once, then each row is completed from them.
class EntityReader {
public:
    // Keeps references to the store, entity and body, and pointers to rows of the joined tables.
    // All of them must outlive the reader, and those tables must not change while it is in use.
    EntityReader(const DemoStore &store, const Entity &entity, const Json &body)
        : m_store(store)
        , m_entity(entity)
        , m_body(body)
    {
        for (const Totals &t : entity.m_totals) {
            QHash<qint64, std::vector<double>> sums;
            const std::string link = key(t.key);
            for (const Json &l : store.rows(t.table)) {
                // The body takes part in choosing the lines, so a reader's sums hold for this one
                // request only.
                if (!l.is_object() || (t.within && !t.within(body, l.as_object())))
                    continue;
                const auto id = intIn(l.as_object(), link);
                if (!id)
                    continue;
                // The first line of an id creates its entry and resize() fills it with zeros; for
                // later lines the size already fits and the sums go on growing.
                auto &s = sums[*id];
                s.resize(t.sums.size());
                for (size_t i = 0; i < t.sums.size(); ++i)
                    s[i] += t.sums[i].second(l.as_object());
            }
            // Pushed even when no line matched, since operator() pairs m_sums[i] with m_totals[i]
            // by position. The joins below follow the same rule.
            m_sums.push_back(std::move(sums));
        }
        for (const auto &j : entity.m_joins) {
            QHash<qint64, const JsonObject *> index;
            // When an id occurs twice the first row wins, as in find() and get().
            for (const Json &r : store.rows(j.table)) {
                if (r.is_object() && !index.contains(rowId(r.as_object())))
                    index.insert(rowId(r.as_object()), &r.as_object());
            }
            m_joins.push_back(std::move(index));
        }
    }

    // Completes a copy and leaves the stored row alone. The steps build on each other: each
    // total's follow-up sees the sums so far, the joins can use an id set by then, and the
    // computed members run last over everything before them.
    JsonObject operator()(const JsonObject &stored) const
    {
        JsonObject row = stored;
        const qint64 id = rowId(row);
        for (size_t i = 0; i < m_entity.m_totals.size(); ++i) {
            const Totals &t = m_entity.m_totals[i];
            // A row without any lines has no entry here and gets 0 for each sum, so the members
            // are present either way.
            const auto it = m_sums[i].constFind(id);
            for (size_t j = 0; j < t.sums.size(); ++j)
                row[key(t.sums[j].first)] = rounded(it == m_sums[i].constEnd() ? 0.0 : it->at(j), t.decimals);
            if (t.then)
                t.then(row);
        }
        for (qsizetype i = 0; i < m_entity.m_joins.size(); ++i) {
            const auto &j = m_entity.m_joins[i];
            // A missing or unknown id leaves target null, and the joined members then become empty
            // text instead of being left out.
            const JsonObject *target = m_joins[size_t(i)].value(intIn(row, key(j.idMember)).value_or(0));
            for (const QString &m : j.members) {
                const Json *v = target ? target->if_contains(key(m)) : nullptr;
                row[key(m)] = v ? *v : Json("");
            }
        }
        for (const auto &compute : m_entity.m_computed)
            compute(m_store, m_body, row);
        return row;
    }

private:
    const DemoStore &m_store;
    const Entity &m_entity;
    const Json &m_body;
    std::vector<QHash<qint64, std::vector<double>>> m_sums;
    std::vector<QHash<qint64, const JsonObject *>> m_joins;
};

// ---- Tables ---------------------------------------------------------------------------------

DemoStore::DemoStore() = default;

// Creates the table when it is missing, so even a mere look makes the name appear in tableNames().
// rows() reads without that effect.
JsonArray &DemoStore::table(const QString &name)
{
    return m_tables[name];
}

const JsonArray &DemoStore::rows(const QString &name) const
{
    const auto it = m_tables.constFind(name);
    return it == m_tables.constEnd() ? kNoRows : *it;
}

QStringList DemoStore::tableNames() const
{
    return m_tables.keys();
}

// Points into the table itself, so changes go straight to the stored row. Adding or removing rows
// in that table can move them and leave the pointer stale.
JsonObject *DemoStore::find(const QString &tableName, qint64 id)
{
    auto it = m_tables.find(tableName);
    if (it == m_tables.end())
        return nullptr;
    for (auto &v : *it) {
        if (v.is_object() && rowId(v.as_object()) == id)
            return &v.as_object();
    }
    return nullptr;
}

// Returns a copy, which stays good after the table changes.
std::optional<JsonObject> DemoStore::get(const QString &tableName, qint64 id) const
{
    for (const auto &v : rows(tableName)) {
        if (v.is_object() && rowId(v.as_object()) == id)
            return v.as_object();
    }
    return std::nullopt;
}

// Ids 1, 2 and 5 give 6, and an empty table gives 1. Nothing is reserved: once row 5 is removed,
// the next id is 3.
qint64 DemoStore::nextId(const QString &tableName) const
{
    qint64 highest = 0;
    for (const auto &v : rows(tableName)) {
        if (v.is_object())
            highest = std::max(highest, rowId(v.as_object()));
    }
    return highest + 1;
}

// Writes the row without making postings. saveRow() needs this step alone, because it has to
// replace the lines before anything is posted from them.
JsonObject DemoStore::store(const QString &tableName, JsonObject row)
{
    qint64 id = rowId(row);
    const bool added = id <= 0;
    if (added) {
        id = nextId(tableName);
        // "id" first, as the service lists it. Sized once: grown member by member, a wide row was
        // rehashed several times over.
        JsonObject ordered;
        ordered.reserve(row.size() + 1);
        ordered["id"] = id;
        // The incoming "id" is skipped, or its 0 would overwrite the id just given.
        for (const auto &kv : row) {
            if (kv.key() != "id")
                ordered[kv.key()] = kv.value();
        }
        row = std::move(ordered);
    }
    // Written on every save, so an alias always equals the id whatever the caller sent in it.
    if (const Entity *e = entity(tableName)) {
        for (const auto &alias : e->m_idAliases)
            row[key(alias)] = id;
    }
    // A positive id that no row has falls through to the append below and is kept as given.
    if (JsonObject *existing = added ? nullptr : find(tableName, id)) {
        *existing = row;
        return row;
    }
    table(tableName).push_back(row);
    return row;
}

// Posts from the lines already in the store, so a caller that also changes lines has to store
// those first.
JsonObject DemoStore::save(const QString &tableName, JsonObject row)
{
    JsonObject saved = store(tableName, std::move(row));
    if (const Entity *e = entity(tableName))
        post(*e, saved);
    return saved;
}

bool DemoStore::remove(const QString &tableName, qint64 id)
{
    auto it = m_tables.find(tableName);
    if (it == m_tables.end())
        return false;
    const auto r
        = std::find_if(it->begin(), it->end(), [id](const Json &v) { return v.is_object() && rowId(v.as_object()) == id; });
    if (r == it->end())
        return false;
    it->erase(r);
    const Entity *e = entity(tableName);
    if (e && e->m_lines) {
        const std::string link = key(e->m_lines->link);
        // The ids are gathered first because remove() erases from the very array this loop walks.
        QList<qint64> lineIds;
        for (const Json &l : rows(e->m_lines->table)) {
            if (l.is_object() && intIn(l.as_object(), link) == id)
                lineIds.append(rowId(l.as_object()));
        }
        // Goes through remove() again, so each line also takes its own postings with it.
        for (qint64 lineId : lineIds)
            remove(e->m_lines->table, lineId);
    }
    // Runs for tables without an entity too; a record that posted nothing has no entry, and
    // nothing happens.
    unpost(tableName, id);
    return true;
}

// The entities, list views, client key and clock stay as they are, so the store can be filled
// again without registering anew.
void DemoStore::clear()
{
    m_tables.clear();
    m_postings.clear();
    m_accounts.clear();
    m_sessions.clear();
    m_lastNumbers.clear();
}

JsonArray DemoStore::read(const QString &tableName, const Json &body) const
{
    const Entity *e = entity(tableName);
    // Without computed members the whole table is copied as it stands; otherwise entries that are
    // not objects are dropped.
    if (!e || !e->computesOnRead())
        return rows(tableName);
    // One reader serves all rows, so the tables behind totals and joins are gone through once and
    // not once per row.
    const EntityReader reader(*this, *e, body);
    JsonArray out;
    for (const Json &v : rows(tableName)) {
        if (v.is_object())
            out.push_back(reader(v.as_object()));
    }
    return out;
}

// Sets up a reader for this single row, which walks every table its totals and joins use. For many
// rows read() shares that work.
std::optional<JsonObject> DemoStore::readRow(const QString &tableName, qint64 id, const Json &body) const
{
    const auto row = get(tableName, id);
    const Entity *e = entity(tableName);
    if (!row || !e || !e->computesOnRead())
        return row;
    return EntityReader(*this, *e, body)(*row);
}

// Takes the header's table name, not that of the lines. A line without the link member matches no
// id, and an entity without lines gives an empty array.
JsonArray DemoStore::linesOf(const QString &tableName, qint64 id) const
{
    const Entity *e = entity(tableName);
    JsonArray out;
    if (!e || !e->m_lines)
        return out;
    const std::string link = key(e->m_lines->link);
    for (const Json &l : rows(e->m_lines->table)) {
        if (l.is_object() && intIn(l.as_object(), link) == id)
            out.push_back(l);
    }
    return out;
}

// ---- Postings and lines ---------------------------------------------------------------------

void DemoStore::post(const Entity &e, const JsonObject &record)
{
    const qint64 id = rowId(record);
    // Taking back the earlier postings first makes a second save replace them. Otherwise saving
    // record 7 twice would leave its rows in the posted table twice.
    unpost(e.m_table, id);
    if (e.m_postings.isEmpty())
        return;
    const JsonArray lines = linesOf(e.m_table, id);
    QList<QPair<QString, qint64>> made;
    for (const auto &p : e.m_postings) {
        for (const Json &r : p.make(*this, record, lines)) {
            if (!r.is_object())
                continue;
            JsonObject row = r.as_object();
            // Id 0 makes save() add a new row, whatever id the posting rule left in it. The id
            // given is noted so that unpost() can find the row. Since save() is used, a posted row
            // can post further rows of its own.
            row["id"] = 0;
            made.append({ p.table, rowId(save(p.table, std::move(row))) });
        }
    }
    if (!made.isEmpty())
        m_postings.insert(postingKey(e.m_table, id), made);
}

// take() drops the note before the rows go, so a second call finds nothing. remove() in turn
// unposts each of those rows, which clears whole chains of postings.
void DemoStore::unpost(const QString &tableName, qint64 id)
{
    const auto made = m_postings.take(postingKey(tableName, id));
    for (const auto &[postedTable, postedId] : made)
        remove(postedTable, postedId);
}

void DemoStore::replaceLines(const Entity &e, qint64 id, const JsonArray &lines)
{
    // The entity must declare lines, as m_lines is used here untested; saveRow() checks it before
    // calling.
    const HeaderLines &hl = *e.m_lines;
    const std::string link = key(hl.link);
    // Gathered before the removal, both because remove() changes the table and because the ids are
    // needed afterwards to tell kept lines from new ones.
    QSet<qint64> own;
    for (const Json &l : rows(hl.table)) {
        if (l.is_object() && intIn(l.as_object(), link) == id)
            own.insert(rowId(l.as_object()));
    }
    for (qint64 lineId : own)
        remove(hl.table, lineId);
    const Entity *lineEntity = entity(hl.table);
    for (const Json &l : lines) {
        if (!l.is_object())
            continue;
        JsonObject line = l.as_object();
        // A line keeps its id only when it was a line of this record.
        const bool kept = own.contains(rowId(line));
        if (!kept)
            line["id"] = 0;
        // Set here whatever the client sent, so a line cannot end up under another record, and set
        // before prepare() so the line's rules can rely on it.
        line[link] = id;
        if (lineEntity)
            lineEntity->prepare(line, l, !kept);
        // save() and not store(), so that lines with posting rules of their own post as well.
        save(hl.table, std::move(line));
    }
}

// ---- Paths ----------------------------------------------------------------------------------

Entity &DemoStore::registerEntity(
    const QString &tableName, const QString &listPath, const QString &getPath, const QString &savePath, const QString &deletePath)
{
    // A table or path already taken is found before anything is changed, so the throw leaves the
    // store as it was.
    if (m_entities.count(tableName))
        throw std::logic_error("servis: table registered twice: " + key(tableName));
    for (const QString &p : { listPath, getPath, savePath, deletePath }) {
        if (!p.isEmpty() && m_operations.contains(p))
            throw std::logic_error("servis: path registered twice: " + key(p));
    }
    Entity &e = m_entities[tableName];
    e.m_table = tableName;
    // Creates the empty table at once, so it is listed before its first row arrives.
    table(tableName);
    // The entity is looked up at call time: an area may add rules to it after registering.
    const auto path = [this, tableName](const QString &p, Reply (DemoStore::*op)(const Entity &, const Request &)) {
        // An empty path means the entity does not offer that operation.
        if (!p.isEmpty())
            addOperation(p, [this, tableName, op](const Request &r) { return (this->*op)(m_entities.at(tableName), r); });
    };
    // The same as above for the const operations, whose member pointers are of another type.
    const auto constPath = [this, tableName](const QString &p, Reply (DemoStore::*op)(const Entity &, const Request &) const) {
        if (!p.isEmpty())
            addOperation(p, [this, tableName, op](const Request &r) { return (this->*op)(m_entities.at(tableName), r); });
    };
    constPath(listPath, &DemoStore::list);
    constPath(getPath, &DemoStore::getById);
    path(savePath, &DemoStore::saveRow);
    path(deletePath, &DemoStore::deleteRow);
    return e;
}

void DemoStore::registerList(const QString &path, const Entity &view)
{
    // Keeps a copy, so later changes to the caller's entity do not reach this list. The operation
    // holds a pointer to it, which stays valid because a std::list does not move its elements when
    // it grows.
    m_views.push_back(view);
    const Entity *v = &m_views.back();
    addOperation(path, [this, v](const Request &r) { return list(*v, r); });
}

// Null is an ordinary answer: a table can hold rows without having been registered as an entity.
Entity *DemoStore::entity(const QString &tableName)
{
    const auto it = m_entities.find(tableName);
    return it == m_entities.end() ? nullptr : &it->second;
}

const Entity *DemoStore::entity(const QString &tableName) const
{
    const auto it = m_entities.find(tableName);
    return it == m_entities.end() ? nullptr : &it->second;
}

void DemoStore::addOperation(const QString &path, Operation operation)
{
    if (m_operations.contains(path))
        throw std::logic_error("servis: path registered twice: " + key(path));
    m_operations.insert(path, std::move(operation));
}

void DemoStore::addOpenOperation(const QString &path, Operation operation)
{
    addOperation(path, std::move(operation));
    // Comes after the registration, so a path refused as a duplicate is not opened by mistake.
    m_openPaths.insert(path);
}

bool DemoStore::handles(const QString &path) const
{
    return m_operations.contains(path);
}

QStringList DemoStore::paths() const
{
    QStringList out = m_operations.keys();
    // The hash gives its keys in no fixed order; sorting makes the result repeatable.
    out.sort();
    return out;
}

// Runs the operation without looking at the token; authorized() is the separate test for that.
std::optional<Reply> DemoStore::handle(const Request &request)
{
    const auto it = m_operations.constFind(request.path);
    if (it == m_operations.constEnd())
        return std::nullopt;
    // A copy, so the running operation stays alive even if the call registers others and the hash
    // moves its entries.
    const Operation op = *it;
    return op(request);
}

Json DemoStore::okBody(const Json &resultObject)
{
    JsonObject o;
    o["resultCode"] = 0;
    o["resultMessage"] = "";
    o["resultObject"] = resultObject;
    return o;
}

// ---- The generic operations -----------------------------------------------------------------

Json DemoStore::answerRow(const Entity &e, const JsonObject &row, const Json &body) const
{
    // An entity without lines answers with the bare row, one with lines with an object holding
    // header and lines. Only the header gets its computed members; the lines go out as stored.
    const JsonObject read = e.computesOnRead() ? EntityReader(*this, e, body)(row) : row;
    if (!e.m_lines)
        return read;
    JsonObject out;
    out[key(e.m_lines->headerKey)] = read;
    out[key(e.m_lines->linesKey)] = linesOf(e.m_table, rowId(row));
    return out;
}

Reply DemoStore::list(const Entity &e, const Request &request) const
{
    const Json body = request.json();
    // Either the general switch or the mere presence of the entity's own m_limitUnless member
    // lifts the cap.
    const bool all = truthy(json::member(body, "tumunuGetir"))
        || (!e.m_limitUnless.isEmpty() && json::member(body, e.m_limitUnless.toStdString()) != nullptr);
    // -1 stands for no cap. With a limit of 50 and 80 matching rows, an unordered list gives the
    // first 50 in table order, an ordered one the first 50 after sorting.
    const qsizetype cap = all || e.m_limit < 0 ? -1 : e.m_limit;
    // Without an order the rows stop at the cap; with one, the cap applies to the ordered rows.
    const bool stopEarly = e.m_orderBy.isEmpty();
    std::optional<EntityReader> reader;
    if (e.computesOnRead())
        reader.emplace(*this, e, body);
    JsonArray out;
    for (const auto &v : rows(e.m_table)) {
        if (!v.is_object())
            continue;
        // Tested before the row is completed, so no work goes into rows past the cap.
        if (stopEarly && cap >= 0 && qsizetype(out.size()) >= cap)
            break;
        if (reader) {
            JsonObject row = (*reader)(v.as_object());
            // Matches against the completed row, so a filter can also use totals and joined
            // members.
            if (e.matches(body, row))
                out.push_back(std::move(row));
        } else if (e.matches(body, v.as_object())) {
            out.push_back(v);
        }
    }
    if (!e.m_orderBy.isEmpty()) {
        const std::string by = key(e.m_orderBy);
        // Compares as text, so "10" comes before "9". Rows with equal values keep their table
        // order.
        std::stable_sort(out.begin(), out.end(),
            [&by](const Json &a, const Json &b) { return json::stringOr(a, by) < json::stringOr(b, by); });
        if (cap >= 0 && qsizetype(out.size()) > cap)
            out.resize(size_t(cap));
    }
    return Reply::envelope(out);
}

Reply DemoStore::getById(const Entity &e, const Request &request) const
{
    const Json body = request.json();
    // A body without a usable id gets the same answer as an id that no row has.
    const auto id = intIn(body, "id");
    const auto row = id ? get(e.m_table, *id) : std::nullopt;
    return row ? Reply::envelope(answerRow(e, *row, body)) : notFound();
}

Reply DemoStore::saveRow(const Entity &e, const Request &request)
{
    const Json body = request.json();
    // Header-and-lines records are read from the header member, others from m_saveMember, and with
    // that empty the body itself is the record.
    const QString member = e.m_lines ? e.m_lines->headerKey : e.m_saveMember;
    const Json *source = member.isEmpty() ? &body : json::member(body, key(member));
    if (!source || !source->is_object())
        return refused(u"Geçersiz kayıt."_s);
    JsonObject row = source->as_object();
    const qint64 id = rowId(row);
    // Stricter than store(): an unknown positive id is turned down here, not added.
    if (id > 0 && !get(e.m_table, id))
        return notFound();
    const bool added = id <= 0;
    if (added) {
        row["id"] = 0;
    } else {
        // Members the save does not carry keep their stored values.
        JsonObject merged = *get(e.m_table, id);
        for (const auto &kv : row)
            merged[kv.key()] = kv.value();
        row = std::move(merged);
    }
    // Judges the merged row, so a save that carries only a few members is not refused for those
    // already stored.
    if (const auto message = e.refusal(*this, row, added))
        return refused(*message);
    e.prepare(row, body, added);
    // A number is drawn only when the member is still blank after prepare(). Coming after the
    // refusal, a refused save uses up no number.
    if (e.m_numbering && textIn(row, key(e.m_numbering->member)).trimmed().isEmpty()) {
        const Entity::Numbering &n = *e.m_numbering;
        row[key(n.member)] = json::fromQString(nextDocumentNumber(n.belgeTip(row), {}, n.modulNo ? n.modulNo(row) : 0));
    }
    const JsonObject saved = store(e.m_table, std::move(row));
    if (e.m_lines) {
        // A body without an array of lines counts as one with none, so the record's stored lines
        // are removed.
        const Json *lines = json::member(body, key(e.m_lines->linesKey));
        replaceLines(e, rowId(saved), lines && lines->is_array() ? lines->as_array() : JsonArray());
    }
    // Has to follow replaceLines(), because the postings are made from the lines in the store.
    post(e, saved);
    return Reply::envelope(answerRow(e, saved, body));
}

Reply DemoStore::deleteRow(const Entity &e, const Request &request)
{
    // A missing record is reported through the delete reply with its own message, not through
    // notFound(). The entity's objection is asked for only once the record is known to exist.
    const auto id = intIn(request.json(), "id");
    if (!id || !get(e.m_table, *id))
        return deleteReply(false, u"Kayıt bulunamadı."_s);
    if (const auto message = e.deleteRefusal(*this, *id))
        return deleteReply(false, *message);
    remove(e.m_table, *id);
    return deleteReply(true, e.m_deletedMessage.isEmpty() ? u"Kayıt silindi."_s : e.m_deletedMessage);
}

// ---- Accounts and sessions ------------------------------------------------------------------

void DemoStore::addAccount(const Account &a)
{
    m_accounts.append(a);
}

std::optional<Account> DemoStore::account(qint64 id) const
{
    for (const auto &a : m_accounts) {
        if (a.id == id)
            return a;
    }
    return std::nullopt;
}

QString DemoStore::issueToken(qint64 accountId)
{
    // 24 bytes make exactly 32 base64 characters, so a token is 37 long with its "demo." in front.
    // The URL alphabet avoids "+" and "/".
    QByteArray random(24, Qt::Uninitialized);
    for (auto &c : random)
        c = char(QRandomGenerator::global()->bounded(256));
    const QString token
        = u"demo."_s + QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // Adds a session beside the account's earlier ones, whose tokens go on working.
    m_sessions.insert(token, accountId);
    return token;
}

std::optional<qint64> DemoStore::sessionAccount(const QString &token) const
{
    const auto it = m_sessions.constFind(token);
    if (it == m_sessions.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<qint64> DemoStore::sessionAccount(const Request &request) const
{
    const QByteArray value = request.header("authorization").trimmed();
    // The scheme must be spelled exactly so. As the value is already trimmed, a bare "Bearer" with
    // no token fails here too.
    if (!value.startsWith("Bearer "))
        return std::nullopt;
    return sessionAccount(QString::fromUtf8(value.mid(7).trimmed()));
}

bool DemoStore::authorized(const Request &request) const
{
    return m_openPaths.contains(request.path) || sessionAccount(request).has_value();
}

// ---- Codes and numbers ----------------------------------------------------------------------

QString DemoStore::nextCode(int tur, const QString &onEk) const
{
    const Entity *owner = nullptr;
    // Looks for an entity declared with tur, then for one with 1. If several match, the first by
    // table name is taken, as the map is ordered.
    for (int wanted : { tur, 1 }) {
        for (const auto &[name, e] : m_entities) {
            if (!owner && e.m_code && e.m_code->tur == wanted)
                owner = &e;
        }
    }
    if (!owner)
        return {};
    QString prefix = prefixOf(onEk);
    if (prefix.isEmpty())
        prefix = owner->m_code->prefix;
    const std::string member = key(owner->m_code->member);
    // With prefix "M", the codes "M0007" and "M00012" give highest 12 and width 5, so the answer
    // is "M00013"; "MX01" is passed over because "X01" is not all digits. Nothing is reserved, so
    // asking twice without saving gives the same code.
    qint64 highest = 0;
    int width = 4;
    static const QRegularExpression digits(u"^\\d+$"_s);
    for (const auto &v : rows(owner->m_table)) {
        if (!v.is_object())
            continue;
        const QString code = textIn(v.as_object(), member);
        if (!code.startsWith(prefix))
            continue;
        const QString rest = code.mid(prefix.size());
        if (!digits.match(rest).hasMatch())
            continue;
        highest = std::max(highest, rest.toLongLong());
        width = std::max<int>(width, rest.size());
    }
    return prefix + QString::number(highest + 1).rightJustified(width, u'0');
}

QString DemoStore::nextDocumentNumber(int tur, const QString &onEk, int modulNo)
{
    static const QHash<int, QString> defaultPrefixes = {
        { 1, u"STF"_s },
        { 2, u"SAF"_s },
        { 3, u"CKS"_s },
        { 4, u"KAS"_s },
        { 5, u"BNK"_s },
        { 6, u"STK"_s },
        { 7, u"SIP"_s },
        { 8, u"IRS"_s },
        { 10, u"FYT"_s },
        { 11, u"CHF"_s },
        { 60, u"SRV"_s },
    };
    QString start;
    // The series of the given modulNo comes first and the one of 0 second; a row whose start value
    // is blank also leads on to the second.
    for (int wantedModul : { modulNo, 0 }) {
        for (const auto &v : rows(u"FisNoTanim"_s)) {
            if (!v.is_object())
                continue;
            const JsonObject &r = v.as_object();
            if (intIn(r, "belgeTip") == tur && intIn(r, "modulNo").value_or(0) == wantedModul) {
                start = textIn(r, "baslangic").trimmed();
                break;
            }
        }
        if (!start.isEmpty())
            break;
    }
    // Types without a row or a default prefix count under "BLG", starting from nine zeros.
    if (start.isEmpty())
        start = defaultPrefixes.value(tur, u"BLG"_s) + u"000000000"_s;
    auto [prefix, digits] = splitNumber(start);
    if (const QString given = prefixOf(onEk); !given.isEmpty())
        prefix = given;
    // The prefix is part of the key, so each prefix given in onEk counts on its own within the
    // same type.
    const QString seriesKey = QString::number(tur) + u'|' + QString::number(modulNo) + u'|' + prefix;
    const QString last = m_lastNumbers.value(seriesKey);
    // The first number is the start value plus one: "STF000000041" gives "STF000000042", then 43.
    // Once a number has been given, a changed start value with the same prefix no longer sets the
    // count.
    const QString lastDigits = last.isEmpty() ? digits : last.mid(prefix.size());
    // A start value without digits is padded to nine, so "STF" gives "STF000000001".
    const QString next = prefix + incremented(lastDigits, digits.isEmpty() ? 9 : int(digits.size()));
    // Noted at once, so the next call moves on even if the caller never saves a record with this
    // number.
    m_lastNumbers.insert(seriesKey, next);
    return next;
}

} // namespace servis
