#include "library/classes/json.h"
#include "library/models/tbl.cari.kart.h"
#include "library/models/tbl.kasa.hareketleri.h"
#include "library/models/tbl.siparis.detay.h"
#include "library/models/tbl.siparis.h"
#include "library/models/tbl.stok.kart.h"

#include <QTest>

#include <boost/json.hpp>

#include <ctime>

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

Json parsed(const QString &text)
{
    const auto v = json::parse(text.toUtf8());
    if (!v)
        qFatal("test row is not JSON: %s", qPrintable(text));
    return *v;
}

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
    if (record == u"cari")
        return row ? TblCariKart::fromJson(*row).toJson() : TblCariKart {}.toJson();
    if (record == u"stok")
        return row ? TblStokKart::fromJson(*row).toJson() : TblStokKart {}.toJson();
    if (record == u"siparis")
        return row ? TblSiparis::fromJson(*row).toJson() : TblSiparis {}.toJson();
    if (record == u"detay")
        return row ? TblSiparisDetay::fromJson(*row).toJson() : TblSiparisDetay {}.toJson();
    qFatal("unknown record");
}

QString fullRow(const QString &record)
{
    if (record == u"cari")
        return QString::fromUtf8(cariRow);
    if (record == u"stok")
        return QString::fromUtf8(stokRow);
    if (record == u"siparis")
        return QString::fromUtf8(siparisRow);
    return QString::fromUtf8(detayRow);
}

const QStringList detayNumbers = { u"miktar"_qs, u"birimFiyat"_qs, u"indirim1"_qs, u"indirim2"_qs, u"indirim3"_qs, u"indirim4"_qs,
    u"indirim5"_qs, u"indirim6"_qs, u"indirimToplam"_qs, u"toplam"_qs, u"netToplam"_qs, u"kdvOrani"_qs, u"kdvTutari"_qs };
const QStringList detayOtherReals
    = { u"netFiyat"_qs, u"maliyet"_qs, u"ekVergiTutari"_qs, u"tevkifatTutari"_qs, u"dovizliBirimFiyat"_qs, u"dovizKuru"_qs };

QStringList withValue(const QStringList &keys, const QString &value)
{
    QStringList out;
    for (const QString &k : keys)
        out << k + u'=' + value;
    return out;
}

} // namespace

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
    tzset();
}

void TestRecords::roundTrip_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("keyCount");
    QTest::newRow("TblCariKart") << u"cari"_qs << 61;
    QTest::newRow("TblStokKart") << u"stok"_qs << 47;
    QTest::newRow("TblSiparis") << u"siparis"_qs << 28;
    QTest::newRow("TblSiparisDetay") << u"detay"_qs << 41;
}

void TestRecords::roundTrip()
{
    QFETCH(QString, record);
    QFETCH(int, keyCount);
    const QString row = fullRow(record);
    const Json written = readAndWrite(record, parsed(row));
    QCOMPARE(written.as_object().size(), size_t(keyCount));
    QCOMPARE(json::writeText(written), row);
    // What is written reads back to the same record.
    QCOMPARE(json::writeText(readAndWrite(record, written)), row);
}

void TestRecords::defaults_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("inCode");
    QTest::addColumn<QString>("row");
    // "key=value" of the keys that are not null; every other key must be null.
    QTest::addColumn<QStringList>("values");

    QTest::newRow("cari without id") << u"cari"_qs << false << u"{\"cariUnvani\":\"A\"}"_qs
                                     << QStringList { u"id=0"_qs, u"cariUnvani=\"A\""_qs };
    QTest::newRow("cari with null id") << u"cari"_qs << false << u"{\"id\":null}"_qs << QStringList { u"id=0"_qs };
    QTest::newRow("cari from no object") << u"cari"_qs << false << u"[1,2]"_qs << QStringList { u"id=0"_qs };
    QTest::newRow("cari in code") << u"cari"_qs << true << QString() << QStringList { u"id=0"_qs };
    QTest::newRow("stok with id and code only")
        << u"stok"_qs << false << u"{\"stokId\":7,\"kod\":\"S1\"}"_qs << QStringList { u"stokId=7"_qs, u"kod=\"S1\""_qs };
    QTest::newRow("stok in code") << u"stok"_qs << true << QString() << QStringList {};
    QTest::newRow("siparis with id only") << u"siparis"_qs << false << u"{\"id\":5}"_qs
                                          << QStringList { u"id=5"_qs }
            + withValue(
                { u"indirimToplam"_qs, u"toplam"_qs, u"ekVergiToplam"_qs, u"tevkifatToplam"_qs, u"dovizKuru"_qs }, u"0.0"_qs)
            + QStringList { u"ebelge=false"_qs };
    QTest::newRow("siparis with nulls") << u"siparis"_qs << false << u"{\"toplam\":null,\"araToplam\":null,\"ebelge\":null}"_qs
                                        << withValue({ u"indirimToplam"_qs, u"toplam"_qs, u"ekVergiToplam"_qs,
                                                         u"tevkifatToplam"_qs, u"dovizKuru"_qs },
                                               u"0.0"_qs)
            + QStringList { u"ebelge=false"_qs };
    QTest::newRow("siparis in code") << u"siparis"_qs << true << QString() << QStringList {};
    QTest::newRow("detay with stokId only") << u"detay"_qs << false << u"{\"stokId\":9}"_qs
                                            << QStringList { u"stokId=9"_qs } + withValue(detayNumbers, u"0.0"_qs)
            + withValue(detayOtherReals, u"0.0"_qs);
    QTest::newRow("detay with null reals") << u"detay"_qs << false << u"{\"miktar\":null,\"maliyet\":null}"_qs
                                           << withValue(detayNumbers, u"0.0"_qs) + withValue(detayOtherReals, u"0.0"_qs);
    QTest::newRow("detay in code") << u"detay"_qs << true << QString() << withValue(detayNumbers, u"0.0"_qs);
}

