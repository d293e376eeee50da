/*
 * Tests that the account, stock, order, order line and cash movement records keep their JSON form
 * when read and written. Most tests take a short JSON row as text, parse it, pass it through a
 * record's fromJson and toJson, and compare the text that comes out. Both sides are compared as
 * text, so key order, the trailing ".0" of whole reals and the form of dates are part of what is
 * checked. The four full rows serve as reference for the key order and as source records for the
 * indexer and copyWith tests. The local-time expectations rely on the time zone set before the
 * first test runs.
 */
#include "library/classes/json.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.kasa.hareketleri.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.stok.kart.h"

#include <QTest>

#include <boost/json.hpp>

#include <ctime>

using namespace Qt::StringLiterals;

// Registers the record with Qt's meta-type system, so a cell of the cashMovement table can hold
// one and QFETCH can take it out again. The macro has to stand at global scope, which is why it
// comes before the unnamed namespace.
Q_DECLARE_METATYPE(TblKasaHareketleri)

namespace {

// Every field with a value, in the order of the JSON form.
const char *const cariRow
    = R"({"id":100,"aktif":101,"kartTipi":102,"cariKodu":"Ş3","cariUnvani":"Ş4","cariOzelKod":"Ş5","cariOzelKod2":"Ş6")"
      R"(,"cariOzelKod3":"Ş7","cariOzelKod4":"Ş8","cariOzelKod5":"Ş9","cariYetkiKodu":"Ş10","cariGrupKodu":"Ş11","cariAdres":"Ş12","cariIlceKodu":"Ş13")"
      R"(,"cariIlce":"Ş14","cariSehirKodu":"Ş15","cariSehir":"Ş16","cariUlkeKodu":"Ş17","cariUlke":"Ş18","cariPostaKodu":119,"cariTelefon":"Ş20")"
      R"(,"cariTelefon2":"Ş21","cariTelefon3":"Ş22","cariVergiDairesi":"Ş23","cariVergiNo":"Ş24","cariTckNo":"Ş25","cariAdi":"Ş26","cariSoyadi":"Ş27")"
      R"(,"cariSahisSirketi":128,"cariEposta":"Ş29","cariEposta2":"Ş30","cariEposta3":"Ş31","cariYetkili":"Ş32","cariEfatura":133,"cariEfaturaTuru":134)"
      R"(,"cariEfaturaPk":"Ş35","cariEfaturaGb":"Ş36","cariEirsaliyePk":"Ş37","cariEirsaliyeGb":"Ş38","cariEfaturaGonderimSekli":139,"cariDovizTipi":140,"cariRiskLimiti":41.5)"
      R"(,"cariRiskAsimKontrol":142,"cariAciklama":"Ş43","cariSatisTemsilcisi":144,"cariWebAdresi":"Ş45","cariVadeGunSayisi":146,"cariRotaGunu":147,"cariRotaSirasi":148)"
      R"(,"cariIban":"Ş49","guid":"Ş50","erpId":151,"erpKod":"Ş52","b2bAktif":153,"b2bKullaniciAdi":"Ş54","b2bSifre":"Ş55")"
      R"(,"cariResim":[0,1,255],"cariIndirimOrani":57.5,"borc":58.5,"alacak":59.5,"bakiye":60.5})";

// Every field with a value, in the order of the JSON form.
const char *const stokRow
    = R"({"stokId":100,"aktif":101,"kartTipi":102,"kod":"Ş3","aciklama":"Ş4","aciklama2":"Ş5","aciklama3":"Ş6")"
      R"(,"grupId":107,"ozelKod":"Ş8","ozelKod2":"Ş9","ozelKod3":"Ş10","ozelKod4":"Ş11","ozelKod5":"Ş12","yetkiKodu":"Ş13")"
      R"(,"kdvAlis":114,"kdvSatis":115,"izleme":116,"varyantli":117,"eklemeTarihi":"2024-03-07T10:15:00.000","ekleyen":119,"sonDuzeltmeTarihi":"2024-03-07T07:15:00.250Z")"
      R"(,"sonDuzelten":121,"markaId":122,"stokErpId":123,"erpKod":"Ş24","erpBirim":"Ş25","b2bKullanimi":126,"urunResimUrl":"Ş27")"
      R"(,"guid":"Ş28","birimId":129,"birimKodu":"Ş30","birimAciklamasi":"Ş31","birimEvrenselKod":"Ş32","birimErpId":133,"kayitTarihi":"2024-03-07T10:15:00.000")"
      R"(,"barkodId":135,"barkodStokId":136,"varyantId":137,"barkodBirimId":138,"barkod":"Ş39","barkod2":"Ş40","barkod3":"Ş41")"
      R"(,"barkod4":"Ş42","barkod5":"Ş43","giren":44.5,"cikan":45.5,"kalan":46.5})";

// Every field with a value, in the order of the JSON form.
const char *const siparisRow
    = R"({"id":100,"fisTur":101,"fisNo":"Ş2","tarih":"2024-03-07T10:15:00.000","cariId":104,"belgeNo":"Ş5","yetkiKodu":"Ş6")"
      R"(,"ozelKod":"Ş7","depoId":108,"odemePlani":109,"araToplam":10.5,"indirimToplam":11.5,"toplam":12.5,"kdvToplam":13.5)"
      R"(,"ekVergiToplam":14.5,"tevkifatToplam":15.5,"netToplam":16.5,"satisElemani":117,"dovizTipi":118,"dovizKuru":19.5,"aciklama":"Ş20")"
      R"(,"guid":"Ş21","kaynakDepoId":122,"hedefDepoId":123,"irsaliyeId":124,"irsaliyeNo":"Ş25","durum":126,"ebelge":true})";

// Every field with a value, in the order of the JSON form.
const char *const detayRow
    = R"({"id":100,"fisId":101,"stokId":102,"stokErpId":103,"satirTipi":104,"fisTur":105,"depoId":106)"
      R"(,"girisCikisTur":107,"satirNo":108,"cariId":109,"ozelKod":"Ş10","miktar":11.5,"birimFiyat":12.5,"indirim1":13.5)"
      R"(,"indirim2":14.5,"indirim3":15.5,"indirim4":16.5,"indirim5":17.5,"indirim6":18.5,"indirimToplam":19.5,"netFiyat":20.5)"
      R"(,"maliyet":21.5,"toplam":22.5,"netToplam":23.5,"kdvOrani":24.5,"kdvTutari":25.5,"ekVergiTutari":26.5,"tevkifatTutari":27.5)"
      R"(,"dovizliBirimFiyat":28.5,"dovizTuru":129,"dovizKuru":30.5,"tarih":"2024-03-07T10:15:00.000","satisElemani":132,"satirAciklamasi":"Ş33","ekAciklama":"Ş34")"
      R"(,"birimId":135,"guid":"Ş36","stokKodu":"Ş37","stokAdi":"Ş38","birimAdi":"Ş39","seriLotNo":"Ş40"})";

// Turns test text into a JSON value. The value need not be an object: the defaults test passes
// "[1,2]" through here on purpose.
Json parsed(const QString &text)
{
    const auto v = json::parse(text.toUtf8());
    // A row that does not parse is a mistake in the test data, so the whole run is aborted rather
    // than one test failed. This also guarantees that the dereference below has a value.
    if (!v)
        qFatal("test row is not JSON: %s", qPrintable(text));
    return *v;
}

// Lists the keys in the order they are stored. Boost.JSON keeps insertion order for an object, so
// comparing two of these lists checks the order as well as the set of keys.
QStringList keysOf(const Json &object)
{
    QStringList keys;
    for (const auto &m : object.as_object())
        keys << json::toQString(std::string_view(m.key()));
    return keys;
}

// Reads a row with the named record and answers its JSON form; no row means a record made in code.
Json readAndWrite(const QString &record, const std::optional<Json> &row)
{
    // The two cases are kept apart because they give different results. An order read from a row
    // without totals writes "toplam" as 0.0, while an order made in code writes it as null.
    if (record == u"cari")
        return row ? TblCariKart::fromJson(*row).toJson() : TblCariKart {}.toJson();
    if (record == u"stok")
        return row ? TblStokKart::fromJson(*row).toJson() : TblStokKart {}.toJson();
    if (record == u"siparis")
        return row ? TblSiparis::fromJson(*row).toJson() : TblSiparis {}.toJson();
    if (record == u"detay")
        return row ? TblSiparisDetay::fromJson(*row).toJson() : TblSiparisDetay {}.toJson();
    // qFatal does not return, so this path needs no return value. A mistyped record name in a
    // table stops the run here.
    qFatal("unknown record");
}

// Picks the reference row of a record. Its values follow the position of the key, so a swapped
// pair of fields shows: at position n an integer is 100 + n, a text is "Ş" and n, and a real is n
// + 0.5. For example, "cariRiskLimiti" is at position 41 and holds 41.5. Dates, the picture and
// "ebelge" are the exceptions.
QString fullRow(const QString &record)
{
    if (record == u"cari")
        return QString::fromUtf8(cariRow);
    if (record == u"stok")
        return QString::fromUtf8(stokRow);
    if (record == u"siparis")
        return QString::fromUtf8(siparisRow);
    // Any name not matched above gets the order line row. A new record needs its own branch here
    // as well as in readAndWrite.
    return QString::fromUtf8(detayRow);
}

// These 13 order line fields are 0.0 both in a record read from a row and in one made in code, so
// they never come out as null when no value was given.
const QStringList detayNumbers = { u"miktar"_s, u"birimFiyat"_s, u"indirim1"_s, u"indirim2"_s, u"indirim3"_s, u"indirim4"_s,
    u"indirim5"_s, u"indirim6"_s, u"indirimToplam"_s, u"toplam"_s, u"netToplam"_s, u"kdvOrani"_s, u"kdvTutari"_s };
// These six are 0.0 only after reading. In an order line made in code they stay null, which is why
// they form a list of their own.
const QStringList detayOtherReals
    = { u"netFiyat"_s, u"maliyet"_s, u"ekVergiTutari"_s, u"tevkifatTutari"_s, u"dovizliBirimFiyat"_s, u"dovizKuru"_s };

// Builds the "key=value" entries that the defaults test expects, giving each key the same value:
// the key "toplam" with "0.0" becomes "toplam=0.0".
QStringList withValue(const QStringList &keys, const QString &value)
{
    QStringList out;
    for (const QString &k : keys)
        out << k + u'=' + value;
    return out;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared, with initTestCase before them. A
// slot whose name ends in _data is not a test itself: it fills the table for the slot of the same
// name, which then runs once for each row.
class TestRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void roundTrip_data();
    void roundTrip();
    void defaults_data();
    void defaults();
    void reads_data();
    void reads();
    void dates_data();
    void dates();
    void localDateStaysLocal();
    void indexer_data();
    void indexer();
    void indexerMatchesJsonForm();
    void copyWithChangesOnlyWhatIsGiven();
    void copyWithEveryArgument();
    void cashMovement_data();
    void cashMovement();
};

void TestRecords::initTestCase()
{
    // A zone away from UTC, so local times and UTC times cannot be mistaken for each other.
    qputenv("TZ", "Europe/Istanbul");
    // Makes the C library take up the new TZ value. It has to happen before any test converts
    // between local time and UTC, or the zone of the machine would decide the results.
    tzset();
}

// The key counts are written out separately from the full rows. A field added to one of these
// records therefore needs a change in two places: the count here and the reference row.
void TestRecords::roundTrip_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("keyCount");
    QTest::newRow("TblCariKart") << u"cari"_s << 61;
    QTest::newRow("TblStokKart") << u"stok"_s << 47;
    QTest::newRow("TblSiparis") << u"siparis"_s << 28;
    QTest::newRow("TblSiparisDetay") << u"detay"_s << 41;
}

