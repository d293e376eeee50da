/*
 * Moves invoice lines between a screen and Excel workbooks. For an import, oku first turns the
 * chosen file into plain records on a worker thread; iceriAl then asks the service for the stock
 * card of each record, and for a price where the sheet gives none, and hands the extended line
 * array to the caller's callback in one piece. The export and the blank template both build a list
 * of cells, turn it into bytes and leave the choice of path and the writing to kaydet. The
 * coroutines hold the screen in a QPointer, because it can be closed during a wait.
 */
#include "pages/belge/excel.fatura.helper.h"

#include "library/classes/belge.model.h"
#include "library/classes/failure.reason.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/static.h"
#include "library/classes/xlsx.reader.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.stok.kart.h"
#include "library/services/api.h"
#include "library/services/paths.genel.h"
#include "platform/file.dialogs.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Rows are counted from 0 in the callers but from 1 in a cell reference, so row 0, the header,
// becomes 1.
QString hucreAdresi(int column, int row)
{
    return NwAdvTableBack::columnLetters(column) + QString::number(row + 1);
}

// The rows of a workbook read by column name: a blank, missing or "NULL" cell is nothing.
class SablonSatirlari {
public:
    explicit SablonSatirlari(const xlsx::Sheet &sheet)
        : m_sheet(sheet)
    {
        for (const xlsx::Cell &c : sheet.row(0)) {
            const QString ad = sheet.text(c).trimmed();
            // Inserting replaces an earlier entry, so if a header name appears twice the later
            // column is the one read. Names are trimmed but compared with case: "stokkodu" does
            // not count as "StokKodu".
            if (!ad.isEmpty())
                m_kolonlar.insert(ad, c.column);
        }
    }

    bool var(const QString &kolon) const { return m_kolonlar.contains(kolon); }

    std::optional<QString> metin(int row, const QString &kolon) const
    {
        const auto it = m_kolonlar.constFind(kolon);
        if (it == m_kolonlar.constEnd())
            return std::nullopt;
        const xlsx::Cell *c = m_sheet.cell(row, *it);
        if (!c)
            return std::nullopt;
        QString t = m_sheet.text(*c).trimmed();
        if (t.isEmpty() || t == u"NULL"_s)
            return std::nullopt;
        return t;
    }

    std::optional<double> sayi(int row, const QString &kolon) const
    {
        std::optional<QString> t = metin(row, kolon);
        if (!t)
            return std::nullopt;
        // The conversion knows only the point as decimal sign, so "12,5" becomes "12.5" first. A
        // text with both signs, such as "1.234,50", turns into "1.234.50", does not parse and
        // counts as blank.
        t->replace(u',', u'.');
        bool ok = false;
        const double v = t->toDouble(&ok);
        // Words such as "nan" and "inf" convert successfully, hence the second test: one of them
        // would spread through the line's totals.
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }

private:
    // Only a reference: the sheet must outlive this object. In oku both are locals and the sheet
    // is declared first, so it is destroyed last.
    const xlsx::Sheet &m_sheet;
    QHash<QString, int> m_kolonlar;
};

// One row of the template as the import takes it, its cells read as SablonSatirlari reads them.
struct SablonSatiri {
    QString stokKodu;
    // An empty optional means that the sheet gave no usable value, which differs from a 0 typed by
    // the user. iceriAl chooses the substitute: 1 for the quantity, the stock card's rate for the
    // VAT, the price callback for the price.
    std::optional<double> miktar;
    std::optional<double> birimFiyat;
    std::optional<double> kdvOrani;
    std::optional<double> indirim[3];
    std::optional<QString> birim;
    std::optional<QString> satirAciklamasi;
    std::optional<QString> ozelKod;
    std::optional<QString> seriLotNo;
};

// What the worker gives back after reading the chosen workbook: the rows that name a stock, or why
// there are none. Shared: a future hands its result over by copy.
struct Okunan {
    // The two flags below have a meaning only once this is true, so iceriAl tests it first.
    bool okundu = false;
    QString hata; // why the file did not read
    bool bos = false; // no row under the header
    bool stokKoduYok = false; // no "StokKodu" column
    std::vector<SablonSatiri> satirlar;
};

