// Stock: units, stock cards and their prices.
#include "servis/demo.store.h"
#include "servis/rows.h"
#include "servis/stok.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// The card with its main unit's barcodes under "barkodBilgisi", as the stock card loads it.
Reply stokGetirId(DemoStore &store, const Request &request)
{
    const auto id = intIn(request.json(), "id");
    const auto row = id ? store.get(u"Stok"_s, *id) : std::nullopt;
    if (!row)
        return notFound();
    JsonObject out = *row;
    JsonObject barkod;
    barkod["birimId"] = row->contains("birimId") ? row->at("birimId") : Json(nullptr);
    for (const char *k : { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" })
        barkod[k] = row->contains(k) ? row->at(k) : Json(nullptr);
    out["barkodBilgisi"] = barkod;
    return Reply::envelope(out);
}

// {"stokId", "fiyatTipi" 1 purchase / 2 sale} -> {"fiyat", "kdvDahil"} from the card's prices.
Reply stokFiyatGetir(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    const auto row = store.get(u"Stok"_s, intIn(body, "stokId").value_or(0));
    if (!row)
        return refused(u"Stok bulunamadı."_s);
    const bool alis = intIn(body, "fiyatTipi").value_or(2) == 1;
    JsonObject out;
    out["fiyat"] = realIn(*row, alis ? "alisFiyati" : "satisFiyati");
    out["kdvDahil"] = 0;
    return Reply::envelope(out);
}

} // namespace

void stokRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.registerEntity(u"Birim"_s, u"/Stok/BirimListesi"_s, u"/Stok/BirimGetirId"_s, u"/Stok/BirimEkleGuncelle"_s)
        .searchIn({ u"birimKodu"_s, u"birimAciklamasi"_s })
        .required(u"birimKodu"_s, u"Birim kodu boş olamaz."_s)
        .required(u"birimAciklamasi"_s, u"Birim açıklaması boş olamaz."_s)
        .onSave([s](JsonObject &row, const Json &, bool added) {
            if (added)
                row["kayitTarihi"] = json::fromQString(s->nowText());
        });

    store.registerEntity(u"Stok"_s, u"/Stok/StokListele"_s, {}, u"/Stok/StokEkleGuncelle"_s, u"/Stok/StokSil"_s)
        .searchIn({ u"kod"_s, u"aciklama"_s, u"aciklama2"_s, u"aciklama3"_s, u"barkod"_s, u"barkod2"_s, u"barkod3"_s,
            u"barkod4"_s, u"barkod5"_s })
        .textFilter(u"yetkiKodu"_s, u"yetkiKodu"_s)
        .specialCodeFilters(u"ozelKod"_s)
        .intFilter(u"aktiflik"_s, u"aktif"_s)
        .authorityCodes(u"yetkiKodu"_s)
        .limit(250)
        .codes(2, u"kod"_s, u"STK"_s)
        .defaults({ { "aktif", 1 } })
        .idAlias(u"stokId"_s)
        .saveMember(u"stok"_s)
        .onSave([s](JsonObject &row, const Json &body, bool added) {
            if (const auto it = row.find("plu"); it != row.end() && it->value().is_bool())
                it->value() = it->value().as_bool() ? 1 : 0;
            // The first unit line gives the main unit and its barcodes.
            const Json *birimler = json::member(body, "birimler");
            if (birimler && birimler->is_array() && !birimler->as_array().empty()) {
                const Json &line = birimler->as_array().front();
                if (auto birimId = intIn(line, "birimId")) {
                    row["birimId"] = *birimId;
                    if (auto birim = s->get(u"Birim"_s, *birimId)) {
                        for (const char *m : { "birimKodu", "birimAciklamasi", "birimEvrenselKod" })
                            row[m] = birim->contains(m) ? birim->at(m) : Json(nullptr);
                    }
                }
                const Json *barkodlar = json::member(line, "barkodlar");
                if (barkodlar && barkodlar->is_array()) {
                    const char *names[] = { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" };
                    for (size_t i = 0; i < 5; ++i) {
                        const auto &list = barkodlar->as_array();
                        row[names[i]] = i < list.size() ? list[i] : Json(nullptr);
                    }
                }
            }
            const QString now = s->nowText();
            if (added) {
                row["eklemeTarihi"] = json::fromQString(now);
                for (const char *m : { "giren", "cikan", "kalan" })
                    row[m] = 0.0;
            }
            row["sonDuzeltmeTarihi"] = json::fromQString(now);
            row = withMembers(kStokKeys, row);
        });
    store.addOperation(u"/Stok/StokGetirId"_s, [s](const Request &r) { return stokGetirId(*s, r); });
    store.addOperation(u"/Stok/StokFiyatGetir"_s, [s](const Request &r) { return stokFiyatGetir(*s, r); });
}

} // namespace servis
