#include "library/components/urun.izgarasi.h"

#include "library/classes/bounded.download.h"
#include "library/classes/resim.adresi.h"
#include "library/components/drag.scrolling.h"
#include "library/components/icons.h"
#include "library/components/page/decoration.fade.h"
#include "library/components/page/theme.h"
#include "platform/picture.decode.h"

#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

#include <qcoro/qcorofuture.h>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int kIzgaraKenar = 10; // the grid's margin
constexpr int kIzgaraAralik = 7; // between cells
constexpr int kEnKucukPiksel = 7; // the smallest pixel size a shrinking text goes down to
// The least card width: a name of common words in two lines, a price of thousands and the badge whole.
constexpr int kEnDarKart = 80;

// The text wrapped at the width between its words: where each line starts, and whether each fits (a
// word longer than a line is never broken; the line is then wider than the width).
struct Satirlar {
    QList<int> baslar;
    bool sigar = true;
};
Satirlar satirBaslari(const QString &metin, const QFont &font, int genislik)
{
    QTextLayout duzen(metin, font);
    QTextOption secenek;
    secenek.setWrapMode(QTextOption::WordWrap);
    duzen.setTextOption(secenek);
    Satirlar out;
    duzen.beginLayout();
    for (QTextLine satir = duzen.createLine(); satir.isValid(); satir = duzen.createLine()) {
        satir.setLineWidth(genislik);
        out.baslar << satir.textStart();
        out.sigar = out.sigar && satir.naturalTextWidth() <= genislik;
    }
    duzen.endLayout();
    return out;
}

// The font made smaller, a pixel at a time, until the text fits the width uncut or the smallest size
// is reached.
QFont sigdir(QFont font, const QString &metin, int genislik)
{
    while (font.pixelSize() > kEnKucukPiksel && QFontMetrics(font).elidedText(metin, Qt::ElideRight, genislik) != metin)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

} // namespace

UrunIzgarasi::UrunIzgarasi(std::function<int()> sayi, std::function<Kart(int)> kart, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_sayi(std::move(sayi))
    , m_kart(std::move(kart))
    , m_kenar(new DecorationFade(viewport(), 180))
{
    setObjectName(u"urunIzgarasi"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    DragScrolling::enable(this);
}

void UrunIzgarasi::setSutun(int sutun, bool kompakt)
{
    if (sutun == m_sutun && kompakt == m_kompakt)
        return;
    m_sutun = sutun;
    m_kompakt = kompakt;
    updateGeometry(); // its least width follows its columns
    yenile();
}

int UrunIzgarasi::enAzGenislik(int sutun) const
{
    return 2 * frameWidth() + 2 * kIzgaraKenar + (sutun - 1) * kIzgaraAralik + sutun * kEnDarKart
        + verticalScrollBar()->sizeHint().width();
}

QSize UrunIzgarasi::minimumSizeHint() const
{
    return { enAzGenislik(m_sutun), QAbstractScrollArea::minimumSizeHint().height() };
}

void UrunIzgarasi::yenile()
{
    duzenle();
    // Cards in view move to their new border; the first paint, and a card out of view, show the
    // basket as it is.
    const auto [ilk, son] = gorunenKartlar();
    for (int i = ilk; i < son; ++i) {
        const Kart k = m_kart(i);
        if (!k.anahtar)
            continue;
        const auto it = m_gorunen.find(*k.anahtar);
        if (it == m_gorunen.end())
            continue;
        if (*it != k.sepette)
            m_kenar->start(*k.anahtar, k.sepette);
        *it = k.sepette;
    }
    viewport()->update();
}

UrunIzgarasi::Kart UrunIzgarasi::kart(int index) const
{
    Kart k = m_kart(index);
    k.vurgu = k.anahtar ? m_kenar->level(*k.anahtar, k.sepette) : k.sepette ? 1 : 0;
    return k;
}

std::pair<int, int> UrunIzgarasi::gorunenKartlar() const
{
    const int n = m_sayi();
    const int ust = verticalScrollBar()->value();
    const int ilkSatir = qMax(0, (ust - kIzgaraKenar) / (m_hucreY + kIzgaraAralik));
    const int sonSatir = (ust + viewport()->height()) / (m_hucreY + kIzgaraAralik);
    return { qMin(n, ilkSatir * m_sutun), qMin(n, (sonSatir + 1) * m_sutun) };
}

void UrunIzgarasi::duzenle()
{
    const int w = viewport()->width();
    m_hucreG = qMax(40, (w - 2 * kIzgaraKenar - (m_sutun - 1) * kIzgaraAralik) / m_sutun);
    m_hucreY = int(m_hucreG / 0.75);
    const int n = m_sayi();
    const int satir = (n + m_sutun - 1) / m_sutun;
    const int toplam = satir == 0 ? 0 : 2 * kIzgaraKenar + satir * m_hucreY + (satir - 1) * kIzgaraAralik;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, toplam - viewport()->height()));
}

