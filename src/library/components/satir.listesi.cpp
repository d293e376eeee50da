#include "library/components/satir.listesi.h"

#include "library/components/page/theme.h"
#include "library/components/shown.text.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextLayout>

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

// Places of a card's parts.
constexpr int kBas = 10; // inset at the card's start
constexpr int kSon = 12; // inset at its end
constexpr int kKutu = 32; // the number box
constexpr int kMetin = kBas + kKutu + 10; // where the title starts
constexpr int kUst = 6;
constexpr int kBaslikSatiri = 20;
constexpr int kAltSatiri = 16;
constexpr int kRozet = 18;
constexpr int kTutarSatiri = 20;
// A title in the column beside the amounts is readable when it shows whole, or when the column holds
// about twenty letters a line.
constexpr int kOkunur = 150;

int enine(const QFontMetrics &m, const QString &text)
{
    return text.isEmpty() ? 0 : m.horizontalAdvance(text) + 1;
}

// The text in at most `most` lines of `genislik`, broken between words (within a word only when it
// is longer than a line); what is left past them ends the last line with an ellipsis (`kesik`).
QStringList satirla(const QString &text, const QFont &font, const QPaintDevice *cihaz, int genislik, int most, bool *kesik)
{
    *kesik = false;
    const QString bas = shownText(text, genislik, most);
    if (bas.isEmpty() || genislik <= 0)
        return { QString() };
    const QFontMetrics m(font, cihaz);
    // A short text is measured whole first: most fit on their line.
    if (bas.size() <= 200 && m.horizontalAdvance(bas) <= genislik) {
        *kesik = bas.size() < text.size();
        return { bas.trimmed() };
    }
    // No line holds more than its width: past what one line `most` + 1 lines wide holds, nothing more
    // shows, and the layout is given no more than that.
    QString t = m.elidedText(bas, Qt::ElideRight, (most + 1) * genislik);
    const bool fazla = t != bas;
    if (fazla)
        t.chop(t.endsWith(u"..."_s) ? 3 : 1);
    QTextLayout duzen(t, font, cihaz);
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    duzen.setTextOption(secenek);
    duzen.beginLayout();
    QStringList satirlar;
    int son = 0, sonBasi = 0;
    while (satirlar.size() < most) {
        QTextLine l = duzen.createLine();
        if (!l.isValid())
            break;
        l.setLineWidth(genislik);
        sonBasi = l.textStart();
        son = l.textStart() + l.textLength();
        satirlar << t.mid(l.textStart(), l.textLength()).trimmed();
    }
    duzen.endLayout();
    if (son < t.size() || fazla || bas.size() < text.size()) {
        *kesik = true;
        satirlar.last() = m.elidedText(t.mid(sonBasi).trimmed(), Qt::ElideRight, genislik);
    }
    return satirlar;
}

} // namespace

QFont KartDuzeni::yazi(KartYazisi::Tur tur)
{
    using Tur = KartYazisi::Tur;
    return Theme::font(tur == Tur::baslik || tur == Tur::tutar ? Theme::Type::bodyStrong : Theme::Type::caption);
}

