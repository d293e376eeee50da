// The demo firm's settings, users, definitions, print designs and activity log.
#include "servis/demo.store.h"

#include <QBuffer>
#include <QColor>
#include <QImage>

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// A small firm logo drawn in code: a blue square with a white "V".
QString demoLogoBase64()
{
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(QColor(0x15, 0x65, 0xC0));
    // Draws 36 rows, each with two strokes six pixels wide that lean towards each other. They
    // start at x = 12 and x = 46 and end in the last row at 27 and 31, where they overlap and
    // close the point of the letter.
    for (int y = 14; y < 50; ++y) {
        // The multiplication has to come first: in integers 16 / 36 is 0, which would leave both
        // strokes upright. As written, the offset runs from 0 at y = 14 to 35 * 16 / 36 = 15 at y
        // = 49.
        const int offset = (y - 14) * 16 / 36;
        for (int w = 0; w < 6; ++w) {
            image.setPixelColor(12 + offset + w, y, Qt::white);
            image.setPixelColor(46 - offset + w, y, Qt::white);
        }
    }
    // The buffer writes into png through a pointer, so png is declared first and outlives it.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Base64 is plain ASCII, so the Latin-1 conversion loses nothing. The text is the bare data,
    // without a "data:" prefix.
    return QString::fromLatin1(png.toBase64());
}

// Saves three kinds of user: an active administrator, an active cashier with limited rights and an
// inactive one. Their manageId values are the numbers used elsewhere for a user: the stock cards
// name 1001 in ekleyen, and the log entries name 1001 and 1002.
void seedUsers(DemoStore &s)
{
    // The rights are JSON kept as text inside a string field, so a slip in the quoting would not
    // show up when compiling. The ids of the default warehouse, cash desk and bank point at the
    // first rows of seedDefinitions, and the names beside them are copies, so renaming one of
    // those rows means changing the name here as well.
    const char *demoYetki
        = R"({"SayfaYetkileri":{},"IslemYetkileri":{"OnTanimliDepoId":1,"OnTanimliDepoAdi":"Merkez Depo",)"
          R"("OnTanimliKasaId":1,"OnTanimliKasaAdi":"Merkez Kasa","OnTanimliBankaId":1,"OnTanimliBankaAdi":"Ziraat Bankası",)"
          R"("PerakendeCariHesapId":10,"PerakendeCariAdi":"Perakende Müşteri"}})";
    // The cashier is shut out of the pages listed as false and may neither delete nor see account
    // balances. The "A1" is the customer code saved in the Kodlar rows, matched as text and not by
    // id.
    const char *kasiyerYetki
        = R"({"SayfaYetkileri":{"kullanicilar":false,"ayarlar":false,"sistem_ayarlari":false,"fis_nolari":false},)"
          R"("IslemYetkileri":{"CariYetkiKodlari":"A1","StokYetkiKodlari":"","OnTanimliDepoId":1,)"
          R"("OnTanimliDepoAdi":"Merkez Depo","OnTanimliKasaId":1,"OnTanimliKasaAdi":"Merkez Kasa",)"
          R"("SilmeIzni":false,"CariBakiyeleriGorebilsin":false,"PerakendeCariHesapId":10,"PerakendeCariAdi":"Perakende Müşteri"}})";
    s.save(u"Kullanici"_s,
        { { "id", 1 }, { "adiSoyadi", "Ayşe Demir" }, { "telefon", "0532 555 10 01" }, { "mail", "demo@vorlrezed.test" },
            { "manageId", 1001 }, { "aktif", 1 }, { "admin", 1 }, { "yetkiJson", demoYetki } });
    s.save(u"Kullanici"_s,
        { { "id", 2 }, { "adiSoyadi", "Mehmet Kaya" }, { "telefon", "0533 555 20 02" }, { "mail", "kasiyer@vorlrezed.test" },
            { "manageId", 1002 }, { "aktif", 1 }, { "admin", 0 }, { "yetkiJson", kasiyerYetki } });
    // The inactive user: aktif is 0 and none of the log entries below use its number 1003.
    s.save(u"Kullanici"_s,
        { { "id", 3 }, { "adiSoyadi", "Zeynep Şahin" }, { "telefon", "0534 555 30 03" },
            { "mail", "zeynep.sahin@vorlrezed.test" }, { "manageId", 1003 }, { "aktif", 0 }, { "admin", 0 },
            { "yetkiJson", "" } });
}

