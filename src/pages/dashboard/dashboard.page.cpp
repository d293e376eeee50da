/*
 * Loads the dashboard's figures over HTTP and draws them as cards in a scrolling column.
 * tumunuYukle shows the spinner, starts nine requests together, lets each answer land in its own
 * member and then calls ciz, which rebuilds the whole column from those members. Crossing a width
 * threshold also calls ciz, without asking the server again. The constructor, the refresh button
 * and a pull down from the top all start the same load. While m_yukleniyor is set, a resize does
 * not redraw and a pull does not start another load.
 */
#include "pages/dashboard/dashboard.page.h"

#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/page/theme.h"
#include "pages/dashboard/dashboard.grafik.h"
#include "platform/platform.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QScrollEvent>
#include <QScrollPrepareEvent>
#include <QStackedLayout>
#include <QToolButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QColor yesil = Theme::color(Theme::Role::green);
const QColor mavi = Theme::color(Theme::Role::accent);
const QColor mor = Theme::color(Theme::Role::indigo);
const QColor turuncu = Theme::color(Theme::Role::orange);
const QColor kirmizi = Theme::color(Theme::Role::red);
const QColor gri = Theme::color(Theme::Role::muted);
const QColor koyu = Theme::color(Theme::Role::text);

// Icons of the dashboard, by their Material names.
namespace Ikon {
const QString trendingUp = u"trending_up"_s;
const QString bank = u"account_balance"_s;
const QString wallet = u"account_balance_wallet"_s;
const QString arrowUp = u"arrow_upward"_s;
const QString arrowDown = u"arrow_downward"_s;
const QString refresh = u"refresh"_s;
const QString receipt = u"receipt"_s;
const QString swap = u"swap_horiz"_s;
} // namespace Ikon

QIcon ikon(const QString &name, const QColor &color, int size = 20)
{
    return materialIcon(name, color, size);
}

// The colour is taken by value, so the caller's own colour keeps its alpha.
QColor tint(QColor c, double alpha)
{
    c.setAlphaF(alpha);
    return c;
}

// An icon in a box tinted with its colour.
QLabel *ikonKutu(const QIcon &icon, const QColor &color, int box, int iconSize)
{
    auto *l = new QLabel;
    l->setFixedSize(box, box);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(icon.pixmap(iconSize, iconSize));
    // The division is between integers: a box of 40 gets a radius of 10, one of 30 gets 7.
    Theme::setPanel(l, { .fill = tint(color, 0.12), .radius = box / 4 });
    return l;
}

// A label that cuts its text with an ellipsis to the width it is given.
class KisaltilmisEtiket : public QLabel {
public:
    explicit KisaltilmisEtiket(const QString &text) : m_tam(text)
    {
        // An ignored width lets the layout make the label narrower than its text. It also means
        // that the shortened text set on a resize does not ask the layout for a new width.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        setMinimumWidth(20);
        setText(text);
        setToolTip(text);
    }
    QString tamMetin() const { return m_tam; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        // The cut starts from the full text each time, not from the text on show, so a label that
        // grows again gets its words back.
        setText(fontMetrics().elidedText(m_tam, Qt::ElideRight, width()));
    }

private:
    QString m_tam;
};

// Returning the type it was given lets the shortened labels share this styling without a cast.
template<class L>
L *yaziStili(L *l, int px, const QColor &color, bool bold)
{
    l->setFont(appFont(px, bold ? QFont::Bold : QFont::Normal));
    Theme::setTextColor(l, color);
    return l;
}

QLabel *etiket(const QString &text, int px, const QColor &color, bool bold = false)
{
    return yaziStili(new QLabel(text), px, color, bold);
}

KisaltilmisEtiket *kisaEtiket(const QString &text, int px, const QColor &color, bool bold = false)
{
    return yaziStili(new KisaltilmisEtiket(text), px, color, bold);
}

// A small label on a tint of its own colour.
QLabel *rozet(const QString &text, int px, const QColor &color, qreal alpha, int radius, const QString &padding = {})
{
    QLabel *l = etiket(text, px, color, true);
    Theme::setPanel(l, { .fill = tint(color, alpha), .radius = radius, .text = color, .padding = padding });
    return l;
}

// A missing key and a value that is no number both count as 0, so a gap in an answer shows as zero
// instead of stopping the drawing.
double sayi(const Json &row, std::string_view key)
{
    const Json *v = json::member(row, key);
    return v ? json::numberOf(*v).value_or(0.0) : 0.0;
}

