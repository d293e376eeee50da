// The spreadsheet exchange of document lines: the import of workbooks the test writes (header
// rules, cell rules, the rights, counts and numbering), the template and the export with its
// column chooser.
#include "library/classes/static.h"
#include "library/classes/xlsx.reader.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/services/api.h"
#include "pages/belge/excel.fatura.helper.h"
#include "pages/belge/excel.kolon.sec.h"
#include "platform/doubles.dialogs.h"
#include "platform/zip.calls.h"
#include "support/fixture.h"
#include "support/workbooks.h"

#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using testing::AppFixture;

namespace {

// Runs to the sheet's column count, not to the row's own last filled cell, so a comparison with a
// list of headings also fails on a surplus column.
QStringList sheetRow(const xlsx::Sheet &sheet, int row)
{
    QStringList out;
    for (int c = 0; c < sheet.columnCount(); ++c)
        out << sheet.text(row, c);
    return out;
}

// What a test reads of an imported line.
QString ozet(const Json &line)
{
    // This order is the order of the expected strings in iceriAl_data:
    // "1|STK0004|2.5|12.5|18|10|5|0|Koli|not|OK1|L-1" is line number, code, quantity, price, VAT
    // rate, three discounts, then four texts. A key added here has to be added to each of those
    // strings.
    QStringList parts { Api::text(line, "satirNo"), Api::text(line, "stokKodu") };
    // A missing number shows as -1, because 0 is a regular value for the discounts and would hide
    // the gap. QString::number drops trailing zeros, so 2.0 reads "2".
    for (const char *key : { "miktar", "birimFiyat", "kdvOrani", "indirim1", "indirim2", "indirim3" })
        parts << QString::number(Api::number(line, key).value_or(-1));
    for (const char *key : { "birimAdi", "satirAciklamasi", "ozelKod", "seriLotNo" })
        parts << Api::text(line, key);
    return parts.join(u'|');
}

// A line the document holds before the import, and the source row for the export. It serves as
// input and as expected value alike, so the import test can compare whole objects; the export test
// relies on its name and on its "toplam" of 20.
JsonObject mevcutSatir(int satirNo)
{
    return { { "satirNo", satirNo }, { "stokKodu", "ESKI" }, { "stokAdi", "Eski Satır" }, { "miktar", 2.0 },
        { "birimAdi", "Adet" }, { "birimFiyat", 10.0 }, { "toplam", 20.0 }, { "netToplam", 24.0 },
        { "satirAciklamasi", "" } };
}

// The document screen, the scripted file dialogs and a folder for workbooks.
struct Ekran {
    Ekran()
        : fx(AppFixture::Options { .demoFirm = true })
    {
        // The raw pointer is kept before ownership moves to the platform layer. Through it the
        // tests queue answers and read what was asked, so it is usable only until the destructor
        // takes the dialogs out.
        auto d = std::make_unique<platform::ScriptedFileDialogs>();
        dialogs = d.get();
        platform::setFileDialogs(std::move(d));
        ekran = new QWidget;
        fx.showPage(ekran);
    }
    ~Ekran() { platform::setFileDialogs(nullptr); }

    // Gives null when the chooser does not open in time or when the page of that title holds
    // another widget, so callers check the result before using it.
    KolonSecDialog *secici()
    {
        Route *r = fx.waitForTitle(u"Excel'e Dışarı Al"_s);
        return r ? qobject_cast<KolonSecDialog *>(r->content()) : nullptr;
    }

    bool snack(const QString &title, const QString &message) { return fx.waitForSnack(title, message); }

    // The import into a document without lines and without a price lookup, started: `bitti` once it
    // has ended, the lines it handed over in `sonuc`.
    struct Akis {
        bool bitti = false;
        // Stays nullopt until the import hands lines over, which tells "callback not called" apart
        // from an empty list.
        std::optional<JsonArray> sonuc;
    };
    // The state is shared by the test, the coroutine and its callback. A test that returns early
    // on a failed check therefore leaves the coroutine with a living object to write to. The task
    // itself is dropped; a QCoro task starts at once and runs on without its handle.
    std::shared_ptr<Akis> iceriAl()
    {
        auto akis = std::make_shared<Akis>();
        calistir(ekran, akis);
        return akis;
    }
    // Static with parameters by value: the coroutine frame owns its copies and holds no pointer to
    // the Ekran, which may be gone before the import ends.
    static QCoro::Task<void> calistir(QPointer<QWidget> ekran, std::shared_ptr<Akis> akis)
    {
        auto t = FaturaExcelHelper::iceriAl(
            ekran, JsonObject {}, {}, {}, [akis](JsonArray lines) { akis->sonuc = std::move(lines); }, QString());
        co_await std::move(t);
        akis->bitti = true;
    }

