// Devices: the device record, the ESC/POS receipt, its transport (network, raw spooler, CUPS)
// and the local device bridge (exchange, scale, fiscal sale).
#include "library/classes/bridge.istemci.h"
#include "library/classes/esc.pos.fis.h"
#include "library/classes/esc.pos.gonder.h"
#include "library/classes/installation.settings.h"
#include "library/classes/nuv.storage.h"
#include "library/classes/tcp.baglanti.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/classes/yazici.ayar.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.back.h"
#include "platform/doubles.h"
#include "platform/doubles.raw.spooler.h"
#include "servis/device.bridge.h"
#include "servis/escpos.printer.h"
#include "support/fixture.h"
#include "support/npos.decoder.h"
#include "support/pictures.h"
#include "support/private.cups.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QImage>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

namespace {

// Expected bytes are written as hex text. QByteArray::fromHex skips characters that are not hex
// digits, so "1B40" and "53 41 54" both work, and adjacent literals are joined into one string
// before the call.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// Builds an expected receipt line with the same encoder that the receipt uses, plus the line feed.
// A wrong letter mapping would therefore show on both sides of a comparison and cancel out;
// characterSets() and the literal byte check at the end of fullReceiptByteForByte() pin the
// mapping itself.
QByteArray satir(const QString &text, KarakterSeti set = KarakterSeti::cp857)
{
    return EscPosFis::yaz(text, set) + '\n';
}

// Padding for expected lines. A normal receipt line is 48 columns wide, so the count is 48 minus
// the two texts: "KDV" and "4,00" take 3 + 4, which leaves 41.
QString bosluk(int n)
{
    return QString(n, u' ');
}

// Decides what a missing external tool means: under CI the test fails, elsewhere it is skipped.
// The comparison is exact, so CI=1 or CI=TRUE counts as not being in CI.
bool ciMi()
{
    return qEnvironmentVariable("CI") == u"true";
}


// The line that most expectations below are derived from: 2 pieces at 10 net with 20 % tax, so 20
// net + 4 tax = 24 gross, or 12 gross a piece. Changing a figure here changes the receipt lines,
// the kuruş amounts of the sale and the totals written out in those tests.
TblSiparisDetay cayLine()
{
    TblSiparisDetay s;
    s.stokAdi = u"Çay"_s;
    s.miktar = 2;
    s.birimAdi = u"AD"_s;
    s.birimFiyat = 10;
    s.kdvOrani = 20;
    s.netToplam = 20;
    s.kdvTutari = 4;
    return s;
}

// The base receipt, paid in cash and with the drawer on. The character set is not set here, so the
// record's own default applies; tests alter the returned copy for their case.
EscPosFisGirdisi sampleReceipt()
{
    EscPosFisGirdisi g;
    g.baslik.fisNo = u"F-1"_s;
    g.baslik.tarih = QDateTime(QDate(2025, 3, 5), QTime(14, 7));
    g.satirlar = {cayLine()};
    g.kasaAc = true;
    g.odemeTuru = u"Nakit"_s;
    return g;
}

EscPosFirma sampleFirm()
{
    EscPosFirma f;
    f.unvan = u"Şirin Gıda"_s;
    return f;
}

// The clock handed to EscPosFis::olustur(), so that output does not depend on when the tests run.
// It shows up on paper when the receipt has no date of its own, as in the "missing date is now"
// row.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 0));

// Gives a test an empty settings store of its own. The order matters: the storage key and the new
// in-memory preferences are put in place first, then the storage singleton is reset and awaited,
// so that it starts on this test's data and not on what an earlier test left.
void useStore(platform::MemoryPreferences **out = nullptr)
{
    InstallationSettings settings;
    settings.depolamaAnahtar = u"0123456789abcdef0123456789abcdef"_s;
    InstallationSettings::set(settings);
    // The raw pointer is taken before ownership moves to the platform layer; moving a unique_ptr
    // does not move the object. The caller may look through it but must not delete it, and must
    // not use it after preferences have been replaced again.
    auto prefs = std::make_unique<platform::MemoryPreferences>();
    if (out)
        *out = prefs.get();
    platform::setPreferences(std::move(prefs));
    NuvStorage::resetForTests();
    VERIFY_FLOW_ENDS(NuvStorage::ready());
}

// For literals known to be well-formed objects: the parse result is dereferenced without a check.
JsonObject parseObject(const char *text)
{
    return json::parse(std::string_view(text))->as_object();
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds a slot with the rows of the
// slot of the same name ending in _data. The preferences, the storage singleton and the raw
// spooler are process-wide, so a test that depends on one of them installs its own instead of
// relying on its neighbours.
class TestDevices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // device record
    void emptyStoreGivesDefaults();
    void olderRegisterSettingsFillTheBridgeFields();
    void storedValues_data();
    void storedValues();
    void portsAndPrinterChoice_data();
    void portsAndPrinterChoice();
    void saveAndLoadKeepTheRecord();

    // receipt
    void fullReceiptByteForByte();
    void receiptEdgeCases_data();
    void receiptEdgeCases();
    void firmTitleInCapitals_data();
    void firmTitleInCapitals();
    void columnsAndWrapping_data();
    void columnsAndWrapping();
    void characterSets_data();
    void characterSets();
    void testPage();
    void logoRaster_data();
    void logoRaster();
    void nposDecodesAReceipt();

    // transport
    void networkPrinterGetsTheExactBytes();
    void transportChoice_data();
    void transportChoice();
    void spoolerCallOrder_data();
    void spoolerCallOrder();
    void cupsQueueDeliversRawBytes();

    // bridge
    void requestLineIsCompactUtf8InOrder();
    void replyFraming_data();
    void replyFraming();
    void replyByteAtATime();
    void replyAtTheLimit();
    void scaleFailures();
    void stableReading();
    void timeOutsFromOneTable_data();
    void timeOutsFromOneTable();
    void addresses_data();
    void addresses();
    void probe();

    // fiscal sale
    void saleLineForTea();
    void sections_data();
    void sections();
    void paymentParts_data();
    void paymentParts();
    void ninePartsAreRefusedWithoutConnection();
    void saleFailuresAnswerAnErrorReply();
    void paymentPartText();

    // label client
    void labelAddressFallsBackToTheDeviceRecord();
    void labelCommands();
    void labelFailures_data();
    void labelFailures();
    void designSizes_data();
    void designSizes();
    void labelFields();
    void salePrices_data();
    void salePrices();
};

// --- device record ---

void TestDevices::emptyStoreGivesDefaults()
{
    useStore();
    const YaziciAyar a = YaziciAyar::yukle();
    // Comparing with a default-constructed record shows that loading adds nothing, but it would
    // still pass if a default were changed. The values below are spelled out to catch that.
    QCOMPARE(a, YaziciAyar());
    QVERIFY(!a.yaziciAktif);
    QVERIFY(a.otomatikYazdir);
    QCOMPARE(int(a.kagit), int(KagitBoyut::mm80));
    QCOMPARE(a.fisYaziciPort, u"9100"_s);
    QCOMPARE(a.ykIp, u"127.0.0.1"_s);
    QCOMPARE(a.ykPort, u"17800"_s);
    QCOMPARE(int(a.karakterSeti), int(KarakterSeti::cp857));
    QCOMPARE(a.kodSayfaNo, 13);
    QCOMPARE(toString(a.kagit), u"KagitBoyut.mm80"_s);
    QCOMPARE(toString(a.karakterSeti), u"KarakterSeti.cp857"_s);
}

void TestDevices::olderRegisterSettingsFillTheBridgeFields()
{
    useStore();
    // The printer record exists but is empty, so the bridge fields are absent from it and are
    // filled from the older register map: ip, port and aktif become ykIp, ykPort and ykAktif. The
    // other fields must stay at their defaults, which the comparison of the whole record checks.
    VERIFY_FLOW_ENDS(NuvStorage::instance().setMap(u"yaziciAyarlari"_s, JsonObject()));
    VERIFY_FLOW_ENDS(
        NuvStorage::instance().setMap(u"yazarkasaAyarlari"_s, parseObject(R"({"ip":"10.0.0.5","port":"18000","aktif":true})")));
    const YaziciAyar a = YaziciAyar::yukle();
    YaziciAyar expected;
    expected.ykIp = u"10.0.0.5"_s;
    expected.ykPort = u"18000"_s;
    expected.ykAktif = true;
    QCOMPARE(a, expected);
}

// Enum settings are stored as numbers: paper 0 to 2 is a4, a5, mm80, and character set 0 to 2 is
// cp857, cp1254, translit. A fraction is cut first (1.9 gives 1), then the number is clamped to
// the range (5 gives 2, -1 gives 0). A value of the wrong JSON type counts as missing and yields
// the default.
void TestDevices::storedValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kagit");
    QTest::addColumn<int>("karakterSeti");
    QTest::addColumn<bool>("yaziciAktif");
    QTest::addColumn<qint64>("kodSayfaNo");
    QTest::newRow("1.9 cuts to a5") << u"{\"kagit\":1.9}"_s << 1 << 0 << false << qint64(13);
    QTest::newRow("5 clamps to mm80") << u"{\"kagit\":5}"_s << 2 << 0 << false << qint64(13);
    QTest::newRow("-1 clamps to a4") << u"{\"kagit\":-1}"_s << 0 << 0 << false << qint64(13);
    QTest::newRow("a text is missing") << u"{\"kagit\":\"a5\"}"_s << 2 << 0 << false << qint64(13);
    QTest::newRow("set 7 clamps to translit") << u"{\"karakterSeti\":7}"_s << 2 << 2 << false << qint64(13);
    QTest::newRow("flag as text is missing") << u"{\"yaziciAktif\":\"true\"}"_s << 2 << 0 << false << qint64(13);
    // The code table number is kept as stored even though 269 does not fit into one byte;
    // testPage() shows what the printer command makes of it.
    QTest::newRow("code table unchecked") << u"{\"kodSayfaNo\":269,\"yaziciAktif\":true}"_s << 2 << 0 << true << qint64(269);
}

void TestDevices::storedValues()
{
    QFETCH(QString, stored);
    // Goes straight to fromMap(), so this test needs no store and no key.
    const YaziciAyar a = YaziciAyar::fromMap(json::parse(stored.toUtf8())->as_object());
    QTEST(int(a.kagit), "kagit");
    QTEST(int(a.karakterSeti), "karakterSeti");
    QTEST(a.yaziciAktif, "yaziciAktif");
    QTEST(a.kodSayfaNo, "kodSayfaNo");
}

