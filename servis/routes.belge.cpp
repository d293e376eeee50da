// Trade documents: one store of orders, dispatch notes, invoices and stock vouchers ("Belge", its
// lines "BelgeSatir" by "fisId"), each header carrying its family in "islemTur" (1 note or voucher,
// 2 invoice, 3 order) and its kind in "fisTur".
//   "/Belge/SiparisOlustur", "/Belge/FaturaOlustur", "/Belge/IrsaliyeOlustur"
//       {"fisBaslik", "fisDetaylar"}: saves the document of that family, numbered from its series
//       (7 orders, 1 invoices, 8 notes and vouchers; "modulNo" the kind) when "fisNo" is empty;
//       answers {"fisBaslik", "fisDetaylar"}; refuses a document without lines, or without an
//       account when its kind needs one;
//   "/Belge/SiparisveDetaylari", "/Belge/FaturaveDetaylari", "/Belge/IrsaliyeveDetaylari" {"id"}:
//       {"baslik": the header with "cariUnvani", "depoAdi", "turu", "etipi", "detaylar": its lines};
//   "/Belge/SiparistenBelgeOlustur?belgeTur=1|2" {"fisBaslik": the order, "fisDetaylar"}: a dispatch
//       note (1) or an invoice (2) of kind 1 (purchase order) or 8 (sales order) made from the order,
//       which is marked "Sevkedildi" with the new document's number in "faturaNo";
//   "/Belge/PdfOlustur" {"html"}, "/Belge/PdfOlusturV2" {"html", "yatay"}: the PDF of the HTML as
//       Base64 text in "resultObject"; resultCode 1 when "html" is missing or no PDF can be made.
//   "/Belge/FaturaListesi", "/Belge/SiparisListesi", "/Belge/IrsaliyeListesi", "/Belge/StokFisleri":
//       the family's headers with every filter of the list bodies ("fisTur" 8 or 1 takes its returns
//       along, -1 every kind; an end date counts its whole day; -1 lets everything through),
//       newest first, "Toplam" the amount after discounts before VAT;
//   "/Belge/FaturaSil", "/Belge/IrsaliyeSil" (notes and vouchers), "/Belge/SiparisSil" {"id"}: the
//       document and its postings; an invoiced note and a shipped order are refused;
//   "/Belge/SiparisDurumDegistir" {"id", "durum"}: the approval state of an order not shipped;
//   "/Belge/FaturaOlusturIrsaliyeden" {"fisBaslik" with "irsaliyeId", "fisDetaylar"}: an invoice of a
//       note not yet invoiced (it posts to the account only) and the note marked invoiced;
//   "/Belge/AmbarTransferiOlustur" {"fisBaslik", "fisDetaylar"}: a transfer voucher (kind 15) out
//       of "kaynakDepoId" into "hedefDepoId" (refused without both, or with one warehouse twice).
// Notes, invoices and vouchers post their lines into "StokHareket" of the header's warehouse;
// invoices post one movement into "CariHareket" by "netToplam". An edit reverses the old effect.
#include "servis/demo.store.h"
#include "servis/entity.h"
#include "servis/pdf.olustur.h"
#include "servis/rows.h"

#include <QDateTime>
#include <QUrlQuery>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

const QString kBelge = u"Belge"_s;
const QString kSatir = u"BelgeSatir"_s;

bool stokFisi(qint64 fisTur)
{
    return fisTur >= 11 && fisTur <= 17;
}