    // Members are destroyed in reverse order, so the temporary folder goes first and the
    // application fixture last. The constructor body needs the fixture to show the page.
    AppFixture fx;
    platform::ScriptedFileDialogs *dialogs = nullptr;
    QPointer<QWidget> ekran;
    QTemporaryDir dir;
};

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once for each
// row made there. The import tests script the file dialog first, start the coroutine, answer the
// question and only then look at the results.
class TestBelgeExcel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void iceriAl_data();
    void iceriAl();
    void iceriAlOkurkenEkranCalisir();
    void iceriAlOkumaYarida();
    void iceriAlHucreSiniri_data();
    void iceriAlHucreSiniri();
    void sablon();
    void kayitSecilmezseYaDaYazilamazsa_data();
    void kayitSecilmezseYaDaYazilamazsa();
    void kolonSecici();
    void disiAl_data();
    void disiAl();
};

// Qt Test calls this after each data row too, so a right that iceriAl switches off for one row is
// back for the next.
void TestBelgeExcel::cleanup()
{
    Static::resetToInitial();
}

void TestBelgeExcel::iceriAl_data()
{
    // The first inner list is the header row, the others are the data rows of the workbook.
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("mevcut");
    // Keys of rights set to false before the import starts.
    QTest::addColumn<QStringList>("kapali");
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("mesaj");
    QTest::addColumn<QStringList>("satirlar"); // the imported lines; empty: the lines were not replaced
    // How often the price callback has to be called, which shows the rows whose price did not come
    // from the file.
    QTest::addColumn<int>("fiyatSorusu");

    // The blanks around the first heading are deliberate: rows using this header import well, so
    // headings are compared after trimming.
    const QStringList tumu { u" StokKodu "_s, u"Miktar"_s, u"BirimFiyat"_s, u"KdvOrani"_s, u"Indirim1"_s, u"Indirim2"_s,
        u"Indirim3"_s, u"Birim"_s, u"SatirAciklamasi"_s, u"OzelKod"_s, u"SeriLotNo"_s };
    // One odd cell per rule: a decimal comma in "2,5" gives 2.5, "18.9" as VAT rate comes out as
    // 18, and "NULL" as third discount counts as 0.
    const QStringList dolu { u"STK0004"_s, u"2,5"_s, u"12,5"_s, u"18.9"_s, u"10"_s, u"5"_s, u"NULL"_s, u"Koli"_s, u"not"_s,
        u"OK1"_s, u"L-1"_s };
    const QString bos = u"Excel boş veya sadece başlık satırı var"_s;
    const QString kolonYok = u"Excel'de 'StokKodu' kolonu bulunamadı"_s;

    QTest::newRow("header only") << QList<QStringList> { tumu } << 0 << QStringList() << u"Uyarı"_s << bos << QStringList() << 0;
    // Headings are matched with their case, so this file fails on the missing column before any
    // price is asked for.
    QTest::newRow("lower-case header") << QList<QStringList> { { u"stokkodu"_s }, { u"STK0004"_s } } << 0 << QStringList()
                                       << u"Hata"_s << kolonYok << QStringList() << 0;
    // The export writes "Stok Kodu" with a space, the import wants "StokKodu"; an exported file is
    // thus not accepted as an import.
    QTest::newRow("the export's header") << QList<QStringList> { { u"Stok Kodu"_s }, { u"STK0004"_s } } << 0
                                         << QStringList() << u"Hata"_s << kolonYok << QStringList() << 0;
    // The file brings a price of its own, so the price callback stays unused.
    QTest::newRow("every cell as written") << QList<QStringList> { tumu, dolu } << 0 << QStringList() << u"Başarılı"_s
                                           << u"1 satır eklendi"_s
                                           << QStringList { u"1|STK0004|2.5|12.5|18|10|5|0|Koli|not|OK1|L-1"_s } << 0;
    // Column order is free. "NULL" as quantity falls back to 1, the absent price comes from the
    // callback (7), and VAT rate 1 and the unit come from the stock record.
    QTest::newRow("the card's values") << QList<QStringList> { { u"Miktar"_s, u"StokKodu"_s }, { u"NULL"_s, u"STK0003"_s } }
                                       << 0 << QStringList() << u"Başarılı"_s << u"1 satır eklendi"_s
                                       << QStringList { u"1|STK0003|1|7|1|0|0|0|Kilogram|||"_s } << 1;
    // With both a thousands point and a decimal comma the text is no number. The row is not
    // refused; its price is treated as absent and asked for, giving 7.
    QTest::newRow("a price that is no number") << QList<QStringList> { { u"StokKodu"_s, u"BirimFiyat"_s }, { u"STK0004"_s, u"1.234,50"_s } }
                                               << 0 << QStringList() << u"Başarılı"_s << u"1 satır eklendi"_s
                                               << QStringList { u"1|STK0004|1|7|10|0|0|0|Adet|||"_s } << 1;
    // Of five rows the one without a code is passed over and counted nowhere, YOK999 is counted as
    // not found, and three are added. Their numbers go on from the two existing lines: 3, 4, 5.
    // STK0004 occurs twice and is neither merged nor priced once: three lines, three price
    // questions.
    QTest::newRow("five rows after two lines")
        << QList<QStringList> { { u"StokKodu"_s, u"Miktar"_s }, { u"STK0004"_s, u"3"_s }, { QString(), u"9"_s },
               { u"YOK999"_s, u"1"_s }, { u"STK0004"_s, u"4"_s }, { u"STK0003"_s, u"0,5"_s } }
        << 2 << QStringList() << u"Tamamlandı"_s << u"3 satır eklendi, 1 stok bulunamadı"_s
        << QStringList { u"3|STK0004|3|7|10|0|0|0|Adet|||"_s, u"4|STK0004|4|7|10|0|0|0|Adet|||"_s,
               u"5|STK0003|0.5|7|1|0|0|0|Kilogram|||"_s }
        << 3;
    // The message counts rows, not cells: the first row has two bad discounts and the second has
    // one, which makes 2 refused rows. Exactly 100 is still allowed. A refused row asks for no
    // price, so only one question is left.
    QTest::newRow("discounts outside 0-100 %")
        << QList<QStringList> { { u"StokKodu"_s, u"Indirim1"_s, u"Indirim2"_s }, { u"STK0004"_s, u"150"_s, u"150"_s },
               { u"STK0004"_s, u"-5"_s, u"0"_s }, { u"STK0004"_s, u"100"_s, u"0"_s } }
        << 0 << QStringList() << u"Tamamlandı"_s << u"1 satır eklendi, 2 satır eklenmedi: indirim %0 ile %100 arasında olmalı"_s
        << QStringList { u"1|STK0004|1|7|10|100|0|0|Adet|||"_s } << 1;
    // Same workbook as "every cell as written", but the price 12,5 gives way to the callback's 7
    // and the second discount 5 to 0. The other cells are kept, and the message does not mention
    // the ignored ones.
    QTest::newRow("cells the user may not set") << QList<QStringList> { tumu, dolu } << 0
                                                << QStringList { u"FaturaFiyatDegistirebilsin"_s, u"Iskonto2Uygulayabilsin"_s }
                                                << u"Başarılı"_s << u"1 satır eklendi"_s
                                                << QStringList { u"1|STK0004|2.5|7|18|10|0|0|Koli|not|OK1|L-1"_s } << 1;
}

