/*
 * Runs a retail sale on one screen: it searches a stock catalogue, collects basket lines, takes
 * discounts, returns and held sales into account, and hands the sale to the saving and payment
 * calls. Searches, scans and card taps end in detayEkle, whose queue puts lines into SatirModeli
 * one at a time; the model's change signal calls ciz, which redraws the screen from the members.
 * Slow work runs in coroutines that check after each wait whether the screen still exists, and the
 * device polls also carry a run number, so a late answer is dropped. Actions that change the sale
 * ask satisDegisebilir first, and often again after a wait. Pickers and dialogs switch m_odakAktif
 * off while open, so that the focus timer does not pull the keyboard back to the search box.
 */
#include "pages/fisler/fatura/perakende/perakende.satis.ekrani.h"

#include "library/classes/belge.model.h"
#include "library/classes/navigator.h"
#include "library/classes/nuv.dialogs.h"
#include "library/classes/ortak.h"
#include "library/classes/para.ustu.sayfasi.h"
#include "library/classes/static.h"
#include "library/classes/toplu.indirim.dialog.h"
#include "library/components/belge.tiles.h"
#include "library/components/kategori.girisi.h"
#include "library/components/satis.butonu.h"
#include "library/components/nuv.form.field.h"
#include "library/components/nw.end.drawer.h"
#include "library/components/page/page.scaffold.h"
#include "library/components/page/theme.h"
#include "library/components/satir.listesi.h"
#include "library/components/urun.izgarasi.h"
#include "library/components/wrapping.row.h"
#include "library/models/model.helpers.h"
#include "library/models/tbl.cari.kart.h"
#include "library/services/api.h"
#include "library/services/openers.h"
#include "library/services/paths.cari.h"
#include "library/services/paths.stok.h"
#include "library/services/session.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The category column is as wide as its entries need to show the start of their names, with its
// scroll bar while that shows.
void kategoriSutunuGenisligi(QScrollArea *liste)
{
    // Starting from 0, a column without entries asks for its margins and scroll bar only;
    // otherwise the widest minimum among the entries decides.
    int genislik = 0;
    for (const KategoriGirisi *k : liste->widget()->findChildren<KategoriGirisi *>())
        genislik = qMax(genislik, k->enAzGenislik());
    const QMargins m = liste->widget()->layout()->contentsMargins();
    const QScrollBar *cubuk = liste->verticalScrollBar();
    // A maximum of 0 means everything fits and no bar shows. With a widest entry of 110, side
    // margins of 0 and a bar of 12, the column asks for 110 while it fits and 122 once it scrolls.
    // The constructor calls this again on rangeChanged, since that is when the bar comes or goes.
    liste->setMinimumWidth(genislik + m.left() + m.right() + (cubuk->maximum() > 0 ? cubuk->sizeHint().width() : 0));
}

// The label is made without a parent; the layout it is added to gives it one. The text is set by
// the caller or later by ciz.
QLabel *perakendeEtiket(const QString &name, Theme::Type type, Theme::Role role)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    Theme::setType(l, type);
    Theme::setTextRole(l, role);
    return l;
}

// The button never takes the keyboard focus, so a click on the title bar leaves it where it was,
// usually in the search box. Whether the text shows beside the icon is decided here, from the text
// given at creation.
QToolButton *baslikDugmesi(const QString &name, const QString &icon, const QString &text, const QString &tip)
{
    auto *b = new QToolButton;
    b->setObjectName(name);
    b->setIcon(Theme::icon(icon, Theme::Role::onAccent, 18));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    b->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    Theme::setTextRole(b, Theme::Role::onAccent);
    return b;
}

// The edge of a scrolling column past which it holds more shows so: an arrow over a fade into the
// column's background, which scrolls a page that way when tapped. Hidden while nothing lies past it.
class KaydirmaIpucu : public QAbstractButton {
public:
    static constexpr int yukseklik = 22;

