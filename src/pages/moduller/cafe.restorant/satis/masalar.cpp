/*
 * Loads a branch's tables and its working day from the server and shows the tables as a filterable
 * grid of painted cards. Both loads are coroutines started by the constructor: they fill the
 * page's state, and one drawing method turns that state into counts, area buttons and cards.
 * Filter clicks, typing and resizing redraw from the loaded list without a new request. The grid
 * knows nothing of tables: it gets finished texts and colours and reports a tap as an index into
 * the visible list, so both lists must keep the same order. A table opens only when a working day
 * is set, and the tables are loaded again when its screen closes.
 */
#include "pages/moduller/cafe.restorant/satis/masalar.h"

#include "library/components/drag.scrolling.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.ekrani.h"

#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/components/page/theme.h"
#include "library/components/page/busy.scope.h"
#include "library/components/progress.ring.h"
#include "library/components/yapim.asamasinda.page.h"
#include "library/services/api.h"
#include "library/services/paths.cafe.h"
#include "library/services/paths.tanimlar.h"
#include "library/services/session.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Compared with the page's own width: 800 is still the narrow layout, 801 is the desktop one.
constexpr int kMasaUstuSiniri = 800; // wider: the desktop layout
// Compared with the width of the grid's viewport, not of the page: 1366 is compact, 1367 is wide.
constexpr int kSikisikSiniri = 1366; // a desktop grid up to this is compact

// A missing state counts as 0 and is green like a free table; a number outside 0 to 2 falls to
// grey.
QColor durumRengi(const std::optional<qint64> &durum)
{
    switch (durum.value_or(0)) {
    case 0:
        return Theme::color(Theme::Role::green);
    case 1:
        return Theme::color(Theme::Role::red);
    case 2:
        return Theme::color(Theme::Role::amber);
    default:
        return Theme::color(Theme::Role::grey);
    }
}

// Decides which cards pulse: states 1 and 2 do, while a missing or unknown state stays still.
bool mesgul(const std::optional<qint64> &durum)
{
    return durum.value_or(0) == 1 || durum.value_or(0) == 2;
}

// A state card's colour drawn selected or not.
void durumKartiBoya(QPushButton *kart, const QColor &renk, bool secili)
{
    Theme::setTint(kart, secili ? Masalar::koyulastir(renk, 0.1) : renk, secili ? 1.0 : 0.9);
    kart->setProperty("secili", secili);
}

} // namespace

// ---------------------------------------------------------------------------------------------
MasalarStf::MasalarStf(QWidget *parent)
    : ForwardingPage([]() -> QWidget * { return new Masalar; }, parent)
{
    setObjectName(u"MasalarStf"_s);
}

// ---------------------------------------------------------------------------------------------
MasaIzgarasi::MasaIzgarasi(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setObjectName(u"masaIzgarasi"_s);
    setFrameShape(QFrame::NoFrame);
    // Card sides are worked out from the viewport width, so the columns fit and only vertical
    // scrolling is needed.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
}

// A new number of cards can change the number of rows, so the scroll range is worked out before
// the repaint.
void MasaIzgarasi::setKartlar(QList<Kart> kartlar)
{
    m_kartlar = std::move(kartlar);
    duzenle();
    viewport()->update();
}

void MasaIzgarasi::setDuzen(bool masaUstu, bool sikisik)
{
    m_masaUstu = masaUstu;
    m_sikisik = sikisik;
    duzenle();
    viewport()->update();
}

// Works out the columns and the scroll range; the card rectangles follow from the same numbers.
// Example: compact, 1000 wide, 20 cards. 1000 / 130 gives 7 columns, a side is (1000 - 28 - 60) /
// 7 = 130, and 3 rows need 28 + 390 + 20 = 438 pixels. A viewport 300 high then scrolls from 0 to
// 138.
void MasaIzgarasi::duzenle()
{
    const int genislik = viewport()->width();
    // The narrow layout is tested first because the compact flag is usually true there as well.
    m_hucre = !m_masaUstu ? 116 : m_sikisik ? 130 : 168;
    m_kenar = !m_masaUstu ? 12 : m_sikisik ? 14 : 20;
    m_aralik = !m_masaUstu || m_sikisik ? 10 : 14;
    m_sutun = Masalar::sutunSayisi(genislik, m_masaUstu, m_sikisik);
    // Cards are square and share the width left after margins and gaps. The lower bound of 1 keeps
    // the side positive in a viewport too small for its margins.
    const int kenar = std::max(1, (genislik - 2 * m_kenar - (m_sutun - 1) * m_aralik) / m_sutun);
    // Division rounded up: 15 cards in 7 columns take 3 rows, and no cards take 0, which is why
    // the gap count below is held at 0.
    const int satir = (int(m_kartlar.size()) + m_sutun - 1) / m_sutun;
    const int yukseklik = 2 * m_kenar + satir * kenar + std::max(0, satir - 1) * m_aralik;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, std::max(0, yukseklik - viewport()->height()));
}

