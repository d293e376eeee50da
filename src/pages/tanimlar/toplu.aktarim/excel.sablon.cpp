#include "pages/tanimlar/toplu.aktarim/excel.sablon.h"

#include "library/classes/xlsx.reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

using K = ExcelAlan::Kural;

const QList<ExcelAlan> &cariAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"KartTipi"_qs, "kartTipi", K::tamSayi },
        { u"CariKodu"_qs, "cariKodu", K::metin },
        { u"CariUnvani"_qs, "cariUnvani", K::metin },
        { u"CariOzelKod"_qs, "cariOzelKod", K::metin },
        { u"CariOzelKod2"_qs, "cariOzelKod2", K::metin },
        { u"CariOzelKod3"_qs, "cariOzelKod3", K::metin },
        { u"CariOzelKod4"_qs, "cariOzelKod4", K::metin },
        { u"CariOzelKod5"_qs, "cariOzelKod5", K::metin },
        { u"CariYetkiKodu"_qs, "cariYetkiKodu", K::metin },
        { u"CariGrupKodu"_qs, "cariGrupKodu", K::metin },
        { u"CariAdres"_qs, "cariAdres", K::metin },
        { u"CariIlceKodu"_qs, "cariIlceKodu", K::metin },
        { u"CariIlce"_qs, "cariIlce", K::metin },
        { u"CariSehirKodu"_qs, "cariSehirKodu", K::metin },
        { u"CariSehir"_qs, "cariSehir", K::metin },
        { u"CariUlkeKodu"_qs, "cariUlkeKodu", K::metin },
        { u"CariUlke"_qs, "cariUlke", K::metin },
        { u"CariPostaKodu"_qs, "cariPostaKodu", K::tamSayi },
        { u"CariTelefon"_qs, "cariTelefon", K::metin },
        { u"CariTelefon2"_qs, "cariTelefon2", K::metin },
        { u"CariTelefon3"_qs, "cariTelefon3", K::metin },
        { u"CariVergiDairesi"_qs, "cariVergiDairesi", K::metin },
        { u"CariVergiNo"_qs, "cariVergiNo", K::metin },
        { u"CariTckNo"_qs, "cariTckNo", K::metin },
        { u"CariAdi"_qs, "cariAdi", K::metin },
        { u"CariSoyadi"_qs, "cariSoyadi", K::metin },
        { u"CariSahisSirketi"_qs, "cariSahisSirketi", K::tamSayi },
        { u"CariEposta"_qs, "cariEposta", K::metin },
        { u"CariEposta2"_qs, "cariEposta2", K::metin },
        { u"CariEposta3"_qs, "cariEposta3", K::metin },
        { u"CariYetkili"_qs, "cariYetkili", K::metin },
        { u"CariDovizTipi"_qs, "cariDovizTipi", K::tamSayi },
        { u"CariRiskLimiti"_qs, "cariRiskLimiti", K::ondalik },
        { u"CariRiskAsimKontrol"_qs, "cariRiskAsimKontrol", K::tamSayi },
        { u"CariAciklama"_qs, "cariAciklama", K::metin },
        { u"CariWebAdresi"_qs, "cariWebAdresi", K::metin },
        { u"CariVadeGunSayisi"_qs, "cariVadeGunSayisi", K::tamSayi },
        { u"CariRotaGunu"_qs, "cariRotaGunu", K::tamSayi },
        { u"CariRotaSirasi"_qs, "cariRotaSirasi", K::tamSayi },
        { u"CariIban"_qs, "cariIban", K::metin },
        { u"ErpID"_qs, "erpId", K::tamSayi },
        { u"ErpKod"_qs, "erpKod", K::metin },
        { u"B2bAktif"_qs, "b2bAktif", K::tamSayi },
        { u"B2bKullaniciAdi"_qs, "b2bKullaniciAdi", K::metin },
        { u"B2bSifre"_qs, "b2bSifre", K::metin },
        { u"CariİndirimOrani"_qs, "cariIndirimOrani", K::ondalik },
    };
    return alanlar;
}

