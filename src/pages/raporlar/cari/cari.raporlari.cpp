/*
 * Three account reports are built here on ListPage, each mostly as a spec of path, columns,
 * filters and body keys handed to the base constructor. The debtor and creditor page also trims
 * two of its text filters in extendBody. The account summary is the one whose columns depend on
 * the answer: cevapCoz turns the text into kinds and pivoted rows, then rowsOf takes both and
 * rebuilds the columns through kolonlar when the kinds differ from those last shown. The turnover
 * page is settled by its spec alone.
 */
#include "pages/raporlar/cari/cari.raporlari.h"

#include "library/services/paths.rapor.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "pages/raporlar/rapor.ortak.h"

using namespace Qt::StringLiterals;

namespace {

using T = enmCellType;

// The second text of each entry is the key of the column. Only the balance, debit and credit are
// money cells; the risk limit and the discount rate are string cells, so they are handled as text.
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
    // The id goes in as a fixed filter, so one spec serves both kinds of account. The five filters
    // cover six of the seven body keys, because the amount range takes two, tutarMin and tutarMax;
    // the seventh, aranan, has no filter and goes with the search text.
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
        .showPdf = false };
}

} // namespace

CariBorcAlacakRaporu::CariBorcAlacakRaporu(int id, bool flag)
    : ListPage(borcAlacakSpec(id, nullptr))
{
    Q_UNUSED(flag);
    setObjectName(u"CariBorcAlacakRaporu"_s);
    // The button is bound here, where this is already a built ListPage; the spec had to be made
    // before that.
    setFooter({ { u"tune"_s, u"Filtrele"_s, [this] { openFilters(); } } });
}

void CariBorcAlacakRaporu::extendBody(JsonObject &body) const
{
    // The special code and the city go without their outer blanks.
    for (const char *key : { "ozelKod", "sehir" }) {
        // Both keys are in the body afterwards: a missing key, or a value that is not a string, is
        // written as an empty QString. Blanks inside the text stay, so "  A 1 " becomes "A 1".
        const Json *v = body.if_contains(key);
        // The right side is evaluated before the left, so v is read before body[key] can add the
        // key and move the storage v points into.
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
        .spinnerEveryLoad = true,
        .decode = &CariHesapOzetiRaporu::cevapCoz })
{
    // The page starts with kolonlar({}), and m_gosterilen starts empty to match. A first answer
    // without kinds therefore leaves the columns alone.
    setObjectName(u"CariHesapOzetiRaporu"_s);
    setFooter({ { u"filter_list"_s, u"Filtrele"_s, [this] { openFilters(); } } });
}

// Puts the kinds between the four account columns and the grand total, in the order given: two
// kinds make 4 + 2 + 1 = 7 columns, no kinds make 5.
QList<NwCell> CariHesapOzetiRaporu::kolonlar(const QStringList &turler)
{
    QList<NwCell> c { raporKolonu(u"Cari Kodu"_s, u"cariKodu"_s, T::string, -1), raporKolonu(u"Cari Ünvanı"_s, u"cariUnvani"_s, T::string, -1),
        raporKolonu(u"Şehir"_s, u"cariSehir"_s, T::string, -1), raporKolonu(u"Özel Kod"_s, u"cariOzelKod"_s, T::string, -1) };
    // The kind's text is both title and key, so a pivoted row must hold its amount under exactly
    // the same text.
    for (const QString &tur : turler)
        c << raporKolonu(tur, tur, T::money, 150, true);
    c << raporKolonu(u"Genel Toplam"_s, u"genelToplam"_s, T::money, 160, true);
    return c;
}

// Takes the rows out of the answer, so satirlar must not be read from it again afterwards. The
// result always holds an array, an empty one when the answer has none; this override never returns
// nullopt.
std::optional<JsonArray> CariHesapOzetiRaporu::rowsOf(Json &answer)
{
    // The answer comes pivoted (cevapCoz). Without one the report has no kinds and no rows.
    QStringList turler;
    if (const Json *kinds = json::member(answer, "fisTurleri"); kinds && kinds->is_array()) {
        for (const Json &k : kinds->get_array())
            turler << json::toQString(k.get_string());
    }
    Json *list = answer.is_object() ? answer.get_object().if_contains("satirlar") : nullptr;
    // Moved, not assigned: the rows keep their arena.
    std::optional<JsonArray> rows;
    if (list && list->is_array())
        rows.emplace(std::move(list->get_array()));
    else
        rows.emplace();
    // The comparison covers order as well as content: A, B after B, A sets new columns, while the
    // same list again leaves them untouched. m_turler follows each answer; m_gosterilen changes
    // only together with the columns.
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
    // This page has no filters, so the search text under aranan is the only key that bodyOrder
    // names.
    setObjectName(u"CiroRaporu"_s);
}
