/*
 * Compares the account cards with a fixed taxpayer registry, writes accepted aliases back, lists
 * the activity log and fills it with sample entries. The check and the update share only the
 * "Cari" table: kontrol offers rows, the caller sends back those it wants, and guncelle changes
 * the cards in place. An account updated with the registry's alias then drops out of the next
 * check. The log list reads its table from the end, so it relies on entries being stored in order
 * of time.
 */
#include "servis/routes.tanimlar.b.h"

#include "servis/demo.store.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Both members are read as Latin-1, so an entry has to stay within that character set.
struct Mukellef {
    const char *vkn;
    const char *alias;
};

// The demo integrator's registry of e-invoice taxpayers.
const Mukellef kSicil[] = {
    { "0680012345", "urn:mail:defaultpk@anadolugida.test" },
    { "3250098765", "urn:mail:defaultpk@egetarim.test" },
    { "5430011223", "urn:mail:defaultpk@karadenizfindik.test" }, // has become an e-invoice user
    { "1470022334", "urn:mail:defaultpk@baskentmarket.test" },
    { "0120033445", "urn:mail:defaultpk@akdenizotel.test" },
    { "4090044556", "urn:mail:faturapk@gunesambalaj.test" }, // alias changed
    { "3010055667", "urn:mail:efatura@dogulojistik.test" }, // has become an e-invoice user
    { "2400066778", "urn:mail:defaultpk@ciftliksut.test" },
};

QString text(const JsonObject &row, const char *key)
{
    // A member that is missing or not a string gives an empty text, so a tax number stored as a
    // JSON number counts as absent.
    const Json *v = row.if_contains(key);
    return v && v->is_string() ? json::toQString(v->as_string()) : QString();
}

std::optional<QString> registryAlias(const QString &vkn)
{
    if (vkn.isEmpty())
        return std::nullopt;
    // The number must match in full, leading zeros included.
    for (const Mukellef &m : kSicil) {
        if (vkn == QLatin1String(m.vkn))
            return QString::fromLatin1(m.alias);
    }
    return std::nullopt;
}

Reply kontrol(const DemoStore &store)
{
    JsonArray out;
    for (const Json &r : store.rows(u"Cari"_s)) {
        if (!r.is_object())
            continue;
        const JsonObject &cari = r.as_object();
        QString vkn = text(cari, "cariVergiNo").trimmed();
        // The identity number is tried only when the tax number is blank, not when the tax number
        // is simply unknown to the registry.
        if (vkn.isEmpty())
            vkn = text(cari, "cariTckNo").trimmed();
        const auto alias = registryAlias(vkn);
        // Accounts outside the registry are passed over, even when their card marks them as
        // e-invoice users.
        if (!alias)
            continue;
        const Json *ef = cari.if_contains("cariEfatura");
        const bool efatura = ef && json::intOf(*ef).value_or(0) == 1;
        const QString mevcut = text(cari, "cariEfaturaPk");
        // Nothing needs doing only when both the flag and the alias are right. A card with the
        // right alias but no flag is still listed as "yeni"; a flagged card with another alias is
        // "degisti".
        if (efatura && mevcut == *alias)
            continue;
        JsonObject row;
        // guncelle looks the card up by this id first and by "cariKodu" second, so both travel
        // with the row.
        row["cariId"] = cari.contains("id") ? cari.at("id") : Json(0);
        row["cariKodu"] = json::fromQString(text(cari, "cariKodu"));
        row["cariUnvani"] = json::fromQString(text(cari, "cariUnvani"));
        row["vknTckn"] = json::fromQString(vkn);
        row["durum"] = efatura ? "degisti" : "yeni";
        // New e-invoice users come ticked; changed aliases are left for the user to confirm.
        row["secili"] = !efatura;
        row["mevcutAlias"] = mevcut.isEmpty() ? Json(nullptr) : Json(json::fromQString(mevcut));
        row["yeniAlias"] = json::fromQString(*alias);
        out.push_back(std::move(row));
    }
    return Reply::envelope(out);
}

Reply guncelle(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    const Json *liste = json::member(body, "liste");
    // A missing or non-array list is an error; an empty array is accepted and reports 0 updates.
    if (!liste || !liste->is_array())
        return Reply::envelope(nullptr, 1, u"Güncellenecek liste boş."_s);
    qint64 count = 0;
    for (const Json &row : liste->as_array()) {
        // The pointer leads into the stored table itself, so the assignments below change the card
        // without a save call.
        JsonObject *cari = nullptr;
        if (const Json *id = json::member(row, "cariId"); id && json::intOf(*id))
            cari = store.find(u"Cari"_s, *json::intOf(*id));
        if (!cari) {
            const QString kod = json::stringOr(row, "cariKodu");
            // The code is used only when the id found no card. The loop runs to the end, so the
            // last card with that code wins, and an empty code matches none.
            for (Json &c : store.table(u"Cari"_s)) {
                if (c.is_object() && !kod.isEmpty() && text(c.as_object(), "cariKodu") == kod)
                    cari = &c.as_object();
            }
        }
        const QString alias = json::stringOr(row, "yeniAlias");
        // An unusable row is skipped and not counted, while the others are still written. "secili"
        // is not read here, so every row sent counts as confirmed.
        if (!cari || alias.isEmpty())
            continue;
        (*cari)["cariEfatura"] = 1;
        (*cari)["cariEfaturaPk"] = json::fromQString(alias);
        ++count;
    }
    return Reply::envelope(count);
}

