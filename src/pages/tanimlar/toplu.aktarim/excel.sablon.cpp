/*
 * Describes the four import kinds and builds the template workbook for each. A fixed table gives a
 * kind its title, service path and column list, and the small getters read from it. The workbook
 * builder combines the column names, the sample rows and the help lines into two sheets, lets the
 * xlsx library write them to a temporary file and returns that file's bytes. Column names tie the
 * parts together: a sample value reaches a cell only when its key equals a column name exactly.
 * The column lists are built on first use and then shared as constants.
 */
#include "pages/tanimlar/toplu.aktarim/excel.sablon.h"

#include "library/classes/xlsx.reader.h"
#include "library/models/tbl.cari.kart.h"
#include "platform/xlsxwriter.calls.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>


using namespace Qt::StringLiterals;

namespace {

// The import kinds: a text, a whole number, a real.
namespace K {
constexpr FieldKind metin = FieldKind::text;
constexpr FieldKind tamSayi = FieldKind::integer;
constexpr FieldKind ondalik = FieldKind::decimal;
}

// Takes the column's kind from the account record, so the two can't drift apart. A key the record
// doesn't know gives no kind and falls back to text; a misspelt key therefore raises no error, the
// column just stops being numeric.
ExcelAlan cariAlani(const QString &kolon, const char *anahtar)
{
    return { kolon, anahtar, TblCariKart::kindOf(anahtar).value_or(FieldKind::text) };
}

// The list is a function-local static: built once, on the first call, and valid for the rest of
// the program, so callers may keep the reference. CariİndirimOrani is spelt with the dotted
// capital İ, and ornekSatirlar uses the same spelling as its key; changing one of them alone would
// leave that sample cell blank.
const QList<ExcelAlan> &cariAlanlari()
{
    // The kind of each column is the account record's (TblCariKart).
    static const QList<ExcelAlan> alanlar = {
        cariAlani(u"KartTipi"_s, "kartTipi"),
        cariAlani(u"CariKodu"_s, "cariKodu"),
        cariAlani(u"CariUnvani"_s, "cariUnvani"),
        cariAlani(u"CariOzelKod"_s, "cariOzelKod"),
        cariAlani(u"CariOzelKod2"_s, "cariOzelKod2"),
        cariAlani(u"CariOzelKod3"_s, "cariOzelKod3"),
        cariAlani(u"CariOzelKod4"_s, "cariOzelKod4"),
        cariAlani(u"CariOzelKod5"_s, "cariOzelKod5"),
        cariAlani(u"CariYetkiKodu"_s, "cariYetkiKodu"),
        cariAlani(u"CariGrupKodu"_s, "cariGrupKodu"),
        cariAlani(u"CariAdres"_s, "cariAdres"),
        cariAlani(u"CariIlceKodu"_s, "cariIlceKodu"),
        cariAlani(u"CariIlce"_s, "cariIlce"),
        cariAlani(u"CariSehirKodu"_s, "cariSehirKodu"),
        cariAlani(u"CariSehir"_s, "cariSehir"),
        cariAlani(u"CariUlkeKodu"_s, "cariUlkeKodu"),
        cariAlani(u"CariUlke"_s, "cariUlke"),
        cariAlani(u"CariPostaKodu"_s, "cariPostaKodu"),
        cariAlani(u"CariTelefon"_s, "cariTelefon"),
        cariAlani(u"CariTelefon2"_s, "cariTelefon2"),
        cariAlani(u"CariTelefon3"_s, "cariTelefon3"),
        cariAlani(u"CariVergiDairesi"_s, "cariVergiDairesi"),
        cariAlani(u"CariVergiNo"_s, "cariVergiNo"),
        cariAlani(u"CariTckNo"_s, "cariTckNo"),
        cariAlani(u"CariAdi"_s, "cariAdi"),
        cariAlani(u"CariSoyadi"_s, "cariSoyadi"),
        cariAlani(u"CariSahisSirketi"_s, "cariSahisSirketi"),
        cariAlani(u"CariEposta"_s, "cariEposta"),
        cariAlani(u"CariEposta2"_s, "cariEposta2"),
        cariAlani(u"CariEposta3"_s, "cariEposta3"),
        cariAlani(u"CariYetkili"_s, "cariYetkili"),
        cariAlani(u"CariDovizTipi"_s, "cariDovizTipi"),
        cariAlani(u"CariRiskLimiti"_s, "cariRiskLimiti"),
        cariAlani(u"CariRiskAsimKontrol"_s, "cariRiskAsimKontrol"),
        cariAlani(u"CariAciklama"_s, "cariAciklama"),
        cariAlani(u"CariWebAdresi"_s, "cariWebAdresi"),
        cariAlani(u"CariVadeGunSayisi"_s, "cariVadeGunSayisi"),
        cariAlani(u"CariRotaGunu"_s, "cariRotaGunu"),
        cariAlani(u"CariRotaSirasi"_s, "cariRotaSirasi"),
        cariAlani(u"CariIban"_s, "cariIban"),
        cariAlani(u"ErpID"_s, "erpId"),
        cariAlani(u"ErpKod"_s, "erpKod"),
        cariAlani(u"B2bAktif"_s, "b2bAktif"),
        cariAlani(u"B2bKullaniciAdi"_s, "b2bKullaniciAdi"),
        cariAlani(u"B2bSifre"_s, "b2bSifre"),
        cariAlani(u"CariİndirimOrani"_s, "cariIndirimOrani"),
    };
    return alanlar;
}

// Unlike the account columns, the kinds are written out by hand here. The 1 on KartTipi agrees
// with the help line in aciklamalar, which tells the user that a blank cell counts as 1, so change
// the two together. The key of ErpID is erpID here but erpId in the account list; they are
// separate records and the case matters.
const QList<ExcelAlan> &stokAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"KartTipi"_s, "kartTipi", K::tamSayi, 1 },
        { u"Kod"_s, "kod", K::metin },
        { u"Aciklama"_s, "aciklama", K::metin },
        { u"Aciklama2"_s, "aciklama2", K::metin },
        { u"Aciklama3"_s, "aciklama3", K::metin },
        { u"GrupId"_s, "grupId", K::tamSayi },
        { u"OzelKod"_s, "ozelKod", K::metin },
        { u"OzelKod2"_s, "ozelKod2", K::metin },
        { u"OzelKod3"_s, "ozelKod3", K::metin },
        { u"OzelKod4"_s, "ozelKod4", K::metin },
        { u"OzelKod5"_s, "ozelKod5", K::metin },
        { u"YetkiKodu"_s, "yetkiKodu", K::metin },
        { u"KdvAlis"_s, "kdvAlis", K::tamSayi },
        { u"KdvSatis"_s, "kdvSatis", K::tamSayi },
        { u"Izleme"_s, "izleme", K::tamSayi },
        { u"Varyantli"_s, "varyantli", K::tamSayi },
        { u"MarkaId"_s, "markaId", K::tamSayi },
        { u"ErpID"_s, "erpID", K::metin },
        { u"ErpKod"_s, "erpKod", K::metin },
        { u"ErpBirim"_s, "erpBirim", K::metin },
        { u"B2bKullanimi"_s, "b2bKullanimi", K::tamSayi },
        { u"UrunResimUrl"_s, "urunResimUrl", K::metin },
        { u"BirimKodu"_s, "birimKodu", K::metin },
        { u"VaryantId"_s, "varyantId", K::tamSayi, 0 },
        { u"Barkod"_s, "barkod", K::metin },
        { u"Barkod2"_s, "barkod2", K::metin },
        { u"Barkod3"_s, "barkod3", K::metin },
        { u"Barkod4"_s, "barkod4", K::metin },
        { u"Barkod5"_s, "barkod5", K::metin },
    };
    return alanlar;
}