// The last column is the answer of yaziciSecili(). In the first row a url of a single blank is
// enough for true, while an ip of blanks is no network address. In the other rows url and printer
// name are empty, and the answer is false although a network address is set.
void TestDevices::portsAndPrinterChoice_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("network");
    QTest::addColumn<int>("portNo");
    QTest::addColumn<bool>("chosen");
    QTest::newRow("blanks are no address") << u"   "_s << u"9100"_s << u" "_s << false << 9100 << true;
    QTest::newRow("port with blanks") << u"10.0.0.9"_s << u" 9101 "_s << u""_s << true << 9101 << false;
    // A port that does not parse, or is empty, falls back to 9100 instead of switching the network
    // printer off.
    QTest::newRow("port not a number") << u"10.0.0.9"_s << u"abc"_s << u""_s << true << 9100 << false;
    QTest::newRow("empty port") << u"10.0.0.9"_s << u""_s << u""_s << true << 9100 << false;
}

void TestDevices::portsAndPrinterChoice()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, url);
    YaziciAyar a;
    a.fisYaziciIp = ip;
    a.fisYaziciPort = port;
    a.yaziciUrl = url;
    QTEST(a.agYazicisiAktif(), "network");
    // The two modes exclude each other: for a given record exactly one of network printer and
    // printer selection is active.
    QCOMPARE(a.yaziciSecimiAktif(), !a.agYazicisiAktif());
    QTEST(a.fisYaziciPortNo(), "portNo");
    QTEST(a.yaziciSecili(), "chosen");
}

void TestDevices::saveAndLoadKeepTheRecord()
{
    platform::MemoryPreferences *prefs = nullptr;
    useStore(&prefs);
    YaziciAyar a;
    a.yaziciAktif = true;
    a.yaziciAdi = u"Fiş Yazıcısı"_s;
    a.kagit = KagitBoyut::a5;
    a.karakterSeti = KarakterSeti::cp1254;
    a.kodSayfaNo = 16;
    a.ykPort = u"17801"_s;
    VERIFY_FLOW_ENDS(a.kaydet());
    QCOMPARE(YaziciAyar::yukle(), a);
    // The stored form is part of the contract, since records already on a machine must stay
    // readable: key order, enums as numbers (a5 is 1, cp1254 is 1) and unset fields written out
    // with their defaults.
    const QByteArray stored = json::writeBytes(*NuvStorage::instance().getMap(u"yaziciAyarlari"_s));
    QCOMPARE(stored, QByteArray(R"({"yaziciAktif":true,"otomatikYazdir":true,"yaziciAdi":"Fiş Yazıcısı","yaziciUrl":"",)"
                                R"("kagit":1,"fisYaziciIp":"","fisYaziciPort":"9100","kasaAc":false,"ykAktif":false,)"
                                R"("ykIp":"127.0.0.1","ykPort":"17801","karakterSeti":1,"kodSayfaNo":16,"teraziAktif":false})"));
    // Looks beneath NuvStorage at the raw preferences: the map's name is readable there, but a
    // field name from inside it must not be.
    QVERIFY(prefs->contains(u"yaziciAyarlari"_s));
    QVERIFY(!prefs->value(u"yaziciAyarlari"_s).toString().contains(u"yaziciAktif"_s)); // enciphered
}

// --- receipt ---

void TestDevices::fullReceiptByteForByte()
{
    // The expected bytes are put together section by section in print order, so a layout change
    // has to be made here in the same place.
    const QByteArray bytes = EscPosFis::olustur(sampleReceipt(), sampleFirm(), kNow);
    const QString eq(48, u'=');
    const QString dash(48, u'-');
    // ESC/POS prologue: 1B40 resets the printer, 1B740D selects code table 13, 1B6101 centres,
    // 1D2101 sets double height and 1B4501 turns bold on. The matching 1B4500, 1D2100 and 1B6100
    // have to follow the title, or the rest of the receipt would keep that style.
    QByteArray expected = hex("1B40" "1B740D" "1B6101" "1D2101" "1B4501");
    expected += satir(u"ŞİRİN GIDA"_s) + hex("1B4500" "1D2100" "1B6100") + satir(eq);
    expected += hex("1B6101" "1B4501") + satir(u"SATIŞ FİŞİ"_s) + hex("1B4500" "1B6100") + satir(eq);
    // "Fiş No : F-1" is 12 characters and the date 16, so 20 blanks fill the 48 columns. The same
    // sum holds for the other two-column lines.
    expected += satir(u"Fiş No : F-1"_s + bosluk(20) + u"05.03.2025 14:07"_s);
    expected += satir(dash) + satir(u"ÜRÜN"_s + bosluk(39) + u"TUTAR"_s) + satir(dash);
    // The customer sees gross figures: 20 + 4 = 24,00 for the line and 24 / 2 = 12,00 a piece, not
    // the net unit price of 10. The subtotal and tax further down are the net parts, 20,00 and
    // 4,00.
    expected += satir(u"1. Çay"_s) + satir(u"   2,00 AD x 12,00"_s + bosluk(25) + u"24,00"_s);
    expected += satir(dash) + satir(u"ARA TOPLAM"_s + bosluk(33) + u"20,00"_s) + satir(u"KDV"_s + bosluk(41) + u"4,00"_s);
    // 1D2111 doubles width as well as height, so half as many characters fit: the line is padded
    // to 24 columns, 6 + 13 + 5, instead of 48.
    expected += satir(eq) + hex("1D2111" "1B4501") + satir(u"TOPLAM"_s + bosluk(13) + u"24,00"_s);
    expected += hex("1B4500" "1D2100") + satir(eq);
    expected += satir(u"Ödeme Türü"_s + bosluk(33) + u"Nakit"_s) + satir(dash);
    expected += hex("1B6101") + satir(u""_s) + satir(u"Bizi tercih ettiğiniz için"_s) + satir(u"teşekkür ederiz"_s)
        + satir(u""_s) + satir(u"Vorl Rezed"_s) + hex("1B6100");
    // The end of the job: four line feeds, the drawer pulse 1B70 with its pin and two timing
    // bytes, then feed and cut. The drawer command is there because sampleReceipt() sets kasaAc.
    expected += hex("0A0A0A0A" "1B700019FA" "1D564200");
    // Compared as spaced hex, so that a failure shows readable bytes instead of control
    // characters.
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
    // Literal code page bytes that do not come from the encoder under test: Ş must be 9E and İ
    // must be 98.
    QVERIFY(bytes.contains(hex("53 41 54 49 9E 20 46 98 9E 98"))); // SATIŞ FİŞİ in code page 857
}

// "present" must occur in the receipt and "absent", when it is not empty, must not. The kind
// numbers choose the change that receiptEdgeCases() makes to the sample receipt, so the two
// switches of meaning have to be kept in step.
void TestDevices::receiptEdgeCases_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("present");
    QTest::addColumn<QByteArray>("absent");
    const QString dash(48, u'-');
    // The seven letters of the label take one byte each in cp857; left(7) drops the line feed that
    // satir() added. On a receipt the label is followed by padding, so with the line feed kept the
    // search could not find it and the check would prove nothing.
    const QByteArray noDiscount = satir(u"İNDİRİM"_s, KarakterSeti::cp857).left(7);
    QTest::newRow("no lines, no header totals")
        << 0 << satir(u"ARA TOPLAM"_s + bosluk(34) + u"0,00"_s) + satir(u"KDV"_s + bosluk(41) + u"0,00"_s) << noDiscount;
    // The line's own totals are zero here, so the amounts are taken from the header: 100 net, 20
    // tax and 5 discount, the last printed with a minus sign.
    QTest::newRow("header fallback")
        << 1
        << satir(u"ARA TOPLAM"_s + bosluk(32) + u"100,00"_s) + satir(u"İNDİRİM"_s + bosluk(36) + u"-5,00"_s)
            + satir(u"KDV"_s + bosluk(40) + u"20,00"_s)
        << QByteArray();
    QTest::newRow("blank number is a dash") << 2 << satir(u"Fiş No : -"_s + bosluk(22) + u"05.03.2025 14:07"_s) << QByteArray();
    // With the drawer off, the cut follows the four line feeds directly. These bytes must also end
    // the receipt, so no drawer pulse can stand between or after them.
    QTest::newRow("empty payment, drawer off")
        << 3 << hex("0A0A0A0A1D564200") << EscPosFis::yaz(u"Ödeme Türü"_s, KarakterSeti::cp857) + hex("1B70");
    // One discount of 1.5 shows in two places, which this row and the next check separately: as an
    // indented entry under its line and as a total in the summary.
    QTest::newRow("line discount")
        << 4 << satir(u"   İndirim"_s + bosluk(33) + u"-1,50"_s) << QByteArray();
    QTest::newRow("discount total") << 4 << satir(u"İNDİRİM"_s + bosluk(36) + u"-1,50"_s) << QByteArray();
    QTest::newRow("missing date is now") << 5 << satir(u"Fiş No : F-1"_s + bosluk(20) + u"14.12.2026 10:00"_s) << QByteArray();
}

void TestDevices::receiptEdgeCases()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, present);
    QFETCH(QByteArray, absent);
    EscPosFisGirdisi g = sampleReceipt();
    switch (kind) {
    case 0:
        g.satirlar.clear();
        break;
    case 1: {
        // The line stays on the receipt with its amounts zeroed. This differs from kind 0, where
        // there are no lines and the header has no totals either.
        TblSiparisDetay zero = cayLine();
        zero.netToplam = 0;
        zero.kdvTutari = 0;
        g.satirlar = {zero};
        g.baslik.araToplam = 100;
        g.baslik.kdvToplam = 20;
        g.baslik.indirimToplam = 5;
        break;
    }
    case 2:
        g.baslik.fisNo = u"   "_s;
        break;
    case 3:
        g.odemeTuru = u"  "_s;
        g.kasaAc = false;
        break;
    case 4:
        g.satirlar[0].indirimToplam = 1.5;
        break;
    case 5:
        g.baslik.tarih.reset();
        break;
    }
    const QByteArray bytes = EscPosFis::olustur(g, sampleFirm(), kNow);
    QVERIFY2(bytes.contains(present), bytes.toHex(' ').constData());
    if (!absent.isEmpty())
        QVERIFY(!bytes.contains(absent));
    // For the drawer case it is not enough that the bytes occur somewhere; they have to be the
    // last ones.
    if (kind == 3)
        QVERIFY(bytes.endsWith(present));
}

