// Service records and prospects, and the outside place search the prospect finder asks.
//
// A service record ("ServisKayit": dates, "servisNo", "servisTipId", "cariId", "urunId", the item's
// data, "durum" 1 to 4, "faturalanmaDurum", "faturaNo", "iscilikUcreti"):
//   "/Moduller/ServisKayitlari" {"aranan"}, "/Moduller/ServisKayitGetirId", "/Moduller/ServisKayitEkleGuncelle"
//       (numbered from series (60, 0) when "servisNo" is empty), "/Moduller/ServisKayitSil". Read with the
//       type's name ("servisTipi", "servisTipiAdi"), the account's "cariKodu", "cariUnvani", "cariTelefon",
//       "cariEposta", the stock's "stokKod", "stokAciklama". The invoice flag and number are the
//       service's own: a save keeps the stored ones.
// A service type ("ServisTip": "servisTipi"): "/Moduller/ServisTipleri", "/Moduller/ServisTipEkleGuncelle",
//   "/Moduller/ServisTipSil" (refused while a record uses it).
// Materials ("ServisMalzeme": "servisId", "urunId", "urunBirimId", "urunSatirAciklama", "birimFiyat",
//   "kdv", "miktar"): "/Moduller/ServisMalzemeListele" {"id": record} with the card's "stokAdi",
//   "stokKodu", "birimAdi"; "/Moduller/ServisMalzemeEkleGuncelle" {"liste"}: the list is the record's
//   whole list (rows left out are removed).
// "/Moduller/ServisFaturala" {"siparisBilgileri", "servisId"}: a sales invoice made as
//   "/Belge/FaturaOlustur" makes it; the record gets "faturalanmaDurum" 1 and the invoice's number.
//   A record invoiced once is refused.
// Prospects ("PotansiyelMusteri"): "/Moduller/PotansiyelMusteriler" {"aranan", "id"},
//   "/Moduller/PotansiyelMusteriEkleGuncelle".
// Place search (outside "/api", GET, "key" checked): "/maps/api/place/textsearch/json" {query,
//   pagetoken}: the demo places whose kind the query names, 20 a page with "next_page_token";
//   "/maps/api/place/details/json" {place_id, fields}: the members "fields" names;
//   "/maps/api/place/photo" {photoreference}: a PNG.
#include "servis/demo.firm.h"
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/rows.h"

#include <QColor>
#include <QSet>
#include <QUrlQuery>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace servisRotalari {

// Wires service records, their types and materials, and prospects into a DemoStore, and answers a
// place search from computed data. servisRoutes registers the entities with their hooks and adds
// handlers for work that spans several rows: the material list, and the invoicing, which sends a
// nested request through the same store. The place handlers use no store. Each checks the key
// first, then derives its answer from a place's kind and number, so search and details agree
// without any saved state. The three names below tie the registrations to the lookups in the
// handlers, so both sides must use the same constants.
const QString kKayit = u"ServisKayit"_s;
const QString kTip = u"ServisTip"_s;
const QString kMalzeme = u"ServisMalzeme"_s;

// Gives JSON null both when the row was not found and when it lacks the member, so callers can
// assign the result without checking. The value keeps its JSON type: numbers pass through here as
// well as text.
Json metin(const std::optional<JsonObject> &row, std::string_view key)
{
    if (!row)
        return nullptr;
    const Json *v = row->if_contains(key);
    return v ? *v : Json(nullptr);
}

// Fills in the joined members from the row's three ids. When a lookup finds nothing, its members
// are still written, as null, so a row has the same members whether or not its type, account or
// card exists. The search over "cariKodu" and "cariUnvani" in servisRoutes relies on the members
// set here.
void kayitUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    const auto tip = s.get(kTip, intIn(row, "servisTipId").value_or(0));
    // The same text goes out under two names; a change to one has to be made to the other.
    row["servisTipi"] = metin(tip, "servisTipi");
    row["servisTipiAdi"] = metin(tip, "servisTipi");
    const auto cari = s.get(u"Cari"_s, intIn(row, "cariId").value_or(0));
    row["cariKodu"] = metin(cari, "cariKodu");
    row["cariUnvani"] = metin(cari, "cariUnvani");
    row["cariTelefon"] = metin(cari, "cariTelefon");
    row["cariEposta"] = metin(cari, "cariEposta");
    // "urunId" is the id of a stock card, whose own "kod" and "aciklama" are renamed here.
    const auto stok = s.get(u"Stok"_s, intIn(row, "urunId").value_or(0));
    row["stokKod"] = metin(stok, "kod");
    row["stokAciklama"] = metin(stok, "aciklama");
}