void TestRecords::roundTrip()
{
    QFETCH(QString, record);
    QFETCH(int, keyCount);
    const QString row = fullRow(record);
    const Json written = readAndWrite(record, parsed(row));
    // Checked before the text, because a failed QCOMPARE leaves the function: a missing or extra
    // field is then reported as a count instead of as two very long strings.
    QCOMPARE(written.as_object().size(), size_t(keyCount));
    // Works as an exact comparison only because the reference rows are already in written form:
    // dates carry three millisecond digits, the picture is a list of numbers and reals have a
    // fraction. A row holding 150 for a real would come back as 150.0.
    QCOMPARE(json::writeText(written), row);
    // What is written reads back to the same record.
    QCOMPARE(json::writeText(readAndWrite(record, written)), row);
}

// Lists, for rows with few or no fields, what a record fills in by itself. With inCode set the
// record is default constructed and the row cell is not used.
void TestRecords::defaults_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("inCode");
    QTest::addColumn<QString>("row");
    // "key=value" of the keys that are not null; every other key must be null.
    QTest::addColumn<QStringList>("values");

    QTest::newRow("cari without id") << u"cari"_s << false << u"{\"cariUnvani\":\"A\"}"_s
                                     << QStringList { u"id=0"_s, u"cariUnvani=\"A\""_s };
    QTest::newRow("cari with null id") << u"cari"_s << false << u"{\"id\":null}"_s << QStringList { u"id=0"_s };
    // Valid JSON that is not an object is read without an error and gives the same result as an
    // object with no fields.
    QTest::newRow("cari from no object") << u"cari"_s << false << u"[1,2]"_s << QStringList { u"id=0"_s };
    QTest::newRow("cari in code") << u"cari"_s << true << QString() << QStringList { u"id=0"_s };
    QTest::newRow("stok with id and code only")
        << u"stok"_s << false << u"{\"stokId\":7,\"kod\":\"S1\"}"_s << QStringList { u"stokId=7"_s, u"kod=\"S1\""_s };
    // Unlike an account, whose id is 0 when none is given, a stock record made in code has a null
    // stokId.
    QTest::newRow("stok in code") << u"stok"_s << true << QString() << QStringList {};
    // Reading an order fills five reals with 0.0 and the e-document flag with false. The other
    // amounts, such as "araToplam", "kdvToplam" and "netToplam", are not in the list and so must
    // stay null.
    QTest::newRow("siparis with id only") << u"siparis"_s << false << u"{\"id\":5}"_s
                                          << QStringList { u"id=5"_s }
            + withValue(
                { u"indirimToplam"_s, u"toplam"_s, u"ekVergiToplam"_s, u"tevkifatToplam"_s, u"dovizKuru"_s }, u"0.0"_s)
            + QStringList { u"ebelge=false"_s };
    // An explicit null counts the same as a missing key: "toplam" turns into 0.0 and "araToplam"
    // remains null.
    QTest::newRow("siparis with nulls") << u"siparis"_s << false << u"{\"toplam\":null,\"araToplam\":null,\"ebelge\":null}"_s
                                        << withValue({ u"indirimToplam"_s, u"toplam"_s, u"ekVergiToplam"_s,
                                                         u"tevkifatToplam"_s, u"dovizKuru"_s },
                                               u"0.0"_s)
            + QStringList { u"ebelge=false"_s };
    // The zeros and the false flag come from reading, not from the record's own defaults, so an
    // order made in code writes null for every key.
    QTest::newRow("siparis in code") << u"siparis"_s << true << QString() << QStringList {};
    QTest::newRow("detay with stokId only") << u"detay"_s << false << u"{\"stokId\":9}"_s
                                            << QStringList { u"stokId=9"_s } + withValue(detayNumbers, u"0.0"_s)
            + withValue(detayOtherReals, u"0.0"_s);
    QTest::newRow("detay with null reals") << u"detay"_s << false << u"{\"miktar\":null,\"maliyet\":null}"_s
                                           << withValue(detayNumbers, u"0.0"_s) + withValue(detayOtherReals, u"0.0"_s);
    // Only the first list is expected here, since the six other reals are filled in by fromJson
    // alone.
    QTest::newRow("detay in code") << u"detay"_s << true << QString() << withValue(detayNumbers, u"0.0"_s);
}