// Gives the place of a card from its index, shifted up by the scroll position; painting, tapping
// and the pulse all rely on it. With 7 columns of side 130, gap 10 and margin 14, index 9 is row
// 1, column 2: x = 14 + 2 * 140 = 294, y = 14 + 140 = 154 before scrolling. The side must use the
// same formula as duzenle(), or the scroll range no longer matches the cards.
QRect MasaIzgarasi::kartAlani(int index) const
{
    const int genislik = viewport()->width();
    const int kenar = std::max(1, (genislik - 2 * m_kenar - (m_sutun - 1) * m_aralik) / m_sutun);
    const int satir = index / m_sutun;
    const int sutun = index % m_sutun;
    return { m_kenar + sutun * (kenar + m_aralik), m_kenar + satir * (kenar + m_aralik) - verticalScrollBar()->value(), kenar, kenar };
}

// The area repainted on each pulse step, so it must hold the whole glow. The dot's centre is 8
// from the left edge and the glow's largest radius is 7.75, so it just fits.
QRect MasaIzgarasi::noktaAlani(int index) const
{
    const QRect kart = kartAlani(index);
    return { kart.left() + 6, kart.top() + 6, 28, 22 };
}

// Keeps the pulse's phase, 0 to 1, and asks for a repaint of the dots of busy cards in view; the
// rest of the grid is left alone.
void MasaIzgarasi::setNabiz(qreal value)
{
    m_nabiz = value;
    const QRect gorunen = viewport()->rect();
    for (int i = 0; i < m_kartlar.size(); ++i) {
        if (!m_kartlar[i].nabiz)
            continue;
        const QRect nokta = noktaAlani(i);
        if (nokta.intersects(gorunen))
            viewport()->update(nokta);
    }
}

// The column count depends on the width and the scroll range on the height, so both are worked out
// again.
void MasaIzgarasi::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    duzenle();
}

void MasaIzgarasi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Looks for the card under the pointer at release; a release in a gap or margin matches none
    // and does nothing.
    for (int i = 0; i < m_kartlar.size(); ++i) {
        if (kartAlani(i).contains(event->position().toPoint())) {
            if (onTap)
                onTap(i);
            // Leaves at once, because the handler may have led to a new card list and the loop
            // must not go on over it.
            return;
        }
    }
}

void MasaIzgarasi::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    // The bounding rectangle of what needs painting. On a pulse step it spans the dots, so cards
    // outside it are skipped.
    const QRect alan = event->rect();
    const QColor beyaz = Theme::color(Theme::Role::onAccent);
    for (int i = 0; i < m_kartlar.size(); ++i) {
        const QRect kart = kartAlani(i);
        if (!kart.intersects(alan))
            continue;
        const Kart &k = m_kartlar[i];
        QLinearGradient yuz(kart.topLeft(), kart.bottomRight());
        yuz.setColorAt(0, k.renk);
        yuz.setColorAt(1, Masalar::koyulastir(k.renk, 0.14));
        QPainterPath yol;
        yol.addRoundedRect(kart, Theme::cardRadius, Theme::cardRadius);
        p.fillPath(yol, yuz);

        // The state badge: a dot (glowing with the pulse when busy) and the label.
        const QRect nokta = noktaAlani(i);
        // The same centre serves the glow and the solid dot, which is drawn after the glow so that
        // it stays on top.
        const QPointF merkez(nokta.left() + 8, nokta.center().y());
        if (k.nabiz) {
            const qreal v = m_nabiz;
            QColor parlama = beyaz;
            // The glow's opacity runs from 0.35 at rest to 0.80 at the peak of the pulse.
            parlama.setAlphaF(0.35 + 0.45 * v);
            p.setPen(Qt::NoPen);
            p.setBrush(parlama);
            // The radius grows from 5 at phase 0 to 7.75 at phase 1. A larger value needs a larger
            // noktaAlani(), or the edge of the glow would not be repainted.
            const qreal r = 3.5 + 0.5 + 1.5 * v + (4 + 5 * v) / 4;
            p.drawEllipse(merkez, r, r);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(beyaz);
        p.drawEllipse(merkez, 3.5, 3.5);
        p.setPen(beyaz);
        p.setFont(Theme::font(Theme::Type::caption));
        // The label starts to the right of the dot's area, so a pulse step does not have to
        // repaint it; its width ends it 5 pixels before the card's edge.
        p.drawText(QRect(nokta.right() + 2, nokta.top(), kart.width() - 40, nokta.height()), Qt::AlignVCenter | Qt::AlignLeft, k.etiket);

        // The name, centred, at most two lines.
        p.setFont(Theme::font(m_masaUstu && !m_sikisik ? Theme::Type::heading : Theme::Type::bodyStrong));
        // The name gets the band between the badge and the bottom strip: on a card of 130 it
        // starts 32 from the top, ends 43 from the bottom and is 55 high.
        const QRect ad = kart.adjusted(8, kart.height() / 4, -8, -kart.height() / 3);
        const QFontMetrics fm = p.fontMetrics();
        QString metin = k.ad;
        // Measures the wrapped name first. If it needs more than two lines, it is cut to about two
        // line widths less two average characters, as wrapping at words leaves some of each line
        // empty.
        if (fm.boundingRect(ad, Qt::AlignCenter | Qt::TextWordWrap, metin).height() > 2 * fm.lineSpacing())
            metin = fm.elidedText(metin, Qt::ElideRight, 2 * ad.width() - fm.averageCharWidth() * 2);
        p.drawText(ad, Qt::AlignCenter | Qt::TextWordWrap, metin);

        // The amount strip, else the elapsed time.
        p.setFont(Theme::font(Theme::Type::caption));
        // The bottom third of the card less a margin of 6: on a card of 130 it starts at 86 and is
        // 38 high.
        const QRect alt = kart.adjusted(6, kart.height() * 2 / 3, -6, -6);
        if (!k.tutar.isEmpty()) {
            const QColor serit = Theme::color(Theme::Role::strongText, 0.18);
            QPainterPath s;
            s.addRoundedRect(alt, Theme::radius, Theme::radius);
            p.fillPath(s, serit);
            p.setPen(beyaz);
            p.setFont(Theme::font(Theme::Type::label));
            // The amount moves to the top of the strip when a time has to fit below it, and is
            // centred when it stands alone.
            p.drawText(alt, Qt::AlignHCenter | (k.sure.isEmpty() ? Qt::AlignVCenter : Qt::AlignTop), k.tutar);
            if (!k.sure.isEmpty()) {
                p.setFont(Theme::font(Theme::Type::caption));
                p.drawText(alt, Qt::AlignHCenter | Qt::AlignBottom, k.sure);
            }
        } else if (!k.sure.isEmpty()) {
            // An elapsed time without an amount is written straight on the card, with no strip
            // behind it.
            p.setPen(beyaz);
            p.drawText(alt, Qt::AlignCenter, k.sure);
        }
    }
}

