#include "pages/moduller/cafe.restorant/satis/masa.satis.gorunum.h"

#include "library/classes/json.h"
#include "library/classes/ortak.h"
#include "library/classes/pim.http.h"
#include "library/components/icons.h"
#include "library/components/page/decoration.fade.h"
#include "pages/moduller/cafe.restorant/satis/masa.satis.sepeti.h"

#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

constexpr int kKenar = 10; // the grid's margin
constexpr int kAralik = 7; // between cells
constexpr int kAlt = 50; // the card's lower part

QColor uzerinde(Theme::Role role, int alpha)
{
    // The colour at an alpha laid over white.
    return Theme::over(role, alpha / 255.0);
}

QString fiyatKdvDahil(const TblCrSiparisDetay &d)
{
    return QString::number(d.birimFiyat.value_or(0) * (1 + d.kdvOrani.value_or(0) / 100), 'f', 2);
}

} // namespace

// --- menu grid -------------------------------------------------------------------------------------

MenuIzgarasi::MenuIzgarasi(const MasaSatisSepeti &sepet, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_sepet(sepet)
    , m_kenar(new DecorationFade(viewport(), 180))
{
    setObjectName(u"menuIzgarasi"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
}

void MenuIzgarasi::setSutun(int sutun, bool kompakt)
{
    if (sutun == m_sutun && kompakt == m_kompakt)
        return;
    m_sutun = sutun;
    m_kompakt = kompakt;
    yenile();
}

void MenuIzgarasi::yenile()
{
    QHash<qint64, double> adet;
    for (const TblCrSiparisDetay &d : m_sepet.detaylar())
        if (d.stokId && d.durum() != 2)
            adet[*d.stokId] += d.miktar.value_or(0);
    QSet<qint64> sepettekiler;
    for (auto it = adet.cbegin(); it != adet.cend(); ++it)
        if (it.value() > 0)
            sepettekiler.insert(it.key());
    duzenle();
    // Cards in view move to their new border; the first paint, and a card out of view, show the
    // basket as it is.
    if (m_boyandi && sepettekiler != m_sepettekiler) {
        const QList<TblCrMenu> &menu = m_sepet.gosterilenMenu();
        const auto [ilk, son] = gorunenKartlar();
        for (int i = ilk; i < son; ++i) {
            if (!menu[i].stokId)
                continue;
            const qint64 id = *menu[i].stokId;
            if (sepettekiler.contains(id) != m_sepettekiler.contains(id))
                m_kenar->start(id, sepettekiler.contains(id));
        }
    }
    m_sepettekiler = std::move(sepettekiler);
    viewport()->update();
}

void MenuIzgarasi::duzenle()
{
    const int w = viewport()->width();
    m_hucreG = qMax(40, (w - 2 * kKenar - (m_sutun - 1) * kAralik) / m_sutun);
    m_hucreY = int(m_hucreG / 0.75);
    const int n = int(m_sepet.gosterilenMenu().size());
    const int satir = (n + m_sutun - 1) / m_sutun;
    const int toplam = satir == 0 ? 0 : 2 * kKenar + satir * m_hucreY + (satir - 1) * kAralik;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, toplam - viewport()->height()));
}

QRect MenuIzgarasi::kartAlani(int index) const
{
    const int r = index / m_sutun;
    const int c = index % m_sutun;
    return { kKenar + c * (m_hucreG + kAralik), kKenar + r * (m_hucreY + kAralik) - verticalScrollBar()->value(), m_hucreG, m_hucreY };
}

