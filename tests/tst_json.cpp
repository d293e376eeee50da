/*
 * Pins down how the json helpers read and write: the text of reals, member order, escapes, number
 * and UTF-8 limits, and the memory ceiling on a decode. Table tests pair a _data slot, which fills
 * the rows, with the slot of the same name, which QTest runs once per row. The small tests parse a
 * text and, where it matters, write it and parse it again. The later ones build large texts with
 * repeated() and lower the shared decode limit through LoweredDecodeLimit, so a few megabytes are
 * enough to be refused. The last test sends such an answer through PimHttp and reads the alert it
 * raises.
 */
#include "library/classes/json.h"
#include "library/classes/pim.http.h"
#include "pages/raporlar/cari/cari.raporlari.h"
#include "support/cost.h"
#include "support/fixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <boost/json.hpp>
#include <cmath>
#include <cstdio>
#include <limits>
#include <qcoro/qcorotask.h>

using namespace Qt::StringLiterals;

// A member lookup points into its argument: it takes values that outlive the call, never a temporary.
template <class T>
concept memberLookup = requires(T &&value) { json::member(std::forward<T>(value), "a"); };
// With an lvalue, T is deduced as a reference and std::forward passes an lvalue on; these forms
// must compile, const or not.
static_assert(memberLookup<const Json &> && memberLookup<Json &> && memberLookup<const JsonObject &>);
// With a plain type, std::forward yields an rvalue. Were such a call accepted, the returned
// pointer would outlive the value it points into, so it has to be rejected at compile time.
static_assert(!memberLookup<Json> && !memberLookup<JsonObject> && !memberLookup<JsonArray>);

class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesReals_data();
    void writesReals();
    void keepsOrderAndKinds();
    void escapesStrings();
    void refusesNonFinite();
    void parseFailure();
    void numbersAtTheLimits_data();
    void numbersAtTheLimits();
    void refusesInvalidUtf8_data();
    void refusesInvalidUtf8();
    void truncatedInt_data();
    void truncatedInt();
    void roundTripOnFuzzCorpus();
    void refusedPastTheDecodeLimit_data();
    void refusedPastTheDecodeLimit();
    void decodesCardList();
    void refusedAnswerFails_data();
    void refusedAnswerFails();
};

namespace {

// The decode limit lowered for a test, and put back after it.
class LoweredDecodeLimit {
public:
    // exchange sets the new limit and hands back the old one in a single step, so the value to
    // restore is known before any decode sees the lowered one.
    explicit LoweredDecodeLimit(std::size_t limit) : m_before(json::decodeLimit().exchange(limit)) {}
    // QVERIFY and QCOMPARE leave a test by returning, so restoring in the destructor also covers a
    // failed check; otherwise the lowered limit would leak into the following tests.
    ~LoweredDecodeLimit() { json::decodeLimit() = m_before; }
    // A copy would put the limit back a second time, and possibly too early, while the first
    // object still counts on the lowered one.
    LoweredDecodeLimit(const LoweredDecodeLimit &) = delete;
    LoweredDecodeLimit &operator=(const LoweredDecodeLimit &) = delete;

private:
    std::size_t m_before;
};

// head, then `item` repeated with commas up to about `bytes`, then tail.
std::string repeated(const std::string &head, const std::string &item, const std::string &tail, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + item.size() + head.size() + tail.size());
    text += head;
    text += item;
    // The comma, the next item and the tail are counted before adding, so the result stays below
    // `bytes`. With "[", "0", "]" and 8 bytes it grows "[0", "[0,0", "[0,0,0" and ends as
    // "[0,0,0]", 7 bytes. One item is written even if head, item and tail already exceed `bytes`.
    while (text.size() + item.size() + 1 + tail.size() < bytes) {
        text += ',';
        text += item;
    }
    text += tail;
    return text;
}

// The texts of the account summary's kinds "k0" .. "k99".
std::string kinds()
{
    std::string list = "[";
    for (int i = 0; i < 100; ++i)
        list += (i ? ",\"k" : "\"k") + std::to_string(i) + '"';
    return list + ']';
}

} // namespace