void TestRecords::defaults()
{
    QFETCH(QString, record);
    QFETCH(bool, inCode);
    QFETCH(QString, row);
    QFETCH(QStringList, values);
    const Json written = readAndWrite(record, inCode ? std::nullopt : std::optional<Json>(parsed(row)));
    // Every key is there, in order, whatever the row held.
    QCOMPARE(keysOf(written), keysOf(parsed(fullRow(record))));
    QMap<QString, QString> expected;
    for (const QString &v : values)
        expected.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    for (const auto &m : written.as_object()) {
        const QString key = json::toQString(std::string_view(m.key()));
        QCOMPARE(key + u'=' + json::writeText(m.value()), key + u'=' + expected.value(key, u"null"_qs));
    }
}

void TestRecords::reads_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("written");

    // Reals: an integer is taken as a real.
    QTest::newRow("cari borc integer") << u"cari"_qs << u"{\"borc\":150}"_qs << u"borc"_qs << u"150.0"_qs;
    QTest::newRow("stok kalan integer") << u"stok"_qs << u"{\"kalan\":12}"_qs << u"kalan"_qs << u"12.0"_qs;
    QTest::newRow("siparis toplam integer") << u"siparis"_qs << u"{\"toplam\":40}"_qs << u"toplam"_qs << u"40.0"_qs;
    QTest::newRow("siparis araToplam missing") << u"siparis"_qs << u"{}"_qs << u"araToplam"_qs << u"null"_qs;
    QTest::newRow("detay maliyet integer") << u"detay"_qs << u"{\"maliyet\":3}"_qs << u"maliyet"_qs << u"3.0"_qs;
    // Numbers sent as text.
    QTest::newRow("real as text") << u"detay"_qs << u"{\"miktar\":\" 2.5 \"}"_qs << u"miktar"_qs << u"2.5"_qs;
    QTest::newRow("real as text with comma") << u"cari"_qs << u"{\"bakiye\":\"-12,75\"}"_qs << u"bakiye"_qs << u"-12.75"_qs;
    QTest::newRow("real as unreadable text") << u"cari"_qs << u"{\"bakiye\":\"abc\"}"_qs << u"bakiye"_qs << u"null"_qs;
    QTest::newRow("always-number real unreadable") << u"detay"_qs << u"{\"miktar\":\"abc\"}"_qs << u"miktar"_qs << u"0.0"_qs;
    QTest::newRow("integer as text") << u"stok"_qs << u"{\"stokId\":\"42\"}"_qs << u"stokId"_qs << u"42"_qs;
    QTest::newRow("id as text") << u"cari"_qs << u"{\"id\":\"17\"}"_qs << u"id"_qs << u"17"_qs;
    // Integers sent as reals or truth values.
    QTest::newRow("integer as integral real") << u"detay"_qs << u"{\"satirNo\":3.0}"_qs << u"satirNo"_qs << u"3"_qs;
    QTest::newRow("integer as fraction") << u"detay"_qs << u"{\"satirNo\":3.5}"_qs << u"satirNo"_qs << u"null"_qs;
    QTest::newRow("flag as true") << u"cari"_qs << u"{\"aktif\":true}"_qs << u"aktif"_qs << u"1"_qs;
    QTest::newRow("flag as false") << u"cari"_qs << u"{\"cariEfatura\":false}"_qs << u"cariEfatura"_qs << u"0"_qs;
    QTest::newRow("large id") << u"siparis"_qs << u"{\"id\":9007199254740993}"_qs << u"id"_qs << u"9007199254740993"_qs;
    // Texts.
    QTest::newRow("text") << u"cari"_qs << u"{\"cariUnvani\":\"Öz Ticaret \\\"A\\\"\"}"_qs << u"cariUnvani"_qs
                          << u"\"Öz Ticaret \\\"A\\\"\""_qs;
    QTest::newRow("empty text stays") << u"stok"_qs << u"{\"kod\":\"\"}"_qs << u"kod"_qs << u"\"\""_qs;
    QTest::newRow("text as number") << u"cari"_qs << u"{\"cariVergiNo\":1234567890}"_qs << u"cariVergiNo"_qs
                                    << u"\"1234567890\""_qs;
    QTest::newRow("text as object") << u"cari"_qs << u"{\"cariKodu\":{}}"_qs << u"cariKodu"_qs << u"null"_qs;
    // The e-document flag: only the JSON value true is true.
    QTest::newRow("ebelge true") << u"siparis"_qs << u"{\"ebelge\":true}"_qs << u"ebelge"_qs << u"true"_qs;
    QTest::newRow("ebelge 1") << u"siparis"_qs << u"{\"ebelge\":1}"_qs << u"ebelge"_qs << u"false"_qs;
    QTest::newRow("ebelge text") << u"siparis"_qs << u"{\"ebelge\":\"true\"}"_qs << u"ebelge"_qs << u"false"_qs;
    QTest::newRow("ebelge false") << u"siparis"_qs << u"{\"ebelge\":false}"_qs << u"ebelge"_qs << u"false"_qs;
    // The account picture: Base64 in the row, bytes in the record, a list of numbers in the JSON form.
    QTest::newRow("picture base64") << u"cari"_qs << u"{\"cariResim\":\"AAH/\"}"_qs << u"cariResim"_qs << u"[0,1,255]"_qs;
    QTest::newRow("picture wrapped base64") << u"cari"_qs << u"{\"cariResim\":\"AA\\r\\nH/\"}"_qs << u"cariResim"_qs
                                            << u"[0,1,255]"_qs;
    QTest::newRow("picture missing") << u"cari"_qs << u"{}"_qs << u"cariResim"_qs << u"null"_qs;
    QTest::newRow("picture null") << u"cari"_qs << u"{\"cariResim\":null}"_qs << u"cariResim"_qs << u"null"_qs;
    QTest::newRow("picture empty") << u"cari"_qs << u"{\"cariResim\":\"\"}"_qs << u"cariResim"_qs << u"[]"_qs;
    QTest::newRow("picture not base64") << u"cari"_qs << u"{\"cariResim\":\"a*b\"}"_qs << u"cariResim"_qs << u"null"_qs;
    QTest::newRow("picture list out of range") << u"cari"_qs << u"{\"cariResim\":[1,256]}"_qs << u"cariResim"_qs << u"null"_qs;
}