QString metin(const Json &row, std::string_view key)
{
    return json::stringOr(row, key);
}

QLabel *veriYok()
{
    auto *l = etiket(u"Veri yok"_s, 13, gri);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(40);
    return l;
}

// The turning ring shown while the page loads.
class Spinner : public QWidget {
public:
    explicit Spinner(QWidget *parent = nullptr) : QWidget(parent), m_anim(new QVariantAnimation(this))
    {
        m_anim->setStartValue(0.0);
        m_anim->setEndValue(360.0);
        m_anim->setDuration(1000);
        // A loop count of -1 repeats until stopped; the show and hide handlers start and stop the
        // animation, so a hidden ring causes no repaints.
        m_anim->setLoopCount(-1);
        connect(m_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
            m_angle = v.toDouble();
            update();
        });
    }

protected:
    void showEvent(QShowEvent *) override { m_anim->start(); }
    void hideEvent(QHideEvent *) override { m_anim->stop(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(width() / 2.0 - 18, height() / 2.0 - 18, 36, 36);
        p.setPen(QPen(mavi, 4, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree and turns anticlockwise for positive values,
        // hence the factor 16 and the minus sign for a clockwise turn. The arc spans 270 degrees,
        // and the open quarter makes the turning visible.
        p.drawArc(r, int(-m_angle * 16), 270 * 16);
    }

private:
    QVariantAnimation *m_anim;
    double m_angle = 0;
};

HttpArgs getArgs()
{
    HttpArgs a;
    a.requestType = RequestType::get;
    // The general loading display stays off because the page switches to its own spinner.
    a.showLoading = false;
    return a;
}

Json enCokSatanGovde()
{
    JsonObject b;
    // The number of days is also written in the title of the best-seller card; the two have to
    // change together.
    b["gun"] = 30;
    return b;
}

// A missing answer or one that is not an array becomes an empty list, which the cards show as
// "Veri yok".
JsonArray listeOf(const std::optional<Json> &value)
{
    return value && value->is_array() ? value->as_array() : JsonArray{};
}

// Pixels a pull must cover before it reloads, used for both ways a pull can end in eventFilter.
constexpr int pullThreshold = 80;

} // namespace

// The lower bounds are inclusive: 599 is dar, 600 to 899 is orta, and 900 upwards is genis.
DashboardPage::Yerlesim DashboardPage::yerlesimFor(int width)
{
    if (width >= 900)
        return Yerlesim::genis;
    if (width >= 600)
        return Yerlesim::orta;
    return Yerlesim::dar;
}

// The date must be valid, because an invalid QDate reports month 0 and the table is indexed with
// month - 1. The names are in the source, so the result does not depend on the system language.
QString DashboardPage::tarihMetni(const QDate &date)
{
    static const char *const aylar[] = {"Ocak",   "Şubat",   "Mart",  "Nisan",  "Mayıs", "Haziran",
                                        "Temmuz", "Ağustos", "Eylül", "Ekim",   "Kasım", "Aralık"};
    return QString::number(date.day()) + u' ' + QString::fromUtf8(aylar[date.month() - 1]) + u' ' +
           QString::number(date.year());
}

DashboardPage::DashboardPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"DashboardPage"_s);
    Theme::setBackground(this, Theme::Role::canvas);

    m_stack = new QStackedLayout(this);
    m_spinner = new Spinner;
    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Theme::setClearScroll(m_scroll);
    // The scroller sends its prepare and scroll events to the viewport, so eventFilter has to be
    // installed there and not on the scroll area.
    m_scroll->viewport()->installEventFilter(this);
    DragScrolling::enable(m_scroll);
    {
        // The column follows a drag down past its top (that pull reloads), and springs back.
        QScroller *scroller = QScroller::scroller(m_scroll->viewport());
        QScrollerProperties p = scroller->scrollerProperties();
        // Overshoot is always on so that a column shorter than the view can be pulled too. While
        // dragging, the column follows the finger one to one; a distance of 0 for free scrolling
        // keeps a fling from running past the end.
        p.setScrollMetric(QScrollerProperties::VerticalOvershootPolicy, QVariant::fromValue(QScrollerProperties::OvershootAlwaysOn));
        p.setScrollMetric(QScrollerProperties::OvershootDragResistanceFactor, 1.0);
        p.setScrollMetric(QScrollerProperties::OvershootScrollDistanceFactor, 0.0);
        scroller->setScrollerProperties(p);
    }
    m_stack->addWidget(m_spinner);
    m_stack->addWidget(m_scroll);
    m_stack->setCurrentWidget(m_spinner);
    m_yerlesim = yerlesimFor(width());

    // The coroutine runs at once up to its first suspension and switches the stack on its way, so
    // the stack, the spinner and the scroll area must exist before this call.
    tumunuYukle();
}