MenuIzgarasi::Kart MenuIzgarasi::kart(int index) const
{
    const TblCrMenu &m = m_sepet.gosterilenMenu().at(index);
    double adet = 0;
    std::optional<double> fiyat;
    for (const TblCrSiparisDetay &d : m_sepet.detaylar()) {
        if (d.stokId != m.stokId || d.durum() == 2)
            continue;
        adet += d.miktar.value_or(0);
        if (!fiyat)
            fiyat = d.birimFiyat.value_or(0) * (1 + d.kdvOrani.value_or(0) / 100);
    }
    Kart k;
    k.sepette = adet > 0;
    k.vurgu = m.stokId ? m_kenar->level(*m.stokId, k.sepette) : k.sepette;
    k.ad = m.stokAdi.value_or(QString());
    k.kod = m.stokKodu.value_or(QString());
    k.fiyat = u"₺"_s + Ortak::formatMoney(k.sepette && fiyat ? *fiyat : m.urunFiyatKdvDahil.value_or(0));
    if (k.sepette)
        k.adet = adet == std::floor(adet) ? QString::number(qint64(adet)) : QString::number(adet, 'f', 1);
    return k;
}

MenuIzgarasi::Resim MenuIzgarasi::resim(const QString &url) const
{
    const auto it = m_resimler.constFind(url);
    return it == m_resimler.constEnd() ? Resim::yok : it->durum;
}

qreal MenuIzgarasi::resimIlerleme(const QString &url) const
{
    return m_resimler.value(url).ilerleme;
}

QString MenuIzgarasi::resimAdresi(const QString &url)
{
    return url.startsWith(u'/') ? PimHttp::instance().getUrl(url) : url;
}

void MenuIzgarasi::resimIste(const QString &url)
{
    m_resimler.insert(url, {});
    QNetworkReply *reply = PimHttp::instance().network().get(QNetworkRequest(QUrl(resimAdresi(url))));
    connect(reply, &QNetworkReply::downloadProgress, this, [this, url](qint64 alinan, qint64 toplam) {
        m_resimler[url].ilerleme = toplam > 0 ? qreal(alinan) / toplam : -1;
        viewport()->update();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        m_istekler.removeAll(reply);
        reply->deleteLater();
        ResimDurumu &r = m_resimler[url];
        QPixmap pixmap;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status == 200 && pixmap.loadFromData(reply->readAll()))
            r = { Resim::yuklendi, 1, pixmap };
        else
            r = { Resim::hata, -1, {} };
        viewport()->update();
    });
    m_istekler.append(reply);
}

MenuIzgarasi::~MenuIzgarasi()
{
    // Pictures still loading are dropped without reaching this grid.
    for (const QPointer<QNetworkReply> &reply : std::as_const(m_istekler))
        if (reply) {
            disconnect(reply, nullptr, this, nullptr);
            reply->abort();
            reply->deleteLater();
        }
}

std::pair<int, int> MenuIzgarasi::gorunenKartlar() const
{
    const int n = int(m_sepet.gosterilenMenu().size());
    const int ust = verticalScrollBar()->value();
    const int ilkSatir = qMax(0, (ust - kKenar) / (m_hucreY + kAralik));
    const int sonSatir = (ust + viewport()->height()) / (m_hucreY + kAralik);
    return { qMin(n, ilkSatir * m_sutun), qMin(n, (sonSatir + 1) * m_sutun) };
}

void MenuIzgarasi::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const auto [ilk, son] = gorunenKartlar();
    m_boyanan = 0;
    m_boyandi = true;
    for (int i = ilk; i < son; ++i) {
        kartCiz(p, kartAlani(i), i);
        ++m_boyanan;
    }
}

