// The demo restaurant: tables of two branches, a menu with categories, barcodes, option groups and
// printers, and two open orders in the main branch.
#include "servis/cafe.demo.h"
#include "servis/demo.store.h"
#include "servis/rows.h"

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Saves a table as free (durum 0); siparis() later sets the state of the tables it opens an order
// on. A null bolge is stored as JSON null and an empty one as an empty text, so the two ways of
// having no area both occur in the data.
void masa(DemoStore &s, qint64 id, const char *ad, const char *bolge, qint64 sira, qint64 depo)
{
    s.save(u"CrMasa"_s,
        withMembers({ "id", "masaAdi", "masaBolge", "siralamaNo", "durum", "aktiflik", "depoId" },
            { { "id", id }, { "masaAdi", ad }, { "masaBolge", bolge ? Json(bolge) : Json(nullptr) }, { "siralamaNo", sira }, { "durum", 0 },
                { "aktiflik", 1 }, { "depoId", depo } }));
}

// A dish or drink of the menu. The ids must run from 1 without gaps in the order of kMenu, because
// siparis() and odenmis() find an item as kMenu[urun - 1]. The stock id is 100 + id in the menu
// rows and in the order lines alike, so both places have to change together.
struct Urun {
    qint64 id;
    const char *kod;
    const char *ad;
    double fiyat; // VAT included
    int kdv;
    const char *kategori;
    const char *barkod;
    qint64 grup; // option group, 0 none
    qint64 yazici;
};

constexpr Urun kMenu[] = {
    { 1, "K01", "Kola", 35, 20, "İçecekler", "8690000000011", 0, 2 },
    { 2, "K02", "Su", 10, 10, "İçecekler", "8690000000028", 0, 2 },
    { 3, "K03", "Türk Kahvesi", 60, 10, "İçecekler", "8690000000035", 2, 2 },
    { 4, "Y01", "Izgara Köfte", 220, 10, "Ana Yemekler", "8690000000042", 1, 1 },
    { 5, "Y02", "Tavuk Şiş", 190, 10, "Ana Yemekler", "8690000000059", 1, 1 },
    { 6, "Y03", "Mercimek Çorbası", 80, 10, "Çorbalar", "8690000000066", 0, 1 },
    { 7, "T01", "Künefe", 150, 10, "Tatlılar", "8690000000073", 0, 1 },
    { 8, "T02", "Sütlaç", 90, 10, "Tatlılar", "8690000000080", 0, 1 },
};

// A printer row. Its id is what Urun::yazici refers to, and menu() writes the names of printers 1
// and 2 itself, so renaming one here means renaming it there.
struct Yazici {
    qint64 id;
    const char *ad;
    const char *ip;
    const char *bolum;
    int tur; // 1 bill printer
};

constexpr Yazici kYazicilar[] = {
    { 1, "Mutfak", "127.0.0.21", "Izgara", 0 },
    { 2, "Bar", "127.0.0.22", "Bar", 0 },
    { 3, "Kasa", "127.0.0.23", "", 1 },
};

// Saves one item for one branch. The row id is passed in because the same item appears once per
// branch, while stokId stays the same in each. Members without a value here, such as the second
// and third printer, are filled with null by withMembers(); depoId is not among the listed keys
// and so ends up last.
void menu(DemoStore &s, const Urun &u, qint64 depo, qint64 id)
{
    // Any printer other than 1 is named "Bar", so an item sent to a third printer needs a case of
    // its own.
    const QString yazici = u.yazici == 1 ? u"Mutfak"_s : u"Bar"_s;
    s.save(u"CrMenu"_s,
        withMembers({ "id", "stokId", "urunFiyatKdvDahil", "stokKdv", "yaziciId", "yaziciAdi", "yaziciId2", "yaziciAdi2", "yaziciId3",
                        "yaziciAdi3", "aciklamaGrupId", "stokKodu", "stokAdi", "barkod", "barkodBirimId", "ozelKod", "ozelKod2", "ozelKod3",
                        "ozellikAdi", "birimId", "birimKodu", "birimAciklamasi", "barkod2", "barkod3", "barkod4", "barkod5", "urunResimUrl" },
            { { "id", id }, { "stokId", 100 + u.id }, { "urunFiyatKdvDahil", u.fiyat }, { "stokKdv", u.kdv }, { "yaziciId", u.yazici },
                { "yaziciAdi", json::fromQString(yazici) }, { "aciklamaGrupId", u.grup }, { "stokKodu", u.kod }, { "stokAdi", u.ad },
                { "barkod", u.barkod }, { "ozelKod", u.kategori }, { "birimId", 1 }, { "birimKodu", "ADET" },
                { "birimAciklamasi", "Adet" }, { "depoId", depo },
                { "urunResimUrl", u.id <= 2 ? Json(json::fromQString(u"/CafeRestorant/MenuResmi/"_s + QString::number(u.id))) : Json(nullptr) } }));
}

