/*
 * Builds the cash and bank movement statements as one page whose titles, path, column keys and box
 * picker come from a DokumTuru record. A load sends the body made by govde() and hands the answer
 * to uygula(), which keeps the rows and the four balances, fills the table and redraws the
 * summary. Choosing a box or clearing its chip changes m_kutuId and loads again, so the filter
 * works through the request and not on the rows already shown. The two classes at the end supply
 * only the record and an object name.
 */
#include "pages/raporlar/finans/hareket.dokumu.h"

#include "library/classes/ortak.h"
#include "library/components/nw.adv.table/pw.adv.table.h"
#include "library/services/api.h"
#include "library/services/paths.rapor.h"
#include "library/services/openers.h"

using namespace Qt::StringLiterals;

namespace {

// "girisCikisTur" 0 is money in; anything else, or none, money out.
bool giris(const Json &row)
{
    return Api::integer(row, "girisCikisTur").value_or(1) == 0;
}

QWidget *tutarHucresi(const QString &text, Theme::Role role)
{
    auto *l = new QLabel(text);
    l->setContentsMargins(8, 0, 8, 0);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Theme::setType(l, Theme::Type::bodyStrong);
    Theme::setTextRole(l, role);
    return l;
}

QList<NwCell> kolonlar(const DokumTuru &t)
{
    // Giriş and Çıkış share the key tutar, because a row has one amount and a direction; the
    // builders decide which cell shows it. A row with girisCikisTur 0 and tutar 150 has its text
    // under Giriş and an empty Çıkış, and with 1 it is the other way round.
    return {
        { .title = u"Tarih"_s, .key = u"tarih"_s, .cellType = enmCellType::dateTime, .fixedWidth = 120 },
        { .title = u"Fiş No"_s, .key = u"fisNo"_s, .fixedWidth = 110 },
        { .title = t.kolonBasligi, .key = t.kolonAnahtari, .fixedWidth = 150 },
        { .title = u"Cari Kodu"_s, .key = u"cariKodu"_s, .fixedWidth = 100 },
        { .title = u"Cari Ünvanı"_s, .key = u"cariUnvani"_s, .autoWidth = true },
        { .title = u"Açıklama"_s, .key = u"aciklama"_s, .autoWidth = true },
        { .title = u"Giriş"_s,
            .key = u"tutar"_s,
            .cellBuilder = [](const Json &r) { return tutarHucresi(HareketDokumu::girisMetni(r), Theme::Role::green); },
            .fixedWidth = 120 },
        { .title = u"Çıkış"_s,
            .key = u"tutar"_s,
            .cellBuilder = [](const Json &r) { return tutarHucresi(HareketDokumu::cikisMetni(r), Theme::Role::red); },
            .fixedWidth = 120 },
        { .title = u"Bakiye"_s, .key = u"bakiye"_s, .cellType = enmCellType::money, .fixedWidth = 130 },
    };
}

} // namespace

QString HareketDokumu::girisMetni(const Json &row)
{
    return giris(row) ? paraMetni(raporSayi(row, "tutar")) : QString();
}

QString HareketDokumu::cikisMetni(const Json &row)
{
    return giris(row) ? QString() : paraMetni(raporSayi(row, "tutar"));
}

// The base reads the icon and title first, then tur is moved into m_tur, so the body must use
// m_tur. The first load comes last because uygula() writes to m_table without a check; until it
// answers, ozetCiz() shows the balances as zero.
HareketDokumu::HareketDokumu(DokumTuru tur, QWidget *parent)
    : FinansRaporSayfasi(tur.ikon, tur.baslik, u"Bu aralıkta hareket yok"_s, parent)
    , m_tur(std::move(tur))
{
    sonOtuzGun();
    tarihCipi();
    auto *kutu = new FinansFiltreCipi(m_tur.kutuIkonu, m_tur.tumu, [this] { kutuSec(); });
    // kutuSec() finds the chip again by this name, so the two strings must stay equal.
    kutu->setObjectName(u"kutuCipi"_s);
    ekleCip(kutu);
    cariCipi();
    m_table = new PwAdvancedTable({}, kolonlar(m_tur),
        { .showExcel = true, .showPdf = true, .saveLayout = true, .tableKey = m_tur.tableKey, .minRowHeight = 44,
            .showFilterToggle = false });
    setIcerik(m_table);
    ozetCiz();
    getir();
}

