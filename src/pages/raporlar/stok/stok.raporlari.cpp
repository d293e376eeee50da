/*
 * Sets up three stock grids on ListPage. The inventory and the detailed sales have fixed columns,
 * while the warehouse pivot learns its columns from each answer: rowsOf() collects the keys that
 * are not stock fields, builds the columns from them and passes the rows on. The pivot also has an
 * empty view, shown when a load ends before anything has been answered and hidden again by
 * rowsLoaded().
 */
#include "pages/raporlar/stok/stok.raporlari.h"

#include "library/components/icons.h"
#include "library/services/api.h"
#include "library/services/paths.rapor.h"
#include "library/services/paths.stok.h"
#include "pages/raporlar/rapor.ortak.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>
#include <unordered_set>

using namespace Qt::StringLiterals;

namespace {

using T = enmCellType;

// Below zero in total: the row is tinted.
std::optional<Theme::Role> eksiSatir(const Json &row)
{
    // The total is parsed from text, and ok keeps an empty or non-numeric value from counting as a
    // number. "-2.5" tints the row; "0", "" and "abc" do not.
    bool ok = false;
    const double toplam = Api::text(row, "toplam").trimmed().toDouble(&ok);
    if (ok && toplam < 0)
        return Theme::Role::negativeRow;
    return std::nullopt;
}

} // namespace

// ---- warehouse pivot ----------------------------------------------------------------------------

AmbarDurumRaporu::AmbarDurumRaporu()
    : ListPage({ .path = Paths::stokDepoPivot,
        .tableKey = u"AmbarDurumRaporu2"_s,
        .columnsFromAnswer = true,
        .search = SearchMode::reloadOnly,
        .rowTint = eksiSatir,
        .spinnerEveryLoad = true,
        .get = true,
        .filterToggle = true,
        .minRowHeight = 40 })
{
    setObjectName(u"AmbarDurumRaporu"_s);
    // The empty view is built once; afterwards only its visibility changes, through loadEnded and
    // rowsLoaded().
    m_bos = new QWidget;
    m_bos->setObjectName(u"stokHareketiYok"_s);
    auto *col = new QVBoxLayout(m_bos);
    col->addStretch(1);
    auto *icon = new QLabel(m_bos);
    icon->setPixmap(Theme::icon(u"store"_s, Theme::Role::hint, 56).pixmap(56, 56));
    col->addWidget(icon, 0, Qt::AlignHCenter);
    auto *text = new QLabel(u"Stok hareketi bulunamadı."_s, m_bos);
    Theme::setTextRole(text, Theme::Role::muted);
    col->addWidget(text, 0, Qt::AlignHCenter);
    col->addStretch(1);
    setOwnView(m_bos);
    // Until a load has answered, the page has no columns: the empty view stands in.
    connect(this, &ListPage::loadEnded, this, [this] { setOwnViewShown(!answered()); });
}

// Walks all the rows and not just the first, so a warehouse that only a later row mentions still
// gets its column. Rows with the keys kod, B, toplam and kod, A, B give A, B. Elements that are
// not objects are skipped, and no rows give an empty list.
QStringList AmbarDurumRaporu::depoAnahtarlari(const JsonArray &rows)
{
    // Rows mostly repeat one another's keys: a key is compared as it is stored, and becomes text once.
    static const std::unordered_set<std::string_view> sabit = [] {
        // The views point at string literals, which live as long as the program, so the static set
        // may hold them. A new fixed field in the answer must be added here, or it turns up as a
        // warehouse column.
        std::unordered_set<std::string_view> keys;
        for (const char *k : { "kod", "aciklama", "aciklama2", "aciklama3", "ozelKod", "ozelKod2", "ozelKod3", "ozelKod4", "ozelKod5",
                 "marka", "grup", "aktif", "birimAciklamasi", "toplam" })
            keys.insert(k);
        return keys;
    }();
    // These views point into the keys of the rows themselves, so they are valid only while rows is
    // alive and unchanged; the list returned holds copies.
    std::unordered_set<std::string_view> seen;
    QStringList keys;
    for (const Json &r : rows) {
        const JsonObject *o = r.if_object();
        if (!o)
            continue;
        for (const auto &kv : *o) {
            const std::string_view k = kv.key();
            // insert().second is true only at a key's first appearance. Fixed keys are turned away
            // before they reach seen.
            if (!sabit.contains(k) && seen.insert(k).second)
                keys << QString::fromUtf8(k.data(), qsizetype(k.size()));
        }
    }
    // Sorting frees the column order from the order in which the rows bring their keys, so two
    // answers with the same warehouses give the same columns.
    std::sort(keys.begin(), keys.end()); // QString's operator<: UTF-16 code units
    return keys;
}

