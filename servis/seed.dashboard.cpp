// The demo firm's figures of the overview page.
#include "servis/demo.store.h"

#include <boost/json.hpp>

using namespace Qt::StringLiterals;

namespace servis {

// Saves the overview page's figures as ready-made records: today's sales, twelve months of sales
// and purchases, the latest transactions and the best-selling products. The numbers are fixed here
// and not added up from other records, so a change to the seeded invoices or vouchers does not
// move them.
void dashboardSeed(DemoStore &s)
{
    s.save(u"DashboardOzet"_s, { { "id", 1 }, { "bugunSatis", 18425.6 } });

    const double satis[] = { 182450.0, 168920.5, 201330.0, 214870.25, 236410.0, 228905.75, 251200.0, 244680.0, 219530.5, 238760.0,
        262115.4, 174380.9 };
    const double satinalma[] = { 121300.0, 109870.0, 142650.5, 138200.0, 151940.0, 149300.25, 163480.0, 158725.0, 140210.0,
        155630.75, 171905.0, 98420.0 };
    // Months count from 1 and the arrays from 0, so ay 12 reads index 11. Both arrays need twelve
    // entries, as a shorter one would be read past its end.
    for (int ay = 1; ay <= 12; ++ay) {
        s.save(u"DashboardAylikSatis"_s, { { "ay", ay }, { "toplam", satis[ay - 1] } });
        s.save(u"DashboardAylikSatinalma"_s, { { "ay", ay }, { "toplam", satinalma[ay - 1] } });
    }

    struct Islem {
        const char *tip;
        double tutar;
        const char *unvan, *fisNo;
    };
    // The records carry no date, so the newest-first order shows just in the row order and in the
    // numbers, which fall within each prefix: STF 148, 147, 146.
    const Islem islemler[] = {
        { "Fatura", 14250.0, "Anadolu Gıda Dağıtım A.Ş.", "STF000000148" },
        { "Kasa", 3200.0, "Mehmet Yılmaz", "KAS000000092" },
        { "Banka", 25000.0, "Başkent Market Zinciri", "BNK000000057" },
        { "Fatura", 8765.4, "Akdeniz Otelcilik A.Ş.", "STF000000147" },
        { "Fatura", 12400.0, "Güneş Ambalaj San. Tic. Ltd. Şti.", "SAF000000063" },
        { "Kasa", 1850.5, "Perakende Müşteri", "KAS000000091" },
        { "Banka", 9800.0, "Ege Tarım Ürünleri Ltd. Şti.", "BNK000000056" },
        { "Fatura", 5320.75, "Karadeniz Fındık Kooperatifi", "STF000000146" },
        { "Kasa", 640.0, "Perakende Müşteri", "KAS000000090" },
        { "Fatura", 19980.0, "Çiftlik Süt Ürünleri Ltd. Şti.", "SAF000000062" },
    };
    for (const Islem &i : islemler)
        s.save(u"DashboardSonIslem"_s, { { "tip", i.tip }, { "tutar", i.tutar }, { "unvan", i.unvan }, { "fisNo", i.fisNo } });

    struct Urun {
        const char *ad;
        double miktar, tutar;
    };
    // Sorted by quantity, not by amount: 131 units for 11069.5 stand above 80 units for 20792.
    // Quantities are doubles because some goods have fractions, such as 34.5.
    const Urun urunler[] = {
        { "Maden Suyu 200 ml", 1310.0, 10480.0 },
        { "Çamaşır Suyu 4 L", 131.0, 11069.5 },
        { "Türk Kahvesi 100 g", 118.0, 6478.2 },
        { "Ayçiçek Yağı 5 L", 80.0, 20792.0 },
        { "Bulaşık Deterjanı 750 ml", 75.0, 4867.5 },
        { "Siyah Çay 1 kg", 61.0, 12139.0 },
        { "Kağıt Havlu 12'li", 41.0, 5735.9 },
        { "Beyaz Peynir Tam Yağlı", 34.5, 8262.75 },
        { "Gemlik Siyah Zeytin", 22.25, 3760.25 },
        { "Filtre Kahve Makinesi", 5.0, 7995.0 },
    };
    for (const Urun &u : urunler)
        s.save(u"DashboardEnCokSatan"_s, { { "stokAdi", u.ad }, { "toplamMiktar", u.miktar }, { "toplamTutar", u.tutar } });
}

} // namespace servis
