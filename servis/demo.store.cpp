#include "servis/demo.store.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <boost/json.hpp>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const JsonArray kNoRows;

std::string key(const QString &s)
{
    return s.toStdString();
}

// Folds case the way a Turkish user expects a search to: "İ", "I", "ı" and "i" meet.
QString fold(QString s)
{
    s.replace(QChar(0x0130), u'i').replace(QChar(0x0131), u'i').replace(u'I', u'i');
    s = s.toLower();
    s.remove(QChar(0x0307));
    return s;
}

QString textMember(const JsonObject &row, const QString &member)
{
    const auto it = row.find(key(member));
    if (it == row.end() || !it->value().is_string())
        return {};
    return json::toQString(it->value().as_string());
}

std::optional<qint64> intMember(const Json &object, const QString &member)
{
    const Json *v = json::member(object, key(member));
    if (!v)
        return std::nullopt;
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = json::toQString(v->as_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return json::intOf(*v);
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

qint64 rowId(const JsonObject &row)
{
    const auto it = row.find("id");
    if (it == row.end())
        return 0;
    return json::intOf(it->value()).value_or(0);
}

// Splits "STF000000041" into "STF" and "000000041".
std::pair<QString, QString> splitNumber(const QString &text)
{
    int i = 0;
    while (i < text.size() && !text.at(i).isDigit())
        ++i;
    return { text.left(i), text.mid(i) };
}

QString incremented(const QString &digits, int width)
{
    bool ok = false;
    const qint64 n = digits.toLongLong(&ok);
    const qint64 next = ok ? n + 1 : 1;
    return QString::number(next).rightJustified(std::max<int>(width, digits.size()), u'0');
}

Reply notFound()
{
    return Reply::envelope(nullptr, 1, u"Kayıt bulunamadı."_s);
}

} // namespace

// ---- Entity ---------------------------------------------------------------------------------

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

Entity &Entity::limit(int rows)
{
    m_limit = rows;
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

Entity &Entity::onSave(SaveHook hook)
{
    m_saveHooks.append(std::move(hook));
    return *this;
}

Entity &Entity::defaults(const JsonObject &members)
{
    m_defaults = members;
    return *this;
}

bool Entity::matches(const Json &body, const JsonObject &row) const
{
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    if (!aranan.isEmpty()) {
        bool found = false;
        if (m_search.isEmpty()) {
            for (const auto &kv : row) {
                if (kv.value().is_string() && fold(json::toQString(kv.value().as_string())).contains(aranan)) {
                    found = true;
                    break;
                }
            }
        } else {
            for (const auto &m : m_search) {
                if (fold(textMember(row, m)).contains(aranan)) {
                    found = true;
                    break;
                }
            }
        }
        if (!found)
            return false;
    }
    for (const auto &f : m_intFilters) {
        const auto wanted = intMember(body, f.key);
        if (!wanted || *wanted == -1 || (f.zeroMeansAll && *wanted == 0))
            continue;
        if (intMember(Json(row), f.member) != wanted)
            return false;
    }
    for (const auto &f : m_textFilters) {
        const QString wanted = fold(json::stringOr(body, key(f.key)));
        if (wanted.isEmpty())
            continue;
        if (fold(textMember(row, f.member)) != wanted)
            return false;
    }
    if (!m_authorityMember.isEmpty()) {
        const QString codes = json::stringOr(body, "kullaniciYetkiKodlari").trimmed();
        if (!codes.isEmpty()) {
            QSet<QString> allowed;
            for (const auto &c : codes.split(u',')) {
                if (!c.trimmed().isEmpty())
                    allowed.insert(fold(c.trimmed()));
            }
            if (!allowed.isEmpty() && !allowed.contains(fold(textMember(row, m_authorityMember).trimmed())))
                return false;
        }
    }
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
            if (!row.contains(kv.key()))
                row[kv.key()] = kv.value();
        }
    }
    for (const auto &hook : m_saveHooks)
        hook(row, body, added);
}