void TestRecords::defaults()
{
    QFETCH(QString, record);
    QFETCH(bool, inCode);
    QFETCH(QString, row);
    QFETCH(QStringList, values);
    // Only the chosen branch is evaluated, so parsed, which aborts on bad text, is not called for
    // the records made in code.
    const Json written = readAndWrite(record, inCode ? std::nullopt : std::optional<Json>(parsed(row)));
    // Every key is there, in order, whatever the row held.
    QCOMPARE(keysOf(written), keysOf(parsed(fullRow(record))));
    QMap<QString, QString> expected;
    // Cuts at the first equals sign only, so a value that contains one stays whole. The entry for
    // "cariUnvani" gives the key and the value "A" with its JSON quotes.
    for (const QString &v : values)
        expected.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    for (const auto &m : written.as_object()) {
        const QString key = json::toQString(std::string_view(m.key()));
        // The key is put in front of both sides so that a failure message names the field. A key
        // without an entry is expected to be null.
        QCOMPARE(key + u'=' + json::writeText(m.value()), key + u'=' + expected.value(key, u"null"_s));
    }
}

// Each case sets a field in an otherwise nearly empty row and gives the JSON text expected for
// that one key. The cases cover values whose JSON type differs from the type of the field.
void TestRecords::reads_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");

    // Reals: an integer is taken as a real.
    QTest::newRow("cari borc integer") << u"cari"_s << u"{\"borc\":150}"_s << u"borc"_s << u"150.0"_s;
    QTest::newRow("stok kalan integer") << u"stok"_s << u"{\"kalan\":12}"_s << u"kalan"_s << u"12.0"_s;
    QTest::newRow("siparis toplam integer") << u"siparis"_s << u"{\"toplam\":40}"_s << u"toplam"_s << u"40.0"_s;
    QTest::newRow("siparis araToplam missing") << u"siparis"_s << u"{}"_s << u"araToplam"_s << u"null"_s;
    QTest::newRow("detay maliyet integer") << u"detay"_s << u"{\"maliyet\":3}"_s << u"maliyet"_s << u"3.0"_s;
    // Numbers sent as text.
    QTest::newRow("real as text") << u"detay"_s << u"{\"miktar\":\" 2.5 \"}"_s << u"miktar"_s << u"2.5"_s;
    QTest::newRow("real as text with comma") << u"cari"_s << u"{\"bakiye\":\"-12,75\"}"_s << u"bakiye"_s << u"-12.75"_s;
    // Text that is no number counts as no value. What is then written depends on the field: null
    // here, but 0.0 for "miktar" in the next case, which always has a number.
    QTest::newRow("real as unreadable text") << u"cari"_s << u"{\"bakiye\":\"abc\"}"_s << u"bakiye"_s << u"null"_s;
    QTest::newRow("always-number real unreadable") << u"detay"_s << u"{\"miktar\":\"abc\"}"_s << u"miktar"_s << u"0.0"_s;
    QTest::newRow("integer as text") << u"stok"_s << u"{\"stokId\":\"42\"}"_s << u"stokId"_s << u"42"_s;
    QTest::newRow("id as text") << u"cari"_s << u"{\"id\":\"17\"}"_s << u"id"_s << u"17"_s;
    // Integers sent as reals or truth values.
    QTest::newRow("integer as integral real") << u"detay"_s << u"{\"satirNo\":3.0}"_s << u"satirNo"_s << u"3"_s;
    // A real is accepted for an integer field only when nothing is lost: 3.0 gives 3, while 3.5 is
    // neither rounded nor cut but becomes null.
    QTest::newRow("integer as fraction") << u"detay"_s << u"{\"satirNo\":3.5}"_s << u"satirNo"_s << u"null"_s;
    // The account flags are integer fields, so true and false are stored as 1 and 0 and are
    // written as numbers.
    QTest::newRow("flag as true") << u"cari"_s << u"{\"aktif\":true}"_s << u"aktif"_s << u"1"_s;
    QTest::newRow("flag as false") << u"cari"_s << u"{\"cariEfatura\":false}"_s << u"cariEfatura"_s << u"0"_s;
    // This is 2^53 + 1, the first whole number a double cannot hold. If the id passed through a
    // real on its way, it would come out as 9007199254740992.
    QTest::newRow("large id") << u"siparis"_s << u"{\"id\":9007199254740993}"_s << u"id"_s << u"9007199254740993"_s;
    // Texts.
    QTest::newRow("text") << u"cari"_s << u"{\"cariUnvani\":\"Öz Ticaret \\\"A\\\"\"}"_s << u"cariUnvani"_s
                          << u"\"Öz Ticaret \\\"A\\\"\""_s;
    // An empty text is a value of its own and must not be turned into null.
    QTest::newRow("empty text stays") << u"stok"_s << u"{\"kod\":\"\"}"_s << u"kod"_s << u"\"\""_s;
    QTest::newRow("text as number") << u"cari"_s << u"{\"cariVergiNo\":1234567890}"_s << u"cariVergiNo"_s
                                    << u"\"1234567890\""_s;
    // A number can be taken as text, but an object has no text form here and gives null.
    QTest::newRow("text as object") << u"cari"_s << u"{\"cariKodu\":{}}"_s << u"cariKodu"_s << u"null"_s;
    // The e-document flag: only the JSON value true is true.
    QTest::newRow("ebelge true") << u"siparis"_s << u"{\"ebelge\":true}"_s << u"ebelge"_s << u"true"_s;
    // Stricter than the integer flags above: 1 is not taken as true, and the result is false
    // rather than null.
    QTest::newRow("ebelge 1") << u"siparis"_s << u"{\"ebelge\":1}"_s << u"ebelge"_s << u"false"_s;
    QTest::newRow("ebelge text") << u"siparis"_s << u"{\"ebelge\":\"true\"}"_s << u"ebelge"_s << u"false"_s;
    QTest::newRow("ebelge false") << u"siparis"_s << u"{\"ebelge\":false}"_s << u"ebelge"_s << u"false"_s;
    // The account picture: Base64 in the row, bytes in the record, a list of numbers in the JSON form.
    QTest::newRow("picture base64") << u"cari"_s << u"{\"cariResim\":\"AAH/\"}"_s << u"cariResim"_s << u"[0,1,255]"_s;
    // The JSON escapes put a real line break inside the Base64 text. It is skipped, and the same
    // three bytes result.
    QTest::newRow("picture wrapped base64") << u"cari"_s << u"{\"cariResim\":\"AA\\r\\nH/\"}"_s << u"cariResim"_s
                                            << u"[0,1,255]"_s;
    QTest::newRow("picture missing") << u"cari"_s << u"{}"_s << u"cariResim"_s << u"null"_s;
    QTest::newRow("picture null") << u"cari"_s << u"{\"cariResim\":null}"_s << u"cariResim"_s << u"null"_s;
    // An empty text means a picture of no bytes, written as an empty list, and is kept apart from
    // a missing picture, which is null.
    QTest::newRow("picture empty") << u"cari"_s << u"{\"cariResim\":\"\"}"_s << u"cariResim"_s << u"[]"_s;
    // One character outside the Base64 alphabet makes the whole picture null; no part of it is
    // kept.
    QTest::newRow("picture not base64") << u"cari"_s << u"{\"cariResim\":\"a*b\"}"_s << u"cariResim"_s << u"null"_s;
    // 256 does not fit in a byte, so the whole list is refused, including the 1 that would have
    // fitted.
    QTest::newRow("picture list out of range") << u"cari"_s << u"{\"cariResim\":[1,256]}"_s << u"cariResim"_s << u"null"_s;
}