    // The hint is a child of the scroll area, not of the scrolled content, so it stays at the edge
    // while the content moves beneath it. The area owns and deletes it, which is why callers can
    // create it without keeping the pointer.
    KaydirmaIpucu(QScrollArea *alan, bool asagi)
        : QAbstractButton(alan)
        , m_gorunen(alan->viewport())
        , m_cubuk(alan->verticalScrollBar())
        , m_asagi(asagi)
    {
        // The name is built from the area's own, so the area must be named first: ustButonlar
        // gives ustButonlarAsagi and ustButonlarYukari.
        setObjectName(alan->objectName() + (asagi ? u"Asagi"_s : u"Yukari"_s));
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
        QScrollBar *cubuk = alan->verticalScrollBar();
        connect(this, &QAbstractButton::clicked, this, [cubuk, asagi] {
            cubuk->triggerAction(asagi ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        });
        // The range changes when the content or the visible height does, the value when someone
        // scrolls; either can decide whether something still lies past this edge.
        connect(cubuk, &QScrollBar::rangeChanged, this, [this] { yerlestir(); });
        connect(cubuk, &QScrollBar::valueChanged, this, [this] { yerlestir(); });
        // The viewport is laid out by the scroll area, not by this class, so its moves and resizes
        // are only seen through an event filter.
        m_gorunen->installEventFilter(this);
        yerlestir();
    }
    QSize sizeHint() const override { return { yukseklik, yukseklik }; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the geometry events matter here, and they are passed on, not consumed: the viewport
        // still has to handle them itself.
        if (watched == m_gorunen && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
            yerlestir();
        return QAbstractButton::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor zemin = Theme::color(Theme::Role::surface);
        // The gradient runs from the inner side of the strip to the outer edge: top to bottom for
        // the lower hint, bottom to top for the upper one. The colour stops below can then be the
        // same for both.
        QLinearGradient solma(0, m_asagi ? 0 : height(), 0, m_asagi ? height() : 0);
        QColor saydam = zemin;
        saydam.setAlphaF(0);
        solma.setColorAt(0, saydam);
        // The surface colour is full from 60 % of the way on, about 13 of the 22 pixels, so the
        // arrow stands mostly on a solid ground while the content fades out before it.
        solma.setColorAt(0.6, zemin);
        p.fillRect(rect(), solma);
        const int ikon = 18;
        // The arrow is centred across and pushed to the outer edge: for the lower hint it starts
        // at 22 - 18 = 4 and ends flush with the bottom, for the upper one it starts at 0.
        Theme::icon(m_asagi ? u"expand_more"_s : u"expand_less"_s, Theme::Role::accent, ikon)
            .paint(&p, QRect((width() - ikon) / 2, m_asagi ? height() - ikon : 0, ikon, ikon));
    }

private:
    // Sets the place and the visibility together from the current viewport and scroll bar. It
    // keeps no state of its own, so it can be called from any of the signals and events as often
    // as they come.
    void yerlestir()
    {
        // The area's parts go before it while it is taken down.
        if (!m_gorunen || !m_cubuk)
            return;
        const QRect v = m_gorunen->geometry();
        // QRect::bottom() is the last row inside the rectangle, one less than top plus height,
        // hence the + 1. A viewport at top 0 and 300 high has its bottom at 299, so the lower hint
        // starts at 299 + 1 - 22 = 278 and covers the rows 278 to 299.
        setGeometry(v.left(), m_asagi ? v.bottom() + 1 - yukseklik : v.top(), v.width(), yukseklik);
        // The lower hint shows until the bar reaches its maximum, the upper one as soon as it
        // leaves its minimum. When everything fits, minimum, maximum and value are equal and both
        // stay hidden.
        setVisible(m_asagi ? m_cubuk->value() < m_cubuk->maximum() : m_cubuk->value() > m_cubuk->minimum());
        // The hint and the viewport are siblings in the area; without raising it, the viewport
        // could cover the hint.
        raise();
    }

    // A QPointer turns null when its widget is deleted, which is what yerlestir tests while the
    // area is being destroyed.
    QPointer<QWidget> m_gorunen; // the area's viewport
    QPointer<QScrollBar> m_cubuk;
    bool m_asagi;
};

// Taking a catalogue of 100,000 cards apart costs tens of milliseconds: a large one goes on a worker
// thread, not between two scans. (Its values share one arena whose count is atomic, and nothing else
// holds them.)
void arkadaBirak(std::optional<JsonArray> &stoklar)
{
    // No list has been loaded yet, or it has already been given away.
    if (!stoklar)
        return;
    // Starting a worker has its own cost, so a list of 999 rows is freed right here and one of
    // 1000 goes to the thread pool.
    if (stoklar->size() >= 1000) {
        // The rows are moved, not copied, into a shared pointer that is then handed to the worker,
        // so that the last owner lets go of them there. The reset at the end only has the emptied
        // array left to drop.
        auto eski = std::make_shared<JsonArray>(std::move(*stoklar));
        (void)QtConcurrent::run([eski = std::move(eski)]() mutable { eski.reset(); });
    }
    stoklar.reset();
}

} // namespace

// The order matters: the sale comes back first, then the widgets are built, then the timers, and
// only at the end do the settings, the first load and ciz run, because they start those timers and
// write to those widgets. The customer and the document number wait for the first showEvent.
PerakendeSatisEkrani::PerakendeSatisEkrani(QWidget *parent)
    : QWidget(parent)
    , m_belgeTarihi(QDateTime::currentDateTime())
{
    setObjectName(u"PerakendeSatisEkrani"_s);
    setFocusPolicy(Qt::StrongFocus);
    Theme::setBackground(this, Theme::Role::page);
    // The program's exit names this screen's sale and its held ones when something of them stands.
    m_odeme.setAd(u"Perakende satış"_s);
    // The list is put together anew at each call, so it names the sales held at that moment and
    // not those held when the callback was set.
    m_odeme.setBekletilenler([this] {
        QList<std::pair<QString, std::shared_ptr<const OdemeAkisi::Satis>>> satislar;
        for (const BekletilmisSatis &b : std::as_const(m_bekletilenSatislar))
            satislar.append({ u"Bekletilen satış ("_s + b.etiket + u")"_s, b.odeme });
        return satislar;
    });
    // A sale an earlier screen or run left standing comes back here, with its document number.
    m_odeme.perakendeAcildi();
    // The number may be empty, when nothing stood; acilisSonrasi then asks for a new one.
    m_fisNo = m_odeme.satis().belgeNo;

    m_sepetModeli = new SatirModeli(this);
    // Basket changes are made through the model, and this connection redraws totals, product
    // badges and the customer display after them. That is why birEkle, for one, changes a line
    // without calling ciz itself.
    connect(m_sepetModeli, &SatirModeli::degisti, this, [this] { ciz(); });

    auto *kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    kok->setSpacing(0);
    kok->addWidget(baslikKur());
    auto *govde = new QWidget;
    m_govde = new QHBoxLayout(govde);
    m_govde->setContentsMargins(8, 8, 8, 8);
    m_govde->setSpacing(8);
    m_govde->addWidget(sepetPaneliKur(), 6);

    m_kategoriPaneli = new QWidget;
    m_kategoriPaneli->setObjectName(u"kategoriPaneli"_s);
    auto *kv = new QVBoxLayout(m_kategoriPaneli);
    kv->setContentsMargins(0, 0, 0, 0);
    m_kategoriListesi = clearScrollColumn(&m_kategoriSutunu, nullptr, DragScrolling::Mode::list);
    m_kategoriListesi->setObjectName(u"kategoriListesi"_s);
    m_kategoriListesi->setFocusPolicy(Qt::NoFocus);
    // The entries keep their own inset at the sides.
    const QMargins sutunKenari = m_kategoriSutunu->contentsMargins();
    // The side margins go to 0 here and the ones above and below stay; kategoriSutunuGenisligi
    // reads these margins back when it works out the column's width.
    m_kategoriSutunu->setContentsMargins(0, sutunKenari.top(), 0, sutunKenari.bottom());
    connect(m_kategoriListesi->verticalScrollBar(), &QScrollBar::rangeChanged, this,
        [this] { kategoriSutunuGenisligi(m_kategoriListesi); });
    kv->addWidget(m_kategoriListesi);
    m_govde->addWidget(m_kategoriPaneli, 2);

    auto *sag = new QWidget;
    auto *sh = new QHBoxLayout(sag);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(8);
    m_izgaraYigini = new QStackedWidget;
    // The grid holds no products: it asks for the count and for each card through these two
    // callbacks. The entries of m_filtreliStoklar are positions in the loaded rows, so both must
    // be replaced together, with no wait in between, as stoklariGetir does.
    m_izgara = new UrunIzgarasi([this] { return int(m_filtreliStoklar.size()); },
        [this](int i) {
            // The card's few members read from its row: the list keeps no records.
            const Json &k = stoklar()[std::size_t(m_filtreliStoklar.at(i))];
            // A missing or unreadable member gives an empty text, so an incomplete row still makes
            // a card.
            const auto metin = [&k](std::string_view key) { return model::readText(json::member(k, key)).value_or(QString()); };
            const std::optional<qint64> stokId = model::readInt(json::member(k, "stokId"));
            const QList<TblSiparisDetay> &lines = sepet();
            UrunIzgarasi::Kart kart;
            kart.ad = metin("aciklama");
            kart.kod = metin("kod");
            kart.resimUrl = metin("urunResimUrl");
            kart.anahtar = stokId;
            const double miktar = Perakende::sepetMiktari(lines, stokId.value_or(0));
            kart.sepette = miktar > 0;
            kart.adet = Perakende::rozetMetni(miktar);
            // The grid shows a price only for a product that is in the basket, taken from the
            // first line with its stock id and including VAT; the other cards show a dash.
            kart.fiyat = u"—"_s;
            if (kart.sepette)
                for (const TblSiparisDetay &l : lines)
                    if (l.stokId == stokId) {
                        kart.fiyat = u"₺"_s + Ortak::formatMoney(Perakende::kdvDahilFiyat(l));
                        break;
                    }
            return kart;
        });
    m_izgara->setOlculer({ .alt = 50, .altKompakt = 42, .ad = 10, .adKompakt = 8, .kutu = 32, .kutuKompakt = 24,
        .kirik = 32, .kirikKompakt = 24 });
    // A tap at a position outside the current list is ignored, because filtreliStok needs a valid
    // index.
    m_izgara->onTap = [this](int i) {
        if (i >= 0 && i < m_filtreliStoklar.size())
            detayEkle(filtreliStok(i));
    };
    m_izgaraYigini->addWidget(m_izgara);
    // This page is added second and so has index 1 in the stack; ciz switches to it whenever the
    // filtered list is empty.
    auto *bos = new QWidget;
    bos->setObjectName(u"stokBulunamadi"_s);
    auto *bv = new QVBoxLayout(bos);
    bv->addStretch();
    auto *bi = new QLabel;
    bi->setPixmap(Theme::icon(u"inventory_2"_s, Theme::Role::hint, 56).pixmap(56, 56));
    bi->setAlignment(Qt::AlignCenter);
    bv->addWidget(bi);
    auto *bt = perakendeEtiket(u"stokBulunamadiMetni"_s, Theme::Type::body, Theme::Role::muted);
    bt->setText(u"Stok bulunamadı"_s);
    bt->setAlignment(Qt::AlignCenter);
    bv->addWidget(bt);
    bv->addStretch();
    m_izgaraYigini->addWidget(bos);
    sh->addWidget(m_izgaraYigini, 1);
    sh->addWidget(butonlarKur());
    m_govde->addWidget(sag, 10);
    kok->addWidget(govde, 1);

    // The narrowest width the column rule names: there the parts wrap, shrink or scroll to fit, so the
    // screen asks a window for no more.
    setMinimumWidth(Perakende::gridCountGenisligi(Perakende::gridCount(0) + 1));

    // The content comes from cekmeceKur, which reads the members while it builds. A value that
    // changes while the drawer is open therefore shows only after rebuild.
    m_cekmece = new NwEndDrawer(this, [this] { return cekmeceKur(); });
    connect(m_cekmece, &NwEndDrawer::closed, this, [this] {
        // Gives the search box its focus back after cekmeceAc had switched it off, however the
        // drawer came to be closed.
        m_odakAktif = true;
        ciz();
    });

    m_teraziTimer = new QTimer(this);
    // The tick may come faster than the scale answers; teraziYokla skips a tick while a read is
    // still under way, so requests do not pile up.
    m_teraziTimer->setInterval(400);
    connect(m_teraziTimer, &QTimer::timeout, this, [this] { teraziYokla(); });
    m_ykPingTimer = new QTimer(this);
    m_ykPingTimer->setInterval(10000);
    connect(m_ykPingTimer, &QTimer::timeout, this, [this] { ykPing(); });
    m_odakTimer = new QTimer(this);
    m_odakTimer->setInterval(1000);
    connect(m_odakTimer, &QTimer::timeout, this, [this] {
        // The focus is taken only when no picker or dialog has switched it off, the screen shows
        // and no route lies above it. Without these conditions the timer would pull the cursor out
        // of another field every second.
        if (m_odakAktif && isVisible() && ustteMi())
            m_arama->setFocus();
    });
    m_saatTimer = new QTimer(this);
    m_saatTimer->setInterval(1000);
    connect(m_saatTimer, &QTimer::timeout, this,
        [this] { m_saat->setText(QTime::currentTime().toString(u"HH:mm:ss"_s)); });
    // The timer first fires after a second; until then the label would have no time to show.
    m_saat->setText(QTime::currentTime().toString(u"HH:mm:ss"_s));
    m_saatTimer->start();

    // Opening: kind 8, the settings (and the device timers), the full list, the display; the customer,
    // the number and the focus timer once the first frame is drawn (showEvent).
    m_aktifFisTur = Perakende::kSatis;
    ayarlariYukle();
    // The load is started and not awaited: the screen is drawn below without products, and the
    // answer draws it again when it arrives.
    stoklariGetir(QString());
    m_musteriEkrani.ac();
    ciz();
}

// Coroutines may still be waiting when the screen goes. Their QPointer is null by the time they
// resume, so they leave without touching a member.
PerakendeSatisEkrani::~PerakendeSatisEkrani()
{
    m_tamListe.cancel(); // no one is left to read it
    arkadaBirak(m_stoklar);
    zamanlayicilariDurdur();
    m_musteriEkrani.kapat();
}

// The model is the one place where the basket lives. Callers read it through this const reference
// and change it through the model, whose signal brings the redraw.
const QList<TblSiparisDetay> &PerakendeSatisEkrani::sepet() const
{
    return m_sepetModeli->satirlar();
}

// The totals are computed from the lines at each call and stored nowhere, so they cannot fall
// behind the basket.
Perakende::Toplamlar PerakendeSatisEkrani::toplamlar() const
{
    return Perakende::toplamlar(sepet());
}

// Counts the timers that run now, from 0 to 4. With neither scale nor register in use, the clock
// alone gives 1 after construction, and the focus timer makes it 2 once the opening has finished.
int PerakendeSatisEkrani::calisanZamanlayici() const
{
    int n = 0;
    for (const QTimer *t : { m_teraziTimer, m_ykPingTimer, m_odakTimer, m_saatTimer })
        n += t->isActive() ? 1 : 0;
    return n;
}

// Gives null for a name that islemBtn has not registered.
SatisButonu *PerakendeSatisEkrani::buton(const QString &name) const
{
    return m_butonlar.value(name);
}

// --- building --------------------------------------------------------------------------------------

QWidget *PerakendeSatisEkrani::baslikKur()
{
    auto *bar = new QWidget;
    bar->setObjectName(u"baslikCubugu"_s);
    Theme::setBackground(bar, Theme::Role::accent);
    bar->setMinimumHeight(Theme::barHeight + 8);
    // The titles with their badges at the left, the tools at the right; on a narrow window the tools
    // go under the titles.
    auto *satir = new WrappingRow(bar, 10, 0);
    satir->setContentsMargins(16, 4, 12, 4);
    auto *sol = new QWidget;
    sol->setObjectName(u"baslikSol"_s);
    auto *h = new QHBoxLayout(sol);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    auto *basliklar = new QVBoxLayout;
    basliklar->setSpacing(0);
    basliklar->addStretch();
    m_baslik = perakendeEtiket(u"baslik"_s, Theme::Type::pageTitle, Theme::Role::onAccent);
    m_cariBaslik = perakendeEtiket(u"cariBaslik"_s, Theme::Type::caption, Theme::Role::onAccent);
    // Replaces the full-strength colour the helper has just set, so the customer's name stands
    // back behind the title.
    Theme::setTextRole(m_cariBaslik, Theme::Role::onAccent, 0.7);
    basliklar->addWidget(m_baslik);
    basliklar->addWidget(m_cariBaslik);
    basliklar->addStretch();
    h->addLayout(basliklar);

    // The badges are only built here; ciz decides from the state of the sale which of them show
    // and what they say.
    m_iadeRozeti = perakendeEtiket(u"iadeRozeti"_s, Theme::Type::label, Theme::Role::onAccent);
    m_iadeRozeti->setText(u"↩ İADE"_s);
    Theme::setTint(m_iadeRozeti, Theme::Role::red, 0.6, 0.8);
    h->addWidget(m_iadeRozeti);
    m_bekleyenRozeti = baslikDugmesi(u"bekleyenRozeti"_s, u"pause_circle"_s, {}, {});
    connect(m_bekleyenRozeti, &QToolButton::clicked, this, [this] { bekletDialogGoster(); });
    h->addWidget(m_bekleyenRozeti);
    // The text and icon must be the ones ciz uses for a register that is not connected. It
    // compares texts before it sets the icon, so on the first drawing nothing is seen as changed
    // and this icon stays.
    m_ykRozeti = baslikDugmesi(u"ykRozeti"_s, u"print_disabled"_s, u"YK BAĞLI DEĞİL"_s, {});
    connect(m_ykRozeti, &QToolButton::clicked, this, [this] { yaziciAyarlariAc(); });
    h->addWidget(m_ykRozeti);
    satir->addWidget(sol);

    auto *sag = new QWidget;
    sag->setObjectName(u"baslikSag"_s);
    // From here on the same variable stands for the right-hand group's layout; the left group is
    // complete.
    h = new QHBoxLayout(sag);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    m_gunSonu = baslikDugmesi(u"gunSonu"_s, u"summarize"_s, {}, u"Gün Sonu Raporu"_s);
    connect(m_gunSonu, &QToolButton::clicked, this, [this] { gunSonuRaporuGoster(); });
    h->addWidget(m_gunSonu);
    auto *ayarlar = baslikDugmesi(u"yaziciAyarlari"_s, u"print"_s, {}, u"Yazıcı Ayarlarını Aç"_s);
    connect(ayarlar, &QToolButton::clicked, this, [this] { yaziciAyarlariAc(); });
    h->addWidget(ayarlar);
    m_fisNoRozeti = perakendeEtiket(u"fisNoRozeti"_s, Theme::Type::label, Theme::Role::onAccent);
    Theme::setTint(m_fisNoRozeti, Theme::Role::onAccent, 0.15, 0.3);
    h->addWidget(m_fisNoRozeti);
    auto *saatIkon = new QLabel;
    saatIkon->setPixmap(Theme::icon(u"schedule"_s, Theme::Role::onAccent, 16).pixmap(16, 16));
    h->addWidget(saatIkon);
    m_saat = perakendeEtiket(u"saat"_s, Theme::Type::label, Theme::Role::onAccent);
    holdClockWidth(m_saat);
    h->addWidget(m_saat);
    auto *detaylar = baslikDugmesi(u"detaylar"_s, u"settings"_s, u"Detaylar"_s, {});
    connect(detaylar, &QToolButton::clicked, this, [this] { cekmeceAc(); });
    h->addWidget(detaylar);
    satir->addWidget(sag);
    satir->setAlignment(sag, Qt::AlignRight);
    return bar;
}

QWidget *PerakendeSatisEkrani::sepetPaneliKur()
{
    auto *panel = new QWidget;
    panel->setObjectName(u"sepetPaneli"_s);
    Theme::setCard(panel);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(8, 8, 8, 0);
    v->setSpacing(6);
    // The search box, the scale and the add button; on a narrow panel the scale and the button go
    // under the box.
    auto *arama = new WrappingRow(nullptr, 6, 6);
    m_arama = new QLineEdit;
    m_arama->setObjectName(u"aramaAlani"_s);
    m_arama->setPlaceholderText(u"Stok ara veya barkod oku..."_s);
    m_arama->addAction(Theme::icon(u"search"_s, Theme::Role::muted, 18), QLineEdit::LeadingPosition);
    Theme::setRoundedField(m_arama);
    // Enter in the box and the add button lead to the same stokSec, which searches when there is
    // text and opens the product picker when there is none. A barcode reader that types the code
    // and ends it with Enter needs nothing more.
    connect(m_arama, &QLineEdit::returnPressed, this, [this] { stokSec(); });
    arama->addWidget(m_arama);
    m_terazi = perakendeEtiket(u"teraziGostergesi"_s, Theme::Type::label, Theme::Role::red);
    m_terazi->setFixedWidth(132);
    m_terazi->setAlignment(Qt::AlignCenter);
    arama->addWidget(m_terazi);
    auto *ekle = new QToolButton;
    ekle->setObjectName(u"ekleButonu"_s);
    ekle->setIcon(Theme::icon(u"add"_s, Theme::Role::onAccent, 22));
    ekle->setFixedSize(40, 40);
    // Keeps the cursor in the search box when the button is clicked, so the next scan still lands
    // there.
    ekle->setFocusPolicy(Qt::NoFocus);
    Theme::setSolidButton(ekle, 8);
    connect(ekle, &QToolButton::clicked, this, [this] { stokSec(); });
    arama->addWidget(ekle);
    v->addLayout(arama);

    m_sepetListesi = new SatirListesi(m_sepetModeli, [](const TblSiparisDetay &l) { return Perakende::kartMetni(l); });
    m_sepetListesi->setObjectName(u"sepetListesi"_s);
    connect(m_sepetListesi, &SatirListesi::satirTiklandi, this, [this](int row) { detayDuzenle(row); });
    // The list expects an outcome for each request: satirSil either removes the line from the
    // model or calls geriGetir to bring the row back.
    connect(m_sepetListesi, &SatirListesi::silmeIstendi, this, [this](int row) { satirSil(row); });
    v->addWidget(m_sepetListesi, 1);
    v->addWidget(toplamKur());
    return panel;
}

QWidget *PerakendeSatisEkrani::toplamKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"toplamCubugu"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(4, 6, 4, 8);
    // Both rows spread across, and break onto more lines on a narrow panel.
    auto *ust = new WrappingRow(nullptr, 8, 4);
    m_net = perakendeEtiket(u"toplamNet"_s, Theme::Type::caption, Theme::Role::accent);
    m_kdv = perakendeEtiket(u"toplamKdv"_s, Theme::Type::caption, Theme::Role::orange);
    m_isk = perakendeEtiket(u"toplamIsk"_s, Theme::Type::caption, Theme::Role::red);
    for (QLabel *l : { m_net, m_kdv, m_isk }) {
        // A QLabel otherwise looks at each new text to tell whether it is rich text, and these are
        // set again on each redraw.
        l->setTextFormat(Qt::PlainText);
        ust->addWidget(l);
    }
    m_yazarkasa = new QToolButton;
    m_yazarkasa->setObjectName(u"yazarkasaAnahtari"_s);
    m_yazarkasa->setText(u"● YAZARKASA"_s);
    m_yazarkasa->setFocusPolicy(Qt::NoFocus);
    m_yazarkasa->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Theme::setButtonStyle(m_yazarkasa, Theme::Button::chip);
    // Only m_ykAcik changes, not the saved settings: the switch holds until it is tapped again or
    // ayarlarDegisti sets it from newly saved settings.
    connect(m_yazarkasa, &QToolButton::clicked, this, [this] {
        m_ykAcik = !m_ykAcik;
        ciz();
    });
    ust->addWidget(m_yazarkasa);
    ust->setAlignment(m_yazarkasa, Qt::AlignRight);
    v->addLayout(ust);
    auto *cizgi = new QWidget;
    cizgi->setFixedHeight(1);
    Theme::setLineRole(cizgi, Theme::Role::divider);
    v->addWidget(cizgi);
    auto *alt = new WrappingRow(nullptr, 12, 0);
    auto *sayilar = new QWidget;
    auto *sh = new QHBoxLayout(sayilar);
    sh->setContentsMargins(0, 0, 0, 0);
    sh->setSpacing(12);
    m_satirSayisi = perakendeEtiket(u"satirSayisi"_s, Theme::Type::label, Theme::Role::muted);
    m_adet = perakendeEtiket(u"adetToplami"_s, Theme::Type::label, Theme::Role::muted);
    m_genelToplam = perakendeEtiket(u"genelToplam"_s, Theme::Type::heading, Theme::Role::accent);
    QFont f = m_genelToplam->font();
    f.setPixelSize(22);
    f.setWeight(QFont::ExtraBold);
    m_genelToplam->setFont(f);
    sh->addWidget(m_satirSayisi);
    sh->addWidget(m_adet);
    alt->addWidget(sayilar);
    alt->addWidget(m_genelToplam);
    alt->setAlignment(m_genelToplam, Qt::AlignRight);
    v->addLayout(alt);
    return w;
}