// ---------------------------------------------------------------------------------------------
Masalar::Masalar(QWidget *parent)
    : PageScaffold({ .bar = {}, .scroll = false, .maxWidth = QWIDGETSIZE_MAX, .margins = { 0, 0, 0, 0 }, .loadingView = true }, parent)
{
    setObjectName(u"Masalar"_s);
    setTitle(u"Masalar"_s);
    // Built first so that the header is the top item of the column, and because duzeniUygula()
    // below moves its widgets.
    basligiKur();

    // The state cards (and, on desktop, the area buttons to their right).
    m_ozetSatiri = new QWidget;
    auto *ozet = new QHBoxLayout(m_ozetSatiri);
    ozet->setContentsMargins(12, 8, 12, 4);
    ozet->setSpacing(8);
    // The order must match kDurumlar in ciz(), which finds each card's state by its index.
    const QList<std::pair<QString, std::optional<qint64>>> durumlar
        = { { u"Toplam"_s, std::nullopt }, { u"Boş"_s, 0 }, { u"Dolu"_s, 1 }, { u"Bekliyor"_s, 2 } };
    for (const auto &secenek : durumlar) {
        const QString etiket = secenek.first;
        const std::optional<qint64> durum = secenek.second;
        auto *kart = new QPushButton;
        kart->setObjectName(u"durumKarti_"_s + etiket);
        kart->setCursor(Qt::PointingHandCursor);
        Theme::setTextRole(kart, Theme::Role::onAccent);
        connect(kart, &QPushButton::clicked, this, [this, durum] {
            // Pressing the chosen state again clears the filter, as does the total card, whose
            // state is empty. With 1 chosen, pressing 1 shows all states and pressing 2 switches
            // to 2.
            m_seciliDurum = !durum || m_seciliDurum == durum ? std::nullopt : durum;
            ciz();
        });
        m_durumKartlari.append(kart);
        ozet->addWidget(kart, 1);
    }
    m_bolgeSeridi = new WholeScrollArea;
    m_bolgeSeridi->setObjectName(u"bolgeSeridi"_s);
    m_bolgeSeridi->setFrameShape(QFrame::NoFrame);
    m_bolgeSeridi->setWidgetResizable(true);
    m_bolgeSeridi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_bolgeSeridi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragScrolling::enable(m_bolgeSeridi);
    // The strip takes the width of its buttons; the state cards share the rest (down to their
    // minimum, below which the strip scrolls).
    ozet->addWidget(m_bolgeSeridi);
    column()->addWidget(m_ozetSatiri);

    m_icerik = new QStackedWidget;
    m_izgara = new MasaIzgarasi;
    // The coroutine starts at once and goes on by itself after its first wait, so the returned
    // task is not kept.
    m_izgara->onTap = [this](int i) { masaAc(i); };
    DragScrolling::enable(m_izgara);
    auto *bos = new QWidget;
    bos->setObjectName(u"bosDurum"_s);
    auto *bosDuzen = new QVBoxLayout(bos);
    bosDuzen->addStretch();
    m_bosBaslik = new QLabel;
    m_bosBaslik->setObjectName(u"bosBaslik"_s);
    m_bosBaslik->setAlignment(Qt::AlignCenter);
    Theme::setType(m_bosBaslik, Theme::Type::heading);
    m_bosAciklama = new QLabel;
    m_bosAciklama->setObjectName(u"bosAciklama"_s);
    m_bosAciklama->setAlignment(Qt::AlignCenter);
    Theme::setTextRole(m_bosAciklama, Theme::Role::muted);
    bosDuzen->addWidget(m_bosBaslik);
    bosDuzen->addWidget(m_bosAciklama);
    bosDuzen->addStretch();
    // The page numbers matter: ciz() shows the grid as 0 and the empty note as 1.
    m_icerik->addWidget(m_izgara);
    m_icerik->addWidget(bos);
    column()->addWidget(m_icerik, 1);

    m_altBolgeBari = new QScrollArea;
    m_altBolgeBari->setObjectName(u"altBolgeBari"_s);
    m_altBolgeBari->setFrameShape(QFrame::NoFrame);
    m_altBolgeBari->setWidgetResizable(true);
    m_altBolgeBari->setFixedHeight(54);
    m_altBolgeBari->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DragScrolling::enable(m_altBolgeBari);
    Theme::setBackground(m_altBolgeBari, Theme::Role::surface);
    column()->addWidget(m_altBolgeBari);

    // One loop takes 2.2 seconds and goes from 0 to 1 and back to 0, so the endless repeat has no
    // visible jump.
    m_nabiz = new QVariantAnimation(this);
    m_nabiz->setDuration(2200);
    m_nabiz->setKeyValueAt(0, 0.0);
    m_nabiz->setKeyValueAt(0.5, 1.0);
    m_nabiz->setKeyValueAt(1, 0.0);
    m_nabiz->setLoopCount(-1);
    connect(m_nabiz, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { m_izgara->setNabiz(v.toReal()); });
    m_nabiz->start();

    // Runs once all widgets exist: it places the day button, search field and refresh button,
    // which basligiKur() made but put in no row. The loads come last because they draw their
    // loading state at once.
    duzeniUygula();
    ciz();
    listele();
    depoDurumGetir();
}