void TestRecords::reads()
{
    QFETCH(QString, record);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, written);
    const Json json = readAndWrite(record, parsed(row));
    // The local variable named json does not get in the way of json::writeText, because a name
    // before "::" is looked up only among namespaces and types.
    QCOMPARE(json::writeText(json.at(key.toStdString())), written);
}

// The value column holds raw JSON, quotes included, so that a number and null can be tested next
// to texts. Times without a zone are written without one; those with "Z" or an offset are written
// in UTC.
void TestRecords::dates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("local") << u"\"2024-03-07T10:15:00\""_s << u"\"2024-03-07T10:15:00.000\""_s;
    QTest::newRow("local with ms") << u"\"2024-03-07T10:15:00.250\""_s << u"\"2024-03-07T10:15:00.250\""_s;
    // Digits beyond the milliseconds are dropped: .1234567 is written as .123.
    QTest::newRow("seven digits") << u"\"2024-03-07T10:15:00.1234567\""_s << u"\"2024-03-07T10:15:00.123\""_s;
    QTest::newRow("utc") << u"\"2024-03-07T10:15:00Z\""_s << u"\"2024-03-07T10:15:00.000Z\""_s;
    // The offset itself is not kept. 10:15 at +03:00 is the instant 07:15 UTC, and that is what is
    // written.
    QTest::newRow("offset") << u"\"2024-03-07T10:15:00+03:00\""_s << u"\"2024-03-07T07:15:00.000Z\""_s;
    QTest::newRow("space") << u"\"2024-03-07 10:15:00\""_s << u"\"2024-03-07T10:15:00.000\""_s;
    // A date without a time is read as midnight, with no zone.
    QTest::newRow("date only") << u"\"2024-03-07\""_s << u"\"2024-03-07T00:00:00.000\""_s;
    QTest::newRow("unreadable") << u"\"07.03.2024\""_s << u"null"_s;
    QTest::newRow("empty") << u"\"\""_s << u"null"_s;
    // A bare number is not read as a date, even when its digits look like one.
    QTest::newRow("number") << u"20240307"_s << u"null"_s;
    QTest::newRow("null") << u"null"_s << u"null"_s;
    // At the year limits: a date that would be written outside 0001-9999 is refused on reading.
    QTest::newRow("first day") << u"\"0001-01-01T00:00:00Z\""_s << u"\"0001-01-01T00:00:00.000Z\""_s;
    QTest::newRow("last day") << u"\"9999-12-31T23:59:59.999Z\""_s << u"\"9999-12-31T23:59:59.999Z\""_s;
    // 01:00 at +03:00 is 22:00 UTC on the day before, which falls in year 0. The limit applies to
    // the UTC time, not to the year in the text.
    QTest::newRow("offset into year 0") << u"\"0001-01-01T01:00:00+03:00\""_s << u"null"_s;
    // The same at the other end: 23:00 at -03:00 is 02:00 UTC on the first day of year 10000.
    QTest::newRow("offset into year 10000") << u"\"9999-12-31T23:00:00-03:00\""_s << u"null"_s;
    // 05:00 at +03:00 is 02:00 UTC on the same day, so the date is still in year 1 and is
    // accepted.
    QTest::newRow("offset inside the limits") << u"\"0001-01-01T05:00:00+03:00\""_s << u"\"0001-01-01T02:00:00.000Z\""_s;
    QTest::newRow("local last day") << u"\"9999-12-31T23:59:59\""_s << u"\"9999-12-31T23:59:59.000\""_s;
}

