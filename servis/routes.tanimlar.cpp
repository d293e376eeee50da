// Definitions: warehouses, cash boxes, banks, carriers, codes, number series, users, print designs;
// the firm settings, next code and number, and the activity log.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// A member naming the warehouse: "depoId" or "...DepoId".
bool depoAnahtari(std::string_view key)
{
    // The length test comes first because substr would throw on a start beyond the end, which the
    // subtraction gives for keys shorter than six characters.
    return key == "depoId" || (key.size() > 6 && key.substr(key.size() - 6) == "DepoId");
}

// A member naming the warehouse anywhere in a record, its nested objects or its permission text.
bool depoyuAnar(const Json &value, qint64 id)
{
    if (value.is_object()) {
        for (const auto &member : value.as_object()) {
            // A value that is not an integer gives an empty optional, which never equals the id.
            if (depoAnahtari(member.key()) && json::intOf(member.value()) == id)
                return true;
            // The permission text is JSON within a string and has to be parsed to be searched;
            // text that does not parse counts as no mention. A "yetkiJson" that is not a string is
            // walked like any other member.
            if (member.key() == "yetkiJson" && member.value().is_string()) {
                const auto decoded = json::parse(std::string_view(member.value().as_string()));
                if (decoded && depoyuAnar(*decoded, id))
                    return true;
            } else if (depoyuAnar(member.value(), id)) {
                return true;
            }
        }
    } else if (value.is_array()) {
        // Elements are searched for members of their own. A bare number in an array has no name
        // and cannot match.
        for (const Json &v : value.as_array())
            if (depoyuAnar(v, id))
                return true;
    }
    return false;
}

// Flags the editors send as true/false are stored as 1/0, as the service lists them.
void flagsToInts(JsonObject &row, std::initializer_list<const char *> members)
{
    for (const char *m : members) {
        const auto it = row.find(m);
        // Only real booleans are converted. Numbers stay as they are, and a missing flag is not
        // added.
        if (it != row.end() && it->value().is_bool())
            it->value() = it->value().as_bool() ? 1 : 0;
    }
}

// The one firm record: a save with an unknown id (0 included) updates the first row; "sqlVersiyon"
// is the service's own.
Reply ayarGuncelle(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    if (!body.is_object())
        return refused(u"Geçersiz kayıt."_s);
    JsonArray &rows = store.table(u"Ayarlar"_s);
    const qint64 id = intIn(body, "id").value_or(0);
    // Points into the stored table, so the merge below takes effect at once, with no save call.
    JsonObject *target = id > 0 ? store.find(u"Ayarlar"_s, id) : nullptr;
    if (!target && !rows.empty() && rows.front().is_object())
        target = &rows.front().as_object();
    // Reached only when there is no usable first row. The body then becomes the firm record, with
    // id 0 so that save adds it as new.
    if (!target) {
        JsonObject row = body.as_object();
        row["id"] = 0;
        return Reply::envelope(store.save(u"Ayarlar"_s, row));
    }
    // A merge, not a replacement: members the body leaves out keep their stored values. A body
    // with id 99 sent against a sole record of id 1 updates that record and leaves its id at 1.
    for (const auto &kv : body.as_object()) {
        if (kv.key() != "id" && kv.key() != "sqlVersiyon")
            (*target)[kv.key()] = kv.value();
    }
    return Reply::envelope(*target);
}