// Makes a button, ties it to its action and registers it under its name. ciz later looks the
// buttons up by these names and uses the result unchecked, so a renamed or removed button has to
// be changed there too.
SatisButonu *PerakendeSatisEkrani::islemBtn(const QString &name, const QString &icon, const QString &text,
    std::function<void()> action)
{
    auto *b = new SatisButonu(icon, text, Theme::Role::blueGrey, true);
    b->setObjectName(name);
    b->setMinimumHeight(44);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Many of the actions start a coroutine and drop its task. The work goes on after the click
    // has been handled, which is why those methods guard themselves against a closed screen.
    connect(b, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
    m_butonlar.insert(name, b);
    return b;
}

QWidget *PerakendeSatisEkrani::butonlarKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"sagButonlar"_s);
    w->setFixedWidth(150);
    Theme::setBackground(w, Theme::Role::surface);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(3);
    // A window too low for the whole column scrolls the top group; the ways to end a sale stay whole
    // at the bottom.
    QVBoxLayout *ust = nullptr;
    // The layout of the column comes back through ust, while the returned scroll area is what goes
    // into the outer layout.
    QScrollArea *ustGrup = clearScrollColumn(&ust, w, DragScrolling::Mode::list);
    ustGrup->setObjectName(u"ustButonlar"_s);
    ustGrup->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ust->setContentsMargins(0, 0, 0, 0);
    ust->setSpacing(3);
    ust->addWidget(islemBtn(u"btnCari"_s, u"person"_s, u"CARİ"_s, [this] { cariSec(); }));
    ust->addWidget(islemBtn(u"btnBeklet"_s, u"pause_circle"_s, u"BEKLET"_s,
        [this] { bekletDialogGoster(); }));
    ust->addWidget(islemBtn(u"btnIade"_s, u"assignment_return"_s, u"İADE"_s, [this] { iadeDegistir(); }));
    ust->addWidget(islemBtn(u"btnTopluIndirim"_s, u"discount"_s, u"TOPLU İNDİ %"_s, [this] { topluIndirimGoster(); }));
    ust->addWidget(islemBtn(u"btnParaUstu"_s, u"calculate"_s, u"PARA ÜSTÜ"_s, [this] { paraUstuGoster(); }));
    ust->addWidget(islemBtn(u"btnYazdir"_s, u"print"_s, u"YAZDIR"_s,
        [this] { otomatikYazdir(QString(), true); }));
    ust->addWidget(islemBtn(u"btnTemizle"_s, u"cleaning_services"_s, u"TEMİZLE"_s, [this] { temizle(); }));
    ust->addWidget(islemBtn(u"btnKapat"_s, u"close"_s, u"KAPAT"_s, [this] { kapatIstegi(); }));
    // Takes up the spare height below the buttons, so that they stay together at the top when the
    // window is tall.
    ust->addStretch();
    // What lies past the column's visible part shows at its edges.
    new KaydirmaIpucu(ustGrup, true);
    // Each edge has its own hint, and they show independently: in the middle of the column both
    // are visible, at the top only the lower one.
    new KaydirmaIpucu(ustGrup, false);
    v->addWidget(ustGrup, 1);
    v->addWidget(islemBtn(u"btnParcali"_s, u"call_split"_s, u"PARÇALI ÖDEME"_s,
        [this] { parcaliOdemeGoster(); }));
    v->addWidget(islemBtn(u"btnVeresiye"_s, u"menu_book"_s, u"VERESİYE (F3)"_s, [this] { kaydet(); }));
    // The argument tells kaydetOdemeli the way of paying: 2 from the card button, 1 from the cash
    // button. The F1 key passes the same 1.
    v->addWidget(islemBtn(u"btnKrediKarti"_s, u"credit_card"_s, u"KREDİ KARTI"_s, [this] { kaydetOdemeli(2); }));
    v->addWidget(islemBtn(u"btnNakit"_s, u"payments"_s, u"NAKİT (F1)"_s, [this] { kaydetOdemeli(1); }));
    return w;
}