void TestRecords::dates()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    // The same reading and writing serves every date field.
    for (const auto &[record, key] : { std::pair { u"stok"_s, "eklemeTarihi" }, std::pair { u"stok"_s, "kayitTarihi" },
             std::pair { u"siparis"_s, "tarih" }, std::pair { u"detay"_s, "tarih" } }) {
        // Puts the raw value into a row with a single key, for example {"tarih":null}. The value
        // is not quoted here, since the table supplies its own quotes.
        const Json json = readAndWrite(record, parsed(u"{\""_s + QLatin1String(key) + u"\":"_s + value + u'}'));
        QCOMPARE(json::writeText(json.at(key)), written);
    }
}

void TestRecords::localDateStaysLocal()
{
    const TblStokKart kart = TblStokKart::fromJson(parsed(u"{\"eklemeTarihi\":\"2024-03-07T10:15:00\"}"_s));
    // The date is an optional. A failed check leaves the test at this point, before the lines
    // below dereference it.
    QVERIFY(kart.eklemeTarihi);
    // The written text alone shows only that "Z" is absent. This checks that the record really
    // holds a local time, which matters to code that converts or compares it.
    QCOMPARE(kart.eklemeTarihi->timeSpec(), Qt::LocalTime);
    QCOMPARE(kart.eklemeTarihi->date(), QDate(2024, 3, 7));
    QCOMPARE(kart.eklemeTarihi->time(), QTime(10, 15));
    // 07:15 UTC in Istanbul's zone.
    QCOMPARE(kart.eklemeTarihi->toUTC().time(), QTime(7, 15));

    // The other direction: a UTC time set in code keeps its clock reading and is marked with "Z",
    // not converted to local time.
    TblSiparis baslik;
    baslik.tarih = QDateTime(QDate(2024, 3, 7), QTime(10, 15), Qt::UTC);
    QCOMPARE(json::writeText(baslik.toJson().at("tarih")), u"\"2024-03-07T10:15:00.000Z\""_s);
}

