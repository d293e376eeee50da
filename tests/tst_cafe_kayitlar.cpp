// The restaurant records: their JSON forms, the reading of wrong kinds, the menu's matching rules and
// the default branch.

#include "library/classes/json.h"
#include "library/classes/static.h"
#include "library/models/tbl.cr.masa.h"
#include "library/models/tbl.cr.menu.h"
#include "library/models/tbl.cr.siparis.h"
#include "library/services/cafe.sube.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced without a check, so the text passed in has to be valid JSON.
Json parsed(const char *text)
{
    return *json::parse(QByteArray(text));
}

// Comparing written text instead of values makes the order of the keys and the form of a number,
// 2.0 against 2, part of what is compared.
QString written(const Json &value)
{
    return json::writeText(value);
}

// One order line with each of the 31 keys that toJson writes, in the same order. Quantities and
// amounts carry a decimal point because they come back as real numbers, and only calismaGunuTarihi
// ends in Z, so both date forms are covered. Reordering the keys breaks satirGidipGelir.
const char *const tamSatir
    = R"({"id":7,"siparisId":42,"masaId":5,"stokId":11,"birimId":1,"tarih":"2026-03-14T12:30:00.000","personelId":0,)"
      R"("miktar":2.0,"iptalMiktar":0.0,"kalanMiktar":2.0,"birimFiyat":29.166666666666668,"indirimOrani":0.0,"indirimTutari":0.0,)"
      R"("indirimAciklama":"x","kdvOrani":20.0,"kdvTutari":11.67,"netFiyat":58.33,"toplamTutar":58.33,"kdvliTutar":70.0,)"
      R"("aciklamalar":"Acılı","satirIkramIptalDurum":0,"faturalanmaDurumu":0,"faturaId":3,"faturaNo":"F1","zno":"1","zsiraNo":"2",)"
      R"("zsicilNo":"3","calismaGunuTarihi":"2026-03-14T00:00:00.000Z","satirDurumId":4,"cariId":9,"depoId":2})";

} // namespace

