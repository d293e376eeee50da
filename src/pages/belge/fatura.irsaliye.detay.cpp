/*
 * Shows one stored document without letting it be edited, and prints it. The first showEvent
 * starts yukle(), which fetches the document; a usable answer fills m_baslik and m_detaylar and
 * goes on to goster(), another one ends in an error label. goster() builds the title, header
 * facts, line table and totals from the raw JSON, through small readers that treat a missing
 * member and a null alike. It adds widgets without removing earlier ones, so it has to run once
 * per page. yazdir() hands the same loaded JSON to the print.
 */
#include "pages/belge/fatura.irsaliye.detay.h"

#include "library/classes/belge.controller.h"
#include "library/classes/json.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/tasarim.h"
#include "library/components/nw.table.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using R = Theme::Role;

// The accent of a kind: invoice blue, note teal, order amber, voucher violet.
R detayRengi(int tur)
{
    switch (tur) {
    case 1: return R::accent;
    case 2: return R::teal;
    case 4: return R::violet;
    default: return R::amber;
    }
}

// Missing and null give the same nullptr, so callers need one test. The pointer leads into o and
// holds only while o is left unchanged.
const Json *uyeOf(const JsonObject &o, std::string_view key)
{
    const auto it = o.find(key);
    return it == o.end() || it->value().is_null() ? nullptr : &it->value();
}

std::optional<double> sayiOf(const JsonObject &o, std::string_view key)
{
    const Json *v = uyeOf(o, key);
    return v ? json::numberOf(*v) : std::nullopt;
}

QString metinOf(const JsonObject &o, std::string_view key)
{
    const Json *v = uyeOf(o, key);
    return v ? json::textOf(*v) : QString();
}

// A whole quantity without decimals, another with its own.
QString miktarMetni(double miktar)
{
    return Ortak::formatQuantity(miktar);
}

QWidget *bilgiHucresi(const QString &etiket, const QString &deger, QWidget *parent)
{
    auto *cell = new QWidget(parent);
    cell->setObjectName(u"bilgiHucresi"_s);
    auto *col = new QVBoxLayout(cell);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(2);
    auto *l = new QLabel(Ortak::buyukHarf(etiket), cell);
    Theme::setType(l, Theme::Type::caption);
    Theme::setTextRole(l, R::muted);
    auto *v = new QLabel(deger, cell);
    v->setObjectName(u"bilgiDegeri"_s);
    Theme::setType(v, Theme::Type::bodyStrong);
    // An explicit minimum width lets the label shrink below its text; otherwise a long value would
    // widen its grid column at the cost of the others.
    v->setMinimumWidth(1);
    col->addWidget(l);
    col->addWidget(v);
    return cell;
}

// The object name carries the caption, by which goster() finds the grand total again. Without renk
// the caption is muted and the amount keeps its normal colour.
QHBoxLayout *toplamSatiri(QVBoxLayout *column, const QString &etiket, const QString &tutar, std::optional<R> renk)
{
    auto *row = new QHBoxLayout;
    auto *l = new QLabel(etiket);
    auto *v = new QLabel(tutar);
    v->setObjectName(u"toplam_"_s + etiket);
    Theme::setTextRole(l, renk.value_or(R::muted));
    if (renk)
        Theme::setTextRole(v, *renk);
    row->addWidget(l);
    row->addStretch(1);
    row->addWidget(v);
    column->addLayout(row);
    return row;
}

} // namespace

FaturaIrsaliyeDetay::FaturaIrsaliyeDetay(qint64 id, int belgeTuru, QWidget *parent)
    : PageScaffold({ .bar = { ScaffoldBar::Style::accent, BelgeController::belgeTuru(belgeTuru).ad + u" Detayı"_s,
                         ScaffoldBar::Leading::back },
                       .maxWidth = 1100,
                       .loadingView = true },
          parent)
    , m_id(id)
    , m_belgeTuru(belgeTuru)
{
    setObjectName(u"FaturaIrsaliyeDetay"_s);
    // The loading state is set from the start, although the request goes out only at the first
    // show.
    setLoading(true);
}

QString FaturaIrsaliyeDetay::hata() const
{
    return m_hata ? m_hata->text() : QString();
}

void FaturaIrsaliyeDetay::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    if (m_basladi)
        return;
    // Set before the call: showEvent comes again when a hidden page is shown once more, and a
    // second load would add the bar row, table and totals twice.
    m_basladi = true;
    yukle();
}

QCoro::Task<void> FaturaIrsaliyeDetay::yukle()
{
    QPointer<FaturaIrsaliyeDetay> self(this);
    auto istek = Api::call(BelgeController::belgeTuru(m_belgeTuru).yukleme, Api::idBody(m_id), { .showLoading = true });
    const Json cevap = co_await std::move(istek);
    if (!self)
        co_return;
    const std::optional<BelgeController::Belge> belge = BelgeController::belgeCevabi(cevap);
    // Stands before the split into success and failure, or a failed load would stay in the loading
    // state.
    setLoading(false);
    if (!belge) {
        // A refusal says why; no answer at all has had the client's alert.
        const QString mesaj = cevap.is_null() ? QString() : Api::text(cevap, "resultMessage");
        m_hata = new QLabel(mesaj.isEmpty() ? u"Belge yüklenemedi."_s : mesaj, this);
        m_hata->setObjectName(u"yuklemeHatasi"_s);
        m_hata->setAlignment(Qt::AlignCenter);
        m_hata->setWordWrap(true);
        Theme::setTextRole(m_hata, R::muted);
        column()->addWidget(m_hata);
        co_return;
    }
    m_baslik = belge->baslik;
    m_detaylar = belge->detaylar;
    goster();
}