// Saves the firm as a single row with id 1, holding its address, tax details, logo and settings
// together. The logo is drawn anew on each call and stored in the row as text.
void seedFirm(DemoStore &s)
{
    // Like the users' rights, the settings are JSON held as text. The three pieces are joined with
    // nothing between them, so a piece that is followed by another member has to end with its own
    // comma.
    const char *ayarlar = R"({"VeresiyeSatisYapilabilsin":true,"ResmiBelgeOndeger":false,)"
                          R"("OtomatikFisYazdirmaAktif":false,"StokNegatifSatisaKapali":false,)"
                          R"("FisYaziciLogolu":true,"AdisyonFaturalamaTuru":1})";
    s.save(u"Ayarlar"_s,
        { { "id", 1 }, { "firmaUnvan", "Vorl Rezed Gıda ve Ticaret Ltd. Şti." },
            { "firmaAciklama", "Toptan ve perakende gıda, temizlik ürünleri" },
            { "firmaAdres", "Atatürk Cad. No: 42/3 Kozyatağı Mah." }, { "firmaSehir", "İstanbul" }, { "firmaIlce", "Kadıköy" },
            { "firmaUlke", "Türkiye" }, { "firmaTel", "0216 555 01 02" }, { "firmaMail", "info@vorlrezed.test" },
            { "firmaYetkili", "Genel Müdür" }, { "firmaYetkiliAd", "Ayşe Demir" }, { "firmaVergiNo", "9876543210" },
            { "firmaVergiDairesi", "Kozyatağı" }, { "firmaMersis", "0987654321000015" }, { "firmaSicilNo", "123456-5" },
            { "firmaEfatura", 1 }, { "firmaEfaturaGb", "urn:mail:defaultgb@vorlrezed.test" },
            { "firmaEfaturaPk", "urn:mail:defaultpk@vorlrezed.test" }, { "firmaLogo", json::fromQString(demoLogoBase64()) },
            { "firmaEfaturaEntegrator", 1 }, { "firmaEfaturaKullaniciAdi", "vorldemo" }, { "firmaEfaturaSifre", "" },
            { "ayarlarJson", ayarlar }, { "sqlVersiyon", 42 } });
}