void TestJson::writesReals_data()
{
    // The expected texts keep a real recognisable as a real: an integral value carries ".0", and
    // large or tiny values switch to an exponent, which marks them too.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integral") << 100.0 << "100.0";
    QTest::newRow("half") << 1.5 << "1.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -20.0 << "-20.0";
    // The sum is not the double nearest 0.3, so all 17 digits are needed; "0.3" would read back as
    // a different value.
    QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
    // This row and the next three fix where the notation changes: 1e20 is still written out and
    // 1e21 is not; 0.000001 is still plain and 1.5e-7 is not.
    QTest::newRow("large plain") << 1e20 << "100000000000000000000.0";
    QTest::newRow("large exponent") << 1e21 << "1e+21";
    QTest::newRow("small plain") << 0.000001 << "0.000001";
    QTest::newRow("small exponent") << 1.5e-7 << "1.5e-7";
    QTest::newRow("percent") << 12.5 << "12.5";
    QTest::newRow("long fraction") << -1149.9000000000015 << "-1149.9000000000015";
}

void TestJson::writesReals()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(json::realText(value)), text);
    // What is written reads back to the same real.
    const auto back = json::parse(json::write(Json(value)));
    // Checks the kind as well as the value: 100.0 written as "100" would come back as an integer,
    // and get_double would then not apply.
    QVERIFY(back && back->is_double());
    QCOMPARE(back->get_double(), value);
}

void TestJson::keepsOrderAndKinds()
{
    // The keys are deliberately out of alphabetical order, and 1, 1.0 and "1" stand side by side,
    // so sorting the members or merging number kinds would change the written text.
    const auto v = json::parse(std::string_view(R"({"z":1,"a":1.0,"m":"1","b":true,"n":null,"l":[2,2.5,{}]})"));
    QVERIFY(v);
    QCOMPARE(QString::fromStdString(json::write(*v)), u"{\"z\":1,\"a\":1.0,\"m\":\"1\",\"b\":true,\"n\":null,\"l\":[2,2.5,{}]}"_s);
    QVERIFY(v->at("z").is_int64());
    QVERIFY(v->at("a").is_double());
}

void TestJson::escapesStrings()
{
    // Mixes what must be escaped (quote, backslash, newline, tab, the control character 1) with
    // what must stay as it is (Turkish letters and the slash). The space after \x01 also ends the
    // hex escape.
    Json v = JsonObject{{"t", json::fromQString(u"a\"b\\c\nd\te\x01 Şğü/"_s)}};
    QCOMPARE(json::writeText(v), u"{\"t\":\"a\\\"b\\\\c\\nd\\te\\u0001 Şğü/\"}"_s);
    const auto back = json::parse(json::write(v));
    QVERIFY(back);
    QCOMPARE(json::stringOr(*back, "t"), u"a\"b\\c\nd\te\x01 Şğü/"_s);
}

void TestJson::refusesNonFinite()
{
    // JSON has no notation for NaN or infinity, so writing one throws instead of producing a text
    // that no reader accepts. The second case puts the value inside an array, so nested values are
    // covered as well.
    QVERIFY_THROWS_EXCEPTION(json::WriteError, json::write(Json(std::nan(""))));
    QVERIFY_THROWS_EXCEPTION(json::WriteError, json::write(Json(JsonArray{std::numeric_limits<double>::infinity()})));
}

void TestJson::parseFailure()
{
    std::string error;
    // A text cut off after the colon gives an empty result and a message. The error pointer is
    // optional, as the calls below show by leaving it out.
    QVERIFY(!json::parse(std::string_view("{\"a\":"), &error));
    QVERIFY(!error.empty());
    QVERIFY(!json::parse(std::string_view("")));
    QVERIFY(!json::parse(std::string_view("<html>")));
    // One whole value is expected: a second one after it is an error, while the white space around
    // "{}" in the next check is not.
    QVERIFY(!json::parse(std::string_view("{} {}")));
    QVERIFY(json::parse(std::string_view(" {}\n")));
    // Read in steps: a stop ends it with nothing; without one it reads as parse does, over steps too.
    const std::string uzun = "[" + std::string(3 << 20, ' ') + "1, {\"a\": \"b\"}]";
    std::atomic<bool> stop = false;
    const std::optional<Json> okunan = json::parseUnless(uzun, stop);
    QVERIFY(okunan);
    QCOMPARE(json::writeText(*okunan), uR"([1,{"a":"b"}])"_s);
    QVERIFY(!json::parseUnless(std::string_view("{} {}"), stop));
    // Drops the closing bracket from the view, so everything before the end is well formed; the
    // missing end must still be noticed once the input runs out.
    QVERIFY(!json::parseUnless(std::string_view(uzun.data(), uzun.size() - 1), stop));
    // From here the stop is set. The three-byte text still decodes, while the one padded with 3 MB
    // of spaces ends with "stopped", so a caller must not expect the flag to cancel a short text.
    stop = true;
    QVERIFY(json::parseUnless(std::string_view("[1]"), stop));
    QVERIFY(!json::parseUnless(uzun, stop, &error));
    QCOMPARE(error, std::string("stopped"));
}