DashboardPage::~DashboardPage() = default;

// The flag and the visible page of the stack change together. Showing the spinner also hides the
// refresh button, which lies in the scrolled column, so it cannot be clicked during a load.
void DashboardPage::setYukleniyor(bool on)
{
    m_yukleniyor = on;
    m_stack->setCurrentWidget(on ? m_spinner : static_cast<QWidget *>(m_scroll));
}

// The page may be deleted while answers are pending, so its members are touched again only after
// the guard is checked. The tasks start when they are created, which makes the total wait about
// that of the slowest request; the order of the awaits below does not matter.
QCoro::Task<void> DashboardPage::tumunuYukle()
{
    QPointer<DashboardPage> self(this);
    setYukleniyor(true);
    // Every request is on its way before the first answer is awaited.
    auto ozet = fetchOzet();
    auto aylikSatis = fetchListe(u"/Dashboard/AylikSatis"_s, &DashboardPage::m_aylikSatis);
    auto aylikSatinalma = fetchListe(u"/Dashboard/AylikSatinalma"_s, &DashboardPage::m_aylikSatinalma);
    // Cash and bank answers wrap their list in an object, so the name of the field holding it is
    // passed along.
    auto kasa = fetchListe(u"/Dashboard/Kasa"_s, &DashboardPage::m_kasalar, "kasalar");
    auto banka = fetchListe(u"/Dashboard/Banka"_s, &DashboardPage::m_bankalar, "bankalar");
    auto sonIslemler = fetchListe(u"/Dashboard/SonIslemler"_s, &DashboardPage::m_sonIslemler);
    auto topAlacak = fetchListe(u"/Dashboard/TopAlacak"_s, &DashboardPage::m_topAlacak);
    auto topBorc = fetchListe(u"/Dashboard/TopBorc"_s, &DashboardPage::m_topBorc);
    auto enCokSatan = fetchListe(u"/Dashboard/EnCokSatan"_s, &DashboardPage::m_enCokSatan, nullptr, enCokSatanGovde());
    co_await ozet;
    co_await aylikSatis;
    co_await aylikSatinalma;
    co_await kasa;
    co_await banka;
    co_await sonIslemler;
    co_await topAlacak;
    co_await topBorc;
    co_await enCokSatan;
    if (!self)
        co_return;
    // The flag is cleared before drawing, so later resizes can redraw. The signal comes last: its
    // listeners find the finished column, and nothing of the page is touched after it.
    setYukleniyor(false);
    ciz();
    Q_EMIT yuklendi();
}

// A null body means GET, any other body POST. The result tells two cases apart: nullopt when there
// was no answer, and a null Json when an answer had no resultObject. Path and body are taken by
// value because the coroutine can outlive the caller's temporaries.
QCoro::Task<std::optional<Json>> DashboardPage::sonucGetir(QString path, Json body)
{
    HttpArgs args = getArgs();
    if (!body.is_null()) {
        args.body = body;
        args.requestType = RequestType::post;
    }
    const Json cevap = co_await PimHttp::instance().httpRequest(path, args);
    if (cevap.is_null())
        co_return std::nullopt;
    const Json *ro = json::member(cevap, "resultObject");
    co_return ro ? *ro : Json(nullptr);
}

QCoro::Task<void> DashboardPage::fetchOzet()
{
    QPointer<DashboardPage> self(this);
    const auto r = co_await sonucGetir(u"/Dashboard/Ozet"_s, nullptr);
    // Without an answer the previous summary stays, so a failed refresh does not blank the cards.
    // An answer that is not an object does clear it, and the amounts then read as 0.
    if (self && r)
        m_ozet = r->is_object() ? r->as_object() : JsonObject{};
}