void MenuIzgarasi::kartCiz(QPainter &p, const QRect &r, int index)
{
    const TblCrMenu &m = m_sepet.gosterilenMenu().at(index);
    const Kart k = kart(index);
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
    const QRect ust(r.left(), r.top(), r.width(), r.height() - kAlt);
    const QString url = m.urunResimUrl.value_or(QString());
    p.save();
    p.setClipPath(govde);
    if (url.isEmpty()) {
        p.fillRect(ust, Theme::color(Theme::Role::page));
        IconGlyph(u"inventory_2"_s).paint(p, ust, Theme::color(Theme::Role::hint), m_kompakt ? 28 : 40);
    } else {
        if (!m_resimler.contains(url))
            resimIste(url);
        const ResimDurumu &d = m_resimler[url];
        if (d.durum == Resim::yuklendi) {
            const QPixmap s = d.pixmap.scaled(ust.size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap(ust, s, QRect((s.width() - ust.width()) / 2, (s.height() - ust.height()) / 2, ust.width(), ust.height()));
        } else if (d.durum == Resim::hata) {
            p.fillRect(ust, Theme::color(Theme::Role::page));
            IconGlyph(u"image_not_supported"_s).paint(p, ust, Theme::color(Theme::Role::hint), m_kompakt ? 28 : 36);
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
        const QRectF daire(r.right() - 30, r.top() + 6, 24, 24);
        p.setPen(Qt::NoPen);
        p.setBrush(mavi);
        p.drawEllipse(daire);
        p.setPen(Theme::color(Theme::Role::onAccent));
        p.setFont(Theme::font(Theme::Type::label));
        p.drawText(daire, Qt::AlignCenter, k.adet);
    }

    // Lower part: the name in at most two lines (shrinking down to 7 points), the code and the price.
    const QRect alt(r.left() + 8, r.bottom() - kAlt + 4, r.width() - 16, kAlt - 8);
    QFont ad = Theme::font(Theme::Type::bodyStrong);
    qreal boy = m_kompakt ? 11 : 12;
    const QRect adAlani(alt.left(), alt.top(), alt.width(), 28);
    for (; boy > 7; boy -= 0.5) {
        ad.setPointSizeF(boy);
        if (QFontMetrics(ad).boundingRect(adAlani, Qt::TextWordWrap, k.ad).height() <= adAlani.height())
            break;
    }
    ad.setPointSizeF(boy);
    p.setFont(ad);
    p.setPen(Theme::color(Theme::Role::strongText));
    const QFontMetrics fm(ad);
    p.drawText(adAlani, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
        fm.elidedText(k.ad, Qt::ElideRight, adAlani.width() * 2 - fm.averageCharWidth()));
    const QRect satir(alt.left(), alt.bottom() - 16, alt.width(), 16);
    if (!m_kompakt) {
        p.setFont(Theme::font(Theme::Type::caption));
        p.setPen(Theme::color(Theme::Role::muted));
        p.drawText(satir, Qt::AlignLeft | Qt::AlignVCenter, k.kod);
    }
    QFont fiyat = Theme::font(Theme::Type::label);
    if (m_kompakt && fiyat.pixelSize() > 0)
        fiyat.setPixelSize(fiyat.pixelSize() + 1);
    else if (m_kompakt)
        fiyat.setPointSizeF(fiyat.pointSizeF() + 1);
    p.setFont(fiyat);
    p.setPen(k.sepette ? mavi : Theme::color(Theme::Role::muted));
    p.drawText(satir, Qt::AlignRight | Qt::AlignVCenter, k.fiyat);

    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(DecorationFade::mix(Theme::color(Theme::Role::border), mavi, k.vurgu), DecorationFade::mix(1.0, 2.0, k.vurgu)));
    p.drawPath(govde);
}

void MenuIzgarasi::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    duzenle();
}

void MenuIzgarasi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !onTap)
        return;
    const int n = int(m_sepet.gosterilenMenu().size());
    const int ust = verticalScrollBar()->value();
    const int ilk = qMax(0, (ust - kKenar) / (m_hucreY + kAralik)) * m_sutun;
    for (int i = ilk; i < n && i < ilk + m_sutun * 64; ++i)
        if (kartAlani(i).contains(event->position().toPoint())) {
            onTap(i);
            return;
        }
}

// --- basket rows -----------------------------------------------------------------------------------

SepetListesi::SepetListesi(const MasaSatisSepeti &sepet, QWidget *parent)
    : QAbstractScrollArea(parent)
    , m_sepet(sepet)
    , m_cubuk(new DecorationFade(viewport(), 250))
{
    setObjectName(u"sepetListesi"_s);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(30);
}

