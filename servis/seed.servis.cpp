// Service records of the demo firm: the types, a few jobs on the firm's coffee machines with their
// materials and labour, the number series of the records, and two prospects.
#include "servis/demo.store.h"
#include "servis/rows.h"

using namespace Qt::StringLiterals;

namespace servis {

// Saves service types, service records, their materials and two prospects, in that order because
// the later rows point to earlier ones by number. The records are saved with id 0 while the
// references are written as 1, 2, 3, so the seed counts on the store numbering them from 1 in the
// order of saving. Accounts, customers and stock items are referred to as well.
void servisSeed(DemoStore &s)
{
    // The series stands at the number of the last record seeded below. Adding a fourth record
    // means raising this value too, so that the two stay in step.
    s.save(u"FisNoTanim"_s,
        { { "id", 0 }, { "belgeTip", 60 }, { "baslangic", "SRV000000003" }, { "aciklama", "Servis kayıtları" },
            { "modulNo", 0 }, { "eklemeTarihi", "2024-01-02T09:00:00" } });
    // The order matters: tip in the records below is the position in this list, so 1 is the
    // repair, 2 the maintenance and 3 the installation.
    for (const char *tip : { "Arıza Onarımı", "Periyodik Bakım", "Kurulum" })
        s.save(u"ServisTip"_s, { { "id", 0 }, { "servisTipi", tip } });

    // Calling first() on an empty list is not allowed in Qt, hence the check; without accounts the
    // records get an empty name.
    const QString ekleyen = s.accounts().isEmpty() ? QString() : s.accounts().first().tamAd;
    struct K {
        const char *no, *tarih, *teslim;
        int tip, cari, durum;
        const char *marka, *model, *seri, *sikayet, *sonuc;
        double iscilik;
    };
    // Unlike the dates of the cheques and vouchers, these are fixed and do not move with the
    // store's clock. An empty last text means that no result has been written down yet, as for the
    // first and third job.
    const K kayitlar[] = {
        { "SRV000000001", "2025-03-03T10:15:00", "2025-03-07T17:00:00", 1, 6, 2, "Bosch", "TKA 6A041", "BSH-44120",
            "Cihaz ısınmıyor, su akıtıyor.", "", 350.0 },
        { "SRV000000002", "2025-03-05T09:40:00", "2025-03-06T12:00:00", 2, 4, 3, "Philips", "HD7459", "PHL-88213",
            "Yıllık bakım ve kireç temizliği.", "Kireç temizlendi, conta değişti.", 250.0 },
        { "SRV000000003", "2025-03-10T14:05:00", "2025-03-14T17:00:00", 3, 1, 1, "Arzum", "OK004 Okka", "ARZ-10311",
            "Yeni cihazın kurulumu.", "", 150.0 },
    };
    for (const K &k : kayitlar) {
        // The first list names the record's members, the second gives values for part of them;
        // plakaNo, kmDegeri and faturaNo, for instance, appear only in the first. The warranty
        // fields follow the type: an installation (tip 3) gets 1 and 1, the other types 2 and 0.
        // Each record is for stock item 10, whose name is repeated as text and has to match it.
        s.save(u"ServisKayit"_s,
            withMembers({ "id", "tarih", "tahminiTeslimTarihi", "servisNo", "servisTipId", "cariId", "musteriAciklama",
                            "musteriTelefon", "urunId", "urunAciklamasi", "plakaNo", "motorSasiNo", "ruhsatSeriNo",
                            "kmDegeri", "marka", "model", "seriNo", "garantiDurumu", "garantiBelgesi", "musteriSikayeti",
                            "fizikselKontrol", "fizikselDurumAciklama", "teslimAlanPersonelId", "durum",
                            "faturalanmaDurum", "faturaNo", "sonucAciklama", "iscilikUcreti", "adiSoyadi" },
                { { "id", 0 }, { "tarih", k.tarih }, { "tahminiTeslimTarihi", k.teslim }, { "servisNo", k.no },
                    { "servisTipId", k.tip }, { "cariId", k.cari }, { "urunId", 10 },
                    { "urunAciklamasi", "Filtre Kahve Makinesi" }, { "marka", k.marka }, { "model", k.model },
                    { "seriNo", k.seri }, { "garantiDurumu", k.tip == 3 ? 1 : 2 }, { "garantiBelgesi", k.tip == 3 ? 1 : 0 },
                    { "musteriSikayeti", k.sikayet }, { "fizikselKontrol", "Gövdede çizik yok." },
                    { "fizikselDurumAciklama", "Kullanılmış, temiz." }, { "durum", k.durum }, { "faturalanmaDurum", 0 },
                    { "sonucAciklama", textOrNull(QString::fromUtf8(k.sonuc)) }, { "iscilikUcreti", k.iscilik },
                    { "adiSoyadi", json::fromQString(ekleyen) } }));
    }
    struct M {
        int servis, stok, birim;
        double miktar, fiyat;
        int kdv;
        const char *aciklama;
    };
    // Each element names M because the type cannot be deduced from bare braces. Record 1 gets 2 x
    // 55 + 1 x 45 = 155 in materials beside its labour of 350, record 2 gets 55 + 120 = 175 beside
    // 250, and record 3 has none.
    for (const M &m : { M { 1, 7, 1, 2.0, 55.0, 20, "Kireç çözücü olarak" }, M { 1, 4, 1, 1.0, 45.0, 10, "" },
             M { 2, 7, 1, 1.0, 55.0, 20, "" }, M { 2, 9, 5, 1.0, 120.0, 20, "Temizlik bezi" } }) {
        // The amounts are not stored, only quantity, unit price and tax rate, so a line's total
        // has to be worked out by whoever reads it.
        s.save(u"ServisMalzeme"_s,
            { { "id", 0 }, { "servisId", m.servis }, { "urunId", m.stok }, { "urunBirimId", m.birim },
                { "urunSatirAciklama", m.aciklama }, { "birimFiyat", m.fiyat }, { "kdv", m.kdv }, { "miktar", m.miktar } });
    }

    // A prospect not yet taken over: kayitYapildiMi is false, and kayitTarihi is named in the
    // first list but gets no value.
    s.save(u"PotansiyelMusteri"_s,
        withMembers({ "id", "aramaMetni", "aramaTarihi", "placeId", "isyeriAdi", "isletmeDurumu", "puan",
                        "toplamDegerlendirme", "tamAdres", "plusCodeGlobal", "plusCodeBolge", "enlem", "boylam",
                        "gorunumKd", "gorunumKb", "gorunumGd", "gorunumGb", "tipler", "simdiAcikMi", "fotoReferansi",
                        "fotoGenislik", "fotoYukseklik", "ikonUrl", "ikonRenk", "ikonMaskUrl", "potansiyelMusteriId",
                        "kayitYapildiMi", "kayitTarihi", "olusturmaTarihi", "guncellemeTarihi" },
            { { "id", 0 }, { "aramaMetni", "eczane Isparta Türkiye" }, { "aramaTarihi", "2025-03-12T11:20:00.000" },
                { "placeId", "demo-pharmacy-1" }, { "isyeriAdi", "Hayat Eczanesi" }, { "isletmeDurumu", "OPERATIONAL" },
                { "puan", 3.9 }, { "toplamDegerlendirme", 19 }, { "tamAdres", "101. Sokak No: 2, Isparta, Türkiye" },
                { "enlem", 37.7613 }, { "boylam", 30.5511 }, { "tipler", "pharmacy, health, point_of_interest, establishment" },
                { "simdiAcikMi", false }, { "kayitYapildiMi", false }, { "olusturmaTarihi", "2025-03-12T11:20:00.000" } }));
    // The counterpart, already taken over, with kayitYapildiMi true and a date. Its member list is
    // shorter and leaves out coordinates, types and photo fields, so the two prospects differ in
    // shape.
    s.save(u"PotansiyelMusteri"_s,
        withMembers({ "id", "aramaMetni", "aramaTarihi", "placeId", "isyeriAdi", "isletmeDurumu", "puan",
                        "toplamDegerlendirme", "tamAdres", "kayitYapildiMi", "kayitTarihi", "olusturmaTarihi" },
            { { "id", 0 }, { "aramaMetni", "market Isparta Türkiye" }, { "aramaTarihi", "2025-03-12T11:25:00.000" },
                { "placeId", "demo-supermarket-3" }, { "isyeriAdi", "Deniz Market" }, { "isletmeDurumu", "OPERATIONAL" },
                { "puan", 4.7 }, { "toplamDegerlendirme", 33 }, { "tamAdres", "103. Sokak No: 4, Isparta, Türkiye" },
                { "kayitYapildiMi", true }, { "kayitTarihi", "2025-03-14T09:00:00.000" },
                { "olusturmaTarihi", "2025-03-12T11:25:00.000" } }));
}

} // namespace servis