// Each test builds its records from small JSON texts and looks at what fromJson kept or toJson
// wrote. Only varsayilanSube touches shared state, the settings in Static, and it resets them
// before and after.
class TestCafeKayitlar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reads the full line plus two keys that are not in tamSatir, then writes it back; the output
    // must equal tamSatir and not the enlarged row.
    void satirGidipGelir()
    {
        JsonObject row = parsed(tamSatir).get_object();
        // The names are accepted on reading but are not part of the exchanged form, so they have
        // to be gone from the text compared at the end.
        row["stokKodu"] = "K01";
        row["stokAdi"] = "Kola";
        const TblCrSiparisDetay line = TblCrSiparisDetay::fromJson(row);
        QCOMPARE(line.stokKodu, u"K01"_s);
        QCOMPARE(line.stokAdi, u"Kola"_s);
        QCOMPARE(line.depoId, 2);
        // Every exchanged key in order, the zone of a UTC date kept, no client-only key.
        QCOMPARE(written(line.toJson()), written(parsed(tamSatir)));
    }

    // A line with nothing set still writes its full set of keys: id as 0 and the other thirty as
    // null.
    void bosSatirHerAnahtariYazar()
    {
        TblCrSiparisDetay line;
        line.stokKodu = u"K01"_s;
        line.stokAdi = u"Kola"_s;
        line.birimAdi = u"adet"_s;
        line.satirNo = 3;
        const JsonObject out = line.toJson().get_object();
        // The same count as in tamSatir; a new exchanged field has to be added to both.
        QCOMPARE(out.size(), size_t(31));
        QCOMPARE(out.at("id"), Json(0));
        for (const auto &member : out)
            if (member.key() != "id")
                QVERIFY2(member.value().is_null(), member.key().data());
        // These four were given values above, so their absence shows that toJson leaves them out
        // even when they are filled.
        for (const char *key : { "stokKodu", "stokAdi", "birimAdi", "satirNo" })
            QVERIFY(!out.contains(key));
    }

    // A value of the wrong kind reads as absent; what the record writes back shows it.
    void yanlisTur_data()
    {
        // Columns: the record type, the key to set, its raw JSON value, and the text expected for
        // that key after reading and writing back.
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<QString>("yazilan");
        QTest::newRow("satır: metin miktar") << "satir" << "miktar" << R"("3")" << "null";
        // A real number in this whole-number field is cut, not rounded: 2.7 becomes 2. A text such
        // as "5" is not converted and reads as absent.
        QTest::newRow("satır: kesirli stok") << "satir" << "stokId" << "2.7" << "2";
        QTest::newRow("satır: metin stok") << "satir" << "stokId" << R"("5")" << "null";
        // The id has no absent state, so a wrong kind or a missing key gives 0, where the other
        // fields of the line give null.
        QTest::newRow("satır: metin id") << "satir" << "id" << R"("x")" << "0";
        QTest::newRow("satır: id yok") << "satir" << "" << "" << "0";
        QTest::newRow("satır: tarih değil") << "satir" << "tarih" << R"("14.03.2026")" << "null";
        // Text fields are more lenient: a plain number is taken over as its text, while an object
        // still reads as absent.
        QTest::newRow("satır: sayı açıklama") << "satir" << "aciklamalar" << "5" << R"("5")";
        QTest::newRow("satır: nesne açıklama") << "satir" << "aciklamalar" << R"({"a":1})" << "null";
        QTest::newRow("satır: liste durum") << "satir" << "satirIkramIptalDurum" << "[1]" << "null";
        // A time without a zone stays without one and gains milliseconds when written.
        QTest::newRow("başlık: yerel tarih") << "baslik" << "tarih" << R"("2026-03-14T12:30:00")" << R"("2026-03-14T12:30:00.000")";
        QTest::newRow("başlık: metin toplam") << "baslik" << "toplam" << R"("10")" << "null";
        // The two fields of a table differ for the same input: 1.0 is refused for durum but taken
        // as 1 for aktiflik.
        QTest::newRow("masa: gerçel durum") << "masa" << "durum" << "1.0" << "null";
        QTest::newRow("masa: gerçel aktiflik") << "masa" << "aktiflik" << "1.0" << "1";
        QTest::newRow("masa: id yok") << "masa" << "" << "" << "0";
        QTest::newRow("masa: bölge yok") << "masa" << "masaBolge" << "null" << "null";
        // In the list record the amount and the number of open orders fall back to zero instead of
        // null, the amount as a real number.
        QTest::newRow("liste: tutar yok") << "liste" << "bekleyenTutar" << "null" << "0.0";
        QTest::newRow("liste: açık sipariş yok") << "liste" << "acikSiparisSayisi" << "null" << "0";
        QTest::newRow("liste: boş zaman") << "liste" << "sonSiparisZamani" << R"("")" << "null";
        QTest::newRow("liste: okunmaz zaman") << "liste" << "sonSiparisZamani" << R"("dün")" << "null";
        // Unlike stokId above, the menu's id does not cut a fraction: 3.5 gives 0, not 3.
        QTest::newRow("menü: kesirli id") << "menu" << "id" << "3.5" << "0";
        QTest::newRow("menü: metin fiyat") << "menu" << "urunFiyatKdvDahil" << R"("12")" << "null";
    }
    void yanlisTur()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, anahtar);
        QFETCH(QString, deger);
        QFETCH(QString, yazilan);
        JsonObject row;
        // An empty key leaves the row empty, which is how the "id yok" cases test a missing id.
        if (!anahtar.isEmpty())
            row[anahtar.toStdString()] = *json::parse(deger.toUtf8());
        Json out;
        // Any name not listed here falls through to the menu record, so a new record type needs
        // its own branch.
        if (kayit == u"satir")
            out = TblCrSiparisDetay::fromJson(row).toJson();
        else if (kayit == u"baslik")
            out = TblCrSiparis::fromJson(row).toJson();
        else if (kayit == u"masa")
            out = TblCrMasa::fromJson(row).toJson();
        else if (kayit == u"liste")
            out = EntMasaListeDetay::fromJson(row).toJson();
        else
            out = TblCrMenu::fromJson(row).toJson();
        // With no key given, the id is the field that gets checked.
        const std::string key = anahtar.isEmpty() ? "id" : anahtar.toStdString();
        QCOMPARE(written(out.get_object().at(key)), yazilan);
    }

    void anahtarSirasi_data()
    {
        QTest::addColumn<QString>("kayit");
        QTest::addColumn<QString>("anahtarlar");
        QTest::newRow("başlık") << "baslik"
                                << "id fisNo tarih siparisTuru personelId masaId genelAciklama calismaGunuTarihi eadisyonNo "
                                   "eadisyonEttn eadisyonTarihi masaDurumId cariId araToplam indirimToplam toplam kdvToplam "
                                   "netToplam depoId";
        QTest::newRow("masa") << "masa" << "id masaAdi masaBolge siralamaNo durum aktiflik depoId";
        QTest::newRow("liste") << "liste"
                               << "id masaAdi masaBolge siralamaNo durum depoId acikSiparisSayisi acikSiparisId "
                                  "bekleyenTutar sonSiparisZamani sonSiparisDk";
        QTest::newRow("menü") << "menu"
                              << "id stokId urunFiyatKdvDahil stokKdv yaziciId yaziciAdi yaziciId2 yaziciAdi2 yaziciId3 "
                                 "yaziciAdi3 aciklamaGrupId stokKodu stokAdi barkod barkodBirimId ozelKod ozelKod2 ozelKod3 "
                                 "ozellikAdi birimId birimKodu birimAciklamasi barkod2 barkod3 barkod4 barkod5 urunResimUrl";
    }
    // Default records are written, so the order seen comes from toJson itself and not from an
    // input object. Joining the keys also catches an extra or missing one.
    void anahtarSirasi()
    {
        QFETCH(QString, kayit);
        QFETCH(QString, anahtarlar);
        const Json out = kayit == u"baslik" ? TblCrSiparis().toJson()
            : kayit == u"masa"              ? TblCrMasa().toJson()
            : kayit == u"liste"             ? EntMasaListeDetay().toJson()
                                            : TblCrMenu().toJson();
        QStringList keys;
        for (const auto &member : out.get_object())
            keys.append(json::toQString(std::string_view(member.key())));
        QCOMPARE(keys.join(u' '), anahtarlar);
    }

    // The order answer uses "baslik" and "detaylar", while the envelope is written and read back
    // with "fisBaslik" and "fisDetaylar"; both readers are covered.
    void zarf()
    {
        // No "baslik": a header with id 0; no "detaylar": no lines.
        const auto bos = EntCafeSiparisveDetaylar::fromOrderAnswer(parsed(R"({"detaylar":null})"));
        QCOMPARE(bos.fisBaslik.id, 0);
        QVERIFY(bos.fisDetaylar.isEmpty());
        const auto order = EntCafeSiparisveDetaylar::fromOrderAnswer(
            parsed(R"({"baslik":{"id":42,"fisNo":"A1"},"detaylar":[{"stokId":1},{"id":8,"stokId":2}]})"));
        QCOMPARE(order.fisBaslik.id, 42);
        QCOMPARE(order.fisDetaylar.size(), 2);
        QCOMPARE(order.fisDetaylar[0].id, 0); // a line without "id" is unsaved
        QCOMPARE(order.fisDetaylar[1].id, 8);
        const JsonObject envelope = order.toJson().get_object();
        QCOMPARE(envelope.begin()->key(), "fisBaslik");
        QCOMPARE(envelope.at("fisDetaylar").get_array().size(), size_t(2));
        QCOMPARE(EntCafeSiparisveDetaylar::fromJson(envelope).fisBaslik.fisNo, u"A1"_s);
    }

    // All queries run against one item: name İskender, code K01, third barcode 86901234.
    void aramaEslesir_data()
    {
        QTest::addColumn<QString>("sorgu");
        QTest::addColumn<bool>("eslesir");
        QTest::newRow("boş") << "" << true;
        QTest::newRow("ad parçası") << "sken" << true;
        // Both İSK and ISKENDER have to find İskender, so dotted and dotless capitals must match
        // alike.
        QTest::newRow("büyük İ") << "İSK" << true;
        QTest::newRow("büyük I") << "ISKENDER" << true;
        QTest::newRow("kod") << "k0" << true;
        QTest::newRow("üçüncü barkod öneki") << "8690" << true;
        // The query is not trimmed here, so one trailing space is enough to miss the name.
        QTest::newRow("sondaki boşluk") << "iskender " << false;
        QTest::newRow("yok") << "lahmacun" << false;
    }
    void aramaEslesir()
    {
        QFETCH(QString, sorgu);
        QFETCH(bool, eslesir);
        const TblCrMenu item = TblCrMenu::fromJson(
            parsed(R"({"id":1,"stokAdi":"İskender","stokKodu":"K01","barkod3":"86901234"})"));
        QCOMPARE(item.aramaEslesir(sorgu), eslesir);
    }

    // Unlike the search, a barcode must match whole and exactly: other letter case, a prefix or a
    // leading space all fail.
    void barkodEslesir()
    {
        const TblCrMenu item = TblCrMenu::fromJson(parsed(R"({"barkod":"ABC1","barkod5":"86901234"})"));
        QVERIFY(item.barkodEslesir(u"86901234"_s));
        QVERIFY(item.barkodEslesir(u"ABC1"_s));
        QVERIFY(!item.barkodEslesir(u"abc1"_s));
        QVERIFY(!item.barkodEslesir(u"8690"_s));
        QVERIFY(!item.barkodEslesir(u" ABC1"_s));
    }

    // With no branch in the rights, tables and menu use 0 but orders use 1; once OnTanimliDepoId
    // is 3, both use 3.
    void varsayilanSube()
    {
        Static::resetToInitial();
        QCOMPARE(CafeSube::masaVeMenuSubesi(), 0);
        QCOMPARE(CafeSube::siparisSubesi(), 1);
        JsonObject islem;
        islem["OnTanimliDepoId"] = 3;
        Static::yetkiler()["IslemYetkileri"] = islem;
        QCOMPARE(CafeSube::masaVeMenuSubesi(), 3);
        QCOMPARE(CafeSube::siparisSubesi(), 3);
        // The settings are static, so the branch set above would otherwise stay for whatever runs
        // next.
        Static::resetToInitial();
    }
};

QTEST_GUILESS_MAIN(TestCafeKayitlar)
#include "tst_cafe_kayitlar.moc"