// Saves the master data that other seeds refer to by fixed number. The warehouse ids 1 to 3 are
// used by the opening stock, the purchases and till sales, and the production orders, and id 1 of
// the warehouse, cash desk and bank is the default in the users' rights. Renumbering a row here
// breaks those references without an error in this function.
void seedDefinitions(DemoStore &s)
{
    s.save(u"Depo"_s,
        { { "id", 1 }, { "depoAdi", "Merkez Depo" }, { "depoYetkili", "Hasan Çelik" }, { "depoTelefon", "0216 555 01 10" },
            { "depoMail", "depo@vorlrezed.test" }, { "depoAdresi", "Atatürk Cad. No: 42 Kozyatağı Mah." },
            { "depoIlce", "Kadıköy" }, { "depoSehir", "İstanbul" }, { "depoUlke", "Türkiye" },
            { "depoEnlemBoylam", "40.9769,29.0967" }, { "gunTarihi", "2024-01-02T00:00:00" } });
    s.save(u"Depo"_s,
        { { "id", 2 }, { "depoAdi", "Ankara Şube Deposu" }, { "depoYetkili", "Emre Aydın" }, { "depoTelefon", "0312 555 02 20" },
            { "depoMail", "ankara@vorlrezed.test" }, { "depoAdresi", "Ostim OSB 1234. Sk. No: 5" }, { "depoIlce", "Yenimahalle" },
            { "depoSehir", "Ankara" }, { "depoUlke", "Türkiye" }, { "depoEnlemBoylam", "39.9688,32.7427" },
            { "gunTarihi", "2024-01-02T00:00:00" } });
    s.save(u"Depo"_s,
        { { "id", 3 }, { "depoAdi", "İzmir Depo" }, { "depoYetkili", "Selin Koç" }, { "depoTelefon", "0232 555 03 30" },
            { "depoMail", "izmir@vorlrezed.test" }, { "depoAdresi", "Kemalpaşa Cad. No: 88" }, { "depoIlce", "Bornova" },
            { "depoSehir", "İzmir" }, { "depoUlke", "Türkiye" }, { "depoEnlemBoylam", "38.4622,27.2160" },
            { "gunTarihi", "2024-03-15T00:00:00" } });

    // bakiye is not computed but written out as borc minus alacak, here 148250 - 96310.5 =
    // 51939.5. The three numbers have to be changed together, and the same holds for the bank
    // rows.
    s.save(u"Kasa"_s,
        { { "id", 1 }, { "kasaKodu", "KSA001" }, { "kasaAciklamasi", "Merkez Kasa" }, { "aktif", 1 }, { "borc", 148250.0 },
            { "alacak", 96310.5 }, { "bakiye", 51939.5 } });
    s.save(u"Kasa"_s,
        { { "id", 2 }, { "kasaKodu", "KSA002" }, { "kasaAciklamasi", "Ankara Şube Kasası" }, { "aktif", 1 }, { "borc", 32400.0 },
            { "alacak", 28150.0 }, { "bakiye", 4250.0 } });
    // The inactive cash desk, with its three amounts at zero.
    s.save(u"Kasa"_s,
        { { "id", 3 }, { "kasaKodu", "KSA003" }, { "kasaAciklamasi", "Döviz Kasası" }, { "aktif", 0 }, { "borc", 0.0 },
            { "alacak", 0.0 }, { "bakiye", 0.0 } });

    s.save(u"Banka"_s,
        { { "id", 1 }, { "bankaKodu", "BNK001" }, { "bankaAdi", "Ziraat Bankası" }, { "bankaHesapAdi", "Şirket Ana Hesabı" },
            { "bankaIban", "TR330001000123456789012345" }, { "bankaHesapTipi", 1 }, { "bankaOzelKod", "" },
            { "bankaYetkiKod", "" }, { "aktif", 1 }, { "bankaHesapAcilisTarihi", "2022-02-01T00:00:00" }, { "borc", 412500.0 },
            { "alacak", 287640.25 }, { "bakiye", 124859.75 } });
    s.save(u"Banka"_s,
        { { "id", 2 }, { "bankaKodu", "BNK002" }, { "bankaAdi", "Garanti BBVA" }, { "bankaHesapAdi", "POS Tahsilat Hesabı" },
            { "bankaIban", "TR560006200012340006298765" }, { "bankaHesapTipi", 1 }, { "bankaOzelKod", "POS" },
            { "bankaYetkiKod", "" }, { "aktif", 1 }, { "bankaHesapAcilisTarihi", "2022-06-15T00:00:00" }, { "borc", 98200.0 },
            { "alacak", 45100.0 }, { "bakiye", 53100.0 } });
    // The loan account has only a credit side, so its balance is negative: 0 - 150000 = -150000.
    // It is also the one bank row with a bankaHesapTipi other than 1.
    s.save(u"Banka"_s,
        { { "id", 3 }, { "bankaKodu", "BNK003" }, { "bankaAdi", "Türkiye İş Bankası" }, { "bankaHesapAdi", "Kredi Hesabı" },
            { "bankaIban", "TR640006400000112340098765" }, { "bankaHesapTipi", 3 }, { "bankaOzelKod", "" },
            { "bankaYetkiKod", "" }, { "aktif", 1 }, { "bankaHesapAcilisTarihi", "2023-09-01T00:00:00" }, { "borc", 0.0 },
            { "alacak", 150000.0 }, { "bakiye", -150000.0 } });

    // For carriers the tax number is text while postaKodu is a number, so a postcode that starts
    // with a zero could not keep it.
    s.save(u"Tasiyici"_s,
        { { "id", 1 }, { "kodu", "TSY001" }, { "aciklamasi", "Yurtiçi Kargo" }, { "ad", "Burak" }, { "soyad", "Öztürk" },
            { "adresi", "Kozyatağı Mah. Kargo Sk. No: 3" }, { "il", "İstanbul" }, { "ilce", "Kadıköy" }, { "ulke", "Türkiye" },
            { "vergiDairesi", "Kadıköy" }, { "vergiNo", "1112223334" }, { "tcNo", "" }, { "postaKodu", 34742 } });
    s.save(u"Tasiyici"_s,
        { { "id", 2 }, { "kodu", "TSY002" }, { "aciklamasi", "Aras Kargo" }, { "ad", "Gökhan" }, { "soyad", "Arslan" },
            { "adresi", "Rüzgarlıbahçe Mah. No: 11" }, { "il", "İstanbul" }, { "ilce", "Beykoz" }, { "ulke", "Türkiye" },
            { "vergiDairesi", "Beykoz" }, { "vergiNo", "5556667778" }, { "tcNo", "" }, { "postaKodu", 34805 } });

    // tip and fisTur together sort the codes into groups. In these rows tip 3 holds the codes used
    // for rights, and the descriptions show fisTur 1 for customers and 2 for stock.
    struct K {
        int id, tip, fisTur;
        const char *kod, *aciklama;
    };
    // Stock cards carry the code itself, not the id: S1 and S2 stand in their yetkiKodu, and
    // KAHVALTI, SICAK, TEMIZLIK and ICECEK in their ozelKod. Renaming a code here therefore means
    // renaming it on the cards too.
    for (const K &k : { K { 1, 3, 1, "A1", "Merkez müşterileri" }, K { 2, 3, 1, "A2", "Şube müşterileri" },
             K { 3, 3, 2, "S1", "Gıda ürünleri" }, K { 4, 3, 2, "S2", "Temizlik ve ev" },
             K { 5, 1, 1, "TOPTAN", "Toptan müşteri" }, K { 6, 1, 1, "PERAKENDE", "Perakende müşteri" },
             K { 7, 2, 1, "BAYI", "Bayiler" }, K { 8, 2, 2, "ICECEK", "İçecekler" }, K { 9, 4, 2, "KAHVALTI", "Kahvaltılık" },
             K { 10, 4, 2, "SICAK", "Sıcak içecekler" }, K { 11, 4, 2, "TEMIZLIK", "Temizlik" },
             K { 12, 1, 3, "ACIL", "Acil teslimat" } }) {
        s.save(u"Kodlar"_s,
            { { "id", k.id }, { "tip", k.tip }, { "fisTur", k.fisTur }, { "kod", k.kod }, { "aciklama", k.aciklama } });
    }

    // baslangic is the starting number of a series, three letters followed by nine digits, twelve
    // characters in each row.
    struct F {
        int id, belgeTip;
        const char *baslangic, *aciklama;
        int modulNo;
    };
    // belgeTip alone does not pick one row: 1 belongs to both the sales invoices and the retail
    // invoices, which differ by modulNo, 0 against 7. The retail receipt design below has modul 7
    // as well.
    for (const F &f : { F { 1, 1, "STF000000000", "Satış faturaları", 0 }, F { 2, 2, "SAF000000000", "Satınalma faturaları", 0 },
             F { 3, 3, "CKS000000000", "Çek ve senetler", 0 }, F { 4, 4, "KAS000000000", "Kasa işlemleri", 0 },
             F { 5, 5, "BNK000000000", "Banka işlemleri", 0 }, F { 6, 6, "STK000000000", "Stok fişleri", 0 },
             F { 7, 7, "SIP000000000", "Siparişler", 0 }, F { 8, 8, "IRS000000000", "İrsaliyeler", 0 },
             F { 9, 1, "PRK000000000", "Perakende satış faturaları", 7 } }) {
        s.save(u"FisNoTanim"_s,
            { { "id", f.id }, { "belgeTip", f.belgeTip }, { "baslangic", f.baslangic }, { "aciklama", f.aciklama },
                { "modulNo", f.modulNo }, { "eklemeTarihi", "2024-01-02T09:00:00" } });
    }
}