QString SepetListesi::miktarMetni(double miktar)
{
    return QString::fromStdString(json::realText(miktar));
}

SepetListesi::Satir SepetListesi::satir(const TblCrSiparisDetay &d, int index, bool yeni) const
{
    Satir s;
    s.line = index;
    s.yeni = yeni;
    s.no = u"#"_s + QString::number(d.satirNo);
    s.ad = d.stokAdi ? *d.stokAdi : u"Stok #"_s + (d.stokId ? QString::number(*d.stokId) : u"?"_s);
    s.durum = d.durum() == 1 ? u"İKRAM"_s : d.durum() == 2 ? u"İPTAL"_s : QString();
    s.iptal = d.durum() == 2;
    s.notMetni = d.aciklamalar.value_or(QString()).trimmed();
    const double oran = d.indirimOrani.value_or(0);
    const double tutar = d.indirimTutari.value_or(0);
    if (oran > 0)
        s.indirim = u"İnd: %"_s + (oran == std::floor(oran) ? QString::number(qint64(oran)) : QString::number(oran, 'f', 2));
    else if (tutar > 0)
        s.indirim = u"İnd: "_s + Ortak::formatMoney(MasaSatisSepeti::indirimKdvDahil(d)) + u" ₺"_s;
    s.tutar = Ortak::formatMoney(d.kdvliTutar.value_or(0)) + u" ₺"_s;
    s.miktar = miktarMetni(d.miktar.value_or(0)) + u" "_s + d.birimAdi.value_or(u"adet"_s) + u" × "_s + fiyatKdvDahil(d) + u" ₺"_s;
    if (tutar > 0)
        s.eksi = u"-"_s + Ortak::formatMoney(MasaSatisSepeti::indirimKdvDahil(d)) + u" ₺"_s;
    const int orta = 22 + (s.notMetni.isEmpty() ? 0 : 24) + (s.indirim.isEmpty() ? 0 : 22);
    const int sag = 22 + 18 + (s.eksi.isEmpty() ? 0 : 18);
    s.h = qMax(orta, sag) + 14;
    return s;
}

void SepetListesi::yenile()
{
    m_satirlar.clear();
    const QList<TblCrSiparisDetay> &lines = m_sepet.detaylar();
    int y = 0;
    const auto grup = [&](bool yeni, const QString &baslik) {
        bool ilk = true;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].yeni() != yeni)
                continue;
            if (ilk) {
                Satir h;
                h.baslik = baslik;
                h.yeni = yeni;
                h.y = y;
                h.h = 30;
                y += h.h;
                m_satirlar.append(h);
                ilk = false;
            }
            Satir s = satir(lines[i], i, yeni);
            s.y = y;
            y += s.h;
            m_satirlar.append(s);
        }
    };
    grup(true, u"YENİ EKLENENLER"_s);
    grup(false, u"YAZDIRILMIŞ"_s);
    gonderilenleriCoz();
    m_yukseklik = y;
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, m_yukseklik - viewport()->height()));
    viewport()->update();
}

namespace {
// A row bar's key while it moves: the line's id once sent, else its place.
qint64 cubukAnahtari(const TblCrSiparisDetay &d, int index)
{
    return d.id > 0 ? d.id : -(index + 1);
}
} // namespace

void SepetListesi::gonderilenleriCoz()
{
    // A line that turned sent (or new) in place, the basket otherwise the same, moves its bar's colour.
    const QList<TblCrSiparisDetay> &lines = m_sepet.detaylar();
    bool ayni = lines.size() == m_oncekiSatirlar.size();
    for (int i = 0; ayni && i < lines.size(); ++i)
        ayni = lines[i].stokId == m_oncekiSatirlar[i].first;
    for (int i = 0; ayni && i < lines.size(); ++i)
        if (lines[i].yeni() != m_oncekiSatirlar[i].second)
            m_cubuk->start(cubukAnahtari(lines[i], i), !lines[i].yeni());
    m_oncekiSatirlar.clear();
    m_oncekiSatirlar.reserve(lines.size());
    for (const TblCrSiparisDetay &d : lines)
        m_oncekiSatirlar.append({ d.stokId, d.yeni() });
}

