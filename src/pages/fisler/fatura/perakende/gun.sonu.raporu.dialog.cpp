/*
 * Holds a date range and a warehouse, fetches the figures for them and shows or exports the
 * answer. The date and warehouse actions change those members and then call getir(), which sends
 * them to the service and stores the newest answer in m_rapor. ciz() derives labels, button states
 * and the visible page from the members, so it has to run after a change to them. The spreadsheet
 * and the PDF are built from the same m_rapor as the screen, and they refuse to run when veriYok()
 * finds nothing in it.
 */
#include "pages/fisler/fatura/perakende/gun.sonu.raporu.dialog.h"
#include "library/components/tema.etiketi.h"

#include "library/classes/installation.settings.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/rapor.ciktisi.h"
#include "library/components/nw.adv.table/nw.adv.table.back.h"
#include "library/components/page/decoration.fade.h"
#include "library/components/tarih.secim.sheet.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.belge.h"
#include "library/services/paths.genel.h"
#include "platform/file.dialogs.h"
#include "platform/platform.h"
#include "platform/printing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString tl(double v)
{
    return Ortak::formatMoney(v) + u" ₺"_s;
}

QString gunMetni(const QDateTime &d)
{
    return d.toString(u"dd.MM.yyyy"_s);
}

// A key that yields no number reads as 0, so an answer with a field left out still gives a
// complete report.
double raporSayi(const Json &o, std::string_view key)
{
    return Api::number(o, key).value_or(0);
}

} // namespace

GunSonuRaporuDialog::Rapor GunSonuRaporuDialog::Rapor::oku(const Json &r)
{
    Rapor o;
    o.toplamSatis = raporSayi(r, "toplamSatis");
    o.iade = raporSayi(r, "iade");
    o.netSatis = raporSayi(r, "netSatis");
    o.nakit = raporSayi(r, "nakit");
    o.nakitOdeme = raporSayi(r, "nakitOdeme");
    o.krediKarti = raporSayi(r, "krediKarti");
    o.krediKartiOdeme = raporSayi(r, "krediKartiOdeme");
    o.veresiye = raporSayi(r, "veresiye");
    // Anything but an array leaves the list empty, and the product section is then left out of the
    // screen, the spreadsheet and the PDF.
    if (const Json *u = json::member(r, "urunler"); u && u->is_array())
        o.urunler = u->as_array();
    o.depoAdi = Api::text(r, "depoAdi");
    return o;
}