std::optional<qint64> intIn(const Json &object, std::string_view key)
{
    const Json *v = json::member(object, key);
    return v ? json::intOf(*v) : std::nullopt;
}

// The log list. The user filter names a user record ("id" of "/Tanimlar/KullaniciListele"), while
// an entry carries the account that wrote it (the record's "manageId"): either matches.
Reply logListele(const DemoStore &store, const Request &request)
{
    const Json body = request.json();
    const QDateTime from = QDateTime::fromString(json::stringOr(body, "tarih1"), Qt::ISODate);
    const QDateTime to = QDateTime::fromString(json::stringOr(body, "tarih2"), Qt::ISODate);
    // A missing "logTipi" and an explicit -1 both mean every type.
    const qint64 tip = intIn(body, "logTipi").value_or(-1);
    const qint64 kullaniciId = intIn(body, "kullaniciId").value_or(0);
    // Stays empty when no user filter is set, the user record is missing or it has no readable
    // "manageId"; then only the id itself can match.
    std::optional<qint64> hesap;
    if (kullaniciId > 0) {
        if (const auto kayit = store.get(u"Kullanici"_s, kullaniciId))
            hesap = intIn(Json(*kayit), "manageId");
    }
    const QString kategori = json::stringOr(body, "kategori");
    const QString aranan = json::stringOr(body, "aranan").trimmed();
    const qint64 limit = intIn(body, "limit").value_or(3000);
    JsonArray out;
    const JsonArray &all = store.rows(u"Log"_s);
    // Newest first.
    for (auto it = all.rbegin(); it != all.rend() && qint64(out.size()) < limit; ++it) {
        if (!it->is_object())
            continue;
        const QDateTime at = QDateTime::fromString(json::stringOr(*it, "tarih"), Qt::ISODate);
        if ((from.isValid() && at < from) || (to.isValid() && at > to))
            continue;
        if (tip != -1 && intIn(*it, "logTipi").value_or(0) != tip)
            continue;
        const auto yazan = intIn(*it, "kullaniciId");
        // If user record 7 has "manageId" 1002, filtering by 7 keeps entries written by 7 or by
        // 1002.
        if (kullaniciId > 0 && yazan != kullaniciId && (!hesap || yazan != hesap))
            continue;
        if (!kategori.isEmpty() && json::stringOr(*it, "kategori") != kategori)
            continue;
        if (!aranan.isEmpty() && !json::stringOr(*it, "logAciklama").contains(aranan, Qt::CaseInsensitive))
            continue;
        out.push_back(*it);
    }
    return Reply::envelope(out);
}

} // namespace

void seedCafeLog(DemoStore &store)
{
    struct L {
        int tip;
        const char *aciklama;
        int saatOnce;
    };
    // Read once, so that all entries are spaced from the same moment.
    const QDateTime now = store.now();
    const auto hesap = store.account(1002);
    // Listed oldest first, from 30 hours ago to 3, because the log list walks the table backwards
    // to show the newest first.
    for (const L &l : { L { 99, "Gün başı yapıldı.", 30 }, L { 10, "Masa 4 adisyonu kapatıldı: 842,50 TL", 26 },
             L { 11, "Masa 2: 1 x Türk Kahvesi iptal edildi.", 25 }, L { 12, "Masa 7 siparişi silindi.", 5 },
             L { 10, "Masa 1 adisyonu kapatıldı: 315,00 TL", 3 } }) {
        JsonObject row;
        // An id of 0 asks save for a new record.
        row["id"] = 0;
        // For the entry 26 hours back this subtracts 93600 seconds.
        row["tarih"] = json::fromQString(now.addSecs(-3600 * l.saatOnce).toString(Qt::ISODate));
        row["logTipi"] = l.tip;
        row["logAciklama"] = l.aciklama;
        row["kullaniciId"] = 1002;
        row["kullaniciAdi"] = json::fromQString(hesap ? hesap->tamAd : QString());
        row["cariId"] = 0;
        row["kategori"] = "cafe";
        store.save(u"Log"_s, row);
    }
}

void registerTanimlarBPaths(DemoStore &store)
{
    // The handlers hold the store by reference, so it must outlive them.
    store.addOperation(u"/Tanimlar/LogListele"_s, [&store](const Request &r) { return logListele(store, r); });
    store.addOperation(u"/VuviEFatura/TopluMukellefKontrol"_s, [&store](const Request &) { return kontrol(store); });
    store.addOperation(u"/VuviEFatura/TopluMukellefGuncelle"_s, [&store](const Request &r) { return guncelle(store, r); });
}

} // namespace servis
