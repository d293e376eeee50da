/*
 * Carries prospect records between JSON, the business service and the place search. One table of
 * keys and members drives both directions: fromJson reads a row through it, toJson writes through
 * it. Records come from two sources: rows of the service go through fromJson, found places through
 * placeKaydi, which picks its values with the path helpers yol, metin, gercek and tam. Whatever
 * the source, a save ends in ekleGuncelle, and topluPlaceKaydet reaches it through placeKaydet for
 * one place at a time. PotansiyelMusteriBack has no data members, so a copy of it works as well as
 * the original.
 */
#include "pages/moduller/potansiyel.musteri/ekle.guncelle/potansiyel.musteri.modeller.h"

#include "library/models/model.helpers.h"
#include "library/services/api.h"
#include "library/services/paths.servis.h"
#include "platform/platform.h"

using namespace Qt::StringLiterals;

namespace {

using T = TblPotansiyelMusteri;
// Each entry ties a JSON key to a member, and both reading and writing go by this table. A member
// added to the struct without an entry here is neither read nor sent.
constexpr auto fields = std::tuple {
    model::field("id", &T::id),
    model::field("aramaMetni", &T::aramaMetni),
    model::field("aramaTarihi", &T::aramaTarihi),
    model::field("placeId", &T::placeId),
    model::field("isyeriAdi", &T::isyeriAdi),
    model::field("isletmeDurumu", &T::isletmeDurumu),
    model::field("puan", &T::puan),
    model::field("toplamDegerlendirme", &T::toplamDegerlendirme),
    model::field("tamAdres", &T::tamAdres),
    model::field("plusCodeGlobal", &T::plusCodeGlobal),
    model::field("plusCodeBolge", &T::plusCodeBolge),
    model::field("enlem", &T::enlem),
    model::field("boylam", &T::boylam),
    model::field("gorunumKd", &T::gorunumKd),
    model::field("gorunumKb", &T::gorunumKb),
    model::field("gorunumGd", &T::gorunumGd),
    model::field("gorunumGb", &T::gorunumGb),
    model::field("tipler", &T::tipler),
    model::field("simdiAcikMi", &T::simdiAcikMi),
    model::field("fotoReferansi", &T::fotoReferansi),
    model::field("fotoGenislik", &T::fotoGenislik),
    model::field("fotoYukseklik", &T::fotoYukseklik),
    model::field("ikonUrl", &T::ikonUrl),
    model::field("ikonRenk", &T::ikonRenk),
    model::field("ikonMaskUrl", &T::ikonMaskUrl),
    model::field("potansiyelMusteriId", &T::potansiyelMusteriId),
    model::field("kayitYapildiMi", &T::kayitYapildiMi),
    model::field("kayitTarihi", &T::kayitTarihi),
    model::field("olusturmaTarihi", &T::olusturmaTarihi),
    model::field("guncellemeTarihi", &T::guncellemeTarihi),
};
// Checks the table's length, not its content: a new struct member still compiles until an entry is
// added, and then this number must grow with it.
static_assert(std::tuple_size_v<decltype(fields)> == 30);

// A member along a path of objects; nothing when any step is missing.
const Json *yol(const Json &o, std::initializer_list<std::string_view> keys)
{
    // Each step moves v one object deeper: with the keys "geometry", "location", "lat" it ends on
    // the latitude, and a place without "location" stops at the second step.
    const Json *v = &o;
    for (std::string_view k : keys) {
        v = json::member(*v, k);
        if (!v)
            return nullptr;
    }
    // A JSON null counts as missing, so the readers below have one empty case to handle.
    return v->is_null() ? nullptr : v;
}

// With kes at 0 the text stays whole; above 0 it is cut to that many code units.
std::optional<QString> metin(const Json &o, std::initializer_list<std::string_view> keys, int kes = 0)
{
    const Json *v = yol(o, keys);
    if (!v)
        return std::nullopt;
    // A string gives its bare content; another type, such as a number, gives its JSON text instead
    // of being dropped.
    const QString t = v->is_string() ? json::toQString(v->get_string()) : json::textOf(*v);
    return kes > 0 ? ilkKarakterler(t, kes) : t;
}

// Takes JSON numbers only: 4.5 is read, the text "4.5" gives nothing.
std::optional<double> gercek(const Json &o, std::initializer_list<std::string_view> keys)
{
    const Json *v = yol(o, keys);
    return v && v->is_number() ? json::numberOf(*v) : std::nullopt;
}

std::optional<qint64> tam(const Json &o, std::initializer_list<std::string_view> keys)
{
    const Json *v = yol(o, keys);
    return v ? json::intOf(*v) : std::nullopt;
}

} // namespace

QString ilkKarakterler(const QString &text, int n)
{
    return text.size() > n ? text.left(n) : text;
}

TblPotansiyelMusteri TblPotansiyelMusteri::fromJson(const Json &row)
{
    // The table does the bulk of the reading; the lines after it correct the members whose empty
    // value needs its own rule.
    T t = model::readRecord<T>(row, fields);
    if (!t.placeId)
        t.placeId = QString();
    // An open-now flag the service did not answer stays empty.
    const Json *acik = json::member(row, "simdiAcikMi");
    // Replaces what the table read with a check of the raw value: only a JSON true or false
    // counts, while null, a missing key or a text gives nothing.
    t.simdiAcikMi = acik && acik->is_bool() ? std::optional<bool>(acik->get_bool()) : std::nullopt;
    if (!t.olusturmaTarihi)
        t.olusturmaTarihi = platform::clock().now();
    return t;
}

