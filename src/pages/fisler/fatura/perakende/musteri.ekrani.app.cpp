/*
 * Draws a basket that another process pushes in: mesaj() replaces the stored lines, total and
 * title with those of the call, and ciz() redraws from these members. The body is a stack of two
 * pages, page 0 for an empty basket with the logo or the shop symbol, page 1 with the line cards
 * and the total. The logo is held by the shared FirmLogo, whose changed signal leads straight to
 * logoGoster() without redrawing the basket. The constructor builds both pages before kur()
 * connects the channel, so an incoming call finds its labels in place.
 */
#include "pages/fisler/fatura/perakende/musteri.ekrani.app.h"

#include "library/classes/firm.logo.h"
#include "library/classes/ortak.h"
#include "library/components/drag.scrolling.h"
#include "library/components/page/theme.h"
#include "platform/display.window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The label is created without a parent; the layout it is added to gives it to the widget that
// owns the layout, which then deletes it.
QLabel *ekranEtiket(const QString &name, int px, QFont::Weight weight, Theme::Role role)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    QFont f(u"Roboto"_s);
    f.setPixelSize(px);
    f.setWeight(weight);
    l->setFont(f);
    Theme::setTextRole(l, role);
    return l;
}

// The header strip, painted in the theme's strip colour.
class Serit final : public QWidget {
public:
    // Keeps a pointer and not a colour value, so a repaint during a fade reads the colour of that
    // moment. The pointed-to colour must live as long as the strip can paint.
    explicit Serit(const FadedColour *renk) : m_renk(renk) {}

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_renk->current()); }

private:
    const FadedColour *m_renk;
};

} // namespace

MusteriEkraniApp::MusteriEkraniApp(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"MusteriEkraniApp"_s);
    setWindowTitle(u"musteri_ekrani"_s);
    setWindowFlag(Qt::FramelessWindowHint);
    QFont f(u"Roboto"_s);
    setFont(f);
    // Comes before the strip, which takes the address of this theme's accent colour.
    m_tema = new FadedTheme(this, Theme::Role::accent, Theme::Role::page, 200);
    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);

    m_tasimaKolu = new Serit(&m_tema->accent());
    m_tasimaKolu->setObjectName(u"tasimaKolu"_s);
    m_tasimaKolu->setFixedHeight(60);
    auto *h = new QHBoxLayout(m_tasimaKolu);
    h->setContentsMargins(16, 0, 16, 0);
    h->addStretch();
    auto *dukkan = new QLabel;
    dukkan->setPixmap(Theme::icon(u"storefront"_s, Theme::Role::onAccent, 26).pixmap(26, 26));
    h->addWidget(dukkan);
    m_unvan = ekranEtiket(u"musteriUnvan"_s, 20, QFont::DemiBold, Theme::Role::onAccent);
    h->addWidget(m_unvan);
    h->addStretch();
    auto *tutamac = new QLabel;
    tutamac->setPixmap(Theme::icon(u"drag_indicator"_s, Theme::Role::onAccent, 22).pixmap(22, 22));
    h->addWidget(tutamac);
    kok->addWidget(m_tasimaKolu);

    // The order in which pages are added is relied on elsewhere: ciz() and bosDurumda() address
    // the empty page as 0 and the basket page as 1.
    m_govde = new QStackedWidget;
    auto *bos = new QWidget;
    bos->setObjectName(u"bosDurum"_s);
    auto *bv = new QVBoxLayout(bos);
    bv->addStretch();
    m_logoEtiketi = new QLabel;
    m_logoEtiketi->setObjectName(u"logo"_s);
    // The fixed size is also the box logoGoster() fits the picture into.
    m_logoEtiketi->setFixedSize(300, 150);
    m_logoEtiketi->setAlignment(Qt::AlignCenter);
    bv->addWidget(m_logoEtiketi, 0, Qt::AlignHCenter);
    m_rozet = new QWidget;
    m_rozet->setObjectName(u"dukkanRozeti"_s);
    m_rozet->setFixedSize(120, 120);
    Theme::setTint(m_rozet, Theme::Role::accent, 0.12, 0.0);
    auto *rv = new QVBoxLayout(m_rozet);
    auto *ri = new QLabel;
    ri->setPixmap(Theme::icon(u"storefront"_s, Theme::Role::accent, 56).pixmap(56, 56));
    ri->setAlignment(Qt::AlignCenter);
    rv->addWidget(ri);
    bv->addWidget(m_rozet, 0, Qt::AlignHCenter);
    bv->addStretch();
    m_govde->addWidget(bos);

    auto *sepet = new QWidget;
    sepet->setObjectName(u"sepetGorunumu"_s);
    auto *sv = new QVBoxLayout(sepet);
    sv->setContentsMargins(12, 12, 12, 12);
    auto *kaydirma = new QScrollArea;
    // Lets the list follow the width of the viewport, so the cards fill it and long names wrap
    // instead of widening the list.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    Theme::setClearScroll(kaydirma);
    auto *liste = new QWidget;
    m_satirlar = new QVBoxLayout(liste);
    m_satirlar->setContentsMargins(0, 0, 0, 0);
    m_satirlar->setSpacing(3);
    kaydirma->setWidget(liste);
    DragScrolling::enable(kaydirma);
    sv->addWidget(kaydirma, 1);
    auto *panel = new QWidget;
    panel->setObjectName(u"toplamPaneli"_s);
    Theme::setCard(panel);
    auto *ph = new QHBoxLayout(panel);
    ph->addWidget(ekranEtiket(u"toplamBaslik"_s, 20, QFont::Medium, Theme::Role::muted));
    // Item 0 is the label added just above. The cast holds only while that label stays first in
    // this layout.
    static_cast<QLabel *>(ph->itemAt(0)->widget())->setText(u"Toplam Tutar"_s);
    ph->addStretch();
    m_toplamEtiketi = ekranEtiket(u"toplamTutar"_s, 30, QFont::Bold, Theme::Role::strongText);
    ph->addWidget(m_toplamEtiketi);
    sv->addWidget(panel);
    m_govde->addWidget(sepet);
    kok->addWidget(m_govde, 1);

    // The channel is connected first, then the first draw runs; m_items is still empty, so the
    // window starts on page 0.
    kur();
    ciz();
}