Json HareketDokumu::govde() const
{
    JsonObject b;
    b["aranan"] = "";
    // The bank statement sends its account under kasaId as well; the path tells the two apart.
    // With no box chosen the value is -1.
    b["kasaId"] = m_kutuId;
    b["cariId"] = m_cariId;
    b["tarih1"] = json::fromQString(Ortak::isoText(m_aralik.tarih1));
    b["tarih2"] = json::fromQString(Ortak::isoText(m_aralik.tarih2));
    b["fisTur"] = -1;
    b["girisCikisTur"] = -1;
    b["tutarMin"] = -1;
    b["tutarMax"] = -1;
    return b;
}

void HareketDokumu::uygula(const std::optional<Json> &sonuc)
{
    // A missing result becomes an empty object, so the old rows are dropped and not left standing
    // under the new filter. A hareketler that is absent or not an array also ends as no rows.
    const Json r = sonuc.value_or(Json(JsonObject()));
    const Json *rows = json::member(r, "hareketler");
    m_rows = rows && rows->is_array() ? rows->get_array() : JsonArray();
    m_acilis = raporSayi(r, "acilisBakiye");
    m_giris = raporSayi(r, "toplamGiris");
    m_cikis = raporSayi(r, "toplamCikis");
    m_kapanis = raporSayi(r, "kapanisBakiye");
    m_table->setRows(m_rows);
    ozetCiz();
}

void HareketDokumu::ozetCiz()
{
    ozet()->setItems({ { u"AÇILIŞ BAKİYESİ"_s, paraMetni(m_acilis) }, { u"TOPLAM GİRİŞ"_s, paraMetni(m_giris), Theme::Role::green },
        { u"TOPLAM ÇIKIŞ"_s, paraMetni(m_cikis), Theme::Role::red },
        { u"KAPANIŞ BAKİYESİ"_s, paraMetni(m_kapanis), Theme::Role::accent } });
}

QCoro::Task<void> HareketDokumu::kutuSec()
{
    // The page can be destroyed while the picker is open, so self is tested before a member is
    // touched after the co_await. A picker closed without a choice leaves the filter as it was and
    // loads nothing.
    QPointer<HareketDokumu> self(this);
    const std::optional<Json> row = co_await (m_tur.banka ? Openers::bankaSec() : Openers::kasaSec());
    if (!self || !row)
        co_return;
    m_kutuId = Api::integer(*row, "id").value_or(-1);
    // A bank is labelled by its account name, then by bankaAdi, then by a fixed text; a cash box
    // goes from kasaAciklamasi straight to the fixed text.
    QString label = Api::text(*row, m_tur.banka ? "bankaHesapAdi" : "kasaAciklamasi");
    if (label.isEmpty() && m_tur.banka)
        label = Api::text(*row, "bankaAdi");
    if (label.isEmpty())
        label = m_tur.banka ? u"Seçili Banka"_s : u"Seçili Kasa"_s;
    m_kutuEtiket = label;
    FinansFiltreCipi *chip = cip(u"kutuCipi"_s);
    // The callback undoes the choice: the id goes back to -1 before getir(), since govde() reads
    // it for the new request.
    chip->set(m_kutuEtiket, [this, chip] {
        m_kutuId = -1;
        m_kutuEtiket.clear();
        chip->set(m_tur.tumu, {});
        getir();
    });
    getir();
}

// The record is filled by position, so a field added to DokumTuru needs its place in both
// constructors. The closing false makes kutuSec() use the cash picker and its label key.
KasaHareketleriDokumu::KasaHareketleriDokumu(QWidget *parent)
    : HareketDokumu({ u"KASA HAREKETLERİ DÖKÜMÜ"_s, u"account_balance_wallet"_s, Paths::kasaHareketleriDokumu,
                        u"account_balance_wallet"_s, u"Tüm Kasalar"_s, u"Kasa"_s, u"kasaAciklamasi"_s,
                        u"FinansKasaHareketleriDokumu"_s, false },
        parent)
{
    setObjectName(u"KasaHareketleriDokumu"_s);
}

BankaHareketleriDokumu::BankaHareketleriDokumu(QWidget *parent)
    : HareketDokumu({ u"BANKA HAREKETLERİ DÖKÜMÜ"_s, u"account_balance"_s, Paths::bankaHareketleriDokumu,
                        u"account_balance"_s, u"Tüm Bankalar"_s, u"Banka"_s, u"bankaHesapAdi"_s,
                        u"FinansBankaHareketleriDokumu"_s, true },
        parent)
{
    setObjectName(u"BankaHareketleriDokumu"_s);
}
