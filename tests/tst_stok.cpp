/*
 * Checks the stock pages below the level of a full screen: the list's request and orders, the
 * selection of cards with quantities, price raises, warehouse and price history reports, and stock
 * pictures. The first groups hand literal JSON or plain values to one function or object and
 * compare the result as text, with the small helpers turning JSON into rows and rows into one
 * column. The picture tests start a local server, build a StokResmi on its address and run the
 * event loop until its state leaves yukleniyor. Limits and held replies must be in place before
 * the picture is built, because building it starts the load. The picture cache is shared by the
 * whole process, so it is measured as a difference.
 */
#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/classes/resim.adresi.h"
#include "pages/stok/stok.back.h"
#include "pages/stok/stok.listele.h"
#include "pages/stok/stok.resim.h"
#include "servis/standin.service.h"
#include "support/longest.turn.h"
#include "support/pictures.h"
#include "support/streaming.server.h"
#include "support/transfer.server.h"
#include "support/waits.h"

#include <QTest>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;
using namespace StokBack;

namespace {

// Ends the whole test program on text that does not parse, so callers can use the value without a
// check. A mistake in a literal then shows its own text instead of a puzzling failure further on.
Json parsed(const char *text)
{
    auto v = json::parse(std::string_view(text));
    if (!v)
        qFatal("test JSON does not parse: %s", text);
    return *v;
}

// The root of the text must be an array. The rows are returned by value and so outlive the parsed
// document they came from.
JsonArray rowsOf(const char *text)
{
    return parsed(text).as_array();
}

QStringList column(const JsonArray &rows, std::string_view key)
{
    QStringList out;
    for (const Json &r : rows) {
        const Json *v = json::member(r, key);
        out << (v ? json::textOf(*v) : u"<none>"_s);
    }
    return out;
}

// The code is built from the id, 2 giving "K2", so that secim() can work out the expected code
// from the id alone.
Json kart(qint64 id)
{
    JsonObject o;
    o["stokId"] = id;
    o["kod"] = "K" + std::to_string(id);
    return o;
}

} // namespace

// Qt Test finds the tests through these private slots: for a slot x it first runs x_data, if there
// is one, and then calls x once for each row added there. A QFETCH must name a column of that
// table with the same type.
class TstStok : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sorgu_data();
    void sorgu();
    void siralama_data();
    void siralama();
    void secim_data();
    void secim();
    void miktarMetinleri();
    void zam_data();
    void zam();
    void topluListe();
    void sktYakinIsareti_data();
    void sktYakinIsareti();
    void seriLotSirasi();
    void depoToplamlari_data();
    void depoToplamlari();
    void fiyatGecmisi_data();
    void fiyatGecmisi();
    void resimAdresleri_data();
    void resimAdresleri();
    void resimSiniri_data();
    void resimSiniri();
    void resimAktarimi_data();
    void resimAktarimi();
    void resimPikselleri_data();
    void resimPikselleri();
    void resimArkaPlandaCozulur_data();
    void resimArkaPlandaCozulur();
};

void TstStok::sorgu_data()
{
    QTest::addColumn<QString>("siralama");
    QTest::addColumn<bool>("tumunuGetir");
    QTest::addColumn<bool>("gonderilen");
    // The list is asked for in full either when the switch is on or when an order is chosen:
    // "kodAZ" with the switch off still sends true. Only the default order with the switch off
    // sends false.
    QTest::newRow("varsayılan, anahtar kapalı") << u""_s << false << false;
    QTest::newRow("varsayılan, anahtar açık") << u""_s << true << true;
    QTest::newRow("sıralama, anahtar kapalı") << u"kodAZ"_s << false << true;
    QTest::newRow("miktar sıralaması") << u"miktarKB"_s << false << true;
}

void TstStok::sorgu()
{
    QFETCH(QString, siralama);
    QFETCH(bool, tumunuGetir);
    QFETCH(bool, gonderilen);
    // The search word goes in with a space on both sides and is expected in the body just so,
    // untrimmed.
    StokListelePage s(u" ara "_s);
    s.setFilterValue(u"ozelKodu3"_s, "Ö3");
    s.setFilterValue(u"siralama"_s, json::fromQString(siralama));
    s.setFilterValue(u"tumunuGetir"_s, tumunuGetir);
    JsonObject beklenen;
    beklenen["aranan"] = " ara ";
    beklenen["yetkiKodu"] = "";
    beklenen["ozelKodu1"] = "";
    beklenen["ozelKodu2"] = "";
    beklenen["ozelKodu3"] = "Ö3";
    beklenen["ozelKodu4"] = "";
    beklenen["ozelKodu5"] = "";
    beklenen["aktiflik"] = 1;
    beklenen["tumunuGetir"] = gonderilen;
    // Comparing the written texts makes the order of the members and the form of the numbers count
    // too: 1 and 1.0 would differ here, as would the same members in another order.
    QCOMPARE(json::writeText(s.listBody()), json::writeText(beklenen));
}