qreal SepetListesi::cubukSeviyesi(int row) const
{
    const Satir &s = m_satirlar.at(row);
    if (s.line < 0)
        return s.yeni ? 0 : 1;
    return m_cubuk->level(cubukAnahtari(m_sepet.detaylar().at(s.line), s.line), !s.yeni);
}

QRect SepetListesi::satirAlani(int row) const
{
    const Satir &s = m_satirlar.at(row);
    return { 0, s.y - verticalScrollBar()->value(), viewport()->width(), s.h };
}

QRect SepetListesi::aksiyonAlani(int row) const
{
    const QRect r = satirAlani(row);
    return { r.left() + 6, r.top(), 28, r.height() };
}

void SepetListesi::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    const int ust = verticalScrollBar()->value();
    const int alt = ust + viewport()->height();
    // Rows are sorted by y: find the first visible one by halving.
    int lo = 0, hi = int(m_satirlar.size());
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (m_satirlar[mid].y + m_satirlar[mid].h <= ust)
            lo = mid + 1;
        else
            hi = mid;
    }
    for (int i = lo; i < m_satirlar.size() && m_satirlar[i].y < alt; ++i) {
        const Satir &s = m_satirlar[i];
        const QRect r = satirAlani(i);
        if (s.line < 0) {
            const Theme::Role role = s.yeni ? Theme::Role::green : Theme::Role::blueGrey;
            p.fillRect(r, Theme::color(role, 0.10));
            IconGlyph(s.yeni ? u"fiber_new"_s : u"print"_s).paint(p, QRectF(r.left() + 10, r.top(), 20, r.height()),
                Theme::color(role).darker(130), 16);
            QFont f = Theme::font(Theme::Type::label);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
            p.setFont(f);
            p.setPen(Theme::color(role).darker(130));
            p.drawText(r.adjusted(36, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, s.baslik);
            continue;
        }
        const QColor bar = DecorationFade::mix(Theme::color(Theme::Role::teal), Theme::color(Theme::Role::blueGrey), cubukSeviyesi(i));
        p.fillRect(QRect(r.left(), r.top() + 6, 3, r.height() - 12), bar);
        IconGlyph(u"more_vert"_s).paint(p, aksiyonAlani(i), bar, 20);
        p.setPen(Theme::color(Theme::Role::border));
        p.drawLine(r.bottomLeft(), r.bottomRight());

        const int sagG = 130;
        const QRect orta(r.left() + 40, r.top() + 7, r.width() - 40 - sagG - 10, r.height() - 14);
        QFont f = Theme::font(Theme::Type::bodyStrong);
        f.setStrikeOut(s.iptal);
        p.setFont(Theme::font(Theme::Type::caption));
        p.setPen(Theme::color(Theme::Role::muted));
        const int noG = QFontMetrics(p.font()).horizontalAdvance(s.no) + 6;
        p.drawText(QRect(orta.left(), orta.top(), noG, 20), Qt::AlignLeft | Qt::AlignVCenter, s.no);
        p.setFont(f);
        p.setPen(Theme::color(Theme::Role::strongText));
        const int rozetG = s.durum.isEmpty() ? 0 : 52;
        const QRect adAlani(orta.left() + noG, orta.top(), orta.width() - noG - rozetG, 20);
        const QString ad = QFontMetrics(f).elidedText(s.ad, Qt::ElideRight, adAlani.width());
        p.drawText(adAlani, Qt::AlignLeft | Qt::AlignVCenter, ad);
        if (!s.durum.isEmpty()) {
            const Theme::Role role = s.iptal ? Theme::Role::orange : Theme::Role::purple;
            const QRectF rozet(adAlani.left() + QFontMetrics(f).horizontalAdvance(ad) + 6, orta.top() + 2, 44, 16);
            p.setPen(QPen(Theme::color(role, 0.5), 1));
            p.setBrush(Theme::color(role, 0.12));
            p.drawRoundedRect(rozet, 4, 4);
            p.setFont(Theme::font(Theme::Type::caption));
            p.setPen(Theme::color(role).darker(130));
            p.drawText(rozet, Qt::AlignCenter, s.durum);
        }
        int y = orta.top() + 22;
        if (!s.notMetni.isEmpty()) {
            const QRectF cip(orta.left(), y, orta.width(), 22);
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::color(Theme::Role::amber, 0.14));
            p.drawRoundedRect(cip, 5, 5);
            IconGlyph(u"sticky_note_2"_s).paint(p, QRectF(cip.left() + 4, y, 16, 22), Theme::color(Theme::Role::amber).darker(140), 13);
            p.setFont(Theme::font(Theme::Type::caption));
            p.setPen(Theme::color(Theme::Role::amber).darker(160));
            const QFontMetrics cm(p.font());
            p.drawText(cip.adjusted(22, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                cm.elidedText(s.notMetni, Qt::ElideRight, int(cip.width() - 26) * 2 - cm.averageCharWidth()));
            y += 24;
        }
        if (!s.indirim.isEmpty()) {
            p.setFont(Theme::font(Theme::Type::caption));
            const int g = QFontMetrics(p.font()).horizontalAdvance(s.indirim) + 12;
            const QRectF cip(orta.left(), y, g, 18);
            p.setPen(Qt::NoPen);
            p.setBrush(Theme::color(Theme::Role::red, 0.12));
            p.drawRoundedRect(cip, 5, 5);
            p.setPen(Theme::color(Theme::Role::red));
            p.drawText(cip, Qt::AlignCenter, s.indirim);
        }

        const QRect sag(r.right() - sagG - 8, r.top() + 7, sagG, r.height() - 14);
        QFont tutar = Theme::font(Theme::Type::bodyStrong);
        tutar.setStrikeOut(s.iptal);
        p.setFont(tutar);
        p.setPen(s.iptal ? Theme::color(Theme::Role::hint) : Theme::color(Theme::Role::accent));
        p.drawText(QRect(sag.left(), sag.top(), sag.width(), 20), Qt::AlignRight | Qt::AlignVCenter, s.tutar);
        p.setFont(Theme::font(Theme::Type::caption));
        p.setPen(Theme::color(Theme::Role::muted));
        p.drawText(QRect(sag.left(), sag.top() + 22, sag.width(), 18), Qt::AlignRight | Qt::AlignVCenter,
            QFontMetrics(p.font()).elidedText(s.miktar, Qt::ElideLeft, sag.width()));
        if (!s.eksi.isEmpty()) {
            p.setPen(Theme::color(Theme::Role::red));
            p.drawText(QRect(sag.left(), sag.top() + 40, sag.width(), 18), Qt::AlignRight | Qt::AlignVCenter, s.eksi);
        }
    }
}