// Builds the whole drawer from the current members each time it is asked for. Nothing in it is
// updated in place: methods that change a shown value call rebuild and get a new widget tree.
QWidget *PerakendeSatisEkrani::cekmeceKur()
{
    auto *w = new QWidget;
    w->setObjectName(u"belgeCekmecesi"_s);
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(6);
    auto *bas = new QHBoxLayout;
    auto *ikon = new QLabel;
    ikon->setPixmap(Theme::icon(u"receipt_long"_s, Theme::Role::accent, 28).pixmap(28, 28));
    bas->addWidget(ikon);
    auto *bv = new QVBoxLayout;
    auto *baslik = perakendeEtiket(u"cekmeceBasligi"_s, Theme::Type::heading, Theme::Role::strongText);
    baslik->setText(m_aktifFisTur == Perakende::kIade ? u"İade Faturası"_s : u"Satış Faturası"_s);
    bv->addWidget(baslik);
    if (m_seciliCariUnvan) {
        auto *cari = perakendeEtiket(u"cekmeceCari"_s, Theme::Type::caption, Theme::Role::muted);
        cari->setText(*m_seciliCariUnvan);
        bv->addWidget(cari);
    }
    bas->addLayout(bv, 1);
    v->addLayout(bas);

    const auto bolum = [&](const QString &text) {
        auto *l = perakendeEtiket(u"bolum"_s + tileName(text), Theme::Type::section,
            Theme::Role::muted);
        l->setText(Ortak::buyukHarf(text));
        v->addSpacing(6);
        v->addWidget(l);
    };
    bolum(u"Belge Bilgileri"_s);
    v->addWidget(drawerSelectTile(u"Tarih"_s, m_belgeTarihi.toString(u"dd.MM.yyyy"_s), u"calendar_today"_s,
        [this] { tarihSec(); }));
    // The customer tile is there only for document kinds that need a customer.
    if (Belge::cariGerekli(m_aktifFisTur))
        v->addWidget(drawerSelectTile(u"Cari"_s, m_seciliCariUnvan.value_or(u"Seçiniz"_s), u"person"_s, [this] {
            // The drawer goes first, then the picker opens; unlike the date and warehouse tiles,
            // this one does not come back to an open drawer.
            m_cekmece->close();
            cariSec();
        }));
    v->addWidget(drawerSelectTile(u"Depo"_s, m_seciliDepoAdi.value_or(u"Seçiniz"_s), u"warehouse"_s,
        [this] { depoSec(); }));
    bolum(u"Fiş Detayları"_s);
    QWidget *fisNo = drawerTextTile(m_fisNo, u"Fiş No"_s, u"tag"_s);
    auto *yenile = new QToolButton;
    yenile->setObjectName(u"fisNoYenile"_s);
    yenile->setIcon(Theme::icon(u"refresh"_s, Theme::Role::accent, 18));
    yenile->setAutoRaise(true);
    connect(yenile, &QToolButton::clicked, this, [this] { kodVer(); });
    // The button is put into the finished tile's own layout, behind the number's field.
    fisNo->layout()->addWidget(yenile);
    v->addWidget(fisNo);
    v->addWidget(drawerTextTile(m_belgeNo, u"Belge No"_s, u"description"_s));
    v->addWidget(drawerTextTile(m_aciklama, u"Açıklama"_s, u"notes"_s));
    v->addWidget(drawerSelectTile(u"Özel Kod"_s, m_ozelKod.isEmpty() ? u"Seçiniz"_s : m_ozelKod, u"label"_s,
        [this] { ozelKodSec(); }));
    bolum(u"İşlem Tipi"_s);
    auto *iade = new QWidget;
    iade->setObjectName(u"iadeKarti"_s);
    const bool iadeModu = m_aktifFisTur == Perakende::kIade;
    Theme::setTint(iade, iadeModu ? Theme::Role::red : Theme::Role::accent, 0.06, 0.3);
    auto *ih = new QHBoxLayout(iade);
    auto *ii = new QLabel;
    ii->setPixmap(Theme::icon(u"assignment_return"_s, iadeModu ? Theme::Role::red : Theme::Role::muted, 20).pixmap(20, 20));
    ih->addWidget(ii);
    auto *it = perakendeEtiket(u"iadeIslemi"_s, Theme::Type::bodyStrong, iadeModu ? Theme::Role::red : Theme::Role::text);
    it->setText(u"İade İşlemi"_s);
    ih->addWidget(it, 1);
    // The switch has already moved when iadeAyarla runs. If the sale may not change, that method
    // rebuilds the drawer, which sets the switch back to the kind in force.
    auto *anahtar = new NuvSwitch(iadeModu, [this](bool on) { iadeAyarla(on); });
    anahtar->setObjectName(u"iadeAnahtari"_s);
    ih->addWidget(anahtar);
    v->addWidget(iade);
    v->addStretch();
    auto *kaydetBtn = new QPushButton(u"Kaydet"_s);
    kaydetBtn->setObjectName(u"cekmeceKaydet"_s);
    Theme::setButtonStyle(kaydetBtn, Theme::Button::filled);
    // The drawer's credit sale obeys the same right as the credit button.
    kaydetBtn->setVisible(Static::islemYetkisiVar(u"PerakendeVeresiyeButonuGoster"_s));
    connect(kaydetBtn, &QPushButton::clicked, this, [this] {
        // The visibility above dates from when the drawer was built; the right is read again at
        // the moment of the click.
        if (Static::islemYetkisiVar(u"PerakendeVeresiyeButonuGoster"_s))
            kaydet();
    });
    v->addWidget(kaydetBtn);
    return w;
}

// --- redraw ----------------------------------------------------------------------------------------

void PerakendeSatisEkrani::ciz()
{
    // The screen is written anew from the members, so any code that changes one of them can simply
    // call ciz afterwards, even repeatedly. It needs all the widgets the constructor builds, and
    // so must not run before they exist.
    const bool iade = m_aktifFisTur == Perakende::kIade;
    m_baslik->setText(Perakende::baslik(m_aktifFisTur));
    m_cariBaslik->setVisible(m_seciliCariUnvan.has_value());
    m_cariBaslik->setText(m_seciliCariUnvan.value_or(QString()));
    m_iadeRozeti->setVisible(iade);
    m_bekleyenRozeti->setVisible(!m_bekletilenSatislar.isEmpty());
    m_bekleyenRozeti->setText(QString::number(m_bekletilenSatislar.size()) + u" BEKLİYOR"_s);
    const QString yk = m_ykBagli ? u"YK BAĞLI"_s : u"YK BAĞLI DEĞİL"_s;
    if (m_ykRozeti->text() != yk) { // a new icon lays the title bar out again: only on a change
        m_ykRozeti->setText(yk);
        m_ykRozeti->setIcon(Theme::icon(m_ykBagli ? u"print"_s : u"print_disabled"_s, Theme::Role::onAccent, 18));
    }
    Theme::setTint(m_ykRozeti, m_ykBagli ? Theme::Role::teal : Theme::Role::red, 0.6, 0.8);
    m_gunSonu->setVisible(Static::islemYetkisiVar(u"PerakendeGunSonuGorebilsin"_s));
    m_fisNoRozeti->setVisible(!m_fisNo.isEmpty());
    m_fisNoRozeti->setText(u"🧾 "_s + m_fisNo);

    // Scale indicator.
    m_terazi->setVisible(m_yaziciAyar.teraziAktif);
    // The scale's text, hint and colour are worked out from the last error and the last reading,
    // of which teraziYokla keeps at most one at a time.
    const Perakende::TeraziGostergesi g = Perakende::teraziGostergesi(m_teraziHata, m_teraziOkuma);
    m_terazi->setText(g.metin);
    m_terazi->setToolTip(g.ipucu);
    Theme::setTextRole(m_terazi, g.renk == Perakende::TeraziGostergesi::Renk::camgobegi ? Theme::Role::teal
            : g.renk == Perakende::TeraziGostergesi::Renk::turuncu                    ? Theme::Role::orange
                                                                                     : Theme::Role::red);

    // Totals.
    const Perakende::Toplamlar t = toplamlar();
    m_net->setText(u"Net: "_s + Ortak::formatMoney(t.araToplam) + u" ₺"_s);
    m_kdv->setText(u"KDV: "_s + Ortak::formatMoney(t.kdvToplam) + u" ₺"_s);
    m_isk->setText(u"İsk: "_s + Ortak::formatMoney(t.iskontoToplam) + u" ₺"_s);
    Theme::setTint(m_yazarkasa, m_ykAcik ? Theme::Role::teal : Theme::Role::red, 0.1, 0.5);
    Theme::setTextRole(m_yazarkasa, m_ykAcik ? Theme::Role::teal : Theme::Role::red);
    m_satirSayisi->setText(QString::number(sepet().size()) + u" Satır"_s);
    m_adet->setText(Ortak::formatQuantity(t.miktarToplam) + u" Adet"_s);
    m_genelToplam->setText(u"₺ "_s + Ortak::formatMoney(t.genelToplam));

    // Catalogue.
    kategorileriCiz();
    // Page 0 is the grid, page 1 the message that no product was found. It also shows before the
    // first load has answered, since the filtered list is still empty then.
    m_izgaraYigini->setCurrentIndex(m_filtreliStoklar.isEmpty() ? 1 : 0);
    // The window's width decides, not the widget's own, which only stands in when there is no
    // window. Below 600 pixels the grid goes to its compact measures: 599 is compact, 600 is not.
    // resizeEvent uses the same rule.
    m_izgara->setSutun(Perakende::gridCount(window() ? window()->width() : width()), (window() ? window()->width() : width()) < 600);
    m_izgara->yenile();

    // Buttons: shown by their rights, texts and colours by the state.
    const auto goster = [this](const QString &name, const QString &key) {
        // The right is asked for at each redraw, so a change in the user's rights shows with the
        // next one.
        m_butonlar.value(name)->setVisible(Static::islemYetkisiVar(key));
    };
    goster(u"btnCari"_s, u"PerakendeCariButonuGoster"_s);
    goster(u"btnBeklet"_s, u"PerakendeBekletButonuGoster"_s);
    goster(u"btnIade"_s, u"PerakendeIadeButonuGoster"_s);
    goster(u"btnTopluIndirim"_s, u"PerakendeIndirimButonuGoster"_s);
    goster(u"btnParaUstu"_s, u"PerakendeParaUstuButonuGoster"_s);
    goster(u"btnYazdir"_s, u"PerakendeYazdirButonuGoster"_s);
    goster(u"btnTemizle"_s, u"PerakendeTemizleButonuGoster"_s);
    goster(u"btnKapat"_s, u"PerakendeKapatButonuGoster"_s);
    goster(u"btnParcali"_s, u"PerakendeParcaliOdemeButonuGoster"_s);
    goster(u"btnVeresiye"_s, u"PerakendeVeresiyeButonuGoster"_s);
    goster(u"btnKrediKarti"_s, u"PerakendeKrediKartiButonuGoster"_s);
    goster(u"btnNakit"_s, u"PerakendeNakitButonuGoster"_s);
    SatisButonu *beklet = m_butonlar.value(u"btnBeklet"_s);
    beklet->setText(m_bekletilenSatislar.isEmpty() ? u"BEKLET"_s
                                                   : u"BEKLET ("_s + QString::number(m_bekletilenSatislar.size()) + u")"_s);
    beklet->setRenk(m_bekletilenSatislar.isEmpty() ? Theme::Role::grey : Theme::Role::amber);
    SatisButonu *iadeBtn = m_butonlar.value(u"btnIade"_s);
    iadeBtn->setText(iade ? u"İADE ✓"_s : u"İADE"_s);
    iadeBtn->setRenk(iade ? Theme::Role::red : Theme::Role::deepOrange);
    m_butonlar.value(u"btnCari"_s)->setRenk(Theme::Role::indigo);
    m_butonlar.value(u"btnTopluIndirim"_s)->setRenk(Theme::Role::purple);
    m_butonlar.value(u"btnParaUstu"_s)->setRenk(Theme::Role::teal);
    m_butonlar.value(u"btnYazdir"_s)->setRenk(Theme::Role::blueGrey);
    m_butonlar.value(u"btnTemizle"_s)->setRenk(Theme::Role::brown);
    m_butonlar.value(u"btnKapat"_s)->setRenk(Theme::Role::grey);
    m_butonlar.value(u"btnParcali"_s)->setRenk(Theme::Role::cyan);
    m_butonlar.value(u"btnVeresiye"_s)->setRenk(Theme::Role::orange);
    SatisButonu *kart = m_butonlar.value(u"btnKrediKarti"_s);
    kart->setText(iade ? u"KREDİ İADE"_s : u"KREDİ KARTI"_s);
    kart->setRenk(iade ? Theme::Role::red : Theme::Role::blue);
    SatisButonu *nakit = m_butonlar.value(u"btnNakit"_s);
    // The F1 hint goes away during a return, in step with keyPressEvent, which does not start a
    // cash sale from that key then.
    nakit->setText(iade ? u"NAKİT İADE"_s : u"NAKİT (F1)"_s);
    nakit->setRenk(iade ? Theme::Role::red : Theme::Role::green);

    // Comes last and gives the customer display the same lines and total the cashier sees.
    m_musteriEkrani.guncelle(sepet(), t.genelToplam);
}