// Saves one option. The number in grup ties it to the menu items with the same aciklamaGrupId,
// while grupAdi only divides the options inside that group: group 1 holds both "Pişirme" and
// "Ekstra". ekFiyat is the surcharge, VAT included, and 0 for a free choice.
void ozellik(DemoStore &s, qint64 id, qint64 grup, const char *grupAdi, const char *aciklama, double ekFiyat, int sira)
{
    s.save(u"CrOzellik"_s,
        { { "id", id }, { "aciklamaGrupId", grup }, { "siparisGrupAdi", grupAdi }, { "aciklama", aciklama },
            { "ekFiyatKdvDahil", ekFiyat }, { "secimDurumu", 0 }, { "siralama", sira } });
}

// A line priced as the floor prices it: the price includes VAT.
JsonObject satir(const Urun &u, double miktar)
{
    // The unit price stays unrounded, and the VAT is taken from the rounded line total. Two of
    // item 1 (35 at 20%) give 29.1667 a piece, 58.33 net, 11.67 VAT and 70.00 in all; with the
    // unit price rounded to 29.17 first, the line would come to 70.01.
    const double birim = u.fiyat / (1 + u.kdv / 100.0);
    const double toplam = round2(miktar * birim);
    const double kdv = round2(toplam * u.kdv / 100.0);
    return { { "id", 0 }, { "stokId", 100 + u.id }, { "birimId", 1 }, { "miktar", miktar }, { "birimFiyat", birim },
        { "indirimOrani", 0 }, { "indirimTutari", 0 }, { "kdvOrani", u.kdv }, { "kdvTutari", kdv }, { "netFiyat", toplam },
        { "toplamTutar", toplam }, { "kdvliTutar", round2(toplam + kdv) }, { "aciklamalar", "" }, { "satirIkramIptalDurum", 0 },
        { "faturalanmaDurumu", 0 }, { "depoId", 1 }, { "stokKodu", u.kod }, { "stokAdi", u.ad } };
}

// Saves an open order with its lines and marks its table as taken. The order's totals are summed
// from the lines' rounded amounts, so they agree with them: order 1 has 440 + 70 + 80 = 590 with
// VAT, made of 531.06 net and 58.94 VAT. The branch is fixed to 1, so masaId has to be a table of
// the main branch.
void siparis(DemoStore &s, qint64 id, qint64 masaId, int dakikaOnce, std::initializer_list<std::pair<int, double>> kalemler)
{
    const QString tarih = s.now().addSecs(-60 * dakikaOnce).toString(Qt::ISODate);
    double net = 0, toplam = 0, kdv = 0;
    JsonArray satirlar;
    for (const auto &[urun, miktar] : kalemler) {
        JsonObject l = satir(kMenu[urun - 1], miktar);
        l["siparisId"] = id;
        l["masaId"] = masaId;
        l["tarih"] = json::fromQString(tarih);
        net += realIn(l, "kdvliTutar");
        toplam += realIn(l, "netFiyat");
        kdv += realIn(l, "kdvTutari");
        satirlar.push_back(l);
    }
    s.save(u"CrSiparis"_s,
        { { "id", id }, { "fisNo", json::fromQString(u"AD%1"_s.arg(id, 6, 10, QChar(u'0'))) }, { "tarih", json::fromQString(tarih) },
            { "siparisTuru", 1 }, { "personelId", 0 }, { "masaId", masaId }, { "genelAciklama", nullptr },
            { "calismaGunuTarihi", "2024-01-02T00:00:00" }, { "masaDurumId", 0 }, { "cariId", 0 }, { "araToplam", round2(toplam) },
            { "indirimToplam", 0 }, { "toplam", round2(toplam) }, { "kdvToplam", round2(kdv) }, { "netToplam", round2(net) },
            { "depoId", 1 }, { "kapali", false } });
    for (const Json &l : satirlar)
        s.save(u"CrSiparisDetay"_s, l.as_object());
    // Changes the stored row in place, so the table must have been saved before; for an unknown
    // table the order is kept and no state is set.
    if (JsonObject *m = s.find(u"CrMasa"_s, masaId))
        (*m)["durum"] = 1;
}

} // namespace