// Id is part of the record but is kept out of the template by its last value, false. The template
// thus has 16 of these 17 columns and starts with StokKod in column A. The two dates are plain
// text at this level; nothing in this list checks their format.
const QList<ExcelAlan> &fiyatAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"Id"_s, "id", K::tamSayi, 0, false },
        { u"StokKod"_s, "stokKod", K::metin },
        { u"Kod"_s, "kod", K::metin },
        { u"VaryantId"_s, "varyantId", K::tamSayi },
        { u"BirimKodu"_s, "birimKodu", K::metin },
        { u"CariKod"_s, "cariKod", K::metin },
        { u"CariOzelKod"_s, "cariOzelKod", K::metin },
        { u"CariYetkiKodu"_s, "cariYetkiKodu", K::metin },
        { u"CariGrupKodu"_s, "cariGrupKodu", K::metin },
        { u"BaslamaTarihi"_s, "baslamaTarihi", K::metin },
        { u"BitisTarihi"_s, "bitisTarihi", K::metin },
        { u"FiyatTipi"_s, "fiyatTipi", K::tamSayi },
        { u"Fiyat"_s, "fiyat", K::ondalik },
        { u"Doviz"_s, "doviz", K::tamSayi },
        { u"KdvDahil"_s, "kdvDahil", K::tamSayi },
        { u"FiyatGrubu"_s, "fiyatGrubu", K::metin },
        { u"EnDusukFiyat"_s, "enDusukFiyat", K::ondalik },
    };
    return alanlar;
}