// Makes the header's widgets but places just the back button and the title. The others change rows
// with the page width, so duzeniUygula() places them.
void Masalar::basligiKur()
{
    m_baslik = new QWidget;
    m_baslik->setObjectName(u"ustBaslik"_s);
    Theme::setBackground(m_baslik, Theme::Role::accent);
    auto *duzen = new QVBoxLayout(m_baslik);
    duzen->setContentsMargins(12, 8, 12, 8);
    duzen->setSpacing(6);
    m_ustSatir = new QHBoxLayout;
    m_altSatir = new QHBoxLayout;
    duzen->addLayout(m_ustSatir);
    duzen->addLayout(m_altSatir);

    m_geri = barButton(u"geriButonu"_s, u"arrow_back"_s, u"Geri"_s, Theme::Role::onAccent);
    connect(m_geri, &QToolButton::clicked, this, [this] { closePage(); });

    auto *baslikKutusu = new QWidget;
    auto *baslikDuzen = new QVBoxLayout(baslikKutusu);
    baslikDuzen->setContentsMargins(0, 0, 0, 0);
    baslikDuzen->setSpacing(2);
    m_baslikYazi = new QLabel(u"Masalar"_s);
    m_baslikYazi->setObjectName(u"sayfaBasligi"_s);
    Theme::setType(m_baslikYazi, Theme::Type::pageTitle);
    Theme::setTextRole(m_baslikYazi, Theme::Role::onAccent);
    m_rozet = new QLabel;
    m_rozet->setObjectName(u"bilgiRozeti"_s);
    Theme::setType(m_rozet, Theme::Type::caption);
    Theme::setTextRole(m_rozet, Theme::Role::onAccent);
    baslikDuzen->addWidget(m_baslikYazi);
    baslikDuzen->addWidget(m_rozet);

    m_gunButonu = new QPushButton;
    m_gunButonu->setObjectName(u"gunSonuButonu"_s);
    Theme::setButtonStyle(m_gunButonu, Theme::Button::box);
    // The progress ring lies inside the button, at its left; gunButonunuGuncelle() takes the icon
    // away while the ring shows.
    auto *halkaDuzen = new QHBoxLayout(m_gunButonu);
    halkaDuzen->setContentsMargins(10, 0, 0, 0);
    m_gunHalka = new ProgressRing(Theme::color(Theme::Role::accent), 16);
    m_gunHalka->hide();
    halkaDuzen->addWidget(m_gunHalka);
    halkaDuzen->addStretch();
    connect(m_gunButonu, &QPushButton::clicked, this, [this] { gunSonuYap(); });

    m_arama = new QLineEdit;
    m_arama->setObjectName(u"aramaAlani"_s);
    m_arama->setPlaceholderText(u"Masa ara..."_s);
    m_arama->setClearButtonEnabled(true);
    Theme::setFieldStyle(m_arama);
    // Each change of the text filters the tables already loaded.
    connect(m_arama, &QLineEdit::textChanged, this, [this] { ciz(); });

    m_yenile = barButton(u"yenileButonu"_s, u"refresh"_s, u"Yenile"_s, Theme::Role::onAccent);
    connect(m_yenile, &QToolButton::clicked, this, [this] { listele(); });

    m_ustSatir->addWidget(m_geri);
    m_ustSatir->addWidget(baslikKutusu, 1);
    column()->addWidget(m_baslik);
}