void cafeSeed(DemoStore &s)
{
    // Main branch (1): a garden, a hall and two tables without an area; Ankara (2): a hall.
    masa(s, 1, "Bahçe 1", "Bahçe", 1, 1);
    masa(s, 2, "Bahçe 2", "Bahçe", 2, 1);
    masa(s, 3, "Bahçe 3", "Bahçe", 3, 1);
    masa(s, 4, "Salon 1", "Salon", 4, 1);
    masa(s, 5, "Salon 2", "Salon", 5, 1);
    masa(s, 6, "Salon 3", "Salon", 6, 1);
    masa(s, 7, "Bar 1", nullptr, 7, 1);
    masa(s, 8, "Bar 2", "", 8, 1);
    masa(s, 9, "Teras 1", "Teras", 9, 1);
    // The sort number starts again at 1 for the second branch, while the ids stay unique across
    // both.
    masa(s, 20, "Ankara Salon 1", "Salon", 1, 2);
    masa(s, 21, "Ankara Salon 2", "Salon", 2, 2);

    // One counter runs through both branches: the main branch gets menu rows 1 to 8 and Ankara,
    // with the first four items only, rows 9 to 12.
    qint64 id = 1;
    for (const Urun &u : kMenu)
        menu(s, u, 1, id++);
    for (const Urun &u : kMenu)
        if (u.id <= 4)
            menu(s, u, 2, id++);

    ozellik(s, 1, 1, "Pişirme", "Az pişmiş", 0, 1);
    ozellik(s, 2, 1, "Pişirme", "İyi pişmiş", 0, 2);
    ozellik(s, 3, 1, "Ekstra", "Acılı", 5, 3);
    ozellik(s, 4, 1, "Ekstra", "Ekstra peynir", 15, 4);
    ozellik(s, 5, 2, "Şeker", "Sade", 0, 1);
    ozellik(s, 6, 2, "Şeker", "Orta", 0, 2);
    ozellik(s, 7, 2, "Şeker", "Şekerli", 0, 3);

    // Kitchen printers and the bill printer, each a printer stand-in on its own loopback address.
    for (const auto &[id, ad, ip, bolum, tur] : kYazicilar)
        s.save(u"CrYazici"_s,
            withMembers({ "id", "yaziciAdi", "yaziciIp", "bolum", "yaziciTuru", "depoId" },
                { { "id", id }, { "yaziciAdi", ad }, { "yaziciIp", ip }, { "bolum", bolum }, { "yaziciTuru", tur }, { "depoId", 1 } }));

    // Open orders: "Bahçe 2" for 75 minutes, "Salon 1" for 20.
    siparis(s, 1, 2, 75, { { 4, 2 }, { 1, 2 }, { 6, 1 } });
    siparis(s, 2, 4, 20, { { 3, 2 }, { 7, 1 } });
}