// Builds one string out of two parts: the whole page, then the marker ":PIM:", then the markup of
// a single document line. The page keeps #kalemler# where the lines belong, and the names between
// # signs stay in the text as placeholders. Only the title, the column heads and the line markup
// are filled in here.
QString documentDesign(const QString &title, const QString &lineColumns, const QString &lineTemplate)
{
    // Neighbouring literals are joined before the u prefix and the _s suffix apply, so one of each
    // covers the whole run. That is why the suffix stands on the last piece alone.
    return u"<html><head><meta charset=\"utf-8\"><style>body{font-family:sans-serif;font-size:11px}"
           "table{width:100%;border-collapse:collapse}td,th{border:1px solid #999;padding:3px}</style></head><body>"
           "<table><tr><td><img src=\"#FirmaLogoUrl#\" height=\"48\"><br><b>#FirmaUnvan#</b></td>"
           "<td style=\"text-align:right\"><h2>"_s
        + title
        + u"</h2>No: #FisNo#<br>Tarih: #Tarih#</td></tr></table>"
          "<p><b>#CariUnvani#</b> (#CariKodu#)<br>#Adres1# #Ilce#/#Sehir#<br>V.D.: #FirmaVd# V.N.: #FirmaVn#</p>"
          "<table><tr>"_s
        + lineColumns
        + u"</tr>#kalemler#</table>"
          "<p style=\"text-align:right\">Ara Toplam: #AraToplam#<br>KDV: #KdvToplam#<br><b>Toplam: #Toplam#</b></p>"
          "<p>#Aciklama#</p><p>Düzenleyen: #Ekleyen#</p></body></html>:PIM:"_s
        + lineTemplate;
}

