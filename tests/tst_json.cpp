#include "library/classes/json.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <boost/json.hpp>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

// A member lookup points into its argument: it takes values that outlive the call, never a temporary.
template <class T>
concept memberLookup = requires(T &&value) { json::member(std::forward<T>(value), "a"); };
static_assert(memberLookup<const Json &> && memberLookup<Json &> && memberLookup<const JsonObject &>);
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
};

void TestJson::writesReals_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("integral") << 100.0 << "100.0";
    QTest::newRow("half") << 1.5 << "1.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative") << -20.0 << "-20.0";
    QTest::newRow("shortest") << 0.1 + 0.2 << "0.30000000000000004";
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
    QVERIFY(back && back->is_double());
    QCOMPARE(back->get_double(), value);
}

void TestJson::keepsOrderAndKinds()
{
    const auto v = json::parse(std::string_view(R"({"z":1,"a":1.0,"m":"1","b":true,"n":null,"l":[2,2.5,{}]})"));
    QVERIFY(v);
    QCOMPARE(QString::fromStdString(json::write(*v)), u"{\"z\":1,\"a\":1.0,\"m\":\"1\",\"b\":true,\"n\":null,\"l\":[2,2.5,{}]}"_s);
    QVERIFY(v->at("z").is_int64());
    QVERIFY(v->at("a").is_double());
}

void TestJson::escapesStrings()
{
    Json v = JsonObject{{"t", json::fromQString(u"a\"b\\c\nd\te\x01 Şğü/"_s)}};
    QCOMPARE(json::writeText(v), u"{\"t\":\"a\\\"b\\\\c\\nd\\te\\u0001 Şğü/\"}"_s);
    const auto back = json::parse(json::write(v));
    QVERIFY(back);
    QCOMPARE(json::stringOr(*back, "t"), u"a\"b\\c\nd\te\x01 Şğü/"_s);
}

void TestJson::refusesNonFinite()
{
    QVERIFY_THROWS_EXCEPTION(json::WriteError, json::write(Json(std::nan(""))));
    QVERIFY_THROWS_EXCEPTION(json::WriteError, json::write(Json(JsonArray{std::numeric_limits<double>::infinity()})));
}

void TestJson::parseFailure()
{
    std::string error;
    QVERIFY(!json::parse(std::string_view("{\"a\":"), &error));
    QVERIFY(!error.empty());
    QVERIFY(!json::parse(std::string_view("")));
    QVERIFY(!json::parse(std::string_view("<html>")));
    QVERIFY(!json::parse(std::string_view("{} {}")));
    QVERIFY(json::parse(std::string_view(" {}\n")));
    // Read in steps: a stop ends it with nothing; without one it reads as parse does, over steps too.
    const std::string uzun = "[" + std::string(3 << 20, ' ') + "1, {\"a\": \"b\"}]";
    std::atomic<bool> stop = false;
    const std::optional<Json> okunan = json::parseUnless(uzun, stop);
    QVERIFY(okunan);
    QCOMPARE(json::writeText(*okunan), uR"([1,{"a":"b"}])"_s);
    QVERIFY(!json::parseUnless(std::string_view("{} {}"), stop));
    QVERIFY(!json::parseUnless(std::string_view(uzun.data(), uzun.size() - 1), stop));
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
    QTest::addColumn<bool>("read");
    QTest::addColumn<double>("value");
    QTest::newRow("1e400") << QByteArray("1e400") << false << 0.0;
    QTest::newRow("-1e400") << QByteArray("-1e400") << false << 0.0;
    QTest::newRow("in a member") << QByteArray(R"({"tutar":1.5e999})") << false << 0.0;
    QTest::newRow("400 digits") << QByteArray("1" + QByteArray(400, '0')) << false << 0.0;
    QTest::newRow("1e308 kept") << QByteArray("1e308") << true << 1e308;
    QTest::newRow("largest real") << QByteArray("1.7976931348623157e308") << true << 1.7976931348623157e308;
    QTest::newRow("-1e308 kept") << QByteArray("-1e308") << true << -1e308;
    QTest::newRow("underflow is zero") << QByteArray("1e-400") << true << 0.0;
    QTest::newRow("smallest real") << QByteArray("5e-324") << true << 5e-324;
}

void TestJson::numbersAtTheLimits()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, read);
    QFETCH(double, value);
    const auto v = json::parse(text);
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
    QTest::newRow("escaped") << QByteArray(R"({"ad":"\u015e"})") << true;
    QTest::newRow("Latin-5 byte") << QByteArray("{\"ad\":\"\xDE" "eker\"}") << false;
    QTest::newRow("cut sequence") << QByteArray("{\"ad\":\"\xC5\"}") << false;
    QTest::newRow("in a key") << QByteArray("{\"\xFF\":1}") << false;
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
    QTest::addColumn<bool>("read");
    QTest::addColumn<qint64>("value");
    QTest::newRow("integer") << QByteArray("42") << true << qint64(42);
    QTest::newRow("real cut toward zero") << QByteArray("-12.7") << true << qint64(-12);
    QTest::newRow("largest") << QByteArray("9223372036854775807") << true << std::numeric_limits<qint64>::max();
    QTest::newRow("past the largest") << QByteArray("9223372036854775808") << false << qint64(0);
    QTest::newRow("huge real") << QByteArray("1e300") << false << qint64(0);
    QTest::newRow("2^63 as a real") << QByteArray("9.223372036854775808e18") << false << qint64(0);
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
    int files = 0;
    for (const QString &folder : { u"corpus/json"_s, u"regressions/json"_s }) {
        const QString path = QFINDTESTDATA(u"../fuzz/"_s + folder);
        QVERIFY2(!path.isEmpty(), qPrintable(folder));
        for (QDirIterator it(path, QDir::Files); it.hasNext();) {
            QFile file(it.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            ++files;
            const auto first = json::parse(bytes);
            if (!first)
                continue;
            const std::string written = json::write(*first);
            const auto second = json::parse(written);
            QVERIFY2(second, qPrintable(file.fileName()));
            QVERIFY2(*second == *first, qPrintable(file.fileName()));
            QCOMPARE(json::write(*second), written);
        }
    }
    QVERIFY(files > 0);
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