// A missing or null amount is shown as 0, not as a blank.
QString FaturaIrsaliyeDetay::para(const Json *value)
{
    return u"₺"_s + Ortak::formatMoney(value ? *value : Json(0));
}

QString FaturaIrsaliyeDetay::dovizMetni(const JsonObject &baslik)
{
    const std::optional<double> kur = sayiOf(baslik, "dovizKuru");
    return u"TRY · "_s + (kur ? Ortak::formatRate(*kur) : u"-"_s);
}

// Gives the eight cells of a line in the order of the keys in goster(), which pairs them by index;
// a cell added here needs a key and a column there.
QStringList FaturaIrsaliyeDetay::satirMetinleri(const JsonObject &l, int sira)
{
    const std::optional<double> miktar = sayiOf(l, "miktar");
    QStringList iskontolar;
    // Discounts that are 0 or missing are left out and the rest keep their order: 10, 0 and 5 give
    // two percentages, 10 and 5. With none above 0 the cell shows a dash.
    for (int i = 1; i <= 6; ++i) {
        const double oran = sayiOf(l, "indirim" + std::to_string(i)).value_or(0);
        if (oran > 0)
            iskontolar << Ortak::formatPercent(std::round(oran), 0);
    }
    return { QString::number(sira), metinOf(l, "stokKodu"), metinOf(l, "stokAdi"),
        (miktar ? miktarMetni(*miktar) : u"-"_s) + u" "_s + metinOf(l, "birimAciklamasi"), para(uyeOf(l, "birimFiyat")),
        iskontolar.isEmpty() ? u"—"_s : iskontolar.join(u"  "_s),
        Ortak::formatPercent(std::round(sayiOf(l, "kdvOrani").value_or(0)), 0), para(uyeOf(l, "netToplam")) };
}

