#pragma once

#include "servis/standin.service.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace servis {

// How one table answers its list, get, save and delete paths. Built fluently by
// DemoStore::registerEntity, e.g.
//
//   store.registerEntity("Depo", "/Tanimlar/DepoListesi", "/Tanimlar/DepoGetirId",
//                        "/Tanimlar/DepoEkleGuncelle", "/Tanimlar/DepoSil")
//       .searchIn({"depoAdi", "depoSehir"});
//
// List body:  {"aranan": text, <filters>...}     -> resultObject: [rows]
//   "aranan": case-insensitive (Turkish-aware) substring over the text members named by searchIn
//             (every text member of the row when none are named); empty means no search.
//   intFilter(key, member): an integer in the body narrows to rows whose member equals it;
//             missing, null or -1 (and 0 with zeroMeansAll) means all.
//   textFilter(key, member): a non-empty text narrows to rows whose member equals it (case-insensitive).
//   authorityCodes(member): "kullaniciYetkiKodlari" (codes joined with ",") keeps rows whose member
//             is one of the codes; empty means no restriction.
//   where(predicate): any further rule over (body, row).
//   limit(n): at most n rows unless the body's "tumunuGetir" is true.
// Get body:    {"id": n}                          -> resultObject: the row; resultCode 1 when missing
// Save body:   the row (or, with saveMember("x"), {"x": row, ...}); "id" 0 or missing adds with the
//              next id, otherwise replaces the members it carries (others keep their values)
//              -> resultObject: the saved row; resultCode 1 "Kayıt bulunamadı." for an unknown id
// Delete body: {"id": n}  -> resultObject true, "isSuccess" true; resultCode 1, "isSuccess" false and
//              resultMessage "Kayıt bulunamadı." when missing
class Entity {
public:
    using Predicate = std::function<bool(const Json &body, const JsonObject &row)>;
    using SaveHook = std::function<void(JsonObject &row, const Json &body, bool added)>;

    Entity &searchIn(const QStringList &members);
    Entity &intFilter(const QString &key, const QString &member, bool zeroMeansAll = false);
    Entity &textFilter(const QString &key, const QString &member);
    Entity &authorityCodes(const QString &member);
    Entity &where(Predicate predicate);
    Entity &limit(int rows);
    Entity &idAlias(const QString &member); // a member that mirrors "id" (stock rows: "stokId")
    Entity &saveMember(const QString &member); // the save body holds the row under this member
    Entity &onSave(SaveHook hook); // adjusts a row before it is stored
    Entity &defaults(const JsonObject &members); // members a new row gets when it lacks them

    QString table() const { return m_table; }
    bool matches(const Json &body, const JsonObject &row) const;
    void prepare(JsonObject &row, const Json &body, bool added) const;

private:
    friend class DemoStore;
    struct Filter {
        QString key;
        QString member;
        bool zeroMeansAll = false;
    };
    QString m_table;
    QStringList m_search;
    QList<Filter> m_intFilters;
    QList<Filter> m_textFilters;
    QString m_authorityMember;
    QList<Predicate> m_predicates;
    int m_limit = -1;
    QStringList m_idAliases;
    QString m_saveMember;
    QList<SaveHook> m_saveHooks;
    JsonObject m_defaults;
};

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

// The firm's records in memory: tables of JSON objects with an integer "id", plus the operations
// the client's pages rely on. Paths are the part after "/api".
class DemoStore {
public:
    using Operation = std::function<Reply(const Request &)>;

    DemoStore();

    // Tables: name -> rows in order.
    JsonArray &table(const QString &name);
    const JsonArray &rows(const QString &name) const; // empty when the table does not exist
    QStringList tableNames() const;
    JsonObject *find(const QString &table, qint64 id);
    std::optional<JsonObject> get(const QString &table, qint64 id) const;
    qint64 nextId(const QString &table) const;
    // "id" 0 or missing adds with the next id; otherwise replaces the row with that id (adds it when
    // none has it). Returns the stored row.
    JsonObject save(const QString &table, JsonObject row);
    bool remove(const QString &table, qint64 id);
    void clear(); // every table, account, session, series and counter

    // Paths.
    Entity &registerEntity(const QString &table, const QString &listPath, const QString &getPath = {},
        const QString &savePath = {}, const QString &deletePath = {});
    Entity *entity(const QString &table);
    void addOperation(const QString &path, Operation operation);
    bool handles(const QString &path) const;
    std::optional<Reply> handle(const Request &request); // nothing when no operation has the path

    // Sign-in accounts and sessions.
    void addAccount(const Account &account);
    std::optional<Account> account(qint64 id) const;
    const QList<Account> &accounts() const { return m_accounts; }
    QString issueToken(qint64 accountId); // a fresh bearer token for the account
    std::optional<qint64> sessionAccount(const QString &token) const;
    std::optional<qint64> sessionAccount(const Request &request) const; // from "authorization"
    bool authorized(const Request &request) const;

    // The client key that "/NoAuth/SifremiUnuttum" accepts in "xKey".
    void setClientKey(const QString &key) { m_clientKey = key; }
    QString clientKey() const { return m_clientKey; }

    // Next account (tur 1) or stock (tur 2) code: onEk, else the kind's default prefix, then the
    // highest number in use after that prefix plus one, with at least the digits of the widest code.
    QString nextCode(int tur, const QString &onEk = {}) const;
    // Next number of a document series ("FisNoTanim" rows: belgeTip, baslangic, modulNo): the series
    // for (tur, modulNo), falling back to modulNo 0; its start value, or the last number given, plus
    // one. onEk replaces the letters of the start value.
    QString nextDocumentNumber(int tur, const QString &onEk = {}, int modulNo = 0);

    // The clock of "eklemeTarihi" / log "tarih" (tests may fix it).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }

    // Registers the firm's paths (definitions, accounts, stock, settings, sign-in) without data.
    void registerStandardPaths();
    // Fills the tables with the demo firm (calls registerStandardPaths).
    void seedDemoFirm();

    static Json okBody(const Json &resultObject); // the success envelope as JSON

private:
    Reply list(const Entity &entity, const Request &request) const;
    Reply getById(const Entity &entity, const Request &request) const;
    Reply saveRow(const Entity &entity, const Request &request);
    Reply deleteRow(const Entity &entity, const Request &request);

    QMap<QString, JsonArray> m_tables;
    QHash<QString, Entity> m_entities;
    QHash<QString, Operation> m_operations;
    QList<Account> m_accounts;
    QHash<QString, qint64> m_sessions;
    QHash<QString, QString> m_lastNumbers; // series key -> last number given
    QString m_clientKey;
    std::function<QDateTime()> m_clock;
};

} // namespace servis
