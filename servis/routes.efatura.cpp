// The e-invoice integrator's calls, over the demo integrator's registries of taxpayers:
//   "/VuviEFatura/EFaturaKullanicisiMiV2" {"vknTckn"} -> {"value": the taxpayer or null};
//   "/VuviEFatura/TopluMukellefKontrol" (no body): the accounts whose e-invoice standing in the
//       registry differs from their card, as rows {"cariId", "cariKodu", "cariUnvani", "vknTckn",
//       "durum" ("yeni" | "degisti"), "secili", "mevcutAlias", "yeniAlias"};
//   "/VuviEFatura/TopluMukellefGuncelle" {"liste": rows}: writes "yeniAlias" into those accounts'
//       cards and marks them e-invoice users; resultObject: the number of cards updated.
// The integrator's mailboxes, over the tables "GelenEFatura" (received e-invoices with their supplier
// and lines), "GidenEFatura" (sent ones) and "EFaturaKontor" (the firm's credits):
//   "GelenFaturaListesi", "GonderilenFaturaListesi" {"baslangicTarihi", "bitisTarihi", "pageIndex",
//       "pageSize"}: {"value": {"items": rows of the range (the end counts its whole day), "totalCount"}};
//   "FaturaGoruntu" {"invoiceId": ETTN, "yon": "Inbox" | "Outbox"}: {"value": {"data": PDF as Base64}};
//   "FaturaOnizlePdf" {"faturaId"}: the PDF (Base64 text) of a local invoice;
//   "FaturaGonder" {"faturaId"}: sends an official sales invoice ("gonderimDurumu" 1, "ettn",
//       "resmiBelgeNo", a credit spent, a sent row): {"isSucceded", "message", "value"};
//   "YenidenGonder" {"invoiceIds"}: queues sent e-invoices in state 12 again (state 4);
//   "YanitDurumuSorgula" {"invoiceIds"}: the receivers' answers {"responseStatus", "responseDate"};
//   "GeciciLinkOlustur" {"documentId"}: a temporary link (text);
//   "GelenFaturaDetay" {"invoiceId"}: the supplier matched to an account by tax number and the lines
//       to stock cards by name, as the cards stand at the call;
//   "GelenFaturayaArsivle" {"invoiceId"}: archives an incoming e-invoice once (a second is refused);
//   "KalanKontor": {"data": {"remainingCredit", "usedCredit"}}.
#include "servis/demo.store.h"
#include "servis/pdf.olustur.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QUuid>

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

// One row of the lookup table. The pk list becomes "receiverboxAliases" and the gb list
// "senderboxAliases", each pair being an alias and its enabled flag. The lists only point at their
// elements, so a row must be brace-initialised in place, as in the static array below; one filled
// by assignment would point at temporaries that are gone.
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
        // Whole strings are compared, leading zeros included, so the number must arrive trimmed.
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
        // Two of the taxpayers have no gb entry; they get an empty array here, not a missing
        // member.
        value["senderboxAliases"] = std::move(gb);
        return value;
    }
    return std::nullopt;
}

// Trims the number because mukellef compares it exactly. A number outside the table is a normal
// answer with a null value, so a client can tell an unregistered taxpayer from a blank request,
// which is refused.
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

// This table is separate from the one in mukellef, and the two differ: 5430011223 is listed only
// here, 6080077889 only there, and 4090044556 has a faturapk alias here but a defaultpk alias
// there. A change to one does not reach the other.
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

// A blank number gives nullopt at once, so an account with neither a tax nor an identity number
// drops out of the bulk check.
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