// The firm title is printed in Turkish capitals, in each character set.
void TestDevices::firmTitleInCapitals_data()
{
    // Turkish has two letter pairs, i with İ and ı with I. Plain upper-casing would turn "Şirin"
    // into a word with dotless capitals, so the first two rows contain both kinds.
    QTest::addColumn<QString>("unvan");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("printed");
    QTest::newRow("dotted and dotless, cp857") << u"Şirin Gıda"_s << int(KarakterSeti::cp857) << u"ŞİRİN GIDA"_s;
    QTest::newRow("dotted and dotless, cp1254") << u"ilk ışık"_s << int(KarakterSeti::cp1254) << u"İLK IŞIK"_s;
    // Wrapping is visible here: "VORL İNŞAAT VE GIDA" has 19 characters, and adding " TİCARET"
    // would make 27, so the last word moves to a second line.
    QTest::newRow("two lines") << u"Vorl İnşaat ve Gıda Ticaret"_s << int(KarakterSeti::cp857)
                               << u"VORL İNŞAAT VE GIDA\nTİCARET"_s;
}

void TestDevices::firmTitleInCapitals()
{
    QFETCH(QString, unvan);
    QFETCH(int, set);
    QFETCH(QString, printed);
    EscPosFisGirdisi g = sampleReceipt();
    g.karakterSeti = KarakterSeti(set);
    EscPosFirma firma;
    firma.unvan = unvan;
    const QByteArray bytes = EscPosFis::olustur(g, firma, kNow);
    QByteArray lines;
    // The line break in the table separates printed lines; each is encoded on its own, in the
    // character set of the row.
    for (const QString &line : printed.split(u'\n'))
        lines += satir(line, KarakterSeti(set));
    // Double height and bold around the title's lines.
    const QByteArray expected = hex("1D2101" "1B4501") + lines + hex("1B4500" "1D2100");
    // Searches for the title block inside the receipt, so that this test does not depend on the
    // layout around it.
    QVERIFY2(bytes.contains(expected), bytes.toHex(' ').constData());
}

void TestDevices::columnsAndWrapping_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("expected");
    const QString thirty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"_s;
    // A single word longer than the line is cut and its tail dropped, not continued: 30 characters
    // leave one line of 24.
    QTest::newRow("one long word is cut") << u"bol24"_s << thirty << QStringList {thirty.left(24)};
    // "Anadolu Gıda Ürünleri" is 21 characters; with " Sanayi" it would be 28, past the limit of
    // 24, so the break falls before that word.
    QTest::newRow("words wrap within 24")
        << u"bol24"_s << u"Anadolu Gıda Ürünleri Sanayi Ticaret"_s
        << QStringList {u"Anadolu Gıda Ürünleri"_s, u"Sanayi Ticaret"_s};
    // Blank input still gives one entry, so a caller that goes through the lines prints an empty
    // line instead of nothing.
    QTest::newRow("empty text is one empty line") << u"bol24"_s << u"   "_s << QStringList {QString()};
    // The right column is kept whole and the left one gives way: "12,00" and one separating blank
    // need 6 of the 48 columns, which leaves 42 of the 45 letters.
    QTest::newRow("no room: left is cut") << u"iki"_s << QString(45, u'x') << QStringList {QString(42, u'x') + u" 12,00"_s};
    // The emoji is two UTF-16 units in a QString but counts as one column, so the padding is 48 -
    // 3 - 5 = 40. Counting with QString::size() would give 39.
    QTest::newRow("codes count as one") << u"iki"_s << u"Ğ€😀"_s << QStringList {u"Ğ€😀"_s + bosluk(40) + u"12,00"_s};
}

void TestDevices::columnsAndWrapping()
{
    QFETCH(QString, kind);
    QFETCH(QString, input);
    QFETCH(QStringList, expected);
    if (kind == u"bol24")
        QCOMPARE(EscPosFis::bol(input, 24), expected);
    else
        QCOMPARE(QStringList {EscPosFis::ikiSutun(input, u"12,00"_s)}, expected);
}

// Bytes are written out here independently of satir(). A character that the encoder does not map
// becomes 3F, a question mark.
void TestDevices::characterSets_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("cp857 İ ı €") << 0 << u"İı€"_s << hex("988D3F");
    // One input character can become two bytes, so the length of the encoded text is not a column
    // count.
    QTest::newRow("cp857 ₺ falls back to TL") << 0 << u"₺"_s << QByteArray("TL");
    QTest::newRow("cp1254 İ é") << 1 << u"İé"_s << hex("DD3F");
    QTest::newRow("cp1254 ş ğ") << 1 << u"şğ"_s << hex("FEF0");
    // This set needs no code page: Turkish letters lose their marks, curly quotes become straight
    // ones and the lira sign becomes TL, which leaves plain ASCII.
    QTest::newRow("translit")
        << 2 << u"Şişli Çiğdem Ağrı İzmir ₺ € “x”"_s << QByteArray("Sisli Cigdem Agri Izmir TL ? \"x\"");
}

void TestDevices::characterSets()
{
    QFETCH(int, set);
    QFETCH(QString, text);
    QTEST(EscPosFis::yaz(text, KarakterSeti(set)), "bytes");
}

void TestDevices::testPage()
{
    const QByteArray page = EscPosFis::karakterTesti(KarakterSeti::cp857, 13);
    // The size pins the whole page before the byte comparison: commands, four text lines, the
    // heading, two rules of 48 dashes and the closing feeds and cut add up to 204.
    QCOMPARE(page.size(), 204);
    QByteArray expected = hex("1B40" "1B740D" "1B6101") + satir(u"VORL REZED TEST"_s) + hex("1B6100")
        + satir(QString(48, u'-')) + satir(u"Kod sayfa: 13"_s) + satir(u"ÇĞİÖŞÜ  çğıöşü"_s)
        + satir(u"Şişli Çiğdem Ağrı İzmir"_s) + satir(u"Tutar: 1.234,56 TL"_s) + satir(QString(48, u'-'))
        + hex("0A0A0A" "1D564200");
    QCOMPARE(page.toHex(' '), expected.toHex(' '));

    // The command has room for one byte, so 269 goes out as its low byte: 269 - 256 = 13, the 0D
    // seen here. The printed text still names 269, the number from the settings.
    const QByteArray big = EscPosFis::karakterTesti(KarakterSeti::cp857, 269);
    QVERIFY(big.startsWith(hex("1B40" "1B740D")));
    QVERIFY(big.contains(satir(u"Kod sayfa: 269"_s)));
    // With translit no code table is selected: the reset is followed at once by the centring
    // command.
    const QByteArray plain = EscPosFis::karakterTesti(KarakterSeti::translit, 13);
    QVERIFY(plain.startsWith(hex("1B40" "1B6101")));
    QVERIFY(plain.contains("Sisli Cigdem Agri Izmir\n"));
}