void TestRecords::reads()
{
    QFETCH(QString, record);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, written);
    const Json json = readAndWrite(record, parsed(row));
    QCOMPARE(json::writeText(json.at(key.toStdString())), written);
}

void TestRecords::dates_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("local") << u"\"2024-03-07T10:15:00\""_qs << u"\"2024-03-07T10:15:00.000\""_qs;
    QTest::newRow("local with ms") << u"\"2024-03-07T10:15:00.250\""_qs << u"\"2024-03-07T10:15:00.250\""_qs;
    QTest::newRow("seven digits") << u"\"2024-03-07T10:15:00.1234567\""_qs << u"\"2024-03-07T10:15:00.123\""_qs;
    QTest::newRow("utc") << u"\"2024-03-07T10:15:00Z\""_qs << u"\"2024-03-07T10:15:00.000Z\""_qs;
    QTest::newRow("offset") << u"\"2024-03-07T10:15:00+03:00\""_qs << u"\"2024-03-07T07:15:00.000Z\""_qs;
    QTest::newRow("space") << u"\"2024-03-07 10:15:00\""_qs << u"\"2024-03-07T10:15:00.000\""_qs;
    QTest::newRow("date only") << u"\"2024-03-07\""_qs << u"\"2024-03-07T00:00:00.000\""_qs;
    QTest::newRow("unreadable") << u"\"07.03.2024\""_qs << u"null"_qs;
    QTest::newRow("empty") << u"\"\""_qs << u"null"_qs;
    QTest::newRow("number") << u"20240307"_qs << u"null"_qs;
    QTest::newRow("null") << u"null"_qs << u"null"_qs;
}