bool Masalar::masaUstu() const
{
    return width() > kMasaUstuSiniri;
}

// Desktop: back, title, day button, search, refresh in one row. Narrow: back, title, refresh; then
// the search filling its row and the day button.
void Masalar::duzeniUygula()
{
    const bool genis = masaUstu();
    // The movable widgets are taken out of both rows before they are added again, which also
    // restores their order. Removing a widget from a row that does not hold it does nothing, and
    // the widget itself is kept.
    m_ustSatir->removeWidget(m_gunButonu);
    m_ustSatir->removeWidget(m_arama);
    m_ustSatir->removeWidget(m_yenile);
    m_altSatir->removeWidget(m_arama);
    m_altSatir->removeWidget(m_gunButonu);
    if (genis) {
        m_gunButonu->setFixedWidth(160);
        m_arama->setFixedWidth(260);
        m_ustSatir->addWidget(m_gunButonu);
        m_ustSatir->addWidget(m_arama);
        m_ustSatir->addWidget(m_yenile);
    } else {
        // Undoes the fixed width of the desktop layout, which had set both the minimum and the
        // maximum.
        m_gunButonu->setMinimumWidth(0);
        m_gunButonu->setMaximumWidth(QWIDGETSIZE_MAX);
        m_arama->setMinimumWidth(0);
        m_arama->setMaximumWidth(QWIDGETSIZE_MAX);
        m_ustSatir->addWidget(m_yenile);
        m_altSatir->addWidget(m_arama, 1);
        m_altSatir->addWidget(m_gunButonu);
    }
    m_bolgeSeridi->setVisible(genis);
    m_altBolgeBari->setVisible(!genis && !m_yukleniyor);
    for (int i = 0; i < m_durumKartlari.size(); ++i)
        m_durumKartlari[i]->setMinimumWidth(genis ? 140 : 0);
    // Before the grid's viewport has a width, the page's width stands in for it.
    const int izgaraGenisligi = m_izgara->viewport()->width() > 0 ? m_izgara->viewport()->width() : width();
    m_izgara->setDuzen(genis, izgaraGenisligi <= kSikisikSiniri);
    // The area buttons live in a different strip in each layout, so they are built again in the
    // one now shown.
    bolgeButonlariniKur();
    gunButonunuGuncelle();
}

void Masalar::resizeEvent(QResizeEvent *event)
{
    PageScaffold::resizeEvent(event);
    const bool genis = masaUstu();
    // Moves the widgets just when the shown layout no longer fits the width. A maximum search
    // width of 260 marks the desktop layout here, so it must stay equal to the one set in
    // duzeniUygula().
    if (genis != m_bolgeSeridi->isVisibleTo(this) || genis != (m_arama->maximumWidth() == 260))
        duzeniUygula();
    else
        m_izgara->setDuzen(genis, m_izgara->viewport()->width() <= kSikisikSiniri);
    // The state cards write count and label on one line or two depending on the width, so they are
    // redrawn too.
    ciz();
}

// Sets button and badge from the day's state. A known working day means the button ends it, no day
// means it starts one; it cannot be pressed while the day is being read or changed.
void Masalar::gunButonunuGuncelle()
{
    const bool acik = m_calismaGunu.has_value();
    const bool genis = masaUstu();
    m_gunButonu->setText(acik ? (genis ? u"Gün Sonu Yap"_s : u"Gün Sonu"_s) : (genis ? u"Gün Başı Yap"_s : u"Gün Başı"_s));
    m_gunButonu->setIcon(m_gunMesgul ? QIcon() : Theme::icon(acik ? u"point_of_sale"_s : u"wb_sunny"_s, Theme::Role::accent, 18));
    m_gunHalka->setVisible(m_gunMesgul);
    m_gunButonu->setEnabled(!m_gunYukleniyor && !m_gunMesgul);

    // The dash stays when nothing is loading and no branch name is known, as after a failed read.
    QString rozet = u"-"_s;
    if (m_gunYukleniyor)
        rozet = u"Yükleniyor..."_s;
    else if (!m_subeAdi.isEmpty())
        rozet = m_subeAdi + u" | "_s + (m_calismaGunu ? m_calismaGunu->toString(u"dd.MM.yyyy"_s) : u"Belirtilmemiş"_s);
    m_rozet->setText(rozet);
}

// An unknown state gives an empty label, while a missing one counts as 0, just as in durumRengi().
QString Masalar::durumEtiketi(const std::optional<qint64> &durum)
{
    switch (durum.value_or(0)) {
    case 0:
        return u"Boş"_s;
    case 1:
        return u"Dolu"_s;
    case 2:
        return u"Bekliyor"_s;
    default:
        return {};
    }
}

