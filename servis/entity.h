#pragma once

#include "servis/standin.service.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace servis {

class DemoStore;

// Members summed on read from the rows of another table that name the record: an account's
// "borc" and "alacak" from its movements, a stock's "giren" and "cikan" from its movement lines.
// The lines are read once per request.
struct Totals {
    using Share = std::function<double(const JsonObject &line)>;
    using Within = std::function<bool(const Json &body, const JsonObject &line)>;

    QString table = {}; // the rows summed
    QString key = {}; // their member holding the record's id
    std::vector<std::pair<QString, Share>> sums = {}; // member of the record <- each line's share of it
    Within within = {}; // the lines that count for this request (a warehouse, a date); all when empty
    std::function<void(JsonObject &row)> then = {}; // members worked out from the sums ("bakiye", "kalan")
    int decimals = 2; // sums are rounded to this many decimals

    // A line's member as a number.
    static Share member(const QString &name);
    // A line's member when its `flag` member equals `value`, else 0 ("miktar" of lines going in).
    static Share memberWhen(const QString &name, const QString &flag, qint64 value);
};

// A record saved with its lines in one body, {"fisBaslik": header, "fisDetaylar": [lines]}, and
// answered the same way by its get and save paths. Lines live in a table of their own.
struct HeaderLines {
    QString table; // the lines' table
    QString link; // their member holding the header's id
    QString headerKey = QStringLiteral("fisBaslik");
    QString linesKey = QStringLiteral("fisDetaylar");
};

// How one table answers its list, get, save and delete paths. Declared fluently on
// DemoStore::registerEntity, e.g.
//
//   store.registerEntity("Depo", "/Tanimlar/DepoListesi", "/Tanimlar/DepoGetirId",
//                        "/Tanimlar/DepoEkleGuncelle", "/Tanimlar/DepoSil")
//       .searchIn({"depoAdi", "depoSehir"})
//       .required("depoAdi", "Depo adı boş olamaz.");
//
// List body:  {"aranan": text, <filters>...}     -> resultObject: [rows]
//   Each row is read (computed members below), then narrowed, ordered and cut:
//   "aranan": case-insensitive (Turkish-aware) substring over the text members named by searchIn
//             (every text member of the row when none are named); empty means no search.
//   intFilter(key, member): an integer in the body narrows to rows whose member equals it;
//             missing, null or -1 (and 0 with zeroMeansAll) means all. A flag reads as 1 or 0
//             on either side, whether it came as true or 1.
//   textFilter(key, member): a non-empty text narrows to rows whose member equals it (case-insensitive).
//   dateRange(fromKey, toKey, member): ISO dates in the body bound the row's date (either may be empty).
//   authorityCodes(member): "kullaniciYetkiKodlari" (codes joined with ",") keeps rows whose member
//             is one of the codes; empty means no restriction.
//   where(predicate): any further rule over (body, row).
//   orderBy(member): rows in the order of that member's text (stable).
//   limit(n, unlessKey): at most n rows unless the body's "tumunuGetir" is true (or it carries unlessKey).
// Computed on read, for lists, gets and DemoStore::read, in this order:
//   totals(Totals): sums over another table's lines (balances, quantities on hand);
//   join(idMember, table, members): members copied from the row that idMember names ("" when none);
//   computed(fn): anything else worked out from the store.
// Get body:    {"id": n} -> resultObject: the row (with its lines); resultCode 1 when missing
// Save body:   the row (with saveMember("x"): {"x": row, ...}; with lines(...): the header and its
//              lines). "id" 0 or missing adds with the next id, otherwise replaces the members it
//              carries (others keep their values). In order: required members and refuseSave rules
//              (resultCode 1 and the rule's message), defaults and onSave hooks, the number from its
//              series, then the row and its lines are stored and its postings made.
//              -> resultObject: the saved row (with its lines); resultCode 1 "Kayıt bulunamadı." for an
//              unknown id
// Delete body: {"id": n} -> resultObject true, "isSuccess" true, "message"; or resultCode 1,
//              "isSuccess" false and the message of the usedBy / refuseDelete rule that refused, or
//              "Kayıt bulunamadı.". The row goes with its lines and its postings.
// Postings:    postsTo(table, make): after every save of a record, the rows it posted before are
//              removed and the rows `make` returns are added to `table` (so an edit reverses the old
//              effect); a delete removes them. Whoever saves through DemoStore::save posts the same way.
class Entity {
public:
    using Predicate = std::function<bool(const Json &body, const JsonObject &row)>;
    using SaveHook = std::function<void(JsonObject &row, const Json &body, bool added)>;
    using Compute = std::function<void(const DemoStore &store, const Json &body, JsonObject &row)>;
    using SaveRule = std::function<std::optional<QString>(const DemoStore &store, const JsonObject &row, bool added)>;
    using DeleteRule = std::function<std::optional<QString>(const DemoStore &store, qint64 id)>;
    using Posting = std::function<JsonArray(const DemoStore &store, const JsonObject &record, const JsonArray &lines)>;
    using RowNumber = std::function<int(const JsonObject &row)>;