// The clock is read once and the end is copied from the start, so both ends hold the same moment
// and the page opens on today. This relies on m_tarihBaslangic being declared before m_tarihBitis,
// as members are initialised in the order of declaration.
GunSonuRaporuDialog::GunSonuRaporuDialog(QWidget *parent)
    : PageScaffold(ScaffoldSpec { .bar = { .style = ScaffoldBar::Style::surface, .title = u"GÜN SONU RAPORU"_s,
                                      .titleAlign = ScaffoldBar::TitleAlign::centre },
                       .scroll = false, .maxWidth = 900, .margins = { 16, 8, 16, 12 } },
          parent)
    , m_tarihBaslangic(platform::clock().now())
    , m_tarihBitis(m_tarihBaslangic)
{
    setObjectName(u"GunSonuRaporuDialog"_s);
    m_pdf = addBarAction(u"pdf"_s, u"picture_as_pdf"_s, u"PDF"_s, Theme::Role::red, [this] { pdfOlustur(); });
    m_excel = addBarAction(u"excel"_s, u"table_view"_s, u"Excel"_s, Theme::Role::green, [this] { excelOlustur(); });

    auto *nav = new QHBoxLayout;
    auto *sol = new QToolButton;
    sol->setObjectName(u"oncekiGun"_s);
    sol->setIcon(Theme::icon(u"chevron_left"_s, Theme::Role::accent, 24));
    sol->setAutoRaise(true);
    connect(sol, &QToolButton::clicked, this, [this] { araligiKaydir(-1); });
    nav->addWidget(sol);
    auto *takvim = new QToolButton;
    takvim->setObjectName(u"tarihSec"_s);
    takvim->setIcon(Theme::icon(u"calendar_today"_s, Theme::Role::accent, 18));
    takvim->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    takvim->setAutoRaise(true);
    connect(takvim, &QToolButton::clicked, this, [this] { tarihSec(); });
    nav->addStretch();
    nav->addWidget(takvim);
    m_etiket = temaEtiketi({}, Theme::Type::heading, Theme::Role::strongText, u"tarihEtiket"_s);
    nav->addWidget(m_etiket);
    nav->addStretch();
    m_sag = new QToolButton;
    m_sag->setObjectName(u"sonrakiGun"_s);
    m_sag->setIcon(Theme::icon(u"chevron_right"_s, Theme::Role::accent, 24));
    m_sag->setAutoRaise(true);
    connect(m_sag, &QToolButton::clicked, this, [this] { araligiKaydir(1); });
    nav->addWidget(m_sag);
    column()->addLayout(nav);

    m_depo = new QToolButton;
    m_depo->setObjectName(u"depoCipi"_s);
    m_depo->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_depo->setIcon(Theme::icon(u"warehouse"_s, Theme::Role::accent, 16));
    m_depo->setMaximumWidth(180);
    Theme::setButtonStyle(m_depo, Theme::Button::chip);
    connect(m_depo, &QToolButton::clicked, this, [this] { depoSec(); });
    auto *depoSatir = new QHBoxLayout;
    depoSatir->addWidget(m_depo);
    auto *carpi = new QToolButton;
    carpi->setObjectName(u"tumDepolar"_s);
    carpi->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 14));
    carpi->setAutoRaise(true);
    connect(carpi, &QToolButton::clicked, this, [this] { tumDepolar(); });
    depoSatir->addWidget(carpi);
    depoSatir->addStretch();
    column()->addLayout(depoSatir);

    // ciz() picks the pages by index, so the order in which they are added matters: 0 is the
    // spinner, 1 the no-data notice and 2 the figures.
    m_govde = new CrossFadeStack(180);
    m_govde->setObjectName(u"govde"_s);
    auto *donen = new QProgressBar;
    donen->setObjectName(u"yukleniyor"_s);
    // An empty range makes Qt show a busy bar without a percentage.
    donen->setRange(0, 0);
    Theme::setThinProgress(donen);
    auto *dk = new QWidget;
    auto *dv = new QVBoxLayout(dk);
    dv->addStretch();
    dv->addWidget(donen);
    dv->addStretch();
    m_govde->addWidget(dk);
    auto *bos = new QWidget;
    bos->setObjectName(u"veriYok"_s);
    auto *bv = new QVBoxLayout(bos);
    bv->addStretch();
    auto *bi = new QLabel;
    bi->setPixmap(Theme::icon(u"inbox"_s, Theme::Role::hint, 56).pixmap(56, 56));
    bi->setAlignment(Qt::AlignCenter);
    bv->addWidget(bi);
    auto *bt = temaEtiketi(u"Bu tarih aralığında satış kaydı yok"_s, Theme::Type::body, Theme::Role::muted, u"veriYokMetni"_s);
    bt->setAlignment(Qt::AlignCenter);
    bv->addWidget(bt);
    bv->addStretch();
    m_govde->addWidget(bos);
    // Also sets m_icerikDuzeni, the layout that ciz() empties and fills again for the figures.
    QScrollArea *kaydirma = clearScrollColumn(&m_icerikDuzeni);
    m_icerik = kaydirma;
    m_govde->addWidget(kaydirma);
    column()->addWidget(m_govde, 1);
    // m_yukleniyor starts as true, so this first draw shows the spinner. The widgets used by ciz()
    // must all exist by now. The task of getir() is dropped and the load runs on by itself.
    ciz();
    getir();
}

// Cash and card are tested after refunds: 50 taken and 50 paid back count as 0. On account counts
// only above zero. A fresh Rapor has nothing in it, so this is also true before the first answer.
bool GunSonuRaporuDialog::veriYok() const
{
    const Rapor &r = m_rapor;
    // Sales on account or products sold are figures too.
    return r.toplamSatis == 0 && r.iade == 0 && r.nakit - r.nakitOdeme == 0 && r.krediKarti - r.krediKartiOdeme == 0
        && !(r.veresiye > 0) && r.urunler.empty();
}