void TestBelgeExcel::iceriAl()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, mevcut);
    QFETCH(QStringList, kapali);
    QFETCH(QStringList, satirlar);
    Ekran e;
    // Has to happen before the import starts; cleanup() puts the rights back.
    for (const QString &key : kapali)
        Static::yetkiler()["IslemYetkileri"].as_object()[key.toStdString()] = false;
    JsonArray fisDetaylar;
    for (int i = 1; i <= mevcut; ++i)
        fisDetaylar.push_back(mevcutSatir(i));
    // The answer is queued ahead, since the scripted dialog has nobody to wait for when the import
    // opens it.
    e.dialogs->answers.append(testing::textWorkbook(e.dir, u"satirlar.xlsx"_s, rows));

    QList<QPair<qint64, double>> sorular;
    std::optional<JsonArray> sonuc;
    bool bitti = false;
    // Answers 7 for any stock, a value that none of the workbooks contains, so a 7 in a result can
    // only have come from here.
    auto fiyat = [&sorular](qint64 stokId, double kdv) -> QCoro::Task<std::optional<double>> {
        sorular.append({ stokId, kdv });
        co_return 7.0;
    };
    // Captures the test's locals by reference and is itself a local, so the coroutine has to end
    // before this function returns. Waiting for `bitti` below sees to that on the normal path.
    auto akis = [&]() -> QCoro::Task<void> {
        auto t = FaturaExcelHelper::iceriAl(e.ekran, JsonObject { { "id", 12 } }, fisDetaylar, fiyat,
            [&sonuc](JsonArray lines) { sonuc = std::move(lines); }, u"FaturaFiyatDegistirebilsin"_s);
        co_await std::move(t);
        bitti = true;
    };
    // Runs up to the first suspension, the question whether a filled template exists, and then
    // comes back here so that the test can answer it.
    akis();
    Route *soru = e.fx.waitForTitle(u"Excel Şablonu"_s);
    QVERIFY(soru);
    QCOMPARE(soru->text(), u"Doldurulmuş Excel şablonunuz var mı?"_s);
    QVERIFY(e.fx.press(u"Evet"_s));
    QTRY_VERIFY(bitti);
    QCOMPARE(e.dialogs->asked.size(), 1);
    QCOMPARE(e.dialogs->asked[0].kind, u"open"_s);
    QFETCH(QString, baslik);
    QFETCH(QString, mesaj);
    QVERIFY(e.snack(baslik, mesaj));
    QTEST(int(sorular.size()), "fiyatSorusu");

    // An empty expectation stands for an import that ended without calling back; the document's
    // lines were not touched.
    if (satirlar.isEmpty()) {
        QVERIFY(!sonuc);
        return;
    }
    QVERIFY(sonuc);
    // The callback receives the complete new list, not just the additions: existing lines first
    // and unchanged, imported ones behind them.
    QCOMPARE(int(sonuc->size()), mevcut + satirlar.size());
    for (int i = 0; i < mevcut; ++i)
        QCOMPARE((*sonuc)[size_t(i)], Json(mevcutSatir(i + 1)));
    // Key count of a default line as the model writes it. An imported line with a missing key or
    // with a leftover working key differs in number and fails.
    const size_t anahtarSayisi = TblSiparisDetay().toJson().as_object().size();
    for (int i = 0; i < satirlar.size(); ++i) {
        const Json &line = (*sonuc)[size_t(mevcut + i)];
        QCOMPARE(ozet(line), satirlar[i]);
        QCOMPARE(line.as_object().size(), anahtarSayisi);
        QCOMPARE(Api::integer(line, "id"), 0);
        // Taken from the "id" of the document header passed to the import, while the line's own id
        // stays 0.
        QCOMPARE(Api::integer(line, "fisId"), 12);
        QCOMPARE(Api::number(line, "indirim4"), 0.0);
        const double toplam = Api::number(line, "toplam").value_or(0);
        // The discount total is taken from the line itself, so these checks fix how the amounts
        // relate, not how the discounts combine. For "the card's values": 1 × 7 = 7, no discount,
        // 1 % VAT is 0.07, net total 7.07.
        const double net = toplam - Api::number(line, "indirimToplam").value_or(0);
        QCOMPARE(toplam, Api::number(line, "miktar").value_or(0) * Api::number(line, "birimFiyat").value_or(0));
        // qFuzzyCompare is relative and of no use around zero. The row with 100 % discount has no
        // VAT amount, hence the 1 added on both sides.
        QVERIFY(qFuzzyCompare(Api::number(line, "kdvTutari").value_or(0) + 1, Api::number(line, "kdvOrani").value_or(0) * net / 100 + 1));
        QVERIFY(qFuzzyCompare(Api::number(line, "netToplam").value_or(0), net + Api::number(line, "kdvTutari").value_or(0)));
    }
    // Each code is asked for alone.
    const Json istek = e.fx.service().lastRequest(u"/Stok/StokListele"_s).json();
    // The stock is fetched by the exact-code field, with the free search text left empty. Only the
    // last request is looked at.
    QCOMPARE(Api::text(istek, "aranan"), QString());
    QVERIFY(Api::flag(istek, "tumunuGetir"));
    QVERIFY(!Api::text(istek, "kodu").isEmpty());
}