// Compares each account card with kSicil and reports the differences without changing a card. An
// account whose number is not in the registry is passed over, even when its card marks it as an
// e-invoice user. The rows carry "cariId", "cariKodu" and "yeniAlias", which are the members
// guncelle reads when the list is posted back.
Reply kontrol(const DemoStore &store)
{
    JsonArray out;
    for (const Json &r : store.rows(u"Cari"_s)) {
        if (!r.is_object())
            continue;
        const JsonObject &cari = r.as_object();
        QString vkn = textIn(cari, "cariVergiNo").trimmed();
        // The identity number is used only when the tax number is blank, so a card with both is
        // looked up by its tax number alone.
        if (vkn.isEmpty())
            vkn = textIn(cari, "cariTckNo").trimmed();
        const auto alias = registryAlias(vkn);
        if (!alias)
            continue;
        const Json *ef = cari.if_contains("cariEfatura");
        const bool efatura = ef && json::intOf(*ef).value_or(0) == 1;
        const QString mevcut = textIn(cari, "cariEfaturaPk");
        // Both conditions are needed: a card that already holds the right alias but is not marked
        // as an e-invoice user must still be reported.
        if (efatura && mevcut == *alias)
            continue;
        JsonObject row;
        row["cariId"] = cari.contains("id") ? cari.at("id") : Json(0);
        row["cariKodu"] = json::fromQString(textIn(cari, "cariKodu"));
        row["cariUnvani"] = json::fromQString(textIn(cari, "cariUnvani"));
        row["vknTckn"] = json::fromQString(vkn);
        // For 4090044556, a marked card holding the defaultpk alias gives "degisti", as the
        // registry says faturapk; an unmarked card gives "yeni" whatever alias it holds.
        row["durum"] = efatura ? "degisti" : "yeni";
        // New e-invoice users come ticked; changed aliases are left for the user to confirm.
        row["secili"] = !efatura;
        row["mevcutAlias"] = mevcut.isEmpty() ? Json(nullptr) : Json(json::fromQString(mevcut));
        row["yeniAlias"] = json::fromQString(*alias);
        out.push_back(std::move(row));
    }
    return Reply::envelope(out);
}

// Writes the posted aliases into the account cards. The "secili" tick set by kontrol is not read
// here: each row that finds a card and brings an alias is applied, so the caller must post just
// the rows the user chose.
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
        // The account code is the fallback when the id is missing or finds no card. The loop runs
        // to the end, so with equal codes the last card is taken, and a blank code matches
        // nothing, which keeps cards without a code from being picked.
        if (!cari) {
            const QString kod = json::stringOr(row, "cariKodu");
            for (Json &c : store.table(u"Cari"_s)) {
                if (c.is_object() && !kod.isEmpty() && textIn(c.as_object(), "cariKodu") == kod)
                    cari = &c.as_object();
            }
        }
        const QString alias = json::stringOr(row, "yeniAlias");
        // Such a row is skipped without failing the call, so the returned count can be lower than
        // the length of the list, down to 0.
        if (!cari || alias.isEmpty())
            continue;
        (*cari)["cariEfatura"] = 1;
        (*cari)["cariEfaturaPk"] = json::fromQString(alias);
        ++count;
    }
    return Reply::envelope(count);
}

// ---- The mailboxes -------------------------------------------------------------------------------

const QString kGelen = u"GelenEFatura"_s;
// gonder adds rows to this table; the sent list, the resend, the receivers' answers and the
// temporary link read them back by the same name.
const QString kGiden = u"GidenEFatura"_s;
// Just the first row of this table is used; see kontor.
const QString kKontor = u"EFaturaKontor"_s;

// The members of a list row, in the integrator's order.
const char *const kListeAnahtarlari[] = { "invoiceId", "executionDate", "targetTcknVkn", "targetTitle", "payableAmount",
    "taxTotal", "taxExclusiveAmount", "documentCurrencyCode", "documentId", "envelopeStatusCode", "statusCode", "message" };

// Gives nullopt for a missing or unreadable date, which liste takes as no limit on that side. The
// form with milliseconds is tried first, then plain ISO.
std::optional<QDateTime> tarihOku(const Json &body, std::string_view key)
{
    const QString t = json::stringOr(body, key);
    QDateTime d = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (!d.isValid())
        d = QDateTime::fromString(t, Qt::ISODate);
    return d.isValid() ? std::optional(d) : std::nullopt;
}