void TstStok::siralama_data()
{
    QTest::addColumn<QString>("anahtar");
    QTest::addColumn<QString>("sutun");
    QTest::addColumn<QStringList>("beklenen");
    const char *adlar = R"([{"aciklama":"Çınar"},{"aciklama":"alfa"},{"aciklama":"Zeta"},{}])";
    // Names are ordered by character code, not by Turkish rules: Z is U+005A, a is U+0061 and Ç is
    // U+00C7. A missing name sorts like an empty one, so it comes first going up and last going
    // down.
    QTest::newRow("adiAZ: Z < a < Ç, eksik ad başta") << u"adiAZ"_s << QString::fromUtf8(adlar) << QStringList { u"<none>"_s, u"Zeta"_s, u"alfa"_s, u"Çınar"_s };
    QTest::newRow("adiZA") << u"adiZA"_s << QString::fromUtf8(adlar) << QStringList { u"Çınar"_s, u"alfa"_s, u"Zeta"_s, u"<none>"_s };
    const char *kodlar = R"([{"kod":"B1"},{"kod":"A10"},{"kod":"a1"},{"aciklama":"kodsuz"},{"kod":"9"}])";
    // Codes are compared as text too. "9" precedes the letters, "A10" precedes "B1", and the small
    // "a1" follows every capital.
    QTest::newRow("kodAZ: kodsuz kart başta") << u"kodAZ"_s << QString::fromUtf8(kodlar) << QStringList { u"<none>"_s, u"9"_s, u"A10"_s, u"B1"_s, u"a1"_s };
    QTest::newRow("kodZA") << u"kodZA"_s << QString::fromUtf8(kodlar) << QStringList { u"a1"_s, u"B1"_s, u"A10"_s, u"9"_s, u"<none>"_s };
    // An empty or unknown key must leave the rows in the order the service sent them, so the
    // expected codes are just the input read from left to right.
    QTest::newRow("varsayılan sırayı korur") << u""_s << QString::fromUtf8(kodlar) << QStringList { u"B1"_s, u"A10"_s, u"a1"_s, u"<none>"_s, u"9"_s };
    QTest::newRow("bilinmeyen anahtar sırayı korur") << u"fiyatAZ"_s << QString::fromUtf8(kodlar) << QStringList { u"B1"_s, u"A10"_s, u"a1"_s, u"<none>"_s, u"9"_s };
    const char *miktarlar = R"([{"kod":"eksi","kalan":-2},{"kod":"yok"},{"kod":"on","kalan":10},{"kod":"sifir","kalan":0}])";
    // A missing "kalan" counts as 0 and ties with "sifir". The tied pair keeps its input order,
    // "yok" then "sifir", in this direction and in the next row's, so the downward order is not
    // simply the upward one reversed.
    QTest::newRow("miktarBK: eksik kalan sıfırla, eksiler sonda") << u"miktarBK"_s << QString::fromUtf8(miktarlar) << QStringList { u"on"_s, u"yok"_s, u"sifir"_s, u"eksi"_s };
    QTest::newRow("miktarKB") << u"miktarKB"_s << QString::fromUtf8(miktarlar) << QStringList { u"eksi"_s, u"yok"_s, u"sifir"_s, u"on"_s };
}

void TstStok::siralama()
{
    QFETCH(QString, anahtar);
    QFETCH(QString, sutun);
    QFETCH(QStringList, beklenen);
    JsonArray rows = parsed(sutun.toUtf8().constData()).as_array();
    ListPage::sortRows(rows, StokListelePage::siralamaSecenekleri(), anahtar);
    QCOMPARE(column(rows, anahtar.startsWith(u"adi"_s) ? "aciklama" : "kod"), beklenen);
}

