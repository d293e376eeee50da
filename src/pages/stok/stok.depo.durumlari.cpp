/*
 * Shows the quantity of one stock card in each warehouse, with the number of warehouses and the
 * total in a bar below. The first show event starts getir(), which requests the inventory report
 * and stores the sums or an error text in m_durumlar. goster() then picks one of four stacked
 * pages from m_yukleniyor and m_durumlar, and the retry button on the error page runs getir()
 * again.
 */
#include "pages/stok/stok.depo.durumlari.h"

#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/busy.scope.h"
#include "library/services/api.h"
#include "library/services/paths.stok.h"
#include "library/services/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The values are used as page indexes of m_gorunum, so the constructor has to add its pages in
// exactly this order.
enum Sayfa { yukleniyorSayfasi, hataSayfasi, bosSayfa, listeSayfasi };

// Equal stretches above and below keep the widgets together in the middle of the page, whatever
// its height.
QWidget *ortala(std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->addStretch(1);
    for (QWidget *x : widgets)
        col->addWidget(x, 0, Qt::AlignHCenter);
    col->addStretch(1);
    return w;
}

QLabel *ikon(const QString &name, Theme::Role role, int size)
{
    auto *l = new QLabel;
    l->setPixmap(Theme::icon(name, role, size).pixmap(size, size));
    return l;
}

} // namespace

StokDepoDurumlari::StokDepoDurumlari(const Json &kart, QWidget *parent)
    : PageScaffold(
        { .bar = { .style = ScaffoldBar::Style::accent, .title = u"Depo Durumları"_s, .leading = ScaffoldBar::Leading::close },
            .scroll = false,
            .margins = { 0, 0, 0, 0 } },
        parent)
    , m_kod(Api::text(kart, "kod"))
{
    setObjectName(u"StokDepoDurumlari"_s);
    auto *ad = new QLabel(Api::text(kart, "aciklama"));
    ad->setObjectName(u"stokAdi"_s);
    Theme::setType(ad, Theme::Type::caption);
    Theme::setTextRole(ad, Theme::Role::onAccent);
    addBarRow(ad);

    m_gorunum = new QStackedWidget;
    auto *yukleniyor = new QLabel(u"Yükleniyor..."_s);
    yukleniyor->setObjectName(u"yukleniyor"_s);
    m_gorunum->addWidget(ortala({ yukleniyor }));

    m_hata = new QLabel;
    m_hata->setObjectName(u"hataMetni"_s);
    m_hata->setWordWrap(true);
    m_hata->setAlignment(Qt::AlignCenter);
    auto *tekrar = new QPushButton(u"Tekrar Dene"_s);
    tekrar->setObjectName(u"tekrarDene"_s);
    Theme::setButtonStyle(tekrar, Theme::Button::filled);
    connect(tekrar, &QPushButton::clicked, this, [this] { getir(); });
    m_gorunum->addWidget(ortala({ ikon(u"error"_s, Theme::Role::danger, 48), m_hata, tekrar }));

    auto *bos = new QLabel(u"Bu ürün hiçbir depoda bulunmuyor"_s);
    bos->setObjectName(u"bosListe"_s);
    Theme::setTextRole(bos, Theme::Role::muted);
    m_gorunum->addWidget(ortala({ ikon(u"warehouse"_s, Theme::Role::hint, 64), bos }));

    auto *liste = new QWidget;
    auto *listeKolonu = new QVBoxLayout(liste);
    listeKolonu->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *kartlar = new QWidget;
    m_liste = new QVBoxLayout(kartlar);
    m_liste->setContentsMargins(12, 12, 12, 12);
    m_liste->setSpacing(8);
    scroll->setWidget(kartlar);
    DragScrolling::enable(scroll);
    listeKolonu->addWidget(scroll, 1);
    // The bar is added beside the scroll area and not inside it, so the count and the total stay
    // in view while the cards scroll.
    auto *alt = new QWidget;
    alt->setObjectName(u"toplamCubugu"_s);
    Theme::setBackground(alt, Theme::Role::surface);
    auto *altSatir = new QHBoxLayout(alt);
    altSatir->setContentsMargins(16, 10, 16, 10);
    m_sayi = new QLabel;
    m_sayi->setObjectName(u"depoSayisi"_s);
    m_toplam = new QLabel;
    m_toplam->setObjectName(u"toplamMiktar"_s);
    Theme::setType(m_toplam, Theme::Type::bodyStrong);
    altSatir->addWidget(m_sayi, 1);
    altSatir->addWidget(m_toplam);
    listeKolonu->addWidget(alt);
    m_gorunum->addWidget(liste);
    column()->addWidget(m_gorunum, 1);
}

