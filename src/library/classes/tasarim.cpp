/*
 * Turns a stored HTML design and a record into a finished page, then into a PDF that is shared or
 * printed. The public coroutines pick a design, gather the account and logo where the form needs
 * them, build a table from token names to formatted text, and hand both to one replacement
 * routine. Table builders read the record through null-tolerant lookups, so a gap in the data
 * prints as a blank or a default rather than stopping the form. An empty optional ends each chain
 * early, and callers pass it on without a message of their own. Trade documents and vouchers end
 * in the share sheet, the service form in the print dialog.
 */
#include "library/classes/tasarim.h"

#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/print.logo.h"
#include "library/classes/static.h"
#include "library/classes/tasarim.back.h"
#include "platform/platform.h"
#include "platform/printing.h"
#include "platform/share.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString kIsaret = u":PIM:"_s;

// Folds a JSON null into "missing", so callers test one pointer. The result points into the map
// and is valid only while that map lives; keep the map in a named variable when the pointer is
// used later.
const Json *uye(const Json &map, std::string_view key)
{
    const Json *v = json::member(map, key);
    return v && !v->is_null() ? v : nullptr;
}

// The first key, else the second when the first is missing or null.
const Json *uyeYoksa(const Json &map, std::string_view key, std::string_view yedek)
{
    // Only a missing or null first key gives way. An empty string counts as present: with
    // "turAciklamasi" as "" and "fisTurAciklama" filled, the empty text is what prints.
    const Json *v = uye(map, key);
    return v ? v : uye(map, yedek);
}

// Reads a number from a JSON number or from numeric text, and answers 0 for whatever cannot be
// read, so formatting code needs no error path.
double sayiOku(const Json *value)
{
    if (!value)
        return 0;
    if (auto n = json::numberOf(*value))
        return std::isfinite(*n) ? *n : 0.0;
    bool ok = false;
    const double d = json::textOf(*value).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0.0;
}

// An absent field becomes empty text. It still belongs in the table under its token, since a token
// without an entry would be left standing in the page.
QString metinOr(const std::optional<QString> &value)
{
    return value.value_or(QString());
}

// Gives the account as JSON so that its fields can be read by key in the same way as the document
// header. No account becomes a JSON null.
Json cariJson(const std::optional<TblCariKart> &cari)
{
    return cari ? cari->toJson() : Json(nullptr);
}

// The design of a module and its text; nothing when there is none to print.
struct SecilenTasarim {
    // The whole design record, kept beside the text because the paper width is read from it later.
    JsonObject tasarim;
    // Not empty in a value that tasarimAl returns.
    QString metin;
};

// Separates two ways of ending without a design: a failed or cancelled choice returns quietly,
// while a missing or blank design is reported to the user first. Callers can therefore stop on
// nullopt without showing anything.
QCoro::Task<std::optional<SecilenTasarim>> tasarimAl(int modul, bool eskiAnahtar)
{
    using Durum = Ortak::TasarimSecimi::Durum;
    const Ortak::TasarimSecimi secim = co_await Ortak().tasarimSec(modul, -1);
    if (secim.durum == Durum::hata || secim.durum == Durum::iptal)
        co_return std::nullopt;
    // A named copy, because the pointer taken from it on the next line must stay valid until the
    // text has been read.
    const Json design = secim.tasarim;
    const Json *text = uye(design, "tasarimHtml");
    // The second key is tried only when the caller allows it and "tasarimHtml" is missing or null.
    // Vouchers and the service form allow it, trade documents do not. An empty "tasarimHtml" is
    // not replaced and ends in the alert below.
    if (!text && eskiAnahtar)
        text = uye(design, "tasarim");
    // A value that is not a string counts as no text, which leads to the same alert as a blank
    // design.
    const QString metin = text && text->is_string() ? json::toQString(text->get_string()) : QString();
    if (secim.durum == Durum::yok || metin.isEmpty()) {
        co_await NuvDialogs::showAlert(u"Uyarı"_s, u"Tasarım bulunamadı"_s);
        co_return std::nullopt;
    }
    co_return SecilenTasarim {secim.tasarim, metin};
}

QCoro::Task<std::optional<TblCariKart>> cariAl(std::optional<qint64> id)
{
    // An absent id and ids below 1 mean the record has no account, so no request is made. The form
    // is still printed, with blank account fields.
    if (!id || *id < 1)
        co_return std::nullopt;
    co_return co_await Ortak().cariGetirId(*id);
}

// Last step for trade documents and vouchers: renders the page and passes the bytes to the
// platform's share function. Without a PDF it ends with nothing shared.
QCoro::Task<void> paylas(QString html)
{
    // Calls whose arguments own data are made before the co_await (g++ 12 destroys the arguments of
    // a call inside a co_await expression twice).
    auto pdfTask = Tasarim::pdfOlustur(html);
    const std::optional<QByteArray> pdf = co_await std::move(pdfTask);
    if (pdf) {
        auto shareTask = platform::share().shareFile(Tasarim::kPaylasimAdi, *pdf);
        co_await std::move(shareTask);
    }
}

