/*
 * Lists the earlier movements of one stock card as tappable price cards and closes with the row
 * that was tapped. getir loads the rows into m_rows when the page is first shown; after that the
 * tab, the account check box and the account pick change only state on the page and call goster.
 * goster brings the controls in line with that state, filters the rows through satirlar and builds
 * the cards again. sec wraps the whole page as one awaitable question.
 */
#include "pages/stok/stok.fiyat.gecmisi.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.stok.h"
#include "library/services/session.h"
#include "pages/stok/stok.back.h"
#include "pages/stok/stok.ortak.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A missing or unreadable number is shown as zero. The quantity goes through here as well, so it
// gets the money format too.
QString para(const Json &row, std::string_view key)
{
    return Ortak::formatMoney(Api::number(row, key).value_or(0.0));
}

} // namespace

// A cariId below 1 stands for no account, and the page then starts with all accounts listed.
StokFiyatGecmisi::StokFiyatGecmisi(
    qint64 stokId, const QString &stokAdi, qint64 cariId, const QString &cariUnvani, QWidget *parent)
    : PageScaffold(
        { .bar = { .style = ScaffoldBar::Style::accent, .title = u"Geçmiş Fiyatlar"_s, .leading = ScaffoldBar::Leading::back },
            .scroll = false,
            .margins = { 0, 0, 0, 0 } },
        parent)
    , m_stokId(stokId)
    , m_cariId(cariId)
    , m_cariAdi(cariUnvani)
    , m_tumCariler(cariId < 1)
{
    setObjectName(u"StokFiyatGecmisi"_s);
    auto *ad = new QLabel(stokAdi);
    ad->setObjectName(u"stokAdi"_s);
    Theme::setType(ad, Theme::Type::caption);
    Theme::setTextRole(ad, Theme::Role::onAccent);
    addBarRow(ad);
    m_sekmeler = new QTabBar;
    m_sekmeler->setObjectName(u"sekmeler"_s);
    m_sekmeler->addTab(u"Satış"_s);
    m_sekmeler->addTab(u"Satınalma"_s);
    m_sekmeler->setExpanding(true);
    // Connected after the tabs are added: the first addTab already changes the current tab, and
    // goster would then run before the widgets it uses exist.
    connect(m_sekmeler, &QTabBar::currentChanged, this, [this] { goster(); });
    addBarRow(m_sekmeler);

    auto *filtre = new QWidget;
    filtre->setObjectName(u"cariFiltreBari"_s);
    auto *satir = new QHBoxLayout(filtre);
    satir->setContentsMargins(12, 6, 12, 6);
    m_tumKutu = new QCheckBox(u"Tüm Cariler"_s);
    m_tumKutu->setObjectName(u"tumCariler"_s);
    connect(m_tumKutu, &QCheckBox::toggled, this, [this](bool on) { setTumCariler(on); });
    satir->addWidget(m_tumKutu);
    satir->addStretch(1);
    m_cariCipi = new QPushButton;
    m_cariCipi->setObjectName(u"cariCipi"_s);
    m_cariCipi->setIcon(Theme::icon(u"person_search"_s, Theme::Role::accent, 18));
    Theme::setButtonStyle(m_cariCipi, Theme::Button::outlined);
    connect(m_cariCipi, &QPushButton::clicked, this, [this] { cariSec(); });
    satir->addWidget(m_cariCipi);
    column()->addWidget(filtre);

    // The order of the views is fixed: goster picks index 0 for the loading text and index 1 for
    // the cards.
    m_gorunum = new QStackedWidget;
    auto *yukleniyor = new QLabel(u"Yükleniyor..."_s);
    yukleniyor->setAlignment(Qt::AlignCenter);
    m_gorunum->addWidget(yukleniyor);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *kartlar = new QWidget;
    kartlar->setObjectName(u"kartlar"_s);
    m_liste = new QVBoxLayout(kartlar);
    m_liste->setContentsMargins(12, 12, 12, 12);
    m_liste->setSpacing(8);
    scroll->setWidget(kartlar);
    DragScrolling::enable(scroll);
    m_gorunum->addWidget(scroll);
    column()->addWidget(m_gorunum, 1);
    // Last in the constructor because goster uses the check box, the account button, the stack and
    // the list made above.
    goster();
}