void TestRecords::dates()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    // The same reading and writing serves every date field.
    for (const auto &[record, key] : { std::pair { u"stok"_qs, "eklemeTarihi" }, std::pair { u"stok"_qs, "kayitTarihi" },
             std::pair { u"siparis"_qs, "tarih" }, std::pair { u"detay"_qs, "tarih" } }) {
        const Json json = readAndWrite(record, parsed(u"{\""_qs + QLatin1String(key) + u"\":"_qs + value + u'}'));
        QCOMPARE(json::writeText(json.at(key)), written);
    }
}

void TestRecords::localDateStaysLocal()
{
    const TblStokKart kart = TblStokKart::fromJson(parsed(u"{\"eklemeTarihi\":\"2024-03-07T10:15:00\"}"_qs));
    QVERIFY(kart.eklemeTarihi);
    QCOMPARE(kart.eklemeTarihi->timeSpec(), Qt::LocalTime);
    QCOMPARE(kart.eklemeTarihi->date(), QDate(2024, 3, 7));
    QCOMPARE(kart.eklemeTarihi->time(), QTime(10, 15));
    // 07:15 UTC in Istanbul's zone.
    QCOMPARE(kart.eklemeTarihi->toUTC().time(), QTime(7, 15));

    TblSiparis baslik;
    baslik.tarih = QDateTime(QDate(2024, 3, 7), QTime(10, 15), Qt::UTC);
    QCOMPARE(json::writeText(baslik.toJson().at("tarih")), u"\"2024-03-07T10:15:00.000Z\""_qs);
}

void TestRecords::indexer_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("cari title") << u"cari"_qs << u"{\"id\":4,\"cariUnvani\":\"Acar Ltd\"}"_qs << u"cariUnvani"_qs
                                << u"\"Acar Ltd\""_qs;
    QTest::newRow("cari id") << u"cari"_qs << u"{\"id\":4}"_qs << u"id"_qs << u"4"_qs;
    QTest::newRow("cari absent field") << u"cari"_qs << u"{\"id\":4}"_qs << u"cariAdi"_qs << u"null"_qs;
    QTest::newRow("cari no such field") << u"cari"_qs << u"{\"id\":4,\"foo\":1}"_qs << u"foo"_qs << u"null"_qs;
    QTest::newRow("cari picture") << u"cari"_qs << u"{\"cariResim\":\"AAH/\"}"_qs << u"cariResim"_qs << u"[0,1,255]"_qs;
    QTest::newRow("stok kalan") << u"stok"_qs << u"{\"kalan\":12}"_qs << u"kalan"_qs << u"12.0"_qs;
    QTest::newRow("stok date") << u"stok"_qs << u"{\"kayitTarihi\":\"2024-03-07T10:15:00\"}"_qs << u"kayitTarihi"_qs
                               << u"\"2024-03-07T10:15:00.000\""_qs;
    QTest::newRow("stok no such field") << u"stok"_qs << u"{\"stokId\":1}"_qs << u"id"_qs << u"null"_qs;
}

void TestRecords::indexer()
{
    QFETCH(QString, record);
    QFETCH(QString, row);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const std::string k = key.toStdString();
    const Json got = record == u"cari" ? TblCariKart::fromJson(parsed(row))[k] : TblStokKart::fromJson(parsed(row))[k];
    QCOMPARE(json::writeText(got), value);
}

void TestRecords::indexerMatchesJsonForm()
{
    const TblCariKart cari = TblCariKart::fromJson(parsed(QString::fromUtf8(cariRow)));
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
    geri.miktar = satir.miktar;
    QVERIFY(geri == satir);
    QCOMPARE(satir.miktar, 11.5); // the line it was called on is unchanged

    // Nothing given keeps the old values, the special code included.
    const TblSiparisDetay ayni = satir.copyWith({ .ozelKod = std::nullopt });
    QVERIFY(ayni == satir);
    QCOMPARE(ayni.ozelKod, std::optional<QString>(u"Ş10"_qs));
    QCOMPARE(json::writeText(satir.copyWith({}).toJson()), QString::fromUtf8(detayRow));
}