// hedef names the member to fill, so one coroutine serves all the lists. As with the summary, no
// answer leaves the old rows in place, while an answer of the wrong shape empties them. alan is
// kept as a bare pointer across the wait and so must point to lasting text such as a literal.
QCoro::Task<void> DashboardPage::fetchListe(QString path, JsonArray DashboardPage::*hedef, const char *alan, Json body)
{
    QPointer<DashboardPage> self(this);
    const auto r = co_await sonucGetir(path, body);
    if (!self || !r)
        co_return;
    if (alan) {
        const Json *list = json::member(*r, alan);
        this->*hedef = list && list->is_array() ? list->as_array() : JsonArray{};
    } else {
        this->*hedef = listeOf(r);
    }
}

// ---- drawing --------------------------------------------------------------------------------

void DashboardPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The column is rebuilt only when the layout class changes; within a class the layouts stretch
    // by themselves. During a load the new class is just remembered, and the drawing at the end of
    // the load uses it.
    const Yerlesim y = yerlesimFor(width());
    if (y == m_yerlesim)
        return;
    m_yerlesim = y;
    if (!m_yukleniyor)
        ciz();
}

bool DashboardPage::eventFilter(QObject *watched, QEvent *event)
{
    // Pull-to-refresh: a pull downwards of the column while it stands at its top. The scroller
    // reports the press; a pull that moves drags the column past its top (the scroller keeps
    // those moves and their release), one that does not ends in a plain release further down.
    if (watched == m_scroll->viewport() && !m_yukleniyor) {
        if (event->type() == QEvent::ScrollPrepare) {
            // Each press starts afresh, and a start point is kept only when the column stands at
            // its top. A drag that begins further down and reaches the top therefore never counts
            // as a pull.
            m_cekmeBaslangic.reset();
            m_cekilen = 0;
            if (m_scroll->verticalScrollBar()->value() == 0)
                m_cekmeBaslangic = int(static_cast<QScrollPrepareEvent *>(event)->startPos().y());
        } else if (event->type() == QEvent::Scroll && m_cekmeBaslangic) {
            auto *e = static_cast<QScrollEvent *>(event);
            // Overshoot above the top is negative, hence the sign. It is measured only while
            // dragging, so the spring back adds nothing, and the largest value is kept: pulling
            // 100 pixels and easing back to 20 still reloads.
            if (QScroller::scroller(m_scroll->viewport())->state() == QScroller::Dragging)
                m_cekilen = std::max(m_cekilen, int(-e->overshootDistance().y()));
            if (e->scrollState() == QScrollEvent::ScrollFinished) {
                const bool yenile = m_cekilen >= pullThreshold;
                // Clearing the start point ends the gesture, so the same pull cannot start a
                // second load through the release branch.
                m_cekmeBaslangic.reset();
                if (yenile)
                    tumunuYukle();
            }
        } else if (event->type() == QEvent::MouseButtonRelease && m_cekmeBaslangic) {
            auto *e = static_cast<QMouseEvent *>(event);
            // Covers a pull without scroll movement: pressed at y = 100 and released at 180 it
            // covers 80 pixels and reloads, released at 179 it does not.
            if (e->button() == Qt::LeftButton && int(e->position().y()) - *m_cekmeBaslangic >= pullThreshold) {
                m_cekmeBaslangic.reset();
                tumunuYukle();
            }
        }
    }
    // The events are only watched, never swallowed, so scrolling and clicks go on as usual.
    return QWidget::eventFilter(watched, event);
}