// Defined here because the header only forward-declares WindowChannel, and the unique_ptr needs
// the complete type to delete it.
MusteriEkraniApp::~MusteriEkraniApp() = default;

void MusteriEkraniApp::kur()
{
    // On the second screen's available area, the first when there is one; shown by the caller.
    const platform::DisplayWindows &pencereler = platform::displayWindows();
    pencereler.place(this, pencereler.screens().size() >= 2 ? 1 : 0);
    // The callback holds a bare this; the channel is owned by m_kanal and so is released together
    // with the window.
    m_kanal = platform::WindowChannel::connect([this](const QString &method, const Json &args) { return mesaj(method, args); });
    connect(&FirmLogo::shared(), &FirmLogo::changed, this, [this] { logoGoster(); });
}

// An update replaces the whole state and merges nothing: a field left out of the call resets its
// member instead of keeping the previous value.
bool MusteriEkraniApp::mesaj(const QString &method, const Json &args)
{
    if (method == u"kapat"_s) {
        // quit() ends the event loop once control is back in it, so the return below still runs.
        close();
        QApplication::quit();
        return true;
    }
    if (method != u"sepetGuncelle"_s)
        return false;
    const Json *items = json::member(args, "items");
    // Missing "items", or a value that is not an array, counts as an empty basket and leads ciz()
    // to the empty page.
    m_items = items && items->is_array() ? items->as_array() : JsonArray {};
    const Json *toplam = json::member(args, "toplam");
    m_toplam = toplam ? json::numberOf(*toplam).value_or(0) : 0;
    m_musteriUnvan = json::stringOr(args, "musteriUnvan");
    // A logo that is not Base64 or no picture shows the shop symbol; the update itself goes on. The
    // logo is decoded once, off this thread, and again only when it changes: the symbol shows meanwhile.
    FirmLogo::shared().setBase64(json::stringOr(args, "firmaLogoBase64"));
    ciz();
    return true;
}

bool MusteriEkraniApp::logoVar() const
{
    return FirmLogo::shared().state() == FirmLogo::State::ready;
}