QCoro::Task<std::optional<Json>> StokFiyatGecmisi::sec(qint64 stokId, QString stokAdi, qint64 cariId, QString cariUnvani)
{
    const QVariant sonuc = co_await Ortak::navPush(new StokFiyatGecmisi(stokId, stokAdi, cariId, cariUnvani));
    // Closing without a tap leaves a result of another type, which is answered as nullopt.
    if (sonuc.metaType() == QMetaType::fromType<Json>())
        co_return sonuc.value<Json>();
    co_return std::nullopt;
}

void StokFiyatGecmisi::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // Later shows keep the loaded rows; the request starts only once from here.
    if (m_basladi)
        return;
    m_basladi = true;
    getir();
}

// Every movement of the card, of every account; the account filter works on the loaded rows.
QCoro::Task<void> StokFiyatGecmisi::getir()
{
    QPointer<StokFiyatGecmisi> self(this);
    m_yukleniyor = true;
    // Shows the loading text, since m_yukleniyor was set just before.
    goster();
    Json body = JsonObject { { "aranan", "" }, { "cariId", -1 }, { "stokId", m_stokId }, { "fisId", -1 }, { "depoId", -1 } };
    const SessionLoad oturum;
    auto istek = Api::rows(Paths::stokHareketleri, std::move(body), { .showLoading = false });
    const std::optional<JsonArray> rows = co_await std::move(istek);
    // The page may have been closed during the request, so its members are off limits until this
    // test.
    if (!self)
        co_return;
    if (!rows)
        oturum.againAfterSignIn(this, [this] { getir(); });
    // Without an answer the rows become empty and loading still ends, so the page shows its empty
    // text until a later load replaces it.
    m_rows = rows.value_or(JsonArray());
    m_yukleniyor = false;
    goster();
}

// Reached from the check box too; goster sets the box silently, so the two do not call each other
// in a loop.
void StokFiyatGecmisi::setTumCariler(bool on)
{
    m_tumCariler = on;
    goster();
}

QCoro::Task<void> StokFiyatGecmisi::cariSec()
{
    QPointer<StokFiyatGecmisi> self(this);
    const std::optional<Json> cari = co_await Openers::cariSec();
    // Leaving the account choice without a pick changes nothing.
    if (!self || !cari)
        co_return;
    m_cariId = Api::integer(*cari, "id").value_or(0);
    m_cariAdi = Api::text(*cari, "cariUnvani", u"Seçili Cari"_s);
    // Covers an account whose name is present but empty; goster would otherwise write "Cari
    // seçilmedi" on the button although an account is set.
    if (m_cariAdi.isEmpty())
        m_cariAdi = u"Seçili Cari"_s;
    // A picked account is meant to narrow the list, so the all-accounts state ends here and goster
    // clears the box.
    m_tumCariler = false;
    goster();
}

JsonArray StokFiyatGecmisi::satirlar(int fisTur) const
{
    return StokBack::fisTurSatirlari(m_rows, fisTur, m_tumCariler, m_cariId);
}

QList<QWidget *> StokFiyatGecmisi::kartlar() const
{
    QList<QWidget *> out;
    for (QWidget *k : findChildren<QWidget *>(u"fiyatKarti"_s)) {
        if (!k->property("silinecek").toBool()) // cards of the former view wait for their deletion
            out << k;
    }
    return out;
}