QString turAciklamasi(qint64 islemTur, qint64 fisTur)
{
    if (islemTur == 3)
        return fisTur == 1 ? u"Satınalma Siparişi"_s : fisTur == 2 ? u"Satış Siparişi"_s : u"Sipariş"_s;
    if (islemTur == 2) {
        switch (fisTur) {
        case 1: return u"Satınalma Faturası"_s;
        case 2: return u"Satınalma İade Faturası"_s;
        case 3: return u"Satış İade Faturası"_s;
        case 7: return u"Perakende Satış Faturası"_s;
        case 8: return u"Satış Faturası"_s;
        default: return u"Fatura"_s;
        }
    }
    switch (fisTur) {
    case 1: return u"Satınalma İrsaliyesi"_s;
    case 7:
    case 8: return u"Satış İrsaliyesi"_s;
    case 11: return u"Fire Fişi"_s;
    case 12: return u"Sarf Fişi"_s;
    case 13: return u"Üretimden Giriş Fişi"_s;
    case 14: return u"Devir Fişi"_s;
    case 15: return u"Ambar Fişi"_s;
    case 16: return u"Sayım Fazlası Fişi"_s;
    case 17: return u"Sayım Eksiği Fişi"_s;
    default: return u"Stok Fişi"_s;
    }
}

// Stock comes in with purchases, sales returns and the vouchers 13, 14 and 16; it goes out with
// sales, purchase returns and 11, 12 and 17.
std::optional<int> girisCikis(qint64 fisTur)
{
    switch (fisTur) {
    case 1:
    case 3:
    case 13:
    case 14:
    case 16: return 1;
    case 2:
    case 7:
    case 8:
    case 11:
    case 12:
    case 17: return 0;
    default: return std::nullopt;
    }
}

QString depoAdi(const DemoStore &s, qint64 id)
{
    const auto depo = id > 0 ? s.get(u"Depo"_s, id) : std::nullopt;
    return depo ? textIn(*depo, "depoAdi") : QString();
}

Json uye(const JsonObject &row, std::string_view key)
{
    const auto it = row.find(key);
    return it == row.end() ? Json(nullptr) : it->value();
}

JsonArray stokHareketleri(const DemoStore &, const JsonObject &b, const JsonArray &lines)
{
    const qint64 islemTur = intIn(b, "islemTur").value_or(0);
    const qint64 fisTur = intIn(b, "fisTur").value_or(0);
    // Orders move nothing; an invoice made from a dispatch note leaves the movement to the note.
    if (islemTur == 3 || (islemTur == 2 && intIn(b, "irsaliyeId").value_or(0) > 0))
        return {};
    QList<std::pair<qint64, int>> yonler; // warehouse, in (1) or out (0)
    if (fisTur == 15) {
        yonler = { { intIn(b, "kaynakDepoId").value_or(intIn(b, "depoId").value_or(0)), 0 },
            { intIn(b, "hedefDepoId").value_or(0), 1 } };
    } else if (const auto gc = girisCikis(fisTur)) {
        yonler = { { intIn(b, "depoId").value_or(0), *gc } };
    }
    JsonArray out;
    for (const Json &l : lines) {
        const JsonObject &line = l.as_object();
        const qint64 stokId = intIn(line, "stokId").value_or(0);
        if (stokId <= 0)
            continue;
        for (const auto &[depoId, gc] : yonler) {
            out.push_back(JsonObject { { "tarih", uye(b, "tarih") }, { "stokId", stokId }, { "depoId", depoId },
                { "girisCikisTur", gc }, { "miktar", realIn(line, "miktar") }, { "birimFiyat", realIn(line, "birimFiyat") },
                { "indirim1", realIn(line, "indirim1") }, { "indirim2", realIn(line, "indirim2") },
                { "indirim3", realIn(line, "indirim3") },
                { "fisId", rowId(b) }, { "fisTur", fisTur }, { "fisTurAciklama", json::fromQString(turAciklamasi(islemTur, fisTur)) },
                { "fisNo", uye(b, "fisNo") }, { "faturaNo", islemTur == 2 ? uye(b, "fisNo") : Json(nullptr) },
                { "cariId", intIn(b, "cariId").value_or(0) > 0 ? uye(b, "cariId") : Json(nullptr) },
                { "satirAciklamasi", uye(line, "satirAciklamasi") }, { "ekAciklama", nullptr },
                { "netToplam", realIn(line, "netToplam") }, { "hedefDepoId", nullptr } });
        }
    }
    return out;
}