// The chosen file is read on a worker: the window goes on turning its events while the workbook is
// still being read. The worker's first read of a part waits until the window has been seen alive
// after the read began (or until the ceiling, when reading holds the window up).
namespace okurken {
// Atomic because the reading thread and the window's thread both use these two flags.
std::atomic<bool> okuyucuBasladi = false;
std::atomic<bool> ekranCanli = false;
decltype(&::zip_fread) asilOku = nullptr;

// Stands in for zip_fread and so keeps its signature. Later reads pass without waiting, as
// `ekranCanli` is set by then.
zip_int64_t ekranGorulunceOku(zip_file_t *file, void *buffer, zip_uint64_t size)
{
    // Raised before the wait: the timer copies this flag, so a tick from before the read does not
    // count as a sign of life.
    okuyucuBasladi = true;
    const auto son = std::chrono::steady_clock::now() + std::chrono::milliseconds(testing::kWaitCeilingMs);
    while (!ekranCanli && std::chrono::steady_clock::now() < son)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return asilOku(file, buffer, size);
}
} // namespace okurken

void TestBelgeExcel::iceriAlOkurkenEkranCalisir()
{
    Ekran e;
    e.dialogs->answers.append(testing::textWorkbook(e.dir, u"satirlar.xlsx"_s, { { u"StokKodu"_s }, { u"STK0004"_s } }));

    // The flags are globals and would otherwise keep the values of an earlier run.
    okurken::okuyucuBasladi = false;
    okurken::ekranCanli = false;
    // A copy of the current table with one entry exchanged, so all other zip calls work as before.
    // The original function is saved before it is overwritten.
    platform::ZipCalls cagrilar = *platform::zipCalls();
    okurken::asilOku = cagrilar.zip_fread;
    cagrilar.zip_fread = &okurken::ekranGorulunceOku;
    platform::setZipCalls(&cagrilar);
    // The table handed over is a local variable. The guard is declared after it and so runs first,
    // also on a failed check, before the pointer would dangle.
    const auto geriAl = qScopeGuard([] { platform::setZipCalls(nullptr); });

    QTimer nabiz;
    // The timer ticks only while the window's thread turns its events. Once the read has begun the
    // copied flag stays true, so the sign of life is not lost again.
    connect(&nabiz, &QTimer::timeout, [&] { okurken::ekranCanli = okurken::okuyucuBasladi.load(); });
    nabiz.start(5);

    const auto akis = e.iceriAl();
    QVERIFY(e.fx.press(u"Evet"_s));
    QVERIFY(testing::waitUntil([&] { return akis->bitti; }));
    QVERIFY(okurken::okuyucuBasladi);
    QVERIFY(okurken::ekranCanli);
    QVERIFY(akis->sonuc);
    QCOMPARE(int(akis->sonuc->size()), 1);
    QVERIFY(e.snack(u"Başarılı"_s, u"1 satır eklendi"_s));
}