// Tarih is text too, and the help line in aciklamalar asks the user for day.month.year.
// GirisCikisTur holds the direction of the movement, so Tutar is given as a positive amount in
// both sample rows.
const QList<ExcelAlan> &cariHesapHareketiAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"CariKodu"_s, "cariKodu", K::metin },
        { u"GirisCikisTur"_s, "girisCikisTur", K::tamSayi },
        { u"Tarih"_s, "tarih", K::metin },
        { u"FisNo"_s, "fisNo", K::metin },
        { u"BelgeNo"_s, "belgeNo", K::metin },
        { u"Aciklama"_s, "aciklama", K::metin },
        { u"Tutar"_s, "tutar", K::ondalik },
        { u"OzelKod"_s, "ozelKod", K::metin },
        { u"YetkiKod"_s, "yetkiKod", K::metin },
    };
    return alanlar;
}

// One row per kind, in the order of ExcelAktarTipi: its title, the service path its records are
// posted to and its columns.
struct TurBilgisi {
    // Views are enough because the table fills them from string literals, which live as long as
    // the program. A view of a temporary QString would dangle here.
    QStringView baslik;
    QStringView yol;
    // A pointer to the list's function rather than the list itself, so building the table doesn't
    // build all four lists; each is made when its kind is first asked for.
    const QList<ExcelAlan> &(*alanlar)();
};

const TurBilgisi &turBilgisi(ExcelAktarTipi tip)
{
    static const TurBilgisi turler[] = {
        { u"Cari Kart Aktarım", u"/TopluAktar/CariAktar", cariAlanlari },
        { u"Stok Kart Aktarım", u"/TopluAktar/StokAktar", stokAlanlari },
        { u"Fiyat Aktarım", u"/TopluAktar/FiyatAktar", fiyatAlanlari },
        { u"Cari Hesap Hareketi Aktarım", u"/TopluAktar/CariHesapFisiAktar", cariHesapHareketiAlanlari },
    };
    // The enum value is used directly as the index, with no range check. A new kind needs its row
    // at the matching position, otherwise the lookup returns another kind's path or reads past the
    // array.
    return turler[int(tip)];
}