// Sales and purchase returns debit the account; purchases and sales returns credit it.
JsonArray cariHareketi(const DemoStore &, const JsonObject &b, const JsonArray &)
{
    const qint64 fisTur = intIn(b, "fisTur").value_or(0);
    const qint64 cariId = intIn(b, "cariId").value_or(0);
    if (intIn(b, "islemTur") != 2 || cariId <= 0)
        return {};
    const bool borc = fisTur == 2 || fisTur == 7 || fisTur == 8;
    const double tutar = realIn(b, "netToplam");
    JsonObject r;
    r["id"] = 0;
    r["tarih"] = uye(b, "tarih");
    r["modulId"] = 1;
    r["belgeId"] = rowId(b);
    r["cariId"] = cariId;
    r["fisTur"] = fisTur;
    r["fisTurAciklama"] = json::fromQString(turAciklamasi(2, fisTur));
    for (const char *k : { "fisNo", "belgeNo", "ozelKod" })
        r[k] = json::fromQString(textIn(b, k));
    r["yetkiKod"] = json::fromQString(textIn(b, "yetkiKodu"));
    r["aciklama"] = json::fromQString(textIn(b, "aciklama"));
    r["borc"] = borc ? tutar : 0.0;
    r["alacak"] = borc ? 0.0 : tutar;
    r["tutar"] = tutar;
    r["girisCikisTur"] = borc ? 1 : 0;
    return { r };
}

std::optional<QString> belgeReddi(const DemoStore &s, const JsonObject &b, const JsonArray &lines)
{
    if (lines.empty())
        return u"Belgede hiç satır yok."_s;
    const qint64 cariId = intIn(b, "cariId").value_or(0);
    if (!stokFisi(intIn(b, "fisTur").value_or(0)) && (cariId <= 0 || !s.get(u"Cari"_s, cariId)))
        return u"Cari hesap seçilmedi."_s;
    return std::nullopt;
}

int seri(qint64 islemTur)
{
    return islemTur == 3 ? 7 : islemTur == 2 ? 1 : 8;
}

// Stores a header with its lines (replacing the lines it had) and makes its postings: the lines are
// stored first so that the header's postings see them.
JsonObject belgeKaydet(DemoStore &s, JsonObject b, const JsonArray &lines)
{
    qint64 id = rowId(b);
    if (id <= 0 || !s.get(kBelge, id)) {
        id = s.nextId(kBelge);
        b["id"] = id;
    } else {
        JsonObject merged = *s.get(kBelge, id);
        for (const auto &kv : b)
            merged[kv.key()] = kv.value();
        b = std::move(merged);
    }
    if (textIn(b, "fisNo").trimmed().isEmpty())
        b["fisNo"] = json::fromQString(
            s.nextDocumentNumber(seri(intIn(b, "islemTur").value_or(1)), {}, int(intIn(b, "fisTur").value_or(0))));
    // e-document kind of an invoice: paper unless the switch was on (e-invoice for an e-invoice account).
    if (intIn(b, "islemTur") == 2) {
        const auto cari = s.get(u"Cari"_s, intIn(b, "cariId").value_or(0));
        const bool ebelge = truthy(b.if_contains("ebelge"));
        b["etipi"] = !ebelge ? 0 : cari && intIn(*cari, "cariEfatura") == 1 ? 1 : 2;
    }
    QList<qint64> eski;
    for (const Json &l : s.linesOf(kBelge, id))
        eski.append(rowId(l.as_object()));
    for (qint64 lineId : eski)
        s.remove(kSatir, lineId);
    for (const Json &l : lines) {
        if (!l.is_object())
            continue;
        JsonObject line = l.as_object();
        line["id"] = eski.contains(rowId(line)) ? line["id"] : Json(0);
        line["fisId"] = id;
        s.save(kSatir, std::move(line));
    }
    return s.save(kBelge, std::move(b));
}

