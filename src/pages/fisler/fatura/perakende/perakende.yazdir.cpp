/*
 * Prints a retail sale by one of two routes, chosen in yazdir by the paper size. On 80 mm paper
 * the receipt is built as ESC/POS bytes and sent to the printer. For the other sizes
 * tasarimHazirla fetches an HTML design and fills it through uygula, first once per basket line
 * and then once for the page with those lines inside it; pdfUret has the service turn the result
 * into a PDF, which goes to the platform's printing. The coroutines take their arguments by value,
 * so the sale being printed stays intact while they wait, even if the caller's objects change or
 * go away.
 */
#include "pages/fisler/fatura/perakende/perakende.yazdir.h"

#include "library/classes/esc.pos.fis.h"
#include "library/classes/esc.pos.gonder.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/static.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/paths.genel.h"
#include "platform/platform.h"
#include "platform/printing.h"

#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// An absent number prints as "0", not as an empty text.
QString yazdirTamSayi(std::optional<qint64> v)
{
    return QString::number(v.value_or(0));
}

QString ayar(const char *key)
{
    return Api::text(Static::genelAyarlar(), key);
}

// The printed name of a document kind; 7 and 8 share one, and a kind not listed prints as plain
// "Fiş".
QString fisTuruMetni(qint64 tur)
{
    switch (tur) {
    case 1:
        return u"Satınalma Faturası"_s;
    case 2:
        return u"Satınalma İade Faturası"_s;
    case 3:
        return u"İade Faturası"_s;
    case 7:
    case 8:
        return u"Satış Faturası"_s;
    default:
        return u"Fiş"_s;
    }
}

} // namespace

QString PerakendeYazdir::logoSrc()
{
    // An empty logo, a web address or a data URI is returned as it is, and the "http" test covers
    // https too. Other text is taken as the base64 of a PNG and gets the prefix an image source
    // needs.
    const QString logo = ayar("FirmaLogo");
    if (logo.isEmpty() || logo.startsWith(u"http"_s) || logo.startsWith(u"data:"_s))
        return logo;
    return u"data:image/png;base64,"_s + logo;
}