void StokFiyatGecmisi::goster()
{
    {
        // Without the blocker setChecked would emit toggled, which calls setTumCariler and so
        // goster again from inside itself.
        const QSignalBlocker quiet(m_tumKutu);
        m_tumKutu->setChecked(m_tumCariler);
    }
    m_cariCipi->setText(m_cariAdi.isEmpty() ? u"Cari seçilmedi"_s : m_cariAdi);
    if (m_yukleniyor) {
        m_gorunum->setCurrentIndex(0);
        return;
    }
    // takeAt hands over the layout item but not its widget, so both need deleting. The widget goes
    // through deleteLater because a card may still be handling an event; until then it is hidden
    // and marked so that kartlar skips it. The stretch at the end is an item without a widget.
    while (QLayoutItem *item = m_liste->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setProperty("silinecek", true);
            w->deleteLater();
        }
        delete item;
    }
    // Tab 0 lists kind 8 and the other tab kind 1, so the tabs must keep the order in which they
    // were added.
    const JsonArray rows = satirlar(m_sekmeler->currentIndex() == 0 ? 8 : 1);
    if (rows.empty()) {
        auto *bos = new QLabel(u"Kayıt bulunamadı"_s);
        bos->setObjectName(u"bosListe"_s);
        bos->setAlignment(Qt::AlignCenter);
        Theme::setTextRole(bos, Theme::Role::muted);
        m_liste->addWidget(bos);
    }
    for (const Json &row : rows)
        m_liste->addWidget(kart(row));
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    m_liste->addStretch(1);
    m_gorunum->setCurrentIndex(1);
}

QWidget *StokFiyatGecmisi::kart(const Json &row)
{
    // The tap comes long after goster has dropped its rows, so the handler owns a copy. Closing
    // with a Json value is what sec tests for.
    const Json copy(row, boost::json::storage_ptr());
    auto *kart = new TiklanirKart([this, copy] { closePage(QVariant::fromValue(copy)); });
    kart->setObjectName(u"fiyatKarti"_s);
    Theme::setCard(kart);
    auto *col = new QVBoxLayout(kart);
    col->setContentsMargins(12, 10, 12, 10);
    auto *ust = new QHBoxLayout;
    auto *fiyat = new QLabel(
        para(row, "miktar") + u" "_s + Api::text(row, "birimAciklamasi") + u"  ×  "_s + para(row, "birimFiyat") + u" ₺"_s);
    fiyat->setObjectName(u"birimFiyat"_s);
    ust->addWidget(fiyat, 1);
    const std::optional<double> net = Api::number(row, "netToplam");
    // "netToplam" wins whenever it is there, even as 0. Without it the total is quantity times
    // unit price: 3 at 12.50 gives 37.50.
    const double toplam = net.value_or(Api::number(row, "miktar").value_or(0.0) * Api::number(row, "birimFiyat").value_or(0.0));
    auto *tutar = new QLabel(Ortak::formatMoney(toplam) + u" ₺"_s);
    tutar->setObjectName(u"netToplam"_s);
    Theme::setType(tutar, Theme::Type::bodyStrong);
    ust->addWidget(tutar);
    col->addLayout(ust);
    // The line's own note comes first; "ekAciklama" is used only when that is empty, and no label
    // is made when both are.
    const QString not_
        = Api::text(row, "satirAciklamasi").isEmpty() ? Api::text(row, "ekAciklama") : Api::text(row, "satirAciklamasi");
    if (!not_.isEmpty()) {
        auto *l = new QLabel(not_);
        l->setObjectName(u"aciklama"_s);
        // An ignored width keeps a long note from widening the card and the scrolled list with it.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        col->addWidget(l);
    }
    QString alt = Ortak::formatDatetime(Api::text(row, "tarih"));
    // "faturaNo" steps in only when "fisNo" is missing or null; an empty "fisNo" still counts as
    // present, and the line then shows the date alone.
    const QString no = json::member(row, "fisNo") && !json::member(row, "fisNo")->is_null() ? Api::text(row, "fisNo")
                                                                                            : Api::text(row, "faturaNo");
    if (!no.isEmpty())
        alt += u"  •  "_s + no;
    auto *tarihSatiri = new QLabel(alt);
    tarihSatiri->setObjectName(u"tarihVeNo"_s);
    Theme::setTextRole(tarihSatiri, Theme::Role::muted);
    col->addWidget(tarihSatiri);
    auto *cari = new QLabel(Api::text(row, "cariUnvani"));
    cari->setObjectName(u"cariUnvani"_s);
    col->addWidget(cari);
    return kart;
}
