#include "library/components/satir.listesi.h"

#include "library/components/page/theme.h"
#include "library/components/shown.text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QStyledItemDelegate>

using namespace Qt::StringLiterals;

// ---- the model ----

SatirModeli::SatirModeli(QObject *parent)
    : QAbstractListModel(parent)
{
}

int SatirModeli::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_satirlar.size());
}

QVariant SatirModeli::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_satirlar.size())
        return {};
    const TblSiparisDetay &l = m_satirlar.at(index.row());
    if (role == Qt::DisplayRole)
        return l.stokAdi.value_or(QString());
    if (role == Qt::UserRole)
        return QVariant::fromValue(l.satirNo.value_or(0));
    return {};
}

void SatirModeli::setSatirlar(QList<TblSiparisDetay> satirlar)
{
    beginResetModel();
    m_satirlar = std::move(satirlar);
    endResetModel();
    Q_EMIT degisti();
}

void SatirModeli::basaEkle(const TblSiparisDetay &satir)
{
    beginInsertRows({}, 0, 0);
    m_satirlar.prepend(satir);
    endInsertRows();
    Q_EMIT degisti();
}

void SatirModeli::sonaEkle(const TblSiparisDetay &satir)
{
    const int n = int(m_satirlar.size());
    beginInsertRows({}, n, n);
    m_satirlar.append(satir);
    endInsertRows();
    Q_EMIT degisti();
}

void SatirModeli::degistir(int row, const TblSiparisDetay &satir)
{
    if (row < 0 || row >= m_satirlar.size())
        return;
    m_satirlar[row] = satir;
    Q_EMIT dataChanged(index(row), index(row));
    Q_EMIT degisti();
}

void SatirModeli::sil(int row)
{
    if (row < 0 || row >= m_satirlar.size())
        return;
    beginRemoveRows({}, row, row);
    m_satirlar.removeAt(row);
    endRemoveRows();
    Q_EMIT degisti();
}

void SatirModeli::temizle()
{
    if (m_satirlar.isEmpty())
        return;
    setSatirlar({});
}

void SatirModeli::numarala()
{
    int first = -1, last = -1;
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar[i].satirNo == i + 1)
            continue;
        m_satirlar[i].satirNo = i + 1;
        if (first < 0)
            first = i;
        last = i;
    }
    if (first >= 0) {
        Q_EMIT dataChanged(index(first), index(last));
        Q_EMIT degisti();
    }
}

// ---- the cards ----

namespace {

// A rounded box with a one-pixel edge, as a fill and a stroke of the edge would paint it, but filled
// twice (a stroked curve costs the raster engine several times a filled one).
void kenarliKutu(QPainter *p, const QRectF &kutu, qreal yaricap, const QColor &dolgu, const QColor &kenar)
{
    QPainterPath ic;
    ic.addRoundedRect(kutu, yaricap, yaricap);
    p->fillPath(ic, dolgu);
    QPainterPath halka;
    halka.setFillRule(Qt::OddEvenFill);
    halka.addRoundedRect(kutu.adjusted(-0.5, -0.5, 0.5, 0.5), yaricap + 0.5, yaricap + 0.5);
    halka.addRoundedRect(kutu.adjusted(0.5, 0.5, -0.5, -0.5), yaricap - 0.5, yaricap - 0.5);
    p->fillPath(halka, kenar);
}

class KartCizici : public QStyledItemDelegate {
public:
    explicit KartCizici(SatirListesi *liste)
        : QStyledItemDelegate(liste)
        , m_liste(liste)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        // As wide as the list: a narrow list lays its cards out narrower instead of scrolling sideways.
        return { 1, SatirListesi::kartYuksekligi };
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const KartMetni k = m_liste->kartMetni(index.row());
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect alan = option.rect.adjusted(8, 4, -8, -4);
        const int kayma = m_liste->kayma(index.row());
        if (kayma < 0) {
            // What shows behind a card dragged to the left.
            QPainterPath arka;
            arka.addRoundedRect(alan, Theme::cardRadius, Theme::cardRadius);
            p->fillPath(arka, Theme::color(Theme::Role::danger));
            p->setPen(Theme::color(Theme::Role::onAccent));
            p->setFont(Theme::font(Theme::Type::bodyStrong));
            p->drawText(alan.adjusted(0, 0, -20, 0), Qt::AlignRight | Qt::AlignVCenter, u"Sil"_s);
        }
        const QRect kart = alan.translated(kayma, 0);
        kenarliKutu(p, kart, Theme::cardRadius, Theme::color(Theme::Role::surface),
            Theme::color(option.state & QStyle::State_HasFocus ? Theme::Role::accent : Theme::Role::border));