JsonObject kayitCevabi(const DemoStore &s, const JsonObject &b)
{
    return JsonObject { { "fisBaslik", b }, { "fisDetaylar", s.linesOf(kBelge, rowId(b)) } };
}

// The save envelope: its header and lines (lines made new: "id" 0); nothing without a header.
struct Zarf {
    JsonObject baslik;
    JsonArray satirlar;
};
std::optional<Zarf> zarfOku(const Request &request, bool yeniSatirlar)
{
    const Json body = request.json();
    const Json *baslik = json::member(body, "fisBaslik");
    const Json *detaylar = json::member(body, "fisDetaylar");
    if (!baslik || !baslik->is_object())
        return std::nullopt;
    Zarf z { baslik->as_object(), {} };
    if (detaylar && detaylar->is_array()) {
        for (const Json &l : detaylar->as_array()) {
            if (!l.is_object())
                continue;
            JsonObject line = l.as_object();
            if (yeniSatirlar)
                line["id"] = 0;
            z.satirlar.push_back(std::move(line));
        }
    }
    return z;
}

Reply kaydet(DemoStore &s, const Request &request, qint64 islemTur)
{
    auto z = zarfOku(request, false);
    if (!z)
        return refused(u"Geçersiz kayıt."_s);
    const JsonArray &lines = z->satirlar;
    JsonObject b = std::move(z->baslik);
    const qint64 id = rowId(b);
    if (id > 0) {
        const auto stored = s.get(kBelge, id);
        if (!stored || intIn(*stored, "islemTur") != islemTur)
            return notFound();
    }
    b["islemTur"] = islemTur;
    if (const auto message = belgeReddi(s, b, lines))
        return refused(*message);
    return Reply::envelope(kayitCevabi(s, belgeKaydet(s, std::move(b), lines)));
}

Reply yukle(const DemoStore &s, const Request &request, qint64 islemTur)
{
    const qint64 id = intIn(request.json(), "id").value_or(0);
    const auto row = s.readRow(kBelge, id);
    if (!row || intIn(*row, "islemTur") != islemTur)
        return refused(u"Belge bulunamadı."_s);
    JsonObject baslik = *row;
    baslik["turu"] = uye(baslik, "fisTur");
    if (intIn(baslik, "fisTur") == 15)
        baslik["hedefDepoAdi"] = json::fromQString(depoAdi(s, intIn(baslik, "hedefDepoId").value_or(0)));
    if (!baslik.contains("etipi"))
        baslik["etipi"] = 0;
    JsonArray detaylar;
    for (const Json &l : s.linesOf(kBelge, id)) {
        JsonObject line = l.as_object();
        line["birimAciklamasi"] = uye(line, "birimAdi"); // the statement's name for the unit
        detaylar.push_back(std::move(line));
    }
    return Reply::envelope(JsonObject { { "baslik", std::move(baslik) }, { "detaylar", std::move(detaylar) } });
}