QRect UrunIzgarasi::kartAlani(int index) const
{
    const int r = index / m_sutun;
    const int c = index % m_sutun;
    return { kIzgaraKenar + c * (m_hucreG + kIzgaraAralik), kIzgaraKenar + r * (m_hucreY + kIzgaraAralik) - verticalScrollBar()->value(), m_hucreG, m_hucreY };
}

QSize UrunIzgarasi::resimBoyutu() const
{
    const int kAlt = m_kompakt ? m_olculer.altKompakt : m_olculer.alt;
    return QSizeF(QSizeF(m_hucreG, qMax(1, m_hucreY - kAlt)) * viewport()->devicePixelRatioF()).toSize();
}

QSize UrunIzgarasi::tutulanResim(const QString &url) const
{
    return m_resimler.value(url).pixmap.size();
}

UrunIzgarasi::Resim UrunIzgarasi::resim(const QString &url) const
{
    const auto it = m_resimler.constFind(url);
    return it == m_resimler.constEnd() ? Resim::yok : it->durum;
}

qreal UrunIzgarasi::resimIlerleme(const QString &url) const
{
    return m_resimler.value(url).ilerleme;
}

void UrunIzgarasi::resimIste(const QString &url)
{
    const QUrl adres = resimAdresi(url);
    if (!adres.isValid()) { // asked while painting: the card draws the failure now
        m_resimler.insert(url, { Resim::hata, -1, {} });
        return;
    }
    m_resimler.insert(url, {});
    QNetworkReply *reply = BoundedBody::get(QNetworkRequest(adres), downloadLimits().picture);
    connect(reply, &QNetworkReply::downloadProgress, this, [this, url](qint64 alinan, qint64 toplam) {
        m_resimler[url].ilerleme = toplam > 0 ? qreal(alinan) / toplam : -1;
        viewport()->update();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        m_istekler.removeAll(reply);
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200)
            resimCoz(url, BoundedBody::of(reply)->take().bytes);
        else
            resimKoy(url, {});
    });
    m_istekler.append(reply);
}

QCoro::Task<void> UrunIzgarasi::resimCoz(QString url, QByteArray bytes)
{
    QPointer<UrunIzgarasi> self(this);
    auto cozulen = platform::decodePictureOnWorker(
        std::move(bytes), resimBoyutu(), platform::PictureFit::cover, platform::PictureGrowth::toBound);
    QImage image = (co_await std::move(cozulen)).image;
    if (!self)
        co_return;
    resimKoy(url, std::move(image));
}

void UrunIzgarasi::resimKoy(const QString &url, QImage image)
{
    // A picture is asked for once; one no longer loading is not this answer's.
    const auto it = m_resimler.find(url);
    if (it == m_resimler.end() || it->durum != Resim::yukleniyor)
        return;
    if (!image.isNull())
        *it = { Resim::yuklendi, 1, QPixmap::fromImage(std::move(image)) };
    else
        *it = { Resim::hata, -1, {} };
    viewport()->update();
}

UrunIzgarasi::~UrunIzgarasi()
{
    // Pictures still loading are dropped without reaching this grid.
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_istekler))
        if (reply) {
            disconnect(reply, nullptr, this, nullptr);
            reply->abort();
            reply->deleteLater();
        }
}

void UrunIzgarasi::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const auto [ilk, son] = gorunenKartlar();
    m_boyanan = 0;
    m_gorunen.clear();
    for (int i = ilk; i < son; ++i) {
        kartCiz(p, kartAlani(i), i);
        ++m_boyanan;
    }
}

