// Printing and devices: printed vouchers, the service-form design (the label page's prices are the stock area's).
#include "servis/demo.store.h"

using namespace Qt::StringLiterals;

namespace servis {

void cihazSeed(DemoStore &s)
{
    s.save(u"BankaFis"_s,
        {{"id", 1}, {"cariUnvani", "Anadolu Gıda Dağıtım A.Ş."}, {"cariKodu", "C0001"}, {"bankaKodu", "BNK001"},
            {"bankaAdi", "Ziraat Bankası"}, {"bankaHesapAdi", "Şirket Ana Hesabı"}, {"bankaIban", "TR330001000123456789012345"},
            {"fisTur", 4}, {"girisCikisTur", 1}, {"tarih", "2026-12-02T10:15:00"}, {"fisNo", "BNK2026000001"}, {"belgeNo", ""},
            {"cariId", 1}, {"bankaId", 1}, {"ozelKod", ""}, {"yetkiKod", ""}, {"tutar", 18500.0}, {"dovizliTutar", 0.0},
            {"dovizKuru", 1.0}, {"dovizTuru", 0}, {"aciklama", "Kasım faturası tahsilatı"}});
    s.save(u"BankaFis"_s,
        {{"id", 2}, {"cariUnvani", "Güneş Ambalaj San. Tic. Ltd. Şti."}, {"cariKodu", "C0007"}, {"bankaKodu", "BNK002"},
            {"bankaAdi", "Garanti BBVA"}, {"bankaHesapAdi", "POS Tahsilat Hesabı"}, {"fisTur", 5}, {"girisCikisTur", 2},
            {"tarih", "2026-12-08T14:40:00"}, {"fisNo", "BNK2026000002"}, {"cariId", 7}, {"bankaId", 2}, {"tutar", 7250.0},
            {"aciklama", "Ambalaj ödemesi"}});
    s.save(u"KasaFis"_s,
        {{"kasaKodu", "KSA001"}, {"kasaAciklamasi", "Merkez Kasa"}, {"cariKodu", "C0005"}, {"cariUnvani", "Mehmet Yılmaz"},
            {"id", 1}, {"fisTur", 1}, {"girisCikisTur", 1}, {"tarih", "2026-12-05T09:30:00"}, {"fisNo", "KSA2026000001"},
            {"cariId", 5}, {"kasaId", 1}, {"tutar", 1250.0}, {"aciklama", "Nakit tahsilat"}});
    s.save(u"KasaFis"_s,
        {{"kasaKodu", "KSA002"}, {"kasaAciklamasi", "Ankara Şube Kasası"}, {"id", 2}, {"fisTur", 7}, {"girisCikisTur", 2},
            {"tarih", "2026-12-10T17:05:00"}, {"fisNo", "KSA2026000002"}, {"kasaId", 2}, {"tutar", 420.0},
            {"aciklama", "Kırtasiye gideri"}});

    const QString servisFormu =
        u"<html><head><meta charset=\"utf-8\"><style>body{font-family:sans-serif;font-size:11px}"
        "table{width:100%;border-collapse:collapse}td,th{border:1px solid #999;padding:3px}</style></head><body>"
        "<table><tr><td><img src=\"#FirmaLogoUrl#\" height=\"48\"><br><b>#FirmaUnvan#</b></td>"
        "<td style=\"text-align:right\"><h2>SERVİS FORMU</h2>No: #ServisNo#<br>Kabul: #KabulTarihi#<br>"
        "Tahmini teslim: #TahminiTeslimTarihi#</td></tr></table>"
        "<p><b>#MusteriAdi#</b><br>#MusteriTelefon# #MusteriMail#<br>#MusteriAdres#</p>"
        "<p>Ürün: #UrunCinsi# #Marka# #Model# &nbsp; Seri No: #SeriNo# &nbsp; Garanti: #GarantiDurumu#</p>"
        "<p>Arıza: #ArizaAciklamasi#<br>Yapılan işlem: #YapilanIslem#<br>Teknisyen: #Teknisyen#</p>"
        "<table><tr><th>#</th><th>Malzeme</th><th>Miktar</th><th>Birim Fiyat</th><th>Tutar</th></tr>#kalemler#</table>"
        "<p style=\"text-align:right\">İşçilik: #IscilikUcreti#<br>Malzeme: #MalzemeToplami#<br>KDV: #KdvToplam#<br>"
        "<b>Genel Toplam: #GenelToplam#</b></p><p>Teslim eden ........ &nbsp; Teslim alan ........</p></body></html>:PIM:"
        "<tr><td>#SiraNo#</td><td>#StokAdi#</td><td>#StokMiktar# #BirimAdi#</td><td>#BirimFiyat#</td>"
        "<td>#SatirToplam#</td></tr>"_s;
    s.save(u"Tasarim"_s,
        {{"id", 60}, {"modul", 60}, {"fisTur", -1}, {"aciklama", "Servis Formu"}, {"aciklama2", "A4"},
            {"tasarimHtml", json::fromQString(servisFormu)}, {"genislik", 0}});
}

} // namespace servis