void TstStok::secim_data()
{
    // Steps on three cards: "+N" raises N, "-N" lowers N, "=N:q" sets a quantity, "tN" toggles N.
    QTest::addColumn<QStringList>("adimlar");
    QTest::addColumn<QString>("miktarlar"); // id:quantity in order
    QTest::newRow("üç dokunuş") << QStringList { u"+1"_s, u"+1"_s, u"+1"_s } << u"1:3"_s;
    // The text is typed with a comma, but the expected one has a point because QString::arg writes
    // the double 2.5 without a locale.
    QTest::newRow("virgüllü miktar") << QStringList { u"=2:2,5"_s } << u"2:2.5"_s;
    QTest::newRow("0 yazmak çıkarır") << QStringList { u"=2:3"_s, u"+1"_s, u"=2:0"_s } << u"1:1"_s;
    QTest::newRow("boş metin çıkarır") << QStringList { u"=2:3"_s, u"=2:"_s } << u""_s;
    // A step down takes off 1, and what would fall to zero or below leaves the selection: 0.5 - 1
    // is -0.5, so card 3 is gone rather than kept with a negative quantity.
    QTest::newRow("0,5'te eksi çıkarır") << QStringList { u"=3:0,5"_s, u"-3"_s } << u""_s;
    QTest::newRow("sıfırda eksi bir şey yapmaz") << QStringList { u"-3"_s } << u""_s;
    QTest::newRow("güncelleme yerini korur") << QStringList { u"+1"_s, u"+2"_s, u"=1:7"_s } << u"1:7 2:1"_s;
    // A card that leaves the selection loses its place. After +1 +2 the order is 1, 2; -1 removes
    // card 1 and the next +1 appends it, giving "2:1 1:1". An update in place, as in the row
    // above, moves nothing.
    QTest::newRow("yeniden seçilen sona") << QStringList { u"+1"_s, u"+2"_s, u"-1"_s, u"+1"_s } << u"2:1 1:1"_s;
    QTest::newRow("mod 3: yeniden seçilen sona") << QStringList { u"t1"_s, u"t2"_s, u"t3"_s, u"t1"_s, u"t1"_s } << u"2:1 3:1 1:1"_s;
}

void TstStok::secim()
{
    QFETCH(QStringList, adimlar);
    QFETCH(QString, miktarlar);
    StokSecimi s;
    for (const QString &a : adimlar) {
        // The id is the single character after the sign, so a step can name one-digit cards only.
        // For "=2:2,5" the quantity starts at index 3, after the colon, and an empty rest reads as
        // 0.
        const qint64 id = a.mid(1, 1).toLongLong();
        if (a.startsWith(u'+'))
            s.artir(kart(id));
        else if (a.startsWith(u'-'))
            s.azalt(kart(id));
        else if (a.startsWith(u't'))
            s.degistir(kart(id));
        else if (const std::optional<double> miktar = miktarOku(a.mid(3)))
            s.miktarGuncelle(kart(id), *miktar);
        else
            QFAIL("a quantity that does not read");
    }
    QStringList got;
    for (const StokMiktari &m : s.miktarlar())
        got << u"%1:%2"_s.arg(*m.stok.stokId).arg(m.miktar);
    QCOMPARE(got.join(u' '), miktarlar);
    // The count is compared with the number of cards, not with the sum of their quantities.
    QCOMPARE(s.sayi(), s.kartlar().size());
    // The first character of the expected text is the first card's id, "2:1 1:1" giving "K2". This
    // ties the order of kartlar() to that of miktarlar(), and holds only for one-digit ids.
    if (!s.kartlar().isEmpty())
        QCOMPARE(s.kartlar().constFirst().kod, u"K"_s + miktarlar.left(1));
}

void TstStok::miktarMetinleri()
{
    // A quantity gets at least two decimals and more where it needs them, as 0.125 shows below.
    QCOMPARE(miktarMetni(2.5), u"2,50"_s);
    QCOMPARE(miktarMetni(3), u"3,00"_s);
    QCOMPARE(miktarMetni(0.125), u"0,125"_s); // never rounded to another quantity
    QCOMPARE(miktarOku(u"2,5"_s), std::optional<double>(2.5));
    // A point groups thousands when read, so "1.250" is 1250 and not 1.25.
    QCOMPARE(miktarOku(u"1.250"_s), std::optional<double>(1250));
    QCOMPARE(miktarOku(u""_s), std::optional<double>(0)); // an emptied field takes the card out
    QCOMPARE(miktarOku(u"abc"_s), std::nullopt); // refused, never 0
    // The JSON has no quantity, and a selected card without one counts as 1. Writing it back must
    // then give the same text as a selection built with 1.0 directly.
    const StokMiktari m = StokMiktari::fromJson(parsed(R"({"stok":{"stokId":4,"kod":"A"}})"));
    QCOMPARE(m.miktar, 1.0);
    QCOMPARE(json::writeText(m.toJson()), json::writeText(StokMiktari(m.stok, 1.0).toJson()));
}