void TestRecords::indexer_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("cari title") << u"cari"_s << u"{\"id\":4,\"cariUnvani\":\"Acar Ltd\"}"_s << u"cariUnvani"_s
                                << u"\"Acar Ltd\""_s;
    QTest::newRow("cari id") << u"cari"_s << u"{\"id\":4}"_s << u"id"_s << u"4"_s;
    // A field that has no value and a name the record does not have both answer null, so a caller
    // cannot tell them apart by the result.
    QTest::newRow("cari absent field") << u"cari"_s << u"{\"id\":4}"_s << u"cariAdi"_s << u"null"_s;
    QTest::newRow("cari no such field") << u"cari"_s << u"{\"id\":4,\"foo\":1}"_s << u"foo"_s << u"null"_s;
    QTest::newRow("cari picture") << u"cari"_s << u"{\"cariResim\":\"AAH/\"}"_s << u"cariResim"_s << u"[0,1,255]"_s;
    QTest::newRow("stok kalan") << u"stok"_s << u"{\"kalan\":12}"_s << u"kalan"_s << u"12.0"_s;
    QTest::newRow("stok date") << u"stok"_s << u"{\"kayitTarihi\":\"2024-03-07T10:15:00\"}"_s << u"kayitTarihi"_s
                               << u"\"2024-03-07T10:15:00.000\""_s;
    // The key of a stock record is "stokId"; "id" is not an alias for it.
    QTest::newRow("stok no such field") << u"stok"_s << u"{\"stokId\":1}"_s << u"id"_s << u"null"_s;
}

