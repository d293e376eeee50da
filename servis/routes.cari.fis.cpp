/*
 * Serves account vouchers and a taxpayer lookup by hanging handlers on the store it is given. A
 * posted voucher is checked step by step, merged over the stored row when it names one, and then
 * written through the store; reading and deleting by id are left to the registered entity. The
 * lookup uses no store data: it searches a fixed table and builds its JSON answer for each
 * request. A failed check answers with code 1 and a message before anything is written.
 */
#include "servis/routes.cari.fis.h"

#include "servis/demo.store.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kTablo = u"CariHesapFisi"_s;

// A missing member and one that json::intOf cannot read both give nullopt, so callers that add
// value_or(0) treat them alike.
std::optional<qint64> intIn(const Json &object, std::string_view key)
{
    const Json *v = json::member(object, key);
    return v ? json::intOf(*v) : std::nullopt;
}

// A voucher as the form posts it; the service keeps the amount as a real.
Reply fisKaydet(DemoStore &s, const Request &r)
{
    const Json body = r.json();
    if (!body.is_object())
        return Reply::envelope(nullptr, 1, u"Geçersiz kayıt."_s);
    JsonObject row = body.as_object();
    const qint64 cariId = intIn(body, "cariId").value_or(0);
    if (cariId <= 0 || !s.get(u"Cari"_s, cariId))
        return Reply::envelope(nullptr, 1, u"Cari bulunamadı."_s);
    const qint64 fisTur = intIn(body, "fisTur").value_or(0);
    if (fisTur <= 0)
        return Reply::envelope(nullptr, 1, u"Fiş türü belirtilmedi."_s);
    const Json *tutar = json::member(body, "tutar");
    const std::optional<double> t = tutar ? json::numberOf(*tutar) : std::nullopt;
    // NaN and infinity are refused because JSON has no number form for them.
    if (!t || !std::isfinite(*t))
        return Reply::envelope(nullptr, 1, u"Tutar geçersiz."_s);
    row["tutar"] = *t;
    const qint64 id = intIn(body, "id").value_or(0);
    if (id > 0) {
        auto stored = s.get(kTablo, id);
        if (!stored)
            return Reply::envelope(nullptr, 1, u"Kayıt bulunamadı."_s);
        // Posted members win and members the form leaves out keep their stored value: stored tutar
        // 100 and aciklama "A" with a posted tutar of 150 gives 150 and "A". A posted null does
        // overwrite.
        for (const auto &kv : row)
            (*stored)[kv.key()] = kv.value();
        row = std::move(*stored);
    } else {
        // A missing or negative id becomes 0 too, so the row is saved as a new one.
        row["id"] = 0;
    }
    return Reply::envelope(s.save(kTablo, std::move(row)));
}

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
    // An initializer_list does not own its elements. They last here because the rows are
    // brace-initialised inside a static array; a row filled by assignment would be left with
    // dangling lists.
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
        // Compared as text, so the leading zero of 0680012345 counts and the caller has to trim
        // first.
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
        return Reply::envelope(nullptr, 1, u"Vergi No veya TC Kimlik No belirtilmedi."_s);
    JsonObject ro;
    const auto m = mukellef(vkn);
    // An unknown number is still a successful answer, with a null value.
    ro["value"] = m ? Json(*m) : Json(nullptr);
    return Reply::envelope(ro);
}

} // namespace

void registerCariFisPaths(DemoStore &store)
{
    // The two empty arguments leave out the list and save paths; saving goes through fisKaydet,
    // which checks the voucher first.
    store.registerEntity(kTablo, {}, u"/CariKart/CariHareketGetirId"_s, {}, u"/CariKart/CariHareketSil"_s);
    // The handler keeps a reference, so the store must outlive it.
    store.addOperation(u"/CariKart/CariHareketEkleGuncelle"_s, [&store](const Request &r) { return fisKaydet(store, r); });
    store.addOperation(u"/VuviEFatura/EFaturaKullanicisiMiV2"_s, [](const Request &r) { return mukellefSorgu(r); });
}

} // namespace servis