void TstStok::zam_data()
{
    QTest::addColumn<double>("fiyat");
    QTest::addColumn<double>("oran");
    QTest::addColumn<QString>("yok");
    QTest::addColumn<QString>("buyuge");
    QTest::addColumn<QString>("kucuge");
    // In doubles 100 raised by 10 % is 110.00000000000001. Rounding that up directly would give
    // 111, so the tiny excess must be dropped before rounding and all three modes must give 110.
    QTest::newRow("100 %10 (110.00000000000001)") << 100.0 << 10.0 << u"110,0000"_s << u"110,0000"_s << u"110,0000"_s;
    // 99.99 * 1.1 is 109.989: kept as it is without rounding, 110 rounded up to a whole number,
    // 109 rounded down. The same rules hold for a negative rate, where 50 less 15 % is 42.5 and
    // gives 43 or 42.
    QTest::newRow("99.99 %10") << 99.99 << 10.0 << u"109,9890"_s << u"110,0000"_s << u"109,0000"_s;
    QTest::newRow("9.99 %10") << 9.99 << 10.0 << u"10,9890"_s << u"11,0000"_s << u"10,0000"_s;
    QTest::newRow("indirim") << 50.0 << -15.0 << u"42,5000"_s << u"43,0000"_s << u"42,0000"_s;
}

void TstStok::zam()
{
    QFETCH(double, fiyat);
    QFETCH(double, oran);
    QFETCH(QString, yok);
    QFETCH(QString, buyuge);
    QFETCH(QString, kucuge);
    QCOMPARE(fiyatMetni(zamliFiyat(fiyat, oran, YuvarlamaTipi::yok)), yok);
    QCOMPARE(fiyatMetni(zamliFiyat(fiyat, oran, YuvarlamaTipi::buyuge)), buyuge);
    QCOMPARE(fiyatMetni(zamliFiyat(fiyat, oran, YuvarlamaTipi::kucuge)), kucuge);
    QCOMPARE(yuvarlamaAdi(YuvarlamaTipi::buyuge), u"YuvarlamaTipi.buyuge"_s);
}

void TstStok::topluListe()
{
    TopluFiyatListesi l;
    // The last two rows are the odd ones: index 2 has no price and is shown as 0,0000, and index 3
    // has a text as its id, so it can be changed but not saved.
    l.yukle(rowsOf(R"([{"id":1,"fiyat":100},{"id":2,"fiyat":12.5},{"id":3},{"id":"4","fiyat":5}])"));
    QCOMPARE(l.yeniFiyat(0), u"100,0000"_s);
    QCOMPARE(l.yeniFiyat(2), u"0,0000"_s);
    QCOMPARE(l.degisiklikSayisi(), 0);

    l.setYeniFiyat(1, u"12,50"_s); // same price
    QVERIFY(!l.degisti(1));
    l.setYeniFiyat(2, u""_s); // unreadable: no change, never sent
    QVERIFY(l.okunamaz(2));
    QVERIFY(!l.degisti(2));
    l.setYeniFiyat(3, u"6"_s); // changed, but its id is no integer
    // The changed count and the save list part here: row 3 went from 5 to 6 and is counted, but
    // without an integer id it yields no entry to send.
    QCOMPARE(l.degisiklikSayisi(), 1);
    QCOMPARE(l.kayitListesi().size(), 0u);

    l.zamUygula(0, YuvarlamaTipi::yok); // rate 0 does nothing
    QCOMPARE(l.yeniFiyat(0), u"100,0000"_s);

    // The grid shows rows 0 and 1 only: the raise, the count and the save skip the hidden ones.
    JsonArray grid = l.gridSatirlari();
    // Each grid row carries its index in the loaded list as "_sira". That is how a row is
    // recognised again after the grid has reordered or filtered its rows.
    QCOMPARE(json::intOf(grid[1].at("_sira")), 1);
    // The two rows are passed in reverse on purpose: the save list follows the shown order, so
    // fiyatId 2 comes before 1 in the text expected below.
    l.setGosterilen(JsonArray { grid[1], grid[0] });
    l.zamUygula(10, YuvarlamaTipi::buyuge);
    QCOMPARE(l.yeniFiyat(0), u"110,0000"_s);
    // 12.5 raised by 10 % is 13.75, rounded up to 14. Row 3 is not shown and keeps the typed 6, so
    // the count is 2 and not 3.
    QCOMPARE(l.yeniFiyat(1), u"14,0000"_s);
    QCOMPARE(l.yeniFiyat(3), u"6"_s);
    QCOMPARE(l.degisiklikSayisi(), 2);
    QCOMPARE(json::writeText(l.kayitListesi()), u"[{\"fiyatId\":2,\"urunFiyat\":14.0},{\"fiyatId\":1,\"urunFiyat\":110.0}]"_s);

    // Pressing again with another rate starts from the loaded price.
    l.zamUygula(5, YuvarlamaTipi::yok);
    // 100 * 1.05 is 105. Had the second raise built on the first one's 110, it would read
    // 115,5000.
    QCOMPARE(l.yeniFiyat(0), u"105,0000"_s);

    // After a save the new prices of the shown rows become their loaded prices, so the count falls
    // to 0 and a later raise starts from 105.
    l.kaydedildi();
    QCOMPARE(l.orijinal(0), 105.0);
    QCOMPARE(l.degisiklikSayisi(), 0);
    QCOMPARE(l.orijinal(3), 5.0); // hidden: untouched

    l.setGosterilen(grid);
    QCOMPARE(l.degisiklikSayisi(), 1); // the hidden change counts again once shown
}