// Column A: the part before the first ":", column B: the rest (later ":" kept), both trimmed.
QPair<QString, QString> aciklamaSatiri(const QString &satir)
{
    // Only the first colon splits. "Izleme: 0 = ..." gives "Izleme" and "0 = ...", and a line like
    // "A: b: c" gives "A" and "b: c". A line without a colon, such as the date hint of the account
    // movements, goes whole into column A and leaves B empty.
    const qsizetype colon = satir.indexOf(u':');
    if (colon < 0)
        return { satir.trimmed(), QString() };
    return { satir.left(colon).trimmed(), satir.mid(colon + 1).trimmed() };
}

} // namespace

QString ExcelSablon::baslik(ExcelAktarTipi tip)
{
    return turBilgisi(tip).baslik.toString();
}

QString ExcelSablon::aktarimYolu(ExcelAktarTipi tip)
{
    return turBilgisi(tip).yol.toString();
}

const QList<ExcelAlan> &ExcelSablon::alanlar(ExcelAktarTipi tip)
{
    return turBilgisi(tip).alanlar();
}

// The position in this list is the column's index in the template sheet, so the order of the field
// list decides the order the user sees.
QStringList ExcelSablon::kolonlar(ExcelAktarTipi tip)
{
    QStringList out;
    for (const ExcelAlan &a : alanlar(tip)) {
        if (a.sablonda)
            out.append(a.kolon);
    }
    return out;
}

// Each line is written as "column: meaning", because aciklamaSatiri cuts it at the first colon to
// fill the two columns of the help sheet. A new line needs that form to be split.
QStringList ExcelSablon::aciklamalar(ExcelAktarTipi tip)
{
    switch (tip) {
    case ExcelAktarTipi::cari:
        return { u"CariSahisSirketi: 0 = Hayır, 1 = Evet (şahıs şirketi)"_s,
            u"CariDovizTipi: 0 = TRY, 1 = USD, 2 = EUR, 3 = GBP, 4 = CHF"_s,
            u"CariRiskAsimKontrol: 0 = İşleme devam edilir, 1 = Kullanıcı uyarılır (isterse devam eder), 2 = İşlem durdurulur"_s,
            u"B2bAktif: 0 = Hayır, 1 = Evet"_s, u"KartTipi: Emin değilseniz boş bırakabilir ya da 1 girebilirsiniz."_s };
    case ExcelAktarTipi::stok:
        return { u"Izleme: 0 = İzleme yapılmayacak, 1 = Seri numarasıyla takip, 2 = Lot numarasıyla takip"_s,
            u"Varyantli: 0 = Hayır, 1 = Evet (varyantlı ürün)"_s, u"B2bKullanimi: 0 = Hayır, 1 = Evet"_s,
            u"KartTipi: Emin değilseniz boş bırakabilirsiniz, sistem varsayılan olarak 1 kullanır."_s };
    case ExcelAktarTipi::fiyat:
        return { u"FiyatTipi: 1 = Alış Fiyatı, 2 = Satış Fiyatı"_s, u"Doviz: 0 = TRY, 1 = USD, 2 = EUR, 3 = GBP, 4 = CHF"_s,
            u"KdvDahil: 0 = KDV Hariç, 1 = KDV Dahil"_s };
    case ExcelAktarTipi::cariHesapHareketi:
        return { u"GirisCikisTur: 1 = Borç (cari bize borçlanır), 0 = Alacak (cariye para/mal verdik, bizden alacaklı)"_s,
            u"Tarih alanını gün.ay.yıl (örn. 01.01.2026) formatında girin."_s };
    }
    // Reached only by a value outside the enum's handled cases. The help sheet would then hold
    // just its heading row.
    return {};
}