// Reads the workbook and every cell the import takes from it, on the worker: the screen's thread
// only asks the service about each row.
std::shared_ptr<Okunan> oku(const QString &yol)
{
    auto okunan = std::make_shared<Okunan>();
    const std::optional<xlsx::Sheet> sheet = xlsx::readSheetFile(yol, &okunan->hata);
    if (!sheet)
        return okunan;
    okunan->okundu = true;
    // Row 0 is the header, so a sheet with a single row holds no data.
    if (sheet->rowCount() < 2) {
        okunan->bos = true;
        return okunan;
    }
    const SablonSatirlari satirlar(*sheet);
    // Tested before the loop, because without the column each row would be skipped and the import
    // would end with no lines and no reason given.
    if (!satirlar.var(u"StokKodu"_s)) {
        okunan->stokKoduYok = true;
        return okunan;
    }
    for (int r = 1; r < sheet->rowCount(); ++r) {
        std::optional<QString> kod = satirlar.metin(r, u"StokKodu"_s);
        // A gap in the sheet does not end the reading: rows after it are still taken. The skipped
        // row is not part of the counts shown at the end.
        if (!kod)
            continue;
        SablonSatiri satir;
        satir.stokKodu = std::move(*kod);
        satir.miktar = satirlar.sayi(r, u"Miktar"_s);
        satir.birimFiyat = satirlar.sayi(r, u"BirimFiyat"_s);
        satir.kdvOrani = satirlar.sayi(r, u"KdvOrani"_s);
        // The array counts from 0 and the column names from 1: indirim[0] is "Indirim1".
        for (int i = 0; i < 3; ++i)
            satir.indirim[i] = satirlar.sayi(r, u"Indirim%1"_s.arg(i + 1));
        satir.birim = satirlar.metin(r, u"Birim"_s);
        satir.satirAciklamasi = satirlar.metin(r, u"SatirAciklamasi"_s);
        satir.ozelKod = satirlar.metin(r, u"OzelKod"_s);
        satir.seriLotNo = satirlar.metin(r, u"SeriLotNo"_s);
        okunan->satirlar.push_back(std::move(satir));
    }
    return okunan;
}

void bildir(const QPointer<QWidget> &ekran, const QString &baslik, const QString &mesaj, const QColor &renk)
{
    // With the screen gone the message is dropped, so callers may use this straight after a wait
    // without testing the screen themselves.
    if (ekran)
        NuvDialogs::showSnackBar(baslik, mesaj, renk);
}

// Writes the bytes where the user chooses: true once written. A cancelled dialog ends it without a
// word; a file that could not be written is told with its path.
QCoro::Task<bool> kaydet(QPointer<QWidget> ekran, QString baslik, QString dosyaAdi, QByteArray bytes)
{
    auto secim = platform::fileDialogs().saveFileTitled(std::move(baslik), std::move(dosyaAdi), u"xlsx"_s);
    std::optional<QString> yol = co_await std::move(secim);
    if (!yol || yol->isEmpty())
        co_return false;
    // The ending is compared without case: "liste.XLSX" is kept, "liste" becomes "liste.xlsx" and
    // "liste.xls" becomes "liste.xls.xlsx".
    if (!yol->endsWith(u".xlsx"_s, Qt::CaseInsensitive))
        *yol += u".xlsx"_s;
    if (writeFileWithFolders(*yol, bytes))
        co_return true;
    bildir(ekran, u"Hata"_s, u"Dosya kaydedilemedi: "_s + *yol, NuvDialogs::red);
    // False stands for a cancelled dialog as well as a failed write. The failure has been told by
    // now, so callers simply stop.
    co_return false;
}

} // namespace

// These spellings must stay equal to the names oku looks up, or a filled template would lose that
// column. Their order only shapes the template, as reading goes by name.
const QStringList &FaturaExcelHelper::sablonKolonlari()
{
    static const QStringList kolonlar = { u"StokKodu"_s, u"Miktar"_s, u"BirimFiyat"_s, u"KdvOrani"_s, u"Indirim1"_s,
        u"Indirim2"_s, u"Indirim3"_s, u"Birim"_s, u"SatirAciklamasi"_s, u"OzelKod"_s, u"SeriLotNo"_s };
    return kolonlar;
}