// Compares the calendar days only, so 08:00 and 23:59 of one day are still a single day.
bool GunSonuRaporuDialog::tekGun() const
{
    return m_tarihBaslangic.date() == m_tarihBitis.date();
}

// A longer range that ends today is not "today", since its start lies on another day.
bool GunSonuRaporuDialog::bugunMu() const
{
    return tekGun() && m_tarihBaslangic.date() == platform::clock().now().date();
}

// The most special case is tested first: "BUGÜN" for today, "05.03.2025" for another single day,
// and "01.03.2025 – 07.03.2025" for a range.
QString GunSonuRaporuDialog::tarihEtiket() const
{
    if (bugunMu())
        return u"BUGÜN"_s;
    if (tekGun())
        return gunMetni(m_tarihBaslangic);
    return gunMetni(m_tarihBaslangic) + u" – "_s + gunMetni(m_tarihBitis);
}

std::pair<QDateTime, QDateTime> GunSonuRaporuDialog::hazirAralik(const QString &ad, const QDateTime &simdi)
{
    return TarihSecimSheet::hazirAralik(ad, simdi);
}

QCoro::Task<void> GunSonuRaporuDialog::getir()
{
    // The page may be closed before the answer comes; the pointer tells so after the wait, when
    // touching a member would no longer be valid.
    QPointer<GunSonuRaporuDialog> self(this);
    // Numbers this fetch. If fetch 1 is still open when fetch 2 starts, m_istek is 2, so the
    // answer to 1 no longer matches and changes neither the figures nor the spinner.
    const int istek = ++m_istek;
    ++m_bekleyen;
    m_yukleniyor = true;
    ciz();
    JsonObject body;
    // The times of day are sent along with the dates, as local text without an offset.
    body["tarihBaslangic"] = json::fromQString(m_tarihBaslangic.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    body["tarihBitis"] = json::fromQString(m_tarihBitis.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    // -1 is sent as it is and stands for all warehouses.
    body["depoId"] = m_depoId;
    auto t = Api::resultObject(Paths::gunSonuRaporuPerakende, std::move(body), { .showLoading = false });
    const std::optional<Json> sonuc = co_await std::move(t);
    if (!self)
        co_return;
    --m_bekleyen;
    // Only the newest fetch is shown; an older answer that comes later is dropped.
    if (istek == m_istek && sonuc) {
        m_rapor = Rapor::oku(*sonuc);
        // The answer's name replaces the one taken from the chosen row; if it is empty, ciz()
        // shows "-" for a chosen warehouse.
        m_depoAdi = m_rapor.depoAdi;
    }
    // An overtaken fetch leaves the spinner on, because the newest one is still under way. The
    // newest clears it even when it brought no result, or the page would go on spinning.
    if (istek == m_istek)
        m_yukleniyor = false;
    ciz();
}

void GunSonuRaporuDialog::araligiKaydir(int gun)
{
    // Both ends move by the same days: the range keeps its length and its times of day.
    const QDateTime yeniBitis = m_tarihBitis.addDays(gun);
    // Tested before either end is changed, so a refused step leaves the range whole and starts no
    // load. A page opened at 10:00 can go back to yesterday 10:00 and forward again, since today
    // 10:00 is not later than now.
    if (yeniBitis > platform::clock().now())
        return;
    m_tarihBitis = yeniBitis;
    m_tarihBaslangic = m_tarihBaslangic.addDays(gun);
    getir();
}

// Takes the ends as given, neither sorting them nor comparing them with the clock, so the caller
// passes the earlier one first.
void GunSonuRaporuDialog::araligiAyarla(const QDateTime &baslangic, const QDateTime &bitis)
{
    m_tarihBaslangic = baslangic;
    m_tarihBitis = bitis;
    getir();
}

QCoro::Task<void> GunSonuRaporuDialog::tarihSec()
{
    QPointer<GunSonuRaporuDialog> self(this);
    auto t = TarihSecimSheet::sec(m_tarihBaslangic, m_tarihBitis);
    const auto aralik = co_await std::move(t);
    // Without a chosen range the old one stays and nothing is loaded.
    if (self && aralik)
        araligiAyarla(aralik->first, aralik->second);
}

QCoro::Task<void> GunSonuRaporuDialog::depoSec()
{
    QPointer<GunSonuRaporuDialog> self(this);
    auto t = Openers::depoSec();
    const std::optional<Json> row = co_await std::move(t);
    if (!self || !row)
        co_return;
    // A row without an id falls back to -1, which means all warehouses.
    m_depoId = Api::integer(*row, "id").value_or(-1);
    m_depoAdi = Api::text(*row, "depoAdi");
    getir();
}

void GunSonuRaporuDialog::tumDepolar()
{
    // The report already covers all warehouses, so a second fetch is spared.
    if (m_depoId == -1)
        return;
    m_depoId = -1;
    m_depoAdi = u"Tüm Depolar"_s;
    getir();
}

// Cash and card are given after refunds, as on the screen: 1200 taken and 200 paid back make 1000.
// The amounts are formatted texts, not numbers.
QList<QStringList> GunSonuRaporuDialog::excelSatirlari() const
{
    const Rapor &r = m_rapor;
    QList<QStringList> satirlar {
        { u"Tarih Aralığı"_s, tarihEtiket() },
        { u"Toplam Satış"_s, Ortak::formatMoney(r.toplamSatis) },
        { u"İade"_s, Ortak::formatMoney(r.iade) },
        { u"Net Satış"_s, Ortak::formatMoney(r.netSatis) },
        { u"Nakit"_s, Ortak::formatMoney(r.nakit - r.nakitOdeme) },
        { u"Kredi Kartı"_s, Ortak::formatMoney(r.krediKarti - r.krediKartiOdeme) },
        { u"Veresiye / Açık Hesap"_s, Ortak::formatMoney(r.veresiye) },
    };
    if (!r.urunler.empty()) {
        // An empty row parts the two-column figures from the four-column product table.
        satirlar.append(QStringList {});
        satirlar.append({ u"Ürün"_s, u"Birim"_s, u"Miktar"_s, u"Tutar"_s });
        for (const Json &u : r.urunler)
            satirlar.append({ Api::text(u, "stokAdi", u"-"_s), Api::text(u, "birim"),
                Ortak::formatMoney(raporSayi(u, "miktar")), Ortak::formatMoney(raporSayi(u, "tutar")) });
    }
    return satirlar;
}

QCoro::Task<void> GunSonuRaporuDialog::excelOlustur()
{
    // The button is disabled in this case too, but the method is public and can be called without
    // it.
    if (veriYok())
        co_return;
    auto t = raporExcelKaydet(this, excelSatirlari(), u"Gün Sonu Raporu"_s, u"gun-sonu-raporu.xlsx"_s);
    co_await std::move(t);
}

QString GunSonuRaporuDialog::raporHtml() const
{
    const Rapor &r = m_rapor;
    const auto e = [](const QString &t) { return t.toHtmlEscaped(); };
    // Escapes name and value first and adds the bold tags afterwards; the other way round the tags
    // would be printed as text.
    const auto satir = [&](const QString &ad, const QString &deger, bool kalin) -> QString {
        const QString a = kalin ? u"<b>"_s + e(ad) + u"</b>"_s : e(ad);
        const QString d = kalin ? u"<b>"_s + e(deger) + u"</b>"_s : e(deger);
        return u"<tr><td>"_s + a + u"</td><td style=\"text-align:right\">"_s + d + u"</td></tr>"_s;
    };
    // The stylesheet's address stands inside a quoted attribute, and toHtmlEscaped() also turns
    // double quotes into entities, so the address can't end the attribute early.
    QString html = u"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><link rel=\"stylesheet\" href=\""_s
        + e(InstallationSettings::get().pdfStilAdres) + u"\"></head><body><h4>GÜN SONU RAPORU</h4><p>"_s
        + e(tarihEtiket()) + u"</p><table class=\"table table-bordered\" style=\"width:50%\">"_s
        + satir(u"Toplam Satış"_s, tl(r.toplamSatis), false) + satir(u"İade"_s, tl(r.iade), false)
        + satir(u"Net Satış"_s, tl(r.netSatis), true) + satir(u"Nakit"_s, tl(r.nakit - r.nakitOdeme), false)
        + satir(u"Kredi Kartı"_s, tl(r.krediKarti - r.krediKartiOdeme), false)
        + satir(u"Veresiye / Açık Hesap"_s, tl(r.veresiye), false) + u"</table>"_s;
    if (!r.urunler.empty()) {
        html += u"<h5>Malzeme Bazlı Satışlar</h5><table class=\"table table-striped table-bordered\"><tr><th>Ürün</th>"
                u"<th>Birim</th><th>Miktar</th><th>Tutar</th></tr>"_s;
        for (const Json &u : r.urunler)
            html += u"<tr><td>"_s + e(Api::text(u, "stokAdi", u"-"_s)) + u"</td><td>"_s + e(Api::text(u, "birim"))
                + u"</td><td style=\"text-align:right\">"_s + Ortak::formatMoney(raporSayi(u, "miktar"))
                + u"</td><td style=\"text-align:right\">"_s + Ortak::formatMoney(raporSayi(u, "tutar")) + u"</td></tr>"_s;
        html += u"</table>"_s;
    }
    return html + u"</body></html>"_s;
}

QCoro::Task<void> GunSonuRaporuDialog::pdfOlustur()
{
    // As with the spreadsheet, a report without figures is not printed.
    if (veriYok())
        co_return;
    auto t = raporPdfYazdir(this, raporHtml(), u"Gün Sonu Raporu"_s);
    co_await std::move(t);
}

// Labels and buttons are set on each call, before the early returns; the figures are built again
// only when their page is the one to show.
void GunSonuRaporuDialog::ciz()
{
    m_etiket->setText(tarihEtiket());
    // Only "today" turns the arrow off. For a longer range that ends today it stays on, and
    // araligiKaydir() decides whether the step is allowed.
    m_sag->setEnabled(!bugunMu());
    const bool hepsi = m_depoId == -1;
    m_depo->setText(hepsi ? u"Tüm Depolar"_s : m_depoAdi.isEmpty() ? u"-"_s : m_depoAdi);
    // The button isn't kept as a member, so it is found by its object name, which must match the
    // one set in the constructor.
    if (auto *carpi = findChild<QToolButton *>(u"tumDepolar"_s))
        carpi->setVisible(!hepsi);
    const bool bos = veriYok();
    m_pdf->setEnabled(!bos);
    m_excel->setEnabled(!bos);
    // Tested before the no-data case; otherwise the first load, with its empty figures, would show
    // the no-data notice instead of the spinner.
    if (m_yukleniyor) {
        m_govde->fadeTo(0);
        return;
    }
    if (bos) {
        m_govde->fadeTo(1);
        return;
    }
    m_govde->fadeTo(2);
    while (QLayoutItem *item = m_icerikDuzeni->takeAt(0)) {
        // Deleting at once is fine here because the cards hold only labels, so no click handler of
        // theirs can be running. For the closing stretch widget() is null and the delete does
        // nothing.
        delete item->widget();
        delete item;
    }
    const Rapor &r = m_rapor;
    auto *ozet = new QWidget;
    ozet->setObjectName(u"ozetKarti"_s);
    Theme::setCard(ozet);
    auto *oh = new QHBoxLayout(ozet);
    const auto sutun = [&](const QString &baslik, double deger, const QString &name, bool buyuk) {
        auto *v = new QVBoxLayout;
        v->addWidget(temaEtiketi(baslik, Theme::Type::caption, Theme::Role::muted));
        v->addWidget(
            temaEtiketi(tl(deger), buyuk ? Theme::Type::pageTitle : Theme::Type::heading, Theme::Role::strongText, name));
        oh->addLayout(v, 1);
    };
    sutun(u"TOPLAM SATIŞ"_s, r.toplamSatis, u"toplamSatis"_s, false);
    sutun(u"İADE"_s, r.iade, u"iade"_s, false);
    sutun(u"NET SATIŞ"_s, r.netSatis, u"netSatis"_s, true);
    m_icerikDuzeni->addWidget(ozet);

    auto *odeme = new QWidget;
    odeme->setObjectName(u"odemeKarti"_s);
    Theme::setCard(odeme);
    auto *ov = new QVBoxLayout(odeme);
    // tutar is the amount left after refunds and iadeTutar the refunds alone: for 1200 taken and
    // 200 paid back the row shows 1000, with a smaller line for the 200.
    const auto odemeSatiri = [&](const QString &ikon, const QString &ad, double tutar, double iadeTutar,
                                 const QString &name) {
        auto *h = new QHBoxLayout;
        auto *i = new QLabel;
        i->setPixmap(Theme::icon(ikon, Theme::Role::accent, 20).pixmap(20, 20));
        h->addWidget(i);
        auto *v = new QVBoxLayout;
        v->addWidget(temaEtiketi(ad, Theme::Type::bodyStrong, Theme::Role::strongText));
        // Amounts below one kuruş count as zero, so a rounding remainder such as 0.001 brings up
        // no refund line, while 0.01 does.
        if (iadeTutar > 0.009)
            v->addWidget(temaEtiketi(u"− "_s + Ortak::formatMoney(iadeTutar) + u" ₺ iade ödendi"_s, Theme::Type::caption,
                Theme::Role::danger, name + u"Iade"_s));
        h->addLayout(v, 1);
        h->addWidget(temaEtiketi(tl(tutar), Theme::Type::heading, Theme::Role::strongText, name));
        ov->addLayout(h);
    };
    odemeSatiri(u"payments"_s, u"Nakit"_s, r.nakit - r.nakitOdeme, r.nakitOdeme, u"nakit"_s);
    odemeSatiri(u"credit_card"_s, u"Kredi Kartı"_s, r.krediKarti - r.krediKartiOdeme, r.krediKartiOdeme, u"krediKarti"_s);
    // Passes 0 for the refunds, so this row never gets a refund line.
    odemeSatiri(u"menu_book"_s, u"Veresiye / Açık Hesap"_s, r.veresiye, 0, u"veresiye"_s);
    m_icerikDuzeni->addWidget(odeme);

    if (!r.urunler.empty()) {
        auto *urunler = new QWidget;
        urunler->setObjectName(u"malzemeBolumu"_s);
        Theme::setCard(urunler);
        auto *uv = new QVBoxLayout(urunler);
        auto *bas = new QHBoxLayout;
        bas->addWidget(temaEtiketi(u"MALZEME BAZLI SATIŞLAR"_s, Theme::Type::section, Theme::Role::muted), 1);
        // The number of product rows, not the sum of their quantities.
        bas->addWidget(temaEtiketi(
            QString::number(r.urunler.size()) + u" kalem"_s, Theme::Type::caption, Theme::Role::muted, u"kalemSayisi"_s));
        uv->addLayout(bas);
        for (const Json &u : r.urunler) {
            auto *h = new QHBoxLayout;
            auto *ad = temaEtiketi(Api::text(u, "stokAdi", u"-"_s), Theme::Type::body, Theme::Role::strongText, u"urunAdi"_s);
            h->addWidget(ad, 1);
            h->addWidget(temaEtiketi(Ortak::formatMoney(raporSayi(u, "miktar")) + u" "_s + Api::text(u, "birim"),
                Theme::Type::body, Theme::Role::muted));
            auto *tutar = temaEtiketi(tl(raporSayi(u, "tutar")), Theme::Type::bodyStrong, Theme::Role::strongText);
            tutar->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Each product has a layout of its own, so a common minimum width is what lines the
            // amounts up as a column; a longer amount can still grow beyond it.
            tutar->setMinimumWidth(110);
            h->addWidget(tutar);
            uv->addLayout(h);
        }
        m_icerikDuzeni->addWidget(urunler);
    }
    // Keeps the cards at the top when they don't fill the height.
    m_icerikDuzeni->addStretch();
}
