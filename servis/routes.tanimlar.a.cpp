/*
 * Answers the warehouse delete call, refusing while any other record still mentions the warehouse.
 * The handler first checks that the id exists, then walks each row of each other table through
 * depoyuAnar, which descends into nested values, and stops at the first mention. The record is
 * removed only after the whole scan has found nothing.
 */
#include "servis/routes.tanimlar.a.h"

#include "servis/demo.store.h"

using namespace Qt::StringLiterals;

namespace servis {
namespace {

bool depoAnahtari(std::string_view key)
{
    // "hedefDepoId" matches by its ending. The length test also keeps the subtraction from
    // wrapping on keys shorter than six characters.
    return key == "depoId" || (key.size() > 6 && key.substr(key.size() - 6) == "DepoId");
}

bool ayniId(const Json &value, qint64 id)
{
    const auto n = json::intOf(value);
    return n && *n == id;
}

// A member naming the warehouse anywhere in a record, its nested objects or its permission text.
bool depoyuAnar(const Json &value, qint64 id)
{
    if (value.is_object()) {
        for (const auto &member : value.as_object()) {
            if (depoAnahtari(member.key()) && ayniId(member.value(), id))
                return true;
            if (member.key() == "yetkiJson" && member.value().is_string()) {
                // Permissions are stored as JSON inside a string, so they are parsed before the
                // walk goes on. Text that does not parse counts as no mention.
                const auto decoded = json::parse(std::string_view(member.value().as_string()));
                if (decoded && depoyuAnar(*decoded, id))
                    return true;
            } else if (depoyuAnar(member.value(), id)) {
                return true;
            }
        }
    } else if (value.is_array()) {
        // Numbers directly in an array never match, since a match needs a member name.
        for (const Json &v : value.as_array())
            if (depoyuAnar(v, id))
                return true;
    }
    return false;
}

Reply cevap(bool ok, const char *message)
{
    JsonObject o;
    o["resultCode"] = ok ? 0 : 1;
    // "resultMessage" is filled only on failure, while "message" carries the text either way.
    o["resultMessage"] = ok ? "" : message;
    if (ok)
        o["resultObject"] = true;
    o["isSuccess"] = ok;
    o["message"] = message;
    return Reply::json(o);
}

} // namespace

void registerTanimlarAPaths(DemoStore &store)
{
    store.addOperation(u"/Tanimlar/DepoSil"_s, [&store](const Request &request) {
        const Json body = request.json();
        const Json *idValue = json::member(body, "id");
        const auto id = idValue ? json::intOf(*idValue) : std::nullopt;
        // A missing, non-integer or unknown id gets the same answer.
        if (!id || !store.get(u"Depo"_s, *id))
            return cevap(false, "Kayıt bulunamadı.");
        for (const QString &table : store.tableNames()) {
            if (table == u"Depo"_s)
                continue;
            for (const Json &row : store.rows(table))
                if (depoyuAnar(row, *id))
                    return cevap(false, "Bu depo kullanımda olduğu için silinemez.");
        }
        store.remove(u"Depo"_s, *id);
        return cevap(true, "Kayıt silindi.");
    });
}

} // namespace servis