// Puts the 13 stock columns first, then a numeric column with a total for each warehouse, titled
// by its key, and Toplam last; two warehouses make 13 + 2 + 1 = 16 columns. The stock keys and
// toplam are the 14 that depoAnahtarlari() leaves out, so the two lists must be kept in step.
// Eight of the stock columns are built with visible set to false.
QList<NwCell> AmbarDurumRaporu::buildCells(const QStringList &depolar)
{
    QList<NwCell> c { raporKolonu(u"Kodu"_s, u"kod"_s, T::string, 120), raporKolonu(u"Açıklama"_s, u"aciklama"_s, T::string, 240),
        raporKolonu(u"Açıklama 2"_s, u"aciklama2"_s, T::string, 160, false, false),
        raporKolonu(u"Açıklama 3"_s, u"aciklama3"_s, T::string, 160, false, false),
        raporKolonu(u"Marka"_s, u"marka"_s, T::string, 130), raporKolonu(u"Grup"_s, u"grup"_s, T::string, 130),
        raporKolonu(u"Özel Kod 1"_s, u"ozelKod"_s, T::string, 110, false, false),
        raporKolonu(u"Özel Kod 2"_s, u"ozelKod2"_s, T::string, 110, false, false),
        raporKolonu(u"Özel Kod 3"_s, u"ozelKod3"_s, T::string, 110, false, false),
        raporKolonu(u"Özel Kod 4"_s, u"ozelKod4"_s, T::string, 110, false, false),
        raporKolonu(u"Özel Kod 5"_s, u"ozelKod5"_s, T::string, 110, false, false),
        raporKolonu(u"Aktif"_s, u"aktif"_s, T::string, 70, false, false),
        raporKolonu(u"Birim"_s, u"birimAciklamasi"_s, T::string, 80) };
    for (const QString &d : depolar)
        c << raporKolonu(d, d, T::numeric, 130, true);
    c << raporKolonu(u"Toplam"_s, u"toplam"_s, T::numeric, 120, true);
    return c;
}

std::optional<JsonArray> AmbarDurumRaporu::rowsOf(Json &answer)
{
    // When the base finds no rows, the columns and m_depolar stay as the last answer left them. An
    // empty array still counts as an answer: m_depolar becomes empty and only the stock columns
    // and Toplam remain. The columns are set before the rows are returned, so the grid never meets
    // rows whose warehouses it lacks.
    std::optional<JsonArray> rows = ListPage::rowsOf(answer);
    if (rows) {
        // Every answer brings its own columns; the grid is built once, with the answer's rows.
        m_depolar = depoAnahtarlari(*rows);
        setColumns(buildCells(m_depolar));
    }
    return rows;
}

void AmbarDurumRaporu::rowsLoaded()
{
    // The counterpart of the loadEnded handler: once rows are in, the grid takes the place of the
    // empty view.
    setOwnViewShown(false);
}

// ---- inventory ----------------------------------------------------------------------------------