// Filter, counts and buttons all get the area through here, so tables without one form a single
// group that can be chosen.
QString Masalar::bolge(const EntMasaListeDetay &masa)
{
    return masa.masaBolge && !masa.masaBolge->isEmpty() ? *masa.masaBolge : u"Diğer"_s;
}

// Empty without an open order or a time. Otherwise 45 gives "45 dk", 120 gives "2s" and 135 gives
// "2s 15dk".
QString Masalar::sureYazi(const EntMasaListeDetay &masa)
{
    if (masa.acikSiparisSayisi <= 0 || !masa.sonSiparisDk)
        return {};
    const qint64 n = *masa.sonSiparisDk;
    if (n < 60)
        return QString::number(n) + u" dk"_s;
    const qint64 s = n / 60;
    const qint64 d = n % 60;
    if (d == 0)
        return QString::number(s) + u"s"_s;
    return QString::number(s) + u"s "_s + QString::number(d) + u"dk"_s;
}

// Empty without an open order or when the waiting amount is not above zero; the card then has no
// strip.
QString Masalar::tutarYazi(const EntMasaListeDetay &masa)
{
    if (masa.acikSiparisSayisi <= 0 || !(masa.bekleyenTutar > 0))
        return {};
    return Ortak::formatMoney(masa.bekleyenTutar) + u" TL"_s;
}

// The width divided by the wanted cell size, held to 2 to 12: 200 narrow gives 1 and becomes 2,
// 1000 compact gives 7, 2400 wide gives 14 and becomes 12.
int Masalar::sutunSayisi(int genislik, bool masaUstu, bool sikisik)
{
    const int hucre = !masaUstu ? 116 : sikisik ? 130 : 168;
    return std::clamp(genislik / hucre, 2, 12);
}

QColor Masalar::koyulastir(const QColor &renk, qreal miktar)
{
    const QColor hsl = renk.toHsl();
    // Held at 0 so that a dark colour ends in black: 0.50 less 0.14 is 0.36, but 0.10 less 0.14
    // becomes 0. Hue, saturation and opacity stay as they were.
    const qreal l = std::clamp(hsl.lightnessF() - miktar, 0.0, 1.0);
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), l, hsl.alphaF()).toRgb();
}

// A table must pass area, state and name together; a filter that is not set lets it through. The
// loaded order is kept.
QList<EntMasaListeDetay> Masalar::filtreliListe() const
{
    const QString aranan = m_arama->text().trimmed().toLower();
    QList<EntMasaListeDetay> out;
    for (const EntMasaListeDetay &m : m_masalar) {
        if (m_seciliBolge && bolge(m) != *m_seciliBolge)
            continue;
        if (m_seciliDurum && m.durum.value_or(0) != *m_seciliDurum)
            continue;
        if (!aranan.isEmpty() && !m.masaAdi.value_or(QString()).toLower().contains(aranan))
            continue;
        out.append(m);
    }
    return out;
}

void Masalar::bolgeButonlariniKur()
{
    const bool genis = masaUstu();
    QScrollArea *hedef = genis ? m_bolgeSeridi : m_altBolgeBari;
    QScrollArea *diger = genis ? m_altBolgeBari : m_bolgeSeridi;
    // takeWidget() hands the old content to the caller, so it is deleted here. Emptying the strip
    // not in use leaves one set of area buttons for bolgeSeciminiGoster() to find.
    delete diger->takeWidget();
    auto *icerik = new QWidget;
    icerik->setObjectName(u"bolgeButonlari"_s);
    auto *duzen = new QHBoxLayout(icerik);
    duzen->setContentsMargins(genis ? 0 : 12, 6, genis ? 0 : 12, 6);
    duzen->setSpacing(6);
    // The stretch comes first on desktop, pushing the buttons right, and last on a narrow page,
    // keeping them left.
    if (genis)
        duzen->addStretch();
    // Counts over all loaded tables, whatever state or name filter is set; an empty area counts
    // every table.
    const auto sayi = [this](const std::optional<QString> &b) {
        return std::count_if(m_masalar.begin(), m_masalar.end(), [&](const EntMasaListeDetay &m) { return !b || bolge(m) == *b; });
    };
    QList<std::optional<QString>> secenekler { std::nullopt };
    for (const QString &b : std::as_const(m_bolgeler))
        secenekler.append(b);
    for (const std::optional<QString> &b : secenekler) {
        auto *buton = new QPushButton(b.value_or(u"Tümü"_s) + u"  "_s + QString::number(sayi(b)));
        buton->setObjectName(u"bolge_"_s + b.value_or(u"Tümü"_s));
        buton->setCheckable(true);
        Theme::setButtonStyle(buton, Theme::Button::chip); // the chosen one is filled while checked
        // The button for all areas carries an invalid value, so it cannot be confused with an area
        // that has the same name.
        buton->setProperty("bolge", b ? QVariant(*b) : QVariant());
        // A click redraws but does not rebuild the buttons, so the pressed one is not deleted
        // during its own signal.
        connect(buton, &QPushButton::clicked, this, [this, b] {
            m_seciliBolge = b;
            ciz();
        });
        duzen->addWidget(buton);
    }
    if (!genis)
        duzen->addStretch();
    delete hedef->takeWidget();
    hedef->setWidget(icerik);
    hedef->updateGeometry(); // its width follows its buttons
    // New buttons start unchecked, so the current choice has to be marked on them.
    bolgeSeciminiGoster();
}