void TstStok::sktYakinIsareti_data()
{
    QTest::addColumn<QString>("skt");
    QTest::addColumn<bool>("yakin");
    const QDateTime now(QDate(2025, 3, 10), QTime(12, 0));
    auto iso = [](const QDateTime &d) { return d.toString(Qt::ISODateWithMs); };
    // The limit is 90 whole days, with the part of a day cut off: 90 days and 23 hours still
    // counts as near, 91 days does not.
    QTest::newRow("90 gün 23 saat") << iso(now.addDays(90).addSecs(23 * 3600)) << true;
    QTest::newRow("91 gün") << iso(now.addDays(91)) << false;
    QTest::newRow("yarın") << iso(now.addDays(1)) << true;
    // The time of day matters: midnight of the same day is already twelve hours before the noon
    // used here, so it is past and not near.
    QTest::newRow("bugün 00:00 (geçmiş)") << iso(QDateTime(now.date(), QTime(0, 0))) << false;
    QTest::newRow("geçmiş") << iso(now.addDays(-3)) << false;
    QTest::newRow("okunamaz") << u"yarın"_s << false;
    QTest::newRow("eksik") << QString() << false;
}

void TstStok::sktYakinIsareti()
{
    QFETCH(QString, skt);
    QFETCH(bool, yakin);
    JsonObject row;
    // A null text leaves the member out altogether, which tests a missing date apart from an
    // unreadable one.
    if (!skt.isNull())
        row["sonKullanimTarihi"] = json::fromQString(skt);
    // The current time is an argument, so the result does not depend on the day of the run. It
    // must be the same moment from which sktYakinIsareti_data() computes its dates.
    QCOMPARE(sktYakin(row, QDateTime(QDate(2025, 3, 10), QTime(12, 0))), yakin);
}

void TstStok::seriLotSirasi()
{
    const JsonArray rows = rowsOf(R"([{"no":"A","kalan":0},{"no":"B","kalan":2},{"no":"C"},{"no":"D","kalan":-1},{"no":"E","kalan":0.5}])");
    // Rows with stock left come first, B with 2 and E with 0.5, followed by A with 0, C without a
    // quantity and D with -1. The input is not reordered, so rows[2] below is still C, whose
    // missing quantity counts as used up.
    QCOMPARE(column(seriLotSirala(rows), "no"), (QStringList { u"B"_s, u"E"_s, u"A"_s, u"C"_s, u"D"_s }));
    QVERIFY(tukendi(rows[2]));
    const Json gercek = parsed(R"({"g":5.0})"), tam = parsed(R"({"g":5})"), bos = parsed(R"({"g":null})");
    // A whole number held as a double must lose its decimals, 5.0 reading "5" like the integer 5.
    // JSON null and a null pointer, which json::member gives for an absent key, both read "0".
    QCOMPARE(sadeSayi(json::member(gercek, "g")), u"5"_s);
    const Json binli = parsed(R"({"g":1250.5})");
    QCOMPARE(sadeSayi(json::member(binli, "g")), u"1.250,5"_s);
    QCOMPARE(sadeSayi(json::member(tam, "g")), u"5"_s);
    QCOMPARE(sadeSayi(json::member(bos, "g")), u"0"_s);
    QCOMPARE(sadeSayi(nullptr), u"0"_s);
}

