// The restaurant's back-office definitions: menu items as the back office lists and deletes them,
// printers, option groups and their options.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Fits menu items, printers, option groups and options to the names and rules of the back office.
// Menu items and printers get extra members by changing the entities the store already has; option
// groups are registered here; options get a separate list and hand-written read and save
// operations. CrMenu, CrYazici and CrOzellik are fetched with entity() and used at once, so they
// must be registered before cafeTanimRoutes runs. secenekSatiri gives an option the same shape in
// the list, the single read and the save reply.
const QString kMenuTablosu = u"CrMenu"_s;
const QString kGrupTablosu = u"CrAciklamaGrubu"_s;
const QString kSecenekTablosu = u"CrOzellik"_s;

// Whether an open order of the item's branch holds a line of its stock.
bool acikSiparisteVar(const DemoStore &s, const JsonObject &menu)
{
    const qint64 stokId = intIn(menu, "stokId").value_or(0);
    for (const Json &line : s.rows(u"CrSiparisDetay"_s)) {
        const JsonObject &l = line.as_object();
        // Compares an optional with a number, so a line without a "stokId" never matches, even
        // when the item has none either and stokId is 0.
        if (intIn(l, "stokId") != stokId)
            continue;
        const std::optional<JsonObject> siparis = s.get(u"CrSiparis"_s, intIn(l, "siparisId").value_or(0));
        // A line whose order can't be found doesn't block. Both branches are optionals, so an
        // order and an item that both lack one count as the same branch.
        if (siparis && !truthy(siparis->if_contains("kapali")) && intIn(*siparis, "depoId") == intIn(menu, "depoId"))
            return true;
    }
    return false;
}

// An option as the back office reads it: its group under "grupId".
JsonObject secenekSatiri(JsonObject row)
{
    // Added beside "aciklamaGrupId", which stays; an option without a group gets null. The
    // parameter is a copy, so the caller's row is not changed.
    row["grupId"] = intIn(row, "aciklamaGrupId") ? Json(*intIn(row, "aciklamaGrupId")) : Json(nullptr);
    return row;
}

} // namespace