Reply logEkle(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    JsonObject row;
    row["id"] = 0;
    // The time is the store's own; a date sent in the body is not read.
    row["tarih"] = json::fromQString(store.nowText());
    const qint64 tip = intIn(body, "logTipi").value_or(1);
    row["logTipi"] = tip;
    row["logAciklama"] = json::fromQString(json::stringOr(body, "logAciklama"));
    const qint64 kullaniciId = intIn(body, "kullaniciId").value_or(0);
    row["kullaniciId"] = kullaniciId;
    QString ad;
    // The sender is identified by account, so the user is matched on "manageId" and not on the
    // record's "id". If several users share an account, the last one gives the name.
    for (const auto &v : store.rows(u"Kullanici"_s)) {
        if (v.is_object() && intIn(v, "manageId") == kullaniciId)
            ad = json::stringOr(v, "adiSoyadi");
    }
    // Without a named user record the account's full name is used. If there is no account either,
    // the name stays empty and the entry is still written.
    if (ad.isEmpty()) {
        if (auto a = store.account(kullaniciId))
            ad = a->tamAd;
    }
    row["kullaniciAdi"] = json::fromQString(ad);
    row["cariId"] = intIn(body, "cariId").value_or(0);
    // The category follows from the type alone: 10 gives "cafe" and any other type an empty one. A
    // "kategori" in the body has no effect.
    row["kategori"] = tip == 10 ? "cafe" : "";
    // The caller gets only the id that save assigned, not the entry.
    return Reply::envelope(store.save(u"Log"_s, row).at("id"));
}

// The log, newest first. The user filter names a user record ("id" of "/Tanimlar/KullaniciListele"),
// while an entry carries the account that wrote it (the record's "manageId"): either matches.
Reply logListele(const DemoStore &store, const Request &request)
{
    const Json body = request.json();
    // A bound that is missing or cannot be read is invalid and leaves that side of the range open.
    const QDateTime from = QDateTime::fromString(json::stringOr(body, "tarih1"), Qt::ISODate);
    const QDateTime to = QDateTime::fromString(json::stringOr(body, "tarih2"), Qt::ISODate);
    const qint64 tip = intIn(body, "logTipi").value_or(-1);
    const qint64 kullaniciId = intIn(body, "kullaniciId").value_or(0);
    std::optional<qint64> hesap;
    // Zero, a negative number or a missing "kullaniciId" turns the user filter off.
    if (kullaniciId > 0) {
        if (const auto kayit = store.get(u"Kullanici"_s, kullaniciId))
            hesap = intIn(*kayit, "manageId");
    }
    const QString kategori = json::stringOr(body, "kategori");
    const QString aranan = json::stringOr(body, "aranan").trimmed();
    const qint64 limit = intIn(body, "limit").value_or(3000);
    JsonArray out;
    const JsonArray &all = store.rows(u"Log"_s);
    // Walking from the end gives the newest first without sorting, as long as entries are appended
    // in order of time. The limit applies to matches, so filtered entries do not use it up.
    for (auto it = all.rbegin(); it != all.rend() && qint64(out.size()) < limit; ++it) {
        if (!it->is_object())
            continue;
        const QDateTime at = QDateTime::fromString(json::stringOr(*it, "tarih"), Qt::ISODate);
        if ((from.isValid() && at < from) || (to.isValid() && at > to))
            continue;
        // An entry without a type is treated as type 0.
        if (tip != -1 && intIn(*it, "logTipi").value_or(0) != tip)
            continue;
        const auto yazan = intIn(*it, "kullaniciId");
        // With user record 7 on account 1002, entries carrying either number are kept. An entry
        // without "kullaniciId" is dropped while the filter is on.
        if (kullaniciId > 0 && yazan != kullaniciId && (!hesap || yazan != hesap))
            continue;
        // The category must match exactly. Entries with an empty category appear only when the
        // body names none.
        if (!kategori.isEmpty() && json::stringOr(*it, "kategori") != kategori)
            continue;
        // The search covers the entry's description only, not the user's name, and ignores case.
        if (!aranan.isEmpty() && !json::stringOr(*it, "logAciklama").contains(aranan, Qt::CaseInsensitive))
            continue;
        out.push_back(*it);
    }
    return Reply::envelope(out);
}