// A number past the range of a real is an error of the text, so no decoded value holds an
// infinity; the largest reals and the smallest are kept.
void TestJson::numbersAtTheLimits_data()
{
    QTest::addColumn<QByteArray>("text");
    // `read` says whether the text parses at all; for the refused rows the 0.0 in `value` is a
    // filler that the test does not reach.
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("1e400") << QByteArray("1e400") << false << 0.0;
    QTest::newRow("-1e400") << QByteArray("-1e400") << false << 0.0;
    QTest::newRow("in a member") << QByteArray(R"({"tutar":1.5e999})") << false << 0.0;
    // A 1 and 400 zeros is 1e400 without an exponent, so the range check has to cover plain digits
    // too.
    QTest::newRow("400 digits") << QByteArray("1" + QByteArray(400, '0')) << false << 0.0;
    QTest::newRow("1e308 kept") << QByteArray("1e308") << true << 1e308;
    QTest::newRow("largest real") << QByteArray("1.7976931348623157e308") << true << 1.7976931348623157e308;
    QTest::newRow("-1e308 kept") << QByteArray("-1e308") << true << -1e308;
    // Too small is treated differently from too large: the value rounds to zero and the text is
    // accepted.
    QTest::newRow("underflow is zero") << QByteArray("1e-400") << true << 0.0;
    QTest::newRow("smallest real") << QByteArray("5e-324") << true << 5e-324;
}

void TestJson::numbersAtTheLimits()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(double, value);
    const auto v = json::parse(text);
    // Compares whether there is a value before anything is dereferenced; a refused row has nothing
    // more to check and returns below.
    QCOMPARE(bool(v), read);
    if (!read)
        return;
    QCOMPARE(json::numberOf(v->is_object() ? v->at("tutar") : *v), value);
    QCOMPARE(json::parse(json::write(*v)), v); // written, it reads back the same
}

void TestJson::refusesInvalidUtf8_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("read");
    QTest::newRow("Turkish letters") << QByteArray(R"({"ad":"Şeker ığdır"})") << true;
    // The file bytes are plain ASCII here, since the letter is spelled as an escape, so the UTF-8
    // check has nothing to object to.
    QTest::newRow("escaped") << QByteArray(R"({"ad":"\u015e"})") << true;
    // 0xDE is Ş in Latin-5, but in UTF-8 it opens a two-byte sequence that "e" cannot complete.
    // The literal is split because "e" is a hex digit and would otherwise be taken into the
    // escape.
    QTest::newRow("Latin-5 byte") << QByteArray("{\"ad\":\"\xDE" "eker\"}") << false;
    // 0xC5 is the first byte of a two-byte letter such as Ş; the closing quote follows where the
    // second byte belongs.
    QTest::newRow("cut sequence") << QByteArray("{\"ad\":\"\xC5\"}") << false;
    QTest::newRow("in a key") << QByteArray("{\"\xFF\":1}") << false;
    // C0 AF spells "/" in two bytes where one is enough, a form UTF-8 forbids.
    QTest::newRow("overlong") << QByteArray("\"\xC0\xAF\"") << false;
}

void TestJson::refusesInvalidUtf8()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QCOMPARE(bool(json::parse(text)), read);
}

