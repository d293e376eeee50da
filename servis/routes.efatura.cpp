// The e-invoice integrator's calls, over the demo integrator's registries of taxpayers:
//   "/VuviEFatura/EFaturaKullanicisiMiV2" {"vknTckn"} -> {"value": the taxpayer or null};
//   "/VuviEFatura/TopluMukellefKontrol" (no body): the accounts whose e-invoice standing in the
//       registry differs from their card, as rows {"cariId", "cariKodu", "cariUnvani", "vknTckn",
//       "durum" ("yeni" | "degisti"), "secili", "mevcutAlias", "yeniAlias"};
//   "/VuviEFatura/TopluMukellefGuncelle" {"liste": rows}: writes "yeniAlias" into those accounts'
//       cards and marks them e-invoice users; resultObject: the number of cards updated.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// ---- The taxpayer lookup -------------------------------------------------------------------------

JsonObject alias(const char *name, bool enabled)
{
    JsonObject a;
    a["alias"] = name;
    a["enabled"] = enabled;
    a["creationTime"] = "2021-03-01T10:00:00";
    return a;
}

struct Mukellef {
    const char *vkn;
    const char *unvan;
    const char *tur;
    std::initializer_list<std::pair<const char *, bool>> pk;
    std::initializer_list<std::pair<const char *, bool>> gb;
};

// The registered e-invoice taxpayers the demo lookup knows.
std::optional<JsonObject> mukellef(const QString &vknTckn)
{
    static const Mukellef kayitlar[] = {
        { "0680012345", "ANADOLU GIDA DAĞITIM ANONİM ŞİRKETİ", "Özel", { { "urn:mail:defaultpk@anadolugida.test", true } },
            { { "urn:mail:defaultgb@anadolugida.test", true } } },
        { "3250098765", "EGE TARIM ÜRÜNLERİ LİMİTED ŞİRKETİ", "Özel", { { "urn:mail:defaultpk@egetarim.test", true } },
            { { "urn:mail:defaultgb@egetarim.test", true } } },
        { "1470022334", "BAŞKENT MARKET ZİNCİRİ TİCARET A.Ş.", "Özel",
            { { "urn:mail:defaultpk@baskentmarket.test", true }, { "urn:mail:faturapk@baskentmarket.test", true } },
            { { "urn:mail:defaultgb@baskentmarket.test", true } } },
        { "0120033445", "AKDENİZ OTELCİLİK ANONİM ŞİRKETİ", "Özel",
            { { "urn:mail:defaultpk@akdenizotel.test", true }, { "urn:mail:eskipk@akdenizotel.test", false } },
            { { "urn:mail:defaultgb@akdenizotel.test", true } } },
        { "4090044556", "GÜNEŞ AMBALAJ SANAYİ VE TİCARET LİMİTED ŞİRKETİ", "Özel",
            { { "urn:mail:defaultpk@gunesambalaj.test", true } }, {} },
        { "2400066778", "ÇİFTLİK SÜT ÜRÜNLERİ LİMİTED ŞİRKETİ", "Özel", { { "urn:mail:defaultpk@ciftliksut.test", true } },
            { { "urn:mail:defaultgb@ciftliksut.test", true }, { "urn:mail:merkezgb@ciftliksut.test", true } } },
        { "3010055667", "DOĞU LOJİSTİK VE TAŞIMACILIK LİMİTED ŞİRKETİ", "Özel",
            { { "urn:mail:defaultpk@dogulojistik.test", true } }, { { "urn:mail:defaultgb@dogulojistik.test", true } } },
        { "6080077889", "KONYA BÜYÜKŞEHİR BELEDİYESİ", "Kamu", { { "urn:mail:defaultpk@konya.bel.test", true } }, {} },
    };
    for (const Mukellef &m : kayitlar) {
        if (vknTckn != QLatin1String(m.vkn))
            continue;
        JsonObject value;
        value["identifier"] = m.vkn;
        JsonObject definition;
        definition["title"] = m.unvan;
        definition["type"] = m.tur;
        definition["firstCreationTime"] = "2020-01-15T09:30:00";
        value["definition"] = std::move(definition);
        JsonArray pk;
        for (const auto &[name, on] : m.pk)
            pk.push_back(alias(name, on));
        JsonArray gb;
        for (const auto &[name, on] : m.gb)
            gb.push_back(alias(name, on));
        value["receiverboxAliases"] = std::move(pk);
        value["senderboxAliases"] = std::move(gb);
        return value;
    }
    return std::nullopt;
}