// Fills the line template once per line and joins the results in array order. The function pointer
// supplies the table, which lets trade documents and the service form share this loop.
QString satirlariDoldur(const QString &sablon, const JsonArray &satirlar,
    Tasarim::Degerler (*degerler)(const Json &, int))
{
    QString out;
    int no = 0;
    // The counter is raised before use, so the first line gets number 1. It follows the position
    // in the array, not a number stored in the line.
    for (const Json &line : satirlar)
        out += Tasarim::doldur(sablon, degerler(line, ++no));
    return out;
}

} // namespace

// --- design text ---

Tasarim::Parcalar Tasarim::parcala(const QString &tasarim)
{
    // split returns at least one piece, so taking the first and last is valid even for an empty
    // text. Without the marker both are the whole design; with two or more markers the middle
    // pieces are dropped.
    const QStringList pieces = tasarim.split(kIsaret);
    return {pieces.constFirst(), pieces.constLast()};
}

QString Tasarim::htmlKacis(const QString &metin)
{
    QString out;
    out.reserve(metin.size());
    // Each input character is looked at once and the entities go to a separate string, so the
    // ampersand that begins an entity is not escaped a second time. Single quotes are covered too,
    // which keeps values intact inside attributes quoted either way.
    for (QChar c : metin) {
        switch (c.unicode()) {
        case u'&':
            out += u"&amp;"_s;
            break;
        case u'<':
            out += u"&lt;"_s;
            break;
        case u'>':
            out += u"&gt;"_s;
            break;
        case u'"':
            out += u"&quot;"_s;
            break;
        case u'\'':
            out += u"&#39;"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Walks the text from one "#" to the next and treats what lies between two of them as a candidate
// name. Names must match exactly, including case and spaces. Output is only appended to, and the
// scan position moves only through the template.
QString Tasarim::doldur(const QString &metin, const Degerler &degerler, const QString *kalemler)
{
    QString out;
    out.reserve(metin.size());
    qsizetype i = 0;
    while (i < metin.size()) {
        const qsizetype start = metin.indexOf(u'#', i);
        // No further "#" means the rest is plain text.
        if (start < 0) {
            out += QStringView(metin).mid(i);
            break;
        }
        out += QStringView(metin).mid(i, start - i);
        const qsizetype end = metin.indexOf(u'#', start + 1);
        // A lone "#" with no partner cannot open a token, so it is copied together with the rest.
        if (end < 0) {
            out += QStringView(metin).mid(start);
            break;
        }
        const QString name = metin.mid(start + 1, end - start - 1);
        // Tested before the table because this text is already HTML built from escaped values;
        // escaping it would print the tags as text. With a null pointer the name is looked up like
        // any other.
        if (kalemler && name == u"kalemler") {
            out += *kalemler;
            i = end + 1;
        } else if (auto it = degerler.constFind(name); it != degerler.constEnd()) {
            out += htmlKacis(*it);
            i = end + 1;
        } else {
            // Not a token: keep the "#" and look again from the next one.
            out += u'#';
            // Moves past one character only, since the "#" that closed this candidate may open a
            // real token. In "color:#fff;#FisNo#" the first candidate is "fff;", which is unknown;
            // the scan resumes at "fff;", copies it, and then finds "#FisNo#". Skipping to the end
            // would lose that token.
            i = start + 1;
        }
    }
    return out;
}

// --- value formats ---

QString Tasarim::metin(const Json *value)
{
    if (!value || value->is_null())
        return QString();
    return json::textOf(*value);
}

// A missing value is passed on as a JSON null, leaving it to the shared money formatter to decide
// how that looks.
QString Tasarim::para(const Json *value)
{
    return Ortak::formatMoney(value ? *value : Json(nullptr));
}

QString Tasarim::tarih(const Json *value)
{
    return Ortak::formatDatetime(value ? *value : Json(nullptr));
}

// Goes through sayiOku, so numeric text is accepted and a missing value counts as 0, where metin
// would give a blank. 12.9 becomes 12 and -3.7 becomes -3.
QString Tasarim::tam(const Json *value)
{
    return json::numberText(std::trunc(sayiOku(value)));
}

QString Tasarim::currencySymbol(const Json *value)
{
    // The code may arrive as a number or as text and is cut to an integer first, so 20 and "20"
    // both give the euro sign. Missing, unreadable or unlisted codes fall to the lira.
    switch (json::truncatedInt(sayiOku(value)).value_or(0)) {
    case 1:
        return u"$"_s;
    case 20:
        return u"€"_s;
    default:
        return u"₺"_s;
    }
}

QString Tasarim::logoSrc(const QImage &logo)
{
    if (logo.isNull())
        return QString();
    QByteArray png;
    // The buffer writes straight into png, which must therefore outlive it.
    QBuffer target(&png);
    target.open(QIODevice::WriteOnly);
    if (!logo.save(&target, "PNG") || png.isEmpty())
        return QString();
    // Embedding the image means the page needs no separate fetch for it. The base64 alphabet has
    // none of the characters htmlKacis replaces, so the address passes through doldur unchanged.
    return u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64());
}

QCoro::Task<QString> Tasarim::logoSrcGetir()
{
    // The setting is checked first, so a firm without a logo does not start the decoding and gets
    // an empty address.
    const Json *logo = Static::genelAyarlar().if_contains("FirmaLogo");
    if (!logo || !logo->is_string())
        co_return QString();
    PrintLogo &kept = PrintLogo::shared();
    // prepare must be awaited before ready is asked. ready can still answer null, and the form is
    // then printed without a logo.
    co_await kept.prepare();
    const PrintLogo::Printed *printed = kept.ready();
    co_return printed ? printed->src : QString();
}

// --- trade documents ---

Tasarim::Degerler Tasarim::belgeSayfaDegerleri(const Json &h, const std::optional<TblCariKart> &cari, const QString &logo)
{
    const Json c = cariJson(cari);
    // The balance on the page is debit minus credit, each counted as 0 when absent: 1500 and 400
    // print as 1100. The vouchers use the account's own bakiye field instead.
    const double borc = cari ? cari->borc.value_or(0) : 0;
    const double alacak = cari ? cari->alacak.value_or(0) : 0;
    const Json *vergiNo = uye(c, "cariVergiNo");
    // Checks for empty text as well as for a missing key, which uyeYoksa would not do. An account
    // with an empty "cariVergiNo" therefore prints its "cariTckNo" under "FirmaVn".
    const bool vergiNoVar = vergiNo && !metin(vergiNo).isEmpty();
    // Only the value 1 prints as cancelled; a missing key or another value prints as active.
    const Json *iptal = uye(h, "iptal");
    // Keep an entry even where its value is often missing: an entry with empty text removes the
    // token from the page, while a name absent from this table is printed literally, "#" signs
    // included.
    return {
        {u"FirmaUnvan"_s, Static::firmaUnvan()},
        {u"FirmaLogoUrl"_s, logo},
        {u"Ekleyen"_s, Ortak::kullaniciAdi()},
        {u"EkleyenTel"_s, Ortak::kullaniciGsm()},
        {u"EkleyenMail"_s, Ortak::kullaniciMail()},
        {u"Id"_s, metin(uye(h, "id"))},
        {u"FisNo"_s, metin(uye(h, "fisNo"))},
        {u"BelgeNo"_s, metin(uye(h, "belgeNo"))},
        {u"OzelKod"_s, metin(uye(h, "ozelKod"))},
        {u"YetkiKodu"_s, metin(uye(h, "yetkiKodu"))},
        {u"Tarih"_s, tarih(uye(h, "tarih"))},
        {u"DuzenlemeTarihi"_s, tarih(uye(h, "duzenlemeTarihi"))},
        {u"FisTuru"_s, metin(uyeYoksa(h, "turAciklamasi", "fisTurAciklama"))},
        {u"Tipi"_s, metin(uye(h, "tipi"))},
        {u"ETipi"_s, metin(uye(h, "etipi"))},
        {u"Turu"_s, metin(uye(h, "turu"))},
        {u"Durumu"_s, metin(uye(h, "durumu"))},
        {u"IptalDurumu"_s, iptal && json::intOf(*iptal) == 1 ? u"İptal"_s : u"Aktif"_s},
        {u"IptalAciklama"_s, metin(uye(h, "iptalAciklama"))},
        {u"Guid"_s, metin(uye(h, "guid"))},
        {u"CariId"_s, metin(uye(h, "cariId"))},
        {u"CariKodu"_s, metin(uye(c, "cariKodu"))},
        {u"CariUnvani"_s, metin(uye(c, "cariUnvani"))},
        {u"CariOzelKod"_s, metin(uye(c, "cariOzelKod"))},
        {u"SonBakiye"_s, Ortak::formatMoney(borc - alacak)},
        {u"Adres1"_s, metin(uye(c, "cariAdres"))},
        {u"Sehir"_s, metin(uye(c, "cariSehir"))},
        {u"Ilce"_s, metin(uye(c, "cariIlce"))},
        {u"Telefon"_s, metin(uye(c, "cariTelefon"))},
        {u"FirmaVd"_s, metin(uye(c, "cariVergiDairesi"))},
        {u"FirmaVn"_s, vergiNoVar ? metin(vergiNo) : metin(uye(c, "cariTckNo"))},
        {u"DepoId"_s, metin(uye(h, "depoId"))},
        {u"Depo"_s, metin(uye(h, "depoAdi"))},
        // The target warehouse; older answers name only "kaynakDepoName".
        {u"HedefDepo"_s, metin(uyeYoksa(h, "hedefDepoAdi", "kaynakDepoName"))},
        {u"OdemePlani"_s, metin(uye(h, "odemePlani"))},
        {u"DovizTuru"_s, currencySymbol(uye(h, "dovizTipi"))},
        {u"DovizKuru"_s, para(uye(h, "dovizKuru"))},
        {u"SatisElemani"_s, metin(uye(h, "satisElemani"))},
        {u"Aciklama"_s, metin(uye(h, "aciklama"))},
        {u"Aciklama1"_s, metin(uye(h, "genexp1"))},
        {u"Aciklama2"_s, metin(uye(h, "genexp2"))},
        {u"Aciklama3"_s, metin(uye(h, "genexp3"))},
        {u"Toplam"_s, para(uye(h, "toplam"))},
        {u"AraToplam"_s, para(uye(h, "araToplam"))},
        {u"KdvToplam"_s, para(uye(h, "kdvToplam"))},
        {u"EkVergiToplam"_s, para(uye(h, "ekVergiToplam"))},
        {u"IndirimToplam"_s, para(uye(h, "indirimToplam"))},
        {u"NetToplam"_s, para(uye(h, "netToplam"))},
        {u"TevkifatToplam"_s, para(uye(h, "tevkifatToplam"))},
    };
}

Tasarim::Degerler Tasarim::belgeSatirDegerleri(const Json &s, int siraNo)
{
    // These names are matched against the line template only, so "IndirimToplam" here is the
    // line's discount and does not clash with the document total of the same name. "Iskontolar"
    // joins the first three discounts, each cut to a whole number: 10, 5.5 and a missing third
    // show 10, 5 and 0.
    Degerler d {
        {u"SiraNo"_s, QString::number(siraNo)},
        {u"SatirId"_s, metin(uye(s, "id"))},
        {u"SatirNo"_s, metin(uye(s, "satirNo"))},
        {u"StokId"_s, metin(uye(s, "stokId"))},
        {u"StokKodu"_s, metin(uye(s, "stokKodu"))},
        {u"StokAdi"_s, metin(uye(s, "stokAdi"))},
        {u"BirimId"_s, metin(uye(s, "birimId"))},
        {u"BirimAdi"_s, metin(uye(s, "birimAciklamasi"))},
        {u"StokMiktar"_s, para(uye(s, "miktar"))},
        {u"BirimFiyat"_s, para(uye(s, "birimFiyat"))},
        {u"NetFiyat"_s, para(uye(s, "netFiyat"))},
        {u"Maliyet"_s, para(uye(s, "maliyet"))},
        {u"IndirimToplam"_s, para(uye(s, "indirimToplam"))},
        {u"Iskontolar"_s, tam(uye(s, "indirim1")) + u" | "_s + tam(uye(s, "indirim2")) + u" | "_s + tam(uye(s, "indirim3"))},
        {u"SatirToplam"_s, para(uye(s, "toplam"))},
        {u"SatirNetToplam"_s, para(uye(s, "netToplam"))},
        {u"KdvOrani"_s, metin(uye(s, "kdvOrani"))},
        {u"SatirKdvTutar"_s, para(uye(s, "kdvTutari"))},
        {u"EkVergiTutar"_s, para(uye(s, "ekVergiTutari"))},
        {u"TevkifatTutar"_s, para(uye(s, "tevkifatTutari"))},
        {u"SatirDovizTuru"_s, currencySymbol(uye(s, "dovizTuru"))},
        {u"SatirDovizKuru"_s, para(uye(s, "dovizKuru"))},
        {u"DovizliBirimFiyat"_s, para(uye(s, "dovizliBirimFiyat"))},
        {u"SatirDepo"_s, metin(uye(s, "depoAdi"))},
        {u"SatirHedefDepo"_s, metin(uye(s, "hedefDepoAdi"))},
        {u"GirisCikisTur"_s, metin(uye(s, "gcaciklama"))},
        {u"FisTurAciklama"_s, metin(uye(s, "fisTurAciklama"))},
        {u"SatirOzelKod"_s, metin(uye(s, "ozelKod"))},
        {u"SatirAciklama"_s, metin(uye(s, "satirAciklamasi"))},
        {u"EkAciklama"_s, metin(uye(s, "ekAciklama"))},
        {u"SeriLotNo"_s, metin(uye(s, "seriLotNo"))},
        {u"SatirGuid"_s, metin(uye(s, "guid"))},
    };
    // Adds "Iskonto1" to "Iskonto6" from "indirim1" to "indirim6". An unused discount shows as 0,
    // not as a blank, because tam reads a missing value as 0.
    for (int i = 1; i <= 6; ++i) {
        const std::string key = "indirim" + std::to_string(i);
        d.insert(u"Iskonto"_s + QString::number(i), tam(uye(s, key)));
    }
    return d;
}

// Does the filling without any request, from data already loaded. The lines are filled first
// because the page takes them as one finished block; with no lines that block is empty and
// "#kalemler#" disappears.
QString Tasarim::belgeDoldur(const QString &tasarim, const Json &baslik, const JsonArray &satirlar,
    const std::optional<TblCariKart> &cari, const QString &logo)
{
    const Parcalar p = parcala(tasarim);
    const QString kalemler = satirlariDoldur(p.satir, satirlar, &belgeSatirDegerleri);
    return doldur(p.sayfa, belgeSayfaDegerleri(baslik, cari, logo), &kalemler);
}

QCoro::Task<std::optional<JsonObject>> Tasarim::belgeTasarimGetirDynamic(JsonObject baslik, JsonArray satirlar, int modul)
{
    // The design comes first, so a cancelled choice costs no account request and no logo decoding.
    const std::optional<SecilenTasarim> design = co_await tasarimAl(modul, false);
    if (!design)
        co_return std::nullopt;
    // A named Json that lives to the end of the coroutine: cariId points into it, and the filling
    // below reads it again after the awaits.
    const Json header = baslik;
    const Json *cariId = uye(header, "cariId");
    // An id that cannot be read as an integer is treated like a missing one, and cariAl then
    // answers without an account.
    const std::optional<qint64> id = cariId ? json::intOf(*cariId) : std::nullopt;
    auto cariTask = cariAl(id);
    const std::optional<TblCariKart> cari = co_await std::move(cariTask);
    const QString logo = co_await logoSrcGetir();
    JsonObject result;
    result["tasarim"] = json::fromQString(belgeDoldur(design->metin, header, satirlar, cari, logo));
    const Json designJson = design->tasarim;
    const Json *genislik = uye(designJson, "genislik");
    // A width of 0 tells the caller that the design names none or that it is not readable as an
    // integer.
    result["kagitGenislik"] = genislik ? json::intOf(*genislik).value_or(0) : 0;
    co_return result;
}

QCoro::Task<void> Tasarim::belgeYazdirDynamic(JsonObject baslik, JsonArray satirlar, int modul)
{
    // The record and its lines are moved, as nothing here needs them afterwards. Of the result
    // only the page text is used; the paper width serves callers that take the filled design
    // directly.
    auto fillTask = belgeTasarimGetirDynamic(std::move(baslik), std::move(satirlar), modul);
    const std::optional<JsonObject> filled = co_await std::move(fillTask);
    if (!filled)
        co_return;
    auto shareTask = paylas(json::stringOr(*filled, "tasarim"));
    co_await std::move(shareTask);
}

// --- vouchers ---

Tasarim::Degerler Tasarim::bankaFisDegerleri(const BankaFisModel &fis, const std::optional<TblCariKart> &cari, const QString &logo)
{
    // Read once, so that the printed date and time belong to the same instant even around
    // midnight. Both are the moment of printing, not the voucher's own date.
    const QDateTime now = platform::clock().now();
    // Taken as the balance with this voucher already counted, so the previous balance is found by
    // subtracting the amount: a balance of 1000 and a voucher of 250 print 750 as previous and
    // 1000 as last. Without an account the balance counts as 0.
    const double bakiye = cari ? cari->bakiye.value_or(0) : 0;
    return {
        {u"FirmaUnvan"_s, Static::firmaUnvan()},
        {u"FirmaLogoUrl"_s, logo},
        {u"Ekleyen"_s, Ortak::kullaniciAdi()},
        {u"EkleyenTel"_s, Ortak::kullaniciGsm()},
        {u"EkleyenMail"_s, Ortak::kullaniciMail()},
        {u"CariBaslik"_s, cari ? metinOr(cari->cariUnvani) : QString()},
        {u"CariUnvani"_s, cari ? metinOr(cari->cariUnvani) : QString()},
        {u"CariKodu"_s, cari ? metinOr(cari->cariKodu) : QString()},
        {u"Tarih"_s, now.toString(u"dd.MM.yyyy"_s)},
        {u"Saat"_s, now.toString(u"HH:mm:ss"_s)},
        {u"TahsilatTuru"_s, TasarimBack::bankaFisTurAdi(fis.fisTur.value_or(0))},
        {u"BankaHesapBilgi"_s, metinOr(fis.bankaHesapAdi)},
        {u"BankaAdi"_s, metinOr(fis.bankaAdi)},
        {u"FisNo"_s, metinOr(fis.fisNo)},
        {u"Aciklama"_s, metinOr(fis.aciklama)},
        {u"Personel"_s, Ortak::kullaniciUnvan()},
        {u"Tutar"_s, Ortak::formatMoney(fis.tutar.value_or(0))},
        {u"OncekiBakiye"_s, Ortak::formatMoney(bakiye - fis.tutar.value_or(0))},
        {u"SonBakiye"_s, Ortak::formatMoney(bakiye)},
        {u"Bakiye"_s, Ortak::formatMoney(bakiye)},
    };
}

// Close to the bank table but not interchangeable with it: the date is the voucher's own, with
// 01.01.1970 when it is absent or invalid, while the time is that of printing. "Ekleyen" takes the
// user's title here, not the name, and there are no bank tokens.
Tasarim::Degerler Tasarim::kasaFisDegerleri(const KasaFisModel &fis, const std::optional<TblCariKart> &cari, const QString &logo)
{
    const double bakiye = cari ? cari->bakiye.value_or(0) : 0;
    return {
        {u"FirmaUnvan"_s, Static::firmaUnvan()},
        {u"FirmaLogoUrl"_s, logo},
        {u"Ekleyen"_s, Ortak::kullaniciUnvan()},
        {u"EkleyenTel"_s, Ortak::kullaniciGsm()},
        {u"EkleyenMail"_s, Ortak::kullaniciMail()},
        {u"CariBaslik"_s, cari ? metinOr(cari->cariUnvani) : QString()},
        {u"CariUnvani"_s, cari ? metinOr(cari->cariUnvani) : QString()},
        {u"CariKodu"_s, cari ? metinOr(cari->cariKodu) : QString()},
        {u"Tarih"_s, (fis.tarih && fis.tarih->isValid() ? *fis.tarih : QDateTime(QDate(1970, 1, 1), QTime(0, 0))).toString(u"dd.MM.yyyy"_s)},
        {u"Saat"_s, platform::clock().now().toString(u"HH:mm:ss"_s)},
        {u"TahsilatTuru"_s, TasarimBack::kasaFisTurAdi(fis.fisTur.value_or(0))},
        {u"FisNo"_s, metinOr(fis.fisNo)},
        {u"Aciklama"_s, metinOr(fis.aciklama)},
        {u"Personel"_s, Ortak::kullaniciUnvan()},
        {u"Tutar"_s, Ortak::formatMoney(fis.tutar.value_or(0))},
        {u"OncekiBakiye"_s, Ortak::formatMoney(bakiye - fis.tutar.value_or(0))},
        {u"SonBakiye"_s, Ortak::formatMoney(bakiye)},
        {u"Bakiye"_s, Ortak::formatMoney(bakiye)},
    };
}

namespace {

// The page part of a voucher form: the voucher (none: nothing is printed), its account, the
// module's design and the firm logo.
template <class Fis>
QCoro::Task<std::optional<QString>> fisFormu(std::optional<Fis> fis, int modul,
    Tasarim::Degerler (*degerler)(const Fis &, const std::optional<TblCariKart> &, const QString &))
{
    // A voucher that did not load ends the form before the account is requested or the user is
    // asked for a design.
    if (!fis)
        co_return std::nullopt;
    auto cariTask = cariAl(fis->cariId);
    const std::optional<TblCariKart> cari = co_await std::move(cariTask);
    const std::optional<SecilenTasarim> design = co_await tasarimAl(modul, true);
    if (!design)
        co_return std::nullopt;
    const QString logo = co_await Tasarim::logoSrcGetir();
    // Only the page piece is used, since a voucher has no lines. No line block is passed, so a
    // "#kalemler#" in such a design would stay in the page as written.
    co_return Tasarim::doldur(Tasarim::parcala(design->metin).sayfa, degerler(*fis, cari, logo));
}

// Shares the filled page when one came.
QCoro::Task<void> sayfayiPaylas(QCoro::Task<std::optional<QString>> fill)
{
    // The fill task is taken by value and awaited here, which lets both voucher kinds share one
    // ending. An empty page means there is nothing to render.
    const std::optional<QString> page = co_await std::move(fill);
    if (page) {
        auto shareTask = paylas(*page);
        co_await std::move(shareTask);
    }
}

} // namespace

QCoro::Task<std::optional<QString>> Tasarim::bankaFisTasarimGetir(qint64 id)
{
    std::optional<BankaFisModel> fis = co_await TasarimBack::bankaFisGetirId(id);
    // The voucher type is deduced from both the model and the table function, so pairing the wrong
    // two does not compile. The module number has no such check and must be kept in step by hand.
    auto task = fisFormu(std::move(fis), 4, &bankaFisDegerleri);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QString>> Tasarim::kasaFisTasarimGetir(qint64 id)
{
    std::optional<KasaFisModel> fis = co_await TasarimBack::kasaFisGetirId(id);
    // Module 5 selects the cash designs, as 4 does the bank ones.
    auto task = fisFormu(std::move(fis), 5, &kasaFisDegerleri);
    co_return co_await std::move(task);
}

QCoro::Task<void> Tasarim::bankaFisYazdir(qint64 id)
{
    // The fill coroutine loads the voucher itself, so the id is all a caller has to supply.
    auto task = sayfayiPaylas(bankaFisTasarimGetir(id));
    co_await std::move(task);
}

QCoro::Task<void> Tasarim::kasaFisYazdir(qint64 id)
{
    auto task = sayfayiPaylas(kasaFisTasarimGetir(id));
    co_await std::move(task);
}

// --- service form ---

Tasarim::Degerler Tasarim::servisSayfaDegerleri(const Json &r, const QString &logo)
{
    // As with the cancelled flag of documents, only 1 counts: a missing warranty value prints
    // "Yok".
    const Json *garanti = uye(r, "garantiDurumu");
    // Formatted once because it is entered under two spellings of the token, with dotless and
    // dotted final i. Designs using either one are filled, so both entries must stay.
    const QString malzeme = para(uye(r, "malzemeToplami"));
    // Customer details come from the service record itself, not from a loaded account. Many tokens
    // have a second key to fall back on; the serial number and the IMEI stand in for each other,
    // so a record holding just one of them fills both places.
    return {
        {u"FirmaUnvan"_s, Static::firmaUnvan()},
        {u"FirmaLogoUrl"_s, logo},
        {u"Ekleyen"_s, Ortak::kullaniciUnvan()},
        {u"EkleyenTel"_s, Ortak::kullaniciGsm()},
        {u"EkleyenMail"_s, Ortak::kullaniciMail()},
        {u"Id"_s, metin(uye(r, "id"))},
        {u"ServisNo"_s, metin(uyeYoksa(r, "servisNo", "fisNo"))},
        {u"FisNo"_s, metin(uye(r, "fisNo"))},
        {u"Tarih"_s, tarih(uye(r, "tarih"))},
        {u"KabulTarihi"_s, tarih(uyeYoksa(r, "kabulTarihi", "tarih"))},
        {u"TahminiTeslimTarihi"_s, tarih(uye(r, "tahminiTeslimTarihi"))},
        {u"TeslimTarihi"_s, tarih(uye(r, "teslimTarihi"))},
        {u"Durumu"_s, metin(uye(r, "durumu"))},
        {u"DurumuAciklama"_s, metin(uyeYoksa(r, "durumuAciklamasi", "durumAdi"))},
        {u"Oncelik"_s, metin(uyeYoksa(r, "oncelik", "oncelikAdi"))},
        {u"Aciklama"_s, metin(uye(r, "aciklama"))},
        {u"OzelKod"_s, metin(uye(r, "ozelKod"))},
        {u"Guid"_s, metin(uye(r, "guid"))},
        {u"CariId"_s, metin(uye(r, "cariId"))},
        {u"CariKodu"_s, metin(uye(r, "cariKodu"))},
        {u"CariUnvani"_s, metin(uyeYoksa(r, "cariUnvani", "cariAdi"))},
        {u"MusteriAdi"_s, metin(uyeYoksa(r, "cariUnvani", "cariAdi"))},
        {u"MusteriTelefon"_s, metin(uyeYoksa(r, "cariTelefon", "telefon"))},
        {u"MusteriMail"_s, metin(uyeYoksa(r, "cariMail", "mail"))},
        {u"MusteriAdres"_s, metin(uyeYoksa(r, "cariAdres", "adres"))},
        {u"VergiDairesi"_s, metin(uye(r, "vergiDairesi"))},
        {u"VergiNo"_s, metin(uye(r, "vergiNo"))},
        {u"UrunCinsi"_s, metin(uyeYoksa(r, "urunAciklamasi", "stokAciklama"))},
        {u"Marka"_s, metin(uye(r, "marka"))},
        {u"Model"_s, metin(uye(r, "model"))},
        {u"SeriNo"_s, metin(uyeYoksa(r, "seriNo", "imei"))},
        {u"Imei"_s, metin(uyeYoksa(r, "imei", "seriNo"))},
        {u"GarantiDurumu"_s, garanti && json::intOf(*garanti) == 1 ? u"Var"_s : u"Yok"_s},
        {u"FizikselDurum"_s, metin(uye(r, "fizikselDurumAciklama"))},
        {u"ArizaAciklamasi"_s, metin(uyeYoksa(r, "musteriSikayeti", "sikayetAciklamasi"))},
        {u"YapilanIslem"_s, metin(uye(r, "sonucAciklama"))},
        {u"Teknisyen"_s, metin(uyeYoksa(r, "teknisyen", "personel"))},
        {u"ServisLokasyonu"_s, metin(uyeYoksa(r, "lokasyon", "servisLokasyonu"))},
        {u"IscilikUcreti"_s, para(uye(r, "iscilikUcreti"))},
        {u"MalzemeToplamı"_s, malzeme},
        {u"MalzemeToplami"_s, malzeme},
        {u"AraToplam"_s, para(uye(r, "araToplam"))},
        {u"KdvToplam"_s, para(uye(r, "kdvToplam"))},
        {u"GenelToplam"_s, para(uyeYoksa(r, "genelToplam", "toplam"))},
        {u"Toplam"_s, para(uye(r, "toplam"))},
        {u"NetToplam"_s, para(uye(r, "netToplam"))},
    };
}

Tasarim::Degerler Tasarim::servisSatirDegerleri(const Json &s, int siraNo)
{
    // A smaller set than for trade documents: a document's line template that uses, say,
    // "#Iskonto1#" would show that token unfilled here.
    return {
        {u"SiraNo"_s, QString::number(siraNo)},
        {u"SatirId"_s, metin(uye(s, "id"))},
        {u"StokKodu"_s, metin(uye(s, "stokKodu"))},
        {u"StokAdi"_s, metin(uyeYoksa(s, "stokAdi", "malzemeAdi"))},
        {u"BirimAdi"_s, metin(uyeYoksa(s, "birimAciklamasi", "birimAdi"))},
        {u"StokMiktar"_s, para(uye(s, "miktar"))},
        {u"BirimFiyat"_s, para(uye(s, "birimFiyat"))},
        {u"KdvOrani"_s, metin(uye(s, "kdvOrani"))},
        {u"SatirKdvTutar"_s, para(uye(s, "kdvTutari"))},
        {u"IndirimToplam"_s, para(uye(s, "indirimToplam"))},
        {u"SatirToplam"_s, para(uye(s, "toplam"))},
        {u"SatirNetToplam"_s, para(uye(s, "netToplam"))},
        {u"SatirAciklama"_s, metin(uyeYoksa(s, "satirAciklamasi", "aciklama"))},
        {u"SatirGuid"_s, metin(uye(s, "guid"))},
    };
}

QCoro::Task<std::optional<QString>> Tasarim::servisTasarimGetir(JsonObject kayit, JsonArray satirlar)
{
    // Asked before the logo is prepared, so cancelling the choice ends the form at once.
    const std::optional<SecilenTasarim> design = co_await tasarimAl(60, true);
    if (!design)
        co_return std::nullopt;
    const QString logo = co_await logoSrcGetir();
    const Parcalar p = parcala(design->metin);
    const QString kalemler = satirlariDoldur(p.satir, satirlar, &servisSatirDegerleri);
    // The temporary Json lasts until this statement is complete, and the table holds copied
    // strings, so no pointer into the record is left behind.
    co_return doldur(p.sayfa, servisSayfaDegerleri(Json(kayit), logo), &kalemler);
}

// Does not go through paylas: the PDF is sent to the print dialog with a fixed page layout instead
// of being shared.
QCoro::Task<void> Tasarim::servisYazdir(JsonObject kayit, JsonArray satirlar)
{
    auto fillTask = servisTasarimGetir(std::move(kayit), std::move(satirlar));
    const std::optional<QString> page = co_await std::move(fillTask);
    if (!page)
        co_return;
    auto pdfTask = pdfOlustur(*page);
    const std::optional<QByteArray> pdf = co_await std::move(pdfTask);
    if (!pdf)
        co_return;
    // The margins are in points, 72 to the inch: 56.69 is 20 mm on each side.
    const QPageLayout a4(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(56.69, 56.69, 56.69, 56.69),
        QPageLayout::Point);
    // The dialog runs on its own; the print is not waited for, but a failure is told.
    QCoro::connect(platform::printing().printPdf(*pdf, kBelgeAdi, a4), qApp, [](const platform::PrintResult &printed) {
        if (!printed.error.isEmpty())
            NuvDialogs::showAlert(u"Hata"_s, printed.error);
    });
}

// --- PDF ---

QCoro::Task<std::optional<QByteArray>> Tasarim::pdfOlustur(QString html)
{
    // The page travels as one JSON string field, already filled; the service only renders it.
    JsonObject body;
    body["html"] = json::fromQString(html);
    const Json answer = co_await PimHttp::instance().httpRequest(u"/Belge/PdfOlusturV5"_s, {.body = body});
    const Json *ro = json::member(answer, "resultObject");
    // An answer without a string in "resultObject" counts as no PDF.
    if (!ro || !ro->is_string())
        co_return std::nullopt;
    // Base64 is plain ASCII, so the conversion to Latin-1 loses nothing of a valid answer.
    const auto bytes = QByteArray::fromBase64Encoding(json::toQString(ro->get_string()).toLatin1());
    // Empty bytes are treated as a failure too, so a caller that gets a value has something to
    // share or print.
    if (!bytes || (*bytes).isEmpty())
        co_return std::nullopt;
    co_return *bytes;
}
