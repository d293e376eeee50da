// Whole numbers taken from reals that come from outside (service answers, the device bridge, typed
// text): cut or rounded as each place says. A real past the range of an integer reads as 0 where an
// integer is needed as a key (ids, codes), is refused where the register would be sent it, and is
// shown short ("1e+300") wherever a number is shown or printed: never as 0, never in hundreds of
// digits, never as whatever an unchecked conversion gives.

#include "library/classes/belge.model.h"
#include "library/classes/cafe.yazici.servisi.h"
#include "library/classes/json.h"
#include "library/classes/odeme.parcasi.h"
#include "library/classes/ortak.h"
#include "library/classes/tasarim.h"
#include "library/classes/yazarkasa.satis.h"
#include "library/components/hesap.secimi.h"
#include "library/models/tbl.cr.menu.h"
#include "library/models/tbl.cr.siparis.h"
#include "library/models/tbl.siparis.detay.h"
#include "pages/belge/fatura.irsaliye.detay.h"
#include "pages/belge/sayim.h"
#include "pages/dashboard/dashboard.grafik.h"
#include "pages/fisler/fatura/perakende/perakende.sepeti.h"
#include "pages/fisler/fatura/perakende/perakende.yazdir.h"
#include "pages/moduller/cafe.restorant/adisyon/adisyon.detay.h"
#include "pages/moduller/cafe.restorant/satis/gun.sonu.raporu.cafe.dialog.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"
#include "pages/moduller/servis/servis.malzemeleri/servis.malzemeleri.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.back.h"
#include "pages/stok/barkod.yazdir/barkod.yazdir.v2.page.h"
#include "pages/yazarkasa/pos.sale.page.h"

#include <QTest>

#include <boost/json.hpp>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Walks the pairs in order and returns the value of the first one whose key matches. An absent key
// gives "(yok)" instead of an empty text, so a field that is renamed or dropped fails the
// comparison and is not mistaken for one that is there but blank.
QString field(const PerakendeYazdir::Alanlar &alanlar, const QString &key)
{
    for (const auto &[k, v] : alanlar) {
        if (k == key)
            return v;
    }
    return u"(yok)"_s;
}

// A table's basket with one menu item (stock 5) and one line of it.
struct CafeSepeti {
    MasaSatisSepeti sepet{1, QDateTime()};
    explicit CafeSepeti(const TblCrSiparisDetay &satir)
    {
        TblCrMenu menu;
        menu.stokId = 5;
        // The menu item and the callers' lines all carry stock 5; that shared number is what ties
        // a line to its menu card. A caller that sets another stokId tests a line that belongs to
        // no card.
        sepet.setMenu({menu});
        // Appended straight to the list the basket holds, so a quantity or discount such as 1e300
        // reaches the display code exactly as the test set it.
        sepet.detaylar().append(satir);
    }
};