Reply mukellefSorgu(const Request &r)
{
    const QString vkn = json::stringOr(r.json(), "vknTckn").trimmed();
    if (vkn.isEmpty())
        return refused(u"Vergi No veya TC Kimlik No belirtilmedi."_s);
    JsonObject ro;
    const auto m = mukellef(vkn);
    ro["value"] = m ? Json(*m) : Json(nullptr);
    return Reply::envelope(ro);
}

// ---- The bulk check ------------------------------------------------------------------------------

// The integrator's registry as the bulk check sees it (tax or identity number -> alias).
struct Kayit {
    const char *vkn;
    const char *alias;
};

const Kayit kSicil[] = {
    { "0680012345", "urn:mail:defaultpk@anadolugida.test" },
    { "3250098765", "urn:mail:defaultpk@egetarim.test" },
    { "5430011223", "urn:mail:defaultpk@karadenizfindik.test" }, // has become an e-invoice user
    { "1470022334", "urn:mail:defaultpk@baskentmarket.test" },
    { "0120033445", "urn:mail:defaultpk@akdenizotel.test" },
    { "4090044556", "urn:mail:faturapk@gunesambalaj.test" }, // alias changed
    { "3010055667", "urn:mail:efatura@dogulojistik.test" }, // has become an e-invoice user
    { "2400066778", "urn:mail:defaultpk@ciftliksut.test" },
};

std::optional<QString> registryAlias(const QString &vkn)
{
    if (vkn.isEmpty())
        return std::nullopt;
    for (const Kayit &m : kSicil) {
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
        QString vkn = textIn(cari, "cariVergiNo").trimmed();
        if (vkn.isEmpty())
            vkn = textIn(cari, "cariTckNo").trimmed();
        const auto alias = registryAlias(vkn);
        if (!alias)
            continue;
        const Json *ef = cari.if_contains("cariEfatura");
        const bool efatura = ef && json::intOf(*ef).value_or(0) == 1;
        const QString mevcut = textIn(cari, "cariEfaturaPk");
        if (efatura && mevcut == *alias)
            continue;
        JsonObject row;
        row["cariId"] = cari.contains("id") ? cari.at("id") : Json(0);
        row["cariKodu"] = json::fromQString(textIn(cari, "cariKodu"));
        row["cariUnvani"] = json::fromQString(textIn(cari, "cariUnvani"));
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
    if (!liste || !liste->is_array())
        return refused(u"Güncellenecek liste boş."_s);
    qint64 count = 0;
    for (const Json &row : liste->as_array()) {
        JsonObject *cari = nullptr;
        if (const Json *id = json::member(row, "cariId"); id && json::intOf(*id))
            cari = store.find(u"Cari"_s, *json::intOf(*id));
        if (!cari) {
            const QString kod = json::stringOr(row, "cariKodu");
            for (Json &c : store.table(u"Cari"_s)) {
                if (c.is_object() && !kod.isEmpty() && textIn(c.as_object(), "cariKodu") == kod)
                    cari = &c.as_object();
            }
        }
        const QString alias = json::stringOr(row, "yeniAlias");
        if (!cari || alias.isEmpty())
            continue;
        (*cari)["cariEfatura"] = 1;
        (*cari)["cariEfaturaPk"] = json::fromQString(alias);
        ++count;
    }
    return Reply::envelope(count);
}

} // namespace

void efaturaRoutes(DemoStore &store)
{
    store.addOperation(u"/VuviEFatura/EFaturaKullanicisiMiV2"_s, [](const Request &r) { return mukellefSorgu(r); });
    store.addOperation(u"/VuviEFatura/TopluMukellefKontrol"_s, [&store](const Request &) { return kontrol(store); });
    store.addOperation(u"/VuviEFatura/TopluMukellefGuncelle"_s, [&store](const Request &r) { return guncelle(store, r); });
}

} // namespace servis