// An invoice of a dispatch note: the account only (the note moved the stock); the note is marked
// invoiced with the invoice's id and number.
Reply irsaliyedenFatura(DemoStore &s, const Request &request)
{
    auto z = zarfOku(request, true);
    if (!z)
        return refused(u"Geçersiz kayıt."_s);
    const JsonObject &gelen = z->baslik;
    auto irsaliye = s.get(kBelge, intIn(gelen, "irsaliyeId").value_or(0));
    if (!irsaliye || intIn(*irsaliye, "islemTur") != 1 || stokFisi(intIn(*irsaliye, "fisTur").value_or(0)))
        return refused(u"İrsaliye bulunamadı."_s);
    if (intIn(*irsaliye, "bagliFaturaId").value_or(0) > 0)
        return refused(u"İrsaliye zaten faturalandı."_s);
    JsonObject b = gelen;
    b["id"] = 0;
    b["islemTur"] = 2;
    b["irsaliyeId"] = rowId(*irsaliye);
    b["irsaliyeNo"] = uye(*irsaliye, "fisNo");
    const JsonArray &lines = z->satirlar;
    if (const auto message = belgeReddi(s, b, lines))
        return refused(*message);
    const JsonObject fatura = belgeKaydet(s, std::move(b), lines);
    (*irsaliye)["bagliFaturaId"] = rowId(fatura);
    (*irsaliye)["faturaNo"] = uye(fatura, "fisNo");
    s.save(kBelge, *irsaliye);
    return Reply::envelope(kayitCevabi(s, fatura));
}

// A transfer voucher (kind 15): out of the source warehouse, into the target.
Reply ambarTransferi(DemoStore &s, const Request &request)
{
    auto z = zarfOku(request, false);
    if (!z)
        return refused(u"Geçersiz kayıt."_s);
    JsonObject b = std::move(z->baslik);
    const qint64 id = rowId(b);
    if (id > 0) {
        const auto stored = s.get(kBelge, id);
        if (!stored || intIn(*stored, "fisTur") != 15)
            return notFound();
    }
    const qint64 kaynak = intIn(b, "kaynakDepoId").value_or(0), hedef = intIn(b, "hedefDepoId").value_or(0);
    if (kaynak <= 0 || hedef <= 0 || !s.get(u"Depo"_s, kaynak) || !s.get(u"Depo"_s, hedef))
        return refused(u"Kaynak ve hedef depo seçilmelidir."_s);
    if (kaynak == hedef)
        return refused(u"Kaynak ve hedef depo aynı olamaz."_s);
    b["islemTur"] = 1;
    b["fisTur"] = 15;
    b["depoId"] = kaynak;
    const JsonArray &lines = z->satirlar;
    if (const auto message = belgeReddi(s, b, lines))
        return refused(*message);
    return Reply::envelope(kayitCevabi(s, belgeKaydet(s, std::move(b), lines)));
}

Reply siparistenBelge(DemoStore &s, const Request &request)
{
    const qint64 belgeTur = QUrlQuery(request.query).queryItemValue(u"belgeTur"_s).toLongLong();
    if (belgeTur != 1 && belgeTur != 2)
        return refused(u"Belge türü geçersiz."_s);
    auto z = zarfOku(request, true);
    if (!z)
        return refused(u"Geçersiz kayıt."_s);
    const JsonObject &gelen = z->baslik;
    auto siparis = s.get(kBelge, rowId(gelen));
    if (!siparis || intIn(*siparis, "islemTur") != 3)
        return refused(u"Sipariş bulunamadı."_s);
    if (textIn(*siparis, "sevkDurumu") == u"Sevkedildi"_s)
        return refused(u"Sipariş zaten sevkedildi."_s);
    JsonObject b = gelen;
    b["id"] = 0;
    b["islemTur"] = belgeTur == 2 ? 2 : 1;
    b["fisTur"] = intIn(gelen, "fisTur").value_or(intIn(*siparis, "fisTur").value_or(2)) == 1 ? 1 : 8;
    b["durum"] = nullptr;
    b["siparisId"] = rowId(*siparis);
    const JsonArray &lines = z->satirlar;
    if (const auto message = belgeReddi(s, b, lines))
        return refused(*message);
    const JsonObject yeni = belgeKaydet(s, std::move(b), lines);
    (*siparis)["sevkDurumu"] = "Sevkedildi";
    (*siparis)["faturaNo"] = uye(yeni, "fisNo");
    (*siparis)["bagliFaturaId"] = rowId(yeni);
    s.save(kBelge, *siparis);
    return Reply::envelope(kayitCevabi(s, yeni));
}