// The material rows name the card's members differently from the service records: "stokKodu" here,
// "stokKod" there. The unit's name comes from the card, not from the row's own "urunBirimId".
void malzemeUyeleri(const DemoStore &s, const Json &, JsonObject &row)
{
    const auto stok = s.get(u"Stok"_s, intIn(row, "urunId").value_or(0));
    row["stokAdi"] = metin(stok, "aciklama");
    row["stokKodu"] = metin(stok, "kod");
    row["birimAdi"] = metin(stok, "birimAciklamasi");
}

// Works in three steps: check the whole list, save its rows, then remove the rows of the same
// records that the list no longer holds. If record 7 has materials 1, 2 and 3 and the list brings
// 1, 3 and a new one, then 2 is removed. An empty list names no record, so nothing is saved or
// removed.
Reply malzemeKaydet(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    const Json *liste = json::member(body, "liste");
    if (!liste || !liste->is_array())
        return refused(u"Geçersiz liste."_s);
    // servisler collects the records the list speaks for and kalan the ids of the rows just saved;
    // together they decide what is removed at the end.
    QSet<qint64> servisler;
    QSet<qint64> kalan;
    JsonArray kayitlar;
    // Nothing is saved in this pass, so one malformed row or unknown record refuses the list while
    // the store is still unchanged. It also makes the as_object() calls of the next pass valid.
    for (const Json &r : liste->as_array()) {
        if (!r.is_object())
            return refused(u"Geçersiz liste."_s);
        const qint64 servisId = intIn(r, "servisId").value_or(0);
        if (!s.get(kKayit, servisId))
            return refused(u"Servis kaydı bulunamadı."_s);
        servisler.insert(servisId);
    }
    for (const Json &r : liste->as_array()) {
        JsonObject satir = withMembers(
            { "id", "servisId", "urunId", "urunBirimId", "urunSatirAciklama", "birimFiyat", "kdv", "miktar" }, r.as_object());
        // Only the record's own rows are replaced; another id is a new row.
        if (const auto eski = s.get(kMalzeme, rowId(satir)); !eski || intIn(*eski, "servisId") != intIn(satir, "servisId"))
            satir["id"] = 0;
        // The id is taken from the row that save returns, because a row sent with id 0 has none of
        // its own yet. Using the sent id would leave new rows out of kalan, and the step below
        // would remove them again.
        const JsonObject saved = s.save(kMalzeme, std::move(satir));
        kalan.insert(rowId(saved));
        kayitlar.push_back(saved);
    }
    // The ids are gathered first and removed afterwards, so that rows are not taken away while the
    // loop is still walking over them.
    QList<qint64> silinecek;
    for (const Json &r : s.rows(kMalzeme)) {
        // Both conditions are needed: without the first, the materials of records the list does
        // not mention would go too.
        if (servisler.contains(intIn(r, "servisId").value_or(0)) && !kalan.contains(rowId(r.as_object())))
            silinecek << rowId(r.as_object());
    }
    for (qint64 id : silinecek)
        s.remove(kMalzeme, id);
    return Reply::envelope(kayitlar, 0, u"Malzemeler kaydedildi."_s);
}

