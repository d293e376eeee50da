/*
 * Lets the user pick a target table, or the order lines and quantities to move, in two dialogs
 * that share one way of opening. A static sec builds the dialog, suspends until its route is
 * popped, and turns the popped value into a result or nothing. The table picker loads its tables
 * once and filters them in memory as the user types. The line chooser keeps its choice as pairs of
 * line id and quantity. In both, ciz discards the drawn widgets and rebuilds them from the member
 * lists, so a change goes into those lists first and is then drawn.
 */
#include "pages/moduller/cafe.restorant/satis/masa.tasi.dialog.h"
#include "library/components/drag.scrolling.h"
#include "library/components/tema.etiketi.h"

#include "library/classes/json.h"
#include "library/classes/navigator.h"
#include "library/classes/ortak.h"
#include "library/components/page/theme.h"
#include "library/components/progress.ring.h"
#include "library/services/bll.cr.masa.h"
#include "library/services/session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Takes over the dialog: with no navigator it deletes it and answers an invalid QVariant, which
// the sec callers turn into nothing, just like a cancel. Otherwise the coroutine stays suspended
// until the route closes, and the value given to popRouteOf comes back here.
template <class T> QCoro::Task<QVariant> dialogAc(T *dialog, const QString &baslik)
{
    Navigator *nav = Navigator::instance();
    if (!nav) {
        delete dialog;
        co_return QVariant();
    }
    auto *route = new Route(Route::Kind::Dialog, dialog);
    route->setTitle(baslik);
    route->setBarrierDismissible(true);
    route->setBarrierColor(Theme::color(Theme::Role::scrim));
    auto t = nav->pushAndWait(route);
    co_return co_await std::move(t);
}

} // namespace

// --- target table picker ---------------------------------------------------------------------------

MasaTasiDialog::MasaTasiDialog(qint64 mevcutMasaId, bool satirTasima, const QString &baslik, QWidget *parent)
    : QWidget(parent)
    , m_mevcut(mevcutMasaId)
    , m_satirTasima(satirTasima)
{
    setObjectName(u"MasaTasiDialog"_s);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 14, 16, 10);
    auto *b = temaEtiketi(baslik, Theme::Type::heading, Theme::Role::strongText);
    b->setObjectName(u"dialogBaslik"_s);
    v->addWidget(b);
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"masaAra"_s);
    m_arama->setPlaceholderText(u"Masa ara..."_s);
    Theme::setFieldStyle(m_arama);
    // Each keystroke only redraws from the tables already loaded; no new request is sent.
    connect(m_arama, &QLineEdit::textChanged, this, [this] { ciz(); });
    v->addWidget(m_arama);
    // The order in which pages are added matters, because ciz selects them by index: 0 is the
    // progress ring, 1 the grid of tiles, 2 the text for no suitable table.
    m_govde = new QStackedWidget;
    auto *bekle = new QWidget;
    (new QVBoxLayout(bekle))->addWidget(new ProgressRing(Theme::color(Theme::Role::accent), 28), 0, Qt::AlignCenter);
    m_govde->addWidget(bekle);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    m_izgara = new QWidget;
    m_izgaraDuzen = new QGridLayout(m_izgara);
    m_izgaraDuzen->setSpacing(8);
    scroll->setWidget(m_izgara);
    DragScrolling::enable(scroll);
    m_govde->addWidget(scroll);
    auto *bos = new QWidget;
    auto *bv = new QVBoxLayout(bos);
    bv->addStretch();
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"table_restaurant"_s, Theme::Role::hint, 40).pixmap(40, 40));
    ikon->setAlignment(Qt::AlignCenter);
    bv->addWidget(ikon);
    auto *bosYazi = temaEtiketi(u"Uygun masa bulunamadı"_s, Theme::Type::body, Theme::Role::muted);
    bosYazi->setObjectName(u"uygunMasaYok"_s);
    bosYazi->setAlignment(Qt::AlignCenter);
    bv->addWidget(bosYazi);
    bv->addStretch();
    m_govde->addWidget(bos);
    v->addWidget(m_govde, 1);
    auto *iptal = new QPushButton(u"İptal"_s);
    iptal->setObjectName(u"iptal"_s);
    Theme::setButtonStyle(iptal, Theme::Button::flat);
    connect(iptal, &QPushButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    v->addWidget(iptal, 0, Qt::AlignRight);
    // Started without being awaited, since a constructor cannot suspend. The ring page shows until
    // the answer arrives, and the dialog may be closed before that.
    listele();
}