    // Lists.
    Entity &searchIn(const QStringList &members);
    Entity &intFilter(const QString &key, const QString &member, bool zeroMeansAll = false);
    Entity &textFilter(const QString &key, const QString &member);
    // "ozelKodu1" .. "ozelKodu5" as text filters on memberPrefix, memberPrefix + "2" .. + "5".
    Entity &specialCodeFilters(const QString &memberPrefix);
    Entity &dateRange(const QString &fromKey, const QString &toKey, const QString &member);
    Entity &authorityCodes(const QString &member);
    Entity &where(Predicate predicate);
    Entity &orderBy(const QString &member);
    Entity &limit(int rows, const QString &unlessKey = {});

    // Members computed on read.
    Entity &totals(Totals totals);
    Entity &join(const QString &idMember, const QString &table, const QStringList &members);
    Entity &computed(Compute compute);

    // Saves.
    Entity &idAlias(const QString &member); // a member that mirrors "id" (stock rows: "stokId")
    Entity &saveMember(const QString &member); // the save body holds the row under this member
    Entity &lines(HeaderLines lines); // saved and answered with its lines
    Entity &required(const QString &member, const QString &message); // refused when empty or missing
    Entity &refuseSave(SaveRule rule); // a message refuses the save
    Entity &defaults(const JsonObject &members); // members a new row gets when it lacks them
    Entity &onSave(SaveHook hook); // adjusts a row before it is stored
    // An empty `member` takes the next number of the series (belgeTip, modulNo) of "/Tanimlar/FisNoGetir".
    Entity &numbered(const QString &member, RowNumber belgeTip, RowNumber modulNo = {});
    Entity &postsTo(const QString &table, Posting make);
    // "/Tanimlar/KodVer" {"tur": tur} gives this table's next code in `member` (prefix when none is asked).
    Entity &codes(int tur, const QString &member, const QString &defaultPrefix);

    // Deletes.
    Entity &usedBy(const QString &table, const QString &member, const QString &message);
    Entity &refuseDelete(DeleteRule rule);
    Entity &deletedMessage(const QString &message); // "Kayıt silindi." when not given

    QString table() const { return m_table; }
    bool matches(const Json &body, const JsonObject &row) const;
    void prepare(JsonObject &row, const Json &body, bool added) const; // defaults and onSave hooks
    std::optional<QString> refusal(const DemoStore &store, const JsonObject &row, bool added) const;
    std::optional<QString> deleteRefusal(const DemoStore &store, qint64 id) const;
    bool computesOnRead() const;

private:
    friend class DemoStore;
    friend class EntityReader;
    struct Filter {
        QString key;
        QString member;
        bool zeroMeansAll = false;
    };
    struct DateRange {
        QString fromKey;
        QString toKey;
        QString member;
    };
    struct Join {
        QString idMember;
        QString table;
        QStringList members;
    };
    struct Numbering {
        QString member;
        RowNumber belgeTip;
        RowNumber modulNo;
    };
    struct Post {
        QString table;
        Posting make;
    };
    struct Code {
        int tur = 0;
        QString member;
        QString prefix;
    };
    QString m_table;
    QStringList m_search;
    QList<Filter> m_intFilters;
    QList<Filter> m_textFilters;
    QList<DateRange> m_dateRanges;
    QString m_authorityMember;
    QList<Predicate> m_predicates;
    QString m_orderBy;
    int m_limit = -1;
    QString m_limitUnless;
    std::vector<Totals> m_totals;
    QList<Join> m_joins;
    QList<Compute> m_computed;
    QStringList m_idAliases;
    QString m_saveMember;
    std::optional<HeaderLines> m_lines;
    QList<SaveRule> m_saveRules;
    QList<SaveHook> m_saveHooks;
    JsonObject m_defaults;
    std::optional<Numbering> m_numbering;
    QList<Post> m_postings;
    std::optional<Code> m_code;
    QList<DeleteRule> m_deleteRules;
    QString m_deletedMessage;
};

} // namespace servis