// Builds a new column from the stored members and swaps it in as a whole, so no card has to be
// updated in place. The blocks keep the same sequence in the three layouts; only the number that
// share a row differs.
void DashboardPage::ciz()
{
    ++m_cizimSayisi;
    const bool genis = m_yerlesim == Yerlesim::genis;
    const bool orta = m_yerlesim == Yerlesim::orta;
    const int margin = genis ? 24 : 14;

    auto *icerik = new QWidget;
    icerik->setObjectName(u"kaydirmaIci"_s);
    auto *col = new QVBoxLayout(icerik);
    col->setContentsMargins(margin, margin, margin, margin);
    col->setSpacing(16);

    col->addWidget(baslik());
    col->addWidget(ozetKartlar(genis, orta));

    auto *satis = grafikKart(u"Aylık Satış"_s, m_aylikSatis, mavi);
    auto *satinalma = grafikKart(u"Aylık Satınalma"_s, m_aylikSatinalma, turuncu);
    if (genis) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(satis, 1);
        row->addWidget(satinalma, 1);
        col->addLayout(row);
    } else {
        col->addWidget(satis);
        col->addWidget(satinalma);
    }

    auto *kasaBanka = kasaBankaKart();
    auto *alacakli = cariListe(u"Alacaklı Cariler (10)"_s, m_topAlacak, yesil);
    auto *borclu = cariListe(u"Borçlu Cariler (10)"_s, m_topBorc, kirmizi);
    if (genis) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        // The stretch factors split the free width 2 : 3 : 3, so 800 pixels become 200, 300 and
        // 300. Top alignment keeps a short card from being stretched to the height of its
        // neighbour.
        row->addWidget(kasaBanka, 2, Qt::AlignTop);
        row->addWidget(alacakli, 3, Qt::AlignTop);
        row->addWidget(borclu, 3, Qt::AlignTop);
        col->addLayout(row);
    } else if (orta) {
        col->addWidget(kasaBanka);
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(alacakli, 1, Qt::AlignTop);
        row->addWidget(borclu, 1, Qt::AlignTop);
        col->addLayout(row);
    } else {
        col->addWidget(kasaBanka);
        col->addWidget(alacakli);
        col->addWidget(borclu);
    }

    auto *enCok = enCokSatanKart();
    auto *son = sonIslemlerKart();
    if (genis) {
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(enCok, 1, Qt::AlignTop);
        row->addWidget(son, 1, Qt::AlignTop);
        col->addLayout(row);
    } else {
        col->addWidget(enCok);
        col->addWidget(son);
    }
    col->addStretch(1);

    // Blocks of a row share its width as their stretch factors say, whatever their content.
    for (QWidget *w : icerik->findChildren<QWidget *>(u"dashKart"_s, Qt::FindDirectChildrenOnly))
        w->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);

    // setWidget deletes the widget it replaces at once. Taking the old column out first and
    // deleting it later lets an event still being handled by one of its widgets finish.
    QWidget *eski = m_scroll->takeWidget();
    m_scroll->setWidget(icerik);
    m_icerik = icerik;
    if (eski)
        eski->deleteLater();
}

QWidget *DashboardPage::baslik()
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    auto *sol = new QVBoxLayout;
    sol->setSpacing(2);
    sol->addWidget(etiket(u"Dashboard"_s, 24, koyu, true));
    // The date is read whenever the column is built, so a refresh after midnight shows the new
    // day.
    auto *tarih = etiket(tarihMetni(platform::clock().now().date()), 13, gri);
    tarih->setObjectName(u"dashboardTarih"_s);
    sol->addWidget(tarih);
    row->addLayout(sol, 1);
    auto *yenile = new QToolButton;
    yenile->setObjectName(u"dashboardYenile"_s);
    yenile->setToolTip(u"Yenile"_s);
    yenile->setIcon(ikon(Ikon::refresh, mavi, 22));
    yenile->setIconSize(QSize(22, 22));
    yenile->setAutoRaise(true);
    // The returned task is dropped on purpose: the load carries on by itself and reports its end
    // through yuklendi.
    connect(yenile, &QToolButton::clicked, this, [this] { tumunuYukle(); });
    row->addWidget(yenile, 0, Qt::AlignVCenter);
    return w;
}

