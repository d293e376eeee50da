// Stock: units, stock cards, their prices and their serial and lot numbers.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"
#include "servis/stok.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// The card with its main unit's barcodes under "barkodBilgisi", as the stock card loads it.
Reply stokGetirId(DemoStore &store, const Request &request)
{
    // A body without an id gets the same notFound() reply as an unknown one, without a lookup.
    // Past that check, id is known to hold a value, which the comparison below depends on.
    const auto id = intIn(request.json(), "id");
    const auto row = id ? store.get(u"Stok"_s, *id) : std::nullopt;
    if (!row)
        return notFound();
    // The extra members go onto a copy, so they are in the reply but not in the stored card.
    JsonObject out = *row;
    // Unit and tracking kind may change only while the card has no movements.
    bool hareketli = false;
    // Once one movement of the card is found, the flag stays true. A movement without "stokId"
    // gives an empty optional, which never equals the set id.
    for (const Json &h : store.rows(u"StokHareket"_s))
        hareketli = hareketli || intIn(h, "stokId") == id;
    out["degistirilebilir"] = !hareketli;
    JsonObject barkod;
    // All six members are present even when the card lacks them, as null, so the reader need not
    // tell missing from empty.
    barkod["birimId"] = row->contains("birimId") ? row->at("birimId") : Json(nullptr);
    for (const char *k : { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" })
        barkod[k] = row->contains(k) ? row->at(k) : Json(nullptr);
    out["barkodBilgisi"] = barkod;
    return Reply::envelope(out);
}

// {"stokId", "fiyatTipi" 1 purchase / 2 sale[, "cariId"]} -> {"fiyat", "kdvDahil"} from the price
// records ("Fiyat"): the account's own price first, else one for every account; the card's own
// price when it has no record.
Reply stokFiyatGetir(DemoStore &store, const Request &request)
{
    // Goes through the price records once, remembering the first general price and the first one
    // for the account, and chooses between them only at the end. The order of the records
    // therefore does not decide which sort wins. With 100 for every account and 90 for account 7,
    // account 7 gets 90; account 8, or a request without an account, gets 100.
    const Json body = request.json();
    const qint64 stokId = intIn(body, "stokId").value_or(0);
    const auto row = store.get(u"Stok"_s, stokId);
    if (!row)
        return refused(u"Stok bulunamadı."_s);
    // Only 1 selects the purchase price. A missing or any other value is read as 2, the sale
    // price.
    const qint64 tip = intIn(body, "fiyatTipi").value_or(2) == 1 ? 1 : 2;
    const qint64 cariId = intIn(body, "cariId").value_or(-1);
    // These point into the price rows, so no price may be saved or removed before they are read
    // below.
    const JsonObject *genel = nullptr;
    const JsonObject *cariye = nullptr;
    for (const Json &f : store.rows(u"Fiyat"_s)) {
        const JsonObject &r = f.as_object();
        if (intIn(r, "stokId") != stokId || intIn(r, "fiyatTipi") != tip)
            continue;
        // A price with a missing, null or zero "cariId" applies to every account. The c > 0 test
        // below keeps such a row from being taken for the account's own when the request has no
        // account and cariId is -1 as well.
        const qint64 c = intIn(r, "cariId").value_or(-1);
        if (c > 0 && c == cariId && !cariye)
            cariye = &r;
        else if (c <= 0 && !genel)
            genel = &r;
    }
    JsonObject out;
    // The account's price replaces the general one completely: its "kdvDahil" is used too, not
    // only the amount.
    if (const JsonObject *f = cariye ? cariye : genel) {
        out["fiyat"] = realIn(*f, "fiyat");
        out["kdvDahil"] = intIn(*f, "kdvDahil").value_or(0);
    } else {
        // The card has one price for each direction, chosen by tip. This path reports "kdvDahil"
        // as 0.
        out["fiyat"] = realIn(*row, tip == 1 ? "alisFiyati" : "satisFiyati");
        out["kdvDahil"] = 0;
    }
    return Reply::envelope(out);
}

// A bound of an amount filter: -1 or missing means none.
bool icinde(const Json &body, double value)
{
    // Both bounds include their own value: with "tutarMin" 10 and "tutarMax" -1, 10 and everything
    // above it pass. Any negative number switches a bound off, and so does a value that is not a
    // number.
    const Json *min = json::member(body, "tutarMin");
    const Json *max = json::member(body, "tutarMax");
    const double lo = min && min->is_number() ? min->to_number<double>() : -1;
    const double hi = max && max->is_number() ? max->to_number<double>() : -1;
    return (lo < 0 || value >= lo) && (hi < 0 || value <= hi);
}

// Members of the stock card a price row shows.
void fiyatUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    // Runs for each price row and writes null, not empty text, where the card or the account is
    // not found. The price list searches several of these members.
    const auto stok = s.get(u"Stok"_s, intIn(row, "stokId").value_or(0));
    row["stokKod"] = stok ? Json(json::fromQString(textIn(*stok, "kod"))) : Json(nullptr);
    row["stokAciklama"] = stok ? Json(json::fromQString(textIn(*stok, "aciklama"))) : Json(nullptr);
    row["stokAdi"] = row["stokAciklama"];
    row["stokKodu"] = row["stokKod"];
    row["stokBirimAciklama"] = stok ? Json(json::fromQString(textIn(*stok, "birimAciklamasi"))) : Json(nullptr);
    // 0 or a missing id marks a price for every account, so no account is looked up and its
    // members become null.
    const qint64 cariId = intIn(row, "cariId").value_or(-1);
    const auto cari = cariId > 0 ? s.get(u"Cari"_s, cariId) : std::nullopt;
    row["cariKodu"] = cari ? Json(json::fromQString(textIn(*cari, "cariKodu"))) : Json(nullptr);
    row["cariUnvani"] = cari ? Json(json::fromQString(textIn(*cari, "cariUnvani"))) : Json(nullptr);
    row["cariAdi"] = row["cariUnvani"];
}

// "/Stok/StokTumFiyatlar": the bulk change's filter over the card's and the account's codes.
bool topluFiltre(const DemoStore &s, const Json &body, const JsonObject &row)
{
    // A code that is empty or not sent lets every row pass. Otherwise the whole value has to match
    // after folding: "a" finds "A" but not "A1". Spaces are trimmed from the wanted text only.
    auto esit = [&](const char *key, const QString &value) {
        const QString wanted = fold(json::stringOr(body, key).trimmed());
        return wanted.isEmpty() || fold(value) == wanted;
    };
    // A price whose card is gone is compared against an empty card. It still passes when no card
    // code and no search text is asked for.
    const auto stok = s.get(u"Stok"_s, intIn(row, "stokId").value_or(0));
    const JsonObject kart = stok.value_or(JsonObject());
    // Unlike the codes, the search text may stand anywhere in the card's code, its description or
    // the price record's own code; one hit is enough.
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    if (!aranan.isEmpty() && !fold(textIn(kart, "kod")).contains(aranan) && !fold(textIn(kart, "aciklama")).contains(aranan)
        && !fold(textIn(row, "kod")).contains(aranan))
        return false;
    // All nine codes must agree. "cariKodu" is not taken from the card but is put into the row by
    // fiyatUyeleri, so this filter needs the computed members to be in place already.
    return esit("specode", textIn(kart, "ozelKod")) && esit("specode2", textIn(kart, "ozelKod2"))
        && esit("specode3", textIn(kart, "ozelKod3")) && esit("specode4", textIn(kart, "ozelKod4"))
        && esit("specode5", textIn(kart, "ozelKod5")) && esit("stgrpcode", textIn(kart, "grupId"))
        && esit("clientcode", textIn(row, "cariKodu")) && esit("clspecode", textIn(row, "cariOzelKod"))
        && esit("grpcode", textIn(row, "cariGrupKodu"));
}

// {"liste": [{"fiyatId", "urunFiyat"}]}: the new prices, each to its record.
Reply topluFiyatGuncelle(DemoStore &s, const Request &request)
{
    // Changes only the amount of each record and leaves its other members as stored. Items are
    // handled one at a time, so those already saved stay saved whatever follows.
    const Json body = request.json();
    const Json *liste = json::member(body, "liste");
    // Refuses a body without a list. A list with no items passes and answers 0.
    if (!liste || !liste->is_array())
        return refused(u"Liste boş."_s);
    int sayi = 0;
    for (const Json &item : liste->as_array()) {
        auto row = s.get(u"Fiyat"_s, intIn(item, "fiyatId").value_or(0));
        const Json *fiyat = json::member(item, "urunFiyat");
        // An item with an unknown record or a price that is not a number is skipped and the rest
        // go on: three items with one unknown id answer 2. The caller can tell from the count that
        // something was left out.
        if (!row || !fiyat || !fiyat->is_number())
            continue;
        (*row)["fiyat"] = fiyat->to_number<double>();
        // row is a copy, so the new price takes effect only through this save.
        s.save(u"Fiyat"_s, *row);
        ++sayi;
    }
    return Reply::envelope(sayi);
}

} // namespace