void cafeTanimRoutes(DemoStore &store)
{
    // Menu rows carry their branch's and printers' names and their stock's code and name.
    store.entity(kMenuTablosu)
        ->computed([](const DemoStore &s, const Json &, JsonObject &row) {
            const std::optional<JsonObject> depo = s.get(u"Depo"_s, intIn(row, "depoId").value_or(0));
            row["depoAdi"] = depo ? json::fromQString(textIn(*depo, "depoAdi")) : Json("");
            const char *ids[] = { "yaziciId", "yaziciId2", "yaziciId3" };
            const char *adlar[] = { "yaziciAdi", "yaziciAdi2", "yaziciAdi3" };
            // The two arrays pair up by index: "yaziciId2" fills "yaziciAdi2". An unknown printer
            // gives null, whereas an unknown branch above gives an empty string.
            for (int i = 0; i < 3; ++i) {
                const std::optional<JsonObject> y = s.get(u"CrYazici"_s, intIn(row, ids[i]).value_or(0));
                row[adlar[i]] = y ? Json(json::fromQString(textIn(*y, "yaziciAdi"))) : Json(nullptr);
            }
            // The stock is read only when the row has no name of its own; otherwise its name and
            // "stokKodu" stay as they are.
            const std::optional<JsonObject> stok = textIn(row, "stokAdi").isEmpty() ? s.get(u"Stok"_s, intIn(row, "stokId").value_or(0))
                                                                                  : std::nullopt;
            if (stok) {
                row["stokKodu"] = json::fromQString(textIn(*stok, "kod"));
                row["stokAdi"] = json::fromQString(textIn(*stok, "aciklama"));
            }
        })
        .refuseDelete([](const DemoStore &s, qint64 id) -> std::optional<QString> {
            const std::optional<JsonObject> menu = s.get(u"CrMenu"_s, id);
            // A returned text refuses the delete, std::nullopt raises no objection. Closed orders
            // don't hold an item back.
            if (menu && acikSiparisteVar(s, *menu))
                return u"Bu ürün açık bir siparişte kullanılıyor, silinemez."_s;
            return std::nullopt;
        });

    // Printers: the address under the name the back office and the floor read.
    store.entity(u"CrYazici"_s)
        ->required(u"yaziciAdi"_s, u"Yazıcı adı boş olamaz."_s)
        .computed([](const DemoStore &, const Json &, JsonObject &row) {
            // Fills in only what is absent, so a row that already has the member keeps it, even if
            // it is empty.
            if (!row.contains("yaziciIp"))
                row["yaziciIp"] = json::fromQString(textIn(row, "ipAdresi"));
            if (!row.contains("yaziciTuru"))
                row["yaziciTuru"] = 0;
        });

    store.registerEntity(kGrupTablosu, u"/CafeRestorant/AciklamaGrubuListele"_s, u"/CafeRestorant/AciklamaGrubuGetirId"_s,
             u"/CafeRestorant/AciklamaGrubuEkleGuncelle"_s)
        .searchIn({ u"siparisGrupAdi"_s })
        .required(u"siparisGrupAdi"_s, u"Grup adı boş olamaz."_s)
        .defaults({ { "secimDurumu", 0 } })
        .onSave([&store](JsonObject &row, const Json &, bool added) {
            // A new group gets the present time whatever the body sent. On an edit the row keeps
            // the time it has, and only a missing one is filled in.
            if (added || !row.contains("kayitTarihi"))
                row["kayitTarihi"] = json::fromQString(store.nowText());
        });

    // Options: the floor's option rows under the back office's names.
    Entity secenekler = *store.entity(kSecenekTablosu);
    // secenekler is a copy of the entity, so this search and renaming apply to the list registered
    // next and not to the floor's own options.
    secenekler.searchIn({ u"aciklama"_s }).computed([](const DemoStore &, const Json &, JsonObject &row) { row = secenekSatiri(row); });
    store.registerList(u"/CafeRestorant/AciklamalarListele"_s, secenekler);
    store.addOperation(u"/CafeRestorant/AciklamaGetirId"_s, [&store](const Request &r) {
        const std::optional<JsonObject> row = store.get(kSecenekTablosu, intIn(r.json(), "id").value_or(0));
        return row ? Reply::envelope(secenekSatiri(*row)) : refused(u"Kayıt bulunamadı."_s);
    });
    store.addOperation(u"/CafeRestorant/AciklamalarEkleGuncelle"_s, [&store](const Request &r) {
        const Json body = r.json();
        if (!body.is_object())
            return refused(u"Açıklama bilgisi eksik."_s);
        const qint64 id = intIn(body, "id").value_or(0);
        // The group is checked on edits as well as on new options, and before anything is saved,
        // so a refusal leaves the store unchanged.
        const std::optional<JsonObject> grup = store.get(kGrupTablosu, intIn(body, "grupId").value_or(0));
        if (!grup)
            return refused(u"Açıklama grubu bulunamadı."_s);
        JsonObject row;
        if (id > 0) {
            const std::optional<JsonObject> eski = store.get(kSecenekTablosu, id);
            if (!eski)
                return refused(u"Kayıt bulunamadı."_s);
            // Starting from the stored row keeps members that are not set below, such as
            // "siralama".
            row = *eski;
        } else {
            row["id"] = 0;
            // Counts the options of all groups together: with 4 stored, the next one gets 5.
            row["siralama"] = qint64(store.rows(kSecenekTablosu).size()) + 1;
        }
        row["aciklamaGrupId"] = rowId(*grup);
        // The name and "secimDurumu" come from the stored group, not from the body, so moving an
        // option to another group updates them too.
        row["siparisGrupAdi"] = (*grup).at("siparisGrupAdi");
        row["secimDurumu"] = intIn(*grup, "secimDurumu").value_or(0);
        row["aciklama"] = json::fromQString(json::stringOr(body, "aciklama"));
        row["ekFiyatKdvDahil"] = realIn(body, "ekFiyatKdvDahil");
        return Reply::envelope(secenekSatiri(store.save(kSecenekTablosu, row)));
    });
}

} // namespace servis