        // The amounts in their column beside the title while the total fits there; on a narrow card in
        // a row along the bottom, under the number and the title.
        const int tutarG = QFontMetrics(Theme::font(Theme::Type::bodyStrong)).horizontalAdvance(k.sagUst);
        const bool dar = tutarG > qMin(180, kart.width() / 3);

        // Leading: the line's number, or the "more" button.
        const QRect onEk(kart.left() + 10, dar ? kart.top() + 6 : kart.top() + (kart.height() - 32) / 2, 32, 32);
        QPainterPath kutu;
        kutu.addRoundedRect(onEk, 6, 6);
        p->fillPath(kutu, Theme::color(Theme::Role::accentTint));
        p->setPen(Theme::color(Theme::Role::accent));
        p->setFont(Theme::font(Theme::Type::label));
        p->drawText(onEk, Qt::AlignCenter, k.onEk.isEmpty() ? u"⋮"_s : k.onEk);

        if (dar) {
            darTutarlar(p, k, QRect(kart.left() + 10, kart.bottom() - 24, kart.width() - 22, 20));
        } else {
            // Trailing amounts.
            sagTutarlar(p, k, kart);
        }

        // Title, lines under it, badges.
        const int sol = onEk.right() + 10;
        const int genislik = (dar ? kart.right() - 12 : kart.right() - qMin(180, kart.width() / 3) - 12) - sol - 8;
        p->setFont(Theme::font(Theme::Type::bodyStrong));
        p->setPen(Theme::color(Theme::Role::strongText));
        int y = kart.top() + 6;
        p->drawText(QRect(sol, y, genislik, 20), Qt::AlignLeft | Qt::AlignVCenter,
            p->fontMetrics().elidedText(shownText(k.baslik, genislik), Qt::ElideRight, genislik));
        y += 20;
        p->setFont(Theme::font(Theme::Type::caption));
        p->setPen(Theme::color(Theme::Role::muted));
        const QString alt = shownText(k.altSatirlar.join(u"  ·  "_s), genislik);
        p->drawText(QRect(sol, y, genislik, 16), Qt::AlignLeft | Qt::AlignVCenter,
            p->fontMetrics().elidedText(alt, Qt::ElideRight, genislik));
        y += 20;
        int x = sol;
        // The badges' row holds the amounts on a narrow card.
        for (const QString &r : dar ? QStringList() : k.rozetler) {
            const int w = p->fontMetrics().horizontalAdvance(r) + 12;
            const QRect rozet(x, y, w, 18);
            kenarliKutu(p, rozet, 4, Theme::color(Theme::Role::danger, 0.08), Theme::color(Theme::Role::danger, 0.5));
            p->setPen(Theme::color(Theme::Role::danger));
            p->drawText(rozet, Qt::AlignCenter, r);
            x += w + 6;
        }
        p->restore();
    }

private:
    // The total, the VAT and the discount in a column at the card's end.
    static void sagTutarlar(QPainter *p, const KartMetni &k, const QRect &kart)
    {
        const int sagGenislik = qMin(180, kart.width() / 3);
        const QRect sag(kart.right() - sagGenislik - 12, kart.top() + 8, sagGenislik, kart.height() - 16);
        p->setFont(Theme::font(Theme::Type::bodyStrong));
        p->setPen(Theme::color(Theme::Role::strongText));
        p->drawText(QRect(sag.left(), sag.top(), sag.width(), 20), Qt::AlignRight | Qt::AlignVCenter,
            p->fontMetrics().elidedText(k.sagUst, Qt::ElideLeft, sag.width()));
        p->setFont(Theme::font(Theme::Type::caption));
        int y = sag.top() + 22;
        if (!k.sagOrta.isEmpty()) {
            p->setPen(Theme::color(Theme::Role::muted));
            p->drawText(QRect(sag.left(), y, sag.width(), 16), Qt::AlignRight | Qt::AlignVCenter, k.sagOrta);
            y += 17;
        }
        if (!k.sagAlt.isEmpty()) {
            p->setPen(Theme::color(Theme::Role::danger));
            p->drawText(QRect(sag.left(), y, sag.width(), 16), Qt::AlignRight | Qt::AlignVCenter, k.sagAlt);
        }
    }

