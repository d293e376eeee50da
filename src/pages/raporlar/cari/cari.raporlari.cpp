#include "pages/raporlar/cari/cari.raporlari.h"

#include "library/services/paths.rapor.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/raporlar/rapor.ortak.h"

#include <boost/json/monotonic_resource.hpp>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

using T = enmCellType;

// The kinds of an account summary: their texts in column order, and where each kind's amount goes.
struct OzetTurleri {
    explicit OzetTurleri(const QStringList &turler)
    {
        adlar.reserve(std::size_t(turler.size()));
        for (const QString &t : turler)
            adlar.push_back(t.toStdString());
        for (std::size_t i = 0; i < adlar.size(); ++i)
            yeri.emplace(adlar[i], i); // a repeated kind keeps its first place
        for (const std::string &a : adlar)
            sira.push_back(yeri.at(a));
    }
    std::vector<std::string> adlar;
    std::unordered_map<std::string_view, std::size_t> yeri; // kind -> its place
    std::vector<std::size_t> sira; // the place of each column's kind
};

// One answer row as the grid shows it: the fixed keys, then one amount per kind (0 when none; of
// two amounts of one kind the later wins; kinds outside the list are dropped).
Json ozetSatiri(const Json &row, const OzetTurleri &turler, const boost::json::storage_ptr &sp)
{
    static const Json sifir(0);
    std::vector<const Json *> tutar(turler.adlar.size(), &sifir);
    if (const Json *list = json::member(row, "tutarlar"); list && list->is_array()) {
        for (const Json &t : list->get_array()) {
            const Json *tur = json::member(t, "fisTuru");
            std::string metin;
            std::string_view kind;
            if (tur && tur->is_string())
                kind = tur->get_string();
            else if (tur && !tur->is_null())
                kind = metin = json::write(*tur);
            const auto it = turler.yeri.find(kind);
            if (it == turler.yeri.end())
                continue;
            const Json *v = json::member(t, "tutar");
            tutar[it->second] = v && !v->is_null() ? v : &sifir;
        }
    }
    JsonObject out(sp);
    out.reserve(5 + turler.adlar.size());
    for (const char *key : { "cariKodu", "cariUnvani", "cariSehir", "cariOzelKod", "genelToplam" }) {
        const Json *v = json::member(row, key);
        out[key] = v ? *v : Json(nullptr);
    }
    for (std::size_t i = 0; i < turler.adlar.size(); ++i)
        out[turler.adlar[i]] = *tutar[turler.sira[i]];
    return Json(std::move(out));
}

QList<NwCell> borcAlacakKolonlari()
{
    return { raporKolonu(u"Bakiye"_s, u"bakiye"_s, T::money, 0, true), raporKolonu(u"Cari Kodu"_s, u"cariKodu"_s, T::string, 160),
        raporKolonu(u"Cari Ünvanı"_s, u"cariUnvani"_s, T::string, 260), raporKolonu(u"Borç"_s, u"borc"_s, T::money),
        raporKolonu(u"Alacak"_s, u"alacak"_s, T::money), raporKolonu(u"Telefon"_s, u"cariTelefon"_s, T::string, 140),
        raporKolonu(u"E-Posta"_s, u"cariEposta"_s, T::string, 200), raporKolonu(u"Yetkili"_s, u"cariYetkili"_s, T::string, 180),
        raporKolonu(u"Adres"_s, u"cariAdres"_s, T::string, 220), raporKolonu(u"İlçe"_s, u"cariIlce"_s, T::string, 120),
        raporKolonu(u"Şehir"_s, u"cariSehir"_s, T::string, 120), raporKolonu(u"Ülke"_s, u"cariUlke"_s, T::string, 120),
        raporKolonu(u"Posta Kodu"_s, u"cariPostaKodu"_s, T::string, 100), raporKolonu(u"Vergi No"_s, u"cariVergiNo"_s, T::string, 120),
        raporKolonu(u"Vergi Dairesi"_s, u"cariVergiDairesi"_s, T::string, 160),
        raporKolonu(u"Risk Limiti"_s, u"cariRiskLimiti"_s, T::string, 130),
        raporKolonu(u"Döviz Tipi"_s, u"cariDovizTipi"_s, T::string, 100),
        raporKolonu(u"İndirim %"_s, u"cariIndirimOrani"_s, T::string, 110), raporKolonu(u"B2B Aktif"_s, u"b2bAktif"_s, T::string, 90),
        raporKolonu(u"B2B Kullanıcı"_s, u"b2bKullaniciAdi"_s, T::string, 160), raporKolonu(u"ERP Id"_s, u"erpId"_s, T::string, 90),
        raporKolonu(u"ERP Kod"_s, u"erpKod"_s, T::string, 120), raporKolonu(u"Özel Kod 1"_s, u"cariOzelKod"_s, T::string, 120),
        raporKolonu(u"Özel Kod 2"_s, u"cariOzelKod2"_s, T::string, 120), raporKolonu(u"Özel Kod 3"_s, u"cariOzelKod3"_s, T::string, 120),
        raporKolonu(u"Özel Kod 4"_s, u"cariOzelKod4"_s, T::string, 120),
        raporKolonu(u"Özel Kod 5"_s, u"cariOzelKod5"_s, T::string, 120) };
}