void UrunIzgarasi::kartCiz(QPainter &p, const QRect &r, int index)
{
    const Kart k = kart(index);
    if (k.anahtar)
        m_gorunen.insert(*k.anahtar, k.sepette);
    const Olculer &o = m_olculer;
    const Yerlesim y = yerlesim(k, r);
    const QColor mavi = Theme::color(Theme::Role::accent);
    QPainterPath govde;
    govde.addRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    if (k.vurgu > 0) {
        // A blue shadow under a card in the basket: two fading bands below its lower edge (plain
        // rectangles: a blended shape of the card's size costs more than the card itself).
        const int inset = 6;
        p.fillRect(QRect(r.left() + inset, r.bottom() + 1, r.width() - 2 * inset, 2), Theme::color(Theme::Role::accent, 0.30 * k.vurgu));
        p.fillRect(QRect(r.left() + 2 * inset, r.bottom() + 3, r.width() - 4 * inset, 2), Theme::color(Theme::Role::accent, 0.12 * k.vurgu));
    }
    p.fillPath(govde, Theme::color(Theme::Role::surface));

    // Upper part: the picture, its progress, the not-available icon, or a box.
    const QRect &ust = y.resim;
    const QString &url = k.resimUrl;
    p.save();
    p.setClipPath(govde);
    if (url.isEmpty()) {
        p.fillRect(ust, Theme::color(Theme::Role::page));
        IconGlyph(u"inventory_2"_s).paint(p, ust, Theme::color(Theme::Role::hint), m_kompakt ? o.kutuKompakt : o.kutu);
    } else {
        if (!m_resimler.contains(url))
            resimIste(url);
        ResimDurumu &d = m_resimler[url];
        if (d.durum == Resim::yuklendi) {
            // Held at the size it covers; a card that changed its size scales it once.
            const QSize boyut = resimBoyutu();
            const QSize kaplayan
                = platform::shownSize(d.pixmap.size(), boyut, platform::PictureFit::cover, platform::PictureGrowth::toBound);
            if (d.pixmap.size() != kaplayan)
                d.pixmap = d.pixmap.scaled(kaplayan, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const QPixmap &s = d.pixmap;
            p.drawPixmap(
                ust, s, QRect((s.width() - boyut.width()) / 2, (s.height() - boyut.height()) / 2, boyut.width(), boyut.height()));
        } else if (d.durum == Resim::hata) {
            p.fillRect(ust, Theme::color(Theme::Role::page));
            IconGlyph(u"image_not_supported"_s).paint(p, ust, Theme::color(Theme::Role::hint), m_kompakt ? o.kirikKompakt : o.kirik);
        } else {
            const QRectF halka(ust.center().x() - 10, ust.center().y() - 10, 20, 20);
            p.setPen(QPen(Theme::color(Theme::Role::border), 2.5));
            p.drawEllipse(halka);
            p.setPen(QPen(mavi, 2.5));
            p.drawArc(halka, 90 * 16, -int(360 * 16 * (d.ilerleme >= 0 ? d.ilerleme : 0.25)));
        }
    }
    p.restore();
    if (k.sepette) {
        p.setPen(Qt::NoPen);
        p.setBrush(mavi);
        p.drawRoundedRect(y.rozet, y.rozet.height() / 2, y.rozet.height() / 2);
        p.setPen(Theme::color(Theme::Role::onAccent));
        p.setFont(y.rozetYazisi);
        p.drawText(y.rozet, Qt::AlignCenter, y.adet);
    }

    // Lower part: the name's lines, the code and the price.
    p.setFont(y.adYazisi);
    p.setPen(Theme::color(Theme::Role::strongText));
    const int satirBoyu = QFontMetrics(y.adYazisi).height();
    for (int i = 0; i < y.adSatirlari.size(); ++i)
        p.drawText(QRect(y.adAlani.left(), y.adAlani.top() + i * satirBoyu, y.adAlani.width(), satirBoyu),
            Qt::AlignLeft | Qt::AlignTop, y.adSatirlari[i]);
    if (!y.kod.isEmpty()) {
        p.setFont(y.kodYazisi);
        p.setPen(Theme::color(Theme::Role::muted));
        p.drawText(y.satir, Qt::AlignLeft | Qt::AlignVCenter, y.kod);
    }
    p.setFont(y.fiyatYazisi);
    p.setPen(k.sepette ? mavi : Theme::color(Theme::Role::muted));
    p.drawText(y.satir, Qt::AlignRight | Qt::AlignVCenter, y.fiyat);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(DecorationFade::mix(Theme::color(Theme::Role::border), mavi, k.vurgu), DecorationFade::mix(1.0, 2.0, k.vurgu)));
    p.drawPath(govde);
}

UrunIzgarasi::Yerlesim UrunIzgarasi::yerlesim(int index) const
{
    return yerlesim(kart(index), kartAlani(index));
}