// ---- the four lists ----

enum class Liste { fatura, siparis, irsaliye, stokFisi };

// The kinds a list's "fisTur" stands for: a direction takes its returns (and retail) along.
bool turUyar(Liste liste, qint64 istenen, qint64 fisTur)
{
    if (liste == Liste::stokFisi)
        return stokFisi(fisTur) && (istenen == -1 || istenen == fisTur);
    if (stokFisi(fisTur))
        return false;
    if (istenen == -1 || liste == Liste::siparis)
        return istenen == -1 || istenen == fisTur;
    if (istenen == 8)
        return fisTur == 8 || fisTur == 7 || fisTur == 3;
    if (istenen == 1)
        return fisTur == 1 || fisTur == 2;
    return istenen == fisTur;
}

std::optional<QDateTime> tarihIn(const Json &body, std::string_view key)
{
    const Json *v = json::member(body, key);
    if (!v || !v->is_string())
        return std::nullopt;
    const QDateTime d = QDateTime::fromString(json::toQString(v->as_string()), Qt::ISODateWithMs);
    return d.isValid() ? std::optional<QDateTime>(d) : std::nullopt;
}

// -1 (or missing) lets every row through.
bool esit(const Json &body, std::string_view key, qint64 value)
{
    const auto wanted = intIn(body, key);
    return !wanted || *wanted == -1 || *wanted == value;
}

qint64 kaynakDepo(const JsonObject &b)
{
    return intIn(b, "fisTur") == 15 ? intIn(b, "kaynakDepoId").value_or(intIn(b, "depoId").value_or(0))
                                    : intIn(b, "depoId").value_or(0);
}

// A header as the lists show it: the kind's text, the account and warehouse names, "Toplam" the
// amount after discounts before VAT.
JsonObject listeSatiri(const DemoStore &s, JsonObject b, Liste liste)
{
    const qint64 islemTur = intIn(b, "islemTur").value_or(1);
    const qint64 fisTur = intIn(b, "fisTur").value_or(0);
    b["turu"] = fisTur;
    b["turAciklamasi"] = json::fromQString(turAciklamasi(islemTur, fisTur));
    b["Toplam"] = round2(realIn(b, "araToplam") - realIn(b, "indirimToplam"));
    b.erase("toplam");
    if (fisTur == 15) {
        b["depoAdi"] = json::fromQString(depoAdi(s, kaynakDepo(b)));
        b["hedefDepoAdi"] = json::fromQString(depoAdi(s, intIn(b, "hedefDepoId").value_or(0)));
    }
    if (liste == Liste::siparis) {
        b["siparisId"] = rowId(b);
        b["fisTurAciklama"] = b["turAciklamasi"];
        if (!b.contains("durum") || b["durum"].is_null())
            b["durum"] = 0;
    }
    if (liste == Liste::fatura) {
        for (const char *k : { "etipi", "gonderimDurumu" })
            if (!b.contains(k) || b[k].is_null())
                b[k] = 0;
        for (const char *k : { "ettn", "resmiBelgeNo" })
            if (!b.contains(k) || b[k].is_null())
                b[k] = "";
    }
    if (liste == Liste::irsaliye || liste == Liste::stokFisi) {
        if (!b.contains("bagliFaturaId") || b["bagliFaturaId"].is_null())
            b["bagliFaturaId"] = 0;
    }
    return b;
}