// ---- DemoStore: tables ----------------------------------------------------------------------

DemoStore::DemoStore() = default;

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

std::optional<JsonObject> DemoStore::get(const QString &tableName, qint64 id) const
{
    for (const auto &v : rows(tableName)) {
        if (v.is_object() && rowId(v.as_object()) == id)
            return v.as_object();
    }
    return std::nullopt;
}

qint64 DemoStore::nextId(const QString &tableName) const
{
    qint64 highest = 0;
    for (const auto &v : rows(tableName)) {
        if (v.is_object())
            highest = std::max(highest, rowId(v.as_object()));
    }
    return highest + 1;
}

JsonObject DemoStore::save(const QString &tableName, JsonObject row)
{
    qint64 id = rowId(row);
    const Entity *e = entity(tableName);
    if (id <= 0) {
        id = nextId(tableName);
        // "id" first, as the service lists it.
        JsonObject ordered;
        ordered["id"] = id;
        for (const auto &kv : row) {
            if (kv.key() != "id")
                ordered[kv.key()] = kv.value();
        }
        row = std::move(ordered);
    }
    if (e) {
        for (const auto &alias : e->m_idAliases)
            row[key(alias)] = id;
    }
    if (JsonObject *existing = find(tableName, id)) {
        *existing = row;
        return row;
    }
    table(tableName).push_back(row);
    return row;
}

bool DemoStore::remove(const QString &tableName, qint64 id)
{
    auto it = m_tables.find(tableName);
    if (it == m_tables.end())
        return false;
    for (auto r = it->begin(); r != it->end(); ++r) {
        if (r->is_object() && rowId(r->as_object()) == id) {
            it->erase(r);
            return true;
        }
    }
    return false;
}

void DemoStore::clear()
{
    m_tables.clear();
    m_accounts.clear();
    m_sessions.clear();
    m_lastNumbers.clear();
}

// ---- DemoStore: paths -----------------------------------------------------------------------

Entity &DemoStore::registerEntity(
    const QString &tableName, const QString &listPath, const QString &getPath, const QString &savePath, const QString &deletePath)
{
    Entity &e = m_entities[tableName];
    e.m_table = tableName;
    table(tableName);
    if (!listPath.isEmpty())
        addOperation(listPath, [this, tableName](const Request &r) { return list(m_entities[tableName], r); });
    if (!getPath.isEmpty())
        addOperation(getPath, [this, tableName](const Request &r) { return getById(m_entities[tableName], r); });
    if (!savePath.isEmpty())
        addOperation(savePath, [this, tableName](const Request &r) { return saveRow(m_entities[tableName], r); });
    if (!deletePath.isEmpty())
        addOperation(deletePath, [this, tableName](const Request &r) { return deleteRow(m_entities[tableName], r); });
    return e;
}

Entity *DemoStore::entity(const QString &tableName)
{
    auto it = m_entities.find(tableName);
    return it == m_entities.end() ? nullptr : &*it;
}

void DemoStore::addOperation(const QString &path, Operation operation)
{
    m_operations.insert(path, std::move(operation));
}

bool DemoStore::handles(const QString &path) const
{
    return m_operations.contains(path);
}