namespace {

// A paid bill: the order closed, its lines, and the collection of its kind ("NAKİT", "KREDİ KARTI";
// "VERESİYE" has none).
void odenmis(DemoStore &s, qint64 id, qint64 masaId, int gunOnce, const char *odeme, qint64 cariId,
    std::initializer_list<std::pair<int, double>> kalemler)
{
    const QString tarih = QDateTime(s.now().date().addDays(-gunOnce), QTime(13, 15)).toString(Qt::ISODate);
    double net = 0, toplam = 0, kdv = 0;
    // Asked for once and then counted up by hand, so the lines of a bill get consecutive ids.
    qint64 satirId = s.nextId(u"CrSiparisDetay"_s);
    for (const auto &[urun, miktar] : kalemler) {
        JsonObject l = satir(kMenu[urun - 1], miktar);
        l["id"] = satirId++;
        l["siparisId"] = id;
        l["masaId"] = masaId;
        l["tarih"] = json::fromQString(tarih);
        net += realIn(l, "kdvliTutar");
        toplam += realIn(l, "netFiyat");
        kdv += realIn(l, "kdvTutari");
        s.save(u"CrSiparisDetay"_s, l);
    }
    // Falls back to 0 when there are no accounts yet.
    const qint64 personel = s.accounts().isEmpty() ? 0 : s.accounts().front().id;
    s.save(u"CrSiparis"_s,
        { { "id", id }, { "fisNo", json::fromQString(u"AD%1"_s.arg(id, 6, 10, QChar(u'0'))) }, { "tarih", json::fromQString(tarih) },
            { "siparisTuru", 1 }, { "personelId", personel }, { "masaId", masaId }, { "genelAciklama", odeme },
            { "calismaGunuTarihi", json::fromQString(tarih) }, { "masaDurumId", 0 }, { "cariId", cariId }, { "araToplam", round2(toplam) },
            { "indirimToplam", 0 }, { "toplam", round2(toplam) }, { "kdvToplam", round2(kdv) }, { "netToplam", round2(net) },
            { "depoId", 1 }, { "kapali", true } });
    const QString tur = QString::fromUtf8(odeme);
    // The closed order is already saved with its cariId at this point; a bill on credit just gets
    // no cash or bank row.
    if (tur == u"VERESİYE"_s)
        return;
    // Picks the collection's type, its account member and its table together: cash gives 1, kasaId
    // and KasaFis, and every other text gives 15, bankaId and BankaFis. A new kind of payment
    // would therefore be booked as a bank collection unless it is handled before this.
    const bool nakit = tur.startsWith(u"NAKİT"_s);
    JsonObject h;
    h["fisTur"] = nakit ? 1 : 15;
    h["tarih"] = json::fromQString(tarih);
    h["fisNo"] = json::fromQString(u"C%1"_s.arg(id));
    h["belgeNo"] = "";
    h["ozelKod"] = "CAFE";
    h["aciklama"] = json::fromQString(u"Masa %1 — %2 tahsilat"_s.arg(masaId).arg(tur));
    h["cariId"] = cariId;
    h[nakit ? "kasaId" : "bankaId"] = 1;
    h["tutar"] = round2(net);
    h["cafeSiparisId"] = id;
    h["faturaId"] = 0;
    s.save(nakit ? u"KasaFis"_s : u"BankaFis"_s, h);
}

} // namespace

// Needs the Cari rows to be there already, since the bill on credit is put on the second of them;
// with fewer than two it gets cariId 0. The order ids start at 101, clear of the open orders 1 and
// 2. Table states are left alone, so a past bill on table 2 does not free it while order 1 is
// open.
void cafeGecmisAdisyonlar(DemoStore &s)
{
    const qint64 cari = s.rows(u"Cari"_s).size() > 1 ? rowId(s.rows(u"Cari"_s).at(1).as_object()) : 0;
    odenmis(s, 101, 1, 0, "NAKİT", 0, { { 4, 2 }, { 1, 2 } });
    odenmis(s, 102, 4, 0, "KREDİ KARTI", 0, { { 5, 1 }, { 6, 1 }, { 2, 2 } });
    odenmis(s, 103, 7, 0, "VERESİYE", cari, { { 3, 2 }, { 7, 1 } });
    odenmis(s, 104, 2, 1, "NAKİT", 0, { { 8, 3 } });
    odenmis(s, 105, 5, 7, "KREDİ KARTI", 0, { { 4, 1 }, { 1, 1 } });
    odenmis(s, 106, 9, 14, "NAKİT", 0, { { 6, 2 }, { 2, 1 } });
}

} // namespace servis