// Creates the invoice by passing a request of its own to the store, and marks the service record
// only after that has succeeded. When it fails, the caller gets the invoice operation's reply as
// it is, and the record stays open for another try.
Reply faturala(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    JsonObject *kayit = s.find(kKayit, intIn(body, "servisId").value_or(0));
    if (!kayit)
        return refused(u"Servis kaydı bulunamadı."_s);
    // This check comes before the nested request, so a repeated call makes no second invoice. The
    // message names the number of the first one.
    if (intIn(*kayit, "faturalanmaDurum") == 1)
        return refused(u"Bu servis kaydı zaten faturalandı: "_s + textIn(*kayit, "faturaNo"));
    const Json *bilgiler = json::member(body, "siparisBilgileri");
    if (!bilgiler || !bilgiler->is_object())
        return refused(u"Fatura bilgileri eksik."_s);
    // The nested request takes over the caller's headers, so it reaches the invoice operation with
    // the same ones the caller sent. "siparisBilgileri" alone becomes its body.
    Request fatura;
    fatura.method = "POST";
    fatura.path = u"/Belge/FaturaOlustur"_s;
    fatura.headers = request.headers;
    fatura.body = json::writeBytes(*bilgiler);
    // A path that nothing answers is turned into the notFound() reply, so there is always a reply
    // to examine.
    const Reply cevap = s.handle(fatura).value_or(notFound());
    const auto zarf = json::parse(cevap.body);
    // Success needs all three: status 200, a body that parses and "resultCode" 0. A missing code
    // is read as 1 and so counts as a failure.
    if (cevap.status != 200 || !zarf || intIn(*zarf, "resultCode").value_or(1) != 0)
        return cevap;
    // Either level may be missing from the answer. The number is then empty and the id below 0,
    // but the record is still marked as invoiced.
    const Json *ro = json::member(*zarf, "resultObject");
    const Json *baslik = ro ? json::member(*ro, "fisBaslik") : nullptr;
    const QString faturaNo = baslik && baslik->is_object() ? textIn(baslik->as_object(), "fisNo") : QString();
    // Looked up again because the nested request worked on the same store and may have moved its
    // rows, which would leave the earlier pointer stale. The two members are set in place through
    // the pointer, as the onSave hook in servisRoutes puts their stored values back.
    kayit = s.find(kKayit, intIn(body, "servisId").value_or(0));
    (*kayit)["faturalanmaDurum"] = 1;
    (*kayit)["faturaNo"] = json::fromQString(faturaNo);
    return Reply::envelope(JsonObject { { "faturaId", baslik ? intIn(*baslik, "id").value_or(0) : 0 },
                               { "faturaNo", json::fromQString(faturaNo) } },
        0, u"Fatura oluşturuldu: "_s + faturaNo);
}

// ---- the place search ---------------------------------------------------------------------------

struct Tur {
    const char *anahtar; // the word a query names the kind with (folded)
    const char *ad; // the places' name
    const char *tip; // the first of their types
    // How many places the kind has; they are numbered from 0 to adet - 1.
    int adet;
};
// The order matters when a query names two kinds, as turOf takes the first that matches. With 20
// places a page, the 45 of the first kind make pages of 20, 20 and 5, while the other two kinds
// fit on one page.
constexpr Tur kTurler[] = { { "eczane", "Eczanesi", "pharmacy", 45 }, { "market", "Market", "supermarket", 12 },
    { "fırın", "Fırını", "bakery", 3 } };
constexpr int kSayfa = 20;
// yer picks from this list with n % 10, so it has to keep at least ten names.
const char *const kAdlar[] = { "Şifa", "Hayat", "Merkez", "Gül", "Deniz", "Yıldız", "Çınar", "Lale", "Ege", "Pınar" };

// Folds both the query and the key word before comparing, and accepts the word anywhere in the
// query. The pointer goes into the constant table, so it stays valid; it is null when no kind is
// named.
const Tur *turOf(const QString &sorgu)
{
    const QString f = fold(sorgu);
    for (const Tur &t : kTurler) {
        if (f.contains(fold(QString::fromUtf8(t.anahtar))))
            return &t;
    }
    return nullptr;
}

// The content type is set after Reply::json has built the reply, replacing whatever it had put
// there.
Reply yerCevabi(const Json &body)
{
    Reply r = Reply::json(body);
    r.contentType = "application/json; charset=utf-8";
    return r;
}

// The value is fully decoded before the comparison, so a key sent with percent escapes matches as
// well. The comparison itself is exact, including case.
bool anahtarDogru(const QUrlQuery &q)
{
    return q.queryItemValue(u"key"_s, QUrl::FullyDecoded) == QString::fromLatin1(demo::kPlacesKey);
}

// The refusal is told by "status" in the body and keeps the shape of a search answer, with an
// empty "results". The details handler uses it too.
Reply reddedildi()
{
    return yerCevabi(JsonObject { { "error_message", "The provided API key is invalid." }, { "html_attributions", JsonArray() },
        { "results", JsonArray() }, { "status", "REQUEST_DENIED" } });
}