Json TblPotansiyelMusteri::toJson() const
{
    // Works on a copy because the method is const: the creation time filled in below goes into the
    // JSON but not into this record.
    T t = *this;
    if (!t.olusturmaTarihi)
        t.olusturmaTarihi = platform::clock().now();
    return model::writeRecord(t, fields);
}

// When the call brings no rows at all, the result is an empty list, the same as for an answer
// without matches.
QCoro::Task<QList<TblPotansiyelMusteri>> PotansiyelMusteriBack::listele(QString aranan)
{
    auto istek = Api::rows(Paths::potansiyelMusteriler, JsonObject { { "aranan", json::fromQString(aranan) }, { "id", 0 } });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    QList<TblPotansiyelMusteri> out;
    for (const Json &r : rows.value_or(JsonArray()))
        out << TblPotansiyelMusteri::fromJson(r);
    co_return out;
}

// The record is taken by value and turned into JSON before the wait, so the caller's own copy may
// change or go meanwhile.
QCoro::Task<bool> PotansiyelMusteriBack::ekleGuncelle(TblPotansiyelMusteri kayit)
{
    auto istek = Api::save(Paths::potansiyelMusteriEkleGuncelle, kayit.toJson());
    const Api::Saved saved = co_await std::move(istek);
    co_return saved.ok;
}

TblPotansiyelMusteri PotansiyelMusteriBack::placeKaydi(const QString &aramaMetni, const Json &p)
{
    // Read once, so the search time and the creation time of the record are equal.
    const QDateTime simdi = platform::clock().now();
    T t;
    t.id = 0;
    t.aramaMetni = aramaMetni;
    t.aramaTarihi = simdi;
    // Falls back to an empty text rather than nothing, the same rule as in fromJson.
    t.placeId = metin(p, { "place_id" }).value_or(QString());
    t.isyeriAdi = metin(p, { "name" }, 500);
    t.isletmeDurumu = metin(p, { "business_status" });
    t.puan = gercek(p, { "rating" });
    t.toplamDegerlendirme = tam(p, { "user_ratings_total" });
    t.tamAdres = metin(p, { "formatted_address" }, 1000);
    t.plusCodeGlobal = metin(p, { "plus_code", "global_code" });
    t.plusCodeBolge = metin(p, { "plus_code", "compound_code" }, 500);
    t.enlem = gercek(p, { "geometry", "location", "lat" });
    t.boylam = gercek(p, { "geometry", "location", "lng" });
    // The view's northeast corner, then its southwest one, latitude before longitude. All four are
    // plain doubles, so the compiler would not notice a swap.
    t.gorunumKd = gercek(p, { "geometry", "viewport", "northeast", "lat" });
    t.gorunumKb = gercek(p, { "geometry", "viewport", "northeast", "lng" });
    t.gorunumGd = gercek(p, { "geometry", "viewport", "southwest", "lat" });
    t.gorunumGb = gercek(p, { "geometry", "viewport", "southwest", "lng" });
    // The types become one text: ["cafe", "food"] is stored as "cafe, food". An empty array still
    // sets a blank text; a missing one leaves the member empty.
    if (const Json *tipler = yol(p, { "types" }); tipler && tipler->is_array()) {
        QStringList l;
        for (const Json &x : tipler->as_array())
            l << (x.is_string() ? json::toQString(x.get_string()) : json::textOf(x));
        t.tipler = l.join(u", "_s);
    }
    if (const Json *acik = yol(p, { "opening_hours", "open_now" }); acik && acik->is_bool())
        t.simdiAcikMi = acik->get_bool();
    // Only the first photo is kept. The test for an empty array has to come before front(), which
    // needs at least one element.
    if (const Json *fotolar = yol(p, { "photos" }); fotolar && fotolar->is_array() && !fotolar->as_array().empty()) {
        const Json &ilk = fotolar->as_array().front();
        t.fotoReferansi = metin(ilk, { "photo_reference" });
        t.fotoGenislik = tam(ilk, { "width" });
        t.fotoYukseklik = tam(ilk, { "height" });
    }
    t.ikonUrl = metin(p, { "icon" }, 1000);
    t.ikonRenk = metin(p, { "icon_background_color" });
    t.ikonMaskUrl = metin(p, { "icon_mask_base_uri" }, 1000);
    t.kayitYapildiMi = false;
    t.olusturmaTarihi = simdi;
    return t;
}

QCoro::Task<bool> PotansiyelMusteriBack::placeKaydet(QString aramaMetni, Json place)
{
    auto istek = ekleGuncelle(placeKaydi(aramaMetni, place));
    co_return co_await std::move(istek);
}

// Each save is awaited before the next starts. A failed one is not counted and does not stop the
// rest: of three places with the second failing, the answer is 2. The array is taken by value, so
// p stays valid across the waits.
QCoro::Task<int> PotansiyelMusteriBack::topluPlaceKaydet(QString aramaMetni, JsonArray places)
{
    int sayi = 0;
    for (const Json &p : places) {
        auto istek = placeKaydet(aramaMetni, p);
        if (co_await std::move(istek))
            ++sayi;
    }
    co_return sayi;
}