void SepetListesi::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setRange(0, qMax(0, m_yukseklik - viewport()->height()));
}

void SepetListesi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    for (int i = 0; i < m_satirlar.size(); ++i) {
        if (m_satirlar[i].line < 0 || !satirAlani(i).contains(at))
            continue;
        const int line = m_satirlar[i].line;
        if (aksiyonAlani(i).contains(at)) {
            if (onAksiyon)
                onAksiyon(line);
        } else if (onDuzenle) {
            onDuzenle(line);
        }
        return;
    }
}

// --- action buttons --------------------------------------------------------------------------------

IslemButonu::IslemButonu(const QString &icon, const QString &label, Theme::Role renk, bool dolu, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
    , m_renk(renk)
    , m_dolu(dolu)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString IslemButonu::rozetMetni() const
{
    return m_rozet <= 0 ? QString() : m_rozet >= 100 ? u"99+"_s : QString::number(m_rozet);
}

QSize IslemButonu::sizeHint() const
{
    if (m_bicim == Bicim::tile)
        return { 90, 60 };
    return { 60 + QFontMetrics(Theme::font(Theme::Type::label)).horizontalAdvance(text()), 42 };
}

void IslemButonu::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_bicim == Bicim::sekme)
        r.adjust(5, 5, 0, 0); // room for the badge over the top-left corner
    const int radius = m_bicim == Bicim::tile ? 12 : 8;
    QPainterPath path;
    if (m_sagUst || m_bicim == Bicim::sekme) {
        path.moveTo(r.topLeft());
        path.lineTo(r.right() - radius, r.top());
        path.quadTo(r.topRight(), QPointF(r.right(), r.top() + radius));
        path.lineTo(r.bottomRight());
        path.lineTo(r.bottomLeft());
        path.closeSubpath();
    } else {
        path.addRoundedRect(r, radius, radius);
    }
    QColor ink;
    if (m_bicim == Bicim::sekme) {
        const qreal t = seciliSeviyesi();
        const QColor violet = Theme::color(Theme::Role::violet);
        ink = DecorationFade::mix(Theme::color(Theme::Role::muted), violet, t);
        p.fillPath(path, Theme::color(Theme::Role::page));
        p.strokePath(path, QPen(DecorationFade::mix(Theme::color(Theme::Role::border), violet, t), DecorationFade::mix(1.0, 1.5, t)));
    } else if (m_dolu) {
        p.fillPath(path, isDown() ? Theme::color(m_renk).darker(115) : Theme::color(m_renk));
        ink = Theme::color(Theme::Role::onAccent);
    } else {
        p.fillPath(path, uzerinde(m_renk, isDown() ? 50 : 26));
        p.strokePath(path, QPen(uzerinde(m_renk, 70), 1));
        ink = Theme::color(m_renk);
    }
    p.setFont(Theme::font(Theme::Type::label));
    const QFontMetrics fm = p.fontMetrics();
    if (m_bicim == Bicim::tile) {
        IconGlyph(m_icon).paint(p, QRectF(r.left(), r.center().y() - 24, r.width(), 24), ink, 20);
        p.setPen(ink);
        p.drawText(QRectF(r.left() + 4, r.center().y() + 2, r.width() - 8, 18), Qt::AlignCenter,
            fm.elidedText(text(), Qt::ElideRight, int(r.width()) - 8));
    } else {
        const int iconG = m_icon.isEmpty() ? 0 : 16;
        const int gap = text().isEmpty() || !iconG ? 0 : 7;
        const int textG = qMin(fm.horizontalAdvance(text()) + 2, int(r.width()) - 12 - iconG - gap);
        qreal x = r.center().x() - (iconG + gap + textG) / 2.0;
        if (iconG)
            IconGlyph(m_icon).paint(p, QRectF(x, r.top(), iconG, r.height()), ink, 16);
        p.setPen(ink);
        p.drawText(QRectF(x + iconG + gap, r.top(), textG, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
            fm.elidedText(text(), Qt::ElideRight, textG));
    }
    if (m_bicim == Bicim::sekme && m_rozet > 0) {
        const QString t = rozetMetni();
        const QRectF pill(0, 0, qMax(18, fm.horizontalAdvance(t) + 10), 18);
        p.setPen(QPen(Theme::color(Theme::Role::surface), 2));
        p.setBrush(Theme::color(Theme::Role::red));
        p.drawRoundedRect(pill, 9, 9);
        p.setPen(Theme::color(Theme::Role::onAccent));
        p.drawText(pill, Qt::AlignCenter, t);
    }
}
