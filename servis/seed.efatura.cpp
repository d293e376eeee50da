// The demo firm's e-invoice mailboxes: received e-invoices of the last days (some from accounts and
// of stock the firm has, some not), the sent ones (one refused by the receiver's mailbox, state 12)
// and the remaining credits.
#include "servis/demo.store.h"
#include "servis/rows.h"

#include <boost/json.hpp>

#include <vector>

using namespace Qt::StringLiterals;

namespace servis {

namespace {

// Fills the e-invoice tables: incoming invoices go to GelenEFatura, sent ones to GidenEFatura, and
// some sales invoices in Belge are marked as waiting. For the invoices written out here, kalemler
// turns short rows into priced lines and sums them, so that header and lines come from the same
// arithmetic. Invoices already sent are copied from Belge with their stored totals and the
// account's name and tax number. Belge and Cari therefore have to be seeded before this runs. A
// credit record and a number series for purchases close the seed.
struct Kalem {
    const char *ad;
    double miktar;
    double birimFiyat;
    double indirimOrani;
    double kdvOrani;
    const char *birim;
};

// The lines with the integrator's amounts, and the header's totals from them.
JsonArray kalemler(const std::vector<Kalem> &satirlar, double &ara, double &kdv, double &net)
{
    JsonArray out;
    // Callers pass these in uninitialised or still holding the previous invoice's sums, so they
    // must be cleared before the loop adds to them. An empty list gives zero totals.
    ara = kdv = net = 0;
    for (const Kalem &k : satirlar) {
        // Gross, discount and tax are rounded line by line, and the totals add up the rounded
        // values. For 20 x 140.00 with 5 % discount and 10 % tax: gross 2800, discount 140, toplam
        // 2660, tax 266, net 2926.
        const double brut = round2(k.miktar * k.birimFiyat);
        const double indirim = round2(brut * k.indirimOrani / 100);
        // The tax base is the amount after discount; the discount never comes off the tax itself.
        const double toplam = brut - indirim;
        const double vergi = round2(toplam * k.kdvOrani / 100);
        out.push_back(JsonObject { { "urunAdi", k.ad }, { "miktar", k.miktar }, { "birimFiyat", k.birimFiyat },
            { "indirimOrani", k.indirimOrani }, { "indirimTutari", indirim }, { "toplam", toplam }, { "kdvOrani", k.kdvOrani },
            { "kdvTutari", vergi }, { "netToplam", toplam + vergi }, { "birimAciklamasi", k.birim } });
        // With a second line of 10 x 205.00 at 10 % tax (2050, 205, 2255), the invoice from the
        // example above ends at ara 4710, kdv 471 and net 5181.
        ara += toplam;
        kdv += vergi;
        net += toplam + vergi;
    }
    return out;
}

} // namespace

void efaturaSeed(DemoStore &s)
{
    const QDateTime now = s.now();
    // Takes days back from today and an hour of the day: tarih(1, 14) is yesterday at 14:00. The
    // hour is added as seconds from the start of the day.
    auto tarih = [&](int gunOnce, int saat) {
        return json::fromQString(now.date().addDays(-gunOnce).startOfDay().addSecs(saat * 3600).toString(Qt::ISODate));
    };

    // The text members must not be null, as they go straight into the JSON. ettn becomes
    // documentId, durum becomes envelopeStatusCode, and vkn and unvan are each stored under two
    // keys, as target and as supplier.
    struct Gelen {
        const char *no, *ettn;
        int gunOnce, durum;
        const char *mesaj;
        const char *vkn, *unvan, *eposta, *telefon, *adres, *ilce, *sehir, *vd, *pk, *gb;
        std::vector<Kalem> satirlar;
    };
    const std::vector<Gelen> gelenler = {
        { "ANG2026000000412", "a3f1c2d4-5e6f-4a7b-8c9d-0e1f2a3b4c51", 1, 7, "Fatura kabul edildi.", "0680012345",
            "ANADOLU GIDA DAĞITIM ANONİM ŞİRKETİ", "muhasebe@anadolugida.test", "0216 444 12 12", "Alemdağ Cad. No: 120",
            "Ümraniye", "İstanbul", "Ümraniye", "urn:mail:defaultpk@anadolugida.test", "urn:mail:defaultgb@anadolugida.test",
            { { "Ayçiçek Yağı 5 L", 10, 205.0, 0, 10, "Adet" }, { "Siyah Çay 1 kg", 20, 140.0, 5, 10, "Adet" } } },
        { "MRK2026000000077", "b7e2d3c4-1a2b-4c3d-9e8f-7a6b5c4d3e22", 2, 8, "Alıcı onayı bekleniyor.", "7770011122",
            "MARMARA KAĞIT SANAYİ VE TİCARET A.Ş.", "satis@marmarakagit.test", "0262 555 10 10", "Dilovası OSB 3. Cad. No: 7",
            "Dilovası", "Kocaeli", "Gebze", "urn:mail:defaultpk@marmarakagit.test", "urn:mail:defaultgb@marmarakagit.test",
            { { "Kağıt Havlu 12'li", 30, 92.5, 0, 20, "Paket" }, { "A4 Fotokopi Kağıdı 500'lü", 40, 115.0, 10, 20, "Paket" } } },
        { "EGT2026000001203", "c9d8e7f6-2b3c-4d5e-8f9a-1b2c3d4e5f63", 3, 6, "GİB'e iletildi.", "3250098765",
            "EGE TARIM ÜRÜNLERİ LİMİTED ŞİRKETİ", "info@egetarim.test", "0232 444 23 23", "Ankara Cad. No: 45", "Bornova",
            "İzmir", "Bornova", "urn:mail:defaultpk@egetarim.test", "urn:mail:defaultgb@egetarim.test",
            { { "Gemlik Siyah Zeytin", 25, 118.0, 0, 1, "Kilogram" }, { "Kuru Kayısı 1 kg", 15, 260.0, 0, 1, "Adet" } } },
        { "CFS2026000000350", "d1e2f3a4-3c4d-4e5f-9a0b-2c3d4e5f6a74", 20, 7, "Fatura kabul edildi.", "2400066778",
            "ÇİFTLİK SÜT ÜRÜNLERİ LİMİTED ŞİRKETİ", "muhasebe@ciftliksut.test", "0332 444 89 89",
            "Organize Sanayi 4. Cad. No: 9", "Selçuklu", "Konya", "Selçuk", "urn:mail:defaultpk@ciftliksut.test",
            "urn:mail:defaultgb@ciftliksut.test", { { "Beyaz Peynir Tam Yağlı", 12, 176.0, 0, 1, "Kilogram" } } },
    };
    for (const Gelen &g : gelenler) {
        double ara, kdv, net;
        // Has to run as a statement of its own before the save, because ara, kdv and net get their
        // values here and the record below reads them.
        JsonArray satirlar = kalemler(g.satirlar, ara, kdv, net);
        // The sums are rounded once more, since adding doubles can leave a tiny remainder even
        // when each line was rounded.
        s.save(u"GelenEFatura"_s,
            { { "id", 0 }, { "invoiceId", g.no }, { "executionDate", tarih(g.gunOnce, 10) }, { "targetTcknVkn", g.vkn },
                { "targetTitle", g.unvan }, { "payableAmount", round2(net) }, { "taxTotal", round2(kdv) },
                { "taxExclusiveAmount", round2(ara) }, { "documentCurrencyCode", "TRY" }, { "documentId", g.ettn },
                { "envelopeStatusCode", g.durum }, { "message", g.mesaj }, { "tedarikciVkn", g.vkn }, { "tedarikciTckn", "" },
                { "tedarikciUnvan", g.unvan }, { "tedarikciEposta", g.eposta }, { "tedarikciTelefon", g.telefon },
                { "tedarikciAdres", g.adres }, { "tedarikciIlce", g.ilce }, { "tedarikciSehir", g.sehir },
                { "tedarikciVergiDairesi", g.vd }, { "tedarikciEfaturaPk", g.pk }, { "tedarikciEfaturaGb", g.gb },
                { "arsivlendi", false }, { "satirlar", std::move(satirlar) } });
    }

    // Official sales invoices waiting to be sent: e-invoices to accounts that receive them, e-archive
    // invoices to the others.
    int bekleyen = 0;
    // table() gives the stored rows themselves, so the changes below act on them directly, without
    // a save.
    for (Json &r : s.table(u"Belge"_s)) {
        JsonObject &b = r.as_object();
        // A missing gonderimDurumu counts as 0, that is, not sent yet; 1 marks an invoice as sent
        // and is left to the loop further down.
        if (intIn(b, "islemTur") != 2 || intIn(b, "fisTur") != 8 || intIn(b, "gonderimDurumu").value_or(0) == 1)
            continue;
        const auto cari = s.get(u"Cari"_s, intIn(b, "cariId").value_or(0));
        // The condition groups as (cari && cariEfatura == 1) ? 1 : 2. An account that is not
        // found, or one without the field, therefore gives 2.
        b["etipi"] = cari && intIn(*cari, "cariEfatura") == 1 ? 1 : 2;
        // Written out even where it was missing, so the marked invoices have the field and the
        // loop over sent invoices passes them by.
        b["gonderimDurumu"] = 0;
        // Stops after the fourth marked invoice; later matches keep their fields as they were.
        if (++bekleyen == 4)
            break;
    }

    // Sent: the demo's sent sales invoice (answered), one refused by the receiver's mailbox and one
    // the integrator reports under "statusCode".
    const QString yil = QString::number(now.date().year());
    for (const Json &r : s.rows(u"Belge"_s)) {
        const JsonObject &b = r.as_object();
        // Sent state is the sole test here; islemTur and fisTur are not looked at, so a row in
        // Belge with gonderimDurumu 1 gets an outgoing record whatever its kind.
        if (intIn(b, "gonderimDurumu").value_or(0) != 1)
            continue;
        const auto cari = s.get(u"Cari"_s, intIn(b, "cariId").value_or(0));
        // at() throws when a key is missing, so a sent invoice must carry resmiBelgeNo, tarih and
        // ettn. A missing account is tolerated and leaves tax number and title empty.
        s.save(u"GidenEFatura"_s,
            { { "id", 0 }, { "invoiceId", b.at("resmiBelgeNo") }, { "executionDate", b.at("tarih") },
                { "targetTcknVkn", json::fromQString(cari ? textIn(*cari, "cariVergiNo") : QString()) },
                { "targetTitle", json::fromQString(cari ? textIn(*cari, "cariUnvani") : QString()) },
                { "payableAmount", realIn(b, "netToplam") }, { "taxTotal", realIn(b, "kdvToplam") },
                { "taxExclusiveAmount", realIn(b, "araToplam") }, { "documentCurrencyCode", "TRY" },
                { "documentId", b.at("ettn") }, { "envelopeStatusCode", 7 }, { "message", "Alıcı faturayı kabul etti." },
                { "faturaId", rowId(b) }, { "satirlar", s.linesOf(u"Belge"_s, rowId(b)) },
                { "yanitlar", JsonArray { JsonObject { { "responseStatus", "Kabul" }, { "responseDate", tarih(2, 15) } } } } });
    }
    double ara, kdv, net;
    JsonArray satirlar = kalemler({ { "Türk Kahvesi 100 g", 48, 52.0, 0, 20, "Adet" } }, ara, kdv, net);
    // The number is a three-letter prefix, the current year and nine digits, for example
    // VRL2026000000002, so it follows the store's clock. The single line, 48 x 52.00 at 20 % tax,
    // gives 2496.00, 499.20 and 2995.20.
    s.save(u"GidenEFatura"_s,
        { { "id", 0 }, { "invoiceId", json::fromQString(u"VRL"_s + yil + u"000000002"_s) }, { "executionDate", tarih(4, 11) },
            { "targetTcknVkn", "1470022334" }, { "targetTitle", "Başkent Market Zinciri" }, { "payableAmount", round2(net) },
            { "taxTotal", round2(kdv) }, { "taxExclusiveAmount", round2(ara) }, { "documentCurrencyCode", "TRY" },
            { "documentId", "e5f6a7b8-4d5e-4f6a-8b9c-3d4e5f6a7b85" }, { "envelopeStatusCode", 12 },
            { "message", "Alıcı posta kutusuna ulaşılamadı." }, { "satirlar", std::move(satirlar) } });
    // satirlar was moved from in the save above; assigning a new array makes it usable again, and
    // kalemler resets the three totals.
    satirlar = kalemler({ { "Maden Suyu 200 ml", 240, 7.5, 0, 20, "Adet" } }, ara, kdv, net);
    // This record has no envelopeStatusCode, and its statusCode is text, while the codes of the
    // other records are numbers. Code reading the sent invoices meets both forms.
    s.save(u"GidenEFatura"_s,
        { { "id", 0 }, { "invoiceId", json::fromQString(u"VRL"_s + yil + u"000000003"_s) }, { "executionDate", tarih(1, 14) },
            { "targetTcknVkn", "0120033445" }, { "targetTitle", "Akdeniz Otelcilik A.Ş." }, { "payableAmount", round2(net) },
            { "taxTotal", round2(kdv) }, { "taxExclusiveAmount", round2(ara) }, { "documentCurrencyCode", "TRY" },
            { "documentId", "f6a7b8c9-5e6f-4a7b-9c0d-4e5f6a7b8c96" }, { "statusCode", "5" }, { "message", "İşleniyor." },
            { "satirlar", std::move(satirlar) } });

    s.table(u"EFaturaKontor"_s).push_back(JsonObject { { "id", 1 }, { "remainingCredit", 120 }, { "usedCredit", 380 } });

    // Purchase invoice numbers of the incoming save (series 1, kind 1).
    s.save(u"FisNoTanim"_s, { { "id", 0 }, { "belgeTip", 1 }, { "baslangic", "ALF000000000" }, { "aciklama", "Alış faturaları" },
                                 { "modulNo", 1 }, { "eklemeTarihi", "2024-01-02T09:00:00" } });
}

} // namespace servis