// Saves eight designs made from three layouts: the A4 document from documentDesign, a voucher
// without lines and a narrow receipt. Editing a layout changes each design built on it.
void seedDesigns(DemoStore &s)
{
    // These eight heads and the eight cells of the line below are matched by position alone.
    // Adding or moving a column in one of them needs the same change in the other, or the values
    // end up under the wrong head.
    const QString columns = u"<th>#</th><th>Stok Kodu</th><th>Stok Adı</th><th>Miktar</th><th>Birim</th>"
                            "<th>Birim Fiyat</th><th>KDV %</th><th>Tutar</th>"_s;
    const QString line = u"<tr><td>#SiraNo#</td><td>#StokKodu#</td><td>#StokAdi#</td><td>#StokMiktar#</td>"
                         "<td>#BirimAdi#</td><td>#BirimFiyat#</td><td>#KdvOrani#</td><td>#SatirToplam#</td></tr>"_s;
    // %1 takes the heading through arg(), once for each voucher. This layout has no line table, so
    // it has neither #kalemler# nor the ":PIM:" part.
    const QString voucher = u"<html><head><meta charset=\"utf-8\"></head><body><img src=\"#FirmaLogoUrl#\" height=\"40\">"
                            "<h3>#FirmaUnvan#</h3><h2>%1</h2><p>No: #FisNo# &nbsp; Tarih: #Tarih#</p>"
                            "<p>Cari: #CariUnvani#</p><p>Tutar: <b>#Tutar#</b></p><p>Açıklama: #Aciklama#</p>"
                            "<p>Teslim eden ........ &nbsp; Teslim alan ........</p></body></html>"_s;
    // Carries its own line markup after ":PIM:", with three cells instead of eight. The body is 72
    // mm wide, which leaves 8 mm of the 80 mm roll for the margins.
    const QString receipt = u"<html><head><meta charset=\"utf-8\"><style>body{font-family:monospace;font-size:10px;"
                            "width:72mm}</style></head><body><center><b>#FirmaUnvan#</b><br>#Tarih#<br>Fiş: #FisNo#"
                            "</center><hr><table>#kalemler#</table><hr><b>TOPLAM: #Toplam#</b><br>KDV: #KdvToplam#"
                            "<br><center>Bizi tercih ettiğiniz için teşekkürler</center></body></html>:PIM:"
                            "<tr><td>#StokAdi#</td><td>#StokMiktar# x #BirimFiyat#</td><td>#SatirToplam#</td></tr>"_s;
    // html is a QString and not a char pointer like the other texts, because it is put together at
    // run time and the row has to keep it alive.
    struct D {
        int id, modul, fisTur;
        const char *aciklama, *aciklama2;
        QString html;
        int genislik;
    };
    // Invoices have two designs under modul 3, the A4 sheet and the 80 mm roll, so modul alone
    // does not identify a row. genislik is 80 on the two roll designs and 0 on the others.
    const D rows[] = {
        { 1, 1, -1, "Sipariş Formu", "A4", documentDesign(u"SİPARİŞ FORMU"_s, columns, line), 0 },
        { 2, 2, -1, "Sevk İrsaliyesi", "A4", documentDesign(u"SEVK İRSALİYESİ"_s, columns, line), 0 },
        { 3, 3, -1, "Fatura A4", "Standart fatura", documentDesign(u"FATURA"_s, columns, line), 0 },
        { 4, 3, 80, "Fatura 80 mm", "Rulo kağıt", receipt, 80 },
        { 5, 4, -1, "Banka Fişi", "", voucher.arg(u"BANKA FİŞİ"_s), 0 },
        { 6, 5, -1, "Kasa Tahsilat Makbuzu", "", voucher.arg(u"TAHSİLAT MAKBUZU"_s), 0 },
        { 7, 6, -1, "Çek / Senet Bordrosu", "", voucher.arg(u"ÇEK / SENET BORDROSU"_s), 0 },
        { 8, 7, 80, "Perakende Fiş 80 mm", "", receipt, 80 },
    };
    for (const D &d : rows) {
        s.save(u"Tasarim"_s,
            { { "id", d.id }, { "modul", d.modul }, { "fisTur", d.fisTur }, { "aciklama", d.aciklama },
                { "aciklama2", d.aciklama2 }, { "tasarimHtml", json::fromQString(d.html) }, { "genislik", d.genislik } });
    }
}