// Each key serves twice: as the member read from a line's JSON and as the entry in the selection
// set. The order here is the column order of the exported sheet.
const QList<ExcelKolon> &FaturaExcelHelper::kolonlar()
{
    static const QList<ExcelKolon> kolonlar = {
        { u"stokKodu"_s, u"Stok Kodu"_s, false, true },
        { u"stokAdi"_s, u"Stok Adı"_s, false, true },
        { u"miktar"_s, u"Miktar"_s, true, true },
        { u"birimAdi"_s, u"Birim"_s, false, true },
        { u"birimFiyat"_s, u"Birim Fiyat"_s, true, true },
        { u"indirim1"_s, u"İndirim 1"_s, true, false },
        { u"indirim2"_s, u"İndirim 2"_s, true, false },
        { u"indirim3"_s, u"İndirim 3"_s, true, false },
        { u"kdvOrani"_s, u"KDV Oranı"_s, true, false },
        { u"kdvTutari"_s, u"KDV Tutarı"_s, true, false },
        { u"toplam"_s, u"Ara Toplam"_s, true, true },
        { u"netToplam"_s, u"Net Toplam"_s, true, true },
        { u"satirAciklamasi"_s, u"Satır Açıklaması"_s, false, false },
        { u"ozelKod"_s, u"Özel Kod"_s, false, false },
        { u"seriLotNo"_s, u"Seri/Lot No"_s, false, false },
    };
    return kolonlar;
}

QSet<QString> FaturaExcelHelper::varsayilanSecim()
{
    QSet<QString> secim;
    for (const ExcelKolon &k : kolonlar()) {
        if (k.varsayilan)
            secim.insert(k.key);
    }
    return secim;
}

std::optional<QByteArray> FaturaExcelHelper::sablonDosyasi()
{
    QList<XlsxCell> cells;
    const QStringList &adlar = sablonKolonlari();
    for (int c = 0; c < adlar.size(); ++c)
        cells.append({ .ref = hucreAdresi(c, 0), .kind = XlsxCell::Kind::text, .text = adlar[c] });
    return writeXlsx(cells, u"Sablon"_s);
}

std::optional<QByteArray> FaturaExcelHelper::detayDosyasi(const JsonArray &fisDetaylar, const QSet<QString> &secim)
{
    QList<ExcelKolon> secilen;
    // Walks the fixed list and not the set, because a QSet has no dependable order. Selecting
    // netToplam and stokKodu gives stokKodu in column 0 and netToplam in column 1, without gaps; a
    // key that is not in the list is ignored.
    for (const ExcelKolon &k : kolonlar()) {
        if (secim.contains(k.key))
            secilen.append(k);
    }
    QList<XlsxCell> cells;
    for (int c = 0; c < secilen.size(); ++c)
        cells.append({ .ref = hucreAdresi(c, 0), .kind = XlsxCell::Kind::text, .text = secilen[c].label });
    int row = 1;
    for (const Json &line : fisDetaylar) {
        for (int c = 0; c < secilen.size(); ++c) {
            const std::string key = secilen[c].key.toStdString();
            if (secilen[c].sayi) {
                // Written as a number so that the sheet can calculate with it; a line without the
                // value gets 0, not an empty cell.
                cells.append({ .ref = hucreAdresi(c, row), .kind = XlsxCell::Kind::number,
                    .number = Api::number(line, key).value_or(0.0) });
            } else {
                cells.append({ .ref = hucreAdresi(c, row), .kind = XlsxCell::Kind::text, .text = Api::text(line, key) });
            }
        }
        ++row;
    }
    return writeXlsx(cells, u"Detaylar"_s);
}