ListSpec borcAlacakSpec(int id, ListPage **self)
{
    return { .path = Paths::cariBorcAlacakDurum,
        .tableKey = u"BorcAlacakDurumRaporu"_s,
        .columns = borcAlacakKolonlari(),
        .filters = { Filter::fixed(u"id"_s, id), Filter::picker(u"cariId"_s, u"Tüm Cariler"_s, u"person_search"_s, cariSecimi(false)).in(u"CARİ"_s, u"person"_s),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"BAKİYE ARALIĞI"_s, u"account_balance_wallet"_s),
            Filter::text(u"ozelKod"_s, u"Özel kod girin"_s).in(u"ÖZEL KOD"_s, u"label"_s),
            Filter::text(u"sehir"_s, u"Şehir girin"_s).in(u"ŞEHİR"_s, u"location_city"_s) },
        .bodyOrder = { u"id"_s, u"cariId"_s, u"tutarMin"_s, u"tutarMax"_s, u"ozelKod"_s, u"sehir"_s, u"aranan"_s },
        .footer = { { u"tune"_s, u"Filtrele"_s, [self] { (*self)->openFilters(); } } },
        .search = SearchMode::sent,
        .showPdf = false,
        .pointAmounts = true };
}

} // namespace

CariBorcAlacakRaporu::CariBorcAlacakRaporu(int id, bool flag)
    : ListPage(borcAlacakSpec(id, nullptr))
{
    Q_UNUSED(flag);
    setObjectName(u"CariBorcAlacakRaporu"_s);
    setFooter({ { u"tune"_s, u"Filtrele"_s, [this] { openFilters(); } } });
}

void CariBorcAlacakRaporu::extendBody(JsonObject &body) const
{
    // The special code and the city go without their outer blanks.
    for (const char *key : { "ozelKod", "sehir" }) {
        const Json *v = body.if_contains(key);
        body[key] = json::fromQString(v && v->is_string() ? json::toQString(v->get_string()).trimmed() : QString());
    }
}

// ---- account summary ----------------------------------------------------------------------------