// Also runs from the changed signal while the basket page is in front; it then just prepares the
// hidden page for the next empty basket. Exactly one of logo and shop symbol is left visible.
void MusteriEkraniApp::logoGoster()
{
    const bool var = logoVar();
    m_logoEtiketi->setVisible(var);
    m_rozet->setVisible(!var);
    m_logoEtiketi->setPixmap(var ? FirmLogo::shared().fitted(m_logoEtiketi->size(), devicePixelRatioF()) : QPixmap());
}

// A null pointer and a value that is not a number take the same path, so a line without a usable
// quantity still gets a badge text.
QString MusteriEkraniApp::miktarMetni(const Json *miktar)
{
    const std::optional<double> m = miktar ? json::numberOf(*miktar) : std::nullopt;
    if (!m)
        return u"0x"_s;
    return Ortak::formatQuantity(*m) + u"x"_s;
}

bool MusteriEkraniApp::bosDurumda() const
{
    return m_govde->currentIndex() == 0;
}

void MusteriEkraniApp::ciz()
{
    m_unvan->setText(m_musteriUnvan);
    // The empty page returns before the cards and the total are touched. Their old content stays
    // on the hidden page until the next basket with lines clears it.
    if (m_items.empty()) {
        m_govde->setCurrentIndex(0);
        logoGoster();
        return;
    }
    m_govde->setCurrentIndex(1);
    // takeAt() hands over the item but not its widget, so both are deleted. The trailing stretch
    // of the previous draw is taken out too, or stretches would pile up; it has no widget, and
    // deleting null does nothing.
    while (QLayoutItem *item = m_satirlar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Json &i : m_items) {
        auto *kart = new QWidget;
        kart->setObjectName(u"satirKarti"_s);
        Theme::setCard(kart);
        auto *h = new QHBoxLayout(kart);
        auto *rozet = ekranEtiket(u"miktar"_s, 14, QFont::Bold, Theme::Role::onAccent);
        rozet->setFixedSize(42, 42);
        rozet->setAlignment(Qt::AlignCenter);
        Theme::setTint(rozet, Theme::Role::accent, 1.0, 0.0);
        rozet->setText(miktarMetni(json::member(i, "miktar")));
        h->addWidget(rozet);
        auto *ad = ekranEtiket(u"ad"_s, 16, QFont::Medium, Theme::Role::strongText);
        ad->setWordWrap(true);
        // Room for two lines of text plus 2 pixels: a line spacing of 19 gives 40. Without the cap
        // a long name would stretch its card.
        ad->setMaximumHeight(ad->fontMetrics().lineSpacing() * 2 + 2);
        ad->setText(json::stringOr(i, "ad"));
        h->addWidget(ad, 1);
        auto *tutar = ekranEtiket(u"tutar"_s, 18, QFont::Bold, Theme::Role::strongText);
        const Json *t = json::member(i, "tutar");
        tutar->setText(Ortak::formatMoney(t ? json::numberOf(*t).value_or(0) : 0.0) + u" ₺"_s);
        h->addWidget(tutar);
        m_satirlar->addWidget(kart);
    }
    // Takes up the spare height, so a few cards stay at the top instead of spreading out.
    m_satirlar->addStretch();
    m_toplamEtiketi->setText(Ortak::formatMoney(m_toplam) + u" ₺"_s);
}

void MusteriEkraniApp::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_tema->background().current());
}

// The strip and its plain labels leave the press unhandled, so it arrives here in window
// coordinates. A press outside the strip resets the drag flag to false.
void MusteriEkraniApp::mousePressEvent(QMouseEvent *event)
{
    // The header strip moves the window: it has no title bar.
    m_surukleniyor = m_tasimaKolu->geometry().contains(event->position().toPoint());
    // The distance from the window's corner to the pointer, kept for the whole drag. With the
    // window at (400, 20) and a press at (500, 40) it is (100, 20); moving the pointer to (550,
    // 60) puts the window at (450, 40).
    m_surukleme = event->globalPosition().toPoint() - frameGeometry().topLeft();
    QWidget::mousePressEvent(event);
}

void MusteriEkraniApp::mouseMoveEvent(QMouseEvent *event)
{
    // The button test matters because the flag stays set after the release, until the next press
    // decides it anew.
    if (m_surukleniyor && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - m_surukleme);
    QWidget::mouseMoveEvent(event);
}