void TestJson::truncatedInt_data()
{
    QTest::addColumn<QByteArray>("text");
    // `read` is about truncatedInt and not about the parse: every text in this table is valid
    // JSON.
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("value");
    QTest::newRow("integer") << QByteArray("42") << true << qint64(42);
    // The fraction is dropped, not floored: -12.7 gives -12 and not -13.
    QTest::newRow("real cut toward zero") << QByteArray("-12.7") << true << qint64(-12);
    QTest::newRow("largest") << QByteArray("9223372036854775807") << true << std::numeric_limits<qint64>::max();
    QTest::newRow("past the largest") << QByteArray("9223372036854775808") << false << qint64(0);
    QTest::newRow("huge real") << QByteArray("1e300") << false << qint64(0);
    // The largest qint64 is 2^63 - 1, which as a double rounds up to 2^63. A plain "not above the
    // maximum" comparison of doubles would therefore let this value through and overflow the
    // conversion.
    QTest::newRow("2^63 as a real") << QByteArray("9.223372036854775808e18") << false << qint64(0);
    // The range is not symmetric: -2^63 is exact as a double and is the smallest qint64, so it is
    // accepted.
    QTest::newRow("-2^63 as a real") << QByteArray("-9.223372036854775808e18") << true << std::numeric_limits<qint64>::min();
    QTest::newRow("text") << QByteArray(R"("12")") << false << qint64(0);
    QTest::newRow("true") << QByteArray("true") << false << qint64(0);
}

void TestJson::truncatedInt()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(qint64, value);
    const auto v = json::parse(text);
    QVERIFY(v);
    const auto n = json::truncatedInt(*v);
    QCOMPARE(bool(n), read);
    if (read)
        QCOMPARE(*n, value);
}

// Decode, write, decode gives the same value for every input the JSON fuzzer keeps.
void TestJson::roundTripOnFuzzCorpus()
{
    // Counts the files opened, so that empty folders fail the test instead of passing it without a
    // single check.
    int files = 0;
    for (const QString &folder : { u"corpus/json"_s, u"regressions/json"_s }) {
        const QString path = QFINDTESTDATA(u"../fuzz/"_s + folder);
        QVERIFY2(!path.isEmpty(), qPrintable(folder));
        for (QDirIterator it(path, QDir::Files); it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            ++files;
            // The corpus also holds texts that do not parse; they are skipped, since there is no
            // value to write back.
            const auto first = json::parse(bytes);
            if (!first)
                continue;
            const std::string written = json::write(*first);
            const auto second = json::parse(written);
            QVERIFY2(second, qPrintable(file.fileName()));
            QVERIFY2(*second == *first, qPrintable(file.fileName()));
            // Comparing the texts as well shows that writing is stable, and catches a changed
            // member order, which equality of objects need not notice.
            QCOMPARE(json::write(*second), written);
        }
    }
    QVERIFY(files > 0);
}

// The decode paths under test: one call over the whole text, the stoppable reading in steps, and
// the account summary's own decoder.
enum Decoder { whole, inSteps, summary };
Q_DECLARE_METATYPE(Decoder)

void TestJson::refusedPastTheDecodeLimit_data()
{
    QTest::addColumn<Decoder>("decoder");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<int>("fits"); // the length of a text of the same values that decodes
    // Items that are short as text but cost memory once decoded. For "0", 4 MB of text holds about
    // two million values against a limit of 2 MB, while 32 KB holds about 16,000. The nested item
    // has 31 brackets, 32 levels with the head's own.
    const struct {
        const char *name;
        QByteArray item;
    } shapes[] = {
        { "zeros", "0" },
        { "empty texts", "\"\"" },
        { "empty objects", "{}" },
        { "small objects", "{\"a\":0}" },
        { "short lists", "[0,0,0,0,0,0,0,0]" },
        { "nested lists", QByteArray(31, '[') + '0' + QByteArray(31, ']') },
    };
    for (const auto &shape : shapes) {
        QTest::addRow("%s", shape.name) << whole << QByteArray("[") << shape.item << QByteArray("]") << (4 << 20) << (32 << 10);
        QTest::addRow("%s, in steps", shape.name)
            << inSteps << QByteArray("[") << shape.item << QByteArray("]") << (4 << 20) << (32 << 10);
    }
    // The account summary reads its rows itself: its kinds, and each row with an amount per kind.
    const QByteArray kindList = QByteArray::fromStdString(kinds());
    QTest::newRow("summary, many kinds") << summary << QByteArray(R"({"resultObject":{"fisTurleri":[)") << QByteArray("\"\"")
                                         << QByteArray("]}}") << (4 << 20) << (4 << 10);
    // The rows are three bytes each with their comma but stand for 100 amounts each. In 1 KB there
    // is room for 129 rows, about 12,900 amounts, which fit; in 4 MB there are over a million
    // rows.
    QTest::newRow("summary, rows of many kinds")
        << summary << R"({"resultObject":{"fisTurleri":)" + kindList + R"(,"satirlar":[)" << QByteArray("{}")
        << QByteArray("]}}") << (4 << 20) << (1 << 10);
    // Kinds after the rows: the answer is read whole, then pivoted.
    QTest::newRow("summary read whole, rows of many kinds")
        << summary << QByteArray(R"({"resultObject":{"satirlar":[)") << QByteArray("{}")
        << R"(],"fisTurleri":)" + kindList + "}}" << (60 << 10) << (1 << 10);
}