// The logo is scaled to 576 dots. At eight dots a byte that is 72 bytes a row, 48 in hex, and 100
// rows are 64 in hex; both stand low byte first in the raster header 1D763000. The data is then 72
// x 100 = 7200 bytes, a set bit being a printed dot, and a line feed follows.
void TestDevices::logoRaster_data()
{
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<QByteArray>("expected");
    QImage black(576, 100, QImage::Format_ARGB32);
    black.fill(Qt::black);
    QTest::newRow("opaque black") << testing::pngOf(black) << hex("1D76300048006400") + QByteArray(7200, '\xFF') + '\n';
    // Qt::transparent is black with zero alpha. If the alpha channel were ignored, this picture
    // would print as a solid black block.
    QImage clear(576, 100, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QTest::newRow("transparent") << testing::pngOf(clear) << hex("1D76300048006400") + QByteArray(7200, '\0') + '\n';
    // Half the width is doubled in both directions, 288 x 50 to 576 x 100, so the result equals
    // that of the first picture.
    QImage small(288, 50, QImage::Format_ARGB32);
    small.fill(Qt::black);
    QTest::newRow("narrow is enlarged") << testing::pngOf(small) << hex("1D76300048006400") + QByteArray(7200, '\xFF') + '\n';
    // A 16 x 1 picture grows 36 times to 576 x 36, hence the 24 in hex for the height. The 8 dark
    // pixels become 288 dots, which is 36 bytes of FF followed by 36 of 00 in each row.
    QImage halves(16, 1, QImage::Format_ARGB32);
    halves.fill(Qt::white);
    for (int x = 0; x < 8; ++x)
        halves.setPixelColor(x, 0, Qt::black);
    QByteArray row;
    for (int i = 0; i < 72; ++i)
        row.append(i < 36 ? '\xFF' : '\0');
    QTest::newRow("left half dark") << testing::pngOf(halves) << hex("1D76300048002400") + row.repeated(36) + '\n';
    QTest::newRow("undecodable") << QByteArray("not an image") << QByteArray();
}

void TestDevices::logoRaster()
{
    QFETCH(QByteArray, logo);
    QFETCH(QByteArray, expected);
    const auto raster = EscPosFis::logoRasteri(logo);
    // An empty expectation means that the logo cannot be decoded. The receipt must then come out
    // the same as one without a logo, with no stray bytes and no failure.
    if (expected.isEmpty()) {
        QVERIFY(!raster);
        EscPosFirma firm = sampleFirm();
        firm.logo = logo;
        QCOMPARE(EscPosFis::olustur(sampleReceipt(), firm, kNow), EscPosFis::olustur(sampleReceipt(), sampleFirm(), kNow));
        return;
    }
    QVERIFY(raster);
    // Size and the eight header bytes are compared first because they give a readable message; the
    // long body is then checked as a plain yes or no.
    QCOMPARE(raster->size(), expected.size());
    QCOMPARE(raster->left(8).toHex(' '), expected.left(8).toHex(' '));
    QVERIFY(*raster == expected);
}

void TestDevices::nposDecodesAReceipt()
{
    // Already 576 dots wide, so no scaling is involved: 8 rows give the raster header
    // 1D76300048000800 expected below.
    QImage logo(576, 8, QImage::Format_ARGB32);
    logo.fill(Qt::black);
    EscPosFirma firm = sampleFirm();
    firm.logo = testing::pngOf(logo);
    firm.adres = u"Atatürk Cad. No: 5"_s;
    firm.ilce = u"Kadıköy"_s;
    firm.sehir = u"İstanbul"_s;
    firm.tel = u"0216 000 00 00"_s;
    firm.vergiDairesi = u"Göztepe"_s;
    firm.vergiNo = u"1234567890"_s;
    firm.kasiyer = u"Ayşe"_s;
    EscPosFisGirdisi g = sampleReceipt();
    g.musteriAdi = u"Öztürk Ltd."_s;
    g.satirlar[0].indirimToplam = 1;
    const QByteArray bytes = EscPosFis::olustur(g, firm, kNow);

    // Reads the receipt back with a separate decoder, run from a script. This catches a stream
    // that matches our own expected bytes but cannot be parsed as commands and text.
    const testing::NposDecoded decoded = testing::nposDecode(bytes, QFINDTESTDATA("npos/decode.js"));
    if (!decoded.unavailable.isEmpty()) {
        if (ciMi())
            QFAIL(qPrintable(decoded.unavailable));
        QSKIP(qPrintable(decoded.unavailable));
    }
    QVERIFY2(decoded.error.isEmpty(), qPrintable(decoded.error));
    // Commands in stream order, with text left out: the logo comes after centring and before the
    // title, every style that is switched on is switched off again, and the drawer pulse comes
    // before the cut.
    const QStringList expectedCommands {u"1B40"_s, u"1B740D"_s, u"1B6101"_s, u"1D76300048000800"_s, u"1D2101"_s,
        u"1B4501"_s, u"1B4500"_s, u"1D2100"_s, u"1B6100"_s, u"1B6101"_s, u"1B4501"_s, u"1B4500"_s, u"1B6100"_s,
        u"1D2111"_s, u"1B4501"_s, u"1B4500"_s, u"1D2100"_s, u"1B6101"_s, u"1B6100"_s, u"1B700019FA"_s, u"1D564200"_s};
    QCOMPARE(decoded.commands, expectedCommands);
    const QStringList lines = decoded.lines;
    // Checks that the lines are there, not where they stand. District and city share a line, as do
    // tax office and tax number; the discount of 1 appears as -1,00.
    for (const QString &line : QStringList {u"ŞİRİN GIDA"_s, u"Atatürk Cad. No: 5"_s, u"Kadıköy / İstanbul"_s, u"Tel: 0216 000 00 00"_s,
             u"VD: Göztepe  VN: 1234567890"_s, u"SATIŞ FİŞİ"_s, u"Kasiyer: Ayşe"_s, u"Müşteri: Öztürk Ltd."_s,
             u"1. Çay"_s, QString(u"   İndirim"_s + bosluk(33) + u"-1,00"_s), u"Bizi tercih ettiğiniz için"_s, u"teşekkür ederiz"_s})
        QVERIFY2(lines.contains(line), qPrintable(line + u" not in: "_s + lines.join(u'|')));
}

// --- transport ---

void TestDevices::networkPrinterGetsTheExactBytes()
{
    servis::EscPosPrinter printer;
    QVERIFY(printer.listen());
    YaziciAyar a;
    // The blanks around the address are deliberate input: the connection must still be made.
    a.fisYaziciIp = u" 127.0.0.1 "_s;
    a.fisYaziciPort = QString::number(printer.port());
    a.yaziciAdi = u"Fis Yazicisi"_s; // the network printer wins
    const QByteArray bytes = EscPosFis::olustur(sampleReceipt(), sampleFirm(), kNow);
    AWAIT_INTO(const EscPosSonuc sonuc, EscPosGonder::gonder(a, bytes));
    QVERIFY(sonuc.basarili);
    QCOMPARE(sonuc.mesaj, u"Fis yaziciya iletildi"_s);
    // A job is complete when its connection has closed. Comparing as soon as gonder() returns
    // could catch the printer with part of the bytes still on the way.
    QVERIFY(testing::waitUntil([&] { return printer.closedJobs() == 1; }));
    QCOMPARE(printer.jobs(), QList<QByteArray> {bytes});

    AWAIT_INTO(const auto testFisi, EscPosGonder::testEt(a));
    QVERIFY(testFisi);
    QVERIFY(testing::waitUntil([&] { return printer.closedJobs() == 2; }));
    // testEt() takes the character set and code table from the record, which are still the
    // defaults cp857 and 13, and arrives as a job of its own.
    QCOMPARE(printer.jobs().at(1), EscPosFis::karakterTesti(KarakterSeti::cp857, 13));
}

// Two port texts steer the test itself: "closed" is replaced by a port on which nobody listens,
// while "abc" is passed on unchanged and must end up at 9100. An empty last column means that the
// spooler must not have been touched.
void TestDevices::transportChoice_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("spoolerOpened");
    QTest::newRow("nothing chosen") << u""_s << u"9100"_s << u"  "_s << false
                                    << u"ESC/POS icin yazici IP veya USB yazici secilmedi"_s << QString();
    QTest::newRow("unreachable network printer") << u"127.0.0.1"_s << u"closed"_s << u""_s << false
                                                 << u"Yaziciya baglanilamadi: Bağlantı reddedildi"_s << QString();
    // An address of blanks is no address, so the job goes to the named printer; the success
    // message differs from that of the network path.
    QTest::newRow("blank address uses the spooler") << u"   "_s << u"9100"_s << u"Fis Yazicisi"_s << true
                                                    << u"Fis yazildi"_s << u"Fis Yazicisi"_s;
    QTest::newRow("unknown queue") << u""_s << u"9100"_s << u"Yok Boyle Yazici"_s << false
                                   << u"USB yaziciya RAW gonderim basarisiz"_s << u"Yok Boyle Yazici"_s;
    QTest::newRow("port not a number goes to 9100") << u"127.0.0.1"_s << u"abc"_s << u""_s << true
                                                    << u"Fis yaziciya iletildi"_s << QString();
}

void TestDevices::transportChoice()
{
    QFETCH(QString, ip);
    QFETCH(QString, port);
    QFETCH(QString, printer);
    QFETCH(QString, spoolerOpened);
    auto spooler = std::make_unique<platform::RecordingRawSpooler>();
    // The reference points into the spooler that the platform layer is about to own. It stays
    // usable until another spooler is installed, so the reset at the end of this function has to
    // come after the last look at state.
    auto &state = spooler->state();
    platform::setRawSpooler(std::move(spooler));
    servis::EscPosPrinter capture;
    // The fallback port is fixed, so the capture has to hold 9100 itself. Where something else has
    // it, the case cannot be tested and is skipped.
    if (port == u"abc") {
        if (!capture.listen(9100))
            QSKIP("port 9100 is in use here");
    }
    // The temporary server asks the system for a free port and closes at the end of this block.
    // Connecting to that port afterwards is refused at once, without waiting for a time limit.
    if (port == u"closed") {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = QString::number(closed.serverPort());
    }
    YaziciAyar a;
    a.fisYaziciIp = ip;
    a.fisYaziciPort = port;
    a.yaziciAdi = printer;
    AWAIT_INTO(const EscPosSonuc sonuc, EscPosGonder::gonder(a, "abc"));
    QTEST(sonuc.basarili, "ok");
    QTEST(sonuc.mesaj, "message");
    if (spoolerOpened.isEmpty())
        QVERIFY(state.calls.isEmpty());
    else
        QCOMPARE(state.calls.value(0), u"open:"_s + spoolerOpened);
    if (port == u"abc")
        QVERIFY(testing::waitUntil([&] { return capture.allBytes() == "abc"; }));
    platform::setRawSpooler(nullptr);
}

// What was opened must be closed in reverse order, whatever fails. If startDoc is refused, only
// close follows; if startPage is refused, endDoc and close do; once the page is open, endPage
// comes first. Leaving one out could keep a job hanging in the queue.
void TestDevices::spoolerCallOrder_data()
{
    QTest::addColumn<QString>("failAt");
    QTest::addColumn<qint64>("shortBy");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("calls");
    const QString open = u"open:Fis Yazicisi"_s;
    const QString doc = u"startDoc:Vorl Fis:RAW"_s;
    QTest::newRow("every byte")
        << QString() << qint64(0) << true
        << QStringList {open, doc, u"startPage"_s, u"write:5"_s, u"endPage"_s, u"endDoc"_s, u"close"_s};
    // The spooler accepts 3 of the 5 bytes. The job is still ended properly, but the result is a
    // failure, since a cut-off receipt is no success. The recorded 5 is the number of bytes
    // offered.
    QTest::newRow("short write still ends the job")
        << QString() << qint64(2) << false
        << QStringList {open, doc, u"startPage"_s, u"write:5"_s, u"endPage"_s, u"endDoc"_s, u"close"_s};
    QTest::newRow("write fails") << u"write"_s << qint64(0) << false
                                 << QStringList {open, doc, u"startPage"_s, u"write:5"_s, u"endPage"_s, u"endDoc"_s, u"close"_s};
    // The calls are the same as on success, so the failure can be told from the result alone:
    // endDoc's answer has to be looked at too.
    QTest::newRow("job not finished") << u"endDoc"_s << qint64(0) << false
                                      << QStringList {open, doc, u"startPage"_s, u"write:5"_s, u"endPage"_s, u"endDoc"_s, u"close"_s};
    QTest::newRow("start doc refused") << u"startDoc"_s << qint64(0) << false << QStringList {open, doc, u"close"_s};
    QTest::newRow("start page refused") << u"startPage"_s << qint64(0) << false
                                        << QStringList {open, doc, u"startPage"_s, u"endDoc"_s, u"close"_s};
}

void TestDevices::spoolerCallOrder()
{
    QFETCH(QString, failAt);
    QFETCH(qint64, shortBy);
    auto spooler = std::make_unique<platform::RecordingRawSpooler>();
    auto &state = spooler->state();
    state.failAt = failAt;
    state.shortBy = shortBy;
    platform::setRawSpooler(std::move(spooler));
    AWAIT_INTO(const auto gonderildi, RawYazdir::gonder(u"Fis Yazicisi"_s, "12345"));
    QTEST(gonderildi, "ok");
    QTEST(state.calls, "calls");
    // The count is taken before the second call, because the recorder still holds the calls of the
    // first.
    const qsizetype before = state.calls.size();
    AWAIT_INTO(const auto adsiz, RawYazdir::gonder(u"   "_s, "12345"));
    QVERIFY(!adsiz);
    QCOMPARE(state.calls.size(), before); // a blank name opens nothing
    platform::setRawSpooler(nullptr);
}