PerakendeYazdir::Alanlar PerakendeYazdir::baslikAlanlari(const TblSiparis &baslik, const std::optional<TblCariKart> &cari,
    const QString &logo, const QString &musteriAdi, const QString &depoAdi)
{
    // Reads one text field of the customer by member pointer; a missing customer and a missing
    // field both give an empty text, so the list below needs no checks of its own.
    const auto c = [&](auto member) { return cari ? ((*cari).*member).value_or(QString()) : QString(); };
    // A document without a date prints with the current one.
    const QDateTime tarih = baslik.tarih.value_or(platform::clock().now());
    const QString gun = tarih.toString(u"dd.MM.yyyy"_s);
    // Debit less credit: 500 owed and 200 paid in gives 300, and a negative result means the
    // customer is in credit. Without a customer record it is 0.
    const double bakiye = cari ? cari->borc.value_or(0) - cari->alacak.value_or(0) : 0.0;
    QString unvan = c(&TblCariKart::cariUnvani);
    // The name passed in stands in when no customer record was loaded or the record has no title.
    if (!cari || unvan.isEmpty())
        unvan = musteriAdi;
    const QString vergiNo = c(&TblCariKart::cariVergiNo);
    const QString tur = yazdirTamSayi(baslik.fisTur);
    // The names here are the ones a design may write between # signs. Those with an empty value
    // are listed on purpose: uygula leaves a name it does not know in the text, so dropping an
    // entry would print its raw placeholder.
    return {
        { u"FirmaUnvan"_s, ayar("FirmaUnvan") },
        { u"FirmaLogoUrl"_s, logo },
        { u"FirmaAdres"_s, ayar("FirmaAdres") },
        { u"FirmaTel"_s, ayar("FirmaTel") },
        { u"FirmaVd2"_s, ayar("FirmaVergiDairesi") },
        { u"FirmaVn2"_s, ayar("FirmaVergiNo") },
        { u"Ekleyen"_s, Ortak::kullaniciAdi() },
        { u"EkleyenTel"_s, Ortak::kullaniciGsm() },
        { u"EkleyenMail"_s, Ortak::kullaniciMail() },
        { u"Id"_s, yazdirTamSayi(baslik.id) },
        { u"FisNo"_s, baslik.fisNo.value_or(QString()) },
        { u"BelgeNo"_s, baslik.belgeNo.value_or(QString()) },
        { u"OzelKod"_s, baslik.ozelKod.value_or(QString()) },
        { u"YetkiKodu"_s, {} },
        { u"Tarih"_s, gun },
        { u"DuzenlemeTarihi"_s, gun },
        { u"FisTuru"_s, fisTuruMetni(baslik.fisTur.value_or(0)) },
        { u"Tipi"_s, tur },
        { u"ETipi"_s, {} },
        { u"Turu"_s, tur },
        { u"Durumu"_s, {} },
        { u"IptalDurumu"_s, u"Aktif"_s },
        { u"IptalAciklama"_s, {} },
        { u"Guid"_s, {} },
        { u"CariId"_s, yazdirTamSayi(baslik.cariId) },
        { u"CariKodu"_s, c(&TblCariKart::cariKodu) },
        { u"CariUnvani"_s, unvan },
        { u"CariOzelKod"_s, c(&TblCariKart::cariOzelKod) },
        { u"SonBakiye"_s, Ortak::formatMoney(bakiye) },
        { u"Adres1"_s, c(&TblCariKart::cariAdres) },
        { u"Sehir"_s, c(&TblCariKart::cariSehir) },
        { u"Ilce"_s, c(&TblCariKart::cariIlce) },
        { u"Telefon"_s, c(&TblCariKart::cariTelefon) },
        { u"FirmaVd"_s, c(&TblCariKart::cariVergiDairesi) },
        { u"FirmaVn"_s, vergiNo.isEmpty() ? c(&TblCariKart::cariTckNo) : vergiNo },
        { u"DepoId"_s, yazdirTamSayi(baslik.depoId) },
        { u"Depo"_s, depoAdi },
        { u"HedefDepo"_s, {} },
        { u"OdemePlani"_s, {} },
        { u"DovizTuru"_s, u"₺"_s },
        { u"DovizKuru"_s, u"1"_s },
        { u"SatisElemani"_s, Ortak::kullaniciAdi() },
        { u"Aciklama"_s, baslik.aciklama.value_or(QString()) },
        { u"Aciklama1"_s, {} },
        { u"Aciklama2"_s, {} },
        { u"Aciklama3"_s, {} },
        { u"Toplam"_s, Ortak::formatMoney(baslik.araToplam.value_or(0)) },
        { u"AraToplam"_s, Ortak::formatMoney(baslik.araToplam.value_or(0)) },
        { u"KdvToplam"_s, Ortak::formatMoney(baslik.kdvToplam.value_or(0)) },
        { u"EkVergiToplam"_s, Ortak::formatMoney(0.0) },
        { u"IndirimToplam"_s, Ortak::formatMoney(baslik.indirimToplam.value_or(0)) },
        { u"NetToplam"_s, Ortak::formatMoney(baslik.netToplam.value_or(0)) },
        { u"TevkifatToplam"_s, Ortak::formatMoney(0.0) },
    };
}