QCoro::Task<std::optional<TblCrMasa>> MasaTasiDialog::sec(qint64 mevcutMasaId, bool satirTasima, QString baslik)
{
    auto t = dialogAc(new MasaTasiDialog(mevcutMasaId, satirTasima, baslik), baslik);
    const QVariant v = co_await std::move(t);
    // A pop without a value, as from the cancel button, gives a QVariant that does not convert, so
    // the caller gets nothing rather than a default table.
    if (!v.canConvert<TblCrMasa>())
        co_return std::nullopt;
    co_return v.value<TblCrMasa>();
}

QCoro::Task<void> MasaTasiDialog::listele()
{
    // The dialog can be destroyed while the request is pending. No member may be touched after the
    // co_await until this pointer has been checked.
    QPointer<MasaTasiDialog> self(this);
    const SessionLoad oturum;
    auto t = BllCrMasa().listeleModelDetayli();
    const QList<EntMasaListeDetay> masalar = co_await std::move(t);
    if (!self)
        co_return;
    // Tables the session's end refused stay loading until the same user is back, then load again.
    if (masalar.isEmpty() && oturum.againAfterSignIn(this, [this] { listele(); }))
        co_return;
    for (const EntMasaListeDetay &m : masalar) {
        // A table without a state counts as 0, free. When a whole order moves, state 1 is left
        // out; when lines move, the state does not matter and only the current table is excluded.
        const qint64 durum = m.durum.value_or(0);
        // A whole order goes to a free or waiting table only; lines may go to any other table.
        if (m.id != m_mevcut && (m_satirTasima || durum == 0 || durum == 2))
            m_masalar.append(m);
    }
    // Must be cleared before ciz, which otherwise stops at the ring page. An empty list that gets
    // this far ends on the page for no suitable table.
    m_yukleniyor = false;
    ciz();
}

QList<EntMasaListeDetay> MasaTasiDialog::filtreli() const
{
    // A query of spaces only counts as empty and gives the full list. Otherwise the name must
    // contain the text, ignoring case; a table without a name then never matches.
    const QString q = m_arama->text().trimmed().toLower();
    if (q.isEmpty())
        return m_masalar;
    QList<EntMasaListeDetay> out;
    for (const EntMasaListeDetay &m : m_masalar)
        if (m.masaAdi.value_or(QString()).toLower().contains(q))
            out.append(m);
    return out;
}

QList<QPushButton *> MasaTasiDialog::kartlar() const
{
    return m_izgara->findChildren<QPushButton *>();
}