// Filters one mailbox by date, then cuts out the requested page. Rows keep the table's order, as
// nothing is sorted here.
Reply liste(const DemoStore &s, const QString &table, const Request &r)
{
    const Json body = r.json();
    const auto bas = tarihOku(body, "baslangicTarihi");
    const auto bit = tarihOku(body, "bitisTarihi");
    // Page numbers start at 0 and a negative one counts as 0. The size is at least 1 and defaults
    // to 100, so page 1 without a size covers positions 100 to 199.
    const qint64 index = std::max<qint64>(0, intIn(body, "pageIndex").value_or(0));
    const qint64 size = std::max<qint64>(1, intIn(body, "pageSize").value_or(100));
    JsonArray uyan;
    for (const Json &row : s.rows(table)) {
        const JsonObject &o = row.as_object();
        const QDateTime t = QDateTime::fromString(textIn(o, "executionDate"), Qt::ISODate);
        if (bas && t < *bas)
            continue;
        // The start limit compares the exact time but the end limit compares days. With an end of
        // 2024-05-31T00:00:00, a row of 17:45 that day stays and one of 2024-06-01T00:00:00 goes.
        if (bit && t.date() > bit->date())
            continue;
        JsonObject out;
        // A member the row lacks is left out of the answer, not sent as null. The key list also
        // keeps inner members such as "satirlar" and "faturaId" out of the list.
        for (const char *k : kListeAnahtarlari)
            if (const Json *v = o.if_contains(k))
                out[k] = *v;
        uyan.push_back(std::move(out));
    }
    JsonArray sayfa;
    for (qint64 i = index * size; i < qint64(uyan.size()) && i < (index + 1) * size; ++i)
        sayfa.push_back(uyan[std::size_t(i)]);
    JsonObject value;
    value["items"] = std::move(sayfa);
    // Counts all rows in the date range, not those on the page, so a page past the end has no
    // items but still the full total.
    value["totalCount"] = qint64(uyan.size());
    return Reply::envelope(JsonObject { { "value", std::move(value) } });
}

// Finds a mailbox row by its ETTN, which the rows hold in "documentId". Their "invoiceId" is the
// printed invoice number, although several requests send the ETTN under the name "invoiceId". A
// blank ETTN finds nothing, so rows without a "documentId" cannot match it. The result points into
// the table and must not be kept across changes to that table.
JsonObject *ettnIle(DemoStore &s, const QString &table, const QString &ettn)
{
    for (Json &row : s.table(table))
        if (!ettn.isEmpty() && textIn(row.as_object(), "documentId") == ettn)
            return &row.as_object();
    return nullptr;
}

// Two decimals with a point and no thousands separator, whatever the locale: 1234.5 gives
// "1234.50". Quantities and VAT rates go through it as well, so a rate of 20 prints as "20.00".
QString para(double v)
{
    return QString::number(v, 'f', 2);
}

// The printed e-invoice: number, date, parties, lines and totals.
QString faturaHtml(const QString &baslik, const QString &no, const QString &tarih, const QString &taraf,
    const JsonArray &satirlar, double ara, double kdv, double net)
{
    // The texts go into one arg call, which fills the places in a single pass. With chained calls,
    // a title containing "%2" would be taken for a place still to be filled.
    QString h = u"<html><body><h2>%1</h2><p>Fatura No: %2<br>Tarih: %3<br>%4</p>"
                u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>Ürün</th><th>Miktar</th>"
                u"<th>Birim Fiyat</th><th>KDV %</th><th>Tutar</th></tr>"_s.arg(baslik.toHtmlEscaped(), no.toHtmlEscaped(),
                    tarih.left(10), taraf.toHtmlEscaped());
    for (const Json &l : satirlar) {
        const JsonObject &o = l.as_object();
        // The product name on the line comes first, and the stock name is used when it is blank.
        QString ad = textIn(o, "urunAdi");
        if (ad.isEmpty())
            ad = textIn(o, "stokAdi");
        h += u"<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td>%5</td></tr>"_s.arg(ad.toHtmlEscaped(),
            para(realIn(o, "miktar")), para(realIn(o, "birimFiyat")), para(realIn(o, "kdvOrani")), para(realIn(o, "toplam")));
    }
    // The totals are printed as passed in and are not added up from the lines, so they agree with
    // the invoice record even if the lines do not.
    h += u"</table><p>Ara Toplam: %1<br>KDV: %2<br>Ödenecek Tutar: %3</p></body></html>"_s.arg(para(ara), para(kdv), para(net));
    return h;
}