void TestRecords::indexer()
{
    QFETCH(QString, record);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const std::string k = key.toStdString();
    // Any record name other than "cari" is read as a stock record, so this table can hold only
    // those two. The record is a temporary that ends with the statement, so the value is stored in
    // got at once.
    const Json got = record == u"cari" ? TblCariKart::fromJson(parsed(row))[k] : TblStokKart::fromJson(parsed(row))[k];
    QCOMPARE(json::writeText(got), value);
}

// Checks the indexer against toJson for every key. The full rows are needed for this: they have no
// nulls, so a field the indexer does not know would answer null and differ, whereas in a sparse
// row the two nulls would match.
void TestRecords::indexerMatchesJsonForm()
{
    const TblCariKart cari = TblCariKart::fromJson(parsed(QString::fromUtf8(cariRow)));
    // Kept in a variable because the loop walks through a reference into it. Looping over
    // as_object() of a temporary would leave that reference dangling before C++23.
    const Json cariJson = cari.toJson();
    for (const auto &m : cariJson.as_object())
        QCOMPARE(json::writeText(cari[m.key()]), json::writeText(m.value()));
    const TblStokKart stok = TblStokKart::fromJson(parsed(QString::fromUtf8(stokRow)));
    const Json stokJson = stok.toJson();
    for (const auto &m : stokJson.as_object())
        QCOMPARE(json::writeText(stok[m.key()]), json::writeText(m.value()));
}

void TestRecords::copyWithChangesOnlyWhatIsGiven()
{
    const TblSiparisDetay satir = TblSiparisDetay::fromJson(parsed(QString::fromUtf8(detayRow)));

    const TblSiparisDetay miktarli = satir.copyWith({ .miktar = 7.0 });
    QCOMPARE(miktarli.miktar, 7.0);
    // The totals are not recomputed; everything else is as it was.
    TblSiparisDetay geri = miktarli;
    // Putting the old quantity back lets one equality check cover the other fields without naming
    // them.
    geri.miktar = satir.miktar;
    QVERIFY(geri == satir);
    QCOMPARE(satir.miktar, 11.5); // the line it was called on is unchanged

    // Nothing given keeps the old values, the special code included.
    const TblSiparisDetay ayni = satir.copyWith({ .ozelKod = std::nullopt });
    QVERIFY(ayni == satir);
    QCOMPARE(ayni.ozelKod, std::optional<QString>(u"Ş10"_s));
    QCOMPARE(json::writeText(satir.copyWith({}).toJson()), QString::fromUtf8(detayRow));
}

// Gives a value to every argument at once. The ten reals run from 1.0 to 10.0, all different from
// each other and from the source row, so an argument stored in the wrong field changes the result.
void TestRecords::copyWithEveryArgument()
{
    const TblSiparisDetay satir = TblSiparisDetay::fromJson(parsed(QString::fromUtf8(detayRow)));
    // Designated initializers must follow the order in which the members are declared, so these
    // lines cannot be rearranged freely.
    const TblSiparisDetay yeni = satir.copyWith({ .satirNo = 1,
        .ozelKod = u"YENI"_s,
        .miktar = 1.0,
        .birimFiyat = 2.0,
        .indirim1 = 3.0,
        .indirim2 = 4.0,
        .indirim3 = 5.0,
        .indirimToplam = 6.0,
        .toplam = 7.0,
        .netToplam = 8.0,
        .kdvOrani = 9.0,
        .kdvTutari = 10.0,
        .satirAciklamasi = u"not"_s });
    // The expected line is built by plain assignment to a copy, without copyWith, so the two
    // results are reached independently.
    TblSiparisDetay beklenen = satir;
    beklenen.satirNo = 1;
    beklenen.ozelKod = u"YENI"_s;
    beklenen.miktar = 1.0;
    beklenen.birimFiyat = 2.0;
    beklenen.indirim1 = 3.0;
    beklenen.indirim2 = 4.0;
    beklenen.indirim3 = 5.0;
    beklenen.indirimToplam = 6.0;
    beklenen.toplam = 7.0;
    beklenen.netToplam = 8.0;
    beklenen.kdvOrani = 9.0;
    beklenen.kdvTutari = 10.0;
    beklenen.satirAciklamasi = u"not"_s;
    // Comparing the written text makes a failure show both lines with their values, where a check
    // with == would only report false.
    QCOMPARE(json::writeText(yeni.toJson()), json::writeText(beklenen.toJson()));
    // Discounts 4 to 6 are not among the arguments and stay.
    QCOMPARE(yeni.indirim4, satir.indirim4);
    QCOMPARE(yeni.indirim6, satir.indirim6);
}