// Whatever its values, a text whose decode would take more than the limit is refused, and the decode
// never holds much more than the limit; the same values in a smaller text decode.
void TestJson::refusedPastTheDecodeLimit()
{
    QFETCH(Decoder, decoder);
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, item);
    QFETCH(QByteArray, tail);
    QFETCH(int, bytes);
    QFETCH(int, fits);
    constexpr std::size_t limit = std::size_t(2) << 20;
    const LoweredDecodeLimit lowered(limit);
    const std::atomic<bool> stop = false;
    // Gives the three decoders one signature, so the checks below are the same for each of them.
    auto decode = [&](const std::string &text, std::string *error) {
        switch (decoder) {
        case whole: return json::parse(text, error);
        case inSteps: return json::parseUnless(text, stop, error);
        case summary: return CariHesapOzetiRaporu::cevapCoz(text, error);
        }
        return std::optional<Json>();
    };

    // The smaller text goes first: it shows that the shape itself is readable, so the refusal
    // further down comes from the size.
    QVERIFY(decode(repeated(head.toStdString(), item.toStdString(), tail.toStdString(), std::size_t(fits)), nullptr));

    // Built before the measurement starts, so that the 4 MB of text do not count towards the
    // decode's peak.
    const std::string text = repeated(head.toStdString(), item.toStdString(), tail.toStdString(), std::size_t(bytes));
    std::optional<Json> decoded;
    std::string error;
    const testing::Cost cost = testing::costOf([&] { decoded = decode(text, &error); });
    // The allowance is 4 MB in all: the 2 MB limit and 2 MB on top for what the decode needs
    // besides the counted values.
    QVERIFY2(cost.peakBytes < qint64(limit + (2 << 20)), qPrintable(QString::number(cost.peakBytes)));
    QVERIFY(!decoded);
    QCOMPARE(QString::fromStdString(error), u"Yanıt çok büyük: okunması 2 MB bellek sınırını aşıyor"_s);
}