// One place of a kind, by its number; the bölge is the rest of the query.
JsonObject yer(const Tur &t, int n, const QString &bolge)
{
    // The id is built from the kind and the number only. yerBul makes the same string again to
    // find the place, so the two formats must stay equal.
    const QString id = u"demo-%1-%2"_s.arg(QString::fromLatin1(t.tip)).arg(n);
    // From the eleventh place on, a number keeps repeated names apart: n = 3 gives "Gül Eczanesi",
    // n = 13 gives "Gül Eczanesi 2".
    const QString ad = QString::fromUtf8(kAdlar[n % 10]) + u' ' + QString::fromUtf8(t.ad)
        + (n >= 10 ? u" "_s + QString::number(n / 10 + 1) : QString());
    // Each number moves the point a little further, so no two places of a kind share a position.
    const double lat = 37.76 + n * 0.0013;
    const double lng = 30.55 + n * 0.0011;
    JsonArray fotolar;
    // Gives 0 to 7 photos: none for n = 0 or 8, five for n = 5. The reference ends in the photo's
    // index, which yerFotografi reads back.
    for (int i = 0; i < n % 8; ++i) {
        fotolar.push_back(JsonObject { { "height", 600 }, { "width", 800 },
            { "photo_reference", json::fromQString(u"foto-%1-%2"_s.arg(id).arg(i)) } });
    }
    // The values follow from n alone, so a place looks the same on each request: places 4, 13 and
    // 22 are among the closed ones, and ratings cycle through 3.5, 3.9, 4.3 and 4.7. An empty
    // bölge is replaced by "Merkez" in the address, but not in the plus code.
    JsonObject o { { "business_status", n % 9 == 4 ? "CLOSED_TEMPORARILY" : "OPERATIONAL" },
        { "formatted_address",
            json::fromQString(u"%1. Sokak No: %2, %3, Türkiye"_s.arg(100 + n).arg(n + 1).arg(bolge.isEmpty() ? u"Merkez"_s : bolge)) },
        { "geometry",
            JsonObject { { "location", JsonObject { { "lat", lat }, { "lng", lng } } },
                { "viewport",
                    JsonObject { { "northeast", JsonObject { { "lat", lat + 0.001 }, { "lng", lng + 0.001 } } },
                        { "southwest", JsonObject { { "lat", lat - 0.001 }, { "lng", lng - 0.001 } } } } } } },
        { "icon", "https://maps.gstatic.test/mapfiles/place_api/icons/v1/png_71/shopping-71.png" },
        { "icon_background_color", "#4B96F3" }, { "icon_mask_base_uri", "https://maps.gstatic.test/mapfiles/place_api/icons/v2/shopping_pinlet" },
        { "name", json::fromQString(ad) }, { "place_id", json::fromQString(id) },
        { "plus_code",
            JsonObject { { "compound_code", json::fromQString(u"RH%1+Q%2 %3"_s.arg(10 + n).arg(n % 10).arg(bolge)) },
                { "global_code", json::fromQString(u"8G9GRH%1+Q%2"_s.arg(10 + n).arg(n % 10)) } } },
        { "rating", 3.5 + (n % 4) * 0.4 }, { "types", JsonArray { t.tip, "health", "point_of_interest", "establishment" } },
        { "user_ratings_total", 12 + n * 7 } };
    // From here on, members are left out for some numbers rather than sent as null. Places 2, 5
    // and 8 have no opening hours; of the others, the even ones are open.
    if (n % 3 != 2)
        o["opening_hours"] = JsonObject { { "open_now", n % 2 == 0 } };
    if (!fotolar.empty())
        o["photos"] = std::move(fotolar);
    // Phone and website follow different steps, 5 and 4, so the places show every combination: 0
    // has both, 4 only a website, 5 only a phone and 1 neither.
    if (n % 5 == 0)
        o["formatted_phone_number"] = json::fromQString(u"0246 2%1 00 %2"_s.arg(10 + n).arg(10 + n % 90));
    if (n % 4 == 0)
        o["website"] = json::fromQString(u"https://%1.test/"_s.arg(id));
    return o;
}