void PerakendeSatisEkrani::kategorileriCiz()
{
    // With one category or none there is nothing to choose, so the panel goes.
    m_kategoriPaneli->setVisible(m_kategoriler.size() > 1);
    // A stretch set again, even the same, lays the whole body out again.
    const int yer = m_govde->indexOf(m_kategoriPaneli);
    // A hidden panel must also give up its share of the width, so the stretch goes from 2 to 0,
    // and back once there are two categories.
    if (const int esneme = m_kategoriler.size() > 1 ? 2 : 0; m_govde->stretch(yer) != esneme)
        m_govde->setStretch(yer, esneme);
    // The entries are made again only when the list itself has changed. kategoriSec calls this
    // from within an entry's click, and rebuilding every time would delete the very button whose
    // signal is still being handled.
    if (m_kurulanKategoriler != m_kategoriler) {
        m_kurulanKategoriler = m_kategoriler;
        // takeAt hands over the item and leaves its widget alive, so both are deleted here. The
        // stretch at the end has no widget; deleting null does nothing.
        while (QLayoutItem *item = m_kategoriSutunu->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString &k : std::as_const(m_kategoriler)) {
            auto *giris = new KategoriGirisi(k, KategoriGirisi::Bicim::liste);
            // The name is captured by value, because the loop's reference is gone long before the
            // click.
            connect(giris, &QAbstractButton::clicked, this, [this, k] { kategoriSec(k); });
            m_kategoriSutunu->addWidget(giris);
        }
        m_kategoriSutunu->addStretch();
        // A new set of entries may need another width without the scroll range having changed, so
        // the width is set here as well.
        kategoriSutunuGenisligi(m_kategoriListesi);
    }
    // Runs on each call, also when the entries were kept, because the chosen category can change
    // without the list changing.
    for (KategoriGirisi *k : m_kategoriListesi->findChildren<KategoriGirisi *>())
        k->setSecili(k->text() == m_seciliKategori);
}

void PerakendeSatisEkrani::resizeEvent(QResizeEvent *event)
{
    // Only the number of columns follows the resize; a full ciz would redo much more at each step
    // while the window is being dragged.
    QWidget::resizeEvent(event);
    const int g = window() ? window()->width() : width();
    m_izgara->setSutun(Perakende::gridCount(g), g < 600);
}

// --- start-up and timers ---------------------------------------------------------------------------

void PerakendeSatisEkrani::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it becomes visible again; the opening steps belong to
    // the first one only.
    if (m_basladi)
        return;
    m_basladi = true;
    setFocus();
    // After the first frame: the customer, the number, then the focus timer.
    QTimer::singleShot(0, this, [this] { acilisSonrasi(); });
}

QCoro::Task<void> PerakendeSatisEkrani::acilisSonrasi()
{
    // The pattern used by the coroutines here: a QPointer to the screen is taken before the first
    // wait and checked after it, because the screen may have been closed meanwhile. After a failed
    // check no member may be touched.
    QPointer<PerakendeSatisEkrani> self(this);
    auto cari = cariKontrol();
    co_await std::move(cari);
    if (!self)
        co_return;
    // A sale taken up with its own number keeps it.
    if (m_odeme.satis().belgeNo.isEmpty()) {
        auto no = kodVer();
        co_await std::move(no);
        if (!self)
            co_return;
    }
    // The focus timer starts only when the customer and the number have been dealt with, so it
    // does not compete with the opening dialogs.
    m_odakTimer->start();
    m_acilisBitti = true;
}

void PerakendeSatisEkrani::ayarlariYukle()
{
    // The settings have to be loaded first: teraziBaslat and ykPingBaslat read the addresses and
    // switches from m_yaziciAyar.
    m_yaziciAyar = YaziciAyar::yukle();
    teraziBaslat();
    if (m_yaziciAyar.ykAktif) {
        ykPingBaslat();
        m_ykAcik = true;
    }
}

void PerakendeSatisEkrani::ayarlarDegisti(const YaziciAyar &ayar)
{
    m_yaziciAyar = ayar;
    // The YAZARKASA switch follows the register as saved: a register turned on here takes the sales.
    m_ykAcik = m_yaziciAyar.ykAktif;
    teraziBaslat();
    if (m_yaziciAyar.ykAktif) {
        ykPingBaslat();
    } else {
        // Stopping the timer is not enough, as a ping may be on its way. The new run number makes
        // its answer void, and since such an answer returns before it clears m_ykYoklaniyor, the
        // flag is cleared here.
        m_ykPingTimer->stop();
        ++m_ykNesli;
        m_ykYoklaniyor = false;
        m_ykBagli = false;
    }
    ciz();
}

// Starts the scale's polling afresh, or ends it when the scale is switched off. It is called at
// the opening and after a change of settings, so it first undoes whatever an earlier run left
// behind.
void PerakendeSatisEkrani::teraziBaslat()
{
    m_teraziTimer->stop();
    ++m_teraziNesli; // a read of the stopped run is dropped when it answers
    // The dropped read leaves teraziYokla before it would clear this flag. If it stayed set, each
    // later tick would be skipped.
    m_teraziOkunuyor = false;
    m_teraziHata.reset();
    m_teraziOkuma.reset();
    if (!m_yaziciAyar.teraziAktif)
        return;
    m_teraziTimer->start();
    // The first reading is asked for at once instead of after the timer's first 400 ms.
    teraziYokla();
}

QCoro::Task<void> PerakendeSatisEkrani::teraziYokla()
{
    // A tick does nothing while the previous read, or a weighing, still talks to the scale.
    if (m_teraziOkunuyor || m_tartiliyor)
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    // The run number is noted before the wait and compared after it. If it was 3 and the settings
    // were changed meanwhile, it is 4 by then, and the answer from the old address touches
    // nothing.
    const int nesil = m_teraziNesli;
    m_teraziOkunuyor = true;
    auto t = TeraziBridge::oku(Perakende::bridgeHost(m_yaziciAyar.ykIp), Perakende::bridgePort(m_yaziciAyar.ykPort));
    const CihazSonucu<TeraziOkuma> sonuc = co_await std::move(t);
    if (!self || nesil != m_teraziNesli)
        co_return;
    m_teraziOkunuyor = false;
    if (sonuc) {
        m_teraziHata.reset();
        m_teraziOkuma = *sonuc.deger;
    } else {
        // An error replaces the reading and a reading replaces the error, so the indicator does
        // not show an old weight beside a fault. The timer keeps running, and the next tick tries
        // again.
        m_teraziHata = Perakende::hataMetni(sonuc.hata);
        m_teraziOkuma.reset();
    }
    ciz();
}

void PerakendeSatisEkrani::ykPingBaslat()
{
    // Like teraziBaslat: the timer is stopped, the old run made void and its flag cleared, then
    // one ping goes out at once and the interval starts. m_ykBagli keeps its last value until the
    // new ping answers.
    m_ykPingTimer->stop();
    ++m_ykNesli;
    m_ykYoklaniyor = false;
    ykPing();
    m_ykPingTimer->start();
}

QCoro::Task<void> PerakendeSatisEkrani::ykPing()
{
    if (m_ykYoklaniyor)
        co_return;
    // With the register switched off no request is made; a badge still showing a connection is put
    // right first.
    if (!m_yaziciAyar.ykAktif) {
        if (m_ykBagli) {
            m_ykBagli = false;
            ciz();
        }
        co_return;
    }
    QPointer<PerakendeSatisEkrani> self(this);
    const int nesil = m_ykNesli;
    m_ykYoklaniyor = true;
    // The register's own address as typed: no fallback host.
    auto t = BridgeIstemci::yokla(m_yaziciAyar.ykIp.trimmed(), Perakende::bridgePort(m_yaziciAyar.ykPort));
    const bool bagli = co_await std::move(t);
    if (!self || nesil != m_ykNesli)
        co_return;
    m_ykYoklaniyor = false;
    // The ping mostly confirms what is known already; the screen is redrawn only when the
    // connection has come or gone.
    if (bagli != m_ykBagli) {
        m_ykBagli = bagli;
        ciz();
    }
}