void StokDepoDurumlari::showEvent(QShowEvent *event)
{
    PageScaffold::showEvent(event);
    // A widget receives a show event each time it becomes visible again; the flag lets only the
    // first one start a load.
    if (m_basladi)
        return;
    m_basladi = true;
    getir();
}

QCoro::Task<void> StokDepoDurumlari::getir()
{
    BusyScope busy(this, "getir");
    // This return comes before any change of state, so a run that did not start cannot put up the
    // loading page without taking it down again.
    if (!busy.started())
        co_return;
    m_yukleniyor = true;
    goster();
    // The code is sent as a search text, so depoDurumlari() compares "kod" again and keeps only
    // the exact matches.
    Json body = JsonObject { { "aranan", json::fromQString(m_kod) }, { "depoAdi", "" } };
    const SessionLoad oturum;
    auto istek = Api::call(Paths::envanterRaporu, std::move(body), { .showLoading = false });
    const Json cevap = co_await std::move(istek);
    // The page can be closed while the request is under way, so this test has to come before any
    // member is used after the wait.
    if (!busy)
        co_return;
    if (cevap.is_null()) {
        oturum.againAfterSignIn(this, [this] { getir(); });
        // No answer is no knowledge of the warehouses, not an empty stock.
        m_durumlar = {};
        m_durumlar.hata = u"Depo durumları alınamadı."_s;
    } else {
        // An answer without "resultObject" counts as having no rows and leads to the empty page,
        // while a malformed one comes back with hata set and leads to the error page.
        m_durumlar = StokBack::depoDurumlari(json::member(cevap, "resultObject"), m_kod);
    }
    m_yukleniyor = false;
    goster();
}

// The order of the tests matters. Loading comes first because m_durumlar still holds the former
// outcome during a retry, and the error comes before the empty list because a failed result has no
// warehouses either.
void StokDepoDurumlari::goster()
{
    if (m_yukleniyor) {
        m_gorunum->setCurrentIndex(yukleniyorSayfasi);
        return;
    }
    if (m_durumlar.hata) {
        m_hata->setText(*m_durumlar.hata);
        m_gorunum->setCurrentIndex(hataSayfasi);
        return;
    }
    if (m_durumlar.depolar.isEmpty()) {
        m_gorunum->setCurrentIndex(bosSayfa);
        return;
    }
    // takeAt leaves the item to the caller and the widget to its parent, so each is released on
    // its own. The stretch from an earlier fill has no widget.
    while (QLayoutItem *item = m_liste->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const StokBack::DepoDurumu &d : m_durumlar.depolar) {
        auto *kart = new QWidget;
        kart->setObjectName(u"depoKarti"_s);
        Theme::setCard(kart);
        auto *satir = new QHBoxLayout(kart);
        satir->setContentsMargins(12, 10, 12, 10);
        // Warehouses at zero or below stay in the list and differ only in colour and in the
        // "eksik" property.
        const bool eksik = d.miktar <= 0;
        const Theme::Role renk = eksik ? Theme::Role::danger : Theme::Role::accent;
        auto *simge = ikon(u"warehouse"_s, renk, 22);
        simge->setContentsMargins(6, 6, 6, 6);
        Theme::setTint(simge, renk, 0.12, 0.0);
        satir->addWidget(simge);
        auto *ad = new QLabel(d.depoAdi);
        ad->setObjectName(u"depoAdi"_s);
        // Ignoring the label's own width keeps a long warehouse name from widening the card; the
        // name gets what the icon and the quantity leave over.
        ad->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        satir->addWidget(ad, 1);
        auto *miktar = new QLabel(Ortak::formatMoney(d.miktar) + u" "_s + d.birimAciklamasi.value_or(QString()));
        miktar->setObjectName(u"depoMiktari"_s);
        miktar->setProperty("eksik", eksik);
        Theme::setType(miktar, Theme::Type::bodyStrong);
        Theme::setTextRole(miktar, eksik ? Theme::Role::danger : Theme::Role::strongText);
        satir->addWidget(miktar);
        m_liste->addWidget(kart);
    }
    m_liste->addStretch(1);
    m_sayi->setText(QString::number(m_durumlar.depolar.size()) + u" depoda kayıtlı"_s);
    // The total carries the unit of the first entry, which is the warehouse with the largest
    // quantity. front() relies on the empty list having returned above.
    m_toplam->setText(u"Toplam: "_s + Ortak::formatMoney(m_durumlar.toplam()) + u" "_s
        + m_durumlar.depolar.front().birimAciklamasi.value_or(QString()));
    m_gorunum->setCurrentIndex(listeSayfasi);
}
