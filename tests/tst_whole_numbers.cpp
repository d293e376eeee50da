// Whole numbers taken from reals that come from outside (service answers, the device bridge, typed
// text): cut or rounded as each place says, and a real past the range of an integer reads as 0 there,
// never as whatever an unchecked conversion gives.

#include "library/classes/belge.model.h"
#include "library/classes/json.h"
#include "library/classes/tasarim.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/hesap.secimi.h"
#include "library/models/tbl.siparis.detay.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "pages/dashboard/dashboard.grafik.h"
#include "pages/fisler/fatura/perakende/perakende.yazdir.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.back.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"

#include <QTest>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace {

QString field(const PerakendeYazdir::Alanlar &alanlar, const QString &key)
{
    for (const auto &[k, v] : alanlar) {
        if (k == key)
            return v;
    }
    return u"(yok)"_s;
}

// What the named place makes of the real.
QString converted(const QString &place, double x)
{
    const Json value(x);
    if (place == u"tam"_s)
        return Tasarim::tam(&value);
    if (place == u"currencySymbol"_s)
        return Tasarim::currencySymbol(&value);
    if (place == u"hesapId"_s)
        return QString::number(HesapSecimi::hesapId(JsonObject{{"id", x}}));
    if (place == u"stokId"_s)
        return QString::number(BarkodYazdirV2Page::stokId(JsonObject{{"stokId", x}}));
    if (place == u"mm"_s)
        return BridgeBarkodTasarim::mm(x);
    if (place == u"bolum"_s)
        return QString::number(YazarkasaSatis::bolum(x));
    if (place == u"indirim"_s) {
        TblSiparisDetay line;
        line.indirim1 = x;
        line.indirimToplam = 1;
        return Belge::indirimMetinleri(line).join(u'|');
    }
    if (place == u"satirIskonto"_s)
        return FaturaIrsaliyeDetay::satirMetinleri(JsonObject{{"indirim1", x}}, 1).value(5);
    if (place == u"satirKdv"_s)
        return FaturaIrsaliyeDetay::satirMetinleri(JsonObject{{"kdvOrani", x}}, 1).value(6);
    if (place == u"solEtiket"_s)
        return DashboardGrafik::solEtiket(x);
    if (place == u"kalemIskonto"_s) {
        TblSiparisDetay line;
        line.indirim1 = x;
        return field(PerakendeYazdir::kalemAlanlari(line, 1), u"Iskonto1"_s);
    }
    return u"(bilinmiyor)"_s;
}

} // namespace

class TestWholeNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void conversions_data();
    void conversions();
};

void TestWholeNumbers::conversions_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    const struct {
        const char *place;
        double value;
        QString expected;
    } rows[] = {
        {"tam", 7.9, u"7"_s},
        {"tam", -7.9, u"-7"_s},
        {"tam", 1e300, u"0"_s},
        {"tam", -1e300, u"0"_s},
        {"currencySymbol", 1.9, u"$"_s},
        {"currencySymbol", 20.5, u"€"_s},
        {"currencySymbol", 1e300, u"₺"_s},
        {"currencySymbol", -1e300, u"₺"_s},
        {"hesapId", 12.7, u"12"_s},
        {"hesapId", -12.7, u"-12"_s},
        {"hesapId", 1e300, u"0"_s},
        {"hesapId", -1e300, u"0"_s},
        {"stokId", 5.5, u"5"_s},
        {"stokId", -5.5, u"-5"_s},
        {"stokId", 1e300, u"0"_s},
        {"stokId", -1e300, u"0"_s},
        {"mm", 50, u"50"_s},
        {"mm", 50.5, u"50.5"_s},
        {"mm", 1e19, u"10000000000000000000.0"_s},
        {"mm", -1e300, QString::number(-1e300, 'f', 1)},
        {"bolum", 10.9, u"3"_s},
        {"bolum", 1e300, u"1"_s},
        {"bolum", -1e300, u"1"_s},
        {"indirim", 12.5, u"İnd.1: %13"_s},
        {"indirim", 1e300, u"İnd.1: %0"_s},
        {"satirIskonto", 7.6, u"%8"_s},
        {"satirIskonto", 1e300, u"%0"_s},
        {"satirKdv", 19.5, u"%20"_s},
        {"satirKdv", 1e300, u"%0"_s},
        {"satirKdv", -1e300, u"%0"_s},
        {"solEtiket", 2499.0, u"₺2K"_s},
        {"solEtiket", 1e300, u"₺0K"_s},
        {"solEtiket", -1e300, u"₺0K"_s},
        {"kalemIskonto", 9.99, u"9"_s},
        {"kalemIskonto", 1e300, u"0"_s},
        {"kalemIskonto", -1e300, u"0"_s},
    };
    for (const auto &r : rows)
        QTest::addRow("%s %g", r.place, r.value) << QString::fromLatin1(r.place) << r.value << r.expected;
}

void TestWholeNumbers::conversions()
{
    QFETCH(QString, place);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(converted(place, value), expected);
}

QTEST_MAIN(TestWholeNumbers)
#include "tst_whole_numbers.moc"