// Stops the four timers and makes the scale read and the register ping still on their way void. It
// runs from kapat and again from the destructor; a second call does no harm.
void PerakendeSatisEkrani::zamanlayicilariDurdur()
{
    for (QTimer *t : { m_teraziTimer, m_ykPingTimer, m_odakTimer, m_saatTimer })
        if (t)
            t->stop();
    ++m_teraziNesli;
    ++m_ykNesli;
}

// Tells whether the screen is the topmost route. Where there is no navigator, or the screen is not
// on a route, nothing can lie above it, and the answer is true.
bool PerakendeSatisEkrani::ustteMi() const
{
    Navigator *nav = Navigator::instance();
    const Route *route = Navigator::routeOf(const_cast<PerakendeSatisEkrani *>(this));
    return !nav || !route || nav->top() == route;
}

void PerakendeSatisEkrani::kapat()
{
    // The timers and the customer display are shut down first and the route is left last; no
    // member is used after that.
    zamanlayicilariDurdur();
    m_musteriEkrani.kapat();
    Navigator::popRouteOf(this);
}

void PerakendeSatisEkrani::keyPressEvent(QKeyEvent *event)
{
    // Only a key going down counts, not its repeats, and only while no route stands above the screen.
    if (!event->isAutoRepeat() && ustteMi()) {
        if (event->key() == Qt::Key_F3) {
            // The credit sale obeys its right: a hidden button's sale does not get through the key.
            if (Static::islemYetkisiVar(u"PerakendeVeresiyeButonuGoster"_s))
                kaydet();
            // The key is used up even when the right is missing, so it does not travel on to a
            // parent widget.
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_F1) {
            // In a return F1 does nothing; paying back in cash is left to the button, whose text
            // then has no key in it.
            if (m_aktifFisTur != Perakende::kIade && Static::islemYetkisiVar(u"PerakendeNakitButonuGoster"_s))
                kaydetOdemeli(1);
            event->accept();
            return;
        }
    } else if (event->isAutoRepeat() && (event->key() == Qt::Key_F3 || event->key() == Qt::Key_F1)) {
        // While F1 or F3 is held down its repeats end here, so one long press starts one sale and
        // no parent sees the rest.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// --- customer and number ---------------------------------------------------------------------------

QCoro::Task<void> PerakendeSatisEkrani::cariKontrol()
{
    // Finds the customer for a new sale: the default named in the user's rights, fetched by its
    // id, or the picker when there is none and the document kind needs one. A default of 0 or less
    // counts as none.
    QPointer<PerakendeSatisEkrani> self(this);
    const JsonObject &yetkiler = Static::islemYetkileri();
    const qint64 varsayilan = Perakende::varsayilanCari(yetkiler.if_contains("PerakendeCariHesapId"));
    if (varsayilan <= 0) {
        if (Belge::cariGerekli(m_aktifFisTur)) {
            auto t = cariSec();
            co_await std::move(t);
        }
    } else {
        auto t = cariGetirId(varsayilan);
        co_await std::move(t);
    }
    if (!self)
        co_return;
    // Catches a default that could not be fetched: cariGetirId returns silently on failure, leaves
    // the name unset, and the picker opens instead.
    if (!m_seciliCariUnvan || m_seciliCariUnvan->isEmpty()) {
        auto t = cariSec();
        co_await std::move(t);
    }
}

// The one place here that sets the customer, so id, name, discount and document header stay
// together. An empty name is replaced by a general text, because an empty one means to cariKontrol
// that no customer was chosen.
void PerakendeSatisEkrani::cariAta(qint64 id, const QString &unvan, std::optional<double> indirim)
{
    m_seciliCariId = id;
    m_seciliCariUnvan = unvan.isEmpty() ? u"Seçili Cari"_s : unvan;
    m_seciliCariIndirimOrani = indirim;
    m_fisBaslik.cariId = id;
    ciz();
}

QCoro::Task<void> PerakendeSatisEkrani::cariSec()
{
    // Asked before the picker, to spare a choice that could not be used, and again after it,
    // because the sale may have been booked while the picker was open.
    if (!satisDegisebilir())
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    auto t = Openers::cariSec();
    const std::optional<Json> kart = co_await std::move(t);
    if (!self)
        co_return;
    if (kart && kart->is_object() && satisDegisebilir()) {
        const TblCariKart c = TblCariKart::fromJson(*kart);
        // A card without a usable id is ignored and the customer chosen before stays.
        if (c.id > 0)
            cariAta(c.id, c.cariUnvani.value_or(QString()), c.cariIndirimOrani);
    }
    m_odakAktif = true;
    ciz();
}

QCoro::Task<void> PerakendeSatisEkrani::cariGetirId(qint64 id)
{
    QPointer<PerakendeSatisEkrani> self(this);
    JsonObject body;
    body["id"] = id;
    // A customer set meanwhile (a held sale recalled, one picked) is not replaced by this one.
    const std::optional<qint64> once = m_seciliCariId;
    auto t = Api::resultObject(Paths::cariGetirId, std::move(body), { .showLoading = true });
    const std::optional<Json> kart = co_await std::move(t);
    // The id noted before the request must still be the current one. If it was empty then and a
    // held sale has since brought customer 7, the late answer is dropped and 7 stays.
    if (!self || !kart || !kart->is_object() || m_seciliCariId != once)
        co_return;
    const TblCariKart c = TblCariKart::fromJson(*kart);
    if (c.id > 0)
        cariAta(c.id, c.cariUnvani.value_or(QString()), c.cariIndirimOrani);
}

QCoro::Task<void> PerakendeSatisEkrani::kodVer()
{
    QPointer<PerakendeSatisEkrani> self(this);
    // The number in use is passed along when there is one; an empty one is passed as no value at
    // all. temizle relies on this when it clears m_fisNo before asking.
    const std::optional<QString> onEk = m_fisNo.isEmpty() ? std::nullopt : std::optional<QString>(m_fisNo);
    const SessionLoad oturum;
    auto t = Ortak::fisNoGetir(1, 8, onEk);
    const std::optional<QString> no = co_await std::move(t);
    if (!self)
        co_return;
    if (!no) {
        // Asked again once the same user is back, unless the number has changed meanwhile (a sale
        // brought its own, or one was typed).
        oturum.againAfterSignIn(this, [this, istenen = m_fisNo] {
            // The number is compared with the one that stood when the request failed; if it
            // differs, a newer one is in use and no other is fetched over it.
            if (m_fisNo == istenen)
                kodVer();
        });
        co_return;
    }
    m_fisNo = *no;
    // An open drawer still shows the old number in its field and is built again.
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    ciz();
}

// --- catalogue -------------------------------------------------------------------------------------

QCoro::Task<void> PerakendeSatisEkrani::stoklariGetir(std::optional<QString> aranan)
{
    // Loads the catalogue for an empty text, or the hits for a search. No value at all means the
    // text in the search box. The full list also sets the categories; a search ends in one of
    // three ways: a single hit goes into the basket, several stay in the grid to be tapped, and
    // none leads to the offer to create a product.
    QPointer<PerakendeSatisEkrani> self(this);
    const QString text = aranan ? *aranan : m_arama->text().trimmed();
    // A full list still on its way is overtaken by this load: its answer would be dropped, so the
    // transfer of the whole catalogue stops here instead of being read and decoded.
    m_tamListe.cancel();
    JsonObject body;
    body["aranan"] = json::fromQString(text);
    body["grupKodu"] = "";
    body["plu"] = text.isEmpty() ? 1 : -1;
    // Each load gets the next number, and only the newest may fill the grid. If the full list went
    // out as 5 and a scan as 6, an answer to 5 that still arrives is put aside.
    const int istek = ++m_stokIstegi;
    const HttpCancel iptal;
    if (text.isEmpty())
        m_tamListe = iptal;
    const SessionLoad oturum;
    // The pointer to iptal stays valid across the wait, because the local lives in this
    // coroutine's frame. The loading display is for searches; the full list comes in quietly.
    auto t = Api::rows(Paths::stokListele, std::move(body), { .showLoading = !text.isEmpty(), .cancel = &iptal });
    std::optional<JsonArray> rows = co_await std::move(t);
    if (!self)
        co_return;
    if (!rows) {
        // The catalogue the session's end refused loads again once the same user is back; a search is
        // not made again (its single hit would go into the basket after the fact).
        if (text.isEmpty() && istek == m_stokIstegi)
            oturum.againAfterSignIn(this, [this] { stoklariGetir(QString()); });
        // After a failure the rows loaded before stay in the grid.
        co_return;
    }
    if (istek != m_stokIstegi) {
        // A newer load answers for the grid; a scan's single hit still goes into the basket.
        if (!text.isEmpty() && rows->size() == 1)
            detayEkle(TblStokKart::fromJson(rows->front()));
        arkadaBirak(rows);
        co_return;
    }
    // From here to ciz there is no wait. That matters, because m_filtreliStoklar holds positions
    // in the old rows until it is computed again, and the grid must not draw with them in between.
    arkadaBirak(m_stoklar);
    m_stoklar.emplace(std::move(*rows)); // kept as answered: a card is read when it is shown or added
    // A search covers the whole catalogue, so the category goes back to Tümü, while the list of
    // categories stays as the last full load made it. Built from a few hits it would shrink to
    // their categories.
    if (!text.isEmpty())
        m_seciliKategori = u"Tümü"_s;
    else
        m_kategoriler = Perakende::kategoriler(*m_stoklar);
    // The chosen category may no longer exist in a reloaded catalogue; without this the filter
    // would go on looking for a name no entry shows.
    if (!m_kategoriler.contains(m_seciliKategori))
        m_seciliKategori = u"Tümü"_s;
    m_filtreliStoklar = Perakende::filtrele(*m_stoklar, m_seciliKategori);
    ciz();
    if (text.isEmpty())
        co_return;

    if (m_filtreliStoklar.size() == 1) {
        // The task starts running at the call and has queued its own copy of the card before the
        // next line, so the box can be cleared at once for the next scan.
        auto ekle = detayEkle(filtreliStok(0));
        m_arama->clear();
        m_seciliKategori = u"Tümü"_s;
        // The full list is asked for once the line is in: its transfer would hold the line's price
        // answer behind it. A load started meanwhile answers for the grid instead.
        co_await std::move(ekle);
        // A newer load has started while the line was being added; it will fill the grid, so
        // another full list is not needed.
        if (!self || istek != m_stokIstegi)
            co_return;
        auto tam = stoklariGetir(QString());
        co_await std::move(tam);
        co_return;
    }
    // Several hits: they stay in the grid and the cashier taps one.
    if (!m_stoklar->empty())
        co_return;
    // No hit: the focus is given up for the question and the product editor.
    m_odakAktif = false;
    auto soru = NuvDialogs::showAlert(u"Stok Bulunamadı"_s,
        u"'"_s + text + u"' için kayıt bulunamadı. Yeni stok eklemek ister misiniz?"_s, true);
    const bool evet = co_await std::move(soru);
    if (!self)
        co_return;
    if (evet) {
        auto editor = NuvDialogs::showPageInModal(Openers::stokEkleGuncelle(-1));
        co_await std::move(editor);
        if (!self)
            co_return;
        // The same search is made again so that a product just created is found; as a single hit
        // it goes into the basket by the way above.
        auto tekrar = stoklariGetir(m_arama->text().trimmed());
        co_await std::move(tekrar);
        if (!self)
            co_return;
    }
    m_arama->clear();
    m_odakAktif = true;
    ciz();
    // Brings the full catalogue back in place of the empty result. The task is not awaited, so the
    // search ends for its caller without waiting for the transfer.
    stoklariGetir(QString());
}

const JsonArray &PerakendeSatisEkrani::stoklar() const
{
    // Before the first answer there is no list; a shared empty one lets callers keep a reference
    // without testing for that.
    static const JsonArray bos;
    return m_stoklar ? *m_stoklar : bos;
}

// Turns one row into a record only when it is needed. The argument is a position in the filtered
// list, not in the catalogue: with filtered rows 4, 9 and 12, position 1 reads row 9. It must lie
// within the filtered list.
TblStokKart PerakendeSatisEkrani::filtreliStok(int i) const
{
    return TblStokKart::fromJson(stoklar()[std::size_t(m_filtreliStoklar.at(i))]);
}

QCoro::Task<void> PerakendeSatisEkrani::stokSec()
{
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    const QString text = m_arama->text().trimmed();
    if (!text.isEmpty()) {
        auto t = stoklariGetir(text);
        co_await std::move(t);
        if (!self)
            co_return;
        // Cleared only after the search has ended, because stoklariGetir reads the box again when
        // a product was created meanwhile.
        m_arama->clear();
        m_odakAktif = true;
        if (isVisible())
            m_arama->setFocus();
        co_return;
    }
    // With nothing typed, the picker opens and may give several products. When it gives no list,
    // the basket stays as it is.
    auto t = Openers::stokSecCoklu(QString(), true);
    const std::optional<QList<TblStokKart>> kartlar = co_await std::move(t);
    if (!self)
        co_return;
    if (kartlar)
        for (const TblStokKart &k : *kartlar)
            detayEkle(k); // queued: added one after the other, in list order
    m_odakAktif = true;
}

// The name is taken by value, since a coroutine's reference parameter could be gone after its
// first wait. The full list is loaded again, and stoklariGetir filters it by the category set
// here.
QCoro::Task<void> PerakendeSatisEkrani::kategoriSec(QString kategori)
{
    m_seciliKategori = kategori;
    m_arama->clear();
    kategorileriCiz(); // the tapped entry is chosen at once; its cards follow the reload
    auto t = stoklariGetir(QString());
    co_await std::move(t);
}

// --- basket ----------------------------------------------------------------------------------------

QCoro::Task<void> PerakendeSatisEkrani::detayEkle(const TblStokKart &kart)
{
    m_kuyruk.append(kart); // `kart` is not read after the first suspension
    // An add is running already, and its loop in kuyruguIsle will reach this card too. With three
    // products from the picker the first call starts the loop and the other two only queue up, so
    // their tasks end before their lines are in.
    if (m_ekleniyor)
        co_return;
    auto t = kuyruguIsle();
    co_await std::move(t);
}

QCoro::Task<void> PerakendeSatisEkrani::kuyruguIsle()
{
    // One add at a time, in the order they came; while a save runs they wait for its end.
    QPointer<PerakendeSatisEkrani> self(this);
    m_ekleniyor = true;
    // One at a time also keeps lines together: when the same product is scanned twice quickly, the
    // second add waits for the first one's price, finds its line and makes the quantity 2 instead
    // of adding a second line.
    while (!m_kuyruk.isEmpty() && !m_kaydediliyor) {
        // The card leaves the queue before it is added; one that fails is reported and not tried
        // again by itself.
        auto t = birEkle(m_kuyruk.takeFirst());
        co_await std::move(t);
        if (!self)
            co_return;
    }
    m_ekleniyor = false;
}

QCoro::Task<void> PerakendeSatisEkrani::birEkle(TblStokKart kart)
{
    if (!satisDegisebilir())
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    // One piece, unless the scale is in use and the product is sold by weight; then the weight
    // becomes the quantity.
    double miktar = 1;
    if (m_yaziciAyar.teraziAktif && Perakende::teraziliMi(kart)) {
        auto t = teraziKgAl(kart);
        const std::optional<double> kg = co_await std::move(t);
        // No weight at all means that the product must not be added. teraziKgAl has already told
        // the cashier why.
        if (!self || !kg)
            co_return;
        miktar = *kg;
    }
    // A sale paid meanwhile may have had its invoice booked.
    if (!satisDegisebilir())
        co_return;
    const QList<TblSiparisDetay> &lines = sepet();
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].stokId != kart.stokId)
            continue;
        // A product already in the basket only gains quantity, and its line is worked out again: 2
        // pieces and 1 more give 3. Its price is not asked for anew, so a price changed by hand
        // stays.
        m_sepetModeli->degistir(i, Belge::perakendeSatirHesapla(lines[i].copyWith({ .miktar = lines[i].miktar + miktar })));
        co_return;
    }
    // Missing ids and rates go along as 0, so a price can be asked for before a customer is
    // chosen.
    auto t = Belge::stokFiyatGetir(kart.stokId.value_or(0), m_seciliCariId.value_or(0), 2,
        double(kart.kdvSatis.value_or(0)));
    const std::optional<double> fiyat = co_await std::move(t);
    if (!self)
        co_return;
    if (!fiyat) {
        // A line is charged as it goes in: without its price it stays out, and the card can be added again.
        NuvDialogs::showSnackBar(
            u"Fiyat alınamadı"_s, kart.aciklama.value_or(u"Ürün"_s) + u" eklenmedi. Tekrar deneyin."_s, NuvDialogs::red, 3000);
        co_return;
    }
    // Checked once more, because the price request was another wait in which the sale may have
    // been booked.
    if (!satisDegisebilir())
        co_return;
    // The new line goes to the top of the basket but takes the next number: with 3 lines present
    // it gets number 4. This holds as long as the numbers run without gaps, which satirSil sees
    // to.
    m_sepetModeli->basaEkle(
        Perakende::yeniSatir(kart, *fiyat, miktar, m_seciliCariIndirimOrani, m_fisBaslik.id.value_or(0), sepet().size() + 1));
}

