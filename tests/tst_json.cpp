#include "library/classes/json.h"

#include <QTest>

#include <boost/json.hpp>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesReals_data();
    void writesReals();
    void keepsOrderAndKinds();
    void escapesStrings();
    void refusesNonFinite();
    void parseFailure();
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
}

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