void TstStok::depoToplamlari_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("rapor");
    QTest::addColumn<QStringList>("kartlar"); // "depo=miktar birim"
    QTest::addColumn<bool>("hata");
    // Codes must match whole, so the 100 of "A10" stays out of "A1". Merkez sums to 5 - 2 = 3 and
    // keeps the unit of its first row, Adet and not Kutu. A warehouse with a total of 0 is still
    // listed.
    QTest::newRow("A1 ile A10 ayrı, 5 ve -2 → 3,00")
        << u"A1"_s
        << uR"([{"kod":"A1","depoAdi":"Merkez","miktar":5,"birimAciklamasi":"Adet"},{"kod":"A10","depoAdi":"Merkez","miktar":100},)"
           uR"({"kod":"A1","depoAdi":"Merkez","miktar":-2,"birimAciklamasi":"Kutu"},{"kod":"A1","depoAdi":"Şube","miktar":0}])"_s
        << QStringList { u"Merkez=3,00 Adet"_s, u"Şube=0,00 <none>"_s } << false;
    // Warehouses are ordered by total, largest first: B 10, the unnamed one 7, A 2. A row without
    // a quantity adds 0 to its warehouse, and rows without a name form a warehouse of their own.
    QTest::newRow("büyükten küçüğe, adsız depo, eksik miktar")
        << u"K"_s
        << uR"([{"kod":"K","depoAdi":"A","miktar":2},{"kod":"K","depoAdi":"B","miktar":10},{"kod":"K","miktar":7},{"kod":"K","depoAdi":"A"}])"_s
        << QStringList { u"B=10,00 <none>"_s, u"=7,00 <none>"_s, u"A=2,00 <none>"_s } << false;
    QTest::newRow("kodsuz kart yalnız kodsuz satırları alır")
        << u""_s << uR"([{"kod":"X","depoAdi":"A","miktar":1},{"depoAdi":"B","miktar":4}])"_s << QStringList { u"B=4,00 <none>"_s } << false;
    // A JSON null means no answer and gives an empty result without an error. An object, a row
    // that is no object or a quantity that is text is an error, and then no warehouse is listed at
    // all.
    QTest::newRow("cevapsız: satır yok") << u"A1"_s << u"null"_s << QStringList {} << false;
    QTest::newRow("liste değil") << u"A1"_s << uR"({"kod":"A1"})"_s << QStringList {} << true;
    QTest::newRow("nesne olmayan satır") << u"A1"_s << uR"([1])"_s << QStringList {} << true;
    QTest::newRow("sayı olmayan miktar") << u"A1"_s << uR"([{"kod":"A1","miktar":"beş"}])"_s << QStringList {} << true;
}

void TstStok::depoToplamlari()
{
    QFETCH(QString, kod);
    QFETCH(QString, rapor);
    QFETCH(QStringList, kartlar);
    QFETCH(bool, hata);
    const Json ro = parsed(rapor.toUtf8().constData());
    // The report is passed by pointer, so it is kept in a named value for the call.
    const DepoDurumlari d = depoDurumlari(&ro, kod);
    QCOMPARE(d.hata.has_value(), hata);
    QStringList got;
    for (const DepoDurumu &e : d.depolar)
        got << e.depoAdi + u'=' + Ortak::formatMoney(e.miktar) + u' ' + e.birimAciklamasi.value_or(u"<none>"_s);
    QCOMPARE(got, kartlar);
}

void TstStok::fiyatGecmisi_data()
{
    QTest::addColumn<int>("fisTur");
    QTest::addColumn<bool>("tumCariler");
    QTest::addColumn<qint64>("cariId");
    QTest::addColumn<QStringList>("fisNolari");
    // With a customer chosen, only that customer's slips remain, newest first: S3 of March before
    // S1 of January. S2 belongs to customer 6 and appears when all customers are asked for or when
    // the id is 0, meaning none chosen.
    QTest::newRow("satış, cari seçili") << 8 << false << qint64(5) << QStringList { u"S3"_s, u"S1"_s };
    QTest::newRow("satış, tüm cariler") << 8 << true << qint64(5) << QStringList { u"S3"_s, u"S2"_s, u"S1"_s };
    QTest::newRow("satış, cari yok") << 8 << false << qint64(0) << QStringList { u"S3"_s, u"S2"_s, u"S1"_s };
    QTest::newRow("satınalma") << 1 << true << qint64(-1) << QStringList { u"A1"_s };
    QTest::newRow("başka tür hiçbir sekmede") << 7 << true << qint64(-1) << QStringList { u"X"_s };
}

void TstStok::fiyatGecmisi()
{
    QFETCH(int, fisTur);
    QFETCH(bool, tumCariler);
    QFETCH(qint64, cariId);
    QFETCH(QStringList, fisNolari);
    const JsonArray rows = rowsOf(
        R"([{"fisTur":8,"cariId":5,"fisNo":"S1","tarih":"2025-01-02T00:00:00"},{"fisTur":8,"cariId":6,"fisNo":"S2","tarih":"2025-02-01T00:00:00"},)"
        R"({"fisTur":8,"cariId":5,"fisNo":"S3","tarih":"2025-03-01T00:00:00"},{"fisTur":1,"cariId":5,"fisNo":"A1"},{"fisTur":7,"fisNo":"X"}])");
    QCOMPARE(column(fisTurSatirlari(rows, fisTur, tumCariler, cariId), "fisNo"), fisNolari);
}