// Weighs one product and has three outcomes: the weight when it is usable, no value when the
// reading is refused, and 1.0 with a notice when the scale is empty or does not answer. In the
// last case the product still goes in, as one piece.
QCoro::Task<std::optional<double>> PerakendeSatisEkrani::teraziKgAl(TblStokKart kart)
{
    QPointer<PerakendeSatisEkrani> self(this);
    // Keeps teraziYokla from starting a read while this one talks to the same scale. It must be
    // cleared again before any of the returns below, or the indicator would stop for good.
    m_tartiliyor = true;
    auto t = TeraziBridge::sabitOku(Perakende::bridgeHost(m_yaziciAyar.ykIp), Perakende::bridgePort(m_yaziciAyar.ykPort));
    const CihazSonucu<TeraziOkuma> sonuc = co_await std::move(t);
    if (!self)
        co_return std::nullopt;
    m_tartiliyor = false;
    if (sonuc) {
        // A reading no scale gives adds nothing.
        if (const std::optional<QString> red = Perakende::agirlikHatasi(sonuc.deger->kg)) {
            NuvDialogs::showSnackBar(
                u"Ağırlık geçersiz"_s, kart.aciklama.value_or(u"Ürün"_s) + u" eklenmedi. "_s + *red, NuvDialogs::red, 3000);
            co_return std::nullopt;
        }
        if (const std::optional<double> kg = Perakende::agirlik(sonuc.deger->kg))
            co_return *kg;
    }
    const QString neden = sonuc ? u"Terazide ürün yok."_s : Perakende::hataMetni(sonuc.hata);
    NuvDialogs::showSnackBar(u"Ağırlık bulunamadı"_s,
        kart.aciklama.value_or(u"Ürün"_s) + u" 1 adet olarak eklendi. "_s + neden, NuvDialogs::orange, 3000);
    co_return 1.0;
}

void PerakendeSatisEkrani::satirlariDegistir(QList<TblSiparisDetay> lines)
{
    // Replaces the whole basket in one step, as the bulk discount needs, instead of changing it
    // line by line.
    m_sepetModeli->setSatirlar(std::move(lines));
}

// More than a test: when the sale is locked it also shows the cashier why. It is therefore asked
// at the moment of an action, and not while drawing.
bool PerakendeSatisEkrani::satisDegisebilir()
{
    // A booking that stands, or may stand, is for the sale as it is; one taken up from a screen or
    // run that left it has its basket rung again.
    const OdemeAkisi::Satis &satis = m_odeme.satis();
    // Locked means that the booking stands (bekleyen) or got no answer (yanitsiz). A sale taken
    // over with devralindi set stays open to changes even then.
    if ((!satis.bekleyen && !satis.yanitsiz) || satis.devralindi)
        return true;
    NuvDialogs::showSnackBar(u"Uyarı"_s,
        satis.bekleyen
            ? u"Bu satışın faturası kaydedildi. Tahsilatları alınana ya da satış temizlenene kadar satış değiştirilemez."_s
            : u"Bu satışın kaydına yanıt gelmedi, kaydedilmiş olabilir. Ödemesi alınana ya da satış temizlenene kadar satış değiştirilemez."_s,
        NuvDialogs::orange, NuvDialogs::kUntilClosed);
    return false;
}

QCoro::Task<void> PerakendeSatisEkrani::detayDuzenle(int row)
{
    if (row < 0 || row >= sepet().size() || !satisDegisebilir())
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    // A copy, not a reference: the basket may change while the editor is open, and the old line is
    // still needed for the price afterwards.
    const TblSiparisDetay eski = sepet().at(row);
    const double gosterilen = Perakende::kdvDahilFiyat(eski);
    // The editor gets the price with VAT in the unit price field, although the basket keeps it
    // without. The answer must therefore go through kdvHaricFiyat before it is stored.
    auto t = Openers::siparisDetayEkle(eski.copyWith({ .birimFiyat = gosterilen }), u"FaturaFiyatDegistirebilsin"_s);
    const std::optional<TblSiparisDetay> cevap = co_await std::move(t);
    if (!self)
        co_return;
    if (cevap && satisDegisebilir()) {
        const double fiyat = Perakende::kdvHaricFiyat(*cevap, gosterilen, eski);
        const TblSiparisDetay yeni = Belge::perakendeSatirHesapla(cevap->copyWith({ .birimFiyat = fiyat }));
        const QList<TblSiparisDetay> &lines = sepet();
        // The line is found by its number and not by the row, which may have moved meanwhile, for
        // example through a scan that put a new line on top. If it is gone, the edit is dropped.
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].satirNo == yeni.satirNo) {
                m_sepetModeli->degistir(i, yeni);
                break;
            }
    }
    m_odakAktif = true;
    ciz();
}