// Turns the HTML into a PDF and answers it as Base64. With sarili the text is wrapped as {"value":
// {"data": ...}}, the shape faturaGoruntu answers with; without it the text is the bare result, as
// onizle needs.
Reply pdfCevabi(const QString &html, bool sarili)
{
    const auto pdf = pdfFromHtml(html);
    if (!pdf)
        return refused(u"PDF oluşturulamadı."_s);
    const Json data = json::fromQString(QString::fromLatin1(pdf->toBase64()));
    if (!sarili)
        return Reply::envelope(data);
    return Reply::envelope(JsonObject { { "value", JsonObject { { "data", data } } } });
}

Reply faturaGoruntu(DemoStore &s, const Request &r)
{
    const Json body = r.json();
    const QString ettn = json::stringOr(body, "invoiceId");
    // Any other value, a missing one included, selects the sent mailbox.
    const bool gelen = json::stringOr(body, "yon") == u"Inbox"_s;
    const JsonObject *f = ettnIle(s, gelen ? kGelen : kGiden, ettn);
    if (!f)
        return refused(u"Fatura bulunamadı."_s);
    // "targetTitle" names the other party in both tables: the sender of a received invoice and the
    // receiver of a sent one. Only the label changes.
    const QString taraf = gelen ? u"Gönderen: "_s + textIn(*f, "targetTitle") : u"Alıcı: "_s + textIn(*f, "targetTitle");
    // An invoice stored without lines still prints, with just the table's heading row.
    const JsonArray satirlar = f->contains("satirlar") ? f->at("satirlar").as_array() : JsonArray();
    return pdfCevabi(faturaHtml(u"e-Fatura"_s, textIn(*f, "invoiceId"), textIn(*f, "executionDate"), taraf, satirlar,
                         realIn(*f, "taxExclusiveAmount"), realIn(*f, "taxTotal"), realIn(*f, "payableAmount")),
        true);
}

// A local sales invoice by "faturaId".
JsonObject *yerelFatura(DemoStore &s, const Json &body)
{
    JsonObject *b = s.find(u"Belge"_s, intIn(body, "faturaId").value_or(0));
    // A row without "islemTur" gives an empty optional, which is not equal to 2, so it is rejected
    // as well.
    return b && intIn(*b, "islemTur") == 2 ? b : nullptr;
}

QString cariUnvani(const DemoStore &s, const JsonObject &b)
{
    const auto cari = s.get(u"Cari"_s, intIn(b, "cariId").value_or(0));
    return cari ? textIn(*cari, "cariUnvani") : QString();
}

// Prints a local invoice from its current row and lines, without storing anything. Unlike gonder
// it does not ask for "fisTur" 8, so every invoice yerelFatura accepts can be previewed.
Reply onizle(DemoStore &s, const Request &r)
{
    JsonObject *b = yerelFatura(s, r.json());
    if (!b)
        return refused(u"Fatura bulunamadı."_s);
    const JsonArray satirlar = s.linesOf(u"Belge"_s, rowId(*b));
    return pdfCevabi(faturaHtml(u"e-Fatura Önizleme"_s, textIn(*b, "fisNo"), textIn(*b, "tarih"),
                         u"Alıcı: "_s + cariUnvani(s, *b), satirlar, realIn(*b, "araToplam"), realIn(*b, "kdvToplam"),
                         realIn(*b, "netToplam")),
        false);
}

// Returns the single credit row, creating it with zero credits when the table is empty, so that
// gonder then refuses with too few credits. The reference points into the table and must not be
// used after rows are added to it.
JsonObject &kontor(DemoStore &s)
{
    JsonArray &t = s.table(kKontor);
    if (t.empty())
        t.push_back(JsonObject { { "id", 1 }, { "remainingCredit", 0 }, { "usedCredit", 0 } });
    return t[0].as_object();
}

// The text is in the inner "message" for both outcomes, while the outer one is null on failure.
// These results travel in an ordinary envelope and not through refused, so a caller has to read
// "isSucceded" to notice a failure.
JsonObject gonderimSonucu(bool ok, const QString &mesaj)
{
    JsonObject value { { "message", json::fromQString(mesaj) } };
    return JsonObject { { "isSucceded", ok }, { "message", ok ? Json(json::fromQString(mesaj)) : Json(nullptr) },
        { "value", std::move(value) } };
}