// The worker reading the file fails (memory runs out): the loading overlay goes, "Hata" tells why
// and the lines are left as they were.
void TestBelgeExcel::iceriAlOkumaYarida()
{
    Ekran e;
    e.dialogs->answers.append(testing::textWorkbook(e.dir, u"satirlar.xlsx"_s, { { u"StokKodu"_s }, { u"STK0004"_s } }));
    // Created after the workbook has been written and kept until the test ends, so the failure
    // falls into the import's reading.
    const testing::MemoryRunsOutInReads bellekYetmez;
    const auto akis = e.iceriAl();
    QVERIFY(e.fx.press(u"Evet"_s));
    QVERIFY(testing::waitUntil([&] { return akis->bitti; }));
    QVERIFY(e.fx.waitForSnack(u"Hata"_s, u"Dosya okunamadı: yetersiz bellek"_s));
    QVERIFY(e.fx.waitForNoOverlay());
    QVERIFY(!akis->sonuc);
}

void TestBelgeExcel::iceriAlHucreSiniri_data()
{
    QTest::addColumn<QString>("dosya"); // empty: the test's workbook of cells as long as a cell holds
    QTest::addColumn<QString>("baslik");
    QTest::addColumn<QString>("mesaj");

    QTest::newRow("cells as long as a spreadsheet holds") << QString() << u"Başarılı"_s << u"1 satır eklendi"_s;
    // A known stock with the other columns on one string of 1,048,575 characters.
    QTest::newRow("cells longer than a spreadsheet holds")
        << QFINDTESTDATA("../fuzz/regressions/xlsx/document-lines-past-cell-limit.xlsx") << u"Hata"_s
        << u"Çalışma kitabı bozuk (xl/sharedStrings.xml): paylaşılan metin 32.767 karakter sınırını aşıyor"_s;
}