QCoro::Task<void> PerakendeSatisEkrani::satirSil(int row)
{
    if (row < 0 || row >= sepet().size())
        co_return;
    if (!satisDegisebilir()) {
        // The list has taken the row out of view on the request; a refusal has to bring it back,
        // or the basket would show one line fewer than it holds.
        m_sepetListesi->geriGetir(row);
        co_return;
    }
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    const TblSiparisDetay satir = sepet().at(row);
    auto soru = NuvDialogs::showAlert(u"Satır Sil"_s, u"Bu satırı silmek istediğinize emin misiniz?"_s, true);
    const bool evet = co_await std::move(soru);
    if (!self)
        co_return;
    m_odakAktif = true;
    // The row may have moved meanwhile: the line is found again by its number.
    int index = -1;
    // Number and product must both match, since numbers are given out again after a deletion and
    // the same number could by now belong to another line.
    for (int i = 0; i < sepet().size(); ++i)
        if (sepet()[i].satirNo == satir.satirNo && sepet()[i].stokId == satir.stokId)
            index = i;
    // Three reasons to leave the line in: the answer was no, the line is gone, or the sale was
    // booked during the question.
    if (!evet || index < 0 || !satisDegisebilir()) {
        m_sepetListesi->geriGetir(row);
        ciz();
        co_return;
    }
    m_sepetModeli->sil(index);
    m_sepetModeli->numarala();
    // Logged only after the line is really out, from the copy taken before the question. Without a
    // customer the id is 0.
    auto log = Ortak::logKaydiEkle(12, Perakende::silmeLogu(satir, Ortak::kullaniciMail()), m_seciliCariId.value_or(0));
    co_await std::move(log);
}

// --- drawer ----------------------------------------------------------------------------------------

void PerakendeSatisEkrani::cekmeceAc()
{
    // Switched off first, because the drawer has text fields and the focus timer would draw the
    // cursor away from them. The drawer's closed signal switches it on again.
    m_odakAktif = false;
    m_cekmece->open();
    kodVer();
}

QCoro::Task<void> PerakendeSatisEkrani::tarihSec()
{
    QPointer<PerakendeSatisEkrani> self(this);
    auto t = NuvDialogs::tarihSec(m_belgeTarihi, QDate(2000, 1, 1), QDate(2100, 1, 1));
    const std::optional<QDateTime> secilen = co_await std::move(t);
    if (!self || !secilen)
        co_return;
    // Only the day chosen counts; the time of day is set to the start of that day. When the picker
    // is left without a choice, the date so far stays.
    m_belgeTarihi = secilen->date().startOfDay();
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

QCoro::Task<void> PerakendeSatisEkrani::depoSec()
{
    QPointer<PerakendeSatisEkrani> self(this);
    auto t = Openers::depoSec();
    const std::optional<Json> row = co_await std::move(t);
    if (!self || !row)
        co_return;
    const Json *id = json::member(*row, "id");
    // An answer without a readable id clears the warehouse in the document header.
    m_fisBaslik.depoId = id ? json::intOf(*id) : std::nullopt;
    const QString ad = json::stringOr(*row, "depoAdi");
    m_seciliDepoAdi = ad.isEmpty() ? u"Seçili Depo"_s : ad;
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
}

QCoro::Task<void> PerakendeSatisEkrani::ozelKodSec()
{
    if (m_ozelKodlar.isEmpty()) {
        NuvDialogs::showSnackBar(u"Bilgi"_s, u"Özel kod bulunamadı."_s);
        co_return;
    }
    // The screen fills no special codes; a picker for them comes with a source of codes.
    co_return;
}

// Sets the kind the drawer's switch asks for, redraws the drawer and the screen, and asks for a
// document number. iadeDegistir, behind the button, turns the present kind round instead.
void PerakendeSatisEkrani::iadeAyarla(bool iade)
{
    if (!satisDegisebilir()) {
        // The switch shows the kind the sale keeps.
        if (m_cekmece->isOpen())
            m_cekmece->rebuild();
        return;
    }
    // Set before the rebuild and ciz, since both read the kind for their titles, colours and
    // button texts.
    m_aktifFisTur = iade ? Perakende::kIade : Perakende::kSatis;
    if (m_cekmece->isOpen())
        m_cekmece->rebuild();
    ciz();
    kodVer();
}

// --- buttons ---------------------------------------------------------------------------------------

void PerakendeSatisEkrani::iadeDegistir()
{
    if (!satisDegisebilir())
        return;
    // Anything other than a sale turns back into a sale.
    m_aktifFisTur = m_aktifFisTur == Perakende::kSatis ? Perakende::kIade : Perakende::kSatis;
    ciz();
}

QCoro::Task<void> PerakendeSatisEkrani::temizle()
{
    // A sale being paid is not dropped halfway.
    if (m_kaydediliyor)
        co_return;
    // Clears the basket and starts a new sale after a confirmation. Customer, date and held sales
    // stay as they are.
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    // What stands of the sale (its receipts, its booked invoice) is named before it is dropped.
    const QString duran = OdemeAkisi::durumMetni(m_odeme.satis());
    auto soru = NuvDialogs::showAlert(
        u"Uyarı"_s, (duran.isEmpty() ? QString() : duran + u" "_s) + u"Sepet temizlenecektir. Onaylıyor musunuz?"_s, true);
    const bool evet = co_await std::move(soru);
    if (!self)
        co_return;
    m_odakAktif = true;
    if (!evet)
        co_return;
    // Only a confirmed clearing is logged, naming the receipts and the document of what stood. A
    // booking that may stand stays named until a read tells, and its number goes with it.
    const OdemeAkisi::Satis &satis = m_odeme.satis();
    QString log = u"Perakende Sepet Temizleme "_s + Ortak::kullaniciMail();
    if (OdemeAkisi::duruyor(satis))
        log += (satis.belgeNo.isEmpty() ? QString() : u" | Fatura No: "_s + satis.belgeNo) + OdemeAkisi::fisNolari(satis)
            + u" | "_s + OdemeAkisi::durumMetni(satis);
    // Noted before yeniSatis, which starts the sale afresh; the log text above is finished by then
    // for the same reason.
    const bool yeniNo = satis.yanitsiz.has_value();
    m_odeme.yeniSatis();
    m_sepetModeli->temizle();
    // A booking without an answer may already have used the number, so a new one is fetched. In
    // the other cases the next sale goes on with the same number.
    if (yeniNo) {
        m_fisNo.clear();
        kodVer();
    }
    auto t = Ortak::logKaydiEkle(12, log, m_seciliCariId.value_or(0));
    co_await std::move(t);
}

QCoro::Task<void> PerakendeSatisEkrani::kapatIstegi()
{
    QPointer<PerakendeSatisEkrani> self(this);
    // The question is built in steps. A filled basket is asked about first, held sales only when
    // the basket is empty. With neither of them, and nothing paid or booked, the text stays empty
    // and the screen closes without asking.
    QString soru;
    if (!sepet().isEmpty())
        soru = u"Sepette ürün var. Kaydetmeden çıkmak istiyor musunuz?"_s;
    else if (!m_bekletilenSatislar.isEmpty())
        soru = u"Bekletilen satışlar silinecektir. Çıkmak istiyor musunuz?"_s;
    // Leaving drops the sale and the held ones: what stands of them is named first.
    QStringList duranlar;
    if (const QString d = OdemeAkisi::durumMetni(m_odeme.satis()); !d.isEmpty())
        duranlar << d;
    // A held sale may have no payment state at all, so the pointer is tested first.
    for (const BekletilmisSatis &b : std::as_const(m_bekletilenSatislar))
        if (b.odeme && OdemeAkisi::duruyor(*b.odeme))
            duranlar << u"Bekletilen satış ("_s + b.etiket + u"): "_s + OdemeAkisi::durumMetni(*b.odeme);
    if (!duranlar.isEmpty()) {
        // Reached when the basket is empty and no sale is held, yet something of the current sale
        // still stands: the warning then needs a question of its own.
        if (soru.isEmpty())
            soru = u"Çıkmak istiyor musunuz?"_s;
        soru = duranlar.join(u' ') + u" "_s + soru;
    }
    if (!soru.isEmpty()) {
        m_odakAktif = false;
        auto t = NuvDialogs::showAlert(u"Uyarı"_s, soru, true);
        const bool evet = co_await std::move(t);
        if (!self)
            co_return;
        m_odakAktif = true;
        if (!evet)
            co_return;
    }
    kapat();
}

QCoro::Task<void> PerakendeSatisEkrani::topluIndirimGoster()
{
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    if (!satisDegisebilir())
        co_return;
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    // The dialog starts from the totals as they are now; the discount itself is worked out on the
    // basket as it is when it is applied.
    const Perakende::Toplamlar t = toplamlar();
    auto dialog = TopluIndirimDialog::goster(t.genelToplam, t.rawGenelToplam, [self](double a, double b, double c, double d) {
        // The callback runs later, from the dialog, so it checks for itself that the screen is
        // still there and that the sale may still change.
        if (!self || !self->satisDegisebilir())
            return;
        // The lines are worked out again with the retail rule, the same one birEkle and
        // detayDuzenle use, so a discounted line adds up like the others.
        self->satirlariDegistir(Belge::topluIndirimKural(self->sepet(), a, b, c, d, Belge::perakendeSatirHesapla));
        NuvDialogs::showSnackBar(u"Başarılı"_s, u"Toplu indirim uygulandı."_s);
    });
    co_await std::move(dialog);
    if (!self)
        co_return;
    m_odakAktif = true;
    ciz();
}

QCoro::Task<void> PerakendeSatisEkrani::paraUstuGoster()
{
    if (sepet().isEmpty()) {
        NuvDialogs::showSnackBar(u"Uyarı"_s, u"Sepet boş!"_s);
        co_return;
    }
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    // The page gets the total and a callback that does nothing, so it only calculates. That is why
    // satisDegisebilir is not asked here: change can be worked out for a booked sale too.
    auto t = ParaUstuSayfasi::goster(toplamlar().genelToplam, QString(), [] {});
    co_await std::move(t);
    if (!self)
        co_return;
    m_odakAktif = true;
    ciz();
}

QCoro::Task<QVariant> PerakendeSatisEkrani::odakKapaliAc(QWidget *page, ModalSizeType boyut)
{
    // Opens a page in a modal with the search box's focus switched off and gives back its result,
    // which saves callers from doing the switching themselves.
    QPointer<PerakendeSatisEkrani> self(this);
    m_odakAktif = false;
    ciz();
    auto t = NuvDialogs::showPageInModal(page, boyut);
    const QVariant sonuc = co_await std::move(t);
    // The result is returned even when the screen has gone meanwhile; only the members are left
    // alone. A caller must therefore check its own pointer after the wait.
    if (self) {
        m_odakAktif = true;
        ciz();
    }
    co_return sonuc;
}