// Sends a local invoice: it takes a credit, gives the invoice a number and an ETTN, and adds a row
// to the sent mailbox. All checks come before the first change, so a refused invoice costs no
// credit and stays as it was. "gonderimDurumu" 1, set below, is what stops a second sending.
Reply gonder(DemoStore &s, const Request &r)
{
    JsonObject *b = yerelFatura(s, r.json());
    if (!b || intIn(*b, "fisTur") != 8)
        return refused(u"Fatura bulunamadı."_s);
    if (intIn(*b, "gonderimDurumu").value_or(0) == 1)
        return Reply::envelope(gonderimSonucu(false, u"Bu fatura daha önce gönderilmiş."_s));
    // A missing "etipi" counts as 0, so such an invoice is treated as a paper one.
    if (intIn(*b, "etipi").value_or(0) == 0)
        return Reply::envelope(gonderimSonucu(false, u"Kağıt fatura e-Belge olarak gönderilemez."_s));
    JsonObject &k = kontor(s);
    if (realIn(k, "remainingCredit") < 1)
        return Reply::envelope(gonderimSonucu(false, u"Kontör yetersiz."_s));
    k["remainingCredit"] = intIn(k, "remainingCredit").value_or(0) - 1;
    k["usedCredit"] = intIn(k, "usedCredit").value_or(0) + 1;

    // The next number is one above the highest last nine digits among the sent rows: after
    // ...000000041 comes 42, written as VRL, the year and 000000042. The year is not looked at, so
    // numbering runs on into a new year. An ending that is not a number reads as 0 and does not
    // disturb the maximum.
    qint64 sira = 1;
    for (const Json &g : s.rows(kGiden))
        sira = std::max(sira, textIn(g.as_object(), "invoiceId").right(9).toLongLong() + 1);
    const QString no = u"VRL%1%2"_s.arg(s.now().date().year()).arg(sira, 9, 10, QChar(u'0'));
    const QString ettn = QUuid::createUuid().toString(QUuid::WithoutBraces);
    (*b)["gonderimDurumu"] = 1;
    (*b)["ettn"] = json::fromQString(ettn);
    (*b)["resmiBelgeNo"] = json::fromQString(no);
    const auto cari = s.get(u"Cari"_s, intIn(*b, "cariId").value_or(0));
    QString vkn = cari ? textIn(*cari, "cariVergiNo") : QString();
    // As in kontrol, the identity number stands in for a blank tax number.
    if (vkn.isEmpty() && cari)
        vkn = textIn(*cari, "cariTckNo");
    // The sent row is a copy of its own: later edits to the invoice or its lines do not change
    // what faturaGoruntu prints. "documentId" repeats the ETTN just written to the invoice, which
    // is how ettnIle finds the row, and "faturaId" leads back to the invoice. State 6 is not the
    // state 12 that yenidenGonder accepts.
    JsonObject giden { { "id", s.nextId(kGiden) }, { "invoiceId", json::fromQString(no) },
        { "executionDate", json::fromQString(s.nowText()) }, { "targetTcknVkn", json::fromQString(vkn) },
        { "targetTitle", json::fromQString(cariUnvani(s, *b)) }, { "payableAmount", realIn(*b, "netToplam") },
        { "taxTotal", realIn(*b, "kdvToplam") }, { "taxExclusiveAmount", realIn(*b, "araToplam") },
        { "documentCurrencyCode", "TRY" }, { "documentId", json::fromQString(ettn) }, { "envelopeStatusCode", 6 },
        { "message", "GİB'e gönderildi." }, { "faturaId", rowId(*b) }, { "satirlar", s.linesOf(u"Belge"_s, rowId(*b)) } };
    s.save(kGiden, std::move(giden));
    return Reply::envelope(gonderimSonucu(true, u"Fatura gönderildi: "_s + no));
}

// Keeps the order and any duplicates, and skips entries that are not strings. A missing list gives
// an empty result, which yenidenGonder refuses and yanitDurumu answers with an empty array.
QStringList ettnler(const Json &body)
{
    QStringList out;
    if (const Json *ids = json::member(body, "invoiceIds"); ids && ids->is_array())
        for (const Json &v : ids->as_array())
            if (v.is_string())
                out << json::toQString(v.as_string());
    return out;
}