QWidget *DashboardPage::ozetKartlar(bool genis, bool orta)
{
    const QList<KartData> kartlar = {
        {u"Bugünkü Satış"_s, Ortak::formatMoney(sayi(m_ozet, "bugunSatis")), ikon(Ikon::trendingUp, yesil), yesil},
        {u"Banka Bakiyesi"_s, Ortak::formatMoney(sayi(m_ozet, "bankaBakiye")), ikon(Ikon::bank, mavi), mavi},
        {u"Kasa Bakiyesi"_s, Ortak::formatMoney(sayi(m_ozet, "kasaBakiye")), ikon(Ikon::wallet, mor), mor},
        // The credit-side total is what the firm owes, the debit-side total what it collects.
        {u"Ödenecek Borç"_s, Ortak::formatMoney(sayi(m_ozet, "toplamAlacak")), ikon(Ikon::arrowUp, turuncu), turuncu},
        {u"Tahsil Edilecek"_s, Ortak::formatMoney(sayi(m_ozet, "toplamBorc")), ikon(Ikon::arrowDown, kirmizi), kirmizi},
    };

    if (genis || orta) {
        auto *w = new QWidget;
        w->setObjectName(u"ozetKartlar"_s);
        auto *col = new QVBoxLayout(w);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(12);
        // Adds the cards from one index up to, but not including, the other. The medium layout
        // calls it for 0 to 3 and 3 to 5, which gives three cards above two wider ones.
        auto satir = [&](int from, int to) {
            auto *row = new QHBoxLayout;
            row->setSpacing(12);
            for (int i = from; i < to; ++i) {
                QWidget *kart = ozetKartWidget(kartlar[i]);
                // With its own width ignored, each card gets an equal share of the row, however
                // long its amount is.
                kart->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                row->addWidget(kart, 1);
            }
            col->addLayout(row);
        };
        if (genis) {
            satir(0, 5);
        } else {
            satir(0, 3);
            satir(3, 5);
        }
        return w;
    }
    // Narrow: a strip of cards that scrolls sideways.
    auto *strip = new QScrollArea;
    strip->setObjectName(u"ozetKartlar"_s);
    strip->setFixedHeight(90);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content keeps its own width instead of being squeezed into the strip; that is what makes
    // it scroll sideways.
    strip->setWidgetResizable(false);
    strip->viewport()->setAutoFillBackground(false);
    DragScrolling::enable(strip);
    auto *icerik = new QWidget;
    icerik->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(icerik);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    for (const auto &k : kartlar) {
        QWidget *kart = ozetKartWidget(k);
        kart->setFixedSize(200, 86);
        row->addWidget(kart);
    }
    // The content must have its size before it goes into an area that will not resize it: five
    // cards of 200 and four gaps of 10 make 1040 pixels.
    icerik->adjustSize();
    strip->setWidget(icerik);
    return strip;
}

QWidget *DashboardPage::ozetKartWidget(const KartData &kart)
{
    auto *w = new QFrame;
    w->setObjectName(u"ozetKart"_s);
    // The properties hold the full title and amount, since the labels may show them cut short.
    w->setProperty("baslik", kart.title);
    w->setProperty("deger", kart.value);
    Theme::setCard(w, 12, Theme::Role::surface, false);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    row->addWidget(ikonKutu(kart.icon, kart.color, 40, 20), 0, Qt::AlignVCenter);
    auto *col = new QVBoxLayout;
    col->setSpacing(2);
    col->addWidget(kisaEtiket(kart.title, 12, gri));
    col->addWidget(kisaEtiket(kart.value, 18, koyu, true));
    row->addLayout(col, 1);
    return w;
}

QWidget *DashboardPage::dashKart(const QString &title, QWidget *content)
{
    auto *w = new QFrame;
    // ciz finds the cards by this object name to let their widths follow the stretch factors, so
    // both places must use the same name. The content becomes a child of the card through the
    // layout.
    w->setObjectName(u"dashKart"_s);
    w->setProperty("baslik", title);
    Theme::setCard(w, 12, Theme::Role::surface, false);
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(16, 14, 16, 14);
    col->setSpacing(12);
    col->addWidget(etiket(title, 15, koyu, true));
    col->addWidget(content);
    return w;
}

// Turns each row into one bar, in the order received. A row without a usable "ay" keeps its bar
// but gets no month name, and a missing total gives a bar of 0.
QWidget *DashboardPage::grafikKart(const QString &title, const JsonArray &rows, const QColor &color)
{
    if (rows.empty())
        return dashKart(title, veriYok());
    QList<GrafikCubuk> cubuklar;
    for (const Json &row : rows) {
        GrafikCubuk c;
        // The month is limited before it is narrowed to int, so a huge number cannot wrap round
        // into a valid month. The limits -1 and 13 both lie outside the year: a value of 500
        // becomes 13 and is drawn without a name.
        if (const Json *ay = json::member(row, "ay"))
            if (auto n = json::intOf(*ay))
                c.ay = int(std::clamp<qint64>(*n, -1, 13));
        c.toplam = sayi(row, "toplam");
        cubuklar.append(c);
    }
    auto *grafik = new DashboardGrafik(color);
    grafik->setObjectName(title);
    // The chart is new at each rebuild and has no earlier bars, so these appear at full height
    // without an animation.
    grafik->setCubuklar(cubuklar);
    return dashKart(title, grafik);
}

// Accepts a null pointer, as returned for a missing key, and formats it as 0 just like a value
// that is no number.
QString DashboardPage::para(const Json *value)
{
    return DoubleFormatExtension::formatDouble(value ? json::numberOf(*value).value_or(0.0) : 0.0);
}