// The result reaches tamam only after the last row is done: if the screen closes on the way, the
// lines gathered so far are discarded and the callback is not called. The arrays come by value, so
// the coroutine works on its own copies across the waits.
QCoro::Task<void> FaturaExcelHelper::iceriAl(QWidget *ekranWidget, Json fisBaslik, JsonArray fisDetaylar,
                                             FiyatGetir stokFiyatGetir, Tamam tamam, QString fiyatYetkiKey)
{
    QPointer<QWidget> ekran(ekranWidget);
    auto soru = NuvDialogs::showAlert(u"Excel Şablonu"_s, u"Doldurulmuş Excel şablonunuz var mı?"_s, true);
    const bool sablonVar = co_await std::move(soru);
    if (!ekran)
        co_return;
    if (!sablonVar) {
        auto indir = sablonIndir(ekran);
        co_await std::move(indir);
        co_return;
    }
    auto acma = platform::fileDialogs().openFile(u"xlsx,xls"_s);
    const std::optional<QString> yol = co_await std::move(acma);
    if (!ekran || !yol || yol->isEmpty())
        co_return;
    // A big or hostile file takes seconds to read: on a worker, under the loading overlay.
    const LoadingToken yukleniyor = NuvDialogs::showLoading();
    std::shared_ptr<Okunan> okunan;
    try {
        auto okuma = QtConcurrent::run(oku, *yol);
        okunan = co_await std::move(okuma);
    } catch (...) {
        // The worker failed (memory ran out, or any other fault): told like a file that does not read.
        okunan = std::make_shared<Okunan>();
        okunan->hata = u"Dosya okunamadı: "_s + failureReason(std::current_exception());
    }
    // Closed before the screen is tested, so that the overlay also goes away when the screen was
    // closed during the reading.
    NuvDialogs::closeLoading(yukleniyor);
    if (!ekran)
        co_return;
    if (!okunan->okundu) {
        bildir(ekran, u"Hata"_s, okunan->hata.isEmpty() ? u"Dosya okunamadı."_s : okunan->hata, NuvDialogs::red);
        co_return;
    }
    if (okunan->bos) {
        bildir(ekran, u"Uyarı"_s, u"Excel boş veya sadece başlık satırı var"_s, NuvDialogs::orange);
        co_return;
    }
    if (okunan->stokKoduYok) {
        bildir(ekran, u"Hata"_s, u"Excel'de 'StokKodu' kolonu bulunamadı"_s, NuvDialogs::red);
        co_return;
    }

    // The price and the discounts come from the sheet only where the user may set them.
    const bool fiyatAcik = fiyatYetkiKey.isEmpty() || Yetki::var(fiyatYetkiKey);
    const bool indirimAcik[3] = { !Yetki::kapali(u"Iskonto1Uygulayabilsin"_s),
        !Yetki::kapali(u"Iskonto2Uygulayabilsin"_s), !Yetki::kapali(u"Iskonto3Uygulayabilsin"_s) };
    const qint64 fisId = Api::integer(fisBaslik, "id").value_or(0);

    // Starts from the existing lines; imported ones are appended, and two rows with the same stock
    // code stay two lines.
    JsonArray yeni = fisDetaylar;
    int eklenen = 0;
    int bulunamayan = 0;
    int indirimHatali = 0;
    for (const SablonSatiri &hucreler : std::as_const(okunan->satirlar)) {
        // A discount is a share of the price: a row with one outside 0-100 % is not taken.
        double d[3] = {};
        // A discount the user may not apply stays 0 and its cell is not checked, so a wrong value
        // there does not cost the row.
        for (int i = 0; i < 3; ++i) {
            if (indirimAcik[i])
                d[i] = hucreler.indirim[i].value_or(0.0);
        }
        // Done ahead of the stock query, so a rejected row causes no request.
        if (std::any_of(std::begin(d), std::end(d), [](double oran) { return !Belge::indirimHatasi({}, oran).isEmpty(); })) {
            ++indirimHatali;
            continue;
        }
        Json body = JsonObject { { "aranan", "" }, { "kodu", json::fromQString(hucreler.stokKodu) }, { "tumunuGetir", true } };
        auto istek = Api::call(Paths::stokListele, std::move(body), { .showLoading = true, .alerts = false });
        const Json cevap = co_await std::move(istek);
        if (!ekran)
            co_return;
        const Json *kartlar = json::member(cevap, "resultObject");
        // Alerts are off for this call, so an answer without a filled list, whatever the cause, is
        // counted as a stock not found and the import goes on with the next row.
        if (!kartlar || !kartlar->is_array() || kartlar->as_array().empty()) {
            ++bulunamayan;
            continue;
        }
        const TblStokKart kart = TblStokKart::fromJson(kartlar->as_array().front());

        // A rate from the sheet loses its fraction, 18.9 becoming 18. A blank cell takes the
        // card's rate, and 0 if the card has none.
        const double v = hucreler.kdvOrani ? std::trunc(*hucreler.kdvOrani) : double(kart.kdvSatis.value_or(0));
        const double q = hucreler.miktar.value_or(1.0);
        const std::optional<double> fiyatHucresi = fiyatAcik ? hucreler.birimFiyat : std::nullopt;
        double p = 0;
        // A sheet price counts only when it is above 0. Blank, 0, negative or not permitted, it
        // gives way to the callback; without a callback the price stays 0.
        if (fiyatHucresi && *fiyatHucresi > 0) {
            p = *fiyatHucresi;
        } else if (stokFiyatGetir) {
            auto fiyat = stokFiyatGetir(kart.stokId.value_or(0), v);
            const std::optional<double> okunan = co_await std::move(fiyat);
            if (!ekran)
                co_return;
            p = Belge::fiyatVeyaSifir(okunan, kart.aciklama.value_or(QString()));
        }
        // The discounts apply one after the other, so 10 and 5 take off 14.5 percent, not 15. With
        // price 100, quantity 2 and VAT 20, net is 0.9 * 100 * 0.95 * 2 = 171; below, toplam is
        // 200, indirimToplam 29, kdvTutari 34.2 and netToplam 205.2.
        const double net = (1 - d[0] / 100) * p * (1 - d[1] / 100) * (1 - d[2] / 100) * q;

        TblSiparisDetay satir;
        satir.id = 0;
        satir.fisId = fisId;
        satir.stokId = kart.stokId;
        satir.stokErpId = kart.stokErpId;
        // Continues the numbering of the lines already present: after three of them the first
        // imported line gets 4. It must be read before the push_back below.
        satir.satirNo = qint64(yeni.size()) + 1;
        satir.miktar = q;
        satir.birimFiyat = p;
        satir.indirim1 = d[0];
        satir.indirim2 = d[1];
        satir.indirim3 = d[2];
        satir.toplam = q * p;
        satir.indirimToplam = q * p - net;
        satir.kdvOrani = v;
        satir.kdvTutari = v * net / 100;
        satir.netToplam = net + satir.kdvTutari;
        satir.stokKodu = kart.kod;
        satir.stokAdi = kart.aciklama;
        // The unit typed in the sheet wins as plain text; the card's unit only fills a blank.
        satir.birimAdi = hucreler.birim ? hucreler.birim : kart.birimAciklamasi;
        satir.satirAciklamasi = hucreler.satirAciklamasi.value_or(QString());
        satir.ozelKod = hucreler.ozelKod.value_or(QString());
        satir.seriLotNo = hucreler.seriLotNo.value_or(QString());
        yeni.push_back(satir.toJson());
        ++eklenen;
    }

    // No wait lies between the last screen test and this call, so the callback still finds the
    // screen the import began with.
    if (tamam)
        tamam(std::move(yeni));
    QString mesaj = QString::number(eklenen) + u" satır eklendi"_s;
    if (bulunamayan > 0)
        mesaj += u", "_s + QString::number(bulunamayan) + u" stok bulunamadı"_s;
    if (indirimHatali > 0)
        mesaj += u", "_s + QString::number(indirimHatali) + u" satır eklenmedi: indirim %0 ile %100 arasında olmalı"_s;
    const bool tamami = bulunamayan == 0 && indirimHatali == 0;
    bildir(ekran, tamami ? u"Başarılı"_s : u"Tamamlandı"_s, mesaj, tamami ? NuvDialogs::green : NuvDialogs::orange);
}