// Each row maps column names to cell texts and names only the columns it fills; the rest stay
// blank in the sheet. The values are strings even for numeric columns, which also keeps the
// leading zero of a phone number like 05321234567.
QList<ExcelOrnekSatir> ExcelSablon::ornekSatirlar(ExcelAktarTipi tip)
{
    switch (tip) {
    case ExcelAktarTipi::cari:
        return { { { u"CariKodu"_s, u"CR0000001"_s }, { u"CariUnvani"_s, u"ÖRNEK TİCARET LTD. ŞTİ."_s },
            { u"CariAdres"_s, u"Örnek Mahallesi Örnek Cad. No:1"_s }, { u"CariIlce"_s, u"Kadıköy"_s },
            { u"CariSehir"_s, u"İstanbul"_s }, { u"CariUlke"_s, u"Türkiye"_s }, { u"CariPostaKodu"_s, u"34700"_s },
            { u"CariTelefon"_s, u"05321234567"_s }, { u"CariVergiDairesi"_s, u"Kadıköy Vergi Dairesi"_s },
            { u"CariVergiNo"_s, u"1234567890"_s }, { u"CariSahisSirketi"_s, u"0"_s },
            { u"CariEposta"_s, u"info@ornekticaret.com.tr"_s }, { u"CariYetkili"_s, u"Ahmet Yılmaz"_s },
            { u"CariDovizTipi"_s, u"0"_s }, { u"CariRiskLimiti"_s, u"50000"_s }, { u"CariRiskAsimKontrol"_s, u"1"_s },
            { u"CariAciklama"_s, u"Örnek satır — silip kendi verinizi girin"_s }, { u"CariVadeGunSayisi"_s, u"30"_s },
            { u"B2bAktif"_s, u"0"_s }, { u"CariİndirimOrani"_s, u"0"_s } } };
    case ExcelAktarTipi::stok:
        return { { { u"Kod"_s, u"STK0000001"_s }, { u"Aciklama"_s, u"Örnek Ürün Adı"_s }, { u"OzelKod"_s, QString() },
            { u"YetkiKodu"_s, QString() }, { u"KdvAlis"_s, u"10"_s }, { u"KdvSatis"_s, u"10"_s }, { u"Izleme"_s, u"0"_s },
            { u"Varyantli"_s, u"0"_s }, { u"B2bKullanimi"_s, u"0"_s }, { u"BirimKodu"_s, u"ADET"_s },
            { u"VaryantId"_s, u"0"_s }, { u"Barkod"_s, u"8690000000001"_s } } };
    case ExcelAktarTipi::fiyat:
        return { { { u"StokKod"_s, u"SF0000000001"_s }, { u"BirimKodu"_s, u"ADET"_s },
            { u"BaslamaTarihi"_s, u"01.01.2026"_s }, { u"BitisTarihi"_s, u"31.12.2026"_s }, { u"FiyatTipi"_s, u"2"_s },
            { u"Fiyat"_s, u"100"_s }, { u"Doviz"_s, u"0"_s }, { u"KdvDahil"_s, u"1"_s } } };
    // Two rows for the same account show both directions: 1 with 1000 is a debt, 0 with 400 a
    // credit. They land in rows 2 and 3 of the sheet, below the headings.
    case ExcelAktarTipi::cariHesapHareketi:
        return { { { u"CariKodu"_s, u"CR0000001"_s }, { u"GirisCikisTur"_s, u"1"_s }, { u"Tarih"_s, u"01.01.2026"_s },
                     { u"FisNo"_s, u"DEVIR0001"_s }, { u"Aciklama"_s, u"Örnek borç satırı — cari bize borçlandı"_s },
                     { u"Tutar"_s, u"1000"_s } },
            { { u"CariKodu"_s, u"CR0000001"_s }, { u"GirisCikisTur"_s, u"0"_s }, { u"Tarih"_s, u"01.01.2026"_s },
                { u"FisNo"_s, u"DEVIR0002"_s }, { u"Aciklama"_s, u"Örnek alacak satırı — cariye para/mal verdik"_s },
                { u"Tutar"_s, u"400"_s } } };
    }
    return {};
}