void FaturaIrsaliyeDetay::goster()
{
    const JsonObject &b = *m_baslik;
    const QString cari = metinOf(b, "cariUnvani");
    setTitle(cari.isEmpty() ? u"Cari Ünvanı"_s : cari);
    // The subtitle comes from the first source that has a text: turAciklamasi, then
    // fisTurAciklama, then the name belonging to m_belgeTuru.
    QString tur = metinOf(b, "turAciklamasi");
    if (tur.isEmpty())
        tur = metinOf(b, "fisTurAciklama");
    if (tur.isEmpty())
        tur = BelgeController::belgeTuru(m_belgeTuru).ad + u" Detayı"_s;
    auto *alt = new QLabel(tur, this);
    alt->setObjectName(u"altBaslik"_s);
    Theme::setType(alt, Theme::Type::caption);
    Theme::setTextRole(alt, R::onAccent);
    alt->setContentsMargins(56, 0, 16, 6);
    addBarRow(alt);
    addBarAction(u"yazdir"_s, u"print"_s, u"Yazdır"_s, R::onAccent, [this] { yazdir(); });

    // The header facts.
    m_bilgiler = new QWidget(this);
    m_bilgiler->setObjectName(u"belgeBilgileri"_s);
    m_bilgiIzgara = new QGridLayout(m_bilgiler);
    m_bilgiIzgara->setContentsMargins(0, 0, 0, 0);
    m_bilgiIzgara->setHorizontalSpacing(10);
    m_bilgiIzgara->setVerticalSpacing(8);
    const QDateTime tarih = QDateTime::fromString(metinOf(b, "tarih"), Qt::ISODateWithMs);
    const QString fisNo = metinOf(b, "fisNo");
    const QString depo = metinOf(b, "depoAdi");
    m_hucreler = { bilgiHucresi(u"Fiş No"_s, fisNo.isEmpty() ? u"-"_s : fisNo, m_bilgiler),
        bilgiHucresi(u"Tarih"_s, tarih.isValid() ? tarih.toString(u"dd.MM.yyyy"_s) : u"-"_s, m_bilgiler),
        bilgiHucresi(u"Depo"_s, depo.isEmpty() ? u"-"_s : depo, m_bilgiler),
        bilgiHucresi(u"Döviz / Kur"_s, dovizMetni(b), m_bilgiler) };
    column()->addWidget(m_bilgiler);
    // Needed here because resizes before this point returned early: there was no grid yet.
    hucreleriDiz();

    // The lines, every text shown as made here.
    JsonArray rows;
    int sira = 1;
    static const char *const keys[] = { "sira", "stokKodu", "stokAdi", "miktar", "birimFiyat", "iskonto", "kdvOrani", "netToplam" };
    for (const Json &l : m_detaylar) {
        if (!l.is_object())
            continue;
        // The number rises only for a line that is shown, so an entry that is no object leaves no
        // gap in the numbering.
        const QStringList texts = satirMetinleri(l.as_object(), sira++);
        JsonObject row;
        for (int i = 0; i < texts.size(); ++i)
            row[keys[i]] = json::fromQString(texts[i]);
        rows.push_back(std::move(row));
    }
    m_tablo = new NwTable({ u"#"_s, u"Kodu"_s, u"Ürün Adı"_s, u"Miktar"_s, u"Birim Fiyat"_s, u"İskonto"_s, u"KDV"_s, u"Toplam"_s },
        { u"!sira!"_s, u"!stokKodu!"_s, u"!stokAdi!"_s, u"!miktar!"_s, u"!birimFiyat!"_s, u"!iskonto!"_s, u"!kdvOrani!"_s,
            u"!netToplam!"_s },
        std::move(rows), fisNo.isEmpty() ? u"belge"_s : fisNo, {}, this);
    m_tablo->setMinimumHeight(240);
    column()->addWidget(m_tablo, 1);

    // The totals.
    auto *kart = new QWidget(this);
    kart->setObjectName(u"toplamKarti"_s);
    Theme::setCard(kart);
    auto *toplamlar = new QVBoxLayout(kart);
    toplamlar->setContentsMargins(16, 12, 16, 12);
    toplamSatiri(toplamlar, u"Ara Toplam"_s, para(uyeOf(b, "araToplam")), std::nullopt);
    // Discount, extra tax and withholding get a row only above 0, while subtotal and VAT are shown
    // even at 0.
    if (sayiOf(b, "indirimToplam").value_or(0) > 0)
        toplamSatiri(toplamlar, u"İskonto"_s, u"- "_s + para(uyeOf(b, "indirimToplam")), R::red);
    toplamSatiri(toplamlar, u"KDV Toplam"_s, para(uyeOf(b, "kdvToplam")), std::nullopt);
    if (sayiOf(b, "ekVergiToplam").value_or(0) > 0)
        toplamSatiri(toplamlar, u"Ek Vergi"_s, para(uyeOf(b, "ekVergiToplam")), std::nullopt);
    if (sayiOf(b, "tevkifatToplam").value_or(0) > 0)
        toplamSatiri(toplamlar, u"Tevkifat"_s, para(uyeOf(b, "tevkifatToplam")), std::nullopt);
    auto *genel = new QWidget(kart);
    genel->setObjectName(u"genelToplamBandi"_s);
    const R renk = detayRengi(m_belgeTuru);
    Theme::setTint(genel, renk);
    auto *band = new QVBoxLayout(genel);
    band->setContentsMargins(12, 8, 12, 8);
    auto *genelSatir = toplamSatiri(band, u"Genel Toplam"_s, para(uyeOf(b, "netToplam")), renk);
    // Found by the name toplamSatiri() made from the caption, so a new caption has to be changed
    // in both places; otherwise the heading type is silently lost.
    if (auto *tutar = genel->findChild<QLabel *>(u"toplam_Genel Toplam"_s))
        Theme::setType(tutar, Theme::Type::heading);
    Q_UNUSED(genelSatir);
    toplamlar->addWidget(genel);
    column()->addWidget(kart);
}

// Puts four cells or two in a row, by the width: 552 less 32 is 520 and gives four, 551 gives two.
// goster() calls it once the cells exist, and later resizes call it again.
void FaturaIrsaliyeDetay::hucreleriDiz()
{
    if (!m_bilgiIzgara)
        return;
    // The column's width: the page's, up to its widest, less its margins.
    const int n = std::min(width(), 1100) - 32 >= 520 ? 4 : 2;
    if (n == m_hucreSayisi)
        return;
    m_hucreSayisi = n;
    // Taken out first, so the cells can be placed afresh; with n 2 the fourth one, index 3, goes
    // to row 1, column 1.
    for (QWidget *h : m_hucreler)
        m_bilgiIzgara->removeWidget(h);
    for (int i = 0; i < m_hucreler.size(); ++i)
        m_bilgiIzgara->addWidget(m_hucreler[i], i / n, i % n);
    // Runs over four columns even when n is 2: columns 2 and 3 are then empty, and with their old
    // stretch they would still take half the width.
    for (int c = 0; c < 4; ++c)
        m_bilgiIzgara->setColumnStretch(c, c < n ? 1 : 0);
}

void FaturaIrsaliyeDetay::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    hucreleriDiz();
}

QCoro::Task<void> FaturaIrsaliyeDetay::yazdir()
{
    if (!m_baslik)
        co_return;
    BusyScope busy(this, "yazdir");
    if (!busy.started())
        co_return;
    auto soru = NuvDialogs::showAlert(u"Bilgi"_s, u"Belgeyi yazdırmak istiyor musunuz?"_s, true);
    const bool evet = co_await std::move(soru);
    // The page may be closed while the question is open, so m_baslik is read only after this test.
    if (!busy || !evet)
        co_return;
    co_await Tasarim::belgeYazdirDynamic(*m_baslik, m_detaylar, BelgeController::belgeTuru(m_belgeTuru).modul);
}
