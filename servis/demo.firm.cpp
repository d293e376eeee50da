// The firm's standard paths and the demo firm's data.
#include "servis/demo.firm.h"
#include "servis/demo.store.h"
#include "servis/pdf.olustur.h"
#include "servis/routes.cari.fis.h"
#include "servis/routes.cari.h"
#include "servis/routes.dashboard.h"
#include "servis/routes.toplu.aktar.h"
#include "servis/routes.tanimlar.a.h"
#include "servis/routes.tanimlar.b.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Answers the firm's standard requests out of a DemoStore and fills that store with a demo firm.
// registerStandardPaths ties paths to addOperation handlers or to registerEntity tables, whose
// filters and onSave hooks shape the rows; the handlers read the JSON body through intIn and
// json::stringOr and answer with Reply::envelope. seedDemoFirm clears the store, registers the
// paths and runs the seed functions in an order that lets later seeds read earlier rows. Handlers
// and seeds share the store's named tables, so member names must agree on both sides.
std::optional<qint64> intIn(const Json &object, std::string_view member)
{
    const Json *v = json::member(object, member);
    // Missing members and unreadable text both give nullopt, so a caller picks its own default
    // with value_or. A comparison such as intIn(v, "aktif") == 0 is therefore false, not true, for
    // a row without the member.
    if (!v)
        return std::nullopt;
    // Numbers typed into an editor arrive as text: " 42 " gives 42, while "", "12a" and "3.5" give
    // nullopt. Testing ok matters because toLongLong returns 0 on failure, which would pass for a
    // real value.
    if (v->is_string()) {
        bool ok = false;
        const qint64 n = json::toQString(v->as_string()).trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    return json::intOf(*v);
}

// A row with every member of `keys` (null when not given), in that order, then the given ones.
JsonObject fullRow(std::initializer_list<const char *> keys, const JsonObject &given)
{
    // The order comes from insertion, which Boost.JSON objects keep. With keys {id, aktif} and
    // given {plu: 1, aktif: 1} the result is {id: null, aktif: 1, plu: 1}. A new object is built,
    // so a caller may assign the result back to the row it passed in.
    JsonObject row;
    for (const char *k : keys) {
        const auto it = given.find(k);
        row[k] = it == given.end() ? Json(nullptr) : it->value();
    }
    for (const auto &kv : given) {
        // Members placed by the first loop are skipped; what gets appended are extras outside the
        // key list, such as alisFiyati, satisFiyati and plu of a seeded stock row.
        if (!row.contains(kv.key()))
            row[kv.key()] = kv.value();
    }
    return row;
}

// Used by the onSave hook of Cari and by seedAccounts, so that saved and seeded accounts carry the
// same members in the same order. A member left out of this list still survives in fullRow, but it
// lands after the listed ones and is absent, not null, in rows that were not given it.
const std::initializer_list<const char *> kCariKeys = { "id", "aktif", "kartTipi", "cariKodu", "cariUnvani", "cariOzelKod",
    "cariOzelKod2", "cariOzelKod3", "cariOzelKod4", "cariOzelKod5", "cariYetkiKodu", "cariGrupKodu", "cariAdres", "cariIlceKodu",
    "cariIlce", "cariSehirKodu", "cariSehir", "cariUlkeKodu", "cariUlke", "cariPostaKodu", "cariTelefon", "cariTelefon2",
    "cariTelefon3", "cariVergiDairesi", "cariVergiNo", "cariTckNo", "cariAdi", "cariSoyadi", "cariSahisSirketi", "cariEposta",
    "cariEposta2", "cariEposta3", "cariYetkili", "cariEfatura", "cariEfaturaTuru", "cariEfaturaPk", "cariEfaturaGb",
    "cariEirsaliyePk", "cariEirsaliyeGb", "cariEfaturaGonderimSekli", "cariDovizTipi", "cariRiskLimiti", "cariRiskAsimKontrol",
    "cariAciklama", "cariSatisTemsilcisi", "cariWebAdresi", "cariVadeGunSayisi", "cariRotaGunu", "cariRotaSirasi", "cariIban",
    "guid", "erpId", "erpKod", "b2bAktif", "b2bKullaniciAdi", "b2bSifre", "cariResim", "cariIndirimOrani", "borc", "alacak",
    "bakiye" };

// One flat row mixes the members of the card, its unit, its barcodes and its quantities. The
// prices that stokFiyatGetir reads are not listed here, so fullRow adds no null for them.
const std::initializer_list<const char *> kStokKeys = { "id", "stokId", "aktif", "kartTipi", "kod", "aciklama", "aciklama2",
    "aciklama3", "grupId", "ozelKod", "ozelKod2", "ozelKod3", "ozelKod4", "ozelKod5", "yetkiKodu", "kdvAlis", "kdvSatis",
    "izleme", "varyantli", "eklemeTarihi", "ekleyen", "sonDuzeltmeTarihi", "sonDuzelten", "markaId", "stokErpId", "erpKod",
    "erpBirim", "b2bKullanimi", "urunResimUrl", "guid", "birimId", "birimKodu", "birimAciklamasi", "birimEvrenselKod",
    "birimErpId", "kayitTarihi", "barkodId", "barkodStokId", "varyantId", "barkodBirimId", "barkod", "barkod2", "barkod3",
    "barkod4", "barkod5", "giren", "cikan", "kalan" };

// Takes the time from the store's clock, not directly from the system, so these stamps agree with
// the dates seedLog derives from the same now(). Qt::ISODate has whole seconds and is the format
// logListele parses back.
QString isoNow(const DemoStore &store)
{
    return store.now().toString(Qt::ISODate);
}

// A small firm logo drawn in code: a blue square with a white "V".
QString demoLogoBase64()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(0x15, 0x65, 0xC0));
    for (int y = 14; y < 50; ++y) {
        // Moves the two strokes towards each other on the way down. Integer division gives 0 at y
        // = 14 and 35 * 16 / 36 = 15 at y = 49, so the left stroke ends at x 27 to 32 and the
        // right one at 31 to 36, overlapping to close the tip. The largest x drawn is 46 + 5 = 51,
        // inside the 64 pixels.
        const int offset = (y - 14) * 16 / 36;
        for (int w = 0; w < 6; ++w) {
            image.setPixelColor(12 + offset + w, y, Qt::white);
            image.setPixelColor(46 - offset + w, y, Qt::white);
        }
    }
    QByteArray png;
    QBuffer buffer(&png);
    // save writes into png through the buffer, which has to be open for writing first; otherwise
    // png would stay empty.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Plain base64 of the PNG bytes with no "data:" prefix, which is how seedFirm stores it in
    // firmaLogo.
    return QString::fromLatin1(png.toBase64());
}

// Signs a user in by mail and password. The account holds the credentials, the Kullanici row
// linked to it by manageId holds the active flag, and the first Abone row supplies the subscriber
// part of the answer.
Reply authenticate(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    const QString mail = json::stringOr(body, "mail").trimmed();
    const QString password = json::stringOr(body, "password");
    // One answer serves empty input, an unknown mail and a wrong password, so the reply does not
    // tell which of them it was.
    const auto refused = [] { return Reply::envelope(nullptr, 2, u"Kullanıcı adı veya şifre hatalı!"_s); };
    if (mail.isEmpty() || password.isEmpty())
        return refused();
    std::optional<Account> found;
    for (const auto &a : store.accounts()) {
        // Mail is compared without regard to case, the password exactly. The loop does not stop at
        // a match, so with two accounts of the same mail the last one counts. found is a copy of
        // the account.
        if (a.mail.compare(mail, Qt::CaseInsensitive) == 0)
            found = a;
    }
    if (!found || found->password != password)
        return refused();
    // Runs after the password check, so the passive message goes to a caller who gave the right
    // password. A Kullanici row whose aktif reads as 0 blocks the sign-in; an account with no such
    // row, or a row without aktif, passes.
    for (const auto &v : store.rows(u"Kullanici"_s)) {
        if (v.is_object() && intIn(v, "manageId") == found->id && intIn(v, "aktif") == 0)
            return Reply::envelope(nullptr, 2, u"Kullanıcı pasif durumda."_s);
    }

    JsonObject kullanici;
    kullanici["id"] = found->id;
    kullanici["tamAd"] = json::fromQString(found->tamAd);
    kullanici["gsm"] = json::fromQString(found->gsm);
    kullanici["kullaniciAdi"] = json::fromQString(found->kullaniciAdi);
    kullanici["mail"] = json::fromQString(found->mail);
    JsonObject cari;
    // Without a subscriber row cari stays an empty object, so the client still finds an object
    // under "cari". seedFirm saves the row used here.
    if (!store.rows(u"Abone"_s).empty() && store.rows(u"Abone"_s).front().is_object())
        cari = store.rows(u"Abone"_s).front().as_object();
    JsonObject auth;
    auth["kullaniciUnvan"] = json::fromQString(found->unvan);
    auth["kullaniciMail"] = json::fromQString(found->mail);
    auth["kullanici"] = kullanici;
    auth["cari"] = cari;
    JsonObject result;
    // The token is issued last, once the checks above have passed, and is tied to the account's
    // id, the same number Kullanici rows hold in manageId.
    result["jwtToken"] = json::fromQString(store.issueToken(found->id));
    result["jwtAuthenticate"] = auth;
    return Reply::envelope(result);
}