Reply yenidenGonder(DemoStore &s, const Request &r)
{
    int sayi = 0;
    for (const QString &ettn : ettnler(r.json())) {
        JsonObject *f = ettnIle(s, kGiden, ettn);
        // The state is read from "envelopeStatusCode", then from "statusCode", and is -1 when both
        // are missing, so a row without a state is skipped. An ETTN sent twice counts once,
        // because the first pass has already moved it to state 4.
        if (!f || intIn(*f, "envelopeStatusCode").value_or(intIn(*f, "statusCode").value_or(-1)) != 12)
            continue;
        // The old code has to go, since the mailbox list shows both members and would still give
        // the former state beside the new one.
        f->erase("statusCode");
        (*f)["envelopeStatusCode"] = 4;
        (*f)["message"] = "Gönderim kuyruğunda.";
        ++sayi;
    }
    // Refused only when no invoice qualified; in a mixed list the others are passed over and the
    // message gives the number queued.
    if (sayi == 0)
        return refused(u"Yalnızca hatalı durumdaki faturalar yeniden gönderilebilir."_s);
    return Reply::envelope(sayi, 0, u"%1 fatura yeniden gönderim kuyruğuna alındı."_s.arg(sayi));
}

// Gathers the stored answers of all the named invoices in one flat list. An invoice that is
// unknown or has no answers adds nothing, so positions in the result do not match those in the
// request.
Reply yanitDurumu(DemoStore &s, const Request &r)
{
    JsonArray out;
    for (const QString &ettn : ettnler(r.json()))
        if (const JsonObject *f = ettnIle(s, kGiden, ettn); f && f->contains("yanitlar"))
            for (const Json &y : f->at("yanitlar").as_array())
                out.push_back(y);
    return Reply::envelope(out);
}

Reply link(DemoStore &s, const Request &r)
{
    const QString ettn = json::stringOr(r.json(), "documentId");
    if (!ettnIle(s, kGiden, ettn) && !ettnIle(s, kGelen, ettn))
        return refused(u"Fatura bulunamadı."_s);
    // Sixteen hexadecimal digits of a new UUID. The key is not stored, so each call gives a
    // different link for the same invoice.
    const QString anahtar = QUuid::createUuid().toString(QUuid::Id128).left(16);
    return Reply::envelope(json::fromQString(u"https://efatura.vuvi.test/goruntule/%1?t=%2"_s.arg(ettn, anahtar)));
}

// The supplier's account and each line's stock card, as the cards stand now.
Reply detay(DemoStore &s, const Request &r)
{
    const JsonObject *f = ettnIle(s, kGelen, json::stringOr(r.json(), "invoiceId"));
    if (!f)
        return refused(u"Fatura bulunamadı."_s);
    JsonObject d;
    const QString vkn = textIn(*f, "tedarikciVkn");
    const QString tckn = textIn(*f, "tedarikciTckn");
    for (const Json &c : s.rows(u"Cari"_s)) {
        const JsonObject &cari = c.as_object();
        const QString cv = textIn(cari, "cariVergiNo").trimmed();
        const QString ct = textIn(cari, "cariTckNo").trimmed();
        // A blank supplier number is not compared, or it would match the first account that lacks
        // that number. Either number is enough, and the first account found wins; without a match
        // "cariId" and "cariUnvani" are absent from the answer.
        if ((!vkn.isEmpty() && cv == vkn) || (!tckn.isEmpty() && ct == tckn)) {
            d["cariId"] = rowId(cari);
            d["cariUnvani"] = json::fromQString(textIn(cari, "cariUnvani"));
            break;
        }
    }
    // Members the invoice lacks are sent as empty text, so the client finds all eleven keys.
    for (const char *k : { "tedarikciVkn", "tedarikciTckn", "tedarikciUnvan", "tedarikciEposta", "tedarikciTelefon",
             "tedarikciAdres", "tedarikciIlce", "tedarikciSehir", "tedarikciVergiDairesi", "tedarikciEfaturaPk",
             "tedarikciEfaturaGb" })
        d[k] = f->contains(k) ? f->at(k) : Json("");
    JsonArray satirlar;
    for (const Json &l : f->at("satirlar").as_array()) {
        // Works on a copy of the line, so the match is not stored and a stock card added or
        // renamed later counts at the next call.
        JsonObject line = l.as_object();
        line["eslesti"] = false;
        for (const Json &st : s.rows(u"Stok"_s)) {
            const JsonObject &kart = st.as_object();
            // Names are compared after trimming and fold on both sides, and the first matching
            // card is taken. A line without a match keeps "eslesti" false.
            if (fold(textIn(kart, "aciklama").trimmed()) == fold(textIn(line, "urunAdi").trimmed())) {
                line["stokId"] = rowId(kart);
                line["stokKodu"] = json::fromQString(textIn(kart, "kod"));
                line["stokAdi"] = json::fromQString(textIn(kart, "aciklama"));
                line["eslesti"] = true;
                break;
            }
        }
        satirlar.push_back(std::move(line));
    }
    d["satirlar"] = std::move(satirlar);
    return Reply::envelope(d);
}