const QList<ExcelAlan> &stokAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"KartTipi"_qs, "kartTipi", K::tamSayi, 1 },
        { u"Kod"_qs, "kod", K::metin },
        { u"Aciklama"_qs, "aciklama", K::metin },
        { u"Aciklama2"_qs, "aciklama2", K::metin },
        { u"Aciklama3"_qs, "aciklama3", K::metin },
        { u"GrupId"_qs, "grupId", K::tamSayi },
        { u"OzelKod"_qs, "ozelKod", K::metin },
        { u"OzelKod2"_qs, "ozelKod2", K::metin },
        { u"OzelKod3"_qs, "ozelKod3", K::metin },
        { u"OzelKod4"_qs, "ozelKod4", K::metin },
        { u"OzelKod5"_qs, "ozelKod5", K::metin },
        { u"YetkiKodu"_qs, "yetkiKodu", K::metin },
        { u"KdvAlis"_qs, "kdvAlis", K::tamSayi },
        { u"KdvSatis"_qs, "kdvSatis", K::tamSayi },
        { u"Izleme"_qs, "izleme", K::tamSayi },
        { u"Varyantli"_qs, "varyantli", K::tamSayi },
        { u"MarkaId"_qs, "markaId", K::tamSayi },
        { u"ErpID"_qs, "erpID", K::metin },
        { u"ErpKod"_qs, "erpKod", K::metin },
        { u"ErpBirim"_qs, "erpBirim", K::metin },
        { u"B2bKullanimi"_qs, "b2bKullanimi", K::tamSayi },
        { u"UrunResimUrl"_qs, "urunResimUrl", K::metin },
        { u"BirimKodu"_qs, "birimKodu", K::metin },
        { u"VaryantId"_qs, "varyantId", K::tamSayi, 0 },
        { u"Barkod"_qs, "barkod", K::metin },
        { u"Barkod2"_qs, "barkod2", K::metin },
        { u"Barkod3"_qs, "barkod3", K::metin },
        { u"Barkod4"_qs, "barkod4", K::metin },
        { u"Barkod5"_qs, "barkod5", K::metin },
    };
    return alanlar;
}

const QList<ExcelAlan> &fiyatAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"Id"_qs, "id", K::tamSayi, 0, false },
        { u"StokKod"_qs, "stokKod", K::metin },
        { u"Kod"_qs, "kod", K::metin },
        { u"VaryantId"_qs, "varyantId", K::tamSayi },
        { u"BirimKodu"_qs, "birimKodu", K::metin },
        { u"CariKod"_qs, "cariKod", K::metin },
        { u"CariOzelKod"_qs, "cariOzelKod", K::metin },
        { u"CariYetkiKodu"_qs, "cariYetkiKodu", K::metin },
        { u"CariGrupKodu"_qs, "cariGrupKodu", K::metin },
        { u"BaslamaTarihi"_qs, "baslamaTarihi", K::metin },
        { u"BitisTarihi"_qs, "bitisTarihi", K::metin },
        { u"FiyatTipi"_qs, "fiyatTipi", K::tamSayi },
        { u"Fiyat"_qs, "fiyat", K::ondalik },
        { u"Doviz"_qs, "doviz", K::tamSayi },
        { u"KdvDahil"_qs, "kdvDahil", K::tamSayi },
        { u"FiyatGrubu"_qs, "fiyatGrubu", K::metin },
        { u"EnDusukFiyat"_qs, "enDusukFiyat", K::ondalik },
    };
    return alanlar;
}

const QList<ExcelAlan> &cariHesapHareketiAlanlari()
{
    static const QList<ExcelAlan> alanlar = {
        { u"CariKodu"_qs, "cariKodu", K::metin },
        { u"GirisCikisTur"_qs, "girisCikisTur", K::tamSayi },
        { u"Tarih"_qs, "tarih", K::metin },
        { u"FisNo"_qs, "fisNo", K::metin },
        { u"BelgeNo"_qs, "belgeNo", K::metin },
        { u"Aciklama"_qs, "aciklama", K::metin },
        { u"Tutar"_qs, "tutar", K::ondalik },
        { u"OzelKod"_qs, "ozelKod", K::metin },
        { u"YetkiKod"_qs, "yetkiKod", K::metin },
    };
    return alanlar;
}