CariHesapOzetiRaporu::CariHesapOzetiRaporu()
    : ListPage({ .path = Paths::cariHesapOzeti,
        .tableKey = u"CariHesapOzetiRaporu"_s,
        .columns = kolonlar({}),
        .columnsFromAnswer = true,
        .filters = { Filter::text(u"cariAdi"_s, u"Cari Hesap Adı"_s, u"person"_s), Filter::text(u"cariKodu"_s, u"Cari Kodu"_s, u"qr_code"_s),
            Filter::text(u"cariOzelKod"_s, u"Özel Kod"_s, u"label"_s), Filter::text(u"il"_s, u"İl"_s, u"location_city"_s) },
        .bodyOrder = { u"cariAdi"_s, u"cariKodu"_s, u"cariOzelKod"_s, u"il"_s },
        .clearButton = true,
        .clearCaption = u"Filtreleri Temizle"_s,
        .clearApplies = true,
        .spinnerEveryLoad = true })
{
    setObjectName(u"CariHesapOzetiRaporu"_s);
    setFooter({ { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
}

Json CariHesapOzetiRaporu::pivot(const Json &row, const QStringList &turler)
{
    return ozetSatiri(row, OzetTurleri(turler), {});
}

QList<NwCell> CariHesapOzetiRaporu::kolonlar(const QStringList &turler)
{
    QList<NwCell> c { raporKolonu(u"Cari Kodu"_s, u"cariKodu"_s, T::string, -1), raporKolonu(u"Cari Ünvanı"_s, u"cariUnvani"_s, T::string, -1),
        raporKolonu(u"Şehir"_s, u"cariSehir"_s, T::string, -1), raporKolonu(u"Özel Kod"_s, u"cariOzelKod"_s, T::string, -1) };
    for (const QString &tur : turler)
        c << raporKolonu(tur, tur, T::money, 150, true);
    c << raporKolonu(u"Genel Toplam"_s, u"genelToplam"_s, T::money, 160, true);
    return c;
}

std::optional<JsonArray> CariHesapOzetiRaporu::rowsOf(Json &answer)
{
    // Without an answer, or without "resultObject", the report has no kinds and no rows.
    const Json *ro = json::member(answer, "resultObject");
    QStringList turler;
    if (const Json *kinds = ro ? json::member(*ro, "fisTurleri") : nullptr; kinds && kinds->is_array()) {
        for (const Json &k : kinds->get_array())
            turler << (k.is_string() ? json::toQString(k.get_string()) : json::writeText(k));
    }
    // The display rows share one arena, as a decoded answer's do.
    const boost::json::storage_ptr arena = boost::json::make_shared_resource<boost::json::monotonic_resource>();
    JsonArray rows(arena);
    if (const Json *list = ro ? json::member(*ro, "satirlar") : nullptr; list && list->is_array()) {
        const OzetTurleri dizin(turler);
        rows.reserve(list->get_array().size());
        for (const Json &r : list->get_array())
            rows.push_back(ozetSatiri(r, dizin, arena));
    }
    m_turler = turler;
    // The kind columns follow the answer; the grid is built once, with these rows.
    if (m_turler != m_gosterilen) {
        m_gosterilen = m_turler;
        setColumns(kolonlar(m_turler));
    }
    return rows;
}

// ---- turnover -----------------------------------------------------------------------------------

CiroRaporu::CiroRaporu()
    : ListPage({ .path = Paths::ciroRaporu,
        .tableKey = u"CiroRaporu"_s,
        .columns = { raporKolonu(u"Müşteri Kodu"_s, u"cariKodu"_s, T::string, -1), raporKolonu(u"Müşteri Adı"_s, u"cariUnvani"_s, T::string, -1),
            raporKolonu(u"Şehir"_s, u"sehir"_s, T::string, -1), raporKolonu(u"Özel Kod"_s, u"ozelKod"_s, T::string, -1),
            raporKolonu(u"Satış Tutarı"_s, u"satisTutari"_s, T::money, 135, true),
            raporKolonu(u"İade Tutarı"_s, u"iadeTutari"_s, T::money, 135, true),
            raporKolonu(u"Net Satış Toplamı"_s, u"netSatisToplami"_s, T::money, 135, true),
            raporKolonu(u"Satınalma Toplamı"_s, u"satinalmaTutari"_s, T::money, 135, true) },
        .bodyOrder = { u"aranan"_s },
        .search = SearchMode::sent,
        .showPdf = false })
{
    setObjectName(u"CiroRaporu"_s);
}