QWidget *DashboardPage::seksiyon(const QString &title, const QIcon &icon, const QColor &color)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *i = new QLabel;
    i->setPixmap(icon.pixmap(16, 16));
    row->addWidget(i);
    row->addWidget(etiket(title, 13, color, true));
    row->addStretch(1);
    return w;
}

QWidget *DashboardPage::bakiyeSatir(const QIcon &icon, const QColor &color, const QString &name, const QString &amount)
{
    auto *w = new QWidget;
    w->setObjectName(u"bakiyeSatir"_s);
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(10);
    row->addWidget(ikonKutu(icon, color, 30, 16));
    // The name takes the spare width and is cut when space runs out, while the amount keeps its
    // full text.
    row->addWidget(kisaEtiket(name, 13, koyu), 1);
    auto *tutar = etiket(amount, 13, koyu, true);
    tutar->setObjectName(u"tutar"_s);
    row->addWidget(tutar);
    return w;
}

QWidget *DashboardPage::kasaBankaKart()
{
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    // Adds one titled section to the shared column. The heading stays even when there are no rows,
    // so an empty section is still recognisable above its "Veri yok".
    auto bolum = [&](const QString &title, const QString &glyph, const QColor &color, const JsonArray &rows) {
        const QIcon icon = ikon(glyph, color, 16);
        col->addWidget(seksiyon(title, icon, color));
        if (rows.empty())
            col->addWidget(veriYok());
        for (const Json &row : rows)
            col->addWidget(bakiyeSatir(icon, color, metin(row, "adi"), para(json::member(row, "bakiye"))));
    };
    bolum(u"Kasalar"_s, Ikon::wallet, mor, m_kasalar);
    auto *cizgi = new QFrame;
    cizgi->setFrameShape(QFrame::HLine);
    Theme::setLineRole(cizgi, Theme::Role::divider);
    col->addWidget(cizgi);
    bolum(u"Bankalar"_s, Ikon::bank, mavi, m_bankalar);
    return dashKart(u"Kasa & Banka"_s, w);
}

QWidget *DashboardPage::cariListe(const QString &title, const JsonArray &rows, const QColor &color)
{
    if (rows.empty())
        return dashKart(title, veriYok());
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    for (const Json &row : rows) {
        auto *satir = new QWidget;
        satir->setObjectName(u"cariSatir"_s);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 2, 0, 2);
        h->setSpacing(8);
        auto *nokta = new QLabel;
        nokta->setFixedSize(8, 8);
        Theme::setPanel(nokta, { .fill = color, .radius = 4 });
        h->addWidget(nokta);
        h->addWidget(kisaEtiket(metin(row, "cariUnvani"), 13, koyu), 1);
        const Json *bakiye = json::member(row, "bakiye");
        // The sign is dropped, so -1250 is shown as 1250; the side of the balance is told by the
        // card's title and colour.
        const double mutlak = std::fabs(bakiye ? json::numberOf(*bakiye).value_or(0.0) : 0.0);
        auto *tutar = etiket(DoubleFormatExtension::formatDouble(mutlak), 13, color, true);
        tutar->setObjectName(u"tutar"_s);
        h->addWidget(tutar);
        col->addWidget(satir);
    }
    return dashKart(title, w);
}