void Masalar::bolgeSeciminiGoster()
{
    for (QPushButton *buton : findChildren<QPushButton *>()) {
        const QVariant b = buton->property("bolge");
        // The search finds all push buttons of the page, including the state cards and the day
        // button; the name prefix picks out the area buttons.
        if (!buton->objectName().startsWith(u"bolge_"_s))
            continue;
        // A checkable button flips itself when pressed. Setting it from the state keeps the chosen
        // area checked when it is pressed again, and unchecks the one chosen before.
        buton->setChecked(b.isValid() ? m_seciliBolge == b.toString() : !m_seciliBolge);
    }
}

// Redraws the counts, the area buttons and the cards from the state.
void Masalar::ciz()
{
    setLoading(m_yukleniyor);
    m_altBolgeBari->setVisible(!masaUstu() && !m_yukleniyor);
    static const std::optional<qint64> kDurumlar[] = { std::nullopt, 0, 1, 2 };
    for (int i = 0; i < m_durumKartlari.size(); ++i) {
        const std::optional<qint64> durum = kDurumlar[i];
        // Counts ignore the filters, so they stay the same while the user narrows the grid. A
        // table in an unknown state counts in the total alone, so the three states can add up to
        // less.
        const qsizetype sayi = durum ? std::count_if(m_masalar.begin(), m_masalar.end(),
                                           [&](const EntMasaListeDetay &m) { return m.durum.value_or(0) == *durum; })
                                     : m_masalar.size();
        const QString etiket = durum ? durumEtiketi(durum) : u"Toplam"_s;
        m_durumKartlari[i]->setText(QString::number(sayi) + (masaUstu() ? u"  "_s : u"\n"_s) + etiket);
        // The total card has no state and is never drawn as selected.
        durumKartiBoya(m_durumKartlari[i], durum ? durumRengi(durum) : Theme::color(Theme::Role::slate), durum && m_seciliDurum == durum);
    }
    bolgeSeciminiGoster();

    // The visible list is kept because masaAc() looks up a tapped index in it; the cards below are
    // built from it in the same order.
    m_gorunen = filtreliListe();
    QList<MasaIzgarasi::Kart> kartlar;
    kartlar.reserve(m_gorunen.size());
    for (const EntMasaListeDetay &m : std::as_const(m_gorunen))
        kartlar.append({ m.masaAdi.value_or(QString()), durumEtiketi(m.durum), sureYazi(m), tutarYazi(m), durumRengi(m.durum), mesgul(m.durum) });
    m_izgara->setKartlar(std::move(kartlar));
    // An empty floor and filters that match nothing get different notes, since only the second can
    // be changed here.
    if (m_masalar.isEmpty()) {
        m_bosBaslik->setText(u"Henüz masa yok"_s);
        m_bosAciklama->setText(u"Masa tanımladığınızda burada görünecek"_s);
        m_icerik->setCurrentIndex(1);
    } else if (m_gorunen.isEmpty()) {
        m_bosBaslik->setText(u"Sonuç bulunamadı"_s);
        m_bosAciklama->setText(u"Filtreleri veya aramayı değiştirmeyi deneyin"_s);
        m_icerik->setCurrentIndex(1);
    } else {
        m_icerik->setCurrentIndex(0);
    }
    // The back button only while there is a page to go back to.
    const Route *route = Navigator::routeOf(this);
    // Hidden when the page has no route, or when its route is the first one or not in the list.
    m_geri->setVisible(route && Navigator::instance() && Navigator::instance()->routes().indexOf(const_cast<Route *>(route)) > 0);
}

// Loads the tables and rebuilds all that depends on them. The page may be destroyed or a newer
// load may start during the wait, so both are checked before the result is used.
QCoro::Task<void> Masalar::listele()
{
    QPointer<Masalar> self(this);
    // Each load takes the next number and the latest wins: if load 5 starts while 4 is waiting,
    // the answer to 4 is dropped even if it comes last.
    const quint64 no = ++m_yuklemeNo;
    m_yukleniyor = true;
    ciz();
    const SessionLoad oturum;
    auto call = m_bll.listeleModelDetayli();
    QList<EntMasaListeDetay> masalar = co_await std::move(call);
    if (!self || no != m_yuklemeNo)
        co_return; // gone, or a newer load runs
    // A floor the session's end refused stays loading until the same user is back, then loads again.
    if (masalar.isEmpty() && oturum.againAfterSignIn(this, [this] { listele(); }))
        co_return;
    m_masalar = std::move(masalar);
    QStringList bolgeler;
    for (const EntMasaListeDetay &m : std::as_const(m_masalar))
        if (!bolgeler.contains(bolge(m)))
            bolgeler.append(bolge(m));
    // Letters outside ASCII come after Z, so "Çatı" stands behind "Zemin".
    std::sort(bolgeler.begin(), bolgeler.end()); // by character code
    m_bolgeler = bolgeler;
    // A chosen area that no longer exists would leave the grid empty with no button checked, so
    // the choice falls back to all areas.
    if (m_seciliBolge && !m_bolgeler.contains(*m_seciliBolge))
        m_seciliBolge.reset();
    // Cleared before the redraw, because ciz() reads it to end the loading state.
    m_yukleniyor = false;
    bolgeButonlariniKur();
    ciz();
}