namespace {

// Where the amounts stand: in a column at the card's end (yan), in rows along its bottom with the
// title beside the number (alt), or, on a card too narrow for a title beside the number, with the
// total beside the number and the title under them (ust).
enum class Bicim { yan, alt, ust };

// The card laid out one way; `baslikKesik` and `altKesik` tell whether the title and the grey lines
// are cut short.
KartDuzeni kur(const KartMetni &k, int genislik, const QPaintDevice *cihaz, Bicim bicim, bool *baslikKesik, bool *altKesik)
{
    using Tur = KartYazisi::Tur;
    const QFont baslikYazisi = KartDuzeni::yazi(Tur::baslik), kucuk = KartDuzeni::yazi(Tur::alt);
    const QFontMetrics mb(baslikYazisi, cihaz), mk(kucuk, cihaz);
    struct Tutar {
        Tur tur;
        QString metin;
        int en;
    };
    QList<Tutar> tutarlar { { Tur::tutar, k.sagUst, enine(mb, k.sagUst) } };
    if (!k.sagOrta.isEmpty())
        tutarlar.append({ Tur::kdv, k.sagOrta, enine(mk, k.sagOrta) });
    if (!k.sagAlt.isEmpty())
        tutarlar.append({ Tur::indirim, k.sagAlt, enine(mk, k.sagAlt) });
    int sutun = 0;
    for (const Tutar &t : std::as_const(tutarlar))
        sutun = qMax(sutun, t.en);
    const int son = genislik - kSon;

    KartDuzeni d;
    d.dar = bicim != Bicim::yan;
    d.onEk = QRect(kBas, kUst, kKutu, kKutu);
    const int x0 = bicim == Bicim::ust ? kBas : kMetin;
    const int metinEni = (bicim == Bicim::yan ? son - sutun - 8 : son) - x0;
    int y = kUst;
    qsizetype ilkTutar = 0;
    if (bicim == Bicim::ust) {
        // The total beside the number when both fit, else under it.
        const Tutar &t = tutarlar.first();
        const bool yaninda = kMetin + t.en <= son;
        const int ty = yaninda ? kUst + (kKutu - kTutarSatiri) / 2 : kUst + kKutu + 2;
        d.yazilar.append({ t.tur, t.metin, QRect(son - t.en, ty, t.en, kTutarSatiri) });
        y = ty + kTutarSatiri + 4;
        y = qMax(y, kUst + kKutu + 4);
        ilkTutar = 1;
    }

    // Title, grey lines, badges.
    const QStringList baslik = satirla(k.baslik, baslikYazisi, cihaz, metinEni, bicim == Bicim::ust ? 3 : 2, baslikKesik);
    const QStringList altlar = satirla(
        k.altSatirlar.join(u"  ·  "_s), kucuk, cihaz, metinEni, bicim == Bicim::yan ? 1 : bicim == Bicim::alt ? 2 : 3, altKesik);
    for (const QString &s : baslik) {
        d.yazilar.append({ Tur::baslik, s, QRect(x0, y, metinEni, kBaslikSatiri) });
        y += kBaslikSatiri;
    }
    for (const QString &s : altlar) {
        if (s.isEmpty())
            continue;
        d.yazilar.append({ Tur::alt, s, QRect(x0, y, metinEni, kAltSatiri) });
        y += kAltSatiri;
    }
    y += 4;
    int x = x0;
    for (const QString &r : k.rozetler) {
        const int w = enine(mk, r) + 11;
        if (x > x0 && x + w > x0 + metinEni) {
            x = x0;
            y += kRozet + 4;
        }
        d.yazilar.append({ Tur::rozet, r, QRect(x, y, w, kRozet) });
        x += w + 6;
    }
    if (!k.rozetler.isEmpty())
        y += kRozet + 4;

    if (bicim == Bicim::yan) {
        // In a column at the end.
        int ty = kUst + 2;
        for (const Tutar &t : std::as_const(tutarlar)) {
            const int h = t.tur == Tur::tutar ? kTutarSatiri : kAltSatiri;
            d.yazilar.append({ t.tur, t.metin, QRect(son - sutun, ty, sutun, h) });
            ty += h + (t.tur == Tur::tutar ? 2 : 1);
        }
        y = qMax(y, ty);
    } else if (ilkTutar < tutarlar.size()) {
        // From the end of a row along the bottom, each before the one after it while it fits, else on
        // a row of its own.
        int sag = son;
        int satirY = qMax(y, kUst + kKutu + 4);
        for (qsizetype i = ilkTutar; i < tutarlar.size(); ++i) {
            const Tutar &t = tutarlar[i];
            if (sag < son && sag - t.en < kBas) {
                sag = son;
                satirY += kTutarSatiri;
            }
            d.yazilar.append({ t.tur, t.metin, QRect(sag - t.en, satirY, t.en, kTutarSatiri) });
            sag -= t.en + 10;
        }
        y = satirY + kTutarSatiri;
    }
    d.yukseklik = qMax(SatirListesi::kartYuksekligi - 8, y + kUst);
    if (bicim == Bicim::yan)
        d.onEk.moveTop((d.yukseklik - kKutu) / 2);
    return d;
}

} // namespace

KartDuzeni kartDuzeni(const KartMetni &k, int genislik, const QPaintDevice *cihaz)
{
    // One decision, on what the texts measure: the amounts beside the title while the title and the
    // grey line are readable there, else under them; the title under the number on a card too narrow
    // for both side by side.
    bool baslikKesik = false, altKesik = false;
    for (const Bicim bicim : { Bicim::yan, Bicim::alt }) {
        KartDuzeni d = kur(k, genislik, cihaz, bicim, &baslikKesik, &altKesik);
        int eni = 0;
        for (const KartYazisi &y : std::as_const(d.yazilar))
            if (y.tur == KartYazisi::Tur::baslik)
                eni = y.kutu.width();
        if (eni > 0 && !altKesik && (!baslikKesik || eni >= kOkunur))
            return d;
    }
    return kur(k, genislik, cihaz, Bicim::ust, &baslikKesik, &altKesik);
}