void TestDevices::cupsQueueDeliversRawBytes()
{
    servis::EscPosPrinter capture;
    QVERIFY(capture.listen());
    testing::PrivateCups cups;
    // The queue of this private CUPS server passes its jobs on to the capture's port, so the test
    // sees what a real printer would receive.
    if (!cups.start(u"VorlFis"_s, capture.port())) {
        if (ciMi())
            QFAIL(qPrintable(cups.unavailableReason()));
        QSKIP(qPrintable(cups.unavailableReason()));
    }
    platform::setRawSpooler(nullptr); // the real CUPS layer
    YaziciAyar a;
    a.yaziciAdi = u"VorlFis"_s;
    const QByteArray bytes = EscPosFis::olustur(sampleReceipt(), sampleFirm(), kNow);
    AWAIT_INTO(const EscPosSonuc sonuc, EscPosGonder::gonder(a, bytes));
    QVERIFY2(sonuc.basarili, qPrintable(sonuc.mesaj + cups.log()));
    QCOMPARE(sonuc.mesaj, u"Fis yazildi"_s);
    // The result from gonder() means that the queue took the job; delivery to the printer comes
    // later, so the bytes are awaited separately. They are compared as a whole, regardless of how
    // many connections the queue used.
    QVERIFY2(testing::waitUntil([&] { return capture.closedJobs() >= 1; }), qPrintable(cups.log()));
    QCOMPARE(capture.allBytes().toHex(' '), bytes.toHex(' '));

    // An unknown queue name gives the same message through the real layer as the recording spooler
    // gives in transportChoice().
    a.yaziciAdi = u"YokBoyleKuyruk"_s;
    AWAIT_INTO(const EscPosSonuc missing, EscPosGonder::gonder(a, bytes));
    QVERIFY(!missing.basarili);
    QCOMPARE(missing.mesaj, u"USB yaziciya RAW gonderim basarisiz"_s);
}

// --- bridge ---

void TestDevices::requestLineIsCompactUtf8InOrder()
{
    JsonObject params;
    params["name"] = "Çay";
    params["n"] = 2;
    // The line feed is what ends a request for the other side. Keys keep the order id, cmd,
    // params, and "Çay" goes out as UTF-8 bytes rather than as an escape.
    QCOMPARE(BridgeIstemci::istekSatiri(u"7"_s, u"sale_transaction"_s, params),
        QByteArray(R"({"id":"7","cmd":"sale_transaction","params":{"name":"Çay","n":2}})" "\n"));
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    AWAIT_INTO(const auto ilkOkuma, TeraziBridge::oku(u"127.0.0.1"_s, bridge.port()));
    QVERIFY(ilkOkuma);
    AWAIT_INTO(const auto ikinciOkuma, TeraziBridge::oku(u"127.0.0.1"_s, bridge.port()));
    QVERIFY(ikinciOkuma);
    const auto log = bridge.log();
    QCOMPARE(log.size(), 2);
    // Scale requests carry a "t" and a running number. The test compares neighbours, not fixed
    // values, because the counter may have been used before.
    QVERIFY(log[0].id.startsWith(u't'));
    QCOMPARE(log[1].id.mid(1).toLongLong(), log[0].id.mid(1).toLongLong() + 1);
    QCOMPARE(log[0].line, QByteArray("{\"id\":\"") + log[0].id.toUtf8() + "\",\"cmd\":\"terazi_oku\",\"params\":{}}");
    // Two readings, two connections: a connection is not reused for the next request.
    QCOMPARE(bridge.connectionCount(), 2);
}

void TestDevices::replyFraming_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("error");
    QTest::addColumn<double>("kg");
    QTest::addColumn<bool>("sabit");
    // Lines holding nothing but white space are passed over until one has content.
    QTest::newRow("blank lines before")
        << QByteArray("\n   \r\n{\"ok\":true,\"data\":{\"kg\":1.5,\"sabit\":true}}\n") << false << QString() << 1.5 << true;
    // A bare CR ends a line just as a line feed does, so this reply is complete without waiting
    // for more.
    QTest::newRow("CR ends a line") << QByteArray("{\"ok\":true,\"data\":{\"kg\":2}}\r") << false << QString() << 2.0 << false;
    QTest::newRow("two replies: the first")
        << QByteArray("{\"ok\":true,\"data\":{\"kg\":3}}\n{\"ok\":false,\"error\":\"x\"}\n") << false << QString() << 3.0 << false;
    QTest::newRow("no data: 0 kg, unstable") << QByteArray("{\"ok\":true}\n") << false << QString() << 0.0 << false;
    // Success is the JSON value true and nothing like it: 1 or the text "true" counts as failure.
    // Without an error text in the reply, the client's own message is used; the next row shows the
    // reply's text being preferred.
    QTest::newRow("ok 1 is no success") << QByteArray("{\"ok\":1,\"data\":{\"kg\":1}}\n") << false << u"Terazi okunamadı"_s << 0.0 << false;
    QTest::newRow("ok text is no success") << QByteArray("{\"ok\":\"true\",\"error\":\"Tartı yok\"}\n") << false
                                           << u"Tartı yok"_s << 0.0 << false;
    QTest::newRow("not UTF-8") << QByteArray("{\"ok\":true,\"error\":\"\xff\"}\n") << false << u"Yanıt geçerli UTF-8 değil"_s
                               << 0.0 << false;
    QTest::newRow("not an object") << QByteArray("[1,2]\n") << false << u"Yanıt bir JSON nesnesi değil: [1,2]"_s << 0.0 << false;
    QTest::newRow("closed without reply") << QByteArray() << true << u"Bağlantı yanıt gelmeden kapandı"_s << 0.0 << false;
    // When the other side closes, what has arrived counts as the last line even without its line
    // feed. The row before has nothing at all and is an error.
    QTest::newRow("last line without its end") << QByteArray("{\"ok\":true,\"data\":{\"kg\":4}}") << true << QString() << 4.0
                                               << false;
    QTest::newRow("data not an object") << QByteArray("{\"ok\":true,\"data\":[1]}\n") << false
                                        << u"Terazi yanıtı geçersiz: \"data\" bir nesne değil"_s << 0.0 << false;
    // A line is read up to 64 KB: one longer is refused as soon as that much came, ended or not.
    const QString tooLong = u"Yanıt çok uzun: 64 KB sınırını aşıyor"_s;
    // Around the padding stand 32 characters in front and 2 behind, without the line feed. Padding
    // of 65536 - 34 therefore makes a line of exactly 64 KB, which is still accepted, so the line
    // feed does not count towards the bound.
    const auto reading = [](qsizetype padding) -> QByteArray {
        return R"({"ok":true,"data":{"kg":1},"x":")" + QByteArray(padding, 'x') + "\"}\n";
    };
    // There is no line feed here and the connection stays open, so a reader that waited for the
    // end of the line would run into its time limit and report a different error.
    QTest::newRow("a line past its bound, without end") << QByteArray(100 << 10, 'x') << false << tooLong << 0.0 << false;
    QTest::newRow("a line past its bound") << reading(100 << 10) << false << tooLong << 0.0 << false;
    QTest::newRow("a line at its bound") << reading((64 << 10) - 34) << false << QString() << 1.0 << false;
}

void TestDevices::replyFraming()
{
    QFETCH(QByteArray, raw);
    QFETCH(bool, close);
    QFETCH(QString, error);
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    bridge.on(u"terazi_oku"_s, [raw, close](const servis::BridgeRequest &) {
        servis::BridgeReply r;
        r.raw = raw;
        // An empty raw reply stands for a bridge that sends nothing; combined with close it gives
        // the "closed without reply" row.
        r.silent = raw.isEmpty();
        r.close = close;
        return r;
    });
    AWAIT_INTO(const auto sonuc, TeraziBridge::oku(u"127.0.0.1"_s, bridge.port()));
    QCOMPARE(sonuc.hata, error);
    // A value exists on success alone, so the weight and the stable flag are looked at after the
    // error text has turned out empty.
    if (error.isEmpty()) {
        QVERIFY(sonuc);
        QTEST(sonuc.deger->kg, "kg");
        QTEST(sonuc.deger->sabit, "sabit");
    }
}

namespace {

// The coroutine keeps references to both arguments across its wait. The connection and the result
// must outlive the returned task, so callers declare them before it.
QCoro::Task<void> readLine(TcpBaglanti &baglanti, std::optional<TcpBaglanti::Satir> &satir)
{
    satir = co_await baglanti.ilkSatir(testing::kWaitCeilingMs);
}

// `baglanti` connected to `server` on loopback: the server's side of it, or nothing.
QTcpSocket *eslestir(QTcpServer &server, TcpBaglanti &baglanti)
{
    if (!server.listen(QHostAddress::LocalHost))
        return nullptr;
    // A truthy result of baglan() means that connecting failed. Even after success the server may
    // not have seen the connection yet, so it is awaited before it is fetched.
    auto baglanma = baglanti.baglan(u"127.0.0.1"_s, server.serverPort(), testing::kWaitCeilingMs);
    if (!testing::ended(baglanma) || QCoro::waitFor(baglanma)
        || !testing::waitUntil([&] { return server.hasPendingConnections(); }))
        return nullptr;
    // Qt makes this socket a child of the server: callers must not delete it, nor use it once the
    // server is gone.
    return server.nextPendingConnection();
}

} // namespace