// Archiving only sets a flag on the received row; no local document is created here. The flag may
// be absent before the first call, and once it is set a repeat is refused.
Reply arsivle(DemoStore &s, const Request &r)
{
    JsonObject *f = ettnIle(s, kGelen, json::stringOr(r.json(), "invoiceId"));
    if (!f)
        return refused(u"Fatura bulunamadı."_s);
    if (truthy(f->if_contains("arsivlendi")))
        return refused(u"Fatura zaten arşivlenmiş."_s);
    (*f)["arsivlendi"] = true;
    return Reply::envelope(true);
}

} // namespace

// Ties each path to its handler. The handlers keep a pointer or reference to the store, not a
// copy, so they work on live tables and the store must outlive them.
void efaturaRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.addOperation(u"/VuviEFatura/GelenFaturaListesi"_s, [s](const Request &r) { return liste(*s, kGelen, r); });
    store.addOperation(u"/VuviEFatura/GonderilenFaturaListesi"_s, [s](const Request &r) { return liste(*s, kGiden, r); });
    store.addOperation(u"/VuviEFatura/FaturaGoruntu"_s, [s](const Request &r) { return faturaGoruntu(*s, r); });
    store.addOperation(u"/VuviEFatura/FaturaOnizlePdf"_s, [s](const Request &r) { return onizle(*s, r); });
    store.addOperation(u"/VuviEFatura/FaturaGonder"_s, [s](const Request &r) { return gonder(*s, r); });
    store.addOperation(u"/VuviEFatura/YenidenGonder"_s, [s](const Request &r) { return yenidenGonder(*s, r); });
    store.addOperation(u"/VuviEFatura/YanitDurumuSorgula"_s, [s](const Request &r) { return yanitDurumu(*s, r); });
    store.addOperation(u"/VuviEFatura/GeciciLinkOlustur"_s, [s](const Request &r) { return link(*s, r); });
    store.addOperation(u"/VuviEFatura/GelenFaturaDetay"_s, [s](const Request &r) { return detay(*s, r); });
    store.addOperation(u"/VuviEFatura/GelenFaturayaArsivle"_s, [s](const Request &r) { return arsivle(*s, r); });
    // Asking for the credits can itself create the zero row, through kontor. An existing row must
    // hold both members, because at() throws when one is missing.
    store.addOperation(u"/VuviEFatura/KalanKontor"_s, [s](const Request &) {
        const JsonObject &k = kontor(*s);
        JsonObject data { { "remainingCredit", k.at("remainingCredit") }, { "usedCredit", k.at("usedCredit") } };
        return Reply::envelope(JsonObject { { "data", std::move(data) } });
    });
    // registerCariFisPaths adds an operation for this same path, with its own copy of the taxpayer
    // table, so a change to the lookup has to be made in both places.
    store.addOperation(u"/VuviEFatura/EFaturaKullanicisiMiV2"_s, [](const Request &r) { return mukellefSorgu(r); });
    store.addOperation(u"/VuviEFatura/TopluMukellefKontrol"_s, [&store](const Request &) { return kontrol(store); });
    store.addOperation(u"/VuviEFatura/TopluMukellefGuncelle"_s, [&store](const Request &r) { return guncelle(store, r); });
}

} // namespace servis
