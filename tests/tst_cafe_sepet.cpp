// The table sales screen's basket without widgets: pricing, merging, options, the search, the totals,
// the save's header and the line ids a save answers.

#include "library/classes/json.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A fixed time handed to the baskets, so results don't depend on the clock; baslik() expects this
// same value in both date fields of the header.
const QDateTime kSaat(QDate(2026, 3, 14), QTime(12, 30));

// Builds a menu item from JSON text. The parse result is dereferenced without a check, so the text
// has to be valid JSON.
TblCrMenu urun(const char *text)
{
    return TblCrMenu::fromJson(*json::parse(QByteArray(text)));
}

// Builds one selectable option; ek is its surcharge with VAT included, and fields not set here
// keep their defaults.
VwCrOzellikler ozellik(qint64 id, const QString &aciklama, double ek)
{
    VwCrOzellikler o;
    o.id = id;
    o.aciklama = aciklama;
    o.ekFiyatKdvDahil = ek;
    return o;
}

// The tests lean on what these three items share and don't share. Kola and Su have the same
// category, Su and Köfte have the same second barcode, and the codes of all three contain "0".
// Changing a price, code or category here shifts expected values in several tests.
const char *const kKola = R"({"id":1,"stokId":11,"stokKodu":"K01","stokAdi":"Kola","urunFiyatKdvDahil":35,"stokKdv":20,"ozelKod":"İçecek","barkod":"869001"})";
const char *const kSu = R"({"id":2,"stokId":12,"stokKodu":"S01","stokAdi":"Su","urunFiyatKdvDahil":10,"stokKdv":10,"ozelKod":"İçecek","barkod":"869002","barkod2":"DUP"})";
const char *const kKofte = R"({"id":3,"stokId":13,"stokKodu":"Y01","stokAdi":"Köfte","urunFiyatKdvDahil":100,"stokKdv":10,"ozelKod":"Yemek","barkod2":"DUP","aciklamaGrupId":1})";

} // namespace