// A design of module `modul` (or "modulId" from the list; -1 or missing: every module) and kind
// `fisTur` (a design of fisTur -1 serves every kind).
bool tasarimUyar(const Json &body, const JsonObject &row)
{
    auto modul = intIn(body, "modul");
    // "modulId" is consulted only when "modul" is absent; a "modul" of -1 already means every
    // module.
    if (!modul)
        modul = intIn(body, "modulId");
    // A design that has no "modul" of its own fails as soon as a certain module is asked for.
    if (modul && *modul != -1 && intIn(row, "modul") != modul)
        return false;
    const auto fisTur = intIn(body, "fisTur");
    const auto rowTur = intIn(row, "fisTur").value_or(-1);
    // Asking for kind 3 keeps designs of kind 3 and those with -1 or no kind, and drops kind 5.
    // Asking for -1 or nothing keeps them all.
    return !fisTur || *fisTur == -1 || rowTur == -1 || rowTur == *fisTur;
}

} // namespace

void tanimlarRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    // Builds a save hook that stamps the given member with the current time when a record is first
    // added and leaves it alone on later edits. The hook keeps the bare pointer to the name, so
    // pass a string literal. The store pointer is copied into it because this lambda ends with the
    // function.
    const auto addedOn = [s](const char *member) {
        return [s, member](JsonObject &row, const Json &, bool added) {
            if (added)
                row[member] = json::fromQString(s->nowText());
        };
    };

    store
        .registerEntity(u"Depo"_s, u"/Tanimlar/DepoListesi"_s, u"/Tanimlar/DepoGetirId"_s, u"/Tanimlar/DepoEkleGuncelle"_s,
            u"/Tanimlar/DepoSil"_s)
        .searchIn({ u"depoAdi"_s, u"depoYetkili"_s, u"depoSehir"_s, u"depoIlce"_s })
        .required(u"depoAdi"_s, u"Depo adı boş olamaz."_s)
        // In use: any other record naming it, a user's default warehouse included.
        .refuseDelete([](const DemoStore &st, qint64 id) -> std::optional<QString> {
            // The scan reads every row of every other table, since a reference may sit in any of
            // them. The warehouse table is left out, so a mention in another warehouse's record
            // does not block the delete. Returning no text allows it.
            for (const QString &t : st.tableNames()) {
                if (t == u"Depo"_s)
                    continue;
                for (const Json &row : st.rows(t)) {
                    if (depoyuAnar(row, id))
                        return u"Bu depo kullanımda olduğu için silinemez."_s;
                }
            }
            return std::nullopt;
        });
    // No delete path is given here, nor for the banks, carriers and users below, in contrast to
    // warehouses, codes, number series and designs.
    store.registerEntity(u"Kasa"_s, u"/Tanimlar/KasaListesi"_s, u"/Tanimlar/KasaGetirId"_s, u"/Tanimlar/KasaEkleGuncelle"_s)
        .searchIn({ u"kasaKodu"_s, u"kasaAciklamasi"_s })
        .required(u"kasaAciklamasi"_s, u"Kasa adı boş olamaz."_s)
        .defaults({ { "borc", 0.0 }, { "alacak", 0.0 }, { "bakiye", 0.0 } });
    // The opening date is set by the hook when the account is added.
    store.registerEntity(u"Banka"_s, u"/Tanimlar/BankaListesi"_s, u"/Tanimlar/BankaGetirId"_s, u"/Tanimlar/BankaEkleGuncelle"_s)
        .searchIn({ u"bankaKodu"_s, u"bankaAdi"_s, u"bankaHesapAdi"_s, u"bankaIban"_s })
        .required(u"bankaAdi"_s, u"Banka adı boş olamaz."_s)
        .defaults({ { "borc", 0.0 }, { "alacak", 0.0 }, { "bakiye", 0.0 } })
        .onSave(addedOn("bankaHesapAcilisTarihi"));
    store
        .registerEntity(
            u"Tasiyici"_s, u"/Tanimlar/TasiyiciListesi"_s, u"/Tanimlar/TasiyiciGetirId"_s, u"/Tanimlar/TasiyiciEkleGuncelle"_s)
        .searchIn({ u"kodu"_s, u"aciklamasi"_s, u"ad"_s, u"soyad"_s })
        .required(u"kodu"_s, u"Taşıyıcı kodu boş olamaz."_s)
        .required(u"aciklamasi"_s, u"Taşıyıcı açıklaması boş olamaz."_s);
    // The body's "tur" is compared with the row's "fisTur"; the two names differ on purpose in the
    // filter and must be kept in this order.
    store
        .registerEntity(u"Kodlar"_s, u"/Tanimlar/KodlarListesi"_s, u"/Tanimlar/KodlarGetirId"_s,
            u"/Tanimlar/KodlarEkleGuncelle"_s, u"/Tanimlar/KodlarSil"_s)
        .searchIn({ u"kod"_s, u"aciklama"_s })
        .intFilter(u"tip"_s, u"tip"_s, true)
        .intFilter(u"tur"_s, u"fisTur"_s, true)
        .required(u"kod"_s, u"Kod boş olamaz."_s);
    store
        .registerEntity(u"FisNoTanim"_s, u"/Tanimlar/FisNoTanimListele"_s, u"/Tanimlar/FisNoTanimGetirId"_s,
            u"/Tanimlar/FisNoTanimEkleGuncelle"_s, u"/Tanimlar/FisNoTanimSil"_s)
        .searchIn({ u"baslangic"_s, u"aciklama"_s })
        .required(u"baslangic"_s, u"Başlangıç değeri boş olamaz."_s)
        .onSave(addedOn("eklemeTarihi"));
    // "manageId" has to end up as the account's number, because logEkle and logListele compare it
    // with the "kullaniciId" of log entries. Text that cannot be read as a number is left as
    // typed.
    store
        .registerEntity(u"Kullanici"_s, u"/Tanimlar/KullaniciListele"_s, u"/Tanimlar/KullaniciGetirId"_s,
            u"/Tanimlar/KullaniciEkleGuncelle"_s)
        .searchIn({ u"adiSoyadi"_s, u"mail"_s, u"telefon"_s })
        .onSave([](JsonObject &row, const Json &, bool) {
            // The editor sends "manageId" as typed text; the list gives it back as a number.
            if (auto n = intIn(row, "manageId"))
                row["manageId"] = *n;
            flagsToInts(row, { "aktif", "admin" });
        });
    // The module and kind filters need their own wildcard rules, so they are left to tasarimUyar.
    store
        .registerEntity(u"Tasarim"_s, u"/Tanimlar/TasarimListele"_s, u"/Tanimlar/TasarimGetirId"_s,
            u"/Tanimlar/TasarimEkleGuncelle"_s, u"/Tanimlar/TasarimSil"_s)
        .searchIn({ u"aciklama"_s, u"aciklama2"_s })
        .where(tasarimUyar);

    store.addOperation(u"/Tanimlar/AyarlarListele"_s, [s](const Request &) { return Reply::envelope(s->rows(u"Ayarlar"_s)); });
    store.addOperation(u"/Tanimlar/AyarGuncelle"_s, [s](const Request &r) { return ayarGuncelle(*s, r); });
    // A missing "tur" falls back to 1 here, whereas the document number call below refuses without
    // one.
    store.addOperation(u"/Tanimlar/KodVer"_s, [s](const Request &r) {
        const Json body = r.json();
        return Reply::envelope(json::fromQString(s->nextCode(int(intIn(body, "tur").value_or(1)), json::stringOr(body, "onEk"))));
    });
    store.addOperation(u"/Tanimlar/FisNoGetir"_s, [s](const Request &r) {
        const Json body = r.json();
        const auto tur = intIn(body, "tur");
        // The number depends on the document type, so no default is assumed; "modulNo" may be left
        // out and then counts as 0.
        if (!tur)
            return refused(u"Belge türü belirtilmedi."_s);
        return Reply::envelope(json::fromQString(
            s->nextDocumentNumber(int(*tur), json::stringOr(body, "onEk"), int(intIn(body, "modulNo").value_or(0)))));
    });
    // Log entries go through logEkle and not a generic save path, so that the time, user name and
    // category are filled in by the service.
    store.addOperation(u"/Tanimlar/LogEkle"_s, [s](const Request &r) { return logEkle(*s, r); });
    store.addOperation(u"/Tanimlar/LogListele"_s, [s](const Request &r) { return logListele(*s, r); });
}

} // namespace servis