void MasaTasiDialog::ciz()
{
    // Typing in the search box can call this before the tables have arrived. The text is not lost,
    // as filtreli reads it from the box at the first real draw.
    if (m_yukleniyor) {
        m_govde->setCurrentIndex(0);
        return;
    }
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // Deleting at once is possible because redraws come from the search box or the load, not from
    // a click on a tile.
    while (QLayoutItem *item = m_izgaraDuzen->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<EntMasaListeDetay> liste = filtreli();
    int i = 0;
    for (const EntMasaListeDetay &m : liste) {
        const qint64 durum = m.durum.value_or(0);
        const Theme::Role renk = durum == 0 ? Theme::Role::green : durum == 1 ? Theme::Role::red : durum == 2 ? Theme::Role::amber : Theme::Role::grey;
        // A state other than 0, 1 or 2 gets a grey icon and no state line. A waiting table with an
        // amount above zero has three lines of text: name, state and amount.
        const QString etiket = durum == 0 ? u"Boş"_s : durum == 1 ? u"Dolu"_s : durum == 2 ? u"Bekliyor"_s : QString();
        QStringList satirlar { m.masaAdi.value_or(QString()) };
        if (!etiket.isEmpty())
            satirlar << etiket;
        if (durum == 2 && m.bekleyenTutar > 0)
            satirlar << u"₺"_s + Ortak::formatMoney(m.bekleyenTutar);
        auto *kart = new QPushButton(Theme::icon(u"circle"_s, renk, 12), satirlar.join(u'\n'));
        kart->setObjectName(u"masa_"_s + QString::number(m.id));
        Theme::setButtonStyle(kart, Theme::Button::box);
        kart->setMinimumHeight(64);
        // The table is copied into the handler, because the list m belongs to is local to this
        // draw.
        connect(kart, &QPushButton::clicked, this,
            [this, masa = m.masa()] { Navigator::popRouteOf(this, QVariant::fromValue(masa)); });
        // Three tiles to a row: the fifth tile has i = 4 and lands in row 1, column 1.
        m_izgaraDuzen->addWidget(kart, i / 3, i % 3);
        ++i;
    }
    m_izgaraDuzen->setRowStretch(i / 3 + 1, 1);
    m_govde->setCurrentIndex(liste.isEmpty() ? 2 : 1);
}

QSize MasaTasiDialog::sizeHint() const
{
    const QWidget *w = window();
    // At most 460 by 560, less in a small window: a width of 400 gives 368.
    return { qMin(460, w ? w->width() - 32 : 460), qMin(560, w ? w->height() - 32 : 560) };
}

// --- line chooser ----------------------------------------------------------------------------------

SatirTasiSecDialog::SatirTasiSecDialog(const QList<TblCrSiparisDetay> &detaylar, std::optional<qint64> onSecili, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"SatirTasiSecDialog"_s);
    // Lines that cannot be moved are dropped here, so the rest of the class works on m_liste alone
    // and never offers them.
    for (const TblCrSiparisDetay &d : detaylar)
        if (d.tasinabilir())
            m_liste.append(d);
    // The preselected line starts with its full quantity. An id that is not among the movable
    // lines selects nothing.
    if (onSecili)
        for (const TblCrSiparisDetay &d : std::as_const(m_liste))
            if (d.id == *onSecili)
                m_secim.append({ d.id, d.miktar.value_or(1) });

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 12);
    auto *ust = new QHBoxLayout;
    auto *b = temaEtiketi(u"Masa Parçala — Ürün Seçin"_s, Theme::Type::heading, Theme::Role::strongText);
    b->setObjectName(u"dialogBaslik"_s);
    ust->addWidget(b, 1);
    auto *kapat = new QToolButton;
    kapat->setObjectName(u"kapat"_s);
    kapat->setIcon(Theme::icon(u"close"_s, Theme::Role::muted, 22));
    kapat->setAutoRaise(true);
    connect(kapat, &QToolButton::clicked, this, [this] { Navigator::popRouteOf(this); });
    ust->addWidget(kapat);
    v->addLayout(ust);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *icerik = new QWidget;
    m_satirlar = new QVBoxLayout(icerik);
    m_satirlar->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(icerik);
    DragScrolling::enable(scroll);
    v->addWidget(scroll, 1);
    auto *alt = new QHBoxLayout;
    m_alt = temaEtiketi(QString(), Theme::Type::body, Theme::Role::muted);
    m_alt->setObjectName(u"secimOzeti"_s);
    alt->addWidget(m_alt, 1);
    m_devam = new QPushButton(u"Masa Seç"_s);
    m_devam->setObjectName(u"masaSec"_s);
    Theme::setButtonStyle(m_devam, Theme::Button::filled);
    connect(m_devam, &QPushButton::clicked, this, [this] {
        if (!m_secim.isEmpty())
            Navigator::popRouteOf(this, QVariant::fromValue(kalemler()));
    });
    alt->addWidget(m_devam);
    v->addLayout(alt);
    ciz();
}

QCoro::Task<std::optional<QList<SatirTasiKalemi>>> SatirTasiSecDialog::sec(QList<TblCrSiparisDetay> detaylar, std::optional<qint64> onSecili)
{
    auto t = dialogAc(new SatirTasiSecDialog(detaylar, onSecili), u"Masa Parçala — Ürün Seçin"_s);
    const QVariant v = co_await std::move(t);
    if (!v.canConvert<QList<SatirTasiKalemi>>())
        co_return std::nullopt;
    co_return v.value<QList<SatirTasiKalemi>>();
}

QString SatirTasiSecDialog::miktarMetin(double miktar)
{
    return Ortak::formatQuantity(miktar);
}

// The line's full quantity, which is the upper limit of what can be moved. A line without a
// quantity counts as 1; an unknown id gives 0.
double SatirTasiSecDialog::miktarOf(qint64 id) const
{
    for (const TblCrSiparisDetay &d : m_liste)
        if (d.id == id)
            return d.miktar.value_or(1);
    return 0;
}

// A line chosen again after being removed goes to the end of the order and starts at its full
// quantity; an earlier reduced quantity is not remembered.
void SatirTasiSecDialog::toggle(qint64 id)
{
    for (int i = 0; i < m_secim.size(); ++i)
        if (m_secim[i].first == id) {
            m_secim.removeAt(i);
            ciz();
            return;
        }
    m_secim.append({ id, miktarOf(id) });
    ciz();
}

void SatirTasiSecDialog::degistir(qint64 id, int yon)
{
    const double tum = miktarOf(id);
    for (int i = 0; i < m_secim.size(); ++i) {
        if (m_secim[i].first != id)
            continue;
        // The step depends on the line's full quantity, not on the chosen one: a line of 3 moves
        // by 1, a line of 2.5 by 0.5, so one minus takes it from 2.5 to 2. The result stays
        // between 0 and the full quantity, and reaching 0 deselects the line: a line of 1 is gone
        // after one minus.
        const double yeni = qBound(0.0, m_secim[i].second + yon * adim(tum), tum);
        if (yeni <= 0)
            m_secim.removeAt(i);
        else
            m_secim[i].second = yeni;
        break;
    }
    ciz();
}