// A reply that comes a byte at a time is looked at once: each new byte, not the line so far again.
void TestDevices::replyByteAtATime()
{
    QTcpServer server;
    TcpBaglanti baglanti;
    QTcpSocket *peer = eslestir(server, baglanti);
    QVERIFY(peer);
    qsizetype arrived = 0;
    connect(baglanti.socket(), &QTcpSocket::readyRead, this, [&] { ++arrived; });
    std::optional<TcpBaglanti::Satir> satir;
    // The read begins before the first byte is written, so it has to cope with 8227 separate
    // arrivals.
    QCoro::Task<void> reading = readLine(baglanti, satir);
    // The next byte is written once the last one has arrived on its own; events wake the loop, and
    // the timer lets it see the ceiling.
    const QByteArray reply = R"({"ok":true,"data":{"kg":1},"x":")" + QByteArray(8 << 10, 'x') + "\"}\n";
    QTimer wake;
    wake.start(50);
    // Each byte has the ceiling of its own: a loaded machine may take long over thousands of them.
    for (qsizetype i = 0; i < reply.size(); ++i) {
        peer->write(reply.mid(i, 1));
        peer->flush();
        const QDeadlineTimer deadline(testing::kWaitCeilingMs);
        // i counts from zero, so byte i is in when arrived reaches i + 1. If the ceiling passes
        // first, the loop goes on, later bytes may arrive together, and the count comparison below
        // fails.
        while (arrived <= i && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QVERIFY(testing::waitUntil([&] { return satir.has_value(); }));
    QCOMPARE(arrived, reply.size()); // one byte a read
    QCOMPARE(satir->satir, QString::fromUtf8(reply.chopped(1)));
    // The reply has 32 + 8192 + 2 + 1 = 8227 bytes and the reader may look at 8227, one look a
    // byte. Searching the line from its start after each arrival would add up to 8227 x 8228 / 2,
    // about 33.8 million.
    QCOMPARE(baglanti.bakilanBayt(), qint64(reply.size()));
}

// A reply that comes in the pass of the event loop in which the time runs out counts: the thread is
// held past the limit before the read first waits, and the other side answers in that same pass.
void TestDevices::replyAtTheLimit()
{
    QTcpServer server;
    TcpBaglanti baglanti;
    QTcpSocket *peer = eslestir(server, baglanti);
    QVERIFY(peer);
    connect(peer, &QTcpSocket::readyRead, this, [peer] {
        if (peer->readAll().contains('\n')) {
            peer->write(R"({"ok":true})"
                        "\n");
            peer->flush();
        }
    });
    // Written at once, so that the other side reads it only once the read waits.
    baglanti.socket()->write(R"({"cmd":"x"})"
                             "\n");
    // Flushing hands the request to the system now, while this thread still controls the order of
    // events. Left in Qt's buffer, it would go out only when the event loop runs.
    QVERIFY(baglanti.socket()->flush());
    constexpr int sinirMs = 40;
    // The task starts running at this call, so its limit of 40 ms begins before the sleep of 60
    // ms. When the loop next runs, the time is already up and the request is still waiting to be
    // answered.
    auto okuma = baglanti.ilkSatir(sinirMs);
    QThread::msleep(sinirMs * 3 / 2);
    AWAIT_INTO(const TcpBaglanti::Satir satir, std::move(okuma));
    QCOMPARE(satir.hata, QString());
    QCOMPARE(satir.satir, std::optional<QString>(uR"({"ok":true})"_s));
}

void TestDevices::scaleFailures()
{
    // Reserves a free port and gives it up again, so that a connection there is refused.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    AWAIT_INTO(const auto refused, TeraziBridge::oku(u"127.0.0.1"_s, port));
    QCOMPARE(refused.hata, u"Bridge'e bağlanılamadı (127.0.0.1:"_s + QString::number(port) + u")."_s);

    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    bridge.answer(u"terazi_oku"_s, parseObject(R"({"ok":false,"error":"Terazi meşgul"})"));
    AWAIT_INTO(const auto mesgul, TeraziBridge::oku(u"127.0.0.1"_s, bridge.port()));
    QCOMPARE(mesgul.hata, u"Terazi meşgul"_s);

    bridge.on(u"terazi_oku"_s, [](const servis::BridgeRequest &) {
        servis::BridgeReply r;
        // The bridge accepts the request but neither answers nor closes, so the reply limit has to
        // end the wait. For the scale that is 2000 ms, as listed in timeOutsFromOneTable_data().
        r.silent = true;
        return r;
    });
    AWAIT_INTO(const auto silent, TeraziBridge::oku(u"127.0.0.1"_s, bridge.port()));
    QVERIFY(silent.hata.startsWith(u"Zaman aşımı"_s));
}

void TestDevices::stableReading()
{
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    int calls = 0;
    bridge.on(u"terazi_oku"_s, [&calls](const servis::BridgeRequest &) {
        ++calls;
        JsonObject data;
        // The weight tells which reading was returned: 1.5, 2.5, then 3.5, the first one marked
        // stable. The call count of 3 shows that reading stops there.
        data["kg"] = 0.5 + calls;
        data["sabit"] = calls >= 3;
        return servis::BridgeReply::ok(data);
    });
    AWAIT_INTO(const auto sonuc, TeraziBridge::sabitOku(u"127.0.0.1"_s, bridge.port()));
    QVERIFY(sonuc);
    QCOMPARE(sonuc.deger->kg, 3.5);
    QCOMPARE(calls, 3);

    // A scale that does not settle must not keep the caller waiting forever: after its attempts
    // sabitOku() gives up with a message of its own instead of returning an unstable weight.
    bridge.answer(u"terazi_oku"_s, parseObject(R"({"ok":true,"data":{"kg":1.0,"sabit":false}})"));
    AWAIT_INTO(const auto never, TeraziBridge::sabitOku(u"127.0.0.1"_s, bridge.port()));
    QCOMPARE(never.hata, u"Tartı sabitlenmedi, ürünün oynamadığından emin olun."_s);
}

// Connecting and waiting for the reply have separate limits, in milliseconds. The label and sale
// rows pass lists, because the limits are worked out from the command together with its params;
// one label record has no count.
void TestDevices::timeOutsFromOneTable_data()
{
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("params");
    QTest::addColumn<int>("connect");
    QTest::addColumn<int>("reply");
    QTest::newRow("scale") << u"terazi_oku"_s << u"{}"_s << 2000 << 2000;
    QTest::newRow("printers") << u"barkod_yazicilar"_s << u"{}"_s << 4000 << 20000;
    QTest::newRow("preview") << u"barkod_onizleme"_s << u"{}"_s << 4000 << 20000;
    QTest::newRow("labels 5, 10, missing") << u"barkod_yazdir"_s
                                           << u"{\"kayitlar\":[{\"adet\":5},{\"adet\":10},{}]}"_s << 4000 << 46000;
    QTest::newRow("sale of two payments") << u"sale_transaction"_s << u"{\"payments\":[{},{}]}"_s << 5000 << 390000;
}

void TestDevices::timeOutsFromOneTable()
{
    QFETCH(QString, cmd);
    QFETCH(QString, params);
    const ZamanAsimi z = BridgeIstemci::zamanAsimi(cmd, *json::parse(params.toUtf8()));
    QTEST(z.baglanMs, "connect");
    QTEST(z.yanitMs, "reply");
}

// The text is split at the last colon, so an IPv6 host keeps its own colons. Both halves lose
// their blanks, and a port that is missing or not a number becomes 17800 while the host is kept.
void TestDevices::addresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::newRow("port not a number") << u"10.1.1.1:abc"_s << u"10.1.1.1"_s << 17800;
    QTest::newRow("host alone") << u"etiket-pc"_s << u"etiket-pc"_s << 17800;
    QTest::newRow("blanks around") << u" 127.0.0.1 : 17801 "_s << u"127.0.0.1"_s << 17801;
    QTest::newRow("last colon") << u"::1:17802"_s << u"::1"_s << 17802;
}

void TestDevices::addresses()
{
    QFETCH(QString, text);
    const BridgeIstemci::Adres a = BridgeIstemci::adresAyir(text);
    QTEST(a.host, "host");
    QTEST(a.port, "port");
}

void TestDevices::probe()
{
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    AWAIT_INTO(const auto ulasildi, BridgeIstemci::yokla(u"127.0.0.1"_s, bridge.port()));
    QVERIFY(ulasildi);
    // The client can be done connecting before the bridge has accepted, so the count is awaited
    // rather than read at once.
    QVERIFY(testing::waitUntil([&] { return bridge.connectionCount() == 1; }));
    QVERIFY(bridge.log().isEmpty()); // nothing is sent
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();
    AWAIT_INTO(const auto ulasilmadi, BridgeIstemci::yokla(u"127.0.0.1"_s, port));
    QVERIFY(!ulasilmadi);
}

// --- fiscal sale ---

void TestDevices::saleLineForTea()
{
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    // Amounts go out as whole numbers: 24 gross for 2 pieces is 12 a piece, so unitPrice is 1200
    // kuruş, and the quantity is in thousandths, so multiplier is 2000. The 20 % rate gives
    // section 4.
    const JsonArray items = *YazarkasaSatis::perakendeKalemleri({cayLine()}).deger;
    // No parts, no change, a total of 24 and kind 1 give a single cash payment of 2400 kuruş;
    // "nakit" is also repeated beside the list in the request.
    const JsonArray payments = *YazarkasaSatis::odemeler({}, 0, 24, 1).deger;
    AWAIT_INTO(const JsonObject reply, YazarkasaSatis::gonder(u"127.0.0.1"_s, bridge.port(), u"1"_s, items, payments));
    QVERIFY(BridgeIstemci::basarili(reply));
    QCOMPARE(json::stringOr(reply, "receiptNo"), u"0001"_s);
    QCOMPARE(bridge.log().size(), 1);
    QCOMPARE(bridge.log()[0].line,
        QByteArray(R"({"id":"1","cmd":"sale_transaction","params":{"withInvoice":false,"items":[{"name":"Çay",)"
                   R"("unitPrice":1200,"multiplier":2000,"discountRate":0,"discountAmount":0,"section":4,"unit":0}],)"
                   R"("payments":[{"paymentType":"nakit","amountKurus":2400}],"paymentType":"nakit"}})"));

    // With quantity 0 the unit price cannot be had by dividing the total. The expected 1200 equals
    // the net unit price of 10 plus 20 % tax.
    TblSiparisDetay zero = cayLine();
    zero.miktar = 0;
    const JsonObject item = (*YazarkasaSatis::perakendeKalemleri({zero}).deger)[0].as_object();
    QCOMPARE(item.at("unitPrice").as_int64(), 1200);
    QCOMPARE(item.at("multiplier").as_int64(), 0);
    QCOMPARE(item.at("section").as_int64(), 4);

    // A restaurant row carries its gross amount and here no quantity: 90 becomes 9000 kuruş with a
    // multiplier of 1000, one piece. The second row, whose satirIkramIptalDurum is 1, is left out
    // of the sale.
    const Json rows = *json::parse(std::string_view(
        R"([{"stokAdi":"Çorba","kdvliTutar":90,"kdvOrani":10},{"stokAdi":"İkram","satirIkramIptalDurum":1,"kdvliTutar":5}])"));
    const JsonArray restaurant = *YazarkasaSatis::restoranKalemleri(rows.as_array()).deger;
    QCOMPARE(json::write(restaurant),
        std::string(R"([{"name":"Çorba","unitPrice":9000,"multiplier":1000,"discountRate":0,"discountAmount":0,"section":3,"unit":0}])"));
}