void TstStok::resimAdresleri_data()
{
    QTest::addColumn<QString>("adres");
    QTest::addColumn<bool>("alinir");
    QTest::newRow("https") << u"https://resim.test/urun.png"_s << true;
    QTest::newRow("http, boşluklu") << u" http://127.0.0.1:8080/a.jpg "_s << true;
    QTest::newRow("dosya") << u"file:///etc/passwd"_s << false;
    QTest::newRow("ftp") << u"ftp://resim.test/a.png"_s << false;
    QTest::newRow("sunucusuz") << u"https://"_s << false;
    QTest::newRow("göreli") << u"urun.png"_s << false;
    QTest::newRow("şemasız sunucu") << u"//resim.test/a.png"_s << false;
}

// Pictures are fetched only from http and https addresses (or from the service, for one relative to it).
void TstStok::resimAdresleri()
{
    QFETCH(QString, adres);
    QFETCH(bool, alinir);
    QCOMPARE(resimAdresi(adres).isValid(), alinir);
    // The state is read right after construction, before the event loop runs: a refused address is
    // in error at once, while an accepted one cannot have failed yet, whether or not its host
    // exists.
    StokResmi resim(adres, {});
    QCOMPARE(resim.durum() == StokResmi::Durum::hata, !alinir);
}

void TstStok::resimSiniri_data()
{
    testing::picturePastTheLimitRows();
}

// A stock picture past its limit (1 MB here), in the list's circle and in the card's box, shows the
// broken picture however fast or long it comes; one within the limit shows.
void TstStok::resimSiniri()
{
    QFETCH(qint64, bodyBytes);
    QFETCH(bool, chunked);
    QFETCH(bool, loads);
    testing::LoweredDownloadLimits sinirlar;
    // The limit has to be lowered before the loop below builds a picture, and the object holding
    // it stays alive until both loads have ended.
    sinirlar->picture = testing::kTestPictureLimit;
    testing::StreamingServer sunucu(testing::StreamingServer::picture(bodyBytes, chunked));
    const StokResmi::Bicim liste {};
    const StokResmi::Bicim kart { .boyut = 130, .yuvarlak = false, .ikonBoyutu = 32, .hataMetni = true };
    int n = 0;
    for (const StokResmi::Bicim &bicim : { liste, kart }) {
        // The running number gives each format an address of its own, so the second load does not
        // share the first one's.
        StokResmi resim(sunucu.baseUrl() + u"/stok"_s + QString::number(++n) + u".png"_s, bicim);
        QVERIFY(testing::waitUntil([&] { return resim.durum() != StokResmi::Durum::yukleniyor; }));
        QCOMPARE(resim.durum(), loads ? StokResmi::Durum::yuklendi : StokResmi::Durum::hata);
    }
}

void TstStok::resimAktarimi_data()
{
    testing::transferRows(u"png"_s);
}

// A stock picture ends whatever its transfer does (compressed, corrupt, over HTTP/2, redirected): it
// shows when within its limit, else the broken picture; what the process holds meanwhile stays near
// that limit.
void TstStok::resimAktarimi()
{
    using namespace testing;
    const TransferRow row = transferRow();
    TransferServer sunucu;
    if (!sunucu.unavailable().isEmpty())
        QSKIP(qPrintable(sunucu.unavailable()));
    LoweredDownloadLimits sinirlar;
    sinirlar->picture = row.limit;
    LoweredStallTime bekleme(row);
    // Held in an optional so that the picture can be built inside the measured function, where its
    // load begins, and still be there for the checks that follow.
    std::optional<StokResmi> resim;
    bool bitti = false;
    LongestTurn takilmalar;
    const qint64 tepe = peakHeldBytes([&] {
        resim.emplace(sunucu.url(row) + u"/stok.png"_s,
            StokResmi::Bicim {});
        busyWhenSent(sunucu, row);
        bitti = waitUntil([&] { return resim->durum() != StokResmi::Durum::yukleniyor; });
    });
    // Checked first, because the state and the peak say nothing about a transfer that is still
    // running.
    QVERIFY2(bitti, "the picture never ended");
    QVERIFY2(withinStall(row, takilmalar), qPrintable(QString::number(takilmalar.ms())));
    QCOMPARE(resim->durum(), row.outcome == Outcome::loads ? StokResmi::Durum::yuklendi : StokResmi::Durum::hata);
    // Three times the limit leaves room for the working copies of a load but not for a body that
    // is unpacked without bound.
    QVERIFY2(tepe < 3 * row.limit, qPrintable(QString::number(tepe)));
}

