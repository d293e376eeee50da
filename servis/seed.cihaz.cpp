// Printing and devices: the service-form design (the label page's prices are the stock area's, the printed
// vouchers the cash and bank area's).
#include "servis/demo.store.h"

using namespace Qt::StringLiterals;

namespace servis {

// Saves the HTML design of the service form as one Tasarim record; the form's values stand in it
// as names between hash signs.
void cihazSeed(DemoStore &s)
{
    // Two templates in one string, parted by ":PIM:": the page, with #kalemler# inside its
    // materials table, and a single table row with the fields of one line. The row's five cells
    // follow the order of the five header cells, so a column has to be added or moved in both. The
    // "#" header cell and the colour #999 are plain text, not fields. The u prefix and the _s
    // suffix apply to the whole run of joined literals.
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