// The rate is cut to a whole number before it is matched with a section. Rates without a section
// of their own, such as 18 and 0, go to section 1.
void TestDevices::sections_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("section");
    QTest::newRow("1") << 1.0 << 2;
    QTest::newRow("10") << 10.0 << 3;
    QTest::newRow("10.5 cuts to 10") << 10.5 << 3;
    QTest::newRow("20") << 20.0 << 4;
    QTest::newRow("18") << 18.0 << 1;
    QTest::newRow("0") << 0.0 << 1;
}

void TestDevices::sections()
{
    QFETCH(double, rate);
    QTEST(YazarkasaSatis::bolum(rate), "section");
}

void TestDevices::paymentParts_data()
{
    QTest::addColumn<QList<OdemeParcasi>>("parts");
    QTest::addColumn<double>("change");
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("payments");
    // Rounded one by one, the parts give 4000 + 3000 + 3000 = 10000 kuruş, but the total is 10001.
    // The last part is set to what remains, 3001, so that the payments add up to the sale.
    QTest::newRow("last takes the rounding")
        << QList<OdemeParcasi> {{OdemeTipi::nakit, 40.004}, {OdemeTipi::kredi, 30.004}, {OdemeTipi::kredi, 30.004}} << 0.0
        << 100.01 << 1
        << uR"([{"paymentType":"nakit","amountKurus":4000},{"paymentType":"kredi","amountKurus":3000},{"paymentType":"kredi","amountKurus":3001}])"_s;
    // The change is handed back from the cash: 60 - 10 = 50. The card part stays untouched, and
    // the two parts make exactly 100.
    QTest::newRow("change from cash")
        << QList<OdemeParcasi> {{OdemeTipi::nakit, 60}, {OdemeTipi::kredi, 50}} << 10.0 << 100.0 << 1
        << uR"([{"paymentType":"nakit","amountKurus":5000},{"paymentType":"kredi","amountKurus":5000}])"_s;
    QTest::newRow("no parts, card") << QList<OdemeParcasi> {} << 0.0 << 24.5 << 2
                                    << uR"([{"paymentType":"kredi","amountKurus":2450}])"_s;
    // Parts without an amount are dropped. With none left, the total is paid as one payment whose
    // type comes from the kind, here cash, and not from the dropped card part.
    QTest::newRow("parts all zero: one payment") << QList<OdemeParcasi> {{OdemeTipi::kredi, 0}} << 0.0 << 10.0 << 1
                                                 << uR"([{"paymentType":"nakit","amountKurus":1000}])"_s;
}

void TestDevices::paymentParts()
{
    QFETCH(QList<OdemeParcasi>, parts);
    QFETCH(double, change);
    QFETCH(double, total);
    QFETCH(int, kind);
    QTEST(json::writeText(*YazarkasaSatis::odemeler(parts, change, total, kind).deger), "payments");
}

void TestDevices::ninePartsAreRefusedWithoutConnection()
{
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    QList<OdemeParcasi> parts;
    for (int i = 0; i < 9; ++i)
        parts.append({OdemeTipi::kredi, 10});
    // Building the list does not enforce the limit, so nine entries come back; the refusal belongs
    // to gonder(), before it connects.
    const JsonArray payments = *YazarkasaSatis::odemeler(parts, 0, 90, 2).deger;
    QCOMPARE(payments.size(), 9u);
    AWAIT_INTO(const JsonObject reply,
        YazarkasaSatis::gonder(
            u"127.0.0.1"_s, bridge.port(), u"1"_s, *YazarkasaSatis::perakendeKalemleri({ cayLine() }).deger, payments));
    QCOMPARE(json::writeText(reply), uR"({"ok":false,"error":"En fazla 8 ödeme parçası gönderilebilir (gönderilen: 9)."})"_s);
    // A connection would be noticed by the bridge only while the event loop runs. Without this
    // pause, a count of 0 would prove little.
    QTest::qWait(50);
    QCOMPARE(bridge.connectionCount(), 0);
}

void TestDevices::saleFailuresAnswerAnErrorReply()
{
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    // The bridge takes the request and closes without a word, which is the case where the sale may
    // or may not have gone through.
    bridge.on(u"sale_transaction"_s, [](const servis::BridgeRequest &) {
        servis::BridgeReply r;
        r.silent = true;
        r.close = true;
        return r;
    });
    const JsonArray items = *YazarkasaSatis::perakendeKalemleri({cayLine()}).deger;
    const JsonArray payments = *YazarkasaSatis::odemeler({}, 0, 24, 1).deger;
    AWAIT_INTO(const JsonObject closed, YazarkasaSatis::gonder(u"127.0.0.1"_s, bridge.port(), u"2"_s, items, payments));
    // The request went out: whether the register printed is unknown.
    QCOMPARE(json::writeText(closed),
        uR"({"ok":false,"error":"Yazarkasa iletişim hatası: Bağlantı yanıt gelmeden kapandı","belirsiz":true})"_s);
    QVERIFY(YazarkasaSatis::belirsiz(closed));

    // A refusal by the register is handed on as it came, including fields that the client does not
    // know, such as "trace".
    bridge.answer(u"sale_transaction"_s, parseObject(R"({"ok":false,"error":"Kağıt bitti","trace":[1,2]})"));
    AWAIT_INTO(const JsonObject refused, YazarkasaSatis::gonder(u"127.0.0.1"_s, bridge.port(), u"3"_s, items, payments));
    QCOMPARE(json::writeText(refused), uR"({"ok":false,"error":"Kağıt bitti","trace":[1,2]})"_s);

    QTcpServer closedPort;
    QVERIFY(closedPort.listen(QHostAddress::LocalHost));
    const quint16 dead = closedPort.serverPort();
    closedPort.close();
    AWAIT_INTO(const JsonObject refusedConnect, YazarkasaSatis::gonder(u"127.0.0.1"_s, dead, u"4"_s, items, payments));
    QCOMPARE(json::stringOr(refusedConnect, "error"), u"Yazarkasa iletişim hatası: Bağlantı reddedildi"_s);
    // A clear refusal and a failed connection both leave no doubt about the sale, so neither
    // carries the "belirsiz" mark. Callers can rely on the mark to tell these cases from a lost
    // reply.
    QVERIFY(!YazarkasaSatis::belirsiz(refused));
    QVERIFY(!YazarkasaSatis::belirsiz(refusedConnect));
}

void TestDevices::paymentPartText()
{
    // This text has a decimal point and two digits, unlike the receipt, which prints a comma.
    QCOMPARE((OdemeParcasi {OdemeTipi::nakit, 12.5}).toString(), u"Nakit: 12.50 ₺"_s);
    QCOMPARE((OdemeParcasi {OdemeTipi::kredi, 40}).toString(), u"Kredi Kartı: 40.00 ₺"_s);
}

// --- label client ---

void TestDevices::labelAddressFallsBackToTheDeviceRecord()
{
    useStore();
    YaziciAyar cihaz;
    cihaz.ykIp = u"  "_s;
    cihaz.ykPort = u"17801"_s;
    VERIFY_FLOW_ENDS(cihaz.kaydet());
    QCOMPARE(BarkodBridge::adres(), u"127.0.0.1:17801"_s);
    VERIFY_FLOW_ENDS(BarkodBridge::secimKaydet(u"raf"_s, std::nullopt));
    VERIFY_FLOW_ENDS(BarkodBridge::adresKaydet(u"  10.1.1.1:abc "_s));
    QCOMPARE(BarkodBridge::adres(), u"10.1.1.1:abc"_s);
    // Design and address share one stored map: saving the address kept the design chosen before,
    // and a printer that was not given leaves no key behind.
    QCOMPARE(json::writeText(BarkodBridge::sonSecimler()), uR"({"tasarimId":"raf","adres":"10.1.1.1:abc"})"_s);
    // An empty text removes the override, so the device record's address applies again.
    VERIFY_FLOW_ENDS(BarkodBridge::adresKaydet(u""_s));
    QCOMPARE(BarkodBridge::adres(), u"127.0.0.1:17801"_s);
}

void TestDevices::labelCommands()
{
    useStore();
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    // The label client finds its bridge through the stored address, so the port of this run has to
    // be saved before the first command.
    VERIFY_FLOW_ENDS(BarkodBridge::adresKaydet(u"127.0.0.1:"_s + QString::number(bridge.port())));

    AWAIT_INTO(const auto printers, BarkodBridge::yazicilar());
    QVERIFY(printers);
    QCOMPARE(*printers.deger, (QStringList {u"Zebra GK420d"_s, u"Argox OS-214"_s}));
    AWAIT_INTO(const auto designs, BarkodBridge::tasarimlar());
    QVERIFY(designs);
    QCOMPARE(designs.deger->tasarimlar.size(), 2);
    QCOMPARE(designs.deger->varsayilanYazici, u"Zebra GK420d"_s);

    JsonArray kayitlar;
    kayitlar.push_back(parseObject(R"({"adet":2,"alanlar":{"kod":"S1"}})"));
    AWAIT_INTO(const auto printed, BarkodBridge::yazdir(kayitlar, u"raf-50x30"_s, u""_s));
    QVERIFY(printed);
    QCOMPARE(*printed.deger, 2);
    AWAIT_INTO(const auto preview, BarkodBridge::onizleme(u"raf-50x30"_s, parseObject(R"({"kod":"S1"})")));
    QVERIFY(preview);
    QVERIFY(!QImage::fromData(*preview.deger).isNull());

    // Kept as a copy with four entries; the fifth request below must not be in it. Label ids are
    // plain running numbers, without the letter that scale requests have.
    const auto log = bridge.log();
    QCOMPARE(log.size(), 4);
    for (int i = 1; i < 4; ++i)
        QCOMPARE(log[i].id.toLongLong(), log[i - 1].id.toLongLong() + 1);
    // An empty printer name leaves the "yazici" key out of the request altogether; the last check
    // shows it between the design and the records when a name is given.
    const QByteArray printLine = R"({"id":")" + log[2].id.toUtf8()
        + R"(","cmd":"barkod_yazdir","params":{"tasarimId":"raf-50x30","kayitlar":[{"adet":2,"alanlar":{"kod":"S1"}}]}})";
    QCOMPARE(log[2].line, printLine);
    QCOMPARE(bridge.connectionCount(), 4);

    AWAIT_INTO(const auto yazdirildi, BarkodBridge::yazdir(kayitlar, u"raf-50x30"_s, u"Argox OS-214"_s));
    QVERIFY(yazdirildi);
    QCOMPARE(json::writeText(bridge.log().last().params), uR"({"tasarimId":"raf-50x30","yazici":"Argox OS-214","kayitlar":[{"adet":2,"alanlar":{"kod":"S1"}}]})"_s);
}