EnvanterRaporu::EnvanterRaporu()
    : ListPage({ .path = Paths::envanterRaporu,
        .tableKey = u"EnvanterRaporu"_s,
        .columns = { raporKolonu(u"Kod"_s, u"kod"_s, T::string, -1), raporKolonu(u"Açıklama"_s, u"aciklama"_s, T::string, -1),
            raporKolonu(u"Açıklama 2"_s, u"aciklama2"_s, T::string, -1), raporKolonu(u"Açıklama 3"_s, u"aciklama3"_s, T::string, -1),
            raporKolonu(u"Özel Kod"_s, u"ozelKod"_s, T::string, -1), raporKolonu(u"Özel Kod 2"_s, u"ozelKod2"_s, T::string, -1),
            raporKolonu(u"Özel Kod 3"_s, u"ozelKod3"_s, T::string, -1), raporKolonu(u"Marka"_s, u"marka"_s, T::string, -1),
            raporKolonu(u"Miktar"_s, u"miktar"_s, T::money, -1), raporKolonu(u"Birim"_s, u"birimAciklamasi"_s, T::string, -1),
            raporKolonu(u"Son Satınalma Fiyatı"_s, u"sonSatinalmaFiyati"_s, T::money, -1),
            raporKolonu(u"Envanter Tutarı"_s, u"envanterTutari"_s, T::money, -1, true),
            raporKolonu(u"Depo Adı"_s, u"depoAdi"_s, T::string, -1) },
        .filters = { [] {
                        // This picker sends the warehouse's name under depoAdi, whereas the
                        // detailed sales send its id under depoId. The empty initial value keeps
                        // the field text before a choice too.
                        Filter f = Filter::picker(u"depoAdi"_s, u"Tüm Depolar"_s, u"store"_s, depoSecimi(true)).in(u"DEPO"_s, u"store"_s);
                        f.initial = "";
                        return f;
                    }(),
            Filter::amountRange(u"tutarMin"_s, u"tutarMax"_s).in(u"ENVANTER TUTARI ARALIĞI"_s, u"payments"_s) },
        .bodyOrder = { u"aranan"_s, u"depoAdi"_s, u"tutarMin"_s, u"tutarMax"_s },
        .search = SearchMode::sent,
        .showPdf = false })
{
    setObjectName(u"EnvanterRaporu"_s);
    // This list has no date range and does not ask for rangeFooter; the button here opens its
    // filters.
    setFooter({ { u"tune"_s, u"Filtrele"_s, [this] { openFilters(); } } });
}

// ---- detailed sales -----------------------------------------------------------------------------

AyrintiliSatisRaporu::AyrintiliSatisRaporu()
    : ListPage({ .path = Paths::ayrintiliSatisRaporu,
        .tableKey = u"AyrintiliSatisRaporu"_s,
        .columns = { raporKolonu(u"Malzeme Kodu"_s, u"malzemeKodu"_s, T::string, -1),
            raporKolonu(u"Malzeme Adı"_s, u"malzemeAdi"_s, T::string, -1), raporKolonu(u"Özel Kodu"_s, u"ozelKodu"_s, T::string, -1),
            raporKolonu(u"Birimi"_s, u"birimi"_s, T::string, -1),
            raporKolonu(u"Satış Miktarı"_s, u"satisMiktari"_s, T::numeric, 150, true),
            raporKolonu(u"İade Miktarı"_s, u"iadeMiktari"_s, T::numeric, 150, true),
            raporKolonu(u"Satınalma Miktarı"_s, u"satinalmaMiktari"_s, T::numeric, 150, true),
            raporKolonu(u"Satış Tutarı"_s, u"satisTutari"_s, T::money, 150, true),
            raporKolonu(u"İade Tutarı"_s, u"iadeTutari"_s, T::money, 150, true),
            raporKolonu(u"İndirim Tutarı"_s, u"indirimTutari"_s, T::money, 150, true),
            raporKolonu(u"Satınalma Tutarı"_s, u"satinalmaTutari"_s, T::money, 150, true) },
        .filters = { Filter::dateRange(u"tarihBaslangic"_s, u"tarihBitis"_s, u"TARİH ARALIĞI"_s,
                         { u"Bu Ay"_s, u"Geçen Ay"_s, u"Bu Yıl"_s, u"Son 30 Gün"_s }),
            Filter::picker(u"depoId"_s, u"Tüm Depolar"_s, u"store"_s, depoSecimi(false)).in(u"ŞUBE / DEPO"_s, u"store"_s) },
        .bodyOrder = { u"tarihBaslangic"_s, u"tarihBitis"_s, u"depoId"_s, u"aranan"_s },
        .search = SearchMode::sent,
        .showPdf = false,
        .rangeFooter = true,
        .rangeFooterChip = u"depoId"_s })
{
    // The key depoId stands in the picker, in bodyOrder and in rangeFooterChip, and the three must
    // agree.
    setObjectName(u"AyrintiliSatisRaporu"_s);
    // Both strings repeat the keys given to dateRange(); with others the range would be set on a
    // filter this page does not have.
    raporAraligiOtuzGun(this, u"tarihBaslangic"_s, u"tarihBitis"_s);
}