// The outer loop runs over the choice, which keeps the order of choosing; the inner one only looks
// up the item name.
QList<SatirTasiKalemi> SatirTasiSecDialog::kalemler() const
{
    QList<SatirTasiKalemi> out;
    for (const auto &[id, miktar] : m_secim)
        for (const TblCrSiparisDetay &d : m_liste)
            if (d.id == id)
                out.append({ id, miktar, d.stokAdi.value_or(QString()) });
    return out;
}

void SatirTasiSecDialog::ciz()
{
    // The trailing stretch is taken out here too; its widget() is null, and deleting null does
    // nothing.
    while (QLayoutItem *item = m_satirlar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_liste.isEmpty()) {
        auto *l = temaEtiketi(u"Taşınabilir ürün yok"_s, Theme::Type::body, Theme::Role::muted);
        l->setObjectName(u"tasinabilirYok"_s);
        l->setAlignment(Qt::AlignCenter);
        m_satirlar->addWidget(l);
    }
    for (const TblCrSiparisDetay &d : std::as_const(m_liste)) {
        const QString no = QString::number(d.id);
        std::optional<double> secili;
        for (const auto &[id, miktar] : m_secim)
            if (id == d.id)
                secili = miktar;
        auto *satir = new QWidget;
        satir->setObjectName(u"satir_"_s + no);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 4, 0, 4);
        auto *kutu = new QCheckBox;
        kutu->setObjectName(u"sec_"_s + no);
        kutu->setChecked(secili.has_value());
        const qint64 id = d.id;
        // The redraw in toggle deletes this very checkbox. Queuing the call lets the click signal
        // finish first; a direct call would destroy the sender while it is still emitting. The
        // step buttons below queue for the same reason.
        connect(kutu, &QCheckBox::clicked, this, [this, id] { QMetaObject::invokeMethod(this, [this, id] { toggle(id); }, Qt::QueuedConnection); });
        h->addWidget(kutu);
        auto *yazilar = new QVBoxLayout;
        auto *ad = temaEtiketi(d.stokAdi.value_or(QString()), Theme::Type::bodyStrong, Theme::Role::strongText);
        ad->setWordWrap(true);
        yazilar->addWidget(ad);
        yazilar->addWidget(temaEtiketi(miktarMetin(d.miktar.value_or(1)) + u" "_s + d.birimAdi.value_or(u"adet"_s) + u" · "_s
                + Ortak::formatMoney(d.kdvliTutar.value_or(0)) + u" ₺"_s,
            Theme::Type::caption, Theme::Role::muted));
        h->addLayout(yazilar, 1);
        // Only a chosen line gets the step buttons and its chosen quantity; the caption above
        // keeps showing the full quantity.
        if (secili) {
            const auto adimBtn = [&](const QString &name, const QString &icon, int yon) {
                auto *b = new QToolButton;
                b->setObjectName(name + no);
                b->setIcon(Theme::icon(icon, Theme::Role::accent, 18));
                connect(b, &QToolButton::clicked, this, [this, id, yon] { QMetaObject::invokeMethod(this, [this, id, yon] { degistir(id, yon); }, Qt::QueuedConnection); });
                h->addWidget(b);
            };
            adimBtn(u"eksi_"_s, u"remove"_s, -1);
            auto *m = temaEtiketi(miktarMetin(*secili), Theme::Type::bodyStrong, Theme::Role::accent);
            m->setObjectName(u"miktar_"_s + no);
            h->addWidget(m);
            adimBtn(u"arti_"_s, u"add"_s, +1);
        }
        m_satirlar->addWidget(satir);
        auto *cizgi = new QFrame;
        cizgi->setFrameShape(QFrame::HLine);
        m_satirlar->addWidget(cizgi);
    }
    m_satirlar->addStretch();
    m_alt->setText(m_secim.isEmpty() ? u"Ürün seçilmedi"_s : QString::number(m_secim.size()) + u" ürün seçildi"_s);
    m_devam->setEnabled(!m_secim.isEmpty());
}

QSize SatirTasiSecDialog::sizeHint() const
{
    const QWidget *w = window();
    // In a window narrower than 600 the dialog takes 94 percent of the width, so 500 gives 470.
    // The height is 85 percent of the window up to 520: a window 600 high gives 510.
    const int g = w && w->width() < 600 ? int(w->width() * 0.94) : 480;
    return { g, w ? qMin(int(w->height() * 0.85), 520) : 520 };
}