void stokRoutes(DemoStore &store)
{
    // Captured by value in the hooks, filters and operations below, which run long after this
    // function has returned; the store has to outlive them.
    DemoStore *s = &store;
    store.registerEntity(u"Birim"_s, u"/Stok/BirimListesi"_s, u"/Stok/BirimGetirId"_s, u"/Stok/BirimEkleGuncelle"_s)
        .searchIn({ u"birimKodu"_s, u"birimAciklamasi"_s })
        .required(u"birimKodu"_s, u"Birim kodu boş olamaz."_s)
        .required(u"birimAciklamasi"_s, u"Birim açıklaması boş olamaz."_s)
        .onSave([s](JsonObject &row, const Json &, bool added) {
            // Set once, when the unit is added; later saves do not touch the date here.
            if (added)
                row["kayitTarihi"] = json::fromQString(s->nowText());
        });

    // No path for fetching one card is given here: stokGetirId is added as an operation further
    // down, because its reply has members the stored card lacks.
    store.registerEntity(u"Stok"_s, u"/Stok/StokListele"_s, {}, u"/Stok/StokEkleGuncelle"_s, u"/Stok/StokSil"_s)
        .searchIn({ u"kod"_s, u"aciklama"_s, u"aciklama2"_s, u"aciklama3"_s, u"barkod"_s, u"barkod2"_s, u"barkod3"_s,
            u"barkod4"_s, u"barkod5"_s })
        .textFilter(u"yetkiKodu"_s, u"yetkiKodu"_s)
        .textFilter(u"kodu"_s, u"kod"_s) // one card by its code (the document lines import)
        .specialCodeFilters(u"ozelKod"_s)
        .intFilter(u"aktiflik"_s, u"aktif"_s)
        .intFilter(u"plu"_s, u"plu"_s) // the retail screen: 1 only the cards it lists, -1 all
        .authorityCodes(u"yetkiKodu"_s)
        .limit(250, u"plu"_s) // the retail screen takes every match
        .codes(2, u"kod"_s, u"STK"_s)
        .defaults({ { "aktif", 1 } })
        .idAlias(u"stokId"_s)
        .saveMember(u"stok"_s)
        .onSave([s](JsonObject &row, const Json &body, bool added) {
            // The flag may arrive as true or false, while the "plu" filter above compares whole
            // numbers, so it is stored as 1 or 0. A card without the member stays without it.
            if (const auto it = row.find("plu"); it != row.end() && it->value().is_bool())
                it->value() = it->value().as_bool() ? 1 : 0;
            // The first unit line gives the main unit and its barcodes.
            const Json *birimler = json::member(body, "birimler");
            // Further unit lines are not read here. With no lines at all, the unit and barcodes
            // stay as they are in the row.
            if (birimler && birimler->is_array() && !birimler->as_array().empty()) {
                const Json &line = birimler->as_array().front();
                if (auto birimId = intIn(line, "birimId")) {
                    row["birimId"] = *birimId;
                    // The unit's names are copied into the card as they are at this save, which
                    // lets a card or price row show them without another lookup. If the unit is
                    // unknown, the id is still set but the names are left alone.
                    if (auto birim = s->get(u"Birim"_s, *birimId)) {
                        for (const char *m : { "birimKodu", "birimAciklamasi", "birimEvrenselKod" })
                            row[m] = birim->contains(m) ? birim->at(m) : Json(nullptr);
                    }
                }
                const Json *barkodlar = json::member(line, "barkodlar");
                if (barkodlar && barkodlar->is_array()) {
                    const char *names[] = { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" };
                    // All five places are written each time, so a barcode taken off the list is
                    // cleared from the card. With two codes sent, "barkod" and "barkod2" hold them
                    // and the other three become null; a sixth code is ignored. Without a
                    // "barkodlar" list, nothing is changed.
                    for (size_t i = 0; i < 5; ++i) {
                        const auto &list = barkodlar->as_array();
                        row[names[i]] = i < list.size() ? list[i] : Json(nullptr);
                    }
                }
            }
            // Read once, so that a new card's added and last-changed dates are exactly equal.
            const QString now = s->nowText();
            if (added) {
                row["eklemeTarihi"] = json::fromQString(now);
                // A new card starts with zero quantities, whatever the request brought.
                for (const char *m : { "giren", "cikan", "kalan" })
                    row[m] = 0.0;
            }
            row["sonDuzeltmeTarihi"] = json::fromQString(now);
            // Comes last, so that the members set above are already in the row that withMembers
            // works from.
            row = withMembers(kStokKeys, row);
        });
    // Keeps card codes unique. The card's own row is passed over by its id, otherwise saving an
    // existing card again would clash with itself. Codes are compared exactly, without folding, so
    // two that differ only in case count as different.
    store.entity(u"Stok"_s)->refuseSave([](const DemoStore &st, const JsonObject &row, bool) -> std::optional<QString> {
        const QString kod = textIn(row, "kod");
        for (const Json &other : st.rows(u"Stok"_s)) {
            if (rowId(other.as_object()) != rowId(row) && textIn(other.as_object(), "kod") == kod)
                return u"Bu stok kodu zaten kayıtlı."_s;
        }
        return std::nullopt;
    });
    store.addOperation(u"/Stok/StokGetirId"_s, [s](const Request &r) { return stokGetirId(*s, r); });
    store.addOperation(u"/Stok/StokFiyatGetir"_s, [s](const Request &r) { return stokFiyatGetir(*s, r); });
    // The stock pictures of the retail tiles: the oil's and the coffee's.
    store.addOpenOperation(u"/Stok/StokResmi/1"_s, [](const Request &) { return pngReply(QColor(0xF9, 0xA8, 0x25)); });
    store.addOpenOperation(u"/Stok/StokResmi/4"_s, [](const Request &) { return pngReply(QColor(0x6D, 0x4C, 0x41)); });

    // Price records: "id" of the list body is the stock card, -1 for all.
    Entity &fiyat = store
                        .registerEntity(u"Fiyat"_s, u"/Stok/FiyatListesi"_s, u"/Stok/FiyatGetirId"_s,
                            u"/Stok/FiyatEkleGuncelle"_s, u"/Stok/StokFiyatSil"_s)
                        .computed(fiyatUyeleri)
                        .searchIn({ u"kod"_s, u"stokKod"_s, u"stokAciklama"_s, u"stokAdi"_s, u"cariUnvani"_s })
                        .intFilter(u"id"_s, u"stokId"_s)
                        .intFilter(u"cariId"_s, u"cariId"_s)
                        .intFilter(u"fiyatTipi"_s, u"fiyatTipi"_s)
                        .intFilter(u"doviz"_s, u"doviz"_s)
                        .intFilter(u"kdvDahil"_s, u"kdvDahil"_s)
                        .where([](const Json &body, const JsonObject &row) { return icinde(body, realIn(row, "fiyat")); })
                        .required(u"stokId"_s, u"Stok seçilmedi."_s)
                        .refuseSave([](const DemoStore &, const JsonObject &row, bool) -> std::optional<QString> {
                            // A missing price, text, zero and negative numbers are all refused;
                            // the type is checked before the number is read.
                            const Json *f = row.if_contains("fiyat");
                            if (!f || !f->is_number() || f->to_number<double>() <= 0)
                                return u"Geçerli bir fiyat giriniz."_s;
                            return std::nullopt;
                        })
                        .onSave([s](JsonObject &row, const Json &, bool) {
                            // A price saved without a code gets the next document number; one that
                            // has a code keeps it.
                            if (textIn(row, "kod").isEmpty())
                                row["kod"] = json::fromQString(s->nextDocumentNumber(10));
                            // Stores one form for "no account": missing and null both become 0,
                            // which stokFiyatGetir takes as the general price and fiyatUyeleri
                            // shows without an account.
                            if (!row.contains("cariId") || row["cariId"].is_null())
                                row["cariId"] = 0; // for every account
                        });
    // A copy, not a reference: the filter added next applies to the bulk list only and stays off
    // "/Stok/FiyatListesi". It is taken after the chain above is complete, so the copy has the
    // same computed members and filters.
    Entity tumu = fiyat;
    tumu.where([s](const Json &body, const JsonObject &row) { return topluFiltre(*s, body, row); });
    store.registerList(u"/Stok/StokTumFiyatlar"_s, tumu);
    store.addOperation(u"/Stok/TopluFiyatGuncelle"_s, [s](const Request &r) { return topluFiyatGuncelle(*s, r); });

    // Serial and lot numbers of a card ("id" of the list body is the card), with what entered, left
    // and remains from their movements.
    store.registerEntity(u"SeriLot"_s, u"/Stok/SeriLotListele"_s, u"/Stok/SeriLotGetirId"_s, u"/Stok/SeriLotEkleGuncelle"_s)
        .searchIn({ u"no"_s })
        .intFilter(u"id"_s, u"stokId"_s)
        .totals({ .table = u"SeriLotHareket"_s,
            .key = u"seriLotId"_s,
            .sums = { { u"giren"_s, Totals::memberWhen(u"miktar"_s, u"tur"_s, 0) },
                { u"cikan"_s, Totals::memberWhen(u"miktar"_s, u"tur"_s, 1) } },
            .then = [](JsonObject &row) { row["kalan"] = realIn(row, "giren") - realIn(row, "cikan"); },
            .decimals = 3 })
        .required(u"stokId"_s, u"Stok seçilmedi."_s);
}

} // namespace servis
