/*
 * Turns a report kind into a ListPage setup and drives it from the filter bar. satisRaporTanimi
 * holds what differs between the kinds, and both the list setup and the page look it up by kind. A
 * report of the filter bar goes to filtreDegisti, which copies the values into the list's fixed
 * filters and reloads. The answer then passes through rowsOf, which takes out rows and totals, and
 * rowsLoaded, which writes the summary and switches between grid and empty text. The totals wait
 * in members between these two, so rowsOf has to come first.
 */
#include "pages/moduller/cafe.restorant/raporlar/cafe.satis.raporu.h"

#include "library/classes/ortak.h"
#include "library/components/page/field.spec.h"
#include "library/components/tema.etiketi.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.rapor.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// What sets one report apart from the other two.
struct RaporTanimi {
    QString path;
    // The key of the row array inside "resultObject". It is a view, so it must point at text that
    // outlives the definition, as the string literals below do.
    std::string_view liste;
    QString baslik;
    QString ikon;
    QString sayiEtiketi;
    bool sayiCevaptan; // the count is "adetSayisi" of the answer, else the number of rows
    QString bosMetin;
    QString tabloAnahtari;
    QList<NwCell> sutunlar;
};

NwCell sabitGenislikli(NwCell c, double width)
{
    c.fixedWidth = width;
    return c;
}

// The share column draws its own label, so its text comes from payMetni and not from the grid's
// formatting of "yuzde".
NwCell paySutunu()
{
    NwCell c = sabitGenislikli(gridColumn(u"Pay"_s, u"yuzde"_s), 90);
    c.cellBuilder = [](const Json &row) -> QWidget * {
        auto *l = temaEtiketi(CafeSatisRaporu::payMetni(row), Theme::Type::label, Theme::Role::text);
        l->setContentsMargins(8, 0, 8, 0);
        return l;
    };
    return c;
}

RaporTanimi satisRaporTanimi(CafeSatisRaporTuru tur)
{
    // The money kind serves quantities as well as amounts. The total flag is off unless a column
    // asks for it, as "miktar" does and the average price does not.
    const auto m = [](const QString &t, const QString &k, double w, bool total = false) {
        return sabitGenislikli(gridColumn(t, k, FieldKind::money, total), w);
    };
    const auto yazi = [](const QString &t, const QString &k, double w) { return sabitGenislikli(gridColumn(t, k), w); };
    switch (tur) {
    case CafeSatisRaporTuru::kategori:
        return { Paths::cafeKategoriRaporu, "kategoriler", u"KATEGORİ RAPORU"_s, u"category"_s, u"KATEGORİ SAYISI"_s, false,
            u"Bu aralıkta satış kaydı yok"_s, u"CafeKategoriRaporu"_s,
            { autoColumn(u"Kategori"_s, u"kategoriAdi"_s), yazi(u"Ürün Çeşidi"_s, u"urunCesidi"_s, 120),
                m(u"Miktar"_s, u"miktar"_s, 110, true), m(u"Tutar"_s, u"tutar"_s, 130, true), paySutunu() } };
    case CafeSatisRaporTuru::urunSatisAnalizi:
        return { Paths::cafeUrunSatisAnalizi, "urunler", u"ÜRÜN SATIŞ ANALİZİ"_s, u"bar_chart"_s, u"ÜRÜN ÇEŞİDİ"_s, false,
            u"Bu aralıkta satış kaydı yok"_s, u"CafeUrunSatisAnalizi"_s,
            { autoColumn(u"Ürün Adı"_s, u"stokAdi"_s), yazi(u"Birim"_s, u"birim"_s, 100), m(u"Miktar"_s, u"miktar"_s, 110, true),
                yazi(u"Satış Adedi"_s, u"satisAdedi"_s, 110), m(u"Ort. Fiyat"_s, u"ortalamaFiyat"_s, 120),
                m(u"Tutar"_s, u"tutar"_s, 130, true), paySutunu() } };
    // Leaves the switch for the return below it, so the function still returns a definition after
    // the last case.
    case CafeSatisRaporTuru::siparisHareketleri:
        break;
    }
    return { Paths::cafeSiparisHareketleri, "siparisler", u"SİPARİŞ HAREKETLERİ"_s, u"receipt"_s, u"SİPARİŞ SAYISI"_s, true,
        u"Bu aralıkta sipariş kaydı yok"_s, u"CafeSiparisHareketleri"_s,
        { yazi(u"Fiş No"_s, u"fisNo"_s, 150), sabitGenislikli(gridColumn(u"Tarih"_s, u"tarih"_s, FieldKind::dateTime), 140),
            yazi(u"Masa"_s, u"masaAdi"_s, 140), yazi(u"Kullanıcı"_s, u"personelAdi"_s, 160),
            m(u"Ara Toplam"_s, u"araToplam"_s, 120), m(u"İndirim"_s, u"indirimToplam"_s, 110), m(u"KDV"_s, u"kdvToplam"_s, 100),
            m(u"Net Toplam"_s, u"netToplam"_s, 130, true) } };
}

// The single list of body keys: it creates the filters, fixes their order in the request and picks
// what filtreDegisti copies. A new filter value needs its key here as well as in govde().
const QStringList kSatisRaporGovdesi { u"tarihBaslangic"_s, u"tarihBitis"_s, u"depoId"_s, u"personelId"_s };