void TestRecords::copyWithEveryArgument()
{
    const TblSiparisDetay satir = TblSiparisDetay::fromJson(parsed(QString::fromUtf8(detayRow)));
    const TblSiparisDetay yeni = satir.copyWith({ .satirNo = 1,
        .ozelKod = u"YENI"_qs,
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
        .satirAciklamasi = u"not"_qs });
    TblSiparisDetay beklenen = satir;
    beklenen.satirNo = 1;
    beklenen.ozelKod = u"YENI"_qs;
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
    beklenen.satirAciklamasi = u"not"_qs;
    QCOMPARE(json::writeText(yeni.toJson()), json::writeText(beklenen.toJson()));
    // Discounts 4 to 6 are not among the arguments and stay.
    QCOMPARE(yeni.indirim4, satir.indirim4);
    QCOMPARE(yeni.indirim6, satir.indirim6);
}

void TestRecords::cashMovement_data()
{
    QTest::addColumn<TblKasaHareketleri>("hareket");
    QTest::addColumn<QString>("written");

    TblKasaHareketleri perakende { .id = 0,
        .fisTur = 1,
        .girisCikisTur = 0,
        .tarih = QDateTime(QDate(2024, 3, 7), QTime(10, 15)),
        .fisNo = u"a1b2c3d4"_qs,
        .belgeNo = u""_qs,
        .cariId = 0,
        .kasaId = 3,
        .ozelKod = u""_qs,
        .tutar = 100.0,
        .aciklama = u"NAKİT"_qs,
        .cafeSiparisId = 0 };
    QTest::newRow("retail, whole amount")
        << perakende
        << u"{\"id\":0,\"fisTur\":1,\"girisCikisTur\":0,\"tarih\":\"2024-03-07T10:15:00.000\",\"fisNo\":\"a1b2c3d4\","
           "\"belgeNo\":\"\",\"cariId\":0,\"kasaId\":3,\"ozelKod\":\"\",\"yetkiKod\":null,\"tutar\":100.0,"
           "\"dovizliTutar\":null,\"dovizKuru\":null,\"dovizTuru\":null,\"aciklama\":\"NAKİT\",\"kayitEden\":null,"
           "\"kayitTarihi\":null,\"degistirenId\":null,\"degistirmeTarihi\":null,\"satisElemani\":null,"
           "\"bagliFisId\":null,\"virmanKasaId\":null,\"cafeSiparisId\":0}"_qs;

    TblKasaHareketleri kafe { .id = 0,
        .fisTur = 15,
        .girisCikisTur = 0,
        .tarih = QDateTime(QDate(2024, 3, 7), QTime(10, 15, 30, 5), Qt::UTC),
        .fisNo = u"e5f6"_qs,
        .belgeNo = u""_qs,
        .cariId = 12,
        .kasaId = 2,
        .ozelKod = u"CAFE"_qs,
        .tutar = 12.5,
        .aciklama = u"KREDİ KARTI"_qs,
        .cafeSiparisId = 44 };
    QTest::newRow("restaurant card")
        << kafe
        << u"{\"id\":0,\"fisTur\":15,\"girisCikisTur\":0,\"tarih\":\"2024-03-07T10:15:30.005Z\",\"fisNo\":\"e5f6\","
           "\"belgeNo\":\"\",\"cariId\":12,\"kasaId\":2,\"ozelKod\":\"CAFE\",\"yetkiKod\":null,\"tutar\":12.5,"
           "\"dovizliTutar\":null,\"dovizKuru\":null,\"dovizTuru\":null,\"aciklama\":\"KREDİ KARTI\",\"kayitEden\":null,"
           "\"kayitTarihi\":null,\"degistirenId\":null,\"degistirmeTarihi\":null,\"satisElemani\":null,"
           "\"bagliFisId\":null,\"virmanKasaId\":null,\"cafeSiparisId\":44}"_qs;

    QTest::newRow("new, nothing set")
        << TblKasaHareketleri {}
        << u"{\"id\":null,\"fisTur\":null,\"girisCikisTur\":null,\"tarih\":null,\"fisNo\":null,\"belgeNo\":null,"
           "\"cariId\":null,\"kasaId\":null,\"ozelKod\":null,\"yetkiKod\":null,\"tutar\":null,\"dovizliTutar\":null,"
           "\"dovizKuru\":null,\"dovizTuru\":null,\"aciklama\":null,\"kayitEden\":null,\"kayitTarihi\":null,"
           "\"degistirenId\":null,\"degistirmeTarihi\":null,\"satisElemani\":null,\"bagliFisId\":null,"
           "\"virmanKasaId\":null,\"cafeSiparisId\":null}"_qs;
}

void TestRecords::cashMovement()
{
    QFETCH(TblKasaHareketleri, hareket);
    QFETCH(QString, written);
    const Json json = hareket.toJson();
    QCOMPARE(json.as_object().size(), size_t(23));
    QCOMPARE(json::writeText(json), written);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