// Saves the general log, with ids counted from 1 and the oldest entries first.
void seedLog(DemoStore &s)
{
    struct L {
        int tip;
        const char *aciklama;
        int kullanici;
        int gunOnce;
    };
    const QDateTime now = s.now();
    int id = 1;
    // logTipi follows the kind of event: 0 for a login, 1 for changed settings, 12 for a deletion
    // and 99 for the end of the day. The restaurant log below also uses 12 for a deletion and 99
    // for the start of its day.
    for (const L &l : { L { 0, "Sisteme giriş yapıldı.", 1001, 3 }, L { 1, "Firma ayarları güncellendi.", 1001, 3 },
             L { 12, "Stok kartı silindi: STK0011 Deneme Ürünü", 1001, 2 }, L { 0, "Sisteme giriş yapıldı.", 1002, 1 },
             L { 99, "Gün sonu alındı.", 1002, 1 } }) {
        // The user's name is stored in the entry next to the number. If the account is not found,
        // the name is left empty and the entry is still saved.
        const auto account = s.account(l.kullanici);
        // The date keeps the time of day of seeding. Entries with the same gunOnce, such as the
        // first two, therefore get the same timestamp, and the id is what tells their order.
        s.save(u"Log"_s,
            { { "id", id++ }, { "tarih", json::fromQString(now.addDays(-l.gunOnce).toString(Qt::ISODate)) }, { "logTipi", l.tip },
                { "logAciklama", l.aciklama }, { "kullaniciId", l.kullanici },
                { "kullaniciAdi", json::fromQString(account ? account->tamAd : QString()) }, { "cariId", 0 },
                { "kategori", "" } });
    }
}

// Entries of the restaurant log (category "cafe"), in the last day and a half.
void seedCafeLog(DemoStore &store)
{
    struct L {
        int tip;
        const char *aciklama;
        // Hours back from now, not days as in seedLog.
        int saatOnce;
    };
    const QDateTime now = store.now();
    const auto hesap = store.account(1002);
    // The entries run from 30 hours back to 3 hours back, and all five belong to user 1002, so the
    // account is looked up once before the loop.
    for (const L &l : { L { 99, "Gün başı yapıldı.", 30 }, L { 10, "Masa 4 adisyonu kapatıldı: 842,50 TL", 26 },
             L { 11, "Masa 2: 1 x Türk Kahvesi iptal edildi.", 25 }, L { 12, "Masa 7 siparişi silindi.", 5 },
             L { 10, "Masa 1 adisyonu kapatıldı: 315,00 TL", 3 } }) {
        JsonObject row;
        // Each of the five rows passes id 0, whereas seedLog counts its own ids.
        row["id"] = 0;
        // addSecs takes seconds: 30 hours back is -108000.
        row["tarih"] = json::fromQString(now.addSecs(-3600 * l.saatOnce).toString(Qt::ISODate));
        row["logTipi"] = l.tip;
        row["logAciklama"] = l.aciklama;
        row["kullaniciId"] = 1002;
        row["kullaniciAdi"] = json::fromQString(hesap ? hesap->tamAd : QString());
        row["cariId"] = 0;
        row["kategori"] = "cafe";
        store.save(u"Log"_s, row);
    }
}

} // namespace

// Runs the parts in a fixed order. The users come before both logs, since those look up accounts
// 1001 and 1002 for the names they store.
void tanimlarSeed(DemoStore &s)
{
    seedFirm(s);
    seedUsers(s);
    seedDefinitions(s);
    seedDesigns(s);
    seedLog(s);
    seedCafeLog(s);
}

} // namespace servis