namespace {

class KartCizici : public QStyledItemDelegate {
public:
    explicit KartCizici(SatirListesi *liste)
        : QStyledItemDelegate(liste)
        , m_liste(liste)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // As wide as the list: a narrow list lays its cards out narrower (and taller) instead of
        // scrolling sideways.
        return { 1, m_liste->kartDuzeni(index.row(), m_liste->viewport()->width() - 16).yukseklik + 8 };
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

        // Laid out with the fonts it is drawn with, on the device it is drawn on.
        const KartDuzeni d = m_liste->kartDuzeni(index.row(), kart.width());
        const QPoint o = kart.topLeft();

        // Leading: the line's number, or the "more" button.
        const QRect onEk = d.onEk.translated(o);
        QPainterPath kutu;
        kutu.addRoundedRect(onEk, 6, 6);
        p->fillPath(kutu, Theme::color(Theme::Role::accentTint));
        p->setPen(Theme::color(Theme::Role::accent));
        p->setFont(Theme::font(Theme::Type::label));
        p->drawText(onEk, Qt::AlignCenter, k.onEk.isEmpty() ? u"⋮"_s : k.onEk);

        using Tur = KartYazisi::Tur;
        for (const KartYazisi &y : d.yazilar) {
            const QRect r = y.kutu.translated(o);
            p->setFont(KartDuzeni::yazi(y.tur));
            if (y.tur == Tur::rozet)
                kenarliKutu(p, r, 4, Theme::color(Theme::Role::danger, 0.08), Theme::color(Theme::Role::danger, 0.5));
            p->setPen(Theme::color(y.tur == Tur::baslik || y.tur == Tur::tutar ? Theme::Role::strongText
                    : y.tur == Tur::rozet || y.tur == Tur::indirim             ? Theme::Role::danger
                                                                               : Theme::Role::muted));
            const Qt::Alignment hiza = y.tur == Tur::rozet ? Qt::AlignCenter
                : y.tur == Tur::baslik || y.tur == Tur::alt ? Qt::AlignLeft | Qt::AlignVCenter
                                                            : Qt::AlignRight | Qt::AlignVCenter;
            // Each box holds its text whole: it was measured so.
            p->drawText(r, hiza | Qt::TextDontClip, y.metin);
        }
        p->restore();
    }

private:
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
    // A card is as tall as its texts need at the list's width: laid out again when the width changes.
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    Theme::setThinScrollBar(verticalScrollBar());
    // Rows gone: their cards' layouts go too (a kept one is used only for the very same texts).
    connect(model, &QAbstractItemModel::modelReset, this, [this] { m_yerlesimler.clear(); });
    connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { m_yerlesimler.clear(); });
}

KartMetni SatirListesi::kartMetni(int row) const
{
    return row >= 0 && row < m_model->rowCount() ? m_metin(m_model->satir(row)) : KartMetni {};
}

KartDuzeni SatirListesi::kartDuzeni(int row) const
{
    return kartDuzeni(row, visualRect(m_model->index(row)).width() - 16);
}

KartDuzeni SatirListesi::kartDuzeni(int row, int genislik) const
{
    KartMetni k = kartMetni(row);
    const auto ayni = [](const KartMetni &a, const KartMetni &b) {
        return a.onEk == b.onEk && a.baslik == b.baslik && a.altSatirlar == b.altSatirlar && a.rozetler == b.rozetler
            && a.sagUst == b.sagUst && a.sagOrta == b.sagOrta && a.sagAlt == b.sagAlt;
    };
    const auto it = m_yerlesimler.constFind(row);
    if (it != m_yerlesimler.cend() && it->genislik == genislik && ayni(it->metin, k))
        return it->duzen;
    KartDuzeni d = ::kartDuzeni(k, genislik, viewport());
    m_yerlesimler.insert(row, { genislik, std::move(k), d });
    return d;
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

void SatirListesi::resizeEvent(QResizeEvent *event)
{
    QListView::resizeEvent(event);
    // A card's height follows its width, but a list in rows lays them out again only when its height
    // changes: every change of width lays them out too.
    if (event->size().width() != event->oldSize().width())
        scheduleDelayedItemsLayout();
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