ListSpec raporListesi(CafeSatisRaporTuru tur)
{
    RaporTanimi t = satisRaporTanimi(tur);
    QList<Filter> filtreler;
    // Each key starts as null and only holds its place until filtreDegisti puts in the real value.
    for (const QString &key : kSatisRaporGovdesi)
        filtreler << Filter::fixed(key, nullptr);
    // loadOnShow is off because the first load comes from the filter bar's first report; loading
    // on show would send the null placeholders.
    return { .path = t.path,
        .tableKey = t.tabloAnahtari,
        .columns = std::move(t.sutunlar),
        .filters = std::move(filtreler),
        .bodyOrder = kSatisRaporGovdesi,
        .addButton = false,
        .showExcel = true,
        .showPdf = true,
        .saveLayout = true,
        .spinnerEveryLoad = true,
        .filterToggle = false,
        .minRowHeight = 44,
        .loadOnShow = false };
}

} // namespace

// The base class needs its setup before any member exists, so the definition is looked up once for
// raporListesi and again in the body for the texts.
CafeSatisRaporu::CafeSatisRaporu(CafeSatisRaporTuru tur, QWidget *parent)
    : ListPage(raporListesi(tur), parent)
    , m_tur(tur)
{
    const RaporTanimi t = satisRaporTanimi(tur);
    setObjectName(u"CafeSatisRaporu"_s);
    Theme::setBackground(this, Theme::Role::reportPage);

    m_baslik = new CafeRaporBaslikCubugu(t.ikon, t.baslik);
    // The callback uses members that are set further down. That works because the bar first
    // reports after its first frame, not while it is being constructed.
    m_filtreBar = new CafeRaporFiltreBar([this](const CafeRaporFiltreDegerleri &d) { filtreDegisti(d); }, onTanimliDepoIdGetir());
    m_ozet
        = new CafeRaporOzetCubugu({ { t.sayiEtiketi, u"0"_s }, { u"TOPLAM TUTAR"_s, cafeRaporTutari(0), Theme::Role::accent } });
    auto *ust = new QWidget;
    auto *ustDuzen = new QVBoxLayout(ust);
    ustDuzen->setContentsMargins(16, 12, 16, 0);
    ustDuzen->setSpacing(10);
    ustDuzen->addWidget(m_filtreBar);
    ustDuzen->addWidget(m_ozet);
    // Above the part that the spinner covers: the frame stays while a report loads.
    auto *dis = static_cast<QVBoxLayout *>(layout());
    dis->insertWidget(0, m_baslik);
    dis->insertWidget(1, ust);

    m_bos = temaEtiketi(t.bosMetin, Theme::Type::body, Theme::Role::muted, u"bosMetin"_s);
    m_bos->setAlignment(Qt::AlignCenter);
    setOwnView(m_bos);
    // No rows exist before the first answer, so the page starts with the empty text in place of
    // the grid.
    setOwnViewShown(true);
}

QString CafeSatisRaporu::payMetni(const Json &row)
{
    return Ortak::formatPercent(Api::number(row, "yuzde").value_or(0.0));
}

void CafeSatisRaporu::filtreDegisti(const CafeRaporFiltreDegerleri &degerler)
{
    m_filtre = degerler;
    const Json govde = degerler.govde();
    // A key that govde() leaves out keeps the value its filter had before.
    for (const QString &key : kSatisRaporGovdesi)
        if (const Json *v = json::member(govde, key.toStdString()))
            setFilterValue(key, *v);
    reload();
}

std::optional<JsonArray> CafeSatisRaporu::rowsOf(Json &answer)
{
    // A failed call ends as an empty answer: no rows, nothing in total.
    const RaporTanimi t = satisRaporTanimi(m_tur);
    // Cleared before the answer is read, so totals of an earlier load cannot stay beside an empty
    // list. The result is an engaged optional even when "resultObject" is missing.
    m_toplamTutar = 0;
    m_adetSayisi = 0;
    JsonArray rows;
    const Json *sonuc = json::member(answer, "resultObject");
    if (sonuc && sonuc->is_object()) {
        if (const Json *liste = json::member(*sonuc, t.liste); liste && liste->is_array())
            rows = liste->as_array();
        m_toplamTutar = Api::number(*sonuc, "toplamTutar").value_or(0);
        // A count of 12.9 becomes 12.
        m_adetSayisi = std::trunc(Api::number(*sonuc, "adetSayisi").value_or(0));
    }
    return rows;
}

void CafeSatisRaporu::rowsLoaded()
{
    ozetiYaz();
    // Switches only when the state really changes, so a reload that again has rows leaves the view
    // alone.
    if (ownViewShown() != rows().empty())
        setOwnViewShown(rows().empty());
}

void CafeSatisRaporu::ozetiYaz()
{
    // Index 0 is the count and 1 the amount, in the order given to the strip in the constructor.
    // Seven category rows show 7 whatever "adetSayisi" says; the order movements show "adetSayisi"
    // even if it differs from the number of rows.
    m_ozet->setDeger(0, Ortak::formatQuantity(satisRaporTanimi(m_tur).sayiCevaptan ? m_adetSayisi : double(rows().size())));
    m_ozet->setDeger(1, cafeRaporTutari(m_toplamTutar));
}