// Qt Test runs each private slot, and a slot with a matching _data slot once per row of its table.
// Tests that need a basket build their own, so no state passes between rows. New lines go to the
// front of detaylar(), which is why the indexes run opposite to the order of adding. detaylar()
// also gives write access, so a test that edits price fields directly must call fiyatHesapla() to
// refresh the amounts.
class TestCafeSepet : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One line priced as the screen does it, from its price including VAT.
    void fiyat_data()
    {
        QTest::addColumn<double>("fiyatKdvDahil");
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("tutar"); // discount amount, used when the rate is 0
        QTest::addColumn<int>("durum");
        QTest::addColumn<QList<double>>("beklenen"); // toplamTutar, indirimTutari, netFiyat, kdvliTutar, kdvTutari
        QTest::newRow("118 %18") << 118.0 << 18.0 << 1.0 << 0.0 << 0.0 << 0 << QList<double> { 100, 0, 100, 118, 18 };
        // Each amount is rounded from unrounded values. 100 / 1.10 * 3 is 272.727, the discount
        // 27.273 and the net 245.4545, so the net is 245.45, although 272.73 - 27.27 would give
        // 245.46.
        QTest::newRow("100 %10 x3 ind %10") << 100.0 << 10.0 << 3.0 << 10.0 << 0.0 << 0
                                            << QList<double> { 272.73, 27.27, 245.45, 270, 24.55 };
        QTest::newRow("kdv yok") << 50.0 << 0.0 << 2.0 << 0.0 << 0.0 << 0 << QList<double> { 100, 0, 100, 100, 0 };
        // A discount amount above the gross is cut down to the gross: 500 becomes 100, so the net
        // stops at 0 instead of going negative.
        QTest::newRow("tutar brutten buyuk") << 118.0 << 18.0 << 1.0 << 0.0 << 500.0 << 0 << QList<double> { 100, 100, 0, 0, 0 };
        // A complimentary line has every amount zeroed, including the discount its 10% rate would
        // give.
        QTest::newRow("ikram") << 118.0 << 18.0 << 2.0 << 10.0 << 0.0 << 1 << QList<double> { 0, 0, 0, 0, 0 };
        // Cancelling leaves the line's own amounts in place; it is the basket totals that skip the
        // line, as toplamlar() checks.
        QTest::newRow("iptal fiyatlanir") << 118.0 << 18.0 << 1.0 << 0.0 << 0.0 << 2 << QList<double> { 100, 0, 100, 118, 18 };
        // 0.125 rounds away from zero to 0.13
        QTest::newRow("yarim kurus") << 0.125 << 0.0 << 1.0 << 0.0 << 0.0 << 0 << QList<double> { 0.13, 0, 0.13, 0.13, 0 };
    }
    void fiyat()
    {
        QFETCH(double, fiyatKdvDahil);
        QFETCH(double, kdv);
        QFETCH(double, miktar);
        QFETCH(double, oran);
        QFETCH(double, tutar);
        QFETCH(int, durum);
        QFETCH(QList<double>, beklenen);
        MasaSatisSepeti s(5, kSaat);
        TblCrMenu u = urun(kKola);
        u.urunFiyatKdvDahil = fiyatKdvDahil;
        u.stokKdv = kdv;
        s.detayEkle(u);
        TblCrSiparisDetay &d = s.detaylar()[0];
        // The unit price is stored without VAT: 118 / 1.18 = 100. This holds because the rows with
        // 18% VAT all use a price of 118; a new 18% row with another price would fail here.
        if (kdv == 18.0)
            QCOMPARE(*d.birimFiyat, 100.0);
        d.miktar = miktar;
        d.indirimOrani = oran;
        d.indirimTutari = tutar;
        d.satirIkramIptalDurum = durum;
        // detayEkle() priced the line before these fields were changed, so it has to be priced
        // again before the amounts are read.
        MasaSatisSepeti::fiyatHesapla(d);
        const QList<double> got { *d.toplamTutar, *d.indirimTutari, *d.netFiyat, *d.kdvliTutar, *d.kdvTutari };
        QCOMPARE(got, beklenen);
    }

    // Complimentary lines count their quantity only; cancelled ones count nowhere; read anew each time.
    void toplamlar()
    {
        MasaSatisSepeti s(5, kSaat);
        s.detayEkle(urun(kKola)); // 35
        s.detayEkle(urun(kSu)); // 10
        s.detayEkle(urun(kSu));
        // The second Su merges into the first, leaving Su x2 at index 0 and Kola at index 1: 20 +
        // 35 = 55.
        QCOMPARE(s.detaylar().size(), 2);
        QCOMPARE(s.genelToplam(), 55.0);
        QCOMPARE(s.miktarToplam(), 3.0);
        TblCrSiparisDetay &kola = s.detaylar()[1];
        kola.satirIkramIptalDurum = 1;
        MasaSatisSepeti::fiyatHesapla(kola);
        // Kola still counts as one piece although its amounts are now 0, so the quantity stays 3
        // while the total falls to 20.
        QCOMPARE(s.miktarToplam(), 3.0);
        QCOMPARE(s.genelToplam(), 20.0);
        QCOMPARE(s.rawGenelToplam(), 20.0);
        // Cancelled without repricing, so the line still carries its 20. The totals must therefore
        // go by the status and not just add up the amounts.
        s.detaylar()[0].satirIkramIptalDurum = 2;
        QCOMPARE(s.miktarToplam(), 1.0);
        QCOMPARE(s.genelToplam(), 0.0);
        // The complimentary Kola still counts as a valid line; only the cancelled Su drops out.
        QCOMPARE(s.gecerliDetaylar().size(), 1);
        QCOMPARE(s.netToplam() + s.kdvToplam(), s.genelToplam());
    }

    // The merge rule: same stock, unsaved, normal, same option text.
    void birlestirme_data()
    {
        QTest::addColumn<qint64>("ilkId");
        QTest::addColumn<int>("ilkDurum");
        QTest::addColumn<QString>("ilkNot");
        QTest::addColumn<QString>("ikinciNot");
        QTest::addColumn<int>("satir");
        QTest::newRow("ayni") << qint64(0) << 0 << QString() << QString() << 1;
        // A line that already has an id is left as it is, so the second Kola opens a line of its
        // own.
        QTest::newRow("kaydedilmis") << qint64(7) << 0 << QString() << QString() << 2;
        QTest::newRow("baska not") << qint64(0) << 0 << u"buzsuz"_s << QString() << 2;
        QTest::newRow("ayni not") << qint64(0) << 0 << u"buzsuz"_s << u"buzsuz"_s << 1;
        QTest::newRow("ikram") << qint64(0) << 1 << QString() << QString() << 2;
        QTest::newRow("iptal") << qint64(0) << 2 << QString() << QString() << 2;
    }
    void birlestirme()
    {
        QFETCH(qint64, ilkId);
        QFETCH(int, ilkDurum);
        QFETCH(QString, ilkNot);
        QFETCH(QString, ikinciNot);
        QFETCH(int, satir);
        MasaSatisSepeti s(5, kSaat);
        // An empty note becomes no selection at all; otherwise the selection holds just the note,
        // with no options.
        const auto not_ = [](const QString &n) { return n.isEmpty() ? std::nullopt : std::optional(OzellikSecSonuc { {}, n }); };
        s.detayEkle(urun(kKola), not_(ilkNot));
        s.detaylar()[0].id = ilkId;
        s.detaylar()[0].satirIkramIptalDurum = ilkDurum;
        // With Su in front, a merge has to search past the first line, and the merged Kola is
        // expected at index 1.
        s.detayEkle(urun(kSu)); // another item in front
        s.detayEkle(urun(kKola), not_(ikinciNot));
        int kolalar = 0;
        for (const auto &d : s.detaylar())
            kolalar += d.stokId == 11;
        QCOMPARE(kolalar, satir);
        if (satir == 1) {
            QCOMPARE(s.detaylar()[1].miktar, 2.0);
            QCOMPARE(s.detaylar()[1].kdvliTutar, 70.0);
        } else {
            QCOMPARE(s.detaylar()[0].stokId, 11); // the new line goes in front
            // The line number follows the order of adding, not the position: Kola 1, Su 2, the new
            // Kola 3, though it sits at index 0.
            QCOMPARE(s.detaylar()[0].satirNo, 3);
            QCOMPARE(s.detaylar()[0].miktar, 1.0);
        }
    }

    void secenekler()
    {
        MasaSatisSepeti s(5, kSaat);
        // The second option has a blank name: it is left out of the text, but its surcharge is
        // still charged, giving 100 + 5 + 2 = 107. The first name is trimmed.
        const OzellikSecSonuc secim { { ozellik(1, u" Acılı "_s, 5), ozellik(2, u"  "_s, 2) }, u"az pişmiş"_s };
        QCOMPARE(MasaSatisSepeti::secenekMetni(secim), u"Acılı (+5,00), az pişmiş"_s);
        s.detayEkle(urun(kKofte), secim);
        // This reference points into the basket's list, so it must not be used after the next
        // detayEkle(), which inserts in front.
        const TblCrSiparisDetay &d = s.detaylar()[0];
        QCOMPARE(d.aciklamalar, u"Acılı (+5,00), az pişmiş"_s);
        QCOMPARE(*d.kdvliTutar, 107.0);
        QCOMPARE(MasaSatisSepeti::secenekMetni({}), QString());
        s.detayEkle(urun(kKofte), OzellikSecSonuc {});
        // An empty selection leaves the description unset rather than storing an empty string.
        QCOMPARE(s.detaylar()[0].aciklamalar, std::nullopt);
    }

    // Search submit: a single barcode adds; two barcodes fall to the text search; no hit; several hits.
    void arama_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("sonuc");
        QTest::addColumn<QString>("eklenen");
        QTest::addColumn<int>("gosterilen");
        QTest::newRow("barkod") << u"869001"_s << int(MasaSatisSepeti::Arama::Sonuc::ekle) << u"Kola"_s << 1;
        // The code sits on both Su and Köfte, so the barcode step can't choose one; the text
        // search then matches the same two items and shows them.
        QTest::newRow("iki barkod") << u"DUP"_s << int(MasaSatisSepeti::Arama::Sonuc::birdenFazla) << QString() << 2;
        QTest::newRow("tek ad") << u"köf"_s << int(MasaSatisSepeti::Arama::Sonuc::ekle) << u"Köfte"_s << 3;
        QTest::newRow("yok") << u"pizza"_s << int(MasaSatisSepeti::Arama::Sonuc::bulunamadi) << QString() << 3;
        // All three items match "0", so the list stays at 3 and nothing is added.
        QTest::newRow("birden fazla") << u"0"_s << int(MasaSatisSepeti::Arama::Sonuc::birdenFazla) << QString() << 3;
        QTest::newRow("kod") << u"s01"_s << int(MasaSatisSepeti::Arama::Sonuc::ekle) << u"Su"_s << 3;
    }
    void arama()
    {
        QFETCH(QString, metin);
        QFETCH(int, sonuc);
        QFETCH(QString, eklenen);
        QFETCH(int, gosterilen);
        MasaSatisSepeti s(5, kSaat);
        s.setMenu({ urun(kKola), urun(kSu), urun(kKofte) });
        // "Tümü" comes first, and İçecek is listed once although two items have it.
        QCOMPARE(s.kategoriler(), (QStringList { u"Tümü"_s, u"İçecek"_s, u"Yemek"_s }));
        s.setSeciliKategori(u"Yemek"_s);
        // Narrows the shown menu to Köfte before searching. Kola's barcode is still found outside
        // that category, and the one shown item stays as it was.
        s.stoklariFiltrele();
        const auto a = s.ara(metin);
        QCOMPARE(int(a.sonuc), sonuc);
        QCOMPARE(a.urun ? a.urun->stokAdi.value_or(QString()) : QString(), eklenen);
        // The search box is cleared after an add and also after no hit; with several hits the text
        // stays.
        QCOMPARE(a.temizle, sonuc != int(MasaSatisSepeti::Arama::Sonuc::birdenFazla));
        QCOMPARE(s.gosterilenMenu().size(), gosterilen);
        // A barcode keeps the category; the text search goes back to "Tümü".
        QCOMPARE(s.seciliKategori(), metin == u"869001"_s ? u"Yemek"_s : u"Tümü"_s);
    }

    void kategoriMenuYenilenince()
    {
        MasaSatisSepeti s(5, kSaat);
        s.setMenu({ urun(kKola), urun(kKofte) });
        s.setSeciliKategori(u"Yemek"_s);
        s.setMenu({ urun(kKofte) });
        // A menu refresh keeps the selected category as long as the new menu still has it, and
        // otherwise falls back to "Tümü".
        QCOMPARE(s.seciliKategori(), u"Yemek"_s);
        QCOMPARE(s.gosterilenMenu().size(), 1);
        s.setMenu({ urun(kKola) });
        QCOMPARE(s.seciliKategori(), u"Tümü"_s);
    }

    void baslik_data()
    {
        QTest::addColumn<QString>("not_");
        QTest::addColumn<QString>("etiket");
        QTest::addColumn<QString>("beklenen");
        // Without a payment label the note is stored untouched, spaces included. With a label it
        // is trimmed and joined after " - ", and a blank note adds no separator.
        QTest::newRow("odemesiz") << u" pencere "_s << QString() << u" pencere "_s;
        QTest::newRow("odemeli") << u" pencere "_s << u"NAKİT (Merkez)"_s << u"NAKİT (Merkez) - pencere"_s;
        QTest::newRow("odemeli notsuz") << u"  "_s << u"NAKİT (Merkez)"_s << u"NAKİT (Merkez)"_s;
    }
    void baslik()
    {
        QFETCH(QString, not_);
        QFETCH(QString, etiket);
        QFETCH(QString, beklenen);
        MasaSatisSepeti s(5, kSaat);
        s.setCariId(9);
        s.basligiHazirla(u"A-1"_s, not_, etiket, 3);
        const TblCrSiparis &b = s.siparis();
        QCOMPARE(b.genelAciklama, beklenen);
        QCOMPARE(b.masaId, 5);
        QCOMPARE(b.cariId, 9);
        QCOMPARE(b.fisNo, u"A-1"_s);
        QCOMPARE(b.tarih, kSaat);
        QCOMPARE(b.calismaGunuTarihi, kSaat);
        QCOMPARE(b.siparisTuru, 1);
        QCOMPARE(b.masaDurumId, 0);
        QCOMPARE(b.personelId, 0);
        QCOMPARE(b.depoId, 3);
    }

    // A save's answer gives each line the id of the answered line that is it, in any order; when a line
    // cannot be told apart the order is read again.
    void kayitCevabi_data()
    {
        QTest::addColumn<QList<int>>("sira"); // the basket lines the answer holds, in its order; -1 another item
        QTest::addColumn<QString>("hal");
        QTest::addColumn<bool>("eslesir");
        // The basket: Köfte with cheese, Köfte hot, Su, Kola.
        QTest::newRow("ayni sira") << QList<int> { 0, 1, 2, 3 } << QString() << true;
        QTest::newRow("ters sira") << QList<int> { 3, 2, 1, 0 } << QString() << true;
        // Both lines have the same stock, so their ids can only be told apart by the option text
        // and price.
        QTest::newRow("iki kofte yer degisti") << QList<int> { 1, 0, 2, 3 } << QString() << true;
        // Su already has id 555 and must keep it, while the other lines receive new ids.
        QTest::newRow("kayitli satir") << QList<int> { 2, 3, 1, 0 } << u"kayitli"_s << true;
        QTest::newRow("eksik") << QList<int> { 0, 1, 2 } << QString() << false;
        // The fourth answered line carries a stock the basket doesn't hold, so Kola is left
        // without a match even though the counts agree.
        QTest::newRow("baska stok") << QList<int> { 0, 1, 2, -1 } << QString() << false;
        QTest::newRow("miktar farkli") << QList<int> { 1, 0, 2, 3 } << u"miktar"_s << false;
        QTest::newRow("ayirt edilemez") << QList<int> { 0, 1, 2, 3, 4 } << u"ikiz"_s << false;
    }
    void kayitCevabi()
    {
        QFETCH(QList<int>, sira);
        QFETCH(QString, hal);
        QFETCH(bool, eslesir);
        MasaSatisSepeti s(5, kSaat);
        s.detayEkle(urun(kKola));
        s.detayEkle(urun(kSu));
        s.detayEkle(urun(kKofte), OzellikSecSonuc { { ozellik(3, u"Acılı"_s, 5) }, {} });
        s.detayEkle(urun(kKofte), OzellikSecSonuc { { ozellik(4, u"Ekstra peynir"_s, 15) }, {} });
        if (hal == u"kayitli"_s)
            s.detaylar()[2].id = 555;
        if (hal == u"ikiz"_s)
            s.detaylar().append(s.detaylar()[2]); // a second Su no field tells apart
        QVERIFY(s.kaydedilmemisDegisiklikVar());
        // A copy taken before kaydedildi() changes the lines; both the answer and the expected ids
        // are built from it.
        const QList<TblCrSiparisDetay> sepet = s.detaylar();
        // A saved line keeps its id and an unsaved line i gets 100 + i, so an id handed to the
        // wrong line shows up.
        const auto beklenen = [&](int i) { return sepet[i].id > 0 ? sepet[i].id : qint64(100 + i); };
        EntCafeSiparisveDetaylar cevap;
        cevap.fisBaslik.id = 42;
        cevap.fisBaslik.netToplam = 45;
        for (int i : sira) {
            TblCrSiparisDetay d = i >= 0 ? sepet[i] : sepet[0];
            d.id = i >= 0 ? beklenen(i) : 999;
            if (i < 0)
                d.stokId = 99;
            cevap.fisDetaylar.append(d);
        }
        if (hal == u"miktar"_s)
            cevap.fisDetaylar[0].miktar = 2;
        QCOMPARE(s.kaydedildi(cevap), eslesir);
        // The header is taken from the answer even when the lines can't be matched; in that case
        // the basket goes on reporting unsaved changes.
        QCOMPARE(s.siparis().id, 42);
        QCOMPARE(s.siparis().netToplam, 45.0);
        QCOMPARE(s.kaydedilmemisDegisiklikVar(), !eslesir);
        if (eslesir) {
            for (int i = 0; i < sepet.size(); ++i) {
                QCOMPARE(s.detaylar()[i].id, beklenen(i));
                QCOMPARE(s.detaylar()[i].siparisId.value_or(0), 42);
            }
            // A change to a saved line is a change not yet saved.
            s.detaylar()[0].aciklamalar = u"buzsuz"_s;
            QVERIFY(s.kaydedilmemisDegisiklikVar());
        }
    }

    void indirimKdvDahil_data()
    {
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<int>("durum");
        QTest::addColumn<double>("beklenen");
        // 10% of 100 is 10 without VAT, and 10 * 1.18 = 11.8 with it.
        QTest::newRow("oran") << 10.0 << 0.0 << 0 << 11.8;
        QTest::newRow("tutar") << 0.0 << 10.0 << 0 << 11.8;
        QTest::newRow("yok") << 0.0 << 0.0 << 0 << 0.0;
        // A complimentary line counts its whole price as discount: 100 * 1.18 = 118.
        QTest::newRow("ikram") << 0.0 << 0.0 << 1 << 118.0;
    }
    void indirimKdvDahil()
    {
        QFETCH(double, oran);
        QFETCH(double, tutar);
        QFETCH(int, durum);
        QFETCH(double, beklenen);
        TblCrSiparisDetay d;
        d.miktar = 1.0;
        d.birimFiyat = 100.0;
        d.kdvOrani = 18.0;
        d.indirimOrani = oran;
        d.indirimTutari = tutar;
        d.satirIkramIptalDurum = durum;
        MasaSatisSepeti::fiyatHesapla(d);
        QCOMPARE(MasaSatisSepeti::indirimKdvDahil(d), beklenen);
        // A line total above the gross of 118 would make the difference negative; the result is
        // held at 0.
        d.kdvliTutar = 500.0;
        QCOMPARE(MasaSatisSepeti::indirimKdvDahil(d), 0.0);
    }
};

// Runs without a GUI application object, so code reached from these tests must not create widgets.
// The moc include after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCafeSepet)
#include "tst_cafe_sepet.moc"
