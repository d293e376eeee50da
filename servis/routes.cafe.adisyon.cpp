// The restaurant's bills: the closed orders of the floor as the back office lists, shows and
// invoices them.
//
//   "/CafeRestorant/AdisyonListele" {"aranan", "cariId" (-1 all), "tarih1", "tarih2", "masaDurum",
//       "depoId" (-1 all)}: the branch's closed orders whose "tarih" falls on the days from tarih1
//       to tarih2 (whole days), newest first, with their totals, table and area, branch, account
//       and "esitlemeSaglandi" (1 once invoiced); "aranan" looks in the number, table and account;
//   "/CafeRestorant/SiparisveDetaylari" {"id"}: {"baslik", "detaylar"} of any order (null and [] for
//       an unknown one); a line without a unit name takes its menu item's;
//   "/CafeRestorant/AdisyonlariFaturala" {"tarih1", "tarih2", "tur"}: the closed orders of those days
//       not yet invoiced become sales invoices made as "/Belge/FaturaOlustur" makes them: one per bill
//       ("tur" 1), or one per day and account with the lines summed per product (any other "tur");
//       the bills are marked; a bill without an account or without a line is left and named in
//       "hatalar". Answers {"olusturulanFaturaSayisi", "islenenAdisyonSayisi", "hatalar"}.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QMap>

#include <variant>

using namespace Qt::StringLiterals;