// Cash movements are only written here, not read back. The expected texts show that members left
// out of the initializer come out as null, while a 0 or an empty text that was given is written as
// such.
void TestRecords::cashMovement_data()
{
    QTest::addColumn<TblKasaHareketleri>("hareket");
    QTest::addColumn<QString>("written");

    // "yetkiKod" is skipped between "ozelKod" and "tutar" and so is null. The date has no zone
    // given, which makes it local and written without "Z", and the amount 100.0 keeps its ".0".
    TblKasaHareketleri perakende { .id = 0,
        .fisTur = 1,
        .girisCikisTur = 0,
        .tarih = QDateTime(QDate(2024, 3, 7), QTime(10, 15)),
        .fisNo = u"a1b2c3d4"_s,
        .belgeNo = u""_s,
        .cariId = 0,
        .kasaId = 3,
        .ozelKod = u""_s,
        .tutar = 100.0,
        .aciklama = u"NAKİT"_s,
        .cafeSiparisId = 0 };
    QTest::newRow("retail, whole amount")
        << perakende
        << u"{\"id\":0,\"fisTur\":1,\"girisCikisTur\":0,\"tarih\":\"2024-03-07T10:15:00.000\",\"fisNo\":\"a1b2c3d4\","
           "\"belgeNo\":\"\",\"cariId\":0,\"kasaId\":3,\"ozelKod\":\"\",\"yetkiKod\":null,\"tutar\":100.0,"
           "\"dovizliTutar\":null,\"dovizKuru\":null,\"dovizTuru\":null,\"aciklama\":\"NAKİT\",\"kayitEden\":null,"
           "\"kayitTarihi\":null,\"degistirenId\":null,\"degistirmeTarihi\":null,\"satisElemani\":null,"
           "\"bagliFisId\":null,\"virmanKasaId\":null,\"cafeSiparisId\":0}"_s;

    // A UTC date this time, with 5 milliseconds to show the padding to three digits: 30.005Z.
    TblKasaHareketleri kafe { .id = 0,
        .fisTur = 15,
        .girisCikisTur = 0,
        .tarih = QDateTime(QDate(2024, 3, 7), QTime(10, 15, 30, 5), Qt::UTC),
        .fisNo = u"e5f6"_s,
        .belgeNo = u""_s,
        .cariId = 12,
        .kasaId = 2,
        .ozelKod = u"CAFE"_s,
        .tutar = 12.5,
        .aciklama = u"KREDİ KARTI"_s,
        .cafeSiparisId = 44 };
    QTest::newRow("restaurant card")
        << kafe
        << u"{\"id\":0,\"fisTur\":15,\"girisCikisTur\":0,\"tarih\":\"2024-03-07T10:15:30.005Z\",\"fisNo\":\"e5f6\","
           "\"belgeNo\":\"\",\"cariId\":12,\"kasaId\":2,\"ozelKod\":\"CAFE\",\"yetkiKod\":null,\"tutar\":12.5,"
           "\"dovizliTutar\":null,\"dovizKuru\":null,\"dovizTuru\":null,\"aciklama\":\"KREDİ KARTI\",\"kayitEden\":null,"
           "\"kayitTarihi\":null,\"degistirenId\":null,\"degistirmeTarihi\":null,\"satisElemani\":null,"
           "\"bagliFisId\":null,\"virmanKasaId\":null,\"cafeSiparisId\":44}"_s;

    QTest::newRow("new, nothing set")
        << TblKasaHareketleri {}
        << u"{\"id\":null,\"fisTur\":null,\"girisCikisTur\":null,\"tarih\":null,\"fisNo\":null,\"belgeNo\":null,"
           "\"cariId\":null,\"kasaId\":null,\"ozelKod\":null,\"yetkiKod\":null,\"tutar\":null,\"dovizliTutar\":null,"
           "\"dovizKuru\":null,\"dovizTuru\":null,\"aciklama\":null,\"kayitEden\":null,\"kayitTarihi\":null,"
           "\"degistirenId\":null,\"degistirmeTarihi\":null,\"satisElemani\":null,\"bagliFisId\":null,"
           "\"virmanKasaId\":null,\"cafeSiparisId\":null}"_s;
}

void TestRecords::cashMovement()
{
    QFETCH(TblKasaHareketleri, hareket);
    QFETCH(QString, written);
    const Json json = hareket.toJson();
    // The same count holds for the record with nothing set, because empty fields are written as
    // null and not left out.
    QCOMPARE(json.as_object().size(), size_t(23));
    QCOMPARE(json::writeText(json), written);
}

// Supplies main with a QCoreApplication, so the tests run without a display. The include after it
// is needed because the Q_OBJECT class is defined in a source file and its generated code has to
// be compiled along with it.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