// "value" is the result written as text, compared when no error is expected. Here a missing or
// wrongly typed "data" is no failure: the printer list is then empty and the label count 0.
void TestDevices::labelFailures_data()
{
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("value");
    QTest::newRow("ok as text") << u"barkod_yazicilar"_s << QByteArray("{\"ok\":\"true\"}\n") << u"Bridge hatası"_s << QString();
    QTest::newRow("ok false with error") << u"barkod_yazicilar"_s << QByteArray("{\"ok\":false,\"error\":\"Yazıcı yok\"}\n")
                                         << u"Yazıcı yok"_s << QString();
    QTest::newRow("data a list") << u"barkod_yazicilar"_s << QByteArray("\n\n{\"ok\":true,\"data\":[1]}\n") << QString() << u""_s;
    QTest::newRow("no label count") << u"barkod_yazdir"_s << QByteArray("{\"ok\":true,\"data\":{}}\n") << QString() << u"0"_s;
    QTest::newRow("label count cut") << u"barkod_yazdir"_s << QByteArray("{\"ok\":true,\"data\":{\"etiketSayisi\":7.9}}\n")
                                     << QString() << u"7"_s;
    // The count is cut to a whole number, 7.9 to 7, but one far outside the integer range is kept
    // as the number it is. Converting such a double to an integer type would be undefined
    // behaviour in C++.
    QTest::newRow("label count past range") << u"barkod_yazdir"_s << QByteArray("{\"ok\":true,\"data\":{\"etiketSayisi\":1e300}}\n")
                                            << QString() << u"1e+300"_s;
    QTest::newRow("label count below range") << u"barkod_yazdir"_s << QByteArray("{\"ok\":true,\"data\":{\"etiketSayisi\":-1e300}}\n")
                                             << QString() << u"-1e+300"_s;
    // A size sent as text fails the whole design list instead of being read as 0.
    QTest::newRow("size not a number") << u"barkod_tasarim_listele"_s
                                       << QByteArray("{\"ok\":true,\"data\":{\"tasarimlar\":[{\"id\":1,\"genislikMm\":\"50\"}]}}\n")
                                       << u"Tasarım listesi okunamadı: ölçü bir sayı değil"_s << QString();
    QTest::newRow("closed without reply") << u"barkod_yazicilar"_s << QByteArray() << u"Bağlantı yanıt gelmeden kapandı"_s
                                          << QString();
}

void TestDevices::labelFailures()
{
    QFETCH(QString, cmd);
    QFETCH(QByteArray, raw);
    QFETCH(QString, error);
    QFETCH(QString, value);
    useStore();
    servis::DeviceBridge bridge;
    QVERIFY(bridge.listen());
    bridge.on(cmd, [raw](const servis::BridgeRequest &) {
        servis::BridgeReply r;
        r.raw = raw;
        r.silent = raw.isEmpty();
        r.close = raw.isEmpty();
        return r;
    });
    VERIFY_FLOW_ENDS(BarkodBridge::adresKaydet(u"127.0.0.1:"_s + QString::number(bridge.port())));
    QString got;
    QString hata;
    if (cmd == u"barkod_yazicilar") {
        AWAIT_INTO(const auto r, BarkodBridge::yazicilar());
        hata = r.hata;
        got = r ? r.deger->join(u',') : QString();
    } else if (cmd == u"barkod_yazdir") {
        AWAIT_INTO(const auto r, BarkodBridge::yazdir(JsonArray(), u"x"_s, u""_s));
        hata = r.hata;
        got = r ? json::numberText(*r.deger) : QString();
    } else {
        // No value is collected here, because the table has only a failing row for the design
        // list. A succeeding row would need its own text in got.
        AWAIT_INTO(const auto r, BarkodBridge::tasarimlar());
        hata = r.hata;
    }
    QCOMPARE(hata, error);
    if (error.isEmpty())
        QCOMPARE(got, value);
}

// Sizes are shown with a decimal comma and at most one decimal, which is left out when it is zero:
// 30.0 gives 30 and 40.26 gives 40,3. A missing size counts as 0, a missing id as empty, and a
// numeric id becomes text.
void TestDevices::designSizes_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("olcu");
    QTest::newRow("number id, whole sizes") << uR"({"id":7,"ad":"Raf","genislikMm":50,"yukseklikMm":30})"_s << u"7"_s << u"50×30 mm"_s;
    QTest::newRow("a half") << uR"({"id":"r","genislikMm":62.5,"yukseklikMm":30.0})"_s << u"r"_s << u"62,5×30 mm"_s;
    QTest::newRow("rounded to one decimal") << uR"({"genislikMm":40.26})"_s << u""_s << u"40,3×0 mm"_s;
}

void TestDevices::designSizes()
{
    QFETCH(QString, row);
    const auto t = BridgeBarkodTasarim::fromJson(*json::parse(row.toUtf8()));
    QVERIFY(t);
    QTEST(t->id, "id");
    QTEST(t->olcu(), "olcu");
}

void TestDevices::labelFields()
{
    const Json stock = *json::parse(std::string_view(
        R"({"stokId":5,"kod":"S5","aciklama":"Çay","barkod":null,"birimler":[1],"detay":{"a":1},"kalan":3.5,"fiyat":1})"));
    const Json price = *json::parse(std::string_view(R"({"stokId":5,"fiyat":12.5,"fiyatDegisimTarihi":"2025-01-02T00:00:00","kdvDahil":1,"doviz":null})"));
    const QDateTime at(QDate(2026, 12, 14), QTime(10, 0, 1, 250));
    // The label takes the plain values: null, the list and the nested object are dropped. Fields
    // of the price row are then laid over those of the stock, so "fiyat" changes from 1 to 12.5
    // but keeps its place, and the time with its milliseconds goes last.
    QCOMPARE(json::writeText(BarkodBridge::barkodAlanlariOlustur(stock, &price, at)),
        uR"({"stokId":5,"kod":"S5","aciklama":"Çay","kalan":3.5,"fiyat":12.5,"fiyatDegisimTarihi":"2025-01-02T00:00:00","kdvDahil":1,"tarih":"2026-12-14T10:00:01.250"})"_s);
    // Without a price row the stock's own "fiyat" of 1 stays, and there are no fields about the
    // price change.
    QCOMPARE(json::writeText(BarkodBridge::barkodAlanlariOlustur(stock, nullptr, at)),
        uR"({"stokId":5,"kod":"S5","aciklama":"Çay","kalan":3.5,"fiyat":1,"tarih":"2026-12-14T10:00:01.250"})"_s);
}

// One row is kept for a stock. A general price, with cariId missing, 0 or below, beats an
// account's price whatever the dates or the order; between general prices the newer date wins.
void TestDevices::salePrices_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("kept"); // "fiyat" of the row kept for stock 1
    QTest::newRow("general 2023 beats account 2024")
        << uR"([{"stokId":1,"cariId":0,"fiyat":"g","fiyatDegisimTarihi":"2023-05-01"},{"stokId":1,"cariId":9,"fiyat":"a","fiyatDegisimTarihi":"2024-05-01"}])"_s
        << u"g"_s;
    QTest::newRow("general replaces account")
        << uR"([{"stokId":1,"cariId":9,"fiyat":"a","fiyatDegisimTarihi":"2024-05-01"},{"stokId":1,"fiyat":"g","fiyatDegisimTarihi":"2020-05-01"}])"_s
        << u"g"_s;
    // A row without a date is not replaced by one from 1899, so a missing date does not count as
    // older than that.
    QTest::newRow("no date beats 1899")
        << uR"([{"stokId":1,"fiyat":"first"},{"stokId":1,"fiyat":"old","fiyatDegisimTarihi":"1899-12-31T00:00:00"}])"_s
        << u"first"_s;
    // The stokId 1.7 is cut to 1, so both rows concern the same stock. A later row has to be
    // strictly newer to replace the one already held.
    QTest::newRow("equal dates keep the first")
        << uR"([{"stokId":1.7,"fiyat":"first","fiyatDegisimTarihi":"2024-01-01"},{"stokId":1,"fiyat":"second","fiyatDegisimTarihi":"2024-01-01"}])"_s
        << u"first"_s;
    // Entries that are not objects, or that have no stokId, are passed over without spoiling the
    // rest of the list.
    QTest::newRow("newer general wins")
        << uR"([{"stokId":1,"fiyat":"old","fiyatDegisimTarihi":"2023-01-01T00:00:00"},"x",{"fiyat":"none"},{"stokId":1,"fiyat":"new","fiyatDegisimTarihi":"2024-01-01T08:30:00"}])"_s
        << u"new"_s;
    // A stokId given as text is not converted. No usable row is left, and salePrices() then
    // expects no map at all, not an empty one.
    QTest::newRow("stokId not a number") << uR"([{"stokId":"1","fiyat":"x"}])"_s << QString();
    QTest::newRow("stokId past range skipped")
        << uR"([{"stokId":1e300,"fiyat":"far"},{"stokId":-1e300,"fiyat":"far"},{"stokId":1.5,"fiyat":"g"}])"_s << u"g"_s;
    // The huge positive cariId still counts as an account and the huge negative one as general, so
    // the general row wins despite its older date.
    QTest::newRow("account ids past range")
        << uR"([{"stokId":1,"cariId":1e300,"fiyat":"a","fiyatDegisimTarihi":"2024-05-01"},{"stokId":1,"cariId":-1e300,"fiyat":"g","fiyatDegisimTarihi":"2020-05-01"}])"_s
        << u"g"_s;
}

void TestDevices::salePrices()
{
    QFETCH(QString, rows);
    QFETCH(QString, kept);
    const auto map = BarkodBridge::fiyatHaritasi(json::parse(rows.toUtf8())->as_array());
    if (kept.isEmpty()) {
        QVERIFY(!map);
        return;
    }
    QVERIFY(map);
    // The size check makes sure that skipped rows have not left entries under some other stock
    // number.
    QCOMPARE(map->size(), 1);
    QCOMPARE(json::stringOr(map->value(1), "fiyat"), kept);
}

QTEST_MAIN(TestDevices)
#include "tst_devices.moc"