// A cell holds 32,767 characters at most: the line takes such texts whole, and a file with a longer
// one is refused before any stock is asked for.
void TestBelgeExcel::iceriAlHucreSiniri()
{
    QFETCH(QString, dosya);
    QFETCH(QString, baslik);
    QFETCH(QString, mesaj);
    Ekran e;
    // Exactly at the limit; one character more would be too long.
    const QString uzun(32767, u'x');
    // The template's own headings serve as header row, which also shows that a file made from the
    // template is accepted. The first column is the stock code.
    const QStringList kolonlar = FaturaExcelHelper::sablonKolonlari();
    QStringList satir { u"STK0004"_s };
    // Number columns get the long text as well, not just the text columns.
    while (satir.size() < kolonlar.size())
        satir << uzun;
    e.dialogs->answers.append(dosya.isEmpty() ? testing::textWorkbook(e.dir, u"uzun.xlsx"_s, { kolonlar, satir }) : dosya);

    const auto akis = e.iceriAl();
    QVERIFY(e.fx.press(u"Evet"_s));
    QVERIFY(testing::waitUntil([&] { return akis->bitti; }));
    QVERIFY(e.snack(baslik, mesaj));
    // The refused file: no request for stocks means that the length check comes before any row is
    // looked up.
    if (!dosya.isEmpty()) {
        QVERIFY(!akis->sonuc);
        QCOMPARE(e.fx.service().requests(u"/Stok/StokListele"_s).size(), 0);
        return;
    }
    QVERIFY(akis->sonuc);
    QCOMPARE(int(akis->sonuc->size()), 1);
    const Json &line = (*akis->sonuc)[0];
    QCOMPARE(Api::text(line, "stokKodu"), u"STK0004"_s);
    QCOMPARE(Api::number(line, "miktar"), 1.0); // no number: the line's default
    for (const char *key : { "birimAdi", "satirAciklamasi", "ozelKod", "seriLotNo" })
        QCOMPARE(Api::text(line, key), uzun);
}

void TestBelgeExcel::sablon()
{
    Ekran e;
    const QString yol = e.dir.filePath(u"sablon.xlsx"_s);
    e.dialogs->answers.append(yol);
    // Neither callback is given, because the "Hayır" branch only saves a template. No end flag is
    // kept either; the message awaited below marks the file as written.
    FaturaExcelHelper::iceriAl(e.ekran, JsonObject {}, {}, {}, {}, QString());
    QVERIFY(e.fx.press(u"Hayır"_s));
    QVERIFY(e.snack(u"Şablon İndirildi"_s, u"Doldurup tekrar \"Excel'den İçeri Al\" butonuna basın."_s));
    QCOMPARE(e.dialogs->asked.size(), 1);
    QCOMPARE(e.dialogs->asked[0].title, u"Şablonu Kaydet"_s);
    QCOMPARE(e.dialogs->asked[0].suggestedName, u"Fatura_Detay_Sablon.xlsx"_s);
    QCOMPARE(xlsx::sheetNames(testing::fileBytes(yol)), QStringList { u"Sablon"_s });
    const auto sheet = xlsx::readSheet(testing::fileBytes(yol));
    QVERIFY(sheet);
    // The header row alone, ready to be filled in.
    QCOMPARE(sheet->rowCount(), 1);
    QCOMPARE(sheetRow(*sheet, 0), FaturaExcelHelper::sablonKolonlari());
}

// A cancelled save dialog writes nothing and says nothing; a file that cannot be written is told
// with its path. For the template and the export alike.
void TestBelgeExcel::kayitSecilmezseYaDaYazilamazsa_data()
{
    QTest::addColumn<bool>("sablon"); // the template; else the export
    QTest::addColumn<bool>("iptal"); // the dialog is cancelled; else a path that cannot be written
    QTest::newRow("template, cancelled") << true << true;
    QTest::newRow("template, cannot be written") << true << false;
    QTest::newRow("export, cancelled") << false << true;
    QTest::newRow("export, cannot be written") << false << false;
}