// Takes the query either from the request or from a page token, finds the kind it names, and lists
// one page of that kind's places. The remaining words become the region in the addresses.
Reply metinArama(const Request &request)
{
    const QUrlQuery q(request.query);
    if (!anahtarDogru(q))
        return reddedildi();
    QString sorgu = q.queryItemValue(u"query"_s, QUrl::FullyDecoded);
    int bas = 0;
    // The token carries the query and the next place's number.
    if (const QString token = q.queryItemValue(u"pagetoken"_s, QUrl::FullyDecoded); !token.isEmpty()) {
        // Decoded, a token reads like "20|eczane Isparta". The URL form of Base64 avoids "+" and
        // "/", which have meanings of their own in a web address.
        const QString acik = QString::fromUtf8(QByteArray::fromBase64(token.toLatin1(), QByteArray::Base64UrlEncoding));
        const qsizetype bolu = acik.indexOf(u'|');
        bool ok = false;
        // ok stays false when there is no "|" or nothing stands before it, and toInt clears it for
        // text that is not a number; all of these end in INVALID_REQUEST.
        bas = bolu > 0 ? acik.left(bolu).toInt(&ok) : 0;
        if (!ok)
            return yerCevabi(JsonObject { { "results", JsonArray() }, { "status", "INVALID_REQUEST" } });
        // Only the first "|" separates, so a query may contain that character itself. The token's
        // query replaces the one in the request.
        sorgu = acik.mid(bolu + 1);
    }
    const Tur *t = turOf(sorgu);
    if (!t)
        return yerCevabi(JsonObject { { "html_attributions", JsonArray() }, { "results", JsonArray() }, { "status", "ZERO_RESULTS" } });
    // "eczane Isparta" leaves "Isparta". Taking a word out of the middle leaves two spaces, which
    // simplified() reduces to one.
    QString bolge = sorgu;
    bolge.remove(QString::fromUtf8(t->anahtar), Qt::CaseInsensitive);
    bolge = bolge.simplified();
    JsonArray sonuclar;
    // The upper bound cuts the last page short: starting at 40 of 45, it lists 40 to 44. A start
    // at or past the end gives an empty list, still with status OK.
    for (int n = bas; n < std::min(bas + kSayfa, t->adet); ++n)
        sonuclar.push_back(yer(*t, n, bolge));
    JsonObject cevap { { "html_attributions", JsonArray() } };
    // With 45 places, the pages starting at 0 and 20 get tokens for 20 and 40; the one starting at
    // 40 gets none, which ends the paging. Since the token holds the query and position, nothing
    // is kept between requests.
    if (bas + kSayfa < t->adet) {
        const QByteArray token = (QString::number(bas + kSayfa) + u'|' + sorgu).toUtf8().toBase64(QByteArray::Base64UrlEncoding);
        cevap["next_page_token"] = json::fromQString(QString::fromLatin1(token));
    }
    cevap["results"] = std::move(sonuclar);
    cevap["status"] = "OK";
    return yerCevabi(cevap);
}

// Compares against the id of each possible place instead of taking the text apart, so malformed or
// out-of-range ids simply find nothing. The id holds no region, so a fixed one is used, and the
// address can differ from the one the search gave.
std::optional<JsonObject> yerBul(const QString &placeId)
{
    for (const Tur &t : kTurler) {
        for (int n = 0; n < t.adet; ++n) {
            if (placeId == u"demo-%1-%2"_s.arg(QString::fromLatin1(t.tip)).arg(n))
                return yer(t, n, u"Isparta"_s);
        }
    }
    return std::nullopt;
}

// Builds the complete place and then copies over only the members asked for. Without "fields",
// "result" is an empty object.
Reply yerDetayi(const Request &request)
{
    const QUrlQuery q(request.query);
    if (!anahtarDogru(q))
        return reddedildi();
    const auto y = yerBul(q.queryItemValue(u"place_id"_s, QUrl::FullyDecoded));
    if (!y)
        return yerCevabi(JsonObject { { "html_attributions", JsonArray() }, { "status", "NOT_FOUND" } });
    JsonObject sonuc;
    // Empty parts and spaces around names are tolerated: "name,, rating" asks for two members.
    // Names the place does not have are left out without an error. Only top-level names match, so
    // "geometry" works but a path into it does not.
    for (const QString &alan : q.queryItemValue(u"fields"_s, QUrl::FullyDecoded).split(u',', Qt::SkipEmptyParts)) {
        const std::string k = alan.trimmed().toStdString();
        if (const Json *v = y->if_contains(k))
            sonuc[k] = *v;
    }
    return yerCevabi(JsonObject { { "html_attributions", JsonArray() }, { "result", std::move(sonuc) }, { "status", "OK" } });
}

// Reports failures by HTTP status, unlike the other two handlers, because its normal answer is an
// image with no room for a "status" member.
Reply yerFotografi(const Request &request)
{
    const QUrlQuery q(request.query);
    if (!anahtarDogru(q))
        return Reply::error(403, "The provided API key is invalid.");
    const QString ref = q.queryItemValue(u"photoreference"_s, QUrl::FullyDecoded);
    // Only the prefix is checked; whether the place or the photo exists is not looked up.
    if (!ref.startsWith(u"foto-"_s))
        return Reply::error(400, "Bad photo reference.");
    // One hue per photo, so the pages of the details differ.
    const int n = ref.section(u'-', -1).toInt();
    // Photo 0 gets hue 0, photo 1 hue 47 and photo 6 hue 282. The remainder keeps larger numbers
    // within the 0 to 359 that a hue allows: 8 gives 376, which becomes 16. A reference that does
    // not end in a number counts as 0.
    return pngReply(QColor::fromHsv((n * 47) % 360, 120, 220));
}

} // namespace servisRotalari