// Appends one row to the Log table, stamped with the store's time, and answers with its id. Most
// of the row comes from the body, with defaults for what is missing; the user's name is looked up
// here and not taken from the client.
Reply logEkle(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    JsonObject row;
    // 0 leaves the id to save; the return below reads the id from the row that save gives back.
    row["id"] = 0;
    row["tarih"] = json::fromQString(isoNow(store));
    // A missing or unreadable type is logged as 1. The value is kept in tip because the category
    // further down depends on it.
    const qint64 tip = intIn(body, "logTipi").value_or(1);
    row["logTipi"] = tip;
    row["logAciklama"] = json::fromQString(json::stringOr(body, "logAciklama"));
    const qint64 kullaniciId = intIn(body, "kullaniciId").value_or(0);
    row["kullaniciId"] = kullaniciId;
    // The name is copied into the log row, so later entries of the list need no lookup. The
    // Kullanici row comes first, matched by manageId and not by its own id: for kullaniciId 1001
    // that is the seeded row with id 1.
    QString ad;
    for (const auto &v : store.rows(u"Kullanici"_s)) {
        if (v.is_object() && intIn(v, "manageId") == kullaniciId)
            ad = json::stringOr(v, "adiSoyadi");
    }
    // Falls back to the sign-in account when no user row matches or its name is empty. If neither
    // is found the name stays empty and the entry is logged all the same.
    if (ad.isEmpty()) {
        if (auto a = store.account(kullaniciId))
            ad = a->tamAd;
    }
    row["kullaniciAdi"] = json::fromQString(ad);
    row["cariId"] = intIn(body, "cariId").value_or(0);
    // The category follows from the type: 10 gives "cafe", anything else an empty text. A
    // logListele request with kategori "cafe" depends on this.
    row["kategori"] = tip == 10 ? "cafe" : "";
    return Reply::envelope(store.save(u"Log"_s, row).at("id"));
}

// Lists log rows, latest stored first, that pass the filters of the body. A filter that is missing
// from the body lets rows through, so an empty body returns the last 3000 entries.
Reply logListele(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    // A missing or unreadable date gives an invalid QDateTime, and the isValid tests in the loop
    // then drop that bound. Both bounds are inclusive: a row stamped exactly tarih1 or tarih2
    // stays in the list.
    const QDateTime from = QDateTime::fromString(json::stringOr(body, "tarih1"), Qt::ISODate);
    const QDateTime to = QDateTime::fromString(json::stringOr(body, "tarih2"), Qt::ISODate);
    // "All types" has to be -1 because 0 is a type of its own, the one seedLog uses for sign-ins.
    // For kullaniciId, 0 can mean all users, as the test further down asks for a value above 0.
    const qint64 tip = intIn(body, "logTipi").value_or(-1);
    const qint64 kullaniciId = intIn(body, "kullaniciId").value_or(0);
    const QString kategori = json::stringOr(body, "kategori");
    const QString aranan = json::stringOr(body, "aranan").trimmed();
    const qint64 limit = intIn(body, "limit").value_or(3000);
    JsonArray out;
    const JsonArray &all = store.rows(u"Log"_s);
    // Walks backwards because rows are stored in the order they were saved. The limit counts
    // matches, not rows looked at, so a narrow filter searches on until it has enough or reaches
    // the oldest row; a limit of 0 or less returns none.
    for (auto it = all.rbegin(); it != all.rend() && qint64(out.size()) < limit; ++it) {
        if (!it->is_object())
            continue;
        const QDateTime at = QDateTime::fromString(json::stringOr(*it, "tarih"), Qt::ISODate);
        if ((from.isValid() && at < from) || (to.isValid() && at > to))
            continue;
        // intIn gives nullopt for a row without logTipi, which differs from any number, so such a
        // row drops out as soon as a type is asked for.
        if (tip != -1 && intIn(*it, "logTipi") != tip)
            continue;
        if (kullaniciId > 0 && intIn(*it, "kullaniciId") != kullaniciId)
            continue;
        if (!kategori.isEmpty() && json::stringOr(*it, "kategori") != kategori)
            continue;
        if (!aranan.isEmpty() && !json::stringOr(*it, "logAciklama").contains(aranan, Qt::CaseInsensitive))
            continue;
        out.push_back(*it);
    }
    return Reply::envelope(out);
}

// Merges the body into the stored settings record and answers with the whole record after the
// change. Members absent from the body keep their values, so a client may send just what it
// edited.
Reply ayarGuncelle(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    if (!body.is_object())
        return Reply::envelope(nullptr, 1, u"Geçersiz kayıt."_s);
    // A mutable reference is needed, because target points into this table and the merge below
    // writes through it. No row may be added between choosing target and using it, or the pointer
    // could dangle.
    JsonArray &rows = store.table(u"Ayarlar"_s);
    const qint64 id = intIn(body, "id").value_or(0);
    // One firm record: a save with an unknown id (0 included) updates the first row.
    JsonObject *target = id > 0 ? store.find(u"Ayarlar"_s, id) : nullptr;
    if (!target && !rows.empty() && rows.front().is_object())
        target = &rows.front().as_object();
    // Reached when the table has no usable first row: the body itself becomes the record, with id
    // 0 so that save assigns one.
    if (!target) {
        JsonObject row = body.as_object();
        row["id"] = 0;
        return Reply::envelope(store.save(u"Ayarlar"_s, row));
    }
    for (const auto &kv : body.as_object()) {
        // id and sqlVersiyon stay as stored. Because of the fallback to the first row, a body with
        // id 99 may be merged into row 1; copying its id would renumber the record.
        if (kv.key() != "id" && kv.key() != "sqlVersiyon")
            (*target)[kv.key()] = kv.value();
    }
    return Reply::envelope(*target);
}