void TestBelgeExcel::kayitSecilmezseYaDaYazilamazsa()
{
    QFETCH(bool, sablon);
    QFETCH(bool, iptal);
    Ekran e;
    // Below a plain file no folder can be made.
    QFile engel(e.dir.filePath(u"engel"_s));
    // Opening for writing creates the file, and the target path then runs through it as if "engel"
    // were a folder.
    QVERIFY(engel.open(QIODevice::WriteOnly));
    engel.close();
    const QString yol = e.dir.filePath(u"engel/alt/kitap.xlsx"_s);
    // nullopt is the scripted form of cancelling the dialog.
    e.dialogs->answers.append(iptal ? std::nullopt : std::optional<QString>(yol));

    // Counted before the start, so that messages already shown do not disturb the comparison after
    // a cancel.
    const qsizetype onceki = e.fx.snacks().size();
    bool bitti = false;
    auto akis = [&]() -> QCoro::Task<void> {
        if (sablon) {
            auto t = FaturaExcelHelper::sablonIndir(e.ekran);
            co_await std::move(t);
        } else {
            auto t = FaturaExcelHelper::disiAl(e.ekran, JsonArray { mevcutSatir(1) });
            co_await std::move(t);
        }
        bitti = true;
    };
    akis();
    // The export asks for its columns before the save dialog opens; the template goes straight to
    // the dialog.
    if (!sablon) {
        KolonSecDialog *d = e.secici();
        QVERIFY(d);
        d->indirButonu()->click();
    }
    QTRY_VERIFY(bitti);
    QCOMPARE(e.dialogs->asked.size(), 1);
    QVERIFY(!QFile::exists(yol));
    if (iptal) {
        // Gives a message that is still queued the chance to appear, otherwise its absence would
        // prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(e.fx.snacks().size(), onceki);
    } else {
        QVERIFY(e.snack(u"Hata"_s, u"Dosya kaydedilemedi: "_s + yol));
    }
}

void TestBelgeExcel::kolonSecici()
{
    Ekran e;
    QSet<QString> secim = FaturaExcelHelper::varsayilanSecim();
    const QSet<QString> once = secim;
    // Empty while the chooser is open, false after it was dismissed, true after it was confirmed.
    std::optional<bool> cevap;
    auto ac = [&]() -> QCoro::Task<void> {
        auto t = KolonSecDialog::sec(FaturaExcelHelper::kolonlar(), &secim);
        cevap = co_await std::move(t);
    };

    // Unticking and then "İptal" or the close button leaves the caller's choice.
    for (const QString &kapat : { u"iptal"_s, u"kapat"_s }) {
        // Without the reset the second round would take the answer of the first one for its own.
        cevap.reset();
        ac();
        KolonSecDialog *d = e.secici();
        QVERIFY(d);
        // Checked anew in each round: 7 again after the first dismissal shows that the untick was
        // not carried over.
        QCOMPARE(d->sayac(), u"7 / 15 seçili"_s);
        QVERIFY(d->kutu(u"stokKodu"_s)->secili());
        QVERIFY(!d->kutu(u"indirim1"_s)->secili());
        d->kutu(u"stokKodu"_s)->click();
        QCOMPARE(d->sayac(), u"6 / 15 seçili"_s);
        QTest::mouseClick(d->findChild<QAbstractButton *>(kapat), Qt::LeftButton);
        QTRY_VERIFY(cevap.has_value());
        QVERIFY(!*cevap);
        // The chooser gets a pointer to the set but writes to it only when confirmed.
        QCOMPARE(secim, once);
    }

    cevap.reset();
    ac();
    KolonSecDialog *d = e.secici();
    QVERIFY(d);
    d->findChild<QPushButton *>(u"tumunuKaldir"_s)->click();
    QCOMPARE(d->sayac(), u"0 / 15 seçili"_s);
    // An export without columns cannot be confirmed; ticking a single one opens the button again.
    QVERIFY(!d->indirButonu()->isEnabled());
    d->kutu(u"kdvOrani"_s)->click();
    QVERIFY(d->indirButonu()->isEnabled());
    d->findChild<QPushButton *>(u"tumunuSec"_s)->click();
    QCOMPARE(d->sayac(), u"15 / 15 seçili"_s);
    d->kutu(u"ozelKod"_s)->click();
    d->indirButonu()->click();
    QTRY_VERIFY(cevap.has_value());
    QVERIFY(*cevap);
    // All 15 were ticked and one was taken away, leaving 14 in the caller's set.
    QCOMPARE(secim.size(), 14);
    QVERIFY(!secim.contains(u"ozelKod"_s));
}