PerakendeYazdir::Alanlar PerakendeYazdir::kalemAlanlari(const TblSiparisDetay &l, int sira)
{
    // Cuts the fraction instead of rounding: a rate of 12.9 is passed on as 12. The discount and
    // VAT rates of the line go through it, the amounts do not.
    const auto tam = [](double v) { return json::numberText(std::trunc(v)); };
    // The unit price with VAT, before discounts: 100 at 20% prints as 120. Two of the fields below
    // share it.
    const QString kdvli = Ortak::formatMoney(l.birimFiyat * (1 + l.kdvOrani / 100.0));
    Alanlar a {
        { u"SiraNo"_s, QString::number(sira) },
        { u"SatirId"_s, yazdirTamSayi(l.id) },
        { u"SatirNo"_s, yazdirTamSayi(l.satirNo) },
        { u"StokId"_s, yazdirTamSayi(l.stokId) },
        { u"StokKodu"_s, l.stokKodu.value_or(QString()) },
        { u"StokAdi"_s, l.stokAdi.value_or(QString()) },
        { u"BirimId"_s, {} },
        { u"BirimAdi"_s, l.birimAdi.value_or(QString()) },
        { u"StokMiktar"_s, Ortak::formatMoney(l.miktar) },
        { u"BirimFiyat"_s, kdvli },
        { u"BirimFiyatHaric"_s, Ortak::formatMoney(l.birimFiyat) },
        { u"NetFiyat"_s, Ortak::formatMoney(l.birimFiyat) },
        { u"Maliyet"_s, Ortak::formatMoney(0.0) },
        { u"Iskonto1"_s, tam(l.indirim1) },
        { u"Iskonto2"_s, tam(l.indirim2) },
        { u"Iskonto3"_s, tam(l.indirim3) },
        { u"Iskonto4"_s, tam(l.indirim4) },
        { u"Iskonto5"_s, tam(l.indirim5) },
        { u"Iskonto6"_s, tam(l.indirim6) },
        { u"Iskontolar"_s, tam(l.indirim1) + u" | "_s + tam(l.indirim2) + u" | "_s + tam(l.indirim3) },
        { u"IndirimToplam"_s, Ortak::formatMoney(l.indirimToplam) },
        { u"SatirToplam"_s, Ortak::formatMoney(l.netToplam + l.kdvTutari) },
        { u"SatirNetToplam"_s, Ortak::formatMoney(l.netToplam) },
        { u"KdvOrani"_s, tam(l.kdvOrani) },
        { u"SatirKdvTutar"_s, Ortak::formatMoney(l.kdvTutari) },
        { u"EkVergiTutar"_s, Ortak::formatMoney(0.0) },
        { u"TevkifatTutar"_s, Ortak::formatMoney(0.0) },
        { u"SatirDovizTuru"_s, u"₺"_s },
        { u"SatirDovizKuru"_s, u"1"_s },
        { u"DovizliBirimFiyat"_s, kdvli },
    };
    // These have no value on a retail line but are still added, so their placeholders turn into
    // nothing instead of showing up in the printout.
    for (const QString &bos : { u"SatirDepo"_s, u"SatirHedefDepo"_s, u"GirisCikisTur"_s, u"FisTurAciklama"_s,
             u"SatirOzelKod"_s, u"SatirAciklama"_s, u"EkAciklama"_s, u"SeriLotNo"_s, u"SatirGuid"_s })
        a.append({ bos, {} });
    return a;
}

// Replaces each known #name# in the text. The values in `alanlar` are escaped, while those in
// `ham` go in unchanged and must already be markup.
QString PerakendeYazdir::uygula(const QString &text, const Alanlar &alanlar, const QHash<QString, QString> &ham)
{
    // One pass: a value is written as text and never read again as a placeholder or as markup.
    QHash<QString, QString> degerler;
    // If a name occurs twice in the list, its first value stays.
    for (const auto &[ad, deger] : alanlar)
        if (!degerler.contains(ad))
            degerler.insert(ad, deger.toHtmlEscaped());
    // Inserted after the escaped values, so a raw value replaces a field of the same name.
    for (auto it = ham.begin(); it != ham.end(); ++it)
        degerler.insert(it.key(), it.value());
    static const QRegularExpression yerTutucu(u"#([A-Za-z0-9]+)#"_s);
    QString out;
    // The end of the part already copied. With "No: #FisNo#!" and FisNo "A1", the loop adds "No: "
    // and "A1" and moves this to 11; the tail "!" is added after the loop.
    qsizetype son = 0;
    auto it = yerTutucu.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto bulunan = degerler.constFind(m.captured(1));
        // `son` is not moved for an unknown name, so the placeholder is copied as it stands with
        // the next piece of text.
        if (bulunan == degerler.constEnd())
            continue;
        out += QStringView(text).mid(son, m.capturedStart() - son);
        out += *bulunan;
        son = m.capturedEnd();
    }
    out += QStringView(text).mid(son);
    return out;
}

QCoro::Task<JsonObject> PerakendeYazdir::tasarimHazirla(TblSiparis baslik, QString musteriAdi, QString depoAdi,
    QList<TblSiparisDetay> satirlar)
{
    Ortak ortak;
    auto t = ortak.tasarimGet(7, -1);
    const JsonObject tasarim = co_await std::move(t);
    std::optional<TblCariKart> cari;
    // Only an id of 1 or more is looked up. Otherwise `cari` stays empty and the header falls back
    // to the customer name passed in.
    if (baslik.cariId.value_or(0) >= 1) {
        auto c = ortak.cariGetirId(*baslik.cariId);
        cari = co_await std::move(c);
    }
    // The design holds the page and the template of one line, parted by ":PIM:". Split returns at
    // least one part, so first() is valid even for an empty design. Without the separator the line
    // template is empty and no lines are printed; with more than one, the parts in the middle are
    // ignored.
    const QStringList parcalar = Api::text(tasarim, "tasarimHtml").split(u":PIM:"_s);
    const QString sayfa = parcalar.first();
    const QString kalemSablonu = parcalar.size() >= 2 ? parcalar.last() : QString();
    QString kalemler;
    for (int i = 0; i < satirlar.size(); ++i) {
        // The printed row number counts from 1 in list order, apart from the line's own satirNo.
        const QString k = uygula(kalemSablonu, kalemAlanlari(satirlar[i], i + 1));
        if (!k.isEmpty())
            kalemler += k;
    }
    // The lines are markup of the design: placed as they are, in the same pass as the header.
    const QString html = uygula(sayfa, baslikAlanlari(baslik, cari, logoSrc(), musteriAdi, depoAdi),
        { { u"kalemler"_s, kalemler } });
    JsonObject out;
    out["tasarim"] = json::fromQString(html);
    co_return out;
}