// What the named place makes of the real.
QString converted(const QString &place, double x)
{
    // The texts of a row come back as a list, and index 3 holds the quantity with its unit.
    // value() gives an empty text for an index past the end, so a shorter list fails the
    // comparison instead of stopping the run.
    if (place == u"faturaMiktar"_s)
        return FaturaIrsaliyeDetay::satirMetinleri(JsonObject{{"miktar", x}, {"birimAciklamasi", "Adet"}}, 1).value(3);
    // The weight passes through two steps, first agirlik(), then the badge text. If agirlik()
    // yields nothing, the 1 stands in and the badge reads as for one piece, which none of the
    // teraziRozet rows expects.
    if (place == u"teraziRozet"_s)
        return Perakende::rozetMetni(Perakende::agirlik(x).value_or(1));
    if (place == u"mutfakMiktari"_s)
        return CafeYaziciServisi::mutfakMiktari(x);
    if (place == u"hesapMiktari"_s)
        return CafeYaziciServisi::hesapMiktari(x);
    if (place == u"sayimMevcut"_s)
        return SayimEkle::baslangicMetni(x);
    if (place == u"gunSonuMiktar"_s)
        return GunSonuRaporuCafeDialog::miktarStr(x);
    if (place == u"tasinanMiktar"_s)
        return SatirTasiSecDialog::miktarMetin(x);
    if (place == u"servisMalzemesi"_s)
        return ServisMalzemeleri::miktarMetni(x);
    if (place == u"menuAdet"_s) {
        TblCrSiparisDetay satir;
        satir.stokId = 5;
        satir.miktar = x;
        const CafeSepeti c(satir);
        // Card 0 belongs to the single menu item of the basket, so its count comes from the one
        // line with quantity x.
        return MenuIzgarasi::menuKarti(c.sepet, 0).adet;
    }
    if (place == u"sepetIndirim"_s) {
        TblCrSiparisDetay satir;
        satir.stokId = 5;
        satir.miktar = 1;
        satir.indirimOrani = x;
        const CafeSepeti c(satir);
        SepetListesi liste(c.sepet);
        // The list is refreshed before its rows are read, so that they reflect the basket built
        // above.
        liste.yenile();
        for (const SepetListesi::Satir &s : liste.satirlar())
            if (s.line == 0)
                return s.indirim;
        return u"(satır yok)"_s;
    }
    if (place == u"kasaCarpani"_s) {
        const CihazSonucu<JsonObject> k = YazarkasaSatis::kalem(u"Çay"_s, 10, x, 10, 20, 1);
        // A result holds either a value or an error text, and the test compares whichever is
        // there. as_int64() throws unless the JSON value is a signed 64-bit integer, so this also
        // pins the kind sent: 1.5 must arrive as the integer 1500, not as the real 1500.0.
        return k ? QString::number(k.deger->at("multiplier").as_int64()) : k.hata;
    }
    if (place == u"posCarpani"_s) {
        // The sale page builds its item by another route than kalem(), yet must give the same
        // thousandths and the same refusal text, down to the line number 1.
        const CihazSonucu<JsonObject> k = PosSalePage::SaleItem{u"Çay"_s, 10, x}.toJson();
        return k ? QString::number(k.deger->at("multiplier").as_int64()) : k.hata;
    }
    // The register's values: the wire value, or the refusal that names the line or payment.
    if (place == u"kasaYuvarla"_s) {
        // An empty optional is the refusal here. It covers NaN and the infinities as well as large
        // values, while both 9007199254740992 and its negative still pass.
        const std::optional<qint64> n = YazarkasaSatis::yuvarla(x);
        return n ? QString::number(*n) : u"(yok)"_s;
    }
    if (place == u"kasaFiyati"_s) {
        // Quantity 1 with x as both price and line total keeps the quantity in range, so that a
        // refusal can be about the price alone. A price of 5 goes out as 500.
        const CihazSonucu<JsonObject> k = YazarkasaSatis::kalem(u"Çay"_s, x, 1, x, 0, 1);
        return k ? QString::number(k.deger->at("unitPrice").as_int64()) : k.hata;
    }
    if (place == u"perakendeIkinciSatir"_s) {
        TblSiparisDetay ilk;
        ilk.stokAdi = u"Çay"_s;
        ilk.miktar = 1;
        ilk.netToplam = 10;
        TblSiparisDetay ikinci = ilk;
        ikinci.stokAdi = u"Peynir"_s;
        ikinci.miktar = x;
        // The total grows with the quantity, which keeps the price per unit at 5. With x = 1e16
        // the refusal must therefore name the quantity, and with NaN it must print "nan".
        ikinci.netToplam = 5 * x;
        const CihazSonucu<JsonArray> k = YazarkasaSatis::perakendeKalemleri({ilk, ikinci});
        return k ? QString::number(k.deger->at(1).at("multiplier").as_int64()) : k.hata;
    }
    if (place == u"restoranIkinciSatir"_s) {
        TblCrSiparisDetay ikram;
        ikram.stokAdi = u"İkram"_s;
        // This complimentary line has a quantity the register could not take. The test passes only
        // if the line is left out before its quantity is checked.
        ikram.miktar = 1e300;
        ikram.satirIkramIptalDurum = 1;
        TblCrSiparisDetay satir;
        satir.stokAdi = u"Adana"_s;
        satir.miktar = x;
        satir.kdvliTutar = 100;
        const CihazSonucu<JsonArray> k = YazarkasaSatis::restoranKalemleri(QList<TblCrSiparisDetay>{ikram, satir});
        return k ? QString::number(k.deger->at(0).at("multiplier").as_int64()) : k.hata;
    }
    if (place == u"kasaToplami"_s) {
        // No payment parts are given, so the whole total becomes one cash payment: 24.5 is
        // expected as amountKurus 2450.
        const CihazSonucu<JsonArray> o = YazarkasaSatis::odemeler({}, 0, x, 1);
        return o ? json::writeText(*o.deger) : o.hata;
    }
    if (place == u"kasaParcasi"_s) {
        // A valid cash part comes first so that a refusal must name part 2. With x = 0 or -1e300
        // the second part is dropped and the cash part goes out alone; 1e300 is refused.
        const CihazSonucu<JsonArray> o = YazarkasaSatis::odemeler({{OdemeTipi::nakit, 10}, {OdemeTipi::kredi, x}}, 0, 10, 1);
        return o ? json::writeText(*o.deger) : o.hata;
    }
    if (place == u"adisyonMiktar"_s)
        return AdisyonDetay::miktarStr(x);
    if (place == u"para"_s)
        return Ortak::formatMoney(x);
    if (place == u"posFiyat"_s)
        return PosSalePage::formatPrice(x);
    if (place == u"odemeParcasi"_s)
        return OdemeParcasi{OdemeTipi::nakit, x}.toString();
    if (place == u"kisaSayi"_s)
        return Belge::kisaSayi(x);
    // Held in a named variable because the two calls below take its address. It is built from a
    // double, so even a whole number reaches them as a real.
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
        // Joining with a bar exposes extra texts: if the line gave more than its first discount,
        // the bar would appear and the comparison would fail.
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
    // No row expects this text, so a place name misspelt in the table fails instead of passing
    // unnoticed.
    return u"(bilinmiyor)"_s;
}

} // namespace

class TestWholeNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs a test with its table by name alone: conversions() runs once for each row that
    // conversions_data() adds. Renaming one without the other would leave the test without its
    // rows.
    void conversions_data();
    void conversions();
};

void TestWholeNumbers::conversions_data()
{
    QTest::addColumn<QString>("place");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // Rows pair an ordinary value with one past the range, often with both signs. Some sit on an
    // edge. 2^63 does not fit a signed 64-bit integer and keeps its ".0" in mutfakMiktari, while
    // -2^63 fits and is written as plain digits. -0.5 cut to a whole must read "0", not "-0". 2.5
    // and -2.5 show that yuvarla() rounds halves away from zero. For solEtiket, 1e300 divided by a
    // thousand gives "1e+297K".
    const struct {
        const char *place;
        double value;
        QString expected;
    } rows[] = {
        {"tam", 7.9, u"7"_s},
        {"tam", -7.9, u"-7"_s},
        {"tam", 1e300, u"1e+300"_s},
        {"tam", -1e300, u"-1e+300"_s},
        {"tam", -0.5, u"0"_s},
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
        {"mm", 50.5, u"50,5"_s},
        {"mm", 1e19, u"10000000000000000000,0"_s},
        {"mm", -1e300, u"-1e+300"_s},
        {"bolum", 10.9, u"3"_s},
        {"bolum", 1e300, u"1"_s},
        {"bolum", -1e300, u"1"_s},
        {"indirim", 12.5, u"İnd.1: %13"_s},
        {"indirim", 1e300, u"İnd.1: %1e+300"_s},
        {"satirIskonto", 7.6, u"%8"_s},
        {"satirIskonto", 1e300, u"%1e+300"_s},
        {"satirKdv", 19.5, u"%20"_s},
        {"satirKdv", 1e300, u"%1e+300"_s},
        {"satirKdv", -1e300, u"-%1e+300"_s},
        {"solEtiket", 2499.0, u"₺2K"_s},
        {"solEtiket", 1e300, u"₺1e+297K"_s},
        {"solEtiket", -1e300, u"₺-1e+297K"_s},
        {"kalemIskonto", 9.99, u"9"_s},
        {"kalemIskonto", 1e300, u"1e+300"_s},
        {"kalemIskonto", -1e300, u"-1e+300"_s},
        {"faturaMiktar", 3, u"3 Adet"_s},
        {"faturaMiktar", 2.5, u"2,5 Adet"_s},
        {"faturaMiktar", 1e300, u"1e+300 Adet"_s},
        {"faturaMiktar", -1e300, u"-1e+300 Adet"_s},
        {"teraziRozet", 1.23456, u"1,235"_s},
        {"teraziRozet", 2, u"2"_s},
        {"teraziRozet", 1e300, u"1e+300"_s},
        {"mutfakMiktari", 2, u"2"_s},
        {"mutfakMiktari", 1.5, u"1.5"_s},
        {"mutfakMiktari", 1e300, u"1e+300"_s},
        {"mutfakMiktari", 9223372036854775808.0, u"9223372036854775808.0"_s},
        {"mutfakMiktari", -9223372036854775808.0, u"-9223372036854775808"_s},
        {"hesapMiktari", 1.5, u"1.50"_s},
        {"hesapMiktari", 1e300, u"1e+300"_s},
        {"hesapMiktari", -1e300, u"-1e+300"_s},
        {"sayimMevcut", 7, u"7"_s},
        {"sayimMevcut", 1e300, u"1e+300"_s},
        {"gunSonuMiktar", 3, u"3"_s},
        {"gunSonuMiktar", 1e300, u"1e+300"_s},
        {"tasinanMiktar", 1.5, u"1,5"_s},
        {"tasinanMiktar", 1e300, u"1e+300"_s},
        {"servisMalzemesi", 4, u"4"_s},
        {"servisMalzemesi", 1e300, u"1e+300"_s},
        {"menuAdet", 2, u"2"_s},
        {"menuAdet", 1.5, u"1,5"_s},
        {"menuAdet", 1e300, u"1e+300"_s},
        {"sepetIndirim", 10, u"İnd: %10"_s},
        {"sepetIndirim", 1e300, u"İnd: %1e+300"_s},
        {"kasaCarpani", 1.5, u"1500"_s},
        {"kasaCarpani", 1e300,
            u"Yazarkasaya gönderilemez: 1. satırın (Çay) miktarı (1e+300) yazarkasanın alabileceği sınırın dışında."_s},
        {"kasaCarpani", -1e300,
            u"Yazarkasaya gönderilemez: 1. satırın (Çay) miktarı (-1e+300) yazarkasanın alabileceği sınırın dışında."_s},
        {"posCarpani", 1.5, u"1500"_s},
        {"posCarpani", 1e300,
            u"Yazarkasaya gönderilemez: 1. satırın (Çay) miktarı (1e+300) yazarkasanın alabileceği sınırın dışında."_s},
        {"kasaYuvarla", 2.5, u"3"_s},
        {"kasaYuvarla", -2.5, u"-3"_s},
        {"kasaYuvarla", 9007199254740992.0, u"9007199254740992"_s},
        {"kasaYuvarla", -9007199254740992.0, u"-9007199254740992"_s},
        {"kasaYuvarla", 1e16, u"(yok)"_s},
        {"kasaYuvarla", std::numeric_limits<double>::quiet_NaN(), u"(yok)"_s},
        {"kasaYuvarla", -std::numeric_limits<double>::infinity(), u"(yok)"_s},
        {"kasaFiyati", 5, u"500"_s},
        {"kasaFiyati", 1e300,
            u"Yazarkasaya gönderilemez: 1. satırın (Çay) birim fiyatı (1e+300 ₺) yazarkasanın alabileceği sınırın dışında."_s},
        {"perakendeIkinciSatir", 1.5, u"1500"_s},
        {"perakendeIkinciSatir", 1e16,
            u"Yazarkasaya gönderilemez: 2. satırın (Peynir) miktarı (1e+16) yazarkasanın alabileceği sınırın dışında."_s},
        {"perakendeIkinciSatir", std::numeric_limits<double>::quiet_NaN(),
            u"Yazarkasaya gönderilemez: 2. satırın (Peynir) miktarı (nan) yazarkasanın alabileceği sınırın dışında."_s},
        {"restoranIkinciSatir", 2, u"2000"_s},
        {"restoranIkinciSatir", 1e16,
            u"Yazarkasaya gönderilemez: 2. satırın (Adana) miktarı (1e+16) yazarkasanın alabileceği sınırın dışında."_s},
        {"kasaToplami", 24.5, uR"([{"paymentType":"nakit","amountKurus":2450}])"_s},
        {"kasaToplami", 5e16, u"Yazarkasaya gönderilemez: satış toplamı (5e+16 ₺) yazarkasanın alabileceği sınırın dışında."_s},
        {"kasaToplami", 5e300,
            u"Yazarkasaya gönderilemez: satış toplamı (5e+300 ₺) yazarkasanın alabileceği sınırın dışında."_s},
        {"kasaParcasi", 0, uR"([{"paymentType":"nakit","amountKurus":1000}])"_s},
        {"kasaParcasi", -1e300, uR"([{"paymentType":"nakit","amountKurus":1000}])"_s},
        {"kasaParcasi", 1e300,
            u"Yazarkasaya gönderilemez: 2. ödeme parçasının tutarı (1e+300 ₺) yazarkasanın alabileceği sınırın dışında."_s},
        {"adisyonMiktar", 3, u"3"_s},
        {"adisyonMiktar", 2.5, u"2,5"_s},
        {"adisyonMiktar", 1e16, u"10.000.000.000.000.000"_s},
        {"adisyonMiktar", 1e300, u"1e+300"_s},
        {"para", 1234.5, u"1.234,50"_s},
        {"para", 1e300, u"1e+300"_s},
        {"para", -1.5e300, u"-1,5e+300"_s},
        {"para", std::numeric_limits<double>::infinity(), u"inf"_s},
        {"posFiyat", 25, u"25,00\u00a0₺"_s},
        {"posFiyat", 1e300, u"1e+300\u00a0₺"_s},
        {"odemeParcasi", 12.5, u"Nakit: 12.50 ₺"_s},
        {"odemeParcasi", 1e300, u"Nakit: 1e+300 ₺"_s},
        {"kisaSayi", 2.5, u"2.5"_s},
        {"kisaSayi", std::numeric_limits<double>::infinity(), u"inf"_s},
    };
    // The place and value form the row's name, for example "tam 7.9", so a failure says which
    // conversion broke. The place names are plain ASCII, so fromLatin1() yields exactly the texts
    // that converted() compares with.
    for (const auto &r : rows)
        QTest::addRow("%s %g", r.place, r.value) << QString::fromLatin1(r.place) << r.value << r.expected;
}

void TestWholeNumbers::conversions()
{
    // The variable names must equal the column names given to addColumn(), since that is how the
    // values are looked up.
    QFETCH(QString, place);
    QFETCH(double, value);
    QFETCH(QString, expected);
    // An exact comparison of texts, so separators, signs and the spelling of the exponent all
    // count.
    QCOMPARE(converted(place, value), expected);
}

// QTEST_MAIN creates an application object before the tests run. The moc output is included after
// it because the Q_OBJECT class is declared in a .cpp, not in a header.
QTEST_MAIN(TestWholeNumbers)
#include "tst_whole_numbers.moc"