namespace servis {

// Its own namespace: the stand-in is compiled in unity batches beside the floor's routes.
namespace adisyonRotalari {

namespace {

const QString kSiparis = u"CrSiparis"_s;
const QString kSiparisSatir = u"CrSiparisDetay"_s;

// The keys of a bill's header as "SiparisveDetaylari" answers it. The last three are the marks
// that invoicing writes onto an order, so the back office can tell which invoice a bill went into.
constexpr std::initializer_list<const char *> kBaslikKeys = { "id", "fisNo", "tarih", "siparisTuru", "personelId", "masaId",
    "genelAciklama", "calismaGunuTarihi", "eadisyonNo", "eadisyonEttn", "eadisyonTarihi", "masaDurumId", "cariId", "araToplam",
    "indirimToplam", "toplam", "kdvToplam", "netToplam", "depoId", "esitlemeSaglandi", "faturaId", "faturaNo" };

// The day is the one written in the text: date() does not convert between zones, so
// "2026-03-14T23:30:00Z" stays the 14th. Empty or unreadable text gives an invalid QDate, which
// callers test with isValid().
QDate gunu(const QString &t)
{
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? d.date() : QDate();
}

// The same truthy test by which the floor's routes tell open orders from closed ones. The two must
// agree, or an order would show up in both places or in neither.
bool kapali(const JsonObject &siparis)
{
    return truthy(siparis.if_contains("kapali"));
}

// Only the value 1 counts, so an order that has never had the member is not yet invoiced. This
// test is what keeps a second invoicing run over the same days from billing an order twice.
bool faturalandi(const JsonObject &siparis)
{
    return intIn(siparis, "esitlemeSaglandi").value_or(0) == 1;
}

// Copies of the order's lines in table order, cancelled ones included; a caller that must not
// count those filters them itself.
JsonArray satirlari(const DemoStore &s, qint64 siparisId)
{
    JsonArray out;
    for (const Json &row : s.rows(kSiparisSatir))
        if (intIn(row.as_object(), "siparisId") == siparisId)
            out.push_back(row);
    return out;
}

// The closed orders whose day lies in the range, in id order.
QList<JsonObject> kapaliSiparisler(const DemoStore &s, const Json &body)
{
    const QDate bas = gunu(json::stringOr(body, "tarih1"));
    const QDate bit = gunu(json::stringOr(body, "tarih2"));
    QList<JsonObject> out;
    for (const Json &row : s.rows(kSiparis)) {
        const JsonObject &o = row.as_object();
        const QDate gun = gunu(textIn(o, "tarih"));
        // Only days are compared, so with both bounds on 1 March an order of 23:30 that day is in.
        // A bound that is missing or unreadable leaves its side of the range open, but an order
        // without a readable date of its own is skipped even then.
        if (!kapali(o) || !gun.isValid() || (bas.isValid() && gun < bas) || (bit.isValid() && gun > bit))
            continue;
        // Stored as a copy, so the list stays usable while invoicing changes the orders in the
        // store. It also means that a change made to an element here never reaches the store.
        out.append(o);
    }
    return out;
}

// Answers null for a missing member, so the key is still present in the answer.
Json uye(const JsonObject &o, const char *key)
{
    const Json *v = o.if_contains(key);
    return v ? *v : Json(nullptr);
}

// Joins one order with its table, branch and account. A missing reference is looked up as id 0,
// and a lookup that finds nothing leaves the joined fields null instead of dropping the bill. The
// account's "cariUnvani" goes out under the name "cariAciklama".
JsonObject adisyonSatiri(const DemoStore &s, const JsonObject &o)
{
    JsonObject r;
    for (const char *k : { "id", "fisNo", "tarih", "calismaGunuTarihi", "siparisTuru" })
        r[k] = uye(o, k);
    r["esitlemeSaglandi"] = faturalandi(o) ? 1 : 0;
    const std::optional<JsonObject> masa = s.get(u"CrMasa"_s, intIn(o, "masaId").value_or(0));
    r["masaAdi"] = masa ? uye(*masa, "masaAdi") : Json(nullptr);
    r["masaBolge"] = masa ? uye(*masa, "masaBolge") : Json(nullptr);
    const std::optional<JsonObject> depo = s.get(u"Depo"_s, intIn(o, "depoId").value_or(0));
    r["depoAdi"] = depo ? uye(*depo, "depoAdi") : Json(nullptr);
    const std::optional<JsonObject> cari = s.get(u"Cari"_s, intIn(o, "cariId").value_or(0));
    r["cariKodu"] = cari ? uye(*cari, "cariKodu") : Json(nullptr);
    r["cariAciklama"] = cari ? uye(*cari, "cariUnvani") : Json(nullptr);
    for (const char *k : { "araToplam", "indirimToplam", "toplam", "kdvToplam", "netToplam", "genelAciklama" })
        r[k] = uye(o, k);
    return r;
}

Reply adisyonListele(const DemoStore &s, const Json &body)
{
    // The two filters treat 0 differently. Any "depoId" that is not positive means all branches,
    // while for "cariId" only -1 means all: a posted 0 lists the bills that have no account,
    // because a missing account also reads as 0.
    const qint64 depo = intIn(body, "depoId").value_or(-1);
    const qint64 cari = intIn(body, "cariId").value_or(-1);
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    QList<JsonObject> satirlar;
    for (const JsonObject &o : kapaliSiparisler(s, body)) {
        if ((depo > 0 && intIn(o, "depoId").value_or(0) != depo) || (cari != -1 && intIn(o, "cariId").value_or(0) != cari))
            continue;
        JsonObject r = adisyonSatiri(s, o);
        if (!aranan.isEmpty()) {
            // The search runs on the joined row because the table's and account's names are not in
            // the order itself. The spaces keep neighbouring fields apart: number "AD000012" and
            // table "3" do not match a search for "123". Both sides go through fold, so they are
            // compared in the same form.
            const QString metin = fold(textIn(r, "fisNo") + u' ' + textIn(r, "masaAdi") + u' ' + textIn(r, "cariAciklama") + u' '
                + textIn(r, "cariKodu"));
            if (!metin.contains(aranan))
                continue;
        }
        satirlar.append(std::move(r));
    }
    // The dates are compared as text, which follows time as long as they are written in the same
    // ISO form. Bills with equal text are ordered by the higher id first.
    std::stable_sort(satirlar.begin(), satirlar.end(), [](const JsonObject &a, const JsonObject &b) {
        return textIn(a, "tarih") != textIn(b, "tarih") ? textIn(a, "tarih") > textIn(b, "tarih") : rowId(a) > rowId(b);
    });
    JsonArray out;
    for (JsonObject &r : satirlar)
        out.push_back(std::move(r));
    return Reply::envelope(out);
}

Reply siparisveDetaylari(const DemoStore &s, const Json &body)
{
    const std::optional<JsonObject> siparis = s.get(kSiparis, intIn(body, "id").value_or(0));
    if (!siparis)
        return Reply::envelope(JsonObject { { "baslik", nullptr }, { "detaylar", JsonArray {} } });
    JsonObject baslik = withMembers(kBaslikKeys, *siparis);
    baslik.erase("kapali");
    JsonArray detaylar;
    for (const Json &row : satirlari(s, rowId(*siparis))) {
        JsonObject l = row.as_object();
        // Only the copy in the answer is filled in; the stored line keeps its empty unit. The
        // first menu row with the same "stokId" wins, and without one the line goes out as it is.
        if (textIn(l, "birimAciklamasi").isEmpty())
            for (const Json &m : s.rows(u"CrMenu"_s))
                if (intIn(m.as_object(), "stokId") == intIn(l, "stokId")) {
                    l["birimAciklamasi"] = uye(m.as_object(), "birimAciklamasi");
                    break;
                }
        detaylar.push_back(std::move(l));
    }
    return Reply::envelope(JsonObject { { "baslik", std::move(baslik) }, { "detaylar", std::move(detaylar) } });
}

// --- invoicing ----------------------------------------------------------------------------------------

// A product's line of an invoice: quantities and amounts summed over the bills' lines.
struct FaturaKalemi {
    // 0 stands for a line without a product and is turned back into null by faturaSatiri. The
    // amounts below are kept unrounded while they are summed; rounding happens when the invoice is
    // written.
    qint64 stokId = 0;
    QString stokKodu, stokAdi, birim;
    double miktar = 0, toplam = 0, indirim = 0, kdv = 0, net = 0, kdvOrani = 0;
};

// Bills that become one invoice.
struct FaturaGrubu {
    // Never empty by the time faturaOlustur sees the group, which it relies on when it takes the
    // front bill: adisyonlariFaturala appends a bill right after it creates a group.
    QList<JsonObject> adisyonlar;
    QList<FaturaKalemi> kalemler;
};

// Adds a bill's line to the group. When merging, lines join on product and VAT rate, since an
// invoice line carries a single rate; the price is not compared. Amounts of 20 for 2 pieces and 13
// for 1 piece become 3 pieces for 33, which faturaSatiri prices at 11 each. Code, name and unit
// come from the first line that joined.
void kalemEkle(FaturaGrubu &g, const JsonObject &l, bool birlestir)
{
    const qint64 stokId = intIn(l, "stokId").value_or(0);
    const double kdvOrani = realIn(l, "kdvOrani");
    FaturaKalemi *k = nullptr;
    if (birlestir)
        for (FaturaKalemi &var : g.kalemler)
            if (var.stokId == stokId && var.kdvOrani == kdvOrani)
                k = &var;
    if (!k) {
        g.kalemler.append({ .stokId = stokId, .stokKodu = textIn(l, "stokKodu"), .stokAdi = textIn(l, "stokAdi"),
            .birim = textIn(l, "birimAciklamasi"), .kdvOrani = kdvOrani });
        // Taken after the append, because growing the list may move its elements; the pointer is
        // not kept beyond this call.
        k = &g.kalemler.last();
    }
    k->miktar += realIn(l, "miktar");
    k->toplam += realIn(l, "toplamTutar");
    k->indirim += realIn(l, "indirimTutari");
    k->kdv += realIn(l, "kdvTutari");
    k->net += realIn(l, "kdvliTutar");
}

JsonObject faturaSatiri(const FaturaKalemi &k, qint64 satirNo)
{
    // The line's "toplam" is the amount after discount, while the unit price below is worked out
    // before it: 4 pieces for 100 with a discount of 10 give a price of 25, "indirimToplam" 10 and
    // "toplam" 90. A quantity that is not positive gets price 0, which avoids dividing by zero.
    const double matrah = round2(k.toplam - k.indirim);
    return { { "id", 0 }, { "fisId", 0 }, { "stokId", k.stokId > 0 ? Json(k.stokId) : Json(nullptr) }, { "stokErpId", nullptr },
        { "satirNo", satirNo }, { "miktar", k.miktar }, { "birimFiyat", k.miktar > 0 ? k.toplam / k.miktar : 0.0 }, { "indirim1", 0.0 },
        { "indirim2", 0.0 }, { "indirim3", 0.0 }, { "indirim4", 0.0 }, { "indirim5", 0.0 }, { "indirim6", 0.0 },
        { "indirimToplam", round2(k.indirim) }, { "toplam", matrah }, { "netToplam", round2(k.net) }, { "kdvOrani", k.kdvOrani },
        { "kdvTutari", round2(k.kdv) }, { "satirAciklamasi", "" }, { "ozelKod", "" }, { "stokKodu", json::fromQString(k.stokKodu) },
        { "stokAdi", json::fromQString(k.stokAdi) }, { "birimAdi", json::fromQString(k.birim.isEmpty() ? u"Adet"_s : k.birim) },
        { "seriLotNo", "" } };
}

// Makes the group's invoice through the documents' own save; its id and number, or the refusal.
std::variant<std::pair<qint64, QString>, QString> faturaOlustur(DemoStore &s, const FaturaGrubu &g, const Request &istek)
{
    // The first bill lends the invoice its date, account and branch. In a merged group the bills
    // share day and account through the grouping key, so those two hold for all of them.
    const JsonObject &ilk = g.adisyonlar.front();
    JsonArray satirlar;
    double ara = 0, indirim = 0, kdv = 0, net = 0;
    qint64 no = 1;
    for (const FaturaKalemi &k : g.kalemler) {
        satirlar.push_back(faturaSatiri(k, no++));
        // The header sums the unrounded amounts and rounds once at the end, so the rounding of
        // single lines does not add up in the totals.
        ara += k.toplam;
        indirim += k.indirim;
        kdv += k.kdv;
        net += k.net;
    }
    QStringList fisNolari;
    for (const JsonObject &a : g.adisyonlar)
        fisNolari << textIn(a, "fisNo");
    // "belgeNo" can name just one bill, so it stays empty for a merged invoice; the description
    // lists the numbers of all the bills in either case, as in "Adisyon: AD000001, AD000002".
    JsonObject b { { "id", 0 }, { "fisTur", 8 }, { "fisNo", "" }, { "tarih", uye(ilk, "tarih") }, { "cariId", uye(ilk, "cariId") },
        { "belgeNo", g.adisyonlar.size() == 1 ? uye(ilk, "fisNo") : Json("") }, { "yetkiKodu", nullptr }, { "ozelKod", "CAFE" },
        { "depoId", uye(ilk, "depoId") }, { "odemePlani", nullptr }, { "araToplam", round2(ara) },
        { "indirimToplam", round2(indirim) }, { "toplam", nullptr }, { "kdvToplam", round2(kdv) }, { "ekVergiToplam", nullptr },
        { "tevkifatToplam", nullptr }, { "netToplam", round2(net) }, { "satisElemani", nullptr }, { "dovizTipi", nullptr },
        { "dovizKuru", nullptr }, { "aciklama", json::fromQString(u"Adisyon: "_s + fisNolari.join(u", "_s)) }, { "guid", nullptr },
        { "kaynakDepoId", nullptr }, { "hedefDepoId", nullptr }, { "irsaliyeId", nullptr }, { "irsaliyeNo", nullptr },
        { "durum", nullptr }, { "ebelge", false }, { "islemTur", 2 } };
    // The invoice is posted inside the process to the same path a client would use, so it is made
    // by the same code. The caller's headers go along, so the save sees the request as coming from
    // that caller.
    Request fatura;
    fatura.method = "POST";
    fatura.path = u"/Belge/FaturaOlustur"_s;
    fatura.headers = istek.headers;
    fatura.body = json::writeBytes(JsonObject { { "fisBaslik", std::move(b) }, { "fisDetaylar", std::move(satirlar) } });
    const Reply cevap = s.handle(fatura).value_or(notFound());
    const auto zarf = json::parse(cevap.body);
    // A missing "resultCode" reads as 1 and so counts as a refusal. The service's own message is
    // passed on when the body could be parsed, otherwise a general text; returning a plain string
    // is how the caller recognises failure.
    if (cevap.status != 200 || !zarf || intIn(*zarf, "resultCode").value_or(1) != 0)
        return zarf ? json::stringOr(*zarf, "resultMessage") : u"Fatura oluşturulamadı."_s;
    const Json *ro = json::member(*zarf, "resultObject");
    const Json *baslik = ro ? json::member(*ro, "fisBaslik") : nullptr;
    if (!baslik || !baslik->is_object())
        return u"Fatura oluşturulamadı."_s;
    return std::pair { rowId(baslik->as_object()), textIn(baslik->as_object(), "fisNo") };
}

// Works in two passes: first every bill is checked and put into a group, then each group is
// invoiced and its bills are marked. Marking comes after a successful save, so a refused group
// stays uninvoiced and can be tried again, while invoices already made for other groups remain.
Reply adisyonlariFaturala(DemoStore &s, const Request &istek)
{
    const Json body = istek.json();
    const bool birebir = intIn(body, "tur").value_or(1) == 1;
    JsonArray hatalar;
    QList<FaturaGrubu> gruplar;
    QMap<QPair<QDate, qint64>, qsizetype> grupSirasi; // day and account -> group (merged invoicing)
    for (const JsonObject &o : kapaliSiparisler(s, body)) {
        if (faturalandi(o))
            continue;
        const QString fisNo = textIn(o, "fisNo");
        const qint64 cariId = intIn(o, "cariId").value_or(0);
        if (cariId <= 0 || !s.get(u"Cari"_s, cariId)) {
            hatalar.push_back(json::fromQString(fisNo + u": cari hesap seçilmemiş."_s));
            continue;
        }
        JsonArray gecerli;
        // Cancelled lines (status 2) are not billed. The marking loop further down repeats this
        // test and has to stay in step with it, or lines that are on no invoice would be marked as
        // invoiced.
        for (const Json &l : satirlari(s, rowId(o)))
            if (intIn(l.as_object(), "satirIkramIptalDurum").value_or(0) != 2)
                gecerli.push_back(l);
        if (gecerli.empty()) {
            hatalar.push_back(json::fromQString(fisNo + u": faturalanacak satır yok."_s));
            continue;
        }
        const QPair<QDate, qint64> anahtar { gunu(textIn(o, "tarih")), cariId };
        FaturaGrubu *g = nullptr;
        if (!birebir && grupSirasi.contains(anahtar)) {
            // The map holds positions, not pointers, because appending a group may move the
            // others. Merging bills of one day for accounts 5, 7 and 5 again gives groups 0 and 1,
            // with the third bill joining group 0; with "tur" 1 they become three groups.
            g = &gruplar[grupSirasi.value(anahtar)];
        } else {
            gruplar.append(FaturaGrubu {});
            g = &gruplar.last();
            if (!birebir)
                grupSirasi.insert(anahtar, gruplar.size() - 1);
        }
        g->adisyonlar.append(o);
        for (const Json &l : gecerli)
            kalemEkle(*g, l.as_object(), !birebir);
    }
    qint64 faturalar = 0, adisyonlar = 0;
    for (const FaturaGrubu &g : std::as_const(gruplar)) {
        const auto sonuc = faturaOlustur(s, g, istek);
        if (const QString *hata = std::get_if<QString>(&sonuc)) {
            for (const JsonObject &a : g.adisyonlar)
                hatalar.push_back(json::fromQString(textIn(a, "fisNo") + u": "_s + *hata));
            continue;
        }
        const auto &[faturaId, faturaNo] = std::get<std::pair<qint64, QString>>(sonuc);
        ++faturalar;
        for (const JsonObject &a : g.adisyonlar) {
            ++adisyonlar;
            // The group holds copies, so the marks have to be written to the store's own row. It
            // is looked up here, after the invoice has been saved, so no pointer is held across
            // that call.
            JsonObject *siparis = s.find(kSiparis, rowId(a));
            (*siparis)["esitlemeSaglandi"] = 1;
            (*siparis)["faturaId"] = faturaId;
            (*siparis)["faturaNo"] = json::fromQString(faturaNo);
            for (Json &row : s.table(kSiparisSatir)) {
                JsonObject &l = row.as_object();
                if (intIn(l, "siparisId") == rowId(a) && intIn(l, "satirIkramIptalDurum").value_or(0) != 2) {
                    l["faturalanmaDurumu"] = 1;
                    l["faturaId"] = faturaId;
                    l["faturaNo"] = json::fromQString(faturaNo);
                }
            }
        }
    }
    // The second count covers bills that reached an invoice, not those named in "hatalar": three
    // bills merged into one invoice count as 1 and 3.
    return Reply::envelope(JsonObject {
        { "olusturulanFaturaSayisi", faturalar }, { "islenenAdisyonSayisi", adisyonlar }, { "hatalar", std::move(hatalar) } });
}

} // namespace

} // namespace adisyonRotalari

// The handlers keep a reference to the store, so it must outlive them. The two reading routes get
// just the parsed body, while invoicing gets the whole request because it passes the headers on.
void cafeAdisyonRoutes(DemoStore &store)
{
    using namespace adisyonRotalari;
    store.addOperation(u"/CafeRestorant/AdisyonListele"_s, [&store](const Request &r) { return adisyonListele(store, r.json()); });
    store.addOperation(
        u"/CafeRestorant/SiparisveDetaylari"_s, [&store](const Request &r) { return siparisveDetaylari(store, r.json()); });
    store.addOperation(u"/CafeRestorant/AdisyonlariFaturala"_s, [&store](const Request &r) { return adisyonlariFaturala(store, r); });
}

} // namespace servis
