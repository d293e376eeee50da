#pragma once

#include "servis/entity.h"
#include "servis/standin.service.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <list>
#include <map>
#include <optional>

namespace servis {

// A sign-in account of the service (not a firm record: it never appears in a list).
struct Account {
    qint64 id = 0;
    QString mail;
    QString password; // demo data, compared as given
    QString tamAd;
    QString gsm;
    QString kullaniciAdi;
    QString unvan;
};

// The firm's records in memory: tables of JSON objects with an integer "id", the entities that
// answer the generic paths over them (see entity.h) and the hand-written operations. Paths are the
// part after "/api"; each path is registered once (a second registration throws std::logic_error).
// The paths and demo data come from the areas listed in areas.cpp.
class DemoStore {
public:
    using Operation = std::function<Reply(const Request &)>;

    DemoStore();

    // Tables: name -> rows in order, as stored (without the members computed on read).
    JsonArray &table(const QString &name);
    const JsonArray &rows(const QString &name) const; // empty when the table does not exist
    QStringList tableNames() const;
    JsonObject *find(const QString &table, qint64 id);
    std::optional<JsonObject> get(const QString &table, qint64 id) const;
    qint64 nextId(const QString &table) const;
    // "id" 0 or missing adds with the next id; otherwise replaces the row with that id (adds it when
    // none has it). The entity's id aliases are filled and its postings made. Returns the stored row.
    JsonObject save(const QString &table, JsonObject row);
    // Removes the row with its lines and postings.
    bool remove(const QString &table, qint64 id);
    void clear(); // every table, account, session, series and counter (the paths stay)

    // Rows as the paths answer them: with the entity's members computed on read for that body.
    JsonArray read(const QString &table, const Json &body = nullptr) const;
    std::optional<JsonObject> readRow(const QString &table, qint64 id, const Json &body = nullptr) const;
    // The lines of a header-and-lines record, in order.
    JsonArray linesOf(const QString &table, qint64 id) const;

    // Paths.
    Entity &registerEntity(const QString &table, const QString &listPath, const QString &getPath = {},
        const QString &savePath = {}, const QString &deletePath = {});
    // One more list over an entity's table with rules of its own (start from a copy of the entity).
    void registerList(const QString &path, const Entity &view);
    Entity *entity(const QString &table);
    const Entity *entity(const QString &table) const;
    void addOperation(const QString &path, Operation operation);
    // An operation anyone may call without a token: the demo's pictures, which the client fetches from
    // their address alone.
    void addOpenOperation(const QString &path, Operation operation);
    bool handles(const QString &path) const;
    QStringList paths() const;
    std::optional<Reply> handle(const Request &request); // nothing when no operation has the path

    // Sign-in accounts and sessions.
    void addAccount(const Account &account);
    std::optional<Account> account(qint64 id) const;
    const QList<Account> &accounts() const { return m_accounts; }
    QList<Account> &accounts() { return m_accounts; }
    QString issueToken(qint64 accountId); // a fresh bearer token for the account
    std::optional<qint64> sessionAccount(const QString &token) const;
    std::optional<qint64> sessionAccount(const Request &request) const; // from "authorization"
    bool authorized(const Request &request) const;

    // The client key that "/NoAuth/SifremiUnuttum" accepts in "xKey".
    void setClientKey(const QString &key) { m_clientKey = key; }
    QString clientKey() const { return m_clientKey; }

    // Next code of the entity declared with codes(tur, ...) (accounts 1, stock 2): onEk without its
    // trailing digits, else the declared prefix, then the highest number in use after that prefix plus
    // one, with at least the digits of the widest code (four at least).
    QString nextCode(int tur, const QString &onEk = {}) const;
    // Next number of a document series ("FisNoTanim" rows: belgeTip, baslangic, modulNo): the series
    // for (tur, modulNo), falling back to modulNo 0; its start value, or the last number given, plus
    // one. onEk replaces the letters of the start value.
    QString nextDocumentNumber(int tur, const QString &onEk = {}, int modulNo = 0);

    // The clock of "eklemeTarihi" / log "tarih" (tests may fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    QString nowText() const { return now().toString(Qt::ISODate); }

    // Registers every area's paths (once; later calls do nothing).
    void registerStandardPaths();
    // Empties the tables and fills them with the demo firm, area by area.
    void seedDemoFirm();

    static Json okBody(const Json &resultObject); // the success envelope as JSON

private:
    Reply list(const Entity &entity, const Request &request) const;
    Reply getById(const Entity &entity, const Request &request) const;
    Reply saveRow(const Entity &entity, const Request &request);
    Reply deleteRow(const Entity &entity, const Request &request);
    Json answerRow(const Entity &entity, const JsonObject &row, const Json &body) const;

    JsonObject store(const QString &table, JsonObject row);
    void post(const Entity &entity, const JsonObject &record);
    void unpost(const QString &table, qint64 id);
    void replaceLines(const Entity &entity, qint64 id, const JsonArray &lines);

    QMap<QString, JsonArray> m_tables;
    std::map<QString, Entity> m_entities; // node-based: references stay valid while tables are added
    std::list<Entity> m_views;
    QHash<QString, Operation> m_operations;
    QSet<QString> m_openPaths;
    QHash<QString, QList<QPair<QString, qint64>>> m_postings; // "table#id" of a record -> rows it posted
    QList<Account> m_accounts;
    QHash<QString, qint64> m_sessions;
    QHash<QString, QString> m_lastNumbers; // series key -> last number given
    QString m_clientKey;
    std::function<QDateTime()> m_clock;
    bool m_registered = false;
};

} // namespace servis