void TestBelgeExcel::disiAl_data()
{
    QTest::addColumn<int>("satirSayisi");
    QTest::addColumn<QStringList>("isaretle"); // ticked after "Tümünü Kaldır", in this order; empty: the defaults
    QTest::addColumn<QStringList>("baslik");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("the defaults") << 2 << QStringList()
                                  << QStringList { u"Stok Kodu"_s, u"Stok Adı"_s, u"Miktar"_s, u"Birim"_s, u"Birim Fiyat"_s,
                                         u"Ara Toplam"_s, u"Net Toplam"_s }
                                  << u"2 satır Excel'e aktarıldı"_s;
    // Ticked as "toplam", then "stokAdi", yet the headings come out the other way round: the
    // column list sets the order, not the clicks.
    QTest::newRow("two columns in list order") << 2 << QStringList { u"toplam"_s, u"stokAdi"_s }
                                               << QStringList { u"Stok Adı"_s, u"Ara Toplam"_s } << u"2 satır Excel'e aktarıldı"_s;
    // An empty heading list doubles as the mark for "nothing exported" in disiAl.
    QTest::newRow("no lines") << 0 << QStringList() << QStringList() << u"Dışarı alınacak satır yok"_s;
}

void TestBelgeExcel::disiAl()
{
    QFETCH(int, satirSayisi);
    QFETCH(QStringList, isaretle);
    QFETCH(QStringList, baslik);
    QFETCH(QString, mesaj);
    Ekran e;
    JsonArray lines;
    for (int i = 1; i <= satirSayisi; ++i)
        lines.push_back(mevcutSatir(i));
    const QString yol = e.dir.filePath(u"detaylar.xlsx"_s);
    e.dialogs->answers.append(yol);
    FaturaExcelHelper::disiAl(e.ekran, lines);
    KolonSecDialog *d = e.secici();
    QVERIFY(d);
    if (!isaretle.isEmpty()) {
        d->findChild<QPushButton *>(u"tumunuKaldir"_s)->click();
        for (const QString &key : isaretle)
            d->kutu(key)->click();
    }
    // Also needed without lines: the chooser opens all the same and the warning follows only after
    // this click.
    d->indirButonu()->click();
    QVERIFY(e.snack(baslik.isEmpty() ? u"Uyarı"_s : u"Başarılı"_s, mesaj));
    if (baslik.isEmpty()) {
        // The warning comes before the save dialog, so no file name was asked for.
        QVERIFY(e.dialogs->asked.isEmpty());
        return;
    }
    QCOMPARE(e.dialogs->asked.size(), 1);
    QCOMPARE(e.dialogs->asked[0].title, u"Kaydet"_s);
    QCOMPARE(e.dialogs->asked[0].suggestedName, u"Fatura_Detaylar.xlsx"_s);
    QCOMPARE(xlsx::sheetNames(testing::fileBytes(yol)), QStringList { u"Detaylar"_s });
    const auto sheet = xlsx::readSheet(testing::fileBytes(yol));
    QVERIFY(sheet);
    QCOMPARE(sheet->rowCount(), 1 + satirSayisi);
    QCOMPARE(sheetRow(*sheet, 0), baslik);
    // Looked up by heading because the position depends on the chosen columns. Every data row with
    // lines therefore has to include both headings, or indexOf gives -1.
    const int adKolonu = int(baslik.indexOf(u"Stok Adı"_s));
    const int toplamKolonu = int(baslik.indexOf(u"Ara Toplam"_s));
    for (int r = 1; r <= satirSayisi; ++r) {
        QCOMPARE(sheet->text(r, adKolonu), u"Eski Satır"_s);
        // The amount has to arrive as a number so that a spreadsheet can calculate with it; 20 is
        // the "toplam" of mevcutSatir.
        const xlsx::Cell *toplam = sheet->cell(r, toplamKolonu);
        QVERIFY(toplam && toplam->type != xlsx::CellType::text); // a number cell
        QCOMPARE(toplam->number, 20.0);
    }
}

// Supplies main() with an application object. The .moc include below is needed because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestBelgeExcel)
#include "tst_belge_excel.moc"