QWidget *DashboardPage::enCokSatanKart()
{
    const QString title = u"En Çok Satan Ürünler (Son 30 Gün)"_s;
    if (m_enCokSatan.empty())
        return dashKart(title, veriYok());
    // Bars are measured against the first row's quantity.
    double bolen = 1.0;
    // A missing or null quantity keeps the divisor at 1, while one that is no number makes it 0
    // and leaves the bars empty. The first row must hold the largest quantity for the bars to
    // compare properly, since larger ones are cut at full length.
    if (const Json *ilk = json::member(m_enCokSatan.front(), "toplamMiktar"); ilk && !ilk->is_null())
        bolen = json::numberOf(*ilk).value_or(0.0);

    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    int sira = 0;
    for (const Json &row : m_enCokSatan) {
        // The colour is chosen with the index counted from 0, and the increment after it makes the
        // badge count from 1.
        const QColor renk = Theme::series(sira);
        ++sira;
        auto *satir = new QWidget;
        satir->setObjectName(u"enCokSatanSatir"_s);
        auto *v = new QVBoxLayout(satir);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(4);
        auto *h = new QHBoxLayout;
        h->setSpacing(8);
        auto *no = rozet(QString::number(sira), 12, renk, 0.14, 6);
        no->setFixedSize(24, 24);
        no->setAlignment(Qt::AlignCenter);
        h->addWidget(no);
        h->addWidget(kisaEtiket(metin(row, "stokAdi"), 13, koyu), 1);
        const double miktar = sayi(row, "toplamMiktar");
        // The quantity is rounded to a whole number, and the non-breaking space keeps it on one
        // line with its unit.
        auto *adet = etiket(Ortak::formatQuantity(std::round(miktar)) + u"\u00a0adet"_s, 12, gri);
        adet->setObjectName(u"adet"_s);
        h->addWidget(adet);
        const Json *tutarJson = json::member(row, "toplamTutar");
        auto *tutar = etiket(Ortak::formatMoney(tutarJson ? *tutarJson : Json(0)), 13, koyu, true);
        tutar->setObjectName(u"tutar"_s);
        h->addWidget(tutar);
        v->addLayout(h);

        // With 200 in the first row, a row of 50 gives 0.25: the filled part gets stretch 250 and
        // the empty rest 750. The check on the divisor avoids dividing by 0.
        const double oran = bolen > 0 ? std::clamp(miktar / bolen, 0.0, 1.0) : 0.0;
        auto *cubuk = new QWidget;
        cubuk->setObjectName(u"oranCubugu"_s);
        cubuk->setProperty("oran", oran);
        cubuk->setFixedHeight(5);
        auto *ch = new QHBoxLayout(cubuk);
        ch->setContentsMargins(0, 0, 0, 0);
        ch->setSpacing(0);
        Theme::setPanel(cubuk, { .fill = tint(renk, 0.12), .radius = 2 });
        auto *dolu = new QWidget;
        Theme::setPanel(dolu, { .fill = renk, .radius = 2 });
        const int pay = int(std::lround(oran * 1000));
        // At a share of 0 the filled part is left out, because with a stretch of 0 it would still
        // sit in the layout. It has no parent yet at that point, so it must be deleted by hand.
        if (pay > 0)
            ch->addWidget(dolu, pay);
        else
            delete dolu;
        // A full bar gets no stretch item, so the filled part covers the whole width.
        if (pay < 1000)
            ch->addStretch(1000 - pay);
        v->addWidget(cubuk);
        col->addWidget(satir);
    }
    return dashKart(title, w);
}

QWidget *DashboardPage::sonIslemlerKart()
{
    const QString title = u"Son İşlemler (10)"_s;
    if (m_sonIslemler.empty())
        return dashKart(title, veriYok());
    auto *w = new QWidget;
    auto *col = new QVBoxLayout(w);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    for (const Json &row : m_sonIslemler) {
        const QString tip = metin(row, "tip");
        // Blue and the swap icon stand for types other than the two tested below; the badge shows
        // the received type text in each case, so an unknown type stays readable.
        QColor renk = mavi;
        QString glyph = Ikon::swap;
        if (tip == u"Fatura"_s) {
            renk = mor;
            glyph = Ikon::receipt;
        } else if (tip == u"Kasa"_s) {
            renk = yesil;
            glyph = Ikon::wallet;
        }
        auto *satir = new QWidget;
        satir->setObjectName(u"sonIslemSatir"_s);
        auto *h = new QHBoxLayout(satir);
        h->setContentsMargins(0, 2, 0, 2);
        h->setSpacing(10);
        h->addWidget(ikonKutu(ikon(glyph, renk, 18), renk, 36, 18));
        auto *v = new QVBoxLayout;
        v->setSpacing(2);
        // Only the account title is cut when space is short; the voucher number and the amount
        // keep their full text.
        v->addWidget(kisaEtiket(metin(row, "unvan"), 13, koyu, true));
        auto *alt = new QHBoxLayout;
        alt->setSpacing(6);
        auto *tag = rozet(tip, 10, renk, 0.12, 4, u"1px 5px"_s);
        alt->addWidget(tag);
        alt->addWidget(etiket(metin(row, "fisNo"), 11, gri));
        alt->addStretch(1);
        v->addLayout(alt);
        h->addLayout(v, 1);
        auto *tutar = etiket(para(json::member(row, "tutar")), 13, koyu, true);
        tutar->setObjectName(u"tutar"_s);
        h->addWidget(tutar);
        col->addWidget(satir);
    }
    return dashKart(title, w);
}