void TstStok::resimPikselleri_data()
{
    QTest::addColumn<QByteArray>("resim");
    QTest::addColumn<QByteArray>("bicim");
    QTest::newRow("many pixels") << testing::manyPixels(testing::kManyPixels) << QByteArray("png");
    QTest::newRow("a JPEG read scaled") << testing::manyPixels(testing::kReadScaledOnly, "jpeg") << QByteArray("jpeg");
}

// A stock picture of many pixels is held at its box's size, in the list's circle and in the card's
// box (a JPEG read scaled, which Qt refuses to read whole), and the cache counts the bytes it holds.
void TstStok::resimPikselleri()
{
    QFETCH(QByteArray, resim);
    QFETCH(QByteArray, bicim);
    testing::StreamingServer sunucu({ .contentType = "image/" + bicim, .head = resim, .bodyBytes = resim.size(), .chunked = false });
    // Earlier tests may have left pictures in the cache, so only the growth from here on is
    // compared with the bytes of the two held pictures.
    const qint64 once = StokResmi::onbellekMaliyeti();
    qint64 tutulan = 0;
    for (const int boyut : { 56, 130 }) {
        StokResmi kutu(sunucu.baseUrl() + u"/cok"_s + QString::number(boyut) + u"."_s + QString::fromLatin1(bicim), { .boyut = boyut });
        QVERIFY(testing::waitUntil([&] { return kutu.durum() != StokResmi::Durum::yukleniyor; }));
        QCOMPARE(kutu.durum(), StokResmi::Durum::yuklendi);
        // The held picture must be the size of the box, not of the source. At 4 bytes a pixel a
        // box of 130 holds 130 * 130 * 4 = 67600 bytes, however many pixels were sent.
        QCOMPARE(kutu.tutulanResim().size(), QSize(boyut, boyut));
        tutulan += kutu.tutulanResim().sizeInBytes();
    }
    QCOMPARE(StokResmi::onbellekMaliyeti() - once, tutulan);
}

void TstStok::resimArkaPlandaCozulur_data()
{
    QTest::addColumn<bool>("kayitli"); // a stored picture, else one from its address
    QTest::newRow("from its address") << false;
    QTest::newRow("stored") << true;
}

// A stock picture, from its address or stored, is decoded on a worker: the interface thread decodes
// no picture meanwhile, and takes no turn as long as the decode.
void TstStok::resimArkaPlandaCozulur()
{
    QFETCH(bool, kayitli);
    const QByteArray png = testing::slowPicture();
    // The CPU time of one decode on this machine is the yardstick for the last check, which so
    // needs no fixed number of milliseconds.
    const qint64 cozme = testing::decodeCpuMs(png);
    servis::StandInService sunucu;
    QVERIFY(sunucu.listen());
    const QString yol = u"!/yavas.png"_s;
    sunucu.on(yol, [png](const servis::Request &) {
        servis::Reply reply;
        reply.body = png;
        reply.contentType = "image/png";
        return reply;
    });
    // The reply is held back so that the measuring can start between the arrival of the request
    // and the arrival of the picture. The hold must come before the picture is built, or the reply
    // could already be on its way.
    sunucu.hold(yol);
    StokResmi resim(kayitli ? QString() : sunucu.baseUrl() + u"/yavas.png"_s, { .boyut = 130 });
    if (!kayitli)
        QVERIFY(testing::waitUntil([&] { return sunucu.requests(yol).size() == 1; }));
    // Both measurements start only now, after the set-up and after the decode timed above, which
    // would otherwise count as a long turn of this thread.
    testing::LongestTurn tur;
    const testing::DecodesHere cozulen;
    if (kayitli)
        QVERIFY(resim.setResim(png));
    else
        sunucu.release(yol);
    QVERIFY(testing::waitUntil([&] { return resim.durum() != StokResmi::Durum::yukleniyor; }));
    QCOMPARE(resim.durum(), StokResmi::Durum::yuklendi);
    // The held picture follows the screen's pixel ratio: at a ratio of 2 a box of 130 holds 260 by
    // 260 pixels.
    QCOMPARE(resim.tutulanResim().size(), QSize(130, 130) * resim.devicePixelRatioF());
    QCOMPARE(cozulen.count(), 0);
    // Half the decode time is the bound: if decoding takes 400 ms, no turn of the interface thread
    // may reach 200 ms.
    QVERIFY2(tur.ms() < cozme / 2, qPrintable(QString::number(tur.ms()) + u" ms; the decode "_s + QString::number(cozme)));
}

// Supplies main() with the application object that the pictures and their event loop need. The moc
// file is included after it because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_MAIN(TstStok)
#include "tst_stok.moc"