// One row per kind, in the order of ExcelAktarTipi: its title, the service path its records are
// posted to and its columns.
struct TurBilgisi {
    QStringView baslik;
    QStringView yol;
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
    return turler[int(tip)];
}

// Column A: the part before the first ":", column B: the rest (later ":" kept), both trimmed.
QPair<QString, QString> aciklamaSatiri(const QString &satir)
{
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

QStringList ExcelSablon::kolonlar(ExcelAktarTipi tip)
{
    QStringList out;
    for (const ExcelAlan &a : alanlar(tip)) {
        if (a.sablonda)
            out.append(a.kolon);
    }
    return out;
}

QStringList ExcelSablon::aciklamalar(ExcelAktarTipi tip)
{
    switch (tip) {
    case ExcelAktarTipi::cari:
        return { u"CariSahisSirketi: 0 = Hayır, 1 = Evet (şahıs şirketi)"_qs,
            u"CariDovizTipi: 0 = TRY, 1 = USD, 2 = EUR, 3 = GBP, 4 = CHF"_qs,
            u"CariRiskAsimKontrol: 0 = İşleme devam edilir, 1 = Kullanıcı uyarılır (isterse devam eder), 2 = İşlem durdurulur"_qs,
            u"B2bAktif: 0 = Hayır, 1 = Evet"_qs, u"KartTipi: Emin değilseniz boş bırakabilir ya da 1 girebilirsiniz."_qs };
    case ExcelAktarTipi::stok:
        return { u"Izleme: 0 = İzleme yapılmayacak, 1 = Seri numarasıyla takip, 2 = Lot numarasıyla takip"_qs,
            u"Varyantli: 0 = Hayır, 1 = Evet (varyantlı ürün)"_qs, u"B2bKullanimi: 0 = Hayır, 1 = Evet"_qs,
            u"KartTipi: Emin değilseniz boş bırakabilirsiniz, sistem varsayılan olarak 1 kullanır."_qs };
    case ExcelAktarTipi::fiyat:
        return { u"FiyatTipi: 1 = Alış Fiyatı, 2 = Satış Fiyatı"_qs, u"Doviz: 0 = TRY, 1 = USD, 2 = EUR, 3 = GBP, 4 = CHF"_qs,
            u"KdvDahil: 0 = KDV Hariç, 1 = KDV Dahil"_qs };
    case ExcelAktarTipi::cariHesapHareketi:
        return { u"GirisCikisTur: 1 = Borç (cari bize borçlanır), 0 = Alacak (cariye para/mal verdik, bizden alacaklı)"_qs,
            u"Tarih alanını gün.ay.yıl (örn. 01.01.2026) formatında girin."_qs };
    }
    return {};
}

QList<ExcelOrnekSatir> ExcelSablon::ornekSatirlar(ExcelAktarTipi tip)
{
    switch (tip) {
    case ExcelAktarTipi::cari:
        return { { { u"CariKodu"_qs, u"CR0000001"_qs }, { u"CariUnvani"_qs, u"ÖRNEK TİCARET LTD. ŞTİ."_qs },
            { u"CariAdres"_qs, u"Örnek Mahallesi Örnek Cad. No:1"_qs }, { u"CariIlce"_qs, u"Kadıköy"_qs },
            { u"CariSehir"_qs, u"İstanbul"_qs }, { u"CariUlke"_qs, u"Türkiye"_qs }, { u"CariPostaKodu"_qs, u"34700"_qs },
            { u"CariTelefon"_qs, u"05321234567"_qs }, { u"CariVergiDairesi"_qs, u"Kadıköy Vergi Dairesi"_qs },
            { u"CariVergiNo"_qs, u"1234567890"_qs }, { u"CariSahisSirketi"_qs, u"0"_qs },
            { u"CariEposta"_qs, u"info@ornekticaret.com.tr"_qs }, { u"CariYetkili"_qs, u"Ahmet Yılmaz"_qs },
            { u"CariDovizTipi"_qs, u"0"_qs }, { u"CariRiskLimiti"_qs, u"50000"_qs }, { u"CariRiskAsimKontrol"_qs, u"1"_qs },
            { u"CariAciklama"_qs, u"Örnek satır — silip kendi verinizi girin"_qs }, { u"CariVadeGunSayisi"_qs, u"30"_qs },
            { u"B2bAktif"_qs, u"0"_qs }, { u"CariİndirimOrani"_qs, u"0"_qs } } };
    case ExcelAktarTipi::stok:
        return { { { u"Kod"_qs, u"STK0000001"_qs }, { u"Aciklama"_qs, u"Örnek Ürün Adı"_qs }, { u"OzelKod"_qs, QString() },
            { u"YetkiKodu"_qs, QString() }, { u"KdvAlis"_qs, u"10"_qs }, { u"KdvSatis"_qs, u"10"_qs }, { u"Izleme"_qs, u"0"_qs },
            { u"Varyantli"_qs, u"0"_qs }, { u"B2bKullanimi"_qs, u"0"_qs }, { u"BirimKodu"_qs, u"ADET"_qs },
            { u"VaryantId"_qs, u"0"_qs }, { u"Barkod"_qs, u"8690000000001"_qs } } };
    case ExcelAktarTipi::fiyat:
        return { { { u"StokKod"_qs, u"SF0000000001"_qs }, { u"BirimKodu"_qs, u"ADET"_qs },
            { u"BaslamaTarihi"_qs, u"01.01.2026"_qs }, { u"BitisTarihi"_qs, u"31.12.2026"_qs }, { u"FiyatTipi"_qs, u"2"_qs },
            { u"Fiyat"_qs, u"100"_qs }, { u"Doviz"_qs, u"0"_qs }, { u"KdvDahil"_qs, u"1"_qs } } };
    case ExcelAktarTipi::cariHesapHareketi:
        return { { { u"CariKodu"_qs, u"CR0000001"_qs }, { u"GirisCikisTur"_qs, u"1"_qs }, { u"Tarih"_qs, u"01.01.2026"_qs },
                     { u"FisNo"_qs, u"DEVIR0001"_qs }, { u"Aciklama"_qs, u"Örnek borç satırı — cari bize borçlandı"_qs },
                     { u"Tutar"_qs, u"1000"_qs } },
            { { u"CariKodu"_qs, u"CR0000001"_qs }, { u"GirisCikisTur"_qs, u"0"_qs }, { u"Tarih"_qs, u"01.01.2026"_qs },
                { u"FisNo"_qs, u"DEVIR0002"_qs }, { u"Aciklama"_qs, u"Örnek alacak satırı — cariye para/mal verdik"_qs },
                { u"Tutar"_qs, u"400"_qs } } };
    }
    return {};
}

QString ExcelSablon::dosyaAdi(ExcelAktarTipi tip)
{
    QString ad = baslik(tip);
    ad.replace(u' ', u'_');
    return ad + u"_Sablon.xlsx"_qs;
}

std::optional<QByteArray> ExcelSablon::sablonDosyasi(ExcelAktarTipi tip)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QByteArray path = QFile::encodeName(dir.filePath(u"sablon.xlsx"_qs));
    lxw_workbook *workbook = workbook_new(path.constData());
    if (!workbook)
        return std::nullopt;
    lxw_worksheet *sablon = workbook_add_worksheet(workbook, "Sablon");
    lxw_worksheet *aciklama = workbook_add_worksheet(workbook, QStringLiteral("Açıklamalar").toUtf8().constData());
    if (!sablon || !aciklama) {
        workbook_close(workbook);
        return std::nullopt;
    }
    worksheet_activate(sablon);
    worksheet_set_first_sheet(sablon);

    auto yaz = [](lxw_worksheet *sheet, int row, int column, const QString &text) {
        worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr);
    };
    const QStringList kolonlar = ExcelSablon::kolonlar(tip);
    for (int c = 0; c < kolonlar.size(); ++c)
        yaz(sablon, 0, c, kolonlar[c]);
    const QList<ExcelOrnekSatir> ornekler = ornekSatirlar(tip);
    for (int r = 0; r < ornekler.size(); ++r) {
        for (int c = 0; c < kolonlar.size(); ++c) {
            const QString deger = ornekler[r].value(kolonlar[c]);
            if (!deger.isEmpty())
                yaz(sablon, r + 1, c, deger);
        }
    }
    yaz(aciklama, 0, 0, u"Alan"_qs);
    yaz(aciklama, 0, 1, u"Ne anlama geliyor"_qs);
    const QStringList satirlar = aciklamalar(tip);
    for (int r = 0; r < satirlar.size(); ++r) {
        const auto [alan, anlam] = aciklamaSatiri(satirlar[r]);
        yaz(aciklama, r + 1, 0, alan);
        yaz(aciklama, r + 1, 1, anlam);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        return std::nullopt;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

// ---- Rows of a workbook ------------------------------------------------------------------------

ExcelSatirlar::ExcelSatirlar(const QStringList &basliklar, const QList<QStringList> &satirlar)
{
    QList<int> kaynak; // the column each header reads from
    for (int c = 0; c < basliklar.size(); ++c) {
        const QString &b = basliklar[c];
        if (b.isEmpty())
            continue;
        const auto it = m_indeks.constFind(b);
        if (it != m_indeks.constEnd()) {
            kaynak[*it] = c;
        } else {
            m_indeks.insert(b, int(m_basliklar.size()));
            m_basliklar.append(b);
            kaynak.append(c);
        }
    }
    m_satirlar.reserve(size_t(satirlar.size()));
    for (const QStringList &s : satirlar) {
        QStringList degerler;
        degerler.reserve(kaynak.size());
        for (int c : kaynak)
            degerler.append(c < s.size() ? s[c] : QString());
        m_satirlar.push_back(std::move(degerler));
    }
}

std::optional<ExcelSatirlar> ExcelSatirlar::oku(const xlsx::Sheet &sheet, QString *error)
{
    if (sheet.rowCount() == 0) {
        if (error)
            *error = u"Exception: Excel boş"_qs;
        return std::nullopt;
    }
    ExcelSatirlar out;
    QList<int> kaynak;
    for (const xlsx::Cell &cell : sheet.row(0)) {
        const QString b = sheet.text(cell).trimmed();
        if (b.isEmpty())
            continue;
        const auto it = out.m_indeks.constFind(b);
        if (it != out.m_indeks.constEnd()) {
            kaynak[*it] = cell.column; // the later column of a repeated header is the one read
        } else {
            out.m_indeks.insert(b, int(out.m_basliklar.size()));
            out.m_basliklar.append(b);
            kaynak.append(cell.column);
        }
    }
    // Where each sheet column lands among the headers (-1: not read).
    int enGenis = 0;
    for (int c : kaynak)
        enGenis = std::max(enGenis, c + 1);
    std::vector<int> hedef(size_t(enGenis), -1);
    for (int i = 0; i < kaynak.size(); ++i)
        hedef[size_t(kaynak[i])] = i;

    out.m_satirlar.reserve(size_t(sheet.rowCount() - 1));
    for (int r = 1; r < sheet.rowCount(); ++r) {
        QStringList degerler(kaynak.size());
        bool dolu = false;
        for (const xlsx::Cell &cell : sheet.row(r)) {
            if (cell.column >= enGenis || hedef[size_t(cell.column)] < 0)
                continue;
            QString text = sheet.text(cell).trimmed();
            dolu = dolu || !text.isEmpty();
            degerler[hedef[size_t(cell.column)]] = std::move(text);
        }
        if (dolu)
            out.m_satirlar.push_back(std::move(degerler));
    }
    return out;
}

std::optional<QString> ExcelSatirlar::deger(int satir, const QString &baslik) const
{
    const auto it = m_indeks.constFind(baslik);
    if (it == m_indeks.constEnd() || satir < 0 || satir >= size())
        return std::nullopt;
    return m_satirlar[size_t(satir)][*it];
}