// Also reached from iceriAl when the user has no filled template. It does not lead on into the
// import, which is why the closing message asks for the button to be pressed again.
QCoro::Task<void> FaturaExcelHelper::sablonIndir(QWidget *ekranWidget)
{
    QPointer<QWidget> ekran(ekranWidget);
    const std::optional<QByteArray> bytes = sablonDosyasi();
    if (!bytes)
        co_return;
    auto yaz = kaydet(ekran, u"Şablonu Kaydet"_s, u"Fatura_Detay_Sablon.xlsx"_s, *bytes);
    if (!co_await std::move(yaz))
        co_return;
    bildir(ekran, u"Şablon İndirildi"_s, u"Doldurup tekrar \"Excel'den İçeri Al\" butonuna basın."_s, NuvDialogs::green);
}

QCoro::Task<void> FaturaExcelHelper::disiAl(QWidget *ekranWidget, JsonArray fisDetaylar)
{
    QPointer<QWidget> ekran(ekranWidget);
    QSet<QString> secim = varsayilanSecim();
    // The dialog gets a pointer to the local set. That holds during the wait because the coroutine
    // frame keeps the set alive, and the choice is read from it afterwards.
    auto dialog = KolonSecDialog::sec(kolonlar(), &secim);
    const bool indir = co_await std::move(dialog);
    if (!ekran || !indir || secim.isEmpty())
        co_return;
    if (fisDetaylar.empty()) {
        bildir(ekran, u"Uyarı"_s, u"Dışarı alınacak satır yok"_s, NuvDialogs::orange);
        co_return;
    }
    const std::optional<QByteArray> bytes = detayDosyasi(fisDetaylar, secim);
    if (!bytes)
        co_return;
    auto yaz = kaydet(ekran, u"Kaydet"_s, u"Fatura_Detaylar.xlsx"_s, *bytes);
    if (!co_await std::move(yaz))
        co_return;
    // The array is the coroutine's own copy, so this count matches the rows written even if the
    // screen's lines changed while the dialogs were open.
    bildir(ekran, u"Başarılı"_s, QString::number(fisDetaylar.size()) + u" satır Excel'e aktarıldı"_s, NuvDialogs::green);
}