bool listeFiltresi(const Json &body, const JsonObject &b, Liste liste)
{
    const qint64 fisTur = intIn(b, "fisTur").value_or(0);
    if (!turUyar(liste, intIn(body, "fisTur").value_or(-1), fisTur))
        return false;
    if (!esit(body, "cariId", intIn(b, "cariId").value_or(0)) || !esit(body, "depoId", kaynakDepo(b)))
        return false;
    if (!esit(body, "hedefDepoId", intIn(b, "hedefDepoId").value_or(0)))
        return false;
    if (liste == Liste::fatura) {
        if (truthy(json::member(body, "sadeceresmi")) && intIn(b, "etipi").value_or(0) == 0)
            return false;
        if (!esit(body, "gonderimDurumu", intIn(b, "gonderimDurumu").value_or(0)))
            return false;
    }
    if (liste == Liste::siparis && !esit(body, "durum", intIn(b, "durum").value_or(0)))
        return false;
    if (liste == Liste::irsaliye) {
        const auto f = intIn(body, "faturalandi");
        if (f && *f != -1 && (*f == 1) != (intIn(b, "bagliFaturaId").value_or(0) > 0))
            return false;
    }
    const QDateTime tarih = QDateTime::fromString(textIn(b, "tarih"), Qt::ISODateWithMs);
    if (const auto t1 = tarihIn(body, "tarih1"); t1 && tarih < *t1)
        return false;
    // An end date counts its whole day.
    if (const auto t2 = tarihIn(body, "tarih2"); t2 && tarih.date() > t2->date())
        return false;
    const double tutar = realIn(b, "netToplam");
    const double min = realIn(body, "tutarMin"), max = realIn(body, "tutarMax");
    if ((min >= 0 && json::member(body, "tutarMin") && tutar < min) || (max >= 0 && json::member(body, "tutarMax") && tutar > max))
        return false;
    const QString aranan = fold(json::stringOr(body, "aranan").trimmed());
    if (aranan.isEmpty())
        return true;
    for (const char *k : { "fisNo", "belgeNo", "cariUnvani", "cariKodu", "aciklama", "ozelKod", "depoAdi" })
        if (fold(textIn(b, k)).contains(aranan))
            return true;
    return false;
}

qint64 listeAilesi(Liste liste)
{
    return liste == Liste::fatura ? 2 : liste == Liste::siparis ? 3 : 1;
}

Reply listele(const DemoStore &s, const Request &request, Liste liste)
{
    const Json body = request.json();
    JsonArray out;
    for (const Json &r : s.read(kBelge, body)) {
        const JsonObject &b = r.as_object();
        if (intIn(b, "islemTur") != listeAilesi(liste))
            continue;
        JsonObject row = listeSatiri(s, b, liste);
        if (listeFiltresi(body, row, liste))
            out.push_back(std::move(row));
    }
    std::stable_sort(out.begin(), out.end(), [](const Json &a, const Json &b) {
        return textIn(a.as_object(), "tarih") > textIn(b.as_object(), "tarih");
    });
    return Reply::envelope(out);
}

// Deletes take the postings along; an invoiced note or voucher and a shipped order stay. A document
// made from a note or an order gives it back its open state.
Reply sil(DemoStore &s, const Request &request, qint64 islemTur)
{
    const qint64 id = intIn(request.json(), "id").value_or(0);
    const auto b = s.get(kBelge, id);
    if (!b || intIn(*b, "islemTur") != islemTur)
        return deleteReply(false, u"Kayıt bulunamadı."_s);
    if (islemTur == 1 && intIn(*b, "bagliFaturaId").value_or(0) > 0)
        return deleteReply(false, u"Faturalandığı için silmeye izin verilmemektedir."_s);
    if (islemTur == 3 && textIn(*b, "sevkDurumu") == u"Sevkedildi"_s)
        return deleteReply(false, u"Sevk edilen siparişler silinemez."_s);
    for (const char *kaynak : { "irsaliyeId", "siparisId" }) {
        if (auto k = s.get(kBelge, intIn(*b, kaynak).value_or(0)); k && intIn(*k, "bagliFaturaId") == id) {
            (*k)["bagliFaturaId"] = 0;
            (*k)["faturaNo"] = nullptr;
            if (kaynak == std::string_view("siparisId"))
                (*k)["sevkDurumu"] = "";
            s.save(kBelge, *k);
        }
    }
    s.remove(kBelge, id);
    return deleteReply(true, u"Kayıt silindi."_s);
}