std::optional<Reply> DemoStore::handle(const Request &request)
{
    const auto it = m_operations.constFind(request.path);
    if (it == m_operations.constEnd())
        return std::nullopt;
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

Reply DemoStore::list(const Entity &e, const Request &request) const
{
    const Json body = request.json();
    JsonArray out;
    const bool all = truthy(json::member(body, "tumunuGetir"));
    for (const auto &v : rows(e.m_table)) {
        if (!v.is_object() || !e.matches(body, v.as_object()))
            continue;
        if (!all && e.m_limit >= 0 && qsizetype(out.size()) >= e.m_limit)
            break;
        out.push_back(v);
    }
    return Reply::envelope(out);
}

Reply DemoStore::getById(const Entity &e, const Request &request) const
{
    const auto id = intMember(request.json(), u"id"_s);
    if (!id)
        return notFound();
    const auto row = get(e.m_table, *id);
    return row ? Reply::envelope(*row) : notFound();
}

Reply DemoStore::saveRow(const Entity &e, const Request &request)
{
    const Json body = request.json();
    const Json *source = e.m_saveMember.isEmpty() ? &body : json::member(body, key(e.m_saveMember));
    if (!source || !source->is_object())
        return Reply::envelope(nullptr, 1, u"Geçersiz kayıt."_s);
    JsonObject row = source->as_object();
    qint64 id = rowId(row);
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
    e.prepare(row, body, added);
    return Reply::envelope(save(e.m_table, std::move(row)));
}

Reply DemoStore::deleteRow(const Entity &e, const Request &request)
{
    const auto id = intMember(request.json(), u"id"_s);
    if (!id || !remove(e.m_table, *id)) {
        JsonObject o;
        o["resultCode"] = 1;
        o["resultMessage"] = "Kayıt bulunamadı.";
        o["isSuccess"] = false;
        o["message"] = "Kayıt bulunamadı.";
        return Reply::json(o);
    }
    JsonObject o;
    o["resultCode"] = 0;
    o["resultMessage"] = "";
    o["resultObject"] = true;
    o["isSuccess"] = true;
    o["message"] = "Kayıt silindi.";
    return Reply::json(o);
}

// ---- DemoStore: accounts and sessions -------------------------------------------------------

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
    QByteArray random(24, Qt::Uninitialized);
    for (auto &c : random)
        c = char(QRandomGenerator::global()->bounded(256));
    const QString token
        = u"demo."_s + QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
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
    if (!value.startsWith("Bearer "))
        return std::nullopt;
    return sessionAccount(QString::fromUtf8(value.mid(7).trimmed()));
}

bool DemoStore::authorized(const Request &request) const
{
    return sessionAccount(request).has_value();
}

// ---- DemoStore: codes and numbers -----------------------------------------------------------

QString DemoStore::nextCode(int tur, const QString &onEk) const
{
    const QString tableName = tur == 2 ? u"Stok"_s : u"Cari"_s;
    const QString member = tur == 2 ? u"kod"_s : u"cariKodu"_s;
    QString prefix = onEk.trimmed();
    while (!prefix.isEmpty() && prefix.back().isDigit())
        prefix.chop(1);
    if (prefix.isEmpty())
        prefix = tur == 2 ? u"STK"_s : u"C"_s;
    qint64 highest = 0;
    int width = 4;
    static const QRegularExpression digits(u"^\\d+$"_s);
    for (const auto &v : rows(tableName)) {
        if (!v.is_object())
            continue;
        const QString code = textMember(v.as_object(), member);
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
    for (int wantedModul : { modulNo, 0 }) {
        for (const auto &v : rows(u"FisNoTanim"_s)) {
            if (!v.is_object())
                continue;
            const JsonObject &r = v.as_object();
            if (intMember(Json(r), u"belgeTip"_s) == tur && intMember(Json(r), u"modulNo"_s).value_or(0) == wantedModul) {
                start = textMember(r, u"baslangic"_s).trimmed();
                break;
            }
        }
        if (!start.isEmpty())
            break;
    }
    if (start.isEmpty())
        start = defaultPrefixes.value(tur, u"BLG"_s) + u"000000000"_s;
    auto [prefix, digits] = splitNumber(start);
    if (!onEk.isEmpty())
        prefix = onEk;
    const QString seriesKey = QString::number(tur) + u'|' + QString::number(modulNo) + u'|' + prefix;
    const QString last = m_lastNumbers.value(seriesKey);
    const QString lastDigits = last.isEmpty() ? digits : last.mid(prefix.size());
    const QString next = prefix + incremented(lastDigits, digits.isEmpty() ? 9 : int(digits.size()));
    m_lastNumbers.insert(seriesKey, next);
    return next;
}

} // namespace servis