UrunIzgarasi::Yerlesim UrunIzgarasi::yerlesim(const Kart &k, const QRect &r) const
{
    const Olculer &o = m_olculer;
    const int kAlt = m_kompakt ? o.altKompakt : o.alt;
    Yerlesim y;
    y.kart = r;
    y.resim = QRect(r.left(), r.top(), r.width(), r.height() - kAlt);
    const QRect alt(r.left() + 8, r.bottom() - kAlt + 4, r.width() - 16, kAlt - 8);
    y.satir = QRect(alt.left(), alt.bottom() - 16, alt.width(), 16);
    y.adAlani = QRect(alt.left(), alt.top(), alt.width(), y.satir.top() - 1 - alt.top());

    // The badge: top right over the picture, smaller where the picture area is low; a name that
    // would run under it starts below it.
    if (k.sepette) {
        const int boy = qBound(16, y.resim.height() - 8, 24);
        y.rozetYazisi = Theme::font(Theme::Type::label);
        y.rozetYazisi.setPixelSize(qMin(y.rozetYazisi.pixelSize(), boy / 2 + 1));
        const int enGenis = r.width() - 12;
        y.rozetYazisi = sigdir(y.rozetYazisi, k.adet, enGenis - 8);
        y.adet = QFontMetrics(y.rozetYazisi).elidedText(k.adet, Qt::ElideRight, enGenis - 8);
        const int genislik = qMin(enGenis, qMax(boy, QFontMetrics(y.rozetYazisi).horizontalAdvance(y.adet) + 8));
        const int ust = qBound(2, (y.resim.height() - boy) / 2, 6);
        y.rozet = QRectF(r.right() - 5 - genislik, r.top() + ust, genislik, boy);
        const int altKenar = int(std::ceil(y.rozet.bottom())) + 2;
        if (altKenar > y.adAlani.top())
            y.adAlani.setTop(altKenar);
    }

    // The name: at its size on up to two lines broken between words, or smaller down to 7 points;
    // at the smallest size the last line that fits takes the rest of the name, and a word longer than
    // a line, cut short.
    y.adYazisi = Theme::font(Theme::Type::bodyStrong);
    const QString ad = k.ad.simplified();
    for (qreal boy = m_kompakt ? o.adKompakt : o.ad;; boy -= 0.5) {
        y.adYazisi.setPointSizeF(boy);
        const QFontMetrics fm(y.adYazisi);
        const int sigan = qBound(0, y.adAlani.height() / fm.height(), 2);
        const Satirlar satirlar = ad.isEmpty() ? Satirlar() : satirBaslari(ad, y.adYazisi, y.adAlani.width());
        const QList<int> &baslar = satirlar.baslar;
        if ((baslar.size() > sigan || !satirlar.sigar) && boy > 7)
            continue;
        y.adSatirlari.clear();
        for (int i = 0; i < baslar.size() && i < sigan; ++i) {
            const QString satir = i == sigan - 1 && baslar.size() > sigan
                ? ad.mid(baslar[i])
                : ad.mid(baslar[i], (i + 1 < baslar.size() ? baslar[i + 1] : ad.size()) - baslar[i]).trimmed();
            y.adSatirlari << fm.elidedText(satir, Qt::ElideRight, y.adAlani.width());
        }
        break;
    }

    // The price keeps its room first; the code has what is left.
    y.fiyatYazisi = sigdir(fiyatYazisi(), k.fiyat, y.satir.width());
    y.fiyat = QFontMetrics(y.fiyatYazisi).elidedText(k.fiyat, Qt::ElideRight, y.satir.width());
    if (!m_kompakt || o.kodKompakt) {
        y.kodYazisi = Theme::font(Theme::Type::caption);
        const int bosluk = 6;
        const int yer = y.satir.width() - QFontMetrics(y.fiyatYazisi).horizontalAdvance(y.fiyat) - bosluk;
        y.kod = QFontMetrics(y.kodYazisi).elidedText(k.kod, Qt::ElideRight, std::max(0, yer));
        if (y.kod == u"…"_s)
            y.kod.clear(); // no room for any of it: left out
    }
    return y;
}

QFont UrunIzgarasi::fiyatYazisi() const
{
    QFont fiyat = Theme::font(Theme::Type::label);
    if (m_kompakt && fiyat.pixelSize() > 0)
        fiyat.setPixelSize(fiyat.pixelSize() + 1);
    else if (m_kompakt)
        fiyat.setPointSizeF(fiyat.pointSizeF() + 1);
    return fiyat;
}

QString UrunIzgarasi::kodMetni(int index) const
{
    return yerlesim(index).kod;
}

void UrunIzgarasi::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    duzenle();
}

void UrunIzgarasi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !onTap)
        return;
    const int n = m_sayi();
    const int ust = verticalScrollBar()->value();
    const int ilk = qMax(0, (ust - kIzgaraKenar) / (m_hucreY + kIzgaraAralik)) * m_sutun;
    for (int i = ilk; i < n && i < ilk + m_sutun * 64; ++i)
        if (kartAlani(i).contains(event->position().toPoint())) {
            onTap(i);
            return;
        }
}