// A list of 100,000 stock cards with every member the service writes (96 MB, more than a real list's
// 70 MB) decodes within the default limit, with room to spare.
void TestJson::decodesCardList()
{
    std::string text = R"({"resultCode":0,"resultMessage":"","resultObject":[)";
    text.reserve(std::size_t(72) << 20);
    char card[2048];
    for (int i = 0; i < 100000; ++i) {
        // The arguments must follow the order of the format's placeholders. The leading %s is the
        // comma, empty for the first card. The numbers vary with i, so the cards differ: the last
        // one, i = 99999, gets stokId 100000 and kod STK099999.
        const int n = std::snprintf(card, sizeof card,
            R"(%s{"stokId":%d,"kod":"STK%06d","aciklama":"Zeytinyağlı Çınar Peyniri %d gr","aciklama2":"Tam yağlı, inek sütünden",)"
            R"("aciklama3":null,"aktif":true,"b2bKullanimi":false,"barkod":"869%07d","barkod2":"","barkod3":null,"barkod4":null,)"
            R"("barkod5":null,"barkodBirimId":%d,"barkodId":%d,"barkodStokId":%d,"birimAciklamasi":"Adet","birimErpId":"AD",)"
            R"("birimEvrenselKod":"C62","birimId":1,"birimKodu":"ADET","cikan":%d.0,"eklemeTarihi":"2024-01-05T10:30:00",)"
            R"("ekleyen":"yonetici","erpBirim":"AD","erpKod":"ERP-%06d","giren":%d.0,"grupId":%d,)"
            R"("guid":"6f1c2a9e-%04x-4b7d-9a0e-%012x","izleme":0,"kalan":%d.5,"kartTipi":1,)"
            R"("kayitTarihi":"2024-01-05T10:30:00.000","kdvAlis":20,"kdvSatis":20,"markaId":%d,"ozelKod":"GRUP-%d",)"
            R"("ozelKod2":"RAF %d","ozelKod3":"","ozelKod4":null,"ozelKod5":null,"sonDuzelten":"kasiyer",)"
            R"("sonDuzeltmeTarihi":"2024-03-11T16:45:12","stokErpId":%d,)"
            R"("urunResimUrl":"https://resim.ornek.com.tr/stok/%d/kapak.jpg","varyantId":null,"varyantli":false,"yetkiKodu":"GENEL"})",
            i ? "," : "", i + 1, i, 100 + i % 900, 1000000 + i, i + 1, i + 1, i + 1, i % 500, i, i % 1000, i % 40, i % 65536, i,
            i % 700 - 200, i % 30, i % 12, i % 50, i + 1, i + 1);
        // snprintf returns the length the card needs, which is the length in the buffer only while
        // a card stays under 2048 bytes; check this when adding members.
        text.append(card, std::size_t(n));
    }
    text += "]}";
    QVERIFY2(text.size() > std::size_t(65) << 20, qPrintable(QString::number(text.size())));

    // The budget is made here, with the default limit, and handed to parseOn so that its peak can
    // still be read after the decode.
    const auto budget = std::make_shared<json::DecodeBudget>(json::decodeLimit().load());
    const std::optional<Json> decoded = json::parseOn(text, budget);
    QVERIFY(decoded);
    const JsonArray &cards = decoded->at("resultObject").as_array();
    QCOMPARE(cards.size(), std::size_t(100000));
    QCOMPARE(json::stringOr(cards.back(), "kod"), u"STK099999"_s);
    QVERIFY2(budget->peak() < json::kDecodeLimit / 2, qPrintable(QString::number(budget->peak())));
}

void TestJson::refusedAnswerFails_data()
{
    QTest::addColumn<int>("bytes"); // from 1 MB an answer is decoded on a worker
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<bool>("summary"); // the account summary's own decoder
    QTest::newRow("small") << (512 << 10) << QByteArray("application/json") << false;
    QTest::newRow("large") << (3 << 20) << QByteArray("application/json") << false;
    QTest::newRow("latin-1 named") << (512 << 10) << QByteArray("application/json; charset=iso-8859-9") << false;
    QTest::newRow("summary, small") << (512 << 10) << QByteArray("application/json") << true;
    QTest::newRow("summary, large") << (3 << 20) << QByteArray("application/json") << true;
}

// A refused decode is a failed answer: the call gives nothing, and the alert says why.
void TestJson::refusedAnswerFails()
{
    QFETCH(int, bytes);
    QFETCH(QByteArray, contentType);
    QFETCH(bool, summary);
    // Declared before the app, so it is destroyed after it, and the old limit returns only when
    // the app is gone.
    const LoweredDecodeLimit lowered(std::size_t(1) << 20);
    testing::AppFixture app;
    const QString path = u"/Test/Buyuk"_s;
    servis::Reply reply;
    reply.body = QByteArray::fromStdString(repeated(R"({"resultCode":0,"resultObject":{"satirlar":[)", "0", "]}}", std::size_t(bytes)));
    reply.contentType = contentType;
    app.service().fail(path, reply);
    // A null decoder leaves the choice to httpRequest; the summary rows pass their own function
    // and must fail in the same way.
    auto task = PimHttp::instance().httpRequest(path, { .decode = summary ? &CariHesapOzetiRaporu::cevapCoz : nullptr });
    Route *alert = app.waitForTitle(u"Uyarı"_s);
    QVERIFY(alert);
    QVERIFY2(alert->text().contains(u"Yanıt çok büyük: okunması 1 MB bellek sınırını aşıyor"_s), qPrintable(alert->text()));
    // The alert has to be answered before the task is checked: the call is expected to end, with a
    // null result and no overlay left, after "Tamam".
    QVERIFY(alert->pressButton(u"Tamam"_s));
    VERIFY_ENDED(task);
    QVERIFY(QCoro::waitFor(task).is_null());
    QVERIFY(app.waitForNoOverlay());
}

QTEST_MAIN(TestJson)
#include "tst_json.moc"