// Gives the PDF's bytes, or nothing when the service returns no text or the text decodes to no
// bytes, so a caller that gets a value has something to print.
QCoro::Task<std::optional<QByteArray>> PerakendeYazdir::pdfUret(YaziciAyar ayar, TblSiparis baslik, QString musteriAdi,
    QString depoAdi, QList<TblSiparisDetay> satirlar)
{
    auto t = tasarimHazirla(baslik, musteriAdi, depoAdi, satirlar);
    const JsonObject tasarim = co_await std::move(t);
    JsonObject body;
    body["html"] = json::fromQString(Api::text(tasarim, "tasarim"));
    // Any size other than A5 asks for A4, the same choice sayfaDuzeni makes; the two must agree or
    // the PDF and the printer's page differ in size.
    body["format"] = ayar.kagit == KagitBoyut::a5 ? "A5" : "A4";
    body["genislik"] = 0;
    auto istek = Api::resultObject(Paths::pdfOlustur, std::move(body), { .showLoading = false, .alerts = false });
    const std::optional<Json> sonuc = co_await std::move(istek);
    if (!sonuc || !sonuc->is_string())
        co_return std::nullopt;
    // The service answers with the PDF as base64 text. Decoding skips characters outside that
    // alphabet, so bad input shows up as an empty result, not as an error.
    const QByteArray pdf = QByteArray::fromBase64(json::toQString(sonuc->as_string()).toLatin1());
    if (pdf.isEmpty())
        co_return std::nullopt;
    co_return pdf;
}

QPageLayout PerakendeYazdir::sayfaDuzeni(KagitBoyut kagit)
{
    // Portrait with a margin of 20 mm on each side, for both sizes.
    return QPageLayout(QPageSize(kagit == KagitBoyut::a5 ? QPageSize::A5 : QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
}

QCoro::Task<bool> PerakendeYazdir::yazdir(YaziciAyar ayar, TblSiparis baslik, QString musteriAdi, QString depoAdi,
    QList<TblSiparisDetay> satirlar, bool iade, QString odemeTuru)
{
    // The receipt route needs neither the design nor the PDF service. The return flag, the payment
    // type, the character set and the drawer setting are used only here.
    if (ayar.kagit == KagitBoyut::mm80) {
        auto fis = EscPosFis::olustur(baslik, musteriAdi, satirlar, iade, ayar.karakterSeti, ayar.kasaAc, ayar.kodSayfaNo,
            odemeTuru);
        const QByteArray bytes = co_await std::move(fis);
        auto gonderim = EscPosGonder::gonder(ayar, bytes);
        const EscPosSonuc sonuc = co_await std::move(gonderim);
        // The reason for a failed send is shown here, so the caller needs only the returned false.
        if (!sonuc.basarili)
            NuvDialogs::showSnackBar(u"Yazıcı"_s, sonuc.mesaj);
        co_return sonuc.basarili;
    }
    auto uret = pdfUret(ayar, baslik, musteriAdi, depoAdi, satirlar);
    const std::optional<QByteArray> pdf = co_await std::move(uret);
    // Without a PDF nothing is sent to a printer, and the false is the only sign of it from this
    // method.
    if (!pdf)
        co_return false;
    const QPageLayout duzen = sayfaDuzeni(ayar.kagit);
    // A printer chosen in the settings is addressed directly by name and URL, and its answer
    // decides the result.
    if (ayar.yaziciSecili()) {
        auto t = platform::printing().printPdfOn(ayar.yaziciAdi, ayar.yaziciUrl, *pdf, u"Perakende Fiş"_s, duzen);
        const platform::PrintResult r = co_await std::move(t);
        co_return r.printed;
    }
    // With no printer chosen the platform gets the PDF without a target. Its answer is not read,
    // so true here means the call ended, not that paper came out.
    auto t = platform::printing().printPdf(*pdf, u"Perakende Fiş"_s, duzen);
    co_await std::move(t);
    co_return true;
}