Reply durumDegistir(DemoStore &s, const Request &request)
{
    const Json body = request.json();
    auto b = s.get(kBelge, intIn(body, "id").value_or(0));
    if (!b || intIn(*b, "islemTur") != 3)
        return notFound();
    const auto durum = intIn(body, "durum");
    if (!durum || *durum < 0 || *durum > 3)
        return refused(u"Onay durumu geçersiz."_s);
    if (textIn(*b, "sevkDurumu") == u"Sevkedildi"_s)
        return refused(u"Sevk edilen siparişler için onay bilgisi değiştirilemez."_s);
    (*b)["durum"] = *durum;
    s.save(kBelge, *b);
    return Reply::envelope(true);
}

} // namespace

void belgeRoutes(DemoStore &store)
{
    DemoStore *s = &store;
    store.registerEntity(kBelge, {})
        .lines({ .table = kSatir, .link = u"fisId"_s })
        .join(u"cariId"_s, u"Cari"_s, { u"cariKodu"_s, u"cariUnvani"_s })
        .join(u"depoId"_s, u"Depo"_s, { u"depoAdi"_s })
        .postsTo(u"CariHareket"_s, cariHareketi)
        .postsTo(u"StokHareket"_s, stokHareketleri);

    const struct {
        qint64 islemTur;
        QString kayit, yukleme;
    } aileler[] = { { 1, u"/Belge/IrsaliyeOlustur"_s, u"/Belge/IrsaliyeveDetaylari"_s },
        { 2, u"/Belge/FaturaOlustur"_s, u"/Belge/FaturaveDetaylari"_s },
        { 3, u"/Belge/SiparisOlustur"_s, u"/Belge/SiparisveDetaylari"_s } };
    for (const auto &a : aileler) {
        const qint64 tur = a.islemTur;
        store.addOperation(a.kayit, [s, tur](const Request &r) { return kaydet(*s, r, tur); });
        store.addOperation(a.yukleme, [s, tur](const Request &r) { return yukle(*s, r, tur); });
    }
    const struct {
        Liste liste;
        QString yol;
    } listeler[] = { { Liste::fatura, u"/Belge/FaturaListesi"_s }, { Liste::siparis, u"/Belge/SiparisListesi"_s },
        { Liste::irsaliye, u"/Belge/IrsaliyeListesi"_s }, { Liste::stokFisi, u"/Belge/StokFisleri"_s } };
    for (const auto &l : listeler) {
        const Liste liste = l.liste;
        store.addOperation(l.yol, [s, liste](const Request &r) { return listele(*s, r, liste); });
    }
    store.addOperation(u"/Belge/FaturaSil"_s, [s](const Request &r) { return sil(*s, r, 2); });
    store.addOperation(u"/Belge/IrsaliyeSil"_s, [s](const Request &r) { return sil(*s, r, 1); });
    store.addOperation(u"/Belge/SiparisSil"_s, [s](const Request &r) { return sil(*s, r, 3); });
    store.addOperation(u"/Belge/FaturaOlusturIrsaliyeden"_s, [s](const Request &r) { return irsaliyedenFatura(*s, r); });
    store.addOperation(u"/Belge/AmbarTransferiOlustur"_s, [s](const Request &r) { return ambarTransferi(*s, r); });
    store.addOperation(u"/Belge/SiparisDurumDegistir"_s, [s](const Request &r) { return durumDegistir(*s, r); });
    store.addOperation(u"/Belge/SiparistenBelgeOlustur"_s, [s](const Request &r) { return siparistenBelge(*s, r); });
    store.addOperation(u"/Belge/PdfOlustur"_s, pdfOlusturReply);
    store.addOperation(u"/Belge/PdfOlusturV2"_s, pdfOlusturReply);
}

} // namespace servis