// Built from the title, so renaming a title also renames the file: "Fiyat Aktarım" becomes
// "Fiyat_Aktarım_Sablon.xlsx". Turkish letters are kept.
QString ExcelSablon::dosyaAdi(ExcelAktarTipi tip)
{
    QString ad = baslik(tip);
    ad.replace(u' ', u'_');
    return ad + u"_Sablon.xlsx"_s;
}

std::optional<QByteArray> ExcelSablon::sablonDosyasi(ExcelAktarTipi tip)
{
    // The library writes to a path, so the workbook goes through a temporary folder that is
    // deleted when this function returns, on failure as well. That is why the bytes are read into
    // memory before the end.
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const platform::XlsxWriterCalls *lxw = platform::xlsxWriterCalls();
    if (!lxw)
        return std::nullopt;
    // Kept in a named variable because the library gets a raw pointer into it and the same path is
    // decoded again for reading.
    const QByteArray path = QFile::encodeName(dir.filePath(u"sablon.xlsx"_s));
    lxw_workbook *workbook = lxw->workbook_new(path.constData());
    if (!workbook)
        return std::nullopt;
    // The sheets appear as tabs in the order they are added, so the one to fill comes first. Both
    // belong to the workbook and must not be freed separately.
    lxw_worksheet *sablon = lxw->workbook_add_worksheet(workbook, "Sablon");
    lxw_worksheet *aciklama = lxw->workbook_add_worksheet(workbook, QStringLiteral("Açıklamalar").toUtf8().constData());
    if (!sablon || !aciklama) {
        // Closing is also what frees the workbook, so this early exit needs it even though the
        // result is discarded.
        lxw->workbook_close(workbook);
        return std::nullopt;
    }
    // Makes the workbook open on the sheet to fill, not on the help.
    lxw->worksheet_activate(sablon);
    lxw->worksheet_set_first_sheet(sablon);

    // The library expects UTF-8. The temporary byte array lives until the call returns, and the
    // library keeps its own copy of the text. Every cell is written as a string without a format.
    auto yaz = [lxw](lxw_worksheet *sheet, int row, int column, const QString &text) {
        lxw->worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
    };
    const QStringList kolonlar = ExcelSablon::kolonlar(tip);
    for (int c = 0; c < kolonlar.size(); ++c)
        yaz(sablon, 0, c, kolonlar[c]);
    const QList<ExcelOrnekSatir> ornekler = ornekSatirlar(tip);
    for (int r = 0; r < ornekler.size(); ++r) {
        for (int c = 0; c < kolonlar.size(); ++c) {
            // A column the sample doesn't name yields an empty string, just like one given as
            // QString(), and both are skipped. For the prices, "Fiyat" gives 100 in row 2 while
            // "Kod" has no entry and stays blank.
            const QString deger = ornekler[r].value(kolonlar[c]);
            if (!deger.isEmpty())
                yaz(sablon, r + 1, c, deger);
        }
    }
    yaz(aciklama, 0, 0, u"Alan"_s);
    yaz(aciklama, 0, 1, u"Ne anlama geliyor"_s);
    const QStringList satirlar = aciklamalar(tip);
    for (int r = 0; r < satirlar.size(); ++r) {
        const auto [alan, anlam] = aciklamaSatiri(satirlar[r]);
        yaz(aciklama, r + 1, 0, alan);
        yaz(aciklama, r + 1, 1, anlam);
    }
    // The file is actually written here, so it can't be read earlier, and a write error such as a
    // full disk shows up in this result. The workbook and its sheets are gone after the call,
    // whatever it returns.
    if (lxw->workbook_close(workbook) != LXW_NO_ERROR)
        return std::nullopt;
    // Declared after the temporary folder and so destroyed before it: the file is closed by the
    // time the folder is removed.
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // A failed read also yields an empty array, so empty counts as failure and the caller never
    // receives a zero-byte template.
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}