    // The total at the row's end; before it the discount, else the VAT, when it fits whole.
    static void darTutarlar(QPainter *p, const KartMetni &k, const QRect &satir)
    {
        p->setFont(Theme::font(Theme::Type::bodyStrong));
        p->setPen(Theme::color(Theme::Role::strongText));
        p->drawText(
            satir, Qt::AlignRight | Qt::AlignVCenter, p->fontMetrics().elidedText(k.sagUst, Qt::ElideLeft, satir.width()));
        const int kalan = satir.width() - p->fontMetrics().horizontalAdvance(k.sagUst) - 8;
        p->setFont(Theme::font(Theme::Type::caption));
        const QString &ek = k.sagAlt.isEmpty() ? k.sagOrta : k.sagAlt;
        if (ek.isEmpty() || p->fontMetrics().horizontalAdvance(ek) > kalan)
            return;
        p->setPen(Theme::color(k.sagAlt.isEmpty() ? Theme::Role::muted : Theme::Role::danger));
        p->drawText(QRect(satir.left(), satir.top(), kalan, satir.height()), Qt::AlignLeft | Qt::AlignVCenter, ek);
    }

    SatirListesi *m_liste;
};

} // namespace

SatirListesi::SatirListesi(SatirModeli *model, Metin metin, QWidget *parent)
    : QListView(parent)
    , m_model(model)
    , m_metin(std::move(metin))
{
    setObjectName(u"satirListesi"_s);
    setModel(model);
    setItemDelegate(new KartCizici(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    Theme::setThinScrollBar(verticalScrollBar());
}

KartMetni SatirListesi::kartMetni(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? m_metin(m_model->satir(row)) : KartMetni {};
}

void SatirListesi::geriGetir(int row)
{
    if (row != m_kayanSatir)
        return;
    m_kayanSatir = -1;
    m_kayma = 0;
    viewport()->update();
}

void SatirListesi::mousePressEvent(QMouseEvent *event)
{
    QListView::mousePressEvent(event);
    m_basla = event->position().toPoint();
    m_surukleniyor = false;
    const QModelIndex i = indexAt(m_basla);
    m_kayanSatir = i.isValid() ? i.row() : -1;
    m_kayma = 0;
}

void SatirListesi::mouseMoveEvent(QMouseEvent *event)
{
    if (m_kayanSatir < 0 || !(event->buttons() & Qt::LeftButton))
        return QListView::mouseMoveEvent(event);
    const int dx = event->position().toPoint().x() - m_basla.x();
    if (!m_surukleniyor && dx < -8)
        m_surukleniyor = true;
    if (m_surukleniyor) {
        m_kayma = qMin(0, dx);
        viewport()->update(visualRect(m_model->index(m_kayanSatir)));
    }
}

void SatirListesi::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    const int row = m_kayanSatir;
    if (row < 0 || event->button() != Qt::LeftButton)
        return;
    if (m_surukleniyor) {
        m_surukleniyor = false;
        if (-m_kayma > viewport()->width() / 3) {
            // The card stays aside until the question is answered.
            Q_EMIT silmeIstendi(row);
            return;
        }
        geriGetir(row);
        return;
    }
    m_kayanSatir = -1;
    const QRect kart = visualRect(m_model->index(row));
    const bool onEk = event->position().toPoint().x() < kart.left() + 52;
    if (onEk && kartMetni(row).onEk.isEmpty())
        Q_EMIT menuIstendi(row);
    else
        Q_EMIT satirTiklandi(row);
}

void SatirListesi::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && currentIndex().isValid()) {
        m_kayanSatir = currentIndex().row();
        Q_EMIT silmeIstendi(currentIndex().row());
        return;
    }
    QListView::keyPressEvent(event);
}