// Gives one stock card with its barcodes repeated in a nested barkodBilgisi object. The flat
// barcode members stay in the answer as well. This extra shape is why Stok has its own operation
// instead of a get path in registerEntity.
Reply stokGetirId(DemoStore &store, const Request &request)
{
    const auto id = intIn(request.json(), "id");
    const auto row = id ? store.get(u"Stok"_s, *id) : std::nullopt;
    if (!row)
        return Reply::envelope(nullptr, 1, u"Kayıt bulunamadı."_s);
    // Works on a copy, so barkodBilgisi is part of the answer and not of the stored row.
    JsonObject out = *row;
    JsonObject barkod;
    // at() throws on a missing member, hence the contains test; a missing unit or barcode is sent
    // as null, so the nested object has the same six members for any card.
    barkod["birimId"] = row->contains("birimId") ? row->at("birimId") : Json(nullptr);
    for (const char *k : { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" })
        barkod[k] = row->contains(k) ? row->at(k) : Json(nullptr);
    out["barkodBilgisi"] = barkod;
    return Reply::envelope(out);
}

// Gives the purchase or sale price of a stock card. A missing stokId is looked up as 0, and when
// no card is found the answer is an error, not a price of 0.
Reply stokFiyatGetir(DemoStore &store, const Request &request)
{
    const Json body = request.json();
    const auto row = store.get(u"Stok"_s, intIn(body, "stokId").value_or(0));
    if (!row)
        return Reply::envelope(nullptr, 1, u"Stok bulunamadı."_s);
    // Just the value 1 selects the purchase price; 2, any other number and a missing fiyatTipi
    // select the sale price. For the seeded card 1 that is 210.0 against 259.9.
    const bool alis = intIn(body, "fiyatTipi").value_or(2) == 1;
    JsonObject out;
    const Json *price = row->if_contains(alis ? "alisFiyati" : "satisFiyati");
    // price points into row, which lives until the end of the function. A card that has no price,
    // or one that is not a number, answers 0.0.
    out["fiyat"] = price ? json::numberOf(*price).value_or(0.0) : 0.0;
    out["kdvDahil"] = 0;
    return Reply::envelope(out);
}

// Flags the editors send as true/false are stored as 1/0, as the service lists them.
void flagsToInts(JsonObject &row, std::initializer_list<const char *> members)
{
    // Changes members that are present and boolean. Numbers stay as they are, and a member the
    // editor did not send is not added, so calling this twice has the same result as calling it
    // once.
    for (const char *m : members) {
        const auto it = row.find(m);
        if (it != row.end() && it->value().is_bool())
            it->value() = it->value().as_bool() ? 1 : 0;
    }
}

} // namespace

// Connects request paths to code: single operations first, then tables with list, get, save and
// delete paths, then the groups registered by the functions at the end. Many lambdas capture this,
// so the store must stay at its address for as long as its operations can be called.
void DemoStore::registerStandardPaths()
{
    addOperation(u"/NoAuth/Authenticate"_s, [this](const Request &r) { return authenticate(*this, r); });
    // Checks xKey against the store's client key and confirms; no account is changed and no mail
    // is sent. While m_clientKey is empty requests are refused, even those with an empty xKey.
    // seedDemoFirm fills the key in.
    addOperation(u"/NoAuth/SifremiUnuttum"_s, [this](const Request &r) {
        const QString xKey = json::stringOr(r.json(), "xKey");
        if (m_clientKey.isEmpty() || xKey != m_clientKey)
            return Reply::envelope(nullptr, 1, u"Geçersiz istek."_s);
        return Reply::envelope(true);
    });
    // Changes an account's password after checking the old one. The old password is tested before
    // the new one, so a request wrong in both respects reports the old password.
    addOperation(u"/Tanimlar/KullaniciSifreDegistir"_s, [this](const Request &r) {
        const Json body = r.json();
        const auto id = sessionAccount(r);
        // a is a reference into m_accounts, which is what makes the assignment below change the
        // stored account. When the request has a session, its account decides and KullaniciAdi in
        // the body is ignored. The loop answers at the first matching account.
        for (auto &a : m_accounts) {
            if ((id && a.id == *id) || (!id && a.mail.compare(json::stringOr(body, "KullaniciAdi"), Qt::CaseInsensitive) == 0)) {
                if (a.password != json::stringOr(body, "EskiSifre"))
                    return Reply::envelope(false, 1, u"Mevcut şifre hatalı."_s);
                const QString yeni = json::stringOr(body, "YeniSifre");
                // Trimming serves the test alone: a password of spaces is refused, while spaces
                // around other text are stored as typed and must be typed again at sign-in.
                if (yeni.trimmed().isEmpty())
                    return Reply::envelope(false, 1, u"Yeni şifre boş olamaz."_s);
                a.password = yeni;
                return Reply::envelope(true);
            }
        }
        return Reply::envelope(false, 1, u"Kullanıcı bulunamadı."_s);
    });
    // A fixed answer: the call succeeds and reports that nothing was updated. It reads neither the
    // request nor the store.
    addOperation(u"/Kullanici/VeritabaniGuncelle"_s, [](const Request &) {
        JsonObject o;
        o["basarili"] = true;
        o["guncellendi"] = false;
        return Reply::envelope(o);
    });

    addOperation(u"/Tanimlar/AyarlarListele"_s, [this](const Request &) { return Reply::envelope(rows(u"Ayarlar"_s)); });
    addOperation(u"/Tanimlar/AyarGuncelle"_s, [this](const Request &r) { return ayarGuncelle(*this, r); });
    // A missing tur counts as 1 here, unlike FisNoGetir below, which refuses a request without it.
    addOperation(u"/Tanimlar/KodVer"_s, [this](const Request &r) {
        const Json body = r.json();
        return Reply::envelope(json::fromQString(nextCode(int(intIn(body, "tur").value_or(1)), json::stringOr(body, "onEk"))));
    });
    addOperation(u"/Tanimlar/FisNoGetir"_s, [this](const Request &r) {
        const Json body = r.json();
        // There is no default kind: a number drawn from the wrong series would look valid to the
        // client. modulNo may be missing and then counts as 0, the value the seeded general series
        // carry.
        const auto tur = intIn(body, "tur");
        if (!tur)
            return Reply::envelope(nullptr, 1, u"Belge türü belirtilmedi."_s);
        return Reply::envelope(json::fromQString(
            nextDocumentNumber(int(*tur), json::stringOr(body, "onEk"), int(intIn(body, "modulNo").value_or(0)))));
    });
    addOperation(u"/Belge/PdfOlustur"_s, [](const Request &r) { return pdfOlusturReply(r); });
    addOperation(u"/Tanimlar/LogEkle"_s, [this](const Request &r) { return logEkle(*this, r); });
    addOperation(u"/Tanimlar/LogListele"_s, [this](const Request &r) { return logListele(*this, r); });

    registerEntity(u"Depo"_s, u"/Tanimlar/DepoListesi"_s, u"/Tanimlar/DepoGetirId"_s, u"/Tanimlar/DepoEkleGuncelle"_s,
        u"/Tanimlar/DepoSil"_s)
        .searchIn({ u"depoAdi"_s, u"depoYetkili"_s, u"depoSehir"_s, u"depoIlce"_s });
    // Registered without the fifth argument, the delete path that Depo above has; Banka, Birim,
    // Tasiyici and Kullanici leave it out too.
    registerEntity(u"Kasa"_s, u"/Tanimlar/KasaListesi"_s, u"/Tanimlar/KasaGetirId"_s, u"/Tanimlar/KasaEkleGuncelle"_s)
        .searchIn({ u"kasaKodu"_s, u"kasaAciklamasi"_s })
        .defaults({ { "borc", 0.0 }, { "alacak", 0.0 }, { "bakiye", 0.0 } });
    registerEntity(u"Banka"_s, u"/Tanimlar/BankaListesi"_s, u"/Tanimlar/BankaGetirId"_s, u"/Tanimlar/BankaEkleGuncelle"_s)
        .searchIn({ u"bankaKodu"_s, u"bankaAdi"_s, u"bankaHesapAdi"_s, u"bankaIban"_s })
        .defaults({ { "borc", 0.0 }, { "alacak", 0.0 }, { "bakiye", 0.0 } })
        .onSave([this](JsonObject &row, const Json &, bool added) {
            // The opening date is set when the row is added. A later save skips this, so an edit
            // does not move the date. Birim and FisNoTanim use the same pattern for their own
            // dates.
            if (added)
                row["bankaHesapAcilisTarihi"] = json::fromQString(isoNow(*this));
        });
    registerEntity(u"Birim"_s, u"/Stok/BirimListesi"_s, u"/Stok/BirimGetirId"_s, u"/Stok/BirimEkleGuncelle"_s)
        .searchIn({ u"birimKodu"_s, u"birimAciklamasi"_s })
        .onSave([this](JsonObject &row, const Json &, bool added) {
            if (added)
                row["kayitTarihi"] = json::fromQString(isoNow(*this));
        });
    registerEntity(
        u"Tasiyici"_s, u"/Tanimlar/TasiyiciListesi"_s, u"/Tanimlar/TasiyiciGetirId"_s, u"/Tanimlar/TasiyiciEkleGuncelle"_s)
        .searchIn({ u"kodu"_s, u"aciklamasi"_s, u"ad"_s, u"soyad"_s });
    registerEntity(u"Kodlar"_s, u"/Tanimlar/KodlarListesi"_s, u"/Tanimlar/KodlarGetirId"_s, u"/Tanimlar/KodlarEkleGuncelle"_s,
        u"/Tanimlar/KodlarSil"_s)
        .searchIn({ u"kod"_s, u"aciklama"_s })
        .intFilter(u"tip"_s, u"tip"_s, true)
        .intFilter(u"tur"_s, u"fisTur"_s, true);
    registerEntity(u"FisNoTanim"_s, u"/Tanimlar/FisNoTanimListele"_s, u"/Tanimlar/FisNoTanimGetirId"_s,
        u"/Tanimlar/FisNoTanimEkleGuncelle"_s, u"/Tanimlar/FisNoTanimSil"_s)
        .searchIn({ u"baslangic"_s, u"aciklama"_s })
        .onSave([this](JsonObject &row, const Json &, bool added) {
            if (added)
                row["eklemeTarihi"] = json::fromQString(isoNow(*this));
        });
    registerEntity(u"Kullanici"_s, u"/Tanimlar/KullaniciListele"_s, u"/Tanimlar/KullaniciGetirId"_s,
        u"/Tanimlar/KullaniciEkleGuncelle"_s)
        .searchIn({ u"adiSoyadi"_s, u"mail"_s, u"telefon"_s })
        .onSave([](JsonObject &row, const Json &, bool) {
            // The editor sends "manageId" as typed text; the list gives it back as a number.
            if (auto n = intIn(Json(row), "manageId"))
                row["manageId"] = *n;
            // Stored as 1/0 so that these flags have the same form as in the rows of seedUsers.
            // authenticate compares aktif with 0 to refuse a passive user.
            flagsToInts(row, { "aktif", "admin" });
        });
    registerEntity(u"Tasarim"_s, u"/Tanimlar/TasarimListele"_s, u"/Tanimlar/TasarimGetirId"_s,
        u"/Tanimlar/TasarimEkleGuncelle"_s, u"/Tanimlar/TasarimSil"_s)
        .searchIn({ u"aciklama"_s, u"aciklama2"_s })
        .where([](const Json &body, const JsonObject &row) {
            // "modul" (the chooser) or "modulId" (the list); -1 or missing means every module.
            auto modul = intIn(body, "modul");
            // Both spellings are read through intIn, and modul wins when the body has the two of
            // them.
            if (!modul)
                modul = intIn(body, "modulId");
            // Compares two optionals: a row without modul holds nullopt and so drops out as soon
            // as a particular module is asked for.
            if (modul && *modul != -1 && intIn(Json(row), "modul") != modul)
                return false;
            // A design of fisTur -1 serves every kind.
            const auto fisTur = intIn(body, "fisTur");
            // A row that has no fisTur counts as -1 and is offered for any kind, like a design
            // saved with -1.
            const auto rowTur = intIn(Json(row), "fisTur").value_or(-1);
            // Both sides can be a wildcard. For modul 3, a request with fisTur 80 gets the seeded
            // designs 3 (fisTur -1) and 4 (fisTur 80); with fisTur 5 it gets design 3 alone;
            // without fisTur it gets both.
            return !fisTur || *fisTur == -1 || rowTur == -1 || rowTur == *fisTur;
        });

    registerEntity(u"Cari"_s, u"/CariKart/CariListele"_s, u"/CariKart/CariGetirId"_s, u"/CariKart/CariEkleGuncelle"_s,
        u"/CariKart/CariSil"_s)
        .searchIn({ u"cariKodu"_s, u"cariUnvani"_s, u"cariVergiNo"_s, u"cariTelefon"_s, u"cariEposta"_s, u"cariSehir"_s,
            u"cariYetkili"_s })
        .textFilter(u"yetkiKodu"_s, u"cariYetkiKodu"_s)
        .textFilter(u"ozelKodu1"_s, u"cariOzelKod"_s)
        .textFilter(u"ozelKodu2"_s, u"cariOzelKod2"_s)
        .textFilter(u"ozelKodu3"_s, u"cariOzelKod3"_s)
        .textFilter(u"ozelKodu4"_s, u"cariOzelKod4"_s)
        .textFilter(u"ozelKodu5"_s, u"cariOzelKod5"_s)
        .textFilter(u"sehir"_s, u"cariSehir"_s)
        .intFilter(u"aktiflik"_s, u"aktif"_s)
        .authorityCodes(u"cariYetkiKodu"_s)
        .where([](const Json &body, const JsonObject &row) {
            // 0 debtors (positive balance), 1 creditors (negative balance), -1 all.
            const qint64 kind = intIn(body, "cariBorcAlacak").value_or(-1);
            // A balance that is missing or not a number counts as 0.0, which places the account
            // among neither debtors nor creditors.
            const Json *b = row.if_contains("bakiye");
            const double bakiye = b ? json::numberOf(*b).value_or(0.0) : 0.0;
            // An exact zero passes for -1 alone: the seeded C0003 with 8800 on both sides is in
            // neither group, C0001 with 18450.75 is a debtor and C0002 with -7250 a creditor. Any
            // kind other than -1, 0 and 1 matches no row.
            return kind == -1 || (kind == 0 && bakiye > 0) || (kind == 1 && bakiye < 0);
        })
        .limit(250)
        .defaults({ { "aktif", 1 } })
        .onSave([](JsonObject &row, const Json &, bool added) {
            // Must run before fullRow below fills the gaps: at this point a flag that was not sent
            // is absent, and it ends up as null, not as 0.
            flagsToInts(row, { "aktif", "cariSahisSirketi", "cariEfatura", "b2bAktif" });
            if (added) {
                // A new account starts at zero even if the body carries totals. On an edit this
                // hook does not touch the three members.
                for (const char *m : { "borc", "alacak", "bakiye" })
                    row[m] = 0.0;
            }
            // Last step of the hook, so that whatever the steps above added is put in order too.
            // fullRow returns a new object, which makes reading and replacing row in one statement
            // possible.
            row = fullRow(kCariKeys, row);
        });

    // The get path is empty because stokGetirId, registered separately below, answers it with the
    // nested barcodes. The body holds the card under "stok" and the unit lines beside it under
    // "birimler", which is why onSave reads the body as well as row.
    registerEntity(u"Stok"_s, u"/Stok/StokListele"_s, {}, u"/Stok/StokEkleGuncelle"_s, u"/Stok/StokSil"_s)
        .searchIn({ u"kod"_s, u"aciklama"_s, u"aciklama2"_s, u"aciklama3"_s, u"barkod"_s, u"barkod2"_s, u"barkod3"_s,
            u"barkod4"_s, u"barkod5"_s })
        .textFilter(u"yetkiKodu"_s, u"yetkiKodu"_s)
        .textFilter(u"ozelKodu1"_s, u"ozelKod"_s)
        .textFilter(u"ozelKodu2"_s, u"ozelKod2"_s)
        .textFilter(u"ozelKodu3"_s, u"ozelKod3"_s)
        .textFilter(u"ozelKodu4"_s, u"ozelKod4"_s)
        .textFilter(u"ozelKodu5"_s, u"ozelKod5"_s)
        .intFilter(u"aktiflik"_s, u"aktif"_s)
        .authorityCodes(u"yetkiKodu"_s)
        .limit(250)
        .defaults({ { "aktif", 1 } })
        .idAlias(u"stokId"_s)
        .saveMember(u"stok"_s)
        .onSave([this](JsonObject &row, const Json &body, bool added) {
            flagsToInts(row, { "plu" });
            // The first unit line gives the main unit and its barcodes.
            const Json *birimler = json::member(body, "birimler");
            // Lines after the first are not read here. A body with no unit lines leaves the unit
            // and barcode members of row untouched, so a save of the card's own data does not
            // clear them.
            if (birimler && birimler->is_array() && !birimler->as_array().empty()) {
                const Json &line = birimler->as_array().front();
                if (auto birimId = intIn(line, "birimId")) {
                    row["birimId"] = *birimId;
                    // Copies the unit's texts into the stock row, since the row is flat and is
                    // listed with them. They are taken at the time of the save. If the unit is not
                    // found, birimId is still set and the texts are left alone.
                    if (auto birim = get(u"Birim"_s, *birimId)) {
                        for (const char *m : { "birimKodu", "birimAciklamasi", "birimEvrenselKod" })
                            row[m] = birim->contains(m) ? birim->at(m) : Json(nullptr);
                    }
                }
                const Json *barkodlar = json::member(line, "barkodlar");
                if (barkodlar && barkodlar->is_array()) {
                    const char *names[] = { "barkod", "barkod2", "barkod3", "barkod4", "barkod5" };
                    for (size_t i = 0; i < 5; ++i) {
                        const auto &list = barkodlar->as_array();
                        // Writes five slots whatever the length of the list. With two barcodes,
                        // barkod and barkod2 receive them and barkod3 to barkod5 become null,
                        // which clears codes removed in the editor; entries after the fifth are
                        // not stored. Without a barkodlar array this loop does not run and the old
                        // codes stay.
                        row[names[i]] = i < list.size() ? list[i] : Json(nullptr);
                    }
                }
            }
            // Read once, so that on a new card the added and last changed times are the same text.
            const QString now = isoNow(*this);
            if (added) {
                row["eklemeTarihi"] = json::fromQString(now);
                // Quantities start at zero on a new card, whatever the body says; an edit leaves
                // them to the row.
                for (const char *m : { "giren", "cikan", "kalan" })
                    row[m] = 0.0;
            }
            row["sonDuzeltmeTarihi"] = json::fromQString(now);
            // Kept at the end, after the unit, barcode and date members are set, so that they take
            // their places in the order of kStokKeys.
            row = fullRow(kStokKeys, row);
        });
    addOperation(u"/Stok/StokGetirId"_s, [this](const Request &r) { return stokGetirId(*this, r); });
    addOperation(u"/Stok/StokFiyatGetir"_s, [this](const Request &r) { return stokFiyatGetir(*this, r); });
    // These functions register further paths on the same store; they get the store itself, as the
    // lambdas above do through this.
    registerDashboardPaths(*this);
    registerCariFisPaths(*this);
    registerTopluAktarPaths(*this);
    registerCariPaths(*this);
    registerTanimlarAPaths(*this);
    registerTanimlarBPaths(*this);
}

// ---- The demo firm --------------------------------------------------------------------------

namespace {

// Adds sign-in accounts and the user rows that go with them. The two are joined by number: account
// 1001 belongs to the row whose manageId is 1001, and authenticate, logEkle and seedLog rely on
// that link.
void seedUsers(DemoStore &s)
{
    s.addAccount({ 1001, u"demo@vorlrezed.test"_s, u"demo1234"_s, u"Ayşe Demir"_s, u"0532 555 10 01"_s, u"ayse.demir"_s,
        u"Genel Müdür"_s });
    s.addAccount({ 1002, u"kasiyer@vorlrezed.test"_s, u"kasa1234"_s, u"Mehmet Kaya"_s, u"0533 555 20 02"_s, u"mehmet.kaya"_s,
        u"Kasiyer"_s });

    // Permissions are stored as JSON text inside the row, not as a nested object, so the text has
    // to stay valid JSON across the joined raw strings. Its default ids point to rows seeded
    // later: depot 1, cash box 1, bank 1 and account 10. Renumbering those seeds means changing
    // this text too.
    const char *demoYetki
        = R"({"SayfaYetkileri":{},"IslemYetkileri":{"OnTanimliDepoId":1,"OnTanimliDepoAdi":"Merkez Depo",)"
          R"("OnTanimliKasaId":1,"OnTanimliKasaAdi":"Merkez Kasa","OnTanimliBankaId":1,"OnTanimliBankaAdi":"Ziraat Bankası",)"
          R"("PerakendeCariHesapId":10,"PerakendeCariAdi":"Perakende Müşteri"}})";
    // The restricted counterpart: some pages are switched off, deleting and seeing balances are
    // not allowed, and the account codes are limited to "A1", the text seedAccounts writes into
    // cariYetkiKodu. The codes must match letter for letter.
    const char *kasiyerYetki
        = R"({"SayfaYetkileri":{"kullanicilar":false,"ayarlar":false,"sistem_ayarlari":false,"fis_nolari":false},)"
          R"("IslemYetkileri":{"CariYetkiKodlari":"A1","StokYetkiKodlari":"","OnTanimliDepoId":1,)"
          R"("OnTanimliDepoAdi":"Merkez Depo","OnTanimliKasaId":1,"OnTanimliKasaAdi":"Merkez Kasa",)"
          R"("SilmeIzni":false,"CariBakiyeleriGorebilsin":false,"PerakendeCariHesapId":10,"PerakendeCariAdi":"Perakende Müşteri"}})";
    s.save(u"Kullanici"_s,
        { { "id", 1 }, { "adiSoyadi", "Ayşe Demir" }, { "telefon", "0532 555 10 01" }, { "mail", "demo@vorlrezed.test" },
            { "manageId", 1001 }, { "aktif", 1 }, { "admin", 1 }, { "yetkiJson", demoYetki } });
    s.save(u"Kullanici"_s,
        { { "id", 2 }, { "adiSoyadi", "Mehmet Kaya" }, { "telefon", "0533 555 20 02" }, { "mail", "kasiyer@vorlrezed.test" },
            { "manageId", 1002 }, { "aktif", 1 }, { "admin", 0 }, { "yetkiJson", kasiyerYetki } });
    // A passive user with no account added above for manageId 1003, so the user list has an
    // inactive row to show. The empty yetkiJson stands for a row without stored permissions.
    s.save(u"Kullanici"_s,
        { { "id", 3 }, { "adiSoyadi", "Zeynep Şahin" }, { "telefon", "0534 555 30 03" },
            { "mail", "zeynep.sahin@vorlrezed.test" }, { "manageId", 1003 }, { "aktif", 0 }, { "admin", 0 },
            { "yetkiJson", "" } });
}

// Saves the single settings record and the subscriber row. ayarGuncelle falls back to the first
// Ayarlar row and authenticate reads the first Abone row, so one row in each table is what these
// handlers count on.
void seedFirm(DemoStore &s)
{
    // Settings kept as JSON text in ayarlarJson. For ayarGuncelle this is one member: a save
    // replaces the text as a whole and does not merge single settings in it.
    const char *ayarlar = R"({"VeresiyeSatisYapilabilsin":true,"ResmiBelgeOndeger":false,)"
                          R"("OtomatikFisYazdirmaAktif":false,"StokNegatifSatisaKapali":false,)"
                          R"("FisYaziciLogolu":true,"AdisyonFaturalamaTuru":1})";
    // sqlVersiyon is set here and is left out of the merge in ayarGuncelle, so a client's save
    // does not change it once the record exists.
    s.save(u"Ayarlar"_s,
        { { "id", 1 }, { "firmaUnvan", "Vorl Rezed Gıda ve Ticaret Ltd. Şti." },
            { "firmaAciklama", "Toptan ve perakende gıda, temizlik ürünleri" },
            { "firmaAdres", "Atatürk Cad. No: 42/3 Kozyatağı Mah." }, { "firmaSehir", "İstanbul" }, { "firmaIlce", "Kadıköy" },
            { "firmaUlke", "Türkiye" }, { "firmaTel", "0216 555 01 02" }, { "firmaMail", "info@vorlrezed.test" },
            { "firmaYetkili", "Genel Müdür" }, { "firmaYetkiliAd", "Ayşe Demir" }, { "firmaVergiNo", "9876543210" },
            { "firmaVergiDairesi", "Kozyatağı" }, { "firmaMersis", "0987654321000015" }, { "firmaSicilNo", "123456-5" },
            { "firmaEfatura", 1 }, { "firmaEfaturaGb", "urn:mail:defaultgb@vorlrezed.test" },
            { "firmaEfaturaPk", "urn:mail:defaultpk@vorlrezed.test" }, { "firmaLogo", json::fromQString(demoLogoBase64()) },
            { "firmaEfaturaEntegrator", 1 }, { "firmaEfaturaKullaniciAdi", "vorldemo" }, { "firmaEfaturaSifre", "" },
            { "ayarlarJson", ayarlar }, { "sqlVersiyon", 42 } });
    s.save(u"Abone"_s,
        { { "id", 1 }, { "kod", "ABN-000123" }, { "unvan", "Vorl Rezed Gıda ve Ticaret Ltd. Şti." },
            { "telefon", "0216 555 01 02" }, { "eposta", "info@vorlrezed.test" }, { "veritabani", "vorl_demo_firma" } });
}

// Saves the rows that the other seeds and the users' permissions refer to by id or by code. The
// ids are fixed for that reason: stock cards name units 1, 2 and 5, and the permission texts name
// depot, box and bank 1.
void seedDefinitions(DemoStore &s)
{
    s.save(u"Depo"_s,
        { { "id", 1 }, { "depoAdi", "Merkez Depo" }, { "depoYetkili", "Hasan Çelik" }, { "depoTelefon", "0216 555 01 10" },
            { "depoMail", "depo@vorlrezed.test" }, { "depoAdresi", "Atatürk Cad. No: 42 Kozyatağı Mah." },
            { "depoIlce", "Kadıköy" }, { "depoSehir", "İstanbul" }, { "depoUlke", "Türkiye" },
            { "depoEnlemBoylam", "40.9769,29.0967" }, { "gunTarihi", "2024-01-02T00:00:00" } });
    s.save(u"Depo"_s,
        { { "id", 2 }, { "depoAdi", "Ankara Şube Deposu" }, { "depoYetkili", "Emre Aydın" }, { "depoTelefon", "0312 555 02 20" },
            { "depoMail", "ankara@vorlrezed.test" }, { "depoAdresi", "Ostim OSB 1234. Sk. No: 5" }, { "depoIlce", "Yenimahalle" },
            { "depoSehir", "Ankara" }, { "depoUlke", "Türkiye" }, { "depoEnlemBoylam", "39.9688,32.7427" },
            { "gunTarihi", "2024-01-02T00:00:00" } });
    s.save(u"Depo"_s,
        { { "id", 3 }, { "depoAdi", "İzmir Depo" }, { "depoYetkili", "Selin Koç" }, { "depoTelefon", "0232 555 03 30" },
            { "depoMail", "izmir@vorlrezed.test" }, { "depoAdresi", "Kemalpaşa Cad. No: 88" }, { "depoIlce", "Bornova" },
            { "depoSehir", "İzmir" }, { "depoUlke", "Türkiye" }, { "depoEnlemBoylam", "38.4622,27.2160" },
            { "gunTarihi", "2024-03-15T00:00:00" } });

    // The totals are written out, not computed, so they must be kept consistent by hand: bakiye is
    // borc minus alacak, here 148250.0 - 96310.5 = 51939.5.
    s.save(u"Kasa"_s,
        { { "id", 1 }, { "kasaKodu", "KSA001" }, { "kasaAciklamasi", "Merkez Kasa" }, { "aktif", 1 }, { "borc", 148250.0 },
            { "alacak", 96310.5 }, { "bakiye", 51939.5 } });
    s.save(u"Kasa"_s,
        { { "id", 2 }, { "kasaKodu", "KSA002" }, { "kasaAciklamasi", "Ankara Şube Kasası" }, { "aktif", 1 }, { "borc", 32400.0 },
            { "alacak", 28150.0 }, { "bakiye", 4250.0 } });
    // An inactive box with zero totals, so lists that filter on aktif have a row to leave out.
    s.save(u"Kasa"_s,
        { { "id", 3 }, { "kasaKodu", "KSA003" }, { "kasaAciklamasi", "Döviz Kasası" }, { "aktif", 0 }, { "borc", 0.0 },
            { "alacak", 0.0 }, { "bakiye", 0.0 } });

    s.save(u"Banka"_s,
        { { "id", 1 }, { "bankaKodu", "BNK001" }, { "bankaAdi", "Ziraat Bankası" }, { "bankaHesapAdi", "Şirket Ana Hesabı" },
            { "bankaIban", "TR330001000123456789012345" }, { "bankaHesapTipi", 1 }, { "bankaOzelKod", "" },
            { "bankaYetkiKod", "" }, { "aktif", 1 }, { "bankaHesapAcilisTarihi", "2022-02-01T00:00:00" }, { "borc", 412500.0 },
            { "alacak", 287640.25 }, { "bakiye", 124859.75 } });
    s.save(u"Banka"_s,
        { { "id", 2 }, { "bankaKodu", "BNK002" }, { "bankaAdi", "Garanti BBVA" }, { "bankaHesapAdi", "POS Tahsilat Hesabı" },
            { "bankaIban", "TR560006200012340006298765" }, { "bankaHesapTipi", 1 }, { "bankaOzelKod", "POS" },
            { "bankaYetkiKod", "" }, { "aktif", 1 }, { "bankaHesapAcilisTarihi", "2022-06-15T00:00:00" }, { "borc", 98200.0 },
            { "alacak", 45100.0 }, { "bakiye", 53100.0 } });
    // The loan account shows the sign rule: nothing in borc and 150000 in alacak give a bakiye of
    // -150000.
    s.save(u"Banka"_s,
        { { "id", 3 }, { "bankaKodu", "BNK003" }, { "bankaAdi", "Türkiye İş Bankası" }, { "bankaHesapAdi", "Kredi Hesabı" },
            { "bankaIban", "TR640006400000112340098765" }, { "bankaHesapTipi", 3 }, { "bankaOzelKod", "" },
            { "bankaYetkiKod", "" }, { "aktif", 1 }, { "bankaHesapAcilisTarihi", "2023-09-01T00:00:00" }, { "borc", 0.0 },
            { "alacak", 150000.0 }, { "bakiye", -150000.0 } });

    struct B {
        int id;
        const char *kod, *ad, *evrensel;
    };
    // seedStock looks these rows up by id and copies the three texts into its cards, so this loop
    // has to run before it.
    for (const B &b : { B { 1, "AD", "Adet", "C62" }, B { 2, "KG", "Kilogram", "KGM" }, B { 3, "LT", "Litre", "LTR" },
             B { 4, "KOLI", "Koli", "XBX" }, B { 5, "PKT", "Paket", "PA" } }) {
        s.save(u"Birim"_s,
            { { "id", b.id }, { "birimKodu", b.kod }, { "birimAciklamasi", b.ad }, { "birimEvrenselKod", b.evrensel },
                { "erpKodu", "" }, { "erpId", 0 }, { "kayitTarihi", "2024-01-02T09:00:00" } });
    }

    s.save(u"Tasiyici"_s,
        { { "id", 1 }, { "kodu", "TSY001" }, { "aciklamasi", "Yurtiçi Kargo" }, { "ad", "Burak" }, { "soyad", "Öztürk" },
            { "adresi", "Kozyatağı Mah. Kargo Sk. No: 3" }, { "il", "İstanbul" }, { "ilce", "Kadıköy" }, { "ulke", "Türkiye" },
            { "vergiDairesi", "Kadıköy" }, { "vergiNo", "1112223334" }, { "tcNo", "" }, { "postaKodu", 34742 } });
    s.save(u"Tasiyici"_s,
        { { "id", 2 }, { "kodu", "TSY002" }, { "aciklamasi", "Aras Kargo" }, { "ad", "Gökhan" }, { "soyad", "Arslan" },
            { "adresi", "Rüzgarlıbahçe Mah. No: 11" }, { "il", "İstanbul" }, { "ilce", "Beykoz" }, { "ulke", "Türkiye" },
            { "vergiDairesi", "Beykoz" }, { "vergiNo", "5556667778" }, { "tcNo", "" }, { "postaKodu", 34805 } });

    // Codes are linked to other rows by their text, not by id: seedAccounts writes A1 and A2,
    // seedStock S1 and S2. tip together with fisTur says which list a code belongs to, and these
    // are the two members the Kodlar filters use; the tip 3 codes appear under fisTur 1 for
    // accounts and under 2 for stock.
    struct K {
        int id, tip, fisTur;
        const char *kod, *aciklama;
    };
    for (const K &k : { K { 1, 3, 1, "A1", "Merkez müşterileri" }, K { 2, 3, 1, "A2", "Şube müşterileri" },
             K { 3, 3, 2, "S1", "Gıda ürünleri" }, K { 4, 3, 2, "S2", "Temizlik ve ev" },
             K { 5, 1, 1, "TOPTAN", "Toptan müşteri" }, K { 6, 1, 1, "PERAKENDE", "Perakende müşteri" },
             K { 7, 2, 1, "BAYI", "Bayiler" }, K { 8, 2, 2, "ICECEK", "İçecekler" }, K { 9, 4, 2, "KAHVALTI", "Kahvaltılık" },
             K { 10, 4, 2, "SICAK", "Sıcak içecekler" }, K { 11, 4, 2, "TEMIZLIK", "Temizlik" },
             K { 12, 1, 3, "ACIL", "Acil teslimat" } }) {
        s.save(u"Kodlar"_s,
            { { "id", k.id }, { "tip", k.tip }, { "fisTur", k.fisTur }, { "kod", k.kod }, { "aciklama", k.aciklama } });
    }

    // baslangic is the start of a number series, three letters and nine digits. modulNo is
    // declared last, after the texts, so the initialisers below must keep that order.
    struct F {
        int id, belgeTip;
        const char *baslangic, *aciklama;
        int modulNo;
    };
    // Rows 1 and 9 share belgeTip 1 and differ in modulNo, 0 against 7. FisNoGetir passes tur and
    // modulNo on for this reason, with 0 when the request has no module.
    for (const F &f : { F { 1, 1, "STF000000000", "Satış faturaları", 0 }, F { 2, 2, "SAF000000000", "Satınalma faturaları", 0 },
             F { 3, 3, "CKS000000000", "Çek ve senetler", 0 }, F { 4, 4, "KAS000000000", "Kasa işlemleri", 0 },
             F { 5, 5, "BNK000000000", "Banka işlemleri", 0 }, F { 6, 6, "STK000000000", "Stok fişleri", 0 },
             F { 7, 7, "SIP000000000", "Siparişler", 0 }, F { 8, 8, "IRS000000000", "İrsaliyeler", 0 },
             F { 9, 1, "PRK000000000", "Perakende satış faturaları", 7 } }) {
        s.save(u"FisNoTanim"_s,
            { { "id", f.id }, { "belgeTip", f.belgeTip }, { "baslangic", f.baslangic }, { "aciklama", f.aciklama },
                { "modulNo", f.modulNo }, { "eklemeTarihi", "2024-01-02T09:00:00" } });
    }
}

// Saves ten accounts, completed by fullRow so that members not given here are present as null.
// They cover the cases the list filters on: debtors, creditors, a zero balance and one inactive
// account, C0008.
void seedAccounts(DemoStore &s)
{
    // The rows below fill these fields by position. Many neighbours are of the same type, so a
    // swapped pair such as ilce and sehir, or borc and alacak, would compile without a complaint.
    struct C {
        int id, aktif, kartTipi;
        const char *kod, *unvan, *yetki, *ozelKod, *adres, *ilce, *sehir, *tel, *vd, *vn, *eposta, *yetkili;
        double borc, alacak;
        int efatura;
    };
    const C rows[] = {
        { 1, 1, 1, "C0001", "Anadolu Gıda Dağıtım A.Ş.", "A1", "TOPTAN", "Alemdağ Cad. No: 120", "Ümraniye", "İstanbul",
            "0216 444 12 12", "Ümraniye", "0680012345", "muhasebe@anadolugida.test", "Kemal Aksoy", 52450.75, 34000.0, 1 },
        { 2, 1, 3, "C0002", "Ege Tarım Ürünleri Ltd. Şti.", "A2", "TOPTAN", "Ankara Cad. No: 45", "Bornova", "İzmir",
            "0232 444 23 23", "Bornova", "3250098765", "info@egetarim.test", "Deniz Ergin", 12750.0, 20000.0, 1 },
        { 3, 1, 2, "C0003", "Karadeniz Fındık Kooperatifi", "A1", "BAYI", "Sahil Yolu No: 8", "Ortahisar", "Trabzon",
            "0462 444 34 34", "Karadeniz", "5430011223", "satis@karadenizfindik.test", "Murat Şen", 8800.0, 8800.0, 0 },
        { 4, 1, 1, "C0004", "Başkent Market Zinciri", "A2", "TOPTAN", "Tunalı Hilmi Cad. No: 60", "Çankaya", "Ankara",
            "0312 444 45 45", "Çankaya", "1470022334", "tedarik@baskentmarket.test", "Elif Güneş", 41100.4, 9000.0, 1 },
        { 5, 1, 1, "C0005", "Mehmet Yılmaz", "A1", "PERAKENDE", "Cumhuriyet Mah. 15. Sk. No: 4", "Osmangazi", "Bursa",
            "0532 111 22 33", "Osmangazi", "", "mehmet.yilmaz@eposta.test", "", 1250.0, 0.0, 0 },
        { 6, 1, 1, "C0006", "Akdeniz Otelcilik A.Ş.", "A2", "TOPTAN", "Lara Yolu No: 210", "Muratpaşa", "Antalya",
            "0242 444 56 56", "Antalya Kurumlar", "0120033445", "satinalma@akdenizotel.test", "Canan Yıldız", 19870.0, 10000.0,
            1 },
        { 7, 1, 2, "C0007", "Güneş Ambalaj San. Tic. Ltd. Şti.", "A1", "", "GOSB 700. Sk. No: 12", "Gebze", "Kocaeli",
            "0262 444 67 67", "Gebze", "4090044556", "siparis@gunesambalaj.test", "Okan Tekin", 6600.0, 22000.0, 1 },
        { 8, 0, 1, "C0008", "Doğu Lojistik ve Taşımacılık", "A2", "", "Terminal Cad. No: 3", "Yakutiye", "Erzurum",
            "0442 444 78 78", "Aziziye", "3010055667", "info@dogulojistik.test", "Serkan Polat", 0.0, 0.0, 0 },
        { 9, 1, 2, "C0009", "Çiftlik Süt Ürünleri Ltd. Şti.", "A1", "BAYI", "Organize Sanayi 4. Cad. No: 9", "Selçuklu", "Konya",
            "0332 444 89 89", "Selçuk", "2400066778", "muhasebe@ciftliksut.test", "Hülya Kara", 15800.0, 20000.5, 1 },
        { 10, 1, 1, "C0010", "Perakende Müşteri", "", "PERAKENDE", "Atatürk Cad. No: 42", "Kadıköy", "İstanbul", "", "",
            "11111111111", "", "", 0.0, 0.0, 0 },
    };
    for (const C &c : rows) {
        // bakiye is computed here so it cannot drift from the two totals: C0001 gets 52450.75 -
        // 34000.0 = 18450.75. The risk limit depends on kartTipi: 0 for type 2, as for C0003, and
        // 100000 for the others.
        JsonObject r { { "id", c.id }, { "aktif", c.aktif }, { "kartTipi", c.kartTipi }, { "cariKodu", c.kod },
            { "cariUnvani", c.unvan }, { "cariOzelKod", c.ozelKod }, { "cariYetkiKodu", c.yetki }, { "cariAdres", c.adres },
            { "cariIlce", c.ilce }, { "cariSehir", c.sehir }, { "cariUlke", "Türkiye" }, { "cariTelefon", c.tel },
            { "cariVergiDairesi", c.vd }, { "cariVergiNo", c.vn }, { "cariSahisSirketi", 0 }, { "cariEposta", c.eposta },
            { "cariYetkili", c.yetkili }, { "cariEfatura", c.efatura }, { "cariDovizTipi", 0 },
            { "cariRiskLimiti", c.kartTipi == 2 ? 0.0 : 100000.0 }, { "cariRiskAsimKontrol", 0 }, { "cariVadeGunSayisi", 30 },
            { "b2bAktif", 0 }, { "cariIndirimOrani", 0.0 }, { "borc", c.borc }, { "alacak", c.alacak },
            { "bakiye", c.borc - c.alacak } };
        // The one account that is a person: it carries a personal number, first name and surname,
        // and its tax number becomes null in place of the empty text from the table.
        if (c.id == 5) {
            r["cariSahisSirketi"] = 1;
            r["cariTckNo"] = "12345678901";
            r["cariAdi"] = "Mehmet";
            r["cariSoyadi"] = "Yılmaz";
            r["cariVergiNo"] = nullptr;
        }
        // Account 10 is the retail customer that the permission texts in seedUsers name as
        // PerakendeCariHesapId, so its id must not change.
        if (c.id == 10)
            r["cariTckNo"] = "11111111111";
        // section returns what follows the first '@', so the mailbox label is the fixed prefix
        // plus the domain of the account's mail. Accounts without the flag get no label, and
        // fullRow turns that into null.
        if (c.efatura)
            r["cariEfaturaPk"] = json::fromQString(u"urn:mail:defaultpk@"_s + QString::fromUtf8(c.eposta).section(u'@', 1));
        s.save(u"Cari"_s, fullRow(kCariKeys, r));
    }
}

// Saves ten stock cards. It needs the units from seedDefinitions in the store already, since it
// copies their texts.
void seedStock(DemoStore &s)
{
    // Filled by position, like the account rows. birimId must be the id of a seeded unit, and kdv
    // serves for both the purchase and the sale rate.
    struct S {
        int id;
        const char *kod, *ad, *kategori, *yetki;
        int birimId, kdv, izleme;
        const char *barkod;
        double alis, satis, giren, cikan;
        bool terazi;
    };
    const S rows[] = {
        { 1, "STK0001", "Ayçiçek Yağı 5 L", "KAHVALTI", "S1", 1, 1, 0, "8690000000011", 210.0, 259.9, 220.0, 80.0, false },
        { 2, "STK0002", "Beyaz Peynir Tam Yağlı", "KAHVALTI", "S1", 2, 1, 0, "2000000000022", 180.0, 239.5, 90.0, 34.5, true },
        { 3, "STK0003", "Gemlik Siyah Zeytin", "KAHVALTI", "S1", 2, 1, 0, "2000000000039", 120.0, 169.0, 60.0, 22.25, true },
        { 4, "STK0004", "Türk Kahvesi 100 g", "SICAK", "S1", 1, 10, 0, "8690000000042", 38.0, 54.9, 300.0, 118.0, false },
        { 5, "STK0005", "Siyah Çay 1 kg", "SICAK", "S1", 1, 10, 0, "8690000000059", 145.0, 199.0, 150.0, 61.0, false },
        { 6, "STK0006", "Maden Suyu 200 ml", "ICECEK", "S1", 1, 10, 0, "8690000000066", 4.5, 8.0, 2400.0, 1310.0, false },
        { 7, "STK0007", "Bulaşık Deterjanı 750 ml", "TEMIZLIK", "S2", 1, 20, 0, "8690000000073", 42.0, 64.9, 180.0, 75.0, false },
        { 8, "STK0008", "Çamaşır Suyu 4 L", "TEMIZLIK", "S2", 1, 20, 0, "8690000000080", 55.0, 84.5, 120.0, 131.0, false },
        { 9, "STK0009", "Kağıt Havlu 12'li", "TEMIZLIK", "S2", 5, 20, 0, "8690000000097", 95.0, 139.9, 80.0, 41.0, false },
        { 10, "STK0010", "Filtre Kahve Makinesi", "SICAK", "S2", 1, 20, 1, "8690000000103", 1150.0, 1599.0, 12.0, 5.0, false },
    };
    for (const S &r : rows) {
        // A copy of the unit row, or nothing if the id is unknown; the three unit texts below are
        // then null and the card is saved all the same.
        const auto birim = s.get(u"Birim"_s, r.birimId);
        // A card sold by weight is marked with the text "1" in ozelKod5, here cards 2 and 3; the
        // others hold null. kalan is computed as giren - cikan: 220 - 80 = 140 for card 1, and 120
        // - 131 = -11 for card 8, a case of negative stock.
        JsonObject row { { "id", r.id }, { "stokId", r.id }, { "aktif", 1 }, { "kartTipi", 1 }, { "kod", r.kod },
            { "aciklama", r.ad }, { "ozelKod", r.kategori }, { "ozelKod5", r.terazi ? Json("1") : Json(nullptr) },
            { "yetkiKodu", r.yetki }, { "kdvAlis", r.kdv }, { "kdvSatis", r.kdv }, { "izleme", r.izleme }, { "varyantli", 0 },
            { "eklemeTarihi", "2024-01-05T10:30:00" }, { "ekleyen", 1001 }, { "b2bKullanimi", 0 }, { "birimId", r.birimId },
            { "birimKodu", birim ? birim->at("birimKodu") : Json(nullptr) },
            { "birimAciklamasi", birim ? birim->at("birimAciklamasi") : Json(nullptr) },
            { "birimEvrenselKod", birim ? birim->at("birimEvrenselKod") : Json(nullptr) }, { "barkodId", r.id },
            { "barkodStokId", r.id }, { "varyantId", 0 }, { "barkodBirimId", r.birimId }, { "barkod", r.barkod },
            { "giren", r.giren }, { "cikan", r.cikan }, { "kalan", r.giren - r.cikan }, { "alisFiyati", r.alis },
            { "satisFiyati", r.satis }, { "plu", 1 } };
        // The two prices and plu are not in kStokKeys, so fullRow puts them after the listed
        // members. stokFiyatGetir needs those prices to answer anything but 0.0.
        s.save(u"Stok"_s, fullRow(kStokKeys, row));
    }
}

// Builds a document design as one text of two parts: the page, then ":PIM:", then the markup of a
// single item row. The page marks the place of the rows with #kalemler#. The arguments are
// inserted as they are, without escaping, so they have to be valid HTML.
QString documentDesign(const QString &title, const QString &lineColumns, const QString &lineTemplate)
{
    // The names between '#' signs stay in the stored text as placeholders. The parts are joined
    // with + and not with arg, so the percent sign in the column heading "KDV %" needs no care.
    return u"<html><head><meta charset=\"utf-8\"><style>body{font-family:sans-serif;font-size:11px}"
           "table{width:100%;border-collapse:collapse}td,th{border:1px solid #999;padding:3px}</style></head><body>"
           "<table><tr><td><img src=\"#FirmaLogoUrl#\" height=\"48\"><br><b>#FirmaUnvan#</b></td>"
           "<td style=\"text-align:right\"><h2>"_s
        + title
        + u"</h2>No: #FisNo#<br>Tarih: #Tarih#</td></tr></table>"
          "<p><b>#CariUnvani#</b> (#CariKodu#)<br>#Adres1# #Ilce#/#Sehir#<br>V.D.: #FirmaVd# V.N.: #FirmaVn#</p>"
          "<table><tr>"_s
        + lineColumns
        + u"</tr>#kalemler#</table>"
          "<p style=\"text-align:right\">Ara Toplam: #AraToplam#<br>KDV: #KdvToplam#<br><b>Toplam: #Toplam#</b></p>"
          "<p>#Aciklama#</p><p>Düzenleyen: #Ekleyen#</p></body></html>:PIM:"_s
        + lineTemplate;
}

// Saves print designs for several modules. The order and delivery note, the invoice and the
// vouchers have fisTur -1, so the Tasarim filter offers them for any kind; the two receipt designs
// are tied to 80.
void seedDesigns(DemoStore &s)
{
    // Eight headings that must line up with the eight cells of line below; a column added to one
    // has to be added to the other at the same position.
    const QString columns = u"<th>#</th><th>Stok Kodu</th><th>Stok Adı</th><th>Miktar</th><th>Birim</th>"
                            "<th>Birim Fiyat</th><th>KDV %</th><th>Tutar</th>"_s;
    const QString line = u"<tr><td>#SiraNo#</td><td>#StokKodu#</td><td>#StokAdi#</td><td>#StokMiktar#</td>"
                         "<td>#BirimAdi#</td><td>#BirimFiyat#</td><td>#KdvOrani#</td><td>#SatirToplam#</td></tr>"_s;
    // A page without ":PIM:" and #kalemler#, since a voucher has one amount and no item rows. %1
    // is replaced by the title through arg, so no other %1 to %99 may appear in this text.
    const QString voucher = u"<html><head><meta charset=\"utf-8\"></head><body><img src=\"#FirmaLogoUrl#\" height=\"40\">"
                            "<h3>#FirmaUnvan#</h3><h2>%1</h2><p>No: #FisNo# &nbsp; Tarih: #Tarih#</p>"
                            "<p>Cari: #CariUnvani#</p><p>Tutar: <b>#Tutar#</b></p><p>Açıklama: #Aciklama#</p>"
                            "<p>Teslim eden ........ &nbsp; Teslim alan ........</p></body></html>"_s;
    // Has both parts like documentDesign, but is written out because its layout is narrow: 72 mm
    // of content for the 80 in genislik, and three cells per item with no heading row.
    const QString receipt = u"<html><head><meta charset=\"utf-8\"><style>body{font-family:monospace;font-size:10px;"
                            "width:72mm}</style></head><body><center><b>#FirmaUnvan#</b><br>#Tarih#<br>Fiş: #FisNo#"
                            "</center><hr><table>#kalemler#</table><hr><b>TOPLAM: #Toplam#</b><br>KDV: #KdvToplam#"
                            "<br><center>Bizi tercih ettiğiniz için teşekkürler</center></body></html>:PIM:"
                            "<tr><td>#StokAdi#</td><td>#StokMiktar# x #BirimFiyat#</td><td>#SatirToplam#</td></tr>"_s;
    // genislik is 80 for the two roll designs and 0 for the rest, whose page size is not given
    // here. html is a QString because its text is put together at run time.
    struct D {
        int id, modul, fisTur;
        const char *aciklama, *aciklama2;
        QString html;
        int genislik;
    };
    const D rows[] = {
        { 1, 1, -1, "Sipariş Formu", "A4", documentDesign(u"SİPARİŞ FORMU"_s, columns, line), 0 },
        { 2, 2, -1, "Sevk İrsaliyesi", "A4", documentDesign(u"SEVK İRSALİYESİ"_s, columns, line), 0 },
        { 3, 3, -1, "Fatura A4", "Standart fatura", documentDesign(u"FATURA"_s, columns, line), 0 },
        { 4, 3, 80, "Fatura 80 mm", "Rulo kağıt", receipt, 80 },
        { 5, 4, -1, "Banka Fişi", "", voucher.arg(u"BANKA FİŞİ"_s), 0 },
        { 6, 5, -1, "Kasa Tahsilat Makbuzu", "", voucher.arg(u"TAHSİLAT MAKBUZU"_s), 0 },
        { 7, 6, -1, "Çek / Senet Bordrosu", "", voucher.arg(u"ÇEK / SENET BORDROSU"_s), 0 },
        { 8, 7, 80, "Perakende Fiş 80 mm", "", receipt, 80 },
    };
    for (const D &d : rows) {
        s.save(u"Tasarim"_s,
            { { "id", d.id }, { "modul", d.modul }, { "fisTur", d.fisTur }, { "aciklama", d.aciklama },
                { "aciklama2", d.aciklama2 }, { "tasarimHtml", json::fromQString(d.html) }, { "genislik", d.genislik } });
    }
}

// Gives the log a few entries from the last days. It saves rows directly and does not go through
// logEkle, which would stamp them with the present time.
void seedLog(DemoStore &s)
{
    struct L {
        int tip;
        const char *aciklama;
        int kullanici;
        int gunOnce;
    };
    // Read once, so entries with the same gunOnce get the same stamp and do not depend on how long
    // the loop takes.
    const QDateTime now = s.now();
    // Ids grow in saving order, and the entries go from the oldest (3 days ago) to the latest (1
    // day ago). logListele walks the table backwards, so this order is what puts the latest first.
    int id = 1;
    for (const L &l : { L { 0, "Sisteme giriş yapıldı.", 1001, 3 }, L { 1, "Firma ayarları güncellendi.", 1001, 3 },
             L { 12, "Stok kartı silindi: STK0011 Deneme Ürünü", 1001, 2 }, L { 0, "Sisteme giriş yapıldı.", 1002, 1 },
             L { 99, "Gün sonu alındı.", 1002, 1 } }) {
        // The name comes from the accounts added by seedUsers, which must have run before. An
        // unknown number gives an empty name.
        const auto account = s.account(l.kullanici);
        s.save(u"Log"_s,
            { { "id", id++ }, { "tarih", json::fromQString(now.addDays(-l.gunOnce).toString(Qt::ISODate)) }, { "logTipi", l.tip },
                { "logAciklama", l.aciklama }, { "kullaniciId", l.kullanici },
                { "kullaniciAdi", json::fromQString(account ? account->tamAd : QString()) }, { "cariId", 0 },
                { "kategori", "" } });
    }
}

} // namespace

// Brings the store to the same starting state however it was used before: cleared, paths
// registered, then seeded. The order of the seeds matters: seedStock reads the units saved by
// seedDefinitions, and seedLog reads the accounts added by seedUsers.
void DemoStore::seedDemoFirm()
{
    // Comes first, so that the fixed ids of the seeds meet a cleared store and not rows from an
    // earlier run.
    clear();
    registerStandardPaths();
    // A key set beforehand is kept; the demo key is a default. Without any key the SifremiUnuttum
    // operation would refuse its requests.
    if (m_clientKey.isEmpty())
        m_clientKey = QString::fromLatin1(demo::kClientKey);
    seedUsers(*this);
    seedFirm(*this);
    seedDefinitions(*this);
    seedAccounts(*this);
    seedStock(*this);
    seedCariHareketleri(*this);
    seedDesigns(*this);
    seedLog(*this);
    seedCafeLog(*this);
    seedDashboard(*this);
}

} // namespace servis