QCoro::Task<void> Masalar::depoDurumGetir()
{
    QPointer<Masalar> self(this);
    // The day has its own counter, so refreshing the tables does not discard a day still being
    // read.
    const quint64 no = ++m_gunNo;
    m_gunYukleniyor = true;
    gunButonunuGuncelle();
    const SessionLoad oturum;
    auto call = Api::resultObject(Paths::depoGetirId, Api::idBody(m_bll.depoId()), { .showLoading = false });
    const std::optional<Json> depo = co_await std::move(call);
    if (!self || no != m_gunNo)
        co_return;
    // The working day the session's end refused is read again once the same user is back.
    if (!depo)
        oturum.againAfterSignIn(this, [this] { depoDurumGetir(); });
    // Cleared before the answer is read, so a failed read does not leave the old day or branch
    // name on show.
    m_calismaGunu.reset();
    m_subeAdi.clear();
    if (depo) {
        const QString gun = Api::text(*depo, "gunTarihi");
        const QDateTime tarih = QDateTime::fromString(gun, Qt::ISODateWithMs);
        // Text that does not parse as a date with time is tried as a plain date. The date is taken
        // as written, without conversion to local time.
        const QDate tarihGunu = tarih.isValid() ? tarih.date() : QDate::fromString(gun, Qt::ISODate);
        if (!gun.isEmpty() && tarihGunu.isValid())
            m_calismaGunu = tarihGunu;
        m_subeAdi = Api::text(*depo, "depoAdi");
    }
    m_gunYukleniyor = false;
    gunButonunuGuncelle();
}

QCoro::Task<void> Masalar::gunSonuYap()
{
    BusyScope busy(this, "gunSonuYap"); // a second press while the question is open does nothing
    if (!busy.started() || m_gunYukleniyor || m_gunMesgul)
        co_return;
    // Fixed before the question is asked, so the request does what the user confirmed even if the
    // day is read anew meanwhile.
    const bool baslat = !m_calismaGunu;
    auto soru = NuvDialogs::showAlert(u"Uyarı"_s,
        baslat ? u"Gün başı işlemi yapılacak. Onaylıyor musunuz?"_s : u"Gün sonu işlemi yapılacak. Onaylıyor musunuz?"_s, true);
    const bool onay = co_await std::move(soru);
    if (!busy || !onay)
        co_return;
    m_gunMesgul = true;
    gunButonunuGuncelle();
    // The value of "tur" is 0 to start the day and 1 to end it.
    const JsonObject body { { "tur", baslat ? 0 : 1 },
                            { "kullaniciId", Ortak::kullaniciId() },
                            { "depoId", m_bll.depoId() },
                            { "kullaniciAdi", json::fromQString(Ortak::kullaniciTamAd()) } };
    auto call = Api::call(Paths::gunSonuYap, body);
    const Json cevap = co_await std::move(call);
    if (!busy)
        co_return;
    m_gunMesgul = false;
    gunButonunuGuncelle();
    // The new day is not worked out here but read back from the branch. A null answer leaves the
    // shown day as it was.
    if (!cevap.is_null())
        depoDurumGetir();
}

std::function<QCoro::Task<void>(TblCrMasa)> &Masalar::masaAcici()
{
    // One function shared by all pages and made on first use; as a reference is returned,
    // replacing it affects every later call. The table is passed by value, so it stays valid while
    // the coroutine waits.
    static std::function<QCoro::Task<void>(TblCrMasa)> acici = [](TblCrMasa masa) -> QCoro::Task<void> {
        auto push = Ortak::navPush(new MasaSatisEkrani(masa.id, masa.masaAdi, masa));
        co_await std::move(push);
    };
    return acici;
}

QCoro::Task<void> Masalar::masaAc(int index)
{
    // The index comes from the grid and is valid only for the present m_gorunen, so it is checked
    // before use.
    if (index < 0 || index >= m_gorunen.size())
        co_return;
    // Without a working day the tap ends in a message; this also holds while the first read of the
    // day is still running.
    if (!m_calismaGunu) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Gün başı yapılmadan satış ekranına geçiş yapılamaz."_s,
            koyulastir(Theme::color(Theme::Role::red), 0.18));
        co_return;
    }
    QPointer<Masalar> self(this);
    // A copy, because a redraw during the wait replaces m_gorunen.
    const TblCrMasa masa = m_gorunen[index].masa();
    auto ac = masaAcici()(masa);
    co_await std::move(ac);
    if (!self)
        co_return;
    // Orders may have changed on the sales screen, so states, times and amounts are loaded again
    // once it closes.
    listele();
}
