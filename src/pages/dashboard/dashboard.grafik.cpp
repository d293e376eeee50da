/*
 * Paints one bar per entry and moves the bars from their old totals to the new ones. setCubuklar
 * keeps both sets, the animation drives m_ilerleme from 0 to 1, and each step repaints a mix of
 * the two. cubukRect turns an index and a value into a rectangle for painting, hit testing and the
 * tooltip alike, so the three agree. Mouse events only move m_vurgulanan and ask for a repaint.
 * The axis follows the new totals from the first frame, even while bars are still moving.
 */
#include "pages/dashboard/dashboard.grafik.h"

#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/components/page/theme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Pixels kept free for the value labels on the left and the month names below, and the width of a
// bar.
constexpr double solGenislik = 44;
constexpr double altYukseklik = 24;
constexpr double cubukGenislik = 14;

} // namespace

DashboardGrafik::DashboardGrafik(const QColor &renk, QWidget *parent)
    : QWidget(parent), m_renk(renk), m_animasyon(new QVariantAnimation(this))
{
    setFixedHeight(170);
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show no tooltip.
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    m_animasyon->setDuration(150);
    m_animasyon->setStartValue(0.0);
    m_animasyon->setEndValue(1.0);
    connect(m_animasyon, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_ilerleme = v.toDouble();
        update();
    });
}

DashboardGrafik::~DashboardGrafik() = default;

void DashboardGrafik::setCubuklar(const QList<GrafikCubuk> &cubuklar)
{
    // The bars grow or shrink from what they showed; the first bars appear at once.
    const bool ilk = m_cubuklar.isEmpty();
    // The old totals must be copied before m_cubuklar is replaced. The highlight is dropped
    // because its index belonged to the old list.
    m_onceki.clear();
    for (const auto &c : m_cubuklar)
        m_onceki.append(c.toplam);
    m_cubuklar = cubuklar;
    m_vurgulanan = -1;
    m_animasyon->stop();
    if (ilk) {
        m_ilerleme = 1.0;
    } else {
        m_ilerleme = 0.0;
        m_animasyon->start();
    }
    update();
}

// The fallback to 1 keeps the axis top above 0, so the divisions by it are always defined. Totals
// of -5 and -2, for example, give a maximum of -2 and therefore 1.
double DashboardGrafik::enYuksek(const QList<GrafikCubuk> &cubuklar)
{
    double m = 0;
    bool var = false;
    for (const auto &c : cubuklar) {
        if (!var || c.toplam > m)
            m = c.toplam;
        var = true;
    }
    return var && m > 0 ? m : 1.0;
}

QList<double> DashboardGrafik::izgaraDegerleri() const
{
    QList<double> out;
    const double adim = izgaraAraligi();
    const double ust = eksenUst();
    // With a highest total of 3000 the step is 1000 and the top 3750, which gives 1000, 2000 and
    // 3000. The tiny tolerance keeps a rounding error from adding a line at the top itself.
    for (int k = 1; k * adim < ust - adim * 1e-9; ++k)
        out.append(k * adim);
    return out;
}

QString DashboardGrafik::solEtiket(double deger)
{
    // Rounded before formatting: 12400 becomes 12.4 and then "₺12K", and anything below 500 reads
    // "₺0K".
    return u"₺"_s + Ortak::formatMoney(std::round(deger / 1000.0), u"#,##0"_s) + u"K"_s;
}

QString DashboardGrafik::ipucu(double deger)
{
    return u"₺"_s + Ortak::formatMoney(deger / 1000.0, u"#,##0.0"_s) + u"K"_s;
}

QString DashboardGrafik::ayAdi(std::optional<int> ay)
{
    static const char *const adlar[] = {"Oca", "Şub", "Mar", "Nis", "May", "Haz",
                                        "Tem", "Ağu", "Eyl", "Eki", "Kas", "Ara"};
    if (!ay || *ay < 1 || *ay > 12)
        return {};
    return QString::fromUtf8(adlar[*ay - 1]);
}

QRectF DashboardGrafik::cizimAlani() const
{
    // At 320 x 170 the plot starts at (44, 8) and measures 272 x 138. The limits at 0 keep a very
    // narrow widget from giving a negative size.
    return QRectF(solGenislik, 8, std::max(0.0, width() - solGenislik - 4), std::max(0.0, height() - 8 - altYukseklik));
}

// The list must not be empty, since the width is divided by its size. With 12 bars on 272 pixels
// each slot is about 22.7 wide and the first bar starts near x = 48.3. The highest total fills 1 /
// 1.25 = 80 % of the height, and a negative one is clamped to no height.
QRectF DashboardGrafik::cubukRect(int index, double deger) const
{
    const QRectF alan = cizimAlani();
    const int n = int(m_cubuklar.size());
    // Bars spread evenly over the plot's width.
    const double aralik = alan.width() / n;
    const double x = alan.left() + aralik * (index + 0.5) - cubukGenislik / 2;
    const double oran = std::clamp(deger / eksenUst(), 0.0, 1.0);
    const double h = alan.height() * oran;
    return QRectF(x, alan.bottom() - h, cubukGenislik, h);
}