void servisRoutes(DemoStore &store)
{
    using namespace servisRotalari;
    // The hooks and operations copy this pointer and run after this function has returned, so the
    // store must outlive them.
    DemoStore *s = &store;
    store
        .registerEntity(kKayit, u"/Moduller/ServisKayitlari"_s, u"/Moduller/ServisKayitGetirId"_s,
            u"/Moduller/ServisKayitEkleGuncelle"_s, u"/Moduller/ServisKayitSil"_s)
        .computed(kayitUyeleri)
        .searchIn({ u"servisNo"_s, u"cariKodu"_s, u"cariUnvani"_s, u"musteriAciklama"_s, u"plakaNo"_s, u"marka"_s,
            u"model"_s, u"seriNo"_s, u"urunAciklamasi"_s })
        .defaults({ { "durum", 1 }, { "faturalanmaDurum", 0 }, { "iscilikUcreti", 0.0 } })
        .onSave([s](JsonObject &row, const Json &, bool added) {
            // A new record starts as not invoiced, whatever the request says, and carries the
            // first account's name when there is one.
            if (added) {
                row["faturalanmaDurum"] = 0;
                row["faturaNo"] = nullptr;
                if (!s->accounts().isEmpty())
                    row["adiSoyadi"] = json::fromQString(s->accounts().first().tamAd);
                return;
            }
            // What invoicing set, and who added the record, stay.
            if (const auto stored = s->get(kKayit, rowId(row))) {
                // metin writes null for a member the stored record lacks, so a value sent by the
                // client does not get in that way either. "iscilikUcreti" is on the list too: an
                // update leaves it at its stored value.
                for (const char *k : { "faturalanmaDurum", "faturaNo", "adiSoyadi", "iscilikUcreti" })
                    row[k] = metin(stored, k);
            }
        })
        .numbered(u"servisNo"_s, [](const JsonObject &) { return 60; });
    // The {} stands where the service records give their path for fetching one by id; types are
    // only listed, saved and deleted.
    store.registerEntity(kTip, u"/Moduller/ServisTipleri"_s, {}, u"/Moduller/ServisTipEkleGuncelle"_s, u"/Moduller/ServisTipSil"_s)
        .searchIn({ u"servisTipi"_s })
        .orderBy(u"servisTipi"_s)
        .required(u"servisTipi"_s, u"Servis tipi boş olamaz."_s)
        .usedBy(kKayit, u"servisTipId"_s, u"Bu servis tipi servis kayıtlarında kullanılıyor."_s);
    // Registered with a list path alone, since saving goes through malzemeKaydet, which needs the
    // whole list at once. The "id" in the list's body is the service record, not the material row.
    store.registerEntity(kMalzeme, u"/Moduller/ServisMalzemeListele"_s)
        .intFilter(u"id"_s, u"servisId"_s)
        .computed(malzemeUyeleri)
        .searchIn({ u"stokAdi"_s, u"stokKodu"_s, u"urunSatirAciklama"_s });
    store.addOperation(u"/Moduller/ServisMalzemeEkleGuncelle"_s, [s](const Request &r) { return malzemeKaydet(*s, r); });
    store.addOperation(u"/Moduller/ServisFaturala"_s, [s](const Request &r) { return faturala(*s, r); });

    store.registerEntity(u"PotansiyelMusteri"_s, u"/Moduller/PotansiyelMusteriler"_s, {},
             u"/Moduller/PotansiyelMusteriEkleGuncelle"_s)
        .searchIn({ u"isyeriAdi"_s, u"tamAdres"_s, u"aramaMetni"_s, u"tipler"_s, u"isletmeDurumu"_s });

    // These handlers take no store and check the key themselves before reading anything else from
    // the query.
    store.addOperation(u"!/maps/api/place/textsearch/json"_s, metinArama);
    store.addOperation(u"!/maps/api/place/details/json"_s, yerDetayi);
    store.addOperation(u"!/maps/api/place/photo"_s, yerFotografi);
}

} // namespace servis