int DashboardGrafik::cubukAt(const QPoint &p) const
{
    const QRectF alan = cizimAlani();
    for (int i = 0; i < m_cubuklar.size(); ++i) {
        QRectF r = cubukRect(i, m_cubuklar[i].toplam);
        // The whole column of a bar answers, so low bars can be touched too.
        r.setTop(alan.top());
        r.setBottom(alan.bottom());
        // The margin widens the target from 14 to 22 pixels. Where crowded targets overlap, the
        // bar further left wins.
        if (r.adjusted(-4, 0, 4, 0).contains(p))
            return i;
    }
    return -1;
}

void DashboardGrafik::paintEvent(QPaintEvent *)
{
    if (m_cubuklar.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF alan = cizimAlani();
    const double ust = eksenUst();

    QFont kucuk = font();
    kucuk.setPixelSize(10);
    p.setFont(kucuk);
    for (double deger : izgaraDegerleri()) {
        const double y = alan.bottom() - alan.height() * deger / ust;
        p.setPen(QPen(Theme::color(Theme::Role::border), 0.8));
        p.drawLine(QPointF(alan.left(), y), QPointF(alan.right(), y));
        p.setPen(Theme::color(Theme::Role::muted));
        p.drawText(QRectF(0, y - 8, solGenislik - 6, 16), Qt::AlignRight | Qt::AlignVCenter, solEtiket(deger));
    }

    for (int i = 0; i < m_cubuklar.size(); ++i) {
        const double hedef = m_cubuklar[i].toplam;
        // A bar with no predecessor grows from 0. Halfway from 1000 to 3000 the value drawn is
        // 2000.
        const double once = i < m_onceki.size() ? m_onceki[i] : 0.0;
        const double deger = once + (hedef - once) * m_ilerleme;
        const QRectF r = cubukRect(i, deger);
        if (r.height() > 0) {
            QLinearGradient g(r.bottomLeft(), r.topLeft());
            QColor alt = m_renk;
            alt.setAlphaF(0.6);
            g.setColorAt(0, alt);
            g.setColorAt(1, m_renk);
            QPainterPath path;
            // The corner may not be taller than the bar: one of 3 pixels gets a radius of 3,
            // otherwise its outline would dip below the baseline.
            const double radius = std::min(6.0, r.height());
            path.moveTo(r.bottomLeft());
            path.lineTo(r.left(), r.top() + radius);
            path.quadTo(r.topLeft(), QPointF(r.left() + radius, r.top()));
            path.lineTo(r.right() - radius, r.top());
            path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
            path.lineTo(r.bottomRight());
            path.closeSubpath();
            p.fillPath(path, g);
        }
        const QString ay = ayAdi(m_cubuklar[i].ay);
        if (!ay.isEmpty()) {
            p.setPen(Theme::color(Theme::Role::muted));
            p.drawText(QRectF(r.center().x() - 20, alan.bottom() + 4, 40, altYukseklik - 4),
                       Qt::AlignHCenter | Qt::AlignTop, ay);
        }
    }

    if (m_vurgulanan >= 0 && m_vurgulanan < m_cubuklar.size()) {
        // The tooltip sits at the final height of the bar, not at the height the animation has
        // reached.
        const QRectF r = cubukRect(m_vurgulanan, m_cubuklar[m_vurgulanan].toplam);
        QFont kalin = kucuk;
        kalin.setBold(true);
        p.setFont(kalin);
        const QString metin = ipucu(m_cubuklar[m_vurgulanan].toplam);
        const QFontMetricsF fm(kalin);
        const double w = fm.horizontalAdvance(metin) + 14;
        QRectF kutu(r.center().x() - w / 2, r.top() - 26, w, 20);
        if (kutu.top() < 0)
            kutu.moveTop(0);
        // The inner maximum keeps the upper bound from falling below the lower one, which
        // std::clamp requires. A box 60 wide in a widget of 320 can start at 260 at most.
        kutu.moveLeft(std::clamp(kutu.left(), 0.0, std::max(0.0, width() - w)));
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::color(Theme::Role::inverseSurface, 0.9));
        p.drawRoundedRect(kutu, 6, 6);
        p.setPen(Theme::color(Theme::Role::surface));
        p.drawText(kutu, Qt::AlignCenter, metin);
    }
}

void DashboardGrafik::mouseMoveEvent(QMouseEvent *event)
{
    const int i = cubukAt(event->position().toPoint());
    if (i != m_vurgulanan) {
        m_vurgulanan = i;
        update();
    }
}

void DashboardGrafik::mousePressEvent(QMouseEvent *event)
{
    // A press is handled like a move, so a tap shows the tooltip even when no hover came before
    // it.
    mouseMoveEvent(event);
}

void DashboardGrafik::leaveEvent(QEvent *)
{
    if (m_vurgulanan != -1) {
        m_vurgulanan = -1;
        update();
    }
}
